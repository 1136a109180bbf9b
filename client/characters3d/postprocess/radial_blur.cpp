/*
 * Blurs a reduced copy of the image by drawing it repeatedly through one material, then copies the
 * result out. Awake has to run before the first image arrives, since it supplies the shader and
 * the property ids used there. The setters only change fields; each image call sends them all to
 * the material, so a new value shows in the next image drawn.
 */
#include "client/characters3d/postprocess/radial_blur.h"

#include <algorithm>

#include "client/characters3d/postprocess/post_effect_resources.h"

namespace Ludra {

// Installing here puts the built-in shader in place before Awake looks it up by name.
RadialBlur::RadialBlur() { PostEffectResources::Install(); }

// A copy makes its own material on first use.
RadialBlur::RadialBlur(const RadialBlur& o)
    : Zel::Common::MonoBase(o), engine::IImageEffect(o), _shader(o._shader), _blurDist(o._blurDist),
      _blurStrength(o._blurStrength), _blurIterations(o._blurIterations), _blurPosX(o._blurPosX), _blurPosY(o._blurPosY),
      _blurColor(o._blurColor), _blurColorStrength(o._blurColorStrength),
      _renderTextureSamplingRate(o._renderTextureSamplingRate) {}

void RadialBlur::Awake() {
  // An assigned shader takes precedence over the lookup. Once the material exists, assigning
  // another shader no longer changes what is drawn.
  if (!_shader) _shader = engine::Shader::Find(ShaderPath);
  _blurDistPropId = engine::Shader::PropertyToID("_BlurDist");
  _blurStrengthPropId = engine::Shader::PropertyToID("_BlurStrength");
  _blurPosXPropId = engine::Shader::PropertyToID("_BlurPosX");
  _blurPosYPropId = engine::Shader::PropertyToID("_BlurPosY");
  _blurColorPropId = engine::Shader::PropertyToID("_BlurColor");
  _blurColorStrengthPropId = engine::Shader::PropertyToID("_BlurColorStrength");
}

std::shared_ptr<engine::Material> RadialBlur::GetMaterial() {
  if (!_material) _material = engine::Material::Create(_shader);
  return _material;
}

void RadialBlur::OnRenderImage(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) {
  if (!source) return;
  std::shared_ptr<engine::Material> m = GetMaterial();
  m->SetFloat(_blurDistPropId, _blurDist);
  m->SetFloat(_blurStrengthPropId, _blurStrength);
  m->SetFloat(_blurPosXPropId, _blurPosX);
  m->SetFloat(_blurPosYPropId, _blurPosY);
  m->SetColor(_blurColorPropId, _blurColor);
  m->SetFloat(_blurColorStrengthPropId, _blurColorStrength);

  // A rate below 1 would divide by zero; it reads as full size.
  const int rate = std::max(_renderTextureSamplingRate, 1);
  // Whole-number division drops the remainder: 1334 x 750 at a rate of 4 becomes 333 x 187.
  const int w = source->width() / rate, h = source->height() / rate;
  engine::RenderTexturePtr current = engine::RenderTexture::GetTemporary(w, h, 0, source->format(), engine::FilterMode::Bilinear);
  engine::Graphics::Blit(source, current, m);
  // The first draw is already done, so one iteration means two draws through the material; zero or
  // a negative count leaves just the first.
  for (int32_t i = 0; i < _blurIterations; ++i) {
    engine::RenderTexturePtr next = engine::RenderTexture::GetTemporary(w, h, 0, source->format(), engine::FilterMode::Bilinear);
    engine::Graphics::Blit(current, next, m);
    // The old texture goes back only after it has been read, which leaves a single temporary held
    // after each round, the one released at the end.
    engine::RenderTexture::ReleaseTemporary(current);
    current = next;
  }
  engine::Graphics::Blit(current, destination);
  engine::RenderTexture::ReleaseTemporary(current);
}

}  // namespace Ludra
