// The raid's reward lists and boss information: the destroy rows with their marks and the scroll
// target, ranking ranges, the five rank rows from the rank being fought (received, aggregating,
// not fought), the past rank's rewards, the boss popup's tabs, pages, history entries and page
// buttons, and the boss panel's gauge, states and countdown.
#include "client/features/event/raid/raid_event_reward_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/event/event_install.h"
#include "client/features/event/raid/raid_event_ranking_popup.h"
#include "client/features/event/raid/raid_event_reward_text_popup.h"
#include "client/features/event/raid/raid_event_unit_info_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/ui_test_util.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::S;
using master_testing::TableOf;
using Zel::UI::Popup::PopupState;

// Fixes the type at 4 and the count at 2, so a caller varies only what the list code filters on:
// the rank, the item and the points needed. The popup tests show type 4 drawn with a MoneyIcon.
MasterRaidLimitedEventPointReward RaidRewardDestroy(int32_t rank, int32_t itemId, int32_t need) {
  MasterRaidLimitedEventPointReward r;
  r.rank_id = rank;
  r.reward_type = 4;
  r.reward_id = itemId;
  r.reward_count = 2;
  r.require_point = need;
  return r;
}

// Fills slots 1 and 3 and leaves slot 2 at its defaults, so each reward has a gap in the middle.
// The gap shows whether a function keeps empty slots or closes them up. The first item's id equals
// the rank, which makes the source row easy to recognise.
MasterRaidLimitedEventRankReward RaidRewardRank(int32_t rank, int32_t itemType) {
  MasterRaidLimitedEventRankReward r;
  r.rank_id = rank;
  r.reward_type1 = itemType;
  r.reward_id1 = rank;
  r.reward_count1 = 1;
  r.reward_type3 = 5;
  r.reward_id3 = 9;
  r.reward_count3 = 3;
  return r;
}

// Damage is passed as text, the form the record holds it in. Player count and medals are the same
// in every record and reappear in the boss popup as "1,200 players" and "4,500".
RaidInfo RaidRewardInfo(const std::string& damage, int32_t attacks) {
  RaidInfo i;
  i.MyDamage = damage;
  i.MyAttack = attacks;
  i.TotalPlayer = 1200;
  i.MyMedal = 4500;
  return i;
}

