/*
 * Draws the episode select screen and the quest header it shares with other quest lists. Data
 * enters through Activate on the list, which hands entries to its cells; each cell then fills its
 * quest or mission part and its common part from the episode model. A tap travels the other way,
 * from button to cell to list to the listener the owner set. The screen view handles entry and
 * exit: Initialize hides the UI and picks who fades it, and the blur steps tween the radial blur
 * and the story background together. IsBlur, true when the previous screen was the story select,
 * decides between the two ways of entering.
 */
#include "client/features/quest/ui/quest_episode_select_view.h"

#include <algorithm>
#include <cmath>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/story_master.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/features/quest/ui/quest_ui_fade.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/background_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace {

// Null objects are ignored, and SetActive is called only on a real change of state, so the
// header's setters can be called repeatedly with the same value.
void EpisodeSelectViewShow(engine::GameObject* o, bool active) {
  if (o && o->activeSelf() != active) o->SetActive(active);
}

}  // namespace

// ---- header ----

QuestHeaderButtonView::QuestHeaderButtonView(const QuestHeaderButtonView& o)
    : MonoBase(o), NormalDifficultyButton(o.NormalDifficultyButton), HardDifficultyButton(o.HardDifficultyButton),
      _normalDifficultyAchievementText(o._normalDifficultyAchievementText), _normalCampaignImage(o._normalCampaignImage),
      _hardDifficultyText(o._hardDifficultyText), _hardDifficultyAchievementText(o._hardDifficultyAchievementText),
      _hardCampaignImage(o._hardCampaignImage), _blackThinOutLineMaterial(o._blackThinOutLineMaterial),
      _hardOutLineMaterial(o._hardOutLineMaterial), ViewChangeButton(o.ViewChangeButton), _storyTitleRoot(o._storyTitleRoot),
      _storyCountText(o._storyCountText), _storyTitle(o._storyTitle) {}

// A copy starts with the references of its source; this pass points them at the copied objects
// instead. The two outline materials are plain strings, so copying them is enough. A new Ref field
// has to be added both here and in the copy constructor, or a cloned header would lose it or keep
// driving the source's object.
void QuestHeaderButtonView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(NormalDifficultyButton);
  map.Remap(HardDifficultyButton);
  map.Remap(_normalDifficultyAchievementText);
  map.Remap(_normalCampaignImage);
  map.Remap(_hardDifficultyText);
  map.Remap(_hardDifficultyAchievementText);
  map.Remap(_hardCampaignImage);
  map.Remap(ViewChangeButton);
  map.Remap(_storyTitleRoot);
  map.Remap(_storyCountText);
  map.Remap(_storyTitle);
}

// The two buttons always change as a pair, so after a known difficulty exactly one of them can be
// pressed.
void QuestHeaderButtonView::SetDifficulty(QuestDifficulty difficulty) {
  if (difficulty == QuestDifficulty::Normal) {
    SelectNormalDifficultyButton();
    DeselectHardDifficultyButton();
  } else if (difficulty == QuestDifficulty::Hard) {
    DeselectNormalDifficultyButton();
    SelectHardDifficultyButton();
  } else {
    // An unknown value is only logged with its number; both buttons keep the state they had.
    engine::Debug::LogError(std::string(kDifficultyErrorLog) + std::to_string(static_cast<int32_t>(difficulty)));
  }
}

void QuestHeaderButtonView::SelectNormalDifficultyButton() {
  SelectDifficultyButton(NormalDifficultyButton.get(), SpriteNameUtility::GetQuestNormalButton());
}
void QuestHeaderButtonView::DeselectNormalDifficultyButton() { DeselectDifficultyButton(NormalDifficultyButton.get()); }
void QuestHeaderButtonView::SelectHardDifficultyButton() {
  SelectDifficultyButton(HardDifficultyButton.get(), SpriteNameUtility::GetQuestHardButton());
  // The hard button's label and ratio change outline along with the sprite. The normal button has
  // no such step, so its select and deselect touch only the button itself.
  SetQuestTextMaterial(_hardDifficultyText.get(), _hardOutLineMaterial);
  SetQuestTextMaterial(_hardDifficultyAchievementText.get(), _hardOutLineMaterial);
}
void QuestHeaderButtonView::DeselectHardDifficultyButton() {
  DeselectDifficultyButton(HardDifficultyButton.get());
  SetQuestTextMaterial(_hardDifficultyText.get(), _blackThinOutLineMaterial);
  SetQuestTextMaterial(_hardDifficultyAchievementText.get(), _blackThinOutLineMaterial);
}

