// The closeness information screen's gauge and its acquired units.
#include "client/features/character/closeness_information_models.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

class ClosenessInformationTest : public master_testing::MasterFixture {
 protected:
  void TearDown() override {
    // Drops the units a test added to the shared player data before the base fixture is torn down.
    DataManager::SetPlayerData(std::nullopt);
    MasterFixture::TearDown();
  }
};

TEST(ClosenessInformationGauge, FullAtTheMaximumElsePointsOverAHundred) {
  struct Case {
    int32_t level, point;
    float value;
  };
  // The pair at level 17 shows that points are ignored there. Level 16 with 99 points stays at
  // 0.99, so only the maximum level itself is forced to full.
  const Case cases[] = {{17, 0, 1.0f}, {17, 45, 1.0f}, {3, 45, 0.45f}, {1, 0, 0.0f}, {16, 99, 0.99f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ClosenessInformationRules::GaugeValue(c.level, c.point), c.value) << c.level;
}

TEST_F(ClosenessInformationTest, AcquiredUnitsAreTheCharactersOwnByRarityAscending) {
  // Rarities are out of step with the ids, so a result in list order would fail. Unit 103 has the
  // lowest rarity but belongs to character 2, so it would come first if the character filter were
  // lost.
  Install({TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}, {"rarity", "5"}},
                                {{"unit_id", "102"}, {"character_id", "1"}, {"rarity", "3"}},
                                {{"unit_id", "103"}, {"character_id", "2"}, {"rarity", "1"}},
                                {{"unit_id", "104"}, {"character_id", "1"}, {"rarity", "4"}}})});
  auto& player = DataManager::MutablePlayerData();
  for (int32_t id : {101, 102, 103, 104}) {
    UnitInfo u{};
    u.UnitId = id;
    u.Level = 1;
    player.UnitList.push_back(u);
  }
  std::vector<int32_t> ids;
  for (const auto& u : ClosenessInformationRules::AcquiredUnits(1)) ids.push_back(u->UnitId);
  // Rarities 3, 4 and 5 in that order.
  EXPECT_EQ(ids, (std::vector<int32_t>{102, 104, 101}));
  // No unit row belongs to character 9, which gives an empty list.
  EXPECT_TRUE(ClosenessInformationRules::AcquiredUnits(9).empty());
}

}  // namespace
}  // namespace Ludra
