#include "client/features/investigation/investigation_party_formation_popup.h"

#include <optional>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/investigation/investigation_popups.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/investigation_api_utility.h"
#include "client/protocol/messages/investigation.records.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/common/popup/common_popup_utility.h"
#include "client/ui/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

constexpr int32_t kFormationAutoLottery = 6703;

void FormationShow(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}

void FormationModal(bool on) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(Zel::UI::Popup::ModalType::Common, on);
}

}  // namespace

// ---- cells ----

void InvestigationCharacterListIconScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_button);
  for (auto* g : {&_tapGuard, &_away, &_inParty, &_notCondition, &_sameCharacter}) map.Remap(*g);
}

void InvestigationCharacterListIconScrollViewCell::Awake() {
  engine::Ref<InvestigationCharacterListIconScrollViewCell> self = this;
  if (LudraButton* b = _button.get())
    b->AddClickListener([self] {
      if (auto* c = self.get(); c && c->OnClicked) c->OnClicked(c);
    });
}

void InvestigationCharacterListIconScrollViewCell::SetupData(const InvestigationCharacterCellData& data) {
  Data = data;
  UpdateInvestigationStateIcon();
}

void InvestigationCharacterListIconScrollViewCell::UpdateInvestigationStateIcon() {
  if (!Data) return;
  const InvestigationCellStateIcons icons = InvestigationStateIconsOf(*Data);
  FormationShow(_tapGuard, icons.tapGuard);
  FormationShow(_away, icons.away);
  FormationShow(_sameCharacter, icons.sameCharacter);
  FormationShow(_notCondition, icons.notCondition);
  FormationShow(_inParty, icons.inParty);
}

// ---- the popup ----

void InvestigationPartyFormationPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_startButton);
  map.Remap(_rewardDetailButton);
  map.Remap(_bonusText);
  map.Remap(_conditionText);
  map.Remap(_listContent);
  for (auto& s : _slotIcons) map.Remap(s);
  map.Remap(_startEffect);
  map.Remap(detail_);
  for (auto& c : cellViews_) map.Remap(c);
}

InvestigationCharacterListIconScrollViewCell* InvestigationPartyFormationPopup::CellOf(int32_t unitId) const {
  for (const auto& c : cellViews_)
    if (c && c->Data && c->Data->UnitId() == unitId) return c.get();
  return nullptr;
}

void InvestigationPartyFormationPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  if (initialized_) return;
  initialized_ = true;
  for (auto& s : _slotIcons)
    if (s) s->gameObject()->SetActive(false);
  if (engine::Text* t = _bonusText.get()) t->SetText(InvestigationPartyFormationRules::BonusCountText(0));
  if (engine::Text* t = _conditionText.get()) t->SetText(Info().UnitConditionText.value_or(""));
  engine::Ref<InvestigationPartyFormationPopup> self = this;
  if (LudraButton* b = _startButton.get()) {
    b->onClick.RemoveAllListeners();
    b->AddClickListener([self] {
      if (auto* p = self.get()) p->OnStartButton();
    });
  }
  if (LudraButton* b = _rewardDetailButton.get()) {
    b->onClick.RemoveAllListeners();
    b->AddClickListener([self] {
      if (auto* p = self.get()) p->OnRewardDetailButton();
    });
  }
  // Until the sort menu reports the device's settings: by level, highest first.
  OnCharacterSortSettingDataChanged(CharacterSortSettings(SortType::Level, nullptr, false));
}

