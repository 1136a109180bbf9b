/*
 * Drives the status board through its presenter and reads the result back from the view, as sprite
 * names and formatted strings. Each test gets a new board from SetUp, with six limit break marks
 * and an hp text wired by hand in place of a prefab. The unit test installs its own master rows
 * and player before it sets a status, because the expected bonus comes from both. Expected texts
 * are built with StringUtility, so the tests pin the numbers and not the separator style.
 */
#include "client/screens/common/status/status_board.h"

#include <gtest/gtest.h>

#include "client/core/native/string_utility.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeRect;
using Zel::Common::StringUtility;

// The unit model reads its master rows while the board shows it, so the board runs over a master file.
class StatusBoardTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    Install();
    engine::GameObject* root = engine::GameObject::CreateUI("Board");
    view = root->AddComponent<StatusBoardView>();
    // Six marks are one more than the five that a count of 6 would need, so the refusal tested
    // below cannot come from a lack of images.
    for (int i = 0; i < 6; ++i)
      view->limitBreakImages.emplace_back(
          MakeRect("Mark" + std::to_string(i), root->transform())->AddComponent<LudraImageCustom>());
    view->hpText = MakeRect("Hp", root->transform())->AddComponent<LudraTextMeshProText>();
    presenter = root->AddComponent<StatusBoardPresenter>();
    presenter->view = view;
    presenter->Initialize();
  }
  std::vector<bool> Active() const {
    std::vector<bool> out;
    for (auto& m : view->limitBreakImages) out.push_back(m->gameObject()->activeSelf());
    return out;
  }
  // A mark counts as reached when its sprite name contains "_on". Hidden marks are counted too, so
  // this is independent of Active().
  size_t Reached() const {
    size_t n = 0;
    for (auto& m : view->limitBreakImages) n += m->SpriteName().find("_on") != std::string::npos;
    return n;
  }
  StatusBoardView* view = nullptr;
  StatusBoardPresenter* presenter = nullptr;
};

TEST_F(StatusBoardTest, LimitBreakMarksFollowTheMaximumAndRefuseACountAboveIt) {
  EXPECT_EQ(view->LimitBreakTransforms().size(), 6u);
  presenter->SetLimitBreakMax(5);
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true, true, false, false})) << "a maximum of 5 shows four marks";
  // The count starts at 1, so the marks reached are one fewer than the count: 1 lights none and 5
  // lights four.
  presenter->SetLimitBreak(1, false);
  EXPECT_EQ(Reached(), 0u);
  presenter->SetLimitBreak(5, true);
  EXPECT_EQ(Reached(), 4u);
  EXPECT_EQ(view->limitBreakImages[0]->SpriteName(), StatusBoardSprites::LimitBreak(true, true));

  // The names are copied before the refused call, so the comparison shows that a refusal leaves
  // every sprite as it was.
  std::vector<std::string> before;
  for (auto& m : view->limitBreakImages) before.push_back(m->SpriteName());
  EXPECT_FALSE(view->SetLimitBreak(6, false));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(view->limitBreakImages[i]->SpriteName(), before[i]);
}

TEST_F(StatusBoardTest, GainsLeaveTheBonusesOutWhileTotalsHoldThem) {
  // Character 7 at the top closeness level with friendship and a bonus of 10 percent.
  Install({master_testing::TableOf<MasterCharacter>({{{"character_id", "7"}, {"is_friendship", "1"}}}),
           master_testing::TableOf<MasterConfig>({{{"config_id", "8"}, {"param", "10"}}})});
  auto& player = DataManager::MutablePlayerData();
  // The player must hold character 7, the id set on the unit below, for the closeness level to
  // apply to that unit.
  player.CharacterList = {CharacterInfo{}};
  player.CharacterList[0].CharacterId = 7;
  player.CharacterList[0].FriendlyLevel = 17;
  UnitModel before, after;
  before.Hp = 1000;
  before.Offense = 50;
  after.CharacterId = 7;
  after.Hp = 1500;
  after.Offense = 1234;
  after.Defense = 999;
  after.Speed = 8;
  presenter->SetBonusParameter(after, &before);
  // Closeness reaches offense and defense only: floor(0.1 × 1234) = 123, floor(0.1 × 999) = 99.
  EXPECT_EQ(view->Shown().Hp, StringUtility::Get3digitSeparatorString(int64_t{1500}));
  // Totals are the unit's own value plus the bonus: 1234 + 123 = 1357 here and 999 + 99 = 1098 for
  // defense.
  EXPECT_EQ(view->Shown().Offense, StringUtility::Get3digitSeparatorString(int64_t{1357}));
  EXPECT_EQ(view->Shown().Defense, StringUtility::Get3digitSeparatorString(int64_t{1098}));
  EXPECT_EQ(view->Shown().Speed, StringUtility::Get3digitSeparatorString(int64_t{8}));
  auto plus = [](int64_t v) { return StringUtility::GetEnclosedBracketsText(StringUtility::GetPlus3digitSeparatorString(v)); };
  EXPECT_EQ(view->Shown().AddHp, plus(500));
  // The gain compares the values without the bonus: 1234 - 50 = 1184, not 1357 - 50 = 1307.
  // Defense and speed were not set on the compared unit, and the expected defense gain is the full
  // 999.
  EXPECT_EQ(view->Shown().AddOffense, plus(1184));
  EXPECT_EQ(view->Shown().AddDefense, plus(999));

  presenter->SetStatus(after);  // no compared state: no gain
  EXPECT_EQ(view->Shown().AddHp, plus(0));
  ASSERT_TRUE(presenter->Model()->UnitData);
  EXPECT_EQ(presenter->Model()->UnitData->Hp, 1500);
}

TEST_F(StatusBoardTest, EquipmentShowsItsLevelStatusesAndNoGain) {
  EquipmentInfoModel equip;
  equip.CurrentLevelHp = 1234;
  equip.CurrentLevelSpeed = 7;
  presenter->SetStatus(equip);
  EXPECT_EQ(view->Shown().Hp, StringUtility::Get3digitSeparatorString(int64_t{1234}));
  auto zero = StringUtility::GetEnclosedBracketsText(StringUtility::GetPlus3digitSeparatorString(int64_t{0}));
  // All four gains are checked, including offense and defense, for which the equipment was given
  // no value.
  for (const std::string* s :
       {&view->Shown().AddHp, &view->Shown().AddOffense, &view->Shown().AddDefense, &view->Shown().AddSpeed})
    EXPECT_EQ(*s, zero);
  ASSERT_TRUE(presenter->Model()->EquipData);
}

}  // namespace
}  // namespace Ludra
