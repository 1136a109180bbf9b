/*
 * SetUp stores the cameras, canvas and base transform and switches on the work that LateUpdate
 * does each frame: a ray test for visibility, then a projection of each live entry from the 3D
 * world through the screen onto the canvas. A failed test sets the group's alpha to 0, and a
 * passed one does not raise it again, so a caller has to run FadeEnumerator to show the group.
 * Hiding and fading share one tween handle, so either one ends a running fade.
 */
#include "client/ui/framework/widgets/ui_tracking_object.h"

#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/log.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

// A copy follows nothing until it is set up itself; it keeps the wiring of its own tree.
UiTrackingObject::UiTrackingObject(const UiTrackingObject& o)
    : Zel::Common::MonoBase(o), _canvasGroup(o._canvasGroup), RectTransform(o.RectTransform) {}

void UiTrackingObject::SetUp(engine::Camera* targetCamera, engine::Camera* uiCamera, engine::RectTransform* canvasRect,
                             engine::Transform* baseTransform, engine::Transform* trackingTargetTransform) {
  _targetCamera = targetCamera;
  _uiCamera = uiCamera;
  _canvasRect = canvasRect;
  _baseTransform = baseTransform;
  _fadeTweener = {};
  _registerObjectList.clear();
  _isEnabledUpdate = true;
  // A base at (0, 0, 10) and a target at (0, 0.5, 10) give (0, 0.5, 0). If either is null, the
  // earlier point stays.
  if (trackingTargetTransform && baseTransform) _fixationPoint = trackingTargetTransform->position() - baseTransform->position();
}

void UiTrackingObject::RegisterObject(engine::GameObject* object, const engine::Vector3& offset) {
  if (!object) {
    engine::Debug::LogError("[UiTrackingObject.RegisterObject] the object to register is missing");
    return;
  }
  // Nothing checks for duplicates: an object registered twice has two entries, and ErasureObject
  // removes the first of them.
  _registerObjectList.emplace_back(object, offset);
}

void UiTrackingObject::ErasureObject(engine::GameObject* object) {
  if (!object) {
    engine::Debug::LogError("[UiTrackingObject.ErasureObject] the object to erase is missing");
    return;
  }
  for (auto it = _registerObjectList.begin(); it != _registerObjectList.end(); ++it)
    if (it->first.get() == object) {
      // The erase invalidates the iterator, so the loop must end here. An object that was never
      // registered leaves the list unchanged.
      _registerObjectList.erase(it);
      return;
    }
}

void UiTrackingObject::ReleaseRegisteredObject() {
  for (auto& entry : _registerObjectList)
    if (engine::GameObject* g = entry.first.get()) engine::Object::DestroyImmediate(g);
  _registerObjectList.clear();
}

void UiTrackingObject::HideImmediate() {
  // The fade has to die first, or its next step would overwrite the 0.
  StopFadeTweener();
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(0);
}

void UiTrackingObject::StopFadeTweener() {
  TweenSequenceFactory::KillSafe(_fadeTweener);
  _fadeTweener = {};
}

bool UiTrackingObject::IsViewing() const {
  const engine::CanvasGroup* group = _canvasGroup.get();
  // Only full alpha counts, so a group in the middle of a fade is not viewing.
  return group && group->alpha() == 1.0f;
}

engine::Steps UiTrackingObject::FadeEnumerator(bool isFadeIn, float duration, std::function<void()> callback) {
  const float target = isFadeIn ? 1.0f : 0.0f;
  // The object may be destroyed while the sequence waits, so it is looked up again through this
  // reference after the yield.
  engine::Ref<UiTrackingObject> self = this;
  StopFadeTweener();
  engine::CanvasGroup* group = _canvasGroup.get();
  if (group) {
    engine::tween::Tween tween = engine::tween::Fade(group, target, duration);
    _fadeTweener = tween;
    // A fade killed by a newer one counts as finished, so this sequence still ends.
    engine::WaitWhile running{[tween] { return tween.IsActive() && !tween.IsComplete(); }};
    co_yield running;
    // A newer fade may have stored its own tween by now; clearing without the comparison would
    // lose that handle. Without a canvas group the callback runs at once, whatever the duration.
    if (UiTrackingObject* me = self.get(); me && me->_fadeTweener == tween) me->_fadeTweener = {};
  }
  if (callback) callback();
}

engine::Vector3 UiTrackingObject::UiPositionOf(const engine::CameraProjection& targetCamera,
                                               const engine::CameraProjection& uiCamera, const engine::Vector3& world) const {
  const engine::Vector3 s = targetCamera.WorldToScreenPoint(world);
  engine::Vector3 out;
  // A screen point that does not meet the canvas plane gives the zero vector.
  if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(_canvasRect.get(), {s.x, s.y}, uiCamera, out)) return {};
  return out;
}

bool UiTrackingObject::PassesVisibilityTest(const engine::CameraProjection& targetCamera) {
  engine::Transform* base = _baseTransform.get();
  if (!base) return false;
  const engine::Vector3 screen = targetCamera.WorldToScreenPoint(base->position());
  const engine::Ray ray = targetCamera.ScreenPointToRay({screen.x, screen.y, 0});
  const int n = engine::Physics::RaycastNonAlloc(ray, _raycastHitResults.data(), kRaycastHitCapacity, engine::Physics::kInfinity,
                                                 kVisibilityLayerMask);
  // The base may be any of the returned hits, not just the nearest. The ray aims at the base's own
  // position, not at the fixation point.
  for (int i = 0; i < n; ++i)
    if (_raycastHitResults[i].transform == base) return true;
  return false;
}

void UiTrackingObject::LateUpdate() {
  if (!_isEnabledUpdate) return;
  if (!_targetCamera || !_uiCamera || !_canvasRect) {
    // Tracking stays off until SetUp or SetIsEnabledUpdate turns it on again.
    _isEnabledUpdate = false;
    return;
  }
  // Both cameras are read once for the whole group: every object's place is two projections.
  const engine::CameraProjection targetCamera(*_targetCamera.get()), uiCamera(*_uiCamera.get());
  // No return here: hidden objects keep moving, so they are in place when the group is shown. A
  // missing base also fails the test and hides the group.
  if (!PassesVisibilityTest(targetCamera)) HideImmediate();
  engine::Transform* base = _baseTransform.get();
  if (!base) return;
  // The registered objects mostly share one parent: its world-to-local inverse is taken once a
  // frame (the same product SetPosition takes), and an object already in place is left alone, so
  // an idle unit's gauges do not make their subtrees recompute every frame.
  const engine::Transform* lastParent = nullptr;
  engine::Matrix4x4 toLocal;
  for (const auto& [ref, offset] : _registerObjectList) {
    engine::GameObject* g = ref.get();
    if (!g) continue;
    engine::Transform* t = g->transform();
    const engine::Vector3 world = UiPositionOf(targetCamera, uiCamera, base->TransformPoint(_fixationPoint + offset));
    const engine::Transform* parent = t->parent();
    if (!parent) {
      // Without a parent, local and world position are the same.
      if (t->localPosition() != world) t->SetLocalPosition(world);
      continue;
    }
    // The parent is not null here, so the first parented object always fills the matrix before it
    // is used.
    if (parent != lastParent) {
      toLocal = parent->worldToLocalMatrix();
      lastParent = parent;
    }
    const engine::Vector3 local = toLocal.MultiplyPoint3x4(world);
    if (t->localPosition() != local) t->SetLocalPosition(local);
  }
}

}  // namespace Ludra
