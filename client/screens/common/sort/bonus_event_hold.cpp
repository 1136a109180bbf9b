/*
 * Answers straight from the limited event master repository and caches nothing here.
 */
#include "client/screens/common/sort/bonus_event_hold.h"

#include "client/data/master/tables/event_master.h"

namespace Ludra::sort_detail {
bool HoldingBonusEvent() { return LimitedEventMasterRepository::HoldingBonusEvent(); }
}  // namespace Ludra::sort_detail
