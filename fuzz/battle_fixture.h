#pragma once
// The small battle that the resume target resumes and the seed program plays: three players
// against two waves of the simulator's example master (tools/battle/example), built into the
// engine run's master file.
#include <filesystem>
#include <memory>
#include <vector>

#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/master/db/master_data_database.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::fuzzing {

inline void WriteExampleMaster() {
  std::vector<mdbuild::MasterTable> tables;
  for (const auto& e : std::filesystem::directory_iterator(LUDRA_EXAMPLE_MASTER_DIR))
    tables.push_back(mdbuild::ReadTable(e.path().string()));
  mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

inline std::shared_ptr<PlayerBattleDataModel> ExamplePlayer(int32_t id, int32_t hp, int32_t speed, bool first) {
  auto m = std::make_shared<UnitModel>();
  m->UnitId = id;
  m->Hp = hp;
  m->Offense = 500;
  m->Defense = 250;
  m->Speed = speed;
  m->HateLimit = 100;
  m->OverdriveLevel = 1;
  return PlayerBattleDataModel::Create(true, true, first, "P1", m, nullptr, 0, 0, {});
}

inline std::shared_ptr<InGameBattleModel> ExampleBattle() {
  auto model = std::make_shared<InGameBattleModel>();
  model->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{
      ExamplePlayer(101, 4000, 120, true), ExamplePlayer(102, 5200, 95, false), ExamplePlayer(103, 3600, 140, false)});
  model->Waves = {{{{1, 1, 1, 1, 0}, {1, 1, 2, 0, 0}}, false}, {{{2, 1, 1, 2, 0}}, true}};
  return model;
}

}  // namespace Ludra::fuzzing
