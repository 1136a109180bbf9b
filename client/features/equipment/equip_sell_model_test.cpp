/*
 * Checks the sell pick, its gold total, the confirmation text and the recommended rows without
 * building a screen. The fixture installs master tables and a short text table, then creates the
 * director the tests call. Pick tests send cells through OnEquipIconClicked and watch the gold
 * model, while the text test fills the map directly because ConfirmationText reads nothing else.
 * The recommended rows and the rebuild test start from the player's data instead.
 */
#include "client/features/equipment/equip_sell_model.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/equip_utility.h"
#include "client/features/equipment/testing/equipment_test_tables.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

using namespace equipment_testing;  // NOLINT: the fixture's ids read as names

class EquipSellTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Two more rarities of ordinary pieces, and a second sell material named like the first.
    using master_testing::TableOf;
    auto tables = EquipmentTables();
    // The table is found by its name and extended in place, which has to happen before Install
    // hands the tables over.
    for (auto& t : tables)
      if (t.name == TableOf<MasterEquipment>({}).name) {
        auto extra = TableOf<MasterEquipment>({{{"equipment_id", "110"}, {"name", "Rusty"}, {"type", "1"}, {"rarity", "1"}},
                                               {{"equipment_id", "111"}, {"name", "Plain"}, {"type", "1"}, {"rarity", "2"}},
                                               {{"equipment_id", "302"}, {"name", "Equip301"}, {"type", "3"}, {"rarity", "2"}},
                                               {{"equipment_id", "303"}, {"name", "Gem"}, {"type", "3"}, {"rarity", "2"}}});
        t.rows.insert(t.rows.end(), extra.rows.begin(), extra.rows.end());
      }
    Install(tables);
    // The alert text starts with a space because ConfirmationText appends it with no separator.
    // Star texts exist for 3 to 5 only, the rarities that can be named in a warning.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nEquipSellConfirmationText,Sell {0} for {1}?\nEquipSellConfirmationTextAlert, ({0})\n"
                            "EquipRarityStar3,3*\nEquipRarityStar4,4*\nEquipRarityStar5,5*\n");
    // A component is created through a game object; the fixture keeps a plain pointer and does not
    // delete it.
    director = engine::GameObject::Create("Director")->AddComponent<EquipSellDirector>();
  }
  // The cell is built for no particular screen, so IsGrayout is false even for a locked or worn
  // piece. The refusals tested below come from the handler's own check.
  std::shared_ptr<EquipIconCellData> Cell(const std::string& id, int32_t equipId, int32_t level = 1, bool locked = false,
                                          bool worn = false) {
    auto cell = EquipIconCellData::CreateScrollViewCellDataList(
        {std::make_shared<EquipmentInfoModel>(Piece(id, equipId, level, 0, 0, locked))})[0];
    cell->IsEdit = worn;
    return cell;
  }
  EquipSellDirector* director = nullptr;
  EquipSellGoldModel gold;
};

// Handler tests: the director's answer to an icon press, with no screen built.
TEST_F(EquipSellTest, PickHandlerAloneFollowsTheTotalAndGreyPiecesStayOut) {
  std::vector<int32_t> seen;
  auto sub = gold.SellGold().Subscribe([&](int32_t v) { seen.push_back(v); });
  auto sword = Cell("a", kSword3, 3), locked = Cell("b", kSword3, 1, true), worn = Cell("c", kSpear3, 1, false, true);
  EXPECT_FALSE(director->OnEquipIconClicked(locked, gold));
  EXPECT_FALSE(director->OnEquipIconClicked(worn, gold));
  EXPECT_TRUE(director->OnEquipIconClicked(sword, gold));  // 300 + 2·10
  EXPECT_TRUE(sword->IsSellTarget);
  EXPECT_EQ(gold.SellGold().Value(), 320);
  EXPECT_TRUE(director->CheckSelectedEquip("a"));
  director->OnEquipIconClicked(sword, gold);
  EXPECT_EQ(gold.SellGold().Value(), 0);
  EXPECT_TRUE(director->SellDataList().empty());
  // The gold model notifies even for an unchanged value, so a refused tap that reached it would
  // show as another 0. There is none: only the subscription and the two accepted taps appear.
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 320, 0}));
}

