#pragma once
// The simpler sibling of the custom image: an engine image that loads one plain sprite asset
// (a `Zel_Sprite` resource object) instead of a container.
#include <functional>
#include <memory>
#include <string>

#include "client/resources/manager/zel_res_object.h"
#include "client/resources/manager/zel_ui.h"
#include "engine/ui/image.h"

namespace Zel::UI::ImageUI {

class Zel_ImageBase : public engine::Image, public ResourceControl::IZel_UI {
 public:
  Zel_ImageBase() = default;
  Zel_ImageBase(const Zel_ImageBase& o)
      : engine::Image(o), mySprite(std::make_shared<ResourceControl::Zel_Sprite>(*o.mySprite)) {}

  // Stores the sprite into the resource object and shows it.
  void SetSpriteResource(engine::Sprite* s);
  // Applies what the resource object holds and returns it.
  engine::Sprite* ApplyMySprite();
  // Loads the sprite the resource object names (asset key, name and sub-asset name needed).
  void LoadAsset() override;
  // Sets the names, loads, shows the delivered sprite; the end action learns whether the
  // image now has a sprite.
  void LoadAsset(const std::string& assetKey, const std::string& assetName, const std::string& subAssetName,
                 std::function<void(bool)> endAction);
  void Awake() override;

 protected:
  std::shared_ptr<ResourceControl::Zel_Sprite> mySprite = std::make_shared<ResourceControl::Zel_Sprite>();
};

class Zel_Image : public Zel_ImageBase {
 public:
  using Zel_ImageBase::Zel_ImageBase;
  const std::shared_ptr<ResourceControl::Zel_Sprite>& MySprite() const { return mySprite; }
};

}  // namespace Zel::UI::ImageUI
