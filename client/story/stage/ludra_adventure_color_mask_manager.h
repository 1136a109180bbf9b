#pragma once
// The story's colour mask: the framework's plain colour fades, and the direction wipe, a mask
// material whose filled part is tweened from one edge of the stage to the other. A Show wipe
// leaves the material on the mask (the stage stays covered) until a Hide wipe completes or the
// next scene's set-up.
#include <cstdint>
#include <memory>

#include "client/story/framework/zel_adventure_ui.h"
#include "engine/steps.h"
#include "engine/ui/material.h"

namespace Zel::Adventure {

enum class ColorMaskDirectionId : int32_t { Wipe = 1 };
enum class ColorMaskDirectionType : int32_t { BottomToTop = 0, TopToBottom = 1, LeftToRight = 2, RightToLeft = 3 };
enum class ColorMaskDirectionAction : int32_t { Show = 0, Hide = 1 };

class LudraAdventureColorMaskManager : public Zel_AdventureColorMaskManagerBase {
 public:
  // The framework's set-up (fade stopped, transparent black), then ReleaseDirectionMaterial.
  void SetUp(Zel_IAdventureManager* manager) override;
  // Takes the wipe material off the mask image and forgets it.
  void ReleaseDirectionMaterial();
  // One wipe: "_Value" from 0 to 1 (Show) or from 1 to 0 (any other action) during `time`,
  // tweening default ease; only Hide (1) releases the material at the end. A direction id without
  // a material ends at once, changing nothing.
  engine::Steps PlayDirectionEnumerator(float time, engine::Color color, int32_t directionId, int32_t directionType,
                                        int32_t directionAction);

  engine::Material* DirectionMaterial() const { return directionMaterial.get(); }
  void OnDestroy() override;

 private:
  std::shared_ptr<engine::Material> directionMaterial;
};

}  // namespace Zel::Adventure
