// The story select: one cell per story of the saved chapter in each difficulty, newest first, the
// chapter's ratios by stars, a tap on a story into its episode select, and the taps that do
// nothing.
#include "client/features/quest/ui/quest_story_select_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/quest/quest_install.h"
#include "client/features/quest/ui/quest_episode_select_screen.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/common/popup/simple_popups.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

constexpr int32_t kStoryNow = 1'700'000'000;

Row StoryRowEpisode(int32_t id, int32_t story, int32_t no, int32_t difficulty, int32_t enemy = 1) {
  return {{"main_episode_id", S(id)},    {"main_story_id", S(story)}, {"episode_no", S(no)},
          {"difficulty", S(difficulty)}, {"start_date", "1"},         {"enemy_manage_id", S(enemy)}};
}

MainEpisodeInfo StoryRowRecord(int32_t id, int32_t firstClear, int32_t flags) {
  MainEpisodeInfo r;
  r.MainEpisodeId = id;
  r.ChallengeCount = 1;
  r.FirstClearTime = firstClear;
  r.EvaluationId1ClearFlg = r.EvaluationId2ClearFlg = r.EvaluationId3ClearFlg = flags;
  return r;
}

class QuestStorySelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Chapter 10 (the first of the master) with stories 1 and 2; chapter 20 has story 5 only.
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainChapter>({{{"main_chapter_id", "10"}, {"name", "One"}}, {{"main_chapter_id", "20"}, {"name", "Two"}}}),
         TableOf<MasterMainStory>({{{"main_story_id", "1"}, {"main_chapter_id", "10"}, {"start_date", "1"}, {"name", "Dawn"}},
                                   {{"main_story_id", "2"}, {"main_chapter_id", "10"}, {"start_date", "1"}, {"name", "Noon"}},
                                   {{"main_story_id", "5"}, {"main_chapter_id", "20"}, {"start_date", "1"}}}),
         TableOf<MasterMainEpisode>({StoryRowEpisode(101, 1, 1, 1), StoryRowEpisode(102, 1, 2, 1), StoryRowEpisode(111, 1, 1, 2),
                                     StoryRowEpisode(201, 2, 1, 1, 0), StoryRowEpisode(501, 5, 1, 1)})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("Japanese", "Key,Japanese\nQuestHeader_AchievementRatio,{0}%\n");
    ServerTimeUtility::SetApiInfoTimeSource([] { return kStoryNow; });
    ServerTimeUtility::UpdateLocalTime();
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestTemplates();
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.Level = 5;
    // Story 1: 101 complete (3 stars), 102 one star... stored as flags 0: no star; story 2: 201 read (3).
    p.MainEpisodeList = {StoryRowRecord(101, 5, 1), StoryRowRecord(102, 0, 0), StoryRowRecord(201, 5, 0)};
    auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
    save.ChapterId = 0;
    save.Difficulty = QuestDifficulty::Normal;
    save.LimitTime = 99;
    world.Tick();
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::SetApiInfoTimeSource(nullptr);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  template <class T>
  T* Current() {
    T* screen = nullptr;
    world.TickUntil(
        [&] {
          auto* m = LudraTransitionScreenManager::Instance();
          screen = dynamic_cast<T*>(m->CurrentScreen());
          return screen && !m->IsScreenChanging();
        },
        600);
    return screen;
  }
  QuestStorySelectScreenPresenter* Enter() {
    LudraTransitionScreenManager::Instance()->DisposeMoveScreen(ScreenName::QuestStorySelectScreen, LoadingConst::Type::Black);
    return Current<QuestStorySelectScreenPresenter>();
  }
  std::vector<int32_t> Shown(QuestStorySelectScreenPresenter* s) {
    std::vector<int32_t> ids;
    for (const auto& c : s->StoryModel()->CurrentShowCellDataList()) ids.push_back(c->MainStoryModel->StoryId());
    return ids;
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(QuestStorySelectTest, QuestStorySelectOneCellPerStoryInBothDifficultiesNewestFirst) {
  QuestStageStorageModel::Instance().SetIsMulti(true);
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  EXPECT_EQ(save.ChapterId, 10) << "no chapter yet: the master's first";
  EXPECT_EQ(save.LimitTime, 0);
  EXPECT_FALSE(QuestStageStorageModel::Instance().MultiQuestData().IsMulti);
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{2, 1}));
  // Story 2 has no hard episode and still has a hard cell.
  ASSERT_EQ(screen->StoryModel()->HardCellDataList().size(), 2u);
  EXPECT_TRUE(screen->StoryModel()->HardCellDataList()[0]->MainStoryModel->ReleasedEpisodeInfoModelList().empty());
  // Normal: 101, 102, 201 opened (9); 3 + 0 + 3 = 6 stars: 66. Hard: 111 opened (3), none: 0.
  EXPECT_EQ(screen->StoryView()->_normalAchievementText->text(), "66%");
  EXPECT_EQ(screen->StoryView()->_hardAchievementText->text(), "0%");

  screen->StoryView()->_hardDifficultyButton->onClick.Invoke();
  EXPECT_EQ(save.Difficulty, QuestDifficulty::Hard);
  // A story without released episodes of the difficulty: the tap does nothing.
  screen->StoryView()->Cells[0]->onClick.Invoke();
  world.Ticks(10);
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::QuestStorySelectScreen);

  screen->StoryView()->_normalDifficultyButton->onClick.Invoke();
  screen->StoryView()->Cells[1]->onClick.Invoke();  // story 1
  auto* episodes = Current<QuestEpisodeSelectScreenPresenter>();
  ASSERT_NE(episodes, nullptr);
  EXPECT_EQ(episodes->EpisodeModel()->SelectingStoryId(), 1);
  EXPECT_FALSE(episodes->BackgroundPath().empty());
  EXPECT_EQ(episodes->EpisodeModel()->CurrentShowCellDataList().size(), 2u);
  world.Tick();
  EXPECT_NE(episodes->EpisodeView()->ScrollView->FindCell(101), nullptr);

  // Back from the episode select is the story select again.
  episodes->AndroidBack();
  ASSERT_NE(Current<QuestStorySelectScreenPresenter>(), nullptr);
}

TEST_F(QuestStorySelectTest, QuestStorySelectAChapterWithoutStoriesIsAnEmptyList) {
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.ChapterId = 30;
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Shown(screen).empty());
  EXPECT_EQ(screen->StoryModel()->FocusedCellData(), nullptr);
  EXPECT_EQ(screen->StoryView()->_normalAchievementText->text(), "0%");
}

}  // namespace
}  // namespace Ludra
