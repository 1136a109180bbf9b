/*
 * Works out the current time from the last server time plus the seconds elapsed locally since,
 * then converts, compares and formats it. UpdateLocalTime records the clock readings that
 * GetCurrentUnixTime measures from, and the term checks and remaining-time texts build on that
 * result. Date-times made from non-zero Unix seconds are shifted nine hours from UTC, so compare
 * them with each other and not with UTC values. Unix time 0 stays the unshifted EpochTime, which
 * stands for no time.
 */
#include "client/core/native/server_time_utility.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <cmath>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "engine/engine.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

using Zel::Common::DateTimeKind;
using Zel::Common::DebugLog;

constexpr int64_t kJstTicks = 9 * TimeSpan::TicksPerHour;

// localTime and the monotonic reading describe the same moment on two clocks, so they must be
// recorded together.
struct State {
  int32_t localTime = 0;
  DateTime lastConnectionTime;
  // The monotonic reading when the clock pair was recorded, and the fraction of a second the
  // device clock stood past `localTime` then; nothing before the first record.
  std::optional<double> monotonicAtUpdate;
  double deviceFraction = 0;
};
// A function-local static is built on first use, so callers do not depend on the initialisation
// order of other source files.
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}
// Kept in a plain static of its own, apart from the State held by RunResetValue.
engine::Hook<int32_t()>& Source() {
  static engine::Hook<int32_t()> source;
  return source;
}

// With no hook set the result is 0, which the callers read as no server time yet.
int32_t ApiInfoTime() { return Source() ? Source()() : 0; }

// The whole text as a decimal int32, or nothing.
std::optional<int32_t> ParseInt(const std::string& text) {
  int32_t v = 0;
  // from_chars takes neither leading spaces nor a plus sign, so " 12" and "+12" fail; the
  // end-pointer check also turns down "12a", and a number beyond int32 comes back as an error.
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// ConvertToDateTime turns 0 into EpochTime, so a Unix limit of 0 ends up open here too.
bool IsOpen(const std::optional<DateTime>& d) { return !d || *d == ServerTimeUtility::EpochTime; }

}  // namespace

const DateTime ServerTimeUtility::EpochTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

auto ServerTimeUtility::ApiInfoTimeSource() -> engine::Hook<int32_t()>& { return Source(); }

bool ServerTimeUtility::HasServerTime() { return ApiInfoTime() >= 1; }

DateTime ServerTimeUtility::LastConnectionTime() { return S().lastConnectionTime; }

void ServerTimeUtility::UpdateLocalTime() {
  auto& s = S();
  int64_t ms = GetUnixTimeAtMillisecond();
  s.localTime = GetUnixTime();
  // With the device clock at 1000.7 seconds, localTime is 1000 and the fraction 0.7.
  s.deviceFraction = static_cast<double>(ms - static_cast<int64_t>(s.localTime) * 1000) / 1000.0;
  s.monotonicAtUpdate = engine::Engine::Exists() ? std::optional<double>(engine::Engine::Current().clock().Now()) : std::nullopt;
  // Comes last because GetCurrentDateTime projects from the readings stored above; placed earlier,
  // it would measure from the previous record.
  s.lastConnectionTime = GetCurrentDateTime();
}

// A device clock set before 1970 gives zero, not a negative span.
TimeSpan ServerTimeUtility::GetUnixTimeSpan() {
  TimeSpan span = DateTime::Now().ToUniversalTime() - EpochTime;
  return span < TimeSpan::Zero() ? TimeSpan::Zero() : span;
}

int32_t ServerTimeUtility::GetUnixTime() { return static_cast<int32_t>(GetUnixTimeSpan().Ticks() / TimeSpan::TicksPerSecond); }

int64_t ServerTimeUtility::GetUnixTimeAtMillisecond() { return GetUnixTimeSpan().Ticks() / TimeSpan::TicksPerMillisecond; }

int32_t ServerTimeUtility::GetCurrentUnixTime() {
  int32_t t = ApiInfoTime();
  if (t < 1) return GetUnixTime();
  auto& s = S();
  if (s.monotonicAtUpdate && engine::Engine::Exists()) {
    double elapsed = engine::Engine::Current().clock().Now() - *s.monotonicAtUpdate;
    // Adding the fraction makes the second turn when the device's second would have: with t =
    // 1000, fraction 0.7 and 0.4 seconds elapsed, floor(1.1) gives 1001, where the elapsed time
    // alone would still give 1000.
    return t + static_cast<int32_t>(std::floor(s.deviceFraction + elapsed));
  }
  // Used when there is no engine clock now or there was none at the record: elapsed time is then
  // the difference of two device clock readings in whole seconds.
  return t + (GetUnixTime() - s.localTime);
}

