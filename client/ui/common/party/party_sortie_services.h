#pragma once
// What the co-op area does with a room a host has just made from the party select, without the
// party area linking it: `hostRoomMade` gets the room screen being opened (before it shows), the
// answer and the host's leader unit, and hands them to the room's data and model. The co-op
// area's installer fills it; unset, the room screen opens with nothing handed over (logged).
// Reset each engine run.
#include <cstdint>
#include <functional>

#include "client/protocol/messages/multi.records.h"

namespace Ludra {

class ScreenPresenterBase;

struct PartySortieServices {
  std::function<void(ScreenPresenterBase* roomScreen, const ResponseMultiMakeroom& response, int32_t leaderUnitId)> hostRoomMade;

  static PartySortieServices& Get();
};

}  // namespace Ludra
