/*
 * Checks the mission screen's data rules against small hand-built sets and a few installed master
 * rows, without building a screen. The builder functions make wire structs, which the tests feed
 * to the cell list, the mission model, the time text, the voice numbers and the bulk-receipt
 * merge. Tests that read master rows or the server clock run on the fixture, which fixes both
 * before each of them; the tests of the screen model and of the merge need neither and stand
 * alone. Expected values are written out as numbers rather than computed, so a changed rule shows
 * up as a changed row.
 */
#include "client/features/reward/mission_models.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

using master_testing::S;
using master_testing::TableOf;

// The wire struct keeps its status as a plain integer, hence the cast. The defaults describe a
// mission without progress and, with a limit of 0, without a time limit.
MissionInfo MissionOf(int32_t id, MissionStatusType status, int32_t progress = 0, int32_t limit = 0) {
  MissionInfo m;
  m.MissionId = id;
  m.MissionStatus = static_cast<int32_t>(status);
  m.ProgressValue = progress;
  m.LimitTime = limit;
  return m;
}

// MissionList is optional, and assigning to it engages it even for an empty vector. SetOf(40, {})
// is therefore a set with an empty list, which is not the same case as a set without a list.
MissionSet SetOf(int32_t limit, std::vector<MissionInfo> missions) {
  MissionSet s;
  s.LimitTime = limit;
  s.MissionList = std::move(missions);
  return s;
}

// Each entry carries the same fixed gains, 1 overdrive level and 2 luck, so a merged sum tells how
// many entries went into it: two entries give 2 and 4. The crystal id is derived from the unit id,
// 10 giving 100, so a value taken from the wrong unit would be noticed.
MissionRewardInfo UnitRewardOf(int32_t unitId, int32_t count, int32_t overlap, int32_t duplicate = 0, int32_t sendType = 0) {
  MissionRewardInfo r;
  r.RewardInfo = RewardInfo(static_cast<int32_t>(ItemType::Unit), unitId, count, sendType);
  r.IsUnitOverlap = overlap;
  r.UpOverdriveLevel = 1;
  r.UpLuck = 2;
  r.UnitLimitBreakCrystalId = unitId * 10;
  r.OverDriveLevelOver = 0;
  r.IsDuplicateAchievement = duplicate;
  return r;
}

// Gives each test the same four missions and a clock standing at kNow. Mission 99 is deliberately
// absent from the rows; the tests use that id for a mission the master lacks.
class MissionRules : public master_testing::MasterTimeFixture {
 protected:
  // Limits in the rows and the tests are written as offsets from this moment, so the expected
  // remaining times don't depend on the day the tests run.
  static constexpr int32_t kNow = 1'700'000'000;
  void SetUp() override {
    // The override hides the base's SetUp, so it has to be called explicitly, and before this
    // fixture adds its own tables and time.
    MasterTimeFixture::SetUp();
    // Mission 1 gives a plain item; 2 a stamina item that expires in 3,599 s; 3 a stamina item
    // that has expired; 4 an event gacha ticket without a limit of its kind.
    Install(
        {TableOf<MasterMission>({{{"mission_id", "1"},
                                  {"title", "Clear a quest"},
                                  {"target_value", "4"},
                                  {"item_type", "4"},
                                  {"item_id", "1"},
                                  {"item_count", "100"},
                                  {"link_type", "3"}},
                                 {{"mission_id", "2"},
                                  {"title", "Log in"},
                                  {"target_value", "1"},
                                  {"item_type", "9"},
                                  {"item_id", "50"},
                                  {"item_count", "1"}},
                                 {{"mission_id", "3"}, {"target_value", "1"}, {"item_type", "9"}, {"item_id", "51"}},
                                 {{"mission_id", "4"}, {"target_value", "1"}, {"item_type", "35"}, {"item_id", "7"}}}),
         TableOf<MasterStaminaItem>({{{"stamina_item_id", "50"}, {"limit_time_type", "3"}, {"limit_date", S(kNow + 3599)}},
                                     {{"stamina_item_id", "51"}, {"limit_time_type", "3"}, {"limit_date", S(kNow - 1)}}}),
         TableOf<MasterEventGachaTicket>({{{"event_gacha_ticket_id", "7"}, {"limit_time_type", "1"}, {"limit_date", S(kNow)}}})});
    // The row limits of kNow + 3,599 and kNow - 1 mean "still open" and "expired" only while the
    // server clock stands at kNow.
    SetServerTime(kNow);
  }
};

