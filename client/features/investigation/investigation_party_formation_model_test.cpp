// The party formation's rules: the list order by condition and absence, the marks a choice puts
// on the other units of its character, a fifth tap, a re-sorted list keeping the choice, the
// party id list and the bonus count.
#include "client/features/investigation/investigation_party_formation_model.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

// Units 1..6 at levels 10, 20, 30, 40, 50, 60 (level descending: 6, 5, 4, 3, 2, 1); units 1 and 2
// are one character (101), the others their own.
std::vector<std::shared_ptr<UnitModel>> InvestigationFormationUnits() {
  // Characters come out as 101, 101, 103, 104, 105, 106. Unit 2 is therefore the one that gets
  // blocked when unit 1 is chosen, and choosing 3 to 6 blocks nobody else.
  std::vector<std::shared_ptr<UnitModel>> units;
  for (int32_t id = 1; id <= 6; ++id) {
    auto u = std::make_shared<UnitModel>();
    u->UnitId = id;
    u->CharacterId = id <= 2 ? 101 : 100 + id;
    u->Level = id * 10;
    u->GetTime = id;
    units.push_back(u);
  }
  return units;
}

// With `ascending` false the list runs from level 60 down to 10, with true from 10 up to 60, so
// the two orders are exact reverses where nothing is away or outside the condition.
CharacterSortSettings InvestigationFormationSort(bool ascending) {
  return CharacterSortSettings(SortType::Level, nullptr, ascending);
}

std::vector<int32_t> InvestigationFormationIds(const std::vector<InvestigationCharacterCellData>& cells) {
  std::vector<int32_t> ids;
  for (const auto& c : cells) ids.push_back(c.UnitId());
  return ids;
}

// Hands back a reference into `cells`, so it shows later changes of the marks but must not outlive
// the vector. An absent id throws, which fails the test at once.
const InvestigationCharacterCellData& InvestigationFormationCell(const std::vector<InvestigationCharacterCellData>& cells,
                                                                 int32_t id) {
  for (const auto& c : cells)
    if (c.UnitId() == id) return c;
  throw std::runtime_error("no cell");
}

// The sorter reads the master units.
class InvestigationPartyFormation : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The rows repeat the ids and characters of InvestigationFormationUnits. Change both together,
    // or the sorter and the units disagree about who shares a character.
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    for (int id = 1; id <= 6; ++id)
      rows.push_back({{"unit_id", std::to_string(id)}, {"character_id", std::to_string(id <= 2 ? 101 : 100 + id)}});
    Install({master_testing::TableOf<MasterUnit>(rows)});
  }
};

TEST_F(InvestigationPartyFormation, InvestigationFormationListOrderAllowedFreeFirst) {
  // Allowed: 1, 2, 3, 4; away: 2 and 5.
  const auto cells = InvestigationPartyFormationRules::BuildCells(InvestigationFormationSort(false),
                                                                  InvestigationFormationUnits(), {1, 2, 3, 4, 0}, {2, 5});
  // Level order is 6, 5, 4, 3, 2, 1. The allowed keep that order as 4, 3, 2, 1, and away unit 2
  // drops behind 1; the rest are 6, then away 5. The 0 in the allowed list matches no unit.
  EXPECT_EQ(InvestigationFormationIds(cells), (std::vector<int32_t>{4, 3, 1, 2, 6, 5}))
      << "allowed and free, allowed and away, not allowed and free, not allowed and away";
  const auto& both = InvestigationFormationCell(cells, 5);
  EXPECT_TRUE(both.IsInvestigationNotCondition);
  EXPECT_TRUE(both.IsInvestigationProcess);
  InvestigationCellStateIcons icons;
  icons.tapGuard = true;
  icons.away = true;
  EXPECT_EQ(InvestigationStateIconsOf(both), icons) << "away, not the condition icon";
}

