/*
 * Runs the equipment list, rebirth and top screens, the first two around one icon list that
 * UICacheManager keeps for all list screens. A presenter wires its listeners, the sort tab hands
 * it a setting, and ActivateScrollView turns the player's sorted pieces into rows for the list;
 * taps travel back from icon to cell to list to the presenter that set the listeners last. Since
 * one screen may leave after the next has taken the list, listeners have an owner and visibility
 * has a current shower. The templates for all this are registered at the end.
 */
#include "client/features/equipment/ui/equip_icon_list_screen.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/equip_utility.h"
#include "client/features/equipment/equipment_sort_filter.h"
#include "client/features/equipment/ui/equip_reinforce_screen.h"
#include "client/features/equipment/ui/equip_sell_screen.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/ui/ui_cache_manager.h"
#include "client/screens/icon_scroll_view_const.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_setting.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/icons/icon_list_scroll_view_template.h"
#include "client/screens/common/sort/sort_menu_popup.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"

namespace Ludra {

namespace {
// Lets Data() return a reference even when a cell has no row.
const std::shared_ptr<EquipIconCellData> kEquipIconListNoCell;

// A move keeping the current screen; `send` gets the new screen before it prepares.
void EquipIconListMoveKeeping(ScreenName screen, std::function<void(ScreenPresenterBase*)> send, bool isForceFade,
                              bool isBack = false) {
  auto* manager = LudraTransitionScreenManager::Instance();
  // Without a manager the move is dropped, and `send` is never called.
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  // Not disposing is what keeps the current screen, so its state is still there when the player
  // comes back.
  p.dispose = false;
  p.forceFade = isForceFade;
  p.back = isBack;
  p.sendParam = std::move(send);
  manager->MoveScreen(screen, std::move(p));
}
}  // namespace

// Positions run left to right, eight to a row, then down. Index 10 is column 2 of row 1: x = -560
// + 160·2 = -240, y = 340 - 170·1 = 170. The division must stay in integers, or icons of one row
// would step downwards.
engine::Vector2 EquipIconGridPosition(size_t index) {
  constexpr size_t kColumns = 8;
  constexpr float kWidth = 160, kHeight = 170;
  return {-560.0f + kWidth * static_cast<float>(index % kColumns), 340.0f - kHeight * static_cast<float>(index / kColumns)};
}

// ---- the cell ----

void EquipListIconScrollViewCell::OnAwake() {
  Base::OnAwake();
  EnsureIcon();
}

// Runs on awake and again on each SetupData. It makes the icon if there is none and wires it once;
// when the prefab gives no icon it returns with nothing set, so the next call tries again.
void EquipListIconScrollViewCell::EnsureIcon() {
  if (!EquipIcon_) {
    engine::GameObject* g = engine::InstantiateTemplate(_equipIconPrefab, transform());
    auto* icon = g ? g->GetComponent<EquipIcon>() : nullptr;
    if (!icon) return;
    g->SetActive(true);
    g->transform()->SetAsFirstSibling();
    EquipIcon_ = icon;
  }
  // A cell copied from the list's prototype holds a copy of its icon, still wired to the
  // prototype: wire it to this cell once.
  if (wiredIcon_ == EquipIcon_.get()) return;
  wiredIcon_ = EquipIcon_.get();
  EquipIcon* icon = EquipIcon_.get();
  icon->Initialize();
  icon->SetSize(IconBase::IconSize::L);
  icon->SetLevelTextActive(true);
  // The handlers hold a Ref and test it when they run, so an icon event that comes after the cell
  // is gone does nothing.
  engine::Ref<EquipListIconScrollViewCell> self(this);
  icon->OnIconButtonClickedListener = [self](IconBase*) {
    if (self) self->OnIconClicked();
  };
  icon->OnIconButtonLongPressListener = [self](IconBase*) {
    if (self) self->OnIconLongPressed();
  };
}

// The reference points into the cell's current row, so it must not be kept past the next binding;
// code that needs the piece later copies its pointer, as MoveToEquipInfoScreen does.
const std::shared_ptr<EquipIconCellData>& EquipListIconScrollViewCell::Data() const {
  return CellData ? CellData->Cell : kEquipIconListNoCell;
}

void EquipListIconScrollViewCell::SetupData(const EquipIconListRow& data) {
  Base::SetupData(data);
  EnsureIcon();
  const auto& cell = data.Cell;
  // A row without a piece stops here, and the icon keeps what it drew before.
  if (!EquipIcon_ || !cell || !cell->PlayerEquipDataModel) return;
  const auto& m = *cell->PlayerEquipDataModel;
  // Renamed on every binding, because a cell can be given another row and the name has to follow
  // the piece.
  EquipIcon_->gameObject()->SetName(IconObjectName(m.UniqueEquipId()));
  EquipIcon_->LoadEquipImage(m.EquipId(), data.DependantGameObject());
  EquipIcon_->SetLevel(m.CurrentLevel());
  EquipIcon_->SetRarity(m.Rarity());
  EquipIcon_->SwitchItemInfo(cell->SortType, m);
  EquipIcon_->SetIconLockActive(m.IsLock());
  EquipIcon_->SetBonusActive(m.ActiveEventBonus().get());
  EquipIcon_->SetEditOverlayActive(cell->IsEdit);
  // Grey pieces keep their button: the screen decides what a tap on them does.
  EquipIcon_->SetOverlay(cell->IsGrayout(), false);
  EquipIcon_->SetSelectFrame(cell->IsSelectFrame());
}

void EquipListIconScrollViewCell::OnIconClicked() {
  const auto& cell = Data();
  // Whether a tap counts is asked of the row at the time of the tap, not of the grey overlay. A
  // row that is not clickable swallows it.
  if (!cell || !cell->IsClickable()) return;
  if (OnEquipIconClickedListener) OnEquipIconClickedListener(this);
}

// No IsClickable test here: a piece that refuses taps can still be long-pressed.
void EquipListIconScrollViewCell::OnIconLongPressed() {
  if (Data() && OnEquipIconLongPressedListener) OnEquipIconLongPressedListener(this);
}

// ---- the list ----

void EquipListIconScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  // Has to be read before the list is moved into the base call, after which the pointer is null
  // and any list would look empty.
  const bool empty = !list || list->empty();
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  // Only the cells that exist by now are bound here; SetTheContents takes care of those made
  // later.
  for (EquipListIconScrollViewCell* c : CellList()) BindCell(c);
  SetActiveNotFound(empty);
  if (empty) {
    SetActiveNotFoundMessage(true);
    SetActiveBackgroundImage(true);
  }
}

