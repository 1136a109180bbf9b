/*
 * Checks turn settlement by building decided turns by hand and comparing the SP, MP, annihilation
 * flags, report counters and stolen boxes that come out with fixed numbers. The first test calls
 * the SP formula alone. The other two fill a turn's result record, list the units in the input and
 * make one OnAllCommandEnd call, which changes the units themselves, fills the target and returns
 * the turn end.
 */
#include "client/battle/sequence/in_game_turn_settlement.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

namespace Ludra {
namespace {

TEST(BattleSequenceSettlement, ChargeSpByOverdriveLevelRoundsUp) {
  struct Case {
    bool held;
    int32_t level;
    float up;
    int32_t sp;
  };
  // A row is held, level, up and the expected SP. A charge that did not hold gives about a third:
  // 20 at level 2 would be 6.67 and is expected as 7. Level 9 expects the same 18 as level 1, and
  // an up of 0.5 lifts 6 to 9.
  const Case cases[] = {{true, 1, 0, 18}, {false, 1, 0, 6}, {false, 2, 0, 7}, {true, 2, 0, 20},   {true, 3, 0, 22},
                        {true, 4, 0, 25}, {false, 5, 0, 9}, {true, 9, 0, 18}, {false, 1, 0.5f, 9}};
  for (const auto& c : cases)
    EXPECT_EQ(InGameTurnSettlement::ChargeSp(c.held, c.level, c.up), c.sp) << c.held << " " << c.level << " " << c.up;
}

TEST(BattleSequenceSettlement, ChargesMpAndReportCounters) {
  engine::TestWorld world;
  auto unit = [](int32_t id, bool mine = true) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 1000;
    m->OverdriveLevel = 1;
    return PlayerBattleDataModel::Create(mine, true, false, "A", m, nullptr, 0, 0, {});
  };
  auto held = unit(1), hit = unit(2), attacker = unit(3), partner = unit(4, false), dead = unit(5);
  dead->SetCurrentHp(0);
  InGameDecidedTurn turn;
  turn.ChargedUnitList = {held, hit};
  auto attack = [](const UnitPtr& by, const UnitPtr& target, int64_t damage, bool canceled) {
    auto r = std::make_shared<InGameOneCommandResultData>();
    r->CommandData = std::make_shared<InGameCommandData>(by, CommandMode::Attack);
    r->CancelData.IsCanceled = canceled;
    auto e = std::make_shared<InGameOneEffectResultData>();
    auto d = std::make_shared<OneDamageDetailData>();
    d->Damage = damage;
    // The same detail is listed twice, so one command stands for two hits of equal damage: 120
    // becomes the 240 expected in the report.
    e->DamageUnitDataList.push_back({target, {{d, nullptr}, {d, nullptr}}});
    r->EffectResultList.push_back(e);
    return r;
  };
  // Unit 2 is struck and so drops out of ChargeSuccessUnitList, while unit 1 keeps its charge.
  // Unit 1's own command is cancelled, so its 999 must leave no report entry under pA1.
  turn.Record.OneCommandResultDataList = {attack(attacker, hit, 120, false), attack(partner, hit, 50, false),
                                          attack(held, hit, 999, true)};
  InGameTurnInput input;
  input.Players = {held, hit, attacker, partner, dead};
  const int32_t mp = 3;  // below the limit
  for (const auto& u : input.Players) u->SetCurrentMp(mp);
  InGameSettlementTarget target;
  auto end = InGameTurnSettlement::OnAllCommandEnd(turn, input, false, target);

  EXPECT_EQ(end.ChargeSuccessUnitList, (UnitList{held}));
  EXPECT_EQ(held->CurrentSp(), 18);
  EXPECT_EQ(hit->CurrentSp(), 6);  // charged, but hit in the same turn
  EXPECT_EQ(attacker->CurrentSp(), 0);
  // A charged unit gains 2 MP even when its charge was broken, and unit 3, which did not charge,
  // gains 1: from 3 they reach 5, 5 and 4.
  EXPECT_EQ(held->CurrentMp(), mp + 2);
  EXPECT_EQ(hit->CurrentMp(), mp + 2);
  EXPECT_EQ(attacker->CurrentMp(), mp + 1);
  EXPECT_EQ(dead->CurrentMp(), mp);  // the dead gain nothing
  // The input lists no enemies, which settles as enemy annihilation. One player at 0 HP among
  // living ones is not player annihilation.
  EXPECT_TRUE(end.IsEnemyAnnihilation);
  EXPECT_FALSE(end.IsPlayerAnnihilation);
  // The report counts every hit of a player's calculated command; a cancelled one adds nothing.
  EXPECT_EQ(target.JudgeData.Units.at("pA3").GivenDamage, 240);
  EXPECT_EQ(target.JudgeData.Units.at("pA3").Owner, 1);
  EXPECT_EQ(target.JudgeData.Units.at("pA4").Owner, 2);
  EXPECT_EQ(target.JudgeData.Units.count("pA1"), 0u);
}

TEST(BattleSequenceSettlement, ACommandWinsTheStealItsDirectionShowsAndNoOther) {
  engine::TestWorld world;
  auto m = std::make_shared<UnitModel>();
  m->UnitId = 1;
  m->Hp = 1000;
  auto thief = PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
  auto steal = [](int32_t box, bool hit, bool already) {
    auto e = std::make_shared<InGameOneEffectResultData>();
    e->StealDataList.push_back({.Wave = 1, .PositionId = box, .TreasureBox = box, .IsHit = hit, .AlreadyStealed = already});
    return e;
  };
  auto command = [&](std::vector<std::shared_ptr<InGameOneEffectResultData>> effects) {
    auto r = std::make_shared<InGameOneCommandResultData>();
    r->CommandData = std::make_shared<InGameCommandData>(thief, CommandMode::Attack);
    r->EffectResultList = std::move(effects);
    return r;
  };
  InGameDecidedTurn turn;
  // Two steals that both hit: the first only. A steal already made, and a miss, win nothing.
  turn.Record.OneCommandResultDataList = {command({steal(2, true, false), steal(3, true, false)}),
                                          command({steal(1, true, true)}), command({steal(3, false, false)})};
  InGameTurnInput input;
  input.Players = {thief};
  InGameSettlementTarget target;
  InGameTurnSettlement::OnAllCommandEnd(turn, input, false, target);
  // ASSERT ends the test on a wrong count, so the next line never indexes an empty list. The won
  // box must appear both here and in DropList.
  ASSERT_EQ(target.StealSuccessDataList.size(), 1u);
  EXPECT_EQ(target.StealSuccessDataList[0].TreasureBox, 2);
  EXPECT_EQ(target.DropList, (std::vector<int32_t>{2}));
}

}  // namespace
}  // namespace Ludra
