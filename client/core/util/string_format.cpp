/*
 * Fills numbered placeholders in a text and writes single numbers by a pattern. Fmt walks the text
 * once and hands each pattern to FormatArg::Format, which, like the FormatNumber overloads, turns
 * a number into a Decimal and passes it to FormatWith. That picks Standard for a letter with
 * digits, Custom for other patterns, or the default form when there is none. Rounding and padding
 * work on strings of decimal digits, so binary error no longer matters after FromFloating. Input
 * that does not fit raises FormatException.
 */
#include "client/core/util/string_format.h"

#include "client/core/util/utf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Zel::Common {
namespace {

// A number as its exact decimal digits: sign, integer digits (no leading zeros, "0" for
// none) and fraction digits.
struct Decimal {
  bool negative = false;
  std::string whole = "0";
  std::string frac;
  bool IsZero() const {
    for (char c : whole)
      if (c != '0') return false;
    for (char c : frac)
      if (c != '0') return false;
    return true;
  }
};

Decimal FromInt(int64_t v) {
  Decimal d;
  d.negative = v < 0;
  // Negating as unsigned also holds for the lowest int64_t, whose magnitude 9223372036854775808
  // has no signed form.
  uint64_t m = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  d.whole = std::to_string(m);
  return d;
}

Decimal FromUnsigned(uint64_t v) {
  Decimal d;
  d.whole = std::to_string(v);
  return d;
}

// A float's digits: rounded to `significant` digits first (7 for a float, 15 for a double),
// as printf's "%.*G" rounds them, so a value that reads as 10.15 is taken as exactly 10.15.
Decimal FromFloating(double v, int significant) {
  // FormatFloating comes here before the pattern is looked at, so NaN and infinity raise even with
  // an empty format.
  if (!std::isfinite(v)) throw FormatException("a number that is not finite cannot be formatted");
  Decimal d;
  d.negative = std::signbit(v);
  char buf[64];
  // The precision of %e counts digits after the point, hence the minus one: 10.15f gives
  // "1.015000e+01". fabs keeps the sign out, so the digits start at s[0].
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
  std::string s(buf);
  size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits.push_back(s[i]);
  // digits = d0 d1 d2 ... with the point after d0, moved by the exponent.
  int point = 1 + exponent;
  // 0.05f has digits 5000000 and exponent -2, so point is -1 and one zero goes in front of them.
  if (point <= 0) {
    d.whole = "0";
    d.frac = std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    // A double 1e20 has 15 digits and point 21, so six zeros fill up the whole part.
    d.whole = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    d.whole = digits.substr(0, static_cast<size_t>(point));
    d.frac = digits.substr(static_cast<size_t>(point));
  }
  while (d.whole.size() > 1 && d.whole[0] == '0') d.whole.erase(0, 1);
  while (!d.frac.empty() && d.frac.back() == '0') d.frac.pop_back();
  return d;
}

// Rounds to `decimals` fraction digits, halves away from zero (a 5 in the first dropped place
// means "at least half").
void RoundHalfAwayFromZero(Decimal& d, size_t decimals) {
  // Nothing to drop; callers that need more places pad them afterwards.
  if (d.frac.size() <= decimals) return;
  bool up = d.frac[decimals] >= '5';
  d.frac.resize(decimals);
  if (!up) return;
  // Joining both parts lets a carry cross the point: 9.96 to one place becomes "99", then "00",
  // then "100", which splits into "10" and "0".
  std::string digits = d.whole + d.frac;
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      break;
    }
  }
  // The loop ran off the front, so the kept digits were all nines and the number grows by one
  // place.
  if (i < 0) digits.insert(digits.begin(), '1');
  d.whole = digits.substr(0, digits.size() - decimals);
  d.frac = digits.substr(digits.size() - decimals);
}

// Puts a comma wherever the digits still to come are a multiple of three: "1234567" gets one with
// 6 left and one with 3 left. Takes bare digits, without a sign.
std::string Group(const std::string& whole) {
  std::string out;
  int n = static_cast<int>(whole.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(whole[i]);
  }
  return out;
}

