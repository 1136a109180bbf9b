#pragma once
// Shake of the local scale, beside the position shake of tween.h.
#include <cstdint>

#include "engine/tween/tween.h"

namespace engine::tween {

// Shakes the local scale around the scale it has when the tween starts: about `vibrato` moves
// per second, each turned up to `randomness` degrees from the reverse of the previous one; with
// `fade_out` the strength falls to 0. Ends exactly at the start scale. Linear ease unless another
// is set; the transform is the tween's target (destroying it ends the tween).
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int32_t vibrato = 10, float randomness = 90,
                 bool fade_out = true);
Tween ShakeScale(Transform* t, float duration, float strength = 1, int32_t vibrato = 10, float randomness = 90,
                 bool fade_out = true);

namespace detail {
float ShakeRandomUnit();  // 0..1 from the library's seeded source (Tweens::SetRandomSeed)
}  // namespace detail

}  // namespace engine::tween
