/*
 * Checks the event lookups against small tables built in memory, with the server clock set by
 * hand. Each test installs its rows first, then moves the clock or replaces a hook, and then
 * queries, so one set of rows is seen at several instants. The raid tests share one data set built
 * by their fixture; the others install their own. Many expectations sit on the exact second where
 * a term begins or ends, or on rows that are missing, duplicated or unreadable.
 */
#include "client/data/master/tables/event_master.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;
using Phase = MasterRaidEvent::RaidPhase;
using Zel::Common::DateTime;

// Shaped like the server's wave records.
struct TestEnemyInfo {
  // The fields start at -1, a value the template does not write itself, so a field it forgot would
  // stand out from one set to 0.
  int32_t Position = -1, EnemyId = -1, EnemyLevel = -1, TreasureBox = -1, StealBox = -1;
};
struct TestWaveInfo {
  int32_t Wave = -1;
  // Optional, as the wave template fills it with emplace and finds the enemy type by dereferencing
  // it.
  std::optional<std::vector<TestEnemyInfo>> EnemyList;
};

class MasterTimeRaid : public master_testing::MasterTimeFixture {
 protected:
  // A raid from day 1 10:00 to day 3 20:30 (results until day 4), windows 19:00-20:00 and
  // 12:00-13:00 (stored in that order), and one window whose times cannot be read.
  void InstallRaid(const std::string& result = "") {
    start_ = Jst(2024, 6, 1, 10);
    end_ = Jst(2024, 6, 3, 20, 30);
    result_ = Jst(2024, 6, 4);
    // Raid 2 has one date that is not a number and two that are plain zeros, which shows that a
    // single bad text is enough to break the whole row.
    Install({TableOf<MasterRaidEvent>(
                 {{{"raid_id", "1"},
                   {"raid_BP_recavery_time", "300"},
                   {"raid_start_date", S(start_)},
                   {"raid_end_date", S(end_)},
                   {"raid_display_date", result.empty() ? S(result_) : result}},
                  {{"raid_id", "2"}, {"raid_start_date", "tomorrow"}, {"raid_end_date", "0"}, {"raid_display_date", "0"}}}),
             TableOf<MasterRaidOpen>(
                 {{{"raid_open_mana_id", "1"}, {"raid_id", "1"}, {"open_time", "19:00:00"}, {"close_time", "20:00:00"}},
                  {{"raid_open_mana_id", "2"}, {"raid_id", "1"}, {"open_time", "25:00"}, {"close_time", "26:00"}},
                  {{"raid_open_mana_id", "3"}, {"raid_id", "1"}, {"open_time", "12:00:00"}, {"close_time", "13:00:00"}}}),
             TableOf<MasterRaidEnemyManage>({{{"raid_enemy_manage", "1"},
                                              {"rank_id", "1"},
                                              {"enemy1_id", "500"},
                                              {"boss_name", "Golem"},
                                              {"gameover_trun", "20"}}}),
             TableOf<MasterRaidLimitedEventRankingReward>({{{"limited_raid_event_id", "1"},
                                                            {"limited_raid_event_ranking_reward_id", "1"},
                                                            {"rank_id", "1"},
                                                            {"require_min_ranking", "10"},
                                                            {"require_max_ranking", "10"}},
                                                           {{"limited_raid_event_id", "1"},
                                                            {"limited_raid_event_ranking_reward_id", "2"},
                                                            {"rank_id", "1"},
                                                            {"require_min_ranking", "1"},
                                                            {"require_max_ranking", "100"}},
                                                           {{"limited_raid_event_id", "1"},
                                                            {"limited_raid_event_ranking_reward_id", "3"},
                                                            {"rank_id", "1"},
                                                            {"require_min_ranking", "11"},
                                                            {"require_max_ranking", "100"}}})});
  }
  // Asks the repository anew on each call, so the expectations do not depend on a row pointer held
  // across clock changes.
  std::shared_ptr<const MasterRaidEvent> Raid() { return RaidEventMasterRepository::GetRaidEvent(1); }
  int32_t start_ = 0, end_ = 0, result_ = 0;
};

