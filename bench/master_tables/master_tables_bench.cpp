// Skill detail lookups through the master repository: 10,000 GetActiveDetail over 5,000 rows
// once the pre-cache has read the table, against the same lookups done the simplest correct way,
// a linear scan of a plain vector of the same rows. Both sides scan (the repository's lookup is a
// search of the cached rows, not an index), so the ratio is what the repository adds to a scan:
// the cached list found again by type, the shared row handed out (target: at most 1.5x, and no
// SQLite statement). Both sides sum the same effect ids, checked equal. Then the first, uncached
// lookup of a fresh database against a cached one.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/tables/skill_master.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using namespace Ludra;

constexpr int kRows = 5000;
constexpr int kLookups = 10000;

struct World {
  World() {
    mdbuild::MasterTable t{MasterSkillActiveDetail::TableNameAttribute.tableName, {}, {}};
    engine::ApplyFields([&](const auto&... f) { (t.columns.emplace_back(f.name), ...); }, MasterSkillActiveDetail::FieldList());
    for (int i = 1; i <= kRows; ++i) {
      std::vector<std::string> row(t.columns.size(), std::to_string(i % 97));
      row[0] = std::to_string(i);                // manage_id
      row[1] = std::to_string(1000 + i / 4);     // skill_id
      row[2] = std::to_string(100'000'000 + i);  // effect_id
      t.rows.push_back(row);
    }
    mdbuild::WriteMasterFile({t}, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    for (int i = 0; i < kLookups; ++i) ids.push_back(1 + (i * 7919) % kRows);
    // What both sides must sum each iteration: manage id i has effect id 100,000,000 + i.
    for (int32_t id : ids) expectedSum += 100'000'000 + id;
  }
  ~World() { Zel::Common::Zel_SingletonBase::RemoveAllSingleton(); }
  void CountStatements() {
    MasterDataDatabase::Instance()->SqliteDatabase()->SetStatementObserver(
        [this](const std::string&, const SqliteParams&) { ++statements; });
  }
  engine::TestWorld engineWorld;
  std::vector<int32_t> ids;
  int64_t expectedSum = 0;
  int64_t statements = 0;
};

// Both sides must have found the same rows.
void CheckSum(benchmark::State& state, const World& w, int64_t sum) {
  if (sum != w.expectedSum * static_cast<int64_t>(state.iterations())) state.SkipWithError("the lookups found other rows");
}

void BM_GetActiveDetailAfterPreCache(benchmark::State& state) {
  World w;
  SkillMasterRepository::PreCache();
  w.CountStatements();
  int64_t sum = 0;
  for (auto _ : state) {
    for (int32_t id : w.ids) sum += SkillMasterRepository::GetActiveDetail(id)->effect_id;
  }
  benchmark::DoNotOptimize(sum);
  CheckSum(state, w, sum);
  state.counters["statements"] = static_cast<double>(w.statements);
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_GetActiveDetailAfterPreCache)->Unit(benchmark::kMillisecond);

void BM_PlainVectorScan(benchmark::State& state) {
  World w;
  std::vector<MasterSkillActiveDetail> rows(MasterDataDatabase::Instance()->FetchAll<MasterSkillActiveDetail>()->begin(),
                                            MasterDataDatabase::Instance()->FetchAll<MasterSkillActiveDetail>()->end());
  int64_t sum = 0;
  for (auto _ : state) {
    for (int32_t id : w.ids) {
      for (const auto& r : rows) {
        if (r.manage_id == id) {
          sum += r.effect_id;
          break;
        }
      }
    }
  }
  benchmark::DoNotOptimize(sum);
  CheckSum(state, w, sum);
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_PlainVectorScan)->Unit(benchmark::kMillisecond);

// One lookup on a database object that has read nothing yet: the whole table is read,
// deciphered and converted.
void BM_FirstLookupUncached(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    state.PauseTiming();
    MasterDataDatabase::RemoveInstance();
    MasterDataDatabase::Instance();
    state.ResumeTiming();
    benchmark::DoNotOptimize(SkillMasterRepository::GetActiveDetail(kRows / 2));
  }
}
BENCHMARK(BM_FirstLookupUncached)->Unit(benchmark::kMillisecond);

void BM_OneLookupCached(benchmark::State& state) {
  World w;
  SkillMasterRepository::GetActiveDetail(1);
  for (auto _ : state) benchmark::DoNotOptimize(SkillMasterRepository::GetActiveDetail(kRows / 2));
}
BENCHMARK(BM_OneLookupCached)->Unit(benchmark::kMicrosecond);

}  // namespace
