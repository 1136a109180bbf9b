/*
 * Stores keyframes sorted by time and evaluates the curve between them. `Evaluate` first brings a
 * time outside the keys back into range by the wrap mode of that side, then finds the two
 * surrounding keys and hands them to `EvaluateSegment`. That picks a held step, a Hermite cubic or
 * a weighted Bezier from the facing sides of the two keys. The binary searches depend on the time
 * order, so whatever changes the keys must keep it.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool OutWeighted(const Keyframe& k) { return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both; }
bool InWeighted(const Keyframe& k) { return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both; }

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Wraps `t` into [lo, hi] by the given mode (loop or ping-pong); other modes clamp.
float WrapTime(float t, float lo, float hi, WrapMode mode) {
  const float len = hi - lo;
  // Keys that all share one time leave no range to wrap into, and `fmod` by 0 would give NaN.
  if (len <= 0) return lo;
  if (mode == WrapMode::Loop) {
    float r = std::fmod(t - lo, len);
    // `fmod` keeps the sign of its first argument, so times before `lo` need one more length: with
    // range 1 to 3 and t = 0.5, r goes from -0.5 to 1.5 and the result is 2.5.
    if (r < 0) r += len;
    return lo + r;
  }
  if (mode == WrapMode::PingPong) {
    float r = std::fmod(t - lo, 2 * len);
    if (r < 0) r += 2 * len;
    // One period is there and back, and the second half is mirrored: with range 0 to 2, t = 3
    // gives r = 3 and shows 4 - 3 = 1.
    return lo + (r <= len ? r : 2 * len - r);
  }
  return t < lo ? lo : hi;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  // A stable sort keeps keys of equal time in the order given, which decides the values on either
  // side of the jump they form.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  // The old key goes first, so that moving it without changing its time does not collide with
  // itself in `AddKey`.
  keys_.erase(keys_.begin() + index);
  int at = AddKey(key);
  if (at < 0) {  // another key holds that time: the moved key replaces it
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    *it = key;
    // In this case the curve ends up one key shorter, so indices the caller kept may be out of
    // date.
    at = static_cast<int>(it - keys_.begin());
  }
  return at;
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float t) const {
  const float dt = b.time - a.time;
  if (dt <= 0) return a.value;
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // stepped key
  const float s = (t - a.time) / dt;
  if (!OutWeighted(a) && !InWeighted(b)) {
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. From (0,
    // 0) to (2, 4) with both slopes 2, m0 = m1 = 4 and s = 0.5 gives 0.5 + 2 - 0.5 = 2.
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * m1;
  }
  // Weighted: a cubic Bezier whose inner control points sit at the weights' share of the
  // segment along x, on the tangent lines. Solve x(u) = s for u, then read y(u).
  const float w0 = OutWeighted(a) ? Clamp01(a.outWeight) : 1.0f / 3.0f;
  // An unweighted side uses one third, the share at which a Bezier matches the Hermite form.
  const float w1 = InWeighted(b) ? Clamp01(b.inWeight) : 1.0f / 3.0f;
  const float x1 = w0, x2 = 1 - w1;
  const float y0 = a.value, y1 = a.value + w0 * dt * a.outTangent;
  const float y2 = b.value - w1 * dt * b.inTangent, y3 = b.value;
  auto bez = [](float p0, float p1, float p2, float p3, float u) {
    const float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
  };
  // Bisection that probes s itself first, which is already the answer when both weights are one
  // third. The cap of 40 rounds ends the loop even if rounding keeps x from meeting the tolerance.
  float lo = 0, hi = 1, u = s;
  for (int i = 0; i < 40; ++i) {  // x(u) rises monotonically for weights in [0, 1]
    const float x = bez(0, x1, x2, 1, u);
    if (std::fabs(x - s) < 1e-7f) break;
    if (x < s)
      lo = u;
    else
      hi = u;
    u = 0.5f * (lo + hi);
  }
  return bez(y0, y1, y2, y3, u);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_[0].value;
  const float lo = keys_.front().time, hi = keys_.back().time;
  if (time < lo) {
    if (pre_ != WrapMode::Loop && pre_ != WrapMode::PingPong) return keys_.front().value;
    time = WrapTime(time, lo, hi, pre_);
  } else if (time > hi) {
    if (post_ != WrapMode::Loop && post_ != WrapMode::PingPong) return keys_.back().value;
    time = WrapTime(time, lo, hi, post_);
  }
  // Finds the first key later than `time`, so the segment satisfies a.time <= time < b.time and is
  // never of zero length. Where several keys share the time, the last of them counts.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (it == keys_.end()) return keys_.back().value;
  if (it == keys_.begin()) return keys_.front().value;
  return EvaluateSegment(*(it - 1), *it, time);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below; the single key shows v0 everywhere.
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  const float slope = (v1 - v0) / (t1 - t0);
  // Both inner tangents equal the slope, which reduces the cubic to a straight line.
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  // With flat ends the ease from 0 to 1 has reached only 0.15625 at a quarter of the time, and 0.5
  // halfway.
  return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve({Keyframe(t0, v, 0, 0), Keyframe(t1, v, 0, 0)});
}

}  // namespace engine
