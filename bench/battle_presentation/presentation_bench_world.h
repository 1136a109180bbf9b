#pragma once
// What the presentation benchmarks share: the master of their enemies and a party of four sturdy
// player units, so that a turn's attacks never end the battle.
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/battle_sequence/bench_enemy_row.h"
#include "client/battle/presentation/install_battle_presentation.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/local_save_data.h"
#include "tools/battle/battle_assets.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::bench_presentation {

// The enemy rows (enemy 2, HP 100,000,000) written as the device's master file.
inline void WriteBenchMaster() {
  MasterDataEnvironment::Reset();
  std::vector<mdbuild::MasterTable> tables{master_testing::TableOf<MasterEnemy>({bench_rows::BenchEnemy(2, 100000000)}),
                                           master_testing::TableOf<MasterEnemyAi>({}),
                                           master_testing::TableOf<MasterWeaponGenre>({})};
  mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

// Units 1..4 with HP 100,000,000, offense 600, defense 300, speed 101..104.
inline std::shared_ptr<InGameCommandInputModel::PlayerUnitList> BenchParty() { return bench_rows::BenchParty(4, 100000000); }

// The example battle's master and assets (`exampleDir`: tools/battle/example) in the data folder,
// the assets entered as downloaded, at quality 1, with the battle presentation installed.
inline void InstallBattleExample(const std::filesystem::path& exampleDir) {
  MasterDataEnvironment::Reset();
  std::vector<mdbuild::MasterTable> tables;
  for (const auto& e : std::filesystem::directory_iterator(exampleDir / "master"))
    if (e.path().extension() == ".csv") tables.push_back(mdbuild::ReadTable(e.path().string()));
  mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  battle_tool::InstallBattleAssets((exampleDir / "assets").string());
  LudraLocalSaveManager::LocalData().SettingData.Quality = 1;
  InstallBattlePresentation();
}

}  // namespace Ludra::bench_presentation
