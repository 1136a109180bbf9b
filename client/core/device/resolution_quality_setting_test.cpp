/*
 * Pins down the numbers of the quality settings: the size table with its rounding, the record-once
 * rule, the frames waited and the frame rates. Later tests cover the digit and boolean helpers,
 * the memory figure and the mesh copy. The cases that touch the screen, the logs or the
 * application create a TestWorld first.
 */
#include "client/core/device/resolution_quality_setting.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

// The quality state is static and outlives a test, so it is cleared on both sides of each one.
class ResolutionQuality : public ::testing::Test {
 protected:
  void SetUp() override { ResolutionQualitySetting::ResetForTests(); }
  void TearDown() override { ResolutionQualitySetting::ResetForTests(); }
};

TEST_F(ResolutionQuality, NothingRecordedGivesZeroSize) {
  for (Quality q : {Quality::EnergySaving, Quality::Normal, Quality::Highest})
    EXPECT_EQ(ResolutionQualitySetting::GetResolution(q), (IntSize{0, 0}));
}

// The heights of 641 and 451 are intended: the float rate for 450 / 750 is slightly above 0.6, so
// 750 times it passes 450 and ceil gives 451, while 1334 times it is about 800.4 and gives 801.
// The last case shows that an unknown quality falls back to energy saving.
TEST_F(ResolutionQuality, ResolutionTableKeepsTheSinglePrecisionRounding) {
  struct Case {
    IntSize initial;
    Quality quality;
    IntSize expected;
  };
  const Case cases[] = {
      {{1920, 1080}, Quality::EnergySaving, {800, 450}},   {{1920, 1080}, Quality::Normal, {1138, 641}},
      {{1920, 1080}, Quality::Highest, {1920, 1080}},      {{1280, 720}, Quality::Highest, {1334, 750}},
      {{1334, 750}, Quality::EnergySaving, {801, 451}},    {{1334, 750}, Quality::Normal, {1139, 641}},
      {{1920, 1080}, static_cast<Quality>(7), {800, 450}},
  };
  for (const Case& c : cases) {
    // Without this the second case's size would be refused, as one is already recorded.
    ResolutionQualitySetting::ResetForTests();
    ResolutionQualitySetting::SetInitialResolution(c.initial.width, c.initial.height);
    EXPECT_EQ(ResolutionQualitySetting::GetResolution(c.quality), c.expected)
        << c.initial.width << "x" << c.initial.height << " quality " << static_cast<int>(c.quality);
  }
}

TEST_F(ResolutionQuality, SecondRecordingLogsAndKeepsTheFirstPair) {
  engine::TestWorld w;
  ResolutionQualitySetting::SetInitialResolution(1280, 720);
  ResolutionQualitySetting::SetInitialDisplaySystemResolution(2560, 1440);
  // Drops what was logged so far, so that the count below covers just the two refused calls.
  w.ClearLogs();
  ResolutionQualitySetting::SetInitialResolution(1920, 1080);
  ResolutionQualitySetting::SetInitialDisplaySystemResolution(1, 1);
  EXPECT_EQ(ResolutionQualitySetting::InitialResolution(), (IntSize{1280, 720}));
  EXPECT_EQ(ResolutionQualitySetting::InitialDisplaySystemResolution(), (IntSize{2560, 1440}));
  int errors = 0;
  // The comparison adds 1 for an error and 0 for another log type.
  for (const auto& l : w.logs()) errors += l.type == engine::LogType::Error;
  EXPECT_EQ(errors, 2);
}

