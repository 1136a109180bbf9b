#pragma once
// The home camera: it stands still and only turns. A drag turns it freely within its limits and
// hides the home UI; after the finger lifts it turns on for 0.3 s as the drag dies away, pauses
// 0.1 s and settles in 0.8 s (in-out cubic) on the view point it crossed into. The arrows step
// between the three view points. Taps on the 3D scene are tested only while it is at rest; the
// first settling on `Right` while the tree tutorial is due runs that tutorial.
#include <cstdint>

#include "client/features/home/my_page_const.h"
#include "client/features/home/rules/home_rules.h"
#include "client/ui/framework/widgets/gestures.h"
#include "engine/camera/camera.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"

namespace Ludra {

class MyPageScreenPresenter;

class MyPageCameraController : public engine::MonoBehaviour {
 public:
  using MoveDirection = HomeRules::CameraMoveDirection;

  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_3DCamera);
    map.Remap(_dragImageDetector);
    map.Remap(_myPageScreenPresenter);
  }
  void Start() override;
  void Update() override;

  ViewPoint CurrentViewPoint() const { return _currentViewPoint; }
  engine::Camera* Camera3D() const { return _3DCamera.get(); }
  // True while the camera is at rest: the home screen may test taps on the 3D scene.
  bool IsMoveCamera() const { return _isCharacterRayCastActive; }
  bool IsFitAnimation() const { return _isFitAnimation; }
  bool IsTutorialTreeOpen() const { return _isTutorialTreeOpen; }

  // Sets the view point and settles on it.
  void SetViewPoint(ViewPoint viewPoint);
  void OnClickArrowButton(MoveDirection direction);
  void OnFlick(MoveDirection direction);
  void OnDragging(engine::Vector2 position);
  void OnEndDrag(engine::Vector2 position);

  engine::Ref<engine::Camera> _3DCamera;
  engine::Ref<DragImageDetector> _dragImageDetector;
  engine::Ref<MyPageScreenPresenter> _myPageScreenPresenter;
  // Scale of the finger sensitivity for the rendering quality (1 at full quality).
  float _resolutionRate = 1;

 private:
  // The frame's steps, in this order: the drag's speed, the turn, the angle limits, the view point.
  void UpdateSwipe();
  void UpdateCameraRotate();
  void UpdateClampCameraAngle();
  void UpdateViewPoint();
  void SetCameraViewPoint();
  void SetCameraViewPointAngle();
  void OnSettled();
  void UpdateArrows();
  engine::Steps HideRoutine();
  engine::Steps ShowRoutine();
  void StartShowOrHide(bool show);

  ViewPoint _currentViewPoint = ViewPoint::Center;
  bool _isDragging = false;
  float _horizonalSpeed = 0, _virticleSpeed = 0;
  engine::Vector2 _draggingPosition{}, dragFrom_{};
  float _sin = 0, _cos = 0;
  float _acceleration = 0;
  float _tempCameraEulerAnglesY = MyPageConst::CameraBaseAngle;
  bool _isFlick = false, _isFitAnimation = false;
  bool _isCharacterRayCastActive = true;
  bool _isTutorialTreeOpen = false;
  engine::tween::Sequence _moveDefaultRotateXSequence;
  engine::Coroutine _showCoroutine;
};

}  // namespace Ludra
