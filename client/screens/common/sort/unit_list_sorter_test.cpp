#include "client/screens/common/sort/unit_list_sorter.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/user/battle_unit_models.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

struct Bonus {
  double BonusEffectRate = 0;
};
// Held by value in the unit, so the sorter reads it through the branch for statuses that are not
// pointers.
struct Status {
  int32_t Hp = 0, Offense = 0, Defense = 0, Speed = 0;
};
// A unit with every member the sorter reads.
struct TestUnit {
  int32_t UnitId = 0;
  int32_t CharacterId = 0;
  int32_t Type = 1;
  int32_t Rarity = 1;
  int32_t Level = 1;
  int64_t GetTime = 0;
  int32_t Luck = 0;
  // Because this member exists, the sorter takes the statuses from here and does not look for
  // plain ones on the unit.
  Status UnitAddedBonusStatus;
  bool IsEventBonusState = false;
  // Null by default. The sorter looks at it when IsEventBonusState is set, and tests the pointer
  // before reading the rate.
  std::shared_ptr<Bonus> ActiveEventBonus;
  bool IsLimitBreakMaxLevelMax = false;
};
using Units = std::vector<std::shared_ptr<TestUnit>>;

// The defaults are the same for each unit, so an argument left out is a tie and the order falls to
// the next key.
std::shared_ptr<TestUnit> U(int32_t id, int32_t level = 1, int32_t rarity = 1, int32_t type = 1, int32_t chara = 1) {
  auto u = std::make_shared<TestUnit>();
  u->UnitId = id;
  u->Level = level;
  u->Rarity = rarity;
  u->Type = type;
  u->CharacterId = chara;
  return u;
}

std::vector<int32_t> Ids(const Units& units) {
  std::vector<int32_t> out;
  for (const auto& u : units) out.push_back(u->UnitId);
  return out;
}

CharacterSortSettings Settings(SortType type, bool ascending, UnitTypeList filter = {}, bool party = false,
                               bool grownLast = false) {
  // The filter list is created even when it is empty, because Sort dereferences it; an empty list
  // keeps each attribute. The two flags between party and grownLast stay false throughout these
  // tests.
  return CharacterSortSettings(type, std::make_shared<UnitTypeList>(std::move(filter)), ascending, party, false, false,
                               grownLast);
}

struct UnitListSorterTest : ::testing::Test {
  engine::TestWorld world;
};

TEST_F(UnitListSorterTest, EmptyInputsAndFiltersThatMatchNothingGiveEmptyLists) {
  EXPECT_TRUE(UnitListSorter::Sort(Settings(SortType::Level, false), Units{}).empty());
  Units units = {U(1, 1, 1, 1), U(2, 1, 1, 2)};
  EXPECT_TRUE(UnitListSorter::Sort(Settings(SortType::Level, false, {UnitType::Heart}), units).empty());
}

TEST_F(UnitListSorterTest, FilterGroupsByAttributeInFilterOrderThenSortsAndBreaksTiesByUnitId) {
  // Heart = 5, Power = 1; unit 9 is Technic and is dropped.
  Units units = {U(4, 10, 3, 1), U(3, 10, 3, 5), U(9, 50, 5, 2), U(2, 10, 3, 5), U(1, 20, 3, 1)};
  // Copies the pointers, not the units, so the comparison at the end checks the order of the given
  // list.
  Units given = units;
  auto out = UnitListSorter::Sort(Settings(SortType::Level, false, {UnitType::Heart, UnitType::Power}), units);
  // Level ↓; equal level, rarity, character: attribute ↑ then unit id ↑.
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{1, 4, 2, 3}));
  EXPECT_EQ(Ids(units), Ids(given)) << "the given list is left as it was";
}

