/*
 * Shows one unit's picture, status, skills and profile on three tabs and steps through a list of
 * units. The view turns clicks into listeners that the presenter fills in; a tab click only writes
 * the model's tab type, and the subscription to it redraws the tabs. A unit is loaded through
 * SetUnitInfoModel, which needs the view initialised first, because that is when the picture is
 * made. Showing, hiding and changing units run as coroutines around that state. The builder at the
 * end makes the object tree and fills in the references that the view and presenter check for
 * null.
 */
#include "client/features/character/ui/character_information_screen.h"

#include "client/characters3d/character/model_viewer.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/detail/unit_equip_detail_popup.h"
#include "client/screens/common/popups/image_viewer_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"

namespace Ludra {

// Cells are made on demand and kept: a shorter list later reuses the first ones, and Refresh hides
// the rest. The position uses the count before the new cell is added, so the cells stand at y 250,
// -60, -370 and so on.
void SkillTabScrollPresenter::Activate(std::vector<SkillTabCellData> data) {
  data_ = std::move(data);
  engine::Transform* parent = _content ? _content.get() : transform();
  while (cells_.size() < data_.size()) {
    auto* cell = SkillTabScrollViewCell::MakeTemplate(parent, BonusRows);
    cell->gameObject()->rectTransform()->SetAnchoredPosition({0, 250.0f - 310 * static_cast<float>(cells_.size())});
    cells_.emplace_back(cell);
  }
  Refresh();
}

// Passes the change to the cells that have data, then fills them in again through Refresh. Hidden
// spare cells are left out, so they keep whatever view they last had.
void SkillTabScrollPresenter::ChangeSkillView() {
  for (size_t i = 0; i < cells_.size() && i < data_.size(); ++i)
    if (cells_[i]) cells_[i]->ChangeSkillView();
  Refresh();
}

// Matches cells to data by index. With three cells and two entries, the third cell is switched off
// but not destroyed. Empty cell references are skipped.
void SkillTabScrollPresenter::Refresh() {
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!cells_[i]) continue;
    cells_[i]->gameObject()->SetActive(i < data_.size());
    if (i < data_.size()) cells_[i]->SetupData(data_[i]);
  }
}

using Zel::Common::StringUtility;

// ---- the profile tab ----

std::string CharacterDetailTabView::DetailText(const std::string& profile) {
  // The marker is the converted line break: a profile ending in one (written or as "<br>") is
  // left as it is.
  std::string text = StringUtility::ConvertNewLine(profile);
  // So "abc" gains a line break at its end, "abc" with a break already there gains no second one,
  // and an empty profile stays empty.
  if (!text.empty() && text.back() != '\n') text.push_back('\n');
  return text;
}

// The whole profile goes in as a single list entry, so one cell holds all the text and its height
// has to follow the text.
void CharacterDetailTabView::SetProfile(const std::string& profile) {
  if (!_scrollView) return;
  _scrollView->Activate(std::make_shared<std::vector<DetailTabCellData>>(1, DetailTabCellData{DetailText(profile)}), 0, false,
                        false);
}

std::vector<DetailTabCellData> CharacterDetailTabView::Cells() const {
  return _scrollView ? _scrollView->DataSortList() : std::vector<DetailTabCellData>{};
}

// The text must be set before the height is read, because the preferred height is that of the
// current text. The font size is a floor, so an empty profile still gets a cell with some height:
// with font size 30 and softness 10, a text height of 0 gives 30 and one of 120 gives 130. Without
// a label the result is 0.
float DetailTabScrollViewCell::FitText(const std::string& text, float softness) {
  if (!_detailText) return 0;
  _detailText->SetText(text);
  const float height = std::max(_detailText->preferredHeight() + softness, static_cast<float>(_detailText->fontSize()));
  engine::RectTransform* rect = _detailText->gameObject()->rectTransform();
  rect->SetSizeDelta({rect->sizeDelta().x, height});
  return height;
}

