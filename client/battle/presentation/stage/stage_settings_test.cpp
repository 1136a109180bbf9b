/*
 * Tests the stage's background settings, its render controller, the HUD canvas and two transition
 * pieces in a test world. The settings tests mostly load a setter from a published JSON record,
 * apply it to a client that records its calls, and compare what reached the client and the
 * engine's global render settings. The canvas and transition tests instantiate code-built
 * templates and check the wiring of their references. The animation tests start the steps as
 * coroutines and advance the world by counted ticks, comparing position or alpha with the easing
 * curve.
 */
#include <gtest/gtest.h>

#include "client/battle/presentation/testing/camera_test_world.h"
#include "client/battle/presentation/camera/install_camera_and_stage.h"
#include "client/battle/presentation/stage/in_game_back_ground_setter.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/render/layers.h"

namespace Ludra {
namespace {
using camera_testing::CameraWorld;
using engine::Color;

// Keeps the order of the calls as well as their values, so a test can compare the whole sequence
// with one vector.
class RecordingClient : public IInGameBackGroundSetterClient {
 public:
  void SetShadowColor(const Color& c) override {
    calls.push_back("shadowColor");
    shadowColor = c;
  }
  void SetShadowPositionY(float y) override {
    calls.push_back("shadowY");
    shadowY = y;
  }
  void SetFieldAmbientColor(const Color& c, bool isImmediate) override {
    // The flag becomes part of the recorded text, so comparing the call list also checks that the
    // colour was asked for at once.
    calls.push_back(std::string("ambient") + (isImmediate ? " at once" : ""));
    // Samples the engine's fog during the call itself; reading it after ApplySetting returned
    // could not show which of the two was set first.
    fogWhenAmbient = engine::RenderSettings::fog();
    ambient = c;
  }
  std::vector<std::string> calls;
  Color shadowColor, ambient;
  // Starts at a value no test expects, so a position that was never delivered shows up as a
  // mismatch with 0.01 or 0.05.
  float shadowY = -1;
  // Starts true because the defaults test expects false: that result needs an ambient call made
  // after the fog was switched off.
  bool fogWhenAmbient = true;
};

void ExpectColor(const Color& got, const Color& want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.r, want.r) << what;
  EXPECT_FLOAT_EQ(got.g, want.g) << what;
  EXPECT_FLOAT_EQ(got.b, want.b) << what;
  EXPECT_FLOAT_EQ(got.a, want.a) << what;
}

// The stage template as shipped: a bundle `template` record whose document's root carries the
// setter, its settings as component fields.
InGameBackGroundSetter* LoadStage(CameraWorld& w, int32_t stageId, const std::string& setterFields) {
  // Comes before the load because the record names its component by type, as the text
  // "InGameBackGroundSetter".
  RegisterStageComponentTypes();
  std::string key = ResourcePathUtility::Get3dIngameStagePrefabPath(stageId);
  // The caller's text is spliced in right after "fields":, so it must be a complete JSON object
  // with its own braces.
  w.Publish(
      key, "template",
      R"({"format":"ludra-template","version":1,"root":{"name":"Stage","components":[{"type":"InGameBackGroundSetter","fields":)" +
          setterFields + R"(}],"children":[{"name":"ground"}]}})");
  InGameBackGroundSetter* setter = nullptr;
  bool done = false;
  engine::GameObject* owner = engine::GameObject::Create("Loader");
  // The callback writes to locals by reference, so this function has to wait for it before
  // returning. A separate done flag lets a load that delivers null end the wait too; callers
  // therefore assert that the setter is not null.
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset<InGameBackGroundSetter>(key, owner, [&](InGameBackGroundSetter* s) {
    setter = s;
    done = true;
  });
  w.Until([&] { return done; });
  return setter;
}

// Without a setter a stage gets the defaults: shadow (0, 0, 0, 0.5) at 0.01, no fog, ambient
// (0.5, 0.5, 0.5, 1) at once; without a client nothing happens.
TEST(BattlePresentationPanels, StageWithoutSetterGetsTheDefaults) {
  engine::TestWorld w;
  // Fog starts on so that the call without a client can be seen to do nothing: applying the
  // defaults would have switched it off.
  engine::RenderSettings::SetFog(true);
  InGameBackGroundSetter::ApplySetting(nullptr, nullptr);
  EXPECT_TRUE(engine::RenderSettings::fog());
  RecordingClient client;
  InGameBackGroundSetter::ApplySetting(nullptr, &client);
  EXPECT_EQ(client.calls, (std::vector<std::string>{"shadowColor", "shadowY", "ambient at once"}));
  ExpectColor(client.shadowColor, {0, 0, 0, 0.5f}, "shadow");
  EXPECT_FLOAT_EQ(client.shadowY, 0.01f);
  EXPECT_FALSE(client.fogWhenAmbient);
  ExpectColor(client.ambient, {0.5f, 0.5f, 0.5f, 1}, "ambient");
}

// A stage's setter from its template record: its shadow, fog (before the ambient colour) and
// ambient colour reach the client and the engine.
TEST(BattlePresentationPanels, StageSetterFromItsTemplateAppliesItsSettings) {
  CameraWorld w;
  InGameBackGroundSetter* setter = LoadStage(w, 101, R"({
      "ambientColor":{"r":0.8,"g":0.7,"b":0.6,"a":1},
      "fogSetting":{"enabled":true,"color":{"r":0.1,"g":0.2,"b":0.3,"a":1},"mode":2,"startDistance":12,"endDistance":80,"density":0.05},
      "shadowSetting":{"enabled":true,"directStageShadowCastEnabled":true,"shadowColor":{"r":0.2,"g":0.1,"b":0,"a":0.7},"shadowPositionY":0.05},
      "stageSetting":{"enabled":true,"stageOffsetWhenClear":{"x":0,"y":0,"z":-3}},
      "motionEffectSetting":{"enabled":true,"runId":7,"runVariation":1,"flotageDisenable":true},
      "targetCursorOffsetY":0.4})");
  ASSERT_NE(setter, nullptr);
  RecordingClient client;
  InGameBackGroundSetter::ApplySetting(setter, &client);
  EXPECT_EQ(client.calls, (std::vector<std::string>{"shadowColor", "shadowY", "ambient at once"}));
  ExpectColor(client.shadowColor, {0.2f, 0.1f, 0, 0.7f}, "shadow");
  EXPECT_FLOAT_EQ(client.shadowY, 0.05f);
  EXPECT_TRUE(client.fogWhenAmbient);
  ExpectColor(client.ambient, {0.8f, 0.7f, 0.6f, 1}, "ambient");
  ExpectColor(engine::RenderSettings::fogColor(), {0.1f, 0.2f, 0.3f, 1}, "fog");
  // The record's mode 2 arrives as Exponential.
  EXPECT_EQ(engine::RenderSettings::fogMode(), engine::FogMode::Exponential);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 12);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 80);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity(), 0.05f);
  EXPECT_TRUE(setter->DirectStageShadowCastEnabled());
  EXPECT_EQ(setter->GetStageOffsetWhenClear().z, -3);
  EXPECT_FLOAT_EQ(setter->TargetCursorOffsetY(), 0.4f);
  EXPECT_TRUE(setter->NeedOverrideMotionEffect());
  auto run = setter->GetMotionEffectDetailId(MotionEnum::Run);
  ASSERT_TRUE(run);
  // The key is made from the record's runId 7 and runVariation 1.
  EXPECT_EQ(*run, Character3dEffectKey(7, 1, Character3dEffectKey::EffectType::Other));
  // Fog is global engine state, so this static call switches it off without needing the setter.
  InGameBackGroundSetter::ClearFogSetting();
  EXPECT_FALSE(engine::RenderSettings::fog());
}

