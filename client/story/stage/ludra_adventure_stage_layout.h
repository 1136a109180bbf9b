#pragma once
// The stage part of the story layout, built by code as every template is: under `parent`, the
// graphic manager with its background, still, picture and narration managers, their areas
// (StageWidth x StageHeight, the story's base size), the template views they copy and the still
// slots. Drawing order, back to front: backgrounds, stills, far / medium / near pictures,
// narration.
#include "engine/game_object.h"

namespace Zel::Adventure {

class LudraAdventureGraphicManager;

struct LudraAdventureStageLayout {
  static constexpr float StageWidth = 1334;
  static constexpr float StageHeight = 750;
  static constexpr int StillSlotCount = 3;
  // Narration text size; the underline under it is 4 high.
  static constexpr int NarrationFontSize = 28;

  static LudraAdventureGraphicManager* Build(engine::Transform* parent);
};

}  // namespace Zel::Adventure