void EquipListIconScrollView::SetListeners(const void* owner, std::function<void(EquipListIconScrollViewCell*)> clicked,
                                           std::function<void(EquipListIconScrollViewCell*)> longPressed) {
  // The owner is kept only as an address to compare and is never dereferenced. There is one set of
  // listeners, so the latest screen to call this gets the taps.
  listenerOwner_ = owner;
  OnEquipIconClickedListener = std::move(clicked);
  OnEquipIconLongPressedListener = std::move(longPressed);
}

void EquipListIconScrollView::ClearListeners(const void* owner) {
  // When screen B has set its listeners before screen A leaves, A's call arrives with the wrong
  // owner and is ignored; otherwise it would cut off B's taps.
  if (owner != listenerOwner_) return;
  listenerOwner_ = nullptr;
  OnEquipIconClickedListener = nullptr;
  OnEquipIconLongPressedListener = nullptr;
}

std::vector<EquipListIconScrollViewCell*> EquipListIconScrollView::ShownCells() const {
  std::vector<EquipListIconScrollViewCell*> out;
  // Cells without a row or switched off are still in CellList, so both are left out.
  for (EquipListIconScrollViewCell* c : CellList())
    if (c && c->CellData && c->gameObject()->activeSelf()) out.push_back(c);
  return out;
}

// Searches the shown cells only, so null can also mean that the piece is in the list but has no
// active cell at the moment.
EquipListIconScrollViewCell* EquipListIconScrollView::FindCell(const std::string& uniqueEquipId) const {
  for (EquipListIconScrollViewCell* c : ShownCells())
    if (c->Data() && c->Data()->PlayerEquipDataModel && c->Data()->PlayerEquipDataModel->UniqueEquipId() == uniqueEquipId)
      return c;
  return nullptr;
}

