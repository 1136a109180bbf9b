#pragma once
// The engine's random source for presentation: one seedable sequence, back at a fixed seed at
// the start of every engine run, so that a run (a test) draws the same values every time.
// The battle's random numbers never come from here (they follow their own specified generator),
// and the tweens and particle systems keep generators of their own.
#include <cstdint>

namespace engine {

class Random {
 public:
  // The seed every engine run starts from.
  static constexpr uint32_t kDefaultSeed = 5489u;
  // Restarts the sequence from `seed`.
  static void InitState(uint32_t seed);
  // A float in [0, 1], both ends included.
  static float value();
  // A float in [min, max], both ends included (min + value * (max - min), so min when the two
  // are equal).
  static float Range(float min, float max);
  // An integer in [min, max): max is excluded; min when max <= min.
  static int32_t Range(int32_t min, int32_t max);
};

}  // namespace engine
