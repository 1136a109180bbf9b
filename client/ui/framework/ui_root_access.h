#pragma once
// What the UI framework needs of the UI root: the camera that draws the UI (popups, their
// backdrop, the modal canvas) and the root's full-screen touch-swallowing layer. The root itself
// (header, footer, loading displays) belongs to the screens, which sit above the framework, so
// they install a provider here (client/screens/ui_root_manager.cpp); the provider makes the root
// on first use, as asking the root singleton always has. Without a provider (the framework on its
// own) there is no UI camera and no modal layer.
#include <functional>

namespace engine {
class Camera;
}

namespace Ludra {

class IUIRoot {
 public:
  virtual ~IUIRoot() = default;
  virtual engine::Camera* UICamera() = 0;
  virtual void SetActiveModal(bool isActive) = 0;
};

namespace UIRootAccess {

// Returns the UI root, making it when it is missing; null while the application quits.
using Provider = std::function<IUIRoot*()>;
// Kept for the whole process: the provider reaches each run's root itself.
void Install(Provider provider);

// The installed provider's root, or null.
IUIRoot* Root();
// The root's UI camera, or null.
engine::Camera* UICamera();
// Switches the root's modal layer; nothing without a root.
void SetActiveModal(bool isActive);

}  // namespace UIRootAccess

}  // namespace Ludra
