/*
 * Checks the value pop-ups and their pool at 60 and 30 fps. The fixture builds a 3D camera, a UI
 * camera with its canvas and a director from its template, then places a target in the 3D scene.
 * The tests call ShowValueEffect, advance simulated time and read the display objects found under
 * the director. One follows two objects through rental, return and reuse; the other follows the
 * position, scale and alpha of a single pop-up.
 */
#include "client/battle/presentation/effects/value_effect.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/effects/battle_effect_templates.h"
#include "client/core/app/ui_position_utility.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

class ValueEffectField : public ::testing::TestWithParam<int> {
 protected:
  double dt() const { return 1.0 / GetParam(); }
  void SetUp() override {
    // Has to precede the InstantiateTemplate call for the director below.
    RegisterBattleEffectTemplates();
    camera3d = engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>();
    camera3d->orthographic = false;
    engine::GameObject* uiCam = engine::GameObject::Create("UICamera");
    uiCam->transform()->SetPosition({0, 0, -100});
    uiCamera = uiCam->AddComponent<engine::Camera>();
    engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    // In this mode the canvas is tied to a camera, so the canvas and the director are both given
    // the UI camera.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);
    canvasRect = canvas->GetComponent<engine::RectTransform>();
    director = engine::InstantiateTemplate(BattleEffectTemplates::ValueEffectDirector)->GetComponent<InGameValueEffectDirector>();
    director->Initialize(uiCamera, camera3d, canvasRect);
    target = engine::GameObject::Create("Enemy")->transform();
    // In front of the 3D camera and off its axis, so the converted point is not simply the centre.
    target->SetPosition({1.5f, 0.5f, 10});
  }
  // The flag includes inactive children. Returned objects are inactive, and the reuse check has to
  // count them too.
  std::vector<ValueEffectObject*> Objects() const { return director->GetComponentsInChildren<ValueEffectObject>(true); }
  double Since(double t0) const { return engine::Time::timeAsDouble() - t0; }

  engine::TestWorld world;
  engine::Camera* camera3d = nullptr;
  engine::Camera* uiCamera = nullptr;
  engine::RectTransform* canvasRect = nullptr;
  InGameValueEffectDirector* director = nullptr;
  engine::Transform* target = nullptr;
};

TEST_P(ValueEffectField, TwoValuesUseTwoObjectsThatThePoolThenReuses) {
  director->ShowValueEffect("120", target, engine::Color{1, 0, 0, 1});
  director->ShowValueEffect("MISS", target, engine::Color{1, 1, 1, 1});
  auto objects = Objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->Text->text(), "120");
  EXPECT_EQ(objects[0]->Text->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(objects[1]->Text->text(), "MISS");
  // Count gives the objects waiting in the pool, not those on show.
  EXPECT_EQ(director->Pool()->Count(), 0);

  const double t0 = engine::Time::timeAsDouble();
  ASSERT_TRUE(world.TickUntil([&] { return director->Pool()->Count() == 2; }, 1000, dt()));
  // One second of animation (it starts the frame after the show).
  EXPECT_GE(Since(t0), 1.0 - 1e-4);
  EXPECT_LE(Since(t0), 1.0 + 2 * dt() + 1e-4);
  for (ValueEffectObject* o : objects) {
    // Being back in the pool means inactive, with the alpha still at the end of the fade.
    EXPECT_FALSE(o->gameObject()->activeSelf());
    EXPECT_EQ(o->CanvasGroup->alpha(), 0.0f);
  }
  director->ShowValueEffect("7", target, engine::Color{0, 1, 0, 1});
  // Still two objects: the third value took a waiting one, which leaves one in the pool.
  EXPECT_EQ(Objects().size(), 2u);
  EXPECT_EQ(director->Pool()->Count(), 1);
}

TEST_P(ValueEffectField, AValueRisesEightyAboveItsPointWithARandomSpreadAndFades) {
  // The seed is set twice: first to draw the expected spread here, x before y as the director
  // does, then so that the director draws the same numbers.
  engine::Random::InitState(20270101u);
  const float spreadX = engine::Random::Range(-80.0f, 80.0f);
  const float spreadY = engine::Random::Range(-80.0f, 80.0f);
  engine::Random::InitState(20270101u);
  // The target's place in the UI, worked out separately as the base for the offsets checked below.
  const engine::Vector3 point =
      Zel::InputSystem::UiPositionUtility::GetUiPositionFrom3d(target->position(), camera3d, uiCamera, canvasRect);

  director->ShowValueEffect("999", target, engine::Color{1, 1, 1, 1});
  ValueEffectObject* o = Objects().at(0);
  engine::Transform* t = o->transform();
  // Placed over the target, 40 up, spread at once; fully visible.
  EXPECT_NEAR(t->localPosition().x, point.x + spreadX, 1e-3f);
  // No tick has run yet: the coroutine's first part, with the offset and spread, is carried out
  // inside ShowValueEffect.
  EXPECT_NEAR(t->localPosition().y, point.y + 40 + spreadY, 1e-3f);
  EXPECT_EQ(o->CanvasGroup->alpha(), 1.0f);

  const double t0 = engine::Time::timeAsDouble();
  float largestScale = 1;
  // Samples the scale on each tick until 0.5 s, when the 0.4 s shake is over and the fade has not
  // begun.
  world.TickUntil(
      [&] {
        largestScale = std::max(largestScale, t->localScale().x);
        return Since(t0) >= 0.5;
      },
      1000, dt());
  EXPECT_GT(largestScale, 1.05f) << "the scale shakes";
  EXPECT_EQ(t->localScale(), engine::Vector3::one()) << "and ends where it started";
  EXPECT_EQ(o->CanvasGroup->alpha(), 1.0f) << "the fade starts at 0.6 s";
  world.TickUntil([&] { return Since(t0) >= 0.9; }, 1000, dt());
  EXPECT_TRUE(o->gameObject()->activeSelf());
  // At 0.9 s three quarters of the fade from 0.6 s to 1.0 s have passed, about 0.25 if it runs
  // evenly; the wide range allows for easing and a frame's delay.
  EXPECT_GT(o->CanvasGroup->alpha(), 0.0f);
  EXPECT_LT(o->CanvasGroup->alpha(), 0.5f);

  // The object turns inactive when the pool takes it back, which marks the end of the animation.
  ASSERT_TRUE(world.TickUntil([&] { return !o->gameObject()->activeSelf(); }, 1000, dt()));
  // 80 above the converted point with the spread; the vertical move starts from the first
  // frame's shaken height, so it may differ by the shake's strength (1).
  EXPECT_NEAR(t->localPosition().x, point.x + spreadX, 1e-3f);
  EXPECT_NEAR(t->localPosition().y, point.y + 80 + spreadY, 1.0f);
  EXPECT_EQ(o->CanvasGroup->alpha(), 0.0f);
}

// Runs both tests at two frame rates, named 60fps and 30fps.
INSTANTIATE_TEST_SUITE_P(BattlePresentationEffects, ValueEffectField, ::testing::Values(60, 30),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Ludra
