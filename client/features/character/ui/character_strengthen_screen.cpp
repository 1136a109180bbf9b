/*
 * Drives the screen that raises a unit's level with upgrade materials and breaks its level cap
 * with limit-break materials or a crystal. The presenter reads the screen model and player data,
 * the view writes the widgets and mirrors most values in shown_, and the confirmation popup hands
 * the chosen cost back through a callback. An upgrade runs from selection to prediction, request,
 * gather effect, experience count-up and result. A limit break runs from popup to request, light
 * balls, cut, board flash and back to the strengthen panel. Both chains replace the model's unit
 * before their effects start, so later steps read the new values. The requesting_ flag, the common
 * modal, the header state and IsLimitBreakEffect keep input out while they run.
 */
#include "client/features/character/ui/character_strengthen_screen.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/character/ui/character_icon_list_screen.h"
#include "client/protocol/clients/unit_api_clients.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/header_presenter.h"
#include "client/screens/loading_views.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/character/character_status_views.h"
#include "client/screens/common/popups/item_get_route_popup.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/event_system.h"
#include "engine/time.h"

namespace Ludra {

using Zel::Common::StringUtility;

namespace {

// The normal text colour, which the gold and next-exp texts return to after a caution or
// prediction colour.
const engine::Color kStrengthenWhite{1, 1, 1, 1};

// What the board's next-exp reads for a predicted level: the exp still needed, "limit-break" at a
// cap with limit breaks left, 0 at the final cap.
std::string StrengthenSeeNext(const UnitModel& unit, int32_t level, int64_t remain) {
  // The final cap is tested first because a level there can also satisfy the second test. With a
  // current cap of 40 and a final cap of 80, level 40 gives "limit-break", level 80 gives "0" and
  // level 39 gives the remaining exp.
  if (level >= unit.LimitBreakMaxLevelMax()) return "0";
  if (level >= unit.LevelMax()) return "limit-break";
  return std::to_string(remain);
}

// Finds the first entry whose id member equals wanted and returns its held count. Id is a pointer
// to member, so one function serves the material, crystal and upgrade-material lists. An id that
// isn't in the list is passed on as a null pointer, and later entries with the same id are not
// added up.
template <class Info, class Id>
int32_t StrengthenHeldCount(const std::vector<Info>& list, Id id, int32_t wanted) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Info& i) { return (i.*id) == wanted; });
  return CharacterStrengthenScreenView::SafeGetLimitBreakMaterialCount(it == list.end() ? nullptr : &*it);
}

// Records the text in shown before touching the widget, so the mirror is right even when the
// screen has no such text object.
void StrengthenWriteText(engine::Ref<LudraTextMeshProText>& text, std::string& shown, std::string value) {
  shown = std::move(value);
  if (text) text->SetText(shown);
}

}  // namespace

// ---- the limit-break panel ----

CharacterLimitBreakPanel CharacterLimitBreakPanel::For(const UnitModel& unit) {
  // Gathers what a limit break of this unit costs and what the player holds, as one snapshot. The
  // screen panel and the popup both build theirs here, so they follow the same rules. It doesn't
  // update itself: build it again after the unit or the player's items change.
  CharacterLimitBreakPanel p;
  const auto& player = DataManager::PlayerData();
  // Empty lists stand in while there is no player data. They are static so that the references
  // bound below always have a live object behind them.
  static const std::vector<UnitLimitBreakMaterialInfo> noMaterials;
  static const std::vector<UnitLimitBreakCrystalInfo> noCrystals;
  const auto& materials = player ? player->UnitLimitBreakMaterialList : noMaterials;
  const auto& crystals = player ? player->UnitLimitBreakCrystalList : noCrystals;
  // The row depends on the unit's current limit-break count, so the needed materials can change
  // after each break. Without a row the ids and counts below all become 0.
  auto row = MasterUnitLimitBreakConditionsRepository::GetMasterData(unit.Rarity, unit.Type, unit.LimitBreak);
  const int32_t ids[3] = {row ? row->UnitLimitBreakMaterialId1() : 0, row ? row->UnitLimitBreakMaterialId2() : 0,
                          row ? row->UnitLimitBreakMaterialId3() : 0};
  const int32_t counts[3] = {row ? row->count1 : 0, row ? row->count2 : 0, row ? row->count3 : 0};
  // GetRouteButtons always gets three entries, one per position, while Materials leaves out an
  // unnamed second or third material. The first is kept even with id 0. Ids 11, 12 and 0 give the
  // flags true, true, false and the two materials 11 and 12.
  for (int i = 0; i < 3; ++i) {
    p.GetRouteButtons.push_back(ids[i] != 0);
    if (i > 0 && ids[i] == 0) continue;
    p.Materials.push_back({ids[i], counts[i],
                           StrengthenHeldCount(materials, &UnitLimitBreakMaterialInfo::UnitLimitBreakMaterialId, ids[i]),
                           ResourcePathUtility::GetLimitbreakMaterialIcon(ids[i])});
  }
  auto rarity = UnitRarityMasterRepository::GetMasterUnitRarity(unit.Rarity);
  // The crystal is chosen by rarity alone, unlike the materials, which also depend on type and
  // limit-break count.
  p.CrystalId = rarity ? rarity->UseUnitLimitBreakCrystalId() : 0;
  p.CrystalCount = StrengthenHeldCount(crystals, &UnitLimitBreakCrystalInfo::UnitLimitBreakCrystalId, p.CrystalId);
  auto cost = UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreak(unit.Rarity, unit.LimitBreak);
  // A missing cost row makes the limit break cost 0 gold.
  p.Money = cost ? cost->limit_break_money : 0;
  // The comparison is strict, so holding exactly the price is enough: 5000 held against a cost of
  // 5000 is not short.
  p.MoneyShort = PlayerManager::PlayerModel().Money() < p.Money;
  const bool anyShort = std::any_of(p.Materials.begin(), p.Materials.end(), [](const auto& m) { return m.IsShortage(); });
  // The two ways to break the limit share the gold cost but not the items. The normal way needs
  // every listed material, while the special way ignores them and needs at least one crystal.
  p.RebirthEnabled = !p.MoneyShort && !anyShort;
  p.SpecialEnabled = !p.MoneyShort && p.CrystalCount != 0;
  p.CrystalSprite = SpriteNameUtility::GetLimitBreakUseMaterialIcon(unit.Rarity);
  return p;
}

// Turns the panel's materials into the list of what will be spent. Count is the needed amount
// here, not the held amount that the player's own lists carry in the same type.
std::vector<UnitLimitBreakMaterialInfo> CharacterLimitBreakPanel::NormalMaterials() const {
  std::vector<UnitLimitBreakMaterialInfo> out;
  for (const auto& m : Materials) {
    UnitLimitBreakMaterialInfo info;
    info.UnitLimitBreakMaterialId = m.MaterialId;
    info.Count = m.NeedCount;
    out.push_back(info);
  }
  return out;
}

// A special limit break spends exactly one crystal. This must agree with the CrystalCount test in
// For and with the need of 1 that SetViewSpecialLimitBreak shows.
std::vector<UnitLimitBreakCrystalInfo> CharacterLimitBreakPanel::SpecialCrystals() const {
  UnitLimitBreakCrystalInfo info;
  info.UnitLimitBreakCrystalId = CrystalId;
  info.Count = 1;
  return {info};
}

// ---- the limit-break confirmation ----

void CharacterRebirthConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_okButton);
  map.Remap(_titleText);
  map.Remap(_descriptionText);
  map.Remap(_moneyText);
  for (auto& slot : _materialSlots) map.Remap(slot);
  for (auto& r : _limitBreakEffectRoots) map.Remap(r);
}

// Back is ignored while the event system is missing or disabled, and from the moment the
// light-ball prefab is loaded. Nothing here clears that prefab again, so the popup can't be closed
// by back once its effect has begun.
void CharacterRebirthConfirmPopup::AndroidBack() {
  auto* events = engine::EventSystem::current();
  if (!events || !events->enabled() || _limitBreakStartPrefab) return;
  LudraPopupBase::AndroidBack();
}

void CharacterRebirthConfirmPopup::PlayLimitBreakEffect() { StartCoroutine(PlayLimitBreakEffectEnumerator()); }

// Loads the light-ball prefab if needed, plays one ball per effect root with a pause after each,
// then calls OnStartLimitBreak. The presenter puts the start of the cut in that callback, so it
// must be reached even when no prefab could be loaded.
engine::Steps CharacterRebirthConfirmPopup::PlayLimitBreakEffectEnumerator() {
  if (!_limitBreakStartPrefab) {
    // The flag is shared with the load callback, so the callback still has valid memory to write
    // to if this coroutine is gone by then.
    auto loaded = std::make_shared<bool>(false);
    engine::Ref<CharacterRebirthConfirmPopup> self(this);
    Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(ResourcePathUtility::GetOutGameEffectLimitBreakStartPath(),
                                                               gameObject(), [self, loaded](engine::GameObject* g) {
                                                                 // The flag below is set even when the load gave no
                                                                 // object. Otherwise the wait loop would never end
                                                                 // and the cut would never start.
                                                                 if (self && g) self->_limitBreakStartPrefab = g;
                                                                 *loaded = true;
                                                               });
    while (!*loaded) co_yield engine::NextFrame{};
  }
  // The sound and the pause happen for every root, with or without a ball, so the lead-in keeps
  // its length. Three roots take three times limitBreakEffectPlayWait.
  for (auto& root : _limitBreakEffectRoots) {
    if (_limitBreakStartPrefab && root) {
      engine::GameObject* ball = engine::Instantiate(_limitBreakStartPrefab.get(), root.get());
      ball->transform()->SetLocalPosition({0, 0, 0});
      ball->SetActive(true);
    }
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::MaterialLightBall);
    co_yield engine::WaitForSeconds{limitBreakEffectPlayWait};
  }
  if (OnStartLimitBreak) OnStartLimitBreak();
}

void CharacterRebirthConfirmPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<CharacterRebirthConfirmPopup> self(this);
  // The click handler holds a checked reference instead of a bare this, so a click that arrives
  // after the popup is gone does nothing.
  if (_okButton)
    _okButton->AddClickListener([self] {
      if (self) self->OnOkButtonClicked();
    });
}