void QuestHeaderButtonView::SelectDifficultyButton(LudraButton* button, const std::string& spriteName) {
  if (!button) return;
  // Blocking the chosen button means a tap can only ever ask for the other difficulty.
  button->SetInteractable(false);
  ChangeButtonSprite(button, spriteName);
}
void QuestHeaderButtonView::DeselectDifficultyButton(LudraButton* button) {
  if (!button) return;
  button->SetInteractable(true);
  ChangeButtonSprite(button, SpriteNameUtility::GetSortMenuOffSpriteName());
}
void QuestHeaderButtonView::ChangeButtonSprite(LudraButton* button, const std::string& spriteName) {
  if (!button) return;
  // The image is looked up on the button's own object, not its children; without a
  // LudraImageCustom there the sprite change is skipped and the interactable state still applies.
  if (auto* image = button->gameObject()->GetComponent<LudraImageCustom>()) image->SetSpriteName(spriteName);
}

int32_t QuestHeaderButtonView::CalcRatio(int32_t value, int32_t total) {
  // A chapter without opened episodes has nothing to achieve yet.
  if (total == 0) return 0;
  // Rounding down keeps 100 for a finished chapter: 199 of 200 gives 99.5 and shows 99, and only a
  // value that reaches the total shows 100. Widening to double before the multiplication also
  // keeps value * 100 from overflowing int32_t.
  return static_cast<int32_t>(std::floor(static_cast<double>(value) * 100.0 / static_cast<double>(total)));
}
void QuestHeaderButtonView::SetAchievementRatio(engine::Text* text, int32_t ratio) {
  if (text) text->SetText(Localization::Format(kAchievementRatioKey, ratio));
}
// The two-argument form takes raw counts and turns them into a percentage, so 7 of 9 becomes 77;
// the one-argument form expects a percentage that is already worked out. The hard pair follows the
// same split.
void QuestHeaderButtonView::SetNormalDifficultyAchievementRatio(int32_t value, int32_t total) {
  SetNormalDifficultyAchievementRatio(CalcRatio(value, total));
}
void QuestHeaderButtonView::SetNormalDifficultyAchievementRatio(int32_t ratio) {
  SetAchievementRatio(_normalDifficultyAchievementText.get(), ratio);
}
void QuestHeaderButtonView::SetHardDifficultyAchievementRatio(int32_t value, int32_t total) {
  SetHardDifficultyAchievementRatio(CalcRatio(value, total));
}
void QuestHeaderButtonView::SetHardDifficultyAchievementRatio(int32_t ratio) {
  SetAchievementRatio(_hardDifficultyAchievementText.get(), ratio);
}
void QuestHeaderButtonView::SetNormalCampaignImageActive(bool active) {
  EpisodeSelectViewShow(_normalCampaignImage.get(), active);
}
void QuestHeaderButtonView::SetHardCampaignImageActive(bool active) { EpisodeSelectViewShow(_hardCampaignImage.get(), active); }
void QuestHeaderButtonView::SetNormalDifficultyButtonActive(bool active) {
  if (NormalDifficultyButton) EpisodeSelectViewShow(NormalDifficultyButton->gameObject(), active);
}
void QuestHeaderButtonView::SetHardDifficultyButtonActive(bool active) {
  if (HardDifficultyButton) EpisodeSelectViewShow(HardDifficultyButton->gameObject(), active);
}
void QuestHeaderButtonView::SetViewChangeButtonActive(bool active) {
  if (ViewChangeButton) EpisodeSelectViewShow(ViewChangeButton->gameObject(), active);
}
void QuestHeaderButtonView::SetStoryTitleActive(bool active) { EpisodeSelectViewShow(_storyTitleRoot.get(), active); }
// This form shows the count in both cases and only switches the text key. StoryEnum is a scoped
// enum and does not convert to bool, so a call with a kind cannot land here by accident.
void QuestHeaderButtonView::SetStoryCountText(int32_t storyCount, bool isLastStory) {
  if (_storyCountText)
    _storyCountText->SetText(Localization::Format(isLastStory ? kLastStoryCountKey : kStoryCountKey, storyCount));
}
void QuestHeaderButtonView::SetStoryCountText(int32_t storyCount, StoryEnum kind) {
  if (!_storyCountText) return;
  // Only Normal uses storyCount; Last and Ex show fixed texts and ignore it. There is no default
  // branch, so a value outside the three leaves the previous text in place.
  switch (kind) {
    case StoryEnum::Normal: _storyCountText->SetText(Localization::Format(kStoryNormalCountKey, storyCount)); break;
    case StoryEnum::Last: _storyCountText->SetText(Localization::Get(kStoryLastKey)); break;
    case StoryEnum::Ex: _storyCountText->SetText(Localization::Get(kStoryExKey)); break;
  }
}
void QuestHeaderButtonView::SetStoryTitle(const std::string& text) {
  if (_storyTitle) _storyTitle->SetText(text);
}