void EquipListIconScrollView::OnHostAwake() {
  Base::OnHostAwake();
  if (!engine::Application::isPlaying() || !NotFoundView) return;
  NotFoundView->SetNotFoundMessage(Localization::Get(NotFoundKey));
  NotFoundView->SetSizeAutoReferenceByScrollBar(IconScrollViewConst::BgImgLeftSidePosFullScreen,
                                                IconScrollViewConst::BgImgOffsetFullScreen);
}

void EquipListIconScrollView::SetTheContents(EquipListIconScrollViewCell* cell, int32_t index, const EquipIconListRow& data) {
  BindCell(cell);  // cells made after the activation forward too
  Base::SetTheContents(cell, index, data);
}

// Assigns rather than adds, so binding a cell twice is harmless. The handlers look up the list's
// listener when the tap comes, so cells bound under one screen serve the next without being bound
// again.
void EquipListIconScrollView::BindCell(EquipListIconScrollViewCell* cell) {
  if (!cell) return;
  engine::Ref<EquipListIconScrollView> self(this);
  cell->OnEquipIconClickedListener = [self](EquipListIconScrollViewCell* c) {
    if (self && self->OnEquipIconClickedListener) self->OnEquipIconClickedListener(c);
  };
  cell->OnEquipIconLongPressedListener = [self](EquipListIconScrollViewCell* c) {
    if (self && self->OnEquipIconLongPressedListener) self->OnEquipIconLongPressedListener(c);
  };
}

// ---- the director ----

void EquipListIconScrollViewDirector::Initialize() {
  // The flag is set only once the list is there, so a call that comes too early can be repeated
  // later.
  if (initialized_ || !EquipListIconScrollView) return;
  initialized_ = true;
  EquipListIconScrollView->SetMaxSubCellCount(6);  // six icons to a row
  // Remembers the list's own end padding before any screen changes paddingSizeAtEnd. Taken a
  // second time, it could pick up a screen's value and hand it to all the others through
  // ScrollViewPaddingAtEnd.
  EquipListIconScrollView->CommonPaddingAtEnd = EquipListIconScrollView->paddingSizeAtEnd;
}

// Returns null as soon as the cache, the object or the director is missing, so callers must test
// the result. Initialize may run on each call, as its flag lets only the first one work.
EquipListIconScrollView* EquipListIconScrollViewDirector::Shared() {
  auto* cache = UICacheManager::Instance();
  engine::GameObject* g = cache ? cache->EquipListIconScrollView() : nullptr;
  auto* director = g ? g->GetComponent<EquipListIconScrollViewDirector>() : nullptr;
  if (!director) return nullptr;
  director->Initialize();
  return director->EquipListIconScrollView.get();
}

// ---- the base view ----

float EquipIconListScreenViewBase::ScrollViewPaddingAtEnd() const {
  auto* list = ScrollView();
  return list ? list->CommonPaddingAtEnd : 0;
}

namespace {
// The view the shared list shows with: a view hidden after the next one showed leaves it shown.
const EquipIconListScreenViewBase* gEquipIconListShower = nullptr;
}  // namespace

void EquipIconListScreenViewBase::OnEnable() {
  LudraScreenView::OnEnable();
  // From here on the list belongs to this view: an earlier view's OnDisable no longer hides it.
  gEquipIconListShower = this;
  if (auto* list = ScrollView()) list->SetActive(true);
}

void EquipIconListScreenViewBase::OnDisable() {
  LudraScreenView::OnDisable();
  // With A shown, then B enabled, then A disabled, the shower is B, so A returns here and the list
  // stays up. In the other order A hides it and B's OnEnable shows it again.
  if (gEquipIconListShower != this) return;
  gEquipIconListShower = nullptr;
  if (!UICacheManager::Exist()) return;  // tearing down makes no list that was never shown
  if (auto* list = ScrollView()) list->SetActive(false);
}

// ---- the base presenter ----

