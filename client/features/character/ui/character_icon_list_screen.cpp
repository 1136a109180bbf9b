/*
 * Drives the character list screens, which share one scroll view and each have a sort tab of their
 * own. Preparing a screen hooks its listeners to both, and moving out or finalizing unhooks them
 * again. A changed sort setting rebuilds the cells and passes them through ActivateList, which
 * keeps a copy in `cells_` and gives another to the scroll view. A tap or long press comes back
 * with its cell, and the next screen receives the unit together with a list taken from `cells_`,
 * so paging there follows the order shown here. The select screen stores the choice and goes back
 * instead.
 */
#include "client/features/character/ui/character_icon_list_screen.h"

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/resources/ui/ui_cache_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_setting.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/party/party_edit.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// ---- the base view ----

void CharacterIconListScreenBaseView::Start() {
  LudraScreenView::Start();
  // A view without a key keeps the title text it already has.
  if (TitleKey.empty()) return;
  ShownTitle = Localization::Get(TitleKey);
  if (_title) _title->SetText(ShownTitle);
}

void CharacterIconListScreenBaseView::OnEnable() {
  LudraScreenView::OnEnable();
  // The scroll view is shared and not owned by this view, so it is switched on and off along with
  // it.
  if (auto* list = CharacterListIconScrollViewDirector::Shared()) list->SetActive(true);
}

void CharacterIconListScreenBaseView::OnDisable() {
  LudraScreenView::OnDisable();
  // Leaving (or tearing down) makes no list that was never shown.
  if (!UICacheManager::Exist()) return;
  if (auto* list = CharacterListIconScrollViewDirector::Shared()) list->SetActive(false);
}

// ---- the base presenter ----

engine::Steps CharacterIconListScreenBasePresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  // The base steps are yielded first, so the code below runs on a screen the base has already set
  // up. The other step methods here follow the same pattern.
  co_yield base;
  auto* view = ListScreenView();
  if (!view) co_return;
  // The tab is made once and kept, so initializing again adds no second one.
  if (!sortMenuTab_) {
    engine::Transform* root = view->SortMenuTabRoot ? view->SortMenuTabRoot.get() : view->transform();
    engine::GameObject* g = engine::InstantiateTemplate(view->SortMenuTabPrefab, root);
    // This stays null when the template gives no object or the object has no such component, which
    // is why later uses check it.
    sortMenuTab_ = g ? g->GetComponent<SortMenuTabPresenter>() : nullptr;
  }
  // Screen fades take the shared list with them.
  if (auto* list = ListView(); list && list->CanvasGroup()) view->CanvasGroups.emplace_back(list->CanvasGroup());
}

engine::Steps CharacterIconListScreenBasePresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  // The listeners go in before the sort tab is initialized, so a setting it reports from then on
  // reaches this screen.
  SetEvent();
  auto* view = ListScreenView();
  if (auto* list = ListView(); list && view) {
    // The list draws with this screen's first camera; a view without cameras passes null, so the
    // previous screen's camera is not kept.
    list->SetRenderCamera(view->Cameras.empty() ? nullptr : view->Cameras.front().get());
  }
  InitializeSortMenuTab();
}

engine::Steps CharacterIconListScreenBasePresenter::OnMoveOutEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveOutEnumerator();
  co_yield base;
  // The shared list outlives this screen, so its listeners must not go on pointing here after the
  // move.
  RemoveEvent();
}

void CharacterIconListScreenBasePresenter::OnFinalize() {
  LudraScreenPresenter::OnFinalize();
  // This also covers a screen that is finalized without having moved out; clearing twice does no
  // harm.
  RemoveEvent();
  if (!UICacheManager::Exist()) return;
  if (auto* list = ListView()) {
    list->DestroyDependantGameObject();
    list->SetActive(false);
  }
}

void CharacterIconListScreenBasePresenter::SetAllObjectVisible(bool isVisible) {
  LudraScreenPresenter::SetAllObjectVisible(isVisible);
  // The shared list has its own canvas group, so it is shown and hidden separately from the base's
  // objects.
  if (auto* list = ListView()) CanvasGroupUtility::SetCanvasGroupActive(list->CanvasGroup(), isVisible);
}

void CharacterIconListScreenBasePresenter::OnBackScreen() { BackToParentKeepingIt(); }

