// The marathon progress model on the server clock (inclusive periods, open bounds, the mended end
// without a result start), the ranking cut, the next point reward, SetEventId's rules, and the
// story list built from the master stories and the player's released episodes.
#include "client/features/event/marathon/limited_event_models.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;

// The event runs for 86400 seconds, tallying lasts 3600 more, and results show for another 86400.
// The cases below step one second around these bounds.
constexpr int32_t kStart = 1'717'000'000, kEnd = kStart + 86400, kResult = kEnd + 3600, kResultEnd = kResult + 86400;

// Only the episode id is filled in, which is the one field the story builder matches on.
LimitedEventEpisodeInfo Released(int32_t episodeId) {
  LimitedEventEpisodeInfo info;
  info.LimitedEventEpisodeId = episodeId;
  return info;
}

// Installs one set of master tables and player records for the tests below. Event 7 has all its
// dates, two point rewards and four stories; event 8 has no result start and no rewards.
class LimitedEventModelTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    std::vector<master_testing::Row> episodes;
    // Story 10 (no 2) has five episodes 101..105; story 20 (no 1, extra) 201..202; story 30 (no 3)
    // 301 and also 105, which the later story keeps.
    for (int e = 101; e <= 105; ++e) episodes.push_back({{"limited_event_episode_id", S(e)}, {"limited_event_story_id", "10"}});
    for (int e = 201; e <= 202; ++e) episodes.push_back({{"limited_event_episode_id", S(e)}, {"limited_event_story_id", "20"}});
    episodes.push_back({{"limited_event_episode_id", "301"}, {"limited_event_story_id", "30"}});
    // Here the row of the later story also comes last in the episode table. The sparse fixture
    // further down has the opposite row order, so together they show that the story's position
    // decides.
    episodes.push_back({{"limited_event_episode_id", "105"}, {"limited_event_story_id", "30"}});
    // Stories 20 and 40 have story_type 3, which makes them the extra ones, but no episode row
    // points to story 40. The config row's 100 is the limit that RankingOut reads.
    Install({TableOf<MasterLimitedEvent>({{{"limited_event_id", "7"},
                                           {"name", "Harvest"},
                                           {"start_date", S(kStart)},
                                           {"end_date", S(kEnd)},
                                           {"result_start_date", S(kResult)},
                                           {"result_end_date", S(kResultEnd)},
                                           {"point_ranking_flg", "1"},
                                           {"exchange_flg", "0"},
                                           {"medal_id", "0"}},
                                          {{"limited_event_id", "8"},
                                           {"start_date", S(kStart)},
                                           {"end_date", S(kEnd)},
                                           {"result_start_date", "0"},
                                           {"result_end_date", "0"}}}),
             TableOf<MasterLimitedEventPointReward>({{{"limited_event_id", "7"},
                                                      {"limited_event_point_reward_id", "1"},
                                                      {"reward_type", "1"},
                                                      {"reward_id", "0"},
                                                      {"reward_count", "100"},
                                                      {"require_point", "100"}},
                                                     {{"limited_event_id", "7"},
                                                      {"limited_event_point_reward_id", "2"},
                                                      {"reward_type", "4"},
                                                      {"reward_id", "9"},
                                                      {"reward_count", "3"},
                                                      {"require_point", "500"}}}),
             TableOf<MasterLimitedEventStory>(
                 {{{"limited_event_story_id", "10"}, {"limited_event_id", "7"}, {"story_no", "2"}, {"story_type", "1"}},
                  {{"limited_event_story_id", "20"}, {"limited_event_id", "7"}, {"story_no", "1"}, {"story_type", "3"}},
                  {{"limited_event_story_id", "30"}, {"limited_event_id", "7"}, {"story_no", "3"}, {"story_type", "1"}},
                  {{"limited_event_story_id", "40"}, {"limited_event_id", "7"}, {"story_no", "0"}, {"story_type", "3"}}}),
             TableOf<MasterLimitedEventEpisode>(episodes), TableOf<MasterConfig>({{{"config_id", "9"}, {"param", "100"}}})});
    // One record each for stories 10, 20 and 30, plus 999, which no master episode has. The ids
    // are not sorted by story, so the builder has to do the grouping.
    DataManager::MutablePlayerData().LimitedEventEpisodeInfoList = {Released(101), Released(999), Released(201), Released(105)};
  }
  void TearDown() override {
    // The player data is global, so it is cleared here to keep these records out of the next test.
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
};

