#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::tween {
namespace {

TEST(EngineTweenUi, GraphicColourAndAlphaCanvasGroupAlpha) {
  TestWorld w;
  GameObject* root = GameObject::CreateUI("canvas");
  root->AddComponent<Canvas>();
  auto* image = GameObject::CreateUI("image", root->transform())->AddComponent<Image>();
  auto* text = GameObject::CreateUI("text", root->transform())->AddComponent<Text>();
  auto* group = root->AddComponent<CanvasGroup>();
  image->SetColor({1, 0, 0, 1});
  text->SetColor({0, 0, 1, 1});
  GraphicColor(image, {0, 1, 0, 1}, 0.5f).SetEase(Ease::Linear);
  Fade(text, 0.0f, 0.5f).SetEase(Ease::Linear);
  Fade(group, 0.25f, 0.5f).SetEase(Ease::Linear);
  w.Ticks(15);
  EXPECT_NEAR(image->color().r, 0.5f, 1e-5);
  EXPECT_NEAR(image->color().g, 0.5f, 1e-5);
  EXPECT_NEAR(text->color().a, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(text->color().b, 1);
  EXPECT_NEAR(group->alpha(), 0.625f, 1e-5);
  EXPECT_TRUE(Tweens::IsTweening(image));
  EXPECT_EQ(Tweens::Kill(text), 1);
  w.Ticks(15);
  EXPECT_EQ(image->color(), (Color{0, 1, 0, 1}));
  EXPECT_NEAR(text->color().a, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  // The component goes: its tween ends without completing.
  bool completed = false;
  Fade(group, 1.0f, 1.0f).OnComplete([&] { completed = true; });
  Object::DestroyImmediate(group);
  w.Ticks(70);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Fade(static_cast<CanvasGroup*>(nullptr), 1.0f, 1.0f).IsActive(), false);
}

}  // namespace
}  // namespace engine::tween
