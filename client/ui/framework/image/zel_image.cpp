/*
 * Shows the sprite held by a resource object and loads it through the resource manager. Setting a
 * sprite, waking up and the load without arguments end in ApplyMySprite, which copies the held
 * sprite to the image. The load by name shows what its callback delivers instead.
 */
#include "client/ui/framework/image/zel_image.h"

#include "client/resources/manager/assets.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/application.h"

namespace Zel::UI::ImageUI {

engine::Sprite* Zel_ImageBase::ApplyMySprite() {
  engine::Sprite* s = mySprite ? mySprite->Resource() : nullptr;
  // With nothing held, the image's sprite is cleared, not left as it was.
  SetSprite(s ? ResourceControl::AssetStore::Shared(s) : nullptr);
  return s;
}

void Zel_ImageBase::SetSpriteResource(engine::Sprite* s) {
  mySprite->SetResource(s);
  ApplyMySprite();
}

void Zel_ImageBase::Awake() {
  engine::Image::Awake();
  ApplyMySprite();
  if (engine::Application::isPlaying()) ResourceControl::Zel_ResourceManager::Instance()->OnUIAwake(this);
}

void Zel_ImageBase::LoadAsset() {
  if (!mySprite || !mySprite->Valid()) return;
  // A Ref is captured, not `this`, because the image may be destroyed before the answer comes.
  engine::Ref<Zel_ImageBase> self(this);
  ResourceControl::Zel_ResourceManager::Instance()->LoadAsset<engine::Sprite>(
      mySprite, gameObject(),
      [self](engine::Sprite*) {
        // On the bundle road the manager stored the sprite in the resource object; elsewhere it
        // still holds what it held, and that is shown.
        if (self) self->ApplyMySprite();
      },
      0, 0);
}

void Zel_ImageBase::LoadAsset(const std::string& assetKey, const std::string& assetName, const std::string& subAssetName,
                              std::function<void(bool)> endAction) {
  mySprite->SetAssetName(assetName);
  mySprite->SetSubAssetName(subAssetName);
  mySprite->SetAssetKey(assetKey);
  engine::Ref<Zel_ImageBase> self(this);
  ResourceControl::Zel_ResourceManager::Instance()->LoadAsset<engine::Sprite>(
      mySprite, gameObject(),
      [self, endAction](engine::Sprite* s) {
        // If the image is gone, the end action is not run.
        if (!self) return;
        self->SetSprite(s ? ResourceControl::AssetStore::Shared(s) : nullptr);
        if (endAction) endAction(self->sprite() != nullptr);
      },
      0, 0);
}

}  // namespace Zel::UI::ImageUI
