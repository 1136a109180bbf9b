/*
 * Checks the stage set-up for its start forms and the battle summary built from the judge
 * counters. The fixture installs one main episode with its story and one raid, and the tests then
 * build stages from small wave lists and read the public fields back. Refused set-ups are checked
 * both by their untouched defaults and, for some, by the logged message. The last test needs no
 * master data and runs the counters through the builder to the finished summary.
 */
#include "client/battle/rules/battle_info.h"

#include <gtest/gtest.h>

#include "client/battle/rules/testing/battle_master.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/story.records.h"

namespace Ludra {
namespace {

using battle_testing::TableOf;

// Positions run from 1, which is what the steal records of the last test refer to. With 0 enemies
// the list is present but empty, the case the stage set-up refuses.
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

class BattleRulesStage : public battle_testing::BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    // The two music numbers differ, so swapping battle and boss music would fail the test.
    extra.push_back(TableOf<MasterMainEpisode>({{{"main_episode_id", "101"},
                                                 {"main_story_id", "9"},
                                                 {"name", "Ep"},
                                                 {"boss_flg", "1"},
                                                 {"boss_name", "Golem"},
                                                 {"boss_title", "Stone"},
                                                 {"battle_bgm_no", "3"},
                                                 {"boss_bgm_no", "4"}}}));
    extra.push_back(TableOf<MasterMainStory>({{{"main_story_id", "9"}, {"name", "Story"}, {"english_name", "The Story"}}}));
    // Only one music column is given, as the raid uses it for both tracks.
    extra.push_back(TableOf<MasterRaidEvent>({{{"raid_id", "500"}, {"raid_name", "Raid"}, {"battle_bgm_no", "7"}}}));
    extra.push_back(TableOf<MasterEnemy>({}));
    InstallBattleMaster();
  }
  // By default this leads to the installed main episode, so an empty title in a test means the
  // lookup was not reached or found no branch.
  static InGameSingleStartData Solo(std::vector<WaveInfo> waves, int32_t questType = QuestTypeValue::Main,
                                    int32_t episode = 101) {
    InGameSingleStartData start;
    start.QuestData = std::move(waves);
    start.QuestType = questType;
    start.EpisodeId = episode;
    start.Token = "tok";
    start.LastContinueTurn = 4;
    return start;
  }
};

TEST_F(BattleRulesStage, WavesMustBeNumberedOneToNWithEnemies) {
  // Given out of order on purpose: the numbers must be complete, not sorted.
  auto start = Solo({Wave(2, 1), Wave(1, 2), Wave(3, 1)});
  InGameQuestStageData stage(&start);
  EXPECT_EQ(stage.Mode, InGameMode::Single);
  EXPECT_EQ(stage.QuestMaxWave(), 3);
  EXPECT_EQ(stage.WaveEnemyDic.begin()->first, 1);
  EXPECT_EQ(stage.GetWaveEnemy(1, {}).size(), 2u);
  // Both results live until the comparison is done, so different pointers really mean different
  // objects and not a reused address.
  EXPECT_NE(stage.GetWaveEnemy(1, {})[0], stage.GetWaveEnemy(1, {})[0]);  // new enemies each time
  EXPECT_TRUE(stage.IsBossWave(3));                                       // the episode has a boss
  EXPECT_FALSE(stage.IsBossWave(2));
  // The last wave alone is not enough; the episode must have a boss as well.
  stage.IsExistBoss = false;
  EXPECT_FALSE(stage.IsBossWave(3));
  struct Case {
    const char* name;
    std::vector<WaveInfo> waves;
  };
  // Each case fails at another check: the largest number 3 against a count of 2, the second insert
  // of 1, the empty enemy list of wave 2, and the empty set of numbers.
  const Case refused[] = {{"a gap", {Wave(1, 1), Wave(3, 1)}},
                          {"a repeat", {Wave(1, 1), Wave(1, 1)}},
                          {"an empty wave", {Wave(1, 1), Wave(2, 0)}},
                          {"no waves", {}}};
  for (const Case& c : refused) {
    auto bad = Solo(c.waves);
    InGameQuestStageData refusedStage(&bad);
    // The start data itself names a valid episode, so the defaults prove that the constructor
    // returned before copying or looking up anything.
    EXPECT_EQ(refusedStage.QuestMaxWave(), 0) << c.name;
    EXPECT_EQ(refusedStage.Mode, InGameMode::Unknown) << c.name;
    EXPECT_EQ(refusedStage.QuestBattleTitle, "") << c.name;
  }
  // The cast picks the constructor; a bare nullptr would fit both pointer forms and not compile.
  InGameQuestStageData missing(static_cast<const InGameWorldRaidStartData*>(nullptr));
  EXPECT_EQ(missing.Mode, InGameMode::Unknown);
  EXPECT_TRUE(Logged("without world raid start data"));
  EXPECT_TRUE(missing.GetWaveEnemy(1, {}).empty());
  EXPECT_TRUE(Logged("No wave 1"));
  InGameQuestStageData noSolo(static_cast<const InGameSingleStartData*>(nullptr));
  EXPECT_EQ(noSolo.Mode, InGameMode::Unknown);
}

