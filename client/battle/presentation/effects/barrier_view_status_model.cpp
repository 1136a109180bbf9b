/*
 * Reduces a unit's status list to one barrier type and publishes it through a reactive property,
 * so the view follows the property while the caller learns from the return value whether it moved.
 */
#include "client/battle/presentation/effects/barrier_view_status_model.h"

#include <algorithm>

#include "client/resources/paths/asset_path_table.h"

namespace Ludra {

BarrierViewStatusModel::BarrierViewStatusModel() : _latestAppliedBarrierType(SkillEnum::AdvantageType::None) {}

bool BarrierViewStatusModel::UpdateBarrierViewStatus(const std::vector<UnitStatusPtr>& advantageList) {
  const auto& barriers = EffectResourcePathTable::BarrierDirectionAdvantageTypeList();
  SkillEnum::AdvantageType last = SkillEnum::AdvantageType::None;
  for (const auto& status : advantageList) {
    if (!status) continue;
    SkillEnum::AdvantageType type = status->ToAdvantage();
    // A later match overwrites an earlier one; with no match the result stays None, which clears a
    // barrier shown before.
    if (std::find(barriers.begin(), barriers.end(), type) != barriers.end()) last = type;
  }
  if (last == _latestAppliedBarrierType.Value()) return false;
  _latestAppliedBarrierType.SetValue(last);
  return true;
}

void BarrierViewStatusModel::ResetLatestAppliedBarrierType() {
  _latestAppliedBarrierType.SetValue(SkillEnum::AdvantageType::None);
}

}  // namespace Ludra
