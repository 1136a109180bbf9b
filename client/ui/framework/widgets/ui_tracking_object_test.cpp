#include "client/ui/framework/widgets/ui_tracking_object.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using Ludra::UiTrackingObject;

namespace {

// A perspective 3D camera at the origin looking along +z at a unit cube 10 units away, and a
// tracking group with one gauge on a camera canvas.
struct TrackingScene {
  Camera* camera3d;
  Camera* uiCamera;
  Canvas* canvas;
  GameObject* unit;
  UiTrackingObject* tracking;
  GameObject* gauge;

  TrackingScene() {
    camera3d = GameObject::Create("Camera3D")->AddComponent<Camera>();
    camera3d->orthographic = false;
    GameObject* uiCam = GameObject::Create("UICamera");
    uiCam->transform()->SetPosition({0, 0, -100});
    uiCamera = uiCam->AddComponent<Camera>();
    canvas = engine::testing::MakeCanvas("Canvas");
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);
    unit = GameObject::Create("Unit");
    unit->transform()->SetPosition({0, 0, 10});
    unit->AddComponent<BoxCollider>();
    GameObject* head = GameObject::Create("Head", unit->transform());
    head->transform()->SetLocalPosition({0, 0.5f, 0});
    GameObject* group = engine::testing::MakeRect("Tracking", canvas->transform());
    tracking = group->AddComponent<UiTrackingObject>();
    tracking->_canvasGroup = group->AddComponent<CanvasGroup>();
    gauge = engine::testing::MakeRect("Gauge", group->transform());
    tracking->SetUp(camera3d, uiCamera, canvas->GetComponent<RectTransform>(), unit->transform(), head->transform());
    tracking->RegisterObject(gauge, {0.5f, 0, 0});
  }
  float Alpha() const { return tracking->_canvasGroup.get()->alpha(); }
  // The gauge's place on the screen, and the place of the unit's tracked point.
  Vector2 GaugeOnScreen() const { return RectTransformUtility::WorldToScreenPoint(uiCamera, gauge->transform()->position()); }
  Vector2 TrackedOnScreen() const {
    return RectTransformUtility::WorldToScreenPoint(camera3d, unit->transform()->TransformPoint({0.5f, 0.5f, 0}));
  }
};

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 0.05f);
  EXPECT_NEAR(a.y, b.y, 0.05f);
}

TEST(UiTrackingObjectTest, FollowsTheUnitAndHidesInTheFrameTheRayMissesIt) {
  TestWorld world;
  TrackingScene s;
  EXPECT_FLOAT_EQ(s.tracking->FixationPoint().y, 0.5f);
  world.Tick();
  EXPECT_FLOAT_EQ(s.Alpha(), 1);
  ExpectNear(s.GaugeOnScreen(), s.TrackedOnScreen());

  // One collider in front does not hide the unit: the ray still meets it among its hits.
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 0, 5});
  wall->AddComponent<BoxCollider>();
  world.Tick();
  EXPECT_FLOAT_EQ(s.Alpha(), 1);

  // Off the screen (behind the camera) the ray never meets it: hidden in that very frame, and
  // the gauge keeps following.
  s.unit->transform()->SetPosition({0.2f, 0.1f, -10});
  world.Tick();
  EXPECT_FLOAT_EQ(s.Alpha(), 0);
  s.unit->transform()->SetPosition({0.2f, 0.1f, 10});
  world.Tick();
  ExpectNear(s.GaugeOnScreen(), s.TrackedOnScreen());
  // Nothing here shows the group again: it stays at 0 until a caller fades it in.
  EXPECT_FLOAT_EQ(s.Alpha(), 0);

  // A unit without a collider never passes.
  Object::DestroyImmediate(s.unit->GetComponent<BoxCollider>());
  s.tracking->_canvasGroup.get()->SetAlpha(1);
  world.Tick();
  EXPECT_FLOAT_EQ(s.Alpha(), 0);
}

