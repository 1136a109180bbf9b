// The recollection's story entries: what each kind shows and which scenes it plays.
#include "client/features/quest/story_recollection_story_data.h"

#include <gtest/gtest.h>

#include "client/features/quest/quest_condition_checker.h"

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/story.records.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/quest/quest_install.h"
#include "client/features/quest/ui/story_recollection_screen.h"
#include "client/features/quest/ui/story_recollection_select_story_screen.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/story/screen/treasure_house_adv_play_model.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Builds one event episode row. before and after are 0 or 1 and tell whether the episode has a
// scene before or after its battle. The story defaults to 121, so only episode 1401 has to name
// another one.
Row EventEpisode(int32_t id, int32_t no, int32_t before, int32_t after, int32_t story = 121) {
  return {{"limited_event_episode_id", S(id)},
          {"limited_event_story_id", S(story)},
          {"episode_no", S(no)},
          {"before_adv", S(before)},
          {"after_adv", S(after)}};
}

// Builds one episode row of main story 1. The id and the episode number are given apart because
// they run against each other here: id 11 is number 2 and id 12 is number 1, so sorting by id
// would give another scene order than sorting by number. Difficulty 1 is normal and 2 is hard.
Row MainEpisode(int32_t id, int32_t no, int32_t before, int32_t after, int32_t difficulty) {
  return {{"main_episode_id", S(id)}, {"main_story_id", "1"},        {"episode_no", S(no)}, {"before_adv", S(before)},
          {"after_adv", S(after)},    {"difficulty", S(difficulty)}, {"start_date", "1"},   {"enemy_manage_id", "1"}};
}

// Writes a small master file for each test and resets the environment afterwards.
// StoryRecollectionSelectTest builds on it, so a row changed here also changes what the screen
// tests expect.
class StoryRecollectionDataTest : public ::testing::Test {
 protected:
  Zel::UI::testing::GameWorld world;
  void SetUp() override {
    // Each test gets its own in-memory key store, so nothing stored by one test is found by the
    // next.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // Reset before the new file is written, so that the models below read these rows and not data
    // still held from another test.
    MasterDataEnvironment::Reset();
    // Event 12 with story 121 (number 3); its episodes 2 and 1 have scenes before and after the
    // battle, 3 none, 4 only after. Event 13 has no story. Event 14 re-runs 12: its story 141
    // (number 3) has one scene episode, 1401. Main story 1 (number 3 of chapter 2): 12 (number 1)
    // has an after scene, 11 (number 2) both, 13 is hard.
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainChapter>({{{"main_chapter_id", "10"}, {"chapter_no", "2"}, {"name", "Two"}}}),
         TableOf<MasterMainStory>({{{"main_story_id", "1"},
                                    {"main_chapter_id", "10"},
                                    {"story_no", "3"},
                                    {"name", "Dawn"},
                                    {"location", "5"},
                                    {"situation", "6"}}}),
         TableOf<MasterLimitedEvent>({{{"limited_event_id", "12"}, {"name", "Fest"}},
                                      {{"limited_event_id", "13"}, {"name", "Quiet"}},
                                      {{"limited_event_id", "14"}, {"name", "Fest"}}}),
         TableOf<MasterLimitedEventStory>(
             {{{"limited_event_story_id", "121"},
               {"limited_event_id", "12"},
               {"story_no", "3"},
               {"name", "Night"},
               {"story_type", "1"},
               {"location", "4"},
               {"situation", "2"}},
              {{"limited_event_story_id", "141"}, {"limited_event_id", "14"}, {"story_no", "3"}, {"story_type", "1"}}}),
         TableOf<MasterLimitedEventEpisode>({EventEpisode(1202, 2, 1, 1), EventEpisode(1201, 1, 1, 1),
                                             EventEpisode(1203, 3, 0, 0), EventEpisode(1204, 4, 0, 1),
                                             EventEpisode(1401, 1, 1, 0, 141)}),
         TableOf<MasterRevivalAdventure>({{{"limited_event_id", "14"}, {"old_limited_event_id", "12"}}}),
         TableOf<MasterMainEpisode>({MainEpisode(11, 2, 1, 1, 1), MainEpisode(12, 1, 0, 1, 1), MainEpisode(13, 1, 1, 0, 2)})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The one text the entries need. The title "Prologue" expected in the tests comes from this
    // row, not from the master file.
    Localization::LoadTable("Japanese", "Key,Japanese\nStoryRecollection_EventPrologue,Prologue\n");
  }
  // Drops the master data, so the next fixture starts from its own file.
  void TearDown() override { MasterDataEnvironment::Reset(); }
};

