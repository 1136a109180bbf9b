// Story particle effects (layers, fades through "_TintColor", slots replaced, burned out, failed
// loads) and the story camera's image effect, frame-stepped at 0.25 s.
#include <gtest/gtest.h>

#include "client/resources/paths/resource_path_utility.h"
#include "client/story/stage/ludra_adventure_effect_manager.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/story/testing/stage_test_world.h"
#include "client/story/testing/story_stage_test_fixture.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/render/render_texture.h"
#include "engine/resources.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryScriptBuilder;

// Tints of the test effect's four renderers, by blend mode.
const engine::Color kTint{0.8f, 0.6f, 0.4f, 0.5f};

// Slots are keyed by effect id and index, so Play("7", "0") fills "EF_7_0" and Play("7", "1")
// fills "EF_7_1" beside it. The image effect tests derive from this fixture and so get the same
// frame length.
class StoryEffectTest : public testing::StoryStageFixture {
 protected:
  void SetUp() override {
    StoryStageFixture::SetUp();
    // With this frame length a fade of one second takes four steps and one of 0.5 s takes two; the
    // step counts in the tests rest on it.
    dt = 0.25;
    // Effect 7: a looping system with four renderers in blend modes 1, 3, 4 and 6.
    RegisterEffect(7, true);
    // Effect 9: a system that emits nothing and does not loop: burned out once it has played.
    RegisterEffect(9, false);
  }
  // Registers the template under the same key helper the resource paths use, so a play of `id`
  // finds it. `loop` is captured by value, so the builder needs nothing from this call once it has
  // returned.
  void RegisterEffect(int32_t id, bool loop) {
    const std::string key = Ludra::ResourcePathUtility::GetAdvEffectPrefab(id);
    engine::Shader::Register("Test/Particle");
    engine::Templates::Register(key, [loop] {
      engine::GameObject* root = engine::GameObject::Create("Effect");
      auto* ps = root->AddComponent<engine::ParticleSystem>();
      ps->main.loop = loop;
      ps->main.duration = 0.1f;
      // With no particles and a duration of 0.1 s, shorter than one frame, the system has nothing
      // left to show soon after it starts.
      if (!loop) ps->emission.rateOverTime = 0;
      for (int mode : {1, 3, 4, 6}) {
        engine::GameObject* child = engine::GameObject::Create("Mode" + std::to_string(mode), root->transform());
        auto* r = child->AddComponent<engine::ParticleSystemRenderer>();
        auto m = engine::Material::Create("Test/Particle", "mode" + std::to_string(mode));
        m->SetColor("_TintColor", kTint);
        // 1.4, 3.4, 4.4 and 6.4 equal no whole mode number, so code comparing the float directly
        // would match no mode and list no fading material.
        m->SetFloat("_BlendMode", static_cast<float>(mode) + 0.4f);  // truncated
        r->SetSharedMaterial(m);
      }
      return root;
    });
    registered.push_back(key);
  }
  LudraAdventureEffectManager* Effects() const { return graphic->EffectManager(); }
  static StoryScriptBuilder Play(const std::string& id, const std::string& index, const std::string& layer = "Back",
                                 const std::string& arg4 = "") {
    StoryScriptBuilder s;
    s.Command("EffectPlay", {{"Arg1", id}, {"Arg2", index}, {"Arg3", layer}, {"Arg4", arg4}, {"Position", "[0,0]"}});
    return s;
  }
  // Only "on" fades in; other values of `on` fade out and then remove the slot. `time` is in
  // seconds.
  static StoryScriptBuilder Visible(const std::string& id, const std::string& index, const std::string& on,
                                    const std::string& time) {
    StoryScriptBuilder s;
    s.Command("EffectVisible", {{"Arg1", id}, {"Arg2", index}, {"Arg3", on}, {"Time", time}});
    return s;
  }
  // Looks up with find, so asking for a missing slot returns null and adds no entry; the tests for
  // a removed slot depend on that. Fetch the view again after a play or a delete, since the slot
  // may then hold another one or be gone.
  LudraAdventureEffectView* View(const std::string& name) const {
    auto it = Effects()->ViewDic().find(name);
    return it == Effects()->ViewDic().end() ? nullptr : it->second.get();
  }
  // The tint of the renderer of blend mode `mode` in slot `name`.
  engine::Color Tint(const std::string& name, int mode) const {
    // The slot must exist and hold a loaded effect, as nothing here is checked for null. The tint
    // is read from the renderer and not from the view's material list, so mode 6, which is not
    // listed, can be checked too.
    LudraAdventureEffectView* v = View(name);
    engine::Transform* child = v->EffectObject()->transform()->Find("Mode" + std::to_string(mode));
    return child->GetComponent<engine::ParticleSystemRenderer>()->material()->GetColor("_TintColor");
  }
  // Compares with a tolerance because the faded tints are float products, such as 0.4 * 0.75, that
  // need not match to the last bit.
  static void ExpectColor(engine::Color got, engine::Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-5) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5) << what;
  }
};

