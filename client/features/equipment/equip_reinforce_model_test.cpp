/*
 * Checks the reinforcement preview against small master tables, with no screen built. The usual
 * path is SetBaseEquip, then rows put into the selection, then UpdateAfterEquipModel, whose result
 * is read from AfterEquipModel. The selection is a plain map, so writing to it recomputes nothing:
 * a test that changes it must run the update again before it reads the preview. The later tests
 * cover the browse list, the selection shared through the director, and the marks taken from the
 * player's data.
 */
#include "client/features/equipment/equip_reinforce_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/testing/equipment_test_tables.h"

namespace Ludra {
namespace {

using namespace equipment_testing;  // NOLINT: the fixture's ids read as names

class EquipReinforceModelTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    Install(EquipmentTables());
  }
  // Counts every Error in the world's log, whatever raised it, so a test that expects an exact
  // number must cause no other error.
  size_t ReinforceErrors() const {
    return static_cast<size_t>(std::count_if(world_->logs().begin(), world_->logs().end(),
                                             [](const auto& l) { return l.type == engine::LogType::Error; }));
  }
  // Makes a new model on each call. The shared_ptr comparisons below therefore test for the same
  // object, not for equal contents: two pieces made with one id still differ.
  static std::shared_ptr<EquipmentInfoModel> M(const std::string& id, int32_t equipId, int32_t level = 1, int32_t limitBreak = 0,
                                               int32_t exp = 0) {
    return std::make_shared<EquipmentInfoModel>(Piece(id, equipId, level, limitBreak, exp));
  }
  // Writes straight into the map, so a second piece with the same id replaces the first; the
  // director's AddMaterialDataList would keep the first.
  void Select(const std::shared_ptr<EquipmentInfoModel>& m) {
    model_.MaterialDataList()[m->UniqueEquipId()] = EquipReinforceIconCellData::CreateScrollViewCellData(m, false);
  }
  EquipReinforceScreenModel model_;
};

TEST_F(EquipReinforceModelTest, NothingSelectedCostsNothingAndPreviewsTheBase) {
  auto base = M("base", kSword3, 3);
  model_.SetBaseEquip(base);
  model_.UpdateAfterEquipModel();
  EXPECT_EQ(model_.GetCostCalc(), 0);
  // With no material the preview is the base object itself, not a copy of it.
  EXPECT_EQ(model_.AfterEquipModel, base);
}

TEST_F(EquipReinforceModelTest, CostIsTheMaterialsUpgradeCostAndExperienceGrowsWithTheirLevel) {
  model_.SetBaseEquip(M("base", kSpear3));
  auto sword = M("m1", kSword3, 3), ore = M("m2", kOre3);
  EXPECT_EQ(sword->UpgradeExp(), 160);  // 50·3 + 5·(3 − 1)
  EXPECT_EQ(ore->UpgradeExp(), 500);
  Select(sword);
  Select(ore);
  EXPECT_EQ(model_.GetCostCalc(), 350);  // 100·3 + 50, whatever the levels
  model_.UpdateAfterEquipModel();
  EXPECT_EQ(model_.AfterEquipModel->CurrentLevel(), 7);  // 660 experience at 100 a level
  // Experience is what remains within the reached level: six steps from level 1 to 7 spend 600 of
  // the 660.
  EXPECT_EQ(model_.AfterEquipModel->Experience(), 60);
}

// A copy of the base's equipment passes on its own limit break count, and the sum is held at the
// maximum of 4. The flag tells that materials go beyond that maximum, which the clamped preview
// alone cannot show.
TEST_F(EquipReinforceModelTest, LimitBreakFromTheSameEquipmentUpToTheMaximum) {
  model_.SetBaseEquip(M("base", kSword3));
  Select(M("same2", kSword3, 1, 2));
  Select(M("other3", kSpear3, 1, 3));  // another equipment gives none
  model_.UpdateAfterEquipModel();
  EXPECT_EQ(model_.AfterEquipModel->LimitBreak(), 2);
  EXPECT_FALSE(model_.IsAboveLimitBreakMaxAfterReinforce());
  Select(M("same3", kSword3, 1, 3));
  // Now 2 + 3 = 5 steps are offered to a base at 0, so the flag turns true and the preview stays
  // at 4.
  model_.UpdateAfterEquipModel();
  EXPECT_TRUE(model_.IsAboveLimitBreakMaxAfterReinforce());
  EXPECT_EQ(model_.AfterEquipModel->LimitBreak(), 4);
  Select(M("zero", kSword3, 1, 0));
  // Being the same equipment is not enough: a copy at limit break 0 adds no step.
  EXPECT_EQ(EquipReinforceScreenModel::GetLimitBreakCountMaterial(*model_.SelectedBaseEquipModel, *M("z", kSword3)), 0);
}

