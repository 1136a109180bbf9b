#pragma once
// The client's one source of "what time is it": the game server's time, learnt from the
// `Time` of every response's API info and projected forward by the time elapsed locally since
// it arrived. Everything handed out for display or comparison is Japan Standard Time wall-clock
// time (UTC+9, kind unspecified), whatever the device's zone. Main thread only.
//
// Local elapsed time is read from the engine's monotonic clock, so changing the device clock
// between two responses does not move server time. The device clock is used as it is only
// until the first response has carried a time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "client/core/native/date_time.h"
#include "engine/hook.h"

namespace Ludra {

using Zel::Common::DateTime;
using Zel::Common::TimeSpan;

class ServerTimeUtility {
 public:
  static constexpr int32_t MinuteBySec = 60;
  static constexpr int32_t HourBySec = 3600;
  static constexpr int32_t DayBySec = 86400;
  static constexpr int32_t WeekBySec = 604800;
  static constexpr double JstTime = 9.0;
  static constexpr const char* DaysKey = "Time_Days";
  static constexpr const char* HoursKey = "Time_Hours";
  static constexpr const char* MinutesKey = "Time_Minutes";
  static constexpr const char* SecondsKey = "Time_Seconds";
  static constexpr const char* BeforeTime30DayKey = "BeforeTime30Day";
  static constexpr const char* BeforeTimeDayKey = "BeforeTimeDay";
  static constexpr const char* BeforeTimeHourKey = "BeforeTimeHour";
  static constexpr const char* BeforeTimeMinuteKey = "BeforeTimeMinute";
  // The under-a-minute span text: this number, then the localised text of this key.
  static constexpr const char* UnderMinuteNumberText = "1";
  static constexpr const char* UnderMinuteKey = "Time_LessThanMinutes";
  static constexpr const char* MinutesSecondsFormatKey = "Time_MinutesSecondsFormat";
  // The texts that mean "no time" to CheckOverCurrentTime / CheckLaterThanCurrentTime.
  static constexpr const char* NoOverTimeText = "0001/01/01 0:00:00";
  static constexpr const char* NoLaterTimeText = "0001/01/01 0:00:00";
  static constexpr const char* DateTimePattern = "yyyy/MM/dd HH:mm";
  static constexpr const char* DateTimePatternWithoutYear = "MM/dd HH:mm";

  // 1970-01-01 00:00:00, kind UTC; also the value for "no time".
  static const DateTime EpochTime;

  // Where the server time comes from: the `Time` of the data manager's current API info
  // (below 1 while no response has carried one). Set by the user-data layer.
  static engine::Hook<int32_t()>& ApiInfoTimeSource();

  // Whether a response has carried a server time yet.
  static bool HasServerTime();
  static DateTime LastConnectionTime();
  // Records the clock pair; runs each time a new API info is stored.
  static void UpdateLocalTime();

  static TimeSpan GetUnixTimeSpan();
  static int32_t GetUnixTime();
  static int64_t GetUnixTimeAtMillisecond();
  static int32_t GetCurrentUnixTime();
  static DateTime GetCurrentDateTime();
  static DateTime GetCurrentLocalDateTime();
  static DateTime ConvertUstToJst(const DateTime& dateTime);
  static DateTime ConvertToDateTime(int32_t time);
  static DateTime ConvertToDateTime(const std::optional<std::string>& time);
  static DateTime ConvertToDateTime(const char* time) {
    return ConvertToDateTime(time ? std::optional<std::string>(time) : std::nullopt);
  }
  static int32_t ConvertUnixTimeTextToInt(const std::string& unixTimeStr);
  static int32_t GetElapsedTimeToDay(int32_t time);
  static int32_t GetElapsedTimeToHour(int32_t time);
  static int32_t GetElapsedTimeToMinute(int32_t time);
  static int32_t GetSecondFromHMS(const DateTime& dateTime);
  // The end of a span that starts now: the current server date-time plus a duration "h:mm:ss"
  // (hours of any size); a text of another form is logged and ends the span now.
  static DateTime GetEndTime(const std::string& duration);
  static std::optional<int64_t> ParseDurationSeconds(const std::string& hms);
  static TimeSpan GetRemainingTimeSpan(const DateTime& endDateTime);
  static std::string GetRemainingTimeText(int32_t endUnixTime);
  static std::string GetRemainingTimeText(const DateTime& endDateTime);
  static std::string GetRemainingTimeMSFormatText(int32_t endUnixTime);
  static std::string GetSpanText(int32_t spanSeconds, bool withSecond);
  static std::string GetSpanText(const TimeSpan& span, bool withSecond);
  static void GetSpanText(std::string& time, std::string& timeType, const TimeSpan& span, bool withSecond);
  static std::string GetTimeTypeText(const TimeSpan& span);
  static std::string GetLastLoginTimeText(int32_t lastLoginTime, const std::string& localizeKey);
  static bool GetLastLoginTimeIsOnline(int32_t lastLoginTime);
  static std::string GetDateTimeText(const DateTime& dateTime);
  static std::string GetDateTimeText(int32_t time);
  static std::string GetDateTimeTextWithoutYear(const DateTime& dateTime);
  static std::string GetDateTimeTextWithoutYear(int32_t time);

  // Term checks; both limits inclusive. An absent limit, or one equal to EpochTime, is open.
  static bool CheckInTerm(const std::optional<DateTime>& startDate, const std::optional<DateTime>& endDate,
                          const DateTime& targetTime);
  static bool CheckInTerm(const std::optional<DateTime>& startDate, const std::optional<DateTime>& endDate);
  static bool CheckInTerm(const std::optional<int32_t>& startTime, const std::optional<int32_t>& endTime, int32_t targetTime);
  static bool CheckInTerm(const std::optional<int32_t>& startTime, const std::optional<int32_t>& endTime);
  // Unix-second texts; "0" is open. A text that is not a number is logged and closes the term.
  static bool CheckInTerm(const std::string& startTime, const std::string& endTime);
  static bool CheckInTerm(const char* startTime, const char* endTime) {
    return CheckInTerm(std::string(startTime ? startTime : ""), std::string(endTime ? endTime : ""));
  }
  // Unix seconds; a limit below 1 is open.
  static bool CheckInTerm(int32_t startTime, int32_t endTime);

  static bool CheckOverCurrentTime(int32_t targetUnixTime);
  static bool CheckNotIncludeOverCurrentTime(int32_t targetUnixTime);
  static bool CheckOverCurrentTime(const DateTime& targetTime);
  // A date-time text (JST wall clock) or Unix seconds; raises Zel::Common::FormatException
  // for a text that is neither.
  static bool CheckOverCurrentTime(const std::string& targetTime);
  static bool CheckLaterThanCurrentTime(int32_t targetUnixTime);
  static bool CheckLaterThanCurrentTime(const DateTime& targetTime);
  static bool CheckLaterThanCurrentTime(const std::string& targetTime);
  static DateTime GetParseExactDateTime(const std::string& date, const std::string& format, const std::string& errorMessage);

  static TimeSpan GetRemainTimeSpan(int32_t remainSeconds);
  // (hours, minutes, seconds)
  static std::tuple<int32_t, int32_t, int32_t> GetRemainTime(int32_t remainSeconds);
  // (days, whole hours of the full span, minutes of the last hour)
  static std::tuple<int32_t, int32_t, int32_t> GetRemainTimeDayHourMinutes(int32_t remainSeconds);
};

}  // namespace Ludra
