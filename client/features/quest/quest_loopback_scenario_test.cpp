// A battle-less main episode read against the loopback server's quest answers (rules from the
// root's master rows): the first reading is recorded with its reward and releases the next
// episode in the player's data; read again, it asks first and sends nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/features/quest/quest_seams.h"
#include "client/features/quest/testing/quest_test_server.h"
#include "client/net/api/api_services.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "testserver/endpoint_answers.h"
#include "testserver/loopback_server.h"
#include "testserver/quest_answers.h"
#include "testserver/tick_until.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using master_testing::TableOf;
using Zel::UI::Popup::PopupState;

// SetUp pins the client's clock to this moment, so the run does not depend on the real date.
constexpr int32_t kScenarioNow = 1'700'000'000;

// CheckQuestConfirm takes a host component; this one has no logic of its own, so whatever happens
// in the test comes from the checker and the server.
class QuestScenarioHost : public engine::MonoBehaviour {};

// The server's root: 10103 is story-only with a reward of 2 of item 5 (type 3) and releases 10104.
testserver::ServerOptions ScenarioRoot(const fs::path& root) {
  // The folder has to exist before the streams open, because an ofstream does not create
  // directories. Each stream is a temporary that closes at the end of its statement, so the files
  // are complete before the options reach the server.
  fs::create_directories(root / "tables");
  std::ofstream(root / "tables" / "master_main_episode.json")
      << R"([{"main_episode_id":"10103","main_story_id":"103","main_episode_unlock_id":"0","enemy_manage_id":"0",
              "evaluation_reward_type":"3","evaluation_reward_id":"5","evaluation_reward_count":"2"},
             {"main_episode_id":"10104","main_story_id":"104","main_episode_unlock_id":"10103","enemy_manage_id":"1",
              "consume_stamina":"10"}])";
  std::ofstream(root / "tables" / "master_player_level.json")
      << R"([{"level":"1","stamina_max":"100","stamina_recover_time":"300"}])";
  // The login state agrees with the record SetUp gives the client: 10103 is present with a
  // FirstClearTime of 0, and 10104 is absent.
  std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Level":1,"Stamina":100},
      "MainEpisodeList":[{"MainEpisodeId":10103,"FirstClearTime":0,"ChallengeCount":0}]})";
  testserver::ServerOptions options;
  options.root = root.string();
  return options;
}

