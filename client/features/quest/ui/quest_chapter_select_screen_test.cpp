// The chapter select: one cell per opened chapter in the player's order, the marked chapter, a
// tap and the latest-story button saving the chapter before the story select, the row's start
// at its end, and the next-chapter performance after a first clear that opens a chapter.
#include "client/features/quest/ui/quest_chapter_select_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/quest/quest_install.h"
#include "client/features/quest/quest_next_screen.h"
#include "client/features/quest/ui/quest_story_select_screen.h"
#include "client/screens/header_presenter.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/popup/simple_popups.h"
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

// The fixed server time, in unix seconds, that the chapter starts are set around: chapter 20
// starts 10 s before it and chapter 40 starts 60 s after it.
constexpr int32_t kChapterNow = 1'700'000'000;

// A start of 0 stands for a chapter without a start, which IsChapterOpened keeps closed whatever
// the time is.
Row ChapterRow(int32_t id, int32_t part, int32_t no, const std::string& name, int32_t start) {
  return {{"main_chapter_id", S(id)}, {"main_part_id", S(part)}, {"chapter_no", S(no)}, {"name", name}, {"start_date", S(start)}};
}
// The start of 1 is long past, so in these tests the chapter's own start decides what has opened.
// A second story in one chapter needs its own number, as story 5 passes 2 to come after story 1.
Row ChapterStory(int32_t id, int32_t chapter, int32_t no = 1) {
  return {{"main_story_id", S(id)}, {"main_chapter_id", S(chapter)}, {"story_no", S(no)}, {"start_date", "1"}};
}
// Difficulty 1 is the normal one, and the start of 1 keeps the episode open at the fixed time.
Row ChapterEpisode(int32_t id, int32_t story) {
  return {{"main_episode_id", S(id)}, {"main_story_id", S(story)}, {"episode_no", "1"}, {"difficulty", "1"}, {"start_date", "1"}};
}
// Only the id is set, so the clear flags keep their defaults; the tests need the record just to
// tie the player to an episode and so to its chapter.
MainEpisodeInfo ChapterRecord(int32_t id) {
  MainEpisodeInfo r;
  r.MainEpisodeId = id;
  return r;
}

class QuestChapterSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // Runs before the master file is written and again in TearDown, so that the tables of one test
    // do not carry over into the next.
    MasterDataEnvironment::Reset();
    // Part 1: chapters 10 and 20, both opened; part 2: 30 without a start and 40 starting later.
    // Story n and its episode n01 belong to chapter n0; story 5 (episode 501) is the second and
    // last story of chapter 10.
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainChapter>({ChapterRow(10, 1, 1, "Dawn", 1), ChapterRow(20, 1, 2, "Rivers", kChapterNow - 10),
                                     ChapterRow(30, 2, 3, "Unset", 0), ChapterRow(40, 2, 4, "Later", kChapterNow + 60)}),
         TableOf<MasterMainStory>(
             {ChapterStory(1, 10), ChapterStory(2, 20), ChapterStory(3, 30), ChapterStory(4, 40), ChapterStory(5, 10, 2)}),
         TableOf<MasterMainEpisode>({ChapterEpisode(101, 1), ChapterEpisode(201, 2), ChapterEpisode(301, 3),
                                     ChapterEpisode(401, 4), ChapterEpisode(501, 5)})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The source has to be in place before UpdateLocalTime, which takes the time from it; from
    // then on chapter 20 counts as started and chapter 40 does not.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kChapterNow; };
    ServerTimeUtility::UpdateLocalTime();
    // A table with a single key is enough: the cell puts its chapter number into {0}.
    Localization::LoadTable("Japanese", "Key,Japanese\nQuest_ChapterCount,Chapter {0}\n");
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestTemplates();
    QuestNextScreen::ArrivalSetUpHook() = SetUpQuestScreenOnArrival;
    auto& p = DataManager::MutablePlayerData();
    // Chapter 20 first, 10, the unopened 30, 10 again (not next to its first), the later 40.
    p.MainEpisodeList = {ChapterRecord(201), ChapterRecord(101), ChapterRecord(301), ChapterRecord(501), ChapterRecord(401)};
    // Both save fields are written outright, so a test starts with chapter 20 as the saved one
    // whatever an earlier test left there.
    LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetChapterId(20);
    LudraLocalSaveManager::LocalData().QuestSelectSaveData.IsFirstChapterGet = false;
    world.Tick();
  }
  // Takes back the process-wide state that SetUp made: the player's data, the clock source, the
  // singletons and the master data.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Ticks until the current screen is a T and no screen change is running, for at most 600 frames
  // of 0.05 s, which is 30 s of game time. The cast is repeated on each frame, so a screen that
  // has been replaced in the meantime is not returned. If another screen is still current at the
  // end, the result is null, which the callers assert on.
  template <class T>
  T* Reach(int frames = 600) {
    T* screen = nullptr;
    world.TickUntil([&] { return (screen = dynamic_cast<T*>(M()->CurrentScreen())) != nullptr && !M()->IsScreenChanging(); },
                    frames, 0.05);
    return screen;
  }
  // The shown cells in row order.
  static std::vector<QuestChapterScrollViewCell*> ShownRow(QuestChapterSelectScreenPresenter* s) {
    std::vector<QuestChapterScrollViewCell*> cells;
    // The list can also hold cells that are not in use; only an active cell with data counts as
    // shown.
    for (auto* c : s->chapterSelectScrollPresenter->ScrollView->CellList())
      if (c->IsActiveCell() && c->CellData) cells.push_back(c);
    // The list's own cell order need not be the order in the row, so the cells are sorted by
    // index; row[0] is then the first chapter of the row.
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
    return cells;
  }
  // Finds the frame by the name the presenter looks for as well (kSelectFrameName). The cell must
  // have that child, since the result of Find is used directly.
  static engine::GameObject* SelectFrameOf(QuestChapterScrollViewCell* cell) {
    return cell->_chapterSelect->transform()->Find("SelectFrame")->gameObject();
  }
  Zel::UI::testing::GameWorld world;
};

