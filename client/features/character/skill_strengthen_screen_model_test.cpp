// The skill strengthen screen's rules: the cells of a unit's skills, the skill of a slot after an
// answer, paging through the list, the values both requests send and the limit-break guide check.
#include "client/features/character/skill_strengthen_screen_model.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/skill.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Slot 2 holds id 0, which the unit's skill list leaves out, so slot numbers and list positions
// differ from there on: slot 3 is at position 1. Slots 1 and 3 point at rows of the active table,
// slots 4 and 5 at rows of the passive one.
Row StrengthenUnitRow(int32_t id, int32_t rarity) {
  return {{"unit_id", S(id)}, {"character_id", "1"}, {"rarity", S(rarity)}, {"skill_1", "10"},
          {"skill_2", "0"},   {"skill_3", "11"},     {"skill_4", "40"},     {"skill_5", "41"}};
}
// A locked cell shows levelMax as its open level when limitBreak equals the cell's position in the
// list.
Row StrengthenRarityLimitBreak(int32_t rarity, int32_t limitBreak, int32_t levelMax) {
  return {{"rarity", S(rarity)}, {"limit_break", S(limitBreak)}, {"level_max", S(levelMax)}};
}

// The two units have the same skills but the rarities 3 and 2, so one set of four skills is cut to
// three cells for the first and to one for the second.
class SkillStrengthenScreenRulesTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The skill level table has rows for the levels 1 and 5 only. Level 5 is the cap of limit
    // break 1, while level 10, the cap of limit break 2, has no row; the guide test depends on
    // that difference.
    Install({
        TableOf<MasterUnit>({StrengthenUnitRow(101, 3), StrengthenUnitRow(102, 2)}),
        TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "3"}, {"skill_limit_break_max", "3"}},
                                   {{"rarity", "2"}, {"limit_break_max", "1"}, {"skill_limit_break_max", "1"}}}),
        // No rows of limit break 0: a skill without a limit break is locked.
        TableOf<MasterUnitRarityLimitBreak>({StrengthenRarityLimitBreak(3, 1, 40), StrengthenRarityLimitBreak(3, 2, 60),
                                             StrengthenRarityLimitBreak(3, 3, 80), StrengthenRarityLimitBreak(2, 1, 30)}),
        TableOf<MasterSkillActive>({{{"skill_id", "10"}, {"name", "Slash"}}, {{"skill_id", "11"}, {"name", "Thrust"}}}),
        TableOf<MasterSkillPassive>({{{"skill_id", "40"}, {"name", "Guard"}}, {{"skill_id", "41"}, {"name", "Focus"}}}),
        TableOf<MasterUnitSkillLevel>({{{"level", "1"}, {"exp_max", "100"}}, {{"level", "5"}, {"exp_max", "0"}}}),
        TableOf<MasterUnitSkillLimitBreak>(
            {{{"limit_break", "1"}, {"level_max", "5"}}, {{"limit_break", "2"}, {"level_max", "10"}}}),
        TableOf<MasterUnitSkillUpgradeMaterial>(
            {{{"unit_skill_upgrade_material_id", "501"}, {"type", "0"}, {"size", "1"}, {"exp", "10"}, {"money", "100"}}}),
    });
    // Of the limit-break materials only 601 is held, so the request test can tell a held material
    // from one that isn't.
    auto& player = DataManager::MutablePlayerData();
    player.PlayerInfo.Money = 12345;
    UnitSkillUpgradeMaterialInfo s{};
    s.UnitSkillUpgradeMaterialId = 501;
    s.Count = 20;
    player.UnitSkillUpgradeMaterialList = {s};
    UnitSkillLimitBreakMaterialInfo lb{};
    lb.UnitSkillLimitBreakMaterialId = 601;
    lb.Count = 7;
    player.UnitSkillLimitBreakMaterialList = {lb};
  }
  void TearDown() override {
    // DataManager keeps the player data in static state, so money and materials left here would
    // still be there for the next test.
    DataManager::SetPlayerData(std::nullopt);
    MasterFixture::TearDown();
  }
  // Skill 1 at its cap 5, skill 3 without a limit break (locked), skills 4 and 5 at level 1.
  static UnitModel Unit(int32_t id, int32_t skill1LimitBreak = 1) {
    // Slot 2's fields stay as the empty record has them, because the master row has no skill
    // there. Passing 0 for skill1LimitBreak locks slot 1 too, which puts a locked skill at
    // position 0.
    UnitInfo info{};
    info.UnitId = id;
    info.Level = 1;
    info.Skill1Level = 5;
    info.Skill1LimitBreak = skill1LimitBreak;
    info.Skill3Level = 1;
    info.Skill3LimitBreak = 0;
    info.Skill4Level = 1;
    info.Skill4LimitBreak = 1;
    info.Skill5Level = 1;
    info.Skill5LimitBreak = 1;
    return UnitModel(info);
  }
  // Paging reads nothing of a unit but its UnitId, so a model without a record or skills is
  // enough.
  static std::shared_ptr<UnitModel> Plain(int32_t id) {
    auto u = std::make_shared<UnitModel>();
    u->UnitId = id;
    return u;
  }
};