// Fits the real cell with the same softness the list used to measure the prototype, so the drawn
// height agrees with the measured one. Outside a list the softness counts as 0.
void DetailTabScrollViewCell::SetupData(const DetailTabCellData& data) {
  Base::SetupData(data);
  auto* list = gameObject()->GetComponentInParent<DetailTabScrollView>(true);
  FitText(data.DetailText, list ? list->Softness() : 0);
}

float DetailTabScrollView::Softness() const { return ScrollViewCommon() ? ScrollViewCommon()->SoftClipSoftness() : 0; }

// The prototype cell is fitted to the first entry and the canvases are updated before the base
// class gets the list, so it starts from the size of the new text and not the previous one. The
// list is read here before it is moved on.
void DetailTabScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  if (cellBase && list && !list->empty()) {
    cellBase->FitText(list->front().DetailText, Softness());
    engine::Canvas::ForceUpdateCanvases();
  }
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
}

// The same floor that FitText applies, so no measured cell comes out smaller than this minimum.
float DetailTabScrollView::GetMinCellSize() {
  return cellBase && cellBase->_detailText ? static_cast<float>(cellBase->_detailText->fontSize()) : 0;
}

// Measures the entries one after another on the prototype, which leaves it holding the text and
// height of the last one.
float DetailTabScrollView::GetMaxCellSize() {
  float most = GetMinCellSize();
  for (size_t i = 0; i < DataSortList().size(); ++i)
    most = std::max(most, GetPrototypeCellSize(cellBase.get(), static_cast<int32_t>(i), DataSortList()[i]));
  return most;
}

// Measuring is not free of side effects: it writes the text into the prototype and resizes it.
float DetailTabScrollView::GetPrototypeCellSize(DetailTabScrollViewCell* prototypeCell, int32_t, const DetailTabCellData& data) {
  return prototypeCell ? prototypeCell->FitText(data.DetailText, Softness()) : 0;
}

// Sorting by index gives the cells in data order, whatever order the cell list holds them in.
// Cells that are inactive or have no data are left out.
std::vector<DetailTabScrollViewCell*> DetailTabScrollView::ShownCells() const {
  std::vector<DetailTabScrollViewCell*> cells;
  for (DetailTabScrollViewCell* c : CellList())
    if (c && c->IsActiveCell() && c->CellData) cells.push_back(c);
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return cells;
}

// The label has to be made and stored on the cell between the begin and end calls, since the
// finished list measures and fills its cells through it.
DetailTabScrollView* DetailTabScrollView::Build(engine::GameObject* listObject, float textWidth) {
  using namespace PopupLayout;
  auto parts = ScrollView::BeginScrollListTemplate<DetailTabScrollViewCell>(listObject, "DetailCell", {textWidth, 40});
  parts.cell->_detailText = MakeText("DetailText", parts.cell->transform(), {}, {textWidth, 40});
  return ScrollView::EndScrollListTemplate<DetailTabScrollView>(parts, false);
}

// ---- the view ----

void CharacterInformationScreenView::RemapReferences(const engine::CloneMap& map) {
  // Points the references at the cloned screen's own objects. A new reference to an object inside
  // the template needs a line here too, or a clone would go on using the template's object.
  LudraScreenView::RemapReferences(map);
  map.Remap(_frameBackground);
  for (auto& b : _tabButtons) map.Remap(b);
  map.Remap(_characterImageRoot);
  map.Remap(_characterImage);
  map.Remap(_statusTab);
  map.Remap(_skillTab);
  map.Remap(_skillInfoChangeButton);
  map.Remap(_roleIcon);
  map.Remap(LoupeButton);
  map.Remap(ModelViewButton);
  map.Remap(_detailTab);
  map.Remap(_unitEffectRoot);
  map.Remap(_eventBonusRoot);
  map.Remap(_eventBonusText);
  map.Remap(_leftButton);
  map.Remap(_rightButton);
  map.Remap(_flickDetector);
  map.Remap(_skillTabPresenter);
}

