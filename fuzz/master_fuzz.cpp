// Bytes as the downloaded master file and as the server file list (both SQLite files with
// enciphered names and values): opened as the client opens them, then every master table and
// every file-list row read through its record, so that rows of the wrong type, huge values and
// missing columns reach the readers. One file each in the engine run's data folder, written
// again per input and removed at the end. Seeds: ludra-fuzz-seeds' master/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/master_tables.h"
#include "client/resources/files/ludra_file_lists.h"
#include "engine/test_world.h"

namespace {

using namespace Ludra;

engine::TestWorld* world = nullptr;

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

template <class Tuple, size_t... I>
void ReadTables(MasterDataDatabase& db, std::index_sequence<I...>) {
  auto one = [&]<class R>() {
    try {
      for (const auto& row : *db.FetchTable<R>()) (void)row;
    } catch (const std::exception&) {}
  };
  (one.template operator()<std::tuple_element_t<I, Tuple>>(), ...);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new engine::TestWorld(engine::EngineOptions{});
  std::atexit([] { delete world; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(MasterDataDatabase::MasterDbFilePath(), data, size);
  try {
    MasterDataDatabase* db = MasterDataDatabase::Instance();
    ReadTables<AllMasterTables>(*db, std::make_index_sequence<std::tuple_size_v<AllMasterTables>>{});
  } catch (const std::exception&) {
    // a broken file is refused when it opens
  }
  Zel::Common::Zel_Singleton<MasterDataDatabase>::RemoveInstance();

  WriteInput(LudraServerFileDatabase::ServerDBFilePath(), data, size);
  (void)LudraServerFileManager::Instance()->GetVersionData();
  try {
    for (const auto& row : LudraServerFileManager::Instance()->GetAllDataList()) (void)row;
    (void)LudraServerFileManager::Instance()->GetFirstDownloadList();
  } catch (const std::exception&) {}
  Zel::Common::Zel_Singleton<LudraServerFileManager>::RemoveInstance();
  Zel::Common::Zel_Singleton<LudraServerFileDatabase>::RemoveInstance();
  return 0;
}
