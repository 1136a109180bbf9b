// The information popup's lists: each enemy kind once, by type then tribe, the drawn enemies of
// a drawing wave, drops once each, none of type 0, and an event point item shown as the medal.
#include "client/features/quest/quest_information.h"

#include <gtest/gtest.h>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/story.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

Row Wave(int32_t manage, int32_t wave, int32_t e1, int32_t e2 = 0, int32_t e3 = 0, int32_t e4 = 0) {
  return {{"enemy_manage_id", S(manage)}, {"wave", S(wave)},    {"enemy1_id", S(e1)},
          {"enemy2_id", S(e2)},           {"enemy3_id", S(e3)}, {"enemy4_id", S(e4)}};
}
Row Enemy(int32_t id, int32_t type, int32_t tribe, int32_t drop = 0) {
  return {{"enemy_id", S(id)}, {"type", S(type)}, {"tribe", S(tribe)}, {"enemy_drop_id", S(drop)}};
}
Row Drop(int32_t id, int32_t t1, int32_t i1, int32_t t2 = 0, int32_t i2 = 0, int32_t t3 = 0, int32_t i3 = 0) {
  return {{"enemy_drop_id", S(id)},   {"drop1_reward_type", S(t1)}, {"drop1_reward_id", S(i1)}, {"drop2_reward_type", S(t2)},
          {"drop2_reward_id", S(i2)}, {"drop3_reward_type", S(t3)}, {"drop3_reward_id", S(i3)}};
}

class QuestInformationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainEpisode>(
             {{{"main_episode_id", "1"}, {"enemy_manage_id", "50"}}, {{"main_episode_id", "2"}, {"enemy_manage_id", "60"}}}),
         TableOf<MasterLimitedEventEpisode>(
             {{{"limited_event_episode_id", "7"}, {"limited_event_story_id", "70"}, {"enemy_manage_id", "50"}}}),
         TableOf<MasterLimitedEventStory>({{{"limited_event_story_id", "70"}, {"limited_event_id", "700"}}}),
         TableOf<MasterLimitedEvent>({{{"limited_event_id", "700"}, {"medal_id", "77"}}}),
         // Manage 50: the same enemy in two waves, and a lower type after a higher one.
         TableOf<MasterEnemyManage>({Wave(50, 1, 11, 12), Wave(50, 2, 11, 0, 13), Wave(60, 1, 999999999, 14)}),
         TableOf<MasterEnemyDraw>(
             {{{"enemy_manage_id", "60"}, {"enemy_id", "15"}}, {{"enemy_manage_id", "60"}, {"enemy_id", "16"}}}),
         TableOf<MasterEnemy>(
             {Enemy(11, 2, 5, 1), Enemy(12, 1, 3, 2), Enemy(13, 1, 3, 1), Enemy(14, 3, 1), Enemy(15, 1, 1), Enemy(16, 1, 2)}),
         TableOf<MasterEnemyDrop>({Drop(1, 3, 100, 0, 5, 23, 1), Drop(2, 3, 100, 4, 9)})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  }
  void TearDown() override { MasterDataEnvironment::Reset(); }
  static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<const MasterEnemy>>& enemies) {
    std::vector<int32_t> ids;
    for (const auto& e : enemies) ids.push_back(e->enemy_id);
    return ids;
  }
  engine::TestWorld world;
};

TEST_F(QuestInformationTest, QuestInformationEnemiesOnceByTypeThenTribe) {
  auto enemies = QuestInformationRules::GetEnemyList(1, EpisodeType::MainEpisode);
  EXPECT_EQ(Ids(enemies), (std::vector<int32_t>{12, 13, 11}));  // type 1 before type 2; 11 once
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(QuestInformationRules::AttributeList(enemies), (std::vector<P>{{1, 3}, {2, 5}}));
  // 12: (3,100), (4,9); 13: (3,100) again, (23,1) as no medal; type 0 left out.
  EXPECT_EQ(QuestInformationRules::DropList(enemies, 0), (std::vector<P>{{3, 100}, {4, 9}, {25, 0}}));

  // A drawing wave adds every drawable enemy of its manage id (the mark has no row).
  EXPECT_EQ(Ids(QuestInformationRules::GetEnemyList(2, EpisodeType::MainEpisode)), (std::vector<int32_t>{15, 16, 14}));
}

TEST_F(QuestInformationTest, QuestInformationEventPointsShowTheEventsMedal) {
  EXPECT_EQ(QuestInformationRules::GetMedalId(7, EpisodeType::LimitedEventEpisode), 77);
  EXPECT_EQ(QuestInformationRules::GetMedalId(1, EpisodeType::MainEpisode), 0);
  auto enemies = QuestInformationRules::GetEnemyList(7, EpisodeType::LimitedEventEpisode);
  using P = std::pair<int32_t, int32_t>;
  auto drops = QuestInformationRules::DropList(enemies, 77);
  EXPECT_NE(std::find(drops.begin(), drops.end(), P{25, 77}), drops.end());
  EXPECT_EQ(std::find(drops.begin(), drops.end(), P{23, 1}), drops.end());
  EXPECT_TRUE(QuestInformationRules::GetEnemyList(1, EpisodeType::Raid).empty());
  EXPECT_TRUE(world.LogContains(QuestInformationRules::kQuestTypeErrorLog));
}

}  // namespace
}  // namespace Ludra
