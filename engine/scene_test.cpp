/*
 * Drives scene loading through SceneManager on a ticked TestWorld, covering a held async load,
 * survival across a single load, and additive load and unload. Both tests share the scenes from
 * RegisterScenes and tell results apart by object names, weak references and the count of Awake
 * calls.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/test_world.h"

namespace engine {
namespace {

int g_awakes = 0;
class Counted : public MonoBehaviour {
 public:
  void Awake() override { ++g_awakes; }
};

// Called by each test; a repeated registration just replaces the builders, so the tests can run in
// any order.
void RegisterScenes() {
  SceneManager::RegisterScene("First", [] {
    GameObject::Create("FirstRoot")->AddComponent<Counted>();
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Counted>();
    SceneManager::DontDestroyOnLoad(keeper);
  });
  SceneManager::RegisterScene("Second", [] { GameObject::Create("SecondRoot")->AddComponent<Counted>(); });
}

TEST(EngineScenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  RegisterScenes();
  TestWorld w;
  g_awakes = 0;
  ASSERT_TRUE(SceneManager::LoadScene("First"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_EQ(g_awakes, 2);
  Ref<GameObject> first(GameObject::Find("FirstRoot"));
  Ref<GameObject> keeper(GameObject::Find("Keeper"));

  auto op = SceneManager::LoadSceneAsync("Second");
  ASSERT_NE(op, nullptr);
  // Must be set before the first tick, as the load would otherwise activate in that tick.
  op->SetAllowSceneActivation(false);
  w.Ticks(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(first) << "the old scene stays until activation";
  op->SetAllowSceneActivation(true);
  w.Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_FALSE(first);
  EXPECT_TRUE(keeper) << "an object marked to survive scene loads survives";
  EXPECT_EQ(keeper->scene(), SceneManager::DontDestroyOnLoadScene());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // Two from the first scene plus one for SecondRoot; Keeper moved across without waking again.
  EXPECT_EQ(g_awakes, 3);
}

TEST(EngineScenes, AdditiveLoadAndUnload) {
  RegisterScenes();
  TestWorld w;
  SceneManager::LoadScene("First");
  std::vector<std::string> loaded;
  // Added after "First" has loaded, so only the additive load is recorded.
  SceneManager::AddSceneLoaded([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
  SceneManager::LoadScene("Second", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_EQ(GameObject::Find("SecondRoot")->scene().name(), "Second");
  auto op = SceneManager::UnloadSceneAsync("Second");
  ASSERT_NE(op, nullptr);
  w.Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(GameObject::Find("SecondRoot"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

}  // namespace
}  // namespace engine
