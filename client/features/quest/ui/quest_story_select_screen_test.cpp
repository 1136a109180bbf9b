// The story select: one cell per story of the saved chapter in each difficulty, newest first, the
// chapter's ratios by stars, a tap on a story into its episode select, and the taps that do
// nothing.
#include "client/features/quest/ui/quest_story_select_screen.h"

#include <gtest/gtest.h>

#include "client/portraits/portrait_character_manager.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/quest/quest_install.h"
#include "client/features/quest/quest_seams.h"
#include "client/features/quest/ui/quest_episode_select_screen.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/background_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/input.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

constexpr int32_t kStoryNow = 1'700'000'000;

Row StoryRowEpisode(int32_t id, int32_t story, int32_t no, int32_t difficulty, int32_t enemy = 1, int32_t start = 1) {
  return {{"main_episode_id", S(id)},    {"main_story_id", S(story)}, {"episode_no", S(no)},
          {"difficulty", S(difficulty)}, {"start_date", S(start)},    {"enemy_manage_id", S(enemy)}};
}

Row WithCharacter(Row row, int32_t character, int32_t variation) {
  row.push_back({"character_id", S(character)});
  row.push_back({"variation_id", S(variation)});
  return row;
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
    // Story 1 has five normal episodes, of which 103 to 105 have not started yet.
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainChapter>(
             {{{"main_chapter_id", "10"}, {"chapter_no", "1"}, {"name", "One"}}, {{"main_chapter_id", "20"}, {"name", "Two"}}}),
         TableOf<MasterMainStory>({{{"main_story_id", "1"},
                                    {"main_chapter_id", "10"},
                                    {"story_no", "1"},
                                    {"start_date", "1"},
                                    {"name", "Dawn"},
                                    {"english_name", "DAWN"},
                                    {"location", "3"},
                                    {"situation", "1"}},
                                   {{"main_story_id", "2"},
                                    {"main_chapter_id", "10"},
                                    {"story_no", "2"},
                                    {"start_date", "1"},
                                    {"name", "Noon"},
                                    {"location", "4"},
                                    {"situation", "2"}},
                                   {{"main_story_id", "5"}, {"main_chapter_id", "20"}, {"start_date", "1"}}}),
         TableOf<MasterMainEpisode>({StoryRowEpisode(101, 1, 1, 1), StoryRowEpisode(102, 1, 2, 1),
                                     StoryRowEpisode(103, 1, 3, 1, 1, kStoryNow + 99),
                                     StoryRowEpisode(104, 1, 4, 1, 1, kStoryNow + 99),
                                     StoryRowEpisode(105, 1, 5, 1, 1, kStoryNow + 99), StoryRowEpisode(111, 1, 1, 2),
                                     WithCharacter(StoryRowEpisode(201, 2, 1, 1, 0), 7, 2), StoryRowEpisode(501, 5, 1, 1)}),
         // Announcements of story 5 (chapter 20): 7 within its period, 8 ended.
         TableOf<MasterMainComingSoon>(
             {{{"main_coming_soon_id", "7"},
               {"main_story_id", "5"},
               {"title", "Soon"},
               {"start_date", "1"},
               {"end_date", S(kStoryNow + 1000)}},
              {{"main_coming_soon_id", "8"}, {"main_story_id", "5"}, {"start_date", "1"}, {"end_date", S(kStoryNow - 10)}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nQuestHeader_AchievementRatio,{0}%\nQuest_ChapterCount,Chapter {0}\n"
                            "Quest_OmissionStoryCount,Story {0}\nQuestStatus_Complete,Complete\n"
                            "QuestStorySelect_NewStory,New story\n");
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kStoryNow; };
    ServerTimeUtility::UpdateLocalTime();
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestTemplates();
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.Level = 5;
    // Story 1: 101 complete (3 stars), 102 one star... stored as flags 0: no star; story 2: 201 read (3).
    p.MainEpisodeList = {StoryRowRecord(101, 5, 1), StoryRowRecord(102, 0, 0), StoryRowRecord(201, 5, 0)};
    auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
    save.SetChapterId(0);
    save.IsFirstChapterGet = true;  // a save that no screen has read yet
    save.Difficulty = QuestDifficulty::Normal;
    save.LimitTime = 99;
    save.IsComingSoonId = 0;
    // Downloads take a frame; each records its keys and whether input was held off meanwhile.
    QuestSeams::DownloadAssets() = [this](std::vector<std::string> keys) -> engine::Steps {
      downloads.push_back(keys);
      modalDuringDownload.push_back(
          LudraModalManager::Exist() &&
          LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(ExtensionModalType::TransitionScreen)));
      co_yield engine::NextFrame{};
    };
    world.Tick();
  }
  std::vector<std::vector<std::string>> downloads;
  std::vector<bool> modalDuringDownload;
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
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
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::QuestStorySelectScreen,
                                                         {.dispose = true, .loading = LoadingConst::Type::Black});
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
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  save.SetChapterId(20);  // the start-up's chapter of the furthest story, before the save's first read
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(save.ChapterId(), 10) << "the save's first read: the master's first chapter";
  EXPECT_FALSE(save.IsFirstChapterGet);
  EXPECT_EQ(save.LimitTime, 0);
  EXPECT_FALSE(QuestStageStorageModel::Instance().MultiQuestData().IsMulti);
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{2, 1}));
  // Story 2 has no hard episode and still has a hard cell.
  ASSERT_EQ(screen->StoryModel()->HardCellDataList().size(), 2u);
  EXPECT_TRUE(screen->StoryModel()->HardCellDataList()[0]->MainStoryModel->ReleasedEpisodeInfoModelList().empty());
  // Normal: 101, 102, 201 opened (9); 3 + 0 + 3 = 6 stars: 66. Hard: 111 opened (3), none: 0.
  EXPECT_EQ(screen->StoryView()->_normalAchievementText->text(), "66%");
  EXPECT_EQ(screen->StoryView()->_hardAchievementText->text(), "0%");

  EXPECT_TRUE(engine::testing::Tap(screen->StoryView()->_hardDifficultyButton));
  EXPECT_EQ(save.Difficulty, QuestDifficulty::Hard);
  // A story without released episodes of the difficulty: the tap does nothing.
  world.Tick();
  ASSERT_NE(screen->StoryView()->ScrollView->FindCell(2), nullptr);
  EXPECT_TRUE(engine::testing::Tap(screen->StoryView()->ScrollView->FindCell(2)->_button));
  world.Ticks(10);
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::QuestStorySelectScreen);

  EXPECT_TRUE(engine::testing::Tap(screen->StoryView()->_normalDifficultyButton));
  world.Tick();
  EXPECT_TRUE(engine::testing::Tap(screen->StoryView()->ScrollView->FindCell(1)->_button));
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

