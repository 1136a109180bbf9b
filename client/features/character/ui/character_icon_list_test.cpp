// The character icon lists: the sort flags each screen asks for, the strengthen list's greying,
// tap rule and hand-over, and the character select's list, marks and tap against the one party
// edit (units of one character may not stand twice; a member chosen for another slot swaps).
#include "client/features/character/ui/character_icon_list.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/core/log/localization.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "client/screens/common/party/party_edit.h"
#include "client/screens/common/party/testing/party_test_support.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {
using namespace party_testing;

std::vector<int32_t> Ids(const CharacterListCells& cells) {
  std::vector<int32_t> out;
  for (const auto& c : cells) out.push_back(c.UnitInfoModel()->UnitId);
  return out;
}
std::vector<int32_t> Ids(const std::vector<std::shared_ptr<UnitModel>>& units) {
  std::vector<int32_t> out;
  for (const auto& u : units) out.push_back(u->UnitId);
  return out;
}
// The reference points into the list passed in, so that list must outlive it. A missing unit
// throws, which fails the test with its id.
const CharacterListIconScrollCellData& Cell(const CharacterListCells& cells, int32_t unitId) {
  for (const auto& c : cells)
    if (c.UnitInfoModel()->UnitId == unitId) return c;
  throw std::runtime_error("unit not listed: " + std::to_string(unitId));
}

// A screen without a character list has no flags at all (nullopt), which is not the same as a list
// whose flags are all off.
TEST(CharacterListSortFlags, EachListScreenAsksItsOwnFlags) {
  using F = CharacterListSortFlags;
  struct Case {
    ScreenName screen;
    std::optional<F> flags;
  };
  for (const Case& c :
       {Case{ScreenName::CharacterListScreen, F{}}, Case{ScreenName::CharacterSkillStrengthenListScreen, F{}},
        Case{ScreenName::CharacterStrengthenListScreen, F{false, false, false, true}},
        Case{ScreenName::CharacterSelectScreen, F{true, false, true, false}}, Case{ScreenName::MyPageScreen, std::nullopt}})
    EXPECT_EQ(CharacterIconListRules::SortFlags(c.screen), c.flags) << ScreenNameText(c.screen);
  EXPECT_EQ(CharacterSelectRules::BackgroundId(true), 16);
  EXPECT_EQ(CharacterSelectRules::BackgroundId(false), 1);
}

// Rarity 3 caps at level 5 with no limit break left, so a level-5 unit is fully grown. Units:
// 1 and 2 of character 10, 3 and 4 of character 20, 5 of 30, 6 of 40 (level 5), levels 1–5.
class CharacterIconListFixture : public PartyFixture {
 protected:
  // Each row begins with the unit id and character id and ends with the level: unit 3 is of
  // character 20 at level 4. The saved party comes from its member initialiser, so it is ready
  // before SetUp hands it over.
  void SetUp() override {
    PartyFixture::SetUp();
    Give({{1, 10, 1, 3, 100, 0, 0, 0, 2},
          {2, 10, 1, 3, 100, 0, 0, 0, 1},
          {3, 20, 2, 3, 100, 0, 0, 0, 4},
          {4, 20, 2, 3, 100, 0, 0, 0, 3},
          {5, 30, 3, 3, 100, 0, 0, 0, 1},
          {6, 40, 4, 3, 100, 0, 0, 0, 5}},
         {saved},
         {master_testing::TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "0"}}}),
          master_testing::TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "0"}, {"level_max", "5"}}})});
  }
  // Takes the flags from the rules under test, so the sort matches the screen's own. The optional
  // is read unchecked: pass only a screen that has flags, which rules out MyPageScreen.
  static CharacterSortSettings ByLevel(ScreenName screen, bool ascending = false) {
    const CharacterListSortFlags f = *CharacterIconListRules::SortFlags(screen);
    return CharacterSortSettings(SortType::Level, nullptr, ascending, f.IsPartyEditedCheck, f.IsAsCendingPartyEdited,
                                 f.IsPartyEditing, f.IsLimitBreakMaxLevelMaxLowPriority);
  }
  // Returns a copy of the party being edited, so read it again after a tap to see the change.
  PartyInfo Working() { return *LudraScreenManager::Instance()->PartyEditManagePresenter()->Model()->EditingPartyInfo().Value(); }
  // Sets the slot whose member is to be replaced. CharacterSelectRules::Fill takes no slot
  // argument, so call this first: the list depends on it.
  void Touch(int32_t slot) { PartyEditSwapModel::SetEditPartySwapSourceInfo(saved, slot); }
  // Slot 0 unit 1 (character 10), slot 1 unit 5 (30), slot 2 unit 3 (20), slot 3 empty.
  PartyInfo saved = Party(1, "One", {{1, "E1"}, {5, std::nullopt}, {3, "E3"}, {0, ""}});
};

