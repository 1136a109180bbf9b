#pragma once
// The "not found" view that empty lists show: a background image and a message over the list.
// Its owner wires the two objects; showing or hiding either changes nothing when it is already
// so, and a missing object is ignored.
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/selectable.h"

namespace Ludra {

class NotFoundView : public engine::MonoBehaviour {
 public:
  enum class MessageColorType { White = 0, Black = 1 };

  // Wiring (set by the template).
  engine::Ref<engine::GameObject> _backgroundImage;
  engine::Ref<engine::GameObject> _notFoundMessage;

  // Remembers the list's scrollbar and the objects directly below this view; the message turns white.
  void Initialize(engine::Scrollbar* scrollbar) {
    _scrollbar = scrollbar;
    _children.clear();
    for (engine::Transform* child : transform()->children()) _children.emplace_back(child->gameObject());
    _messageColorType = MessageColorType::White;
  }
  void SetActiveBackgroundImage(bool isActive) { SetActiveChanged(_backgroundImage.get(), isActive); }
  void SetActiveNotFoundMessage(bool isActive) { SetActiveChanged(_notFoundMessage.get(), isActive); }

  engine::Scrollbar* Scrollbar() const { return _scrollbar.get(); }
  const std::vector<engine::Ref<engine::GameObject>>& Children() const { return _children; }
  MessageColorType ColorType() const { return _messageColorType; }

 private:
  static void SetActiveChanged(engine::GameObject* g, bool isActive) {
    if (g && g->activeSelf() != isActive) g->SetActive(isActive);
  }

  engine::Ref<engine::Scrollbar> _scrollbar;
  std::vector<engine::Ref<engine::GameObject>> _children;
  MessageColorType _messageColorType = MessageColorType::Black;
};

}  // namespace Ludra
