#pragma once
// Small builders of the gacha tests: a draw-button record and the tutorial step of the player.
#include <cstdint>

#include "client/data/user/data_manager.h"
#include "client/net/messages/gacha_shop.records.h"

namespace Ludra::gacha_testing {

inline GachaButtonInfo ButtonRecord(int32_t consumeType, int32_t cost, int32_t consumeId = 0, int32_t option = 0,
                                    int32_t step = 0, int32_t stepMax = 0) {
  GachaButtonInfo b;
  b.GachaId = 9;
  b.ConsumeType = consumeType;
  b.ConsumeValue = cost;
  b.ConsumeId = consumeId;
  b.Option = option;
  b.Step = step;
  b.StepMax = stepMax;
  return b;
}

// The signed-in player at tutorial step `step` (1000 and above: the tutorial is over).
inline void TutorialAt(int32_t step) {
  PlayerInfo info;
  info.TutorialStep = step;
  ApiSetInfo set;
  set.PlayerInfo = info;
  DataManager::MutablePlayerData().UpdateBySetInfo(set);
}

}  // namespace Ludra::gacha_testing
