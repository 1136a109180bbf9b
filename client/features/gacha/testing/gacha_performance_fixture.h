/*
 * Prepares a server root on disk and the records that refer to it. GachaPerformanceOptions does
 * the writing: it creates the directories, writes the master tables and the login answer, and
 * returns options that point at the root. It has to run before a server is started on that root,
 * while the item builder touches no files.
 */
#pragma once
// What the gacha performance's tests and its benchmark play on: a loopback server root with the
// equipment and characters of a draw of every rarity, and the draw's items.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/gacha/ui/performance/gacha_performance_screen.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "testserver/loopback_server.h"
#include "tools/content/content_builder.h"

namespace Ludra::gacha_testing {

// The process id keeps test processes that run side by side apart. Within one process each call
// gives the same path, so a repeated set-up writes into the same directory.
inline std::filesystem::path GachaPerformanceRoot() {
  return std::filesystem::temp_directory_path() / ("gacha-performance-" + std::to_string(::getpid()));
}

// Equipment of rarities 3, 4 and 5, a rarity-4 and a rarity-5 character with its line.
inline std::vector<mdbuild::MasterTable> GachaPerformanceTables() {
  using master_testing::TableOf;
  return {TableOf<MasterEquipment>(
              {{{"equipment_id", "101"}, {"name", "Sword"}, {"type", "1"}, {"rarity", "3"}},
               {{"equipment_id", "104"}, {"name", "Shield"}, {"type", "2"}, {"rarity", "4"}},
               {{"equipment_id", "105"}, {"name", "Great Sword"}, {"title", "Legend"}, {"type", "1"}, {"rarity", "5"}}}),
          TableOf<MasterUnit>(
              {{{"unit_id", "2001"}, {"name", "Aria"}, {"character_id", "20"}, {"variation_id", "2001"}, {"rarity", "4"}},
               {{"unit_id", "3001"}, {"name", "Bran"}, {"character_id", "30"}, {"variation_id", "3001"}, {"rarity", "5"}}}),
          TableOf<MasterGachaSerif>({{{"unit_id", "3001"}, {"serif", "I answer"}}})};
}

// Type 2 is a character and 3 is equipment, as GachaUtility reads them: (2, 3001) is Bran of
// rarity 5, (3, 101) the Sword of rarity 3.
inline GachaItemInfo GachaPerformanceItem(int32_t type, int32_t id, int32_t isNew = 0) {
  GachaItemInfo i{};
  i.UnitLimitBreakCrystalId = i.TotalBeforeOverDriveLevel = i.TotalUpOverDriveLevel = i.TotalBeforeLuck = i.TotalUpLuck = 0;
  i.IsSpecialFrame = 0;
  i.ItemType = type;
  i.ItemId = id;
  i.Count = 1;
  i.IsNew = isNew;
  return i;
}

inline testserver::ServerOptions GachaPerformanceOptions() {
  // This also creates the root itself, which the login file below needs, since ofstream makes no
  // directories.
  std::filesystem::create_directories(GachaPerformanceRoot() / "movies" / GachaPerformanceMovieView::MoviePath);
  content::WriteServerTables(GachaPerformanceTables(), GachaPerformanceRoot().string());
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // options are returned. Step 1000 puts the player past the tutorial.
  std::ofstream(GachaPerformanceRoot() / "login.json")
      << R"({"TutorialStep":1000,"PlayerInfo":{"TutorialStep":1000},"EquipmentList":[],"PartyList":[]})";
  testserver::ServerOptions o;
  o.root = GachaPerformanceRoot().string();
  return o;
}

}  // namespace Ludra::gacha_testing
