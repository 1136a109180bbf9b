// The device's purchase database against plain SQLite on the same row: one round of CreateData,
// GetDataByProductId and RemoveData (a fresh connection per statement, rollback journal,
// synchronous FULL) against the same delete + insert in a transaction, select and delete by raw
// prepared statements on one connection, both with enciphered names and values.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "client/core/app/zel_plain_singleton.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/crypt/database_text_cipher.h"
#include "client/boot/purchase/purchase_database.h"
#include "engine/test_world.h"
// Last: its macros share names with the wrapper's constants.
#include <sqlite3.h>

namespace {
using namespace Ludra;
namespace shop_bench_fs = std::filesystem;

// The process id keeps parallel runs apart, and clearing first means a directory left under the
// same name can't hand old rows to this run.
shop_bench_fs::path ShopBenchDir(const char* name) {
  auto dir = shop_bench_fs::temp_directory_path() / (std::string("ludra_shop_bench_") + name + std::to_string(::getpid()));
  shop_bench_fs::remove_all(dir);
  shop_bench_fs::create_directories(dir);
  return dir;
}

void BM_PurchaseDatabaseRound(benchmark::State& state) {
  engine::TestWorld w;
  auto dir = ShopBenchDir("pd");
  auto* db = PurchaseDatabase::Instance();
  db->SetOverrideDbFilePath((dir / "pd").string());
  for (auto _ : state) {
    // Each round ends by removing the row it created, so every iteration starts without a row for
    // this product.
    db->CreateData("stone-120", "tx-1");
    benchmark::DoNotOptimize(db->GetDataByProductId("stone-120"));
    db->RemoveData("stone-120");
  }
  // Runs before the directory goes, because the override path points into it.
  Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  shop_bench_fs::remove_all(dir);
}
BENCHMARK(BM_PurchaseDatabaseRound)->Unit(benchmark::kMicrosecond);

void ShopBenchExec(sqlite3* db, const std::string& sql) { sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

void BM_RawSqliteRound(benchmark::State& state) {
  engine::TestWorld w;
  auto dir = ShopBenchDir("raw");
  DatabaseTextCipher cipher(CryptDatabaseSettings::CipherKey());
  // Names are enciphered once, outside the timed loop; the statements below put them in backquotes
  // so SQLite takes the ciphertext as an identifier.
  std::string table = cipher.Encrypt("PurchaseData"), product = cipher.Encrypt("ProductId"),
              tx = cipher.Encrypt("PurchaseTransactionId");
  sqlite3* db = nullptr;
  sqlite3_open((dir / "pd").string().c_str(), &db);
  // Set before the first `begin`, since SQLite won't change these settings inside a transaction.
  ShopBenchExec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
  ShopBenchExec(db, "create table `" + table + "`(`" + product + "` TEXT,`" + tx + "` TEXT)");
  sqlite3_stmt *del = nullptr, *ins = nullptr, *sel = nullptr;
  // Preparing resolves table and column names, so the table must already exist.
  sqlite3_prepare_v2(db, ("delete from `" + table + "` where `" + product + "` = ?").c_str(), -1, &del, nullptr);
  sqlite3_prepare_v2(db, ("insert into `" + table + "` values (?, ?)").c_str(), -1, &ins, nullptr);
  sqlite3_prepare_v2(db, ("select * from `" + table + "` where `" + product + "` = ? limit 1").c_str(), -1, &sel, nullptr);
  // Steps through to the end, discarding rows, then resets: SQLite refuses new bindings on a
  // statement that is still mid-run.
  auto run = [](sqlite3_stmt* st) {
    while (sqlite3_step(st) == SQLITE_ROW) {}
    sqlite3_reset(st);
  };
  for (auto _ : state) {
    // Enciphering the values is part of the timed round.
    std::string p = cipher.Encrypt("stone-120"), t = cipher.Encrypt("tx-1");
    // One transaction around delete and insert means one commit for both.
    ShopBenchExec(db, "begin");
    sqlite3_bind_text(del, 1, p.c_str(), -1, SQLITE_TRANSIENT);
    run(del);
    sqlite3_bind_text(ins, 1, p.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(ins, 2, t.c_str(), -1, SQLITE_TRANSIENT);
    run(ins);
    ShopBenchExec(db, "commit");
    sqlite3_bind_text(sel, 1, p.c_str(), -1, SQLITE_TRANSIENT);
    run(sel);
    // `run` drops the selected row, so the deciphering cost is taken from the local ciphertext.
    benchmark::DoNotOptimize(cipher.Decrypt(t));
    // Outside `begin`/`commit`, this delete commits by itself, making two write transactions a
    // round, and leaves the table empty for the next.
    sqlite3_bind_text(del, 1, p.c_str(), -1, SQLITE_TRANSIENT);
    run(del);
  }
  // Statements go first: `sqlite3_close` fails with SQLITE_BUSY while any remain unfinalized.
  sqlite3_finalize(del);
  sqlite3_finalize(ins);
  sqlite3_finalize(sel);
  sqlite3_close(db);
  shop_bench_fs::remove_all(dir);
}
BENCHMARK(BM_RawSqliteRound)->Unit(benchmark::kMicrosecond);

}  // namespace