TEST(UiTrackingObjectTest, OnlyTheNearestSixteenHitsAreExamined) {
  TestWorld world;
  TrackingScene s;
  // Thin ignore-raycast colliders never count; plain ones in front of the unit do.
  GameObject* ignored = GameObject::Create("Ignored");
  ignored->SetLayer(2);
  ignored->transform()->SetPosition({0, 0, 1});
  ignored->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.1f};
  for (int i = 0; i < 15; ++i) {
    GameObject* g = GameObject::Create("Pane");
    g->transform()->SetPosition({0, 0, 2 + 0.4f * i});
    g->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.1f};
  }
  world.Tick();
  EXPECT_FLOAT_EQ(s.Alpha(), 1);  // the unit is the 16th hit
  GameObject* extra = GameObject::Create("Pane16");
  extra->transform()->SetPosition({0, 0, 1.5f});
  extra->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.1f};
  world.Tick();
  EXPECT_FLOAT_EQ(s.Alpha(), 0);  // now the 17th
}

TEST(UiTrackingObjectTest, RegistrationErasureAndRelease) {
  TestWorld world;
  TrackingScene s;
  GameObject* second = engine::testing::MakeRect("Second", s.tracking->transform());
  GameObject* third = engine::testing::MakeRect("Third", s.tracking->transform());
  s.tracking->RegisterObject(second);
  s.tracking->RegisterObject(third);
  s.tracking->RegisterObject(nullptr);
  s.tracking->ErasureObject(nullptr);
  EXPECT_TRUE(world.LogContains("[UiTrackingObject.RegisterObject]"));
  EXPECT_TRUE(world.LogContains("[UiTrackingObject.ErasureObject]"));
  GameObject* stranger = GameObject::Create("Stranger");
  s.tracking->ErasureObject(stranger);
  EXPECT_EQ(s.tracking->RegisterObjectList().size(), 3u);

  std::vector<RectTransform*> rects;
  Object::DestroyImmediate(second);  // destroyed elsewhere: skipped, kept in the list
  world.Tick();
  s.tracking->GetRegisterObjectList<RectTransform>([&](std::vector<RectTransform*> l) { rects = std::move(l); });
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1]->gameObject(), third);
  EXPECT_EQ(s.tracking->RegisterObjectList().size(), 3u);

  s.tracking->ErasureObject(s.gauge);
  EXPECT_EQ(s.tracking->RegisterObjectList().front().first.get(), nullptr);
  Ref<GameObject> thirdRef = third;
  s.tracking->ReleaseRegisteredObject();
  EXPECT_FALSE(thirdRef);
  EXPECT_TRUE(s.tracking->RegisterObjectList().empty());
  EXPECT_NE(s.gauge->transform(), nullptr);  // erased before: not released
}

TEST(UiTrackingObjectTest, FadesAndAMissingCameraStopsTracking) {
  TestWorld world;
  TrackingScene s;
  s.tracking->HideImmediate();
  int ends = 0;
  s.tracking->StartCoroutine(s.tracking->FadeEnumerator(true, 0.5f, [&] { ++ends; }));
  world.Ticks(10);
  EXPECT_FALSE(s.tracking->IsViewing());
  EXPECT_GT(s.Alpha(), 0);
  // A second fade kills the first; both sequences end, the second at its own end.
  int outs = 0;
  s.tracking->StartCoroutine(s.tracking->FadeEnumerator(false, 0.2f, [&] { ++outs; }));
  world.Ticks(2);
  EXPECT_EQ(ends, 1);
  world.Ticks(15);
  EXPECT_EQ(outs, 1);
  EXPECT_FLOAT_EQ(s.Alpha(), 0);
  s.tracking->StartCoroutine(s.tracking->FadeEnumerator(true, 0.2f, nullptr));
  world.Ticks(15);
  EXPECT_TRUE(s.tracking->IsViewing());

  Object::DestroyImmediate(s.uiCamera->gameObject());
  world.Tick();
  EXPECT_FALSE(s.tracking->IsEnabledUpdate());
}

}  // namespace