TEST_F(MissionRules, CellsListClearedThenUnclearedThenReceivedEachByMissionId) {
  // The input is out of order both by id and by status. Sorted by id it is 1, 3, 5, 9; the stable
  // pass by status then pulls the cleared 1 and 9 to the front, leaves the uncleared 3 next and
  // puts the received 5 last.
  MissionSet set = SetOf(0, {MissionOf(5, MissionStatusType::RewardGet), MissionOf(3, MissionStatusType::NoneClear),
                             MissionOf(9, MissionStatusType::Clear), MissionOf(1, MissionStatusType::Clear)});
  auto cells = MissionScrollViewCellData::CreateMissionScrollViewCellData(MissionTabIndex::Weekly, &set);
  std::vector<int32_t> ids;
  for (const auto& c : cells) {
    ids.push_back(c.Model->MissionId());
    EXPECT_EQ(c.TabIndex, MissionTabIndex::Weekly);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 9, 3, 5}));
  // A missing set yields an empty list, so a caller may pass the null it got from the model
  // straight on.
  EXPECT_TRUE(MissionScrollViewCellData::CreateMissionScrollViewCellData(MissionTabIndex::Daily, nullptr).empty());
}

TEST_F(MissionRules, ModelReadsItsMasterRowAndLimits) {
  // Progress 3 of a target of 4 gives 0.75, and a limit one second in the past counts as over.
  MissionModel quest(MissionOf(1, MissionStatusType::NoneClear, 3, kNow - 1));
  EXPECT_FLOAT_EQ(quest.Progress(), 0.75f);
  EXPECT_EQ(quest.ProgressMax(), 4);
  EXPECT_EQ(quest.Title(), "Clear a quest");
  EXPECT_TRUE(quest.IsLink());
  EXPECT_TRUE(quest.IsOverLimitTime());
  EXPECT_FALSE(MissionModel(MissionOf(1, MissionStatusType::Clear, 0, 0)).IsOverLimitTime());  // no limit
  EXPECT_FALSE(MissionModel(MissionOf(1, MissionStatusType::Clear, 0, kNow + 1)).IsOverLimitTime());

  // Mission 1 gives an item without an expiry. Mission 4's ticket does carry a date, but its limit
  // type is 1 and not 2, so the date is ignored and the result is 0. Mission 99 has no master row
  // and gives 0 as well; a reward limit of 0 doesn't count as expired.
  struct Case {
    int32_t missionId;
    int32_t rewardLimit;
    bool expired;
  } cases[] = {{1, 0, false}, {2, kNow + 3599, false}, {3, kNow - 1, true}, {4, 0, false}, {99, 0, false}};
  for (const auto& c : cases) {
    MissionModel m(MissionOf(c.missionId, MissionStatusType::Clear));
    EXPECT_EQ(m.GetMissionRewardLimitedTime(), c.rewardLimit) << c.missionId;
    EXPECT_EQ(m.IsMissionRewardLimitedTimeExpired(), c.expired) << c.missionId;
  }
  // Without a master row the target is 0. The progress value of 5 must then give 0 and not a
  // division by zero.
  MissionModel unknown(MissionOf(99, MissionStatusType::NoneClear, 5));
  EXPECT_EQ(unknown.Progress(), 0.0f);
  EXPECT_FALSE(unknown.IsLink());
}