// Two kinds of bounds are pinned here. NowRaidPhase moves on at the boundary second itself, while
// IsBattlePhase and Holding still include their last second, so the answers overlap at the end and
// result instants.
TEST_F(MasterTimeRaid, PhasesAtTheStartEndAndResultInstants) {
  InstallRaid();
  // One second before the start there is no battle, so the recovery time is -1 and the raid is
  // reported as the coming one.
  SetServerTime(start_ - 1);
  EXPECT_EQ(Raid()->NowRaidPhase(), Phase::Wait);
  EXPECT_FALSE(Raid()->IsBattlePhase());
  EXPECT_EQ(RaidEventMasterRepository::GetAPRecaveryTime(), -1);
  EXPECT_EQ(RaidEventMasterRepository::GetWillStartRaidData()->raid_id, 1);  // the broken raid 2 never counts
  SetServerTime(start_);
  EXPECT_EQ(Raid()->NowRaidPhase(), Phase::Battle);
  EXPECT_TRUE(Raid()->IsBattlePhase());
  EXPECT_EQ(RaidEventMasterRepository::GetAPRecaveryTime(), 300);
  // At this second the phase is already Result although the battle term still holds. Code that
  // needs to know whether fighting is allowed must not derive it from the phase.
  SetServerTime(end_);
  EXPECT_TRUE(Raid()->IsBattlePhase());  // the end second is still inside the battle term
  EXPECT_EQ(Raid()->NowRaidPhase(), Phase::Result);
  EXPECT_TRUE(Raid()->Holding());
  SetServerTime(end_ + 1);
  EXPECT_FALSE(Raid()->IsBattlePhase());
  // The same overlap at the last instant: the phase is End, yet the raid is held for this one
  // second more.
  SetServerTime(result_);
  EXPECT_EQ(Raid()->NowRaidPhase(), Phase::End);
  EXPECT_TRUE(Raid()->Holding());
  SetServerTime(result_ + 1);
  EXPECT_FALSE(Raid()->Holding());

  // A broken raid answers End and not Wait, so it never looks as if it were about to begin, and
  // each yes-or-no question about it is false.
  auto broken = RaidEventMasterRepository::GetRaidEvent(2);
  EXPECT_TRUE(broken->HasBrokenDate());
  EXPECT_EQ(broken->NowRaidPhase(), Phase::End);
  EXPECT_FALSE(broken->IsBattlePhase());
  EXPECT_FALSE(broken->Holding());
  EXPECT_FALSE(broken->IsBattleOpen());
  EXPECT_FALSE(broken->NextBattleStartDataTime().has_value());  // and no open rows either
  EXPECT_TRUE(world_->LogContains("raid 2 has a date that is not a number"));
}

// A zero result date has two effects: Holding treats it as no limit and stays true after the end,
// while the phase goes from battle straight to End.
TEST_F(MasterTimeRaid, ResultDateZeroNeverReachesTheResultPhase) {
  InstallRaid("0");
  SetServerTime(start_ + 5);
  EXPECT_TRUE(Raid()->Holding());
  SetServerTime(end_ + 5);
  EXPECT_TRUE(Raid()->Holding());
  EXPECT_EQ(Raid()->NowRaidPhase(), Phase::End);
}

