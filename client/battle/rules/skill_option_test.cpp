/*
 * Checks the option arithmetic on plain numbers, and the effect models on small master tables laid
 * for each test. The arithmetic tests call the static functions directly and need no master data.
 * The others run on a master fixture in a fixed order: lay effect rows and detail rows, call
 * InstallBattleMaster, then build options by manage id and ask their effect parameter for its
 * model and status views. A detail row ties a manage id to an effect id, and that effect id
 * decides which table and model the option gets. Some tests go on to put the statuses on a
 * UnitStatusDataGroup, to show that the model's answers hold there too.
 */
#include "client/battle/rules/skill_option.h"

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "client/battle/rules/testing/battle_master.h"
#include "client/battle/rules/unit_status.h"

namespace Ludra {
namespace {

// The six points belong to levels 1, 20, 40, 60, 80 and 100, and the strength runs linearly
// between them, rounded down. The first band is 19 steps wide, the later ones 20: level 10 of
// {100, 200} is 100 + 100 x 9 / 19 = 147.4, so 147, while level 85 of the full row is 500 + 100 x
// 5 / 20 = 525.
TEST(BattleRulesOption, PointsByLevelBand) {
  struct Case {
    std::array<int32_t, 6> points;
    int32_t level;
    int32_t want;
  };
  const std::array<int32_t, 6> two{100, 200, 0, 0, 0, 0};
  const std::array<int32_t, 6> three{100, 200, 300, 0, 0, 0};
  const std::array<int32_t, 6> full{100, 200, 300, 400, 500, 600};
  // Zero points end the climb. With three points, level 90 stays at the third point's 300, and
  // with a single point level 55 still gives 100 instead of sinking towards 0.
  const Case cases[] = {
      {two, 1, 100},    {two, 10, 147},   {two, 19, 194},  {three, 20, 200}, {three, 30, 250},
      {three, 40, 300}, {three, 90, 300}, {full, 85, 525}, {full, 100, 600}, {{100, 0, 0, 0, 0, 0}, 55, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkillOption::PointByLevel(c.points, c.level, false), c.want) << c.level;
    // The passive flag must not change the strength. It shows only in the next level, which
    // LevelBandParts covers.
    EXPECT_EQ(SkillOption::PointByLevel(c.points, c.level, true), c.want) << c.level;
  }
}

// Checks the three parts that the strength is interpolated from. At level 30 of {100, 200, 300}
// the base is 200, the limit 300 and the next level 40, which gives the 250 expected in
// PointsByLevelBand.
TEST(BattleRulesOption, LevelBandParts) {
  struct Case {
    std::array<int32_t, 6> points;
    int32_t level;
    int32_t base, limit, next, passiveNext;
  };
  const std::array<int32_t, 6> three{100, 200, 300, 0, 0, 0};
  const std::array<int32_t, 6> full{100, 200, 300, 400, 500, 600};
  const std::array<int32_t, 6> flat{100, 0, 0, 0, 0, 0};
  // Past the last defined point the base and the limit are equal, so no climb is left, and the
  // next level stays at the last one that had a point: 40 for three points at level 90. The flat
  // row is the one case where the skill kinds differ: an active option answers 20, a passive one
  // 0.
  const Case cases[] = {
      {three, 10, 100, 200, 20, 20},  {three, 30, 200, 300, 40, 40},   {three, 90, 300, 300, 40, 40},
      {full, 85, 500, 600, 100, 100}, {full, 100, 600, 600, 100, 100}, {flat, 55, 100, 100, 20, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkillOption::BasePointByLevel(c.points, c.level), c.base) << c.level;
    EXPECT_EQ(SkillOption::LimitPointByLevel(c.points, c.level), c.limit) << c.level;
    EXPECT_EQ(SkillOption::NextLevelByPoints(c.points, c.level, false), c.next) << c.level;
    EXPECT_EQ(SkillOption::NextLevelByPoints(c.points, c.level, true), c.passiveNext) << c.level;
  }
}

// Covers the SP side of the strength: SP becomes a gauge count, the gauge an offset, and the
// offset a point between the level-1 and level-5 values.
TEST(BattleRulesOption, PointsBySpGauge) {
  struct Case {
    float sp;
    float want;
  };
  // Point 100, level-5 point 500: the offset is a quarter per gauge above the first.
  const Case cases[] = {{100, 100}, {125, 200}, {150, 300}, {200, 500}, {99, 0}, {-1, 100}};
  // 125 SP is gauge 2, so the offset is 0.25 and the point 100 + 400 x 0.25 = 200; 200 SP is gauge
  // 5 with the full 500. Below 100 SP there is no strength at all, so 99 gives 0, yet a negative
  // SP asks for the level-1 value and gives 100.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SkillOption::PointBySp(100, 500, c.sp), c.want) << c.sp;
  // 350 SP is (3.5 - 1) x 4 + 1 = 11. The count is the whole part of the rate, so 99 SP, at a rate
  // of 0.99, still counts as 0.
  EXPECT_EQ(SpGauge::GetSpGaugeCount(350), 11);
  EXPECT_FLOAT_EQ(SpGauge::GetSpGaugeCountRate(350), 11.0f);
  EXPECT_EQ(SpGauge::GetSpGaugeCount(99), 0);
  EXPECT_EQ(SpGauge::GetSpRoundPercentage(0), 0);
  // The way back from gauge to SP percentage: 100 for the first gauge and 25 for each further one,
  // so 3 gives 150. Zero gives 0, but a negative count gives 100.
  EXPECT_EQ(SpGauge::GetSpRoundPercentage(3), 150);
  EXPECT_EQ(SpGauge::GetSpRoundPercentage(-2), 100);
  EXPECT_FLOAT_EQ(SpGauge::GetSpRateFromOverdriveLevel(4), 1.35f);
  // Level 9 answers the neutral 1.0, below the 1.35 of level 4, so callers can't take the rate as
  // growing with the level.
  EXPECT_FLOAT_EQ(SpGauge::GetSpRateFromOverdriveLevel(9), 1.0f);
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own, as TEST_F
// takes the suite name from the class.
class BattleRulesOptionMaster : public battle_testing::BattleMasterFixture {};

// An option is valid only when its detail row, its effect model and the effect row are all there.
// Each invalid option here lacks a different one of them.
TEST_F(BattleRulesOptionMaster, ValidityAndEffectModels) {
  using battle_testing::S;
  AddBuff(battle_testing::BuffId(1), 100, 3, 0);
  AddDetail({1, 10, battle_testing::BuffId(1), 100});
  AddDetail({2, 10, battle_testing::BuffId(2), 100});  // no effect row
  // The same effect id gives an active skill a steal model in EachEffectKindHasItsModelAndViews.
  // For a passive skill it makes no model, so the effect parameter is null and not merely a model
  // without a row.
  AddPassiveDetail({3, 20, 800'000'001, 100});         // steal of a passive skill
  // One row serves several checks: target 4 for self damage that may kill, a bonus hit count with
  // a rate of 0, and an abnormal exploit kind in the tribe killer columns.
  damages.push_back({{"parameter_id", "5"},
                     {"target", "4"},
                     {"hit_number", "2"},
                     {"max_bonus_hit_number", "3"},
                     {"bonus_hit_rate", "0"},
                     {"tribe_killer_kind", "460"},
                     {"tribe_killer_rate", "250000"}});
  AddDetail({4, 10, 5, 100});
  InstallBattleMaster();
  EXPECT_TRUE(SkillOption::Active(1, 1)->IsValidOption());
  EXPECT_EQ(SkillOption::Active(1, 1)->EffectParameter()->IBuffDebuffStatus()->LimitValue(), 100);  // no limit row
  EXPECT_FALSE(SkillOption::Active(2, 1)->IsValidOption());
  EXPECT_FALSE(SkillOption::Passive(3, 1)->IsValidOption());
  EXPECT_EQ(SkillOption::Passive(3, 1)->EffectParameter(), nullptr);
  // No detail row has manage id 99. Active still returns an option that can be asked, so callers
  // must test IsValidOption and not the pointer.
  EXPECT_FALSE(SkillOption::Active(99, 1)->IsValidOption());
  // Keeps a shared pointer of its own, because the option is a temporary and the raw pointer taken
  // from the effect next must not outlive its model.
  auto effect = SkillOption::Active(4, 1)->EffectParameter();
  auto damage = effect->ToActiveDamage();
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->Target(), SkillEnum::Target::MySelf);
  EXPECT_TRUE(damage->CanSuicide());
  EXPECT_TRUE(damage->IsSelfDamage());
  // Three bonus hits are allowed, but a bonus hit needs both a count of at least 1 and a rate
  // above 0.
  EXPECT_FALSE(damage->HasBonusHit());
  using A = SkillEnum::AbnormalType;
  EXPECT_FLOAT_EQ(damage->GetAbnormalExploitRate({A::Petrify}), 0.0f);
  // The rate column is in millionths, so 250000 is 0.25. It applies because the target has the
  // abnormal state that the row's kind exploits; the petrified target before it gets nothing from
  // the same row.
  EXPECT_FLOAT_EQ(damage->GetAbnormalExploitRate({A::Poison}), 0.25f);
}

// Shared access to effect models for the tests below. Both helpers report a bad option by its
// manage id and return owning pointers, so a caller may pass a temporary option and keep the
// result.
class BattleRulesEffectModels : public battle_testing::BattleMasterFixture {
 protected:
  static std::shared_ptr<SkillEffectParameterBase> Effect(const std::shared_ptr<SkillOption>& o) {
    // An EXPECT and not an ASSERT, since a fatal gtest assertion can only stand in a function
    // returning void. The test goes on after a failure, so the result may still be null.
    EXPECT_TRUE(o->IsValidOption()) << o->ManageId();
    return o->EffectParameter();
  }
  // The option's effect as its model class (sharing the effect's ownership); none of another class.
  template <class Model>
  static std::shared_ptr<const Model> As(const std::shared_ptr<SkillOption>& o) {
    auto e = Effect(o);
    auto m = dynamic_cast<const Model*>(e.get());
    EXPECT_NE(m, nullptr) << o->ManageId();
    // The aliasing constructor points at the model but shares the count of the whole effect, so
    // the cast pointer stays valid after the option is gone.
    return m ? std::shared_ptr<const Model>(e, m) : nullptr;
  }
};

// Builds one option for each effect kind, active and passive where both exist, and checks that it
// gets the right model, target, range and status views.
TEST_F(BattleRulesEffectModels, EachEffectKindHasItsModelAndViews) {
  using namespace battle_testing;
  using EPT = SkillEnum::EffectParamType;
  using T = SkillEnum::Target;
  using R = SkillEnum::Range;
  // Every active row aims at allies (0) at random (2), so a passive model's own user-and-single
  // answer shows.
  const Row aim{{"target", "0"}, {"range", "2"}};
  // Takes the row by value, so the target and range are appended to a copy and the aim row can be
  // used again.
  auto with = [&aim](Row row) {
    row.insert(row.end(), aim.begin(), aim.end());
    return row;
  };
  damages.push_back(with({{"parameter_id", "1"}, {"hit_number", "1"}}));
  recovers.push_back(with({{"parameter_id", "200000001"}, {"kind", "100"}}));
  buffs.push_back(with({{"parameter_id", S(BuffId(1))}, {"kind", "100"}, {"turn", "3"}}));
  AddPassiveBuff(BuffId(2), 100, 3, 0);
  debuffs.push_back(with({{"parameter_id", S(DebuffId(1))}, {"kind", "150"}, {"turn", "3"}, {"hit_rate", "7000"}}));
  std::vector<Row> passiveDebuffs{{{"parameter_id", S(DebuffId(2))}, {"kind", "150"}, {"turn", "3"}}};
  advantages.push_back(with({{"parameter_id", S(AdvantageId(1))}, {"kind", "700"}, {"turn", "3"}, {"count", "2"}}));
  AddPassiveAdvantage(AdvantageId(2), 700, 3, 2);
  states.push_back(with({{"parameter_id", S(AbnormalId(1))}, {"kind", "200"}, {"turn", "3"}, {"hit_rate", "6000"}}));
  AddPassiveState(AbnormalId(2), 200, 3);
  // Steal, charge and burst rows get no target or range, because their models answer fixed ones: a
  // single enemy for steal, the user itself for the element kinds.
  extra.push_back(TableOf<MasterSkillActiveEffectSteal>({{{"parameter_id", "800000001"}, {"hit_rate", "5000"}}}));
  extra.push_back(TableOf<MasterSkillActiveEffectCharge>({{{"parameter_id", "700000001"}, {"kind", "5"}, {"level", "2"}}}));
  extra.push_back(TableOf<MasterSkillActiveEffectBurst>({{{"parameter_id", "750000001"}, {"level", "3"}}}));
  dispels.push_back(with({{"parameter_id", S(DispelId(1))}, {"kind", "100"}, {"hit_rate", "8000"}}));
  extra.push_back(TableOf<MasterSkillPassiveEffectDebuffer>(passiveDebuffs));
  // The order sets the manage ids: the active effects become 1 to 10, the passive ones below 11 to
  // 14. The case table relies on these numbers.
  const int32_t active[] = {1,           200'000'001, BuffId(1),   DebuffId(1), AdvantageId(1), AbnormalId(1),
                            800'000'001, 700'000'001, 750'000'001, DispelId(1)};
  for (int32_t i = 0; i < 10; ++i) AddDetail({i + 1, 10, active[i], 100});
  const int32_t passive[] = {BuffId(2), DebuffId(2), AdvantageId(2), AbnormalId(2)};
  for (int32_t i = 0; i < 4; ++i) AddPassiveDetail({i + 11, 20, passive[i], 100});
  InstallBattleMaster();

  struct Case {
    std::shared_ptr<SkillOption> option;
    EPT type;
    T target;
    R range;
    bool unit, buffDebuff, overrap, stepUp;
    // Checked only when the effect has a unit status view. The zeros in the damage, recover and
    // steal cases are fillers that nothing compares.
    int32_t turn, count, kind;  // of the unit status view
    bool isPassive;
  };
  // The checks after the loop pick options from this table by position, for example cases[4] for
  // the active debuff and cases[11] for the element charge. A row inserted in the middle would
  // shift them.
  const Case cases[] = {
      {SkillOption::Active(1, 1), EPT::Damage, T::Ally, R::Random, false, false, false, false, 0, 0, 0, false},
      {SkillOption::Active(2, 1), EPT::Recover, T::Ally, R::Random, false, false, false, false, 0, 0, 0, false},
      {SkillOption::Active(3, 1), EPT::Buff, T::Ally, R::Random, true, true, false, false, 3, -1, 100, false},
      {SkillOption::Passive(11, 1), EPT::Buff, T::MySelf, R::Single, true, true, false, false, 3, -1, 100, true},
      {SkillOption::Active(4, 1), EPT::Debuff, T::Ally, R::Random, true, true, false, false, 3, -1, 150, false},
      {SkillOption::Passive(12, 1), EPT::Debuff, T::MySelf, R::Single, true, true, false, false, 3, -1, 150, true},
      {SkillOption::Active(5, 1), EPT::Advantage, T::Ally, R::Random, true, false, true, false, 3, 2, 700, false},
      {SkillOption::Passive(13, 1), EPT::Advantage, T::MySelf, R::Single, true, false, true, false, 3, 2, 700, true},
      {SkillOption::Active(6, 1), EPT::Abnormal, T::Ally, R::Random, true, false, false, true, 3, -1, 200, false},
      {SkillOption::Passive(14, 1), EPT::Abnormal, T::MySelf, R::Single, true, false, false, false, 3, -1, 200, true},
      {SkillOption::Active(7, 1), EPT::Steal, T::Enemy, R::Single, false, false, false, false, 0, 0, 0, false},
      {SkillOption::Active(8, 1), EPT::ElementCharge, T::MySelf, R::Single, true, false, false, false, -1, -1, 0, false},
      {SkillOption::Active(9, 1), EPT::ElementBurst, T::MySelf, R::Single, true, false, false, false, -1, -1, 0, false},
      {SkillOption::Active(10, 1), EPT::Dispel, T::Ally, R::Random, true, false, false, false, 0, -1, 100, false},
  };
  for (const Case& c : cases) {
    auto e = Effect(c.option);
    const int32_t m = c.option->ManageId();
    ASSERT_TRUE(e) << m;
    EXPECT_EQ(e->EffectParamType(), c.type) << m;
    // A model without its row answers 0 here, so a match with the option's effect id also shows
    // that the right row was read.
    EXPECT_EQ(e->ParameterId(), c.option->EffectId()) << m;
    EXPECT_EQ(e->Target(), c.target) << m;
    EXPECT_EQ(e->Range(), c.range) << m;
    EXPECT_EQ(e->IUnitStatus() != nullptr, c.unit) << m;
    EXPECT_EQ(e->IBuffDebuffStatus() != nullptr, c.buffDebuff) << m;
    EXPECT_EQ(e->HasOverrapStatus(), c.overrap) << m;
    EXPECT_EQ(e->HasStepUpStatus(), c.stepUp) << m;
    if (const IUnitStatus* u = e->IUnitStatus()) {
      EXPECT_EQ(u->Turn(), c.turn) << m;
      EXPECT_EQ(u->EffectCount(), c.count) << m;
      EXPECT_EQ(u->StatusKind(), c.kind) << m;
      EXPECT_EQ(u->IsPassive(), c.isPassive) << m;
    }
    // Exactly one of the class views answers, the one of the option's kind and skill kind.
    const bool p = c.isPassive;
    // Each pair holds what the view answered and what it should answer. Running through all of
    // them for every option also catches a model that answers to a second class. The element
    // charge has no To method, so it is cast directly.
    const std::pair<bool, bool> views[] = {
        {e->ToActiveDamage() != nullptr, c.type == EPT::Damage},
        {e->ToActiveRecover() != nullptr, c.type == EPT::Recover},
        {e->ToActiveBuff() != nullptr, c.type == EPT::Buff && !p},
        {e->ToPassiveBuff() != nullptr, c.type == EPT::Buff && p},
        {e->ToActiveDebuff() != nullptr, c.type == EPT::Debuff && !p},
        {e->ToPassiveDebuff() != nullptr, c.type == EPT::Debuff && p},
        {e->ToActiveAdvantage() != nullptr, c.type == EPT::Advantage && !p},
        {e->ToPassiveAdvantage() != nullptr, c.type == EPT::Advantage && p},
        {e->ToActiveAbnormal() != nullptr, c.type == EPT::Abnormal && !p},
        {e->ToPassiveAbnormal() != nullptr, c.type == EPT::Abnormal && p},
        {e->ToActiveSteal() != nullptr, c.type == EPT::Steal},
        {dynamic_cast<const ActiveEffectElementCharge*>(e.get()) != nullptr, c.type == EPT::ElementCharge},
        {e->ToElementBurst() != nullptr, c.type == EPT::ElementBurst},
        {e->ToActiveDispel() != nullptr, c.type == EPT::Dispel},
    };
    for (size_t v = 0; v < std::size(views); ++v) EXPECT_EQ(views[v].first, views[v].second) << m << " view " << v;
  }

  // The hit rates of the kinds that have one; the element kinds always hit.
  EXPECT_EQ(As<ActiveEffectDebuffDataModel>(cases[4].option)->HitRate(), 7000);
  EXPECT_EQ(As<ActiveEffectAbnormalDataModel>(cases[8].option)->HitRate(), 6000);
  EXPECT_EQ(As<ActiveEffectStealDataModel>(cases[10].option)->HitRate(), 5000);
  // The charge row sets no hit rate; the 10000 comes from the model itself.
  EXPECT_EQ(As<ActiveEffectElementCharge>(cases[11].option)->HitRate(), 10000);
  EXPECT_EQ(As<ActiveEffectDispelDataModel>(cases[13].option)->HitRate(), 8000);
  // Only the element models answer the element slots.
  EXPECT_EQ(Effect(cases[11].option)->ElementChargeKind(), SkillEnum::ElementChargeKind::Ice);
  EXPECT_EQ(Effect(cases[11].option)->ElementChargeLevel(), 2);
  EXPECT_EQ(Effect(cases[12].option)->ElementBurstLevel(), 3);
  // A damage model doesn't override the element slots, so the base class answers 0 and callers can
  // ask any effect without checking its kind first.
  EXPECT_EQ(Effect(cases[0].option)->ElementChargeLevel(), 0);
  EXPECT_EQ(Effect(cases[0].option)->ElementBurstLevel(), 0);
}

// Lays each target and range pair once as damage and once as recovery. The two kinds share the
// aim, so a difference between them comes from the effect kind alone.
TEST_F(BattleRulesEffectModels, ProtectableAndSingleHealByTargetAndRange) {
  using battle_testing::S;
  struct Case {
    int32_t target, range;
    bool damageProtectable, recoverProtectable, singleHeal;
  };
  const Case cases[] = {
      {1, 0, true, false, false},   // one enemy
      {1, 2, true, false, false},   // random enemies
      {1, 1, false, false, false},  // all enemies: nobody can take them over
      {0, 0, false, false, true},   // one ally
      {3, 2, false, false, true},   // a random buddy
      {0, 1, false, false, false},  // all allies
      {2, 0, false, false, false},  // the user itself
  };
  // Must match the number of cases. Damage takes manage ids 1 to 7 and recovery 11 to 17, so the
  // two sets don't collide.
  for (int32_t i = 0; i < 7; ++i) {
    damages.push_back({{"parameter_id", S(i + 1)}, {"target", S(cases[i].target)}, {"range", S(cases[i].range)}});
    recovers.push_back({{"parameter_id", S(200'000'001 + i)}, {"target", S(cases[i].target)}, {"range", S(cases[i].range)}});
    AddDetail({i + 1, 10, i + 1, 100});
    AddDetail({i + 11, 10, 200'000'001 + i, 100});
  }
  InstallBattleMaster();
  for (int32_t i = 0; i < 7; ++i) {
    auto damage = Effect(SkillOption::Active(i + 1, 1));
    auto recover = Effect(SkillOption::Active(i + 11, 1));
    EXPECT_EQ(damage->Protectable(), cases[i].damageProtectable) << i;
    // True for every damage row, even those that can't be protected, so a refusal such as all
    // enemies comes from the target and range half of the rule.
    EXPECT_TRUE(damage->ProtectableParamType()) << i;
    EXPECT_FALSE(recover->ProtectableParamType()) << i;
    EXPECT_EQ(recover->Protectable(), cases[i].recoverProtectable) << i;
    EXPECT_EQ(recover->IsSingleOrRandomHeal(), cases[i].singleHeal) << i;
    EXPECT_FALSE(damage->IsSingleOrRandomHeal()) << i;
  }
}

// A dispel refuses a status for either of two reasons: its kind doesn't let the family through, or
// its exclude list names the status. The first half tests kinds without a list, the second lists
// under a kind that lets three families through, and the end runs both on a unit.
TEST_F(BattleRulesEffectModels, DispelKindsAndTheMasterExcludeList) {
  using namespace battle_testing;
  using U = UnitStatusType;
  // Exclude list 7: buff 220 (HitUp), advantage 700 (DamageCutAll) and a code outside every
  // family; list 8 names debuff 150; the rows of exclude id 0 belong to no dispel.
  AddDispelExclude(1, 7, 30220);
  // The arguments are the row's own id, the exclude id and a status code. The code holds the
  // family in its ten-thousands and the status id in the rest: 50700 is 50000 for advantages plus
  // 700.
  AddDispelExclude(2, 7, 50700);
  AddDispelExclude(3, 7, 60000);
  AddDispelExclude(4, 8, 40150);
  AddDispelExclude(5, 0, 30100);
  const int32_t kinds[] = {-1, 100, 200, 300, 400, 500, 600};
  for (int32_t i = 0; i < 7; ++i) {
    AddDispel(DispelId(i + 1), kinds[i], 0);
    AddDetail({i + 1, 10, DispelId(i + 1), 0});
  }
  // Kind 500 lets buffs, debuffs and advantages through, so when one of those is refused here, the
  // list is the reason.
  AddDispel(DispelId(8), 500, 0, 7);
  AddDetail({8, 10, DispelId(8), 0});
  AddDispel(DispelId(9), 500, 0, 8);
  AddDetail({9, 10, DispelId(9), 0});
  InstallBattleMaster();

  // Which families each dispel kind may remove (buff, debuff, advantage, abnormal).
  struct Case {
    int32_t manage;
    bool buff, debuff, advantage, abnormal;
  };
  const Case cases[] = {
      {1, false, false, false, false},  // -1 None: removes nothing
      {2, true, false, false, false},   // 100 Buff
      {3, false, true, false, false},   // 200 Debuff
      {4, false, false, true, false},   // 300 Advantage
      {5, true, false, true, false},    // 400 BuffAdvantage
      {6, true, true, true, false},     // 500 All: never an abnormal
      {7, false, false, false, false},  // 600: no kind
  };
  for (const Case& c : cases) {
    auto e = As<ActiveEffectDispelDataModel>(SkillOption::Active(c.manage, 1));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->ExcludeList().empty()) << c.manage;  // exclude 0 reads no rows, not even those of id 0
    // The table says what may be removed while the method says what may not, hence the negation.
    EXPECT_EQ(!e->IsExcludeDispel(U::Buff, 100), c.buff) << c.manage;
    EXPECT_EQ(!e->IsExcludeDispel(U::Debuff, 150), c.debuff) << c.manage;
    EXPECT_EQ(!e->IsExcludeDispel(U::Advantage, 700), c.advantage) << c.manage;
    EXPECT_EQ(!e->IsExcludeDispel(U::Abnormal, 200), c.abnormal) << c.manage;
  }