// Both difficulty buttons must exist, because the hard label and the campaign marks are created as
// their children. The achievement texts and the view change button are only stored, and the
// setters that use them accept null.
QuestHeaderButtonView* BuildQuestHeaderButtonView(engine::Transform* root, LudraButton* normalButton, LudraButton* hardButton,
                                                  engine::Text* normalAchievement, engine::Text* hardAchievement,
                                                  LudraButton* viewChangeButton) {
  using namespace PopupLayout;
  auto* header = MakeRect("HeaderButtonView", root, {}, {0, 0})->AddComponent<QuestHeaderButtonView>();
  header->NormalDifficultyButton = normalButton;
  header->HardDifficultyButton = hardButton;
  header->_normalDifficultyAchievementText = normalAchievement;
  header->_hardDifficultyAchievementText = hardAchievement;
  header->_hardDifficultyText = MakeText("HardDifficultyText", hardButton->transform(), {}, {200, 40});
  header->_normalCampaignImage = MakeRect("NormalCampaign", normalButton->transform(), {80, 30}, {40, 40});
  header->_hardCampaignImage = MakeRect("HardCampaign", hardButton->transform(), {80, 30}, {40, 40});
  // The marks start hidden and stay so until SetNormalCampaignImageActive or
  // SetHardCampaignImageActive turns them on.
  header->_normalCampaignImage->SetActive(false);
  header->_hardCampaignImage->SetActive(false);
  header->ViewChangeButton = viewChangeButton;
  // The title hangs under `root` beside the header's own object, not inside it, so its visibility
  // is controlled through SetStoryTitleActive.
  engine::GameObject* titleRoot = MakeRect("StoryTitleRoot", root, {0, 360}, {600, 80});
  header->_storyTitleRoot = titleRoot;
  header->_storyCountText = MakeText("HeaderStoryCount", titleRoot->transform(), {-200, 0}, {150, 40});
  header->_storyTitle = MakeText("HeaderStoryTitle", titleRoot->transform(), {80, 0}, {400, 40});
  return header;
}

// ---- cell ----

QuestEpisodeSelectScrollViewCell::QuestEpisodeSelectScrollViewCell(const QuestEpisodeSelectScrollViewCell& o)
    : Base(o), _cellButton(o._cellButton), _questViewRoot(o._questViewRoot), NotifyBossQuestView(o.NotifyBossQuestView),
      MissionView(o.MissionView), CommonView(o.CommonView), _bossQuestTitleSize(o._bossQuestTitleSize) {}

