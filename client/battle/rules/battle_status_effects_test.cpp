// Statuses, provocation, steal, dispel and triggers on their targets, each rule at the inputs
// that decide it: an earlier miss of the same command, the absolute dispel, a third overlap of a
// status whose maximum is 2, a provocation on either side, a trigger option, the steal's skips
// and repeats.
#include <gtest/gtest.h>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using Calc = BattleCommandCalculator;

// Detail manage ids of the options below.
enum StatusDetail : int32_t {
  kDebuffSure = 1,      // a debuff of hit rate 10000
  kDebuffNever = 2,     // a debuff of hit rate 0
  kBuff = 3,            // an attack buff
  kDispelSure = 4,      // a buff dispel of hit rate 10000, by formula
  kDispelNever = 5,     // a buff dispel of hit rate 0, by formula
  kDispelAbsolute = 6,  // a buff dispel of hit rate 0, absolute
  kProvocation = 7,     // a provocation of 30
  kTrigger = 8,         // a buff given by a trigger
  kHighRegene1 = 9,     // the high regeneration at overlap 1 (of at most 2), point 100
  kHighRegene2 = 10,    // the same at overlap 2, point 200
  kSteal = 11,          // a steal of hit rate 10000
};

class BattleRulesStatusEffects : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    AddDebuff(DebuffId(1), 100, 3, 0, 10000);
    AddDebuff(DebuffId(2), 100, 3, 0, 0);
    AddBuff(BuffId(1), 100, 3, 0);
    auto dispel = [this](int32_t id, int32_t hitRate, int32_t calcType) {
      dispels.push_back({{"parameter_id", S(id)},
                         {"kind", "100"},
                         {"target_id", S(calcType)},
                         {"target", "1"},
                         {"range", "0"},
                         {"hit_rate", S(hitRate)},
                         {"effect_value", "0"},
                         {"exclude", "0"}});
    };
    dispel(DispelId(1), 10000, 0);
    dispel(DispelId(2), 0, 0);
    dispel(DispelId(3), 0, 2);
    AddAdvantage(AdvantageId(1), 330, 3, 0);
    advantages.push_back({{"parameter_id", S(AdvantageId(2))},
                          {"kind", "110"},
                          {"target", "2"},
                          {"range", "0"},
                          {"turn", "3"},
                          {"count", "0"},
                          {"overrap_count", "1"},
                          {"max_overrap", "2"}});
    advantages.push_back({{"parameter_id", S(AdvantageId(3))},
                          {"kind", "110"},
                          {"target", "2"},
                          {"range", "0"},
                          {"turn", "3"},
                          {"count", "0"},
                          {"overrap_count", "2"},
                          {"max_overrap", "2"}});
    AddDetail({kDebuffSure, 1, DebuffId(1), 100});
    AddDetail({kDebuffNever, 1, DebuffId(2), 100});
    AddDetail({kBuff, 1, BuffId(1), 100});
    AddDetail({kDispelSure, 1, DispelId(1), 100});
    AddDetail({kDispelNever, 1, DispelId(2), 100});
    AddDetail({kDispelAbsolute, 1, DispelId(3), 100});
    AddDetail({kProvocation, 1, AdvantageId(1), 30});
    AddDetail({kTrigger, 1, BuffId(1), 100, 0, 5});
    triggers.push_back(
        {{"trigger_id", "5"}, {"kind", "2"}, {"threshold", "50"}, {"target_id", "2"}, {"target", "2"}, {"turn", "-1"}});
    AddDetail({kHighRegene1, 1, AdvantageId(2), 100});
    AddDetail({kHighRegene2, 1, AdvantageId(3), 200});
    steals.push_back({{"parameter_id", "800000001"}, {"hit_rate", "10000"}});
    AddDetail({kSteal, 1, 800'000'001, 100});
    actives.push_back({{"skill_id", "1"}, {"name", "S"}, {"cost", "0"}});
    extra.push_back(TableOf<MasterSkillActiveEffectSteal>(steals));
    extra.push_back(TableOf<MasterEnemy>({PlainEnemyRow({{"hate_threshold", "1000"}})}));
    extra.push_back(TableOf<MasterEnemyAi>({}));
    extra.push_back(TableOf<MasterWeaponGenre>({}));
    InstallBattleMaster();
    InGameRandomSingleton::Instance()->SetUp(3);
    Calc::ResetForBattle();
  }
  static std::shared_ptr<PlayerBattleDataModel> Player(int32_t id) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 1000;
    m->Offense = 100;
    m->Defense = 100;
    m->Speed = 100;
    m->HateLimit = 1000;
    return PlayerBattleDataModel::Create(true, true, false, "P" + S(id), m, nullptr, 0, 0, {});
  }
  std::shared_ptr<EnemyBattleDataModel> Enemy(const UnitList& players, int32_t position, int32_t stealBox = 0) {
    return EnemyBattleDataModel::Create({1, 1, position, 0, stealBox}, players, 1, false);
  }
  // A command of `user` whose earlier damage option hit `target` with `hits` (true: avoided).
  static InGameOneCommandResultData Command(const UnitPtr& user, const UnitPtr& target, std::vector<bool> hits,
                                            bool withDamage = true) {
    InGameOneCommandResultData result;
    result.CommandData = std::make_shared<InGameCommandData>(user);
    if (!withDamage) return result;
    auto earlier = std::make_shared<InGameOneEffectResultData>();
    UnitDamageData d{target, {}};
    for (bool avoided : hits) {
      auto hit = std::make_shared<OneDamageDetailData>();
      hit->IsAvoided = avoided;
      d.DamageList.push_back({hit, nullptr});
    }
    earlier->DamageUnitDataList.push_back(d);
    result.EffectResultList.push_back(earlier);
    return result;
  }
  static InGameOneEffectResultData On(const UnitPtr& target) {
    InGameOneEffectResultData effect;
    effect.TargetUnitList.push_back(std::make_shared<TargetUnitData>(target));
    return effect;
  }
  static int32_t Draws() { return InGameRandomSingleton::Instance()->CurrentCallCount(); }
  std::vector<Row> steals;
};