// Call this once per view, since each call adds another set of click listeners. They hold a
// checked reference to the view, so a click after it is gone does nothing.
void CharacterInformationScreenView::Initialize() {
  if (_frameBackground) _frameBackground->Initialize();
  if (_skillInfoChangeButton) {
    engine::Ref<CharacterInformationScreenView> self(this);
    _skillInfoChangeButton->AddClickListener([self] {
      if (self && self->OnSkillInfoChangeClickedListener) self->OnSkillInfoChangeClickedListener();
    });
  }
  TabSelecting.assign(_tabButtons.size(), false);
  for (size_t i = 0; i < _tabButtons.size(); ++i) {
    if (!_tabButtons[i]) continue;
    engine::Ref<CharacterInformationScreenView> self(this);
    const int32_t index = static_cast<int32_t>(i);
    // The general listener runs first and the tab's own one after it. Both are looked up at click
    // time, so they may be set after Initialize.
    _tabButtons[i]->AddClickListener([self, index] {
      if (!self) return;
      if (self->OnTabButtonClickedListener) self->OnTabButtonClickedListener(index);
      const std::function<void()>* tabListener = nullptr;
      // The button's index is read as the tab category, so the order of the buttons must match the
      // enum. An index without a case here calls just the general listener.
      switch (static_cast<CharacterInformationTabs::TabCategory>(index)) {
        case CharacterInformationTabs::TabCategory::TabStatus: tabListener = &self->OnStatusButtonClickedListener; break;
        case CharacterInformationTabs::TabCategory::TabSkill: tabListener = &self->OnSkillButtonClickedListener; break;
        case CharacterInformationTabs::TabCategory::TabDetail: tabListener = &self->OnDetailButtonClickedListener; break;
        default: break;
      }
      if (tabListener && *tabListener) (*tabListener)();
    });
  }
  // An image that is already set is kept. Otherwise one is made from the prefab under the image
  // root, or under the view itself when there is no root; if that fails the image stays null.
  if (!_characterImage) {
    engine::GameObject* g =
        engine::InstantiateTemplate(_characterImagePrefab, _characterImageRoot ? _characterImageRoot.get() : transform());
    _characterImage = g ? g->GetComponent<CharacterImagePresenter>() : nullptr;
  }
  if (_eventBonusRoot) _eventBonusRoot->SetActive(false);
}

// Marks by index, so a value outside the buttons' range leaves none selected. A button without a
// "Selecting" child still has its flag recorded in TabSelecting.
void CharacterInformationScreenView::SetTabSelecting(int32_t tab) {
  TabSelecting.assign(_tabButtons.size(), false);
  for (size_t i = 0; i < _tabButtons.size(); ++i) {
    TabSelecting[i] = static_cast<int32_t>(i) == tab;
    // The selected tab's button shows its "Selecting" mark when the template gives it one.
    if (_tabButtons[i])
      if (engine::Transform* mark = _tabButtons[i]->transform()->Find("Selecting"))
        mark->gameObject()->SetActive(TabSelecting[i]);
  }
}

void CharacterInformationScreenView::SetChangeButtonsActive(bool active) {
  if (_leftButton) _leftButton->gameObject()->SetActive(active);
  if (_rightButton) _rightButton->gameObject()->SetActive(active);
}

// The unit is taken by value, which keeps it alive while the coroutine waits for the frame. The
// event bonus appears only after the frame has finished showing.
engine::Steps CharacterInformationScreenView::ShowEnumerator(std::shared_ptr<const UnitModel> unit) {
  if (_frameBackground) {
    engine::Steps show = _frameBackground->ShowEnumerator();
    co_yield show;
  }
  auto bonus = unit ? unit->ActiveEventBonus() : nullptr;
  // Set in both directions: stepping from a unit with a bonus to one without must hide the root,
  // as the old text is not cleared.
  if (_eventBonusRoot) _eventBonusRoot->SetActive(bonus != nullptr);
  if (bonus) {
    ShownEventBonusText = EventBonusDetailText(*bonus);
    if (_eventBonusText) _eventBonusText->SetText(ShownEventBonusText);
  }
}