// Keywords are case-sensitive: "front" is as unknown as "Sky", and both fall back to the order of
// "Back", 5, with an error logged. The effect still loads in that case.
TEST_F(StoryEffectTest, LayerKeywordsSetTheParticleSortingOrder) {
  struct Case {
    const char* layer;
    int order;
    bool error;
  } cases[] = {{"Back", 5, false}, {"Middle", 55, false}, {"Front", 82, false}, {"front", 5, true}, {"Sky", 5, true}};
  for (const Case& c : cases) {
    // Without this, the error logged for "front" would also satisfy the check for "Sky".
    world_->ClearLogs();
    ASSERT_GE(PlayToEnd(Play("7", "0", c.layer)), 0);
    // Fetched anew for each case, because every play here goes into the same slot and replaces
    // what was there.
    LudraAdventureEffectView* v = View("EF_7_0");
    ASSERT_TRUE(v && v->EffectObject()) << c.layer;
    for (auto* r : v->EffectObject()->GetComponentsInChildren<engine::ParticleSystemRenderer>(true))
      EXPECT_EQ(r->sortingOrder, c.order) << c.layer;
    EXPECT_EQ(ErrorCount() > 0, c.error) << c.layer;
  }
}

// One slot goes through its whole life here: loaded at alpha 0, faded in, faded out and removed.
// Each part starts from the state the one before it left.
TEST_F(StoryEffectTest, OnlyAdditiveAndAlphaBlendedModesFadeAndPremultiplyScalesAllChannels) {
  // Loaded "off": alpha 0 until faded in; started by the play all the same.
  ASSERT_GE(PlayToEnd(Play("7", "0", "Back", "off")), 0);
  LudraAdventureEffectView* v = View("EF_7_0");
  ASSERT_TRUE(v && v->EffectObject());
  EXPECT_TRUE(v->EffectObject()->activeSelf());
  EXPECT_EQ(v->ParticleMaterials().size(), 3u) << "Multiply is not listed";
  ExpectColor(Tint("EF_7_0", 1), {0.8f, 0.6f, 0.4f, 0}, "additive at 0");
  // Premultiplied blending adds the colour channels whatever the alpha is, so with alpha alone at
  // 0 the effect would still glow. All four channels therefore go to 0, while the additive tint
  // above keeps its colour.
  ExpectColor(Tint("EF_7_0", 4), {0, 0, 0, 0}, "premultiplied at 0");
  ExpectColor(Tint("EF_7_0", 6), kTint, "multiply untouched");
  EXPECT_EQ(lines.back(), "see: effect EF_7_0 play");

  // "on" over a second: four frames; half way the out-quad ease stands at 0.75.
  Start(Visible("7", "0", "on", "1"));
  Step();
  Step();
  // Two frames of 0.25 s out of one second give t = 0.5, and out-quad gives 1 - (1 - 0.5)² = 0.75.
  // The alpha of 0.5 then stands at 0.375, and the premultiplied red at 0.8 * 0.75 = 0.6.
  const float a = 0.75f;
  ExpectColor(Tint("EF_7_0", 3), {0.8f, 0.6f, 0.4f, 0.5f * a}, "alpha blended half way");
  ExpectColor(Tint("EF_7_0", 4), {0.8f * a, 0.6f * a, 0.4f * a, 0.5f * a}, "premultiplied half way");
  ExpectColor(Tint("EF_7_0", 6), kTint, "multiply half way");
  Step();
  EXPECT_TRUE(running);
  Step();
  EXPECT_FALSE(running);
  // This tint stood at zero in all channels before the fade. Getting kTint back shows that the
  // fade scales the original tint; scaling the current one would have stayed at zero.
  ExpectColor(Tint("EF_7_0", 4), kTint, "premultiplied at 1");
  EXPECT_EQ(lines.back(), "see: effect EF_7_0 in");

  // Anything but "on": out over 0.5 s, then the slot goes.
  Start(Visible("7", "0", "off", "0.5"));
  Step();
  // The slot has to last until the fade is over, or there would be nothing left to fade in the
  // second frame.
  EXPECT_NE(View("EF_7_0"), nullptr);
  Step();
  EXPECT_FALSE(running);
  EXPECT_EQ(View("EF_7_0"), nullptr);
  // Checks the order as well: the fade reports "out" before the slot's removal reports "gone".
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"see: effect EF_7_0 out", "see: effect EF_7_0 gone"}));

  // A slot that does not exist: at once, nothing made.
  EXPECT_EQ(PlayToEnd(Visible("7", "3", "on", "1")), 0);
  EXPECT_TRUE(Effects()->ViewDic().empty());
}

