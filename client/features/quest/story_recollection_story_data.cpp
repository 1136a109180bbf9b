/*
 * Supplies the titles and scenario names of the recollection's story entries, and builds the
 * chapter lists of its two tabs. Everything is looked up in the master tables and the player's
 * episode data at each call; nothing is cached here. The main tab starts from the master's
 * chapters and keeps those the player's episodes qualify, while the event tab filters by start
 * time and merges events of the same name. A missing table or row yields an empty text or list,
 * not an error.
 */
#include "client/features/quest/story_recollection_story_data.h"

#include <algorithm>
#include <map>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/log.h"

namespace Ludra {

namespace {

std::string EventNameOf(int32_t limitedEventId) {
  auto event = MasterLimitedEventRepository::RetrieveByLimitedEventId(limitedEventId);
  return event ? event->name : "";
}

}  // namespace

std::string StoryRecollectionEventStoryCellData::ChapterTitle() const { return EventNameOf(story_.LimitedEventId()); }

// Episodes are ordered by number, and within one the scene before the battle precedes the one
// after. If episode 1 has both and episode 2 only the later one, the result is 1 before, 1 after,
// 2 after.
std::vector<std::string> StoryRecollectionEventStoryCellData::AdvScenarioNames() const {
  auto rows = LimitedEventEpisodeMasterQuery::RetrieveByLimitedEventStoryIdWithAdv(story_.LimitedEventStoryId());
  // These pointers refer to elements of `rows`, which must stay alive until the names are built.
  std::vector<const MasterLimitedEventEpisode*> episodes;
  if (rows)
    for (const auto& row : *rows) episodes.push_back(&row);
  std::stable_sort(episodes.begin(), episodes.end(), [](const auto& a, const auto& b) { return a->episode_no < b->episode_no; });
  std::vector<std::string> names;
  for (const auto& e : episodes) {
    if (e->before_adv == 1)
      names.push_back(
          ResourcePathUtility::GetMarathonEventScenarioPath(story_.LimitedEventId(), story_.StoryNo(), e->episode_no, false));
    if (e->after_adv == 1)
      names.push_back(
          ResourcePathUtility::GetMarathonEventScenarioPath(story_.LimitedEventId(), story_.StoryNo(), e->episode_no, true));
  }
  return names;
}

std::string StoryRecollectionStoryScrollViewDataForPrologue::StoryTitle() const { return Localization::Get(kEventPrologueKey); }

std::string StoryRecollectionStoryScrollViewDataForPrologue::GetEventPrologueScenarioName(int32_t eventId) {
  return ResourcePathUtility::GetMarathonEventScenarioProloguePath(eventId);
}

std::string StoryRecollectionStoryScrollViewDataForEventPrologue::ChapterTitle() const {
  return EventNameOf(story_.LimitedEventId());
}

std::vector<StoryRecollectionChapterCellData> CreateStoryRecollectionChapterCellDataList() {
  std::vector<int32_t> chapterIds;
  if (auto rows = MainStoryMasterRepository::GetAllMainChapter())
    for (const auto& row : *rows) chapterIds.push_back(row.main_chapter_id);
  std::stable_sort(chapterIds.begin(), chapterIds.end(), std::greater<>());
  // The player's episodes grouped once by chapter and story (as GetEachStoryEpisodeListDic
  // groups one chapter's), not once per chapter.
  std::map<int32_t, Zel::Common::OrderedMap<int32_t, std::vector<std::shared_ptr<MainEpisodeInfoModel>>>> byChapter;
  for (auto& m : PlayerDataAccessor().GetMainEpisodeInfoModelList())
    byChapter[m->MasterMainStoryModel().ChapterId()][m->StoryId()].push_back(m);
  std::vector<StoryRecollectionChapterCellData> cells;
  for (int32_t id : chapterIds) {
    auto found = byChapter.find(id);
    // The player has no episode of this chapter, so no story of it can count as played.
    if (found == byChapter.end()) continue;
    bool any = false;
    for (const auto& [storyId, episodes] : found->second) any = any || QuestConditionChecker::IsStoryPlayedThrough(episodes);
    if (any) cells.emplace_back(MasterMainChapterModel(id));
  }
  return cells;
}

std::vector<StoryRecollectionChapterCellData> CreateStoryRecollectionEventCellDataList() {
  std::vector<std::shared_ptr<const MasterLimitedEvent>> kept;
  if (auto rows = MasterLimitedEventRepository::Retrieve())
    for (const auto& row : *rows) {
      bool started = false;
      // A start date that cannot be read throws. It is logged and that event left out, so one bad
      // row does not cost the whole tab.
      try {
        started = ServerTimeUtility::CheckOverCurrentTime(row.start_date);
      } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("StoryRecollection: event ") + std::to_string(row.limited_event_id) + ": " +
                                e.what());
      }
      if (!started) continue;
      auto same = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k->name == row.name; });
      // Points at the row but shares ownership of the whole table, so the row stays valid without
      // being copied.
      auto event = std::shared_ptr<const MasterLimitedEvent>(rows, &row);
      // Whichever row comes first, the lower id ends up kept: with ids 10 and 25 under one name,
      // 25 is either replaced by 10 or never added.
      if (same == kept.end())
        kept.push_back(std::move(event));
      else if (row.limited_event_id < (*same)->limited_event_id)
        *same = std::move(event);
    }
  // Dates are compared as numbers, not as text; one that cannot be parsed counts as 0 and sorts
  // after the positive ones.
  auto startOf = [](const MasterLimitedEvent& e) {
    try {
      return std::stoll(e.start_date);
    } catch (const std::exception&) {
      return 0LL;
    }
  };
  std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) { return startOf(*a) > startOf(*b); });
  std::vector<StoryRecollectionChapterCellData> cells;
  // Moving the pointers out empties `kept`, which is fine only because the sorting is done.
  for (auto& e : kept) cells.emplace_back(MasterLimitedEventModel(std::move(e)));
  return cells;
}

}  // namespace Ludra