void CharacterIconListScreenBasePresenter::InitializeSortMenuTab() {
  if (!sortMenuTab_) return;
  // A screen without flags of its own sorts with all of them off.
  const CharacterListSortFlags flags = CharacterIconListRules::SortFlags(GetScreenName()).value_or(CharacterListSortFlags{});
  // The flags go by position: the strengthen list sets only the last argument to true, the select
  // screen the first and third after the kind.
  sortMenuTab_->Initialize(SortKind::Character, flags.IsPartyEditedCheck, flags.IsAsCendingPartyEdited, flags.IsPartyEditing,
                           false, false, false, flags.IsLimitBreakMaxLevelMaxLowPriority);
}

void CharacterIconListScreenBasePresenter::SetEvent() {
  // The listeners are stored in objects that can outlast this presenter, so they hold a Ref and
  // test it before each call.
  engine::Ref<CharacterIconListScreenBasePresenter> self(this);
  if (auto* list = ListView()) {
    list->OnCellIconButtonClickedListener = [self](CharacterListIconScrollViewCell* c) {
      if (self) self->OnCellIconButtonClicked(c);
    };
    list->OnCellIconButtonLongPressedListener = [self](CharacterListIconScrollViewCell* c) {
      if (self) self->OnCellIconButtonLongPressed(c);
    };
  }
  if (sortMenuTab_)
    sortMenuTab_->OnCharacterSortSettingDataChangedListener = [self](const CharacterSortSettings& s) {
      if (self) self->OnCharacterSortSettingDataChanged(s);
    };
}

void CharacterIconListScreenBasePresenter::RemoveEvent() {
  // Asking for the list during teardown could create it anew, so the cache manager is checked
  // first.
  if (UICacheManager::Exist())
    if (auto* list = ListView()) list->ClearListeners();
  if (sortMenuTab_) sortMenuTab_->OnCharacterSortSettingDataChangedListener = nullptr;
}

void CharacterIconListScreenBasePresenter::ActivateList(CharacterListCells cells, SortType sortType) {
  cells_ = std::move(cells);
  // The scroll view gets its own copy of the cells, so later changes to `cells_` do not reach it.
  if (auto* list = ListView()) list->Activate(std::make_shared<CharacterListCells>(cells_), 0, false, false);
  SetCellParametertext(sortType);
}

void CharacterIconListScreenBasePresenter::SetCellParametertext(SortType sortType) {
  CharacterIconListRules::SetParameterSortType(cells_, sortType);
  auto* list = ListView();
  if (!list) return;
  // The cells on display are updated one by one, because changing `cells_` alone would leave their
  // text as it was.
  for (CharacterListIconScrollViewCell* c : list->ShownCells()) {
    c->CellData->SetSortType(sortType);
    c->SetParameterText();
  }
}

void CharacterIconListScreenBasePresenter::OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings) {
  // Fill reads the player's units again on each change, so units gained or changed since the last
  // sort show up too.
  ActivateList(CharacterIconListRules::Fill(settings, GetScreenName()), settings.SortType());
}

void CharacterIconListScreenBasePresenter::OnCellIconButtonLongPressed(CharacterListIconScrollViewCell* cell) {
  if (cell && cell->CellData) TransitionToCharacterInformation(cell->CellData->UnitInfoModel());
}

void CharacterIconListScreenBasePresenter::MoveKeepingThis(ScreenName screen, std::function<void(ScreenPresenterBase*)> send) {
  auto* manager = LudraTransitionScreenManager::Instance();
  // Without a manager nothing moves and `send` is dropped.
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  // This screen is not disposed, so the screen opened can come back to it.
  p.dispose = false;
  p.sendParam = std::move(send);
  manager->MoveScreen(screen, std::move(p));
}

void CharacterIconListScreenBasePresenter::TransitionToCharacterInformation(const std::shared_ptr<UnitModel>& unit,
                                                                            bool isMulti) {
  MoveKeepingThis(ScreenName::CharacterInformationScreen,
                  [unit, isMulti, list = CharacterIconListRules::InformationList(cells_)](ScreenPresenterBase* s) {
                    auto* target = dynamic_cast<ICharacterInformationReceiver*>(s);
                    if (!target) return;
                    target->SetUnitInfoModel(unit, CharacterInformationTabs::TabCategory::TabStatus, list);
                    target->SetIsMulti(isMulti);
                  });
}

// ---- the three lists ----