// One moment on the server clock for one event, with the three states expected at it. The states
// are independent flags, since two of them can hold at once.
struct PeriodCase {
  int32_t event, now;
  bool open, aggregate, end;
};

class LimitedEventModelPeriods : public LimitedEventModelTest, public ::testing::WithParamInterface<PeriodCase> {};

// Checks the progress model and the id-only model against the same expectations.
// LimitedEventInfoModel has no tally state, so only its open and ended answers are compared.
TEST_P(LimitedEventModelPeriods, OnTheServerClock) {
  const auto c = GetParam();
  // The clock must be set before the queries, which read it when they are called; creating the
  // models does not fix the time.
  SetServerTime(c.now);
  LimitedEventProgressModel progress;
  progress.SetEventId(c.event);
  EXPECT_EQ(progress.IsEventOpen(), c.open);
  EXPECT_EQ(progress.IsAggregate(), c.aggregate);
  EXPECT_EQ(progress.IsEventEnd(), c.end);
  LimitedEventInfoModel info(c.event);
  EXPECT_EQ(info.IsEventOpen(), c.open);
  EXPECT_EQ(info.IsEventEnd(), c.end);
}

// One second before the start none of the three states holds. For event 8 one second past the end,
// tallying and ended are both true, because a result start of 0 leaves the tally's upper bound
// open while the end has passed.
INSTANTIATE_TEST_SUITE_P(LimitedEventModel, LimitedEventModelPeriods,
                         ::testing::Values(PeriodCase{7, kStart - 1, false, false, false},
                                           PeriodCase{7, kStart, true, false, false},
                                           // At exactly the end both open and tallying; at the result start tallying and ended.
                                           PeriodCase{7, kEnd, true, true, false}, PeriodCase{7, kEnd + 1, false, true, false},
                                           PeriodCase{7, kResult, false, true, true},
                                           PeriodCase{7, kResult + 1, false, false, true},
                                           // No result start (mended): running is not ended; ended only once the end has passed.
                                           PeriodCase{8, kStart, true, false, false}, PeriodCase{8, kEnd, true, true, false},
                                           PeriodCase{8, kEnd + 1, false, true, true}));

// No event is set here, because the limit comes from the config and not from the event's master
// row.
TEST_F(LimitedEventModelTest, RankingOutCutsAtTheConfigLimit) {
  LimitedEventProgressModel progress;
  EXPECT_EQ(progress.RankingOut(), 100);
  // A new model has ranking 0, which counts as unranked and not as a place within the limit.
  EXPECT_TRUE(progress.IsRankingOut()) << "ranking 0";
  progress.SetRanking(100);
  EXPECT_FALSE(progress.IsRankingOut()) << "the last rank shown";
  progress.SetRanking(101);
  EXPECT_TRUE(progress.IsRankingOut());
  progress.SetRanking(-3);
  // The refused -3 leaves the 101 set just before it, not 0.
  EXPECT_EQ(progress.Ranking(), 101) << "negative ranks are ignored";
  progress.SetPoint(-1);
  EXPECT_EQ(progress.Point(), 0);
}

// Walks the points across both thresholds of event 7, 100 and 500. The same model is reused, which
// also shows that the next reward is not cached between calls.
TEST_F(LimitedEventModelTest, NextRewardAtAndPastAThreshold) {
  LimitedEventProgressModel progress;
  progress.SetEventId(7);
  progress.SetPoint(99);
  EXPECT_EQ(progress.NextRewardPoint(), 1);
  progress.SetPoint(100);  // reached: the next one is offered
  // A requirement equal to the points counts as reached: 100 does not exceed 100, so the lookup
  // passes row 1 and returns row 2. The distance is then 500 - 100 = 400.
  ASSERT_TRUE(progress.NextPointRewardMst());
  EXPECT_EQ(progress.NextPointRewardMst()->limited_event_point_reward_id, 2);
  EXPECT_EQ(progress.NextRewardPoint(), 400);
  ASSERT_TRUE(progress.NextPointRewardInfoModel());
  // Type and count are those of row 2, so the reward model follows the same row as the distance
  // above.
  EXPECT_EQ(progress.NextPointRewardInfoModel()->ItemType, 4);
  EXPECT_EQ(progress.NextPointRewardInfoModel()->Count, 3);
  progress.SetPoint(500);
  // With 500 points no requirement is higher, so the row and the reward model are null and the
  // distance is 0, not negative.
  EXPECT_FALSE(progress.NextPointRewardMst());
  EXPECT_EQ(progress.NextRewardPoint(), 0);
  EXPECT_FALSE(progress.NextPointRewardInfoModel());
}