// Keeps the last character, so "000" becomes "0" and an empty string stays empty.
std::string StripLeadingZeros(std::string s) {
  size_t i = 0;
  while (i + 1 < s.size() && s[i] == '0') ++i;
  return s.substr(i);
}

// One letter and at most two digits, so "N0" is standard while "00" goes to Custom; a precision is
// thus 99 at most.
bool IsStandard(const std::string& f) {
  if (f.empty() || f.size() > 3 || !std::isalpha(static_cast<unsigned char>(f[0]))) return false;
  for (size_t i = 1; i < f.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
  return true;
}

// An integer argument: its value's bits and its own width.
struct IntBits {
  uint64_t value = 0;
  int bits = 64;
};

// Takes the digits by value because F and N round them in place. An empty result is the signal for
// FormatWith to write the default form.
std::string Standard(Decimal d, bool is_integer, IntBits int_value, const std::string& f) {
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(f[0])));
  int precision = f.size() > 1 ? std::atoi(f.c_str() + 1) : -1;
  std::string sign;
  switch (kind) {
    case 'D': {
      if (!is_integer) throw FormatException("format D needs an integer");
      std::string w = d.whole;
      // The width counts digits without the sign: -7 with D3 is "-007".
      if (precision > 0 && static_cast<int>(w.size()) < precision) w.insert(0, precision - w.size(), '0');
      return (d.negative ? "-" : "") + w;
    }
    case 'X': {
      if (!is_integer) throw FormatException("format X needs an integer");
      uint64_t v = int_value.value;
      // A negative value was sign-extended to 64 bits; the mask cuts it back, so an int16_t -2 is
      // "fffe". Shifting by 64 would be undefined, hence the test.
      if (int_value.bits < 64) v &= (uint64_t{1} << int_value.bits) - 1;
      char buf[32];
      std::snprintf(buf, sizeof buf, f[0] == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(v));
      std::string w = buf;
      if (precision > 0 && static_cast<int>(w.size()) < precision) w.insert(0, precision - w.size(), '0');
      return w;
    }
    case 'F':
    case 'N': {
      size_t decimals = precision < 0 ? 2 : static_cast<size_t>(precision);
      RoundHalfAwayFromZero(d, decimals);
      // Rounding left at most this many places, so this can only add zeros.
      d.frac.resize(decimals, '0');
      std::string w = StripLeadingZeros(d.whole);
      std::string out = (kind == 'N' ? Group(w) : w) + (decimals ? "." + d.frac : "");
      // The sign is decided after rounding: -0.04 with N1 is "0.0", not "-0.0".
      return (d.negative && !d.IsZero() ? "-" : "") + out;
    }
    case 'G': return "";  // the caller writes the default form
  }
  throw FormatException("unknown number format \"" + f + "\"");
}

// Splits at semicolons outside quotes and escapes. Quotes and backslashes stay in the pieces,
// since Custom interprets them later. There is at least one section, even for an empty pattern.
std::vector<std::string> Sections(const std::string& f) {
  std::vector<std::string> out(1);
  bool quoted = false;
  char quote = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (quoted) {
      out.back().push_back(c);
      if (c == quote) quoted = false;
    } else if (c == '\'' || c == '"') {
      quoted = true;
      quote = c;
      out.back().push_back(c);
    } else if (c == '\\' && i + 1 < f.size()) {
      out.back().push_back(c);
      out.back().push_back(f[++i]);
    } else if (c == ';') {
      out.emplace_back();
    } else {
      out.back().push_back(c);
    }
  }
  return out;
}

