#pragma once
// The timed image effects of battle directions. The camera post-process clip adds one to the
// direction camera, enables it (its material loads), hands it a `PostProcessingParam` with
// `SetParam`, then every frame (after a new `SetParam` when it follows a moving part) calls
// `GetValueFromCurve(time / length)`; the render pass then calls the image call-back, which
// draws through the material's passes (the blits the render recorder shows). Disabling the
// component ends the effect; each enabling loads the material again.
//
// An effect whose material is empty (not in the built-in resources, or its shader unsupported)
// draws nothing.
#include <memory>
#include <string>

#include "client/characters3d/postprocess/postprocessing_setting.h"
#include "engine/camera/camera.h"
#include "engine/render/render_pass.h"
#include "engine/transform.h"

namespace Ludra {

class PostprocessingBase : public engine::MonoBehaviour, public engine::IImageEffect {
 public:
  PostprocessingBase();
  PostprocessingBase(const PostprocessingBase& o);

  // Drops the material held, loads the built-in one at `path`, and empties it again when its
  // shader is not supported on the device.
  void LoadMaterial(const std::string& path);
  // Copies the whole record, then works out the channel directions.
  void SetParam(const PostprocessingSetting::PostProcessingParam& parameter);
  void SetShowRange(bool show) { isShowRange = show; }
  const PostprocessingSetting::PostProcessingParam& Parameter() const { return _parameter; }
  // The camera of the same object, looked up on first use and kept.
  engine::Camera* Camera();

  void OnRenderImage(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) override {
    Processing(source, destination);
  }
  virtual void Processing(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) = 0;
  // `currentTimeRadio`: the clip's local time divided by its length, 0..1.
  virtual void GetValueFromCurve(float currentTimeRadio) = 0;
  virtual void RGBAngleToDir() {}

  const PostprocessingSetting::PostProcessingParam& parameter() const { return _parameter; }

  std::shared_ptr<engine::Material> material;
  bool isShowRange = false;  // kept for the scene view only; no drawing step reads it

 protected:
  engine::Ref<engine::Camera> _camera;
  PostprocessingSetting::PostProcessingParam _parameter;
};

// A zoom blur around a world position, on an image reduced by `downSampleFactor`.
class PostprocessingRadialBlur : public PostprocessingBase {
 public:
  static constexpr const char* kMaterialPath = "PostEffect/RadialBlur";

  int32_t downSampleFactor = 1;  // the working image is the screen size divided by 2^this
  float blurFactor = 2;
  float noBlurRadius = 0.1f;
  float softBlurRadius = 0.3f;
  int32_t raidalBlurRate = 3;  // double passes
  float xyRatio = 1;
  bool isBlurCenterLock = false;  // not consulted: the record's IsBlurCenterLock decides
  engine::Vector2 cennterInScreenUV;
  bool isBlurCenterSet = false;

  // Loads the material and forgets the centre, so it is worked out anew.
  void OnEnable() override;
  void GetValueFromCurve(float currentTimeRadio) override;
  void Processing(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) override;
};

// Shifts the colour channels apart: around a screen point (radial) or along one direction per
// channel (assigned directions).
class PostprocessingChromaticAberration : public PostprocessingBase {
 public:
  static constexpr const char* kMaterialPath = "PostEffect/ChromaticAberration";
  static constexpr float kDegreeToRadian = 0.017453292f;

  float distortFactor = 0;
  float rDistortFactor = 0;
  float gDistortFactor = 0;
  float bDistortFactor = 0;
  engine::Vector2 directionR;
  engine::Vector2 directionG;
  engine::Vector2 directionB;
  float distort = 1;

  void OnEnable() override;
  // Each angle of `AngleRGB` (x, y, z = R, G, B) in radians a gives the direction (sin a, cos a).
  void RGBAngleToDir() override;
  void GetValueFromCurve(float currentTimeRadio) override;
  void Processing(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) override;
};

}  // namespace Ludra
