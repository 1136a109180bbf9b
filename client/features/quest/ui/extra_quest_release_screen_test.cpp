// The key release screens against the loopback server's key story answers: the release order,
// costs and minutes left, the free, key and refused releases, the reload on a new server day,
// and the released story's episodes with their countdown.
#include "client/features/quest/ui/extra_quest_release_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/key_story.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/quest/quest_install.h"
#include "client/features/quest/testing/quest_test_server.h"
#include "client/features/quest/ui/rotation_quest_screens.h"
#include "client/net/api/api_services.h"
#include "client/screens/ludra_transition_screen_manager.h"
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

// 17:00 UTC+9: the server day turns 7 h later.
constexpr int32_t kReleaseNow = 1'800'000'000;
// The first second of the next server day: 17:00 plus 7 hours is 24:00 in UTC+9. The day tests
// step a second or more past it, so they don't depend on how the exact boundary counts.
constexpr int32_t kReleaseMidnight = kReleaseNow + 7 * 3600;

// Start and end 0 make a locked story. The once-a-day free mark is fixed at 1 here, so
// `todayUnlock` alone decides whether a locked record counts as free: 0 means the free release is
// still unspent, 1 means it is gone.
KeyStoryInfo ReleaseRecord(int32_t id, int32_t start, int32_t end, int32_t todayUnlock) {
  KeyStoryInfo k;
  k.KeyStoryId = id;
  k.QuestType = 51;
  k.StartTime = start;
  k.EndTime = end;
  k.IsTodayUnlock = todayUnlock;
  k.IsTodayOnceFree = 1;
  return k;
}

// Calls the sort directly, with no screen or server. The input is shuffled and begins with the
// padding, so an order that merely kept the input, or sorted by id alone, would fail.
TEST(ExtraQuestReleaseOrder, ExtraQuestReleaseReleasedThenFreeThenLockedEachByIdPaddingLast) {
  engine::TestWorld world;
  auto cell = [](int32_t id, KeyStoryInfo info) {
    auto row = std::make_shared<MasterKeyStory>();
    row->key_story_id = id;
    return ExtraQuestReleaseCellData(row, std::make_shared<KeyStoryInfoModel>(info));
  };
  // Padding carries no master row, so the loop below must test `IsEmptyCellData` before it reads
  // an id.
  ExtraQuestReleaseCellData padding;
  padding.SetIsEmptyCellData(true);
  const std::vector<ExtraQuestReleaseCellData> list = {
      padding,
      cell(5, ReleaseRecord(5, 0, 0, 1)),                               // locked, today's free release spent
      cell(3, ReleaseRecord(3, kReleaseNow, kReleaseNow + 60, 1)),      // released
      cell(4, ReleaseRecord(4, 0, 0, 0)),                               // locked and free
      cell(1, ReleaseRecord(1, 0, 0, 1)),                               // locked
      cell(2, ReleaseRecord(2, kReleaseNow - 60, kReleaseNow - 1, 0)),  // released, its window over
      cell(6, ReleaseRecord(6, 0, 0, 0)),                               // locked and free
  };
  // The padding is written as -1, an id no story here has, so its place shows up in the
  // comparison.
  std::vector<int32_t> ids;
  for (const auto& d : ExtraQuestReleaseScrollView::ReleaseOrder(list))
    ids.push_back(d.IsEmptyCellData() ? -1 : d.MasterKeyStoryModel->KeyStoryId());
  // Read in groups: 2 and 3 are released, 4 and 6 are locked but free, 1 and 5 are locked with the
  // free release spent, then the padding. Story 2 still counts as released although its window
  // ended a second ago.
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 4, 6, 1, 5, -1}));
}

// Steps the clock under one model whose start stays at 17:00, to show that the calendar date
// decides and not the hours gone by.
TEST(ExtraQuestReleaseDay, ExtraQuestReleaseTheDayChangesByTheServersCalendarDate) {
  engine::TestWorld world;
  int32_t now = kReleaseNow;  // 17:00 UTC+9
  // The source holds `now` by reference, so writing `now` is enough to move the time it reports.
  // `UpdateLocalTime` must follow each change, as the client works from its own copy of the time.
  ServerTimeUtility::ApiInfoTimeSource() = [&now] { return now; };
  ServerTimeUtility::UpdateLocalTime();
  ExtraQuestReleaseScreenModel model;
  model.StartDateTime = ServerTimeUtility::GetCurrentDateTime();
  struct Case {
    const char* what;
    int32_t at;
    bool changed;
  } cases[] = {
      {"the same evening", kReleaseNow + 6 * 3600, false},
      {"after midnight UTC+9", kReleaseMidnight + 1, true},
      {"the same day of the next month", kReleaseNow + 31 * 86400, true},
  };
  // Six hours later it is 23:00 on the same date. One second past midnight is a new date after
  // just seven hours. The last case adds 31 days, which gives the same day number in the following
  // month, so comparing day numbers alone would miss it.
  for (const Case& c : cases) {
    now = c.at;
    ServerTimeUtility::UpdateLocalTime();
    EXPECT_EQ(model.CheckDateChange(), c.changed) << c.what;
  }
  // The source refers to a local variable of this test, so it has to be dropped before the
  // function returns.
  ServerTimeUtility::ApiInfoTimeSource() = nullptr;
}

