// The extra quest top: the answer sorted into the three tabs on the server clock (first runs,
// re-runs and their result windows, the one key story cell, the advent entry, co-op filters,
// display priorities), the first tab, the re-run read marks and a cell's move.
#include "client/features/quest/ui/extra_quest_top_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/key_story.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/data/user/local_save_data.h"
#include "client/features/quest/extra_quest_list_builder.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/quest/quest_install.h"
#include "client/features/quest/quest_next_screen.h"
#include "client/features/quest/testing/quest_test_server.h"
#include "client/features/quest/ui/extra_quest_release_screen.h"
#include "client/features/quest/ui/rotation_quest_screens.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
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
using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

constexpr int32_t kExtraTopNow = 1'700'000'000;

Row EventRow(int32_t id, int32_t start, int32_t end, int32_t resultEnd) {
  return {{"limited_event_id", S(id)},       {"quest_type", "31"},      {"name", "Event" + S(id)},
          {"start_date", S(start)},          {"end_date", S(end)},      {"result_start_date", S(end)},
          {"result_end_date", S(resultEnd)}, {"point_ranking_flg", "1"}};
}

ExtraStoryInfo ExtraTopEntry(QuestType type, int32_t start, int32_t end, int32_t eventId, int32_t storyId = 0) {
  ExtraStoryInfo e;
  e.StoryIdList = std::vector<int32_t>{storyId};
  e.QuestType = static_cast<int32_t>(type);
  e.StartTime = start;
  e.EndTime = end;
  e.EventId = eventId;
  return e;
}

LimitedEventScheduleInfo Schedule(int32_t id) {
  LimitedEventScheduleInfo s;
  s.LimitedEventId = id;
  s.QuestType = 31;
  s.Name = "Event" + S(id);
  s.StartTime = kExtraTopNow - 100;
  s.EndTime = kExtraTopNow + 1000;
  s.ResultStartTime = kExtraTopNow + 1000;
  s.ResultEndTime = kExtraTopNow + 2000 + id;
  return s;
}

// What a cell stands for, in a word: its quest type and its event, time or id.
std::string Describe(const ExtraQuestTopCellData& c) {
  switch (c.GetQuestType()) {
    case QuestType::Marathon: return "M" + S(c.LimitedEventScheduleInfoModel.LimitedEventId);
    case QuestType::Time: return "T" + S(c.ExtraStoryInfoModel->EndTime());
    case QuestType::Daily: return "Daily";
    case QuestType::Character: return "Character";
    case QuestType::Guerrilla: return "Guerrilla";
    case QuestType::KeyRelease: return "Key" + S(c.MasterKeyStory->key_story_id);
    case QuestType::Advent: return "Advent" + S(c.AdventStoryInfo->AdventId);
    default: return "?";
  }
}

std::vector<std::string> Describe(const std::vector<ExtraQuestTopCellData>& cells) {
  std::vector<std::string> out;
  for (const auto& c : cells) out.push_back(Describe(c));
  return out;
}

class ExtraQuestTopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Events: 1 first run on now; 2 first run past its end, results still shown; 3 a re-run on
    // now; 4 a re-run in its result window; 5 over; 6 over (its entry has no period).
    // Key stories: 30 not started, 31 and 32 started. Event 1 has a co-op (Ex) story, event 6 not.
    mdbuild::WriteMasterFile(
        {TableOf<MasterLimitedEvent>({EventRow(1, kExtraTopNow - 100, kExtraTopNow + 1000, kExtraTopNow + 2000),
                                      EventRow(2, kExtraTopNow - 3000, kExtraTopNow - 100, kExtraTopNow + 500),
                                      EventRow(3, kExtraTopNow - 100, kExtraTopNow + 1000, kExtraTopNow + 2000),
                                      EventRow(4, kExtraTopNow - 3000, kExtraTopNow - 100, kExtraTopNow + 500),
                                      EventRow(5, kExtraTopNow - 3000, kExtraTopNow - 2000, kExtraTopNow - 1000),
                                      EventRow(6, kExtraTopNow - 3000, kExtraTopNow - 2000, kExtraTopNow - 1000)}),
         TableOf<MasterRevivalAdventure>({{{"limited_event_id", "3"}, {"old_limited_event_id", "103"}},
                                          {{"limited_event_id", "4"}, {"old_limited_event_id", "104"}}}),
         TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "11"}, {"limited_event_id", "1"}, {"story_type", "3"}},
                                           {{"limited_event_story_id", "61"}, {"limited_event_id", "6"}, {"story_type", "1"}}}),
         TableOf<MasterLimitedEventEpisode>({{{"limited_event_episode_id", "1101"}, {"limited_event_story_id", "11"}},
                                             {{"limited_event_episode_id", "6101"}, {"limited_event_story_id", "61"}}}),
         TableOf<MasterKeyStory>({{{"key_story_id", "30"}, {"start_date", S(kExtraTopNow + 1000)}, {"end_date", "0"}},
                                  {{"key_story_id", "31"}, {"start_date", S(kExtraTopNow - 50)}, {"end_date", "0"}},
                                  {{"key_story_id", "32"}, {"start_date", S(kExtraTopNow - 100)}, {"end_date", "0"}}}),
         TableOf<MasterAdventStory>({{{"advent_story_id", "1"}, {"name", "Advent"}}}),
         TableOf<MasterPlayerLevel>({{{"level", "5"}, {"stamina_max", "100"}, {"stamina_recover_time", "300"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nSingleQuest,Single quests\nMultiQuest,Co-op quests\n"
                            "ExtraQuestTopTimeQuestTitle,Time quests\nExtraQuestTop_RemainLabel,left \nTime_Minutes,min\n"
                            "Time_Hours,h\nTime_Days,d\nTime_LessThanMinutes,<1min\n");
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kExtraTopNow; };
    ServerTimeUtility::UpdateLocalTime();
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.Level = 5;
    LimitedEventEpisodeInfo coop, solo;
    coop.LimitedEventEpisodeId = 1101;
    solo.LimitedEventEpisodeId = 6101;
    p.LimitedEventEpisodeInfoList = {coop, solo};
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Every kind of entry, in an order the priorities reorder.
  static ResponseQuestExtraTop FullAnswer() {
    ResponseQuestExtraTop r;
    r.SchedulePath = "schedule/index.html";
    r.LimitedEventScheduleInfoList =
        std::vector<LimitedEventScheduleInfo>{Schedule(1), Schedule(2), Schedule(3), Schedule(4), Schedule(5), Schedule(6)};
    r.ExtraStoryInfoList =
        std::vector<ExtraStoryInfo>{ExtraTopEntry(QuestType::Character, 0, 0, 0),
                                    ExtraTopEntry(QuestType::Daily, 0, 0, 99, 7),
                                    ExtraTopEntry(QuestType::Time, kExtraTopNow - 10, kExtraTopNow + 100, 0),
                                    ExtraTopEntry(QuestType::Marathon, kExtraTopNow - 100, kExtraTopNow + 1000, 1),
                                    ExtraTopEntry(QuestType::Marathon, kExtraTopNow - 3000, kExtraTopNow - 100, 2),
                                    ExtraTopEntry(QuestType::Marathon, kExtraTopNow - 100, kExtraTopNow + 1000, 3),
                                    ExtraTopEntry(QuestType::Marathon, kExtraTopNow - 3000, kExtraTopNow - 100, 4),
                                    ExtraTopEntry(QuestType::Marathon, kExtraTopNow - 3000, kExtraTopNow - 2000, 5),
                                    ExtraTopEntry(QuestType::Guerrilla, kExtraTopNow + 100, kExtraTopNow + 200, 0),
                                    ExtraTopEntry(QuestType::Time, kExtraTopNow - 10, kExtraTopNow + 50, 0),
                                    ExtraTopEntry(QuestType::Marathon, 0, 0, 6)};
    KeyStoryInfo k1, k2;
    k1.KeyStoryId = 31;
    k2.KeyStoryId = 32;
    r.KeyStoryInfoList = std::vector<KeyStoryInfo>{k1, k2};
    AdventStoryInfo a1, a2;
    a1.AdventId = 8;
    a1.EndTime = kExtraTopNow + 630;
    a2.AdventId = 9;
    r.AdventStoryInfoList = std::vector<AdventStoryInfo>{a1, a2};
    r.ExtraTopTime = kExtraTopNow - 5;
    return r;
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(ExtraQuestTopTest, ExtraQuestTopTabsSortTheAnswerByPeriodPriorityAndPlayMode) {
  struct Case {
    bool isMulti;
    std::vector<std::string> event, revival, normal;
    bool unread, advent;
  };
  const std::vector<Case> cases = {
      // single: results last and unsorted; equal priorities keep the answer's order
      {false,
       {"M1", "M6", "T" + S(kExtraTopNow + 100), "T" + S(kExtraTopNow + 50), "Advent8", "M2"},
       {"M3", "M4"},
       {"Daily", "Key31", "Character"},
       true,
       true},
      // co-op: no character quests, no advent, only marathons with a co-op story of the player
      {true, {"M1", "T" + S(kExtraTopNow + 100), "T" + S(kExtraTopNow + 50)}, {}, {"Daily", "Key31"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isMulti ? "co-op" : "single");
    QuestStageStorageModel::Instance().SetAdventStoryInfoModel(nullptr);
    QuestStageStorageModel::Instance().SetExtraTopTime(0);
    const ExtraQuestTopLists lists = CreateExtraQuestTopLists(FullAnswer(), c.isMulti);
    EXPECT_EQ(Describe(lists.EventQuestCellDataList), c.event);
    EXPECT_EQ(Describe(lists.RevivalEventCellDataList), c.revival);
    EXPECT_EQ(Describe(lists.NormalExtraQuestCellDataList), c.normal);
    EXPECT_EQ(lists.HasUnreadRevivalEvent, c.unread);
    auto& storage = QuestStageStorageModel::Instance();
    EXPECT_EQ(storage.ExtraTopTime(), kExtraTopNow - 5);
    ASSERT_EQ(storage.KeyStoryInfoModelList().size(), 2u);
    EXPECT_EQ(storage.KeyStoryInfoModelList()[0]->KeyStoryId(), 31);
    EXPECT_EQ(storage.KeyStoryInfoModelList()[1]->KeyStoryId(), 32);
    ASSERT_EQ(storage.AdventStoryInfoModel() != nullptr, c.advent);
    if (c.advent) {
      EXPECT_EQ(storage.AdventStoryInfoModel()->AdventId(), 8);
    }
  }
  // an entry of no listed event keeps an empty schedule
  const ExtraQuestTopLists lists = CreateExtraQuestTopLists(FullAnswer(), false);
  EXPECT_EQ(lists.NormalExtraQuestCellDataList[0].LimitedEventScheduleInfoModel.LimitedEventId, 0);
  EXPECT_FALSE(lists.NormalExtraQuestCellDataList[0].LimitedEventScheduleInfoModel.Name.has_value());
  // re-runs read before are not new
  LudraLocalSaveManager::LocalData().RevivalEventSaveData.SaveEventInfo(3, kExtraTopNow + 5000);
  LudraLocalSaveManager::LocalData().RevivalEventSaveData.SaveEventInfo(4, kExtraTopNow + 5000);
  const ExtraQuestTopLists read = CreateExtraQuestTopLists(FullAnswer(), false);
  EXPECT_FALSE(read.HasUnreadRevivalEvent);
  EXPECT_FALSE(read.RevivalEventCellDataList[0].HaventRead);
}

TEST_F(ExtraQuestTopTest, ExtraQuestTopHasNoKeyStoryCellBeforeTheFirstStartAndKeepsTheStoredList) {
  mdbuild::WriteMasterFile(
      {TableOf<MasterKeyStory>({{{"key_story_id", "30"}, {"start_date", S(kExtraTopNow + 1000)}, {"end_date", "0"}}})},
      MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  MasterDataEnvironment::Reset();
  auto& storage = QuestStageStorageModel::Instance();
  const auto kept = std::make_shared<KeyStoryInfoModel>();
  storage.SetKeyStoryInfoModelList({kept});
  ResponseQuestExtraTop r;
  KeyStoryInfo k;
  k.KeyStoryId = 30;
  r.KeyStoryInfoList = std::vector<KeyStoryInfo>{k};
  const ExtraQuestTopLists lists = CreateExtraQuestTopLists(r, false);
  EXPECT_TRUE(lists.NormalExtraQuestCellDataList.empty());
  EXPECT_TRUE(lists.EventQuestCellDataList.empty());
  ASSERT_EQ(storage.KeyStoryInfoModelList().size(), 1u);
  EXPECT_EQ(storage.KeyStoryInfoModelList()[0], kept);
}

// The screen against a loopback server that answers "/quest/extratop" as scripted.
class ExtraQuestTopScreenTest : public ExtraQuestTopTest {
 protected:
  void SetUp() override {
    ExtraQuestTopTest::SetUp();
    quest_testing::StartQuestTestServer(server);
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestTemplates();
    world.Tick();
  }
  void TearDown() override {
    quest_testing::EndQuestTest(server);
    ExtraQuestTopTest::TearDown();
  }
  void ScriptAnswer(const std::string& response) {
    testserver::ScriptedResponse r;
    r.response = response;
    server.Script("/quest/extratop", r);
  }
  template <class Presenter>
  Presenter* WaitScreen() {
    Presenter* current = nullptr;
    testserver::TickUntil(world, [&] {
      auto* m = LudraTransitionScreenManager::Instance();
      current = dynamic_cast<Presenter*>(m->CurrentScreen());
      return current && !m->IsScreenChanging();
    });
    world.Tick();
    return current;
  }
  ExtraQuestTopScreenPresenter* Enter(bool isBack = false) {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::ExtraQuestTopScreen, {.dispose = true, .back = isBack});
    return WaitScreen<ExtraQuestTopScreenPresenter>();
  }
  static std::vector<std::string> ShownCells(ExtraQuestTopScreenPresenter* top) {
    std::vector<std::string> out;
    for (ExtraQuestTopScrollViewCell* cell : top->TopView()->ScrollView->ShownCells()) out.push_back(Describe(*cell->CellData));
    return out;
  }
  testserver::LoopbackServer server;
};

// Two time quests, a first-run marathon and an unread re-run.
const char* const kTimeAndEventsAnswer =
    R"({"SchedulePath":"s.html","LimitedEventScheduleInfoList":[{"LimitedEventId":1,"Name":"Event1","StartTime":1699999900,)"
    R"("EndTime":1700001000,"ResultStartTime":1700001000,"ResultEndTime":1700002000},{"LimitedEventId":3,"Name":"Event3",)"
    R"("StartTime":1699999900,"EndTime":1700001000,"ResultStartTime":1700001000,"ResultEndTime":1700002003}],)"
    R"("ExtraStoryInfoList":[{"StoryIdList":[5],"QuestType":22,"StartTime":1699999990,"EndTime":1700000630,"EventId":0},)"
    R"({"StoryIdList":[1],"QuestType":31,"StartTime":1699999900,"EndTime":1700001000,"EventId":1},)"
    R"({"StoryIdList":[3],"QuestType":31,"StartTime":1699999900,"EndTime":1700001000,"EventId":3},)"
    R"({"StoryIdList":[7],"QuestType":21,"StartTime":0,"EndTime":0,"EventId":0}],)"
    R"("KeyStoryInfoList":[],"AdventStoryInfoList":[],"ExtraTopTime":1699999999})";

TEST_F(ExtraQuestTopScreenTest, ExtraQuestTopShowsTheEventTabFirstAndATapMovesWithTheEntrysEndAsLimitTime) {
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(123);
  ScriptAnswer(kTimeAndEventsAnswer);
  ExtraQuestTopScreenPresenter* top = Enter();
  ASSERT_NE(top, nullptr);
  auto* v = top->TopView();
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.LimitTime, 0);
  EXPECT_EQ(v->CurrentTabType, ExtraQuestTopScreenView::ExtraQuestType::Event);
  EXPECT_EQ(ShownCells(top), (std::vector<std::string>{"M1", "T" + S(kExtraTopNow + 630)}));
  EXPECT_FALSE(v->EventQuestTabButton->enabled());
  EXPECT_TRUE(v->RevivalEventTabButton->enabled());
  EXPECT_TRUE(v->EventQuestTabButton->IsInteractable());
  EXPECT_TRUE(v->RevivalEventTabButton->IsInteractable());
  EXPECT_TRUE(v->_revivalEventTabNewIconObject->activeSelf());
  EXPECT_EQ(v->_eventQuestTabButtonImage->SpriteName(), "tab_left_on");
  EXPECT_EQ(v->_revivalEventTabButtonImage->SpriteName(), "tab_middle_off");
  EXPECT_EQ(QuestStageStorageModel::Instance().ExtraTopTime(), 1699999999);
  // the time quest's cell: its title, the time left with the label, the co-op mark root
  ExtraQuestTopScrollViewCell* time = top->TopView()->ScrollView->ShownCells()[1];
  EXPECT_EQ(time->_normalCellView->_eventTitleText->text(), "Time quests");
  EXPECT_EQ(time->_normalCellView->_remainPeriodText->text(), "<size=20>left </size>10min");
  EXPECT_FALSE(time->_guerrillaCellView->gameObject()->activeSelf());
  EXPECT_FALSE(time->_normalCellView->_unitTypeIconGroup->activeSelf());
  // the re-run tab marks its events read; the new marks stay until another tab
  EXPECT_TRUE(engine::testing::Tap(v->RevivalEventTabButton));
  EXPECT_EQ(ShownCells(top), (std::vector<std::string>{"M3"}));
  EXPECT_FALSE(LudraLocalSaveManager::LocalData().RevivalEventSaveData.CheckEventNotRead(3));
  EXPECT_TRUE(top->TopModel()->RevivalEventCellDataList[0].HaventRead);
  EXPECT_TRUE(v->_revivalEventTabNewIconObject->activeSelf());
  EXPECT_TRUE(engine::testing::Tap(v->NormalExtraQuestTabButton));
  EXPECT_EQ(ShownCells(top), (std::vector<std::string>{"Daily", "Key31"}));
  EXPECT_FALSE(top->TopModel()->RevivalEventCellDataList[0].HaventRead);
  EXPECT_FALSE(v->_revivalEventTabNewIconObject->activeSelf());
  EXPECT_TRUE(top->TopView()->ScrollView->ShownCells()[0]->_normalCellView->_unitTypeIconGroup->activeSelf());
  // a tap: the storage's extra story, the tab kept for a back move, the end as the limit time
  EXPECT_TRUE(engine::testing::Tap(v->EventQuestTabButton));
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->ScrollView->ShownCells()[1]->_normalCellView->Button));
  auto* timeScreen = WaitScreen<TimeQuestScreenPresenter>();
  ASSERT_NE(timeScreen, nullptr);
  EXPECT_EQ(QuestStageStorageModel::Instance().ExtraStoryInfoModel()->EndTime(), kExtraTopNow + 630);
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.LimitTime, kExtraTopNow + 630);
  EXPECT_EQ(LudraScreenManager::Instance()->ExtraQuestTopScreenTabIndex, 1);
}

