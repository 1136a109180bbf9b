/*
 * Fills and builds the two enemy popups and their templates. Each Show creates a popup, hands it
 * its data in the preparing callback and then opens it. The status popup works in two stages:
 * initialisation clears the enemy blocks and makes the status lists, and the end of the opening
 * fills both from the kept enemies. The detail popup is filled completely before it opens. The
 * builders at the end lay out the objects behind both template names, and blocks, lists and
 * positions are matched by index throughout.
 */
#include "client/battle/presentation/panels/enemy_status_popups.h"

#include "engine/run_reset_value.h"

#include "client/battle/rules/battle_constants.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"

namespace Ludra {

// ---- enemy block ------------------------------------------------------------------------------

void EnemyStatusInfoView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_canvasGroup);
  // Walks the addresses of the members so that Remap changes the references themselves and not
  // copies of them. Without it a cloned block would keep pointing at the texts of the block it was
  // cloned from.
  for (auto* t : {&_enemyNameText, &_enemyTribalText, &_enemyNoneText}) map.Remap(*t);
}

void EnemyStatusInfoView::ClearView() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  if (_enemyNameText) _enemyNameText->SetText("");
  if (_enemyTribalText) _enemyTribalText->SetText("");
  // Initialize clears every block before the popup opens, so this warning also appears on ordinary
  // openings, not just for a defeated enemy.
  Zel::Common::DebugLog::LogWarning("[EnemyStatusInfoView.ClearView] " + gameObject()->name() + " shows no enemy");
  EnableEnemyNoneText(true);
}

void EnemyStatusInfoView::SetView(const std::shared_ptr<EnemyBattleDataModel>& enemy) {
  // A null enemy leaves the block as it was and does not clear it. The popup's SetEnemyStatus
  // sends null enemies to ClearView instead.
  if (!enemy) return;
  if (_canvasGroup) _canvasGroup->SetAlpha(1);
  if (_enemyNameText) _enemyNameText->SetText(enemy->UnitName());
  if (_enemyTribalText) _enemyTribalText->SetText(BattleLimitConstants::GetTribeName(enemy->Tribe()));
  EnableEnemyNoneText(false);
  SetEnemyStatus(*enemy);
}

void EnemyStatusInfoView::EnableEnemyNoneText(bool isEnable) {
  if (!_enemyNoneText) {
    Zel::Common::DebugLog::LogError("[EnemyStatusInfoView.EnableEnemyNoneText] " + gameObject()->name() + " has no none text");
    return;
  }
  // Touches the object only when its state has to change, so repeated calls do not activate or
  // deactivate it again.
  if (_enemyNoneText->gameObject()->activeSelf() != isEnable) _enemyNoneText->gameObject()->SetActive(isEnable);
}

void EnemyStatusInfoView::SetEnemyStatus(const BaseUnitBattleDataModel& unit) {
  // Without a gauge the block shows just its texts. With one, the model is built from the unit's
  // values at this moment, so later HP or SP changes need another call.
  if (!_inGameHpSpGaugePresenter) return;
  _inGameHpSpGaugePresenter->Initialize(InGameHpSpGaugeModel(unit.Role(), static_cast<int32_t>(unit.GetUnitType()),
                                                             unit.CurrentHp(), unit.HpLimit(), unit.CurrentSp(),
                                                             unit.CurrentLevelSpLimit(), unit.CurrentMp()));
  _inGameHpSpGaugePresenter->SetTribe(unit.Tribe());
}

// ---- enemy status info popup ------------------------------------------------------------------

EnemyStatusInfoMenuPopup::EnemyStatusInfoMenuPopup(const EnemyStatusInfoMenuPopup& o)
    : LudraPopupBase(o), _unitStatusDetailRoot(o._unitStatusDetailRoot), _enemyStatusInfoViewList(o._enemyStatusInfoViewList),
      _unitStatusDetailPresenterTemplate(o._unitStatusDetailPresenterTemplate),
      _unitStatusDetailPositions(o._unitStatusDetailPositions) {}

