/*
 * Loads a container with two small patterns through the resource manager, puts it on an image and
 * compares cell geometry, uv rectangles, pointer hits and native size with hand-computed values.
 * The fixture publishes the bundle, waits for the container and selects "pic"; the tests then
 * change properties and read the rebuilt mesh back as corner coordinates. An atlas cell of 128
 * shows 122 pixels, 3 being left out on either side, so 300 x 130 splits into columns of 122, 122
 * and 56 and rows of 122 and 8.
 */
#include <gtest/gtest.h>

#include <optional>

#include "client/ui/framework/testing/image_test_fixture.h"
#include "client/ui/framework/image/zel_dicing_image.h"
#include "engine/game_object.h"
#include "engine/json.h"

using namespace Zel::UI::Dicing;
using namespace Zel::UI::testing;
using engine::Rect;

namespace {

// A bundle with a 256 x 256 atlas (2 x 2 cells of 128) and two patterns: "pic", 300 x 130
// (3 x 2 cells, the fourth position transparent), and "short", whose index list stops early.
std::vector<uint8_t> DicingBundle() {
  using namespace Zel::ResourceControl;
  BundleBuilder b;
  BundleAssetRecord atlas;
  atlas.name = "atlas0";
  atlas.type = "texture";
  b.AddAsset(atlas, Zel::ResourceControl::testing::MakePng(256, 256));
  DicingContainerRecord r;
  // The same name has to appear in three places: the atlas asset, this list and the second
  // argument of SetUp.
  r.atlasTextures = {"atlas0"};
  Zel_DicingTextureData pic, shortList;
  // The last argument marks atlas index 3 as transparent, which makes the fourth position, the
  // left cell of the top row, the blank one. Indices may repeat: 0 and 1 are used twice.
  pic.SetUp("pic", "atlas0", 300, 130, {0, 1, 2, 3, 0, 1}, 3);
  shortList.SetUp("short", "atlas0", 300, 130, {0, 1}, 3);
  r.textureDataArray = {pic, shortList};
  BundleAssetRecord dice;
  dice.name = "dice";
  dice.type = "dicing_container";
  std::string json = engine::json::ToJson(r);
  b.AddAsset(dice, std::vector<uint8_t>(json.begin(), json.end()));
  return b.Build(Zel::ResourceControl::testing::TestBundleKey());
}

class DicingImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    world.logic->Publish("ui/dice", DicingBundle());
    auto res = std::make_shared<Zel::ResourceControl::Zel_ResObject>("ui/dice", "dice");
    bool answered = false;
    Zel::ResourceControl::Zel_ResourceManager::Instance()->LoadAsset<Zel_DicingTextureContainer>(
        res, engine::GameObject::Create("Owner"), [&](Zel_DicingTextureContainer* c) {
          // Kept apart from the container so that an answer of null also ends the wait, and the
          // assertion on the container then fails.
          answered = true;
          container = c;
        });
    ASSERT_TRUE(world.Until([&] { return answered; }));
    ASSERT_TRUE(container);
    canvas = engine::testing::MakeCanvas("Canvas");
    image = engine::testing::MakeRect("Dice", canvas->transform(), {}, {300, 130})->AddComponent<Zel_DicingImage>();
    // The container has to come first, since setting it would clear a pattern chosen earlier.
    image->SetDicingData(container.get());
    image->SetPattern("pic");
  }
  // The quads of the last build: (x min, y min, x max, y max) from their first and third vertex.
  std::vector<engine::Vector4> Quads() {
    engine::Canvas::ForceUpdateCanvases();
    std::vector<engine::Vector4> out;
    const auto& v = image->mesh().vertices;
    // Vertices 0 and 2 are opposite corners in drawing order, so a mirrored quad comes out with
    // its first x larger than its second.
    for (size_t i = 0; i + 3 < v.size(); i += 4)
      out.push_back({v[i].position.x, v[i].position.y, v[i + 2].position.x, v[i + 2].position.y});
    return out;
  }
  // Declared first, so it is destroyed after the other members.
  ImageWorld world;
  engine::Ref<Zel_DicingTextureContainer> container;
  engine::Canvas* canvas = nullptr;
  Zel_DicingImage* image = nullptr;
};

