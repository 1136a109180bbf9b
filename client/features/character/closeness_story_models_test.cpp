// The story tab: the closeness rule of a cleared episode, cleared stories, the choice list of the
// character's stories and the unit story entries.
#include "client/features/character/closeness_story_models.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/data_manager.h"
#include "client/features/character/testing/character_episode_record.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// These lie on either side of the 1,600,000,000 set as server time, so they mean started and not
// yet started.
constexpr const char* kClosenessPast = "1500000000";
constexpr const char* kClosenessFuture = "1700000000";

Row ClosenessStoryRow(int32_t id, int32_t character, int32_t no, const char* start) {
  return {{"character_story_id", S(id)}, {"character_id", S(character)}, {"story_no", S(no)}, {"start_date", start}};
}
// An enemy of 0 makes an episode without a battle; before and after are flags for a scene on
// either side of it.
Row ClosenessEpisodeRow(int32_t id, int32_t story, int32_t no, int32_t difficulty, int32_t enemy, int32_t before, int32_t after) {
  return {{"character_episode_id", S(id)}, {"character_story_id", S(story)}, {"episode_no", S(no)},
          {"difficulty", S(difficulty)},   {"enemy_manage_id", S(enemy)},    {"before_adv", S(before)},
          {"after_adv", S(after)}};
}
// Name and title differ, so a test notices if the two texts are swapped in a cell.
Row ClosenessUnitRow(int32_t id, int32_t character) {
  return {{"unit_id", S(id)}, {"character_id", S(character)}, {"name", "Unit " + S(id)}, {"title", "Title " + S(id)}};
}
// The closeness rule reads only the episode id and the first clear time of a record, so nothing
// else is set. A firstClear of 0 gives a record that is held but not cleared.
CharacterEpisodeInfo ClosenessRecord(int32_t id, int32_t firstClear) {
  return character_testing::EpisodeRecord(id, 1, firstClear);
}

class ClosenessStoryTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    SetServerTime(1'600'000'000);
    Install({
        TableOf<MasterCharacterStory>({ClosenessStoryRow(5, 70, 1, kClosenessPast), ClosenessStoryRow(6, 70, 2, kClosenessFuture),
                                       ClosenessStoryRow(7, 70, 3, kClosenessPast), ClosenessStoryRow(8, 71, 1, kClosenessPast)}),
        // Story 5: episode 1 with a battle in both difficulties (Normal with scenes before and
        // after), episode 2 without a battle in both (Normal with a scene before); story 7 has none.
        TableOf<MasterCharacterEpisode>({ClosenessEpisodeRow(51, 5, 1, 1, 1, 1, 1), ClosenessEpisodeRow(52, 5, 1, 2, 1, 1, 0),
                                         ClosenessEpisodeRow(53, 5, 2, 1, 0, 1, 0), ClosenessEpisodeRow(54, 5, 2, 2, 0, 0, 0),
                                         ClosenessEpisodeRow(61, 6, 1, 1, 1, 0, 0)}),
        TableOf<MasterUnit>(
            {ClosenessUnitRow(701, 70), ClosenessUnitRow(702, 70), ClosenessUnitRow(703, 71), ClosenessUnitRow(704, 70)}),
        TableOf<MasterUnitStory>({{{"unit_story_id", "1"}, {"unit_id", "701"}, {"start_date", kClosenessPast}},
                                  {{"unit_story_id", "2"}, {"unit_id", "702"}, {"start_date", kClosenessPast}},
                                  {{"unit_story_id", "3"}, {"unit_id", "703"}, {"start_date", kClosenessPast}},
                                  {{"unit_story_id", "4"}, {"unit_id", "704"}, {"start_date", kClosenessFuture}}}),
    });
    // Only unit 701 is owned, which leaves 702 to show a locked unit story. No episode records are
    // set here; each test brings its own.
    UnitInfo owned{};
    owned.UnitId = 701;
    DataManager::MutablePlayerData().UnitList = {owned};
  }
  void TearDown() override {
    // Clears the shared player data so that units and records do not reach the next test.
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  // Built from the id alone, so the story, number, difficulty and enemy that the rule compares
  // come from the rows installed in SetUp.
  static MasterCharacterEpisodeModel Episode(int32_t id) { return MasterCharacterEpisodeModel(id); }
};

