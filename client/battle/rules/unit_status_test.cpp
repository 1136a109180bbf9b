#include "client/battle/rules/unit_status.h"

#include <gtest/gtest.h>

#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using SkillEnum::AbnormalType;
using SkillEnum::AdvantageType;
using U = UnitStatusType;

// ---- entries, without master data ----

TEST(BattleRulesStatus, EntryTurnAndCountFields) {
  struct Case {
    const char* name;
    bool passive;
    int32_t turn, count;
    int32_t remain, base, display, effectCount;
  };
  const Case cases[] = {
      {"active 3 turns", false, 3, 5, 4, 4, 3, 5},
      {"passive 3 turns", true, 3, 5, 3, 3, 3, 5},
      {"active turn 0 ends this turn", false, 0, 0, 1, 1, 0, -1},
      {"passive turn 0 never ends", true, 0, 0, -1, -1, -1, -1},
      {"active infinite shows -2", false, -1, -1, -1, -1, -2, -1},
  };
  for (const Case& c : cases) {
    UnitStatusData s;
    if (c.passive) s.AddPassive(c.turn, c.count, 1.0f);
    else s.AddActive(c.turn, c.count, 1.0f);
    const auto& d = s.DetailDataList.at(0);
    EXPECT_EQ(d.RemainTurn, c.remain) << c.name;
    EXPECT_EQ(d.BaseRemainTurn, c.base) << c.name;
    EXPECT_EQ(d.RemainDisplayTurn, c.display) << c.name;
    EXPECT_EQ(d.EffectCount, c.effectCount) << c.name;
  }
}

TEST(BattleRulesStatus, ElapseTurnsCountsAndDisplay) {
  UnitStatusData s(U::Buff, 100, 500.0f, 3, 0, 0, 1000, 0, 0);
  s.AddActive(1, 2, 300.0f);
  EXPECT_FLOAT_EQ(s.EffectValue(), 800.0f);
  // The first display elapse after the application leaves the shown turns alone.
  s.ElapseTurn();
  s.ElapseDisplayTurn();
  EXPECT_EQ(s.DetailDataList[0].RemainTurn, 3);
  EXPECT_EQ(s.DetailDataList[0].RemainDisplayTurn, 3);
  s.ElapseDisplayTurn();
  EXPECT_EQ(s.DetailDataList[0].RemainDisplayTurn, 3);
  s.ElapseTurn();
  s.ElapseDisplayTurn();
  EXPECT_EQ(s.DetailDataList[0].RemainDisplayTurn, 2);
  // Counts: an unlimited entry stays, a counted one runs out.
  s.ElapseCount();
  s.ElapseCount();
  ASSERT_EQ(s.DetailDataList.size(), 1u);
  EXPECT_EQ(s.DetailDataList[0].EffectCount, -1);
  // Turns run out.
  for (int i = 0; i < 2; ++i) s.ElapseTurn();
  EXPECT_TRUE(s.DetailDataList.empty());
}

TEST(BattleRulesStatus, CopyIsASnapshot) {
  UnitStatusData s(U::Abnormal, 230, 100.0f, 2, 0, 7, 0, 0, 0);
  s.ExtraOptionInfo.push_back(nullptr);
  UnitStatusData copy(s);
  s.DetailDataList[0].EffectValue = 5.0f;
  EXPECT_FLOAT_EQ(copy.DetailDataList[0].EffectValue, 100.0f);
  EXPECT_TRUE(copy.ExtraOptionInfo.empty());
  EXPECT_EQ(copy.UniqueTriggerId, 7);
}

TEST(BattleRulesStatus, DispelProtection) {
  UnitStatusData passiveBuff;
  passiveBuff.UnitStatus = U::Buff;
  passiveBuff.StatusId = 100;
  passiveBuff.AddPassive(0, 0, 1.0f);
  EXPECT_TRUE(passiveBuff.IsDispelExclude());
  EXPECT_TRUE(UnitStatusData(U::Buff, 390, 1, 3, 0, 0, 0, 0, 0).IsDispelExclude());
  EXPECT_FALSE(UnitStatusData(U::Buff, 100, 1, 3, 0, 0, 0, 0, 0).IsDispelExclude());
  EXPECT_FALSE(UnitStatusData(U::Abnormal, 200, 1, 3, 0, 0, 0, 0, 0).IsDispelExclude());
}

// ---- the group over master rows ----

