#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/ui_query.h"

using namespace engine;

namespace {

GameObject* At(const std::string& name, Vector3 pos, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(pos);
  g->transform()->SetEulerAngles(euler);
  g->transform()->SetLocalScale(scale);
  return g;
}

BoxCollider* Box(GameObject* g, Vector3 c, Vector3 s) {
  auto* b = g->AddComponent<BoxCollider>();
  b->center = c;
  b->size = s;
  return b;
}

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST(EnginePhysicsRaycast, ShapesScaledAndRotated) {
  TestWorld w;
  // The character box (centre 0.75 up, 1 x 1.5 x 1) at the origin.
  Box(At("UnitBox", {0, 0, 0}), {0, 0.75f, 0}, {1, 1.5f, 1});
  // The same box stretched twice along its x and turned a quarter about y: its x now runs along
  // world z, from -1 to 1, around x = 10.
  Box(At("TurnedBox", {10, 0, 0}, {0, 90, 0}, {2, 1, 1}), {0, 0.75f, 0}, {1, 1.5f, 1});
  auto* sphere = At("Sphere", {0, 0, 30}, {}, {1, 3, 2})->AddComponent<SphereCollider>();
  sphere->radius = 0.5f;  // radius x the largest scale: 1.5
  // The home character's capsule: centre 0.5 up, height 1.2, radius 0.3 (end spheres at 0.2
  // and 0.8 up).
  auto* home = At("Home", {0, 0, 60})->AddComponent<CapsuleCollider>();
  home->center = {0, 0.5f, 0};
  home->height = 1.2f;
  home->radius = 0.3f;
  // A capsule along x, scaled 2: height 4.8, radius 0.6, end spheres 1.8 either side of its
  // centre, so it reaches from x = -2.4 to 2.4.
  auto* lying = At("Lying", {0, 0, 90}, {}, {2, 2, 2})->AddComponent<CapsuleCollider>();
  lying->direction = 0;
  lying->height = 2.4f;
  lying->radius = 0.3f;

  // A box under a parent stretched three times along z: the lossy scale counts.
  GameObject* holder = At("Holder", {0, 0, 120}, {}, {1, 1, 3});
  GameObject* child = GameObject::Create("Child", holder->transform());
  child->transform()->SetLocalPosition({0, 0, 1});
  Box(child, {}, {1, 1, 1});

  struct Case {
    const char* what;
    Vector3 origin, dir;
    const char* hit;  // null: no hit
    float distance;
    Vector3 point, normal;
  };
  const float capY = 0.8f + std::sqrt(0.09f - 0.04f);
  const Case cases[] = {
      {"box front face", {0, 0.75f, -5}, {0, 0, 1}, "UnitBox", 4.5f, {0, 0.75f, -0.5f}, {0, 0, -1}},
      {"box top, long direction", {0.2f, 10, 0}, {0, -3, 0}, "UnitBox", 8.5f, {0.2f, 1.5f, 0}, {0, 1, 0}},
      {"box misses above", {0, 1.6f, -5}, {0, 0, 1}, nullptr, 0, {}, {}},
      {"turned box along z", {10, 0.75f, -5}, {0, 0, 1}, "TurnedBox", 4, {10, 0.75f, -1}, {0, 0, -1}},
      {"turned box along x", {5, 0.75f, 0.9f}, {1, 0, 0}, "TurnedBox", 4.5f, {9.5f, 0.75f, 0.9f}, {-1, 0, 0}},
      {"scaled sphere", {0, 0, 25}, {0, 0, 1}, "Sphere", 3.5f, {0, 0, 28.5f}, {0, 0, -1}},
      {"capsule side", {0, 0.5f, 55}, {0, 0, 1}, "Home", 4.7f, {0, 0.5f, 59.7f}, {0, 0, -1}},
      {"capsule top", {0, 5, 60}, {0, -1, 0}, "Home", 3.9f, {0, 1.1f, 60}, {0, 1, 0}},
      {"capsule end sphere off axis",
       {0.2f, 5, 60},
       {0, -1, 0},
       "Home",
       5 - capY,
       {0.2f, capY, 60},
       Vector3{0.2f, capY - 0.8f, 0} / 0.3f},
      {"capsule passes beside", {0.31f, 5, 60}, {0, -1, 0}, nullptr, 0, {}, {}},
      {"lying capsule end", {-5, 0, 90}, {1, 0, 0}, "Lying", 2.6f, {-2.4f, 0, 90}, {-1, 0, 0}},
      {"lying capsule side", {0.5f, 5, 90}, {0, -1, 0}, "Lying", 4.4f, {0.5f, 0.6f, 90}, {0, 1, 0}},
      {"child of a stretched parent", {0, 0, 110}, {0, 0, 1}, "Child", 11.5f, {0, 0, 121.5f}, {0, 0, -1}},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.dir, hit);
    ASSERT_EQ(got, c.hit != nullptr) << c.what;
    if (!got) continue;
    EXPECT_EQ(hit.transform->name(), c.hit) << c.what;
    EXPECT_EQ(hit.collider->transform(), hit.transform) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    ExpectNear(hit.point, c.point, c.what);
    ExpectNear(hit.normal, c.normal, c.what);
  }
}