TEST_F(CharacterIconListFixture, CharacterListShowsEveryUnitByTheChosenSortAndHandsThatOrderOn) {
  CharacterListCells cells =
      CharacterIconListRules::Fill(ByLevel(ScreenName::CharacterListScreen), ScreenName::CharacterListScreen);
  // Level descending, then rarity (equal), attribute (none), character, unit id ascending.
  EXPECT_EQ(Ids(cells), (std::vector<int32_t>{6, 3, 4, 1, 2, 5}));
  for (const auto& c : cells) {
    EXPECT_EQ(c.SortType(), SortType::Level);
    EXPECT_FALSE(c.IsOverlay()) << "the fully grown are greyed only on the strengthen list";
    EXPECT_TRUE(c.IsClickable());
    EXPECT_FALSE(c.IsEdit());
  }
  EXPECT_EQ(Ids(CharacterIconListRules::InformationList(cells)), Ids(cells)) << "information pages follow the list";

  CharacterSortSettings byHp(SortType::Hp, nullptr, false);
  cells = CharacterIconListRules::Fill(byHp, ScreenName::CharacterListScreen);
  for (const auto& c : cells) EXPECT_EQ(c.SortType(), SortType::Hp) << "the value under every icon follows the sort";
}

TEST_F(CharacterIconListFixture, CharacterListOfAPlayerWithoutUnitsIsEmpty) {
  DataManager::MutablePlayerData().UnitList.clear();
  EXPECT_TRUE(CharacterIconListRules::Fill(ByLevel(ScreenName::CharacterListScreen), ScreenName::CharacterListScreen).empty());
}

TEST_F(CharacterIconListFixture, CharacterStrengthenListGreysTheFullyGrownLastAndLeavesThemOutOfTheHandOver) {
  const ScreenName screen = ScreenName::CharacterStrengthenListScreen;
  CharacterListCells cells = CharacterIconListRules::Fill(ByLevel(screen), screen);
  // Unit 6 has the highest level but goes behind even the level-1 units 2 and 5. This is an assert
  // because the checks below rely on unit 6 being the last cell and unit 3 the first.
  ASSERT_EQ(Ids(cells), (std::vector<int32_t>{3, 4, 1, 2, 5, 6})) << "unit 6 would be first by level";
  const auto& grown = cells.back();
  EXPECT_TRUE(grown.IsOverlay());
  EXPECT_FALSE(grown.IsClickable()) << "a tap is ignored; the long press still reaches the screen";
  EXPECT_FALSE(cells.front().IsOverlay());
  EXPECT_TRUE(cells.front().IsClickable());
  // Two lists come from the same cells: the one for strengthening drops unit 6, the one for the
  // information pages keeps it.
  EXPECT_EQ(Ids(CharacterIconListRules::StrengthenList(cells)), (std::vector<int32_t>{3, 4, 1, 2, 5}));
  EXPECT_EQ(Ids(CharacterIconListRules::InformationList(cells)), (std::vector<int32_t>{3, 4, 1, 2, 5, 6}));
}

TEST_F(CharacterIconListFixture, CharacterSelectForAFilledSlotOffersEveryOtherUnitWithItsMarks) {
  Touch(0);  // unit 1 of character 10
  CharacterListCells cells = CharacterSelectRules::Fill(ByLevel(ScreenName::CharacterSelectScreen));
  // The party's other members first in slot order (5, 3), then by level; unit 1 is not offered.
  EXPECT_EQ(Ids(cells), (std::vector<int32_t>{5, 3, 6, 4, 2}));
  struct Mark {
    int32_t unit;
    bool edit, sameCharacter;
  };
  // A unit already in the party is marked but can still be tapped, as it may swap slots. It is a
  // clash of characters that greys a cell and stops the tap.
  for (const Mark& m :
       {Mark{5, true, false}, Mark{3, true, false}, Mark{6, false, false}, Mark{4, false, true},  // character 20 stands in slot 2
        Mark{2, false, false}})  // character 10 may replace its own unit
  {
    const auto& c = Cell(cells, m.unit);
    EXPECT_EQ(c.IsEdit(), m.edit) << m.unit;
    EXPECT_EQ(c.IsEqualCharacterIdEdited(), m.sameCharacter) << m.unit;
    EXPECT_EQ(c.IsOverlay(), m.sameCharacter) << m.unit;
    EXPECT_EQ(c.IsClickable(), !m.sameCharacter) << m.unit;
  }
  EXPECT_FALSE(Cell(cells, 6).IsOverlay()) << "the fully grown are selectable here";
}

