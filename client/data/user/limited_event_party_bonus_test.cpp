// The party bonus of a unit or equipment: the row's rate plus the luck bonus of the last reached
// luck row in stored order (the rows are not sorted), and the percentage truncated toward zero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/battle_unit_models.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;

// One stored luck row: the event it belongs to, the luck value from which it counts, and the
// amount it then adds to the rate.
struct LuckRow {
  int32_t event, point, bonus;
};

class PartyBonusTest : public master_testing::MasterFixture {
 protected:
  // Ids run from 1 in the order of the vector, so a case controls the stored order through the
  // order it lists its rows in. An empty vector installs the luck table without rows.
  void InstallBonus(const std::vector<LuckRow>& luck) {
    std::vector<master_testing::Row> rows;
    int id = 1;
    for (const LuckRow& l : luck)
      rows.push_back({{"limited_event_party_bonus_luck_id", S(id++)},
                      {"limited_event_id", S(l.event)},
                      {"luck_point", S(l.point)},
                      {"luck_bonus", S(l.bonus)}});
    // Event 7 is the one event with a name here; a row that points at another id, such as 99,
    // finds none.
    Install({TableOf<MasterLimitedEvent>({{{"limited_event_id", "7"}, {"name", "Harvest Moon Festival"}}}),
             TableOf<MasterLimitedEventPartyBonusLuck>(rows)});
  }
  // The bonus row goes straight to the model and is not installed as a table. Item type and id are
  // fixed because the expectations depend on event and rate alone.
  static std::shared_ptr<const MasterLimitedEventPartyBonus> Row(int32_t event, int32_t rate) {
    auto row = std::make_shared<MasterLimitedEventPartyBonus>();
    row->limited_event_party_bonus_id = 1;
    row->limited_event_id = event;
    row->item_type = 2;
    row->item_id = 1001;
    row->bonus_effect_rate = rate;
    return row;
  }
};

// Rates are in hundredths of a percent, so an effect of 1500 is a percentage of 15. The first
// three values after the name are inputs, the last two the expected results.
struct PartyBonusCase {
  const char* name;
  std::vector<LuckRow> luck;
  int32_t rate, luckValue;
  int32_t effect, percentage;
};

class PartyBonusTable : public PartyBonusTest, public ::testing::WithParamInterface<PartyBonusCase> {};

TEST_P(PartyBonusTable, RateWithTheLuckBonus) {
  const PartyBonusCase& c = GetParam();
  InstallBonus(c.luck);
  LimitedEventPartyBonusModel model(Row(7, c.rate), c.luckValue);
  EXPECT_EQ(model.BonusEffectRate(), c.effect);
  EXPECT_EQ(model.BonusEffectPercentage(), c.percentage);
}

// Luck 60 reaches points 10 and 50 but not 100, so the row of 50 decides: 1500 + 300 = 1800.
// Reached bonuses are not summed, which would give 1900.
const std::vector<LuckRow> kAscending = {{7, 10, 100}, {7, 50, 300}, {7, 100, 500}};

// A point counts as reached when the luck equals it. The negative case gives 100 - 250 = -150,
// which must become -1; rounding down would give -2.
INSTANTIATE_TEST_SUITE_P(PartyBonus, PartyBonusTable,
                         ::testing::Values(PartyBonusCase{"NoLuckRows", {}, 1500, 60, 1500, 15},
                                           PartyBonusCase{"EveryPointAboveTheLuck", kAscending, 1500, 5, 1500, 15},
                                           PartyBonusCase{"AscendingLuck60", kAscending, 1500, 60, 1800, 18},
                                           PartyBonusCase{"LuckExactlyAtAPoint", kAscending, 1500, 100, 2000, 20},
                                           // 100 stored before 50: both reached, the later row (50) decides.
                                           PartyBonusCase{
                                               "OutOfOrderLaterRowDecides", {{7, 100, 500}, {7, 50, 300}}, 1500, 120, 1800, 18},
                                           // Another event's rows never count.
                                           PartyBonusCase{"OtherEventsRowsIgnored", {{8, 0, 900}}, 1500, 60, 1500, 15},
                                           PartyBonusCase{"BelowOnePercent", {}, 99, 0, 99, 0},
                                           PartyBonusCase{"TruncatedTowardZero", {{7, 0, 99}}, 1500, 0, 1599, 15},
                                           PartyBonusCase{"NegativeTruncatedTowardZero", {{7, 0, -250}}, 100, 0, -150, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartyBonusTest, QuestNameOfTheRowsEvent) {
  InstallBonus({});
  EXPECT_EQ(LimitedEventPartyBonusModel(Row(7, 100), 0).QuestName(), "Harvest Moon Festival");
  EXPECT_EQ(LimitedEventPartyBonusModel(Row(99, 100), 0).QuestName(), "") << "no such event";
  // Replacing the row must change both results: the name goes from none (event 99) to that of
  // event 7, and the rate from 100 to 200.
  LimitedEventPartyBonusModel model(Row(99, 100), 0);
  model.SetMasterData(Row(7, 200));
  EXPECT_EQ(model.QuestName(), "Harvest Moon Festival");
  EXPECT_EQ(model.BonusEffectRate(), 200);
}

}  // namespace
}  // namespace Ludra
