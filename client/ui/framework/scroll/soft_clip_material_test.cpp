#include "client/ui/framework/scroll/soft_clip_material.h"

#include <gtest/gtest.h>

#include <optional>

#include "client/ui/framework/testing/image_test_fixture.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"

using namespace Ludra::ScrollView;
using namespace Zel::UI::testing;
using engine::GameObject;
using engine::testing::MakeCanvas;
using engine::testing::MakeRect;

namespace {

using U = SoftClipMaterialUtility;

TEST(SoftClipMaterialUtility, FillsOnlyTheClipAxis) {
  SoftClipData d{0.01f, 0.02f, 0.03f, 0.04f, 0.1f, 0.9f, 0.2f, 0.8f, SoftClipDirection::Vertical};
  auto v = engine::Material::Create(U::ImageShaderName);
  U::SetupSoftClipData(v.get(), d);
  EXPECT_FLOAT_EQ(v->GetFloat(U::ClipTop), 0.9f);
  EXPECT_FLOAT_EQ(v->GetFloat(U::ClipBottom), 0.1f);
  EXPECT_FLOAT_EQ(v->GetFloat(U::SoftnessTop), 0.01f);
  EXPECT_FLOAT_EQ(v->GetFloat(U::SoftnessBottom), 0.02f);
  EXPECT_FALSE(v->HasProperty(U::ClipLeft));
  d.Direction = SoftClipDirection::Horizontal;
  auto h = engine::Material::Create(U::ImageShaderName);
  U::SetupSoftClipData(h.get(), d);
  EXPECT_FLOAT_EQ(h->GetFloat(U::ClipRight), 0.8f);
  EXPECT_FLOAT_EQ(h->GetFloat(U::ClipLeft), 0.2f);
  EXPECT_FLOAT_EQ(h->GetFloat(U::SoftnessRight), 0.03f);
  EXPECT_FLOAT_EQ(h->GetFloat(U::SoftnessLeft), 0.04f);
  EXPECT_FALSE(h->HasProperty(U::ClipTop));
  d.Direction = static_cast<SoftClipDirection>(7);
  auto none = engine::Material::Create(U::ImageShaderName);
  U::SetupSoftClipData(none.get(), d);
  EXPECT_FALSE(none->HasProperty(U::ClipTop) || none->HasProperty(U::ClipRight));
}

class SoftClipImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  ImageWorld world;
  engine::Canvas* canvas = nullptr;
  SoftClipData data{0.01f, 0.01f, 0.02f, 0.02f, 0.1f, 0.9f, 0.0f, 1.0f, SoftClipDirection::Vertical};
};

TEST_F(SoftClipImageTest, ImagesOfOneSpriteShareOneMaterialAndPlainGraphicsKeepTheirOwn) {
  world.PublishContainer("ui/icons");
  auto dic = std::make_shared<SoftClipMaterialDictionary>();
  auto* a = MakeRect("A", canvas->transform(), {}, {100, 100})->AddComponent<Ludra::LudraImageCustom>();
  auto* b = MakeRect("B", canvas->transform(), {}, {100, 100})->AddComponent<Ludra::LudraImageCustom>();
  a->SetSpriteName("s0");
  b->SetSpriteName("s1");
  int loaded = 0;
  a->LoadAsset("ui/icons", "", [&](bool) { ++loaded; });
  b->LoadAsset("ui/icons", "", [&](bool) { ++loaded; });
  a->StartCoroutine(U::ChangeLudraImageMaterialToSoftClipMaterialEnumerator(a, dic, data));
  world.Tick();
  EXPECT_EQ(a->RawOverwriteMaterial(), nullptr);  // still loading: the old material stays
  ASSERT_TRUE(world.Until([&] { return loaded == 2 && a->RawOverwriteMaterial(); }));
  auto shared = a->RawOverwriteMaterial();
  EXPECT_EQ(shared->shader()->name(), "UI/Default_SoftClip");
  EXPECT_FLOAT_EQ(shared->GetFloat(U::ClipTop), 0.9f);
  shared->SetFloat(U::ClipTop, 0.5f);  // the second image must not fill it again
  b->StartCoroutine(U::ChangeLudraImageMaterialToSoftClipMaterialEnumerator(b, dic, data));
  ASSERT_TRUE(world.Until([&] { return b->RawOverwriteMaterial() != nullptr; }));
  EXPECT_EQ(b->RawOverwriteMaterial(), shared);
  EXPECT_EQ(dic->size(), 1u);
  EXPECT_FLOAT_EQ(shared->GetFloat(U::ClipTop), 0.5f);

  auto* plain = MakeRect("Plain", canvas->transform(), {}, {10, 10})->AddComponent<engine::Image>();
  U::ChangeGraphicMaterialToSoftClipMaterial(plain, data);
  ASSERT_NE(plain->material(), plain->defaultMaterial());
  EXPECT_EQ(plain->material()->shader()->name(), U::GraphicShaderName);
  EXPECT_EQ(dic->size(), 1u);
  auto own = engine::Material::Create("UI/Default", "Own");
  auto* custom = MakeRect("Custom", canvas->transform(), {}, {10, 10})->AddComponent<engine::Image>();
  custom->SetMaterial(own);
  U::ChangeGraphicMaterialToSoftClipMaterial(custom, data);
  EXPECT_EQ(custom->material(), own);
  EXPECT_FALSE(own->HasProperty(U::ClipTop));
}

}  // namespace

namespace {

TEST_F(SoftClipImageTest, ACellClipsWhatItsCanvasDrawsAfterItsFirstFrame) {
  world.PublishContainer("ui/icons");
  GameObject* cellObject = MakeRect("Cell", canvas->transform(), {}, {100, 100});
  auto* cellCanvas = cellObject->AddComponent<engine::Canvas>();
  auto* common = cellObject->AddComponent<LudraScrollViewCellCommon>();
  common->_canvas = cellCanvas;
  auto* plain = MakeRect("Plain", cellObject->transform(), {}, {10, 10})->AddComponent<engine::Image>();
  auto* icon = MakeRect("Icon", cellObject->transform(), {}, {10, 10})->AddComponent<Ludra::LudraImageCustom>();
  icon->SetSpriteName("s0");
  icon->LoadAsset("ui/icons");
  auto dic = std::make_shared<SoftClipMaterialDictionary>();
  common->OnSetupSoftClip(dic, data);  // before the cell's first frame: waits for it
  EXPECT_EQ(plain->material(), plain->defaultMaterial());
  common->OnSetupSoftClip(dic, data);  // a refill replaces the waiting change
  ASSERT_TRUE(world.Until([&] { return icon->RawOverwriteMaterial() != nullptr; }));
  EXPECT_EQ(plain->material()->shader()->name(), U::GraphicShaderName);
  EXPECT_EQ(dic->size(), 1u);
  EXPECT_EQ(common->RunningMaterialChanges(), 0u);
}

}  // namespace