void CharacterRebirthConfirmPopup::SetTitleText(const std::string& text) { StrengthenWriteText(_titleText, shown_.Title, text); }

void CharacterRebirthConfirmPopup::SetDescriptionText(const std::string& text) {
  StrengthenWriteText(_descriptionText, shown_.Description, text);
}

// Reads the root's own active flag, which ShowSlots sets. A slot without a root object counts as
// not shown.
bool CharacterRebirthConfirmPopup::IsSlotShown(MaterialSlot slot) const {
  const auto& root = _materialSlots[static_cast<size_t>(slot)];
  return root && root->activeSelf();
}

// Rebuilds the three slots from scratch: old icons go, each root is switched on or off, and a new
// icon is made for each filled slot. An empty optional means the slot is hidden.
void CharacterRebirthConfirmPopup::ShowSlots(const std::array<std::optional<NeedMaterialIconData>, MaterialSlotCount>& slots) {
  slots_.clear();
  for (size_t i = 0; i < MaterialSlotCount; ++i) {
    // The old icon is destroyed at once, so it doesn't share the root with the new one created
    // further down in the same pass.
    if (slotIcons_[i]) engine::Object::DestroyImmediate(slotIcons_[i]->gameObject());
    slotIcons_[i] = {};
    engine::GameObject* root = _materialSlots[i].get();
    if (root) root->SetActive(slots[i].has_value());
    if (!slots[i]) continue;
    const NeedMaterialIconData& m = *slots[i];
    // The data is recorded before the root and template checks, so slots_ lists what the popup
    // asks for even when an icon can't be built. It holds only the filled slots, so its index is
    // not the slot number.
    slots_.push_back(m);
    if (!root) continue;
    engine::GameObject* g = engine::InstantiateTemplate(_needMaterialIconPrefab, root->transform());
    auto* icon = g ? g->GetComponent<NeedMaterialIcon>() : nullptr;
    if (!icon) {
      Zel::Common::DebugLog::LogError("CharacterRebirthConfirmPopup: no needed-material icon template \"" +
                                      _needMaterialIconPrefab + "\"");
      continue;
    }
    icon->SetMaterialId(m.MaterialId);
    icon->LoadImage(m.ImagePath);
    icon->Initialize(m.NeedCount, m.HaveCount);
    slotIcons_[i] = icon;
  }
}

// Shows the material cost and keeps the snapshot in panel_. OnOkButtonClicked later sends that
// same snapshot, so the player pays what was on display.
void CharacterRebirthConfirmPopup::SetViewNormalLimitBreak(const UnitModel& unit) {
  useCrystal_ = false;
  panel_ = CharacterLimitBreakPanel::For(unit);
  // Material 1 on the left always; materials 2 and 3 in the centre and on the right when named.
  std::array<std::optional<NeedMaterialIconData>, MaterialSlotCount> slots;
  // Materials has no gaps but the slots do, so next counts materials while i counts positions.
  // With the flags true, false, true and the materials A and C, A goes left, the centre stays
  // empty and C goes right.
  size_t next = 0;
  for (size_t i = 0; i < MaterialSlotCount && next < panel_.Materials.size(); ++i) {
    const bool named = i == 0 || (i < panel_.GetRouteButtons.size() && panel_.GetRouteButtons[i]);
    if (named) slots[i] = panel_.Materials[next++];
  }
  ShowSlots(slots);
  StrengthenWriteText(_moneyText, shown_.Money, StringUtility::Get3digitSeparatorString(panel_.Money));
}

// Shows the single crystal in the centre slot with a need of 1. The gold comes from the same
// snapshot field as in the normal view, so both ways cost the same gold.
void CharacterRebirthConfirmPopup::SetViewSpecialLimitBreak(const UnitModel& unit) {
  useCrystal_ = true;
  panel_ = CharacterLimitBreakPanel::For(unit);
  std::array<std::optional<NeedMaterialIconData>, MaterialSlotCount> slots;
  slots[static_cast<size_t>(MaterialSlot::Center)] = NeedMaterialIconData{
      panel_.CrystalId, 1, panel_.CrystalCount, ResourcePathUtility::GetLimitBreakCrystalIcon(panel_.CrystalId)};
  ShowSlots(slots);
  StrengthenWriteText(_moneyText, shown_.Money, StringUtility::Get3digitSeparatorString(panel_.Money));
}

void CharacterRebirthConfirmPopup::OnOkButtonClicked() {
  // The button goes dead before any callback runs, so a second tap can't send the same limit break
  // twice.
  if (_okButton) _okButton->SetInteractable(false);
  if (OnOkButtonClickedListener) OnOkButtonClickedListener();
  if (!OnLimitBreakButton) return;
  // Just one of the two cost lists is filled and the other goes out empty. The gold is passed in
  // both cases.
  if (useCrystal_)
    OnLimitBreakButton(panel_.Money, {}, panel_.SpecialCrystals());
  else
    OnLimitBreakButton(panel_.Money, panel_.NormalMaterials(), {});
}

// ---- the view ----

CharacterStrengthenScreenView::CharacterStrengthenScreenView(const CharacterStrengthenScreenView& o)
    : LudraScreenView(o), _frameBackgroundView(o._frameBackgroundView),
      _characterImagePresenterPrefab(o._characterImagePresenterPrefab), _characterImageRoot(o._characterImageRoot),
      _unitEffectRoot(o._unitEffectRoot), _applyStrengthenButton(o._applyStrengthenButton),
      _applyRebirthButton(o._applyRebirthButton), _useSpecialMaterialButton(o._useSpecialMaterialButton),
      _tabStrengthenView(o._tabStrengthenView), _tabRebirthView(o._tabRebirthView), _needGold(o._needGold),
      _needLimitBreakGold(o._needLimitBreakGold), _crystalCount(o._crystalCount), _nextExpText(o._nextExpText),
      StatusBoard(o.StatusBoard), _characterImagePresenter(o._characterImagePresenter), _materialScroll(o._materialScroll),
      _strengthenMaterialGetRouteDescriptionButton(o._strengthenMaterialGetRouteDescriptionButton),
      _limitBreakMaterialSGetRouteDescriptionButton(o._limitBreakMaterialSGetRouteDescriptionButton),
      _limitBreakMaterialMGetRouteDescriptionButton(o._limitBreakMaterialMGetRouteDescriptionButton),
      _limitBreakMaterialLGetRouteDescriptionButton(o._limitBreakMaterialLGetRouteDescriptionButton),
      _leftUnitChangeButton(o._leftUnitChangeButton), _rightUnitChangeButton(o._rightUnitChangeButton),
      _flickDetector(o._flickDetector), _needMaterialIconPrefab(o._needMaterialIconPrefab), _materialParentS(o._materialParentS),
      _materialParentM(o._materialParentM), _materialParentL(o._materialParentL),
      _characterOverLimitRoot(o._characterOverLimitRoot), _materialAnimationColor(o._materialAnimationColor) {}

// The copy constructor copies references that still point into the template, and this moves them
// to the clone. A new widget member has to be added in both places. The prefab names and the
// animation colour are plain values and need no remapping, while listeners and shown_ are not
// carried over by the copy constructor.
void CharacterStrengthenScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_frameBackgroundView);
  map.Remap(_characterImageRoot);
  map.Remap(_unitEffectRoot);
  map.Remap(_applyStrengthenButton);
  map.Remap(_applyRebirthButton);
  map.Remap(_useSpecialMaterialButton);
  map.Remap(_tabStrengthenView);
  map.Remap(_tabRebirthView);
  map.Remap(_needGold);
  map.Remap(_needLimitBreakGold);
  map.Remap(_crystalCount);
  map.Remap(_nextExpText);
  map.Remap(StatusBoard);
  map.Remap(_characterImagePresenter);
  map.Remap(_materialScroll);
  map.Remap(_strengthenMaterialGetRouteDescriptionButton);
  map.Remap(_limitBreakMaterialSGetRouteDescriptionButton);
  map.Remap(_limitBreakMaterialMGetRouteDescriptionButton);
  map.Remap(_limitBreakMaterialLGetRouteDescriptionButton);
  map.Remap(_leftUnitChangeButton);
  map.Remap(_rightUnitChangeButton);
  map.Remap(_flickDetector);
  map.Remap(_materialParentS);
  map.Remap(_materialParentM);
  map.Remap(_materialParentL);
  map.Remap(_characterOverLimitRoot);
}

// Wires the buttons to the listener fields and puts the status board into its neutral state. The
// unit-change arrows and the flick detector are not in the table, because the presenter connects
// those itself.
void CharacterStrengthenScreenView::Initialize() {
  if (_frameBackgroundView) _frameBackgroundView->Initialize();
  engine::Ref<CharacterStrengthenScreenView> self(this);
  // Each button is paired with a pointer to a listener member, not with the listener itself. The
  // member is read at click time, so the presenter can assign it after this call and
  // ShowNeedMaterialIcons can replace the S, M and L handlers for each unit.
  const std::pair<LudraButton*, std::function<void()> CharacterStrengthenScreenView::*> buttons[] = {
      {_applyStrengthenButton.get(), &CharacterStrengthenScreenView::OnApplyStrengthenButtonClickedListener},
      {_applyRebirthButton.get(), &CharacterStrengthenScreenView::OnApplyRebirthButtonClickedListener},
      {_useSpecialMaterialButton.get(), &CharacterStrengthenScreenView::OnUseSpecialMaterialButtonClickedListener},
      {_strengthenMaterialGetRouteDescriptionButton.get(),
       &CharacterStrengthenScreenView::OnStrengthenMaterialGetRouteDescriptionButtonClickedListener},
      {_limitBreakMaterialSGetRouteDescriptionButton.get(),
       &CharacterStrengthenScreenView::OnLimitBreakMaterialSGetRouteDescriptionButtonClickedListener},
      {_limitBreakMaterialMGetRouteDescriptionButton.get(),
       &CharacterStrengthenScreenView::OnLimitBreakMaterialMGetRouteDescriptionButtonClickedListener},
      {_limitBreakMaterialLGetRouteDescriptionButton.get(),
       &CharacterStrengthenScreenView::OnLimitBreakMaterialLGetRouteDescriptionButtonClickedListener}};
  for (const auto& [button, listener] : buttons) {
    if (!button) continue;
    // The pointer is copied into the handler under its own name because the loop variable is a
    // structured binding, which C++17 doesn't allow to be captured directly. A listener that is
    // still empty at click time is skipped.
    button->AddClickListener([self, listener = listener] {
      if (self && (self.get()->*listener)) (self.get()->*listener)();
    });
  }
  if (StatusBoard) {
    StatusBoard->Initialize();
    StatusBoard->SetAddTextActive(false);
    StatusBoard->SetUpExpRatio(0, false);
  }
  // An image presenter that came with the template is kept. Otherwise one is created under the
  // image root, or under the screen itself when there is no such root.
  if (!_characterImagePresenter) {
    engine::GameObject* g = engine::InstantiateTemplate(_characterImagePresenterPrefab,
                                                        _characterImageRoot ? _characterImageRoot.get() : transform());
    _characterImagePresenter = g ? g->GetComponent<CharacterImagePresenter>() : nullptr;
  }
}