// Builds the four kinds of entry directly from master rows, with no player and no screen, and
// compares their titles, numbers and places. They differ in where the place comes from and in
// which fields stay empty.
TEST_F(StoryRecollectionDataTest, StoryRecollectionEntriesShowTheirStoryAndPlace) {
  const StoryRecollectionMainStoryCellData main(MasterMainChapterModel(10), MainStoryMasterModel(1));
  EXPECT_TRUE(main.IsMainStory());
  EXPECT_EQ(main.ChapterTitle(), "Two");
  EXPECT_EQ(main.ChapterNo(), 2);
  EXPECT_EQ(main.StoryTitle(), "Dawn");
  EXPECT_EQ(main.StoryNo(), 3);
  EXPECT_EQ(main.LocationId(), 5);
  EXPECT_EQ(main.SituationId(), 6);
  // A main story entry names no scenes itself, although episodes 11 and 12 have some. They are
  // queued when the entry is played, which the main story test on the selection screen checks.
  EXPECT_TRUE(main.AdvScenarioNames().empty());
  EXPECT_FALSE(main.MasterLimitedEventStoryModel().has_value());

  const MasterLimitedEventStoryModel night(121);
  const StoryRecollectionEventStoryCellData event(night);
  EXPECT_FALSE(event.IsMainStory());
  EXPECT_EQ(event.ChapterTitle(), "Fest");
  // Events have no chapters: the event's name stands in for the chapter title and the number stays
  // 0.
  EXPECT_EQ(event.ChapterNo(), 0);
  EXPECT_EQ(event.StoryTitle(), "Night");
  EXPECT_EQ(event.StoryNo(), 3);
  EXPECT_EQ(event.LocationId(), 4);
  EXPECT_EQ(event.SituationId(), 2);
  EXPECT_FALSE(event.MasterMainStoryModel().has_value());

  // The prologue entry is made from a story of the event and borrows that story's location 4, but
  // it has its own localized title and the number 0 instead of the story's 3.
  const StoryRecollectionStoryScrollViewDataForEventPrologue prologue(night);
  EXPECT_FALSE(prologue.IsMainStory());
  EXPECT_EQ(prologue.ChapterTitle(), "Fest");
  EXPECT_EQ(prologue.StoryTitle(), "Prologue");
  EXPECT_EQ(prologue.StoryNo(), 0);
  EXPECT_EQ(prologue.LocationId(), 4);
  // The prologue's scene is found by the event id alone, so the list holds one path and no episode
  // plays a part.
  EXPECT_EQ(prologue.AdvScenarioNames(),
            (std::vector<std::string>{ResourcePathUtility::GetMarathonEventScenarioProloguePath(12)}));

  // Event 13 has no story from which a place could be taken, so the entry is built from the event
  // itself and the fixed place 65 with situation 1 is expected.
  const StoryRecollectionStoryScrollViewDataForPrologueOnly only(MasterLimitedEventRepository::RetrieveByLimitedEventId(13));
  EXPECT_FALSE(only.IsMainStory());
  EXPECT_EQ(only.ChapterTitle(), "Quiet");
  EXPECT_EQ(only.StoryTitle(), "Prologue");
  EXPECT_EQ(only.StoryNo(), 0);
  EXPECT_EQ(only.LocationId(), 65);
  EXPECT_EQ(only.SituationId(), 1);
  EXPECT_EQ(only.AdvScenarioNames(), (std::vector<std::string>{ResourcePathUtility::GetMarathonEventScenarioProloguePath(13)}));
}

// The rows are stored with episode 2 ahead of episode 1, so the expected order can only come from
// sorting by episode number. Episode 3 has both flags at 0 and adds nothing; episode 4 adds just
// its after scene. Four episodes thus give five paths.
TEST_F(StoryRecollectionDataTest, StoryRecollectionEventStoryScenesByEpisodeNumberBeforeThenAfter) {
  const StoryRecollectionEventStoryCellData event{MasterLimitedEventStoryModel(121)};
  // The path takes the event id 12, the story number 3 and the episode number, not the ids 121 or
  // 1201.
  auto path = [](int32_t episode, bool after) {
    return ResourcePathUtility::GetMarathonEventScenarioPath(12, 3, episode, after);
  };
  EXPECT_EQ(event.AdvScenarioNames(),
            (std::vector<std::string>{path(1, false), path(1, true), path(2, false), path(2, true), path(4, true)}));
}

