/*
 * Converts present box records from the network into models with defaults filled in, and does the
 * page and receipt arithmetic on them. The page getters read whichever stored answer belongs to
 * the selected tab. For a receipt, the units asked for are summed from the page and the units
 * reported from the answer, and the two sums are compared to detect expiry. A comparison of the
 * pages before and after then yields the units that were received.
 */
#include "client/features/reward/present_box_models.h"

#include <algorithm>
#include <unordered_set>

#include "client/core/log/debug_log.h"

namespace Ludra {

// Name is read from the RewardInfoModel member, which works because that member is declared before
// it and so is initialised first. The leading ::Ludra:: is needed since the member hides the type
// of the same name.
PresentInfoModel::PresentInfoModel(const PresentInfo& info)
    : PlayerPresentId(info.PlayerPresentId.value_or("")),
      RewardInfoModel(info.Reward ? ::Ludra::RewardInfoModel(*info.Reward) : ::Ludra::RewardInfoModel()),
      Name(RewardInfoModel.ItemName()), Reason(info.Reason.value_or("")), CreateTime(info.CreateTime),
      PeriodTime(info.PeriodTime) {}

// Name and SendType both come from the already built reward member, so their declarations must
// stay after it. A missing reward gives the values of a default model.
AcquisitionHistoryInfoModel::AcquisitionHistoryInfoModel(const AcquisitionHistoryInfo& info)
    : PlayerAcquisitionHistoryId(info.PlayerAcquisitionHistoryId.value_or("")),
      RewardInfoModel(info.Reward ? ::Ludra::RewardInfoModel(*info.Reward) : ::Ludra::RewardInfoModel()),
      Name(RewardInfoModel.ItemName()), Reason(info.Reason.value_or("")), ReceiveTime(info.ReceiveTime),
      SendType(RewardInfoModel.SendType) {}

MessageInfoModel::MessageInfoModel(const MessageInfo& info)
    : PlayerMessageId(info.PlayerMessageId.value_or("")), Subject(info.Subject.value_or("")), Body(info.Body.value_or("")),
      CreatedTime(info.CreatedTime), PeriodTime(info.PeriodTime), OpenedTime(info.OpenedTime) {}

// The switch has no default, so a value cast from outside the enum falls through to the log line.
int32_t PresentBoxScreenModel::Page() const {
  switch (TabType) {
    case PresentBoxTabType::List: return ResponsePresentListData ? ResponsePresentListData->Page : 1;
    case PresentBoxTabType::History: return ResponsePresentHistoryData ? ResponsePresentHistoryData->Page : 1;
    case PresentBoxTabType::Message: return 1;
  }
  Zel::Common::DebugLog::LogError("PresentBox: no page for tab " + std::to_string(static_cast<int32_t>(TabType)));
  return 1;
}

int32_t PresentBoxScreenModel::LastPage() const {
  switch (TabType) {
    case PresentBoxTabType::List: return ResponsePresentListData ? ResponsePresentListData->LastPage : 1;
    case PresentBoxTabType::History: return ResponsePresentHistoryData ? ResponsePresentHistoryData->LastPage : 1;
    case PresentBoxTabType::Message: return 1;
  }
  Zel::Common::DebugLog::LogError("PresentBox: no last page for tab " + std::to_string(static_cast<int32_t>(TabType)));
  return 1;
}

int32_t PresentReceiveCount::AskedCount(const std::vector<PresentInfoModel>& shown, const std::vector<std::string>& ids) {
  // The set makes an id that was sent twice count once, and ids not on the page add nothing.
  std::unordered_set<std::string> asked(ids.begin(), ids.end());
  int32_t sum = 0;
  for (const PresentInfoModel& present : shown)
    if (asked.count(present.PlayerPresentId)) sum += present.RewardInfoModel.Count;
  return sum;
}

namespace {
int32_t PresentReceiveLineSum(const std::optional<std::vector<std::string>>& ids,
                              const std::optional<std::vector<ReceivedPresentInfo>>& lines) {
  // Without ids the lines are ignored, even if they carry counts.
  if (!ids || ids->empty() || !lines) return 0;
  int32_t sum = 0;
  for (const ReceivedPresentInfo& line : *lines) sum += line.Count;
  return sum;
}
}  // namespace

int32_t PresentReceiveCount::ReportedCount(const ResponsePresentReceive& response) {
  return PresentReceiveLineSum(response.ReceivedList, response.ReceivedInfoList) +
         PresentReceiveLineSum(response.NotReceivedList, response.NotReceivedInfoList);
}

std::vector<int32_t> PresentReceiveCount::ReceivedUnitIds(const std::vector<PresentInfoModel>& before,
                                                          const std::vector<PresentInfoModel>& after) {
  std::unordered_set<std::string> still;
  for (const PresentInfoModel& present : after) still.insert(present.PlayerPresentId);
  std::vector<int32_t> units;
  for (const PresentInfoModel& present : before) {
    // Comparing by present id, not by unit, matters when the same unit is on both pages: a taken
    // copy still counts.
    if (present.RewardInfoModel.ItemType != UnitItemType || still.count(present.PlayerPresentId)) continue;
    // The linear search keeps page order while dropping repeats, which a set alone would not do.
    if (std::find(units.begin(), units.end(), present.RewardInfoModel.ItemId) == units.end())
      units.push_back(present.RewardInfoModel.ItemId);
  }
  return units;
}

}  // namespace Ludra