TEST_F(QuestStorySelectTest, QuestStorySelectCellsShowTheirStoryPartByTheSavedDifficulty) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->StoryView()->_chapterCountText->text(), "Chapter 一");
  EXPECT_EQ(screen->StoryView()->_chapterTitleText->text(), "One");
  world.Tick();
  auto* dawn = screen->StoryView()->ScrollView->FindCell(1);
  auto* noon = screen->StoryView()->ScrollView->FindCell(2);
  ASSERT_TRUE(dawn && noon);
  EXPECT_EQ(dawn->gameObject()->name(), "StoryCell_1");
  auto* story = dawn->_storyView.get();
  EXPECT_TRUE(story->gameObject()->activeSelf());
  EXPECT_FALSE(dawn->_comingSoonView->gameObject()->activeSelf());
  EXPECT_EQ(story->_titleText->text(), "Dawn");
  EXPECT_EQ(story->_englishTitleText->text(), "DAWN");
  EXPECT_EQ(story->_stroyNoText->text(), "Story 1");
  // 101 complete, 102 played without a clear: the story's status is None, its label hidden.
  EXPECT_FALSE(story->_storyProgressText->gameObject()->activeSelf());
  // Five normal episodes, two released: 101's sign in the last slot, the rest not cleared.
  std::vector<std::string> signs;
  for (const auto& image : story->LineUpImageGroupView()->CachedList()) signs.push_back(image->SpriteName());
  EXPECT_EQ(signs, (std::vector<std::string>{"sign_story_not_clear", "sign_story_not_clear", "sign_story_not_clear",
                                             "sign_story_not_clear", "sign_story_complete"}));
  EXPECT_EQ(story->_backgroundImage->SpriteName(), "quest_story_list_normal");
  EXPECT_EQ(story->_titleText->material()->name(), "OutlineBlackThin");
  // Story 2's one story-only episode is read: Complete, shown.
  EXPECT_TRUE(noon->_storyView->_storyProgressText->gameObject()->activeSelf());
  EXPECT_EQ(noon->_storyView->_storyProgressText->text(), "Complete");

  // Hard: the same list position, the hard pictures and outline; story 1 has one hard episode.
  EXPECT_TRUE(engine::testing::Tap(screen->StoryView()->_hardDifficultyButton));
  world.Tick();
  dawn = screen->StoryView()->ScrollView->FindCell(1);
  ASSERT_NE(dawn, nullptr);
  EXPECT_EQ(dawn->_storyView->_backgroundImage->SpriteName(), "quest_story_list_hard");
  EXPECT_EQ(dawn->_storyView->_lineImage->SpriteName(), "quest_line_hard");
  EXPECT_EQ(dawn->_storyView->_storyNoTextBg->SpriteName(), "quest_story_number_hard");
  EXPECT_EQ(dawn->_storyView->_titleText->material()->name(), "OutlineHard");
  // One sign shows (the reused cell's others are hidden).
  int shownSigns = 0;
  for (const auto& image : dawn->_storyView->LineUpImageGroupView()->CachedList())
    shownSigns += image->gameObject()->activeSelf();
  EXPECT_EQ(shownSigns, 1);
  EXPECT_FALSE(screen->StoryView()->HeaderButtonView->HardDifficultyButton->interactable());
}

