/*
 * Draws two full-screen effects, a zoom blur and a colour-channel shift, by pushing numbers into a
 * material and copying the image through its passes. The data takes two steps: GetValueFromCurve
 * samples the stored record into plain fields, and Processing sends those fields to the shader.
 * SetParam therefore has to come before the sampling, or the curves of the earlier record are
 * read. The base class holds what both effects share: the material, the record and the camera
 * reference.
 */
#include "client/characters3d/postprocess/postprocessing.h"

#include <cmath>

#include "client/characters3d/postprocess/post_effect_resources.h"
#include "engine/game_object.h"

namespace Ludra {

using DistortionType = PostprocessingDefine::DistortionType;

// ---- base ---------------------------------------------------------------------------------------

PostprocessingBase::PostprocessingBase() { PostEffectResources::Install(); }

// The camera reference is left out on purpose of the list: the copy starts with an empty one and
// looks up the camera on its own object. The material pointer is shared with the source until the
// copy loads its own.
PostprocessingBase::PostprocessingBase(const PostprocessingBase& o)
    : engine::MonoBehaviour(o), engine::IImageEffect(o), material(o.material), isShowRange(o.isShowRange),
      _parameter(o._parameter) {}

void PostprocessingBase::LoadMaterial(const std::string& path) {
  material = PostEffectResources::LoadMaterial(path);
  // The material is tested before its shader, and the shader before its support, so a failed load
  // never gets dereferenced. An empty material is the off switch that Processing checks.
  if (material && !(material->shader() && material->shader()->isSupported())) material = nullptr;
}

void PostprocessingBase::SetParam(const PostprocessingSetting::PostProcessingParam& parameter) {
  _parameter = parameter;
  // Must follow the assignment, because the override reads its angles from the stored record. The
  // base version does nothing, so the radial blur passes through here unaffected.
  RGBAngleToDir();
}

engine::Camera* PostprocessingBase::Camera() {
  // The lookup repeats for as long as the reference is empty, so a camera added later is still
  // found.
  if (!_camera) _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
  return _camera.get();
}

// ---- radial blur --------------------------------------------------------------------------------

void PostprocessingRadialBlur::OnEnable() {
  LoadMaterial(kMaterialPath);
  isShowRange = false;
  isBlurCenterSet = false;
}

// Only these four fields follow the curves. The pass count and the size reduction keep their field
// values throughout.
void PostprocessingRadialBlur::GetValueFromCurve(float t) {
  const auto& p = _parameter.radialBlur;
  blurFactor = p.blurFactor.Evaluate(t);
  noBlurRadius = p.noBlurRadius.Evaluate(t);
  softBlurRadius = p.softBlurRadius.Evaluate(t);
  xyRatio = p.xyRatio.Evaluate(t);
}

void PostprocessingRadialBlur::Processing(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) {
  if (!material || !source) return;
  engine::Camera* cam = Camera();
  // The shift halves once per step and drops the remainder: with a factor of 1, a 1335 x 750
  // source gives 667 x 375.
  const int w = source->width() >> downSampleFactor;
  const int h = source->height() >> downSampleFactor;
  engine::RenderTexturePtr work = engine::RenderTexture::GetTemporary(w, h, 0, source->format());
  engine::Graphics::Blit(source, work);

  // An unlocked centre follows the world position every frame; a locked one keeps the first
  // value until the component is enabled again.
  if ((!_parameter.radialBlur.IsBlurCenterLock || !isBlurCenterSet) && cam) {
    // Pixels divided by the camera's pixel size give a 0..1 position: x = 250 on a 1000 pixel wide
    // camera becomes 0.25. Without a camera the block is skipped and the flag stays unset, so a
    // locked centre is still worked out once a camera is there.
    const engine::Vector3 s = cam->WorldToScreenPoint(_parameter.generic.PosInWord);
    cennterInScreenUV = {s.x / static_cast<float>(cam->pixelWidth()), s.y / static_cast<float>(cam->pixelHeight())};
    isBlurCenterSet = true;
  }
  material->SetVector("_BlurCenter", {cennterInScreenUV.x, cennterInScreenUV.y, 0, 0});
  material->SetFloat("_NoBlurRadius", noBlurRadius);
  material->SetFloat("_SoftBlurRadius", softBlurRadius);
  material->SetInt("_raidalSampleRate", raidalBlurRate);
  material->SetFloat("_Aspect", cam ? cam->aspect() : 1.0f);
  material->SetFloat("_XYRatio", xyRatio);

  // The step grows by one base step per pass, alternating between the width and the height.
  const int W = work->width(), H = work->height();
  // With three double passes k runs 1, 3, 5, so the width steps are multiplied by 1, 3, 5 and the
  // height steps by 2, 4, 6.
  int k = 1;
  for (int i = 0; i < raidalBlurRate; ++i) {
    engine::RenderTexturePtr second = engine::RenderTexture::GetTemporary(W, H);
    // Both draws share one material, so the factor is set again before each of them.
    material->SetFloat("_BlurFactor", static_cast<float>(k) * (blurFactor / static_cast<float>(W)));
    engine::Graphics::Blit(work, second, material, 0);
    material->SetFloat("_BlurFactor", static_cast<float>(k + 1) * (blurFactor / static_cast<float>(H)));
    // The second draw returns the image to the working texture, which is why the final copy can
    // read it after any number of rounds, including none.
    engine::Graphics::Blit(second, work, material, 0);
    engine::RenderTexture::ReleaseTemporary(second);
    k += 2;
  }
  engine::Graphics::Blit(work, destination);
  engine::RenderTexture::ReleaseTemporary(work);
}

// ---- chromatic aberration -----------------------------------------------------------------------

void PostprocessingChromaticAberration::OnEnable() { LoadMaterial(kMaterialPath); }

void PostprocessingChromaticAberration::RGBAngleToDir() {
  // Angles turn from the y axis towards the x axis: 0 degrees gives (0, 1) and 90 degrees gives
  // about (1, 0).
  auto dir = [](float degrees) {
    const float a = degrees * kDegreeToRadian;
    return engine::Vector2(std::sin(a), std::cos(a));
  };
  const engine::Vector3& angles = _parameter.chromaticAberration.AngleRGB;
  directionR = dir(angles.x);
  directionG = dir(angles.y);
  directionB = dir(angles.z);
}

void PostprocessingChromaticAberration::GetValueFromCurve(float t) {
  const auto& p = _parameter.chromaticAberration;
  // Only the fields of the chosen type are refreshed; those of the other type keep their last
  // values.
  if (p.DistortionType == DistortionType::AssignedDirection) {
    rDistortFactor = p.RFactor.Evaluate(t);
    gDistortFactor = p.GFactor.Evaluate(t);
    bDistortFactor = p.BFactor.Evaluate(t);
  } else {
    distortFactor = _parameter.generic.FactorCurve.Evaluate(t);
  }
}

void PostprocessingChromaticAberration::Processing(const engine::RenderTexturePtr& source,
                                                   const engine::RenderTexturePtr& destination) {
  if (!material) return;
  switch (_parameter.chromaticAberration.DistortionType) {
    case DistortionType::AssignedDirection:
      RGBAngleToDir();
      material->SetFloat("_RDistortFactor", rDistortFactor);
      material->SetFloat("_GDistortFactor", gDistortFactor);
      material->SetFloat("_BDistortFactor", bDistortFactor);
      material->SetVector("_DirR", {directionR.x, directionR.y, 0, 0});
      material->SetVector("_DirG", {directionG.x, directionG.y, 0, 0});
      material->SetVector("_DirB", {directionB.x, directionB.y, 0, 0});
      material->SetFloat("_Distort", distort);
      // The pass index selects the drawing mode: 1 for assigned directions, 0 for radial. It has
      // to stay in step with the pass order in the shader.
      engine::Graphics::Blit(source, destination, material, 1);
      break;
    case DistortionType::Radial: {
      // This centre is already in screen coordinates and goes to the shader unchanged, unlike the
      // radial blur's, which is projected from the world.
      const engine::Vector2& c = _parameter.generic.PosInScreenUV;
      material->SetFloat("_DistortFactor", distortFactor);
      material->SetVector("_Center", {c.x, c.y, 0, 0});
      material->SetInt("_InvertRGBOrder", _parameter.chromaticAberration.InvertRGBOrder ? 1 : 0);
      engine::Graphics::Blit(source, destination, material, 0);
      break;
    }
    default: break;  // any other type draws nothing
  }
}

}  // namespace Ludra
