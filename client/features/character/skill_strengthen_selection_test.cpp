// The skill strengthen popup's material choice: the S, M and L materials, the preview's level,
// gauge and money, the take-back at the level cap and the OK rule.
#include "client/features/character/skill_strengthen_selection.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// The type decides whether the selection reads the row at all, the size which of the three places
// it takes.
Row SkillMaterialRow(int32_t id, int32_t type, int32_t size, int32_t exp, int32_t money) {
  return {{"unit_skill_upgrade_material_id", S(id)}, {"type", S(type)}, {"size", S(size)}, {"exp", S(exp)}, {"money", S(money)}};
}
// expMax is the exp that fills the level: with 100 at level 1, a skill holding 100 moves on to
// level 2.
Row SkillLevelRow(int32_t level, int32_t expMax) { return {{"level", S(level)}, {"exp_max", S(expMax)}}; }

class SkillStrengthenSelectionTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // A surplus row would show at once if it were used: 505 and 504 give 999 and 500 exp, and 506
    // costs 1 where 501 costs 100.
    Install({
        TableOf<MasterUnitSkillUpgradeMaterial>({
            SkillMaterialRow(501, 0, 1, 10, 100), SkillMaterialRow(505, 1, 1, 999, 1),   // another type
            SkillMaterialRow(502, 0, 2, 50, 1000), SkillMaterialRow(504, 0, 4, 500, 1),  // no such size: skipped
            SkillMaterialRow(503, 0, 3, 200, 5000), SkillMaterialRow(506, 0, 1, 20, 1),  // a second small one: the first serves
        }),
        TableOf<MasterUnitSkillLevel>({SkillLevelRow(1, 100), SkillLevelRow(2, 100), SkillLevelRow(3, 150)}),
    });
    // 503 has a master row but no owned entry, which makes it a known material with a count of 0.
    // The three pieces of 502 are exactly as many as the level walk below chooses.
    auto& player = DataManager::MutablePlayerData();
    UnitSkillUpgradeMaterialInfo s{}, m{};
    s.UnitSkillUpgradeMaterialId = 501;
    s.Count = 20;
    m.UnitSkillUpgradeMaterialId = 502;
    m.Count = 3;
    player.UnitSkillUpgradeMaterialList = {s, m};
    player.PlayerInfo.Money = 20000;
  }
  void TearDown() override {
    // The player data is static state, so it is cleared before the next test installs its own.
    DataManager::SetPlayerData(std::nullopt);
    MasterFixture::TearDown();
  }
  // Level 1 with 30 of 100 exp, its cap at 3.
  static SkillStrengthenSkillState Skill(int32_t level = 1, int32_t exp = 30, int32_t cap = 3) {
    // The selection takes ExpRate as given and doesn't work it out, so it has to fit the level's
    // need: dividing by 100 is right for levels 1 and 2, and with 0 exp for any level.
    return {level, exp, static_cast<float>(exp) / 100.0f, cap};
  }
};

TEST_F(SkillStrengthenSelectionTest, MaterialsOfTypeZeroBySizeWithOwnedCounts) {
  SkillStrengthenMaterialSelection selection(Skill());
  EXPECT_EQ(selection.MaterialId(1), 501);
  EXPECT_EQ(selection.MaterialId(2), 502);
  EXPECT_EQ(selection.MaterialId(3), 503);
  EXPECT_EQ(selection.HaveCount(1), 20);
  EXPECT_EQ(selection.HaveCount(2), 3);
  EXPECT_EQ(selection.HaveCount(3), 0);  // not owned
  EXPECT_EQ(SkillStrengthenMaterialSelection::GetHaveMaterialCount(502), 3);
  EXPECT_EQ(SkillStrengthenMaterialSelection::GetHaveMaterialCount(503), 0);
  // GetMaterialId searches the rows it is handed, and the size 4 row is still among these; 5 is
  // therefore the size that finds nothing.
  auto rows = SkillUpgradeMaterialRepository::GetUnitSkillUpgradeMaterialTypeList(0);
  ASSERT_TRUE(rows);
  EXPECT_EQ(SkillStrengthenMaterialSelection::GetMaterialId(*rows, 1), 501) << "the first small row";
  EXPECT_EQ(SkillStrengthenMaterialSelection::GetMaterialId(*rows, 3), 503);
  EXPECT_EQ(SkillStrengthenMaterialSelection::GetMaterialId(*rows, 5), 0);
  EXPECT_TRUE(world_->LogContains("CharacterSkillStrengthenPopup : not Size Material"));
  // Each refusal has its own cause: 503 has a row but none owned, 505 is of type 1 and so has no
  // index, and 501 has no chosen piece to give back.
  EXPECT_FALSE(selection.Add(503));  // none owned
  EXPECT_FALSE(selection.Add(505));  // not one of the three
  EXPECT_FALSE(selection.Remove(501));
  // Preview returns a reference to the selection's own member, so p would follow later changes.
  // The refusals above have left it as the constructor set it.
  const auto& p = selection.Preview();
  EXPECT_EQ(p.AfterLevel, 1);
  EXPECT_FLOAT_EQ(p.CurrentRate, 0.3f);
  EXPECT_FALSE(p.OkInteractable);
}