// Picks a section, reads its places and literals, then shapes the digits: per cent, rounding,
// trimming, padding, grouping. The order matters, as each step works on the result of the one
// before.
std::string Custom(Decimal d, const std::string& format) {
  auto sections = Sections(format);
  const std::string* section = &sections[0];
  bool write_sign = true;
  if (sections.size() >= 2 && d.negative && !d.IsZero()) {
    section = &sections[1];
    // The negative section supplies its own sign as a literal: -4 with "+0;-0;zero" takes the "-"
    // from the pattern.
    write_sign = false;
  }
  // Read the section: literals before and after the digit placeholders.
  std::string prefix, suffix;
  int int_places = 0, min_int = 0, min_frac = 0, max_frac = 0;
  bool grouping = false, seen_digit = false, after_point = false, first_zero_seen = false, percent = false;
  std::string* lit = &prefix;
  const std::string& s = *section;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '0' || c == '#') {
      seen_digit = true;
      lit = &suffix;
      if (after_point) {
        ++max_frac;
        // The last '0' sets the minimum, so "0.#0" requires two places.
        if (c == '0') min_frac = max_frac;
      } else {
        ++int_places;
        if (c == '0') first_zero_seen = true;
        // Every place from the first '0' on is required: "#00" needs two digits, "0##" three.
        if (first_zero_seen) ++min_int;
      }
    } else if (c == '.' && !after_point) {
      after_point = true;
      lit = &suffix;
    } else if (c == ',') {
      // A comma turns grouping on when it stands between whole-number places; wherever it stands,
      // it is not written itself.
      if (seen_digit && !after_point && i + 1 < s.size() && (s[i + 1] == '0' || s[i + 1] == '#')) grouping = true;
    } else if (c == '\'' || c == '"') {
      size_t end = s.find(c, i + 1);
      // An unclosed quote takes the rest of the section as its literal.
      if (end == std::string::npos) end = s.size();
      *lit += s.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '\\' && i + 1 < s.size()) {
      *lit += s[++i];
    } else {
      // Quoted text does not come here, so 12 with "0'%'" stays "12%" and is not multiplied.
      if (c == '%') percent = true;
      *lit += c;
    }
  }
  if (percent) {  // a per-cent sign shows the value times 100
    // Moves the point two digits right without arithmetic: 0.125 has fraction "125", which becomes
    // whole "12" and fraction "5", and "0%" then rounds it to 13.
    d.frac.resize(std::max<size_t>(d.frac.size(), 2), '0');
    d.whole = StripLeadingZeros(d.whole + d.frac.substr(0, 2));
    d.frac.erase(0, 2);
  }
  RoundHalfAwayFromZero(d, static_cast<size_t>(max_frac));
  // Tested after rounding, so 0.4 with "0;-0;zero" writes "zero". The third section holds no
  // separator of its own, so the recursion goes one level deep.
  if (sections.size() >= 3 && d.IsZero()) return Custom(Decimal{}, sections[2]);
  while (static_cast<int>(d.frac.size()) > min_frac && !d.frac.empty() && d.frac.back() == '0') d.frac.pop_back();
  // Optional places lost their trailing zeros above; required ones are put back here. With "0.0#",
  // 7 becomes "7.0" and 3.14159 becomes "3.14".
  if (static_cast<int>(d.frac.size()) < min_frac) d.frac.resize(static_cast<size_t>(min_frac), '0');
  std::string whole = StripLeadingZeros(d.whole);
  // Without a required whole digit a zero is left out: 0.5 with "#.00" is ".50".
  if (whole == "0" && min_int == 0) whole.clear();
  if (static_cast<int>(whole.size()) < min_int) whole.insert(0, min_int - whole.size(), '0');
  // Grouping follows the padding, so the added zeros are grouped too: 5 with "0,000" is "0,005".
  if (grouping) whole = Group(whole);
  std::string number = whole + (d.frac.empty() ? "" : "." + d.frac);
  bool negative = write_sign && d.negative && !d.IsZero();
  // The minus goes before the literals: -5 with "$0" is "-$5".
  return (negative ? "-" : "") + prefix + number + suffix;
}

std::string ShortestFloat(double v, bool single) {
  char buf[64];
  // The cast picks the float overload, so 0.1f gives "0.1" and not the longer digits of its double
  // value. to_chars writes no terminator, so r.ptr marks the end.
  auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)) : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Integers are written from d and int_value; dbl and single serve the default form of a floating
// value.
std::string FormatWith(const Decimal& d, bool is_integer, IntBits int_value, double dbl, bool single, const std::string& f) {
  if (!f.empty() && IsStandard(f)) {
    std::string out = Standard(d, is_integer, int_value, f);
    if (!out.empty() || std::toupper(static_cast<unsigned char>(f[0])) != 'G') return out;
  } else if (!f.empty()) {
    return Custom(d, f);
  }
  return is_integer ? (d.negative ? "-" : "") + d.whole : ShortestFloat(dbl, single);
}

