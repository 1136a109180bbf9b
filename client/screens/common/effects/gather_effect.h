#pragma once
// Flies one effect object (a light, a flash) from a start point to a gather point, along three
// straight axis tweens or a cubic Bezier curve, and reports its arrival. Positions and scale
// follow the screen adjustment ratio when the effect is placed by its start position.
#include <functional>

#include "engine/anim/animation_curve.h"
#include "engine/game_object.h"
#include "engine/steps.h"

namespace Ludra {

class GatherEffect : public engine::MonoBehaviour {
 public:
  // The two inner control points of the curve.
  struct BezierKey {
    engine::Vector3 P1{0, 0, 0};
    engine::Vector3 P2{0, 0, 0};
  };

  engine::AnimationCurve _animationDefaultCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  // `animCurve` null takes the default curve. The forms without a time keep the previous one,
  // those without a key the previous key.
  void Initialize(engine::GameObject* prefab, engine::Vector3 initPos, engine::Vector3 gatherPosition, bool isStartPosition,
                  const engine::AnimationCurve* animCurve);
  void Initialize(engine::GameObject* prefab, engine::Vector3 initPos, engine::Vector3 gatherPosition, float time,
                  bool isStartPosition, const engine::AnimationCurve* animCurve);
  void Initialize(engine::GameObject* prefab, engine::Vector3 initPos, const BezierKey& bezierKey, engine::Vector3 gatherPosition,
                  bool isStartPosition, const engine::AnimationCurve* animCurve);
  void Initialize(engine::GameObject* prefab, engine::Vector3 initPos, const BezierKey& bezierKey, engine::Vector3 gatherPosition,
                  float time, bool isStartPosition, const engine::AnimationCurve* animCurve);

  void PlayEffect();
  void PlayBezierEffect();

  bool IsComplete() const { return _isComplete; }
  bool IsTweening() const { return _isTweening; }
  std::function<void()> OnComplete;
  engine::Vector3 GetInitPosition() const { return _initPosition; }
  // The effect that flies, for a flight set up before its effect had loaded.
  void SetEffectPrefab(engine::GameObject* prefab) { _effectPrefab = prefab; }
  bool HasEffectPrefab() const { return static_cast<bool>(_effectPrefab); }
  engine::Vector3 GetGatherPosition() const { return _gatherPosition; }
  // The screen adjustment ratio when placed by the start position, else 1.
  float AdjustmentScreenRatio() const;
  // The clone in flight (null before a play and after the arrival).
  engine::GameObject* Effect() const { return _effect.get(); }

  // The curve point at eased progress c: (1-c)^3 p0 + 3(1-c)^2 c p1 + 3(1-c) c^2 p2 + c^3 p3.
  static engine::Vector3 BezierPoint(float c, engine::Vector3 p0, const BezierKey& key, engine::Vector3 p3);

 private:
  engine::GameObject* CloneUnderSelf();
  engine::Steps MoveEffect();
  engine::Steps MoveBezierEffect();
  void Complete();

  engine::Ref<engine::GameObject> _effectPrefab;
  engine::Ref<engine::GameObject> _effect;
  engine::Vector3 _initPosition{0, 0, 0};
  engine::Vector3 _gatherPosition{0, 0, 0};
  engine::AnimationCurve _animationCurve;
  BezierKey _bezierKey;
  float _time = 1;
  bool _isStartPosition = false;
  bool _isComplete = false;
  bool _isTweening = false;
};

}  // namespace Ludra
