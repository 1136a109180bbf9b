#pragma once
// What the presentation benchmarks share: the master of their enemies and a party of four sturdy
// player units, so that a turn's attacks never end the battle.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/json.hpp>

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

inline boost::json::value ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return boost::json::parse(text.str());
}

// The example battle's assets together with the demo content's battle bundles it lacks (the
// camera clips of the battle's moments, the target cursors' effects, the other units' models):
// the assets folder of a device that downloaded a real battle's content. Made once per run in a
// temporary folder (the folders copied, one assets.json naming them all), removed at the end.
inline std::filesystem::path BattleAssetsWithContent(const std::filesystem::path& exampleDir,
                                                     const std::filesystem::path& contentDir) {
  namespace fs = std::filesystem;
  // Removed when the program ends.
  struct Folder {
    fs::path path;
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  static const Folder merged{[&] {
    const fs::path dir = fs::temp_directory_path() / ("ludra-bench-battle-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(exampleDir / "assets", dir, fs::copy_options::recursive);
    boost::json::object assets = ReadJsonFile(dir / "assets.json").as_object();
    boost::json::array& bundles = assets["bundles"].as_array();
    std::set<std::string> keys;
    for (const auto& b : bundles) keys.insert(std::string(b.at("key").as_string()));
    const boost::json::value content = ReadJsonFile(contentDir / "content.json");
    for (const auto& r : content.at("resources").as_array()) {
      const auto& o = r.as_object();
      if (!o.contains("bundle")) continue;
      const std::string key(o.at("key").as_string()), bundle(o.at("bundle").as_string());
      if (bundle.rfind("battle/", 0) != 0 || keys.count(key)) continue;
      const std::string folder = "content_" + fs::path(bundle).filename().string();
      fs::copy(contentDir / bundle, dir / folder, fs::copy_options::recursive);
      bundles.push_back(boost::json::object{{"key", key}, {"folder", folder}});
      keys.insert(key);
    }
    std::ofstream(dir / "assets.json") << boost::json::serialize(assets);
    return dir;
  }()};
  return merged.path;
}

// The example battle's master and assets (`exampleDir`: tools/battle/example) in the data folder,
// the assets entered as downloaded (with the demo content's battle bundles it lacks when
// `contentDir` is given), at quality 1, with the battle presentation installed.
inline void InstallBattleExample(const std::filesystem::path& exampleDir, const std::filesystem::path& contentDir = {}) {
  MasterDataEnvironment::Reset();
  std::vector<mdbuild::MasterTable> tables;
  for (const auto& e : std::filesystem::directory_iterator(exampleDir / "master"))
    if (e.path().extension() == ".csv") tables.push_back(mdbuild::ReadTable(e.path().string()));
  mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  battle_tool::InstallBattleAssets(
      (contentDir.empty() ? exampleDir / "assets" : BattleAssetsWithContent(exampleDir, contentDir)).string());
  LudraLocalSaveManager::LocalData().SettingData.Quality = 1;
  InstallBattlePresentation();
}

}  // namespace Ludra::bench_presentation
