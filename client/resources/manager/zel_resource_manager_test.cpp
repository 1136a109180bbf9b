/*
 * Runs the resource manager through whole requests inside a simulated engine world. A test
 * publishes content under a key in the fixture logic, asks the manager for it on behalf of an
 * owner object, and ticks the world until the callback has run. It then compares the answer with
 * what the logic recorded (fetches per key, the highest number running at once, server and local
 * rows) and with what the bundle and raw texture caches still hold. Requests advance with the
 * ticks, so checks made before the first tick show what happens inside the call itself.
 */
#include "client/resources/manager/zel_resource_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_prefab_loader.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"

namespace Zel::ResourceControl {
namespace {

using testing::FixtureLogic;
using testing::MakeBundle;

// The manager is reached through Instance() and not owned here, so each test starts it afresh by
// initialising it with a new logic. The world has to exist first, because its data directory is
// where the logic keeps its files.
class ResourcesManager : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::TestWorld>();
    logic = std::make_shared<FixtureLogic>(world->dataDir() + "/res");
    mgr = Zel_ResourceManager::Instance();
    mgr->Initialize(logic);
  }
  // Also called by hand in the middle of PerKindDownloadLimits and then once more by gtest.
  // Resetting an already empty pointer does nothing, so repeated calls are harmless.
  void TearDown() override {
    logic.reset();
    world.reset();
  }
  // Ticks until `done`, giving worker threads (file reads, validation) real time between frames.
  bool Until(const std::function<bool()>& done, int maxFrames = 2000) {
    // The condition is tested before each tick, so one that already holds costs no frame. With the
    // default of 2000 frames the sleeps alone add up to at least 0.4 seconds before the wait gives
    // up.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world->Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // One last look, so that something finished by the final tick still counts.
    return done();
  }
  void Publish(const std::string& key, bool withTexture = false) {
    // "ui/hero" gives the asset name "hero". A key without a slash is used whole, because npos + 1
    // wraps round to 0.
    std::string name = key.substr(key.find_last_of('/') + 1);
    logic->Publish(key, MakeBundle(name, "text of " + key, withTexture));
  }
  // Requests the text asset of `key` for `owner`; the answer lands in `*out` (set once).
  struct Answer {
    bool called = false;
    TextAsset* text = nullptr;
    // Turns empty once the object is destroyed, while `text` keeps the pointer that was answered.
    // Tests use it to see whether an unload took the object away.
    engine::Ref<TextAsset> ref;
  };
  // The callback shares ownership of the answer, so a caller may drop the returned pointer while
  // the request is still running.
  std::shared_ptr<Answer> RequestText(const std::string& key, engine::GameObject* owner, int32_t weight = 0, int32_t kind = 0,
                                      std::shared_ptr<Zel_ResObject> res = nullptr) {
    auto a = std::make_shared<Answer>();
    // Requests made without an object get one of their own. Sharing an object between two requests
    // has a meaning of its own: the later one fails the earlier one.
    if (!res) {
      res = std::make_shared<Zel_ResObject>();
      ResourceLoadUtility::SetResObjectAssetKey(*res, key);
    }
    mgr->LoadAsset<TextAsset>(
        res, owner,
        [a](TextAsset* t) {
          EXPECT_FALSE(a->called) << "answered twice";
          a->called = true;
          a->text = t;
          a->ref = t;
        },
        weight, kind);
    return a;
  }
  std::unique_ptr<engine::TestWorld> world;
  std::shared_ptr<FixtureLogic> logic;
  Zel_ResourceManager* mgr = nullptr;
};