// Switches between the two panels so that just one is active, and brings the status board along.
// It fills in no unit data: callers follow it with InitializeLimitBreak or InitializeStatusBoard.
void CharacterStrengthenScreenView::ChangeView(CharacterStrengthenViewType type) {
  shown_.Panel = type;
  if (_tabStrengthenView) _tabStrengthenView->SetActive(type == CharacterStrengthenViewType::Strengthen);
  if (_tabRebirthView) _tabRebirthView->SetActive(type == CharacterStrengthenViewType::LimitBreak);
  // The board's level-up part on the strengthen panel, its limit-break cap part on the other.
  if (StatusBoard) StatusBoard->ChangeView(type == CharacterStrengthenViewType::Strengthen);
  if (type == CharacterStrengthenViewType::LimitBreak)
    TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::UnitLimitBreak));
}

// The gold turns to the caution colour only when the button is off and the caller asks for
// colouring. (false, true) means the player can't pay and gives caution, while (false, false)
// means nothing is selected and leaves the text white.
void CharacterStrengthenScreenView::SetStrengthenButtonActivity(bool isActive, bool isChangeColor) {
  if (_applyStrengthenButton) _applyStrengthenButton->SetInteractable(isActive);
  shown_.NeedGoldCaution = isChangeColor && !isActive;
  if (_needGold) _needGold->SetColor(shown_.NeedGoldCaution ? UIColorConst::TextColorCaution : kStrengthenWhite);
}

void CharacterStrengthenScreenView::SetNeedGold(int64_t gold) {
  StrengthenWriteText(_needGold, shown_.NeedGold, StringUtility::Get3digitSeparatorString(gold));
}

void CharacterStrengthenScreenView::SetNextExp(const std::string& text) {
  StrengthenWriteText(_nextExpText, shown_.NextExp, text);
}

// Without isUpdateLimitBreak only the status changes and the limit-break marks stay as they are.
void CharacterStrengthenScreenView::SetStatusBoard(const UnitModel& unit, bool isUpdateLimitBreak) {
  if (!StatusBoard) return;
  StatusBoard->SetStatus(unit);
  if (isUpdateLimitBreak) StatusBoard->SetLimitBreak(unit.LimitBreak, unit.IsLimitBreakMax());
}

// This is the unit's own part of the gauge. SetUpExpRatio drives the separate part that shows the
// predicted gain.
void CharacterStrengthenScreenView::SetExpRatio(float ratio) {
  shown_.ExpRatio = ratio;
  if (StatusBoard) StatusBoard->SetExpRatio(ratio);
}

void CharacterStrengthenScreenView::SetUpExpRatio(float ratio) {
  shown_.UpExpRatio = ratio;
  if (StatusBoard) StatusBoard->SetUpExpRatio(ratio, false);
}

void CharacterStrengthenScreenView::SetAddTextActive(bool active) {
  shown_.AddTextsShown = active;
  if (StatusBoard) StatusBoard->SetAddTextActive(active);
}

// Returns the board to the unit's real state with no prediction on it: own next exp in white, own
// rate, no gain gauge and no added-level texts. It runs when a unit is prepared, when the
// selection becomes empty, before an upgrade request and after a result.
void CharacterStrengthenScreenView::InitializeStatusBoard(const UnitModel& unit) {
  SetNextExp(StringUtility::Get3digitSeparatorString(unit.NextLevelExp()));
  if (_nextExpText) _nextExpText->SetColor(kStrengthenWhite);
  SetExpRatio(unit.ExpRate());
  shown_.AddLevel = 0;
  shown_.AddLevelMax = 1;
  shown_.AddLevelHighlighted = false;
  SetAddTextActive(false);
  SetUpExpRatio(0);
  if (StatusBoard) StatusBoard->SetBonusParameter(unit);
}

void CharacterStrengthenScreenView::SetAddLevelupStatusBoard(const UnitModel& unit, int32_t level) {
  // A copy is moved to the wanted level so that the model's own functions work out the cap and
  // next exp for that level. The unit passed in stays unchanged.
  UnitModel m = unit;
  m.Level = level;
  shown_.AddLevel = level;
  shown_.AddLevelMax = m.LevelMax();
  shown_.AddLevelHighlighted = false;
  if (StatusBoard) {
    StatusBoard->SetBonusParameter(m, &unit);
    StatusBoard->SetLimitBreak(m.LimitBreak, unit.IsLimitBreakMax());
  }
  // The final cap comes first because the plain cap test below would catch it too and show the
  // limit-break hint to a unit that has none left.
  if (level >= m.LimitBreakMaxLevelMax())
    SetNextExp("0");
  else if (level < m.LevelMax())
    SetNextExp(StringUtility::Get3digitSeparatorString(m.NextLevelExp()));
  else
    SetNextExp(Localization::Get(LimitBreakHintKey));
}

void CharacterStrengthenScreenView::SetPredictionLevelupStatusBoard(const UnitModel& unit, int32_t level, int64_t nextExp,
                                                                    float expRate) {
  // These writes replace what SetAddLevelupStatusBoard left in the same fields. That is why
  // OnClickCount calls this one second.
  shown_.AddLevel = level;
  shown_.AddLevelMax = unit.LevelMax();
  // The level is highlighted only when the selection really changes it. Pieces that add exp within
  // level 10 leave it plain, while a prediction of 11 highlights it.
  shown_.AddLevelHighlighted = level != unit.Level;
  SetExpRatio(expRate);
  if (StatusBoard) StatusBoard->SetLimitBreak(unit.LimitBreak, unit.IsLimitBreakMax());
  if (level >= unit.LimitBreakMaxLevelMax())
    SetNextExp("0");
  else if (level >= unit.LevelMax())
    SetNextExp(Localization::Get(LimitBreakHintKey));
  else {
    // Unlike SetAddLevelupStatusBoard, this shows the exp passed in, because the selected pieces
    // can end part of the way through a level. The special colour marks it as a prediction until
    // InitializeStatusBoard sets white again.
    SetNextExp(StringUtility::Get3digitSeparatorString(nextExp));
    if (_nextExpText) _nextExpText->SetColor(UIColorConst::StatusBoardNextLvExpTextColor);
  }
}

// Fills the limit-break panel from a fresh snapshot: crystal count, gold, button states and
// material icons. Call it again when the unit or the player's items have changed.
void CharacterStrengthenScreenView::InitializeLimitBreak(const UnitModel& unit) {
  CharacterLimitBreakPanel panel = CharacterLimitBreakPanel::For(unit);
  StrengthenWriteText(_crystalCount, shown_.CrystalCount, Localization::Format(CrystalCountFormat, panel.CrystalCount));
  StrengthenWriteText(_needLimitBreakGold, shown_.LimitBreakGold, StringUtility::Get3digitSeparatorString(panel.Money));
  shown_.LimitBreakGoldCaution = panel.MoneyShort;
  if (_needLimitBreakGold) _needLimitBreakGold->SetColor(panel.MoneyShort ? UIColorConst::TextColorCaution : kStrengthenWhite);
  if (_applyRebirthButton) _applyRebirthButton->SetInteractable(panel.RebirthEnabled);
  if (_useSpecialMaterialButton) _useSpecialMaterialButton->SetInteractable(panel.SpecialEnabled);
  ShowNeedMaterialIcons(panel);
  // The snapshot is moved away last because the lines above still read it.
  shown_.LimitBreak = std::move(panel);
}

void CharacterStrengthenScreenView::ShowNeedMaterialIcons(const CharacterLimitBreakPanel& panel) {
  // Icons of the previous unit are removed first, since the parents are reused and would otherwise
  // collect them.
  for (auto& icon : _needMaterialIcon)
    if (icon) engine::Object::Destroy(icon->gameObject());
  _needMaterialIcon.clear();
  engine::Transform* parents[] = {_materialParentS.get(), _materialParentM.get(), _materialParentL.get()};
  LudraButton* routes[] = {_limitBreakMaterialSGetRouteDescriptionButton.get(),
                           _limitBreakMaterialMGetRouteDescriptionButton.get(),
                           _limitBreakMaterialLGetRouteDescriptionButton.get()};
  // Pointers to the listener fields let the loop set the S, M and L handlers by index. The order
  // must match that of parents and routes.
  std::function<void()>* listeners[] = {&OnLimitBreakMaterialSGetRouteDescriptionButtonClickedListener,
                                        &OnLimitBreakMaterialMGetRouteDescriptionButtonClickedListener,
                                        &OnLimitBreakMaterialLGetRouteDescriptionButtonClickedListener};
  for (size_t i = 0; i < 3; ++i) {
    // A route button is visible only for a named material. Its old handler is cleared in either
    // case, so a click can't open the popup for the previous unit's material.
    const bool named = i < panel.GetRouteButtons.size() && panel.GetRouteButtons[i];
    if (routes[i]) routes[i]->gameObject()->SetActive(named);
    *listeners[i] = nullptr;
    if (!named || i >= panel.Materials.size()) continue;
    // The handler stores the id and held count by value because the caller's panel object doesn't
    // outlive the click. The count is therefore the one from when the panel was filled.
    const NeedMaterialIconData& m = panel.Materials[i];
    *listeners[i] = [id = m.MaterialId, have = m.HaveCount] {
      GetRouteDescriptionPopupOpener::OpenItemGetRouteDescriptionPopup(id, LimitBreakMaterialItemType, have);
    };
  }
  // Icons follow the Materials list, so the first material gets one even when its id is 0 and its
  // route button is hidden.
  for (size_t i = 0; i < panel.Materials.size() && i < 3; ++i) {
    if (!parents[i]) continue;
    const NeedMaterialIconData& m = panel.Materials[i];
    NeedMaterialIcon* icon = CreateMaterialIcon(parents[i], m.ImagePath, m.NeedCount, m.HaveCount);
    if (!icon) continue;
    icon->SetMaterialId(m.MaterialId);
    _needMaterialIcon.emplace_back(icon);
  }
}

