/*
 * Shows one equipment picture inside a frame chosen by rarity, and registers the template these
 * views are cloned from. The template's builder fills the public references, and a clone has them
 * remapped to its own children. The setters do not depend on each other's order, and each skips a
 * reference that is not set.
 */
#include "client/screens/common/icons/equip_frame_image_view.h"

#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

void EquipFrameImageView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_equipImage);
  map.Remap(_silverFrame);
  map.Remap(_goldFrame);
  map.Remap(_rainbowFrame);
}

void EquipFrameImageView::SetEquipImage(int32_t equipmentId) {
  // The key is stored before the image is checked, so it names the last id asked for even when
  // there is no image.
  imageKey_ = ResourcePathUtility::GetEquipImage(equipmentId);
  if (_equipImage) _equipImage->LoadAsset(imageKey_);
}

void EquipFrameImageView::SetEquipImage(std::shared_ptr<Zel::ResourceControl::Zel_SpriteCustom> sprite) {
  // The stored key stays as it was, since a ready sprite brings none.
  if (_equipImage) _equipImage->SetSpriteCustom(std::move(sprite));
}

void EquipFrameImageView::SetRarityFrame(int32_t rarity) {
  // The three tests exclude each other: rarity 3 leaves silver on, while 6 matches none and hides
  // all three.
  if (_rainbowFrame) _rainbowFrame->SetActive(rarity == 5);
  if (_goldFrame) _goldFrame->SetActive(rarity == 4);
  if (_silverFrame) _silverFrame->SetActive(rarity < 4);
}

void RegisterEquipFrameImageViewTemplate() {
  if (engine::Templates::Has(EquipFrameImageView::PrefabPath)) return;
  engine::Templates::Register(EquipFrameImageView::PrefabPath, [] {
    using namespace PopupLayout;
    engine::GameObject* root = MakeRect(EquipFrameImageView::PrefabPath, nullptr, {}, {520, 520});
    auto* view = root->AddComponent<EquipFrameImageView>();
    view->_equipImage = MakeRect("EquipImage", root->transform(), {}, {480, 480})->AddComponent<LudraImageCustom>();
    view->_silverFrame = MakeRect("SilverFrame", root->transform(), {}, {520, 520});
    view->_goldFrame = MakeRect("GoldFrame", root->transform(), {}, {520, 520});
    view->_rainbowFrame = MakeRect("RainbowFrame", root->transform(), {}, {520, 520});
    return root;
  });
}

}  // namespace Ludra
