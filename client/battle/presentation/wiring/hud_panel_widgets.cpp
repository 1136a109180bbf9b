// The HUD's gauge and status icon grid inside the field's panels: the enemy status blocks' gauge
// and the unit detail's icon grid, each the HUD's template with a small component that answers
// the panel's interface.
#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/presentation/panels/enemy_status_popups.h"
#include "client/battle/presentation/panels/in_game_unit_detail.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// The component holds no gauge state of its own. Each call goes through the `gauge` reference,
// which `MakeHudEnemyStatusGauge` sets right after adding the component, and does nothing while
// the reference is empty or once the presenter has gone.
class HudEnemyStatusGauge : public engine::MonoBehaviour, public IEnemyStatusGauge {
 public:
  void Initialize(const InGameHpSpGaugeModel& model) override {
    // The presenter takes a shared model while the interface passes a reference, so a copy is
    // made: the gauge never depends on how long the caller's model lives.
    if (auto* g = gauge.get()) g->Initialize(std::make_shared<InGameHpSpGaugeModel>(model));
  }
  void SetTribe(Tribe tribe) override {
    if (auto* g = gauge.get()) g->SetTribe(static_cast<int32_t>(tribe));
  }
  engine::Ref<InGameHpSpGaugePresenter> gauge;
};

class HudDetailIconGroup : public engine::MonoBehaviour, public IUnitDetailStatusIconGroup {
 public:
  // The panel's first count is the grid's row count (16), its second the column count (3).
  void Initialize(int32_t iconsPerRow, int32_t rowsPerPage, float pageInterval) override {
    // The arguments keep the order they came in. Swapping them to suit the parameter names would
    // give pages of 3 rows by 16 columns.
    if (auto* g = grid.get()) g->Initialize(iconsPerRow, rowsPerPage, pageInterval);
  }
  void SetIconSize(float size, bool resizeCells) override {
    if (auto* g = grid.get()) g->SetIconSize(size, resizeCells);
  }
  void ReleaseAllUnitStatus() override {
    if (auto* g = grid.get()) g->ReleaseAllUnitStatus();
  }
  void RegisterUnitStatus(const UnitStatusDataGroup& group) override {
    if (auto* g = grid.get()) g->RegisterUnitStatus(group);
  }
  size_t StatusCount() const override {
    auto* g = grid.get();
    // Zero answers three cases alike: the grid has gone, it has no model yet, or its list is
    // empty.
    return g && g->GetModel() ? g->GetModel()->StatusList.size() : 0;
  }
  engine::Ref<UnitStatusIconGroupPresenter> grid;
};

void EnsureHudTemplates() {
  // `UnitGauge` alone is the sign that the HUD's unit templates are registered, `StatusIconGroup`
  // included, so both makers below can run before or after the HUD's own registration.
  if (!engine::Templates::Has(BattleHudUnitTemplates::UnitGauge)) RegisterBattleHudUnitTemplates();
}

}  // namespace

IEnemyStatusGauge* MakeHudEnemyStatusGauge(engine::Transform* parent) {
  EnsureHudTemplates();
  engine::GameObject* go = engine::InstantiateTemplate(BattleHudUnitTemplates::UnitGauge, parent);
  auto* presenter = go ? go->GetComponent<InGameHpSpGaugePresenter>() : nullptr;
  if (!presenter) return nullptr;
  // The adapter sits on the presenter's own object, so the engine frees both together and the
  // pointer returned is not the caller's to delete. It also lets a caller get from the interface
  // back to the presenter with `GetComponent`.
  auto* adapter = go->AddComponent<HudEnemyStatusGauge>();
  adapter->gauge = presenter;
  return adapter;
}

IUnitDetailStatusIconGroup* MakeHudUnitDetailIconGroup(engine::Transform* parent) {
  EnsureHudTemplates();
  engine::GameObject* go = engine::InstantiateTemplate(BattleHudUnitTemplates::StatusIconGroup, parent);
  auto* presenter = go ? go->GetComponent<UnitStatusIconGroupPresenter>() : nullptr;
  if (!presenter) return nullptr;
  auto* adapter = go->AddComponent<HudDetailIconGroup>();
  adapter->grid = presenter;
  return adapter;
}

// The maker itself is stored, not a gauge, so each use makes a new one under the parent it is
// given. Calling this again stores the same function.
void InstallHudPanelWidgets() { EnemyStatusGaugeSource() = MakeHudEnemyStatusGauge; }

}  // namespace Ludra