TEST_F(EquipReinforceModelTest, LevelWalkStopsAtThePresentCapKeepingTheSurplus) {
  model_.SetBaseEquip(M("base", kSword3, 8, 0));  // cap 10 at limit break 0
  Select(M("ore", kOre3));                        // 500: enough for five levels
  Select(M("same", kSword3, 1, 1));               // raises the limit break, not this preview's cap
  model_.UpdateAfterEquipModel();
  EXPECT_EQ(model_.AfterEquipModel->CurrentLevel(), 10);
  // Ore and sword bring 650, and the two levels from 8 to 10 take 200. The remaining 450 stays on
  // the piece although it is more than one level's requirement.
  EXPECT_EQ(model_.AfterEquipModel->Experience(), 500 + 150 - 200);
  // The base itself is still level 8; the answer is true because of what the selection adds.
  EXPECT_TRUE(model_.IsLevelMaxCurrentBaseEquipLimit());
  // Already at the cap: the walk does not run, the experience is added.
  model_.MaterialDataList().clear();
  model_.SetBaseEquip(M("capped", kSword3, 10, 0, 30));
  EXPECT_TRUE(model_.IsSelectedLevelMax());
  Select(M("ore", kOre3));
  model_.UpdateAfterEquipModel();
  EXPECT_EQ(model_.AfterEquipModel->CurrentLevel(), 10);
  // 30 already held plus 500 from the ore; at the cap no part of it is spent.
  EXPECT_EQ(model_.AfterEquipModel->Experience(), 530);
}

TEST_F(EquipReinforceModelTest, MissingOrZeroRequirementEndsTheWalkLoggedOnce) {
  using master_testing::TableOf;
  // Level 1 asks for 100 and level 2 for 0. From 500 experience the walk pays 100, reaches level 2
  // and must end there with 400 left: a zero requirement would let it climb without spending
  // anything.
  Install(EquipmentTables({TableOf<MasterEquipmentRarityLevel>(
      {{{"rarity", "3"}, {"level", "1"}, {"exp_max", "100"}}, {{"rarity", "3"}, {"level", "2"}, {"exp_max", "0"}}})}));
  MasterDataEnvironment::Reset();
  model_.SetBaseEquip(M("base", kSword3, 1));
  Select(M("ore", kOre3));
  model_.UpdateAfterEquipModel();
  // The second run meets the same zero, but the model remembers for this base that it has logged,
  // so the error count stays at 1.
  model_.UpdateAfterEquipModel();
  EXPECT_EQ(model_.AfterEquipModel->CurrentLevel(), 2);
  EXPECT_EQ(model_.AfterEquipModel->Experience(), 400);
  EXPECT_EQ(ReinforceErrors(), 1u);
}

TEST_F(EquipReinforceModelTest, AFullyGrownBaseLeavesTheBrowseList) {
  auto a = M("a", kSword3, 5), b = M("b", kSpear3, 5), c = M("c", kCrown5, 5);
  model_.EquipmentList = {a, b, c};
  model_.EquipmentIndex = 0;
  // Level 30 at limit break 4 leaves nothing to grow, so the entry is removed rather than replaced
  // by this new object.
  auto grown = M("a", kSword3, 30, 4);
  model_.SetBaseEquip(grown);
  EXPECT_EQ(model_.EquipmentList, (std::vector<std::shared_ptr<EquipmentInfoModel>>{b, c}));
  EXPECT_EQ(model_.EquipmentIndex, -1);  // the next step forward shows b
  // A base that can still grow replaces its entry in place.
  model_.EquipmentIndex = 1;
  auto c2 = M("c", kCrown5, 9);
  model_.SetBaseEquip(c2);
  // c and c2 share an id and differ in level, so comparing the objects shows that the list holds
  // the new state.
  EXPECT_EQ(model_.EquipmentList[1], c2);
}

