/*
 * Checks the battle rules of players and enemies: gauges, stun, level scaling, hate, command
 * choice, AI rows, countdowns and the records that restore them. Cases that build enemies first
 * install master rows, because an enemy takes its values from them. The random generator is one
 * shared object, seeded again before each fixture test, so a case can compare its call count
 * before and after a step. Those counts matter as much as the results, since one extra draw would
 * shift all later draws of a seeded battle.
 */
#include "client/battle/rules/battle_unit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/battle/rules/battle_return.records.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

using namespace battle_testing;

// Offense, defense and speed are fixed at 100, so expected numbers depend on the values named in
// the test. The code becomes part of the unique id: unit 12 with code X is pX12.
std::shared_ptr<PlayerBattleDataModel> Player(int32_t unitId, int32_t hp, const std::string& code = "X",
                                              int32_t hateLimit = 100) {
  auto m = std::make_shared<UnitModel>();
  m->UnitId = unitId;
  m->Hp = hp;
  m->Offense = 100;
  m->Defense = 100;
  m->Speed = 100;
  m->HateLimit = hateLimit;
  return PlayerBattleDataModel::Create(true, true, false, code, m, nullptr, 0, 0, {});
}

// The base set-up runs first, then the generator is seeded with 7. The generator outlives a test,
// so without this its state and call count would carry over to the next one.
class BattleRulesUnit : public BattleMasterFixture {
 protected:
  InGameRandomSingleton& Rng() { return *InGameRandomSingleton::Instance(); }
  void SetUp() override {
    BattleMasterFixture::SetUp();
    Rng().SetUp(7);
  }
  // The tables must be in extra before InstallBattleMaster runs, and the whole call must come
  // before the first enemy is created from its id.
  void InstallEnemies(std::vector<Row> enemies, std::vector<Row> ai = {}) {
    extra.push_back(TableOf<MasterEnemy>(enemies));
    extra.push_back(TableOf<MasterEnemyAi>(ai));
    extra.push_back(TableOf<MasterWeaponGenre>({}));
    InstallBattleMaster();
  }
  // Minimum and maximum are equal for HP, offense, defense and speed, so level scaling can't
  // change them. A column in more overwrites the one in this base row, and a new column is
  // appended.
  static Row Enemy(int32_t id, std::vector<std::pair<std::string, std::string>> more = {}) {
    Row r{{"enemy_id", S(id)},          {"name", "E"},
          {"max_level", "10"},          {"hp_min", "1000"},
          {"hp_max", "1000"},           {"offense_min", "100"},
          {"offense_max", "100"},       {"defense_min", "100"},
          {"defense_max", "100"},       {"speed_min", "100"},
          {"speed_max", "100"},         {"growth_rate", "100"},
          {"stun_threshold", "60"},     {"hate_threshold", "10"},
          {"action_rate_attack", "100"}};
    for (auto& m : more) {
      bool replaced = false;
      for (auto& c : r)
        if (c.first == m.first) c.second = m.second, replaced = true;
      if (!replaced) r.push_back(m);
    }
    return r;
  }
};

