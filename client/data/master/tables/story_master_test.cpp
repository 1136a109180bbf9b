/*
 * Checks the story, campaign and episode lookups against small tables that the tests install
 * themselves. Most tests move the server time around a start or end second and read again, so they
 * pin down which boundary seconds count and how unreadable dates behave. The remaining tests
 * follow links from one model to the next and check the answers given when a row is absent. Values
 * that come from the player's state are supplied through MasterTableHooks, and expected errors are
 * looked for in the fixture's log.
 */
#include "client/data/master/tables/story_master.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/key_story_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Adds nothing to the time fixture; the separate name groups the tests that depend on the server
// time.
class MasterTimeStory : public master_testing::MasterTimeFixture {};

// The list is fetched once and walked three times, so this also shows that the term is tested
// while reading and not while fetching.
TEST_F(MasterTimeStory, KeyStoriesWithinTheirTermDropOutOnTheNextRead) {
  const int32_t now = Jst(2024, 5, 1, 12);
  Install({TableOf<MasterKeyStory>({
      {{"key_story_id", "1"}, {"start_date", "0"}, {"end_date", "0"}},                 // always
      {{"key_story_id", "2"}, {"start_date", S(now - 10)}, {"end_date", S(now + 5)}},  // until now + 5
      {{"key_story_id", "3"}, {"start_date", S(now + 1)}, {"end_date", "0"}},          // not yet
      {{"key_story_id", "4"}, {"start_date", "soon"}, {"end_date", "0"}},              // broken: closed
  })});
  SetServerTime(now);
  // Kept across both later time changes. Fetching it again before each check would hide whether an
  // old list follows the clock.
  auto within = KeyStoryMasterRepository::GetWithinTermKeyStories();
  // Captures the list by reference and walks it afresh on each call, which makes each call a new
  // read at the current server time.
  auto ids = [&] {
    std::vector<int32_t> out;
    for (const auto& s : within) out.push_back(s->key_story_id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2}));
  SetServerTime(now + 5);  // the end second is inside the term
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3}));
  // One second past the end of story 2. Story 3 stays because its end date of 0 sets no end.
  SetServerTime(now + 6);
  EXPECT_EQ(ids(), (std::vector<int32_t>{1, 3}));
}

// Covers two linked questions: which main story is the last one already started, and whether its
// last released episode is cleared.
TEST_F(MasterTimeStory, LastMainStoryAndTheClearOfItsLastEpisodes) {
  const int32_t now = Jst(2024, 5, 1, 12);
  Install({
      TableOf<MasterMainChapter>({{{"main_chapter_id", "1"}}}),
      TableOf<MasterMainStory>({{{"main_story_id", "1"}, {"main_chapter_id", "1"}, {"start_date", S(now - 100)}},
                                {{"main_story_id", "3"}, {"main_chapter_id", "1"}, {"start_date", S(now - 1)}},
                                {{"main_story_id", "4"}, {"main_chapter_id", "9"}, {"start_date", S(now + 100)}},
                                {{"main_story_id", "5"}, {"main_chapter_id", "9"}, {"start_date", ""}},
                                {{"main_story_id", "6"}, {"main_chapter_id", "9"}, {"start_date", "0"}},
                                {{"main_story_id", "7"}, {"main_chapter_id", "9"}, {"start_date", "someday"}}}),
      TableOf<MasterMainEpisode>(
          {{{"main_episode_id", "30"}, {"main_story_id", "3"}, {"difficulty", "1"}, {"start_date", S(now - 1)}},
           {{"main_episode_id", "31"}, {"main_story_id", "3"}, {"difficulty", "1"}, {"start_date", S(now - 1)}},
           {{"main_episode_id", "32"}, {"main_story_id", "3"}, {"difficulty", "1"}, {"start_date", S(now + 9)}},
           {{"main_episode_id", "35"}, {"main_story_id", "3"}, {"difficulty", "2"}, {"start_date", S(now - 1)}}}),
  });
  SetServerTime(now);
  auto last = MainStoryMasterRepository::GetLastMainStory();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->main_story_id, 3);  // 4 starts later, 5 and 6 never start, 7's text is unreadable
  EXPECT_TRUE(world_->LogContains("never counts as reached"));
  // Four story rows carry chapter 9, but the chapter table holds only chapter 1, so asking by
  // chapter gives an empty list.
  EXPECT_EQ(MainStoryMasterRepository::GetAllMainStory(9).size(), 0u);  // no chapter 9
  EXPECT_EQ(MainStoryMasterRepository::GetAllMainStory(1).size(), 2u);

  // Each entry is an episode id and whether it is cleared. Clearing 30 is not enough while 31 is
  // open.
  std::vector<MainEpisodeProgress> progress = {{30, true}, {31, false}};
  int32_t opened = 3;
  // Both hooks capture the locals by reference, so the later assignments to opened and progress
  // reach the next call without installing the hooks again.
  MasterTableHooks::OpenedStoryId() = [&] { return opened; };
  MasterTableHooks::MainEpisodeList() = [&] { return progress; };
  EXPECT_FALSE(MainStoryMasterRepository::IsClearLastEpisode());  // 31 is the last normal one
  // Episode 30 has no entry at all now, which shows that only the last episode is looked at.
  progress = {{31, true}};
  EXPECT_TRUE(MainStoryMasterRepository::IsClearLastEpisode());
  // Episode 35 is the only one of difficulty 2. Clearing the last episode of either difficulty is
  // enough, even with no entry for 31.
  progress = {{35, true}};
  EXPECT_TRUE(MainStoryMasterRepository::IsClearLastEpisode());  // the last hard one
  // Episode 32 has the highest id of difficulty 1 but starts at now + 9, so 31 remains the last
  // one and has no entry here.
  progress = {{32, true}};
  EXPECT_FALSE(MainStoryMasterRepository::IsClearLastEpisode());  // not released yet
  opened = 1;
  progress = {{31, true}};
  EXPECT_FALSE(MainStoryMasterRepository::IsClearLastEpisode());  // the opened story is not the last
}