TEST_F(CharacterIconListFixture, CharacterSelectForAnEmptySlotRemovesNoUnitAndGreysEveryPartyCharacter) {
  // Slot 3 is empty, so no unit leaves the party and units 1, 5 and 3 stay listed. Units 2 and 4
  // share characters 10 and 20 with units 1 and 3, so neither can join.
  Touch(3);
  // Ascending order turns round only the units outside the party: levels 1, 3 and 5 give 2, 4, 6.
  CharacterListCells cells = CharacterSelectRules::Fill(ByLevel(ScreenName::CharacterSelectScreen, true));
  EXPECT_EQ(Ids(cells), (std::vector<int32_t>{1, 5, 3, 2, 4, 6})) << "members first in slot order, then level ascending";
  for (int32_t unit : {1, 5, 3}) EXPECT_TRUE(Cell(cells, unit).IsEdit()) << unit;
  for (int32_t unit : {2, 4}) EXPECT_TRUE(Cell(cells, unit).IsEqualCharacterIdEdited()) << unit;
  EXPECT_FALSE(Cell(cells, 6).IsEqualCharacterIdEdited());
}

// A handler test: the select rules' answer to a cell tap, with no screen built.
TEST_F(CharacterIconListFixture, CharacterSelectTapHandlerRefusesASecondUnitOfAPartyCharacterAndSwapsAMember) {
  // The refusal opens a real popup, so the templates are registered first. The template path is
  // static and would stay changed for later tests; the restoring object puts it back even when the
  // assert below leaves the test early.
  Zel::UI::RegisterUiFrameworkTemplates();
  Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
  struct RestorePopupRoot {
    ~RestorePopupRoot() { Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject"; }
  } restore;
  Popups::RegisterCommonPopupTemplates();
  Touch(0);
  CharacterListCells cells = CharacterSelectRules::Fill(ByLevel(ScreenName::CharacterSelectScreen));
  int backs = 0;
  // Unit 4 is of character 20, like unit 3 in slot 2, so the tap returns false and the back
  // callback does not run.
  EXPECT_FALSE(CharacterSelectRules::OnCellTapped(Cell(cells, 4), [&] { ++backs; }));
  EXPECT_EQ(backs, 0) << "the refusal stays on the screen";
  Popups::LudraSimplePopup* shown = nullptr;
  // Polls over world ticks until a popup of this type is Active, since one that merely exists may
  // still be opening.
  world_->TickUntil(
      [&] {
        for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
          if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) shown = p;
        return shown != nullptr;
      },
      600);
  ASSERT_NE(shown, nullptr) << "the refusal popup opens";
  EXPECT_EQ(shown->TitleText(), Localization::Get("PartyEditNotSelectEqualCharacterPopupTitleText"));
  EXPECT_EQ(shown->Text(), Localization::Get("PartyEditNotSelectEqualCharacterPopupText"));
  EXPECT_EQ(shown->OkButtonText(), Localization::Get("ConfirmText"));
  EXPECT_EQ(shown->OkButtonFrameType(), ButtonFrameType::Positive);
  EXPECT_FALSE(MaskShown()) << "the party stays as it was";

  EXPECT_TRUE(CharacterSelectRules::OnCellTapped(Cell(cells, 3), [&] { ++backs; }));
  EXPECT_EQ(backs, 1);
  // Slot 0 held unit 1 and slot 2 held unit 3, so {1, 5, 3, 0} becomes {3, 5, 1, 0}. Slot 1 and
  // the empty slot are untouched.
  EXPECT_EQ(SlotUnits(Working()), (std::vector<int32_t>{3, 5, 1, 0})) << "the member swaps with the touched slot";
  EXPECT_EQ(SlotEquips(Working()), (std::vector<std::string>{"E3", "<none>", "E1", ""})) << "equipment moves with its unit";
  EXPECT_TRUE(MaskShown());
}

}  // namespace
}  // namespace Ludra