TEST_F(InvestigationPartyFormation, InvestigationFormationBlocksAFifthTapAndTheSameCharacter) {
  auto cells = InvestigationPartyFormationRules::BuildCells(InvestigationFormationSort(false), InvestigationFormationUnits(),
                                                            {1, 2, 3, 4, 5, 6}, {});
  InvestigationPartyFormationModel model;
  using R = InvestigationPartyFormationModel::SelectResult;
  // The entry passed in lies inside the same `cells` that Tap changes, just as it does in the
  // popup.
  auto tap = [&](int32_t id) {
    return InvestigationPartyFormationRules::Tap(cells, model, InvestigationFormationCell(cells, id));
  };

  EXPECT_EQ(tap(1), R::Added);
  EXPECT_TRUE(InvestigationFormationCell(cells, 2).IsInvestigationSameSelect) << "another unit of character 101";
  EXPECT_EQ(tap(2), std::nullopt) << "blocked";
  EXPECT_EQ(tap(1), R::Removed);
  EXPECT_FALSE(InvestigationFormationCell(cells, 2).IsInvestigationSameSelect) << "freed";

  // Unit 2 can join now because unit 1 has left. The four characters 101, 103, 104 and 105 fill
  // the party, so unit 6 is blocked by the count and not by its character.
  for (int32_t id : {2, 3, 4, 5}) EXPECT_EQ(tap(id), R::Added) << id;
  EXPECT_TRUE(InvestigationFormationCell(cells, 6).IsDontSelect);
  EXPECT_EQ(tap(6), std::nullopt) << "a fifth tap";
  EXPECT_EQ(model.GetPartyIdList(), (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(tap(3), R::Removed) << "a member is always tapped off";
  EXPECT_FALSE(InvestigationFormationCell(cells, 6).IsDontSelect);
  // Going straight to the model skips the marks in `cells`, so the limit is tested without the
  // list's own block. The party is 2, 4, 5 before this call and 2, 4, 5, 3 after it.
  EXPECT_EQ(model.SelectCharacter(InvestigationFormationCell(cells, 3)), R::Added);
  EXPECT_EQ(model.SelectCharacter(InvestigationFormationCell(cells, 6)), R::Full) << "the model refuses a fifth too";

  InvestigationPartyFormationModel two;
  two.SelectCharacter(InvestigationFormationCell(cells, 4));
  two.SelectCharacter(InvestigationFormationCell(cells, 6));
  EXPECT_EQ(two.GetPartyIdList(), (std::vector<int32_t>{4, 6, 0, 0}));
}

TEST_F(InvestigationPartyFormation, InvestigationFormationSortChangeKeepsTheChoice) {
  const auto units = InvestigationFormationUnits();
  auto cells = InvestigationPartyFormationRules::BuildCells(InvestigationFormationSort(false), units, {1, 2, 3, 4, 5, 6}, {});
  InvestigationPartyFormationModel model;
  InvestigationPartyFormationRules::Tap(cells, model, InvestigationFormationCell(cells, 1));
  InvestigationPartyFormationRules::Tap(cells, model, InvestigationFormationCell(cells, 4));

  // Building again from the same units gives entries without marks, while the model still holds
  // units 1 and 4 from the first list.
  auto resorted = InvestigationPartyFormationRules::BuildCells(InvestigationFormationSort(true), units, {1, 2, 3, 4, 5, 6}, {});
  EXPECT_EQ(InvestigationFormationIds(resorted), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(InvestigationFormationCell(resorted, 1).IsInvestigationEdit) << "fresh entries";
  InvestigationPartyFormationRules::ReapplySelection(resorted, model);
  EXPECT_TRUE(InvestigationFormationCell(resorted, 1).IsInvestigationEdit);
  EXPECT_TRUE(InvestigationFormationCell(resorted, 4).IsInvestigationEdit);
  EXPECT_TRUE(InvestigationFormationCell(resorted, 2).IsInvestigationSameSelect);
  EXPECT_EQ(model.GetPartyIdList(), (std::vector<int32_t>{1, 4, 0, 0})) << "choice order";

  // The argument is the model's own first entry, which the removal erases; it works because
  // `member` is taken by value. Unit 4 then moves up to the first place.
  InvestigationPartyFormationRules::RemoveFromSlot(resorted, model, model.SelectUnitInfoModels.front());
  EXPECT_EQ(model.GetPartyIdList(), (std::vector<int32_t>{4, 0, 0, 0}));
  EXPECT_FALSE(InvestigationFormationCell(resorted, 2).IsInvestigationSameSelect);
}

TEST_F(InvestigationPartyFormation, InvestigationFormationBonusCountText) {
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nInvestigationBonusItemCount,+{0} items\nInvestigationBonusItemNone,{0} items\n");
  // The function gets the members less one, so an empty party passes -1 and must read the same as
  // 0. Four members pass 3 and give "+3 items".
  struct Case {
    int32_t members;
    const char* text;
  } cases[] = {{0, "0 items"}, {1, "0 items"}, {2, "+1 items"}, {4, "+3 items"}};
  for (const auto& c : cases) EXPECT_EQ(InvestigationPartyFormationRules::BonusCountText(c.members - 1), c.text) << c.members;
}

}  // namespace
}  // namespace Ludra
