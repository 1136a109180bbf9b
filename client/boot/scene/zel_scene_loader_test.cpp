/*
 * Drives whole scene changes inside engine::TestWorld and checks what a caller can observe: hook
 * order, loaded scenes, admitted load weight and the final report. Scenes and game manager append
 * strings to one shared log, g_events, and the tests compare positions in it or look for missing
 * entries. Three tests go through TestGameManager and its build-only loader; the failure test runs
 * a loader of its own and uses the manager just to host the coroutine.
 */
#include "client/boot/scene/zel_scene_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/boot/scene/zel_game_manager_base.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/camera/camera.h"

using namespace Zel::SceneControl;
using Zel::ResourceControl::Zel_ResourceManager;

namespace {

std::vector<std::string> g_events;
// While true, RecordingScene::OnActiveBegin keeps yielding and the change cannot finish. SetUp
// clears it, because a failed ASSERT could leave it set for the next test.
bool g_holdActiveBegin = false;

class RecordingScene : public Zel_SceneBase {
 public:
  std::string Name() const { return gameObject()->scene().name(); }
  // Steps the base sequence by hand to its end before the hold, so a held scene has already done
  // its base activation work.
  engine::Steps OnActiveBegin() override {
    g_events.push_back(Name() + ".ActiveBegin");
    engine::Steps base = Zel_SceneBase::OnActiveBegin();
    while (base.MoveNext()) co_yield nullptr;
    while (g_holdActiveBegin) co_yield nullptr;
  }
  engine::Steps OnActiveEnd() override {
    g_events.push_back(Name() + ".ActiveEnd");
    return engine::Steps::Empty();
  }
  void OnActivated() override { g_events.push_back(Name() + ".Activated"); }
  engine::Steps OnDeactiveBegin() override {
    g_events.push_back(Name() + ".DeactiveBegin");
    return engine::Steps::Empty();
  }
  engine::Steps OnDeactiveEnd() override {
    g_events.push_back(Name() + ".DeactiveEnd");
    return engine::Steps::Empty();
  }
};

class TestLoader : public Zel_SceneLoader {
 public:
  bool IsBuildInScene(const std::string&) const override { return true; }
};

class TestGameManager : public Zel::GameManager::Zel_GameManagerBase<TestGameManager> {
 public:
  Zel_SceneLoaderBase* sceneLoader() override { return &loader; }
  // The base handles the report first, so once a "loaded:" entry is in the log the manager has
  // finished its own handling.
  void OnSceneLoaded(SceneBase* scene, bool isCancel) override {
    Zel_GameManagerBase::OnSceneLoaded(scene, isCancel);
    g_events.push_back(std::string("loaded:") + (scene ? scene->gameObject()->scene().name() : "none") +
                       (isCancel ? " cancel" : ""));
  }
  TestLoader loader;
};

// The builder runs when the scene is loaded, after this call has returned, so it captures the name
// by value. Its "built" entry marks a real load, which lets a test prove that a scene was never
// loaded.
void RegisterSceneWithBase(const std::string& name) {
  engine::SceneManager::RegisterScene(name, [name] {
    g_events.push_back(name + ".built");
    engine::GameObject::Create(name + "Base")->AddComponent<RecordingScene>();
    engine::GameObject* cam = engine::GameObject::Create(name + "Camera");
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<Zel_SceneCamera>();
  });
}

std::vector<std::string> LoadedSceneNames() {
  std::vector<std::string> out;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) out.push_back(engine::SceneManager::GetSceneAt(i).name());
  return out;
}

struct SceneSwitching : ::testing::Test {
  engine::TestWorld w;
  TestGameManager* gm = nullptr;
  void SetUp() override {
    g_events.clear();
    g_holdActiveBegin = false;
    for (const char* n : {"SceneA", "SceneB", "SceneC", "SceneD", "SceneE", "EmptyScene"}) RegisterSceneWithBase(n);
    engine::SceneManager::LoadScene("SceneA");
    w.Tick();
    gm = TestGameManager::Instance();
    // Drops what loading SceneA logged, so the tests see just the entries of their own changes.
    g_events.clear();
  }
  int Weight() { return Zel_ResourceManager::Instance()->LoadAvaiableWeight(); }
  bool RunUntilIdle(int frames = 300) {
    return w.TickUntil([&] { return !gm->isSceneLoading(); }, frames);
  }
};

