#pragma once
// Small value records as timeline documents write them.
#include "engine/math.h"
#include "engine/records.h"

namespace Ludra {

struct PlayableVector3 {
  float x = 0, y = 0, z = 0;
  engine::Vector3 ToVector3() const { return {x, y, z}; }
  ENGINE_RECORD(PlayableVector3, x, y, z)
};
struct PlayableColor4 {
  float r = 0, g = 0, b = 0, a = 0;
  engine::Color ToColor() const { return {r, g, b, a}; }
  ENGINE_RECORD(PlayableColor4, r, g, b, a)
};

}  // namespace Ludra
