/*
 * Plays queued popup commands one at a time in a coroutine, with the UI root's modal held on from
 * before the first command until after the last, then empties the queue and reports to the end
 * action.
 */
#include "client/ui/framework/popup/popup_command_queue.h"

#include "client/core/util/action_extensions.h"
#include "client/ui/framework/ui_root_access.h"

namespace Ludra {

void PopupCommandQueue::Play(std::function<void(bool)> endAction) {
  if (!_mono) {
    Zel::Common::SafeCall(endAction, false);
    return;
  }
  // The run iterates over a copy, so Clear() midway doesn't disturb it; the shared pointer lets it
  // empty the list even if the queue object is gone.
  _mono->StartCoroutine(PlayEnumerator(_mono, *_commmandList, _commmandList, std::move(endAction)));
}

engine::Steps PopupCommandQueue::PlayEnumerator(engine::Ref<engine::MonoBehaviour> mono,
                                                std::vector<std::shared_ptr<PopupCommandBase>> commands,
                                                std::shared_ptr<std::vector<std::shared_ptr<PopupCommandBase>>> list,
                                                std::function<void(bool)> endAction) {
  bool forced = false;
  UIRootAccess::SetActiveModal(true);
  static const std::function<void()> kNoOpenEvent = [] {};
  for (auto& command : commands) {
    if (!command || !mono) continue;
    engine::Coroutine running = mono->StartCoroutine(command->Execute(kNoOpenEvent));
    co_yield running;
    if (command->IsForceEnd()) {
      forced = true;
      break;
    }
  }
  UIRootAccess::SetActiveModal(false);
  // Cleared before the end action, so commands which that action adds are kept.
  list->clear();
  Zel::Common::SafeCall(endAction, forced);
}

}  // namespace Ludra
