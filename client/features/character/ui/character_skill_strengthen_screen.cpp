/*
 * Runs the skill strengthen screen: its popups, its view, the presenter that joins them, and the
 * templates they are built from. A tap in a cell opens a popup, the popup hands the choice back
 * through its listener, and the presenter sends the request. The answer goes into the screen
 * model, the effects play on the old cells, and the cell data is replaced near their end.
 * requesting_ and effectPlaying_ block paging and the back key meanwhile. The header goes off
 * before a request and comes back when it is refused or the effects end.
 */
#include "client/features/character/ui/character_skill_strengthen_screen.h"

#include "engine/tween/tween.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/character/ui/character_strengthen_screen.h"
#include "client/features/character/ui/character_icon_list_screen.h"
#include "client/protocol/clients/unit_api_clients.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/header_presenter.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/character/character_status_views.h"
#include "client/screens/common/popups/item_get_route_popup.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {

// ---- the strengthen popup ----

void CharacterSkillStrengthenPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(UseMaterialS);
  map.Remap(UseMaterialM);
  map.Remap(UseMaterialL);
  map.Remap(_okButton);
  map.Remap(_getRouteButton);
  map.Remap(_paramPresenter);
}

// The OK handler is bound here but reads skill_ and the listener at the tap, so both can be set
// after this. OK starts off because no material is chosen yet.
void CharacterSkillStrengthenPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<CharacterSkillStrengthenPopup> self(this);
  if (_okButton) {
    _okButton->AddClickListener([self] {
      if (self && self->skill_ && self->OnOkButtonClickedListener)
        self->OnOkButtonClickedListener(*self->skill_, self->GatherTargetPosition, self.get());
    });
    _okButton->SetInteractable(false);
  }
  if (_getRouteButton)
    _getRouteButton->AddClickListener([] { ItemGetRouteUtility::OpenUnitSkillUpgradeMaterialGetRouteDescriptionPopup(); });
}

// Starts a fresh choice for one skill: emplace drops any earlier selection, and each icon gets the
// material id and held count that the selection gives for its size, 1 to 3 for S, M and L. An icon
// reports a change of its count through OnClickCount with its material id. OK goes off, since
// nothing is chosen.
void CharacterSkillStrengthenPopup::InitializeUseMaterial(const SkillInfoModel& skill) {
  skill_ = skill;
  selection_.emplace(SkillStrengthenSkillState::Of(skill));
  if (_paramPresenter) {
    _paramPresenter->Initialize(skill);
    _paramPresenter->SetAfterLevelUpTextActivity(false);
  }
  engine::Ref<CharacterSkillStrengthenPopup> self(this);
  UseMaterialIconPresenter* icons[3] = {UseMaterialS.get(), UseMaterialM.get(), UseMaterialL.get()};
  for (int32_t size = 1; size <= 3; ++size) {
    UseMaterialIconPresenter* icon = icons[size - 1];
    if (!icon) continue;
    icon->Initialize(UseMaterialIconPresenter::LoadImageType::CharacterSkillUpgradeItem, selection_->MaterialId(size), 0, size,
                     selection_->HaveCount(size), 0, [self](int32_t id) {
                       if (self) self->OnClickCount(id);
                     });
  }
  SetOkButtonInteractable(false);
}

// An icon that is not wired gives the popup's own position, so a flight still has a starting
// point.
engine::Vector3 CharacterSkillStrengthenPopup::PositionOf(const engine::Ref<UseMaterialIconPresenter>& icon) const {
  return icon ? icon->transform()->position() : transform()->position();
}

// Finds the icon by the material id it was initialized with; on null OnClickCount leaves the
// selection alone.
UseMaterialIconPresenter* CharacterSkillStrengthenPopup::IconOf(int32_t materialId) const {
  for (auto* icon : {UseMaterialS.get(), UseMaterialM.get(), UseMaterialL.get()})
    if (icon && icon->MaterialId() == materialId) return icon;
  return nullptr;
}

// The icon has changed its own count before this runs, so the direction is found by comparing it
// with the selection. With 2 pieces selected, an icon at 3 adds one and an icon at 1 removes one;
// equal counts just redraw the preview. The selection can refuse the added piece.
void CharacterSkillStrengthenPopup::OnClickCount(int32_t materialId) {
  UseMaterialIconPresenter* icon = IconOf(materialId);
  if (!selection_ || !icon) return;
  int32_t chosen = 0;
  for (int32_t size = 1; size <= 3; ++size)
    if (selection_->MaterialId(size) == materialId) chosen = selection_->UseCount(size);
  bool accepted = true;
  if (icon->UseCount() > chosen) accepted = selection_->Add(materialId);
  if (icon->UseCount() < chosen) accepted = selection_->Remove(materialId);
  // A piece past the level cap is taken back on the icon that chose it.
  if (!accepted && icon->UseCount() > chosen) {
    // With 2 selected and a third piece refused, the icon goes from 3 back to 2 and agrees with
    // the selection again. The return keeps the last accepted preview on show.
    icon->SubUseItemCount(1);
    return;
  }
  const SkillStrengthenPreview& preview = selection_->Preview();
  if (_paramPresenter) {
    if (_paramPresenter->Model) {
      _paramPresenter->Model->AddSkillExp = preview.Exp;
      _paramPresenter->Model->Money = preview.Money;
    }
    _paramPresenter->SetAfterLevel(preview.AfterLevel, preview.AfterLevelMax);
    _paramPresenter->SetExpUpRate(preview.RiseRate);
    _paramPresenter->SetExpRate(preview.CurrentRate);
    _paramPresenter->SetMoney(preview.Money, preview.MoneyCaution);
    _paramPresenter->SetAfterLevelUpTextActivity(preview.ShowAfterLevel);
  }
  SetOkButtonInteractable(preview.OkInteractable);
  if (skill_)
    SeeLine::Print("see: skill strengthen preview skill " + std::to_string(skill_->SkillNo()) + " level " +
                   std::to_string(skill_->SkillLevel()) + " -> " + std::to_string(preview.AfterLevel) + " money " +
                   std::to_string(preview.Money));
}

std::vector<UnitSkillUpgradeMaterialInfo> CharacterSkillStrengthenPopup::GetUseUpgradeMaterialInfo() const {
  return selection_ ? selection_->GetUseUpgradeMaterialInfo() : std::vector<UnitSkillUpgradeMaterialInfo>{};
}

// Fades from the current alpha to 0 and closes at the end of the tween; without a canvas group it
// closes at once. The tween outlives this call, so it holds Refs and tests them before it touches
// the group or the popup.
void CharacterSkillStrengthenPopup::ClosePopup() {
  engine::CanvasGroup* group = _contensCanvasGroup.get();
  if (!group) {
    Close();
    return;
  }
  engine::Ref<CharacterSkillStrengthenPopup> self(this);
  engine::Ref<engine::CanvasGroup> fading(group);
  engine::tween::FromTo(
      group->alpha(), 0.0f,
      [fading](float a) {
        if (fading) fading->SetAlpha(a);
      },
      popupCloseFadeTime)
      .OnComplete([self] {
        if (self) self->Close();
      });
}

void CharacterSkillStrengthenPopup::SetOkButtonInteractable(bool on) {
  if (_okButton) _okButton->SetInteractable(on);
}

void CharacterSkillStrengthenPopup::SetGetRouteDescriptionButtonInteractable(bool on) {
  if (_getRouteButton) _getRouteButton->SetInteractable(on);
}

// ---- the limit-break popup ----

