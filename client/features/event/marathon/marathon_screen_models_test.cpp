// The marathon screens' models over the shared progress model: the top's forwarded values and
// period text, the master read while no progress is taken, and the episode cells' mission flags.
#include "client/features/event/marathon/marathon_screen_models.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;

constexpr int32_t kTopStart = 1'717'000'000, kTopEnd = kTopStart + 86400;

class MarathonTopTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    Localization::LoadTable("English",
                            "Key,English\nMarathonEventLimitTimeText,until {0}\nMarathonEventResultEndTimeText,results until {0}\n"
                            "MarathonEventResultStartTimeText,results from {0}\n");
    Install({TableOf<MasterLimitedEvent>({{{"limited_event_id", "7"},
                                           {"name", "Harvest"},
                                           {"start_date", S(kTopStart)},
                                           {"end_date", S(kTopEnd)},
                                           {"result_start_date", S(kTopEnd + 3600)},
                                           {"result_end_date", S(kTopEnd + 86400)},
                                           {"episode_reward_flg", "1"},
                                           {"tutorial_popup_id", "31"}}}),
             TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "10"}, {"limited_event_id", "7"}}}),
             TableOf<MasterConfig>({{{"config_id", "9"}, {"param", "100"}}})});
  }
};

TEST_F(MarathonTopTest, ReadsTheMasterUntilTheProgressIsTaken) {
  MarathonEventScreenParam::Instance().SetEventId(7);
  MarathonEventInfoModel model;
  EXPECT_EQ(model.EventId, 7);
  EXPECT_FALSE(model.EventInfoModel);
  EXPECT_TRUE(model.IsTravelReward());
  EXPECT_EQ(model.TutorialPopupId(), 31);
  EXPECT_EQ(model.EventTitle(), "Harvest");
  EXPECT_TRUE(model.IsRankingOut()) << "no progress: no place";
  EXPECT_EQ(model.TotalPoint(), 0);
}

TEST_F(MarathonTopTest, ForwardsTheProgressAndSwitchesThePeriodText) {
  SetServerTime(kTopEnd);
  MarathonEventScreenParam::Instance().SetEventId(7);
  MarathonEventUtility::SetMarathonEventInfo(7, 1'200, 4);
  MarathonEventInfoModel model;
  model.UpdateEventInfoModel();
  ASSERT_TRUE(model.EventInfoModel);
  EXPECT_EQ(model.TotalPoint(), 1'200);
  EXPECT_EQ(model.MyRanking(), 4);
  EXPECT_FALSE(model.IsRankingOut());
  EXPECT_TRUE(model.IsAggregate()) << "exactly at the end";
  EXPECT_EQ(model.LimitTime().rfind("until ", 0), 0u) << model.LimitTime();
  SetServerTime(kTopEnd + 1);
  EXPECT_EQ(model.LimitTime().rfind("results until ", 0), 0u) << model.LimitTime();
  EXPECT_EQ(model.EventResultStartTime().rfind("results from ", 0), 0u);
  // The story selection shares the same progress object.
  MarathonEventStorySelectModel stories;
  EXPECT_EQ(stories.EventInfoModel, model.EventInfoModel);
  EXPECT_EQ(stories.TotalPoint(), 1'200);
  ASSERT_TRUE(stories.MasterEventStoryList);
  EXPECT_EQ(stories.MasterEventStoryList->size(), 1u);
}

TEST(MarathonEpisode, CellMissionFlagsNeedARecord) {
  MarathonEventEpisodeCellData cell;
  EXPECT_EQ(cell.EvaluationIdClearFlgList(), (std::array<bool, 3>{false, false, false}));
  LimitedEventEpisodeInfo info;
  info.LimitedEventEpisodeId = 101;
  info.EvaluationId1ClearFlg = 1;
  info.EvaluationId2ClearFlg = 0;
  info.EvaluationId3ClearFlg = 2;  // only 1 counts
  cell.EpisodeInfoModel = std::make_shared<LimitedEventEpisodeInfoModel>(info);
  EXPECT_EQ(cell.EvaluationIdClearFlgList(), (std::array<bool, 3>{true, false, false}));
  cell.SetMissionView(true);
  EXPECT_TRUE(cell.IsMissionView);
}

}  // namespace
}  // namespace Ludra
