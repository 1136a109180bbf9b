/*
 * Lists the opened episodes of one main story, shows the character and line of the focused one,
 * and leads a tapped one through the quest check to the party select. The prepare step turns the
 * story id and the player's records into a normal and a hard cell list in the model, and the saved
 * difficulty picks the one on show. The scroll view works on copies of these cells, so a click or
 * a new focus is traced back to the model's cell through the episode info model that both share.
 * The model's focused cell then decides the character, motion and balloon text. The template at
 * the end must be registered before the screen is built.
 */
#include "client/features/quest/ui/quest_episode_select_screen.h"
#include "client/features/quest/ui/quest_list_screen_template.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/portraits/portrait_character_manager.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

namespace {

// The list's own copy of the model's cells.
QuestEpisodeSelectScrollView::DataList QuestEpisodeSelectListOf(const QuestEpisodeCells& cells) {
  auto list = std::make_shared<std::vector<QuestEpisodeSelectScrollViewCellData>>();
  list->reserve(cells.size());
  // The copy still points to the same MainEpisodeInfoModel, and the click listener and
  // ListFocusedCell find the model's cell by that pointer. Other fields part ways here: a later
  // change of Type on the model's cell does not reach the list's copy.
  for (const auto& c : cells) list->push_back(*c);
  return list;
}

// The list of episode cells filling `parent`: one prototype cell (its button on the cell itself,
// its parts made under it when the list prepares it) in a vertical list.
QuestEpisodeSelectScrollView* BuildQuestEpisodeSelectList(engine::Transform* parent) {
  engine::GameObject* listObject = PopupLayout::MakeRect("EpisodeList", parent, {}, {900, 660});
  listObject->AddComponent<engine::Image>();
  auto parts = ScrollView::BeginScrollListTemplate<QuestEpisodeSelectScrollViewCell>(
      listObject, "EpisodeCell", {860, QuestEpisodeSelectScrollView::kShowCellSize});
  // The prototype is completed between the Begin and End calls, so that it already has its button,
  // canvas group and view root when the list is finished.
  engine::GameObject* cellObject = parts.cell->gameObject();
  cellObject->AddComponent<engine::Image>();
  parts.cell->_cellButton = cellObject->AddComponent<LudraButton>();
  parts.cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  parts.cell->_questViewRoot = cellObject->transform();
  return ScrollView::EndScrollListTemplate<QuestEpisodeSelectScrollView>(parts, false);
}

}  // namespace

// Can be called before the model exists. The id is therefore also kept in pendingStoryId_, and
// OnInitialize and OnPrepareInEnumerator hand it on; only an id above 0 counts there as a named
// story.
void QuestEpisodeSelectScreenPresenter::SetSelectingStoryId(int32_t storyId) {
  pendingStoryId_ = storyId;
  if (auto* m = EpisodeModel()) m->SetSelectingStoryId(storyId);
}

