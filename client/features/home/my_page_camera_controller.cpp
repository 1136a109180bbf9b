/*
 * Turns drags, flicks and arrow taps into camera rotation and a current view point, and keeps the
 * arrows, the tree button and the home UI in step with it. The drag callbacks record only a
 * direction and a position; Update makes the motion from them. SetCameraViewPoint and
 * SetCameraViewPointAngle start the settling turn, and OnSettled gives back scene taps and view
 * point tracking. _isDragging, _isFlick and _isFitAnimation decide which part may act, so code
 * that kills a tween must also put its flags right.
 */
#include "client/features/home/my_page_camera_controller.h"

#include <cmath>

#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/home/home_seams.h"
#include "client/features/home/my_page_screen_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "engine/ui/event_system.h"

namespace Ludra {
namespace {

// A missing header or model counts as a closed menu, so the home UI may then be shown again.
bool MyPageCameraMenuOpen() {
  auto* header = UIRootManager::HeaderOrNull();
  return header && header->Model() && header->Model()->IsMenuButtonOn();
}

}  // namespace

void MyPageCameraController::Start() {
  if (_dragImageDetector) {
    engine::Ref<MyPageCameraController> self(this);
    // The listeners hold a Ref and test it, so a drag event that comes after the controller is
    // gone does nothing.
    _dragImageDetector->OnDraggingListener = [self](engine::Vector2 p) {
      if (self) self->OnDragging(p);
    };
    _dragImageDetector->OnEndDragListener = [self](engine::Vector2 p) {
      if (self) self->OnEndDrag(p);
    };
  }
  _currentViewPoint = ViewPoint::Center;
  _resolutionRate = HomeRules::CameraResolutionRate(static_cast<Quality>(LudraLocalSaveManager::LocalData().SettingData.Quality));
}

void MyPageCameraController::SetViewPoint(ViewPoint viewPoint) {
  _currentViewPoint = viewPoint;
  SetCameraViewPoint();
  UpdateArrows();
}

void MyPageCameraController::OnDragging(engine::Vector2 position) {
  if (_isTutorialTreeOpen) return;
  // The first event of a drag takes the camera over: it stops the release sequence and the
  // settling turn, which would otherwise keep turning the camera under the finger.
  if (!_isDragging) {
    StartShowOrHide(false);
    if (_moveDefaultRotateXSequence) _moveDefaultRotateXSequence.Kill(false);
    _moveDefaultRotateXSequence = {};
    if (_3DCamera) engine::tween::Tweens::Kill(_3DCamera->transform());
    dragFrom_ = _dragImageDetector ? _dragImageDetector->BeginPosition() : position;
  }
  _isDragging = true;
  // The killed settling turn does not get to OnSettled, so _isFitAnimation is cleared here; left
  // true, it would block the arrows and the view point tracking.
  _isFlick = _isFitAnimation = _isCharacterRayCastActive = false;
  // Only the direction is taken here; UpdateSwipe measures the length. A move of 3 right and 4 up
  // gives _cos 0.6 and _sin 0.8, and then an _acceleration of 5.
  const float angle = std::atan2(position.y - dragFrom_.y, position.x - dragFrom_.x);
  _sin = std::sin(angle);
  _cos = std::cos(angle);
  _draggingPosition = position;
}

void MyPageCameraController::OnEndDrag(engine::Vector2) {
  if (_isTutorialTreeOpen) return;
  _isDragging = false;
  // The release: the turn dies away in 0.3 s, a 0.1 s pause, then the settling turn.
  _isCharacterRayCastActive = false;
  engine::Ref<MyPageCameraController> self(this);
  // The fade starts from the _acceleration of the last dragged frame, and _sin and _cos keep their
  // values, so the camera coasts on in the direction of the drag.
  _moveDefaultRotateXSequence = engine::tween::Tweens::NewSequence();
  _moveDefaultRotateXSequence
      .Append(engine::tween::To([self] { return self ? self->_acceleration : 0.0f; },
                                [self](float v) {
                                  if (self) self->_acceleration = v;
                                },
                                0.0f, MyPageConst::AccelerationTime)
                  .SetEase(engine::tween::Ease::Linear))
      .AppendInterval(MyPageConst::MoveViewPointInterval)
      .AppendCallback([self] {
        if (self) self->SetCameraViewPointAngle();
      });
  StartShowOrHide(true);
}

// The limits are applied before the view point is tracked, so tracking sees the angle the camera
// really ends the frame with.
void MyPageCameraController::Update() {
  if (!_3DCamera) return;
  UpdateSwipe();
  UpdateCameraRotate();
  UpdateClampCameraAngle();
  UpdateViewPoint();
}

void MyPageCameraController::UpdateSwipe() {
  // The drag measures only the movement since the last frame.
  if (_isDragging) {
    const float dx = _draggingPosition.x - dragFrom_.x, dy = _draggingPosition.y - dragFrom_.y;
    _acceleration = std::sqrt(dx * dx + dy * dy);
    // Moving the start up to the finger makes a finger that rests give length 0 on the next frame,
    // so the old movement is not counted again.
    dragFrom_ = _draggingPosition;
  }
  HomeRules::CameraSwipe swipe = HomeRules::SwipeSpeed(_resolutionRate, _sin, _cos, _acceleration);
  _horizonalSpeed = swipe.horizontal;
  _virticleSpeed = swipe.vertical;
}

void MyPageCameraController::UpdateCameraRotate() { _3DCamera->transform()->Rotate({_virticleSpeed, _horizonalSpeed, 0}); }

void MyPageCameraController::UpdateClampCameraAngle() {
  engine::Transform* camera = _3DCamera->transform();
  engine::Vector3 e = camera->localEulerAngles();
  // Local pitch and heading are limited first; the world roll is then set to 0, because turning
  // about two axes at once can tilt the picture.
  camera->SetLocalEulerAngles({HomeRules::ClampCameraAngleX(e.x), HomeRules::ClampCameraAngleY(e.y), e.z});
  engine::Vector3 world = camera->eulerAngles();
  camera->SetEulerAngles({world.x, world.y, 0});
}

void MyPageCameraController::UpdateViewPoint() {
  engine::Transform* camera = _3DCamera->transform();
  // The daily shop's own camera moves run with input off; the view points wait for them.
  auto* events = engine::EventSystem::current();
  // A flick or a settling turn has already chosen its view point, so tracking stays off until it
  // ends. A missing event system counts as input on.
  if (!_isFlick && !_isFitAnimation && (!events || events->enabled())) {
    ViewPoint next = HomeRules::TrackViewPoint(_currentViewPoint, camera->eulerAngles().y, _tempCameraEulerAnglesY);
    if (next != _currentViewPoint) {
      if (_currentViewPoint == ViewPoint::Right && _myPageScreenPresenter && _myPageScreenPresenter->_homeView)
        _myPageScreenPresenter->StartCoroutine(_myPageScreenPresenter->_homeView->TutorialTreeButtonHideEnumerator());
      _currentViewPoint = next;
      SetCameraViewPoint();
    }
    UpdateArrows();
    _tempCameraEulerAnglesY = camera->localEulerAngles().y;
  }
}

void MyPageCameraController::SetCameraViewPoint() {
  // During a drag a crossing changes only _currentViewPoint and the arrows. After the release, a
  // crossing while the camera coasts ends the coasting and settles at once.
  if (_isDragging) return;
  _acceleration = 0;
  // The sequence has to go as well, or its callback would start a second settling turn later.
  if (_moveDefaultRotateXSequence) _moveDefaultRotateXSequence.Kill(false);
  _moveDefaultRotateXSequence = {};
  SetCameraViewPointAngle();
}

void MyPageCameraController::SetCameraViewPointAngle() {
  if (!_3DCamera) return;
  _isFitAnimation = true;
  engine::Transform* camera = _3DCamera->transform();
  engine::Vector3 target{HomeRules::SettlePitch(camera->eulerAngles().x), HomeRules::ViewPointHeading(_currentViewPoint), 0};
  engine::Ref<MyPageCameraController> self(this);
  engine::tween::Tweens::Kill(camera);
  engine::tween::Rotate(camera, target, MyPageConst::MoveViewPointTime).SetEase(MyPageConst::FitAnimation).OnComplete([self] {
    if (self) self->OnSettled();
  });
}

void MyPageCameraController::OnSettled() {
  engine::Ref<MyPageCameraController> self(this);
  auto showTree = [self] {
    if (self && self->_myPageScreenPresenter && self->_myPageScreenPresenter->_homeView)
      self->_myPageScreenPresenter->StartCoroutine(self->_myPageScreenPresenter->_homeView->TutorialTreeButtonShowEnumerator());
  };
  if (_currentViewPoint == ViewPoint::Right) {
    const bool changing = LudraTransitionScreenManager::Exist() && LudraTransitionScreenManager::Instance()->IsScreenChanging();
    // The button is shown at once unless the tutorial is due, not yet open and no screen change is
    // running; otherwise it waits for the tutorial's end.
    if (!TutorialStateHelper::IsExecutePersonalTutorial(MyPageScreenPresenter::kTreeTutorial) || _isTutorialTreeOpen ||
        changing) {
      showTree();
    } else {
      // Set before the call, so a callback that came at once would still leave the flag false.
      // While it is true, drags are ignored.
      _isTutorialTreeOpen = true;
      HomePersonalTutorial(MyPageScreenPresenter::kTreeTutorial, [self, showTree] {
        if (!self) return;
        self->_isTutorialTreeOpen = false;
        showTree();
      });
    }
  }
  _isCharacterRayCastActive = true;
  _isFlick = false;
  _isFitAnimation = false;
}

void MyPageCameraController::OnClickArrowButton(MoveDirection direction) {
  if (_isFitAnimation) return;
  _isCharacterRayCastActive = false;
  if (direction != MoveDirection::Left && direction != MoveDirection::Right) {
    UpdateArrows();
    return;
  }
  // The button is hidden here because UpdateViewPoint cannot notice this change: _currentViewPoint
  // is already the new one when tracking resumes.
  if (direction == MoveDirection::Left && _currentViewPoint == ViewPoint::Right && _myPageScreenPresenter &&
      _myPageScreenPresenter->_homeView)
    _myPageScreenPresenter->StartCoroutine(_myPageScreenPresenter->_homeView->TutorialTreeButtonHideEnumerator());
  _currentViewPoint = HomeRules::ArrowViewPoint(_currentViewPoint, direction);
  SetCameraViewPoint();
  UpdateArrows();
}

void MyPageCameraController::OnFlick(MoveDirection direction) {
  // If _isDragging is still set, SetCameraViewPoint does nothing, and the release sequence settles
  // on the view point chosen here.
  _isFlick = true;
  if (direction == MoveDirection::Left || direction == MoveDirection::Right) {
    _currentViewPoint = HomeRules::FlickViewPoint(_currentViewPoint, direction);
    SetCameraViewPoint();
  }
  UpdateArrows();
}

void MyPageCameraController::UpdateArrows() {
  if (_myPageScreenPresenter && _myPageScreenPresenter->_homeView)
    _myPageScreenPresenter->_homeView->SetArrowButtonActive(_currentViewPoint);
}

engine::Steps MyPageCameraController::HideRoutine() {
  if (!_myPageScreenPresenter) co_return;
  engine::Steps hide = _myPageScreenPresenter->HideEnumerator(MyPageCameraMenuOpen());
  co_yield hide;
}

engine::Steps MyPageCameraController::ShowRoutine() {
  // The player hid the home UI with the header's menu button: it stays hidden.
  if (!_myPageScreenPresenter || MyPageCameraMenuOpen()) co_return;
  engine::Steps show = _myPageScreenPresenter->ShowEnumerator();
  co_yield show;
}

void MyPageCameraController::StartShowOrHide(bool show) {
  // Show and hide share one coroutine, so a new drag stops a half-done show instead of running
  // against it.
  if (_showCoroutine) StopCoroutine(_showCoroutine);
  if (auto* header = UIRootManager::HeaderOrNull()) show ? header->StopHideSequence() : header->StopShowSequence();
  _showCoroutine = StartCoroutine(show ? ShowRoutine() : HideRoutine());
}

}  // namespace Ludra
