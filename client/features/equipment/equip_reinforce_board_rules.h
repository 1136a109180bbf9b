#pragma once
// What the reinforce screen's base panel tells its status board when it compares the base with
// the preview: the two experience gauges, the next-level line and whether the predicted level
// shows. The board's drawing is the board's own.
#include <cstdint>

#include "client/data/user/battle_unit_models.h"

namespace Ludra {

struct EquipReinforceBoardRules {
  // The next-experience text's highlight colour (8-bit RGBA).
  static constexpr uint8_t HighlightColor[4] = {253, 249, 205, 255};

  struct Gauges {
    float Current = 0;  // the held experience
    float Preview = 0;  // the preview drawn over it
    bool operator==(const Gauges&) const = default;
  };
  enum class NextLine : int32_t { NextExperience = 0, LimitBreakPossible = 1 };
  struct NextLevel {
    NextLine Line = NextLine::NextExperience;
    int32_t Value = 0;
    bool Highlight = false;  // the highlight colour, else white
    bool operator==(const NextLevel&) const = default;
  };

  static Gauges ExpGauge(const EquipmentInfoModel& before, const EquipmentInfoModel& after);
  static NextLevel NextLvExpText(const EquipmentInfoModel& before, const EquipmentInfoModel& after);
  // The predicted level shows when the level rises or the cap changes.
  static bool IsPredictedLevelShown(const EquipmentInfoModel& before, const EquipmentInfoModel& after) {
    return before.CurrentLevel() < after.CurrentLevel() || before.LevelLimit() != after.LevelLimit();
  }
};

}  // namespace Ludra
