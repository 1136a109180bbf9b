// The content build's generated assets: pictures drawn by code and template documents written
// in place, served under each of their keys.
#include "tools/content/generated_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/zel_res_object.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/texture.h"
#include "tools/content/content_builder.h"

namespace Ludra::content {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using Zel::ResourceControl::AssetBundle;
using Zel::ResourceControl::BundleCodec;
using Zel::ResourceControl::IsAnyAsset;

// Builds the stored form of a generated bundle with the client's bundle key, then decodes and
// opens it with the same key, so each test goes through the whole round trip instead of looking at
// GeneratedBundle's own state. `resource` must be the text of a JSON object, since as_object
// throws on anything else. A decode that fails gives null, which the tests catch with ASSERT_TRUE.
std::shared_ptr<AssetBundle> OpenGenerated(const std::string& key, const std::string& resource) {
  auto stored = GeneratedBundle(key, json::parse(resource).as_object()).Build(LudraResourceSettings::BundleKey());
  auto plain = BundleCodec::Decode(stored, LudraResourceSettings::BundleKey());
  if (!plain) return nullptr;
  return AssetBundle::LoadFromMemoryAsync(*plain)->assetBundle;
}

TEST(ContentGeneratedAssets, APictureIsASpriteContainerOfItsSizeNamedAfterItsKey) {
  engine::TestWorld world;
  auto bundle = OpenGenerated("Icon/Character/chara_icon_101", R"({"picture": {"size": [40, 24]}})");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"chara_icon_101"}));
  auto loaded = bundle->LoadAssetWithSubAssetsAsync("chara_icon_101", &IsAnyAsset);
  ASSERT_FALSE(loaded->allAssets.empty());
  // The container is expected first in allAssets. The cast gives null for any other type, so the
  // check below also proves that a picture without a "type" becomes a sprite container.
  auto* container = dynamic_cast<Zel::ResourceControl::Zel_SpriteContainerBase*>(loaded->allAssets[0].get());
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(container->mainTexture);
  EXPECT_EQ(container->mainTexture->width(), 40);
  EXPECT_EQ(container->mainTexture->height(), 24);
  // No "sprites" were given, so the one sprite takes the asset's name, the last part of the key,
  // and its rectangle covers the whole 40 x 24 picture.
  EXPECT_EQ(container->spriteNames(), (std::vector<std::string>{"chara_icon_101"}));
  EXPECT_EQ(container->GetSprite("chara_icon_101")->rect(), (engine::Rect{0, 0, 40, 24}));

  // Named sprites, a plain texture and a name of its own.
  bundle = OpenGenerated("2d/quest/bg", R"({"name": "main", "picture": {"type": "texture", "sprites": ["a", "b"]}})");
  // The key ends in "bg", but "name" replaces that, so the asset is asked for as "main".
  ASSERT_TRUE(bundle);
  loaded = bundle->LoadAssetWithSubAssetsAsync("main", &IsAnyAsset);
  ASSERT_EQ(loaded->allAssets.size(), 3u);  // the texture and its two sprites
  auto* texture = dynamic_cast<engine::Texture2D*>(loaded->allAssets[0].get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 16) << "16 x 16 by default";
  // Index 0 is the texture, 1 is "a" and 2 is "b": the sprites keep the order of the list.
  EXPECT_EQ(loaded->allAssets[2]->name(), "b");
}

TEST(ContentGeneratedAssets, PicturesOfDifferentKeysDifferAndAKeyAlwaysDrawsTheSame) {
  // Two separate calls must give equal bytes, so a picture may depend on its key and size but not
  // on a clock or a running random state. The keys of the second check differ in one digit only.
  EXPECT_EQ(DrawPicturePng("bg/screen/bg_screen_01", 8, 8), DrawPicturePng("bg/screen/bg_screen_01", 8, 8));
  EXPECT_NE(DrawPicturePng("bg/screen/bg_screen_01", 8, 8), DrawPicturePng("bg/screen/bg_screen_02", 8, 8));
}