class BattleRulesStatusGroup : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    AddLimit(1, 2000);
    AddLimit(2, 2500);
    AddLimit(3, 1000);
    AddLimit(4, 600);
    AddLimit(5, 5000);
    AddLimit(6, 100);
    AddLimit(7, 2000);
    AddBuff(BuffId(1), 100, 3, 1);
    AddBuff(BuffId(2), 101, 3, 3);
    AddBuff(BuffId(3), 100, 3, 4);
    AddBuff(BuffId(4), 101, 3, 7);
    AddBuff(BuffId(5), 390, 3, 6);
    AddBuff(BuffId(6), 391, 3, 6);
    AddBuff(BuffId(7), 160, 3, 3);
    AddDebuff(DebuffId(1), 100, 3, 2);
    AddDebuff(DebuffId(2), 240, 3, 5);
    AddAdvantage(AdvantageId(1), 100, 3);
    AddAdvantage(AdvantageId(2), 110, 3);
    AddAdvantage(AdvantageId(3), 300, 3);
    AddAdvantage(AdvantageId(4), 700, 3);
    AddAdvantage(AdvantageId(5), 701, 3);
    AddAdvantage(AdvantageId(6), 500, 3);
    AddAdvantage(AdvantageId(7), 290, 3);
    AddAdvantage(AdvantageId(8), 210, 3);
    AddState(AbnormalId(1), 200, 3);
    AddState(AbnormalId(2), 210, 3);
    AddState(AbnormalId(3), 220, 3);
    AddState(AbnormalId(4), 230, 3);
    AddDispel(DispelId(1), 500, 2);
    AddDispel(DispelId(2), 500, 0);
    // manage id: effect, point
    const Detail d[] = {
        {1, 10, BuffId(1), 1500},  {2, 10, BuffId(1), 1000},  {3, 10, BuffId(2), 800},     {4, 10, BuffId(3), 500},
        {5, 10, BuffId(4), 500},   {6, 10, BuffId(5), 100},   {7, 10, BuffId(6), 20},      {8, 10, BuffId(7), 1000},
        {11, 10, DebuffId(1), 3000}, {12, 10, DebuffId(2), 3000, 9},
        {21, 10, AdvantageId(1), 100}, {22, 10, AdvantageId(2), 100}, {23, 10, AdvantageId(3), 50}, {24, 10, AdvantageId(4), 3000},
        {25, 10, AdvantageId(5), 8000}, {26, 10, AdvantageId(6), 2500}, {27, 10, AdvantageId(7), 2000}, {28, 10, AdvantageId(8), 3000},
        {31, 10, AbnormalId(1), 100}, {32, 10, AbnormalId(2), 0},   {33, 10, AbnormalId(3), 0},   {34, 10, AbnormalId(4), 100, 9},
        {41, 10, DispelId(1), 0},  {42, 10, DispelId(2), 0},
    };
    for (const auto& x : d) AddDetail(x);
    // Icons: a shown one for buff 100 (family 0), a hidden one for advantage 300 (family 2).
    extra.push_back(TableOf<MasterIcon>({{{"icon_id", "1"}, {"efect_type", "0"}, {"kind_id", "100"}, {"displayflag", "1"}},
                                         {{"icon_id", "2"}, {"efect_type", "2"}, {"kind_id", "300"}, {"displayflag", "0"}}}));
    InstallBattleMaster();
  }
  std::shared_ptr<SkillOption> Opt(int32_t manage) {
    auto o = SkillOption::Active(manage, 1);
    EXPECT_TRUE(o->IsValidOption()) << manage;
    return o;
  }
  void Add(UnitStatusDataGroup& g, int32_t manage) { ASSERT_TRUE(g.AddStatus(Opt(manage), 0.0f, nullptr)) << manage; }
  static std::vector<std::pair<U, int32_t>> Ids(const UnitStatusDataGroup& g) {
    std::vector<std::pair<U, int32_t>> out;
    for (const auto& s : g.StatusDataList) out.emplace_back(s->UnitStatus, s->StatusId);
    return out;
  }
};