  auto listed = As<ActiveEffectDispelDataModel>(SkillOption::Active(8, 1));
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->ExcludeList().size(), 3u);  // one model per row of the list, the odd code included
  struct Excluded {
    U family;
    int32_t id;
    bool excluded;
  };
  // An abnormal is refused by its family although the list doesn't name it. Buff 0 checks that the
  // code 60000, whose id part is 0, doesn't turn into an exclusion in a real family.
  const Excluded excluded[] = {
      {U::Buff, 220, true},       {U::Advantage, 700, true}, {U::Buff, 100, false},  // named by exclude id 0 only
      {U::Debuff, 150, false},                                                       // named by list 8 only
      {U::Advantage, 220, false},                                                    // the id of a listed buff in another family
      {U::Debuff, 220, false},    {U::Abnormal, 200, true},  {U::Buff, 0, false},
  };
  for (const Excluded& x : excluded)
    EXPECT_EQ(listed->IsExcludeDispel(x.family, x.id), x.excluded) << static_cast<int>(x.family) << "/" << x.id;
  EXPECT_TRUE(As<ActiveEffectDispelDataModel>(SkillOption::Active(9, 1))->IsExcludeDispel(U::Debuff, 150));

  // On a unit: the listed statuses stay, the others go; kind -1 takes nothing.
  auto fill = [](UnitStatusDataGroup& g) {
    for (auto [family, id] : {std::pair{U::Buff, 220}, {U::Buff, 100}, {U::Advantage, 700}, {U::Debuff, 150}})
      g.StatusDataList.push_back(std::make_shared<UnitStatusData>(family, id, 100.0f, 3, 0, 0, 1000, 0, 0));
  };
  UnitStatusDataGroup g;
  fill(g);
  auto removed = g.DispelStatus(*SkillOption::Active(8, 1));
  ASSERT_TRUE(removed);
  // The removed statuses come back in the order they had on the unit, and those left behind keep
  // their order too.
  ASSERT_EQ(removed->size(), 2u);
  EXPECT_TRUE((*removed)[0]->Is(U::Buff, 100));
  EXPECT_TRUE((*removed)[1]->Is(U::Debuff, 150));
  ASSERT_EQ(g.StatusDataList.size(), 2u);
  EXPECT_TRUE(g.StatusDataList[0]->Is(U::Buff, 220));
  EXPECT_TRUE(g.StatusDataList[1]->Is(U::Advantage, 700));
  UnitStatusDataGroup none;
  fill(none);
  removed = none.DispelStatus(*SkillOption::Active(1, 1));
  // A dispel that takes nothing still returns a list, an empty one, so having a result doesn't
  // mean that something was removed.
  ASSERT_TRUE(removed);
  EXPECT_TRUE(removed->empty());
  EXPECT_EQ(none.StatusDataList.size(), 4u);
}