engine::Steps EquipIconListScreenPresenterBase::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* view = ListScreenView();
  if (!view) co_return;
  // The tab is made once for each presenter and kept. Without a SortMenuTabRoot it hangs directly
  // under the view.
  if (!sortMenuTabPresenter_) {
    engine::Transform* root = view->SortMenuTabRoot ? view->SortMenuTabRoot.get() : view->transform();
    engine::GameObject* g = engine::InstantiateTemplate(view->SortMenuTabPrefab, root);
    sortMenuTabPresenter_ = g ? g->GetComponent<SortMenuTabPresenter>() : nullptr;
  }
  // Screen fades take the shared list with them.
  if (auto* list = ScrollView(); list && list->CanvasGroup()) view->CanvasGroups.emplace_back(list->CanvasGroup());
}

engine::Steps EquipIconListScreenPresenterBase::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  // Listeners must be in place before a derived screen initializes the sort tab, because the tab
  // reports the saved setting at once and that first report is what fills the list.
  SetEvent();
  auto* view = ListScreenView();
  if (auto* list = ScrollView(); list && view)
    list->SetRenderCamera(view->Cameras.empty() ? nullptr : view->Cameras.front().get());
}

engine::Steps EquipIconListScreenPresenterBase::OnMoveOutEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveOutEnumerator();
  co_yield base;
  RemoveEvent();
}

void EquipIconListScreenPresenterBase::OnFinalize() {
  LudraScreenPresenter::OnFinalize();
  // Also called after a move out, for a screen finalized without one. A second removal changes
  // nothing: the owner no longer matches and the tab's listener is already null.
  RemoveEvent();
  if (!UICacheManager::Exist()) return;
  // The list stays as the next screen may show it already: only what its cells own goes, and not
  // while another screen shows it.
  if (gEquipIconListShower && gEquipIconListShower != ListScreenView()) return;
  if (auto* list = ScrollView()) list->DestroyDependantGameObject();
}

void EquipIconListScreenPresenterBase::SetAllObjectVisible(bool isVisible) {
  LudraScreenPresenter::SetAllObjectVisible(isVisible);
  // The shared list is hidden with this screen only while this screen shows it: hidden after the
  // next list screen showed it, it stayed transparent there and took none of the player's taps.
  const bool shownByAnother = gEquipIconListShower && gEquipIconListShower != ListScreenView();
  // Hiding this screen (false) while another shows the list (true) keeps the group active; with
  // this screen or none as the shower, the list follows isVisible.
  if (auto* list = ScrollView()) CanvasGroupUtility::SetCanvasGroupActive(list->CanvasGroup(), isVisible || shownByAnother);
}

void EquipIconListScreenPresenterBase::OnBackScreen() {
  // Only screens set up with a header back button react; they return to the top screen with the
  // back flag and a forced fade.
  if (!ScreenSettingRepository::IsHeaderBack(GetScreenName())) return;
  EquipIconListMoveKeeping(ScreenName::EquipTopScreen, nullptr, true, true);
}

// Replaces whatever listeners were there, so preparing the same screen again does not make a tap
// count twice.
void EquipIconListScreenPresenterBase::SetEvent() {
  engine::Ref<EquipIconListScreenPresenterBase> self(this);
  if (auto* list = ScrollView())
    list->SetListeners(
        this,
        [self](EquipListIconScrollViewCell* c) {
          if (self) self->OnEquipIconClicked(c);
        },
        [self](EquipListIconScrollViewCell* c) {
          if (self) self->OnEquipIconLongPressed(c);
        });
  if (sortMenuTabPresenter_)
    sortMenuTabPresenter_->OnEquipSortSettingDataChangedListener = [self](const SortSetting& s) {
      if (self) self->OnEquipSortSettingDataChanged(s);
    };
}

void EquipIconListScreenPresenterBase::RemoveEvent() {
  if (UICacheManager::Exist())
    if (auto* list = ScrollView()) list->ClearListeners(this);
  if (sortMenuTabPresenter_) sortMenuTabPresenter_->OnEquipSortSettingDataChangedListener = nullptr;
}

void EquipIconListScreenPresenterBase::OnEquipSortSettingDataChanged(const SortSetting& setting) {
  auto* view = ListScreenView();
  // Set again for each activation, because another screen may have left its own padding on the
  // shared list, and before the rows go in.
  if (auto* list = ScrollView(); list && view) list->paddingSizeAtEnd = view->ScrollViewPaddingAtEnd();
  ActivateScrollView(setting);
}

