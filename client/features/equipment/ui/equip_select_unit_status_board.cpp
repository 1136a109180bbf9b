/*
 * Draws the unit part of a status board: limit breaks, experience gauge, luck, type and role. The
 * setters are independent of each other and skip a widget that isn't set.
 */
#include "client/features/equipment/ui/equip_select_unit_status_board.h"

#include <string>

#include "client/core/log/debug_log.h"
#include "client/core/native/string_utility.h"
#include "engine/game_object.h"

namespace Ludra {

bool EquipSelectUnitStatusBoardView::SetLimitBreak(int32_t count) {
  // A count above the maximum is logged and refused before any image changes, so the old display
  // stays.
  if (count > MaxLimitBreakCount) {
    Zel::Common::DebugLog::LogError(
        "EquipSelectUnitStatusBoard: limit break " + std::to_string(count) + " above " + std::to_string(MaxLimitBreakCount),
        this);
    return false;
  }
  // All images go back to unlit first, otherwise a lower count would leave marks of the earlier
  // one.
  for (auto& image : limitBreakImages)
    if (image) image->SetSpriteName(StatusBoardSprites::LimitBreak(false, false));
  for (size_t i = 0; i < limitBreakImages.size() && static_cast<int32_t>(i) < count - 1; ++i)
    if (auto& image = limitBreakImages[i]) image->SetSpriteName(StatusBoardSprites::LimitBreak(true, false));
  return true;
}

void EquipSelectUnitStatusBoardView::SetLimitBreakMax(int32_t max) {
  LimitBreakMax = max;
  // Touches the first four images at most. With a maximum of 3, images 0 to 2 are shown and image
  // 3 is hidden.
  for (size_t i = 0; i < limitBreakImages.size() && i < 4; ++i)
    if (auto& image = limitBreakImages[i]) image->gameObject()->SetActive(static_cast<int32_t>(i) < max);
}

void EquipSelectUnitStatusBoardView::SetExp(int64_t now, int64_t max) {
  // A zero maximum leaves the gauge as it was; 50 of 200 sets it to 0.25.
  if (max == 0) return;
  SetExpRatio(static_cast<float>(now) / static_cast<float>(max));
}

void EquipSelectUnitStatusBoardView::SetExpRatio(float ratio) {
  if (expGauge) expGauge->SetCurrentGaugeSliderValue(ratio, false);
}

void EquipSelectUnitStatusBoardView::SetLuckText(int32_t luck) {
  ShownLuck = Zel::Common::StringUtility::Get3digitSeparatorString(luck);
  if (luckText) luckText->SetText(ShownLuck);
}

void EquipSelectUnitStatusBoardView::SetUnitType(int32_t type) {
  if (roleIcon) roleIcon->SetUnitType(type);
}

void EquipSelectUnitStatusBoardView::SetRoleType(int32_t role) {
  if (roleIcon) roleIcon->SetRoleType(role, false);
}

}  // namespace Ludra
