/*
 * Loads effect assets ahead of need and hands out dormant copies. When a load finishes, its
 * callback instantiates the asset under the manager, switches the copy off and appends it to a
 * list; a request walks that list from the front and switches on the first match that is off.
 * There is no call to give an instance back: switching it off is what makes it available again.
 * Clearing destroys copies that are in use as well.
 */
#include "client/characters3d/effects/effect_pool_manager.h"

#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/resources/manager/resource_load_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

using Zel::Common::ActionExtensions;
using Zel::ResourceControl::ResourceLoadUtility;

void EffectPoolManager::OnInitialize() { _effectObjPoolList.clear(); }

void EffectPoolManager::OnFinalize() { ClearAllPoolEffect(); }

void EffectPoolManager::RegisterEffectObject(const std::string& assetKey, std::function<void(bool)> callback) {
  // The load may finish after the manager is gone; the Ref lets the callback notice that and
  // answer false.
  engine::Ref<EffectPoolManager> self(this);
  ResourceLoadUtility::LoadPrefabAsset(assetKey, gameObject(), [self, assetKey, callback](engine::GameObject* asset) {
    if (!asset || !self) {
      Zel::Common::DebugLog::LogError(Zel::Common::StringFormatUtility::Fmt(kLoadFailedFormat, {assetKey}));
      ActionExtensions::SafeCall(callback, false);
      return;
    }
    engine::GameObject* instance = engine::Instantiate(asset, self->transform());
    // Must be off when listed, since GetEffectInstance takes an active instance for one in use.
    instance->SetActive(false);
    self->_effectObjPoolList.emplace_back(assetKey, instance);
    ActionExtensions::SafeCall(callback, true);
  });
}

void EffectPoolManager::RegisterEffectObject(const std::vector<std::string>& assetKeys, std::function<void(bool)> callback) {
  // With no keys no load would ever call back, so the answer has to be given here.
  if (assetKeys.empty()) {
    ActionExtensions::SafeCall(callback, true);
    return;
  }
  // One answer for the whole list: the first failure, or the last success.
  struct Progress {
    size_t registered = 0;
    bool answered = false;
  };
  // Shared by the callbacks, which may run after this function has returned.
  auto progress = std::make_shared<Progress>();
  const size_t count = assetKeys.size();
  for (const std::string& key : assetKeys) {
    RegisterEffectObject(key, [progress, count, callback](bool ok) {
      // After a failure the remaining loads still add their instances; only their answers are
      // dropped.
      if (progress->answered) return;
      if (!ok) {
        progress->answered = true;
        ActionExtensions::SafeCall(callback, false);
        return;
      }
      // Counts list entries, not distinct keys: a key listed twice loads twice and counts twice.
      if (++progress->registered == count) {
        progress->answered = true;
        ActionExtensions::SafeCall(callback, true);
      }
    });
  }
}

engine::GameObject* EffectPoolManager::GetEffectInstance(const std::string& assetKey) {
  for (auto& [key, instance] : _effectObjPoolList) {
    if (key != assetKey || !instance || instance->activeSelf()) continue;
    instance->SetActive(true);
    return instance.get();
  }
  return nullptr;
}

void EffectPoolManager::ClearPoolEffect(const std::string& assetKey) {
  for (auto it = _effectObjPoolList.begin(); it != _effectObjPoolList.end(); ++it) {
    if (it->first != assetKey) continue;
    if (it->second) engine::Object::Destroy(it->second.get());
    // Erasing invalidates the iterator, so the loop must end here. A key registered twice needs
    // two calls.
    _effectObjPoolList.erase(it);
    return;
  }
}

void EffectPoolManager::ClearPoolEffect(const std::vector<std::string>& assetKeys) {
  for (const std::string& key : assetKeys) ClearPoolEffect(key);
}

void EffectPoolManager::ClearAllPoolEffect() {
  for (auto& [key, instance] : _effectObjPoolList)
    if (instance) engine::Object::Destroy(instance.get());
  _effectObjPoolList.clear();
}

}  // namespace Ludra