// The days run a, c, b: May 1, May 5 and May 10. Rows 1 and 3 share the span a to b, while row 2
// runs from c to b.
TEST_F(MasterTimeStory, CampaignSpansAreStrictAndGroupedInOrderOfFirstOccurrence) {
  const int32_t a = Jst(2024, 5, 1), b = Jst(2024, 5, 10), c = Jst(2024, 5, 5);
  auto row = [](int id, int type, int episode, int32_t start, int32_t end) {
    return Row{{"campaign_reward_id", S(id)},
               {"quest_type", S(type)},
               {"episode_id", S(episode)},
               {"campaign_start_date", S(start)},
               {"campaign_end_date", S(end)}};
  };
  Install({
      TableOf<MasterCampaignReward>(
          {row(1, 1, 100, a, b), row(2, 11, 200, c, b), row(3, 1, 101, a, b),
           Row{{"campaign_reward_id", "4"}, {"quest_type", "1"}, {"campaign_start_date", "x"}, {"campaign_end_date", S(b)}}}),
      TableOf<MasterMainEpisode>({{{"main_episode_id", "100"}, {"difficulty", "2"}, {"start_date", S(a - 10)}},
                                  {{"main_episode_id", "101"}, {"difficulty", "1"}, {"start_date", S(b + 10)}}}),
  });
  auto ids = [](const RowList<MasterCampaignReward>& rows) {
    std::vector<int32_t> out;
    for (const auto& r : rows) out.push_back(r->campaign_reward_id);
    return out;
  };
  SetServerTime(a);
  EXPECT_TRUE(CampaignRewardMasterRepository::RetrieveHolding().empty());  // the start second is not held yet
  SetServerTime(a + 1);
  EXPECT_EQ(ids(CampaignRewardMasterRepository::RetrieveHolding()), (std::vector<int32_t>{1, 3}));
  SetServerTime(c + 1);
  // Not id order: the span a to b is met first at row 1 and brings row 3 with it, and the span c
  // to b follows with row 2.
  EXPECT_EQ(ids(CampaignRewardMasterRepository::RetrieveHolding()), (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(ids(CampaignRewardMasterRepository::RetrieveByQuestType(CampaignQuestType::Main)), (std::vector<int32_t>{1, 3}));
  // Row 2 is held and names episode 200, but its quest type is 11, so it is not returned here. The
  // open check on the next line still accepts 200.
  EXPECT_EQ(ids(CampaignRewardMasterRepository::RetrieveByMainEpisodeIds({101, 200})), (std::vector<int32_t>{3}));
  EXPECT_TRUE(MainStoryMasterRepository::IsOpenCampaignEpisode(200));
  EXPECT_FALSE(MainStoryMasterRepository::IsOpenCampaignEpisode(300));
  // Both flags start as the opposite of the expected result, so the checks pass only if the call
  // writes both.
  bool normal = true, hard = false;
  MainStoryMasterRepository::IsInMainStoryCampaign(normal, hard);
  // Row 1 points to episode 100, which has difficulty 2 and started before a.
  EXPECT_TRUE(hard);
  EXPECT_FALSE(normal);  // episode 101 has not started
  SetServerTime(b);
  EXPECT_TRUE(CampaignRewardMasterRepository::RetrieveHolding().empty());  // nor the end second
  EXPECT_EQ(CampaignRewardMasterRepository::Cache().size(), 2u);           // the broken row is in no span
  EXPECT_TRUE(world_->LogContains("campaign reward 4 has a broken date"));

  // A new file: the index is rebuilt from it once the database object goes.
  Install({TableOf<MasterCampaignReward>({row(9, 1, 100, a, b)})});
  // The time goes back to a + 1, when rows 1 and 3 were held before. Getting only row 9 therefore
  // shows that nothing of the old index is left.
  MasterDataDatabase::RemoveInstance();
  SetServerTime(a + 1);
  EXPECT_EQ(ids(CampaignRewardMasterRepository::RetrieveHolding()), (std::vector<int32_t>{9}));
}

// Unlike a campaign, a character story counts from its start second itself. An empty start date
// does not count as started.
TEST_F(MasterTimeStory, CharacterStoriesStartAtTheirSecond) {
  const int32_t now = Jst(2024, 5, 1, 12);
  Install({TableOf<MasterCharacterStory>(
               {{{"character_story_id", "1"}, {"start_date", S(now)}}, {{"character_story_id", "2"}, {"start_date", ""}}}),
           TableOf<MasterCharacterEpisode>(
               {{{"character_episode_id", "5"}, {"character_story_id", "1"}, {"consume_stamina", "5"}}})});
  SetServerTime(now);
  EXPECT_TRUE(MasterCharacterStoryModel(1).IsOverStartDate());
  // Clears earlier messages so that the count below covers only the check of story 2, which logs
  // exactly one line.
  world_->ClearLogs();
  EXPECT_FALSE(MasterCharacterStoryModel(2).IsOverStartDate());
  EXPECT_EQ(world_->logs().size(), 1u);
  EXPECT_TRUE(CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(9).empty());
  // Built before the bonus hook is set. The changed result below shows that the hook is asked on
  // each call, not at construction.
  MasterCharacterEpisodeModel episode(5);
  EXPECT_EQ(episode.ActualConsumeStamina(), 5);
  MasterTableHooks::InStaminaBonusForRookie() = [] { return true; };
  // Half of 5, rounded down; the next test gets 4 from 9 in the same way.
  EXPECT_EQ(episode.ActualConsumeStamina(), 2);
}

// Uses the plain fixture, as these tests set no server time.
class MasterTableStory : public master_testing::MasterFixture {};

// The main links run from episode 700 to story 70 and on to chapter 7, and from key episode 1 to
// drop material 2.
TEST_F(MasterTableStory, ModelsWithoutRowsAndLinkedModels) {
  Install(
      {TableOf<MasterMainChapter>({{{"main_chapter_id", "7"}, {"name", "Dawn"}}}),
       TableOf<MasterMainStory>({{{"main_story_id", "70"}, {"main_chapter_id", "7"}}}),
       TableOf<MasterMainEpisode>({{{"main_episode_id", "700"},
                                    {"main_story_id", "70"},
                                    {"episode_cubism_set_id", "3"},
                                    {"consume_stamina", "9"},
                                    {"evaluation_id1", "4"},
                                    {"evaluation_id3", "6"}}}),
       TableOf<MasterEpisodeCubismSet>({{{"episode_cubism_set_id", "3"}, {"body_motion", "12"}}}),
       TableOf<MasterKeyEpisode>({{{"key_episode_id", "1"}, {"daily_episode_drop_unit_role_material_id", "2"}}}),
       TableOf<MasterDailyEpisodeDropUnitRoleMaterial>({{{"daily_episode_drop_unit_role_material_id", "2"}, {"unit_role", "4"}}}),
       TableOf<MasterQuestTypeMessage>({{{"quest_type", "21"}, {"mypage_message", "daily!"}}})});
  MasterMainEpisodeModel episode(700);
  EXPECT_EQ(episode.MasterMainChapterModel().Title(), "Dawn");
  EXPECT_EQ(episode.MasterEpisodeCubismSetModel().BodyAniamtionId(), 12);
  // evaluation_id2 is left out of the row and reads as 0. It keeps its place, so the third id is
  // not moved forward.
  EXPECT_EQ(episode.EvaluationIdList(), (std::vector<int32_t>{4, 0, 6}));
  MasterTableHooks::InStaminaBonusForRookie() = [] { return true; };
  EXPECT_EQ(episode.ActualConsumeStamina(), 4);
  // No row has id 1. The model still answers with empty values, and so does the chapter model
  // reached through it.
  MasterMainEpisodeModel missing(1);
  EXPECT_EQ(missing.Title(), "");
  EXPECT_EQ(missing.MasterMainChapterModel().ChapterId(), 0);

  MasterKeyEpisodeModel key(1);
  EXPECT_EQ(key.DropRoleType(), 4);
  EXPECT_EQ(key.DropUnitType(), 0);
  MasterKeyEpisodeModel none(99);
  EXPECT_TRUE(none.IsMasterNull());
  EXPECT_EQ(none.KeyEpisodeId(), 0);
  EXPECT_EQ(none.Name(), "");
  EXPECT_EQ(QuestTypeMessageRepository::GetQuestTypeMessage(21)->mypage_message, "daily!");
  EXPECT_EQ(MainStoryMasterRepository::GetFirstColumnChapter()->main_chapter_id, 7);
}

// The table is installed but has no rows, so the null answer comes with an error in the log.
TEST_F(MasterTableStory, FirstChapterOfAnEmptyTableIsLogged) {
  Install({TableOf<MasterMainChapter>({})});
  EXPECT_EQ(MainStoryMasterRepository::GetFirstColumnChapter(), nullptr);
  EXPECT_TRUE(world_->LogContains("there is no main chapter"));
}

}  // namespace
}  // namespace Ludra
