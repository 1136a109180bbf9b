/*
 * Runs bundles through their whole life: the packing tool or the builder writes one, the codec
 * deciphers it, the bundle hands out objects, and the loader cache chooses what to unload. The
 * tool runs as a separate process, so its tests judge it by exit status, error text and the file
 * it leaves behind. The key and entry-size tests first show that the untouched bundle works, then
 * change one thing, so a refusal can have only that cause. Loader tests go through the shared
 * manager instance and depend on which loaders it already caches.
 */
#include "client/resources/manager/asset_bundle.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "client/net/crypto/aes_crypt_utility.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_asset_bundle_manager.h"
#include "client/resources/manager/zel_resource_manager_logic_base.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/test_world.h"

namespace Zel::ResourceControl {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

using testing::Bytes;
using testing::DeclareSize;

// Packs three files and one record without a file, then reads the result back in this process. The
// records in bundle.json refine what the tool derives from the files: the image becomes a sprite
// container, while the text and clip need no record.
TEST(ResourcesBundle, ToolPacksAFolderIntoAnEncipheredBundle) {
  engine::TestWorld world;
  std::string src = world.dataDir() + "/content";
  WriteAll(src + "/greeting.txt", Bytes("hello"));
  WriteAll(src + "/ui/hero.png", testing::MakePng(32, 16));
  WriteAll(src + "/anim/walk.anim", Bytes(R"({"frames":3})"));
  WriteAll(src + "/bundle.json", Bytes(R"({"assets":[
    {"file":"ui/hero.png","asset":{"type":"sprite_container","sprites":[
      {"name":"hero_0","rect":[0,0,16,16]},{"name":"hero_1","rect":[16,0,16,16],"pivot":[0,1]}]}},
    {"asset":{"name":"popup","type":"template","templateName":"Tests/Popup","dependencies":["ui/hero"]}}]})"));
  // The tool only stores the factory's name; the factory itself has to be registered in this
  // process before "popup" is loaded below.
  engine::Templates::Register("Tests/Popup", [] { return engine::GameObject::Create("Popup"); });
  std::string out = world.dataDir() + "/out/content.bundle";
  ASSERT_EQ(std::system((std::string(LUDRA_BUNDLE_TOOL) + " " + src + " " + out + " >/dev/null").c_str()), 0);

  auto stored = ReadAll(out);
  EXPECT_FALSE(BundleCodec::Decode(stored, "ffffffffffffffffffffffffffffffff")) << "a wrong key opens nothing";
  auto plain = BundleCodec::Decode(stored, Ludra::LudraResourceSettings::BundleKey());
  ASSERT_TRUE(plain);
  auto req = AssetBundle::LoadFromMemoryAsync(*plain);
  ASSERT_TRUE(req->isDone());
  ASSERT_TRUE(req->assetBundle);
  auto& bundle = *req->assetBundle;
  auto names = bundle.GetAllAssetNames();
  // Names lose folder and extension. The files come in path order (anim/walk.anim, greeting.txt,
  // ui/hero.png), and the record that has no file follows them.
  EXPECT_EQ(names, (std::vector<std::string>{"walk", "greeting", "hero", "popup"}));

  // Looks the asset up with its extension although it is listed as "greeting"; both spellings must
  // find it.
  auto text = bundle.LoadAssetAsync("greeting.txt", &IsAssetOfType<TextAsset>);
  ASSERT_TRUE(text->asset);
  EXPECT_EQ(dynamic_cast<TextAsset*>(text->asset.get())->text, "hello");
  auto clip = bundle.LoadAssetAsync("walk", &IsAssetOfType<AnimationClip>);
  ASSERT_TRUE(clip->asset);
  EXPECT_EQ(dynamic_cast<AnimationClip*>(clip->asset.get())->json, R"({"frames":3})");

