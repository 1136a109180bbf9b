/*
 * Turns server records into what the gacha screens need, with the unit and equipment masters as
 * the source of rarities. The functions keep nothing between calls except the entered day, which
 * sits in one static here. The list conversion first asks the tutorial state which answer to
 * expect and only then looks at what the answer holds.
 */
#include "client/features/gacha/rules/gacha_utility.h"

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
constexpr int32_t kGachaUtilityUnitItemType = 2;
constexpr int32_t kGachaUtilityEquipmentItemType = 3;

// Returns a reference, so the getter and the setter work on the same stored day.
int32_t& GachaUtilityDayEnter() {
  static engine::RunResetValue<int32_t> day;
  return *day;
}
}  // namespace

std::optional<GachaButtonKind> GachaUtility::ChooseGachaButtonKind(const GachaButtonInfoModel& button) {
  using C = GachaTypes::ConsumeItemType;
  using O = GachaTypes::Option;
  switch (button.ConsumeItemType()) {
    case C::CopperTicket:
    case C::SilverTicket:
    case C::GoldTicket: return GachaButtonKind::Ticket;
    case C::FreeStone:
    case C::PaidStone: {
      const bool freeOption = button.GachaOption() == O::FreeDailyLimit || button.GachaOption() == O::FreePeriodLimit;
      // For a free option with StepMax 3, steps 0 to 2 give a free button and step 3 a stone
      // button.
      return freeOption && button.Step() < button.StepMax() ? GachaButtonKind::Free : GachaButtonKind::Stone;
    }
    case C::FriendPoint: return GachaButtonKind::Friend;
    case C::EventTicket: return GachaButtonKind::EventTicket;
  }
  // The switch has no default: a consume type that matches no case falls through to this log,
  // which prints the raw number from the record.
  Zel::Common::DebugLog::LogError("GachaUtility: gacha " + std::to_string(button.GachaId()) +
                                  " has a draw button of unknown consume type " + std::to_string(button.Info().ConsumeType));
  return std::nullopt;
}

int32_t GachaUtility::GetGachaItemRarity(const GachaItemInfo& item) {
  if (item.ItemType == kGachaUtilityEquipmentItemType) {
    auto e = EquipmentMasterAccessor::GetEquipment(item.ItemId);
    return e ? e->rarity : -1;
  }
  if (item.ItemType == kGachaUtilityUnitItemType) {
    auto u = MasterUnitAccessor::GetUnit(item.ItemId);
    return u ? u->rarity : -1;
  }
  return -1;
}

// The item type is tested before the rarity, so equipment of rarity 5 does not count. An empty
// list gives false.
bool GachaUtility::HasRarity5Character(const std::vector<GachaItemInfo>& items) {
  for (const GachaItemInfo& item : items)
    if (item.ItemType == kGachaUtilityUnitItemType && GetGachaItemRarity(item) == 5) return true;
  return false;
}

int32_t GachaUtility::DayEnterGacha() { return GachaUtilityDayEnter(); }
void GachaUtility::SetDayEnterGacha(int32_t day) { GachaUtilityDayEnter() = day; }

std::optional<ResponseGachaList> GachaUtility::ConvertResponseGachaList(const AnyGachaListResponse& response) {
  if (TutorialStateHelper::IsTutorialPlaying()) {
    if (const auto* t = std::get_if<ResponseTutorialGachaList>(&response)) return ConvertResponseGachaListFromTutorialList(*t);
    return std::nullopt;
  }
  // get_if yields null for each other alternative, monostate included, so an answer that never
  // arrived also ends in nullopt.
  if (const auto* r = std::get_if<ResponseGachaList>(&response)) return *r;
  return std::nullopt;
}

ResponseGachaList GachaUtility::ConvertResponseGachaListFromTutorialList(const ResponseTutorialGachaList& response) {
  // Only the gacha list is carried over; the other fields stay as a new ResponseGachaList has
  // them.
  ResponseGachaList list;
  list.GachaList = response.GachaList;
  return list;
}

ResponseGachaSummon GachaUtility::ConvertResponseGachaSummonFromTutorialList(const ResponseTutorialTryRetryGacha& response) {
  ResponseGachaSummon summon;
  summon.FixedCount = -1;
  summon.FixedNumber = -1;
  summon.GachaResult = response.GachaResult;
  summon.RetryButtonInfo = response.RetryButtonInfo;
  return summon;
}

}  // namespace Ludra