TEST_F(BattleRulesUnit, GaugesStayInTheirBounds) {
  auto p = Player(12, 300);
  EXPECT_EQ(p->UniqueUnitId(), "pX12");
  p->Damage(1000);
  EXPECT_EQ(p->CurrentHp(), 0);
  p->Heal(50);  // a dead unit is not healed
  EXPECT_EQ(p->CurrentHp(), 0);
  p->Revive();
  EXPECT_EQ(p->CurrentHp(), 300);
  p->Heal(50);
  EXPECT_EQ(p->CurrentHp(), 300);
  p->SetCurrentHp(100);
  // The comparison allows only a few units in the last place, so an unrounded 33.33333 would fail:
  // the percentage has to come back with three decimals.
  EXPECT_FLOAT_EQ(p->RemainHpPercentage(), 33.333f);
  p->OverrideCurrentHp(5000);
  EXPECT_EQ(p->CurrentHp(), 300);
  p->OverrideCurrentHp(-1);
  EXPECT_EQ(p->CurrentHp(), 0);

  auto q = Player(1, 300);
  // The flag follows the 100 mark: 99 is not enough, 99 + 5 is held at 100 and raises it, and 100
  // - 10 = 90 drops it.
  q->UpSp(99);
  EXPECT_FALSE(q->IsAvailableSpcialSkill);
  q->UpSp(5);
  EXPECT_EQ(q->CurrentSp(), 100);
  EXPECT_TRUE(q->IsAvailableSpcialSkill);
  q->DownSp(10);
  EXPECT_FALSE(q->IsAvailableSpcialSkill);
  q->UpSp(10);
  // Clearing the flag by hand at full SP shows that UpSp raises it on reaching 100, not on each
  // call made at 100.
  q->IsAvailableSpcialSkill = false;
  q->UpSp(10);  // already full: not set again
  EXPECT_FALSE(q->IsAvailableSpcialSkill);
  q->ForceUpSp(500);
  EXPECT_EQ(q->CurrentSp(), 200);
  q->DownMp(15);
  EXPECT_EQ(q->CurrentMp(), 0);
  EXPECT_EQ(q->PrevMp, 10);
  q->UpMp(15);
  EXPECT_EQ(q->CurrentMp(), 10);
  EXPECT_EQ(q->PrevMp, 0);
}

TEST_F(BattleRulesUnit, AnHpLimitOfZeroNeverDividesByZero) {
  // With an HP limit of 0 the divisor becomes 1.0, so the percentage is 0 / 1 = 0 and not NaN.
  auto p = Player(1, 0);
  EXPECT_EQ(p->DHpLimit(), 1.0);
  EXPECT_FLOAT_EQ(p->RemainHpPercentage(), 0.0f);
}

TEST_F(BattleRulesUnit, StunBuildUpRollAndDecline) {
  auto p = Player(1, 300);
  ASSERT_EQ(p->StunThreshold, 50);
  int32_t before = Rng().CurrentCallCount();
  p->UpStunPoint(40);  // below the threshold: no roll
  EXPECT_EQ(Rng().CurrentCallCount(), before);
  // 40 + 200 is held at 100. Passing the threshold of 50 costs one draw; the stun that lands
  // empties the points and raises the threshold by 10, to 60.
  p->UpStunPoint(200);  // 100 points: a sure roll
  EXPECT_EQ(Rng().CurrentCallCount(), before + 1);
  EXPECT_TRUE(p->StatusDataGroup.IsStun());
  EXPECT_EQ(p->StunPoint, 0);
  EXPECT_EQ(p->StunThreshold, 60);
  p->UpStunPoint(100);  // while stunned: held at 80 % of the threshold, no roll
  EXPECT_EQ(p->StunPoint, 48);
  EXPECT_EQ(Rng().CurrentCallCount(), before + 1);
  p->DeclineStunPoint();
  EXPECT_EQ(p->StunPoint, 32);  // floor(48 - 15.84)
  // ReleaseStun has to come before the next build-up, because a stunned unit is held at 80 % and
  // makes no roll. Once freed, 100 points meet the threshold of 100 and are reset by the stun.
  p->StunThreshold = 100;
  p->ReleaseStun();
  p->StunPoint = 0;
  p->UpStunPoint(100);
  EXPECT_EQ(p->StunPoint, 0);
}

