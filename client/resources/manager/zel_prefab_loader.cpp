/*
 * Hands this component's template request to the resource manager and passes the loaded game
 * object on, either keeping the result or renaming the request first.
 */
#include "client/resources/manager/zel_prefab_loader.h"

#include "client/core/util/action_extensions.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/game_object.h"

namespace Zel::ResourceControl {

void Zel_PrefabLoaderBase::LoadAsset(std::function<void(engine::GameObject*)> endAction) {
  // Cleared first, so Resourece() reads null while the new load runs instead of showing the
  // previous template.
  resourece_ = nullptr;
  engine::Ref<Zel_PrefabLoaderBase> self(this);
  Zel_ResourceManager::Instance()->LoadAsset<engine::GameObject>(prefabObject, gameObject(),
                                                                 [self, endAction](engine::GameObject* g) {
                                                                   // The component may be destroyed before the answer
                                                                   // comes; the result is then not stored, but
                                                                   // endAction is still handed the object.
                                                                   if (auto* s = self.get()) s->resourece_ = g;
                                                                   Zel::Common::SafeCall(endAction, g);
                                                                 });
}

void Zel_PrefabLoaderBase::LoadAsset(const std::string& assetKey, const std::string& assetName, const std::string& subAssetName,
                                     std::function<void(engine::GameObject*)> endAction) {
  // Rewrites the component's request in place, so a later call of the other overload loads this
  // new name.
  prefabObject->assetKey = assetKey;
  prefabObject->assetName = assetName;
  prefabObject->subAssetName = subAssetName;
  Zel_ResourceManager::Instance()->LoadAsset<engine::GameObject>(
      prefabObject, gameObject(), [endAction](engine::GameObject* g) { Zel::Common::SafeCall(endAction, g); });
}

}  // namespace Zel::ResourceControl