// Gives each test raid 7 with its master tables, an English text table and item names of the form
// "item" plus id. ActivePopup waits for an opened popup by type, and OpenBossInfo builds a whole
// boss popup from a record count and a rank. Many expected values in the tests below come straight
// from the rows installed in SetUp, so changing a row there means checking them all.
class RaidRewardFixture : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Raid 7, long over: destroy rewards for ranks 1 and 2 (rank 2 at 100, 300 and 600 points),
    // ranking rewards of rank 2 for places 1 and 2 to 10, rank rewards for ranks 1 to 3.
    std::vector<master_testing::Row> destroy;
    // The two arrays are read in parallel: index i gives one row's rank and points, and its item
    // id is 20 + i. Rank 1 therefore owns item 20 and rank 2 owns items 21, 22 and 23.
    const int32_t ranks[] = {1, 2, 2, 2};
    const int32_t need[] = {50, 100, 300, 600};
    for (int i = 0; i < 4; ++i)
      destroy.push_back({{"id", "7"},
                         {"rank_id", S(ranks[i])},
                         {"group_id", S(i + 1)},
                         {"reward_type", "4"},
                         {"reward_id", S(20 + i)},
                         {"reward_count", "2"},
                         {"require_point", S(need[i])}});
    // The rows are chosen to test filtering and ordering. One ranking row belongs to rank 1 and
    // must not show up for rank 2, and the rank rewards are listed as 3, 1, 2 so that the lists
    // cannot rely on master order. The first rank 2 ranking row fills slots 1 and 3, while the
    // second fills only slot 1.
    Install({TableOf<MasterRaidEvent>({{{"raid_id", "7"},
                                        {"raid_medal_id", "31"},
                                        {"raid_start_date", "1000"},
                                        {"raid_end_date", "2000"},
                                        {"raid_display_date", "3000"},
                                        {"raid_enemy_manage", "7"}}}),
             TableOf<MasterRaidLimitedEventPointReward>(destroy),
             TableOf<MasterRaidLimitedEventRankingReward>({{{"limited_raid_event_id", "7"},
                                                            {"rank_id", "2"},
                                                            {"require_min_ranking", "1"},
                                                            {"require_max_ranking", "1"},
                                                            {"reward_type1", "4"},
                                                            {"reward_id1", "1"},
                                                            {"reward_count1", "100"},
                                                            {"reward_type3", "5"},
                                                            {"reward_id3", "2"},
                                                            {"reward_count3", "1"}},
                                                           {{"limited_raid_event_id", "7"},
                                                            {"rank_id", "2"},
                                                            {"require_min_ranking", "2"},
                                                            {"require_max_ranking", "10"},
                                                            {"reward_type1", "4"},
                                                            {"reward_id1", "1"},
                                                            {"reward_count1", "50"}},
                                                           {{"limited_raid_event_id", "7"},
                                                            {"rank_id", "1"},
                                                            {"require_min_ranking", "1"},
                                                            {"require_max_ranking", "1"},
                                                            {"reward_type1", "4"},
                                                            {"reward_id1", "1"},
                                                            {"reward_count1", "10"}}}),
             TableOf<MasterRaidLimitedEventRankReward>(
                 {{{"id", "7"}, {"rank_id", "3"}, {"reward_type1", "5"}, {"reward_id1", "3"}, {"reward_count1", "1"}},
                  {{"id", "7"}, {"rank_id", "1"}, {"reward_type1", "5"}, {"reward_id1", "1"}, {"reward_count1", "1"}},
                  {{"id", "7"}, {"rank_id", "2"}, {"reward_type1", "5"}, {"reward_id1", "2"}, {"reward_count1", "1"}}})});
    // The expected strings in the tests are these formats filled in, such as "#2-#10", "R3" or
    // "Past Wyrm". A changed format here breaks the text checks that use it.
    Localization::LoadTable("English",
                            "Key,English\nRankingRangeSingle,#{0}\nRankingRange,#{0}-#{1}\nCounter,x{0}\n"
                            "RaidEventRewardListPopupRankText,Rank {0}\nRaidEventEnemyHistoryBossNameText,Past {0}\n"
                            "RaidEnemyNameText,{0} ({1})\nRaidEnemyRankText,R{0}\nRaidEnemyEntryNumberText,{0} players\n"
                            "MyEntryValueText,{0} times\nRaidEnemyBattleTimeText,{0} {1}\nRaidClosedText,Closed\n"
                            "RaidEnemyEntryTimeText,in {0}\nRaidEnemyEndTimeText,out {0}\n"
                            "RaidEventUnitInfoPageLabel,{0}-{1}\n");
    // This source is shared static state, not part of the fixture object, so TearDown has to clear
    // it or the lambda would still answer in later tests.
    RewardInfoModel::ItemNameSource() = [](int32_t, int32_t id) { return "item" + std::to_string(id); };
    InstallEvent();
    canvas = engine::testing::MakeCanvas("Canvas");
    // The lookup has to follow Install, which supplies the row it finds. A null result fails the
    // assertion, and GoogleTest then skips the test body, so tests can dereference raid without
    // checking it.
    raid = RaidEventMasterRepository::GetRaidEvent(7);
    ASSERT_TRUE(raid);
  }
  void TearDown() override {
    RewardInfoModel::ItemNameSource() = nullptr;
    MasterFixture::TearDown();
  }
  template <class T>
  T* ActivePopup() {
    // Stays null if no popup of type T becomes Active within the bounds given to TickUntil, so
    // callers assert on the result before using it. If several are Active at once, the last one
    // visited wins, so a test that opens a second popup of the same type must first let the
    // earlier one close.
    T* found = nullptr;
    world_->TickUntil(
        [&] {
          for (auto* p : engine::FindObjectsOfType<T>())
            if (p->CurrentState() == PopupState::Active) found = p;
          return found != nullptr;
        },
        300, 0.02);
    return found;
  }
  // The boss popup over `n` rank records (every other rank fought), the boss at rank `rank`.
  RaidEventUnitInfoPopup* OpenBossInfo(int32_t n, int32_t rank) {
    ResponseRaidInfo info;
    info.RaidInfoList = std::vector<RaidInfo>{};
    info.DefeatedRaidRankingInfoList = std::vector<DefeatedRaidRankingInfo>{};
    // Record i belongs to rank i + 1 in both lists, so they are filled in step. Even indexes are
    // the fought ones, which makes the odd ranks fought: rank 29 is record 28 with 3 attacks, rank
    // 30 is record 29 with none.
    for (int32_t i = 0; i < n; ++i) {
      info.RaidInfoList->push_back(RaidRewardInfo(i % 2 == 0 ? "1234567" : "0", i % 2 == 0 ? 3 : 0));
      DefeatedRaidRankingInfo r;
      r.Rank = i + 1;
      info.DefeatedRaidRankingInfoList->push_back(r);
    }
    // The 400 given to SetData below is damage taken, not health left: with a maximum of 1000 the
    // popup shows 600.
    MasterEnemy enemy;
    enemy.name = "Wyrm";
    enemy.tribe = 9;
    enemy.hp_max = "1000";
    // The callback captures info and enemy by reference. Waiting for the popup inside this
    // function keeps both alive for as long as the callback may still have to run. Data is set
    // before Open, so the popup opens with its content in place.
    LudraPopupManager::CreateOncePopup<RaidEventUnitInfoPopup>(RaidEventUnitInfoPopup::PrefabPath,
                                                               [&](RaidEventUnitInfoPopup* p) {
                                                                 p->SetData(info, *raid, enemy, 400, rank);
                                                                 p->Open();
                                                               });
    auto* popup = ActivePopup<RaidEventUnitInfoPopup>();
    world_->Ticks(2);
    return popup;
  }
  // Parent for UI that a test builds by hand, as the boss panel test does.
  engine::Canvas* canvas = nullptr;
  std::shared_ptr<const MasterRaidEvent> raid;
};

// The boss information's tests, on the same raid.
class RaidBossInfo : public RaidRewardFixture {};

// ---- lists ----

