#include <gtest/gtest.h>

#include "client/core/app/mono_base.h"
#include "client/core/util/scene_object_extensions.h"
#include "engine/test_world.h"

using namespace Zel::Common;

namespace {

class StartProbe : public MonoBase {
 public:
  int starts = 0;

 protected:
  void OnStart() override { ++starts; }
};

TEST(SceneObjectExtensions, HelpersActOnlyOnWhatExists) {
  engine::TestWorld world;
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* a = engine::GameObject::Create("A", root->transform());
  engine::GameObject::Create("A1", a->transform());
  engine::GameObject::Create("B", root->transform());
  std::vector<std::string> names;
  for (auto* g : HierarchyUtility::GetAllChildrenSceneObjects(root->transform(), true)) names.push_back(g->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "A", "A1", "B"}));
  EXPECT_EQ(HierarchyUtility::GetAllChildrenSceneObjects(root->transform(), false).size(), 3u);

  SceneObjectSafeExtensions::SetActiveSafe(static_cast<engine::GameObject*>(nullptr), true);
  SceneObjectSafeExtensions::SetActiveSafe(a, false);
  EXPECT_FALSE(a->activeSelf());
  auto* probe = root->AddComponent<StartProbe>();
  SceneObjectSafeExtensions::SetEnabledSafe(nullptr, false);
  SceneObjectSafeExtensions::SetEnabledSafe(probe, false);
  EXPECT_FALSE(probe->enabled());
  probe->SetEnabled(true);
  world.Tick();
  EXPECT_EQ(probe->starts, 1);

  TransformPositionExtensions::SetLocalPositionX(root->transform(), 3);
  TransformPositionExtensions::SetLocalPositionY(root->transform(), 4);
  EXPECT_EQ(root->transform()->localPosition(), (engine::Vector3{3, 4, 0}));

  engine::Coroutine handle = probe->StartCoroutine([]() -> engine::Steps {
    for (;;) co_yield engine::NextFrame{};
  }());
  EXPECT_TRUE(handle.IsRunning());
  CoroutineExtensions::StopCoroutine(handle, probe);
  EXPECT_FALSE(handle);
}

}  // namespace