DateTime ServerTimeUtility::GetCurrentDateTime() { return ConvertToDateTime(GetCurrentUnixTime()); }
// Local means the device clock, not the device's zone: the result is shifted to Japan time like
// the others.
DateTime ServerTimeUtility::GetCurrentLocalDateTime() { return ConvertToDateTime(GetUnixTime()); }

// The input's kind is not looked at, so pass a UTC value; one already in Japan time would be
// shifted twice.
DateTime ServerTimeUtility::ConvertUstToJst(const DateTime& dateTime) {
  return DateTime(dateTime.Ticks() + kJstTicks, DateTimeKind::Unspecified);
}

DateTime ServerTimeUtility::ConvertToDateTime(int32_t time) {
  // Zero must stay unshifted, or it would no longer equal EpochTime and would stop counting as an
  // open limit. Any other value is shifted: 1 becomes 1970-01-01 09:00:01.
  if (time == 0) return EpochTime;
  return ConvertUstToJst(EpochTime.AddTicks(static_cast<int64_t>(time) * TimeSpan::TicksPerSecond));
}

DateTime ServerTimeUtility::ConvertToDateTime(const std::optional<std::string>& time) {
  if (!time) return EpochTime;
  return ConvertToDateTime(ConvertUnixTimeTextToInt(*time));
}

// A text that does not parse is logged and becomes 0, so ConvertToDateTime turns it into
// EpochTime.
int32_t ServerTimeUtility::ConvertUnixTimeTextToInt(const std::string& unixTimeStr) {
  if (auto v = ParseInt(unixTimeStr)) return *v;
  DebugLog::LogError("ServerTimeUtility: not a Unix time: \"" + unixTimeStr + "\"");
  return 0;
}

// These three give whole totals, not clock parts: 90000 seconds is 1 day, or 25 hours, or 1500
// minutes. Negative input counts as 0.
int32_t ServerTimeUtility::GetElapsedTimeToDay(int32_t time) { return time < 0 ? 0 : time / DayBySec; }
int32_t ServerTimeUtility::GetElapsedTimeToHour(int32_t time) { return time < 0 ? 0 : time / HourBySec; }
int32_t ServerTimeUtility::GetElapsedTimeToMinute(int32_t time) { return time < 0 ? 0 : time / MinuteBySec; }

int32_t ServerTimeUtility::GetSecondFromHMS(const DateTime& d) { return d.Hour() * 3600 + d.Minute() * 60 + d.Second(); }

std::optional<int64_t> ServerTimeUtility::ParseDurationSeconds(const std::string& hms) {
  // Hours of any length, then minutes and seconds below 60 of one or two digits each.
  int64_t parts[3] = {0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    // The last field runs to the end of the text, so a fourth part stays inside it and is rejected
    // below: "1:2:3:4" leaves "3:4" as the seconds.
    const size_t end = i < 2 ? hms.find(':', at) : hms.size();
    if (end == std::string::npos || end == at) return std::nullopt;
    const std::string_view field(hms.data() + at, end - at);
    if (i > 0 && field.size() > 2) return std::nullopt;
    // Nine digits keep the hours small enough that multiplying by 3600 cannot overflow int64.
    if (field.size() > 9) return std::nullopt;
    auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), parts[i]);
    // from_chars accepts a minus sign, so negative values need their own test.
    if (ec != std::errc{} || ptr != field.data() + field.size() || parts[i] < 0) return std::nullopt;
    if (i > 0 && parts[i] > 59) return std::nullopt;
    at = end + 1;
  }
  // For example, "100:05:09" gives 360000 + 300 + 9 = 360309.
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

DateTime ServerTimeUtility::GetEndTime(const std::string& duration) {
  const std::optional<int64_t> seconds = ParseDurationSeconds(duration);
  if (!seconds) {
    DebugLog::LogError("ServerTimeUtility: not a duration h:mm:ss: \"" + duration + "\"");
    return GetCurrentDateTime();
  }
  return GetCurrentDateTime().AddSeconds(static_cast<double>(*seconds));
}

TimeSpan ServerTimeUtility::GetRemainingTimeSpan(const DateTime& endDateTime) { return endDateTime - GetCurrentDateTime(); }

std::string ServerTimeUtility::GetRemainingTimeText(int32_t endUnixTime) {
  return GetRemainingTimeText(ConvertToDateTime(endUnixTime));
}
// An end already in the past gives the under-a-minute text, since no part of a negative span
// reaches 1.
std::string ServerTimeUtility::GetRemainingTimeText(const DateTime& endDateTime) {
  return GetSpanText(endDateTime - GetCurrentDateTime(), false);
}

std::string ServerTimeUtility::GetRemainingTimeMSFormatText(int32_t endUnixTime) {
  TimeSpan span = ConvertToDateTime(endUnixTime) - GetCurrentDateTime();
  double total = span.TotalSeconds();
  // Minutes are not capped at 59: 3725 seconds left give 62 minutes and 5 seconds.
  int32_t minutes = static_cast<int32_t>(total / 60);
  int32_t seconds = static_cast<int32_t>(std::fmod(total, 60.0));
  return Localization::Format(MinutesSecondsFormatKey, minutes, seconds);
}

