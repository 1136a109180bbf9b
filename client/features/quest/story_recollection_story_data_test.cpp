// The recollection's story entries: what each kind shows and which scenes it plays.
#include "client/features/quest/story_recollection_story_data.h"

#include <gtest/gtest.h>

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
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/common/popup/simple_popups.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

Row EventEpisode(int32_t id, int32_t no, int32_t before, int32_t after) {
  return {{"limited_event_episode_id", S(id)},
          {"limited_event_story_id", "121"},
          {"episode_no", S(no)},
          {"before_adv", S(before)},
          {"after_adv", S(after)}};
}

class StoryRecollectionDataTest : public ::testing::Test {
 protected:
  Zel::UI::testing::GameWorld world;
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Event 12 with story 121 (number 3); its episodes 2 and 1 have scenes before and after the
    // battle, 3 none, 4 only after. Event 13 has no story.
    mdbuild::WriteMasterFile({TableOf<MasterMainChapter>({{{"main_chapter_id", "10"}, {"chapter_no", "2"}, {"name", "Two"}}}),
                              TableOf<MasterMainStory>({{{"main_story_id", "1"},
                                                         {"main_chapter_id", "10"},
                                                         {"story_no", "3"},
                                                         {"name", "Dawn"},
                                                         {"location", "5"},
                                                         {"situation", "6"}}}),
                              TableOf<MasterLimitedEvent>({{{"limited_event_id", "12"}, {"name", "Fest"}},
                                                           {{"limited_event_id", "13"}, {"name", "Quiet"}}}),
                              TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "121"},
                                                                 {"limited_event_id", "12"},
                                                                 {"story_no", "3"},
                                                                 {"name", "Night"},
                                                                 {"location", "4"},
                                                                 {"situation", "2"}}}),
                              TableOf<MasterLimitedEventEpisode>({EventEpisode(1202, 2, 1, 1), EventEpisode(1201, 1, 1, 1),
                                                                  EventEpisode(1203, 3, 0, 0), EventEpisode(1204, 4, 0, 1)})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("Japanese", "Key,Japanese\nStoryRecollection_EventPrologue,Prologue\n");
  }
  void TearDown() override { MasterDataEnvironment::Reset(); }
};

TEST_F(StoryRecollectionDataTest, StoryRecollectionEntriesShowTheirStoryAndPlace) {
  const StoryRecollectionMainStoryCellData main(MasterMainChapterModel(10), MainStoryMasterModel(1));
  EXPECT_TRUE(main.IsMainStory());
  EXPECT_EQ(main.ChapterTitle(), "Two");
  EXPECT_EQ(main.ChapterNo(), 2);
  EXPECT_EQ(main.StoryTitle(), "Dawn");
  EXPECT_EQ(main.StoryNo(), 3);
  EXPECT_EQ(main.LocationId(), 5);
  EXPECT_EQ(main.SituationId(), 6);
  EXPECT_TRUE(main.AdvScenarioNames().empty());
  EXPECT_FALSE(main.MasterLimitedEventStoryModel().has_value());

  const MasterLimitedEventStoryModel night(121);
  const StoryRecollectionEventStoryCellData event(night);
  EXPECT_FALSE(event.IsMainStory());
  EXPECT_EQ(event.ChapterTitle(), "Fest");
  EXPECT_EQ(event.ChapterNo(), 0);
  EXPECT_EQ(event.StoryTitle(), "Night");
  EXPECT_EQ(event.StoryNo(), 3);
  EXPECT_EQ(event.LocationId(), 4);
  EXPECT_EQ(event.SituationId(), 2);
  EXPECT_FALSE(event.MasterMainStoryModel().has_value());

  const StoryRecollectionStoryScrollViewDataForEventPrologue prologue(night);
  EXPECT_FALSE(prologue.IsMainStory());
  EXPECT_EQ(prologue.ChapterTitle(), "Fest");
  EXPECT_EQ(prologue.StoryTitle(), "Prologue");
  EXPECT_EQ(prologue.StoryNo(), 0);
  EXPECT_EQ(prologue.LocationId(), 4);
  EXPECT_EQ(prologue.AdvScenarioNames(),
            (std::vector<std::string>{ResourcePathUtility::GetMarathonEventScenarioProloguePath(12)}));

  const StoryRecollectionStoryScrollViewDataForPrologueOnly only(MasterLimitedEventRepository::RetrieveByLimitedEventId(13));
  EXPECT_FALSE(only.IsMainStory());
  EXPECT_EQ(only.ChapterTitle(), "Quiet");
  EXPECT_EQ(only.StoryTitle(), "Prologue");
  EXPECT_EQ(only.StoryNo(), 0);
  EXPECT_EQ(only.LocationId(), 65);
  EXPECT_EQ(only.SituationId(), 1);
  EXPECT_EQ(only.AdvScenarioNames(), (std::vector<std::string>{ResourcePathUtility::GetMarathonEventScenarioProloguePath(13)}));
}

