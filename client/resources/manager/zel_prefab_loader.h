#pragma once
// A component that loads one template object for its own game object.
#include <functional>
#include <memory>
#include <string>

#include "client/resources/manager/zel_res_object.h"
#include "engine/component.h"

namespace Zel::ResourceControl {

class Zel_PrefabLoaderBase : public engine::MonoBehaviour {
 public:
  std::shared_ptr<Zel_PrefabObject> prefabObject = std::make_shared<Zel_PrefabObject>();
  engine::GameObject* Resourece() const { return resourece_.get(); }
  // Loads `prefabObject` for this object (weight 0, kind 0), keeps the result and hands it on.
  void LoadAsset(std::function<void(engine::GameObject*)> endAction);
  // Names the template first; the result is handed on but not kept.
  void LoadAsset(const std::string& assetKey, const std::string& assetName, const std::string& subAssetName,
                 std::function<void(engine::GameObject*)> endAction);

 private:
  engine::Ref<engine::GameObject> resourece_;
};

class Zel_PrefabLoader : public Zel_PrefabLoaderBase {};

}  // namespace Zel::ResourceControl