// Rebuilds everything from the player's current pieces, so sold or changed ones are right after
// each call. The result stays in `cells_` in sorted order, even when there is no list to show it.
void EquipIconListScreenPresenterBase::ActivateScrollView(const SortSetting& setting) {
  auto models = EquipmentSortFilter::Sort(setting, EquipUtility::CreatePlayerEquipDataModelList());
  cells_ = EquipIconCellData::CreateScrollViewCellDataList(models, GetScreenName());
  for (auto& c : cells_) c->SetSortType(static_cast<int32_t>(setting.SortType()));
  // The screen's chance to adjust the cells, before any of them is drawn.
  PrepareCells(cells_);
  auto rows = std::make_shared<EquipIconListRows>();
  rows->reserve(cells_.size());
  // Rows share the cell objects with `cells_`, so a change made to one later is seen by the list
  // when it next binds that row.
  for (const auto& c : cells_) rows->push_back(EquipIconListRow{{}, c});
  if (auto* list = ScrollView()) list->Activate(rows, 0, false, false);
}

// Keeps the order on screen, so stepping through these models follows the list the player sees.
std::vector<std::shared_ptr<EquipmentInfoModel>> EquipIconListScreenPresenterBase::ShownModels() const {
  std::vector<std::shared_ptr<EquipmentInfoModel>> out;
  out.reserve(cells_.size());
  for (const auto& c : cells_) out.push_back(c->PlayerEquipDataModel);
  return out;
}

void EquipIconListScreenPresenterBase::MoveToEquipInfoScreen(EquipListIconScrollViewCell* cell) {
  if (!cell || !cell->Data()) return;
  EquipIconListMoveKeeping(
      ScreenName::EquipInfoScreen,
      [shown = cell->Data()->PlayerEquipDataModel, list = ShownModels()](ScreenPresenterBase* s) {
        if (auto* target = dynamic_cast<IEquipInformationReceiver*>(s)) target->SetPlayerEquipDataModel(shown, &list);
      },
      false);
}

void EquipIconListScreenPresenterBase::SetHavingInfo() {
  if (!sortMenuTabPresenter_) return;
  // Shows the number of owned pieces against the limit. It counts the player's whole list, not the
  // rows shown.
  const auto& player = PlayerManager::PlayerModel();
  sortMenuTabPresenter_->SetInfoListCount(std::to_string(player.GetEquipInfoModelList().size()),
                                          std::to_string(player.EquipmentLimit()), true);
}

// ---- the equipment list ----

engine::Steps EquipListScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = EquipIconListScreenPresenterBase::OnPrepareInEnumerator();
  co_yield base;
  SetHavingInfo();
  // Party pieces last, no low-priority rule: the tab hands the saved setting at once.
  if (auto* tab = SortMenuTab()) tab->Initialize(SortKind::Equip, false, true, false);
}

// ---- the rebirth screen ----

void EquipRebirthScreenView::Initialize() {
  if (equipSelectMessageText) equipSelectMessageText->SetText(Localization::Get(SelectMessageKey));
}

engine::Steps EquipRebirthScreenPresenter::OnInitialize() {
  engine::Steps base = EquipIconListScreenPresenterBase::OnInitialize();
  co_yield base;
  if (auto* v = dynamic_cast<EquipRebirthScreenView*>(_view.get())) v->Initialize();
}

engine::Steps EquipRebirthScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = EquipIconListScreenPresenterBase::OnPrepareInEnumerator();
  co_yield base;
  // Pieces that cannot be a base sort to the end.
  if (auto* tab = SortMenuTab()) tab->Initialize(SortKind::Equip, false, true, false, false, true, true, true);
  SetHavingInfo();
}

engine::Steps EquipRebirthScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = EquipIconListScreenPresenterBase::OnMoveEndEnumerator();
  co_yield base;
  TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::EquipmentUpgrade));
}

