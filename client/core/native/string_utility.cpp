/*
 * Implements stateless helpers that turn numbers and texts into display strings, write bytes as
 * hexadecimal, parse decimal integers and sort UTF-16 units into character classes. Texts come in
 * and go out as UTF-8; helpers that count or change characters convert to UTF-16 and back, while
 * those that look for ASCII work on the bytes directly. Bad input mostly gives an empty, unchanged
 * or zero result; ToEllipsisText is the one that throws. The character classes are plain range
 * tests and some of them overlap, so the order in which a caller asks them can matter.
 */
#include "client/core/native/string_utility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/text_helpers.h"
#include "client/core/util/utf.h"

namespace Zel::Common {
namespace {

using Text::ReplaceAll;

// Both ends of each range are inclusive.
bool InRanges(char16_t c, std::initializer_list<std::pair<char16_t, char16_t>> ranges) {
  for (auto& [lo, hi] : ranges)
    if (c >= lo && c <= hi) return true;
  return false;
}

bool OneOf(char16_t c, std::initializer_list<char16_t> set) { return std::find(set.begin(), set.end(), c) != set.end(); }

bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

// ----------------------------------------------------------------------------- StringUtility

std::string StringUtility::Get3digitSeparatorString(int32_t value) {
  return Get3digitSeparatorString(static_cast<int64_t>(value));
}
std::string StringUtility::Get3digitSeparatorString(int64_t value) { return FormatNumber(value, "N0"); }

// A comma goes in wherever the number of digits still to write is a multiple of three. For
// "-123456" the sign is set aside, n is 6, and the comma comes at i = 3, giving "-123,456".
// Characters after the sign are counted but not checked, so the text should hold digits alone.
std::string StringUtility::Get3digitSeparatorString(const std::string& value) {
  size_t start = !value.empty() && (value[0] == '-' || value[0] == '+') ? 1 : 0;
  std::string out = value.substr(0, start);
  size_t n = value.size() - start;
  for (size_t i = 0; i < n; ++i) {
    // The i > 0 test keeps a comma from leading the text when the digit count is itself a multiple
    // of three.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(value[start + i]);
  }
  return out;
}

std::string StringUtility::GetPlus3digitSeparatorString(int64_t value) {
  return Ludra::Localization::Format(kPlusValueKey, Get3digitSeparatorString(value));
}

std::string StringUtility::ConvertNewLine(const std::string& str) { return ReplaceAll(str, kNewLineMarker, kNewLine); }
std::string StringUtility::ConvertBackSlashNewLine(const std::string& str) {
  return ReplaceAll(str, kBackSlashNewLine, kNewLine);
}
// Handles both spellings of a line break, the <br> marker and a backslash followed by n. The
// passes can run in either order, since the line feed each one writes is part of neither marker.
std::string StringUtility::ConvertServerAndMasterNewline(const std::string& str) {
  return ConvertBackSlashNewLine(ConvertNewLine(str));
}
// Removes real line feeds alone; texts that still carry markers must be converted first.
std::string StringUtility::ConvertDeleteNewLine(const std::string& str) { return ReplaceAll(str, kNewLine, ""); }

// Counts line feeds, not lines: "a\nb" gives 1. Scanning bytes works because a line feed byte
// cannot occur inside a multi-byte UTF-8 character.
int32_t StringUtility::GetNewLineCount(const std::string& text) {
  return static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
}

// The ellipsis takes one of the count units, so "abcdef" with 4 becomes three letters and the
// mark.
std::string StringUtility::ToEllipsisText(const std::string& text, int32_t count) {
  std::u16string u = Utf::ToUtf16(text);
  // The size is widened to a signed type so that a negative count compares as negative. This test
  // precedes the range check, so an empty text is returned for whatever count is given.
  if (u.empty() || static_cast<int64_t>(u.size()) <= count) return text;
  if (count < 1) throw std::invalid_argument("ToEllipsisText: count must be at least 1");
  return Utf::ToUtf8(u.substr(0, static_cast<size_t>(count - 1))) + kEllipsis;
}

std::string StringUtility::ToSubStringText(const std::string& target, int32_t limitNum) {
  std::u16string u = Utf::ToUtf16(target);
  // A negative limit means no limit. Unlike ToEllipsisText, the cut leaves no mark.
  if (limitNum < 0 || static_cast<int64_t>(u.size()) <= limitNum) return target;
  return Utf::ToUtf8(u.substr(0, static_cast<size_t>(limitNum)));
}

// Uses the first occurrence. With isAfter the match itself is dropped, otherwise the result begins
// with it: "a=b" and "=" give "b" or "=b". An empty result can mean no match or a match at the
// very end.
std::string StringUtility::GetMatchedString(const std::string& str, const std::string& matchStr, bool isAfter) {
  size_t pos = str.find(matchStr);
  if (pos == std::string::npos) return "";
  return str.substr(isAfter ? pos + matchStr.size() : pos);
}

// The value counts hundredths, so 12345 with two places reads "123.45"; decimalPoint sets just how
// many places are shown.
std::string StringUtility::GetDecimalPointText(int32_t value, int32_t decimalPoint) {
  float v = static_cast<float>(value) / 100.0f;
  return FormatArg(v).Format("F" + std::to_string(decimalPoint));
}

std::string StringUtility::ToSlashText(const std::string& frontText, const std::string& backText,
                                       const std::string& betweenText) {
  return frontText + betweenText + kSlash + betweenText + backText;
}

std::string StringUtility::GetEnclosedBracketsText(const std::string& str) { return "(" + str + ")"; }
std::string StringUtility::GetRedColorString(const std::string& text) { return "<color=red>" + text + "</color>"; }
std::string StringUtility::InsertSizeTag(const std::string& value, int32_t size) {
  return StringFormatUtility::Fmt("<size={0}>{1}</size>", {size, value});
}

// Nothing is put between the elements, so the format has to bring its own separator or line break.
std::string StringUtility::ToString(const std::vector<std::string>& list, const std::string& format) {
  std::string out = "---- list ----\n";
  for (auto& e : list) out += StringFormatUtility::Fmt(format, {e});
  out += "\n--------";
  return out;
}

// Walks the bytes and treats each run of ASCII letters and apostrophes as a word. Bytes of
// multi-byte characters are not ASCII letters and pass through unchanged.
std::string StringUtility::ToTitleCase(const std::string& str) {
  std::string out = str;
  size_t i = 0;
  while (i < out.size()) {
    if (!IsAsciiUpper(out[i]) && !IsAsciiLower(out[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    bool all_upper = true;
    // The apostrophe belongs to the word, so "don't" becomes "Don't" and not "Don'T". The run
    // begins with a letter, so j ends past i and the outer loop advances.
    while (j < out.size() && (IsAsciiUpper(out[j]) || IsAsciiLower(out[j]) || out[j] == '\'')) {
      if (IsAsciiLower(out[j])) all_upper = false;
      ++j;
    }
    if (!all_upper) {
      // Upper and lower case ASCII letters lie 32 apart.
      if (IsAsciiLower(out[i])) out[i] = static_cast<char>(out[i] - 32);
      for (size_t k = i + 1; k < j; ++k)
        if (IsAsciiUpper(out[k])) out[k] = static_cast<char>(out[k] + 32);
    }
    i = j;
  }
  return out;
}

// Full-width letters sit at a fixed offset from the ASCII ones: A, 0x41, becomes 0xFF21. Digits
// and signs stay as they are.
std::string StringUtility::HanToZenAlphabet(const std::string& s) {
  std::u16string u = Utf::ToUtf16(s);
  for (auto& c : u)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) c = static_cast<char16_t>((c + 0xFEE0) & 0xFFFF);
  return Utf::ToUtf8(u);
}

// Builds the numeral from the last digit to the first, putting each piece in front. p is the
// decimal place: p % 4 picks the place within a group of four digits and p / 4 picks the group
// name. The largest int64_t has 19 digits, so p / 4 reaches 4 at most and the group table
// suffices.
std::string StringUtility::NumToKanjiNum(int64_t num) {
  static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  static const char* const kPlaces[] = {"", "十", "百", "千"};
  static const char* const kGroups[] = {"", "万", "億", "兆", "京"};
  if (num < 1) return "";
  std::string result;
  for (int p = 0;; ++p) {
    // num has already been shifted, so its last four digits are the group that starts here. A
    // group of zeros gets no name: 100010001 names both upper groups, but 100000000 skips 万.
    if (p % 4 == 0 && num % 10000 > 0) result = kGroups[p / 4] + result;
    const char* place = kPlaces[p % 4];
    int64_t digit = num % 10;
    // A one is left unsaid before 十, 百 and 千 but written in the units place of a group: 10 is 十,
    // while 10000 is 一万.
    if (p % 4 != 0 && digit == 1)
      result = place + result;
    else if (digit != 0)
      result = std::string(kDigits[digit]) + place + result;
    if (num <= 9) break;
    num /= 10;
  }
  return result;
}

// ----------------------------------------------------------------------------- HexStringUtility

std::string HexStringUtility::ConvertHexToString(const uint8_t* bytes, size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  s.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    s.push_back(kHex[bytes[i] >> 4]);
    s.push_back(kHex[bytes[i] & 15]);
  }
  return s;
}
std::string HexStringUtility::ConvertHexToString(const std::vector<uint8_t>& bytes) {
  return ConvertHexToString(bytes.data(), bytes.size());
}

// Reads decimal, not hexadecimal. Since a failure also returns 0, the log is what tells it from a
// real "0".
int32_t HexStringUtility::ConvertStringToInt(const std::string& value) {
  std::string_view v(value);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  // std::from_chars accepts neither spaces nor a leading plus, so they are removed first; a minus
  // it reads itself.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  int32_t out = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  // The end pointer must reach the end of the text, otherwise "12a" would pass as 12. A value such
  // as 2147483648 fails through the error code.
  if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
    DebugLog::LogError("ConvertStringToInt: not a 32-bit integer: \"" + value + "\"");
    return 0;
  }
  return out;
}

// ----------------------------------------------------------------------------- CharacterTypeUtility

bool CharacterTypeUtility::IsHiragana(char16_t c) { return InRanges(c, {{0x3041, 0x3093}, {0x309B, 0x309E}}); }
// Includes the long vowel mark 0x30FC but not the middle dot 0x30FB.
bool CharacterTypeUtility::IsKatakana(char16_t c) { return InRanges(c, {{0x30A1, 0x30F6}, {0x30FC, 0x30FE}}); }
// Takes a single UTF-16 unit, so ideographs written as surrogate pairs do not match. The repeat
// mark 0x3005 falls under IsCJKSymbolsAndPunctuation instead.
bool CharacterTypeUtility::IsKanji(char16_t c) { return InRanges(c, {{0x3400, 0x4DBF}, {0x4E00, 0x9FCF}, {0xF900, 0xFAFF}}); }
// Starts after the space, which belongs to IsSpace, and includes the digits that IsAsciiDigit also
// matches.
bool CharacterTypeUtility::IsBasicLatin(char16_t c) { return c >= 0x21 && c <= 0x7E; }
bool CharacterTypeUtility::IsLatin1Supplement(char16_t c) { return OneOf(c, {0xB0, 0xD7, 0xF7}); }
bool CharacterTypeUtility::IsAsciiDigit(char16_t c) { return c >= 0x30 && c <= 0x39; }
bool CharacterTypeUtility::IsFullwidthDigit(char16_t c) { return c >= 0xFF10 && c <= 0xFF19; }
bool CharacterTypeUtility::IsSpace(char16_t c) { return c == 0x20 || c == 0x3000; }
// The letters 0x401 and 0x451 lie outside this range and do not match.
bool CharacterTypeUtility::IsCyrillic(char16_t c) { return c >= 0x410 && c <= 0x44F; }
bool CharacterTypeUtility::IsGeneralPunctuation(char16_t c) {
  return OneOf(c, {0x2010, 0x2015, 0x2016, 0x2018, 0x2019, 0x201C, 0x201D, 0x2020, 0x2021, 0x2025, 0x2026, 0x203B});
}
bool CharacterTypeUtility::IsNumberForms(char16_t c) { return InRanges(c, {{0x2160, 0x2169}, {0x2170, 0x2179}}); }
bool CharacterTypeUtility::IsArrows(char16_t c) { return InRanges(c, {{0x2190, 0x2193}}) || OneOf(c, {0x21D2, 0x21D4}); }
bool CharacterTypeUtility::IsMathematicalOperators(char16_t c) {
  return InRanges(c, {{0x221D, 0x2220}, {0x2227, 0x222C}}) ||
         OneOf(c, {0x2200, 0x2202, 0x2203, 0x2207, 0x2208, 0x220B, 0x2211, 0x221A, 0x2225, 0x222E, 0x2234, 0x2235, 0x223D,
                   0x2252, 0x2260, 0x2261, 0x2266, 0x2267, 0x226A, 0x226B, 0x2282, 0x2283, 0x2286, 0x2287, 0x22A5, 0x22BF});
}
bool CharacterTypeUtility::IsEnclosedAlphanumerics(char16_t c) { return c >= 0x2460 && c <= 0x2473; }
bool CharacterTypeUtility::IsBoxDrawing(char16_t c) {
  return InRanges(c, {{0x2500, 0x2503}, {0x251B, 0x251D}}) || OneOf(c, {0x250C, 0x250F, 0x2510, 0x2513, 0x2514, 0x2517, 0x2518});
}
bool CharacterTypeUtility::IsCJKSymbolsAndPunctuation(char16_t c) { return InRanges(c, {{0x3001, 0x3003}, {0x3005, 0x3015}}); }
bool CharacterTypeUtility::IsEnclosedCJKLettersAndMonths(char16_t c) {
  return InRanges(c, {{0x32A4, 0x32A8}}) || OneOf(c, {0x3231, 0x3232, 0x3239});
}
// The first range also covers the digits of IsFullwidthDigit, so such a digit belongs to both
// classes.
bool CharacterTypeUtility::IsHalfwidthAndFullwidthForms(char16_t c) {
  return InRanges(c, {{0xFF01, 0xFF5E}, {0xFF61, 0xFF9F}, {0xFFE0, 0xFFE5}});
}
bool CharacterTypeUtility::IsMiscellaneousSymbols(char16_t c) {
  return OneOf(c, {0x2605, 0x2606, 0x2640, 0x2642, 0x266A, 0x266D, 0x266F});
}
bool CharacterTypeUtility::IsLineFeedCode(char16_t c) { return c == 0x0A; }

// Drags with less than 10 units of sideways travel are rejected whatever their height. A rightward
// drag may rise by up to 45 degrees but may fall at any steepness, and every leftward drag that
// passes the first test counts.
bool CharacterTypeUtility::IsFlickedHorizontal(engine::Vector2 delta) {
  if (std::fabs(delta.x) < 10.0f) return false;
  float angle = std::atan2(delta.y, delta.x) * engine::kRad2Deg;
  // atan2 gives negative angles for downward drags; moving them to 0..360 lets the test below use
  // 270 as the straight-down limit.
  if (angle < 0) angle += 360.0f;
  if (delta.x > 0) return angle <= 45.0f || angle >= 270.0f;
  return true;
}

}  // namespace Zel::Common
