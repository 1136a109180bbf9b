/*
 * Tests the story models and the stamina calculation against small master tables, on a server
 * clock that the tests set and move by hand. Each fixture installs its rows before a test and
 * drops the player data afterwards, since that data is static and would reach the next test. The
 * story tests build episode models from hand-made records, while the stamina tests write stored
 * values into the player data and read the results through static calls.
 */
#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/data/user/story_models.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;
using QS = QuestStatus;

constexpr int32_t kNow = 1'700'000'000;

// Belongs to story 1 in every case. The default start date of 1 lies far before kNow, so such an
// episode has already started.
Row StoryEpisode(int32_t id, int32_t no, int32_t difficulty, int32_t startDate = 1) {
  return {{"main_episode_id", S(id)},    {"main_story_id", "1"},   {"episode_no", S(no)},
          {"difficulty", S(difficulty)}, {"enemy_manage_id", "1"}, {"start_date", S(startDate)}};
}

// The arguments steer the resulting status: no challenge gives New, a challenge without a clear
// time None, a clear time with flags 0 Clear, and with flags 1 Complete. One value sets all three
// evaluation flags.
MainEpisodeInfo Record(int32_t id, int32_t challenges, int32_t firstClear, int32_t flags = 0) {
  MainEpisodeInfo r;
  r.MainEpisodeId = id;
  r.ChallengeCount = challenges;
  r.FirstClearTime = firstClear;
  r.EvaluationId1ClearFlg = r.EvaluationId2ClearFlg = r.EvaluationId3ClearFlg = flags;
  return r;
}

class QuestModelTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    SetServerTime(kNow);
    // Cleared before the tables go in, so that nothing cached by an earlier test can answer for
    // the rows installed here.
    CampaignRewardMasterRepository::ClearCache();
    // Story 1: five normal episodes (the last not started yet) and two hard ones.
    Install({
        TableOf<MasterMainStory>({{{"main_story_id", "1"}, {"main_chapter_id", "10"}, {"name", "Dawn"}}}),
        TableOf<MasterMainChapter>({{{"main_chapter_id", "10"}, {"name", "Chapter ten"}, {"chapter_no", "3"}}}),
        TableOf<MasterMainEpisode>({StoryEpisode(101, 1, 1), StoryEpisode(102, 2, 1), StoryEpisode(103, 3, 1),
                                    StoryEpisode(104, 4, 1), StoryEpisode(105, 5, 1, kNow + 100), StoryEpisode(201, 1, 2),
                                    StoryEpisode(202, 2, 2)}),
        TableOf<MasterCampaignReward>({{{"campaign_reward_id", "1"},
                                        {"quest_type", "1"},
                                        {"episode_id", "105"},
                                        {"campaign_start_date", S(kNow - 10)},
                                        {"campaign_end_date", S(kNow + 1000)}}}),
    });
  }
  void TearDown() override {
    // Own clean-up comes before the base fixture's, the reverse of the order in SetUp.
    CampaignRewardMasterRepository::ClearCache();
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  std::vector<std::shared_ptr<MainEpisodeInfoModel>> Released(std::vector<MainEpisodeInfo> records) {
    std::vector<std::shared_ptr<MainEpisodeInfoModel>> out;
    for (auto& r : records) out.push_back(std::make_shared<MainEpisodeInfoModel>(r));
    return out;
  }
};

// In the first three cases the winning status stands last, so its place in the list cannot be what
// decides.
TEST(QuestStatusFold, StoryStatusTakesTheFirstKindPresentInPrecedence) {
  struct Case {
    std::vector<QS> episodes;
    QS story;
  } cases[] = {
      {{QS::Clear, QS::None, QS::New}, QS::New},
      {{QS::Complete, QS::None}, QS::None},
      {{QS::Complete, QS::Clear}, QS::Clear},
      {{}, QS::Complete},
      {{QS::StaminaConsumeZero, QS::Complete}, QS::Complete},
      {{QS::StaminaConsumeZero}, QS::Complete},
  };
  // The list's size is printed on failure to help tell the cases apart.
  for (const auto& c : cases) EXPECT_EQ(GetStoryQuestStatus(c.episodes), c.story) << c.episodes.size();
}

TEST_F(QuestModelTest, StatusListCoversEveryEpisodeOfTheSavedDifficulty) {
  // Released: 101 complete, 102 cleared with a mission open, 103 played and not cleared.
  MainStoryModel story(1, Released({Record(101, 1, 9, 1), Record(102, 2, 9, 0), Record(103, 1, 0)}));
  // A reference to the live save, so that the assignments below change what the existing story
  // model reads.
  auto& save = LudraLocalSaveManager::LocalData().QuestSelectSaveData;
  save.Difficulty = QuestDifficulty::Normal;
  // Episode 105 counts although it has not started: the total ignores start times.
  EXPECT_EQ(story.EpisodeTotalCount(), 5);
  // Three released statuses come first, then None fills the places of 104 and 105.
  EXPECT_EQ(story.EpisodeQuestStatusList(), (std::vector<QS>{QS::Complete, QS::Clear, QS::None, QS::None, QS::None}));
  // This None comes from episode 103, which outranks the Clear of 102; the filler entries take no
  // part in the story's status.
  EXPECT_EQ(story.QuestStatus(), QS::None);
  EXPECT_EQ(story.MasterMainStoryModel().Title(), "Dawn");
  EXPECT_EQ(story.MasterMainChapterModel().ChapterNo(), 3);

  // Hard has two episodes: the list is cut to them.
  save.Difficulty = QuestDifficulty::Hard;
  // The same model is asked again without being rebuilt, which shows that the total is not cached.
  // The third released episode falls off the end.
  EXPECT_EQ(story.EpisodeQuestStatusList(), (std::vector<QS>{QS::Complete, QS::Clear}));

  // A story without any master episode of the difficulty has an empty list.
  MainStoryModel unknown(7, Released({Record(101, 1, 9, 1)}));
  EXPECT_TRUE(unknown.EpisodeQuestStatusList().empty());
  // The status still comes from the one released episode, which is complete, and does not need the
  // master rows.
  EXPECT_EQ(unknown.QuestStatus(), QS::Complete);
}