TEST_F(LimitedEventModelTest, SetEventIdRefusesBadIdsAndKeepsTheSameEvent) {
  LimitedEventProgressModel progress;
  progress.SetEventId(0);
  // The id stays at its initial 0; the bad id is turned away before any master or player data is
  // read.
  EXPECT_EQ(progress.EventId(), 0);
  progress.SetEventId(7);
  EXPECT_EQ(progress.LimitedEventModel().Name(), "Harvest");
  // All four records are taken, 999 included: the snapshot is not filtered by event or by known
  // episodes.
  EXPECT_EQ(progress.LimitedEventEpisodeInfoList().size(), 4u);
  // Added to the live player data after the snapshot was made, so it can show only once the model
  // takes a new one.
  DataManager::MutablePlayerData().LimitedEventEpisodeInfoList.push_back(Released(102));
  progress.SetEventId(7);
  EXPECT_EQ(progress.LimitedEventEpisodeInfoList().size(), 4u) << "the same event keeps what it took";
  // Changing the id is what triggers the new snapshot: the four original records plus 102 make
  // five.
  progress.SetEventId(8);
  EXPECT_EQ(progress.LimitedEventEpisodeInfoList().size(), 5u) << "another event takes the current records";
  EXPECT_EQ(progress.LimitedEventModel().LimitedEventId(), 8);
}

// Works on the shared parameter record instead of a local model, as both overloads write to its
// progress model.
TEST_F(LimitedEventModelTest, SetMarathonEventInfoKeepsTheEndAsLimitTime) {
  SetServerTime(kStart);
  MarathonEventUtility::SetMarathonEventInfo(7, 250, 12);
  // This reference stays valid across the second call below, which updates the same progress
  // object and does not replace it.
  const auto& progress = *MarathonEventScreenParam::Instance().EventInfoModel;
  EXPECT_EQ(progress.EventId(), 7);
  EXPECT_EQ(progress.Point(), 250);
  EXPECT_EQ(progress.Ranking(), 12);
  // The limit is the event's end date, not its result start or result end.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.LimitTime, kEnd);
  ResponseLimitedEventMarathonTop top;
  top.Point = 300;
  top.Ranking = 3;
  top.HighestLimitedEventEpisodeId = 105;
  // The event id is unchanged, so the master model and the records are kept, yet points, ranking
  // and highest episode still take the response's values.
  MarathonEventUtility::SetMarathonEventInfo(7, top);
  EXPECT_EQ(progress.Point(), 300);
  EXPECT_EQ(progress.HighestLimitedEventEpisodeId(), 105);
  EXPECT_TRUE(MarathonEventUtility::IsFirstMarathonEvent(7));
  // Marking the prologue as read in the local save is enough to flip the answer; the progress
  // model plays no part in it.
  LudraLocalSaveManager::LocalData().MarathonEventSaveData.AddReadPrologueAdvEventIdList(7);
  EXPECT_FALSE(MarathonEventUtility::IsFirstMarathonEvent(7));
}