void CharacterListScreenPresenter::OnCellIconButtonClicked(CharacterListIconScrollViewCell* cell) {
  if (cell && cell->CellData) TransitionToCharacterInformation(cell->CellData->UnitInfoModel());
}

void CharacterStrengtheningListScreenPresenter::OnCellIconButtonClicked(CharacterListIconScrollViewCell* cell) {
  if (!cell || !cell->CellData) return;
  // Target screen, unit and list are all settled at the tap, so the callback needs neither the
  // cell nor this presenter when it runs.
  MoveKeepingThis(StrengthenScreen(),
                  [unit = cell->CellData->UnitInfoModel(), list = StrengthenUnitList()](ScreenPresenterBase* s) {
                    if (auto* target = dynamic_cast<ICharacterUnitListReceiver*>(s)) target->SetUnitInfoModel(unit, list);
                  });
}

std::function<void()> CharacterStrengtheningListScreenPresenter::GetTutorialBtnClickedEvent() {
  // The buttons are fetched now and kept in the callback, which therefore does not refer to this
  // presenter.
  return [buttons = HelpButtons()] { TutorialStateHelper::OpenPersonalTutorialSelect(buttons); };
}

engine::Steps CharacterStrengtheningListScreenPresenter::OnInEnumerator() {
  engine::Steps base = CharacterIconListScreenBasePresenter::OnInEnumerator();
  co_yield base;
  // The tutorial starts only after the base's entry steps, so it does not run ahead of them.
  TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(HelpTutorial()));
}

// ---- the character select ----

void CharacterSelectScreenPresenter::OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings) {
  // The select rules replace the common Fill here, since only they leave out the replaced unit and
  // set the party marks.
  ActivateList(CharacterSelectRules::Fill(settings), settings.SortType());
}

void CharacterSelectScreenPresenter::OnCellIconButtonClicked(CharacterListIconScrollViewCell* cell) {
  if (!cell || !cell->CellData) return;
  engine::Ref<CharacterSelectScreenPresenter> self(this);
  // The result is not needed: the callback runs only when the unit was chosen, so a refused tap
  // leaves this screen open with its popup.
  CharacterSelectRules::OnCellTapped(*cell->CellData, [self] {
    if (self) self->OnBackScreen();
  });
}

void CharacterSelectScreenPresenter::OnCellIconButtonLongPressed(CharacterListIconScrollViewCell* cell) {
  // A long press does not look at the marks, so a unit that a tap would refuse can still be
  // inspected.
  if (cell && cell->CellData) TransitionToCharacterInformation(cell->CellData->UnitInfoModel(), IsMulti());
}

// ---- templates ----

namespace {

template <class Presenter, class View>
void RegisterCharacterIconListScreenTemplate(ScreenName screen) {
  const std::string name(ScreenNameText(screen));
  // The factory runs later, when the screen is built, so it keeps its own copy of the name.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    View* view = nullptr;
    // `view` is filled in by this call and must not be used before it.
    engine::GameObject* root = BuildScreenTemplateRoot<Presenter>(name, view);
    view->SortMenuTabRoot = MakeRect("SortMenuTabRoot", root->transform(), {600, 440}, {520, 90})->transform();
    view->_title = MakeRect("Title", root->transform(), {-600, 440}, {500, 60})->AddComponent<LudraTextMeshProText>();
    return root;
  });
}

}  // namespace

// This has to run before any of these screens is opened. The sort tab and scroll view templates
// are included because the screens build on them.
void RegisterCharacterIconListScreenTemplates() {
  RegisterSortMenuTabTemplate();
  RegisterCharacterListIconScrollViewTemplates();
  RegisterCharacterIconListScreenTemplate<CharacterListScreenPresenter, CharacterListScreenView>(ScreenName::CharacterListScreen);
  RegisterCharacterIconListScreenTemplate<CharacterStrengthenListScreenPresenter, CharacterStrengthenListScreenView>(
      ScreenName::CharacterStrengthenListScreen);
  RegisterCharacterIconListScreenTemplate<CharacterSkillStrengthenListScreenPresenter, CharacterSkillStrengthenListScreenView>(
      ScreenName::CharacterSkillStrengthenListScreen);
  RegisterCharacterIconListScreenTemplate<CharacterSelectScreenPresenter, CharacterSelectScreenView>(
      ScreenName::CharacterSelectScreen);
}

}  // namespace Ludra
