// Command results per second through the battle calculator: a normal attack, and a three-hit
// damage skill answered by a counter on every hit. Beside them the correctly rounded float
// power against libm's powf over the inputs the rules feed it (level ratios, hate bases).
// Target: the exact power at most 2x libm's per call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "client/battle/rules/battle_arithmetic.h"
#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/in_game_random.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "engine/test_world.h"

namespace {

using namespace Ludra;
using master_testing::Row;
using master_testing::TableOf;

// Builds a one-against-one fight from master rows written for the purpose, then times whole
// commands through it, and times two power functions over one shared list of inputs. Each command
// benchmark makes its own fight before its loop; every pass then creates a fresh command, converts
// it to a result, calculates it and restores both units' HP. Set-up stays outside the timing,
// while conversion and healing are inside it.
struct Battle {
  engine::TestWorld world;
  std::shared_ptr<PlayerBattleDataModel> player;
  std::shared_ptr<EnemyBattleDataModel> enemy;
  // One-unit lists holding the same objects as `player` and `enemy`, so `Heal` restores the very
  // units the calculator was given.
  UnitList players, enemies;
  BattleSkillPtr skill;

  Battle() {
    MasterDataEnvironment::Reset();
    // The rows chain by id: skill 1 has a detail row naming effect 5, and the damage row with
    // parameter 5 gives three hits. Changing one id alone breaks the chain. The enemy's minimum
    // and maximum stats are equal, so its level does not move them.
    std::vector<mdbuild::MasterTable> tables{
        TableOf<MasterSkillActive>({{{"skill_id", "1"}, {"name", "Triple"}, {"cost", "0"}}}),
        TableOf<MasterSkillActiveDetail>({{{"manage_id", "1"}, {"skill_id", "1"}, {"effect_id", "5"}, {"point", "300"}}}),
        TableOf<MasterSkillActiveEffectDamage>({{{"parameter_id", "5"},
                                                 {"target", "1"},
                                                 {"range", "0"},
                                                 {"genre", "1"},
                                                 {"hit_rate", "10000"},
                                                 {"hit_number", "3"}}}),
        TableOf<MasterEnemy>({{{"enemy_id", "1"},
                               {"name", "E"},
                               {"max_level", "10"},
                               {"hp_min", "100000000"},
                               {"hp_max", "100000000"},
                               {"offense_min", "500"},
                               {"offense_max", "500"},
                               {"defense_min", "400"},
                               {"defense_max", "400"},
                               {"speed_min", "100"},
                               {"speed_max", "100"},
                               {"growth_rate", "100"},
                               {"stun_threshold", "100"},
                               {"hate_threshold", "10"},
                               {"action_rate_attack", "100"}}}),
        TableOf<MasterEnemyAi>({}),
        TableOf<MasterWeaponGenre>({}),
    };
    // The file has to be written before the units are created below, since they are built from ids
    // that refer to these rows.
    mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    auto m = std::make_shared<UnitModel>();
    m->UnitId = 1;
    m->Hp = 100000000;
    m->Offense = 1200;
    m->Defense = 600;
    m->Speed = 140;
    m->HateLimit = 100;
    m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(1, 1, 1, 0, 0));
    player = PlayerBattleDataModel::Create(true, true, false, "B", m, nullptr, 0, 0, {});
    player->StunThreshold = 100;
    players = {player};
    enemy = EnemyBattleDataModel::Create({1, 1, 1, 0, 0}, players, 1, false);
    enemies = {enemy};
    skill = player->LudraUnitActiveSkillDataList.at(0);
    // The same argument for every fight, so each benchmark starts from the same random set-up.
    InGameRandomSingleton::Instance()->SetUp(1);
    BattleCommandCalculator::ResetForBattle();
  }
  // Without this, damage would add up over the iterations and later passes would time a different
  // fight, in the end one with a fallen unit.
  void Heal() {
    player->SetCurrentHp(player->HpLimit());
    enemy->SetCurrentHp(enemy->HpLimit());
  }
};

void BM_NormalAttack(benchmark::State& state) {
  Battle b;
  for (auto _ : state) {
    auto c = std::make_shared<InGameCommandData>(b.player, CommandMode::Attack);
    c->SelectedTargetBattleData = b.enemy;
    auto r = InGameOneCommandResultData::ConvertToOneCommandResultData_New(c, b.players, b.enemies);
    benchmark::DoNotOptimize(BattleCommandCalculator::CalcCommandResult(r));
    b.Heal();
  }
  // One item is one command, so the rate reads as commands per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalAttack);

void BM_ThreeHitSkillCountered(benchmark::State& state) {
  Battle b;
  // A counter that never runs out: every hit is answered.
  b.enemy->StatusDataGroup.StatusDataList.push_back(
      std::make_shared<UnitStatusData>(UnitStatusType::Advantage, 300, 50.0f, -1, -1, 0, 0, 0, 0));
  for (auto _ : state) {
    auto c = std::make_shared<InGameCommandData>(b.player, b.skill);
    c->SelectedTargetBattleData = b.enemy;
    auto r = InGameOneCommandResultData::ConvertToOneCommandResultData_New(c, b.players, b.enemies);
    BattleCommandCalculator::CalcCommandResult(r);
    // Guards the fixture: if the rows stop giving three hits, the benchmark reports an error
    // instead of a misleading rate.
    if (r->EffectResultList.at(0)->DamageUnitDataList.at(0).DamageList.size() != 3) state.SkipWithError("not three hits");
    b.Heal();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThreeHitSkillCountered);

std::vector<std::pair<float, float>> PowerInputs() {
  std::vector<std::pair<float, float>> in;
  // 80 levels by 4 growths give 320 pairs; level 1 gives base 0 and level 80 gives base 1.
  for (int level = 1; level <= 80; ++level)
    for (int growth : {80, 100, 150, 200})
      in.emplace_back(static_cast<float>(level - 1) / 79.0f, static_cast<float>(growth) / 100.0f);
  // Another 500 pairs, on both sides of the exponent's switch: i = 50 gives b = 6 and the pair
  // (0.5, 1.5), i = 200 gives b = 21 and (2.0, 0.3).
  for (int i = 0; i < 500; ++i) {
    float b = 1.0f + static_cast<float>(i) * 0.1f;
    in.emplace_back((b - 1.0f) / 10.0f, b <= 10.0f ? 1.5f : 0.3f);
  }
  return in;
}

void BM_PowF(benchmark::State& state) {
  auto in = PowerInputs();
  for (auto _ : state)
    for (const auto& [x, y] : in) benchmark::DoNotOptimize(BattleArithmetic::PowF(x, y));
  // One iteration walks the whole list of 820 pairs, so items are single power calls: 10
  // iterations count 8200.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_PowF);

// Same inputs, loop and item count as `BM_PowF`, so the two rates divide directly into the cost
// ratio. Keep them alike when changing either.
void BM_LibmPowf(benchmark::State& state) {
  auto in = PowerInputs();
  for (auto _ : state)
    for (const auto& [x, y] : in) benchmark::DoNotOptimize(std::pow(x, y));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}
BENCHMARK(BM_LibmPowf);

}  // namespace
