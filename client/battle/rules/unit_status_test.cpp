/*
 * Tests the status rules in three layers. The first builds single statuses directly, without
 * master data, and checks how turns, counts, copies and saved entries behave. The second lays
 * statuses on a group from a small fixed set of master rows and checks stacking, dispelling,
 * cures, capped rates, shares and success rates. The third derives its master rows from its own
 * case tables, so a new case needs no hand-written row. In both group layers a status travels from
 * a manage id through a skill option into AddStatus, and the fixture has to install its rows
 * before the first option is built.
 */
#include "client/battle/rules/unit_status.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/battle/rules/battle_return.records.h"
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
  // The rows show that kept and shown turns are stored apart. An active status given for 3 turns
  // keeps 4 and shows 3, while a passive one keeps and shows 3. An active turn count of 0 becomes
  // 1 and so still ends, and only a passive 0 turns into the endless -1. Active -1 stays endless,
  // yet its shown value is -2, so code that tests the shown turns for -1 does not match it.
  const Case cases[] = {
      {"active 3 turns", false, 3, 5, 4, 4, 3, 5},
      {"passive 3 turns", true, 3, 5, 3, 3, 3, 5},
      {"active turn 0 ends this turn", false, 0, 0, 1, 1, 0, -1},
      {"passive turn 0 never ends", true, 0, 0, -1, -1, -1, -1},
      {"active infinite shows -2", false, -1, -1, -1, -1, -2, -1},
  };
  for (const Case& c : cases) {
    UnitStatusData s;
    if (c.passive)
      s.AddPassive(c.turn, c.count, 1.0f);
    else
      s.AddActive(c.turn, c.count, 1.0f);
    const auto& d = s.DetailDataList.at(0);
    EXPECT_EQ(d.RemainTurn, c.remain) << c.name;
    EXPECT_EQ(d.BaseRemainTurn, c.base) << c.name;
    EXPECT_EQ(d.RemainDisplayTurn, c.display) << c.name;
    EXPECT_EQ(d.EffectCount, c.effectCount) << c.name;
  }
}

TEST(BattleRulesStatus, ElapseTurnsCountsAndDisplay) {
  // The constructor makes an active entry, so 3 turns are kept as 4, and a count of 0 becomes the
  // unlimited -1. The second entry keeps 2 turns and has 2 uses. EffectValue adds the entries up:
  // 500 + 300 = 800.
  UnitStatusData s(U::Buff, 100, 500.0f, 3, 0, 0, 1000, 0, 0);
  s.AddActive(1, 2, 300.0f);
  EXPECT_FLOAT_EQ(s.EffectValue(), 800.0f);
  // The first display elapse after the application leaves the shown turns alone.
  s.ElapseTurn();
  s.ElapseDisplayTurn();
  EXPECT_EQ(s.DetailDataList[0].RemainTurn, 3);
  EXPECT_EQ(s.DetailDataList[0].RemainDisplayTurn, 3);
  // A second display step without a turn step between changes nothing, because the shown 3 is not
  // above the kept 3. Only after the next ElapseTurn lowers the kept turns to 2 does the shown
  // value follow, from 3 to 2.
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
  // The first entry had 2 turns left here, so two more steps bring it to 0 and ElapseTurn drops it
  // from the list. A status without entries is the sign that it has run out.
  EXPECT_TRUE(s.DetailDataList.empty());
}

TEST(BattleRulesStatus, CopyIsASnapshot) {
  UnitStatusData s(U::Abnormal, 230, 100.0f, 2, 0, 7, 0, 0, 0);
  // The null option only makes the list non-empty, so that the copy's empty list proves that extra
  // options are left behind.
  s.ExtraOptionInfo.push_back(nullptr);
  UnitStatusData copy(s);
  // Changing the source after the copy shows that the entries are not shared: the copy still reads
  // 100 where the source reads 5.
  s.DetailDataList[0].EffectValue = 5.0f;
  EXPECT_FLOAT_EQ(copy.DetailDataList[0].EffectValue, 100.0f);
  EXPECT_TRUE(copy.ExtraOptionInfo.empty());
  EXPECT_EQ(copy.UniqueTriggerId, 7);
}