// Covers grouping, dropping of empty stories and sorting in one pass over the dense path: ids 101
// to 301 fit the flat table.
TEST_F(LimitedEventModelTest, MarathonStoryListHoldsReleasedStoriesInStoryNoOrder) {
  const auto solo = MarathonEventUtility::GetMarathonEventStoryInfoModelList(7, false);
  // Story 20 (no 1) has 201; story 10 (no 2) has 101; story 30 (no 3) has 105, which it took over;
  // story 40 has nothing released; record 999 belongs to no story.
  ASSERT_EQ(solo.size(), 3u);
  EXPECT_EQ(solo[0]->StoryId(), 20);
  EXPECT_EQ(solo[1]->StoryId(), 10);
  EXPECT_EQ(solo[2]->StoryId(), 30);
  // Only 101 remains for story 10, because the player's record for 105 went to story 30.
  ASSERT_EQ(solo[1]->ReleasedEpisodeInfoModelList().size(), 1u);
  // The total is taken from the master rows, so 105 still counts for story 10 even though its
  // record is listed elsewhere.
  EXPECT_EQ(solo[1]->EpisodeTotalCount(), 5) << "one released out of five";
  ASSERT_EQ(solo[2]->ReleasedEpisodeInfoModelList().size(), 1u);
  EXPECT_EQ(solo[2]->ReleasedEpisodeInfoModelList()[0]->EpisodeId(), 105);
  // One status per master episode of the story, not per released one.
  EXPECT_EQ(solo[1]->EpisodeQuestStatusList().size(), 5u);

  // Stories 20 and 40 both pass the co-op filter, but 40 has no released episode and drops out.
  const auto multi = MarathonEventUtility::GetMarathonEventStoryInfoModelList(7, true);
  ASSERT_EQ(multi.size(), 1u) << "co-op: extra stories only";
  EXPECT_EQ(multi[0]->StoryId(), 20);
}

// Episode ids spread far apart (a sparse set), with one listed under two stories and records in a
// mixed order: each story keeps its records in the player's order, the later story keeps the shared
// episode, and a record of no episode is dropped.
class MarathonSparseEpisodesTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The ids run from -5 to 2000000000, a span of 2000000005 against a limit of 8 * 4 + 1024 =
    // 1056, which forces the hash map. Episode 7 is listed under story 30 first and story 10
    // second, so a rule that let the last row win would give it to the wrong story.
    Install({TableOf<MasterLimitedEventStory>(
                 {{{"limited_event_story_id", "10"}, {"limited_event_id", "7"}, {"story_no", "1"}, {"story_type", "1"}},
                  {{"limited_event_story_id", "30"}, {"limited_event_id", "7"}, {"story_no", "2"}, {"story_type", "1"}}}),
             TableOf<MasterLimitedEventEpisode>({{{"limited_event_episode_id", "-5"}, {"limited_event_story_id", "10"}},
                                                 {{"limited_event_episode_id", "2000000000"}, {"limited_event_story_id", "10"}},
                                                 {{"limited_event_episode_id", "7"}, {"limited_event_story_id", "30"}},
                                                 {{"limited_event_episode_id", "7"}, {"limited_event_story_id", "10"}}})});
    // The largest id comes first and the negative one last, so sorting by id anywhere along the
    // way would show up in the result.
    DataManager::MutablePlayerData().LimitedEventEpisodeInfoList = {Released(2000000000), Released(7), Released(999),
                                                                    Released(-5)};
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    MasterFixture::TearDown();
  }
};

TEST_F(MarathonSparseEpisodesTest, RecordsGoToTheirStoryInThePlayersOrder) {
  const auto stories = MarathonEventUtility::GetMarathonEventStoryInfoModelList(7, false);
  ASSERT_EQ(stories.size(), 2u);
  EXPECT_EQ(stories[0]->StoryId(), 10);
  ASSERT_EQ(stories[0]->ReleasedEpisodeInfoModelList().size(), 2u);
  // These two were first and last in the player's list, with records for another story and for
  // none between them; their relative order survives the grouping.
  EXPECT_EQ(stories[0]->ReleasedEpisodeInfoModelList()[0]->EpisodeId(), 2000000000);
  EXPECT_EQ(stories[0]->ReleasedEpisodeInfoModelList()[1]->EpisodeId(), -5);
  // Story 30 is second in the master list, index 1 against 0 for story 10, so it keeps episode 7
  // although the row for story 10 is read later.
  EXPECT_EQ(stories[1]->StoryId(), 30);
  ASSERT_EQ(stories[1]->ReleasedEpisodeInfoModelList().size(), 1u);
  EXPECT_EQ(stories[1]->ReleasedEpisodeInfoModelList()[0]->EpisodeId(), 7);
}

