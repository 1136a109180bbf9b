#pragma once
// Tells whether one camera drew a character in the last frame. The probe sits on a renderer
// of the character (placed under its geometry root by the 3D character view): while the render
// pass draws that renderer for the watched camera the probe notes it, and in the next frame's
// Update it publishes what it noted and starts afresh. So the value published in a frame is
// whether the camera drew the probe in the frame before; a renderer switched off is never drawn.
#include <string>

#include "client/core/app/mono_base.h"
#include "engine/camera/camera.h"
#include "engine/render/render_pass.h"
#include "engine/ui/renderer.h"
#include "engine/rx/rx.h"

namespace Ludra {

class VisibleIsTargetCamera : public Zel::Common::MonoBase, public engine::IRenderCallbacks {
 public:
  VisibleIsTargetCamera();
  // A copy watches the same camera with an observable of its own.
  VisibleIsTargetCamera(const VisibleIsTargetCamera& o);

  // Watches `camera` with a fresh observable (false).
  void Initialize(engine::Camera* camera);
  engine::rx::ReadOnlyReactiveProperty<bool> IsVisible() const { return _isVisible.AsReadOnly(); }
  // Switches the probe's renderer; without one it logs an error and changes nothing.
  void SetObserverEnabled(bool enabled);

  void Update() override;
  void OnWillRenderObject() override;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Renderer> _skinnedMesh;  // the renderer on the probe, set by its template
  engine::Camera* drawingTargetCamera() const { return _drawingTargetCamera.get(); }

 private:
  engine::rx::ReactiveProperty<bool> _isVisible{false};
  engine::Ref<engine::Camera> _drawingTargetCamera;
  bool _isRendered = false;
};

// Registers the probe's template under `path` (the asset path table's): a box over a standing figure (1 wide,
// 2 high, from the feet) with the renderer the probe watches; it draws nothing of its own.
void RegisterVisibleIsTargetCameraTemplate(const std::string& path);

}  // namespace Ludra
