#pragma once
// A bloom that works by itself once placed on a camera: the bright part of the image (above a
// soft threshold) is halved level by level, added back up level by level and combined with the
// image. Without a material (none assigned and none in the built-in resources) it removes
// itself when it wakes.
#include <array>
#include <memory>

#include "engine/component.h"
#include "engine/render/render_pass.h"

namespace Ludra {

class BloomPostEffect : public engine::MonoBehaviour, public engine::IImageEffect {
 public:
  static constexpr const char* MATERIAL_PATH = "PostEffect/BloomPostEffect";
  static constexpr size_t kMaxLevels = 30;

  BloomPostEffect();
  BloomPostEffect(const BloomPostEffect& o);

  int32_t _iteration = 7;  // the most down-sampling levels
  float _threshold = 1.7f;
  float _softThreshold = 0.4f;
  float _intensity = 1;
  bool _debug = false;                          // combine with the debug pass
  std::shared_ptr<engine::Material> _material;  // may be assigned before it wakes

  void Awake() override;
  void OnRenderImage(const engine::RenderTexturePtr& source, const engine::RenderTexturePtr& destination) override;

 private:
  std::array<engine::RenderTexturePtr, kMaxLevels> _renderTextures;  // one slot per level, made once
};

}  // namespace Ludra
