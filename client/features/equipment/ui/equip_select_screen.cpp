/*
 * Lets the player pick the equipment for one party slot and writes the pick to PartyEditSwapModel,
 * which also supplies the unit and the worn piece. The sort tab's callback builds shared entries
 * from the player's data, marks them and passes them to the list, whose cells draw straight from
 * those entries. Select moves the choice and redraws the board, but the cells need RefreshCells or
 * Activate afterwards. A first-activation flag decides whether the worn piece or the kept choice
 * wins when the list is rebuilt. The function at the end registers the template the screen is
 * built from.
 */
#include "client/features/equipment/ui/equip_select_screen.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/skill_models.h"
#include "client/features/equipment/equip_utility.h"
#include "client/features/equipment/equipment_sort_filter.h"
#include "client/features/equipment/ui/equip_icon_list_screen.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_setting.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/character/character_status_views.h"
#include "client/screens/common/party/party_edit.h"
#include "client/screens/common/party/party_utility.h"
#include "client/screens/common/sort/party_edit_swap_model.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
void EquipSelectSetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void EquipSelectSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// Gives null when the template can't be made or has no EquipIcon on its root object, so the caller
// has to test the result.
EquipIcon* EquipSelectMakeIcon(const std::string& prefab, engine::Transform* parent) {
  engine::GameObject* g = engine::InstantiateTemplate(prefab, parent);
  auto* icon = g ? g->GetComponent<EquipIcon>() : nullptr;
  if (!icon) return nullptr;
  g->SetActive(true);
  g->transform()->SetAsFirstSibling();
  icon->Initialize();
  icon->SetSize(IconBase::IconSize::L);
  icon->SetLevelTextActive(true);
  return icon;
}
}  // namespace

// ---- entries and the list ----

std::vector<std::shared_ptr<EquipSelectIconCellData>> EquipSelectIconCellData::CreateScrollViewCellDataList(
    const std::vector<std::shared_ptr<::Ludra::EquipmentInfoModel>>& models) {
  // Null models are dropped here, which is why the presenter can read PlayerEquipDataModel of an
  // entry without testing it.
  std::vector<std::shared_ptr<EquipSelectIconCellData>> out;
  out.reserve(models.size());
  for (const auto& m : models)
    if (m) out.push_back(std::make_shared<EquipSelectIconCellData>(m));
  return out;
}

// Copies the whole state of the shared entry into the icon. It keeps nothing of its own, so it can
// run again whenever a flag of the entry changes. A cell without icon, entry or piece is left as
// it is.
void EquipSelectIconScrollViewCell::SetupData() {
  if (!EquipIcon_ || !Data || !Data->PlayerEquipDataModel) return;
  const auto& m = *Data->PlayerEquipDataModel;
  EquipIcon* icon = EquipIcon_.get();
  icon->LoadEquipImage(m.EquipId());
  icon->SetLevel(m.CurrentLevel());
  icon->SetRarity(m.Rarity());
  icon->SwitchItemInfo(Data->SortType, m);
  icon->SetIconLockActive(m.IsLock());
  icon->SetEditOverlayActive(Data->IsEdit);
  icon->SetBonusActive(m.ActiveEventBonus().get());
  icon->SetSelectFrame(Data->IsSelect);
  // The button stays active: the presenter refuses the tap itself.
  icon->SetOverlay(Data->IsBlocked(), false);
}

// The entries must carry their final flags before this call, because each new cell is drawn once
// here and doesn't follow later changes by itself.
void EquipSelectIconScrollView::Activate(const std::vector<std::shared_ptr<EquipSelectIconCellData>>& rows) {
  BuildCells(rows);
  for (const auto& c : Cells())
    if (c) c->SetupData();
  ShowNotFound(NotFoundKey);
}

// Redraws the existing cells without building new ones. That is enough after a tap, which changes
// only flags in the entries the cells already share.
void EquipSelectIconScrollView::RefreshCells() {
  for (const auto& c : Cells())
    if (c) c->SetupData();
}

