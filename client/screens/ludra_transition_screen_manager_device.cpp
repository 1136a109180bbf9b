/*
 * Fills the transition manager's two device hooks. The display updater starts a coroutine that
 * applies the chosen quality, and the in-game hook passes its on or off state to the sleep
 * manager, or does nothing while there is none.
 */
#include "client/core/app/device_managers.h"
#include "client/core/device/resolution_quality_setting.h"
#include "client/screens/ludra_transition_screen_manager.h"

namespace Ludra {

namespace {

engine::Steps ApplyDisplayQuality() {
  auto& source = LudraTransitionScreenManager::DisplayQualitySource();
  // An unset source function counts as a request for the highest quality.
  const Quality quality = source ? source() : Quality::Highest;
  ResolutionQualitySetting::SetTargetFrameRate(quality);
  // Before start-up has recorded the initial resolution there is no size to change to (0 x 0).
  if (ResolutionQualitySetting::GetResolution(quality) == IntSize{}) co_return;
  engine::Steps resolution = ResolutionQualitySetting::SetResolution(quality, 1);
  co_yield resolution;
}

}  // namespace

void LudraTransitionScreenManager::InstallDeviceSettings() {
  DisplaySettingUpdater() = [] { return ApplyDisplayQuality(); };
  InGameNeverSleepHook() = [](bool isActive) {
    if (LudraSleepManager* sleep = LudraSleepManager::Instance())
      sleep->SetNeverSleepActive(LudraSleepManager::SleepType::InGamePlaying, isActive);
  };
}

}  // namespace Ludra