// Sets up the view, waits for the base step and only then connects the buttons and the list.
// Without a view it stops after passing on the story id.
engine::Steps QuestEpisodeSelectScreenPresenter::OnInitialize() {
  if (auto* v = EpisodeView()) {
    v->Initialize();
    if (v->HeaderButtonView) v->HeaderButtonView->SetStoryTitleActive(false);
  }
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  if (auto* m = EpisodeModel(); m && pendingStoryId_ > 0) m->SetSelectingStoryId(pendingStoryId_);
  auto* v = EpisodeView();
  if (!v) co_return;
  // The listeners sit on the view's objects and may be called later, so they hold this reference
  // and test it before using the presenter.
  engine::Ref<QuestEpisodeSelectScreenPresenter> self(this);
  if (v->_normalDifficultyButton)
    v->_normalDifficultyButton->AddClickListener([self] {
      if (self) self->OnNormalDifficultyButtonClicked();
    });
  if (v->_hardDifficultyButton)
    v->_hardDifficultyButton->AddClickListener([self] {
      if (self) self->OnHardDifficultyButtonClicked();
    });
  // The model switches its view type first, and the new type is then read back and applied to the
  // cells.
  if (v->_viewChangeButton)
    v->_viewChangeButton->AddClickListener([self] {
      if (!self || !self->EpisodeModel()) return;
      self->EpisodeModel()->SwitchCellViewType();
      self->OnCellViewChanged(self->EpisodeModel()->GetViewType());
    });
  if (v->ScrollView) {
    v->ScrollView->OnCellButtonClickedListener = [self](QuestEpisodeSelectScrollViewCell* cell) {
      if (!self || !cell || !cell->CellData || !self->EpisodeModel()) return;
      // The clicked cell holds the list's copy, so the model's own cell is looked up among those
      // on show. If none matches, the click does nothing.
      for (const auto& c : self->EpisodeModel()->CurrentShowCellDataList())
        if (c->MainEpisodeInfoModel == cell->CellData->MainEpisodeInfoModel) return self->OnCellButtonClicked(c);
    };
    // OnMoveOutEnumerator takes this listener off again.
    if (auto* fit = v->ScrollView->PositionFitCommon())
      fit->OnFitListener = [self] {
        if (self) self->OnCellFocusChanged();
      };
  }
}

// The order matters: the story id is settled first, since the cells and the ratios are built from
// it. The difficulty is applied after the cells exist, and the character is reserved from the
// focus which that sets. The base step comes after all this, and the background is scaled last.
engine::Steps QuestEpisodeSelectScreenPresenter::OnPrepareInEnumerator() {
  if (auto* m = EpisodeModel(); m && pendingStoryId_ > 0) m->SetSelectingStoryId(pendingStoryId_);
  // A back move (from the party select) names no story: the story of the episode the quest
  // stage storage holds is the one the player came from.
  if (auto* m = EpisodeModel(); m && m->SelectingStoryId() <= 0)
    if (auto main = std::dynamic_pointer_cast<MainEpisodeInfoModel>(QuestStageStorageModel::Instance().EpisodeInfoModelBase()))
      m->SetSelectingStoryId(main->StoryId());
  auto* m = EpisodeModel();
  auto* v = EpisodeView();
  if (m && v && m->SelectingStoryId() > 0) v->SetStroyInfo(m->SelectingStoryId());
  CreateScrollViewCellDataList();
  CalcAndSetAchievementRatio();
  if (m && v && v->HeaderButtonView) {
    // True when at least one cell of the list has an open campaign; an empty list gives false.
    // Both difficulties are asked, so the header can also mark the one that is not on show.
    auto hasCampaign = [](const QuestEpisodeCells& cells) {
      return std::any_of(cells.begin(), cells.end(), [](const auto& c) {
        return MainStoryMasterRepository::IsOpenCampaignEpisode(c->MainEpisodeInfoModel->EpisodeId());
      });
    };
    v->HeaderButtonView->SetNormalCampaignImageActive(hasCampaign(m->NormalCellDataList()));
    v->HeaderButtonView->SetHardCampaignImageActive(hasCampaign(m->HardCellDataList()));
  }
  const QuestDifficulty saved = LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty;
  if (m && v && v->ScrollView) {
    // Creates the cells ahead, spread over steps, from the same list that ApplyDifficulty
    // activates for the saved difficulty below.
    engine::Steps prepare = v->ScrollView->PreCreateCellEnumerator(
        QuestEpisodeSelectListOf(saved == QuestDifficulty::Normal ? m->NormalCellDataList() : m->HardCellDataList()));
    co_yield prepare;
  }
  // Must come before ReserveFocusedCubismCharacter, which reads the focused cell that this call
  // stores in the model.
  ApplyDifficulty(saved);
  if (v) v->SetIsBlurRun(v->IsBlur());
  ReserveFocusedCubismCharacter();
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  // The story background is there once the base step has loaded it.
  if (auto* view = EpisodeView()) view->InitializeBackgroundScale(BackgroundPath());
}