TEST_F(UnitListSorterTest, PrimaryKeysAndTheirTieBreaks) {
  struct Case {
    const char* name;
    SortType type;
    bool ascending;
    // Units are built when the case runs, so no case sees units of another.
    std::function<Units()> make;
    std::vector<int32_t> expected;
  };
  auto withGet = [](int32_t id, int64_t time, int32_t rarity, int32_t type, int32_t chara, int32_t level) {
    auto u = U(id, level, rarity, type, chara);
    u->GetTime = time;
    return u;
  };
  auto withBonus = [](int32_t id, double rate, bool active) {
    auto u = U(id);
    u->IsEventBonusState = active;
    u->ActiveEventBonus = std::make_shared<Bonus>(Bonus{rate});
    return u;
  };
  auto withHp = [](int32_t id, int32_t hp) {
    auto u = U(id);
    u->UnitAddedBonusStatus.Hp = hp;
    return u;
  };
  std::vector<Case> cases = {
      {"get ascending; equal times by rarity down, attribute up, character up, level down, id up",
       SortType::Get,
       true,
       [&] {
         // Unit 1 has the latest time and goes last. Of the five at time 10, unit 2 drops behind
         // on rarity 1, unit 3 on attribute 2 and unit 4 on character 2; level 9 then puts unit 6
         // before unit 5.
         return Units{withGet(1, 50, 1, 1, 1, 1), withGet(2, 10, 1, 1, 1, 1), withGet(3, 10, 3, 2, 1, 1),
                      withGet(4, 10, 3, 1, 2, 1), withGet(5, 10, 3, 1, 1, 1), withGet(6, 10, 3, 1, 1, 9)};
       },
       {6, 5, 4, 3, 2, 1}},
      {"rarity has no rarity tie-break: attribute first",
       SortType::Rarity,
       false,
       [&] {
         // Units 1 and 2 share rarity 3, so attribute 1 puts unit 2 first.
         return Units{U(1, 1, 3, 2), U(2, 1, 3, 1), U(3, 1, 4, 5)};
       },
       {3, 2, 1}},
      {"hp reads the status with bonuses",
       SortType::Hp,
       false,
       [&] {
         return Units{withHp(1, 10), withHp(2, 30), withHp(3, 20)};
       },
       {2, 3, 1}},
      {"event bonus: units without an active bonus count 0 and come last descending",
       SortType::EventBonus,
       false,
       [&] {
         // Unit 1 carries the highest rate, 0.9, but its state flag is off, so it counts as 0 and
         // ties with unit 3, which has no bonus at all.
         return Units{withBonus(1, 0.9, false), withBonus(2, 0.2, true), U(3), withBonus(4, 0.5, true)};
       },
       {4, 2, 1, 3}},
      {"rebirth sorts by level but keeps its tie-breaks",
       SortType::Rebirth,
       false,
       [&] {
         // Units 1 and 2 tie at level 5, and rarity 3 puts unit 2 first.
         return Units{U(1, 5, 1), U(2, 5, 3), U(3, 7, 1)};
       },
       {3, 2, 1}},
      {"sell sorts by level with no tie-breaks at all",
       SortType::Sell,
       false,
       [&] {
         // Units 2 and 1 tie at level 5 and keep their list order, although unit 1 has the higher
         // rarity and the lower id.
         return Units{U(2, 5, 1), U(1, 5, 3), U(3, 7, 1)};
       },
       {3, 2, 1}},
  };
  for (const auto& c : cases) {
    world.ClearLogs();
    EXPECT_EQ(Ids(UnitListSorter::Sort(Settings(c.type, c.ascending), c.make())), c.expected) << c.name;
  }
  // Cleared again so that the message found below comes from this call and not from the Sell case
  // of the loop.
  world.ClearLogs();
  UnitListSorter::Sort(Settings(SortType::Sell, false), Units{U(1)});
  EXPECT_TRUE(world.LogContains("Sell")) << "a sort type without key and tie-breaks is logged";
}

TEST_F(UnitListSorterTest, EditedPartyComesFirstInSlotOrderAndFullyGrownUnitsGoLast) {
  auto info = std::make_shared<PartyInfo>();
  // The slot list has to exist before the loop can push slots into it.
  info->PartySlotInfoList.emplace();
  for (int32_t id : {30, 0, 99, 10}) {  // 0: an empty slot
    PartySlotInfo slot;
    slot.UnitId = id;
    info->PartySlotInfoList->push_back(slot);
  }
  auto party = std::make_shared<PartyModel>(info);
  PartyEditSwapModel::EditPartyReader() = [party] { return party; };

  Units units = {U(10, 1), U(20, 50), U(30, 5), U(40, 40)};
  auto out = UnitListSorter::Sort(Settings(SortType::Level, false, {}, true), units);
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{30, 10, 20, 40})) << "99 is not in the list and is skipped";

  units[2]->IsLimitBreakMaxLevelMax = true;  // party unit 30
  units[1]->IsLimitBreakMaxLevelMax = true;  // 20
  // Among the units not fully grown, 10 still leads as a party member. Unit 30 is in the party
  // too, but being fully grown outweighs that, so it follows 40 and merely stays ahead of 20.
  out = UnitListSorter::Sort(Settings(SortType::Level, false, {}, true, true), units);
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{10, 40, 30, 20}));
}

// The user-data model reads its master rows (limit-break caps and the like) while it is sorted,
// so it sorts against a master file; units without rows read as neutral values.
class UnitListSorterModelTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    // The base fixture has to be set up before the master data is installed.
    MasterFixture::SetUp();
    Install();
  }
};

TEST_F(UnitListSorterModelTest, SortsTheUserDataUnitModel) {
  std::vector<std::shared_ptr<UnitModel>> units;
  for (auto [id, level] : std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {2, 9}, {3, 3}}) {
    auto u = std::make_shared<UnitModel>();
    u->UnitId = id;
    u->Level = level;
    units.push_back(u);
  }
  // Units 1 and 3 tie at level 3 and come out in id order, ahead of unit 2 at level 9.
  auto out = UnitListSorter::Sort(Settings(SortType::Level, true), units);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0]->UnitId, 1);
  EXPECT_EQ(out[1]->UnitId, 3);
  EXPECT_EQ(out[2]->UnitId, 2);
}

}  // namespace
}  // namespace Ludra
