#include "client/story/stage/ludra_adventure_graphic_manager.h"

#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"
#include "client/story/stage/ludra_adventure_picture_manager.h"
#include "client/story/stage/ludra_adventure_still_manager.h"

namespace Zel::Adventure {

void LudraAdventureGraphicManager::SetUp(Zel_IAdventureManager* manager) {
  adventureManager = manager;
  if (backgroundManager) backgroundManager->SetUp(manager);
  if (stillManager) stillManager->SetUp(manager);
  if (graphicTextViewManager) graphicTextViewManager->SetUp(manager);
  Initialize();
}

void LudraAdventureGraphicManager::Initialize() {
  if (backgroundManager) backgroundManager->Initialize();
  if (stillManager) stillManager->Initialize();
  if (graphicTextViewManager) graphicTextViewManager->Initialize();
  if (pictureManager) pictureManager->Initialize();
}

engine::MonoBehaviour* LudraAdventureGraphicManager::GetObjectByName(const std::string& name) const {
  if (backgroundManager) {
    if (auto* view = backgroundManager->GetObjectByName(name)) return view;
  }
  if (stillManager) {
    if (auto* view = stillManager->GetObjectByName(name)) return view;
  }
  if (graphicTextViewManager) {
    if (auto* view = graphicTextViewManager->GetObjectByName(name)) return view;
  }
  return nullptr;
}

}  // namespace Zel::Adventure