// A text and a sprite are asked from one bundle through two separate resource objects, so the key
// is requested twice but must be fetched once.
TEST_F(ResourcesManager, LoadsTextAndSpritesFromDownloadedBundleAndWritesLocalRecord) {
  Publish("ui/hero", true);
  auto owner = engine::GameObject::Create("owner");
  auto res = std::make_shared<Zel_ResObject>("ui/hero", "hero");
  auto text = RequestText("ui/hero", owner, 0, 0, res);
  Sprite* sprite = nullptr;
  bool spriteCalled = false;
  mgr->LoadAsset<Sprite>(std::make_shared<Zel_Sprite>("ui/hero", "hero_tex", "s1"), owner, [&](Sprite* s) {
    sprite = s;
    spriteCalled = true;
  });
  ASSERT_TRUE(Until([&] { return text->called && spriteCalled; }, 200));
  ASSERT_NE(text->text, nullptr);
  EXPECT_EQ(text->text->text, "text of ui/hero");
  EXPECT_EQ(res->Resource(), text->text);  // the caller's object holds the result
  ASSERT_NE(sprite, nullptr);
  // The sprite starts at x 8 and is 8 wide, which ends exactly at the texture's width of 16: it is
  // the right half, not the whole picture.
  EXPECT_EQ(sprite->rect(), (engine::Rect{8, 0, 8, 8}));
  EXPECT_EQ(sprite->texture()->width(), 16);
  EXPECT_EQ(logic->fetches["ui/hero"], 1);
  ASSERT_TRUE(logic->local.rows.count("ui/hero"));
  EXPECT_EQ(logic->local.rows["ui/hero"]->hash, logic->server.rows["ui/hero"]->hash);
  // With both answers given, no bundle load and no executing request may be left over.
  EXPECT_EQ(Zel_AssetBundleManager::Instance()->LoadingCount(), 0);
  EXPECT_EQ(mgr->QueExecutingCount(), 0);
}

TEST_F(ResourcesManager, FailedBundleLoadsGiveTheirUseBack) {
  Publish("f/x", true);
  auto owner = engine::GameObject::Create("owner");
  bool spriteCalled = false;
  // Starts as a non-null dummy that is never dereferenced, so the check for null below proves that
  // the callback really wrote null.
  Sprite* sprite = reinterpret_cast<Sprite*>(1);
  mgr->LoadAsset<Sprite>(std::make_shared<Zel_Sprite>("f/x", "x_tex", "no such sprite"), owner, [&](Sprite* s) {
    sprite = s;
    spriteCalled = true;
  });
  ASSERT_TRUE(Until([&] { return spriteCalled; }));
  EXPECT_EQ(sprite, nullptr);
  auto missing = RequestText("f/x", owner, 0, 0, std::make_shared<Zel_ResObject>("f/x", "no such asset"));
  ASSERT_TRUE(Until([&] { return missing->called; }));
  EXPECT_EQ(missing->text, nullptr);
  // A reference to the live list, not a copy, which is why it can be seen to become empty after
  // the unload below.
  auto& loaders = Zel_AssetBundleManager::Instance()->cachedLoaderList();
  // Both failures went through the same cached bundle. It stays in the list, but neither failed
  // request may leave a use on it.
  ASSERT_EQ(loaders.size(), 1u);
  EXPECT_EQ(loaders[0]->UseCount(), 0) << "a failed load must not pin its bundle";
  // Passing true unloads within the call. Passing false, as in
  // ReservedBundleIsUnloadedOnceItsRequestsAreReleased, leaves the unload to the next GCResource.
  mgr->ForceUnload("f/x", true);
  EXPECT_TRUE(loaders.empty());
}

// A request is admitted when its weight is not above the available weight. With the limit at 0,
// weights 0 and -1 run and 5 waits; raising the limit to 10 lets 5 in without a new request.
TEST_F(ResourcesManager, AdmissionFollowsLoadAvaiableWeight) {
  for (auto k : {"a/w0", "a/w5", "a/wm1"}) Publish(k);
  auto owner = engine::GameObject::Create("owner");
  mgr->SetLoadAvaiableWeight(0);
  auto w0 = RequestText("a/w0", owner, 0);
  auto w5 = RequestText("a/w5", owner, 5);
  auto wm1 = RequestText("a/wm1", owner, -1);
  ASSERT_TRUE(Until([&] { return w0->called && wm1->called; }, 200));
  world->Ticks(20);
  EXPECT_FALSE(w5->called);
  // Looked up with count, since indexing the map would insert a row for the key.
  EXPECT_EQ(logic->fetches.count("a/w5"), 0u);
  mgr->SetLoadAvaiableWeight(10);
  ASSERT_TRUE(Until([&] { return w5->called; }, 200));
  EXPECT_NE(w5->text, nullptr);
}

TEST_F(ResourcesManager, HeavierRequestWaitsWhileLighterOneIsUnfinished) {
  Publish("a/light");
  Publish("a/heavy");
  // Stretches the light fetch over several frames, so there is a period in which the heavy request
  // could wrongly start.
  logic->fetchFrames = 10;
  auto owner = engine::GameObject::Create("owner");
  auto light = RequestText("a/light", owner, 3);
  auto heavy = RequestText("a/heavy", owner, 5);
  // No tick has run yet: a request counts as executing as soon as the call that made it returns.
  EXPECT_EQ(mgr->GetQueExecutingCountByWeight(3), 1);
  ASSERT_TRUE(Until(
      [&] {
        // Checked before every tick for as long as weight 3 is unanswered. Once it is answered,
        // weight 5 is free to start and the check no longer applies.
        if (!light->called) {
          EXPECT_EQ(logic->fetches.count("a/heavy"), 0u) << "weight 5 started while weight 3 ran";
        }
        return light->called;
      },
      200));
  ASSERT_TRUE(Until([&] { return heavy->called; }, 200));
}

