#pragma once
// Loads from the engine's built-in resources folder: templates by their registered path, text
// and byte assets, and pictures (byte assets or image files) as textures, whole-picture sprites
// or sprite containers. Editor-folder loads do not exist in this build.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/resources/manager/asset_bundle.h"
#include "client/resources/manager/zel_res_object.h"
#include "engine/steps.h"

namespace Zel::ResourceControl {

struct ResourcesFolderLoader {
  // The object named by the resource object (its sub-asset when it names one), or null.
  static engine::Steps LoadAssetTaskInBuiltInResources(std::shared_ptr<Zel_ResObject> resourceObject, AssetTypeFilter filter,
                                                       std::function<void(engine::Object*)> callback);
  static engine::Steps LoadAssetsTaskInBuiltInResources(std::shared_ptr<Zel_ResObject> resourceObject, AssetTypeFilter filter,
                                                        std::function<void(std::optional<ObjectList>)> callback);
  // The same object each time for one path, while it lives.
  static engine::Object* LoadBuiltIn(const std::string& path, AssetTypeFilter filter);
};

struct BuiltInResourceLoader {
  static engine::Steps LoadAssetEnumerator(std::string filePath, AssetTypeFilter filter,
                                           std::function<void(engine::Object*)> callback);
};

}  // namespace Zel::ResourceControl
