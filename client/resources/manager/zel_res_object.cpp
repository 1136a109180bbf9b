#include "client/resources/manager/zel_res_object.h"

namespace Zel::ResourceControl {

void Zel_ResObject::SetResource(engine::Object* value) {
  if (!value) {
    resources.clear();
    return;
  }
  if (resources.size() == 1)
    resources[0] = value;
  else
    resources = {engine::Ref<engine::Object>(value)};
}

bool Zel_ResObject::Valid() const {
  if (IsSubAssetRequire()) return !assetKey.empty() && !assetName.empty() && !subAssetName.empty();
  return !assetKey.empty() && !assetName.empty();
}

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
    subMaterial = std::make_unique<Material>();
    subMaterial->shader = "UI/Default_Alpha";
    subMaterial->alphaTex = subTexture;
  }
  return subMaterial.get();
}

const std::vector<std::string>& Zel_SpriteContainerBase::spriteNames() {
  if (!cachedSpriteNames) {
    cachedSpriteNames = std::make_unique<std::vector<std::string>>();
    for (auto& s : sprites) cachedSpriteNames->push_back(s ? s->name() : std::string());
  }
  return *cachedSpriteNames;
}

Sprite* Zel_SpriteContainerBase::GetSprite(const std::string& name) {
  if (createSprite) return createSprite.get();
  if (sprites.size() == 1) {
    if (Sprite* s = sprites[0].get()) return s;
    sprites.clear();
  }
  if (mainTexture && sprites.empty()) {
    createSprite = std::make_unique<Sprite>();
    createSprite->texture = mainTexture;
    createSprite->rect = {0, 0, static_cast<float>(mainTexture->width), static_cast<float>(mainTexture->height)};
    createSprite->pivot = {0.5f, 0.5f};
    createSprite->pixelsPerUnit = 10;
    createSprite->SetName(mainTexture->name());
    return createSprite.get();
  }
  if (name.empty()) return nullptr;
  for (auto& s : sprites)
    if (s && s->name() == name) return s.get();
  return nullptr;
}

}  // namespace Zel::ResourceControl