TEST_F(ResourcesManager, SecondRequestWithSameResourceObjectFailsTheFirst) {
  Publish("a/same");
  auto owner = engine::GameObject::Create("owner");
  auto res = std::make_shared<Zel_ResObject>("a/same", "same");
  auto first = RequestText("a/same", owner, 0, 0, res);
  // Lets the first request get under way, so that the second one replaces a running entry.
  world->Tick();
  auto second = RequestText("a/same", owner, 0, 0, res);
  // No tick lies between the second request and this check, so the first is answered with null
  // inside the second call.
  EXPECT_TRUE(first->called);
  EXPECT_EQ(first->text, nullptr);
  ASSERT_TRUE(Until([&] { return second->called; }, 200));
  EXPECT_NE(second->text, nullptr);
  // Download-only entries of the same key are never superseded.
  bool downloaded = false;
  mgr->Download("a/same", [&](std::optional<std::string> p) { downloaded = p.has_value(); });
  // This request has a resource object of its own and the same key as the download. The download
  // must still end with a path.
  RequestText("a/same", owner);
  ASSERT_TRUE(Until([&] { return downloaded; }, 200));
}

TEST_F(ResourcesManager, OneFetchPerAssetKeyAndSecondAnsweredFromBundleCache) {
  Publish("a/shared");
  logic->fetchFrames = 5;
  auto owner = engine::GameObject::Create("owner");
  auto one = RequestText("a/shared", owner);
  auto two = RequestText("a/shared", owner);
  ASSERT_TRUE(Until([&] { return one->called && two->called; }, 200));
  EXPECT_EQ(logic->fetches["a/shared"], 1);
  // The same object, not an equal copy: the second request is served from the bundle the first one
  // loaded.
  EXPECT_EQ(one->text, two->text);
  auto loader = Zel_AssetBundleManager::Instance()->cachedLoaderList().at(0);
  // Uses are counted per request, not per load, so one fetch and one bundle still give 2.
  EXPECT_EQ(loader->UseCount(), 2);
}

// Four requests with different keys are made for each case, more than any limit tried. With a
// limit of 3, three fetches overlap and the fourth waits for a place, so the recorded maximum must
// equal the limit exactly.
TEST_F(ResourcesManager, PerKindDownloadLimits) {
  struct Case {
    int32_t kind;
    int32_t max;
    int expectedMaxRunning;
  };
  for (Case c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{7, 3, 3}, Case{0, 2, 2}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " max " + std::to_string(c.max));
    // Each case needs a new world and logic, or the highest running count and the settings of the
    // previous case would carry over. The fetch length is set afterwards because it belongs to the
    // new logic.
    TearDown();
    SetUp();
    logic->fetchFrames = 6;
    mgr->CreateORUpdateQueKindSetting(c.kind, c.max);
    auto owner = engine::GameObject::Create("owner");
    std::vector<std::shared_ptr<Answer>> answers;
    for (int i = 0; i < 4; ++i) {
      std::string key = "k/" + std::to_string(i);
      Publish(key);
      answers.push_back(RequestText(key, owner, 0, c.kind));
    }
    ASSERT_TRUE(Until([&] { return std::all_of(answers.begin(), answers.end(), [](auto& a) { return a->called; }); }, 400));
    EXPECT_EQ(logic->maxRunning, c.expectedMaxRunning);
    // Every finished download must have given its place back.
    EXPECT_EQ(mgr->NowDownloadCount(), 0);
  }
}

TEST_F(ResourcesManager, UnregisteredKindFallsBackToDefaultWithWarning) {
  // Compares addresses: an unknown kind gets the very settings object of kind 0, so a change to
  // that one applies to both.
  EXPECT_EQ(&mgr->GetQueKindSettings(7), &mgr->GetQueKindSettings(0));
  EXPECT_TRUE(world->LogContains("指定されたkindによる種別設定が見つからない"));
}

