#pragma once
// One unit action as the 3D direction sees it: who acts (an order index among the units on stage
// and a direction side), whom it aims at, whom a protector covers, how the actor may move, and
// the calculated command. The cinema data builder makes one per command of a turn; the world raid
// escape makes one by hand. The unit action controller, the cinema director and the timeline
// tracks read it. It owns its lists; the command result and the 3D presenters are shared with
// the battle model and the scene. Header only and built on the rules alone, so that any reader
// below the directions can include it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/rules/battle_constants.h"
#include "client/battle/rules/battle_result.h"
#include "engine/log.h"

namespace Ludra {

// One stage of a multi-stage damage direction.
class MultiStageDamageParam {
 public:
  int32_t CountTimingCount = 0;
  bool IsDamage = false;
  bool IsHeal = false;

  int32_t TargetUnitIndex() const { return targetUnitIndex_; }
  void SetTargetUnitIndex(int32_t index) { targetUnitIndex_ = index; }
  const std::vector<DamageDetailPtr>& DamageList() const { return damageList_; }
  std::vector<DamageDetailPtr>& DamageList() { return damageList_; }
  void SetDamageList(std::vector<DamageDetailPtr> list) { damageList_ = std::move(list); }
  const std::vector<int64_t>& HealDataList() const { return healDataList_; }
  std::vector<int64_t>& HealDataList() { return healDataList_; }
  void SetHealDataList(std::vector<int64_t> list) { healDataList_ = std::move(list); }

 private:
  int32_t targetUnitIndex_ = 0;
  std::vector<DamageDetailPtr> damageList_;
  std::vector<int64_t> healDataList_;
};

struct InGameCommandDirectionData {
 public:
  using UnitSideType = Presentation::UnitSideType;
  using PresenterPtr = std::shared_ptr<ICharacter3dInGameBasePresenter>;

  // Unit indices that stand for a whole side.
  static constexpr int32_t UnitAllRangeIndex = -1;
  static constexpr int32_t PlayerAllRangeTypeNum = 8;
  static constexpr int32_t EnemyAllRangeTypeNum = 9;

  // The order index of the unit a protector covers, when a protector took the command.
  int32_t ProtecteeIndex = 0;

  int32_t UseUnitIndex() const { return useUnitIndex_; }
  void SetUseUnitIndex(int32_t index) { useUnitIndex_ = index; }
  UnitSideType UseUnitSideType() const { return useUnitSideType_; }
  void SetUseUnitSideType(UnitSideType side) { useUnitSideType_ = side; }
  const std::vector<int32_t>& TargetUnitIndexList() const { return targetUnitIndexList_; }
  std::vector<int32_t>& TargetUnitIndexList() { return targetUnitIndexList_; }
  void SetTargetUnitIndexList(std::vector<int32_t> list) { targetUnitIndexList_ = std::move(list); }
  // The targets' presenters, in the order of the index list.
  const std::vector<PresenterPtr>& TargetCharacter3dInGameBasePresenterList() const { return targetPresenters_; }
  std::vector<PresenterPtr>& TargetCharacter3dInGameBasePresenterList() { return targetPresenters_; }
  void SetTargetCharacter3dInGameBasePresenterList(std::vector<PresenterPtr> list) { targetPresenters_ = std::move(list); }
  // `PlayerAll` or `EnemyAll` when the action covers a whole side.
  UnitSideType TargetUnitSideType() const { return targetUnitSideType_; }
  void SetTargetUnitSideType(UnitSideType side) { targetUnitSideType_ = side; }
  const std::vector<MultiStageDamageParam>& MultiStageDamageParamList() const { return multiStage_; }
  std::vector<MultiStageDamageParam>& MultiStageDamageParamList() { return multiStage_; }
  void SetMultiStageDamageParamList(std::vector<MultiStageDamageParam> list) { multiStage_ = std::move(list); }
  const CommandResultPtr& OneCommandResultData() const { return result_; }
  void SetOneCommandResultData(CommandResultPtr result) { result_ = std::move(result); }
  bool IsFaceEachOtherSkillDirection() const { return faceEachOther_; }
  void SetIsFaceEachOtherSkillDirection(bool v) { faceEachOther_ = v; }
  bool IsImmovablePositionWhenCommandDirection() const { return immovable_; }
  void SetIsImmovablePositionWhenCommandDirection(bool v) { immovable_ = v; }
  bool IsRotateOnlyPartsWhenCommandDirection() const { return rotateOnlyParts_; }
  void SetIsRotateOnlyPartsWhenCommandDirection(bool v) { rotateOnlyParts_ = v; }
  bool IsBarrierEffectDirection() const { return barrierEffect_; }
  void SetIsBarrierEffectDirection(bool v) { barrierEffect_ = v; }

