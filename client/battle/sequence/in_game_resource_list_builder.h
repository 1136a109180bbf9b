#pragma once
// The assets one battle needs, gathered before it starts. So far the stage's background model id,
// which names the stage model the stage initialise loads.
#include <cstdint>

#include "client/battle/rules/battle_info.h"

namespace Ludra {

class InGameResourceListBuilder {
 public:
  // The tutorial's own background model; else that of the quest's episode by quest type (main
  // story, character, rotation events, limited event, key story, advent), the raid event's
  // background for a raid. Any other quest type logs an error and gives `kFallbackStageId`; an
  // episode missing from the master gives 0.
  static int32_t GetStageId(const InGameQuestStageData& stageData);
  static constexpr int32_t kFallbackStageId = 20010101;
};

}  // namespace Ludra
