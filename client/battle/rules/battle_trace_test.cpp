// Three turns of a small battle calculated command by command from a fixed seed, every result
// written as text and compared with the golden trace under tests/battle. Any change of a draw, a
// rounding or an order of steps shows up here; the same golden holds for every build type.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/battle_return.h"
#include "engine/json.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/rules/testing/battle_master.h"
#include "client/battle/rules/testing/golden_battle_turns.h"

namespace Ludra {
namespace {

using namespace battle_testing;

class BattleRulesTrace : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    AddGoldenBattleRows();
    InstallBattleMaster();
  }
};

void WriteDetail(std::ostream& o, const OneDamageDetailData& d) {
  o << "{\"damage\":" << d.Damage << ",\"stages\":" << d.MultiStageCount << ",\"avoided\":" << d.IsAvoided
    << ",\"critical\":" << d.IsCritical << ",\"noEffect\":" << d.IsNoEffect << ",\"parry\":" << d.IsParry
    << ",\"stun\":" << d.IsStun << ",\"weakType\":" << d.IsWeakType << ",\"counterHappened\":" << d.IsCounterHappened << "}";
}

void WriteUnits(std::ostream& o, const UnitList& units) {
  for (const auto& u : units) {
    o << "    {\"unit\":\"" << u->UniqueUnitId() << "\",\"hp\":" << u->CurrentHp() << ",\"sp\":" << u->CurrentSp()
      << ",\"mp\":" << u->CurrentMp() << ",\"stunPoint\":" << u->StunPoint << ",\"stunThreshold\":" << u->StunThreshold
      << ",\"mode\":" << static_cast<int>(u->CurrentTurnMode) << ",\"statuses\":[";
    bool first = true;
    for (const auto& s : u->StatusDataGroup.StatusDataList) {
      o << (first ? "" : ",") << "\"" << static_cast<int>(s->UnitStatus) << ":" << s->StatusId << ":" << s->EffectValue();
      for (const auto& d : s->DetailDataList) o << ":" << d.RemainTurn << "/" << d.EffectCount;
      o << "\"";
      first = false;
    }
    o << "]";
    if (auto e = u->CastToEnemy()) {
      o << ",\"hate\":[";
      for (size_t i = 0; i < e->HateList.size(); ++i) o << (i ? "," : "") << e->HateList[i].HatePoint;
      o << "],\"recast\":\"" << static_cast<int>(e->RecastModel.Category) << "/" << e->RecastModel.RecastCount << "\"";
      o << ",\"count\":\""
        << (e->CountSkillGroup.CountDataList.empty() ? -1 : e->CountSkillGroup.CountDataList[0].CurrentTurnCount) << "\"";
    }
    o << "}\n";
  }
}