std::function<void()> EquipRebirthScreenPresenter::GetTutorialBtnClickedEvent() {
  // Captures nothing, so one function serves every instance of the screen.
  static const std::function<void()> open = [] {
    TutorialStateHelper::OpenPersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::EquipmentUpgrade));
  };
  return open;
}

// Leaves out pieces at their last limit break and highest level, keeping the order of the rest.
// With ten rows of which two are finished, eight remain.
std::vector<std::shared_ptr<EquipmentInfoModel>> EquipRebirthScreenPresenter::BrowseList() const {
  std::vector<std::shared_ptr<EquipmentInfoModel>> out;
  for (const auto& m : ShownModels())
    if (m && !m->IsLimitBreakMaxLevelMax()) out.push_back(m);
  return out;
}

void EquipRebirthScreenPresenter::OnEquipIconClicked(EquipListIconScrollViewCell* cell) {
  if (!cell || !cell->Data()) return;
  EquipIconListMoveKeeping(
      ScreenName::EquipReinforceScreen,
      [base = cell->Data()->PlayerEquipDataModel, list = BrowseList()](ScreenPresenterBase* s) {
        auto* target = dynamic_cast<EquipReinforceScreenPresenter*>(s);
        if (!target) return;
        target->SetSelectedBaseEquipDataModel(base, list);
        target->ResetScreen();
      },
      false);
}

// ---- the top screen ----

void EquipTopScreenView::SetButtonAction(std::function<void(EquipMenuType)> action) {
  for (auto& b : buttons) {
    if (!b.Button) continue;
    // Each listener copies its own button's type, so one action can tell all the buttons apart.
    b.Button->AddClickListener([action, type = b.Type] {
      if (action) action(type);
    });
  }
}

// The button is not removed; it only stops being interactable. The search ends at the first Extend
// entry, even when that has no button.
void EquipTopScreenView::HideExtend() {
  for (auto& b : buttons)
    if (b.Type == EquipMenuType::Extend) {
      if (b.Button) b.Button->SetInteractable(false);
      return;
    }
}

engine::Steps EquipTopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = TopView();
  if (!v) co_return;
  // Checked here for a limit that is already at its end, and again after the popup for one that
  // gets there by a purchase.
  if (!EquipUtility::IsEquipmentLimitExtend()) v->HideExtend();
  engine::Ref<EquipTopScreenPresenter> self(this);
  v->SetButtonAction([self](EquipMenuType type) {
    if (self) self->OnMenuClicked(type);
  });
}

// Rebirth, List and Sell leave this screen alive behind the new one; Extend stays here and opens a
// popup.
void EquipTopScreenPresenter::OnMenuClicked(EquipMenuType type) {
  switch (type) {
    case EquipMenuType::Rebirth: EquipIconListMoveKeeping(ScreenName::EquipRebirthScreen, nullptr, true); break;
    case EquipMenuType::List: EquipIconListMoveKeeping(ScreenName::EquipListScreen, nullptr, true); break;
    case EquipMenuType::Sell:
      // Every entry from here starts with an empty pick.
      EquipIconListMoveKeeping(
          ScreenName::EquipSellScreen,
          [](ScreenPresenterBase* s) {
            if (auto* sell = dynamic_cast<EquipSellScreenPresenter*>(s)) sell->ResetScreen();
          },
          true);
      break;
    case EquipMenuType::Extend: OpenEquipExtensionPopup(); break;
  }
}

void EquipTopScreenPresenter::OpenEquipExtensionPopup() {
  engine::Ref<EquipTopScreenPresenter> self(this);
  EquipUtility::OpenEquipmentExtensionPurchasePopup(this, [self] {
    // The popup reports back later, so the screen may be gone by then; the limit is asked again
    // because the purchase may have been the last one possible.
    if (self && !EquipUtility::IsEquipmentLimitExtend())
      if (auto* v = self->TopView()) v->HideExtend();
  });
}

// ---- templates ----

