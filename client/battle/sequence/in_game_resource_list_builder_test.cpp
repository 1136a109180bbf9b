// The stage's background model id by quest type: the tutorial's own, the episode's, the raid
// event's background, and the fallback stage of a quest type without one.
#include "client/battle/sequence/in_game_resource_list_builder.h"

#include <gtest/gtest.h>

#include "client/battle/rules/testing/battle_master.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/story.records.h"

namespace Ludra {
namespace {

using battle_testing::TableOf;

class BattleSequenceResourceList : public battle_testing::BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    extra.push_back(TableOf<MasterMainEpisode>({{{"main_episode_id", "101"}, {"bg_model_id", "1101"}}}));
    extra.push_back(TableOf<MasterRaidEvent>({{{"raid_id", "500"}, {"raid_backgraund", "7100"}}}));
    extra.push_back(TableOf<MasterEnemy>({}));
    InstallBattleMaster();
  }
};

TEST_F(BattleSequenceResourceList, StageIdByQuestType) {
  struct Case {
    bool tutorial;
    int32_t questType, episode, ownBg, expected;
    bool error;
  };
  for (const Case& c : std::vector<Case>{
           {false, QuestTypeValue::Main, 101, 9, 1101, false},     // the episode's, not the stage data's
           {true, QuestTypeValue::Main, 101, 9, 9, false},         // the tutorial's own
           {true, 999, 0, 42, 42, false},                          // the tutorial's own whatever the type
           {false, QuestTypeValue::Raid, 500, 0, 7100, false},     // the raid event's background
           {false, QuestTypeValue::Main, 102, 9, 0, false},        // an episode not in the master
           {false, QuestTypeValue::Unit, 101, 9, 20010101, true},  // no stage for unit quests
           {false, 0, 101, 9, 20010101, true},
       }) {
    SCOPED_TRACE(testing::Message() << c.questType << " tutorial=" << c.tutorial << " episode=" << c.episode);
    world_->ClearLogs();
    InGameQuestStageData stage;
    stage.IsTutorial = c.tutorial;
    stage.QuestType = c.questType;
    stage.EpisodeId = c.episode;
    stage.BgModelId = c.ownBg;
    EXPECT_EQ(InGameResourceListBuilder::GetStageId(stage), c.expected);
    EXPECT_EQ(Logged("InGameResourceListBuilder.GetStageId: no stage for quest type " + std::to_string(c.questType)), c.error);
  }
}

}  // namespace
}  // namespace Ludra
