// Master cells written relative to the build time.
#include "tools/content/content_builder.h"

#include <gtest/gtest.h>

namespace Ludra::content {
namespace {

TEST(ContentBuildTimes, RelativeCellsFollowTheBuildTimeAndOthersStay) {
  struct Case {
    const char* cell;
    const char* expected;
  } cases[] = {
      {"now", "1800000000"}, {"now+86400", "1800086400"}, {"now-60", "1799999940"},     {"now+", "now+"},
      {"now+1x", "now+1x"},  {"nowhere", "nowhere"},      {"1700000000", "1700000000"}, {"", ""},
      {"now*2", "now*2"},
  };
  std::vector<mdbuild::MasterTable> tables(1);
  tables[0].columns = {"raid_start_date"};
  for (const auto& c : cases) tables[0].rows.push_back({c.cell});
  ResolveBuildTimes(tables, 1'800'000'000);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(tables[0].rows[i][0], cases[i].expected) << cases[i].cell;
}

}  // namespace
}  // namespace Ludra::content