TEST_F(ExtraQuestTopScreenTest, QuestNextScreenADailyQuestPastItsLimitLeadsToTheExtraTopWithLimitTimeZero) {
  ScriptAnswer(kTimeAndEventsAnswer);
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(kExtraTopNow + 60);
  EXPECT_EQ(QuestNextScreen::DecideAfterQuest(QuestType::Daily, 0, 2101, false).Screen, InGameExitScreen::DailyQuestScreen);
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(kExtraTopNow - 60);
  const InGameNextScreenMove move = QuestNextScreen::DecideAfterQuest(QuestType::Daily, 0, 2101, false);
  EXPECT_EQ(move.Screen, InGameExitScreen::ExtraQuestTopScreen);
  bool ended = false;
  QuestNextScreen::Move(move, [&] { ended = true; });
  ExtraQuestTopScreenPresenter* top = WaitScreen<ExtraQuestTopScreenPresenter>();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(ended);
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.LimitTime, 0);
  EXPECT_EQ(ShownCells(top), (std::vector<std::string>{"M1", "T" + S(kExtraTopNow + 630)}));
}

TEST_F(ExtraQuestTopScreenTest, ExtraQuestTopWithoutEventsChoosesTheNormalTabAndABackMoveTheRememberedOne) {
  ScriptAnswer(R"({"SchedulePath":"","ExtraStoryInfoList":[{"StoryIdList":[7],"QuestType":21,"StartTime":0,"EndTime":0,)"
               R"("EventId":0}],"ExtraTopTime":1})");
  ExtraQuestTopScreenPresenter* top = Enter();
  ASSERT_NE(top, nullptr);
  auto* v = top->TopView();
  EXPECT_EQ(v->CurrentTabType, ExtraQuestTopScreenView::ExtraQuestType::Normal);
  EXPECT_FALSE(v->EventQuestTabButton->IsInteractable());
  EXPECT_FALSE(v->RevivalEventTabButton->IsInteractable());
  EXPECT_TRUE(v->NormalExtraQuestTabButton->IsInteractable());
  EXPECT_FALSE(v->_revivalEventTabNewIconObject->activeSelf());
  EXPECT_EQ(ShownCells(top), (std::vector<std::string>{"Daily", "Key31"}));
  // a key story cell sets no limit time and opens the key release screen
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(55);
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->ScrollView->ShownCells()[1]->_normalCellView->Button));
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.LimitTime, 0);
  EXPECT_EQ(LudraScreenManager::Instance()->ExtraQuestTopScreenTabIndex, 3);
  ASSERT_NE(WaitScreen<ExtraQuestReleaseScreenPresenter>(), nullptr);
  LudraScreenManager::Instance()->ExtraQuestTopScreenTabIndex = 2;
  top = Enter(true);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->TopView()->CurrentTabType, ExtraQuestTopScreenView::ExtraQuestType::Revival);
  EXPECT_TRUE(ShownCells(top).empty());
}

