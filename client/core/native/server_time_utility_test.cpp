/*
 * Exercises the server clock by faking its two inputs: a device wall clock that a test can move at
 * will, and the time carried by the latest API response. A test calls Respond to anchor server
 * time and then Pass to let real time run, so each expectation is the anchor plus the seconds
 * passed. Most texts and dates are checked in Japanese time, while the fake device sits in another
 * zone. The time source is static state of the utility, so the fixture installs it before a test
 * and clears it afterwards.
 */
#include "client/core/native/server_time_utility.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

using Zel::Common::DateTimeKind;
using U = ServerTimeUtility;

// 2024-01-01 14:59:30 UTC = 23:59:30 JST.
constexpr int32_t kServer = 1704121170;
// Japan is 14 hours ahead of this zone, so 23:59:30 JST is 09:59:30 on the device. A conversion
// that used the device zone by mistake would miss the expected values by hours.
constexpr int32_t kDeviceZone = -5 * 3600;  // the device sits in UTC-5

// The device starts 1000 seconds behind kServer and 250 ms past a whole second. The gap tells
// device time from server time in the expectations, and the 250 ms make rounding of elapsed time
// visible.
class CoreServerTime : public ::testing::Test {
 protected:
  // The wall clock exists before the world because the engine options take it; the test keeps its
  // own pointer to move the clock later.
  CoreServerTime() : wall(std::make_shared<engine::ManualWallClock>(int64_t{kServer - 1000} * 1000 + 250, kDeviceZone)) {
    engine::EngineOptions o;
    o.wall_clock = wall;
    world = std::make_unique<engine::TestWorld>(o);
    // The source captures this and reads apiTime at call time, so changing the field is enough to
    // change what the next read sees.
    U::ApiInfoTimeSource() = [this] { return apiTime; };
    // Short unit texts keep the expected strings readable. The {1:00} pattern pads seconds to two
    // digits, which is where the "05" of "90:05" comes from.
    Localization::LoadTable("en",
                            "Key,en\nTime_Days,d\nTime_Hours,h\nTime_Minutes,m\nTime_Seconds,s\n"
                            "Time_LessThanMinutes,m-\nTime_MinutesSecondsFormat,{0}:{1:00}\nAgo,{0} ago\n");
  }
  // The source is static and its lambda points at this fixture, so leaving it installed would give
  // the next user a dangling pointer.
  ~CoreServerTime() override { U::ApiInfoTimeSource() = nullptr; }
  // A response carrying `t` arrives now.
  void Respond(int32_t t) {
    // The field is set first, so that the source already hands out the new time when
    // UpdateLocalTime runs.
    apiTime = t;
    U::UpdateLocalTime();
  }
  // Real time passes: the device clock and the monotonic clock move together.
  void Pass(double seconds) {
    // Both clocks must move by the same amount here. Tests that call wall->Advance directly
    // imitate a player changing the device clock, which leaves the monotonic clock alone.
    wall->Advance(static_cast<int64_t>(seconds * 1000));
    world->Tick(seconds);
  }
  std::shared_ptr<engine::ManualWallClock> wall;
  std::unique_ptr<engine::TestWorld> world;
  int32_t apiTime = 0;
};

// Server time is the last response plus elapsed time, and before a response it falls back to the
// device clock.
TEST_F(CoreServerTime, ProjectsServerTimeByLocalElapsedTime) {
  EXPECT_EQ(U::GetCurrentUnixTime(), kServer - 1000);  // no response yet: the device clock
  Respond(kServer);
  EXPECT_EQ(U::LastConnectionTime(), DateTime(2024, 1, 1, 23, 59, 30));
  Pass(600);
  EXPECT_EQ(U::GetCurrentUnixTime(), kServer + 600);
  // 600 s leave the 0.25 s fraction in place; adding 0.8 s gives 1.05 s, which crosses one whole
  // device second, hence 601 and not 600.
  Pass(0.8);  // the device stood 0.25 s past a whole second: 1.05 s have passed in device seconds
  EXPECT_EQ(U::GetCurrentUnixTime(), kServer + 601);
}

