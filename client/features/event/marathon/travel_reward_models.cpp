/*
 * Joins a travel event's master rows with the player's clear records to produce display data: one
 * cell per episode reward for the list, and the names and reward of a single record for the result
 * popup.
 */
#include "client/features/event/marathon/travel_reward_models.h"

#include <unordered_set>

#include "client/data/master/tables/event_master.h"

namespace Ludra {

MarathonTravelRewardCellData::MarathonTravelRewardCellData(int32_t episodeId, int32_t rewardId, int32_t itemType,
                                                           std::string rewardName, int32_t rewardCount, bool isGet)
    : RewardId(rewardId), ItemType(itemType), RewardName(std::move(rewardName)), RewardCount(rewardCount), IsGet(isGet) {
  // The episode id is not kept; it only serves to reach the episode's name and, through its story
  // id, the story's name.
  MasterLimitedEventEpisodeModel episode(episodeId);
  EpisodeName = episode.Name();
  StoryName = MasterLimitedEventStoryModel(episode.LimitedEventStoryId()).Name();
}

MarathonTravelRewardList TravelRewardRules::CreateTravelRewardList(int32_t eventId,
                                                                   const std::vector<LimitedEventEpisodeInfo>& records,
                                                                   const std::function<std::string(int32_t, int32_t)>& itemName) {
  // A missing end date becomes 0, and then no positive clear time passes the test below, so
  // nothing counts as obtained.
  const int32_t end = MasterLimitedEventModel(eventId).EndDate().value_or(0);
  std::unordered_set<int32_t> obtained;
  // The end itself still counts: with an end of 1000, a clear at 1000 is obtained and one at 1001
  // is not.
  for (const auto& r : records)
    if (r.FirstClearTime != 0 && r.FirstClearTime <= end) obtained.insert(r.LimitedEventEpisodeId);
  MarathonTravelRewardList list;
  if (auto rows = LimitedEventMasterRepository::GetLimitedEventEpisodeReward(eventId))
    for (const auto& row : *rows) {
      const bool got = obtained.count(row.limited_event_episode_id) > 0;
      list.Cells.emplace_back(row.limited_event_episode_id, row.reward_id, row.reward_type,
                              itemName ? itemName(row.reward_type, row.reward_id) : "", row.reward_count, got);
      // Later obtained rows overwrite earlier ones: with rows 1 and 3 obtained the index ends at
      // 3. It stays 0 when none is.
      if (got) list.ScrollIndex = static_cast<int32_t>(list.Cells.size()) - 1;
    }
  return list;
}

TravelRewardResultContents TravelRewardRules::ResultOf(const LimitedEventEpisodeRewardInfo& record) {
  TravelRewardResultContents c;
  MasterLimitedEventEpisodeModel episode(record.LimitedEventEpisodeId);
  c.EpisodeName = episode.Name();
  c.StoryName = MasterLimitedEventStoryModel(episode.LimitedEventStoryId()).Name();
  // Without a master row the names are still filled and Rewards stays empty.
  if (auto row = LimitedEventMasterRepository::GetLimitedEventEpisodeReward(record.LimitedEventId, record.LimitedEventEpisodeId))
    c.Rewards.emplace_back(row->reward_type, row->reward_id, row->reward_count);
  return c;
}

}  // namespace Ludra
