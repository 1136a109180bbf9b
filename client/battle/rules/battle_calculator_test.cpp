/*
 * Checks the calculator's formulas one at a time on hand-built units with round stats. The fixture
 * loads the master tables and clears the calculator's shared state; the damage and order tests
 * also seed the one generator that the calculator draws from. Chances, rates and points are
 * compared with exact values, and damage with a second generator that replays the same seed or
 * with limits. One test applies a hit and its counter to the units, so its second half starts from
 * the HP left by the first.
 */
#include "client/battle/rules/battle_calculator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using Calc = BattleCommandCalculator;

std::shared_ptr<PlayerBattleDataModel> Unit(int32_t id, int32_t offense, int32_t defense, int32_t speed, int32_t weight = 1,
                                            int32_t type = 0, int32_t pile = 0) {
  auto m = std::make_shared<UnitModel>();
  m->UnitId = id;
  m->Hp = 10000;
  m->Offense = offense;
  m->Defense = defense;
  m->Speed = speed;
  m->Weight = weight;
  m->Type = type;
  m->MultiStageRate = pile;
  m->HateLimit = 100;
  return PlayerBattleDataModel::Create(true, true, false, "T", m, nullptr, 0, 0, {});
}

class BattleRulesDamage : public BattleMasterFixture {
 protected:
  InGameRandomSingleton& Rng() { return *InGameRandomSingleton::Instance(); }
  void SetUp() override {
    BattleMasterFixture::SetUp();
    InstallBattleMaster();
    Calc::ResetForBattle();
  }
};

TEST_F(BattleRulesDamage, HitTableAndCriticalChance) {
  auto a = Unit(1, 100, 100, 100), b = Unit(2, 100, 100, 100);
  EXPECT_EQ(Calc::CalcHitRate(10000, *a, *b), 10000);
  // A hit of -1 (avoidance buff of 1 on the target) hits on draws 0..7999.
  b->StatusDataGroup.StatusDataList.push_back(
      std::make_shared<UnitStatusData>(UnitStatusType::Buff, 230, 1.0f, 3, 0, 0, 10, 0, 0));
  EXPECT_EQ(Calc::CalcHitRate(10000, *a, *b), 8000);
  b->StatusDataGroup.StatusDataList.back()->DetailDataList[0].EffectValue = 25.0f;
  // The entry's own limit rises above its new value of 25, so the hold at -10 does not come from
  // this entry. 8 / 19 is 0.42105, cut to 4210 ten-thousandths.
  b->StatusDataGroup.StatusDataList.back()->LimitValue = 100;
  EXPECT_EQ(Calc::CalcHitRate(10000, *a, *b), 4210);  // held at -10: 8/19
  EXPECT_FLOAT_EQ(Calc::CalcCriticalRate(*a, *b, nullptr), 0.015625f);
  auto test = InGameRandomSingleton::PercentTestOf(0.015625f * 100.0f);
  EXPECT_EQ(test.bound, 1000000);
  EXPECT_EQ(test.threshold, 15625);
}

