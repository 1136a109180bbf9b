/*
 * Reads one cursor from the first touch or the left mouse button, and turns finger distance and
 * device attitude into listener calls. The cursor queries prefer a touch whenever there is one,
 * while the touch utility uses the mouse only in the editor. The pinch and gyro detectors work
 * from their Update calls, and the pinch detector carries its starting distance and its active
 * state from one call to the next.
 */
#include "client/core/app/input_helpers.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/camera/camera.h"
#include "engine/ui/input.h"

namespace Zel::InputSystem {

using engine::Input;
using engine::TouchPhase;

bool Zel_Input::IsCursorInput() {
  // A touch counts in any phase, so this can still be true when IsCursorUp is.
  if (Input::touchCount() > 0) return true;
  return Input::GetMouseButton(MouseButton::Left);
}

bool Zel_Input::IsCursorDown() {
  if (Input::touchCount() > 0) return Input::GetTouch(0).phase == TouchPhase::Began;
  return Input::GetMouseButtonDown(MouseButton::Left);
}

bool Zel_Input::IsCursorUp() {
  if (Input::touchCount() > 0) {
    const TouchPhase p = Input::GetTouch(0).phase;
    // A canceled touch also counts as released, so a press that the system interrupts still comes
    // to an end.
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
  }
  return Input::GetMouseButtonUp(MouseButton::Left);
}

engine::Vector3 Zel_Input::CursorPosition() {
  if (Input::touchCount() > 0) {
    const engine::Vector2 p = Input::GetTouch(0).position;
    return {p.x, p.y, 0};
  }
  engine::Vector3 m = Input::mousePosition();
  // The mouse can lie outside the window. On a screen 1920 wide, an x of 2000 becomes 1920 and an
  // x of -5 becomes 0.
  m.x = std::clamp(m.x, 0.0f, static_cast<float>(engine::Screen::width()));
  m.y = std::clamp(m.y, 0.0f, static_cast<float>(engine::Screen::height()));
  return m;
}

engine::Vector3 Zel_Input::GetCursorWorldPosition(const engine::Camera* camera) {
  return camera->ScreenToWorldPoint(CursorPosition());
}

engine::Vector3 Zel_Input::GetCursorLocalPosition(const engine::Camera* camera, const engine::Transform* transform) {
  return transform->InverseTransformPoint(GetCursorWorldPosition(camera));
}

bool Zel_Input::IsTouchPlatform() const { return engine::Application::platform() == engine::RuntimePlatform::Android; }

TouchUtility::TouchInfo TouchUtility::GetTouch() {
  // The editor has no touches: the left mouse button stands in for the first finger.
  if (engine::Application::isEditor()) {
    // The press is asked before the hold, so a frame in which both are true reports Began and not
    // Moved.
    if (Input::GetMouseButtonDown(Zel_Input::MouseButton::Left)) return TouchInfo::Began;
    if (Input::GetMouseButton(Zel_Input::MouseButton::Left)) return TouchInfo::Moved;
    if (Input::GetMouseButtonUp(Zel_Input::MouseButton::Left)) return TouchInfo::Ended;
    return TouchInfo::None;
  }
  if (Input::touchCount() < 1) return TouchInfo::None;
  // The cast depends on TouchInfo giving its phases the same numbers as the engine's TouchPhase.
  return static_cast<TouchInfo>(static_cast<int32_t>(Input::GetTouch(0).phase));
}

engine::Vector3 TouchUtility::GetTouchPosition() {
  if (engine::Application::isEditor()) return GetTouch() != TouchInfo::None ? Input::mousePosition() : engine::Vector3{};
  if (Input::touchCount() < 1) return {};
  const engine::Vector2 p = Input::GetTouch(0).position;
  // Only x and y are written. The z already held in the member goes along, and
  // GetTouchWorldPosition passes it on to the camera.
  touchPosition.x = p.x;
  touchPosition.y = p.y;
  return touchPosition;
}

engine::Vector3 TouchUtility::GetTouchWorldPosition(const engine::Camera* camera) {
  return camera->ScreenToWorldPoint(GetTouchPosition());
}

void PinchDetector::SetMultiTouchEnebled(bool enabled) { Input::SetMultiTouchEnabled(enabled); }

void PinchDetector::Update() {
  const int count = Input::touchCount();
  if (count >= 2) {
    const engine::Touch a = Input::GetTouch(0);
    const engine::Touch b = Input::GetTouch(1);
    const float dist = engine::Vector2::Distance(a.position, b.position);
    if (b.phase == TouchPhase::Began) {
      // The distance at which the second finger lands is the reference for the whole pinch.
      // Starting at 200 and now 260 apart, the listener gets 60 divided by the coefficient,
      // measured from the start and not from the last frame.
      _backDist = dist;
      _isPinching = true;
      if (OnBeginPinchListener) OnBeginPinchListener();
    } else if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
      if (OnPinchingListener) OnPinchingListener((dist - _backDist) / PinchCoefficient);
    }
  }
  // Lifting one finger does not end the pinch; the end is reported once no touch is left.
  if (_isPinching && count == 0) {
    _isPinching = false;
    if (OnEndPinchListener) OnEndPinchListener();
  }
}

GyroDetector::~GyroDetector() {
  // The gyro switch is global, so a detector that did not turn it on leaves it alone.
  if (_enabled) Input::SetGyroEnabled(false);
}

void GyroDetector::SetGyroEnable(bool active) {
  _enabled = active;
  Input::SetGyroEnabled(active);
}

void GyroDetector::Update() {
  // Tests the device's own switch and not this detector's flag, so attitude is also reported when
  // other code has enabled the gyro.
  if (!Input::gyro().enabled) return;
  const engine::Quaternion q = Input::gyro().attitude;
  // Negating x and y changes the handedness of the attitude, and the fixed rotation in front then
  // turns it to the wanted base direction.
  const engine::Quaternion r = engine::Quaternion::Euler(90, -90, 0) * engine::Quaternion{-q.x, -q.y, q.z, q.w};
  const engine::Vector3 e = r.eulerAngles();
  // Rebuilding from x and y alone drops the roll, so listeners get a view that stays level.
  _gyroQuaternion = engine::Quaternion::Euler(e.x, e.y, 0);
  if (OnAttitudeDetectListener) OnAttitudeDetectListener(_gyroQuaternion);
  if (OnRotationRateDetectListener) OnRotationRateDetectListener(Input::acceleration());
}

}  // namespace Zel::InputSystem