// The party bonus with its luck rows, as the master returns them (unsorted): the last row the luck
// reaches adds its bonus to the row's rate.
class PartyBonusTest : public master_testing::MasterFixture {
 protected:
  // Event 3 "Harvest" with luck rows 10, 50, 100 (bonuses 100, 300, 500); event 4 with 100 before 50.
  void SetUp() override {
    MasterFixture::SetUp();
    // The luck rows of event 4 are stored with the higher threshold first. This separates the last
    // row reached from the row with the highest threshold, which coincide for event 3.
    Install({TableOf<MasterLimitedEvent>({{{"limited_event_id", "3"}, {"name", "Harvest"}}, {{"limited_event_id", "4"}}}),
             TableOf<MasterLimitedEventPartyBonusLuck>({{{"limited_event_party_bonus_luck_id", "1"},
                                                         {"limited_event_id", "3"},
                                                         {"luck_point", "10"},
                                                         {"luck_bonus", "100"}},
                                                        {{"limited_event_party_bonus_luck_id", "2"},
                                                         {"limited_event_id", "3"},
                                                         {"luck_point", "50"},
                                                         {"luck_bonus", "300"}},
                                                        {{"limited_event_party_bonus_luck_id", "3"},
                                                         {"limited_event_id", "3"},
                                                         {"luck_point", "100"},
                                                         {"luck_bonus", "500"}},
                                                        {{"limited_event_party_bonus_luck_id", "4"},
                                                         {"limited_event_id", "4"},
                                                         {"luck_point", "100"},
                                                         {"luck_bonus", "500"}},
                                                        {{"limited_event_party_bonus_luck_id", "5"},
                                                         {"limited_event_id", "4"},
                                                         {"luck_point", "50"},
                                                         {"luck_bonus", "200"}}})});
  }
  // Fills only the event id and the base rate; the tests pass the luck to the model separately.
  static std::shared_ptr<const MasterLimitedEventPartyBonus> Row(int32_t eventId, int32_t rate) {
    auto row = std::make_shared<MasterLimitedEventPartyBonus>();
    row->limited_event_id = eventId;
    row->bonus_effect_rate = rate;
    return row;
  }
};

TEST_F(PartyBonusTest, PartyBonusRateAddsTheLastLuckRowReached) {
  struct Case {
    // Rates are in hundredths of a percent, so an expected rate of 1600 goes with a percentage of
    // 16.
    int32_t event, rate, luck, expectedRate, expectedPercentage;
  } cases[] = {
      {3, 1500, 5, 1500, 15},                              // below every luck point
      {3, 1500, 10, 1600, 16},                             // exactly a luck point
      {3, 1500, 60, 1800, 18},                             // 10 and 50 reached: the later gives 300
      {3, 1500, 100, 2000, 20}, {4, 1500, 120, 1700, 17},  // 100 then 50 both reached: the later row (50) decides
      {4, 1500, 60, 1700, 17},  {9, 1599, 500, 1599, 15},  // no luck rows for the event
      {3, 50, 0, 50, 0},                                   // below 100: 0 %
      {3, -250, 0, -250, -2},                              // towards zero
  };
  // For event 3 with luck 60, rows 10 and 50 are reached and the latter's 300 is added to 1500,
  // giving 1800 or 18 %. The bonuses are not summed, which would give 1900. The division drops the
  // fraction: 1599 becomes 15 and -250 becomes -2.
  for (const auto& c : cases) {
    LimitedEventPartyBonusModel model(Row(c.event, c.rate), c.luck);
    EXPECT_EQ(model.BonusEffectRate(), c.expectedRate) << c.event << " " << c.rate << " " << c.luck;
    EXPECT_EQ(model.BonusEffectPercentage(), c.expectedPercentage) << c.event << " " << c.rate << " " << c.luck;
  }
}

TEST_F(PartyBonusTest, PartyBonusQuestNameIsTheEventsOrEmpty) {
  // The name is found through the row's event id; the zero rate and luck have no bearing on it.
  EXPECT_EQ(LimitedEventPartyBonusModel(Row(3, 0), 0).QuestName(), "Harvest");
  EXPECT_EQ(LimitedEventPartyBonusModel(Row(99, 0), 0).QuestName(), "") << "an event the master lacks";
}

}  // namespace
}  // namespace Ludra