TEST_F(BattleRulesDamage, StageCountsAndFavorableTypes) {
  auto heavy = Unit(1, 100, 100, 100, 2), target = Unit(2, 100, 100, 100);
  EXPECT_EQ(Calc::CalcMultiStageCount(*heavy, *target, nullptr), 1);  // x = 0.192
  auto light = Unit(3, 100, 100, 300, 0, 1, 10), speedType = Unit(4, 100, 100, 100, 0, 3);
  light->PrevTurnMode = CommandMode::Charge;
  EXPECT_EQ(Calc::CalcMultiStageCount(*light, *speedType, nullptr), 8);  // x = 7.8
  using T = UnitType;
  struct Case {
    T a, t;
    int32_t want;
  };
  // Power beats Speed, Speed beats Technic and Technic beats Power; the losing side of such a pair
  // gets -1. IsEffectiveUnitType accepts the 1 alone, so 0 and -1 look the same there.
  const Case cases[] = {{T::Strength, T::None, 1},  {T::None, T::Power, 0},    {T::Wisdom, T::Heart, 1},
                        {T::Heart, T::Power, 0},    {T::Power, T::Wisdom, 0},  {T::Power, T::Speed, 1},
                        {T::Power, T::Technic, -1}, {T::Speed, T::Technic, 1}, {T::Technic, T::Power, 1},
                        {T::Technic, T::Speed, -1}, {T::Speed, T::Speed, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(Calc::IsFavorableType(c.a, c.t), c.want) << static_cast<int>(c.a) << "/" << static_cast<int>(c.t);
  EXPECT_FLOAT_EQ(Calc::CalcModeOffset(CommandMode::Guard), -0.25f);
  EXPECT_FLOAT_EQ(Calc::CalcModeOffset(CommandMode::Charge), 0.25f);
}

TEST_F(BattleRulesDamage, NormalHitOfOffence1000OnDefence900) {
  auto a = Unit(1, 1000, 100, 100, 2), b = Unit(2, 100, 900, 100);
  const int32_t seed = 4242;
  Rng().SetUp(seed);
  // A second generator with the same seed replays the draws by hand. It has to use the
  // calculator's order and bounds: a draw added or swapped on either side shifts the ones after
  // it, and the expected damage no longer fits.
  BattleRandomGenerator plain(seed);
  auto d = Calc::CalcDamageMultiStage(*a, *b, AttackGenre::Physics, nullptr, 0.0f);
  EXPECT_EQ(Rng().CurrentCallCount(), 3);  // avoidance, critical, spread
  bool avoided = plain.NextRange(0, 10000) >= 10000;
  bool critical = plain.NextRange(0, 1000000) < 15625;
  float spread = static_cast<float>(plain.NextRange(-20, 21)) / 1000.0f;
  EXPECT_FALSE(avoided);
  EXPECT_EQ(d.IsCritical, critical);
  // base 1000 - floor(900 / 30) = 970; stages 1; the defence root sqrt(900) / 30 is 1.
  float sum = 0.0f + 1.0f + 0.0f + (critical ? 0.5f : 0.0f) + 0.0f + 0.0f + 0.0f + 0.0f + 0.0f + spread + 0.0f;
  EXPECT_EQ(d.Damage, static_cast<int64_t>(std::floor(970.0f * (1.0f * (1.0f * sum / 1.0f)))));
  EXPECT_GE(d.Damage, 950);
  EXPECT_LE(d.Damage, 1470);
}

TEST_F(BattleRulesDamage, ADefenceOfZeroKeepsTheDamageFinite) {
  auto a = Unit(1, 1000, 100, 100), b = Unit(2, 100, 0, 100);
  Rng().SetUp(1);
  auto d = Calc::CalcDamageMultiStage(*a, *b, AttackGenre::Physics, nullptr, 0.0f);
  // The root of the defence ends up as a divisor, which a defence of 0 would make zero; it stands
  // at 1/30 instead. A sum of 0.98 then gives 29400 and one of 1.52 gives 45600, both within the
  // limits.
  EXPECT_GT(d.Damage, 1000 * 29);  // rate / (1 / 30)
  EXPECT_LT(d.Damage, 1000 * 46);
}

TEST_F(BattleRulesDamage, StunPointsCountersAndDamageCut) {
  auto a = Unit(1, 100, 100, 100), b = Unit(2, 100, 100, 100);
  OneDamageDetailData d;
  struct Case {
    int64_t damage;
    int32_t want;
  };
  // HP limit 10000: 0.9 % gives nothing; 10 % gives floor(0.5 + 5 x 0.9^1.5); 50 % and more give floor(0.5 + 5 x 4.9^0.3).
  const Case cases[] = {{90, 0}, {1000, 4}, {5000, 8}, {9000, 8}};
  // The powered term is (damage in percent of the HP limit - 1) / 10. At 10 % that is 0.9, and 0.5
  // + 4.27 = 4.77 is cut to 4. At 90 % the share is held at 50 %; without that hold the result
  // would be 10.
  for (const Case& c : cases) {
    d.Damage = c.damage;
    EXPECT_EQ(Calc::CalcStunPoint(*a, *b, d, nullptr), c.want) << c.damage;
  }
  d.IsCritical = true;
  d.Damage = 5000;
  EXPECT_EQ(Calc::CalcStunPoint(*a, *b, d, nullptr), 10);
}

TEST_F(BattleRulesDamage, ApplyingAHitAndItsCounter) {
  UnitPtr a = Unit(1, 100, 100, 100), b = Unit(2, 100, 100, 100);
  InGameOneEffectResultData effect;
  auto counter = std::make_shared<OneDamageDetailData>();
  counter->IsCounterData = counter->IsCounterHappened = true;
  counter->Damage = 300;
  auto hit = std::make_shared<OneDamageDetailData>();
  hit->Damage = 20000;
  Calc::ApplyAttackResultMultiStage(effect, a, b, counter, hit, nullptr);
  EXPECT_EQ(a->CurrentHp(), 9700);
  EXPECT_TRUE(b->IsDead());
  ASSERT_EQ(effect.DeadUnitList.size(), 1u);
  EXPECT_EQ(effect.DeadUnitList[0], b);
  ASSERT_EQ(effect.DamageUnitDataList.size(), 1u);
  ASSERT_EQ(effect.DamageUnitDataList[0].DamageList.size(), 1u);
  EXPECT_EQ(effect.DamageUnitDataList[0].DamageList[0].CountDamageData, counter);

  // Hurting oneself without leave to die leaves 1 HP; a counter that did not happen deals nothing.
  InGameOneEffectResultData self;
  auto own = std::make_shared<OneDamageDetailData>(), none = std::make_shared<OneDamageDetailData>();
  own->Damage = 20000;
  none->Damage = 500;
  Calc::ApplyAttackResultMultiStage(self, a, a, none, own, nullptr);
  // The hit's record is lowered in place: the unit stands at 9700 after the counter above, so
  // 20000 becomes 9699. A caller that needs the full amount has to read it before this call.
  EXPECT_EQ(own->Damage, 9699);
  EXPECT_EQ(a->CurrentHp(), 1);
  EXPECT_TRUE(self.DeadUnitList.empty());
}

TEST_F(BattleRulesDamage, HealHateAndSpFormulas) {
  EXPECT_EQ(Calc::CalcHatePoint(3.5f, 1.0), 3);
  EXPECT_EQ(Calc::CalcHatePoint(3.5f, 0.0), 0);
  EXPECT_EQ(Calc::CalcHatePoint(3.5f, 11.0), 38);  // floor(35 x 1^0.3 + 3.5)
  EXPECT_EQ(Calc::CalcHatePoint(2.5f, 5.0), 8);    // floor(25 x 0.4^1.5 + 2.5) = floor(8.82)
  EXPECT_EQ(Calc::GetHateCalcText(8, 2.5f, 5.0), "hate 8 (corrected 8) = floor(2.5 x 10 x ((5 - 1) / 10) ^ 1.5 + 2.5)");
  EXPECT_EQ(Calc::GetHateCalcText(30, 3.5f, 11.0), "hate 38 (corrected 30) = floor(3.5 x 10 x ((11 - 1) / 10) ^ 0.3 + 3.5)");
  EXPECT_DOUBLE_EQ(Calc::CalcHateBasePointOfHeal(100, false), 1.0);
  EXPECT_DOUBLE_EQ(Calc::CalcHateBasePointOfHeal(1000, true), 2.5);
  auto target = Unit(5, 100, 100, 100);
  // 5 of 10000 HP is 0.05 %, yet the base point is 1. A smaller one would make (base - 1) negative
  // under a fractional power.
  EXPECT_DOUBLE_EQ(Calc::CalcHateBasePointOfAttack(5, *target), 1.0);
  EXPECT_FLOAT_EQ(Calc::GetRarityRateOfCalcHeal(9), 0.5f);
  EXPECT_FLOAT_EQ(Calc::GetLevelRateOfCalcHeal(91), 1.5f);
  EXPECT_FLOAT_EQ(Calc::GetRollRateOfCalcHeal(4), 1.2f);
  Rng().SetUp(3);
  for (int i = 0; i < 50; ++i) {
    // The order value contains a draw, so fifty results are held to a range.
    int32_t v = Calc::CalcOrderValue(*Unit(6, 1, 1, 101));
    EXPECT_GE(v, 47);
    EXPECT_LE(v, 53);
  }
}

}  // namespace
}  // namespace Ludra
