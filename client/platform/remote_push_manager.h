#pragma once
// Registration with the push service: the dependency check, then the device token that the
// server receives (at the title and with the tutorial's last step). Received messages need no
// handling; they are never parsed, and only their size is logged.
#include <cstdint>
#include <string>

#include "client/core/app/zel_singleton.h"
#include "engine/steps.h"

namespace Ludra {

class RemotePushManager : public Zel::Common::Zel_SingletonBehaviour<RemotePushManager> {
 public:
  // How long a usable service may take to hand out its first token before the registration
  // stops waiting (logged); a token that comes later is still stored.
  static constexpr double TokenWaitLimitSeconds = 60.0;

  static bool IsDefineLudraSendPush() { return true; }
  // Starts the registration sequence; later calls do nothing.
  void Initialize();
  // The channel of the game's notifications, as the local notifications make it.
  static void CreateNotificationChannel();

  const std::string& DeviceToken() const { return AndroidDeviceToken; }
  bool IsInitialized() const { return isInitialized; }
  bool FinishServiceChecked() const { return finishServiceChecked; }
  bool AvailableService() const { return availableService; }

 private:
  engine::Steps Registration();
  void OnDependencyChecked(int32_t status);
  void OnTokenReceived(const std::string& token);

  bool pushServiceApp = false;
  bool isInitialized = false;
  std::string AndroidDeviceToken;
  bool finishServiceChecked = false;
  bool availableService = false;
  bool registrationEnded = false;
  bool tokenStored = false;
};

}  // namespace Ludra
