#pragma once
// The investigation top's header: the countdown to the server's automatic exchange, the exchanges
// left, the time-saving items held, and the VIP header (its cut of the durations and its extra
// exchanges) in place of the plain one while the player is VIP.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "client/characters3d/character/character3d_out_game.h"
#include "client/features/investigation/investigation_detail_view.h"
#include "client/net/messages/inventory.records.h"
#include "client/screens/header_icons.h"
#include "client/screens/ludra_screen_view.h"

namespace Ludra {

// One slot of the list: its detail view.
class InvestigationListScrollViewCell : public engine::MonoBehaviour {
 public:
  engine::Ref<InvestigationDetailView> _detailView;
  void SetupData(const InvestigationListScrollViewCellData& data);
  void RemapReferences(const engine::CloneMap& map) override;
};

// The slots, one cell each ("InvestigationSlot<No>"), in the order of the top answer.
class InvestigationListScrollView : public engine::MonoBehaviour {
 public:
  static constexpr float CellSize = 320.0f;
  engine::Ref<engine::RectTransform> _content;
  std::vector<engine::Ref<InvestigationListScrollViewCell>> Cells;
  void Activate(const std::vector<InvestigationListScrollViewCellData>& list, int32_t groupNumber = 0, bool endFit = false);
  InvestigationDetailView* DetailOf(int32_t no) const;
  void RemapReferences(const engine::CloneMap& map) override;
};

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
  engine::Ref<InvestigationListScrollView> _scrollView;
  engine::Ref<LudraButton> _targetAllButton;
  engine::Ref<engine::CanvasGroup> _screenCanvasGroup;
  float _openDuration = 0.1f;
  // The 3D models of the units out: one root a slot (slot `No` under root `No` - 1) and the
  // template each model is made from.
  static constexpr const char* CharacterTemplate = "InvestigationCharacter3d";
  static constexpr int32_t InvestigationTimeSavingItemId = 1;
  std::vector<engine::Ref<engine::Transform>> _characterRoots;

  // The screen starts hidden; `ShowScreenEnumerator` fades it in within the open duration.
  void HideScreen();
  engine::Steps ShowScreenEnumerator();
  // The button for every investigation runs `action` alone.
  void SetInvestigationTargetAllButtonEvent(std::function<void()> action);

  // The labels of the held items, the VIP icon's tap, the header for the player's VIP record, and
  // the watch of that record: a new record runs `SetVip` with the screen's reload as its action.
  void Initialize();
  // The VIP icon's tap: during a VIP trial (not VIP) the VIP tutorial, then the trial's purchase
  // confirmation; else the shop's VIP confirmation, whose closing reports false and brings the
  // player's current record to the watch, and whose purchase reports true.
  void OnVipButtonClicked();
  // A new value of the watched VIP record (the same record again changes nothing).
  void SetWatchedVipInfo(const VipInfo& vipInfo);
  std::function<void(bool bought)> OnVipButtonListener;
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
  // The models of the slots (entry i of `infos` under root i), one for each non-zero variation.
  void LoadShow3DUnitModel(const std::vector<InvestigationInfo>& infos, const std::vector<int32_t>& variationIds);
  // After a slot changed: a waiting slot loses its model, another keeps it with its state's
  // motion, and a slot without one gets the model of its first unit out.
  void UpdateLoadShow3DUnitModel(const InvestigationInfo& info);
  void Enable3DModel(int32_t no, bool enable);
  Character3dInvestigationWorldPresenter* Get3DModel(int32_t no) const;
  void ClearCharacterModel();
  // `Win` for a slot that is back, else `AttackWeapon`.
  static MotionEnum GetInvestigationInfoMotion(const InvestigationInfo& info);
  // The model variation of each slot's first unit out (0 for none or a unit without a master row).
  static std::vector<int32_t> GetInvestigationVariableIdArray(const std::vector<InvestigationInfo>& slots);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void FixedUpdate() override;
  void OnDestroy() override { autoLottery_.Stop(); }

 private:
  void Create3DModel(int32_t rootIndex, int32_t no, int32_t variationId, MotionEnum motion);
  InvestigationCountdown autoLottery_;
  std::optional<VipInfo> watchedVip_;
  std::map<int32_t, engine::Ref<Character3dInvestigationWorldPresenter>> models_;
  bool vip_ = false;
};

}  // namespace Ludra
