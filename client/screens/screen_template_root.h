#pragma once
// The root every screen's template starts from: a full-screen (1920 x 1080) camera canvas that
// takes taps, drawn by a camera of the screen's own (below the header's and the popups'), with the
// screen's presenter and its view, the view handed to the presenter. Each screen adds its own
// parts under the root.
#include <string>

#include "client/core/device/canvas_screen_fit.h"
#include "client/screens/screen_canvas_camera.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace Ludra {

template <class Presenter, class View>
engine::GameObject* BuildScreenTemplateRoot(const std::string& name, View*& view) {
  engine::GameObject* root = engine::GameObject::CreateUI(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  root->AddComponent<engine::GraphicRaycaster>();
  CanvasScreenFit::Add(root);
  root->rectTransform()->SetSizeDelta({1920, 1080});
  auto* presenter = root->AddComponent<Presenter>();
  view = root->AddComponent<View>();
  presenter->_view = view;
  root->AddComponent<ScreenCanvasCamera>();
  return root;
}

}  // namespace Ludra
