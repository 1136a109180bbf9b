#pragma once
// Buttons. Zel_ButtonBase adds a long press and six pointer events to the engine's button;
// LudraButton adds what every game button does: it shrinks while pressed, may have a hit area
// larger than its graphic, plays a click sound, and pairs add/remove for each of its events.
#include <cstdint>
#include <functional>

#include "client/sound/ludra_sound_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"

namespace Zel::UI::ButtonUI {

class Zel_ButtonBase : public engine::Button {
 public:
  Zel_ButtonBase() = default;
  Zel_ButtonBase(const Zel_ButtonBase& o)
      : engine::Button(o), isLongPressEnable(o.isLongPressEnable), longPressDurationThreshold(o.longPressDurationThreshold),
        isLongPressedCancelClick(o.isLongPressedCancelClick) {}

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void Update() override;

  bool isLongPressEnable = false;
  float longPressDurationThreshold = 1.0f;
  engine::UIEvent<> onLongPress, onPointerUp, onPointerDown, onPointerEnter, onPointerExit, onPointerClick;
  bool isLongPressedCancelClick = true;
  bool isPointerDown = false;
  bool longPressTriggered = false;
  float pressStartedTime = 0;
  bool isLongPressed = false;
};

class Zel_Button : public Zel_ButtonBase {
 public:
  using Zel_ButtonBase::Zel_ButtonBase;
};

}  // namespace Zel::UI::ButtonUI

namespace Ludra {

class LudraButton : public Zel::UI::ButtonUI::Zel_Button {
 public:
  static constexpr float LudraLongPressDurationThreshold = 0.38f;
  using Listener = std::function<void()>;

  LudraButton() = default;
  LudraButton(const LudraButton& o)
      : Zel_Button(o), _isScalable(o._isScalable), _customCollisionOffset(o._customCollisionOffset),
        _customCollisionSize(o._customCollisionSize), _onClickedSystemSe(o._onClickedSystemSe) {}

  // Each Add returns a token; Remove takes the token back.
  int64_t AddClickListener(Listener a) { return onClick.AddListener(std::move(a)); }
  void RemoveClickListener(int64_t token) { onClick.RemoveListener(token); }
  int64_t AddLongPressListener(Listener a) { return onLongPress.AddListener(std::move(a)); }
  void RemoveLongPressListener(int64_t token) { onLongPress.RemoveListener(token); }
  int64_t AddPushStartListener(Listener a) { return onPointerDown.AddListener(std::move(a)); }
  void RemovePushStartListener(int64_t token) { onPointerDown.RemoveListener(token); }
  int64_t AddPushReleaseListener(Listener a) { return onPointerUp.AddListener(std::move(a)); }
  void RemovePushReleaseListener(int64_t token) { onPointerUp.RemoveListener(token); }
  int64_t AddEnterListener(Listener a) { return onPointerEnter.AddListener(std::move(a)); }
  void RemoveEnterListener(int64_t token) { onPointerEnter.RemoveListener(token); }
  int64_t AddExitListener(Listener a) { return onPointerExit.AddListener(std::move(a)); }
  void RemoveExitListener(int64_t token) { onPointerExit.RemoveListener(token); }
  // The same pairs by target and member function.
  template <class T>
  void AddClickListener(T* t, void (T::*m)()) {
    onClick.AddListener(t, m);
  }
  template <class T>
  void RemoveClickListener(T* t, void (T::*m)()) {
    onClick.RemoveListener(t, m);
  }

  void SetOnClickedSystemSe(SeDefine::System se) { _onClickedSystemSe = se; }
  SeDefine::System ClickedSystemSe() const { return _onClickedSystemSe; }
  // Builds or updates the enlarged hit area ("GraphicCast" child); (0, 0) builds none.
  void SetExtendCollisionSize(engine::Vector2 size);
  void ReturnOriginalSize(bool isImmediate);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  bool _isScalable = false;
  engine::Vector2 _customCollisionOffset;
  engine::Vector2 _customCollisionSize;
  SeDefine::System _onClickedSystemSe = SeDefine::System::Tap;
  bool _canPlaySe = false;
  std::function<void()> OnSystemSeFinishListener;

 private:
  void ScaleTo(float s);
  engine::tween::Tween scaleTween_;
};

}  // namespace Ludra
