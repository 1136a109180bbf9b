// The marathon screens' models over the shared progress model: the top's forwarded values and
// period text, the master read while no progress is taken, and the episode cells' mission flags.
#include "client/features/event/marathon/marathon_screen_models.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/event/event_install.h"
#include "client/story/commands/adventure_command_parameter_parser.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;

// The event lasts exactly one day. The rows below put the result start an hour after the end and
// the result end a day after it.
constexpr int32_t kTopStart = 1'717'000'000, kTopEnd = kTopStart + 86400;

// Gives each test event 7 with one story, 10, and its four episodes, on top of the base fixture's
// control of the server time.
class MarathonTopTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // The period texts keep distinct openings, so a test can tell which key was chosen without
    // knowing how the date is formatted.
    Localization::LoadTable(
        "English",
        "Key,English\nMarathonEventLimitTimeText,until {0}\nMarathonEventResultEndTimeText,results until {0}\n"
        "MarathonEventResultStartTimeText,results from {0}\n");
    // Episode 4 alone carries a multi_solo_type, so a 2 in the quest stage can only have come from
    // that episode's master row.
    Install({TableOf<MasterLimitedEvent>({{{"limited_event_id", "7"},
                                           {"name", "Harvest"},
                                           {"start_date", S(kTopStart)},
                                           {"end_date", S(kTopEnd)},
                                           {"result_start_date", S(kTopEnd + 3600)},
                                           {"result_end_date", S(kTopEnd + 86400)},
                                           {"episode_reward_flg", "1"},
                                           {"tutorial_popup_id", "31"}}}),
             TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "10"}, {"limited_event_id", "7"}}}),
             TableOf<MasterLimitedEventEpisode>(
                 {{{"limited_event_episode_id", "1"}, {"limited_event_story_id", "10"}},
                  {{"limited_event_episode_id", "2"}, {"limited_event_story_id", "10"}},
                  {{"limited_event_episode_id", "3"}, {"limited_event_story_id", "10"}},
                  {{"limited_event_episode_id", "4"}, {"limited_event_story_id", "10"}, {"multi_solo_type", "2"}}}),
             TableOf<MasterConfig>({{{"config_id", "9"}, {"param", "100"}}})});
  }
};

// UpdateEventInfoModel is left out on purpose: the title, the travel flag and the tutorial id must
// come from the master row of event 7, the numbers from the zero fallbacks.
TEST_F(MarathonTopTest, ReadsTheMasterUntilTheProgressIsTaken) {
  MarathonEventScreenParam::Instance().SetEventId(7);
  MarathonEventInfoModel model;
  EXPECT_EQ(model.EventId, 7);
  EXPECT_FALSE(model.EventInfoModel);
  EXPECT_TRUE(model.IsTravelReward());
  EXPECT_EQ(model.TutorialPopupId(), 31);
  EXPECT_EQ(model.EventTitle(), "Harvest");
  EXPECT_TRUE(model.IsRankingOut()) << "no progress: no place";
  EXPECT_EQ(model.TotalPoint(), 0);
}

