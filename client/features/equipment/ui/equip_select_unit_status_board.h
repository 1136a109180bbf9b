#pragma once
// A unit's status board of its own for the equipment select: the shared board's texts, gauge and
// limit-break marks, with five marks at most and the type and role marks of the unit.
#include <cstdint>

#include "client/screens/common/status/status_board.h"

namespace Ludra {

class EquipSelectUnitStatusBoardView : public StatusBoardView {
 public:
  static constexpr int32_t MaxLimitBreakCount = 5;
  EquipSelectUnitStatusBoardView() = default;
  EquipSelectUnitStatusBoardView(const EquipSelectUnitStatusBoardView&) = default;

  using StatusBoardViewBase::SetLimitBreak;
  // Above five: logged, nothing changed. Else every mark unlit, then the first count - 1 lit.
  bool SetLimitBreak(int32_t count);
  // Of the first four marks, mark i shows when i < max.
  void SetLimitBreakMax(int32_t max);
  // The gauge at now / max (a maximum of 0 leaves it), or at `ratio`.
  void SetExp(int64_t now, int64_t max);
  void SetExpRatio(float ratio);
  void SetLuckText(int32_t luck);
  void SetUnitType(int32_t type);
  void SetRoleType(int32_t role);
};

}  // namespace Ludra