// At 15 digits a double 1.005, stored slightly below that, still reads as 1.005, so F2 gives
// "1.01".
constexpr int kFloatDigits = 7, kDoubleDigits = 15;

std::string FormatFloating(double value, bool single, const std::string& format) {
  return FormatWith(FromFloating(value, single ? kFloatDigits : kDoubleDigits), false, {}, value, single, format);
}

}  // namespace

std::string FormatNumber(double value, const std::string& format) { return FormatFloating(value, false, format); }
std::string FormatNumber(float value, const std::string& format) { return FormatFloating(value, true, format); }
std::string FormatNumber(int64_t value, const std::string& format) {
  // The width is fixed at 64 here, so -1 with "X" gives sixteen F's; FormatArg passes the narrower
  // width of its own type.
  return FormatWith(FromInt(value), true, {static_cast<uint64_t>(value), 64}, 0, false, format);
}
std::string FormatNumber(uint64_t value, const std::string& format) {
  return FormatWith(FromUnsigned(value), true, {value, 64}, 0, false, format);
}

std::string FormatArg::Format(const std::string& format) const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  if (auto* i = std::get_if<int64_t>(&v_))
    return FormatWith(FromInt(*i), true, {static_cast<uint64_t>(*i), bits_}, 0, false, format);
  if (auto* u = std::get_if<uint64_t>(&v_)) return FormatWith(FromUnsigned(*u), true, {*u, bits_}, 0, false, format);
  if (auto* f = std::get_if<float>(&v_)) return FormatFloating(*f, true, format);
  return FormatFloating(std::get<double>(v_), false, format);
}

// An argument's text is appended and not scanned again, so braces inside it are plain characters.
std::string StringFormatUtility::Fmt(const std::string& format, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '}') {
      // A placeholder's own brace is consumed with it below, so one met here must be doubled:
      // "{{{0}}}" with 1 gives "{1}".
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      throw FormatException("a single '}' in the format text");
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // The first '}' ends the placeholder, so a pattern cannot contain one, even in quotes.
    size_t close = format.find('}', i);
    if (close == std::string::npos) throw FormatException("a placeholder is not closed");
    std::string body = format.substr(i + 1, close - i - 1);
    std::string pattern;
    // The pattern is cut off before the comma is looked for; otherwise the comma in "{0:#,0}"
    // would be read as an alignment.
    if (size_t colon = body.find(':'); colon != std::string::npos) {
      pattern = body.substr(colon + 1);
      body.resize(colon);
    }
    int align = 0;
    if (size_t comma = body.find(','); comma != std::string::npos) {
      std::string a = body.substr(comma + 1);
      body.resize(comma);
      char* end = nullptr;
      align = static_cast<int>(std::strtol(a.c_str(), &end, 10));
      // strtol must have consumed the whole text, so "z" and "4x" are refused.
      if (a.empty() || *end) throw FormatException("a bad alignment in the format text");
    }
    while (!body.empty() && body.back() == ' ') body.pop_back();
    if (body.empty()) throw FormatException("a placeholder without an index");
    for (char d : body)
      if (!std::isdigit(static_cast<unsigned char>(d))) throw FormatException("a placeholder index is not a number");
    // An index too large for the type comes back as the highest value and fails the range check
    // below.
    size_t index = std::strtoul(body.c_str(), nullptr, 10);
    if (index >= args.size()) throw FormatException("a placeholder index is beyond the arguments");
    std::string text = args[index].Format(pattern);
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    size_t length = Utf::Utf16Length(text);  // alignment counts characters, not bytes
    // A positive alignment pads on the left, a negative one on the right: "ab" with -4 is "ab  ".
    // Longer text is not cut.
    if (length < width) {
      if (align > 0)
        text.insert(0, width - length, ' ');
      else
        text.append(width - length, ' ');
    }
    out += text;
    i = close + 1;
  }
  return out;
}

}  // namespace Zel::Common
