#pragma once
// The mixer's flying lights: after a mix each chosen material's light flies from its cell into the
// mixer and is absorbed there, with a sound per flight; `_complete` runs when every flight and
// absorption has ended. A small pool of gather effects, at most six flying at once.
#include <cstdint>
#include <functional>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/screens/common/effects/gather_effect.h"
#include "engine/anim/animation_curve.h"
#include "engine/steps.h"

namespace Ludra {

class DailyShopMixerEffect : public Zel::Common::MonoBase {
 public:
  // One pooled slot: in use from `Add` until its absorption completes.
  struct EffectData {
    bool IsActive = false;
    engine::Ref<GatherEffect> Controller;
    engine::Ref<engine::GameObject> Absorption;  // kept for the asset's layout; nothing sets it
  };
  static constexpr float kAbsorptionSoundDelay = 0.15f;
  static constexpr float kFlightTimeStep = 0.1f;

  DailyShopMixerEffect() = default;
  DailyShopMixerEffect(const DailyShopMixerEffect& o)
      : Zel::Common::MonoBase(o), _gatherEffect(o._gatherEffect), _endPoint(o._endPoint), _rangePosition(o._rangePosition),
        _animationDefaultCurve(o._animationDefaultCurve), _effectParent(o._effectParent), _lightPrefab(o._lightPrefab),
        _absorptionPrefab(o._absorptionPrefab), _duration(o._duration), _effectMax(o._effectMax) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<GatherEffect> _gatherEffect;
  engine::Ref<engine::Transform> _endPoint;
  engine::Ref<engine::RectTransform> _rangePosition;
  engine::AnimationCurve _animationDefaultCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Ref<engine::Transform> _effectParent;
  engine::Ref<engine::GameObject> _lightPrefab, _absorptionPrefab;
  std::vector<EffectData> _effectList;
  float _duration = 0.3f;
  int32_t _effectMax = 6;
  std::function<void()> _complete;

  // Loads the templates not set yet side by side, then calls `callBack`; a load that fails
  // leaves its template empty (those flights then end at once).
  engine::Steps LoadAssets(std::function<void()> callBack);
  void Load(std::function<void()> callBack) { StartCoroutine(LoadAssets(std::move(callBack))); }
  // Adds one flight from a world position (ignored while `_effectMax` fly); a start outside the
  // range rectangle starts near the rectangle's position instead.
  DailyShopMixerEffect* Add(engine::Vector3 start);
  // Starts every added flight and ends, calling `_complete`, once no controller is in flight.
  engine::Steps PlayEffect();
  void Play() { StartCoroutine(PlayEffect()); }
  DailyShopMixerEffect* Complete(std::function<void()> action) {
    _complete = std::move(action);
    return this;
  }
  int32_t ActiveCount() const;

 protected:
  // The system sound `MaterialAbsorption`, one per flight.
  virtual void PlayAbsorptionSound();

 private:
  engine::Steps AbsorptionSoundEnumerator();
  void Absorb(size_t slot);
};

}  // namespace Ludra
