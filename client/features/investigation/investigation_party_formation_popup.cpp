/*
 * Lets the player pick a party for an investigation and sends it off. Sort reports rebuild the
 * list's entries, and the popup then puts the marks of the chosen members back on them. A tap goes
 * from a cell through the list to the popup, which applies the rules to the list's entries and its
 * model, then redraws cells and slots. The list's current entries hold the marks and the model
 * holds the choice, so both must change together. Starting asks for confirmation, sends the ids,
 * plays the effect and closes. The last function builds the popup's template in code.
 */
#include "client/features/investigation/investigation_party_formation_popup.h"

#include <algorithm>
#include <optional>
#include <string>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/investigation/investigation_detail_view.h"
#include "client/features/investigation/investigation_popups.h"
#include "client/features/investigation/investigation_start_effect.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/investigation_api_utility.h"
#include "client/net/messages/investigation.records.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"

namespace Ludra {
namespace {

// The one refusal code that StartEnumerator answers itself, with a notice and a move to the
// investigation top screen. After another code the coroutine just ends and this popup stays open.
constexpr int32_t kFormationAutoLottery = 6703;
// The icons of the list and of the slots, inside their 120-pixel cells.
constexpr float kFormationIconSize = 110.0f;

void FormationShow(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}

// Switches the shared modal layer, so a call with true needs a matching call with false;
// StartEffectEnumerator makes both.
void FormationModal(bool on) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(Zel::UI::Popup::ModalType::Common, on);
}

}  // namespace

// ---- cells ----

void InvestigationCharacterListIconScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // A cloned cell must switch its own state objects and not those of the template it came from. A
  // new state object has to be added to this loop as well.
  Base::RemapReferences(map);
  for (auto* g : {&_tapGuard, &_away, &_inParty, &_notCondition, &_sameCharacter}) map.Remap(*g);
}

void InvestigationCharacterListIconScrollViewCell::SetStateActive(const engine::Ref<engine::GameObject>& state, bool active) {
  FormationShow(state, active);
}

void InvestigationCharacterListIconScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (CharacterIcon) CharacterIcon->SetRealSize(kFormationIconSize);
}

void InvestigationCharacterListIconScrollViewCell::MinimumSetupData(const InvestigationCharacterCellData& data) {
  // The short setup for the party slots: unit and icon, without the state marks, which stay hidden
  // as the template left them. CellData has to be kept because OnSlotRemoved reads the unit to
  // remove from it.
  CellData = data;
  EnsureIcon();
  CharacterListCellIcon::ShowUnit(CharacterIcon.get(), data.UnitInfoModel.get(), data.DependantGameObject());
}

void InvestigationCharacterListIconScrollViewCell::SetupData(const InvestigationCharacterCellData& data) {
  Base::SetupData(data);
  CharacterListCellIcon::NameCell(gameObject(), data.UnitInfoModel.get());
  EnsureIcon();
  CharacterListCellIcon::ShowUnit(CharacterIcon.get(), data.UnitInfoModel.get(), data.DependantGameObject());
  CharacterListCellIcon::ShowMarks(
      CharacterIcon.get(), data.UnitInfoModel.get(), data.IsEdit, data.IsEqualCharacterIdEdited,
      static_cast<int32_t>(data.SortType),
      CharacterListCellIcon::IsGreyOut(data.ScreenName, data.UnitInfoModel.get(), data.IsEqualCharacterIdEdited));
  // Works from the stored CellData and not from `data`, so it has to come after the base class has
  // handled the entry.
  UpdateInvestigationStateIcon();
}

void InvestigationCharacterListIconScrollViewCell::OnIconButtonClicked() {
  // Checks just the general list conditions of the screen. The investigation's own blocks, such as
  // away or party full, are left to the rules' Tap, and a cell without data is dropped later in
  // OnCellTapped.
  if (CellData && !CharacterListCellIcon::IsClickable(CellData->ScreenName, CellData->UnitInfoModel.get(),
                                                      CellData->IsEqualCharacterIdEdited))
    return;
  if (OnClicked) OnClicked(this);
}

void InvestigationCharacterListIconScrollViewCell::OnIconButtonLongPressed() {
  if (OnLongPressed) OnLongPressed(this);
}

void InvestigationCharacterListIconScrollViewCell::OnIconButtonUp() {
  if (OnReleased) OnReleased(this);
}

