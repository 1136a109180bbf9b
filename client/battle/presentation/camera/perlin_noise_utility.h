#pragma once
// The camera's sway: Perlin noise offsets of the noise root for a given time, a slow large swing
// added to a fast small tremble.
#include "engine/math.h"

namespace Ludra {

struct PerlinNoiseParam {
  engine::Vector3 Seed{0, 0, 0};      // second noise coordinate per axis
  float WholeScale = 10;              // overall amplitude
  engine::Vector3 XyzScale{1, 1, 1};  // amplitude per axis
  float FrequencyRate = 1;            // speed of the noise

  PerlinNoiseParam() = default;
  PerlinNoiseParam(float seedX, float seedY, float seedZ, float wholeScale, float scaleX, float scaleY, float scaleZ,
                   float frequencyRate)
      : Seed{seedX, seedY, seedZ}, WholeScale(wholeScale), XyzScale{scaleX, scaleY, scaleZ}, FrequencyRate(frequencyRate) {}
};

struct PerlinNoiseUtility {
  PerlinNoiseUtility() = delete;
  // Per axis a: XyzScale.a × (P(rate × t, Seed.a) − 0.5) × ratio, P the engine's Perlin noise.
  static engine::Vector3 CreateVector3Noise(const PerlinNoiseParam& param, float time, float ratio, float rate);
  // (N(0.8, 0.4 × FrequencyRate) + N(0.1, FrequencyRate)) × WholeScale.
  static engine::Vector3 GetVector3(const PerlinNoiseParam& param, float time);
};

}  // namespace Ludra