TEST(BattleRulesStatus, EntryFromItsResumeRecord) {
  // A saved turn or count of 0 never runs out; any other saved value is taken with its origin.
  InGameReturnUnitStatusDetailData endless{0, 5, 6, 3, 2, 4, 250.0f, true};
  // The record is filled by position: remaining, shown and base turns, then remaining, shown and
  // base uses, then value and passive flag. The saved remaining turn of 0 overrides its neighbours
  // too, so the saved 5 and 6 are discarded and all three turn fields become -1.
  auto a = UnitStatusDetailData::CreateWithReturnData(endless);
  EXPECT_EQ(std::vector<int32_t>({a.RemainTurn, a.BaseRemainTurn, a.RemainDisplayTurn}), std::vector<int32_t>({-1, -1, -1}));
  EXPECT_EQ(std::vector<int32_t>({a.EffectCount, a.BaseEffectCount, a.EffectDisplayCount}), std::vector<int32_t>({3, 4, 2}));
  EXPECT_FLOAT_EQ(a.EffectValue, 250.0f);
  EXPECT_TRUE(a.IsPassive);
  // The mirror case: the turns are taken as saved, and the remaining count of 0 makes all three
  // count fields -1 although 7 was saved in the other two.
  InGameReturnUnitStatusDetailData unlimited{2, 1, 4, 0, 7, 7, 80.0f, false};
  auto b = UnitStatusDetailData::CreateWithReturnData(unlimited);
  EXPECT_EQ(std::vector<int32_t>({b.RemainTurn, b.BaseRemainTurn, b.RemainDisplayTurn}), std::vector<int32_t>({2, 4, 1}));
  EXPECT_EQ(std::vector<int32_t>({b.EffectCount, b.BaseEffectCount, b.EffectDisplayCount}), std::vector<int32_t>({-1, -1, -1}));
  EXPECT_FALSE(b.IsPassive);
}

TEST(BattleRulesStatus, DispelProtection) {
  UnitStatusData passiveBuff;
  passiveBuff.UnitStatus = U::Buff;
  passiveBuff.StatusId = 100;
  passiveBuff.AddPassive(0, 0, 1.0f);
  EXPECT_TRUE(passiveBuff.IsDispelExclude());
  // Buff 390 is protected by its id alone, since this entry is active and limited in turns.
  // Abnormals are not covered by this check: DispelStatus leaves them in place by itself, as the
  // group test on dispelling shows.
  EXPECT_TRUE(UnitStatusData(U::Buff, 390, 1, 3, 0, 0, 0, 0, 0).IsDispelExclude());
  EXPECT_FALSE(UnitStatusData(U::Buff, 100, 1, 3, 0, 0, 0, 0, 0).IsDispelExclude());
  EXPECT_FALSE(UnitStatusData(U::Abnormal, 200, 1, 3, 0, 0, 0, 0, 0).IsDispelExclude());
}

TEST(BattleRulesStatus, StaticAndDynamicKinds) {
  // At most one flag is true per row. The two abnormal kinds split the abnormal family between
  // them and the two advantage kinds split the advantage family, so a status of one of these
  // families has exactly one flag and buffs and debuffs have none.
  struct Case {
    U type;
    int32_t id;
    bool staticAbnormal, dynamicAbnormal, staticAdvantage, dynamicAdvantage;
  };
  const Case cases[] = {
      {U::Abnormal, 210, true, false, false, false},   // sleep
      {U::Abnormal, 215, true, false, false, false},   // paralyze
      {U::Abnormal, 500, true, false, false, false},   // stun
      {U::Abnormal, 200, false, true, false, false},   // poison
      {U::Abnormal, 220, false, true, false, false},   // petrify
      {U::Advantage, 300, false, false, false, true},  // counter
      {U::Advantage, 301, false, false, false, true},  // parry counter
      {U::Advantage, 100, false, false, true, false},  // regene
      {U::Buff, 300, false, false, false, false},      // a buff with a counter's number is neither
      {U::Debuff, 210, false, false, false, false},
  };
  for (const Case& c : cases) {
    UnitStatusData s(c.type, c.id, 1, 3, 0, 0, 0, 0, 0);
    EXPECT_EQ(s.IsStaticAbnormal(), c.staticAbnormal) << c.id;
    EXPECT_EQ(s.IsDynamicAbnormal(), c.dynamicAbnormal) << c.id;
    EXPECT_EQ(s.IsStaticAdvantage(), c.staticAdvantage) << c.id;
    EXPECT_EQ(s.IsDynamicAdvantage(), c.dynamicAdvantage) << c.id;
  }
}

// ---- the group over master rows ----

