#pragma once
// Enumerations shared by the 3D character, its faces and its timeline motions. Model ids have the
// form CCCCMMVV: the character id is the model id / 10000, the character model id the model id /
// 100 (signed integer division, `Character3dUtility`).
#include <cstdint>
#include <string>

#include "client/data/master/tables/unit.records.h"  // ModelSize

namespace Ludra {

// The timeline motions a character can play on its own timeline player.
enum class TimelineMotion : int32_t {
  Win = 0,
  TapReaction = 1,
  Death = 2,
  Awoke = 3,
  None = 4,
  WorldRaidTurnOver = 5,
  HomeIdle = 6
};

// The 16 expressions of a face: each one a whole face texture.
enum class FaceType : int32_t {
  F00_Default = 0,
  F01_CloseEye = 1,
  F02_Attack = 2,
  F03_Damage = 3,
  F04_Death = 4,
  F05_Other = 5,
  F06_Other = 6,
  F07_Other = 7,
  F08_Other = 8,
  F09_Other = 9,
  F10_Other = 10,
  F11_Other = 11,
  F12_Other = 12,
  F13_Other = 13,
  F14_Other = 14,
  F15_Other = 15,
};
inline constexpr int32_t kFaceTypeCount = 16;

enum class FaceChangeMode : int32_t { Immediately = 0, Gradually = 1 };

// "F02_Attack", "Win", ...: the enumerations' own names, as the dump and the logs show them.
std::string ToString(FaceType face);
std::string ToString(TimelineMotion motion);

}  // namespace Ludra
