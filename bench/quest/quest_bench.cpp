// The story select's lists for a player of 30 chapters x 10 stories x 8 episodes in both
// difficulties (4,800 records): its cell lists of one chapter (the player's records grouped by
// story, split by difficulty, newest first) and the chapter's achievement ratios (stars over
// the opened master episodes), against plain loops building the same lists and counts from the
// same records and master rows. The screen should cost at most five times the plain loops:
// compare the two lines of one run (BM_QuestStorySelectLists4800 / BM_PlainStorySelectLists4800).
// Likewise the recollection's main chapter list (the chapters with a story played through, over
// every chapter): BM_StoryRecollectionMainChapters4800 / BM_PlainRecollectionMainChapters4800.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/quest/story_recollection_story_data.h"
#include "client/features/quest/ui/quest_story_select_screen.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using Ludra::master_testing::Row;
using Ludra::master_testing::S;
using Ludra::master_testing::TableOf;

constexpr int32_t kBenchNow = 1'700'000'000;
constexpr int32_t kChapters = 30, kStories = 10, kEpisodes = 8;
constexpr int32_t kShownChapter = kChapters;

int32_t StoryIdOf(int32_t chapter, int32_t story) { return chapter * 100 + story; }
int32_t EpisodeIdOf(int32_t storyId, int32_t difficulty, int32_t no) { return storyId * 100 + difficulty * 10 + no; }

// The master file and the player's records, once per run.
struct QuestBenchWorld {
  engine::TestWorld world;
  QuestBenchWorld() {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    Ludra::MasterDataEnvironment::Reset();
    std::vector<Row> chapters, stories, episodes;
    std::vector<Ludra::MainEpisodeInfo> records;
    for (int32_t c = 1; c <= kChapters; ++c) {
      chapters.push_back({{"main_chapter_id", S(c)}, {"main_part_id", "1"}, {"chapter_no", S(c)}, {"start_date", "1"}});
      for (int32_t s = 1; s <= kStories; ++s) {
        const int32_t storyId = StoryIdOf(c, s);
        stories.push_back({{"main_story_id", S(storyId)}, {"main_chapter_id", S(c)}, {"story_no", S(s)}, {"start_date", "1"}});
        for (int32_t d = 1; d <= 2; ++d)
          for (int32_t e = 1; e <= kEpisodes; ++e) {
            const int32_t id = EpisodeIdOf(storyId, d, e);
            episodes.push_back({{"main_episode_id", S(id)},
                                {"main_story_id", S(storyId)},
                                {"episode_no", S(e)},
                                {"difficulty", S(d)},
                                {"start_date", "1"},
                                {"enemy_manage_id", "1"}});
            Ludra::MainEpisodeInfo r;
            r.MainEpisodeId = id;
            r.ChallengeCount = 1;
            r.FirstClearTime = 5;
            r.EvaluationId1ClearFlg = 1;
            r.EvaluationId2ClearFlg = e % 2;
            r.EvaluationId3ClearFlg = 0;
            records.push_back(r);
          }
      }
    }
    Ludra::mdbuild::WriteMasterFile({TableOf<Ludra::MasterMainChapter>(chapters), TableOf<Ludra::MasterMainStory>(stories),
                                     TableOf<Ludra::MasterMainEpisode>(episodes)},
                                    Ludra::MasterDataDatabase::MasterDbFilePath(), Ludra::CryptDatabaseSettings::CipherKey());
    Ludra::ServerTimeUtility::ApiInfoTimeSource() = [] { return kBenchNow; };
    Ludra::ServerTimeUtility::UpdateLocalTime();
    Ludra::DataManager::MutablePlayerData().MainEpisodeList = std::move(records);
  }
};

QuestBenchWorld& BenchWorld() {
  static QuestBenchWorld w;
  return w;
}

void BM_QuestStorySelectLists4800(benchmark::State& state) {
  QuestBenchWorld& w = BenchWorld();
  auto* presenter = engine::GameObject::Create("QuestStorySelectScreen")->AddComponent<Ludra::QuestStorySelectScreenPresenter>();
  engine::Coroutine init = presenter->StartCoroutine(presenter->OnInitialize());
  for (int i = 0; i < 10 && init.IsRunning(); ++i) w.world.Tick();
  presenter->StoryModel()->SetSelectingChapterId(kShownChapter);
  int32_t stars = 0;
  for (auto _ : state) {
    presenter->CreateScrollViewCellDataList();
    presenter->CalcAndSetAchievementRatio();
    stars = Ludra::QuestStorySelectScreenPresenter::CalcStars(presenter->StoryModel()->NormalCellDataList());
  }
  state.counters["stories"] = static_cast<double>(presenter->StoryModel()->NormalCellDataList().size());
  state.counters["stars"] = stars;
  engine::Object::DestroyImmediate(presenter->gameObject());
}
BENCHMARK(BM_QuestStorySelectLists4800)->Unit(benchmark::kMillisecond);