// Settings that exist but are off give the defaults, whatever their values; a fog that is off
// switches the engine's fog off and leaves its colour and distances.
TEST(BattlePresentationPanels, DisabledSettingsGiveTheDefaults) {
  CameraWorld w;
  engine::RenderSettings::SetFog(true);
  // Colour and start distance differ from the record's (0.9 against 0.1, 5 against 12), so the
  // checks below can tell kept values from copied ones.
  engine::RenderSettings::SetFogColor({0.9f, 0.9f, 0.9f, 1});
  engine::RenderSettings::SetFogStartDistance(5);
  InGameBackGroundSetter* setter = LoadStage(w, 102, R"({
      "fogSetting":{"enabled":false,"color":{"r":0.1,"g":0.2,"b":0.3,"a":1},"startDistance":12},
      "shadowSetting":{"enabled":false,"directStageShadowCastEnabled":true,"shadowColor":{"r":1,"g":1,"b":1,"a":1},"shadowPositionY":3},
      "stageSetting":{"enabled":false,"stageOffsetWhenClear":{"x":4,"y":5,"z":6}}})");
  ASSERT_NE(setter, nullptr);
  RecordingClient client;
  InGameBackGroundSetter::ApplySetting(setter, &client);
  ExpectColor(client.shadowColor, {0, 0, 0, 0.5f}, "shadow");
  EXPECT_FLOAT_EQ(client.shadowY, 0.01f);
  // This record has no ambientColor field, so a setter without one gives the same colour as having
  // no setter.
  ExpectColor(client.ambient, {0.5f, 0.5f, 0.5f, 1}, "ambient");
  EXPECT_FALSE(engine::RenderSettings::fog());
  ExpectColor(engine::RenderSettings::fogColor(), {0.9f, 0.9f, 0.9f, 1}, "fog colour kept");
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 5);
  EXPECT_FALSE(setter->ShadowSettingEnabled());
  // The record says true here, but the group's own enabled flag is false and wins.
  EXPECT_FALSE(setter->DirectStageShadowCastEnabled());
  EXPECT_FALSE(setter->StageSettingEnabled());
  EXPECT_EQ(setter->GetStageOffsetWhenClear().x, 0);
  // No motion effect setting at all.
  EXPECT_EQ(setter->EffectSetting(), nullptr);
  EXPECT_FALSE(setter->NeedOverrideMotionEffect());
}

