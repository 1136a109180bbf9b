#include "client/ui/framework/text/vertical_text.h"

#include <gtest/gtest.h>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using Ludra::LudraVerticalTextMeshPro;

namespace {

struct Quad {
  Vector3 v[4];
  float Width() const { return v[2].x - v[0].x; }
  float Height() const { return v[1].y - v[0].y; }
  Vector3 Centre() const { return (v[0] + v[2]) * 0.5f; }
};

Quad QuadOf(const RichText* t, int character) {
  const RichTextInfo& info = t->textInfo();
  Quad q;
  for (int k = 0; k < 4; ++k) q.v[k] = info.meshInfo[0].vertices[info.characterInfo[character].vertexIndex + k];
  return q;
}

LudraVerticalTextMeshPro* MakeVerticalText() {
  Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  GameObject* g = engine::testing::MakeRect("Vertical", canvas->transform(), {}, {1000, 200});
  auto* t = g->AddComponent<LudraVerticalTextMeshPro>();
  t->SetFontSize(40);
  return t;
}

TEST(LudraVerticalTextMeshProTest, CharactersTurnAndStandAtTheMiddleOfTheirLine) {
  Zel::UI::testing::FrameworkWorld world;
  auto* t = MakeVerticalText();
  t->SetText("aアー");  // 'a' is half as wide as it is tall
  t->RichText::ForceMeshUpdate();
  const Quad a0 = QuadOf(t, 0), k0 = QuadOf(t, 1), bar0 = QuadOf(t, 2);
  const RichLineInfo line = t->textInfo().lineInfo[0];
  t->SetVerticalText("aアー");
  world.Tick();
  world.Tick();
  const Quad a = QuadOf(t, 0), k = QuadOf(t, 1), bar = QuadOf(t, 2);
  const float middle = line.ascender - line.lineHeight * 0.5f;
  // A quarter turn counter-clockwise: width and height swap about the new centre.
  EXPECT_NEAR(a.v[0].x - a.v[1].x, a0.Height(), 1e-3);  // bottom-left went right of top-left
  EXPECT_NEAR(a.v[2].y - a.v[1].y, a0.Width(), 1e-3);
  EXPECT_NEAR(a.Centre().x, a0.Centre().x, 1e-3);
  EXPECT_NEAR(a.Centre().y, middle, 1e-3);
  EXPECT_NEAR(k.Centre().y, middle, 1e-3);
  EXPECT_NEAR(k.Centre().x, k0.Centre().x, 1e-3);
  // The long vowel mark stays upright and only moves to the middle of the line.
  EXPECT_NEAR(bar.Width(), bar0.Width(), 1e-3);
  EXPECT_NEAR(bar.Height(), bar0.Height(), 1e-3);
  EXPECT_NEAR(bar.Centre().y, middle, 1e-3);
  // The mesh the canvas draws is the turned one.
  EXPECT_NEAR(t->mesh().vertices[0].position.x, a.v[0].x, 1e-3);
}

TEST(LudraVerticalTextMeshProTest, OnePassPerFrameOffsetsAndAnEmptyText) {
  Zel::UI::testing::FrameworkWorld world;
  auto* t = MakeVerticalText();
  t->SetVerticalText("ア");
  t->SetVerticalText("アイ");
  world.Tick();
  EXPECT_EQ(t->PassCount(), 1);
  world.Ticks(5);
  EXPECT_EQ(t->PassCount(), 6);  // it repeats each frame while active
  t->gameObject()->SetActive(false);
  world.Ticks(3);
  t->gameObject()->SetActive(true);
  world.Ticks(3);
  EXPECT_EQ(t->PassCount(), 6);  // deactivation stopped it
  t->Refresh();
  world.Tick();
  EXPECT_EQ(t->PassCount(), 7);

  // A character with an offset (dx, dy) moves by (-dy, +dx).
  const Quad before = QuadOf(t, 1);
  GameObject* table = Resources::LoadTemplate(LudraVerticalTextMeshPro::OffsetPrefabPath);
  table->GetComponent<Ludra::LudraVerticalTextOffset>()->_offsetTable._list.push_back({u'イ', Vector2{3, 5}});
  auto* fresh = MakeVerticalText();
  fresh->SetVerticalText("アイ");
  world.Tick();
  const Quad moved = QuadOf(fresh, 1);
  EXPECT_NEAR(moved.Centre().x - before.Centre().x, -5, 1e-3);
  EXPECT_NEAR(moved.Centre().y - before.Centre().y, 3, 1e-3);

  // An empty text leaves the mesh as the renderer made it.
  auto* empty = MakeVerticalText();
  empty->SetVerticalText("");
  world.Ticks(2);
  EXPECT_EQ(empty->textInfo().characterCount, 0);
  EXPECT_EQ(empty->mesh().vertices.size(), 0u);
}

}  // namespace