TEST_F(SkillStrengthenSelectionTest, PreviewWalksTheLevelsUpToTheCapAndTakesBackTheNextItem) {
  SkillStrengthenMaterialSelection selection(Skill());
  // The field kept is the expected result of Add or Remove. A step where it is false repeats the
  // values of the step before, because a refused item must leave the preview unchanged.
  struct Step {
    bool add;
    int32_t materialId;
    bool kept;
    int32_t afterLevel;
    float current, rise;
    int32_t money;
    bool showAfter;
  };
  // Exp before each step's level walk: 30 held, S 10, M 50.
  const Step steps[] = {
      {true, 501, true, 1, 0.3f, 0.4f, 100, false},   // 40 / 100
      {true, 502, true, 1, 0.3f, 0.9f, 1100, false},  // 90
      {true, 501, true, 2, 0.0f, 0.0f, 1200, true},   // exactly 100: a full level, 0 / 100 of the next
      {true, 502, true, 2, 0.0f, 0.5f, 2200, true},   // 150: 50 / 100 at level 2
      {true, 502, true, 3, 0.0f, 1.0f, 3200, true},   // 200: the cap, reached with 5 items
      {true, 501, false, 3, 0.0f, 1.0f, 3200, true},  // a sixth item is taken back
      {false, 501, true, 2, 0.0f, 0.9f, 3100, true},  // 190: back below the cap, the block lifted
      {true, 501, true, 3, 0.0f, 1.0f, 3200, true},   // the cap again
  };
  // All steps work on one selection, so each depends on those before it; the streamed index tells
  // which step failed first.
  for (size_t i = 0; i < std::size(steps); ++i) {
    const auto& s = steps[i];
    EXPECT_EQ(s.add ? selection.Add(s.materialId) : selection.Remove(s.materialId), s.kept) << i;
    const auto& p = selection.Preview();
    EXPECT_EQ(p.AfterLevel, s.afterLevel) << i;
    EXPECT_EQ(p.AfterLevelMax, 3) << i;
    EXPECT_FLOAT_EQ(p.CurrentRate, s.current) << i;
    EXPECT_FLOAT_EQ(p.RiseRate, s.rise) << i;
    EXPECT_EQ(p.Money, s.money) << i;
    EXPECT_EQ(selection.GetUseMoney(), s.money) << i;
    EXPECT_EQ(p.ShowAfterLevel, s.showAfter) << i;
    EXPECT_TRUE(p.OkInteractable) << i;
  }
  // Two S and three M remain: 20 + 150 exp on top of the 30 held is 200, which just reaches level
  // 3, and 2 x 100 + 3 x 1000 is the 3200 of the last step.
  EXPECT_EQ(selection.UseCount(1), 2);
  EXPECT_EQ(selection.UseCount(2), 3);
  EXPECT_EQ(selection.UseUpgradeItemCount(), 5);
  const auto use = selection.GetUseUpgradeMaterialInfo();
  // L was never chosen and has no entry; the other two come in size order, whatever the order of
  // the clicks.
  ASSERT_EQ(use.size(), 2u);
  EXPECT_EQ(use[0].UnitSkillUpgradeMaterialId, 501);
  EXPECT_EQ(use[0].Count, 2);
  EXPECT_EQ(use[1].UnitSkillUpgradeMaterialId, 502);
  EXPECT_EQ(use[1].Count, 3);
}

TEST_F(SkillStrengthenSelectionTest, ASkillAtItsCapRefusesEveryItem) {
  // 20 S and 3 M are owned, so it is the level check that refuses. Add has raised the count by
  // then, and the zeros below show that it was put back.
  SkillStrengthenMaterialSelection selection(Skill(3, 0, 3));
  EXPECT_FALSE(selection.Add(501));
  EXPECT_FALSE(selection.Add(502));
  EXPECT_EQ(selection.UseCount(1), 0);
  EXPECT_EQ(selection.UseCount(2), 0);
  EXPECT_FALSE(selection.Preview().OkInteractable);
  EXPECT_TRUE(selection.GetUseUpgradeMaterialInfo().empty());
}

TEST_F(SkillStrengthenSelectionTest, OkNeedsExpAndTheMoneyAndTheShortageIsCautioned) {
  // The money is read at each preview update, so a change to it shows only after the next accepted
  // Add or Remove or in a new selection.
  DataManager::MutablePlayerData().PlayerInfo.Money = 200;
  SkillStrengthenMaterialSelection selection(Skill());
  ASSERT_TRUE(selection.Add(501));
  EXPECT_TRUE(selection.Preview().OkInteractable);
  EXPECT_FALSE(selection.Preview().MoneyCaution);
  ASSERT_TRUE(selection.Add(501));  // exactly the money held
  EXPECT_TRUE(selection.Preview().OkInteractable);
  // Three pieces cost 300 against 200 held. Add still returns true, because money bars OK and not
  // the choice.
  ASSERT_TRUE(selection.Add(501));
  EXPECT_FALSE(selection.Preview().OkInteractable);
  EXPECT_TRUE(selection.Preview().MoneyCaution);
  // Back to no items: no exp, so no OK; the gauge shows the held exp again.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(selection.Remove(501));
  // Removing the last piece brings the exp to 0, and the preview then copies level and rate from
  // the skill instead of walking the levels. The cost is 0 too, which ends the caution.
  const auto& p = selection.Preview();
  EXPECT_EQ(p.Exp, 0);
  EXPECT_FALSE(p.OkInteractable);
  EXPECT_FALSE(p.MoneyCaution);
  EXPECT_FLOAT_EQ(p.CurrentRate, 0.3f);
  EXPECT_FLOAT_EQ(p.RiseRate, 0.0f);
  EXPECT_FALSE(p.ShowAfterLevel);
}

}  // namespace
}  // namespace Ludra