TEST_F(StoryEffectTest, APlayReplacesItsSlotAndAnotherIndexRunsBeside) {
  ASSERT_GE(PlayToEnd(Play("7", "0")), 0);
  // The Ref turns false once its object is destroyed. A raw pointer could not show that, and a new
  // instance might even get the same address.
  engine::Ref<engine::GameObject> first = View("EF_7_0")->EffectObject();
  ASSERT_GE(PlayToEnd(Play("7", "0")), 0);
  ASSERT_TRUE(View("EF_7_0")->EffectObject());
  EXPECT_FALSE(first) << "the running instance was destroyed";
  ASSERT_GE(PlayToEnd(Play("7", "1")), 0);
  EXPECT_EQ(Effects()->ViewDic().size(), 2u);
  EXPECT_TRUE(View("EF_7_0")->EffectObject()->activeSelf());
  EXPECT_EQ(graphic->GetObjectByName("EF_7_1"), View("EF_7_1"));

  StoryScriptBuilder remove;
  // The second row names a slot that was never made. It must pass without effect: one slot is left
  // afterwards, and the last line is still the one for "EF_7_0".
  remove.Command("EffectDelete", {{"Arg1", "7"}, {"Arg2", "0"}}).Command("EffectDelete", {{"Arg1", "7"}, {"Arg2", "5"}});
  EXPECT_EQ(PlayToEnd(remove), 0);
  EXPECT_EQ(Effects()->ViewDic().size(), 1u);
  EXPECT_EQ(lines.back(), "see: effect EF_7_0 gone");
}

TEST_F(StoryEffectTest, ABurnedOutEffectDropsItsSlot) {
  ASSERT_GE(PlayToEnd(Play("9", "0")), 0);
  ASSERT_NE(View("EF_9_0"), nullptr);
  // The slot goes by itself, with no delete or fade row; the step limit makes the test fail rather
  // than run on if it stays.
  ASSERT_GE(StepUntil([&] { return View("EF_9_0") == nullptr; }, 20), 0);
  EXPECT_EQ(lines.back(), "see: effect EF_9_0 gone");

  // Loaded but never played: inactive, it stays.
  auto row = Row({{"Arg1", "9"}, {"Arg2", "1"}, {"Arg3", "Back"}});
  // Load without the play leaves a system that is not running, just like a burned-out one. Four
  // frames, a second in all, show that the slot is not dropped on that ground alone.
  RunSteps(Effects()->Load(*row));
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_NE(View("EF_9_1"), nullptr);
}

TEST_F(StoryEffectTest, AnEffectThatLoadsAsNoneLeavesAnEmptySlotTheOthersPassOver) {
  StoryScriptBuilder script;
  script.Command("EffectPlay", {{"Arg1", "99"}, {"Arg2", "0"}, {"Arg3", "Back"}, {"Position", "[0,0]"}})
      .Command("Block")
      .Command("EffectVisible", {{"Arg1", "99"}, {"Arg2", "0"}, {"Arg3", "on"}, {"Time", "1"}})
      .Command("Block")
      .Command("EffectVisible", {{"Arg1", "99"}, {"Arg2", "0"}, {"Arg3", "off"}, {"Time", "0.5"}});
  ASSERT_GE(PlayToEnd(script), 0);
  EXPECT_TRUE(world_->LogContains("no effect at " + Ludra::ResourcePathUtility::GetAdvEffectPrefab(99)));
  // The "off" row removes the slot even though there was no effect object to fade, so a failed
  // load leaves nothing behind once the script has faded it out.
  EXPECT_TRUE(Effects()->ViewDic().empty()) << "faded out and removed";
  for (const std::string& line : lines) EXPECT_EQ(line.find("play"), std::string::npos) << line;
}