TEST_F(ResourcesManager, ProgressCountsExecutingRequests) {
  std::vector<std::pair<int32_t, int32_t>> seen;
  // The first number rises as requests finish and the second is the total so far. Two requests
  // give 0 of 1, then 0 of 2 when the second is added, 1 of 2 after one answer and 2 of 2 at the
  // end.
  mgr->SetLoadProgressCallback([&](int32_t remaining, int32_t max) { seen.emplace_back(remaining, max); });
  Publish("p/a");
  Publish("p/b");
  auto owner = engine::GameObject::Create("owner");
  auto a = RequestText("p/a", owner);
  auto b = RequestText("p/b", owner);
  ASSERT_TRUE(Until([&] { return a->called && b->called; }, 200));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0], std::make_pair(0, 1));
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(0, 2)), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(1, 2)), seen.end());
  EXPECT_EQ(seen.back(), std::make_pair(2, 2));
}

TEST_F(ResourcesManager, DestroyedDependantGetsNoCallbackAndReleasesItsBundleUse) {
  Publish("d/gone");
  logic->fetchFrames = 5;
  auto owner = engine::GameObject::Create("owner");
  auto a = RequestText("d/gone", owner);
  // Starts the request before the owner goes, so the owner disappears in the middle of a
  // five-frame fetch.
  world->Tick();
  engine::Object::Destroy(owner);
  // Far more frames than the fetch takes, so a callback that was merely late would show up here.
  world->Ticks(40);
  EXPECT_FALSE(a->called);
  EXPECT_EQ(mgr->QueCount(), 0);
  // The bundle was loaded for the request, its use given back, and, marked nowhere, it stays
  // cached (unused) until the cache limit or a reservation releases it.
  auto& loaders = Zel_AssetBundleManager::Instance()->cachedLoaderList();
  ASSERT_EQ(loaders.size(), 1u);
  EXPECT_EQ(loaders[0]->UseCount(), 0);
}

TEST_F(ResourcesManager, ExternalTextAndBytesAreReadFromTheDownloadedFile) {
  std::string text = "plain text file";
  // Published as plain bytes without a bundle around them, since these two loaders read the
  // downloaded file itself.
  logic->Publish("t/text", std::vector<uint8_t>(text.begin(), text.end()));
  auto owner = engine::GameObject::Create("owner");
  std::optional<std::string> got;
  std::optional<std::vector<uint8_t>> bytes;
  ResourceLoadUtility::LoadTextAsset("t/text", owner, [&](std::optional<std::string> t) { got = t; });
  ResourceLoadUtility::LoadBytesAsset("t/text", owner, [&](std::optional<std::vector<uint8_t>> b) { bytes = b; });
  ASSERT_TRUE(Until([&] { return got.has_value() && bytes.has_value(); }));
  EXPECT_EQ(*got, text);
  EXPECT_EQ(bytes->size(), text.size());
  // The text and the bytes request share a single download of the key.
  EXPECT_EQ(logic->fetches["t/text"], 1);
}

TEST_F(ResourcesManager, ReservedBundleIsUnloadedOnceItsRequestsAreReleased) {
  Publish("r/kept");
  Publish("r/reserved");
  auto owner = engine::GameObject::Create("owner");
  auto kept = RequestText("r/kept", owner);
  auto reserved = RequestText("r/reserved", owner);
  ASSERT_TRUE(Until([&] { return kept->called && reserved->called; }));
  auto* bundles = Zel_AssetBundleManager::Instance();
  ASSERT_EQ(bundles->cachedLoaderList().size(), 2u);
  // Passing false only reserves the bundle. GCResource then unloads it, while the bundle that was
  // not reserved stays cached although its request has finished too.
  mgr->ForceUnload("r/reserved", false);
  EXPECT_EQ(bundles->cachedLoaderList().size(), 2u) << "nothing unloads before the next pass";
  mgr->GCResource();
  ASSERT_EQ(bundles->cachedLoaderList().size(), 1u);
  EXPECT_EQ(bundles->cachedLoaderList()[0]->Path(), logic->local.GetFilePath("r/kept"));
  EXPECT_TRUE(kept->ref);
  // The owner is still alive here, so a living owner does not keep the objects of a reserved
  // bundle.
  EXPECT_FALSE(reserved->ref) << "the bundle's objects went with it";
}

