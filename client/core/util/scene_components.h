#pragma once
// Three small components of the scene helpers: a billboard that turns to a camera, an effect that
// destroys its object once its particles have died, and a field holding one behaviour of a set of
// accepted types.
#include <functional>
#include <typeindex>
#include <vector>

#include "engine/component.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

namespace Zel::Common {

class BillboardUtility : public engine::MonoBehaviour {
 public:
  BillboardUtility() = default;
  BillboardUtility(const BillboardUtility& o)
      : engine::MonoBehaviour(o), update(o.update), targetCamera(o.targetCamera), aimType(o.aimType) {}

  bool update = true;
  engine::Ref<engine::Camera> targetCamera;
  // 0: face the camera plane; 1: look at the camera at the object's own height (yaw only).
  int32_t aimType = 0;

  engine::Camera* TargetCamera() const { return targetCamera.get(); }
  // The given camera, or the main camera when none is given.
  void Initialize(engine::Camera* camera = nullptr);
  void Update() override;
};

class DestroyEffect : public engine::MonoBehaviour {
 public:
  DestroyEffect() = default;
  DestroyEffect(const DestroyEffect& o) : engine::MonoBehaviour(o) {}

  std::function<void()> OnEffectEndListener;
  bool IsEffectStopped() const;
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
};

// Holds one behaviour that must be of (or derive from) one of the accepted types.
class Zel_MultipleBehaviourField {
 public:
  virtual ~Zel_MultipleBehaviourField() = default;
  // The accepted types, each as a check "is this behaviour one of them".
  virtual std::vector<std::function<bool(const engine::MonoBehaviour*)>> TargetTypes() const = 0;

  // Null stores null; an accepted behaviour is stored; anything else leaves the field unchanged.
  void SetValue(engine::MonoBehaviour* behaviour) {
    if (!behaviour) {
      obj_ = nullptr;
      lastValue = nullptr;
      return;
    }
    if (!Accepts(behaviour)) return;
    obj_ = behaviour;
    lastValue = nullptr;
  }
  template <class T>
  T* GetValue() {
    if (!lastValue.get() && obj_.get() && Accepts(obj_.get())) lastValue = obj_;
    return dynamic_cast<T*>(lastValue.get());
  }

  template <class T>
  static std::function<bool(const engine::MonoBehaviour*)> TypeOf() {
    return [](const engine::MonoBehaviour* b) { return dynamic_cast<const T*>(b) != nullptr; };
  }

 private:
  bool Accepts(const engine::MonoBehaviour* b) const {
    for (const auto& is : TargetTypes())
      if (is(b)) return true;
    return false;
  }
  engine::Ref<engine::MonoBehaviour> obj_;
  engine::Ref<engine::MonoBehaviour> lastValue;
};

}  // namespace Zel::Common
