/*
 * Checks the skill repositories against small tables built in memory of rows that sit on the edges
 * of the effect id ranges. InstallSkills fills the tables from kBoundaries, so that option i of
 * each skill belongs to boundary i, and the tests compare the models with that list.
 * CountStatements then lets a test tell a cached lookup from one that reads the database. It has
 * to follow InstallSkills, or the set-up could be counted too.
 */
#include "client/data/master/tables/skill_master.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;
using SkillEnum::SkillType;

// Each boundary effect id with the variant alternative it must reach for active (and overdrive)
// and passive details (0: no row).
struct Boundary {
  int32_t id;
  size_t active;
  size_t passive;
};
// The numbers are positions in SkillEffectRow's list of types, so inserting an alternative there
// shifts them. For 400,000,000 they are 5, the active debuffer, and 6, the passive one. The ids
// are the first and last of each range, except that damage has just its upper edge and 900,000,000
// is the first id beyond them all.
const Boundary kBoundaries[] = {
    {199'999'999, 1, 1},  {200'000'000, 2, 2},   {299'999'999, 2, 2},   {300'000'000, 3, 4},   {399'999'999, 3, 4},
    {400'000'000, 5, 6},  {499'999'999, 5, 6},   {500'000'000, 7, 8},   {599'999'999, 7, 8},   {600'000'000, 9, 10},
    {699'999'999, 9, 10}, {700'000'000, 11, 11}, {749'999'999, 11, 11}, {750'000'000, 12, 12}, {799'999'999, 12, 12},
    {800'000'000, 13, 0}, {849'999'999, 13, 0},  {850'000'000, 14, 0},  {899'999'999, 14, 0},  {900'000'000, 0, 0},
};

// Every effect table gets all the boundary ids, whatever its family. A wrongly chosen table would
// thus still find a row, and the variant's index has to show the mistake.
template <class R>
mdbuild::MasterTable EveryBoundary() {
  std::vector<Row> rows;
  for (const auto& b : kBoundaries) rows.push_back({{"parameter_id", S(b.id)}});
  return TableOf<R>(rows);
}

// 0 stands for both monostate and a null row; no boundary id is 0, so it can't be mistaken for a
// found row.
int32_t ParameterIdOf(const SkillEffectRow& row) {
  return std::visit(
      [](const auto& r) -> int32_t {
        if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>) {
          return 0;
        } else {
          return r ? r->parameter_id : 0;
        }
      },
      row);
}

class MasterTableSkillTest : public master_testing::MasterFixture {
 protected:
  // Manage ids run from 1 to 20 in the order of kBoundaries, and the three detail tables reuse the
  // same numbers, which works because each lookup stays within its own table.
  void InstallSkills() {
    std::vector<Row> active, passive, overdrive;
    int32_t manage = 1;
    for (const auto& b : kBoundaries) {
      active.push_back({{"manage_id", S(manage)}, {"skill_id", "10"}, {"effect_id", S(b.id)}});
      passive.push_back({{"manage_id", S(manage)}, {"skill_id", "20"}, {"effect_id", S(b.id)}});
      overdrive.push_back({{"manage_id", S(manage)}, {"overdrive_id", "30"}, {"effect_id", S(b.id)}});
      ++manage;
    }
    // A second detail with manage id 1: the first in stored order wins.
    active.push_back({{"manage_id", "1"}, {"skill_id", "11"}, {"effect_id", "5"}});
    // The exclude rows with id 5 are stored as debuff, buff, advantage, which is not the order of
    // their parameter ids, so a sorted result would be noticed.
    Install({
        TableOf<MasterSkillActive>(
            {{{"skill_id", "10"}, {"name", "Slash"}, {"ruby", "sura"}, {"overwrite_camerawork", "2"}, {"role", "3"}}}),
        TableOf<MasterSkillPassive>({{{"skill_id", "20"}, {"name", "Guard"}}}),
        TableOf<MasterOverdrive>({{{"overdrive_id", "30"}, {"name", "Burst"}}}),
        TableOf<MasterSkillActiveDetail>(active),
        TableOf<MasterSkillPassiveDetail>(passive),
        TableOf<MasterOverdriveDetail>(overdrive),
        EveryBoundary<MasterSkillActiveEffectDamage>(),
        EveryBoundary<MasterSkillActiveEffectRecover>(),
        EveryBoundary<MasterSkillActiveEffectBuffer>(),
        EveryBoundary<MasterSkillPassiveEffectBuffer>(),
        EveryBoundary<MasterSkillActiveEffectDebuffer>(),
        EveryBoundary<MasterSkillPassiveEffectDebuffer>(),
        EveryBoundary<MasterSkillActiveEffectAdvantage>(),
        EveryBoundary<MasterSkillPassiveEffectAdvantage>(),
        EveryBoundary<MasterSkillActiveEffectState>(),
        EveryBoundary<MasterSkillPassiveEffectState>(),
        EveryBoundary<MasterSkillActiveEffectCharge>(),
        EveryBoundary<MasterSkillActiveEffectBurst>(),
        EveryBoundary<MasterSkillActiveEffectSteal>(),
        EveryBoundary<MasterSkillActiveEffectDispel>(),
        TableOf<MasterSkillTrigger>({{{"trigger_id", "7"}, {"turn", "-1"}}}),
        TableOf<MasterBufferDebufferLimit>({{{"id", "1"}, {"limit_value", "50"}}}),
        TableOf<MasterBufferDispelExclude>({{{"manage_id", "1"}, {"exclude_id", "0"}, {"exclude_parameter_id", "30100"}},
                                            {{"manage_id", "2"}, {"exclude_id", "5"}, {"exclude_parameter_id", "40100"}},
                                            {{"manage_id", "3"}, {"exclude_id", "5"}, {"exclude_parameter_id", "30100"}},
                                            {{"manage_id", "4"}, {"exclude_id", "5"}, {"exclude_parameter_id", "50500"}}}),
        TableOf<MasterSkillActiveLimitBreakConditions>({{{"skill_id", "10"}, {"limit_break", "1"}, {"money", "100"}},
                                                        {{"skill_id", "10"}, {"limit_break", "2"}, {"money", "200"}}}),
        TableOf<MasterSkillPassiveLimitBreakConditions>({{{"skill_id", "20"}, {"limit_break", "1"}}}),
    });
  }
  // Counts the statements the master database runs from now on.
  void CountStatements() {
    // The observer counts through this and leaves the current count alone; a test that wants a new
    // start sets statements_ to 0 itself.
    MasterDataDatabase::Instance()->SqliteDatabase()->SetStatementObserver(
        [this](const std::string&, const SqliteParams&) { ++statements_; });
  }
  int statements_ = 0;
};

