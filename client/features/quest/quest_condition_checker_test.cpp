// The quest operations every list shares: status labels and clear signs, clears by quest type,
// the story queries, and the start checks as a popup queue (against the loopback server where a
// request is sent).
#include "client/features/quest/quest_condition_checker.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/quest/quest_seams.h"
#include "client/features/quest/stamina_recovery_popup.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/features/quest/testing/quest_test_server.h"
#include "client/resources/manager/assets.h"
#include "client/resources/manager/font_asset_container.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::InputSimulator;
using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;
using QS = QuestStatus;
using Zel::UI::Popup::PopupState;

// The clock value the whole suite pins. Player uses it as the stamina update time, and the limit
// test counts 60 either way from it.
constexpr int32_t kNow = 1'700'000'000;

// An empty behaviour, there because the checks need a MonoBehaviour to run their coroutines on.
class QuestHost : public engine::MonoBehaviour {};

// Builds a master episode row. An enemy id of 0 makes the episode story-only, as for 301; the
// default of 1 gives it a battle. The row always costs 10 stamina, but the start checks take their
// cost as an argument, so the tests choose it freely.
Row QuestEpisode(int32_t id, int32_t story, int32_t no, int32_t difficulty, int32_t enemy = 1) {
  return {{"main_episode_id", S(id)},    {"main_story_id", S(story)},   {"episode_no", S(no)},
          {"difficulty", S(difficulty)}, {"enemy_manage_id", S(enemy)}, {"consume_stamina", "10"}};
}

// Builds a player's record of an episode. A firstClear of 0 means never cleared, whatever the
// challenge count says: QuestRecord(102, 1, 0) is played but not cleared. The one flags value goes
// to all three evaluations, so they are either all open or all met.
MainEpisodeInfo QuestRecord(int32_t id, int32_t challenges, int32_t firstClear, int32_t flags = 0) {
  MainEpisodeInfo r;
  r.MainEpisodeId = id;
  r.ChallengeCount = challenges;
  r.FirstClearTime = firstClear;
  r.EvaluationId1ClearFlg = r.EvaluationId2ClearFlg = r.EvaluationId3ClearFlg = flags;
  return r;
}