TEST_F(BattleRulesUnit, LevelScaling) {
  struct Case {
    int32_t level, maxLevel, growth;
    int32_t min, max, want;
  };
  // The ratio is (level - 1) / (maxLevel - 1) raised to growth / 100. Level 3 of 5 with growth 200
  // gives 0.5 squared = 0.25, hence 25 between 0 and 100. Level 2 of 3 between 100 and 203 gives
  // 151.5, which rounds to the even 152. Level 0 stays at the minimum instead of going below it.
  const Case cases[] = {
      {1, 10, 100, 100, 200, 100}, {10, 10, 100, 100, 200, 200}, {2, 3, 100, 100, 201, 150},  // 150.5 to even
      {2, 3, 100, 100, 203, 152},  {3, 5, 200, 0, 100, 25},      {5, 1, 100, 100, 200, 100},  // max level 1: the minimum
      {0, 10, 100, 100, 200, 100},
  };
  for (const Case& c : cases) {
    float ratio = EnemyDataModel::LevelRatio(c.level, c.maxLevel, c.growth);
    EXPECT_EQ(EnemyDataModel::Scale(c.min, c.max, ratio), c.want) << c.level << "/" << c.maxLevel;
    EXPECT_EQ(EnemyDataModel::ScaleHp(c.min, c.max, ratio), c.want) << c.level << "/" << c.maxLevel;
  }
}

TEST_F(BattleRulesUnit, EnemyValuesComeFromTheirMasterColumns) {
  extra.push_back(TableOf<MasterEnemy>({Enemy(3001, {{"character_id", "31"},
                                                     {"variation_id", "3101"},
                                                     {"voice_type", "2"},
                                                     {"model_size", "4"},
                                                     {"weapon_genre_id", "7"},
                                                     {"hate_threshold", "25"},
                                                     {"resist_darkness", "40"},
                                                     {"exp_min", "10"},
                                                     {"exp_max", "100"},
                                                     {"action_rate_ai", "9"},
                                                     {"skill_2", "12"},
                                                     {"skill_3_turn", "4"},
                                                     {"passive_skill_1", "51"},
                                                     {"passive_skill_2", "52"},
                                                     {"passive_skill_3", "53"},
                                                     {"enemy_drop_id", "77"}})}));
  extra.push_back(TableOf<MasterEnemyAi>({}));
  extra.push_back(TableOf<MasterWeaponGenre>({{{"weapon_genre_id", "7"}, {"weapon_direction_id", "3"}, {"attack_renge", "2"}}}));
  InstallBattleMaster();
  EnemyDataModel d(3001, 10);
  EXPECT_EQ(d.HateTheshold(), 25);
  EXPECT_EQ(d.GetPassiveSkillIdList(), (std::array<int32_t, 3>{51, 52, 53}));
  EXPECT_EQ(std::vector<int32_t>({d.Passive1(), d.Passive2(), d.Passive3()}), std::vector<int32_t>({51, 52, 53}));
  EXPECT_EQ(std::vector<int32_t>({d.SkillId2(), d.Skill3Turn(), d.ActionRateAi(), d.DropId()}),
            std::vector<int32_t>({12, 4, 9, 77}));
  EXPECT_EQ(d.ResistDark(), 40);
  EXPECT_EQ(d.GetResistElement(Element::Dark), 40);
  EXPECT_EQ(d.Ex(), 100);  // the maximum at the last level
  // Ex is worked out from CurrentLevel at the call, so changing the field moves it from exp_max to
  // exp_min without building the model again.
  d.CurrentLevel = 1;
  EXPECT_EQ(d.Ex(), 10);
  EXPECT_EQ(d.Role(), 0);

  auto e = EnemyBattleDataModel::Create({3001, 1, 2, 0, 0}, {}, 1, false);
  EXPECT_EQ(e->HateThreshold(), 25);
  EXPECT_EQ(std::vector<int32_t>({e->CharacterId(), e->VariationId(), e->VoiceType(), e->ModelSize()}),
            std::vector<int32_t>({31, 3101, 2, 4}));
  // The weapon values are those of the enemy's weapon genre row.
  EXPECT_EQ(std::vector<int32_t>({e->WeaponGenreId(), e->WeaponType(), e->AttackRange()}), std::vector<int32_t>({7, 3, 2}));
  EXPECT_EQ(e->Title(), "");
  EXPECT_EQ(e->EquipHp(), 0);
  EXPECT_FLOAT_EQ(e->CharacterFriendlyRate(), 0.0f);
  EXPECT_EQ(e->Character3dTransform(), nullptr);  // no presenter yet

  // An enemy without a master row has zeros, a physical genre and no name.
  EnemyDataModel none(9999, 1);
  EXPECT_EQ(none.Row(), nullptr);
  EXPECT_EQ(std::vector<int32_t>({none.HateTheshold(), none.Passive3(), none.Ex(), none.AttackGenre()}),
            std::vector<int32_t>({0, 0, 0, 1}));
  EXPECT_EQ(none.UnitName(), "");
  EXPECT_EQ(none.WeaponGenre(), nullptr);
}