// The blur is taken away first and on its own; the parts that come in together start only after it
// has ended.
engine::Steps QuestEpisodeSelectScreenPresenter::OnInEnumerator() {
  if (auto* v = EpisodeView(); v && v->IsBlur()) {
    engine::Steps blur = v->HideBlurEnumerator(BackgroundPath());
    co_yield blur;
  }
  // The UI, the list and (after the story select, which hid it) the header come in together.
  const bool fromStories = EpisodeView() && EpisodeView()->IsBlur();
  // Each entry has a delay of 0, so the base step, the list, the UI and the header all start at
  // once, and the screen is in when RunParallel ends.
  std::vector<TimedSteps> together;
  together.push_back({0, LudraScreenPresenter::OnInEnumerator()});
  if (auto* v = EpisodeView()) {
    if (v->ScrollView) together.push_back({0, v->ScrollView->ShowEnumerator()});
    together.push_back({0, v->ShowEnumerator()});
  }
  if (fromStories)
    if (HeaderPresenter* header = UIRootManager::HeaderOrNull())
      together.push_back({0, header->ShowEnumerator(true, QuestEpisodeSelectScreenView::kFadeTime)});
  engine::Steps run = RunParallel(this, std::move(together));
  co_yield run;
}

// Builds both difficulty lists from the player's records, so an episode without a record gets no
// cell. A record is kept when it belongs to the selected story and its chapter and its start time
// has been reached. Without player data both lists become empty.
void QuestEpisodeSelectScreenPresenter::CreateScrollViewCellDataList() {
  auto* m = EpisodeModel();
  if (!m) return;
  const int32_t storyId = m->SelectingStoryId();
  const int32_t chapterId = MainStoryMasterModel(storyId).ChapterId();
  QuestEpisodeCells normal, hard;
  const auto& data = DataManager::PlayerData();
  if (data) {
    for (const auto& record : data->MainEpisodeList) {
      auto model = std::make_shared<MainEpisodeInfoModel>(record);
      if (model->MasterMainChapterModel().ChapterId() != chapterId || model->StoryId() != storyId) continue;
      if (!ServerTimeUtility::CheckOverCurrentTime(model->MasterMainEpisodeModel().StartDate())) continue;
      const int32_t difficulty = model->MasterMainEpisodeModel().Difficulty();
      auto cell = std::make_shared<QuestEpisodeSelectScrollViewCellData>(model);
      // The master data writes normal as 1 and hard as 2. An episode with another number, such as
      // 3, is logged and appears in neither list.
      if (difficulty == 1)
        normal.push_back(cell);
      else if (difficulty == 2)
        hard.push_back(cell);
      else
        engine::Debug::LogError(std::string(kDifficultyErrorLog) + std::to_string(difficulty));
    }
  }
  // Turns the player's order around, so that the last record is on top: episodes 101, 102, 103 are
  // listed as 103, 102, 101.
  std::reverse(normal.begin(), normal.end());
  std::reverse(hard.begin(), hard.end());
  // The lists are set even when they are empty, so the cells of an earlier story do not stay
  // behind.
  m->SetNormalCellDataList(std::move(normal));
  m->SetHardCellDataList(std::move(hard));
}