void InvestigationCharacterListIconScrollViewCell::UpdateInvestigationStateIcon() {
  if (!CellData) return;
  // Sets the five state objects on each call, including those to hide, because a pooled cell may
  // still show the marks of the entry it held before.
  const InvestigationCellStateIcons icons = InvestigationStateIconsOf(*CellData);
  SetTapGuardActive(icons.tapGuard);
  SetInvestigationProcessActive(icons.away);
  SetInvestigationSameSelectActive(icons.sameCharacter);
  SetInvestigationNotConditionActive(icons.notCondition);
  SetInvestigationEditActive(icons.inParty);
}

// ---- the list ----

void InvestigationPartyFormationCharaIconList::InitScrollListView(std::vector<int32_t> availableUnitIdList) {
  // Clears the tap listeners, so callers must set theirs after this call. `selectIconViewUpdate_`
  // is kept and must be set before it, because the first list may be built right here.
  clicked_ = nullptr;
  longPressed_ = nullptr;
  released_ = nullptr;
  availableUnitIdList_ = std::move(availableUnitIdList);
  SortMenuTabPresenter* tab = _sortMenuTab.get();
  if (!tab) {
    // Without a sort tab nobody would report settings, so one report by level, highest first,
    // builds the list directly.
    OnCharacterSortSettingDataChanged(CharacterSortSettings(SortType::Level, nullptr, false));
    return;
  }
  engine::Ref<InvestigationPartyFormationCharaIconList> self = this;
  // Set before Initialize, so that a report made during it reaches the list. The reference is
  // checked at each report, and one that arrives after the list is gone does nothing.
  tab->OnCharacterSortSettingDataChangedListener = [self](const CharacterSortSettings& settings) {
    if (auto* l = self.get()) l->OnCharacterSortSettingDataChanged(settings);
  };
  // The sort menu opens over this popup, which a plain popup would close.
  tab->SetIsOverridePoppup(true);
  tab->Initialize(SortKind::Character, false, false, false, false, false, false, false);
}

void InvestigationPartyFormationCharaIconList::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_sortMenuTab);
}

void InvestigationPartyFormationCharaIconList::OnHostAwake() {
  Base::OnHostAwake();
  if (NotFoundView) NotFoundView->SetNotFoundMessage(Localization::Get(CharacterListCellIcon::NotFoundKey));
}

void InvestigationPartyFormationCharaIconList::OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings) {
  // Fresh unit models are made from the player's data for each report. Without player data the
  // list is empty and the not-found message shows.
  std::vector<std::shared_ptr<UnitModel>> units;
  if (const auto& player = DataManager::PlayerData())
    for (const auto& info : player->UnitList) units.push_back(std::make_shared<UnitModel>(info));
  // The new entries carry no mark of the choice; the callback at the end of this method restores
  // them. The assignment must come before Activate, because SetTheContents reads
  // CurrentCellDataList in preference to the data it is given.
  CurrentCellDataList = InvestigationPartyFormationRules::BuildCells(
      settings, units, availableUnitIdList_, ResponseInvestigationTop::InvestigationingUnitIdListShared());
  Activate(std::make_shared<std::vector<InvestigationCharacterCellData>>(CurrentCellDataList), 0, false, false);
  const bool empty = CurrentCellDataList.empty();
  SetActiveNotFound(empty);
  SetActiveNotFoundMessage(empty);
  // Runs last, when the new entries and their cells exist: the popup marks the chosen members
  // again and redraws. Without it a change of sorting would show the party as unchosen.
  if (selectIconViewUpdate_) selectIconViewUpdate_();
}

void InvestigationPartyFormationCharaIconList::SelectEditCharacter(const UnitModel& unit, bool isEdit, bool isMaxSelect) {
  InvestigationPartyFormationRules::SelectEditCharacter(CurrentCellDataList, unit, isEdit, isMaxSelect);
  UpdateIconState();
}

void InvestigationPartyFormationCharaIconList::UpdateIconState() {
  // Redraws the cells in view; the others pick up their entry in SetTheContents when they scroll
  // in. The bounds check covers a cell whose index lies beyond a list that has become shorter.
  for (Cell* c : Cells())
    if (c->Index() >= 0 && static_cast<size_t>(c->Index()) < CurrentCellDataList.size())
      c->SetupData(CurrentCellDataList[static_cast<size_t>(c->Index())]);
}