void InvestigationPartyFormationPopup::OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings) {
  std::vector<std::shared_ptr<UnitModel>> units;
  if (const auto& player = DataManager::PlayerData())
    for (const auto& info : player->UnitList) units.push_back(std::make_shared<UnitModel>(info));
  const auto shared = ResponseInvestigationTop::GetInvestigationInfoShared(Info().No);
  const std::vector<int32_t> allowed =
      shared ? shared->AvailableUnitIdList.value_or(std::vector<int32_t>{}) : std::vector<int32_t>{};
  cells_ = InvestigationPartyFormationRules::BuildCells(settings, units, allowed,
                                                        ResponseInvestigationTop::InvestigationingUnitIdListShared());
  InvestigationPartyFormationRules::ReapplySelection(cells_, model_);
  for (auto& c : cellViews_)
    if (c) engine::Object::Destroy(c->gameObject());
  cellViews_.clear();
  engine::Transform* parent = _listContent ? _listContent->transform() : transform();
  engine::Ref<InvestigationPartyFormationPopup> self = this;
  for (size_t i = 0; i < cells_.size(); ++i) {
    engine::GameObject* g = engine::InstantiateTemplate("InvestigationCharacterListIconScrollViewCell", parent);
    if (!g) continue;
    g->SetName("Unit" + std::to_string(cells_[i].UnitId()));
    g->rectTransform()->SetAnchoredPosition(
        {-300.0f + CellSize * static_cast<float>(i % 5), -CellSize * static_cast<float>(i / 5)});
    auto* cell = g->GetComponent<InvestigationCharacterListIconScrollViewCell>();
    cell->SetupData(cells_[i]);
    cell->OnClicked = [self](InvestigationCharacterListIconScrollViewCell* c) {
      if (auto* p = self.get()) p->OnCellTapped(c);
    };
    cellViews_.push_back(cell);
  }
}

void InvestigationPartyFormationPopup::RefreshCells() {
  for (auto& view : cellViews_) {
    if (!view || !view->Data) continue;
    for (const auto& c : cells_)
      if (c.UnitId() == view->Data->UnitId()) view->SetupData(c);
  }
}

void InvestigationPartyFormationPopup::OnCellTapped(InvestigationCharacterListIconScrollViewCell* cell) {
  if (!cell || !cell->Data) return;
  const InvestigationCharacterCellData tapped = *cell->Data;
  for (auto& c : cells_)
    if (c.UnitId() == tapped.UnitId()) {
      if (!InvestigationPartyFormationRules::Tap(cells_, model_, c)) return;
      break;
    }
  RefreshCells();
  ShowSelectCharacters();
}

void InvestigationPartyFormationPopup::ShowSelectCharacters() {
  if (engine::Text* t = _bonusText.get()) t->SetText(InvestigationPartyFormationRules::BonusCountText(model_.MemberCount() - 1));
  for (auto& s : _slotIcons)
    if (s) s->gameObject()->SetActive(false);
  engine::Ref<InvestigationPartyFormationPopup> self = this;
  for (size_t i = 0; i < model_.SelectUnitInfoModels.size() && i < _slotIcons.size(); ++i) {
    InvestigationCharacterListIconScrollViewCell* slot = _slotIcons[i].get();
    if (!slot) continue;
    slot->gameObject()->SetActive(true);
    slot->Data = model_.SelectUnitInfoModels[i];
    slot->OnClicked = [self](InvestigationCharacterListIconScrollViewCell* s) {
      auto* p = self.get();
      if (!p || !s || !s->Data) return;
      s->gameObject()->SetActive(false);
      InvestigationPartyFormationRules::RemoveFromSlot(p->cells_, p->model_, *s->Data);
      if (engine::Text* t = p->_bonusText.get())
        t->SetText(InvestigationPartyFormationRules::BonusCountText(p->model_.MemberCount() - 1));
      p->RefreshCells();
    };
  }
}

void InvestigationPartyFormationPopup::OnStartButton() {
  if (model_.IsNotSelectedParty() || starting_) return;
  IApiUi& ui = ApiServices::Ui();
  engine::Ref<InvestigationPartyFormationPopup> self = this;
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
  starting_ = true;
  std::optional<ResponseInvestigationStart> answer;
  std::optional<int32_t> refused;
  engine::Steps request = InvestigationApiUtility::RequestInvestigationStartEnumerator(
      Info().No, model_.GetPartyIdList(), [&answer](const ResponseInvestigationStart& r) { answer = r; },
      [&refused](int32_t code) { refused = code; });
  co_yield request;
  starting_ = false;
  if (refused) {
    if (*refused != kFormationAutoLottery) co_return;  // the request layer's own handling
    Close();
    IApiUi& ui = ApiServices::Ui();
    PopupContent popup;
    popup.kind = PopupKind::SimpleS;
    popup.title = ui.Localize("InvestigationAutoRefreshPopupTitle");
    popup.text = ui.Localize("InvestigationAutoRefreshPopupDescription");
    popup.buttons.push_back({ui.Localize("ConfirmText"), true, [] {
                               if (auto* m = LudraTransitionScreenManager::Instance())
                                 m->DisposeMoveScreen(ScreenName::InvestigationTop, LoadingConst::Type::Black);
                             }});
    ui.OpenPopup(std::move(popup));
    co_return;
  }
  if (!answer || !answer->InvestigationInfo) {
    Zel::Common::DebugLog::LogError("response empty");
    co_return;
  }
  if (started_) started_(*answer->InvestigationInfo, detail_.get());
  std::vector<int32_t> variations;
  for (int32_t id : answer->InvestigationInfo->InvestigationingUnitIdList.value_or(std::vector<int32_t>{})) {
    if (id == 0) continue;
    if (auto unit = MasterUnitAccessor::GetUnit(id))
      variations.push_back(unit->variation_id);
    else
      Zel::Common::DebugLog::LogWarning("Investigation: no master unit " + std::to_string(id));
  }
  engine::Steps effect = StartEffectEnumerator(std::move(variations));
  co_yield effect;
  Close();
}