// Counts stars over the whole chapter of the selected story, not just that story. Each started
// episode of a started story adds 3 to the maximum of its difficulty. With two normal episodes,
// one a battle with two evaluations cleared and one a cleared episode without a battle, the header
// gets 2 + 3 = 5 of 6.
void QuestEpisodeSelectScreenPresenter::CalcAndSetAchievementRatio() {
  auto* m = EpisodeModel();
  if (!m) return;
  // The sums are members, so they start from zero again on each call. An unknown story returns
  // just below and leaves the header as it was.
  normalSum_ = normalMax_ = hardSum_ = hardMax_ = 0;
  auto story = MainStoryMasterRepository::GetMainStory(m->SelectingStoryId());
  if (!story) return;
  std::set<int32_t> opened;
  std::vector<std::shared_ptr<const MasterMainEpisode>> rows;
  for (const auto& s : MainStoryMasterRepository::GetAllMainStory(story->main_chapter_id)) {
    if (!s->IsOverStartTime()) continue;
    for (const auto& e : MainStoryMasterRepository::GetAllMainEpisode(s->main_story_id)) {
      if (!e->IsOverStartTime()) continue;
      opened.insert(e->main_episode_id);
      if (e->DifficultyAsEnum() == QuestDifficulty::Normal) normalMax_ += 3;
      if (e->DifficultyAsEnum() == QuestDifficulty::Hard) hardMax_ += 3;
      rows.push_back(e);
    }
  }
  const auto& data = DataManager::PlayerData();
  if (data) {
    for (const auto& record : data->MainEpisodeList) {
      // Skips records whose episode or story has not started, so that the sum covers the same
      // episodes as the maximum. It also guarantees that the search below finds a row, which is
      // why its result is used without a check.
      if (!opened.count(record.MainEpisodeId)) continue;
      auto row =
          std::find_if(rows.begin(), rows.end(), [&](const auto& e) { return e->main_episode_id == record.MainEpisodeId; });
      int32_t stars = 0;
      // Each cleared evaluation counts one star, giving 0 to 3. An episode without a battle has
      // nothing to evaluate, so a clear gives all 3 and no clear gives 0.
      if ((*row)->HasBattle())
        stars = record.IsEvaluationId1Cleared() + record.IsEvaluationId2Cleared() + record.IsEvaluationId3Cleared();
      else
        stars = record.IsCleared() ? 3 : 0;
      ((*row)->DifficultyAsEnum() == QuestDifficulty::Hard ? hardSum_ : normalSum_) += stars;
    }
  }
  if (auto* v = EpisodeView(); v && v->HeaderButtonView) {
    v->HeaderButtonView->SetNormalDifficultyAchievementRatio(normalSum_, normalMax_);
    v->HeaderButtonView->SetHardDifficultyAchievementRatio(hardSum_, hardMax_);
  }
}

// Fills the list for the difficulty before asking for its focused cell: ListFocusedCell searches
// the cells on show, and asked earlier it would still look through those of the old difficulty.
void QuestEpisodeSelectScreenPresenter::ApplyDifficulty(QuestDifficulty difficulty) {
  auto* m = EpisodeModel();
  if (!m) return;
  m->SetDifficulty(difficulty);
  OnDifficultyChanged(difficulty);
  m->SetFocusedCellData(ListFocusedCell());
}

// Updates the header and puts the matching cell list on show. A difficulty that is neither normal
// nor hard is logged and leaves the shown cells as they were; the list is filled again in either
// case.
void QuestEpisodeSelectScreenPresenter::OnDifficultyChanged(QuestDifficulty difficulty) {
  auto* m = EpisodeModel();
  if (!m) return;
  if (auto* v = EpisodeView(); v && v->HeaderButtonView) v->HeaderButtonView->SetDifficulty(difficulty);
  if (difficulty == QuestDifficulty::Normal)
    m->SetCellDataList(m->NormalCellDataList());
  else if (difficulty == QuestDifficulty::Hard)
    m->SetCellDataList(m->HardCellDataList());
  else
    engine::Debug::LogError(std::string(kDifficultyErrorLog) + std::to_string(static_cast<int32_t>(difficulty)));
  OnCurrentShowCellDataListchanged();
}

void QuestEpisodeSelectScreenPresenter::OnCurrentShowCellDataListchanged() {
  auto* v = EpisodeView();
  auto* m = EpisodeModel();
  if (!m) return;
  // The view type has to be stamped before the copies for the list are made below. This also
  // brings cells up to date whose difficulty was not on show when the player changed the view.
  for (auto& c : m->CurrentShowCellDataList()) c->Type = m->GetViewType();
  if (v && v->ScrollView) {
    // Read before Activate fills the list anew. The first fill ignores it and starts from 0; later
    // fills pass it on, so a change of difficulty keeps the scroll position.
    const engine::Vector2 position = v->ScrollView->GetScrollPosition();
    if (m->IsFirstCellIn)
      v->ScrollView->Activate(QuestEpisodeSelectListOf(m->CurrentShowCellDataList()), 0, false, true);
    else
      v->ScrollView->Activate(QuestEpisodeSelectListOf(m->CurrentShowCellDataList()), position, false);
  }
  m->IsFirstCellIn = false;
}

