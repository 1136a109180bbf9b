// The player-data and time half of the item info utility.
#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"
#include "client/screens/common/items/item_info_utility.h"

namespace Ludra {

// Also gives 0 while no player data is held, so a 0 does not prove that the player has none.
int32_t ItemInfoUtility::GetItemCount(int32_t type) {
  const auto& player = DataManager::PlayerData();
  if (!player) return 0;
  switch (type) {
    case static_cast<int32_t>(ItemType::FreeStone): return player->StoneInfo.Free;
    case static_cast<int32_t>(ItemType::PaidStone): return player->StoneInfo.Paid;
    case static_cast<int32_t>(ItemType::InvestigationItem): return player->GetInvestigationTimesavingItemCount();
    default: return 0;
  }
}

std::string ItemInfoUtility::GetLimitTimeText(int32_t limitUnixTime) {
  // Widened to 64 bits before subtracting, so two times far apart cannot overflow; a limit already
  // past then counts as 0.
  int64_t s = static_cast<int64_t>(limitUnixTime) - ServerTimeUtility::GetCurrentUnixTime();
  if (s < 0) s = 0;
  // The division runs before the remainder: 5400 s is 90 minutes, 90 % 60 leaves 30, and the text
  // reads 1 hour 30 minutes. Seconds are dropped, so the last 59 s show 0 minutes.
  std::string minutes = std::to_string(s / SecondsPerMinute % MinuteMax) + Localization::Get(MinuteUnitKey);
  if (s < SecondsPerHour) return minutes;
  if (s < SecondsPerDay) return std::to_string(s / SecondsPerHour) + Localization::Get(HourUnitKey) + minutes;
  return std::to_string(s / SecondsPerDay) + Localization::Get(DayUnitKey);
}

std::string ItemInfoUtility::GetLimitedTimeText(int32_t limitedUnixTime) {
  return ServerTimeUtility::GetDateTimeText(ServerTimeUtility::ConvertToDateTime(limitedUnixTime));
}

std::string PastTimeTextUtility::GetPastTimeText(int32_t unixTime) {
  TimeSpan span = ServerTimeUtility::GetCurrentDateTime() - ServerTimeUtility::ConvertToDateTime(unixTime);
  if (span.Days() >= 1) return Localization::Format(DaysFormatKey, span.Days());
  // A future time fails both the day and the hour test and ends here, where its negative minutes
  // are raised to 0.
  if (span.Hours() < 1) return Localization::Format(MinutesFormatKey, std::max(span.Minutes(), 0));
  return Localization::Format(HoursFormatKey, span.Hours());
}

}  // namespace Ludra
