#include "engine/random.h"

#include <random>

#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace engine {

namespace {
std::mt19937& Source() {
  static RunResetValue<std::mt19937> source{[](std::mt19937& s) { s.seed(Random::kDefaultSeed); }};
  return *source;
}
}  // namespace

void Random::InitState(uint32_t seed) { Source().seed(seed); }

float Random::value() {
  // 2^32 - 1 steps over [0, 1]: both 0 and 1 can come out. Worked out in double so that the
  // float is one rounding of the exact share.
  return static_cast<float>(static_cast<double>(Source()()) / 4294967295.0);
}

float Random::Range(float min, float max) { return min + value() * (max - min); }

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // The span fits 32 bits; the high half of draw * span is uniform over it.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  const uint64_t pick = (static_cast<uint64_t>(Source()()) * span) >> 32;
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

}  // namespace engine
