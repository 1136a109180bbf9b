// Story start: the asset keys of the commands, the inner keys of scene-start templates, and the
// download before the engine starts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "client/resources/files/download_utility.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/story/player/adventure_asset_key_utility.h"
#include "client/story/testing/story_play_testing.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "tools/story/story_script_builder.h"

namespace Ludra {
namespace {

using namespace Zel::Adventure;
using testing::StoryWorld;

// Goes from the builder's text to loaded rows and from rows to commands without starting a story,
// so the key tests can inspect commands on their own.
AdventureCommandList Parse(const StoryScriptBuilder& b) {
  LudraAdventureResourceLoader loader;
  LudraAdventureCommandParser parser(nullptr);
  return parser.Parse(loader.ParseStringData(b.Build(), ""));
}

// Checks keys at two levels: first one command at a time through GetCommandAssetKey, then a whole
// script through GetCommandListAssetKeys, which also removes repeats.
TEST(StoryPlayAssetKeys, ElevenKeywordsNineKinds) {
  engine::TestWorld world;
  struct Case {
    std::string keyword;
    StoryScriptBuilder::Cells cells;
    std::vector<std::string> keys;
  };
  // Each case gives a keyword, its cells and the exact keys expected, in order. The column that
  // holds the id differs by keyword: the emotion reads Arg4, the still Arg2, the picture Arg1. A
  // sound path yields two keys, one ending in .acb and one in .awb. An empty list means that the
  // command needs no asset or that its argument was refused.
  const std::vector<Case> cases = {
      {"CubismCHLoad", {{"Arg1", "101"}, {"Arg2", "2"}}, {"adv/chr/101/2/pack"}},
      {"CubismCHEmotionPlay", {{"Arg4", "7"}}, {"adv/emotion/emo_7"}},
      {"BackgroundLoad", {{"Arg1", "12"}, {"Arg2", "3"}}, {"adv/bg/bg_12_3"}},
      {"StillLoad", {{"Arg1", "1"}, {"Arg2", "5"}}, {"adv/still/still_5"}},  // Arg1 is the slot
      {"MoviePlay", {{"Arg1", "9"}}, {"adv/movie/mv_9"}},
      {"EffectPlay", {{"Arg1", "4"}}, {"adv/effect/ef_4"}},
      {"SceneStartEffectAnim", {{"Arg1", "1"}}, {"adv/effect/scene_start_1"}},
      {"BGMPlay",
       {{"Arg1", "sound/bgm/adv/bgm_adv_01"}, {"Arg2", "bgm_01"}},
       {"sound/bgm/adv/bgm_adv_01.acb", "sound/bgm/adv/bgm_adv_01.awb"}},
      {"SEPlay", {{"Arg1", "sound/se/adv"}}, {"sound/se/adv.acb", "sound/se/adv.awb"}},
      {"voiceplay", {{"Arg1", "sound/voice/adv_01"}}, {"sound/voice/adv_01.acb", "sound/voice/adv_01.awb"}},
      {"PictureVisible",
       {{"Arg1", "3"}, {"Arg2", "0"}, {"Arg3", "1,1,1"}, {"Arg4", "0"}, {"Position", "0,0,0"}, {"Time", "0"}},
       {"adv/picture/pic_3"}},
      {"Message", {{"Arg1", "3"}}, {}},
      {"BackgroundLoad", {{"Arg1", "x"}, {"Arg2", "3"}}, {}},  // not an id: no key, logged
      {"BGMPlay", {{"Arg1", "../secret/bank"}}, {}},           // outside the asset tree
  };
  for (const auto& c : cases) {
    auto commands = Parse(StoryScriptBuilder().Command(c.keyword, c.cells));
    // The parsed list is longer than the single command written, and that command comes first.
    // This is an ASSERT because commands[0] is read next, which must not happen on an empty list.
    ASSERT_GE(commands.size(), 2u) << c.keyword;
    EXPECT_EQ(AdventureAssetKeyUtility::GetCommandAssetKey(*commands[0]), c.keys) << c.keyword;
  }
  // Comes from the case above with "x" as Arg1. The message names the row, the keyword and the
  // column, so a script writer can find the cell.
  EXPECT_TRUE(world.LogContains("row_1 BackgroundLoad Arg1: not a whole number: \"x\""));
  // The list: in command order, each key once.
  StoryScriptBuilder b;
  // Three commands give two keys: the second bg_1_1 is dropped and the first keeps its place ahead
  // of still_2.
  b.Command("BackgroundLoad", {{"Arg1", "1"}, {"Arg2", "1"}})
      .Command("StillLoad", {{"Arg1", "0"}, {"Arg2", "2"}})
      .Command("BackgroundLoad", {{"Arg1", "1"}, {"Arg2", "1"}});
  EXPECT_EQ(AdventureAssetKeyUtility::GetCommandListAssetKeys(Parse(b)),
            (std::vector<std::string>{"adv/bg/bg_1_1", "adv/still/still_2"}));
}

// Inner keys: each scene-start template is made, asked and destroyed; one that loads as none
// adds nothing and the walk goes on.
TEST(StoryPlayAssetKeys, InnerKeysOfSceneStartTemplates) {
  engine::TestWorld world;
  // Two templates are registered, while scene_start_7, used below, is left out on purpose to stand
  // for one that cannot be loaded.
  engine::Templates::Register("adv/effect/scene_start_1", [] { return engine::GameObject::Create("start1"); });
  engine::Templates::Register("adv/scene_start/prefab/adv_sce_start_pre_2", [] { return engine::GameObject::Create("start2"); });
  int made = 0;
  // Stands in for the real reading of a template's keys and counts the instances it is shown. The
  // name is compared by its beginning because an instance may carry a suffix such as "(Clone)".
  AdventureAssetKeyUtility::InnerKeyReaderHook() = [&](engine::GameObject* instance) {
    ++made;
    return instance->name().starts_with("start1") ? std::vector<std::string>{"adv/bg/bg_9_9", "adv/chr/1/1/pack"}
                                                  : std::vector<std::string>{};
  };
  std::optional<std::vector<std::string>> inner;
  // The unloadable template comes first in the list, so the keys found after it prove that the
  // walk carries on.
  engine::Steps steps = AdventureAssetKeyUtility::GetPredownloadInnerResourceAssetKey(
      {"adv/effect/scene_start_7", "adv/bg/bg_1_1", "adv/effect/scene_start_1", "adv/scene_start/prefab/adv_sce_start_pre_2"},
      engine::GameObject::Create("owner"), [&](std::vector<std::string> keys) { inner = std::move(keys); });
  // The limit of 20 steps turns a walk that never finishes into a failed check on the next line
  // instead of a hanging test.
  for (int i = 0; i < 20 && steps.MoveNext(); ++i) world.Tick();
  ASSERT_TRUE(inner.has_value());
  EXPECT_EQ(*inner, (std::vector<std::string>{"adv/bg/bg_9_9", "adv/chr/1/1/pack"}));
  // Of the four keys passed in, scene_start_7 gives no instance and bg_1_1 is not a scene-start
  // template, which leaves two instances to ask.
  EXPECT_EQ(made, 2);
  EXPECT_TRUE(world.LogContains("no scene-start template adv/effect/scene_start_7"));
  // Instances are destroyed at once.
  EXPECT_EQ(engine::GameObject::Find("start1"), nullptr);
  // Both spellings are looked up, so the check holds whether or not instantiating adds the suffix.
  EXPECT_EQ(engine::GameObject::Find("start1(Clone)"), nullptr);
}

// The download before play: keys on the server fetched once each, keys the server lacks
// dropped, inner keys after them; an empty list starts nothing.
TEST(StoryPlayPreDownload, OncePerKeyOnlyWhatTheServerHasAndInnerKeys) {
  engine::TestWorld world;
  // The fixture plays the server: Publish makes a key available, and fetches counts the downloads
  // of each key.
  auto logic = std::make_shared<Zel::ResourceControl::testing::FixtureLogic>(world.dataDir() + "/res");
  Zel::ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
  logic->Publish("adv/bg/bg_1_1", {1, 2, 3});
  logic->Publish("adv/chr/1/1/pack", {5});
  // The scene-start template is a built-in one (not on the server): looked into, not downloaded.
  engine::Templates::Register("adv/effect/scene_start_1", [] { return engine::GameObject::Create("start1"); });
  // Returns one key twice and one the server does not have, so that removing repeats and dropping
  // unknown keys are both tested on inner keys too.
  AdventureAssetKeyUtility::InnerKeyReaderHook() = [](engine::GameObject*) {
    return std::vector<std::string>{"adv/chr/1/1/pack", "adv/chr/1/1/pack", "adv/chr/2/2/pack"};
  };
  std::vector<bool> indicator;
  DownloadUtility::View.ShowLoadingIndicator = [&](bool shown) { indicator.push_back(shown); };

  StoryScriptBuilder b;
  b.Command("BackgroundLoad", {{"Arg1", "1"}, {"Arg2", "1"}})
      .Command("BackgroundLoad", {{"Arg1", "1"}, {"Arg2", "1"}})
      .Command("StillLoad", {{"Arg1", "0"}, {"Arg2", "8"}})  // not on the server
      .Command("SceneStartEffectAnim", {{"Arg1", "1"}});
  engine::Steps steps = AdventureAssetKeyUtility::PreDownloadEnumerator(Parse(b), engine::GameObject::Create("owner"));
  // Each frame also sleeps 0.2 ms of real time, so the full 2000 frames allow at least 0.4 s for
  // the download. The bound ends the test if it never completes.
  for (int frame = 0; frame < 2000 && steps.MoveNext(); ++frame) {
    world.Tick();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_EQ(logic->fetches["adv/bg/bg_1_1"], 1);
  // Where no fetch is expected the test uses count(), which also proves that no entry was ever
  // made for the key; operator[] would create one.
  EXPECT_EQ(logic->fetches.count("adv/effect/scene_start_1"), 0u);
  EXPECT_EQ(logic->fetches["adv/chr/1/1/pack"], 1);
  EXPECT_EQ(logic->fetches.count("adv/still/still_8"), 0u);
  EXPECT_EQ(logic->fetches.count("adv/chr/2/2/pack"), 0u);
  // One show and one hide for the whole run, although the keys come from both the script and the
  // template.
  EXPECT_EQ(indicator, (std::vector<bool>{true, false}));
  // The callback above refers to the local vector, so it has to be removed before the test
  // returns; a later download would otherwise write to a vector that is gone.
  DownloadUtility::View = {};
}

// Listing a script's keys without playing it: loaded as for playing (the current block applies),
// each key once; a script that does not load lists nothing.
TEST(StoryPlayAssetKeys, ScriptKeyListWithoutPlaying) {
  StoryWorld w;
  StoryScriptBuilder b;
  // The still stands outside any block, while block "2" holds a background, a picture and the same
  // background again. This separates choosing the block from removing repeats.
  b.Command("StillLoad", {{"Arg1", "0"}, {"Arg2", "1"}})
      .BlockBegin("2")
      .Command("BackgroundLoad", {{"Arg1", "4"}, {"Arg2", "1"}})
      .Command("PictureVisible",
               {{"Arg1", "2"}, {"Arg2", "0"}, {"Arg3", "1,1,1"}, {"Arg4", "0"}, {"Position", "0,0,0"}, {"Time", "0"}})
      .Command("BackgroundLoad", {{"Arg1", "4"}, {"Arg2", "1"}})
      .BlockEnd();
  w.Write("story/keys.csv", b.Build());
  // Makes "2" the current block. It has to come before the listing, which loads the script with
  // that block applied.
  LudraAdventureManager::Instance()->InitilizeAdventure(false, "2", false);
  auto list = [&](const std::string& key) {
    // The optional tells a callback that never came from one that came with an empty list.
    std::optional<std::vector<std::string>> keys;
    engine::Steps steps =
        AdventureAssetKeyUtility::GetAdventureScriptAssetKeyListEnumerator(key, [&](std::vector<std::string> k) { keys = k; });
    for (int i = 0; i < 30 && steps.MoveNext(); ++i) w.world().Tick();
    return keys;
  };
  // still_1 is absent because it lies outside block "2", and bg_4_1 appears once although the
  // block loads it twice.
  EXPECT_EQ(list("story/keys"), (std::vector<std::string>{"adv/bg/bg_4_1", "adv/picture/pic_2"}));
  // A script that cannot be loaded still calls back, with an empty list, so a caller waiting for
  // the answer is not left hanging.
  EXPECT_EQ(list("story/none"), std::vector<std::string>{});
  EXPECT_FALSE(LudraAdventureManager::Instance()->IsAdventureRunning());
}

// With no keys the routine is over at its first step and has already reported false, so a caller
// gets its answer without waiting a frame.
TEST(StoryPlayPreDownload, AnEmptyListStartsNothing) {
  StoryWorld w;
  auto* manager = LudraAdventureManager::Instance();
  std::optional<bool> started;
  engine::Steps prev = manager->OnEnginePrev({}, [&](bool ok) { started = ok; });
  EXPECT_FALSE(prev.MoveNext());
  EXPECT_EQ(started, false);
}

}  // namespace
}  // namespace Ludra
