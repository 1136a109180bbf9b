// The character lists over 2,000 units: the unit sort with the list screens' heaviest flags (HP
// descending, a three-attribute filter, the edited party first, the fully grown last) beside
// std::stable_sort of the same keys in a plain struct; the character list's refill after a sort
// menu change (fill, activation and one frame); the recommended formation beside building the
// 2,000 unit models, reading their statuses and one std::stable_sort of 2,000 floats. The ratios
// of the pairs are the figures to watch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/character/character_install.h"
#include "client/features/character/ui/character_icon_list_screen.h"
#include "client/resources/ui/ui_cache_manager.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/common/party/party_edit.h"
#include "client/screens/common/party/testing/party_test_support.h"
#include "client/screens/common/sort/unit_list_sorter.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using namespace Ludra;

constexpr int kUnits = 2000;

// Units 1..2000: character (i % 40) + 1, role i % 4 + 1, rarity 3–5, attribute i % 6 + 1, weapon
// genre i % 2 + 1 (both in the genre table), level 1–80; rarity 3 caps at level 5 with no limit break, so some are fully grown.
// Party 1 holds four.
struct CharacterBenchWorld {
  CharacterBenchWorld() {
    MasterDataEnvironment::Reset();
    std::vector<master_testing::Row> rows;
    for (int i = 1; i <= kUnits; ++i)
      rows.push_back({{"unit_id", std::to_string(i)},
                      {"character_id", std::to_string(i % 40 + 1)},
                      {"role", std::to_string(i % 4 + 1)},
                      {"rarity", std::to_string(3 + i % 3)},
                      {"type", std::to_string(i % 6 + 1)},
                      {"hp_min", std::to_string(100 + i * 37 % 900)},
                      {"offense_min", std::to_string(50 + i * 13 % 400)},
                      {"defense_min", std::to_string(50 + i * 17 % 400)},
                      {"speed_min", std::to_string(10 + i * 7 % 90)},
                      {"weapon_genre_id", std::to_string(i % 2 + 1)}});
    mdbuild::WriteMasterFile(
        {master_testing::TableOf<MasterUnit>(rows),
         // Every unit model reads its weapon genre: without the table each read would miss.
         master_testing::TableOf<MasterWeaponGenre>(
             {{{"weapon_genre_id", "1"}, {"weapon_direction_id", "1"}, {"attack_renge", "1"}},
              {{"weapon_genre_id", "2"}, {"weapon_direction_id", "2"}, {"attack_renge", "2"}}}),
         master_testing::TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "0"}}}),
         master_testing::TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "0"}, {"level_max", "5"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Zel::UI::RegisterUiFrameworkTemplates();
    InstallPartyEdit();
    InstallCharacter();
    auto& player = DataManager::MutablePlayerData();
    for (int i = 1; i <= kUnits; ++i) {
      UnitInfo info;
      info.UnitId = i;
      info.Level = 1 + i * 11 % 80;
      player.UnitList.push_back(info);
    }
    const PartyInfo party = party_testing::Party(1, "One", {{7, ""}, {500, ""}, {1200, ""}, {1999, ""}});
    player.PartyList = {party};
    world.Tick();
    PartyEditSwapModel::SetEditPartySwapSourceInfo(party, 0);  // an edit of party 1
    units = CharacterIconListRules::PlayerUnits();
  }
  ~CharacterBenchWorld() {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  static CharacterSortSettings HeavySettings() {
    auto filter = std::make_shared<UnitTypeList>(UnitTypeList{UnitType::Power, UnitType::Technic, UnitType::Speed});
    return CharacterSortSettings(SortType::Hp, filter, false, true, false, true, true);
  }
  engine::TestWorld world;
  std::vector<std::shared_ptr<UnitModel>> units;
};

void BM_UnitListSorterHeavyFlags2000(benchmark::State& state) {
  CharacterBenchWorld w;
  const CharacterSortSettings settings = CharacterBenchWorld::HeavySettings();
  for (auto _ : state) benchmark::DoNotOptimize(UnitListSorter::Sort(settings, w.units));
}
BENCHMARK(BM_UnitListSorterHeavyFlags2000)->Unit(benchmark::kMicrosecond);