// Elapsed time must come from the monotonic clock: jumps of +36 h and -72 h on the device add
// nothing, and just the 10 s and 5 s given to Pass count.
TEST_F(CoreServerTime, DeviceClockChangeDoesNotMoveServerTime) {
  Respond(kServer);
  Pass(10);
  wall->Advance(int64_t{36} * 3600 * 1000);  // the player sets the clock forward
  EXPECT_EQ(U::GetCurrentUnixTime(), kServer + 10);
  wall->Advance(int64_t{-72} * 3600 * 1000);
  Pass(5);
  EXPECT_EQ(U::GetCurrentUnixTime(), kServer + 15);
  Respond(kServer + 100);  // the next response corrects everything
  Pass(1);
  EXPECT_EQ(U::GetCurrentUnixTime(), kServer + 101);
}

// 45 seconds after 23:59:30 JST is 00:00:15 on the next day, although both the device zone and UTC
// are still on January 1.
TEST_F(CoreServerTime, DayBoundaryIsJapaneseWhateverTheDeviceZone) {
  Respond(kServer);
  EXPECT_EQ(U::GetCurrentDateTime().Day(), 1);
  Pass(45);
  DateTime now = U::GetCurrentDateTime();
  EXPECT_EQ(now, DateTime(2024, 1, 2, 0, 0, 15));
  EXPECT_EQ(now.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(U::GetDateTimeText(now), "2024/01/02 00:00");
  EXPECT_EQ(U::GetDateTimeTextWithoutYear(kServer), "01/01 23:59");
  // The device's own clock shown as JST, not as its local time.
  EXPECT_EQ(U::GetCurrentLocalDateTime(), DateTime(2024, 1, 1, 23, 43, 35));
}

// Zero is a special input: it gives the plain 1970 epoch marked as UTC, whereas 1 is converted to
// Japanese time and so shows 09:00:01. A missing or unreadable value gives the epoch as well.
TEST_F(CoreServerTime, ConversionsAndDeviceBefore1970) {
  EXPECT_EQ(U::ConvertToDateTime(0), DateTime(1970, 1, 1));
  EXPECT_EQ(U::ConvertToDateTime(0).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(U::ConvertToDateTime(1), DateTime(1970, 1, 1, 9, 0, 1));
  EXPECT_EQ(U::ConvertToDateTime(std::nullopt), U::EpochTime);
  EXPECT_EQ(U::ConvertToDateTime("abc"), U::EpochTime);
  EXPECT_TRUE(world->LogContains("not a Unix time: \"abc\""));
  // Five seconds before 1970 would be -5, but the result is held at 0.
  wall->Set(-5000);
  EXPECT_EQ(U::GetUnixTime(), 0);
  EXPECT_EQ(U::GetParseExactDateTime("2024/02/03", "yyyy/MM/dd", "bad"), DateTime(2024, 2, 3));
  EXPECT_EQ(U::GetParseExactDateTime("x", "yyyy/MM/dd", "bad date"), U::EpochTime);
  EXPECT_TRUE(world->LogContains("bad date"));
}

// Hours are not limited to 23 and fields need no leading zeros: 26:00:05 from 23:59:30 on January
// 1 ends at 01:59:35 on January 3.
TEST_F(CoreServerTime, EndTimeAddsAnHoursMinutesSecondsDurationToNow) {
  Respond(kServer);  // 23:59:30 server time
  struct Case {
    const char* duration;
    DateTime end;
  } cases[] = {
      {"01:30:00", DateTime(2024, 1, 2, 1, 29, 30)}, {"1:30:00", DateTime(2024, 1, 2, 1, 29, 30)},
      {"0:00:45", DateTime(2024, 1, 2, 0, 0, 15)},   {"0:00:00", DateTime(2024, 1, 1, 23, 59, 30)},
      {"26:00:05", DateTime(2024, 1, 3, 1, 59, 35)}, {"3:0:9", DateTime(2024, 1, 2, 2, 59, 39)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(U::GetEndTime(c.duration), c.end)
        << c.duration << ": " << U::GetEndTime(c.duration).ToString("yyyy/MM/dd HH:mm:ss");
  // This has to come before the malformed texts below, because those do write to the log.
  EXPECT_FALSE(world->LogContains("ServerTimeUtility"));
  // Not a duration: logged, and the span ends now.
  for (const char* bad : {"3600", "1:30", "1:60:00", "1:00:75", "-1:00:00", "a:00:00", "1:30:00x", ""}) {
    EXPECT_EQ(U::GetEndTime(bad), DateTime(2024, 1, 1, 23, 59, 30)) << bad;
    EXPECT_TRUE(world->LogContains(std::string("not a duration h:mm:ss: \"") + bad + "\"")) << bad;
  }
}

// Runs one table through the overloads so that they agree. Zero and a missing limit both mean an
// open end, and both limits are inclusive, as the row with start and end equal to now shows.
TEST_F(CoreServerTime, CheckInTermMatrixWithOpenEnds) {
  Respond(kServer);
  const int32_t now = kServer, before = now - 100, after = now + 100;
  struct Case {
    std::optional<int32_t> start, end;
    bool want;
  } cases[] = {
      {std::nullopt, std::nullopt, true},
      {0, 0, true},
      {before, 0, true},
      {after, 0, false},
      {0, after, true},
      {0, before, false},
      {before, after, true},
      {now, now, true},
      {after, before, false},
      {std::nullopt, before, false},
      {after, std::nullopt, false},
  };
  for (auto& c : cases) {
    // -1 is printed for a missing limit, to tell it from a limit of 0 in a failure message.
    EXPECT_EQ(U::CheckInTerm(c.start, c.end), c.want) << c.start.value_or(-1) << " " << c.end.value_or(-1);
    EXPECT_EQ(U::CheckInTerm(c.start, c.end, now), c.want);
    // A limit of 0 becomes the 1970 epoch here, so the DateTime form has to read the epoch as an
    // open end too.
    auto d = [](std::optional<int32_t> v) { return v ? std::optional<DateTime>(U::ConvertToDateTime(*v)) : std::nullopt; };
    EXPECT_EQ(U::CheckInTerm(d(c.start), d(c.end)), c.want);
    EXPECT_EQ(U::CheckInTerm(c.start.value_or(0), c.end.value_or(0)), c.want);
    EXPECT_EQ(U::CheckInTerm(std::to_string(c.start.value_or(0)), std::to_string(c.end.value_or(0))), c.want);
  }
  // Only the int32 form treats a negative limit as open.
  EXPECT_TRUE(U::CheckInTerm(-5, 0));
  EXPECT_FALSE(U::CheckInTerm(std::optional<int32_t>(-5), std::optional<int32_t>(before)));
  // A broken limit closes the term instead of opening it.
  EXPECT_FALSE(U::CheckInTerm("garbage", "0"));
  EXPECT_FALSE(U::CheckInTerm("0", ""));
  EXPECT_TRUE(world->LogContains("counts as closed"));
}

// At the exact moment, CheckOverCurrentTime is already true while CheckNotIncludeOverCurrentTime
// is still false. Zero means no limit, so it is neither over nor later.
TEST_F(CoreServerTime, OverAndLaterChecks) {
  Respond(kServer);
  EXPECT_FALSE(U::CheckOverCurrentTime(0));
  EXPECT_FALSE(U::CheckLaterThanCurrentTime(0));
  EXPECT_TRUE(U::CheckOverCurrentTime(kServer));
  EXPECT_FALSE(U::CheckNotIncludeOverCurrentTime(kServer));
  EXPECT_TRUE(U::CheckLaterThanCurrentTime(kServer + 1));
  EXPECT_TRUE(U::CheckOverCurrentTime(std::string("2024/1/1 23:59:30")));  // JST wall clock
  EXPECT_FALSE(U::CheckOverCurrentTime(std::string("2024/1/1 23:59:31")));
  EXPECT_TRUE(U::CheckLaterThanCurrentTime(std::string("2024/1/2 00:00:00")));
  // A text of digits is read as Unix seconds, while a date text is read as Japanese wall-clock
  // time.
  EXPECT_TRUE(U::CheckOverCurrentTime(std::to_string(kServer - 1)));
  EXPECT_FALSE(U::CheckOverCurrentTime(std::string("")));
  EXPECT_FALSE(U::CheckOverCurrentTime(std::string(U::NoOverTimeText)));
  // Text that is neither a number nor a date raises an exception instead of being logged.
  EXPECT_THROW(U::CheckLaterThanCurrentTime(std::string("soon")), Zel::Common::FormatException);
}

// Span texts show one unit, the largest that fits, rounded down: 23 h 59 min reads "23h". Below a
// minute the text depends on withSecond, and negative spans read like the shortest one.
TEST_F(CoreServerTime, SpanAndRemainingTimeTexts) {
  Respond(kServer);
  struct Case {
    int32_t seconds;
    bool withSecond;
    std::string want;
  } cases[] = {
      {86400, false, "1d"},
      {86400 + 5 * 3600, false, "1d"},
      {23 * 3600 + 59 * 60, false, "23h"},
      {3599, false, "59m"},
      {61, false, "1m"},
      {59, false, "1m-"},
      {-3600, false, "1m-"},
      {59, true, "59s"},
      {0, true, "0"},
      {-5, true, "0"},
  };
  for (auto& c : cases) EXPECT_EQ(U::GetSpanText(c.seconds, c.withSecond), c.want) << c.seconds;
  std::string time, type;
  U::GetSpanText(time, type, TimeSpan(0, 0, 30), false);
  EXPECT_EQ(time, "1");
  EXPECT_EQ(type, "m-");
  EXPECT_EQ(U::GetRemainingTimeText(kServer + 7200), "2h");
  EXPECT_EQ(U::GetRemainingTimeText(kServer - 10), "1m-");
  // Minutes run past 59 in this format: 90 * 60 + 5 seconds reads "90:05".
  EXPECT_EQ(U::GetRemainingTimeMSFormatText(kServer + 90 * 60 + 5), "90:05");
  EXPECT_EQ(U::GetLastLoginTimeText(kServer - 3 * 86400, "Ago"), "3d ago");
  EXPECT_EQ(U::GetLastLoginTimeText(kServer - 120, ""), "2m");
  // 120 seconds is the last value that counts as online, and a login time in the future counts
  // too.
  EXPECT_TRUE(U::GetLastLoginTimeIsOnline(kServer - 120));
  EXPECT_FALSE(U::GetLastLoginTimeIsOnline(kServer - 121));
  EXPECT_TRUE(U::GetLastLoginTimeIsOnline(kServer + 500));
  // 90000 seconds are 25 hours. The hour field holds the total of 25, not the one hour left after
  // the day.
  EXPECT_EQ(U::GetRemainTimeDayHourMinutes(90000), std::make_tuple(1, 25, 0));
  EXPECT_EQ(U::GetRemainTime(3725), std::make_tuple(1, 2, 5));
  EXPECT_EQ(U::GetRemainTimeSpan(90061), TimeSpan(25, 1, 1));
  EXPECT_EQ(U::GetElapsedTimeToHour(-1), 0);
  // 172799 is one second short of two days, so the whole days are 1.
  EXPECT_EQ(U::GetElapsedTimeToDay(172799), 1);
}

}  // namespace
}  // namespace Ludra