// ---- the view ----

void EquipSelectScreenView::RemapReferences(const engine::CloneMap& map) {
  // A view copied from the template starts with references to the template's own objects; the map
  // turns them to the copies. A new Ref field in the view needs a line here too, or the copy would
  // go on using the template's object.
  LudraScreenView::RemapReferences(map);
  map.Remap(ScrollView);
  map.Remap(DecisionButton);
  for (auto* r : {&equipNameText, &equipPassiveSkillInfoText, &equipSelectTitleText}) map.Remap(*r);
  map.Remap(StatusBoard);
  map.Remap(frameBackgroundView);
  map.Remap(characterImageRoot);
  map.Remap(unitEffectRoot);
  map.Remap(characterImagePresenter);
  map.Remap(infoIconRoot);
  map.Remap(infoIcon);
  map.Remap(SortMenuTabRoot);
}

void EquipSelectScreenView::Initialize() {
  if (frameBackgroundView) frameBackgroundView->Initialize();
  // Made once and kept, so a second Initialize doesn't stack another icon under the root.
  if (!infoIcon) {
    infoIcon = EquipSelectMakeIcon(equipIconPrefab, infoIconRoot ? infoIconRoot.get() : transform());
    // This icon only shows the choice; taps belong to the icons in the list.
    if (infoIcon && infoIcon->iconButton) infoIcon->iconButton->SetInteractable(false);
  }
  if (StatusBoard) StatusBoard->Initialize();
  EquipSelectSetText(equipSelectTitleText.get(), Localization::Get(TitleKey));
}

// The image object is made on the first call and reused later, when only Initialize runs again
// with the new unit id. Without a characterImageRoot it goes under the view itself.
void EquipSelectScreenView::LoadCharacterImage(int32_t unitId) {
  if (!characterImagePresenter) {
    engine::GameObject* g =
        engine::InstantiateTemplate(characterImagePrefab, characterImageRoot ? characterImageRoot.get() : transform());
    if (g) g->SetActive(true);
    characterImagePresenter = g ? g->GetComponent<CharacterImagePresenter>() : nullptr;
  }
  if (characterImagePresenter) characterImagePresenter->Initialize(unitId, CharacterImagePresenter::CharaImageSize::Size_75);
}

// Needs LoadCharacterImage to have run first. Without a character image there is nothing to attach
// an effect to, so the callback is called at once and a caller waiting for it isn't left hanging.
engine::Steps EquipSelectScreenView::CreateUnitEffectEnumerator(std::function<void()> callback) {
  if (!characterImagePresenter) {
    if (callback) callback();
    co_return;
  }
  engine::Steps make = characterImagePresenter->CreateUnitEffectEnumerator(unitEffectRoot ? unitEffectRoot.get() : transform(),
                                                                           [callback](engine::GameObject*) {
                                                                             if (callback) callback();
                                                                           });
  co_yield make;
}

engine::Steps EquipSelectScreenView::ShowEnumerator() {
  if (!frameBackgroundView) co_return;
  engine::Steps show = frameBackgroundView->ShowEnumerator();
  co_yield show;
}

engine::Steps EquipSelectScreenView::HideEnumerator() {
  if (!frameBackgroundView) co_return;
  engine::Steps hide = frameBackgroundView->HideEnumerator();
  co_yield hide;
}

void EquipSelectScreenView::SetActiveUnitEffect(bool isActive) {
  if (characterImagePresenter) characterImagePresenter->SetActiveSafeUnitEffect(isActive);
}

