#pragma once
// Small stateless helpers on calendar values: Unix-time conversion, calendar comparisons,
// month bounds, N-days / N-months tests and countdown texts. Each helper takes the value it
// works on as its first argument (`self`); most exist for a date-time and for an offset
// date-time. Unix time here is a signed 64-bit count of seconds.
#include <cstdint>
#include <string>

#include "client/core/native/date_time.h"

namespace Zel::Common {

class DateTimeUtility {
 public:
  static const DateTime UNIX_EPOCH_DATETIME;
  static const DateTimeOffset UNIX_EPOCH_DATETIME_OFFSET;

  // The UTC wall time `utcTime` seconds after the epoch (kind unspecified); `self` selects the form.
  static DateTime SetUnixTime(const DateTime& self, int64_t utcTime);
  // The same instant expressed at `self`'s offset.
  static DateTimeOffset SetUnixTime(const DateTimeOffset& self, int64_t utcTime);
  static int64_t GetUnixTime(const DateTime& self);
  static int64_t GetUnixTime(const DateTimeOffset& self);
  static DateTime ToDateTime(const DateTimeOffset& self);
  static DateTimeOffset ToDateTimeOffset(const DateTime& self);
  static DateTimeOffset SetOffset(const DateTimeOffset& self, TimeSpan offset);
  static DateTimeOffset CreateNoOffsetTime(const DateTimeOffset& target);
  static bool IsTimeInRange(int32_t currentTime, int64_t startTime, int64_t endTime);
  static std::string ToStringEasy(const DateTimeOffset& self);
  // `timeFormat` (a composite format) filled with whole hours, minutes and seconds.
  static std::string SecondsToTimeFormat(int64_t remainingSeconds, const std::string& timeFormat);
  static bool CompareValid(const DateTime& time1, const DateTime& time2);
  static bool CompareValid(const DateTimeOffset& time1, const DateTimeOffset& time2);

  static bool EqualDayOfWeek(const DateTime& self, const DateTime& target);
  static bool EqualDayOfWeek(const DateTimeOffset& self, const DateTime& target);
  static bool IsDayOfWeek(const DateTime& self, DayOfWeek dayOfWeek);
  static bool IsDayOfWeek(const DateTimeOffset& self, DayOfWeek dayOfWeek);
  static bool EqualYMD(const DateTime& self, const DateTime& target);
  static bool EqualYMD(const DateTimeOffset& self, const DateTimeOffset& target);
  static bool EqualYM(const DateTime& self, const DateTime& target);
  static bool EqualYM(const DateTimeOffset& self, const DateTimeOffset& target);
  static bool EqualY(const DateTime& self, const DateTime& target);
  static bool EqualY(const DateTimeOffset& self, const DateTimeOffset& target);

  static DateTime BeginOfMonth(const DateTime& self);
  static DateTimeOffset BeginOfMonth(const DateTimeOffset& self);
  // 00:00 of the month's last day.
  static DateTime EndOfMonth(const DateTime& self);
  static DateTimeOffset EndOfMonth(const DateTimeOffset& self);
  static bool IsBeginOfMonth(const DateTime& self);
  static bool IsBeginOfMonth(const DateTimeOffset& self);
  static bool IsEndOfMonth(const DateTime& self);
  static bool IsEndOfMonth(const DateTimeOffset& self);

  static bool IsOrMoreBeforeDay(const DateTime& self, const DateTime& target, int32_t day);
  static bool IsOrMoreBeforeDay(const DateTimeOffset& self, const DateTimeOffset& target, int32_t day);
  static bool IsOrMoreAfterDay(const DateTime& self, const DateTime& target, int32_t day);
  static bool IsOrMoreAfterDay(const DateTimeOffset& self, const DateTimeOffset& target, int32_t day);
  static bool IsOrMoreBeforeMonths(const DateTime& self, const DateTime& target, int32_t months);
  static bool IsOrMoreBeforeMonths(const DateTimeOffset& self, const DateTimeOffset& target, int32_t months);
  static bool IsOrMoreAfterMonths(const DateTime& self, const DateTime& target, int32_t months);
  static bool IsOrMoreAfterMonths(const DateTimeOffset& self, const DateTimeOffset& target, int32_t months);
  static bool IsOrMoreBeforeDayNowOffset(const DateTimeOffset& self, const DateTimeOffset& target, int32_t day);
  static bool IsOrMoreAfterDayNowOffset(const DateTimeOffset& self, const DateTimeOffset& target, int32_t day);
  static bool IsOrMoreBeforeMonthsNowOffset(const DateTimeOffset& self, const DateTimeOffset& target, int32_t months);
  static bool IsOrMoreAfterMonthsNowOffset(const DateTimeOffset& self, const DateTimeOffset& target, int32_t months);

  static DateTime TruncationTime(const DateTime& self);
  static DateTimeOffset TruncationTime(const DateTimeOffset& self);
};

}  // namespace Zel::Common