TEST_F(SceneSwitching, ChangeRunsDeactivationLoadActivationInOrderAndRestoresLoads) {
  gm->ChangeScene("SceneB");
  EXPECT_TRUE(gm->isSceneLoading());
  EXPECT_EQ(Weight(), 0) << "only urgent loads while the change runs";
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(Weight(), Zel_SceneLoader::kAllWeights);
  // Gives the entry's index in the log. A missing entry fails here and yields the log's size, so
  // the comparisons below still run.
  auto at = [&](const std::string& e) {
    auto it = std::find(g_events.begin(), g_events.end(), e);
    EXPECT_NE(it, g_events.end()) << e;
    return it - g_events.begin();
  };
  EXPECT_LT(at("SceneA.DeactiveBegin"), at("SceneA.DeactiveEnd"));
  EXPECT_LT(at("SceneB.built"), at("SceneB.ActiveBegin"));
  EXPECT_LT(at("SceneB.ActiveBegin"), at("SceneB.ActiveEnd"));
  EXPECT_LT(at("SceneB.ActiveEnd"), at("SceneB.Activated"));
  EXPECT_LT(at("SceneB.Activated"), at("loaded:SceneB"));
  EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"SceneB"});
  ASSERT_NE(gm->CurrentScene(), nullptr);
  EXPECT_EQ(gm->CurrentScene()->gameObject()->scene().name(), "SceneB");
  // The new scene's camera was held off while loading and is back on once activated.
  engine::GameObject* cam = w.Find("SceneBCamera");
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->GetComponent<engine::Camera>()->enabled());
}

// SceneC, SceneD and SceneE each replace the waiting name, so just SceneE is left. The running
// change to SceneB ends in EmptyScene with the cancel flag, and SceneE is loaded from there.
TEST_F(SceneSwitching, RequestsDuringAChangeCancelItOnceAndOnlyTheLastRuns) {
  gm->ChangeScene("SceneB");  // the change starts inside the call; the load takes a frame
  gm->ChangeScene("SceneC");
  gm->ChangeScene("SceneD");
  gm->ChangeScene("SceneE");
  EXPECT_EQ(gm->LoadingWaitSceneName(), "SceneE");
  ASSERT_TRUE(
      w.TickUntil([&] { return std::find(g_events.begin(), g_events.end(), "loaded:EmptyScene cancel") != g_events.end(); }, 300))
      << ::testing::PrintToString(g_events);
  EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"EmptyScene"}) << "neither the old nor the new scene";
  // Being idle does not tell which scene was reached, so the name is compared too, after a null
  // test on CurrentScene.
  ASSERT_TRUE(w.TickUntil([&] {
    return !gm->isSceneLoading() && gm->CurrentScene() && gm->CurrentScene()->gameObject()->scene().name() == "SceneE";
  }));
  EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"SceneE"});
  for (const char* never : {"SceneC.built", "SceneD.built"})
    EXPECT_EQ(std::find(g_events.begin(), g_events.end(), never), g_events.end()) << never;
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "loaded:SceneE"), 1);
  EXPECT_FALSE(gm->loader.IsChangeSceneCancel());
}

TEST_F(SceneSwitching, LongActivationLetsOrdinaryLoadsThroughOnTheSeventhFrame) {
  g_holdActiveBegin = true;
  gm->ChangeScene("SceneB");
  ASSERT_TRUE(w.TickUntil([] { return std::find(g_events.begin(), g_events.end(), "SceneB.ActiveBegin") != g_events.end(); }));
  // Counting starts once ActiveBegin is in the log: six ticks leave the weight at 0 and the
  // seventh raises it. The cap of 20 ends the loop if it is never raised.
  int frames = 0;
  while (Weight() == 0 && frames < 20) {
    w.Tick();
    ++frames;
  }
  EXPECT_EQ(frames, 7);
  EXPECT_TRUE(gm->isSceneLoading()) << "the activation still runs";
  g_holdActiveBegin = false;
  EXPECT_TRUE(RunUntilIdle());
}

TEST_F(SceneSwitching, SceneThatCannotLoadEndsTheChangeWithTheFailureFlag) {
  // NotInBuild takes the build path but was never registered; SceneB is registered but is sent
  // down the bundle path. The second run also relies on the first having left SceneA loaded.
  struct Case {
    const char* name;
    bool buildIn;
  } cases[] = {{"NotInBuild", true}, {"SceneB", false}};  // the bundle path has no resource pipeline here
  for (const auto& c : cases) {
    struct Loader : Zel_SceneLoader {
      bool buildIn = true;
      bool IsBuildInScene(const std::string&) const override { return buildIn; }
    };
    Loader loader;
    loader.buildIn = c.buildIn;
    // Empty until the callback runs, so a change that ends without reporting is told apart from
    // one that reports false.
    std::optional<bool> cancel;
    Zel_SceneBase* reported = nullptr;
    Zel_SceneBase* before = Zel_SceneLoaderBase::GetSceneBase(nullptr);
    engine::Steps change = loader.ChangeSceneAsync(nullptr, c.name, [&](Zel_SceneBase* s, bool isCancel) {
      reported = s;
      cancel = isCancel;
    });
    engine::Coroutine run = gm->StartCoroutine(change);
    ASSERT_TRUE(w.TickUntil([&] { return !run.IsRunning(); })) << c.name;
    EXPECT_EQ(cancel, std::optional<bool>(true)) << c.name;
    EXPECT_TRUE(loader.IsChangeSceneFailed()) << c.name;
    EXPECT_EQ(reported, before) << c.name << ": the previous scene stays current";
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"SceneA"}) << c.name;
    EXPECT_EQ(Weight(), Zel_SceneLoader::kAllWeights) << c.name;
  }
}

}  // namespace