TEST_F(BattleRulesStatusGroup, StackingRules) {
  using V = std::vector<std::pair<U, int32_t>>;
  {
    UnitStatusDataGroup g;  // buffs of one id stack without limit in number
    Add(g, 1), Add(g, 2), Add(g, 1);
    EXPECT_EQ(g.StatusDataList.size(), 3u);
  }
  {
    UnitStatusDataGroup g;  // an abnormal replaces its own id and breaks counters
    Add(g, 31), Add(g, 1), Add(g, 23);
    auto first = g.StatusDataList[0];
    Add(g, 31);
    EXPECT_EQ(Ids(g), (V{{U::Buff, 100}, {U::Abnormal, 200}}));
    EXPECT_NE(g.StatusDataList.back(), first);
  }
  {
    UnitStatusDataGroup g;  // a counter is the only advantage left
    Add(g, 21), Add(g, 24), Add(g, 1), Add(g, 23);
    EXPECT_EQ(Ids(g), (V{{U::Buff, 100}, {U::Advantage, 300}}));
  }
  {
    UnitStatusDataGroup g;  // regeneration kinds replace each other; other advantages replace their id
    Add(g, 22), Add(g, 24), Add(g, 21), Add(g, 24);
    EXPECT_EQ(Ids(g), (V{{U::Advantage, 100}, {U::Advantage, 700}}));
  }
  {
    UnitStatusDataGroup g;  // petrify wipes everything
    Add(g, 1), Add(g, 11), Add(g, 21), Add(g, 31), Add(g, 33);
    EXPECT_EQ(Ids(g), (V{{U::Abnormal, 220}}));
  }
  {
    UnitStatusDataGroup g;  // no counter on a sleeping unit; a poisoned one takes it
    Add(g, 32);
    EXPECT_FALSE(g.AddStatus(Opt(23), 0.0f, nullptr));
    UnitStatusDataGroup h;
    Add(h, 31);
    EXPECT_TRUE(h.AddStatus(Opt(23), 0.0f, nullptr));
  }
  {
    UnitStatusDataGroup g;
    g.AddSupporterBonus(3);
    EXPECT_EQ(g.StatusDataList.size(), 3u);
    EXPECT_FLOAT_EQ(g.GetSupporterBonusPercentage(), 30.0f);
  }
}

TEST_F(BattleRulesStatusGroup, DispelTakesTheNewestAndNeverAbnormalsOrPassives) {
  auto fill = [this](UnitStatusDataGroup& g) {
    Add(g, 1), Add(g, 2), Add(g, 3), Add(g, 11), Add(g, 24), Add(g, 31), Add(g, 6);
    UnitStatusData passive;
    passive.UnitStatus = U::Buff;
    passive.StatusId = 100;
    passive.AddPassive(0, 0, 1.0f);
    g.StatusDataList.push_back(std::make_shared<UnitStatusData>(passive));
  };
  UnitStatusDataGroup g;
  fill(g);
  auto removed = g.DispelStatus(*Opt(41));
  ASSERT_TRUE(removed);
  ASSERT_EQ(removed->size(), 2u);
  EXPECT_EQ((*removed)[0]->StatusId, 100);  // the debuff and the damage cut, added last
  EXPECT_EQ((*removed)[0]->UnitStatus, U::Debuff);
  EXPECT_EQ((*removed)[1]->StatusId, 700);
  UnitStatusDataGroup all;
  fill(all);
  EXPECT_EQ(all.DispelStatus(*Opt(42))->size(), 5u);
  EXPECT_EQ(all.StatusDataList.size(), 3u);  // poison, the SP-up buff and the passive buff stay
  EXPECT_FALSE(all.DispelStatus(*Opt(1)));   // not a dispel
}

TEST_F(BattleRulesStatusGroup, CuresAndCounts) {
  UnitStatusDataGroup g;
  Add(g, 33), Add(g, 31);
  auto released = g.ReleaseAbnormal(SkillEnum::HealType::AllAbnormal);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_TRUE(released[0]->IsPoison());
  EXPECT_TRUE(g.IsKnockedOut());
  EXPECT_TRUE(g.ReleaseAbnormal(SkillEnum::HealType::Hp).empty());
  g.ElapseCount(U::Advantage, 700);  // an id the unit lacks
  EXPECT_EQ(g.StatusDataList.size(), 1u);
}

TEST_F(BattleRulesStatusGroup, CappedRatesOfTheWorkedExamples) {
  auto group = [this](std::initializer_list<int32_t> manages) {
    UnitStatusDataGroup g;
    for (int32_t m : manages) Add(g, m);
    return g;
  };
  EXPECT_FLOAT_EQ(group({1, 2}).GetOffenseRate(AttackGenre::Physics), 1.2f);
  EXPECT_FLOAT_EQ(group({1, 2}).GetOffenseRate(AttackGenre::Magic), 1.2f);
  EXPECT_FLOAT_EQ(group({11}).GetOffenseRate(AttackGenre::Physics), 0.75f);
  EXPECT_FLOAT_EQ(group({3}).GetOffenseRate(AttackGenre::Physics), 1.08f);
  EXPECT_FLOAT_EQ(group({3}).GetOffenseRate(AttackGenre::Magic), 1.0f);
  EXPECT_FLOAT_EQ(group({4, 5}).GetOffenseRate(AttackGenre::Physics), 1.06f);
  EXPECT_FLOAT_EQ(group({8}).GetSpeedRate(), 0.1f);
  EXPECT_FLOAT_EQ(group({}).GetHealRate(), 1.0f);
  EXPECT_EQ(group({7}).GetFirstSpUpValue(1), 20);
  EXPECT_EQ(group({7}).GetFirstSpUpValue(3), 30);
  auto resist = group({27, 28});
  EXPECT_FLOAT_EQ(resist.GetResistAbnormalPermyriad(AbnormalType::Sleep), 5000.0f);
  EXPECT_FLOAT_EQ(resist.GetResistAbnormalPermyriad(AbnormalType::Poison), 2000.0f);
  EXPECT_FLOAT_EQ(resist.GetResistAbnormalPermyriad(AbnormalType::Stun), 0.0f);
}

