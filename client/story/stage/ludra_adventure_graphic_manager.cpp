/*
 * Hands each scene's set-up and reset on to the managers of the individual kinds of stage object,
 * and searches them for a view by name. Background, character and text managers come from the base
 * class, the others from this class's own slots; an empty slot is skipped. SetUp stores the
 * player, which CameraImageEffect needs later, and ends in Initialize. The movie manager and the
 * camera's image effect are looked up when first needed and then kept.
 */
#include "client/story/stage/ludra_adventure_graphic_manager.h"

#include "client/story/framework/zel_adventure_manager.h"
#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"
#include "client/story/stage/ludra_adventure_picture_manager.h"
#include "client/story/stage/ludra_adventure_still_manager.h"
#include "client/story/stage/ludra_adventure_effect_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/screen/ludra_adventure_prefab_animation.h"

namespace Zel::Adventure {

// The cast also yields null when the player runs with a different graphic manager, so callers must
// test the result.
LudraAdventureGraphicManager* LudraAdventureGraphicManager::Of(Zel_IAdventureManager* manager) {
  return manager ? dynamic_cast<LudraAdventureGraphicManager*>(manager->GraphicManager()) : nullptr;
}

LudraAdventureBackgroundManager* LudraAdventureGraphicManager::LudraBackgroundManager() const {
  return dynamic_cast<LudraAdventureBackgroundManager*>(BackgroundManager());
}

LudraAdventureGraphicTextViewManager* LudraAdventureGraphicManager::GraphicTextViewManager() const {
  return dynamic_cast<LudraAdventureGraphicTextViewManager*>(TextViewManager());
}

void LudraAdventureGraphicManager::FindMovieManager(Zel_IAdventureManager* manager) {
  // A manager already in the slot is kept. While the slot is empty, each SetUp searches again.
  if (movieManager) return;
  auto* story = dynamic_cast<Zel_AdventureManager*>(manager);
  // The true argument lets the search find a movie manager on an inactive object.
  if (engine::GameObject* screen = story ? story->AdventureObject() : nullptr)
    movieManager = screen->GetComponentInChildren<Ludra::LudraAdventureMovieManager>(true);
}

// After a clone the fields still refer to the source stage's objects. A new manager field needs
// its line here too, or the copy would drive the original's manager.
void LudraAdventureGraphicManager::RemapReferences(const engine::CloneMap& map) {
  Zel_AdventureGraphicManagerBase::RemapReferences(map);
  map.Remap(stillManager);
  map.Remap(pictureManager);
  map.Remap(movieManager);
  map.Remap(prefabAnimationManager);
  map.Remap(cubismCharacterManager);
  map.Remap(effectManager);
  map.Remap(cameraImageEffect);
}

void LudraAdventureGraphicManager::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  // Has to come before the calls below, or a movie manager found in this pass would miss its
  // SetUp.
  FindMovieManager(manager);
  if (auto* m = BackgroundManager()) m->SetUp(manager);
  if (auto* m = CharacterManager()) m->SetUp(manager);
  if (cubismCharacterManager) cubismCharacterManager->SetUp(manager);
  if (stillManager) stillManager->SetUp(manager);
  if (auto* m = TextViewManager()) m->SetUp(manager);
  if (effectManager) effectManager->SetUp(manager);
  if (movieManager) movieManager->SetUp(manager);
  if (prefabAnimationManager) prefabAnimationManager->SetUp(manager);
  // The effect manager's SetUp has already run its own Initialize, so it is reset twice here; the
  // second pass finds an empty map.
  Initialize();
}

void LudraAdventureGraphicManager::Initialize() {
  if (auto* m = BackgroundManager()) m->Initialize();
  if (auto* m = CharacterManager()) m->Initialize();
  if (cubismCharacterManager) cubismCharacterManager->Initialize();
  if (stillManager) stillManager->Initialize();
  if (auto* m = TextViewManager()) m->Initialize();
  if (effectManager) effectManager->Initialize();
  if (movieManager) movieManager->Initialize();
  if (prefabAnimationManager) prefabAnimationManager->Initialize();
  // The picture manager has no SetUp call above, so this is its only reset.
  if (pictureManager) pictureManager->Initialize();
}

// The order decides between equal names: a background called "a" hides a character called "a".
// Effects come last and answer to the key built from id and index.
Zel_AdventureView* LudraAdventureGraphicManager::GetObjectByName(const std::string& name) {
  if (auto* m = BackgroundManager())
    if (auto* view = m->GetObjectByName(name)) return view;
  if (auto* m = CharacterManager())
    if (auto* view = m->GetObjectByName(name)) return view;
  if (cubismCharacterManager)
    if (auto* view = cubismCharacterManager->GetObjectByName(name)) return view;
  if (stillManager)
    if (auto* view = stillManager->GetObjectByName(name)) return view;
  if (auto* m = TextViewManager())
    if (auto* view = m->GetObjectByName(name)) return view;
  if (effectManager)
    if (auto* view = effectManager->GetObjectByName(name)) return view;
  return nullptr;
}

LudraAdventureImageEffect* LudraAdventureGraphicManager::CameraImageEffect() {
  if (cameraImageEffect) return cameraImageEffect.get();
  auto* story = dynamic_cast<Ludra::LudraAdventureManager*>(adventureManager_);
  engine::Camera* camera = story ? story->Camera() : nullptr;
  // Nothing is cached on this path, so a later call tries again once the player has a camera.
  if (!camera) return nullptr;
  // The camera may already carry the component. Reusing it avoids a second one, and with it a
  // second full-screen pass.
  auto* effect = story->CameraImageEffect();
  if (!effect) {
    effect = camera->gameObject()->AddComponent<LudraAdventureImageEffect>();
    // Starts disabled so that merely asking for the effect doesn't add a pass to the camera; the
    // user of the effect enables it.
    effect->SetEnabled(false);
  }
  cameraImageEffect = effect;
  return effect;
}

}  // namespace Zel::Adventure
