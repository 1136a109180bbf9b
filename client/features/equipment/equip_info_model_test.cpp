/*
 * Checks the information screen's stepping, limit-break marks and texts. The fixture installs the
 * equipment tables before each test, because level caps and experience needs are looked up by
 * equipment id. M makes the pieces; the stepping test compares the returned pointers, so it proves
 * that the very object from the list comes back and not an equal copy.
 */
#include "client/features/equipment/equip_info_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/features/equipment/testing/equipment_test_tables.h"

namespace Ludra {
namespace {

using namespace equipment_testing;  // NOLINT: the fixture's ids read as names
using Mark = EquipInfoTexts::Mark;

class EquipInfoTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, since the tables are installed into it.
    MasterFixture::SetUp();
    Install(EquipmentTables());
  }
  static std::shared_ptr<EquipmentInfoModel> M(const std::string& id, int32_t equipId, int32_t level = 1, int32_t lb = 0,
                                               int32_t exp = 0) {
    return std::make_shared<EquipmentInfoModel>(Piece(id, equipId, level, lb, exp));
  }
};

TEST_F(EquipInfoTest, StepsThroughTheListWrappingAtBothEnds) {
  EquipInfoScreenModel model;
  std::vector<std::shared_ptr<EquipmentInfoModel>> one = {M("a", kSword3)};
  // A list of one is not kept, so CanChange stays false and the step below has nothing to return.
  EXPECT_FALSE(model.SetPlayerEquipDataModel(one[0], &one));
  EXPECT_EQ(model.EquipChangeButtonAction(1), nullptr);  // nothing to step through
  std::vector<std::shared_ptr<EquipmentInfoModel>> three = {M("a", kSword3), M("b", kSpear3), M("c", kCrown5)};
  EXPECT_TRUE(model.SetPlayerEquipDataModel(three[2], &three));
  EXPECT_EQ(model.EquipmentIndex, 2);
  // From index 2 the step gives 3, which is past the end and wraps to 0.
  EXPECT_EQ(model.EquipChangeButtonAction(1), three[0]);
  EXPECT_EQ(model.UniqueEquipId, "a");
  // From index 0 the step gives -1, which wraps to the last index, 2.
  EXPECT_EQ(model.EquipChangeButtonAction(-1), three[2]);
  EXPECT_EQ(model.EquipChangeButtonAction(0), three[2]);  // a flick up or down shows it again
  EXPECT_EQ(model.EquipId, kCrown5);
  // A piece not in the list: index −1, and the next step shows the first.
  EXPECT_TRUE(model.SetPlayerEquipDataModel(M("x", kSword3), &three));
  EXPECT_EQ(model.EquipmentIndex, -1);
  EXPECT_EQ(model.EquipChangeButtonAction(1), three[0]);
}

TEST_F(EquipInfoTest, LimitBreakMarksCountFromOne) {
  struct Case {
    int32_t limitBreak, max;
    std::array<Mark, 4> marks;
  };
  // Limit break n lights n - 1 marks and a maximum of m leaves m - 1 to show. So 3 of 5 lights two
  // of four, 2 of 3 lights one of two and hides the rest, and 1 of 1 hides all four.
  const Case cases[] = {
      {3, 5, {Mark::Lit, Mark::Lit, Mark::Unlit, Mark::Unlit}},
      {5, 5, {Mark::LitMax, Mark::LitMax, Mark::LitMax, Mark::LitMax}},
      {1, 5, {Mark::Unlit, Mark::Unlit, Mark::Unlit, Mark::Unlit}},
      {2, 3, {Mark::Lit, Mark::Unlit, Mark::Hidden, Mark::Hidden}},
      {1, 1, {Mark::Hidden, Mark::Hidden, Mark::Hidden, Mark::Hidden}},
  };
  for (const Case& c : cases) {
    auto marks = EquipInfoTexts::LimitBreakMarks(c.limitBreak, c.max);
    // ASSERT stops the test here, because reading an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(marks) << c.limitBreak;
    EXPECT_EQ(*marks, c.marks) << c.limitBreak << "/" << c.max;
  }
  // 6 - 1 reaches the limit of 5, so the result is empty although the maximum passed in is 6 as
  // well.
  EXPECT_FALSE(EquipInfoTexts::LimitBreakMarks(6, 6));
  // The count covers the whole test, so one error also shows that the five cases above logged
  // none.
  EXPECT_EQ(
      std::count_if(world_->logs().begin(), world_->logs().end(), [](const auto& l) { return l.type == engine::LogType::Error; }),
      1);
}

TEST_F(EquipInfoTest, NextLevelLineAndMaterialTexts) {
  // Only the keys NextLevelText reads are loaded. MaterialTextKey returns the key itself, so its
  // checks need no table entries.
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nEquipInfo_NeedLimitBreak,Limit break!\nEquipInfo_NextLevelMax,Next {0}\n"
                          "EquipInfo_NextLevel,Next {0}\n");
  EXPECT_EQ(EquipInfoTexts::NextLevelText(*M("a", kSword3, 10, 0)), "Limit break!");  // cap 10 at limit break 0
  // Level 30 is the cap at limit break 4, the sword's last, so nothing remains to be gained.
  EXPECT_EQ(EquipInfoTexts::NextLevelText(*M("a", kSword3, 30, 4)), "Next 0");
  // A level takes 100 experience and 40 is held, which leaves 60.
  EXPECT_EQ(EquipInfoTexts::NextLevelText(*M("a", kSword3, 3, 0, 40)), "Next 60");
  EXPECT_EQ(EquipInfoTexts::MaterialTextKey(*M("o", kOre3)), "EquipInfo_ReinforceMaterial3");
  EXPECT_EQ(EquipInfoTexts::MaterialTextKey(*M("g", kGoldBar2)), "EquipInfo_SellMaterial2");
  EXPECT_EQ(EquipInfoTexts::MaterialTextKey(*M("c", kCrown5)), "EquipInfo_NoPassiveSkill");
}

}  // namespace
}  // namespace Ludra
