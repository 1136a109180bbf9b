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
  // The UI camera's post effect; the transition manager switches it after every move.
  bool PostEffectEnabled() const { return postEffectEnabled_; }
  void SetPostEffectEnabled(bool v) { postEffectEnabled_ = v; }
  static constexpr float kUICameraDepth = 60.0f;

 protected:
  void OnInitialize() override;

 private:
  void Build();
  engine::Ref<engine::Camera> uiCamera_;
  engine::Ref<engine::GameObject> modalLayer_;
  bool isActiveModal_ = false;
  bool postEffectEnabled_ = false;
};

// Widens an orthographic camera on screens narrower than the design aspect so the design width
// stays in view; a wider screen keeps the size.
class CameraOrthographicSizeChanger : public engine::MonoBehaviour {
 public:
  static float AdjustedSize(float size, float screenWidth, float screenHeight);
  void Awake() override;
};

}  // namespace Ludra
