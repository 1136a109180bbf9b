/*
 * Converts between seconds since the start of year one and the fixed date text, in plain integer
 * arithmetic with the Gregorian leap rule. Format takes off years, then months, then days; Parse
 * adds them up the same way, so the two undo each other through year 9999.
 */
#include <cstdint>
#include <cstdio>

#include "client/data/user/local_save_data_base.h"

namespace Ludra {
namespace {

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
// Days from 0001-01-01 to the first of January of year y.
int64_t DaysBeforeYear(int64_t y) {
  int64_t p = y - 1;
  return p * 365 + p / 4 - p / 100 + p / 400;
}

}  // namespace

std::string LocalSaveDateText::Format(int64_t s) {
  if (s < 0) return MinValue;
  int64_t days = s / 86400, rest = s % 86400;
  // A first guess that is never too high, as no year exceeds 366 days, so the loop only counts up.
  // Day 365 gives 1, then 2 because DaysBeforeYear(2) is 365.
  int64_t y = days / 366 + 1;
  while (DaysBeforeYear(y + 1) <= days) ++y;
  if (y > 9999) return "9999-12-31 23:59:59";
  int64_t d = days - DaysBeforeYear(y);
  int m = 1;
  while (d >= DaysInMonth(y, m)) d -= DaysInMonth(y, m++);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(y), m, static_cast<int>(d + 1),
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return buf;
}

bool LocalSaveDateText::Parse(std::string_view t, int64_t& out) {
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
  auto num = [&](size_t at, size_t n, int64_t& v) {
    v = 0;
    for (size_t i = at; i < at + n; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      v = v * 10 + (t[i] - '0');
    }
    return true;
  };
  int64_t y, mo, d, h, mi, se;
  if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) || !num(17, 2, se)) return false;
  // The month is checked before DaysInMonth uses it as an index.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, static_cast<int>(mo)) || h > 23 || mi > 59 || se > 59)
    return false;
  int64_t days = DaysBeforeYear(y);
  for (int m = 1; m < mo; ++m) days += DaysInMonth(y, m);
  days += d - 1;
  out = days * 86400 + h * 3600 + mi * 60 + se;
  return true;
}

}  // namespace Ludra