TEST_F(MasterTimeRaid, WindowsAndTheNextBattleStart) {
  InstallRaid();
  // 12:30 lies in the window from 12:00 to 13:00, which is stored last and has id 3, so the search
  // cannot stop at the first row.
  SetServerTime(Jst(2024, 6, 1, 12, 30));
  // An assert, because the next line dereferences the window.
  ASSERT_NE(Raid()->NowBattleOpen(), nullptr);
  EXPECT_EQ(Raid()->NowBattleOpen()->raid_open_mana_id, 3);
  EXPECT_TRUE(Raid()->IsBattleOpen());
  EXPECT_EQ(Raid()->BattleEndDateTime(), DateTime(2024, 6, 1, 13, 0, 0));
  SetServerTime(Jst(2024, 6, 1, 13, 0));
  EXPECT_TRUE(Raid()->IsBattleOpen());  // the close second is inside
  // Between the windows nothing is open, so there is no battle end, and the next start is the
  // 19:00 window of the same day.
  SetServerTime(Jst(2024, 6, 1, 14, 0));
  EXPECT_EQ(Raid()->NowBattleOpen(), nullptr);
  EXPECT_FALSE(Raid()->BattleEndDateTime().has_value());
  EXPECT_EQ(Raid()->NextBattleStartDataTime(), DateTime(2024, 6, 1, 19, 0, 0));
  // Both windows of the day are over at 21:00, so the search goes on to the first window of the
  // next day, 12:00 on June 2.
  SetServerTime(Jst(2024, 6, 1, 21, 0));
  EXPECT_EQ(Raid()->NextBattleStartDataTime(), DateTime(2024, 6, 2, 12, 0, 0));
  // The raid still runs until 20:30, but today's windows closed at 20:00 and the next would be
  // June 4 at 12:00. A start after the raid's end must not be offered.
  SetServerTime(Jst(2024, 6, 3, 20, 10));
  EXPECT_FALSE(Raid()->NextBattleStartDataTime().has_value());  // tomorrow 12:00 is after the end
  // The unreadable window sorts last, is never open and is reported.
  const auto& list = Raid()->SoartedRaidOpenList();
  // The unreadable window stays in the list, so the size is three; the assert guards the indexing
  // below.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->raid_open_mana_id, 3);
  EXPECT_EQ(list[2]->raid_open_mana_id, 2);
  EXPECT_FALSE(list[2]->IsNowOpen());
  EXPECT_TRUE(world_->LogContains("raid window 2 has unreadable times"));
}

TEST_F(MasterTimeRaid, WindowTimesFollowTheServerDayWhateverTheDeviceZone) {
  InstallRaid();  // the device sits in UTC, nine hours behind the server's day
  SetServerTime(Jst(2024, 6, 1, 23, 59, 59));
  // The row is fetched once, before midnight, and used again after it. Its times must therefore be
  // worked out from the clock on each call. 23:59:59 on June 1 is 14:59:59 UTC and 00:00:01 on
  // June 2 is 15:00:01 UTC, so the device sees the same date at both instants.
  auto open = RaidEventMasterRepository::GetRaidOpen(3);
  EXPECT_EQ(open->AadjustOpenDateTime(), DateTime(2024, 6, 1, 12, 0, 0));
  SetServerTime(Jst(2024, 6, 2, 0, 0, 1));  // still 2024-06-01 on the device
  EXPECT_EQ(open->AadjustOpenDateTime(), DateTime(2024, 6, 2, 12, 0, 0));
  EXPECT_EQ(open->AadjustCloseDateTime(), DateTime(2024, 6, 2, 13, 0, 0));
}

