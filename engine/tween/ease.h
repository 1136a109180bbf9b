#pragma once
// The easing vocabulary of the tween library: the published Penner equations, numbered in the
// order the content stores them (`Unset` 0, `Linear` 1 ... `InOutBounce` 31).
#include <cstdint>

namespace engine::tween {

enum class Ease : int32_t {
  Unset = 0,
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
};

// The ease a tween gets when none is named, and the one `Unset` stands for.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress `t` (0 at the start, 1 at the end). Elastic eases use the
// period 0.3 (0.45 for in-out) and an amplitude equal to the change; back eases overshoot by
// 1.70158 (1.70158 x 1.525 for in-out). A value outside the vocabulary eases linearly.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
