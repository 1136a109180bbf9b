// Apart from the field: the panels' header and the units' header cannot meet in one file.
#include "client/battle/presentation/panels/in_game_unit_detail.h"
#include "client/battle/presentation/panels/unit_status_detail.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

std::pair<engine::GameObject*, IInGameUnitDetailPresenter*> MakeUnitDetailPanel(engine::Transform* parent) {
  engine::GameObject* go = engine::InstantiateTemplate(InGameUnitDetailPresenter::kTemplatePath, parent);
  auto* panel = go ? go->GetComponent<InGameUnitDetailPresenter>() : nullptr;
  if (!panel) return {go, nullptr};
  // The HUD's status icon grid (made when the panel initialises).
  panel->_iconGroupTemplate = MakeHudUnitDetailIconGroup;
  return {go, panel};
}

engine::GameObject* MakeUnitStatusDetailPanel(engine::Transform* parent) {
  engine::GameObject* go = engine::InstantiateTemplate(UnitStatusDetailPresenter::kTemplatePath, parent);
  auto* panel = go ? go->GetComponent<UnitStatusDetailPresenter>() : nullptr;
  if (!panel) return go;
  panel->Initialize();
  if (auto* list = panel->ScrollView()) list->ActivateRows({});
  return go;
}

}  // namespace Ludra
