#pragma once
// The stage initialise's field steps, shared by the solo and the co-op battle: the singletons a
// story scene leaves behind removed, the stage's loads through the cut-scene director with the
// graphics quality rules, and the units registered with the director.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

struct InGameStageInitializeSteps {
  // The overdrive stage's model.
  static constexpr int32_t kOverdriveStageId = 101;

  // Removers of the single instances a battle must not keep (backgrounds, portraits, the story
  // player), by owning area; each area that has one installs its remover.
  static std::map<std::string, std::function<void()>>& SingletonRemovers();
  static void DestroySingleton();

  // The loads of the stage in their order: the stage of `stageId`; its effect only at a quality
  // other than 0 and when `effectOnServer` answers that the effect's asset is on the server; the
  // overdrive stage (after the log line "Overdrive Stage Load"); the units' shadow map only at
  // quality 1 or 2. Each is made (and so started) as it is listed.
  static std::vector<engine::Steps> StageLoads(ICinemaDirector& director, int32_t stageId, int32_t quality,
                                               const std::function<bool(const std::string&)>& effectOnServer);
  // Whether the asset is on the server (the resource manager's answer; none without it).
  static bool IsExistAssetOnServer(const std::string& key);
};

}  // namespace Ludra
