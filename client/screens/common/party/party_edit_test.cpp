// The party edit: swaps of units and equipment on the working copy, the mask as the only mark of
// an unsaved edit, the swap-source getters, ending an edit, and the sorter's view of the edit.
#include "client/screens/common/party/party_edit.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/common/party/testing/party_test_support.h"

namespace Ludra {
namespace {
using namespace party_testing;

// Each test starts with the player holding units 1 to 5 and the party `saved`, drives the edit
// through PartyEditSwapModel and reads the result from the screen manager's edit state.
class PartyEditTest : public PartyFixture {
 protected:
  void SetUp() override {
    PartyFixture::SetUp();
    // No equipment is given, so E1 and E3 in `saved` name nothing the player holds. `saved` is
    // declared last but is built with the fixture, before SetUp runs.
    Give({{1, 10, 1, 3, 100}, {2, 20, 1, 3, 100}, {3, 30, 1, 3, 100}, {4, 40, 1, 3, 100}, {5, 50, 1, 3, 100}}, {saved});
  }
  // Looked up on each call, because the screen manager's Initialize replaces the state and a
  // stored pointer would go on showing the old edit.
  std::shared_ptr<PartyEditState> State() { return LudraScreenManager::Instance()->PartyEditManagePresenter()->Model(); }
  // Returns a copy, so later swaps do not change a result already taken. An edit must be under
  // way: with none held the pointer is null.
  PartyInfo Working() { return *State()->EditingPartyInfo().Value(); }
  std::shared_ptr<UnitModel> Unit(int32_t id) {
    UnitInfo info;
    info.UnitId = id;
    info.Level = 1;
    return std::make_shared<UnitModel>(info);
  }
  // Touches `slot` of the party and chooses `unit` for it.
  void Choose(int32_t slot, int32_t unit) {
    // The source stays held after a swap, so without this the next touch would be logged as a
    // second source.
    State()->SetEditPartySwapSourceInfo(std::nullopt);  // the party screen clears it when it comes back
    PartyEditSwapModel::SetEditPartySwapSourceInfo(Working(), slot);
    PartyEditSwapModel::SetSwapDestinationUnitInfoModel(Unit(unit));
  }
  // Slot 1 has a missing equipment id and slot 3 an empty one, so the tests can tell the two
  // apart. Unit 0 leaves slot 3 empty, which makes the party blank.
  PartyInfo saved = Party(3, "Three", {{1, "E1"}, {2, std::nullopt}, {3, "E3"}, {0, ""}});
};

TEST_F(PartyEditTest, AChosenUnitSwapsWithItsSlotOrTakesOverTheSlotsEquipment) {
  PartyEditSwapModel::SetEditPartySwapSourceInfo(saved, 2);
  EXPECT_FALSE(MaskShown()) << "touching a slot changes nothing yet";
  // Unit 1 already sits in slot 0, so slots 0 and 2 trade contents: 1, 2, 3, 0 becomes 3, 2, 1, 0.
  PartyEditSwapModel::SetSwapDestinationUnitInfoModel(Unit(1));  // the leader, for slot 2
  EXPECT_EQ(SlotUnits(Working()), (std::vector<int32_t>{3, 2, 1, 0}));
  EXPECT_EQ(SlotEquips(Working()), (std::vector<std::string>{"E3", "<none>", "E1", ""})) << "equipment moves with its unit";
  EXPECT_TRUE(MaskShown());

  Choose(1, 5);  // not in the party
  EXPECT_EQ(SlotUnits(Working()), (std::vector<int32_t>{3, 5, 1, 0}));
  EXPECT_EQ(SlotEquips(Working()), (std::vector<std::string>{"E3", "<none>", "E1", ""})) << "the new unit keeps the slot's";
  EXPECT_TRUE(PartyEditSwapModel::IsBlankEditingParty());

  // Unit 2 is outside the party by now and replaces unit 5, giving 3, 2, 1, 0. Unit 1 then trades
  // slot 2 for slot 0, giving 1, 2, 3, 0 with E1 and E3 back in their places.
  Choose(1, 2);
  Choose(0, 1);  // back as saved
  EXPECT_TRUE(PartyUtility::IsEqualParty(Working(), saved));
  EXPECT_FALSE(MaskShown()) << "equal again: the edit mark goes";
  EXPECT_EQ(PartyEditSwapModel::GetEditPartyInfoModel()->PartyNo(), 3) << "the working copy stays held";
}

TEST_F(PartyEditTest, ChosenEquipmentIsTheUniqueIdOrTheEmptyString) {
  EquipmentInfo info;
  info.PlayerEquipmentId = "E7";
  info.EquipmentId = 1;
  PartyEditSwapModel::SetEditPartySwapSourceInfo(saved, 1);
  PartyEditSwapModel::SetSwapDestinationEquipInfoModel(std::make_shared<EquipmentInfoModel>(info));
  EXPECT_EQ(SlotEquips(Working())[1], "E7");
  EXPECT_TRUE(MaskShown());
  // Slot 1 is still the held source, so this second choice needs no new touch.
  PartyEditSwapModel::SetSwapDestinationEquipInfoModel(nullptr);  // taken off
  EXPECT_EQ(SlotEquips(Working())[1], "") << "the empty string, not a missing id";
  EXPECT_TRUE(MaskShown()) << "an empty id differs from the saved missing one";
}

TEST_F(PartyEditTest, SwapSourceGettersNameTheTouchedSlot) {
  PartyEditSwapModel::SetEditPartySwapSourceInfo(saved, 0);
  ASSERT_TRUE(PartyEditSwapModel::GetEditPartySwapSourceUnitInfoModel());
  EXPECT_EQ(PartyEditSwapModel::GetEditPartySwapSourceUnitInfoModel()->UnitId, 1);
  EXPECT_FALSE(PartyEditSwapModel::GetEditPartySwapSourceEquipInfoModel()) << "E1 is not held by the player";
  EXPECT_TRUE(PartyEditSwapModel::IsLeaderEditPartySwapSourceUnit());

  PartyEditSwapModel::SetEditPartySwapSourceInfo(saved, 3);
  EXPECT_TRUE(Logged("another was held")) << "a second source is logged and used";
  EXPECT_FALSE(PartyEditSwapModel::GetEditPartySwapSourceUnitInfoModel()) << "slot 3 is empty";
  EXPECT_FALSE(PartyEditSwapModel::IsLeaderEditPartySwapSourceUnit());
}

TEST_F(PartyEditTest, DestinationsWithoutASourceChangeNothing) {
  PartyEditSwapModel::SetEditPartyNameInfo(saved, "Renamed");
  EXPECT_TRUE(MaskShown());
  EXPECT_EQ(Working().PartyName, "Renamed");
  // The rename began an edit but touched no slot, so there is a working copy and no place to put
  // the unit.
  PartyEditSwapModel::SetSwapDestinationUnitInfoModel(Unit(5));
  EXPECT_TRUE(Logged("without a slot"));
  PartyEditSwapModel::SetSwapDestinationEquipInfoModel(nullptr);
  EXPECT_EQ(SlotUnits(Working()), SlotUnits(saved));
  EXPECT_EQ(SlotEquips(Working()), SlotEquips(saved));
}

TEST_F(PartyEditTest, TouchingAnotherPartyMakesItTheTargetAndEndingDropsEverything) {
  PartyEditSwapModel::SetEditPartyNameInfo(saved, "Renamed");
  const PartyInfo other = Party(5, "Five", {{4, ""}, {0, ""}, {0, ""}, {0, ""}});
  // The mask now compares against party 5, so party 3's unsaved rename no longer keeps it shown.
  PartyEditSwapModel::SetEditPartySwapSourceInfo(other, 0);
  EXPECT_EQ(State()->EditTargetPartyInfo()->PartyNo, 5);
  EXPECT_FALSE(MaskShown()) << "party 5 untouched equals its target";

  PartyEditSwapModel::SetSwapDestinationUnitInfoModel(Unit(5));
  ASSERT_TRUE(MaskShown());
  PartyEditSwapModel::EndEditParty();
  EXPECT_FALSE(MaskShown());
  EXPECT_FALSE(State()->EditingPartyInfo().Value());
  EXPECT_FALSE(State()->EditTargetPartyInfo());
  EXPECT_FALSE(State()->EditPartySwapSource());
  EXPECT_FALSE(PartyEditSwapModel::GetEditPartyInfoModel()) << "the sorter sees no edit";

  // Ending twice must be harmless: the first call has already dropped the edit and hidden the
  // mask.
  PartyEditSwapModel::EndEditParty();  // with the mask hidden
  EXPECT_FALSE(MaskShown());
}

TEST_F(PartyEditTest, TheScreenManagersInitializeStartsAFreshEdit) {
  PartyEditSwapModel::SetEditPartySwapSourceInfo(saved, 1);
  // Holding the old state keeps it alive, so the new one cannot reuse its address and the pointers
  // must differ.
  auto before = State();
  LudraScreenManager::Instance()->Initialize();
  EXPECT_NE(State(), before);
  EXPECT_FALSE(State()->EditingPartyInfo().Value());
  // Slot 1 was touched in the old state only. The fresh state has no source, so the choice is
  // logged instead of applied.
  PartyEditSwapModel::SetSwapDestinationUnitInfoModel(Unit(5));
  EXPECT_TRUE(Logged("without a slot")) << "the new manager is bound; the old state is not";
  // The selection model starts with no party chosen and wraps the record it is given.
  auto party = std::make_shared<PartyInfo>();
  PartyEditSelectionModel selection(party);
  EXPECT_EQ(selection.SelectedPartyIndex, -1);
  // Compares pointers, not contents: the model must share the caller's record.
  EXPECT_EQ(selection.EditingPartyInfoModel.PartyInfo(), party);
}

}  // namespace
}  // namespace Ludra