// The copy constructor leaves out the made status lists and the view data, so a clone starts with
// neither and makes its own lists in Initialize. The template name and positions are plain values
// and need no remapping.
void EnemyStatusInfoMenuPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_unitStatusDetailRoot);
  for (auto& v : _enemyStatusInfoViewList) map.Remap(v);
}

// The popup keeps shared pointers to the enemies, so they stay alive as long as its view data
// does. Both `onShowing` handlers are attached before Open, so the first opening is heard. If no
// popup is made, nothing is opened and the caller gets null.
EnemyStatusInfoMenuPopup* EnemyStatusInfoMenuPopup::Show(std::vector<std::shared_ptr<EnemyBattleDataModel>> enemies,
                                                         std::function<void(bool)> onShowing) {
  auto* popup = LudraPopupManager::CreateOncePopup<EnemyStatusInfoMenuPopup>(
      kPrefabPath, [enemies = std::move(enemies), onShowing](EnemyStatusInfoMenuPopup* p) {
        p->openedEvent.Add([onShowing] { Zel::Common::SafeCall(onShowing, true); });
        p->SetDestroyedAction([onShowing] { Zel::Common::SafeCall(onShowing, false); });
        p->SetViewData({enemies});
      });
  if (popup) popup->Open();
  return popup;
}

engine::Steps EnemyStatusInfoMenuPopup::OnInitializeOnce() {
  ZEL_RUN_HOOK(LudraPopupBase::OnInitializeOnce());
  Initialize();
}

// The blocks are filled only after the base's opening steps have run; until then they show the
// cleared state that Initialize left.
engine::Steps EnemyStatusInfoMenuPopup::OnOpenPopupComplete() {
  ZEL_RUN_HOOK(LudraPopupBase::OnOpenPopupComplete());
  SetEnemyStatus();
}

void EnemyStatusInfoMenuPopup::Initialize() {
  for (auto& v : _enemyStatusInfoViewList)
    if (v) v->ClearView();
  // The blocks are cleared on each call, but the lists are made once: a second call would
  // otherwise stack four more on the same places. If none could be made, the next call tries
  // again.
  if (!_unitStatusDetailList.empty()) return;
  engine::Transform* parent = _unitStatusDetailRoot ? _unitStatusDetailRoot.get() : transform();
  for (int32_t i = 0; i < kDetailCount; ++i) {
    engine::GameObject* g = engine::InstantiateTemplate(_unitStatusDetailPresenterTemplate, parent);
    auto* detail = g ? g->GetComponent<UnitStatusDetailPresenter>() : nullptr;
    if (!detail) continue;
    // A list without an entry in the positions keeps the place it was made with.
    if (i < static_cast<int32_t>(_unitStatusDetailPositions.size()))
      g->rectTransform()->SetAnchoredPosition(_unitStatusDetailPositions[static_cast<size_t>(i)]);
    detail->Initialize();
    if (auto* list = detail->ScrollView()) {
      list->Initialize();
      // Starts with no rows; SetEnemyStatus supplies them once the popup has opened.
      list->ActivateRows({});
    }
    detail->ShowImmediate();
    _unitStatusDetailList.emplace_back(detail);
  }
}

// Does nothing until SetViewData has been called and both the blocks and the lists exist.
void EnemyStatusInfoMenuPopup::SetEnemyStatus() {
  if (!_hasViewData || _enemyStatusInfoViewList.empty() || _unitStatusDetailList.empty()) return;
  const auto& enemies = _cacheViewData.EnemyBattleModelList;
  for (size_t i = 0; i < enemies.size(); ++i) {
    const auto& enemy = enemies[i];
    // A missing enemy counts as defeated. The null test comes first and guards the call after it,
    // and `down` then guards the reading of the enemy's statuses below.
    bool down = !enemy || enemy->IsDeadOrKnockedOut();
    // Blocks and lists are bounded separately. With three enemies, indexes 0 to 2 are filled and
    // block 3 stays cleared; a fifth enemy, index 4, gets no status list because kDetailCount is
    // 4.
    if (i < _enemyStatusInfoViewList.size() && _enemyStatusInfoViewList[i]) {
      if (down)
        _enemyStatusInfoViewList[i]->ClearView();
      else
        _enemyStatusInfoViewList[i]->SetView(enemy);
    }
    if (i < static_cast<size_t>(kDetailCount) && i < _unitStatusDetailList.size() && _unitStatusDetailList[i])
      if (auto* list = _unitStatusDetailList[i]->ScrollView())
        list->ActivateRows(down ? std::vector<UnitStatusDetailListModel>{}
                                : UnitStatusDetailListModel::CreateCellDataList(enemy->StatusDataGroup.StatusDataList));
  }
}