TEST(RaidRewardLists, DestroyRowsMarkTheReachedRewardsAndScrollToTheLastOne) {
  // The rank 1 row sits between rank 2 rows, so a filtered list and an unfiltered one give the
  // same reward different indexes. The scroll target counts rows of the resulting list, not of
  // this input.
  const std::vector<MasterRaidLimitedEventPointReward> rewards{RaidRewardDestroy(2, 21, 100), RaidRewardDestroy(1, 20, 10),
                                                               RaidRewardDestroy(2, 22, 300), RaidRewardDestroy(2, 23, 600)};
  struct Case {
    int64_t total;
    std::vector<bool> marks;  // of the rank 2 rows, in master order
    int32_t target;
  };
  // 99 and 100 are the two sides of the first limit: meeting the requirement exactly counts as
  // reached. With nothing reached the target is 0, the same as when only the first row is reached.
  // The last total does not fit in 32 bits, so the points must stay 64-bit all the way through the
  // comparison.
  const Case cases[] = {{99, {false, false, false}, 0},
                        {100, {true, false, false}, 0},
                        {300, {true, true, false}, 1},
                        {5'000'000'000, {true, true, true}, 2}};
  for (const auto& c : cases) {
    // Starts at a value no list can return, so the case with nothing reached proves that the
    // function writes 0 itself and does not leave the argument untouched.
    int32_t target = -1;
    const auto rows = RaidEventRewardLists::DestroyList(rewards, c.total, 2, target);
    ASSERT_EQ(rows.size(), 3u) << "only the rank's rewards";
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rows[i].IsRequire, c.marks[i]) << c.total << " row " << i;
    EXPECT_EQ(target, c.target) << c.total;
  }
  int32_t target = -1;
  // Without a rank nothing is filtered and the master order stays. Ten points reach only the rank
  // 1 row, which needs 10 and sits at index 1. The target is 1 although the row before it, needing
  // 100, is not reached.
  const auto all = RaidEventRewardLists::DestroyList(rewards, 10, std::nullopt, target);
  ASSERT_EQ(all.size(), 4u) << "a past rank's list is taken whole";
  EXPECT_EQ(target, 1);
  EXPECT_EQ(all[0].ItemId, 21);
  EXPECT_EQ(all[0].ItemCount, 2);
  EXPECT_EQ(all[0].RequirePoint, 100);
}

// Follows one list of rewards through the three-way received value and then into the marks a cell
// draws from it, so both halves of the rule are checked on the same rows.
TEST(RaidRewardLists, RankRowsAreFiveFromTheRankFoughtMarkedByEntryAndAggregation) {
  std::vector<MasterRaidLimitedEventRankReward> rewards;
  // The ranks are out of order on purpose: the result must be sorted before it is cut to five, or
  // the rows from rank 2 on would not be 2 to 6. Ranks 7 and 8 exist only to be cut off.
  for (int32_t r : {3, 1, 2, 8, 4, 5, 6, 7}) rewards.push_back(RaidRewardRank(r, 5));
  ResponseRaidInfo info;
  // Rank 2 is being fought (its damage never counts); rank 3 not attacked; 4 aggregating; 5 done.
  info.RaidInfoList = std::vector<RaidInfo>{RaidRewardInfo("100", 1), RaidRewardInfo("50", 1), RaidRewardInfo("0", 0),
                                            RaidRewardInfo("20", 1), RaidRewardInfo("7", 1)};
  // Rank 4 has damage 20, so without this entry it would count as received. Being listed here
  // turns its value to false.
  info.BatchingList = std::vector<int32_t>{4};
  const auto rows = RaidEventRewardLists::RankList(rewards, 2, info);
  ASSERT_EQ(rows.size(), 5u);
  const int32_t ranks[] = {2, 3, 4, 5, 6};
  // No value means nothing to mark, false means still aggregating and true means received. Rank 2
  // has damage 50 but is the rank being fought, rank 3 has damage "0", and rank 6 lies past the
  // five records, so all three stay empty. Rank 5, with damage 7 and no aggregation, is the only
  // one received.
  const std::optional<bool> received[] = {std::nullopt, std::nullopt, false, true, std::nullopt};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].Rank, ranks[i]);
    EXPECT_EQ(rows[i].IsRecieve, received[i]) << "rank " << ranks[i];
  }
  using Cell = RaidEventRewardRankListScrollViewCell;
  // Each of the three values gives its own set of marks: false shows only the aggregating mark,
  // true shows the complete mark together with the mask, and no value shows none.
  const auto aggregating = Cell::MarksOf(rows[2]), done = Cell::MarksOf(rows[3]), none = Cell::MarksOf(rows[1]);
  EXPECT_TRUE(aggregating.Aggregate && !aggregating.Complete && !aggregating.Mask);
  EXPECT_TRUE(!done.Aggregate && done.Complete && done.Mask);
  EXPECT_TRUE(!none.Aggregate && !none.Complete && !none.Mask);
  // Rank 9 is above the highest reward, so the list is empty and does not fall back to the last
  // rows.
  EXPECT_TRUE(RaidEventRewardLists::RankList(rewards, 9, info).empty());
}

