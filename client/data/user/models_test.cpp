/*
 * Small master tables are installed as text rows, models or the player data accessor are built on
 * top of them, and the derived numbers are compared with hand-worked ones. A test calls Install
 * before it builds a model, since the models look their rows up in the installed tables. Held
 * player records are written through DataManager, the clock is set with SetServerTime, and hooks
 * stand in for screens, events and VIP rules. Missing rows are tested as well: the models must
 * give neutral values and log an error, which the fixture counts. The exact cases sit on edges,
 * such as halves in rounding, the second a time limit ends and levels beyond the last cap.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/item_models.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::TableOf;
using EPT = SkillEnum::EffectParamType;

// Shared helpers for the tests below. The table builders are static and touch no fixture state, so
// a test can combine and change their results before it installs them.
class ModelsTest : public master_testing::MasterTimeFixture {
 protected:
  // Counts the error logs still held by the world. A test that provokes errors on the way calls
  // ClearLogs first, so that the count covers just the step it is about.
  size_t Errors() const {
    return static_cast<size_t>(std::count_if(world_->logs().begin(), world_->logs().end(),
                                             [](const auto& l) { return l.type == engine::LogType::Error; }));
  }
  // Rarity 3: caps 3 (limit break 1), 5 (2), 9 (3, the last); the unit grows linearly.
  static std::vector<mdbuild::MasterTable> UnitTables(std::vector<Row> units, std::vector<mdbuild::MasterTable> extra = {}) {
    // The rows join on rarity 3 and weapon genre 6, the same values Unit() writes, so a unit from
    // that helper finds its caps, luck range and weapon data here.
    std::vector<mdbuild::MasterTable> t = {
        TableOf<MasterUnit>(units),
        TableOf<MasterUnitRarity>({{{"rarity", "3"},
                                    {"limit_break_max", "3"},
                                    {"luck_min", "5"},
                                    {"luck_max", "20"},
                                    {"luck_add", "4"},
                                    {"skill_limit_break_max", "5"}}}),
        TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "3"}},
                                             {{"rarity", "3"}, {"limit_break", "2"}, {"level_max", "5"}},
                                             {{"rarity", "3"}, {"limit_break", "3"}, {"level_max", "9"}}}),
        TableOf<MasterUnitRarityLevel>({{{"rarity", "3"}, {"level", "2"}, {"exp_max", "40"}}}),
        TableOf<MasterWeaponGenre>({{{"weapon_genre_id", "6"}, {"weapon_direction_id", "2"}, {"attack_renge", "3"}}}),
    };
    // Replacing rather than adding matters: a test that wants one cap row must not also get the
    // three standard ones.
    for (auto& e : extra) {
      // A table given again replaces the standard one.
      t.erase(std::remove_if(t.begin(), t.end(), [&](const auto& x) { return x.name == e.name; }), t.end());
      // The move comes after the erase, because the erase still reads e.name.
      t.push_back(std::move(e));
    }
    return t;
  }
  // Builds a unit row whose hp columns vary by test while offense stays 100, 200 and 300. Ice is
  // the one resistance set, and character 7 is the link the closeness test uses. Tables hold text,
  // so numbers go in as strings.
  static Row Unit(int32_t id, int32_t hpMin, int32_t hpMax, int32_t hpLb) {
    return {{"unit_id", std::to_string(id)},
            {"rarity", "3"},
            {"weapon_genre_id", "6"},
            {"hp_min", std::to_string(hpMin)},
            {"hp_max", std::to_string(hpMax)},
            {"hp_max_limit_break", std::to_string(hpLb)},
            {"offense_min", "100"},
            {"offense_max", "200"},
            {"offense_max_limit_break", "300"},
            {"growth_rate", "100"},
            {"growth_rate_limit_break", "100"},
            {"resist_ice", "25"},
            {"character_id", "7"}};
  }
  // A held unit with the fields the status curve needs. OverDriveLevel is set to 1, and fields not
  // named here keep their defaults, so a test sets Exp or Luck itself.
  static UnitInfo Info(int32_t id, int32_t level, int32_t limitBreak) {
    UnitInfo i;
    i.UnitId = id;
    i.Level = level;
    i.LimitBreak = limitBreak;
    i.OverDriveLevel = 1;
    return i;
  }
};

// The curve has two parts. Up to the first cap of 3, hp runs from hp_min to hp_max by (level - 1)
// / 2; above it, from hp_max to the limit-break maximum by (level - 3) / 6. The half cases tell
// the rounding apart: to even, 1234.5 would give 1234 and -0.5 would give 0.
TEST_F(ModelsTest, UnitStatusFollowsItsCurveAndRoundsHalvesAwayFromZero) {
  Install(UnitTables({Unit(1, 1000, 2000, 3000), Unit(2, 0, 2469, 0), Unit(3, 0, -1, 0)}));
  struct Case {
    int32_t unit, level, limitBreak, hp;
  } cases[] = {
      {1, 1, 1, 1000},   // level 1: the minimum column
      {1, 3, 1, 2000},   // the first cap: the maximum column
      {1, 9, 3, 3000},   // the last cap after limit breaks: the limit-break maximum
      {1, 5, 2, 2333},   // 2000 + 1000 x 2/6
      {1, 12, 3, 3000},  // beyond the last cap the curve stays at its end
      {2, 2, 1, 1235},   // 1234.5
      {3, 2, 1, -1},     // -0.5
  };
  for (const auto& c : cases) {
    // The model is built anew for each case, so no value can carry over from the case before.
    UnitModel m(Info(c.unit, c.level, c.limitBreak));
    EXPECT_EQ(m.Hp, c.hp) << "unit " << c.unit << " level " << c.level;
  }
  UnitModel m(Info(1, 2, 1));
  // Halfway to the first cap: 100 + (200 - 100) x 1/2.
  EXPECT_EQ(m.Offense, 150);
  // The first cap comes from the row of limit break 1. The two calls after it give 9, the cap of
  // limit break 3, although this unit stands at limit break 1.
  EXPECT_EQ(m.FirstLevelMax(), 3);
  EXPECT_EQ(m.LimitBreakMaxLevelMax(), 9);
  EXPECT_EQ(m.AfterMaxLimiBreakMaxLevel(), 9);
  // Range and weapon type come from the weapon genre row that the unit names, not from the unit
  // row itself.
  EXPECT_EQ(m.AttackRange, 3);
  EXPECT_EQ(m.WeaponType, 2);
  EXPECT_EQ(m.GetResistElement(static_cast<int32_t>(Element::Ice)), 25);
  EXPECT_EQ(m.GetResistElement(static_cast<int32_t>(Element::None)), 0);
  // Levels past the last cap and an element without a resistance must not be logged as errors.
  EXPECT_EQ(Errors(), 0u);
}

// Covers two ways the curve can lack its inputs: a first cap that leaves no level range, and a
// unit id without a row.
TEST_F(ModelsTest, UnitWithoutRowsOrWithAFlatCurveGivesNeutralValues) {
  // First cap 1: the curve's divisor is 0, so the status is the initial value.
  Install(UnitTables({Unit(1, 1000, 2000, 3000)},
                     {TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "1"}}})}));
  // Level 4 lies above the single cap of 1, and hp still stays at hp_min instead of moving to
  // hp_max.
  UnitModel flat(Info(1, 4, 1));
  EXPECT_EQ(flat.Hp, 1000);
  // Drops what the flat unit may have logged, so the count at the end belongs to unit 99 alone.
  world_->ClearLogs();
  // The calls on this model all need the missing row. ExpRate answers 1, a full bar, where the
  // numbers answer 0 and the lists come back empty.
  UnitModel missing(Info(99, 10, 2));
  EXPECT_EQ(missing.Hp, 0);
  EXPECT_EQ(missing.LevelMax(), 0);
  EXPECT_EQ(missing.ExpRate(), 1.0f);
  EXPECT_TRUE(missing.GetActiveSkillModelList().empty());
  EXPECT_TRUE(missing.SkillInfoModelList().empty());
  (void)missing.Profile();
  (void)missing.LuckMax();
  EXPECT_EQ(Errors(), 1u);  // once per model
}

// Level 2 needs 40 experience. With 10 held, 30 remain and the rate is 10 / 40.
TEST_F(ModelsTest, UnitProgressValues) {
  Install(UnitTables({Unit(1, 1, 2, 3)}));
  UnitInfo i = Info(1, 2, 1);
  i.Exp = 10;
  i.Luck = 7;
  UnitModel m(i);
  EXPECT_EQ(m.LevelMax(), 3);
  EXPECT_FALSE(m.IsLevelMax());
  EXPECT_EQ(m.NextLevelExp(), 30);
  EXPECT_FLOAT_EQ(m.ExpRate(), 0.25f);
  // 13 / 4 is 3.25 and the part step is dropped, so the count is of whole additions that still fit
  // under luck_max.
  EXPECT_EQ(m.RemainLuckAddCount(), 3);  // (20 - 7) / 4
  EXPECT_FALSE(m.IsLimitBreakMax());

  // Sp starts at 100 and gains 25 for each overdrive level above 1, so level 4 gives 100 + 3 x 25
  // = 175. Level 0 gives the same Sp as level 1, yet it has one more level to go.
  struct Od {
    int32_t level, sp;
    bool max;
  } ods[] = {{0, 100, false}, {1, 100, false}, {2, 125, false}, {4, 175, false}, {5, 200, true}};
  for (const auto& o : ods) {
    UnitInfo r = Info(1, 1, 1);
    r.OverDriveLevel = o.level;
    UnitModel u(r);
    EXPECT_EQ(u.Sp(), o.sp) << o.level;
    EXPECT_EQ(u.IsOverDriveLevelMax(), o.max) << o.level;
    EXPECT_EQ(u.RemainOverDriveLevel(), 5 - o.level);
  }

  // Built from the id alone, with no held record: level 0, the rarity's luck_min of 5 and
  // overdrive level 1.
  UnitModel notHeld(1);
  EXPECT_EQ(notHeld.Level, 0);
  EXPECT_EQ(notHeld.Luck, 5);
  EXPECT_EQ(notHeld.OverdriveLevel, 1);
}

// The character row must carry is_friendship, and config row 8 holds the bonus in percent, here
// 15. Level 16 is one short of the bonus and 17 earns it.
TEST_F(ModelsTest, ClosenessBonusOnlyAtTheTopLevelAndOnlyOffenseAndDefense) {
  Install(UnitTables({Unit(1, 1000, 2000, 3000)}, {TableOf<MasterCharacter>({{{"character_id", "7"}, {"is_friendship", "1"}}}),
                                                   TableOf<MasterConfig>({{{"config_id", "8"}, {"param", "15"}}})}));
  for (int32_t friendly : {16, 17}) {
    auto& player = DataManager::MutablePlayerData();
    // The list is replaced on each pass, so the second friendly level meets one record for
    // character 7, not two.
    player.CharacterList = {CharacterInfo{}};
    player.CharacterList[0].CharacterId = 7;
    player.CharacterList[0].FriendlyLevel = friendly;
    UnitModel m(Info(1, 2, 1));  // hp 1500, offense 150
    const auto& s = m.GetUnitAddedBonusStatus();
    // With the bonus applied to hp this would be 1725 at level 17, so the check shows that hp is
    // left out.
    EXPECT_EQ(s.Hp, 1500) << friendly;
    // 0.15 x 150 is 22.5. Rounding to nearest with halves up would give 23, so the expected 22
    // pins the floor.
    EXPECT_EQ(s.Offense, friendly == 17 ? 150 + 22 : 150) << friendly;  // floor(0.15 x 150)
    // The unit row has no defense columns; 15 percent of 0 is still 0.
    EXPECT_EQ(s.Defense, 0);
  }
}

// Skills: active 10 (two damage options, self then enemy), 11 (no options), 12 (burst options of
// levels 1, 3, 2 naming 20, 22, 21), 20..22 (one enemy damage option each); passive 40.
std::vector<mdbuild::MasterTable> SkillTables() {
  // Row makers for the two tables with many rows. A detail row joins a skill to an effect: its
  // effect_id is matched with parameter_id in the effect tables.
  auto active = [](int id) { return Row{{"skill_id", std::to_string(id)}, {"name", "S" + std::to_string(id)}}; };
  auto detail = [](int manage, int skill, int effect) {
    return Row{{"manage_id", std::to_string(manage)}, {"skill_id", std::to_string(skill)}, {"effect_id", std::to_string(effect)}};
  };
  // Row order is part of the data. Burst options and limit break conditions stand in the order 1,
  // 3, 2, so code that relies on position gives other results than code that compares levels.
  return {
      TableOf<MasterSkillActive>({active(10), active(11), active(12), active(20), active(21), active(22)}),
      TableOf<MasterSkillActiveDetail>({detail(1, 10, 1001), detail(2, 10, 1002), detail(3, 12, 750000001),
                                        detail(4, 12, 750000003), detail(5, 12, 750000002), detail(6, 20, 1002),
                                        detail(7, 21, 1002), detail(8, 22, 1002)}),
      TableOf<MasterSkillActiveEffectDamage>(
          {{{"parameter_id", "1001"}, {"target", "2"}}, {{"parameter_id", "1002"}, {"target", "1"}}}),
      TableOf<MasterSkillActiveEffectBurst>(
          {{{"parameter_id", "750000001"}, {"level", "1"}, {"effective_skill_active_id", "20"}},
           {{"parameter_id", "750000003"}, {"level", "3"}, {"effective_skill_active_id", "22"}},
           {{"parameter_id", "750000002"}, {"level", "2"}, {"effective_skill_active_id", "21"}}}),
      TableOf<MasterSkillActiveLimitBreakConditions>({{{"skill_id", "10"}, {"limit_break", "1"}, {"hp_bonus", "10"}},
                                                      {{"skill_id", "10"}, {"limit_break", "3"}, {"hp_bonus", "100"}},
                                                      {{"skill_id", "10"}, {"limit_break", "2"}, {"hp_bonus", "1000"}}}),
      TableOf<MasterSkillPassive>({{{"skill_id", "40"}, {"name", "P"}}}),
      TableOf<MasterSkillPassiveDetail>({{{"manage_id", "1"}, {"skill_id", "40"}, {"effect_id", "1002"}}}),
      TableOf<MasterOverdrive>({{{"overdrive_id", "5"}, {"description_lv1", "one"}, {"description_lv3", "three"}}}),
  };
}

// A row is in reach when its limit_break is below the count. The rows stand as 1, 3, 2 with
// bonuses 10, 100 and 1000. At count 3, row 1 adds 10, row 3 is out of reach and ends the sum, so
// row 2 is not added although 2 is below 3. At count 4 the three rows give 1110.
TEST_F(ModelsTest, SkillLimitBreakBonusesSumRowsInReachUntilTheFirstOutOfReach) {
  Install(SkillTables());
  struct Case {
    int32_t count, hp;
  } cases[] = {{0, 0}, {1, 0}, {2, 10}, {3, 10}, {4, 1110}};
  for (const auto& c : cases) EXPECT_EQ(LudraActiveSkillModel(10, 1, 0, c.count).HpBonus(), c.hp) << c.count;
}

// The constructor takes the skill id, level, experience and limit break count, in that order.
TEST_F(ModelsTest, SkillValidityPrimaryOptionAndTarget) {
  Install(SkillTables());
  LudraActiveSkillModel twoDamage(10, 1, 5, 2);
  EXPECT_TRUE(twoDamage.IsValidSkill());
  EXPECT_EQ(twoDamage.OptionList().size(), 2u);
  // The primary option is chosen by target and not by position: option 0 is aimed at the unit
  // itself, so option 1 wins, and the skill's target type follows it.
  EXPECT_EQ(twoDamage.PrimaryOption(), twoDamage.OptionList()[1]);  // the enemy-aimed damage
  EXPECT_EQ(twoDamage.TargetType(), SkillEnum::Target::Enemy);
  EXPECT_EQ(twoDamage.SkillLevel(), 1);
  EXPECT_EQ(twoDamage.CurrentExp(), 5);
  EXPECT_EQ(twoDamage.Name(), "S10");

  EXPECT_FALSE(LudraActiveSkillModel(11, 1, 0, 1).IsValidSkill());  // no options
  // Skill 11 may have logged something, and the count below is meant for skill 99 alone.
  world_->ClearLogs();
  // Built with level 3, but without a master row the model reports level 0 instead of echoing what
  // it was given.
  LudraActiveSkillModel missing(99, 3, 3, 3);
  EXPECT_FALSE(missing.IsValidSkill());
  EXPECT_EQ(missing.SkillLevel(), 0);
  EXPECT_EQ(Errors(), 1u);
  // One detail row is enough to make the passive valid. It is built after the error count, so that
  // count says nothing about it.
  LudraPassiveSkillModel passive(40, 1, 0, 1);
  EXPECT_TRUE(passive.IsValidSkill());
  EXPECT_EQ(passive.SkillType(), SkillEnum::SkillType::Passive);
  EXPECT_EQ(passive.Cost(), 0);
}

// Options stand in the order of levels 1, 3, 2. Asking for level 2 must give skill 21, although
// the level 3 option comes earlier in the list, and level 9 falls back to the highest one there
// is.
TEST_F(ModelsTest, ElementBurstPicksTheHighestLevelNotAboveTheAsked) {
  Install(SkillTables());
  LudraActiveSkillModel burst(12, 1, 0, 1);
  EXPECT_TRUE(burst.IsElementBurstSkill());
  EXPECT_FALSE(burst.IsElementChargeSkill());
  EXPECT_EQ(burst.ElementBurstEffectiveOptionList().size(), 3u);
  struct Case {
    int32_t level, skill;
  } cases[] = {{0, 0}, {1, 20}, {2, 21}, {3, 22}, {9, 22}};
  for (const auto& c : cases) {
    auto s = burst.GetElementBurstEffectiveSkill(c.level);
    // No skill is mapped to 0, an id no row uses, so the level 0 case can share the table with the
    // others.
    EXPECT_EQ(s ? s->Id() : 0, c.skill) << c.level;
  }
  // Skill 12 has burst options and no charge option, so the charge lookup finds nothing.
  EXPECT_EQ(burst.GetElementChargeCounterActiveSkill(3), nullptr);
}

// The row has texts for levels 1 and 3. Levels 0 and 6 lie outside the described range and fall
// back to the first text without an error.
TEST_F(ModelsTest, OverdriveDescriptionByLevel) {
  Install(SkillTables());
  struct Case {
    int32_t level;
    const char* text;
  } cases[] = {{0, "one"}, {1, "one"}, {3, "three"}, {6, "one"}};
  for (const auto& c : cases) EXPECT_EQ(LudraUnitOverdriveModel(1, 5, c.level).Description(), c.text) << c.level;
  EXPECT_EQ(Errors(), 0u);

  // An overdrive the master lacks is reported and holds no level.
  LudraUnitOverdriveModel missing(1, 99, 3);
  EXPECT_FALSE(missing.IsValidSkill());
  EXPECT_EQ(missing.OverdriveLevel(), 0);
  // ASSERT stops the test here when nothing was logged, because back() on an empty list is
  // undefined.
  ASSERT_EQ(Errors(), 1u);
  // The message must carry the missing id, so that a log line is enough to find the row.
  EXPECT_NE(world_->logs().back().text.find("MasterOverdriveが存在しません:99"), std::string::npos);
}

// Slot 1 holds the burst skill, slot 2 the skill without options and slot 4 the passive; slots 3
// and 5 hold 0, which means empty.
TEST_F(ModelsTest, UnitSkillListsFollowTheSlots) {
  auto tables = UnitTables({[] {
    Row r = Unit(1, 1, 2, 3);
    r.push_back({"skill_1", "12"});
    r.push_back({"skill_2", "11"});
    r.push_back({"skill_3", "0"});
    r.push_back({"skill_4", "40"});
    r.push_back({"skill_5", "0"});
    r.push_back({"overdrive", "5"});
    return r;
  }()});
  // The loop keeps the returned vector alive until it ends, so its tables may be moved out. The
  // two sets share no table, so nothing is installed twice.
  for (auto& t : SkillTables()) tables.push_back(std::move(t));
  Install(tables);
  UnitModel m(1, 1);  // slot 4's passive starts unlearned
  // Slot 4 alone starts at 0. The empty slots 3 and 5 report 1 like the learned ones, so a level
  // of 1 does not prove that a slot is filled.
  EXPECT_EQ(m.GetSkillLevelList(), (std::vector<int32_t>{1, 1, 1, 0, 1}));
  auto active = m.GetActiveSkillModelList();
  std::vector<int32_t> ids;
  // The effect skills follow the order of the detail rows (levels 1, 3, 2) and come directly after
  // the skill that brought them.
  for (const auto& s : active) ids.push_back(s->Id());
  // 11 has no options and is left out; the burst skill brings its three effect skills.
  EXPECT_EQ(ids, (std::vector<int32_t>{12, 20, 22, 21}));
  EXPECT_FALSE(active[0]->IsElementBurstSkillEffectiveSkill());
  EXPECT_TRUE(active[1]->IsElementBurstSkillEffectiveSkill());
  // Learning the passive is done on a copy of the record and a new model, so m itself still has
  // slot 4 at level 0 in the checks below.
  UnitInfo learned = m.GetCloneUnitInfo();
  learned.Skill4Level = 1;
  auto passives = UnitModel(learned).GetPassiveSkillModelList();
  ASSERT_EQ(passives.size(), 1u);
  EXPECT_EQ(passives[0]->Id(), 40);
  EXPECT_EQ(m.SkillInfoModelList().size(), 3u);
  // ASSERT, because the next line dereferences the pointer.
  ASSERT_TRUE(m.UnitOverDriveModel);
  EXPECT_EQ(m.UnitOverDriveModel->UnitId(), 1);
  EXPECT_TRUE(m.HasOverdrive());
}

TEST_F(ModelsTest, EquipmentStatusRoundsHalvesToEven) {
  auto equip = [](int id, int hpMin, int hpMax, int type) {
    return Row{
        {"equipment_id", std::to_string(id)}, {"type", std::to_string(type)}, {"rarity", "2"},  {"hp_min", std::to_string(hpMin)},
        {"hp_max", std::to_string(hpMax)},    {"growth_coefficient", "100"},  {"skill_1", "40"}};
  };
  // Type 1 has cap 2 at limit break 0 and cap 3 at limit break 2. The curve runs to the last cap,
  // so level 2 is halfway: 21 / 2 = 10.5 and 23 / 2 = 11.5.
  Install(
      {TableOf<MasterEquipment>({equip(1, 0, 21, 1), equip(2, 0, 23, 1), equip(3, 5, 50, 3)}),
       TableOf<MasterEquipmentTypeRarity>(
           {{{"type", "1"}, {"rarity", "2"}, {"limit_break_max", "2"}, {"price_default", "100"}, {"price_add", "10"}},
            {{"type", "3"}, {"rarity", "2"}, {"limit_break_max", "0"}}}),
       TableOf<MasterEquipmentTypeRarityLimitBreak>({{{"type", "1"}, {"rarity", "2"}, {"limit_break", "0"}, {"level_max", "2"}},
                                                     {{"type", "1"}, {"rarity", "2"}, {"limit_break", "2"}, {"level_max", "3"}},
                                                     {{"type", "3"}, {"rarity", "2"}, {"limit_break", "0"}, {"level_max", "1"}}}),
       TableOf<MasterEquipmentRarityLevel>({{{"rarity", "2"}, {"level", "2"}, {"exp_max", "50"}}}),
       TableOf<MasterSkillPassive>({{{"skill_id", "40"}}})});
  EXPECT_EQ(EquipmentInfoModel(1, 2, 0, 0).CurrentLevelHp, 10);  // 10.5
  EXPECT_EQ(EquipmentInfoModel(2, 2, 0, 0).CurrentLevelHp, 12);  // 11.5
  EquipmentInfoModel capped(1, 2, 0, 25);
  EXPECT_EQ(capped.LevelLimit(), 2);  // the current limit break's cap; the curve spans the last one
  EXPECT_TRUE(capped.IsCurrentLevelMax());
  // At the cap the ratio is 1 even though 25 of 50 experience is held, while NextExperience still
  // counts the missing 25.
  EXPECT_EQ(capped.ExperienceRatio(), 1.0f);
  EXPECT_EQ(capped.NextExperience(), 25);
  // price_default 100 plus price_add 10 once.
  EXPECT_EQ(capped.Price(), 110);
  EXPECT_TRUE(capped.HasPassiveSkill());
  EXPECT_FALSE(capped.IsLimitBreakMax());
  // With the only cap at 1 the curve has no length, so hp stays at hp_min 5 and does not jump to
  // hp_max 50, not even at level 50.
  for (int32_t level : {1, 5, 50}) EXPECT_EQ(EquipmentInfoModel(3, level, 0, 0).CurrentLevelHp, 5) << level;  // cap 1
  EXPECT_TRUE(EquipmentInfoModel(3, 1, 0, 0).IsSellMaterial());
}

// A limit of 0 or less means that there is no limit. A limit equal to the current second is
// already over, unlike the VIP times further down, which still run in that second.
TEST_F(ModelsTest, ItemLimitTimeAndRewardKinds) {
  SetServerTime(1'000'000);
  Install({TableOf<MasterUnitUpgradeMaterial>({{{"unit_upgrade_material_id", "3"}, {"name", "Orb"}, {"description", "grows"}}})});
  UnitUpgradeMaterialModel m(3);
  struct Case {
    int32_t limit;
    bool limited, over;
  } cases[] = {{0, false, false}, {-5, false, false}, {1'000'000, true, true}, {999'999, true, true}, {1'000'001, true, false}};
  for (const auto& c : cases) {
    // The same model takes the limits one after another, so its answers must follow the latest
    // one.
    m.SetLimitTime(c.limit);
    EXPECT_EQ(m.IsLimitTime(), c.limited) << c.limit;
    EXPECT_EQ(m.IsLimitTimeOver(), c.over) << c.limit;
  }
  // A model made from an id alone counts 0 and has no held record to return. The one made from a
  // record below has both.
  EXPECT_EQ(m.Count(), 0);
  EXPECT_EQ(m.Type(), ItemType::UnitUpgradeMaterial);
  EXPECT_EQ(m.GetUnitUpgradeMaterialModel(), nullptr);
  EXPECT_EQ(m.Name(), "Orb");
  EXPECT_EQ(m.Description(), "grows");
  UnitUpgradeMaterialInfo info;
  info.UnitUpgradeMaterialId = 3;
  info.Count = 4;
  UnitUpgradeMaterialModel held(info);
  EXPECT_EQ(held.Count(), 4);
  ASSERT_NE(held.GetUnitUpgradeMaterialModel(), nullptr);
  EXPECT_FALSE(UnitLimitBreakMaterialModel(1).CanUse());
  EXPECT_EQ(UnitLimitBreakMaterialModel(1).Name(), "");  // no row

  for (int32_t type : {0, 18, 19, 20}) EXPECT_EQ(RewardInfoModel(type, 1, 1).IsAchevementType(), type == 19);
  // The fourth value of the record is the send type. The constructor with three values leaves it
  // at 0.
  RewardInfoModel fromRecord(RewardInfo(3, 8, 2, 5));
  EXPECT_EQ(fromRecord.SendType, 5);
  EXPECT_EQ(RewardInfoModel(3, 8, 2).SendType, 0);
}

// The steps build on each other. The accessor remembers its last maximum, so changing one input at
// a time shows that the level, the VIP class and the feature switch each make it compute again.
TEST_F(ModelsTest, AccessorStaminaMaximumFollowsLevelAndVipState) {
  SetServerTime(1'000'000);
  Install({TableOf<MasterPlayerLevel>({{{"level", "5"}, {"stamina_max", "101"}, {"stamina_recover_time", "120"}},
                                       {{"level", "6"}, {"stamina_max", "110"}, {"stamina_recover_time", "60"}}})});
  PlayerDataAccessorHooks::VipFeatureOpen() = [] { return true; };
  PlayerDataAccessorHooks::VipStaminaMaxRate() = [](int32_t vipClass) -> std::optional<int32_t> {
    // Rates are in ten-thousandths, so class 2 gives 12000, a factor of 1.2, and class 1 gives
    // 1.1.
    return 10000 + 1000 * vipClass;
  };
  auto& a = PlayerManager::PlayerModel();
  EXPECT_EQ(a.StaminaMax(), -1);  // no player info yet
  auto& p = DataManager::MutablePlayerData();
  p.PlayerInfo.Level = 5;
  p.PlayerInfo.Stamina = 3;
  p.PlayerInfo.StaminaUpdateTime = 1'000'000 - 600;
  p.VipInfo.VipClass = 2;
  p.VipInfo.LimitTime = 1'000'000;  // still running this second
  EXPECT_EQ(a.StaminaMax(), 122);   // ceil(101 x 1.2)
  EXPECT_EQ(a.Stamina(), 8);        // 3 + 600 / 120
  p.VipInfo.LimitTime = 999'999;    // over at the same level: the plain maximum at once
  EXPECT_EQ(a.StaminaMax(), 101);
  p.VipTrialInfo.LimitTime = 1'000'100;  // a trial counts as class 1
  // 101 x 1.1 is 111.1 and is rounded up.
  EXPECT_EQ(a.StaminaMax(), 112);
  // The trial is still running here; the closed feature alone takes the bonus away.
  PlayerDataAccessorHooks::VipFeatureOpen() = [] { return false; };
  EXPECT_EQ(a.StaminaMax(), 101);
  p.PlayerInfo.Level = 6;
  EXPECT_EQ(a.StaminaRecoverTime(), 60);
  EXPECT_EQ(a.StaminaMax(), 110);
  p.PlayerInfo.Level = 7;  // no row: the last values stay
  EXPECT_EQ(a.StaminaMax(), 110);
  p.PlayerInfo.Stamina = 200;  // at or above the maximum: as held
  EXPECT_EQ(a.Stamina(), 200);
}

// The current date is fixed in mid-June, so that a confirmation can fall in the same month, in the
// month before or in the year before.
TEST_F(ModelsTest, AccessorAgeCheckAndExistenceOfHeldRecords) {
  const int32_t now = Jst(2026, 6, 15);
  SetServerTime(now);
  Install({TableOf<MasterUnit>({Unit(4, 1, 2, 3)})});
  auto& a = PlayerManager::PlayerModel();
  auto& p = DataManager::MutablePlayerData();
  // Held values outside 1 to 3 read as 99 and ask even when confirmed just now. Type 3 does not
  // ask, however old the confirmation. The last row needs the year test, because December is not
  // below June.
  struct Age {
    int32_t held, type;
    int32_t confirmed;
    bool need;
  } ages[] = {{0, 99, now, true},
              {4, 99, now, true},
              {3, 3, Jst(2020, 1, 1), false},
              {1, 1, Jst(2026, 6, 1), false},
              {1, 1, Jst(2026, 5, 31), true},
              {2, 2, Jst(2025, 12, 1), true}};
  for (const auto& c : ages) {
    p.PlayerInfo.AgeType = c.held;
    p.PlayerInfo.AgeTypeLastConfirm = c.confirmed;
    EXPECT_EQ(a.AgeType(), c.type) << c.held;
    EXPECT_EQ(a.IsNeedAgeTypeCheck(), c.need) << c.held << " " << c.confirmed;
  }

  StaminaItemInfo stamina;
  stamina.StaminaItemId = 2;
  stamina.Count = 0;
  UnitSkillUpgradeMaterialInfo material;
  material.UnitSkillUpgradeMaterialId = 5;
  material.Count = 0;
  p.StaminaItemList = {stamina};
  p.UnitSkillUpgradeMaterialList = {material};
  // No cap or rarity rows are installed in this test, so the model made from this record stays at
  // hp_min 1.
  p.UnitList = {Info(4, 1, 1)};
  EXPECT_TRUE(a.ItemExists(ItemType::Stamina, 2));  // a record held at count 0 still exists
  EXPECT_TRUE(a.ItemExists(ItemType::SkillUpgradeMaterial, 5));
  EXPECT_FALSE(a.ItemExists(ItemType::SkillUpgradeMaterial, 6));
  // Units are not items with a count, so the answer is 0 although unit 4 is held.
  EXPECT_EQ(a.GetHaveCount(ItemType::Unit, 4), 0);
  ASSERT_EQ(a.GetUnitInfoModelList().size(), 1u);
  EXPECT_EQ(a.GetUnitInfoModelList()[0]->Hp, 1);
  EXPECT_NE(a.GetUnitInfoModel(4), nullptr);
  EXPECT_EQ(a.GetUnitInfoModel(5), nullptr);
  EXPECT_FALSE(a.GetUnitEpisodeInfoModelFromUnitEpisodeId(31).has_value());  // an empty list
  UnitEpisodeInfo read;
  read.UnitEpisodeId = 31;
  p.UnitEpisodeList = {read};
  ASSERT_TRUE(a.GetUnitEpisodeInfoModelFromUnitEpisodeId(31).has_value());
  EXPECT_EQ(a.GetUnitEpisodeInfoModelFromUnitEpisodeId(31)->UnitEpisodeId, 31);
  EXPECT_FALSE(a.GetUnitEpisodeInfoModelFromUnitEpisodeId(32).has_value());
  EXPECT_EQ(a.GetUnitSkillUpgradeMaterialInfoModelList()[0]->Id(), 5);
  ShopPlayerExpBoostItemInfo boost;
  boost.ShopPackageId = 9;
  boost.Count = 0;
  // Two records of one package, of which the first is used up. The list must drop that one and
  // keep the record with count 2.
  p.ExpBoostItemList = {boost, boost};
  p.ExpBoostItemList[1].Count = 2;
  auto own = a.GetOwnExpBoostList();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].Count(), 2);
  EXPECT_EQ(own[0].Id(), 9);
  EXPECT_EQ(own[0].Type(), ItemType::ExpBoost);
}

// Events 5 and 6 are open from 100 to 900 and event 7 from 950 to 990. Event 7's bonus row stands
// first, so choosing by row order alone would give the wrong event at time 500. Item type 2 rows
// match the unit and the type 3 row matches the equipment.
TEST_F(ModelsTest, EventBonusOnlyOnBonusScreensAndForOpenEvents) {
  auto text = [](int32_t v) { return std::to_string(v); };
  Install(
      UnitTables({Unit(1, 1, 2, 3)},
                 {TableOf<MasterLimitedEvent>({{{"limited_event_id", "5"}, {"start_date", text(100)}, {"end_date", text(900)}},
                                               {{"limited_event_id", "6"}, {"start_date", text(100)}, {"end_date", text(900)}},
                                               {{"limited_event_id", "7"}, {"start_date", text(950)}, {"end_date", text(990)}}}),
                  TableOf<MasterLimitedEventPartyBonus>(
                      {{{"limited_event_id", "7"}, {"item_type", "2"}, {"item_id", "1"}},
                       {{"limited_event_id", "6"}, {"item_type", "2"}, {"item_id", "1"}, {"bonus_effect_rate", "30"}},
                       {{"limited_event_id", "5"}, {"item_type", "3"}, {"item_id", "1"}}})}));
  // The hooks below capture these locals by reference. Assigning to a local changes what the
  // models see without setting the hook again, but the hooks must not be called once this function
  // has returned.
  int32_t screenIn = 500;
  int32_t marathon = 0;
  std::vector<int32_t> stack;
  bool fromMarathon = false;
  MasterTableHooks::ScreenInTime() = [&] { return screenIn; };
  MasterTableHooks::MarathonEventId() = [&] { return marathon; };
  EventBonusScreenContext::IsOnScreenStack() = [&](int32_t s) { return std::find(stack.begin(), stack.end(), s) != stack.end(); };
  EventBonusScreenContext::PartySelectEnteredFromMarathon() = [&] { return fromMarathon; };
  UnitInfo i = Info(1, 1, 1);
  i.Luck = 9;
  UnitModel unit(i);
  EXPECT_FALSE(unit.IsEventBonusState());                      // no bonus screen on the stack
  stack = {static_cast<int32_t>(3), static_cast<int32_t>(8)};  // home, then the character top screen
  auto bonus = unit.ActiveEventBonus();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->LimitedEventId(), 6);  // event 7 is not open at the screen's start
  EXPECT_EQ(bonus->BonusEffectRate(), 30);
  EXPECT_EQ(bonus->Luck(), 9);
  // Event 6 ended at 900 and event 7 has begun, so the same unit model switches to the other row.
  screenIn = 960;
  EXPECT_EQ(unit.ActiveEventBonus()->LimitedEventId(), 7);
  // The marathon route keeps only the marathon screen's event.
  stack.clear();
  // The stack is empty now, so the marathon route is the one remaining reason for a bonus. Event 5
  // is open at 500, but its row names equipment, so the unit gets nothing until the marathon event
  // is 6.
  fromMarathon = true;
  screenIn = 500;
  marathon = 5;
  EXPECT_FALSE(unit.IsEventBonusState());
  marathon = 6;
  EXPECT_TRUE(unit.IsEventBonusState());
  EXPECT_FALSE(EquipmentInfoModel(1, 1, 0, 0).IsEventBonusState());  // equipment 1's bonus is of event 5
}

}  // namespace
}  // namespace Ludra
