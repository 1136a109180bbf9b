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
      {"{0:F2}", {1.005}, "1.00"},   // and 1.005 just below it
      {"{0:F1}", {0.25}, "0.3"},     // an exact half goes away from zero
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
