#pragma once
// The tween library: values, transforms and rectangles moved over time by the engine clock, with
// eases, delays, loops and callbacks, and sequences that place tweens, intervals and callbacks
// on one timeline.
//
//   auto s = tween::Tweens::NewSequence();
//   s.Append(tween::LocalMove(t, {0, 100, 0}, 0.25f))
//    .Join(tween::Scale(t, 1.2f, 0.25f))
//    .AppendCallback([] { ... });
//
// Timing rules (every test relies on them):
// - Every live tween is advanced once per frame in the engine's Update phase, after the
//   behaviours' Update and before step sequences resume: values set by tweens are seen by the
//   sequences and late updates of the same frame, and a sequence waiting for a tween's completion
//   resumes in the frame the tween completes.
// - A new tween (autoplay on) starts playing on the frame after the one it was made in; its
//   first advance is by that frame's whole delta time.
// - Scaled tweens advance by the scaled delta time, unscaled ones (`SetUpdate(true)`) by the
//   real frame time, so they run on while the time scale is 0.
// - Start values are read when a tween starts (after its delay), not when it is made.
// - Callbacks of one advance run in this order: start, play, (values applied), update, step
//   complete (once per loop ended), complete, kill (when auto-kill removes it).
// - A tween placed in a sequence belongs to it: the sequence drives it, and it can no longer be
//   played, paused or killed alone. A sequence placed in another, or one that has started, takes
//   no further steps: they are ignored.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/steps.h"
#include "engine/tween/ease.h"

namespace engine {
class AnimationCurve;
class Transform;
class RectTransform;
}  // namespace engine

namespace engine::tween {

enum class LoopType : int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };
// Fast: each Euler axis turns the shorter way (never beyond 360 degrees). FastBeyond360: the
// Euler angles move straight to the given values, so 720 turns twice.
enum class RotateMode : int32_t { Fast = 0, FastBeyond360 = 1 };
enum class PathType : int32_t { Linear = 0, CatmullRom = 1, CubicBezier = 2 };

namespace detail {
class TweenCore;
}

// Options, callbacks and control shared by single tweens and sequences. Every call on an empty
// handle does nothing (and the queries answer "not active").
template <class Self>
class TweenApi {
 public:
  Self SetEase(Ease ease) const;
  // Eases by a curve read from its first to its last key time (progress 0..1 maps onto it).
  Self SetEase(const AnimationCurve& curve) const;
  Self SetEase(std::function<float(float)> eased_progress) const;
  Self SetDelay(float seconds) const;
  // -1 loops for ever. A tween placed in a sequence plays its loops there (endless counts as 1).
  Self SetLoops(int32_t loops, LoopType type = LoopType::Restart) const;
  Self SetUpdate(bool ignore_time_scale) const;
  // The target for kills and queries by target. An engine object as target also ends the tween
  // (without callbacks) once the object is destroyed.
  Self SetTarget(const Object* target) const;
  Self SetTarget(const void* target) const;
  Self SetId(std::string id) const;
  Self SetId(int64_t id) const;
  // The end value is read as an offset from the start value.
  Self SetRelative(bool relative = true) const;
  // Plays from the given value to the current one (`relative`: from current + given).
  Self From(bool relative = false) const;
  Self SetAutoKill(bool auto_kill) const;
  // false: the tween waits paused until `Play`. Only before its first advance.
  Self SetAutoPlay(bool auto_play) const;

  Self OnStart(std::function<void()> fn) const;
  Self OnPlay(std::function<void()> fn) const;
  Self OnUpdate(std::function<void()> fn) const;
  Self OnStepComplete(std::function<void()> fn) const;
  Self OnComplete(std::function<void()> fn) const;
  Self OnKill(std::function<void()> fn) const;

  void Play() const;
  void Pause() const;
  void TogglePause() const;
  void Restart(bool include_delay = true) const;
  void Rewind(bool include_delay = true) const;
  // With `complete` the tween first jumps to its end and raises its completion.
  void Kill(bool complete = false) const;
  // Jumps to the end and raises completion (never for endless loops). `with_callbacks` also runs
  // the callbacks placed inside a sequence that the jump passes.
  void Complete(bool with_callbacks = false) const;
  // Moves to `to` seconds (loops included, delay excluded) without running sequence callbacks.
  void Goto(float to, bool and_play = false) const;

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Elapsed(bool include_loops = true) const;
  float Duration(bool include_loops = true) const;  // endless loops: infinity
  float Delay() const;
  int32_t Loops() const;
  int32_t CompletedLoops() const;
  // A wait for step sequences: ends once the tween completes or is killed.
  std::shared_ptr<CustomYieldInstruction> WaitForCompletion() const;

 private:
  const Self& self() const { return static_cast<const Self&>(*this); }
};

class Tween : public TweenApi<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  explicit operator bool() const { return static_cast<bool>(core_); }
  bool operator==(const Tween& o) const { return core_ == o.core_; }
  detail::TweenCore* core() const { return core_.get(); }
  const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }

 private:
  std::shared_ptr<detail::TweenCore> core_;
};