// The same order from a plain struct: filter, then (party slot, fully grown, HP desc, rarity desc,
// attribute, character, level desc, unit) by one stable sort.
void BM_PlainStableSameKeys2000(benchmark::State& state) {
  CharacterBenchWorld w;
  struct Plain {
    int32_t partySlot, fullyGrown, hp, rarity, type, character, level, unit;
  };
  std::vector<Plain> plain;
  const std::vector<int32_t> party{7, 500, 1200, 1999};
  for (const auto& u : w.units) {
    const UnitSortKeys k = UnitListSorter::KeysOf(u);
    const auto at = std::find(party.begin(), party.end(), k.UnitId);
    plain.push_back({at == party.end() ? 4 : static_cast<int32_t>(at - party.begin()), k.IsLimitBreakMaxLevelMax ? 1 : 0, k.Hp,
                     k.Rarity, k.Type, k.CharacterId, k.Level, k.UnitId});
  }
  for (auto _ : state) {
    std::vector<Plain> kept;
    kept.reserve(plain.size());
    for (const Plain& p : plain)
      if (p.type >= 1 && p.type <= 3) kept.push_back(p);
    std::stable_sort(kept.begin(), kept.end(), [](const Plain& a, const Plain& b) {
      if (a.partySlot != b.partySlot) return a.partySlot < b.partySlot;
      if (a.fullyGrown != b.fullyGrown) return a.fullyGrown < b.fullyGrown;
      if (a.hp != b.hp) return a.hp > b.hp;
      if (a.rarity != b.rarity) return a.rarity > b.rarity;
      if (a.type != b.type) return a.type < b.type;
      if (a.character != b.character) return a.character < b.character;
      if (a.level != b.level) return a.level > b.level;
      return a.unit < b.unit;
    });
    benchmark::DoNotOptimize(kept);
  }
}
BENCHMARK(BM_PlainStableSameKeys2000)->Unit(benchmark::kMicrosecond);

// A sort menu change on the character list: the cells made again from the player's units,
// activated on the shared list, and the frame that draws them.
void BM_CharacterListRefill2000(benchmark::State& state) {
  CharacterBenchWorld w;
  CharacterListIconScrollView* list = CharacterListIconScrollViewDirector::Shared();
  if (!list) {
    state.SkipWithError("no shared character list");
    return;
  }
  list->SetActive(true);
  int64_t frames = 0;
  bool byHp = false;
  for (auto _ : state) {
    byHp = !byHp;
    const CharacterSortSettings settings(byHp ? SortType::Hp : SortType::Level, nullptr, false, false, false, false, false);
    auto cells = std::make_shared<CharacterListCells>(CharacterIconListRules::Fill(settings, ScreenName::CharacterListScreen));
    list->Activate(cells, 0, false, false);
    w.world.Tick();
    ++frames;
  }
  state.counters["frames_per_refill"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CharacterListRefill2000)->Unit(benchmark::kMillisecond);

void BM_AutoEdit2000(benchmark::State& state) {
  CharacterBenchWorld w;
  std::shared_ptr<PartyEditManagePresenter> edit = LudraScreenManager::Instance()->PartyEditManagePresenter();
  const PartyInfo party = DataManager::PlayerData()->PartyList.front();
  for (auto _ : state) edit->AutoEdit(party, nullptr);
}
BENCHMARK(BM_AutoEdit2000)->Unit(benchmark::kMicrosecond);

// The floor under it: the 2,000 models, their statuses and one stable sort of 2,000 floats.
void BM_ModelsStatusesAndOneFloatSort2000(benchmark::State& state) {
  CharacterBenchWorld w;
  for (auto _ : state) {
    std::vector<float> values;
    values.reserve(kUnits);
    for (const auto& info : DataManager::PlayerData()->UnitList) {
      UnitModel model(info);
      const UnitAddedBonusStatus& s = model.GetUnitAddedBonusStatus();
      values.push_back(static_cast<float>(s.Hp + s.Offense + s.Defense + 5 * s.Speed));
    }
    std::stable_sort(values.begin(), values.end(), std::greater<float>());
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_ModelsStatusesAndOneFloatSort2000)->Unit(benchmark::kMicrosecond);

}  // namespace