// ---- the camera image effect ---------------------------------------------------------------------

class StoryImageEffectTest : public StoryEffectTest {
 protected:
  void SetUp() override {
    StoryEffectTest::SetUp();
    engine::GameObject* g = engine::GameObject::Create("Main Camera");
    g->transform()->SetPosition({0, 0, -10});
    g->AddComponent<engine::Camera>();
    effect = g->AddComponent<LudraAdventureImageEffect>();
    // Starts disabled, so that the checks for `enabled()` show the switch itself turned it on.
    effect->SetEnabled(false);
    graphic->cameraImageEffect = effect;
  }
  static StoryScriptBuilder Switch(const std::string& id, const std::string& on, const std::string& color,
                                   const std::string& time) {
    StoryScriptBuilder s;
    s.Command("CameraImgEffectVisible", {{"Arg1", id}, {"Arg2", on}, {"Arg3", color}, {"Time", time}});
    return s;
  }
  // This frame's pass of the story camera's image effect.
  static engine::RenderPassRecord Pass() {
    // Passes are found by the camera object's name, which must match the one given in SetUp. With
    // no pass the expectation fails and an empty record is returned, as back() on an empty vector
    // is undefined.
    auto passes = engine::RenderRecorder::passesOf("Main Camera");
    EXPECT_EQ(passes.size(), 1u);
    return passes.empty() ? engine::RenderPassRecord{} : passes.back();
  }
  LudraAdventureImageEffect* effect = nullptr;
};

TEST_F(StoryImageEffectTest, OnWithTimeZeroIsFullStrengthInTheSameFrame) {
  Start(Switch("2", "on", "255,0,0,128", "0"));
  EXPECT_FALSE(running);
  ASSERT_TRUE(effect->Material());
  EXPECT_TRUE(effect->enabled());
  // The colour argument's alpha of 128 does not survive: the fade drives alpha, and at its end
  // that is 1, not 128 / 255. Red comes through as 255 / 255 = 1.
  EXPECT_EQ(effect->Material()->GetColor("_TintColor"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(lines.back(), "see: image-effect 2 on");
  // The switch ended without a step, so a frame is run here to have a render pass to look at.
  world_->Tick(dt);
  engine::RenderPassRecord pass = Pass();
  EXPECT_EQ(pass.shader, "material/adv/camera_effect_2");
  EXPECT_EQ(pass.values.GetColor("_TintColor"), (engine::Color{1, 0, 0, 1}));
}

// Follows the effect through the recorded pass as well as the component, so a tint that changed on
// the material but never reached the renderer would be noticed.
TEST_F(StoryImageEffectTest, AFadeInIsSeenInTheRenderPassAndOffReleasesTheMaterial) {
  // A colour that does not read leaves the material's own (white).
  Start(Switch("1", "on", "red", "1"));
  Step();
  Step();
  EXPECT_TRUE(running);
  engine::RenderPassRecord pass = Pass();
  EXPECT_EQ(pass.shader, "material/adv/camera_effect_1");
  const engine::Color c = pass.values.GetColor("_TintColor");
  EXPECT_EQ((engine::Vector3{c.r, c.g, c.b}), (engine::Vector3{1, 1, 1}));
  EXPECT_NEAR(c.a, 0.75f, 1e-5) << "half way, out-quad";
  Step();
  Step();
  EXPECT_FALSE(running);

  Start(Switch("1", "off", "", "0.5"));
  Step();
  // Half way through the fade out the material is still needed for drawing; it is released and the
  // component disabled only at the end.
  EXPECT_TRUE(effect->Material());
  Step();
  EXPECT_FALSE(running);
  EXPECT_EQ(effect->Material(), nullptr);
  EXPECT_FALSE(effect->enabled());
  EXPECT_EQ(lines.back(), "see: image-effect 1 off");
  world_->Tick(dt);
  EXPECT_TRUE(engine::RenderRecorder::passesOf("Main Camera").empty()) << "disabled: no pass";

  // Enabled without a material: a plain copy.
  effect->SetEnabled(true);
  world_->Tick(dt);
  pass = Pass();
  EXPECT_TRUE(pass.shader.empty());
}

}  // namespace
}  // namespace Zel::Adventure

