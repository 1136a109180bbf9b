/*
 * Handles two separate kinds of load, units and stages, each guarded by its own running flag. A
 * public load call checks the flag and the table, then starts a coroutine that fills the maps and
 * reports through the end callback. Unit models load side by side, while stages load one entry
 * after another. The getters read those maps, and the remove calls destroy the objects and empty
 * them, so the same keys can be loaded again. Initialize must come first, since the root it stores
 * is the parent of the created objects.
 */
#include "client/battle/director/dynamic_model_load_controller.h"

#include <memory>
#include <string>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/core/log/debug_log.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::ResourceControl::ResourceLoadUtility;

namespace {
// Without a resource manager the answer is false, so the optional effect is skipped rather than
// requested.
bool DynamicLoadOnServer(const std::string& key) {
  auto* m = Zel::ResourceControl::Zel_ResourceManager::Instance();
  return m && m->IsExistAssetOnServer(key);
}
}  // namespace

void DynamicModelLoadController::RegisterTemplate() {
  const std::string path = AssetPathTable::GetDynamicModelLoadControllerPrefab();
  if (engine::Templates::Has(path)) return;
  engine::Templates::Register(path, [] {
    engine::GameObject* go = engine::GameObject::Create("DynamicModelLoadController");
    go->AddComponent<DynamicModelLoadController>();
    return go;
  });
}

// Clearing drops the references without destroying the objects, so earlier units and stages need
// the remove calls first.
void DynamicModelLoadController::Initialize(engine::Transform* root3d) {
  _root3d = root3d;
  _dynamicUnitLoadDic.clear();
  _dynamicBackgroundLoadDic.clear();
  _dynamicBackgroundEffectLoadDic.clear();
  _isLoadDynamicUnit = false;
}

// ---- units

void DynamicModelLoadController::LoadDynamicUnit(const UnitTable& table, std::function<void(bool)> endCallback) {
  if (_isLoadDynamicUnit) {
    DebugLog::LogError("DynamicModelLoadController.LoadDynamicUnit: a unit load is already running");
    if (endCallback) endCallback(false);
    return;
  }
  if (table.empty()) {
    if (endCallback) endCallback(true);
    return;
  }
  // Set before the start, so that steps which finish without waiting clear the flag after this
  // line and not before it.
  _isLoadDynamicUnit = true;
  StartCoroutine(LoadDynamicUnitSteps(table, std::move(endCallback)));
}

// The table and callback are taken by value because the coroutine can outlive the caller's
// arguments.
engine::Steps DynamicModelLoadController::LoadDynamicUnitSteps(UnitTable table, std::function<void(bool)> endCallback) {
  std::vector<engine::Coroutine> loads;
  for (const auto& [key, variationId] : table) {
    // Units made earlier in this loop count too: with {1, 10} and {1, 20}, key 1 gets variation 10
    // and the second entry is skipped.
    if (_dynamicUnitLoadDic.count(key)) {
      DebugLog::Log(kDuplicateUnitKeyMessage);
      continue;
    }
    engine::GameObject* go = Character3dUtility::CreateIngame3dPlayerCharacter(_root3d.get());
    auto* unit = go ? go->GetComponent<Character3dInGameBasePresenter>() : nullptr;
    if (!unit) {
      DebugLog::LogError("DynamicModelLoadController: no battle player unit template");
      if (go) engine::Object::Destroy(go);
      continue;
    }
    // Registered before its model has loaded, so GetDynamicUnit can already return a unit that is
    // still loading.
    _dynamicUnitLoadDic[key] = unit;
    unit->Initialize(nullptr);
    loads.push_back(StartCoroutine(LoadOneUnitSteps(unit, variationId)));
  }
  // All loads are already running here, so the total wait is about that of the slowest one.
  for (auto& load : loads)
    if (load.IsRunning()) co_yield load;
  // Cleared before the callback, which may therefore start the next unit load itself. The true it
  // gets means the run has ended; entries skipped above don't change it.
  _isLoadDynamicUnit = false;
  if (endCallback) endCallback(true);
}

engine::Steps DynamicModelLoadController::LoadOneUnitSteps(engine::Ref<Character3dInGameBasePresenter> unit,
                                                           int32_t variationId) {
  // Holds a Ref instead of a raw pointer, because the unit may be removed before the model load
  // calls this.
  auto hide = [unit] {
    if (auto* u = unit.get(); u && u->DirectionState()) u->DirectionState()->Set3dObjectEnabled(false);
  };
  {
    engine::Steps load = unit->Load3dModelEnumerator(variationId, true, hide);
    co_yield load;
  }
}

// Null has two causes: an unknown key, which is logged, or a registered unit that no longer
// exists, which is not.
Character3dInGameBasePresenter* DynamicModelLoadController::GetDynamicUnit(int32_t key) const {
  auto it = _dynamicUnitLoadDic.find(key);
  if (it == _dynamicUnitLoadDic.end()) {
    DebugLog::LogError("DynamicModelLoadController.GetDynamicUnit: no unit " + std::to_string(key));
    return nullptr;
  }
  return it->second.get();
}