TEST_F(SkillStrengthenScreenRulesTest, CellsStopAtTheRarityLimitBreakMaximumWithOpenLevels) {
  const UnitModel unit = Unit(101);
  ASSERT_EQ(unit.SkillInfoModelList().size(), 4u);  // slot 2 is empty
  int strengthened = 0;
  // The cells only store the callbacks, so an empty one does no harm as long as nobody calls it.
  auto cells = CharacterSkillStrengthenRules::BuildCellDataList(
      unit, true, [&](const SkillInfoModel&, engine::Vector3) { ++strengthened; }, nullptr);
  // Four skills against a maximum of 3: slot 5, the last in the list, gets no cell.
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].SkillData.SkillNo(), 1);
  EXPECT_EQ(cells[0].SkillOpenLevel, 0);
  EXPECT_EQ(cells[1].SkillData.SkillNo(), 3);
  EXPECT_FALSE(cells[1].SkillData.IsOpen);
  EXPECT_EQ(cells[1].SkillOpenLevel, 40);  // the rarity's limit break 1, the cell's position
  EXPECT_EQ(cells[2].SkillData.SkillNo(), 4);
  EXPECT_TRUE(cells[2].InGameSkillDetailView);
  cells[2].OnStrengthenButtonClickedListener(cells[2].SkillData, {});  // the handler alone: rules, no screen
  EXPECT_EQ(strengthened, 1);

  // Rarity 2 allows one cell; its locked skill has no row of limit break 0: level 0, logged.
  auto one = CharacterSkillStrengthenRules::BuildCellDataList(Unit(102, 0), false, nullptr, nullptr);
  // The smaller of 4 skills and a maximum of 1 leaves slot 1 alone. Its position 0 asks for limit
  // break 0, for which SetUp installs no row.
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].SkillOpenLevel, 0);
  EXPECT_TRUE(world_->LogContains("no rarity limit-break row for rarity 2 and limit break 0"));
}

TEST_F(SkillStrengthenScreenRulesTest, TheSkillOfASlotIsFoundByItsNumberNotItsPosition) {
  const UnitModel unit = Unit(101);
  auto third = CharacterSkillStrengthenRules::FindSkill(unit, 3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->Id(), 11);  // position 2 would be slot 4's passive skill
  EXPECT_EQ(CharacterSkillStrengthenRules::FindSkill(unit, 5)->Id(), 41);
  // Slot 2 is empty, so even a number within the slot range can give no skill; a caller has to
  // test the result before using it.
  EXPECT_FALSE(CharacterSkillStrengthenRules::FindSkill(unit, 2));
}

TEST_F(SkillStrengthenScreenRulesTest, PagingWrapsAtBothEndsAndTheListKeepsTheFreshestCopy) {
  CharacterSkillStrengthenScreenModel model;
  auto list = std::make_shared<std::vector<std::shared_ptr<UnitModel>>>(
      std::vector<std::shared_ptr<UnitModel>>{Plain(201), Plain(101), Plain(301)});
  // The unit passed is another object than the list's entry with id 101, so the index 1 shows that
  // the match is by id and not by pointer.
  EXPECT_TRUE(model.SetUnitInfoModel(Plain(101), list));
  EXPECT_EQ(model.UnitIndex, 1);
  EXPECT_EQ(model.StepUnit(1)->UnitId, 301);
  EXPECT_EQ(model.StepUnit(1)->UnitId, 201);   // past the last: the first
  EXPECT_EQ(model.StepUnit(-1)->UnitId, 301);  // before the first: the last
  // The last step left the index at 2, and that index alone decides which entry is replaced. The
  // comparison below is between shared pointers, so an equal copy in the list wouldn't pass.
  auto fresh = Plain(301);
  model.SetUnitInfoModel(fresh);
  EXPECT_EQ((*model.UnitList)[2], fresh);

  CharacterSkillStrengthenScreenModel single;
  auto solo = std::make_shared<std::vector<std::shared_ptr<UnitModel>>>(std::vector<std::shared_ptr<UnitModel>>{Plain(7)});
  EXPECT_TRUE(single.SetUnitInfoModel(Plain(7), solo));  // the buttons show with one character
  // Index 0 plus 1 reaches the count of 1 and goes back to 0, so a list of one keeps giving the
  // same character.
  EXPECT_EQ(single.StepUnit(1)->UnitId, 7);
  EXPECT_EQ(single.StepUnit(0)->UnitId, 7);

  CharacterSkillStrengthenScreenModel none;
  // The unit is stored even without a list; only the result is false, and StepUnit then returns
  // null before it touches the index.
  EXPECT_FALSE(none.SetUnitInfoModel(Plain(7), nullptr));
  EXPECT_FALSE(none.StepUnit(1));
}

