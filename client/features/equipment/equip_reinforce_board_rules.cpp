/*
 * Compares a base piece with its preview and decides what the two gauges and the next-level line
 * show. Both functions are chains of cases in which the first match wins: the cap cases come
 * before the level-up case, and that before the same-level ones, so reordering them changes
 * results.
 */
#include "client/features/equipment/equip_reinforce_board_rules.h"

namespace Ludra {

namespace {
// A limit of 0 or less gives an empty gauge instead of a division by zero.
float EquipBoardRatio(int32_t value, int32_t limit) {
  return limit > 0 ? static_cast<float>(value) / static_cast<float>(limit) : 0;
}
}  // namespace

EquipReinforceBoardRules::Gauges EquipReinforceBoardRules::ExpGauge(const EquipmentInfoModel& before,
                                                                    const EquipmentInfoModel& after) {
  const bool sameLevel = before.CurrentLevel() == after.CurrentLevel();
  // At the cap with no level gained, the held gauge is full; an added limit break empties it and
  // fills the preview instead.
  if (before.IsCurrentLevelMax() && sameLevel) {
    if (before.LimitBreak() == after.LimitBreak()) return {1, 0};
    if (after.LimitBreak() > before.LimitBreak()) return {0, 1};
  }
  // After a level-up the held part is drawn empty, as the preview's experience belongs to the new
  // level: 40 of 100 gives {0, 0.4}. Reaching the base's cap fills the preview whatever the ratio.
  if (after.CurrentLevel() > before.CurrentLevel())
    return {EquipBoardRatio(0, before.ExperienceLimit()),
            after.CurrentLevel() >= before.LevelLimit() ? 1.0f : after.ExperienceRatio()};
  return {EquipBoardRatio(before.Experience(), before.ExperienceLimit()),
          before.Experience() == after.Experience() ? 0.0f : after.ExperienceRatio()};
}

EquipReinforceBoardRules::NextLevel EquipReinforceBoardRules::NextLvExpText(const EquipmentInfoModel& before,
                                                                            const EquipmentInfoModel& after) {
  if (before.IsLimitBreakMax() && (before.IsCurrentLevelMax() || after.IsCurrentLevelMax()))
    return {NextLine::NextExperience, 0, false};
  if (!before.IsLimitBreakMax() && after.CurrentLevel() >= before.LevelLimit()) return {NextLine::LimitBreakPossible, 0, false};
  if (after.CurrentLevel() > before.CurrentLevel()) return {NextLine::NextExperience, after.NextExperience(), true};
  // If the remaining experience has not fallen, nothing was gained and the base's own value stays,
  // without highlight.
  if (after.NextExperience() >= before.NextExperience()) return {NextLine::NextExperience, before.NextExperience(), false};
  return {NextLine::NextExperience, after.NextExperience(), true};
}

}  // namespace Ludra