TEST_F(ResourcesManager, CancelWhileDownloadingFailsBothCallbacks) {
  Publish("c/slow");
  logic->fetchFrames = 10;
  auto owner = engine::GameObject::Create("owner");
  auto a = RequestText("c/slow", owner);
  // Three of the ten fetch frames, which leaves the request in file preparation when the cancel
  // arrives.
  world->Ticks(3);
  ASSERT_EQ(mgr->QueList().size(), 1u);
  // Holds on to the entry so that its state can be read after the manager has dropped it from the
  // queue.
  QuePtr que = mgr->QueList()[0];
  EXPECT_TRUE(que->IsPreparing());
  mgr->CancelAllQue();
  ASSERT_TRUE(Until([&] { return a->called; }, 100));
  EXPECT_EQ(a->text, nullptr);
  // True only after a pending cancel has been set and then cleared, so it shows that the cancel
  // was carried through and not just asked for.
  EXPECT_TRUE(que->IsCanceled());
}

TEST_F(ResourcesManager, CorruptDownloadFailsValidationAndIsFetchedAgain) {
  Publish("v/file");
  logic->validCount = 3;
  // Only the first fetch of this key is damaged. The file fails its check, is fetched again and
  // passes, which gives two fetches and a single, good answer.
  logic->corruptOnce.insert("v/file");
  auto owner = engine::GameObject::Create("owner");
  auto a = RequestText("v/file", owner);
  ASSERT_TRUE(Until([&] { return a->called; }, 400));
  ASSERT_NE(a->text, nullptr);
  EXPECT_EQ(logic->fetches["v/file"], 2);
  EXPECT_TRUE(world->LogContains("[ValidFile] The file validation is failed."));
}

