#include <gtest/gtest.h>

#include "client/resources/manager/font_asset_container.h"
#include "client/ui/framework/image/image_test_fixture.h"
#include "engine/json.h"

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