namespace {

void RegisterEquipListIconScrollViewTemplate() {
  // The cells below make their icons from this template, so it is registered along with the list.
  RegisterEquipIconTemplate();
  const std::string path = AssetPathTable::GetEquipListIconScrollViewDirector();
  engine::Templates::Register(path, [path] {
    auto built = BuildIconListScrollViewTemplate<EquipListIconScrollViewDirector, EquipListIconScrollView>(
        path, "EquipListIconScrollView", "EquipIconCell",
        [](EquipListIconScrollViewCell& cell) { cell._equipIconPrefab = AssetPathTable::GetEquipIconPrefab(); });
    // Without this link the director's Initialize does nothing and Shared() returns null.
    built.director->EquipListIconScrollView = built.list;
    return built.root;
  });
}

// `more` runs last, when the root and the view exist, and adds what only one screen has. The name
// is captured by value because the builder runs after this function has returned.
template <class Presenter, class View>
void RegisterEquipIconListScreenTemplate(ScreenName screen, std::function<void(engine::GameObject*, View*)> more = nullptr) {
  const std::string name(ScreenNameText(screen));
  engine::Templates::Register(name, [name, more] {
    using namespace PopupLayout;
    View* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<Presenter>(name, view);
    view->SortMenuTabRoot = MakeRect("SortMenuTabRoot", root->transform(), {600, 440}, {520, 90})->transform();
    if (more) more(root, view);
    return root;
  });
}

// The equipment lists' sort menu: the base menu's sort buttons and the reinforce and sell sorts,
// no attribute filter.
void RegisterEquipSortMenuPopupTemplate() {
  using namespace PopupLayout;
  const std::string path = Popups::EquipSortMenuPopup::PrefabPath;
  // Keeps a template already registered under this path.
  if (engine::Templates::Has(path)) return;
  engine::Templates::Register(path, [path] {
    Popups::EquipSortMenuPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<Popups::EquipSortMenuPopup>(path, 700, true, p, inner);
    // Adds the common parts and returns a maker for further buttons, used here for the two sorts
    // that only this menu has.
    auto sortButton = Popups::AddSortMenuPopupParts(p, inner);
    p->ReinforceButton = sortButton("ReinforceButton");
    p->SellButton = sortButton("SellButton");
    return root;
  });
}

void RegisterEquipTopScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::EquipTopScreen));
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    EquipTopScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<EquipTopScreenPresenter>(name, view);
    const std::pair<const char*, EquipMenuType> entries[] = {{"RebirthButton", EquipMenuType::Rebirth},
                                                             {"ListButton", EquipMenuType::List},
                                                             {"SellButton", EquipMenuType::Sell},
                                                             {"ExtendButton", EquipMenuType::Extend}};
    view->ScrollViewRootTransform = MakeRect("ScrollViewRoot", root->transform(), {}, {600, 640})->rectTransform();
    // Buttons 120 high at steps of 160 leave gaps of 40; the four sit at 240, 80, -80 and -240,
    // centred on the root.
    float y = 240;
    for (const auto& [buttonName, type] : entries) {
      engine::GameObject* g = MakeRect(buttonName, view->ScrollViewRootTransform.get(), {0, y}, {600, 120});
      g->AddComponent<engine::Image>();
      // The type stored with the button is what SetButtonAction reports and HideExtend looks for.
      view->buttons.push_back({g->AddComponent<LudraColorTintButton>(), type});
      y -= 160;
    }
    return root;
  });
}

}  // namespace

// Must run before the first of these screens is opened, since the screens, the tab and the list
// are all made from templates by name.
void RegisterEquipIconListScreenTemplates() {
  RegisterSortMenuTabTemplate();
  RegisterEquipSortMenuPopupTemplate();
  RegisterEquipListIconScrollViewTemplate();
  RegisterEquipIconListScreenTemplate<EquipListScreenPresenter, EquipListScreenView>(ScreenName::EquipListScreen);
  RegisterEquipIconListScreenTemplate<EquipRebirthScreenPresenter, EquipRebirthScreenView>(
      ScreenName::EquipRebirthScreen, [](engine::GameObject* root, EquipRebirthScreenView* view) {
        // Only the text object is made here; the view's Initialize fills in the localized message.
        view->equipSelectMessageText = PopupLayout::MakeRect("SelectMessage", root->transform(), {-300, 440}, {700, 60})
                                           ->AddComponent<LudraTextMeshProText>();
      });
  RegisterEquipTopScreenTemplate();
}

}  // namespace Ludra