TEST_F(BattleRulesStage, EpisodeTitlesBossAndMusicByQuestType) {
  auto main = Solo({Wave(1, 1)});
  InGameQuestStageData m(&main);
  EXPECT_EQ(m.StoryId, 9);
  EXPECT_EQ(m.QuestBattleTitle, "Ep");
  EXPECT_EQ(m.QuestStoryTitle, "Story");
  EXPECT_EQ(m.QuestEnglishTitle, "The Story");
  EXPECT_EQ(m.BossName, "Golem");
  EXPECT_EQ(m.BossTitle, "Stone");
  EXPECT_EQ(m.BattleBgmId, 3);
  EXPECT_EQ(m.BossBgmId, 4);
  EXPECT_EQ(m.Token, "tok");
  EXPECT_EQ(m.LastContinueTurn, 4);
  // This is the solo form with the raid quest type: titles and music follow the quest type, not
  // the mode.
  auto raid = Solo({Wave(1, 1)}, QuestTypeValue::Raid, 500);
  InGameQuestStageData r(&raid);
  EXPECT_EQ(r.QuestBattleTitle, "Raid");
  EXPECT_TRUE(r.IsExistBoss);
  EXPECT_EQ(r.BattleBgmId, 7);
  EXPECT_EQ(r.BossBgmId, 7);
  EXPECT_EQ(r.StoryId, 0);
  // The waves are valid, so the stage is built; only the episode lookup finds no branch for type
  // 41 and logs it.
  auto unit = Solo({Wave(1, 1)}, QuestTypeValue::Unit);
  InGameQuestStageData u(&unit);
  EXPECT_EQ(u.QuestBattleTitle, "");
  EXPECT_EQ(u.QuestStoryTitle, "");
  EXPECT_FALSE(u.IsExistBoss);
  EXPECT_TRUE(Logged("unknown quest type 41"));
}

TEST_F(BattleRulesStage, CoopAndWorldRaidForms) {
  MultiQuestStartData coop;
  coop.EpisodeId = 101;
  coop.QuestType = QuestTypeValue::Main;
  coop.QuestData = {Wave(1, 1)};
  coop.RoomPlayerInfoList = std::vector<RoomPlayerInfo>(2);
  coop.MessagePacketList = {MultiMessagePacket::Create("P1", "R1", 3, "{}")};
  // The same source goes to every form, so differences in the host flag come from the constructors
  // and not from the callbacks.
  InGameStageResumeSource host{[]() -> std::optional<int32_t> { return 7; }, [] { return true; }};
  InGameQuestStageData c(coop, host);
  EXPECT_EQ(c.Mode, InGameMode::Multi);
  EXPECT_TRUE(c.IsMultiMode());
  EXPECT_TRUE(c.IsHost);
  EXPECT_EQ(c.RoomPlayerInfoList.size(), 2u);
  ASSERT_EQ(c.MessagePacketList.size(), 1u);
  EXPECT_EQ(c.MessagePacketList[0].RoomId, "R1");
  EXPECT_EQ(c.LastContinueTurn, 0);
  EXPECT_EQ(c.StartInGameLogicVersion(), 7);  // the saved battle's version
  MultiFallbackStartData alone;
  alone.QuestData = {Wave(1, 1)};
  alone.LastContinueTurn = 3;
  InGameQuestStageData f(alone, host);
  EXPECT_EQ(f.Mode, InGameMode::MultiFallback);
  EXPECT_EQ(f.LastContinueTurn, 3);
  // Only the co-op form takes over message packets.
  EXPECT_TRUE(f.MessagePacketList.empty());
  auto solo = Solo({Wave(1, 1)});
  EXPECT_FALSE(InGameQuestStageData(&solo, host).IsHost);  // only the co-op forms read the host flag

  struct Case {
    int32_t rate;
    float want;
  };
  // 150 is 50 points above the base of 100 and gives 0.5; 80 lies below it and is held at 0; 100
  // is the base itself.
  for (const Case& k : {Case{150, 0.5f}, Case{80, 0.0f}, Case{100, 0.0f}}) {
    InGameWorldRaidStartData raid;
    // Assigning through the base reference fills the solo part and leaves the raid's own fields to
    // be set one by one below.
    static_cast<InGameSingleStartData&>(raid) = Solo({Wave(1, 1)}, QuestTypeValue::Raid, 500);
    raid.AttckBounusRate = k.rate;
    raid.FinalTrunCount = 20;
    raid.BossRank = 3;
    // Larger than 32 bits can hold, so a narrower type anywhere on the way would change the value.
    raid.DamagedBossHP = 9000000000LL;
    InGameQuestStageData w(&raid);
    EXPECT_EQ(w.Mode, InGameMode::WorldRaid);
    EXPECT_FLOAT_EQ(w.AttackBounusRate(), k.want) << k.rate;
    EXPECT_EQ(w.WorldRaidFinalTrunCount, 20);
    EXPECT_EQ(w.WorldRaidRank, 3);
    EXPECT_EQ(w.DamagedBossHP, 9000000000LL);
    // The enemies learn about the raid from the stage's mode, which GetWaveEnemy passes on.
    EXPECT_TRUE(w.GetWaveEnemy(1, {})[0]->IsWorldRaidBoss);
  }
  // A rate stored on a stage of another mode gives no bonus.
  InGameQuestStageData s(&solo);
  s.WorldRaidAttckBounusRate = 0.5f;
  EXPECT_EQ(s.AttackBounusRate(), 0.0f);
  EXPECT_FALSE(s.GetWaveEnemy(1, {})[0]->IsWorldRaidBoss);
}

