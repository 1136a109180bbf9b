/*
 * Checks the adapters through the values they give for hand-filled answers. The first test puts
 * the solo, co-op, continued-alone and tutorial answers behind base pointers and compares them
 * with a table of expected values. The second covers the world raid, where the medal is searched
 * for across three reward lists and the player's money comes from DataManager instead of the
 * answer, so player data has to be set before the adapter is read.
 */
#include "client/battle/sequence/in_game_questend_models.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/data/user/data_manager.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

RewardInfo Reward(int32_t type, int32_t id) { return RewardInfo(type, id, 1, 0); }

TEST(BattleSequenceQuestendModels, EachAnswerThroughTheOneView) {
  ResponseQuestend solo;
  // The solo answer's event drops come out as CampaignRewardList; item 7 is looked up there at the
  // end of the test.
  solo.EventDropRewardList = std::vector<RewardInfo>{Reward(1, 7)};
  solo.EventPoint = 40;
  solo.IsEventEpisodeRewardNotReceived = 1;
  // Gold differs in all four answers (10, 20, 30, 300), so a value read from the wrong one shows
  // up.
  solo.GetClearGold = 10;
  ResponseMultiquestEnd coop;
  coop.GetClearFriendPoint = 12;
  coop.EventPointHostBonusRate = 150;
  coop.EventPoint = 0;
  coop.GetClearGold = 20;
  ResponseMultiquestFallbackend fallback;
  fallback.GetClearFriendPoint = 5;
  fallback.EventPointHostBonusRate = 7;
  fallback.EventPoint = 0;
  fallback.GetClearGold = 30;
  ResponseTutorialQuestend tutorial;
  tutorial.GetClearGold = 300;
  tutorial.AfterTutorialEpisodeInfo.emplace();

  // The order must match rows below, since the loop pairs the two by index.
  std::vector<std::unique_ptr<ResponseQuestendModelBase>> models;
  models.push_back(std::make_unique<ResponseQuestendModel>(solo));
  models.push_back(std::make_unique<ResponseMultiquestEndModel>(coop));
  models.push_back(std::make_unique<ResponseMultiquestFallbackEndModel>(fallback));
  models.push_back(std::make_unique<ResponseTutorialQuestendModel>(tutorial));
  struct Row {
    QuestendModelType type;
    size_t campaign;
    int32_t eventPoint, friendPoint, hostRate, notReceived, gold;
    bool tutorialEpisode;
  } rows[] = {
      {QuestendModelType::Single, 1, 40, 0, 0, 1, 10, false},
      {QuestendModelType::Multi, 0, 0, 12, 150, 0, 20, false},
      {QuestendModelType::Multi, 0, 0, 5, 7, 0, 30, false},
      {QuestendModelType::Tutorial, 0, 0, 0, 0, 0, 300, true},
  };
  for (size_t i = 0; i < models.size(); ++i) {
    const auto& m = *models[i];
    const auto& r = rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(m.GetQuestendModelType(), r.type);
    // ASSERT leaves the test on failure, so the dereference on the next line can't reach an empty
    // optional.
    ASSERT_TRUE(m.CampaignRewardList());  // an empty list, never none
    EXPECT_EQ(m.CampaignRewardList()->size(), r.campaign);
    EXPECT_EQ(m.EventPoint(), r.eventPoint);
    EXPECT_EQ(m.GetClearFriendPoint(), r.friendPoint);
    EXPECT_EQ(m.EventPointHostBonusRate(), r.hostRate);
    EXPECT_EQ(m.IsEventEpisodeRewardNotReceived(), r.notReceived);
    EXPECT_EQ(m.GetClearGold(), r.gold);
    EXPECT_EQ(m.AfterTutorialEpisodeInfo().has_value(), r.tutorialEpisode);
    EXPECT_FALSE(m.WorldRaidMedalId());
    ASSERT_TRUE(m.WorldRaidApRewardList());
    EXPECT_TRUE(m.WorldRaidApRewardList()->empty());
  }
  EXPECT_EQ(models[0]->CampaignRewardList()->at(0).ItemId, 7);
}

TEST(BattleSequenceQuestendModels, AWorldRaidAnswer) {
  engine::TestWorld world;
  PlayerData player;
  player.PlayerInfo.Money = 777;
  DataManager::SetPlayerData(player);
  // The reward type that marks a medal; the id of such a reward is the medal id expected back.
  constexpr int32_t kMedal = 25;
  // Lists are searched in the order participation, AP, defeat, and the first medal wins. In the
  // second case all three hold one (30, 31, 32) and 30 is expected, though it's second in its own
  // list; in the first case types 1 and 2 don't match, so there is none.
  struct Case {
    const char* name;
    std::vector<RewardInfo> participation, ap, defeat;
    std::optional<int32_t> medal;
  } cases[] = {
      {"none", {Reward(1, 1)}, {Reward(2, 2)}, {}, std::nullopt},
      {"participation first", {Reward(1, 1), Reward(kMedal, 30)}, {Reward(kMedal, 31)}, {Reward(kMedal, 32)}, 30},
      {"then AP", {Reward(1, 1)}, {Reward(kMedal, 31)}, {Reward(kMedal, 32)}, 31},
      {"then defeat", {}, {}, {Reward(kMedal, 32)}, 32},
  };
  for (const auto& c : cases) {
    ResponseRaidEnd r;
    r.ParticipationRewardList = c.participation;
    r.ApRewardList = c.ap;
    r.DefeatRewardList = c.defeat;
    r.Point = 900;
    r.PointDiffToNextReward = 100;
    ResponseWorldRaidQuestendModel m(r);
    EXPECT_EQ(m.WorldRaidMedalId(), c.medal) << c.name;
    EXPECT_EQ(m.GetQuestendModelType(), QuestendModelType::WorldRaid);
    EXPECT_EQ(m.EventPoint(), 900);
    EXPECT_EQ(m.WorldRaidNextRewordEventPointDiff(), 100);
    // Participation rewards are shown as enemy drops; the last case has none, so it expects a
    // present list of size 0.
    EXPECT_EQ(m.EnemyDropRewardList()->size(), c.participation.size()) << c.name;
    ASSERT_TRUE(m.BeforePlayerInfo());
    EXPECT_EQ(m.BeforePlayerInfo()->Money, 777);
    EXPECT_EQ(m.BeforePlayerInfo()->Exp, PlayerInfo{}.Exp);  // only the money is read
    EXPECT_FALSE(m.BeforeUnitList());
    ASSERT_TRUE(m.MultiLuckRewardMap());
    EXPECT_TRUE(m.MultiLuckRewardMap()->empty());
  }
  // Clears the shared player data so the 777 isn't left for tests that run later.
  DataManager::SetPlayerData(std::nullopt);
}

}  // namespace
}  // namespace Ludra
