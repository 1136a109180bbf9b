/*
 * Checks date, offset-date and span values through their public calls, then the stateless helpers
 * built on them. Expected values are written out as literals, and no test reads the current time.
 * The recurring cases are leap days, month ends of unequal length, negative spans, and offsets
 * that put one instant on two different dates. The tests share no state, so they can run in any
 * order.
 */
#include "client/core/native/date_time.h"

#include <gtest/gtest.h>

#include "client/core/native/date_time_utility.h"

namespace Zel::Common {
namespace {

using U = DateTimeUtility;

TEST(CoreDateTime, CalendarFieldsTicksAndTexts) {
  DateTime d(2024, 2, 29, 23, 59, 58, 123);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.GetDayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime(1, 1, 1).GetDayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(d.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-02-29 23:59:58.123");
  EXPECT_EQ(d.ToString("yyy/M/d H:m:s"), "2024/2/29 23:59:58");
  EXPECT_EQ(DateTime(2024, 1, 5, 0, 0, 0, 0, DateTimeKind::Utc).ToString("dd'T'K"), "05TZ");
  DateTimeOffset o(DateTime(2024, 1, 5, 9, 0, 0), TimeSpan(9, 0, 0));
  EXPECT_EQ(o.ToString("yyy-MM-dd HH:mm:ss.fff K"), "2024-01-05 09:00:00.000 +09:00");
  EXPECT_EQ(o.UtcDateTime(), DateTime(2024, 1, 5));
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(CoreDateTime, ParseExactAndTryParse) {
  EXPECT_EQ(DateTime::ParseExact("20240131", "yyyyMMdd"), DateTime(2024, 1, 31));
  // A single f reads one fraction digit as tenths of a second, so .5 gives 500 ms.
  EXPECT_EQ(DateTime::ParseExact("2024-01-31 07:08:09.5", "yyyy-MM-dd HH:mm:ss.f"), DateTime(2024, 1, 31, 7, 8, 9, 500));
  // Bad input yields an empty result here, whereas the constructor throws for a day that does not
  // exist.
  EXPECT_FALSE(DateTime::ParseExact("2024-13-01", "yyyy-MM-dd"));
  EXPECT_FALSE(DateTime::ParseExact("2024-01-01x", "yyyy-MM-dd"));
  EXPECT_EQ(DateTime::TryParse("2020/2/26 00:00:00"), DateTime(2020, 2, 26));
  EXPECT_EQ(DateTime::TryParse("2020-02-26T13:04:05"), DateTime(2020, 2, 26, 13, 4, 5));
  EXPECT_EQ(DateTime::TryParse("2020/2/26"), DateTime(2020, 2, 26));
  EXPECT_FALSE(DateTime::TryParse("1582934400"));
  EXPECT_FALSE(DateTime::TryParse("2020/2/30"));
}

TEST(CoreDateTime, SpanComponentsTruncateTowardZero) {
  // The extra 1234567 ticks are 123.4567 ms at 10,000 ticks per millisecond, and the component
  // keeps 123.
  TimeSpan s = TimeSpan(1, 5, 30, 15) + TimeSpan(1234567);
  EXPECT_EQ(s.Days(), 1);
  EXPECT_EQ(s.Hours(), 5);
  EXPECT_EQ(s.Minutes(), 30);
  EXPECT_EQ(s.Seconds(), 15);
  EXPECT_EQ(s.Milliseconds(), 123);
  // Each component carries the sign: -1 h, -30 min, -5 s. Rounding down instead would give -2 h,
  // +29 min, +55 s for the same span.
  TimeSpan n = -TimeSpan(0, 1, 30, 5);
  EXPECT_EQ(n.Hours(), -1);
  EXPECT_EQ(n.Minutes(), -30);
  EXPECT_EQ(n.Seconds(), -5);
  EXPECT_DOUBLE_EQ(n.TotalMinutes(), -90 - 5.0 / 60);
  EXPECT_EQ(n.ToString(), "-01:30:05");
  EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), TimeSpan::TicksPerMillisecond);  // nearest millisecond
}

TEST(CoreDateTime, MonthArithmeticClampsToMonthEnd) {
  struct Case {
    DateTime from;
    int32_t months;
    DateTime want;
  } cases[] = {
      {DateTime(2024, 1, 31, 10, 0, 0), 1, DateTime(2024, 2, 29, 10, 0, 0)},
      {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
      {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
      {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
      {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
  };
  for (auto& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.want) << c.from.ToString() << " " << c.months;
  // 31 January plus one month clamps to 29 February, so the 29th already counts as a month later
  // and the 28th does not.
  EXPECT_TRUE(U::IsOrMoreBeforeMonths(DateTime(2024, 2, 29), DateTime(2024, 1, 31), 1));
  EXPECT_FALSE(U::IsOrMoreBeforeMonths(DateTime(2024, 2, 28), DateTime(2024, 1, 31), 1));
}

TEST(CoreDateTimeUtility, MonthBoundsDaysAndUnixTime) {
  EXPECT_EQ(U::EndOfMonth(DateTime(2024, 2, 10, 15, 0, 0)), DateTime(2024, 2, 29));
  EXPECT_TRUE(U::IsEndOfMonth(DateTime(2024, 2, 29, 23, 59, 0)));
  EXPECT_FALSE(U::IsEndOfMonth(DateTime(2023, 2, 28).AddDays(-1)));
  EXPECT_EQ(U::BeginOfMonth(DateTime(2024, 2, 10, 5, 0, 0, 0, DateTimeKind::Utc)).Kind(), DateTimeKind::Utc);
  EXPECT_TRUE(U::IsBeginOfMonth(DateTime(2024, 7, 1, 12, 0, 0)));
  EXPECT_TRUE(U::IsOrMoreBeforeDay(DateTime(2024, 3, 10), DateTime(2024, 3, 7), 3));
  EXPECT_FALSE(U::IsOrMoreBeforeDay(DateTime(2024, 3, 10), DateTime(2024, 3, 7), 4));
  EXPECT_TRUE(U::IsOrMoreAfterDay(DateTime(2024, 3, 7), DateTime(2024, 3, 10), 3));
  EXPECT_TRUE(U::IsTimeInRange(100, 100, 200));
  EXPECT_FALSE(U::IsTimeInRange(200, 100, 200));
  EXPECT_EQ(U::GetUnixTime(DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)), 0);
  // Zero ticks give 0, not the -62135596800 seconds that lie between year 1 and 1970.
  EXPECT_EQ(U::GetUnixTime(DateTimeOffset(DateTime(0), TimeSpan())), 0);
  EXPECT_EQ(U::GetUnixTime(DateTimeOffset(DateTime(1970, 1, 2, 9, 0, 0), TimeSpan(9, 0, 0))), 86400);
  DateTimeOffset jst = U::SetUnixTime(DateTimeOffset(DateTime(2000, 1, 1), TimeSpan(9, 0, 0)), 0);
  EXPECT_EQ(jst.Hour(), 9);
  EXPECT_EQ(U::ToDateTime(jst), DateTime(1970, 1, 1));
  EXPECT_EQ(U::SetOffset(jst, TimeSpan(-5, 0, 0)).Hour(), 19);
  EXPECT_EQ(U::SecondsToTimeFormat(-5, "{0}:{1:00}:{2:00}"), "0:00:00");
  // 90061 s is 25 h, 1 min and 1 s; hours run past 23 because there is no days field.
  EXPECT_EQ(U::SecondsToTimeFormat(90061, "{0}:{1:00}:{2:00}"), "25:01:01");
  EXPECT_EQ(U::TruncationTime(DateTime(2024, 5, 6, 7, 8, 9, 10)), DateTime(2024, 5, 6));
  // The NowOffset forms compare wall clocks as if both were at offset zero.
  DateTimeOffset a(DateTime(2024, 3, 10), TimeSpan(9, 0, 0)), b(DateTime(2024, 3, 7, 1, 0, 0), TimeSpan(-3, 0, 0));
  // As instants, a is 9 March 15:00 UTC and b plus three days is 10 March 04:00 UTC, so a comes
  // too early.
  EXPECT_FALSE(U::IsOrMoreBeforeDay(a, b, 3));
  EXPECT_FALSE(U::IsOrMoreBeforeDayNowOffset(a, b, 3));
  // Wall clocks alone give 10 March 00:00 on both sides, which passes; as instants the same pair
  // would fail by 12 hours.
  EXPECT_TRUE(U::IsOrMoreBeforeDayNowOffset(a, DateTimeOffset(DateTime(2024, 3, 7), TimeSpan(-3, 0, 0)), 3));
  EXPECT_TRUE(U::CompareValid(DateTime(1, DateTimeKind::Utc), DateTime(2, DateTimeKind::Utc)));
  EXPECT_FALSE(U::CompareValid(DateTime(1), DateTime(2)));
}

}  // namespace
}  // namespace Zel::Common