// Redraws the board, the texts and the icon from the unit and the chosen piece together. A null
// piece is a normal case and means that nothing is chosen.
void EquipSelectScreenView::UpdateView(const UnitModel* unit, const EquipmentInfoModel* equipment, bool isLeader) {
  if (!unit) return;
  int32_t uHp = 0, uOffense = 0, uDefense = 0, uSpeed = 0;
  PartyUtility::GetAddedBonusUnitStatus(*unit, isLeader, uHp, uOffense, uDefense, uSpeed);
  // Zeros stand in for a missing piece, so the sums below fall back to the unit's own values.
  const int32_t eHp = equipment ? equipment->CurrentLevelHp : 0, eOffense = equipment ? equipment->CurrentLevelOffense : 0,
                eDefense = equipment ? equipment->CurrentLevelDefense : 0, eSpeed = equipment ? equipment->CurrentLevelSpeed : 0;
  if (auto* board = StatusBoard.get(); board && board->view) {
    // The first argument is the total and the second the piece's share: a unit with 1200 and a
    // piece with 300 give SetHp(1500, 300). The sum is widened to 64 bits before adding, since two
    // large 32-bit values could overflow.
    board->view->SetHp(int64_t{uHp} + eHp, eHp);
    board->view->SetOffense(int64_t{uOffense} + eOffense, eOffense);
    board->view->SetDeffense(int64_t{uDefense} + eDefense, eDefense);
    board->view->SetSpeed(int64_t{uSpeed} + eSpeed, eSpeed);
    board->SetAddTextActive(equipment != nullptr);
    board->SetLuckText(unit->Luck);
    board->SetLevel(unit->Level, unit->LevelMax());
    board->SetLimitBreakMax(unit->LimitBreakMax());
    board->SetLimitBreak(unit->LimitBreak, unit->IsLimitBreakMax());
    board->SetUnitType(unit->Type);
    board->SetRoleType(unit->Role);
  }
  // The experience held against the unit's rarity-level row.
  const int32_t expMax = unit->NextLevelExpMax();
  // With 30 experience of 120 the gauge stands at 0.25. A maximum of zero or less gives an empty
  // gauge instead of a division by zero. The ratio is stored even when there is no board to draw
  // it.
  ShownExpRatio = expMax > 0 ? static_cast<float>(unit->Exp) / static_cast<float>(expMax) : 0.0f;
  if (StatusBoard) StatusBoard->SetExpRatio(ShownExpRatio);

  // With no piece both texts are hidden rather than cleared; their old strings stay unseen until
  // the next piece overwrites them.
  EquipSelectSetActive(equipNameText.get(), equipment != nullptr);
  EquipSelectSetActive(equipPassiveSkillInfoText.get(), equipment != nullptr);
  if (equipment) {
    EquipSelectSetText(equipNameText.get(), equipment->EquipName());
    // Stays empty for a piece without a passive skill, and is still set below, so the text of the
    // piece chosen before doesn't remain.
    std::string passive;
    if (equipment->PassiveSkillId != 0)
      passive =
          Zel::Common::StringUtility::ConvertNewLine(LudraPassiveSkillModel(equipment->PassiveSkillId, 1, 0, 1).Description());
    EquipSelectSetText(equipPassiveSkillInfoText.get(), passive);
  }
  if (infoIcon) {
    infoIcon->SetLevelTextActive(equipment != nullptr);
    infoIcon->SetRarityFrameActive(equipment != nullptr);
    if (equipment) {
      infoIcon->LoadEquipImage(equipment->EquipId());
      infoIcon->SetLevel(equipment->CurrentLevel());
      infoIcon->SetRarity(equipment->Rarity());
    } else {
      infoIcon->SetIconEmpty(true);
    }
  }
}

// ---- the presenter ----

BackgroundId EquipSelectScreenPresenter::GetBackgroundId() const {
  // A missing model counts as not multi and gives the common background.
  const auto* m = MultiFlag();
  return m && m->IsMulti ? BackgroundId::MultiParty : BackgroundId::Common;
}

