/*
 * Turns a bare asset key into a resource object and hands it to the resource manager together with
 * the game object and a callback wrapped in SafeCall. The kind of resource object and the
 * requested asset type are chosen separately, so several loads share one kind. The coroutine forms
 * start the matching callback load and then yield a frame at a time until a shared flag says that
 * the callback has run.
 */
#include "client/resources/manager/resource_load_utility.h"

#include "engine/game_object.h"

namespace Zel::ResourceControl {

using Zel::Common::ActionExtensions;

namespace {
// Sets the key and name before the object is handed out, so the manager receives it complete.
template <class Obj>
std::shared_ptr<Obj> Make(const std::string& key) {
  auto o = std::make_shared<Obj>();
  ResourceLoadUtility::SetResObjectAssetKey(*o, key);
  return o;
}
Zel_ResourceManager* M() { return Zel_ResourceManager::Instance(); }
}  // namespace

void ResourceLoadUtility::SetResObjectAssetKey(Zel_ResObject& resObject, const std::string& assetKey) {
  resObject.assetKey = assetKey;
  // "ui/icons/a.png" gives the name "a.png"; a key without a slash is its own name, and one ending
  // in a slash gives an empty name.
  auto slash = assetKey.find_last_of('/');
  resObject.assetName = slash == std::string::npos ? assetKey : assetKey.substr(slash + 1);
}

void ResourceLoadUtility::LoadPrefabAsset(const std::string& assetKey, engine::GameObject* go,
                                          std::function<void(engine::GameObject*)> callback) {
  M()->LoadAsset<engine::GameObject>(Make<Zel_PrefabObject>(assetKey), go,
                                     [callback](engine::GameObject* g) { ActionExtensions::SafeCall(callback, g); });
}

void ResourceLoadUtility::LoadPlayableAsset(const std::string& assetKey, engine::GameObject* go,
                                            std::function<void(PlayableAsset*)> callback) {
  // Uses the same resource kind as a prefab load; only the requested asset type differs.
  M()->LoadAsset<PlayableAsset>(Make<Zel_PrefabObject>(assetKey), go,
                                [callback](PlayableAsset* p) { ActionExtensions::SafeCall(callback, p); });
}

void ResourceLoadUtility::LoadSpriteAsset(const std::string& assetKey, engine::GameObject* go,
                                          std::function<void(Sprite*)> callback) {
  M()->LoadAsset<Sprite>(Make<Zel_Sprite>(assetKey), go, [callback](Sprite* s) { ActionExtensions::SafeCall(callback, s); });
}

void ResourceLoadUtility::LoadSpriteCustomAsset(const std::string& assetKey, engine::GameObject* go,
                                                std::function<void(Zel_SpriteContainerBase*)> callback) {
  M()->LoadAsset<Zel_SpriteContainerBase>(Make<Zel_SpriteCustom>(assetKey), go,
                                          [callback](Zel_SpriteContainerBase* c) { ActionExtensions::SafeCall(callback, c); });
}

void ResourceLoadUtility::LoadTextureAsset(const std::string& assetKey, engine::GameObject* go,
                                           std::function<void(Texture2D*)> callback) {
  auto res = Make<Zel_SpriteCustom>(assetKey);
  // The texture comes out of a sprite container. Capturing res keeps the resource object alive
  // until the answer, when it is given the container; a null container is answered with a null
  // texture. The texture pointer is borrowed from the container.
  M()->LoadAsset<Zel_SpriteContainerBase>(res, go, [res, callback](Zel_SpriteContainerBase* c) {
    res->SetResource(c);
    ActionExtensions::SafeCall(callback, c ? c->mainTexture.get() : nullptr);
  });
}

void ResourceLoadUtility::LoadAnimationClip(const std::string& assetKey, engine::GameObject* go,
                                            std::function<void(AnimationClip*)> callback) {
  M()->LoadAsset<AnimationClip>(Make<Zel_ResObject>(assetKey), go,
                                [callback](AnimationClip* c) { ActionExtensions::SafeCall(callback, c); });
}

void ResourceLoadUtility::LoadAnimationClips(const std::string& assetKey, engine::GameObject* go,
                                             std::function<void(std::optional<std::vector<AnimationClip*>>)> callback) {
  M()->LoadAssets<AnimationClip>(Make<Zel_ResObject>(assetKey), go, [callback](std::optional<ObjectList> objs) {
    std::optional<std::vector<AnimationClip*>> out;
    // A missing list stays an empty optional, so the callback can tell it from a load that
    // returned no objects.
    if (objs) {
      out.emplace();
      // An object that is not an animation clip becomes a null entry rather than being dropped, so
      // positions match the loaded list and callers must check each pointer.
      for (auto& o : *objs) out->push_back(dynamic_cast<AnimationClip*>(o.get()));
    }
    ActionExtensions::SafeCall(callback, std::move(out));
  });
}

void ResourceLoadUtility::LoadTextAsset(const std::string& assetKey, engine::GameObject* go,
                                        std::function<void(std::optional<std::string>)> callback) {
  // The text arrives by value, so releasing the reservation before the callback does not affect
  // it. The release also happens when no text came, and is skipped when the manager no longer
  // exists, as at shutdown.
  M()->LoadTextAsset(Make<Zel_ResObject>(assetKey), go, [assetKey, callback](std::optional<std::string> t) {
    // A text's bundle is of no further use once its text is read.
    if (Zel_ResourceManager::Exist()) Zel_ResourceManager::Instance()->ReleaseReservation(assetKey);
    ActionExtensions::SafeCall(callback, std::move(t));
  });
}

void ResourceLoadUtility::LoadBytesAsset(const std::string& assetKey, engine::GameObject* go,
                                         std::function<void(std::optional<std::vector<uint8_t>>)> callback) {
  // The bytes are moved on to the callback; unlike the text load, this one leaves the key's
  // reservation alone.
  M()->LoadBytesAsset(Make<Zel_ResObject>(assetKey), go,
                      [callback](std::optional<std::vector<uint8_t>> b) { ActionExtensions::SafeCall(callback, std::move(b)); });
}

void ResourceLoadUtility::LoadRawTextureAsset(const std::string& assetKey, engine::GameObject* go,
                                              std::function<void(Texture2D*)> callback) {
  M()->LoadRawTextureAsset(Make<Zel_ResObject>(assetKey), go,
                           [callback](Texture2D* t) { ActionExtensions::SafeCall(callback, t); });
}

// The key is taken by value because the coroutine can outlive the caller's string.
engine::Steps ResourceLoadUtility::LoadAnimationClipEnumerator(std::string assetKey, engine::GameObject* go,
                                                               std::function<void(AnimationClip*)> callback) {
  // Shared with the callback, so the flag stays valid if the coroutine is destroyed before the
  // answer comes.
  auto done = std::make_shared<bool>(false);
  LoadAnimationClip(assetKey, go, [done, callback](AnimationClip* c) {
    // The callback runs before the flag is set, so whoever waits for this sequence continues only
    // after the callback's work is done.
    ActionExtensions::SafeCall(callback, c);
    *done = true;
  });
  while (!*done) co_yield engine::NextFrame{};
}

engine::Steps ResourceLoadUtility::LoadSpriteCustomAssetEnumerator(std::string assetKey, engine::GameObject* go,
                                                                   std::function<void(Zel_SpriteContainerBase*)> callback) {
  // Same shared flag as in LoadAnimationClipEnumerator; if the answer comes during the load call
  // itself, the loop ends without yielding a frame.
  auto done = std::make_shared<bool>(false);
  LoadSpriteCustomAsset(assetKey, go, [done, callback](Zel_SpriteContainerBase* c) {
    ActionExtensions::SafeCall(callback, c);
    *done = true;
  });
  while (!*done) co_yield engine::NextFrame{};
}

}  // namespace Zel::ResourceControl
