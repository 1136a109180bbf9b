// The episode select: its cells per difficulty, the chapter's ratios, switching the difficulty,
// and a tap that writes the quest stage storage before the party select.
#include "client/features/quest/ui/quest_episode_select_screen.h"

#include <gtest/gtest.h>

#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/background_manager.h"

#include "client/features/quest/quest_condition_checker.h"

#include "client/portraits/portrait_character_manager.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/quest/quest_install.h"
#include "client/features/quest/quest_next_screen.h"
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

// The clock every test runs at. A row starting at 1 has long begun, while one starting at
// kEpisodeNow + 99 still lies ahead and must stay out of lists and ratios.
constexpr int32_t kEpisodeNow = 1'700'000'000;

Row SelectEpisode(int32_t id, int32_t story, int32_t no, int32_t difficulty, int32_t start = 1, int32_t enemy = 1) {
  return {{"main_episode_id", S(id)}, {"main_story_id", S(story)},   {"episode_no", S(no)},     {"difficulty", S(difficulty)},
          {"start_date", S(start)},   {"enemy_manage_id", S(enemy)}, {"consume_stamina", "10"}, {"name", "E" + S(id)},
          {"character_id", "7"},      {"variation_id", "2"},         {"serif", "Line " + S(id)}};
}

// Builds the player's record of an episode. The three flags are its stars, so 1, 1, 0 counts as
// two. The ratio of 201 shows that a story-only episode counts three stars from its first clear
// alone, with all flags at 0.
MainEpisodeInfo SelectRecord(int32_t id, int32_t firstClear, int32_t f1, int32_t f2, int32_t f3) {
  MainEpisodeInfo r;
  r.MainEpisodeId = id;
  r.ChallengeCount = 1;
  r.FirstClearTime = firstClear;
  r.EvaluationId1ClearFlg = f1;
  r.EvaluationId2ClearFlg = f2;
  r.EvaluationId3ClearFlg = f3;
  return r;
}