TEST_F(MissionRules, LimitedCellRemainingTimeText) {
  // The cases cover each unit and its rounding down: 90,000 s is one day and an hour and shows 1
  // day, 7,200 s shows 2 hours, 3,599 s falls one second short of an hour and shows 59 minutes,
  // and 30 s shows 0 minutes.
  struct Case {
    int32_t missionId;
    int32_t limit;
    const char* key;
    int32_t value;
  } cases[] = {
      {1, kNow + 90000, "MissionCellRemainLimitDayText", 1},     {1, kNow + 7200, "MissionCellRemainLimitHourText", 2},
      {1, kNow + 3599, "MissionCellRemainLimitMinuteText", 59},  {1, kNow + 30, "MissionCellRemainLimitMinuteText", 0},
      {1, kNow - 500, "MissionCellRemainLimitMinuteText", 0},     // past: never below 0
      {2, kNow + 90000, "MissionCellRemainLimitMinuteText", 59},  // the reward expires first
  };
  for (const auto& c : cases) {
    MissionModel m(MissionOf(c.missionId, MissionStatusType::NoneClear, 0, c.limit));
    // For mission 2 the seconds are the smaller of 90,000 (its limit) and 3,599 (its reward's
    // expiry), so the text switches from days to 59 minutes.
    MissionRemainText text = MissionCellRemainText(MissionCellRemainSeconds(m, kNow));
    EXPECT_EQ(text.Key, c.key) << c.limit - kNow;
    EXPECT_EQ(text.Value, c.value) << c.limit - kNow;
  }
}