TEST_F(MarathonTopTest, ForwardsTheProgressAndSwitchesThePeriodText) {
  // The last second of the event, where the period is still open for the text while the aggregate
  // flag is already set.
  SetServerTime(kTopEnd);
  MarathonEventScreenParam::Instance().SetEventId(7);
  // Puts 1,200 points and place 4 into the parameter record; the model sees them only after the
  // update call below.
  MarathonEventUtility::SetMarathonEventInfo(7, 1'200, 4);
  MarathonEventInfoModel model;
  model.UpdateEventInfoModel();
  ASSERT_TRUE(model.EventInfoModel);
  EXPECT_EQ(model.TotalPoint(), 1'200);
  EXPECT_EQ(model.MyRanking(), 4);
  EXPECT_FALSE(model.IsRankingOut());
  EXPECT_TRUE(model.IsAggregate()) << "exactly at the end";
  // Finding the prefix at position 0 means the text starts with it, which leaves the date itself
  // unchecked.
  EXPECT_EQ(model.LimitTime().rfind("until ", 0), 0u) << model.LimitTime();
  // One second past the end is enough to switch the text to the result end, on the same model and
  // without another update.
  SetServerTime(kTopEnd + 1);
  EXPECT_EQ(model.LimitTime().rfind("results until ", 0), 0u) << model.LimitTime();
  EXPECT_EQ(model.EventResultStartTime().rfind("results from ", 0), 0u);
  // The story selection shares the same progress object.
  MarathonEventStorySelectModel stories;
  // Compares pointers: both models must hold one object, not two equal ones.
  EXPECT_EQ(stories.EventInfoModel, model.EventInfoModel);
  EXPECT_EQ(stories.TotalPoint(), 1'200);
  ASSERT_TRUE(stories.MasterEventStoryList);
  EXPECT_EQ(stories.MasterEventStoryList->size(), 1u);
}

// A released record with just its id; the other fields keep their defaults.
LimitedEventEpisodeInfo TopReleased(int32_t episodeId) {
  LimitedEventEpisodeInfo info;
  info.LimitedEventEpisodeId = episodeId;
  return info;
}

TEST_F(MarathonTopTest, MarathonStoryCellsHighestFirstWithTheirCountTexts) {
  // This test needs the count labels, which the fixture's table does not have.
  Localization::LoadTable("English",
                          "Key,English\nQuest_StoryCount,Story {0}\nCharacterQuestLastStory,Last\nQuest_Extra,Extra\n");
  // Builds a story model straight from a row object, so the story numbers do not depend on the
  // installed master tables.
  auto row = [](int32_t id, int32_t no) {
    auto r = std::make_shared<MasterLimitedEventStory>();
    r->limited_event_story_id = id;
    r->story_no = no;
    return std::make_shared<MarathonEventStoryInfoModel>(r, std::vector<LimitedEventEpisodeInfo>{TopReleased(1)});
  };
  // The stories go in ascending, as StoryCells expects; the first cell must then be number 3 and
  // the last number 1.
  auto cells = MarathonEventListRules::StoryCells({row(1, 1), row(2, 2), row(3, 3)});
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].StoryInfoModel->StoryNo(), 3);
  EXPECT_EQ(cells[2].StoryInfoModel->StoryNo(), 1);
  EXPECT_TRUE(MarathonEventListRules::StoryCells({}).empty());
  // The same number, 4, goes in each time, so the different texts come from the type alone.
  EXPECT_EQ(MarathonEventListRules::StoryCountText(1, 4), "Story 4");
  EXPECT_EQ(MarathonEventListRules::StoryCountText(2, 4), "Last");
  EXPECT_EQ(MarathonEventListRules::StoryCountText(3, 4), "Extra");
}

TEST_F(MarathonTopTest, MarathonEpisodeCellsInReverseMasterOrderWithoutLockedOnes) {
  // Story 10 has episodes 1..4; the player holds 1, 2 and 4.
  auto story = std::make_shared<MasterLimitedEventStory>();
  story->limited_event_story_id = 10;
  // Released in the order 4, 1, 2, which matches neither the master order nor its reverse. The
  // expected 4, 2, 1 can therefore only come from walking the master list and turning it round.
  MarathonEventStoryInfoModel model(story, {TopReleased(4), TopReleased(1), TopReleased(2)});
  auto cells = MarathonEventListRules::EpisodeCells(model);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].EpisodeInfoModel->EpisodeId(), 4);
  EXPECT_EQ(cells[1].EpisodeInfoModel->EpisodeId(), 2);
  EXPECT_EQ(cells[2].EpisodeInfoModel->EpisodeId(), 1);
  // The master row and the player's record in one cell must belong to the same episode.
  EXPECT_EQ(cells[0].EpisodeMstModel->LimitedEventEpisodeId(), 4);
  EXPECT_FALSE(cells[0].IsMissionView);
}

