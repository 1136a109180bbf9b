#pragma once
// Travel rewards: in a travel event an episode's reward counts as obtained when its first clear
// lies within the event (not after its end). The list of every episode reward of the event, and the
// result popup's one reward after a quest.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/net/messages/inventory.records.h"
#include "client/net/messages/quest.records.h"

namespace Ludra {

struct MarathonTravelRewardCellData {
  // Looks up the episode's name and its story's name.
  MarathonTravelRewardCellData(int32_t episodeId, int32_t rewardId, int32_t itemType, std::string rewardName, int32_t rewardCount,
                               bool isGet);
  std::string StoryName;
  std::string EpisodeName;
  int32_t RewardId = 0;
  int32_t ItemType = 0;
  std::string RewardName;
  int32_t RewardCount = 0;
  bool IsGet = false;
};

struct MarathonTravelRewardList {
  std::vector<MarathonTravelRewardCellData> Cells;
  int32_t ScrollIndex = 0;  // the last obtained row; scrolled to from index 1 on
};

// The travel result popup's contents: the story and episode of the record and its one reward.
struct TravelRewardResultContents {
  static constexpr const char* PrefabPath = "TravelRewardResultPopup";
  std::string StoryName;
  std::string EpisodeName;
  std::vector<RewardInfoModel> Rewards;
  bool ShowPresentBoxText = true;
};

struct TravelRewardRules {
  // The event's episode reward rows in table order, obtained by the player's records of first
  // clears inside the event (a first clear of 0 is none).
  static MarathonTravelRewardList CreateTravelRewardList(int32_t eventId, const std::vector<LimitedEventEpisodeInfo>& records,
                                                         const std::function<std::string(int32_t, int32_t)>& itemName);
  static TravelRewardResultContents ResultOf(const LimitedEventEpisodeRewardInfo& record);
};

}  // namespace Ludra