TEST(BattleRulesRateGroups, OneModelPerTribeAndAbnormalType) {
  TribeKillerDataGroupModel tribes;
  // A wrong size has to end the test here, because the indexed reads below would otherwise run
  // past the end of the list.
  ASSERT_EQ(tribes.Models().size(), 14u);
  EXPECT_EQ(tribes.Models()[0].TribeKillerBuff, -1);  // None
  EXPECT_EQ(tribes.Models()[1].TribeKillerBuff, 370);
  EXPECT_EQ(tribes.Models()[13].TribeKillerBuff, 382);
  AbnormalExploitDataGroupModel exploits;
  const auto& m = exploits.Models();
  // The ten states and None, then the all-abnormal model; None is found first for -1.
  ASSERT_EQ(m.size(), 12u);
  // Two models carry the type None: the plain one with buff -1 and the last one with buff 460. The
  // search returns the first, so the order of the list decides which one a lookup by type finds.
  auto none = std::find_if(m.begin(), m.end(),
                           [](const AbnormalExploitDataModel& x) { return x.AbnormalType == SkillEnum::AbnormalType::None; });
  EXPECT_EQ(none->AbnormalExploitBuff, -1);
  EXPECT_EQ(m.back().AbnormalType, SkillEnum::AbnormalType::None);
  EXPECT_EQ(m.back().AbnormalExploitBuff, 460);
  struct Case {
    SkillEnum::AbnormalType type;
    int32_t buff;
  } cases[] = {{SkillEnum::AbnormalType::Poison, 450}, {SkillEnum::AbnormalType::Sealed, 451},
               {SkillEnum::AbnormalType::Sleep, 452},  {SkillEnum::AbnormalType::Paralyze, 453},
               {SkillEnum::AbnormalType::Stun, 454},   {SkillEnum::AbnormalType::Bleeding, 455},
               {SkillEnum::AbnormalType::Petrify, -1}, {SkillEnum::AbnormalType::Burn, -1},
               {SkillEnum::AbnormalType::Frozen, -1},  {SkillEnum::AbnormalType::Curse, -1}};
  // A buff of -1 marks a state that has a model but no exploit buff, which is so for four of the
  // ten.
  for (const auto& c : cases) {
    auto it = std::find_if(m.begin(), m.end(), [&c](const AbnormalExploitDataModel& x) { return x.AbnormalType == c.type; });
    ASSERT_NE(it, m.end()) << static_cast<int32_t>(c.type);
    EXPECT_EQ(it->AbnormalExploitBuff, c.buff) << static_cast<int32_t>(c.type);
    EXPECT_FLOAT_EQ(it->Rate, 0.0f);
  }
}