// A debuff and a dispel are avoided without a draw when the target dodged every hit of an earlier
// damage option of the command (a damage entry without hits counts as dodged); otherwise the
// hit rate decides with one draw. A buff is never avoided. An absolute dispel draws nothing and
// fails only on an earlier miss.
TEST_F(BattleRulesStatusEffects, AvoidanceByEarlierMissHitRateAndAbsoluteDispel) {
  enum class Earlier { AllDodged, NoHits, OneLanded, None };
  struct Case {
    const char* what;
    int32_t detail;
    bool dispel;
    Earlier earlier;
    bool avoided;
    int32_t draws;
  };
  const Case cases[] = {
      {"debuff after a dodged attack", kDebuffSure, false, Earlier::AllDodged, true, 0},
      {"debuff after an attack of no hits", kDebuffSure, false, Earlier::NoHits, true, 0},
      {"sure debuff after a landed hit", kDebuffSure, false, Earlier::OneLanded, false, 1},
      {"never-hitting debuff after a landed hit", kDebuffNever, false, Earlier::OneLanded, true, 1},
      {"sure debuff with no earlier attack", kDebuffSure, false, Earlier::None, false, 1},
      {"buff after a dodged attack", kBuff, false, Earlier::AllDodged, false, 0},
      {"dispel after a dodged attack", kDispelSure, true, Earlier::AllDodged, true, -1},
      {"sure dispel after a landed hit", kDispelSure, true, Earlier::OneLanded, false, 1},
      {"never-hitting dispel after a landed hit", kDispelNever, true, Earlier::OneLanded, true, 1},
      {"absolute dispel of rate 0 after a landed hit", kDispelAbsolute, true, Earlier::OneLanded, false, 0},
      {"absolute dispel after a dodged attack", kDispelAbsolute, true, Earlier::AllDodged, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto user = Player(1), target = Player(2);
    target->StatusDataGroup.AddStatus(SkillOption::Active(kBuff, 1), 0, nullptr);  // something to dispel
    std::vector<bool> hits = c.earlier == Earlier::AllDodged   ? std::vector<bool>{true, true}
                             : c.earlier == Earlier::OneLanded ? std::vector<bool>{true, false}
                                                               : std::vector<bool>{};
    InGameOneCommandResultData result = Command(user, target, hits, c.earlier != Earlier::None);
    InGameOneEffectResultData effect = On(target);
    const int32_t before = Draws();
    bool avoided = false;
    if (c.dispel) {
      Calc::CalcDispel(user, SkillOption::Active(c.detail, 1), effect, result);
      ASSERT_EQ(effect.DispelList.size(), 1u);
      avoided = effect.DispelList[0].IsAvoided;
      EXPECT_EQ(effect.DispelList[0].DispelStatusList.empty(), avoided) << "the buff goes unless avoided";
      EXPECT_EQ(effect.DispelList[0].DispelType, SkillEnum::DispelType::Buff);
    } else {
      Calc::CalcStatus(user, SkillOption::Active(c.detail, 1), effect, result);
      ASSERT_EQ(effect.StatusList.size(), 1u);
      avoided = effect.StatusList[0].IsAvoided;
      EXPECT_EQ(effect.StatusList[0].IsHit(), !avoided);
    }
    EXPECT_EQ(avoided, c.avoided);
    EXPECT_EQ(effect.TargetUnitList[0]->IsHit, !avoided);
    if (c.draws >= 0) {
      EXPECT_EQ(Draws() - before, c.draws);
    }
  }
}

// An overlapping status takes the command's option of the next overlap, held at its maximum: the
// first application overlap 1, the second and third overlap 2.
TEST_F(BattleRulesStatusEffects, AThirdOverlapOfAStatusOfMaximumTwoUsesTheLevelTwoOption) {
  auto user = Player(1), target = Player(2);
  InGameOneCommandResultData result = Command(user, target, {}, false);
  result.OverrapStatusOptionList = {SkillOption::Active(kHighRegene1, 1), SkillOption::Active(kHighRegene2, 1)};
  std::vector<float> values;
  for (int i = 0; i < 3; ++i) {
    InGameOneEffectResultData effect = On(target);
    Calc::CalcStatus(user, SkillOption::Active(kHighRegene1, 1), effect, result);
    ASSERT_EQ(effect.StatusList.size(), 1u) << i;
    ASSERT_TRUE(effect.StatusList[0].IsHit()) << i;
    values.push_back(effect.StatusList[0].UnitStatusData->EffectValue());
  }
  EXPECT_EQ(values, (std::vector<float>{100, 200, 200}));
}

// A provocation that lands on a player unit raises every enemy's hate against it by its value; on
// an enemy, or when it did not land, nothing changes. The first landed provocation counts.
TEST_F(BattleRulesStatusEffects, AProvocationOnAPlayerRaisesEveryEnemysHateByItsValue) {
  auto user = Player(1), provoker = Player(2), other = Player(3);
  UnitList players{user, provoker, other};
  auto e1 = Enemy(players, 1), e2 = Enemy(players, 2);
  auto hate = [](const std::shared_ptr<EnemyBattleDataModel>& e, const UnitPtr& u) { return e->GetHateData(u)->HatePoint; };
  const int32_t provoker1 = hate(e1, provoker), provoker2 = hate(e2, provoker);
  const int32_t other1 = hate(e1, other), other2 = hate(e2, other);

  InGameOneCommandResultData result = Command(user, provoker, {}, false);
  result.EnemyUnitList = {e1, e2};
  InGameOneEffectResultData effect;
  effect.TargetUnitList = {std::make_shared<TargetUnitData>(provoker), std::make_shared<TargetUnitData>(other)};
  Calc::CalcStatus(user, SkillOption::Active(kProvocation, 1), effect, result);
  ASSERT_EQ(effect.StatusList.size(), 2u);
  effect.StatusList[0].IsNoEffect = true;  // the first did not land: the second is the one
  Calc::CalcProvocation(result, effect);
  EXPECT_EQ(hate(e1, provoker), provoker1);
  EXPECT_EQ(hate(e2, provoker), provoker2);
  EXPECT_EQ(hate(e1, other), other1 + 30);
  EXPECT_EQ(hate(e2, other), other2 + 30);

  // On an enemy-side unit: no hate moves.
  InGameOneEffectResultData onEnemy = On(e1);
  Calc::CalcStatus(user, SkillOption::Active(kProvocation, 1), onEnemy, result);
  const int32_t standing = hate(e2, other);
  Calc::CalcProvocation(result, onEnemy);
  EXPECT_EQ(hate(e2, other), standing);
}

// A trigger option of a status skill adds a trigger to the target, counting the status id seed up,
// and records no status.
TEST_F(BattleRulesStatusEffects, ATriggerOptionAddsATriggerAndNoStatusRecord) {
  auto user = Player(1), target = Player(2);
  InGameOneCommandResultData result = Command(user, target, {}, false);
  InGameOneEffectResultData effect = On(target);
  const int32_t seed = InGameRandomSingleton::Instance()->UniqueTriggerIdSeed();
  Calc::CalcStatus(user, SkillOption::Active(kTrigger, 1), effect, result);
  EXPECT_TRUE(effect.StatusList.empty());
  EXPECT_TRUE(target->StatusDataGroup.StatusDataList.empty());
  ASSERT_EQ(target->TriggerDataGroup.TriggerList.size(), 1u);
  EXPECT_EQ(target->TriggerDataGroup.TriggerList[0]->UniqueId, seed + 1);
  EXPECT_EQ(InGameRandomSingleton::Instance()->UniqueTriggerIdSeed(), seed + 1);
}

// A steal skips a unit that is not an enemy (with an error) and an enemy without a steal box; a
// success marks the enemy, and a second success on it is recorded as already stolen.
TEST_F(BattleRulesStatusEffects, AStealSkipsNonEnemiesAndEmptyBoxesAndMarksRepeats) {
  auto user = Player(1);
  UnitList players{user};
  auto empty = Enemy(players, 1, 0), full = Enemy(players, 2, 3);
  InGameOneEffectResultData effect;
  effect.TargetUnitList = {std::make_shared<TargetUnitData>(Player(2)), std::make_shared<TargetUnitData>(empty),
                           std::make_shared<TargetUnitData>(full)};
  Calc::CalcSteal(user, SkillOption::Active(kSteal, 1), effect);
  EXPECT_TRUE(Logged("Steal from a unit that is not an enemy"));
  ASSERT_EQ(effect.StealDataList.size(), 1u);
  EXPECT_EQ(effect.StealDataList[0].PositionId, 2);
  EXPECT_EQ(effect.StealDataList[0].TreasureBox, 3);
  EXPECT_TRUE(effect.StealDataList[0].IsHit);
  EXPECT_FALSE(effect.StealDataList[0].AlreadyStealed);
  EXPECT_TRUE(full->IsStealed);
  InGameOneEffectResultData again = On(full);
  Calc::CalcSteal(user, SkillOption::Active(kSteal, 1), again);
  ASSERT_EQ(again.StealDataList.size(), 1u);
  EXPECT_TRUE(again.StealDataList[0].IsHit);
  EXPECT_TRUE(again.StealDataList[0].AlreadyStealed);
}

}  // namespace
}  // namespace Ludra
