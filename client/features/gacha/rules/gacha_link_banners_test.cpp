/*
 * Runs the banner list against a small master table and a fixed clock. Three series cover a part
 * that is no number, an empty id list, and a mix of ended, unreadable and running banners. The
 * tests compare banner ids only, in the order returned.
 */
#include "client/features/gacha/rules/gacha_link_banners.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/gacha/gacha_master.h"

namespace Ludra {
namespace {

// Lies after the 1 to 1000 period and within 0 to 2000000000, so the rows below are clearly ended
// or running.
constexpr int32_t kGachaLinkNow = 1773111600;

class GachaLinkBannersTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    using master_testing::TableOf;
    auto banner = [](const char* id, const char* priority, const char* type, const char* start, const char* end) {
      return std::vector<std::pair<std::string, std::string>>{
          {"banner_id", id}, {"priority", priority}, {"link_type", type}, {"start_date", start}, {"end_date", end}};
    };
    // Banners 12 and 15 have both dates at 0 and are still expected in the result, so a 0 to 0
    // period counts as open.
    Install({TableOf<MasterGachaSeries>({{{"series_id", "1"}, {"banner_id", "12,shop,15"}},
                                         {{"series_id", "2"}, {"banner_id", ""}},
                                         {{"series_id", "3"}, {"banner_id", "20,21,22,23"}}}),
             TableOf<MasterBanner>({banner("12", "1", "6", "0", "0"), banner("15", "5", "5", "0", "0"),
                                    banner("20", "3", "14", "1", "1000"),  // a friend banner long ended
                                    banner("21", "3", "5", "1", "1000"),   // an event banner long ended
                                    banner("22", "3", "6", "0", "soon"),   // a broken date
                                    banner("23", "9", "6", "0", "2000000000")})});
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kGachaLinkNow; };
    ServerTimeUtility::UpdateLocalTime();
  }
  void TearDown() override {
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    MasterFixture::TearDown();
  }
  // A missing series and a series without banners both give an empty list, so the test for id 99
  // asks the repository directly.
  static std::vector<int32_t> Ids(int32_t seriesId) {
    std::vector<int32_t> ids;
    auto series = GachaMasterRepository::GetGachaSeries(seriesId);
    if (series)
      for (const auto& b : GachaLinkBanners(*series)) ids.push_back(b->banner_id);
    return ids;
  }
};

TEST_F(GachaLinkBannersTest, NumberedRowsByPriorityAndFriendBannersAlways) {
  EXPECT_EQ(Ids(1), (std::vector<int32_t>{15, 12})) << "the part that is no number is skipped; priority 5 first";
  EXPECT_TRUE(Ids(2).empty());
  // Banner 23 leads with priority 9 over banner 20's 3. Banner 21 has the same dates as 20 but is
  // no friend banner, so it drops out.
  EXPECT_EQ(Ids(3), (std::vector<int32_t>{23, 20})) << "the ended friend banner stays, the ended event and the broken date go";
  EXPECT_FALSE(GachaMasterRepository::GetGachaSeries(99));
}

}  // namespace
}  // namespace Ludra