// Every screen test starts from the same master file and player records and then calls Arrive.
// Anything a test changes in process-wide state has to be set again in SetUp or cleared in
// TearDown, or it leaks into the next test.
class QuestEpisodeSelectTest : public ::testing::Test {
 protected:
  // The tables, hooks and player data must all be in place before a test arrives at the screen,
  // because the cells and ratios are built on the way in. A test that needs another starting state
  // changes it between SetUp and Arrive.
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Chapter 10: stories 1 and 2 (started) and 3 (not started). Story 1: 101, 102 normal, 103
    // normal not started yet, 111 hard; story 2: 201 story-only normal.
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainStory>(
             {{{"main_story_id", "1"}, {"main_chapter_id", "10"}, {"story_no", "3"}, {"name", "Dawn"}, {"start_date", "1"}},
              {{"main_story_id", "2"}, {"main_chapter_id", "10"}, {"start_date", "1"}},
              {{"main_story_id", "3"}, {"main_chapter_id", "10"}, {"start_date", S(kEpisodeNow + 99)}}}),
         TableOf<MasterMainChapter>({{{"main_chapter_id", "10"}, {"chapter_no", "1"}}}),
         TableOf<MasterMainEpisode>({SelectEpisode(101, 1, 1, 1), SelectEpisode(102, 1, 2, 1),
                                     SelectEpisode(103, 1, 3, 1, kEpisodeNow + 99), SelectEpisode(111, 1, 1, 2),
                                     SelectEpisode(201, 2, 1, 1, 1, 0), SelectEpisode(301, 3, 1, 1)}),
         TableOf<MasterPlayerLevel>({{{"level", "5"}, {"stamina_max", "100"}, {"stamina_recover_time", "300"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The texts are formats with {0}, so a ratio of 88 comes out as "88%". The expected strings in
    // the tests depend on this table, not on the shipped texts.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nQuestHeader_AchievementRatio,{0}%\nQuest_ChapterCount,Chapter {0}\n"
                            "Quest_OmissionStoryCount,Story {0}\nQuestEpisodeMissionViewFirstClearGetItemText,First clear\n");
    // The source is set first, so that the update right after it takes over the fixed time instead
    // of the real one.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kEpisodeNow; };
    ServerTimeUtility::UpdateLocalTime();
    Popups::RegisterCommonPopupTemplates();
    RegisterQuestTemplates();
    // Arrive goes through QuestNextScreen::Move, so the hook that sets up the arriving quest
    // screen has to be set before the first arrival.
    QuestNextScreen::ArrivalSetUpHook() = SetUpQuestScreenOnArrival;
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.Level = 5;
    // Stamina is well above the 10 an episode costs, so a tap gets through the start checks. The
    // update time equals the current time, which leaves no recovery pending.
    p.PlayerInfo.Stamina = 100;
    p.PlayerInfo.StaminaUpdateTime = kEpisodeNow;
    // 101: 2 stars; 102: 3; 103 (not started): ignored; 111: 1; 201 read: 3.
    p.MainEpisodeList = {SelectRecord(101, 5, 1, 1, 0), SelectRecord(102, 5, 1, 1, 1), SelectRecord(103, 5, 1, 1, 1),
                         SelectRecord(111, 5, 1, 0, 0), SelectRecord(201, 5, 0, 0, 0)};
    // The saved difficulty decides which list is on show on arrival. It is written for each test
    // because switching to hard saves that choice and TearDown does not restore it.
    LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty = QuestDifficulty::Normal;
    world.Tick();
  }
  // Undoes the process-wide state: player data, time source, singletons and master environment.
  // The screen manager is among the singletons, so screen pointers from Arrive must not be used
  // after this.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Arrives as after a battle of story 1.
  QuestEpisodeSelectScreenPresenter* Arrive(int32_t storyId) {
    // The storyId travels in the move as SelectingStoryId and reaches the model from there. No end
    // callback is needed here.
    InGameNextScreenMove move;
    move.Screen = InGameExitScreen::QuestEpisodeSelectScreen;
    move.SelectingStoryId = storyId;
    QuestNextScreen::Move(move, nullptr);
    QuestEpisodeSelectScreenPresenter* screen = nullptr;
    // The current screen is looked up again on each check, because it is replaced during the
    // transition. Waiting for IsScreenChanging to end means the in-animation is over when the test
    // goes on.
    world.TickUntil(
        [&] {
          screen = dynamic_cast<QuestEpisodeSelectScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
          return screen && !LudraTransitionScreenManager::Instance()->IsScreenChanging();
        },
        600);
    // Null when the screen current at the last check is of another type, so callers assert on the
    // result before using it.
    return screen;
  }
  // The list's cell of an episode, once the list has laid it out.
  QuestEpisodeSelectScrollViewCell* Cell(QuestEpisodeSelectScreenPresenter* s, int32_t episodeId) {
    // Null for an episode that the list does not show. Tests look the cell up again after changing
    // the list or the view instead of keeping an old pointer.
    return s->EpisodeView()->ScrollView->FindCell(episodeId);
  }
  // Reads the model's list in display order, not the laid-out cells. It is therefore right
  // immediately after a switch, while Cell needs a tick first.
  std::vector<int32_t> Shown(QuestEpisodeSelectScreenPresenter* s) {
    std::vector<int32_t> ids;
    for (const auto& c : s->EpisodeModel()->CurrentShowCellDataList()) ids.push_back(c->MainEpisodeInfoModel->EpisodeId());
    return ids;
  }
  // As a fixture member it is constructed before SetUp and destroyed after TearDown, so the
  // singletons are removed while the world still exists.
  Zel::UI::testing::GameWorld world;
};

// The extra lists a battle leads back to, over recording screens of their names.
class QuestNextScreenExtraTest : public QuestEpisodeSelectTest {
 protected:
  class Arrival : public LudraScreenPresenter {
   public:
    // AddComponent creates the component without arguments, so the template fills the name in
    // afterwards.
    ScreenName name = ScreenName::None;
    ScreenName GetScreenName() const override { return name; }
  };
};

// Each round starts again at the episode select and leaves it for one of the extra lists, so the
// discard of the old screen is checked for every target.
TEST_F(QuestNextScreenExtraTest, QuestNextScreenExtraListsArriveUnderBlackWithTheEndCallback) {
  for (ScreenName target : {ScreenName::ExtraQuestTopScreen, ScreenName::DailyQuestScreen, ScreenName::TimeQuestScreen,
                            ScreenName::ExtraQuestReleaseEpisodeScreen}) {
    SCOPED_TRACE(ScreenNameText(target));
    // The template is registered under the screen's own name, and each target gets its own
    // capture, so one stub class serves all four screens.
    engine::Templates::Register(std::string(ScreenNameText(target)), [target] {
      auto* go = engine::GameObject::Create(std::string(ScreenNameText(target)));
      go->AddComponent<Arrival>()->name = target;
      return go;
    });
    ASSERT_NE(Arrive(1), nullptr);
    InGameNextScreenMove move;
    // The cast relies on both enums having the same value for these screens. Renumbering one of
    // them would send the move elsewhere and let the wait below run out.
    move.Screen = static_cast<InGameExitScreen>(target);
    int ended = 0;
    QuestNextScreen::Move(move, [&ended] { ++ended; });
    auto* m = LudraTransitionScreenManager::Instance();
    ASSERT_TRUE(world.TickUntil([&] { return m->CurrentScreenName() == target && !m->IsScreenChanging(); }, 600));
    // The extra ticks give a second call of the callback time to happen, so the count of 1 means
    // exactly once and not merely at least once.
    world.Ticks(3);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(UIRootManager::Instance()->GetLoadingPresenter()->Model()->LoadingType(), LoadingConst::Type::Black);
    EXPECT_FALSE(m->FindStackScreen(ScreenName::QuestEpisodeSelectScreen)) << "the screen left is discarded";
  }
}

// 7 of 9 is 77.7 and becomes 77, and 1 of 3 becomes 33, so 100 appears only when everything is
// reached. The 0 of 0 case must give 0 rather than divide by zero.
TEST(QuestEpisodeSelectRatio, RoundsDownAndAnEmptyChapterIsZero) {
  struct Case {
    int32_t value, total, ratio;
  } cases[] = {{7, 9, 77}, {9, 9, 100}, {0, 9, 0}, {0, 0, 0}, {1, 3, 33}};
  for (const auto& c : cases)
    EXPECT_EQ(QuestEpisodeSelectScreenPresenter::CalcRatio(c.value, c.total), c.ratio) << c.value << "/" << c.total;
}

// The ratio covers the whole chapter, so 201 of story 2 counts although story 1 is on show. The
// data would expose a missing start check: 8 of 9 stars give 88, but counting 103 with its three
// recorded stars would give 11 of 12, or 91, and counting 301 of the unstarted story would give 8
// of 12, or 66.
TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectCellsNewestFirstPerDifficultyWithTheChaptersRatios) {
  auto* screen = Arrive(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->EpisodeModel()->SelectingStoryId(), 1);
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{102, 101})) << "103 has not started";
  ASSERT_NE(screen->EpisodeModel()->FocusedCellData(), nullptr);
  EXPECT_EQ(screen->EpisodeModel()->FocusedCellData()->MainEpisodeInfoModel->EpisodeId(), 102);
  // Normal: 101, 102, 201 opened (9 stars), 2 + 3 + 3 reached: 88; hard: 111, 1 of 3: 33.
  EXPECT_EQ(screen->EpisodeView()->_normalAchievementText->text(), "88%");
  EXPECT_EQ(screen->EpisodeView()->_hardAchievementText->text(), "33%");
  EXPECT_EQ(screen->EpisodeView()->_storyTitleText->text(), "Dawn");
  // The chapter number is shown as a kanji numeral, the story number in ordinary digits. The 3 is
  // the story_no of story 1, not its id.
  EXPECT_EQ(screen->EpisodeView()->_chapterCountText->text(), "Chapter 一");
  EXPECT_EQ(screen->EpisodeView()->_storyCountText->text(), "Story 3");
  // Normal chosen: not pressable, its sprite; hard pressable with the sort-menu-off sprite.
  auto sprite = [](LudraButton* b) { return b->gameObject()->GetComponent<LudraImageCustom>()->SpriteName(); };
  // The header object is kept across the switches below; only its buttons, sprites and materials
  // change.
  auto* header = screen->EpisodeView()->HeaderButtonView.get();
  EXPECT_FALSE(header->NormalDifficultyButton->interactable());
  EXPECT_EQ(sprite(header->NormalDifficultyButton.get()), "quest_button_normal");
  EXPECT_TRUE(header->HardDifficultyButton->interactable());
  EXPECT_EQ(sprite(header->HardDifficultyButton.get()), "sort_menu_off");
  EXPECT_FALSE(header->_storyTitleRoot->activeSelf());

  // The hard button switches and saves; pressing it again does nothing.
  EXPECT_TRUE(engine::testing::Tap(screen->EpisodeView()->_hardDifficultyButton));
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty, QuestDifficulty::Hard);
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{111}));
  // Uses the raw simulator because the button no longer takes input, and the checked Tap used
  // above is expected to succeed. The saved difficulty must stay Hard.
  engine::InputSimulator::Tap(screen->EpisodeView()->_hardDifficultyButton->gameObject());  // now not interactable
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty, QuestDifficulty::Hard);
  EXPECT_EQ(sprite(header->HardDifficultyButton.get()), "quest_button_hard");
  // The outline of the ratio text follows the choice: OutlineHard while hard is on show,
  // OutlineBlackThin once normal is chosen again.
  EXPECT_EQ(header->_hardDifficultyAchievementText->material()->name(), "OutlineHard");
  EXPECT_TRUE(header->NormalDifficultyButton->interactable());
  // The model's list has already changed, but the cells are only looked up after a tick, when the
  // list has laid them out. Cells of the other difficulty must then be gone.
  world.Tick();
  EXPECT_NE(Cell(screen, 111), nullptr);
  EXPECT_EQ(Cell(screen, 101), nullptr);
  EXPECT_TRUE(engine::testing::Tap(screen->EpisodeView()->_normalDifficultyButton));
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{102, 101}));
  EXPECT_EQ(header->_hardDifficultyAchievementText->material()->name(), "OutlineBlackThin");
  world.Tick();
  EXPECT_NE(Cell(screen, 102), nullptr);
  EXPECT_NE(Cell(screen, 101), nullptr);
}

TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectCellsShowTheirPartsAndTheViewChangeKeepsTheList) {
  auto* screen = Arrive(1);
  ASSERT_NE(screen, nullptr);
  auto* cell = Cell(screen, 102);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->gameObject()->name(), "EpisodeCell_102");
  // All three parts are dereferenced further down, so a missing one has to end the test here.
  ASSERT_TRUE(cell->NotifyBossQuestView && cell->MissionView && cell->CommonView);
  EXPECT_TRUE(cell->NotifyBossQuestView->gameObject()->activeSelf());
  EXPECT_FALSE(cell->MissionView->gameObject()->activeSelf());
  EXPECT_EQ(cell->NotifyBossQuestView->_titleText->text(), "E102");
  EXPECT_EQ(cell->NotifyBossQuestView->_consumptionLifeText->text(), "10");
  EXPECT_EQ(cell->NotifyBossQuestView->_titleText->fontSize(), 28);
  // Taken before the view change and compared after it: switching between episode and mission view
  // must not scroll the player away from the current cell.
  const engine::Vector2 before = screen->EpisodeView()->ScrollView->GetScrollPosition();

  EXPECT_TRUE(engine::testing::Tap(screen->EpisodeView()->_viewChangeButton));
  world.Tick();
  EXPECT_EQ(Shown(screen), (std::vector<int32_t>{102, 101}));
  // Fetched again, since changing the view may have given the episode another cell object.
  cell = Cell(screen, 102);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->NotifyBossQuestView->gameObject()->activeSelf());
  EXPECT_TRUE(cell->MissionView->gameObject()->activeSelf());
  EXPECT_EQ(screen->EpisodeView()->ScrollView->GetScrollPosition().y, before.y);
  // The view type is held by each cell's data as well as by the model, so every shown cell has to
  // have been switched, not just the visible ones.
  for (const auto& c : screen->EpisodeModel()->CurrentShowCellDataList())
    EXPECT_EQ(c->Type, QuestEpisodeSelectScrollViewCellData::ViewType::Mission);

  // Back to the episode view.
  EXPECT_TRUE(engine::testing::Tap(screen->EpisodeView()->_viewChangeButton));
  world.Tick();
  EXPECT_TRUE(Cell(screen, 101)->NotifyBossQuestView->gameObject()->activeSelf());
}