// Gives each test a small master database, a pinned clock, the popup templates, a loopback server
// and a host for coroutines. A test then calls Player to set the user's records, runs a check, and
// ticks the world through Until while it looks for open popups or received requests.
class QuestCheckFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // The file goes to the path and under the key that the client's own database code names, so
    // the checks read these rows by their normal route. Tests rely on the gaps too: story 3 has an
    // episode but usually no player record, and character 4 has a size outside the table.
    mdbuild::WriteMasterFile(
        {
            TableOf<MasterMainStory>({{{"main_story_id", "1"}, {"main_chapter_id", "10"}},
                                      {{"main_story_id", "2"}, {"main_chapter_id", "10"}},
                                      {{"main_story_id", "3"}, {"main_chapter_id", "10"}}}),
            // Story 1: numbers 1 and 2 in normal, 1 in hard. Story 2: number 1 in both.
            // Story 3: 301 is story-only.
            TableOf<MasterMainEpisode>({QuestEpisode(101, 1, 1, 1), QuestEpisode(102, 1, 2, 1), QuestEpisode(111, 1, 1, 2),
                                        QuestEpisode(201, 2, 1, 1), QuestEpisode(211, 2, 1, 2), QuestEpisode(301, 3, 1, 1, 0)}),
            TableOf<MasterPlayerLevel>({{{"level", "5"}, {"stamina_max", "50"}, {"stamina_recover_time", "300"}}}),
            TableOf<MasterCharacter>({{{"character_id", "1"}, {"cubism_size", "1"}},
                                      {{"character_id", "2"}, {"cubism_size", "2"}},
                                      {{"character_id", "3"}, {"cubism_size", "3"}},
                                      {{"character_id", "4"}, {"cubism_size", "7"}}}),
        },
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The time source is replaced before the local time is updated, so that the update already
    // takes kNow.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kNow; };
    ServerTimeUtility::UpdateLocalTime();
    // OpenSimple finds popups by these title texts, so a changed value here must be changed in the
    // tests as well.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nQuestStatus_New,NEW\nQuestStatus_Clear,CLEAR\nQuestStatus_Complete,COMPLETE\n"
                            "QuestStatus_StaminaConsumeZero,FREE\nQuestStaminaMaxOverTitle,Too costly\n"
                            "QuestScenarioPlayConfirmPopupTitle,Read again?\nStaminaRecoveryConfirmTitle,Recover\n"
                            "QuestLimitTimeOverText,Time is up\nMaterialCountLimitOverNotifyPopupTitle,Full\n"
                            "QuestRewardPopupTitle,Reward\n");
    Popups::RegisterCommonPopupTemplates();
    RegisterStaminaPopupTemplates();
    RegisterCheckBoxPopupTemplate();
    quest_testing::StartQuestTestServer(server);
    host = engine::GameObject::Create("Host")->AddComponent<QuestHost>();
    world.Tick();
  }
  void TearDown() override { quest_testing::EndQuestTest(server); }
  // Replaces the stamina and the whole main episode list. Level 5 matches the single player level
  // row, which makes the maximum 50. The update time equals the pinned clock, so no recovery has
  // built up and the checks start from exactly the stamina given.
  void Player(int32_t stamina, std::vector<MainEpisodeInfo> episodes = {}) {
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.Level = 5;
    p.PlayerInfo.Stamina = stamina;
    p.PlayerInfo.StaminaUpdateTime = kNow;
    p.MainEpisodeList = std::move(episodes);
  }
  // Returns the first popup of the type that is Active and matches, or null. One that is still
  // opening or already closing does not count, which is why callers poll this through Until and do
  // not ask just once.
  template <class T>
  T* Open(std::function<bool(T*)> match = nullptr) {
    for (auto* p : engine::FindObjectsOfType<T>())
      if (p->CurrentState() == PopupState::Active && (!match || match(p))) return p;
    return nullptr;
  }
  Popups::LudraSimplePopup* OpenSimple(const std::string& title) {
    return Open<Popups::LudraSimplePopup>([&](Popups::LudraSimplePopup* p) { return p->TitleText() == title; });
  }
  // Ticks the world in steps of 1/30 until the condition holds, and gives false when it gives up.
  // Callers wrap it in ASSERT_TRUE so that a popup that never comes ends the test before it is
  // dereferenced.
  bool Until(const std::function<bool()>& done) { return testserver::TickUntil(world, done, 20, 1.0 / 30); }
  // Counts requests with exactly this path since the server's list was last cleared, so the number
  // adds up over the cases of a loop unless the loop clears it.
  size_t Sent(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }

  // Declared ahead of the server, so it is constructed first and destroyed last.
  Zel::UI::testing::GameWorld world;
  testserver::LoopbackServer server;
  QuestHost* host = nullptr;
};

// Runs without the fixture, since these functions need no player or master rows, just the label
// texts loaded here.
TEST(QuestStatusLabels, EachStatusHasItsLabelMaterialAndSign) {
  engine::TestWorld world;
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nQuestStatus_New,NEW\nQuestStatus_Clear,CLEAR\n"
                          "QuestStatus_Complete,COMPLETE\nQuestStatus_StaminaConsumeZero,FREE\n");
  // The material is optional because None must give no value at all, which tells the label to keep
  // its own material.
  struct Case {
    QS status;
    const char* label;
    std::optional<std::string> material;
    const char* sign;
  } cases[] = {
      {QS::None, "", std::nullopt, "sign_story_not_clear"},
      {QS::New, "NEW", "QuestStatusLabel_New", "sign_story_not_clear"},
      {QS::Clear, "CLEAR", "QuestStatusLabel_Clear", "sign_story_clear"},
      {QS::Complete, "COMPLETE", "QuestStatusLabel_Complete", "sign_story_complete"},
      {QS::StaminaConsumeZero, "FREE", "QuestStatusLabel_StaminaConsumeZero", ""},  // no sign: logged
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuestConditionChecker::GetQuestStatusText(c.status), c.label);
    EXPECT_EQ(QuestConditionChecker::GetQuestStatusTextMaterial(c.status), c.material);
    EXPECT_EQ(QuestConditionChecker::GetStoryEachEpisodeClearSignSpriteName(c.status), c.sign);
  }
  // StaminaConsumeZero is the row that causes this log; the other four statuses have a sign.
  EXPECT_TRUE(world.LogContains(QuestConditionChecker::kSignErrorLog));
  // 9 lies outside the enumeration. The material is then an empty string and not nullopt, so the
  // result differs from that of None, and the comparison with std::string() would fail for
  // nullopt.
  EXPECT_EQ(QuestConditionChecker::GetQuestStatusText(static_cast<QS>(9)), "");
  EXPECT_EQ(QuestConditionChecker::GetQuestStatusTextMaterial(static_cast<QS>(9)), std::string());
  EXPECT_TRUE(world.LogContains(QuestConditionChecker::kStatusErrorLog));
}