// OnButtonClickedListener is deliberately absent from both the copy constructor and this list: a
// cloned cell starts without a listener and receives one from the list's SetEvent.
void QuestEpisodeSelectScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_cellButton);
  map.Remap(_questViewRoot);
  map.Remap(NotifyBossQuestView);
  map.Remap(MissionView);
  map.Remap(CommonView);
}

void QuestEpisodeSelectScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_cellButton) return;
  // The handler holds a Ref and tests it, so a click that comes when the cell is gone does
  // nothing. It goes through OnButtonClicked, which reads the listener at click time; the listener
  // may therefore be set or replaced after this hook is made.
  engine::Ref<QuestEpisodeSelectScrollViewCell> self(this);
  _cellButton->AddClickListener([self] {
    if (self) self->OnButtonClicked();
  });
}

// Safe to repeat: each part is created only while its reference is empty, so a later call adds
// just what is missing. Without a _questViewRoot the parts go directly under the cell.
void QuestEpisodeSelectScrollViewCell::PreCreateCell() {
  Base::PreCreateCell();
  engine::Transform* root = _questViewRoot ? _questViewRoot.get() : this->transform();
  if (!CommonView) CommonView = QuestCellBadgeViewFactory::CreateCommonView(root);
  if (!NotifyBossQuestView) NotifyBossQuestView = QuestCellBadgeViewFactory::CreateNotifyBossQuestView(root);
  if (!MissionView) MissionView = QuestCellBadgeViewFactory::CreateMissionView(root);
  if (NotifyBossQuestView) NotifyBossQuestView->SetTitleSize(_bossQuestTitleSize);
}

void QuestEpisodeSelectScrollViewCell::SetupData(const QuestEpisodeSelectScrollViewCellData& data) {
  // The Update methods below read CellData, which this class never assigns itself, rather than the
  // argument. The base call therefore has to come first.
  Base::SetupData(data);
  // A cell the list made after the preparation gets its parts now.
  if (!CommonView || !NotifyBossQuestView || !MissionView) PreCreateCell();
  // An entry without a model ends here: the object keeps its name, and the parts keep their
  // visibility and contents.
  if (!data.MainEpisodeInfoModel) return;
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(data.MainEpisodeInfoModel->EpisodeId()));
  // The quest part and the mission part exclude each other, so a reused cell must switch both each
  // time. The common part is filled for either type.
  const bool isEpisode = data.Type == QuestEpisodeSelectScrollViewCellData::ViewType::Episode;
  if (NotifyBossQuestView) NotifyBossQuestView->SetActiveSafe(isEpisode);
  if (MissionView) MissionView->SetActiveSafe(!isEpisode);
  if (isEpisode)
    UpdateEpisodeView();
  else
    UpdateMisiionView();
  UpdateCommonView();
  if (CommonView)
    CommonView->SetInformation(data.MainEpisodeInfoModel->EpisodeId(), static_cast<int32_t>(data.MainEpisodeInfoModel->Type()),
                               data.MainEpisodeInfoModel->IsNoneBattleEpisode());
}

void QuestEpisodeSelectScrollViewCell::UpdateEpisodeView() {
  if (!NotifyBossQuestView || !CellData || !CellData->MainEpisodeInfoModel) return;
  const auto& model = *CellData->MainEpisodeInfoModel;
  // The shared checker fills the part first; difficulty and boss image are then set on top from
  // the master data.
  QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess(*NotifyBossQuestView, model);
  NotifyBossQuestView->SetDifficulty(model.MasterMainEpisodeModel().Difficulty(), model.IsNoneBattleEpisode());
  NotifyBossQuestView->SetBossImageActiveSafe(model.MasterMainEpisodeModel().IsBoss());
}

void QuestEpisodeSelectScrollViewCell::UpdateMisiionView() {
  if (!MissionView || !CellData || !CellData->MainEpisodeInfoModel) return;
  QuestConditionChecker::UpdateEpisodeMissionViewCommonProcess(*MissionView, *CellData->MainEpisodeInfoModel);
}