// The pool's copy of the list keeps the flags of the last activation: a cell scrolled into view
// shows the current entry of its place.
void InvestigationPartyFormationCharaIconList::SetTheContents(Cell* cell, int32_t index,
                                                              const InvestigationCharacterCellData& data) {
  const bool current = index >= 0 && static_cast<size_t>(index) < CurrentCellDataList.size();
  const InvestigationCharacterCellData& entry = current ? CurrentCellDataList[static_cast<size_t>(index)] : data;
  cell->gameObject()->SetName("Unit" + std::to_string(entry.UnitId()));
  Base::SetTheContents(cell, index, entry);
  engine::Ref<InvestigationPartyFormationCharaIconList> self = this;
  // The list's listener is looked up at the moment of the click and not copied into the cell.
  // Cells made during InitScrollListView therefore still reach the listeners that the popup sets
  // afterwards.
  cell->OnClicked = [self](Cell* c) {
    if (auto* l = self.get(); l && l->clicked_) l->clicked_(c);
  };
  cell->OnLongPressed = [self](Cell* c) {
    if (auto* l = self.get(); l && l->longPressed_) l->longPressed_(c);
  };
  cell->OnReleased = [self](Cell* c) {
    if (auto* l = self.get(); l && l->released_) l->released_(c);
  };
}

std::vector<InvestigationPartyFormationCharaIconList::Cell*> InvestigationPartyFormationCharaIconList::Cells() const {
  // Leaves out pooled cells that are inactive or hold no data, so callers may read CellData
  // without a check. The sort gives list order, whatever order the pool keeps.
  std::vector<Cell*> shown;
  for (Cell* c : CellList())
    if (c && c->IsActiveCell() && c->CellData) shown.push_back(c);
  std::sort(shown.begin(), shown.end(), [](Cell* a, Cell* b) { return a->Index() < b->Index(); });
  return shown;
}

// Searches the cells on display, so a unit that is in the list but scrolled out of view also gives
// null.
InvestigationPartyFormationCharaIconList::Cell* InvestigationPartyFormationCharaIconList::FindCell(int32_t unitId) const {
  for (Cell* c : Cells())
    if (c->CellData->UnitId() == unitId) return c;
  return nullptr;
}

// ---- the view ----

void InvestigationPartyFormationPopupView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_scrollView);
  map.Remap(_startButton);
  map.Remap(_cancelButton);
  map.Remap(_rewardDetailButton);
  map.Remap(_bonusText);
  map.Remap(_conditionText);
  map.Remap(_unitStatus);
  map.Remap(_canvasRectTransform);
  map.Remap(_sortMenuTabRoot);
  // The slots belong to the view and not to the scroll pool, so a clone has to point each entry at
  // its own slot here.
  for (auto& s : _slotIcons) map.Remap(s);
  map.Remap(_startEffect);
}

void InvestigationPartyFormationPopupView::SetButton(LudraButton* button, std::function<void()> action) {
  if (!button) return;
  // Removing the old listeners first makes a second call replace the action; otherwise one press
  // would run both. An empty action leaves a button that does nothing.
  button->onClick.RemoveAllListeners();
  button->AddClickListener([action = std::move(action)] {
    if (action) action();
  });
}

void InvestigationPartyFormationPopupView::SelectedIconAllHide() {
  // Hides the slots but leaves their CellData as it was, so a hidden slot still names its last
  // unit.
  for (auto& s : _slotIcons)
    if (s) s->gameObject()->SetActive(false);
}

void InvestigationPartyFormationPopupView::SetItemBonusCount(int32_t count) {
  if (engine::Text* t = _bonusText.get()) t->SetText(InvestigationPartyFormationRules::BonusCountText(count));
}

void InvestigationPartyFormationPopupView::SetConditionDescription(const std::string& text) {
  if (engine::Text* t = _conditionText.get()) t->SetText(text);
}

void InvestigationPartyFormationPopupView::ShowSelectCharacters(
    const std::vector<InvestigationCharacterCellData>& members,
    std::function<void(InvestigationCharacterListIconScrollViewCell*)> remove) {
  // The cast comes before the subtraction: an empty party gives -1, where the unsigned size would
  // wrap to a huge number. Three members give 2.
  SetItemBonusCount(static_cast<int32_t>(members.size()) - 1);
  SelectedIconAllHide();
  // Fills the slots from the left in choice order, so a redraw closes the gap left by a removal.
  // Members beyond the number of slots are not shown.
  for (size_t i = 0; i < members.size() && i < _slotIcons.size(); ++i) {
    InvestigationCharacterListIconScrollViewCell* slot = _slotIcons[i].get();
    if (!slot) continue;
    slot->gameObject()->SetActive(true);
    slot->MinimumSetupData(members[i]);
    // The slot hides itself before the removal is reported, and the other slots stay where they
    // are. With three members, removing the second leaves the first and third slots showing until
    // the next tap in the list redraws them.
    slot->OnClicked = [remove](InvestigationCharacterListIconScrollViewCell* s) {
      if (!s) return;
      s->gameObject()->SetActive(false);
      if (remove) remove(s);
    };
  }
}