TEST_F(BattleRulesUnit, EnemyHateAndTargets) {
  InstallEnemies({Enemy(3001), Enemy(3002, {{"hate_threshold", "0"}})});
  auto a = Player(1, 300, "X", 100), b = Player(2, 300, "X", 100);
  UnitList players{a, b};
  auto e = EnemyBattleDataModel::Create({3001, 1, 2, 0, 0}, players, 1, false);
  EXPECT_EQ(e->UniqueUnitId(), "e123001");
  EXPECT_EQ(e->CurrentHp(), 1000);
  ASSERT_EQ(e->HateList.size(), 2u);
  e->AddHatePoint(a, 500);
  EXPECT_EQ(e->GetHateData(a)->HatePoint, 100);  // held by the unit's hate limit
  e->GetHateData(b)->SetHate(9);
  // The turn end takes off a tenth, rounded down: 100 loses 10, while 9 loses nothing, so hate
  // below 10 no longer shrinks this way.
  e->DeclineHatePointOnTurnEnd();
  EXPECT_EQ(e->GetHateData(a)->HatePoint, 90);
  EXPECT_EQ(e->GetHateData(b)->HatePoint, 9);  // floor(0.9) = 0
  // A quarter of 90 is 22.5; a loss rounded down to 22 leaves 68.
  e->DeclineHatePointOnAttack(a, true);
  EXPECT_EQ(e->GetHateData(a)->HatePoint, 68);
  e->RefreshHatePoint(a);
  EXPECT_EQ(e->GetHateData(a)->HatePoint, 25);
  EXPECT_EQ(e->GetHateData(nullptr), nullptr);
  EXPECT_TRUE(Logged("該当なし"));

  // Only a is at or above the threshold 10: chosen without a draw.
  int32_t before = Rng().CurrentCallCount();
  EXPECT_EQ(e->SelectHateTarget(), a);
  EXPECT_EQ(Rng().CurrentCallCount(), before);
  // Now a has 0 and b has 9, both under the threshold of 10, so there is no candidate and no draw.
  // GetHateUnitOrRandom then falls back to a random pick, which costs one.
  e->GetHateData(a)->SetHate(0);
  EXPECT_EQ(e->SelectHateTarget(), nullptr);
  EXPECT_EQ(Rng().CurrentCallCount(), before);
  EXPECT_NE(e->GetHateUnitOrRandom(), nullptr);  // random among the living: one draw
  EXPECT_EQ(Rng().CurrentCallCount(), before + 1);

  // Two candidates of hate 0 over a threshold of 0: the first, with one draw of Range(0, 1).
  auto z = EnemyBattleDataModel::Create({3002, 1, 1, 0, 0}, players, 1, false);
  // The upper bound of Range is exclusive, so Range(0, 1) can only give index 0 and the pick is a
  // whatever the seed.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(z->SelectHateTarget(), a);

  e->Damage(5000);
  e->GetHateData(a)->SetHate(1);
  e->AddHatePoint(a, 10);  // a dead enemy gains no hate
  EXPECT_EQ(e->GetHateData(a)->HatePoint, 1);
}

