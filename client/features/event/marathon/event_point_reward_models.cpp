/*
 * Joins the master tables' point reward rows with a player's points or a result's reward records
 * to give the views ready-made contents. The reward list walks every row of an event, ForEvent
 * looks rows up by id to recover their thresholds, and ForWorldRaid takes its thresholds and next
 * point from its inputs. Both popup builders finish in the same helper, which sets the list shift
 * and the present box flag.
 */
#include "client/features/event/marathon/event_point_reward_models.h"

#include "client/core/native/string_utility.h"

namespace Ludra {
namespace {
using Zel::Common::StringUtility;

// The result points at one row but shares ownership of the whole list, so the row stays valid
// after the local list pointer is gone. Null when the event has no list or the id is not in it.
std::shared_ptr<const MasterLimitedEventPointReward> PointRewardRowOf(int32_t eventId, int32_t rewardId) {
  if (auto rows = LimitedEventMasterRepository::GetLimitedEventPointRewardList(eventId))
    for (const auto& r : *rows)
      if (r.limited_event_point_reward_id == rewardId) return std::shared_ptr<const MasterLimitedEventPointReward>(rows, &r);
  return nullptr;
}

// Both variants: one reward moves the list down, a reward sent to the present box shows the text.
template <class Reward>
void FinishAllRewardContents(EventPointAllRewardContents& c, const std::vector<Reward>& rewards) {
  if (rewards.size() == 1) c.ScrollRootAddY = EventPointAllRewardContents::OneCellPositionAddY;
  c.HiddenPresentBoxText = false;
  for (const auto& r : rewards)
    if (r.SendType == 1) c.HiddenPresentBoxText = true;
}
}  // namespace

MarathonPointRewardList EventPointRewardRules::CreatePointRewardList(
    int32_t eventId, int32_t point, int32_t medalId, const std::function<std::string(int32_t, int32_t)>& itemName) {
  MarathonPointRewardList list;
  if (auto rows = LimitedEventMasterRepository::GetLimitedEventPointRewardList(eventId))
    for (const auto& r : *rows) {
      MarathonPointRewardCellData cell;
      cell.RewardId = r.reward_id;
      cell.ItemType = r.reward_type;
      cell.NeedPoint = r.require_point;
      cell.RewardName = itemName ? itemName(r.reward_type, r.reward_id) : "";
      cell.RewardCount = r.reward_count;
      cell.IsGet = point >= r.require_point;
      cell.MedalId = medalId;
      list.Cells.push_back(cell);
      // Overwritten at each reached row, so the last in table order wins, not the highest
      // threshold: with 100, 1,500, 500 and 1,600 points the index is 2.
      if (cell.IsGet) list.ScrollIndex = static_cast<int32_t>(list.Cells.size()) - 1;
    }
  return list;
}

EventPointAllRewardContents EventPointAllRewardContents::ForEvent(const std::vector<LimitedEventPointRewardInfo>& rewards,
                                                                  int32_t totalPoint) {
  EventPointAllRewardContents c;
  c.TotalPointText = StringUtility::Get3digitSeparatorString(totalPoint);
  // Must come before the back() call, which needs a non-empty list. Only the total is filled in
  // then.
  if (rewards.empty()) return c;
  // Stands for the furthest threshold reached, so the records need to come in rising order of
  // threshold.
  const auto& last = rewards.back();
  if (auto row = PointRewardRowOf(last.LimitedEventId, last.LimitedEventPointRewardId)) {
    std::shared_ptr<const MasterLimitedEventPointReward> next;
    if (auto rows = LimitedEventMasterRepository::GetLimitedEventPointRewardList(last.LimitedEventId))
      for (const auto& r : *rows)
        if (r.require_point > row->require_point && (!next || r.require_point < next->require_point))
          next = std::shared_ptr<const MasterLimitedEventPointReward>(rows, &r);
    if (next) c.NextRewardPointText = StringUtility::Get3digitSeparatorString(next->require_point - totalPoint);
  }
  for (const auto& r : rewards) {
    auto row = PointRewardRowOf(r.LimitedEventId, r.LimitedEventPointRewardId);
    auto event = LimitedEventMasterRepository::GetLimitedEvent(r.LimitedEventId);
    // A reward whose row or event is not found is still listed, with 0 for its threshold or medal.
    c.Cells.push_back(
        {row ? row->require_point : 0, RewardInfoModel(r.ItemType, r.ItemId, r.Count), event ? event->medal_id : 0});
  }
  FinishAllRewardContents(c, rewards);
  auto event = LimitedEventMasterRepository::GetLimitedEvent(last.LimitedEventId);
  c.TotalCountLabelKey =
      event && event->medal_id != 0 ? "MarathonEventTotalCountText" : "MarathonEventPointRewardPopupMaxPointText";
  return c;
}

EventPointAllRewardContents EventPointAllRewardContents::ForWorldRaid(const std::vector<RaidPointRewardInfo>& rewards,
                                                                      int32_t totalPoint, int32_t nextPoint) {
  EventPointAllRewardContents c;
  c.TotalPointText = StringUtility::Get3digitSeparatorString(totalPoint);
  // Shown as given, without subtracting the total as ForEvent does: a next point of 2500 reads
  // "2,500" whatever the total.
  c.NextRewardPointText = nextPoint < 1 ? std::string("--") : StringUtility::Get3digitSeparatorString(nextPoint);
  for (const auto& r : rewards) c.Cells.push_back({r.RequirePoint(), RewardInfoModel(r.ItemType, r.ItemId, r.Count), 0});
  FinishAllRewardContents(c, rewards);
  return c;
}

}  // namespace Ludra
