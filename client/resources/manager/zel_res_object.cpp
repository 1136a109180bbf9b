/*
 * Turns loaded objects into what the UI draws with: a sprite, a material for a separate alpha
 * texture, or a typed game object. The sprite container makes its sprite, material and name list
 * on first demand and reuses them afterwards.
 */
#include "client/resources/manager/zel_res_object.h"

#include "engine/game_object.h"

namespace Zel::ResourceControl {

void Zel_ResObject::SetResource(engine::Object* value) {
  if (!value) {
    resources.clear();
    return;
  }
  // A single entry is overwritten in place; an empty or longer list is replaced by one holding
  // just this value.
  if (resources.size() == 1)
    resources[0] = value;
  else
    resources = {engine::Ref<engine::Object>(value)};
}

// Defined here because dynamic_cast needs the complete GameObject type, which the header only
// forward-declares.
engine::GameObject* Zel_PrefabObject::Resource() const { return dynamic_cast<engine::GameObject*>(Zel_ResObject::Resource()); }

bool Zel_ResObject::Valid() const {
  if (IsSubAssetRequire()) return !assetKey.empty() && !assetName.empty() && !subAssetName.empty();
  return !assetKey.empty() && !assetName.empty();
}

// The own container's material wins; the alpha resource is asked only when there is none.
const engine::Object* Zel_SpriteCustom::SubMaterial() const {
  if (auto* c = Resource())
    if (auto* m = c->SubMaterial()) return m;
  if (alphaCommonResource)
    if (auto* c = alphaCommonResource->Resource()) return c->SubMaterial();
  return nullptr;
}

const engine::Object* Zel_SpriteContainerBase::SubMaterial() {
  if (!subTexture) return nullptr;
  if (!subMaterial) {
    subMaterial = engine::Material::Create("UI/Default_Alpha");
    subMaterial->SetTexture("_AlphaTex", AssetStore::Shared(subTexture.get()));
  }
  return subMaterial.get();
}

const std::vector<std::string>& Zel_SpriteContainerBase::spriteNames() {
  if (!cachedSpriteNames) {
    cachedSpriteNames = std::make_unique<std::vector<std::string>>();
    // A missing sprite adds an empty name, so index i here matches index i in sprites.
    for (auto& s : sprites) cachedSpriteNames->push_back(s ? s->name() : std::string());
  }
  return *cachedSpriteNames;
}

Sprite* Zel_SpriteContainerBase::GetSprite(const std::string& name) {
  if (createSprite) return createSprite.get();
  // With one sprite the name is ignored. If that sprite is gone, the list is emptied so that the
  // main texture below can take over.
  if (sprites.size() == 1) {
    if (Sprite* s = sprites[0].get()) return s;
    sprites.clear();
  }
  if (mainTexture && sprites.empty()) {
    if (auto tex = AssetStore::Shared(mainTexture.get())) {
      // The whole texture becomes one sprite: 256 by 128 gives the rectangle 0, 0, 256, 128 with
      // the pivot at its centre.
      createSprite =
          Sprite::Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())}, {0.5f, 0.5f}, 10.0f);
      createSprite->SetName(tex->name());
      return createSprite.get();
    }
  }
  if (name.empty()) return nullptr;
  for (auto& s : sprites)
    if (s && s->name() == name) return s.get();
  return nullptr;
}

}  // namespace Zel::ResourceControl
