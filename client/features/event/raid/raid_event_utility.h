#pragma once
// Which raid event is open now. Unlike the battle phase (which the AP recovery follows), the open
// test reads the Unix-second bounds alone: both inclusive, a bound of 0 or less is no bound.
#include <cstdint>
#include <memory>

#include "client/data/master/tables/event_master.h"

namespace Ludra {

class RaidEventUtility {
 public:
  // The first raid event in master order whose bounds enclose the server's now; none otherwise.
  static std::shared_ptr<const MasterRaidEvent> GetOpenRaidEvent();
  // The term test itself, with now given.
  static bool IsInOpenTerm(int32_t start, int32_t end, int32_t now);
};

}  // namespace Ludra