// Translates the list's focus into the model's own cell. Callers rely on getting that object and
// not the copy, since OnCellFocusChanged compares pointers to tell whether the focus moved. The
// result is null without a list, without a focus or on an empty cell.
std::shared_ptr<QuestEpisodeSelectScrollViewCellData> QuestEpisodeSelectScreenPresenter::ListFocusedCell() const {
  auto* v = EpisodeView();
  auto* m = EpisodeModel();
  if (!m) return nullptr;
  const QuestEpisodeSelectScrollViewCellData* focused = v && v->ScrollView ? v->ScrollView->GetCurrentFocusedCellData() : nullptr;
  if (!focused || focused->IsEmptyCellData()) return nullptr;
  for (const auto& c : m->CurrentShowCellDataList())
    if (c->MainEpisodeInfoModel == focused->MainEpisodeInfoModel) return c;
  return nullptr;
}

// Changes the model's cells and the list's copies separately, because neither sees the other's
// Type. The list is not activated again. Cells of the other difficulty get the type when they are
// next shown.
void QuestEpisodeSelectScreenPresenter::OnCellViewChanged(QuestEpisodeSelectScrollViewCellData::ViewType type) {
  if (auto* m = EpisodeModel())
    for (auto& c : m->CurrentShowCellDataList()) c->Type = type;
  if (auto* v = EpisodeView(); v && v->ScrollView) v->ScrollView->ChangeCellViewType(type);
}

namespace {

CubismCharacterPlacement EpisodeCharacterOf(const MasterMainEpisodeModel& episode) {
  return {episode.CharacterId(), episode.VariationId(),
          QuestConditionChecker::GetQuestSelectCharacterPosition(episode.CharacterId())};
}

// The episode names only its cubism set; the body, eye and mouth motions are looked up in that
// set's row.
NavigatorMotionIdSet EpisodeMotionOf(const MasterMainEpisodeModel& episode) {
  const MasterEpisodeCubismSetModel set(episode.EpisodeCubismSetId());
  return NavigatorMotionIdSet(set.BodyAniamtionId(), set.EyeAniamtionId(), set.MouthAniamtionId(), false);
}

}  // namespace

// Describes the character, motion and balloon for the focused episode. It depends on the focused
// cell that ApplyDifficulty stores, and gives no value when there is none, for example in a story
// without opened episodes.
std::optional<NavigatorTalkData> QuestEpisodeSelectScreenPresenter::GetCubismCharacterInitialParametor() {
  auto* m = EpisodeModel();
  if (!m || !m->FocusedCellData() || !m->FocusedCellData()->MainEpisodeInfoModel) return std::nullopt;
  const MasterMainEpisodeModel& episode = m->FocusedCellData()->MainEpisodeInfoModel->MasterMainEpisodeModel();
  return NavigatorTalkData(EpisodeCharacterOf(episode), EpisodeMotionOf(episode),
                           CharacterBalloonData{BalloonSizeConst::LargeBalloonSize, episode.Serif()}, CubismMotionSet{});
}

// Does nothing without a focused episode, so an earlier reservation stays in place. The key
// remains until another focus replaces it or OnMoveOutEnumerator clears it.
void QuestEpisodeSelectScreenPresenter::ReserveFocusedCubismCharacter() {
  auto* m = EpisodeModel();
  if (!m || !m->FocusedCellData() || !m->FocusedCellData()->MainEpisodeInfoModel) return;
  const MasterMainEpisodeModel& episode = m->FocusedCellData()->MainEpisodeInfoModel->MasterMainEpisodeModel();
  // The manager's own key form, so that the reservation names the portrait it caches.
  CharacterCubismManager::Instance()->ForceCubismCharacterIdKey =
      CharacterCubismManager::GetCharacterKey(episode.CharacterId(), episode.VariationId());
}