class BattleRulesStatusGroup : public BattleMasterFixture {
 protected:
  // Rows are collected first and installed in one step at the end. The limits form numbered
  // groups, and the last number of a buff or debuff row names its group: buff 100 exists once with
  // group 1 (limit 2000) and once with group 4 (limit 600). The expected values in the tests below
  // depend on these numbers, so changing a row here shifts results there.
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
        {1, 10, BuffId(1), 1500},        {2, 10, BuffId(1), 1000},       {3, 10, BuffId(2), 800},
        {4, 10, BuffId(3), 500},         {5, 10, BuffId(4), 500},        {6, 10, BuffId(5), 100},
        {7, 10, BuffId(6), 20},          {8, 10, BuffId(7), 1000},       {11, 10, DebuffId(1), 3000},
        {12, 10, DebuffId(2), 3000, 9},  {21, 10, AdvantageId(1), 100},  {22, 10, AdvantageId(2), 100},
        {23, 10, AdvantageId(3), 50},    {24, 10, AdvantageId(4), 3000}, {25, 10, AdvantageId(5), 8000},
        {26, 10, AdvantageId(6), 2500},  {27, 10, AdvantageId(7), 2000}, {28, 10, AdvantageId(8), 3000},
        {31, 10, AbnormalId(1), 100},    {32, 10, AbnormalId(2), 0},     {33, 10, AbnormalId(3), 0},
        {34, 10, AbnormalId(4), 100, 9}, {41, 10, DispelId(1), 0},       {42, 10, DispelId(2), 0},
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
  // Passes no skill list, so statuses laid this way get no extra options. It also insists that the
  // status is accepted, which is why refusals are tested by calling AddStatus directly. The ASSERT
  // leaves only this helper when it fails; the calling test goes on.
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
    // Holding the old pointer keeps the first poison alive after the group drops it. Without that,
    // the new status could be allocated at the same address and the comparison below could fail
    // although the poison was replaced.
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
    // The order of the result matters as well. 110 and 700 are laid, 100 removes 110 and goes to
    // the end, then the second 700 removes the first and goes behind it, which leaves 100, 700. A
    // replacement is appended, not put in the old place.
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
    // Level 3 lays three separate statuses, which together read as 30 percent.
    g.AddSupporterBonus(3);
    EXPECT_EQ(g.StatusDataList.size(), 3u);
    EXPECT_FLOAT_EQ(g.GetSupporterBonusPercentage(), 30.0f);
  }
}

TEST_F(BattleRulesStatusGroup, StatusFromItsResumeRecord) {
  InGameReturnUnitStatusData saved;
  saved.StatusType = static_cast<int32_t>(U::Debuff);
  saved.StatusId = 240;
  saved.LimitValue = 5000;
  saved.OverrapCount = 2;
  saved.StepCount = 1;
  saved.UniqueTriggerId = 9;
  saved.SkillName = "name";
  saved.SkillRuby = "ruby";
  // The second entry has 0 remaining turns and so comes back endless, with one use left. Both
  // entries count towards the value: 3000 + 100 = 3100.
  saved.DetailDataList = {{3, 2, 4, 0, 0, 0, 3000.0f, false}, {0, 0, 0, 1, 1, 2, 100.0f, false}};
  saved.ExtraOptionInfo = {{12, 1}, {11, 1}};
  saved.StepUpOptionList = {{1, 1}};
  // Extra options are rebuilt as options of the giving skill's kind; a passive skill keeps none.
  for (auto kind : {SkillEnum::SkillType::Active, SkillEnum::SkillType::Overdrive, SkillEnum::SkillType::Passive}) {
    saved.OriginSkillType = static_cast<int32_t>(kind);
    UnitStatusData s(saved);
    EXPECT_TRUE(s.Is(U::Debuff, 240));
    EXPECT_EQ(s.OriginSkillType, kind);
    EXPECT_EQ(std::vector<int32_t>({s.LimitValue, s.OverrapCount, s.StepCount, s.UniqueTriggerId}),
              std::vector<int32_t>({5000, 2, 1, 9}));
    EXPECT_EQ(s.SkillName + s.SkillRuby, "nameruby");
    ASSERT_EQ(s.DetailDataList.size(), 2u);
    EXPECT_EQ(s.DetailDataList[0].BaseRemainTurn, 4);
    EXPECT_EQ(s.DetailDataList[1].RemainTurn, -1);
    EXPECT_FLOAT_EQ(s.EffectValue(), 3100.0f);
    // Step options come back as active ones whatever skill gave the status, unlike the extra
    // options checked further down, which follow the saved skill kind. The loop runs over three
    // kinds to tell the two apart.
    ASSERT_EQ(s.StepUpOptionList.size(), 1u);
    EXPECT_EQ(s.StepUpOptionList[0]->SkillType(), SkillEnum::SkillType::Active);
    if (kind == SkillEnum::SkillType::Passive) {
      EXPECT_TRUE(s.ExtraOptionInfo.empty());
      continue;
    }
    ASSERT_EQ(s.ExtraOptionInfo.size(), 2u);
    EXPECT_EQ(s.ExtraOptionInfo[0]->ManageId(), 12);
    EXPECT_EQ(s.ExtraOptionInfo[1]->SkillType(), kind);
  }
}

