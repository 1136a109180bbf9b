#include "client/battle/presentation/stage/wave_change_gradation.h"

#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

// --- gradation

void WaveChangeGradationView::Park() {
  if (engine::Transform* t = gradationRoot.get()) {
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({RestPositionX, p.y, p.z});
  }
}

void WaveChangeGradationView::Initialize() {
  gameObject()->SetActive(false);
  Park();
}

engine::Steps WaveChangeGradationView::ShowEnumerator() {
  engine::Transform* t = gradationRoot.get();
  if (!t) co_return;
  _tween.Kill();
  Park();
  _tween = engine::tween::LocalMoveX(t, CoverPositionX, MoveDuration);
  auto done = _tween.WaitForCompletion();
  co_yield done;
}

engine::Steps WaveChangeGradationView::HideEnumerator() {
  engine::Transform* t = gradationRoot.get();
  if (!t) co_return;
  _tween.Kill();
  _tween = engine::tween::LocalMoveX(t, EndPositionX, MoveDuration);
  auto done = _tween.WaitForCompletion();
  co_yield done;
  Park();
}

void WaveChangeGradationPresenter::Initialize() {
  if (auto* v = view.get()) v->Initialize();
}
engine::Steps WaveChangeGradationPresenter::ShowEnumerator() {
  if (auto* v = view.get()) {
    engine::Steps show = v->ShowEnumerator();
    co_yield show;
  }
}
engine::Steps WaveChangeGradationPresenter::HideEnumerator() {
  if (auto* v = view.get()) {
    engine::Steps hide = v->HideEnumerator();
    co_yield hide;
  }
}

// --- finish title

void InGameFinishTitleView::Initilize() { CanvasGroupUtility::SetCanvasGroupAlphaActive(canvasGroup.get(), true); }

engine::Steps InGameFinishTitleView::HideEnumerator() {
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) co_return;
  engine::tween::Tween t = engine::tween::Fade(group, 0, FinishTitleHideDuration);
  auto done = t.WaitForCompletion();
  co_yield done;
}

}  // namespace Ludra
