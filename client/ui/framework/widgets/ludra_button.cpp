/*
 * Turns pointer callbacks into press, long press and click events, then adds scaling, a click
 * sound and a larger hit area. A press stamps its time, Update measures against it until the long
 * press has fired, and the click handler reads the resulting flag to decide whether the click
 * still counts.
 */
#include "client/ui/framework/widgets/ludra_button.h"

#include <algorithm>

#include "client/ui/framework/image/invert_mask.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace Zel::UI::ButtonUI {

void Zel_ButtonBase::OnPointerDown(engine::PointerEventData& e) {
  engine::Button::OnPointerDown(e);
  onPointerDown.Invoke();
  pressStartedTime = engine::Time::time();
  isPointerDown = true;
  longPressTriggered = false;
  isLongPressed = false;
}

// Fires at most once per press, on the first frame where the held time is strictly above the
// threshold; longPressTriggered blocks repeats until the next press clears it.
void Zel_ButtonBase::Update() {
  engine::Button::Update();
  if (isLongPressEnable && isPointerDown && !longPressTriggered &&
      engine::Time::time() - pressStartedTime > longPressDurationThreshold) {
    longPressTriggered = true;
    onLongPress.Invoke();
    isLongPressed = true;
  }
}

void Zel_ButtonBase::OnPointerUp(engine::PointerEventData& e) {
  engine::Button::OnPointerUp(e);
  onPointerUp.Invoke();
  isPointerDown = false;
}

void Zel_ButtonBase::OnPointerEnter(engine::PointerEventData& e) {
  engine::Button::OnPointerEnter(e);
  onPointerEnter.Invoke();
}

void Zel_ButtonBase::OnPointerExit(engine::PointerEventData& e) {
  engine::Button::OnPointerExit(e);
  onPointerExit.Invoke();
  // Leaving ends the press. Only OnPointerDown sets the flag again, so coming back with the finger
  // still down cannot start a long press.
  isPointerDown = false;
}

void Zel_ButtonBase::OnPointerClick(engine::PointerEventData& e) {
  // OnPointerUp leaves isLongPressed set, so a click that follows the release can still see it
  // here.
  if (isLongPressEnable && isLongPressedCancelClick && isLongPressed) return;
  // A listener may move the screen away and destroy this button with it.
  engine::Ref<Zel_ButtonBase> alive(this);
  // This event is raised without asking whether the button is interactable.
  onPointerClick.Invoke();
  if (alive) engine::Button::OnPointerClick(e);
}

}  // namespace Zel::UI::ButtonUI

namespace Ludra {

void LudraButton::Awake() {
  Zel_Button::Awake();
  if (_isScalable) SetTransition(Transition::None);
  if (engine::Application::isPlaying()) {
    // Replaces the 1.0 s default, and also a threshold set before Awake.
    longPressDurationThreshold = LudraLongPressDurationThreshold;
    SetExtendCollisionSize(_customCollisionSize);
  }
}

void LudraButton::OnEnable() {
  Zel_Button::OnEnable();
  transform()->SetLocalScale({1, 1, 1});
}

void LudraButton::OnDestroy() {
  // The tween drives this button's transform, so it is stopped before the button goes.
  if (scaleTween_) scaleTween_.Kill();
  Zel_Button::OnDestroy();
}

void LudraButton::ScaleTo(float s) {
  // Two tweens must not drive the scale at once.
  if (scaleTween_) scaleTween_.Kill();
  scaleTween_ = engine::tween::Scale(transform(), engine::Vector3{s, s, s}, 0.1f);
}

void LudraButton::OnPointerDown(engine::PointerEventData& e) {
  Zel_Button::OnPointerDown(e);
  // Decided at the press and used up by the click, so one press gives at most one sound.
  _canPlaySe = IsInteractable();
  if (IsInteractable() && _isScalable) ScaleTo(0.9f);
}

void LudraButton::OnPointerUp(engine::PointerEventData& e) {
  Zel_Button::OnPointerUp(e);
  if (IsInteractable() && _isScalable) ScaleTo(1.0f);
}

void LudraButton::OnPointerClick(engine::PointerEventData& e) {
  // The click's listeners may destroy this button (a screen moved away at once), so what the sound
  // needs is read before them and nothing of the button is touched after.
  const bool playSe = _canPlaySe;
  _canPlaySe = false;
  const SeDefine::System se = _onClickedSystemSe;
  SoundPlaySetting setting;
  setting.Finish = OnSystemSeFinishListener;
  Zel_Button::OnPointerClick(e);
  if (playSe) LudraSoundManager::Instance()->PlaySeSystem(se, setting);
}

void LudraButton::ReturnOriginalSize(bool isImmediate) {
  if (isImmediate) {
    // A tween left running would overwrite the scale set next.
    if (scaleTween_) scaleTween_.Kill();
    transform()->SetLocalScale({1, 1, 1});
  } else {
    ScaleTo(1.0f);
  }
}

void LudraButton::SetExtendCollisionSize(engine::Vector2 size) {
  if (size.x == 0 && size.y == 0) return;
  engine::Vector2 own = rectTransform()->sizeDelta();
  engine::GameObject* child = nullptr;
  for (engine::Transform* c : transform()->children())
    if (c->gameObject()->name() == "GraphicCast") {
      child = c->gameObject();
      break;
    }
  if (!child) {
    child = engine::GameObject::CreateUI("GraphicCast");
    child->transform()->SetParent(transform(), true);
    auto* cast = child->AddComponent<GraphicCast>();
    // Wired only on creation, so a target graphic chosen later survives further calls.
    SetTargetGraphic(cast);
  }
  child->transform()->SetLocalPosition({_customCollisionOffset.x, _customCollisionOffset.y, 0});
  child->transform()->SetLocalScale({1, 1, 1});
  // Each axis takes the larger value: a 100 x 100 button asked for {50, 200} gets {100, 200}.
  child->rectTransform()->SetSizeDelta({std::max(size.x, own.x), std::max(size.y, own.y)});
}

}  // namespace Ludra
