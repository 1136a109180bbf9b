/*
 * Fills and runs the story selection list: cell data made from a story or an announcement goes
 * into list cells, and a cell turns on the matching one of its two parts. Activating the list
 * hands the data to the base list and then hooks up the cells' click listeners, so a tap travels
 * from the button through the cell and the list to the listener set on the list. The screen view
 * adds the chapter heading, the UI fades and a radial blur that must be initialised before it is
 * animated. The builder at the end assembles the prototype cell by code, and cloned cells rely on
 * the copy constructors together with RemapReferences to point at their own children. The saved
 * difficulty decides the outlines and pictures a cell shows.
 */
#include "client/features/quest/ui/quest_story_select_view.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/local_save_data.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/features/quest/ui/quest_ui_fade.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace {

// A missing text reference is skipped, so the setters built on this helper can run on a part that
// has only some of its widgets wired.
void StorySelectViewText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
void StorySelectViewSprite(const engine::Ref<LudraImageCustom>& image, const std::string& name) {
  if (image) image->SetSpriteName(name);
}
// A template because the cell passes references to two different component types; what it toggles
// is the component's game object, not the component itself.
template <class R>
void StorySelectViewShow(const R& ref, bool active) {
  // activeSelf is compared first, so refreshing a cell that already has the right state makes no
  // SetActive call.
  if (ref && ref->gameObject()->activeSelf() != active) ref->gameObject()->SetActive(active);
}

}  // namespace

// ---- cell data ----

QuestStorySelectScrollViewCellData::QuestStorySelectScrollViewCellData(std::shared_ptr<Ludra::MainStoryModel> story,
                                                                       QuestDifficulty difficulty)
    : MainStoryModel(std::move(story)), Difficulty(static_cast<int32_t>(difficulty)) {
  // A null story leaves both ids at 0 and Type at its default, StoryCell, so the entry still
  // counts as a story cell but has no model to read from.
  if (!MainStoryModel) return;
  locationId = MainStoryModel->MasterMainStoryModel().Location();
  situationId = MainStoryModel->MasterMainStoryModel().Situation();
}

// MainStoryModel stays null here, which makes IsCampaign false and keeps FindCell from ever
// matching an announcement.
QuestStorySelectScrollViewCellData::QuestStorySelectScrollViewCellData(Ludra::MasterMainComingSoonModel comingSoon,
                                                                       int32_t location, int32_t situation)
    : Type(CellType::ComingSoonCell), MasterMainComingSoonModel(std::move(comingSoon)), locationId(location),
      situationId(situation) {}

// ---- story part ----

QuestStorySelectScrollViewCellStoryView::QuestStorySelectScrollViewCellStoryView(const QuestStorySelectScrollViewCellStoryView& o)
    : MonoBase(o), _titleText(o._titleText), _englishTitleText(o._englishTitleText), _stroyNoText(o._stroyNoText),
      _normalOutLineMaterial(o._normalOutLineMaterial), _hardOutLineMaterial(o._hardOutLineMaterial), _lineImage(o._lineImage),
      _backgroundImage(o._backgroundImage), _storyProgressText(o._storyProgressText), _storyNoTextBg(o._storyNoTextBg),
      _campaignIcon(o._campaignIcon), _lineUpImageGroupView(o._lineUpImageGroupView), FontAssetContainer(o.FontAssetContainer) {}

// The copy constructor copies references that still point into the source's hierarchy; this step
// redirects them to the clone's own children. A new child reference has to be added in both
// places, or clones would write to the source's widget. The material names are plain strings and
// FontAssetContainer is a loaded asset rather than a child, so neither is remapped.
void QuestStorySelectScrollViewCellStoryView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_englishTitleText);
  map.Remap(_stroyNoText);
  map.Remap(_lineImage);
  map.Remap(_backgroundImage);
  map.Remap(_storyProgressText);
  map.Remap(_storyNoTextBg);
  map.Remap(_campaignIcon);
  map.Remap(_lineUpImageGroupView);
}

