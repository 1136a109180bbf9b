#include "client/battle/rules/battle_info.h"

#include <gtest/gtest.h>

#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

WaveInfo Wave(int32_t n, int32_t enemies) {
  WaveInfo w;
  w.Wave = n;
  std::vector<EnemyInfo> list;
  for (int32_t i = 0; i < enemies; ++i) {
    EnemyInfo e;
    e.EnemyId = 1;
    e.EnemyLevel = 1;
    e.Position = i + 1;
    e.StealBox = 5;
    list.push_back(e);
  }
  w.EnemyList = list;
  return w;
}

class BattleRulesStage : public battle_testing::BattleMasterFixture {};

TEST_F(BattleRulesStage, WavesMustBeNumberedOneToNWithEnemies) {
  InGameQuestStageData::StartData start;
  start.QuestData = {Wave(2, 1), Wave(1, 2), Wave(3, 1)};
  InGameQuestStageData stage(InGameMode::Single, start);
  EXPECT_EQ(stage.QuestMaxWave(), 3);
  EXPECT_EQ(stage.Waves().front().Wave, 1);
  EXPECT_FALSE(stage.IsBossWave(3));
  stage.IsExistBoss = true;
  EXPECT_TRUE(stage.IsBossWave(3));
  EXPECT_FALSE(stage.IsBossWave(2));
  struct Case {
    const char* name;
    std::vector<WaveInfo> waves;
  };
  const Case refused[] = {{"a gap", {Wave(1, 1), Wave(3, 1)}},
                          {"a repeat", {Wave(1, 1), Wave(1, 1)}},
                          {"an empty wave", {Wave(1, 1), Wave(2, 0)}},
                          {"no waves", {}}};
  for (const Case& c : refused) {
    start.QuestData = c.waves;
    InGameQuestStageData bad(InGameMode::Single, start);
    EXPECT_EQ(bad.QuestMaxWave(), 0) << c.name;
    EXPECT_EQ(bad.Mode(), InGameMode::Unknown) << c.name;
  }
  InGameQuestStageData missing(InGameMode::WorldRaid, std::nullopt);
  EXPECT_EQ(missing.Mode(), InGameMode::Unknown);
  EXPECT_TRUE(missing.GetWaveEnemy(1, {}).empty());
  EXPECT_TRUE(Logged("No wave 1"));
}

TEST_F(BattleRulesStage, WorldRaidBonusAndTheLogicVersionReadOnce) {
  InGameQuestStageData::StartData start;
  start.QuestData = {Wave(1, 1)};
  struct Case {
    InGameMode mode;
    int32_t rate;
    float want;
  };
  for (const Case& c : {Case{InGameMode::WorldRaid, 150, 0.5f}, Case{InGameMode::WorldRaid, 80, 0.0f}, Case{InGameMode::Single, 150, 0.0f}}) {
    start.AttckBounusRate = c.rate;
    EXPECT_FLOAT_EQ(InGameQuestStageData(c.mode, start).AttackBounusRate(), c.want);
  }
  int32_t asked = 0;
  InGameStageResumeSource resume{[&asked]() -> std::optional<int32_t> { return ++asked; }, [] { return true; }};
  InGameQuestStageData stage(InGameMode::Single, start, resume);
  EXPECT_EQ(stage.StartInGameLogicVersion(), 1);
  EXPECT_EQ(stage.StartInGameLogicVersion(), 1);
  EXPECT_EQ(asked, 1);
}

TEST(BattleRulesJudge, CountersAndTheBattleSummary) {
  InGameJudgeData judge;
  for (int i = 0; i < 3; ++i) judge.AddSkillCount("pA1", 1, 1, 77);
  judge.AddHealCount("pA1", 1, 1);
  judge.SetLastUnitParam("pB1", 1, 2, 900, 450);  // same unit id, another unit
  judge.SetQuestEndTurn(6);
  auto waves = BattleInfoBuilder::ConvertWaveInfoToDictionary({Wave(1, 2), Wave(2, 1)});
  std::vector<InGameStealData> steals{{1, 2, 5, true, false}, {1, 1, 5, true, true}, {2, 1, 5, true, false}};
  BattleInfo info;
  info.UnitBattleInfoList = std::vector<UnitBattleInfo>(5);
  info = BattleInfoBuilder::CreateBattleInfo(judge, waves, steals);
  EXPECT_EQ(info.LastTurn, 6);
  ASSERT_EQ(info.UnitBattleInfoList->size(), 2u);
  const auto& a = (*info.UnitBattleInfoList)[0];
  ASSERT_EQ(a.SkillUseCountList->size(), 1u);
  EXPECT_EQ((*a.SkillUseCountList)[0].Count, 3);
  EXPECT_EQ(a.RecoveryUseCount, 1);
  const auto& b = (*info.UnitBattleInfoList)[1];
  EXPECT_EQ(b.HpMax, 900);
  EXPECT_EQ(b.HpLast, 450);
  EXPECT_TRUE(b.SkillUseCountList->empty());
  ASSERT_EQ(info.ResultWaveInfoList->size(), 2u);
  const auto& w1 = *(*info.ResultWaveInfoList)[0].ResultEnemyInfoList;
  EXPECT_EQ(w1[0].StealSuccess, 0);  // position 1: only an already-stolen record
  EXPECT_EQ(w1[1].StealSuccess, 1);
  EXPECT_EQ((*(*info.ResultWaveInfoList)[1].ResultEnemyInfoList)[0].StealSuccess, 1);
}

}  // namespace
}  // namespace Ludra