// The story selection over the entries above.
class StoryRecollectionSelectTest : public StoryRecollectionDataTest {
 protected:
  // The base fixture goes first, since the quest screens installed here read the master data it
  // writes. The player starts with no clears; each test adds the ones it needs before it enters
  // the screen.
  void SetUp() override {
    StoryRecollectionDataTest::SetUp();
    Popups::RegisterCommonPopupTemplates();
    InstallQuest();
    DataManager::SetPlayerData(PlayerData{});
    // The local save data outlives a single test, so the sort flags are put back both here and in
    // TearDown. A leftover ascending flag would reverse the lists the tests compare.
    LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort = {};
    world.Tick();
  }
  // Undoes the setup from the top down: the sort flags, the player and the singletons go first,
  // and the master data is reset last by the base fixture.
  void TearDown() override {
    LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort = {};
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    StoryRecollectionDataTest::TearDown();
  }
  // Moves to the story selection and ticks the world until that screen is current and the
  // transition is over, for at most 600 ticks. The pointer comes from the last poll and is null
  // when another kind of screen is current, so the tests assert on it before use.
  StoryRecollectionSelectStoryPresenter* Enter(StoryType type, int32_t chapterId, int32_t eventId) {
    LudraTransitionScreenManager::Instance()->MoveScreen(
        ScreenName::StoryRecollectionSelectStoryScreen,
        {.dispose = true, .makeScreenAhead = true, .sendParam = [=](ScreenPresenterBase* s) {
           // The arguments are captured by value, so the callback holds its own copies and does
           // not depend on this call's variables.
           AdventureScreenDestinations::Installed().StorySelect(s, type, chapterId, eventId);
         }});
    StoryRecollectionSelectStoryPresenter* screen = nullptr;
    world.TickUntil(
        [&] {
          auto* m = LudraTransitionScreenManager::Instance();
          screen = dynamic_cast<StoryRecollectionSelectStoryPresenter*>(m->CurrentScreen());
          // Both conditions are needed: the screen can already be the current one while its
          // transition still runs.
          return screen && !m->IsScreenChanging();
        },
        600);
    // One more tick after the transition, so that the tests look at a screen that has had a frame
    // of its own.
    world.Tick();
    return screen;
  }
  // Reads the titles in the order of the screen's cell list, so one comparison covers both which
  // entries are listed and how they are sorted.
  static std::vector<std::string> Titles(const StoryRecollectionSelectStoryPresenter* s) {
    std::vector<std::string> titles;
    for (const auto& e : s->CellDataList()) titles.push_back(e.Data->StoryTitle());
    return titles;
  }
  // A normal clear as the player's data records it: a first clear time other than 0 and all three
  // evaluation flags set.
  static MainEpisodeInfo ClearedMain(int32_t id) {
    MainEpisodeInfo r{};
    r.MainEpisodeId = id;
    r.ChallengeCount = 1;
    r.FirstClearTime = 5;
    r.EvaluationId1ClearFlg = r.EvaluationId2ClearFlg = r.EvaluationId3ClearFlg = 1;
    return r;
  }
};

// Story 121 has no cleared episode, so "Night" is left out and the prologue stands alone. The
// chapter id is 0 because an event entry does not use it.
TEST_F(StoryRecollectionSelectTest, StoryRecollectionEventWithoutClearsListsOnlyItsPrologue) {
  auto* screen = Enter(StoryType::Event, 0, 12);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Prologue"}));
  // The chapter count belongs to main stories and is hidden for an event; the main story test
  // expects the opposite.
  EXPECT_FALSE(screen->SelectView()->_chapterCountText->gameObject()->activeSelf());
  EXPECT_EQ(screen->SelectView()->_chapterTitleText->text(), "Fest");
}