TEST(RaidRewardLists, RankingRangesSlotsAndTheFoundRankReward) {
  // This test runs without the fixture, so it loads its own texts and sets its own name source,
  // and has to clear the latter at its end.
  Localization::LoadTable("English", "Key,English\nRankingRangeSingle,#{0}\nRankingRange,#{0}-#{1}\n");
  RewardInfoModel::ItemNameSource() = [](int32_t, int32_t id) { return "item" + std::to_string(id); };
  using Cell = RaidEventRewardRankingListScrollViewCell;
  // Equal bounds use the single form, differing bounds the range form.
  EXPECT_EQ(Cell::RankText({3, 3, {}}), "#3");
  EXPECT_EQ(Cell::RankText({2, 10, {}}), "#2-#10");
  // Only slots 2 and 5 are filled, so the gaps lie at the start and in the middle. The two items
  // must come out in slot order with the gaps closed.
  MasterRaidLimitedEventRankingReward ranking;
  ranking.rank_id = 1;
  ranking.reward_type2 = 4;
  ranking.reward_id2 = 8;
  ranking.reward_count2 = 100;
  ranking.reward_type5 = 5;
  ranking.reward_id5 = 9;
  ranking.reward_count5 = 1;
  const auto items = RaidEventRewardLists::ItemsOf(ranking);
  ASSERT_EQ(items.size(), 2u) << "empty slots are left out";
  // Every item ends with a line break, the last one included, while a reward with no filled slot
  // gives an empty string and not a lone break.
  EXPECT_EQ(RaidEventRewardLists::ItemListText(items), "item8 ×100\nitem9 ×1\n");
  EXPECT_EQ(RaidEventRewardLists::ItemListText(RaidEventRewardLists::ItemsOf(MasterRaidLimitedEventRankingReward{})), "");
  // Both rewards are for rank 2 and differ in the type of slot 1, 5 against 4, so the type found
  // tells which of the two was taken.
  const std::vector<MasterRaidLimitedEventRankReward> rank{RaidRewardRank(2, 5), RaidRewardRank(2, 4)};
  const auto found = RaidEventRewardLists::FindRankReward(rank, 2);
  ASSERT_TRUE(found);
  // Unlike ItemsOf, this lookup keeps a slot's position: index 1 is the empty middle slot with
  // type 0. Code that reads the result has to skip such entries itself.
  ASSERT_EQ(found->size(), 3u) << "the three slots, the empty one included";
  EXPECT_EQ((*found)[0].ItemType, 5) << "the first of the rank";
  EXPECT_EQ((*found)[1].ItemType, 0);
  // A rank with no reward gives no value at all, which differs from a reward whose slots are
  // empty.
  EXPECT_FALSE(RaidEventRewardLists::FindRankReward(rank, 1));
  RewardInfoModel::ItemNameSource() = nullptr;
}

// ---- popups ----