// Enters through the story select's own button, so the marked chapter comes from the save. The
// records 201, 101, 301, 501 and 401 lead to chapters 20, 10, 30, 10 and 40; without the unopened
// ones and the repeat, 20 and 10 remain.
TEST_F(QuestChapterSelectTest, QuestChapterCellsPerOpenedChapterInThePlayersOrderAndTapsSaveTheChapter) {
  M()->MoveScreen(ScreenName::QuestStorySelectScreen, {.dispose = true});
  auto* stories = Reach<QuestStorySelectScreenPresenter>();
  ASSERT_NE(stories, nullptr);
  EXPECT_TRUE(engine::testing::Tap(stories->StoryView()->ChapterSelectButton));
  auto* chapters = Reach<QuestChapterSelectScreenPresenter>();
  ASSERT_NE(chapters, nullptr);
  auto row = ShownRow(chapters);
  ASSERT_EQ(row.size(), 2u) << "30 has no start, 40 has not started, 10 is named twice";
  EXPECT_EQ(row[0]->CellData->ChapterId, 20);
  EXPECT_EQ(row[1]->CellData->ChapterId, 10);
  EXPECT_TRUE(row[0]->CellData->IsSelectChapter) << "the story select's saved chapter is marked";
  EXPECT_TRUE(row[0]->_chapterSelect->activeSelf());
  EXPECT_FALSE(row[1]->_chapterSelect->activeSelf());
  // Chapter 20 has chapter_no 2, and the cell writes the number as a kanji numeral.
  EXPECT_EQ(row[0]->ShownCount(), "Chapter 二");
  EXPECT_EQ(row[1]->CellData->ChapterTitle, "Dawn");
  // Two cells of 200 take 400 of the view's 1600.
  EXPECT_EQ(chapters->chapterSelectScrollPresenter->ScrollView->content()->anchoredPosition().x, 0.0f)
      << "a row narrower than the view does not scroll";

  // No tick runs between the tap and the check below, so the chapter must be saved by the tap
  // itself and not by the later move.
  EXPECT_TRUE(engine::testing::Tap(row[1]->_chapterSelectButton));
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.ChapterId(), 10);
  ASSERT_NE(Reach<QuestStorySelectScreenPresenter>(), nullptr);

  // The latest-story button takes the chapter of the last opened episode (501: chapter 10),
  // whatever is marked.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetChapterId(20);
  // The tap above saved chapter 10, so the save goes back to 20 first; otherwise the final check
  // for 10 would pass even if the button saved nothing.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.IsFirstChapterGet = false;
  // This move does not come from the story select, so the test passes the marked chapter itself
  // and has the cells built through sendParam.
  M()->MoveScreen<QuestChapterSelectScreenPresenter>(
      ScreenName::QuestChapterSelectScreen,
      {.dispose = true, .sendParam = [](QuestChapterSelectScreenPresenter* s) { s->CreateChapterCellData(20); }});
  chapters = Reach<QuestChapterSelectScreenPresenter>();
  ASSERT_NE(chapters, nullptr);
  EXPECT_TRUE(engine::testing::Tap(chapters->ChapterSelectView()->latestStoryButton));
  // Episode 401 is the last record in the player's list, but its chapter has not opened, so the
  // button falls back to 501 and chapter 10.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.ChapterId(), 10);
  EXPECT_NE(Reach<QuestStorySelectScreenPresenter>(), nullptr);
}