void InvestigationPartyFormationPopupView::OpenUnitStatus(const UnitModel& unit, float x, float y) {
  CharacterMiniStatusView* status = _unitStatus.get();
  if (!status) return;
  // Shifts the view left by nine tenths of its width and up by half its height, away from the
  // finger. At 420 by 300, a pointer at (100, 50) places it at (-278, 200).
  const engine::Vector2 size = status->GetRectTransform()->sizeDelta();
  status->GetRectTransform()->SetAnchoredPosition({x - 0.9f * size.x, y + 0.5f * size.y});
  status->SetActivate(true, &unit);
}

void InvestigationPartyFormationPopupView::HideUnitStatus() {
  if (CharacterMiniStatusView* status = _unitStatus.get()) status->SetActivate(false, nullptr);
}

std::optional<engine::Vector2> InvestigationPartyFormationPopupView::PointerInCanvas(engine::Vector2 screenPoint) const {
  engine::RectTransform* rect = _canvasRectTransform.get();
  if (!rect) return std::nullopt;
  const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  // An overlay canvas is drawn without a camera, and the conversion expects null for it. Other
  // render modes need the canvas's own camera, or the point would come out wrong.
  const engine::Camera* camera =
      canvas && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay ? canvas->worldCamera() : nullptr;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return std::nullopt;
  return local;
}

// ---- the popup ----

void InvestigationPartyFormationPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_view);
  map.Remap(detail_);
}

const std::vector<InvestigationCharacterCellData>& InvestigationPartyFormationPopup::CurrentCellDataList() const {
  // Static, so that the returned reference stays valid when there is no view or list.
  static const std::vector<InvestigationCharacterCellData> none;
  return _view && _view->_scrollView ? _view->_scrollView->CurrentCellDataList : none;
}

InvestigationCharacterListIconScrollViewCell* InvestigationPartyFormationPopup::CellOf(int32_t unitId) const {
  return _view && _view->_scrollView ? _view->_scrollView->FindCell(unitId) : nullptr;
}

void InvestigationPartyFormationPopup::OnDestroy() {
  // Done before the base class's own teardown, while the list can still be reached through the
  // view.
  if (_view && _view->_scrollView) _view->_scrollView->DestroyDependantGameObject();
  LudraPopupBase::OnDestroy();
}

void InvestigationPartyFormationPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  InvestigationPartyFormationPopupView* view = _view.get();
  // The flag lives on the view, so opening the same popup again skips the setup and keeps the
  // list, its listeners and the choice.
  if (!view || view->IsInitialize) return;
  view->IsInitialize = true;
  view->SelectedIconAllHide();
  view->SetItemBonusCount(0);
  engine::Ref<InvestigationPartyFormationPopup> self = this;
  if (InvestigationPartyFormationCharaIconList* list = view->_scrollView.get()) {
    // The tab must exist before InitScrollListView, which falls back to the fixed level order when
    // it finds none. An existing tab is kept.
    if (!list->_sortMenuTab && view->_sortMenuTabRoot) {
      engine::GameObject* tab = engine::InstantiateTemplate(SortMenuTabPresenter::PrefabPath, view->_sortMenuTabRoot.get());
      list->_sortMenuTab = tab ? tab->GetComponent<SortMenuTabPresenter>() : nullptr;
    }
    const auto shared = ResponseInvestigationTop::GetInvestigationInfoShared(Info().No);
    // Has to be set before InitScrollListView, whose first sort report may already call it.
    list->SetSelectIconViewUpdate([self] {
      if (auto* p = self.get()) p->CellIconViewChangeToSortFilter();
    });
    // A missing investigation record or a missing id list both become an empty list of allowed
    // units.
    list->InitScrollListView(shared ? shared->AvailableUnitIdList.value_or(std::vector<int32_t>{}) : std::vector<int32_t>{});
    // This listener and the two after it are set once InitScrollListView is done, because that
    // call clears them.
    list->SetOnClickedListener([self](InvestigationCharacterListIconScrollViewCell* c) {
      if (auto* p = self.get()) p->OnCellTapped(c);
    });
    list->SetOnLongPressedListener([self](InvestigationCharacterListIconScrollViewCell* c) {
      auto* p = self.get();
      if (!p || !p->_view || !c || !c->CellData || !c->CellData->UnitInfoModel) return;
      // The pointer is read at the moment of the long press. If it can't be converted to the
      // frame's coordinates, no status view opens.
      const engine::Vector3 pointer = engine::Input::mousePosition();
      if (auto at = p->_view->PointerInCanvas({pointer.x, pointer.y}))
        p->_view->OpenUnitStatus(*c->CellData->UnitInfoModel, at->x, at->y);
    });
    // Hides the status view whichever cell reports the release, so the cell argument isn't needed.
    list->SetOnReleasedListener([self](InvestigationCharacterListIconScrollViewCell*) {
      if (auto* p = self.get(); p && p->_view) p->_view->HideUnitStatus();
    });
  }
  view->SetConditionDescription(Info().UnitConditionText.value_or(""));
  view->SetStartButton([self] {
    if (auto* p = self.get()) p->OnStartButton();
  });
  view->SetRewardDetailButton([self] {
    if (auto* p = self.get()) p->OnRewardDetailButton();
  });
}