TEST_F(ResolutionQuality, SetResolutionChangesTheScreenAndWaitsWholeFrames) {
  engine::TestWorld w;
  // From 1080 high, Highest keeps the initial size, which is the size the screen is given next.
  ResolutionQualitySetting::SetInitialResolution(1920, 1080);
  engine::Screen::SetResolution(1920, 1080, true);
  // Already at the computed size: ends at once, only the quality changes.
  engine::Steps same = ResolutionQualitySetting::SetResolution(Quality::Highest, 3);
  EXPECT_FALSE(same.MoveNext());
  EXPECT_EQ(ResolutionQualitySetting::CurrentQuality(), Quality::Highest);

  struct Case {
    float waitFrame;
    int frames;
  };
  // Fractions round up to whole frames; zero and negative waits still change the screen but yield
  // nothing.
  for (Case c : {Case{2.5f, 3}, Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
    // Puts the screen back, because a screen left at 1138 x 641 would end the next round early
    // with no frames.
    engine::Screen::SetResolution(1920, 1080, true);
    engine::Steps s = ResolutionQualitySetting::SetResolution(Quality::Normal, c.waitFrame);
    int frames = 0;
    while (s.MoveNext()) ++frames;
    EXPECT_EQ(frames, c.frames) << c.waitFrame;
    EXPECT_EQ(engine::Screen::width(), 1138);
    EXPECT_EQ(engine::Screen::height(), 641);
  }
  // The loop left Normal as the current quality, so the current size is the Normal one.
  EXPECT_EQ(ResolutionQualitySetting::GetCurrentResolution(), (IntSize{1138, 641}));
}

TEST_F(ResolutionQuality, FrameRateFollowsQuality) {
  engine::TestWorld w;
  const std::pair<Quality, int> cases[] = {{Quality::EnergySaving, 30}, {Quality::Normal, 60}, {Quality::Highest, 60}};
  for (auto [q, fps] : cases) {
    ResolutionQualitySetting::SetTargetFrameRate(q);
    EXPECT_EQ(engine::Application::targetFrameRate(), fps);
  }
}

TEST(IntConvert, DigitsAndBooleans) {
  // The values on both sides of a power of ten show where a digit is added; -5 never enters the
  // loop and counts as one digit.
  const std::pair<int64_t, int> digits[] = {{0, 1}, {-5, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {1000, 4}};
  for (auto [v, d] : digits) EXPECT_EQ(IntConvertUtility::GetDigit(v), d) << v;
  EXPECT_TRUE(IntConvertUtility::ToBoolean(1));
  // Only exactly 1 is true, unlike the language's own conversion, where 2 would be true too.
  EXPECT_FALSE(IntConvertUtility::ToBoolean(2));
  EXPECT_FALSE(IntConvertUtility::ToBoolean(0));
}

}  // namespace
}  // namespace Ludra

#include "client/core/device/device_helpers.h"
#include "engine/ui/graphic.h"

namespace Ludra {
namespace {

TEST(DeviceHelpers, MemoryFigureAndMeshCopy) {
  engine::TestWorld w;
  // The editor flag decides whether the process status is read at all, so both settings are tried.
  engine::Application::SetIsEditor(false);
  EXPECT_GT(ProcessMemoryInfo::GetUsePhysicsMemSize(), 0u);
  engine::Application::SetIsEditor(true);
  EXPECT_EQ(ProcessMemoryInfo::GetUsePhysicsMemSize(), 0u);
  engine::Application::SetIsEditor(false);

  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices.resize(2);
  mesh->vertices[1].position = {1, 2, 3};
  // The cache shares the mesh but copies its vertex data, so edits to the cache stay apart until
  // they are written back.
  MeshDataCache cache(mesh);
  ASSERT_EQ(cache.vertices.size(), 2u);
  EXPECT_EQ(cache.vertices[1], (engine::Vector3{1, 2, 3}));
  cache.vertices[0] = {5, 5, 5};
  cache.normals[0] = {0, 1, 0};
  EXPECT_EQ(mesh->vertices[0].position, (engine::Vector3{0, 0, 0}));  // a copy until Update
  cache.Update();
  EXPECT_EQ(mesh->vertices[0].position, (engine::Vector3{5, 5, 5}));
  EXPECT_EQ(mesh->vertices[0].normal, (engine::Vector3{0, 1, 0}));
}

}  // namespace
}  // namespace Ludra
