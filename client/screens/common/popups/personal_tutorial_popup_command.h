#pragma once
// A queued popup command for a once-only help page: in a queue of popups the page shows only when
// it is due (and the queue waits for it); otherwise the queue goes on at once.
#include <cstdint>
#include <functional>

#include "client/ui/framework/popup/popup_command_queue.h"

namespace Ludra {

class PersonalTutorialPopupCommand : public PopupCommandBase {
 public:
  explicit PersonalTutorialPopupCommand(int32_t tutorialNumber) : TutorialNumber(tutorialNumber) {}
  engine::Steps Execute(std::function<void()> openEvent) override;
  int32_t TutorialNumber;
};

}  // namespace Ludra
