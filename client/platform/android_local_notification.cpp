/*
 * Passes the game's notification options to the push SDK and turns the SDK's pending notifications
 * back into options. It keeps no state of its own: the SDK holds the pending set, and each query
 * reads it afresh. Times become epoch milliseconds on the way out and date-times again on the way
 * back, both counted from the same constant.
 */
#include "client/platform/android_local_notification.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/application.h"
#include "sdk/push/push.h"

namespace Ludra {
using Zel::Common::DateTime;
using Zel::Common::DateTimeKind;
using Zel::Common::TimeSpan;

const DateTime AndroidLocalNotification::Jan1st1970 = DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

namespace {
bool LocalNotificationGlueOff() { return engine::Application::isEditor(); }

// The reverse of what SetSchedule sends. The time comes back in whole milliseconds, so a finer
// part of the scheduled time is lost: 1500.7 ms after the epoch returns as 1500.
NotificationScheduleOption LocalNotificationOptionOf(const sdk::push::LocalNotification& n) {
  NotificationScheduleOption o;
  o.id = n.id;
  o.title = n.title;
  o.body = n.body;
  o.time = AndroidLocalNotification::Jan1st1970.AddTicks(n.fireEpochMs * TimeSpan::TicksPerMillisecond);
  o.channelId = n.channelId;
  o.channelGroupId = n.channelGroupId;
  return o;  // the icon is not read back
}

// Zero is the default id of an option, so one whose id was never set is rejected as well.
void RequirePositiveNotificationId(int32_t id) {
  if (id < 1) throw std::out_of_range("notification id must be 1 or more, was " + std::to_string(id));
}
}  // namespace

int64_t AndroidLocalNotification::ToEpochMilliseconds(const DateTime& time) {
  const DateTime utc = time.Kind() == DateTimeKind::Utc ? time : time.ToUniversalTime();
  const double ms = static_cast<double>(utc.Ticks() - Jan1st1970.Ticks()) / static_cast<double>(TimeSpan::TicksPerMillisecond);
  constexpr double kMax = static_cast<double>(std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond);
  // Truncation goes toward zero: 1.9 becomes 1, and -1.9, before 1970, becomes -1. The clamp must
  // come before the cast, because converting a double outside the int64 range is undefined; its
  // limit also lets the result be multiplied back into ticks without overflow.
  return static_cast<int64_t>(std::trunc(std::clamp(ms, -kMax, kMax)));
}

void AndroidLocalNotification::CreateNotificationChannel(const NotificationChannelOption& option) {
  if (LocalNotificationGlueOff() || option.channelId.empty() || option.channelName.empty()) return;
  // The fields are filled by position and nearly all are strings, so two swapped ones would still
  // compile.
  sdk::push::LocalPush::CreateChannel({option.channelId, option.channelName, option.channelGroupId, option.channelGroupName,
                                       option.importance, option.description});
}

void AndroidLocalNotification::SetSchedule(const NotificationScheduleOption& option) {
  // Checked before the editor test, so a bad id already fails while running in the editor.
  RequirePositiveNotificationId(option.id);
  if (LocalNotificationGlueOff()) return;
  sdk::push::LocalPush::Schedule({option.id, option.title, option.body, ToEpochMilliseconds(option.time), option.smallIconName,
                                  option.channelId, option.channelGroupId});
}

void AndroidLocalNotification::SetBadgeNumberSchedule(int32_t id, int32_t badgeNumber, const DateTime& time,
                                                      const std::string& channelId) {
  RequirePositiveNotificationId(id);
  if (LocalNotificationGlueOff()) return;
  sdk::push::LocalNotification n;
  n.id = id;
  // The number travels only as text in the body: 3 is sent as "badge 3", with no title.
  n.body = "badge " + std::to_string(badgeNumber);
  n.fireEpochMs = ToEpochMilliseconds(time);
  n.channelId = channelId;
  sdk::push::LocalPush::Schedule(n);
}

std::vector<NotificationScheduleOption> AndroidLocalNotification::GetSchedule() {
  std::vector<NotificationScheduleOption> list;
  if (LocalNotificationGlueOff()) return list;
  // Entries with a negative id are left out here, and the lookup by id below treats them as not
  // found.
  for (const auto& n : sdk::push::LocalPush::Scheduled())
    if (n.id >= 0) list.push_back(LocalNotificationOptionOf(n));
  return list;
}

std::optional<NotificationScheduleOption> AndroidLocalNotification::GetSchedule(int32_t id) {
  if (LocalNotificationGlueOff()) return std::nullopt;
  auto n = sdk::push::LocalPush::Pending(id);
  if (!n || n->id < 0) return std::nullopt;
  return LocalNotificationOptionOf(*n);
}

void AndroidLocalNotification::CancelSchedule() {
  if (!LocalNotificationGlueOff()) sdk::push::LocalPush::CancelAll();
}
// No range check as in SetSchedule: the id goes to the SDK as it is.
void AndroidLocalNotification::CancelSchedule(int32_t id) {
  if (!LocalNotificationGlueOff()) sdk::push::LocalPush::Cancel(id);
}
void AndroidLocalNotification::CancelNotification() {
  if (!LocalNotificationGlueOff()) sdk::push::LocalPush::CancelAll();
}
void AndroidLocalNotification::DeleteChannel(const std::string& channelId) {
  if (!LocalNotificationGlueOff()) sdk::push::LocalPush::DeleteChannel(channelId);
}
void AndroidLocalNotification::OpenNotificationSettingTop() {
  if (!LocalNotificationGlueOff()) sdk::push::LocalPush::OpenNotificationSettings();
}

}  // namespace Ludra
