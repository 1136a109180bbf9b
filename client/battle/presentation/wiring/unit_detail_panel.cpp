// Apart from the field: the panels' header and the units' header cannot meet in one file.
#include "client/battle/presentation/panels/in_game_unit_detail.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "engine/resources.h"

namespace Ludra {

std::pair<engine::GameObject*, IInGameUnitDetailPresenter*> MakeUnitDetailPanel(engine::Transform* parent) {
  engine::GameObject* go = engine::InstantiateTemplate(InGameUnitDetailPresenter::kTemplatePath, parent);
  auto* panel = go ? go->GetComponent<InGameUnitDetailPresenter>() : nullptr;
  if (!panel) return {go, nullptr};
  return {go, panel};
}

}  // namespace Ludra