// The player's one clear is episode 1401 of event 14, and nothing of event 12 is cleared. The
// revival row ties 14 to 12, and stories 141 and 121 share the number 3, so the clear unlocks
// "Night" in event 12.
TEST_F(StoryRecollectionSelectTest, StoryRecollectionAStoryClearedInAReRunIsListedWithTheFirstRunsScenes) {
  LimitedEventEpisodeInfo cleared{};
  cleared.LimitedEventEpisodeId = 1401;
  cleared.FirstClearTime = 5;
  DataManager::MutablePlayerData().LimitedEventEpisodeInfoList = {cleared};
  auto* screen = Enter(StoryType::Event, 0, 12);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Night", "Prologue"}));
  ASSERT_FALSE(screen->CellDataList().empty());
  // Starts the transition on the front entry, "Night" in the default descending order. The queue
  // is read with no tick in between, so the request has to be filled before the coroutine first
  // waits.
  screen->StartCoroutine(screen->TransitionToAdventureEnumerator(screen->CellDataList().front().Data));
  auto& play = AdvPlayRequest::Instance();
  auto path = [](int32_t episode, bool after) {
    return ResourcePathUtility::GetMarathonEventScenarioPath(12, 3, episode, after);
  };
  std::vector<std::string> queued;
  for (const auto& info : play.AdvPlayInfoQueue()) queued.push_back(info.ScenarioAdvName);
  // The scenes are those of event 12, all five of them, although the player cleared a single
  // episode and did so in event 14, whose own story has one scene.
  EXPECT_EQ(queued, (std::vector<std::string>{path(1, false), path(1, true), path(2, false), path(2, true), path(4, true)}));
  EXPECT_EQ(play.ADVPlayScreenType, AdvPlayScreenType::StoryRecollectionEvent);
  EXPECT_EQ(play.LimitedEventId, 12);
}

// The flag is set before the screen is entered, because the list is sorted on entry.
TEST_F(StoryRecollectionSelectTest, StoryRecollectionAscendingPutsThePrologueFirstAndTheSortButtonTurnsItBack) {
  LimitedEventEpisodeInfo cleared{};
  cleared.LimitedEventEpisodeId = 1401;
  cleared.FirstClearTime = 5;
  DataManager::MutablePlayerData().LimitedEventEpisodeInfoList = {cleared};
  LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort.IsSelectStoryOrderAscending = true;
  auto* screen = Enter(StoryType::Event, 0, 12);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Prologue", "Night"}));
  EXPECT_EQ(screen->SelectView()->_sortOrderImage->SpriteName(), "sort_up");
  // The tap has to reorder the list at once, since no tick follows before the titles are read. It
  // also writes the flipped flag back to the save data.
  EXPECT_TRUE(engine::testing::Tap(screen->SelectView()->ChangeSortOrderButton));
  EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Night", "Prologue"}));
  EXPECT_FALSE(LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort.IsSelectStoryOrderAscending);
}