TEST_F(RaidRewardFixture, RaidRewardPopupTabsShowTheRankFoughtAndBuildEachListOnce) {
  // Total damage arrives as text and is read as the point total. With 300 points the rank 2
  // rewards at 100 and 300 are reached and the one at 600 is not, so the list scrolls to index 1.
  ResponseRaidTop top;
  top.Rank = 2;
  top.TotalDamage = "300";
  RaidEventRewardPopup::Open(top, *raid);
  auto* popup = ActivePopup<RaidEventRewardPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->SelectedTab(), RewardListType::Destroy);
  EXPECT_EQ(popup->TotalPoint(), 300);
  ASSERT_EQ(popup->DestroyRows().size(), 3u);
  EXPECT_EQ(popup->DestroyScrollTarget(), 1);
  // The recycled cells: texts, the reached rewards marked complete, one icon each from the factory.
  auto destroyCells = popup->_destroyScrollView->ShownCells();
  ASSERT_EQ(destroyCells.size(), 3u);
  const struct {
    const char* points;
    bool complete;
  } destroyCases[] = {{"100", true}, {"300", true}, {"600", false}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* cell = destroyCells[i];
    EXPECT_EQ(cell->_nameText->text(), popup->DestroyRows()[i].ItemName);
    EXPECT_EQ(cell->_requirePointText->text(), destroyCases[i].points);
    EXPECT_EQ(cell->_countText->text(), "x2");
    EXPECT_EQ(cell->_completeIcon->activeSelf(), destroyCases[i].complete);
    EXPECT_EQ(cell->_mask->activeSelf(), destroyCases[i].complete);
    // The icon must be the cell's only one and hang under the cell's own icon root, so that it
    // moves with the cell when the list recycles it.
    ASSERT_EQ(cell->Icons().size(), 1u);
    EXPECT_NE(cell->Icons()[0]->GetComponent<MoneyIcon>(), nullptr) << "money has its own icon kind";
    EXPECT_EQ(cell->Icons()[0]->gameObject()->transform()->parent(), cell->_iconRoot.get());
    EXPECT_FALSE(cell->Icons()[0]->iconButton->IsInteractable()) << "money has no detail view";
  }
  // The button of the tab being shown is disabled, so a tap cannot select the same tab again.
  EXPECT_FALSE(popup->_tabButtons[0]->IsInteractable());
  EXPECT_EQ(popup->_tabImages[0]->SpriteName(), "tab_left_on");
  EXPECT_EQ(popup->_tabImages[1]->SpriteName(), "tab_right_off");

  // Button indexes follow the tab kinds and not the screen order: index 1 uses the right-hand
  // sprites and index 2 the middle ones.
  EXPECT_TRUE(engine::testing::Tap(popup->_tabButtons[1]));
  EXPECT_EQ(popup->SelectedTab(), RewardListType::Ranking);
  // Two of the three ranking rows in the master belong to rank 2; the rank 1 row is filtered out.
  ASSERT_EQ(popup->RankingRows().size(), 2u);
  EXPECT_EQ(RaidEventRewardRankingListScrollViewCell::RankText(popup->RankingRows()[0]), "#1");
  EXPECT_EQ(popup->RankingRows()[0].ItemList.size(), 2u);
  EXPECT_FALSE(popup->_destroyListRoot->activeSelf());
  EXPECT_TRUE(popup->_rankingListRoot->activeSelf());
  EXPECT_EQ(popup->_tabImages[1]->SpriteName(), "tab_right_on");
  auto rankingCells = popup->_rankingScrollView->ShownCells();
  ASSERT_EQ(rankingCells.size(), 2u);
  EXPECT_EQ(rankingCells[0]->_rankText->text(), "#1");
  EXPECT_EQ(rankingCells[1]->_rankText->text(), "#2-#10");
  EXPECT_EQ(rankingCells[0]->_nameText->text(), "item1 ×100\nitem2 ×1\n");
  ASSERT_EQ(rankingCells[0]->Icons().size(), 2u) << "one icon per filled slot";
  EXPECT_NE(rankingCells[0]->Icons()[1]->GetComponent<FriendPointIcon>(), nullptr);
  EXPECT_EQ(rankingCells[1]->Icons().size(), 1u);

  // Without a raid info answer the rank tab does not show.
  popup->OnClickTabAction(RewardListType::Rank, *raid, nullptr);
  // The refused press leaves the earlier tab selected, so the popup never switches to a rank list
  // it has no data for.
  EXPECT_EQ(popup->SelectedTab(), RewardListType::Ranking);
  ResponseRaidInfo info;
  // The records stand for ranks 1, 2 and 3. Rank 2 has damage but is being fought, so it gets no
  // mark, while rank 3 has damage 9 and counts as received.
  info.RaidInfoList = std::vector<RaidInfo>{RaidRewardInfo("0", 0), RaidRewardInfo("5", 1), RaidRewardInfo("9", 1)};
  popup->OnClickTabAction(RewardListType::Rank, *raid, &info);
  EXPECT_EQ(popup->SelectedTab(), RewardListType::Rank);
  ASSERT_EQ(popup->RankRows().size(), 2u) << "ranks 2 and 3";
  // The value is an optional, so this checks that it is empty; one holding false, which means
  // aggregating, would fail here. That is why the next line compares with an explicit optional.
  EXPECT_FALSE(popup->RankRows()[0].IsRecieve) << "the rank being fought";
  EXPECT_EQ(popup->RankRows()[1].IsRecieve, std::optional<bool>(true));
  EXPECT_FALSE(popup->_emptyText->gameObject()->activeSelf());
  EXPECT_EQ(popup->_tabImages[2]->SpriteName(), "tab_middle_on");
  // Fought now: no mark; fought before and counted: mask and complete icon.
  auto rankCells = popup->_rankScrollView->ShownCells();
  ASSERT_EQ(rankCells.size(), 2u);
  EXPECT_EQ(rankCells[0]->_rankText->text(), "Rank 2");
  EXPECT_FALSE(rankCells[0]->_mask->activeSelf());
  EXPECT_FALSE(rankCells[0]->_completeIcon->activeSelf());
  EXPECT_FALSE(rankCells[0]->_aggregateText->activeSelf());
  EXPECT_TRUE(rankCells[1]->_mask->activeSelf());
  EXPECT_TRUE(rankCells[1]->_completeIcon->activeSelf());
  EXPECT_FALSE(rankCells[1]->_aggregateText->activeSelf());
  // Every press builds the list again: the cells drop the icons they showed before.
  info.BatchingList = std::vector<int32_t>{3};
  // Called directly because the changed answer has to be handed in. Rank 3 still has its damage of
  // 9, but being listed as aggregating now turns its mark from complete to aggregating.
  popup->OnClickTabAction(RewardListType::Rank, *raid, &info);
  rankCells = popup->_rankScrollView->ShownCells();
  ASSERT_EQ(rankCells.size(), 2u);
  EXPECT_TRUE(rankCells[1]->_aggregateText->activeSelf()) << "rank 3 is still counted";
  EXPECT_FALSE(rankCells[1]->_completeIcon->activeSelf());
  EXPECT_FALSE(rankCells[1]->_mask->activeSelf());
  // Checks the cell's own icon list and the children of its root. An icon dropped from the list
  // but left under the root would go on being drawn, and only the child count would show it.
  EXPECT_EQ(rankCells[1]->Icons().size(), 1u);
  EXPECT_EQ(rankCells[1]->_iconRoot->childCount(), 1);
}

TEST_F(RaidRewardFixture, RaidRewardHistoryPopupShowsThePastRanksRewardsAllReceived) {
  // The entry's rank reward list is left empty, which is what later makes the rank tab show its
  // text for no reward.
  RaidEventUnitInfoData entry;
  entry.RaidInfo = RaidRewardInfo("100", 2);
  // Compared with the entry's own damage of 100, the reward at 50 is reached and the one at 150 is
  // not.
  entry.DestroyRewardList = {RaidRewardDestroy(1, 20, 50), RaidRewardDestroy(1, 21, 150)};
  LudraPopupManager::CreateOncePopup<RaidEventRewardHistoryPopup>(RaidEventRewardHistoryPopup::PrefabPath,
                                                                  [&](RaidEventRewardHistoryPopup* p) {
                                                                    p->Initialized(entry);
                                                                    // The qualified call runs the base class's Open
                                                                    // directly, past any Open declared or overridden in
                                                                    // the derived popup. Initialized has to come first
                                                                    // so that the rows exist when it opens.
                                                                    p->LudraPopupBase::Open();
                                                                  });
  auto* popup = ActivePopup<RaidEventRewardHistoryPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->DestroyRows().size(), 2u);
  EXPECT_TRUE(popup->DestroyRows()[0].IsRequire);
  EXPECT_FALSE(popup->DestroyRows()[1].IsRequire);
  EXPECT_FALSE(popup->_pointTabButton->IsInteractable());
  auto destroyCells = popup->_destroyScrollView->ShownCells();
  ASSERT_EQ(destroyCells.size(), 2u) << "the entry's list as it stands";
  EXPECT_TRUE(destroyCells[0]->_completeIcon->activeSelf());
  EXPECT_FALSE(destroyCells[1]->_completeIcon->activeSelf());
  EXPECT_EQ(destroyCells[1]->Icons().size(), 1u);
  EXPECT_TRUE(engine::testing::Tap(popup->_rankTabButton));
  EXPECT_EQ(popup->SelectedTab(), RewardListType::Rank);
  EXPECT_TRUE(popup->RankRows().empty());
  EXPECT_TRUE(popup->_noRankRewardText->activeSelf()) << "no rank reward for that rank";
  EXPECT_EQ(popup->_rightTabImage->SpriteName(), "tab_right_on");
  EXPECT_EQ(popup->_leftTabImage->SpriteName(), "tab_left_off");
}

