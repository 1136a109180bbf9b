/*
 * Clones a template under the component's own transform and moves the clone in a coroutine, with
 * one tween per axis or with a curve point worked out each frame. Initialize stores the settings,
 * a play method makes the clone and starts the coroutine, and the coroutine ends in Complete,
 * which destroys the clone and calls the listener. The settings must be in place before a play,
 * because the coroutines read them from the fields. Both coroutines share _isTweening, so one move
 * runs at a time.
 */
#include "client/screens/common/effects/gather_effect.h"

#include "client/screens/screen_setting.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/application.h"
#include "engine/time.h"
#include "engine/tween/tween.h"

namespace Ludra {

// The other forms end up here and then set _bezierKey or _time. It clears _isComplete but leaves
// _isTweening alone, so a running move stays marked as running.
void GatherEffect::Initialize(engine::GameObject* prefab, engine::Vector3 initPos, engine::Vector3 gatherPosition,
                              bool isStartPosition, const engine::AnimationCurve* animCurve) {
  _effectPrefab = prefab;
  _initPosition = initPos;
  _gatherPosition = gatherPosition;
  _isStartPosition = isStartPosition;
  _animationCurve = animCurve ? *animCurve : _animationDefaultCurve;
  _isComplete = false;
}

void GatherEffect::Initialize(engine::GameObject* prefab, engine::Vector3 initPos, engine::Vector3 gatherPosition, float time,
                              bool isStartPosition, const engine::AnimationCurve* animCurve) {
  Initialize(prefab, initPos, gatherPosition, isStartPosition, animCurve);
  _time = time;
}

void GatherEffect::Initialize(engine::GameObject* prefab, engine::Vector3 initPos, const BezierKey& bezierKey,
                              engine::Vector3 gatherPosition, bool isStartPosition, const engine::AnimationCurve* animCurve) {
  Initialize(prefab, initPos, gatherPosition, isStartPosition, animCurve);
  _bezierKey = bezierKey;
}

void GatherEffect::Initialize(engine::GameObject* prefab, engine::Vector3 initPos, const BezierKey& bezierKey,
                              engine::Vector3 gatherPosition, float time, bool isStartPosition,
                              const engine::AnimationCurve* animCurve) {
  Initialize(prefab, initPos, bezierKey, gatherPosition, isStartPosition, animCurve);
  _time = time;
}

float GatherEffect::AdjustmentScreenRatio() const {
  if (!_isStartPosition) return 1.0f;
  return ScreenSettingRepository::GetAdjustmentScreenRatio(engine::Screen::width(), engine::Screen::height());
}

engine::Vector3 GatherEffect::BezierPoint(float c, engine::Vector3 p0, const BezierKey& key, engine::Vector3 p3) {
  float u = 1.0f - c;
  // The four weights add up to 1; at c = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  return p0 * (u * u * u) + key.P1 * (3.0f * u * u * c) + key.P2 * (3.0f * u * c * c) + p3 * (c * c * c);
}

engine::GameObject* GatherEffect::CloneUnderSelf() {
  engine::GameObject* clone = engine::Instantiate(_effectPrefab.get(), transform());
  _effect = clone;
  return clone;
}

void GatherEffect::PlayEffect() {
  if (!_effectPrefab) return;
  float r = AdjustmentScreenRatio();
  engine::GameObject* clone = CloneUnderSelf();
  // Multiplies the clone's own scale instead of replacing it: a scale of 2 at ratio 0.5 becomes 1.
  clone->transform()->SetLocalScale(clone->transform()->localScale() * r);
  clone->transform()->SetLocalPosition(_initPosition * r);
  clone->SetActive(true);
  StartCoroutine(MoveEffect());
}

void GatherEffect::PlayBezierEffect() {
  if (!_effectPrefab) return;
  float r = AdjustmentScreenRatio();
  _initPosition = _initPosition * r;
  engine::GameObject* clone = CloneUnderSelf();
  clone->transform()->SetPositionAndRotation(_initPosition, engine::Quaternion::identity());
  clone->transform()->SetLocalScale(clone->transform()->localScale() * r);
  clone->SetActive(true);
  StartCoroutine(MoveBezierEffect());
}

engine::Steps GatherEffect::MoveEffect() {
  if (_isTweening) co_return;
  _isTweening = true;
  engine::Transform* t = _effect->transform();
  auto x = engine::tween::MoveX(t, _gatherPosition.x, _time).SetEase(_animationCurve);
  auto y = engine::tween::MoveY(t, _gatherPosition.y, _time).SetEase(_animationCurve);
  auto z = engine::tween::MoveZ(t, _gatherPosition.z, _time).SetEase(_animationCurve);
  std::shared_ptr<engine::CustomYieldInstruction> waitX = x.WaitForCompletion();
  // The tweens run side by side, so the waits in turn last about as long as one tween, not three.
  co_yield waitX;
  std::shared_ptr<engine::CustomYieldInstruction> waitY = y.WaitForCompletion();
  co_yield waitY;
  std::shared_ptr<engine::CustomYieldInstruction> waitZ = z.WaitForCompletion();
  co_yield waitZ;
  // Cleared before Complete, so that a listener can start the next play without being turned away
  // by the guard above.
  _isTweening = false;
  Complete();
}

engine::Steps GatherEffect::MoveBezierEffect() {
  if (_isTweening) co_return;
  _isTweening = true;
  float start = engine::Time::time();
  float r = AdjustmentScreenRatio();
  // With _time at 0 the body never runs, which also avoids dividing by zero, and the flight
  // completes at once.
  for (float elapsed = 0; elapsed < _time; elapsed = engine::Time::time() - start) {
    float c = _animationCurve.Evaluate(elapsed / _time);
    if (_effect) _effect->transform()->SetPosition(BezierPoint(c, _initPosition, _bezierKey, _gatherPosition) * r);
    co_yield engine::WaitForEndOfFrame{};
  }
  _isTweening = false;
  Complete();
}

void GatherEffect::Complete() {
  if (!_effect) return;
  engine::Object::Destroy(_effect.get());
  // Cleared before the listener runs, so a clone made by a play inside the listener is not lost
  // from _effect afterwards.
  _effect = nullptr;
  _isComplete = true;
  if (OnComplete) OnComplete();
}

}  // namespace Ludra