TEST_F(BattleRulesStatusGroup, DispelTakesTheNewestAndNeverAbnormalsOrPassives) {
  // Lays eight statuses, of which five can be dispelled: two buffs 100, buff 101, debuff 100 and
  // advantage 700. The three that must stay are added last on purpose, so a dispel that simply cut
  // the end of the list would take the wrong ones. The passive buff is built by hand because the
  // long constructor makes active entries.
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
  // This dispel names a count of 2. Walking back from the newest it passes over the passive buff,
  // buff 390 and the poison, and takes advantage 700 and the debuff. The result is still in the
  // order of the list, so the older debuff stands first.
  auto removed = g.DispelStatus(*Opt(41));
  ASSERT_TRUE(removed);
  ASSERT_EQ(removed->size(), 2u);
  EXPECT_EQ((*removed)[0]->StatusId, 100);  // the debuff and the damage cut, added last
  EXPECT_EQ((*removed)[0]->UnitStatus, U::Debuff);
  EXPECT_EQ((*removed)[1]->StatusId, 700);
  UnitStatusDataGroup all;
  fill(all);
  // A dispel count of 0 means no limit, so all five go. The value is the same 0 that means endless
  // for turns and uses, so it must not be read as "remove nothing".
  EXPECT_EQ(all.DispelStatus(*Opt(42))->size(), 5u);
  EXPECT_EQ(all.StatusDataList.size(), 3u);  // poison, the SP-up buff and the passive buff stay
  EXPECT_FALSE(all.DispelStatus(*Opt(1)));   // not a dispel
}

TEST_F(BattleRulesStatusGroup, CuresAndCounts) {
  UnitStatusDataGroup g;
  // Petrify has to be laid first. The other way round it would wipe the poison and nothing would
  // be left to cure. The cure for all abnormals then takes the poison but leaves the petrify,
  // which does not count as healable.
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
  // Builds a group from manage ids in the order given. Order matters for capped kinds, because the
  // limit comes from the first matching status and not from the largest one.
  auto group = [this](std::initializer_list<int32_t> manages) {
    UnitStatusDataGroup g;
    for (int32_t m : manages) Add(g, m);
    return g;
  };
  // 1500 + 1000 = 2500 is held at the limit 2000, and 2000 / 10000 on top of 1 gives 1.2. Buff 100
  // serves both genres, while buff 101 two cases below raises only the physical rate.
  EXPECT_FLOAT_EQ(group({1, 2}).GetOffenseRate(AttackGenre::Physics), 1.2f);
  EXPECT_FLOAT_EQ(group({1, 2}).GetOffenseRate(AttackGenre::Magic), 1.2f);
  // The debuff's 3000 is held at its own limit of 2500, so the rate falls to 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(group({11}).GetOffenseRate(AttackGenre::Physics), 0.75f);
  EXPECT_FLOAT_EQ(group({3}).GetOffenseRate(AttackGenre::Physics), 1.08f);
  EXPECT_FLOAT_EQ(group({3}).GetOffenseRate(AttackGenre::Magic), 1.0f);
  // Buffs 100 and 101 share one sum and one limit: 500 + 500 = 1000 is held at the 600 of the
  // general buff, not at the 2000 of the physical one. Capping them apart would give 1.1.
  EXPECT_FLOAT_EQ(group({4, 5}).GetOffenseRate(AttackGenre::Physics), 1.06f);
  // The speed rate is only the change, 1000 / 10000 = 0.1. The offense and heal rates already
  // contain the 1, so callers must not treat them alike.
  EXPECT_FLOAT_EQ(group({8}).GetSpeedRate(), 0.1f);
  EXPECT_FLOAT_EQ(group({}).GetHealRate(), 1.0f);
  EXPECT_EQ(group({7}).GetFirstSpUpValue(1), 20);
  EXPECT_EQ(group({7}).GetFirstSpUpValue(3), 30);
  // Advantage 290 (2000) resists abnormals in general and 210 (3000) only sleep. Sleep therefore
  // gets 2000 + 3000, poison just the general part, and stun gets nothing, not even the general
  // part.
  auto resist = group({27, 28});
  EXPECT_FLOAT_EQ(resist.GetResistAbnormalPermyriad(AbnormalType::Sleep), 5000.0f);
  EXPECT_FLOAT_EQ(resist.GetResistAbnormalPermyriad(AbnormalType::Poison), 2000.0f);
  EXPECT_FLOAT_EQ(resist.GetResistAbnormalPermyriad(AbnormalType::Stun), 0.0f);
}

