#pragma once
// The tree the quest list screens share (the story and the episode select): a full-screen
// camera canvas with the presenter and view, the two difficulty buttons with their achievement
// texts, the title text and the cell root. Each screen adds its own parts after it.
#include <string>

#include "client/screens/screen_template_root.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/ui/canvas.h"

namespace Ludra {

// A difficulty button: its picture changes with the selection (a sprite by name).
inline LudraButton* MakeQuestDifficultyButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, pos, {200, 80});
  g->AddComponent<LudraImageCustom>();
  return g->AddComponent<LudraButton>();
}

template <class Presenter, class View>
engine::GameObject* BuildQuestListScreen(const std::string& name, const char* titleName, View*& view, engine::Text*& title) {
  using namespace PopupLayout;
  engine::GameObject* root = BuildScreenTemplateRoot<Presenter>(name, view);
  view->_normalDifficultyButton = MakeQuestDifficultyButton("NormalDifficultyButton", root->transform(), {-700, 400});
  view->_hardDifficultyButton = MakeQuestDifficultyButton("HardDifficultyButton", root->transform(), {-480, 400});
  view->_normalAchievementText = MakeText("NormalAchievement", view->_normalDifficultyButton->transform(), {0, -50}, {200, 30});
  view->_hardAchievementText = MakeText("HardAchievement", view->_hardDifficultyButton->transform(), {0, -50}, {200, 30});
  title = MakeText(titleName, root->transform(), {0, 460}, {800, 50});
  // The cells run below the header's strip, whose buttons lie over whatever reaches up to it.
  view->_cellRoot = MakeRect("Cells", root->transform(), {300, -70}, {900, 660})->transform();
  return root;
}

}  // namespace Ludra
