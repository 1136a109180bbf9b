// The battle log's rows. The main case replays the rules' golden battle (tests/battle/
// battle_trace.golden, made by client/battle/rules/battle_trace_test.cpp) as the sequence would
// record its three turns and reads the whole log; the expected rows are written out by hand
// from the golden file's records (names, targets, hit damages, heals, statuses and deaths).
#include "client/battle/presentation/panels/battle_log.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/testing/panels_test_fixture.h"

namespace Ludra {
namespace {

using namespace panels_testing;
using T = BattleLogCellType;

BattleLogCellData R(T type, std::string text, bool red = false) {
  BattleLogCellData r;
  r.CellType = type;
  r.CommonCellText = std::move(text);
  if (red) r.CommonCellTextColor = {1, 0, 0, 1};
  return r;
}
BattleLogCellData Wave(int32_t n) { return BattleLogCellData::CreateWaveCellData(n); }
BattleLogCellData Turn(int32_t n) { return BattleLogCellData::CreateTurnCellData(n); }
BattleLogCellData Blank() { return BattleLogCellData::CreateBlankCellData(); }
BattleLogCellData L(std::string text, bool red = false) { return R(T::LeftAlign, std::move(text), red); }
BattleLogCellData Rt(std::string text, bool red = false) { return R(T::RightAlign, std::move(text), red); }

std::string Describe(const std::vector<BattleLogCellData>& rows) {
  std::string out;
  for (const auto& r : rows)
    out += std::to_string(static_cast<int>(r.CellType)) + " w" + std::to_string(r.WaveCount) + " t" +
           std::to_string(r.TurnCount) + (r.CommonCellTextColor.g == 0 ? " red " : " ") + "'" + r.CommonCellText + "'\n";
  return out;
}

TEST_F(BattlePresentationPanels, TheGoldenBattleReadsAsItsTurnRecord) {
  InGameAllCommandResultData all = PlayGoldenBattle();
  // Golden turn 1: Strike's three hits 1266 + 1276 + 1216 on E3001 and its defence-down (debuff
  // 150), Mend's 482 on U101, both enemies guard. Turn 2: U101 stunned (cancelled), Mend 496,
  // E3001 attacks U101 for 681, E3002 guards. Turn 3: Strike 1819 + 1778 + 1824 kills E3001
  // (the debuff still lands), U102 guards, E3001's command is dropped (dead: only its blank),
  // E3002's Quake (range all) hits U101 for 492, killing it, and U102 for 401.
  std::vector<BattleLogCellData> expected{
      Wave(1),
      Turn(1),
      L("[U101]"),
      L("Strike > E3001"),
      L("E3001 dmg 3758", true),
      L("E3001 debuff DEF |"),
      Blank(),
      L("[U102]"),
      L("Mend > U101"),
      L("U101 heal 482"),
      Blank(),
      Rt("[E3001]"),
      Rt("guard"),
      Blank(),
      Rt("[E3002]"),
      Rt("guard"),
      Blank(),
      Turn(2),
      L("[U101]"),
      L("cancel STUN"),
      Blank(),
      L("[U102]"),
      L("Mend > U101"),
      L("U101 heal 496"),
      Blank(),
      Rt("[E3001]"),
      Rt("attack U101"),
      Rt("681 damage", true),
      Blank(),
      Rt("[E3002]"),
      Rt("guard"),
      Blank(),
      Turn(3),
      L("[U101]"),
      L("Strike > E3001"),
      L("E3001 dmg 5421", true),
      L("E3001 debuff DEF |"),
      L("defeated E3001"),
      Blank(),
      L("[U102]"),
      L("guard"),
      Blank(),
      Blank(),
      Rt("[E3002]"),
      Rt("Quake"),
      Rt("U101 dmg 492", true),
      Rt("U102 dmg 401", true),
      Rt("fell U101"),
      Blank(),
  };
  std::vector<BattleLogCellData> rows = BattleLogCellData::CreateCellDataList(all);
  EXPECT_EQ(Describe(rows), Describe(expected));
  EXPECT_EQ(rows, expected);
}

TEST_F(BattlePresentationPanels, WavesAndWipeOutsFrameTheTurns) {
  InGameAllCommandResultData all;
  for (auto [wave, turn, wiped] : std::vector<std::tuple<int32_t, int32_t, bool>>{{1, 1, false}, {1, 2, true}, {2, 3, false}}) {
    auto t = std::make_shared<InGameTurnCommandResultData>(wave, turn);
    t->IsPlayerAnnihilation = wiped;
    all.TurnCommandResultList.push_back(t);
  }
  std::vector<BattleLogCellData> expected{Wave(1), Turn(1), Turn(2), L("wiped out"), L("continued"), Wave(2), Turn(3)};
  EXPECT_EQ(Describe(BattleLogCellData::CreateCellDataList(all)), Describe(expected));
}

TEST_F(BattlePresentationPanels, CancelledCommandsShowTheirReason) {
  auto sealed = Command(std::make_shared<InGameCommandData>(striker, striker->LudraUnitActiveSkillDataList[0]));
  sealed->CancelData = {true, CancelReasonType::Sealed, SkillEnum::AbnormalType::None};
  EXPECT_EQ(Describe(RowsOf(*sealed)), Describe({L("[U101]"), L("cancel sealed")}));
  auto dead = Command(std::make_shared<InGameCommandData>(e1, CommandMode::Attack));
  dead->CancelData = {true, CancelReasonType::Dead, SkillEnum::AbnormalType::None};
  EXPECT_FALSE(BattleLogCellData::CreateCellDataList(*dead).has_value());
  auto turn = std::make_shared<InGameTurnCommandResultData>(1, 4);
  turn->OneCommandResultDataList = {dead};
  EXPECT_EQ(Describe(BattleLogCellData::CreateCellDataList(*turn)), Describe({Turn(4), Blank()}));
}

// Mended: the first damage record of an attack and the first target of a single-target skill
// are read only when they exist.
TEST_F(BattlePresentationPanels, AnAttackOrSkillThatReachedNobodyShowsItsActorOnly) {
  auto attack = Command(std::make_shared<InGameCommandData>(striker, CommandMode::Attack));
  EXPECT_EQ(Describe(RowsOf(*attack)), Describe({L("[U101]")})) << "no effect record";
  attack->EffectResultList.push_back(std::make_shared<InGameOneEffectResultData>());
  EXPECT_EQ(Describe(RowsOf(*attack)), Describe({L("[U101]")})) << "an effect without a damage record";
  auto skill = Command(std::make_shared<InGameCommandData>(striker, striker->LudraUnitActiveSkillDataList[0]));
  skill->TargetUnitList.clear();
  EXPECT_EQ(Describe(RowsOf(*skill)), Describe({L("[U101]")})) << "a single-target skill without targets";
}

TEST_F(BattlePresentationPanels, TargetRowsSumPerUnitAndListStatusWords) {
  auto skill = Command(std::make_shared<InGameCommandData>(
      e2, e2->LudraUnitActiveSkillDataList.empty() ? BattleSkillPtr() : e2->LudraUnitActiveSkillDataList[0]));
  ASSERT_TRUE(skill->CommandData->SkillData) << "enemy 3002 holds Quake";
  skill->TargetUnitList = {std::make_shared<TargetUnitData>(striker), std::make_shared<TargetUnitData>(healer),
                           std::make_shared<TargetUnitData>(striker)};
  auto hit = [](int64_t d) {
    auto p = std::make_shared<OneDamageDetailData>();
    p->Damage = d;
    return HitDamageData{p, nullptr};
  };
  auto status = [](UnitStatusType t, int32_t id) { return std::make_shared<UnitStatusData>(t, id, 10.0f, 2, 0, 0, 100, 0, 0); };
  auto added = [](UnitPtr u, UnitStatusPtr st, bool avoided = false) {
    AddedStatusData a;
    a.Target = std::move(u);
    a.UnitStatusData = std::move(st);
    a.IsAvoided = avoided;
    return a;
  };
  auto dispel = [](UnitPtr u, std::vector<UnitStatusPtr> removed) {
    DispelData d;
    d.Target = std::move(u);
    d.DispelStatusList = std::move(removed);
    return d;
  };
  auto first = std::make_shared<InGameOneEffectResultData>();
  first->DamageUnitDataList = {{striker, {hit(100), hit(23)}}, {healer, {hit(0)}}};
  first->HealUnitDataList = {{healer, {0}, {}}};
  first->StatusList = {added(striker, status(UnitStatusType::Buff, 100)),
                       added(striker, status(UnitStatusType::Buff, 240)),  // no word: its blank alone
                       added(striker, status(UnitStatusType::Advantage, 330)),
                       added(healer, status(UnitStatusType::Abnormal, 205), true)};  // missed: not added
  auto second = std::make_shared<InGameOneEffectResultData>();
  second->DamageUnitDataList = {{striker, {hit(7)}}};
  second->DispelList = {dispel(healer, {status(UnitStatusType::Abnormal, 205)}),
                        dispel(striker, {status(UnitStatusType::Advantage, 100), status(UnitStatusType::Abnormal, 500)})};
  skill->EffectResultList = {first, second};
  // Quake's range is all: the command name alone. U101 is named twice but gets its rows once:
  // the hits of both effects summed, its buffs with a word and a blank each, and the dispel's
  // advantage word (its removed abnormal state gives nothing). U102's 0 damage and 0 heal give
  // no row; its dispel removed only an abnormal state: the row with no words.
  std::vector<BattleLogCellData> expected{Rt("[E3002]"),          Rt("Quake"),       Rt("U101 dmg 130", true),
                                          Rt("U101 buff ATK  |"), Rt("U101 adv  |"), Rt("U101 dispel REGEN |"),
                                          Rt("U102 dispel |")};
  EXPECT_EQ(Describe(RowsOf(*skill)), Describe(expected));
}

TEST_F(BattlePresentationPanels, StatusWordsExistForTheNamedKindsOnly) {
  using SkillEnum::BuffType, SkillEnum::DebuffType, SkillEnum::AdvantageType, SkillEnum::AbnormalType;
  EXPECT_EQ(BattleLogCellData::GetBuffTextForLog(BuffType::AttackUpAll), "ATK");
  EXPECT_EQ(BattleLogCellData::GetBuffTextForLog(static_cast<BuffType>(305)), "") << "HeartTypeUp has a word (no text here)";
  for (int32_t id : {240, 250, 390, 391, 400, 450, 460, -1})
    EXPECT_FALSE(BattleLogCellData::GetBuffTextForLog(static_cast<BuffType>(id))) << id;
  EXPECT_TRUE(BattleLogCellData::GetDebuffTextForLog(static_cast<DebuffType>(230)));
  EXPECT_FALSE(BattleLogCellData::GetDebuffTextForLog(static_cast<DebuffType>(240)));
  for (int32_t id : {200, 290, 330, 340, 500, 510, -1})
    EXPECT_FALSE(BattleLogCellData::GetAdvantageTextForLog(static_cast<AdvantageType>(id))) << id;
  EXPECT_TRUE(BattleLogCellData::GetAdvantageTextForLog(static_cast<AdvantageType>(720)));
  EXPECT_EQ(BattleLogCellData::GetAbnormalTextForLog(AbnormalType::Stun), "STUN");
  EXPECT_FALSE(BattleLogCellData::GetAbnormalTextForLog(AbnormalType::None));
}

}  // namespace
}  // namespace Ludra
