#pragma once
// A character episode record as the server sends it, for the area's tests.
#include <cstdint>

#include "client/net/messages/inventory.records.h"

namespace Ludra::character_testing {

inline CharacterEpisodeInfo EpisodeRecord(int32_t id, int32_t challenges, int32_t firstClear, int32_t f1 = 0, int32_t f2 = 0,
                                          int32_t f3 = 0) {
  CharacterEpisodeInfo r{};
  r.CharacterEpisodeId = id;
  r.ChallengeCount = challenges;
  r.FirstClearTime = firstClear;
  r.EvaluationId1ClearFlg = f1;
  r.EvaluationId2ClearFlg = f2;
  r.EvaluationId3ClearFlg = f3;
  r.IsTodayChallenge = 0;
  return r;
}

}  // namespace Ludra::character_testing