TEST_F(StoryRecollectionDataTest, StoryRecollectionEventStoryScenesByEpisodeNumberBeforeThenAfter) {
  const StoryRecollectionEventStoryCellData event{MasterLimitedEventStoryModel(121)};
  auto path = [](int32_t episode, bool after) {
    return ResourcePathUtility::GetMarathonEventScenarioPath(12, 3, episode, after);
  };
  EXPECT_EQ(event.AdvScenarioNames(),
            (std::vector<std::string>{path(1, false), path(1, true), path(2, false), path(2, true), path(4, true)}));
}

// The recollection's tabs: main chapters with a fully cleared story, events once per name.
class StoryRecollectionTabsTest : public ::testing::Test {
 protected:
  Zel::UI::testing::GameWorld world;
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Chapters 10, 20, 30 with stories 1, 2, 3; stories 1 and 2 have normal and hard episodes,
    // story 3 a normal one. Events: 5 "Fest" and its re-run 8, 6 "Rain" (latest start), 7
    // "Later" not started, 9 with no start date.
    auto episode = [](int32_t id, int32_t story, int32_t no, int32_t difficulty = 1) -> Row {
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
    ServerTimeUtility::SetApiInfoTimeSource([] { return kTabsNow; });
    ServerTimeUtility::UpdateLocalTime();
    PlayerData p;
    // Story 1: its one number cleared in normal; story 2: number 2 cleared in neither difficulty;
    // story 3 has no hard episode yet, so what it has counts.
    p.MainEpisodeList = {Cleared(101), Played(111), Cleared(201), Cleared(211), Played(202), Played(212), Cleared(301)};
    DataManager::SetPlayerData(p);
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::SetApiInfoTimeSource(nullptr);
    MasterDataEnvironment::Reset();
  }
  static constexpr int32_t kTabsNow = 1'700'000'000;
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

TEST_F(StoryRecollectionTabsTest, StoryRecollectionMainTabListsChaptersWithAClearedStoryHighestFirst) {
  std::vector<int32_t> ids;
  for (const auto& c : CreateStoryRecollectionChapterCellDataList()) {
    EXPECT_EQ(c.Type, StoryType::Main);
    ids.push_back(c.MasterMainChapterModel->ChapterId());
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{30, 10}));
  DataManager::SetPlayerData(PlayerData{});
  EXPECT_TRUE(CreateStoryRecollectionChapterCellDataList().empty());
}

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
  StoryRecollectionScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->DisposeMoveScreen(ScreenName::StoryRecollectionScreen, LoadingConst::Type::None);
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
  view->ChangeSortOrderButton->onClick.Invoke();
  EXPECT_EQ(MainIds(screen), (std::vector<int32_t>{10, 30}));
  EXPECT_TRUE(sort.IsMainOrderAscending);
  EXPECT_EQ(view->_sortOrderImage->SpriteName(), "sort_up");
  view->ChangeSortOrderButton->onClick.Invoke();
  EXPECT_EQ(MainIds(screen), (std::vector<int32_t>{30, 10}));
  EXPECT_FALSE(sort.IsMainOrderAscending);

  // The event tab: its list on show; its sort acts on the events only.
  screen->OnTabButtonClicked(1);
  EXPECT_EQ(screen->RecollectionModel()->StoryRecollectionType(), StoryType::Event);
  EXPECT_TRUE(view->EventScrollView->gameObject()->activeSelf());
  EXPECT_FALSE(view->ScrollView->gameObject()->activeSelf());
  view->ChangeSortOrderButton->onClick.Invoke();
  EXPECT_TRUE(sort.IsEventOrderAscending);
  EXPECT_FALSE(sort.IsMainOrderAscending);
  world.Tick();
  auto* fest = view->EventScrollView->FindCell(StoryType::Event, 5);
  ASSERT_NE(fest, nullptr);
  EXPECT_FALSE(fest->_chapterNoFrameObj->activeSelf());
  fest->_button->onClick.Invoke();
  EXPECT_TRUE(world.TickUntil([&] { return world.LogContains("MoveScreen refused: StoryRecollectionSelectStoryScreen"); }, 300));
}

TEST_F(StoryRecollectionScreenTest, StoryRecollectionSortFlagAppliesOnTheNextEntryAndAnEmptyTabShowsItsText) {
  LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort.IsMainOrderAscending = true;
  DataManager::MutablePlayerData().MainEpisodeList.clear();
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->MainStoryCellDataList().empty());
  EXPECT_TRUE(screen->RecollectionView()->_storyEmptyText->gameObject()->activeSelf());
  EXPECT_EQ(screen->RecollectionView()->_storyEmptyText->text(), "No main story");
  EXPECT_EQ(screen->RecollectionView()->_sortOrderImage->SpriteName(), "sort_up");
  EXPECT_TRUE(screen->RecollectionView()->PrologueButton->gameObject()->activeSelf());
  LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort = {};
}

TEST_F(StoryRecollectionScreenTest, StoryRecollectionPrologueButtonIsHiddenDuringTheTutorial) {
  DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 10;
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->RecollectionView()->PrologueButton->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Ludra