void QuestStorySelectScrollViewCellStoryView::Initialize() {
  if (_lineUpImageGroupView) _lineUpImageGroupView->Initialize();
  // A clone copied from a part that already holds the container keeps it and asks for no second
  // load. Without a resource manager the container simply stays unset.
  if (FontAssetContainer || !Zel::ResourceControl::Zel_ResourceManager::Exist()) return;
  const std::string key = Ludra::AssetPathTable::GetMatisseEBFontAssetContainer();
  // The load may finish later, so the callback holds a Ref and tests it, along with the container,
  // before it writes the field.
  engine::Ref<QuestStorySelectScrollViewCellStoryView> self(this);
  Zel::ResourceControl::Zel_ResourceManager::Instance()->LoadAsset<Zel::ResourceControl::Zel_FontAssetContainer>(
      std::make_shared<Zel::ResourceControl::Zel_FontAsset>(key, key.substr(key.rfind('/') + 1)), gameObject(),
      [self](Zel::ResourceControl::Zel_FontAssetContainer* container) {
        if (self && container) self->FontAssetContainer = container;
      });
}
void QuestStorySelectScrollViewCellStoryView::SetTitleText(const std::string& text) { StorySelectViewText(_titleText, text); }
void QuestStorySelectScrollViewCellStoryView::SetEnglishTitleText(const std::string& text) {
  StorySelectViewText(_englishTitleText, text);
}
void QuestStorySelectScrollViewCellStoryView::SetStoryNoText(int32_t storyNo) {
  StorySelectViewText(_stroyNoText, Localization::Format(kStoryNoKey, storyNo));
}
void QuestStorySelectScrollViewCellStoryView::SetStoryStatus(QuestStatus status) {
  SetQuestStatusLabel(_storyProgressText.get(), status);
}
void QuestStorySelectScrollViewCellStoryView::SetDifficulty(QuestDifficulty difficulty) {
  const bool hard = difficulty == QuestDifficulty::Hard;
  const std::string& material = hard ? _hardOutLineMaterial : _normalOutLineMaterial;
  // The titles change their font material while the three pictures below change their sprite name.
  // The status label is left alone, since its material depends on the status and not on the
  // difficulty.
  SetQuestTextMaterial(_titleText.get(), material);
  SetQuestTextMaterial(_englishTitleText.get(), material);
  StorySelectViewSprite(_lineImage, hard ? SpriteNameUtility::GetQuestHardLine() : SpriteNameUtility::GetQuestNormalLine());
  StorySelectViewSprite(_backgroundImage,
                        hard ? SpriteNameUtility::GetQuestStoryHardListBG() : SpriteNameUtility::GetQuestStoryNormalListBG());
  StorySelectViewSprite(_storyNoTextBg,
                        hard ? SpriteNameUtility::GetQuestStoryNumberHardBG() : SpriteNameUtility::GetQuestStoryNumberNomalBG());
}
void QuestStorySelectScrollViewCellStoryView::SetCampaignIconActive(bool active) {
  // The reference is to the game object itself, so it is toggled directly, with the same check
  // against a needless SetActive call.
  if (_campaignIcon && _campaignIcon->activeSelf() != active) _campaignIcon->SetActive(active);
}

// ---- coming-soon part ----

QuestStorySelectScrollViewCellComingSoonView::QuestStorySelectScrollViewCellComingSoonView(
    const QuestStorySelectScrollViewCellComingSoonView& o)
    : MonoBase(o), _titleText(o._titleText), _descriptionText(o._descriptionText), _background(o._background),
      _normalOutLineMaterial(o._normalOutLineMaterial), _hardOutLineMaterial(o._hardOutLineMaterial) {}

