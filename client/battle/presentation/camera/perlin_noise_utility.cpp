/*
 * Computes the camera sway from two layers of Perlin noise and writes it to the noise root's local
 * position and Euler angles. The presenter forwards to its view, which samples both vectors for
 * the given time and scales them by the blend. No time is stored here, so the caller passes the
 * current time on each update.
 */
#include "client/battle/presentation/camera/perlin_noise_utility.h"

#include "client/battle/presentation/camera/in_game_camera_effect.h"

namespace Ludra {

// Subtracting 0.5 centres the noise, so a sample of 0.5 leaves that axis still and others push it
// either way.
engine::Vector3 PerlinNoiseUtility::CreateVector3Noise(const PerlinNoiseParam& param, float time, float ratio, float rate) {
  float x = rate * time;
  return {param.XyzScale.x * (engine::mathf::PerlinNoise(x, param.Seed.x) - 0.5f) * ratio,
          param.XyzScale.y * (engine::mathf::PerlinNoise(x, param.Seed.y) - 0.5f) * ratio,
          param.XyzScale.z * (engine::mathf::PerlinNoise(x, param.Seed.z) - 0.5f) * ratio};
}

// With scales 10 and 1 and both samples at 0.75, an axis gets (0.25 × 0.8 + 0.25 × 0.1) × 10 =
// 2.25.
engine::Vector3 PerlinNoiseUtility::GetVector3(const PerlinNoiseParam& param, float time) {
  engine::Vector3 slow = CreateVector3Noise(param, time, 0.8f, 0.4f * param.FrequencyRate);
  engine::Vector3 fast = CreateVector3Noise(param, time, 0.1f, param.FrequencyRate);
  return (slow + fast) * param.WholeScale;
}

// The noise root for one moment: blending in over the first `blendIn` seconds, out over the last
// `blendOut` seconds of `duration`.
void InGameCameraEffectView::UpdateCameraPerlinNoise(const PerlinNoiseParam& posParam, const PerlinNoiseParam& rotParam,
                                                     float blendIn, float blendOut, float duration, float time) {
  engine::Transform* root = Root(_effectParam.PerlinNoiseEffectRoot);
  if (!root) return;
  engine::Vector3 p = PerlinNoiseUtility::GetVector3(posParam, time);
  engine::Vector3 r = PerlinNoiseUtility::GetVector3(rotParam, time);
  engine::Vector3 zero = engine::Vector3::zero();
  // Tested first, so blending in wins where the two blends overlap. A blendIn of 0 skips this
  // division for times from 0 up.
  if (time < blendIn) {
    float f = time / blendIn;
    root->SetLocalPosition(engine::Vector3::Lerp(zero, p, f));
    root->SetLocalEulerAngles(engine::Vector3::Lerp(zero, r, f));
  } else if (time > duration - blendOut) {
    // For duration 2, blendOut 0.5 and time 1.75 this is 0.5, half the noise.
    float f = engine::mathf::InverseLerp(duration - blendOut, duration, time);
    root->SetLocalPosition(engine::Vector3::Lerp(p, zero, f));
    root->SetLocalEulerAngles(engine::Vector3::Lerp(r, zero, f));
  } else {
    root->SetLocalPosition(p);
    root->SetLocalEulerAngles(r);
  }
}

void InGameCameraEffectPresenter::UpdateCameraPerlinNoise(const PerlinNoiseParam& posParam, const PerlinNoiseParam& rotParam,
                                                          float blendIn, float blendOut, float duration, float time) {
  if (auto* v = _view.get()) v->UpdateCameraPerlinNoise(posParam, rotParam, blendIn, blendOut, duration, time);
}

}  // namespace Ludra
