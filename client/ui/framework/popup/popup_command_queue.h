#pragma once
// A run of popups shown one after another after a single action: each popup is wrapped in a
// command; the queue runs them in order behind the UI root's modal layer, lets a command end
// the run early, and reports whether it did.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"

namespace Ludra {

class PopupCommandBase {
 public:
  virtual ~PopupCommandBase() = default;
  // Shows the command's popup; ends when the command is done with it.
  virtual engine::Steps Execute(std::function<void()> openEvent) = 0;
  bool IsForceEnd() const { return isForceEnd_; }
  void SetIsForceEnd(bool v) { isForceEnd_ = v; }

 private:
  bool isForceEnd_ = false;
};

class PopupCommandQueue {
 public:
  // `mono` runs the run's sequences (the game popup manager's behaviour).
  explicit PopupCommandQueue(engine::MonoBehaviour* mono) : _mono(mono) {}
  void AddCommand(std::shared_ptr<PopupCommandBase> command) { _commmandList->push_back(std::move(command)); }
  // The end action gets true when a command ended the run early. The run works on the list
  // as it stands now.
  void Play(std::function<void(bool)> endAction);
  void Clear() { _commmandList->clear(); }
  void End() { Clear(); }
  size_t Count() const { return _commmandList->size(); }

 private:
  static engine::Steps PlayEnumerator(engine::Ref<engine::MonoBehaviour> mono,
                                      std::vector<std::shared_ptr<PopupCommandBase>> commands,
                                      std::shared_ptr<std::vector<std::shared_ptr<PopupCommandBase>>> list,
                                      std::function<void(bool)> endAction);
  engine::Ref<engine::MonoBehaviour> _mono;
  std::shared_ptr<std::vector<std::shared_ptr<PopupCommandBase>>> _commmandList =
      std::make_shared<std::vector<std::shared_ptr<PopupCommandBase>>>();
};

}  // namespace Ludra
