// The chapter card: the saved chapter's number and title, the slide of 2.8 s, then the story
// select.
#include "client/features/quest/ui/quest_chapter_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/local_save_data.h"
#include "client/features/quest/quest_install.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

// Sets up a small game world for each test: master data with two chapters, a text table with one
// key, the quest templates, and a save that points at chapter 20.
class QuestChapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Id and number differ (id 20 has number 12) and the saved chapter is the second row, so a
    // card showing the id or the first row would fail.
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainChapter>({{{"main_chapter_id", "10"}, {"name", "One"}, {"chapter_no", "1"}},
                                     {{"main_chapter_id", "20"}, {"name", "Rivers"}, {"chapter_no", "12"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("Japanese", "Key,Japanese\nQuest_ChapterCount,Chapter {0}\n");
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestTemplates();
    LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetChapterId(20);
    LudraLocalSaveManager::LocalData().QuestSelectSaveData.IsFirstChapterGet = false;
    world.Tick();
  }
  void TearDown() override {
    // Singletons and master data outlive the fixture, so both are cleared to keep them out of the
    // next test.
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(QuestChapterTest, QuestChapterCardShowsTheSavedChapterThenMovesToTheStorySelect) {
  auto* manager = LudraTransitionScreenManager::Instance();
  manager->MoveScreen(ScreenName::QuestChapterScreen, {.dispose = true, .loading = LoadingConst::Type::Black});
  QuestChapterScreenPresenter* card = nullptr;
  // The move goes through a loading phase, so the card is not current at once. The predicate
  // stores the pointer as soon as the cast succeeds.
  ASSERT_TRUE(world.TickUntil(
      [&] { return (card = dynamic_cast<QuestChapterScreenPresenter*>(manager->CurrentScreen())) != nullptr; }, 600, 0.05));
  // ShowEnumerator sets the alpha to 1 as it starts, so this moment is time zero for the tick
  // counts below.
  ASSERT_TRUE(world.TickUntil([&] { return card->ChapterView()->_canvasGroup->alpha() == 1.0f; }, 600, 0.05));
  EXPECT_EQ(card->ChapterView()->_chapterCountText->text(), "Chapter 十二");
  EXPECT_EQ(card->ChapterView()->_chapterTitleText->text(), "Rivers");
  EXPECT_EQ(card->ChapterModel()->SelectingChapterId, 20);
  // Half way through the number's slide; the title has not moved.
  world.Ticks(18, 0.05);  // 0.9 s
  // The number holds until 0.4 s and slides until 1.4 s, so at 0.9 s it is strictly between its
  // ends. The title's own hold has not even begun.
  const float noX = card->ChapterView()->ChapterNoMask->anchoredPosition().x;
  EXPECT_GT(noX, -275.0f);
  EXPECT_LT(noX, 40.0f);
  EXPECT_FLOAT_EQ(card->ChapterView()->ChapterTitleMask->anchoredPosition().x, 0.0f);
  // Before 2.8 s the card stays; after it the story select follows.
  world.Ticks(30, 0.05);  // 2.4 s
  // 18 + 30 ticks of 0.05 s make 2.4 s, still 0.4 s short of the end of the slides.
  EXPECT_EQ(manager->CurrentScreenName(), ScreenName::QuestChapterScreen);
  ASSERT_TRUE(world.TickUntil([&] { return manager->CurrentScreenName() == ScreenName::QuestStorySelectScreen; }, 600, 0.05));
}

}  // namespace
}  // namespace Ludra
