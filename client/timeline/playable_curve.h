#pragma once
// A curve as timeline documents write it: {"keys": [{"time", "value", "inTangent", "outTangent",
// "inWeight", "outWeight", "weightedMode"}, ...], "preWrapMode", "postWrapMode"} (the clip
// document's curve without its path and property). A clip field of this type reads from the
// document and can still be set by code from an engine curve.
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/records.h"

namespace Ludra {

struct PlayableCurveKey {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
  float inWeight = 1.0f / 3.0f, outWeight = 1.0f / 3.0f;
  engine::WeightedMode weightedMode = engine::WeightedMode::None;
  ENGINE_RECORD(PlayableCurveKey, time, value, inTangent, outTangent, inWeight, outWeight, weightedMode)
};

struct PlayableCurve {
  std::vector<PlayableCurveKey> keys;
  engine::WrapMode preWrapMode = engine::WrapMode::Clamp, postWrapMode = engine::WrapMode::Clamp;

  PlayableCurve() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): clips are set by code from engine curves.
  PlayableCurve(const engine::AnimationCurve& curve) : preWrapMode(curve.preWrapMode()), postWrapMode(curve.postWrapMode()) {
    for (const engine::Keyframe& k : curve.keys())
      keys.push_back({k.time, k.value, k.inTangent, k.outTangent, k.inWeight, k.outWeight, k.weightedMode});
  }
  engine::AnimationCurve ToCurve() const {
    std::vector<engine::Keyframe> out;
    for (const PlayableCurveKey& k : keys) {
      engine::Keyframe key(k.time, k.value, k.inTangent, k.outTangent);
      key.inWeight = k.inWeight;
      key.outWeight = k.outWeight;
      key.weightedMode = k.weightedMode;
      out.push_back(key);
    }
    engine::AnimationCurve curve(std::move(out));
    curve.SetPreWrapMode(preWrapMode);
    curve.SetPostWrapMode(postWrapMode);
    return curve;
  }
  float Evaluate(float time) const { return ToCurve().Evaluate(time); }
  ENGINE_RECORD(PlayableCurve, keys, preWrapMode, postWrapMode)
};

}  // namespace Ludra
