/*
 * Checks the order and the filtering of the predownload keys by building end responses by hand and
 * comparing whole vectors, so a missing, extra or moved key fails the test.
 */
#include "client/battle/screen/in_game_result_predownload.h"

#include <gtest/gtest.h>

#include "client/battle/rules/battle_info.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/screens/common/items/item_info_utility.h"

namespace Ludra {
namespace {

// Paid stones (item type 7) have one icon per id, so each reward's key names its id.
RewardInfo Stone(int32_t id) { return RewardInfo(7, id, 1, 0); }
// A missing icon becomes an empty string, which can never match, because the list under test holds
// no empty keys.
std::string Key(int32_t id) { return ItemInfoUtility::GetItemAssetkey(7, id).value_or(""); }

TEST(BattleSequenceResultPredownload, LuckRewardsByModeThenEnemyDropsWithoutIconlessOnes) {
  ResponseQuestend solo;
  LuckRewardMap luck;
  luck.LuckRewardList = std::vector<RewardInfo>{Stone(1), Stone(2)};
  // The same entry twice stands for two units with equal rewards: the keys must come out as 1, 2,
  // 1, 2 and not be merged.
  solo.LuckRewardMap = std::vector<LuckRewardMap>{luck, luck};
  solo.EnemyDropRewardList = std::vector<RewardInfo>{Stone(3), RewardInfo(-5, 1, 1, 0)};  // no icon for an unknown type
  QuestEndResultModel single(std::make_shared<ResponseQuestendModel>(solo), {21, InGameMode::Single, false, true, 1});
  EXPECT_EQ(InGameResultPredownload::GetInGameResultPredownloadAssetkeyList(single),
            (std::vector<std::string>{Key(1), Key(2), Key(1), Key(2), Key(3)}));

  ResponseRaidEnd raid;
  raid.ParticipationRewardList = std::vector<RewardInfo>{Stone(4)};
  // No luck map is read in this mode, so stone 4 is expected to arrive through the result's enemy
  // drop list.
  QuestEndResultModel worldRaid(std::make_shared<ResponseWorldRaidQuestendModel>(raid),
                                {71, InGameMode::WorldRaid, false, true, 1});
  EXPECT_EQ(InGameResultPredownload::GetInGameResultPredownloadAssetkeyList(worldRaid), (std::vector<std::string>{Key(4)}));
}

}  // namespace
}  // namespace Ludra