class Sequence : public TweenApi<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  operator Tween() const { return Tween(core_); }
  explicit operator bool() const { return static_cast<bool>(core_); }
  bool operator==(const Sequence& o) const { return core_ == o.core_; }
  detail::TweenCore* core() const { return core_.get(); }

  // Places `t` at the current end.
  Sequence Append(const Tween& t) const;
  // Places `t` where the element placed last was placed (0 when nothing was placed yet).
  Sequence Join(const Tween& t) const;
  Sequence Insert(float at, const Tween& t) const;
  // Places `t` at 0 and moves everything else later by its length.
  Sequence Prepend(const Tween& t) const;
  Sequence AppendInterval(float seconds) const;
  Sequence PrependInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> fn) const;
  Sequence InsertCallback(float at, std::function<void()> fn) const;
  // Whether steps can still be added (not nested, not started, not killed).
  bool IsOpen() const;

 private:
  std::shared_ptr<detail::TweenCore> core_;
};

// The library's global operations.
class Tweens {
 public:
  static Sequence NewSequence();
  // Kill the top-level tweens with that target or id; the number killed.
  static int32_t Kill(const Object* target, bool complete = false);
  static int32_t Kill(const void* target, bool complete = false);
  static int32_t KillById(const std::string& id, bool complete = false);
  static int32_t KillById(int64_t id, bool complete = false);
  static int32_t KillAll(bool complete = false);
  static int32_t Complete(const Object* target, bool with_callbacks = false);
  static int32_t Complete(const void* target, bool with_callbacks = false);
  // Whether a live tween has that target / id (with `playing_only`, only one that plays).
  static bool IsTweening(const Object* target, bool playing_only = false);
  static bool IsTweening(const void* target, bool playing_only = false);
  static bool IsTweeningId(const std::string& id, bool playing_only = false);
  static std::vector<Tween> TweensByTarget(const Object* target);
  static std::vector<Tween> TweensByTarget(const void* target);
  static std::vector<Tween> TweensById(const std::string& id);
  static int32_t ActiveCount();  // live top-level tweens
  static int32_t PlayingCount();
  // Seeds the random source of the shake tweens (reset to a fixed seed with each engine run).
  static void SetRandomSeed(uint32_t seed);
  // Whether new tweens play by themselves / are killed once complete (both true by default and
  // again with each engine run).
  static void SetDefaultAutoPlay(bool v);
  static void SetDefaultAutoKill(bool v);
};

// ---- Value tweens through a getter and a setter -----------------------------------------------
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<double()> get, std::function<void(double)> set, double end, float duration);
// Integers land on the nearest whole value (halves to even).
Tween To(std::function<int32_t()> get, std::function<void(int32_t)> set, int32_t end, float duration);
Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Only the alpha channel moves; the colour channels are read afresh at every step.
Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float end, float duration);
// A constant start value: from `from` to `end`, whatever the target holds.
Tween FromTo(float from, float end, std::function<void(float)> set, float duration);

// ---- Transform tweens (target: the transform; snapping rounds to whole units) ------------------
Tween LocalMove(Transform* t, Vector3 to, float duration, bool snapping = false);
Tween LocalMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMoveY(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMoveZ(Transform* t, float to, float duration, bool snapping = false);
Tween Move(Transform* t, Vector3 to, float duration, bool snapping = false);
Tween MoveX(Transform* t, float to, float duration, bool snapping = false);
Tween MoveY(Transform* t, float to, float duration, bool snapping = false);
Tween MoveZ(Transform* t, float to, float duration, bool snapping = false);
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Scale(Transform* t, float to, float duration);
Tween ScaleX(Transform* t, float to, float duration);
Tween ScaleY(Transform* t, float to, float duration);
Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
// Spherical interpolation: the shortest way between the two rotations.
Tween LocalRotateQuaternion(Transform* t, Quaternion to, float duration);
Tween RotateQuaternion(Transform* t, Quaternion to, float duration);
// Turns the transform to face a world point (read when the tween starts), on all axes.
Tween LookAt(Transform* t, Vector3 world_point, float duration, Vector3 up = Vector3::up());
Tween AnchorPos(RectTransform* t, Vector2 to, float duration, bool snapping = false);
Tween AnchorPosX(RectTransform* t, float to, float duration, bool snapping = false);
Tween AnchorPosY(RectTransform* t, float to, float duration, bool snapping = false);
Tween SizeDelta(RectTransform* t, Vector2 to, float duration, bool snapping = false);
// Width / height of the rectangle, kept relative to its current anchors.
Tween Width(RectTransform* t, float to, float duration);
Tween Height(RectTransform* t, float to, float duration);
// Shakes the local position around its start: about `vibrato` moves per second, each turned up
// to `randomness` degrees from the reverse of the previous one; with `fade_out` the strength
// falls to 0. Ends where it started. Linear ease unless another is set.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int32_t vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fade_out = true);
Tween ShakePosition(Transform* t, float duration, float strength = 1, int32_t vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fade_out = true);
// One jump of the local position: up by `height` and back down over the whole duration (a
// parabola in the eased progress), ending exactly where it started. Default ease unless another
// is set.
Tween LocalJump(Transform* t, float height, float duration);
// Moves along a path from the current position through `points` at constant speed. For
// `CubicBezier` the points come in threes: a waypoint, then the control point leaving the
// previous waypoint, then the control point arriving at this one. `resolution`: samples per
// segment used to measure the length.
Tween Path(Transform* t, std::vector<Vector3> points, float duration, PathType type = PathType::Linear, int32_t resolution = 10);
Tween LocalPath(Transform* t, std::vector<Vector3> points, float duration, PathType type = PathType::Linear,
                int32_t resolution = 10);

}  // namespace engine::tween