TEST_F(StoryRecollectionSelectTest, StoryRecollectionMainStoryQueuesItsNormalScenesBeforeThenAfter) {
  // Hard episode 13 has no record here, yet the story is listed: number 1 counts through its
  // normal episode 12 and number 2 through 11.
  DataManager::MutablePlayerData().MainEpisodeList = {ClearedMain(11), ClearedMain(12)};
  auto* screen = Enter(StoryType::Main, 10, 0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Dawn"}));
  EXPECT_TRUE(screen->SelectView()->_chapterCountText->gameObject()->activeSelf());
  ASSERT_FALSE(screen->CellDataList().empty());
  screen->StartCoroutine(screen->TransitionToAdventureEnumerator(screen->CellDataList().front().Data));
  auto& play = AdvPlayRequest::Instance();
  // Story number 3 of chapter 2: episode 1 (12) has only its after scene, episode 2 (11) both;
  // 13 is hard.
  std::vector<std::pair<std::string, int32_t>> queued;
  // The episode id is queued with each scene, so the pairs also show that a path was not matched
  // with the wrong episode. Id 12 comes ahead of 11 because it is number 1.
  for (const auto& info : play.AdvPlayInfoQueue()) queued.emplace_back(info.ScenarioAdvName, info.EpisodeId);
  auto path = [](int32_t episode, bool after) { return ResourcePathUtility::GetMainStoryScenarioPath(1, 2, 3, episode, after); };
  EXPECT_EQ(queued,
            (std::vector<std::pair<std::string, int32_t>>{{path(1, true), 12}, {path(2, false), 11}, {path(2, true), 11}}));
  EXPECT_EQ(play.ADVPlayScreenType, AdvPlayScreenType::StoryRecollectionMain);
  EXPECT_EQ(play.MainChapterId, 10);
}

// The recollection's tabs: main chapters with a fully cleared story, events once per name.
class StoryRecollectionTabsTest : public ::testing::Test {
 protected:
  Zel::UI::testing::GameWorld world;
  // Sets up master rows, a fixed clock and a player with mixed clears, so that both tabs have
  // entries to keep and entries to leave out. The chapter and event rows are written out of order
  // on purpose for the sorting checks.
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Chapters 10, 20, 30 with stories 1, 2, 3; stories 1 and 2 have normal and hard episodes,
    // story 3 a normal one. Events: 5 "Fest" and its re-run 8, 6 "Rain" (latest start), 7
    // "Later" not started, 9 with no start date.
    auto episode = [](int32_t id, int32_t story, int32_t no, int32_t difficulty = 1) -> Row {
      // Difficulty defaults to 1, normal; the hard rows pass 2. The fixture's ids follow the
      // pattern story, difficulty, number: 212 is story 2, hard, number 2.
      return {{"main_episode_id", S(id)},    {"main_story_id", S(story)}, {"episode_no", S(no)},
              {"difficulty", S(difficulty)}, {"start_date", "1"},         {"enemy_manage_id", "1"}};
    };
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainChapter>({{{"main_chapter_id", "20"}}, {{"main_chapter_id", "10"}}, {{"main_chapter_id", "30"}}}),
         TableOf<MasterMainStory>({{{"main_story_id", "1"}, {"main_chapter_id", "10"}, {"start_date", "1"}},
                                   {{"main_story_id", "2"}, {"main_chapter_id", "20"}, {"start_date", "1"}},
                                   {{"main_story_id", "3"}, {"main_chapter_id", "30"}, {"start_date", "1"}}}),
         TableOf<MasterMainEpisode>({episode(101, 1, 1), episode(111, 1, 1, 2), episode(201, 2, 1), episode(202, 2, 2),
                                     episode(211, 2, 1, 2), episode(212, 2, 2, 2), episode(301, 3, 1)}),
         TableOf<MasterLimitedEvent>({{{"limited_event_id", "8"}, {"name", "Fest"}, {"start_date", "300"}},
                                      {{"limited_event_id", "5"}, {"name", "Fest"}, {"start_date", "100"}},
                                      {{"limited_event_id", "6"}, {"name", "Rain"}, {"start_date", "200"}},
                                      {{"limited_event_id", "7"}, {"name", "Later"}, {"start_date", S(kTabsNow + 50)}},
                                      {{"limited_event_id", "9"}, {"name", "Never"}, {"start_date", ""}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The source is replaced before UpdateLocalTime so that the update takes the fixed time. Event
    // 7 starts 50 after it and therefore counts as not started, whatever the real clock says.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kTabsNow; };
    ServerTimeUtility::UpdateLocalTime();
    PlayerData p;
    // Story 1: its one number cleared in normal; story 2: number 2 cleared in neither difficulty;
    // story 3 has no hard episode yet, so what it has counts.
    p.MainEpisodeList = {Cleared(101), Played(111), Cleared(201), Cleared(211), Played(202), Played(212), Cleared(301)};
    DataManager::SetPlayerData(p);
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    // Without this the fixed time would stay in force for tests that run later.
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    MasterDataEnvironment::Reset();
  }
  static constexpr int32_t kTabsNow = 1'700'000'000;
  // Cleared and Played both have one challenge. What sets them apart is the first clear time, 5
  // against 0, and the evaluation flags, so an episode that was merely tried must not count as
  // cleared.
  static MainEpisodeInfo Cleared(int32_t id) {
    MainEpisodeInfo r;
    r.MainEpisodeId = id;
    r.ChallengeCount = 1;
    r.FirstClearTime = 5;
    r.EvaluationId1ClearFlg = r.EvaluationId2ClearFlg = r.EvaluationId3ClearFlg = 1;
    return r;
  }
  static MainEpisodeInfo Played(int32_t id) {
    MainEpisodeInfo r;
    r.MainEpisodeId = id;
    r.ChallengeCount = 1;
    r.FirstClearTime = 0;
    r.EvaluationId1ClearFlg = r.EvaluationId2ClearFlg = r.EvaluationId3ClearFlg = 0;
    return r;
  }
};

// Chapter 20 is missing because number 2 of its story was played in both difficulties, 202 and
// 212, but cleared in neither. Chapters 30 and 10 remain, sorted by id from the highest, while the
// file lists 20, 10, 30.
TEST_F(StoryRecollectionTabsTest, StoryRecollectionMainTabListsChaptersWithAClearedStoryHighestFirst) {
  std::vector<int32_t> ids;
  for (const auto& c : CreateStoryRecollectionChapterCellDataList()) {
    EXPECT_EQ(c.Type, StoryType::Main);
    ids.push_back(c.MasterMainChapterModel->ChapterId());
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{30, 10}));
  // With an empty player no story is cleared and the tab has no chapters at all.
  DataManager::SetPlayerData(PlayerData{});
  EXPECT_TRUE(CreateStoryRecollectionChapterCellDataList().empty());
}

// Event 7 starts in the future and event 9 has an empty start date, so both are left out. If Fest
// were ordered by the re-run's start of 300 it would come ahead of Rain with 200; its own 100 puts
// it second.
TEST_F(StoryRecollectionTabsTest, StoryRecollectionEventTabListsStartedEventsOncePerNameLatestFirst) {
  std::vector<int32_t> ids;
  for (const auto& c : CreateStoryRecollectionEventCellDataList()) {
    EXPECT_EQ(c.Type, StoryType::Event);
    ids.push_back(c.MasterLimitedEventModel->LimitedEventId());
  }
  // Fest keeps 5 (the re-run 8 never replaces it) and orders by 5's start; Rain starts later.
  EXPECT_EQ(ids, (std::vector<int32_t>{6, 5}));
}

// The recollection screen over the same player.
class StoryRecollectionScreenTest : public StoryRecollectionTabsTest {
 protected:
  // Loads the texts for empty tabs in addition to the tab data and moves the player to tutorial
  // step 1000, past the tutorial, so that the prologue button is shown unless a test lowers the
  // step.
  void SetUp() override {
    StoryRecollectionTabsTest::SetUp();
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nStoryRecollection_MainStoryEmpty,No main story\n"
                            "StoryRecollection_EventStoryEmpty,No event story\n");
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestTemplates();
    DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 1000;
    world.Tick();
  }
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    StoryRecollectionTabsTest::TearDown();
  }
  // Same waiting as in the selection fixture, but this screen needs no parameters: it builds its
  // lists from the player's data on entry. Changes to the player or to the sort flags therefore
  // have to come before this call.
  StoryRecollectionScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::StoryRecollectionScreen, {.dispose = true});
    StoryRecollectionScreenPresenter* screen = nullptr;
    world.TickUntil(
        [&] {
          auto* m = LudraTransitionScreenManager::Instance();
          screen = dynamic_cast<StoryRecollectionScreenPresenter*>(m->CurrentScreen());
          return screen && !m->IsScreenChanging();
        },
        600);
    world.Tick();
    return screen;
  }
  static std::vector<int32_t> MainIds(const StoryRecollectionScreenPresenter* s) {
    std::vector<int32_t> ids;
    for (const auto& c : s->MainStoryCellDataList()) ids.push_back(c.MasterMainChapterModel->ChapterId());
    return ids;
  }
};

