/*
 * Converts between tick counts and calendar fields, and between both and text. Two integer
 * formulas, DaysFromCivil and CivilFromDays, carry the date part, while the time of day is plain
 * division by ticks. Format serves the pattern output of DateTime and DateTimeOffset, which differ
 * only in the text they supply for "K". Both parsers read digits with ReadDigits and leave range
 * checks to Make, so bad text gives nothing, whereas the constructors throw. Current time and zone
 * come from the running engine's wall clock, or from the system's when there is no engine.
 */
#include "client/core/native/date_time.h"

#include <cstdio>
#include <stdexcept>

#include "client/core/util/rounding.h"
#include "engine/engine.h"

namespace Zel::Common {
namespace {

// 719,162 days of 864,000,000,000 ticks each.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

// Days from 0001-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last, where it shifts no other month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * mp + 2) / 5 is the number of days before month mp, with March as 0: 0, 31, 61 and so
  // on.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years of 146,097 days. For 0001-01-01 y becomes 0 and doy is 1532 / 5 = 306, so
  // the result is 0.
  return era * 146097 + doe - 306;  // days since 0000-03-01, moved to 0001-01-01
}

// The inverse of DaysFromCivil. Day 0 gives z = 306, year 0 of the era, doy 306 and mp = 1532 /
// 153 = 10, which is January 1 of year 1.
void CivilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day) {
  int64_t z = days + 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out leap days before the division by 365. Day 1460, the leap day ending
  // the fourth year, gives 1459 / 365 = 3; uncorrected it would already count as year 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int32_t>(yoe + era * 400 + (month <= 2));
}

// The width is a minimum: a longer number is written in full.
std::string Pad(int64_t v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
  return buf;
}

std::string OffsetText(TimeSpan offset) {
  // Seconds of the offset are dropped. The sign is taken before the value is made positive, so
  // -330 minutes becomes "-05:30" and not a mix of two negative parts.
  int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  char sign = minutes < 0 ? '-' : '+';
  if (minutes < 0) minutes = -minutes;
  return std::string(1, sign) + Pad(minutes / 60, 2) + ":" + Pad(minutes % 60, 2);
}

// Writes `dt` in `pattern`; `k` is what "K" stands for.
std::string Format(const DateTime& dt, std::string_view pattern, const std::string& k) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    // The length of the run of equal letters chooses the form, such as "M" against "MM".
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    switch (c) {
      case 'y': out += n == 2 ? Pad(dt.Year() % 100, 2) : Pad(dt.Year(), static_cast<int>(n < 1 ? 1 : n)); break;
      case 'M': out += Pad(dt.Month(), n >= 2 ? 2 : 1); break;
      case 'd': out += Pad(dt.Day(), n >= 2 ? 2 : 1); break;
      case 'H': out += Pad(dt.Hour(), n >= 2 ? 2 : 1); break;
      case 'm': out += Pad(dt.Minute(), n >= 2 ? 2 : 1); break;
      case 's': out += Pad(dt.Second(), n >= 2 ? 2 : 1); break;
      case 'f': {
        int64_t frac = dt.Ticks() % TimeSpan::TicksPerSecond;  // 7 digits
        std::string all = Pad(frac, 7);
        // Fractions are cut, not rounded: 1,239,999 ticks under "fff" give "123". Runs longer than
        // 7 still give 7 digits.
        out += all.substr(0, n > 7 ? 7 : n);
        break;
      }
      case 'K': out += k; break;
      case '\'': {
        size_t end = pattern.find('\'', i + 1);
        if (end == std::string_view::npos) end = pattern.size();
        out += pattern.substr(i + 1, end - i - 1);
        // Replaces the run length by the whole quoted part with both quotes; 'T' gives 3. Without
        // a closing quote the text runs to the end of the pattern, and i then passes the end and
        // stops the loop.
        n = end - i + 1;
        break;
      }
      default: out.append(n, c);
    }
    i += n;
  }
  return out;
}

// Takes as many digits as it can up to max. On failure pos may already have moved, so callers give
// up at once instead of trying another form. With at most 7 digits asked for, value cannot
// overflow.
bool ReadDigits(std::string_view text, size_t& pos, size_t min, size_t max, int64_t& value) {
  size_t start = pos;
  value = 0;
  while (pos < text.size() && pos - start < max && text[pos] >= '0' && text[pos] <= '9') value = value * 10 + (text[pos++] - '0');
  return pos - start >= min;
}

std::optional<DateTime> Make(int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi, int64_t s, int64_t frac_ticks) {
  // The month is tested before DaysInMonth, which throws for a bad one. Negative times need no
  // test because ReadDigits reads no sign.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 ||
      d > DateTime::DaysInMonth(static_cast<int32_t>(y), static_cast<int32_t>(mo)) || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  DateTime base(static_cast<int32_t>(y), static_cast<int32_t>(mo), static_cast<int32_t>(d), static_cast<int32_t>(h),
                static_cast<int32_t>(mi), static_cast<int32_t>(s));
  // The fraction stays below one second, so even the last second of 9999 does not pass MaxTicks.
  return base.AddTicks(frac_ticks);
}

}  // namespace

