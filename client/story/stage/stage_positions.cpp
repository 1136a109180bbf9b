#include "client/story/stage/stage_positions.h"

#include "client/story/framework/zel_adventure_command.h"
#include "client/story/script/zel_adventure_position_manager.h"

namespace Zel::Adventure {

engine::Vector3 StagePosition(Zel_IAdventureManager* manager, engine::RectTransform* area, const std::string& text) {
  if (auto* positions = manager ? manager->PositionManager() : nullptr) return positions->GetRatioPosition(area, text);
  // Without a story player (a stage on its own): the area's centre.
  if (!area) return {};
  engine::Vector3 corners[4];
  area->GetLocalCorners(corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
}

}  // namespace Zel::Adventure
