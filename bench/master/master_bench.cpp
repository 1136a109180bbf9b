// FetchAll of a 10,000-row, 30-column enciphered table: uncached and cached reads through the
// table layer against stepping the same rows with the raw SQLite interface.
#include "client/data/crypt/crypt_database_base.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/mdbuild/master_file_builder.h"

namespace {

namespace fs = std::filesystem;

// Builds one enciphered table file on first use and times three ways of reading all of it:
// stepping with plain SQLite, FetchAll with caching off, and FetchAll with caching on. FilePath()
// hands the same file to the raw reader and to BenchDb, and g_cache switches BenchDb between the
// two FetchAll cases. Each benchmark removes the BenchDb instance first, so that nothing held from
// an earlier one distorts its result.
constexpr int kRows = 10000;
constexpr int kColumns = 30;

struct BenchRow {
  static constexpr Ludra::Zel_SQLiteTableNameAttribute TableNameAttribute{"master_bench_row"};
  int32_t c00 = 0;
  int32_t c01 = 0;
  int32_t c02 = 0;
  int32_t c03 = 0;
  int32_t c04 = 0;
  int32_t c05 = 0;
  int32_t c06 = 0;
  int32_t c07 = 0;
  int32_t c08 = 0;
  int32_t c09 = 0;
  int32_t c10 = 0;
  int32_t c11 = 0;
  int32_t c12 = 0;
  int32_t c13 = 0;
  int32_t c14 = 0;
  std::string c15;
  std::string c16;
  std::string c17;
  std::string c18;
  std::string c19;
  std::string c20;
  std::string c21;
  std::string c22;
  std::string c23;
  std::string c24;
  std::string c25;
  std::string c26;
  std::string c27;
  std::string c28;
  std::string c29;
  ENGINE_RECORD(BenchRow, c00, c01, c02, c03, c04, c05, c06, c07, c08, c09, c10, c11, c12, c13, c14, c15, c16, c17, c18, c19, c20,
                c21, c22, c23, c24, c25, c26, c27, c28, c29)
};

// The static's initializer writes the file on the first call, and later calls return the stored
// path. The process id in the name keeps simultaneous runs apart.
const std::string& FilePath() {
  static const std::string path = [] {
    fs::path p = fs::temp_directory_path() / ("ludra_master_bench_" + std::to_string(::getpid()) + ".md");
    Ludra::mdbuild::MasterTable t;
    t.name = BenchRow::TableNameAttribute.tableName;
    // The names have to match BenchRow's fields: 7 gives c07 and 12 gives c12.
    for (int j = 0; j < kColumns; ++j) t.columns.push_back((j < 10 ? "c0" : "c") + std::to_string(j));
    for (int i = 0; i < kRows; ++i) {
      std::vector<std::string> row;
      // Columns 0 to 14 hold numbers and 15 to 29 text, matching BenchRow's int32_t and string
      // fields. Row 2 has 83 in c03 (2 * 31 + 3 * 7) and "text 2/15" in c15.
      for (int j = 0; j < kColumns; ++j)
        row.push_back(j < 15 ? std::to_string(i * 31 + j * 7) : "text " + std::to_string(i) + "/" + std::to_string(j));
      t.rows.push_back(std::move(row));
    }
    Ludra::mdbuild::WriteMasterFile({t}, p.string(), Ludra::CryptDatabaseSettings::CipherKey());
    return p.string();
  }();
  return path;
}

bool g_cache = false;

class BenchDb : public Ludra::CryptDatabaseBase<BenchDb> {
 public:
  std::string ExtensionDbFilePath() override { return FilePath(); }
  bool IsMemoryCache() const override { return g_cache; }
  Ludra::SqliteOpenMode OpenMode() const override { return Ludra::SqliteOpenMode::ReadOnly; }
};

void BM_RawSqliteStep(benchmark::State& state) {
  BenchDb::RemoveInstance();
  // The file stores the table's name enciphered, so the raw query needs BenchDb's Encrypt to find
  // it.
  std::string select =
      "select * from " + Ludra::QuoteIdentifier(BenchDb::Instance()->Encrypt(BenchRow::TableNameAttribute.tableName));
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, select.c_str(), -1, &stmt, nullptr);
    size_t bytes = 0;
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int j = 0; j < kColumns; ++j) {
        // Text is fetched before its size, so the size is that of the UTF-8 text just produced.
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, j));
        bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, j));
      }
      ++rows;
    }
    // sqlite3_close fails with SQLITE_BUSY while a statement is unfinalized, so this comes first.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // An error ends the step loop just as the last row does; the count tells them apart.
    if (rows != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_RawSqliteStep)->Unit(benchmark::kMillisecond);

void BM_FetchAllUncached(benchmark::State& state) {
  BenchDb::RemoveInstance();
  g_cache = false;
  auto* db = BenchDb::Instance();
  for (auto _ : state) {
    auto list = db->FetchAll<BenchRow>();
    if (list->size() != kRows) state.SkipWithError("wrong row count");
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_FetchAllUncached)->Unit(benchmark::kMillisecond);

void BM_FetchAllCached(benchmark::State& state) {
  BenchDb::RemoveInstance();
  g_cache = true;
  auto* db = BenchDb::Instance();
  int64_t statements = 0;
  // Fills the cache before the observer is set, so only statements from the timed loop are
  // counted. Holding this list also keeps its address from being reused, which makes the pointer
  // comparison below reliable.
  auto first = db->FetchAll<BenchRow>();
  db->SqliteDatabase()->SetStatementObserver([&](const std::string&, const Ludra::SqliteParams&) { ++statements; });
  for (auto _ : state) {
    auto list = db->FetchAll<BenchRow>();
    if (list.get() != first.get()) state.SkipWithError("cache missed");
    benchmark::DoNotOptimize(list);
  }
  // The observer refers to the local counter, so it is removed before the function returns.
  db->SqliteDatabase()->SetStatementObserver(nullptr);
  state.counters["sqlite_statements"] = static_cast<double>(statements);
  g_cache = false;
  BenchDb::RemoveInstance();
}
BENCHMARK(BM_FetchAllCached)->Unit(benchmark::kNanosecond);

}  // namespace
