#pragma once
// Colour helpers: rich-text colour tags for log lines and labels, colours packed into integers,
// renderer colours set through per-renderer property blocks (shared materials stay untouched)
// and a material's scrolling texture offset.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/material.h"

namespace engine {
class Renderer;
}

namespace Zel::Common {

struct LogColorizer {
  static std::string Red(const std::string& text) { return "<color=red>" + text + "</color>"; }
  static std::string Blue(const std::string& text) { return "<color=blue>" + text + "</color>"; }
  static std::string Green(const std::string& text) { return "<color=green>" + text + "</color>"; }
  static std::string Orange(const std::string& text) { return "<color=orange>" + text + "</color>"; }
  static std::string Magenta(const std::string& text) { return "<color=magenta>" + text + "</color>"; }
};

struct RichTextColorUtility {
  // r, g, b, a x 255, rounded half to even, packed r in the top byte down to a in the lowest.
  static int32_t ColorToInt(const engine::Color& color);
  // "<color=#RRGGBBAA>text</color>".
  static std::string GetEngineColorString(const engine::Color& color, const std::string& text);
  static std::string GetEngineColorString(const std::string& code, const std::string& text);
};

struct RendererColorExtensions {
  // A new property block carrying the shared material's colour under the property.
  static void SetColorWithMaterialPropertyBlock(engine::Renderer* renderer, const std::string& propertyName);
  // The renderer's current colour under the property with alpha 1 (visible) or 0.
  static void SetVisibleColorWithMaterialPropertyBlock(engine::Renderer* renderer, engine::MaterialPropertyBlock& block,
                                                       const std::string& propertyName, bool visible);
};

struct RendererFadeTweenUtility {
  static constexpr const char* kTintColorProperty = "_Color";
  static constexpr const char* kBlendModeProperty = "_BlendMode";
  // The blend mode value of premultiplied alpha.
  static constexpr int32_t kPremultipliedBlend = 4;
  // Inserts at 0 an alpha tween of the renderer's block colour to `toAlpha`. On a premultiplied
  // material the tint becomes the shared colour scaled by the alpha; otherwise only the alpha
  // changes. The block is shared with the tween for as long as it runs.
  static void InsertSequenceForSetColor(engine::Renderer* renderer, const engine::tween::Sequence& sequence,
                                        std::shared_ptr<engine::MaterialPropertyBlock> block, float toAlpha, float duration);
};

// Scrolls the main texture offset of a material, smoothly or in steps.
class UvAnimationUtility : public engine::MonoBehaviour {
 public:
  UvAnimationUtility() = default;
  UvAnimationUtility(const UvAnimationUtility& o)
      : engine::MonoBehaviour(o), Automatically(o.Automatically), UvScrollMode(o.UvScrollMode), SpeedU(o.SpeedU),
        SpeedV(o.SpeedV), StepNumU(o.StepNumU), StepNumV(o.StepNumV), StepInterval(o.StepInterval),
        TargetMaterial(o.TargetMaterial) {}

  bool Automatically = false;
  int32_t UvScrollMode = 0;  // 0 smooth, 1 step
  float SpeedU = 0, SpeedV = 0;
  float StepNumU = 1, StepNumV = 1;
  float StepInterval = 0;
  std::shared_ptr<engine::Material> TargetMaterial;

  void Start() override;
  void Play();
  void Pause();
  void Stop();
  void RunScroll(engine::Vector2 offset);
  // The offset written last (also readable from the material's "_MainTex_ST" z and w).
  engine::Vector2 offset() const { return offset_; }

 private:
  engine::Steps SmoothScroll();
  engine::Steps StepScroll();
  std::shared_ptr<engine::Material> Target();
  engine::Steps routine_;
  engine::Coroutine running_;
  engine::Vector2 offset_;
};

}  // namespace Zel::Common
