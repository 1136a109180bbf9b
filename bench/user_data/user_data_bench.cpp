// The local save against plain SQLite on the same rows: a save after one setter against a raw
// UPDATE of that row in a transaction on two files (same journal and sync setting), and the start-up load of every root against
// reading and deciphering the same rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/crypt/database_text_cipher.h"
#include "client/data/user/local_save_data.h"
#include "engine/application.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"
// Last: its macros share names with the wrapper's constants.
#include <sqlite3.h>

namespace {
using namespace Ludra;
namespace fs = std::filesystem;

std::unique_ptr<engine::TestWorld> World() {
  auto w = std::make_unique<engine::TestWorld>();
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  LudraLocalSaveManager::LocalData();
  LudraLocalHostSaveManager::LocalData();
  LudraLocalInGameSaveManager::LocalData();
  LudraLocalInGameSaveManager::WorldRaidResumeData();
  return w;
}

void BM_SaveLocalDataAfterOneSetter(benchmark::State& state) {
  auto w = World();
  auto& d = LudraLocalSaveManager::LocalData();
  int32_t v = 0;
  for (auto _ : state) {
    d.SettingData.SetBgmVolume(++v % 100);
    LudraLocalSaveManager::Instance()->SaveOrThrow();
  }
}
BENCHMARK(BM_SaveLocalDataAfterOneSetter)->Unit(benchmark::kMicrosecond);

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void BM_RawTwoFileUpdateOfTheSameRow(benchmark::State& state) {
  auto w = World();
  DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
  std::string table = cipher.Encrypt("localdata"), key = cipher.Encrypt("key"), value = cipher.Encrypt("value");
  std::string sql = "update `" + table + "` set `" + value + "` = ? where `" + key + "` = ?";
  std::string rowKey = cipher.Encrypt("_settingData");
  sqlite3* dbs[2];
  sqlite3_open(LudraLocalSaveManager::LocalSaveDataPath().c_str(), &dbs[0]);
  sqlite3_open(LudraLocalSaveManager::LocalSaveSlaveDataPath().c_str(), &dbs[1]);
  // As the save opens them: write-ahead log, synchronous NORMAL (the default would sync the log
  // at every commit, which the save does not).
  for (sqlite3* db : dbs) Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
  std::string json = R"({"_quality":2,"_advMessageSpeedType":1,"_voiceDownloadFlag":1,"_voiceVolume":100,"_bgmVolume":)";
  int32_t v = 0;
  for (auto _ : state) {
    std::string text = cipher.Encrypt(json + std::to_string(++v % 100) + "}");
    for (sqlite3* db : dbs) {
      Exec(db, "begin transaction");
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
      sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, rowKey.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_finalize(st);
    }
    for (sqlite3* db : dbs) Exec(db, "commit transaction");
  }
  for (sqlite3* db : dbs) sqlite3_close(db);
}
BENCHMARK(BM_RawTwoFileUpdateOfTheSameRow)->Unit(benchmark::kMicrosecond);

void BM_LoadEveryRoot(benchmark::State& state) {
  auto w = World();
  for (auto _ : state) {
    LudraLocalSaveManager::LoadLocalData();
    LudraLocalHostSaveManager::LoadLocalData();
    LudraLocalInGameSaveManager::LoadLocalData();
  }
}
BENCHMARK(BM_LoadEveryRoot)->Unit(benchmark::kMicrosecond);

void BM_RawReadAndDecipherOfTheSameRows(benchmark::State& state) {
  auto w = World();
  DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
  std::string sql =
      "select `" + cipher.Encrypt("key") + "`, `" + cipher.Encrypt("value") + "` from `" + cipher.Encrypt("localdata") + "`";
  std::string paths[] = {LudraLocalSaveManager::LocalSaveDataPath(), LudraLocalHostSaveManager::LocalSaveDataPath(),
                         LudraLocalInGameSaveManager::LocalSaveDataPath()};
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& p : paths) {
      sqlite3* db = nullptr;
      sqlite3_open(p.c_str(), &db);
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
      while (sqlite3_step(st) == SQLITE_ROW) {
        bytes += cipher.Decrypt(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).size();
        bytes += cipher.Decrypt(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).size();
      }
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_RawReadAndDecipherOfTheSameRows)->Unit(benchmark::kMicrosecond);

}  // namespace
