/*
 * Builds the object trees of the two story managers and registers each builder under its prefab
 * path, so that instantiating the path runs the builder. RegisterStoryTemplates first lets the
 * story areas fill their parts, then registers both templates. The game's tree takes its parts
 * from LudraAdventureSceneParts and the framework's tree from ZelAdventureSceneParts. Each builder
 * passes a function that puts its own manager component on the root.
 */
#include "client/story/player/story_templates.h"

#include "client/story/commands/story_commands_install.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/screen/ludra_adventure_prefab_animation.h"
#include "client/story/text/ludra_adventure_ui_manager.h"
#include "client/story/stage/ludra_adventure_stage_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"

namespace Ludra {

using namespace Zel::Adventure;

namespace {

// The game's manager: the framework's parts but for its own input manager (with the next-page
// arrow) and its two cameras.
void InstallCoreParts() {
  // This must be a reference, since the builder reads the same table later. An input manager that
  // is already set is kept, so calling this again changes nothing.
  AdventureSceneParts& parts = LudraAdventureSceneParts();
  if (!parts.InputManager)
    parts.InputManager = [](const AdventureSceneTree& tree) -> Zel_AdventureInputManagerBase* {
      engine::GameObject* g = engine::GameObject::CreateUI("InputManager", tree.Layer("Input"));
      engine::RectTransformUtility::StretchToParent(g->rectTransform());
      // Alpha 0 keeps the image, which covers the whole layer, invisible.
      g->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
      auto* input = g->AddComponent<LudraAdventureInputManager>();
      input->button = g->AddComponent<engine::Button>();
      engine::GameObject* arrow = engine::GameObject::CreateUI("NextArrow", tree.Layer("Text"));
      arrow->rectTransform()->SetSizeDelta({24, 24});
      arrow->rectTransform()->SetAnchoredPosition({520, -320});
      // The arrow starts hidden. It sits on the Text layer and not below the input object, so the
      // input manager needs its own pointer to it.
      arrow->SetActive(false);
      input->nextArrowRoot = arrow;
      return input;
    };
}

engine::GameObject* BuildLudraManager() {
  return BuildAdventureManagerTree(
      std::string(LudraAdventureManager::PrefabPath),
      [](engine::GameObject* root) -> Zel_AdventureManager* {
        auto* manager = root->AddComponent<LudraAdventureManager>();
        engine::GameObject* cam = engine::GameObject::Create("Camera", root->transform());
        manager->camera = cam->AddComponent<engine::Camera>();
        engine::GameObject* front = engine::GameObject::Create("FrontCamera", root->transform());
        manager->frontCamera = front->AddComponent<engine::Camera>();
        // Called once both camera fields are filled; keep that order when adding cameras.
        manager->SetCameraDepth(LudraAdventureManager::CameraDepth);
        return manager;
      },
      LudraAdventureSceneParts());
}

// Does not use the table InstallCoreParts fills, so the game's input manager is not put in by this
// builder.
engine::GameObject* BuildStandardManager() {
  return BuildAdventureManagerTree(
      std::string(Zel_AdventureManagerStandard::PrefabPath),
      [](engine::GameObject* root) -> Zel_AdventureManager* { return root->AddComponent<Zel_AdventureManagerStandard>(); },
      ZelAdventureSceneParts());
}

}  // namespace

void RegisterStoryTemplates() {
  // Each story area installs its parts here, before the templates are registered.
  InstallCoreParts();
  InstallStoryTextParts();
  InstallStoryCommandParts();
  InstallStoryStageParts();
  InstallSceneStartCardParts();
  engine::Templates::Register(std::string(Zel_AdventureManagerStandard::PrefabPath), BuildStandardManager);
  engine::Templates::Register(std::string(LudraAdventureManager::PrefabPath), BuildLudraManager);
}

}  // namespace Ludra
