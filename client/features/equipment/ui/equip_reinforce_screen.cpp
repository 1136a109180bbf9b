/*
 * Runs the screen on which the player picks materials, sees the preview, pays and watches the
 * result. A tap in the list changes the selection in the model shared through the director,
 * recomputes the preview and reports the cost, from which the presenter updates the panel and the
 * button. The button leads through up to two alerts to the request; its answer refreshes list and
 * base, then starts the flights and the five result steps. The flag reinforcing_ locks the screen
 * meanwhile, and beforeEquipmentInfoModel_ holds the old state that the animation starts from
 * until the last step replaces it.
 */
#include "client/features/equipment/ui/equip_reinforce_screen.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/equip_reinforce_board_rules.h"
#include "client/features/equipment/equip_utility.h"
#include "client/features/equipment/equipment_sort_filter.h"
#include "client/features/equipment/ui/equip_icon_list_screen.h"
#include "client/protocol/clients/equipment_api.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_setting.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/character/character_status_views.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
void EquipReinforceSetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void EquipReinforceSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
constexpr engine::Color kEquipReinforceShortColor{1.0f, 0.286f, 0.345f, 1.0f};  // #ff4958
}  // namespace

// ---- the alert ----

void EquipReinforceAlertPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(titleText);
  map.Remap(sentenceText);
  map.Remap(okButton);
}
void EquipReinforceAlertPopup::SetTitleText(const std::string& s) { EquipReinforceSetText(titleText.get(), s); }
void EquipReinforceAlertPopup::SetText(const std::string& s) { EquipReinforceSetText(sentenceText.get(), s); }
// The callback is read when the button is clicked, not here, so OpenAlert may set
// OnOkButtonClickedListener after this call.
void EquipReinforceAlertPopup::Initialize() {
  if (!okButton) return;
  engine::Ref<EquipReinforceAlertPopup> self(this);
  okButton->AddClickListener([self] {
    if (!self) return;
    // The callback is copied out before the member is cleared, because it has to survive the
    // clearing to be called. The popup is checked again afterwards, since the callback may have
    // led to its destruction.
    auto ok = self->OnOkButtonClickedListener;
    self->OnOkButtonClickedListener = nullptr;  // one OK per popup
    Zel::Common::SafeCall(ok);
    if (self) self->Close();
  });
}

// ---- the material list ----

bool EquipReinforceIconScrollView::IsLimitBreakMaterial(const EquipReinforceIconCellData& data,
                                                        const EquipReinforceScreenModel& model) {
  const auto& base = model.SelectedBaseEquipModel;
  // Room is judged on the preview, not on the base: with a maximum of 4, a base at 3 and one
  // duplicate already selected, the preview stands at 4 and further duplicates no longer count.
  // Without a preview the base itself is used.
  const auto& after = model.AfterEquipModel ? model.AfterEquipModel : base;
  if (!base || !after || !data.PlayerEquipDataModel) return false;
  return after->LimitBreak() < after->LimitBreakMax() && data.PlayerEquipDataModel->EquipId() == base->EquipId();
}

bool EquipReinforceIconScrollView::IsGrayout(const EquipReinforceIconCellData& data, const EquipReinforceScreenModel& model,
                                             bool selected, bool isLevelCap) {
  // The rules run from weakest to strongest. A base at its level cap greys everything, a useful
  // duplicate lifts that, a piece in use is grey regardless, and a selected one is lit so that it
  // can be tapped off again. The lock comes last and overrides all of them, even a selection.
  bool grey = isLevelCap;
  const auto& base = model.SelectedBaseEquipModel;
  if (base && base->LimitBreak() < base->LimitBreakMax() && IsLimitBreakMaterial(data, model)) grey = false;
  if (data.IsEdit)
    grey = true;
  else if (selected)
    grey = false;
  if (data.PlayerEquipDataModel && data.PlayerEquipDataModel->IsLock()) grey = true;
  return grey;
}

// Cells are built first, since the set-up works on the list that Cells() returns.
void EquipReinforceIconScrollView::Activate(const std::vector<std::shared_ptr<EquipReinforceIconCellData>>& rows) {
  BuildCells(rows);
  for (const auto& c : Cells()) SetupCell(c.get());
  ShowNotFound(NotFoundKey);
}

void EquipReinforceIconScrollView::SetupCell(EquipReinforceIconScrollViewCell* cell) {
  if (!cell || !cell->Data || !cell->EquipIcon_ || !equipReinforceDirector || !equipReinforceDirector->EquipReinforceModel)
    return;
  const auto& model = *equipReinforceDirector->EquipReinforceModel;
  auto& data = *cell->Data;
  const auto& m = *data.PlayerEquipDataModel;
  EquipIcon* icon = cell->EquipIcon_.get();
  // This flag asks just whether the piece is the same equipment as the base. The overlay set
  // further down also needs room for another limit break, so a duplicate can carry the flag and
  // show no overlay.
  data.SetIsLimitBreakMaterial(model.SelectedBaseEquipModel && m.EquipId() == model.SelectedBaseEquipModel->EquipId());
  icon->LoadEquipImage(m.EquipId());
  icon->SetLevel(m.CurrentLevel());
  icon->SetRarity(m.Rarity());
  icon->SwitchItemInfo(data.SortType, m);
  icon->SetIconLockActive(m.IsLock());
  icon->SetEditOverlayActive(data.IsEdit);
  icon->SetBonusActive(m.ActiveEventBonus().get());
  icon->SetLimitBreakOverlayActive(IsLimitBreakMaterial(data, model));
  // Whether a cell is selected is asked of the director by unique id, not remembered in the icon,
  // so a rebuilt or re-sorted list shows the same selection.
  const bool selected = equipReinforceDirector->CheckSelectedEquip(m.UniqueEquipId());
  icon->SetSelectFrame(selected);
  icon->SetOverlay(IsGrayout(data, model, selected, model.IsLevelMaxCurrentBaseEquipLimit()), false);
}

// One tap can change other cells as well: a selection that fills the last limit break or reaches
// the level cap alters overlay and grey state across the list. That is why all cells are set up
// again.
void EquipReinforceIconScrollView::RefreshCells() {
  for (const auto& c : Cells()) SetupCell(c.get());
}

