#include "client/features/quest/story_recollection_story_data.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {

namespace {

std::string EventNameOf(int32_t limitedEventId) {
  auto event = MasterLimitedEventRepository::RetrieveByLimitedEventId(limitedEventId);
  return event ? event->name : "";
}

}  // namespace

std::string StoryRecollectionEventStoryCellData::ChapterTitle() const { return EventNameOf(story_.LimitedEventId()); }

std::vector<std::string> StoryRecollectionEventStoryCellData::AdvScenarioNames() const {
  auto rows = LimitedEventEpisodeMasterQuery::RetrieveByLimitedEventStoryIdWithAdv(story_.LimitedEventStoryId());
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

}  // namespace Ludra
