#include "client/ui/framework/text/vertical_text.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/resources/manager/font_asset_container.h"
#include "client/ui/framework/testing/image_test_fixture.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using Ludra::LudraVerticalTextMeshPro;
using Zel::UI::testing::ImageWorld;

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

constexpr const char* kVerticalFontKey = "font/vertical";

// The world of these tests, with a font container published at kVerticalFontKey.
struct VerticalTextWorld : ImageWorld {
  VerticalTextWorld() {
    Tick();
    Zel::ResourceControl::FontContainerRecord r;
    r.fontName = "Vertical SDF";
    r.fontMaterial.name = "Vertical SDF Material";
    Zel::ResourceControl::FontMaterialRecord outline;
    outline.name = "Vertical SDF Outline";
    r.materials = {outline};
    const std::string json = engine::json::ToJson(r);
    Zel::ResourceControl::BundleBuilder b;
    Zel::ResourceControl::BundleAssetRecord rec;
    rec.name = "vertical";
    rec.type = "font_container";
    b.AddAsset(rec, std::vector<uint8_t>(json.begin(), json.end()));
    logic->Publish(kVerticalFontKey, b.Build(Zel::ResourceControl::testing::TestBundleKey()));
  }
};

LudraVerticalTextMeshPro* MakeVerticalText() {
  Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  GameObject* g = engine::testing::MakeRect("Vertical", canvas->transform(), {}, {1000, 200});
  auto* t = g->AddComponent<LudraVerticalTextMeshPro>();
  t->SetFontAssetReference(std::make_shared<Zel::ResourceControl::Zel_FontAsset>(kVerticalFontKey, "vertical"));
  t->SetFontSize(40);
  return t;
}

// A vertical text whose font container has arrived.
LudraVerticalTextMeshPro* MakeLoadedVerticalText(ImageWorld& world) {
  auto* t = MakeVerticalText();
  EXPECT_TRUE(world.Until([&] { return t->FontAssetContainer() != nullptr; }));
  return t;
}

TEST(LudraVerticalTextMeshProTest, CharactersTurnAndStandAtTheMiddleOfTheirLine) {
  VerticalTextWorld world;
  auto* t = MakeLoadedVerticalText(world);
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
  VerticalTextWorld world;
  auto* t = MakeLoadedVerticalText(world);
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
  auto* fresh = MakeLoadedVerticalText(world);
  fresh->SetVerticalText("アイ");
  world.Tick();
  const Quad moved = QuadOf(fresh, 1);
  EXPECT_NEAR(moved.Centre().x - before.Centre().x, -5, 1e-3);
  EXPECT_NEAR(moved.Centre().y - before.Centre().y, 3, 1e-3);

  // An empty text leaves the mesh as the renderer made it.
  auto* empty = MakeLoadedVerticalText(world);
  empty->SetVerticalText("");
  world.Ticks(2);
  EXPECT_EQ(empty->textInfo().characterCount, 0);
  EXPECT_EQ(empty->mesh().vertices.size(), 0u);
}

// The game's text beneath: a text set before the font container arrives waits for it and then
// stands vertical; a localised text and a preset by name are the game text's own.
TEST(LudraVerticalTextMeshProTest, ATextSetBeforeItsFontWaitsForItThenTurns) {
  VerticalTextWorld world;
  Ludra::Localization::LoadTable("Japanese", "Key,Japanese\nVerticalTitle,ウエ\n");
  auto* t = MakeVerticalText();
  t->SetVerticalText("アイ");
  EXPECT_EQ(t->text(), "") << "held back until the font is there";
  EXPECT_TRUE(t->IsPreviousSetText());
  ASSERT_TRUE(world.Until([&] { return t->FontAssetContainer() != nullptr; }));
  world.Ticks(2);
  EXPECT_EQ(t->text(), "アイ");
  EXPECT_EQ(t->font()->name(), "Vertical SDF");
  ASSERT_EQ(t->textInfo().characterCount, 2);
  const Quad a = QuadOf(t, 0);
  EXPECT_NEAR(a.Centre().y, t->textInfo().lineInfo[0].ascender - t->textInfo().lineInfo[0].lineHeight * 0.5f, 1e-3);
  EXPECT_NEAR(a.v[0].x - a.v[1].x, QuadOf(t, 1).v[0].x - QuadOf(t, 1).v[1].x, 1e-3) << "both turned alike";
  EXPECT_GT(a.v[0].x - a.v[1].x, 0.0f) << "turned: the bottom-left corner went right of the top-left";

  t->SetLocalizationKey("VerticalTitle", true);
  EXPECT_EQ(t->text(), "ウエ");
  t->ChangeMaterial("Vertical SDF Outline");
  ASSERT_TRUE(world.Until([&] { return !t->IsChangeingMaterial(); }));
  EXPECT_EQ(t->material()->name(), "Vertical SDF Outline");
}

}  // namespace