void EquipReinforceIconScrollView::OnCellButtonClicked(EquipReinforceIconScrollViewCell* cell) {
  if (!cell || !cell->Data || !cell->EquipIcon_ || !equipReinforceDirector || !equipReinforceDirector->EquipReinforceModel)
    return;
  // A greyed cell swallows the tap before the frame is switched, so neither the icon nor the
  // selection changes.
  if (cell->IsGrayout()) return;
  const std::string id = cell->Data->PlayerEquipDataModel->UniqueEquipId();
  // The switch flips the frame and returns its new state, which decides between adding and
  // removing; frame and material list thus change together.
  if (cell->EquipIcon_->SwitchSelectFrame())
    equipReinforceDirector->AddMaterialDataList(id, cell->Data);
  else
    equipReinforceDirector->RemoveMaterialDataList(id);
  // The preview has to be recomputed before the next two calls: the cells judge limit-break room
  // by it, and ReportCost hands it to the panel.
  equipReinforceDirector->EquipReinforceModel->UpdateAfterEquipModel();
  RefreshCells();
  ReportCost();
}

void EquipReinforceIconScrollView::ReportCost() {
  if (!equipReinforceDirector || !equipReinforceDirector->EquipReinforceModel) return;
  const auto& model = *equipReinforceDirector->EquipReinforceModel;
  if (OnAddCostGoldListener) OnAddCostGoldListener(model.GetCostCalc(), model.SelectedBaseEquipModel, model.AfterEquipModel);
}

// ---- the view ----

void EquipReinforceScreenView::RemapReferences(const engine::CloneMap& map) {
  // The base class remaps its own references first; the fields added by this view follow. A
  // reference left out would keep a clone of the screen tied to the template.
  LudraScreenView::RemapReferences(map);
  for (auto* r : {&goldCost, &equipSelectMessage, &currentPossessionText, &maxPossessionText}) map.Remap(*r);
  for (auto* r : {&ReinforceButton, &leftEquipChangeButton, &rightEquipChangeButton}) map.Remap(*r);
  map.Remap(reinforceButtonImage);
  map.Remap(frameBackgroundView);
  map.Remap(flickImageDetector);
  map.Remap(SortMenuTabRoot);
  map.Remap(ScrollView);
}

// Puts the view into the state of an empty selection: no cost, a disabled button and the prompt to
// choose materials.
void EquipReinforceScreenView::Initialize() {
  EquipReinforceSetText(goldCost.get(), "0");
  SetReinforceButtonActive(false);
  EquipReinforceSetText(equipSelectMessage.get(), Localization::Get(SelectMessageKey));
  if (frameBackgroundView) frameBackgroundView->Initialize();
}

// The button needs both a cost and the money for it. With 5000 in hand, a cost of 5000 is white
// and can be paid, 5001 turns red and disables the button, and 0, the cost of an empty selection,
// disables it in white.
void EquipReinforceScreenView::SetCost(int32_t cost, int64_t money) {
  EquipReinforceSetText(goldCost.get(), Zel::Common::StringUtility::Get3digitSeparatorString(cost));
  const bool short_ = money < cost;
  if (goldCost) goldCost->SetColor(short_ ? kEquipReinforceShortColor : engine::Color::white());
  SetReinforceButtonActive(!short_ && cost != 0);
}

void EquipReinforceScreenView::SetReinforceButtonActive(bool active) {
  // The state is kept beside the button because OnReinforceButtonClicked asks the view for it
  // again before it goes on.
  reinforceActive_ = active;
  if (ReinforceButton) ReinforceButton->SetInteractable(active);
  if (reinforceButtonImage)
    reinforceButtonImage->SetSpriteName(active ? SpriteNameUtility::GetPositiveButtonSpriteName()
                                               : SpriteNameUtility::GetNormalButtonSpriteName());
}

void EquipReinforceScreenView::SetPossession(int32_t current, int32_t max) {
  std::string now = std::to_string(current);
  // The colour tag wraps the current count alone: at 105 of 100 the 105 is red and the 100 keeps
  // its colour. Exactly 100 of 100 is not marked.
  if (current > max) now = "<color=#ff4958>" + now + "</color>";
  EquipReinforceSetText(currentPossessionText.get(), now);
  EquipReinforceSetText(maxPossessionText.get(), std::to_string(max));
}

void EquipReinforceScreenView::SetChangeButtonsActive(bool active) {
  EquipReinforceSetActive(leftEquipChangeButton.get(), active);
  EquipReinforceSetActive(rightEquipChangeButton.get(), active);
}

engine::Steps EquipReinforceScreenView::ShowEnumerator() {
  // Without a frame the steps end at once, so a caller that waits for them is not held up.
  if (!frameBackgroundView) co_return;
  engine::Steps show = frameBackgroundView->ShowEnumerator();
  co_yield show;
}

engine::Steps EquipReinforceScreenView::HideEnumerator() {
  if (!frameBackgroundView) co_return;
  engine::Steps hide = frameBackgroundView->HideEnumerator();
  co_yield hide;
}

// ---- the presenter ----

std::function<void()> EquipReinforceScreenPresenter::GetTutorialBtnClickedEvent() {
  // The function captures nothing of the presenter, so a copy of it stays valid after the screen
  // is gone.
  static const std::function<void()> open = [] {
    TutorialStateHelper::OpenPersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::EquipmentUpgrade));
  };
  return open;
}