// The same lists by hand: the player's records of the chapter grouped by story and difficulty
// (through the same master lookups), stars counted, and the opened master episodes counted.
void BM_PlainStorySelectLists4800(benchmark::State& state) {
  BenchWorld();
  const auto& records = Ludra::DataManager::PlayerData()->MainEpisodeList;
  int32_t stars = 0;
  size_t stories = 0;
  for (auto _ : state) {
    std::map<int32_t, std::pair<std::vector<const Ludra::MainEpisodeInfo*>, std::vector<const Ludra::MainEpisodeInfo*>>> byStory;
    std::vector<int32_t> order;
    for (const auto& r : records) {
      auto episode = Ludra::MainStoryMasterRepository::GetMainEpisode(r.MainEpisodeId);
      if (!episode) continue;
      auto story = Ludra::MainStoryMasterRepository::GetMainStory(episode->main_story_id);
      if (!story || story->main_chapter_id != kShownChapter || !episode->IsOverStartTime()) continue;
      auto [it, added] = byStory.try_emplace(episode->main_story_id);
      if (added) order.push_back(episode->main_story_id);
      (episode->difficulty == 1 ? it->second.first : it->second.second).push_back(&r);
    }
    stars = 0;
    for (auto id = order.rbegin(); id != order.rend(); ++id)
      for (const auto* r : byStory[*id].first)
        stars += r->EvaluationId1ClearFlg + r->EvaluationId2ClearFlg + r->EvaluationId3ClearFlg;
    int32_t normalMax = 0, hardMax = 0;
    for (const auto& s : Ludra::MainStoryMasterRepository::GetAllMainStory(kShownChapter)) {
      if (!s->IsOverStartTime()) continue;
      for (const auto& e : Ludra::MainStoryMasterRepository::GetAllMainEpisode(s->main_story_id)) {
        if (!e->IsOverStartTime()) continue;
        (e->difficulty == 1 ? normalMax : hardMax) += 3;
      }
    }
    benchmark::DoNotOptimize(normalMax + hardMax);
    stories = order.size();
  }
  state.counters["stories"] = static_cast<double>(stories);
  state.counters["stars"] = stars;
}
BENCHMARK(BM_PlainStorySelectLists4800)->Unit(benchmark::kMillisecond);

void BM_StoryRecollectionMainChapters4800(benchmark::State& state) {
  BenchWorld();
  size_t chapters = 0;
  for (auto _ : state) chapters = Ludra::CreateStoryRecollectionChapterCellDataList().size();
  state.counters["chapters"] = static_cast<double>(chapters);
}
BENCHMARK(BM_StoryRecollectionMainChapters4800)->Unit(benchmark::kMillisecond);

// The same by hand: the master's chapters, highest id first, kept (as the same cells) when one
// of their stories has, for each episode number in record order until a difficulty lacks it, a
// cleared normal or hard record. Its chapter list is checked equal to the screen's before timing.
std::vector<Ludra::StoryRecollectionChapterCellData> PlainRecollectionMainChapters() {
  struct Entry {
    int32_t no, difficulty;
    bool played;
  };
  std::map<int32_t, std::map<int32_t, std::vector<Entry>>> byChapter;
  for (const auto& r : Ludra::DataManager::PlayerData()->MainEpisodeList) {
    auto episode = Ludra::MainStoryMasterRepository::GetMainEpisode(r.MainEpisodeId);
    if (!episode) continue;
    auto story = Ludra::MainStoryMasterRepository::GetMainStory(episode->main_story_id);
    if (!story) continue;
    byChapter[story->main_chapter_id][episode->main_story_id].push_back(
        {episode->episode_no, episode->difficulty, r.ChallengeCount > 0 && r.FirstClearTime != 0});
  }
  std::vector<int32_t> chapterIds;
  if (auto rows = Ludra::MainStoryMasterRepository::GetAllMainChapter())
    for (const auto& row : *rows) chapterIds.push_back(row.main_chapter_id);
  std::sort(chapterIds.begin(), chapterIds.end(), std::greater<>());
  std::vector<Ludra::StoryRecollectionChapterCellData> cells;
  for (int32_t chapterId : chapterIds) {
    auto stories = byChapter.find(chapterId);
    if (stories == byChapter.end()) continue;
    bool any = false;
    for (const auto& [storyId, entries] : stories->second) {
      bool counts = true;
      for (const auto& e : entries) {
        const Entry *normal = nullptr, *hard = nullptr;
        for (const auto& f : entries) {
          if (f.no != e.no) continue;
          if (f.difficulty == 1 && !normal) normal = &f;
          if (f.difficulty != 1 && !hard) hard = &f;
        }
        if (!normal || !hard) break;
        if (!normal->played && !hard->played) {
          counts = false;
          break;
        }
      }
      any = any || counts;
    }
    if (any) cells.emplace_back(Ludra::MasterMainChapterModel(chapterId));
  }
  return cells;
}

std::vector<int32_t> RecollectionChapterIds(const std::vector<Ludra::StoryRecollectionChapterCellData>& cells) {
  std::vector<int32_t> ids;
  for (const auto& c : cells) ids.push_back(c.MasterMainChapterModel ? c.MasterMainChapterModel->ChapterId() : 0);
  return ids;
}

void BM_PlainRecollectionMainChapters4800(benchmark::State& state) {
  BenchWorld();
  if (RecollectionChapterIds(PlainRecollectionMainChapters()) !=
      RecollectionChapterIds(Ludra::CreateStoryRecollectionChapterCellDataList()))
    return state.SkipWithError("the plain chapter list differs from the screen's");
  size_t chapters = 0;
  for (auto _ : state) chapters = PlainRecollectionMainChapters().size();
  state.counters["chapters"] = static_cast<double>(chapters);
}
BENCHMARK(BM_PlainRecollectionMainChapters4800)->Unit(benchmark::kMillisecond);

}  // namespace