TEST_F(BattleRulesStage, TheLogicVersionIsReadOnceAndKept) {
  auto start = Solo({Wave(1, 1)});
  int32_t asked = 0;
  // The callback returns its own call count, so a second question would show up as version 2. The
  // stage keeps a copy of the callback that refers to the local counter, which therefore has to be
  // declared before the stage.
  InGameStageResumeSource resume{[&asked]() -> std::optional<int32_t> { return ++asked; }, [] { return true; }};
  InGameQuestStageData stage(&start, resume);
  EXPECT_EQ(stage.StartInGameLogicVersion(), 1);
  EXPECT_EQ(stage.StartInGameLogicVersion(), 1);
  EXPECT_EQ(asked, 1);
  // A version set by hand replaces even the one from the resume data.
  stage.SetStartInGameLogicVersion(5);
  EXPECT_EQ(stage.StartInGameLogicVersion(), 5);
  stage.SetReturnType(InGameQuestStageData::ReturnType::ReturnMulti);
  EXPECT_EQ(stage.GetReturnType(), InGameQuestStageData::ReturnType::ReturnMulti);
}

// No fixture here: the counters and the builder work only on what they are handed.
TEST(BattleRulesJudge, CountersAndTheBattleSummary) {
  InGameJudgeData judge;
  // Repeated use of one skill must raise its count, not add further entries.
  for (int i = 0; i < 3; ++i) judge.AddSkillCount("pA1", 1, 1, 77);
  judge.AddHealCount("pA1", 1, 1);
  judge.SetLastUnitParam("pB1", 1, 2, 900, 450);  // same unit id, another unit
  judge.SetQuestEndTurn(6);
  auto waves = BattleInfoBuilder::ConvertWaveInfoToDictionary({Wave(1, 2), Wave(2, 1)});
  // The last value marks a steal as already made earlier. So position 2 of wave 1 and position 1
  // of wave 2 are newly stolen, while position 1 of wave 1 is not.
  std::vector<InGameStealData> steals{{1, 2, 5, true, false}, {1, 1, 5, true, true}, {2, 1, 5, true, false}};
  BattleInfo info;
  // Five placeholder units, to show that the summary replaces the list instead of adding to it.
  info.UnitBattleInfoList = std::vector<UnitBattleInfo>(5);
  info = BattleInfoBuilder::CreateBattleInfo(judge, waves, steals);
  EXPECT_EQ(info.LastTurn, 6);
  // Two units in the order they were first registered: pA1, then pB1.
  ASSERT_EQ(info.UnitBattleInfoList->size(), 2u);
  const auto& a = (*info.UnitBattleInfoList)[0];
  ASSERT_EQ(a.SkillUseCountList->size(), 1u);
  EXPECT_EQ((*a.SkillUseCountList)[0].Count, 3);
  EXPECT_EQ(a.RecoveryUseCount, 1);
  const auto& b = (*info.UnitBattleInfoList)[1];
  EXPECT_EQ(b.HpMax, 900);
  EXPECT_EQ(b.HpLast, 450);
  // The list is there but empty for a unit that used no skill.
  EXPECT_TRUE(b.SkillUseCountList->empty());
  ASSERT_EQ(info.ResultWaveInfoList->size(), 2u);
  const auto& w1 = *(*info.ResultWaveInfoList)[0].ResultEnemyInfoList;
  EXPECT_EQ(w1[0].StealSuccess, 0);  // position 1: only an already-stolen record
  EXPECT_EQ(w1[1].StealSuccess, 1);
  EXPECT_EQ((*(*info.ResultWaveInfoList)[1].ResultEnemyInfoList)[0].StealSuccess, 1);
  EXPECT_EQ((*info.ResultWaveInfoList)[1].Wave, 2);
  // A wave without enemies reports wave 0 and no enemies.
  auto empty = BattleInfoBuilder::CreateResultWaveInfo(BattleInfoBuilder::ConvertWaveInfoToDictionary({Wave(4, 0)}), {});
  // Wave 4 alone passes the conversion, though a stage set-up would refuse it both for its number
  // and for its missing enemies.
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].Wave, 0);
  EXPECT_TRUE(empty[0].ResultEnemyInfoList->empty());
}

}  // namespace
}  // namespace Ludra