std::string ServerTimeUtility::GetSpanText(int32_t spanSeconds, bool withSecond) {
  return GetSpanText(TimeSpan(static_cast<int64_t>(spanSeconds) * TimeSpan::TicksPerSecond), withSecond);
}

std::string ServerTimeUtility::GetSpanText(const TimeSpan& span, bool withSecond) {
  std::string time, type;
  GetSpanText(time, type, span, withSecond);
  return time + type;
}

// Shows only the largest unit that reaches 1, cut off and not rounded: 1 day 23 hours gives 1 with
// the days text. With withSecond, 45 seconds gives 45 with the seconds text, and a span below one
// second gives "0" with an empty unit.
void ServerTimeUtility::GetSpanText(std::string& time, std::string& timeType, const TimeSpan& span, bool withSecond) {
  if (span.Days() < 1 && span.Hours() < 1 && span.Minutes() < 1 && !withSecond) {
    time = UnderMinuteNumberText;
    timeType = Localization::Get(UnderMinuteKey);
    return;
  }
  // GetTimeTypeText tests the units in the same order as the chain below; change both together, or
  // the number and its unit will disagree.
  timeType = GetTimeTypeText(span);
  if (span.Days() >= 1)
    time = std::to_string(span.Days());
  else if (span.Hours() >= 1)
    time = std::to_string(span.Hours());
  else if (span.Minutes() >= 1)
    time = std::to_string(span.Minutes());
  else if (span.Seconds() >= 1)
    time = std::to_string(span.Seconds());
  else
    time = "0";
}

std::string ServerTimeUtility::GetTimeTypeText(const TimeSpan& span) {
  if (span.Days() >= 1) return Localization::Get(DaysKey);
  if (span.Hours() >= 1) return Localization::Get(HoursKey);
  if (span.Minutes() >= 1) return Localization::Get(MinutesKey);
  if (span.Seconds() >= 1) return Localization::Get(SecondsKey);
  return "";
}

// With an empty key the bare span text is returned; otherwise it is inserted into the localised
// format.
std::string ServerTimeUtility::GetLastLoginTimeText(int32_t lastLoginTime, const std::string& localizeKey) {
  std::string text = GetSpanText(GetCurrentDateTime() - ConvertToDateTime(lastLoginTime), false);
  return localizeKey.empty() ? text : Localization::Format(localizeKey, text);
}

bool ServerTimeUtility::GetLastLoginTimeIsOnline(int32_t lastLoginTime) {
  // Exactly 120 seconds still counts as online and 121 does not. A login time ahead of the current
  // time gives a negative span, which counts as online.
  return (GetCurrentDateTime() - ConvertToDateTime(lastLoginTime)).TotalMinutes() <= 2.0;
}

std::string ServerTimeUtility::GetDateTimeText(const DateTime& d) { return d.ToString(DateTimePattern); }
std::string ServerTimeUtility::GetDateTimeText(int32_t time) { return GetDateTimeText(ConvertToDateTime(time)); }
std::string ServerTimeUtility::GetDateTimeTextWithoutYear(const DateTime& d) { return d.ToString(DateTimePatternWithoutYear); }
std::string ServerTimeUtility::GetDateTimeTextWithoutYear(int32_t time) {
  return GetDateTimeTextWithoutYear(ConvertToDateTime(time));
}

bool ServerTimeUtility::CheckInTerm(const std::optional<DateTime>& start, const std::optional<DateTime>& end,
                                    const DateTime& target) {
  // The open cases are settled first because a limit may be absent; past them, both can be
  // dereferenced.
  bool startOpen = IsOpen(start), endOpen = IsOpen(end);
  if (startOpen && endOpen) return true;
  if (endOpen) return *start <= target;
  if (startOpen) return target <= *end;
  return *start <= target && target <= *end;
}

bool ServerTimeUtility::CheckInTerm(const std::optional<DateTime>& start, const std::optional<DateTime>& end) {
  return CheckInTerm(start, end, GetCurrentDateTime());
}

// Only an absent limit or 0 is open here. A negative number is a real limit before 1970, unlike in
// the plain int32_t overload, where it is open.
bool ServerTimeUtility::CheckInTerm(const std::optional<int32_t>& start, const std::optional<int32_t>& end, int32_t target) {
  auto conv = [](const std::optional<int32_t>& v) { return v ? std::optional<DateTime>(ConvertToDateTime(*v)) : std::nullopt; };
  return CheckInTerm(conv(start), conv(end), ConvertToDateTime(target));
}