void WriteResult(std::ostream& o, const InGameOneCommandResultData& r) {
  const auto& c = *r.CommandData;
  o << "  {\"actor\":\"" << c.BattleData->UniqueUnitId() << "\",\"type\":" << static_cast<int>(c.CommandType)
    << ",\"mode\":" << static_cast<int>(c.Mode) << ",\"skill\":" << (c.SkillData ? c.SkillData->Id() : 0)
    << ",\"canceled\":" << r.CancelData.IsCanceled << ",\"lotted\":" << (r.LottedAttackCount ? *r.LottedAttackCount : -1)
    << ",\"protected\":" << r.ProtectionInfo.ProtectionActive << ",\"targets\":[";
  for (size_t i = 0; i < r.TargetUnitList.size(); ++i)
    o << (i ? "," : "") << "\"" << r.TargetUnitList[i]->Target->UniqueUnitId() << (r.TargetUnitList[i]->IsHit ? "+" : "-")
      << (r.TargetUnitList[i]->IsSelectedFromHate ? "h" : "") << "\"";
  o << "],\"effects\":[\n";
  for (const auto& e : r.EffectResultList) {
    o << "   {\"option\":" << (e->Option ? e->Option->ManageId() : 0) << ",\"hits\":" << e->CommandHitCount << ",\"damage\":[";
    for (size_t k = 0; k < e->DamageUnitDataList.size(); ++k) {
      const auto& u = e->DamageUnitDataList[k];
      o << (k ? "," : "") << "{\"unit\":\"" << u.DamagedUnit->UniqueUnitId() << "\",\"hits\":[";
      for (size_t i = 0; i < u.DamageList.size(); ++i) {
        o << (i ? "," : "") << "{\"hit\":";
        WriteDetail(o, *u.DamageList[i].DamageData);
        if (u.DamageList[i].CountDamageData && u.DamageList[i].CountDamageData->IsCounterHappened) {
          o << ",\"counter\":";
          WriteDetail(o, *u.DamageList[i].CountDamageData);
        }
        o << "}";
      }
      o << "]}";
    }
    o << "],\"heals\":[";
    for (size_t k = 0; k < e->HealUnitDataList.size(); ++k) {
      const auto& h = e->HealUnitDataList[k];
      o << (k ? "," : "") << "{\"unit\":\"" << h.HealedUnit->UniqueUnitId() << "\",\"values\":[";
      for (size_t i = 0; i < h.HealList.size(); ++i) o << (i ? "," : "") << h.HealList[i];
      o << "]}";
    }
    o << "],\"statuses\":[";
    for (size_t i = 0; i < e->StatusList.size(); ++i) {
      const auto& s = e->StatusList[i];
      o << (i ? "," : "") << "{\"unit\":\"" << s.Target->UniqueUnitId() << "\",\"hit\":" << s.IsHit()
        << ",\"avoided\":" << s.IsAvoided << ",\"status\":\""
        << (s.UnitStatusData ? std::to_string(static_cast<int>(s.UnitStatusData->UnitStatus)) + ":" +
                                   std::to_string(s.UnitStatusData->StatusId)
                             : "")
        << "\"}";
    }
    o << "],\"dead\":[";
    for (size_t i = 0; i < e->DeadUnitList.size(); ++i) o << (i ? "," : "") << "\"" << e->DeadUnitList[i]->UniqueUnitId() << "\"";
    o << "]}\n";
  }
  o << "  ],\"sp\":[";
  for (size_t i = 0; i < r.SpDataList.size(); ++i)
    o << (i ? "," : "") << "\"" << r.SpDataList[i].Target->UniqueUnitId() << ":" << r.SpDataList[i].GetSp << "\"";
  o << "],\"calls\":" << InGameRandomSingleton::Instance()->CurrentCallCount() << "}\n";
}

template <class R>
R ThroughJson(const R& r) {
  return engine::json::FromJson<R>(engine::json::ToJson(r));
}

std::string GoldenPath() { return std::string(LUDRA_SOURCE_DIR) + "/tests/battle/battle_trace.golden"; }

