#pragma once
// The marathon ranking lists' values: a ranking reward row's range text and its reward lines (one
// per filled slot, each ending with a line break), the place icon of a ranking row and which row is
// the player's own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/event.records.h"

namespace Ludra {

struct MarathonRankingRewardCellData {
  MasterLimitedEventRankingReward Row;
  static constexpr const char* RewardNameFormat = "{0} ×{1}";
  // "RankingRangeSingle" with the rank when from equals to, else "RankingRange" with both.
  std::string RangeText() const;
  // The filled slots (type not 0) in slot order.
  std::vector<RewardInfoModel> Rewards() const;
  // "name ×count" and a line break per filled slot.
  std::string RewardText(const std::function<std::string(int32_t, int32_t)>& itemName) const;
};

struct MarathonRankingRules {
  // 1, 2 or 3 for the first three places; 0 (no icon) for every other ranking.
  static int32_t TopRankIcon(int32_t ranking) { return ranking >= 1 && ranking <= 3 ? ranking : 0; }
  // The own row is highlighted and its player button disabled.
  static bool IsOwnRow(const std::string& rowPlayerCode, const std::string& ownPlayerCode) {
    return !ownPlayerCode.empty() && rowPlayerCode == ownPlayerCode;
  }
  // A row's player name as its text shows it: typed by a player, so a typed tag stays text.
  static std::string PlayerNameText(const RankingInfo& row);
  // Every ranking reward row of the event in table order; none without a point ranking.
  static std::vector<MarathonRankingRewardCellData> RankingRewardCells(int32_t eventId, bool pointRanking);
};

}  // namespace Ludra
