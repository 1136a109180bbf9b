#pragma once
// Calendar values of 100-nanosecond ticks: a date-time with a kind, a signed time span, a
// date-time with a UTC offset, and their texts. Ticks count from 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar. Equality, ordering and differences of date-times look at the
// calendar value alone, never at the kind.
//
// Patterns (ToString, ParseExact) use these letters: yyyy / yyy / yy (year), MM / M (month),
// dd / d (day), HH / H (hour), mm / m (minute), ss / s (second), fff / ff / f (fractions),
// K (the offset: "+09:00", "Z" for UTC, nothing for an unspecified kind); text in single
// quotes and any other character stand for themselves.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zel::Common {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int32_t { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
      : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  constexpr TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds)
      : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
  // Fractional inputs are rounded to the nearest millisecond (halves away from zero).
  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60); }
  static TimeSpan FromHours(double h) { return FromSeconds(h * 3600); }
  static TimeSpan FromDays(double d) { return FromSeconds(d * 86400); }
  static TimeSpan FromMilliseconds(double ms) { return FromSeconds(ms / 1000); }

  constexpr int64_t Ticks() const { return ticks_; }
  // Components, truncated toward zero (all negative for a negative span).
  constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
  constexpr int32_t Hours() const { return static_cast<int32_t>(ticks_ / TicksPerHour % 24); }
  constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks_ / TicksPerMinute % 60); }
  constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks_ / TicksPerSecond % 60); }
  constexpr int32_t Milliseconds() const { return static_cast<int32_t>(ticks_ / TicksPerMillisecond % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;
  // "[-][d.]hh:mm:ss[.fffffff]"
  std::string ToString() const;

 private:
  int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // Raises std::out_of_range for ticks outside 0001-01-01 .. 9999-12-31.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Raises std::out_of_range for a date or time that does not exist.
  DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0,
           int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  // The device's clock: local time (the engine's wall clock and zone when an engine runs).
  static DateTime Now();
  static DateTime UtcNow();
  static bool IsLeapYear(int32_t year);
  static int32_t DaysInMonth(int32_t year, int32_t month);
  // The device's offset from UTC in seconds.
  static int32_t DeviceUtcOffsetSeconds();

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int32_t Year() const;
  int32_t Month() const;
  int32_t Day() const;
  int32_t Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int32_t Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int32_t Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int32_t Millisecond() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan s) const { return DateTime(ticks_ + s.Ticks(), kind_); }
  DateTime AddTicks(int64_t t) const { return DateTime(ticks_ + t, kind_); }
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
  DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
  DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
  DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
  // Keeps the day of the month, clamped to the last day of a shorter month.
  DateTime AddMonths(int32_t months) const;
  DateTime AddYears(int32_t years) const { return AddMonths(years * 12); }
  DateTime WithKind(DateTimeKind k) const { return DateTime(ticks_, k); }
  // Local and unspecified values count as device local time.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Add(-s); }
  TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  std::string ToString(std::string_view pattern) const;
  // "yyyy/MM/dd HH:mm:ss"
  std::string ToString() const { return ToString("yyyy/MM/dd HH:mm:ss"); }
  // Reads `text` in exactly `pattern` (kind unspecified); nothing when it does not match.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
  // Reads the usual culture-neutral forms "2020/2/26 00:00:00", "2020-02-26 00:00:00",
  // "2020-02-26T00:00:00.123", "2020/2/26" (kind unspecified); nothing otherwise.
  static std::optional<DateTime> TryParse(std::string_view text);

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// A wall-clock date-time together with its offset from UTC; ordering compares UTC instants.
class DateTimeOffset {
 public:
  DateTimeOffset() = default;
  // Raises std::out_of_range for an offset beyond ±14 hours.
  DateTimeOffset(const DateTime& wallClock, TimeSpan offset);
  DateTimeOffset(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second, int32_t millisecond,
                 TimeSpan offset)
      : DateTimeOffset(DateTime(year, month, day, hour, minute, second, millisecond), offset) {}
  static DateTimeOffset FromUtcTicks(int64_t utcTicks, TimeSpan offset);

  const DateTime& DateTimeValue() const { return wall_; }
  TimeSpan Offset() const { return offset_; }
  int64_t Ticks() const { return wall_.Ticks(); }
  int64_t UtcTicks() const { return wall_.Ticks() - offset_.Ticks(); }
  DateTime UtcDateTime() const { return DateTime(UtcTicks(), DateTimeKind::Utc); }
  int32_t Year() const { return wall_.Year(); }
  int32_t Month() const { return wall_.Month(); }
  int32_t Day() const { return wall_.Day(); }
  int32_t Hour() const { return wall_.Hour(); }
  int32_t Minute() const { return wall_.Minute(); }
  int32_t Second() const { return wall_.Second(); }
  int32_t Millisecond() const { return wall_.Millisecond(); }
  DayOfWeek GetDayOfWeek() const { return wall_.GetDayOfWeek(); }
  // The same instant at another offset.
  DateTimeOffset ToOffset(TimeSpan offset) const { return FromUtcTicks(UtcTicks(), offset); }
  DateTimeOffset Add(TimeSpan s) const { return DateTimeOffset(wall_ + s, offset_); }
  DateTimeOffset AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTimeOffset AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
  DateTimeOffset AddMonths(int32_t m) const { return DateTimeOffset(wall_.AddMonths(m), offset_); }

  bool operator==(const DateTimeOffset& o) const { return UtcTicks() == o.UtcTicks(); }
  std::strong_ordering operator<=>(const DateTimeOffset& o) const { return UtcTicks() <=> o.UtcTicks(); }
  TimeSpan operator-(const DateTimeOffset& o) const { return TimeSpan(UtcTicks() - o.UtcTicks()); }
  std::string ToString(std::string_view pattern) const;

 private:
  DateTime wall_;
  TimeSpan offset_;
};

}  // namespace Zel::Common
