// The marathon story list: GetMarathonEventStoryInfoModelList for 50 stories of 20 episodes with
// 1,000 released records, against a plain loop grouping the same records by story from a ready
// episode-to-story table (target: at most 3x; about 1.2x since the episode table became flat and
// the released models one allocation). The raid top's per-frame work (the AP panel's
// reads, the boss countdown's state check) beside the frame of 10,000 empty behaviours, so that
// its share of a frame reads off one run.
#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/user/data_manager.h"
#include "client/features/event/marathon/limited_event_models.h"
#include "client/features/event/raid/raid_ap_info_view.h"
#include "client/features/event/raid/raid_event_top_rules.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/text.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using namespace Ludra;

constexpr int kStories = 50;
constexpr int kEpisodesPerStory = 20;

// Builds a table with the record's own table name, one column per declared field and no rows, so
// the fixtures name only the columns they care about.
template <class R>
mdbuild::MasterTable EmptyTable() {
  mdbuild::MasterTable t{R::TableNameAttribute.tableName, {}, {}};
  // The comma fold appends the names in the order the field list yields them; rows are then filled
  // by position against these columns.
  engine::ApplyFields([&](const auto&... f) { (t.columns.emplace_back(f.name), ...); }, R::FieldList());
  return t;
}

// Linear search, used in setup only. Callers must pass a name the record declares, since 0 is both
// the first column's index and the answer for no match.
size_t ColumnOf(const mdbuild::MasterTable& t, const std::string& name) {
  for (size_t i = 0; i < t.columns.size(); ++i)
    if (t.columns[i] == name) return i;
  return 0;
}

// Holds the same data in two forms: master tables and player data for the game's call, and records
// with storyOf for the plain loop. Both sides thus group the same 1,000 records.
struct EventBenchWorld {
  EventBenchWorld() {
    auto stories = EmptyTable<MasterLimitedEventStory>();
    auto episodes = EmptyTable<MasterLimitedEventEpisode>();
    for (int s = 1; s <= kStories; ++s) {
      // A row needs one cell per column, so it starts full width with "0" and only the columns
      // that matter are overwritten.
      std::vector<std::string> row(stories.columns.size(), "0");
      row[ColumnOf(stories, "limited_event_story_id")] = std::to_string(s);
      row[ColumnOf(stories, "limited_event_id")] = "7";
      // Numbers run against the ids: story 1 gets 49 and story 50 gets 0, so id order is not
      // story_no order.
      row[ColumnOf(stories, "story_no")] = std::to_string(kStories - s);
      stories.rows.push_back(row);
      for (int e = 1; e <= kEpisodesPerStory; ++e) {
        std::vector<std::string> ep(episodes.columns.size(), "0");
        // Unique because e stays below 100: story 3, episode 7 gives 307.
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
    // Player data and singletons outlive this object, so they are cleared here; otherwise the next
    // benchmark in the process would start with them.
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
  // 7 is the limited_event_id written into every story row, so all 50 stories belong to the
  // requested event.
  for (auto _ : state) n += MarathonEventUtility::GetMarathonEventStoryInfoModelList(7, false).size();
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.records.size()));
}
BENCHMARK(BM_MarathonStoryInfoModelList)->Unit(benchmark::kMicrosecond);

void BM_PlainGroupRecordsByStory(benchmark::State& state) {
  EventBenchWorld w;
  size_t n = 0;
  for (auto _ : state) {
    // Built afresh in each iteration, so its allocations and the record copies are part of the
    // measured cost. at() would throw on an unknown episode, but the fixture enters every id it
    // creates.
    std::unordered_map<int32_t, std::vector<LimitedEventEpisodeInfo>> byStory;
    for (const auto& r : w.records) byStory[w.storyOf.at(r.LimitedEventEpisodeId)].push_back(r);
    n += byStory.size();
  }
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.records.size()));
}
BENCHMARK(BM_PlainGroupRecordsByStory)->Unit(benchmark::kMicrosecond);

// Raid 7 in its battle phase a day either side of now with one window all day; the player holds
// 3 AP recovering every 600 s.
struct RaidBenchWorld {
  RaidBenchWorld() {
    // Read once, so that all the dates below are offsets from the same instant.
    const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
    auto raids = EmptyTable<MasterRaidEvent>();
    std::vector<std::string> raid(raids.columns.size(), "0");
    raid[ColumnOf(raids, "raid_id")] = "7";
    raid[ColumnOf(raids, "raid_BP_recavery_time")] = "600";
    raid[ColumnOf(raids, "raid_start_date")] = std::to_string(now - 86400);
    raid[ColumnOf(raids, "raid_end_date")] = std::to_string(now + 86400);
    raid[ColumnOf(raids, "raid_display_date")] = std::to_string(now + 2 * 86400);
    raids.rows.push_back(raid);
    auto opens = EmptyTable<MasterRaidOpen>();
    std::vector<std::string> open(opens.columns.size(), "0");
    open[ColumnOf(opens, "raid_id")] = "7";
    open[ColumnOf(opens, "open_time")] = "00:00:00";
    open[ColumnOf(opens, "close_time")] = "23:59:59";
    opens.rows.push_back(open);
    mdbuild::WriteMasterFile({raids, opens}, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    auto& info = DataManager::MutablePlayerData().PlayerInfo;
    info.BP = 3;
    // 100 s of the 600 s recovery time have passed, which leaves 500 s until the next point when
    // the benchmark starts.
    info.BPUpdateTime = now - 100;
    // Has to follow the file write above, which supplies raid 7. The benchmark dereferences this
    // pointer for both the panel and the state check.
    master = RaidEventMasterRepository::GetRaidEvent(7);
  }
  ~RaidBenchWorld() {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  }
  engine::TestWorld engineWorld;
  std::shared_ptr<const MasterRaidEvent> master;
};

void BM_RaidTopFrameWork(benchmark::State& state) {
  RaidBenchWorld w;
  int64_t n = 0;
  // The AP panel's frame (the points, the pops, the time text) on a panel of its own.
  engine::GameObject* panelObject = engine::GameObject::Create("APInfoView");
  auto* panel = panelObject->AddComponent<RaidEventAPInfoView>();
  // The panel is put together in code, so its text fields are assigned by hand before Initialized
  // and UpdateTime run.
  panel->_valueText = engine::GameObject::Create("ValueText", panelObject->transform())->AddComponent<engine::Text>();
  panel->_recaveryTimeText = engine::GameObject::Create("TimeText", panelObject->transform())->AddComponent<engine::Text>();
  panel->Initialized(*w.master);
  for (auto _ : state) {
    // Called directly instead of through a world tick, so the time covers the panel and the state
    // check without the rest of a frame.
    panel->UpdateTime();
    n += static_cast<int64_t>(RaidEventTopRules::StateOf(*w.master).State);
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_RaidTopFrameWork)->Unit(benchmark::kMicrosecond);

// Update does nothing, so the frame's time is the engine's own cost of running the behaviours.
class EventBenchEmptyBehaviour : public engine::MonoBehaviour {
 public:
  void Update() override {}
};

void BM_EventFrameWith10kBehaviours(benchmark::State& state) {
  engine::TestWorld w;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("b")->AddComponent<EventBenchEmptyBehaviour>();
  // Two frames pass before timing, keeping the start-up work of the 10,000 new objects out of the
  // reference figure.
  w.Ticks(2);
  for (auto _ : state) w.Tick();
}
BENCHMARK(BM_EventFrameWith10kBehaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