engine::Steps InvestigationPartyFormationPopup::StartEffectEnumerator(std::vector<int32_t> variationIds) {
  InvestigationStartEffect* effect = _startEffect.get();
  if (!effect) co_return;
  FormationModal(true);
  engine::Steps load = InvestigationStartEffect::LoadAsset(variationIds);
  co_yield load;
  auto ended = std::make_shared<bool>(false);
  if (InvestigationStartEffect* e = _startEffect.get()) e->StartEffect(variationIds, [ended] { *ended = true; });
  engine::WaitUntil done{[ended, this] { return *ended || !_startEffect; }};
  co_yield done;
  FormationModal(false);
}

void InvestigationPartyFormationPopup::OnRewardDetailButton() {
  const InvestigationInfo info = Info();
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
  auto cellParts = [](engine::GameObject* root) {
    auto* cell = root->AddComponent<InvestigationCharacterListIconScrollViewCell>();
    engine::Transform* t = root->transform();
    cell->_button = MakeButton("Button", t, {}, {110, 110});
    cell->_tapGuard = MakeRect("TapGuard", t, {}, {110, 110});
    cell->_away = MakeRect("Away", t, {0, 40}, {100, 24});
    cell->_inParty = MakeRect("InParty", t, {0, 40}, {100, 24});
    cell->_notCondition = MakeRect("NotCondition", t, {0, -40}, {100, 24});
    cell->_sameCharacter = MakeRect("SameCharacter", t, {0, -40}, {100, 24});
    for (auto* g : {&cell->_tapGuard, &cell->_away, &cell->_inParty, &cell->_notCondition, &cell->_sameCharacter})
      (*g)->SetActive(false);
    return cell;
  };
  engine::Templates::Register("InvestigationCharacterListIconScrollViewCell", [cellParts] {
    engine::GameObject* root = MakeRect("InvestigationCharacterListIconScrollViewCell", nullptr, {}, {110, 110});
    cellParts(root);
    return root;
  });
  engine::Templates::Register(InvestigationPartyFormationPopup::PrefabPath, [cellParts] {
    InvestigationPartyFormationPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<InvestigationPartyFormationPopup>(InvestigationPartyFormationPopup::PrefabPath, 1000, true, popup, inner);
    popup->_conditionText = MakeText("ConditionText", inner, {0, 420}, {700, 40});
    popup->_listContent = MakeRect("List", inner, {0, 300}, {700, 420})->rectTransform();
    for (int i = 0; i < 4; ++i)
      popup->_slotIcons.push_back(
          cellParts(MakeRect("Slot" + std::to_string(i + 1), inner, {-240.0f + 160 * i, -200}, {110, 110})));
    popup->_bonusText = MakeText("BonusText", inner, {0, -300}, {400, 40});
    popup->_rewardDetailButton = MakeButton("RewardDetailButton", inner, {-200, -400}, {240, 70});
    popup->_startButton = MakeButton("StartButton", inner, {200, -400}, {240, 70});
    engine::GameObject* effect = MakeRect("StartEffect", root->transform(), {}, {1000, 600});
    auto* e = effect->AddComponent<InvestigationStartEffect>();
    e->_root = MakeRect("Root", effect->transform(), {}, {1000, 600});
    for (int i = 0; i < 4; ++i)
      e->_placeRoots.push_back(MakeRect("Place" + std::to_string(i + 1), e->_root->transform(), {}, {200, 400}));
    e->EndAnimation();
    popup->_startEffect = e;
    return root;
  });
}

}  // namespace Ludra
