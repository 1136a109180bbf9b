/*
 * Multiplies a colour into a set of graphics as a button is pressed, released, disabled or
 * toggled, and swaps child images for the other button kinds. UpdateColorObjectsInfo records the
 * base colours, and the pointer, state and toggle handlers all go through ChangeColor, which
 * computes each target from those bases. Running fades are kept in _colorTweener so that a new
 * change or the button's destruction can stop them.
 */
#include "client/ui/framework/widgets/tint_buttons.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/game_object.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

void LudraColorTintButton::AddColorObject(engine::MaskableGraphic* g) {
  if (!g) return;
  if (std::any_of(_colorObjects.begin(), _colorObjects.end(), [g](auto& r) { return r.get() == g; })) return;
  _colorObjects.emplace_back(g);
}

// The current colour of each graphic becomes its base, so call this while the graphics are
// untinted. A white graphic that stands at 0.5 grey would get 0.5 as its base and then be pressed
// down to 0.25.
void LudraColorTintButton::UpdateColorObjectsInfo() {
  if (_isAllButtonColorObjectColorChange) {
    _colorObjects.clear();
    for (auto* g : gameObject()->GetComponentsInChildren<engine::MaskableGraphic>(false)) _colorObjects.emplace_back(g);
  }
  _colorObjectsBaseColorsDic.clear();
  for (auto& g : _colorObjects) {
    if (!g) continue;
    if (BaseColorOf(g.get())) {
      Zel::Common::DebugLog::LogError("[LudraColorTintButton] " + name() + " lists the graphic " + g->name() +
                                      " twice; the first entry is kept");
      continue;
    }
    _colorObjectsBaseColorsDic.emplace_back(engine::Ref<engine::Graphic>(g.get()), g->color());
  }
}

// Returns null for a graphic without a recorded base. The pointer leads into the vector, so it is
// good only until UpdateColorObjectsInfo runs again.
const engine::Color* LudraColorTintButton::BaseColorOf(const engine::Graphic* g) const {
  for (auto& [ref, c] : _colorObjectsBaseColorsDic)
    if (ref.get() == g) return &c;
  return nullptr;
}

void LudraColorTintButton::KillColorTweens() {
  for (auto& t : _colorTweener) TweenSequenceFactory::KillSafe(t);
  _colorTweener.clear();
}

void LudraColorTintButton::ChangeColor(const engine::Color& color, bool wait) {
  if (_colorObjectsBaseColorsDic.empty()) return;
  // An older fade would go on writing its own target over the new colour. The new fade starts from
  // the colour the graphic has now, while the target comes from the base, so repeated presses do
  // not darken it further.
  KillColorTweens();
  for (auto& [g, base] : _colorObjectsBaseColorsDic) {
    if (!g) continue;
    engine::Color target = MultiplyColor(color, base);
    if (wait)
      _colorTweener.push_back(engine::tween::GraphicColor(g.get(), target, ChangeColorTransitionTime));
    else
      g->SetColor(target);
  }
}

void LudraColorTintButton::SetInteractable(bool isActive, bool wait) {
  // This goes first because switching off can start the timed grey fade in DoStateTransition; the
  // ChangeColor after it replaces that fade and so honours the wait argument.
  SetInteractable(isActive);
  ChangeColor(isActive ? engine::Color::white() : UIColorConst::ButtonDisableColor, wait);
}

void LudraColorTintButton::Awake() {
  LudraButton::Awake();
  UpdateColorObjectsInfo();
}

void LudraColorTintButton::OnEnable() {
  LudraButton::OnEnable();
  if (IsInteractable()) ChangeColor(OnPointerUpColor(), false);
}

void LudraColorTintButton::OnDestroy() {
  KillColorTweens();
  LudraButton::OnDestroy();
}

void LudraColorTintButton::OnPointerDown(engine::PointerEventData& e) {
  if (!IsInteractable()) return;
  LudraButton::OnPointerDown(e);
  if (!_isPushNotChangeButtonColor) ChangeColor(OnPointerDownColor(), true);
}

void LudraColorTintButton::OnPointerUp(engine::PointerEventData& e) {
  if (!IsInteractable()) return;
  LudraButton::OnPointerUp(e);
  if (!_isPushNotChangeButtonColor) ChangeColor(OnPointerUpColor(), true);
}

// Only the disabled state has a tint here. Leaving it does not bring the colours back; that takes
// the two-argument SetInteractable, OnEnable or another ChangeColor.
void LudraColorTintButton::DoStateTransition(SelectionState state, bool /*instant*/) {
  if (state == SelectionState::Disabled) ChangeColor(UIColorConst::ButtonDisableColor, true);
}

void LudraColorToggleButton::SetIsOn(bool isOn, bool wait) {
  _isOn = isOn;
  ChangeColor(isOn ? engine::Color::white() : UIColorConst::ButtonPressColor, wait);
}

engine::Color LudraColorToggleButton::OnPointerDownColor() const {
  return _isOn ? UIColorConst::ButtonPressColor : MultiplyColor(UIColorConst::ButtonPressColor, UIColorConst::ButtonPressColor);
}

engine::Color LudraColorToggleButton::OnPointerUpColor() const {
  return _isOn ? engine::Color::white() : UIColorConst::ButtonPressColor;
}

void LudraColorToggleButton::OnPointerClick(engine::PointerEventData& e) {
  // The state flips before the base class handles the click, so code called from there sees the
  // new value. A button without _isScalable keeps its state.
  if (IsInteractable() && _isScalable) {
    _isOn = !_isOn;
    ChangeColor(_isOn ? engine::Color::white() : UIColorConst::ButtonPressColor, false);
  }
  LudraColorTintButton::OnPointerClick(e);
}

void SwitchButton::SetButtonEvent(std::function<void()> action) {
  if (!_button) return;
  _button->onClick.RemoveAllListeners();
  _button->AddClickListener([action] { Zel::Common::SafeCall(action); });
}

void SwitchButton::EnableSwitchImage(bool isEnable) {
  Zel::Common::SceneObjectSafeExtensions::SetActiveSafe(_defaultImage.get(), !isEnable);
  Zel::Common::SceneObjectSafeExtensions::SetActiveSafe(_switchImage.get(), isEnable);
}

// Leaves the default image as it is, so both images can be shown or hidden together.
void SwitchButton::EnableOverrideImage(bool isEnable) {
  Zel::Common::SceneObjectSafeExtensions::SetActiveSafe(_switchImage.get(), isEnable);
}

void ActiveChangeButton::Awake() {
  engine::Button::Awake();
  Show(_normalImage.get());
}

// Compares pointers, so one image may serve several states. A state without an image hides all
// four.
void ActiveChangeButton::Show(LudraImageCustom* shown) {
  for (auto* im : {_normalImage.get(), _highlightedImage.get(), _pressedImage.get(), _disabledImage.get()})
    if (im) im->gameObject()->SetActive(im == shown);
}

void ActiveChangeButton::DoStateTransition(SelectionState state, bool instant) {
  engine::Button::DoStateTransition(state, instant);
  switch (state) {
    case SelectionState::Normal: Show(_normalImage.get()); break;
    case SelectionState::Highlighted: Show(_highlightedImage.get()); break;
    case SelectionState::Pressed: Show(_pressedImage.get()); break;
    case SelectionState::Disabled: Show(_disabledImage.get()); break;
    default: break;
  }
}

}  // namespace Ludra
