/*
 * Shows a material's needed and held counts and marks a shortage by colour. Initialize compares
 * the two counts and keeps the result for the callers, while LoadImage sets the picture
 * separately. The parts are optional: a missing image or text is skipped, but the values are still
 * stored.
 */
#include "client/screens/common/character/need_material_icon.h"

#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

void NeedMaterialIcon::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_imageIcon);
  map.Remap(_imageFrame);
  map.Remap(_needCountText);
  map.Remap(_haveCountText);
}

void NeedMaterialIcon::LoadImage(const std::string& imagePath) {
  imagePath_ = imagePath;
  if (_imageIcon) _imageIcon->LoadAsset(imagePath);
}

void NeedMaterialIcon::Initialize(int32_t needCount, int32_t haveCount) {
  shown_.NeedCount = std::to_string(needCount);
  shown_.HaveCount = std::to_string(haveCount);
  if (_needCountText) _needCountText->SetText(shown_.NeedCount);
  if (_haveCountText) _haveCountText->SetText(shown_.HaveCount);
  haveCount_ = haveCount;
  // Holding exactly the need is enough: need 5 and have 5 is no shortage, need 5 and have 4 is.
  isShortage_ = haveCount < needCount;
  if (!isShortage_) return;
  if (_needCountText) _needCountText->SetColor(UIColorConst::TextColorCaution);
  if (_imageIcon) _imageIcon->SetColor(ShortageGrey);
  if (_imageFrame) _imageFrame->SetColor(ShortageGrey);
}

void NeedMaterialIcon::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    engine::GameObject* root = engine::GameObject::CreateUI(PrefabPath);
    root->rectTransform()->SetSizeDelta({160, 200});
    auto* icon = root->AddComponent<NeedMaterialIcon>();
    // The frame is made before the icon, so the icon lies over it; 150 against 140 leaves a border
    // of 5 on each side.
    icon->_imageFrame = MakeRect("Frame", root->transform(), {}, {150, 150})->AddComponent<engine::Image>();
    icon->_imageIcon = MakeRect("Icon", root->transform(), {}, {140, 140})->AddComponent<LudraImageCustom>();
    icon->_needCountText = MakeRect("NeedCount", root->transform(), {40, -60}, {70, 30})->AddComponent<LudraTextMeshProText>();
    icon->_haveCountText = MakeRect("HaveCount", root->transform(), {-40, -60}, {70, 30})->AddComponent<LudraTextMeshProText>();
    return root;
  });
}

}  // namespace Ludra
