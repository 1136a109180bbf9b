/*
 * Starts the numbered help page and yields each frame until its end callback sets a shared flag; a
 * callback that runs at once skips the wait.
 */
#include "client/screens/common/popups/personal_tutorial_popup_command.h"

#include <memory>

#include "client/data/user/data_manager.h"

namespace Ludra {

engine::Steps PersonalTutorialPopupCommand::Execute(std::function<void()> openEvent) {
  if (openEvent) openEvent();
  auto ended = std::make_shared<bool>(false);
  TutorialStateHelper::ExecutePersonalTutorial(TutorialNumber, [ended] { *ended = true; });
  while (!*ended) co_yield engine::NextFrame{};
}

}  // namespace Ludra