// ---- enemy detail popup -----------------------------------------------------------------------

EnemyDetailPopup::EnemyDetailPopup(const EnemyDetailPopup& o)
    : LudraPopupBase(o), _typeImage(o._typeImage), _tribeImage(o._tribeImage), _typeLabel(o._typeLabel),
      _tribeLabel(o._tribeLabel), _button(o._button), IsPrevPopupClose(o.IsPrevPopupClose) {}

// The button token is not copied by the constructor, so a clone starts at -1 and attaches its own
// click listener in Initialize.
void EnemyDetailPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_typeImage);
  map.Remap(_tribeImage);
  map.Remap(_typeLabel);
  map.Remap(_tribeLabel);
  map.Remap(_button);
}

EnemyDetailPopup* EnemyDetailPopup::Show(UnitType unitType, Tribe unitTribe) {
  auto* popup = LudraPopupManager::CreateOncePopup<EnemyDetailPopup>(
      kPrefabPath, [unitType, unitTribe](EnemyDetailPopup* p) { p->Initialize(unitType, unitTribe); });
  if (popup) popup->Open();
  return popup;
}

void EnemyDetailPopup::Initialize(UnitType unitType, Tribe unitTribe) {
  // The token starts at -1 and is replaced on the first call, so calling Initialize again updates
  // the texts and icons without adding a second listener.
  if (_button && buttonToken_ < 0) {
    // The listener holds a checked reference and not a bare `this`, so a click that arrives after
    // the popup is gone does nothing.
    engine::Ref<EnemyDetailPopup> self(this);
    buttonToken_ = _button->AddClickListener([self] {
      if (self) self->OnButtonClicked();
    });
  }
  if (_typeLabel) _typeLabel->SetText(UnitTypeName::Name(static_cast<int32_t>(unitType)));
  if (_tribeLabel) _tribeLabel->SetText(UnitTribeName::Name(static_cast<int32_t>(unitTribe)));
  if (_typeImage) _typeImage->SetSpriteName(SpriteNameUtility::GetUnitTypeSpriteName(unitType, false));
  if (_tribeImage) _tribeImage->SetSpriteName(SpriteNameUtility::GetTribeSpriteName(unitTribe));
}

engine::Steps EnemyDetailPopup::OnOpenPopupBegin() {
  // The same flag guards the closing step below. It must not change while the popup is open, or
  // one of the base's two steps would run without the other.
  if (!IsPrevPopupClose) co_return;
  ZEL_RUN_HOOK(LudraPopupBase::OnOpenPopupBegin());
}

engine::Steps EnemyDetailPopup::OnClosePopupComplete() {
  if (!IsPrevPopupClose) co_return;
  ZEL_RUN_HOOK(LudraPopupBase::OnClosePopupComplete());
}

// ---- templates --------------------------------------------------------------------------------

engine::Hook<EnemyStatusGaugeFactory>& EnemyStatusGaugeSource() {
  // A function-local static is made on the first call, so the factory can be set from any start-up
  // code without depending on the order of static initialisation.
  static engine::RunResetValue<engine::Hook<EnemyStatusGaugeFactory>> source;
  return *source;
}