// Runs the real screens against a server in the same process. Client and server share the one
// `now`, and what a release changes on the server stays for the rest of the test, so the steps
// within a test build on each other.
class ExtraQuestReleaseTest : public ::testing::Test {
 protected:
  // The order counts: the server's files exist before it is built, the master file and texts
  // before the templates are registered, and the session is set once the test server has been
  // started.
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    fs::create_directories(root / "tables");
    // Key stories 61-63 open a key of kind 10001 each; 61 has an episode.
    const char* stories =
        R"([{"key_story_id":"61","name":"North","unlock_key_item_id":"10001","start_date":"1","end_date":"0"},
            {"key_story_id":"62","name":"South","unlock_key_item_id":"10001","start_date":"1","end_date":"0"},
            {"key_story_id":"63","name":"West","unlock_key_item_id":"10001","start_date":"1","end_date":"0"}])";
    // The three stories are written twice, as JSON for the server here and as rows of the client's
    // master file below. Ids and key kinds have to agree in both places.
    std::ofstream(root / "tables" / "master_key_story.json") << stories;
    // A release lasts 1800 seconds, which is where the end times and the 30 minute countdown in
    // the first test come from.
    std::ofstream(root / "quests.json") << R"({"keyReleaseSeconds":1800})";
    std::ofstream(root / "login.json")
        << R"({"PlayerInfo":{"Level":1},"UnlockKeyItemList":[{"UnlockKeyItemId":10001,"Count":1}]})";
    testserver::ServerOptions options;
    options.root = root.string();
    server = std::make_unique<testserver::LoopbackServer>(options);
    // The server reads `now` when it needs the time, so `SetNow` moves both sides together and the
    // two agree on the current day.
    server->SetClock([this] { return int64_t{now}; });
    testserver::InstallQuestAnswers(*server, testserver::InstallEndpointAnswers(*server));
    // The client's side of the data. Story 61 alone has an episode, so it is the one whose episode
    // list the first test looks into.
    mdbuild::WriteMasterFile(
        {TableOf<MasterKeyStory>({{{"key_story_id", "61"},
                                   {"name", "North"},
                                   {"unlock_key_item_id", "10001"},
                                   {"start_date", "1"},
                                   {"end_date", "0"}},
                                  {{"key_story_id", "62"},
                                   {"name", "South"},
                                   {"unlock_key_item_id", "10001"},
                                   {"start_date", "1"},
                                   {"end_date", "0"}},
                                  {{"key_story_id", "63"},
                                   {"name", "West"},
                                   {"unlock_key_item_id", "10001"},
                                   {"start_date", "1"},
                                   {"end_date", "0"}}}),
         TableOf<MasterKeyEpisode>({{{"key_episode_id", "6101"},
                                     {"key_story_id", "61"},
                                     {"multi_solo_type", "3"},
                                     {"consume_stamina", "5"},
                                     {"enemy_manage_id", "1"}}}),
         TableOf<MasterUnlockKeyItem>({{{"unlock_key_item_id", "10001"}, {"name", "Gold key"}}}),
         TableOf<MasterPlayerLevel>({{{"level", "1"}, {"stamina_max", "100"}, {"stamina_recover_time", "300"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The texts are short and differ from one another because `ActivePopup` tells popups apart by
    // their full text.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nExtraQuestReleasePopupTitle,Release\nExtraQuestReleaseFreePopupText,Free: {0}?\n"
                            "ExtraQuestReleaseItemNothingText,No {0}\nExtraQuestReleaseDateChangeText,New day\n"
                            "Counter,x{0}\nExtraQuestReleaseRemainTimeText,{0} min\nExtraQuestReleaseEpisode_RemainTime,{0}:{1}\n"
                            "ExtraQuestReleaseConfirmPopupText,Use {0} on {1}?\nSimplePopupTextBtn_Ok,OK\n");
    ServerTimeUtility::ApiInfoTimeSource() = [this] { return now; };
    ServerTimeUtility::UpdateLocalTime();
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestTemplates();
    quest_testing::StartQuestTestServer(*server);
    // The answers' records reach the player's data through its own session.
    ApiServices::SetSession(DataManager::CreateApiSession());
    DataManager::SetPlayerToken("tok");
    DataManager::SetPersonalKey("PersonalKey-0002");
    DataManager::SetParameterSalt("salt");
    DataManager::ServerData().ApiDefaultServerUrl = server->BaseUrl();
    // No login takes place, so the player's state is filled in by hand. The single key matches the
    // count the server's login file gives.
    auto& p = DataManager::MutablePlayerData();
    p.PlayerCode = "1";
    p.PlayerInfo.Level = 1;
    p.PlayerInfo.Stamina = 100;
    p.PlayerInfo.StaminaUpdateTime = kReleaseNow;
    Unlockkeyitem key;
    key.UnlockKeyItemId = 10001;
    key.Count = 1;
    p.UnlockKeyItemList = {key};
    // The player holds episode 6101 of story 61; the first test looks for its cell after the free
    // release.
    KeyEpisodeInfo episode;
    episode.KeyEpisodeId = 6101;
    p.KeyEpisodeList = {episode};
    world.Tick();
  }
  void TearDown() override {
    quest_testing::EndQuestTest(*server);
    fs::remove_all(root);
  }
  // The server picks up `now` by itself, but the client has to be told to read its time source
  // again.
  void SetNow(int32_t t) {
    now = t;
    ServerTimeUtility::UpdateLocalTime();
  }
  // Ticks until the current screen has the wanted type and no change is running, then once more
  // for the first frame after it. It cannot tell a new screen from an old one of the same type, so
  // a test that reloads must first wait for some other sign of the reload.
  template <class Presenter>
  Presenter* WaitScreen() {
    auto* m = LudraTransitionScreenManager::Instance();
    Presenter* current = nullptr;
    testserver::TickUntil(world, [&] {
      current = dynamic_cast<Presenter*>(m->CurrentScreen());
      return current && !m->IsScreenChanging();
    });
    world.Tick();
    return current;
  }
  // The release screen as a reload (black) enters it: the key stories fetched afresh.
  ExtraQuestReleaseScreenPresenter* EnterReleaseScreen() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::ExtraQuestReleaseScreen,
                                                         {.dispose = true, .loading = LoadingConst::Type::Black});
    // The tests call this from a screen of another type, so the wait cannot end on the screen
    // being left.
    return WaitScreen<ExtraQuestReleaseScreenPresenter>();
  }
  // Finds a popup by its exact text once it is fully open; a popup still opening or closing is
  // passed over. The result is null if none turns up in time. Derived popups are found too, as the
  // search goes by the base type.
  Popups::LudraSimplePopup* ActivePopup(const std::string& text) {
    Popups::LudraSimplePopup* found = nullptr;
    testserver::TickUntil(world, [&] {
      for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
        if (p->CurrentState() == PopupState::Active && p->Text() == text) found = p;
      return found != nullptr;
    });
    return found;
  }
  // Reads the sorted data behind the list, not the cells on screen, so the order holds even for
  // stories scrolled out of view.
  static std::vector<int32_t> Order(ExtraQuestReleaseScreenPresenter* screen) {
    std::vector<int32_t> ids;
    for (const auto& d : screen->ReleaseView()->ScrollView->DataSortList())
      if (!d.IsEmptyCellData()) ids.push_back(d.MasterKeyStoryModel->KeyStoryId());
    return ids;
  }
  static ExtraQuestReleaseScrollViewCell* Cell(ExtraQuestReleaseScreenPresenter* screen, int32_t id) {
    return screen->ReleaseView()->ScrollView->FindCell(id);
  }

  // Declared ahead of the server, whose clock reads it, so it is destroyed after the server.
  int32_t now = kReleaseNow;
  // The process id keeps test processes that run side by side out of each other's folders.
  fs::path root = fs::temp_directory_path() / ("key-release-" + std::to_string(::getpid()));
  std::unique_ptr<testserver::LoopbackServer> server;
  Zel::UI::testing::GameWorld world;
};

// One run through the three outcomes: story 61 uses up the day's free release, 62 uses up the
// single key, and 63 is then left with neither.
TEST_F(ExtraQuestReleaseTest, ExtraQuestReleaseFreeThenWithAKeyThenRefusedWithNoneLeft) {
  ExtraQuestReleaseScreenPresenter* screen = EnterReleaseScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->ReleaseView()->_strengthenKeyNum->text(), "1");
  // The three stories are locked and free at this point, so the id alone orders them.
  EXPECT_EQ(Order(screen), (std::vector<int32_t>{61, 62, 63}));
  ASSERT_NE(Cell(screen, 61), nullptr);
  EXPECT_TRUE(Cell(screen, 61)->_freeObject->activeSelf());
  // A free release costs no key, hence a count of zero beside the key's icon.
  EXPECT_EQ(Cell(screen, 61)->_consumeNumText->text(), "x0");
  EXPECT_FALSE(Cell(screen, 61)->_remainTimeObject->activeSelf());
  EXPECT_TRUE(Cell(screen, 61)->_keyPresenter->_view->_strengthenKeyIcon->activeSelf());
  EXPECT_FALSE(Cell(screen, 61)->_keyPresenter->_view->_specialKeyIcon->activeSelf());

  // free: its popup, then the release, then the story's episodes
  EXPECT_TRUE(engine::testing::Tap(Cell(screen, 61)->_cellButton));
  Popups::LudraSimplePopup* free = ActivePopup("Free: North?");
  ASSERT_NE(free, nullptr);
  EXPECT_TRUE(engine::testing::Tap(free->_okButton));
  auto* episodes = WaitScreen<ExtraQuestReleaseEpisodeScreenPresenter>();
  ASSERT_NE(episodes, nullptr);
  auto& storage = QuestStageStorageModel::Instance();
  ASSERT_NE(storage.KeyStoryInfoModel(), nullptr);
  // The comparison can be exact because the server's clock returns `now` itself, which stood
  // still: 1800000000 + 1800.
  EXPECT_EQ(storage.KeyStoryInfoModel()->EndTime(), kReleaseNow + 1800);
  EXPECT_EQ(storage.KeyStoryInfoModel()->MasterModel().Name(), "North");
  ASSERT_EQ(storage.KeyStoryInfoModelList().size(), 3u);
  EXPECT_EQ(storage.KeyStoryInfoModelList()[0], storage.KeyStoryInfoModel());  // in the old record's place
  EXPECT_EQ(episodes->ReleaseView()->TitleText->text(), "North");
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.LimitTime, kReleaseNow + 1800);
  ASSERT_NE(episodes->ReleaseView()->ScrollView->FindCell(6101), nullptr);
  // each frame's update, read at once after the clock is set (the clock runs on in real time)
  SetNow(kReleaseNow);
  // `Update` is called by hand so that no other frame comes between setting the clock and reading
  // the text. 1800 seconds are 30 minutes and 0 seconds, written without a leading zero.
  episodes->Update();
  EXPECT_EQ(episodes->ReleaseView()->RemainTimeText->text(), "30:0");
  SetNow(kReleaseNow + 1800 - 61);
  episodes->Update();
  // 61 seconds left split into 1 minute and 1 second.
  EXPECT_EQ(episodes->ReleaseView()->RemainTimeText->text(), "1:1");
  SetNow(kReleaseNow + 1900);
  // The end passed 100 seconds ago, so an ordinary tick will do: time running on cannot change the
  // text, which stops at zero instead of turning negative.
  world.Tick();
  EXPECT_EQ(episodes->ReleaseView()->RemainTimeText->text(), "0:0");
  // One minute into the release leaves 1740 seconds, which the reloaded list shows as 29 min.
  SetNow(kReleaseNow + 60);

  // back on the list (reloaded): the released story first with its minutes, the others no
  // longer free
  screen = EnterReleaseScreen();
  ASSERT_NE(screen, nullptr);
  // Release order and id order coincide here; the sort test above is the one that tells them
  // apart.
  EXPECT_EQ(Order(screen), (std::vector<int32_t>{61, 62, 63}));
  EXPECT_TRUE(Cell(screen, 61)->_remainTimeObject->activeSelf());
  EXPECT_EQ(Cell(screen, 61)->_remainTimeText->text(), "29 min");
  EXPECT_FALSE(Cell(screen, 61)->_lockObject->activeSelf());
  // The free release counts once for the day and not once per story: spending it on 61 also took
  // it from 62.
  EXPECT_FALSE(Cell(screen, 62)->_freeObject->activeSelf());
  EXPECT_EQ(Cell(screen, 62)->_consumeNumText->text(), "x1");
  EXPECT_TRUE(Cell(screen, 62)->_lockObject->activeSelf());

  // with the one key: its confirmation, then the release
  EXPECT_TRUE(engine::testing::Tap(Cell(screen, 62)->_cellButton));
  Popups::LudraSimplePopup* confirm = ActivePopup("Use Gold key on South?");
  ASSERT_NE(confirm, nullptr);
  // The search returns the base type; the cast proves that the key release uses its own popup,
  // which adds the cost and the held count.
  auto* keyed = dynamic_cast<ExtraQuestReleaseConfirmPopup*>(confirm);
  ASSERT_NE(keyed, nullptr);
  EXPECT_EQ(keyed->_consumeNumText->text(), "x1");
  EXPECT_EQ(keyed->_haveNumText->text(), "x1");
  // one OK button with the default label; the frame's close button is the other way out
  EXPECT_EQ(confirm->OkButtonText(), "OK");
  EXPECT_FALSE(confirm->IsNoButtonShown());
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_NE(WaitScreen<ExtraQuestReleaseEpisodeScreenPresenter>(), nullptr);
  EXPECT_EQ(storage.KeyStoryInfoModel()->KeyStoryId(), 62);
  // The record stays in the list with a count of 0 instead of being removed.
  EXPECT_EQ(DataManager::PlayerData()->UnlockKeyItemList.at(0).Count, 0);

  // none left: the refusal names the key and nothing is sent
  screen = EnterReleaseScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Order(screen), (std::vector<int32_t>{61, 62, 63}));
  // Emptied after the screen has loaded, so any request found later was caused by the tap.
  server->ClearRequests();
  EXPECT_TRUE(engine::testing::Tap(Cell(screen, 63)->_cellButton));
  Popups::LudraSimplePopup* refused = ActivePopup("No Gold key");
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(engine::testing::Tap(refused->_okButton));
  // Gives a request sent by mistake time to reach the server before the list is checked.
  world.Ticks(10);
  EXPECT_TRUE(server->Requests().empty());
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::ExtraQuestReleaseScreen);
}