// Two descriptions of the same episodes meet here: the server's JSON root and the client's own
// master file and player data. The ids and the unread state must agree on both sides, so a change
// to one needs the same change in the other.
class QuestScenarioLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // The file goes to the path and under the cipher key that the client's own settings name. The
    // client's rows carry no reward columns, so the reward the test checks can only have come from
    // the server's answer.
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainStory>({{{"main_story_id", "103"}, {"main_chapter_id", "10"}, {"start_date", "1"}},
                                   {{"main_story_id", "104"}, {"main_chapter_id", "10"}, {"start_date", "1"}}}),
         TableOf<MasterMainEpisode>({{{"main_episode_id", "10103"}, {"main_story_id", "103"}, {"enemy_manage_id", "0"}},
                                     {{"main_episode_id", "10104"}, {"main_story_id", "104"}, {"enemy_manage_id", "1"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The source is replaced before UpdateLocalTime, so that the update works from the fixed time.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kScenarioNow; };
    ServerTimeUtility::UpdateLocalTime();
    // The titles are how OpenSimple tells the popups apart: "Read it?" is the first reading's
    // confirmation and "Read again?" the repeat's. They must stay different from each other for
    // the test to mean anything.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nAdv_PlayConfirmTitle,Read it?\nSkipText,Skip\nPlayText,Play\n"
                            "QuestScenarioPlayConfirmPopupTitle,Read again?\nQuestRewardPopupTitle,Reward\n");
    // Reports zero bytes for whatever keys are asked about, so the confirmation has no download
    // size to deal with.
    AdventurePlayConfirmPopupUtility::DownloadSizeSource() = [](const std::vector<std::string>&) { return int64_t{0}; };
    // Takes the place of the popup itself: the request is kept in `rewards`, where the test can
    // read the item and count how often it was asked for.
    QuestSeams::OpenRewardPopup() = [this](QuestRewardPopupRequest r) { rewards.push_back(std::move(r)); };
    Popups::RegisterCommonPopupTemplates();
    // The inner call runs first and its result is handed to the quest answers. Both are in place
    // before the server is started on the next line.
    testserver::InstallQuestAnswers(server, testserver::InstallEndpointAnswers(server));
    quest_testing::StartQuestTestServer(server);
    // The answers' records reach the player's data through its own session.
    ApiServices::SetSession(DataManager::CreateApiSession());
    DataManager::SetPlayerToken("tok");
    DataManager::SetPersonalKey("PersonalKey-0002");
    DataManager::SetParameterSalt("salt");
    // The address is read only after the server has been started above.
    DataManager::ServerData().ApiDefaultServerUrl = server.BaseUrl();
    auto& p = DataManager::MutablePlayerData();
    p.PlayerCode = "1";
    p.PlayerInfo.Level = 1;
    p.PlayerInfo.Stamina = 100;
    // Only 10103 is put in the list. A record for 10104 found later must therefore have been added
    // by the answer.
    MainEpisodeInfo unread;
    unread.MainEpisodeId = 10103;
    p.MainEpisodeList = {unread};
    host = engine::GameObject::Create("Host")->AddComponent<QuestScenarioHost>();
    world.Tick();
  }
  void TearDown() override {
    // The server is ended before its root folder is deleted, so it does not lose its files while
    // still running.
    quest_testing::EndQuestTest(server);
    fs::remove_all(root);
  }
  // Returns null until a popup with this title is Active, so one that exists in another state is
  // not matched. That makes it usable both as a wait condition and as a lookup.
  Popups::LudraSimplePopup* OpenSimple(const std::string& title) {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->CurrentState() == PopupState::Active && p->TitleText() == title) return p;
    return nullptr;
  }
  bool Until(const std::function<bool()>& done) { return testserver::TickUntil(world, done, 20, 1.0 / 30); }
  // Adds the comparison's result as 0 or 1 for each request, so it counts exact path matches since
  // the last ClearRequests.
  size_t Sent(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }
  // The pointer leads into the player's live list and may dangle once the list changes, so look
  // the record up again instead of keeping it across ticks.
  const MainEpisodeInfo* Record(int32_t id) const {
    for (const auto& e : DataManager::PlayerData()->MainEpisodeList)
      if (e.MainEpisodeId == id) return &e;
    return nullptr;
  }

  // The process id keeps parallel runs out of each other's folder. `root` must stay declared above
  // `server`: members are initialised in declaration order, and the server's initialiser already
  // uses it.
  fs::path root = fs::temp_directory_path() / ("quest-scenario-" + std::to_string(::getpid()));
  Zel::UI::testing::GameWorld world;
  testserver::LoopbackServer server{ScenarioRoot(root)};
  QuestScenarioHost* host = nullptr;
  std::vector<QuestRewardPopupRequest> rewards;
};

TEST_F(QuestScenarioLoopback, QuestStartCheckAStoryOnlyEpisodeIsRecordedOnceByTheServer) {
  // Unread: skip sends the reading, the server records it and answers the row's reward.
  QuestConditionChecker::CheckQuestConfirm(host, 0, nullptr, QuestType::Main, 10103, 0, QuestStatus::New, 103);
  // An ASSERT rather than an EXPECT, because the next line dereferences the popup.
  ASSERT_TRUE(Until([&] { return OpenSimple("Read it?") != nullptr; }));
  EXPECT_TRUE(engine::testing::Tap(OpenSimple("Read it?")->_okButton));
  ASSERT_TRUE(Until([&] { return rewards.size() == 1u; }));
  EXPECT_EQ(Sent("/quest/scenario"), 1u);
  ASSERT_NE(rewards[0].Item, nullptr);
  EXPECT_EQ(rewards[0].Item->ItemType, 3);
  EXPECT_EQ(rewards[0].Item->ItemId, 5);
  EXPECT_EQ(rewards[0].Item->Count, 2);
  // The answer's records reached the player's data: the reading is a clear, 10104 is released.
  ASSERT_NE(Record(10103), nullptr);
  // The record started at 0, so a value above 0 shows that the clear came in with the answer.
  EXPECT_GT(Record(10103)->FirstClearTime, 0);
  EXPECT_NE(Record(10104), nullptr);

  // Read again: the confirmation asks first and nothing is sent.
  server.ClearRequests();
  QuestConditionChecker::CheckQuestConfirm(host, 0, nullptr, QuestType::Main, 10103, 0, QuestStatus::Complete, 103);
  ASSERT_TRUE(Until([&] { return OpenSimple("Read again?") != nullptr; }));
  OpenSimple("Read again?")->Close();
  // The absence of a request cannot be waited for, so some ticks are run to give one the chance to
  // appear before the count is checked.
  world.Ticks(10);
  EXPECT_EQ(Sent("/quest/scenario"), 0u);
  // Still the one entry from the first reading; the repeat added none.
  EXPECT_EQ(rewards.size(), 1u);
}

}  // namespace
}  // namespace Ludra
