/*
 * Runs the heal, drain, turn-end damage, regeneration, parry and SP rules of the calculator on
 * small hand-made units. The fixture fills the master rows, seeds the shared random generator and
 * resets the calculator's battle state before each test. Results travel through the containers the
 * calculator works on: earlier damage is put into a command result, and a call then changes the
 * unit's HP, its statuses or the result passed in. Most expected numbers sit where rounding shows,
 * so a change from floor to round, or from single to double precision, breaks them.
 */
#include <gtest/gtest.h>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using Calc = BattleCommandCalculator;

// The first number of a detail is the skill that SkillOption::Active asks for, the third links it
// to a recover row, and the last is its strength. That strength is in ten-thousandths for skills 1
// and 2 (15000 is 150 %, 5000 is 50 %) but plain points for skill 3.
class BattleRulesHeal : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    recovers.push_back({{"parameter_id", "200000001"}, {"kind", "100"}, {"target_id", "1"}, {"target", "0"}, {"range", "0"}});
    recovers.push_back({{"parameter_id", "200000002"}, {"kind", "100"}, {"target_id", "3"}, {"target", "2"}, {"range", "0"}});
    recovers.push_back({{"parameter_id", "200000003"}, {"kind", "100"}, {"target_id", "0"}, {"target", "0"}, {"range", "0"}});
    AddDetail({1, 1, 200'000'001, 15000});
    AddDetail({2, 1, 200'000'002, 5000});
    AddDetail({3, 1, 200'000'003, 4});
    InstallBattleMaster();
    // The generator and the calculator's battle state are reached without an object of the test,
    // so both are set again here; otherwise one test's draws and counters would carry into the
    // next.
    InGameRandomSingleton::Instance()->SetUp(11);
    Calc::ResetForBattle();
  }
  // A maximum of 1000 HP keeps shares easy to read: 10 % is about 100.
  static std::shared_ptr<PlayerBattleDataModel> Unit(int32_t id, int32_t overdriveLevel = 1) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 1000;
    m->Offense = 100;
    m->Defense = 100;
    m->Speed = 100;
    m->Rarity = 3;
    m->Level = 5;
    m->OverdriveLevel = overdriveLevel;
    return PlayerBattleDataModel::Create(true, true, false, "H", m, nullptr, 0, 0, {});
  }
  // For ailments and regeneration the value is a share in ten-thousandths of the maximum HP; count
  // is the number of uses, which the tests see fall from 2 to 1.
  static UnitStatusPtr Status(UnitStatusType t, int32_t id, float value, int32_t count = 0) {
    return std::make_shared<UnitStatusData>(t, id, value, 3, count, 0, 0, 0, 0);
  }
};

TEST_F(BattleRulesHeal, HealAmountsByCalculationType) {
  auto healer = Unit(1), target = Unit(2);
  InGameOneCommandResultData result;
  auto share = SkillOption::Active(1, 1);
  // 150 % of 1000 would be 1500, so this also proves the cut at the HP limit.
  EXPECT_EQ(Calc::CalcHealValue(*share, *healer, target->DHpLimit(), *share->EffectParameter()->ToActiveRecover(), result),
            1000);  // capped at the maximum
  auto drain = SkillOption::Active(2, 1);
  auto effect = std::make_shared<InGameOneEffectResultData>();
  auto hit = std::make_shared<OneDamageDetailData>();
  // An odd damage makes the half 200.5, which tells floor from rounding up.
  hit->Damage = 401;
  effect->DamageUnitDataList.push_back({target, {{hit, nullptr}}});
  result.EffectResultList.push_back(effect);
  EXPECT_EQ(Calc::CalcHealValue(*drain, *healer, 1000.0, *drain->EffectParameter()->ToActiveRecover(), result),
            200);  // floor(401 x 0.5)
  auto normal = SkillOption::Active(3, 1);
  // The generator is shared, so the test compares the call count before and after instead of
  // expecting a fixed total.
  int32_t before = InGameRandomSingleton::Instance()->CurrentCallCount();
  // Points 4: the random part draws from Range(0, 0); floor(1.0 x (0.9 x (1.0 x 4))) = 3.
  EXPECT_EQ(Calc::CalcNormalHeal(*normal, *healer), 3);
  EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), before + 1);
}

TEST_F(BattleRulesHeal, DrainHealsAndAddsToTheDrainValue) {
  auto healer = Unit(1);
  // Starting at 100 leaves 900 HP of room, so the drained 300 (600 x 0.5) is not cut by the limit.
  healer->SetCurrentHp(100);
  InGameOneCommandResultData result;
  auto prior = std::make_shared<InGameOneEffectResultData>();
  auto hit = std::make_shared<OneDamageDetailData>();
  hit->Damage = 600;
  prior->DamageUnitDataList.push_back({Unit(9), {{hit, nullptr}}});
  result.EffectResultList.push_back(prior);
  InGameOneEffectResultData effect;
  effect.TargetUnitList.push_back(std::make_shared<TargetUnitData>(healer));
  Calc::CalcHeal(healer, SkillOption::Active(2, 1), effect, result);
  EXPECT_EQ(effect.DrainValueData.DrainValue, 300);
  // A drain is reported through DrainValueData alone; an entry here as well would report the same
  // heal twice.
  EXPECT_TRUE(effect.HealUnitDataList.empty());
  EXPECT_EQ(healer->CurrentHp(), 400);
}