TEST_F(BattleRulesTrace, ThreeTurnsMatchTheGoldenTrace) {
  auto& rng = *InGameRandomSingleton::Instance();
  rng.SetUp(20260101);
  rng.ResetStatusIdSeed();
  BattleCommandCalculator::ResetForBattle();
  const GoldenBattleUnits units = MakeGoldenBattleUnits();
  const auto& healer = units.healer;
  const UnitList& players = units.players;
  const UnitList& enemies = units.enemies;
  std::ostringstream out;
  out << "start\n";
  WriteUnits(out, players);
  WriteUnits(out, enemies);
  for (int32_t turn = 1; turn <= 3; ++turn) {
    out << "turn " << turn << "\n";
    // A unit that cannot act this turn gives the uncontrollable command, which is not calculated,
    // and its stun ends with the turn.
    UnitList stunned;
    for (const auto& u : units.Everyone())
      if (u->StatusDataGroup.IsStun()) stunned.push_back(u);
    std::vector<CommandPtr> commands = GoldenTurnCommands(units, turn);
    if (healer->IsUncontrollable()) commands[1] = std::make_shared<InGameCommandData>(healer);
    std::vector<CommandResultPtr> results;
    for (const auto& c : commands) {
      bool enemy = c->BattleData->GetUnitSide() == UnitSide::Enemy;
      results.push_back(
          InGameOneCommandResultData::ConvertToOneCommandResultData_New(c, enemy ? enemies : players, enemy ? players : enemies));
    }
    for (const auto& r : results) {
      if (r->CommandData->BattleData->IsDeadOrKnockedOut()) continue;
      if (r->CommandData->CommandType == CommandTypeEnum::Uncontrollable) {
        r->CancelData.IsCanceled = true;
        WriteResult(out, *r);
        continue;
      }
      BattleCommandCalculator::CalcCommandResult(r);
      BattleCommandCalculator::CalcTriggerStatus(players, nullptr, nullptr, nullptr);
      BattleCommandCalculator::CalcTriggerStatus(enemies, nullptr, nullptr, nullptr);
      WriteResult(out, *r);
    }
    GoldenTurnEnd(units, stunned);
    out << "end of turn " << turn << ", calls " << rng.CurrentCallCount() << "\n";
    WriteUnits(out, players);
    WriteUnits(out, enemies);
  }
  std::string trace = out.str();
  if (std::getenv("LUDRA_UPDATE_GOLDEN")) {
    std::ofstream(GoldenPath(), std::ios::binary) << trace;
    GTEST_SKIP() << "golden trace rewritten";
  }
  std::ifstream in(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(in) << "missing " << GoldenPath() << " (run with LUDRA_UPDATE_GOLDEN=1 to write it)";
  std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(trace, golden);
}

// The trace's first turn worked out from the rules' formulas, so that the golden file is checked
// against more than what the code once wrote. Inputs: the striker's unit model (offense 900,
// defense 500, speed 130, Light, type Power, multi-stage rate 5, overdrive level 1, 2400 HP) and
// enemy 3001 at level 5 of 10 with growth 150: ratio = (4/9)^1.5 = 0.2962963, HP = 3000 + 3000 x
// ratio = 3888.9 -> 3889, offense 400 + 400 x ratio = 518.5 -> 519, defense 300 + 300 x ratio =
// 388.9 -> 389, type Power, genre physical; its AI guards in turn 1. Skill 1001's damage option:
// 200 points at 0 SP, pile 0, hit rate 10000, 2 hits with bonus hits up to 4 at 50 %, critical 4.
//
// Draws from seed 20260101 (tests/battle/battle_random_golden.py): #0, #1 the two enemies'
// commands; #2 = 529 and #3 = 8896 of Range(1, 10001): the third hit lands (529 <= 5000), the
// fourth not, so 3 passes. Each pass draws avoidance (hit rate 10000 x 1 at difference 0: never
// avoided), critical (rate 4 / 64 = 6.25 %: a Range(0, 10000) draw below 625), the damage rate's
// Range(-20, 21), then the counter's avoidance and critical (the same 6.25 %): passes at #4-#8,
// #9-#13, #14-#18 with the random terms #6 = 14, #11 = 20, #16 = -17 and critical draws 3859,
// 8233, 1977, 7704, 4658, 4386 (none below 625). The debuff takes #19 and #20, the heal #21.
//
// One hit: stages = ((0 / 10 + 1) x 130 / 10) x 1.3 x 0.8 x 0.8 / 10 = 1.0816 -> 2.
// Base = floor(900 x 1) - floor(389 / 30) = 900 - 12 = 888; skill = floor(200 x 1) - 12 = 188;
// 1076 in all. Rate = (1 + (2 - 1) x 0.01 - 0.25 (a guarding target) + r / 1000) / (sqrt(389) /
// 30 = 0.6574360): r = 14 -> 1.1772997 -> floor(1266.7) = 1266; r = 20 -> 1.1864261 -> 1276;
// r = -17 -> 1.1301426 -> 1216. Not weak (Power on Power).
// The counter (60 %): floor(0.6f x damage) = 759, 765, 729 on the striker (2400 - 2253 = 147).
// Stun: the enemy takes floor(0 + 0.5 + 5 x ((100 x d / 3889 - 1) / 10)^0.3) = 7 for each hit
// (21); the striker takes floor(10 + 0.5 + 5 x ((100 x c / 2400 - 1) / 10)^0.3) = 17 for each
// counter: 51 reaches its threshold of 50 at the third, and the striker is stunned.
// SP: the skill's 10 x rate 1.0 = 10 (the guarding target is an enemy: no guard bonus).
// Hate: the command's two target entries (the damage and the debuff option) on the enemy, each
// CalcHatePoint(3.5, 3758 / 3889 x 100 = 96.63) = floor(35 x 9.563^0.3 + 3.5) = 72, capped at
// 50: 100 against the striker. The heal of 482 (base 482 / 200 = 2.41): floor(45 x 0.141^1.5 +
// 4.5) = 6 against the healer from both enemies.
TEST_F(BattleRulesTrace, TheFirstTurnWorkedByHand) {
  auto& rng = *InGameRandomSingleton::Instance();
  rng.SetUp(20260101);
  rng.ResetStatusIdSeed();
  BattleCommandCalculator::ResetForBattle();
  auto striker = GoldenPlayerUnit(101, 1001, 2400, 900, 500, 130, 1, 1);
  auto healer = GoldenPlayerUnit(102, 1002, 2000, 400, 450, 110, 4, 4);
  UnitList players{striker, healer};
  auto e1 = EnemyBattleDataModel::Create({3001, 5, 1, 0, 0}, players, 1, false);
  auto e2 = EnemyBattleDataModel::Create({3002, 3, 2, 0, 0}, players, 1, false);
  UnitList enemies{e1, e2};
  BattleCommandCalculator::AddPassiveTrigger(players, enemies);
  ASSERT_EQ(e1->HpLimit(), 3889);
  ASSERT_EQ(e1->CalculatedDefense(), 389);
  auto strike = std::make_shared<InGameCommandData>(striker, striker->LudraUnitActiveSkillDataList[0]);
  strike->SelectedTargetBattleData = e1;
  auto heal = std::make_shared<InGameCommandData>(healer, healer->LudraUnitActiveSkillDataList[0]);
  heal->SelectedTargetBattleData = striker;
  auto r1 = InGameOneCommandResultData::ConvertToOneCommandResultData_New(strike, players, enemies);
  auto r2 = InGameOneCommandResultData::ConvertToOneCommandResultData_New(heal, players, enemies);
  for (const auto& e : {e1, e2})
    InGameOneCommandResultData::ConvertToOneCommandResultData_New(
        InGameCommandData::CreateEnemyCommandData(e, players, enemies, 1), enemies, players);
  ASSERT_EQ(rng.CurrentCallCount(), 2);
  ASSERT_EQ(e1->CurrentTurnMode, CommandMode::Guard);
  BattleCommandCalculator::CalcCommandResult(r1);
  EXPECT_EQ(r1->LottedAttackCount, std::optional<int32_t>(3));
  ASSERT_FALSE(r1->EffectResultList.empty());
  const auto& effect = *r1->EffectResultList[0];
  EXPECT_EQ(effect.CommandHitCount, 6);
  ASSERT_EQ(effect.DamageUnitDataList.size(), 1u);
  const auto& hits = effect.DamageUnitDataList[0].DamageList;
  const int64_t damage[] = {1266, 1276, 1216}, counter[] = {759, 765, 729};
  ASSERT_EQ(hits.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& h = *hits[i].DamageData;
    EXPECT_EQ(h.Damage, damage[i]) << i;
    EXPECT_EQ(h.MultiStageCount, 2) << i;
    EXPECT_FALSE(h.IsAvoided || h.IsCritical || h.IsWeakType || h.IsStun) << i;
    ASSERT_TRUE(hits[i].CountDamageData) << i;
    EXPECT_EQ(hits[i].CountDamageData->Damage, counter[i]) << i;
    EXPECT_TRUE(hits[i].CountDamageData->IsCounterHappened) << i;
    EXPECT_FALSE(hits[i].CountDamageData->IsCritical) << i;
  }
  EXPECT_EQ(e1->CurrentHp(), 3889 - 3758);
  EXPECT_EQ(e1->StunPoint, 21);
  EXPECT_TRUE(striker->StatusDataGroup.IsStun());
  EXPECT_TRUE(r1->IsStunByCounterDamage());
  EXPECT_EQ(r1->GetUnitGetSp(striker), 10);
  EXPECT_EQ(e1->HateList[0].HatePoint, 100);
  EXPECT_EQ(rng.CurrentCallCount(), 21);
  BattleCommandCalculator::CalcCommandResult(r2);
  EXPECT_EQ(striker->CurrentHp(), 2400 - 2253 + 482);
  EXPECT_EQ(e1->HateList[1].HatePoint, 6);
  EXPECT_EQ(e2->HateList[1].HatePoint, 6);
  EXPECT_EQ(rng.CurrentCallCount(), 22);
}

class BattleRulesResume : public BattleRulesTrace {};

TEST_F(BattleRulesResume, ReturnRecordsRestoreEveryUnitField) {
  auto& rng = *InGameRandomSingleton::Instance();
  rng.SetUp(99);
  rng.ResetStatusIdSeed();
  BattleCommandCalculator::ResetForBattle();
  auto build = [] {
    auto striker = GoldenPlayerUnit(101, 1001, 2400, 900, 500, 130, 1, 1);
    auto healer = GoldenPlayerUnit(102, 1002, 2000, 400, 450, 110, 4, 4);
    UnitList players{striker, healer};
    UnitList enemies{EnemyBattleDataModel::Create({3001, 5, 1, 0, 0}, players, 1, false),
                     EnemyBattleDataModel::Create({3002, 3, 2, 0, 0}, players, 1, false)};
    return std::make_pair(players, enemies);
  };
  auto [players, enemies] = build();
  auto striker = std::static_pointer_cast<PlayerBattleDataModel>(players[0]);
  auto e1 = std::static_pointer_cast<EnemyBattleDataModel>(enemies[0]);
  auto e2 = std::static_pointer_cast<EnemyBattleDataModel>(enemies[1]);
  // A turn that leaves statuses, hate, a countdown, a recast count and stun points behind.
  auto c = std::make_shared<InGameCommandData>(striker, striker->LudraUnitActiveSkillDataList[0]);
  c->SelectedTargetBattleData = e1;
  BattleCommandCalculator::CalcCommandResult(InGameOneCommandResultData::ConvertToOneCommandResultData_New(c, players, enemies));
  InGameCommandData::CreateEnemyCommandData(e2, players, enemies, 1);
  e2->CountSkillGroup.CountDown();
  e2->AddHatePoint(players[1], 33);
  e1->IsStealed = true;
  striker->ElementCharge(SkillEnum::ElementChargeKind::Ice, 2);
  rng.CountUpStatusIdSeed();
  striker->TriggerDataGroup.AddTrigger(rng.UniqueTriggerIdSeed(), SkillOption::Passive(6, 1), striker, players[1]);
  striker->SetCurrentHp(1000);
  BattleCommandCalculator::CalcTriggerStatus(players, nullptr, nullptr, nullptr);
  ASSERT_FALSE(striker->TriggerDataGroup.TriggerList[0]->IsTriggerEnable);
  ASSERT_FALSE(e1->StatusDataGroup.StatusDataList.empty());

  std::vector<InGameReturnPlayerData> savedPlayers;
  std::vector<InGameReturnEnemyData> savedEnemies;
  for (const auto& p : players) savedPlayers.push_back(ThroughJson(p->CastToPlayer()->CreateReturnData()));
  for (const auto& e : enemies) savedEnemies.push_back(ThroughJson(e->CastToEnemy()->CreateReturnData()));

  auto [players2, enemies2] = build();
  for (size_t i = 0; i < players2.size(); ++i) {
    players2[i]->CastToPlayer()->ApplyReturnData(savedPlayers[i]);
    players2[i]->ApplyReturnTriggerData(savedPlayers[i].TriggerGroup, players2, enemies2);
  }
  for (size_t i = 0; i < enemies2.size(); ++i) enemies2[i]->CastToEnemy()->ApplyReturnData(savedEnemies[i]);

  // Every saved field comes back: the restored units save to the same records.
  for (size_t i = 0; i < players.size(); ++i)
    EXPECT_EQ(engine::json::ToJson(players2[i]->CastToPlayer()->CreateReturnData()), engine::json::ToJson(savedPlayers[i]));
  for (size_t i = 0; i < enemies.size(); ++i)
    EXPECT_EQ(engine::json::ToJson(enemies2[i]->CastToEnemy()->CreateReturnData()), engine::json::ToJson(savedEnemies[i]));
  // And field by field where a record could hide a loss.
  auto s2 = players2[0];
  EXPECT_EQ(s2->CurrentHp(), 1000);
  EXPECT_EQ(s2->ElementChargeLevel, 2);
  EXPECT_EQ(s2->StatusDataGroup.StatusDataList.size(), striker->StatusDataGroup.StatusDataList.size());
  const auto& t = *s2->TriggerDataGroup.TriggerList.at(0);
  EXPECT_EQ(t.Myself.lock(), s2);
  EXPECT_EQ(t.SkillUser.lock(), players2[1]);
  EXPECT_FALSE(t.IsTriggerEnable);
  EXPECT_EQ(t.Option->TriggerId(), 77);
  auto r1 = enemies2[0]->CastToEnemy();
  EXPECT_EQ(enemies2[1]->CastToEnemy()->HateList[1].HatePoint, 33);
  EXPECT_TRUE(r1->IsStealed);
  auto r2 = enemies2[1]->CastToEnemy();
  EXPECT_EQ(r2->CountSkillGroup.CountDataList[0].CurrentTurnCount, 1);
  EXPECT_EQ(r2->RecastModel.Category, e2->RecastModel.Category);
  const auto& entry = r1->StatusDataGroup.StatusDataList.back()->DetailDataList.at(0);
  const auto& original = e1->StatusDataGroup.StatusDataList.back()->DetailDataList.at(0);
  EXPECT_EQ(entry.RemainTurn, original.RemainTurn);
  EXPECT_EQ(entry.BaseRemainTurn, original.BaseRemainTurn);
  EXPECT_EQ(entry.EffectCount, original.EffectCount);
}

}  // namespace
}  // namespace Ludra