TEST_F(QuestStorySelectTest, QuestStorySelectAComingSoonCellShowsOnlyItsOwnPart) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  world.Tick();
  auto* cell = screen->StoryView()->ScrollView->FindCell(1);
  ASSERT_NE(cell, nullptr);
  auto row = std::make_shared<MasterMainComingSoon>();
  row->main_coming_soon_id = 7;
  row->title = "Soon";
  row->description = "More to come";
  // The cell that showed a story shows the announcement and none of the story.
  cell->SetupData(QuestStorySelectScrollViewCellData(MasterMainComingSoonModel(row), 1, 1));
  EXPECT_EQ(cell->gameObject()->name(), "ComingSoonCell_7");
  EXPECT_FALSE(cell->_storyView->gameObject()->activeSelf());
  EXPECT_TRUE(cell->_comingSoonView->gameObject()->activeSelf());
  EXPECT_EQ(cell->_comingSoonView->_titleText->text(), "Soon");
  EXPECT_EQ(cell->_comingSoonView->_descriptionText->text(), "More to come");
  // A tap on it does nothing.
  EXPECT_TRUE(engine::testing::Tap(cell->_button));
  world.Ticks(10);
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::QuestStorySelectScreen);
}

TEST_F(QuestStorySelectTest, QuestStorySelectComingSoonOnlyOnceEverythingOpenedIsCleared) {
  // 102 is not cleared yet: no announcement.
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->StoryModel()->NormalCellDataList().front()->Type, QuestStorySelectScrollViewCellData::CellType::StoryCell);
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.IsComingSoonId, 0);

  DataManager::MutablePlayerData().MainEpisodeList[1] = StoryRowRecord(102, 5, 0);
  screen->CreateScrollViewCellDataList();
  const auto& normal = screen->StoryModel()->NormalCellDataList();
  ASSERT_EQ(normal.size(), 3u);
  EXPECT_EQ(normal.front()->Type, QuestStorySelectScrollViewCellData::CellType::ComingSoonCell);
  EXPECT_EQ(normal.front()->MasterMainComingSoonModel->MainComingSoonId(), 7);
  EXPECT_EQ(normal.front(), screen->StoryModel()->HardCellDataList().front()) << "the same cell in both lists";
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.IsComingSoonId, 7);
  // The handler alone: the rebuilt list is not laid out again here (a tap on the cell itself is
  // the test above), and a coming-soon cell does nothing.
  screen->OnCellButtonClicked(normal.front());
  world.Ticks(10);
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::QuestStorySelectScreen);
}

