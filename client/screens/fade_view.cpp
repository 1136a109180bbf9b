/*
 * Fades a full-screen curtain in and out, and hands the main camera to a list of canvases. The
 * presenter switches the root object on before a show and off after a hide, while the view runs
 * the alpha tween between the two. Shows and hides share one tween, so the newest fade wins.
 */
#include "client/screens/fade_view.h"

#include <sstream>

#include "client/screens/parallel_steps.h"
#include "engine/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/camera/camera.h"

namespace Ludra {

// The copy constructor leaves tween_ out, so a clone never holds, or stops, the fade of the view
// it was copied from.
void FadeView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_rootObj);
  map.Remap(_canvasGroup);
  map.Remap(_background);
}

void FadeView::Initialize() {
  // The running fade is stopped first; otherwise it would go on changing the alpha after the reset
  // to 0.
  if (tween_) tween_.Kill(false);
  tween_ = {};
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  SetRootActive(false);
}

engine::Steps FadeView::FadeTo(float alpha, float duration) {
  if (tween_) tween_.Kill(false);
  tween_ = {};
  // With no canvas group there is nothing to fade, and the steps end without a wait.
  if (!_canvasGroup) co_return;
  if (duration <= 0) {
    _canvasGroup->SetAlpha(alpha);
    co_return;
  }
  // The tween is kept in the member so that a later fade or Initialize can stop it.
  tween_ = engine::tween::Fade(_canvasGroup.get(), alpha, duration).SetEase(engine::tween::Ease::Linear);
  engine::Steps wait = WaitTween(tween_);
  co_yield wait;
}

engine::Steps FadeView::ShowEnumerator(float duration) { return FadeTo(1.0f, duration); }
engine::Steps FadeView::HideEnumerator(float duration) { return FadeTo(0.0f, duration); }

void FadeView::SetBackgroundColor(const engine::Color& color) {
  if (_background) _background->SetColor(color);
}

void FadeView::SetRootActive(bool active) {
  if (_rootObj && _rootObj->activeSelf() != active) _rootObj->SetActive(active);
}

std::string FadeView::DumpState() const {
  std::ostringstream o;
  o << "FadeView(" << (IsRootActive() ? "shown" : "hidden") << " alpha=" << Alpha();
  if (_background) {
    const engine::Color c = _background->color();
    o << " color=(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
  }
  o << ")";
  return o.str();
}

void FadePresenter::Initialize() {
  if (_view) _view->Initialize();
}

engine::Steps FadePresenter::ShowEnumerator(float duration) {
  if (!_view) co_return;
  _view->SetRootActive(true);
  engine::Steps show = _view->ShowEnumerator(duration);
  co_yield show;
}

engine::Steps FadePresenter::HideEnumerator(float duration) {
  if (!_view) co_return;
  engine::Steps hide = _view->HideEnumerator(duration);
  co_yield hide;
  // A show started while this hide ran keeps the curtain up.
  if (_view && _view->Alpha() == 0.0f) _view->SetRootActive(false);
}

void FadePresenter::SetBackgroundColor(const engine::Color& color) {
  if (_view) _view->SetBackgroundColor(color);
}

void CanvasSetMainCamera::Start() {
  MonoBase::Start();
  engine::Camera* main = engine::Camera::main();
  for (auto& canvas : _canvas)
    if (canvas) canvas->SetWorldCamera(main);
}

std::string CanvasSetMainCamera::DumpState() const {
  int32_t onMain = 0;
  engine::Camera* main = engine::Camera::main();
  // A canvas without a camera is not counted when there is no main camera either, although both
  // pointers are null.
  for (const auto& canvas : _canvas)
    if (canvas && main && canvas->worldCamera() == main) ++onMain;
  return "CanvasSetMainCamera(canvases=" + std::to_string(_canvas.size()) + " onMain=" + std::to_string(onMain) + ")";
}

bool FadeView::IsRootActive() const { return _rootObj && _rootObj->activeSelf(); }

}  // namespace Ludra
