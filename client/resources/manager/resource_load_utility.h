#pragma once
// The static entry point screens call with a bare asset key: builds the resource object of the
// right kind and asks the resource manager, with weight 0 and queue kind 0. Loads through the
// manager answer only while the given game object exists.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/core/util/action_extensions.h"
#include "client/resources/manager/zel_resource_manager.h"

namespace Ludra {
class LudraCubismContainer;
}

namespace Zel::ResourceControl {

struct ResourceLoadUtility {
  // Asset key as given; asset name = the key's last path part (extension kept).
  static void SetResObjectAssetKey(Zel_ResObject& resObject, const std::string& assetKey);

  static void LoadPrefabAsset(const std::string& assetKey, engine::GameObject* go,
                              std::function<void(engine::GameObject*)> callback);
  // The component of type T on the loaded template (null when it lacks one or the load failed).
  template <class T>
  static void LoadPrefabAsset(const std::string& assetKey, engine::GameObject* go, std::function<void(T*)> callback) {
    LoadPrefabAsset(assetKey, go, [callback](engine::GameObject* g) {
      T* c = engine::GetComponentOf<T>(g);
      Zel::Common::ActionExtensions::SafeCall(callback, c);
    });
  }
  // A 2D character's container (its model's template and motion clips): a component on the
  // loaded template. The type lives with the 2D characters, which instantiate this load.
  template <class Container = Ludra::LudraCubismContainer>
  static void LoadCubismContainer(const std::string& assetKey, engine::GameObject* go,
                                  std::type_identity_t<std::function<void(Container*)>> callback) {
    LoadPrefabAsset<Container>(assetKey, go, std::move(callback));
  }
  // The battle presentation's name for the same load (a template is a prefab asset).
  static void LoadTemplateAsset(const std::string& assetKey, engine::GameObject* go,
                                std::function<void(engine::GameObject*)> callback) {
    LoadPrefabAsset(assetKey, go, std::move(callback));
  }
  static void LoadPlayableAsset(const std::string& assetKey, engine::GameObject* go,
                                std::function<void(PlayableAsset*)> callback);
  static void LoadSpriteAsset(const std::string& assetKey, engine::GameObject* go, std::function<void(Sprite*)> callback);
  static void LoadSpriteCustomAsset(const std::string& assetKey, engine::GameObject* go,
                                    std::function<void(Zel_SpriteContainerBase*)> callback);
  static void LoadTextureAsset(const std::string& assetKey, engine::GameObject* go, std::function<void(Texture2D*)> callback);
  static void LoadAnimationClip(const std::string& assetKey, engine::GameObject* go,
                                std::function<void(AnimationClip*)> callback);
  static void LoadAnimationClips(const std::string& assetKey, engine::GameObject* go,
                                 std::function<void(std::optional<std::vector<AnimationClip*>>)> callback);
  static void LoadTextAsset(const std::string& assetKey, engine::GameObject* go,
                            std::function<void(std::optional<std::string>)> callback);
  static void LoadBytesAsset(const std::string& assetKey, engine::GameObject* go,
                             std::function<void(std::optional<std::vector<uint8_t>>)> callback);
  static void LoadRawTextureAsset(const std::string& assetKey, engine::GameObject* go, std::function<void(Texture2D*)> callback);

  // Step-sequence forms: end in the first frame after the answer (never, when the game object
  // is destroyed first: their runner stops with it).
  template <class T>
  static engine::Steps LoadPrefabAssetEnumerator(std::string assetKey, engine::GameObject* go, std::function<void(T*)> callback) {
    auto done = std::make_shared<bool>(false);
    LoadPrefabAsset<T>(assetKey, go, [done, callback](T* c) {
      Zel::Common::ActionExtensions::SafeCall(callback, c);
      *done = true;
    });
    while (!*done) co_yield engine::NextFrame{};
  }
  static engine::Steps LoadAnimationClipEnumerator(std::string assetKey, engine::GameObject* go,
                                                   std::function<void(AnimationClip*)> callback);
  static engine::Steps LoadSpriteCustomAssetEnumerator(std::string assetKey, engine::GameObject* go,
                                                       std::function<void(Zel_SpriteContainerBase*)> callback);
};

}  // namespace Zel::ResourceControl
