#include "client/battle/rules/skill_option.h"

#include <gtest/gtest.h>

#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

TEST(BattleRulesOption, PointsByLevelBand) {
  struct Case {
    std::array<int32_t, 6> points;
    int32_t level;
    int32_t want;
  };
  const std::array<int32_t, 6> two{100, 200, 0, 0, 0, 0};
  const std::array<int32_t, 6> three{100, 200, 300, 0, 0, 0};
  const std::array<int32_t, 6> full{100, 200, 300, 400, 500, 600};
  const Case cases[] = {
      {two, 1, 100},   {two, 10, 147},  {two, 19, 194},  {three, 20, 200}, {three, 30, 250}, {three, 40, 300},
      {three, 90, 300}, {full, 85, 525}, {full, 100, 600}, {{100, 0, 0, 0, 0, 0}, 55, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkillOption::PointByLevel(c.points, c.level, false), c.want) << c.level;
    EXPECT_EQ(SkillOption::PointByLevel(c.points, c.level, true), c.want) << c.level;
  }
}

TEST(BattleRulesOption, PointsBySpGauge) {
  struct Case {
    float sp;
    float want;
  };
  // Point 100, level-5 point 500: the offset is a quarter per gauge above the first.
  const Case cases[] = {{100, 100}, {125, 200}, {150, 300}, {200, 500}, {99, 0}, {-1, 100}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SkillOption::PointBySp(100, 500, c.sp), c.want) << c.sp;
  EXPECT_EQ(SpGauge::GetSpGaugeCount(350), 11);
  EXPECT_FLOAT_EQ(SpGauge::GetSpGaugeCountRate(350), 11.0f);
  EXPECT_EQ(SpGauge::GetSpGaugeCount(99), 0);
  EXPECT_EQ(SpGauge::GetSpRoundPercentage(0), 0);
  EXPECT_EQ(SpGauge::GetSpRoundPercentage(3), 150);
  EXPECT_EQ(SpGauge::GetSpRoundPercentage(-2), 100);
  EXPECT_FLOAT_EQ(SpGauge::GetSpRateFromOverdriveLevel(4), 1.35f);
  EXPECT_FLOAT_EQ(SpGauge::GetSpRateFromOverdriveLevel(9), 1.0f);
}

class BattleRulesOptionMaster : public battle_testing::BattleMasterFixture {};

TEST_F(BattleRulesOptionMaster, ValidityAndEffectModels) {
  using battle_testing::S;
  AddBuff(battle_testing::BuffId(1), 100, 3, 0);
  AddDetail({1, 10, battle_testing::BuffId(1), 100});
  AddDetail({2, 10, battle_testing::BuffId(2), 100});  // no effect row
  AddPassiveDetail({3, 20, 800'000'001, 100});         // steal of a passive skill
  damages.push_back({{"parameter_id", "5"}, {"target", "4"}, {"hit_number", "2"}, {"max_bonus_hit_number", "3"}, {"bonus_hit_rate", "0"},
                     {"tribe_killer_kind", "460"}, {"tribe_killer_rate", "250000"}});
  AddDetail({4, 10, 5, 100});
  InstallBattleMaster();
  EXPECT_TRUE(SkillOption::Active(1, 1)->IsValidOption());
  EXPECT_EQ(SkillOption::Active(1, 1)->EffectParameter()->LimitValue(), 100);  // no limit row
  EXPECT_FALSE(SkillOption::Active(2, 1)->IsValidOption());
  EXPECT_FALSE(SkillOption::Passive(3, 1)->IsValidOption());
  EXPECT_EQ(SkillOption::Passive(3, 1)->EffectParameter(), nullptr);
  EXPECT_FALSE(SkillOption::Active(99, 1)->IsValidOption());
  auto damage = SkillOption::Active(4, 1)->EffectParameter();
  EXPECT_EQ(damage->Target(), SkillEnum::Target::MySelf);
  EXPECT_TRUE(damage->CanSuicide());
  EXPECT_TRUE(damage->IsSelfDamage());
  EXPECT_FALSE(damage->HasBonusHit());
  using A = SkillEnum::AbnormalType;
  EXPECT_FLOAT_EQ(damage->GetAbnormalExploitRate({A::Petrify}), 0.0f);
  EXPECT_FLOAT_EQ(damage->GetAbnormalExploitRate({A::Poison}), 0.25f);
}

}  // namespace
}  // namespace Ludra