TEST_F(ClosenessStoryTest, AnEpisodeNeedsItsOwnRecordAndABattleMayCountTheOtherDifficulty) {
  struct Case {
    const char* what;
    int32_t episode;
    std::vector<CharacterEpisodeInfo> records;
    bool cleared;
  };
  // Episodes 51 and 52 are the Normal and Hard rows of a battle, 53 and 54 those of an episode
  // without one. The same pair of records, own uncleared and other cleared, therefore gives true
  // for 51 and false for 53.
  const std::vector<Case> cases = {
      {"own record cleared", 51, {ClosenessRecord(51, 100)}, true},
      {"the other difficulty cleared", 51, {ClosenessRecord(51, 0), ClosenessRecord(52, 100)}, true},
      {"Hard counting Normal", 52, {ClosenessRecord(52, 0), ClosenessRecord(51, 100)}, true},
      {"no own record", 51, {ClosenessRecord(52, 100)}, false},
      {"no battle: the other difficulty does not count", 53, {ClosenessRecord(53, 0), ClosenessRecord(54, 100)}, false},
      {"no battle, own record cleared", 53, {ClosenessRecord(53, 100)}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClosenessStoryRules::IsEpisodeCleared(Episode(c.episode), c.records), c.cleared) << c.what;

  // 51 is uncleared itself but passes through 52, and 52 and 53 pass by their own clears, so 54
  // alone decides the result.
  std::vector<CharacterEpisodeInfo> records = {ClosenessRecord(51, 0), ClosenessRecord(52, 100), ClosenessRecord(53, 100)};
  EXPECT_FALSE(ClosenessStoryRules::IsStoryCleared(5, records));  // 54 has no record
  // 54 has no battle, so the clear of 53 could not stand in for it; it needs this record with a
  // clear time.
  records.push_back(ClosenessRecord(54, 100));
  EXPECT_TRUE(ClosenessStoryRules::IsStoryCleared(5, records));
  // With no episode rows there is nothing to fail, even with an empty record list.
  EXPECT_TRUE(ClosenessStoryRules::IsStoryCleared(7, {}));  // no episodes
}

TEST_F(ClosenessStoryTest, TheChoiceListHoldsStartedStoriesWithTheirScenesOnceCleared) {
  // The player has no episode records yet, so story 5 fails at its first episode.
  auto locked = ClosenessStoryRules::CreateReadCharacterStoryDataList(70);
  ASSERT_EQ(locked.size(), 2u);  // story 6 has not started
  EXPECT_EQ(locked[0].MasterCharacterStory.StoryId(), 5);
  EXPECT_TRUE(locked[0].IsLocked);
  EXPECT_TRUE(locked[0].AdvResource.empty());
  EXPECT_EQ(locked[1].MasterCharacterStory.StoryId(), 7);
  // Story 7 has no episodes, so it is open from the start but has no scene to play.
  EXPECT_FALSE(locked[1].IsLocked);
  EXPECT_TRUE(locked[1].AdvResource.empty());

  // All four are given a clear: 53 and 54 cannot cover each other, and 51 and 52 each need at
  // least a record.
  DataManager::MutablePlayerData().CharacterEpisodeList = {ClosenessRecord(51, 100), ClosenessRecord(52, 100),
                                                           ClosenessRecord(53, 100), ClosenessRecord(54, 100)};
  // The list is built again because the earlier cells keep the lock state they were created with.
  auto open = ClosenessStoryRules::CreateReadCharacterStoryDataList(70);
  ASSERT_EQ(open.size(), 2u);
  EXPECT_FALSE(open[0].IsLocked);
  // Episode 1's scenes before and after, episode 2's before (Hard's rows name the same scenes).
  EXPECT_EQ(open[0].AdvResource, (std::vector<std::string>{ResourcePathUtility::GetCharacterQuestScenarioPath(70, 1, 1, false),
                                                           ResourcePathUtility::GetCharacterQuestScenarioPath(70, 1, 1, true),
                                                           ResourcePathUtility::GetCharacterQuestScenarioPath(70, 1, 2, false)}));
  // Character 99 has no story rows, so every row is passed over.
  EXPECT_TRUE(ClosenessStoryRules::CreateReadCharacterStoryDataList(99).empty());
}

TEST_F(ClosenessStoryTest, EntriesForTheCharactersStoriesAndItsStartedUnitStories) {
  // The name and ruby text are handed in by the caller and must come back unchanged.
  auto own = ClosenessStoryRules::CreateCharacterStoryCellDataList(70, "Name 70", "Ruby");
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Type, ClosenessStoryCellData::StoryType::CharacterStory);
  EXPECT_EQ(own[0].TitleText, "Name 70");
  EXPECT_EQ(own[0].RubyText, "Ruby");
  EXPECT_EQ(own[0].CharacterId, 70);
  EXPECT_FALSE(own[0].IsLocked);
  // No story row for the character means no entry at all, not a locked one.
  EXPECT_TRUE(ClosenessStoryRules::CreateCharacterStoryCellDataList(99, "", "").empty());

  // The entries follow the order of the unit story rows, which the indexes below rely on.
  auto units = ClosenessStoryRules::CreateUnitStoryCellDataList(70);
  ASSERT_EQ(units.size(), 2u);  // unit 703 is another character's, 704's story has not started
  EXPECT_EQ(units[0].Type, ClosenessStoryCellData::StoryType::UnitStory);
  EXPECT_EQ(units[0].UnitStoryId, 1);
  EXPECT_EQ(units[0].UnitId, 701);
  EXPECT_EQ(units[0].TitleText, "Unit 701");
  EXPECT_EQ(units[0].RubyText, "Title 701");
  EXPECT_FALSE(units[0].IsLocked);
  EXPECT_EQ(units[1].UnitStoryId, 2);
  EXPECT_TRUE(units[1].IsLocked);  // unit 702 is not owned
  // No unit belongs to character 99, so every unit story is filtered out.
  EXPECT_TRUE(ClosenessStoryRules::CreateUnitStoryCellDataList(99).empty());
}

}  // namespace
}  // namespace Ludra
