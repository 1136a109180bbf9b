/*
 * Checks the order of equipment lists against small hand-made pieces. Most tests build a list with
 * M, choose the rules through a SortSetting and compare the ids after the sort with the expected
 * sequence. The pieces differ in just the values that a rule reads, so a wrong order points to one
 * stage. The party tests also change shared state, namely the player's party list and the reader
 * of the party under edit.
 */
#include "client/features/equipment/equipment_sort_filter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/testing/equipment_test_tables.h"
#include "client/screens/common/sort/party_edit_swap_model.h"

namespace Ludra {
namespace {

using namespace equipment_testing;  // NOLINT: the fixture's ids read as names

// Installs the equipment tables before each test, because rarity, prices and passive skills of the
// pieces come from master rows.
class EquipmentSortTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    Install(EquipmentTables());
  }
  // Counts all errors logged so far in the test and never resets, so expected numbers are running
  // totals.
  size_t SortErrors() const {
    return static_cast<size_t>(std::count_if(world_->logs().begin(), world_->logs().end(),
                                             [](const auto& l) { return l.type == engine::LogType::Error; }));
  }
  // Takes its arguments in a different order from Piece, which wants limit break and experience
  // before the lock and the get time. Experience is fixed at 0 here, so tests that need it call
  // Piece themselves.
  static std::shared_ptr<EquipmentInfoModel> M(const std::string& id, int32_t equipId, int32_t level = 1, int32_t getTime = 0,
                                               bool locked = false, int32_t limitBreak = 0) {
    return std::make_shared<EquipmentInfoModel>(Piece(id, equipId, level, limitBreak, 0, locked, getTime));
  }
  // Dereferences every entry, so it is meant for lists without null models.
  static std::vector<std::string> Ids(const EquipModelList& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(m->UniqueEquipId());
    return out;
  }
  // The default filter is a list that exists but is empty, which Sort treats like no filter.
  static SortSetting Setting(SortType type, bool ascending, UnitTypeList filter = {}) {
    return SortSetting(type, std::make_shared<UnitTypeList>(std::move(filter)), ascending);
  }
  // Replaces the whole party list with a single party. An empty string in `worn` makes a slot with
  // an empty id, which must match no piece.
  static void SetFirstParty(const std::vector<std::string>& worn) {
    PartyInfo party;
    party.PartyNo = 1;
    party.PartySlotInfoList.emplace();
    for (const auto& id : worn) {
      PartySlotInfo slot;
      slot.UnitId = 1;
      slot.PlayerEquipmentId = id;
      party.PartySlotInfoList->push_back(slot);
    }
    DataManager::MutablePlayerData().PartyList = {party};
  }
};

// Repeats the table in full, so changing a chain takes an edit in both places.
TEST_F(EquipmentSortTest, SubSortChainsAreTheTenOfTheTable) {
  using S = SubSortType;
  const std::map<SortType, std::vector<SubSortEntry>> expected = {
      {SortType::Level, {{S::Rarity, false}, {S::EquipId, true}, {S::Get, false}}},
      {SortType::Get, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}}},
      {SortType::Rarity, {{S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::Hp, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::Offense, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, true}}},
      {SortType::Defense, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::Speed, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::Sell, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, true}, {S::Get, false}}},
      {SortType::Reinforce, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::EventBonus, {{S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
  };
  EXPECT_EQ(EquipmentSubSortSetting::SubSortSettingDictionary(), expected);
}

TEST_F(EquipmentSortTest, SellAscendingBreaksTiesByRarityIdLevelAndNewest) {
  // Prices: 100·rarity + 10 a level above 1.
  EquipModelList list = {M("a", kSword3, 1, 1),  M("b", kSpear3, 1, 2), M("c", kSword3, 11, 3),
                         M("d", kShield4, 1, 4), M("e", kSword3, 1, 9), M("f", kCrown5, 1, 5)};
  // The prices are 300 for a, b and e, 400 for c and d, and 500 for f. Among the 300s the sword's
  // lower id beats the spear, and of the two swords e is newer than a. Among the 400s the rarer d
  // goes before c.
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(Setting(SortType::Sell, true), list)),
            (std::vector<std::string>{"e", "a", "b", "d", "c", "f"}));
  EXPECT_EQ(SortErrors(), 0u);
}

