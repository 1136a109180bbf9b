#pragma once
// Which barrier a unit's barrier effect shows now. Of a unit's statuses only the nullifying
// advantages of the barrier list are drawn, and of those only the last one.
#include <string>
#include <vector>

#include "client/battle/rules/unit_status.h"
#include "engine/rx/rx.h"

namespace Ludra {

class BarrierViewStatusModel {
 public:
  BarrierViewStatusModel();

  // Hands its value to each new subscriber, then every change.
  engine::rx::ReadOnlyReactiveProperty<SkillEnum::AdvantageType> LatestAppliedBarrierTypeObservable() const {
    return _latestAppliedBarrierType.AsReadOnly();
  }
  SkillEnum::AdvantageType LatestAppliedBarrierType() const { return _latestAppliedBarrierType.Value(); }

  // Whether the shown barrier changed.
  bool UpdateBarrierViewStatus(const std::vector<UnitStatusPtr>& advantageList);
  void ResetLatestAppliedBarrierType();
  void DebugLog(const std::string&) {}

 private:
  engine::rx::ReactiveProperty<SkillEnum::AdvantageType> _latestAppliedBarrierType;
};

}  // namespace Ludra
