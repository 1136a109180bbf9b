// Travel rewards: obtained only by a first clear inside the event, the list opening at the last
// obtained row, and the result popup's one reward with its story and episode.
#include "client/features/event/marathon/travel_reward_models.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/event_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;

// Serves both as the event's end_date in the master table and as the boundary the clear times are
// measured against.
constexpr int32_t kTravelEnd = 1'717'086'400;

// The fixture is one event, 7, with one story and three episodes whose values all follow from the
// loop number. For e = 2 that is episode 102, "Leg 2", reward item 2 and count 20, so an expected
// value shows which row it came from.
class TravelRewardTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    std::vector<master_testing::Row> rewards, episodes;
    for (int e = 1; e <= 3; ++e) {
      rewards.push_back({{"limited_event_id", "7"},
                         {"limited_event_episode_id", S(100 + e)},
                         {"reward_type", "4"},
                         {"reward_id", S(e)},
                         {"reward_count", S(e * 10)}});
      episodes.push_back({{"limited_event_episode_id", S(100 + e)}, {"limited_event_story_id", "10"}, {"name", "Leg " + S(e)}});
    }
    Install(
        {TableOf<MasterLimitedEvent>({{{"limited_event_id", "7"}, {"end_date", S(kTravelEnd)}, {"episode_reward_flg", "1"}}}),
         TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "10"}, {"limited_event_id", "7"}, {"name", "The Road"}}}),
         TableOf<MasterLimitedEventEpisode>(episodes), TableOf<MasterLimitedEventEpisodeReward>(rewards)});
  }
  // A time of 0 stands for an episode that was never cleared.
  static LimitedEventEpisodeInfo Cleared(int32_t episodeId, int32_t at) {
    LimitedEventEpisodeInfo info;
    info.LimitedEventEpisodeId = episodeId;
    info.FirstClearTime = at;
    return info;
  }
};

// The end itself still counts: a clear at kTravelEnd obtains the reward, one second later does
// not.
TEST_F(TravelRewardTest, ObtainedOnlyByAFirstClearWithinTheEvent) {
  auto name = [](int32_t, int32_t id) { return "item " + std::to_string(id); };
  // 101 at the end (inside), 102 never cleared, 103 after the end.
  auto list = TravelRewardRules::CreateTravelRewardList(
      7, {Cleared(101, kTravelEnd), Cleared(102, 0), Cleared(103, kTravelEnd + 1)}, name);
  // Asserted rather than expected, since the lines below index the cells.
  ASSERT_EQ(list.Cells.size(), 3u);
  EXPECT_TRUE(list.Cells[0].IsGet);
  EXPECT_FALSE(list.Cells[1].IsGet);
  EXPECT_FALSE(list.Cells[2].IsGet) << "cleared after the end";
  EXPECT_EQ(list.ScrollIndex, 0) << "only the first row: no scroll";
  EXPECT_EQ(list.Cells[2].StoryName, "The Road");
  EXPECT_EQ(list.Cells[2].EpisodeName, "Leg 3");
  EXPECT_EQ(list.Cells[2].RewardName, "item 3");
  EXPECT_EQ(list.Cells[2].RewardCount, 30);
  // Row 1 stays unobtained between two obtained rows, so 2 is the index of the last obtained row
  // and not a count of them.
  auto firstAndThird = TravelRewardRules::CreateTravelRewardList(7, {Cleared(101, 5), Cleared(103, 6)}, name);
  EXPECT_EQ(firstAndThird.ScrollIndex, 2);
}

// The record carries only the event and episode ids; the names, item and count checked here have
// to come from the master tables.
TEST_F(TravelRewardTest, ResultShowsTheOneRewardOfTheEpisode) {
  LimitedEventEpisodeRewardInfo record;
  record.LimitedEventId = 7;
  record.LimitedEventEpisodeId = 102;
  auto result = TravelRewardRules::ResultOf(record);
  EXPECT_EQ(result.StoryName, "The Road");
  EXPECT_EQ(result.EpisodeName, "Leg 2");
  ASSERT_EQ(result.Rewards.size(), 1u);
  EXPECT_EQ(result.Rewards[0].ItemId, 2);
  EXPECT_EQ(result.Rewards[0].Count, 20);
  EXPECT_TRUE(result.ShowPresentBoxText);
}

}  // namespace
}  // namespace Ludra
