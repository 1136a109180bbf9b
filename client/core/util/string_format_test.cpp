#include "client/core/util/string_format.h"

#include <gtest/gtest.h>

namespace Zel::Common {
namespace {

TEST(CoreStringFormat, CompositeFormatsWithPaddingPatterns) {
  struct Case {
    std::string format;
    std::vector<FormatArg> args;
    std::string want;
  } cases[] = {
      {"{0}/{1}", {1, "b"}, "1/b"},
      {"{1:00}:{0:00}", {5, 7}, "07:05"},
      {"{0:000}", {-7}, "-007"},
      {"{0:D3}", {42}, "042"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:N0}", {-1234567.5}, "-1,234,568"},
      {"{0:#,0}", {1000}, "1,000"},
      {"{0:F2}", {2.345}, "2.35"},   // 2.345 is stored just above the half
      {"{0:F2}", {1.005}, "1.01"},   // and 1.005 just below it, but reads as 1.005 in 15 digits
      {"{0:F1}", {10.15f}, "10.2"},  // a float is taken in its 7 digits, not its binary value
      {"{0:F1}", {10.15}, "10.2"},
      {"{0:0.0}", {0.05f}, "0.1"},
      {"{0:F2}", {1.0f / 3.0f}, "0.33"},
      {"{0:F3}", {123456.789f}, "123456.800"},  // past 7 digits there is nothing to show
      {"{0:N1}", {-0.04f}, "0.0"},
      {"{0:0.00}", {2.5}, "2.50"},  // required zeros pad on both sides of the point
      {"{0:00.0}", {5}, "05.0"},
      {"{0:0.0#}", {7}, "7.0"},
      {"{0:#.00}", {0.5f}, ".50"},
      {"{0:X}", {int32_t{-1}}, "FFFFFFFF"},  // hexadecimal has the argument's own width
      {"{0:x}", {int16_t{-2}}, "fffe"},
      {"{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"{0:X2}", {uint8_t{10}}, "0A"},
      {"{0}", {uint64_t{18446744073709551615u}}, "18446744073709551615"},
      {"{0:N0}", {uint64_t{10000000000000000000u}}, "10,000,000,000,000,000,000"},
      {"{0:F1}", {0.25}, "0.3"},  // an exact half goes away from zero
      {"{0:F1}", {-0.25}, "-0.3"},
      {"{0:F0}", {2.5}, "3"},
      {"{0:0.0#}", {3.14159}, "3.14"},
      {"{0:0.0#}", {3.1}, "3.1"},
      {"{0:#.##}", {0.5}, ".5"},
      {"{0:0%}", {0.125}, "13%"},
      {"{0:0'%'}", {12}, "12%"},
      {"{0:+0;-0;zero}", {0}, "zero"},
      {"{0:+0;-0;zero}", {-4}, "-4"},
      {"{0:X4}", {255}, "00FF"},
      {"{0,4}|{1,-4}|", {7, "ab"}, "   7|ab  |"},
      {"{{{0}}}", {1}, "{1}"},
      {"{0}", {1.5f}, "1.5"},
      {"{0}", {0.1}, "0.1"},
      {"{0}", {true}, "True"},
      {"{0:00}", {"text"}, "text"},
  };
  for (auto& c : cases) EXPECT_EQ(StringFormatUtility::Fmt(c.format, c.args), c.want) << c.format;
}

TEST(CoreStringFormat, FormatsThatDoNotFitTheirArgumentsRaise) {
  for (std::string bad : {"{0} {1}", "{", "}", "{x}", "{0,z}", "{}"})
    EXPECT_THROW(StringFormatUtility::Fmt(bad, {1}), FormatException) << bad;
  EXPECT_THROW(StringFormatUtility::Fmt("{0:D2}", {1.5}), FormatException);
}

}  // namespace
}  // namespace Zel::Common
