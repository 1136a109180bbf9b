#pragma once
// Stand-ins for the platform's push services: remote push registration (the device token is
// handed out on the first registration only, as the platform does) and local notifications
// (scheduled and cancelled, never shown; the pending ones are kept in the data folder and so
// outlast the process, as on a device). Both record what they were asked and reset at the start
// of every engine run.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk::push {

class RemotePush {
 public:
  // The first call answers with the device token in the next frame; later calls record only.
  static void Register(std::function<void(const std::string& token)> onToken);
  // Scripts the token; without one the device's own is used: a random one made on first use and
  // kept in the data folder, so a later run gets the same token, as on a device.
  static void SetDeviceToken(std::string token);
  static const std::vector<std::string>& Records();

  // The service client's own steps. The dependency check answers on a later frame with the
  // scripted status (0, usable, by default).
  static void SetDependencyStatus(int32_t status);
  static void CheckDependencies(std::function<void(int32_t status)> done);
  // When the token comes after a subscription: 0 (default) on the next frame, N seconds later,
  // or, for a negative value, never.
  static void SetTokenDelay(double seconds);
  // Subscribes to new tokens and received messages (replacing an earlier subscription).
  static void Subscribe(std::function<void(const std::string& token)> onToken,
                        std::function<void(const std::vector<uint8_t>& payload)> onMessage);
  // A later token, and a delivered message, as the service would hand them over.
  static void DeliverToken(const std::string& token);
  static void DeliverMessage(const std::vector<uint8_t>& payload);
};

// One pending notification. The fire time is an absolute instant (milliseconds since
// 1970-01-01 UTC), so it means the same moment in every device zone.
struct LocalNotification {
  int32_t id = 0;
  std::string title;
  std::string body;
  int64_t fireEpochMs = 0;
  std::string smallIconName;
  std::string channelId;
  std::string channelGroupId;
};

struct LocalChannel {
  std::string id;
  std::string name;
  std::string groupId;
  std::string groupName;
  int32_t importance = 3;
  std::string description;
};

class LocalPush {
 public:
  static void Initialize();
  static bool IsInitialized();
  // A channel of the same id replaces the earlier one.
  static void CreateChannel(const LocalChannel& channel);
  static void DeleteChannel(const std::string& channelId);
  static const std::vector<LocalChannel>& Channels();
  static void Schedule(const LocalNotification& notification);
  static void Cancel(int32_t id);
  static void CancelAll();
  // The pending notification of an id, if any.
  static std::optional<LocalNotification> Pending(int32_t id);
  static const std::vector<LocalNotification>& Scheduled();
  // Opens the system's notification settings of the application (recorded, nothing shown).
  static void OpenNotificationSettings();
  static const std::vector<std::string>& Records();
};

}  // namespace sdk::push