TEST(ContentGeneratedAssets, TemplateAndTimelineDocumentsAreCompletedAndLoad) {
  engine::TestWorld world;
  // The document leaves out the root's name and gives its one child nothing but a name; the
  // generator has to fill in the rest before the loader can read it.
  auto bundle = OpenGenerated("bg/effect/bg_effect_01", R"({"template": {"root": {"children": [{"name": "glow"}]}}})");
  ASSERT_TRUE(bundle);
  auto loaded = bundle->LoadAssetAsync("bg_effect_01", &Zel::ResourceControl::IsAssetOfType<engine::GameObject>);
  ASSERT_TRUE(loaded->asset);
  auto* root = dynamic_cast<engine::GameObject*>(loaded->asset.get());
  EXPECT_EQ(root->name(), "bg_effect_01") << "the root is named as the asset";
  ASSERT_EQ(root->transform()->childCount(), 1);
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "glow");
  bundle->Unload(true);

  bundle =
      OpenGenerated("3d/timeline/motion/md_0_home_idle", R"({"timeline": {"durationMode": 1, "duration": 2, "tracks": []}})");
  ASSERT_TRUE(bundle);
  auto timeline =
      bundle->LoadAssetAsync("md_0_home_idle", &Zel::ResourceControl::IsAssetOfType<Zel::ResourceControl::PlayableAsset>);
  ASSERT_TRUE(timeline->asset);
  EXPECT_TRUE(dynamic_cast<Zel::ResourceControl::PlayableAsset*>(timeline->asset.get())->timeline)
      << "a completed timeline document is readable";
}

TEST(ContentGeneratedAssets, AResourceThatCannotBeGeneratedIsRefusedWithItsKey) {
  struct Case {
    const char* resource;
    const char* message;
  } cases[] = {
      {R"({"picture": {"size": [0, 16]}})", "two whole numbers from 1 to 1024"},
      {R"({"picture": {"size": [16]}})", "two whole numbers from 1 to 1024"},
      {R"({"picture": {"size": [2000, 16]}})", "two whole numbers from 1 to 1024"},
      {R"({"picture": {"type": "clip"}})", "\"sprite_container\" or a \"texture\""},
      {R"({"picture": {"sprites": [""]}})", "a list of names"},
      {R"({"picture": 3})", "must be an object"},
      {R"({"template": {"root": []}})", "root must be an object"},
      {R"({"picture": {}, "template": {}})", "more than one of"},
      {R"({"timeline": []})", "\"timeline\" must be an object"},
      {R"({"name": "", "picture": {}})", "\"name\" must be text"},
  };
  // Each message is looked for as a fragment, so the wording around it may change, but the key
  // must be named too. Sizes 0 and 2000 lie on either side of the range 1 to 1024, and [16] has
  // one number where two are needed.
  for (const auto& c : cases) {
    try {
      GeneratedBundle("x/key_1", json::parse(c.resource).as_object());
      // ADD_FAILURE records the accepted case and lets the loop go on to the others.
      ADD_FAILURE() << c.resource << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.resource << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("x/key_1"), std::string::npos) << e.what();
    }
  }
}

// A list of keys serves one file per key; a key named twice would give the server list two rows.
TEST(ContentGeneratedAssets, AListOfKeysServesEachKeyOnceAndAKeyNamedTwiceIsRefused) {
  // The process id in the folder's name keeps test runs going on at the same time apart.
  const fs::path folder = fs::temp_directory_path() / ("content-generated-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  auto build = [&](const std::string& resources) {
    // The stream is a temporary, so it is closed at the end of this statement and content.json is
    // complete before BuildContent reads it. Each call overwrites the file of the one before.
    std::ofstream(folder / "content.json") << R"({"resources": )" << resources << "}";
    // The build time is a fixed number, so the result does not hang on the clock.
    return BuildContent(folder.string(), (folder / "root").string(), 1'800'000'000);
  };
  // One entry with two keys becomes two resources in the order of the list, and the entry's
  // downloadType is expected on the second as well.
  auto built = build(R"([{"keys": ["Icon/Item/a_1", "Icon/Item/a_2"], "picture": {}, "downloadType": 1}])");
  ASSERT_EQ(built.resources.size(), 2u);
  EXPECT_EQ(built.resources[1].key, "Icon/Item/a_2");
  EXPECT_EQ(built.resources[1].downloadType, 1);
  EXPECT_NE(built.resources[0].hash, built.resources[1].hash) << "each key draws its own picture";
  EXPECT_TRUE(fs::is_regular_file(folder / "root" / built.resources[1].servedPath));
  // The same key comes once through "keys" and once through "key", so the check for duplicates has
  // to span entries and both spellings.
  EXPECT_THROW(build(R"([{"keys": ["k/a"], "picture": {}}, {"key": "k/a", "picture": {}}])"), std::runtime_error);
  EXPECT_THROW(build(R"([{"keys": [], "picture": {}}])"), std::runtime_error);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace Ludra::content