bool ServerTimeUtility::CheckInTerm(const std::optional<int32_t>& start, const std::optional<int32_t>& end) {
  auto conv = [](const std::optional<int32_t>& v) { return v ? std::optional<DateTime>(ConvertToDateTime(*v)) : std::nullopt; };
  return CheckInTerm(conv(start), conv(end), GetCurrentDateTime());
}

bool ServerTimeUtility::CheckInTerm(const std::string& startTime, const std::string& endTime) {
  // Both limits must parse, so an empty text closes the term, as does a null pointer, which the
  // const char* overload turns into an empty text.
  auto start = ParseInt(startTime), end = ParseInt(endTime);
  if (!start || !end) {
    // A broken limit must not open the term: it is logged and the term counts as closed.
    DebugLog::LogError("ServerTimeUtility: a term limit is not a Unix time: \"" + startTime + "\" - \"" + endTime +
                       "\"; the term counts as closed");
    return false;
  }
  // Wrapping the numbers in optionals selects the overload with a target.
  return CheckInTerm(std::optional<int32_t>(*start), std::optional<int32_t>(*end), GetCurrentUnixTime());
}

bool ServerTimeUtility::CheckInTerm(int32_t startTime, int32_t endTime) {
  int32_t now = GetCurrentUnixTime();
  // Compares raw seconds without building date-times.
  return (startTime < 1 || now >= startTime) && (endTime < 1 || endTime >= now);
}

// A target of 0 means no time and gives false in all three Unix-second checks. When now equals the
// target, this one is true while CheckNotIncludeOverCurrentTime and CheckLaterThanCurrentTime are
// false.
bool ServerTimeUtility::CheckOverCurrentTime(int32_t t) { return t != 0 && GetCurrentUnixTime() >= t; }
bool ServerTimeUtility::CheckNotIncludeOverCurrentTime(int32_t t) { return t != 0 && GetCurrentUnixTime() > t; }
// The DateTime overloads make no exception for EpochTime: it is compared like any other date.
bool ServerTimeUtility::CheckOverCurrentTime(const DateTime& t) { return GetCurrentDateTime() >= t; }
bool ServerTimeUtility::CheckLaterThanCurrentTime(int32_t t) { return t != 0 && GetCurrentUnixTime() < t; }
bool ServerTimeUtility::CheckLaterThanCurrentTime(const DateTime& t) { return GetCurrentDateTime() < t; }

bool ServerTimeUtility::CheckOverCurrentTime(const std::string& targetTime) {
  if (targetTime.empty() || targetTime == NoOverTimeText) return false;
  // A date-time is tried before a number, so a text that reads as both counts as a date-time. The
  // date is compared with Japan time, the number with Unix seconds.
  if (auto d = DateTime::TryParse(targetTime)) return CheckOverCurrentTime(*d);
  if (auto v = ParseInt(targetTime)) return CheckOverCurrentTime(*v);
  throw Zel::Common::FormatException("not a date-time or a Unix time: \"" + targetTime + "\"");
}

bool ServerTimeUtility::CheckLaterThanCurrentTime(const std::string& targetTime) {
  // The no-time texts give false here as well as in CheckOverCurrentTime, so neither check can
  // stand in for the negation of the other.
  if (targetTime.empty() || targetTime == NoLaterTimeText) return false;
  if (auto d = DateTime::TryParse(targetTime)) return CheckLaterThanCurrentTime(*d);
  if (auto v = ParseInt(targetTime)) return CheckLaterThanCurrentTime(*v);
  throw Zel::Common::FormatException("not a date-time or a Unix time: \"" + targetTime + "\"");
}

DateTime ServerTimeUtility::GetParseExactDateTime(const std::string& date, const std::string& format,
                                                  const std::string& errorMessage) {
  // An empty date returns EpochTime without a log entry, while one that does not match the format
  // logs the caller's message; the returned value is the same for both.
  if (date.empty()) return EpochTime;
  if (auto d = DateTime::ParseExact(date, format)) return *d;
  DebugLog::LogError(errorMessage);
  return EpochTime;
}

// Hours keep growing past 23: 90061 seconds is passed on as 25 hours, 1 minute and 1 second.
TimeSpan ServerTimeUtility::GetRemainTimeSpan(int32_t s) { return TimeSpan(s / 3600, (s % 3600) / 60, s % 60); }

std::tuple<int32_t, int32_t, int32_t> ServerTimeUtility::GetRemainTime(int32_t s) { return {s / 3600, (s % 3600) / 60, s % 60}; }

std::tuple<int32_t, int32_t, int32_t> ServerTimeUtility::GetRemainTimeDayHourMinutes(int32_t s) {
  // The hours include those of the whole days: 90061 seconds gives (1, 25, 1), so do not add the
  // days to them.
  return {s / 86400, s / 3600, (s % 3600) / 60};
}

}  // namespace Ludra