// The reverse of the show, though the frame still goes first: the bonus stays visible until the
// frame's hide has ended.
engine::Steps CharacterInformationScreenView::HideEnumerator() {
  if (_frameBackground) {
    engine::Steps hide = _frameBackground->HideEnumerator();
    co_yield hide;
  }
  if (_eventBonusRoot) _eventBonusRoot->SetActive(false);
}

// ---- the presenter ----

BackgroundId CharacterInformationScreenPresenter::GetBackgroundId() const {
  const auto* m = ScreenModel();
  return m && m->IsMulti ? static_cast<BackgroundId>(MultiBackgroundId) : BackgroundId::Common;
}

// Null until the view's Initialize has made the image, so callers check the result.
CharacterImagePresenter* CharacterInformationScreenPresenter::Image() const {
  auto* v = View();
  return v ? v->_characterImage.get() : nullptr;
}

engine::Steps CharacterInformationScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* view = View();
  auto* model = ScreenModel();
  if (!view || !model) co_return;
  engine::Ref<CharacterInformationScreenPresenter> self(this);
  // Tab changes reach the screen through this subscription, whether they come from a button or
  // from SetUnitInfoModel. The subscription is kept in a member because it must last as long as
  // the presenter uses it.
  tabSubscription_ = model->TabType.Subscribe([self](const TabCategory& tab) {
    if (self) self->OnTabChanged(tab);
  });
  view->OnTabButtonClickedListener = [self](int32_t index) {
    if (self && self->ScreenModel()) self->ScreenModel()->SetTabType(static_cast<TabCategory>(index));
  };
  view->OnSkillInfoChangeClickedListener = [self] {
    if (self) self->OnSkillInfoChangeClicked();
  };
  if (view->LoupeButton)
    view->LoupeButton->AddClickListener([self] {
      if (self) self->OnLoupeButtonClicked();
    });
  if (view->ModelViewButton)
    view->ModelViewButton->AddClickListener([self] {
      if (self) self->OnModelViewButtonClicked();
    });
  if (view->_leftButton)
    view->_leftButton->AddClickListener([self] {
      if (self) self->UnitChange(-1);
    });
  if (view->_rightButton)
    view->_rightButton->AddClickListener([self] {
      if (self) self->UnitChange(+1);
    });
  if (view->_flickDetector)
    view->_flickDetector->OnFlickListener = [self](MoveDirection d) {
      if (self) self->OnFlick(d);
    };
  view->Initialize();
  // Until a hand-over gives a list, there is nothing to step through.
  view->SetChangeButtonsActive(false);
}

