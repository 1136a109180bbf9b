#pragma once
// The investigation top's header: the countdown to the server's automatic exchange, the exchanges
// left, the time-saving items held, and the VIP header (its cut of the durations and its extra
// exchanges) in place of the plain one while the player is VIP.
#include <cstdint>
#include <optional>
#include <vector>

#include "client/features/investigation/investigation_detail_view.h"
#include "client/protocol/messages/inventory.records.h"
#include "client/screens/header_icons.h"
#include "client/screens/ludra_screen_view.h"

namespace Ludra {

class InvestigationTopView : public LudraScreenView {
 public:
  // Our wording of the header's formats.
  static constexpr const char* ExchangeCountKey = "InvestigationExchangeCountFormat";        // {0}/{1}
  static constexpr const char* VipExchangeCountKey = "InvestigationVipExchangeCountFormat";  // {0}/{1}
  static constexpr const char* VipMinusTimeKey = "InvestigationVipMinusTimeFormat";          // {0} percent
  static constexpr const char* VipPlusCountKey = "InvestigationVipPlusCountFormat";          // {0} exchanges
  static constexpr const char* VipDescriptionKey = "InvestigationVipDescriptionFormat";      // {0} percent, {1} exchanges

  engine::Ref<engine::Text> _autoLotteryText, _exchangeCountText, _itemCountText, _itemLabel;
  engine::Ref<engine::Text> _vipExchangeCountText, _vipItemCountText, _vipItemLabel, _vipMinusTimeText, _vipPlusCountText,
      _vipDescriptionText;
  engine::Ref<engine::GameObject> _vipHeaderRoot, _nonVipHeaderRoot;
  engine::Ref<VipIcon> _vipIcon;

  // Shows the VIP header while `vipInfo`'s limit has not passed (then `action` runs), else the
  // plain one; nothing without a record.
  void SetVip(const std::optional<VipInfo>& vipInfo, const std::function<void()>& action);
  bool IsVipShown() const { return vip_; }
  void SetUpdateExchangeCount(int32_t count, int32_t max);
  void SetItemCount(int32_t count);
  void SetVipMinusTime(int32_t percent);
  void SetVipPlusUpdateCount(int32_t count);
  void SetVipDescription(int32_t percent, int32_t count);
  void SetAutoLotteryRemainSeconds(int32_t seconds);
  // The model variation of each slot's first unit out (0 for none or a unit without a master row).
  static std::vector<int32_t> GetInvestigationVariableIdArray(const std::vector<InvestigationInfo>& slots);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void FixedUpdate() override;
  void OnDestroy() override { autoLottery_.Stop(); }

 private:
  InvestigationCountdown autoLottery_;
  bool vip_ = false;
};

}  // namespace Ludra