// Returns null when the template can't be created or has no NeedMaterialIcon on it. The material
// id is left for the caller to set.
NeedMaterialIcon* CharacterStrengthenScreenView::CreateMaterialIcon(engine::Transform* parent, const std::string& imagePath,
                                                                    int32_t needCount, int32_t haveCount) {
  engine::GameObject* g = engine::InstantiateTemplate(_needMaterialIconPrefab, parent);
  auto* icon = g ? g->GetComponent<NeedMaterialIcon>() : nullptr;
  if (!icon) return nullptr;
  icon->LoadImage(imagePath);
  icon->Initialize(needCount, haveCount);
  return icon;
}

// Fades the character image's material from its present colour to the flash colour and then to
// opaque black. Without an image or material it completes at once, so a caller waiting on
// onComplete isn't held up.
void CharacterStrengthenScreenView::StartCharaImgMaterialColorAnimation(std::function<void()> onComplete) {
  LudraImageCustom* image = _characterImagePresenter ? _characterImagePresenter->CharacterImage() : nullptr;
  std::shared_ptr<engine::Material> material = image ? image->material() : nullptr;
  if (!material) {
    if (onComplete) onComplete();
    return;
  }
  // The values go in as parameters, not captures. A coroutine keeps its parameters alive, while
  // the captures would vanish with this temporary lambda after the first suspension.
  StartCoroutine([](std::shared_ptr<engine::Material> m, engine::Color flash, std::function<void()> done) -> engine::Steps {
    // The starting colour is read when the coroutine first runs. Each leg starts where the one
    // before ended, so there is no jump between them.
    const engine::Color legs[2][2] = {{m->color(), flash}, {flash, engine::Color{0, 0, 0, 1}}};
    for (const auto& leg : legs) {
      for (float t = 0; t < MaterialAnimationColorTime; t += engine::Time::deltaTime()) {
        // k is the share of the leg that has passed, from 0 up to but not reaching 1. At half the
        // time a channel going from 0.2 to 1.0 stands at 0.6.
        const float k = t / MaterialAnimationColorTime;
        const engine::Color& a = leg[0];
        const engine::Color& b = leg[1];
        m->SetColor(engine::Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k});
        co_yield engine::NextFrame{};
      }
      // The loop stops before k reaches 1, so the exact end colour is set here.
      m->SetColor(leg[1]);
    }
    if (done) done();
  }(material, _materialAnimationColor, std::move(onComplete)));
}

// Creates the limit-break cut and hands it over before returning. On failure onComplete gets null,
// which lets StartBreakLimitEffect close its popup and finish instead of waiting.
void CharacterStrengthenScreenView::LoadLimitBreak(const UnitModel& unit,
                                                   std::function<void(CharacterLimitBreakPresenter*)> onComplete) {
  const std::string path = ResourcePathUtility::GetOutGameEffectCharaLimitBreakPrefabPath();
  engine::GameObject* made =
      engine::Templates::Has(path)
          ? engine::InstantiateTemplate(path, _characterOverLimitRoot ? _characterOverLimitRoot.get() : transform())
          : nullptr;
  auto* cut = made ? made->GetComponent<CharacterLimitBreakPresenter>() : nullptr;
  if (!cut) {
    Zel::Common::DebugLog::LogError("GetOutGameEffectCharaLimitBreakPrefabPath : not file", this);
    // An object that was created but lacks the presenter component is removed again, so nothing
    // half-built stays on the screen.
    if (made) engine::Object::Destroy(made);
    if (onComplete) onComplete(nullptr);
    return;
  }
  CharacterOverLimit = cut;
  made->SetActive(true);
  cut->Initialize();
  cut->SetLimitBreakVoice(unit.LimitBreak, unit.CharacterId, unit.VoiceType);
  if (onComplete) onComplete(cut);
}

void CharacterStrengthenScreenView::LoadCharacterImage(const UnitModel& unit) {
  if (_characterImagePresenter)
    _characterImagePresenter->Initialize(unit.UnitId, CharacterImagePresenter::CharaImageSize::Size_75);
  if (StatusBoard) {
    StatusBoard->LoadIcon(unit);
    StatusBoard->SetIconSize(static_cast<int32_t>(IconBase::IconSize::M));
    StatusBoard->SetIconLevel(unit.Level);
  }
}

// Runs the callback even when there is no image presenter, so a caller that relies on it still
// goes on.
engine::Steps CharacterStrengthenScreenView::CreateUnitEffectEnumerator(std::function<void()> callback) {
  if (!_characterImagePresenter) {
    if (callback) callback();
    co_return;
  }
  engine::Steps make =
      _characterImagePresenter->CreateUnitEffectEnumerator(_unitEffectRoot.get(), [callback](engine::GameObject*) {
        if (callback) callback();
      });
  co_yield make;
}

void CharacterStrengthenScreenView::SetActiveUnitEffect(bool active) {
  if (_characterImagePresenter) _characterImagePresenter->SetActiveSafeUnitEffect(active);
}

// Hides or shows both arrows together. The flick detector isn't touched here.
void CharacterStrengthenScreenView::SetChangeButtonsActive(bool active) {
  if (_leftUnitChangeButton) _leftUnitChangeButton->gameObject()->SetActive(active);
  if (_rightUnitChangeButton) _rightUnitChangeButton->gameObject()->SetActive(active);
}

engine::Steps CharacterStrengthenScreenView::ShowEnumerator() {
  if (!_frameBackgroundView) co_return;
  engine::Steps show = _frameBackgroundView->ShowEnumerator();
  co_yield show;
}

engine::Steps CharacterStrengthenScreenView::HideEnumerator() {
  if (!_frameBackgroundView) co_return;
  engine::Steps hide = _frameBackgroundView->HideEnumerator();
  co_yield hide;
}

// ---- the presenter ----

void CharacterStrengthenScreenPresenter::SetHeaderEnabled(bool enabled) {
  if (auto* header = UIRootManager::HeaderOrNull()) header->SetHeaderBtnEnabled(enabled);
}

// This and SetHeaderEnabled are static, so request callbacks can release the modal even when the
// presenter is already gone.
void CharacterStrengthenScreenPresenter::SetCommonModal(bool active) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(ModalType::Common, active);
}

// Connects the view to the presenter once the base class has finished. The S, M and L route
// listeners are missing here on purpose of the flow: ShowNeedMaterialIcons sets them for each
// unit.
engine::Steps CharacterStrengthenScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* view = View();
  if (!view) co_return;
  view->Initialize();
  engine::Ref<CharacterStrengthenScreenPresenter> self(this);
  view->OnApplyStrengthenButtonClickedListener = [self] {
    if (self) self->OnApplyStrengthenButtonClicked();
  };
  view->OnApplyRebirthButtonClickedListener = [self] {
    if (self) self->OnApplyRebirthButtonClicked();
  };
  view->OnUseSpecialMaterialButtonClickedListener = [self] {
    if (self) self->OnUseSpecialMaterialButtonClicked();
  };
  view->OnStrengthenMaterialGetRouteDescriptionButtonClickedListener = [] {
    GetRouteDescriptionPopupOpener::OpenUnitUpgradeMaterialGetRouteDescriptionPopup();
  };
  if (view->_leftUnitChangeButton)
    view->_leftUnitChangeButton->AddClickListener([self] {
      if (self) self->UnitChangeButtonAction(-1);
    });
  if (view->_rightUnitChangeButton)
    view->_rightUnitChangeButton->AddClickListener([self] {
      if (self) self->UnitChangeButtonAction(+1);
    });
  if (view->_flickDetector)
    view->_flickDetector->OnFlickListener = [self](MoveDirection d) {
      if (self) self->OnFlick(d);
    };
  // The arrows stay hidden until SetUnitInfoModel has a list and can tell whether there is another
  // unit to go to.
  view->SetChangeButtonsActive(false);
}

// Stores the unit and the list to browse, and picks the panel that fits the unit. It has to run
// before PrepareUnitEnumerator, which reads TabType and UnitData from the model. Without a unit
// nothing changes, and without a view only the model is filled.
void CharacterStrengthenScreenPresenter::SetUnitInfoModel(std::shared_ptr<UnitModel> unitData, CharacterUnitList unitList) {
  auto* model = ScreenModel();
  auto* view = View();
  if (!model || !unitData) return;
  const CharacterStrengthenViewType panel = CharacterStrengthenRules::ChoosePanel(*unitData);
  if (view && unitData->IsLimitBreakMaxLevelMax()) view->SetStrengthenButtonActivity(false, false);
  model->TabType = panel;
  model->UnitList = std::make_shared<std::vector<std::shared_ptr<UnitModel>>>(std::move(unitList));
  // The index is searched by UnitId, so unitData may be a different object from the one in the
  // list. It stays -1 when the unit isn't there, and the first match wins.
  model->UnitIndex = -1;
  for (size_t i = 0; i < model->UnitList->size(); ++i)
    if ((*model->UnitList)[i] && (*model->UnitList)[i]->UnitId == unitData->UnitId) {
      model->UnitIndex = static_cast<int32_t>(i);
      break;
    }
  model->SetUnitInfoModel(unitData);
  if (!view) return;
  view->ChangeView(panel);
  view->SetCharacterView(*unitData);
  view->SetChangeButtonsActive(model->IsArrowVisible());
}