// Every advantage has the overlap view and reports its row's numbers, but only HighRegene counts
// as overlapping. Callers must ask IsOverrapStatus before they use the counts.
TEST_F(BattleRulesEffectModels, OverlapIsHighRegenerationOnly) {
  using namespace battle_testing;
  advantages.push_back({{"parameter_id", S(AdvantageId(1))},
                        {"kind", "110"},
                        {"target", "2"},
                        {"range", "0"},
                        {"turn", "3"},
                        {"overrap_count", "2"},
                        {"max_overrap", "5"}});
  // Carries the same overlap numbers as the row before it, so the kind alone explains the
  // different result.
  advantages.push_back({{"parameter_id", S(AdvantageId(2))},
                        {"kind", "100"},
                        {"target", "2"},
                        {"range", "0"},
                        {"turn", "3"},
                        {"overrap_count", "2"},
                        {"max_overrap", "5"}});
  AddPassiveAdvantage(AdvantageId(3), 110, 0, 0, 2, 5);
  AddDetail({1, 10, AdvantageId(1), 300});
  AddDetail({2, 10, AdvantageId(2), 300});
  AddPassiveDetail({3, 20, AdvantageId(3), 300});
  InstallBattleMaster();
  struct Case {
    std::shared_ptr<SkillOption> option;
    bool overlap;
    int32_t statusOverlap;  // the count a status made from it carries
  };
  const Case cases[] = {
      {SkillOption::Active(1, 1), true, 2},   // HighRegene 110
      {SkillOption::Active(2, 1), false, 0},  // Regene 100: the row's count is not an overlap
      {SkillOption::Passive(3, 1), true, 2},  // a passive HighRegene
  };
  for (const Case& c : cases) {
    auto e = Effect(c.option);
    const int32_t m = c.option->ManageId();
    ASSERT_TRUE(e->HasOverrapStatus()) << m;
    EXPECT_EQ(e->IOverrapStatus()->IsOverrapStatus(), c.overlap) << m;
    EXPECT_EQ(e->IOverrapStatus()->OverrapCount(), 2) << m;
    EXPECT_EQ(e->IOverrapStatus()->MaxOverrap(), 5) << m;
    EXPECT_FALSE(e->HasStepUpStatus()) << m;
    // A fresh group for each case, so entry 0 is the status just added and no earlier one can add
    // to the overlap count.
    UnitStatusDataGroup g;
    ASSERT_TRUE(g.AddStatus(c.option, 0.0f, nullptr)) << m;
    EXPECT_EQ(g.StatusDataList.at(0)->OverrapCount, c.statusOverlap) << m;
    EXPECT_EQ(g.GetOverrapStatusCount(*c.option), c.statusOverlap) << m;
  }
}

