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
