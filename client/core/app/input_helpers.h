#pragma once
// One "cursor" for the screens (the first finger on touch devices, the left mouse button
// elsewhere), screen-to-world helpers and the two-finger pinch detector of image and model viewers.
#include <functional>

#include "engine/math.h"
#include "engine/transform.h"

namespace engine {
class Camera;
}

namespace Zel::InputSystem {

struct Zel_Input {
  struct MouseButton {
    static constexpr int Left = 0, Right = 1, Weel = 2;
  };
  // The axis names of the engine's input settings.
  struct DefaultAxesNames {
    static constexpr const char* Horizontal = "Horizontal";
    static constexpr const char* Vertical = "Vertical";
    static constexpr const char* Fire1 = "Fire1";
    static constexpr const char* Fire2 = "Fire2";
    static constexpr const char* Fire3 = "Fire3";
    static constexpr const char* Jump = "Jump";
    static constexpr const char* MouseX = "Mouse X";
    static constexpr const char* MouseY = "Mouse Y";
    static constexpr const char* MouseScrollWheel = "Mouse ScrollWheel";
    static constexpr const char* Submit = "Submit";
    static constexpr const char* Cancel = "Cancel";
  };
  // True while a finger touches, else whether the left button is held.
  static bool IsCursorInput();
  // With a touch: the first touch began / ended or was cancelled; else the left button's edge.
  static bool IsCursorDown();
  static bool IsCursorUp();
  // The first touch (z 0); without touches the mouse position clamped into the screen.
  static engine::Vector3 CursorPosition();
  static engine::Vector3 GetCursorWorldPosition(const engine::Camera* camera);
  static engine::Vector3 GetCursorLocalPosition(const engine::Camera* camera, const engine::Transform* transform);
  // Whether the client runs on a touch device (the phone builds); desktops use the mouse.
  bool IsTouchPlatform() const;
};

struct TouchUtility {
  enum class TouchInfo : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4, None = 99 };
  // The first touch's phase, or None without a touch. In the editor the left mouse button:
  // Began on its press, Moved while held, Ended on its release, else None.
  static TouchInfo GetTouch();
  // The first touch's position (also kept in touchPosition), or zero without a touch. In the
  // editor the mouse position while GetTouch() is not None (touchPosition is left as it is).
  static engine::Vector3 GetTouchPosition();
  static engine::Vector3 GetTouchWorldPosition(const engine::Camera* camera);
  static inline engine::Vector3 touchPosition;
};

// Two-finger zoom: reports the change of finger distance since the pinch began, divided by
// PinchCoefficient (positive when the fingers spread).
class PinchDetector : public engine::MonoBehaviour {
 public:
  PinchDetector() = default;
  PinchDetector(const PinchDetector& o) : engine::MonoBehaviour(o), PinchCoefficient(o.PinchCoefficient) {}

  float PinchCoefficient = 300;
  bool IsPinching() const { return _isPinching; }
  void SetMultiTouchEnebled(bool enabled);
  std::function<void()> OnBeginPinchListener;
  std::function<void(float)> OnPinchingListener;
  std::function<void()> OnEndPinchListener;

  void Update() override;

 private:
  float _backDist = 0;
  bool _isPinching = false;
};

// Device attitude for tilt effects: each frame while the gyroscope is on, the attitude turned
// into the screen's frame with its roll dropped, and the current acceleration.
class GyroDetector : public engine::MonoBehaviour {
 public:
  GyroDetector() = default;
  GyroDetector(const GyroDetector& o) : engine::MonoBehaviour(o) {}
  ~GyroDetector() override;

  std::function<void(engine::Quaternion)> OnAttitudeDetectListener;
  std::function<void(engine::Vector3)> OnRotationRateDetectListener;
  bool IsSupport() const { return true; }
  void SetGyroEnable(bool active);
  void Update() override;
  engine::Quaternion attitude() const { return _gyroQuaternion; }

 private:
  engine::Quaternion _gyroQuaternion = engine::Quaternion::identity();
  bool _enabled = false;
};

}  // namespace Zel::InputSystem
