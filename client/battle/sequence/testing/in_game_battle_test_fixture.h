#pragma once
// The small battle of the sequence tests: enemy 1 is weak (falls in a few hits), enemy 2 hits
// hard enough to wipe a weak party, enemy 3 is enemy 1 with a trigger passive; players are made
// with the hit points a test wants. Skill detail 91 gives guts (30 % of the HP limit left), 92
// reraise (back with 25 %).
#include <memory>

#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/rules/testing/battle_master.h"

namespace Ludra::battle_testing {

class SoloBattleFixture : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    auto enemy = [](int32_t id, int32_t hp, int32_t offense) {
      return Row{{"enemy_id", S(id)},       {"name", "E" + S(id)},       {"max_level", "10"},          {"hp_min", S(hp)},
                 {"hp_max", S(hp)},         {"offense_min", S(offense)}, {"offense_max", S(offense)},  {"defense_min", "100"},
                 {"defense_max", "100"},    {"speed_min", "100"},        {"speed_max", "100"},         {"growth_rate", "100"},
                 {"stun_threshold", "100"}, {"hate_threshold", "1000"},  {"action_rate_attack", "100"}};
    };
    // Enemy 3 is enemy 1 with the passive skill 93 (below).
    Row third = enemy(3, 900, 50);
    third.push_back({"passive_skill_1", "93"});
    extra.push_back(TableOf<MasterEnemy>({enemy(1, 900, 50), enemy(2, 90000, 5000), third}));
    extra.push_back(TableOf<MasterEnemyAi>({}));
    extra.push_back(TableOf<MasterWeaponGenre>({}));
    AddAdvantage(AdvantageId(1), 510, 3, 1);
    AddAdvantage(AdvantageId(2), 500, 3, 1);
    AddDetail({91, 90, AdvantageId(1), 3000});
    AddDetail({92, 90, AdvantageId(2), 2500});
    // Passive detail 93: a 20 % attack buff while its unit's HP is at least half (trigger 78);
    // 94: the same while at most half (trigger 79).
    AddPassiveBuff(BuffId(1), 100, 0, 1);
    AddPassiveDetail({93, 93, BuffId(1), 2000, 0, 78});
    passives.push_back({{"skill_id", "93"}, {"name", "Zeal"}});
    AddPassiveDetail({94, 94, BuffId(1), 2000, 0, 79});
    triggers.push_back(
        {{"trigger_id", "78"}, {"kind", "1"}, {"threshold", "50"}, {"target_id", "2"}, {"target", "2"}, {"turn", "-1"}});
    triggers.push_back(
        {{"trigger_id", "79"}, {"kind", "2"}, {"threshold", "50"}, {"target_id", "2"}, {"target", "2"}, {"turn", "-1"}});
    InstallBattleMaster();
  }
  static std::shared_ptr<PlayerBattleDataModel> Player(int32_t id, int32_t hp) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = hp;
    m->Offense = 600;
    m->Defense = 200;
    m->Speed = 100 + id;
    m->HateLimit = 100;
    m->OverdriveLevel = 1;
    return PlayerBattleDataModel::Create(true, true, false, "C", m, nullptr, 0, 0, {});
  }
};

}  // namespace Ludra::battle_testing