void QuestEpisodeSelectScrollViewCell::UpdateCommonView() {
  if (!CommonView || !CellData || !CellData->MainEpisodeInfoModel) return;
  const auto& model = *CellData->MainEpisodeInfoModel;
  const auto& episode = model.MasterMainEpisodeModel();
  // The reward of all evaluations is greyed once it is taken.
  CommonView->SetIconInfo(episode.EvaluationRewardType(), episode.EvaluationRewardId(), episode.EvaluationRewardCount(),
                          model.QuestStatus() == QuestStatus::Complete);
  CommonView->SetBackgroundImage(model.IsNoneBattleEpisode(), episode.EvaluationRewardType(), episode.Difficulty());
}

void QuestEpisodeSelectScrollViewCell::OnButtonClicked() {
  if (OnButtonClickedListener) OnButtonClickedListener(this);
}

// ---- list ----

void QuestEpisodeSelectScrollView::Awake() {
  Base::Awake();
  // The fit ratio is set only while the application is playing.
  if (engine::Application::isPlaying()) this->SetFitRatio(0.5f);
}

// Both Activate overrides hook the cells after the base has run, so that SetEvent covers whatever
// cells the list holds by then.
void QuestEpisodeSelectScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  SetEvent();
}

void QuestEpisodeSelectScrollView::Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit) {
  Base::Activate(std::move(list), targetPosition, isEndFit);
  SetEvent();
}

void QuestEpisodeSelectScrollView::ActivateUseInCurrentDataList(bool isStayScrollPos) {
  // The sorted list already ends with the empty entry.
  auto list = std::make_shared<std::vector<QuestEpisodeSelectScrollViewCellData>>(this->DataSortList());
  // Passing a Vector2 selects the position overload, which also renews the cell listeners. The
  // list is a new vector, but its entries share their episode models with the old one through
  // shared_ptr. End fit is off because asking for it again would concern an end entry that is
  // already there.
  Activate(list, isStayScrollPos ? this->GetScrollPosition() : engine::Vector2{}, false);
}

// The type is stored in each entry rather than in the cells, so a cell filled later from the same
// list shows the same kind of view. The change is made on a copy that is then activated; empty
// entries are left untouched.
void QuestEpisodeSelectScrollView::ChangeCellViewType(QuestEpisodeSelectScrollViewCellData::ViewType type) {
  auto list = std::make_shared<std::vector<QuestEpisodeSelectScrollViewCellData>>(this->DataSortList());
  for (auto& data : *list)
    if (!data.IsEmptyCellData()) data.Type = type;
  Activate(list, this->GetScrollPosition(), false);
}