// Counts SQL statements to prove that both found and missing rows are read just once.
TEST_F(MasterTimeRaid, RankLookupsAndTheirMissingRowsAreCached) {
  InstallRaid();
  int statements = 0;
  MasterDataDatabase::Instance()->SqliteDatabase()->SetStatementObserver(
      [&](const std::string&, const SqliteParams&) { ++statements; });
  auto raid = Raid();
  // Reset after the raid was fetched, so that only the lookups by rank are counted.
  statements = 0;
  EXPECT_EQ(raid->GetBossName(1), "Golem");
  EXPECT_EQ(raid->GetFinalTrunCountByRank(1), 20);
  EXPECT_EQ(raid->EnemyManage(9), nullptr);
  EXPECT_EQ(raid->GetBossName(9), "");
  EXPECT_EQ(raid->GetFinalTrunCountByRank(9), 0);
  // Without a manage row there is no enemy id to follow, so this must return null without a
  // statement of its own.
  EXPECT_EQ(raid->GetEnemy(9), nullptr);
  // Six calls, but two reads: one for rank 1, which has a row, and one for rank 9, which has none.
  EXPECT_EQ(statements, 2);  // one read per rank
  auto manage = raid->EnemyManage(1);
  EXPECT_EQ(manage->EnemyDrop(), nullptr);
  EXPECT_EQ(manage->EnemyDrop(), nullptr);
  // The first EnemyDrop call adds the third statement and finds nothing; the second call repeats
  // the null without reading.
  EXPECT_EQ(statements, 3);
  // Only the first enemy column is filled in the row, and the unset ones do not appear in the
  // list.
  EXPECT_EQ(manage->EnemyIds(), (std::vector<int32_t>{500}));
  auto waves = CreateWaveInfoList<TestWaveInfo>(*raid, 1);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0].Wave, 1);
  EXPECT_EQ(waves[0].EnemyList->at(0).EnemyId, 500);
  EXPECT_EQ(waves[0].EnemyList->at(0).Position, 1);
  // A rank without a manage row gives no waves at all, not one wave with an empty enemy list.
  EXPECT_TRUE(CreateWaveInfoList<TestWaveInfo>(*raid, 9).empty());
  // Position 10 fits the bands 10 to 10 and 1 to 100 but not 11 to 100. Both bounds are inclusive,
  // and the matches keep their stored order.
  auto mine = raid->GetRankingRewardListByMyRank(1, 10);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0]->limited_raid_event_ranking_reward_id, 1);
  EXPECT_EQ(mine[1]->limited_raid_event_ranking_reward_id, 2);
  EXPECT_EQ(RaidEventMasterRepository::GetRankingList(1, 99)->size(), 3u);  // the rank is not used
}

class MasterTimeLimitedEvent : public master_testing::MasterTimeFixture {};