void InvestigationPartyFormationPopup::OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings) {
  if (_view && _view->_scrollView) _view->_scrollView->OnCharacterSortSettingDataChanged(settings);
}

void InvestigationPartyFormationPopup::CellIconViewChangeToSortFilter() {
  InvestigationPartyFormationCharaIconList* list = _view ? _view->_scrollView.get() : nullptr;
  if (!list) return;
  // The model is the source here and stays unchanged; its members' marks are written onto the new
  // entries. UpdateIconState must follow, as the cells were drawn before the marks came back.
  InvestigationPartyFormationRules::ReapplySelection(list->CurrentCellDataList, model_);
  list->UpdateIconState();
}

void InvestigationPartyFormationPopup::OnCellTapped(InvestigationCharacterListIconScrollViewCell* cell) {
  InvestigationPartyFormationCharaIconList* list = _view ? _view->_scrollView.get() : nullptr;
  if (!list || !cell || !cell->CellData) return;
  const InvestigationCharacterCellData tapped = *cell->CellData;
  // Looks up the list's current entry by unit id, so Tap judges the present marks and not the copy
  // the cell was last drawn with. A refused tap returns before anything is redrawn.
  for (auto& c : list->CurrentCellDataList)
    if (c.UnitId() == tapped.UnitId()) {
      if (!InvestigationPartyFormationRules::Tap(list->CurrentCellDataList, model_, c)) return;
      break;
    }
  // One tap can change many entries: other units of the same character are blocked or freed, and a
  // full party blocks the rest. So the redraw covers the cells in view and not just the tapped
  // one.
  list->UpdateIconState();
  engine::Ref<InvestigationPartyFormationPopup> self = this;
  _view->ShowSelectCharacters(model_.SelectUnitInfoModels, [self](InvestigationCharacterListIconScrollViewCell* s) {
    if (auto* p = self.get()) p->OnSlotRemoved(s);
  });
}

void InvestigationPartyFormationPopup::OnSlotRemoved(InvestigationCharacterListIconScrollViewCell* slot) {
  InvestigationPartyFormationCharaIconList* list = _view ? _view->_scrollView.get() : nullptr;
  if (!list || !slot || !slot->CellData) return;
  // The slot has already hidden itself but still holds its data, and a copy of that goes to the
  // rules. The model and the list's marks change in the same call.
  InvestigationPartyFormationRules::RemoveFromSlot(list->CurrentCellDataList, model_, *slot->CellData);
  // Needed here because this path doesn't go through ShowSelectCharacters. Removing the last
  // member passes -1, which shows the text for no bonus.
  _view->SetItemBonusCount(model_.MemberCount() - 1);
  list->UpdateIconState();
}