// The fixture opens only two chapters, too few to scroll, so the test hands twelve made-up cells
// straight to the scroll view.
TEST_F(QuestChapterSelectTest, QuestChapterRowWiderThanTheViewStartsAtItsEnd) {
  M()->MoveScreen(ScreenName::QuestChapterSelectScreen, {.dispose = true});
  auto* chapters = Reach<QuestChapterSelectScreenPresenter>();
  ASSERT_NE(chapters, nullptr);
  QuestChapterScrollView* list = chapters->chapterSelectScrollPresenter->ScrollView.get();
  auto data = std::make_shared<std::vector<QuestChapterScrollViewCellData>>();
  // Only the first cell is marked, which shows that the row starts at its end even when the marked
  // chapter is at the other side.
  for (int32_t i = 1; i <= 12; ++i) data->push_back({i, i, "C" + std::to_string(i), i == 1});
  list->Activate(data, 5, true, true);
  // Twelve cells of 200 in a view of 1600: the content is 2400 wide and ends at the view's end.
  EXPECT_FLOAT_EQ(list->content()->sizeDelta().x, 2400.0f);
  // The expected x is -800: the content is shifted left by the part that does not fit.
  EXPECT_FLOAT_EQ(list->content()->anchoredPosition().x, 1600.0f - 2400.0f);
}

// Follows the whole way after a first clear: the decision, the slide, the chapter card and the
// story select. The callback must run exactly once on that way, and not before the card is
// reached.
TEST_F(QuestChapterSelectTest, QuestChapterNextChapterPerformanceSlidesTheFrameThenShowsTheCard) {
  HeaderPresenter* header = UIRootManager::Instance()->GetHeaderPresenter();
  ASSERT_NE(header, nullptr);
  // The first clear of chapter 10's last episode, with chapter 20 of the same part started:
  // the new chapter is saved and the chapter select moves on by itself from the finished one.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetChapterId(10);
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.IsFirstChapterGet = false;
  // The decision itself already writes the save, from 10 to 20, before any screen moves. After
  // that the finished chapter is known only from AutoMoveFromChapterId, which is why the move has
  // to carry it.
  const InGameNextScreenMove move = QuestNextScreen::DecideAfterQuest(QuestType::Main, 5, 501, true);
  ASSERT_EQ(move.Screen, InGameExitScreen::QuestChapterSelectScreen);
  ASSERT_EQ(move.AutoMoveFromChapterId, std::optional<int32_t>(10));
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.ChapterId(), 20);
  int ended = 0;
  QuestNextScreen::Move(move, [&] { ++ended; });
  auto* chapters = Reach<QuestChapterSelectScreenPresenter>();
  ASSERT_NE(chapters, nullptr);
  EXPECT_EQ(ended, 0) << "the callback waits for the move to the chapter card";
  auto row = ShownRow(chapters);
  ASSERT_EQ(row.size(), 2u);
  // The row keeps the player's list order, where chapter 20 comes first, so the frame slides from
  // the second cell back to the first.
  QuestChapterScrollViewCell* newCell = row[0];
  QuestChapterScrollViewCell* oldCell = row[1];
  EXPECT_TRUE(oldCell->CellData->IsSelectChapter) << "the finished chapter is the marked one";
  EXPECT_FALSE(newCell->CellData->IsSelectChapter);
  // The 0.44 is the presenter's kFrameOffsetX, added to the world x of each cell's own frame; both
  // ends get the same offset.
  const float start = SelectFrameOf(oldCell)->transform()->position().x + 0.44f;
  const float end = SelectFrameOf(newCell)->transform()->position().x + 0.44f;
  EXPECT_FLOAT_EQ(chapters->animationStart, start);
  EXPECT_FLOAT_EQ(chapters->animationEnd, end);
  // The cells' own frames are both hidden during the slide, so that the moving frame is the only
  // one on show.
  EXPECT_FALSE(SelectFrameOf(oldCell)->activeSelf());
  EXPECT_FALSE(SelectFrameOf(newCell)->activeSelf());
  EXPECT_TRUE(chapters->Frame->activeSelf());
  EXPECT_FALSE(chapters->ChapterSelectView()->latestStoryButton->gameObject()->activeSelf());
  EXPECT_FALSE(header->IsHeaderActive());

  // Half way the frame is between the two; the screen stays until 3 s have passed.
  world.Ticks(30, 0.05);
  // 30 ticks of 0.05 s make 1.5 s, half of kNextChapterDuration. The checks ask only that the
  // frame has left one end and not reached the other, so they do not depend on the curve of the
  // movement.
  const float x = chapters->Frame->transform()->position().x;
  EXPECT_GT(std::abs(x - start), 1e-3f);
  EXPECT_GT(std::abs(x - end), 1e-3f);
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::QuestChapterSelectScreen);
  EXPECT_FALSE(header->IsHeaderActive());
  // About 1.5 s of the slide are left; 100 ticks give 5 s for them and for the screen change.
  ASSERT_TRUE(world.TickUntil([&] { return M()->CurrentScreenName() == ScreenName::QuestChapterScreen; }, 100, 0.05));
  EXPECT_EQ(UIRootManager::Instance()->GetLoadingPresenter()->Model()->LoadingType(), LoadingConst::Type::Black);
  // The current screen's name can change before the move has ended, so the callback gets a wait of
  // its own.
  ASSERT_TRUE(world.TickUntil([&] { return ended == 1; }, 600, 0.05));
  // The card shows the saved chapter, then the story select follows with the header on again.
  ASSERT_NE(Reach<QuestStorySelectScreenPresenter>(1200), nullptr);
  // The further move from the card to the story select must not run the callback a second time.
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(header->IsHeaderActive());
}

