/*
 * Checks the UI tween shortcuts by running them in a simulated world and reading the components
 * back part-way and at the end. Each test builds a small canvas tree, starts linear tweens and
 * advances the world by ticks, 60 to the second, so the expected values follow from simple
 * proportions. Killing by target, destroyed components and null targets are covered too.
 */
#include "engine/game_object.h"
#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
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
  // 15 ticks are 0.25 s, half of each 0.5 s tween: the group's alpha goes from 1 towards 0.25 and
  // stands at 1 - 0.75 / 2 = 0.625.
  w.Ticks(15);
  EXPECT_NEAR(image->color().r, 0.5f, 1e-5);
  EXPECT_NEAR(image->color().g, 0.5f, 1e-5);
  EXPECT_NEAR(text->color().a, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(text->color().b, 1);
  EXPECT_NEAR(group->alpha(), 0.625f, 1e-5);
  EXPECT_TRUE(Tweens::IsTweening(image));
  // Kill returns the number of tweens it ended. It leaves the text where it was, which is why its
  // alpha is still 0.5 after the next 15 ticks.
  EXPECT_EQ(Tweens::Kill(text), 1);
  w.Ticks(15);
  EXPECT_EQ(image->color(), (Color{0, 1, 0, 1}));
  EXPECT_NEAR(text->color().a, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  // The component goes: its tween ends without completing.
  bool completed = false;
  Fade(group, 1.0f, 1.0f).OnComplete([&] { completed = true; });
  Object::DestroyImmediate(group);
  // 70 ticks outlast the 60 that the one-second tween needs, so a completion callback would have
  // run by now.
  w.Ticks(70);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Fade(static_cast<CanvasGroup*>(nullptr), 1.0f, 1.0f).IsActive(), false);
}

TEST(EngineTweenUi, CharacterSpacingAndLayoutSpacing) {
  TestWorld w;
  GameObject* root = GameObject::CreateUI("canvas");
  root->AddComponent<Canvas>();
  auto* title = GameObject::CreateUI("title", root->transform())->AddComponent<RichText>();
  title->SetFontSize(20);
  title->SetText("ab");
  title->SetCharacterSpacing(-20);
  GameObject* row = GameObject::CreateUI("row", root->transform());
  row->rectTransform()->SetSizeDelta({300, 100});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  GameObject* cells[2];
  for (GameObject*& cell : cells) {
    cell = GameObject::CreateUI("cell", row->transform());
    cell->rectTransform()->SetSizeDelta({50, 20});
  }
  CharacterSpacing(title, 0, 1.0f).SetEase(Ease::Linear);
  LayoutSpacing(group, 20, 0.5f).SetEase(Ease::Linear);
  w.Ticks(15);
  EXPECT_NEAR(title->characterSpacing(), -15, 1e-4);
  EXPECT_NEAR(group->spacing(), 10, 1e-4);
  // The row is laid out in the same frame: the second cell starts 50 + 10 from the left edge.
  EXPECT_NEAR(cells[1]->transform()->localPosition().x, -150 + 60 + 25, 1e-3);
  title->ForceMeshUpdate();
  // Spacing is in hundredths of the character size: -15 at size 20 moves the second character by
  // -3 from its unspaced step of 10.
  EXPECT_NEAR(title->textInfo().characterInfo[1].bottomLeft.x - title->textInfo().characterInfo[0].bottomLeft.x, 10 - 3, 1e-4);
  w.Ticks(15);
  EXPECT_FLOAT_EQ(group->spacing(), 20);
  EXPECT_NEAR(cells[1]->transform()->localPosition().x, -150 + 70 + 25, 1e-3);
  EXPECT_FALSE(Tweens::IsTweening(group));
  EXPECT_NEAR(title->characterSpacing(), -10, 1e-4);
  EXPECT_EQ(Tweens::Kill(title), 1);
  w.Ticks(30);
  EXPECT_NEAR(title->characterSpacing(), -10, 1e-4);
  EXPECT_FALSE(CharacterSpacing(nullptr, 0, 1).IsActive());
  EXPECT_FALSE(LayoutSpacing(nullptr, 0, 1).IsActive());
}

}  // namespace
}  // namespace engine::tween