void InvestigationPartyFormationPopup::OnStartButton() {
  // An empty party can't start, and while a request is running a further press is ignored.
  if (model_.IsNotSelectedParty() || starting_) return;
  IApiUi& ui = ApiServices::Ui();
  engine::Ref<InvestigationPartyFormationPopup> self = this;
  // Checks `starting_` again because the confirmation lies between the press and this call. The
  // party ids are read in StartEnumerator, so they are those at the moment of the yes.
  auto start = [self] {
    if (auto* p = self.get(); p && !p->starting_) p->StartCoroutine(p->StartEnumerator());
  };
  const std::string title = ui.Localize("InvestigationConfirm"), text = ui.Localize("InvestigationStartDescription");
  const std::string yes = ui.Localize("YesText"), no = ui.Localize("NoText");
  // Over this popup, which a plain popup would close (and the start with it). The preparation
  // may run later: it holds copies only.
  if (auto* q = CommonPopupUtility::CreateLudraSimpleDynamicFontPopupM(
          [start, title, text, yes, no](Popups::LudraSimpleDynamicFontPopup* p) {
            p->SetIsOverridePopup(true);
            p->SetTitleText(title);
            p->SetText(text);
            p->SetYesNoButton(start, nullptr, yes, no);
          })) {
    // A null result means the popup couldn't be made here; the same question then goes through the
    // interface's general popup below, with the same `start` action.
    q->Open();
    return;
  }
  PopupContent confirm;
  confirm.kind = PopupKind::SimpleDynamicFontM;
  confirm.title = title;
  confirm.text = text;
  confirm.buttons.push_back({ui.Localize("YesText"), true, start});
  confirm.buttons.push_back({ui.Localize("NoText"), false, nullptr});
  ui.OpenPopup(std::move(confirm));
}

engine::Steps InvestigationPartyFormationPopup::StartEnumerator() {
  // Stays set until the request has ended, whether answered or refused, so two starts can't
  // overlap.
  starting_ = true;
  std::optional<ResponseInvestigationStart> answer;
  std::optional<int32_t> refused;
  // Both callbacks write to locals by reference. These live in this coroutine's frame, which stays
  // suspended at the yield while the request runs.
  engine::Steps request = InvestigationApiUtility::RequestInvestigationStartEnumerator(
      Info().No, model_.GetPartyIdList(), [&answer](const ResponseInvestigationStart& r) { answer = r; },
      [&refused](int32_t code) { refused = code; });
  co_yield request;
  starting_ = false;
  if (refused) {
    if (*refused != kFormationAutoLottery) co_return;  // the request layer's own handling
    // Closes this popup first, then opens the notice. The button's action captures nothing, so it
    // doesn't depend on the popup that has just closed.
    Close();
    IApiUi& ui = ApiServices::Ui();
    PopupContent popup;
    popup.kind = PopupKind::SimpleS;
    popup.title = ui.Localize("InvestigationAutoRefreshPopupTitle");
    popup.text = ui.Localize("InvestigationAutoRefreshPopupDescription");
    popup.buttons.push_back({ui.Localize("ConfirmText"), true, [] {
                               if (auto* m = LudraTransitionScreenManager::Instance())
                                 m->MoveScreen(ScreenName::InvestigationTop,
                                               {.dispose = true, .loading = LoadingConst::Type::Black});
                             }});
    ui.OpenPopup(std::move(popup));
    co_return;
  }
  // Reached with neither a refusal nor usable data. The popup stays open with its choice, and
  // since `starting_` is already false the start can be pressed again.
  if (!answer || !answer->InvestigationInfo) {
    Zel::Common::DebugLog::LogError("response empty");
    co_return;
  }
  // Reported before the effect plays, so the receiver has the new state while the animation is
  // still running.
  if (started_) started_(*answer->InvestigationInfo, detail_.get());
  std::vector<int32_t> variations;
  // Uses the ids from the answer, not the local choice. Zeros are empty places, so 4, 6, 0, 0
  // gives two variations. A unit without a master row is logged and left out of the effect, but
  // the start goes on.
  for (int32_t id : answer->InvestigationInfo->InvestigationingUnitIdList.value_or(std::vector<int32_t>{})) {
    if (id == 0) continue;
    if (auto unit = MasterUnitAccessor::GetUnit(id))
      variations.push_back(unit->variation_id);
    else
      Zel::Common::DebugLog::LogWarning("Investigation: no master unit " + std::to_string(id));
  }
  engine::Steps effect = StartEffectEnumerator(std::move(variations));
  co_yield effect;
  // Waits for the effect to end; without an effect object StartEffectEnumerator returns at once
  // and the popup closes right away.
  Close();
}