CharacterSkillLimitBreakPopup::CharacterSkillLimitBreakPopup(const CharacterSkillLimitBreakPopup& o)
    : LudraPopupBase(o), _okButton(o._okButton), _popupMainCanvasGroup(o._popupMainCanvasGroup), _needMoneyText(o._needMoneyText),
      _limitBreakBonusText(o._limitBreakBonusText), _limitBreakBonusIcon(o._limitBreakBonusIcon),
      _needMaterialParentS(o._needMaterialParentS), _needMaterialParentM(o._needMaterialParentM),
      _needMaterialParentL(o._needMaterialParentL), _needMaterialIconParentS(o._needMaterialIconParentS),
      _needMaterialIconParentM(o._needMaterialIconParentM), _needMaterialIconParentL(o._needMaterialIconParentL),
      _needMaterialSGetRouteDescriptionButton(o._needMaterialSGetRouteDescriptionButton),
      _needMaterialMGetRouteDescriptionButton(o._needMaterialMGetRouteDescriptionButton),
      _needMaterialLGetRouteDescriptionButton(o._needMaterialLGetRouteDescriptionButton),
      _needMaterialIconPrefab(o._needMaterialIconPrefab), _limitBreakEffectRoot(o._limitBreakEffectRoot),
      _limitBreakEffectPlayWait(o._limitBreakEffectPlayWait), _limitBreakPopupCloseWaitTime(o._limitBreakPopupCloseWaitTime),
      _popupCloseFadeTime(o._popupCloseFadeTime) {}

// The three NeedMaterial Refs at the end are not among the members the copy constructor takes
// over, so a clone starts with them at their default, and OnAwake makes the icons for those still
// empty.
void CharacterSkillLimitBreakPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_okButton);
  map.Remap(_popupMainCanvasGroup);
  map.Remap(_needMoneyText);
  map.Remap(_limitBreakBonusText);
  map.Remap(_limitBreakBonusIcon);
  map.Remap(_needMaterialParentS);
  map.Remap(_needMaterialParentM);
  map.Remap(_needMaterialParentL);
  map.Remap(_needMaterialIconParentS);
  map.Remap(_needMaterialIconParentM);
  map.Remap(_needMaterialIconParentL);
  map.Remap(_needMaterialSGetRouteDescriptionButton);
  map.Remap(_needMaterialMGetRouteDescriptionButton);
  map.Remap(_needMaterialLGetRouteDescriptionButton);
  for (auto& r : _limitBreakEffectRoot) map.Remap(r);
  map.Remap(NeedMaterialS);
  map.Remap(NeedMaterialM);
  map.Remap(NeedMaterialL);
}

void CharacterSkillLimitBreakPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  IsLimitBreak = false;
  engine::Ref<CharacterSkillLimitBreakPopup> self(this);
  if (_okButton)
    _okButton->AddClickListener([self] {
      if (self) self->OnOkButtonClicked();
    });
  // The icon's template is registered before the loop below instantiates the slot icons.
  NeedMaterialIcon::RegisterTemplate();
  const std::pair<engine::Transform*, engine::Ref<NeedMaterialIcon>*> icons[] = {
      {_needMaterialIconParentS.get(), &NeedMaterialS},
      {_needMaterialIconParentM.get(), &NeedMaterialM},
      {_needMaterialIconParentL.get(), &NeedMaterialL}};
  for (const auto& [parent, icon] : icons) {
    // A slot that already holds an icon keeps it, and a slot without a parent stays empty; Fill
    // and IsItemCondition test for that.
    if (!parent || *icon) continue;
    engine::GameObject* g = engine::InstantiateTemplate(_needMaterialIconPrefab, parent);
    *icon = g ? g->GetComponent<NeedMaterialIcon>() : nullptr;
  }
  // Each slot's button tells where that slot's material is found, with the count held.
  const std::pair<LudraButton*, MaterialSize> routes[] = {{_needMaterialSGetRouteDescriptionButton.get(), MaterialSize::Small},
                                                          {_needMaterialMGetRouteDescriptionButton.get(), MaterialSize::Middle},
                                                          {_needMaterialLGetRouteDescriptionButton.get(), MaterialSize::Large}};
  for (const auto& [button, size] : routes) {
    if (!button) continue;
    // The lambda copies the size, as the array it comes from ends with this method. The icon is
    // looked up at the tap, so the route popup gets the id and held count of the latest Fill.
    button->AddClickListener([self, size = size] {
      NeedMaterialIcon* icon = self ? self->NeedMaterial(size) : nullptr;
      if (icon)
        GetRouteDescriptionPopupOpener::OpenItemGetRouteDescriptionPopup(icon->MaterialId(), GetRouteItemType, icon->HaveCount());
    });
  }
}

NeedMaterialIcon* CharacterSkillLimitBreakPopup::NeedMaterial(MaterialSize size) const {
  switch (size) {
    case MaterialSize::Small: return NeedMaterialS.get();
    case MaterialSize::Middle: return NeedMaterialM.get();
    default: return NeedMaterialL.get();
  }
}

void CharacterSkillLimitBreakPopup::SetActivityIcon(MaterialSize size, bool active) {
  engine::GameObject* root = size == MaterialSize::Small    ? _needMaterialParentS.get()
                             : size == MaterialSize::Middle ? _needMaterialParentM.get()
                                                            : _needMaterialParentL.get();
  if (root) root->SetActive(active);
}

// Fills the popup for one skill. A slot shows when its material id has a master row; otherwise it
// is hidden and IsItemCondition passes over it. The order at the end matters: the material check
// sets the button first, and SetNeedMoney can then turn it off.
void CharacterSkillLimitBreakPopup::Fill(const SkillInfoModel& skill) {
  UnitSkillDataModel = skill;
  SkillConditionsModel = SkillLimitBreakConditionsModel(skill);
  const auto& player = DataManager::PlayerData();
  const SkillLimitBreakConditionsModel& c = SkillConditionsModel;
  const std::tuple<MaterialSize, int32_t, int32_t> materials[] = {
      {MaterialSize::Small, c.UseLimitBreakMaterialId1, c.UseLimitBreakMaterialCount1},
      {MaterialSize::Middle, c.UseLimitBreakMaterialId2, c.UseLimitBreakMaterialCount2},
      {MaterialSize::Large, c.UseLimitBreakMaterialId3, c.UseLimitBreakMaterialCount3}};
  for (const auto& [size, id, need] : materials) {
    auto row = UnitSkillLimitBreakMaterialMasterRepository::GetUnitSkillLimitBreakMaterial(id);
    NeedMaterialIcon* icon = NeedMaterial(size);
    SetActivityIcon(size, row != nullptr);
    if (icon) icon->gameObject()->SetActive(row != nullptr);
    if (!row || !icon) continue;
    // No entry in the player's list means 0 held; the icon still gets its need and that 0.
    int32_t have = 0;
    if (player)
      for (const auto& held : player->UnitSkillLimitBreakMaterialList)
        if (held.UnitSkillLimitBreakMaterialId == id) have = held.Count;
    icon->Initialize(need, have);
    icon->LoadImage(ResourcePathUtility::GetSkillLimitbreakMaterialIcon(row->role, static_cast<int32_t>(size)));
    icon->SetMaterialId(id);
  }
  // SetNeedMoney must stay after this. With the materials at hand, a price of 10,000 and 8,000
  // held, this call turns the button on and the money check turns it off; the other way round it
  // would end up on.
  SetOkButtonInteractable(true);
  SetNeedMoney(c.Money);
  SetLimitBreakBonus(Localization::Get(c.BonusTypeString()), c.Bonus());
  SetLimitBreakBonusIcon(c.BonusType());
}

// A slot passes when it has no icon, is hidden or has no shortage. activeSelf reads the icon's own
// flag, which Fill sets; it holds even if the popup around it is not active yet, as Fill runs
// before Open.
bool CharacterSkillLimitBreakPopup::IsItemCondition() const {
  for (const NeedMaterialIcon* icon : {NeedMaterialS.get(), NeedMaterialM.get(), NeedMaterialL.get()})
    if (icon && icon->gameObject()->activeSelf() && icon->IsShortage()) return false;
  return true;
}