namespace {

// The blocks are 220 apart and 200 wide, which leaves gaps of 20: indexes 0 to 3 give x = -330,
// -110, 110 and 330, a row centred on zero.
EnemyStatusInfoView* MakeEnemyBlock(engine::Transform* parent, int index) {
  engine::GameObject* g = PopupLayout::MakeRect("EnemyStatusInfoView" + std::to_string(index), parent,
                                                {-330.0f + 220.0f * static_cast<float>(index), 120}, {200, 90});
  auto* view = g->AddComponent<EnemyStatusInfoView>();
  view->_canvasGroup = g->AddComponent<engine::CanvasGroup>();
  view->_enemyNameText = PopupLayout::MakeText("EnemyNameText", g->transform(), {0, 30}, {190, 26});
  view->_enemyTribalText = PopupLayout::MakeText("EnemyTribalText", g->transform(), {0, 6}, {190, 20});
  view->_enemyNoneText = PopupLayout::MakeText("EnemyNoneText", g->transform(), {}, {190, 26});
  engine::GameObject* gauge = PopupLayout::MakeRect("InGameHpSpGauge", g->transform(), {0, -28}, {190, 30});
  // The factory is read while the block is being built, so it has to be set before then; setting
  // it later does not change a block already made.
  auto& source = EnemyStatusGaugeSource();
  view->_inGameHpSpGaugePresenter = source ? source(gauge->transform()) : nullptr;
  // Covers both an unset factory and one that returns null, so a built block has a gauge either
  // way.
  if (!view->_inGameHpSpGaugePresenter) view->_inGameHpSpGaugePresenter = gauge->AddComponent<EnemyStatusGaugeStandIn>();
  return view;
}

// Four enemy blocks in a row over the four status lists (the lists are made as the popup first
// opens, each under the root at its place).
engine::GameObject* BuildEnemyStatusInfo() {
  EnemyStatusInfoMenuPopup* popup = nullptr;
  engine::Transform* inner = nullptr;
  // BuildFrame fills in `popup` and `inner`, which are null until then, so it must come before the
  // lines that use them.
  engine::GameObject* root = PopupLayout::BuildFrame(EnemyStatusInfoMenuPopup::kPrefabPath, 700, true, popup, inner);
  for (int i = 0; i < 4; ++i) popup->_enemyStatusInfoViewList.emplace_back(MakeEnemyBlock(inner, i));
  popup->_unitStatusDetailRoot = PopupLayout::MakeRect("UnitStatusDetailRoot", inner, {0, -90}, {880, 330})->transform();
  // Uses the same x formula as the enemy blocks, so list i lies in the column of block i. The two
  // loops here and kDetailCount must agree on four; changing the number means changing all three.
  for (int i = 0; i < 4; ++i) popup->_unitStatusDetailPositions.push_back({-330.0f + 220.0f * static_cast<float>(i), 0});
  return root;
}

engine::GameObject* BuildEnemyDetail() {
  EnemyDetailPopup* popup = nullptr;
  engine::Transform* inner = nullptr;
  engine::GameObject* root = PopupLayout::BuildFrame(EnemyDetailPopup::kPrefabPath, 460, false, popup, inner);
  popup->_typeImage = PopupLayout::MakeRect("TypeImage", inner, {-150, 40}, {48, 48})->AddComponent<LudraImageCustom>();
  popup->_typeLabel = PopupLayout::MakeText("TypeLabel", inner, {20, 40}, {260, 40});
  popup->_tribeImage = PopupLayout::MakeRect("TribeImage", inner, {-150, -20}, {48, 48})->AddComponent<LudraImageCustom>();
  popup->_tribeLabel = PopupLayout::MakeText("TribeLabel", inner, {20, -20}, {260, 40});
  // No click listener is attached here; each popup adds its own in Initialize, where the labels
  // and icons are filled too.
  popup->_button = PopupLayout::MakeButton("Button", inner, {0, -100}, {200, 60});
  return root;
}

}  // namespace

// Registers the builder functions under the same names that the Show functions pass when creating
// a popup; the two must stay equal for a popup to be found.
void RegisterEnemyStatusPopupTemplates() {
  engine::Templates::Register(EnemyStatusInfoMenuPopup::kPrefabPath, BuildEnemyStatusInfo);
  engine::Templates::Register(EnemyDetailPopup::kPrefabPath, BuildEnemyDetail);
}

}  // namespace Ludra
