#pragma once
// The master row of the battle benchmarks' enemy: level 10, offense 300, defense 200, speed 100,
// always attacking; only its id and hit points differ between benchmarks. And their party.
#include <cstdint>
#include <memory>
#include <string>

#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra::bench_rows {

inline master_testing::Row BenchEnemy(int32_t id, int32_t hp) {
  return {{"enemy_id", std::to_string(id)},
          {"name", "E"},
          {"max_level", "10"},
          {"hp_min", std::to_string(hp)},
          {"hp_max", std::to_string(hp)},
          {"offense_min", "300"},
          {"offense_max", "300"},
          {"defense_min", "200"},
          {"defense_max", "200"},
          {"speed_min", "100"},
          {"speed_max", "100"},
          {"growth_rate", "100"},
          {"stun_threshold", "100"},
          {"hate_threshold", "1000"},
          {"action_rate_attack", "100"}};
}

// Units 1..`count` with `hp` hit points, offense 600, defense 300, speed 101 up.
inline std::shared_ptr<InGameCommandInputModel::PlayerUnitList> BenchParty(int32_t count, int32_t hp) {
  auto party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
  for (int32_t id = 1; id <= count; ++id) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = hp;
    m->Offense = 600;
    m->Defense = 300;
    m->Speed = 100 + id;
    m->HateLimit = 100;
    m->OverdriveLevel = 1;
    party->push_back(PlayerBattleDataModel::Create(true, true, false, "B", m, nullptr, 0, 0, {}));
  }
  return party;
}

}  // namespace Ludra::bench_rows
