/*
 * Converts between date values and Unix seconds, and answers calendar questions about days, months
 * and years. Conversions between the plain and offset forms chain GetUnixTime and SetUnixTime, so
 * they work in whole seconds and drop any fraction. Month tests build the first or last day and
 * compare dates, while the N-days and N-months tests shift the target and compare it with self.
 * The two epoch constants are the only shared data, and they never change.
 */
#include "client/core/native/date_time_utility.h"

#include "client/core/util/string_format.h"

namespace Zel::Common {

const DateTime DateTimeUtility::UNIX_EPOCH_DATETIME(1970, 1, 1);
const DateTimeOffset DateTimeUtility::UNIX_EPOCH_DATETIME_OFFSET(DateTime(1970, 1, 1), TimeSpan());

// The unnamed first argument only picks this overload. The product is a signed 64-bit tick count,
// so utcTime has to stay within about 922 billion seconds of zero.
DateTime DateTimeUtility::SetUnixTime(const DateTime&, int64_t utcTime) {
  return UNIX_EPOCH_DATETIME.AddTicks(utcTime * TimeSpan::TicksPerSecond);
}

DateTimeOffset DateTimeUtility::SetUnixTime(const DateTimeOffset& self, int64_t utcTime) {
  return DateTimeOffset::FromUtcTicks(UNIX_EPOCH_DATETIME_OFFSET.UtcTicks() + utcTime * TimeSpan::TicksPerSecond, self.Offset());
}

// The division truncates toward zero, so a time half a second before the epoch gives 0. The offset
// overload divides both sides first and gives -1 for it.
int64_t DateTimeUtility::GetUnixTime(const DateTime& self) {
  return (self.ToUniversalTime().Ticks() - UNIX_EPOCH_DATETIME.Ticks()) / TimeSpan::TicksPerSecond;
}

int64_t DateTimeUtility::GetUnixTime(const DateTimeOffset& self) {
  // A zero instant stands for 0 here; without this line it would come out as -62135596800.
  if (self.UtcTicks() == 0) return 0;
  return self.UtcTicks() / TimeSpan::TicksPerSecond - UNIX_EPOCH_DATETIME_OFFSET.UtcTicks() / TimeSpan::TicksPerSecond;
}

DateTime DateTimeUtility::ToDateTime(const DateTimeOffset& self) { return SetUnixTime(DateTime(), GetUnixTime(self)); }

DateTimeOffset DateTimeUtility::ToDateTimeOffset(const DateTime& self) {
  return SetUnixTime(UNIX_EPOCH_DATETIME_OFFSET, GetUnixTime(self));
}

// The temporary value only carries the new offset into SetUnixTime. The instant stays the same
// while the clock reading moves: 09:00 at +09:00 becomes 19:00 of the previous day at -05:00.
DateTimeOffset DateTimeUtility::SetOffset(const DateTimeOffset& self, TimeSpan offset) {
  return SetUnixTime(DateTimeOffset(DateTime(1970, 1, 1), offset), GetUnixTime(self));
}

DateTimeOffset DateTimeUtility::CreateNoOffsetTime(const DateTimeOffset& target) {
  return DateTimeOffset(target.DateTimeValue(), TimeSpan());
}

// Half-open range: the start belongs to it and the end does not, so back-to-back ranges never
// share a second. Equal bounds contain nothing.
bool DateTimeUtility::IsTimeInRange(int32_t currentTime, int64_t startTime, int64_t endTime) {
  return startTime <= currentTime && currentTime < endTime;
}

std::string DateTimeUtility::ToStringEasy(const DateTimeOffset& self) {
  return StringFormatUtility::Fmt("{0} ({1})", {self.ToString("yyyy/MM/dd HH:mm:ss"), self.ToString("K")});
}

std::string DateTimeUtility::SecondsToTimeFormat(int64_t remainingSeconds, const std::string& timeFormat) {
  int64_t s = remainingSeconds < 0 ? 0 : remainingSeconds;
  return StringFormatUtility::Fmt(timeFormat, {FormatArg(s / 3600), FormatArg(s / 60 % 60), FormatArg(s % 60)});
}

bool DateTimeUtility::CompareValid(const DateTime& a, const DateTime& b) {
  return a.Kind() != DateTimeKind::Unspecified && b.Kind() != DateTimeKind::Unspecified && a.Kind() == b.Kind();
}
bool DateTimeUtility::CompareValid(const DateTimeOffset& a, const DateTimeOffset& b) { return a.Offset() == b.Offset(); }

bool DateTimeUtility::EqualDayOfWeek(const DateTime& self, const DateTime& target) {
  return self.GetDayOfWeek() == target.GetDayOfWeek();
}
bool DateTimeUtility::EqualDayOfWeek(const DateTimeOffset& self, const DateTime& target) {
  return self.GetDayOfWeek() == target.GetDayOfWeek();
}
bool DateTimeUtility::IsDayOfWeek(const DateTime& self, DayOfWeek d) { return self.GetDayOfWeek() == d; }
bool DateTimeUtility::IsDayOfWeek(const DateTimeOffset& self, DayOfWeek d) { return self.GetDayOfWeek() == d; }

bool DateTimeUtility::EqualYMD(const DateTime& a, const DateTime& b) { return a.Date().Ticks() == b.Date().Ticks(); }
// Compares the date each side shows at its own offset. 5 January 00:00 at +09:00 and 4 January
// 15:00 at zero offset are one instant but not the same day here.
bool DateTimeUtility::EqualYMD(const DateTimeOffset& a, const DateTimeOffset& b) {
  return EqualYMD(a.DateTimeValue(), b.DateTimeValue());
}
bool DateTimeUtility::EqualYM(const DateTime& a, const DateTime& b) { return a.Year() == b.Year() && a.Month() == b.Month(); }
bool DateTimeUtility::EqualYM(const DateTimeOffset& a, const DateTimeOffset& b) {
  return EqualYM(a.DateTimeValue(), b.DateTimeValue());
}
bool DateTimeUtility::EqualY(const DateTime& a, const DateTime& b) { return a.Year() == b.Year(); }
bool DateTimeUtility::EqualY(const DateTimeOffset& a, const DateTimeOffset& b) { return a.Year() == b.Year(); }

DateTime DateTimeUtility::BeginOfMonth(const DateTime& self) {
  return DateTime(self.Year(), self.Month(), 1, 0, 0, 0, 0, self.Kind());
}
DateTimeOffset DateTimeUtility::BeginOfMonth(const DateTimeOffset& self) {
  return DateTimeOffset(BeginOfMonth(self.DateTimeValue()), self.Offset());
}
// A time later on the last day compares greater than this value, so it cannot serve as the month's
// upper bound; IsEndOfMonth compares dates for that reason.
DateTime DateTimeUtility::EndOfMonth(const DateTime& self) {
  return DateTime(self.Year(), self.Month(), DateTime::DaysInMonth(self.Year(), self.Month()), 0, 0, 0, 0, self.Kind());
}
DateTimeOffset DateTimeUtility::EndOfMonth(const DateTimeOffset& self) {
  return DateTimeOffset(EndOfMonth(self.DateTimeValue()), self.Offset());
}
bool DateTimeUtility::IsBeginOfMonth(const DateTime& self) { return EqualYMD(self, BeginOfMonth(self)); }
bool DateTimeUtility::IsBeginOfMonth(const DateTimeOffset& self) { return EqualYMD(self, BeginOfMonth(self)); }
bool DateTimeUtility::IsEndOfMonth(const DateTime& self) { return EqualYMD(self, EndOfMonth(self)); }
bool DateTimeUtility::IsEndOfMonth(const DateTimeOffset& self) { return EqualYMD(self, EndOfMonth(self)); }

// Reaching the exact moment counts, and the time of day takes part: with target 7 March 01:00 and
// day 3, self must be at least 10 March 01:00.
bool DateTimeUtility::IsOrMoreBeforeDay(const DateTime& self, const DateTime& target, int32_t day) {
  return target.AddDays(day) <= self;
}
bool DateTimeUtility::IsOrMoreBeforeDay(const DateTimeOffset& self, const DateTimeOffset& target, int32_t day) {
  return target.AddDays(day) <= self;
}
bool DateTimeUtility::IsOrMoreAfterDay(const DateTime& self, const DateTime& target, int32_t day) {
  return target.AddDays(-day) >= self;
}
bool DateTimeUtility::IsOrMoreAfterDay(const DateTimeOffset& self, const DateTimeOffset& target, int32_t day) {
  return target.AddDays(-day) >= self;
}
bool DateTimeUtility::IsOrMoreBeforeMonths(const DateTime& self, const DateTime& target, int32_t months) {
  return target.AddMonths(months) <= self;
}
bool DateTimeUtility::IsOrMoreBeforeMonths(const DateTimeOffset& self, const DateTimeOffset& target, int32_t months) {
  return target.AddMonths(months) <= self;
}
// Not the mirror of IsOrMoreBeforeMonths, because AddMonths clamps to the month end. 31 January
// plus one month is 29 February 2024, but 29 February minus one month is 29 January, which is
// before the 31st.
bool DateTimeUtility::IsOrMoreAfterMonths(const DateTime& self, const DateTime& target, int32_t months) {
  return target.AddMonths(-months) >= self;
}
bool DateTimeUtility::IsOrMoreAfterMonths(const DateTimeOffset& self, const DateTimeOffset& target, int32_t months) {
  return target.AddMonths(-months) >= self;
}
// Both offsets are set to zero first, so the clock readings are compared and not the instants.
bool DateTimeUtility::IsOrMoreBeforeDayNowOffset(const DateTimeOffset& self, const DateTimeOffset& target, int32_t day) {
  return IsOrMoreBeforeDay(CreateNoOffsetTime(self), CreateNoOffsetTime(target), day);
}
bool DateTimeUtility::IsOrMoreAfterDayNowOffset(const DateTimeOffset& self, const DateTimeOffset& target, int32_t day) {
  return IsOrMoreAfterDay(CreateNoOffsetTime(self), CreateNoOffsetTime(target), day);
}
bool DateTimeUtility::IsOrMoreBeforeMonthsNowOffset(const DateTimeOffset& self, const DateTimeOffset& target, int32_t m) {
  return IsOrMoreBeforeMonths(CreateNoOffsetTime(self), CreateNoOffsetTime(target), m);
}
bool DateTimeUtility::IsOrMoreAfterMonthsNowOffset(const DateTimeOffset& self, const DateTimeOffset& target, int32_t m) {
  return IsOrMoreAfterMonths(CreateNoOffsetTime(self), CreateNoOffsetTime(target), m);
}

DateTime DateTimeUtility::TruncationTime(const DateTime& self) {
  // The amounts are read from the unshifted self, so the steps can run in any order.
  return self.AddHours(-self.Hour()).AddMinutes(-self.Minute()).AddSeconds(-self.Second()).AddMilliseconds(-self.Millisecond());
}
DateTimeOffset DateTimeUtility::TruncationTime(const DateTimeOffset& self) {
  return DateTimeOffset(DateTime(self.Year(), self.Month(), self.Day()), self.Offset());
}

}  // namespace Zel::Common