// The order matters. The model must hold the unit and skillList_ must be rebuilt before the tab
// type is set, because OnTabChanged reads both. A null unit changes nothing.
void CharacterInformationScreenPresenter::SetUnitInfoModel(std::shared_ptr<UnitModel> unit, TabCategory tab,
                                                           CharacterUnitList unitList) {
  auto* model = ScreenModel();
  if (!model || !unit) return;
  model->SetUnitInfoModel(unit);
  auto* view = View();
  if (view && view->_roleIcon) {
    if (auto master = unit->MasterData()) view->_roleIcon->SetIcon(*master);
  }
  // Cleared first, or the previous unit's skills would stay in front of the new ones.
  skillList_.clear();
  for (const SkillInfoModel& skill : unit->SkillInfoModelList()) skillList_.emplace_back(skill, unit);
  if (auto* image = Image()) {
    image->Initialize(unit->UnitId, CharacterImagePresenter::CharaImageSize::Size_90);
    // The effect stays hidden while the unit is loaded; OnInEnumerator or UpdateUnitEnumerator
    // turns it on.
    image->SetActiveSafeUnitEffect(false);
  }
  model->SetTabType(tab);
  // An empty list keeps the list and index from an earlier call, so passing none does not take the
  // change buttons away.
  if (!unitList.empty()) {
    model->UnitList = std::move(unitList);
    model->HasUnitList = true;
    // Stays -1 when the unit is not in the list. UnitChange copes with that: a step forward goes
    // to index 0, a step back to the last unit. If an id occurs twice, the first one counts.
    model->UnitIndex = -1;
    for (size_t i = 0; i < model->UnitList.size(); ++i)
      if (model->UnitList[i] && model->UnitList[i]->UnitId == unit->UnitId) {
        model->UnitIndex = static_cast<int32_t>(i);
        break;
      }
    hasChangeList_ = true;
  }
  if (view) view->SetChangeButtonsActive(hasChangeList_ && changeEnabled_);
}

// The flag is stored before the view is checked, so a later SetUnitInfoModel still obeys it. The
// buttons also need a list, while the flick detector follows the flag alone.
void CharacterInformationScreenPresenter::SetCharacterChangeEnabled(bool enabled) {
  changeEnabled_ = enabled;
  auto* view = View();
  if (!view) return;
  view->SetChangeButtonsActive(enabled && hasChangeList_);
  if (view->_flickDetector) view->_flickDetector->SetEnabled(enabled);
}

// Sets all three tabs on each change, so the one left behind is switched off. Skills and profile
// are filled in only when their tab opens.
void CharacterInformationScreenPresenter::OnTabChanged(TabCategory tab) {
  auto* view = View();
  auto* model = ScreenModel();
  if (!view || !model) return;
  const UnitModel* unit = model->UnitData.get();
  if (view->_statusTab) view->_statusTab->SetActivate(tab == TabCategory::TabStatus, unit);
  if (view->_skillTab) view->_skillTab->SetActive(tab == TabCategory::TabSkill);
  if (view->_detailTab) view->_detailTab->gameObject()->SetActive(tab == TabCategory::TabDetail);
  // The list is passed as a copy, so skillList_ is still there the next time the tab opens.
  if (tab == TabCategory::TabSkill && view->_skillTabPresenter) view->_skillTabPresenter->Activate(skillList_);
  if (tab == TabCategory::TabDetail && view->_detailTab) view->_detailTab->SetProfile(unit ? unit->Profile() : "");
  view->SetTabSelecting(static_cast<int32_t>(tab));
}

void CharacterInformationScreenPresenter::OnSkillInfoChangeClicked() {
  auto* view = View();
  if (view && view->_skillTabPresenter) view->_skillTabPresenter->ChangeSkillView();
}

// Steps with wrap-around. With three units, a step forward from index 2 gives 3 and then 0; a step
// back from 0 gives -1 and then 2.
void CharacterInformationScreenPresenter::UnitChange(int32_t add) {
  auto* model = ScreenModel();
  if (!model || !model->HasUnitList || model->UnitList.empty() || !changeEnabled_) return;
  const int32_t count = static_cast<int32_t>(model->UnitList.size());
  model->UnitIndex += add;
  if (model->UnitIndex == count) model->UnitIndex = 0;
  if (model->UnitIndex < 0) model->UnitIndex = count - 1;
  // Past the end from an index beyond it (a list that lost units): start again.
  if (model->UnitIndex > count) model->UnitIndex = 0;
  // The unit and the list are passed by value, so the model's own list can be replaced while they
  // are in use. The open tab is kept, and the index is looked up again from the unit id.
  SetUnitInfoModel(model->UnitList[static_cast<size_t>(model->UnitIndex)], model->TabType.Value(), model->UnitList);
  StartCoroutine(UpdateUnitEnumerator());
}

