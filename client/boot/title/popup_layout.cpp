/*
 * Builds the plain rectangles, labels and buttons that the title's popup templates are put
 * together from. The other builders go through MakeRect, so position and size are set in one
 * place.
 */
#include "client/boot/title/popup_layout.h"

#include "engine/game_object.h"

namespace Ludra::title_layout {

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetAnchoredPosition(pos);
  g->rectTransform()->SetSizeDelta(size);
  return g;
}

engine::Text* MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                       const std::string& text) {
  auto* t = MakeRect(name, parent, pos, size)->AddComponent<engine::Text>();
  // Lets a tap pass through to the button or field the label lies on.
  t->SetRaycastTarget(false);
  t->SetText(text);
  return t;
}

LudraButton* MakeLabelButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Ref<engine::Text>& label) {
  engine::GameObject* g = MakeRect(name, parent, pos, {300, 64});
  // Gives the button its tap area, since the label takes no taps.
  g->AddComponent<engine::Image>();
  auto* b = g->AddComponent<LudraButton>();
  label = MakeText("Text", g->transform(), {}, {300, 64});
  return b;
}

LudraButton* MakeCloseButton(engine::Transform* contents, engine::Vector2 size) {
  // For a 700 by 420 frame the offset is (310, 170), which leaves 10 units between the button and
  // the frame's right and top edges.
  engine::GameObject* g = MakeRect("CloseButton", contents, {size.x / 2 - 40, size.y / 2 - 40}, {60, 60});
  g->AddComponent<engine::Image>();
  return g->AddComponent<LudraButton>();
}

void SetLabel(engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

}  // namespace Ludra::title_layout
