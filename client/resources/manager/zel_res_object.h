/*
 * Pairs the names a load needs with the objects it produced, so the same object is handed in as a
 * request and read afterwards for the result. The kinds differ in the type their Resource() casts
 * to and in whether a sub-asset name is required, while Zel_ResObjectOf gives them cloning. A
 * sprite container is itself a loaded asset, reached through Zel_SpriteCustom.
 */
#pragma once
// Resource objects: what to load (asset key, asset name, sub-asset name) and what was loaded.
// The sprite container is the framework's asset for sprite sheets and raw textures.
#include <memory>
#include <string>
#include <vector>

#include "client/resources/manager/assets.h"
#include "engine/object.h"
#include "engine/ui/material.h"

namespace engine {
class GameObject;
}

namespace Zel::ResourceControl {

// GetSprite tries its sources in a fixed order: the sprite already made from mainTexture, then a
// lone entry in sprites, then mainTexture when sprites is empty, and last a search by name.
class Zel_SpriteContainerBase : public engine::Object {
 public:
  std::vector<engine::Ref<Sprite>> sprites;
  engine::Ref<Texture2D> mainTexture;
  engine::Ref<Texture2D> subTexture;  // alpha texture
  std::string subTextureAssetKey;

  // Null without a sub texture; else a material drawing the sprite with its alpha texture,
  // made once.
  const engine::Object* SubMaterial();
  const std::string& SubTextureAssetKey() const { return subTextureAssetKey; }
  const std::vector<std::string>& spriteNames();
  void ClearSpriteNameCache() { cachedSpriteNames.reset(); }
  Sprite* GetSprite(const std::string& name);

 private:
  std::shared_ptr<engine::Material> subMaterial;
  // Filled by the first spriteNames() call and kept until ClearSpriteNameCache, so call that after
  // changing sprites, or the old names are returned.
  std::unique_ptr<std::vector<std::string>> cachedSpriteNames;
  // Keeps the sprite made from mainTexture alive; once set, it is returned for whatever name is
  // asked.
  std::shared_ptr<Sprite> createSprite;
};
class Zel_SpriteContainer : public Zel_SpriteContainerBase {};

// Marker of the UI layer's font containers: only their identity matters here.
class Zel_FontAssetContainerBase : public Zel_CustomScriptableObject {};

class Zel_ResObject {
 public:
  Zel_ResObject() = default;
  Zel_ResObject(std::string key, std::string name, std::string sub = {})
      : assetKey(std::move(key)), assetName(std::move(name)), subAssetName(std::move(sub)) {}
  virtual ~Zel_ResObject() = default;
  // The working copy a request keeps.
  virtual std::shared_ptr<Zel_ResObject> Clone() const { return std::make_shared<Zel_ResObject>(*this); }
  // When true, Valid() also asks for a non-empty sub-asset name.
  virtual bool IsSubAssetRequire() const { return false; }

  // Not virtual: the derived versions hide it, so the static type decides. A Zel_Sprite read
  // through a Zel_ResObject pointer gives the raw object without a type check.
  engine::Object* Resource() const { return resources.empty() ? nullptr : resources[0].get(); }
  void SetResource(engine::Object* value);
  const std::vector<engine::Ref<engine::Object>>& Resources() const { return resources; }
  void SetResources(std::vector<engine::Ref<engine::Object>> v) { resources = std::move(v); }
  const std::string& AssetKey() const { return assetKey; }
  void SetAssetKey(std::string v) { assetKey = std::move(v); }
  const std::string& AssetName() const { return assetName; }
  void SetAssetName(std::string v) { assetName = std::move(v); }
  const std::string& SubAssetName() const { return subAssetName; }
  void SetSubAssetName(std::string v) { subAssetName = std::move(v); }
  bool Valid() const;

  std::vector<engine::Ref<engine::Object>> resources;
  std::string assetKey;
  std::string assetName;
  std::string subAssetName;
};

// Self is the deriving class itself, which lets Clone copy the whole object. With the base Clone a
// Zel_SpriteCustom would be sliced and lose alphaCommonResource.
template <class Self>
class Zel_ResObjectOf : public Zel_ResObject {
 public:
  using Zel_ResObject::Zel_ResObject;
  std::shared_ptr<Zel_ResObject> Clone() const override { return std::make_shared<Self>(static_cast<const Self&>(*this)); }
};

class Zel_PrefabObject : public Zel_ResObjectOf<Zel_PrefabObject> {
 public:
  using Zel_ResObjectOf::Zel_ResObjectOf;
  engine::GameObject* Resource() const;
};

class Zel_Sprite : public Zel_ResObjectOf<Zel_Sprite> {
 public:
  using Zel_ResObjectOf::Zel_ResObjectOf;
  bool IsSubAssetRequire() const override { return true; }
  // Null also when an object was loaded but is not a sprite.
  Sprite* Resource() const { return dynamic_cast<Sprite*>(Zel_ResObject::Resource()); }
};

class Zel_SpriteCustom : public Zel_ResObjectOf<Zel_SpriteCustom> {
 public:
  using Zel_ResObjectOf::Zel_ResObjectOf;
  Zel_SpriteContainerBase* Resource() const { return dynamic_cast<Zel_SpriteContainerBase*>(Zel_ResObject::Resource()); }
  const engine::Object* SubMaterial() const;
  // Second source of the alpha material, used by SubMaterial() when the own container offers none.
  std::shared_ptr<Zel_SpriteCustom> alphaCommonResource;
};

class Zel_FontAsset : public Zel_ResObjectOf<Zel_FontAsset> {
 public:
  using Zel_ResObjectOf::Zel_ResObjectOf;
  Zel_FontAssetContainerBase* Resource() const { return dynamic_cast<Zel_FontAssetContainerBase*>(Zel_ResObject::Resource()); }
};

class Zel_PopupObject : public Zel_ResObjectOf<Zel_PopupObject> {
 public:
  using Zel_ResObjectOf::Zel_ResObjectOf;
};

}  // namespace Zel::ResourceControl