void CharacterInformationScreenPresenter::OnFlick(MoveDirection direction) {
  // A flick to the left goes forward, like the right button; a flick to the right goes back.
  const int32_t add = direction == MoveDirection::Left ? 1 : direction == MoveDirection::Right ? -1 : 0;
  UnitChange(add);
}

// Runs in sequence: the new unit's effect, then the hide, then the show. The model is read only
// after the hide has ended, so the show uses the unit it holds by then.
engine::Steps CharacterInformationScreenPresenter::UpdateUnitEnumerator() {
  auto* view = View();
  if (auto* image = Image()) {
    engine::Steps effect = image->CreateUnitEffectEnumerator(
        view ? view->_unitEffectRoot.get() : nullptr, [image](engine::GameObject*) { image->SetActiveSafeUnitEffect(true); });
    co_yield effect;
  }
  if (!view) co_return;
  engine::Steps hide = view->HideEnumerator();
  co_yield hide;
  auto* model = ScreenModel();
  engine::Steps show = view->ShowEnumerator(model ? model->UnitData : nullptr);
  co_yield show;
}

engine::Steps CharacterInformationScreenPresenter::OnPrepareInEnumerator() {
  auto* view = View();
  auto* image = Image();
  // Starts true when there is no image, because no callback would then come to end the wait at the
  // bottom.
  bool effectMade = image == nullptr;
  // Started as its own coroutine so that it runs alongside the base preparation. The callback
  // hides the new effect, so it does not appear before the screen comes in.
  if (image)
    StartCoroutine(image->CreateUnitEffectEnumerator(view ? view->_unitEffectRoot.get() : nullptr,
                                                     [image, &effectMade](engine::GameObject*) {
                                                       image->SetActiveSafeUnitEffect(false);
                                                       effectMade = true;
                                                     }));
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  while (!effectMade) co_yield engine::NextFrame{};
}

// The frame's show is started and not waited for, so it plays during the base class's own
// transition.
engine::Steps CharacterInformationScreenPresenter::OnInEnumerator() {
  if (auto* image = Image()) image->SetActiveSafeUnitEffect(true);
  auto* view = View();
  auto* model = ScreenModel();
  if (view) StartCoroutine(view->ShowEnumerator(model ? model->UnitData : nullptr));
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

// Mirrors OnInEnumerator: the effect goes at once, and the frame hides while the base transition
// runs.
engine::Steps CharacterInformationScreenPresenter::OnOutEnumerator() {
  if (auto* image = Image()) image->SetActiveSafeUnitEffect(false);
  if (auto* view = View()) StartCoroutine(view->HideEnumerator());
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
}

void CharacterInformationScreenPresenter::OnLoupeButtonClicked() {
  auto* model = ScreenModel();
  if (!model || !model->UnitData) return;
  // Copied into a local so that the popup's set-up callback depends on neither the model nor this
  // presenter.
  const int32_t variation = model->UnitData->VariationId;
  auto* viewer = LudraPopupManager::CreateOncePopup<Popups::ImageViewerScreenPopup>(
      Popups::ImageViewerScreenPopup::PrefabPath,
      [variation](Popups::ImageViewerScreenPopup* p) { p->Initialize(variation, Popups::IllustType::Character); });
  if (viewer) viewer->Open();
}

void CharacterInformationScreenPresenter::OnModelViewButtonClicked() {
  auto* model = ScreenModel();
  if (!model || !model->UnitData) return;
  StartCoroutine(ModelViewer::OpenEnumerator(transform(), model->UnitData->VariationId));
}

std::function<void()> CharacterInformationScreenPresenter::GetTutorialBtnClickedEvent() {
  // The function captures nothing, so one static instance serves every call, and callers get a
  // copy of it.
  static const std::function<void()> open = [] {
    TutorialStateHelper::OpenPersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::OverDrive));
  };
  return open;
}

