/*
 * Checks the percent conversion against a base size of 30.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/text/size_tag_utility.h"

using Zel::UI::SizeTagUtility;

TEST(SizeTagUtilityTest, PercentTagsBecomeSizesOfTheBase) {
  struct Case {
    const char* in;
    const char* out;
  };
  // 33 percent of 30 is 9.9 and is cut to 9; absolute tags, closing tags and a number beyond int32
  // come back unchanged.
  for (Case c : {Case{"<size=50%>big</size>", "<size=15>big</size>"}, Case{"a<size=33%>b<size=100%>c", "a<size=9>b<size=30>c"},
                 Case{"no tags <size=20>", "no tags <size=20>"}, Case{"<size=99999999999%>x", "<size=99999999999%>x"}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(SizeTagUtility::ReplacePercentSizeTagToSizeTag(30, c.in), c.out);
  }
}
