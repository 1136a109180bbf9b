// The point reward list (reached rows, the threshold it opens at) and the all-reward popup's
// contents for a marathon event and a world raid.
#include "client/features/event/marathon/event_point_reward_models.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;

class EventPointRewardTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Event 7 (points): thresholds 100, 1,500, 500 stored in that order; event 8 (medal 44): 10.
    std::vector<master_testing::Row> rows;
    const int32_t need[] = {100, 1500, 500};
    for (int i = 0; i < 3; ++i)
      rows.push_back({{"limited_event_id", "7"},
                      {"limited_event_point_reward_id", S(i + 1)},
                      {"reward_type", "4"},
                      {"reward_id", S(20 + i)},
                      {"reward_count", "3"},
                      {"require_point", S(need[i])}});
    rows.push_back({{"limited_event_id", "8"},
                    {"limited_event_point_reward_id", "1"},
                    {"reward_type", "1"},
                    {"reward_id", "0"},
                    {"reward_count", "1000"},
                    {"require_point", "10"}});
    Install({TableOf<MasterLimitedEvent>(
                 {{{"limited_event_id", "7"}, {"medal_id", "0"}}, {{"limited_event_id", "8"}, {"medal_id", "44"}}}),
             TableOf<MasterLimitedEventPointReward>(rows)});
  }
  static LimitedEventPointRewardInfo Got(int32_t event, int32_t rewardId, int32_t sendType = 0) {
    LimitedEventPointRewardInfo r;
    r.LimitedEventId = event;
    r.LimitedEventPointRewardId = rewardId;
    r.ItemType = 4;
    r.ItemId = 20 + rewardId - 1;
    r.Count = 3;
    r.SendType = sendType;
    return r;
  }
};

TEST_F(EventPointRewardTest, ListMarksReachedRowsAndOpensAtTheLastReached) {
  auto name = [](int32_t type, int32_t id) { return std::to_string(type) + "/" + std::to_string(id); };
  auto none = EventPointRewardRules::CreatePointRewardList(7, 0, 0, name);
  ASSERT_EQ(none.Cells.size(), 3u);
  EXPECT_FALSE(none.Cells[0].IsGet);
  EXPECT_EQ(none.ScrollIndex, 0) << "0 points: the top";
  EXPECT_EQ(none.Cells[1].NeedPoint, 1500);
  EXPECT_EQ(none.Cells[1].RewardName, "4/21");
  // Exactly at the first threshold: reached, but index 0 does not scroll.
  EXPECT_TRUE(EventPointRewardRules::CreatePointRewardList(7, 100, 0, name).Cells[0].IsGet);
  EXPECT_EQ(EventPointRewardRules::CreatePointRewardList(7, 100, 0, name).ScrollIndex, 0);
  // 600 reaches rows 0 and 2 (table order): it opens at row 2.
  auto some = EventPointRewardRules::CreatePointRewardList(7, 600, 0, name);
  EXPECT_FALSE(some.Cells[1].IsGet);
  EXPECT_EQ(some.ScrollIndex, 2);
  EXPECT_EQ(EventPointRewardRules::CreatePointRewardList(8, 10, 44, name).Cells[0].MedalId, 44);
}

TEST_F(EventPointRewardTest, AllRewardPopupNextThresholdAndShift) {
  // Reached 100 and 500 with 620 points: the next threshold above 500 is 1,500, 880 to go.
  auto two = EventPointAllRewardContents::ForEvent({Got(7, 1), Got(7, 3)}, 620);
  EXPECT_EQ(two.TotalPointText, "620");
  ASSERT_TRUE(two.NextRewardPointText);
  EXPECT_EQ(*two.NextRewardPointText, "880");
  ASSERT_EQ(two.Cells.size(), 2u);
  EXPECT_EQ(two.Cells[1].PointValue, 500);
  EXPECT_EQ(two.Cells[1].RewardModel.ItemId, 22);
  EXPECT_EQ(two.ScrollRootAddY, 0.0f);
  EXPECT_FALSE(two.HiddenPresentBoxText);
  EXPECT_EQ(two.TotalCountLabelKey, "MarathonEventPointRewardPopupMaxPointText");
  // The highest threshold reached: no next text; one reward moves the list 40 down; sent to the box.
  auto top = EventPointAllRewardContents::ForEvent({Got(7, 2, 1)}, 1'600);
  EXPECT_FALSE(top.NextRewardPointText);
  EXPECT_EQ(top.TotalPointText, "1,600");
  EXPECT_EQ(top.ScrollRootAddY, -40.0f);
  EXPECT_TRUE(top.HiddenPresentBoxText);
  auto medal = EventPointAllRewardContents::ForEvent({Got(8, 1)}, 12);
  EXPECT_EQ(medal.TotalCountLabelKey, "MarathonEventTotalCountText");
  EXPECT_EQ(medal.Cells[0].MedalId, 44);
}

TEST_F(EventPointRewardTest, WorldRaidVariantShowsDashesWithoutANextPoint) {
  RaidPointRewardInfo r;
  r.ItemType = 1;
  r.Count = 500;
  auto c = EventPointAllRewardContents::ForWorldRaid({r}, 1'234'567, 0);
  EXPECT_EQ(c.TotalPointText, "1,234,567");
  ASSERT_TRUE(c.NextRewardPointText);
  EXPECT_EQ(*c.NextRewardPointText, "--");
  EXPECT_EQ(c.ScrollRootAddY, -40.0f);
  EXPECT_EQ(c.Cells[0].MedalId, 0);
  EXPECT_EQ(c.TotalCountLabelKey, "");
  EXPECT_EQ(*EventPointAllRewardContents::ForWorldRaid({r, r}, 0, 2500).NextRewardPointText, "2,500");
}

}  // namespace
}  // namespace Ludra