// The way back depends on which screen is the parent: some keep this screen, some need values sent
// to them, and the rest use the base behaviour.
void CharacterInformationScreenPresenter::OnBackScreen() {
  const ScreenName parent = GetParentScreenName();
  auto* manager = LudraTransitionScreenManager::Instance();
  auto* model = ScreenModel();
  if (!manager || !model) return;
  switch (parent) {
    case ScreenName::CharacterStrengthenListScreen:
    case ScreenName::CharacterSkillStrengthenListScreen:
    case ScreenName::CharacterListScreen:
    case ScreenName::PartyFormationScreen:
    case ScreenName::PartySelectScreen: BackToParentKeepingIt(); return;
    case ScreenName::CharacterSelectScreen: {
      // When the setting does not allow a header back, the method ends here without moving, and
      // the base behaviour is not used either.
      if (!ScreenSettingRepository::IsHeaderBack(GetScreenName())) return;
      MoveScreenOptions<> p{.dispose = true};
      p.dispose = false;
      p.back = true;
      p.forceFade = true;
      // IsMulti is copied into the callback, so the value is fixed now and does not depend on the
      // model when the callback runs. A target that is not a receiver is left alone.
      p.sendParam = [isMulti = model->IsMulti](ScreenPresenterBase* s) {
        if (auto* select = dynamic_cast<ICharacterSelectReceiver*>(s)) select->SetIsMulti(isMulti);
      };
      manager->MoveScreen(parent, std::move(p));
      return;
    }
    case ScreenName::ClosenessCharacterInformationScreen: {
      MoveScreenOptions<> p{.dispose = true};
      p.loading = LoadingConst::Type::None;
      p.back = true;
      // The character id is also fixed at this point, and is 0 when no unit is loaded.
      p.sendParam = [characterId = model->UnitData ? model->UnitData->CharacterId : 0](ScreenPresenterBase* s) {
        if (auto* closeness = dynamic_cast<IClosenessCharacterInformationReceiver*>(s)) {
          closeness->SetSelectViewType(2);
          closeness->SetSelectCharacterId(characterId);
        }
      };
      manager->MoveScreen(parent, std::move(p));
      return;
    }
    default: LudraScreenPresenter::OnBackScreen(); return;
  }
}

// ---- template ----

