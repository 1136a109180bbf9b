/*
 * Animates a popup's contents between a hidden and a shown set of scale, position and alpha. The
 * Before hooks snap the contents to the starting set, the Start hooks run the tweens and yield
 * frames until they report completion, and the Complete hooks stop what is left. Without contents
 * the animation is skipped.
 */
#include "client/ui/framework/popup/zel_simple_popup.h"

#include "engine/game_object.h"

namespace Zel::UI::Popup {
namespace tw = engine::tween;

void Zel_SimplePopupBase::SetTransformParams(const TransformData& d) {
  if (!contents || IsInitialization()) return;
  contents->SetLocalScale({d.scaleTo, d.scaleTo, 1});
  contents->SetLocalPosition({d.positionX, d.positionY, 0});
  if (auto* g = contents->GetComponent<engine::CanvasGroup>()) g->SetAlpha(d.alphaTo);
}

void Zel_SimplePopupBase::StopTween() {
  if (!contents) return;
  // Clearing each handle after the kill lets this be called repeatedly, as the hooks do.
  for (tw::Tween* t : {&currentScaleToTween, &currentPositionToTween, &currentValueToTween}) {
    if (*t) t->Kill(false);
    *t = {};
  }
}

void Zel_SimplePopupBase::StartTween(const TransformData& from, const TransformData& to, std::function<void()> completeTween) {
  StopTween();
  // The callback must still run when there is nothing to move: the Start hooks loop until it sets
  // their flag. It runs at once here, so they yield no frame of their own.
  if (!contents || !TransformData::IsPossibleMove(from, to)) {
    if (completeTween) completeTween();
    return;
  }
  engine::RectTransform* c = contents.get();
  // Only this tween carries the callback; all three share one duration. Scale and position are
  // given just a target, so they depend on the contents already standing at the starting set.
  currentScaleToTween =
      tw::Scale(c, engine::Vector3{to.scaleTo, to.scaleTo, 1}, to.duration).SetEase(to.easing).OnComplete([completeTween] {
        if (completeTween) completeTween();
      });
  currentPositionToTween = tw::LocalMove(c, {to.positionX, to.positionY, 0}, to.duration).SetEase(to.easing);
  // The setter holds a Ref because the contents may be destroyed while the tween runs.
  engine::Ref<engine::RectTransform> ref(c);
  currentValueToTween = tw::FromTo(
                            from.alphaTo, to.alphaTo,
                            [ref](float v) {
                              if (!ref) return;
                              if (auto* g = ref->GetComponent<engine::CanvasGroup>()) g->SetAlpha(v);
                            },
                            to.duration)
                            .SetEase(to.easing);
}

void Zel_SimplePopupBase::OnOpenBefore() {
  StopTween();
  SetTransformParams(hideTransformData);
}

engine::Steps Zel_SimplePopupBase::OnOpenPopupStart() {
  ZEL_RUN_HOOK(Zel_PopupBase::OnOpenPopupStart());
  // Shared between the coroutine and the tween callback, so the flag outlives whichever ends
  // first.
  auto done = std::make_shared<bool>(false);
  StartTween(hideTransformData, showTransformData, [done] { *done = true; });
  while (!*done) co_yield engine::NextFrame{};
}

engine::Steps Zel_SimplePopupBase::OnOpenPopupComplete() {
  ZEL_RUN_HOOK(Zel_PopupBase::OnOpenPopupComplete());
  StopTween();
}

void Zel_SimplePopupBase::OnCloseBefore() {
  StopTween();
  SetTransformParams(showTransformData);
}

engine::Steps Zel_SimplePopupBase::OnClosePopupStart() {
  ZEL_RUN_HOOK(Zel_PopupBase::OnClosePopupStart());
  auto done = std::make_shared<bool>(false);
  StartTween(showTransformData, hideTransformData, [done] { *done = true; });
  while (!*done) co_yield engine::NextFrame{};
}

engine::Steps Zel_SimplePopupBase::OnClosePopupComplete() {
  ZEL_RUN_HOOK(Zel_PopupBase::OnClosePopupComplete());
  StopTween();
  // Set after the tweens are stopped, so none can overwrite the final hidden values.
  SetTransformParams(hideTransformData);
}

void Zel_SimplePopupBase::OnChangedPopupActive(bool isActive) {
  if (contents) contents->gameObject()->SetActive(isActive);
}

void Zel_SimplePopupBase::OnFinalize() {
  Zel_PopupBase::OnFinalize();
  StopTween();
}

}  // namespace Zel::UI::Popup