// Undoes what the screen left outside itself: the list's fit listener and the reserved character
// key. The reference is taken before the wait and tested after it, because the presenter may be
// gone by then.
engine::Steps QuestEpisodeSelectScreenPresenter::OnMoveOutEnumerator() {
  engine::Ref<QuestEpisodeSelectScreenPresenter> self(this);
  engine::Steps base = LudraScreenPresenter::OnMoveOutEnumerator();
  co_yield base;
  if (self)
    if (auto* v = EpisodeView(); v && v->ScrollView)
      if (auto* fit = v->ScrollView->PositionFitCommon()) fit->OnFitListener = nullptr;
  // Stands outside the test of self, since the key belongs to the manager and has to be cleared
  // even if the presenter is gone. Exist is asked first so that nothing is called on a missing
  // manager.
  if (CharacterCubismManager::Exist()) CharacterCubismManager::Instance()->ForceCubismCharacterIdKey.clear();
}

void QuestEpisodeSelectScreenPresenter::OnCellFocusChanged() {
  auto* m = EpisodeModel();
  if (!m) return;
  // While screens change, the list can settle on a cell without the player having moved it, so the
  // character is left alone until the change is over.
  if (auto* manager = LudraTransitionScreenManager::Instance(); manager && manager->IsScreenChanging()) return;
  auto focused = ListFocusedCell();
  // Also stops when the list settles on the cell that was already focused, so the character is not
  // started again.
  if (!focused || focused == m->FocusedCellData()) return;
  // The pointer is moved into the model here and is empty afterwards, which is why the lines below
  // read the episode through the model.
  m->SetFocusedCellData(std::move(focused));
  ReserveFocusedCubismCharacter();
  const MasterMainEpisodeModel& episode = m->FocusedCellData()->MainEpisodeInfoModel->MasterMainEpisodeModel();
  UpdateCubismCharacter(EpisodeCharacterOf(episode), EpisodeMotionOf(episode));
  if (auto* v = EpisodeView()) v->SetBalloonText(episode.Serif());
}

// A tap on the difficulty already in use changes nothing. Otherwise the save flips to the other
// one and returns it; with two difficulties that is the one asked for. The choice is thereby also
// kept for the next visit.
void QuestEpisodeSelectScreenPresenter::SwitchDifficulty(QuestDifficulty difficulty) {
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  if (difficulty == save.Difficulty) return;
  ApplyDifficulty(save.SwitchDifficulty());
}

// Leaves the decision to the quest check, which gets the stamina cost, the enemy id and the quest
// status. The move to the party select is only passed along as the action to run. As that may
// happen later, the action keeps the cell alive and tests that the presenter still exists.
void QuestEpisodeSelectScreenPresenter::OnCellButtonClicked(const std::shared_ptr<QuestEpisodeSelectScrollViewCellData>& cell) {
  const auto& model = cell->MainEpisodeInfoModel;
  const auto& episode = model->MasterMainEpisodeModel();
  engine::Ref<QuestEpisodeSelectScreenPresenter> self(this);
  QuestConditionChecker::CheckQuestConfirm(
      this, episode.ActualConsumeStamina(),
      [self, cell] {
        if (self) self->TransitionToPartySelectScreen(cell);
      },
      QuestType::Main, model->EpisodeId(), episode.EnemyManageId(), model->QuestStatus(),
      model->MasterMainStoryModel().StoryId());
}