TEST_F(RaidRewardFixture, RaidRewardTextCellsShowTheFilledSlotsWithSmallIcons) {
  // Raid, rank and place together pick the master row: place 1 of rank 2 falls in the range 1 to 1
  // and not in 2 to 10.
  RankingRewardInfo granted;
  granted.RaidId = 7;
  granted.Rank = 2;
  granted.Ranking = 1;
  LudraPopupManager::CreateOncePopup<RaidEventRewardTextPopup>(RaidEventRewardTextPopup::PrefabPath,
                                                               [&](RaidEventRewardTextPopup* p) {
                                                                 p->SetRanking({granted}, *raid);
                                                                 p->OpenRows();
                                                               });
  auto* popup = ActivePopup<RaidEventRewardTextPopup>();
  ASSERT_NE(popup, nullptr);
  auto cells = popup->_scrollView->ShownCells();
  ASSERT_EQ(cells.size(), 1u);
  // Built with the same key and arguments, rank before place, so the check holds whatever the
  // wording of the text is.
  EXPECT_EQ(cells[0]->_rankText->text(), Localization::Format("RaidRewardTextPopupRankingBody", 2, 1));
  // Place 1 of rank 2: money in slot 1, friend points in slot 3, the other slots empty.
  const bool shown[] = {true, false, true, false, false};
  // Here items stay in their own slots: the friend points of slot 3 appear in the third display
  // and do not move up into the second. The ranking list's text, in contrast, closes the gaps.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(cells[0]->_slots[i]._display->activeSelf(), shown[i]) << "slot " << i + 1;
  EXPECT_EQ(cells[0]->_slots[0]._nameText->text(), "item1");
  EXPECT_EQ(cells[0]->_slots[2]._nameText->text(), "item2");
  // The icon list is packed although the slots are not, so its second icon belongs to slot index
  // 2.
  ASSERT_EQ(cells[0]->Icons().size(), 2u);
  EXPECT_NE(cells[0]->Icons()[0]->GetComponent<MoneyIcon>(), nullptr);
  EXPECT_EQ(cells[0]->Icons()[1]->gameObject()->transform()->parent(), cells[0]->_slots[2]._iconRoot.get());
  EXPECT_EQ(cells[0]->Icons()[1]->gameObject()->transform()->localScale().x, 0.4f);
}

TEST_F(RaidBossInfo, RaidBossInfoCurrentTabOutsideTheBattlePhase) {
  // Rank 3 is record 2, an even index and so a fought one, which gives the 3 entries and the
  // damage of 1,234,567 checked below.
  auto* popup = OpenBossInfo(3, 3);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ShownTab(), RaidEventUnitInfoPopup::InfoType::Current);
  const auto& data = popup->CurrentData();
  // The raid's end date lies far in the past, so the state is closed and there is no time to count
  // down to. The battle time text then pairs the state with the dashes.
  EXPECT_EQ(data.BattleStateText, "Closed");
  EXPECT_FALSE(data.BattleTime);
  EXPECT_EQ(data.MedalId, 31);
  EXPECT_EQ(data.MaxHp, 1000);
  ASSERT_TRUE(popup->CurrentTexts());
  const auto& t = *popup->CurrentTexts();
  EXPECT_EQ(t.NameWithTribe, "Wyrm (竜種)");
  EXPECT_EQ(t.Rank, "R3");
  EXPECT_EQ(t.EntryNumber, "1,200 players");
  EXPECT_EQ(t.MaxHp, "1,000");
  // The maximum of 1000 less the 400 damage passed to SetData.
  EXPECT_EQ(t.CurrentHp, "600");
  EXPECT_EQ(t.BattleTime, "Closed --：--");
  EXPECT_EQ(t.MyEntry, "3 times");
  EXPECT_EQ(t.Medal, "4,500");
  EXPECT_EQ(t.Damage, "1,234,567");
  EXPECT_FALSE(popup->_currentTabButton->IsInteractable());

  // Fewer records than the rank: the current cell keeps what it had.
  popup->Close();
  // Gives the first popup time to leave the Active state; otherwise ActivePopup could hand it back
  // in place of the second one.
  world_->Ticks(30);
  auto* second = OpenBossInfo(1, 3);
  ASSERT_NE(second, nullptr);
  // Rank 3 needs a third record and there is only one. As this popup is new, its cell had nothing
  // before and stays without texts.
  EXPECT_FALSE(second->CurrentTexts());
}

