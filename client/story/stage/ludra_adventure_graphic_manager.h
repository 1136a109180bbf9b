#pragma once
// The story player's owner of everything drawn on the stage: one manager per kind of stage
// object, set up and initialised for each scene in a fixed order, and the lookup of a stage
// view by name for the commands that act on any object.
//
// The movie manager is the one the story template puts on its "Movie" layer, taken into the slot
// at the first set-up. The animated-object manager (the scene-start cards) is the one the story
// template puts on its "Overlay" layer. The camera image effect is the story camera's (added to it
// on first use).
#include <string>

#include "client/story/commands/ludra_adventure_movie_manager.h"
#include "client/story/framework/zel_adventure_views.h"

namespace Ludra {
class LudraAdventurePrefabAnimationManager;
}

namespace Zel::Adventure {

class LudraAdventureBackgroundManager;
class LudraAdventureStillManager;
class LudraAdventureGraphicTextViewManager;
class LudraAdventurePictureManager;
class LudraAdventureCubismCharacterManager;
class LudraAdventureEffectManager;
class LudraAdventureImageEffect;

class LudraAdventureGraphicManager : public Zel_AdventureGraphicManagerBase, public Ludra::ILudraAdventureMovieManagerHolder {
 public:
  // Stores the player, sets up the sub-managers (background, character, still, graphic text,
  // effect, movie, animated object), then Initialize.
  void SetUp(Zel_IAdventureManager* manager) override;
  // Initialises the sub-managers in the set-up order, then the picture manager.
  void Initialize() override;
  // The first stage view with that name: background, character, still (by the beginning of its
  // key), graphic text, effect. Movies, animated objects and pictures are not searched.
  Zel_AdventureView* GetObjectByName(const std::string& name) override;
  // A copy of the stage holds its own managers.
  void RemapReferences(const engine::CloneMap& map) override;

  LudraAdventureBackgroundManager* LudraBackgroundManager() const;
  LudraAdventureStillManager* StillManager() const { return stillManager.get(); }
  LudraAdventureGraphicTextViewManager* GraphicTextViewManager() const;
  LudraAdventurePictureManager* PictureManager() const { return pictureManager.get(); }
  Ludra::LudraAdventureMovieManager* MovieManager() const override { return movieManager.get(); }
  Ludra::LudraAdventurePrefabAnimationManager* PrefabAnimationManager() const { return prefabAnimationManager.get(); }
  LudraAdventureCubismCharacterManager* CubismCharacterManager() const { return cubismCharacterManager.get(); }
  LudraAdventureEffectManager* EffectManager() const { return effectManager.get(); }
  // The story camera's image effect: the one set here, else the story player's camera's (added,
  // disabled, when it has none); null without a story camera.
  LudraAdventureImageEffect* CameraImageEffect();

  // The story player's graphic manager as the stage's, or null (another graphic manager, or none).
  static LudraAdventureGraphicManager* Of(Zel_IAdventureManager* manager);

  // Set by the stage's template (with the base's background and graphic-text managers).
  engine::Ref<LudraAdventureStillManager> stillManager;
  engine::Ref<LudraAdventurePictureManager> pictureManager;
  engine::Ref<Ludra::LudraAdventureMovieManager> movieManager;
  engine::Ref<Ludra::LudraAdventurePrefabAnimationManager> prefabAnimationManager;
  engine::Ref<LudraAdventureCubismCharacterManager> cubismCharacterManager;
  engine::Ref<LudraAdventureEffectManager> effectManager;
  engine::Ref<LudraAdventureImageEffect> cameraImageEffect;

 private:
  // The story screen's movie manager, when the slot is empty.
  void FindMovieManager(Zel_IAdventureManager* manager);
};

}  // namespace Zel::Adventure