// Assigning replaces the cell's previous listener instead of adding another, so calling this on
// each activation does not make one tap fire twice.
void QuestEpisodeSelectScrollView::SetEvent() {
  engine::Ref<QuestEpisodeSelectScrollView> self(this);
  for (QuestEpisodeSelectScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnButtonClickedListener = [self](QuestEpisodeSelectScrollViewCell* c) {
        if (self) self->OnCellButtonClicked(c);
      };
}

// The owner's listener is read at the moment of the tap, so it can be set before or after
// Activate.
void QuestEpisodeSelectScrollView::OnCellButtonClicked(QuestEpisodeSelectScrollViewCell* cell) {
  if (OnCellButtonClickedListener) OnCellButtonClickedListener(cell);
}

// The search covers cells, not the data list, so an episode that is in the list but has no cell at
// the moment gives null. Inactive cells are skipped because a match there would not be a shown
// cell.
QuestEpisodeSelectScrollViewCell* QuestEpisodeSelectScrollView::FindCell(int32_t episodeId) const {
  for (QuestEpisodeSelectScrollViewCell* cell : this->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData && !cell->CellData->IsEmptyCellData() &&
        cell->CellData->MainEpisodeInfoModel && cell->CellData->MainEpisodeInfoModel->EpisodeId() == episodeId)
      return cell;
  return nullptr;
}

// ---- screen view ----

void QuestEpisodeSelectScreenView::SetStroyInfo(int32_t storyId) {
  // Only the story id is passed in; the chapter is reached through the story's master entry. What
  // appears on screen is the chapter's number, not its id.
  const MainStoryMasterModel story(storyId);
  const int32_t chapterNo = Ludra::MasterMainChapterModel(story.ChapterId()).ChapterNo();
  if (_chapterCountText)
    _chapterCountText->SetText(Localization::Format(kChapterCountKey, Zel::Common::StringUtility::NumToKanjiNum(chapterNo)));
  if (_storyCountText) _storyCountText->SetText(Localization::Format(kStoryCountKey, story.StoryNo()));
  if (_storyTitleText) _storyTitleText->SetText(story.Title());
}

// Asked afresh on each call, and false without a manager. Initialize and InitializeBackgroundScale
// agree with each other only while the manager reports the same previous screen.
bool QuestEpisodeSelectScreenView::IsBlur() const {
  auto* manager = LudraTransitionScreenManager::Instance();
  return manager && manager->PrevScreenName() == ScreenName::QuestStorySelectScreen;
}

// The search before push_back keeps the root group from being registered twice when Initialize
// runs again.
void QuestEpisodeSelectScreenView::Initialize() {
  // After the story select the view fades its UI itself once the blur has cleared; otherwise the
  // screen base fades (and hides) it with the screen too.
  if (IsBlur())
    CanvasGroups.clear();
  else if (_uiRootCanvasGroup && std::find(CanvasGroups.begin(), CanvasGroups.end(), _uiRootCanvasGroup) == CanvasGroups.end())
    CanvasGroups.push_back(_uiRootCanvasGroup);
  // Hidden on both ways in, so nothing of the UI shows before a fade brings it up.
  if (_uiRootCanvasGroup) CanvasGroupUtility::SetCanvasGroupActive(_uiRootCanvasGroup.get(), false);
  if (IsBlur()) InitializeBlur();
}

engine::Steps QuestEpisodeSelectScreenView::ShowEnumerator() { return QuestUiFadeEnumerator(_uiRootCanvasGroup, 1, kFadeTime); }
engine::Steps QuestEpisodeSelectScreenView::HideEnumerator() { return QuestUiFadeEnumerator(_uiRootCanvasGroup, 0, kFadeTime); }

// These are the same distance, strength and colour strength that ShowBlurEnumerator tweens back
// to, so leaving and entering meet at equal values. Position and colour are not tweened and are
// set only here.
void QuestEpisodeSelectScreenView::InitializeBlur() {
  if (!_radialBlur) return;
  _radialBlur->SetBlurDist(_animationData.BlurDist);
  _radialBlur->SetBlurStrength(_animationData.BlurStrength);
  _radialBlur->SetBlurPosX(_animationData.BlurPosX);
  _radialBlur->SetBlurPosY(_animationData.BlurPosY);
  _radialBlur->SetBlurColor(_animationData.BlurColor);
  _radialBlur->SetBlurColorStrength(_animationData.BlurColorStrength);
}

namespace {

// Gives null when there is no manager, no presenter for the path or no background in it; callers
// then skip the scaling and carry on.
engine::Transform* StoryBackgroundOf(const std::string& backgroundPath) {
  if (!BackgroundManager::Exist()) return nullptr;
  BackgroundPresenter* presenter = BackgroundManager::Instance()->GetBackgroundPresenter(backgroundPath);
  return presenter && presenter->_background ? presenter->_background->transform() : nullptr;
}

}  // namespace

void QuestEpisodeSelectScreenView::InitializeBackgroundScale(const std::string& backgroundPath) {
  engine::Transform* background = StoryBackgroundOf(backgroundPath);
  if (!background) return;
  // With the default data, coming from the story select starts at 1.0, leaving HideBlurEnumerator
  // room to grow to 1.1. Any other entry starts at 1.1, the scale that growth would have ended on.
  const engine::Vector2 scale = IsBlur() ? _animationData.BackgroundContractScale : _animationData.BackgroundExpandScale;
  background->SetLocalScale({scale.x, scale.y, 1});
}

engine::Steps QuestEpisodeSelectScreenView::HideBlurEnumerator(std::string backgroundPath) {
  engine::Steps tweens = BlurTweenEnumerator(std::move(backgroundPath), 0, 0, 0, _animationData.BackgroundExpandScale);
  // The blur may stop only after the tweens are through, or it would vanish mid-fade. That last
  // step uses the view, so the view has to outlive these steps, and it is reached only if they are
  // run to the end.
  co_yield tweens;
  SetIsBlurRun(false);
}

// Nothing switches the blur off afterwards: it ends at its full values and keeps running.
engine::Steps QuestEpisodeSelectScreenView::ShowBlurEnumerator(std::string backgroundPath) {
  return BlurTweenEnumerator(std::move(backgroundPath), _animationData.BlurDist, _animationData.BlurStrength,
                             _animationData.BlurColorStrength, _animationData.BackgroundContractScale);
}

// The path is taken by value because a coroutine can resume after the caller's string is gone; a
// reference could dangle.
engine::Steps QuestEpisodeSelectScreenView::BlurTweenEnumerator(std::string backgroundPath, float dist, float strength,
                                                                float colorStrength, engine::Vector2 scale) {
  // Switched on before the tweens so that their changes are rendered from the start, for rising
  // and falling alike.
  SetIsBlurRun(true);
  engine::Ref<GrabRadialBlurController> blur = _radialBlur;
  auto sequence = engine::tween::Tweens::NewSequence();
  // Adds one float tween to the sequence from a getter and setter pair. The tween's own lambdas
  // copy the Ref and test it on each use, so they stay valid if the controller disappears midway.
  auto value = [&sequence, blur](float (GrabRadialBlurController::*get)() const, void (GrabRadialBlurController::*set)(float),
                                 float to, float time, const engine::AnimationCurve& curve) {
    // Every tween is inserted at time 0, so they run side by side and the sequence lasts as long
    // as the longest. The start value comes from the getter, so a tween continues from the current
    // blur.
    sequence.Insert(0, engine::tween::To([blur, get] { return blur ? (blur.get()->*get)() : 0.0f; },
                                         [blur, set](float v) {
                                           if (blur) (blur.get()->*set)(v);
                                         },
                                         to, time)
                           .SetEase(curve));
  };
  const QuestEpisodeSelectAnimationData& d = _animationData;
  // Without a blur controller the background still scales, and without a background the blur still
  // runs.
  if (blur) {
    value(&GrabRadialBlurController::BlurDist, &GrabRadialBlurController::SetBlurDist, dist, d.BlurDistAnimTime,
          d.BlurDistAnimCurve);
    value(&GrabRadialBlurController::BlurStrength, &GrabRadialBlurController::SetBlurStrength, strength, d.BlurStrengthAnimTime,
          d.BlurStrengthAnimCurve);
    value(&GrabRadialBlurController::BlurColorStrength, &GrabRadialBlurController::SetBlurColorStrength, colorStrength,
          d.BlurColorStrengthAnimTime, d.BlurColorStrengthAnimCurve);
  }
  if (engine::Transform* background = StoryBackgroundOf(backgroundPath))
    sequence.Insert(0, engine::tween::Scale(background, engine::Vector3{scale.x, scale.y, 1}, d.BackgroundScaleAnimTime)
                           .SetEase(d.BackgroundScaleAnimCurve));
  // Waiting for the whole sequence is what lets HideBlurEnumerator place its stop after the last
  // tween.
  auto done = sequence.WaitForCompletion();
  co_yield done;
}

void QuestEpisodeSelectScreenView::SetIsBlurRun(bool run) {
  if (_radialBlur) _radialBlur->SetIsBlurRun(run);
}

// Only the camera object is switched here; the UI's canvas group is not touched.
void QuestEpisodeSelectScreenView::SetVisible(bool visible) {
  if (_camera && _camera->activeSelf() != visible) _camera->SetActive(visible);
}

}  // namespace Ludra