// The ids are taken by value, so the frame keeps its own copy across the yields.
engine::Steps InvestigationPartyFormationPopup::StartEffectEnumerator(std::vector<int32_t> variationIds) {
  engine::Ref<InvestigationStartEffect> effect = _view ? _view->_startEffect : nullptr;
  if (!effect) co_return;
  // Comes after the early return, so the modal isn't left on when there is no effect. It covers
  // the loading as well as the animation.
  FormationModal(true);
  engine::Steps load = InvestigationStartEffect::LoadAsset(variationIds);
  co_yield load;
  // Shared with the callback, which could still be called after this coroutine's frame is gone.
  auto ended = std::make_shared<bool>(false);
  if (InvestigationStartEffect* e = effect.get()) e->StartEffect(variationIds, [ended] { *ended = true; });
  // Also ends when the effect object is gone, for example if it vanished during loading and
  // StartEffect was skipped. Waiting for the callback alone would then never finish and leave the
  // modal on.
  engine::WaitUntil done{[ended, effect] { return *ended || !effect; }};
  co_yield done;
  FormationModal(false);
}

void InvestigationPartyFormationPopup::OnRewardDetailButton() {
  const InvestigationInfo info = Info();
  // Copied out of the investigation's data so that the popup's preparation owns its items. Missing
  // reward data gives an empty list, and the popup still opens.
  const std::vector<ItemInfo> items =
      info.RewardInfo ? info.RewardInfo->ItemList.value_or(std::vector<ItemInfo>{}) : std::vector<ItemInfo>{};
  auto* popup = LudraPopupManager::CreateOncePopup<InvestigationRewardDetailPopup>(InvestigationRewardDetailPopup::PrefabPath,
                                                                                   [items](InvestigationRewardDetailPopup* p) {
                                                                                     p->SetIsOverridePopup(true);
                                                                                     p->SetupData(items);
                                                                                   });
  if (popup) popup->Open();
}

// ---- layout ----

