#include "client/boot/title/popup_layout.h"

namespace Ludra::title_layout {

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetAnchoredPosition(pos);
  g->rectTransform()->SetSizeDelta(size);
  return g;
}

engine::Text* MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                       const std::string& text) {
  auto* t = MakeRect(name, parent, pos, size)->AddComponent<engine::Text>();
  t->SetRaycastTarget(false);
  t->SetText(text);
  return t;
}

}  // namespace Ludra::title_layout