TEST_F(RaidBossInfo, RaidBossHistoryPagesButtonsAndEntries) {
  struct Case {
    int32_t n;
    int32_t buttons;
    float barAlpha;
    int32_t topRank, entries;
  };
  // The current rank is not history, so n records give n - 1 past ranks, split into pages of 30
  // counted from rank 1. With 62 records there are 61 past ranks: pages 30-1, 60-31 and a third
  // holding only rank 61. The highest page is shown first, hence one entry with rank 61 at the
  // top. With 31 records the 30 past ranks fill exactly one page.
  const Case cases[] = {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {31, 1, 1, 30, 30}, {32, 2, 1, 31, 1}, {62, 3, 1, 61, 1}};
  for (const auto& c : cases) {
    auto* popup = OpenBossInfo(c.n, c.n);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(engine::testing::Tap(popup->_historyTabButton));
    EXPECT_EQ(popup->ShownTab(), RaidEventUnitInfoPopup::InfoType::History);
    EXPECT_EQ(static_cast<int32_t>(popup->_pageButtons->Buttons().size()), c.buttons) << c.n;
    EXPECT_FLOAT_EQ(popup->_pageBar->alpha(), c.n > 30 ? 1.0f : 0.0f) << c.n;
    ASSERT_EQ(static_cast<int32_t>(popup->History().size()), c.entries) << c.n;
    // The first two cases have no history, and reading the front of an empty list is undefined.
    if (c.entries > 0) {
      EXPECT_EQ(popup->History().front().Rank, c.topRank) << "highest first";
    }
    // Each round has to close its popup and let it go before the next opens, since the lookup is
    // by type alone.
    popup->Close();
    world_->Ticks(30);
  }
}

TEST_F(RaidBossInfo, RaidBossPageButtonsSwitchPagesAndStates) {
  // The 31 past ranks take two pages: rank 31 alone on the upper one and ranks 30 to 1 on the
  // lower.
  auto* popup = OpenBossInfo(32, 32);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(engine::testing::Tap(popup->_historyTabButton));
  const auto& buttons = popup->_pageButtons->Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  // A label names the whole range of its page, so the upper one reads 60-31 although only rank 31
  // exists there.
  EXPECT_EQ(buttons[0]->GetComponentInChildren<engine::Text>()->text(), "60-31");
  EXPECT_EQ(buttons[1]->GetComponentInChildren<engine::Text>()->text(), "30-1");
  // Pages are numbered from 1 at the lowest ranks, while the buttons run from the highest page
  // down. Page 2 is therefore button 0 and page 1 is button 1.
  EXPECT_EQ(popup->_pageButtons->currentTabIndex, 2);
  EXPECT_EQ(buttons[0]->GetComponent<LudraImageCustom>()->SpriteName(), "scorpbar2_1");
  EXPECT_FALSE(buttons[0]->GetComponent<LudraButton>()->IsInteractable());
  EXPECT_EQ(buttons[1]->rectTransform()->anchoredPosition().x - buttons[0]->rectTransform()->anchoredPosition().x, 120.0f);

  // Moving to page 1 has to change both buttons: the old one goes back to its off sprite and can
  // be tapped again, the new one takes the on sprite.
  EXPECT_TRUE(engine::testing::Tap(buttons[1]->GetComponent<LudraButton>()));
  EXPECT_EQ(popup->_pageButtons->currentTabIndex, 1);
  ASSERT_EQ(popup->History().size(), 30u);
  EXPECT_EQ(popup->History().front().Rank, 30);
  EXPECT_EQ(popup->History().back().Rank, 1);
  EXPECT_EQ(buttons[0]->GetComponent<LudraImageCustom>()->SpriteName(), "scorpbar2_0");
  EXPECT_TRUE(buttons[0]->GetComponent<LudraButton>()->IsInteractable());
  EXPECT_EQ(buttons[1]->GetComponent<LudraImageCustom>()->SpriteName(), "scorpbar2_1");
  // No button for the default index or a page beyond the count: nothing changes.
  popup->_pageButtons->ChangeButtonState(RaidEventUnitInfoButtonScrollView::DefaultTabIndex,
                                         RaidEventUnitInfoButtonScrollView::ButtonState::Off);
  // Both calls ask for Off, which would give the selected button the off sprite if the index were
  // mistaken for a real page. The sprite staying on shows that neither call reached it.
  popup->_pageButtons->ChangeButtonState(3, RaidEventUnitInfoButtonScrollView::ButtonState::Off);
  EXPECT_EQ(buttons[1]->GetComponent<LudraImageCustom>()->SpriteName(), "scorpbar2_1");

  // Rank 30 (record 29, not attacked) and rank 29 (attacked): names, the reward button, rewards.
  const auto& unattacked = popup->History()[0];
  // These references point into the popup's history list. They hold only while it is not rebuilt,
  // so no page change may come between here and their last use.
  const auto& attacked = popup->History()[1];
  EXPECT_EQ(unattacked.Name, "Past Wyrm");
  EXPECT_FALSE(RaidEventUnitInfoEntryTexts::Of(unattacked).Participated);
  EXPECT_FALSE(RaidEventUnitInfoEntryTexts::Of(unattacked).RewardButtonShown);
  EXPECT_TRUE(RaidEventUnitInfoEntryTexts::Of(attacked).RewardButtonShown);
  EXPECT_EQ(attacked.RankingInfo.Rank, 29);
  // The last entry is rank 1, for which the master has exactly one rank reward and one destroy
  // reward, so each list was narrowed to the entry's own rank.
  const auto& first = popup->History().back();
  ASSERT_EQ(first.RankRewardList.size(), 1u);
  EXPECT_EQ(first.DestroyRewardList.size(), 1u) << "rank 1's destroy reward";

  // The recycled cells show the entries from the top: the unattacked rank without a reward button.
  const auto cells = popup->_historyScrollView->ShownCells();
  // The page has 30 entries but the list only makes cells for those in view, so the test asks for
  // at least the two it reads.
  ASSERT_GE(cells.size(), 2u);
  EXPECT_EQ(cells[0]->_nameText->text(), RaidEventUnitInfoEntryTexts::Of(unattacked).NameWithTribe);
  EXPECT_TRUE(cells[0]->_unparticipatedText->gameObject()->activeSelf());
  EXPECT_FALSE(cells[0]->_rewardButton->gameObject()->activeSelf());
  EXPECT_FALSE(cells[1]->_unparticipatedText->gameObject()->activeSelf());
  EXPECT_TRUE(cells[1]->_rewardButton->gameObject()->activeSelf());

  // Opening an entry's ranking remembers its place in the list.
  popup->History()[1].callBack();
  // The callback was that of the second entry, so the remembered index is 1, counted within the
  // page shown.
  EXPECT_EQ(popup->ScrollIndex(), 1);
}

