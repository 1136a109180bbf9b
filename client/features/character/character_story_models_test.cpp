// A character's story records: the episode count of the walked difficulty, the status list, the
// lock, the started stories' statuses and the stars of an episode.
#include "client/features/character/character_story_models.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/character/character_install.h"
#include "client/features/character/testing/character_episode_record.h"
#include "client/story/commands/adventure_command_parameter_parser.h"

namespace Ludra {
namespace {

using character_testing::EpisodeRecord;
using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

constexpr const char* kCharacterStoryPast = "1500000000";
constexpr const char* kCharacterStoryFuture = "1700000000";

Row CharacterStoryRow(int32_t id, int32_t character, const char* start) {
  return {{"character_story_id", S(id)}, {"character_id", S(character)}, {"story_no", S(id)}, {"start_date", start}};
}
Row CharacterEpisodeRow(int32_t id, int32_t story, int32_t no, int32_t difficulty, int32_t enemy = 1,
                        const char* start = kCharacterStoryPast) {
  return {{"character_episode_id", S(id)}, {"character_story_id", S(story)}, {"episode_no", S(no)},
          {"difficulty", S(difficulty)},   {"enemy_manage_id", S(enemy)},    {"start_date", start}};
}

class CharacterStoryRecordsTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    SetServerTime(1'600'000'000);
    Install({
        TableOf<MasterCharacterStory>(
            {CharacterStoryRow(5, 70, kCharacterStoryPast), CharacterStoryRow(6, 70, kCharacterStoryFuture),
             CharacterStoryRow(7, 70, kCharacterStoryPast), CharacterStoryRow(8, 71, kCharacterStoryPast)}),
        // Story 5: five Normal episodes (the fourth without a battle, the fifth not started yet)
        // and one Hard; story 7: one of each; story 6 has not started.
        TableOf<MasterCharacterEpisode>({CharacterEpisodeRow(51, 5, 1, 1), CharacterEpisodeRow(52, 5, 2, 1),
                                         CharacterEpisodeRow(53, 5, 3, 1), CharacterEpisodeRow(54, 5, 4, 1, 0),
                                         CharacterEpisodeRow(55, 5, 5, 1, 1, kCharacterStoryFuture),
                                         CharacterEpisodeRow(56, 5, 1, 2), CharacterEpisodeRow(61, 6, 1, 1),
                                         CharacterEpisodeRow(71, 7, 1, 1), CharacterEpisodeRow(72, 7, 1, 2)}),
    });
  }
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  static std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> Models(std::vector<CharacterEpisodeInfo> records) {
    std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> out;
    for (auto& r : records) out.push_back(std::make_shared<CharacterEpisodeInfoModel>(r));
    return out;
  }
};

TEST_F(CharacterStoryRecordsTest, EpisodeCountFollowsTheWalkedDifficultyNotTheMainQuestChoice) {
  // The main quest screens last chose Hard; the story screen walks Normal.
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.Difficulty = QuestDifficulty::Hard;
  CharacterStoryModel normal(5, Models({EpisodeRecord(51, 1, 100, 1, 1, 1), EpisodeRecord(52, 0, 0)}), QuestDifficulty::Normal);
  CharacterStoryModel hard(5, {}, QuestDifficulty::Hard);
  EXPECT_EQ(normal.EpisodeTotalCount(), 5);
  EXPECT_EQ(hard.EpisodeTotalCount(), 1);
  // Five entries, the three unreleased ones None; a New episode makes the story New.
  EXPECT_EQ(normal.EpisodeQuestStatusList(), (std::vector<QuestStatus>{QuestStatus::Complete, QuestStatus::New, QuestStatus::None,
                                                                       QuestStatus::None, QuestStatus::None}));
  EXPECT_EQ(normal.QuestStatus(), QuestStatus::New);
  EXPECT_EQ(normal.MasterCharacterStoryModel().CharacterId(), 70);
}

TEST_F(CharacterStoryRecordsTest, EpisodeStatusOfBattleAndNonBattleEpisodes) {
  struct Case {
    CharacterEpisodeInfo record;
    QuestStatus status;
  };
  const Case cases[] = {
      {EpisodeRecord(51, 0, 0), QuestStatus::New},
      {EpisodeRecord(51, 1, 0), QuestStatus::None},
      {EpisodeRecord(51, 2, 100, 1, 0, 1), QuestStatus::Clear},
      {EpisodeRecord(51, 2, 100, 1, 1, 1), QuestStatus::Complete},
      {EpisodeRecord(54, 0, 100), QuestStatus::Complete},  // no battle: complete once cleared, whatever the flags
      {EpisodeRecord(54, 3, 0), QuestStatus::New},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CharacterEpisodeInfoModel(c.record).QuestStatus(), c.status)
        << c.record.CharacterEpisodeId << " challenges " << c.record.ChallengeCount;
}

TEST_F(CharacterStoryRecordsTest, AStoryIsLockedUntilAnEpisodeOfEitherDifficultyIsReleased) {
  CharacterStoryModel story(7, {}, QuestDifficulty::Normal);
  EXPECT_TRUE(story.IsLock());
  DataManager::MutablePlayerData().CharacterEpisodeList = {EpisodeRecord(51, 0, 0)};  // another story's
  EXPECT_TRUE(story.IsLock());
  DataManager::MutablePlayerData().CharacterEpisodeList.push_back(EpisodeRecord(72, 0, 0));  // the Hard one
  EXPECT_FALSE(story.IsLock());
}

TEST_F(CharacterStoryRecordsTest, StoryStatusListSkipsUnstartedStoriesAndEpisodes) {
  auto stories = CharacterStoryInfoHelper::GetMasterCharacterStoryModelList(70);
  ASSERT_EQ(stories.size(), 3u);  // table order, the unstarted story included
  EXPECT_EQ(stories[0].StoryId(), 5);
  EXPECT_EQ(stories[1].StoryId(), 6);
  EXPECT_EQ(stories[2].StoryId(), 7);
  EXPECT_TRUE(CharacterStoryInfoHelper::GetMasterCharacterStoryModelList(99).empty());

  // Story 5 over both difficulties: every started episode cleared (55 has not started, so its
  // missing record does not count); story 7: Hard cleared, Normal without a record (None).
  DataManager::MutablePlayerData().CharacterEpisodeList = {
      EpisodeRecord(51, 1, 100, 1, 1, 1), EpisodeRecord(52, 1, 100, 1, 1, 1), EpisodeRecord(53, 1, 100, 1, 0, 1),
      EpisodeRecord(54, 0, 100),          EpisodeRecord(56, 1, 100, 1, 1, 1), EpisodeRecord(72, 1, 100, 1, 1, 1)};
  EXPECT_EQ(CharacterStoryInfoHelper::GetCharacterStoryStatusList(70, stories),
            (std::vector<QuestStatus>{QuestStatus::Clear, QuestStatus::None}));
  // Another character's id finds none of the player's episodes.
  EXPECT_EQ(CharacterStoryInfoHelper::GetCharacterStoryStatusList(71, stories),
            (std::vector<QuestStatus>{QuestStatus::None, QuestStatus::None}));
}

TEST_F(CharacterStoryRecordsTest, StarsCountMetEvaluationsOfClearedEpisodes) {
  struct Case {
    CharacterEpisodeInfo record;
    int32_t stars;
  };
  const Case cases[] = {
      {EpisodeRecord(51, 1, 100, 1, 0, 1), 2},
      {EpisodeRecord(51, 1, 100, 1, 1, 1), 3},
      {EpisodeRecord(51, 1, 0, 1, 1, 1), 0},
      {EpisodeRecord(54, 1, 100), 3},
      {EpisodeRecord(54, 0, 0), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CharacterStoryInfoHelper::EpisodeStarCount(CharacterEpisodeInfoModel(c.record)), c.stars)
        << c.record.CharacterEpisodeId;
}

// The story player names a character episode's before-battle story from the story the character
// episode screen holds: nothing while none is held, then the story's character and number with
// the episode's number.
TEST_F(CharacterStoryRecordsTest, HeldStoryNamesItsEpisodesBeforeBattleStory) {
  Install({TableOf<MasterCharacterStory>({CharacterStoryRow(9, 1001, kCharacterStoryPast)}),
           TableOf<MasterCharacterEpisode>({[] {
                                              Row r = CharacterEpisodeRow(91, 9, 3, 1);
                                              r.push_back({"before_adv", "1"});
                                              return r;
                                            }(),
                                            CharacterEpisodeRow(92, 9, 4, 1)})});
  InstallCharacter();
  using Zel::Adventure::AdventureCommandParameterParser;
  EXPECT_EQ(AdventureCommandParameterParser::GetScenarioName(11, 91), "") << "no story held";
  CharacterEpisodeScreenParam::Instance().StoryId = 9;
  EXPECT_EQ(AdventureCommandParameterParser::GetScenarioName(11, 91), "scenario/chara/chara_1001_09_03_before");
  EXPECT_EQ(AdventureCommandParameterParser::GetScenarioName(11, 92), "") << "no story before its battle";
}

}  // namespace
}  // namespace Ludra