// Covers the two guards against a stale day: the client's own check on the tap, and the server's
// refusal when the client believes its day is right.
TEST_F(ExtraQuestReleaseTest, ExtraQuestReleaseAScreenOpenedBeforeMidnightReloadsAfterIt) {
  ExtraQuestReleaseScreenPresenter* screen = EnterReleaseScreen();
  ASSERT_NE(screen, nullptr);
  SetNow(kReleaseMidnight + 5);
  server->ClearRequests();
  // Story 61 is free, yet the tap must bring up the date popup instead of the free one, so the day
  // check comes before the choice of release.
  EXPECT_TRUE(engine::testing::Tap(Cell(screen, 61)->_cellButton));
  Popups::LudraSimplePopup* dateChange = ActivePopup("New day");
  ASSERT_NE(dateChange, nullptr);
  EXPECT_TRUE(engine::testing::Tap(dateChange->_okButton));
  // the reload fetches the top again and takes the new day as its start
  ASSERT_TRUE(testserver::TickUntil(world, [&] {
    for (const auto& r : server->Requests())
      if (r.path == "/quest/extratop") return true;
    return false;
  }));
  // The old screen has the same type as the new one. Without the wait for the request above, this
  // could return the old screen before the reload began.
  screen = WaitScreen<ExtraQuestReleaseScreenPresenter>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->ReleaseModel()->CheckDateChange());
  // The requests were cleared before the tap, so this shows that the client's own check stopped
  // the release before anything was sent.
  for (const auto& r : server->Requests()) EXPECT_NE(r.path, "/quest/unlock");
  // a top read the day before is refused by the server (822) with the same popup
  QuestStageStorageModel::ExtraTopTime() = kReleaseNow;
  // The screen was opened on the new day, so the client's check passes and the free popup appears.
  // The stale top time makes the server refuse after the OK.
  EXPECT_TRUE(engine::testing::Tap(Cell(screen, 61)->_cellButton));
  Popups::LudraSimplePopup* free = ActivePopup("Free: North?");
  ASSERT_NE(free, nullptr);
  EXPECT_TRUE(engine::testing::Tap(free->_okButton));
  Popups::LudraSimplePopup* refused = ActivePopup("New day");
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::ExtraQuestReleaseScreen);
  EXPECT_TRUE(engine::testing::Tap(refused->_okButton));
  // Waits for the popups to be gone first, then for the release screen to settle again.
  ASSERT_TRUE(testserver::TickUntil(world, [] { return engine::FindObjectsOfType<Popups::LudraSimplePopup>().empty(); }));
  ASSERT_NE(WaitScreen<ExtraQuestReleaseScreenPresenter>(), nullptr);
}

}  // namespace
}  // namespace Ludra
