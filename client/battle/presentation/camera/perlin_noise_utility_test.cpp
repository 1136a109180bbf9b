#include "client/battle/presentation/camera/perlin_noise_utility.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/testing/camera_test_world.h"
#include "client/battle/presentation/camera/in_game_camera_effect.h"

namespace Ludra {
namespace {
using engine::Vector3;

// The noise as written: per axis XyzScale × (P(rate·t, seed) − 0.5) × ratio, a slow swing
// (0.8 at 0.4 × rate) plus a fast tremble (0.1 at the rate), times the whole scale.
Vector3 Noise(const PerlinNoiseParam& p, float t) {
  auto axis = [&](float scale, float seed) {
    float slow = scale * (engine::mathf::PerlinNoise(0.4f * p.FrequencyRate * t, seed) - 0.5f) * 0.8f;
    float fast = scale * (engine::mathf::PerlinNoise(p.FrequencyRate * t, seed) - 0.5f) * 0.1f;
    return (slow + fast) * p.WholeScale;
  };
  return {axis(p.XyzScale.x, p.Seed.x), axis(p.XyzScale.y, p.Seed.y), axis(p.XyzScale.z, p.Seed.z)};
}

void ExpectNoiseNear(Vector3 got, Vector3 want, const std::string& where) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << where;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << where;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << where;
}

// The noise root over a 2 s sway with 0.5 s blends: half the noise at 0.25 s, the full noise in
// the middle, fading out over the last 0.5 s to nothing at the end.
TEST(BattlePresentationCamera, PerlinNoiseBlendsInAndOut) {
  camera_testing::CameraWorld w;
  engine::GameObject* rig = engine::InstantiateTemplate(BattleCameraRig::TemplatePath);
  auto* presenter = rig->GetComponentInChildren<InGameCameraEffectPresenter>();
  CameraEffectInitializeParam param = BattleCameraRig::EffectParam(rig);
  engine::Transform* root = param.PerlinNoiseEffectRoot->transform();
  PerlinNoiseParam pos(0.3f, 1.7f, 2.9f, 10, 1, 0.5f, 0.25f, 1.5f);
  PerlinNoiseParam rot(5.1f, 6.2f, 7.3f, 4, 1, 1, 2, 0.8f);
  EXPECT_NE(PerlinNoiseUtility::GetVector3(pos, 0.7f).x, 0);
  ExpectNoiseNear(PerlinNoiseUtility::GetVector3(pos, 0.7f), Noise(pos, 0.7f), "the noise vector");

  struct Case {
    float t;
    float share;  // of the full noise at t
    bool fadingOut;
  } cases[] = {{0, 0, false},    {0.25f, 0.5f, false}, {0.5f, 1, false}, {1.0f, 1, false},
               {1.5f, 1, false}, {1.75f, 0.5f, true},  {2.0f, 0, true}};
  for (const auto& c : cases) {
    presenter->UpdateCameraPerlinNoise(pos, rot, 0.5f, 0.5f, 2.0f, c.t);
    std::string at = "t=" + std::to_string(c.t);
    ExpectNoiseNear(root->localPosition(), Noise(pos, c.t) * c.share, at);
    // Rotations come back as Euler angles in [0, 360): compare the turn itself.
    Vector3 r = Noise(rot, c.t) * c.share;
    engine::Quaternion want = engine::Quaternion::Euler(r);
    engine::Quaternion got = root->localRotation();
    EXPECT_NEAR(std::fabs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w), 1, 1e-5f) << at;
  }
  // No whole scale, no movement.
  PerlinNoiseParam still(0.3f, 1.7f, 2.9f, 0, 1, 1, 1, 1);
  presenter->UpdateCameraPerlinNoise(still, still, 0.5f, 0.5f, 2.0f, 1.0f);
  ExpectNoiseNear(root->localPosition(), {0, 0, 0}, "still");
  ExpectNoiseNear(root->localEulerAngles(), {0, 0, 0}, "still");
}

}  // namespace
}  // namespace Ludra
