// The recommended formation: the weights and standard scores of the owned units, the four picks
// with their character removal and fallbacks, the slot order, the equipment kept, the picks that
// find no unit, and the tutorial's variant.
#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/common/party/party_edit.h"
#include "client/screens/common/party/testing/party_test_support.h"

namespace Ludra {
namespace {
using namespace party_testing;

class RecommendedFormationTest : public PartyFixture {
 protected:
  std::shared_ptr<PartyEditManagePresenter> Presenter() { return LudraScreenManager::Instance()->PartyEditManagePresenter(); }
  PartyInfo Working() { return *Presenter()->Model()->EditingPartyInfo().Value(); }
  PartyInfo Run(const PartyInfo& party) {
    bool called = false;
    PartyEditSwapModel::AutoEdit(party, [&] { called = true; });
    EXPECT_TRUE(called);
    return Working();
  }
  PartyInfo empty = Party(1, "One", {{0, ""}, {0, ""}, {0, ""}, {0, ""}});
};

TEST_F(RecommendedFormationTest, WeightsByRarityAndRoleAndPriorityByRole) {
  // Hp 100, Offense 50, Defense 30, Speed 10: basic value 100 + 50 + 30 + 5 × 10 = 230.
  struct Case {
    int32_t role, rarity;
    float total;
    int32_t priority;
  };
  const std::vector<Case> cases = {
      {1, 3, 230.0f, 4},        {2, 4, 230.0f * 1.1f, 3},        {3, 5, 230.0f * 1.2f * 1.5f, 2}, {4, 5, 230.0f * 1.2f * 1.6f, 1},
      {4, 3, 230.0f * 1.6f, 1}, {3, 4, 230.0f * 1.1f * 1.5f, 2},
  };
  std::vector<UnitSpec> units;
  for (size_t i = 0; i < cases.size(); ++i)
    units.push_back({int32_t(i + 1), int32_t(i + 1), cases[i].role, cases[i].rarity, 100, 50, 30, 10});
  units.push_back({99, 99, 7, 3, 1});  // a role of no known kind
  Give(units);
  const auto list = PartyEditManagePresenter::CreateAutoEditUnitModelList();
  ASSERT_EQ(list.size(), units.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(list[i].BasicValue(), 230.0f);
    EXPECT_EQ(list[i].TotalValue(), cases[i].total) << "case " << i;
    EXPECT_EQ(list[i].Priority(), cases[i].priority) << "case " << i;
  }
  EXPECT_EQ(list.back().Priority(), 0);
  EXPECT_TRUE(Logged("no known role"));
}

TEST_F(RecommendedFormationTest, DeviationIsTheStandardScoreAndFiftyWhenAllWeighTheSame) {
  Give({{1, 1, 1, 3, 100}, {2, 2, 1, 3, 300}});  // mean 200, standard deviation 100
  auto list = PartyEditManagePresenter::CreateAutoEditUnitModelList();
  EXPECT_EQ(list[0].Deviation, 40.0f);
  EXPECT_EQ(list[1].Deviation, 60.0f);
  EXPECT_EQ(list[0].DiffSquareNum, 10000.0f);

  auto& units = DataManager::MutablePlayerData().UnitList;
  units = {units[0], units[0], units[0]};  // all weigh the same: no spread to divide by
  for (const auto& u : PartyEditManagePresenter::CreateAutoEditUnitModelList()) EXPECT_EQ(u.Deviation, 50.0f);
}

TEST_F(RecommendedFormationTest, PicksRemoveTheCharacterAndFallBackToTheStrongestNonHealer) {
  // Totals 1000, 1200, 480 (healer), 900, 300 (tank), 900: mean 796.7, so the healer and the tank
  // are below 50.
  Give({{1, 1, 1, 3, 1000}, {2, 1, 1, 3, 1200}, {3, 2, 4, 3, 300}, {4, 3, 2, 3, 900}, {5, 4, 3, 3, 200}, {6, 5, 1, 3, 900}});
  const PartyInfo out = Run(empty);
  // First: no healer reaches 50, so the strongest of all (2); unit 1 goes with its character.
  // Second: attacker 6. Third: enhancer 4. Fourth: no tank reaches 50, the strongest non-healer
  // left is the tank 5. Order: priority 4, 4 (by deviation), 3, 2.
  EXPECT_EQ(SlotUnits(out), (std::vector<int32_t>{2, 6, 4, 5}));
  EXPECT_EQ(out.PartyNo, 1);
  EXPECT_EQ(out.PartyName, "One");
  EXPECT_TRUE(MaskShown());
}

TEST_F(RecommendedFormationTest, AHealerGoesFirstButTheLeaderIsAnAttackerAndTiesGoByUnitId) {
  // Healer 1600, attackers 500 and 500 (unit 30 listed first), tank 900: mean 875.
  Give({{10, 1, 4, 3, 1000}, {30, 3, 1, 3, 500}, {20, 2, 1, 3, 500}, {40, 4, 3, 3, 600}});
  const PartyInfo before = Party(1, "One", {{30, "E30"}, {99, "E99"}, {0, ""}, {0, ""}});
  const PartyInfo out = Run(before);
  // Picks: healer 10; no attacker reaches 50, so the strongest non-healer, the tank 40; then the
  // attackers 30 and 20 (equal deviations, list order). Placed by priority, then unit id.
  EXPECT_EQ(SlotUnits(out), (std::vector<int32_t>{20, 30, 40, 10}));
  EXPECT_EQ(SlotEquips(out), (std::vector<std::string>{"", "E30", "", ""})) << "E99 leaves with unit 99";
}

TEST_F(RecommendedFormationTest, PicksWithoutAUnitLeaveEmptySlots) {
  Give({{1, 1, 1, 3, 100}, {2, 1, 3, 3, 900}, {3, 2, 4, 3, 500}});  // two characters, one a healer
  PartyInfo out = Run(empty);
  // First: healer 3 (800 against mean 533). Then character 1's strongest non-healer, the tank 2;
  // nothing is left for the last two.
  EXPECT_EQ(SlotUnits(out), (std::vector<int32_t>{2, 3, 0, 0}));
  EXPECT_EQ(SlotEquips(out), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_TRUE(PartyEditSwapModel::IsBlankEditingParty());

  PartyEditSwapModel::EndEditParty();
  Give({});
  out = Run(empty);
  EXPECT_EQ(SlotUnits(out), (std::vector<int32_t>{0, 0, 0, 0})) << "no units: four empty slots";
  EXPECT_FALSE(MaskShown()) << "equal to the empty party it started from";
}

TEST_F(RecommendedFormationTest, AResultEqualToTheSavedPartyLeavesNoEditMark) {
  Give({{1, 1, 1, 3, 1000}, {2, 2, 1, 3, 900}, {3, 3, 2, 3, 800}, {4, 4, 3, 3, 700}});
  // Attackers 1 and 2, the enhancer 3 and the tank 4 (1050 is the mean: the tank is above it).
  const PartyInfo saved = Party(2, "Two", {{1, "A"}, {2, ""}, {3, "C"}, {4, ""}});
  const PartyInfo out = Run(saved);
  EXPECT_TRUE(PartyUtility::IsEqualParty(out, saved));
  EXPECT_FALSE(MaskShown());
}

TEST_F(RecommendedFormationTest, TheTutorialPicksByRarityThenLevel) {
  Give({{1, 1, 1, 5, 10, 0, 0, 0, 10},
        {2, 1, 1, 5, 10, 0, 0, 0, 20},
        {3, 2, 2, 4, 10, 0, 0, 0, 50},
        {4, 3, 1, 5, 10, 0, 0, 0, 1},
        {5, 4, 1, 3, 10, 0, 0, 0, 80},
        {6, 5, 1, 4, 10, 0, 0, 0, 50}});
  auto& player = DataManager::MutablePlayerData();
  player.PlayerInfo.TutorialStep = 910;
  ASSERT_TRUE(TutorialStateHelper::IsTutorialPlaying());
  const PartyInfo out = Run(empty);
  // Picks 2 (five stars, level 20; 1 goes with it), 4, then 3 and 6 (four stars, level 50, list
  // order). Placed by rarity, level, then priority: the attacker 6 before the enhancer 3.
  EXPECT_EQ(SlotUnits(out), (std::vector<int32_t>{2, 4, 6, 3}));
}

}  // namespace
}  // namespace Ludra