TEST_F(RaidBossInfo, RaidBossPanelGaugeStatesAndCountdown) {
  engine::GameObject* obj = engine::GameObject::CreateUI("Panel", canvas->transform());
  obj->SetActive(false);  // woken once its parts are set
  engine::GameObject* top = engine::GameObject::CreateUI("Top", obj->transform());
  // This size is the full length of the gauge. It must be set before the panel wakes, because
  // later widths are fractions of it.
  top->rectTransform()->SetSizeDelta({400, 20});
  engine::GameObject* back = engine::GameObject::CreateUI("Back", obj->transform());
  auto* view = obj->AddComponent<RaidEventUnitInfoView>();
  view->_topHpBar = top->AddComponent<LudraImageCustom>();
  view->_backHpBar = back->AddComponent<LudraImageCustom>();
  view->_timeText = engine::GameObject::CreateUI("Time", obj->transform())->AddComponent<engine::Text>();
  view->_stateText = engine::GameObject::CreateUI("State", obj->transform())->AddComponent<engine::Text>();
  // The gauge picks its sprite by layer from this list, so the names carry their index and a check
  // can tell which layer was chosen.
  for (int i = 0; i < 8; ++i) view->_barSprites.push_back("bar" + std::to_string(i));
  // The default size is taken when the panel wakes.
  obj->SetActive(true);
  world_->Tick();
  // The amount of health one layer of the gauge stands for. Cases are written as multiples of it
  // so that the layer borders are easy to see.
  constexpr int64_t B = 200'000'000;
  // With no health left the top bar has no width and there is no layer beneath it to show.
  view->SetGage(24 * B, 0);
  EXPECT_FALSE(view->_backHpBar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(view->_topHpBar->rectTransform()->sizeDelta().x, 0);
  // At five layers of health the top bar uses sprite 5 and the bar behind it sprite 4, so the next
  // layer down is visible as the top one shrinks.
  view->SetGage(24 * B, 5 * B);
  EXPECT_EQ(view->_topHpBar->SpriteName(), "bar5");
  EXPECT_TRUE(view->_backHpBar->gameObject()->activeSelf());
  EXPECT_EQ(view->_backHpBar->SpriteName(), "bar4");
  // The maximum of one and a half layers leaves an uppermost layer of only B / 2. Health reaches B
  // / 4 into it, so the bar is half full: 200 of 400. Measured against a whole layer it would be
  // 100. Only the width changes; the height stays 20.
  view->SetGage(B + B / 2, B + B / 4);
  EXPECT_FLOAT_EQ(view->_topHpBar->rectTransform()->sizeDelta().x, 200);
  EXPECT_FLOAT_EQ(view->_topHpBar->rectTransform()->sizeDelta().y, 20);

  // The two states are told apart by the green part of the colour, 0 when ended and 1 while
  // fighting.
  view->SetEndBattleStateText();
  EXPECT_EQ(view->_stateText->text(), "Closed");
  EXPECT_EQ(view->StateMaterial(), RaidEventUnitInfoView::EndMaterial);
  EXPECT_FLOAT_EQ(view->StateColor().g, 0);
  view->SetFightBattleStateText();
  EXPECT_FLOAT_EQ(view->StateColor().g, 1);

  // The result tells whether the stored time has passed, so having no time must give false, or the
  // screen would change state at once.
  EXPECT_FALSE(view->UpdateBattleTime()) << "no time stored";
  view->SetBattleTime(std::nullopt);
  EXPECT_EQ(view->_timeText->text(), RaidEventUnitInfoView::NoTimeText);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
  view->SetBattleTime(ServerTimeUtility::GetCurrentDateTime().AddSeconds(3725));
  EXPECT_FALSE(view->UpdateBattleTime());
  // Only hours and minutes are compared, as the clock may move on between storing the time and
  // reading it. The 5 extra seconds keep the minute from changing in between.
  EXPECT_EQ(view->_timeText->text().substr(0, 5), "01:02");
  view->SetBattleTime(ServerTimeUtility::GetCurrentDateTime().AddSeconds(-5));
  EXPECT_TRUE(view->UpdateBattleTime()) << "passed: the screen changes state";
}

}  // namespace
}  // namespace Ludra