TEST_F(QuestStorySelectTest, QuestStorySelectAnEndedAnnouncementOpensItsStorysChapter) {
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  save.SetChapterId(10);
  save.IsFirstChapterGet = false;
  save.IsComingSoonId = 8;
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->StoryModel()->IsNewChapterOpen);
  EXPECT_EQ(save.IsComingSoonId, 0);
  EXPECT_EQ(save.ChapterId(), 20);
  EXPECT_EQ(screen->StoryModel()->SelectingChapterId(), 20);
  // The in step played the new-story effect, once, with its text.
  std::vector<std::string> texts;
  for (auto* view : engine::FindObjectsOfType<OutGameUpgradeEffectView>()) texts.push_back(view->AnimationText());
  EXPECT_EQ(texts, std::vector<std::string>{"New story"});
}

TEST_F(QuestStorySelectTest, QuestStorySelectAChapterWithoutStoriesIsAnEmptyList) {
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetChapterId(30);
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.IsFirstChapterGet = false;
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Shown(screen).empty());
  EXPECT_EQ(screen->StoryModel()->FocusedCellData(), nullptr);
  EXPECT_EQ(screen->StoryView()->_normalAchievementText->text(), "0%");
}

}  // namespace
// The mirror behind the list: the pictures of the chapter's story places are asked for (none is
// on the server here: each asked for is logged), the newest story's place first; the list's focus
// on another place changes the picture, and a tap on a story of another place changes it before
// the move.
TEST_F(QuestStorySelectTest, QuestStorySelectMirrorFollowsTheFocusedPlaceAndChangesBeforeTheMove) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->MirrorPlaceList(), (std::vector<std::pair<int32_t, int32_t>>{{3, 1}, {4, 2}}));
  EXPECT_EQ(screen->StoryModel()->FirstMirrorLocationId, 4) << "the newest story's place";
  EXPECT_TRUE(world.LogContains("quest mirror: no picture quest_mirror_4_2"));
  QuestMirrorView* mirror = screen->StoryView()->_questMirrorView.get();
  ASSERT_NE(mirror, nullptr);
  // The focus moves to story 1's place: the mirror is asked for its picture.
  auto story1 = screen->StoryModel()->NormalCellDataList().back();
  ASSERT_EQ(story1->MainStoryModel->StoryId(), 1);
  screen->StoryModel()->SetFocusedCellData(screen->StoryModel()->NormalCellDataList().front());
  world.Tick();
  ASSERT_NE(screen->StoryView()->ScrollView->FindCell(1), nullptr);
  ASSERT_TRUE(engine::testing::Tap(screen->StoryView()->ScrollView->FindCell(1)->_button));
  EXPECT_TRUE(world.LogContains("quest mirror: no picture quest_mirror_3_1"));
  EXPECT_EQ(screen->StoryModel()->FocusedCellData(), story1);
  auto* episodes = Current<QuestEpisodeSelectScreenPresenter>();
  ASSERT_NE(episodes, nullptr) << "the move follows the mirror's change";
  EXPECT_EQ(episodes->EpisodeModel()->SelectingStoryId(), 1);
}

