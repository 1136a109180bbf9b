#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_world.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(EngineTransform, WorldPlacementThroughParents) {
  TestWorld w;
  GameObject* p = GameObject::Create("p");
  p->transform()->SetLocalPosition({10, 0, 0});
  p->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  p->transform()->SetLocalScale({2, 2, 2});
  GameObject* c = GameObject::Create("c", p->transform());
  c->transform()->SetLocalPosition({0, 0, 1});
  // Yaw of 90 degrees turns forward (z) into right (x) in a left-handed frame.
  ExpectNear(c->transform()->position(), {12, 0, 0});
  ExpectNear(c->transform()->forward(), {1, 0, 0});
  ExpectNear(p->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30});

  // Re-parenting keeps the world placement unless asked not to.
  GameObject* other = GameObject::Create("o");
  c->transform()->SetParent(other->transform(), true);
  ExpectNear(c->transform()->position(), {12, 0, 0});
  ExpectNear(c->transform()->lossyScale(), {2, 2, 2});
  c->transform()->SetParent(p->transform(), false);
  ExpectNear(c->transform()->localPosition(), {12, 0, 0});
  EXPECT_EQ(p->transform()->Find("c"), c->transform());
  EXPECT_EQ(GameObject::Find("p/c"), c);

  GameObject* looker = GameObject::Create("l");
  looker->transform()->LookAt(Vector3{0, 0, -5});
  ExpectNear(looker->transform()->forward(), {0, 0, -1});
}

TEST(EngineTransform, RectFollowsAnchorsPivotAndParentSize) {
  TestWorld w;
  GameObject* canvas = GameObject::CreateUI("canvas");
  RectTransform* root = canvas->rectTransform();
  root->SetSizeDelta({200, 100});
  GameObject* child = GameObject::CreateUI("child", root);
  RectTransform* rt = child->rectTransform();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({-20, -10});
  rt->SetPivot({0, 1});
  EXPECT_EQ(rt->rect(), (Rect{0, -90, 180, 90}));
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  ExpectNear(corners[0], {-100, -40, 0});  // bottom-left
  ExpectNear(corners[2], {80, 50, 0});     // top-right
  root->SetSizeDelta({400, 100});
  EXPECT_FLOAT_EQ(rt->rect().width, 380);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt->rect().width, 100);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, -300);
}

// A resize reaches every rect transform of the subtree, through stretched parents, and a
// rect transform under a plain transform keeps its place (it has no parent rectangle).
TEST(EngineTransform, AResizeLaysOutTheWholeSubtreeThroughStretchedParents) {
  TestWorld w;
  RectTransform* root = GameObject::CreateUI("root")->rectTransform();
  root->SetSizeDelta({200, 100});
  RectTransform* middle = GameObject::CreateUI("middle", root)->rectTransform();
  middle->SetAnchorMin({0, 0});
  middle->SetAnchorMax({1, 1});
  middle->SetSizeDelta({0, 0});
  RectTransform* corner = GameObject::CreateUI("corner", middle)->rectTransform();
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetAnchoredPosition({-10, -5});
  Transform* plain = GameObject::Create("plain", middle)->transform();
  RectTransform* under = GameObject::CreateUI("under", plain)->rectTransform();
  under->SetAnchoredPosition({3, 4});
  ExpectNear(corner->localPosition(), {90, 45, 0});

  root->SetSizeDelta({400, 100});
  ExpectNear(corner->localPosition(), {190, 45, 0});
  ExpectNear(corner->position(), {190, 45, 0});
  middle->SetSizeDelta({-100, 0});
  ExpectNear(corner->localPosition(), {140, 45, 0});
  ExpectNear(under->localPosition(), {3, 4, 0});
}