void RegisterCharacterInformationScreenTemplate() {
  CharacterImagePresenter::RegisterTemplate();
  const std::string name(ScreenNameText(ScreenName::CharacterInformationScreen));
  // The name is captured by value because the builder is stored and runs after this function has
  // returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    CharacterInformationScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<CharacterInformationScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    view->_frameBackground = CharacterScreenLayout::MakeFrameBackground(t, {420, 0}, {900, 900});
    // This order decides what each button opens, since the view reads the index as the tab
    // category. The buttons stand at x 120, 420 and 720.
    const char* tabs[] = {"TabStatus", "TabSkill", "TabDetail"};
    for (int i = 0; i < 3; ++i) view->_tabButtons.push_back(MakeButton(tabs[i], t, {120.0f + 300 * i, 470}, {280, 80}));
    engine::GameObject* imageRoot = MakeRect("CharacterImageRoot", t, {-450, 0}, {1024, 1024});
    view->_characterImageRoot = imageRoot->transform();
    view->_flickDetector = imageRoot->AddComponent<FlickImageDetector>();
    view->_unitEffectRoot = MakeRect("UnitEffectRoot", t, {-450, 0}, {10, 10})->transform();
    engine::GameObject* status = MakeRect("StatusTab", t, {420, 0}, {860, 800});
    auto* statusView = status->AddComponent<CharacterStatusTabView>();
    const char* statusTexts[] = {"Level",
                                 "LevelMax",
                                 "NextLevel",
                                 "Luck",
                                 "Hp",
                                 "Offense",
                                 "Defense",
                                 "Speed",
                                 "Closeness",
                                 "OverdriveName",
                                 "OverdriveRuby",
                                 "OverdriveDescription",
                                 "OverdriveLevel"};
    // Runs parallel to the names above: entry i of both belongs together, so add or remove in both
    // at the same place. The rows start at y 360 and go down by 55, which puts the last of the
    // thirteen at -300.
    engine::Ref<LudraTextMeshProText>* fields[] = {&statusView->_levelText,
                                                   &statusView->_levelMaxText,
                                                   &statusView->_nextLevelText,
                                                   &statusView->_luckText,
                                                   &statusView->_hpText,
                                                   &statusView->_offenseText,
                                                   &statusView->_defenseText,
                                                   &statusView->_speedText,
                                                   &statusView->_closenessText,
                                                   &statusView->_overdriveNameText,
                                                   &statusView->_overdriveRubyText,
                                                   &statusView->_overdriveDescriptionText,
                                                   &statusView->_overdriveLevelText};
    for (size_t i = 0; i < std::size(fields); ++i)
      *fields[i] = MakeRect(statusTexts[i], status->transform(), {0, 360.0f - 55 * static_cast<float>(i)}, {800, 50})
                       ->AddComponent<LudraTextMeshProText>();
    // Bases and icons are filled in step, so the same index in both means the same mark. Each icon
    // is a child of its base; the five stand from x -200 to 40.
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* base =
          MakeRect("LimitBreakBase" + std::to_string(i), status->transform(), {-200.0f + 60 * i, -380}, {50, 50});
      statusView->_limitBreak.Bases.push_back(base);
      statusView->_limitBreak.Icons.push_back(
          MakeRect("LimitBreak", base->transform(), {}, {50, 50})->AddComponent<LudraImageCustom>());
    }
    view->_statusTab = statusView;
    engine::GameObject* skill = MakeRect("SkillTab", t, {420, 0}, {860, 800});
    view->_skillTab = skill;
    view->_skillTabPresenter = skill->AddComponent<SkillTabScrollPresenter>();
    // A child of the skill tab, so it appears and disappears with it.
    view->_skillInfoChangeButton = MakeButton("SkillInfoChangeButton", skill->transform(), {350, 380}, {120, 60});
    engine::GameObject* detail = MakeRect("DetailTab", t, {420, 0}, {860, 800});
    view->_detailTab = detail->AddComponent<CharacterDetailTabView>();
    view->_detailTab->_scrollView =
        DetailTabScrollView::Build(MakeRect("DetailTabScrollView", detail->transform(), {}, {860, 800}), 820);
    engine::GameObject* role = MakeRect("RoleIcon", t, {-800, 400}, {80, 80});
    auto* roleIcon = role->AddComponent<SetRoleIcon>();
    roleIcon->typeBgImage = MakeRect("TypeBg", role->transform(), {}, {80, 80})->AddComponent<LudraImageCustom>();
    roleIcon->roleMarkImage = MakeRect("RoleMark", role->transform(), {}, {60, 60})->AddComponent<LudraImageCustom>();
    view->_roleIcon = roleIcon;
    view->LoupeButton = MakeButton("LoupeButton", t, {-150, -420}, {90, 90});
    view->ModelViewButton = MakeButton("ModelViewButton", t, {-50, -420}, {90, 90});
    // The text is a child of this root, so switching the root off hides both.
    view->_eventBonusRoot = MakeRect("EventBonusRoot", t, {-450, 380}, {600, 70});
    view->_eventBonusText =
        MakeRect("EventBonusText", view->_eventBonusRoot->transform(), {}, {580, 60})->AddComponent<LudraTextMeshProText>();
    view->_leftButton = MakeButton("LeftButton", t, {-880, 0}, {90, 120});
    view->_rightButton = MakeButton("RightButton", t, {-40, 0}, {90, 120});
    return root;
  });
}

}  // namespace Ludra