// The map runs in id order, so the id prefixes decide which rarity is met first. The second and
// third cases hold the same two pieces in opposite order and must give the same text.
TEST_F(EquipSellTest, ConfirmationWarnsWithTheHighestRarityWhateverTheOrder) {
  struct Case {
    std::vector<std::pair<std::string, int32_t>> pick;
    std::string text;
  };
  // The totals follow from 300 for the sword, 400 for the shield and 500 for the crown: 400 + 300
  // = 700, and all three make 1,200. Rarities 1 and 2 alone bring no warning.
  const Case cases[] = {
      {{{"r1", 110}, {"r2", 111}}, "Sell 2 for 300?"},
      {{{"a4", kShield4}, {"b3", kSword3}}, "Sell 2 for 700? (4*)"},
      {{{"a3", kSword3}, {"b4", kShield4}}, "Sell 2 for 700? (4*)"},
      {{{"a5", kCrown5}, {"b4", kShield4}, {"c3", kSword3}}, "Sell 3 for 1,200? (5*)"},
      {{{"a3", kSword3}, {"z5", kCrown5}}, "Sell 2 for 800? (5*)"},
  };
  for (const Case& c : cases) {
    // Empties the pick left by the previous case; without it the counts and prices would add up
    // from case to case.
    director->Initialize();
    for (const auto& [id, equip] : c.pick) director->SellDataList()[id] = Cell(id, equip);
    EXPECT_EQ(director->ConfirmationText(), c.text);
  }
}

TEST_F(EquipSellTest, RecommendedRowsGroupNamesInRarityOrder) {
  auto& player = DataManager::MutablePlayerData();
  PartyInfo party;
  party.PartySlotInfoList = std::vector<PartySlotInfo>(1);
  (*party.PartySlotInfoList)[0].PlayerEquipmentId = "worn";
  player.PartyList = {party};
  EXPECT_TRUE(EquipSellRecommendedSellCellData::Candidates().empty());
  player.EquipmentList = {Piece("gem", 303),        Piece("bar2", 302),
                          Piece("bar1", kGoldBar2), Piece("locked", kGoldBar2, 1, 0, 0, true),
                          Piece("worn", kGoldBar2), Piece("sword", kSword3)};
  auto candidates = EquipSellRecommendedSellCellData::Candidates();
  // Of six pieces the locked one, the worn one and the sword, which is no sell material, fall out.
  ASSERT_EQ(candidates.size(), 3u);
  auto rows = EquipSellRecommendedSellCellData::CreateEquipSellRecommendedSellScrollViewCellData(candidates);
  ASSERT_EQ(rows.size(), 2u);
  // 301 and 302 share a name: one row of two, placed where 301 (the lower id) sorts.
  EXPECT_EQ(rows[0].EquipName, "Equip301");
  EXPECT_EQ(rows[0].Count, 2);
  // Gem leads the player's list, but at equal rarity its id 303 sorts after 302.
  EXPECT_EQ(rows[1].EquipName, "Gem");
  EXPECT_EQ(rows[1].Count, 1);
}

TEST_F(EquipSellTest, PickHandlerAloneSurvivesARebuildAndDropsProtectedPieces) {
  auto& player = DataManager::MutablePlayerData();
  player.EquipmentList = {Piece("a", kSword3), Piece("b", kSpear3)};
  auto cells = EquipIconCellData::CreateScrollViewCellDataList(PlayerManager::PlayerModel().GetEquipInfoModelList());
  for (auto& c : cells) director->OnEquipIconClicked(c, gold);
  auto rebuilt = EquipIconCellData::CreateScrollViewCellDataList(PlayerManager::PlayerModel().GetEquipInfoModelList());
  director->UpdateDataList(rebuilt);
  // The rebuilt list has new cell objects. A pick still holding the old ones would set its marks
  // on cells that are no longer shown.
  EXPECT_EQ(director->SellDataList().at("a"), rebuilt[0]);
  // Protected on the information screen: it leaves the pick handed back, and the total with it.
  player.EquipmentList[1].ProtectFlg = 1;
  // A separate map is needed, because Initialize empties the director's own before reading the one
  // it is given.
  EquipSellPickMap handedBack = director->SellDataList();
  EquipUtility::RemoveLocklEquipDataList(handedBack);
  director->Initialize(&handedBack);
  // Initialize does not touch the gold, which still includes b; setting it from TotalPrice leaves
  // the 300 of a alone.
  gold.SetSellGold(director->TotalPrice());
  EXPECT_EQ(director->SellDataList().size(), 1u);
  EXPECT_EQ(gold.SellGold().Value(), 300);
}

}  // namespace
}  // namespace Ludra
