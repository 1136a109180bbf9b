/*
 * Exercises the transform, search, activation and snapshot helpers on small object trees in a test
 * world. Each test builds its own world first, because the objects are created in it. Expected
 * values are worked out by hand from parent offsets, so a helper that mixes up local and world
 * space fails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/core/util/scene_object_extensions.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

// Compares each component within a thousandth, since turning angles to a rotation and back loses
// some precision.
bool Near(engine::Vector3 a, engine::Vector3 b) {
  return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}

TEST(TransformHelpers, OneAxisSettersKeepTheOtherComponents) {
  engine::TestWorld w;
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  engine::GameObject* child = engine::GameObject::Create("child", parent->transform());
  engine::Transform* t = child->transform();
  t->SetLocalPosition({1, 2, 3});
  TransformPositionExtensions::SetPositionY(t, 5);  // world: (11, 5, 3)
  EXPECT_TRUE(Near(t->position(), {11, 5, 3}));
  TransformPositionExtensions::AddLocalPositionZ(t, 2);
  // The parent sits at y 0, so world y 5 is local y 5 as well; z is 3 + 2.
  EXPECT_TRUE(Near(t->localPosition(), {1, 5, 5}));
  TransformPositionExtensions::SetLocalScaleX(t, 4);
  TransformPositionExtensions::AddLocalScaleY(t, 1);
  // The scale starts at one on each axis: x is set to 4, y becomes 1 + 1.
  EXPECT_TRUE(Near(t->localScale(), {4, 2, 1}));

  // A world one-axis angle keeps the child's LOCAL x and z angles, written as world angles.
  parent->transform()->SetEulerAngles({0, 30, 0});
  // With the parent turned by 30, local and world angles differ, so the check below can tell which
  // were kept.
  t->SetLocalEulerAngles({20, 0, 10});
  TransformPositionExtensions::SetEulerAnglesY(t, 45);
  EXPECT_TRUE(Near(t->eulerAngles(), {20, 45, 10}));

  TransformPositionExtensions::InitializeLocalParam(t);
  EXPECT_TRUE(Near(t->localPosition(), {0, 0, 0}));
  EXPECT_TRUE(Near(t->localScale(), {1, 1, 1}));
}

TEST(TransformHelpers, SearchesFindByNameAndSkipWhatIsMissing) {
  engine::TestWorld w;
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->SetLayer(5);
  engine::GameObject* panel = TransformChildrenExtensions::CreateChild(root->transform(), "Panel");
  // The new child takes over layer 5 from its parent.
  EXPECT_EQ(panel->layer(), 5);
  engine::GameObject* ok = engine::GameObject::Create("Button_Ok", panel->transform());
  engine::GameObject::Create("Label", panel->transform());
  engine::GameObject::Create("Label", root->transform());

  EXPECT_EQ(SceneObjectUtility::FindDeep(root, "Ok", true, false), ok->transform());
  // The last flag asks for the whole name, which "Ok" is not in "Button_Ok"; the search above
  // accepts a part of it.
  EXPECT_EQ(SceneObjectUtility::FindDeep(root, "Ok", true, true), nullptr);
  EXPECT_EQ(SceneObjectUtility::FindDeep(nullptr, "Ok"), nullptr);
  ok->SetActive(false);
  // With the third argument false, an inactive object is passed over.
  EXPECT_EQ(SceneObjectUtility::FindDeep(root, "Ok", false, false), nullptr);

  auto labels = HierarchyUtility::FindsRecursiveForAllHierachyTransform("Label");
  // The two labels hang at different depths, so the search must go below the first level.
  ASSERT_EQ(labels.size(), 2u);
  for (auto* l : labels) EXPECT_EQ(l->gameObject()->name(), "Label");
  EXPECT_EQ(HierarchyUtility::FindRecursiveForAllHierachyTransform("Panel"), panel->transform());
  EXPECT_EQ(HierarchyUtility::FindRecursiveForAllHierachyTransform("Nothing"), nullptr);

  SceneObjectUtility::SetLayer(root, 3, true);
  // The button is a grandchild of the root, so the layer change has to reach the whole tree.
  EXPECT_EQ(ok->layer(), 3);

  // Safe activation: a missing object or an equal flag changes nothing.
  SceneObjectSafeExtensions::SetActiveSafe(static_cast<engine::GameObject*>(nullptr), true);
  SceneObjectSafeExtensions::SetActiveSafe(std::vector<engine::GameObject*>{ok, nullptr}, true);
  EXPECT_TRUE(ok->activeSelf());

  TransformChildrenExtensions::DestroyChildren(root->transform());
  EXPECT_EQ(root->transform()->childCount(), 2);  // destruction takes effect at the end of the frame
  w.Tick();
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST(TransformHelpers, SnapshotRestoresLocalOrWorldValues) {
  engine::TestWorld w;
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->transform()->SetPosition({0, 10, 0});
  engine::Transform* a = engine::GameObject::Create("a", parent->transform())->transform();
  engine::Transform* b = engine::GameObject::Create("b")->transform();
  a->SetLocalPosition({1, 1, 1});
  auto snap = TransformSnapshotUtility::Save(a);
  snap->AllWorld();
  TransformSnapshotUtility::Load(b, snap).AllWorld();
  // The parent's (0, 10, 0) plus the local (1, 1, 1) gives the world position that b receives.
  EXPECT_TRUE(Near(b->position(), {1, 11, 1}));
  snap->LocalPosition();
  TransformSnapshotUtility::Load(b, snap).LocalPosition();
  // b has no parent, so the restored local position is also its world position.
  EXPECT_TRUE(Near(b->position(), {1, 1, 1}));

  engine::Rect r = RectExtensions::Inflated({0, 0, 10, 4}, {1, 2});
  // Each side moves out by the given amount, so the size grows by twice that: 10 + 2 and 4 + 4.
  EXPECT_EQ(r, (engine::Rect{-1, -2, 12, 8}));
}

}  // namespace
}  // namespace Zel::Common
