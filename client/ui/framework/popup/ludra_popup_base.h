#pragma once
// The base of every game popup: a framed window whose four frame parts, background and inner
// content grow from a thin bar when it opens and shrink back when it closes; close button,
// tap-anywhere button, taps on its own modal layer and the back key close it; a popup that
// opens closes the others unless it is an override popup, and a temporary popup that closes
// reopens the one beneath it.
#include <array>
#include <cstdint>
#include <functional>

#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/widgets/frame_animation.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/tween/tween.h"

namespace Ludra {

enum class DepthPriority : int32_t { Normal = 0, Front = 1 };

class LudraPopupBase : public Zel_PopupBase {
 public:
  static constexpr int PopupFrameMax = FrameAnimation::PopupFrameMax;
  static constexpr float OpenFrameWidth = FrameAnimation::OpenFrameWidth;
  static constexpr float OpenFrameHeight = FrameAnimation::OpenFrameHeight;
  static constexpr float CloseButtonCollisionAreaScale = 1.5f;
  static inline engine::Vector2 vecTextRectResize_01{650, 340};

  LudraPopupBase() = default;
  LudraPopupBase(const LudraPopupBase& o);
  void RemapReferences(const engine::CloneMap& map) override;

  bool IsCloseButtonExist() const;
  bool NeedsWaitingForResourceManagerToBeIdleWhenOpen() const override { return false; }
  // Only a second close during a close is refused; a close during the opening is taken.
  bool NeedBlockingAtClose() const override { return currentState == PopupState::Closing; }
  virtual bool IsOverridePopup() const { return _isOverridePopup; }
  void SetIsOverridePopup(bool v) { _isOverridePopup = v; }
  void SetDepthPriority(DepthPriority p) { _depthPriority = p; }
  DepthPriority GetDepthPriority() const { return _depthPriority; }
  void SetDestroyedAction(std::function<void()> a) { _onDestroyedListener = std::move(a); }
  void SetCloseButtonClickedAction(std::function<void()> a) { _closeButtonClickedListener = std::move(a); }
  void SetCloseButtonActive(bool v) {
    if (_closeButton) engine::SetObjectActive(_closeButton.get(), v);
  }
  void SetClosedRealseStack(int32_t releaseCount) {
    _isReleaseStack = true;
    _releaseStackCount = releaseCount;
  }
  void SetAndroidBack(bool v) { _isAndroidBack = v; }
  bool IsCurrentState(PopupState s) const { return currentState == s; }

  void Close() override;
  virtual void OnCloseButtonClicked();
  virtual void OnAnyTapButtonClicked() { Close(); }
  virtual void OnModalLayerAnyTapButtonClicked();
  virtual void OnPushCloseButton() { Close(); }
  virtual void AndroidBack();

  void OnOpenStart();
  void OnCloseStart();
  // The frame animation; an open completes with the inner fade, a close with the background width.
  void StartTween(bool isOpen, std::function<void()> complete);
  void StopTween();
  void SetDisplayState(bool isShow);
  float GetExtendBackgroundHeight() const;

  void OnDestroy() override;

  engine::Ref<engine::RectTransform> _backgroundRectTransform;
  float _backgroundBaseWidth = 0, _backgroundBaseHeight = 0;
  engine::Ref<engine::RectTransform> _heightBackgroundRectTransform;
  FrameAnimation::Frames _frameTransform{};
  float _baseFrameWidth = 0;
  engine::Ref<engine::CanvasGroup> _innerCanvasGroup;
  engine::Ref<engine::CanvasGroup> _contensCanvasGroup;
  engine::Ref<LudraButton> _closeButton, _anyTapButton;
  PopupInstanceExistanceMode _initializeInstanceMode = PopupInstanceExistanceMode::Persistently;
  DepthPriority _depthPriority = DepthPriority::Normal;
  bool _isReleaseStack = false;
  int32_t _releaseStackCount = 0;
  bool _isAndroidBack = true;
  SeDefine::System _onClickedSystemSe = SeDefine::System::Cancel;
  engine::Ref<LudraButton> _modalLayerAnyTapButton;

  // Running tweens, readable for tests and tools.
  engine::tween::Tween _backgroundWidthTween, _backgroundHeightTween, _innerCanvasGroupTween;
  FrameAnimation::FrameTweens _frameWidthTween{};

 protected:
  void OnAwake() override;
  void OnFinalize() override;
  void OnInitializeBegin() override;
  engine::Steps OnInitializeOnce() override;
  void OnOpenBefore() override;
  engine::Steps OnOpenPopupBegin() override;
  engine::Steps OnOpenPopupStart() override;
  engine::Steps OnOpenPopupComplete() override;
  void OnCloseBefore() override;
  engine::Steps OnClosePopupStart() override;
  engine::Steps OnClosePopupComplete() override;
  void OnChangedPopupActive(bool isActive) override;

 private:
  engine::CanvasGroup* ContentsGroup() const;
  FrameAnimation::Targets FrameTargets() const;
  FrameAnimation::Tweens FrameTweens();
  bool _isOverridePopup = false;
  std::function<void()> _onDestroyedListener, _closeButtonClickedListener;
  int64_t closeClickToken_ = 0, anyTapClickToken_ = 0;
};

// A popup that closes by itself a fixed time after its open has ended.
class LudraAutoClosePopupBase : public LudraPopupBase {
 public:
  LudraAutoClosePopupBase() = default;
  LudraAutoClosePopupBase(const LudraAutoClosePopupBase& o)
      : LudraPopupBase(o), _closeTime(o._closeTime), _isAutoClose(o._isAutoClose) {}
  void SetIsAutoClose(bool v) { _isAutoClose = v; }
  bool IsAutoClose() const { return _isAutoClose; }
  float _closeTime = 1;

 protected:
  void OnAwake() override { LudraPopupBase::OnAwake(); }
  engine::Steps OnOpenPopupComplete() override;

 private:
  bool _isAutoClose = true;
};

}  // namespace Ludra
