#pragma once
// The few shapes the title's templates are built from: a sized rectangle, a label, and a popup
// root on a camera canvas with its contents, framed background and inner group.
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

namespace Ludra::title_layout {

engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);
// A label that takes no taps.
engine::Text* MakeText(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                       const std::string& text = "");
// A 300 by 64 button with its label, which `label` receives.
LudraButton* MakeLabelButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Ref<engine::Text>& label);
// Sets the text of a label that may be missing from a layout.
void SetLabel(engine::Ref<engine::Text>& label, const std::string& text);

// Whether a popup's frame carries a close button. A popup that closes only through its own
// buttons (the terms and age questions, whose callers read the closing as the answer) has none.
enum class PopupCloseButton { With, Without };

// A 60 by 60 "CloseButton" in the top right corner of a frame of `size`, above the inner group.
LudraButton* MakeCloseButton(engine::Transform* contents, engine::Vector2 size);

// The root "path" with a popup of type T whose contents, background, inner group and (unless
// asked not to) close button are wired; `inner` receives the group the popup's own parts go
// under. The close button is what the back key and a tap beside the popup answer to.
template <class T>
T* MakePopupRoot(const char* path, engine::Vector2 size, engine::GameObject*& root, engine::Transform*& inner,
                 PopupCloseButton close = PopupCloseButton::With) {
  root = engine::GameObject::CreateUI(path);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetSortingLayerName("Popup");
  CanvasScreenFit::Add(root);
  root->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* contents = MakeRect("Contents", root->transform(), {}, {size.x + 100, size.y + 100});
  contents->AddComponent<engine::CanvasGroup>();
  T* popup = root->AddComponent<T>();
  popup->contents = contents->rectTransform();
  engine::GameObject* background = MakeRect("Background", contents->transform(), {}, size);
  background->template AddComponent<engine::Image>();
  popup->_backgroundRectTransform = background->rectTransform();
  engine::GameObject* innerObj = MakeRect("Inner", contents->transform(), {}, size);
  popup->_innerCanvasGroup = innerObj->template AddComponent<engine::CanvasGroup>();
  inner = innerObj->transform();
  if (close == PopupCloseButton::With) popup->_closeButton = MakeCloseButton(contents->transform(), size);
  return popup;
}

}  // namespace Ludra::title_layout
