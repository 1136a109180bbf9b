#pragma once
// The direction enumerations the whole battle presentation shares (markers, camera, unit
// action controller, battle-wide directions). Their numbers are fixed: other code and data use
// them. The direction side is the rules' presentation side and the battle-wide direction's
// progress report is the sequence seam's own callback, so neither exists twice.
// Header only; its users link the battle sequence already.
#include <cstdint>

#include "client/battle/rules/battle_constants.h"
#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

struct DirectionEnum {
  using UnitSideType = Presentation::UnitSideType;  // None 0, Player 1, Enemy 2, PlayerAll 3, EnemyAll 4
  enum class FadeType : int32_t { FadeIn = 0, FadeOut = 1 };
  enum class Range : int32_t { Default = -1, Short = 0, Long = 1 };
  // DirectionStart 0, NameCutIn 1, End 2: the progress of a battle-wide direction.
  using DirectionCallbackType = ICommandResultDirection::Callback;
};

struct UnitActionDirectionEnum {
  enum class DirectionType : int32_t { Start = 0, NextWave = 1, StartWave = 2, BossStart = 3, Result = 4, WorldRaidTurnOver = 5 };
  // The progress of a skill or overdrive direction.
  enum class DirectionCallbackType : int32_t { ShowSkillName = 0, OverdriveEndFadeIn = 1, EndDirection = 2 };
};

// The same enumerations under the name the directions use.
using DirectionDefine = DirectionEnum;

}  // namespace Ludra
