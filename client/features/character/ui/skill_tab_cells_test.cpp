// The skill tab's cells: a closed skill shows its open condition and no level, description or
// parameters; a passive skill has no MP; the display switch and its return; the bonus rows of a
// skill by its limit-break count.
#include "client/features/character/ui/skill_tab_cells.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/character/ui/character_information_screen.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::TableOf;

// Each test starts from the same small set of master tables, one unit and an empty presenter.
// Active and Passive turn a few numbers into the rows handed to Activate, so the names, bonuses
// and caps expected in the tests can all be traced back to the tables installed in SetUp.
class SkillTabTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Defense and speed are left out of the row, so only two statuses can appear. conditions(10,
    // 2, 0, 7) is skill 10's second step with no hp bonus and offense 7.
    auto conditions = [](int skill, int lb, int hp, int offense) {
      return Row{{"skill_id", std::to_string(skill)},
                 {"limit_break", std::to_string(lb)},
                 {"hp_bonus", std::to_string(hp)},
                 {"offense_bonus", std::to_string(offense)}};
    };
    // Skill 10's four steps give hp 5, offense 7, hp 9 and nothing, which covers two statuses and
    // the empty case. The passive row of skill 41 is there to be filtered out.
    Install({TableOf<MasterSkillActive>({{{"skill_id", "10"}, {"name", "Slash"}}}),
             TableOf<MasterSkillPassive>({{{"skill_id", "40"}, {"name", "Guard"}}}),
             TableOf<MasterUnitSkillLevel>({{{"level", "1"}, {"exp_max", "40"}}}),
             TableOf<MasterUnitSkillLimitBreak>({{{"limit_break", "1"}, {"level_max", "10"}},
                                                 {{"limit_break", "2"}, {"level_max", "20"}},
                                                 {{"limit_break", "3"}, {"level_max", "30"}},
                                                 {{"limit_break", "4"}, {"level_max", "40"}}}),
             TableOf<MasterSkillActiveLimitBreakConditions>(
                 {conditions(10, 1, 5, 0), conditions(10, 2, 0, 7), conditions(10, 3, 9, 0), conditions(10, 4, 0, 0)}),
             TableOf<MasterSkillPassiveLimitBreakConditions>({conditions(40, 1, 3, 0), conditions(41, 1, 4, 0)}),
             TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "0"}, {"level_max", "20"}},
                                                  {{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "30"}},
                                                  {{"rarity", "3"}, {"limit_break", "2"}, {"level_max", "40"}}})});
    unit = std::make_shared<UnitModel>();
    // Must stay equal to the rarity in the limit-break rows above, where the expected cap of 40 is
    // found.
    unit->Rarity = 3;
    presenter = engine::GameObject::CreateUI("SkillTab")->AddComponent<SkillTabScrollPresenter>();
  }
  // Whatever slot `no` names, the skill is number 10, "Slash". Level 0 makes a closed skill, and
  // the default maximum of 4 matches the four condition rows.
  static SkillInfoModel Active(int32_t no, int32_t level, int32_t limitBreak, int32_t max = 4) {
    SkillInfoModel m;
    m.SkillNumber = no;
    m.Skill = std::make_shared<LudraUnitActiveSkillModel>(1, 10, level, 0, limitBreak);
    m.SkillLimitBreakMax = max;
    return m;
  }
  static SkillInfoModel Passive(int32_t no, int32_t level) {
    SkillInfoModel m;
    m.SkillNumber = no;
    m.Skill = std::make_shared<LudraPassiveSkillModel>(40, level, 0, 1);
    m.SkillLimitBreakMax = 4;
    return m;
  }
  std::shared_ptr<UnitModel> unit;
  SkillTabScrollPresenter* presenter = nullptr;
};

