#include "client/story/stage/ludra_adventure_graphic_manager.h"

#include "client/story/framework/zel_adventure_manager.h"
#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"
#include "client/story/stage/ludra_adventure_picture_manager.h"
#include "client/story/stage/ludra_adventure_still_manager.h"

namespace Zel::Adventure {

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
  if (movieManager) return;
  auto* story = dynamic_cast<Zel_AdventureManager*>(manager);
  if (engine::GameObject* screen = story ? story->AdventureObject() : nullptr)
    movieManager = screen->GetComponentInChildren<Ludra::LudraAdventureMovieManager>(true);
}

void LudraAdventureGraphicManager::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  FindMovieManager(manager);
  if (auto* m = BackgroundManager()) m->SetUp(manager);
  if (auto* m = CharacterManager()) m->SetUp(manager);
  if (stillManager) stillManager->SetUp(manager);
  if (auto* m = TextViewManager()) m->SetUp(manager);
  if (movieManager) movieManager->SetUp(manager);
  Initialize();
}

void LudraAdventureGraphicManager::Initialize() {
  if (auto* m = BackgroundManager()) m->Initialize();
  if (auto* m = CharacterManager()) m->Initialize();
  if (stillManager) stillManager->Initialize();
  if (auto* m = TextViewManager()) m->Initialize();
  if (movieManager) movieManager->Initialize();
  if (pictureManager) pictureManager->Initialize();
}

Zel_AdventureView* LudraAdventureGraphicManager::GetObjectByName(const std::string& name) {
  if (auto* m = BackgroundManager())
    if (auto* view = m->GetObjectByName(name)) return view;
  if (auto* m = CharacterManager())
    if (auto* view = m->GetObjectByName(name)) return view;
  if (stillManager)
    if (auto* view = stillManager->GetObjectByName(name)) return view;
  if (auto* m = TextViewManager())
    if (auto* view = m->GetObjectByName(name)) return view;
  return nullptr;
}

}  // namespace Zel::Adventure