// 102 is put before 101 on purpose, so that sorting by id would be noticed. Clearing the source
// list shows that the model holds its own copy of the pointers.
TEST_F(QuestModelTest, ReleasedListIsCopiedInTheGivenOrder) {
  auto released = Released({Record(102, 0, 0), Record(101, 1, 9, 1)});
  MainStoryModel story(1, released);
  released.clear();
  ASSERT_EQ(story.ReleasedEpisodeInfoModelList().size(), 2u);
  EXPECT_EQ(story.ReleasedEpisodeInfoModelList()[0]->EpisodeId(), 102);
  EXPECT_EQ(story.QuestStatus(), QS::New);
}

TEST_F(QuestModelTest, CampaignMarkNeedsAStartedEpisodeOfThatDifficulty) {
  MainStoryModel story(1, {});
  // The campaign's episode 105 starts 100 s from now.
  EXPECT_FALSE(story.HasCampaignEpisode(QuestDifficulty::Normal));
  // One second past the start of 105 and still well inside the campaign, which runs until kNow +
  // 1000.
  world_->Tick(101.0);
  EXPECT_TRUE(story.HasCampaignEpisode(QuestDifficulty::Normal));
  // Both hard episodes have started, but the reward belongs to 105, which is a normal one.
  EXPECT_FALSE(story.HasCampaignEpisode(QuestDifficulty::Hard));
}

class StaminaCalculatorTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // Level 5 gains one point every 300 s up to 100. Level 6 has the same cap but a recovery time
    // of 0, for the case without a rate.
    Install({TableOf<MasterPlayerLevel>({{{"level", "5"}, {"stamina_max", "100"}, {"stamina_recover_time", "300"}},
                                         {{"level", "6"}, {"stamina_max", "100"}, {"stamina_recover_time", "0"}}})});
  }
  void TearDown() override {
    // The test without player info depends on this reset, as it stores nothing itself.
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  void Stored(int32_t level, int32_t stamina, int32_t updateTime) {
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.Level = level;
    p.PlayerInfo.Stamina = stamina;
    p.PlayerInfo.StaminaUpdateTime = updateTime;
  }
};

TEST_F(StaminaCalculatorTest, RecoversOnTheServerClockFromTheLastChange) {
  const int32_t t = kNow;
  SetServerTime(t);
  // The last change is put at the server time, so the seconds ticked are exactly the seconds of
  // recovery.
  Stored(5, 30, t);
  world_->Tick(1000.0);  // the clock runs on from the answer's time
  // 1000 s hold three full steps of 300 s, so 30 becomes 33; the 100 s left over leave 200 s to
  // the next point.
  EXPECT_EQ(StaminaCalculator::GetStamina(), 33);
  EXPECT_EQ(StaminaCalculator::GetStaminaUpRemainTime(), 200);
  EXPECT_EQ(StaminaCalculator::GetAllStaminaUpRemainTime(), 20'000);  // t + 300 x 70 - (t + 1000)

  // 21,000 s have now passed, exactly the 70 steps from 30 to the cap of 100.
  world_->Tick(20'000.0);
  EXPECT_EQ(StaminaCalculator::GetStamina(), 100);
  EXPECT_EQ(StaminaCalculator::GetAllStaminaUpRemainTime(), 0);
  world_->Tick(500.0);  // past full: still 0, never negative
  EXPECT_EQ(StaminaCalculator::GetAllStaminaUpRemainTime(), 0);
}

// 5000 s would be worth 16 points, but above the cap nothing is added, and the 120 is not cut down
// to 100 either.
TEST_F(StaminaCalculatorTest, AboveTheCapStaysAsStored) {
  SetServerTime(kNow);
  Stored(5, 120, kNow - 5000);
  EXPECT_EQ(StaminaCalculator::GetStamina(), 120);
  EXPECT_EQ(StaminaCalculator::GetAllStaminaUpRemainTime(), 0);
}

TEST_F(StaminaCalculatorTest, WithoutARateNothingRecoversAndNoTimeIsKnown) {
  SetServerTime(kNow);
  Stored(6, 40, kNow - 5000);
  EXPECT_EQ(StaminaCalculator::GetStamina(), 0);
  EXPECT_EQ(StaminaCalculator::GetStaminaUpRemainTime(), -1);
  // Unknown, not "full now": a push for "full" must not be scheduled.
  EXPECT_EQ(StaminaCalculator::GetAllStaminaUpRemainTime(), -1);
}

// No values are stored first. The -1 from GetStamina sets this case apart from the 0 it gives at a
// level without a rate.
TEST_F(StaminaCalculatorTest, WithoutPlayerInfoEveryReadIsMinusOne) {
  SetServerTime(kNow);
  EXPECT_EQ(StaminaCalculator::GetStamina(), -1);
  EXPECT_EQ(StaminaCalculator::GetStaminaUpRemainTime(), -1);
  EXPECT_EQ(StaminaCalculator::GetAllStaminaUpRemainTime(), -1);
}

}  // namespace
}  // namespace Ludra