engine::Steps EquipReinforceScreenPresenter::OnInitialize() {
  auto* v = ScreenView();
  if (v) {
    v->Initialize();
    // The tab is created once; a second initialisation keeps the existing one. Its listener is
    // attached at the end of this method.
    if (!sortMenuTabPresenter_) {
      engine::Transform* root = v->SortMenuTabRoot ? v->SortMenuTabRoot.get() : v->transform();
      engine::GameObject* g = engine::InstantiateTemplate(v->SortMenuTabPrefab, root);
      sortMenuTabPresenter_ = g ? g->GetComponent<SortMenuTabPresenter>() : nullptr;
    }
  }
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  // The model is fetched after the base class has initialised, and without it or the view none of
  // the wiring below takes place.
  auto* m = ScreenModel();
  if (!v || !m) co_return;
  // The callbacks hold this reference, not the bare pointer, and test it first, because a button,
  // popup or request can call back after the presenter has been destroyed.
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  costDisposable_ = m->CostGold().Subscribe([self](const int32_t& cost) {
    if (self) self->OnCostGoldChanged(cost);
  });
  if (v->ReinforceButton)
    v->ReinforceButton->AddClickListener([self] {
      if (self) self->OnReinforceButtonClicked();
    });
  if (v->leftEquipChangeButton)
    v->leftEquipChangeButton->AddClickListener([self] {
      if (self) self->EquipChangeButtonAction(-1);
    });
  if (v->rightEquipChangeButton)
    v->rightEquipChangeButton->AddClickListener([self] {
      if (self) self->EquipChangeButtonAction(1);
    });
  if (v->flickImageDetector)
    v->flickImageDetector->OnFlickListener = [self](MoveDirection d) {
      if (self) self->OnFlick(d);
    };
  // The order matters. The raised cap is shown before the experience runs up to it, the new
  // limit-break marks appear after the level result, and the finish step comes last because it
  // overwrites the old state the others compare with. Each step must set IsNextEffectState, at
  // once or from a callback, or ResultEnumerator waits forever.
  EffectStateList = {[self] {
                       if (self) self->StartLimitBreakStep();
                     },
                     [self] {
                       if (self) self->ExpProcessingStep();
                     },
                     [self] {
                       if (self) self->LevelUpResultStep();
                     },
                     [self] {
                       if (self) self->LimitBreakEffectStep();
                     },
                     [self] {
                       if (self) self->EffectFinishStep();
                     }};
  if (equipReinforceSelectedBaseEquipPresenter) equipReinforceSelectedBaseEquipPresenter->Initialize();
  if (!equipReinforceDirector_) equipReinforceDirector_ = gameObject()->AddComponent<EquipReinforceDirector>();
  // The director shares the screen's model: what the list selects is what the screen sends.
  std::shared_ptr<EquipReinforceScreenModel> shared(std::shared_ptr<EquipReinforceScreenModel>{}, m);
  // The pointer is built from an empty owner, so it refers to the screen's model without keeping
  // it alive or deleting it. The director must therefore not use it after the screen's model is
  // gone.
  equipReinforceDirector_->EquipReinforceModel = shared;
  if (auto* list = v->ScrollView.get()) {
    list->equipReinforceDirector = equipReinforceDirector_;
    // This is the way back from the list to the presenter: ReportCost calls it after a tap, and
    // OnAddCostGold updates cost and panel.
    list->OnAddCostGoldListener = [self](int32_t cost, std::shared_ptr<EquipmentInfoModel> b,
                                         std::shared_ptr<EquipmentInfoModel> p) {
      if (self) self->OnAddCostGold(cost, std::move(b), std::move(p));
    };
    list->OnCellButtonLongPressedListener = [self](EquipReinforceIconScrollViewCell* c) {
      if (self) self->OnLongPressed(c);
    };
  }
  if (sortMenuTabPresenter_)
    sortMenuTabPresenter_->OnEquipSortSettingDataChangedListener = [self](const SortSetting& s) {
      if (!self) return;
      // The setting is stored because the list is rebuilt later without the tab, after a change of
      // base and after a reinforcement; both skip the rebuild while no setting is stored.
      if (auto* model = self->ScreenModel()) model->CurrentSortSettings = s;
      self->ActivateScrollView(s);
    };
}

engine::Steps EquipReinforceScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  if (sortMenuTabPresenter_) sortMenuTabPresenter_->Initialize(SortKind::Equip, true, true, false, true, false, false, false);
  ShowPossession();
}