// The UI fades in on entry; the move to the episode select fades it out, sounds the mirror, and
// raises the zoom blur to its handed-over values; the blur stays off otherwise.
TEST_F(QuestStorySelectTest, QuestStorySelectFadesItsUiAndRaisesTheBlurTowardsTheEpisodeSelect) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  QuestStorySelectScreenView* view = screen->StoryView();
  ASSERT_TRUE(view->_uiRootCanvasGroup && view->_radialBlur);
  EXPECT_FLOAT_EQ(view->_uiRootCanvasGroup->alpha(), 1);
  EXPECT_TRUE(view->_uiRootCanvasGroup->blocksRaycasts());
  EXPECT_FALSE(view->_radialBlur->enabled());
  EXPECT_FLOAT_EQ(view->_radialBlur->BlurDist(), 0);
  EXPECT_FLOAT_EQ(view->_radialBlur->BlurStrength(), 0);
  EXPECT_FLOAT_EQ(view->_radialBlur->BlurColorStrength(), 0);
  EXPECT_FALSE(screen->StoryModel()->IsNewChapterOpen);
  EXPECT_TRUE(engine::FindObjectsOfType<OutGameUpgradeEffectView>().empty()) << "no announcement ended";
  // The difficulty on show takes no tap: a touch where its button lies changes nothing.
  EXPECT_FALSE(screen->StoryView()->_normalDifficultyButton->IsInteractable());
  engine::InputSimulator::Tap(screen->StoryView()->_normalDifficultyButton->gameObject());
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty, QuestDifficulty::Normal);
  EXPECT_EQ(screen->StoryModel()->Difficulty(), QuestDifficulty::Normal);

  LudraSoundManager::ClearRecordedSystemSe();
  engine::Ref<QuestStorySelectScreenView> alive(view);
  engine::Ref<RadialBlur> blur(view->_radialBlur.get());
  engine::Ref<engine::CanvasGroup> group(view->_uiRootCanvasGroup.get());
  float dist = 0, strength = 0, colorStrength = 0, alpha = 1;
  bool enabled = false;
  ASSERT_TRUE(view->_questMirrorView && view->_questMirrorView->_3dCameraController);
  engine::Ref<OutGame3dCameraController> cameraController(view->_questMirrorView->_3dCameraController.get());
  engine::Ref<engine::Camera> camera(cameraController->_camera.get());
  ASSERT_TRUE(camera);
  float fieldOfView = 0;
  auto command = OutGame3dCameraController::CommandType::Loop;
  LudraModalManager::Instance();
  world.Tick();
  const int32_t newest = screen->StoryModel()->NormalCellDataList().front()->MainStoryModel->StoryId();
  ASSERT_NE(view->ScrollView->FindCell(newest), nullptr);
  ASSERT_TRUE(engine::testing::Tap(view->ScrollView->FindCell(newest)->_button));
  // The last values the story select showed before it went.
  world.TickUntil(
      [&] {
        if (!alive) return true;
        dist = blur->BlurDist();
        strength = blur->BlurStrength();
        colorStrength = blur->BlurColorStrength();
        enabled = blur->enabled();
        alpha = group->alpha();
        if (camera) fieldOfView = camera->fieldOfView;
        if (cameraController) command = cameraController->CurrentCommandType();
        return false;
      },
      600);
  EXPECT_FALSE(alive);
  // The screen went only once the camera had flown out to the end of its flight (field of view
  // 35 down to 30).
  EXPECT_EQ(command, OutGame3dCameraController::CommandType::CameraOut);
  EXPECT_NEAR(fieldOfView, 30, 1e-2);
  EXPECT_TRUE(enabled);
  EXPECT_NEAR(dist, 0.01f, 1e-4);
  EXPECT_NEAR(strength, 0.7f, 1e-3);
  EXPECT_NEAR(colorStrength, 0.02f, 1e-4);
  EXPECT_FLOAT_EQ(alpha, 0);
  std::vector<SeDefine::System> played;
  for (const auto& r : LudraSoundManager::RecordedSystemSe()) played.push_back(r.se);
  EXPECT_EQ(std::count(played.begin(), played.end(), SeDefine::System::ItemViewEffect), 1);
  auto* episodes = Current<QuestEpisodeSelectScreenPresenter>();
  ASSERT_NE(episodes, nullptr);
  // Before the move: story 2's scene background (place 4, situation 2), then the character pack
  // of its latest episode (201: character 7, variation 2), each behind the bar with input held
  // off; the background goes over to the episode select and input is back.
  EXPECT_EQ(downloads, (std::vector<std::vector<std::string>>{{"adv/bg/bg_4_2"}, {"adv/chr/7/2/pack"}}));
  EXPECT_EQ(modalDuringDownload, (std::vector<bool>{true, true}));
  EXPECT_EQ(episodes->BackgroundPath(), "adv/bg/bg_4_2");
  EXPECT_FALSE(
      LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(ExtensionModalType::TransitionScreen)));
}

