/*
 * Checks the text, number and character-class helpers against fixed inputs and results. The
 * helpers keep no state, so most tests simply call them; the integer parser also writes to the
 * log, and its test therefore sets up a world whose log can be read. Kanji numerals and character
 * classes run from tables, where a new case is one more row.
 */
#include "client/core/native/string_utility.h"

#include <gtest/gtest.h>

#include "client/core/util/utf.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

using Str = StringUtility;
using C = CharacterTypeUtility;

// Covers the numeric overloads and the text overload, which group digits by different code and
// must agree.
TEST(CoreStringUtility, DigitGroupsFromTheRight) {
  EXPECT_EQ(Str::Get3digitSeparatorString(1234567), "1,234,567");
  // The value is too large for 32 bits, so it needs the int64_t overload.
  EXPECT_EQ(Str::Get3digitSeparatorString(int64_t{-1234567890123}), "-1,234,567,890,123");
  EXPECT_EQ(Str::Get3digitSeparatorString(999), "999");
  EXPECT_EQ(Str::Get3digitSeparatorString(std::string("1234567")), "1,234,567");
  EXPECT_EQ(Str::Get3digitSeparatorString(std::string("1234")), "1,234");
  // Six digits after the sign take one comma; counting the sign as a digit would shift the
  // grouping.
  EXPECT_EQ(Str::Get3digitSeparatorString(std::string("-123456")), "-123,456");
  EXPECT_EQ(Str::Get3digitSeparatorString(std::string("")), "");
}

// Length limits are tested at the exact length as well, where the text must come back whole.
TEST(CoreStringUtility, ShorteningMatchingAndNumbers) {
  EXPECT_EQ(Str::ToEllipsisText("abcdef", 4), std::string("abc") + Str::kEllipsis);
  EXPECT_EQ(Str::ToEllipsisText("abcd", 4), "abcd");
  // Each of these characters takes three bytes in UTF-8, so a byte count would cut at the wrong
  // place. Two characters and the ellipsis make up the three.
  EXPECT_EQ(Str::ToEllipsisText("あいうえお", 3), std::string("あい") + Str::kEllipsis);  // counts characters, not bytes
  EXPECT_THROW(Str::ToEllipsisText("abc", 0), std::invalid_argument);
  EXPECT_EQ(Str::ToSubStringText("あいうえお", 2), "あい");
  EXPECT_EQ(Str::GetMatchedString("a=b", "=", true), "b");
  EXPECT_EQ(Str::GetMatchedString("a=b", "=", false), "=b");
  EXPECT_EQ(Str::GetMatchedString("a=b", ":", true), "");
  EXPECT_EQ(Str::GetDecimalPointText(12345, 2), "123.45");
  EXPECT_EQ(Str::GetNewLineCount("a\nb\n"), 2);
  // The literal b\\nc holds a backslash and an n, not a line feed, so this covers both kinds of
  // marker at once.
  EXPECT_EQ(Str::ConvertServerAndMasterNewline("a<br>b\\nc"), "a\nb\nc");
  EXPECT_EQ(Str::ConvertDeleteNewLine("a\nb"), "ab");
  // "wORLD" contains a lower-case letter and is rewritten, while "NASA" is all capitals and stays.
  EXPECT_EQ(Str::ToTitleCase("hello wORLD of NASA"), "Hello World Of NASA");
  EXPECT_EQ(Str::HanToZenAlphabet("Ab1"), "Ａｂ1");
  EXPECT_EQ(Str::InsertSizeTag("x", 20), "<size=20>x</size>");
  EXPECT_EQ(Str::ToSlashText("1", "2", " "), "1 / 2");
  // The zero byte must still give two digits.
  EXPECT_EQ(HexStringUtility::ConvertHexToString({0x00, 0x0f, 0xab}), "000fab");
}

// The rows cover the places where a one is spoken or dropped (10, 110, 10000), groups with inner
// zeros (100010001) and values below 1, which give no text.
TEST(CoreStringUtility, KanjiNumerals) {
  struct Case {
    int64_t n;
    std::string want;
  } cases[] = {{0, ""},
               {-5, ""},
               {1, "一"},
               {10, "十"},
               {11, "十一"},
               {21, "二十一"},
               {110, "百十"},
               {1999, "千九百九十九"},
               {10000, "一万"},
               {10000000, "千万"},
               {100010001, "一億一万一"},
               {120000000000, "千二百億"}};
  for (auto& c : cases) EXPECT_EQ(Str::NumToKanjiNum(c.n), c.want) << c.n;
}

// The world must exist before the calls, since their log lines are looked up in it.
TEST(CoreStringUtility, IntegerTextsLogAndGiveZero) {
  engine::TestWorld world;
  EXPECT_EQ(HexStringUtility::ConvertStringToInt("-42"), -42);
  // One more than the largest int32_t, so the parser must report an overflow rather than wrap.
  EXPECT_EQ(HexStringUtility::ConvertStringToInt("2147483648"), 0);
  EXPECT_TRUE(world.LogContains("2147483648"));
  EXPECT_EQ(HexStringUtility::ConvertStringToInt("12a"), 0);
}

