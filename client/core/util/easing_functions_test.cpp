#include "client/core/util/easing_functions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/core/util/math_easing_utility.h"

namespace Zel::Common {
namespace {

using V = engine::Vector3;
using EF = EasingFunctions;
using M = MathEasingUtility;

const V S(1, -2, 3), E(5, 6, -1), D = E - S;

void ExpectNear(const V& a, const V& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The curves with start 0 and end 1 at v = 0, 0.1, 0.25, 0.5, 0.75, 0.9 and 1, computed in
// double precision from their written formulas by easing_golden.py, independently of the code.
struct GoldenEase {
  PresetEase ease;
  double at[7];
};
const GoldenEase kGoldenEases[] = {
    {PresetEase::Linear, {0, 0.1, 0.25, 0.5, 0.75, 0.9, 1}},
    {PresetEase::InSine, {0, 0.0123116601, 0.0761204717, 0.292893234, 0.617316598, 0.843565574, 1.00000004}},
    {PresetEase::OutSine, {0, 0.156434469, 0.382683442, 0.707106797, 0.923879545, 0.987688347, 1}},
    {PresetEase::InOutSine, {-0, 0.0244717432, 0.146446617, 0.500000022, 0.853553414, 0.97552827, 1}},
    {PresetEase::InQuad, {0, 0.01, 0.0625, 0.25, 0.5625, 0.81, 1}},
    {PresetEase::OutQuad, {0, 0.19, 0.4375, 0.75, 0.9375, 0.99, 1}},
    {PresetEase::InOutQuad, {0, 0.02, 0.125, 0.5, 0.875, 0.98, 1}},
    {PresetEase::InCubic, {0, 0.001, 0.015625, 0.125, 0.421875, 0.729, 1}},
    {PresetEase::OutCubic, {0, 0.271, 0.578125, 0.875, 0.984375, 0.999, 1}},
    {PresetEase::InOutCubic, {0, 0.004, 0.0625, 0.5, 0.9375, 0.996, 1}},
    {PresetEase::InQuart, {0, 0.0001, 0.00390625, 0.0625, 0.31640625, 0.6561, 1}},
    {PresetEase::OutQuart, {0, 0.3439, 0.68359375, 0.9375, 0.99609375, 0.9999, 1}},
    {PresetEase::InOutQuart, {0, 0.0008, 0.03125, 0.5, 0.96875, 0.9992, 1}},
    {PresetEase::InQuint, {0, 1e-05, 0.0009765625, 0.03125, 0.237304688, 0.59049, 1}},
    {PresetEase::OutQuint, {0, 0.40951, 0.762695312, 0.96875, 0.999023438, 0.99999, 1}},
    {PresetEase::InOutQuint, {0, 0.00016, 0.015625, 0.5, 0.984375, 0.99984, 1}},
    {PresetEase::InExpo, {0.0009765625, 0.001953125, 0.00552427173, 0.03125, 0.176776695, 0.5, 1}},
    {PresetEase::OutExpo, {0, 0.5, 0.823223305, 0.96875, 0.994475728, 0.998046875, 0.999023438}},
    {PresetEase::InOutExpo, {0.00048828125, 0.001953125, 0.015625, 0.5, 0.984375, 0.998046875, 0.999511719}},
    {PresetEase::InCirc, {-0, 0.00501256289, 0.0317541634, 0.133974596, 0.338562172, 0.564110106, 1}},
    {PresetEase::OutCirc, {0, 0.435889894, 0.661437828, 0.866025404, 0.968245837, 0.994987437, 1}},
    {PresetEase::InOutCirc, {-0, 0.0101020514, 0.0669872981, 0.5, 0.933012702, 0.989897949, 1}},
    {PresetEase::InElastic, {0, 0.001953125, -0.00552427173, -0.01562499, 0.0883883796, -0.250000049, 1}},
    {PresetEase::OutElastic, {0, 1.25000001, 0.911611635, 1.01562499, 1.00552427, 0.998046875, 1}},
    {PresetEase::InOutElastic, {0, -0.000976561549, -0.007812495, 0.5, 1.0078125, 1.00097656, 1}},
    {PresetEase::InBack, {-0, -0.0143142204, -0.0641365647, -0.087697506, 0.182590306, 0.591172016, 1}},
    {PresetEase::OutBack, {0, 0.408827984, 0.817409694, 1.08769751, 1.06413656, 1.01431422, 1}},
    {PresetEase::InOutBack, {-0, -0.0375185509, -0.0996818393, 0.5, 1.09968184, 1.03751855, 1}},
    {PresetEase::InBounce, {0, 0.011875, 0.02734375, 0.234375, 0.52734375, 0.924375, 1}},
    {PresetEase::OutBounce, {0, 0.075625, 0.47265625, 0.765625, 0.97265625, 0.988125, 1}},
    {PresetEase::InOutBounce, {0, 0.03, 0.1171875, 0.5, 0.8828125, 0.97, 1}},
};

TEST(CoreEasing, CurvesMatchIndependentlyComputedValues) {
  const float vs[7] = {0, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1};
  for (const auto& g : kGoldenEases) {
    for (int i = 0; i < 7; ++i) {
      const float got = EF::CalculateEase(g.ease, vs[i]).x;
      if (i == 0 || i == 6) {
        EXPECT_EQ(got, static_cast<float>(g.at[i])) << static_cast<int>(g.ease) << " at " << vs[i];  // the end points exactly
      } else {
        EXPECT_NEAR(got, g.at[i], 2e-6) << static_cast<int>(g.ease) << " at " << vs[i];
      }
    }
  }
}

TEST(CoreEasing, UnsetAndUnknownGiveZero) {
  for (int32_t v : {0, 32, -1, 1000}) EXPECT_EQ(EF::CalculateEase(static_cast<PresetEase>(v), S, E, 0.5f), V::zero()) << v;
  for (int32_t v = 1; v <= 31; ++v) {
    V r = EF::CalculateEase(static_cast<PresetEase>(v), 0.3f);
    EXPECT_EQ(r.x, r.y) << v;
    EXPECT_EQ(r.y, r.z) << v;
  }
}

TEST(CoreEasing, StatedDeviationsAtFixedPoints) {
  EXPECT_EQ(EF::Liner(S, E, 1.5f), E);  // only the linear curve clamps
  ExpectNear(EF::InQuad(S, E, 1.5f), S + D * 2.25f);
  V outExpo = EF::OutExpo(S, E, 1);
  ExpectNear(outExpo, S + D * 0.99902344f);
  EXPECT_NE(outExpo, E);
  ExpectNear(EF::InOutExpo(S, E, 0), S + D / 2 * std::pow(2.0f, -10.0f));
  ExpectNear(EF::OutBounce(S, E, 1), E);
  ExpectNear(EF::InBounce(S, E, 0), S);
  for (auto fn : {EF::InElastic, EF::OutElastic, EF::InOutElastic}) {
    EXPECT_EQ(fn(S, E, 0), S);
    EXPECT_EQ(fn(S, E, 1), E);
  }
  // The in-out elastic keeps the period 0.3.
  float t = 0.3f, u = 2 * t - 1;
  float want = 1 - 0.5f * 4 * std::pow(2.0f, 10 * u) * std::sin((u - 0.075f) * 6.2831855f / 0.3f);
  EXPECT_NEAR(EF::InOutElasticCalculation(1, 5, t), want, 1e-5f);
  // The third bounce band is taken on the double-precision bound: 0.90909090f is just below
  // 2.5 / 2.75 in double, but rounds to it in float.
  float edge = 0.9090909f;
  ASSERT_LT(static_cast<double>(edge), 2.5 / 2.75);
  float w = edge - 0.8181818f;
  EXPECT_FLOAT_EQ(EF::OutBounce(V::zero(), V::one(), edge).x, 7.5625f * w * w + 0.9375f);
  ExpectNear(EF::InOutBounce(S, E, 0.5f), S + D * 0.5f);
  ExpectNear(EF::InBack(S, E, 1), E);
  ExpectNear(EF::OutSine(S, E, 1), E);
}

TEST(CoreMathEasing, EquationsAndTheirEndPoints) {
  EXPECT_EQ(M::Ease(M::EaseType::ExpoEaseOut, 0, 1, 1), 1.0f);
  float elastic0 = M::Ease(M::EaseType::ElasticEaseIn, 0, 1, 0);
  EXPECT_NE(elastic0, 0.0f);
  EXPECT_NEAR(elastic0, -std::pow(2.0f, -10.0f) * std::sin((-1 - 0.075f) * 6.2831855f / 0.3f), 1e-6f);
  EXPECT_EQ(M::Ease(M::EaseType::ElasticEaseInOut, 2, 3, 1), 5.0f);
  // The in-out elastic of this family uses the period 0.45.
  float h = 2 * 0.3f, w = h - 1, p = 0.45f, s = p / 4;
  EXPECT_NEAR(M::Ease(M::EaseType::ElasticEaseInOut, 0, 1, 0.3f),
              -0.5f * std::pow(2.0f, 10 * w) * std::sin((w - s) * 6.2831855f / p), 1e-5f);
  EXPECT_FLOAT_EQ(M::Ease(M::EaseType::QuadEaseOutIn, 0, 1, 0.25f), M::EaseEquations::QuadEaseOut(0.5f, 0, 0.5f, 1));
  EXPECT_FLOAT_EQ(M::Ease(M::EaseType::QuadEaseOutIn, 0, 1, 0.75f), M::EaseEquations::QuadEaseIn(0.5f, 0.5f, 0.5f, 1));
  for (int32_t i = 0; i <= 40; ++i) {
    auto type = static_cast<M::EaseType>(i);
    EXPECT_NEAR(M::Ease(type, 2, 3, 1), 5.0f, 1e-4f) << i;
    if (i != 30 && i != 32) {  // ElasticEaseIn has no t = 0 case
      EXPECT_NEAR(M::Ease(type, 2, 3, 0), 2.0f, 1e-2f) << i;
    }
  }
  EXPECT_THROW(M::Ease(static_cast<M::EaseType>(41), 0, 1, 0.5f), std::out_of_range);
  EXPECT_THROW(M::Ease(static_cast<M::EaseType>(-1), 0, 1, 0.5f), std::out_of_range);
}

TEST(CoreMathEasing, AnglesWrapsAndSpring) {
  EXPECT_EQ(M::WrapAngle(-180), 180);
  EXPECT_EQ(M::WrapAngle(540), 180);
  EXPECT_EQ(M::WrapAngle(180), 180);
  EXPECT_EQ(M::Wrap(5, -7), 3);
  EXPECT_EQ(M::Wrap(5, 12), 2);
  EXPECT_THROW(M::Wrap(-1, 3), std::out_of_range);
  EXPECT_FLOAT_EQ(M::Wrap(2.5f, 6.0f), 1.0f);
  EXPECT_EQ(M::NearestAngle(0, 10, -10), 10);
  EXPECT_EQ(M::NearestAngle(0, 350, 20), 350);
  EXPECT_FLOAT_EQ(M::Angle({1, 0}), -90);
  EXPECT_FLOAT_EQ(M::Angle({-1, 0}), 90);
  EXPECT_FLOAT_EQ(M::Angle({0, -1}), 180);
  EXPECT_EQ(M::SpringLerp(100, 0.0004f), 0);
  EXPECT_EQ(M::SpringLerp(1000, 0.002f), 1);
  EXPECT_FLOAT_EQ(M::SpringLerp(100, 0.002f), 0.19f);  // two 10 % steps
  EXPECT_FLOAT_EQ(M::FacingNormalized({1, 0, 0}, {0, 2, 0}), 0.5f);
  EXPECT_FLOAT_EQ(M::FacingNormalized({1, 0, 0}, {-3, 0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(M::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_EQ(M::SmoothClamp(-1, 0, 10, 20, M::EaseType::Linear), -1);
  EXPECT_FLOAT_EQ(M::SmoothClamp(10, 0, 10, 20, M::EaseType::Linear), 10);
}

}  // namespace
}  // namespace Zel::Common