TEST_F(MasterTimeLimitedEvent, TermsBonusesAndRewards) {
  const int32_t now = Jst(2024, 7, 1, 12);
  // Event 1 ends exactly at now, event 2 has zeros and is open without limit, and event 3 has an
  // unreadable start and must not show up in any list. The point rewards are stored out of order,
  // 100, 50, 200, to tell the two next-reward lookups apart.
  Install({TableOf<MasterLimitedEvent>({{{"limited_event_id", "1"}, {"start_date", S(now - 100)}, {"end_date", S(now)}},
                                        {{"limited_event_id", "2"}, {"start_date", "0"}, {"end_date", "0"}},
                                        {{"limited_event_id", "3"}, {"start_date", "x"}, {"end_date", "0"}}}),
           TableOf<MasterLimitedEventPartyBonus>(
               {{{"limited_event_party_bonus_id", "1"}, {"limited_event_id", "1"}, {"item_type", "2"}, {"item_id", "77"}}}),
           TableOf<MasterLimitedEventPointReward>(
               {{{"limited_event_id", "1"}, {"limited_event_point_reward_id", "1"}, {"require_point", "100"}},
                {{"limited_event_id", "1"}, {"limited_event_point_reward_id", "2"}, {"require_point", "50"}},
                {{"limited_event_id", "1"}, {"limited_event_point_reward_id", "3"}, {"require_point", "200"}}}),
           TableOf<MasterLimitedEventEpisode>({{{"limited_event_episode_id", "5"}, {"consume_stamina", "15"}}})});
  // Reduces the models to their ids, so that a failed comparison prints plain numbers.
  auto ids = [](const std::vector<MasterLimitedEventModel>& l) {
    std::vector<int32_t> out;
    for (const auto& m : l) out.push_back(m.LimitedEventId());
    return out;
  };
  EXPECT_EQ(ids(LimitedEventMasterRepository::GetOpenLimitedEventList(now)), (std::vector<int32_t>{1, 2}));  // inclusive end
  EXPECT_EQ(ids(LimitedEventMasterRepository::GetOpenLimitedEventList(now + 1)), (std::vector<int32_t>{2}));

  int32_t screenInTime = now;
  // The hook captures the variable by reference, so changing it below moves the screen's start
  // time without a new hook.
  MasterTableHooks::ScreenInTime() = [&] { return screenInTime; };
  EXPECT_TRUE(LimitedEventMasterRepository::HoldingBonusEvent());
  screenInTime = now + 1;  // only event 2 is open, and it has no bonus
  EXPECT_FALSE(LimitedEventMasterRepository::HoldingBonusEvent());

  int32_t shown = 0;
  MasterTableHooks::MarathonEventId() = [&] { return shown; };
  // Built while the shown event is 0, which has no bonus. The sequence holds the test, not its
  // result, so it finds the row of event 1 once the variable changes.
  auto bonuses = LimitedEventMasterRepository::FindPartyBonusList(2, 77);
  EXPECT_EQ(bonuses.ToList().size(), 0u);
  shown = 1;
  EXPECT_EQ(bonuses.ToList().size(), 1u);  // the same sequence, read again
  EXPECT_EQ(LimitedEventMasterRepository::GetAllMasterLimitedEventPartyBonusList(2, 77).size(), 1u);

  // With 60 points both lookups give 100, as 50 is already reached. With 40 points they differ:
  // the first takes 100 because it is stored first, the second takes 50 because it is the
  // smallest.
  EXPECT_EQ(LimitedEventMasterRepository::GetLimitedEventNextPointReward(1, 60)->require_point, 100);
  EXPECT_EQ(LimitedEventPointRewardMasterQuery::GetNextEventPointReward(1, 60)->require_point, 100);
  EXPECT_EQ(LimitedEventMasterRepository::GetLimitedEventNextPointReward(1, 40)->require_point, 100);
  EXPECT_EQ(LimitedEventPointRewardMasterQuery::GetNextEventPointReward(1, 40)->require_point, 50);
  // A requirement equal to the points counts as reached, so 200 points leave nothing in either
  // lookup.
  EXPECT_EQ(LimitedEventMasterRepository::GetLimitedEventNextPointReward(1, 200), nullptr);
  EXPECT_EQ(LimitedEventPointRewardMasterQuery::GetNextEventPointReward(1, 200), nullptr);

  // The expected 7 is half of 15 rounded down.
  MasterTableHooks::InStaminaBonusForRookie() = [] { return true; };
  EXPECT_EQ(MasterLimitedEventEpisodeModel(5).ActualConsumeStamina(), 7);
}

class MasterTableEvent : public master_testing::MasterFixture {};