TEST_F(DicingImageTest, ContainerFromTheBundleCutsThePictureIntoCells) {
  EXPECT_EQ(container->GetPatternNames(), (std::vector<std::string>{"pic", "short"}));
  ASSERT_NE(container->GetAtlasTexture("atlas0"), nullptr);
  auto data = container->GetTextureData("pic");
  const auto& q = data->GetVerts(container.get());
  ASSERT_EQ(q.size(), 6u);
  EXPECT_EQ(q[2].v, (engine::Vector4{244, 0, 300, 122}));  // the right column is 56 wide
  EXPECT_EQ(q[3].v, (engine::Vector4{0, 122, 122, 130}));  // the top row is 8 high
  EXPECT_TRUE(q[3].isAllTransparent);
  // Atlas cell 1 starts at x 128, so its shown part starts at 128 + 3 = 131; cell 2 begins the
  // second row, which puts the 131 in y instead.
  EXPECT_EQ(q[1].uvRect, (Rect{131 / 256.0f, 3 / 256.0f, 122 / 256.0f, 122 / 256.0f}));
  EXPECT_EQ(q[2].uvRect, (Rect{3 / 256.0f, 131 / 256.0f, 56 / 256.0f, 122 / 256.0f}));
  EXPECT_EQ(&data->GetVerts(container.get()), &q);  // computed once per container
}

TEST_F(DicingImageTest, UvRectRepeatsMirrorsAndWrapsNegativeOffsets) {
  auto plain = Quads();
  ASSERT_EQ(plain.size(), 5u);  // the transparent cell is left out
  EXPECT_EQ(plain[0], (engine::Vector4{-150, -65, -28, 57}));
  image->SetUvRect({0, 0, 2, 1});
  auto twice = Quads();
  ASSERT_EQ(twice.size(), 10u);
  // Two copies share the 300 units, so widths halve: 122 becomes 61, and -150 + 61 = -89. The
  // second copy begins at quad 5, at x 0.
  EXPECT_EQ(twice[0], (engine::Vector4{-150, -65, -89, 57}));
  EXPECT_EQ(twice[5], (engine::Vector4{0, -65, 61, 57}));
  image->SetUvRect({1, 0, -1, 1});
  auto mirrored = Quads();
  ASSERT_EQ(mirrored.size(), 5u);
  EXPECT_EQ(mirrored[0], (engine::Vector4{150, -65, 28, 57}));
  image->SetUvRect({-0.5f, 0, 1, 1});
  auto wrapped = Quads();
  image->SetUvRect({0.5f, 0, 1, 1});
  EXPECT_EQ(wrapped, Quads());
  // Two empty meshes would compare equal as well, so the match alone proves nothing.
  EXPECT_FALSE(wrapped.empty());
}

TEST_F(DicingImageTest, TransparentCellsAreNeitherDrawnNorHitUnlessAskedFor) {
  image->SetIsRaycastHitCellOnly(true);
  // Measured from the lower left corner (-150, -65), these are (50, 125), in the top row that
  // starts at 122, and (50, 65), in the bottom row.
  engine::Vector2 inTransparent{-100, 60}, inCell{-100, 0};
  EXPECT_FALSE(image->HitTest(inTransparent));
  EXPECT_TRUE(image->HitTest(inCell));
  EXPECT_FALSE(image->HitTest({200, 0}));  // outside the rectangle
  image->SetSkipTransParentCell(false);
  EXPECT_TRUE(image->HitTest(inTransparent));
  EXPECT_EQ(Quads().size(), 6u);
  image->SetIsRaycastHitCellOnly(false);
  image->SetSkipTransParentCell(true);
  EXPECT_TRUE(image->HitTest(inTransparent));
}

TEST_F(DicingImageTest, NativeSizeFollowsTheUvRectAndPatternsBelongToTheirContainer) {
  image->SetUvRect({0, 0, 0.5f, 1});
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vector2{150, 130}));
  image->SetPattern("nope");
  EXPECT_EQ(image->Pattern(), "pic");
  // Setting the very same container again still clears the pattern.
  image->SetDicingData(container.get());
  EXPECT_EQ(image->Pattern(), "");
}

TEST_F(DicingImageTest, ShortIndexListDrawsTransparentCellsAndLogsOnce) {
  world.ClearLogs();
  image->SetPattern("short");
  EXPECT_EQ(Quads().size(), 2u);
  image->SetSkipTransParentCell(false);  // a plain value: the next rebuild uses it
  image->SetVerticesDirty();
  // The two listed cells plus four positions the index list does not reach, which count as
  // transparent.
  EXPECT_EQ(Quads().size(), 6u);
  int logged = 0;
  for (auto& l : world.logs())
    if (l.text.find("no atlas cell") != std::string::npos) ++logged;
  // The mesh was built twice, yet the message may appear once.
  EXPECT_EQ(logged, 1);
}

}  // namespace
