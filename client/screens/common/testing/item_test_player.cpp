/*
 * Builds a fresh player record with only the free and paid stones filled and hands it to
 * DataManager.
 */
#include "client/screens/common/testing/item_test_player.h"

#include "client/data/user/data_manager.h"

namespace Ludra::item_testing {

void SetStones(int32_t freeStones, int32_t paidStones) {
  PlayerData data;
  data.StoneInfo.Free = freeStones;
  data.StoneInfo.Paid = paidStones;
  DataManager::SetPlayerData(std::move(data));
}

}  // namespace Ludra::item_testing
