// The equipment list sort with the reinforce screen's flags (party last, protected last) over
// 2,000 pieces, beside std::stable_sort of the same models by one precomputed tuple key (what a
// hand-written single pass would cost). The ratio of the two is the figure to watch.
// Then the shared equipment icon list rebuilt after a sort change at 2,000 pieces (the sort, the
// cell data, the list's activation and the frame that lays out its cells), beside a frame of
// 10,000 idle behaviours in the same run: the rebuild as a share of that frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/equipment_sort_filter.h"
#include "client/features/equipment/testing/equipment_test_tables.h"
#include "client/features/equipment/ui/equip_icon_list_screen.h"
#include "client/resources/paths/asset_path_table.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"

namespace {

using namespace Ludra;

constexpr int kPieces = 2000;

struct EquipmentBenchWorld {
  EquipmentBenchWorld() {
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(equipment_testing::EquipmentTables(), MasterDataDatabase::MasterDbFilePath(),
                             CryptDatabaseSettings::CipherKey());
    const int32_t ids[] = {equipment_testing::kSword3, equipment_testing::kSpear3, equipment_testing::kCrown5,
                           equipment_testing::kShield4};
    PartyInfo party;
    party.PartySlotInfoList.emplace();
    for (int i = 0; i < kPieces; ++i) {
      std::string id = "p" + std::to_string(i);
      list.push_back(std::make_shared<EquipmentInfoModel>(
          equipment_testing::Piece(id, ids[i % 4], 1 + (i * 7) % 25, i % 5, 0, i % 11 == 0, i * 13 % 997)));
      if (i % 400 == 0) {
        PartySlotInfo slot;
        slot.PlayerEquipmentId = id;
        party.PartySlotInfoList->push_back(slot);
      }
    }
    DataManager::MutablePlayerData().PartyList = {party};
  }
  ~EquipmentBenchWorld() {
    DataManager::SetPlayerData(std::nullopt);
    MasterDataEnvironment::Reset();
  }
  engine::TestWorld world;
  EquipModelList list;
};

void BM_EquipmentSortFilterReinforceFlags(benchmark::State& state) {
  EquipmentBenchWorld w;
  SortSetting setting(SortType::Level, nullptr, false, true, true, false, true);
  for (auto _ : state) benchmark::DoNotOptimize(EquipmentSortFilter::Sort(setting, w.list));
}
BENCHMARK(BM_EquipmentSortFilterReinforceFlags)->Unit(benchmark::kMicrosecond);

// The same order by one tuple key: (protected, in party, level desc, rarity desc, id asc, newest).
void BM_StableSortByTupleKey(benchmark::State& state) {
  EquipmentBenchWorld w;
  using Key = std::tuple<bool, bool, int32_t, int32_t, int32_t, int32_t>;
  std::vector<std::string> worn;
  for (const auto& s : *DataManager::PlayerData()->PartyList.front().PartySlotInfoList) worn.push_back(*s.PlayerEquipmentId);
  for (auto _ : state) {
    std::vector<std::pair<Key, std::shared_ptr<EquipmentInfoModel>>> keyed;
    keyed.reserve(w.list.size());
    for (const auto& m : w.list) {
      bool inParty = std::find(worn.begin(), worn.end(), m->UniqueEquipId()) != worn.end();
      keyed.emplace_back(
          Key{m->IsLock(), inParty, -m->CurrentLevel(), -m->Rarity(), m->EquipId(), -m->GetEquipmentInfo().GetTime}, m);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    EquipModelList out;
    out.reserve(keyed.size());
    for (auto& [k, m] : keyed) out.push_back(std::move(m));
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_StableSortByTupleKey)->Unit(benchmark::kMicrosecond);

// A sort change on the list screen: the pieces sorted by the new type, one cell data each, the
// shared list activated with them and one frame for its cells.
void BM_EquipIconListRebuildAfterSortChange(benchmark::State& state) {
  EquipmentBenchWorld w;
  RegisterEquipIconListScreenTemplates();
  engine::GameObject* g = engine::InstantiateTemplate(AssetPathTable::GetEquipListIconScrollViewDirector(), nullptr);
  auto* director = g ? g->GetComponent<EquipListIconScrollViewDirector>() : nullptr;
  if (!director) {
    state.SkipWithError("no equipment icon list template");
    return;
  }
  director->Initialize();
  EquipListIconScrollView* list = director->EquipListIconScrollView.get();
  w.world.Ticks(2);
  const SortType types[] = {SortType::Level, SortType::Hp};
  size_t turn = 0;
  for (auto _ : state) {
    SortSetting setting(types[turn++ % 2], nullptr, false);
    auto cells =
        EquipIconCellData::CreateScrollViewCellDataList(EquipmentSortFilter::Sort(setting, w.list), ScreenName::EquipListScreen);
    auto rows = std::make_shared<EquipIconListRows>();
    rows->reserve(cells.size());
    for (auto& c : cells) {
      c->SetSortType(static_cast<int32_t>(setting.SortType()));
      rows->push_back(EquipIconListRow{{}, c});
    }
    list->Activate(rows, 0, false, false);
    w.world.Tick();
  }
}
BENCHMARK(BM_EquipIconListRebuildAfterSortChange)->Unit(benchmark::kMicrosecond);

class BenchIdleBehaviour : public engine::MonoBehaviour {
 public:
  void Update() override {}
};

// The reference frame (as bench/screens measures it), in this run.
void BM_FrameWith10kBehaviours(benchmark::State& state) {
  engine::TestWorld w;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("b")->AddComponent<BenchIdleBehaviour>();
  w.Ticks(2);
  for (auto _ : state) w.Tick();
}
BENCHMARK(BM_FrameWith10kBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