TEST_F(BattleRulesStatusGroup, DamageCutCounterAndRevivalShares) {
  UnitStatusDataGroup g;
  Add(g, 24), Add(g, 25);  // cut all 3000 then physics 8000 (the physics cut replaces nothing)
  // The cuts are added, not applied in turn: 3000 + 8000 = 11000 is more than the whole, and the
  // result stops at 0. One after the other they would leave 1000 x 0.7 x 0.2 = 140. Magic meets
  // only the general cut and keeps 700.
  EXPECT_EQ(g.CalcDamageCut(1000, AttackGenre::Physics), 0);
  EXPECT_EQ(g.CalcDamageCut(1000, AttackGenre::Magic), 700);
  EXPECT_EQ(g.CalcDamageCut(-5, AttackGenre::Magic), 0);
  UnitStatusDataGroup c;
  Add(c, 23);
  // The counter's point is a percentage: 50 gives 1234 x 50 / 100 = 617. The cuts above and the
  // revival below count in ten-thousandths.
  EXPECT_EQ(c.CalcCounterDamage(1234), 617);
  UnitStatusDataGroup r;
  Add(r, 26);
  // 1001 x 2500 / 10000 = 250.25 becomes 251, so the revival share is rounded up. Without the
  // status the share is 0.
  EXPECT_EQ(r.GetReraiseHealHp(1001), 251);
  EXPECT_EQ(UnitStatusDataGroup().GetReraiseHealHp(1001), 0);
}

TEST_F(BattleRulesStatusGroup, FindersTakeTheFirstOfTheirKind) {
  using Finder = UnitStatusPtr (UnitStatusDataGroup::*)() const;
  struct Case {
    int32_t manage;  // the one status laid
    Finder finder;
    std::pair<U, int32_t> want;
  };
  const Case cases[] = {
      {24, &UnitStatusDataGroup::GetDamageCutAll, {U::Advantage, 700}},
      {25, &UnitStatusDataGroup::GetDamageCutPhysics, {U::Advantage, 701}},
      {23, &UnitStatusDataGroup::GetCounter, {U::Advantage, 300}},
      {26, &UnitStatusDataGroup::GetReraise, {U::Advantage, 500}},
      {31, &UnitStatusDataGroup::GetPoison, {U::Abnormal, 200}},
      {34, &UnitStatusDataGroup::GetBurn, {U::Abnormal, 230}},
  };
  // None of these seven kinds is laid by a case, so each of them has to return an empty pointer.
  // That catches a finder that matches on the wrong id or ignores it.
  const Finder others[] = {&UnitStatusDataGroup::GetDamageCutMagic, &UnitStatusDataGroup::GetParryCounter,
                           &UnitStatusDataGroup::GetGats,           &UnitStatusDataGroup::GetRefresh,
                           &UnitStatusDataGroup::GetBleeding,       &UnitStatusDataGroup::GetFrozen,
                           &UnitStatusDataGroup::GetCurse};
  for (const auto& c : cases) {
    UnitStatusDataGroup g;
    Add(g, c.manage);
    auto s = (g.*c.finder)();
    ASSERT_TRUE(s) << c.manage;
    EXPECT_EQ(std::make_pair(s->UnitStatus, s->StatusId), c.want);
    for (Finder other : others) EXPECT_FALSE((g.*other)()) << c.manage;
  }

  // A filled slot stays as it is; an empty one takes the first match; a list gains only matches.
  UnitStatusDataGroup g;
  Add(g, 31), Add(g, 34);
  UnitStatusPtr slot = g.GetBurn();
  g.GetStatusIfNull(slot, U::Abnormal, 200);
  EXPECT_EQ(slot, g.GetBurn());
  UnitStatusPtr empty;
  g.GetStatusIfNull(empty, U::Abnormal, 200);
  EXPECT_EQ(empty, g.GetPoison());
  UnitStatusPtr outside;
  g.GetStatusIfNull(outside, static_cast<U>(7), 200);
  EXPECT_FALSE(outside);
  std::vector<UnitStatusPtr> list;
  g.GetStatusIfNull(list, U::Abnormal, 230);
  // There is no status 240 in this group, so the list stays at one element; an empty pointer is
  // not appended.
  g.GetStatusIfNull(list, U::Abnormal, 240);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], g.GetBurn());
}

