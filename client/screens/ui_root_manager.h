#pragma once
// The UI root, as far as the UI framework needs it today: the camera that draws the UI and the
// root's own full-screen modal layer. The screens subsystem fills in header, footer and views.
#include "client/core/app/zel_singleton.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"

namespace Ludra {

class UIRootManager : public Zel::Common::Zel_SingletonBehaviour<UIRootManager> {
 public:
  // The camera that renders the UI (popups, their backdrop and the modal canvas).
  engine::Camera* UICamera();
  // Switches the root's full-screen touch-swallowing layer on or off.
  void SetActiveModal(bool isActive);
  bool IsActiveModal() const { return isActiveModal_; }

 protected:
  void OnInitialize() override;

 private:
  void Build();
  engine::Ref<engine::Camera> uiCamera_;
  engine::Ref<engine::GameObject> modalLayer_;
  bool isActiveModal_ = false;
};

}  // namespace Ludra
