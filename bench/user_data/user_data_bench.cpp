// The local save against plain SQLite on the same rows: a save after one setter against a raw
// UPDATE of that row in a transaction on two files (same journal and sync setting), and the
// start-up load of every root (the settings, account and in-game saves: four roots in three files)
// against the same load done plainly: each file opened, its rows read in one statement (the
// in-game file's rows checked against their check columns, as the guarded table is), keys and
// values deciphered and each record parsed from its JSON into the same root types; the plain roots
// are checked equal to the loaded ones before timing. The ratio is what the save managers' layers
// (the table binding, the bulk read, the stored-text memory, the log lines) cost over that.
// Pinned to three cores of a machine shared by eight builds (load ≈17), medians of five: the load
// 92.2 µs against 40.4 µs, 2.3×.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/crypt/database_text_cipher.h"
#include "client/data/crypt/zel_sqlite_database.h"
#include "client/data/user/local_save_data.h"
#include "engine/json.h"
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

// One file's rows, deciphered: key -> the record's JSON. A guarded file's rows must match their
// check columns (the upper-case hex of "^" + the stored text + "$").
std::map<std::string, std::string> PlainRows(sqlite3* db, const DatabaseTextCipher& cipher, bool guarded) {
  const std::string key = "`" + cipher.Encrypt("key") + "`", value = "`" + cipher.Encrypt("value") + "`";
  std::string sql = "select " + key + ", " + value;
  if (guarded)
    for (const char* column : {"key", "value"})
      sql += ", " + Zel_SQLiteDatabaseBase::SelectHashQuery("`" + cipher.Encrypt(column) + "`") + " = `" +
             Zel_SQLiteDatabaseBase::CreateHashCheckColumnName(column) + "`";
  sql += " from `" + cipher.Encrypt("localdata") + "`";
  std::map<std::string, std::string> rows;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  while (sqlite3_step(st) == SQLITE_ROW) {
    if (guarded && (sqlite3_column_int(st, 2) != 1 || sqlite3_column_int(st, 3) != 1)) throw std::runtime_error("altered row");
    rows.emplace(cipher.Decrypt(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                 cipher.Decrypt(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
  }
  sqlite3_finalize(st);
  return rows;
}

// A root's records parsed from their rows; a record without a row keeps its defaults.
template <class Root>
Root PlainRoot(const std::map<std::string, std::string>& rows) {
  Root root;
  std::apply(
      [&](const auto&... f) {
        (
            [&](auto& record, const char* key) {
              auto it = rows.find(key);
              if (it == rows.end()) return;
              std::decay_t<decltype(record)> parsed{};
              engine::json::FromJsonOverwrite(it->second, parsed);
              record = std::move(parsed);
            }(root.*(f.member), f.paramName),
            ...);
      },
      Root::SaveMembers());
  return root;
}

template <class Root>
std::string RootJson(Root& root) {
  std::string out;
  std::apply([&](const auto&... f) { ((out += engine::json::ToJson(root.*(f.member)) + "\n"), ...); }, Root::SaveMembers());
  return out;
}

struct PlainRoots {
  LudraLocalSaveData local;
  LudraLocalHostSaveData host;
  LudraLocalInGameSaveData inGame;
  WorldRaidResumeData raid;
};

// The three files, open for as long as the bench runs (the managers keep theirs open too).
struct PlainFiles {
  sqlite3* local = nullptr;
  sqlite3* host = nullptr;
  sqlite3* inGame = nullptr;
  PlainFiles() {
    sqlite3_open(LudraLocalSaveManager::LocalSaveDataPath().c_str(), &local);
    sqlite3_open(LudraLocalHostSaveManager::LocalSaveDataPath().c_str(), &host);
    sqlite3_open(LudraLocalInGameSaveManager::LocalSaveDataPath().c_str(), &inGame);
  }
  ~PlainFiles() {
    for (sqlite3* db : {local, host, inGame}) sqlite3_close(db);
  }
};

PlainRoots LoadPlainly(const PlainFiles& files, const DatabaseTextCipher& cipher) {
  PlainRoots r;
  r.local = PlainRoot<LudraLocalSaveData>(PlainRows(files.local, cipher, false));
  r.host = PlainRoot<LudraLocalHostSaveData>(PlainRows(files.host, cipher, false));
  const auto inGameRows = PlainRows(files.inGame, cipher, true);
  r.inGame = PlainRoot<LudraLocalInGameSaveData>(inGameRows);
  r.raid = PlainRoot<WorldRaidResumeData>(inGameRows);
  return r;
}

void BM_PlainLoadOfTheSameRoots(benchmark::State& state) {
  auto w = World();
  DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
  PlainFiles files;
  static std::string error;
  try {
    PlainRoots r = LoadPlainly(files, cipher);
    if (RootJson(r.local) != RootJson(LudraLocalSaveManager::LocalData()) ||
        RootJson(r.host) != RootJson(LudraLocalHostSaveManager::LocalData()) ||
        RootJson(r.inGame) != RootJson(LudraLocalInGameSaveManager::LocalData()) ||
        RootJson(r.raid) != RootJson(LudraLocalInGameSaveManager::WorldRaidResumeData()))
      return state.SkipWithError("the plain roots differ from the loaded ones");
  } catch (const std::exception& e) {
    error = e.what();
    return state.SkipWithError(error.c_str());
  }
  for (auto _ : state) {
    PlainRoots r = LoadPlainly(files, cipher);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_PlainLoadOfTheSameRoots)->Unit(benchmark::kMicrosecond);

}  // namespace