// The two pieces differ only in get time, so the last key of each chain decides alone.
TEST_F(EquipmentSortTest, OffenseEndsWithOldestFirstWhereHpEndsWithNewest) {
  EquipModelList list = {M("old", kSword3, 1, 1), M("new", kSword3, 1, 2)};
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(Setting(SortType::Offense, false), list)), (std::vector<std::string>{"old", "new"}));
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(Setting(SortType::Hp, false), list)), (std::vector<std::string>{"new", "old"}));
}

TEST_F(EquipmentSortTest, SortKeysWithoutChainsOrWithoutKeys) {
  // Experience: ordered by the key, equal keys keep the incoming order, one error.
  auto x1 = std::make_shared<EquipmentInfoModel>(Piece("x1", kCrown5, 1, 0, 5));
  auto x2 = std::make_shared<EquipmentInfoModel>(Piece("x2", kSword3, 1, 0, 5));
  auto x3 = std::make_shared<EquipmentInfoModel>(Piece("x3", kSword3, 1, 0, 9));
  // x1 and x2 tie at 5 experience. They keep their order although their rarity differs, since no
  // chain is there to break the tie.
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(Setting(SortType::Experience, false), {x1, x2, x3})),
            (std::vector<std::string>{"x3", "x1", "x2"}));
  // Experience has a key of its own, so only the missing chain is logged.
  EXPECT_EQ(SortErrors(), 1u);
  // Rebirth: by level, no key and no chain logged.
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(Setting(SortType::Rebirth, true), {M("hi", kSword3, 9), M("lo", kSword3, 2)})),
            (std::vector<std::string>{"lo", "hi"}));
  // The one error from before plus two for Rebirth.
  EXPECT_EQ(SortErrors(), 3u);
}

// The speed pieces come first because the filter names Speed first, although a power piece leads
// the list. The crown has no passive skill and drops out.
TEST_F(EquipmentSortTest, AttributeFilterFollowsTheFilterOrder) {
  EquipModelList list = {M("power", kSpear3), M("speed", kSword3), M("none", kCrown5), M("speed2", kShield4)};
  EXPECT_EQ(Ids(EquipmentSortFilter::AttributeFilter({UnitType::Speed, UnitType::Power}, list)),
            (std::vector<std::string>{"speed", "speed2", "power"}));
  EXPECT_EQ(Ids(EquipmentSortFilter::AttributeFilter({UnitType::Power}, list)), (std::vector<std::string>{"power"}));
  EXPECT_EQ(EquipmentSortFilter::Sort(Setting(SortType::Level, false), list).size(), 4u);  // empty filter keeps all
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(Setting(SortType::Level, false, {UnitType::Power}), list)),
            (std::vector<std::string>{"power"}));
}

// By level the order is locked, worn, mid, low. The party pass moves worn to the end, and the lock
// pass then moves the protected piece behind it.
TEST_F(EquipmentSortTest, ReinforceAndSellScreensPutProtectedLastAndTheFirstPartyBeforeThem) {
  SetFirstParty({"worn", ""});
  SortSetting s = Setting(SortType::Level, false);
  s.SetIsPartyEditedCheck(true);
  s.SetIsAsCendingPartyEdited(true);
  s.SetIsLockedEquipLowPriority(true);
  EquipModelList list = {M("locked", kSword3, 20, 0, true), M("worn", kSword3, 15), M("low", kSword3, 2), M("mid", kSword3, 8)};
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(s, list)), (std::vector<std::string>{"mid", "low", "worn", "locked"}));
  // Only the first party counts.
  PartyInfo second;
  second.PartyNo = 2;
  // The second party wears mid. If it counted, mid would move behind low.
  second.PartySlotInfoList = std::vector<PartySlotInfo>(1);
  (*second.PartySlotInfoList)[0].PlayerEquipmentId = "mid";
  DataManager::MutablePlayerData().PartyList.push_back(second);
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(s, list)), (std::vector<std::string>{"mid", "low", "worn", "locked"}));
  // Without any party the rule changes nothing.
  DataManager::MutablePlayerData().PartyList.clear();
  // Worn returns to its place by level 15, while the lock rule still holds the protected piece at
  // the end.
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(s, list)), (std::vector<std::string>{"worn", "mid", "low", "locked"}));
}