  // ---- read-only views ----
  // The first target, or -1 without one.
  int32_t TargetUnitCurrentIndex() const { return targetUnitIndexList_.empty() ? -1 : targetUnitIndexList_.front(); }
  // The first target other than the actor, or 0 when there is none.
  int32_t TargetUnitCurrentIndexWithoutUser() const {
    for (int32_t index : targetUnitIndexList_)
      if (index != useUnitIndex_) return index;
    return 0;
  }
  bool IsTargetIsCharacter() const {
    return targetUnitSideType_ != UnitSideType::PlayerAll && targetUnitSideType_ != UnitSideType::EnemyAll;
  }
  bool IsDeadThisCommand(const UnitPtr& unit) const {
    if (!result_ || !unit) return false;
    UnitList dead = result_->DeadUnitList();
    return std::find(dead.begin(), dead.end(), unit) != dead.end();
  }
  bool IsElementChargeCountered() const { return result_ && result_->ElementChargeCounterd; }
  SkillEnum::ElementChargeKind ElementChargeCounterKind() const {
    if (!result_ || !result_->CommandData || !result_->CommandData->SkillData) return SkillEnum::ElementChargeKind::None;
    return result_->CommandData->SkillData->ElementChargeKind();
  }
  // The highest counter level among the counter damages; 0 without any (the level a direction
  // reads to pick its tracks, so an empty list must not fault).
  int32_t ElementChargeCounterLevel() const {
    int32_t level = 0;
    if (!result_) return level;
    for (const auto& damage : result_->ElementChargeCounterDamageList)
      if (damage) level = std::max(level, damage->ElementChargeCounterLevel);
    return level;
  }
  const std::vector<DamageDetailPtr>& ElementChargeCounterDamageDetaiList() const {
    return result_ ? result_->ElementChargeCounterDamageList : EmptyDamages();
  }
  const UnitList& ElementChargeCounterdUnitList() const {
    return result_ ? result_->ElementChargeCounterdUnitList : EmptyUnits();
  }
  const std::vector<AddedStatusData>& ElementChargeCounterStatusDetailList() const {
    return result_ ? result_->ElementChargeCounterStatusList : EmptyStatuses();
  }
  bool IsElementBursted() const { return result_ && result_->IsElementBursted(); }

  // 8 is the whole player side, 9 the whole enemy side; any other index is logged and gives none.
  static UnitSideType GetAllRangeByUnitIndex(int32_t unitIndex) {
    if (unitIndex == PlayerAllRangeTypeNum) return UnitSideType::PlayerAll;
    if (unitIndex == EnemyAllRangeTypeNum) return UnitSideType::EnemyAll;
    engine::Debug::LogError("[InGameCommandDirectionData.GetAllRangeByUnitIndex] not a whole-side index: " +
                            std::to_string(unitIndex));
    return UnitSideType::None;
  }

 private:
  static const std::vector<DamageDetailPtr>& EmptyDamages() {
    static const std::vector<DamageDetailPtr> none;
    return none;
  }
  static const UnitList& EmptyUnits() {
    static const UnitList none;
    return none;
  }
  static const std::vector<AddedStatusData>& EmptyStatuses() {
    static const std::vector<AddedStatusData> none;
    return none;
  }

  int32_t useUnitIndex_ = -1;
  UnitSideType useUnitSideType_ = UnitSideType::None;
  std::vector<int32_t> targetUnitIndexList_;
  std::vector<PresenterPtr> targetPresenters_;
  UnitSideType targetUnitSideType_ = UnitSideType::None;
  std::vector<MultiStageDamageParam> multiStage_;
  CommandResultPtr result_;
  bool faceEachOther_ = true;
  bool immovable_ = false;
  bool rotateOnlyParts_ = false;
  bool barrierEffect_ = false;
};

using InGameCommandDirectionDataPtr = std::shared_ptr<InGameCommandDirectionData>;

}  // namespace Ludra
