/*
 * Flattens a quest's end result into one vector of icon asset keys, with the mode deciding which
 * luck map is read.
 */
#include "client/battle/screen/in_game_result_predownload.h"

#include "client/battle/rules/battle_info.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/screens/common/items/item_info_utility.h"

namespace Ludra {

std::vector<std::string> InGameResultPredownload::GetInGameResultPredownloadAssetkeyList(const QuestEndResultModel& result) {
  std::vector<std::string> keys;
  auto add = [&keys](int32_t itemType, int32_t itemId) {
    auto key = ItemInfoUtility::GetItemAssetkey(itemType, itemId);
    if (key && !key->empty()) keys.push_back(*key);
  };
  // An absent list adds nothing, just as an empty one would.
  auto addAll = [&add](const std::optional<std::vector<RewardInfo>>& list) {
    if (list)
      for (const auto& r : *list) add(r.ItemType, r.ItemId);
  };
  // Each step can be absent by itself: the episode model, its record and the reward in it.
  if (auto before = result.BeforeEpisodeInfoModel(); before && before->IsInfo())
    if (auto reward = before->EvaluationRewardInfoModel()) add(reward->ItemType, reward->ItemId);
  // Modes other than Single and WorldRaid all take the per-player map, so a newly added mode would
  // land there too.
  if (result.Mode() == InGameMode::Single) {
    if (auto luck = result.LuckRewardMap())
      for (const auto& entry : *luck) addAll(entry.LuckRewardList);
  } else if (result.Mode() != InGameMode::WorldRaid) {
    if (auto luck = result.MultiLuckRewardMap())
      for (const auto& entry : *luck) addAll(entry.LuckRewardList);
  }
  addAll(result.EnemyDropRewardList());
  return keys;
}

}  // namespace Ludra