// The motion effect override by setting and motion: only an enabled setting overrides, and only
// the run and float motions.
TEST(BattlePresentationPanels, MotionEffectOverrideByMotion) {
  // Read against the cases below, the flags are enabled, run disenabled and float disenabled; the
  // numbers are the run effect's pair 3, 4 and then the float effect's pair 2, 5.
  MotionEffectSetting on{true, true, false, 3, 4, 2, 5};
  // Both disenable flags are set, yet the cases expect false for them, because a setting that is
  // off has no say over either motion.
  MotionEffectSetting off{false, true, true, 3, 4, 2, 5};
  using Type = Character3dEffectKey::EffectType;
  struct Case {
    const MotionEffectSetting* setting;
    MotionEnum motion;
    bool disenable;
    std::optional<Character3dEffectKey> key;
  } cases[] = {
      {&on, MotionEnum::Run, true, Character3dEffectKey(3, 4, Type::Other)},
      {&on, MotionEnum::Flotage, false, Character3dEffectKey(2, 5, Type::Other)},
      {&on, MotionEnum::Idle, false, std::nullopt},
      {&off, MotionEnum::Run, false, std::nullopt},
      {&off, MotionEnum::Flotage, false, std::nullopt},
      {nullptr, MotionEnum::Run, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.motion));
    EXPECT_EQ(MotionEffectSettingUtility::DisenableMotionEffect(c.setting, c.motion), c.disenable);
    EXPECT_EQ(MotionEffectSettingUtility::GetMotionEffectDetailId(c.setting, c.motion), c.key);
  }
  EXPECT_TRUE(MotionEffectSettingUtility::NeedOverride(&on));
  EXPECT_FALSE(MotionEffectSettingUtility::NeedOverride(&off));
  EXPECT_FALSE(MotionEffectSettingUtility::NeedOverride(nullptr));
}

