#include "client/core/util/scene_components.h"

#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/camera/camera.h"

namespace Zel::Common {

void BillboardUtility::Initialize(engine::Camera* camera) { targetCamera = camera ? camera : engine::Camera::main(); }

void BillboardUtility::Update() {
  engine::Camera* cam = targetCamera.get();
  if (!update || !cam) return;
  engine::Transform* self = transform();
  engine::Transform* c = cam->transform();
  if (aimType == 1) {
    const float dy = c->position().y - self->position().y;
    self->LookAt(c->position() - engine::Vector3{0, dy, 0});
  } else if (aimType == 0) {
    self->SetRotation(engine::Quaternion::LookRotation(c->up(), c->forward() * -1.0f));
  }
}

void DestroyEffect::Start() {
  particleSystems.clear();
  for (engine::ParticleSystem* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    particleSystems.emplace_back(p);
}

bool DestroyEffect::IsEffectStopped() const {
  // Every system below the object is in the list, so each is asked for itself alone (asking with
  // its children would walk the tree again for every system, every frame).
  for (const auto& p : particleSystems)
    if (p && p->IsAlive(false)) return false;
  return true;
}

void DestroyEffect::Update() {
  if (!IsEffectStopped()) return;
  auto listener = OnEffectEndListener;
  engine::Object::DestroyImmediate(gameObject());
  if (listener) listener();
}

}  // namespace Zel::Common
