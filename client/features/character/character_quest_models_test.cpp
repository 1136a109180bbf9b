// The character quest list, the read-unit-story cells and the friendship release popup's names.
#include "client/features/character/character_quest_models.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Dates on either side of the server time 1600000000 set in SetUp: the first has come, the second
// has not.
constexpr const char* kQuestPast = "1500000000";
constexpr const char* kQuestFuture = "1700000000";

Row QuestCharacterRow(int32_t id, int32_t friendship, const char* display, const char* name) {
  return {{"character_id", S(id)}, {"is_friendship", S(friendship)}, {"unacquired_display_date", display}, {"name", name}};
}
Row QuestStoryRow(int32_t id, int32_t character) {
  return {{"character_story_id", S(id)}, {"character_id", S(character)}, {"story_no", "1"}, {"start_date", kQuestPast}};
}

// Holds characters that pass or miss the listing conditions and a unit with episodes on both sides
// of the lock check. The server time is fixed so that date checks do not depend on the day of the
// run.
class CharacterQuestTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    SetServerTime(1'600'000'000);
    // Characters 2, 3 and 4 each miss a single condition: 3 and 4 do have stories, so the flag or
    // the date alone keeps them out. Character 5 stands before 1 so that the sort by id shows.
    // Unit 799 of story 8 has no unit row, and the player does not own it either.
    Install({
        TableOf<MasterCharacter>({QuestCharacterRow(5, 1, kQuestPast, "Five"), QuestCharacterRow(1, 1, kQuestPast, "One"),
                                  QuestCharacterRow(2, 1, kQuestPast, "Two"),       // no stories
                                  QuestCharacterRow(3, 0, kQuestPast, "Three"),     // no closeness
                                  QuestCharacterRow(4, 1, kQuestFuture, "Four")}),  // not shown yet
        TableOf<MasterCharacterStory>(
            {QuestStoryRow(10, 1), QuestStoryRow(11, 1), QuestStoryRow(30, 3), QuestStoryRow(40, 4), QuestStoryRow(50, 5)}),
        TableOf<MasterUnit>({{{"unit_id", "701"}, {"character_id", "5"}, {"rarity", "3"}, {"variation_id", "9"}}}),
        TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "40"}}}),
        TableOf<MasterUnitStory>({{{"unit_story_id", "7"}, {"unit_id", "701"}, {"start_date", kQuestPast}},
                                  {{"unit_story_id", "8"}, {"unit_id", "799"}, {"start_date", kQuestPast}}}),
        TableOf<MasterUnitEpisode>({{{"unit_episode_id", "71"}, {"unit_story_id", "7"}, {"episode_no", "1"}},
                                    {{"unit_episode_id", "72"}, {"unit_story_id", "7"}, {"episode_no", "2"}},
                                    {{"unit_episode_id", "81"}, {"unit_story_id", "8"}, {"episode_no", "1"}}}),
    });
    // Episode 71 has a record and needs limit break 1, which unit 701 has; episode 72 has neither
    // a record nor enough limit break.
    auto& player = DataManager::MutablePlayerData();
    CharacterInfo met{};
    met.CharacterId = 5;
    player.CharacterList = {met};
    UnitInfo unit{};
    unit.UnitId = 701;
    unit.LimitBreak = 1;
    player.UnitList = {unit};
    UnitEpisodeInfo read{};
    read.UnitEpisodeId = 71;
    player.UnitEpisodeList = {read};
  }
  void TearDown() override {
    // DataManager holds the player data outside the fixture, so without this a later test could
    // start with these records.
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
};

// Character 1 is listed though the player has not met it: meeting a character sets IsActive and
// plays no part in the filter.
TEST_F(CharacterQuestTest, ListedAreShownFriendshipCharactersWithStoriesByIdActiveOnceMet) {
  const auto cells = CharacterQuestRules::BuildCellDataList();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].MasterCharacterModel.CharacterId(), 1);
  EXPECT_EQ(cells[0].StoryCount, 2);
  EXPECT_FALSE(cells[0].IsActive);
  EXPECT_EQ(cells[0].QuestStatus, QuestStatus::Complete);  // stories without episodes
  EXPECT_EQ(cells[1].MasterCharacterModel.CharacterId(), 5);
  EXPECT_EQ(cells[1].StoryCount, 1);
  EXPECT_TRUE(cells[1].IsActive);
}

TEST_F(CharacterQuestTest, UnitEpisodesLockBelowTheirNumberWithTheEarlierLevelCap) {
  const auto read = CharacterQuestRules::BuildReadUnitStoryCellData(71);
  EXPECT_TRUE(read.IsRead);
  EXPECT_FALSE(read.IsLocked);
  EXPECT_EQ(read.AdvResource, ResourcePathUtility::GetUnitStoryScenarioPath(9, 1));
  EXPECT_FALSE(read.AdvResource.empty());

  // Limit break 2 would open episode 2, so the cell gives the level cap of rarity 3 at limit break
  // 1, the 40 of the installed row.
  const auto locked = CharacterQuestRules::BuildReadUnitStoryCellData(72);
  EXPECT_FALSE(locked.IsRead);
  EXPECT_TRUE(locked.IsLocked);  // limit break 1 below episode 2
  EXPECT_EQ(locked.LockReleaseConditionalLevel, 40);
  EXPECT_TRUE(locked.AdvResource.empty());

  // Episode 81 leads to story 8 and on to unit 799. The missing unit ends the build before the
  // lock check, so IsLocked keeps its default and the log line tells why the scene is empty.
  const auto noUnit = CharacterQuestRules::BuildReadUnitStoryCellData(81);
  EXPECT_FALSE(noUnit.IsLocked);
  EXPECT_TRUE(noUnit.AdvResource.empty());
  EXPECT_TRUE(world_->LogContains("the player has no unit 799"));
}

TEST_F(CharacterQuestTest, FriendshipReleaseNamesAndCellHeight) {
  // 99 has no master row and is left out without a gap; 5 stays before 1 because the input order
  // is kept.
  EXPECT_EQ(FriendshipReleaseRules::Names({5, 99, 1}), (std::vector<std::string>{"Five", "One"}));
  EXPECT_FLOAT_EQ(FriendshipReleaseRules::CellHeight(0), 178.0f);
  EXPECT_FLOAT_EQ(FriendshipReleaseRules::CellHeight(1), 178.0f);
  EXPECT_FLOAT_EQ(FriendshipReleaseRules::CellHeight(3), 178.0f + 2 * 66.0f);
}

}  // namespace
}  // namespace Ludra