TEST_F(BattleRulesStatusGroup, BurnLowersFlameResistanceByItsExtraOption) {
  // Details 34 and 12 both carry a 9 as their last value, which ties the debuff to the burn. The
  // skill list has to be handed to AddAbnormal for this to work: the burn keeps the debuff as its
  // extra option, and the flame resistance reads its 3000 from there although no debuff lies in
  // the group itself.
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
  Add(g, 31);                                            // base 4 turns
  // The values fit a factor that climbs evenly from one half to 1 as the running poison ends: 1 -
  // 0.5 x (left - 1) / (base - 1). With 3 of 4 turns left that is 1 - 0.5 x 2 / 3 = 0.6666,
  // rounded down to 6666. A renewal in the last turn has its full chance again.
  const int32_t expected[] = {5000, 6666, 8333, 10000};  // with 4, 3, 2 and 1 turns left
  for (int32_t want : expected) {
    EXPECT_EQ(g.GetAbnormalSuccessRate(*poison, *poison->EffectParameter(), giver), want);
    g.ElapseTurn();
  }
  // Resistance and the giver's factors: rarity 1 (0.9), level 5 (0.85), resist 2000.
  UnitStatusDataGroup resist;
  Add(resist, 27);
  AbnormalGiver weak{false, 1, 5, 0, 0.0f};
  // 10000 x 0.9 x 0.85 = 7650, and the resistance of 2000 leaves 80 percent of it: 6120. The group
  // holds no poison, so the renewal factor plays no part.
  EXPECT_EQ(resist.GetAbnormalSuccessRate(*poison, *poison->EffectParameter(), weak), 6120);
}

TEST_F(BattleRulesStatusGroup, StatusIconsByFamilyAndId) {
  UnitStatusData shown(UnitStatusType::Buff, 100, 1, 2, 0, 0, 0, 0, 0),
      hidden(UnitStatusType::Advantage, 300, 1, 2, 0, 0, 0, 0, 0), none(UnitStatusType::Debuff, 100, 1, 2, 0, 0, 0, 0, 0);
  ASSERT_TRUE(shown.GetMasterIcon());
  EXPECT_EQ(shown.GetMasterIcon()->icon_id, 1);
  EXPECT_TRUE(shown.IsIconDisplay());
  ASSERT_TRUE(hidden.GetMasterIcon());
  EXPECT_FALSE(hidden.IsIconDisplay());  // a row whose display flag is not 1
  EXPECT_FALSE(none.GetMasterIcon());    // the same id of another family has no row
  EXPECT_FALSE(none.IsIconDisplay());
}

// ---- single values and capped rates, each status from its own master row ----

// One status as a master row gives it: family, kind, the option's point and the limit of its
// limit group (buffs and debuffs only).
struct StatusSpec {
  U family;
  int32_t kind;
  int32_t point;
  int32_t limit = 0;
  // The fixture compares whole specs, so the same status used in several cases becomes one master
  // row, while a different point or limit makes a new one.
  bool operator==(const StatusSpec&) const = default;
};

StatusSpec Buff(int32_t kind, int32_t point, int32_t limit) { return {U::Buff, kind, point, limit}; }
StatusSpec Debuff(int32_t kind, int32_t point, int32_t limit) { return {U::Debuff, kind, point, limit}; }
StatusSpec Advantage(int32_t kind, int32_t point) { return {U::Advantage, kind, point}; }
StatusSpec Abnormal(int32_t kind, int32_t point) { return {U::Abnormal, kind, point}; }

struct RateCase {
  const char* name;
  std::vector<StatusSpec> statuses;
  int32_t hit, avoidance, critical;
};

// Hit 220, avoidance 230 and critical 210: buff minus debuff of the kind, held between minus
// the first debuff's limit and the first buff's limit, rounded down.
const RateCase kRateCases[] = {
    {"no statuses", {}, 0, 0, 0},
    {"a hit up above its limit is held at the limit", {Buff(220, 500, 300)}, 300, 0, 0},
    {"avoidance and critical ups within their limits", {Buff(230, 200, 1000), Buff(210, 150, 1000)}, 0, 200, 150},
    {"a hit down alone is held at minus its own limit", {Debuff(220, 800, 600)}, -600, 0, 0},
    {"a critical down larger than the up: 200 - 500 held at -250", {Buff(210, 200, 1000), Debuff(210, 500, 250)}, 0, 0, -250},
    {"two avoidance ups: the first one's limit holds the sum 700 at 600", {Buff(230, 400, 600), Buff(230, 300, 5000)}, 0, 600, 0},
    {"an avoidance down without any up: the upper bound 0 does not matter", {Debuff(230, 100, 5000)}, 0, -100, 0},
    {"a hit up and a hit down that cancel", {Buff(220, 300, 1000), Debuff(220, 300, 1000)}, 0, 0, 0},
};