// Going through the option lists tests the whole path from detail to effect row, not just the
// range function.
TEST_F(MasterTableSkillTest, EffectIdsRouteToTheirTableAtEveryBoundary) {
  InstallSkills();
  auto active = SkillMasterRepository::GetActiveOptionList(10, 1);
  auto passive = SkillMasterRepository::GetPassiveOptionList(20, 1);
  auto overdrive = SkillMasterRepository::GetOverdriveOptionList(30, 1);
  const size_t n = std::size(kBoundaries);
  // The sizes are asserted because the loop indexes all three lists. Active has 20 and not 21,
  // since the extra detail belongs to skill 11.
  ASSERT_EQ(active.size(), n);
  ASSERT_EQ(passive.size(), n);
  ASSERT_EQ(overdrive.size(), n);
  for (size_t i = 0; i < n; ++i) {
    const Boundary& b = kBoundaries[i];
    // The index shows which table was chosen; the parameter id further down shows that the right
    // row of it was found.
    EXPECT_EQ(active[i]->EffectRow().index(), b.active) << b.id;
    // Overdrive is held to the active column, as it shares the active tables.
    EXPECT_EQ(overdrive[i]->EffectRow().index(), b.active) << b.id;
    EXPECT_EQ(passive[i]->EffectRow().index(), b.passive) << b.id;
    EXPECT_EQ(ParameterIdOf(active[i]->EffectRow()), b.active ? b.id : 0);
    EXPECT_EQ(HasEffectRow(passive[i]->EffectRow()), b.passive != 0) << b.id;
  }
  EXPECT_EQ(active[0]->SkillName(), "Slash");
  EXPECT_EQ(active[0]->SkillRuby(), "sura");
  EXPECT_EQ(passive[0]->SkillName(), "Guard");
  EXPECT_EQ(overdrive[0]->SkillName(), "Burst");
  EXPECT_EQ(overdrive[0]->SkillType(), SkillType::Overdrive);
  // Only the ids beyond every range are reported, once per detail that names one.
  EXPECT_EQ(std::count_if(world_->logs().begin(), world_->logs().end(),
                          [](const auto& l) { return l.text.find("異常値:900000000") != std::string::npos; }),
            3);
  // The same id names Dispel for an active skill, so the empty answer comes from the skill kind.
  EXPECT_FALSE(SkillMasterRepository::GetEffectParamType(850'000'000, SkillType::Passive).has_value());
  // -5 passes the first upper bound, 199,999,999, and so counts as damage.
  EXPECT_EQ(SkillMasterRepository::GetEffectParamType(-5, SkillType::Active), SkillEnum::EffectParamType::Damage);
}

