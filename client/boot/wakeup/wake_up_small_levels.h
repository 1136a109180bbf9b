#pragma once
// The small wake-up levels: platform services login, name entry, cue-sheet table, account log.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/boot/wakeup/wake_up_manager.h"
#include "engine/hook.h"

namespace Ludra {

// Succeeds at once: the platform's sign-in is asked for only when an account link needs it.
class WakeUpProcessPlatformGametServicesLogin : public WakeUpProcessBase {
 public:
  engine::Steps ExecuteTask(Callback callback) override;
};

class WakeUpProcessInputName : public WakeUpProcessBase {
 public:
  static constexpr int32_t NotGiveNameGoalEffect = 790;
  // Opens the name-entry popup (title "PlayerNameEntryTitle", sentence "PlayerNameEntrySentence",
  // no close button, in front); `onSuccess` runs once the server took the name.
  using Opener = std::function<void(std::function<void(const std::string& name)> onSuccess)>;
  static engine::Hook<Opener>& OpenerHook();
  static engine::Hook<int32_t()>& TutorialStepSource();
  engine::Steps ExecuteTask(Callback callback) override;
};

class WakeUpProcessCueSheetLoad : public WakeUpProcessBase {
 public:
  // Loads an asset as raw bytes (none when it failed); start-up wires the resource manager.
  using BytesLoader =
      std::function<void(const std::string& assetKey, std::function<void(std::optional<std::vector<uint8_t>>)> done)>;
  static engine::Hook<BytesLoader>& BytesLoaderHook();
  engine::Steps ExecuteTask(Callback callback) override;
};

// Writes the account block of the session (not of the local save) into the log; reports nothing.
class WakeUpProcessLogger : public WakeUpProcessBase {
 public:
  engine::Steps ExecuteTask(Callback callback) override;
};

// Registers the makers of the levels above with the wake-up manager.
void InstallSmallWakeUpLevels();

}  // namespace Ludra
