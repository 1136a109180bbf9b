#include "client/core/app/ui_position_utility.h"
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using Zel::InputSystem::UiPositionUtility;

namespace {

// A perspective 3D camera at the origin looking along +z, and a UI camera canvas.
struct UiOver3d {
  Camera* camera3d;
  Camera* uiCamera;
  RectTransform* canvasRect;
  UiOver3d() {
    camera3d = GameObject::Create("Camera3D")->AddComponent<Camera>();
    camera3d->orthographic = false;
    GameObject* uiCam = GameObject::Create("UICamera");
    uiCam->transform()->SetPosition({0, 0, -100});
    uiCamera = uiCam->AddComponent<Camera>();
    Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);
    canvasRect = canvas->GetComponent<RectTransform>();
  }
};

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 0.05f);
  EXPECT_NEAR(a.y, b.y, 0.05f);
}

TEST(UiPositionUtility, UiPointLiesOverTheObjectAndComesBack) {
  TestWorld world;
  UiOver3d s;
  world.Tick();
  const Vector3 target{1.5f, -0.75f, 10};
  Vector3 ui = UiPositionUtility::GetUiPositionFrom3d(target, s.camera3d, s.uiCamera, s.canvasRect);
  // Same screen point through both cameras.
  ExpectNear(RectTransformUtility::WorldToScreenPoint(s.uiCamera, ui),
             RectTransformUtility::WorldToScreenPoint(s.camera3d, target));

  // Back into a rectangle plane seen by the 3D camera: a UI rectangle 10 units in front of it.
  GameObject* plane = engine::testing::MakeRect("Plane", nullptr);
  plane->transform()->SetPosition({0, 0, 10});
  Vector3 back = UiPositionUtility::Get3dPositionFromUi(ui, s.uiCamera, s.camera3d, plane->GetComponent<RectTransform>());
  EXPECT_NEAR(back.x, target.x, 0.01f);
  EXPECT_NEAR(back.y, target.y, 0.01f);
  EXPECT_NEAR(back.z, target.z, 0.01f);
}

TEST(UiPositionUtility, PointMissingThePlaneGivesZero) {
  TestWorld world;
  UiOver3d s;
  world.Tick();
  // A rectangle plane behind the 3D camera cannot be reached by its rays.
  GameObject* behind = engine::testing::MakeRect("Behind", nullptr);
  behind->transform()->SetPosition({0, 0, -10});
  Vector3 p =
      UiPositionUtility::Get3dPositionFromUi({0.3f, 0.2f, 0}, s.uiCamera, s.camera3d, behind->GetComponent<RectTransform>());
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.z, 0);
  Vector3 q = UiPositionUtility::GetUiPositionFrom3d({0, 0, 10}, nullptr, s.uiCamera, s.canvasRect);
  EXPECT_EQ(q.z, 0);
}

TEST(UiPositionUtility, HitRaycastIsTrueOnlyWhenTheTargetItselfIsAmongTheHits) {
  TestWorld world;
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->orthographic = false;
  GameObject* unit = GameObject::Create("Unit");
  unit->transform()->SetPosition({0, 0, 10});
  unit->AddComponent<BoxCollider>();
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 0, 5});
  wall->AddComponent<BoxCollider>();
  world.Tick();

  std::vector<RaycastHit> two(2), one(1);
  EXPECT_TRUE(UiPositionUtility::IsTargetHitRaycast(camera, unit->transform(), two, 100, Physics::kAllLayers));
  // The buffer's length bounds the hits: only the wall fits.
  EXPECT_FALSE(UiPositionUtility::IsTargetHitRaycast(camera, unit->transform(), one, 100, Physics::kAllLayers));
  // Too short a ray, or a mask without the unit's layer.
  EXPECT_FALSE(UiPositionUtility::IsTargetHitRaycast(camera, unit->transform(), two, 7, Physics::kAllLayers));
  unit->SetLayer(9);
  EXPECT_FALSE(UiPositionUtility::IsTargetHitRaycast(camera, unit->transform(), two, 100, ~(1 << 9)));
  EXPECT_FALSE(UiPositionUtility::IsTargetHitRaycast(nullptr, unit->transform(), two, 100, Physics::kAllLayers));
}

}  // namespace
