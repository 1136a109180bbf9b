#include "client/core/util/color_helpers.h"

#include <cmath>
#include <cstdio>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/renderer.h"

namespace Zel::Common {

namespace {

uint32_t Channel(float v) { return static_cast<uint32_t>(static_cast<int64_t>(std::nearbyint(v * 255.0f)) & 0xFF); }

float Frac(float v) { return std::fmod(v, 1.0f); }

}  // namespace

int32_t RichTextColorUtility::ColorToInt(const engine::Color& c) {
  const uint32_t packed = Channel(c.r) << 24 | Channel(c.g) << 16 | Channel(c.b) << 8 | Channel(c.a);
  return static_cast<int32_t>(packed);
}

std::string RichTextColorUtility::GetEngineColorString(const engine::Color& color, const std::string& text) {
  char code[16];
  std::snprintf(code, sizeof code, "#%08X", static_cast<uint32_t>(ColorToInt(color)));
  return GetEngineColorString(std::string(code), text);
}

std::string RichTextColorUtility::GetEngineColorString(const std::string& code, const std::string& text) {
  return "<color=" + code + ">" + text + "</color>";
}

void RendererColorExtensions::SetColorWithMaterialPropertyBlock(engine::Renderer* renderer, const std::string& name) {
  if (!renderer) return;
  engine::MaterialPropertyBlock block;
  if (auto m = renderer->sharedMaterial()) block.SetColor(name, m->GetColor(name));
  renderer->SetPropertyBlock(block);
}

void RendererColorExtensions::SetVisibleColorWithMaterialPropertyBlock(engine::Renderer* renderer,
                                                                       engine::MaterialPropertyBlock& block,
                                                                       const std::string& name, bool visible) {
  if (!renderer) return;
  renderer->GetPropertyBlock(block);
  engine::Color c = block.GetColor(name);
  c.a = visible ? 1.0f : 0.0f;
  block.SetColor(name, c);
  renderer->SetPropertyBlock(block);
}

void RendererFadeTweenUtility::InsertSequenceForSetColor(engine::Renderer* renderer, const engine::tween::Sequence& sequence,
                                                         std::shared_ptr<engine::MaterialPropertyBlock> block, float toAlpha,
                                                         float duration) {
  if (!renderer || !block) return;
  auto shared = renderer->sharedMaterial();
  const engine::Color origin = shared ? shared->GetColor(kTintColorProperty) : engine::Color::white();
  const int32_t blend = shared ? static_cast<int32_t>(shared->GetFloat(kBlendModeProperty)) : 0;
  renderer->GetPropertyBlock(*block);
  auto color = std::make_shared<engine::Color>(block->GetColor(kTintColorProperty));
  engine::Ref<engine::Renderer> target(renderer);
  engine::tween::Tween fade =
      engine::tween::ToAlpha([color] { return *color; }, [color](engine::Color c) { *color = c; }, toAlpha, duration);
  fade.OnUpdate([target, block, color, origin, blend] {
    engine::Renderer* r = target.get();
    if (!r) return;
    const float a = color->a;
    block->SetColor(kTintColorProperty,
                    blend == kPremultipliedBlend ? engine::Color{origin.r * a, origin.g * a, origin.b * a, a} : *color);
    r->SetPropertyBlock(*block);
  });
  sequence.Insert(0, fade);
}

void UvAnimationUtility::Start() {
  if (Automatically) Play();
}

std::shared_ptr<engine::Material> UvAnimationUtility::Target() {
  if (TargetMaterial) return TargetMaterial;
  if (auto* r = gameObject()->GetComponent<engine::Renderer>()) return r->material();
  return nullptr;
}

void UvAnimationUtility::Play() {
  if (running_.IsRunning()) return;
  if (!routine_.Valid() || routine_.Done()) {
    if (UvScrollMode == 0)
      routine_ = SmoothScroll();
    else if (UvScrollMode == 1)
      routine_ = StepScroll();
    else
      return;
  }
  running_ = StartCoroutine(routine_);
}

void UvAnimationUtility::Pause() {
  if (running_) StopCoroutine(running_);
  running_ = {};
}

void UvAnimationUtility::Stop() {
  Pause();
  routine_ = {};
}

void UvAnimationUtility::RunScroll(engine::Vector2 offset) {
  offset_ = offset;
  if (auto m = Target()) {
    engine::Vector4 st = m->GetVector("_MainTex_ST");
    if (st.x == 0 && st.y == 0) st.x = st.y = 1;
    m->SetVector("_MainTex_ST", {st.x, st.y, offset.x, offset.y});
  }
}

engine::Steps UvAnimationUtility::SmoothScroll() {
  float t = 0;
  for (;;) {
    co_yield nullptr;
    t += engine::Time::deltaTime();
    RunScroll({Frac(t * SpeedU), Frac(t * SpeedV)});
  }
}

engine::Steps UvAnimationUtility::StepScroll() {
  float n = 0;
  for (;;) {
    n += 1;
    RunScroll({StepNumU != 0 ? Frac(n / StepNumU) : 0.0f, StepNumV != 0 ? Frac(n / StepNumV) : 0.0f});
    if (StepInterval > 0) {
      engine::WaitForSeconds wait{StepInterval};
      co_yield wait;
    } else {
      co_yield nullptr;
    }
  }
}

}  // namespace Zel::Common
