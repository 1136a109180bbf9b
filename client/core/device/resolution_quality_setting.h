#pragma once
// The render resolution and target frame rate chosen from the player's graphics quality, relative
// to the resolution the client started with, plus small device and number helpers.
#include <cstdint>

#include "engine/steps.h"

namespace Ludra {

// The player's graphics setting.
enum class Quality : int32_t { EnergySaving = 0, Normal = 1, Highest = 2 };

struct IntSize {
  int32_t width = 0;
  int32_t height = 0;
  constexpr bool operator==(const IntSize&) const = default;
};

class ResolutionQualitySetting {
 public:
  ResolutionQualitySetting() = delete;

  static constexpr IntSize HighestResolutionSize{1334, 750};
  static constexpr IntSize NormalResolutionSize{1136, 640};
  static constexpr IntSize EnergySavingResolutionSize{800, 450};
  static constexpr int32_t EnergySavingTargetFrameRate = 30;
  static constexpr int32_t NormalAndOverTargetFrameRate = 60;

  // Recorded once at start-up; a second call logs an error and keeps the first pair.
  static void SetInitialDisplaySystemResolution(int32_t width, int32_t height);
  static void SetInitialResolution(int32_t width, int32_t height);
  static IntSize InitialDisplaySystemResolution();
  static IntSize InitialResolution();
  static Quality CurrentQuality();

  // 0 x 0 while no initial resolution is recorded.
  static IntSize GetResolution(Quality quality);
  static IntSize GetCurrentResolution() { return GetResolution(CurrentQuality()); }
  // Target height over the initial height, in single precision (the home camera scales by it).
  static float GetResolutionRateAccordingToQuality(Quality quality);
  // Takes `quality` as current; when the screen differs from its resolution, sets it full-screen
  // and waits ceil(waitFrame) frames.
  static engine::Steps SetResolution(Quality quality, float waitFrame);
  static void SetTargetFrameRate(Quality quality);
  static int32_t TargetFrameRateOf(Quality quality);

  // Forgets the recorded state (a fresh engine run).
  static void ResetForTests();
};

struct IntConvertUtility {
  static bool ToBoolean(int32_t val) { return val == 1; }
  // Decimal digits: 1 below 10 (negatives included), one more per factor of ten.
  static int32_t GetDigit(int64_t value) {
    int32_t digits = 1;
    while (value >= 10) {
      value /= 10;
      ++digits;
    }
    return digits;
  }
};

}  // namespace Ludra
