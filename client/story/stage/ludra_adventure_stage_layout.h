#pragma once
// The stage part of the story layout, built by code as every template is: the graphic manager
// with its background, 2D character, still, picture, narration and effect managers, the template
// views they copy and the still slots, placed on the story tree's layers ("Background",
// "Character", "Still", "GraphicText", "Effect", "Picture"; the picture layer holds the far,
// medium and near areas back to front), and the game's colour mask on the "Mask" layer.
// InstallStoryStageParts makes the game's story template ("LudraAdventureManager") build them.
#include <functional>
#include <string_view>

#include "engine/transform.h"

namespace Zel::Adventure {

class LudraAdventureGraphicManager;
class LudraAdventureColorMaskManager;

struct LudraAdventureStageLayout {
  static constexpr float StageWidth = 1334;
  static constexpr float StageHeight = 750;
  static constexpr int StillSlotCount = 3;
  static constexpr int NarrationFontSize = 28;
  static constexpr float CharacterWidth = 500;
  static constexpr float CharacterHeight = 700;

  using LayerLookup = std::function<engine::RectTransform*(std::string_view layer)>;
  // The managers' objects go under `managerParent`; areas and views onto the layers.
  static LudraAdventureGraphicManager* Build(engine::Transform* managerParent, const LayerLookup& layer);
  // A stage of its own under `parent` (StageWidth x StageHeight, the six layers inside it).
  static LudraAdventureGraphicManager* Build(engine::Transform* parent);
  // The game's colour mask: a full-layer transparent image that takes no taps.
  static LudraAdventureColorMaskManager* BuildColorMask(engine::Transform* maskLayer);
};

// Sets the game story template's graphic-manager part to this stage (called once, from the
// story templates' registration).
void InstallStoryStageParts();

}  // namespace Zel::Adventure
