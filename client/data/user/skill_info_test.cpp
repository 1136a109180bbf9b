// The skill slot's master rows (the limit-break row of count 1 for a count of 0), its gauge and
// caps, and what one limit break of it costs and gives.
#include <gtest/gtest.h>

#include "client/data/master/tables/skill.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/skill_limit_break_conditions.h"

namespace Ludra {
namespace {
using master_testing::Row;
using master_testing::TableOf;

// Installs a small set of skill tables. Active skill 10 has condition rows for the counts 1 and 2,
// passive skill 40 only for the count 2, so a test chooses its row by skill and count.
class SkillInfoTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Materials and money are the same in every row; only the three bonuses vary. The third
    // material is left out, and the tests expect it to read as 0.
    auto conditions = [](int skill, int lb, int hp, int offense, int defense) {
      return Row{{"skill_id", std::to_string(skill)},
                 {"limit_break", std::to_string(lb)},
                 {"unit_skill_limit_break_material_id1", "7"},
                 {"count1", "2"},
                 {"unit_skill_limit_break_material_id2", "8"},
                 {"count2", "1"},
                 {"money", "3000"},
                 {"hp_bonus", std::to_string(hp)},
                 {"offense_bonus", std::to_string(offense)},
                 {"defense_bonus", std::to_string(defense)}};
    };
    Install({TableOf<MasterSkillActive>({{{"skill_id", "10"}, {"name", "Slash"}}}),
             TableOf<MasterSkillPassive>({{{"skill_id", "40"}, {"name", "Guard"}}}),
             TableOf<MasterUnitSkillLevel>({{{"level", "1"}, {"exp_max", "40"}}, {{"level", "20"}, {"exp_max", "0"}}}),
             TableOf<MasterUnitSkillLimitBreak>(
                 {{{"limit_break", "1"}, {"level_max", "10"}}, {{"limit_break", "2"}, {"level_max", "20"}}}),
             TableOf<MasterSkillActiveLimitBreakConditions>({conditions(10, 1, 0, 5, 7), conditions(10, 2, 0, 0, 0)}),
             TableOf<MasterSkillPassiveLimitBreakConditions>({conditions(40, 2, 3, 0, 0)})});
  }
  // The slot's maximum is fixed at 2 limit breaks, so only a count of 2 makes it full in the cases
  // below.
  static SkillInfoModel Active(int32_t level, int32_t exp, int32_t limitBreak) {
    SkillInfoModel m;
    m.SkillNumber = 2;
    m.Skill = std::make_shared<LudraUnitActiveSkillModel>(1, 10, level, exp, limitBreak);
    m.SkillLimitBreakMax = 2;
    return m;
  }
};

TEST_F(SkillInfoTest, RowsCapsAndGaugeOfASkillSlot) {
  struct Case {
    int32_t level, exp, limitBreak;
    int32_t levelMax;
    float rate;
    bool atCap, limitBreakMax, released;
  };
  // In the first row 10 of the 40 points needed at level 1 give 0.25, and the cap is 10. In the
  // third, level 20 meets the cap of 20 and the count 2 meets the maximum. The last has level 0,
  // which counts as not released and has no level row, so its gauge is empty.
  const Case cases[] = {
      {1, 10, 0, 10, 0.25f, false, false, true},  // count 0 reads the row of count 1
      {1, 10, 1, 10, 0.25f, false, false, true},
      {20, 0, 2, 20, 0.0f, true, true, true},  // a need of 0 reads as an empty gauge
      {0, 0, 1, 10, 0.0f, false, false, false},
  };
  for (const auto& c : cases) {
    const SkillInfoModel m = Active(c.level, c.exp, c.limitBreak);
    EXPECT_EQ(m.SkillNo(), 2);
    EXPECT_EQ(m.Id(), 10);
    EXPECT_EQ(m.CurrentLevelMax(), c.levelMax) << c.level << "/" << c.limitBreak;
    // Exact comparison of floats works here because 0.25 and 0 have exact binary forms; a case
    // such as 0.1 could need a tolerance.
    EXPECT_EQ(m.ExpRate(), c.rate) << c.level;
    EXPECT_EQ(m.IsCurrentLevelMax(), c.atCap) << c.level;
    EXPECT_EQ(m.IsLimitBreakMax(), c.limitBreakMax) << c.limitBreak;
    EXPECT_EQ(m.IsRelease(), c.released) << c.level;
  }
}

TEST_F(SkillInfoTest, LimitBreakConditionsOfTheSkillsOwnCountAndTheFirstBonus) {
  // The count 1 selects the row of limit break 1, not the one after it; that row holds the bonuses
  // 0, 5 and 7.
  const SkillLimitBreakConditionsModel next(Active(10, 0, 1));
  EXPECT_EQ(next.SkillId, 10);
  EXPECT_EQ(next.LimitBreakCount, 1);
  EXPECT_EQ(next.UseLimitBreakMaterialId1, 7);
  EXPECT_EQ(next.UseLimitBreakMaterialCount1, 2);
  EXPECT_EQ(next.UseLimitBreakMaterialId2, 8);
  EXPECT_EQ(next.UseLimitBreakMaterialId3, 0);
  EXPECT_EQ(next.Money, 3000);
  // The HP bonus is 0 and is passed over, so the offense bonus of 5 is taken with type 2, and the
  // defense bonus of 7 is not reported.
  EXPECT_EQ(next.Bonus(), 5) << "offense comes before defense";
  EXPECT_EQ(next.BonusType(), 2);
  EXPECT_EQ(next.BonusTypeString(), "StatusOffense");
  EXPECT_EQ(next.LimitBreakMax, 0) << "no constructor sets it";

  SkillInfoModel passive;
  // Skill 40 with a count of 2 matches the only passive row, whose HP bonus of 3 gives type 1.
  passive.Skill = std::make_shared<LudraPassiveSkillModel>(40, 1, 0, 2);
  const SkillLimitBreakConditionsModel hp(passive);
  EXPECT_EQ(hp.BonusType(), 1);
  EXPECT_EQ(hp.Bonus(), 3);

  const SkillLimitBreakConditionsModel none(Active(10, 0, 2));  // a row without a bonus
  EXPECT_EQ(none.Bonus(), 0);
  EXPECT_EQ(none.BonusType(), 0);
  EXPECT_EQ(none.BonusTypeString(), "");
  // A row that exists but has three zero bonuses leaves a message in the log, besides answering 0
  // and an empty type string.
  EXPECT_TRUE(world_->LogContains("gives no bonus"));
  // No row has the count 5. Even the skill id stays 0 although the slot holds skill 10, which
  // tells this case from a row without a bonus.
  const SkillLimitBreakConditionsModel missing(Active(10, 0, 5));
  EXPECT_EQ(missing.SkillId, 0) << "no row: all 0";
}

}  // namespace
}  // namespace Ludra