// The button follows the material check, whatever value is passed in.
void CharacterSkillLimitBreakPopup::SetOkButtonInteractable(bool) {
  if (_okButton) _okButton->SetInteractable(IsItemCondition());
}

// Holding exactly the price is enough. The text and its caution mark are kept in shown_ even
// without a text to draw them in.
void CharacterSkillLimitBreakPopup::SetNeedMoney(int32_t value) {
  const bool enough = PlayerManager::PlayerModel().Money() >= value;
  shown_.NeedMoney = Zel::Common::StringUtility::Get3digitSeparatorString(value);
  shown_.NeedMoneyCaution = !enough;
  if (_needMoneyText) {
    _needMoneyText->SetText(shown_.NeedMoney);
    _needMoneyText->SetColor(enough ? engine::Color::white() : UIColorConst::TextColorCaution);
  }
  // This can turn OK off but not on, so a button that the material check turned off stays off when
  // there is money enough.
  if (_okButton && _okButton->interactable()) _okButton->SetInteractable(enough);
}

void CharacterSkillLimitBreakPopup::SetLimitBreakBonus(const std::string& typeText, int32_t value) {
  shown_.LimitBreakBonus = SkillLimitBreakBonusText(typeText, value);
  if (_limitBreakBonusText) _limitBreakBonusText->SetText(shown_.LimitBreakBonus);
}

void CharacterSkillLimitBreakPopup::SetLimitBreakBonusIcon(int32_t type) {
  shown_.LimitBreakBonusIcon = SpriteNameUtility::GetStatusParamSpriteName(type);
  if (_limitBreakBonusIcon) _limitBreakBonusIcon->SetSpriteName(shown_.LimitBreakBonusIcon);
}

// The key is ignored from the OK tap on and while a modal layer is up, because the running
// coroutine has still to call the listener and close the popup itself.
void CharacterSkillLimitBreakPopup::AndroidBack() {
  auto* modal = LudraModalManager::Instance();
  if (IsLimitBreak || (modal && modal->IsActiveModal())) return;
  LudraPopupBase::AndroidBack();
}

void CharacterSkillLimitBreakPopup::SetCommonModal(bool on) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(ModalType::Common, on);
}

// IsLimitBreak makes a second tap do nothing. The modal layer is raised before the coroutine
// starts, so it covers the wait for the effect to load, and the coroutine lowers it again on both
// of its ways out.
void CharacterSkillLimitBreakPopup::OnOkButtonClicked() {
  if (IsLimitBreak || !UnitSkillDataModel) return;
  SetCommonModal(true);
  IsLimitBreak = true;
  if (_okButton) _okButton->SetInteractable(false);
  StartCoroutine(LimitBreakStartEnumerator());
}

// Loads the start effect, plays a ball at each active effect root, fades the contents out, and
// then calls the listener and closes. The request is sent from the listener, so nothing has gone
// out while the balls play.
engine::Steps CharacterSkillLimitBreakPopup::LimitBreakStartEnumerator() {
  // The result and the finished flag live in shared pointers because the load callback may run
  // when this coroutine's frame is gone. Waiting on the flag and not on the object lets a failed
  // load, which delivers null, end the wait as well.
  auto loaded = std::make_shared<engine::Ref<engine::GameObject>>();
  auto done = std::make_shared<bool>(false);
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(ResourcePathUtility::GetOutGameEffectLimitBreakStartPath(),
                                                             gameObject(), [loaded, done](engine::GameObject* g) {
                                                               *loaded = g;
                                                               *done = true;
                                                             });
  while (!*done) co_yield engine::NextFrame{};
  // Without its effect the limit break does not start: the popup just closes.
  if (!*loaded) {
    Zel::Common::DebugLog::LogError("CharacterSkillLimitBreakPopup : the limit-break start effect did not load");
    SetCommonModal(false);
    Close();
    co_return;
  }
  std::vector<engine::Ref<engine::GameObject>> balls;
  for (auto& root : _limitBreakEffectRoot) {
    // Each pass tests the loaded object again, since it can go away during the waits between
    // balls. A root that is not active gets no ball.
    if (root && *loaded && root->gameObject()->activeInHierarchy()) {
      engine::GameObject* ball = engine::Instantiate(loaded->get(), root.get());
      ball->transform()->SetLocalPosition({0, 0, 0});
      ball->SetActive(true);
      balls.emplace_back(ball);
      if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::MaterialLightBall);
    }
    // The wait stands outside the test, so a root without a ball takes its turn too and the time
    // spent here depends on the number of roots alone.
    co_yield engine::WaitForSeconds{_limitBreakEffectPlayWait};
  }
  co_yield engine::WaitForSeconds{_limitBreakPopupCloseWaitTime};
  if (engine::CanvasGroup* group = _popupMainCanvasGroup.get()) {
    // The fade starts from the alpha found here. From 1 with a fade time of 0.4 s, the step at 0.1
    // s gives 1 * (1 - 0.25) = 0.75. A fade time of 0 skips the loop, so nothing is divided by 0.
    const float from = group->alpha();
    for (float t = 0; t < _popupCloseFadeTime; t += engine::Time::deltaTime()) {
      if (_popupMainCanvasGroup) _popupMainCanvasGroup->SetAlpha(from * (1.0f - t / _popupCloseFadeTime));
      co_yield engine::NextFrame{};
    }
    // The loop ends before a step with the ratio at 1, so the last step to 0 is made here.
    if (_popupMainCanvasGroup) _popupMainCanvasGroup->SetAlpha(0.0f);
  }
  for (auto& ball : balls)
    if (ball) engine::Object::Destroy(ball.get());
  SetCommonModal(false);
  // The modal layer is down before the listener runs, and the popup closes after it, so the
  // members passed by reference are still there during the call. The skill is set, as the OK tap
  // checked for it.
  if (OnOkButtonClickedListener) OnOkButtonClickedListener(*UnitSkillDataModel, SkillConditionsModel);
  Close();
}

// Used by the popup before a limit break and by the one after it, so both write the bonus alike:
// the type, two spaces and the formatted value.
std::string SkillLimitBreakBonusText(const std::string& typeText, int32_t value) {
  return typeText + "  " +
         Localization::Format(CharacterSkillLimitBreakResultPopup::PlusValueKey,
                              Zel::Common::StringUtility::Get3digitSeparatorString(value));
}

// ---- the limit-break result popup ----

void CharacterSkillLimitBreakResultPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_okButton);
  map.Remap(_beforeLevelMax);
  map.Remap(_afterLevelMax);
  map.Remap(_bonusText);
}

void CharacterSkillLimitBreakResultPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<CharacterSkillLimitBreakResultPopup> self(this);
  if (_okButton)
    _okButton->AddClickListener([self] {
      if (self) self->Close();
    });
}

void CharacterSkillLimitBreakResultPopup::SetBeforeLevelMaxText(int32_t level) {
  if (_beforeLevelMax) _beforeLevelMax->SetText(Localization::Format(BeforeLevelMaxKey, level));
}

void CharacterSkillLimitBreakResultPopup::SetAfterLevelMaxText(int32_t level) {
  if (_afterLevelMax) _afterLevelMax->SetText(Localization::Format(AfterLevelMaxKey, level));
}

void CharacterSkillLimitBreakResultPopup::SetBonusText(const std::string& typeText, int32_t value) {
  if (_bonusText) _bonusText->SetText(SkillLimitBreakBonusText(typeText, value));
}

// ---- the view ----

void CharacterSkillStrengthenScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_frameBackground);
  map.Remap(_characterImageRoot);
  map.Remap(_unitEffectRoot);
  map.Remap(StatusBoard);
  map.Remap(_characterImage);
  map.Remap(_detailButton);
  map.Remap(_leftButton);
  map.Remap(_rightButton);
  map.Remap(_flickDetector);
  map.Remap(_scrollPresenter);
}

