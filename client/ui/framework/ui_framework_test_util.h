#pragma once
// Builders shared by the UI framework's tests.
#include <functional>
#include <string>
#include <vector>

#include "client/ui/framework/popup/zel_popup_base.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"

namespace Zel::UI::testing {

// An engine run with the framework's templates registered.
class FrameworkWorld : public engine::TestWorld {
 public:
  FrameworkWorld() { RegisterUiFrameworkTemplates(); }
};

// A popup tree: the popup on a camera canvas, a 400 x 300 "Contents" panel with a canvas group
// and an image, and a 100 x 100 "Button" inside the contents. The factory wires `contents`.
template <class T>
engine::GameObject* BuildPopupTree(const std::string& name, std::function<void(T*, engine::GameObject* contents)> wire = nullptr) {
  engine::GameObject* root = engine::GameObject::CreateUI(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetSortingLayerName("Popup");
  root->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* contents = engine::testing::MakeRect("Contents", root->transform(), {}, {400, 300});
  contents->AddComponent<engine::CanvasGroup>();
  contents->AddComponent<engine::Image>();
  engine::testing::MakeButton<engine::Button>("Button", contents->transform());
  T* popup = root->AddComponent<T>();
  popup->contents = contents->rectTransform();
  if (wire) wire(popup, contents);
  return root;
}

template <class T>
void RegisterPopupTemplate(const std::string& path, std::function<void(T*, engine::GameObject*)> wire = nullptr) {
  engine::Templates::Register(path, [path, wire] { return BuildPopupTree<T>(path, wire); });
}

}  // namespace Zel::UI::testing