  auto hero = bundle.LoadAssetWithSubAssetsAsync("hero", &IsAnyAsset);
  ASSERT_EQ(hero->allAssets.size(), 4u);  // container, texture, two sprites
  auto* container = dynamic_cast<Zel_SpriteContainerBase*>(hero->allAssets[0].get());
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->mainTexture->width(), 32);
  EXPECT_EQ(container->spriteNames(), (std::vector<std::string>{"hero_0", "hero_1"}));
  // The record gives the pivot as a fraction of the rect, the sprite in pixels: (0, 1) of a 16 by
  // 16 rect is (0, 16).
  EXPECT_EQ(container->GetSprite("hero_1")->pivot(), (engine::Vector2{0, 16}));  // in pixels
  EXPECT_EQ(container->GetSprite("hero_1")->rect(), (engine::Rect{16, 0, 16, 16}));

  auto popup = bundle.LoadAssetAsync("popup", &IsAssetOfType<engine::GameObject>);
  ASSERT_TRUE(popup->asset);
  // The object keeps the name its factory gave it, "Popup", not the record's "popup".
  EXPECT_EQ(popup->asset->name(), "Popup");
  EXPECT_EQ(bundle.manifest().Find("popup")->dependencies, (std::vector<std::string>{"ui/hero"}));

  // A second handle, taken before unloading, shows that the object itself is destroyed and not
  // merely forgotten by the bundle.
  engine::Ref<engine::Object> keep = text->asset;
  bundle.Unload(true);
  EXPECT_FALSE(keep) << "unloading with its objects destroys them";
  EXPECT_FALSE(bundle.LoadAssetAsync("greeting", &IsAnyAsset)->asset);
  // Unload drops only the factories that template documents registered, so this one, registered by
  // the test, has to be removed here.
  engine::Templates::Unregister("Tests/Popup");
}

// The bundle holds just a text asset; the scene's content comes from the factory registered as
// "Arena". The scene path "scenes/Arena.unity" must therefore resolve to that bare name. A
// finished load leaves one use on the loader, which keeps the bundle from counting as unused.
TEST(ResourcesBundle, SceneLoadsThroughItsBundle) {
  engine::TestWorld world;
  engine::SceneManager::RegisterScene("Arena", [] { engine::GameObject::Create("ArenaFloor"); });
  BundleBuilder b;
  BundleAssetRecord r;
  r.name = "note";
  r.type = "text";
  b.AddAsset(r, Bytes("scene bundle"));
  std::string path = world.dataDir() + "/scene.bundle";
  WriteAll(path, b.BuildZip());
  auto* m = Zel_AssetBundleManager::Instance();
  engine::Coroutine c = world.engine().StartDetached(m->LoadScene(path, "scenes/Arena.unity", engine::LoadSceneMode::Additive));
  // The load is counted as soon as the coroutine is started, before any tick.
  EXPECT_EQ(m->LoadingCount(), 1);
  ASSERT_TRUE(world.TickUntil([&] { return !c.IsRunning(); }, 200));
  EXPECT_EQ(m->LoadingCount(), 0);
  EXPECT_NE(world.Find("ArenaFloor"), nullptr);
  EXPECT_EQ(m->GetLoader(path, false)->UseCount(), 1);
  // A bundle that cannot be opened loads no scene and holds no use.
  engine::Coroutine bad =
      world.engine().StartDetached(m->LoadScene(world.dataDir() + "/missing", "Arena", engine::LoadSceneMode::Additive));
  ASSERT_TRUE(world.TickUntil([&] { return !bad.IsRunning(); }, 200));
  // The loader of the failed path is still cached, since it is found without asking for a new one,
  // but its use has been given back.
  EXPECT_EQ(m->GetLoader(world.dataDir() + "/missing", false)->UseCount(), 0);
  EXPECT_EQ(m->LoadingCount(), 0);
}

TEST(ResourcesBundle, DataThatIsNoBundleOpensNothing) {
  engine::TestWorld world;
  EXPECT_FALSE(AssetBundle::LoadFromMemoryAsync(Bytes("not a zip at all"))->assetBundle);
  BundleBuilder noManifest;
  // An entry added this way gets no asset record, so the manifest lists no assets, yet the bundle
  // still opens.
  noManifest.AddEntry("x", Bytes("y"));
  auto zip = noManifest.BuildZip();
  EXPECT_TRUE(AssetBundle::LoadFromMemoryAsync(zip)->assetBundle) << "the builder always writes a manifest";
}

// About one wrong key in 256 leaves a valid padding and decrypts to garbage: that is refused
// as no bundle, not handed to the archive reader.
TEST(ResourcesBundle, WrongKeyWhosePaddingHappensToFitOpensNothing) {
  BundleBuilder builder;
  builder.AddEntry("x", Bytes("y"));
  const std::string key = "0123456789abcdef0123456789abcdef";
  const auto stored = builder.Build(key);
  ASSERT_TRUE(BundleCodec::Decode(stored, key));
  int slipping = 0;
  // With one key in 256 slipping through, three are expected after about 770 tries; 20000 tries
  // leave ample room, and the loop stops at the third.
  for (int i = 0; i < 20000 && slipping < 3; ++i) {
    std::string wrong = key;
    // The number always has five digits, so the key stays 32 characters long. It begins with 1 or
    // 2 where the real key begins with 0, so it can never equal the real key.
    wrong.replace(0, 5, std::to_string(10000 + i));
    std::vector<uint8_t> plain;
    try {
      plain = Ludra::AesCryptUtility::DecryptAutoIV(stored, wrong);
    } catch (const std::exception&) {
      continue;
    }
    // An empty result has no garbage to refuse, so it doesn't count towards the three.
    if (plain.empty()) continue;
    ++slipping;
    EXPECT_FALSE(BundleCodec::Decode(stored, wrong)) << wrong;
  }
  EXPECT_EQ(slipping, 3) << "no wrong key left a valid padding";
}

