/*
 * Collapses and expands a framed panel by handing its rects and canvas groups to FrameAnimation.
 * Initialize measures the full sizes and has to run first, because the show, hide and tween
 * methods use them as the open state. The two enumerators start a tween and then yield frame by
 * frame until its callback reports the end.
 */
#include "client/ui/framework/widgets/frame_background_view.h"

#include "client/ui/framework/widgets/tween_helpers.h"

namespace Ludra {

void FrameBackgroundView::Initialize() {
  if (_isInitialized) return;
  FrameAnimation::FindFrameParts(gameObject(), _frameTransform);
  // Measuring has to come before SetShowState(false), which shrinks the background; a later
  // reading would take the collapsed size for the full one.
  if (_frameTransform[0]) _baseFrameWidth = _frameTransform[0]->rect().width;
  if (_backgroundRectTransform) {
    _backgroundBaseWidth = _backgroundRectTransform->rect().width;
    _backgroundBaseHeight = _backgroundRectTransform->rect().height;
  }
  SetShowState(false);
  _isInitialized = true;
}

float FrameBackgroundView::GetExtendBackgroundHeight() const {
  return _heightBackgroundRectTransform ? _heightBackgroundRectTransform->rect().height : _backgroundBaseHeight;
}

void FrameBackgroundView::SetShowState(bool isShow) {
  CanvasGroupUtility::SetCanvasGroupActive(_topCanvasGroup.get(), isShow);
  CanvasGroupUtility::SetCanvasGroupActive(_innerCanvasGroup.get(), isShow);
  FrameAnimation::SetSizes(Targets(), isShow);
}

void FrameBackgroundView::StartTween(bool isOpen, std::function<void()> complete) {
  StopTween();
  CanvasGroupUtility::SetCanvasGroupActive(_topCanvasGroup.get(), true);
  FrameAnimation::Start(Targets(), Tweens(), isOpen, std::move(complete));
}

engine::Steps FrameBackgroundView::ShowEnumerator() {
  SetShowState(false);
  // The flag is shared with the callback, so it stays valid even if the coroutine goes away before
  // the tween ends.
  auto done = std::make_shared<bool>(false);
  StartTween(true, [done] { *done = true; });
  while (!*done) co_yield engine::NextFrame{};
}

engine::Steps FrameBackgroundView::HideEnumerator() {
  SetShowState(true);
  auto done = std::make_shared<bool>(false);
  StartTween(false, [done] { *done = true; });
  while (!*done) co_yield engine::NextFrame{};
  // StartTween switched the top group on for the animation, so it has to be switched off once the
  // panel has closed.
  SetShowState(false);
}

void FrameBackgroundView::ShowImmediately() {
  SetShowState(true);
  CanvasGroupUtility::SetCanvasGroupActive(_topCanvasGroup.get(), true);
  FrameAnimation::SetSizes(Targets(), true);
  if (_innerCanvasGroup) _innerCanvasGroup->SetAlpha(1);
}

}  // namespace Ludra
