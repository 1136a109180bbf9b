#pragma once
// A simple zoom blur that a screen animates through its properties (the story selection screen
// tweens its strength in and out). Works at a fraction of the screen size
// (`RenderTextureSamplingRate`, a quarter by default): the image goes once through the material
// into the small target, then once more per iteration, and is copied to the destination.
#include <memory>

#include "client/core/app/mono_base.h"
#include "engine/render/render_pass.h"

namespace Ludra {

class RadialBlur : public Zel::Common::MonoBase, public engine::IImageEffect {
 public:
  // The lookup name of its shader (a registered built-in, client/characters3d/postprocess/post_effect_resources.h).
  static constexpr const char* ShaderPath = "Hidden/Ludra/RadialBlur";

  RadialBlur();
  RadialBlur(const RadialBlur& o);

  float BlurDist() const { return _blurDist; }
  void SetBlurDist(float v) { _blurDist = v; }
  float BlurStrength() const { return _blurStrength; }
  void SetBlurStrength(float v) { _blurStrength = v; }
  int32_t BlurIterations() const { return _blurIterations; }
  void SetBlurIterations(int32_t v) { _blurIterations = v; }
  float BlurPosX() const { return _blurPosX; }
  void SetBlurPosX(float v) { _blurPosX = v; }
  float BlurPosY() const { return _blurPosY; }
  void SetBlurPosY(float v) { _blurPosY = v; }
  engine::Color BlurColor() const { return _blurColor; }
  void SetBlurColor(engine::Color v) { _blurColor = v; }
  float BlurColorStrength() const { return _blurColorStrength; }
  void SetBlurColorStrength(float v) { _blurColorStrength = v; }
  int32_t RenderTextureSamplingRate() const { return _renderTextureSamplingRate; }
  void SetRenderTextureSamplingRate(int32_t v) { _renderTextureSamplingRate = v; }

  // Made from the shader on first call and kept for the component's life.
  std::shared_ptr<engine::Material> GetMaterial();

  // Finds the shader when none was assigned and looks the property ids up, once.
  void Awake() override;
  void OnRenderImage(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) override;

  std::shared_ptr<engine::Shader> _shader;  // may be assigned before it wakes

 private:
  float _blurDist = 1;
  float _blurStrength = 2.2f;
  int32_t _blurIterations = 1;
  float _blurPosX = 0.5f;
  float _blurPosY = 0.5f;
  engine::Color _blurColor = engine::Color::white();
  float _blurColorStrength = 0.01f;
  int32_t _renderTextureSamplingRate = 4;  // divisor of the screen size
  std::shared_ptr<engine::Material> _material;
  int _blurDistPropId = 0;
  int _blurStrengthPropId = 0;
  int _blurPosXPropId = 0;
  int _blurPosYPropId = 0;
  int _blurColorPropId = 0;
  int _blurColorStrengthPropId = 0;
};

}  // namespace Ludra