// Episode 201 has enemy_manage_id 0. Without a battle there are no evaluations to list, so the
// mission part swaps them for the first-clear text.
TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectABattleLessEpisodesMissionPartShowsTheFirstClearText) {
  auto* screen = Arrive(2);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(engine::testing::Tap(screen->EpisodeView()->_viewChangeButton));
  world.Tick();
  auto* cell = Cell(screen, 201);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->MissionView->gameObject()->activeSelf());
  EXPECT_TRUE(cell->MissionView->_firstGetItemText->gameObject()->activeSelf());
  EXPECT_FALSE(cell->MissionView->_questEvaluationRoot->activeSelf());
}

TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectTapWritesTheStorageThenMovesToPartySelect) {
  auto* screen = Arrive(1);
  ASSERT_NE(screen, nullptr);
  auto& storage = QuestStageStorageModel::Instance();
  // Set to Multi beforehand so that the Solo found at the end can only come from the tap.
  storage.SetMultiSoloType(MultiSoloType::Multi);
  world.Tick();
  ASSERT_NE(Cell(screen, 101), nullptr);
  // On arrival 102 is the focused cell. Tapping 101 shows that the storage takes the tapped
  // episode and not the focused one.
  EXPECT_TRUE(engine::testing::Tap(Cell(screen, 101)->_cellButton));
  // The request for the party select is recognised by its refusal in the log. The storage has to
  // be written by the time the move is asked for, so it is checked right after.
  ASSERT_TRUE(world.TickUntil([&] { return world.LogContains("MoveScreen refused: PartySelectScreen"); }, 300));
  EXPECT_EQ(storage.SelectedEpisodeId(), 101);
  EXPECT_EQ(storage.QuestType(), QuestType::Main);
  EXPECT_EQ(storage.MultiQuestData().MultiSoloType, MultiSoloType::Solo);
  ASSERT_NE(storage.EpisodeInfoModelBase(), nullptr);
  EXPECT_EQ(storage.EpisodeInfoModelBase()->EpisodeId(), 101);
}

TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectCharacterTopMoveAsksForTheCharacterTop) {
  auto* screen = Arrive(1);
  ASSERT_NE(screen, nullptr);
  // Called directly; as with the party select, the refusal in the log proves that the move was
  // requested.
  screen->TransitionToCharacterTopScreen();
  EXPECT_TRUE(world.TickUntil([&] { return world.LogContains("MoveScreen refused: CharacterTopScreen"); }, 300));
}

// The camera renders in 3D and is not reached by fading the UI, so it is checked by its own active
// state in both directions.
TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectHidingTheScreensObjectsHidesItsCamera) {
  auto* screen = Arrive(1);
  ASSERT_NE(screen, nullptr);
  engine::GameObject* camera = screen->EpisodeView()->_camera.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->activeSelf());
  screen->SetAllObjectVisible(false);
  EXPECT_FALSE(camera->activeSelf());
  screen->SetAllObjectVisible(true);
  EXPECT_TRUE(camera->activeSelf());
}

// After a battle the screen's own fade and hide reach the UI; after the story select the view
// alone fades it (once the blur has cleared), so the screen base leaves it alone.
TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectHidingTheScreenHidesItsUiUnlessItCameFromTheStorySelect) {
  auto* screen = Arrive(1);
  ASSERT_NE(screen, nullptr);
  engine::CanvasGroup* ui = screen->EpisodeView()->_uiRootCanvasGroup.get();
  ASSERT_NE(ui, nullptr);
  EXPECT_FLOAT_EQ(ui->alpha(), 1);
  screen->SetAllObjectVisible(false);
  EXPECT_FLOAT_EQ(ui->alpha(), 0);
  // An alpha of 0 alone would leave an invisible UI that still catches taps, so the raycasts have
  // to be off too.
  EXPECT_FALSE(ui->blocksRaycasts());
  screen->SetAllObjectVisible(true);
  EXPECT_FLOAT_EQ(ui->alpha(), 1);

  auto* manager = LudraTransitionScreenManager::Instance();
  // The episode select is disposed on the way out, so the next arrival is a new screen that came
  // from the story select.
  manager->MoveScreen(ScreenName::QuestStorySelectScreen, {.dispose = true});
  ASSERT_TRUE(world.TickUntil(
      [&] { return manager->CurrentScreenName() == ScreenName::QuestStorySelectScreen && !manager->IsScreenChanging(); }, 600));
  manager->MoveScreen<QuestEpisodeSelectScreenPresenter>(
      ScreenName::QuestEpisodeSelectScreen,
      {.dispose = true, .makeScreenAhead = true, .sendParam = [](QuestEpisodeSelectScreenPresenter* p) {
         p->SetSelectingStoryId(1);
       }});
  // Until this check reassigns it, screen still points at the disposed presenter from the first
  // arrival.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        screen = dynamic_cast<QuestEpisodeSelectScreenPresenter*>(manager->CurrentScreen());
        return screen && !manager->IsScreenChanging();
      },
      600));
  // With no canvas group registered, the screen base has nothing to fade, and the view's own fade
  // after the blur is not disturbed.
  EXPECT_TRUE(screen->EpisodeView()->CanvasGroups.empty());
}

TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectAStoryWithoutOpenedEpisodesShowsAnEmptyList) {
  // Story 2 has only the normal episode 201, so hard leaves the list empty. The choice must be
  // saved before Arrive, since arrival reads it.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty = QuestDifficulty::Hard;
  auto* screen = Arrive(2);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Shown(screen).empty());
  EXPECT_EQ(screen->EpisodeModel()->FocusedCellData(), nullptr);
  EXPECT_FALSE(screen->GetCubismCharacterInitialParametor().has_value()) << "no standing character";
  world.Tick();
  EXPECT_EQ(Cell(screen, 201), nullptr);
}

TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectTheBlurFallsOffWhileTheBackgroundGrowsOnlyAfterTheStorySelect) {
  const std::string path =
      ResourcePathUtility::GetAdvBackgroundImagePath(MainStoryMasterModel(1).Location(), MainStoryMasterModel(1).Situation());
  // Empty while the background manager, the background of this path or its image does not exist,
  // so it can be asked at any point of a transition. The background is looked up anew on each call
  // instead of being held.
  auto backgroundScale = [&]() -> std::optional<float> {
    BackgroundPresenter* bg = BackgroundManager::Exist() ? BackgroundManager::Instance()->GetBackgroundPresenter(path) : nullptr;
    if (!bg || !bg->_background) return std::nullopt;
    return bg->_background->transform()->localScale().x;
  };
  // after a battle: no blur, the background at 1.1
  auto* screen = Arrive(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->EpisodeView()->_radialBlur->IsBlurRun());
  EXPECT_FALSE(screen->EpisodeView()->_radialBlur->_image->enabled());
  ASSERT_TRUE(backgroundScale().has_value());
  EXPECT_FLOAT_EQ(*backgroundScale(), 1.1f);
  EXPECT_FLOAT_EQ(screen->EpisodeView()->_uiRootCanvasGroup->alpha(), 1) << "the UI faded in";

  // from the story select: the blur starts at the handed-over values and clears in 0.5 s while
  // the background grows from 1.0 to 1.1
  auto* manager = LudraTransitionScreenManager::Instance();
  manager->MoveScreen(ScreenName::QuestStorySelectScreen, {.dispose = true});
  ASSERT_TRUE(world.TickUntil(
      [&] { return manager->CurrentScreenName() == ScreenName::QuestStorySelectScreen && !manager->IsScreenChanging(); }, 600));
  manager->MoveScreen<QuestEpisodeSelectScreenPresenter>(
      ScreenName::QuestEpisodeSelectScreen,
      {.dispose = true, .makeScreenAhead = true, .sendParam = [&](QuestEpisodeSelectScreenPresenter* p) {
         p->SetBackgroundPath(path);
         p->SetSelectingStoryId(1);
       }});
  // Samples from the first check at which the blur runs; firstDist being set keeps later ticks
  // from overwriting them.
  std::optional<float> firstDist, firstScale, firstAlpha;
  ASSERT_TRUE(world.TickUntil(
      [&] {
        screen = dynamic_cast<QuestEpisodeSelectScreenPresenter*>(manager->CurrentScreen());
        if (screen && !firstDist && screen->EpisodeView()->_radialBlur->IsBlurRun()) {
          firstDist = screen->EpisodeView()->_radialBlur->BlurDist();
          firstScale = backgroundScale();
          firstAlpha = screen->EpisodeView()->_uiRootCanvasGroup->alpha();
        }
        return screen && !manager->IsScreenChanging();
      },
      600));
  ASSERT_TRUE(firstDist.has_value()) << "the blur ran";
  // The blur may already have moved a little by the first sample, so the checks are bounds: at
  // most the starting distance of 0.01, and a scale still short of 1.1.
  EXPECT_LE(*firstDist, 0.01f);
  ASSERT_TRUE(firstScale.has_value());
  EXPECT_LT(*firstScale, 1.1f);
  // The UI waits for the blur to clear, then fades in.
  EXPECT_FLOAT_EQ(firstAlpha.value_or(-1), 0);
  EXPECT_FLOAT_EQ(screen->EpisodeView()->_uiRootCanvasGroup->alpha(), 1);
  auto* blur = screen->EpisodeView()->_radialBlur.get();
  // Once cleared, the blur is switched off as well as zeroed.
  EXPECT_FALSE(blur->IsBlurRun());
  EXPECT_FLOAT_EQ(blur->BlurDist(), 0);
  EXPECT_FLOAT_EQ(blur->BlurStrength(), 0);
  EXPECT_FLOAT_EQ(blur->BlurColorStrength(), 0);
  EXPECT_FLOAT_EQ(*backgroundScale(), 1.1f);
  EXPECT_EQ(blur->BlurMaterial()->shader()->name(), GrabRadialBlurController::ShaderPath);
  // the reverse rises to the handed-over values while the background shrinks back to 1.0
  screen->StartCoroutine(screen->EpisodeView()->ShowBlurEnumerator(path));
  // Long enough for the rise to finish, so the values below are its end values and can be compared
  // exactly. The blur stays on at full strength afterwards, unlike after clearing.
  world.Ticks(45);
  EXPECT_TRUE(blur->IsBlurRun());
  EXPECT_FLOAT_EQ(blur->BlurDist(), 0.01f);
  EXPECT_FLOAT_EQ(blur->BlurStrength(), 0.7f);
  EXPECT_FLOAT_EQ(blur->BlurColorStrength(), 0.02f);
  EXPECT_FLOAT_EQ(*backgroundScale(), 1.0f);
  // The material is read one tick after the controller's own values, giving the shader property
  // time to follow them.
  world.Tick();
  EXPECT_FLOAT_EQ(blur->BlurMaterial()->GetFloat(GrabRadialBlurController::kStrengthProperty), 0.7f);
}

TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectTheFocusedEpisodesCharacterStandsBesideTheListWithItsLine) {
  auto* screen = Arrive(1);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsCreateBalloon());
  const auto talk = screen->GetCubismCharacterInitialParametor();
  ASSERT_TRUE(talk.has_value());
  EXPECT_EQ(talk->CharacterData.CharacterId, 7);
  EXPECT_EQ(talk->CharacterData.VariationId, 2);
  // Compared with the shared position rule for character 7 rather than with fixed coordinates, so
  // tuning the positions does not break this test.
  EXPECT_EQ(talk->CharacterData.CubismCharacterPosition, QuestConditionChecker::GetQuestSelectCharacterPosition(7));
  EXPECT_EQ(talk->BalloonData.Size, (engine::Vector2{600, 192}));
  EXPECT_EQ(talk->BalloonData.SerifText, "Line 102");
  EXPECT_EQ(talk->EndAnimationMotionData, CubismMotionSet{});
}

// While the screen shows, the 2D character cache is reserved for the focused episode's character;
// leaving frees it.
TEST_F(QuestEpisodeSelectTest, QuestEpisodeSelectReservesTheFocusedCharacterUntilItLeaves) {
  auto* screen = Arrive(1);
  ASSERT_NE(screen, nullptr);
  auto* manager = CharacterCubismManager::Instance();
  EXPECT_EQ(manager->ForceCubismCharacterIdKey, CharacterCubismManager::GetCharacterKey(7, 2));
  // Clearing the key and the focused cell first means the key found below can only come from a new
  // reservation. The list itself still rests on 102, so the focus change finds that cell and
  // reserves character 7 with variation 2 again.
  manager->ForceCubismCharacterIdKey.clear();
  // Another episode fitted in the list reserves again.
  screen->EpisodeModel()->SetFocusedCellData(nullptr);
  screen->OnCellFocusChanged();
  EXPECT_EQ(manager->ForceCubismCharacterIdKey, CharacterCubismManager::GetCharacterKey(7, 2));
  // Runs the leaving step on its own, without a screen move, so the presenter and its view still
  // exist for the checks after it.
  engine::Coroutine out = screen->StartCoroutine(screen->OnMoveOutEnumerator());
  ASSERT_TRUE(world.TickUntil([&] { return !out.IsRunning(); }, 300));
  EXPECT_EQ(manager->ForceCubismCharacterIdKey, "");
  // With the listener gone, a list that settles late can no longer change the focus or reserve the
  // character again after leaving.
  EXPECT_FALSE(screen->EpisodeView()->ScrollView->PositionFitCommon()->OnFitListener);
}

}  // namespace
}  // namespace Ludra
