#pragma once
// Internal: the state machine behind every tween handle. Not for use outside engine/tween.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/tween/tween.h"

namespace engine::tween::detail {

class SequenceCore;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  virtual ~TweenCore() = default;

  // Fields read at every advance come first, so that one tween's hot state shares few cache
  // lines.
  bool killed = false;
  bool nested = false;
  bool playing = true;
  bool complete = false;
  bool started = false;      // start values read
  bool start_fired = false;  // OnStart ran
  bool play_pending = true;  // OnPlay runs at the next advance
  bool delay_done = false;
  bool ignore_time_scale = false;
  bool auto_kill = true;
  bool watch_target = false;
  bool relative = false;
  bool is_from = false;
  bool from_relative = false;
  LoopType loop_type = LoopType::Restart;
  Ease ease = kDefaultEase;
  int32_t loops = 1;
  int64_t created_frame = 0;
  double duration = 0;
  double delay = 0;
  double delay_elapsed = 0;
  double position = 0;  // within the current loop
  int64_t completed_loops = 0;
  double cycle_from = -1;  // position reached in this loop; -1: nothing of it applied yet
  Ref<Object> target_ref;
  std::function<float(float)> custom_ease;
  std::function<void()> on_update;

  // Settings read rarely.
  std::function<void()> on_start, on_play, on_step_complete, on_complete, on_kill;
  std::string id;
  const void* target = nullptr;

  double TotalDuration() const { return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops; }
  double FullPosition() const { return complete ? TotalDuration() : completed_loops * duration + position; }
  // Length inside a sequence: delay plus every loop (endless counts as one).
  double NestedSpan() const { return delay + duration * (loops < 1 ? 1 : loops); }
  float EasedFraction(float linear) const;

  // One frame of a top-level tween.
  void Advance(double dt);
  // Moves to `target` seconds (loops included). `fire`: this tween's own callbacks; `internal`:
  // callbacks inside a sequence and of its nested tweens.
  void GotoFull(double target, bool fire, bool internal);
  // Driven by a parent sequence at local time `t` (delay included).
  void GotoNested(double t, bool internal);
  // Back to the start of the first loop, values included, without callbacks.
  void RewindSilently();
  void KillNow(bool complete_first);
  // Drops the callbacks and value functions of a killed tween (and its steps), so that a
  // callback holding its own tween's handle does not keep it alive. Never while one runs.
  virtual void Release();
  bool TargetGone() const { return watch_target && !target_ref; }

 protected:
  friend class SequenceCore;
  virtual void Startup() = 0;
  // Applies the part of loop `cycle` from `from` to `to` (positions within the loop).
  virtual void ApplyCycle(double from, double to, int64_t cycle, bool internal) = 0;
  // Prepares a new loop that restarts from the beginning.
  virtual void RewindCycle() {}
  void Call(const std::function<void()>& fn);
};

class SequenceCore : public TweenCore {
 public:
  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
  };
  SequenceCore() { ease = Ease::Linear; }
  std::vector<Item> items;
  double last_insert = 0;

  bool IsOpen() const { return !nested && !started && !killed; }
  bool Adopt(const std::shared_ptr<TweenCore>& t);
  void Place(double at, std::shared_ptr<TweenCore> t);
  void KillChildren();
  void Release() override;

 protected:
  void Startup() override;
  void ApplyCycle(double from, double to, int64_t cycle, bool internal) override;
  void RewindCycle() override;
};

// Adds a freshly made tween to the manager (it starts on the next frame).
void Register(const std::shared_ptr<TweenCore>& t);

}  // namespace engine::tween::detail