engine::Steps EquipReinforceScreenPresenter::OnInEnumerator() {
  // Started as a separate coroutine, so the frame slides in alongside the base class's entrance
  // instead of delaying it; the exit below works the same way.
  if (auto* v = ScreenView()) StartCoroutine(v->ShowEnumerator());
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

engine::Steps EquipReinforceScreenPresenter::OnOutEnumerator() {
  if (auto* v = ScreenView()) StartCoroutine(v->HideEnumerator());
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
}

void EquipReinforceScreenPresenter::ShowPossession() {
  if (auto* v = ScreenView()) {
    // The count is taken from the player's data at each call, so it has to be called again once
    // materials have been consumed.
    const auto& player = PlayerManager::PlayerModel();
    v->SetPossession(static_cast<int32_t>(player.GetEquipInfoModelList().size()), player.EquipmentLimit());
  }
}

// Makes a piece the base and remembers the list it can be swapped within. Callers that replace a
// base with selected materials run ResetScreen first, since the selection is not cleared here.
void EquipReinforceScreenPresenter::SetSelectedBaseEquipDataModel(
    std::shared_ptr<EquipmentInfoModel> data, std::vector<std::shared_ptr<EquipmentInfoModel>> equipmentList) {
  auto* m = ScreenModel();
  if (!m || !data) return;
  if (equipReinforceSelectedBaseEquipPresenter) equipReinforceSelectedBaseEquipPresenter->SetSelectedBaseEquipInfo(*data);
  // A copy, not a second pointer: it must keep the old level and limit break while the selected
  // model moves on, because the whole result animation is measured against it.
  beforeEquipmentInfoModel_ = std::make_shared<EquipmentInfoModel>(*data);
  m->EquipmentList = std::move(equipmentList);
  const auto it = std::find_if(m->EquipmentList.begin(), m->EquipmentList.end(),
                               [&](const auto& e) { return e && e->UniqueEquipId() == data->UniqueEquipId(); });
  // The position of the base in the list, such as 2 for the third piece; a piece that is not in
  // the list counts as position 0.
  m->EquipmentIndex = it == m->EquipmentList.end() ? 0 : static_cast<int32_t>(it - m->EquipmentList.begin());
  m->SetBaseEquip(data);
  // With a single piece there is nothing to change to, so the arrows are hidden.
  if (auto* v = ScreenView()) v->SetChangeButtonsActive(m->EquipmentList.size() > 1);
}

void EquipReinforceScreenPresenter::ResetScreen() {
  auto* m = ScreenModel();
  if (auto* v = ScreenView()) {
    EquipReinforceSetText(v->goldCost.get(), "0");
    v->SetReinforceButtonActive(false);
  }
  // The board goes back to the base without gains, which also removes a preview left from the
  // dropped selection.
  if (equipReinforceSelectedBaseEquipPresenter && beforeEquipmentInfoModel_)
    equipReinforceSelectedBaseEquipPresenter->SetInitStatusBoard(*beforeEquipmentInfoModel_);
  if (!m) return;
  m->MaterialDataList().clear();
  // The preview becomes the base itself, so that limit-break room is judged without the dropped
  // materials.
  m->AfterEquipModel = m->SelectedBaseEquipModel;
  m->SetCostGold(0);
}

// Rebuilds the material list from the player's current equipment. The selection lives in the model
// and is not touched, so a change of sorting keeps it.
void EquipReinforceScreenPresenter::ActivateScrollView(const SortSetting& setting) {
  auto* m = ScreenModel();
  auto* list = MaterialList();
  if (!m || !list) return;
  m->CurrentSortSettings = setting;
  const std::string baseId = m->SelectedBaseEquipModel ? m->SelectedBaseEquipModel->UniqueEquipId() : std::string();
  std::vector<std::shared_ptr<EquipmentInfoModel>> models;
  for (const auto& e : EquipUtility::CreatePlayerEquipDataModelList())
    if (e && e->UniqueEquipId() != baseId) models.push_back(e);
  models = EquipmentSortFilter::Sort(setting, models);
  const auto worn = EquipUtility::GetPartyUnitEquipmentList();
  auto cells = EquipReinforceIconCellData::CreateScrollViewCellDataList(models);
  for (auto& c : cells) {
    c->SetSortType(static_cast<int32_t>(setting.SortType()));
    // Pieces worn by a party unit are marked here, and IsGrayout keeps marked ones grey whatever
    // else applies.
    c->SetIsEdit(std::find(worn.begin(), worn.end(), c->PlayerEquipDataModel->UniqueEquipId()) != worn.end());
  }
  // The director receives the new cells before the list draws them, because drawing asks the
  // director which pieces are selected.
  if (equipReinforceDirector_) equipReinforceDirector_->UpdateDataList(cells);
  list->Activate(cells);
  const int32_t cost = m->CostGold().Value();
  // A selection that survived the rebuild may be paid for again, provided it has a cost and the
  // money covers it. A caller that wants the button off has to empty the selection before calling.
  if (!m->MaterialDataList().empty() && cost > 0 && PlayerManager::PlayerModel().Money() >= cost)
    if (auto* v = ScreenView()) v->SetReinforceButtonActive(true);
}

void EquipReinforceScreenPresenter::OnAddCostGold(int32_t cost, std::shared_ptr<EquipmentInfoModel> base,
                                                  std::shared_ptr<EquipmentInfoModel> preview) {
  auto* m = ScreenModel();
  if (!m) return;
  // The price label and the button are not written here; they follow from the subscription to
  // CostGold, which ends in OnCostGoldChanged.
  m->ChangeCostGold(cost);
  auto* panel = equipReinforceSelectedBaseEquipPresenter.get();
  if (!panel || !base) return;
  // With a preview the board compares the two states; without one it shows the base alone.
  if (preview)
    panel->SetStatusBoard(*base, *preview, false);
  else
    panel->SetInitStatusBoard(*base);
}

void EquipReinforceScreenPresenter::OnCostGoldChanged(int32_t cost) {
  if (auto* v = ScreenView()) v->SetCost(cost, PlayerManager::PlayerModel().Money());
}

void EquipReinforceScreenPresenter::SetEquipSelectSaveData(const std::shared_ptr<EquipReinforceScreenModel>& data) {
  auto* m = ScreenModel();
  if (!data || !m) return;
  // A piece may have been locked since the selection was saved. Such pieces are dropped before the
  // model is taken over, or they would return as selected materials.
  data->RemoveLockSelectMaterialDataList();
  m->SetModel(*data);
  // The cells read the restored selection from the model, so they are refreshed after it is in
  // place.
  if (auto* list = MaterialList()) list->RefreshCells();
  OnAddCostGold(m->GetCostCalc(), data->SelectedBaseEquipModel, data->AfterEquipModel);
}

void EquipReinforceScreenPresenter::ReceiveEquipSelectSaveData(const std::any& data, bool /*isMulti*/) {
  // The pointer form of any_cast returns null for any other content instead of throwing, so data
  // of another type is ignored. The sender must store exactly this shared_ptr type, as
  // OnLongPressed does.
  if (const auto* saved = std::any_cast<std::shared_ptr<EquipReinforceScreenModel>>(&data)) SetEquipSelectSaveData(*saved);
}

void EquipReinforceScreenPresenter::EquipChangeButtonAction(int32_t n) {
  auto* m = ScreenModel();
  // No change of base while a reinforcement runs: OnUpgraded takes the selected base for the one
  // that was sent.
  if (!m || m->EquipmentList.empty() || reinforcing_) return;
  const int32_t size = static_cast<int32_t>(m->EquipmentList.size());
  int32_t index = m->EquipmentIndex + n;
  // The ends are joined: with three pieces, 2 plus 1 gives 3 and wraps to 0, and 0 minus 1 wraps
  // to 2. The clamp afterwards catches a stored index that no longer fits the list.
  if (index == size) index = 0;
  if (index < 0) index = size - 1;
  index = std::clamp(index, 0, size - 1);
  // The old selection is cleared before the base changes, so that no material, cost or preview
  // carries over to the new one.
  ResetScreen();
  auto list = m->EquipmentList;
  SetSelectedBaseEquipDataModel(list[static_cast<size_t>(index)], list);
  if (m->CurrentSortSettings) ActivateScrollView(*m->CurrentSortSettings);
  StartCoroutine(ChangeFrameEnumerator());
}

engine::Steps EquipReinforceScreenPresenter::ChangeFrameEnumerator() {
  auto* v = ScreenView();
  if (!v) co_return;
  engine::Steps hide = v->HideEnumerator();
  co_yield hide;
  // The view is fetched again, because the screen may have closed while the frame was sliding out.
  if (!ScreenView()) co_return;
  engine::Steps show = ScreenView()->ShowEnumerator();
  co_yield show;
}

void EquipReinforceScreenPresenter::OnFlick(MoveDirection direction) {
  switch (direction) {
    // A flick to the left brings the next piece and one to the right the previous, as if the
    // pictures were pushed along. A vertical flick keeps the index but still goes through the
    // reset, so the selected materials are dropped.
    case MoveDirection::Left: EquipChangeButtonAction(1); break;
    case MoveDirection::Right: EquipChangeButtonAction(-1); break;
    case MoveDirection::Up:
    case MoveDirection::Down: EquipChangeButtonAction(0); break;
    default: break;
  }
}

int32_t EquipReinforceScreenPresenter::HighRarityOfMaterials(const EquipReinforceMaterialMap& materials) {
  // The highest rarity among the ordinary pieces, whatever the map's order: a high-rarity piece is
  // never consumed without the caution.
  int32_t rarity = 1;
  for (const auto& [id, data] : materials) {
    if (!data || !data->PlayerEquipDataModel) continue;
    const auto& m = *data->PlayerEquipDataModel;
    // Dedicated materials are meant to be used up, so their rarity does not count: an ordinary
    // piece of rarity 3 beside a reinforce material of rarity 5 gives 3.
    if (m.IsReinforceMaterial() || m.IsSellMaterial()) continue;
    rarity = std::max(rarity, m.Rarity());
  }
  return rarity;
}

// The action runs when the player confirms. If the popup cannot be created, the error is logged
// and the action is dropped, so nothing is consumed without the confirmation.
void EquipReinforceScreenPresenter::OpenAlert(const std::string& titleKey, const std::string& text, std::function<void()> ok) {
  auto* popup = LudraPopupManager::CreateOncePopup<EquipReinforceAlertPopup>(
      // The set-up runs when the popup has initialised, after this call: it keeps copies.
      EquipReinforceAlertPopup::PrefabPath, [title = Localization::Get(titleKey), text, ok](EquipReinforceAlertPopup* p) {
        if (!p) return;
        p->Initialize();
        p->SetTitleText(title);
        p->SetText(text);
        p->OnOkButtonClickedListener = ok;
      });
  if (popup)
    popup->Open();
  else
    Zel::Common::DebugLog::LogError("EquipReinforceScreen: no alert popup template");
}

void EquipReinforceScreenPresenter::OnReinforceButtonClicked() {
  auto* m = ScreenModel();
  auto* v = ScreenView();
  // The state is tested again here, so a click that arrives during a running reinforcement or with
  // the button disabled has no effect.
  if (!m || !v || reinforcing_ || !v->IsReinforceButtonActive()) return;
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  // The two cautions come one after the other: confirming that limit breaks would be wasted leads
  // to the rarity check, which may ask a second time.
  if (m->IsAboveLimitBreakMaxAfterReinforce()) {
    OpenAlert("EquipReinforceAlertTitle", Localization::Get("EquipReinforceOverLimitBreak"), [self] {
      if (self) self->CheckHighRarityThenReinforce();
    });
    return;
  }
  CheckHighRarityThenReinforce();
}

// The model is looked up afresh because this can run from a popup's callback, some time after the
// button was clicked.
void EquipReinforceScreenPresenter::CheckHighRarityThenReinforce() {
  auto* m = ScreenModel();
  if (!m) return;
  const int32_t rarity = HighRarityOfMaterials(m->MaterialDataList());
  if (!EquipUtility::IsCautionRarity(rarity)) {
    ReinforceExcute();
    return;
  }
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  OpenAlert("EquipReinforceAlertTitle",
            Localization::Format("EquipReinforceHighRarityAlert", EquipUtility::RarityStarString(rarity)), [self] {
              if (self) self->ReinforceExcute();
            });
}

void EquipReinforceScreenPresenter::SetHeaderEnabled(bool enabled) {
  if (auto* header = UIRootManager::HeaderOrNull()) header->SetHeaderBtnEnabled(enabled);
}

void EquipReinforceScreenPresenter::SetCommonModal(bool active) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(ModalType::Common, active);
}