// Builds the single row of the material list with one slot each for sizes 1, 2 and 3. Every slot
// ends up with a model, so the row keeps its three cells even when the player owns nothing.
std::vector<CharacterStrengthenMaterialCellData> CharacterStrengthenScreenPresenter::CreateStrengthenMaterialListData() {
  CharacterStrengthenMaterialCellData row;
  // These point into row, so filling a slot fills the row directly. The row is copied into the
  // result only at the end.
  std::shared_ptr<UnitUpgradeMaterialModel>* slots[3] = {&row.UpgradeModelS, &row.UpgradeModelM, &row.UpgradeModelL};
  for (const auto& m : PlayerManager::PlayerModel().GetUnitUpgradeMaterialInfoModelList()) {
    auto master = m ? m->MasterData() : nullptr;
    // Only materials of type 0 with a size from 1 to 3 are taken. The range check also protects
    // the index below, where size 2 means slots[1], the M slot.
    if (!master || master->type != 0 || master->size < 1 || master->size > 3) continue;
    auto& slot = *slots[master->size - 1];
    // If two held materials share a size, the first one keeps the slot.
    if (!slot) slot = m;
  }
  for (int32_t size = 1; size <= 3; ++size) {
    auto& slot = *slots[size - 1];
    if (slot) continue;
    // A size the player has no entry for gets a model built from master data, or one with id 0
    // when the master has no row either.
    auto master = UnitUpgradeMaterialMasterRepository::GetUnitUpgradeMaterial(0, size);
    slot = std::make_shared<UnitUpgradeMaterialModel>(master ? master->unit_upgrade_material_id : 0);
  }
  engine::Ref<CharacterStrengthenScreenPresenter> self(this);
  row.OnClickCount = [self](int32_t id) {
    if (self) self->OnClickCount(id);
  };
  return {row};
}

// Loads the model's unit into the view and resets the selection display. It serves both the first
// opening and the change to another unit.
engine::Steps CharacterStrengthenScreenPresenter::PrepareUnitEnumerator() {
  auto* view = View();
  auto* model = ScreenModel();
  if (!view || !model || !model->UnitData) co_return;
  view->LoadCharacterImage(*model->UnitData);
  engine::Ref<CharacterStrengthenScreenView> v(view);
  // The effect is created hidden. OnInEnumerator shows it when the screen comes in, and
  // UpdateUnitEnumerator does so after a unit change.
  engine::Steps effect = view->CreateUnitEffectEnumerator([v] {
    if (v) v->SetActiveUnitEffect(false);
  });
  co_yield effect;
  view->SetNeedGold(0);
  view->SetStrengthenButtonActivity(false, false);
  view->InitializeStatusBoard(*model->UnitData);
  // The row data is built for the limit-break panel as well, because EndBreakLimitEffect needs it
  // if the screen moves to the strengthen panel later.
  _strengthenMaterialListData = CreateStrengthenMaterialListData();
  if (model->TabType == CharacterStrengthenViewType::LimitBreak)
    view->InitializeLimitBreak(*model->UnitData);
  else if (view->_materialScroll)
    view->_materialScroll->Activate(_strengthenMaterialListData);
}

engine::Steps CharacterStrengthenScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  engine::Steps unit = PrepareUnitEnumerator();
  co_yield unit;
}