TEST_F(BattleRulesUnit, NormalCommandUnderRecastLimits) {
  InstallEnemies({Enemy(1, {{"action_rate_attack", "0"}, {"action_rate_guard", "100"}, {"action_rate_charge", "0"}}),
                  Enemy(2, {{"action_rate_attack", "100"}}),
                  Enemy(3, {{"action_rate_attack", "-5"}, {"action_rate_charge", "-5"}})});
  UnitList none;
  auto guard = EnemyBattleDataModel::Create({1, 1, 1, 0, 0}, none, 1, false);
  // Guard is the only command with a rate, so the recast limit of 2 alone forces a change: turns 0
  // and 1 guard, turn 2 does not, and the other command registered there starts the count afresh
  // for turns 3 and 4.
  for (int turn = 0; turn < 6; ++turn) {
    CommandMode m = guard->SelectNormalCommandMode();
    if (turn % 3 == 2)
      EXPECT_NE(m, CommandMode::Guard) << turn;  // a third guard in a row is refused
    else
      EXPECT_EQ(m, CommandMode::Guard) << turn;
    // Choosing a command does not count it; these Register calls build the run of repeats. The
    // second argument is the limit, 2 for guard and 1 for charge, and the third is the AI row id,
    // -1 for a normal command.
    if (m == CommandMode::Guard)
      guard->RecastModel.Register(CommandCategory::Gurad, 2, -1);
    else
      guard->RecastModel.Register(m == CommandMode::Charge ? CommandCategory::Charge : CommandCategory::Attack,
                                  m == CommandMode::Charge ? 1 : -1, -1);
  }
  auto attack = EnemyBattleDataModel::Create({2, 1, 1, 0, 0}, none, 1, false);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(attack->SelectNormalCommandMode(), CommandMode::Attack);
  // Negative rates after two guards: the draw's bound is raised to 0 instead of failing.
  auto odd = EnemyBattleDataModel::Create({3, 1, 1, 0, 0}, none, 1, false);
  odd->RecastModel.Register(CommandCategory::Gurad, 2, -1);
  odd->RecastModel.Register(CommandCategory::Gurad, 2, -1);
  // Range throws when its upper bound is below the lower one, so the negative rates must be
  // corrected before the call. A bound of 0 still yields 0 and counts as one draw.
  int32_t before = InGameRandomSingleton::Instance()->CurrentCallCount();
  EXPECT_EQ(odd->SelectNormalCommandMode(), CommandMode::Charge);  // draw 0 > attack rate -5
  EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), before + 1);
  EnemyRecastModel r;
  // With a limit of 1 the first Register already blocks a repeat. Increment does not count past
  // the limit: RecastCount stays at 1 and a log line is written.
  r.Register(CommandCategory::Ai, 1, 5);
  EXPECT_TRUE(r.IsCantRecast());
  r.Increment();
  EXPECT_EQ(r.RecastCount, 1);
  EXPECT_TRUE(Logged("at its limit"));
}

TEST_F(BattleRulesUnit, AiJudgementDrawsForEveryRowAndPicksByPriority) {
  // Rows of group 7: a random condition (one draw, then its chance: a second), a passed-turn row
  // without chance, and a row that never holds (its chance is not drawn).
  InstallEnemies({Enemy(1, {{"action_rate_ai", "7"}})}, {{{"id", "1"},
                                                          {"group_id", "7"},
                                                          {"condition_id", "100000"},
                                                          {"condition_value", "100"},
                                                          {"action_id", "9001"},
                                                          {"percentage", "100"},
                                                          {"priority", "1"},
                                                          {"recast_limit", "-1"}},
                                                         {{"id", "2"},
                                                          {"group_id", "7"},
                                                          {"condition_id", "500000"},
                                                          {"condition_value", "2"},
                                                          {"action_id", "9000"},
                                                          {"percentage", "-1"},
                                                          {"priority", "5"},
                                                          {"recast_limit", "1"}},
                                                         {{"id", "3"},
                                                          {"group_id", "7"},
                                                          {"condition_id", "302001"},
                                                          {"condition_value", "10"},
                                                          {"action_id", "9002"},
                                                          {"percentage", "50"},
                                                          {"priority", "9"},
                                                          {"recast_limit", "-1"}},
                                                         {{"id", "4"},
                                                          {"group_id", "7"},
                                                          {"condition_id", "999"},
                                                          {"condition_value", "0"},
                                                          {"action_id", "9000"},
                                                          {"percentage", "-1"},
                                                          {"priority", "9"},
                                                          {"recast_limit", "-1"}}});
  auto a = Player(1, 300);
  UnitList players{a};
  auto e = EnemyBattleDataModel::Create({1, 1, 1, 0, 0}, players, 1, false);
  UnitList enemies{e};
  ASSERT_EQ(e->AiGroup.aiList.size(), 4u);
  int32_t before = Rng().CurrentCallCount();
  // Rows 1 and 2 hold on turn 2, and the larger priority number wins, 5 over 1. Rows 3 and 4 have
  // priority 9, but their conditions fail.
  auto judged = e->AiGroup.Judge(*e, players, enemies, 2);
  ASSERT_TRUE(judged);
  EXPECT_EQ(judged->Ai->Row()->id, 2);
  EXPECT_EQ(judged->AiJudgeData.SingleTarget, a);  // the attack row takes the highest hate or a random living unit
  // Row 1: condition and chance; rows 2 and 4 (attacks): the target pick, made whether or not the
  // row holds (no one over the threshold: one random draw each); row 3: nothing.
  EXPECT_EQ(Rng().CurrentCallCount(), before + 4);
  // Row 2 has a recast limit of 1, used up by this single call. Row 1 is then the only row left
  // that holds, and its condition and chance of 100 are met by any draw.
  e->RecastModel.Register(CommandCategory::Ai, 1, 2);
  auto again = e->AiGroup.Judge(*e, players, enemies, 2);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Ai->Row()->id, 1);  // the row at its recast limit is left out
  EXPECT_EQ(e->AiGroup.Judge(*e, players, enemies, 3)->Ai->Row()->id, 1);
}

