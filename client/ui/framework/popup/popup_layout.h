#pragma once
// Builders for the parts of a popup template: plain rects, texts, buttons and the common frame.
#include <string>

#include "client/core/device/canvas_screen_fit.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra::PopupLayout {

inline engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                    engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetAnchoredPosition(pos);
  g->rectTransform()->SetSizeDelta(size);
  return g;
}

// A text that lets taps pass through to what lies behind it.
inline engine::Text* MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  auto* t = MakeRect(name, parent, pos, size)->AddComponent<engine::Text>();
  t->SetRaycastTarget(false);
  return t;
}

inline LudraButton* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* g = MakeRect(name, parent, pos, size);
  g->AddComponent<engine::Image>();
  return g->AddComponent<LudraButton>();
}

// A popup on a camera canvas: "Contents" (800 x `height`, canvas group) with the framed
// background, four frame parts, a close button when `withCloseButton`, and the "Inner" group
// that the kind's own parts go into.
template <class T>
engine::GameObject* BuildFrame(const std::string& path, float height, bool withCloseButton, T*& popup,
                               engine::Transform*& inner) {
  engine::GameObject* root = engine::GameObject::CreateUI(path);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetSortingLayerName("Popup");
  Ludra::CanvasScreenFit::Add(root);
  root->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* contents = MakeRect("Contents", root->transform(), {}, {800, height});
  contents->AddComponent<engine::CanvasGroup>();
  popup = root->AddComponent<T>();
  popup->contents = contents->rectTransform();
  engine::GameObject* background = MakeRect("Background", contents->transform(), {}, {600, height - 200});
  background->AddComponent<engine::Image>();
  popup->_backgroundRectTransform = background->rectTransform();
  for (int i = 0; i < 4; ++i)
    MakeRect("FrameParts" + std::to_string(i), contents->transform(), {0, -200.0f + 130 * i}, {500, 20});
  if (withCloseButton) popup->_closeButton = MakeButton("CloseButton", contents->transform(), {280, height / 2 - 80}, {60, 60});
  engine::GameObject* innerObj = MakeRect("Inner", contents->transform(), {}, {500, height - 300});
  popup->_innerCanvasGroup = innerObj->AddComponent<engine::CanvasGroup>();
  inner = innerObj->transform();
  return root;
}

}  // namespace Ludra::PopupLayout