void RegisterInvestigationPartyFormationPopupTemplate() {
  using namespace PopupLayout;
  // Both templates are shared with other users, so they are registered here only if nobody has
  // done so yet.
  if (!engine::Templates::Has(AssetPathTable::GetCharacterIconPrefab())) RegisterCharacterIconTemplate();
  if (!engine::Templates::Has(SortMenuTabPresenter::PrefabPath)) RegisterSortMenuTabTemplate();
  // The marks lie over the icon (made first under the cell at its wake) and take no tap.
  auto cellParts = [](engine::GameObject* root, InvestigationCharacterListIconScrollViewCell* cell) {
    // Builds the marks for the list cell and the four slots alike. Away and InParty share the
    // upper place, NotCondition and SameCharacter the lower one, so showing both of a pair would
    // draw one over the other.
    engine::Transform* t = root->transform();
    cell->_characterIconPrefab = AssetPathTable::GetCharacterIconPrefab();
    cell->_tapGuard = MakeRect("TapGuard", t, {}, {110, 110});
    cell->_away = MakeRect("Away", t, {0, 40}, {100, 24});
    cell->_inParty = MakeRect("InParty", t, {0, 40}, {100, 24});
    cell->_notCondition = MakeRect("NotCondition", t, {0, -40}, {100, 24});
    cell->_sameCharacter = MakeRect("SameCharacter", t, {0, -40}, {100, 24});
    // Hidden from the start: a slot's setup doesn't touch the marks, so one left active here would
    // stay visible on it.
    for (auto* g : {&cell->_tapGuard, &cell->_away, &cell->_inParty, &cell->_notCondition, &cell->_sameCharacter})
      (*g)->SetActive(false);
    return cell;
  };
  // `cellParts` is captured by copy because the builder may run long after this function has
  // returned.
  engine::Templates::Register(InvestigationPartyFormationPopup::PrefabPath, [cellParts] {
    InvestigationPartyFormationPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<InvestigationPartyFormationPopup>(InvestigationPartyFormationPopup::PrefabPath, 1000, true, popup, inner);
    auto* view = root->AddComponent<InvestigationPartyFormationPopupView>();
    popup->_view = view;
    // The pointer is converted into the space of `inner`, which is also the parent of the status
    // view, so the result can be used directly as its position.
    view->_canvasRectTransform = inner->gameObject()->rectTransform();
    view->_conditionText = MakeText("ConditionText", inner, {0, 420}, {700, 40});
    // Left of the frame's close button, which it would otherwise cover.
    view->_sortMenuTabRoot = MakeRect("SortMenuTabRoot", inner, {-40, 420}, {520, 90})->transform();
    // The list: five icons to a row, clipped to its rectangle so that a row scrolled out takes
    // no tap from what lies below it.
    engine::GameObject* listObject = MakeRect("List", inner, {0, 170}, {620, 420});
    listObject->AddComponent<engine::RectMask2D>();
    auto parts = ScrollView::BeginScrollListTemplate<InvestigationCharacterListIconScrollViewCell>(
        listObject, "UnitCell", {InvestigationPartyFormationPopup::CellSize, InvestigationPartyFormationPopup::CellSize});
    parts.cell->CanvasGroup = parts.cell->gameObject()->AddComponent<engine::CanvasGroup>();
    cellParts(parts.cell->gameObject(), parts.cell);
    auto* list = ScrollView::EndScrollListTemplate<InvestigationPartyFormationCharaIconList>(parts, false);
    // Five cells of 120 pixels take 600 of the list's 620. A higher count needs a wider rectangle,
    // or the row would be clipped.
    list->SetMaxSubCellCount(5);
    // The empty list's message, made by the list from this prototype.
    engine::GameObject* notFound = MakeRect("NotFoundView", nullptr, {}, {620, 420});
    notFound->SetActive(false);
    auto* nf = notFound->AddComponent<NotFoundView>();
    nf->_notFoundMessage =
        MakeRect("NotFoundMessage", notFound->transform(), {}, {600, 60})->AddComponent<LudraTextMeshProText>();
    nf->_rectTransformBgImage = MakeRect("NotFoundBackground", notFound->transform(), {}, {620, 420})->rectTransform();
    // Kept under the root so that the prototype belongs to the popup. The list puts the message it
    // makes from it under `listObject`.
    notFound->transform()->SetParent(root->transform(), false);
    list->_notFoundViewPrefab = notFound;
    list->_notFoundViewRoot = listObject->transform();
    view->_scrollView = list;
    // The slots stand at x = -240, -80, 80 and 240, which leaves 50 pixels between their 110-pixel
    // squares. The count matches the party limit of four.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* slot = MakeRect("Slot" + std::to_string(i + 1), inner, {-240.0f + 160 * i, -200}, {110, 110});
      auto* cell = slot->AddComponent<InvestigationCharacterListIconScrollViewCell>();
      // The scroll template isn't used for a slot, so the common cell part is added by hand.
      cell->_scrollViewCellCommon = slot->AddComponent<ScrollView::LudraScrollViewCellCommon>();
      view->_slotIcons.push_back(cellParts(slot, cell));
    }
    view->_bonusText = MakeText("BonusText", inner, {0, -300}, {400, 40});
    view->_rewardDetailButton = MakeButton("RewardDetailButton", inner, {-200, -400}, {240, 70});
    view->_startButton = MakeButton("StartButton", inner, {200, -400}, {240, 70});
    // Made last under `inner` so that it draws over the list and the slots. It stays hidden until
    // a long press.
    view->_unitStatus = CharacterScreenLayout::MakeMiniStatusView(inner, {}, {420, 300});
    view->_unitStatus->gameObject()->SetActive(false);
    engine::GameObject* effect = MakeRect("StartEffect", root->transform(), {}, {1000, 600});
    auto* e = effect->AddComponent<InvestigationStartEffect>();
    e->_root = MakeRect("Root", effect->transform(), {}, {1000, 600});
    e->_animator = e->_root->AddComponent<engine::Animator>();
    // The controller and the effect must be given the same end state name, as the effect looks for
    // the end under the name stored in `_endStateName`.
    e->_animator->SetRuntimeAnimatorController(
        InvestigationEffectController(InvestigationStartEffect::EndStateName, InvestigationStartEffect::EffectSeconds));
    e->_endStateName = InvestigationStartEffect::EndStateName;
    // Places stand at x = -360, -120, 120 and 360. The three lists grow together, so one index
    // means the same place, shadow and character in each.
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* place =
          MakeRect("Place" + std::to_string(i + 1), e->_root->transform(), {-360.0f + 240 * i, 0}, {200, 400});
      e->_placeRoots.push_back(place);
      // The shadow under the character, offset a little, drawn first.
      e->_shadowImages.push_back(MakeRect("Shadow", place->transform(), {8, -8}, {200, 400})->AddComponent<LudraImageCustom>());
      e->_characterImages.push_back(MakeRect("Character", place->transform(), {}, {200, 400})->AddComponent<LudraImageCustom>());
    }
    // Called once the root, animator and images are assigned, so that the template starts from the
    // effect's ended state.
    e->EndAnimation();
    view->_startEffect = e;
    return root;
  });
}

}  // namespace Ludra