void QuestStorySelectScrollViewCellComingSoonView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_descriptionText);
  map.Remap(_background);
}
void QuestStorySelectScrollViewCellComingSoonView::Initialize() {
  if (!_background) return;
  // The callback captures a copy of the image reference instead of the view, as the image is the
  // only thing it has to touch once the sprite container arrives.
  engine::Ref<LudraImageCustom> background = _background;
  Zel::ResourceControl::ResourceLoadUtility::LoadSpriteCustomAsset(
      Ludra::ResourcePathUtility::GetQuestComingSoonBackgroundPath(), gameObject(),
      [background](Zel::ResourceControl::Zel_SpriteContainerBase* container) {
        if (background && container) background->SetSpriteContainer(container);
      });
}
void QuestStorySelectScrollViewCellComingSoonView::SetTitleText(const std::string& text) {
  StorySelectViewText(_titleText, text);
}
void QuestStorySelectScrollViewCellComingSoonView::SetDescriptionText(const std::string& text) {
  StorySelectViewText(_descriptionText, text);
}
void QuestStorySelectScrollViewCellComingSoonView::SetDifficulty(QuestDifficulty difficulty) {
  SetQuestTextMaterial(_titleText.get(), difficulty == QuestDifficulty::Hard ? _hardOutLineMaterial : _normalOutLineMaterial);
}

// ---- cell ----

QuestStorySelectScrollViewCell::QuestStorySelectScrollViewCell(const QuestStorySelectScrollViewCell& o)
    : Base(o), _button(o._button), _storyView(o._storyView), _comingSoonView(o._comingSoonView) {}

// OnButtonClickedListener is neither copied by the copy constructor nor handled here: a cloned
// cell has no listener until the list's SetEvent assigns one.
void QuestStorySelectScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_storyView);
  map.Remap(_comingSoonView);
}

void QuestStorySelectScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (_button) {
    engine::Ref<QuestStorySelectScrollViewCell> self(this);
    // The button is bound to the cell's method, not to the listener's current value.
    // OnButtonClickedListener is read at the moment of the tap, so it may be assigned or replaced
    // long after the cell awakes.
    _button->AddClickListener([self] {
      if (self) self->OnButtonClicked();
    });
  }
  if (_storyView) _storyView->Initialize();
  if (_comingSoonView) _comingSoonView->Initialize();
}

void QuestStorySelectScrollViewCell::SetupData(const QuestStorySelectScrollViewCellData& data) {
  // The base goes first because the two update methods below read CellData and not the `data`
  // argument.
  Base::SetupData(data);
  // Story id 12 gives "StoryCell_12". When the model for the given type is absent, the object
  // keeps the name it had.
  if (data.Type == CellType::StoryCell && data.MainStoryModel)
    this->gameObject()->SetName(kCellNamePrefix + std::to_string(data.MainStoryModel->StoryId()));
  else if (data.Type == CellType::ComingSoonCell && data.MasterMainComingSoonModel)
    this->gameObject()->SetName(kComingSoonCellNamePrefix + std::to_string(data.MasterMainComingSoonModel->MainComingSoonId()));
  // Both updates run whatever the type is, since a cell given new data may have to hide the part
  // it showed before as well as show the other one.
  UpdateStoryView();
  UpdateComingSoonView();
}

void QuestStorySelectScrollViewCell::UpdateStoryView() {
  // With no CellData this is false, and so is the matching test in UpdateComingSoonView, so an
  // empty cell hides both parts.
  const bool isStory = CellData && CellData->Type == CellType::StoryCell;
  StorySelectViewShow(_storyView, isStory);
  // Visibility is settled before this return; a story cell without a model has its part shown but
  // its contents left untouched.
  if (!isStory || !_storyView || !CellData->MainStoryModel) return;
  const auto& story = *CellData->MainStoryModel;
  const auto& master = story.MasterMainStoryModel();
  _storyView->SetTitleText(master.Title());
  _storyView->SetEnglishTitleText(master.EnglishTitle());
  _storyView->SetStoryNoText(master.StoryNo());
  _storyView->SetStoryStatus(story.QuestStatus());
  // The look follows the difficulty in the local save, whereas the campaign mark below is worked
  // out from the Difficulty stored in the cell data. Code that builds the list should keep the two
  // equal, otherwise a cell could show hard pictures with the normal difficulty's campaign state.
  _storyView->SetDifficulty(LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty);
  // The row gets the story's total episode count, the number of released episodes and the statuses
  // of the episodes, so it can tell unreleased episodes from released ones.
  QuestConditionChecker::LineUpEpisodeClearImage(_storyView->LineUpImageGroupView(), story.EpisodeTotalCount(),
                                                 static_cast<int32_t>(story.ReleasedEpisodeInfoModelList().size()),
                                                 story.EpisodeQuestStatusList());
  _storyView->SetCampaignIconActive(CellData->IsCampaign());
}

