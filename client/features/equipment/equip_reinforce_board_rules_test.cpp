/*
 * Checks the board rules with tables of cases, each a base, a preview and the expected result. S
 * makes a sword from level, limit break and experience, and the fixture's tables supply its caps
 * and experience needs. The rows cover the branches of both functions, so a changed order of cases
 * there shows up here.
 */
#include "client/features/equipment/equip_reinforce_board_rules.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/features/equipment/testing/equipment_test_tables.h"

namespace Ludra {
namespace {

using namespace equipment_testing;  // NOLINT: the fixture's ids read as names
using Rules = EquipReinforceBoardRules;

class EquipReinforceBoardTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    Install(EquipmentTables());
  }
  // The sword: caps 10/15/20/25/30 at limit breaks 0..4, 100 experience a level.
  static EquipmentInfoModel S(int32_t level, int32_t limitBreak, int32_t exp) {
    return EquipmentInfoModel(kSword3, level, limitBreak, exp);
  }
};

TEST_F(EquipReinforceBoardTest, GaugesFollowTheTable) {
  struct Case {
    const char* what;
    EquipmentInfoModel before, after;
    Rules::Gauges gauges;
  };
  // With 100 experience a level, 40 held gives 0.4. The row that rises to the cap holds 300, yet
  // its preview stays at 1 because reaching the cap overrides the ratio.
  const Case cases[] = {
      {"at the cap, nothing more", S(10, 0, 0), S(10, 0, 0), {1, 0}},
      {"at the cap, only a limit break", S(10, 0, 0), S(10, 1, 0), {0, 1}},
      {"level up below the cap", S(3, 0, 20), S(5, 0, 40), {0, 0.4f}},
      {"level up to the cap", S(8, 0, 0), S(10, 0, 300), {0, 1}},
      {"experience without a level", S(3, 0, 20), S(3, 0, 70), {0.2f, 0.7f}},
      {"nothing selected", S(3, 0, 20), S(3, 0, 20), {0.2f, 0}},
  };
  // Gauges compare through the defaulted operator==, so the floats have to match exactly, without
  // tolerance.
  for (const Case& c : cases) EXPECT_EQ(Rules::ExpGauge(c.before, c.after), c.gauges) << c.what;
}

TEST_F(EquipReinforceBoardTest, NextLevelLineFirstMatchingRow) {
  using L = Rules::NextLine;
  struct Case {
    const char* what;
    EquipmentInfoModel before, after;
    Rules::NextLevel line;
  };
  // The values are what is left of 100: 100 - 40 = 60 after the level-up, 100 - 20 = 80 with
  // nothing gained and 100 - 70 = 30 on the same level.
  const Case cases[] = {
      {"fully grown", S(30, 4, 0), S(30, 4, 0), {L::NextExperience, 0, false}},
      {"reaching the cap below the last limit break", S(8, 0, 0), S(10, 0, 0), {L::LimitBreakPossible, 0, false}},
      {"level up", S(3, 0, 20), S(5, 0, 40), {L::NextExperience, 60, true}},
      {"nothing more", S(3, 0, 20), S(3, 0, 20), {L::NextExperience, 80, false}},
      {"more experience, same level", S(3, 0, 20), S(3, 0, 70), {L::NextExperience, 30, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rules::NextLvExpText(c.before, c.after), c.line) << c.what;
  EXPECT_TRUE(Rules::IsPredictedLevelShown(S(10, 0, 0), S(10, 1, 0)));  // the cap moves to 15
  // Level 3 and cap 10 are the same on both sides; more experience alone does not bring up the
  // predicted level.
  EXPECT_FALSE(Rules::IsPredictedLevelShown(S(3, 0, 20), S(3, 0, 70)));
}

}  // namespace
}  // namespace Ludra