TEST(QuestStatusLabels, ClearSignsReadRightToLeft) {
  engine::TestWorld world;
  auto* row = engine::GameObject::CreateUI("Row");
  auto* view = row->AddComponent<LineUpImageGroupView>();
  view->_srcImage = engine::GameObject::CreateUI("Sign", row->transform())->AddComponent<LudraImageCustom>();
  view->Initialize();
  // With 5 slots, episode 0 (Complete) goes to slot 5 - 1 - 0 = 4 and episode 1 (Clear) to slot 3.
  // Slots 0 to 2 belong to episodes not yet released and get the not-clear sign.
  QuestConditionChecker::LineUpEpisodeClearImage(view, 5, 2, {QS::Complete, QS::Clear});
  std::vector<std::string> names;
  for (const auto& im : view->CachedList()) names.push_back(im->SpriteName());
  EXPECT_EQ(names, (std::vector<std::string>{"sign_story_not_clear", "sign_story_not_clear", "sign_story_not_clear",
                                             "sign_story_clear", "sign_story_complete"}));
}

TEST_F(QuestCheckFixture, QuestStatusClearsByQuestTypeAndStoryQueries) {
  // Story 1: 101 normal cleared with missions open, 111 hard new, 102 normal only (never cleared).
  // Story 2: 201 and 211 both played, neither cleared.
  Player(50, {QuestRecord(201, 1, 0), QuestRecord(101, 1, 9, 0), QuestRecord(111, 0, 0), QuestRecord(102, 1, 0),
              QuestRecord(211, 2, 0)});
  EXPECT_TRUE(QuestConditionChecker::IsEpisodeClear(QuestType::Main, 111));  // the normal twin is cleared
  // A challenge count of 1 without a first clear time is not a clear, and 102 has no hard twin
  // that could stand in for it.
  EXPECT_FALSE(QuestConditionChecker::IsEpisodeClear(QuestType::Main, 102));
  // An id with neither a master row nor a record is simply not cleared.
  EXPECT_FALSE(QuestConditionChecker::IsEpisodeClear(QuestType::Main, 999));
  // A raid counts as cleared even for id 0, which no row here has.
  EXPECT_TRUE(QuestConditionChecker::IsEpisodeClear(QuestType::Raid, 0));
  // The quest type decides where the clear is looked up: 101 is cleared as a main episode, yet the
  // same id asked for as a unit episode is not.
  EXPECT_FALSE(QuestConditionChecker::IsEpisodeClear(QuestType::Unit, 101));

  // Story 3 is missing because the player has no record of its episode. Stories 1 and 2 come once
  // each despite their several records, and 2 stands before 1 although the master rows are written
  // the other way round.
  std::vector<int32_t> released;
  for (const auto& s : QuestConditionChecker::GetReleasedMasterStoryModelList()) released.push_back(s.StoryId());
  EXPECT_EQ(released, (std::vector<int32_t>{2, 1}));

  // The episode number decides, not the id: 102 is number 2 and beats 111, which is the hard
  // version of number 1.
  auto latest = QuestConditionChecker::GetLatestMasterEpisodeModelInStory(1);
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->EpisodeId(), 102);
  // The master table has 301 for story 3, but without a player record there is no latest episode.
  EXPECT_FALSE(QuestConditionChecker::GetLatestMasterEpisodeModelInStory(3));

  // Story 1 counts (number 1 has a clear, number 2 exists only in normal); story 2 does not
  // (both difficulties of number 1 are not cleared).
  EXPECT_EQ(QuestConditionChecker::GetAllEpisodeClearedMainStoryIdList(10), (std::vector<int32_t>{1}));
}

