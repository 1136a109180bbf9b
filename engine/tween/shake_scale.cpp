/*
 * Shakes a transform's local scale by running a linear progress from 0 to 1 through a list of
 * random offsets. ShakeScale builds the tween; its setter fills a shared ScaleShake on the first
 * call and interpolates between neighbouring offsets on each call. The plan is made once, so a
 * restart replays the same shake around the same scale.
 */
#include "engine/tween/shake_scale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/game_object.h"

namespace engine::tween {

namespace {

struct ScaleShake {
  bool begun = false;
  Vector3 origin;
  std::vector<Vector3> offsets;  // the last one is zero: the shake ends where it began
};

void Plan(ScaleShake& s, float duration, Vector3 strength, int32_t vibrato, float randomness, bool fade_out) {
  // At least 2, so that one random offset comes before the closing zero and n - 1 can divide the
  // fade; vibrato 10 over 0.5 s gives 5.
  const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  s.offsets.clear();
  float angle = detail::ShakeRandomUnit() * 360.0f;
  for (int i = 0; i < n - 1; ++i) {
    if (i > 0) angle += 180.0f + (detail::ShakeRandomUnit() * 2 - 1) * randomness;
    const float k = fade_out ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
    const float r = angle * (3.14159265358979f / 180.0f);
    s.offsets.push_back(
        {std::cos(r) * strength.x * k, std::sin(r) * strength.y * k, (detail::ShakeRandomUnit() * 2 - 1) * strength.z * k});
  }
  s.offsets.push_back({});
}

}  // namespace

Tween ShakeScale(Transform* t, float duration, Vector3 strength, int32_t vibrato, float randomness, bool fade_out) {
  if (!t) return Tween();
  Ref<Transform> ref(t);
  auto s = std::make_shared<ScaleShake>();
  // Progress 0..1 drives the offsets; the start scale and the offsets are taken at the first
  // step, when the tween starts (after its delay).
  Tween tw = FromTo(
      0.0f, 1.0f,
      [ref, s, duration, strength, vibrato, randomness, fade_out](float f) {
        Transform* p = ref.get();
        if (!p) return;
        if (!s->begun) {
          s->begun = true;
          s->origin = p->localScale();
          Plan(*s, duration, strength, vibrato, randomness, fade_out);
        }
        const size_t n = s->offsets.size();
        const float x = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(n);
        // With 5 offsets, f = 0.5 gives x = 2.5, so k = 2 and the scale is half way from
        // offsets[1] to offsets[2]; f = 1 gives x = 5, held to the last index.
        const size_t k = std::min(static_cast<size_t>(x), n - 1);
        const float u = f >= 1 ? 1.0f : x - static_cast<float>(k);
        const Vector3 a = k == 0 ? Vector3{} : s->offsets[k - 1];
        p->SetLocalScale(s->origin + Vector3::LerpUnclamped(a, s->offsets[k], u));
      },
      duration);
  return tw.SetEase(Ease::Linear).SetTarget(static_cast<const Object*>(t));
}

Tween ShakeScale(Transform* t, float duration, float strength, int32_t vibrato, float randomness, bool fade_out) {
  return ShakeScale(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fade_out);
}

}  // namespace engine::tween