// A child's world values, once read, follow every later change of an ancestor: moving,
// turning or scaling the grandparent, and moving the parent under another tree.
TEST(EngineTransform, WorldValuesFollowAncestorChangesAfterBeingRead) {
  TestWorld w;
  Transform* g = GameObject::Create("g")->transform();
  Transform* p = GameObject::Create("p", g)->transform();
  Transform* c = GameObject::Create("c", p)->transform();
  p->SetLocalPosition({1, 0, 0});
  c->SetLocalPosition({0, 0, 1});
  ExpectNear(c->position(), {1, 0, 1});
  ExpectNear(c->forward(), {0, 0, 1});

  g->SetLocalPosition({5, 0, 0});
  ExpectNear(c->position(), {6, 0, 1});
  // Yaw of 90 degrees: z turns into x, x into -z.
  g->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  ExpectNear(c->position(), {6, 0, -1});
  ExpectNear(c->forward(), {1, 0, 0});
  g->SetLocalScale({2, 2, 2});
  ExpectNear(c->position(), {7, 0, -2});
  ExpectNear(c->TransformPoint({0, 0, 1}), {9, 0, -2});

  Transform* other = GameObject::Create("o")->transform();
  other->SetLocalPosition({0, 3, 0});
  ExpectNear(other->position(), {0, 3, 0});
  p->SetParent(other, false);
  ExpectNear(c->position(), {1, 3, 1});
  ExpectNear(c->forward(), {0, 0, 1});
  // Setting a world rotation under a turned parent reads the parent's current turn.
  p->SetParent(g, false);
  c->SetRotation(Quaternion::identity());
  ExpectNear(c->forward(), {0, 0, 1});
  ExpectNear(c->localRotation() * Vector3::forward(), {-1, 0, 0});
}

// World rotations are kept through moves and scalings of an ancestor, which leave the matrices
// stale: a turn that comes after such a move still reaches the rotations below.
TEST(EngineTransform, ATurnAfterAMoveReachesTheRotationsBelow) {
  TestWorld w;
  Transform* g = GameObject::Create("g")->transform();
  Transform* p = GameObject::Create("p", g)->transform();
  Transform* c = GameObject::Create("c", p)->transform();
  p->SetLocalPosition({1, 0, 0});
  c->SetLocalPosition({0, 0, 1});
  ExpectNear(c->forward(), {0, 0, 1});
  g->SetLocalPosition({5, 0, 0});
  g->SetLocalScale({1, 1, 1});
  ExpectNear(c->forward(), {0, 0, 1});
  g->SetLocalPosition({6, 0, 0});  // nothing read in between: the matrices are stale already
  g->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  ExpectNear(c->forward(), {1, 0, 0});
  // Yaw of 90 degrees: z turns into x, x into -z.
  ExpectNear(c->position(), {7, 0, -1});
}

// The three local values set at once: the subtree follows whichever changed, a rect transform
// keeps its anchored position in step, and values that are all the same change nothing.
TEST(EngineTransform, LocalPlacementSetsTheThreeValuesAtOnce) {
  TestWorld w;
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c", p)->transform();
  Transform* d = GameObject::Create("d", c)->transform();
  p->SetLocalPosition({1, 0, 0});
  d->SetLocalPosition({0, 0, 1});
  ExpectNear(d->position(), {1, 0, 1});
  c->SetLocalPlacement({0, 1, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  ExpectNear(c->position(), {1, 1, 0});
  ExpectNear(d->forward(), {1, 0, 0});
  ExpectNear(d->position(), {3, 1, 0});
  ExpectNear(d->lossyScale(), {2, 2, 2});

  c->hasChanged = false;
  c->SetLocalPlacement({0, 1, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  EXPECT_FALSE(c->hasChanged) << "nothing differed";
  c->SetLocalPlacement({0, 1, 0}, Quaternion::Euler(0, 180, 0), {2, 2, 2});
  EXPECT_TRUE(c->hasChanged);
  ExpectNear(d->forward(), {0, 0, -1});
  ExpectNear(d->position(), {1, 1, -2});
  c->SetLocalPlacement({0, 1, 0}, Quaternion::Euler(0, 180, 0), {1, 1, 1});
  ExpectNear(d->position(), {1, 1, -1});

  GameObject* canvas = GameObject::CreateUI("canvas");
  canvas->rectTransform()->SetSizeDelta({200, 100});
  RectTransform* rt = GameObject::CreateUI("child", canvas->rectTransform())->rectTransform();
  rt->SetLocalPlacement({10, 20, 0}, Quaternion::identity(), {1, 1, 1});
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{10, 20}));
  ExpectNear(rt->localPosition(), {10, 20, 0});
}

}  // namespace
}  // namespace engine