// The base's steps run to their end before the view is touched. Without a view of the right type
// no listener is attached and no sort tab is made.
engine::Steps EquipSelectScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = SelectView();
  if (!v) co_return;
  v->Initialize();
  if (!sortMenuTabPresenter_) {
    engine::Transform* root = v->SortMenuTabRoot ? v->SortMenuTabRoot.get() : v->transform();
    engine::GameObject* g = engine::InstantiateTemplate(v->SortMenuTabPrefab, root);
    sortMenuTabPresenter_ = g ? g->GetComponent<SortMenuTabPresenter>() : nullptr;
  }
  // The listeners capture this Ref and test it on each call, so a tap that arrives after the
  // presenter is gone does nothing.
  engine::Ref<EquipSelectScreenPresenter> self(this);
  if (auto* list = v->ScrollView.get()) {
    list->OnIconClickedListener = [self](EquipSelectIconScrollViewCell* c) {
      if (self) self->OnCellIconButtonClicked(c);
    };
    list->OnIconLongPressedListener = [self](EquipSelectIconScrollViewCell* c) {
      if (self) self->OnCellIconButtonLongPressed(c);
    };
  }
  if (v->DecisionButton)
    v->DecisionButton->AddClickListener([self] {
      if (self) self->OnDecisionButtonClicked();
    });
  // This callback is the one place that fills entries_. It has to be attached before the tab is
  // initialized in OnPrepareInEnumerator, or a setting reported from there would be missed.
  if (sortMenuTabPresenter_)
    sortMenuTabPresenter_->OnEquipSortSettingDataChangedListener = [self](const SortSetting& s) {
      if (self) self->OnEquipSortSettingDataChanged(s);
    };
}

