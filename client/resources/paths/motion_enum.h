#pragma once
// Motion ids of the 3D characters: the value is also the id in clip names and the key of the
// master motion rows; the last decimal digit 2 marks a loop motion (`Idle` 1012 loops, `Down`
// 6031 does not). Kept with the asset paths, whose effect tables are keyed by it.
#include <cstdint>

namespace Ludra {

enum class MotionEnum : int32_t {
  Idle = 1012,
  Tired = 1022,
  HomeIdle = 1032,
  Jump = 2010,
  Flotage = 2022,
  Run = 2032,
  FrontStep = 2110,
  BackStep = 2120,
  AttackWeapon = 3010,
  AttackMagicInvocation = 3020,
  SkillA = 3100,
  SkillB = 3810,
  SkillC = 3820,
  Overdrive1 = 4010,
  Overdrive2 = 4020,
  Overdrive3 = 4030,
  Overdrive4 = 4040,
  Overdrive5 = 4050,
  Overdrive6 = 4060,
  Overdrive7 = 4070,
  Overdrive8 = 4080,
  Overdrive9 = 4090,
  DefenseStart = 5021,
  DefenseLoop = 5022,
  DefenseEnd = 5023,
  Charge = 5030,
  Win = 5040,
  TapReaction = 5050,
  Escape = 5140,
  Damage = 6010,
  CriticalDamage = 6020,
  Down = 6031,
  Death = 6032,
  Awoke = 6033,
  None = 9999,
};

}  // namespace Ludra
