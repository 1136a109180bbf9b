// The status bonuses: the party leader's achievement bonus summed from the master rows, the skill
// bonus record, and the closeness-maximum bonus only at level 17 with friendship.
#include "client/data/user/unit_status_bonus.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"

namespace Ludra {
namespace {
using master_testing::Row;
using master_testing::TableOf;

// Supplies a small master data set and one unit whose expected bonuses can be worked out by hand.
class UnitStatusBonusTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    // The base set-up runs before any table is installed or player data written.
    MasterFixture::SetUp();
    // Character 7 has friendship, character 8 not; the bonus is 10 percent. Achievements 1..4 raise
    // hp by 5, offense by 7, hp by 11, and something other than statuses.
    auto bonus = [](int id, int type, int status, int count) {
      return Row{{"achievement_bonus_id", std::to_string(id)},
                 {"effect_type", std::to_string(type)},
                 {"effect_status", std::to_string(status)},
                 {"effect_count", std::to_string(count)}};
    };
    auto achievement = [](int id, int bonusId) {
      return Row{{"achievement_id", std::to_string(id)}, {"achievement_bonus_id", std::to_string(bonusId)}};
    };
    // An achievement reaches its effect through its bonus id, here the same number as its own.
    // Bonus 4 has the hp status but effect type 2, and its large count of 100 would show at once
    // if the type were not compared.
    Install({TableOf<MasterCharacter>(
                 {{{"character_id", "7"}, {"is_friendship", "1"}}, {{"character_id", "8"}, {"is_friendship", "0"}}}),
             TableOf<MasterConfig>({{{"config_id", "8"}, {"param", "10"}}}),
             TableOf<MasterAchievementBonus>({bonus(1, 1, 1, 5), bonus(2, 1, 2, 7), bonus(3, 1, 1, 11), bonus(4, 2, 1, 100)}),
             TableOf<MasterAchievement>({achievement(1, 1), achievement(2, 2), achievement(3, 3), achievement(4, 4)})});
    unit.CharacterId = 7;
    unit.Hp = 5000;
    // At 10 percent, 1234 and 999 both leave a fraction, so rounding up or to the nearest would
    // fail for defense: 99.9 must give 99, not 100.
    unit.Offense = 1234;
    unit.Defense = 999;
    unit.Speed = 30;
  }
  static CharacterInfo Character(int32_t id, int32_t level) {
    CharacterInfo c;
    c.CharacterId = id;
    c.FriendlyLevel = level;
    return c;
  }
  static AchievementInfo Achievement(int32_t id) {
    AchievementInfo a;
    a.AchievementId = id;
    return a;
  }
  UnitModel unit;
};

TEST_F(UnitStatusBonusTest, ClosenessBonusOnlyAtLevelSeventeenWithFriendship) {
  struct Case {
    const char* what;
    std::vector<CharacterInfo> held;
    int32_t characterId;
    int32_t offense, defense;
  };
  // Each row after the first breaks one condition: the level, the friendship flag, then the record
  // itself, where the player holds character 8 but the unit's is 7.
  const std::vector<Case> cases = {
      {"level 17 with friendship", {Character(7, 17)}, 7, 1234 + 123, 999 + 99},
      {"level 16", {Character(7, 16)}, 7, 1234, 999},
      {"level 17 without friendship", {Character(8, 17)}, 8, 1234, 999},
      {"no record of the character", {Character(8, 17)}, 7, 1234, 999},
  };
  for (const auto& c : cases) {
    DataManager::MutablePlayerData().CharacterList = c.held;
    int32_t offense = unit.Offense, defense = unit.Defense;
    // The record argument is left out, so the calculator must find the character in the list set
    // just above.
    UnitStatusBonusCalculator::AddFriendlyMaxBonusUnitStatus(c.characterId, unit, offense, defense);
    EXPECT_EQ(offense, c.offense) << c.what;
    EXPECT_EQ(defense, c.defense) << c.what;
  }
  // A given record is used as it is; the bonus comes from the base, not the running total.
  const CharacterInfo given = Character(7, 17);
  // The starting total of 5000 differs from the base offense on purpose: 10 percent of the base
  // adds 123, while 10 percent of the total would add 500.
  int32_t offense = 5000, defense = 0;
  UnitStatusBonusCalculator::AddFriendlyMaxBonusUnitStatus(7, unit, offense, defense, &given);
  EXPECT_EQ(offense, 5123);
  EXPECT_EQ(defense, 99);
}

TEST_F(UnitStatusBonusTest, TotalsRunLeaderThenSkillThenClosenessAndLeaveHpAndSpeedToTheFirstTwo) {
  DataManager::MutablePlayerData().CharacterList = {Character(7, 17)};
  // Achievement 2, the only one raising offense, is left out, so the leader step must leave
  // offense at 1234.
  DataManager::MutablePlayerData().AchievementList = {Achievement(1), Achievement(3), Achievement(4)};
  int32_t hp = unit.Hp, offense = unit.Offense, defense = unit.Defense, speed = unit.Speed;
  // The null list stands for the player's own achievements, set two lines up.
  UnitStatusBonusCalculator::AddAchievementPartyLeaderBonusUnitStatus(nullptr, hp, offense, defense, speed);
  EXPECT_EQ(hp, 5000 + 5 + 11) << "the player's own achievements; type 2 does not count";
  EXPECT_EQ(offense, 1234);
  // Four different values show a bonus added to the wrong status.
  UnitStatusBonusCalculator::AddSkillBonusUnitStatus(UnitStatusValues{1, 2, 3, 4}, hp, offense, defense, speed);
  UnitStatusBonusCalculator::AddFriendlyMaxBonusUnitStatus(7, unit, offense, defense);
  // 5016 after the leader step plus 1 from the skill; closeness takes no hp argument.
  EXPECT_EQ(hp, 5017);
  EXPECT_EQ(offense, 1234 + 2 + 123);
  // 999 base, 3 from the skill and 99 from closeness; the 99 is a tenth of 999, not of the 1002
  // reached by then.
  EXPECT_EQ(defense, 999 + 3 + 99);
  EXPECT_EQ(speed, 34);

  // A pointer to an empty list is not null, so the three achievements the player holds must not be
  // used instead.
  const std::vector<AchievementInfo> none;
  EXPECT_EQ(UnitStatusBonusCalculator::GetAchievementBonusEffectValue(1, 1, &none), 0) << "an empty list is not the player's";
  // 9 has no master row, so only achievement 2 counts and gives 7.
  const std::vector<AchievementInfo> listed = {Achievement(2), Achievement(9)};
  EXPECT_EQ(UnitStatusBonusCalculator::GetAchievementBonusEffectValue(1, 2, &listed), 7) << "an unknown achievement adds 0";
}

// Builds the bonus record from the unit alone and expects the closeness bonus in it: 1234 + 123 =
// 1357 and 999 + 99 = 1098, with hp and speed at their base.
TEST_F(UnitStatusBonusTest, TheUnitsAddedBonusRecordUsesTheSameRules) {
  DataManager::MutablePlayerData().CharacterList = {Character(7, 17)};
  const UnitAddedBonusStatus s(unit);  // a default-built unit: no skills, so no skill bonus
  EXPECT_EQ(s.Hp, 5000);
  EXPECT_EQ(s.Offense, 1357);
  EXPECT_EQ(s.Defense, 1098);
  EXPECT_EQ(s.Speed, 30);
}

}  // namespace
}  // namespace Ludra