void QuestStorySelectScrollViewCell::UpdateComingSoonView() {
  const bool isComingSoon = CellData && CellData->Type == CellType::ComingSoonCell;
  StorySelectViewShow(_comingSoonView, isComingSoon);
  // As in the story part, visibility is already set when this returns for want of a model.
  if (!isComingSoon || !_comingSoonView || !CellData->MasterMainComingSoonModel) return;
  _comingSoonView->SetTitleText(CellData->MasterMainComingSoonModel->Title());
  _comingSoonView->SetDescriptionText(CellData->MasterMainComingSoonModel->Description());
  _comingSoonView->SetDifficulty(LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty);
}

void QuestStorySelectScrollViewCell::OnButtonClicked() {
  // The listener is optional; a tap on a cell that no list has wired does nothing.
  if (OnButtonClickedListener) OnButtonClickedListener(this);
}

// ---- list ----

void QuestStorySelectScrollView::Awake() {
  Base::Awake();
  // The ratio is set only while the application is playing; 0.5 puts the fitting point halfway
  // along the list, where the highlight frame lies.
  if (engine::Application::isPlaying()) this->SetFitRatio(0.5f);
}

void QuestStorySelectScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  // The base must run before SetEvent, which walks CellList and can only wire the cells that exist
  // by then.
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  SetEvent();
}

void QuestStorySelectScrollView::Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit) {
  Base::Activate(std::move(list), targetPosition, isEndFit);
  // This overload needs the same wiring as the one above; without it, cells created by this call
  // would ignore taps.
  SetEvent();
}

