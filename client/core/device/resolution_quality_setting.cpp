/*
 * Derives the render size and the target frame rate from the quality setting. Start-up must record
 * the initial resolution first, because the sizes are scaled from it; SetResolution then stores
 * the quality, computes the size and changes the screen if needed. The state sits in one store
 * that begins anew with an engine run.
 */
#include "client/core/device/resolution_quality_setting.h"

#include <cmath>

#include "client/core/log/debug_log.h"
#include "engine/application.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

// The two flags tell a recorded size from the 0 x 0 default, and each guards its own pair.
struct QualityState {
  Quality current = Quality::EnergySaving;
  IntSize initialDisplaySystem;
  IntSize initial;
  bool displaySystemSet = false;
  bool initialSet = false;
};

// Recorded afresh by every engine run's start-up.
QualityState& QualityStore() {
  static engine::RunResetValue<QualityState> s;
  return *s;
}

}  // namespace

void ResolutionQualitySetting::SetInitialDisplaySystemResolution(int32_t width, int32_t height) {
  if (QualityStore().displaySystemSet) {
    Zel::Common::DebugLog::LogError("The display system resolution is already recorded.");
    return;
  }
  QualityStore().displaySystemSet = true;
  QualityStore().initialDisplaySystem = {width, height};
}

void ResolutionQualitySetting::SetInitialResolution(int32_t width, int32_t height) {
  if (QualityStore().initialSet) {
    Zel::Common::DebugLog::LogError("The initial resolution is already recorded.");
    return;
  }
  QualityStore().initialSet = true;
  QualityStore().initial = {width, height};
}

IntSize ResolutionQualitySetting::InitialDisplaySystemResolution() { return QualityStore().initialDisplaySystem; }
IntSize ResolutionQualitySetting::InitialResolution() { return QualityStore().initial; }
Quality ResolutionQualitySetting::CurrentQuality() { return QualityStore().current; }

float ResolutionQualitySetting::GetResolutionRateAccordingToQuality(Quality quality) {
  const IntSize initial = QualityStore().initial;
  // Also the result for a value outside the enumeration, which matches no case below.
  IntSize target = EnergySavingResolutionSize;
  switch (quality) {
    case Quality::EnergySaving: target = EnergySavingResolutionSize; break;
    case Quality::Normal: target = NormalResolutionSize; break;
    // Highest never shrinks the start size: 720 high is raised to 750, while 1080 high keeps its
    // own size at rate 1.
    case Quality::Highest: target = HighestResolutionSize.height >= initial.height ? HighestResolutionSize : initial; break;
  }
  // Needs a recorded, non-zero height; GetResolution checks that before it calls.
  return static_cast<float>(target.height) / static_cast<float>(initial.height);
}

IntSize ResolutionQualitySetting::GetResolution(Quality quality) {
  const IntSize initial = QualityStore().initial;
  if (!QualityStore().initialSet || initial.width == 0 || initial.height == 0) return {};
  // The rate is rounded to float before it is widened, and ceil makes that visible: 640 / 1080 as
  // a float lies just above the true value, so 1080 times it passes 640 and becomes 641.
  const double rate = GetResolutionRateAccordingToQuality(quality);
  return {static_cast<int32_t>(std::ceil(rate * initial.width)), static_cast<int32_t>(std::ceil(rate * initial.height))};
}

engine::Steps ResolutionQualitySetting::SetResolution(Quality quality, float waitFrame) {
  // Stored before the early return, so the quality changes even when the screen already has the
  // right size.
  QualityStore().current = quality;
  const IntSize size = GetResolution(quality);
  if (engine::Screen::width() == size.width && engine::Screen::height() == size.height) co_return;
  engine::Screen::SetResolution(size.width, size.height, true);
  // A wait of 2.5 yields for i = 0, 1 and 2, so three frames; zero or a negative wait yields none.
  for (int i = 0; static_cast<float>(i) < waitFrame; ++i) co_yield nullptr;
}

int32_t ResolutionQualitySetting::TargetFrameRateOf(Quality quality) {
  return quality == Quality::Highest || quality == Quality::Normal ? NormalAndOverTargetFrameRate : EnergySavingTargetFrameRate;
}

void ResolutionQualitySetting::SetTargetFrameRate(Quality quality) {
  engine::Application::SetTargetFrameRate(TargetFrameRateOf(quality));
}

void ResolutionQualitySetting::ResetForTests() { QualityStore() = QualityState{}; }

}  // namespace Ludra
