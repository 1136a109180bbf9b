/*
 * Turns a `Progress` value into readable text by using it as an index into a fixed table of names,
 * and falls back to the number itself outside the table.
 */
#include "client/battle/sequence/in_game_progress.h"

#include <array>

namespace Ludra {

std::string ProgressName(Progress p) {
  // The names must stand in the order of the enum's values: 0 gives "Wait" and 7 gives
  // "CommandWait". One name too few would still compile and leave a null pointer in the last slot.
  static constexpr std::array<const char*, kProgressCount> kNames{"Wait",
                                                                  "StageInitialize",
                                                                  "StageStartDirection",
                                                                  "BossStageStartDirection",
                                                                  "NextWaveInitialize",
                                                                  "WaveStartDirection",
                                                                  "TurnStartDirection",
                                                                  "CommandWait",
                                                                  "CommandDecide",
                                                                  "CommandDirection",
                                                                  "ContinueWait",
                                                                  "ContinueDirection",
                                                                  "StageClearDirection",
                                                                  "StageFailDirection"};
  auto i = static_cast<int32_t>(p);
  // Must come before the lookup, since indexing the array is unchecked; -1 gives "-1".
  if (i < 0 || i >= kProgressCount) return std::to_string(i);
  return kNames[i];
}

}  // namespace Ludra