// Before the move the story's newest released episode's 2D character goes into the cache, drawn by
// the background's camera and hidden; a story without released episodes caches nothing.
TEST_F(QuestStorySelectTest, QuestStorySelectCachesTheNewestEpisodesCharacterHiddenForTheEpisodeSelect) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  auto* manager = CharacterCubismManager::Instance();
  manager->DestroyAllCubismCharacter();
  for (const auto& [cell, cached] : std::vector<std::pair<std::shared_ptr<QuestStorySelectScrollViewCellData>, bool>>{
           {nullptr, false}, {screen->StoryModel()->NormalCellDataList().front(), true}}) {
    SCOPED_TRACE(cached ? "story 2" : "no story");
    engine::Coroutine run =
        screen->StartCoroutine(QuestStorySelectScreenPresenter::CacheCubismCharacterUseInEpisodeSelectEnumerator(cell));
    ASSERT_TRUE(world.TickUntil([&] { return !run.IsRunning(); }, 300));
    EXPECT_EQ(manager->IsCachedCharacter(7, 2), cached);
  }
  ASSERT_EQ(screen->StoryModel()->NormalCellDataList().front()->MainStoryModel->StoryId(), 2);
  ASSERT_EQ(manager->CachedCharacters().size(), 1u);
  EXPECT_FALSE(manager->CachedCharacters().front()->IsActive());
  ASSERT_NE(BackgroundManager::Instance()->OriginalBackgroundCamera(), nullptr);
  EXPECT_EQ(manager->RenderCamera(), BackgroundManager::Instance()->OriginalBackgroundCamera());
}

// Fetched ahead: the mirror pictures of the reached stories (each once, in order of first
// appearance), then the opened story's background and its latest episode's character pack.
TEST_F(QuestStorySelectTest, QuestStorySelectFetchesTheReachedStoriesPicturesAndTheOpenedStorysScene) {
  auto* screen = Enter();
  ASSERT_NE(screen, nullptr);
  const std::vector<std::string> mirrors{ResourcePathUtility::GetQuestMirrorBackgroundPath(3, 1),
                                         ResourcePathUtility::GetQuestMirrorBackgroundPath(4, 2)};
  EXPECT_EQ(screen->GetMirrorBackgroundPathList(), mirrors);
  EXPECT_EQ(screen->GetPredownloadAssetkeyList(), mirrors) << "no opened story yet";
  DataManager::MutablePlayerData().PlayerInfo.OpenedStoryId = 2;
  std::vector<std::string> all = mirrors;
  all.push_back(ResourcePathUtility::GetAdvBackgroundImagePath(4, 2));
  all.push_back(ResourcePathUtility::GetAdvChrPack(7, 2));
  EXPECT_EQ(screen->GetPredownloadAssetkeyList(), all);
}

}  // namespace Ludra