void DynamicModelLoadController::RemoveAllDynamicUnit() {
  for (auto& [key, ref] : _dynamicUnitLoadDic) {
    if (Character3dInGameBasePresenter* unit = ref.get()) {
      unit->DeleteModel();
      engine::Object::Destroy(unit->gameObject());
    }
  }
  _dynamicUnitLoadDic.clear();
}

// ---- stages

void DynamicModelLoadController::LoadDynamicBackground(const BackgroundTable& table, std::function<void(bool)> endCallback) {
  if (_isLoadDynamicBackground) {
    DebugLog::LogError("DynamicModelLoadController.LoadDynamicBackground: a stage load is already running");
    if (endCallback) endCallback(false);
    return;
  }
  if (table.empty()) {
    if (endCallback) endCallback(true);
    return;
  }
  _isLoadDynamicBackground = true;
  StartCoroutine(LoadDynamicBackgroundSteps(table, std::move(endCallback)));
}

engine::Steps DynamicModelLoadController::LoadDynamicBackgroundSteps(BackgroundTable table,
                                                                     std::function<void(bool)> endCallback) {
  // The asset callbacks may arrive after this controller is gone, so they reach it through a Ref
  // and share ownership of the counter.
  engine::Ref<DynamicModelLoadController> self(this);
  for (const auto& [stageId, withEffect] : table) {
    // Skips the effect as well: after {5, false}, an entry {5, true} adds no effect for stage 5. A
    // stage that failed to load is not in the map, so it is tried again.
    if (_dynamicBackgroundLoadDic.count(stageId)) continue;
    // Each load this entry starts is counted, so the entry ends only when the stage and its
    // effect have both arrived (or failed), whichever comes last.
    auto pending = std::make_shared<int>(1);
    const int32_t id = stageId;
    ResourceLoadUtility::LoadPrefabAsset(ResourcePathUtility::Get3dIngameStagePrefabPath(id), gameObject(),
                                         [self, pending, id](engine::GameObject* asset) {
                                           // Counted down before any early return; otherwise a
                                           // failed load would leave the wait loop below running
                                           // forever.
                                           --*pending;
                                           DynamicModelLoadController* c = self.get();
                                           if (!c) return;
                                           if (!asset) {
                                             std::string text = kMissingBackgroundMessage;
                                             text.replace(text.find("{0}"), 3, std::to_string(id));
                                             DebugLog::LogError(text);
                                             return;
                                           }
                                           engine::GameObject* made = engine::Instantiate(asset, c->_root3d.get());
                                           made->SetActive(false);
                                           c->_dynamicBackgroundLoadDic[id] = made;
                                         });
    const std::string effectPath = ResourcePathUtility::Get3dIngameStageEffectPrefabPath(id);
    // The effect needs a non-zero quality setting, the table's request and an asset on the server.
    if (LudraLocalSaveManager::LocalData().SettingData.Quality != 0 && withEffect && DynamicLoadOnServer(effectPath)) {
      // With an effect the count goes from 1 to 2, and the entry ends once both callbacks have
      // brought it to 0.
      ++*pending;
      ResourceLoadUtility::LoadPrefabAsset(effectPath, gameObject(), [self, pending, id](engine::GameObject* asset) {
        --*pending;
        DynamicModelLoadController* c = self.get();
        if (!c || !asset) return;
        engine::GameObject* made = engine::Instantiate(asset, c->_root3d.get());
        made->SetActive(false);
        c->_dynamicBackgroundEffectLoadDic[id] = made;
      });
    }
    while (*pending > 0) co_yield engine::NextFrame{};
  }
  // Success is reported even when a stage was missing; callers learn of that from a null
  // GetDynamicBackground.
  _isLoadDynamicBackground = false;
  if (endCallback) endCallback(true);
}

engine::GameObject* DynamicModelLoadController::GetDynamicBackground(int32_t stageId) const {
  auto it = _dynamicBackgroundLoadDic.find(stageId);
  if (it == _dynamicBackgroundLoadDic.end()) {
    DebugLog::LogError("DynamicModelLoadController.GetDynamicBackground: no stage " + std::to_string(stageId));
    return nullptr;
  }
  return it->second.get();
}

// A stage without an effect is a normal case, so unlike the stage getter this logs nothing.
engine::GameObject* DynamicModelLoadController::GetDynamicBackgroundEffect(int32_t stageId) const {
  auto it = _dynamicBackgroundEffectLoadDic.find(stageId);
  return it == _dynamicBackgroundEffectLoadDic.end() ? nullptr : it->second.get();
}

void DynamicModelLoadController::RemoveAllDynamicBackground() {
  for (auto* table : {&_dynamicBackgroundLoadDic, &_dynamicBackgroundEffectLoadDic}) {
    for (auto& [id, ref] : *table)
      if (engine::GameObject* go = ref.get()) engine::Object::Destroy(go);
    table->clear();
  }
}

}  // namespace Ludra