engine::Steps CharacterStrengthenScreenPresenter::OnInEnumerator() {
  auto* view = View();
  if (view) {
    view->SetActiveUnitEffect(true);
    // The frame's show animation runs beside the base class's entry steps, so the two overlap
    // instead of following each other.
    StartCoroutine(view->ShowEnumerator());
  }
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

engine::Steps CharacterStrengthenScreenPresenter::OnOutEnumerator() {
  auto* view = View();
  if (view) {
    // The unit effect is hidden before the exit steps begin, while the frame's hide animation runs
    // alongside them.
    view->SetActiveUnitEffect(false);
    StartCoroutine(view->HideEnumerator());
  }
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
}

// Runs after the count of a material has changed, and recomputes the whole prediction from the
// scroll's totals. It keeps no sum of its own, so the display can't drift away from the selection.
void CharacterStrengthenScreenPresenter::OnClickCount(int32_t upgradeMaterialId) {
  auto* model = ScreenModel();
  auto* view = View();
  if (!model || !view || !model->UnitData || !view->_materialScroll) return;
  auto* scroll = view->_materialScroll.get();
  const UnitModel& unit = *model->UnitData;
  const StrengthenSelection selection{scroll->GetUseTotalCount(), scroll->GetUseMaterialTotalExp(),
                                      scroll->GetUseMaterialTotalMoney()};
  // UseUpgradeItemCount carries the piece limit found by the previous prediction into this one,
  // and an accepted prediction stores its own limit back.
  const StrengthenPrediction p = CharacterStrengthenRules::Predict(unit, selection, model->UseUpgradeItemCount);
  if (p.Result == StrengthenPrediction::Kind::Refused) {
    // The click is already counted in the scroll, so a refused piece is taken out again. The
    // display still shows the last accepted selection and needs no update.
    scroll->SubUseGradeItem(upgradeMaterialId, 1);
    return;
  }
  if (p.Result == StrengthenPrediction::Kind::Empty) {
    view->InitializeStatusBoard(unit);
    view->SetStrengthenButtonActivity(false, false);
  } else {
    model->UseUpgradeItemCount = p.UseUpgradeItemCount;
    // The order matters, since these calls write the same fields. The prediction overrides the
    // next exp of the call before it, and SetExpRatio below overrides the rate that the prediction
    // put on the unit's own gauge.
    view->SetAddLevelupStatusBoard(unit, p.Level);
    view->SetPredictionLevelupStatusBoard(unit, p.Level, p.RemainExp, p.Rate);
    view->SetUpExpRatio(p.Rate);
    // Within the same level the unit's own gauge stays and the gain grows past it; after a
    // level-up it starts from empty. At level 10 with rate 0.4, a prediction of level 10 and 0.7
    // shows 0.4 and 0.7, while level 12 and 0.2 shows 0 and 0.2.
    view->SetExpRatio(p.Level == unit.Level ? unit.ExpRate() : 0);
    view->SetAddTextActive(p.Level > unit.Level);
    // Gold equal to the price is enough. The caution colour is allowed only for a price above 0.
    const bool affordable = PlayerManager::PlayerModel().Money() >= selection.Money;
    view->SetStrengthenButtonActivity(affordable, selection.Money > 0);
    SeeLine::Print("see: strengthen unit " + std::to_string(unit.UnitId) + " level " + std::to_string(p.Level) + " next " +
                   StrengthenSeeNext(unit, p.Level, p.RemainExp) + " gold " + std::to_string(selection.Money));
  }
  // A selection back to no pieces lifts the cap the last one had set.
  if (p.Result == StrengthenPrediction::Kind::Empty) model->UseUpgradeItemCount = CharacterStrengthenScreenModel::NoCapCount;
  // Written for an empty selection too, which brings the text back to that selection's total. A
  // refused piece returned earlier and leaves the old amount.
  view->SetNeedGold(selection.Money);
}

// Sends the selected materials to the server. requesting_ turns away a second press, and the
// header and modal are locked before the request starts.
void CharacterStrengthenScreenPresenter::OnApplyStrengthenButtonClicked() {
  auto* model = ScreenModel();
  auto* view = View();
  if (!model || !view || !model->UnitData || !view->_materialScroll || requesting_) return;
  SetHeaderEnabled(false);
  SetCommonModal(true);
  // The prediction is taken off the board here, so the count-up later starts from the unit's real
  // values. The selection itself lives in the scroll and isn't lost by this.
  view->InitializeStatusBoard(*model->UnitData);
  auto* scroll = view->_materialScroll.get();
  std::vector<UnitUpgradeMaterialInfo> use = scroll->GetUnitUpgradeMaterialInfoList();
  // For each material to be used, the held count goes along in a second list. Both lists have the
  // same order and length, with 0 when there is no player data.
  std::vector<UnitUpgradeMaterialInfo> now;
  const auto& player = DataManager::PlayerData();
  for (const auto& u : use) {
    UnitUpgradeMaterialInfo info;
    info.UnitUpgradeMaterialId = u.UnitUpgradeMaterialId;
    info.Count = player ? StrengthenHeldCount(player->UnitUpgradeMaterialList, &UnitUpgradeMaterialInfo::UnitUpgradeMaterialId,
                                              u.UnitUpgradeMaterialId)
                        : 0;
    now.push_back(info);
  }
  requesting_ = true;
  // Cleared for each request, because the closing callback uses it to tell a finished upgrade from
  // one without a result.
  upgradeSucceeded_ = false;
  engine::Ref<CharacterStrengthenScreenPresenter> self(this);
  StartCoroutine(UnitUpgradeApi::RequestUnitUpgradeEnumerator(
      model->UnitData->GetCloneUnitInfo(), PlayerManager::PlayerModel().Money(), std::move(now),
      static_cast<int32_t>(scroll->GetUseMaterialTotalMoney()), std::move(use),
      [self](const ResponseUnitUpgrade& r) {
        if (!self) return;
        // After a success the header stays off past the end of the request. OnResultClosed turns
        // it on when the result has been closed.
        self->upgradeSucceeded_ = true;
        self->OnUpgradeSuccess(r);
      },
      [self] {
        // The modal is released before the check on self, so the rest of the game isn't left
        // blocked when this screen has gone.
        SetCommonModal(false);
        if (!self) return;
        self->requesting_ = false;
        // A refused or failed upgrade has no result to close: the header comes back here.
        if (!self->upgradeSucceeded_) SetHeaderEnabled(true);
      }));
}

// Takes over the upgraded unit and starts the gather effect from the used materials. The chain
// goes on in OnExpProcessing when the flights are done.
void CharacterStrengthenScreenPresenter::OnUpgradeSuccess(const ResponseUnitUpgrade& response) {
  auto* model = ScreenModel();
  auto* view = View();
  if (!model || !view || !response.AfterBaseUnit) return;
  model->SuccessStatus = response.SuccessStatus;
  // The old level must be read before the next line replaces the model's unit, because that unit
  // is the fallback when the response has no earlier state.
  const int32_t before = response.BeforeBaseUnit ? response.BeforeBaseUnit->Level : model->UnitData ? model->UnitData->Level : 0;
  model->SetUnitInfoModel(std::make_shared<UnitModel>(*response.AfterBaseUnit));
  SeeLine::Print("see: strengthen result unit " + std::to_string(response.AfterBaseUnit->UnitId) + " grade " +
                 std::to_string(response.SuccessStatus) + " level " + std::to_string(before) + " -> " +
                 std::to_string(response.AfterBaseUnit->Level));
  auto* scroll = view->_materialScroll.get();
  std::vector<engine::Vector3> positions;
  std::vector<MaterialSize> sizes;
  // The positions are read before UseGradeItem is called, since the flights start from the items
  // still selected in the row.
  if (scroll) scroll->GetUseItemPosition(positions, sizes);
  if (positions.empty()) return;
  if (!_stageEffectPresenter) {
    // A screen without its stage effect goes straight to the count-up's end.
    if (scroll) scroll->UseGradeItem();
    OnLevelUpResult(response);
    return;
  }
  const BezierPathScriptableObject* paths[] = {&_effectBezierPath_s, &_effectBezierPath_m, &_effectBezierPath_l};
  // The random keys are drawn for the longest of the three paths, so a key can be too large for a
  // shorter one. The check in the loop below handles that.
  size_t keyCount = 0;
  for (const auto* path : paths) keyCount = std::max(keyCount, path->BezierKeyList.size());
  const std::vector<int32_t> keys =
      CharacterStrengthenRules::BezierRandomKeyNo(static_cast<int32_t>(positions.size()), static_cast<int32_t>(keyCount));
  for (size_t i = 0; i < positions.size(); ++i) {
    const BezierPathScriptableObject* path = sizes[i] == MaterialSize::Small    ? &_effectBezierPath_s
                                             : sizes[i] == MaterialSize::Middle ? &_effectBezierPath_m
                                                                                : &_effectBezierPath_l;
    // Each flight starts a little after the one before: the first at 0, the third at twice
    // EffectAddTime.
    const float addTime = static_cast<float>(i) * EffectAddTime;
    // A key outside this size's path uses the call without a key. The cast to size_t also sends a
    // negative key there, since it becomes a very large number.
    if (static_cast<size_t>(keys[i]) < path->BezierKeyList.size())
      _stageEffectPresenter->AddGatherEffect(path, positions[i], 0.0f, addTime,
                                             path->BezierKeyList[static_cast<size_t>(keys[i])]);
    else
      _stageEffectPresenter->AddGatherEffect(path, positions[i], 0.0f, addTime);
  }
  engine::Ref<CharacterStrengthenScreenPresenter> self(this);
  // The presenter reference is checked when the flights end, so the chain simply stops if the
  // screen was closed in the meantime.
  _stageEffectPresenter->PlayGatherEffect(response, [self](const ResponseUnitUpgrade& r) {
    if (self) self->OnExpProcessing(r);
  });
  if (scroll) scroll->UseGradeItem();
}

// Plays the colour flash and counts the board up from the old level and rate to the new ones.
// Without a status board it goes straight to the result.
void CharacterStrengthenScreenPresenter::OnExpProcessing(const ResponseUnitUpgrade& response) {
  auto* view = View();
  if (!view || !response.AfterBaseUnit) return;
  const UnitModel after(*response.AfterBaseUnit);
  // Without an earlier state the new one is used for both ends, so the count-up has no distance to
  // cover.
  const UnitModel before = response.BeforeBaseUnit ? UnitModel(*response.BeforeBaseUnit) : after;
  engine::Ref<CharacterStrengthenScreenPresenter> self(this);
  view->StartCharaImgMaterialColorAnimation(nullptr);
  if (!view->StatusBoard) {
    OnLevelUpResult(response);
    return;
  }
  view->StatusBoard->StartExpProcessing(
      before.ExpRate(), before.Level, after.ExpRate(), after.Level, before.LevelMax(),
      [self, after](int32_t level) {
        // The callback gives only a level, so a copy of the final unit is set to it and shown.
        // Each step then has the values the model computes for that level.
        if (!self || !self->View() || !self->View()->StatusBoard) return;
        UnitModel at = after;
        at.Level = level;
        self->View()->StatusBoard->SetStatus(at);
      },
      [self, response] {
        if (!self) return;
        // At the natural end the skip screen is hidden before the result opens, as there is
        // nothing left to skip.
        if (self->_stageEffectPresenter) self->_stageEffectPresenter->SkipScreenHide();
        self->OnLevelUpResult(response);
      });
  if (_stageEffectPresenter)
    _stageEffectPresenter->SetSkipEvent([self](const ResponseUnitUpgrade& r) {
      if (self) self->OnExpSkip(r);
    });
}

// Cuts the count-up short and shows the result. The test on IsCoroutineStart ignores a skip when
// no count-up is running, so the result isn't opened a second time.
void CharacterStrengthenScreenPresenter::OnExpSkip(const ResponseUnitUpgrade& response) {
  auto* view = View();
  if (!view || !view->StatusBoard || !view->StatusBoard->IsCoroutineStart || !response.AfterBaseUnit) return;
  // The count-up is stopped first, so it can't write older values over the final ones set below.
  view->StatusBoard->StopExpProcessing();
  OnLevelUpResult(response);
  const UnitModel after(*response.AfterBaseUnit);
  // The stopped count-up left the gauge somewhere in between, so gauge, level and icon are set to
  // their end values directly.
  view->StatusBoard->SetExpGauge(after.ExpRate());
  view->StatusBoard->SetLevel(after.Level, after.LevelMax());
  view->StatusBoard->SetIconLevel(after.Level);
}

// Shows the final unit, plays a voice line and opens the result. The count-up's end, a skip and
// the paths without an effect or a board all meet here.
void CharacterStrengthenScreenPresenter::OnLevelUpResult(const ResponseUnitUpgrade& response) {
  auto* model = ScreenModel();
  auto* view = View();
  if (!model || !view || !model->UnitData) return;
  const UnitModel& unit = *model->UnitData;
  view->SetCharacterView(unit);
  // Passing the unit's own level shows its real cap and next exp with no gain on top.
  view->SetAddLevelupStatusBoard(unit, unit.Level);
  if (auto* sound = LudraSoundManager::Instance())
    sound->PlayVoiceType(
        unit.IsLevelMax() ? VoiceDefine::TypePrefix::Outgame_Powerup_02 : VoiceDefine::TypePrefix::Outgame_Powerup_01,
        unit.CharacterId, unit.VoiceType);
  engine::Ref<CharacterStrengthenScreenPresenter> self(this);
  auto closed = [self] {
    if (self) self->OnResultClosed();
  };
  // Without a stage effect there is no result window to close, so the closing step runs at once
  // and the header is still given back.
  if (!_stageEffectPresenter) {
    closed();
    return;
  }
  const int32_t before = response.BeforeBaseUnit ? response.BeforeBaseUnit->Level : unit.Level;
  _stageEffectPresenter->ShowStrengthenResult(model->SuccessStatus, before, unit.Level, closed);
}

// Ends the upgrade chain and makes the screen ready for the next selection. The header is enabled
// before the checks, so it comes back even without a model or view.
void CharacterStrengthenScreenPresenter::OnResultClosed() {
  auto* model = ScreenModel();
  auto* view = View();
  SetHeaderEnabled(true);
  if (!model || !view || !model->UnitData) return;
  const UnitModel& unit = *model->UnitData;
  view->SetStrengthenButtonActivity(false, false);
  // The old piece limit belonged to the unit's previous level, so it is lifted for the next
  // selection.
  model->UseUpgradeItemCount = CharacterStrengthenScreenModel::NoCapCount;
  // A unit at its current cap with limit breaks left moves on to the limit-break panel. At the
  // final cap it stays on the strengthen panel with the button off.
  if (unit.IsLevelMax() && !unit.IsLimitBreakMaxLevelMax()) {
    view->ChangeView(CharacterStrengthenViewType::LimitBreak);
    view->InitializeLimitBreak(unit);
  }
  view->SetNeedGold(0);
  view->SetAddTextActive(false);
  view->InitializeStatusBoard(unit);
}

void CharacterStrengthenScreenPresenter::OnApplyRebirthButtonClicked() { OpenRebirthConfirm(false); }

void CharacterStrengthenScreenPresenter::OnUseSpecialMaterialButtonClicked() { OpenRebirthConfirm(true); }

// Opens the confirmation for the normal or the special way, unless a request is running. The popup
// is set up with the unit held here, and its OK button leads to ApiLimitBreak.
void CharacterStrengthenScreenPresenter::OpenRebirthConfirm(bool special) {
  auto* model = ScreenModel();
  if (!model || !model->UnitData || requesting_) return;
  engine::Ref<CharacterStrengthenScreenPresenter> self(this);
  std::shared_ptr<UnitModel> unit = model->UnitData;
  rebirthPopup_ = LudraPopupManager::CreateOncePopup<CharacterRebirthConfirmPopup>(
      CharacterRebirthConfirmPopup::PrefabPath, [self, unit, special](CharacterRebirthConfirmPopup* popup) {
        popup->SetTitleText(Localization::Get(special ? LimitBreakTitleSpKey : LimitBreakTitleKey));
        popup->SetDescriptionText(
            Localization::Format(special ? LimitBreakDescriptionSpKey : LimitBreakDescriptionKey, unit->UnitName));
        if (special)
          popup->SetViewSpecialLimitBreak(*unit);
        else
          popup->SetViewNormalLimitBreak(*unit);
        // The popup passes a reference to itself along, because it stays open during the request
        // and plays the light balls afterwards.
        engine::Ref<CharacterRebirthConfirmPopup> ref(popup);
        popup->OnLimitBreakButton = [self, ref](int32_t money, std::vector<UnitLimitBreakMaterialInfo> materials,
                                                std::vector<UnitLimitBreakCrystalInfo> crystals) {
          if (self) self->ApiLimitBreak(money, std::move(materials), std::move(crystals), ref);
        };
      });
  if (rebirthPopup_) rebirthPopup_->Open();
}

// Sends the limit break with the amounts to spend and the amounts now held. The popup fills either
// the material list or the crystal list, so one pair of lists is empty.
void CharacterStrengthenScreenPresenter::ApiLimitBreak(int32_t useMoney, std::vector<UnitLimitBreakMaterialInfo> materials,
                                                       std::vector<UnitLimitBreakCrystalInfo> crystals,
                                                       engine::Ref<CharacterRebirthConfirmPopup> popup) {
  auto* model = ScreenModel();
  if (!model || !model->UnitData) return;
  const auto& player = DataManager::PlayerData();
  // The held counts are looked up again here instead of being taken from the popup, whose snapshot
  // dates from when it was opened.
  std::vector<UnitLimitBreakMaterialInfo> nowMaterials;
  for (const auto& m : materials) {
    UnitLimitBreakMaterialInfo info;
    info.UnitLimitBreakMaterialId = m.UnitLimitBreakMaterialId;
    info.Count = player ? StrengthenHeldCount(player->UnitLimitBreakMaterialList,
                                              &UnitLimitBreakMaterialInfo::UnitLimitBreakMaterialId, m.UnitLimitBreakMaterialId)
                        : 0;
    nowMaterials.push_back(info);
  }
  std::vector<UnitLimitBreakCrystalInfo> nowCrystals;
  for (const auto& c : crystals) {
    UnitLimitBreakCrystalInfo info;
    info.UnitLimitBreakCrystalId = c.UnitLimitBreakCrystalId;
    info.Count = player ? StrengthenHeldCount(player->UnitLimitBreakCrystalList,
                                              &UnitLimitBreakCrystalInfo::UnitLimitBreakCrystalId, c.UnitLimitBreakCrystalId)
                        : 0;
    nowCrystals.push_back(info);
  }
  requesting_ = true;
  engine::Ref<CharacterStrengthenScreenPresenter> self(this);
  engine::Steps request = UnitUpgradeApi::RequestUnitLimitBreakEnumerator(
      model->UnitData->GetCloneUnitInfo(), PlayerManager::PlayerModel().Money(), useMoney, std::move(nowMaterials),
      std::move(materials), std::move(nowCrystals), std::move(crystals), [self, popup](const ResponseUnitLimitBreak& r) {
        if (!self || !self->ScreenModel() || !r.AfterBaseUnit) return;
        // The model gets the new unit first, because StartBreakLimitEffect reads the unit from
        // there and not from the response.
        self->ScreenModel()->SetUnitInfoModel(std::make_shared<UnitModel>(*r.AfterBaseUnit));
        self->StartBreakLimitEffect(popup, r);
      });
  // Wraps the request so that requesting_ is cleared when it finishes, whether or not the success
  // callback ran. Both values are parameters, which the coroutine keeps alive across its
  // suspensions.
  StartCoroutine([](engine::Steps req, engine::Ref<CharacterStrengthenScreenPresenter> me) -> engine::Steps {
    co_yield req;
    if (me) me->requesting_ = false;
  }(std::move(request), self));
}

namespace {
// Shows or hides the common loading bar, and does nothing when the UI root or the bar isn't there.
void StrengthenLoadingBar(bool show) {
  auto* root = UIRootManager::Instance();
  auto* bar = root ? root->GetLoadingBarPresenter() : nullptr;
  if (!bar) return;
  show ? bar->ShowLoading() : bar->HideLoading();
}
}  // namespace

// The cut after a limit break: the character loads, the popup's light balls lead into the cut,
// its limit-break moment closes the popup and shows the new unit, its end plays the board's flash
// over the new mark, and the flash's end gives the screen back on the strengthen panel.
void CharacterStrengthenScreenPresenter::StartBreakLimitEffect(engine::Ref<CharacterRebirthConfirmPopup> popup,
                                                               const ResponseUnitLimitBreak& response) {
  auto* model = ScreenModel();
  auto* view = View();
  if (!model || !view || !model->UnitData) return;
  SetCommonModal(true);
  // Blocks the back key in AndroidBack until EndBreakLimitEffect clears it. The modal alone
  // wouldn't do, as it is released in the middle of the cut.
  model->IsLimitBreakEffect = true;
  StrengthenLoadingBar(true);
  const std::shared_ptr<UnitModel> unit = model->UnitData;
  // The old cap has to come from the response, since the model already holds the new unit. Without
  // an earlier state the old and new caps shown are the same.
  const int32_t beforeLevelMax = response.BeforeBaseUnit ? UnitModel(*response.BeforeBaseUnit).LevelMax() : unit->LevelMax();
  engine::Ref<CharacterStrengthenScreenPresenter> self(this);
  view->LoadLimitBreak(*unit, [self, popup, unit, beforeLevelMax](CharacterLimitBreakPresenter* loaded) {
    if (!self) return;
    if (!loaded) {
      // Without the cut the chain still ends: nothing is left waiting on it.
      StrengthenLoadingBar(false);
      if (popup) popup->Close();
      self->EndBreakLimitEffect();
      return;
    }
    engine::Ref<CharacterLimitBreakPresenter> cut(loaded);
    // Set before the cut is played, so its end can't be missed. Without a status board there is no
    // flash to wait for and the chain ends here.
    cut->OnEndAnimation = [self, unit] {
      auto* v = self ? self->View() : nullptr;
      if (!v || !v->StatusBoard) {
        if (self) self->EndBreakLimitEffect();
        return;
      }
      v->StatusBoard->SetLevel(unit->Level, unit->LevelMax());
      // The modal was released when the cut's animation started, so it goes up again for the flash
      // on the board.
      SetCommonModal(true);
      v->StatusBoard->SetMaxLevelTextEmission(true);
      v->StatusBoard->StartLimitBreakEffect(unit->LimitBreak, [self] {
        if (self) self->EndBreakLimitEffect();
      });
    };
    cut->LoadCharacter(unit->VariationId, unit->ModelSize, [self, popup, cut, unit, beforeLevelMax] {
      if (!self || !cut) return;
      StrengthenLoadingBar(false);
      // Starting the cut is packed into a function because it runs either at once or after the
      // popup's last light ball.
      auto play = [self, popup, cut, unit, beforeLevelMax] {
        if (!self || !cut) return;
        // The cut shows the change of the cap, for example from 40 to 50, not the unit's level.
        cut->SetLimitBreakLevel(beforeLevelMax, unit->LevelMax());
        cut->OnStartAnimation = [self, popup, unit] {
          SetCommonModal(false);
          if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::LimitBreakEffect);
          if (popup) popup->Close();
          if (self && self->View() && self->View()->StatusBoard) self->View()->StatusBoard->SetStatus(*unit);
        };
        cut->PlayAnimation();
      };
      // If the popup has gone there are no light balls to wait for, so the cut starts directly.
      if (!popup) {
        play();
        return;
      }
      // The callback must be in place before the effect starts, as the effect calls whatever is
      // set when its last ball is done.
      popup->OnStartLimitBreak = play;
      popup->PlayLimitBreakEffect();
    });
  });
}

