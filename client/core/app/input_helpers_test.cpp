#include "client/core/app/input_helpers.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/input.h"

namespace Zel::InputSystem {
namespace {

TEST(PinchInput, ReportsTheSpreadSinceThePinchBegan) {
  engine::TestWorld w;
  auto* p = engine::GameObject::Create("pinch")->AddComponent<PinchDetector>();
  int begins = 0, ends = 0;
  float last = -1;
  p->OnBeginPinchListener = [&] { ++begins; };
  p->OnPinchingListener = [&](float v) { last = v; };
  p->OnEndPinchListener = [&] { ++ends; };
  // Fingers 100 px apart spreading to 400 px: +300 px at the default coefficient is 1.
  engine::InputSimulator::Pinch({400, 300}, 100, 400, 0.5f);
  w.Ticks(45);
  EXPECT_EQ(begins, 1);
  EXPECT_NEAR(last, 1.0f, 0.02f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(p->IsPinching());

  // Back to where they began: 0.
  engine::InputSimulator::Pinch({400, 300}, 200, 200, 0.2f);
  w.Ticks(30);
  EXPECT_NEAR(last, 0.0f, 1e-4f);
  // A missing listener is skipped.
  p->OnPinchingListener = nullptr;
  engine::InputSimulator::Pinch({400, 300}, 100, 200, 0.2f);
  w.Ticks(30);
  EXPECT_EQ(ends, 3);
}

TEST(PinchInput, CursorClampsTheMouseAndNoTouchReadsNone) {
  engine::TestWorld w;
  engine::Screen::SetResolution(800, 600, false);
  engine::InputSimulator::MoveMouse(1000, -20);
  w.Tick();
  const engine::Vector3 c = Zel_Input::CursorPosition();
  EXPECT_EQ(c.x, 800);
  EXPECT_EQ(c.y, 0);
  EXPECT_EQ(TouchUtility::GetTouch(), TouchUtility::TouchInfo::None);
  EXPECT_EQ(TouchUtility::GetTouchPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_FALSE(Zel_Input::IsCursorInput());
  EXPECT_FALSE(Zel_Input{}.IsTouchPlatform());  // a desktop run reads the mouse
}

// The editor has no touch screen: the left mouse button is the touch, by its edge first
// (press, then held, then release), and the position is the mouse's only while it touches.
TEST(PinchInput, InTheEditorTheLeftMouseButtonIsTheTouch) {
  engine::TestWorld w;
  engine::Application::SetIsEditor(true);
  engine::InputSimulator::SetAutoRun(false);
  struct Step {
    int buttons;
    engine::Vector2 mouse;
    TouchUtility::TouchInfo touch;
    engine::Vector3 position;
  };
  using TI = TouchUtility::TouchInfo;
  const Step steps[] = {
      {0, {5, 6}, TI::None, {0, 0, 0}},       // no button: no touch, the zero vector
      {1, {10, 20}, TI::Began, {10, 20, 0}},  // pressed this frame
      {1, {30, 40}, TI::Moved, {30, 40, 0}},  // held
      {0, {50, 60}, TI::Ended, {50, 60, 0}},  // released this frame
      {0, {70, 80}, TI::None, {0, 0, 0}},     // idle again
      {1 << 1, {9, 9}, TI::None, {0, 0, 0}},  // the right button is no touch
  };
  for (const Step& s : steps) {
    engine::InputFrame f;
    f.mouseButtons = s.buttons;
    f.mousePosition = s.mouse;
    engine::InputSimulator::Queue(f);
    w.Tick();
    SCOPED_TRACE(s.mouse.x);
    EXPECT_EQ(TouchUtility::GetTouch(), s.touch);
    EXPECT_EQ(TouchUtility::GetTouchPosition(), s.position);
  }
  engine::InputSimulator::SetAutoRun(true);
}

TEST(PinchInput, GyroReportsOnlyWhileEnabledAndDropsRoll) {
  engine::TestWorld w;
  auto* g = engine::GameObject::Create("gyro")->AddComponent<GyroDetector>();
  int calls = 0;
  engine::Quaternion last;
  g->OnAttitudeDetectListener = [&](engine::Quaternion q) {
    ++calls;
    last = q;
  };
  w.Tick();
  EXPECT_EQ(calls, 0);
  g->SetGyroEnable(true);
  engine::Gyroscope gyro;
  gyro.attitude = engine::Quaternion::Euler(10, 20, 30);
  engine::InputSimulator::SetGyro(gyro);
  w.Ticks(2);
  EXPECT_GE(calls, 1);
  EXPECT_NEAR(last.eulerAngles().z, 0, 1e-3f);
  engine::Object::DestroyImmediate(g->gameObject());
  EXPECT_FALSE(engine::Input::gyro().enabled);  // a destroyed detector switches the gyroscope off
}

}  // namespace
}  // namespace Zel::InputSystem