TEST_F(EquipmentSortTest, RebirthScreenPutsSellThenGrownThenReinforceMaterialLast) {
  SortSetting s = Setting(SortType::Level, false);
  s.SetIsReinforceMaterialedEquipLowPriority(true);
  s.SetIsLimitBreakMaxLevelMaxEquipLowPriority(true);
  s.SetIsSellMaterialedEquipLowPriority(true);
  // The ore is a reinforce material at its cap; the gold bar a sell material at its cap.
  EquipModelList list = {M("gold", kGoldBar2), M("ore", kOre3), M("grown", kSword3, 30, 0, false, 4), M("plain", kSword3, 5)};
  // The reinforce pass puts ore behind grown. The cap pass flags both and so keeps them in that
  // order behind plain. The sell pass comes last and puts gold behind them all.
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(s, list)), (std::vector<std::string>{"plain", "grown", "ore", "gold"}));
  // The list screen's flags (all off) keep the plain level order.
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(Setting(SortType::Level, false), list)),
            (std::vector<std::string>{"grown", "plain", "ore", "gold"}));
}

TEST_F(EquipmentSortTest, SelectScreenPutsPriorityEquipmentFirst) {
  EquipModelList list = {M("c", kSword3, 9), M("b", kSword3, 5), M("a", kSword3, 1), M("d", kSword3, 3)};
  SortSetting s = Setting(SortType::Level, false);
  s.SetPriorityEquipIdDictionary(std::make_shared<PriorityEquipIdMap>(PriorityEquipIdMap{{"a", 2}, {"b", 1}}));
  // Levels alone would give c, b, d, a. The values 2 and 1 lift a and b to the front, and c and d
  // share 0 and stay in level order.
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(s, list)), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A null map switches the rule off just as an empty one would.
  s.SetPriorityEquipIdDictionary(nullptr);
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(s, list)), (std::vector<std::string>{"c", "b", "d", "a"}));
}

TEST_F(EquipmentSortTest, PartyRuleOnThePartyUnderEdit) {
  EquipModelList list = {M("x", kSword3, 9), M("y", kSword3, 5)};
  SortSetting s = Setting(SortType::Level, false);
  s.SetIsPartyEditedCheck(true);
  s.SetIsPartyEditing(true);
  // No party under edit: unchanged.
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(s, list)), (std::vector<std::string>{"x", "y"}));
  auto info = std::make_shared<PartyInfo>();
  PartySlotInfo slot;
  slot.PlayerEquipmentId = "y";
  // The first slot has no equipment id at all, so the lookup has to step over it to find y in the
  // second.
  info->PartySlotInfoList = std::vector<PartySlotInfo>{PartySlotInfo{}, slot};
  auto party = std::make_shared<PartyModel>(info);
  // The lambda holds its own shared pointer, so the party lives as long as the reader is set.
  PartyEditSwapModel::EditPartyReader() = [party] { return party; };
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(s, list)), (std::vector<std::string>{"y", "x"}));  // in the party first
  s.SetIsAsCendingPartyEdited(true);
  EXPECT_EQ(Ids(EquipmentSortFilter::Sort(s, list)), (std::vector<std::string>{"x", "y"}));
  // The reader outlives the test, so it is cleared to keep this party out of later ones.
  PartyEditSwapModel::EditPartyReader() = nullptr;
}

TEST_F(EquipmentSortTest, AttributeUpBufferOnlyFromBufferEffects) {
  // The temporary model lives until the end of the full expression, so the raw pointer stays valid
  // during the call.
  EXPECT_EQ(EquipmentSortFilter::GetAttributeUpBufferSkillKindList(M("t", 105).get()),
            (std::vector<UnitType>{UnitType::Technic}));
  EXPECT_TRUE(EquipmentSortFilter::GetAttributeUpBufferSkillKindList(M("s", kSword3).get()).empty());  // a debuffer effect
  EXPECT_TRUE(EquipmentSortFilter::GetAttributeUpBufferSkillKindList(M("c", kCrown5).get()).empty());  // no passive
  EXPECT_TRUE(EquipmentSortFilter::GetAttributeUpBufferSkillKindList(nullptr).empty());
  // The two methods read different rows, the skill's role here and the buffer's kind above, and
  // agree for this piece.
  EXPECT_EQ(EquipmentSortFilter::GetSkillAttributeList(*M("t", 105)), (std::vector<UnitType>{UnitType::Technic}));
}

}  // namespace
}  // namespace Ludra