// Makes the character image from its template unless one is set already, under its root or,
// without a root, under the view itself. A second call would keep the image.
void CharacterSkillStrengthenScreenView::Initialize() {
  if (_frameBackground) _frameBackground->Initialize();
  if (StatusBoard) {
    StatusBoard->Initialize();
    StatusBoard->SetAddTextActive(false);
  }
  if (!_characterImage) {
    engine::GameObject* g =
        engine::InstantiateTemplate(_characterImagePrefab, _characterImageRoot ? _characterImageRoot.get() : transform());
    _characterImage = g ? g->GetComponent<CharacterImagePresenter>() : nullptr;
  }
}

// Puts the unit's values on the status board and loads its image. It runs when a unit is chosen
// and again after a limit break, whose bonus is then lit on the board; a skill upgrade does not
// pass through here.
void CharacterSkillStrengthenScreenView::SetCharacter(const UnitModel& unit) {
  if (StatusBoard) {
    StatusBoard->SetStatus(unit);
    StatusBoard->SetBonusParameter(unit);
    StatusBoard->SetExpRatio(unit.ExpRate());
    StatusBoard->SetLevel(unit.Level, unit.LevelMax());
    StatusBoard->SetLuckText(unit.Luck);
    StatusBoard->SetLimitBreak(unit.LimitBreak, unit.IsLimitBreakMax());
  }
  if (_characterImage) _characterImage->Initialize(unit.UnitId, CharacterImagePresenter::CharaImageSize::Size_75);
}

void CharacterSkillStrengthenScreenView::SetChangeButtonsActive(bool active) {
  if (_leftButton) _leftButton->gameObject()->SetActive(active);
  if (_rightButton) _rightButton->gameObject()->SetActive(active);
}

// ---- the presenter ----

void CharacterSkillStrengthenScreenPresenter::SetHeaderEnabled(bool enabled) {
  // This works without a presenter, which the send step of an upgrade relies on when the presenter
  // has gone during the load; a missing header is passed over.
  if (auto* header = UIRootManager::HeaderOrNull()) header->SetHeaderBtnEnabled(enabled);
}

// The base step runs to its end before the view is used. The paging buttons stay hidden until
// SetUnitInfoModel learns from the model whether to show them.
engine::Steps CharacterSkillStrengthenScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* view = View();
  if (!view) co_return;
  view->Initialize();
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  if (view->_detailButton)
    view->_detailButton->AddClickListener([self] {
      if (self) self->OnDetailButtonClicked();
    });
  if (view->_leftButton)
    view->_leftButton->AddClickListener([self] {
      if (self) self->UnitChangeButtonAction(-1);
    });
  if (view->_rightButton)
    view->_rightButton->AddClickListener([self] {
      if (self) self->UnitChangeButtonAction(+1);
    });
  if (view->_flickDetector)
    view->_flickDetector->OnFlickListener = [self](MoveDirection d) {
      // A flick to the left steps forward, as the right button does, and a flick to the right
      // steps back: the picture is pushed aside in the finger's direction.
      if (self) self->UnitChangeButtonAction(d == MoveDirection::Left ? 1 : d == MoveDirection::Right ? -1 : 0);
    };
  view->SetChangeButtonsActive(false);
}

// Rebuilds the cells for the model's unit and hands them to the list. The present detail mode goes
// in, so it survives a change of unit. selectedCell_ is an index into cells_, so a rebuild between
// an answer and the end of its effects could make it point at another skill; the guard in
// UnitChangeButtonAction keeps paging out of that time.
void CharacterSkillStrengthenScreenPresenter::BuildCells() {
  auto* model = ScreenModel();
  cells_.clear();
  if (!model || !model->UnitData) return;
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  cells_ = CharacterSkillStrengthenRules::BuildCellDataList(
      *model->UnitData, detailView_,
      [self](const SkillInfoModel& s, engine::Vector3 p) {
        if (self) self->OnStrengthenButtonClicked(s, p);
      },
      [self](const SkillInfoModel& s) {
        if (self) self->OnLimitBreakButtonClicked(s);
      });
  if (auto* view = View(); view && view->_scrollPresenter) view->_scrollPresenter->Activate(cells_);
}

void CharacterSkillStrengthenScreenPresenter::RedrawCells() {
  if (auto* view = View(); view && view->_scrollPresenter) view->_scrollPresenter->UpdateCellView(cells_);
}

// The model takes the unit first, because BuildCells and the tutorial check read it from there. An
// empty list becomes a null one, and the model's answer decides whether the paging buttons show.
void CharacterSkillStrengthenScreenPresenter::SetUnitInfoModel(std::shared_ptr<UnitModel> unit, CharacterUnitList unitList) {
  auto* model = ScreenModel();
  if (!model || !unit) return;
  auto list = unitList.empty() ? nullptr : std::make_shared<std::vector<std::shared_ptr<UnitModel>>>(std::move(unitList));
  const bool buttons = model->SetUnitInfoModel(unit, list);
  auto* view = View();
  if (view) view->SetCharacter(*unit);
  BuildCells();
  SkillLimitBreakTutorialCheck();
  if (view) view->SetChangeButtonsActive(buttons);
}

// Runs when a unit is shown and when the effects of an upgrade end, two moments at which a skill
// at its level cap can newly be on screen. It does nothing when the tutorial helper says this
// tutorial is not to run.
void CharacterSkillStrengthenScreenPresenter::SkillLimitBreakTutorialCheck() {
  auto* model = ScreenModel();
  const int32_t no = static_cast<int32_t>(PersonalTutorialNumber::SkillLimitBreak);
  if (!model || !model->UnitData || !TutorialStateHelper::IsExecutePersonalTutorial(no)) return;
  if (CharacterSkillStrengthenRules::HasSkillAtLevelCap(*model->UnitData)) TutorialStateHelper::ExecutePersonalTutorial(no);
}

// Makes the unit's effect ahead of the transition and hides it as soon as it exists;
// OnInEnumerator turns it on.
engine::Steps CharacterSkillStrengthenScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  auto* view = View();
  if (!view || !view->_characterImage) co_return;
  auto* image = view->_characterImage.get();
  engine::Steps effect = image->CreateUnitEffectEnumerator(
      view->_unitEffectRoot.get(), [image](engine::GameObject*) { image->SetActiveSafeUnitEffect(false); });
  co_yield effect;
}

