/*
 * Checks the shared equipment rules against fixture master data and a player record that the tests
 * edit in place. The utility reads that record again when called, so a test can change a field and
 * simply repeat the call. Expected results such as the 50-slot cap and the 100-stone price depend
 * on the installed tables and must change with them.
 */
#include "client/features/equipment/equip_utility.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/equip_reinforce_model.h"
#include "client/features/equipment/testing/equipment_test_tables.h"

namespace Ludra {
namespace {

using equipment_testing::Piece;

class EquipUtilityTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    Install(equipment_testing::EquipmentTables());
  }
  // Counts error entries in the whole log of the test world, so an unrelated error raised earlier
  // in the same test would be included.
  size_t UtilityErrors() const {
    return static_cast<size_t>(std::count_if(world_->logs().begin(), world_->logs().end(),
                                             [](const auto& l) { return l.type == engine::LogType::Error; }));
  }
  // Builds a party with one slot per entry, in order; a nullopt entry leaves the slot without an
  // equipment id.
  static PartyInfo Party(int32_t no, std::vector<std::optional<std::string>> worn) {
    PartyInfo p;
    p.PartyNo = no;
    p.PartySlotInfoList.emplace();
    for (auto& id : worn) {
      PartySlotInfo s;
      s.PlayerEquipmentId = id;
      p.PartySlotInfoList->push_back(s);
    }
    return p;
  }
};

TEST_F(EquipUtilityTest, CautionRaritiesAreThreeToFive) {
  const std::vector<std::pair<int32_t, bool>> cases = {{0, false}, {1, false}, {2, false}, {3, true},
                                                       {4, true},  {5, true},  {6, false}};
  for (auto [rarity, caution] : cases) EXPECT_EQ(EquipUtility::IsCautionRarity(rarity), caution) << rarity;
  EXPECT_EQ(EquipUtility::RarityStarString(0), "");
  EXPECT_EQ(EquipUtility::RarityStarString(6), "");
  // One error for rarity 0 and one for 6; the caution check logs nothing.
  EXPECT_EQ(UtilityErrors(), 2u);
}

TEST_F(EquipUtilityTest, PartyEquipmentListedOnceInPartyOrder) {
  // Ids repeat both within party 1 and across the two parties, so the first appearance decides the
  // place of each.
  DataManager::MutablePlayerData().PartyList = {Party(1, {"b", "a", "b", ""}), Party(2, {"", "c", "a"})};
  EXPECT_EQ(EquipUtility::GetPartyUnitEquipmentList(), (std::vector<std::string>{"b", "a", "", "c"}));
  // Worn in any party's slot; an empty slot's value names no piece.
  for (const auto& [id, worn] : std::vector<std::pair<std::string, bool>>{{"a", true}, {"c", true}, {"d", false}, {"", false}})
    EXPECT_EQ(EquipUtility::IsEquipEdit(id), worn) << id;
}

TEST_F(EquipUtilityTest, ExtensionLimitAndStonesAgainstTheConfig) {
  // Config: at most 50 bought, 100 stones an extension.
  auto& player = DataManager::MutablePlayerData();
  struct Case {
    int32_t purchased, free, paid;
    bool extend, purchase;
  };
  // 100 stones split over both balances are enough and 99 are one short; at 50 bought the limit
  // says no while the stones still say yes, as the two checks are independent.
  for (const Case& c : {Case{40, 60, 40, true, true}, Case{49, 99, 0, true, false}, Case{50, 0, 100, false, true}}) {
    player.PlayerInfo.PurchaseEquipmentLimit = c.purchased;
    player.StoneInfo.Free = c.free;
    player.StoneInfo.Paid = c.paid;
    EXPECT_EQ(EquipUtility::IsEquipmentLimitExtend(), c.extend) << c.purchased;
    EXPECT_EQ(EquipUtility::IsPurchaseEquipmentExtend(), c.purchase) << c.free << "+" << c.paid;
  }
}

TEST_F(EquipUtilityTest, ProtectedPiecesLeaveTheSelection) {
  auto& player = DataManager::MutablePlayerData();
  player.EquipmentList = {Piece("p1", equipment_testing::kSword3), Piece("p2", equipment_testing::kSpear3),
                          Piece("p3", equipment_testing::kCrown5)};
  // The cells are made once and not rebuilt; removal matches their ids against a lock list read
  // afresh from the player record.
  EquipReinforceMaterialMap selection;
  for (const auto& m : EquipUtility::CreatePlayerEquipDataModelList())
    selection[m->UniqueEquipId()] = EquipReinforceIconCellData::CreateScrollViewCellData(m, false);
  EquipUtility::RemoveLocklEquipDataList(selection);
  EXPECT_EQ(selection.size(), 3u);  // none protected: unchanged
  // Protected twice over (toggled on, off, on): the record the list is built from decides.
  player.EquipmentList[1].ProtectFlg = 1;
  player.EquipmentList[2].ProtectFlg = 1;
  player.EquipmentList[2].ProtectFlg = 0;
  EquipUtility::RemoveLocklEquipDataList(selection);
  // The flag of p3 ended at 0, so p2 is the one entry to go.
  EXPECT_EQ(selection.size(), 2u);
  EXPECT_EQ(selection.count("p2"), 0u);
}

}  // namespace
}  // namespace Ludra
