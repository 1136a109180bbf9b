#pragma once
// Button variants: a tint button that darkens its graphics while pressed and greys them while
// disabled (relative to the colours they had when it was created), a toggle tint button, a
// switch button holder, and a button that shows one of four child images by its state.
#include <functional>
#include <utility>
#include <vector>

#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

inline engine::Color MultiplyColor(const engine::Color& a, const engine::Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class LudraColorTintButton : public LudraButton {
 public:
  static constexpr float ChangeColorTransitionTime = 0.1f;

  LudraColorTintButton() = default;
  LudraColorTintButton(const LudraColorTintButton& o)
      : LudraButton(o), _colorObjects(o._colorObjects), _isAllButtonColorObjectColorChange(o._isAllButtonColorObjectColorChange),
        _isPushNotChangeButtonColor(o._isPushNotChangeButtonColor) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraButton::RemapReferences(map);
    map.Remap(_colorObjects);
  }

  const std::vector<engine::Ref<engine::MaskableGraphic>>& ColorObjects() const { return _colorObjects; }
  void AddColorObject(engine::MaskableGraphic* g);
  // Rebuilds the list (all graphics below, when asked) and records the base colours. A graphic
  // listed twice keeps its first entry; the duplicate is logged.
  void UpdateColorObjectsInfo();
  // Tints every graphic to colour x its base colour, over 0.1 s or at once. A graphic added
  // since the last UpdateColorObjectsInfo has no base colour yet and is left alone.
  void ChangeColor(const engine::Color& color, bool isWaitColorTransitionTime);
  void SetInteractable(bool isActive, bool isWaitColorTransitionTime);
  using LudraButton::SetInteractable;
  void SetEnable(bool isActive) { SetEnabled(isActive); }
  const engine::Color* BaseColorOf(const engine::Graphic* g) const;

  virtual engine::Color OnPointerDownColor() const { return UIColorConst::ButtonPressColor; }
  virtual engine::Color OnPointerUpColor() const { return engine::Color::white(); }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  std::vector<engine::Ref<engine::MaskableGraphic>> _colorObjects;
  bool _isAllButtonColorObjectColorChange = false;
  bool _isPushNotChangeButtonColor = false;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  void KillColorTweens();
  std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Color>> _colorObjectsBaseColorsDic;
  std::vector<engine::tween::Tween> _colorTweener;
};

class LudraColorToggleButton : public LudraColorTintButton {
 public:
  LudraColorToggleButton() = default;
  LudraColorToggleButton(const LudraColorToggleButton& o) : LudraColorTintButton(o), _isOn(o._isOn) {}
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool isOn, bool isWaitColorTransitionTime);
  engine::Color OnPointerDownColor() const override;
  engine::Color OnPointerUpColor() const override;
  void OnPointerClick(engine::PointerEventData& e) override;
  bool _isOn = true;
};

class SwitchButton : public engine::MonoBehaviour {
 public:
  SwitchButton() = default;
  SwitchButton(const SwitchButton& o)
      : engine::MonoBehaviour(o), _button(o._button), _defaultImage(o._defaultImage), _switchImage(o._switchImage) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_button);
    map.Remap(_defaultImage);
    map.Remap(_switchImage);
  }
  // Replaces every click listener by this one action.
  void SetButtonEvent(std::function<void()> action);
  void EnableSwitchImage(bool isEnable);
  void EnableOverrideImage(bool isEnable);
  void EnableButton(bool isEnable) {
    if (_button) _button->SetEnabled(isEnable);
  }
  engine::Ref<LudraColorTintButton> _button;
  engine::Ref<LudraImageCustom> _defaultImage, _switchImage;
};

class ActiveChangeButton : public engine::Button {
 public:
  ActiveChangeButton() = default;
  ActiveChangeButton(const ActiveChangeButton& o)
      : engine::Button(o), _normalImage(o._normalImage), _highlightedImage(o._highlightedImage), _pressedImage(o._pressedImage),
        _disabledImage(o._disabledImage) {}
  void RemapReferences(const engine::CloneMap& map) override {
    engine::Button::RemapReferences(map);
    map.Remap(_normalImage);
    map.Remap(_highlightedImage);
    map.Remap(_pressedImage);
    map.Remap(_disabledImage);
  }
  void Awake() override;
  engine::Ref<LudraImageCustom> _normalImage, _highlightedImage, _pressedImage, _disabledImage;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  void Show(LudraImageCustom* shown);
};

}  // namespace Ludra