// The type buffs (Power 300, Technic 301, Speed 302, Wisdom 304, Heart 305: there is no 303).
const std::vector<StatusSpec> kTypeBuffs = {Buff(300, 400, 1000), Buff(301, 700, 600),  Buff(302, 250, 1000),
                                            Buff(303, 999, 5000), Buff(304, 150, 1000), Buff(305, 100, 1000)};
// The element buffs: element + 339, Flame 340 to Poison 348; Ice over its limit.
const std::vector<StatusSpec> kElementBuffs = {Buff(340, 100, 5000), Buff(341, 200, 5000),  Buff(342, 300, 5000),
                                               Buff(343, 400, 5000), Buff(344, 3000, 1000), Buff(345, 600, 5000),
                                               Buff(346, 700, 5000), Buff(347, 800, 5000),  Buff(348, 900, 5000)};
const std::vector<StatusSpec> kSingles = {Advantage(150, 25),  Advantage(330, 300), Advantage(340, 7000),
                                          Abnormal(250, 1500), Abnormal(250, 1234), Advantage(100, 500)};

// Turns specs into master rows and back. The position of a spec in specs_ plus 1 is its manage id,
// so that list may only grow at its end; reordering it would make Group fetch other statuses than
// the case names. A spec has to be in one of the tables read by SetUp before a test can use it.
class BattleRulesStatusQueries : public BattleMasterFixture {
 protected:
  std::vector<StatusSpec> specs_;
  std::vector<int32_t> limitIds_;

  void SetUp() override {
    BattleMasterFixture::SetUp();
    for (const RateCase& c : kRateCases)
      for (const StatusSpec& s : c.statuses) Register(s);
    for (const auto* list : {&kTypeBuffs, &kElementBuffs, &kSingles})
      for (const StatusSpec& s : *list) Register(s);
    InstallBattleMaster();
  }
  void Register(const StatusSpec& s) {
    if (std::find(specs_.begin(), specs_.end(), s) != specs_.end()) return;
    specs_.push_back(s);
    // Taken after the push, so the first spec gets manage id 1. Group adds the same 1 to the index
    // it finds.
    const int32_t manage = static_cast<int32_t>(specs_.size());
    // Several specs may share a limit value, and the group is added just once for it. A limit of 0
    // marks advantages and abnormals, which have no limit group.
    if (s.limit != 0 && std::find(limitIds_.begin(), limitIds_.end(), s.limit) == limitIds_.end()) {
      limitIds_.push_back(s.limit);
      AddLimit(s.limit, s.limit);  // a limit group per limit value, named by it
    }
    int32_t effect = 0;
    switch (s.family) {
      case U::Buff: AddBuff(effect = BuffId(manage), s.kind, 3, s.limit); break;
      case U::Debuff: AddDebuff(effect = DebuffId(manage), s.kind, 3, s.limit); break;
      case U::Advantage: AddAdvantage(effect = AdvantageId(manage), s.kind, 3); break;
      case U::Abnormal: AddState(effect = AbnormalId(manage), s.kind, 3); break;
    }
    AddDetail({manage, 10, effect, s.point});
  }
  UnitStatusDataGroup Group(const std::vector<StatusSpec>& statuses) {
    UnitStatusDataGroup g;
    for (const StatusSpec& s : statuses) {
      auto at = std::find(specs_.begin(), specs_.end(), s);
      // A spec that was not registered is found at the end of the list, which gives a manage id
      // one past the last row, and the validity check below reports it. EXPECT is used because
      // gtest's ASSERT macros cannot stand in a function that returns a value.
      auto option = SkillOption::Active(static_cast<int32_t>(at - specs_.begin()) + 1, 1);
      EXPECT_TRUE(option->IsValidOption()) << s.kind;
      EXPECT_TRUE(g.AddStatus(option, 0.0f, nullptr)) << s.kind;
    }
    return g;
  }
};

TEST_F(BattleRulesStatusQueries, HitAvoidanceAndCriticalRates) {
  for (const RateCase& c : kRateCases) {
    // All three rates are read from the same group, so a case also fails when a status of one kind
    // leaks into another rate.
    auto g = Group(c.statuses);
    EXPECT_EQ(g.GetHitRate(), c.hit) << c.name;
    EXPECT_EQ(g.GetAvoidanceRate(), c.avoidance) << c.name;
    EXPECT_EQ(g.GetCriticalRate(), c.critical) << c.name;
  }
}

