#pragma once
// The story player's owner of everything drawn on the stage: one manager per kind of stage
// object, set up and initialised for each scene in a fixed order, and the lookup of a stage
// view by name for the commands that act on any object.
//
// The 2D character, effect and animated-object managers are not built yet: their slots stay
// empty, and set-up, initialisation and lookup pass over them.
#include <string>

#include "client/story/framework/zel_adventure_command.h"
#include "engine/game_object.h"

namespace Zel::Adventure {

class LudraAdventureBackgroundManager;
class LudraAdventureStillManager;
class LudraAdventureGraphicTextViewManager;
class LudraAdventurePictureManager;

class LudraAdventureGraphicManager : public engine::MonoBehaviour {
 public:
  LudraAdventureBackgroundManager* BackgroundManager() const { return backgroundManager.get(); }
  LudraAdventureGraphicTextViewManager* TextViewManager() const { return GraphicTextViewManager(); }

  // Stores the player, sets up the sub-managers (background, character, still, graphic text,
  // effect, movie, animated object), then Initialize.
  void SetUp(Zel_IAdventureManager* manager);
  // Initialises the sub-managers in the set-up order, then the picture manager.
  void Initialize();
  // The first stage view with that name: background, character, still (by the beginning of its
  // key), graphic text, effect. Movies, animated objects and pictures are not searched.
  engine::MonoBehaviour* GetObjectByName(const std::string& name) const;

  LudraAdventureStillManager* StillManager() const { return stillManager.get(); }
  LudraAdventureGraphicTextViewManager* GraphicTextViewManager() const { return graphicTextViewManager.get(); }
  LudraAdventurePictureManager* PictureManager() const { return pictureManager.get(); }
  Zel_IAdventureManager* AdventureManager() const { return adventureManager; }

  // Set by the stage's template.
  engine::Ref<LudraAdventureBackgroundManager> backgroundManager;
  engine::Ref<LudraAdventureStillManager> stillManager;
  engine::Ref<LudraAdventureGraphicTextViewManager> graphicTextViewManager;
  engine::Ref<LudraAdventurePictureManager> pictureManager;

 private:
  Zel_IAdventureManager* adventureManager = nullptr;
};

}  // namespace Zel::Adventure