// Every way out of the limit-break chain ends here. The text emission and the modal are reset
// before the checks, so they are undone even when the model has no unit.
void CharacterStrengthenScreenPresenter::EndBreakLimitEffect() {
  auto* model = ScreenModel();
  auto* view = View();
  if (view && view->StatusBoard) view->StatusBoard->SetMaxLevelTextEmission(false);
  SetCommonModal(false);
  if (!model || !view || !model->UnitData) return;
  model->IsLimitBreakEffect = false;
  const UnitModel& unit = *model->UnitData;
  view->SetCharacterView(unit);
  view->ChangeView(CharacterStrengthenViewType::Strengthen);
  model->TabType = CharacterStrengthenViewType::Strengthen;
  // When the screen opened on the limit-break panel, PrepareUnitEnumerator never activated the
  // material row, so it has no cells yet. A row that already has cells is left alone.
  if (view->_materialScroll && !view->_materialScroll->HasCells()) view->_materialScroll->Activate(_strengthenMaterialListData);
  view->SetStrengthenButtonActivity(false, false);
  view->InitializeStatusBoard(unit);
}

// Moves the model's index by the given step. When StepUnitIndex refuses, nothing is reloaded.
void CharacterStrengthenScreenPresenter::UnitChangeButtonAction(int32_t addIndex) {
  auto* model = ScreenModel();
  if (!model || !model->StepUnitIndex(addIndex)) return;
  StartCoroutine(UpdateUnitEnumerator());
}

// Swaps the screen to the unit at the model's index: the frame hides, the new unit is loaded and
// its effect is shown. An index outside the list, such as -1, ends it at once.
engine::Steps CharacterStrengthenScreenPresenter::UpdateUnitEnumerator() {
  auto* view = View();
  auto* model = ScreenModel();
  if (!view || !model || !model->UnitList || model->UnitIndex < 0 ||
      model->UnitIndex >= static_cast<int32_t>(model->UnitList->size()))
    co_return;
  engine::Steps hide = view->HideEnumerator();
  co_yield hide;
  // The show animation is started without waiting for it, so the new unit loads while the frame
  // comes back.
  StartCoroutine(view->ShowEnumerator());
  // A copy is taken because SetUnitInfoModel replaces the model's list while it works.
  auto list = *model->UnitList;
  SetUnitInfoModel(list[static_cast<size_t>(model->UnitIndex)], list);
  engine::Steps prepare = PrepareUnitEnumerator();
  co_yield prepare;
  engine::Ref<CharacterStrengthenScreenView> v(view);
  // No screen entry follows a unit change, so OnInEnumerator won't reveal the effect that the
  // preparation left hidden. It is made visible here instead.
  engine::Steps effect = view->CreateUnitEffectEnumerator([v] {
    if (v) v->SetActiveUnitEffect(true);
  });
  co_yield effect;
}

