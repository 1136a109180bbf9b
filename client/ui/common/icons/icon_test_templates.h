/*
 * Builds an icon of type K for tests: a switched-off root gets the component, then each part
 * becomes a child object whose pointer is stored in the icon. The shared parts are set
 * unconditionally, while the rest are compiled in only for kinds that have them, so one function
 * serves simple and rich icons alike.
 */
#pragma once
#include <string>
#include <type_traits>

#include "client/ui/common/icons/icons.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra::icon_testing {

using engine::testing::MakeButton;
using engine::testing::MakeRect;

// An icon template tree as the assets hold one: inactive, its references wired.
template <class K>
K* MakeIconTemplate(const std::string& name) {
  engine::GameObject* root = engine::GameObject::CreateUI(name);
  // Switched off before the component is added, so the icon is never active while half wired.
  root->SetActive(false);
  auto* icon = root->AddComponent<K>();
  icon->iconButton = MakeButton<LudraColorTintButton>("Button", root->transform(), {}, {150, 150});
  icon->iconImage = MakeRect("Image", root->transform())->template AddComponent<LudraImageCustom>();
  icon->iconBaseImage = MakeRect("Base", root->transform())->template AddComponent<LudraImageCustom>();
  icon->frameImage = MakeRect("Frame", root->transform())->template AddComponent<LudraImageCustom>();
  icon->selectFreame = MakeRect("Select", root->transform())->template AddComponent<LudraImageCustom>();
  icon->grayoutMask = MakeRect("Grayout", root->transform());
  if constexpr (std::is_base_of_v<CountIconBase, K>)
    icon->countText = MakeRect("Count", root->transform())->template AddComponent<LudraTextMeshProText>();
  // Asks at compile time whether K has the field; for a kind without it the assignment is dropped.
  if constexpr (requires { icon->levelText; })
    icon->levelText = MakeRect("Level", root->transform())->template AddComponent<LudraTextMeshProText>();
  if constexpr (requires { icon->rarityFrame; })
    icon->rarityFrame = MakeRect("Rarity", root->transform())->template AddComponent<LudraImageCustom>();
  // One field stands for the pair: a kind with limitTimeText must also have timeLimitedImage, or
  // this does not compile.
  if constexpr (requires { icon->limitTimeText; }) {
    icon->limitTimeText = MakeRect("Limit", root->transform())->template AddComponent<LudraTextMeshProText>();
    icon->timeLimitedImage = MakeRect("TimeLimited", root->transform());
  }
  // The text hangs under parameterRoot and goes with it; the bonus part is a sibling.
  if constexpr (requires { icon->parameterRoot; }) {
    icon->parameterRoot = MakeRect("Parameter", root->transform());
    icon->parameterText =
        MakeRect("ParameterText", icon->parameterRoot->transform())->template AddComponent<LudraTextMeshProText>();
    icon->bonusRootObject = MakeRect("Bonus", root->transform());
  }
  return icon;
}

}  // namespace Ludra::icon_testing
