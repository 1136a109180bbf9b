/*
 * Runs an endless tween sequence on the light image, started by a coroutine and stopped by killing
 * the sequence. Starting kills the previous sequence first, so at most one drives the light. The
 * image's current scale is read at each start and serves as the base of the pulse.
 */
#include "client/ui/framework/image/image_focus_animation.h"

#include "engine/game_object.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {
namespace tw = engine::tween;

void ImageFocusAnimation::KillSequence() {
  if (_tutorialLightSequence) _tutorialLightSequence.Kill(false);
  _tutorialLightSequence = {};
}

void ImageFocusAnimation::SetLightAlpha(float a) {
  if (!_tutorialLight) return;
  engine::Color c = _tutorialLight->color();
  c.a = a;
  _tutorialLight->SetColor(c);
}

void ImageFocusAnimation::Initialize() {
  SetLightAlpha(0);
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void ImageFocusAnimation::StartAnimation() {
  // Activating the object can itself run `OnEnable` and so start the animation a second time; the
  // kill at the top of the coroutine covers that.
  Initialize();
  if (gameObject()->activeInHierarchy()) StartCoroutine(StartAnimationCore());
}

void ImageFocusAnimation::StopAnimation() {
  KillSequence();
  SetLightAlpha(0);
  // The next start reads its base scale from here, so x and y begin again at 1.
  if (_tutorialLight) _tutorialLight->transform()->SetLocalScale({1, 1, 0});
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

engine::Steps ImageFocusAnimation::StartAnimationCore() {
  KillSequence();
  if (!_tutorialLight) co_return;
  engine::Transform* t = _tutorialLight->transform();
  engine::Vector3 s = t->localScale();
  float sx = s.x, sy = s.y;
  _tutorialLight->SetNativeSize();
  t->SetLocalScale({sx, sy, 1});
  SetLightAlpha(1);
  engine::Ref<LudraImageCustom> light = _tutorialLight;
  auto seq = tw::Tweens::NewSequence();
  seq.Insert(0, tw::Scale(t, engine::Vector3{sx * _scaler, sy * _scaler, 0}, _duration).SetEase(_ease));
  // The fade takes a fixed second whatever `_duration` is: with a `_duration` of 2 the light is
  // invisible for the second half of each growth.
  seq.Insert(0, tw::Fade(_tutorialLight.get(), 0, 1.0f));
  seq.OnStepComplete([light, sx, sy] {
    if (!light) return;
    engine::Color c = light->color();
    c.a = 1;
    light->SetColor(c);
    light->transform()->SetLocalScale({sx, sy, 1});
  });
  seq.SetLoops(-1, tw::LoopType::Restart);
  seq.Play();
  _tutorialLightSequence = seq;
  co_yield engine::NextFrame{};
}

}  // namespace Ludra
