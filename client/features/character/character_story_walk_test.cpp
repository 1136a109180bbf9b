// The character story screen's lists: the walk over the started stories, the closeness level of
// a locked story, the achievement ratio and an unknown difficulty.
#include "client/features/character/character_story_walk.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/character/testing/character_episode_record.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// SetUp puts the server clock at 1,600,000,000, between these two values, so a row dated kWalkPast
// has started and one dated kWalkFuture has not.
constexpr const char* kWalkPast = "1500000000";
constexpr const char* kWalkFuture = "1700000000";

Row WalkStoryRow(int32_t id, int32_t no, const char* start) {
  return {{"character_story_id", S(id)}, {"character_id", "70"}, {"story_no", S(no)}, {"start_date", start}};
}
// Difficulty 1 is Normal and 2 is Hard in these rows. The start date defaults to the past, so only
// a row that must still be closed names one.
Row WalkEpisodeRow(int32_t id, int32_t story, int32_t no, int32_t difficulty, const char* start = kWalkPast) {
  return {{"character_episode_id", S(id)}, {"character_story_id", S(story)}, {"episode_no", S(no)},
          {"difficulty", S(difficulty)},   {"enemy_manage_id", "1"},         {"start_date", start}};
}
// The tests treat item type 21 as an episode reward whose item id is the episode id. A row of
// another type, such as type 20 for item 81, must not set a lock level.
Row WalkRewardRow(int32_t level, int32_t type, int32_t item) {
  return {{"character_id", "70"}, {"friendly_level", S(level)}, {"item_type", S(type)}, {"item_id", S(item)}};
}
// A firstClear of 0 makes a record that exists but is not cleared. f1 to f3 are the evaluation
// marks that Achievement adds up, and they default to none.
CharacterEpisodeInfo WalkRecord(int32_t id, int32_t firstClear, int32_t f1 = 0, int32_t f2 = 0, int32_t f3 = 0) {
  return character_testing::EpisodeRecord(id, 1, firstClear, f1, f2, f3);
}

class CharacterStoryWalkTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    SetServerTime(1'600'000'000);
    // Stories 5, 7 and 8 have started, 6 not yet.
    Install({
        TableOf<MasterCharacterStory>({WalkStoryRow(5, 1, kWalkPast), WalkStoryRow(6, 2, kWalkFuture),
                                       WalkStoryRow(7, 3, kWalkPast), WalkStoryRow(8, 4, kWalkPast)}),
        TableOf<MasterCharacterEpisode>({WalkEpisodeRow(51, 5, 1, 1), WalkEpisodeRow(52, 5, 2, 1), WalkEpisodeRow(53, 5, 1, 2),
                                         WalkEpisodeRow(61, 6, 1, 1), WalkEpisodeRow(71, 7, 1, 1),
                                         WalkEpisodeRow(72, 7, 2, 1, kWalkFuture), WalkEpisodeRow(81, 8, 1, 1)}),
        TableOf<MasterCharacterFriendlyLevelReward>(
            {WalkRewardRow(5, 21, 71), WalkRewardRow(9, 21, 72), WalkRewardRow(3, 20, 81)}),
    });
  }
  void TearDown() override {
    // The player data is reached through static calls, so it is emptied here to keep one test's
    // episode records out of the next.
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  // Keeps the list's order, so the expectations check the sequence of stories as well as which
  // ones are shown.
  static std::vector<int32_t> Ids(const std::vector<CharacterStoryCellData>& list) {
    std::vector<int32_t> ids;
    for (const auto& c : list) ids.push_back(c.CharacterStoryModel->StoryId());
    return ids;
  }
};

