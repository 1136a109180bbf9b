/*
 * Drives image components against published bundles and checks what they show before, during and
 * after a load. The fixture sets up a canvas and a common loading material; a test publishes
 * containers, starts a load and lets `world.Until` run until the end action has answered.
 * Materials, sprite names and flags are then compared, and for overlapping loads also the order of
 * the answers. A second fixture repeats the setup with the Ludra setting on top, for the derived
 * image class, and the last test covers the plain sprite image.
 */
#include <gtest/gtest.h>

#include <optional>

#include "client/ui/framework/testing/image_test_fixture.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/ui/ui_query.h"

using namespace Zel::UI::ImageUI;
using namespace Zel::UI::testing;
using engine::testing::MakeCanvas;
using engine::testing::MakeRect;

namespace {

class ImageCustomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
    loading = engine::Material::Create("UI/Default", "Loading");
    auto setting = std::make_shared<Zel_CommonLoadingSetting>();
    setting->SetLoadingMaterial(loading);
    // Has to be in place before an image is created: waking up already picks and stores the
    // first-view material.
    Zel_ImageCustomBase::SetCommonLoadingSetting(setting);
  }
  // The image is added below the fixture's canvas, with the default size of 100 x 100 unless a
  // test depends on the geometry.
  template <class T = Zel_ImageCustom>
  T* NewImage(const std::string& name = "Image", engine::Vector2 size = {100, 100}) {
    return MakeRect(name, canvas->transform(), {}, size)->AddComponent<T>();
  }
  // An empty string stands for no sprite, so a comparison fails cleanly where a null pointer would
  // crash.
  static std::string SpriteOf(const Zel_ImageCustomBase* im) { return im->sprite() ? im->sprite()->name() : ""; }
  ImageWorld world;
  engine::Canvas* canvas = nullptr;
  std::shared_ptr<engine::Material> loading;
};

