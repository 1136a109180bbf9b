#include "client/characters3d/postprocess/bloom_post_effect.h"

#include "client/characters3d/postprocess/post_effect_resources.h"

namespace Ludra {

BloomPostEffect::BloomPostEffect() { PostEffectResources::Install(); }

BloomPostEffect::BloomPostEffect(const BloomPostEffect& o)
    : engine::MonoBehaviour(o), engine::IImageEffect(o), _iteration(o._iteration), _threshold(o._threshold),
      _softThreshold(o._softThreshold), _intensity(o._intensity), _debug(o._debug), _material(o._material) {}

void BloomPostEffect::Awake() {
  if (!_material) _material = PostEffectResources::LoadMaterial(MATERIAL_PATH);
  if (!_material) Destroy(this);
}

void BloomPostEffect::OnRenderImage(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) {
  // Between waking without a material and the end of that frame, when it is gone.
  if (!_material || !source) return;
  const float knee = _threshold * _softThreshold;
  _material->SetVector("_Filter", {_threshold, _threshold - knee, 2 * knee, 0.25f / (knee + 0.00001f)});
  _material->SetFloat("_Intensity", _intensity);
  _material->SetTexture("_SourceTex", source);

  // Down: halve until the level count or a side below 4 pixels stops it.
  engine::RenderTexturePtr current = source;
  int w = source->width(), h = source->height();
  size_t levels = 0;
  for (int32_t i = 0; i < _iteration && levels < kMaxLevels; ++i) {
    if (w < 4 || h < 4) break;
    w /= 2;
    h /= 2;
    _renderTextures[levels] = engine::RenderTexture::GetTemporary(w, h, 0, source->format());
    engine::Graphics::Blit(current, _renderTextures[levels], _material, i == 0 ? 0 : 1);
    current = _renderTextures[levels];
    ++levels;
  }
  // Up: add each level back into the one above it.
  for (size_t j = levels >= 2 ? levels - 1 : 0; j-- > 0;) {
    engine::RenderTexturePtr next = _renderTextures[j];
    engine::Graphics::Blit(current, next, _material, 2);
    _renderTextures[j] = nullptr;
    engine::RenderTexture::ReleaseTemporary(current);
    current = next;
  }
  engine::Graphics::Blit(current, destination, _material, _debug ? 4 : 3);
  // With no level made, current is the source, which is not ours to return.
  if (levels > 0) engine::RenderTexture::ReleaseTemporary(current);
  for (size_t i = 0; i < levels; ++i) _renderTextures[i] = nullptr;
}

}  // namespace Ludra
