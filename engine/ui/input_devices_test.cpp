/*
 * Feeds made-up keyboard, mouse, sensor and text-entry input into the engine and checks what the
 * Input and TouchScreenKeyboard queries answer. The first test collects readings frame by frame
 * through a behaviour, because the simulator calls there run frames by themselves; later it
 * switches auto-run off, queues a frame and ticks the world by hand. The sensor and keyboard tests
 * inject a value and read it back without a tick.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/ui_test_util.h"

namespace engine {
namespace {

// Reads the named inputs once per frame, as a game behaviour would.
class AxisReader : public MonoBehaviour {
 public:
  std::vector<float> horizontal;
  std::vector<std::string> fire;  // "down", "held", "up" or "-"
  void Update() override {
    horizontal.push_back(Input::GetAxis("Horizontal"));
    // Down is asked first because a button also reads as held on the frame it goes down.
    fire.push_back(Input::GetButtonDown("Fire1") ? "down"
                   : Input::GetButtonUp("Fire1") ? "up"
                   : Input::GetButton("Fire1")   ? "held"
                                                 : "-");
  }
};

TEST(EngineInputNamed, KeysMouseAndInjectedValuesDriveAxesAndButtons) {
  TestWorld w;
  auto* r = GameObject::Create("reader")->AddComponent<AxisReader>();
  // The readings from this frame are thrown away, so that the expected vectors start at the first
  // simulated frame.
  w.Tick();
  r->horizontal.clear();
  r->fire.clear();
  // A key press is a down frame and an up frame, and the simulator runs one frame more.
  InputSimulator::PressKey(KeyCode::D);              // +1 for a frame, then 0
  InputSimulator::PressKey(KeyCode::LeftArrow);      // -1
  InputSimulator::HoldAxis("Horizontal", 0.25f, 2);  // an injected stick value wins over keys
  // The nine values are three per call: 1, 0, 0 for D, then -1, 0, 0 for the arrow, then two held
  // frames and the release for the injected axis.
  EXPECT_EQ(r->horizontal, (std::vector<float>{1, 0, 0, -1, 0, 0, 0.25f, 0.25f, 0}));

  r->fire.clear();
  InputSimulator::MouseClick(10, 10, 0);  // mouse 0 is one of Fire1's keys
  InputSimulator::HoldButton("Fire1", 3);
  // The click supplies the first three entries; the three-frame hold supplies one down, two held
  // and a closing up.
  EXPECT_EQ(r->fire, (std::vector<std::string>{"down", "up", "-", "down", "held", "held", "up"}));

  // Sets the position that the next frame's movement is measured from: (100, 50) to (130, 40) is
  // (30, -10), which the mouse axes report at a tenth, as 3 and -1.
  InputSimulator::MoveMouse(100, 50);
  InputFrame f;
  f.mousePosition = {130, 40};
  f.scrollDelta = {0, 2};
  InputSimulator::SetAutoRun(false);
  InputSimulator::Queue(f);
  w.Tick();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);

  EXPECT_THROW(Input::GetAxis("Throttle"), std::invalid_argument);
  EXPECT_THROW(InputSimulator::HoldButton("Throttle"), std::invalid_argument);
  // The first key list drives the axis negative, so holding Z reads -1; the name works as a button
  // too.
  Input::DefineAxis("Throttle", {KeyCode::Z}, {KeyCode::X});
  InputFrame held;
  held.keysHeld = {KeyCode::Z};
  InputSimulator::Queue(held);
  w.Tick();
  EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), -1.0f);
  EXPECT_TRUE(Input::GetButton("Throttle"));
  Input::ResetInputAxes();
  EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.0f);
  EXPECT_FALSE(Input::GetButtonUp("Throttle"));  // a reset is no release
}

TEST(EngineInputSensors, InjectedValuesReadOnlyWhileEnabled) {
  TestWorld w;
  EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, -1}));  // lying flat
  InputSimulator::SetAcceleration({0.1f, -0.9f, -0.2f});
  EXPECT_EQ(Input::acceleration(), (Vector3{0.1f, -0.9f, -0.2f}));
  // One acceleration event is on offer, so index 0 mirrors the current value and index 1 is out of
  // range.
  EXPECT_EQ(Input::GetAccelerationEvent(0).acceleration, Input::acceleration());
  EXPECT_THROW(Input::GetAccelerationEvent(1), std::out_of_range);

  Gyroscope g;
  g.attitude = Quaternion::Euler({10, 20, 30});
  g.rotationRate = {1, 2, 3};
  g.enabled = true;  // not the simulator's to decide
  InputSimulator::SetGyro(g);
  EXPECT_FALSE(Input::gyro().enabled);
  EXPECT_EQ(Input::gyro().attitude, Quaternion::identity());
  EXPECT_EQ(Input::gyro().rotationRate, Vector3{});
  // Enabling reveals the values injected earlier; they were kept while the getter answered
  // identity and zero.
  Input::SetGyroEnabled(true);
  EXPECT_EQ(Input::gyro().attitude, g.attitude);
  EXPECT_EQ(Input::gyro().rotationRate, (Vector3{1, 2, 3}));

  Compass c;
  c.trueHeading = 270;
  c.magneticHeading = 268;
  InputSimulator::SetCompass(c);
  EXPECT_FLOAT_EQ(Input::compass().trueHeading, 0);
  Input::SetCompassEnabled(true);
  EXPECT_FLOAT_EQ(Input::compass().trueHeading, 270);
  InputSimulator::SetDeviceOrientation(DeviceOrientation::Portrait);
  EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::Portrait);
}

TEST(EngineInputIme, CompositionAndOnScreenKeyboard) {
  TestWorld w;
  EXPECT_EQ(Input::imeCompositionMode(), IMECompositionMode::Auto);
  Input::SetImeCompositionMode(IMECompositionMode::On);
  InputSimulator::SetComposition("かな");
  EXPECT_EQ(Input::compositionString(), "かな");
  EXPECT_TRUE(Input::imeIsSelected());
  Input::SetCompositionCursorPos({12, 34});
  EXPECT_EQ(Input::compositionCursorPos(), (Vector2{12, 34}));

  EXPECT_FALSE(TouchScreenKeyboard::visible());
  EXPECT_EQ(TouchScreenKeyboard::area(), Rect{});
  EXPECT_FALSE(InputSimulator::KeyboardDone());  // nothing is shown
  auto k = TouchScreenKeyboard::Open("name", TouchScreenKeyboard::Type::Default, true, false, false, "your name");
  EXPECT_TRUE(TouchScreenKeyboard::visible());
  EXPECT_GT(TouchScreenKeyboard::area().height, 0);
  EXPECT_TRUE(InputSimulator::KeyboardText("Ludra"));
  EXPECT_TRUE(InputSimulator::KeyboardDone());
  // The handle outlives the closed keyboard and still carries its final text and status.
  EXPECT_EQ(k->text, "Ludra");
  EXPECT_EQ(k->status, TouchScreenKeyboard::Status::Done);
  EXPECT_FALSE(TouchScreenKeyboard::visible());

  auto first = TouchScreenKeyboard::Open("");
  auto second = TouchScreenKeyboard::Open("");  // a new keyboard takes the focus
  EXPECT_EQ(first->status, TouchScreenKeyboard::Status::LostFocus);
  EXPECT_TRUE(InputSimulator::KeyboardCancel());
  EXPECT_EQ(second->status, TouchScreenKeyboard::Status::Canceled);
}

}  // namespace
}  // namespace engine