namespace Zel::Adventure {
namespace {

// The demo content's story templates, packed as the content build packs them, load as the stage
// loads them: the effect with its fading materials, the emotion mark, the portrait packs.
TEST(StoryEffectDemoContent, TheDemoBundlesLoadThroughTheResourceManager) {
  // This test uses its own world instead of the fixture, since it loads real bundles and not
  // templates registered in code.
  testing::StageWorld world;
  // As the portraits install them before they load a pack.
  Ludra::InstallPortraitComponentTypes();
  const std::string root = std::string(LUDRA_STORY_DEMO_BUNDLES) + "/";
  auto publish = [&](const std::string& key, const std::string& folder) {
    world.logic->Publish(
        key, ResourceControl::BundleBuilder::FromFolder(root + folder).Build(ResourceControl::testing::TestBundleKey()));
  };
  // Publishing and loading build their keys with the same helpers, so both sides agree on a key.
  // All four bundles are in place before the first load asks for one.
  publish(Ludra::ResourcePathUtility::GetAdvEffectPrefab(1), "ef_1");
  publish(Ludra::ResourcePathUtility::GetAdvEmotionPrefab(1), "emo_1");
  publish(Ludra::ResourcePathUtility::GetAdvChrPack(3, 1), "chr_3_1");
  publish(Ludra::ResourcePathUtility::GetAdvChrPack(25, 1), "chr_25_1");

  auto row = testing::Row({{"Arg1", "1"}, {"Arg2", "0"}, {"Arg3", "Front"}});
  ASSERT_TRUE(world.RunLoad(world.graphic->EffectManager()->Load(*row)));
  LudraAdventureEffectView* view = world.graphic->EffectManager()->GetView(*row, false);
  ASSERT_TRUE(view && view->EffectObject());
  EXPECT_EQ(view->ParticleMaterials().size(), 2u) << "additive and premultiplied both fade";

  engine::GameObject* owner = engine::GameObject::Create("Owner");
  int arrived = 0;
  for (const std::string& key :
       {Ludra::ResourcePathUtility::GetAdvEmotionPrefab(1), Ludra::ResourcePathUtility::GetAdvChrPack(3, 1),
        Ludra::ResourcePathUtility::GetAdvChrPack(25, 1)}) {
    // The key is copied into the callback, which may run in a later tick when the loop's own
    // variable is gone. The counter is shared by reference so the wait below can see it.
    ResourceControl::ResourceLoadUtility::LoadPrefabAsset(key, owner, [&arrived, key](engine::GameObject* g) {
      EXPECT_TRUE(g) << key;
      ++arrived;
    });
  }
  // Ticks drive the loads on, and the short sleeps leave real time for work outside this thread.
  // The loop ends as soon as all three have arrived; after 3000 rounds, at least 0.6 s of sleep, a
  // missing one fails the check below instead of hanging the test.
  for (int i = 0; i < 3000 && arrived < 3; ++i) {
    world.Tick();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_EQ(arrived, 3);
  for (int32_t id : {3, 25}) {
    bool built = false;
    // The typed form hands over the pack's container component instead of the game object.
    // ASSERT_TRUE on a null pack leaves only this callback, so `built` stays false and the check
    // after the wait reports the id.
    ResourceControl::ResourceLoadUtility::LoadPrefabAsset<Ludra::LudraCubismContainer>(
        Ludra::ResourcePathUtility::GetAdvChrPack(id, 1), owner, [&built, id](Ludra::LudraCubismContainer* pack) {
          ASSERT_TRUE(pack);
          // Jin's pack also holds the motions the quest screens and the home navigator play.
          EXPECT_EQ(pack->AnimationClipList.size(), id == 3 ? 12u : 5u);
          // A pack that loads is not yet proof that its model does, so the prefab it names is
          // instantiated and searched for a portrait model, inactive children included.
          engine::GameObject* model = engine::InstantiateTemplate(pack->PrefabObj.path);
          EXPECT_TRUE(model && model->GetComponentInChildren<sdk::portrait::Model>(true));
          built = true;
        });
    // The wait sits inside the loop because `built` belongs to this round and the callback writes
    // to it by reference.
    for (int i = 0; i < 3000 && !built; ++i) {
      world.Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(built) << id;
  }
}

}  // namespace
}  // namespace Zel::Adventure
