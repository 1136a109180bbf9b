/*
 * Finds the open raid event by running one inclusive term test over the master list, with the
 * server clock read once so that each row is judged against the same second.
 */
#include "client/features/event/raid/raid_event_utility.h"

#include "client/data/user/player_data_accessor.h"

#include "client/core/native/server_time_utility.h"

namespace Ludra {

bool RaidEventUtility::IsInOpenTerm(int32_t start, int32_t end, int32_t now) {
  if (start <= 0 && end <= 0) return true;
  if (start <= 0) return now <= end;
  if (end <= 0) return now >= start;
  return start <= now && now <= end;
}

std::shared_ptr<const MasterRaidEvent> RaidEventUtility::GetOpenRaidEvent() {
  auto list = RaidEventMasterRepository::GetRaidEventList();
  if (!list) return nullptr;
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  // The returned pointer aliases the row but shares ownership of the whole list, so the row lives
  // as long as the caller holds it.
  for (const MasterRaidEvent& raid : *list)
    if (IsInOpenTerm(raid.StartUnixtime(), raid.EndUnixtime(), now)) return std::shared_ptr<const MasterRaidEvent>(list, &raid);
  return nullptr;
}

}  // namespace Ludra