TEST_F(MasterTableEvent, StoriesEpisodesAdventsRevivalsAndStamps) {
  // Each table holds one awkward case: a story of type 3, episode numbers that jump from 1 to 5,
  // two advent episodes with the same id, and stamps stored in the order 3, 1, 2.
  Install({TableOf<MasterLimitedEventStory>(
               {{{"limited_event_story_id", "1"}, {"limited_event_id", "9"}, {"story_no", "1"}, {"story_type", "1"}},
                {{"limited_event_story_id", "2"}, {"limited_event_id", "9"}, {"story_no", "2"}, {"story_type", "3"}}}),
           TableOf<MasterLimitedEventEpisode>(
               {{{"limited_event_episode_id", "10"}, {"limited_event_story_id", "1"}, {"episode_no", "1"}},
                {{"limited_event_episode_id", "11"}, {"limited_event_story_id", "1"}, {"episode_no", "5"}, {"after_adv", "1"}}}),
           TableOf<MasterAdventEpisode>(
               {{{"advent_episode_id", "3"}, {"name", "first"}}, {{"advent_episode_id", "3"}, {"name", "second"}}}),
           TableOf<MasterRevivalAdventure>({{{"limited_event_id", "20"}, {"old_limited_event_id", "9"}}}),
           TableOf<MasterEventLoginBonusStamp>(
               {{{"event_login_bonus_stamp_id", "1"}, {"event_login_bonus_id", "4"}, {"stamp_count", "3"}},
                {{"event_login_bonus_stamp_id", "2"}, {"event_login_bonus_id", "4"}, {"stamp_count", "1"}},
                {{"event_login_bonus_stamp_id", "3"}, {"event_login_bonus_id", "4"}, {"stamp_count", "2"}}})});
  // Follows episode 11 to story 1 and from there to event 9.
  EXPECT_EQ(LimitedEventMasterRepository::GetLimitedEpisodeEventId(11), 9);
  // Episode 11 has number 5 in a story with two episodes, so being last cannot be judged by
  // comparing the number with the count.
  EXPECT_TRUE(LimitedEventMasterRepository::IsLastEpisode(11, 1));
  EXPECT_FALSE(LimitedEventMasterRepository::IsLastEpisode(10, 1));
  EXPECT_TRUE(LimitedEventMasterRepository::IsExistNextStory(9, 1));
  EXPECT_FALSE(LimitedEventMasterRepository::IsExistNextStory(9, 2));
  EXPECT_EQ(LimitedEventStoryMasterQuery::RetrieveByLimitedEventIdsWithAdv({9})->size(), 1u);  // no extra story
  // Episode 11 qualifies through after_adv alone; episode 10 has neither column set.
  EXPECT_EQ(LimitedEventEpisodeMasterQuery::RetrieveByLimitedEventStoryIdWithAdv(1)->size(), 1u);
  EXPECT_EQ(MasterAdventStoryAccessor::GetAdventEpisode(3)->name, "first");
  // 20 is the id of the revival and 9 that of the event it brings back; only the former counts as
  // a revival.
  EXPECT_TRUE(RevivalAdventureMasterQuery::IsRevivalAdventure(20));
  EXPECT_FALSE(RevivalAdventureMasterQuery::IsRevivalAdventure(9));
  std::vector<int32_t> counts;
  for (const auto& s : EventLoginBonusMasterRepository::GetSortedStamps(4)) counts.push_back(s->stamp_count);
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(EventLoginBonusMasterRepository::GetSortedStamps(5).empty());
}

TEST_F(MasterTableEvent, RotationEpisodesAndTheirDropMaterials) {
  // The episode names a type material but no role material, so one getter follows its link to 3
  // and the other falls back to 0.
  Install(
      {TableOf<MasterRotationEventEpisode>(
           {{{"rotation_event_episode_id", "1"}, {"consume_stamina", "1"}, {"daily_episode_drop_unit_type_material_id", "4"}}}),
       TableOf<MasterDailyEpisodeDropUnitTypeMaterial>(
           {{{"daily_episode_drop_unit_type_material_id", "4"}, {"unit_type", "3"}}})});
  MasterRotationEventEpisodeModel episode(1);
  EXPECT_EQ(episode.DropUnitType(), 3);
  EXPECT_EQ(episode.DropRoleType(), 0);
  // Set after the model was built, which shows that the bonus is looked up when the cost is asked
  // for. A cost of 1 is halved to 0, with no minimum of 1.
  MasterTableHooks::InStaminaBonusForRookie() = [] { return true; };
  EXPECT_EQ(episode.ActualConsumeStamina(), 0);
  // No rows exist for id 2 here, yet both models can be built and answer with defaults.
  EXPECT_EQ(MasterRotationEventEpisodeModel(2).Name(), "");
  EXPECT_EQ(RotationEventStoryMasterModel(2).StoryNo(), 0);
}

}  // namespace
}  // namespace Ludra
