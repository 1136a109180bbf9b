/*
 * Runs the engine's tweens: an Update hook ticks the list of live top-level tweens and moves each
 * along its timeline. Advance takes off the delay and passes the rest to GotoFull, which handles
 * start, loops and callbacks and has ApplyCycle write the value or move a sequence's children. A
 * tween adopted by a sequence leaves the list and is moved by its parent. A kill just marks a
 * tween; the sweep at the end of a tick drops it and frees its functions. The shortcuts and
 * handles further down build these cores and set their fields.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/anim/animation_curve.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween/tween_core.h"
#include "engine/run_reset_value.h"

namespace engine::tween {

namespace detail {

namespace {

// A new manager starts from this seed, so the shakes repeat from run to run until SetRandomSeed is
// called.
constexpr uint32_t kDefaultSeed = 5489u;

// The live top-level tweens of the running engine, advanced from one Update-phase hook.
struct Manager {
  // Holds a reference to each tween, so one runs on when its handle is dropped. Entries are erased
  // only in the sweep of Tick, which keeps indexes valid while callbacks run.
  std::vector<std::shared_ptr<TweenCore>> active;
  std::mt19937 rng{kDefaultSeed};
  bool auto_play = true;
  bool auto_kill = true;
  // Set when the list may hold a killed or adopted tween; without it a tick skips the sweep.
  bool dirty = false;

  Manager() = default;
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;
  // The tweens of a run that ends are killed, also where a handle still holds one.
  ~Manager() {
    // Sets the flag directly instead of calling KillNow, so on_kill does not run for a tween that
    // ends with its run.
    for (auto& t : active) {
      t->killed = true;
      t->Release();
    }
  }

  void Tick() {
    const int64_t frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Goes by index and reads the size anew each time, because a callback may register a tween and
    // make the vector reallocate. The raw pointer stays good, as nothing is erased before the
    // sweep.
    for (size_t i = 0; i < active.size(); ++i) {
      TweenCore* t = active[i].get();
      if (t->killed || t->nested) {
        dirty = true;
        continue;
      }
      // A tween made in frame 7 gets its first time step in frame 8, wherever in frame 7 it was
      // made.
      if (t->created_frame >= frame) continue;
      // A tween whose object is gone ends without on_kill or any other callback.
      if (t->TargetGone()) {
        t->killed = true;
        dirty = true;
        continue;
      }
      if (!t->complete && t->playing) t->Advance(t->ignore_time_scale ? unscaled : scaled);
      // Tests `complete` apart from `playing`, so a paused tween that a jump brought to its end is
      // also killed here.
      if (!t->killed && t->complete && t->auto_kill) t->KillNow(false);
      if (t->killed) dirty = true;
    }
    if (dirty) {
      // A killed tween gives up its functions here. An adopted one only leaves the list, since its
      // sequence still needs its setter and callbacks.
      std::erase_if(active, [](const std::shared_ptr<TweenCore>& t) {
        if (t->killed && !t->nested) t->Release();
        return t->killed || t->nested;
      });
      dirty = false;
    }
  }

  // Tweens added during the walk are not visited, and each one is tested just before its turn,
  // because the callback of an earlier one may have killed it.
  template <class Fn>
  void ForEachLive(Fn&& fn) {
    auto copy = active;  // callbacks of a kill may add or remove tweens
    for (auto& t : copy)
      if (!t->killed && !t->nested) fn(t);
  }
};

// Declared ahead because the frame hook below calls it, while its body needs g_tween_manager.
Manager& M();

// Made at every run start, which adds the run's frame hook.
RunResetValue<Manager, RunResetAtExit::kKept> g_tween_manager{[](Manager&) {
                                                                if (Engine::Exists())
                                                                  Engine::Current().AddFrameHook(FramePhase::Update,
                                                                                                 [] { M().Tick(); });
                                                              },
                                                              kMadeAtRunStart};

Manager& M() { return *g_tween_manager; }

// Keeps the upper 24 bits, which a float holds exactly, and divides by 2^24: the result runs from
// 0 to just below 1 and cannot round up to 1.
float RandomUnit() { return static_cast<float>(M().rng() >> 8) * (1.0f / 16777216.0f); }

}  // namespace

// Copies the defaults at creation, so a later SetDefaultAutoPlay or SetDefaultAutoKill leaves
// existing tweens as they are.
void Register(const std::shared_ptr<TweenCore>& t) {
  t->created_frame = Engine::Exists() ? Time::frameCount() : 0;
  t->playing = M().auto_play;
  t->auto_kill = M().auto_kill;
  M().active.push_back(t);
}

// A custom function wins over the named ease, which is why setting a named ease has to clear it.
float TweenCore::EasedFraction(float linear) const { return custom_ease ? custom_ease(linear) : Evaluate(ease, linear); }

namespace {

// A jump that completes a sequence at once (Complete, Kill(true)) collects the completions of
// the steps it finishes, and the sequence callbacks it passes, with the time each would have
// come on the sequence's timeline; they run in that order before the sequence's own.
struct CompletionSink {
  struct Entry {
    int64_t at;  // microseconds on the outer timeline, so that sums of floats tie as they should
    size_t order;
    std::shared_ptr<TweenCore> tween;       // its on_complete, or
    const std::function<void()>* callback;  // a sequence callback
  };
  // The sequence whose GotoFull runs the collected callbacks; the steps inside it only add
  // entries.
  TweenCore* owner = nullptr;
  double origin = 0;  // where the sequence being applied starts on the outer timeline
  std::vector<Entry> entries;

  // Rounding makes equal moments equal: 0.1f + 0.2f and 0.3f differ as doubles, yet both give
  // 300000. The stable sort then leaves them in the order they were noted.
  void Note(double time, std::shared_ptr<TweenCore> t, const std::function<void()>* cb) {
    entries.push_back({std::llround(time * 1e6), entries.size(), std::move(t), cb});
  }
};
// Set only while a sequence makes a completing jump. GotoFull and SequenceCore::ApplyCycle look at
// it to see whether completions have to wait.
CompletionSink* g_sink = nullptr;

// Runs `jump` with a sink when `t` is a top-level sequence, then the collected callbacks.
template <class Jump>
void CompleteWithSteps(TweenCore* t, Jump&& jump) {
  // With a sink already open, or a tween that has no steps to put in order, the jump runs without
  // a sink of its own.
  if (g_sink || t->nested || !dynamic_cast<SequenceCore*>(t)) {
    jump();
    return;
  }
  CompletionSink sink;
  sink.owner = t;
  g_sink = &sink;
  try {
    jump();
  } catch (...) {
    // The sink lives in this stack frame, so the global pointer must be cleared before an
    // exception leaves it.
    g_sink = nullptr;
    throw;
  }
  g_sink = nullptr;
}

}  // namespace

// Stops exceptions here, so that one failing callback cannot break off the tick for the other
// tweens or leave GotoFull half way.
void TweenCore::Call(const std::function<void()>& fn) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogError("a tween callback failed");
  }
}

// Time beyond the delay counts for the tween itself: with a delay of 0.5, 0.4 already waited and
// dt = 0.25, the tween starts 0.15 s in rather than at 0.
void TweenCore::Advance(double dt) {
  if (!delay_done) {
    delay_elapsed += dt;
    if (delay_elapsed < delay) return;
    dt = delay_elapsed - delay;
    delay_done = true;
  }
  GotoFull(FullPosition() + dt, true, true);
}

// Moves to `target` seconds, counted over all loops and without the delay. `fire` lets this
// tween's own callbacks run; `internal` is passed down and lets a sequence run its callback items
// and the callbacks of its children. Each step may run user code that kills the tween, so `killed`
// is tested again after each one.
void TweenCore::GotoFull(double target, bool fire, bool internal) {
  if (killed) return;
  // Happens once, on the first move of any kind, even a silent one. The start values are therefore
  // read after the delay, and a later rewind does not read them again.
  if (!started) {
    started = true;
    Startup();
    if (killed) return;
  }
  if (fire && !start_fired) {
    start_fired = true;
    Call(on_start);
    if (killed) return;
  }
  if (fire && play_pending) {
    play_pending = false;
    Call(on_play);
    if (killed) return;
  }
  // Kept so that on_complete runs only on the change to complete, not on another move to the end.
  const bool was_complete = complete;
  const double total = TotalDuration();
  target = std::clamp(target, 0.0, total);
  int64_t steps = 0;
  // A Yoyo cycle goes on from where the last one ended, so only the other loop types put the
  // children back between cycles.
  const bool restart_loops = loop_type != LoopType::Yoyo;
  if (duration <= 0) {
    // No length: every forward move ends a loop at once (endless loops end one per move, so
    // that they cannot spin for ever inside one frame).
    if (!complete) {
      ApplyCycle(cycle_from, 0, completed_loops, internal);
      if (killed) return;
      if (loops < 0) {
        steps = 1;
        ++completed_loops;
        if (restart_loops) RewindCycle();
        // -1 stands for before the start: a sequence item at 0 counts as passed only when the move
        // comes from below 0. Yoyo uses 0, since its last cycle already touched this point.
        cycle_from = restart_loops ? -1 : 0;
      } else {
        // All remaining loops end in this one move, and each still gets its on_step_complete: 3
        // loops with none done give 3 steps.
        steps = std::max<int64_t>(loops - completed_loops, 1);
        completed_loops = loops;
        complete = true;
        cycle_from = 0;
      }
      position = 0;
    }
  } else if (target >= FullPosition()) {
    // Ends one cycle per pass, so that a large step skips no loop end. With duration 2, 3 loops
    // and target 5, the ends at 2 and 4 are applied and the third cycle stops at p = 1.
    while (true) {
      const int64_t c = completed_loops;
      const double end = static_cast<double>(c + 1) * duration;
      if (target >= end) {
        ApplyCycle(cycle_from, duration, c, internal);
        if (killed) return;
        ++steps;
        completed_loops = c + 1;
        // The end position is kept instead of wrapping to 0, so that the last value stays in
        // place.
        if (loops >= 0 && completed_loops >= loops) {
          position = duration;
          cycle_from = duration;
          complete = true;
          break;
        }
        position = 0;
        if (restart_loops) {
          RewindCycle();
          cycle_from = -1;
        } else {
          cycle_from = 0;
        }
        if (killed) return;
        continue;
      }
      const double p = target - static_cast<double>(c) * duration;
      ApplyCycle(cycle_from, p, c, internal);
      if (killed) return;
      position = p;
      cycle_from = p;
      break;
    }
  } else {
    int64_t c = static_cast<int64_t>(std::floor(target / duration));
    if (loops >= 0 && c >= loops) c = loops - 1;
    const double p = target - static_cast<double>(c) * duration;
    // At completion completed_loops equals loops, one past the last cycle, so the cycle on show is
    // loops - 1.
    const int64_t cur_c = complete ? loops - 1 : completed_loops;
    if (c == cur_c) {
      ApplyCycle(cycle_from, p, c, internal);
    } else {
      // Going back into an earlier cycle resets the children and replays that cycle from before
      // its start, without callbacks. With duration 2, 3 loops, complete, and target 3: c = 1, p =
      // 1 and cur_c = 2, so this branch is taken.
      RewindCycle();
      ApplyCycle(-1, p, c, false);
    }
    if (killed) return;
    // Cleared so that the tween can run to its end again and call on_complete once more.
    complete = false;
    completed_loops = c;
    position = p;
    cycle_from = p;
  }
  if (g_sink && nested) {
    // A step finished by a completing jump: its completion waits for its place in time.
    if (complete && !was_complete && !killed) g_sink->Note(g_sink->origin + TotalDuration(), shared_from_this(), nullptr);
    // The completion above is noted before this test, so a child's on_complete still runs when the
    // jump keeps its other callbacks silent.
    if (!fire) return;
    Call(on_update);
    for (int64_t i = 0; i < steps && !killed; ++i) Call(on_step_complete);
    return;
  }
  if (g_sink && g_sink->owner == this) {
    CompletionSink* sink = g_sink;
    g_sink = nullptr;  // callbacks that start their own jumps get their own sinks
    std::stable_sort(sink->entries.begin(), sink->entries.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    for (auto& e : sink->entries) {
      // A callback may kill the sequence; the remaining entries are then dropped.
      if (killed) break;
      if (e.tween) {
        if (!e.tween->killed) Call(e.tween->on_complete);
      } else {
        Call(*e.callback);
      }
    }
    sink->entries.clear();
    g_sink = sink;
    if (killed) return;
  }
  if (!fire) return;
  Call(on_update);
  for (int64_t i = 0; i < steps && !killed; ++i) Call(on_step_complete);
  // Comes last: on_update first, then one on_step_complete for each loop ended, then on_complete.
  if (!killed && complete && !was_complete) Call(on_complete);
}

// `t` counts from the child's place in the sequence and includes its delay. With a delay of 1 and
// t = 0.4 the child is still waiting and is not started, so it reads no start value yet; if it had
// moved before, it goes back to 0.
void TweenCore::GotoNested(double t, bool internal) {
  const double td = t - delay;
  if (td < 0) {
    if (started && FullPosition() > 0) GotoFull(0, internal, internal);
    return;
  }
  GotoFull(td, internal, internal);
}

// Writes the start value again and clears the loop state without any callback. `started` stays
// set, so a later run uses the start and end found the first time.
void TweenCore::RewindSilently() {
  if (!started) return;
  if (duration > 0 && (complete || FullPosition() > 0)) GotoFull(0, false, false);
  complete = false;
  completed_loops = 0;
  position = 0;
  // Makes items at time 0 count as passed again in the next run.
  cycle_from = -1;
}

void TweenCore::KillNow(bool complete_first) {
  if (killed) return;
  // An endless tween has no end to jump to, so it is killed where it stands.
  if (complete_first && loops >= 0 && !complete) {
    delay_done = true;
    CompleteWithSteps(this, [&] { GotoFull(TotalDuration(), true, false); });
    if (killed) return;
  }
  // Set before on_kill runs, so that a kill from inside that callback returns at once.
  killed = true;
  M().dirty = true;
  if (auto* s = dynamic_cast<SequenceCore*>(this)) s->KillChildren();
  Call(on_kill);
}

// Frees what the functions captured. Without it, a callback that holds a handle to its own tween
// would keep both alive for ever.
void TweenCore::Release() {
  custom_ease = nullptr;
  on_update = on_start = on_play = on_step_complete = on_complete = on_kill = nullptr;
}

// ---- sequences ---------------------------------------------------------------------------------

void SequenceCore::Release() {
  TweenCore::Release();
  // The sweep of the manager releases only top-level tweens, so the children are released through
  // their sequence.
  for (auto& it : items) {
    it.callback = nullptr;
    if (it.tween) it.tween->Release();
  }
}

// Takes a tween into an open sequence; null, the sequence itself, and tweens already nested or
// killed are refused. Callers must test the result before they place the tween.
bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& t) {
  if (!IsOpen() || !t || t.get() == this || t->nested || t->killed) return false;
  t->nested = true;
  // The sequence needs an end for each child, so an endless one is cut to a single loop.
  if (t->loops < 0) t->loops = 1;
  M().dirty = true;
  return true;
}

// The length grows only when the new child ends later than the rest: a 2 s child at 0 joined by a
// 3 s child at 0 gives 3, and the next Append starts there.
void SequenceCore::Place(double at, std::shared_ptr<TweenCore> t) {
  duration = std::max(duration, at + t->NestedSpan());
  last_insert = at;
  items.push_back({at, std::move(t), nullptr});
}

// Only marks the children; their on_kill callbacks do not run.
void SequenceCore::KillChildren() {
  for (auto& it : items)
    if (it.tween && !it.tween->killed) {
      it.tween->killed = true;
      if (auto* s = dynamic_cast<SequenceCore*>(it.tween.get())) s->KillChildren();
    }
}

void SequenceCore::Startup() {
  // Stable, so items with the same start run in the order they hold in the list. The children are
  // not started here: each reads its start value when the playhead first reaches it.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

// Moves the children from one position of a cycle to another. The map mirrors positions in odd
// Yoyo cycles: with d = 4, going from 0 to 1 becomes 4 to 3 and runs the children backwards. Then
// comes the ease of the whole sequence, which can also turn the direction.
void SequenceCore::ApplyCycle(double from, double to, int64_t cycle, bool internal) {
  const bool back = loop_type == LoopType::Yoyo && (cycle % 2) == 1;
  const double d = duration;
  auto map = [&](double p) {
    // Before the start is never mirrored or eased, so after a rewind the children are moved
    // forwards even in a mirrored cycle.
    if (p < 0) return p;
    double q = back ? d - p : p;
    if (d > 0 && (ease != Ease::Linear || custom_ease)) q = static_cast<double>(EasedFraction(static_cast<float>(q / d))) * d;
    return q;
  };
  const double f = map(from), t = map(to);
  // Items can be added to the vector only before the start, so indexes stay valid here.
  if (t >= f) {
    for (size_t i = 0; i < items.size() && !killed; ++i) {
      Item& it = items[i];
      const double s = it.start;
      if (!it.tween) {
        // The range leaves out its start and takes in its end, so a callback at 1 runs on the step
        // from 0.5 to 1 and not again on the step from 1 to 1.5.
        if (internal && f < s && s <= t) {
          if (g_sink)
            g_sink->Note(g_sink->origin + static_cast<double>(cycle) * d + s, nullptr, &it.callback);
          else
            Call(it.callback);
        }
        continue;
      }
      TweenCore* c = it.tween.get();
      if (c->killed || t < s) continue;
      const double span = c->NestedSpan();
      // A child that is behind the playhead and complete has nothing left to do. One jumped over
      // in a single step still passes here and is moved to its end.
      if (f >= s + span && c->complete) continue;
      if (g_sink) {
        const double saved = g_sink->origin;
        // Where the child's own time begins on the outer timeline: in cycle 1 of a 4 s sequence, a
        // child at 1 with a delay of 0.5 begins at 5.5. Restored afterwards for the next item.
        g_sink->origin = saved + static_cast<double>(cycle) * d + s + c->delay;
        c->GotoNested(std::min(t - s, span), internal);
        g_sink->origin = saved;
      } else {
        c->GotoNested(std::min(t - s, span), internal);
      }
    }
  } else {
    // Goes from last to first, so when two children write the same property the earlier one writes
    // last and its value stands.
    for (size_t i = items.size(); i-- > 0 && !killed;) {
      Item& it = items[i];
      const double s = it.start;
      if (!it.tween) {
        // The mirror of the forward range: a callback at the point where a Yoyo turns has run on
        // the way there and does not run again on the way back.
        if (internal && t <= s && s < f) Call(it.callback);
        continue;
      }
      TweenCore* c = it.tween.get();
      if (c->killed || f < s) continue;
      const double span = c->NestedSpan();
      // The playhead is still beyond the child's end, so the child keeps its end value.
      if (t > s + span) continue;
      c->GotoNested(std::max(0.0, t - s), internal);
    }
  }
}

void SequenceCore::RewindCycle() {
  // Last to first, so a property moved by several children ends at the start value of the earliest
  // one.
  for (size_t i = items.size(); i-- > 0;)
    if (items[i].tween) items[i].tween->RewindSilently();
}

// ---- value tweens ------------------------------------------------------------------------------

namespace {

float RoundHalfEven(float v) { return std::nearbyint(v); }  // the default rounding mode: halves to even

// The arithmetic ValueTweener needs for a value type. Lerp lets t go outside 0..1 for the number,
// vector and colour types, which eases that overshoot rely on. Snap returns values that it has no
// rounding for unchanged.
template <class T>
struct Ops;
template <>
struct Ops<float> {
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float b) { return a + b; }
  static float Sub(float a, float b) { return a - b; }
  static float Mul(float a, float k) { return a * k; }
  static float Snap(float v) { return RoundHalfEven(v); }
};
template <>
struct Ops<double> {
  static double Lerp(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }
  static double Add(double a, double b) { return a + b; }
  static double Sub(double a, double b) { return a - b; }
  static double Mul(double a, float k) { return a * static_cast<double>(k); }
  static double Snap(double v) { return std::nearbyint(v); }
};
template <>
struct Ops<int32_t> {
  static int32_t Lerp(int32_t a, int32_t b, float t) {
    // Rounded, not cut off: from 0 to 5 at t = 0.5 the value is 2.5, which becomes 2, the even
    // neighbour.
    return static_cast<int32_t>(RoundHalfEven(static_cast<float>(a) + static_cast<float>(b - a) * t));
  }
  static int32_t Add(int32_t a, int32_t b) { return a + b; }
  static int32_t Sub(int32_t a, int32_t b) { return a - b; }
  static int32_t Mul(int32_t a, float k) { return static_cast<int32_t>(RoundHalfEven(static_cast<float>(a) * k)); }
  static int32_t Snap(int32_t v) { return v; }
};
template <>
struct Ops<Vector2> {
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
  static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
  static Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
  static Vector2 Mul(Vector2 a, float k) { return a * k; }
  static Vector2 Snap(Vector2 v) { return {RoundHalfEven(v.x), RoundHalfEven(v.y)}; }
};
template <>
struct Ops<Vector3> {
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
  static Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
  static Vector3 Sub(const Vector3& a, const Vector3& b) { return a - b; }
  static Vector3 Mul(const Vector3& a, float k) { return a * k; }
  static Vector3 Snap(const Vector3& v) { return {RoundHalfEven(v.x), RoundHalfEven(v.y), RoundHalfEven(v.z)}; }
};
template <>
struct Ops<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color Mul(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
  static Color Snap(const Color& v) { return v; }
};
template <>
struct Ops<Quaternion> {
  // The shortest arc; eases that overshoot hold at the ends (the engine's slerp clamps).
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t); }
  // Relative rotation is applied on the right, and Sub is its inverse: Add(b, Sub(a, b)) is b *
  // Inverse(b) * a, which is a.
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
  static Quaternion Sub(const Quaternion& a, const Quaternion& b) { return Quaternion::Inverse(b) * a; }
  static Quaternion Mul(const Quaternion& a, float) { return a; }
  static Quaternion Snap(const Quaternion& v) { return v; }
};

// Tweens one value: Startup settles start and end once, then ApplyCycle computes each value from
// them alone, so rounding errors do not add up from step to step.
template <class T>
class ValueTweener : public TweenCore {
 public:
  // Read at every advance first.
  std::function<void(T)> set;
  T start{};
  T end{};
  bool snapping = false;
  // When set, Startup takes `fixed` as the start and does not call `get`.
  bool fixed_start = false;
  std::function<T()> get;
  // The value the caller passed. It is the end, an amount to add or, after From, the start;
  // Startup decides which.
  T given{};
  T fixed{};
  std::function<void(T& start, T& end)> adjust;  // runs once the start values are known

  void Release() override {
    TweenCore::Release();
    set = nullptr;
    get = nullptr;
    adjust = nullptr;
  }

 protected:
  // With a current value of 10 and 4 given: plain runs 10 to 4, relative 10 to 14, From 4 to 10,
  // and From with from_relative 14 to 10. After From, `relative` has no effect.
  void Startup() override {
    start = fixed_start ? fixed : (get ? get() : T{});
    end = given;
    if (is_from) {
      const T cur = start;
      start = from_relative ? Ops<T>::Add(cur, given) : given;
      end = cur;
    } else if (relative) {
      end = Ops<T>::Add(start, given);
    }
    // Last, so that it sees the final pair and can replace either end.
    if (adjust) adjust(start, end);
  }

  void ApplyCycle(double, double to, int64_t cycle, bool) override {
    // The tick tests only top-level tweens, so this catches the lost target of a child in a
    // sequence. GotoFull sees `killed` and stops.
    if (TargetGone()) {
      killed = true;
      return;
    }
    const bool back = loop_type == LoopType::Yoyo && (cycle % 2) == 1;
    const double p = back ? duration - to : to;
    // A tween without length goes straight to the end of the ease.
    const float frac = duration > 0 ? static_cast<float>(p / duration) : 1.0f;
    const float e = EasedFraction(frac);
    T s = start, en = end;
    // Each loop goes on from the end of the one before: from 0 to 10, cycle 2 runs from 20 to 30.
    if (loop_type == LoopType::Incremental && cycle > 0) {
      const T change = Ops<T>::Sub(end, start);
      s = Ops<T>::Add(start, Ops<T>::Mul(change, static_cast<float>(cycle)));
      en = Ops<T>::Add(s, change);
    }
    T v = Ops<T>::Lerp(s, en, e);
    if (snapping) v = Ops<T>::Snap(v);
    if (set) set(v);
  }
};

// Creates and registers the tween, so it starts by itself on a later frame. The getter is stored
// and not called here, and a negative duration becomes 0.
template <class T>
std::shared_ptr<ValueTweener<T>> Make(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  auto t = std::make_shared<ValueTweener<T>>();
  t->get = std::move(get);
  t->set = std::move(set);
  t->given = end;
  t->duration = std::max(0.0f, duration);
  Register(t);
  return t;
}

template <class T>
Tween MakeTween(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  return Tween(Make<T>(std::move(get), std::move(set), end, duration));
}

// Attaches the engine object a shortcut moves: kills and queries by target find the tween, and it
// ends quietly once the object is gone.
template <class T>
Tween Targeted(std::shared_ptr<ValueTweener<T>> t, const Object* target, bool snapping = false) {
  t->snapping = snapping;
  if (target) {
    // Kills and queries compare this address, so it is taken from the Object pointer, just as the
    // lookups take theirs.
    t->target = static_cast<const void*>(target);
    t->target_ref.Reset(const_cast<Object*>(target));
    t->watch_target = true;
  }
  return Tween(std::move(t));
}

// The turn from one angle to the other, between -180 and 180: from 350 to 10 the remainder is
// -340, which becomes 20.
float ShortestDelta(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace
}  // namespace detail

using detail::Make;
using detail::MakeTween;
using detail::Targeted;

// The To overloads differ only in the value type. The getter is first read when the tween starts,
// so changes made before that count.
Tween To(std::function<float()> g, std::function<void(float)> s, float e, float d) {
  return MakeTween<float>(std::move(g), std::move(s), e, d);
}
Tween To(std::function<double()> g, std::function<void(double)> s, double e, float d) {
  return MakeTween<double>(std::move(g), std::move(s), e, d);
}
Tween To(std::function<int32_t()> g, std::function<void(int32_t)> s, int32_t e, float d) {
  return MakeTween<int32_t>(std::move(g), std::move(s), e, d);
}
Tween To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 e, float d) {
  return MakeTween<Vector2>(std::move(g), std::move(s), e, d);
}
Tween To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 e, float d) {
  return MakeTween<Vector3>(std::move(g), std::move(s), e, d);
}
Tween To(std::function<Color()> g, std::function<void(Color)> s, Color e, float d) {
  return MakeTween<Color>(std::move(g), std::move(s), e, d);
}

// Both lambdas share one getter. The setter reads the whole colour again at each step and replaces
// only the alpha, so red, green and blue can change meanwhile.
Tween ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float end, float duration) {
  auto g = std::make_shared<std::function<Color()>>(std::move(get));
  auto s = std::make_shared<std::function<void(Color)>>(std::move(set));
  return MakeTween<float>([g] { return (*g) ? (*g)().a : 0.0f; },
                          [g, s](float a) {
                            if (!*g || !*s) return;
                            Color c = (*g)();
                            c.a = a;
                            (*s)(c);
                          },
                          end, duration);
}

// Needs no getter: the start is `from`, whatever the property holds when the tween begins.
Tween FromTo(float from, float end, std::function<void(float)> set, float duration) {
  auto t = Make<float>(nullptr, std::move(set), end, duration);
  t->fixed_start = true;
  t->fixed = from;
  return Tween(t);
}

// ---- transform shortcuts -----------------------------------------------------------------------

namespace {

// A tween of one property of an engine object, read and written through `get` / `set`. A null
// object gives an empty handle (every call on it does nothing).
template <class V, class T, class G, class S>
std::shared_ptr<detail::ValueTweener<V>> Prop(T* obj, G get, S set, V end, float duration) {
  if (!obj) return nullptr;
  Ref<T> ref(obj);
  return Make<V>(
      [ref, get]() -> V {
        // Once the object is gone the read gives a default value and the write below does nothing.
        T* p = ref.get();
        return p ? get(p) : V{};
      },
      [ref, set](V v) {
        if (T* p = ref.get()) set(p, v);
      },
      end, duration);
}

template <class V>
Tween Wrap(std::shared_ptr<detail::ValueTweener<V>> t, const Object* target, bool snapping = false) {
  // Passes on the null that Prop returns for a null object, as an empty handle.
  if (!t) return Tween();
  return Targeted<V>(std::move(t), target, snapping);
}

Tween Axis(Transform* t, int axis, bool world, float to, float duration, bool snapping) {
  auto tw = Prop<float>(
      t,
      [axis, world](Transform* p) {
        Vector3 v = world ? p->position() : p->localPosition();
        return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
      },
      [axis, world](Transform* p, float f) {
        // Reads the vector again before each write and changes one component, so MoveX and MoveY
        // can run on the same transform together.
        Vector3 v = world ? p->position() : p->localPosition();
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = f;
        if (world)
          p->SetPosition(v);
        else
          p->SetLocalPosition(v);
      },
      to, duration);
  return Wrap(tw, t, snapping);
}

Tween ScaleAxis(Transform* t, int axis, float to, float duration) {
  auto tw = Prop<float>(
      t,
      [axis](Transform* p) {
        Vector3 v = p->localScale();
        return axis == 0 ? v.x : v.y;
      },
      [axis](Transform* p, float f) {
        // The other components are taken as they are now, so ScaleX and ScaleY can also run side
        // by side.
        Vector3 v = p->localScale();
        (axis == 0 ? v.x : v.y) = f;
        p->SetLocalScale(v);
      },
      to, duration);
  return Wrap(tw, t);
}

Tween EulerTween(Transform* t, Vector3 euler, float duration, RotateMode mode, bool world) {
  auto tw = Prop<Vector3>(
      t, [world](Transform* p) { return world ? p->eulerAngles() : p->localEulerAngles(); },
      [world](Transform* p, Vector3 e) {
        if (world)
          p->SetEulerAngles(e);
        else
          p->SetLocalEulerAngles(e);
      },
      euler, duration);
  if (!tw) return Tween();
  if (mode == RotateMode::Fast) {
    // A plain pointer, because the function is stored in the tween itself; a shared one would make
    // the tween keep itself alive.
    detail::ValueTweener<Vector3>* raw = tw.get();
    tw->adjust = [raw](Vector3& s, Vector3& e) {
      // Relative and From tweens keep the angles as given, so a relative turn of 360 is a full
      // turn and is not reduced to 0.
      if (raw->relative || raw->is_from) return;
      // Moves the end to the nearest equal angle: from 350 to 10 the end becomes 370, a turn of 20
      // rather than -340.
      e = {s.x + detail::ShortestDelta(s.x, e.x), s.y + detail::ShortestDelta(s.y, e.y), s.z + detail::ShortestDelta(s.z, e.z)};
    };
  }
  return Wrap(tw, t);
}

// Works on quaternions, so it takes the shortest arc and cannot make more than half a turn, unlike
// the Euler tweens.
Tween QuatTween(Transform* t, Quaternion to, float duration, bool world) {
  auto tw = Prop<Quaternion>(
      t, [world](Transform* p) { return world ? p->rotation() : p->localRotation(); },
      [world](Transform* p, Quaternion q) {
        if (world)
          p->SetRotation(q);
        else
          p->SetLocalRotation(q);
      },
      to, duration);
  return Wrap(tw, t);
}

}  // namespace

Tween LocalMove(Transform* t, Vector3 to, float d, bool snap) {
  return Wrap(
      Prop<Vector3>(
          t, [](Transform* p) { return p->localPosition(); }, [](Transform* p, Vector3 v) { p->SetLocalPosition(v); }, to, d),
      t, snap);
}
Tween LocalMoveX(Transform* t, float to, float d, bool snap) { return Axis(t, 0, false, to, d, snap); }
Tween LocalMoveY(Transform* t, float to, float d, bool snap) { return Axis(t, 1, false, to, d, snap); }
Tween LocalMoveZ(Transform* t, float to, float d, bool snap) { return Axis(t, 2, false, to, d, snap); }
Tween Move(Transform* t, Vector3 to, float d, bool snap) {
  return Wrap(Prop<Vector3>(
                  t, [](Transform* p) { return p->position(); }, [](Transform* p, Vector3 v) { p->SetPosition(v); }, to, d),
              t, snap);
}
Tween MoveX(Transform* t, float to, float d, bool snap) { return Axis(t, 0, true, to, d, snap); }
Tween MoveY(Transform* t, float to, float d, bool snap) { return Axis(t, 1, true, to, d, snap); }
Tween MoveZ(Transform* t, float to, float d, bool snap) { return Axis(t, 2, true, to, d, snap); }
Tween Scale(Transform* t, Vector3 to, float d) {
  return Wrap(Prop<Vector3>(
                  t, [](Transform* p) { return p->localScale(); }, [](Transform* p, Vector3 v) { p->SetLocalScale(v); }, to, d),
              t);
}
Tween Scale(Transform* t, float to, float d) { return Scale(t, Vector3{to, to, to}, d); }
Tween ScaleX(Transform* t, float to, float d) { return ScaleAxis(t, 0, to, d); }
Tween ScaleY(Transform* t, float to, float d) { return ScaleAxis(t, 1, to, d); }
Tween LocalRotate(Transform* t, Vector3 e, float d, RotateMode m) { return EulerTween(t, e, d, m, false); }
Tween Rotate(Transform* t, Vector3 e, float d, RotateMode m) { return EulerTween(t, e, d, m, true); }
Tween LocalRotateQuaternion(Transform* t, Quaternion q, float d) { return QuatTween(t, q, d, false); }
Tween RotateQuaternion(Transform* t, Quaternion q, float d) { return QuatTween(t, q, d, true); }

// The target rotation is worked out once, at the start, from the position held then; moving the
// transform or the point later does not change it. The Quaternion{} given below is replaced at
// that moment.
Tween LookAt(Transform* t, Vector3 point, float d, Vector3 up) {
  auto tw = Prop<Quaternion>(
      t, [](Transform* p) { return p->rotation(); }, [](Transform* p, Quaternion q) { p->SetRotation(q); }, Quaternion{}, d);
  if (!tw) return Tween();
  Ref<Transform> ref(t);
  tw->adjust = [ref, point, up](Quaternion&, Quaternion& e) {
    if (Transform* p = ref.get()) {
      const Vector3 dir = point - p->position();
      // The point may coincide with the position, which leaves no direction to look in; the
      // present rotation is then kept.
      e = dir.sqrMagnitude() > 0 ? Quaternion::LookRotation(dir, up) : p->rotation();
    }
  };
  return Wrap(tw, t);
}

Tween AnchorPos(RectTransform* t, Vector2 to, float d, bool snap) {
  return Wrap(Prop<Vector2>(
                  t, [](RectTransform* p) { return p->anchoredPosition(); },
                  [](RectTransform* p, Vector2 v) { p->SetAnchoredPosition(v); }, to, d),
              t, snap);
}
Tween AnchorPosX(RectTransform* t, float to, float d, bool snap) {
  return Wrap(Prop<float>(
                  t, [](RectTransform* p) { return p->anchoredPosition().x; },
                  [](RectTransform* p, float v) {
                    // Takes y afresh at each write, which lets AnchorPosY run at the same time.
                    p->SetAnchoredPosition({v, p->anchoredPosition().y});
                  },
                  to, d),
              t, snap);
}
Tween AnchorPosY(RectTransform* t, float to, float d, bool snap) {
  return Wrap(Prop<float>(
                  t, [](RectTransform* p) { return p->anchoredPosition().y; },
                  [](RectTransform* p, float v) {
                    p->SetAnchoredPosition({p->anchoredPosition().x, v});
                  },
                  to, d),
              t, snap);
}
Tween SizeDelta(RectTransform* t, Vector2 to, float d, bool snap) {
  return Wrap(
      Prop<Vector2>(
          t, [](RectTransform* p) { return p->sizeDelta(); }, [](RectTransform* p, Vector2 v) { p->SetSizeDelta(v); }, to, d),
      t, snap);
}
// Starts from rect().width and not from sizeDelta, so `to` is measured like the width the rect
// reports.
Tween Width(RectTransform* t, float to, float d) {
  return Wrap(Prop<float>(
                  t, [](RectTransform* p) { return p->rect().width; },
                  [](RectTransform* p, float v) { p->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, v); }, to, d),
              t);
}
Tween Height(RectTransform* t, float to, float d) {
  return Wrap(Prop<float>(
                  t, [](RectTransform* p) { return p->rect().height; },
                  [](RectTransform* p, float v) { p->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, v); }, to, d),
              t);
}

// ---- shake and path: a 0..1 progress drives positions computed when the tween starts ------------

namespace {

// Shared by the adjust function, which fills it at the start, and the setter, which reads it.
struct ShakeData {
  Vector3 origin;
  std::vector<Vector3> offsets;  // the last one is zero: the shake ends where it began
};

Vector3 Snapped(Vector3 v, bool snap) {
  return snap ? Vector3{std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)} : v;
}

}  // namespace

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int32_t vibrato, float randomness, bool snapping,
                    bool fade_out) {
  if (!t) return Tween();
  Ref<Transform> ref(t);
  auto data = std::make_shared<ShakeData>();
  auto tw = Make<float>(
      nullptr,
      [ref, data, snapping](float f) {
        Transform* p = ref.get();
        // The offsets exist only once the tween has started.
        if (!p || data->offsets.empty()) return;
        const size_t n = data->offsets.size();
        // Each offset gets an equal share of the progress: with 10 offsets, f = 0.25 gives x =
        // 2.5, so the position is half way from the second to the third.
        const float x = mathf::Clamp01(f) * static_cast<float>(n);
        size_t k = std::min(static_cast<size_t>(x), n - 1);
        const float u = x - static_cast<float>(k);
        const Vector3 a = k == 0 ? Vector3{} : data->offsets[k - 1];
        const Vector3 off = Vector3::LerpUnclamped(a, data->offsets[k], f >= 1 ? 1.0f : u);
        p->SetLocalPosition(Snapped(data->origin + off, snapping));
      },
      1.0f, duration);
  tw->fixed_start = true;
  tw->fixed = 0;
  // An even pace over the offsets; a later SetEase on the handle replaces it.
  tw->ease = Ease::Linear;
  // Runs at the start and not at creation, so the origin is the position after the delay, and the
  // random numbers are drawn in the order the shakes start.
  tw->adjust = [ref, data, duration, strength, vibrato, randomness, fade_out](float&, float&) {
    Transform* p = ref.get();
    if (!p) return;
    data->origin = p->localPosition();
    // Never below 2, so a zero or negative vibrato still gives one move out and one back.
    const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    data->offsets.clear();
    float angle = detail::RandomUnit() * 360.0f;
    for (int i = 0; i < n - 1; ++i) {
      // Turns by half a circle, give or take `randomness`: 90 gives a turn of 90 to 270 degrees,
      // and 0 swings back and forth along one line.
      if (i > 0) angle += 180.0f + (detail::RandomUnit() * 2 - 1) * randomness;
      // Falls in even steps: with n = 5 the four random offsets get 1, 0.75, 0.5 and 0.25 of the
      // strength.
      const float k = fade_out ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
      const float r = angle * kDeg2Rad;
      data->offsets.push_back(
          {std::cos(r) * strength.x * k, std::sin(r) * strength.y * k, (detail::RandomUnit() * 2 - 1) * strength.z * k});
    }
    data->offsets.push_back({});
  };
  return Wrap(tw, t);
}

// Lifts the transform along local y and sets it down where it started. x and z are written from
// the stored origin too, so other moves of the transform are overwritten while it runs. The
// default ease stays in force and shapes the arc in time.
Tween LocalJump(Transform* t, float height, float duration) {
  if (!t) return Tween();
  Ref<Transform> ref(t);
  auto origin = std::make_shared<Vector3>();
  auto tw = Make<float>(
      nullptr,
      [ref, origin, height](float f) {
        Transform* p = ref.get();
        if (!p) return;
        // 4 f (1 - f): 0 at both ends, the full height half way.
        const float up = f >= 1 ? 0.0f : 4.0f * f * (1.0f - f) * height;
        p->SetLocalPosition({origin->x, origin->y + up, origin->z});
      },
      1.0f, duration);
  tw->fixed_start = true;
  tw->fixed = 0;
  tw->adjust = [ref, origin](float&, float&) {
    if (Transform* p = ref.get()) *origin = p->localPosition();
  };
  return Wrap(tw, t);
}

Tween ShakePosition(Transform* t, float duration, float strength, int32_t vibrato, float randomness, bool snapping,
                    bool fade_out) {
  return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fade_out);
}

namespace {

// The path as short straight pieces. The cumulative lengths let PointAt turn a share of the
// distance into a point.
struct PathData {
  std::vector<Vector3> samples;
  std::vector<double> lengths;  // cumulative, same size as samples
};

// Starts at a and ends at d; b and c pull the curve without being on it in general.
Vector3 Bezier(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float u) {
  const float v = 1 - u;
  return a * (v * v * v) + b * (3 * v * v * u) + c * (3 * v * u * u) + d * (u * u * u);
}

// Passes through p1 at u = 0 and p2 at u = 1. p0 and p3 only shape the direction at these points:
// at p1 it follows p2 - p0.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

// Turns the start and the waypoints into samples, then sums their distances. The start is the
// first sample, so even an empty point list gives a path of one point.
void BuildPath(PathData& data, const Vector3& from, const std::vector<Vector3>& pts, PathType type, int resolution) {
  data.samples.clear();
  data.lengths.clear();
  data.samples.push_back(from);
  const int res = std::max(1, resolution);
  if (type == PathType::CubicBezier) {
    Vector3 prev = from;
    // Takes the points in threes: the waypoint, the control leaving the previous point, and the
    // control arriving at the waypoint. One or two points left over are ignored, so 7 points make
    // 2 curves.
    for (size_t i = 0; i + 2 < pts.size(); i += 3) {
      const Vector3 w = pts[i], c_out = pts[i + 1], c_in = pts[i + 2];
      // k starts at 1 because k = 0 would repeat the last sample; 2 curves at resolution 10 give
      // 21 samples.
      for (int k = 1; k <= res; ++k) data.samples.push_back(Bezier(prev, c_out, c_in, w, static_cast<float>(k) / res));
      prev = w;
    }
  } else {
    std::vector<Vector3> all;
    all.push_back(from);
    all.insert(all.end(), pts.begin(), pts.end());
    for (size_t i = 0; i + 1 < all.size(); ++i) {
      // A straight piece needs only its end point, so the resolution plays no part.
      if (type == PathType::Linear) {
        data.samples.push_back(all[i + 1]);
        continue;
      }
      // The first and last pieces lack a neighbour on one side, so their own end point stands in
      // for it.
      const Vector3& p0 = i == 0 ? all[0] : all[i - 1];
      const Vector3& p3 = i + 2 < all.size() ? all[i + 2] : all[i + 1];
      for (int k = 1; k <= res; ++k) data.samples.push_back(CatmullRom(p0, all[i], all[i + 1], p3, static_cast<float>(k) / res));
    }
  }
  // Pieces of 3 and 4 give the lengths 0, 3 and 7.
  double total = 0;
  data.lengths.push_back(0);
  for (size_t i = 1; i < data.samples.size(); ++i) {
    total += Vector3::Distance(data.samples[i - 1], data.samples[i]);
    data.lengths.push_back(total);
  }
}

// Treats `f` as a share of the distance, so with a linear ease the speed is even however the
// waypoints are spaced. Values outside 0..1 hold at the ends.
Vector3 PointAt(const PathData& data, float f) {
  if (data.samples.empty()) return {};
  const double total = data.lengths.back();
  // A path without length cannot be divided by distance, so it gives its first point until the end
  // and then its last.
  if (total <= 0 || data.samples.size() == 1) return f >= 1 ? data.samples.back() : data.samples.front();
  const double want = std::clamp(static_cast<double>(f), 0.0, 1.0) * total;
  // Finds the first sample at or beyond the wanted distance: with lengths 0, 3 and 7, f = 0.5
  // wants 3.5, so i = 2 and u = 0.5 / 4 = 0.125.
  auto it = std::lower_bound(data.lengths.begin(), data.lengths.end(), want);
  size_t i = static_cast<size_t>(it - data.lengths.begin());
  if (i == 0) return data.samples.front();
  if (i >= data.samples.size()) return data.samples.back();
  const double seg = data.lengths[i] - data.lengths[i - 1];
  const float u = seg > 0 ? static_cast<float>((want - data.lengths[i - 1]) / seg) : 1.0f;
  return Vector3::LerpUnclamped(data.samples[i - 1], data.samples[i], u);
}

Tween MakePath(Transform* t, std::vector<Vector3> points, float duration, PathType type, int32_t resolution, bool world) {
  if (!t) return Tween();
  Ref<Transform> ref(t);
  auto data = std::make_shared<PathData>();
  auto tw = Make<float>(
      nullptr,
      [ref, data, world](float f) {
        if (Transform* p = ref.get()) {
          const Vector3 v = PointAt(*data, f);
          if (world)
            p->SetPosition(v);
          else
            p->SetLocalPosition(v);
        }
      },
      1.0f, duration);
  tw->fixed_start = true;
  tw->fixed = 0;
  // The path is built at the start from the position held then. The points move into the function
  // because they are needed until that moment, and `world` must select the same space here as in
  // the setter.
  tw->adjust = [ref, data, pts = std::move(points), type, resolution, world](float&, float&) {
    if (Transform* p = ref.get()) BuildPath(*data, world ? p->position() : p->localPosition(), pts, type, resolution);
  };
  return Wrap(tw, t);
}

}  // namespace

Tween Path(Transform* t, std::vector<Vector3> points, float d, PathType type, int32_t res) {
  return MakePath(t, std::move(points), d, type, res, true);
}
Tween LocalPath(Transform* t, std::vector<Vector3> points, float d, PathType type, int32_t res) {
  return MakePath(t, std::move(points), d, type, res, false);
}

// ---- handles -----------------------------------------------------------------------------------

namespace {

// Holds the core itself, so it can still read the flags after the tween has left the manager. A
// kill ends the wait just as completion does, and an empty handle does not wait at all.
class CompletionWait : public CustomYieldInstruction {
 public:
  explicit CompletionWait(std::shared_ptr<detail::TweenCore> c) : c_(std::move(c)) {}
  bool keepWaiting() override { return c_ && !c_->killed && !c_->complete; }

 private:
  std::shared_ptr<detail::TweenCore> c_;
};

std::shared_ptr<detail::TweenCore> Shared(detail::TweenCore* c) { return c ? c->shared_from_this() : nullptr; }

}  // namespace

#define CORE auto* c = self().core()
// Runs the statements with `c` as the core, skips them for an empty handle, and returns the handle
// for chaining. It is variadic because commas, as in a capture list, would otherwise split the
// argument.
#define SETTER(...) \
  CORE;             \
  if (c) {          \
    __VA_ARGS__;    \
  }                 \
  return self();

template <class Self>
Self TweenApi<Self>::SetEase(Ease e) const {
  // Clears the custom function, which would otherwise hide the named ease.
  SETTER(c->ease = e == Ease::Unset ? kDefaultEase : e; c->custom_ease = nullptr)
}
template <class Self>
Self TweenApi<Self>::SetEase(const AnimationCurve& curve) const {
  // Works on a copy of the curve and stretches progress over its time: with the last key at 2, f =
  // 0.5 is read at time 1.
  SETTER(auto k = std::make_shared<AnimationCurve>(curve); const float len = k->keys().empty() ? 0.0f : k->keys().back().time;
         c->custom_ease = [k, len](float f) { return k->Evaluate(f * len); })
}
template <class Self>
Self TweenApi<Self>::SetEase(std::function<float(float)> fn) const {
  SETTER(c->custom_ease = std::move(fn))
}
template <class Self>
Self TweenApi<Self>::SetDelay(float s) const {
  // Ignored once the tween has started; a negative delay becomes 0.
  SETTER(if (!c->started) c->delay = std::max(0.0f, s))
}
template <class Self>
Self TweenApi<Self>::SetLoops(int32_t loops, LoopType type) const {
  SETTER(if (!c->started) {
    // Any negative count means endless and is stored as -1, but as 1 inside a sequence; 0 also
    // becomes 1, so the tween runs at least once.
    c->loops = loops < 0 ? (c->nested ? 1 : -1) : (loops == 0 ? 1 : loops);
    c->loop_type = type;
    if (c->nested) {}
  })
}
template <class Self>
Self TweenApi<Self>::SetUpdate(bool ignore) const {
  SETTER(c->ignore_time_scale = ignore)
}
template <class Self>
Self TweenApi<Self>::SetTarget(const Object* target) const {
  SETTER(c->target = static_cast<const void*>(target); c->target_ref.Reset(const_cast<Object*>(target));
         c->watch_target = target != nullptr)
}
template <class Self>
Self TweenApi<Self>::SetTarget(const void* target) const {
  // A plain address serves only to find the tween. Nothing can tell when what it points to is
  // gone, so the watch is turned off.
  SETTER(c->target = target; c->target_ref.Reset(); c->watch_target = false)
}
template <class Self>
Self TweenApi<Self>::SetId(std::string id) const {
  SETTER(c->id = std::move(id))
}
template <class Self>
Self TweenApi<Self>::SetId(int64_t id) const {
  // Stored as decimal text, so the ids 7 and "7" find the same tweens.
  SETTER(c->id = std::to_string(id))
}
template <class Self>
Self TweenApi<Self>::SetRelative(bool r) const {
  SETTER(if (!c->started) c->relative = r)
}
template <class Self>
Self TweenApi<Self>::From(bool r) const {
  // The given value becomes the start, and the value found at the start becomes the end. It has no
  // effect after that, since Startup has settled both.
  SETTER(if (!c->started) {
    c->is_from = true;
    c->from_relative = r;
  })
}
template <class Self>
Self TweenApi<Self>::SetAutoKill(bool v) const {
  // Turn this off to restart or rewind a tween after its end; otherwise it is killed on completion
  // and those calls do nothing.
  SETTER(c->auto_kill = v)
}
template <class Self>
Self TweenApi<Self>::SetAutoPlay(bool v) const {
  SETTER(if (!c->started && !c->nested) c->playing = v)
}
template <class Self>
Self TweenApi<Self>::OnStart(std::function<void()> f) const {
  SETTER(c->on_start = std::move(f))
}
template <class Self>
Self TweenApi<Self>::OnPlay(std::function<void()> f) const {
  SETTER(c->on_play = std::move(f))
}
template <class Self>
Self TweenApi<Self>::OnUpdate(std::function<void()> f) const {
  SETTER(c->on_update = std::move(f))
}
template <class Self>
Self TweenApi<Self>::OnStepComplete(std::function<void()> f) const {
  SETTER(c->on_step_complete = std::move(f))
}
template <class Self>
Self TweenApi<Self>::OnComplete(std::function<void()> f) const {
  SETTER(c->on_complete = std::move(f))
}
template <class Self>
Self TweenApi<Self>::OnKill(std::function<void()> f) const {
  SETTER(c->on_kill = std::move(f))
}

template <class Self>
void TweenApi<Self>::Play() const {
  CORE;
  if (!c || c->killed || c->nested || c->playing) return;
  c->playing = true;
  // on_play waits for the next move that fires callbacks and does not run inside this call.
  c->play_pending = true;
}
template <class Self>
void TweenApi<Self>::Pause() const {
  CORE;
  if (c && !c->killed && !c->nested) c->playing = false;
}
template <class Self>
void TweenApi<Self>::TogglePause() const {
  CORE;
  if (!c) return;
  if (c->playing)
    Pause();
  else
    Play();
}
namespace {
// Back to the start (and, with `include_delay`, before the delay), then playing or paused.
void RewindCore(detail::TweenCore* c, bool include_delay, bool play) {
  if (!c || c->killed || c->nested) return;
  // Keeps the core alive while the setters it calls run user code.
  auto keep = Shared(c);
  c->RewindSilently();
  if (include_delay) {
    // Advance then counts the whole delay again; otherwise a tween whose delay is over moves on
    // the next tick.
    c->delay_done = false;
    c->delay_elapsed = 0;
  }
  c->playing = play;
  if (play) c->play_pending = true;
}
}  // namespace

template <class Self>
void TweenApi<Self>::Restart(bool include_delay) const {
  RewindCore(self().core(), include_delay, true);
}
template <class Self>
void TweenApi<Self>::Rewind(bool include_delay) const {
  RewindCore(self().core(), include_delay, false);
}
template <class Self>
void TweenApi<Self>::Kill(bool complete) const {
  CORE;
  if (!c || c->killed || c->nested) return;
  auto keep = Shared(c);
  c->KillNow(complete);
}
template <class Self>
void TweenApi<Self>::Complete(bool with_callbacks) const {
  CORE;
  // Endless tweens have no end, and a completed one is left alone so that its callbacks do not run
  // twice.
  if (!c || c->killed || c->nested || c->loops < 0 || c->complete) return;
  auto keep = Shared(c);
  c->delay_done = true;
  // The tween's own callbacks run in any case. `with_callbacks` decides about the callback items
  // of a sequence and the update and step callbacks of its children.
  detail::CompleteWithSteps(c, [&] { c->GotoFull(c->TotalDuration(), true, with_callbacks); });
  if (!c->killed && c->auto_kill) c->KillNow(false);
}
template <class Self>
void TweenApi<Self>::Goto(float to, bool and_play) const {
  CORE;
  if (!c || c->killed || c->nested) return;
  auto keep = Shared(c);
  c->delay_done = true;
  // `to` counts over all loops and leaves out the delay. The tween's own callbacks run, but the
  // callback items passed on the way do not.
  c->GotoFull(std::max(0.0f, to), true, false);
  if (c->killed) return;
  // on_play is due only when the jump changes a paused tween into a playing one.
  if (and_play && !c->playing) c->play_pending = true;
  c->playing = and_play;
}

template <class Self>
bool TweenApi<Self>::IsActive() const {
  CORE;
  return c && !c->killed;
}
template <class Self>
bool TweenApi<Self>::IsPlaying() const {
  CORE;
  return c && !c->killed && c->playing && !c->complete;
}
template <class Self>
bool TweenApi<Self>::IsComplete() const {
  CORE;
  return c && c->complete;
}
template <class Self>
float TweenApi<Self>::Elapsed(bool loops) const {
  CORE;
  if (!c) return 0;
  // Either the time over all loops or the time inside the current one; the delay is in neither.
  return static_cast<float>(loops ? c->FullPosition() : c->position);
}
template <class Self>
float TweenApi<Self>::Duration(bool loops) const {
  CORE;
  if (!c) return 0;
  return static_cast<float>(loops ? c->TotalDuration() : c->duration);
}
template <class Self>
float TweenApi<Self>::Delay() const {
  CORE;
  return c ? static_cast<float>(c->delay) : 0.0f;
}
template <class Self>
int32_t TweenApi<Self>::Loops() const {
  CORE;
  return c ? c->loops : 0;
}
template <class Self>
int32_t TweenApi<Self>::CompletedLoops() const {
  CORE;
  return c ? static_cast<int32_t>(c->completed_loops) : 0;
}
template <class Self>
std::shared_ptr<CustomYieldInstruction> TweenApi<Self>::WaitForCompletion() const {
  CORE;
  return std::make_shared<CompletionWait>(Shared(c));
}

#undef SETTER
#undef CORE

// The method bodies are in this source file, so the two handle types used elsewhere have to be
// instantiated here.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

// ---- sequences ---------------------------------------------------------------------------------

namespace {
// An unchecked cast: a Sequence handle must hold a SequenceCore, as NewSequence makes it.
detail::SequenceCore* Seq(detail::TweenCore* c) { return static_cast<detail::SequenceCore*>(c); }
}  // namespace

Sequence Sequence::Append(const Tween& t) const {
  // Adopt comes first, because a refused tween must not be placed.
  if (auto* s = Seq(core()); s && s->Adopt(t.shared())) s->Place(s->duration, t.shared());
  return *this;
}
Sequence Sequence::Join(const Tween& t) const {
  // Starts together with the item placed last: after a 2 s tween and a second one appended at 2,
  // the joined tween also starts at 2.
  if (auto* s = Seq(core()); s && s->Adopt(t.shared())) s->Place(s->last_insert, t.shared());
  return *this;
}
Sequence Sequence::Insert(float at, const Tween& t) const {
  // Place records this time as well, so a Join that follows starts at `at` and not at the end.
  if (auto* s = Seq(core()); s && s->Adopt(t.shared())) s->Place(std::max(0.0f, at), t.shared());
  return *this;
}
Sequence Sequence::Prepend(const Tween& t) const {
  auto* s = Seq(core());
  if (!s || !s->Adopt(t.shared())) return *this;
  // Measured after Adopt, which may have cut the loops of the tween.
  const double span = t.shared()->NestedSpan();
  // Everything already there moves back by the length of the new tween: items at 0 and 2 go to 1
  // and 3 for a 1 s tween.
  for (auto& it : s->items) it.start += span;
  s->items.insert(s->items.begin(), {0, t.shared(), nullptr});
  s->duration += span;
  s->last_insert = 0;
  return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
  auto* s = Seq(core());
  if (!s || !s->IsOpen()) return *this;
  // The beginning of the gap, so a Join after an interval runs during the gap and not after it.
  s->last_insert = s->duration;
  s->duration += std::max(0.0f, seconds);
  return *this;
}
Sequence Sequence::PrependInterval(float seconds) const {
  auto* s = Seq(core());
  if (!s || !s->IsOpen()) return *this;
  const double span = std::max(0.0f, seconds);
  for (auto& it : s->items) it.start += span;
  s->duration += span;
  s->last_insert = 0;
  return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  auto* s = Seq(core());
  if (!s || !s->IsOpen() || !fn) return *this;
  // A callback takes no time, so the length stays the same and the next Append starts at the same
  // moment.
  s->last_insert = s->duration;
  s->items.push_back({s->duration, nullptr, std::move(fn)});
  return *this;
}
Sequence Sequence::InsertCallback(float at, std::function<void()> fn) const {
  auto* s = Seq(core());
  if (!s || !s->IsOpen() || !fn) return *this;
  const double pos = std::max(0.0f, at);
  s->last_insert = pos;
  // A callback beyond the end lengthens the sequence; otherwise the playhead would not reach it.
  s->duration = std::max(s->duration, pos);
  s->items.push_back({pos, nullptr, std::move(fn)});
  return *this;
}
bool Sequence::IsOpen() const { return core() && Seq(core())->IsOpen(); }

// ---- global operations -------------------------------------------------------------------------

Sequence Tweens::NewSequence() {
  auto s = std::make_shared<detail::SequenceCore>();
  detail::Register(s);
  return Sequence(s);
}

namespace {
// Kills the matching top-level tweens and counts them. The predicate is asked right before each
// kill, so tweens that earlier callbacks ended are not counted.
template <class Pred>
int32_t KillWhere(Pred pred, bool complete) {
  int32_t n = 0;
  detail::M().ForEachLive([&](const std::shared_ptr<detail::TweenCore>& t) {
    if (!pred(*t)) return;
    t->KillNow(complete);
    ++n;
  });
  return n;
}
// Returns handles that hold their tweens, so the caller can complete or kill them while going
// through the list.
template <class Pred>
std::vector<Tween> Where(Pred pred) {
  std::vector<Tween> out;
  for (auto& t : detail::M().active)
    if (!t->killed && !t->nested && pred(*t)) out.emplace_back(t);
  return out;
}
}  // namespace

int32_t Tweens::Kill(const Object* target, bool complete) { return Kill(static_cast<const void*>(target), complete); }
int32_t Tweens::Kill(const void* target, bool complete) {
  // Null finds nothing; otherwise it would match tweens that have no target.
  if (!target) return 0;
  return KillWhere([target](const detail::TweenCore& t) { return t.target == target; }, complete);
}
int32_t Tweens::KillById(const std::string& id, bool complete) {
  // Tweens without an id are not found, even with an empty search text.
  return KillWhere([&id](const detail::TweenCore& t) { return !t.id.empty() && t.id == id; }, complete);
}
int32_t Tweens::KillById(int64_t id, bool complete) { return KillById(std::to_string(id), complete); }
int32_t Tweens::KillAll(bool complete) {
  return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}
int32_t Tweens::Complete(const Object* target, bool cb) { return Complete(static_cast<const void*>(target), cb); }
int32_t Tweens::Complete(const void* target, bool with_callbacks) {
  int32_t n = 0;
  for (Tween& t : TweensByTarget(target)) {
    // Tested inside the loop, since completing one tween can run callbacks that complete the next.
    if (t.IsComplete() || t.Loops() < 0) continue;
    t.Complete(with_callbacks);
    ++n;
  }
  return n;
}
bool Tweens::IsTweening(const Object* target, bool p) { return IsTweening(static_cast<const void*>(target), p); }
bool Tweens::IsTweening(const void* target, bool playing_only) {
  if (!target) return false;
  for (auto& t : Where([target](const detail::TweenCore& c) { return c.target == target; }))
    if (!playing_only || t.IsPlaying()) return true;
  return false;
}
bool Tweens::IsTweeningId(const std::string& id, bool playing_only) {
  for (auto& t : TweensById(id))
    if (!playing_only || t.IsPlaying()) return true;
  return false;
}
std::vector<Tween> Tweens::TweensByTarget(const Object* target) { return TweensByTarget(static_cast<const void*>(target)); }
std::vector<Tween> Tweens::TweensByTarget(const void* target) {
  if (!target) return {};
  return Where([target](const detail::TweenCore& c) { return c.target == target; });
}
std::vector<Tween> Tweens::TweensById(const std::string& id) {
  return Where([&id](const detail::TweenCore& c) { return !c.id.empty() && c.id == id; });
}
// Counts paused tweens too, and completed ones that are kept because auto-kill is off.
int32_t Tweens::ActiveCount() {
  return static_cast<int32_t>(Where([](const detail::TweenCore&) { return true; }).size());
}
int32_t Tweens::PlayingCount() {
  int32_t n = 0;
  for (auto& t : detail::M().active)
    if (!t->killed && !t->nested && t->playing && !t->complete) ++n;
  return n;
}
// The same seed gives the same shakes only when they also start in the same order, as all of them
// draw from this one source.
void Tweens::SetRandomSeed(uint32_t seed) { detail::M().rng.seed(seed); }
void Tweens::SetDefaultAutoPlay(bool v) { detail::M().auto_play = v; }
void Tweens::SetDefaultAutoKill(bool v) { detail::M().auto_kill = v; }

}  // namespace engine::tween

// The shakes kept in files of their own draw from the same seeded source.
namespace engine::tween::detail {
// RandomUnit is local to this source file, so other files reach it through this function.
float ShakeRandomUnit() { return RandomUnit(); }
}  // namespace engine::tween::detail