void QuestEpisodeSelectScreenPresenter::TransitionToPartySelectScreen(
    const std::shared_ptr<QuestEpisodeSelectScrollViewCellData>& cell) {
  // The storage is filled before the move, so that the party select finds the chosen episode in
  // it. OnPrepareInEnumerator reads the same entry on the way back to find the story again.
  auto& storage = QuestStageStorageModel::Instance();
  storage.SetSelectedEpidodeId(cell->MainEpisodeInfoModel->EpisodeId());
  storage.SetQuestType(QuestType::Main);
  storage.SetMultiSoloType(MultiSoloType::Solo);
  storage.SetEpisodeInfoModelBase(cell->MainEpisodeInfoModel);
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::PartySelectScreen, {.dispose = true});
}

void QuestEpisodeSelectScreenPresenter::SetAllObjectVisible(bool visible) {
  LudraScreenPresenter::SetAllObjectVisible(visible);
  auto* v = EpisodeView();
  if (!v) return;
  v->SetVisible(visible);
  // Showing the screen again restarts the blur if the view still counts as blurred.
  if (visible && v->IsBlur()) v->SetIsBlurRun(true);
}

void QuestEpisodeSelectScreenPresenter::TransitionToCharacterTopScreen() {
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::CharacterTopScreen, {.dispose = true});
}

// Marks the move as a back move with the black loading view. It hands the story select no story or
// chapter.
void QuestEpisodeSelectScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  p.loading = LoadingConst::Type::Black;
  p.back = true;
  manager->MoveScreen(ScreenName::QuestStorySelectScreen, std::move(p));
}

// Registers a builder under the screen's own name. The builder captures the name by value because
// it runs later, after this function has returned.
void RegisterQuestEpisodeSelectScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::QuestEpisodeSelectScreen));
  engine::Templates::Register(name, [name] {
    QuestEpisodeSelectScreenView* view = nullptr;
    engine::Text* title = nullptr;
    // Fills in view and title for the lines below. The shared tree also makes the difficulty
    // buttons, the achievement texts and the cell root that the header and the list are built on,
    // so it has to come first.
    engine::GameObject* root = BuildQuestListScreen<QuestEpisodeSelectScreenPresenter>(name, "StoryTitle", view, title);
    view->_storyTitleText = title;
    // Made before the header view, which takes this button as one of its parts.
    view->_viewChangeButton = PopupLayout::MakeButton("ViewChangeButton", root->transform(), {700, 400}, {200, 80});
    view->_chapterCountText = PopupLayout::MakeText("ChapterCount", root->transform(), {-300, 460}, {300, 50});
    view->_storyCountText = PopupLayout::MakeText("StoryCount", root->transform(), {-300, 410}, {300, 50});
    // The header over the parts the shared tree made.
    auto* header = BuildQuestHeaderButtonView(root->transform(), view->_normalDifficultyButton.get(),
                                              view->_hardDifficultyButton.get(), view->_normalAchievementText.get(),
                                              view->_hardAchievementText.get(), view->_viewChangeButton.get());
    view->HeaderButtonView = header;
    // The list is placed under the cell root of the shared tree and not directly under the
    // screen's root.
    view->ScrollView = BuildQuestEpisodeSelectList(view->_cellRoot.get());
    // The blur over the whole screen; it runs only after the move from the story select.
    engine::GameObject* blur = PopupLayout::MakeRect("RadialBlur", root->transform(), {}, {1920, 1080});
    auto* controller = blur->AddComponent<GrabRadialBlurController>();
    controller->_image = blur->AddComponent<engine::Image>();
    // Off from the start; OnPrepareInEnumerator switches it according to the view's IsBlur.
    controller->_isBlurRun = false;
    view->_radialBlur = controller;
    // Sits on the root, so a change of its alpha covers the whole UI of the screen, including the
    // parts added above.
    view->_uiRootCanvasGroup = root->AddComponent<engine::CanvasGroup>();
    // The 3D camera of the screen: it renders no layer of its own yet.
    auto* camera = engine::GameObject::Create("Camera3d", root->transform())->AddComponent<engine::Camera>();
    camera->cullingMask = 0;
    view->_camera = camera->gameObject();
    return root;
  });
}

}  // namespace Ludra