// The overdrive map's controller sets one shader value on every mesh below it, inactive ones too.
TEST(BattlePresentationPanels, RenderControllerSetsTheValueOnEveryMesh) {
  engine::TestWorld w;
  engine::GameObject* map = engine::GameObject::Create("OverdriveMap");
  std::vector<engine::MeshRenderer*> renderers;
  for (const char* name : {"a", "b"}) {
    engine::GameObject* m = engine::GameObject::Create(name, map->transform());
    auto* r = m->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(engine::Material::Create(std::shared_ptr<engine::Shader>(), name));
    renderers.push_back(r);
  }
  // Done before Initialize, so the count of 2 below proves that the search for renderers includes
  // inactive objects.
  renderers[1]->gameObject()->SetActive(false);
  auto* controller = map->AddComponent<InGameBackGroundRenderController>();
  controller->Initialize();
  EXPECT_EQ(controller->backGroundMeshRenderers.size(), 2u);
  EXPECT_EQ(controller->backGroundMaterialList.size(), 2u);
  engine::MaterialPropertyBlock kept;
  // A value from elsewhere already sits in the first renderer's block. Setting _Gray must add to
  // that block, not replace it, so _Other still reads 3 afterwards.
  kept.SetFloat("_Other", 3);
  renderers[0]->SetPropertyBlock(kept);
  controller->SetShaderParam(engine::Shader::PropertyToID("_Gray"), 0.75f);
  for (auto* r : renderers) {
    engine::MaterialPropertyBlock b;
    r->GetPropertyBlock(b);
    EXPECT_FLOAT_EQ(b.GetFloat("_Gray"), 0.75f);
  }
  engine::MaterialPropertyBlock first;
  renderers[0]->GetPropertyBlock(first);
  EXPECT_FLOAT_EQ(first.GetFloat("_Other"), 3);
  // Empties both lists, so a later SetShaderParam has no renderer left to write to.
  controller->FinalizeMeshRenderer();
  EXPECT_TRUE(controller->backGroundMeshRenderers.empty());
  EXPECT_TRUE(controller->backGroundMaterialList.empty());
  controller->SetShaderParam(engine::Shader::PropertyToID("_Gray"), 0.1f);  // forgotten: nothing
}

// The canvas template holds its 21 roots in order, each field on its own root; the screen's camera
// draws it.
TEST(BattlePresentationPanels, CanvasHasItsNamedRoots) {
  engine::TestWorld w;
  RegisterInGameCanvasTemplate();
  engine::GameObject* go = engine::InstantiateTemplate(InGameCanvas::TemplatePath);
  ASSERT_NE(go, nullptr);
  auto* canvas = go->GetComponent<InGameCanvas>();
  ASSERT_NE(canvas, nullptr);
  auto roots = canvas->Roots();
  // Asserted rather than expected, because the loop then calls GetChild with indexes up to 20.
  ASSERT_EQ(go->transform()->childCount(), 21);
  for (size_t i = 0; i < roots.size(); ++i) {
    ASSERT_NE(roots[i], nullptr) << InGameCanvas::RootNames[i];
    EXPECT_EQ(roots[i]->gameObject()->name(), InGameCanvas::RootNames[i]);
    // Compares with the instance's own child, which fails if a field still leads to the template's
    // object after cloning.
    EXPECT_EQ(go->transform()->GetChild(static_cast<int>(i)), roots[i]);
  }
  // The loop reads the fields through the same table that wired them, so a table out of step with
  // the names could pass it. These two checks read the fields directly.
  EXPECT_EQ(canvas->SecretCutInRoot->gameObject()->name(), "SecretCutInRoot");
  EXPECT_EQ(canvas->WaveCountCutInUiRoot->gameObject()->name(), "WaveCountCutInUiRoot");
  EXPECT_EQ(canvas->CanvasRectTransform.get(), go->rectTransform());
  engine::GameObject* camObj = engine::GameObject::Create("ScreenCamera");
  auto* camera = camObj->AddComponent<engine::Camera>();
  canvas->SetCamera(camera);
  canvas->Initialize();
  EXPECT_EQ(canvas->Canvas->worldCamera(), camera);
}