TEST_F(SkillTabTest, SkillInfoCellsShowOpenSkillsAndTheConditionOfClosedOnes) {
  // An open active skill, an open passive one, and an active one closed by its level of 0. The
  // cells are expected in this order.
  presenter->Activate({{Active(1, 5, 2), unit}, {Passive(2, 3), unit}, {Active(3, 0, 1), unit}});
  ASSERT_EQ(presenter->Cells().size(), 3u);
  // A reference, as is `closed` below: the checks after each switch read the same cells, which
  // must change in place.
  const SkillTabScrollViewCell& open = *presenter->Cells()[0];
  EXPECT_EQ(open.Shown().Name, "Slash");
  EXPECT_EQ(open.Shown().LevelNum, "5");
  EXPECT_TRUE(open._skillLevelNum->enabled());
  EXPECT_TRUE(open._consumptionMpText->gameObject()->activeSelf()) << "active: its MP";
  EXPECT_FALSE(open._notOpenSkillObj->activeSelf());
  EXPECT_TRUE(open._skillDetailObject->activeSelf());
  EXPECT_FALSE(open._skillParamObject->activeSelf());
  EXPECT_FALSE(presenter->Cells()[1]->_consumptionMpText->gameObject()->activeSelf()) << "passive: no MP";
  const SkillTabScrollViewCell& closed = *presenter->Cells()[2];
  EXPECT_TRUE(closed._notOpenSkillObj->activeSelf());
  // The closed cell's texts are switched off as components, while the MP text above is hidden
  // through its game object, so the two need different checks.
  EXPECT_FALSE(closed._skillLevelNum->enabled());
  EXPECT_FALSE(closed._skillDescriptionText->enabled());
  EXPECT_TRUE(closed._openConditionText->enabled());
  // Skill 3 opens with limit break 2, whose cap is 40.
  EXPECT_EQ(closed.Shown().OpenCondition, Localization::Format(SkillTabScrollViewCell::OpenConditionFormat, 40));
  // The kept text is empty too, not only hidden, so the level 0 never reaches the cell.
  EXPECT_TRUE(closed.Shown().LevelNum.empty());

  // The switch: open skills show their parameters, a closed one never; twice is back.
  presenter->ChangeSkillView();
  EXPECT_TRUE(presenter->IsParameterView());
  EXPECT_TRUE(open._skillParamObject->activeSelf());
  EXPECT_FALSE(open._skillDetailObject->activeSelf());
  EXPECT_FALSE(closed._skillParamObject->activeSelf());
  presenter->ChangeSkillView();
  EXPECT_FALSE(presenter->IsParameterView());
  EXPECT_TRUE(open._skillDetailObject->activeSelf());
  EXPECT_FALSE(open._skillParamObject->activeSelf());

  // A cell without its unit stays as it was.
  SkillTabScrollViewCell* cell = presenter->Cells()[0].get();
  // Had the data been taken, the name would now be "Guard"; the missing unit has to be noticed
  // before anything is written.
  cell->SetupData({Passive(2, 3), nullptr});
  EXPECT_EQ(cell->Shown().Name, "Slash");
}

TEST_F(SkillTabTest, ARowHoldsEveryConditionRowOfItsSkillInTheListOfItsType) {
  // The constructor finds the rows in the installed tables by itself; no presenter or cell takes
  // part.
  const SkillTabCellData active(Active(1, 5, 2), unit);
  ASSERT_EQ(active.MasterActiveSkillDataList.size(), 4u);
  for (const auto& row : active.MasterActiveSkillDataList) EXPECT_EQ(row->skill_id, 10);
  EXPECT_TRUE(active.MasterPassiveSkillDataList.empty());
  const SkillTabCellData passive(Passive(2, 3), unit);
  EXPECT_TRUE(passive.MasterActiveSkillDataList.empty());
  ASSERT_EQ(passive.MasterPassiveSkillDataList.size(), 1u) << "skill 41's row is not skill 40's";
  EXPECT_EQ(passive.MasterPassiveSkillDataList[0]->hp_bonus, 3);
}

// A step is gained when it lies below the skill's count, or when the count is at the maximum. With
// count 2, step 1 is gained and step 2 is not. With count 4 of 4, step 4 would fail the first rule
// and is gained by the second.
TEST_F(SkillTabTest, SkillLimitBreakBonusRowsByTheSkillsCount) {
  struct Case {
    int32_t limitBreak;
    std::vector<bool> gained;
    bool atMax;
  };
  for (const Case& c : {Case{2, {true, false, false, false}, false}, Case{1, {false, false, false, false}, false},
                        Case{4, {true, true, true, true}, true}}) {
    // The same presenter is activated again for each case, so marks and colours left by the case
    // before must be overwritten.
    presenter->Activate({{Active(1, 5, c.limitBreak), unit}});
    const auto& rows = presenter->Cells()[0]->_limitBreakBonusList;
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]->ShownRow().Gained, c.gained[i]) << "count " << c.limitBreak << " row " << i + 1;
      const std::string sprite = SpriteNameUtility::GetLimitBreakSpriteName(c.gained[i], c.atMax);
      EXPECT_EQ(rows[i]->ShownRow().Sprite, sprite);
      // Compares both ways: a gained row must not be grey, and a row not gained must be.
      EXPECT_EQ(rows[i]->_limitBreakBonus->color() == SkillLimitBreakBonusDetail::NotGainedGrey, !c.gained[i]);
    }
    // Row 1: hp 5; row 2: offense 7; row 3: hp 9; row 4: no bonus (empty, logged).
    EXPECT_EQ(rows[0]->ShownRow().Bonus, Localization::Format(SkillLimitBreakBonusDetail::BonusFormats[0], 5));
    EXPECT_EQ(rows[1]->ShownRow().Bonus, Localization::Format(SkillLimitBreakBonusDetail::BonusFormats[1], 7));
    EXPECT_EQ(rows[2]->ShownRow().Bonus, Localization::Format(SkillLimitBreakBonusDetail::BonusFormats[0], 9));
    EXPECT_TRUE(rows[3]->ShownRow().Bonus.empty());
  }
}

}  // namespace
}  // namespace Ludra
