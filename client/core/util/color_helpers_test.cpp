#include "client/core/util/color_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/renderer.h"

namespace Zel::Common {
namespace {

TEST(ColorHelpers, ColorToIntPacksRgbaRoundingHalfToEven) {
  struct Case {
    engine::Color c;
    uint32_t packed;
  };
  const Case cases[] = {
      {{1, 1, 1, 1}, 0xFFFFFFFFu},
      {{1, 0, 0, 1}, 0xFF0000FFu},
      {{0, 0, 0, 0}, 0u},
      // 0.5 x 255 = 127.5 rounds to the even 128; 2.5 / 255 x 255 = 2.5 rounds to 2.
      {{0.5f, 2.5f / 255.0f, 0, 1}, 0x800200FFu},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<uint32_t>(RichTextColorUtility::ColorToInt(c.c)), c.packed);
  EXPECT_EQ(RichTextColorUtility::ColorToInt({1, 1, 1, 1}), -1);
  EXPECT_EQ(RichTextColorUtility::GetEngineColorString(engine::Color{1, 0, 0, 1}, "hp"), "<color=#FF0000FF>hp</color>");
  EXPECT_EQ(LogColorizer::Red("x"), "<color=red>x</color>");
}

TEST(ColorHelpers, RendererColoursGoThroughThePropertyBlock) {
  engine::TestWorld w;
  RendererColorExtensions::SetColorWithMaterialPropertyBlock(nullptr, "_Color");
  engine::MaterialPropertyBlock block;
  RendererColorExtensions::SetVisibleColorWithMaterialPropertyBlock(nullptr, block, "_Color", true);
  EXPECT_TRUE(block.isEmpty());

  auto* r = engine::GameObject::Create("r")->AddComponent<engine::Renderer>();
  auto material = engine::Material::Create(std::make_shared<engine::Shader>("Test/Tint"));
  material->SetColor("_Color", {0.2f, 0.4f, 0.6f, 0.8f});
  r->SetSharedMaterial(material);
  RendererColorExtensions::SetColorWithMaterialPropertyBlock(r, "_Color");
  RendererColorExtensions::SetVisibleColorWithMaterialPropertyBlock(r, block, "_Color", false);
  engine::MaterialPropertyBlock now;
  r->GetPropertyBlock(now);
  EXPECT_EQ(now.GetColor("_Color"), (engine::Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_EQ(material->GetColor("_Color").a, 0.8f);  // the shared material is untouched
}

TEST(ColorHelpers, FadeScalesThePremultipliedTintOnly) {
  engine::TestWorld w;
  for (int blend : {4, 1}) {
    auto* r = engine::GameObject::Create("fade")->AddComponent<engine::Renderer>();
    auto material = engine::Material::Create(std::make_shared<engine::Shader>("Test/Fade"));
    material->SetColor("_Color", {0.8f, 0.6f, 0.4f, 1});
    material->SetFloat("_BlendMode", static_cast<float>(blend));
    r->SetSharedMaterial(material);
    engine::MaterialPropertyBlock start;
    start.SetColor("_Color", {0.8f, 0.6f, 0.4f, 1});
    r->SetPropertyBlock(start);
    auto block = std::make_shared<engine::MaterialPropertyBlock>();
    engine::tween::Sequence seq = engine::tween::Tweens::NewSequence();
    RendererFadeTweenUtility::InsertSequenceForSetColor(r, seq, block, 0.5f, 0.1f);
    w.Ticks(20);
    engine::MaterialPropertyBlock now;
    r->GetPropertyBlock(now);
    const engine::Color c = now.GetColor("_Color");
    EXPECT_NEAR(c.a, 0.5f, 1e-4f) << blend;
    EXPECT_NEAR(c.r, blend == 4 ? 0.4f : 0.8f, 1e-4f) << blend;
  }
}

TEST(ColorHelpers, UvScrollSmoothAndStepped) {
  engine::TestWorld w;
  auto* smooth = engine::GameObject::Create("smooth")->AddComponent<UvAnimationUtility>();
  smooth->TargetMaterial = engine::Material::Create(std::make_shared<engine::Shader>("Test/Scroll"));
  smooth->SpeedU = 0.5f;
  smooth->Play();
  w.Ticks(30, 1.0 / 60.0);
  EXPECT_NEAR(smooth->offset().x, 0.25f, 1e-3f);
  smooth->Pause();
  w.Ticks(30);
  EXPECT_NEAR(smooth->offset().x, 0.25f, 1e-3f);
  smooth->Play();  // resumes where it stopped (advancing once as it restarts)
  w.Ticks(29);
  EXPECT_NEAR(smooth->offset().x, 0.5f, 1e-3f);
  EXPECT_NEAR(smooth->TargetMaterial->GetVector("_MainTex_ST").z, 0.5f, 1e-3f);

  auto* step = engine::GameObject::Create("step")->AddComponent<UvAnimationUtility>();
  step->TargetMaterial = engine::Material::Create(std::make_shared<engine::Shader>("Test/Scroll"));
  step->UvScrollMode = 1;
  step->StepNumU = 4;
  step->Play();
  EXPECT_NEAR(step->offset().x, 0.25f, 1e-5f);
  w.Ticks(2);
  EXPECT_NEAR(step->offset().x, 0.75f, 1e-5f);
}

}  // namespace
}  // namespace Zel::Common