// The band: parked at 5 W (W = 1334), swept to -1.75 W in 1 s on the default ease (out quad) and
// off to -5 W in 1 s, then parked again; at 60 and 30 fps.
TEST(BattlePresentationPanels, WaveGradationSweepsAcrossTheScreen) {
  // Half-way in time is three quarters of the way in distance: 1 - 0.5 * 0.5 = 0.75.
  auto outQuad = [](float from, float to, float t) { return from + (to - from) * (1 - (1 - t) * (1 - t)); };
  // In units of 1334 these are 5, -1.75 and -5.
  const float rest = 6670, cover = -2334.5f, end = -6670;
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    engine::TestWorld w;
    InstallBattleCameraAndStage();
    engine::GameObject* go = engine::InstantiateTemplate(WaveChangeGradationTemplate::TemplatePath);
    auto* presenter = go->GetComponent<WaveChangeGradationPresenter>();
    WaveChangeGradationView* view = presenter->view.get();
    ASSERT_NE(view, nullptr);
    presenter->Initialize();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(view->gradationRoot->localPosition().x, rest);
    // Initialize left the object off, and neither enumerator switches it on, so the caller has to.
    go->SetActive(true);

    // A runner of its own, as the battle sequence waits for the steps.
    engine::GameObject* runner = engine::GameObject::Create("Runner");
    auto* host = runner->AddComponent<Zel::Common::MonoBase>();
    auto run = [&](engine::Steps steps) {
      // Shared with the coroutine, which goes on running after this lambda has returned.
      auto done = std::make_shared<bool>(false);
      host->StartCoroutine(CameraWorld::Done(std::move(steps), done));
      return done;
    };
    // Hide without show: the whole way from the rest place to the end, then parked.
    auto hidden = run(presenter->HideEnumerator());
    // Gives 30 ticks at 60 fps and 15 at 30 fps. Rounding keeps a quotient just below a whole
    // number from losing a tick.
    int half = static_cast<int>(std::lround(0.5 / dt));
    w.Ticks(half, dt);
    // Half-way the band is at 6670 - 0.75 * 13340 = -3335.
    EXPECT_NEAR(view->gradationRoot->localPosition().x, outQuad(rest, end, 0.5f), 0.05f) << dt;
    w.Ticks(half, dt);
    EXPECT_TRUE(*hidden);
    EXPECT_FLOAT_EQ(view->gradationRoot->localPosition().x, rest);

    // Show twice: each starts from the rest place.
    for (int k = 0; k < 2; ++k) {
      auto shown = run(presenter->ShowEnumerator());
      // In the second pass the band stood at the cover place, so reading the rest place before any
      // tick shows that starting the steps parks it immediately.
      EXPECT_FLOAT_EQ(view->gradationRoot->localPosition().x, rest);
      w.Ticks(half, dt);
      // Here the half-way point is 6670 - 0.75 * 9004.5 = -83.375.
      EXPECT_NEAR(view->gradationRoot->localPosition().x, outQuad(rest, cover, 0.5f), 0.05f);
      EXPECT_FALSE(*shown);
      w.Ticks(half, dt);
      EXPECT_TRUE(*shown);
      EXPECT_FLOAT_EQ(view->gradationRoot->localPosition().x, cover);
    }
  }
}

// The finish title, loaded by its asset key as the stage clear does, starts shown and fades from
// where it stands to 0 in half a second.
TEST(BattlePresentationPanels, FinishTitleFadesAway) {
  CameraWorld w;
  InstallBattleCameraAndStage();
  engine::GameObject* canvas = engine::GameObject::CreateUI("FinishUiRoot");
  InGameFinishTitlePresenter* presenter = nullptr;
  bool loaded = false;
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(
      InGameFinishTitleTemplate::AssetKey, canvas, [&](engine::GameObject* t) {
        // Set before the null check, so a failed load ends the wait and is then reported by the
        // assertion on the presenter.
        loaded = true;
        if (!t) return;
        engine::GameObject* go = engine::Instantiate(t, canvas->transform());
        presenter = go->GetComponent<InGameFinishTitlePresenter>();
      });
  w.Until([&] { return loaded; });
  ASSERT_NE(presenter, nullptr);
  InGameFinishTitleView* view = presenter->view.get();
  ASSERT_NE(view, nullptr);
  // Lowered first, so the alpha of 1 below must come from Initialize.
  view->canvasGroup->SetAlpha(0.2f);
  presenter->Initialize();
  EXPECT_TRUE(presenter->Model);
  EXPECT_FLOAT_EQ(view->canvasGroup->alpha(), 1);
  auto done = std::make_shared<bool>(false);
  presenter->StartCoroutine(CameraWorld::Done(presenter->BehaviourEnunerator(), done));
  // With no step given, 15 ticks cover half of the 0.5 s fade, which makes the default tick 1/60
  // s.
  w.Ticks(15);
  EXPECT_NEAR(view->canvasGroup->alpha(), 0.25f, 1e-4f);  // out quad half-way: 1 - 0.75
  w.Ticks(15);
  EXPECT_TRUE(*done);
  // Compared exactly: the finished tween has to land on 0 itself, not merely near it.
  EXPECT_EQ(view->canvasGroup->alpha(), 0);
  // Without its fade group the title logs and shows nothing.
  InGameFinishTitleView* bare = engine::GameObject::Create("Bare")->AddComponent<InGameFinishTitleView>();
  bare->Initilize();
  EXPECT_TRUE(w.world.LogContains("canvas group is missing"));
}

}  // namespace
}  // namespace Ludra
