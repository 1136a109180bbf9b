#include <gtest/gtest.h>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using Calc = BattleCommandCalculator;

// A charging unit answers a short-range attack with its charge level's counter skill: the
// counter skill's damage and its debuff on the attacker.
class BattleRulesElementCounter : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    extra.push_back(TableOf<MasterSkillActiveEffectCharge>(
        {{{"parameter_id", "700000001"}, {"kind", "5"}, {"level", "1"}, {"counter_skill_active_id", "31"}},
         {{"parameter_id", "700000002"}, {"kind", "5"}, {"level", "2"}, {"counter_skill_active_id", "32"}}}));
    AddDetail({1, 30, 700'000'001, 0});  // skill 30: the charge, levels 1 and 2
    AddDetail({4, 30, 700'000'002, 0});
    damages.push_back({{"parameter_id", "2"},
                       {"target_id", "0"},
                       {"target", "1"},
                       {"range", "0"},
                       {"genre", "2"},
                       {"hit_rate", "10000"},
                       {"hit_number", "1"}});
    AddDetail({2, 31, 2, 200});  // skill 31: the counter, a hit and a defence-down
    AddLimit(1, 5000);
    AddDebuff(DebuffId(1), 150, 2, 1, 10000);
    AddDetail({3, 31, DebuffId(1), 1000});
    actives.push_back({{"skill_id", "30"}, {"name", "Charge"}});
    actives.push_back({{"skill_id", "31"}, {"name", "Counter"}, {"ruby", "C1"}, {"cost", "3"}});
    actives.push_back({{"skill_id", "32"}, {"name", "Counter II"}, {"ruby", "C2"}, {"cost", "5"}});
    extra.push_back(TableOf<MasterEnemy>({PlainEnemyRow({{"hate_threshold", "0"}, {"weapon_genre_id", "4"}})}));
    extra.push_back(TableOf<MasterEnemyAi>({}));
    extra.push_back(TableOf<MasterWeaponGenre>({{{"weapon_genre_id", "4"}, {"attack_renge", "1"}}}));
    InstallBattleMaster();
    InGameRandomSingleton::Instance()->SetUp(8);
    Calc::ResetForBattle();
  }
};

TEST_F(BattleRulesElementCounter, AShortRangeAttackOnAChargingUnitIsCountered) {
  auto m = std::make_shared<UnitModel>();
  m->UnitId = 1;
  m->Hp = 3000;
  m->Offense = 600;
  m->Defense = 300;
  m->Speed = 100;
  m->HateLimit = 100;
  m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(1, 30, 1, 0, 0));
  auto p = PlayerBattleDataModel::Create(true, true, false, "K", m, nullptr, 0, 0, {});
  UnitList players{p};
  auto e = EnemyBattleDataModel::Create({1, 1, 1, 0, 0}, players, 1, false);
  UnitList enemies{e};
  ASSERT_TRUE(p->LudraUnitActiveSkillDataList[0]->IsElementChargeSkill());
  // Charging itself: level 1 of ice, and the record of it.
  auto charge = Calc::CalcCommandResult(InGameOneCommandResultData::ConvertToOneCommandResultData_New(
      std::make_shared<InGameCommandData>(p, p->LudraUnitActiveSkillDataList[0]), players, enemies));
  ASSERT_TRUE(charge->ElementCharge);
  EXPECT_EQ(charge->ElementCharge->Level, 1);
  EXPECT_EQ(p->ElementChargeKind, SkillEnum::ElementChargeKind::Ice);

  auto attack = std::make_shared<InGameCommandData>(e, CommandMode::Attack);
  auto r = Calc::CalcCommandResult(InGameOneCommandResultData::ConvertToOneCommandResultData_New(attack, enemies, players));
  ASSERT_TRUE(r->ElementChargeCounterd);
  ASSERT_EQ(r->ElementChargeCounterDamageList.size(), 1u);
  const auto& counter = *r->ElementChargeCounterDamageList[0];
  EXPECT_TRUE(counter.IsElementChargeCounterHappened);
  EXPECT_EQ(counter.ElementChargeCounterLevel, 1);
  EXPECT_GT(counter.Damage, 0);
  EXPECT_EQ(e->CurrentHp(), e->HpLimit() - counter.Damage);
  ASSERT_EQ(r->ElementChargeCounterStatusList.size(), 1u);
  EXPECT_TRUE(r->ElementChargeCounterStatusList[0].IsHit());
  EXPECT_TRUE(e->StatusDataGroup.First(UnitStatusType::Debuff, 150) != nullptr);
}

TEST_F(BattleRulesElementCounter, AChargeSkillShowsTheCounterSkillOfTheNextLevel) {
  auto m = std::make_shared<UnitModel>();
  m->UnitId = 1;
  m->Hp = 3000;
  m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(1, 30, 1, 0, 0));
  auto p = PlayerBattleDataModel::Create(true, true, false, "K", m, nullptr, 0, 0, {});
  InGameCommandData c(p, p->LudraUnitActiveSkillDataList[0]);
  // Not charging (level 0): the counter skill of level 1, its name, reading and cost.
  EXPECT_EQ(c.CommandName(), "Counter");
  EXPECT_EQ(c.CommandRuby(), "C1");
  EXPECT_EQ(c.Mp(), 3);
  // After the command charged to level 1: the shown values move to level 2, the used ones stay
  // with the level the command started from.
  p->StorePrevParameter();
  p->ElementCharge(SkillEnum::ElementChargeKind::Ice, 1);
  EXPECT_EQ(c.CommandName(), "Counter II");
  EXPECT_EQ(c.Mp(), 5);
  EXPECT_EQ(c.UsedCommandName(), "Counter");
  EXPECT_EQ(c.UsedCommandRuby(), "C1");
  // At level 2 there is no level-3 counter: the name fixed at creation.
  p->ElementCharge(SkillEnum::ElementChargeKind::Ice, 2);
  EXPECT_EQ(c.CommandName(), "Charge");
  EXPECT_EQ(c.Mp(), 0);
}

}  // namespace
}  // namespace Ludra
