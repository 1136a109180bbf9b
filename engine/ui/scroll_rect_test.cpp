#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace engine::testing;

namespace {
// A vertical list: a 200 x 300 view with a 200 x 1000 content anchored at its top.
struct ListFixture {
  TestWorld w;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  ListFixture() {
    Canvas* c = MakeCanvas("Canvas");
    Image* view = MakeImage("View", c->transform(), {}, {200, 300});
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    GameObject* ct = MakeRect("Content", view->transform(), {}, {200, 1000});
    content = ct->rectTransform();
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    w.Tick();
  }
  float y() const { return content->anchoredPosition().y; }
};
}  // namespace

TEST(EngineUiScrollRect, DragMovesContentAndInertiaDecaysByRatePerSecond) {
  ListFixture f;
  InputSimulator::SetAutoRun(false);
  // 20 frames of 10 pixels up: the content follows the finger (past the threshold of 10).
  std::vector<Vector2> path;
  for (int i = 0; i <= 20; ++i) path.push_back({960, 540.0f + 10 * i});
  InputSimulator::Drag(path, 20 / 60.0f);
  int guard = 0;
  while (InputSimulator::queuedFrames() > 1 && guard++ < 100) f.w.Tick();  // up to the release
  EXPECT_NEAR(f.y(), 200 - 10, 1e-3);                                      // the first move only crossed the threshold
  float v_drag = f.scroll->velocity().y;
  EXPECT_GT(v_drag, 300);  // follows 600 px/s, lerped in
  f.w.Tick();              // release
  f.w.Tick();
  // From here on no drag: each frame multiplies the velocity by rate ^ dt and moves by it.
  float v0 = f.scroll->velocity().y, y0 = f.y();
  f.w.Tick();
  float expected_v = v0 * std::pow(f.scroll->decelerationRate(), 1 / 60.0f);
  EXPECT_NEAR(f.scroll->velocity().y, expected_v, 1e-3);
  EXPECT_NEAR(f.y(), y0 + expected_v / 60.0f, 1e-3);
  f.w.TickUntil([&] { return f.scroll->velocity() == Vector2{}; }, 2000);
  EXPECT_LT(std::fabs(f.scroll->velocity().y), 1.0f);
  EXPECT_LE(f.y(), 700.001f);  // inside the bounds (content 1000 - view 300)
  InputSimulator::SetAutoRun(true);
}

TEST(EngineUiScrollRect, ElasticOvershootSpringsBackOverFrames) {
  ListFixture f;
  // Pull the content down by 100 from the top: the elastic rect gives less than that.
  InputSimulator::SetAutoRun(false);
  InputSimulator::Drag({{960, 600}, {960, 500}}, 10 / 60.0f);
  int guard = 0;
  while (InputSimulator::queuedFrames() > 1 && guard++ < 100) f.w.Tick();
  float pulled = f.y();
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -90);  // (1 - 1 / (90 * 0.55 / 300 + 1)) * 300 = 42.5 for a 90 px pull
  EXPECT_NEAR(pulled, -(1 - 1 / (90 * 0.55f / 300 + 1)) * 300, 0.01);
  InputSimulator::Flush();
  InputSimulator::SetAutoRun(true);
  float prev = f.y();
  for (int i = 0; i < 30; ++i) {
    f.w.Tick();
    EXPECT_GE(f.y(), prev - 1e-4f);  // moves back without overshooting past the bound
    EXPECT_LE(f.y(), 0.0f + 1e-3f);
    prev = f.y();
  }
  EXPECT_NEAR(f.y(), 0, 0.5f);
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-3);
}

TEST(EngineUiScrollRect, ClampedNormalizedPositionAndValueChanged) {
  ListFixture f;
  f.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  std::vector<Vector2> values;
  f.scroll->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v); });
  InputSimulator::Drag({{960, 600}, {960, 400}}, 0.1f);  // pulling past the top stays at it
  f.w.Ticks(5);
  EXPECT_FLOAT_EQ(f.y(), 0);
  f.scroll->SetVerticalNormalizedPosition(0);  // the bottom end
  EXPECT_NEAR(f.y(), 700, 1e-3);
  f.w.Tick();
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back().y, 0, 1e-4);
  f.scroll->SetVelocity({0, 500});
  f.scroll->StopMovement();
  EXPECT_EQ(f.scroll->velocity(), Vector2{});
  // A cell outside the view does not take taps (the view clips hits).
  auto* cell = MakeButton("Cell", f.content, {0, -50}, {200, 100});
  int clicks = 0;
  cell->onClick.AddListener([&] { ++clicks; });
  InputSimulator::Tap(cell->gameObject());
  EXPECT_EQ(clicks, 0);
}
