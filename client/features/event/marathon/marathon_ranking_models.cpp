/*
 * Turns master table rows into what the ranking reward list shows, and prepares player names for a
 * rich text field. RankingRewardCells wraps an event's rows into cells, and a cell derives its
 * texts from its row on each call. RewardText goes through Rewards, so both skip the same empty
 * slots.
 */
#include "client/features/event/marathon/marathon_ranking_models.h"

#include "client/core/log/localization.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/ui/framework/text/rich_text_escape.h"

namespace Ludra {

std::string MarathonRankingRules::PlayerNameText(const RankingInfo& row) {
  // A missing player info and a missing name both become an empty string, which still passes
  // through the escaper.
  return RichTextEscape::Escape(row.RankingPlayerInfo ? row.RankingPlayerInfo->PlayerName.value_or("") : std::string());
}

std::string MarathonRankingRewardCellData::RangeText() const {
  if (Row.ranking_range_from == Row.ranking_range_to) return Localization::Format("RankingRangeSingle", Row.ranking_range_from);
  return Localization::Format("RankingRange", Row.ranking_range_from, Row.ranking_range_to);
}

std::vector<RewardInfoModel> MarathonRankingRewardCellData::Rewards() const {
  const int32_t slots[5][3] = {{Row.reward_type1, Row.reward_id1, Row.reward_count1},
                               {Row.reward_type2, Row.reward_id2, Row.reward_count2},
                               {Row.reward_type3, Row.reward_id3, Row.reward_count3},
                               {Row.reward_type4, Row.reward_id4, Row.reward_count4},
                               {Row.reward_type5, Row.reward_id5, Row.reward_count5}};
  std::vector<RewardInfoModel> out;
  // A gap doesn't end the scan: types 4, 0, 1, 0, 0 give two rewards, from slots 1 and 3.
  for (const auto& s : slots)
    if (s[0] != 0) out.emplace_back(s[0], s[1], s[2]);
  return out;
}

std::string MarathonRankingRewardCellData::RewardText(const std::function<std::string(int32_t, int32_t)>& itemName) const {
  std::string text;
  // Without a name callback a line keeps only its count part, such as " ×3".
  for (const auto& r : Rewards())
    text += (itemName ? itemName(r.ItemType, r.ItemId) : std::string()) + " ×" + std::to_string(r.Count) + "\n";
  return text;
}

std::vector<MarathonRankingRewardCellData> MarathonRankingRules::RankingRewardCells(int32_t eventId, bool pointRanking) {
  std::vector<MarathonRankingRewardCellData> cells;
  if (!pointRanking) return cells;
  // A lookup without a result leaves the list empty.
  if (auto rows = master_lookup::AllWith<MasterLimitedEventRankingReward>(LimitedEventMasterRepository::EventIdName, eventId))
    for (const auto& r : *rows) cells.push_back({r});
  return cells;
}

}  // namespace Ludra
