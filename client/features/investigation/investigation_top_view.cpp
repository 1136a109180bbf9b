#include "client/features/investigation/investigation_top_view.h"

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/unit_master.h"

namespace Ludra {
namespace {

void InvestigationTopText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void InvestigationTopView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  for (auto* t : {&_autoLotteryText, &_exchangeCountText, &_itemCountText, &_itemLabel, &_vipExchangeCountText,
                  &_vipItemCountText, &_vipItemLabel, &_vipMinusTimeText, &_vipPlusCountText, &_vipDescriptionText})
    map.Remap(*t);
  map.Remap(_vipHeaderRoot);
  map.Remap(_nonVipHeaderRoot);
  map.Remap(_vipIcon);
}

void InvestigationTopView::SetVip(const std::optional<VipInfo>& vipInfo, const std::function<void()>& action) {
  if (!vipInfo) return;
  // VIP while its limit time has not passed on the server clock.
  vip_ = vipInfo->LimitTime > 0 && !ServerTimeUtility::CheckOverCurrentTime(vipInfo->LimitTime);
  const int32_t vipClass = vip_ ? vipInfo->VipClass : 0;
  if (vip_ && action) action();
  if (engine::GameObject* g = _vipHeaderRoot.get()) g->SetActive(vip_);
  if (engine::GameObject* g = _nonVipHeaderRoot.get()) g->SetActive(!vip_);
  if (VipIcon* icon = _vipIcon.get()) icon->SetVipState(vipClass, vip_);
}

void InvestigationTopView::SetUpdateExchangeCount(int32_t count, int32_t max) {
  if (vip_)
    InvestigationTopText(_vipExchangeCountText, Localization::Format(VipExchangeCountKey, count, max));
  else
    InvestigationTopText(_exchangeCountText, Localization::Format(ExchangeCountKey, count, max));
}

void InvestigationTopView::SetItemCount(int32_t count) {
  InvestigationTopText(vip_ ? _vipItemCountText : _itemCountText, std::to_string(count));
}

void InvestigationTopView::SetVipMinusTime(int32_t percent) {
  InvestigationTopText(_vipMinusTimeText, Localization::Format(VipMinusTimeKey, percent));
}
void InvestigationTopView::SetVipPlusUpdateCount(int32_t count) {
  InvestigationTopText(_vipPlusCountText, Localization::Format(VipPlusCountKey, count));
}
void InvestigationTopView::SetVipDescription(int32_t percent, int32_t count) {
  InvestigationTopText(_vipDescriptionText, Localization::Format(VipDescriptionKey, percent, count));
}

void InvestigationTopView::SetAutoLotteryRemainSeconds(int32_t seconds) {
  autoLottery_.Stop();
  if (_autoLotteryText) autoLottery_.Start(seconds);
}

void InvestigationTopView::FixedUpdate() {
  if (auto step = autoLottery_.Advance()) InvestigationTopText(_autoLotteryText, step->text);
}

std::vector<int32_t> InvestigationTopView::GetInvestigationVariableIdArray(const std::vector<InvestigationInfo>& slots) {
  std::vector<int32_t> ids;
  for (const InvestigationInfo& slot : slots) {
    const auto units = slot.InvestigationingUnitIdList.value_or(std::vector<int32_t>{});
    const int32_t first = units.empty() ? 0 : units.front();
    auto unit = first != 0 ? MasterUnitAccessor::GetUnit(first) : nullptr;
    ids.push_back(unit ? unit->variation_id : 0);
  }
  return ids;
}

}  // namespace Ludra