TEST_F(BattleRulesUnit, CountdownCycle) {
  UnitCountSkillGroupModel g({{nullptr, 3}});
  std::vector<std::pair<int32_t, int32_t>> seen;
  // Each pair is the current count and the previous one. Once the count is 0, one call leaves it
  // there and brings the previous value to 0 as well; the next sets both back to 3. A count of 3
  // thus takes five calls to come round.
  for (int i = 0; i < 6; ++i) {
    g.CountDown();
    seen.emplace_back(g.CountDataList[0].CurrentTurnCount, g.CountDataList[0].PrevTurnCount);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {1, 2}, {0, 1}, {0, 0}, {3, 3}, {2, 3}}));
  g.CountSuspend();
  g.CountDown();
  EXPECT_EQ(g.CountDataList[0].CurrentTurnCount, 2);
  // With no skills the all-waiting test is true, since no entry contradicts it, yet the finished
  // skill is null. A caller can't take true to mean that a skill exists.
  UnitCountSkillGroupModel empty;
  EXPECT_TRUE(empty.IsAllCountDownWaitForReset());
  EXPECT_EQ(empty.CurrentCountEndSkill(), nullptr);
}

TEST_F(BattleRulesUnit, CountsAndRecastComeBackFromTheirResumeRecords) {
  // The first saved entry of a skill gives its counts; a skill without one keeps its own.
  UnitCountSkillGroupModel g({{nullptr, 3}});
  // An entry starts with a skill id, and the missing skill here matches id 0. Both entries fit,
  // and the first wins: 1 and 2 are taken, 0 and 0 passed over.
  InGameReturnCountSkillDataGroup saved{true, {{0, 1, 2}, {0, 0, 0}}};
  g.ApplyReturnData(saved);
  EXPECT_TRUE(g.IsCountSuspended);
  EXPECT_EQ(std::make_pair(g.CountDataList[0].CurrentTurnCount, g.CountDataList[0].PrevTurnCount), std::make_pair(1, 2));
  UnitCountSkillGroupModel other({{nullptr, 3}});
  other.ApplyReturnData(InGameReturnCountSkillDataGroup{false, {{5, 1, 1}}});
  EXPECT_TRUE(other.IsAllCountMax());

  EnemyRecastModel recast;
  // The record holds the category, the count and limit, both 2, and the AI row id. Category 4 has
  // to map to Gurad, so renumbering that enum would change the meaning of saved records. A count
  // at its limit blocks the repeat right after the restore.
  recast.ApplyReturnData(InGameReturnEnemyRecastData{4, 2, 2, -1});
  EXPECT_EQ(recast.Category, CommandCategory::Gurad);
  EXPECT_TRUE(recast.IsCantRecast());
  EXPECT_EQ(recast.AiId, -1);
}

}  // namespace
}  // namespace Ludra