TEST_F(MarathonTopTest, MarathonEpisodeTapKeepsTheChoiceAndFillsTheQuestStage) {
  auto story = std::make_shared<MasterLimitedEventStory>();
  story->limited_event_story_id = 10;
  // With only episode 4 released the list has a single cell, so cells[0] is sure to be the one
  // with the multi/solo type.
  auto model = std::make_shared<MarathonEventStoryInfoModel>(story, std::vector<LimitedEventEpisodeInfo>{TopReleased(4)});
  auto cells = MarathonEventListRules::EpisodeCells(*model);
  ASSERT_EQ(cells.size(), 1u);
  // The count is compared with its value just before the tap, so saves made earlier do not matter.
  const int saves = LudraLocalSaveManager::SaveCount();
  MarathonEventListRules::ChooseEpisode(model, cells[0]);
  // The record must hold the very objects passed in, which the pointer comparison proves.
  EXPECT_EQ(MarathonEventScreenParam::Instance().StoryInfoModel, model);
  EXPECT_EQ(MarathonEventScreenParam::Instance().EpisodeInfoModel, cells[0].EpisodeInfoModel);
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), saves + 1) << "saved before any confirmation";
  MarathonEventListRules::SetQuestStage(cells[0]);
  auto& stage = QuestStageStorageModel::Instance();
  EXPECT_EQ(stage.SelectedEpisodeId(), 4);
  EXPECT_EQ(stage.QuestType(), QuestType::Marathon);
  // Read by SetQuestStage from the master row of episode 4.
  EXPECT_EQ(static_cast<int32_t>(stage.MultiQuestData().MultiSoloType), 2);
  EXPECT_EQ(stage.EpisodeInfoModelBase(), cells[0].EpisodeInfoModel);
}

// The story player names the before-battle story of the episode an episode tap chose (the
// marathon event, the story's number, the episode's number); the id it is asked with plays no part.
TEST_F(MarathonTopTest, ChosenEpisodeNamesItsBeforeBattleStory) {
  // Replaces the fixture's rows with a story number 2 whose episodes differ in before_adv: episode
  // 30 is number 3 and has a scene before its battle, episode 31 is number 4 and has none.
  Install(
      {TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "12"}, {"limited_event_id", "7"}, {"story_no", "2"}}}),
       TableOf<MasterLimitedEventEpisode>(
           {{{"limited_event_episode_id", "30"}, {"limited_event_story_id", "12"}, {"episode_no", "3"}, {"before_adv", "1"}},
            {{"limited_event_episode_id", "31"}, {"limited_event_story_id", "12"}, {"episode_no", "4"}, {"before_adv", "0"}}})});
  InstallEvent();
  using Zel::Adventure::AdventureCommandParameterParser;
  EXPECT_EQ(AdventureCommandParameterParser::GetScenarioName(31, 30), "") << "no episode chosen yet";
  // Sets the event the name is built from, and the progress model that belongs to it.
  MarathonEventUtility::SetMarathonEventInfo(7, 0, -1);
  auto story = MarathonEventUtility::BuildStoryInfoModelList(LimitedEventMasterRepository::GetAllLimitedEventStoryList(7), false,
                                                             {TopReleased(30), TopReleased(31)});
  ASSERT_EQ(story.size(), 1u);
  auto cells = MarathonEventListRules::EpisodeCells(*story[0]);
  ASSERT_EQ(cells.size(), 2u);
  MarathonEventListRules::ChooseEpisode(story[0], cells[1]);  // reverse order: episode 30
  // Event 7 becomes 0007, story number 2 becomes 02 and episode number 3 becomes 03. The id
  // passed, 999, exists in no row and changes nothing.
  EXPECT_EQ(AdventureCommandParameterParser::GetScenarioName(31, 999), "scenario/event/event_0007_02_03_before");
  MarathonEventListRules::ChooseEpisode(story[0], cells[0]);
  // Here the id passed does match the chosen episode, yet its before_adv of 0 still gives an empty
  // name.
  EXPECT_EQ(AdventureCommandParameterParser::GetScenarioName(31, 31), "") << "episode 31 has no story before its battle";
}

TEST(MarathonEpisode, CellMissionFlagsNeedARecord) {
  // A fresh cell has no record, so the three flags must read false instead of dereferencing null.
  MarathonEventEpisodeCellData cell;
  EXPECT_EQ(cell.EvaluationIdClearFlgList(), (std::array<bool, 3>{false, false, false}));
  LimitedEventEpisodeInfo info;
  info.LimitedEventEpisodeId = 101;
  info.EvaluationId1ClearFlg = 1;
  info.EvaluationId2ClearFlg = 0;
  info.EvaluationId3ClearFlg = 2;  // only 1 counts
  cell.EpisodeInfoModel = std::make_shared<LimitedEventEpisodeInfoModel>(info);
  EXPECT_EQ(cell.EvaluationIdClearFlgList(), (std::array<bool, 3>{true, false, false}));
  // The face is a plain switch on the cell and does not depend on the record.
  cell.SetMissionView(true);
  EXPECT_TRUE(cell.IsMissionView);
}

}  // namespace
}  // namespace Ludra
