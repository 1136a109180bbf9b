#pragma once
// The wake-up: the jobs between the title screen and the first real screen (account, databases,
// downloads, name, cue sheets, account log), run strictly one after the other, one step per
// frame, reporting one success flag when the list is done or a level stops it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

// The screen a level asks to move to; 0 is "stay". Values are those of the screen system.
using WakeUpScreen = int32_t;
inline constexpr WakeUpScreen kWakeUpScreenNone = 0;

class WakeUpProcessBase {
 public:
  using Callback = std::function<void(bool result, WakeUpScreen screen)>;
  virtual ~WakeUpProcessBase() = default;
  virtual engine::Steps ExecuteTask(Callback callback) = 0;
  virtual void OnStartProcess() {}
  virtual void OnEndProcess() {}
  // The level's run, advanced by hand one step per frame; `OnEndProcess` runs when the level reports.
  engine::Steps Execute(Callback callback);
};

// Runs `steps` so that it can be advanced by hand one frame at a time: waits (nested sequences,
// conditions, delays) are worked off here, and only plain frame steps come out.
engine::Steps StepByHand(engine::Steps steps);

class WakeUpManager : public Zel::Common::Zel_SingletonBehaviour<WakeUpManager> {
 public:
  enum class WakeUpProcessLevel : int32_t {
    None = 0,
    ManageRegist = 1,
    PlatformGametServicesLogin = 2,
    MasterDataCheck = 3,
    ResourceCheck = 4,
    FirstDownload = 5,
    InputName = 6,
    CueSheetLoad = 7,
    Logger = 8,
    Complete = 9,
  };
  using Level = WakeUpProcessLevel;
  using EndCallback = std::function<void(bool)>;

  void StartWakeUp(std::vector<Level> processList, EndCallback endCallback);
  void StartWakeUp(EndCallback endCallback);
  void StartWakeUpExcludeFirstDownload(EndCallback endCallback);
  void StartWakeUpOnlyFirstDownload(EndCallback endCallback);
  void StartWakeUpOnlyCueSheetLoad(EndCallback endCallback);
  void ResetWakeUp();
  bool IsRunning() const { return running_; }
  static bool IsProcessing(Level level) { return level != Level::None && level != Level::Complete; }
  std::unique_ptr<WakeUpProcessBase> GetProcess(Level level);

  // What start-up wires in: the makers of the levels, the wake-up modal layer and the saved
  // tutorial step. Every engine run starts without them.
  static void SetProcessFactory(Level level, std::function<std::unique_ptr<WakeUpProcessBase>()> make);
  // Switches the layer that keeps taps off the screen below the popups while a run lasts
  // (`InstallWakeUpModalLayer` fills it).
  static engine::Hook<void(bool on)>& ModalLayer();
  // Switches the wake-up modal layer (a level lets a dialog take taps while it is off).
  static void SetModalLayerActive(bool on);
  // Unset: a level's screen request is dropped (no level of this client makes one).
  static engine::Hook<void(WakeUpScreen)>& ScreenMove();
  static engine::Hook<int32_t()>& TutorialStepSource();
  static const char* LevelName(Level level);
  // Called with each level's name as it starts and ends (start-up logs them).
  static engine::Hook<void(Level, bool started, bool result)>& LevelObserver();

 private:
  engine::Steps Run(std::vector<Level> list, EndCallback end);
  engine::Coroutine run_;
  bool running_ = false;
};

// The wake-up's modal layer: the modal manager's `WakeUp` kind, which blocks the screens but not
// the popups the levels open meanwhile.
void InstallWakeUpModalLayer();

}  // namespace Ludra
