#include "client/core/device/resolution_quality_setting.h"

#include <cmath>

#include "client/core/log/debug_log.h"
#include "engine/application.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

struct State {
  Quality current = Quality::EnergySaving;
  IntSize initialDisplaySystem;
  IntSize initial;
  bool displaySystemSet = false;
  bool initialSet = false;
};

// Recorded afresh by every engine run's start-up.
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}

}  // namespace

void ResolutionQualitySetting::SetInitialDisplaySystemResolution(int32_t width, int32_t height) {
  if (S().displaySystemSet) {
    Zel::Common::DebugLog::LogError("The display system resolution is already recorded.");
    return;
  }
  S().displaySystemSet = true;
  S().initialDisplaySystem = {width, height};
}

void ResolutionQualitySetting::SetInitialResolution(int32_t width, int32_t height) {
  if (S().initialSet) {
    Zel::Common::DebugLog::LogError("The initial resolution is already recorded.");
    return;
  }
  S().initialSet = true;
  S().initial = {width, height};
}

IntSize ResolutionQualitySetting::InitialDisplaySystemResolution() { return S().initialDisplaySystem; }
IntSize ResolutionQualitySetting::InitialResolution() { return S().initial; }
Quality ResolutionQualitySetting::CurrentQuality() { return S().current; }

float ResolutionQualitySetting::GetResolutionRateAccordingToQuality(Quality quality) {
  const IntSize initial = S().initial;
  IntSize target = EnergySavingResolutionSize;
  switch (quality) {
    case Quality::EnergySaving: target = EnergySavingResolutionSize; break;
    case Quality::Normal: target = NormalResolutionSize; break;
    case Quality::Highest: target = HighestResolutionSize.height >= initial.height ? HighestResolutionSize : initial; break;
  }
  return static_cast<float>(target.height) / static_cast<float>(initial.height);
}

IntSize ResolutionQualitySetting::GetResolution(Quality quality) {
  const IntSize initial = S().initial;
  if (!S().initialSet || initial.width == 0 || initial.height == 0) return {};
  const double rate = GetResolutionRateAccordingToQuality(quality);
  return {static_cast<int32_t>(std::ceil(rate * initial.width)), static_cast<int32_t>(std::ceil(rate * initial.height))};
}

engine::Steps ResolutionQualitySetting::SetResolution(Quality quality, float waitFrame) {
  S().current = quality;
  const IntSize size = GetResolution(quality);
  if (engine::Screen::width() == size.width && engine::Screen::height() == size.height) co_return;
  engine::Screen::SetResolution(size.width, size.height, true);
  for (int i = 0; static_cast<float>(i) < waitFrame; ++i) co_yield nullptr;
}

int32_t ResolutionQualitySetting::TargetFrameRateOf(Quality quality) {
  return quality == Quality::Highest || quality == Quality::Normal ? NormalAndOverTargetFrameRate : EnergySavingTargetFrameRate;
}

void ResolutionQualitySetting::SetTargetFrameRate(Quality quality) {
  engine::Application::SetTargetFrameRate(TargetFrameRateOf(quality));
}

void ResolutionQualitySetting::ResetForTests() { S() = State{}; }

}  // namespace Ludra
