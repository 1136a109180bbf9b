/*
 * Answers a screen's questions about a gacha and its buttons from the received info records and
 * the master tables. Lists that are absent read as shared empty ones, so the loops over appeals
 * and buttons need no check of their own. Missing end times, master rows and unreadable dates lead
 * to a plain fallback value instead of a failure.
 */
#include "client/screens/common/gacha/gacha_models.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"

namespace Ludra {

namespace {
// Static, so the reference handed out stays valid after the call.
const std::vector<GachaAppealInfo>& GachaModelsNoAppeals() {
  static const std::vector<GachaAppealInfo> none;
  return none;
}
const std::vector<GachaButtonInfo>& GachaModelsNoButtons() {
  static const std::vector<GachaButtonInfo> none;
  return none;
}
constexpr int32_t kGachaModelsLastDaySeconds = 86400;
}  // namespace

const std::vector<GachaAppealInfo>& GachaInfoModel::PickupInfoList() const {
  return info_->AppealList ? *info_->AppealList : GachaModelsNoAppeals();
}

const std::vector<GachaAppealInfo>& GachaInfoModel::PickupUnitInfoList() const {
  // Filtered on the first call and kept, even when nothing matches; later changes to the appeal
  // list do not show here.
  if (!pickupUnits_) {
    pickupUnits_.emplace();
    for (const auto& a : PickupInfoList())
      if (a.ItemType == PickupUnitItemType) pickupUnits_->push_back(a);
  }
  return *pickupUnits_;
}

const std::vector<GachaButtonInfo>& GachaInfoModel::ButtonInfoList() const {
  return info_->ButtonList ? *info_->ButtonList : GachaModelsNoButtons();
}

std::optional<DateTime> GachaInfoModel::EndTimeDateTime() const {
  // An end time below 1 means no end: the text is then empty and the last day never comes.
  if (info_->EndTime < 1) return std::nullopt;
  return ServerTimeUtility::ConvertToDateTime(info_->EndTime);
}

std::string GachaInfoModel::EndTimeText() const {
  auto end = EndTimeDateTime();
  if (!end) return "";
  // Without a localised pattern the date still reads as a date.
  std::string pattern = Localization::Get(EndDatePatternKey);
  if (pattern.empty()) pattern = ServerTimeUtility::DateTimePattern;
  return Localization::Format(EndTimeTextKey, end->ToString(pattern));
}

bool GachaInfoModel::IsLastDay() const {
  if (info_->EndTime < 1) return false;
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  const int32_t end = info_->EndTime;
  // Being within 86400 seconds of the end is not enough; the day must match too. For an end on the
  // 10th at 15:00, the 9th at 20:00 is inside the window but gives false, and the 10th at 00:00
  // gives true.
  if (!(now >= end - kGachaModelsLastDaySeconds && now <= end)) return false;
  return ServerTimeUtility::ConvertToDateTime(end).Day() == ServerTimeUtility::ConvertToDateTime(now).Day();
}

std::optional<int32_t> GachaInfoModel::ConsumeEventTicketId() const {
  if (Type() != GachaTypes::ViewType::EventTicketGacha) return std::nullopt;
  // The first button with a real id decides; 0 and -1 count as none.
  for (const auto& b : ButtonInfoList())
    if (b.ConsumeId != 0 && b.ConsumeId != -1) return b.ConsumeId;
  return std::nullopt;
}

bool GachaInfoModel::HasStoneConsume() const {
  for (const auto& b : ButtonInfoList()) {
    const auto t = static_cast<GachaTypes::ConsumeItemType>(b.ConsumeType);
    // A stone button that costs 0 does not count as consuming stones.
    if ((t == GachaTypes::ConsumeItemType::FreeStone || t == GachaTypes::ConsumeItemType::PaidStone) && b.ConsumeValue != 0)
      return true;
  }
  return false;
}

int32_t GachaButtonInfoModel::ConsumeTicketId() const {
  switch (ConsumeItemType()) {
    case GachaTypes::ConsumeItemType::CopperTicket: return 1;
    case GachaTypes::ConsumeItemType::SilverTicket: return 2;
    case GachaTypes::ConsumeItemType::GoldTicket: return 3;
    // Other types, event tickets included, are logged and get the same id as a copper ticket.
    default:
      Zel::Common::DebugLog::LogError("GachaButtonInfoModel: not a ticket button (consume type " +
                                      std::to_string(info_->ConsumeType) + ", gacha " + std::to_string(info_->GachaId) + ")");
      return 1;
  }
}

bool GachaButtonInfoModel::IsTicketLimitedTimeExpired() const {
  if (ConsumeItemType() != GachaTypes::ConsumeItemType::EventTicket) return false;
  auto row = MasterGachaRepository::GetEventGachaTicket(info_->ConsumeId);
  // A ticket without a master row, or whose limit is not a date, counts as not expired.
  if (!row || row->limit_time_type != LimitTimeTypeDate) return false;
  try {
    return ServerTimeUtility::CheckOverCurrentTime(row->limit_date);
  } catch (const Zel::Common::FormatException&) {
    // A broken date in the master must not take the button down with it; the ticket stays usable.
    Zel::Common::DebugLog::LogError("GachaButtonInfoModel: event ticket " + std::to_string(info_->ConsumeId) +
                                    " has a limit date that is neither a date nor a number: \"" + row->limit_date + "\"");
    return false;
  }
}

int32_t GachaAppealUnitInfoModel::VariationId() const {
  auto unit = MasterUnitAccessor::GetUnit(info_.ItemId);
  // 0 stands for a unit the master does not know.
  return unit ? unit->variation_id : 0;
}

}  // namespace Ludra
