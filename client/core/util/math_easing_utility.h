#pragma once
// Scalar maths of the presentation code: unclamped interpolation, angle and range wrapping, a
// frame-rate independent spring, an eased soft clamp, and `Ease`, which evaluates one of the
// classic four-argument easing equations (t elapsed, b start, c change, d duration) in single
// precision. These are separate from the vector curves of EasingFunctions and differ from them
// in details (duration, the expo end points, the in-out elastic period 0.45).
#include <cstdint>

#include "engine/math.h"

namespace Zel::Common {

class MathEasingUtility {
 public:
  enum class EaseType : int32_t {
    Linear = 0,
    QuadEaseOut = 1,
    QuadEaseIn = 2,
    QuadEaseInOut = 3,
    QuadEaseOutIn = 4,
    ExpoEaseOut = 5,
    ExpoEaseIn = 6,
    ExpoEaseInOut = 7,
    ExpoEaseOutIn = 8,
    CubicEaseOut = 9,
    CubicEaseIn = 10,
    CubicEaseInOut = 11,
    CubicEaseOutIn = 12,
    QuartEaseOut = 13,
    QuartEaseIn = 14,
    QuartEaseInOut = 15,
    QuartEaseOutIn = 16,
    QuintEaseOut = 17,
    QuintEaseIn = 18,
    QuintEaseInOut = 19,
    QuintEaseOutIn = 20,
    CircEaseOut = 21,
    CircEaseIn = 22,
    CircEaseInOut = 23,
    CircEaseOutIn = 24,
    SineEaseOut = 25,
    SineEaseIn = 26,
    SineEaseInOut = 27,
    SineEaseOutIn = 28,
    ElasticEaseOut = 29,
    ElasticEaseIn = 30,
    ElasticEaseInOut = 31,
    ElasticEaseOutIn = 32,
    BounceEaseOut = 33,
    BounceEaseIn = 34,
    BounceEaseInOut = 35,
    BounceEaseOutIn = 36,
    BackEaseOut = 37,
    BackEaseIn = 38,
    BackEaseInOut = 39,
    BackEaseOutIn = 40
  };

  struct EaseEquations {
#define ZEL_EASE_FAMILY(F)                                       \
  static float F##EaseOut(float t, float b, float c, float d);   \
  static float F##EaseIn(float t, float b, float c, float d);    \
  static float F##EaseInOut(float t, float b, float c, float d); \
  static float F##EaseOutIn(float t, float b, float c, float d);
    static float Linear(float t, float b, float c, float d);
    ZEL_EASE_FAMILY(Quad)
    ZEL_EASE_FAMILY(Expo)
    ZEL_EASE_FAMILY(Cubic)
    ZEL_EASE_FAMILY(Quart)
    ZEL_EASE_FAMILY(Quint)
    ZEL_EASE_FAMILY(Circ)
    ZEL_EASE_FAMILY(Sine)
    ZEL_EASE_FAMILY(Elastic)
    ZEL_EASE_FAMILY(Bounce)
    ZEL_EASE_FAMILY(Back)
#undef ZEL_EASE_FAMILY
  };

  static float LerpUnclamped(float from, float to, float t) { return to * t + (1 - t) * from; }
  static engine::Vector3 LerpUnclamped(const engine::Vector3& from, const engine::Vector3& to, float t) {
    return {LerpUnclamped(from.x, to.x, t), LerpUnclamped(from.y, to.y, t), LerpUnclamped(from.z, to.z, t)};
  }
  // 1 = same direction, 0.5 = perpendicular, 0 = opposite.
  static float FacingNormalized(const engine::Vector3& a, const engine::Vector3& b);
  // One correction only: -180 gives 180, 540 gives 180.
  static float WrapAngle(float angle);
  // angle2 only when it is strictly nearer to `to` than angle1.
  static float NearestAngle(float to, float angle1, float angle2);
  // Into [0, max). A negative max raises std::out_of_range; max must not be 0.
  static int32_t Wrap(int32_t max, int32_t value);
  static float Wrap(float max, float value);
  static float Average(float a, float b) { return (a + b) * 0.5f; }
  // The angle from the up axis, positive to the left, negative to the right (-180..180).
  static float Angle(engine::Vector2 direction);
  // A type outside the enumeration raises std::out_of_range.
  static float Ease(EaseType type, float start, float change, float t);
  static float SpringLerp(float strength, float deltaTime);
  static float SpringLerp(float from, float to, float strength, float deltaTime);
  static engine::Vector3 SpringLerp(const engine::Vector3& from, const engine::Vector3& to, float strength, float deltaTime);
  static engine::Quaternion SpringLerp(const engine::Quaternion& from, const engine::Quaternion& to, float strength,
                                       float deltaTime);
  static float SmoothClamp(float value, float min, float max, float scrollMax, EaseType easeType);

  // The shortest signed difference from `current` to `target`, in (-180, 180].
  static float DeltaAngle(float current, float target);
};

}  // namespace Zel::Common