engine::Steps CharacterSkillStrengthenScreenPresenter::OnInEnumerator() {
  auto* view = View();
  if (view && view->_characterImage) view->_characterImage->SetActiveSafeUnitEffect(true);
  // Started as a coroutine of its own, so the frame opens alongside the base transition rather
  // than before it.
  if (view && view->_frameBackground) StartCoroutine(view->_frameBackground->ShowEnumerator());
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

engine::Steps CharacterSkillStrengthenScreenPresenter::OnOutEnumerator() {
  auto* view = View();
  if (view && view->_characterImage) view->_characterImage->SetActiveSafeUnitEffect(false);
  if (view && view->_frameBackground) StartCoroutine(view->_frameBackground->HideEnumerator());
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
}

void CharacterSkillStrengthenScreenPresenter::UnitChangeButtonAction(int32_t step) {
  auto* model = ScreenModel();
  // Paging is for the idle screen: a request or its effects hold the cells they animate.
  if (!model || !model->HasUnitList() || requesting_ || effectPlaying_) return;
  model->StepUnit(step);
  StartCoroutine(PageEnumerator());
}

// Waits for the frame to hide before the unit is swapped, and lets it open again while the new
// unit's image and effect are prepared.
engine::Steps CharacterSkillStrengthenScreenPresenter::PageEnumerator() {
  auto* view = View();
  auto* model = ScreenModel();
  if (!view || !model || !model->HasUnitList()) co_return;
  if (view->_frameBackground) {
    engine::Steps hide = view->_frameBackground->HideEnumerator();
    co_yield hide;
    StartCoroutine(view->_frameBackground->ShowEnumerator());
  }
  // A copy, because SetUnitInfoModel gives the model a new list while this one is still read.
  auto list = *model->UnitList;
  SetUnitInfoModel(list[static_cast<size_t>(model->UnitIndex)], list);
  engine::Steps prepare = OnPrepareInEnumerator();
  co_yield prepare;
  // A page change does not go through OnInEnumerator, so the effect is turned on in the callback
  // here.
  if (auto* image = view->_characterImage.get()) {
    engine::Steps effect = image->CreateUnitEffectEnumerator(
        view->_unitEffectRoot.get(), [image](engine::GameObject*) { image->SetActiveSafeUnitEffect(true); });
    co_yield effect;
  }
}

// Flips the cells in place, so the list redraws rather than being built anew, and keeps the mode
// in detailView_ for the cells of the next unit.
void CharacterSkillStrengthenScreenPresenter::OnDetailButtonClicked() {
  detailView_ = !detailView_;
  for (auto& cell : cells_) cell.InGameSkillDetailView = !cell.InGameSkillDetailView;
  RedrawCells();
}

// The cell is found by skill number and not by position, since cells_ has no entry for an empty
// slot. Without a match the selection is empty and the later steps leave cells_ as it is.
void CharacterSkillStrengthenScreenPresenter::SelectCell(int32_t skillNo) {
  selectedCell_.reset();
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i].SkillData.SkillNo() == skillNo) selectedCell_ = i;
}

// The popup is filled in the creation callback, before Open. Skill and position are copied into
// it, so they stay those of the tapped cell even if cells are redrawn while the popup is open.
void CharacterSkillStrengthenScreenPresenter::OnStrengthenButtonClicked(const SkillInfoModel& skill, engine::Vector3 position) {
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  openPopup_ = LudraPopupManager::CreateOncePopup<CharacterSkillStrengthenPopup>(
      CharacterSkillStrengthenPopup::PrefabPath, [self, skill, position](CharacterSkillStrengthenPopup* popup) {
        popup->InitializeUseMaterial(skill);
        popup->GatherTargetPosition = position;
        popup->OnOkButtonClickedListener = [self](const SkillInfoModel& s, engine::Vector3 target,
                                                  CharacterSkillStrengthenPopup* p) {
          if (self) self->OnStartStrengthenClicked(s, target, p);
        };
      });
  if (openPopup_) openPopup_->Open();
}

// Takes hold of the screen before anything slow starts: the header goes off and requesting_ goes
// up before the effects load, so a second OK tap during the load is refused. The skill is copied
// into send because the reference belongs to the popup, which may be gone by the time send runs.
void CharacterSkillStrengthenScreenPresenter::OnStartStrengthenClicked(const SkillInfoModel& skill, engine::Vector3 target,
                                                                       CharacterSkillStrengthenPopup* popup) {
  auto* model = ScreenModel();
  if (!model || !model->UnitData || !popup || !popup->Selection() || requesting_ || effectPlaying_) return;
  SetHeaderEnabled(false);
  requesting_ = true;
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  engine::Ref<CharacterSkillStrengthenPopup> pop(popup);
  // The effects load first (under their own modal layer); the popup may have gone meanwhile.
  auto send = [self, pop, skill, target] {
    if (!self || !pop) {
      if (self) self->requesting_ = false;
      SetHeaderEnabled(true);
      return;
    }
    self->SendUpgrade(skill, target, pop.get());
  };
  if (_stageEffectPresenter)
    _stageEffectPresenter->LoadEffectPrefab(send);
  else
    send();
}

// Takes what it needs from the popup now: the answer starts the popup's closing, so the request
// values and the icon positions are read before the request goes out.
void CharacterSkillStrengthenScreenPresenter::SendUpgrade(const SkillInfoModel& skill, engine::Vector3 target,
                                                          CharacterSkillStrengthenPopup* popup) {
  auto* model = ScreenModel();
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(ModalType::Common, true);
  const SkillUpgradeRequestValues v = CharacterSkillStrengthenRules::UpgradeRequest(*model->UnitData, skill, *popup->Selection());
  // Kept as the start of the exp fill and as the key to the cell that plays it, see
  // SelectedViewCell.
  model->BeforeSkillInfoModel = skill;
  // The flights start at the chosen sizes' icons, S, M, L in that order.
  using MaterialType = SkillGatherMaterialTypes::MaterialType;
  gatherStarts_.clear();
  gatherTarget_ = target;
  if (popup->IsUseMaterialS()) gatherStarts_.emplace_back(MaterialType::MaterialS, popup->PositionUseMaterialS());
  if (popup->IsUseMaterialM()) gatherStarts_.emplace_back(MaterialType::MaterialM, popup->PositionUseMaterialM());
  if (popup->IsUseMaterialL()) gatherStarts_.emplace_back(MaterialType::MaterialL, popup->PositionUseMaterialL());
  popup->SetOkButtonInteractable(false);
  popup->SetGetRouteDescriptionButtonInteractable(false);
  upgradeSucceeded_ = false;
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  engine::Ref<CharacterSkillStrengthenPopup> pop(popup);
  StartCoroutine(UnitSkillUpgradeApi::RequestUnitSkillUpgradeEnumerator(
      v.BaseUnit, v.NowMoney, v.SkillNo, v.NowUnitSkillUpgradeMaterialList, v.UseMoney, v.UseUnitSkillUpgradeMaterialList,
      [self, pop](const ResponseUnitSkillUpgrade& r) {
        if (!self) return;
        self->upgradeSucceeded_ = true;
        self->OnUpgradeSuccess(r, pop.get());
      },
      [self] {
        // The modal layer comes down before the presenter is tested, so it does not stay up over
        // other screens when this one has gone.
        if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(ModalType::Common, false);
        if (!self) return;
        self->requesting_ = false;
        // A refused upgrade has no result to wait for: the header comes back here.
        if (!self->upgradeSucceeded_) SetHeaderEnabled(true);
      }));
}

// Records the answer and starts the effects. Just the model gets the new unit: cells_ keeps the
// old skill until ShowUpgradeResult, so the list is not rebuilt under the cell that is about to
// count from the old level to the new one.
void CharacterSkillStrengthenScreenPresenter::OnUpgradeSuccess(const ResponseUnitSkillUpgrade& response,
                                                               CharacterSkillStrengthenPopup* popup) {
  auto* model = ScreenModel();
  if (!model || !response.AfterBaseUnit) return;
  if (popup) popup->ClosePopup();
  SelectCell(response.SkillNo);
  auto unit = std::make_shared<UnitModel>(*response.AfterBaseUnit);
  model->SetUnitInfoModel(unit);
  // The slot's skill, not the one at position SkillNo - 1: the list skips empty slots.
  model->AfterSkillInfoModel = CharacterSkillStrengthenRules::FindSkill(*unit, response.SkillNo);
  model->SuccessStatus = response.SuccessStatus;
  const int32_t beforeLevel = model->BeforeSkillInfoModel ? model->BeforeSkillInfoModel->SkillLevel() : 0;
  if (model->AfterSkillInfoModel)
    SeeLine::Print("see: skill strengthen result unit " + std::to_string(unit->UnitId) + " skill " +
                   std::to_string(response.SkillNo) + " grade " + std::to_string(response.SuccessStatus) + " level " +
                   std::to_string(beforeLevel) + " -> " + std::to_string(model->AfterSkillInfoModel->SkillLevel()) + " exp " +
                   std::to_string(model->AfterSkillInfoModel->CurrentExp()) + " money " + std::to_string(response.LastMoney));
  effectPlaying_ = true;
  upgradeResultShown_ = false;
  auto* stage = _stageEffectPresenter.get();
  // The fill starts directly where no flight can play; otherwise it waits for the callback of
  // PlayGatherEffect.
  if (!stage || gatherStarts_.empty()) {
    StartExpAnimation();
    return;
  }
  // One flight goes out per chosen size, however many pieces of it were used.
  for (const auto& start : gatherStarts_) stage->AddGatherEffect(start.first, start.second, gatherTarget_, 0.0f);
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  stage->PlayGatherEffect([self] {
    if (self) self->StartExpAnimation();
  });
}