// Separates having the step view from stepping up: an active burn has the view but doesn't climb,
// and a passive curse lacks the view altogether.
TEST_F(BattleRulesEffectModels, OnlyTheActiveCurseStepsUp) {
  using namespace battle_testing;
  AddState(AbnormalId(1), 250, 3, 10000, 2);  // on the user, as the passives are
  AddState(AbnormalId(2), 230, 3, 10000, 2);
  AddPassiveState(AbnormalId(3), 250, 0);
  AddPassiveState(AbnormalId(4), 230, 0);
  AddDetail({1, 10, AbnormalId(1), 500});
  AddDetail({2, 10, AbnormalId(2), 500});
  AddPassiveDetail({3, 20, AbnormalId(3), 500});
  AddPassiveDetail({4, 20, AbnormalId(4), 500});
  InstallBattleMaster();
  struct Case {
    std::shared_ptr<SkillOption> option;
    bool passive, stepUpView, stepUp, extraEffect;
  };
  const Case cases[] = {
      {SkillOption::Active(1, 1), false, true, true, false},    // active curse
      {SkillOption::Active(2, 1), false, true, false, true},    // active burn: a step view, no step-up, extra options
      {SkillOption::Passive(3, 1), true, false, false, false},  // passive curse: no step-up view at all
      {SkillOption::Passive(4, 1), true, false, false, false},  // passive burn: no extra options either
  };
  for (const Case& c : cases) {
    auto e = Effect(c.option);
    const int32_t m = c.option->ManageId();
    // Odd manage ids are the curses (250), even ones the burns (230).
    EXPECT_EQ(e->IUnitStatus()->StatusKind(), m % 2 ? 250 : 230) << m;
    EXPECT_EQ(e->IUnitStatus()->IsPassive(), c.passive) << m;
    EXPECT_EQ(e->HasStepUpStatus(), c.stepUpView) << m;
    EXPECT_EQ(e->IsSkillStepUp(), c.stepUp) << m;
    // The null check comes first because the passive models give no active abnormal view.
    EXPECT_EQ(e->ToActiveAbnormal() && e->ToActiveAbnormal()->HasExtraEffect(), c.extraEffect) << m;
    EXPECT_FALSE(e->HasOverrapStatus()) << m;
    EXPECT_EQ(e->Target(), SkillEnum::Target::MySelf) << m;
  }
  // A passive curse on a unit keeps its strength through a cursed hit.
  UnitStatusDataGroup g;
  ASSERT_TRUE(g.AddStatus(cases[2].option, 0.0f, nullptr));
  // Would raise the step of a curse that climbs. The passive one keeps step 0 and gains no step
  // options, so its bonus stays at its own 500 permyriad, which is 0.05.
  g.CurseStepCountUp();
  EXPECT_EQ(g.StatusDataList.at(0)->StepCount, 0);
  EXPECT_TRUE(g.StatusDataList.at(0)->StepUpOptionList.empty());
  EXPECT_EQ(g.GetCurseDamageBonusRate(), 0.05f);
}