// Assigning the listener replaces the former one, so activating the list repeatedly does not make
// a tap fire twice. The lambda leads back to the list's own OnButtonClicked, which reads
// OnCellButtonClickedListener at tap time, so the owner may set that before or after Activate.
void QuestStorySelectScrollView::SetEvent() {
  engine::Ref<QuestStorySelectScrollView> self(this);
  for (QuestStorySelectScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnButtonClickedListener = [self](QuestStorySelectScrollViewCell* c) {
        if (self) self->OnButtonClicked(c);
      };
}

void QuestStorySelectScrollView::OnButtonClicked(QuestStorySelectScrollViewCell* cell) {
  if (OnCellButtonClickedListener) OnCellButtonClickedListener(cell);
}

QuestStorySelectScrollViewCell* QuestStorySelectScrollView::FindCell(int32_t storyId) const {
  // Only active cells with data count, so a story that is in the data but has no active cell at
  // the moment gives null. Callers have to handle that. Announcement cells drop out at the
  // MainStoryModel test, before StoryId is read.
  for (QuestStorySelectScrollViewCell* cell : this->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData && !cell->CellData->IsEmptyCellData() && cell->CellData->MainStoryModel &&
        cell->CellData->MainStoryModel->StoryId() == storyId)
      return cell;
  return nullptr;
}

// ---- screen view ----

void QuestStorySelectScreenView::SetChapterInfo(int32_t chapterId) {
  // The chapter's master record is looked up by id, while the number displayed is its ChapterNo,
  // which need not equal the id.
  const MasterMainChapterModel chapter(chapterId);
  SetChapterCountText(Localization::Format(kChapterCountKey, Zel::Common::StringUtility::NumToKanjiNum(chapter.ChapterNo())));
  SetChapterTitleText(chapter.Title());
}
void QuestStorySelectScreenView::Initialize() {
  if (RadialBlur* blur = _radialBlur.get()) {
    // Distance, strength and colour strength are zeroed because ShowBlurEnumerator animates from
    // whatever values the blur currently holds. Iterations, centre and colour are set only here,
    // so this has to run before the blur is shown, and a later change to AnimationData would not
    // reach those three by itself.
    blur->SetEnabled(false);
    blur->SetBlurDist(0);
    blur->SetBlurStrength(0);
    blur->SetBlurColorStrength(0);
    blur->SetBlurIterations(AnimationData.BlurIterations);
    blur->SetBlurPosX(AnimationData.BlurPosX);
    blur->SetBlurPosY(AnimationData.BlurPosY);
    blur->SetBlurColor(AnimationData.BlurColor);
  }
  if (QuestMirrorView* mirror = _questMirrorView.get()) mirror->Initialize(_camera3d.get());
}

engine::Steps QuestStorySelectScreenView::ShowEnumerator() {
  // When no animation manager exists, the fade time comes from a default-constructed data struct,
  // so the fade still has a duration.
  const float fadeTime = UiAnimationManager::Exist() ? UiAnimationManager::Instance()->ScrollViewData.RightAnimFadeTime
                                                     : UiAnimationScrollViewData{}.RightAnimFadeTime;
  return QuestUiFadeEnumerator(_uiRootCanvasGroup, 1, fadeTime);
}

engine::Steps QuestStorySelectScreenView::HideEnumerator() { return QuestUiFadeEnumerator(_uiRootCanvasGroup, 0, kHideTime); }

engine::Steps QuestStorySelectScreenView::ShowBlurEnumerator() {
  engine::Ref<RadialBlur> blur = _radialBlur;
  // Without a blur component the coroutine ends at once and the caller moves on with no wait.
  if (!blur) co_return;
  // The effect is enabled before the tweens start so that the rise is visible. Nothing here
  // disables it afterwards: it stays on at its final values, which the episode select's blur takes
  // over.
  blur->SetEnabled(true);
  blur->SetRenderTextureSamplingRate(AnimationData.BlurRenderTextureSamplingRate);
  const QuestStorySelectAnimationData& d = AnimationData;
  auto sequence = engine::tween::Tweens::NewSequence();
  // One helper serves three properties by taking the getter and setter as member pointers. The
  // tween lambdas capture these and the blur reference by value because they run after the helper
  // has returned; `sequence` is captured by reference, as it is used only during the helper's own
  // calls.
  auto value = [&sequence, blur](float (RadialBlur::*get)() const, void (RadialBlur::*set)(float), float to, float time,
                                 const engine::AnimationCurve& curve) {
    // Inserting at time 0 makes the tweens run side by side. With the default 0.5 s each, the
    // whole takes 0.5 s and not 1.5 s; on the linear curve, strength rising from 0 to 0.7 stands
    // at 0.35 after 0.25 s.
    sequence.Insert(0, engine::tween::To([blur, get] { return blur ? (blur.get()->*get)() : 0.0f; },
                                         [blur, set](float v) {
                                           if (blur) (blur.get()->*set)(v);
                                         },
                                         to, time)
                           .SetEase(curve));
  };
  value(&RadialBlur::BlurDist, &RadialBlur::SetBlurDist, d.BlurDist, d.BlurDistAnimTime, d.BlurDistAnimCurve);
  value(&RadialBlur::BlurStrength, &RadialBlur::SetBlurStrength, d.BlurStrength, d.BlurStrengthAnimTime, d.BlurStrengthAnimCurve);
  value(&RadialBlur::BlurColorStrength, &RadialBlur::SetBlurColorStrength, d.BlurColorStrength, d.BlurColorStrengthAnimTime,
        d.BlurColorStrengthAnimCurve);
  // The wait covers the whole sequence, so if the three times differ the longest one decides when
  // the coroutine ends.
  auto done = sequence.WaitForCompletion();
  co_yield done;
}

void QuestStorySelectScreenView::SetAllObjectVisible(bool isVisible) {
  LudraScreenView::SetAllObjectVisible(isVisible);
  // The mirror's renderers are switched one by one in addition to what the base handles, and null
  // entries in the list are skipped.
  if (QuestMirrorView* mirror = _questMirrorView.get())
    for (const auto& r : mirror->RendererList())
      if (r) r->SetEnabled(isVisible);
}

void QuestStorySelectScreenView::SetChapterCountText(const std::string& text) { StorySelectViewText(_chapterCountText, text); }
void QuestStorySelectScreenView::SetChapterTitleText(const std::string& text) { StorySelectViewText(_chapterTitleText, text); }

// ---- template ----

QuestStorySelectScrollView* BuildQuestStorySelectList(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* listObject = MakeRect("StoryList", parent, {}, {900, 660});
  listObject->AddComponent<engine::Image>();
  // `parts` carries the unfinished list and its prototype cell; everything up to
  // EndScrollListTemplate is added to that prototype. References set here point at the prototype's
  // children, and the RemapReferences methods redirect them in cloned cells.
  auto parts = ScrollView::BeginScrollListTemplate<QuestStorySelectScrollViewCell>(
      listObject, "StoryCell", {860, QuestStorySelectScrollView::kShowCellSize});
  engine::GameObject* cellObject = parts.cell->gameObject();
  cellObject->AddComponent<engine::Image>();
  QuestStorySelectScrollViewCell* cell = parts.cell;
  cell->_button = cellObject->AddComponent<LudraButton>();
  cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();

  // The story part and the coming-soon part have the same 860 by 136 size and the same position,
  // so they overlap, and the cell's data decides which one is active.
  engine::GameObject* storyObject = MakeRect("StoryView", cellObject->transform(), {}, {860, 136});
  auto* story = storyObject->AddComponent<QuestStorySelectScrollViewCellStoryView>();
  engine::Transform* s = storyObject->transform();
  story->_backgroundImage = MakeRect("Background", s, {}, {860, 136})->AddComponent<LudraImageCustom>();
  story->_lineImage = MakeRect("Line", s, {0, -60}, {860, 4})->AddComponent<LudraImageCustom>();
  story->_storyNoTextBg = MakeRect("StoryNoBg", s, {-330, 30}, {160, 40})->AddComponent<LudraImageCustom>();
  // The number is a child of its background plate, with the same size and no offset, so moving the
  // plate moves the text along.
  story->_stroyNoText = MakeText("StoryNo", story->_storyNoTextBg->transform(), {}, {160, 40});
  story->_titleText = MakeText("Title", s, {40, 20}, {560, 50});
  story->_englishTitleText = MakeText("EnglishTitle", s, {40, -20}, {560, 30});
  story->_storyProgressText = MakeText("StoryProgress", s, {-330, -20}, {160, 30});
  engine::GameObject* campaign = MakeRect("CampaignIcon", s, {380, 40}, {40, 40});
  campaign->AddComponent<LudraImageCustom>();
  // The mark starts hidden and appears only once SetCampaignIconActive(true) is called for a story
  // with a campaign episode.
  campaign->SetActive(false);
  story->_campaignIcon = campaign;
  engine::GameObject* signs = MakeRect("ClearSigns", s, {200, -45}, {200, 24});
  auto* row = signs->AddComponent<LineUpImageGroupView>();
  // Only the source image is built here; how many signs appear is decided when a story is put into
  // the cell.
  row->_srcImage = MakeRect("ClearSign", signs->transform(), {}, {20, 20})->AddComponent<LudraImageCustom>();
  row->_direction = LineUpImageGroupView::Direction::Left;
  row->_interval = 24;
  story->_lineUpImageGroupView = row;
  cell->_storyView = story;

  engine::GameObject* soonObject = MakeRect("ComingSoonView", cellObject->transform(), {}, {860, 136});
  auto* soon = soonObject->AddComponent<QuestStorySelectScrollViewCellComingSoonView>();
  soon->_background = MakeRect("Background", soonObject->transform(), {}, {860, 136})->AddComponent<LudraImageCustom>();
  soon->_titleText = MakeText("Title", soonObject->transform(), {0, 20}, {700, 50});
  soon->_descriptionText = MakeText("Description", soonObject->transform(), {0, -30}, {700, 40});
  // The prototype starts with the story part showing, in line with StoryCell being the default
  // cell type.
  soonObject->SetActive(false);
  cell->_comingSoonView = soon;
  return ScrollView::EndScrollListTemplate<QuestStorySelectScrollView>(parts, false);
}

}  // namespace Ludra
