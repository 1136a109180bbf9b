/*
 * Checks that limit-break counts light the right marks, that a maximum hides only some of them,
 * and that the four added-stat texts hide independently. The fixture builds a bare board from
 * code, and the tests read the result back from sprite names and active flags.
 */
#include "client/features/equipment/ui/equip_select_unit_status_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/master/testing/master_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeRect;

class EquipSelectUnitStatusBoardTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    engine::GameObject* root = engine::GameObject::CreateUI("Board");
    board = root->AddComponent<EquipSelectUnitStatusBoardView>();
    // Marks and added-stat texts are assigned before Initialize, so it runs on a filled board. All
    // five marks exist, which lets the tests see the fifth one staying out of a change.
    for (int i = 0; i < 5; ++i)
      board->limitBreakImages.emplace_back(
          MakeRect("Mark" + std::to_string(i), root->transform())->AddComponent<LudraImageCustom>());
    for (auto* t : {&board->addHpText, &board->addOffenseText, &board->addDefenseText, &board->addSpeedText})
      *t = MakeRect("Add", root->transform())->AddComponent<LudraTextMeshProText>();
    board->Initialize();
  }
  std::vector<bool> Lit() const {
    std::vector<bool> out;
    // A mark counts as lit when its sprite name equals the lit one; whether it is shown plays no
    // part.
    for (auto& m : board->limitBreakImages) out.push_back(m->SpriteName() == StatusBoardSprites::LimitBreak(true, false));
    return out;
  }
  EquipSelectUnitStatusBoardView* board = nullptr;
};

TEST_F(EquipSelectUnitStatusBoardTest, LimitBreakLightsCountLessOneMarksAndRefusesAboveFive) {
  struct Case {
    int32_t count;
    std::vector<bool> lit;
  };
  // One mark fewer than the count is lit: 3 lights marks 0 and 1. The last case leaves four lit,
  // which the refusal of 6 below relies on.
  for (const Case& c : {Case{1, {false, false, false, false, false}}, Case{3, {true, true, false, false, false}},
                        Case{5, {true, true, true, true, false}}}) {
    EXPECT_TRUE(board->SetLimitBreak(c.count));
    EXPECT_EQ(Lit(), c.lit) << c.count;
  }
  EXPECT_FALSE(board->SetLimitBreak(6));
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, false})) << "a count above five changes nothing";
}

TEST_F(EquipSelectUnitStatusBoardTest, MaximumShowsOfTheFirstFourMarksThoseBelowItAndAddTextsHideOneByOne) {
  board->SetLimitBreakMax(2);
  std::vector<bool> shown;
  for (auto& m : board->limitBreakImages) shown.push_back(m->gameObject()->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, true})) << "the fifth mark is not the maximum's";
  // Only the offence text is hidden first, so the HP check shows that one setter leaves the others
  // alone.
  board->SetAddOffenceTextActive(false);
  EXPECT_TRUE(board->addHpText->gameObject()->activeSelf());
  EXPECT_FALSE(board->addOffenseText->gameObject()->activeSelf());
  board->SetAddDefenseTextActive(false);
  board->SetAddSpeedTextActive(false);
  board->SetAddHpTextActive(false);
  EXPECT_FALSE(board->addHpText->gameObject()->activeSelf());
  EXPECT_FALSE(board->addDefenseText->gameObject()->activeSelf());
  EXPECT_FALSE(board->addSpeedText->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Ludra
