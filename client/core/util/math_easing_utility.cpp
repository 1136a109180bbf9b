/*
 * Evaluates easing curves as plain float functions with one shared signature, so that a table
 * indexed by ease type can select them and OutIn can join two of them. Ease runs the selected
 * curve with a duration of 1, so its t is progress and not elapsed time, and SmoothClamp builds on
 * it. The spring overloads share one scalar fraction and differ only in how they blend with it. No
 * results are kept between calls.
 */
#include "client/core/util/math_easing_utility.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "client/core/util/float_functions.h"
#include "client/core/util/rounding.h"
#include "client/core/util/string_format.h"
#include "engine/log.h"

namespace Zel::Common {
namespace {

using namespace FloatFn;
using E = MathEasingUtility::EaseEquations;
using Fn = float (*)(float, float, float, float);

// The OutIn rule: the Out equation over the first half, the In equation over the second.
float OutIn(Fn out, Fn in, float t, float b, float c, float d) {
  // Each half runs a full curve over the whole duration but with half the change. With the Quad
  // pair, b 0, c 10 and d 1, t 0.25 becomes out(0.5, 0, 5, 1) = 3.75 and t 0.75 becomes in(0.5, 5,
  // 5, 1) = 6.25.
  if (t < d / 2) return out(t * 2, b, c / 2, d);
  return in(t * 2 - d, b + c / 2, c / 2, d);
}

}  // namespace

// ----------------------------------------------------------------------------- equations

float E::Linear(float t, float b, float c, float d) { return c * t / d + b; }

float E::QuadEaseOut(float t, float b, float c, float d) {
  float u = t / d;
  // u * (u - 2) falls from 0 to -1, so the minus sign turns it into a rise: u 0.5 gives 0.75 of c.
  return -c * u * (u - 2) + b;
}
float E::QuadEaseIn(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u + b;
}
float E::QuadEaseInOut(float t, float b, float c, float d) {
  // h runs from 0 to 2 so that each half covers one unit. Both branches give b + c / 2 at h 1,
  // which keeps the curve continuous; the other in-out equations rely on the same split.
  float h = t / (d / 2);
  if (h < 1) return c / 2 * h * h + b;
  return -c / 2 * ((h - 1) * (h - 3) - 1) + b;
}
float E::QuadEaseOutIn(float t, float b, float c, float d) { return OutIn(QuadEaseOut, QuadEaseIn, t, b, c, d); }

float E::ExpoEaseOut(float t, float b, float c, float d) {
  // The power only falls to 1/1024 at the end, so without this line the curve would stop just
  // short of b + c.
  if (t == d) return b + c;
  return c * (1 - Pow(2, -10 * (t / d))) + b;
}
float E::ExpoEaseIn(float t, float b, float c, float d) {
  // The same remainder at the other end: the formula would start at b + c / 1024.
  if (t == 0) return b;
  return c * Pow(2, 10 * (t / d - 1)) + b;
}
float E::ExpoEaseInOut(float t, float b, float c, float d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  float h = t / (d / 2);
  if (h < 1) return c / 2 * Pow(2, 10 * (h - 1)) + b;
  return c / 2 * (2 - Pow(2, -10 * (h - 1))) + b;
}
float E::ExpoEaseOutIn(float t, float b, float c, float d) { return OutIn(ExpoEaseOut, ExpoEaseIn, t, b, c, d); }

float E::CubicEaseOut(float t, float b, float c, float d) {
  // w runs from -1 to 0, which puts the flat part of the power curve at the end of the movement.
  float w = t / d - 1;
  return c * (w * w * w + 1) + b;
}
float E::CubicEaseIn(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u * u + b;
}
float E::CubicEaseInOut(float t, float b, float c, float d) {
  float h = t / (d / 2);
  if (h < 1) return c / 2 * h * h * h + b;
  float w = h - 2;
  return c / 2 * (w * w * w + 2) + b;
}
float E::CubicEaseOutIn(float t, float b, float c, float d) { return OutIn(CubicEaseOut, CubicEaseIn, t, b, c, d); }

float E::QuartEaseOut(float t, float b, float c, float d) {
  float w = t / d - 1;
  // An even power loses the sign of w, so the sign of c is turned round here, unlike in the cubic
  // and quintic forms.
  return -c * (w * w * w * w - 1) + b;
}
float E::QuartEaseIn(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u * u * u + b;
}
float E::QuartEaseInOut(float t, float b, float c, float d) {
  float h = t / (d / 2);
  if (h < 1) return c / 2 * h * h * h * h + b;
  float w = h - 2;
  return -c / 2 * (w * w * w * w - 2) + b;
}
float E::QuartEaseOutIn(float t, float b, float c, float d) { return OutIn(QuartEaseOut, QuartEaseIn, t, b, c, d); }

float E::QuintEaseOut(float t, float b, float c, float d) {
  float w = t / d - 1;
  return c * (w * w * w * w * w + 1) + b;
}
float E::QuintEaseIn(float t, float b, float c, float d) {
  float u = t / d;
  return c * u * u * u * u * u + b;
}
float E::QuintEaseInOut(float t, float b, float c, float d) {
  float h = t / (d / 2);
  if (h < 1) return c / 2 * h * h * h * h * h + b;
  float w = h - 2;
  return c / 2 * (w * w * w * w * w + 2) + b;
}
float E::QuintEaseOutIn(float t, float b, float c, float d) { return OutIn(QuintEaseOut, QuintEaseIn, t, b, c, d); }

float E::CircEaseOut(float t, float b, float c, float d) {
  float w = t / d - 1;
  // t must stay within 0..d in the circular curves; outside it the root's argument can go negative
  // and the result becomes NaN.
  return c * Sqrt(1 - w * w) + b;
}
float E::CircEaseIn(float t, float b, float c, float d) {
  float u = t / d;
  return -c * (Sqrt(1 - u * u) - 1) + b;
}
float E::CircEaseInOut(float t, float b, float c, float d) {
  float h = t / (d / 2);
  if (h < 1) return -c / 2 * (Sqrt(1 - h * h) - 1) + b;
  float w = h - 2;
  return c / 2 * (Sqrt(1 - w * w) + 1) + b;
}
float E::CircEaseOutIn(float t, float b, float c, float d) { return OutIn(CircEaseOut, CircEaseIn, t, b, c, d); }

float E::SineEaseOut(float t, float b, float c, float d) { return c * Sin(t / d * (kPi / 2)) + b; }
float E::SineEaseIn(float t, float b, float c, float d) { return -c * Cos(t / d * (kPi / 2)) + c + b; }
float E::SineEaseInOut(float t, float b, float c, float d) {
  float h = t / (d / 2);
  if (h < 1) return c / 2 * Sin(h * kPi / 2) + b;
  return -c / 2 * (Cos((h - 1) * kPi / 2) - 2) + b;
}
float E::SineEaseOutIn(float t, float b, float c, float d) { return OutIn(SineEaseOut, SineEaseIn, t, b, c, d); }

float E::ElasticEaseOut(float t, float b, float c, float d) {
  float u = t / d;
  // At u 1 the decaying sine still leaves about 0.0005 of c, so the end value is returned
  // directly.
  if (u == 1) return b + c;
  // s is a quarter period, so at t 0 the sine is -1 and cancels c, and the curve starts at b.
  float p = d * 0.3f, s = p / 4;
  return c * Pow(2, -10 * u) * Sin((u * d - s) * kTwoPi / p) + c + b;
}
float E::ElasticEaseIn(float t, float b, float c, float d) {
  float u = t / d;
  if (u == 1) return b + c;
  // w runs from -1 to 0, so the power grows and the swings widen towards the end.
  float p = d * 0.3f, s = p / 4, w = u - 1;
  return b - c * Pow(2, 10 * w) * Sin((w * d - s) * kTwoPi / p);
}
float E::ElasticEaseInOut(float t, float b, float c, float d) {
  float h = t / (d / 2);
  if (h == 2) return b + c;
  // At the midpoint w is 0 and the sine is -1, so both branches meet at b + c / 2.
  float p = d * (0.3f * 1.5f), s = p / 4, w = h - 1;
  float angle = (w * d - s) * kTwoPi / p;
  if (h < 1) return b - 0.5f * c * Pow(2, 10 * w) * Sin(angle);
  return c * Pow(2, -10 * w) * Sin(angle) * 0.5f + c + b;
}
float E::ElasticEaseOutIn(float t, float b, float c, float d) { return OutIn(ElasticEaseOut, ElasticEaseIn, t, b, c, d); }

float E::BounceEaseOut(float t, float b, float c, float d) { return c * BounceFactor(t / d, true) + b; }
// Plays the Out curve backwards and subtracts it from c. The inner base is 0, so b is added only
// once.
float E::BounceEaseIn(float t, float b, float c, float d) { return c - BounceEaseOut(d - t, 0, c, d) + b; }
float E::BounceEaseInOut(float t, float b, float c, float d) {
  // Both halves use base 0 because their result is halved; passing b inside would halve the start
  // value too.
  if (t < d / 2) return (c - BounceEaseOut(d - t * 2, 0, c, d)) * 0.5f + b;
  return BounceEaseOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}
float E::BounceEaseOutIn(float t, float b, float c, float d) { return OutIn(BounceEaseOut, BounceEaseIn, t, b, c, d); }

float E::BackEaseOut(float t, float b, float c, float d) {
  float w = t / d - 1;
  // The two constants differ by 1, so the curve starts exactly at b. Before settling it
  // overshoots: at t / d 0.75, w is -0.25 and the factor is about 1.064.
  return c * (w * w * (2.70158f * w + 1.70158f) + 1) + b;
}
float E::BackEaseIn(float t, float b, float c, float d) {
  float u = t / d;
  // The mirror of the Out form, dipping first: u 0.25 gives about -0.064 of c.
  return c * u * u * (2.70158f * u - 1.70158f) + b;
}
float E::BackEaseInOut(float t, float b, float c, float d) {
  float h = t / (d / 2);
  if (h < 1) return c / 2 * (h * h * (3.5949094f * h - 2.5949094f)) + b;
  float w = h - 2;
  return c / 2 * (w * w * (3.5949094f * w + 2.5949094f) + 2) + b;
}
float E::BackEaseOutIn(float t, float b, float c, float d) { return OutIn(BackEaseOut, BackEaseIn, t, b, c, d); }

// ----------------------------------------------------------------------------- utility

float MathEasingUtility::FacingNormalized(const engine::Vector3& a, const engine::Vector3& b) {
  float dot = engine::Vector3::Dot(a.normalized(), b.normalized());
  // Maps -1..1 onto 0..1; the clamp absorbs a dot product that rounding has pushed slightly past
  // either end.
  return engine::mathf::Clamp01((dot - -1.0f) / (1.0f - -1.0f));
}

float MathEasingUtility::WrapAngle(float angle) {
  if (angle <= -180) return angle + 360;
  if (angle > 180) return angle - 360;
  return angle;
}

float MathEasingUtility::DeltaAngle(float current, float target) { return engine::mathf::DeltaAngle(current, target); }

float MathEasingUtility::NearestAngle(float to, float angle1, float angle2) {
  return std::fabs(DeltaAngle(to, angle1)) > std::fabs(DeltaAngle(to, angle2)) ? angle2 : angle1;
}

int32_t MathEasingUtility::Wrap(int32_t max, int32_t value) {
  // The loops move by one max at a time, so Wrap(5, -7) goes -7, -2, 3, and the cost grows with
  // the distance from the range.
  if (max < 0) throw std::out_of_range("Wrap: max must not be negative");
  while (value < 0) value += max;
  while (value >= max) value -= max;
  return value;
}

// max must be above 0 for these loops to end; this overload does not check it.
float MathEasingUtility::Wrap(float max, float value) {
  while (value < 0) value += max;
  while (value >= max) value -= max;
  return value;
}

float MathEasingUtility::Angle(engine::Vector2 direction) {
  engine::Vector3 up = engine::Vector3::up(), dir(direction.x, direction.y, 0);
  float denom = Sqrt(up.sqrMagnitude() * dir.sqrMagnitude());
  float angle = 0;
  // A zero-length direction skips the division and keeps the angle at 0.
  if (denom >= 1e-15f) {
    // Rounding can push the quotient just past 1, where Acos would give NaN.
    float cos = engine::mathf::Clamp(engine::Vector3::Dot(up, dir) / denom, -1.0f, 1.0f);
    angle = Acos(cos) * engine::kRad2Deg;
  }
  // Acos gives no side, so the cross product supplies it: direction (1, 0) has a positive z and
  // becomes -90.
  return engine::Vector3::Cross(dir, up).z > 0 ? -angle : angle;
}

float MathEasingUtility::Ease(EaseType type, float start, float change, float t) {
  // Indexed by the enum's number, so the order here must match EaseType exactly; a new type needs
  // its entry at the same position.
  static constexpr Fn kTable[] = {
      E::Linear,          E::QuadEaseOut,      E::QuadEaseIn,       E::QuadEaseInOut,  E::QuadEaseOutIn,  E::ExpoEaseOut,
      E::ExpoEaseIn,      E::ExpoEaseInOut,    E::ExpoEaseOutIn,    E::CubicEaseOut,   E::CubicEaseIn,    E::CubicEaseInOut,
      E::CubicEaseOutIn,  E::QuartEaseOut,     E::QuartEaseIn,      E::QuartEaseInOut, E::QuartEaseOutIn, E::QuintEaseOut,
      E::QuintEaseIn,     E::QuintEaseInOut,   E::QuintEaseOutIn,   E::CircEaseOut,    E::CircEaseIn,     E::CircEaseInOut,
      E::CircEaseOutIn,   E::SineEaseOut,      E::SineEaseIn,       E::SineEaseInOut,  E::SineEaseOutIn,  E::ElasticEaseOut,
      E::ElasticEaseIn,   E::ElasticEaseInOut, E::ElasticEaseOutIn, E::BounceEaseOut,  E::BounceEaseIn,   E::BounceEaseInOut,
      E::BounceEaseOutIn, E::BackEaseOut,      E::BackEaseIn,       E::BackEaseInOut,  E::BackEaseOutIn};
  int32_t i = static_cast<int32_t>(type);
  if (i < 0 || i >= static_cast<int32_t>(std::size(kTable)))
    throw std::out_of_range("Ease: type " + std::to_string(i) + " is not an ease type");
  return kTable[i](t, start, change, 1.0f);
}

float MathEasingUtility::SpringLerp(float strength, float deltaTime) {
  // Time is counted in whole milliseconds, so a frame of half a millisecond or less gives no steps
  // and no movement.
  int32_t ms = static_cast<int32_t>(Rounding::HalfToEven(deltaTime * 1000.0f));
  float k = engine::mathf::Clamp01(strength * 0.001f);
  float f = 0;
  // Each step closes the share k of the remaining gap. Strength 100 gives k 0.1, so 2 ms yields
  // 0.1 and then 0.19. Two 10 ms frames thus close as much of the gap as one of 20 ms, apart from
  // rounding.
  for (int32_t i = 0; i < ms; ++i) f = f + (1 - f) * k;
  return f;
}

float MathEasingUtility::SpringLerp(float from, float to, float strength, float deltaTime) {
  return engine::mathf::Lerp(from, to, SpringLerp(strength, deltaTime));
}

engine::Vector3 MathEasingUtility::SpringLerp(const engine::Vector3& from, const engine::Vector3& to, float strength,
                                              float deltaTime) {
  return engine::Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

engine::Quaternion MathEasingUtility::SpringLerp(const engine::Quaternion& from, const engine::Quaternion& to, float strength,
                                                 float deltaTime) {
  // Slerp turns through the arc between the rotations by the same fraction that the other
  // overloads use along a line.
  return engine::Quaternion::Slerp(from, to, SpringLerp(strength, deltaTime));
}

float MathEasingUtility::SmoothClamp(float value, float min, float max, float scrollMax, EaseType easeType) {
  if (value < min) return value;
  // Progress reaches 1 at scrollMax and stays there. scrollMax must differ from min, since their
  // difference is the divisor.
  float r = engine::mathf::Clamp01((value - min) / (scrollMax - min));
  engine::Debug::Log(FormatArg(r).Format(""));
  float e = Ease(easeType, 0, 1, r);
  float x = engine::mathf::Lerp(value - min, max, e) + min;
  // With e at 1 the sum above is max + min, so for a positive min this clamp is what holds the
  // result at max.
  return engine::mathf::Clamp(x, 0, max);
}

}  // namespace Zel::Common