TEST_F(ResourcesManager, ValidationVerdictDoesNotSurviveReplacedFile) {
  Publish("v/again");
  logic->validCount = 1;
  auto owner = engine::GameObject::Create("owner");
  auto a = RequestText("v/again", owner);
  ASSERT_TRUE(Until([&] { return a->called; }, 400));
  ASSERT_NE(a->text, nullptr);
  std::string path = logic->local.GetFilePath("v/again");
  auto server = logic->server.rows["v/again"];
  // The finished load has left a verdict for this path and hash. Without it, the rest of the test
  // would prove nothing about stale verdicts.
  EXPECT_TRUE(logic->fileConsistencyCheckCacheRef()->IsValid(path, server->hash));
  // The same path now holds damaged bytes (a re-download gone wrong): the old verdict must not
  // pass it.
  auto bytes = testing::ReadAll(path);
  // XOR with a non-zero value changes the byte whatever it was, and the file keeps its size, so
  // the size alone cannot reveal the damage.
  bytes[0] ^= 0x5A;
  std::filesystem::remove(path);
  testing::WriteAll(path, bytes);
  // Starts as true, so the failure below must have been written by the callback.
  bool result = true, done = false;
  // The check is stepped by hand, without the world. The sleep between steps gives work on other
  // threads time to finish.
  engine::Steps v = logic->ValidFile(nullptr, server, path, 1, [&](bool r) {
    result = r;
    done = true;
  });
  while (v.MoveNext()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(done);
  EXPECT_FALSE(result);
  EXPECT_EQ(logic->local.rows.count("v/again"), 0u) << "a failed file loses its local record";
}

// Two owners ask for one picture through separate objects. They must share one cached texture,
// which lives until both owners are gone and a GCResource pass has run.
TEST_F(ResourcesManager, RawTextureSharedByTwoOwners) {
  auto png = testing::MakePng(4, 4);
  logic->Publish("raw/pic", png);
  auto ownerA = engine::GameObject::Create("a");
  auto ownerB = engine::GameObject::Create("b");
  Zel_SpriteContainerBase* ca = nullptr;
  Zel_SpriteContainerBase* cb = nullptr;
  mgr->LoadRawTextureSpriteContainer(std::make_shared<Zel_SpriteCustom>("raw/pic", "pic"), ownerA,
                                     [&](Zel_SpriteContainerBase* c) { ca = c; });
  mgr->LoadRawTextureSpriteContainer(std::make_shared<Zel_SpriteCustom>("raw/pic", "pic"), ownerB,
                                     [&](Zel_SpriteContainerBase* c) { cb = c; });
  ASSERT_TRUE(Until([&] { return ca && cb; }, 300));
  ASSERT_EQ(mgr->RawTextureCacheDataList().size(), 1u);
  auto entry = mgr->RawTextureCacheDataList()[0];
  EXPECT_EQ(entry->UseCount(), 2);
  engine::Ref<Texture2D> tex = entry->texture;
  EXPECT_EQ(ca->mainTexture, tex);
  EXPECT_EQ(cb->mainTexture, tex);
  // A raw picture has no named parts, so any name gives a sprite over the full 4 by 4 pixels.
  EXPECT_EQ(ca->GetSprite("anything")->rect(), (engine::Rect{0, 0, 4, 4}));
  engine::Object::Destroy(ownerA);
  world->Tick();
  // The use of a destroyed owner is given back by this pass, so the count falls from 2 to 1 and
  // the texture stays.
  mgr->GCResource();
  EXPECT_TRUE(tex) << "one owner left";
  EXPECT_EQ(entry->UseCount(), 1);
  engine::Object::Destroy(ownerB);
  world->Tick();
  EXPECT_TRUE(tex) << "released only by the next pass";
  mgr->GCResource();
  EXPECT_FALSE(tex);
  EXPECT_TRUE(mgr->RawTextureCacheDataList().empty());
}

TEST_F(ResourcesManager, DownloadsReportFailuresAndEmptyListEndsAtOnce) {
  Publish("dl/a");
  Publish("dl/b");
  logic->validCount = 1;  // the missing file fails its check
  // A server row with no published content behind it, so this key is a known target that cannot be
  // downloaded.
  logic->server.rows["dl/missing"] = std::make_shared<Zel_ServerAssetData>();
  logic->server.rows["dl/missing"]->key = "dl/missing";
  logic->server.rows["dl/missing"]->hash = "00";
  std::optional<int32_t> failed;
  std::vector<ServerAssetPtr> targets;
  int32_t lastCount = -1;
  mgr->Downloads(
      {"dl/a", "dl/b", "dl/missing", "dl/a"},
      [&](int64_t, int64_t, int32_t count, int32_t, const ServerAssetPtr&, const std::vector<ServerAssetPtr>&,
          const std::string&) { lastCount = count; },
      [&](const std::vector<ServerAssetPtr>& t) { targets = t; }, [&](int32_t f) { failed = f; });
  ASSERT_TRUE(Until([&] { return failed.has_value(); }, 400));
  EXPECT_EQ(targets.size(), 3u);
  EXPECT_EQ(*failed, 1);
  EXPECT_EQ(lastCount, 2);
  EXPECT_TRUE(logic->local.rows.count("dl/a") && logic->local.rows.count("dl/b"));

  std::optional<int32_t> none;
  // Shows too that the progress and target callbacks may be null.
  mgr->Downloads({}, nullptr, nullptr, [&](int32_t f) { none = f; });
  ASSERT_TRUE(none.has_value()) << "an empty list ends inside the call";
  EXPECT_EQ(*none, 0);
}

TEST_F(ResourcesManager, DownloadsYieldEveryFiftyKeysWhileChecking) {
  std::vector<std::string> keys;
  // The check pauses after 50 and after 100 keys. The call itself covers the first 50, the first
  // tick the next 50, and the second tick the last 20 and the end callback.
  for (int i = 0; i < 120; ++i) {
    keys.push_back("many/" + std::to_string(i));
    auto d = std::make_shared<Zel_ServerAssetData>();
    d->key = keys.back();
    d->hash = "h";
    logic->server.rows[d->key] = d;
    auto l = std::make_shared<Zel_LocalAssetData>();
    l->key = d->key;
    // Equal to the server's hash, so no key needs a download and the frames counted below come
    // from the checking alone.
    l->hash = "h";
    logic->local.rows[l->key] = l;
  }
  std::optional<int32_t> failed;
  mgr->Downloads(keys, nullptr, nullptr, [&](int32_t f) { failed = f; });
  EXPECT_FALSE(failed);
  world->Tick();
  EXPECT_FALSE(failed);
  world->Tick();
  EXPECT_TRUE(failed);
}

TEST_F(ResourcesManager, BuiltInFallbackForKeysNotOnServer) {
  // The key has no row on the server, so only the template registered here can answer it.
  engine::Templates::Register("Prefabs/Thing", [] { return engine::GameObject::Create("Thing"); });
  auto owner = engine::GameObject::Create("owner");
  engine::GameObject* got = nullptr;
  bool called = false;
  ResourceLoadUtility::LoadPrefabAsset("Prefabs/Thing", owner, [&](engine::GameObject* g) {
    got = g;
    called = true;
  });
  ASSERT_TRUE(Until([&] { return called; }, 10));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->name(), "Thing");
  // Templates are registered through static calls and not through the world, so each test removes
  // its own to keep it from reaching later tests.
  engine::Templates::Unregister("Prefabs/Thing");
  EXPECT_EQ(mgr->QueCount(), 0);
}