TEST_F(CharacterStoryWalkTest, AnUnclearedReleasedEpisodeShowsOnlyTheFirstStory) {
  // Episode 52 has a record but no clear, so story 5 is unfinished in Normal and stories 7 and 8
  // stay out of the list.
  DataManager::MutablePlayerData().CharacterEpisodeList = {WalkRecord(51, 100, 1, 1, 0), WalkRecord(52, 0)};
  const auto normal = CharacterStoryWalk::BuildCellDataList(70, QuestDifficulty::Normal);
  EXPECT_EQ(Ids(normal), (std::vector<int32_t>{5}));
  EXPECT_EQ(normal[0].Difficulty, QuestDifficulty::Normal);
  // Episodes 51 and 52 are counted; 53 belongs to the same story but is a Hard row.
  EXPECT_EQ(normal[0].CharacterStoryModel->EpisodeTotalCount(), 2);
  // Normal: episodes 51, 52, 71, 81 have started (72 not yet); stars: 51 met two evaluations.
  const auto a = CharacterStoryWalk::Achievement(70, QuestDifficulty::Normal, normal);
  // Four started Normal episodes at three evaluations each give 12, including those of stories 7
  // and 8, which the list does not show.
  EXPECT_EQ(a.Max, 12);
  EXPECT_EQ(a.Value, 2);
  // Only 53 is a Hard episode, hence 3. The empty list passed here does not lower the maximum.
  EXPECT_EQ(CharacterStoryWalk::Achievement(70, QuestDifficulty::Hard, {}).Max, 3);
}

TEST_F(CharacterStoryWalkTest, AClearInTheOtherDifficultyOpensTheNextStoryWhichStopsTheWalkWhileLocked) {
  // Only 51 is released in Normal, uncleared, but its Hard twin 53 is cleared; story 6 has not
  // started (skipped, the walk goes on), story 7 has no released episode (locked): 8 stays hidden.
  DataManager::MutablePlayerData().CharacterEpisodeList = {WalkRecord(51, 0), WalkRecord(53, 100, 1, 1, 1)};
  const auto normal = CharacterStoryWalk::BuildCellDataList(70, QuestDifficulty::Normal);
  EXPECT_EQ(Ids(normal), (std::vector<int32_t>{7, 5}));  // newest first
  // Index 0 is story 7, because the newest story comes first.
  EXPECT_TRUE(normal[0].CharacterStoryModel->IsLock());
  // Story 7 has only Normal episodes in the master rows, yet it is listed in Hard too, as the
  // locked story that ends the walk.
  EXPECT_EQ(Ids(CharacterStoryWalk::BuildCellDataList(70, QuestDifficulty::Hard)), (std::vector<int32_t>{7, 5}));
  // The three marks of 53 make up the whole value.
  EXPECT_EQ(
      CharacterStoryWalk::Achievement(70, QuestDifficulty::Hard, CharacterStoryWalk::BuildCellDataList(70, QuestDifficulty::Hard))
          .Value,
      3);
}

TEST_F(CharacterStoryWalkTest, LockLevelsComeFromTheLastRewardedEpisode) {
  // Episode 72 has not started at the test's clock, but its reward level still counts.
  EXPECT_EQ(CharacterStoryWalk::LockFriendlyLevel(70, 7), 9);  // 71 gives 5, the later 72 gives 9
  EXPECT_EQ(CharacterStoryWalk::LockFriendlyLevel(70, 8), 0);  // a reward of another item type
  // No reward row names 51, 52 or 53, so there is no level to report and the result is 0.
  EXPECT_EQ(CharacterStoryWalk::LockFriendlyLevel(70, 5), 0);
  EXPECT_EQ(CharacterStoryWalk::LockFriendlyLevel(71, 7), 0);  // another character's rewards
}

TEST_F(CharacterStoryWalkTest, AnUnknownDifficultyIsLoggedAndGivesNoList) {
  // The tests use 1 and 2 as difficulties, so 3 is cast in to reach the branch for an unknown
  // value.
  EXPECT_TRUE(CharacterStoryWalk::BuildCellDataList(70, static_cast<QuestDifficulty>(3)).empty());
  EXPECT_TRUE(world_->LogContains("MasterEnum.QuestDifficultyが不正な値です : 3"));
}

}  // namespace
}  // namespace Ludra