TEST_F(EquipReinforceModelTest, DirectorAndModelCopyShareTheSelection) {
  auto director = std::make_shared<EquipReinforceDirector>();
  director->EquipReinforceModel = std::make_shared<EquipReinforceScreenModel>();
  auto& m = *director->EquipReinforceModel;
  m.SetBaseEquip(M("base", kSword3));
  auto first = EquipReinforceIconCellData::CreateScrollViewCellData(M("x", kSword3), false);
  director->AddMaterialDataList("x", first);
  // The key is taken, so this row is dropped and the first one stays, worn mark included.
  director->AddMaterialDataList("x", EquipReinforceIconCellData::CreateScrollViewCellData(M("x", kSword3), true));
  EXPECT_EQ(m.MaterialDataList().at("x"), first);
  EXPECT_TRUE(director->CheckSelectedEquip("x"));
  // The base is a kSword3, and only the same equipment id counts as limit break material.
  EXPECT_TRUE(director->IsLimitBreakMaterial(kSword3));
  EXPECT_FALSE(director->IsLimitBreakMaterial(kSpear3));
  // A rebuilt list: the selection follows the new rows.
  auto rebuilt = EquipReinforceIconCellData::CreateScrollViewCellDataList({M("x", kSword3), M("y", kSpear3)});
  director->UpdateDataList(rebuilt);
  EXPECT_EQ(m.MaterialDataList().at("x"), rebuilt[0]);
  // Row y is in the rebuilt list but was never selected; repointing replaces held entries and adds
  // none.
  EXPECT_EQ(m.MaterialDataList().size(), 1u);
  // A copy made on the way back from the information screen holds the same selection.
  EquipReinforceScreenModel copy;
  copy.SetModel(m);
  // SetModel shares the map instead of copying its entries, so a removal through the director also
  // empties the copy's selection.
  director->RemoveMaterialDataList("x");
  EXPECT_TRUE(copy.MaterialDataList().empty());
  // Cost observers get every change, also an unchanged value.
  std::vector<int32_t> seen;
  auto sub = m.CostGold().Subscribe([&](int32_t v) { seen.push_back(v); });
  m.SetCostGold(300);
  m.NotifyChanged();
  // Subscribing delivers the current 0. NotifyChanged accounts for one of the three 300s, so
  // SetCostGold notifies twice; an observer must tolerate repeated values.
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 300, 300, 300}));
}

TEST_F(EquipReinforceModelTest, PartyPiecesAreMarkedAndProtectedMaterialsDropped) {
  auto& player = DataManager::MutablePlayerData();
  PartyInfo party;
  party.PartySlotInfoList = std::vector<PartySlotInfo>(1);
  (*party.PartySlotInfoList)[0].PlayerEquipmentId = "worn";
  player.PartyList = {party};
  player.EquipmentList = {Piece("worn", kSword3), Piece("free", kSword3, 1, 1)};
  auto cells = EquipReinforceIconCellData::CreateScrollViewCellDataList(PlayerManager::PlayerModel().GetEquipInfoModelList());
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_TRUE(cells[0]->IsEdit);
  EXPECT_FALSE(cells[1]->IsEdit);
  model_.SetBaseEquip(M("base", kSword3));
  model_.MaterialDataList()["free"] = cells[1];
  model_.UpdateAfterEquipModel();
  EXPECT_EQ(model_.AfterEquipModel->LimitBreak(), 1);
  // The flag changes after the row was made and selected, yet the row is dropped: what counts is
  // the present state of the player's data.
  player.EquipmentList[1].ProtectFlg = 1;
  model_.RemoveLockSelectMaterialDataList();
  EXPECT_TRUE(model_.MaterialDataList().empty());
  // No UpdateAfterEquipModel is called here; the removal itself brings the preview back to the
  // base.
  EXPECT_EQ(model_.AfterEquipModel, model_.SelectedBaseEquipModel);
}

}  // namespace
}  // namespace Ludra
