#include "client/story/commands/story_commands_install.h"

#include "client/story/commands/ludra_adventure_movie_manager.h"
#include "client/story/framework/zel_adventure_manager.h"
#include "client/story/script/zel_adventure_position_manager.h"

namespace Ludra {

void InstallStoryCommandParts() {
  auto& parts = Zel::Adventure::LudraAdventureSceneParts();
  if (!parts.PositionManager)
    parts.PositionManager = [](Zel::Adventure::Zel_IAdventureManager* manager) {
      return std::make_shared<Zel::Adventure::AdventureLayerPositionSetting>(manager);
    };
  // The story movie on the Movie layer, for a graphic manager that holds none of its own.
  parts.Extras.push_back([](const Zel::Adventure::AdventureSceneTree& tree) {
    if (auto* layer = tree.Layer("Movie")) BuildStoryMovieManager(layer)->SetUp(tree.manager);
  });
}

}  // namespace Ludra
