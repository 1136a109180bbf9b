// The closeness level: gauge values, the maximum level and the points gained between readings.
#include "client/data/user/friendly_level.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

class FriendlyLevelTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Levels 1..5: need 100, 100, 120, 0, then 5 is the maximum (no row 6).
    auto row = [](int level, int need) {
      return master_testing::Row{{"level", std::to_string(level)}, {"point_max", std::to_string(need)}};
    };
    Install({master_testing::TableOf<MasterFriendlyLevel>({row(1, 100), row(2, 100), row(3, 120), row(4, 0), row(5, 50)})});
  }
};

TEST_F(FriendlyLevelTest, GaugeIsFullAtTheMaximumZeroWithoutANeedAndUnclampedOtherwise) {
  struct Case {
    int32_t level, point;
    float value;
  };
  const Case cases[] = {{1, 0, 0.0f}, {1, 50, 0.5f}, {3, 30, 30.0f / 120.0f}, {2, 150, 1.5f}, {4, 10, 0.0f},
                        {5, 0, 1.0f}, {5, 49, 1.0f}};
  for (const auto& c : cases) EXPECT_EQ(FriendlyLevelCalculator::GetLevelPointSliderValue(c.level, c.point), c.value) << c.level;
  EXPECT_TRUE(FriendlyLevelCalculator::IsMaxLevel(5));
  EXPECT_FALSE(FriendlyLevelCalculator::IsMaxLevel(4));
  EXPECT_FALSE(FriendlyLevelCalculator::GetFriendlyLevel(6));
  EXPECT_EQ(FriendlyLevelCalculator::GetFriendlyLevel(3)->point_max, 120);
}

TEST_F(FriendlyLevelTest, PointsGainedWalkTheLevelsBetween) {
  struct Case {
    int32_t beforeLevel, beforePoint, currentLevel, currentPoint, gained;
  };
  const Case cases[] = {
      {2, 30, 4, 10, 200},  // (100 - 30) + 120 + 10
      {2, 30, 2, 10, -20},  // the same level with fewer points: not clamped
      {1, 40, 2, 0, 60},    // one level up with no points yet
      {1, 0, 5, 7, 327},    // 100 + 100 + 120 + 0 + 7
  };
  for (const auto& c : cases)
    EXPECT_EQ(FriendlyLevelCalculator::GetBeforeToCurrentUpPoint(c.beforeLevel, c.beforePoint, c.currentLevel, c.currentPoint),
              c.gained)
        << c.beforeLevel << "/" << c.beforePoint << " -> " << c.currentLevel << "/" << c.currentPoint;
  EXPECT_EQ(FriendlyLevelCalculator::GetBeforeToCurrentUpPoint(4, 0, 3, 50), 0);
  EXPECT_TRUE(world_->LogContains("went down"));
}

// The demo content's closeness table agrees with the fixed values of the closeness screens: 17
// levels of 100 points each.
TEST_F(FriendlyLevelTest, TheDemoContentAgreesWithTheClosenessScreensConstants) {
  Install({mdbuild::ReadTable(std::string(LUDRA_DEMO_CONTENT) + "/master/master_friendly_level.csv")});
  for (int32_t level = 1; level <= FriendlyLevelConstants::MaxFriendlyLevel; ++level) {
    auto row = FriendlyLevelCalculator::GetFriendlyLevel(level);
    ASSERT_TRUE(row) << level;
    EXPECT_EQ(row->point_max, FriendlyLevelConstants::LevelUpNeedPoint) << level;
    EXPECT_EQ(FriendlyLevelCalculator::IsMaxLevel(level), level == FriendlyLevelConstants::MaxFriendlyLevel) << level;
  }
}

// The closeness record's flags: the earned-today marks by their value 1, the maximum at 17.
TEST(FriendlyLevelCharacterInfo, FlagsAndTheMaximumLevel) {
  CharacterInfo info{};
  info.SingleDoneFlg = 1;
  info.MultiDoneFlg = 2;
  for (const auto& [level, isMax] : {std::pair{16, false}, std::pair{17, true}, std::pair{18, false}}) {
    info.FriendlyLevel = level;
    const CharacterInfoModel model(info);
    EXPECT_EQ(model.IsFriendlyLevelMax(), isMax) << level;
    EXPECT_TRUE(model.IsSingleDoneFlg());
    EXPECT_FALSE(model.IsMultiDoneFlg());
  }
}

}  // namespace
}  // namespace Ludra