// Looks the cell up by the skill as it was before the request, which is what cells_ still holds
// while the effects run. Callers must expect null and go on without the cell's animation.
CharacterSkillStrengthenViewCell* CharacterSkillStrengthenScreenPresenter::SelectedViewCell() const {
  auto* model = ScreenModel();
  auto* view = View();
  if (!model || !view || !view->_scrollPresenter || !model->BeforeSkillInfoModel) return nullptr;
  return view->_scrollPresenter->GetExpProcessingCell(*model->BeforeSkillInfoModel);
}

// Plays the fill between the two recorded skills. With no cell or no skill to count, it goes
// straight to the result, so the chain still reaches EndEffects and the header comes back.
void CharacterSkillStrengthenScreenPresenter::StartExpAnimation() {
  auto* model = ScreenModel();
  auto* stage = _stageEffectPresenter.get();
  CharacterSkillStrengthenViewCell* cell = SelectedViewCell();
  if (!model || !cell || !model->BeforeSkillInfoModel || !model->AfterSkillInfoModel) {
    if (stage) stage->SkipScreenHide();
    ShowUpgradeResult();
    return;
  }
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  engine::Ref<CharacterSkillStrengthenViewCell> cellRef(cell);
  // A tap on the skip screen while the gauge counts stops it and shows the result at once.
  if (stage)
    stage->SetSkipEvent([self, cellRef] {
      // A tap while no fill is running does nothing, so it cannot bring up the result early or a
      // second time.
      if (!self || !cellRef || !cellRef->IsCoroutineStart) return;
      cellRef->StopExpProcessing();
      self->ShowUpgradeResult();
    });
  const SkillInfoModel& before = *model->BeforeSkillInfoModel;
  const SkillInfoModel& after = *model->AfterSkillInfoModel;
  cell->StartExpProcessing(before.ExpRate(), before.SkillLevel(), after.ExpRate(), after.SkillLevel(), [self] {
    if (!self) return;
    if (self->_stageEffectPresenter) self->_stageEffectPresenter->SkipScreenHide();
    self->ShowUpgradeResult();
  });
}

// The fill's end and a skip tap can both lead here; upgradeResultShown_ lets the first one
// through. The new skill goes into the cell data now, so the redraw shows the final level and rate
// even when the fill was cut short.
void CharacterSkillStrengthenScreenPresenter::ShowUpgradeResult() {
  auto* model = ScreenModel();
  if (!model || upgradeResultShown_) return;
  upgradeResultShown_ = true;
  if (selectedCell_ && model->AfterSkillInfoModel) cells_[*selectedCell_].SkillData = *model->AfterSkillInfoModel;
  RedrawCells();
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  auto* stage = _stageEffectPresenter.get();
  if (!stage) {
    EndEffects();
    return;
  }
  const int32_t beforeLevel = model->BeforeSkillInfoModel ? model->BeforeSkillInfoModel->SkillLevel() : 0;
  const int32_t afterLevel = model->AfterSkillInfoModel ? model->AfterSkillInfoModel->SkillLevel() : beforeLevel;
  stage->ShowStrengthenResult(model->SuccessStatus, beforeLevel, afterLevel, [self] {
    if (self) self->EndEffects();
  });
}

// Ends an upgrade's effects once; effectPlaying_ is the guard against a second call. The tutorial
// check comes last because the upgrade may have brought the skill to its cap.
void CharacterSkillStrengthenScreenPresenter::EndEffects() {
  if (!effectPlaying_) return;
  effectPlaying_ = false;
  SetHeaderEnabled(true);
  SkillLimitBreakTutorialCheck();
}

void CharacterSkillStrengthenScreenPresenter::OnLimitBreakButtonClicked(const SkillInfoModel& skill) {
  auto* model = ScreenModel();
  if (!model) return;
  // The skill is recorded at the tap, before any request, because the result effect and the result
  // popup take the old level and cap from it.
  model->BeforeSkillInfoModel = skill;
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  openLimitBreakPopup_ = LudraPopupManager::CreateOncePopup<CharacterSkillLimitBreakPopup>(
      CharacterSkillLimitBreakPopup::PrefabPath, [self, skill](CharacterSkillLimitBreakPopup* popup) {
        popup->Fill(skill);
        popup->OnOkButtonClickedListener = [self](const SkillInfoModel& s, const SkillLimitBreakConditionsModel& c) {
          if (self) self->OnStartLimitBreakClicked(s, c);
        };
      });
  if (openLimitBreakPopup_) openLimitBreakPopup_->Open();
}

void CharacterSkillStrengthenScreenPresenter::OnStartLimitBreakClicked(const SkillInfoModel& skill,
                                                                       const SkillLimitBreakConditionsModel& conditions) {
  auto* model = ScreenModel();
  if (!model || !model->UnitData || requesting_) return;
  const SkillLimitBreakRequestValues v = CharacterSkillStrengthenRules::LimitBreakRequest(*model->UnitData, skill, conditions);
  SetHeaderEnabled(false);
  requesting_ = true;
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  // The two callbacks share this flag: the first sets it on an answer and the second reads it. A
  // refused request gives the header back at once, while a successful one leaves that to
  // FinishLimitBreak.
  auto ok = std::make_shared<bool>(false);
  StartCoroutine(UnitSkillApiClient::RequestUnitSkillLimitBreakEnumerator(
      v.BaseUnit, v.NowMoney, v.SkillNo, v.NowUnitSkillLimitBreakMaterialList, v.UseMoney, v.UseUnitSkillLimitBreakMaterialList,
      [self, conditions, ok](const ResponseUnitSkillLimitBreak& r) {
        *ok = true;
        if (self) self->OnLimitBreakSuccess(r, conditions);
      },
      [self, ok] {
        if (!self) return;
        self->requesting_ = false;
        // A refused limit break leaves the screen usable again.
        if (!*ok) SetHeaderEnabled(true);
      }));
}