// What another source found is answered at once; nothing found falls back to the built-in folder.
TEST_F(ResourcesManager, PostProcessAnswersAFoundResultAndFallsBackToTheBuiltInFolderOnNone) {
  engine::Templates::Register("Prefabs/Fallback", [] { return engine::GameObject::Create("Fallback"); });
  auto owner = engine::GameObject::Create("owner");
  auto found = engine::GameObject::Create("found");
  auto res = std::make_shared<Zel_ResObject>();
  ResourceLoadUtility::SetResObjectAssetKey(*res, "Prefabs/Fallback");
  std::vector<engine::Object*> answers;
  auto record = [&answers](engine::Object* o) { answers.push_back(o); };
  mgr->LoadAssetPostProcess(res, owner, &IsAssetOfType<engine::GameObject>, record, found);
  // Checked without a tick: a result that was already found is passed on inside the call.
  ASSERT_EQ(answers, std::vector<engine::Object*>{found});
  // A null result starts a built-in load instead of being answered, so the second answer needs
  // frames to arrive.
  mgr->LoadAssetPostProcess(res, owner, &IsAssetOfType<engine::GameObject>, record, nullptr);
  ASSERT_TRUE(Until([&] { return answers.size() == 2; }, 10));
  ASSERT_NE(answers[1], nullptr);
  EXPECT_EQ(static_cast<engine::GameObject*>(answers[1])->name(), "Fallback");
  engine::Templates::Unregister("Prefabs/Fallback");
}

// A key the server does not know falls back to the built-in folder, whose picture files answer
// textures, sprites over the whole picture and sprite containers of that sprite, as asked.
TEST(ResourcesBuiltInFolder, ImageFilesAnswerTexturesSpritesAndContainersAndAMissingOneAnswersNullOnce) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("resources_builtin_images_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "2d" / "stand");
  // The sides differ, so a swapped width and height would be noticed.
  const std::vector<uint8_t> png = testing::MakePng(6, 10);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine looks for it.
  std::ofstream(dir / "2d" / "stand" / "hero.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  engine::EngineOptions options;
  // The folder has to be set before the world is built from these options, which is why this test
  // makes its own world and does not use the fixture.
  options.resources_folder = dir.string();
  {
    engine::TestWorld world(options);
    auto logic = std::make_shared<FixtureLogic>(world.dataDir() + "/res");
    Zel_ResourceManager* mgr = Zel_ResourceManager::Instance();
    mgr->Initialize(logic);
    auto owner = engine::GameObject::Create("owner");
    // The type to load follows from the vector passed in, so one key can be asked for as a sprite,
    // a texture or a container. Answers are appended, which makes a missing or repeated one
    // visible in the size. The lowest possible weight keeps a request from waiting behind a
    // lighter one.
    auto request = [&]<class T>(const std::string& key, std::vector<T*>* answers) {
      auto res = std::make_shared<Zel_ResObject>();
      ResourceLoadUtility::SetResObjectAssetKey(*res, key);
      mgr->LoadAsset<T>(
          res, owner, [answers](T* o) { answers->push_back(o); }, INT32_MIN, 0);
    };
    std::vector<Sprite*> sprites, again, missing;
    std::vector<Texture2D*> textures;
    std::vector<Zel_SpriteContainerBase*> containers, missingContainers;
    request("2d/stand/hero", &sprites);
    request("2d/stand/hero", &again);
    request("2d/stand/hero", &textures);
    request("2d/stand/hero", &containers);
    request("2d/stand/nobody", &missing);
    request("2d/stand/nobody", &missingContainers);
    world.Ticks(5);

    ASSERT_EQ(sprites.size(), 1u);
    ASSERT_NE(sprites[0], nullptr);
    EXPECT_EQ(sprites[0]->size().x, 6.0f);
    EXPECT_EQ(sprites[0]->size().y, 10.0f) << "the sprite covers the whole picture";
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], sprites[0]) << "one sprite per picture while it lives";
    ASSERT_EQ(textures.size(), 1u);
    ASSERT_NE(textures[0], nullptr);
    EXPECT_EQ(sprites[0]->texture().get(), textures[0]) << "the sprite is over the picture's texture";
    ASSERT_EQ(containers.size(), 1u);
    ASSERT_NE(containers[0], nullptr);
    EXPECT_EQ(containers[0]->mainTexture.get(), textures[0]);
    // The container hands out the same sprite that the direct sprite requests got, so the picture
    // has one sprite for both routes.
    EXPECT_EQ(containers[0]->GetSprite("any name"), sprites[0]) << "an image shows the picture's one sprite";

    // Comparing with a one-element vector checks two things together: the value is null and there
    // was exactly one answer.
    EXPECT_EQ(missing, std::vector<Sprite*>{nullptr}) << "a missing picture answers null, once";
    EXPECT_EQ(missingContainers, std::vector<Zel_SpriteContainerBase*>{nullptr});
    // Two requests for the missing key, one for a sprite and one for a container, should give
    // exactly two error lines.
    int errors = 0;
    for (const auto& e : world.logs())
      if (e.type == engine::LogType::Error &&
          e.text.find("[LoadAssetInBuiltInResources single] load error, AssetKey : 2d/stand/nobody") != std::string::npos)
        ++errors;
    EXPECT_EQ(errors, 2) << "each failed load is logged once";
    EXPECT_FALSE(world.LogContains("AssetKey : 2d/stand/hero")) << "a picture that is there logs nothing";
  }
  // Runs after the inner scope has destroyed the world that was using the folder.
  std::filesystem::remove_all(dir);
}

