#pragma once
// The battle's states, one behaviour each.
#include <cstdint>
#include <string>

namespace Ludra {

enum class Progress : int32_t {
  Wait = 0,
  StageInitialize = 1,
  StageStartDirection = 2,
  BossStageStartDirection = 3,
  NextWaveInitialize = 4,
  WaveStartDirection = 5,
  TurnStartDirection = 6,
  CommandWait = 7,
  CommandDecide = 8,
  CommandDirection = 9,
  ContinueWait = 10,
  ContinueDirection = 11,
  StageClearDirection = 12,
  StageFailDirection = 13,
};
inline constexpr int32_t kProgressCount = 14;

// The state's name as written in the enumeration ("CommandWait"); a number for other values.
std::string ProgressName(Progress p);

}  // namespace Ludra