// Covers both ends of a lookup: several rows that match, and none.
TEST_F(MasterTableSkillTest, LookupsTakeTheFirstStoredRowAndModelsWithoutRowsAnswerEmpty) {
  InstallSkills();
  EXPECT_EQ(SkillMasterRepository::GetActiveDetail(1)->skill_id, 10);
  // All 20 passive details belong to skill 20, so the first stored one, with manage id 1, is the
  // answer.
  EXPECT_EQ(SkillMasterRepository::GetPassiveDetailBySkillId(20)->manage_id, 1);
  EXPECT_EQ(SkillMasterRepository::GetSkillTrigger(7)->turn, -1);
  EXPECT_EQ(SkillMasterRepository::GetBuffDebuffLimitValue(1)->limit_value, 50);
  EXPECT_EQ(SkillMasterRepository::GetActiveSkill(99), nullptr);
  EXPECT_TRUE(SkillMasterRepository::GetActiveOptionList(99, 1).empty());
  EXPECT_TRUE(SkillMasterRepository::GetPassiveSkillExists(20));
  // 10 is an active skill's id, which the passive table doesn't hold.
  EXPECT_FALSE(SkillMasterRepository::GetPassiveSkillExists(10));

  MasterActiveSkillModel slash(10);
  EXPECT_TRUE(slash.IsExistMaster());
  // The enum getters turn the stored 2 and 3 into Long and Tank.
  EXPECT_EQ(slash.CameraWork(), CameraWork::Long);
  EXPECT_EQ(slash.Role(), RoleType::Tank);
  // No table has skill 99, so every getter has to answer without a row.
  MasterActiveSkillModel none(99);
  EXPECT_FALSE(none.IsExistMaster());
  EXPECT_EQ(none.Name(), "");
  EXPECT_EQ(none.Cost(), 0);
  EXPECT_FALSE(PassiveSkillMasterModel(99).IsExistMaster());
  EXPECT_EQ(PassiveSkillMasterModel(99).Description(), "");

  EXPECT_EQ(SkillLimitBreakConditionsRepository::GetActiveSkillMasterDataList(10).size(), 2u);
  EXPECT_EQ(SkillLimitBreakConditionsRepository::GetActiveSkillMasterData(10, 2)->money, 200);
  // Skill 10 exists but has no step 3, and the next line asks for a step that exists under another
  // skill; both columns have to match.
  EXPECT_EQ(SkillLimitBreakConditionsRepository::GetActiveSkillMasterData(10, 3), nullptr);
  EXPECT_EQ(SkillLimitBreakConditionsRepository::GetActiveSkillMasterData(11, 1), nullptr);
  EXPECT_TRUE(SkillLimitBreakConditionsRepository::GetPassiveSkillMasterDataList(10).empty());
}

TEST_F(MasterTableSkillTest, DispelExcludeListsDecodeTheirStatuses) {
  InstallSkills();
  CountStatements();
  EXPECT_TRUE(SkillMasterRepository::GetDispelExcludeList(0).empty());  // rows with exclude id 0 exist
  // An empty list alone could also come from a scan; the count shows that the table wasn't read.
  EXPECT_EQ(statements_, 0);
  auto list = SkillMasterRepository::GetDispelExcludeList(5);
  ASSERT_EQ(list.size(), 3u);
  // The list keeps stored order: 40100 gives Debuff 100, 30100 gives Buff 100 and 50500 gives
  // Advantage 500.
  EXPECT_EQ(list[0].UnitStatus(), UnitStatusType::Debuff);
  EXPECT_EQ(list[0].StatusId(), static_cast<int32_t>(SkillEnum::DebuffType::AttackDownAll));
  EXPECT_EQ(list[1].UnitStatus(), UnitStatusType::Buff);
  EXPECT_EQ(list[1].StatusId(), static_cast<int32_t>(SkillEnum::BuffType::AttackUpAll));
  EXPECT_EQ(list[2].UnitStatus(), UnitStatusType::Advantage);
  EXPECT_EQ(list[2].StatusId(), static_cast<int32_t>(SkillEnum::AdvantageType::Reraise));
  // A null row is accepted and gives an invalid model.
  EXPECT_FALSE(DispelExcludeModel(nullptr).IsValid());
}

TEST_F(MasterTableSkillTest, PreCacheLeavesTriggerChargeBurstAndStealUnread) {
  InstallSkills();
  CountStatements();
  SkillMasterRepository::PreCache();
  SkillLimitBreakConditionsRepository::PreCache();
  // One statement per table: 19 from the skill tables and 2 from the limit break tables.
  EXPECT_EQ(statements_, 21);
  statements_ = 0;
  // Repeated lookups of several cached tables, by many ids, must run no statement at all.
  for (const auto& b : kBoundaries) {
    SkillMasterRepository::GetActiveDetail(1);
    SkillMasterRepository::GetActiveEffectDamage(b.id);
    SkillMasterRepository::GetPassiveEffectAbnormal(b.id);
    SkillMasterRepository::GetActiveEffectDispel(b.id);
    SkillLimitBreakConditionsRepository::GetActiveSkillMasterData(10, 1);
  }
  EXPECT_EQ(statements_, 0);
  SkillMasterRepository::GetSkillTrigger(7);
  // Id 1 is in none of these tables, but finding that out still takes one read each; with the
  // trigger table that makes 4.
  SkillMasterRepository::GetActiveEffectElementCharge(1);
  SkillMasterRepository::GetActiveEffectElementBurst(1);
  SkillMasterRepository::GetActiveEffectSteal(1);
  EXPECT_EQ(statements_, 4);
  // The trigger table was cached by its first lookup, so the count stays at 4.
  SkillMasterRepository::GetSkillTrigger(7);
  EXPECT_EQ(statements_, 4);
}

}  // namespace
}  // namespace Ludra
