#pragma once
// Animation curves: keyframes joined by cubic Hermite segments (or weighted Bezier segments when
// a key's weights are in use), with wrap modes before the first and after the last key.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// How time outside a clip or curve is treated. The numbering is the serialised one.
enum class WrapMode : int32_t { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

enum class WeightedMode : int32_t { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  float inWeight = 1.0f / 3.0f;
  float outWeight = 1.0f / 3.0f;
  WeightedMode weightedMode = WeightedMode::None;

  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
  Keyframe(float t, float v, float in, float out, float in_w, float out_w)
      : time(t), value(v), inTangent(in), outTangent(out), inWeight(in_w), outWeight(out_w), weightedMode(WeightedMode::Both) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // The value at `time`. An empty curve gives 0; a single key gives its value everywhere.
  float Evaluate(float time) const;

  // Inserts a key in time order; returns its index, or -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces key `index` (re-sorted by time); returns its new index.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int i) const { return keys_.at(static_cast<size_t>(i)); }

  WrapMode preWrapMode() const { return pre_; }
  void SetPreWrapMode(WrapMode m) { pre_ = m; }
  WrapMode postWrapMode() const { return post_; }
  void SetPostWrapMode(WrapMode m) { post_ = m; }

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: an S-shaped ease from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);

 private:
  float EvaluateSegment(const Keyframe& a, const Keyframe& b, float t) const;
  std::vector<Keyframe> keys_;
  WrapMode pre_ = WrapMode::Clamp;
  WrapMode post_ = WrapMode::Clamp;
};

}  // namespace engine