// Decides what back means at this moment. While the skip screen is up, back acts as a skip and
// never leaves the screen.
void CharacterStrengthenScreenPresenter::AndroidBack() {
  if (_stageEffectPresenter && _stageEffectPresenter->IsSkipScreenEnable()) {
    if (_stageEffectPresenter->_view && _stageEffectPresenter->_view->OnSkipListener)
      _stageEffectPresenter->_view->OnSkipListener();
    return;
  }
  // The remaining checks each keep the player here: a stage effect that doesn't allow moving, an
  // active modal, a disabled header or a running limit-break cut.
  if (_stageEffectPresenter && _stageEffectPresenter->_view && !_stageEffectPresenter->_view->IsScreenMove()) return;
  auto* model = ScreenModel();
  auto* modal = LudraModalManager::Instance();
  auto* header = UIRootManager::HeaderOrNull();
  if (modal && modal->IsActiveModal()) return;
  if (header && !header->HeaderBtnEnabled()) return;
  if (model && model->IsLimitBreakEffect) return;
  OnBackScreen();
}

void CharacterStrengthenScreenPresenter::OnBackScreen() { BackToParentKeepingIt(); }

// Builds a path with three alternative pairs of control points, and spread scales their distance
// from the centre. With spread 1 the first point is (1160, 840), with spread 2 it is (1360, 1140).
BezierPathScriptableObject CharacterStrengthenScreenPresenter::DemoBezierPath(float time, float spread) {
  // Control points in screen units around the screen's centre: over, under and across it.
  const engine::Vector3 centre{960, 540, 0};
  BezierPathScriptableObject path;
  path.Time = time;
  path.BezierKeyList = {
      {centre + engine::Vector3{200 * spread, 300 * spread, 0}, centre + engine::Vector3{-300 * spread, 250 * spread, 0}},
      {centre + engine::Vector3{150 * spread, -250 * spread, 0}, centre + engine::Vector3{-250 * spread, -300 * spread, 0}},
      {centre + engine::Vector3{-100 * spread, 150 * spread, 0}, centre + engine::Vector3{-400 * spread, -100 * spread, 0}}};
  return path;
}

std::function<void()> CharacterStrengthenScreenPresenter::GetTutorialBtnClickedEvent() {
  // Static, so the function object is built once and each call returns a copy of it. It captures
  // nothing and so doesn't depend on this presenter.
  static const std::function<void()> open = [] {
    TutorialStateHelper::OpenPersonalTutorialSelect(CharacterStrengthenListScreenPresenter::StrengthenHelpButtons());
  };
  return open;
}

// ---- template ----

void RegisterCharacterStrengthenScreenTemplate() {
  // The templates that this screen creates by name are registered along with it.
  CharacterImagePresenter::RegisterTemplate();
  NeedMaterialIcon::RegisterTemplate();
  RegisterCharacterLimitBreakTemplate();
  const std::string name(ScreenNameText(ScreenName::CharacterStrengthenScreen));
  // The builder runs later, when the screen is created, so it keeps its own copy of the name.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    CharacterStrengthenScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<CharacterStrengthenScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    view->_frameBackgroundView = CharacterScreenLayout::MakeFrameBackground(t, {420, 0}, {900, 900});
    engine::GameObject* imageRoot = MakeRect("CharacterImageRoot", t, {-450, 0}, {1024, 1024});
    view->_characterImageRoot = imageRoot->transform();
    // The detector sits on the character image's object, so a flick there changes the unit just as
    // the arrows do.
    view->_flickDetector = imageRoot->AddComponent<FlickImageDetector>();
    view->_unitEffectRoot = MakeRect("UnitEffectRoot", t, {-450, 0}, {10, 10})->transform();
    // The status board.
    auto* boardPresenter = UpgradeStatusBoardPresenter::MakeTemplate(t, {420, 250}, {860, 360});
    view->StatusBoard = boardPresenter;
    // The screen's prediction and the board's count-up write the one remaining-experience text.
    if (auto* boardView = boardPresenter->BoardView()) view->_nextExpText = boardView->_nextExpText;
    // The strengthen panel: the material row, the gold and the button.
    engine::GameObject* strengthen = MakeRect("TabStrengthenView", t, {420, -250}, {860, 400});
    view->_tabStrengthenView = strengthen;
    auto* scroll = strengthen->AddComponent<CharacterStrengthenMaterialScrollPresenter>();
    scroll->ScrollView = CharacterStrengthenMaterialScrollView::Build(
        MakeRect("MaterialScrollView", strengthen->transform(), {0, 60}, CharacterStrengthenMaterialScrollView::CellSize));
    view->_materialScroll = scroll;
    view->_needGold =
        MakeRect("NeedGold", strengthen->transform(), {-200, -120}, {300, 40})->AddComponent<LudraTextMeshProText>();
    view->_applyStrengthenButton = MakeButton("ApplyStrengthenButton", strengthen->transform(), {250, -120}, {300, 90});
    view->_strengthenMaterialGetRouteDescriptionButton =
        MakeButton("StrengthenMaterialGetRouteDescriptionButton", strengthen->transform(), {380, 150}, {60, 60});
    // The limit-break panel.
    engine::GameObject* rebirth = MakeRect("TabRebirthView", t, {420, -250}, {860, 400});
    // This panel takes the same place and size as the strengthen panel. ChangeView keeps one of
    // the two active, so they don't show together.
    view->_tabRebirthView = rebirth;
    view->_needLimitBreakGold =
        MakeRect("NeedLimitBreakGold", rebirth->transform(), {-200, -120}, {300, 40})->AddComponent<LudraTextMeshProText>();
    view->_crystalCount =
        MakeRect("CrystalCount", rebirth->transform(), {200, 60}, {200, 40})->AddComponent<LudraTextMeshProText>();
    view->_applyRebirthButton = MakeButton("ApplyRebirthButton", rebirth->transform(), {100, -120}, {260, 90});
    view->_useSpecialMaterialButton = MakeButton("UseSpecialMaterialButton", rebirth->transform(), {380, -120}, {260, 90});
    const char* needSizes[] = {"MaterialParentS", "MaterialParentM", "MaterialParentL"};
    engine::Ref<engine::Transform>* needParents[] = {&view->_materialParentS, &view->_materialParentM, &view->_materialParentL};
    const char* routeNames[] = {"LimitBreakMaterialSGetRouteDescriptionButton", "LimitBreakMaterialMGetRouteDescriptionButton",
                                "LimitBreakMaterialLGetRouteDescriptionButton"};
    engine::Ref<LudraButton>* routes[] = {&view->_limitBreakMaterialSGetRouteDescriptionButton,
                                          &view->_limitBreakMaterialMGetRouteDescriptionButton,
                                          &view->_limitBreakMaterialLGetRouteDescriptionButton};
    // The parents stand 180 apart at x -300, -120 and 60, with each route button 60 to the right
    // of its parent. The order S, M, L must match the index order in ShowNeedMaterialIcons.
    for (int i = 0; i < 3; ++i) {
      *needParents[i] = MakeRect(needSizes[i], rebirth->transform(), {-300.0f + 180 * i, 80}, {160, 200})->transform();
      *routes[i] = MakeButton(routeNames[i], rebirth->transform(), {-240.0f + 180 * i, 160}, {50, 50});
    }
    view->_leftUnitChangeButton = MakeButton("LeftButton", t, {-880, 0}, {90, 120});
    view->_rightUnitChangeButton = MakeButton("RightButton", t, {-40, 0}, {90, 120});
    view->_characterOverLimitRoot = MakeRect("CharacterOverLimitRoot", t, {}, {1920, 1080})->transform();
    // The stage effect over everything: the flights end on the character, from the material row.
    auto* presenter = root->GetComponent<CharacterStrengthenScreenPresenter>();
    // The first position repeats that of the character image, and the last two values repeat the
    // strengthen panel's place and size. If either is moved above, change it here too, or the
    // flights will miss.
    presenter->_stageEffectPresenter = StrengthenStageEffectPresenter::MakeTemplate(t, {-450, 0}, {420, -250}, {860, 400});
    // Flight time and spread both grow with the material size, so larger pieces fly longer and in
    // wider curves.
    presenter->_effectBezierPath_s = CharacterStrengthenScreenPresenter::DemoBezierPath(0.6f, 1.0f);
    presenter->_effectBezierPath_m = CharacterStrengthenScreenPresenter::DemoBezierPath(0.7f, 1.5f);
    presenter->_effectBezierPath_l = CharacterStrengthenScreenPresenter::DemoBezierPath(0.8f, 2.0f);
    return root;
  });
  engine::Templates::Register(CharacterRebirthConfirmPopup::PrefabPath, [] {
    using namespace PopupLayout;
    CharacterRebirthConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<CharacterRebirthConfirmPopup>(CharacterRebirthConfirmPopup::PrefabPath, 700, true, p, inner);
    p->_titleText = MakeRect("TitleText", inner, {0, 220}, {500, 50})->AddComponent<LudraTextMeshProText>();
    p->_descriptionText = MakeRect("DescriptionText", inner, {0, 150}, {500, 80})->AddComponent<LudraTextMeshProText>();
    p->_moneyText = MakeRect("MoneyText", inner, {0, -100}, {300, 40})->AddComponent<LudraTextMeshProText>();
    p->_okButton = MakeButton("OkButton", inner, {0, -180}, {200, 60});
    const char* slotNames[] = {"MaterialSlotLeft", "MaterialSlotCenter", "MaterialSlotRight"};
    // The slots stand at x -180, 0 and 180, in the left, centre, right order that MaterialSlot is
    // used with as an index.
    for (size_t i = 0; i < CharacterRebirthConfirmPopup::MaterialSlotCount; ++i)
      p->_materialSlots[i] = MakeRect(slotNames[i], inner, {-180.0f + 180 * static_cast<float>(i), 20}, {160, 200});
    // The effect roots repeat the slot positions, so each light ball appears on a slot. There are
    // always three, even when a special limit break fills only the centre slot.
    for (int i = 0; i < 3; ++i)
      p->_limitBreakEffectRoots.emplace_back(
          MakeRect("LimitBreakEffectRoot" + std::to_string(i), inner, {-180.0f + 180 * i, 20}, {10, 10})->transform());
    return root;
  });
}

}  // namespace Ludra
