#pragma once
// The icon templates the item icon factory makes its icons from: the money, stone, friend point
// and item icons registered under their asset paths beside the character and equipment icons'
// own, the kinds without an asset (achievements, event points, medals, the guild's items) made in
// code, and a factory whose template trees are made under a holder of the caller's (a popup's or
// a view's layout), so they live and go with it.
#include <memory>
#include <string>
#include <type_traits>

#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/image.h"

namespace Ludra {

// An inactive icon tree of kind K under `parent` (none: a root), its references wired: a button
// carrying the faces (so a tap anywhere on the icon reaches it), the base, image, frame and select
// images, the grey-out, and the count, level, rarity, time-limit and parameter parts its kind has.
template <class K>
K* MakeItemIconTemplate(const std::string& name, engine::Transform* parent = nullptr) {
  using PopupLayout::MakeRect;
  const float side = IconBase::INIT_SIZE;
  const engine::Vector2 size{side, side};
  engine::GameObject* root = MakeRect(name, parent, {}, size);
  root->SetActive(false);
  auto* icon = root->AddComponent<K>();
  engine::GameObject* button = MakeRect("IconButton", root->transform(), {}, size);
  button->AddComponent<engine::Image>();
  icon->iconButton = button->AddComponent<LudraColorTintButton>();
  icon->iconButton->isLongPressEnable = true;
  engine::Transform* face = button->transform();
  const auto image = [&](const char* part) { return MakeRect(part, face, {}, size)->template AddComponent<LudraImageCustom>(); };
  const auto text = [&](const char* part, engine::Transform* under, engine::Vector2 at, engine::Vector2 rect) {
    return MakeRect(part, under, at, rect)->template AddComponent<LudraTextMeshProText>();
  };
  icon->iconBaseImage = image("IconBaseImage");
  icon->iconImage = image("IconImage");
  icon->frameImage = image("FrameImage");
  icon->selectFreame = image("SelectFrame");
  icon->grayoutMask = MakeRect("GrayoutMask", face, {}, size);
  if constexpr (std::is_base_of_v<CountIconBase, K>) icon->countText = text("CountText", face, {40, 50}, {60, 30});
  if constexpr (requires { icon->levelText; }) icon->levelText = text("LevelText", face, {0, -55}, {140, 30});
  if constexpr (requires { icon->rarityFrame; }) icon->rarityFrame = image("RarityFrame");
  if constexpr (requires { icon->limitTimeText; }) {
    icon->limitTimeText = text("LimitTimeText", face, {0, -55}, {140, 30});
    icon->timeLimitedImage = MakeRect("TimeLimitedImage", face, {-50, 50}, {50, 50});
  }
  if constexpr (requires { icon->parameterRoot; }) {
    icon->parameterRoot = MakeRect("ParameterRoot", face, {}, size);
    icon->parameterText = text("ParameterText", icon->parameterRoot->transform(), {}, size);
    icon->bonusRootObject = MakeRect("BonusRoot", face, {}, size);
  }
  return icon;
}

// Registers every icon template the factory below needs that is not registered yet.
void RegisterItemIconTemplates();

// An icon factory over inactive template trees made under `holder` (in an inactive child
// "IconTemplates"): units, equipment, money, friend points, the three stones, the plain item
// types, achievements, event points, medals and the guild's items.
std::shared_ptr<ItemIconLoaderScriptableObject> CreateItemIconLoaderFromTemplates(engine::Transform* holder);

}  // namespace Ludra
