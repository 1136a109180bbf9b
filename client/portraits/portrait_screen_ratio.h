#pragma once
#include "engine/transform.h"

namespace Ludra {

// The reduction of a portrait on a canvas narrower than the screens' reference (1334 by 750):
// the width-to-height ratio of the nearest canvas scaler's rectangle divided by the reference
// ratio when below it, else 1; 1 without a canvas scaler (or with an empty rectangle).
struct PortraitScreenAspect {
  static constexpr float ReferenceWidth = 1334.0f, ReferenceHeight = 750.0f;
  static float GetReductionScaleByScreenAspect(const engine::Transform* transform);
  // The rect size of the first object from `transform` up that carries a canvas scaler; false
  // (and 0 x 0) when none does.
  static bool GetCanvasScalerRectTransformSize(const engine::Transform* transform, float& width, float& height);
};

}  // namespace Ludra
