#pragma once
// The colour table of the game UI (the constants the framework's buttons and helpers read so
// far; the shared game UI adds the rest).
#include "engine/math.h"

namespace Ludra {

struct UIColorConst {
  static constexpr engine::Color ButtonPressColor{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color ButtonDisableColor{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color IngameResultPlayerNo1Color{210 / 255.0f, 21 / 255.0f, 72 / 255.0f, 1.0f};
  static constexpr engine::Color IngameResultPlayerNo2Color{49 / 255.0f, 155 / 255.0f, 252 / 255.0f, 1.0f};
  static constexpr engine::Color IngameResultPlayerNo3Color{203 / 255.0f, 85 / 255.0f, 236 / 255.0f, 1.0f};
  static constexpr engine::Color IngameResultPlayerNo4Color{227 / 255.0f, 196 / 255.0f, 112 / 255.0f, 1.0f};
};

}  // namespace Ludra