// Starts the limit break's effects from the answer. The status board shows the new unit at once,
// while the cell gets just its new cap: level 10 at cap 10, raised to cap 20, reads 10 out of 20.
// The rest of the cell is redrawn in FinishLimitBreak.
void CharacterSkillStrengthenScreenPresenter::OnLimitBreakSuccess(const ResponseUnitSkillLimitBreak& response,
                                                                  const SkillLimitBreakConditionsModel& conditions) {
  auto* model = ScreenModel();
  auto* view = View();
  if (!model || !response.AfterBaseUnit) return;
  SelectCell(response.SkillNo);
  auto unit = std::make_shared<UnitModel>(*response.AfterBaseUnit);
  model->SetUnitInfoModel(unit);
  model->AfterSkillInfoModel = CharacterSkillStrengthenRules::FindSkill(*unit, response.SkillNo);
  effectPlaying_ = true;
  if (view) view->SetCharacter(*unit);
  SetEmission(conditions.BonusType(), true);
  const int32_t oldLevel = model->BeforeSkillInfoModel ? model->BeforeSkillInfoModel->SkillLevel() : 0;
  const int32_t newCap = model->AfterSkillInfoModel ? model->AfterSkillInfoModel->CurrentLevelMax() : oldLevel;
  const int32_t oldCap = model->BeforeSkillInfoModel ? model->BeforeSkillInfoModel->CurrentLevelMax() : oldLevel;
  SeeLine::Print("see: skill limit break result unit " + std::to_string(unit->UnitId) + " skill " +
                 std::to_string(response.SkillNo) + " level " + std::to_string(oldLevel) + " cap " + std::to_string(oldCap) +
                 " -> " + std::to_string(newCap) + " limit break " +
                 std::to_string(model->AfterSkillInfoModel ? model->AfterSkillInfoModel->LimitBreakCount() : 0) + " money " +
                 std::to_string(response.LastMoney));
  CharacterSkillStrengthenViewCell* cell = SelectedViewCell();
  if (cell && cell->_presenter && cell->_presenter->_view) cell->_presenter->_view->SetLevel(oldLevel, newCap);
  engine::Ref<CharacterSkillStrengthenScreenPresenter> self(this);
  engine::Ref<CharacterSkillStrengthenViewCell> cellRef(cell);
  // Draw lights mark k when the count is above k, so the newest mark is one below the new count: a
  // count of 3 lights mark 2. Without a found skill this is 0, which lights nothing.
  const int32_t mark = model->AfterSkillInfoModel ? model->AfterSkillInfoModel->LimitBreakCount() - 1 : 0;
  // After the result effect the new mark lights up under the skip screen, which takes no tap.
  auto markEffect = [self, cellRef, mark, conditions] {
    if (!self) return;
    if (auto* stage = self->_stageEffectPresenter.get()) {
      stage->SkipScreenShow();
      // With the listener cleared, a tap or the back key does nothing here, so a skip event set by
      // an earlier upgrade cannot run during the mark's effect.
      if (stage->_view) stage->_view->OnSkipListener = nullptr;
    }
    auto finish = [self, conditions] {
      if (self) self->FinishLimitBreak(conditions);
    };
    if (cellRef)
      cellRef->StartLimitBreakEffect(mark, finish);
    else
      finish();
  };
  // A missing stage is stepped over here and a missing cell above, so FinishLimitBreak is reached
  // either way.
  if (_stageEffectPresenter)
    _stageEffectPresenter->ShowSkillLimitBreakResult(oldLevel, newCap, markEffect);
  else
    markEffect();
}

// Gives the screen back: effectPlaying_ drops, the skip screen hides and the header returns. The
// result popup then opens over cells that have already been redrawn with the new skill.
void CharacterSkillStrengthenScreenPresenter::FinishLimitBreak(SkillLimitBreakConditionsModel conditions) {
  auto* model = ScreenModel();
  if (!model || !effectPlaying_) return;
  effectPlaying_ = false;
  if (_stageEffectPresenter) _stageEffectPresenter->SkipScreenHide();
  SetHeaderEnabled(true);
  // Turned off before the cell data changes, so the lookup works on the same cells as when it was
  // turned on.
  SetEmission(conditions.BonusType(), false);
  if (selectedCell_ && model->AfterSkillInfoModel) cells_[*selectedCell_].SkillData = *model->AfterSkillInfoModel;
  RedrawCells();
  const int32_t beforeMax = model->BeforeSkillInfoModel ? model->BeforeSkillInfoModel->CurrentLevelMax() : 0;
  const int32_t afterMax = model->AfterSkillInfoModel ? model->AfterSkillInfoModel->CurrentLevelMax() : beforeMax;
  auto* result = LudraPopupManager::CreateOncePopup<CharacterSkillLimitBreakResultPopup>(
      CharacterSkillLimitBreakResultPopup::PrefabPath, [beforeMax, afterMax, conditions](CharacterSkillLimitBreakResultPopup* p) {
        p->SetBeforeLevelMaxText(beforeMax);
        p->SetAfterLevelMaxText(afterMax);
        p->SetBonusText(Localization::Get(conditions.BonusTypeString()), conditions.Bonus());
      });
  if (result) result->Open();
}

// Lights the cell's cap text and, on the status board, the one value the bonus belongs to; a type
// outside 1 to 4 lights the cap text alone. The type must be the same for on and off, or a value
// would stay lit.
void CharacterSkillStrengthenScreenPresenter::SetEmission(int32_t bonusType, bool on) {
  if (CharacterSkillStrengthenViewCell* cell = SelectedViewCell()) cell->SetMaxLevelTextEmission(on);
  auto* view = View();
  StatusBoardPresenter* board = view ? view->StatusBoard.get() : nullptr;
  if (!board) return;
  switch (bonusType) {
    case 1: board->SetHpTextEmission(on); break;
    case 2: board->SetOffenseTextEmission(on); break;
    case 3: board->SetDefenseTextEmission(on); break;
    case 4: board->SetSpeedTextEmission(on); break;
    default: break;
  }
}

// The skip screen is tested first: it can be up while effectPlaying_ is set, and the test for that
// would swallow the key. After that the key is ignored as long as effects, a modal layer, a header
// switched off or a request hold the screen.
void CharacterSkillStrengthenScreenPresenter::AndroidBack() {
  // Over the skip screen the key is a tap on it.
  if (auto* stage = _stageEffectPresenter.get(); stage && stage->IsActiveSkipScreen()) {
    if (stage->_view && stage->_view->OnSkipListener) stage->_view->OnSkipListener();
    return;
  }
  if (effectPlaying_) return;
  auto* modal = LudraModalManager::Instance();
  auto* header = UIRootManager::HeaderOrNull();
  if (modal && modal->IsActiveModal()) return;
  if (header && !header->HeaderBtnEnabled()) return;
  if (requesting_) return;
  OnBackScreen();
}

void CharacterSkillStrengthenScreenPresenter::OnBackScreen() { BackToParentKeepingIt(); }

std::function<void()> CharacterSkillStrengthenScreenPresenter::GetTutorialBtnClickedEvent() {
  // Captures nothing, so one function serves for the whole run and can be called after this
  // presenter has gone.
  static const std::function<void()> open = [] {
    TutorialStateHelper::OpenPersonalTutorialSelect(CharacterSkillStrengthenListScreenPresenter::SkillStrengthenHelpButtons());
  };
  return open;
}

// ---- templates ----