TEST_F(ImageCustomTest, ShowsTheFirstViewMaterialUntilItsFirstContainer) {
  world.PublishContainer("ui/icons");
  auto* im = NewImage();
  EXPECT_EQ(im->material(), loading);
  // There is no container yet, so the name is only remembered and takes effect once the load
  // completes.
  im->SetSpriteName("s0");
  std::optional<bool> ok;
  im->LoadAsset("ui/icons", "icons", "", [&](bool b) {
    ok = b;
    EXPECT_TRUE(im->IsImageLoading());  // the caller hears first, the container already in place
    EXPECT_NE(im->SpriteContainer(), nullptr);
  });
  EXPECT_EQ(im->material(), loading);
  EXPECT_EQ(engine::DescribeComponent(*im), "ImageCustom(sprite=\"s0\" loading first-view)");
  ASSERT_TRUE(world.Until([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  // The end action sets `ok` before the flags are cleared, but the wait looks at `ok` again only
  // after the completion has finished, so the final state can be checked here.
  EXPECT_FALSE(im->IsFirstLoading());
  EXPECT_FALSE(im->IsImageLoading());
  // Neither an overwrite material nor a container material is present, so the image falls back to
  // the graphic's default.
  EXPECT_EQ(im->material(), engine::Graphic::defaultGraphicMaterial());
  EXPECT_EQ(SpriteOf(im), "s0");
  EXPECT_EQ(engine::DescribeComponent(*im), "ImageCustom(sprite=\"s0\" container=\"icons\")");
  // Without the effect, or without a common material, no loading material at all.
  auto* plain = NewImage("Plain");
  plain->SetMyLoadingEffectEnable(false);
  EXPECT_EQ(plain->material(), engine::Graphic::defaultGraphicMaterial());
  // A setting without a material switches the effect off just as a missing setting does.
  Zel_ImageCustomBase::SetCommonLoadingSetting(std::make_shared<Zel_CommonLoadingSetting>());
  EXPECT_EQ(NewImage("NoSetting")->material(), engine::Graphic::defaultGraphicMaterial());
}

TEST_F(ImageCustomTest, SpriteNameSwitchesAtOnceWithoutANewLoad) {
  world.PublishContainer("ui/icons");
  auto* im = NewImage();
  std::optional<bool> ok;
  im->LoadAsset("ui/icons", "icons", "", [&](bool b) { ok = b; });
  ASSERT_TRUE(world.Until([&] { return ok.has_value(); }));
  // Fetch count and queue length are noted here and compared after the name changes; a hidden
  // reload would raise one of them.
  int fetches = world.logic->fetches["ui/icons"];
  size_t ques = Zel::ResourceControl::Zel_ResourceManager::Instance()->QueList().size();
  im->SetSpriteName("s1");
  EXPECT_EQ(SpriteOf(im), "s1");
  im->SetSpriteName("missing");
  // An unknown name leaves the image without a sprite; the previous one is not kept.
  EXPECT_EQ(im->sprite(), nullptr);
  EXPECT_EQ(world.logic->fetches["ui/icons"], fetches);
  EXPECT_EQ(Zel::ResourceControl::Zel_ResourceManager::Instance()->QueList().size(), ques);
}

TEST_F(ImageCustomTest, OlderCompletionReportsFalseAndLeavesTheNewerPictureAlone) {
  world.PublishContainer("ui/a");
  world.PublishContainer("ui/b");
  // In request order: the first answers false, the image ends with the second.
  auto* im = NewImage();
  im->SetSpriteName("s0");
  std::vector<std::string> answers;
  im->LoadAsset("ui/a", "a", "", [&](bool b) { answers.push_back(std::string("a ") + (b ? "ok" : "failed")); });
  // Starting the second load replaces the load id, so "a" is already outdated when its answer
  // arrives.
  im->LoadAsset("ui/b", "b", "", [&](bool b) { answers.push_back(std::string("b ") + (b ? "ok" : "failed")); });
  ASSERT_TRUE(world.Until([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<std::string>{"a failed", "b ok"}));
  EXPECT_EQ(im->SpriteContainer()->name(), "b");
  EXPECT_FALSE(im->IsImageLoading());

  // Out of order: a raw-texture request that must download first, then the cached "b".
  world.logic->Publish("ui/raw.png", Zel::ResourceControl::testing::MakePng(8, 8));
  auto* other = NewImage("Other");
  other->SetSpriteName("s0");
  // The wait below counts to two again, so the earlier answers must go.
  answers.clear();
  other->LoadRawTextureAsset("ui/raw.png", [&](bool b) { answers.push_back(std::string("c ") + (b ? "ok" : "failed")); });
  // The first image has already loaded "b", so this answer overtakes the raw texture, which still
  // has to be fetched. The late raw answer then finds a newer id.
  other->LoadAsset("ui/b", "b", "", [&](bool b) { answers.push_back(std::string("b ") + (b ? "ok" : "failed")); });
  ASSERT_TRUE(world.Until([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<std::string>{"b ok", "c failed"}));
  ASSERT_NE(other->SpriteContainer(), nullptr);
  EXPECT_EQ(other->SpriteContainer()->name(), "b");
  EXPECT_EQ(SpriteOf(other), "s0");
  // The outdated completion touches no flags; this was cleared by "b".
  EXPECT_FALSE(other->IsImageLoading());
}

TEST_F(ImageCustomTest, FailedLoadReturnsToTheFirstViewMaterial) {
  auto* im = NewImage();
  std::optional<bool> ok;
  // Nothing was published under this key, so the load answers with null.
  im->LoadAsset("ui/nowhere", "nowhere", "", [&](bool b) { ok = b; });
  ASSERT_TRUE(world.Until([&] { return ok.has_value(); }));
  EXPECT_FALSE(*ok);
  EXPECT_TRUE(im->IsFirstLoading());
  // The first-loading flag falls only when a container arrives, so the refresh after the failure
  // picks the first-view material again.
  EXPECT_EQ(im->material(), loading);
}

TEST_F(ImageCustomTest, RawTextureLoadWithAnEmptyKeyAnswersFalseAtOnce) {
  auto* im = NewImage();
  im->SpriteCustom()->SetAssetKey("kept");
  std::optional<bool> ok;
  im->LoadRawTextureAsset("", [&](bool b) { ok = b; });
  // No wait here: the answer must come during the call.
  ASSERT_TRUE(ok.has_value());
  EXPECT_FALSE(*ok);
  // The early return comes before the key, the loading flag and the raw flag are written, which
  // this and the next two checks confirm.
  EXPECT_EQ(im->SpriteCustom()->AssetKey(), "kept");
  EXPECT_FALSE(im->IsImageLoading());
  EXPECT_FALSE(im->IsLoadRawTexture());
}

TEST_F(ImageCustomTest, SubTextureKeyAddsExactlyOneRequestOfWeightMinusOne) {
  // The second argument is the sub texture key that makes the image request a second container.
  world.PublishContainer("ui/colour", "ui/alpha");
  world.PublishContainer("ui/alpha", "", true);
  auto* im = NewImage();
  im->SetSpriteName("s0");
  std::optional<bool> ok;
  int alphaRequests = 0;
  bool seenEarly = false;
  auto* rm = Zel::ResourceControl::Zel_ResourceManager::Instance();
  // The queue is inspected on every poll, so one request can be met many times; remembering its
  // address counts it once.
  std::set<const void*> seen;
  im->LoadAsset("ui/colour", "colour", "", [&](bool b) { ok = b; });
  ASSERT_TRUE(world.Until([&] {
    for (auto& q : rm->QueList())
      if (q->AssetKey() == "ui/alpha" && seen.insert(q.get()).second) {
        ++alphaRequests;
        EXPECT_EQ(q->loadWeight, -1);
        seenEarly = seenEarly || im->sprite() != nullptr;
      }
    return ok.has_value();
  }));
  EXPECT_TRUE(*ok);
  EXPECT_EQ(alphaRequests, 1);
  EXPECT_FALSE(seenEarly);  // nothing new is shown until both have arrived
  // The alpha texture was copied into the colour container, which is the one the image holds.
  ASSERT_NE(im->SpriteContainer()->subTexture.get(), nullptr);
  EXPECT_NE(im->SpriteCustom()->alphaCommonResource, nullptr);
  EXPECT_EQ(SpriteOf(im), "s0");
}

// The sprite needs borders for the sliced case: they cut it into nine parts, and leaving out the
// centre gives 8 quads, or 32 vertices. A fill of 0.0009 is small enough that nothing is drawn.
TEST_F(ImageCustomTest, DrawsTheEngineImageTypesOverTheContainerSprite) {
  world.PublishContainer("ui/icons");
  auto* im = NewImage("Image", {200, 200});
  im->SetSpriteName("s1");  // bordered
  std::optional<bool> ok;
  im->LoadAsset("ui/icons", "icons", "", [&](bool b) { ok = b; });
  ASSERT_TRUE(world.Until([&] { return ok.has_value(); }));
  struct Case {
    const char* what;
    std::function<void()> set;
    int quads;
  };
  Case cases[] = {
      {"sliced without centre",
       [&] {
         im->SetType(engine::Image::Type::Sliced);
         im->SetFillCenter(false);
       },
       8},
      {"filled 0.0009",
       [&] {
         im->SetType(engine::Image::Type::Filled);
         im->SetFillAmount(0.0009f);
       },
       0},
  };
  // The cases run in order on the same image, so settings pile up; the radial check below relies
  // on the Filled type set by the last one.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(im->mesh().vertexCount(), 4 * c.quads);
  }
  // A full radial fill covers the whole rectangle with uncut quads.
  im->SetFillMethod(engine::Image::FillMethod::Radial360);
  im->SetFillAmount(1.0f);
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_GT(im->mesh().vertexCount(), 0);
  // The start values lie far outside the mesh, so the first vertex replaces them. A centred 200 x
  // 200 rectangle must give -100 and 100 on both axes.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (auto& v : im->mesh().vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  EXPECT_EQ(minX, -100);
  EXPECT_EQ(maxX, 100);
  EXPECT_EQ(minY, -100);
  EXPECT_EQ(maxY, 100);
  EXPECT_EQ(im->mesh().vertexCount() % 4, 0);
}

TEST_F(ImageCustomTest, ImageLoadsItsEditorNamedContainerByItselfWhenCreated) {
  world.PublishContainer("ui/icons");
  // The builder names the container before the object wakes up, as a prefab set up in the editor
  // would.
  engine::Templates::Register("IconView", [] {
    engine::GameObject* g = engine::GameObject::CreateUI("IconView");
    auto* im = g->AddComponent<Zel_ImageCustom>();
    im->SpriteCustom()->SetAssetKey("ui/icons");
    im->SpriteCustom()->SetAssetName("icons");
    return g;
  });
  engine::GameObject* g = engine::InstantiateTemplate("IconView", canvas->transform());
  auto* im = g->GetComponent<Zel_ImageCustom>();
  // The test never calls LoadAsset; creating the object was enough to start the load.
  EXPECT_TRUE(im->IsImageLoading());
  ASSERT_TRUE(world.Until([&] { return !im->IsImageLoading(); }));
  EXPECT_NE(im->SpriteContainer(), nullptr);
}

}  // namespace

namespace {

using Ludra::LoadingType;
using Ludra::LudraImageCustom;

class LudraImageCustomTest : public ImageCustomTest {
 protected:
  void SetUp() override {
    // The base setup runs first because it creates the world and sets its own loading material.
    // The Ludra setting must come after it, since these tests expect its materials on framework
    // images too.
    ImageCustomTest::SetUp();
    setting = std::make_shared<Ludra::LudraCommonLoadingsSetting>();
    LudraImageCustom::SetLudraCommonLoadingSetting(setting);
  }
  std::shared_ptr<Ludra::LudraCommonLoadingsSetting> setting;
};

TEST_F(LudraImageCustomTest, LoadingMaterialsAreFittedToTheImage) {
  // An empty `scale` demands that the material has no such property, while an empty offset merely
  // skips the check.
  struct Case {
    LoadingType type;
    engine::Vector2 size, offset;
    float width, height;
    std::optional<float> scale, offX, offY;
  };
  // For Spineer the ratios shrink the longer side to the shorter: 1000 x 400 gives width 400 /
  // 1000 = 0.4, and 300 x 600 gives height 0.5. A scale is expected where the shorter side exceeds
  // 500, as in 500 / 600, and offsets are limited to half: 0.8 becomes 0.5 and -0.7 becomes -0.5.
  // The NowLoading heights fit width / (4 x height): 400 / 400 = 1 and 100 / 400 = 0.25.
  const Case cases[] = {
      {LoadingType::Spineer, {1000, 400}, {}, 0.4f, 1, std::nullopt, 0, 0},
      {LoadingType::Spineer, {1200, 600}, {}, 0.5f, 1, 500.0f / 600, 0, 0},
      {LoadingType::Spineer, {300, 600}, {0.8f, -0.7f}, 1, 0.5f, std::nullopt, 0.5f, -0.5f},
      {LoadingType::Spineer, {600, 1200}, {}, 1, 0.5f, 500.0f / 600, 0, 0},
      {LoadingType::NowLoading, {400, 100}, {}, 1, 1.0f, 0.5f, std::nullopt, std::nullopt},
      {LoadingType::NowLoading, {100, 100}, {}, 1, 0.25f, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
    // As set in the editor: the type is known when the image wakes up.
    engine::Templates::Register("Img", [c] {
      engine::GameObject* g = engine::GameObject::CreateUI("Img");
      g->rectTransform()->SetSizeDelta(c.size);
      auto* im = g->AddComponent<LudraImageCustom>();
      im->_loadingEffectType = c.type;
      im->_loadingEffectOffset = c.offset;
      return g;
    });
    // Each round registers the name anew, so this instance is built from the current case, which
    // the builder holds as a copy.
    auto* im = engine::InstantiateTemplate("Img", canvas->transform())->GetComponent<LudraImageCustom>();
    auto m = im->GetFirstViewMaterial();
    EXPECT_EQ(im->material(), m);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader()->name(), c.type == LoadingType::Spineer ? "Ludra/UI/CommonLoading" : "Ludra/UI/NowLoading");
    EXPECT_FLOAT_EQ(m->GetFloat("_WidthRatio"), c.width);
    EXPECT_FLOAT_EQ(m->GetFloat("_HeightRatio"), c.height);
    EXPECT_EQ(m->HasProperty("_ScaleRaio"), c.scale.has_value());
    if (c.scale) {
      EXPECT_FLOAT_EQ(m->GetFloat("_ScaleRaio"), *c.scale);
    }
    if (c.offX) {
      // Exact comparison works here because 0 and plus or minus 0.5 have exact float values; the
      // ratios above need a tolerance.
      EXPECT_EQ(m->GetFloat("_OffsetX"), *c.offX);
    }
    if (c.offY) {
      EXPECT_EQ(m->GetFloat("_OffsetY"), *c.offY);
    }
    EXPECT_EQ(im->GetFirstViewMaterial(), m);  // made once
    // The ratios belong to one image, so they must not be written into the shared common material.
    EXPECT_NE(m, setting->CommonLoadingMaterial());
    EXPECT_TRUE(im->IsNeedSoftClipFirstViewMaterial());
  }
  // With no loading type chosen, the image gets the shared invisible material itself, not a fitted
  // one.
  auto* invisible = NewImage<LudraImageCustom>("Invisible");
  EXPECT_EQ(invisible->material(), setting->InvisibleMaterial());
  EXPECT_FALSE(invisible->IsNeedSoftClipFirstViewMaterial());
}

TEST_F(LudraImageCustomTest, FrameworkImagesAreInvisibleUntilTheirFirstContainer) {
  world.PublishContainer("ui/icons");
  auto* im = NewImage<Zel_ImageCustom>();
  // The base fixture's `loading` material no longer applies once the Ludra setting is installed.
  EXPECT_EQ(im->material(), setting->InvisibleMaterial());
  std::optional<bool> ok;
  im->LoadAsset("ui/icons", "icons", "", [&](bool b) { ok = b; });
  ASSERT_TRUE(world.Until([&] { return ok.has_value(); }));
  EXPECT_EQ(im->material(), engine::Graphic::defaultGraphicMaterial());
}

TEST_F(LudraImageCustomTest, LoadByPathTakesTheLastPartAsNameAndKeepsTheDependant) {
  world.PublishContainer("ui/chara/face/icons");
  auto* im = NewImage<LudraImageCustom>();
  // Fetched before the load, to show that loading by path does not replace it.
  engine::GameObject* own = im->DependantGameObject();
  im->SetSpriteName("s1");
  std::optional<bool> ok;
  im->LoadAsset("ui/chara/face/icons", "", [&](bool b) { ok = b; });
  // The name is derived when the load starts, so it can be checked before waiting.
  EXPECT_EQ(im->SpriteCustom()->AssetName(), "icons");
  EXPECT_EQ(im->DependantGameObject(), own);
  ASSERT_TRUE(world.Until([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  EXPECT_EQ(SpriteOf(im), "s1");
  // A container put in directly.
  auto* copy = NewImage<LudraImageCustom>("Copy");
  // No load takes place here: the sprite shows as soon as the container and name are handed over.
  copy->SetSprite(im->SpriteContainer(), "s0");
  EXPECT_EQ(SpriteOf(copy), "s0");
  auto* other = NewImage<LudraImageCustom>("Other");
  other->SetSpriteName("s1");
  // The name was set while there was no container; handing one over must apply that remembered
  // name.
  other->SetSpriteContainer(im->SpriteContainer());
  ASSERT_TRUE(other->overrideSprite());
  EXPECT_EQ(other->overrideSprite()->name(), "s1");
}

}  // namespace

#include "client/ui/framework/image/zel_image.h"
#include "engine/game_object.h"

namespace {

TEST_F(ImageCustomTest, PlainImageLoadsOneSpriteOfABundle) {
  world.logic->Publish("ui/plain", Zel::ResourceControl::testing::MakeBundle("plain", "text", true));
  auto* im = NewImage<Zel_Image>("Plain");
  std::optional<bool> ok;
  im->LoadAsset("ui/plain", "plain_tex", "s1", [&](bool b) { ok = b; });
  ASSERT_TRUE(world.Until([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  ASSERT_TRUE(im->sprite());
  EXPECT_EQ(im->sprite()->name(), "s1");
  // A separate variable is needed, because `ok` already holds a value and would end the wait at
  // once.
  std::optional<bool> missing;
  im->LoadAsset("ui/plain", "plain_tex", "nope", [&](bool b) { missing = b; });
  ASSERT_TRUE(world.Until([&] { return missing.has_value(); }));
  // The bundle exists, but it has no sub-asset of that name, so the image ends up without a sprite
  // and the end action hears false.
  EXPECT_FALSE(*missing);
}

}  // namespace