engine::Steps EquipSelectScreenPresenter::OnPrepareInEnumerator() {
  // The unit under edit may have changed since the last visit, so the board is drawn again even if
  // the choice is the same.
  UpdateBoard();
  auto* v = SelectView();
  if (v) {
    auto* manager = LudraScreenManager::Instance();
    auto edit = manager ? manager->PartyEditManagePresenter() : nullptr;
    // The party edit's selected unit comes first; when it is 0 or there is no party edit, the unit
    // of the swap source is used. If that is missing too, the id stays 0.
    int32_t unitId = edit && edit->Model() ? edit->Model()->SelectedUnitId : 0;
    if (unitId == 0)
      if (auto unit = PartyEditSwapModel::GetEditPartySwapSourceUnitInfoModel()) unitId = unit->UnitId;
    // Has to come before CreateUnitEffectEnumerator below, which makes no effect without a
    // character image.
    v->LoadCharacterImage(unitId);
  }
  if (sortMenuTabPresenter_) {
    // The edited party's pieces first, the leader's before the rest.
    auto party = PartyEditSwapModel::GetEditPartyInfoModel();
    // Stays null without an edited party, and the tab then gets no priority order.
    auto priority = party ? std::make_shared<PriorityEquipIdMap>(party->GetPartySlotEquipDictionary(true)) : nullptr;
    sortMenuTabPresenter_->Initialize(SortKind::Equip, false, true, false, false, false, false, false, priority);
  }
  // The unit effect is made beside the base's preparation and stays off until the screen comes in.
  if (v) {
    engine::Ref<EquipSelectScreenView> view(v);
    StartCoroutine(v->CreateUnitEffectEnumerator([view] {
      if (view) view->SetActiveUnitEffect(false);
    }));
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

engine::Steps EquipSelectScreenPresenter::OnInEnumerator() {
  if (auto* v = SelectView()) {
    v->SetActiveUnitEffect(true);
    // Started beside the base's steps and not waited for, so the frame comes in while the base's
    // transition runs. OnOutEnumerator does the same with the hiding.
    StartCoroutine(v->ShowEnumerator());
  }
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

engine::Steps EquipSelectScreenPresenter::OnOutEnumerator() {
  if (auto* v = SelectView()) {
    v->SetActiveUnitEffect(false);
    StartCoroutine(v->HideEnumerator());
  }
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
}

// Raises the flag that lets the next sort callback choose the worn piece. Until that callback runs
// there is no choice, and the board shows the unit alone.
void EquipSelectScreenPresenter::ResetScreen() {
  isFirstScrollViewActivate_ = true;
  Select(nullptr);
}

void EquipSelectScreenPresenter::SetIsMulti(bool isMulti) {
  if (auto* m = MultiFlag()) m->IsMulti = isMulti;
}

// Puts back a choice made earlier. The entry may belong to an older list; the next sort callback
// replaces it by the new entry with the same id. The first-activation flag is not touched: if it
// is still raised, the worn piece replaces this choice.
void EquipSelectScreenPresenter::SetEquipSelectSaveData(std::shared_ptr<EquipSelectIconCellData> data) {
  if (data) data->SetIsSelect(true);
  selectedIconCellData_ = std::move(data);
  UpdateBoard();
}

void EquipSelectScreenPresenter::ReceiveEquipSelectSaveData(const std::any& data, bool isMulti) {
  SetIsMulti(isMulti);
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing. The sender must have stored exactly this shared_ptr type, otherwise the choice is
  // cleared.
  const auto* saved = std::any_cast<std::shared_ptr<EquipSelectIconCellData>>(&data);
  SetEquipSelectSaveData(saved ? *saved : nullptr);
}

// Takes the mark off the old entry before marking the new one, so choosing the same entry twice
// leaves it marked. Null clears the choice. The cells are not redrawn here; that is left to the
// caller.
void EquipSelectScreenPresenter::Select(std::shared_ptr<EquipSelectIconCellData> entry) {
  if (selectedIconCellData_) selectedIconCellData_->SetIsSelect(false);
  selectedIconCellData_ = std::move(entry);
  if (selectedIconCellData_) selectedIconCellData_->SetIsSelect(true);
  UpdateBoard();
}

void EquipSelectScreenPresenter::UpdateBoard() {
  auto* v = SelectView();
  if (!v) return;
  // Held in a local for the whole call, because UpdateView gets only a raw pointer to the unit.
  auto unit = PartyEditSwapModel::GetEditPartySwapSourceUnitInfoModel();
  const EquipmentInfoModel* equipment = selectedIconCellData_ ? selectedIconCellData_->PlayerEquipDataModel.get() : nullptr;
  v->UpdateView(unit.get(), equipment, PartyEditSwapModel::IsLeaderEditPartySwapSourceUnit());
}

// Rebuilds the list for a new sort setting. The entries are new objects with all flags off, so the
// choice and the party marks are worked out again before the cells are made.
void EquipSelectScreenPresenter::OnEquipSortSettingDataChanged(const SortSetting& setting) {
  entries_ = EquipSelectIconCellData::CreateScrollViewCellDataList(
      EquipmentSortFilter::Sort(setting, EquipUtility::CreatePlayerEquipDataModelList()));
  // Searches by unique id and not by pointer, since entries of an earlier list are different
  // objects for the same piece. Gives null when no entry matches.
  auto find = [&](const std::string& id) -> std::shared_ptr<EquipSelectIconCellData> {
    for (const auto& e : entries_)
      if (e->PlayerEquipDataModel->UniqueEquipId() == id) return e;
    return nullptr;
  };
  for (auto& e : entries_) e->SetSortType(static_cast<int32_t>(setting.SortType()));
  // The choice is found again by its id; gone from the player's data, nothing is chosen.
  if (selectedIconCellData_) {
    auto again = find(selectedIconCellData_->PlayerEquipDataModel->UniqueEquipId());
    // Dropped before Select, which would otherwise clear the mark on the old entry. That entry may
    // still be shared with a hand-over made in OnCellIconButtonLongPressed.
    selectedIconCellData_ = nullptr;
    Select(again);
  }
  // Marks the pieces of all slots, the edited one included; the target mark below frees that one
  // again. If the party wears A and B and the edited slot wears A, then A has both marks and can
  // be tapped, while B has only IsEdit and is blocked.
  if (auto party = PartyEditSwapModel::GetEditPartyInfoModel())
    for (const auto& slot : party->PartySlotInfoList())
      if (auto e = find(slot.PlayerEquipmentId.value_or(""))) e->SetIsEdit(true);
  if (auto worn = PartyEditSwapModel::GetEditPartySwapSourceEquipInfoModel()) {
    for (auto& e : entries_) e->SetIsEditTarget(e->PlayerEquipDataModel->UniqueEquipId() == worn->UniqueEquipId());
    // Overrides a choice found again above, but on the first activation only. Later sort changes
    // keep what the player picked.
    if (isFirstScrollViewActivate_) Select(find(worn->UniqueEquipId()));
  } else if (isFirstScrollViewActivate_) {
    Select(nullptr);
    for (auto& e : entries_) e->SetIsSelect(false);
  }
  // Comes after all the marking, because Activate draws the cells from the flags as they stand
  // now.
  if (auto* v = SelectView(); v && v->ScrollView) v->ScrollView->Activate(entries_);
  isFirstScrollViewActivate_ = false;
}

// A tap on the chosen entry takes the choice back, any other tap moves it. If A is chosen, tapping
// A leaves none and tapping B leaves B. Comparing pointers works because cells and choice share
// the entries of the same list.
void EquipSelectScreenPresenter::OnCellIconButtonClicked(EquipSelectIconScrollViewCell* cell) {
  if (!cell || !cell->Data || cell->Data->IsBlocked()) return;
  const bool wasChosen = selectedIconCellData_ == cell->Data;
  Select(wasChosen ? nullptr : cell->Data);
  // All cells are redrawn, since a tap can change two of them: the one losing the frame and the
  // one gaining it.
  if (auto* v = SelectView(); v && v->ScrollView) v->ScrollView->RefreshCells();
}

// Opens the piece's information. Blocked entries are let through here, unlike in the tap handler,
// because looking at a piece doesn't choose it.
void EquipSelectScreenPresenter::OnCellIconButtonLongPressed(EquipSelectIconScrollViewCell* cell) {
  if (!cell || !cell->Data) return;
  auto* manager = LudraTransitionScreenManager::Instance();
  auto* m = MultiFlag();
  if (!manager || !m) return;
  // Collected in the order of the list, so the next screen gets the pieces as they are sorted
  // here.
  std::vector<std::shared_ptr<EquipmentInfoModel>> shown;
  for (const auto& e : entries_) shown.push_back(e->PlayerEquipDataModel);
  MoveScreenOptions<> p{.dispose = true};
  p.dispose = false;
  // Everything is captured by value, so the callback doesn't depend on this presenter or on later
  // changes to entries_. The address of `shown` passed on is that of the lambda's own copy and
  // holds only as long as the lambda lives.
  p.sendParam = [piece = cell->Data->PlayerEquipDataModel, shown, isMulti = m->IsMulti,
                 saved = selectedIconCellData_](ScreenPresenterBase* s) {
    auto* target = dynamic_cast<IEquipInformationReceiver*>(s);
    if (!target) return;
    target->SetPlayerEquipDataModel(piece, &shown);
    target->SetIsMulti(isMulti);
    target->SetBackScreenSelectSaveData(saved);
  };
  manager->MoveScreen(ScreenName::EquipInfoScreen, std::move(p));
}

// This is the one path that writes the swap destination. Leaving through OnBackScreen alone keeps
// it as it was, which makes going back a cancel.
void EquipSelectScreenPresenter::OnDecisionButtonClicked() {
  // None takes the slot's equipment off.
  PartyEditSwapModel::SetSwapDestinationEquipInfoModel(selectedIconCellData_ ? selectedIconCellData_->PlayerEquipDataModel
                                                                             : nullptr);
  OnBackScreen();
}

// Does nothing without a manager or when the screen has no parent to return to.
void EquipSelectScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  const ScreenName parent = GetParentScreenName();
  if (!manager || parent == ScreenName::None) return;
  MoveScreenOptions<> p{.dispose = true};
  p.dispose = false;
  p.back = true;
  manager->MoveScreen(parent, std::move(p));
}

// ---- the template ----

void RegisterEquipSelectScreenTemplate() {
  using namespace PopupLayout;
  // These three are not used by the builder below; the screen instantiates them by path at run
  // time, so they are registered along with it.
  CharacterImagePresenter::RegisterTemplate();
  RegisterEquipIconTemplate();
  RegisterSortMenuTabTemplate();
  const std::string name(ScreenNameText(ScreenName::EquipSelectScreen));
  // The name is captured by value because the builder can run long after this function has
  // returned.
  engine::Templates::Register(name, [name] {
    EquipSelectScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<EquipSelectScreenPresenter>(name, view);
    auto text = [&](const char* n, engine::Vector2 pos) {
      return MakeRect(n, root->transform(), pos, {240, 40})->AddComponent<engine::Text>();
    };
    view->equipSelectTitleText = text("TitleText", {-600, 440});
    view->equipNameText = text("EquipNameText", {-600, 120});
    view->equipPassiveSkillInfoText = text("PassiveSkillText", {-600, 60});
    view->frameBackgroundView = CharacterScreenLayout::MakeFrameBackground(root->transform(), {-600, -60}, {700, 900});
    view->StatusBoard = CharacterScreenLayout::MakeStatusBoard(root->transform(), {-600, -120}, {620, 360});
    // The type and role mark is added only if the board's view is a StatusBoardView. The
    // background image sits on the mark itself, and the slightly smaller role image is its child.
    if (auto* board = dynamic_cast<StatusBoardView*>(view->StatusBoard->view.get())) {
      engine::GameObject* mark = MakeRect("TypeRoleMark", board->transform(), {240, 150}, {60, 60});
      board->roleIcon = mark->AddComponent<SetRoleIcon>();
      board->roleIcon->typeBgImage = mark->AddComponent<LudraImageCustom>();
      board->roleIcon->roleMarkImage = MakeRect("RoleMark", mark->transform(), {}, {50, 50})->AddComponent<LudraImageCustom>();
    }
    // The roots here are empty holders; the character image, the effect and the icon are put under
    // them when the screen runs.
    view->characterImageRoot = MakeRect("CharacterImageRoot", root->transform(), {-300, 100}, {600, 800})->transform();
    view->unitEffectRoot = MakeRect("UnitEffectRoot", root->transform(), {-300, 100}, {10, 10})->transform();
    view->infoIconRoot = MakeRect("InfoIconRoot", root->transform(), {-800, 180}, {150, 150})->transform();
    // Has no default in the view, unlike the character image and sort tab paths, so it must be set
    // here. The list needs its own copy below for its cells.
    view->equipIconPrefab = AssetPathTable::GetEquipIconPrefab();
    engine::GameObject* decision = MakeRect("DecisionButton", root->transform(), {-600, -400}, {300, 100});
    decision->AddComponent<engine::Image>();
    view->DecisionButton = decision->AddComponent<LudraColorTintButton>();
    view->SortMenuTabRoot = MakeRect("SortMenuTabRoot", root->transform(), {600, 440}, {520, 90})->transform();
    engine::GameObject* listObject = MakeRect("EquipSelectScrollView", root->transform(), {300, -100}, {1200, 720});
    auto* list = listObject->AddComponent<EquipSelectIconScrollView>();
    list->Content = MakeRect("Content", listObject->transform(), {}, {1200, 840})->transform();
    list->NotFoundText = MakeRect("NotFoundMessage", listObject->transform(), {}, {800, 60})->AddComponent<engine::Text>();
    list->equipIconPrefab = AssetPathTable::GetEquipIconPrefab();
    view->ScrollView = list;
    return root;
  });
}

}  // namespace Ludra
