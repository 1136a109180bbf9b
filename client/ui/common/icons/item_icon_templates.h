#pragma once
// Icon templates made in code, as an icon asset holds them: one inactive tree per icon kind with
// its parts wired, and the icon factory that maps every item type with an icon to its kind's
// template. A popup or list whose template is made in code builds these under itself.
#include <memory>
#include <string>
#include <type_traits>

#include "client/ui/common/icons/icons.h"
#include "client/ui/common/icons/item_icon_loader.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/image.h"

namespace Ludra {

// An inactive icon tree of kind K under `parent` (none: a root), its references wired: the
// button, the images, the count, level, rarity, time-limit and parameter parts its kind has.
template <class K>
K* MakeItemIconTemplate(const std::string& name, engine::Transform* parent = nullptr) {
  using PopupLayout::MakeRect;
  engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
  root->SetActive(false);
  auto* icon = root->AddComponent<K>();
  engine::GameObject* button = MakeRect("Button", root->transform(), {}, {150, 150});
  button->AddComponent<engine::Image>();
  icon->iconButton = button->AddComponent<LudraColorTintButton>();
  const engine::Vector2 size{100, 100};
  icon->iconImage = MakeRect("Image", root->transform(), {}, size)->template AddComponent<LudraImageCustom>();
  icon->iconBaseImage = MakeRect("Base", root->transform(), {}, size)->template AddComponent<LudraImageCustom>();
  icon->frameImage = MakeRect("Frame", root->transform(), {}, size)->template AddComponent<LudraImageCustom>();
  icon->selectFreame = MakeRect("Select", root->transform(), {}, size)->template AddComponent<LudraImageCustom>();
  icon->grayoutMask = MakeRect("Grayout", root->transform(), {}, size);
  if constexpr (std::is_base_of_v<CountIconBase, K>)
    icon->countText = MakeRect("Count", root->transform(), {}, size)->template AddComponent<LudraTextMeshProText>();
  if constexpr (requires { icon->levelText; })
    icon->levelText = MakeRect("Level", root->transform(), {}, size)->template AddComponent<LudraTextMeshProText>();
  if constexpr (requires { icon->rarityFrame; })
    icon->rarityFrame = MakeRect("Rarity", root->transform(), {}, size)->template AddComponent<LudraImageCustom>();
  if constexpr (requires { icon->limitTimeText; }) {
    icon->limitTimeText = MakeRect("Limit", root->transform(), {}, size)->template AddComponent<LudraTextMeshProText>();
    icon->timeLimitedImage = MakeRect("TimeLimited", root->transform(), {}, size);
  }
  if constexpr (requires { icon->parameterRoot; }) {
    icon->parameterRoot = MakeRect("Parameter", root->transform(), {}, size);
    icon->parameterText =
        MakeRect("ParameterText", icon->parameterRoot->transform(), {}, size)->template AddComponent<LudraTextMeshProText>();
    icon->bonusRootObject = MakeRect("Bonus", root->transform(), {}, size);
  }
  return icon;
}

// One template of each icon kind under `root`, and the factory over them: units, equipment,
// money, friend points, stones, items, achievements, event points, medals and the guild's items.
std::shared_ptr<ItemIconLoaderScriptableObject> BuildItemIconLoader(engine::Transform* root);

}  // namespace Ludra
