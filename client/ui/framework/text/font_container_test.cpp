#include <gtest/gtest.h>

#include "client/resources/manager/font_asset_container.h"
#include "client/ui/framework/image/image_test_fixture.h"
#include "client/ui/framework/text/zel_text_mesh_pro_text.h"
#include "engine/json.h"
#include "engine/ui/ui_test_util.h"

using namespace Zel::ResourceControl;
using Zel::UI::testing::ImageWorld;

namespace {

std::vector<uint8_t> FontBundle(const std::string& entryJson) {
  BundleBuilder b;
  BundleAssetRecord rec;
  rec.name = "font_jp";
  rec.type = "font_container";
  b.AddAsset(rec, std::vector<uint8_t>(entryJson.begin(), entryJson.end()));
  return b.Build(Zel::ResourceControl::testing::TestBundleKey());
}

Zel_FontAssetContainer* Load(ImageWorld& world, const std::string& key) {
  auto res = std::make_shared<Zel_FontAsset>(key, "font_jp");
  bool answered = false;
  Zel_FontAssetContainer* got = nullptr;
  Zel_ResourceManager::Instance()->LoadAsset<Zel_FontAssetContainer>(res, engine::GameObject::Create("Owner"),
                                                                    [&](Zel_FontAssetContainer* c) {
                                                                      answered = true;
                                                                      got = c;
                                                                    });
  EXPECT_TRUE(world.Until([&] { return answered; }));
  return got;
}

TEST(FontContainerBundleTest, FontAndPresetsComeFromTheBundle) {
  ImageWorld world;
  world.Tick();
  FontContainerRecord r;
  r.fontName = "NotoSansJP SDF";
  r.pointSize = 42;
  r.fontMaterial.name = "NotoSansJP SDF Material";
  FontMaterialRecord outline;
  outline.name = "NotoSansJP SDF Outline";
  outline.floats = {{"_OutlineWidth", 0.25f}};
  outline.colors = {{"_OutlineColor", {1, 0, 0, 1}}};
  r.materials = {outline};
  world.logic->Publish("font/jp", FontBundle(engine::json::ToJson(r)));
  Zel_FontAssetContainer* c = Load(world, "font/jp");
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->fontAsset, nullptr);
  EXPECT_EQ(c->fontAsset->name(), "NotoSansJP SDF");
  EXPECT_EQ(c->fontAsset->pointSize, 42);
  EXPECT_EQ(c->fontAsset->material->name(), "NotoSansJP SDF Material");
  EXPECT_EQ(c->fontAsset->material->shader()->name(), "TextMeshPro/Distance Field");
  ASSERT_EQ(c->materials.size(), 1u);
  EXPECT_EQ(c->materials[0]->name(), "NotoSansJP SDF Outline");
  EXPECT_FLOAT_EQ(c->materials[0]->GetFloat("_OutlineWidth"), 0.25f);
  EXPECT_FLOAT_EQ(c->materials[0]->GetColor("_OutlineColor").r, 1);

  // A malformed entry loads nothing and says why.
  world.logic->Publish("font/bad", FontBundle("{\"materials\": 3}"));
  EXPECT_EQ(Load(world, "font/bad"), nullptr);
  EXPECT_TRUE(world.LogContains("[AssetBundle] font container font_jp is not readable"));
}

}  // namespace

namespace {

std::string FontJson() {
  FontContainerRecord r;
  r.fontName = "NotoSansJP SDF";
  r.fontMaterial.name = "NotoSansJP SDF Material";
  FontMaterialRecord outline;
  outline.name = "NotoSansJP SDF Outline";
  r.materials = {outline};
  return engine::json::ToJson(r);
}

Zel::UI::Text::Zel_TextMeshProText* MakeText(const std::string& key, int32_t preset = 0) {
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* g = engine::testing::MakeRect("Text", canvas->transform(), {}, {600, 100});
  auto* t = g->AddComponent<Zel::UI::Text::Zel_TextMeshProText>();
  t->SetFontAssetReference(std::make_shared<Zel_FontAsset>(key, "font_jp"));
  t->SetMaterialPresetIndex(preset);
  return t;
}

TEST(Zel_TextMeshProTextTest, TextsSetBeforeTheContainerShowAfterIt) {
  ImageWorld world;
  world.Tick();
  world.logic->Publish("font/jp", FontBundle(FontJson()));
  auto* plain = MakeText("font/jp", 1);
  auto* formatted = MakeText("font/jp");
  plain->SetText("こんにちは");
  formatted->SetText("{0} / {1}", 3, 12.5f);
  EXPECT_EQ(plain->text(), "");
  EXPECT_TRUE(plain->IsPreviousSetText());
  EXPECT_EQ(plain->font(), nullptr);
  ASSERT_TRUE(world.Until([&] { return plain->FontAssetContainer() && formatted->FontAssetContainer(); }));
  EXPECT_EQ(plain->text(), "こんにちは");
  EXPECT_EQ(formatted->text(), "3 / 12.5");
  EXPECT_EQ(plain->font()->name(), "NotoSansJP SDF");
  EXPECT_EQ(plain->fontSharedMaterial()->name(), "NotoSansJP SDF Outline");
  EXPECT_EQ(formatted->fontSharedMaterial()->name(), "NotoSansJP SDF Material");

  // Setting the font changes nothing; a preset beyond the list gives the fallback material.
  plain->SetFont(engine::FontAsset::Create("Other"));
  EXPECT_EQ(plain->font()->name(), "NotoSansJP SDF");
  plain->SetMaterialPresetIndex(5);
  EXPECT_EQ(plain->fontSharedMaterial(), Zel::UI::Text::Zel_TextMeshProTextBase::CacheEmptyMaterial());
  // Picking a preset by its material's name.
  plain->SetFontSharedMaterial(plain->GetFontMaterialByIndex(0));
  EXPECT_EQ(plain->MaterialPresetIndex(), 0);
  EXPECT_TRUE(plain->IsSetted());
}

}  // namespace