void RegisterCharacterSkillStrengthenScreenTemplates() {
  using namespace PopupLayout;
  CharacterImagePresenter::RegisterTemplate();
  const std::string name(ScreenNameText(ScreenName::CharacterSkillStrengthenScreen));
  engine::Templates::Register(name, [name] {
    CharacterSkillStrengthenScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<CharacterSkillStrengthenScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    view->_frameBackground = CharacterScreenLayout::MakeFrameBackground(t, {420, 0}, {900, 900});
    view->StatusBoard = CharacterScreenLayout::MakeStatusBoard(t, {420, 250}, {860, 360});
    engine::GameObject* imageRoot = MakeRect("CharacterImageRoot", t, {-450, 0}, {1024, 1024});
    view->_characterImageRoot = imageRoot->transform();
    view->_flickDetector = imageRoot->AddComponent<FlickImageDetector>();
    view->_unitEffectRoot = MakeRect("UnitEffectRoot", t, {-450, 0}, {10, 10})->transform();
    view->_detailButton = MakeButton("DetailButton", t, {780, -440}, {160, 70});
    // The list fills the frame between the status board and the detail button, neither under it.
    engine::GameObject* skillList = MakeRect("SkillStrengthenScroll", t, {420, -165}, {860, 470});
    // At a height of 470 centred on -165, the list runs from 70 down to -400. It meets the board's
    // lower edge (250 - 180 = 70) and stays 5 above the detail button's upper edge (-440 + 35 =
    // -405), so a change to one of these sizes needs the others checked.
    skillList->AddComponent<CharacterSkillTabView>();
    view->_scrollPresenter = skillList->AddComponent<CharacterSkillStrengthenScrollPresenter>();
    view->_scrollPresenter->ScrollView =
        CharacterSkillStrengthenScrollView::Build(MakeRect("SkillStrengthenScrollView", skillList->transform(), {}, {860, 470}));
    view->_leftButton = MakeButton("LeftButton", t, {-880, 0}, {90, 120});
    view->_rightButton = MakeButton("RightButton", t, {-40, 0}, {90, 120});
    // The stage effect over everything: the flights from the popup's icons into the skill's cell.
    OutGameEffectLoader::RegisterViewTemplates();
    engine::GameObject* fx = MakeRect("SkillStrengthenStageEffect", t, {}, {1920, 1080});
    auto* fxView = fx->AddComponent<CharacterSkillStrengthenStageEffectView>();
    fxView->_gatherEffectRoot = MakeRect("GatherEffectRoot", fx->transform(), {}, {10, 10})->transform();
    engine::GameObject* flight = MakeRect("GatherEffect", fx->transform(), {}, {10, 10});
    fxView->_gatherEffectPrefab = flight->AddComponent<GatherEffect>();
    // This flight is the sample the stage view keeps as its prefab, so it is switched off and does
    // not show on the screen.
    flight->SetActive(false);
    fxView->_effectBezierPathS = CharacterStrengthenScreenPresenter::DemoBezierPath(0.6f, 1.0f);
    fxView->_effectBezierPathM = CharacterStrengthenScreenPresenter::DemoBezierPath(0.7f, 1.5f);
    fxView->_effectBezierPathL = CharacterStrengthenScreenPresenter::DemoBezierPath(0.8f, 2.0f);
    fxView->_skipScreen = MakeButton("SkipScreen", fx->transform(), {}, {1920, 1080});
    // The button covers the full 1920 by 1080, so left on it would lie over the list and the other
    // buttons; it is off until the effects show it.
    fxView->_skipScreen->gameObject()->SetActive(false);
    fxView->_effectLoader._effectObjects.push_back(
        {OutGameEffectConst::EffectType::Success,
         OutGameEffectLoader::MakeEffectTemplate<OutGameSuccessEffect>(fx->transform())});
    fxView->_effectLoader._effectObjects.push_back(
        {OutGameEffectConst::EffectType::SkillLimitBreak,
         OutGameEffectLoader::MakeEffectTemplate<OutGameSkillLimitBreakEffect>(fx->transform())});
    auto* fxPresenter = fx->AddComponent<CharacterSkillStrengthenStageEffectPresenter>();
    fxPresenter->_view = fxView;
    // Without this link the presenter still runs, but it goes from the answer straight to the exp
    // fill and ends without a result effect.
    root->GetComponent<CharacterSkillStrengthenScreenPresenter>()->_stageEffectPresenter = fxPresenter;
    return root;
  });
  engine::Templates::Register(CharacterSkillStrengthenPopup::PrefabPath, [] {
    CharacterSkillStrengthenPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<CharacterSkillStrengthenPopup>(CharacterSkillStrengthenPopup::PrefabPath, 700, true, p, inner);
    // The contents' group is the one the popup fades out as a strengthening starts.
    p->_contensCanvasGroup = p->contents->GetComponent<engine::CanvasGroup>();
    const char* sizes[] = {"MaterialS", "MaterialM", "MaterialL"};
    engine::Ref<UseMaterialIconPresenter>* icons[] = {&p->UseMaterialS, &p->UseMaterialM, &p->UseMaterialL};
    for (int i = 0; i < 3; ++i) *icons[i] = UseMaterialIconPresenter::MakeTemplate(sizes[i], inner, {-160.0f + 160 * i, 60});
    p->_okButton = MakeButton("OkButton", inner, {0, -180}, {200, 60});
    p->_getRouteButton = MakeButton("GetRouteButton", inner, {200, 160}, {60, 60});
    p->_paramPresenter = CharacterSkillStrengthenParamPresenter::MakeTemplate(inner, {0, 220});
    return root;
  });
  engine::Templates::Register(CharacterSkillLimitBreakResultPopup::PrefabPath, [] {
    CharacterSkillLimitBreakResultPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<CharacterSkillLimitBreakResultPopup>(CharacterSkillLimitBreakResultPopup::PrefabPath, 500, false, p, inner);
    p->_beforeLevelMax = MakeText("BeforeLevelMax", inner, {-150, 80}, {250, 50});
    p->_afterLevelMax = MakeText("AfterLevelMax", inner, {150, 80}, {250, 50});
    p->_bonusText = MakeText("BonusText", inner, {0, 0}, {500, 50});
    p->_okButton = MakeButton("OkButton", inner, {0, -150}, {200, 60});
    return root;
  });
  engine::Templates::Register(CharacterSkillLimitBreakPopup::PrefabPath, [] {
    CharacterSkillLimitBreakPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<CharacterSkillLimitBreakPopup>(CharacterSkillLimitBreakPopup::PrefabPath, 600, true, p, inner);
    p->_popupMainCanvasGroup = p->contents->GetComponent<engine::CanvasGroup>();
    p->_needMoneyText = MakeRect("NeedMoneyText", inner, {0, -80}, {300, 40})->AddComponent<LudraTextMeshProText>();
    p->_limitBreakBonusText = MakeRect("LimitBreakBonusText", inner, {40, 200}, {400, 40})->AddComponent<LudraTextMeshProText>();
    p->_limitBreakBonusIcon = MakeRect("LimitBreakBonusIcon", inner, {-200, 200}, {40, 40})->AddComponent<LudraImageCustom>();
    const char* slots[] = {"NeedMaterialS", "NeedMaterialM", "NeedMaterialL"};
    engine::Ref<engine::GameObject>* roots[] = {&p->_needMaterialParentS, &p->_needMaterialParentM, &p->_needMaterialParentL};
    engine::Ref<engine::Transform>* parents[] = {&p->_needMaterialIconParentS, &p->_needMaterialIconParentM,
                                                 &p->_needMaterialIconParentL};
    engine::Ref<LudraButton>* routes[] = {&p->_needMaterialSGetRouteDescriptionButton,
                                          &p->_needMaterialMGetRouteDescriptionButton,
                                          &p->_needMaterialLGetRouteDescriptionButton};
    // The three arrays run in the order S, M, L, so one index ties together a slot's root, icon
    // parent and route button. The effect root gets the slot's own centre, at x -180, 0 or 180,
    // and the balls start in the order in which the roots are added here.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* slot = MakeRect(slots[i], inner, {-180.0f + 180 * i, 60}, {160, 240});
      *roots[i] = slot;
      *parents[i] = MakeRect("IconParent", slot->transform(), {0, 20}, {160, 200})->transform();
      *routes[i] = MakeButton("GetRouteDescriptionButton", slot->transform(), {60, -100}, {50, 50});
      p->_limitBreakEffectRoot.emplace_back(
          MakeRect("LimitBreakEffectRoot" + std::to_string(i), inner, {-180.0f + 180 * i, 60}, {10, 10})->transform());
    }
    p->_okButton = MakeButton("OkButton", inner, {0, -150}, {200, 60});
    return root;
  });
  // The light ball of a limit break's start (the asset's own effect replaces it where one is
  // delivered).
  const std::string start = ResourcePathUtility::GetOutGameEffectLimitBreakStartPath();
  // A template already registered under this path stays, whatever put it there.
  if (!engine::Templates::Has(start))
    engine::Templates::Register(start, [] {
      engine::GameObject* g = engine::GameObject::CreateUI("LimitBreakStartEffect");
      g->rectTransform()->SetSizeDelta({120, 120});
      g->AddComponent<engine::Image>();
      return g;
    });
}

}  // namespace Ludra