TEST_F(QuestCheckFixture, QuestStatusCharacterPositionsBySizeClass) {
  struct Case {
    // Characters 1 to 3 cover the sizes S, M and L, which differ in height alone. Character 4 has
    // size 7 and must land on the M position.
    int32_t character;
    engine::Vector2 at;
  } cases[] = {{1, {-325, -9}}, {2, {-325, -58}}, {3, {-325, -137}}, {4, {-325, -58}}};
  for (const auto& c : cases) {
    auto p = QuestConditionChecker::GetQuestSelectCharacterPosition(c.character);
    EXPECT_FLOAT_EQ(p.x, c.at.x) << c.character;
    EXPECT_FLOAT_EQ(p.y, c.at.y) << c.character;
  }
  // The log ends with the size that was not found, so the prefix followed by 7 ties the message to
  // character 4.
  EXPECT_TRUE(world.LogContains(std::string(QuestConditionChecker::kCubismSizeErrorLog) + "7"));
}

// The stamina popups of the checks: the maximum first, then the current stamina.
TEST_F(QuestCheckFixture, QuestStartCheckStaminaPopupsStopTheQueue) {
  // Both cases start with 10 stamina of at most 50. A cost of 60 could never be paid, so the
  // maximum popup comes and recovery is not offered. A cost of 20 fits the maximum but not the
  // current 10, so the recovery popup comes.
  struct Case {
    const char* name;
    int32_t cost;
    bool maxPopup, recoveryPopup;
  } cases[] = {{"over the maximum", 60, true, false}, {"short now", 20, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Player(10);
    int oks = 0;
    QuestConditionChecker::CheckStaminaAndItemLimitOverConfirm(
        host, c.cost, [&] { ++oks; }, false);
    // Waits for either popup, then checks both, so that a wrong popup fails on the lines below and
    // does not run into the time limit.
    ASSERT_TRUE(Until([&] { return OpenSimple("Too costly") || Open<StaminaRecoveryPopup>(); }));
    EXPECT_EQ(OpenSimple("Too costly") != nullptr, c.maxPopup);
    EXPECT_EQ(Open<StaminaRecoveryPopup>() != nullptr, c.recoveryPopup);
    if (auto* p = OpenSimple("Too costly")) {
      EXPECT_TRUE(engine::testing::Tap(p->_okButton));
    }
    // The list request goes out on the transport's own thread: it is counted once it has arrived.
    if (c.recoveryPopup) {
      ASSERT_TRUE(Until([&] { return Sent("/shop/staminanew") == 1; }));
    }
    if (auto* p = Open<StaminaRecoveryPopup>()) p->Close();
    // The next case must start with no popup left, or its search could find this one.
    ASSERT_TRUE(Until([&] { return engine::FindObjectsOfType<LudraPopupBase>().empty(); }));
    // Extra ticks give a callback that wrongly follows the closing popup time to run before the
    // count is checked.
    world.Ticks(5);
    EXPECT_EQ(oks, 0) << "the party select never opens";
  }
  // Nothing clears the requests between the cases, so a total of 1 also shows that the maximum
  // popup asked for no recovery list.
  EXPECT_EQ(Sent("/shop/staminanew"), 1u);  // the recovery popup loads its list
}

TEST_F(QuestCheckFixture, QuestStartCheckMaterialWarningsInOrderAndYesStartsOnce) {
  // 50 stamina against a cost of 10 passes both stamina checks, so the queue reaches the
  // materials.
  Player(50);
  auto& p = DataManager::MutablePlayerData();
  // Two of the four material kinds are filled, enough to show which warning comes first and
  // whether the other one follows.
  UnitSkillLimitBreakMaterialInfo full14;
  full14.Count = 9999;
  p.UnitSkillLimitBreakMaterialList = {full14};
  UnitLimitBreakMaterialInfo full11;
  full11.Count = 9999;
  p.UnitLimitBreakMaterialList = {full11};
  // The player's setting for these warnings; the last part of the test turns it off with the same
  // full materials.
  LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsShowFullMaterialWarningPopup = true;
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nLimitOverUnitSkillLimitBreakMaterialText,Skill breakers full\n"
                          "LimitOverUnitLimitBreakMaterialText,Unit breakers full\n");
  int oks = 0;
  QuestConditionChecker::CheckStaminaAndItemLimitOverConfirm(
      host, 10, [&] { ++oks; }, false);
  // 14 comes before 11; yes on the first warning starts the quest and ends the queue.
  ASSERT_TRUE(Until([&] { return Open<CheckBoxPopup>() != nullptr; }));
  ASSERT_TRUE(Open<CheckBoxPopup>()->_text);
  EXPECT_EQ(Open<CheckBoxPopup>()->_text->text(), "Skill breakers full");
  // The queue holds the modal layer on; the popup sits above it in the game, not in this world.
  EXPECT_TRUE(engine::testing::Tap(Open<CheckBoxPopup>()->_yesButton));
  ASSERT_TRUE(Until([&] { return oks == 1; }));
  // Waiting for the count to reach 1 would not notice a second call or a late second warning, so
  // the queue gets ten more ticks before both are checked.
  world.Ticks(10);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(Open<CheckBoxPopup>(), nullptr) << "the second warning is never shown";

  // Warnings off: full materials never stop a quest.
  LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsShowFullMaterialWarningPopup = false;
  // The count carries on from 1, so this run must raise it to 2, this time without a popup.
  QuestConditionChecker::CheckStaminaAndItemLimitOverConfirm(
      host, 10, [&] { ++oks; }, false);
  ASSERT_TRUE(Until([&] { return oks == 2; }));
  EXPECT_EQ(Open<CheckBoxPopup>(), nullptr);
}