TEST_F(StoryRecollectionScreenTest, StoryRecollectionTabsSortAndTapIntoTheStorySelection) {
  // A reference to the live save data, not a copy, so the later checks see what the sort button
  // writes.
  auto& sort = LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort;
  sort = {};
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  auto* view = screen->RecollectionView();
  EXPECT_EQ(MainIds(screen), (std::vector<int32_t>{30, 10}));
  ASSERT_NE(view->ScrollView->FindCell(StoryType::Main, 30), nullptr);
  EXPECT_EQ(view->ScrollView->FindCell(StoryType::Main, 30)->gameObject()->name(), "RecollectionChapter_30");
  EXPECT_FALSE(view->EventScrollView->gameObject()->activeSelf());
  EXPECT_FALSE(view->_storyEmptyText->gameObject()->activeSelf());
  EXPECT_EQ(view->_sortOrderImage->SpriteName(), "sort_down");

  // Reversed, saved; reversed again restores the order and the flag.
  EXPECT_TRUE(engine::testing::Tap(view->ChangeSortOrderButton));
  EXPECT_EQ(MainIds(screen), (std::vector<int32_t>{10, 30}));
  EXPECT_TRUE(sort.IsMainOrderAscending);
  EXPECT_EQ(view->_sortOrderImage->SpriteName(), "sort_up");
  EXPECT_TRUE(engine::testing::Tap(view->ChangeSortOrderButton));
  EXPECT_EQ(MainIds(screen), (std::vector<int32_t>{30, 10}));
  EXPECT_FALSE(sort.IsMainOrderAscending);

  // The event tab: its list on show; its sort acts on the events only.
  ASSERT_TRUE(view->_mainOrEventTabButtonGroup && view->_mainOrEventTabButtonGroup->_tabButtonViewList.size() > 1);
  EXPECT_TRUE(engine::testing::Tap(view->_mainOrEventTabButtonGroup->_tabButtonViewList[1]->_button));
  EXPECT_EQ(screen->RecollectionModel()->StoryRecollectionType(), StoryType::Event);
  EXPECT_TRUE(view->EventScrollView->gameObject()->activeSelf());
  EXPECT_FALSE(view->ScrollView->gameObject()->activeSelf());
  // The same button as before now acts on the event tab. The main flag checked two lines on must
  // stay false, which shows that each tab keeps its own order.
  EXPECT_TRUE(engine::testing::Tap(view->ChangeSortOrderButton));
  EXPECT_TRUE(sort.IsEventOrderAscending);
  EXPECT_FALSE(sort.IsMainOrderAscending);
  // Gives the reordered list a tick before its cell is looked up and tapped.
  world.Tick();
  // Fest is found under 5, the first run's id, because the re-run 8 was folded into it.
  auto* fest = view->EventScrollView->FindCell(StoryType::Event, 5);
  ASSERT_NE(fest, nullptr);
  EXPECT_FALSE(fest->_chapterNoFrameObj->activeSelf());
  EXPECT_TRUE(engine::testing::Tap(fest->_button));
  // The tap starts a transition, so arrival at the story selection is awaited for up to 300 ticks
  // instead of being checked at once.
  EXPECT_TRUE(world.TickUntil(
      [&] {
        return dynamic_cast<StoryRecollectionSelectStoryPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
      },
      300));
}

