/*
 * Prepares a battle's stage in two independent steps. `DestroySingleton` runs the removers that
 * other areas put into a shared map, and `StageLoads` asks the director for one load after another
 * and returns them in that order.
 */
#include "client/battle/sequence/in_game_stage_initialize.h"

#include "client/core/log/debug_log.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/run_reset_value.h"

namespace Ludra {

std::map<std::string, std::function<void()>>& InGameStageInitializeSteps::SingletonRemovers() {
  // Built on first use, so an area can install its remover whenever it first calls this.
  static engine::RunResetValue<std::map<std::string, std::function<void()>>> removers;
  return *removers;
}

void InGameStageInitializeSteps::DestroySingleton() {
  // Removers stay in the map after running, so each must cope with being called again; empty ones
  // are skipped.
  for (auto& [owner, remove] : SingletonRemovers())
    if (remove) remove();
}

bool InGameStageInitializeSteps::IsExistAssetOnServer(const std::string& key) {
  auto* m = Zel::ResourceControl::Zel_ResourceManager::Instance();
  return m && m->IsExistAssetOnServer(key);
}

std::vector<engine::Steps> InGameStageInitializeSteps::StageLoads(ICinemaDirector& director, int32_t stageId, int32_t quality,
                                                                  const std::function<bool(const std::string&)>& effectOnServer) {
  std::vector<engine::Steps> loads;
  loads.push_back(director.LoadStageMapEnumerator(ResourcePathUtility::Get3dIngameStagePrefabPath(stageId)));
  const std::string effect = ResourcePathUtility::Get3dIngameStageEffectPrefabPath(stageId);
  // At quality 0 the server check is not even asked.
  if (quality != 0 && effectOnServer && effectOnServer(effect)) loads.push_back(director.LoadStageMapEffectEnumerator(effect));
  Zel::Common::DebugLog::Log("Overdrive Stage Load");
  loads.push_back(director.LoadOverdriveMapEnumerator(ResourcePathUtility::Get3dIngameStagePrefabPath(kOverdriveStageId)));
  if (quality == 1 || quality == 2) loads.push_back(director.LoadCharacterShadowmapEnumerator());
  return loads;
}

}  // namespace Ludra