TEST_F(BattleRulesStatusGroup, DamageCutCounterAndRevivalShares) {
  UnitStatusDataGroup g;
  Add(g, 24), Add(g, 25);  // cut all 3000 then physics 8000 (the physics cut replaces nothing)
  EXPECT_EQ(g.CalcDamageCut(1000, AttackGenre::Physics), 0);
  EXPECT_EQ(g.CalcDamageCut(1000, AttackGenre::Magic), 700);
  EXPECT_EQ(g.CalcDamageCut(-5, AttackGenre::Magic), 0);
  UnitStatusDataGroup c;
  Add(c, 23);
  EXPECT_EQ(c.CalcCounterDamage(1234), 617);
  UnitStatusDataGroup r;
  Add(r, 26);
  EXPECT_EQ(r.GetReraiseHealHp(1001), 251);
  EXPECT_EQ(UnitStatusDataGroup().GetReraiseHealHp(1001), 0);
}

TEST_F(BattleRulesStatusGroup, BurnLowersFlameResistanceByItsExtraOption) {
  SkillOptionList skill{Opt(34), Opt(12)};
  UnitStatusDataGroup g;
  g.AddAbnormal(skill[0], 0.0f, 0, &skill);
  ASSERT_EQ(g.StatusDataList.at(0)->ExtraOptionInfo.size(), 1u);
  EXPECT_EQ(g.GetElementResistanceValue(Element::Flame), -3000);
  EXPECT_EQ(g.GetElementResistanceValue(Element::Ice), 0);
}

TEST_F(BattleRulesStatusGroup, AbnormalRenewalFactor) {
  AbnormalGiver giver{false, 3, 60, 0, 0.0f};
  auto poison = Opt(31);
  UnitStatusDataGroup fresh;
  EXPECT_EQ(fresh.GetAbnormalSuccessRate(*poison, *poison->EffectParameter(), giver), 10000);
  UnitStatusDataGroup g;
  Add(g, 31);  // base 4 turns
  const int32_t expected[] = {5000, 6666, 8333, 10000};  // with 4, 3, 2 and 1 turns left
  for (int32_t want : expected) {
    EXPECT_EQ(g.GetAbnormalSuccessRate(*poison, *poison->EffectParameter(), giver), want);
    g.ElapseTurn();
  }
  // Resistance and the giver's factors: rarity 1 (0.9), level 5 (0.85), resist 2000.
  UnitStatusDataGroup resist;
  Add(resist, 27);
  AbnormalGiver weak{false, 1, 5, 0, 0.0f};
  EXPECT_EQ(resist.GetAbnormalSuccessRate(*poison, *poison->EffectParameter(), weak), 6120);
}

TEST_F(BattleRulesStatusGroup, StatusIconsByFamilyAndId) {
  UnitStatusData shown(UnitStatusType::Buff, 100, 1, 2, 0, 0, 0, 0, 0), hidden(UnitStatusType::Advantage, 300, 1, 2, 0, 0, 0, 0, 0),
      none(UnitStatusType::Debuff, 100, 1, 2, 0, 0, 0, 0, 0);
  ASSERT_TRUE(shown.GetMasterIcon());
  EXPECT_EQ(shown.GetMasterIcon()->icon_id, 1);
  EXPECT_TRUE(shown.IsIconDisplay());
  ASSERT_TRUE(hidden.GetMasterIcon());
  EXPECT_FALSE(hidden.IsIconDisplay());  // a row whose display flag is not 1
  EXPECT_FALSE(none.GetMasterIcon());    // the same id of another family has no row
  EXPECT_FALSE(none.IsIconDisplay());
}

}  // namespace
}  // namespace Ludra