// The extra quest top against the loopback server's own answer, into a daily quest and
// through its start checks into the quest stage storage.
class ExtraQuestTopLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    fs::create_directories(root / "tables");
    std::ofstream(root / "tables" / "master_rotation_event_episode.json")
        << R"([{"rotation_event_episode_id":"71","rotation_event_story_id":"7","playable_type":"0","consume_stamina":"5",
                "enemy_manage_id":"1"}])";
    std::ofstream(root / "tables" / "master_player_level.json")
        << R"([{"level":"1","stamina_max":"100","stamina_recover_time":"300"}])";
    std::ofstream(root / "quests.json") << R"({"extraStories":[{"StoryIdList":[7],"QuestType":21,"StartTime":0,"EndTime":0,)"
                                           R"("EventId":0}]})";
    std::ofstream(root / "login.json") << R"({"PlayerInfo":{"Level":1,"Stamina":100}})";
    testserver::ServerOptions options;
    options.root = root.string();
    server = std::make_unique<testserver::LoopbackServer>(options);
    server->SetClock([] { return int64_t{kExtraTopNow} + 7; });
    testserver::InstallQuestAnswers(*server, testserver::InstallEndpointAnswers(*server));
    mdbuild::WriteMasterFile(
        {TableOf<MasterRotationEventEpisode>({{{"rotation_event_episode_id", "71"},
                                               {"rotation_event_story_id", "7"},
                                               {"multi_solo_type", "3"},
                                               {"consume_stamina", "5"},
                                               {"enemy_manage_id", "1"}}}),
         TableOf<MasterPlayerLevel>({{{"level", "1"}, {"stamina_max", "100"}, {"stamina_recover_time", "300"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("Japanese", "Key,Japanese\nSingleQuest,Single quests\n");
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kExtraTopNow; };
    ServerTimeUtility::UpdateLocalTime();
    quest_testing::StartQuestTestServer(*server);
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestTemplates();
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.Level = 1;
    p.PlayerInfo.Stamina = 100;
    p.PlayerInfo.StaminaUpdateTime = kExtraTopNow;
    RotationEventEpisodeInfo record;
    record.RotationEventEpisodeId = 71;
    p.RotationEventEpisodeList = {record};
    world.Tick();
  }
  void TearDown() override {
    quest_testing::EndQuestTest(*server);
    fs::remove_all(root);
  }
  fs::path root = fs::temp_directory_path() / ("extra-top-" + std::to_string(::getpid()));
  std::unique_ptr<testserver::LoopbackServer> server;
  Zel::UI::testing::GameWorld world;
};

TEST_F(ExtraQuestTopLoopback, ExtraQuestTopFromTheServerLeadsIntoADailyQuestAndItsStart) {
  auto* manager = LudraTransitionScreenManager::Instance();
  manager->MoveScreen(ScreenName::ExtraQuestTopScreen, {.dispose = true});
  ExtraQuestTopScreenPresenter* top = nullptr;
  ASSERT_TRUE(testserver::TickUntil(world, [&] {
    top = dynamic_cast<ExtraQuestTopScreenPresenter*>(manager->CurrentScreen());
    return top && !manager->IsScreenChanging() && top->TopModel()->ResponseQuestExtraTop;
  }));
  world.Tick();
  EXPECT_EQ(QuestStageStorageModel::Instance().ExtraTopTime(), kExtraTopNow + 7);
  EXPECT_EQ(top->TopView()->CurrentTabType, ExtraQuestTopScreenView::ExtraQuestType::Normal);
  auto cells = top->TopView()->ScrollView->ShownCells();
  ASSERT_EQ(cells.size(), 1u);
  ASSERT_EQ(cells[0]->CellData->GetQuestType(), QuestType::Daily);
  EXPECT_TRUE(engine::testing::Tap(cells[0]->_normalCellView->Button));
  DailyQuestScreenPresenter* daily = nullptr;
  ASSERT_TRUE(testserver::TickUntil(world, [&] {
    daily = dynamic_cast<DailyQuestScreenPresenter*>(manager->CurrentScreen());
    return daily && !manager->IsScreenChanging();
  }));
  world.Tick();
  auto* cell = daily->KindView()->ScrollView->FindCell(71);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(engine::testing::Tap(cell->_cellButton));
  ASSERT_TRUE(testserver::TickUntil(world, [&] { return world.LogContains("MoveScreen refused: PartySelectScreen"); }));
  auto& storage = QuestStageStorageModel::Instance();
  EXPECT_EQ(storage.SelectedEpisodeId(), 71);
  EXPECT_EQ(storage.QuestType(), QuestType::Daily);
  EXPECT_EQ(storage.ExtraStoryInfoModel()->StoryIdList(), std::vector<int32_t>{7});
}

class ExtraQuestMarathonTopStandIn : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MarathonEventTopScreen; }
};

// The marathon entry of an event whose prologue was read: the event top, told the event and
// whether a banner led there, with the screen the entry left as its parent. An event past its
// result window moves nowhere.
TEST_F(ExtraQuestTopScreenTest, ExtraQuestMarathonEntryOfAReadEventMovesToItsTopAndAnOverEventNowhere) {
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::MarathonEventTopScreen)), [] {
    auto* go = engine::GameObject::Create("MarathonEventTopScreen");
    go->AddComponent<ExtraQuestMarathonTopStandIn>();
    return go;
  });
  ScriptAnswer(kTimeAndEventsAnswer);
  ExtraQuestTopScreenPresenter* top = Enter();
  ASSERT_NE(top, nullptr);
  LudraLocalSaveManager::LocalData().MarathonEventSaveData.SetReadPrologueAdvEventIdList({1, 5});
  auto& storage = MarathonEventStorageModel::Instance();
  storage.EventId = 0;
  storage.IsChangeScreenFromBanner = false;

  top->StartCoroutine(ExtraQuestListBuilder::TransitionMarathonEventTopEnumerator(5, true));
  world.Ticks(10);
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreen(), top) << "event 5 is over";
  EXPECT_EQ(storage.EventId, 0);

  top->StartCoroutine(ExtraQuestListBuilder::TransitionMarathonEventTopEnumerator(1, true));
  auto* marathon = WaitScreen<ExtraQuestMarathonTopStandIn>();
  ASSERT_NE(marathon, nullptr);
  EXPECT_EQ(storage.EventId, 1);
  EXPECT_TRUE(storage.IsChangeScreenFromBanner);
  EXPECT_EQ(marathon->GetParentScreenName(), ScreenName::ExtraQuestTopScreen);
  engine::Templates::Unregister(std::string(ScreenNameText(ScreenName::MarathonEventTopScreen)));
}

}  // namespace
}  // namespace Ludra