// Closes the screen to input and sends the request once the effects are loaded. The header, the
// modal layer and reinforcing_ are set together here and have to be released together, which
// ReinforceEnumerator does on its early exit and when the answer arrives.
void EquipReinforceScreenPresenter::ReinforceExcute() {
  if (reinforcing_) return;
  // Set before the loading starts, so a second call during the wait returns above and sends
  // nothing.
  reinforcing_ = true;
  SetHeaderEnabled(false);
  SetCommonModal(true);
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  auto send = [self] {
    if (!self) return;
    // The loading lowers the layer it raised: the request keeps it up until its answer.
    self->SetCommonModal(true);
    self->StartCoroutine(self->ReinforceEnumerator());
  };
  if (stageEffectPresenter)
    stageEffectPresenter->LoadEffectPrefab(send);
  else
    send();
}

engine::Steps EquipReinforceScreenPresenter::ReinforceEnumerator() {
  auto* m = ScreenModel();
  // Without a base nothing is sent and no answer will come, so the locks are released here.
  if (!m || !m->SelectedBaseEquipModel) {
    SetCommonModal(false);
    SetHeaderEnabled(true);
    reinforcing_ = false;
    co_return;
  }
  std::vector<std::string> ids;
  // Materials the player no longer holds are left out of the request; the selection can be older
  // than the player's data.
  const auto held = EquipUtility::CreatePlayerEquipDataModelList();
  for (const auto& material : m->MaterialDataList()) {
    const auto& id = material.first;  // named, not bound: the look-up captures it
    if (std::any_of(held.begin(), held.end(), [&](const auto& e) { return e && e->UniqueEquipId() == id; })) ids.push_back(id);
  }
  // ExpProcessingStep counts the reported levels from here, so the count must start at zero for
  // each reinforcement.
  countCallOnExpProcessing = 0;
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  engine::Steps request = EquipmentApi::RequestEquipmentUpgradeEnumerator(
      m->SelectedBaseEquipModel->UniqueEquipId(), ids,
      [self, ids](const std::optional<UpgradeInfo>& info, int32_t status) {
        if (self) self->OnUpgraded(info, status, ids);
      },
      [self] {
        // Runs as the answer arrives, before its success or failure handling: a success disables
        // the header again for the result, a failure leaves the screen usable behind the dialog.
        if (!self) return;
        self->SetCommonModal(false);
        self->SetHeaderEnabled(true);
        self->reinforcing_ = false;
      });
  co_yield request;
}

