#pragma once
// The records screens and the story player hand to the 2D portraits: a motion set (body, eye and
// mouth motion ids), where a portrait goes on the canvas, and a motion request with its
// restart flag.
#include <cstdint>

#include "engine/math.h"

namespace Ludra {

// Body, eye and mouth motion ids of a portrait; -1 leaves that part without a motion.
struct CubismMotionSet {
  int32_t BodyMotionId = -1;
  int32_t EyeMotionId = -1;
  int32_t MouthMotionId = -1;
  bool operator==(const CubismMotionSet&) const = default;

  CubismMotionSet() = default;
  constexpr CubismMotionSet(int32_t body, int32_t eye, int32_t mouth)
      : BodyMotionId(body), EyeMotionId(eye), MouthMotionId(mouth) {}
  // From an episode's motion-set master row (its body, eye and mouth animation ids).
  template <class EpisodeMotionSetRow>
  requires requires(const EpisodeMotionSetRow& r) {
    r.BodyAnimId();
    r.EyeAnimId();
    r.MouthAnimId();
  }
  explicit CubismMotionSet(const EpisodeMotionSetRow& row)
      : CubismMotionSet(row.BodyAnimId(), row.EyeAnimId(), row.MouthAnimId()) {}
};

// Which portrait a screen shows and where: its anchored position on the portrait canvas.
struct CubismCharacterPlacement {
  int32_t CharacterId = 0;
  int32_t VariationId = 1;
  engine::Vector2 CubismCharacterPosition{0, 0};
};
// The navigator's name for the same record.

// A motion request: body, eye and mouth ids, and whether motions equal to those already asked
// for start again.
struct NavigatorMotionIdSet {
  int32_t BodyAnimId = -1;
  int32_t EyeAnimId = -1;
  int32_t MouthAnimId = -1;
  bool IsOverrideEqualAnimation = false;

  NavigatorMotionIdSet() = default;
  NavigatorMotionIdSet(int32_t bodyAnimId, int32_t eyeAnimId, int32_t mouthAnimId, bool isOverrideEqualAnimation)
      : BodyAnimId(bodyAnimId), EyeAnimId(eyeAnimId), MouthAnimId(mouthAnimId),
        IsOverrideEqualAnimation(isOverrideEqualAnimation) {}
  NavigatorMotionIdSet(const CubismMotionSet& set, bool isOverrideEqualAnimation)
      : NavigatorMotionIdSet(set.BodyMotionId, set.EyeMotionId, set.MouthMotionId, isOverrideEqualAnimation) {}
  // From an episode motion-set master model (its body, eye and mouth animation ids).
  template <class EpisodeMotionSetModel>
  requires requires(const EpisodeMotionSetModel& m) {
    m.BodyAnimId();
    m.EyeAnimId();
    m.MouthAnimId();
  }
  NavigatorMotionIdSet(const EpisodeMotionSetModel& model, bool isOverrideEqualAnimation)
      : NavigatorMotionIdSet(model.BodyAnimId(), model.EyeAnimId(), model.MouthAnimId(), isOverrideEqualAnimation) {}
  CubismMotionSet MotionSet() const { return {BodyAnimId, EyeAnimId, MouthAnimId}; }
};

}  // namespace Ludra
