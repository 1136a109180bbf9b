/*
 * Checks when a trigger asks for its status to be added or cancelled, and the killer and exploit
 * rates a unit gets from its buffs. SetUp writes four passive options with one trigger row each,
 * then installs them. The tests build units in memory and call Check directly, so the armed state
 * moves only where a test calls TriggerEnable or TriggerDisable.
 */
#include <gtest/gtest.h>

#include "client/battle/rules/battle_unit.h"
#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using Check = UnitSkillTriggerData::CheckResultType;

class BattleRulesTrigger : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    AddPassiveBuff(BuffId(1), 100, 0, 0);
    passives.push_back({{"skill_id", "1"}, {"name", "T"}});
    const int32_t kinds[] = {1, 2, 3, 4};
    for (int32_t k : kinds) {
      // Detail k points at trigger row k, so SkillOption::Passive(k, 1) brings a condition of kind
      // k: 1 and 2 judge HP against 50, 3 and 4 look for the unit in a list.
      AddPassiveDetail({k, 1, BuffId(1), 100, 0, k});
      triggers.push_back(
          {{"trigger_id", S(k)}, {"kind", S(k)}, {"threshold", "50"}, {"target_id", "2"}, {"target", "2"}, {"turn", "-1"}});
    }
    InstallBattleMaster();
  }
  static std::shared_ptr<PlayerBattleDataModel> Unit(int32_t hp) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = 1;
    m->Hp = hp;
    return PlayerBattleDataModel::Create(true, true, false, "T", m, nullptr, 0, 0, {});
  }
};

TEST_F(BattleRulesTrigger, HpConditionsArmAndDisarm) {
  auto u = Unit(1000);
  UnitSkillTriggerData high(2, SkillOption::Passive(1, 1), u, u);
  UnitSkillTriggerData low(3, SkillOption::Passive(2, 1), u, u);
  u->SetCurrentHp(492);  // 49.2 % reads as 50
  EXPECT_EQ(high.Check(nullptr, nullptr, nullptr), Check::Add);
  high.TriggerDisable();
  EXPECT_EQ(high.Check(nullptr, nullptr, nullptr), Check::None);  // the status already stands
  u->SetCurrentHp(300);
  // 30 % is under 50 while the trigger is disarmed, so the standing status has to go. Once armed
  // again, the same HP asks for nothing.
  EXPECT_EQ(high.Check(nullptr, nullptr, nullptr), Check::Cancel);
  high.TriggerEnable();
  EXPECT_EQ(high.Check(nullptr, nullptr, nullptr), Check::None);
  EXPECT_EQ(low.Check(nullptr, nullptr, nullptr), Check::Add);
  low.TriggerDisable();
  u->SetCurrentHp(0);  // a dead unit is never low on HP: the standing status goes
  EXPECT_EQ(low.Check(nullptr, nullptr, nullptr), Check::Cancel);
}

TEST_F(BattleRulesTrigger, ListConditionsAndMissingUnits) {
  auto u = Unit(1000);
  UnitList listed{u};
  UnitSkillTriggerData dead(2, SkillOption::Passive(3, 1), u, u), revived(3, SkillOption::Passive(4, 1), u, u);
  // Each kind reads its own argument: the dead list comes first, the revived list second.
  EXPECT_EQ(dead.Check(&listed, &listed, nullptr), Check::Add);
  EXPECT_EQ(revived.Check(&listed, &listed, nullptr), Check::Add);
  dead.TriggerDisable();
  EXPECT_EQ(dead.Check(&listed, nullptr, nullptr), Check::Add);  // whatever the armed state
  EXPECT_EQ(dead.Check(nullptr, &listed, nullptr), Check::None);
  UnitSkillTriggerDataGroup group;
  {
    // The trigger holds its units weakly, so the end of this block frees the unit. A strong hold
    // would make Check answer Add, as the unit is at full HP.
    auto gone = Unit(1000);
    group.AddTrigger(4, SkillOption::Passive(1, 1), gone, gone);
  }
  EXPECT_EQ(group.TriggerList[0]->Check(nullptr, nullptr, nullptr), Check::None);
  group.CancelNeverAddTrigger();
  EXPECT_TRUE(group.TriggerList.empty());
}

TEST_F(BattleRulesTrigger, KillerAndExploitRates) {
  auto u = Unit(1000);
  // 376 is 369 + 7, the killer buff of tribe 7. Its 300000 is cut to the limit of 200000, which
  // reads as 0.2 in millionths.
  auto killer = std::make_shared<UnitStatusData>(UnitStatusType::Buff, 376, 300000.0f, -1, -1, 0, 200000, 0, 0);
  u->StatusDataGroup.AddManualStatus(killer);
  u->TribeKillerGroup.CalcTribeKiller(*u);
  EXPECT_FLOAT_EQ(u->TribeKillerGroup.GetTribeKillerRate(Tribe::Beast), 0.2f);
  EXPECT_FLOAT_EQ(u->TribeKillerGroup.GetTribeKillerRate(Tribe::Human), 0.0f);
  u->StatusDataGroup.AddManualStatus(
      std::make_shared<UnitStatusData>(UnitStatusType::Buff, 450, 100000.0f, -1, -1, 0, 500000, 0, 0));
  u->AbnormalExploitGroup.CalcAbnormalExploit(*u);
  auto target = Unit(1000);
  target->StatusDataGroup.AddManualStatus(
      std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, 200, 0.0f, 3, 0, 0, 0, 0, 0));
  // The 100000 lies under its limit of 500000 and stays whole: 0.1.
  EXPECT_FLOAT_EQ(u->AbnormalExploitGroup.GetAbnormalExploitRate(target->StatusDataGroup.AbnormalList()), 0.1f);
  target->StatusDataGroup.AddManualStatus(
      std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, 210, 0.0f, 3, 0, 0, 0, 0, 0));
  EXPECT_FLOAT_EQ(u->AbnormalExploitGroup.GetAbnormalExploitRate(target->StatusDataGroup.AbnormalList()), 0.0f);  // sleep decides
  auto petrified = Unit(1000);
  petrified->StatusDataGroup.AddManualStatus(
      std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, 220, 0.0f, 3, 0, 0, 0, 0, 0));
  EXPECT_FLOAT_EQ(u->AbnormalExploitGroup.GetAllAbnormalExploitRate(petrified->StatusDataGroup.AbnormalList()), 0.0f);
}

}  // namespace
}  // namespace Ludra