// For most classes, "in" holds the first and last code of a range and "out" the codes just beyond,
// so a bound that is off by one fails. For classes given as single codes, "out" holds close
// neighbours.
TEST(CoreCharacterType, ClassesAtTheirBoundaries) {
  struct Case {
    // The class tests are static methods, so a plain function pointer can hold them.
    bool (*test)(char16_t);
    const char* name;
    std::vector<char16_t> in, out;
  } cases[] = {
      {C::IsHiragana, "hiragana", {0x3041, 0x3093, 0x309B, 0x309E}, {0x3040, 0x3094, 0x309A, 0x309F}},
      {C::IsKatakana, "katakana", {0x30A1, 0x30F6, 0x30FC, 0x30FE}, {0x30A0, 0x30F7, 0x30FB, 0x30FF}},
      {C::IsKanji, "kanji", {0x3400, 0x4DBF, 0x4E00, 0x9FCF, 0xF900, 0xFAFF}, {0x33FF, 0x4DC0, 0x9FD0, 0xFB00}},
      {C::IsBasicLatin, "basic latin", {0x21, 0x7E}, {0x20, 0x7F}},
      {C::IsLatin1Supplement, "latin-1", {0xB0, 0xD7, 0xF7}, {0xB1, 0xD8, 0xE9}},
      {C::IsAsciiDigit, "digit", {'0', '9'}, {'/', ':'}},
      {C::IsFullwidthDigit, "full-width digit", {0xFF10, 0xFF19}, {0xFF0F, 0xFF1A}},
      {C::IsSpace, "space", {0x20, 0x3000}, {0x09, 0xA0}},
      {C::IsCyrillic, "cyrillic", {0x410, 0x44F}, {0x40F, 0x450}},
      {C::IsGeneralPunctuation, "punctuation", {0x2010, 0x2026, 0x203B}, {0x2011, 0x2017, 0x203C}},
      {C::IsNumberForms, "number forms", {0x2160, 0x2169, 0x2170, 0x2179}, {0x216A, 0x216F, 0x217A}},
      {C::IsArrows, "arrows", {0x2190, 0x2193, 0x21D2, 0x21D4}, {0x2194, 0x21D3}},
      {C::IsMathematicalOperators, "maths", {0x2200, 0x221D, 0x2220, 0x2227, 0x222C, 0x22BF}, {0x2201, 0x2221, 0x222D}},
      {C::IsEnclosedAlphanumerics, "enclosed", {0x2460, 0x2473}, {0x245F, 0x2474}},
      {C::IsBoxDrawing, "box", {0x2500, 0x2503, 0x251B, 0x251D}, {0x2504, 0x251A, 0x251E}},
      {C::IsCJKSymbolsAndPunctuation, "cjk symbols", {0x3001, 0x3003, 0x3005, 0x3015}, {0x3000, 0x3004, 0x3016}},
      {C::IsEnclosedCJKLettersAndMonths, "enclosed cjk", {0x3231, 0x3239, 0x32A4, 0x32A8}, {0x3233, 0x32A9}},
      {C::IsHalfwidthAndFullwidthForms, "forms", {0xFF01, 0xFF5E, 0xFF61, 0xFF9F, 0xFFE0, 0xFFE5}, {0xFF00, 0xFF5F, 0xFFE6}},
      {C::IsMiscellaneousSymbols, "symbols", {0x2605, 0x266F}, {0x2604, 0x266E}},
      {C::IsLineFeedCode, "line feed", {0x0A}, {0x0D}},
  };
  for (auto& c : cases) {
    // The cast to int makes a failure print the code as a hexadecimal number instead of a
    // character.
    for (char16_t ch : c.in) EXPECT_TRUE(c.test(ch)) << c.name << " " << std::hex << int(ch);
    for (char16_t ch : c.out) EXPECT_FALSE(c.test(ch)) << c.name << " " << std::hex << int(ch);
  }
}

// The first row stays just under the 10 unit minimum; the next two lie on either side of 45
// degrees, since a rise of 10.5 over 10 is about 46.4 degrees.
TEST(CoreCharacterType, HorizontalFlick) {
  EXPECT_FALSE(C::IsFlickedHorizontal({9.9f, 0}));
  EXPECT_TRUE(C::IsFlickedHorizontal({10, 10}));  // 45 degrees up, to the right
  EXPECT_FALSE(C::IsFlickedHorizontal({10, 10.5f}));
  EXPECT_TRUE(C::IsFlickedHorizontal({10, -1000}));  // falling steeply still counts
  EXPECT_TRUE(C::IsFlickedHorizontal({-10, 1000}));  // every leftward drag counts
}

}  // namespace
}  // namespace Zel::Common