TEST_F(StoryRecollectionScreenTest, StoryRecollectionSortFlagAppliesOnTheNextEntryAndAnEmptyTabShowsItsText) {
  LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort.IsMainOrderAscending = true;
  // Removing the clears after SetUp empties the main tab, while the sort flag and the prologue
  // button must work as they do with a filled list.
  DataManager::MutablePlayerData().MainEpisodeList.clear();
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->MainStoryCellDataList().empty());
  EXPECT_TRUE(screen->RecollectionView()->_storyEmptyText->gameObject()->activeSelf());
  EXPECT_EQ(screen->RecollectionView()->_storyEmptyText->text(), "No main story");
  EXPECT_EQ(screen->RecollectionView()->_sortOrderImage->SpriteName(), "sort_up");
  EXPECT_TRUE(screen->RecollectionView()->PrologueButton->gameObject()->activeSelf());
  // The fixture's TearDown leaves the sort flags alone, so they are put back here.
  LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort = {};
}

TEST_F(StoryRecollectionScreenTest, StoryRecollectionPrologueButtonIsHiddenDuringTheTutorial) {
  // Lowered before entry, since the screen decides on the button while it is being set up.
  DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 10;
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->RecollectionView()->PrologueButton->gameObject()->activeSelf());
}

}  // namespace
// The mirror of the recollection: made invisible, it asks for the first entry's picture (none on
// the server here: logged), then shows and sways.
TEST_F(StoryRecollectionSelectTest, StoryRecollectionMirrorShowsTheFirstEntrysPlaceAndSways) {
  // Nothing is cleared, so the first entry is the prologue and the mirror is asked for the place
  // that entry borrows from story 121.
  auto* screen = Enter(StoryType::Event, 0, 12);
  ASSERT_NE(screen, nullptr);
  QuestMirrorView* mirror = screen->SelectView()->_questMirrorView.get();
  ASSERT_NE(mirror, nullptr);
  const auto& first = screen->CurrentFocusedCellData();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(world.LogContains("quest mirror: no picture " +
                                QuestConditionChecker::GetMirrorSpriteKey(first->LocationId(), first->SituationId())));
  auto glass = mirror->_mirrorRenderer->material();
  EXPECT_FLOAT_EQ(glass->color().a, 1) << "visible once its first picture is set";
  // Kept by value before the ticks, as the material's offset goes on changing. Only a difference
  // is checked, because the distance depends on the time that passed.
  const engine::Vector2 before = QuestMirrorView::TextureOffset(*glass, QuestMirrorView::kMainTextureProperty);
  world.Ticks(30);
  EXPECT_NE(QuestMirrorView::TextureOffset(*glass, QuestMirrorView::kMainTextureProperty), before) << "it sways";
}

