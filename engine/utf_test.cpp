#include <gtest/gtest.h>

#include "engine/utf.h"

namespace engine::utf {
namespace {

// UTF-8 to UTF-16 unit by unit: ASCII, two-, three- and four-byte sequences (the last as a
// surrogate pair), and the malformed forms, each of which gives one U+FFFD per byte it drops.
TEST(EngineUtf, ToUtf16ConvertsEachSequenceAndReplacesMalformedBytes) {
  struct Case {
    const char* name;
    std::string in;
    std::u16string out;
  };
  const Case cases[] = {
      {"empty", "", u""},
      {"ascii", "ab\n", u"ab\n"},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"three bytes", "\xE3\x81\x82z", u"\u3042z"},
      {"four bytes", "\xF0\x9F\x98\x80", std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
      {"lone continuation",
       "a\x80"
       "b",
       u"a\uFFFDb"},
      {"cut at the end", "a\xE3\x81", u"a\uFFFD\uFFFD"},
      {"bad continuation", "\xC3(", u"\uFFFD("},
      {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"surrogate encoded", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToUtf16(c.in), c.out);
  }
}

// The length counts units as the conversion writes them, also where the plain-ASCII count reads
// eight bytes at a time: a sequence in any place of a word or in the tail after the last word.
TEST(EngineUtf, Utf16LengthCountsTheUnitsOfTheConversion) {
  struct Case {
    const char* name;
    std::string in;
    size_t units;
  };
  const Case cases[] = {
      {"empty", "", 0},
      {"one word", "abcdefgh", 8},
      {"word and tail", "abcdefghijk", 11},
      {"three bytes in the first word",
       "ab\xE3\x81\x82"
       "defgh",
       8},
      {"three bytes across two words", "abcdefg\xE3\x81\x82", 8},
      {"four bytes in the tail", "abcdefgh\xF0\x9F\x98\x80", 10},
      {"cut at the end after a word", "abcdefgh\xE3\x81", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16Length(c.in), c.units);
  }
}

}  // namespace
}  // namespace engine::utf
