// The marathon story list: GetMarathonEventStoryInfoModelList for 50 stories of 20 episodes with
// 1,000 released records, against a plain loop grouping the same records by story from a ready
// episode-to-story table (target: at most 3x).
#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/user/data_manager.h"
#include "client/features/event/marathon/limited_event_models.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using namespace Ludra;

constexpr int kStories = 50;
constexpr int kEpisodesPerStory = 20;

template <class R>
mdbuild::MasterTable EmptyTable() {
  mdbuild::MasterTable t{R::kTableName, {}, {}};
  engine::ApplyFields([&](const auto&... f) { (t.columns.emplace_back(f.name), ...); }, R::FieldList());
  return t;
}

size_t ColumnOf(const mdbuild::MasterTable& t, const std::string& name) {
  for (size_t i = 0; i < t.columns.size(); ++i)
    if (t.columns[i] == name) return i;
  return 0;
}

struct EventBenchWorld {
  EventBenchWorld() {
    auto stories = EmptyTable<MasterLimitedEventStory>();
    auto episodes = EmptyTable<MasterLimitedEventEpisode>();
    for (int s = 1; s <= kStories; ++s) {
      std::vector<std::string> row(stories.columns.size(), "0");
      row[ColumnOf(stories, "limited_event_story_id")] = std::to_string(s);
      row[ColumnOf(stories, "limited_event_id")] = "7";
      row[ColumnOf(stories, "story_no")] = std::to_string(kStories - s);
      stories.rows.push_back(row);
      for (int e = 1; e <= kEpisodesPerStory; ++e) {
        std::vector<std::string> ep(episodes.columns.size(), "0");
        const int id = s * 100 + e;
        ep[ColumnOf(episodes, "limited_event_episode_id")] = std::to_string(id);
        ep[ColumnOf(episodes, "limited_event_story_id")] = std::to_string(s);
        episodes.rows.push_back(ep);
        LimitedEventEpisodeInfo info;
        info.LimitedEventEpisodeId = id;
        records.push_back(info);
        storyOf[id] = s;
      }
    }
    mdbuild::WriteMasterFile({stories, episodes}, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    DataManager::MutablePlayerData().LimitedEventEpisodeInfoList = records;
  }
  ~EventBenchWorld() {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  }
  engine::TestWorld engineWorld;
  std::vector<LimitedEventEpisodeInfo> records;
  std::unordered_map<int32_t, int32_t> storyOf;
};

void BM_MarathonStoryInfoModelList(benchmark::State& state) {
  EventBenchWorld w;
  size_t n = 0;
  for (auto _ : state) n += MarathonEventUtility::GetMarathonEventStoryInfoModelList(7, false).size();
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.records.size()));
}
BENCHMARK(BM_MarathonStoryInfoModelList)->Unit(benchmark::kMicrosecond);

void BM_PlainGroupRecordsByStory(benchmark::State& state) {
  EventBenchWorld w;
  size_t n = 0;
  for (auto _ : state) {
    std::unordered_map<int32_t, std::vector<LimitedEventEpisodeInfo>> byStory;
    for (const auto& r : w.records) byStory[w.storyOf.at(r.LimitedEventEpisodeId)].push_back(r);
    n += byStory.size();
  }
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.records.size()));
}
BENCHMARK(BM_PlainGroupRecordsByStory)->Unit(benchmark::kMicrosecond);

}  // namespace