// The UI fades in with the list and out on leaving; the pictures to fetch ahead are the entries'
// mirror places, each once.
TEST_F(StoryRecollectionSelectTest, StoryRecollectionSelectionFadesItsUiAndFetchesItsEntriesPictures) {
  auto* screen = Enter(StoryType::Event, 0, 12);
  ASSERT_NE(screen, nullptr);
  StoryRecollectionSelectStoryView* view = screen->SelectView();
  ASSERT_TRUE(view->_uiRootCanvasGroup && view->_currentSelectedStoryHighlight);
  EXPECT_FLOAT_EQ(view->_uiRootCanvasGroup->alpha(), 1);
  EXPECT_TRUE(view->_uiRootCanvasGroup->blocksRaycasts());
  const auto& first = screen->CurrentFocusedCellData();
  ASSERT_NE(first, nullptr);
  // The prologue is the single entry here, so the list holds exactly one path.
  EXPECT_EQ(
      screen->GetPredownloadAssetkeyList(),
      (std::vector<std::string>{ResourcePathUtility::GetQuestMirrorBackgroundPath(first->LocationId(), first->SituationId())}));

  // These references turn null once their object is destroyed, which a raw pointer could not tell.
  engine::Ref<StoryRecollectionSelectStoryView> alive(view);
  engine::Ref<engine::CanvasGroup> group(view->_uiRootCanvasGroup.get());
  // Starts at 1, so a view that disappears without fading fails the check. Each poll keeps the
  // last alpha seen while the view was alive, and the group is not touched after the view is gone.
  float alpha = 1;
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::StoryRecollectionScreen, {.dispose = true});
  world.TickUntil(
      [&] {
        if (!alive) return true;
        alpha = group->alpha();
        return false;
      },
      600);
  EXPECT_FALSE(alive);
  EXPECT_FLOAT_EQ(alpha, 0) << "faded out before it went";
}

// The navigator: character 252 in its default variation at its quest-select place, waiting, with
// an empty middle balloon; the UI and its frame come in on entry.
TEST_F(StoryRecollectionScreenTest, StoryRecollectionNavigatorStandsWaitingAndTheUiFadesIn) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  StoryRecollectionScreenView* view = screen->RecollectionView();
  ASSERT_TRUE(view->_uiRootCanvasGroup && view->_frameBackgroundView);
  EXPECT_FLOAT_EQ(view->_uiRootCanvasGroup->alpha(), 1);
  EXPECT_TRUE(view->_uiRootCanvasGroup->blocksRaycasts());
  // The navigator is checked through the parameters the screen hands out, not through a drawn
  // character, so no character assets are needed.
  auto talk = screen->GetCubismCharacterInitialParametor();
  ASSERT_TRUE(talk.has_value());
  EXPECT_EQ(talk->CharacterData.CharacterId, 252);
  EXPECT_EQ(talk->CharacterData.VariationId, 1);
  EXPECT_EQ(talk->CharacterData.CubismCharacterPosition, QuestConditionChecker::GetQuestSelectCharacterPosition(252));
  EXPECT_EQ(talk->AnimationData.BodyAnimId, NavigatorMotionConst::Chara252Wait.BodyMotionId);
  EXPECT_FALSE(talk->AnimationData.IsOverrideEqualAnimation);
  EXPECT_EQ(talk->BalloonData.Size, (engine::Vector2{465, 183}));
  EXPECT_EQ(talk->BalloonData.SerifText, "");
  EXPECT_EQ(talk->EndAnimationMotionData.BodyMotionId, NavigatorMotionConst::Chara252Transition.BodyMotionId);
}

}  // namespace Ludra