TEST_F(SkillStrengthenScreenRulesTest, RequestsCarryTheHeldAndTheUsedAmounts) {
  const UnitModel unit = Unit(101);
  // This skill is locked, yet neither request builder looks at IsOpen: whether a request may be
  // made is for the caller to settle.
  const SkillInfoModel skill = *CharacterSkillStrengthenRules::FindSkill(unit, 3);
  SkillStrengthenMaterialSelection selection(SkillStrengthenSkillState::Of(skill));
  ASSERT_TRUE(selection.Add(501));
  ASSERT_TRUE(selection.Add(501));
  const auto up = CharacterSkillStrengthenRules::UpgradeRequest(unit, skill, selection);
  EXPECT_EQ(up.BaseUnit.UnitId, 101);
  EXPECT_EQ(up.SkillNo, 3);
  EXPECT_EQ(up.NowMoney, 12345);
  // Two pieces at 100 each; the player's money is sent as held, with the cost not yet taken off.
  EXPECT_EQ(up.UseMoney, 200);
  ASSERT_EQ(up.UseUnitSkillUpgradeMaterialList.size(), 1u);
  EXPECT_EQ(up.UseUnitSkillUpgradeMaterialList[0].Count, 2);
  ASSERT_EQ(up.NowUnitSkillUpgradeMaterialList.size(), 1u);
  EXPECT_EQ(up.NowUnitSkillUpgradeMaterialList[0].UnitSkillUpgradeMaterialId, 501);
  EXPECT_EQ(up.NowUnitSkillUpgradeMaterialList[0].Count, 20);

  SkillLimitBreakConditionsModel conditions;
  conditions.UseLimitBreakMaterialId1 = 601;
  conditions.UseLimitBreakMaterialCount1 = 2;
  conditions.UseLimitBreakMaterialId2 = 602;  // no count: not sent
  conditions.UseLimitBreakMaterialId3 = 603;
  conditions.UseLimitBreakMaterialCount3 = 1;
  conditions.Money = 5000;
  const auto lb = CharacterSkillStrengthenRules::LimitBreakRequest(unit, skill, conditions);
  EXPECT_EQ(lb.SkillNo, 3);
  EXPECT_EQ(lb.NowMoney, 12345);
  EXPECT_EQ(lb.UseMoney, 5000);
  // 602 has an id but no count, so 603 moves up to the second entry.
  ASSERT_EQ(lb.UseUnitSkillLimitBreakMaterialList.size(), 2u);
  EXPECT_EQ(lb.UseUnitSkillLimitBreakMaterialList[0].UnitSkillLimitBreakMaterialId, 601);
  EXPECT_EQ(lb.UseUnitSkillLimitBreakMaterialList[1].UnitSkillLimitBreakMaterialId, 603);
  // 603 still gets an owned entry, with count 0, so the two lists match index by index.
  ASSERT_EQ(lb.NowUnitSkillLimitBreakMaterialList.size(), 2u);
  EXPECT_EQ(lb.NowUnitSkillLimitBreakMaterialList[0].Count, 7);
  EXPECT_EQ(lb.NowUnitSkillLimitBreakMaterialList[1].Count, 0);  // not held
}

TEST_F(SkillStrengthenScreenRulesTest, TheLimitBreakGuideNeedsASkillWithItsLevelRowAtItsCap) {
  // Slot 1 is at level 5 under limit break 1, whose cap is 5, and level 5 has a row, so one skill
  // meets both conditions.
  EXPECT_TRUE(CharacterSkillStrengthenRules::HasSkillAtLevelCap(Unit(101)));
  UnitInfo low{};
  low.UnitId = 101;
  // Level 1 has its row but is below the cap of 5, so here it is the cap condition that fails.
  low.Skill1Level = 1;
  low.Skill1LimitBreak = 1;
  EXPECT_FALSE(CharacterSkillStrengthenRules::HasSkillAtLevelCap(UnitModel(low)));
  low.Skill1Level = 10;  // at the cap of limit break 2, but without a level row
  low.Skill1LimitBreak = 2;
  EXPECT_FALSE(CharacterSkillStrengthenRules::HasSkillAtLevelCap(UnitModel(low)));
}

}  // namespace
}  // namespace Ludra
