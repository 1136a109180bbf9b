#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace engine {
namespace {

using Mode = CanvasScaler::ScaleMode;
using Match = CanvasScaler::ScreenMatchMode;

struct ScaleCase {
  std::string what;
  Vector2 reference;
  Match match;
  float matchWidthOrHeight;
  Vector2 screen;
  float scale;
};

TEST(EngineUiCanvasScaler, ScaleWithScreenSizeByEachMatchMode) {
  // Ratios by hand: 1138 / 1920 = 0.5927083, 641 / 1080 = 0.5935185; 1600 / 800 = 2, 300 / 600 = 0.5.
  const std::vector<ScaleCase> cases{
      {"width of a 16:9 layout on a smaller 16:9 screen", {1920, 1080}, Match::MatchWidthOrHeight, 0, {1138, 641}, 0.5927083f},
      {"height of it", {1920, 1080}, Match::MatchWidthOrHeight, 1, {1138, 641}, 0.5935185f},
      {"expand takes the smaller ratio", {1920, 1080}, Match::Expand, 0, {1138, 641}, 0.5927083f},
      {"shrink takes the larger ratio", {1920, 1080}, Match::Shrink, 0, {1138, 641}, 0.5935185f},
      {"expand on the 800 x 450 screen", {1920, 1080}, Match::Expand, 0, {800, 450}, 0.4166667f},
      {"halving and doubling cancel out halfway", {800, 600}, Match::MatchWidthOrHeight, 0.5f, {1600, 300}, 1.0f},
      {"a quarter of the way in log space", {800, 600}, Match::MatchWidthOrHeight, 0.25f, {1600, 300}, 1.4142135f},
      {"the match is clamped to 0..1", {800, 600}, Match::MatchWidthOrHeight, 3, {1600, 300}, 0.5f},
      {"expand on a wide screen", {800, 600}, Match::Expand, 0, {1600, 300}, 0.5f},
      {"shrink on a wide screen", {800, 600}, Match::Shrink, 0, {1600, 300}, 2.0f},
      {"a reference without area", {0, 600}, Match::Expand, 0, {1600, 300}, 1.0f},
  };
  TestWorld w;
  for (const ScaleCase& c : cases) {
    CanvasScaler& s = *GameObject::Create("Scaler")->AddComponent<CanvasScaler>();
    s.uiScaleMode = Mode::ScaleWithScreenSize;
    s.referenceResolution = c.reference;
    s.screenMatchMode = c.match;
    s.matchWidthOrHeight = c.matchWidthOrHeight;
    EXPECT_NEAR(s.ComputeScale(c.screen), c.scale, 1e-5) << c.what;
  }
}

TEST(EngineUiCanvasScaler, ConstantPixelAndPhysicalSizes) {
  TestWorld w;
  CanvasScaler& s = *GameObject::Create("Scaler")->AddComponent<CanvasScaler>();
  s.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(s.ComputeScale({800, 450}), 1.5f);
  EXPECT_FLOAT_EQ(s.ComputeReferencePixelsPerUnit(), 100.0f);
  // 160 dpi (the device's default) over 72 points an inch; sprites at 96 dpi: 100 x 72 / 96.
  s.uiScaleMode = Mode::ConstantPhysicalSize;
  EXPECT_NEAR(s.ComputeScale({800, 450}), 160.0f / 72.0f, 1e-5);
  EXPECT_FLOAT_EQ(s.ComputeReferencePixelsPerUnit(), 75.0f);
  s.physicalUnit = CanvasScaler::Unit::Centimeters;
  EXPECT_NEAR(s.ComputeScale({800, 450}), 160.0f / 2.54f, 1e-3);
  // A screen that reports no dots per inch counts the fallback.
  Screen::SetDpi(0);
  s.physicalUnit = CanvasScaler::Unit::Inches;
  EXPECT_FLOAT_EQ(s.ComputeScale({800, 450}), 96.0f);
}

// A 1920 x 1080 layout with a button near the lower-right corner, on a camera canvas that scales
// with the screen; the screen shrinks to 1138 x 641 (what a lower quality gives a 1920 x 1080
// device).
struct ScaledLayout {
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  Button* corner = nullptr;
  int clicks = 0;