TEST(EnginePhysicsRaycast, FiltersAndLimits) {
  TestWorld w;
  GameObject* g = At("Target", {0, 0, 10});
  BoxCollider* box = Box(g, {}, {1, 1, 1});
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  // Unlimited by default, cut by a maximum distance.
  g->transform()->SetPosition({0, 0, 1e6f});
  EXPECT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_FALSE(Physics::Raycast(ray, hit, 1000));
  g->transform()->SetPosition({0, 0, 10});
  EXPECT_TRUE(Physics::Raycast(ray, hit, 9.5f));  // the face is at 9.5
  EXPECT_FALSE(Physics::Raycast(ray, hit, 9.4f));
  // Layers.
  g->SetLayer(9);
  EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::kInfinity, 1 << 8));
  EXPECT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, 1 << 9));
  g->SetLayer(0);
  // Triggers: hit by default, skipped when the query or the global setting says so.
  box->isTrigger = true;
  EXPECT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::kInfinity, -1, QueryTriggerInteraction::Ignore));
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  EXPECT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, -1, QueryTriggerInteraction::Collide));
  box->isTrigger = false;
  // Disabled colliders and inactive objects.
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  box->SetEnabled(true);
  g->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  g->SetActive(true);
  // A ray from inside the box does not hit it, from inside a sphere neither.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 10}, {0, 0, 1}}, hit));
  At("Ball", {0, 0, 10})->AddComponent<SphereCollider>()->radius = 3;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 11}, {0, 0, -1}}, hit));
  EXPECT_EQ(hit.transform, g->transform());  // the box inside it is still hit
  EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
  // A template asset's collider lies outside every scene.
  Templates::Register("Test/Wall", [] {
    GameObject* g = GameObject::Create("TemplateWall");
    g->transform()->SetPosition({0, 0, 5});
    g->AddComponent<BoxCollider>();
    return g;
  });
  ASSERT_TRUE(Resources::LoadTemplate("Test/Wall"));
  EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);  // the ball and the box, not the template
  // A zero direction hits nothing.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, hit));
}

TEST(EnginePhysicsRaycast, BufferFillsNearestFirstTiesByCreation) {
  TestWorld w;
  // Twenty walls on the ray, made farthest first, and the unit nearest of all made last: with
  // a 16-entry buffer the unit must be among the hits whatever the creation order.
  for (int i = 20; i >= 1; --i) Box(At("Wall" + std::to_string(i), {0, 0, 10.0f + i}), {}, {4, 4, 0.1f});
  GameObject* unit = At("Unit", {0, 0, 5});
  Box(unit, {}, {1, 1, 1});
  // Two colliders at the same distance: the earlier made comes first.
  Box(At("TieA", {0, 0, 40}), {}, {1, 1, 1});
  Box(At("TieB", {0, 0, 40}), {}, {1, 1, 1});

  RaycastHit buffer[16];
  int n = Physics::RaycastNonAlloc(Ray{{0, 0, 0}, {0, 0, 1}}, buffer, 16);
  ASSERT_EQ(n, 16);
  EXPECT_EQ(buffer[0].transform, unit->transform());
  for (int i = 1; i < 16; ++i) {
    EXPECT_EQ(buffer[i].transform->name(), "Wall" + std::to_string(i));
    EXPECT_LT(buffer[i - 1].distance, buffer[i].distance);
  }
  auto all = Physics::RaycastAll(Ray{{0, 0, 0}, {0, 0, 1}});
  ASSERT_EQ(all.size(), 23u);
  EXPECT_EQ(all[21].transform->name(), "TieA");
  EXPECT_EQ(all[22].transform->name(), "TieB");
  EXPECT_EQ(Physics::RaycastNonAlloc(Ray{{0, 0, 0}, {0, 0, 1}}, buffer, 0), 0);
}

TEST(EnginePhysicsDump, DescribesColliders) {
  TestWorld w;
  GameObject* g = At("Char", {});
  Box(g, {0, 0.75f, 0}, {1, 1.5f, 1})->isTrigger = true;
  auto* c = g->AddComponent<CapsuleCollider>();
  c->center = {0, 0.5f, 0};
  c->height = 1.2f;
  c->radius = 0.3f;
  std::ostringstream out;
  DumpUiTree(out);
  EXPECT_NE(out.str().find("BoxCollider(center=(0,0.75,0) size=(1,1.5,1) trigger) CapsuleCollider(center=(0,0.5,0) "
                           "radius=0.3 height=1.2 axis=y)"),
            std::string::npos)
      << out.str();
}