TEST_F(QuestChapterSelectTest, QuestChapterNextChapterWithoutACellStillMovesOn) {
  // The finished chapter has no cell (nothing to slide from): the frame stays hidden and the
  // card still follows after 3 s.
  InGameNextScreenMove move;
  // The move is filled in by hand, since DecideAfterQuest would name a chapter that exists; 99 is
  // in neither the master data nor the row.
  move.Screen = InGameExitScreen::QuestChapterSelectScreen;
  move.AutoMoveFromChapterId = 99;
  QuestNextScreen::Move(move, nullptr);
  auto* chapters = Reach<QuestChapterSelectScreenPresenter>();
  ASSERT_NE(chapters, nullptr);
  EXPECT_FALSE(chapters->Frame->activeSelf());
  // 40 ticks make 2 s, still short of the 3 s, so the screen must wait its full time even with
  // nothing to slide.
  world.Ticks(40, 0.05);
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::QuestChapterSelectScreen);
  EXPECT_TRUE(world.TickUntil([&] { return M()->CurrentScreenName() == ScreenName::QuestChapterScreen; }, 100, 0.05));
}

// Covers a player without records: the row is empty, and the button neither moves nor touches the
// saved chapter, which stays 20 from SetUp.
TEST_F(QuestChapterSelectTest, QuestChapterLatestStoryWithoutEpisodesDoesNothing) {
  DataManager::MutablePlayerData().MainEpisodeList.clear();
  M()->MoveScreen(ScreenName::QuestChapterSelectScreen, {.dispose = true});
  auto* chapters = Reach<QuestChapterSelectScreenPresenter>();
  ASSERT_NE(chapters, nullptr);
  // The plain move above passes no sendParam, so the cells are asked for here; with no records
  // this gives an empty row.
  chapters->CreateChapterCellData(20);
  EXPECT_TRUE(ShownRow(chapters).empty());
  EXPECT_TRUE(engine::testing::Tap(chapters->ChapterSelectView()->latestStoryButton));
  // Gives a wrongly started move one second to show itself before the screen name is checked.
  world.Ticks(20, 0.05);
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::QuestChapterSelectScreen);
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.ChapterId(), 20);
}

}  // namespace
}  // namespace Ludra