// Takes over the new state and prepares the animation. The order is delicate: the base's position
// is looked up before the base is replaced, the number of flights is taken before the selection is
// cleared, and the old state goes back on the board before the first flight.
void EquipReinforceScreenPresenter::OnUpgraded(const std::optional<UpgradeInfo>& info, int32_t successStatus,
                                               std::vector<std::string> materialIds) {
  auto* m = ScreenModel();
  if (!m || !m->SelectedBaseEquipModel) return;
  reinforcing_ = true;  // until the result has played
  m->SuccessStatus = successStatus;
  const std::string baseId = m->SelectedBaseEquipModel->UniqueEquipId();
  // The base is read again from the player's data by its id; if it is not found there, the
  // previous model stands in, and the animation then shows what that model holds.
  std::shared_ptr<EquipmentInfoModel> fresh;
  for (const auto& e : EquipUtility::CreatePlayerEquipDataModelList())
    if (e && e->UniqueEquipId() == baseId) fresh = e;
  if (!fresh) fresh = m->SelectedBaseEquipModel;
  // The search compares pointers, so it has to run while the old model is still the selected one.
  // If it finds nothing, the previous index stays.
  const auto at = std::find(m->EquipmentList.begin(), m->EquipmentList.end(), m->SelectedBaseEquipModel);
  m->EquipmentIndex = at == m->EquipmentList.end() ? m->EquipmentIndex : static_cast<int32_t>(at - m->EquipmentList.begin());
  m->SetBaseEquip(fresh);
  // The used materials leave the browse list; the index keeps pointing at the base's spot.
  int32_t index = m->EquipmentIndex;
  std::vector<std::shared_ptr<EquipmentInfoModel>> kept;
  for (size_t i = 0; i < m->EquipmentList.size(); ++i) {
    const auto& e = m->EquipmentList[i];
    if (e && std::find(materialIds.begin(), materialIds.end(), e->UniqueEquipId()) != materialIds.end()) {
      // Each material removed in front of the base moves it one place forward. With the base at 3
      // and materials at 1 and 4, the index becomes 2; the one at 4 does not matter.
      if (static_cast<int32_t>(i) < m->EquipmentIndex) --index;
      continue;
    }
    kept.push_back(e);
  }
  m->EquipmentList = std::move(kept);
  m->EquipmentIndex = std::max(0, index);
  if (auto* v = ScreenView()) v->SetChangeButtonsActive(m->EquipmentList.size() > 1);

  // From here on the steps compare newBase_ with beforeEquipmentInfoModel_, which still holds the
  // old state.
  newBase_ = fresh;
  SeeLine::Print("see: equipment reinforced " + baseId + " level " + std::to_string(beforeEquipmentInfoModel_->CurrentLevel()) +
                 " -> " + std::to_string(fresh->CurrentLevel()) + " limit break " +
                 std::to_string(beforeEquipmentInfoModel_->LimitBreak()) + " -> " + std::to_string(fresh->LimitBreak()) +
                 (info ? " up level " + std::to_string(info->UpLevel) : std::string()));

  // One flight for each material up to the maximum, counted now because the selection is emptied
  // next.
  const size_t flights = std::min<size_t>(m->MaterialDataList().size(), MaxGatherEffects);
  if (m->CurrentSortSettings) {
    // Cleared ahead of the rebuild: with a selection and a cost still in place, ActivateScrollView
    // would switch the button on again.
    m->MaterialDataList().clear();
    ActivateScrollView(*m->CurrentSortSettings);
  }
  ShowPossession();
  // Repeated for the case without a sort setting, in which the block above was skipped.
  m->MaterialDataList().clear();
  // The board shows the old values while the materials fly, so that the steps can animate from
  // them to the new ones.
  if (equipReinforceSelectedBaseEquipPresenter && beforeEquipmentInfoModel_)
    equipReinforceSelectedBaseEquipPresenter->SetInitStatusBoard(*beforeEquipmentInfoModel_);
  // The flights leave from the first paths' starts, each later than the one before.
  gatherEffects_.clear();
  for (size_t i = 0; i < flights; ++i) {
    const float addTime = static_cast<float>(i) * GatherAddTime;
    gatherEffects_.emplace_back(static_cast<int32_t>(i), addTime);
    // A flight without a path is logged and left out; the others and the result still play.
    if (i >= effectBezierPathList.size()) {
      Zel::Common::DebugLog::LogError("EquipReinforceScreen: no flight path " + std::to_string(i));
      continue;
    }
    if (stageEffectPresenter)
      stageEffectPresenter->AddGatherEffect(&effectBezierPathList[i], effectBezierPathList[i].StartPosition, 0.0f, addTime);
  }
  PlayGatherEffect(info);
}

void EquipReinforceScreenPresenter::PlayGatherEffect(const std::optional<UpgradeInfo>& info) {
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  // Without the stage there are no flights to wait for, and the result starts at once; otherwise
  // it starts when the stage reports that they have ended.
  if (!stageEffectPresenter || !stageEffectPresenter->_view) {
    StartCoroutine(ResultEnumerator());
    return;
  }
  stageEffectPresenter->_view->PlayGatherEffect(info.value_or(UpgradeInfo{}), [self](const UpgradeInfo&) {
    if (self) self->StartCoroutine(self->ResultEnumerator());
  });
}

bool EquipReinforceScreenPresenter::LimitBreakHappened() const {
  // False as well while either state is missing, so a caller that sees true may use both models.
  // After the finish step the two are the same model and the answer is false again.
  return newBase_ && beforeEquipmentInfoModel_ && newBase_->LimitBreak() > beforeEquipmentInfoModel_->LimitBreak();
}

EquipmentInfoModel EquipReinforceScreenPresenter::AtLevel(const EquipmentInfoModel& model, int32_t level) {
  // Works on a clone of the record, so the model passed in keeps its level; all other values of
  // the record are carried over.
  EquipmentInfo record = model.GetClone();
  record.Level = level;
  return EquipmentInfoModel(record);
}

// Runs the steps one by one, waiting frame by frame until the current one reports that it is done.
// The header and reinforcing_ are released after the last step, so leaving and changing the base
// stay blocked throughout.
engine::Steps EquipReinforceScreenPresenter::ResultEnumerator() {
  SetHeaderEnabled(false);
  ranEffectStates_.clear();
  reportedLevels_.clear();
  for (size_t i = 0; i < EffectStateList.size(); ++i) {
    // Cleared before the step is called, not after: a step with nothing to show sets it right
    // away, and clearing it later would lose that signal.
    IsNextEffectState = false;
    ranEffectStates_.push_back(static_cast<int32_t>(i) + 1);
    if (EffectStateList[i]) EffectStateList[i]();
    while (!IsNextEffectState) co_yield engine::NextFrame{};
  }
  SetHeaderEnabled(true);
  reinforcing_ = false;
}

// Shows the raised level cap. Without a limit break, or without a stage to show it on, the step is
// finished at once.
void EquipReinforceScreenPresenter::StartLimitBreakStep() {
  auto* board = StatusBoard();
  if (!LimitBreakHappened() || !stageEffectPresenter || !stageEffectPresenter->_view) {
    IsNextEffectState = true;
    return;
  }
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  stageEffectPresenter->_view->ShowEquipLimitBreakResult(beforeEquipmentInfoModel_->LevelLimit(), newBase_->LevelLimit(), [self] {
    if (self) self->IsNextEffectState = true;
  });
  if (board) {
    board->SetMaxLevelTextEmission(true);
    // The old level stands beside the new cap: a piece at 40 of 40 whose cap rose to 50 reads 40
    // of 50 before any experience runs. The glow set above stays until LimitBreakEffectStep
    // removes it.
    board->SetLevel(beforeEquipmentInfoModel_->CurrentLevel(), newBase_->LevelLimit());
  }
}

void EquipReinforceScreenPresenter::ExpProcessingStep() {
  auto* board = StatusBoard();
  auto* panel = equipReinforceSelectedBaseEquipPresenter.get();
  if (!board || !newBase_ || !beforeEquipmentInfoModel_) {
    IsNextEffectState = true;
    return;
  }
  // The bar normally starts where the old piece stood.
  float start = beforeEquipmentInfoModel_->ExperienceRatio();
  if (LimitBreakHappened()) {
    if (panel) panel->SetStatusBoardExp(*newBase_, *newBase_);
    // A piece that sat at its old cap was drawn with a full bar; now that the cap is higher, the
    // run to the next level starts from an empty one.
    if (beforeEquipmentInfoModel_->IsCurrentLevelMax()) start = 0;
  }
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  const int32_t beforeLevel = beforeEquipmentInfoModel_->CurrentLevel();
  board->StartExpProcessing(
      start, beforeLevel, newBase_->ExperienceRatio(), newBase_->CurrentLevel(), newBase_->LevelLimit(),
      [self, beforeLevel](int32_t level) {
        if (!self || !self->newBase_) return;
        // Counts the level reports; together with the starting level it gives the level used as
        // the comparison's left side. Starting from 10, the first report compares with 11 and the
        // second with 12.
        ++self->countCallOnExpProcessing;
        self->reportedLevels_.push_back(level);
        if (auto* p = self->equipReinforceSelectedBaseEquipPresenter.get())
          p->SetStatusBoard(AtLevel(*self->newBase_, beforeLevel + self->countCallOnExpProcessing),
                            AtLevel(*self->newBase_, level), true);
      },
      [self] {
        if (self) self->IsNextEffectState = true;
      });
  // A skip can arrive while the bar is running; OnExpSkip then ends the step in place of the
  // callback above.
  if (stageEffectPresenter && stageEffectPresenter->_view)
    stageEffectPresenter->_view->SetSkipEvent([self](const UpgradeInfo&) {
      if (self) self->OnExpSkip();
    });
}

