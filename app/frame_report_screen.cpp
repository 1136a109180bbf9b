/*
 * Names what is on screen now, preferring the manager's current screen, with any pending
 * destination, over the active scene.
 */
#include "app/frame_report_screen.h"

#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_name.h"
#include "engine/scene.h"

namespace ludra_app {

std::string ShownScreen() {
  using Manager = Ludra::LudraTransitionScreenManager;
  // Asked without making the manager: a frame before the first screen has none.
  if (Manager::Exist()) {
    if (Manager* screens = Manager::Instance()) {
      Ludra::ScreenName shown = screens->CurrentScreenName();
      // A live presenter's own name overrides the one the manager gives.
      if (Ludra::ScreenPresenterBase* current = screens->CurrentScreen()) shown = current->GetScreenName();
      std::string name(Ludra::ScreenNameText(shown));
      const Ludra::ScreenName next = screens->TransitionDistinationScreenName();
      if (screens->IsScreenChanging() && next != Ludra::ScreenName::None && next != shown)
        name += " (changing to " + std::string(Ludra::ScreenNameText(next)) + ")";
      // While the shown screen is None, the text built above is dropped, destination included, and
      // the scene is named instead.
      if (shown != Ludra::ScreenName::None) return name;
    }
  }
  engine::Scene scene = engine::SceneManager::GetActiveScene();
  return scene.IsValid() ? "scene " + scene.name() : std::string();
}

}  // namespace ludra_app
