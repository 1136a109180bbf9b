#pragma once
// A UI group that follows a 3D object on the screen: after every frame each registered UI object
// is moved to the screen position of the tracked point plus its own offset, and the whole group is
// hidden at once when the object is not the first thing a ray from the 3D camera meets.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"

namespace Ludra {

class UiTrackingObject : public Zel::Common::MonoBase {
 public:
  static constexpr int kRaycastHitCapacity = 16;
  // Everything but the engine's ignore-raycast layer (2).
  static constexpr int32_t kVisibilityLayerMask = ~(1 << 2);

  UiTrackingObject() = default;
  UiTrackingObject(const UiTrackingObject& o);

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> RectTransform;

  void SetUp(engine::Camera* targetCamera, engine::Camera* uiCamera, engine::RectTransform* canvasRect,
             engine::Transform* baseTransform, engine::Transform* trackingTargetTransform);
  const engine::Vector3& FixationPoint() const { return _fixationPoint; }
  void SetFixationPoint(const engine::Vector3& point) { _fixationPoint = point; }
  void RegisterObject(engine::GameObject* object, const engine::Vector3& offset = {});
  void ErasureObject(engine::GameObject* object);
  void ReleaseRegisteredObject();

  // Calls back with the T components of the live registered objects, in registration order.
  template <class T>
  void GetRegisterObjectList(const std::function<void(std::vector<T*>)>& callback) const {
    std::vector<T*> found;
    for (const auto& entry : _registerObjectList)
      if (engine::GameObject* g = entry.first.get())
        if (T* c = g->GetComponent<T>()) found.push_back(c);
    if (callback) callback(std::move(found));
  }

  void HideImmediate();
  engine::Steps FadeEnumerator(bool isFadeIn, float duration, std::function<void()> callback);
  void StopFadeTweener();
  bool IsViewing() const;

  bool IsEnabledUpdate() const { return _isEnabledUpdate; }
  void SetIsEnabledUpdate(bool v) { _isEnabledUpdate = v; }
  engine::Transform* BaseTransform() const { return _baseTransform.get(); }
  void SetBaseTransform(engine::Transform* t) { _baseTransform = t; }
  const std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vector3>>& RegisterObjectList() const {
    return _registerObjectList;
  }

  void LateUpdate() override;
  void OnDestroy() override { StopFadeTweener(); }

 private:
  bool PassesVisibilityTest(const engine::CameraProjection& targetCamera);
  engine::Vector3 UiPositionOf(const engine::CameraProjection& targetCamera, const engine::CameraProjection& uiCamera,
                               const engine::Vector3& world) const;

  engine::Ref<engine::Camera> _targetCamera;
  engine::Ref<engine::Camera> _uiCamera;
  engine::Ref<engine::RectTransform> _canvasRect;
  bool _isEnabledUpdate = false;
  engine::tween::Tween _fadeTweener;
  engine::Ref<engine::Transform> _baseTransform;
  engine::Vector3 _fixationPoint{};
  std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Vector3>> _registerObjectList;
  std::array<engine::RaycastHit, kRaycastHitCapacity> _raycastHitResults{};
};

}  // namespace Ludra