void EquipReinforceScreenPresenter::OnExpSkip() {
  auto* board = StatusBoard();
  // A skip outside the running bar is ignored; otherwise it would end whichever step happens to be
  // waiting.
  if (!board || !board->IsCoroutineStart || !newBase_ || !beforeEquipmentInfoModel_) return;
  board->StopExpProcessing();
  if (auto* panel = equipReinforceSelectedBaseEquipPresenter.get()) panel->SetInitStatusBoard(*newBase_);
  // The line above has put the new limit-break count on the board. It is set back to the old one,
  // because LimitBreakEffectStep has yet to animate the rise.
  board->SetLimitBreak(beforeEquipmentInfoModel_->LimitBreak(), beforeEquipmentInfoModel_->IsLimitBreakMax());
  IsNextEffectState = true;
}

void EquipReinforceScreenPresenter::LevelUpResultStep() {
  auto* m = ScreenModel();
  if (auto* board = StatusBoard(); board && newBase_) board->SetNextExp(newBase_->NextExperience());
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  // One ending for both ways: the result display calls it when it closes, and it is called
  // directly when there is nothing to display.
  auto closed = [self] {
    if (!self) return;
    self->SetHeaderEnabled(true);
    self->IsNextEffectState = true;
  };
  if (!stageEffectPresenter || !m || !newBase_) {
    closed();
    return;
  }
  // The skip screen is taken away before the result appears; while it is up, AndroidBack treats
  // the back key as a skip.
  stageEffectPresenter->SkipScreenHide();
  stageEffectPresenter->ShowStrengthenResult(m->SuccessStatus, beforeEquipmentInfoModel_->CurrentLevel(),
                                             newBase_->CurrentLevel(), closed);
}

void EquipReinforceScreenPresenter::LimitBreakEffectStep() {
  auto* board = StatusBoard();
  if (!LimitBreakHappened() || !board) {
    IsNextEffectState = true;
    return;
  }
  std::vector<int32_t> counts;
  // One entry for each limit break gained, named by the count before it: going from 1 to 3 gives 1
  // and 2.
  for (int32_t c = beforeEquipmentInfoModel_->LimitBreak(); c < newBase_->LimitBreak(); ++c) counts.push_back(c);
  // Raised for the length of the effect; the callback lowers it again before it lets the next step
  // start.
  SetCommonModal(true);
  engine::Ref<EquipReinforceScreenPresenter> self(this);
  board->StartLimitBreakEffectConcurrently(counts, [self] {
    if (!self) return;
    if (auto* b = self->StatusBoard(); b && self->newBase_) {
      // Ends the glow begun in StartLimitBreakStep and writes the final count, whatever the effect
      // left on the board.
      b->SetMaxLevelTextEmission(false);
      b->SetLimitBreak(self->newBase_->LimitBreak(), self->newBase_->IsLimitBreakMax());
    }
    self->SetCommonModal(false);
    self->IsNextEffectState = true;
  });
}

void EquipReinforceScreenPresenter::EffectFinishStep() {
  // The new state becomes the starting point of the next reinforcement. It must not happen
  // earlier, since the other steps still need the old one.
  beforeEquipmentInfoModel_ = newBase_;
  if (auto* m = ScreenModel()) {
    m->AfterEquipModel = m->SelectedBaseEquipModel;
    m->SetCostGold(0);
    m->NotifyChanged();
  }
  if (auto* panel = equipReinforceSelectedBaseEquipPresenter.get(); panel && newBase_)
    panel->SetStatusBoard(*newBase_, *newBase_, false);
  IsNextEffectState = true;
}

// Opens the information screen for the piece and gives it the list's current contents, in their
// order, along with the selection to bring back.
void EquipReinforceScreenPresenter::OnLongPressed(EquipReinforceIconScrollViewCell* cell) {
  auto* m = ScreenModel();
  if (!cell || !cell->Data || !m || reinforcing_) return;
  std::vector<std::shared_ptr<EquipmentInfoModel>> shown;
  if (auto* list = MaterialList())
    for (const auto& c : list->Cells())
      if (c && c->Data) shown.push_back(c->Data->PlayerEquipDataModel);
  auto saved = std::make_shared<EquipReinforceScreenModel>();
  // The selection is saved in a model of its own, since the one in use here belongs to the screen.
  // SetEquipSelectSaveData puts it back on return.
  saved->SetModel(*m);
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  // The value that counts is false: this screen is not to be disposed of when the information
  // screen opens.
  p.dispose = false;
  p.sendParam = [piece = cell->Data->PlayerEquipDataModel, shown, saved](ScreenPresenterBase* s) {
    // The screen that opens is given the data if it implements the receiving interface; any other
    // is left alone.
    auto* target = dynamic_cast<IEquipInformationReceiver*>(s);
    if (!target) return;
    target->SetPlayerEquipDataModel(piece, &shown);
    target->SetBackScreenSelectSaveData(saved);
  };
  manager->MoveScreen(ScreenName::EquipInfoScreen, std::move(p));
}

void EquipReinforceScreenPresenter::OnBackScreen() { BackToParentKeepingIt(); }

void EquipReinforceScreenPresenter::AndroidBack() {
  // While the skip screen is up, the back key does what a tap on it does and does not leave the
  // screen, even if no skip listener is set.
  if (stageEffectPresenter && stageEffectPresenter->IsSkipScreenEnable()) {
    if (auto* v = stageEffectPresenter->_view.get(); v && v->OnSkipListener) v->OnSkipListener();
    return;
  }
  // Leaving is refused while a popup layer is up, the materials fly, a reinforcement runs or the
  // header is disabled; each of these has callbacks pending or expects the screen to stay.
  const bool modal = LudraModalManager::Exist() && LudraModalManager::Instance()->IsActiveModal();
  const bool flying = stageEffectPresenter && stageEffectPresenter->_view && !stageEffectPresenter->_view->IsScreenMove();
  auto* header = UIRootManager::HeaderOrNull();
  if (modal || flying || reinforcing_ || (header && !header->HeaderBtnEnabled())) return;
  OnBackScreen();
}