TEST_F(BattleRulesStatusQueries, UnitTypeAndElementRatesByTheirBuffIds) {
  // Buff 303 is laid with 999 although no unit type maps to it, so a lookup that numbered the
  // types without the gap would show up as 999 for one of them. Technic also proves its cap: 700
  // is held at 600.
  auto types = Group(kTypeBuffs);
  const std::pair<UnitType, float> typeCases[] = {
      {UnitType::None, 0.0f},     {UnitType::Power, 400.0f}, {UnitType::Technic, 600.0f}, {UnitType::Speed, 250.0f},
      {UnitType::Wisdom, 150.0f}, {UnitType::Heart, 100.0f}, {UnitType::Strength, 0.0f},  {static_cast<UnitType>(7), 0.0f},
  };
  for (auto [type, want] : typeCases) EXPECT_EQ(types.GetUnitTypeUpPermyriad(type), want) << static_cast<int>(type);
  // A type buff never counts as an element buff, nor the reverse.
  EXPECT_EQ(types.GetElementRatePermiriad(Element::Flame), 0.0f);

  auto elements = Group(kElementBuffs);
  // By the offset of 339, the values 10 and -1 would point at buffs 349 and 338, which are not
  // laid, so they give 0. Ice has 3000 against a limit of 1000 and is the one element that is
  // capped.
  const std::pair<Element, float> elementCases[] = {
      {Element::None, 0.0f},    {Element::Flame, 100.0f},  {Element::Wind, 200.0f},          {Element::Earth, 300.0f},
      {Element::Water, 400.0f}, {Element::Ice, 1000.0f},   {Element::Shining, 600.0f},       {Element::Thunder, 700.0f},
      {Element::Dark, 800.0f},  {Element::Poison, 900.0f}, {static_cast<Element>(10), 0.0f}, {static_cast<Element>(-1), 0.0f},
  };
  for (auto [element, want] : elementCases)
    EXPECT_EQ(elements.GetElementRatePermiriad(element), want) << static_cast<int>(element);
  EXPECT_EQ(elements.GetUnitTypeUpPermyriad(UnitType::Power), 0.0f);
  EXPECT_EQ(Group({}).GetElementRatePermiriad(Element::Flame), 0.0f);
}

TEST_F(BattleRulesStatusQueries, RefreshCurseProvocationAndProtection) {
  struct Case {
    const char* name;
    std::vector<StatusSpec> statuses;
    int32_t refresh;
    float curseBonus;
    int32_t provocation;
    float protection;
  };
  const Case cases[] = {
      {"nothing", {}, 0, 0.0f, 0, 0.0f},
      {"refresh 25", {Advantage(150, 25)}, 25, 0.0f, 0, 0.0f},
      // 1500 x 0.0001 = 0.15; 1234 x 0.0001 = 0.1234, four decimals kept.
      {"curse 1500", {Abnormal(250, 1500)}, 0, 0.15f, 0, 0.0f},
      {"curse 1234", {Abnormal(250, 1234)}, 0, 0.1234f, 0, 0.0f},
      {"provocation 300", {Advantage(330, 300)}, 0, 0.0f, 300, 0.0f},
      {"protection 7000", {Advantage(340, 7000)}, 0, 0.0f, 0, 7000.0f},
      {"a regeneration is no refresh", {Advantage(100, 500)}, 0, 0.0f, 0, 0.0f},
      {"all four at once",
       {Advantage(150, 25), Abnormal(250, 1500), Advantage(330, 300), Advantage(340, 7000)},
       25,
       0.15f,
       300,
       7000.0f},
  };
  for (const Case& c : cases) {
    auto g = Group(c.statuses);
    EXPECT_EQ(g.CalcRefreshRecover(), c.refresh) << c.name;
    // Compared exactly, not within a tolerance, so the rate has to come out as the very float that
    // the literal 0.15f or 0.1234f stands for. A change in the rounding steps can break this.
    EXPECT_EQ(g.GetCurseDamageBonusRate(), c.curseBonus) << c.name;
    EXPECT_EQ(g.ProvocationValue(), c.provocation) << c.name;
    EXPECT_EQ(g.ProtectionRate(), c.protection) << c.name;
  }
  // A list restored from a save holds statuses side by side without the stacking rule: every
  // provocation counts (300 + 150), only the first protection does.
  UnitStatusDataGroup restored;
  // Pushes straight into the list. Going through AddStatus, the second provocation would replace
  // the first, because an advantage replaces its own id, and the two readings below could not be
  // told apart.
  auto add = [&](int32_t id, float value) {
    restored.StatusDataList.push_back(std::make_shared<UnitStatusData>(U::Advantage, id, value, 3, 0, 0, 0, 0, 0));
  };
  add(330, 300.0f), add(340, 7000.0f), add(330, 150.0f), add(340, 2000.0f);
  EXPECT_EQ(restored.ProvocationValue(), 450);
  EXPECT_EQ(restored.ProtectionRate(), 7000.0f);
}

}  // namespace
}  // namespace Ludra
