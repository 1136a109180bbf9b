#pragma once
// A 3D character's skeletal motions by `MotionEnum`, on the single-layer playable controller.
//
// - A request (`Play`, `CrossFade`) is only reserved; the late update of the frame starts the
//   last one made, so earlier requests of the same frame are dropped.
// - The clip's time is moved by hand in Update by the frame's scaled delta (the graph's own
//   advance is replaced by it): forward, a loop motion that reaches its length restarts exactly
//   at 0 (the overshoot is dropped); backwards, one that passes 0 goes on at t + length (the
//   overshoot is kept). A non-loop motion stops the graph at its end.
// - The end of every pass is reported with the motion, its loop flag and its direction.
// Motions are told by the clip names of the model's motion asset ("unit_mot_<6 digits>_<id>..."
// or a bare id); the first clip of an id wins, also against clips of an earlier load.
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "client/characters3d/character/character3d_motion.h"
#include "client/timeline/playable_api_controller_base.h"

namespace Ludra {

struct MotionReservation {
  static constexpr int32_t kNothing = 9999;
  int32_t ReservationMotionNameEnum = kNothing;
  bool IsCrossFade = false;
  float FadeLength = 0;
  bool IsReversePlay = false;
  std::optional<float> EvaluateTime;
};

class Character3dMotionBaseController : public PlayableApiControllerBase {
 public:
  // The late update plays a reserved motion; it runs only while one is reserved.
  Character3dMotionBaseController() { SetFrameCalls(kUpdateCall); }
  static constexpr int32_t LoopMotionFirstDigitNumber = 2;
  static bool IsLoopMotion(int32_t motionId) { return motionId % 10 == LoopMotionFirstDigitNumber; }

  std::unordered_map<int32_t, AnimationClipRef> ClipDic;
  // Replaces the base's clip-end listener: motion, loops, runs backwards.
  std::function<void(MotionEnum, bool, bool)> OnEndAnimationListener;
  MotionEnum CurrentMotionNameEnum = MotionEnum::None;
  bool IsPlayingLoopMotion = false;

  void Initialize(engine::Animator* animator) override;
  void OnUpdate() override;
  virtual void OnUpdateAnimationTime();

  void Play(MotionEnum motion, bool reverse, std::optional<float> evaluateTime = std::nullopt);
  void CrossFade(MotionEnum motion, float fadeLength, bool reverse, std::optional<float> evaluateTime = std::nullopt);
  using PlayableApiControllerBase::CrossFade;
  using PlayableApiControllerBase::Play;
  // Restarts the current motion from its first frame.
  void SetCurrentMotionFirstTime();
  // Loads the model's motion clips (asset `Get3dUnitModelPath(variationId)`); ends when they came.
  engine::Steps LoadAnimationClipEnumerator(int32_t variationId);
  // Files loaded clips by the motion id of their names (null: nothing to add).
  void AddLoadedAnimationClips(const std::optional<std::vector<AnimationClipRef>>& clips);
  // The motion id a clip name gives, or none.
  static std::optional<int32_t> MotionIdOfClipName(const std::string& name);

  const MotionReservation& reservation() const { return _reservationMotionInfo; }
  bool isReversePlay() const { return _isReversePlay; }

  void LateUpdate() override;

 private:
  void ReservationMotionPlay();

  MotionReservation _reservationMotionInfo;
  bool _isReversePlay = false;
};

}  // namespace Ludra