TEST(ResourcesBundle, ToolRefusesRecordsForMissingOrOutsideFiles) {
  engine::TestWorld world;
  std::string src = world.dataDir() + "/content";
  WriteAll(src + "/greeting.txt", Bytes("hello"));
  // This file does exist, so refusing "../secret.txt" must come from where it lies and not from
  // its absence.
  WriteAll(world.dataDir() + "/secret.txt", Bytes("outside"));
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {{"grreting.txt", "names a missing file: grreting.txt"},
               {"../secret.txt", "outside the folder"},
               {"/etc/hostname", "outside the folder"}};
  for (const auto& c : cases) {
    WriteAll(src + "/bundle.json", Bytes(std::string(R"({"assets":[{"file":")") + c.file + R"(","asset":{"type":"text"}}]})"));
    std::string out = world.dataDir() + "/out.bundle", err = world.dataDir() + "/err.txt";
    int rc = std::system((std::string(LUDRA_BUNDLE_TOOL) + " " + src + " " + out + " >/dev/null 2>" + err).c_str());
    // std::system returns a wait status, from which the exit code has to be extracted before it
    // can be compared with 1.
    EXPECT_EQ(WEXITSTATUS(rc), 1) << c.file;
    auto text = ReadAll(err);
    EXPECT_NE(std::string(text.begin(), text.end()).find(c.message), std::string::npos) << c.file;
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(ResourcesBundle, DeclaredEntrySizesAreCheckedBeforeReading) {
  engine::TestWorld world;
  BundleBuilder b;
  BundleAssetRecord r;
  r.name = "note";
  r.type = "text";
  b.AddAsset(r, Bytes(std::string(3000, 'n')));  // deflates to a few dozen bytes
  const auto zip = b.BuildZip();
  ASSERT_TRUE(AssetBundle::LoadFromMemoryAsync(zip)->assetBundle->LoadAssetAsync("note", &IsAnyAsset)->asset);
  // Every size is declared on a fresh copy of the archive. The last, 200000, is far smaller than
  // the others but still about 67 times the real 3000 bytes.
  for (uint32_t declared : {0xFFFFFFF0u, static_cast<uint32_t>(AssetBundle::kMaxEntryBytes + 1), 200000u}) {
    auto patched = zip;
    DeclareSize(patched, "assets/note", declared);
    auto bundle = AssetBundle::LoadFromMemoryAsync(patched)->assetBundle;
    ASSERT_TRUE(bundle) << "the manifest is untouched";
    EXPECT_FALSE(bundle->LoadAssetAsync("note", &IsAnyAsset)->asset) << declared;
  }
  auto noManifest = zip;
  // The manifest is read while opening, so a false size there yields no bundle at all, whereas a
  // false asset size only fails that asset.
  DeclareSize(noManifest, "manifest.json", 0x7FFFFFFF);
  EXPECT_FALSE(AssetBundle::LoadFromMemoryAsync(noManifest)->assetBundle);
}

TEST(ResourcesBundle, UnusedLoaderOrderComparesWithoutOverflow) {
  engine::TestWorld world;
  auto* m = Zel_AssetBundleManager::Instance();
  auto first = m->GetLoader("first", true);
  auto last = m->GetLoader("last", true);
  // The higher release order sorts first. Comparing by subtraction would break here: 2147483647 -
  // (-1) doesn't fit in 32 bits and could come out negative. The request times point the other
  // way, which shows that release order outranks them.
  first->SetReleaseOrder(2147483647);
  last->SetReleaseOrder(-1);
  first->SetLastRequestTime(50);
  last->SetLastRequestTime(1);
  EXPECT_LT(Zel_AssetBundleManager::GetUnusedAssetListComparer(*first, *last), 0);
  EXPECT_GT(Zel_AssetBundleManager::GetUnusedAssetListComparer(*last, *first), 0);
  auto sorted = m->GetUnusedAssetList(true);
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0], first);
  // Equal orders: times are compared in whole seconds.
  Zel_AssetBundleLoader a("a", nullptr), b("b", nullptr);
  // 10.9 and 10.2 both count as 10 and tie; 9.99 counts as 9, so b, idle for longer, then sorts
  // before a.
  a.SetLastRequestTime(10.9f);
  b.SetLastRequestTime(10.2f);
  EXPECT_EQ(Zel_AssetBundleManager::GetUnusedAssetListComparer(a, b), 0);
  b.SetLastRequestTime(9.99f);
  EXPECT_GT(Zel_AssetBundleManager::GetUnusedAssetListComparer(a, b), 0);
  // A 1,000-byte file without an estimate counts one and a half times its size.
  WriteAll(world.dataDir() + "/f.bin", std::vector<uint8_t>(1000, 0));
  Zel_AssetBundleLoader sized(world.dataDir() + "/f.bin", nullptr);
  EXPECT_EQ(sized.UseMemoryAboutByte(), 1500);
  sized.SetUseMemoryAboutByte(4000);
  EXPECT_EQ(sized.UseMemoryAboutByte(), 4000);
  m->ForceUnload("no such path");
  // Only "first" and "last" are cached: loaders constructed directly never enter the manager's
  // list, and unloading an unknown path changes nothing.
  EXPECT_EQ(m->cachedLoaderList().size(), 2u);
}

// Supplies the pure virtual parts with empty results, so that the inherited choice of unload
// targets can be tested without files or downloads.
class LimitLogic : public Zel_ResourceManagerLogicBase {
 public:
  Zel_ServerFileManagerBase* ServerFileManager() override { return nullptr; }
  Zel_LocalFileManagerBase* LocalFileManager() override { return nullptr; }
  engine::Steps GetServerFileAndUpdateLocalAssetData(ServerAssetPtr, std::string, QuePtr, DownloadProgressHandler) override {
    return engine::Steps::Empty();
  }
  engine::Steps GetAssetBundleCreateRequest(std::string, std::string,
                                            std::function<void(std::shared_ptr<AssetBundleCreateRequest>)>) override {
    return engine::Steps::Empty();
  }
};

TEST(ResourcesBundle, CacheLimitPicksCandidatesInOrder) {
  const int64_t MiB = 1048576;
  struct Case {
    const char* name;
    std::vector<int64_t> used, unused;  // MiB
    size_t expected;
  };
  // 300 MiB cached with 150 MiB unused in 30 MiB pieces: the target is max(60, 100) MiB, so
  // four pieces (120 MiB) are taken. Under the 200 MiB limit nothing is taken.
  for (const Case& c : {Case{"over the limit", {150}, {30, 30, 30, 30, 30}, 4}, Case{"under the limit", {100}, {30, 30}, 0},
                        Case{"rate decides", {190}, {20, 20, 20, 20, 20}, 5}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a new world, because loaders left from an earlier case would add to the
    // cached total.
    engine::TestWorld world;
    auto* m = Zel_AssetBundleManager::Instance();
    LoaderList candidates;
    int i = 0;
    for (int64_t u : c.used) {
      auto l = m->GetLoader("used" + std::to_string(i++), true);
      l->SetUseMemoryAboutByte(u * MiB);
      // Loaders in use are not offered as candidates, but their size still counts towards the
      // cached total.
      l->SetUseCount(1);
    }
    for (int64_t u : c.unused) {
      auto l = m->GetLoader("unused" + std::to_string(i++), true);
      l->SetUseMemoryAboutByte(u * MiB);
      candidates.push_back(l);
    }
    LimitLogic logic;
    logic.SetDeletionRate(1.7f);  // clamped to 1
    // The rate case keeps the clamped 1: 290 MiB are cached, 100 of them unused, so the target is
    // max(100, 90) MiB and all five 20 MiB pieces go. The other cases use 0.4, which gives the 60
    // MiB above.
    if (std::string(c.name) != "rate decides") logic.SetDeletionRate(0.4f);
    auto picked = logic.GetAssetBundleUnloadTargetList(candidates);
    EXPECT_EQ(picked.size(), c.expected);
    // Picks must be the front of the candidate list in its given order, since the caller has
    // already sorted it by preference.
    for (size_t k = 0; k < picked.size(); ++k) EXPECT_EQ(picked[k], candidates[k]);
    if (std::string(c.name) == "rate decides") {
      EXPECT_EQ(logic.DeletionRate(), 1.0f);
    }
  }
}

}  // namespace
}  // namespace Zel::ResourceControl