// ----------------------------------------------------------------------------- TimeSpan

TimeSpan TimeSpan::FromSeconds(double s) {
  // The other double-based From methods and the Add methods built on them end here, so parts below
  // a millisecond are lost: 0.0014 s becomes 1 ms, or 10,000 ticks. AddTicks keeps full precision.
  double ms = Rounding::HalfAwayFromZero(s * 1000.0);
  return TimeSpan(static_cast<int64_t>(ms) * TicksPerMillisecond);
}

// The sign is written once and the parts are taken from the positive value. One day, an hour, a
// minute and 1.5 seconds give "1.01:01:01.5000000"; days and fraction are left out when zero.
std::string TimeSpan::ToString() const {
  int64_t t = ticks_;
  std::string out;
  if (t < 0) {
    out = "-";
    t = -t;
  }
  int64_t days = t / TicksPerDay;
  if (days) out += std::to_string(days) + ".";
  out += Pad(t / TicksPerHour % 24, 2) + ":" + Pad(t / TicksPerMinute % 60, 2) + ":" + Pad(t / TicksPerSecond % 60, 2);
  if (t % TicksPerSecond) out += "." + Pad(t % TicksPerSecond, 7);
  return out;
}

// ----------------------------------------------------------------------------- DateTime

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  // Add, AddTicks and the conversions build their results through this constructor, so leaving the
  // calendar throws there too.
  if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime: ticks out of range");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second, int32_t millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // Evaluation order matters: the month is known to be 1 to 12 before DaysInMonth is asked.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    throw std::out_of_range("DateTime: the date or time does not exist");
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// 1900 is not a leap year, 2000 is.
bool DateTime::IsLeapYear(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw std::out_of_range("DateTime: month out of range");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int32_t DateTime::DeviceUtcOffsetSeconds() {
  // Asked on each call, so a change of the engine's clock or zone shows at once; nothing is
  // cached.
  if (engine::Engine::Exists()) return engine::Engine::Current().wallClock().UtcOffsetSeconds();
  return engine::SystemWallClock().UtcOffsetSeconds();
}

DateTime DateTime::UtcNow() {
  int64_t ms = engine::Engine::Exists() ? engine::Engine::Current().wallClock().UnixMilliseconds()
                                        : engine::SystemWallClock().UnixMilliseconds();
  // The clock counts milliseconds, so the ticks are a multiple of 10,000.
  return DateTime(kUnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int32_t DateTime::Year() const {
  int32_t y, m, d;
  // The date is worked out anew on each call, as only ticks are stored. Code that needs year,
  // month and day together does it once with CivilFromDays, as AddMonths does.
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return y;
}
int32_t DateTime::Month() const {
  int32_t y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return m;
}
int32_t DateTime::Day() const {
  int32_t y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return d;
}

DateTime DateTime::AddMonths(int32_t months) const {
  int32_t y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  // Months are counted from zero so that division and remainder carry the year: January 2024 less
  // one month is 24,287, giving year 2023 and remainder 11, December.
  int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
  int32_t ny = static_cast<int32_t>(total / 12), nm = static_cast<int32_t>(total % 12 + 1);
  // Must come before the day is clamped: a negative total leaves a month below 1, but also a year
  // below 1, which stops here.
  if (ny < 1 || ny > 9999) throw std::out_of_range("DateTime: AddMonths out of range");
  // January 31, 2024 plus one month is February 29. The lost days do not return: another month
  // gives March 29.
  int32_t nd = d > DaysInMonth(ny, nm) ? DaysInMonth(ny, nm) : d;
  return DateTime(DaysFromCivil(ny, nm, nd) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // With an offset of 32,400 seconds, 08:00 becomes 23:00 of the day before.
  return DateTime(ticks_ - DeviceUtcOffsetSeconds() * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + DeviceUtcOffsetSeconds() * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view pattern) const {
  std::string k;
  if (kind_ == DateTimeKind::Utc) k = "Z";
  // The offset is the device's at the time of this call; the value itself stores none.
  if (kind_ == DateTimeKind::Local) k = OffsetText(TimeSpan(DeviceUtcOffsetSeconds() * TimeSpan::TicksPerSecond));
  return Format(*this, pattern, k);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
  // Fields that the pattern does not name keep these values, so "HH:mm" alone gives a time on
  // 0001-01-01.
  int64_t y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0, frac = 0;
  size_t pos = 0, i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    int64_t v = 0;
    switch (c) {
      case 'y':
        // "yyyy" wants exactly four digits, "y" takes one to four, and "yy" takes two and lands in
        // 2000 to 2099.
        if (!ReadDigits(text, pos, n == 2 ? 2 : (n < 4 ? n : 4), n == 2 ? 2 : 4, y)) return std::nullopt;
        if (n == 2) y += 2000;
        break;
      case 'M':
        // A single letter takes two digits when it can: "Md" reads "1112" as November 12.
        if (!ReadDigits(text, pos, n >= 2 ? 2 : 1, 2, mo)) return std::nullopt;
        break;
      case 'd':
        if (!ReadDigits(text, pos, n >= 2 ? 2 : 1, 2, d)) return std::nullopt;
        break;
      case 'H':
        if (!ReadDigits(text, pos, n >= 2 ? 2 : 1, 2, h)) return std::nullopt;
        break;
      case 'm':
        if (!ReadDigits(text, pos, n >= 2 ? 2 : 1, 2, mi)) return std::nullopt;
        break;
      case 's':
        if (!ReadDigits(text, pos, n >= 2 ? 2 : 1, 2, s)) return std::nullopt;
        break;
      case 'f':
        if (n > 7 || !ReadDigits(text, pos, n, n, v)) return std::nullopt;
        // Scales to ticks: "123" under "fff" is multiplied by 10 four times and becomes 1,230,000.
        for (size_t k = n; k < 7; ++k) v *= 10;
        frac = v;
        break;
      case '\'': {
        size_t end = pattern.find('\'', i + 1);
        if (end == std::string_view::npos) end = pattern.size();
        std::string_view lit = pattern.substr(i + 1, end - i - 1);
        // pos never passes the end of the text, so substr cannot throw; a text that is too short
        // simply compares unequal.
        if (text.substr(pos, lit.size()) != lit) return std::nullopt;
        pos += lit.size();
        n = end - i + 1;
        break;
      }
      default:
        for (size_t k = 0; k < n; ++k)
          if (pos >= text.size() || text[pos++] != c) return std::nullopt;
    }
    i += n;
  }
  // Text left over after the pattern is a mismatch.
  if (pos != text.size()) return std::nullopt;
  return Make(y, mo, d, h, mi, s, frac);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  size_t pos = 0;
  int64_t y, mo, d, h = 0, mi = 0, s = 0, frac = 0;
  if (!ReadDigits(text, pos, 4, 4, y)) return std::nullopt;
  if (pos >= text.size() || (text[pos] != '/' && text[pos] != '-')) return std::nullopt;
  char sep = text[pos++];
  // The second separator must equal the first, so "2020/2-26" is refused. The length test stands
  // before text[pos++] to keep the read inside the text.
  if (!ReadDigits(text, pos, 1, 2, mo) || pos >= text.size() || text[pos++] != sep) return std::nullopt;
  if (!ReadDigits(text, pos, 1, 2, d)) return std::nullopt;
  // The time is optional, but once begun it needs hour and minute; seconds may follow, and a
  // fraction only after seconds.
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 1, 2, h) || pos >= text.size() || text[pos++] != ':') return std::nullopt;
    if (!ReadDigits(text, pos, 1, 2, mi)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!ReadDigits(text, pos, 1, 2, s)) return std::nullopt;
      if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t start = pos;
        if (!ReadDigits(text, pos, 1, 7, frac)) return std::nullopt;
        // pos - start is the number of digits read, so ".5" is multiplied six times and becomes
        // 5,000,000 ticks.
        for (size_t k = pos - start; k < 7; ++k) frac *= 10;
      }
    }
    // A zone suffix such as "Z" is left over here and makes the whole text fail.
    if (pos != text.size()) return std::nullopt;
  }
  return Make(y, mo, d, h, mi, s, frac);
}

// ----------------------------------------------------------------------------- DateTimeOffset

DateTimeOffset::DateTimeOffset(const DateTime& wallClock, TimeSpan offset)
    : wall_(wallClock.WithKind(DateTimeKind::Unspecified)), offset_(offset) {
  // Exactly 14 hours either way is still accepted.
  if (offset.Ticks() > 14 * TimeSpan::TicksPerHour || offset.Ticks() < -14 * TimeSpan::TicksPerHour)
    throw std::out_of_range("DateTimeOffset: offset out of range");
}

DateTimeOffset DateTimeOffset::FromUtcTicks(int64_t utcTicks, TimeSpan offset) {
  // The stored clock is UTC plus offset: 23:00 UTC at +9 hours is kept as 08:00 of the next day,
  // and UtcTicks takes the offset off again. A wall clock outside the calendar throws, even when
  // the UTC instant lies inside.
  return DateTimeOffset(DateTime(utcTicks + offset.Ticks()), offset);
}

// "K" is written from the stored offset, so the text does not depend on the device's zone.
std::string DateTimeOffset::ToString(std::string_view pattern) const { return Format(wall_, pattern, OffsetText(offset_)); }

}  // namespace Zel::Common