TEST_F(BattleRulesHeal, TurnEndDamageStopsAtDeath) {
  auto u = Unit(1);
  u->StatusDataGroup.AddManualStatus(Status(UnitStatusType::Abnormal, 200, 10000.0f));  // poison: the whole HP
  u->StatusDataGroup.AddManualStatus(Status(UnitStatusType::Abnormal, 225, 1000.0f));
  u->StatusDataGroup.AddManualStatus(Status(UnitStatusType::Abnormal, 230, 1000.0f));
  InGameTurnCommandResultData turn;
  Calc::CalcAbnormalDamage(turn, u);
  // Three ailments but one entry: 10000 x 0.0001f rounds to exactly 1, poison takes all 1000 HP,
  // and the rest are skipped for a dead unit.
  ASSERT_EQ(turn.AbnormalDamageList.size(), 1u);
  EXPECT_EQ(turn.AbnormalDamageList[0].Type, SkillEnum::AbnormalType::Poison);
  EXPECT_TRUE(turn.AbnormalDamageList[0].IsDeadByThisDamage);
  auto v = Unit(2);
  v->StatusDataGroup.AddManualStatus(Status(UnitStatusType::Abnormal, 225, 1000.0f));
  v->StatusDataGroup.AddManualStatus(Status(UnitStatusType::Abnormal, 230, 500.0f));
  InGameTurnCommandResultData second;
  Calc::CalcAbnormalDamage(second, v);
  // Bleeding before burn. The share is taken in single precision: 1000 x 0.0001f rounds to
  // 0.099999994f, so 10 % of 1000 HP is 99 (and 5 % is 49) on every copy of the client.
  ASSERT_EQ(second.AbnormalDamageList.size(), 2u);
  EXPECT_EQ(second.AbnormalDamageList[0].Type, SkillEnum::AbnormalType::Bleeding);
  EXPECT_EQ(second.AbnormalDamageList[0].Damage, 99);
  EXPECT_EQ(second.AbnormalDamageList[1].Damage, 49);
  // Regeneration heals and spends a use.
  auto r = Unit(3);
  r->SetCurrentHp(500);
  r->StatusDataGroup.AddManualStatus(Status(UnitStatusType::Advantage, 100, 1000.0f, 2));
  InGameTurnCommandResultData third;
  Calc::CalcRegeneValue(third, r);
  // 500 + 99, not 600: regeneration has the same single precision share as the ailments.
  EXPECT_EQ(r->CurrentHp(), 599);
  EXPECT_EQ(r->StatusDataGroup.StatusDataList[0]->DetailDataList[0].EffectCount, 1);
}

TEST_F(BattleRulesHeal, ParryNoEffectAndSpRounding) {
  auto attacker = Unit(1), parrier = Unit(2);
  parrier->StatusDataGroup.AddManualStatus(Status(UnitStatusType::Advantage, 301, 100.0f, 2));
  OneDamageDetailData hit;
  hit.Damage = 400;
  // The hit is changed in place: the parry empties its damage, while the answer to the attacker
  // comes back as a separate result.
  auto counter = Calc::CalcCounterDamage(hit, *attacker, *parrier, nullptr);
  EXPECT_TRUE(hit.IsParry);
  EXPECT_EQ(hit.Damage, 0);
  EXPECT_TRUE(counter->IsCounterHappened);
  EXPECT_GE(counter->Damage, 400);  // the parry rate of 100 % answers with the whole hit (2.5 x on a critical)
  EXPECT_EQ(parrier->StatusDataGroup.StatusDataList[0]->DetailDataList[0].EffectCount, 1);

  auto shielded = Unit(3);
  shielded->StatusDataGroup.AddManualStatus(Status(UnitStatusType::Advantage, 710, 0.0f, 2));
  OneDamageDetailData physical;
  physical.Damage = 300;
  physical.Genre = AttackGenre::Physics;
  Calc::CalcDamageStep2(physical, *attacker, *shielded, nullptr);
  EXPECT_TRUE(physical.IsNoEffect);
  EXPECT_EQ(physical.Damage, 0);
  EXPECT_EQ(shielded->StatusDataGroup.StatusDataList[0]->DetailDataList[0].EffectCount, 1);

  // Each SP gain is rounded up on its own: 3 x 1.1 twice is 4 + 4, not ceil(6.6).
  auto od2 = Unit(4, 2);
  InGameOneCommandResultData result;
  result.RegistOrAddSp(od2, 3);
  result.RegistOrAddSp(od2, 3);
  EXPECT_EQ(result.GetUnitGetSp(od2), 8);
  // A unit that never gained SP reads as 0.
  EXPECT_EQ(result.GetUnitGetSp(attacker), 0);
}

}  // namespace
}  // namespace Ludra