// ---- templates ----

std::vector<BezierPathScriptableObject> EquipReinforceScreenPresenter::DemoBezierPaths() {
  // Screen units from the lower left corner: the starts lie on the material list's first two rows
  // (right half), the curves bow over and under the screen's middle towards the base on the left.
  std::vector<BezierPathScriptableObject> paths;
  // Starts fill three columns, then the next row: path 0 starts at 1000, 760 and path 4 at 1180,
  // 560. Even paths bow upwards and odd ones downwards, so path 0 passes its first control point
  // at 800, 1020 and path 1 at 980, 500.
  for (int32_t i = 0; i < MaxGatherEffects; ++i) {
    BezierPathScriptableObject path;
    path.Time = 0.6f;
    path.IsStartPosition = true;
    const float x = 1000.0f + 180.0f * static_cast<float>(i % 3), y = 760.0f - 200.0f * static_cast<float>(i / 3);
    path.StartPosition = {x, y, 0};
    const float bow = i % 2 == 0 ? 260.0f : -260.0f;
    path.BezierKeyList = {{engine::Vector3{x - 200, y + bow, 0}, engine::Vector3{560, 730 + bow / 2, 0}}};
    paths.push_back(path);
  }
  return paths;
}

// Registers builders; the objects are made when a template is asked for. The icon, sort tab and
// frame picture are included because the screen instantiates them by their own templates.
void RegisterEquipReinforceScreenTemplates() {
  using namespace PopupLayout;
  RegisterEquipIconTemplate();
  RegisterSortMenuTabTemplate();
  RegisterEquipFrameImageViewTemplate();
  engine::Templates::Register(EquipReinforceAlertPopup::PrefabPath, [] {
    EquipReinforceAlertPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // The call fills in p and inner by reference; the texts and the button go under inner, inside
    // the popup's frame.
    engine::GameObject* root = BuildFrame<EquipReinforceAlertPopup>(EquipReinforceAlertPopup::PrefabPath, 500, false, p, inner);
    p->titleText = MakeRect("TitleText", inner, {0, 120}, {500, 60})->AddComponent<engine::Text>();
    p->sentenceText = MakeRect("SentenceText", inner, {0, 20}, {500, 120})->AddComponent<engine::Text>();
    engine::GameObject* ok = MakeRect("OkButton", inner, {0, -120}, {237.4f, 60});
    ok->AddComponent<engine::Image>();
    p->okButton = ok->AddComponent<LudraColorTintButton>();
    return root;
  });
  const std::string name(ScreenNameText(ScreenName::EquipReinforceScreen));
  // The name is captured by value, because the builder can run long after this function has
  // returned.
  engine::Templates::Register(name, [name] {
    EquipReinforceScreenView* view = nullptr;
    // Creates the root with its presenter and sets view, which is null until then; the helpers and
    // assignments below depend on both.
    engine::GameObject* root = BuildScreenTemplateRoot<EquipReinforceScreenPresenter>(name, view);
    auto text = [&](const char* n, engine::Vector2 pos, engine::Vector2 size) {
      return MakeRect(n, root->transform(), pos, size)->AddComponent<engine::Text>();
    };
    auto button = [&](const char* n, engine::Vector2 pos, engine::Vector2 size) {
      engine::GameObject* g = MakeRect(n, root->transform(), pos, size);
      g->AddComponent<engine::Image>();
      return g->AddComponent<LudraColorTintButton>();
    };
    // The base panel in its frame; flicks on the base's picture change the base.
    view->frameBackgroundView = CharacterScreenLayout::MakeFrameBackground(root->transform(), {-600, 0}, {620, 1000});
    auto* presenter = root->GetComponent<EquipReinforceScreenPresenter>();
    presenter->equipReinforceSelectedBaseEquipPresenter =
        EquipReinforceSelectedBaseEquipPresenter::MakeTemplate(root->transform(), {-600, 60});
    // The area lies over the picture: the panel sits at -600, 60 and its picture holder 130
    // higher, which gives the 190 used here and as the flights' target.
    view->flickImageDetector =
        MakeRect("FlickArea", root->transform(), {-600, 190}, {400, 400})->AddComponent<FlickImageDetector>();
    view->goldCost = text("GoldCost", {-600, -300}, {300, 60});
    view->equipSelectMessage = text("SelectMessage", {200, 440}, {700, 60});
    view->currentPossessionText = text("CurrentPossession", {700, -460}, {120, 40});
    view->maxPossessionText = text("MaxPossession", {820, -460}, {120, 40});
    view->ReinforceButton = button("ReinforceButton", {-600, -400}, {300, 100});
    view->reinforceButtonImage = view->ReinforceButton->gameObject()->AddComponent<LudraImageCustom>();
    view->leftEquipChangeButton = button("LeftEquipChangeButton", {-880, 260}, {80, 120});
    view->rightEquipChangeButton = button("RightEquipChangeButton", {-320, 260}, {80, 120});
    view->SortMenuTabRoot = MakeRect("SortMenuTabRoot", root->transform(), {600, 440}, {520, 90})->transform();
    engine::GameObject* listObject = MakeRect("MaterialScrollView", root->transform(), {300, -100}, {1200, 720});
    auto* list = listObject->AddComponent<EquipReinforceIconScrollView>();
    // The content is taller than the 720 of its window, which leaves something to scroll.
    list->Content = MakeRect("Content", listObject->transform(), {}, {1200, 840})->transform();
    list->NotFoundText = MakeRect("NotFoundMessage", listObject->transform(), {}, {800, 60})->AddComponent<engine::Text>();
    list->equipIconPrefab = AssetPathTable::GetEquipIconPrefab();
    view->ScrollView = list;
    // Over everything: the flights from the material list into the base's picture, the skip
    // screen and the result effects.
    presenter->stageEffectPresenter =
        StrengthenStageEffectPresenter::MakeTemplate(root->transform(), {-600, 190}, {300, -40}, {1200, 840});
    if (auto* stage = presenter->stageEffectPresenter->_view.get())
      stage->_effectLoader._effectObjects.push_back(
          {OutGameEffectConst::EffectType::SkillLimitBreak,
           OutGameEffectLoader::MakeEffectTemplate<OutGameSkillLimitBreakEffect>(stage->transform())});
    // One path for each possible flight, so the check for a missing path in OnUpgraded does not
    // trigger with this template.
    presenter->effectBezierPathList = EquipReinforceScreenPresenter::DemoBezierPaths();
    return root;
  });
}

}  // namespace Ludra
