#pragma once
// The large framed picture of one equipment (information, reinforce and detail screens, the
// gacha's reveal): the picture and a silver, gold or rainbow frame by rarity.
#include <cstdint>
#include <memory>
#include <string>

#include "client/ui/framework/image/ludra_image_custom.h"

namespace Ludra {

class EquipFrameImageView : public engine::MonoBehaviour {
 public:
  static constexpr const char* PrefabPath = "EquipFrameImageView";

  EquipFrameImageView() = default;
  EquipFrameImageView(const EquipFrameImageView& o)
      : MonoBehaviour(o), _equipImage(o._equipImage), _silverFrame(o._silverFrame), _goldFrame(o._goldFrame),
        _rainbowFrame(o._rainbowFrame) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Loads the equipment's picture.
  void SetEquipImage(int32_t equipmentId);
  // Puts a picture already loaded into the image.
  void SetEquipImage(std::shared_ptr<Zel::ResourceControl::Zel_SpriteCustom> sprite);
  // Rainbow for rarity 5 only, gold for 4 only, silver below 4.
  void SetRarityFrame(int32_t rarity);
  // The asset key of the last picture loaded.
  const std::string& EquipImageKey() const { return imageKey_; }

  engine::Ref<LudraImageCustom> _equipImage;
  engine::Ref<engine::GameObject> _silverFrame, _goldFrame, _rainbowFrame;

 private:
  std::string imageKey_;
};

// Registers the view's built-in template under `EquipFrameImageView::PrefabPath`.
void RegisterEquipFrameImageViewTemplate();

}  // namespace Ludra