TEST_F(ResourcesManager, TemplateFromABundleThroughThePrefabLoader) {
  // The bundle carries just the template's name. The object itself is made by this registered
  // function, so the name in the record must match.
  engine::Templates::Register("Tests/Card", [] { return engine::GameObject::Create("Card"); });
  BundleBuilder b;
  BundleAssetRecord r;
  r.name = "card";
  r.type = "template";
  r.templateName = "Tests/Card";
  b.AddAsset(r);
  logic->Publish("prefab/card", b.Build(testing::TestBundleKey()));
  auto host = engine::GameObject::Create("host");
  auto* loader = host->AddComponent<Zel_PrefabLoader>();
  // The loader brings its own resource object, which needs its key and asset name before LoadAsset
  // is called.
  ResourceLoadUtility::SetResObjectAssetKey(*loader->prefabObject, "prefab/card");
  loader->prefabObject->assetName = "card";
  engine::GameObject* got = nullptr;
  loader->LoadAsset([&](engine::GameObject* g) { got = g; });
  ASSERT_TRUE(Until([&] { return got != nullptr; }));
  EXPECT_EQ(got->name(), "Card");
  EXPECT_EQ(loader->Resourece(), got);
  EXPECT_EQ(loader->prefabObject->Resource(), got);
  engine::Templates::Unregister("Tests/Card");
}

TEST_F(ResourcesManager, RemoveAssetRefusesWhileInUse) {
  Publish("rm/file");
  auto owner = engine::GameObject::Create("owner");
  auto a = RequestText("rm/file", owner);
  ASSERT_TRUE(Until([&] { return a->called; }));
  std::string path = logic->local.GetFilePath("rm/file");
  // The owner is alive and its request still uses the bundle, so nothing is deleted and the
  // refusal is logged.
  EXPECT_FALSE(mgr->RemoveAsset("rm/file"));
  EXPECT_TRUE(world->LogContains("[RemoveAssetTask] The using resource was tried to delete."));
  // Removal becomes possible only after all three steps: destroy the owner, let a frame pass, and
  // run the pass that gives its use back.
  engine::Object::Destroy(owner);
  world->Tick();
  mgr->GCResource();
  EXPECT_TRUE(mgr->RemoveAsset("rm/file"));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(logic->local.rows.count("rm/file"));
  EXPECT_TRUE(mgr->RemoveAsset("rm/file")) << "nothing left to remove";
}

TEST_F(ResourcesManager, NotReadyAnswersNull) {
  Publish("n/x");
  logic->SetIsLocalFileManagerReady(false);
  // Starts as true, so the later false must come from an empty answer.
  bool path = true;
  bool called = false;
  mgr->Download("n/x", [&](std::optional<std::string> p) {
    path = p.has_value();
    called = true;
  });
  // Answered inside the call, without a tick: while local files are not ready the request is
  // refused, not queued for later.
  EXPECT_TRUE(called);
  EXPECT_FALSE(path);
  EXPECT_TRUE(world->LogContains("[LoadTaskFinal] External resource has not prepared."));
}

}  // namespace
}  // namespace Zel::ResourceControl
