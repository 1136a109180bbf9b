/*
 * Checks the scene helpers that act on many objects at once: component searches, batch adding and
 * getting, sorting orders and materials. What matters is which objects a helper reaches and in
 * what order, so the trees hold inactive objects, objects without the component, or a list order
 * unlike the creation order. Each test creates its TestWorld first and builds its objects after
 * it.
 */
#include <gtest/gtest.h>

#include "client/core/util/scene_object_extensions.h"
#include "engine/particles/particles.h"
#include "engine/test_world.h"
#include "engine/ui/renderer.h"

namespace Zel::Common {
namespace {

class BatchMarker : public engine::MonoBehaviour {
 public:
  BatchMarker() = default;
  // Passes on only the base part, so tag is 0 in a copy whatever the original held.
  BatchMarker(const BatchMarker& o) : engine::MonoBehaviour(o) {}
  int tag = 0;
};

TEST(SceneBatchHelpers, ComponentSearchesCoverInactiveObjectsBelowActiveRoots) {
  engine::TestWorld w;
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", a->transform());
  hidden->SetActive(false);
  BatchMarker* m1 = a->AddComponent<BatchMarker>();
  BatchMarker* m2 = engine::GameObject::Create("Deep", hidden->transform())->AddComponent<BatchMarker>();
  // A root that is itself inactive is not one of the roots walked by the all-scenes search.
  engine::GameObject* off = engine::GameObject::Create("Off");
  BatchMarker* m3 = off->AddComponent<BatchMarker>();
  off->SetActive(false);

  // In the all-scenes search only the root's own state decides: m2 is found although its parent is
  // inactive, m3 is not because Off is an inactive root. A's own marker comes before the one
  // deeper down.
  EXPECT_EQ(HierarchyUtility::GetComponentAll<BatchMarker>(), (std::vector<BatchMarker*>{m1, m2}));
  EXPECT_EQ(HierarchyUtility::GetComponentAll<BatchMarker>(a->transform()), (std::vector<BatchMarker*>{m1, m2}));
  // One scene's roots: every root of that scene.
  auto inScene = HierarchyUtility::GetComponents<BatchMarker>(engine::SceneManager::GetActiveScene());
  EXPECT_EQ(inScene, (std::vector<BatchMarker*>{m1, m2, m3}));
  EXPECT_TRUE(HierarchyUtility::GetComponents<BatchMarker>(engine::SceneManager::DontDestroyOnLoadScene()).empty());
}

TEST(SceneBatchHelpers, BatchAddAndGetKeepTheComponentsOrder) {
  engine::TestWorld w;
  engine::GameObject* x = engine::GameObject::Create("X");
  engine::GameObject* y = engine::GameObject::Create("Y");
  // Y comes first although X was created first, so the results can only match by following this
  // list.
  std::vector<engine::Component*> comps{y->transform(), x->transform()};
  std::vector<BatchMarker*> added = ComponentBatchUtility::AddComponentEach<BatchMarker>(comps);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0]->gameObject(), y);
  EXPECT_EQ(added[1]->gameObject(), x);
  BatchMarker* second = y->AddComponent<BatchMarker>();
  // Results are grouped by list entry: both markers of Y come before the one of X, although second
  // was added last.
  EXPECT_EQ(ComponentBatchUtility::GetComponentsMany<BatchMarker>(comps),
            (std::vector<BatchMarker*>{added[0], second, added[1]}));
}

TEST(SceneBatchHelpers, SortingOrderReachesActiveParticleRenderersOnly) {
  engine::TestWorld w;
  engine::GameObject* effect = engine::GameObject::Create("Effect");
  auto* own = effect->AddComponent<engine::ParticleSystemRenderer>();
  auto* child = engine::GameObject::Create("Spark", effect->transform())->AddComponent<engine::ParticleSystemRenderer>();
  engine::GameObject* off = engine::GameObject::Create("Off", effect->transform());
  auto* hidden = off->AddComponent<engine::ParticleSystemRenderer>();
  off->SetActive(false);
  auto* plain = engine::GameObject::Create("Plain", effect->transform())->AddComponent<engine::Renderer>();

  // The walk takes the object itself and its active descendants. hidden is skipped for its
  // inactive object and plain because it is no particle renderer, so both keep 0.
  RendererSortingUtility::SetAllRendererSortingOrder(effect->transform(), 12);
  EXPECT_EQ(own->sortingOrder, 12);
  EXPECT_EQ(child->sortingOrder, 12);
  EXPECT_EQ(hidden->sortingOrder, 0);
  EXPECT_EQ(plain->sortingOrder, 0);
  RendererSortingUtility::SetAllRendererSortingOrder(nullptr, 3);  // nothing to do
}

TEST(SceneBatchHelpers, SetMaterialOnTheObjectOrItsWholeTree) {
  engine::TestWorld w;
  auto mat = engine::Material::Create("Unlit/Color", "Fade");
  engine::GameObject* root = engine::GameObject::Create("Root");
  auto* rootRenderer = root->AddComponent<engine::Renderer>();
  // A gap between root and leaf: the walk must go on below an object that has no renderer, and
  // must not add one to it.
  engine::GameObject* noRenderer = engine::GameObject::Create("Group", root->transform());
  auto* leaf = engine::GameObject::Create("Leaf", noRenderer->transform())->AddComponent<engine::Renderer>();

  SceneObjectUtility::SetMaterial(root, mat, false);
  EXPECT_EQ(rootRenderer->sharedMaterial(), mat);
  EXPECT_EQ(leaf->sharedMaterial(), nullptr);
  SceneObjectUtility::SetMaterial(root, mat, true);
  EXPECT_EQ(leaf->sharedMaterial(), mat);
  EXPECT_EQ(noRenderer->GetComponent<engine::Renderer>(), nullptr);
  SceneObjectUtility::SetMaterial(nullptr, mat, true);
}

}  // namespace
}  // namespace Zel::Common
