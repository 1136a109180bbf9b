#pragma once
// The master row of the battle benchmarks' enemy: level 10, offense 300, defense 200, speed 100,
// always attacking; only its id and hit points differ between benchmarks.
#include <cstdint>
#include <string>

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

}  // namespace Ludra::bench_rows
