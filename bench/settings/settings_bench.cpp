// The belongings screen's `Normal` list for 2,000 held gacha tickets against a plain loop that
// builds the same cells from the same master rows, read beforehand. The list should stay within
// three times the plain loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/settings/belongings_screen.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using Ludra::master_testing::Row;
using Ludra::master_testing::S;
using Ludra::master_testing::TableOf;

constexpr int32_t kBelongingsRecords = 2000;

// The master rows and the player's 2,000 ticket records, once per run.
struct BelongingsBenchWorld {
  engine::TestWorld world;
  std::unordered_map<int32_t, std::shared_ptr<const Ludra::MasterGachaTicket>> rows;
  BelongingsBenchWorld() {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    Ludra::MasterDataEnvironment::Reset();
    std::vector<Row> tickets;
    std::vector<Ludra::GachaTicketInfo> held;
    for (int32_t id = 1; id <= kBelongingsRecords; ++id) {
      tickets.push_back({{"gacha_ticket_id", S(id)}, {"name", "Ticket " + S(id)}, {"description", "One draw"}});
      Ludra::GachaTicketInfo t;
      t.GachaTicketId = id;
      t.Count = id % 5;
      held.push_back(t);
    }
    Ludra::mdbuild::WriteMasterFile({TableOf<Ludra::MasterGachaTicket>(tickets)}, Ludra::MasterDataDatabase::MasterDbFilePath(),
                                    Ludra::CryptDatabaseSettings::CipherKey());
    Ludra::DataManager::MutablePlayerData().GachaTicketList = std::move(held);
    for (int32_t id = 1; id <= kBelongingsRecords; ++id) rows[id] = Ludra::MasterGachaRepository::GetGachaTicket(id);
  }
};

BelongingsBenchWorld& BelongingsWorld() {
  static BelongingsBenchWorld w;
  return w;
}

void BM_BelongingsNormalList2000(benchmark::State& state) {
  BelongingsWorld();
  for (auto _ : state) {
    auto list = Ludra::BelongingsScreenPresenter::CreateScrollViewCellDataList(Ludra::BelongingsCategory::Normal);
    if (list.size() != static_cast<size_t>(kBelongingsRecords)) state.SkipWithError("the list lost records");
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_BelongingsNormalList2000)->Unit(benchmark::kMicrosecond);

// The same cells from the rows read beforehand: the floor the list is held to.
void BM_BelongingsPlainLoop2000(benchmark::State& state) {
  auto& w = BelongingsWorld();
  const auto& records = Ludra::DataManager::PlayerData()->GachaTicketList;
  for (auto _ : state) {
    Ludra::BelongingsCellList list;
    for (const auto& t : records) {
      const auto it = w.rows.find(t.GachaTicketId);
      const auto& row = it == w.rows.end() ? nullptr : it->second;
      list.push_back(std::make_shared<Ludra::BelongingsListIconScrollViewCellData>(
          Ludra::ItemType::GachaTicket, t.Count, t.GachaTicketId, row ? row->description : "", row ? row->name : "", true));
    }
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_BelongingsPlainLoop2000)->Unit(benchmark::kMicrosecond);

}  // namespace