TEST_F(QuestCheckFixture, QuestStartCheckAReadStoryOnlyEpisodeAsksAgainAndSendsNothing) {
  // A first clear time together with the Complete status passed below makes this an episode
  // already read; the enemy manage id of 0 makes it one without a battle.
  Player(50, {QuestRecord(301, 0, 9)});
  int oks = 0;
  // A character episode: the main story's title cards need the story player's manager.
  QuestConditionChecker::CheckQuestConfirm(
      host, 0, [&] { ++oks; }, QuestType::Character, 301, 0, QS::Complete, 3);
  ASSERT_TRUE(Until([&] { return OpenSimple("Read again?") != nullptr; }));
  EXPECT_TRUE(engine::testing::Tap(OpenSimple("Read again?")->_okButton));
  // OK plays the scene: a black move to the story screen (no story screen here: refused).
  ASSERT_TRUE(Until([&] { return world.LogContains("MoveScreen refused: AdventureScreen"); }));
  // Checked after the move to the story was tried, so the whole path has had its chance to send a
  // request.
  EXPECT_EQ(Sent("/quest/scenario"), 0u);
  EXPECT_EQ(oks, 0);
}

// Not read yet: cancel sends nothing; skip sends "/quest/scenario", goes back to the list and then
// shows the reward (without an item when the answer lists none); a refused request starts nothing.
TEST_F(QuestCheckFixture, QuestStartCheckAnUnreadStoryOnlyEpisodeIsRecordedBeforeItsReward) {
  Localization::LoadTable("Japanese", "Key,Japanese\nAdv_PlayConfirmTitle,Read it?\nSkipText,Skip\nPlayText,Play\n");
  // A size of 0 stands for nothing to download, so the confirm popup does not depend on real
  // assets.
  AdventurePlayConfirmPopupUtility::DownloadSizeSource() = [](const std::vector<std::string>&) { return int64_t{0}; };
  std::vector<QuestRewardPopupRequest> rewards;
  // Collects the reward requests and opens no popup, so the cases can check how many came and
  // whether they hold an item.
  QuestSeams::OpenRewardPopup() = [&](QuestRewardPopupRequest r) { rewards.push_back(std::move(r)); };
  // A null response scripts no answer, as the cancel case sends nothing. A null info keeps the
  // default of the scripted answer; the last case sets one to have the server refuse the request.
  struct Case {
    const char* name;
    int button;  // 0 skip, 2 closed without a choice
    const char* info;
    const char* response;
    size_t sent;
    bool reward, item;
  } cases[] = {
      {"cancel", 2, nullptr, nullptr, 0, false, false},
      {"skip", 0, nullptr, R"({"Reward":[{"Type":1,"Id":0,"Count":50}]})", 1, true, true},
      {"skip, nothing given", 0, nullptr, R"({"Reward":[]})", 1, true, false},
      {"skip, refused", 0, R"({"Status":0,"Code":2403})", "{}", 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Player(50);
    // Requests and rewards are counted per case, so both start again from zero.
    server.ClearRequests();
    rewards.clear();
    if (c.response) {
      testserver::ScriptedResponse answer;
      answer.response = c.response;
      if (c.info) answer.info = c.info;
      server.Script("/quest/scenario", answer);
    }
    // Shared with the coroutine, so the flag stays valid even if a failed assertion leaves the
    // loop while the check is still running.
    auto ended = std::make_shared<bool>(false);
    // No callback is needed: an episode without a battle never gets to the party select. The
    // status New makes it unread.
    engine::Steps check =
        QuestConditionChecker::CheckQuestConfirmEnumerator(host, 0, nullptr, QuestType::Character, 301, 0, QS::New, 3);
    // The steps and the flag are passed as parameters and not captured. Parameters are copied into
    // the coroutine's frame, while captures would live in the temporary lambda, which is gone at
    // the end of this statement.
    host->StartCoroutine([](engine::Steps s, std::shared_ptr<bool> e) -> engine::Steps {
      co_yield s;
      *e = true;
    }(check, ended));
    ASSERT_TRUE(Until([&] { return OpenSimple("Read it?") != nullptr; }));
    // The OK button of this popup is the skip choice. Closing it without a button must count as
    // cancel and still let the check end.
    if (c.button == 0)
      EXPECT_TRUE(engine::testing::Tap(OpenSimple("Read it?")->_okButton));
    else
      OpenSimple("Read it?")->Close();
    // The check has to finish in every case, also after a cancel or a refusal; otherwise whoever
    // waits for it would hang.
    ASSERT_TRUE(Until([&] { return *ended; }));
    // For the cases without a reward this holds at once, so it is the ticks after it that give an
    // unwanted reward time to show up.
    ASSERT_TRUE(Until([&] { return rewards.size() == (c.reward ? 1u : 0u); }));
    world.Ticks(5);
    EXPECT_EQ(Sent("/quest/scenario"), c.sent);
    ASSERT_EQ(rewards.size(), c.reward ? 1u : 0u);
    if (c.reward) {
      // An empty reward list still asks for the popup, but with a null item.
      EXPECT_EQ(rewards[0].Item != nullptr, c.item);
      EXPECT_TRUE(world.LogContains("MoveScreen refused: CharacterEpisodeScreen")) << "back to the list first";
      // The skipped first reading leaves the mark that CheckStoreReview later uses up.
      EXPECT_TRUE(LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.IsFirstClear);
    }
    ASSERT_TRUE(Until([&] { return Open<Popups::LudraSimplePopup>() == nullptr; }));
  }
}

TEST_F(QuestCheckFixture, QuestStartCheckLimitTime) {
  EXPECT_FALSE(QuestConditionChecker::CheckQuestLimitTimeOver(0));
  // A popup opens over some ticks, so its absence is only meaningful after a few of them.
  world.Ticks(3);
  EXPECT_EQ(Open<Popups::LudraSimplePopup>(), nullptr);
  // 60 after the pinned time is still open, 60 before it has passed; just the passed limit returns
  // true and opens the popup.
  EXPECT_FALSE(QuestConditionChecker::CheckQuestLimitTimeOver(kNow + 60));
  EXPECT_TRUE(QuestConditionChecker::CheckQuestLimitTimeOver(kNow - 60));
  // Matched by the body text, since the limit popup is known here by its message and not by a
  // title.
  ASSERT_TRUE(Until([&] {
    return Open<Popups::LudraSimplePopup>([](Popups::LudraSimplePopup* p) { return p->Text() == "Time is up"; }) != nullptr;
  }));
}

TEST_F(QuestCheckFixture, QuestStartCheckReviewPromptOncePerFirstClear) {
  Player(50, {QuestRecord(101, 1, 9)});
  // The environment is reset before the file is replaced. The new file holds a single episode with
  // the id of kReviewEpisodeId, which the fixture's rows lack.
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile({TableOf<MasterMainEpisode>({QuestEpisode(10102101, 1, 1, 1)})},
                           MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  // Replaces the records set above, so the cleared review episode is the player's only one.
  DataManager::MutablePlayerData().MainEpisodeList = {QuestRecord(10102101, 1, 9)};
  DataManager::MutablePlayerData().PlayerInfo.OpenedStoryId = 1;
  int prompts = 0;
  QuestSeams::IsLeadMainStoryClear() = [] { return true; };
  QuestSeams::TryReview() = [&](bool) { ++prompts; };
  // The prompt needs this mark. The first call asks and clears it, so the second finds it false
  // and stays silent, which keeps the count at 1.
  LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.IsFirstClear = true;
  QuestConditionChecker::CheckStoreReview();
  QuestConditionChecker::CheckStoreReview();
  EXPECT_EQ(prompts, 1);
  EXPECT_FALSE(LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.IsFirstClear);
}

}  // namespace
}  // namespace Ludra
