/*
 * Turns draw notifications into an observable that changes at most once per Update. One flag links
 * the two sides: the render callback raises it, and Update publishes and clears it. Until a camera
 * has been set, no draw counts.
 */
#include "client/characters3d/postprocess/visible_is_target_camera.h"

#include <memory>
#include <string>

#include "client/characters3d/postprocess/post_effect_resources.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/renderers.h"
#include "engine/resources.h"

namespace Ludra {

VisibleIsTargetCamera::VisibleIsTargetCamera() { PostEffectResources::Install(); }

// The copied renderer reference still names the source's renderer; RemapReferences is what
// redirects it within a clone.
VisibleIsTargetCamera::VisibleIsTargetCamera(const VisibleIsTargetCamera& o)
    : Zel::Common::MonoBase(o), engine::IRenderCallbacks(o), _skinnedMesh(o._skinnedMesh),
      _drawingTargetCamera(o._drawingTargetCamera) {}

void VisibleIsTargetCamera::Initialize(engine::Camera* camera) {
  _drawingTargetCamera = engine::Ref<engine::Camera>(camera);
  _isVisible = engine::rx::ReactiveProperty<bool>(false);
  // Drops a draw noted for the previous camera, which would otherwise be published as the new
  // one's.
  _isRendered = false;
}

void VisibleIsTargetCamera::SetObserverEnabled(bool enabled) {
  engine::Renderer* r = _skinnedMesh.get();
  if (!r) {
    engine::Debug::LogError("VisibleIsTargetCamera: no renderer to switch on or off", this);
    return;
  }
  r->SetEnabled(enabled);
}

void VisibleIsTargetCamera::Update() {
  // Publishing comes before clearing; the other way round, the value would always be false.
  _isVisible.SetValue(_isRendered);
  _isRendered = false;
}

void VisibleIsTargetCamera::OnWillRenderObject() {
  engine::Camera* cam = engine::Camera::current();
  // The null test matters: with no current camera and none watched, the two pointers would compare
  // equal. Draws by other cameras leave the flag as it is.
  if (cam && cam == _drawingTargetCamera.get()) _isRendered = true;
}

void VisibleIsTargetCamera::RemapReferences(const engine::CloneMap& map) { map.Remap(_skinnedMesh); }

void RegisterVisibleIsTargetCameraTemplate(const std::string& path) {
  engine::Templates::Register(path, [] {
    auto* g = engine::GameObject::Create("VisibleIsTargetCamera");
    auto mesh = std::make_shared<engine::Mesh>();
    // A centre at y = 1 with a height of 2 spans 0 to 2, so the box stands on the object's origin.
    mesh->bounds = engine::Bounds({0, 1, 0}, {1, 2, 1});
    g->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto* probe = g->AddComponent<VisibleIsTargetCamera>();
    probe->_skinnedMesh = engine::Ref<engine::Renderer>(g->AddComponent<engine::MeshRenderer>());
    return g;
  });
}

}  // namespace Ludra
