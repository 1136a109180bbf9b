#pragma once
// The thin glue to the device's notification service: one channel, pending notifications by id.
// Times cross the boundary as milliseconds since 1970-01-01 UTC. Inside the editor every
// operation returns at once and the queries answer none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/date_time.h"

namespace Ludra {

enum class NotificationImportance : int32_t { None = 0, Min = 1, Low = 2, Default = 3, high = 4 };

struct NotificationChannelOption {
  std::string channelId;
  std::string channelName;
  std::string channelGroupId;
  std::string channelGroupName;
  int32_t importance = static_cast<int32_t>(NotificationImportance::Default);
  std::string description;
};

struct NotificationScheduleOption {
  int32_t id = 0;
  std::string title;
  std::string body;
  // A date-time of kind Utc is the instant itself; any other kind is read as device-local.
  Zel::Common::DateTime time;
  std::string smallIconName;
  std::string channelId;
  std::string channelGroupId;
};

class AndroidLocalNotification {
 public:
  static const Zel::Common::DateTime Jan1st1970;

  // Milliseconds from the epoch to `time`, truncated (the instant's own count for a Utc time).
  static int64_t ToEpochMilliseconds(const Zel::Common::DateTime& time);

  // Does nothing when the id or the name is empty.
  static void CreateNotificationChannel(const NotificationChannelOption& option);
  // An id below 1 raises std::out_of_range before anything reaches the device.
  static void SetSchedule(const NotificationScheduleOption& option);
  static void SetBadgeNumberSchedule(int32_t id, int32_t badgeNumber, const Zel::Common::DateTime& time,
                                     const std::string& channelId);
  static std::vector<NotificationScheduleOption> GetSchedule();
  static std::optional<NotificationScheduleOption> GetSchedule(int32_t id);
  static void CancelSchedule();
  static void CancelSchedule(int32_t id);
  static void CancelNotification();
  static void DeleteChannel(const std::string& channelId);
  static void OpenNotificationSettingTop();
};

}  // namespace Ludra
