#pragma once
// Stand-ins for the platform's push services: remote push registration (the device token is
// handed out on the first registration only, as the platform does) and local notifications
// (scheduled and cancelled, never shown). Both record what they were asked and reset at the
// start of every engine run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sdk::push {

class RemotePush {
 public:
  // The first call answers with the device token in the next frame; later calls record only.
  static void Register(std::function<void(const std::string& token)> onToken);
  static void SetDeviceToken(std::string token);  // default "ludra-push-token"
  static const std::vector<std::string>& Records();
};

struct LocalNotification {
  int32_t id = 0;
  std::string title;
  std::string body;
  int64_t fireUnixTime = 0;
};

class LocalPush {
 public:
  static void Initialize();
  static bool IsInitialized();
  static void Schedule(const LocalNotification& notification);
  static void Cancel(int32_t id);
  static void CancelAll();
  static const std::vector<LocalNotification>& Scheduled();
  static const std::vector<std::string>& Records();
};

}  // namespace sdk::push