// Killer kinds run in the order of the tribes, so the tribe number is the kind less 369: 370 is
// tribe 1, 378 tribe 9 and 382 tribe 13. The rate applies to that one tribe and is 0 for the rest.
TEST_F(BattleRulesEffectModels, TheSkillsOwnTribeKillerRate) {
  using battle_testing::S;
  // Kind and rate (millionths) of each damage row's own bonus.
  const std::pair<int32_t, int32_t> rows[] = {{370, 150000}, {382, 2000000}, {378, 50000}, {450, 300000}, {0, 100000}};
  for (int32_t i = 0; i < 5; ++i) {
    damages.push_back({{"parameter_id", S(i + 1)},
                       {"target", "1"},
                       {"hit_number", "1"},
                       {"tribe_killer_kind", S(rows[i].first)},
                       {"tribe_killer_rate", S(rows[i].second)}});
    AddDetail({i + 1, 10, i + 1, 100});
  }
  InstallBattleMaster();
  struct Case {
    int32_t manage;
    Tribe tribe;
    float rate;
  };
  // Rates are the row's millionths as a fraction, so 2000000 is 2.0. The last two rows carry a
  // rate as well, but without a killer kind it must not reach any tribe, nor a target without one.
  const Case cases[] = {
      {1, Tribe::Human, 0.15f},   {1, Tribe::Doll, 0.0f},    {1, Tribe::None, 0.0f},             // HumanKiller1: tribe 1
      {2, Tribe::Chaos, 2.0f},    {2, Tribe::Slime, 0.0f},   {2, static_cast<Tribe>(14), 0.0f},  // ChaosKiller13: tribe 13
      {3, Tribe::Doragon, 0.05f}, {3, Tribe::Variant, 0.0f},                                     // DragonKiller9: tribe 9
      {4, Tribe::Human, 0.0f},    {4, Tribe::None, 0.0f},                                        // an exploit kind is no killer
      {5, Tribe::Human, 0.0f},    {5, Tribe::None, 0.0f},                                        // no kind
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(As<ActiveEffectDamageDataModel>(SkillOption::Active(c.manage, 1))->GetTribeKillerRate(c.tribe), c.rate)
        << c.manage << "/" << static_cast<int>(c.tribe);
}

}  // namespace
}  // namespace Ludra
