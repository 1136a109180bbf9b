/*
 * Checks the gauge's clamping and sound timing, the gradient's colours at the ends of a bar, and
 * the radar chart's geometry. Sounds are read back from the list the sound manager records, and
 * time passes only through world ticks. Mesh tests force a canvas update before they look at the
 * vertices, since changes wait for a rebuild.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/gauges.h"
#include "engine/game_object.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;

namespace {

class GaugesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
    // The recorded list is static and would otherwise still hold the sounds of an earlier test.
    LudraSoundManager::ClearRecordedSystemSe();
  }
  std::vector<SeDefine::System> Sounds() {
    std::vector<SeDefine::System> out;
    for (auto& r : LudraSoundManager::RecordedSystemSe()) out.push_back(r.se);
    return out;
  }
  TestWorld world;
  Canvas* canvas = nullptr;
};

TEST_F(GaugesTest, GaugeClampsTicksAtMostOncePerSpanAndLevelsUpWhenFull) {
  GameObject* g = MakeRect("Gauge", canvas->transform(), {}, {400, 40});
  auto* up = MakeRect("Up", g->transform())->AddComponent<Slider>();
  auto* cur = MakeRect("Current", g->transform())->AddComponent<Slider>();
  auto* view = g->AddComponent<LudraGaugeViewBase>();
  view->_upGaugeSlider = up;
  view->_currentGaugeSlider = cur;
  // Clamped to 0, and the first tick plays even though the bar hasn't moved.
  view->SetCurrentGaugeSliderValue(-0.5f, true);
  EXPECT_EQ(cur->value(), 0.0f);
  view->SetCurrentGaugeSliderValue(0.3f, true);  // within 0.055 s: no second tick
  world.Tick(0.03);
  // Just 0.03 s after the first tick, so this one is silent too.
  view->SetCurrentGaugeSliderValue(0.4f, true);
  world.Tick(0.03);  // 0.06 s: re-armed
  view->SetCurrentGaugeSliderValue(0.5f, true);
  // Four calls, two ticks: the first one and the one after the span had passed.
  EXPECT_EQ(Sounds(), (std::vector<SeDefine::System>{SeDefine::System::ExpGauge, SeDefine::System::ExpGauge}));
  LudraSoundManager::ClearRecordedSystemSe();
  // 1.2 is clamped to 1, which counts as full and brings the level-up sound in place of a tick.
  view->SetUpGaugeGaugeSliderValue(1.2f, true, true);
  EXPECT_EQ(Sounds(), (std::vector<SeDefine::System>{SeDefine::System::CharacterLevelUp}));
  EXPECT_EQ(up->value(), 0.0f);  // the full bar started over
  // With sound off the restart is skipped although isMaxInit is true, so the bar stays at 1.
  view->SetUpGaugeGaugeSliderValue(1.2f, false, true);
  EXPECT_EQ(up->value(), 1.0f);
}

TEST_F(GaugesTest, GradientBlendsAcrossTheDrawnVertices) {
  struct Case {
    const char* what;
    Vector2 size;
    float offH, offV;
    Color left, right;  // expected colours at the left and right vertices (bottom row)
  };
  // The horizontal position plus offset picks the blend. At offset 1 the left end gives 0 + 1 and
  // the right end 1 + 1, cut to 1, so both are red. At zero width the position counts as 0 and the
  // offset of 0.5 gives half red everywhere.
  const Case cases[] = {
      {"plain", {100, 20}, 0, 0, {0, 0, 0, 1}, {1, 0, 0, 1}},
      {"offset 1", {100, 20}, 1, 0, {1, 0, 0, 1}, {1, 0, 0, 1}},
      {"offset -1", {100, 20}, -1, 0, {0, 0, 0, 1}, {0, 0, 0, 1}},
      {"zero width", {0, 20}, 0.5f, 0, {0.5f, 0, 0, 1}, {0.5f, 0, 0, 1}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image* img = MakeImage("Bar" + std::to_string(n++), canvas->transform(), {}, c.size);
    auto* grad = img->gameObject()->AddComponent<LudraGaugeGradation>();
    grad->SetColorLeft({0, 0, 0, 1});
    grad->SetColorRight({1, 0, 0, 1});
    grad->SetGradientOffsetHorizontal(c.offH);
    // The vertical colours stay white, so this axis leaves the expected colours untouched.
    grad->SetGradientOffsetVertical(c.offV);
    Canvas::ForceUpdateCanvases();
    const auto& v = img->mesh().vertices;
    ASSERT_FALSE(v.empty());
    // For the zero-width bar no vertex is further left or right, so both pointers stay on the
    // first one.
    const UIVertex* leftMost = &v[0];
    const UIVertex* rightMost = &v[0];
    for (auto& x : v) {
      if (x.position.x < leftMost->position.x) leftMost = &x;
      if (x.position.x > rightMost->position.x) rightMost = &x;
    }
    // Expected values go through the same Color32 conversion as the mesh, so rounding can't cause
    // a mismatch.
    EXPECT_EQ(leftMost->color, Color32::FromColor(c.left));
    EXPECT_EQ(rightMost->color, Color32::FromColor(c.right));
  }
}

TEST_F(GaugesTest, RadarCornersForFiveAxes) {
  auto* chart = MakeRect("Radar", canvas->transform(), {}, {200, 200})->AddComponent<Zel::UI::Zel_RadarChart>();
  chart->verticesPercentage = {1, 1, 1, 1, 1};
  chart->radius = 100;
  Canvas::ForceUpdateCanvases();
  const auto& v = chart->mesh().vertices;
  // The centre plus five corners, which is why corner i is read at index i + 1 below.
  ASSERT_EQ(v.size(), 6u);
  const Vector2 corners[] = {{0, 100}, {95.1f, 30.9f}, {58.8f, -80.9f}, {-58.8f, -80.9f}, {-95.1f, 30.9f}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(v[static_cast<size_t>(i + 1)].position.x, corners[i].x, 0.05f);
    EXPECT_NEAR(v[static_cast<size_t>(i + 1)].position.y, corners[i].y, 0.05f);
  }
  EXPECT_NEAR(v[1].uv0.x, 0.5f, 1e-5);
  EXPECT_NEAR(v[1].uv0.y, 1.0f, 1e-5);
  // Five triangles of three indices; the last one closes the fan from corner 5 back to corner 1.
  EXPECT_EQ(chart->mesh().indices.size(), 15u);
  EXPECT_EQ(chart->mesh().indices[12], 0);
  EXPECT_EQ(chart->mesh().indices[13], 5);
  EXPECT_EQ(chart->mesh().indices[14], 1);
  // Valid axes are 0 to 4, so 5 and -1 have to be ignored without touching memory outside the
  // list.
  chart->SetVerticesPercentage(5, 0.2f);
  chart->SetVerticesPercentage(-1, 0.2f);
  chart->SetVerticesPercentage(2, 0);
  Canvas::ForceUpdateCanvases();
  // Axis 2 is vertex 3, and at 0 percent it falls onto the centre.
  EXPECT_EQ(chart->mesh().vertices[3].position, (Vector3{0, 0, 0}));
  chart->verticesPercentage = {1, 1};
  // The list was replaced directly, so nothing has marked the chart for a rebuild yet.
  chart->SetAllDirty();
  Canvas::ForceUpdateCanvases();
  // Two axes draw nothing at all, not even the centre vertex.
  EXPECT_EQ(chart->mesh().vertexCount(), 0);
}

}  // namespace