  ScaledLayout() {
    canvas = testing::MakeScreenCanvas("Screen");
    scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = Mode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->screenMatchMode = Match::Expand;
    corner = testing::MakeButton("Corner", canvas->transform(), {880, -480}, {100, 100});
    corner->onClick.AddListener([this] { ++clicks; });
  }
};

TEST(EngineUiCanvasScaler, ARootCanvasFollowsTheScreenAndItsButtonsStayOnIt) {
  TestWorld w;
  ScaledLayout l;
  w.Ticks(1);
  EXPECT_FLOAT_EQ(l.canvas->scaleFactor(), 1.0f);
  Screen::SetResolution(1138, 641, true);
  w.Ticks(1);
  const float s = 1138.0f / 1920.0f;
  EXPECT_FLOAT_EQ(l.canvas->scaleFactor(), s);
  // The canvas is the screen over the scale: 1920 wide and 641 x 1920 / 1138 = 1081.48 high.
  EXPECT_NEAR(l.canvas->rectTransform()->rect().width, 1920, 1e-2);
  EXPECT_NEAR(l.canvas->rectTransform()->rect().height, 1081.476f, 1e-2);
  Vector2 p;
  ASSERT_TRUE(InputSimulator::ScreenPointOf(l.corner->gameObject(), p));
  EXPECT_NEAR(p.x, 569 + 880 * s, 0.05);
  EXPECT_NEAR(p.y, 320.5f - 480 * s, 0.05);
  EXPECT_TRUE(testing::Tap(l.corner));
  w.Ticks(2);
  EXPECT_EQ(l.clicks, 1);

  // Back at full size the scale is 1 again; a disabled scaler leaves scale 1 too.
  Screen::SetResolution(800, 450, true);
  w.Ticks(1);
  EXPECT_NEAR(l.canvas->scaleFactor(), 800.0f / 1920.0f, 1e-6);
  l.scaler->SetEnabled(false);
  w.Ticks(1);
  EXPECT_FLOAT_EQ(l.canvas->scaleFactor(), 1.0f);
}

TEST(EngineUiCanvasScaler, ANestedCanvasTakesItsRootsScaleNotItsOwnScalers) {
  TestWorld w;
  ScaledLayout l;
  Canvas* inner = testing::MakeCanvas("Inner", "Default", 1, l.canvas->transform());
  auto* own = inner->gameObject()->AddComponent<CanvasScaler>();
  own->uiScaleMode = Mode::ConstantPixelSize;
  own->scaleFactor = 3;
  Screen::SetResolution(800, 450, true);
  w.Ticks(1);
  EXPECT_NEAR(inner->scaleFactor(), 800.0f / 1920.0f, 1e-6);
  EXPECT_NEAR(l.canvas->scaleFactor(), 800.0f / 1920.0f, 1e-6);
}

class FirstSeenAtTheEnd : public MonoBehaviour {};

TEST(EngineUiCanvasScaler, AnEngineTornDownFromAnExitHandlerStillPutsItsCanvasesAway) {
  // A fresh process (not a fork of this one), so that the canvas tables are first made after
  // the handler is registered and the process's end takes them before the world. The scaler,
  // put away, walks up past a kind of component no frame has looked at yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static TestWorld* world = nullptr;
        world = new TestWorld;
        std::atexit([] { delete world; });
        GameObject* holder = GameObject::CreateUI("Holder");
        ScaledLayout l;
        l.canvas->transform()->SetParent(holder->transform(), false);
        world->Ticks(1);
        holder->AddComponent<FirstSeenAtTheEnd>();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