TEST_F(MissionRules, TabVoiceNumbers) {
  // An uncompleted rank tab speaks 3 plus the rank, 4 for rank 1 and 11 for rank 8. Ranks 0 and 9
  // lie outside and give 0, yet a completed rank tab gives 14 even at rank 9, since completion is
  // judged before the rank.
  struct Case {
    MissionTabIndex tab;
    int32_t rank;
    bool completed;
    int32_t voice;
  } cases[] = {
      {MissionTabIndex::Daily, 1, false, 2},    {MissionTabIndex::Daily, 1, true, 12},   {MissionTabIndex::Weekly, 1, false, 3},
      {MissionTabIndex::Weekly, 1, true, 13},   {MissionTabIndex::Rank, 1, false, 4},    {MissionTabIndex::Rank, 8, false, 11},
      {MissionTabIndex::Rank, 9, false, 0},     {MissionTabIndex::Rank, 0, false, 0},    {MissionTabIndex::Rank, 9, true, 14},
      {MissionTabIndex::Limited, 1, false, 15}, {MissionTabIndex::Limited, 1, true, 16}, {MissionTabIndex::None, 1, true, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MissionTabVoiceNumber(c.tab, c.rank, c.completed), c.voice) << static_cast<int>(c.tab) << " " << c.rank;
  // These suffixes equal the completed numbers in the table above. The value for no tab differs,
  // though: -1 here against 0 there.
  EXPECT_EQ(GetTabMissionCompleteVoiceSuffix(MissionTabIndex::Daily), 12);
  EXPECT_EQ(GetTabMissionCompleteVoiceSuffix(MissionTabIndex::Weekly), 13);
  EXPECT_EQ(GetTabMissionCompleteVoiceSuffix(MissionTabIndex::Rank), 14);
  EXPECT_EQ(GetTabMissionCompleteVoiceSuffix(MissionTabIndex::Limited), 16);
  EXPECT_EQ(GetTabMissionCompleteVoiceSuffix(MissionTabIndex::None), -1);
}

TEST_F(MissionRules, AllReceiveButtonExistsFromItsDateAndNeedsAnUnexpiredClearedReward) {
  // One second before the opening date the button is closed, and at the very second of the date it
  // is open, so the comparison includes the start.
  SetServerTime(Jst(2020, 2, 25, 23, 59, 59));
  EXPECT_FALSE(IsMissionAllReceiveOpen());
  SetServerTime(Jst(2020, 2, 26));
  EXPECT_TRUE(IsMissionAllReceiveOpen());

  SetServerTime(kNow);
  // Mission 3 is cleared but its reward has expired, and mission 1 has a lasting reward but isn't
  // cleared. Both conditions must hold for one and the same mission, so the button stays off.
  MissionSet onlyExpired = SetOf(0, {MissionOf(3, MissionStatusType::Clear), MissionOf(1, MissionStatusType::NoneClear)});
  EXPECT_FALSE(IsMissionAllReceiveInteractable(&onlyExpired));
  // One live reward is enough, even with an expired one beside it.
  MissionSet withLive = SetOf(0, {MissionOf(3, MissionStatusType::Clear), MissionOf(2, MissionStatusType::Clear)});
  EXPECT_TRUE(IsMissionAllReceiveInteractable(&withLive));
  MissionSet received = SetOf(0, {MissionOf(1, MissionStatusType::RewardGet)});
  EXPECT_FALSE(IsMissionAllReceiveInteractable(&received));
  EXPECT_FALSE(IsMissionAllReceiveInteractable(nullptr));
}

TEST(MissionScreenModelTest, TabIndexNotifiesOnlyOnChangeAndGivesItsSet) {
  MissionScreenModel model;
  EXPECT_EQ(model.TabIndex(), MissionTabIndex::None);
  std::vector<MissionTabIndex> seen;
  // The second choice of the daily tab equals the current one and must leave no entry, so three
  // calls produce two notifications.
  model.OnTabIndexChanged().Add([&](MissionTabIndex t) { seen.push_back(t); });
  model.SetTabIndex(MissionTabIndex::Daily);
  model.SetTabIndex(MissionTabIndex::Daily);
  model.SetTabIndex(MissionTabIndex::Rank);
  EXPECT_EQ(seen, (std::vector<MissionTabIndex>{MissionTabIndex::Daily, MissionTabIndex::Rank}));

  // The limits 10, 20, 30 and 40 serve as marks to tell which set came back. The rank tab is still
  // chosen from the calls above, so the current set must be the one with 30.
  ResponseMissionList list;
  list.DailyMissionSet = SetOf(10, {MissionOf(1, MissionStatusType::Clear), MissionOf(2, MissionStatusType::RewardGet)});
  list.WeeklyMissionSet = SetOf(20, {MissionOf(3, MissionStatusType::Clear), MissionOf(4, MissionStatusType::Clear)});
  list.RankMissionSet = SetOf(30, {MissionOf(5, MissionStatusType::NoneClear)});
  list.TermMissionSet = SetOf(40, {});
  model.StoreMissionList(list);
  EXPECT_EQ(model.GetCurrentTabIndexMissionSet()->LimitTime, 30);
  EXPECT_EQ(model.GetTabIndexMissionSet(MissionTabIndex::Limited)->LimitTime, 40);
  // The value 7 names no tab; the lookup must answer null for it instead of falling back to some
  // set.
  EXPECT_EQ(model.GetTabIndexMissionSet(static_cast<MissionTabIndex>(7)), nullptr);
  // Badges count missions that are cleared and still to be received: one in the daily set, where
  // the other is already received, two in the weekly set and none in the last two.
  EXPECT_EQ(model.ClearCounts(), (std::vector<int32_t>{1, 2, 0, 0}));
  EXPECT_EQ(model.GetRemainNoneRewardGetMissionCount(MissionTabIndex::Daily), 1);
  EXPECT_EQ(model.GetRemainNoneRewardGetMissionCount(MissionTabIndex::Weekly), 2);
  EXPECT_TRUE(model.IsDisenableTermMission());  // an empty term set
  // With the term set gone altogether, the tab stays disabled and the badge list still has four
  // entries, the last being 0.
  model.TermMissionSet.reset();
  EXPECT_TRUE(model.IsDisenableTermMission());
  EXPECT_EQ(model.ClearCounts(), (std::vector<int32_t>{1, 2, 0, 0}));
}

TEST(MissionScreenModelTest, OverwriteReplacesKnownMissionsInPlaceAndTakesTheLimit) {
  std::optional<MissionSet> target =
      SetOf(100, {MissionOf(1, MissionStatusType::NoneClear), MissionOf(2, MissionStatusType::Clear),
                  MissionOf(3, MissionStatusType::NoneClear)});
  // An absent update must leave the target untouched, its limit time included.
  MissionScreenModel::OverwriteMissionSet(target, std::nullopt);
  EXPECT_EQ(target->LimitTime, 100);

  // Mission 2 is known and comes back received; mission 7 isn't in the target.
  std::optional<MissionSet> update =
      SetOf(200, {MissionOf(2, MissionStatusType::RewardGet, 1), MissionOf(7, MissionStatusType::Clear)});
  MissionScreenModel::OverwriteMissionSet(target, update);
  EXPECT_EQ(target->LimitTime, 200);
  ASSERT_EQ(target->MissionList->size(), 3u);  // mission 7 is dropped
  // The neighbours 1 and 3 keep their places around the replaced mission 2, so the order of the
  // list survives an update.
  EXPECT_EQ((*target->MissionList)[0].MissionId, 1);
  EXPECT_EQ((*target->MissionList)[1].MissionId, 2);
  EXPECT_EQ((*target->MissionList)[1].MissionStatus, static_cast<int32_t>(MissionStatusType::RewardGet));
  EXPECT_EQ((*target->MissionList)[2].MissionId, 3);
}

TEST(MissionReceiveAll, UnitRewardsMergePerUnitInFirstOrder) {
  // A money reward is placed between the units to show that the merge passes over entries that are
  // not units.
  MissionRewardInfo item;
  item.RewardInfo = RewardInfo(static_cast<int32_t>(ItemType::Money), 1, 500, 0);
  // Unit 10 comes twice, with counts 1 and 2, and only its second entry is marked as a duplicate
  // title. Unit 30 overlaps but has send type 1, which is what keeps its popup from being due.
  std::vector<MissionRewardInfo> rewards = {UnitRewardOf(10, 1, 0), item, UnitRewardOf(20, 1, 0), UnitRewardOf(10, 2, 0, 1),
                                            UnitRewardOf(30, 1, 1, 0, 1)};
  auto merged = MergeMissionUnitRewards(rewards);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].RewardInfo->ItemId, 10);
  EXPECT_EQ(merged[0].RewardInfo->Count, 3);
  EXPECT_EQ(merged[0].IsUnitOverlap, 1);  // came twice
  EXPECT_EQ(merged[0].UpOverdriveLevel, 2);
  EXPECT_EQ(merged[0].UpLuck, 4);
  EXPECT_EQ(merged[0].UnitLimitBreakCrystalId, 100);
  EXPECT_EQ(merged[0].IsDuplicateAchievement, 1);
  EXPECT_EQ(merged[1].RewardInfo->ItemId, 20);
  EXPECT_EQ(merged[1].IsUnitOverlap, 0);
  EXPECT_EQ(merged[1].IsDuplicateAchievement, 0);
  EXPECT_TRUE(IsMissionHaveUnitPopupDue(merged[0]));
  EXPECT_FALSE(IsMissionHaveUnitPopupDue(merged[1]));  // a first copy
  EXPECT_FALSE(IsMissionHaveUnitPopupDue(merged[2]));  // sent to the present box

  // Three missions sent and two rewards answered leave one expired. An answer without a list
  // counts as no rewards, so both of two sent missions are then expired.
  ResponseMissionGetrewardmulti response;
  response.MissionRewardInfoList = std::vector<MissionRewardInfo>{item, item};
  EXPECT_EQ(MissionExpiredCount(3, response), 1);
  response.MissionRewardInfoList.reset();
  EXPECT_EQ(MissionExpiredCount(2, response), 2);
}

}  // namespace
}  // namespace Ludra
