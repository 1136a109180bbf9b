/*
 * Declares the panel component and bundles its fields for FrameAnimation. Targets() gathers the
 * rects and full sizes and Tweens() the tween slots, so showing, hiding and stopping work on the
 * same set. Four references are wired from outside, while the base sizes and frame parts are
 * filled in by Initialize.
 */
#pragma once
// A screen panel with the game popup's framed look and open/close animation, without being a
// popup: screens run ShowEnumerator / HideEnumerator from their own sequences.
#include <functional>

#include "client/core/app/mono_base.h"
#include "client/ui/framework/widgets/frame_animation.h"

namespace Ludra {

class FrameBackgroundView : public Zel::Common::MonoBase {
 public:
  static constexpr int PopupFrameMax = FrameAnimation::PopupFrameMax;
  static constexpr float OpenFrameWidth = FrameAnimation::OpenFrameWidth;
  static constexpr float OpenFrameHeight = FrameAnimation::OpenFrameHeight;

  FrameBackgroundView() = default;
  // Copies just the wired references. Measured sizes, tweens and _isInitialized keep their
  // defaults, so a clone takes its own measurements when Initialize is called on it.
  FrameBackgroundView(const FrameBackgroundView& o)
      : MonoBase(o), _topCanvasGroup(o._topCanvasGroup), _backgroundRectTransform(o._backgroundRectTransform),
        _heightBackgroundRectTransform(o._heightBackgroundRectTransform), _innerCanvasGroup(o._innerCanvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_topCanvasGroup);
    map.Remap(_backgroundRectTransform);
    map.Remap(_heightBackgroundRectTransform);
    map.Remap(_innerCanvasGroup);
  }

  // Once; later calls do nothing.
  void Initialize();
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void ShowImmediately();
  void SetShowState(bool isShow);
  float GetExtendBackgroundHeight() const;
  // Stops the previous tween first, so an opening and a closing animation don't drive the same
  // rects together.
  void StartTween(bool isOpen, std::function<void()> complete);
  void StopTween() { FrameAnimation::Stop(Tweens()); }
  // Keeps the tweens from going on after the view they animate is destroyed.
  void OnDestroy() override { StopTween(); }

  engine::Ref<engine::CanvasGroup> _topCanvasGroup;
  engine::Ref<engine::RectTransform> _backgroundRectTransform;
  float _backgroundBaseWidth = 0, _backgroundBaseHeight = 0;
  // Optional. When set, its current height serves as the open height in place of the measured
  // _backgroundBaseHeight.
  engine::Ref<engine::RectTransform> _heightBackgroundRectTransform;
  engine::tween::Tween _backgroundWidthTween, _backgroundHeightTween;
  FrameAnimation::Frames _frameTransform{};
  FrameAnimation::FrameTweens _frameWidthTween{};
  // Taken from frame part 0 alone; it stays 0 when that part isn't found.
  float _baseFrameWidth = 0;
  engine::Ref<engine::CanvasGroup> _innerCanvasGroup;
  engine::tween::Tween _innerCanvasGroupTween;
  bool _isInitialized = false;

 private:
  // The result holds the address of _frameTransform, so it must not outlive this view. The height
  // is looked up on each call, so a resized height rect counts from the next use.
  FrameAnimation::Targets Targets() const {
    return {_backgroundRectTransform.get(), _backgroundBaseWidth, GetExtendBackgroundHeight(), &_frameTransform, _baseFrameWidth,
            _innerCanvasGroup.get()};
  }
  FrameAnimation::Tweens Tweens() {
    return {_backgroundWidthTween, _backgroundHeightTween, _frameWidthTween, _innerCanvasGroupTween};
  }
};

}  // namespace Ludra
