/*
 * Checks the sort models without a user interface: how a saved record opens, how choices and flips
 * change the settings, and when a write happens. Tests that build a model install the master
 * tables first, because the constructor may ask whether a bonus event is held. Subscribing stands
 * in for the screen: it receives the current settings at once and then one call per change. Writes
 * are counted as differences of SaveCount, so earlier saves do not matter.
 */
#include "client/screens/common/sort/sort_models.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/screens/common/testing/sort_test_tables.h"
#include "client/data/user/local_save_data.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

// A fresh local save and a master file with one open event, which holds a party bonus only when
// `bonus` is set.
class SortModelTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // A new in-memory store for each test, set before anything reads the local save.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  }
  // Decides whether a saved EventBonus sort survives opening: it is kept with `bonus` true and
  // replaced by Level with false.
  void InstallEvent(bool bonus) {
    Install(sort_testing::BonusEventTables(bonus));
    // Fixes the time the tables are read at, so the outcome does not depend on the day the test
    // runs.
    MasterTableHooks::ScreenInTime() = [] { return 1000; };
  }
  SortSaveData& Saved() { return LudraLocalSaveManager::LocalData().SortSaveData; }
  // Stores a record as an earlier session would have left it; call it before constructing the
  // model, which reads the record only then.
  void SaveCharacterSort(SortType type, bool ascending, UnitTypeList filter) {
    CharacterSortSaveData r;
    r.Type = type;
    r.IsAscending = ascending;
    r.CurrentFilterAttributeList = std::move(filter);
    Saved().SetCharacterSort(r);
    LudraLocalSaveManager::SaveLocalData();
  }
};

TEST_F(SortModelTest, SortSettingDefaultsAndSharesTheCallersFilterList) {
  auto filter = std::make_shared<UnitTypeList>(UnitTypeList{UnitType::Power});
  SortSetting s(SortType::Hp, filter, true);
  // The optional flags are joined with ||, so a single one that defaulted to true would fail the
  // check.
  EXPECT_FALSE(s.IsPartyEditedCheck() || s.IsPartyEditing() || s.IsAsCendingPartyEdited() || s.IsLockedEquipLowPriority() ||
               s.IsReinforceMaterialedEquipLowPriority() || s.IsSellMaterialedEquipLowPriority() ||
               s.IsLimitBreakMaxLevelMaxEquipLowPriority());
  // The priority map was not passed, yet it is an empty map and not null.
  ASSERT_NE(s.PriorityEquipIdDictionary(), nullptr);
  EXPECT_TRUE(s.PriorityEquipIdDictionary()->empty());
  // The list is edited after construction to show that the setting holds the caller's list and not
  // a copy.
  filter->push_back(UnitType::Heart);
  EXPECT_EQ(*s.CurrentFilterAttributeList(), (UnitTypeList{UnitType::Power, UnitType::Heart}));
}

TEST_F(SortModelTest, ASavedEventBonusSortWithoutABonusEventOpensAsLevelDescending) {
  InstallEvent(false);
  SaveCharacterSort(SortType::EventBonus, true, {UnitType::Heart});
  // Built after the tables and the record are in place; the choice between the saved sort and
  // Level is made here.
  CharacterSortModel model(false, false, false, false);
  std::vector<std::shared_ptr<CharacterSortSettings>> seen;
  auto sub = model.CharacterSortSettingData().Subscribe([&](const auto& s) { seen.push_back(s); });
  ASSERT_EQ(seen.size(), 1u) << "the current settings arrive at subscription";
  EXPECT_EQ(seen[0]->SortType(), SortType::Level);
  EXPECT_FALSE(seen[0]->IsAscending());
  EXPECT_TRUE(seen[0]->CurrentFilterAttributeList()->empty());
  EXPECT_EQ(Saved().CharacterSort.Type, SortType::EventBonus) << "reading leaves the save alone";

  int before = LudraLocalSaveManager::SaveCount();
  // The published settings (Level, descending, no filter) differ from the saved EventBonus record,
  // so the first call writes and the second finds them equal.
  EXPECT_TRUE(CharacterSortModel::SaveIfChanged(*seen[0]));
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), before + 1);
  EXPECT_EQ(Saved().CharacterSort.Type, SortType::Level);
  EXPECT_FALSE(CharacterSortModel::SaveIfChanged(*seen[0])) << "an equal setting writes nothing";
}

TEST_F(SortModelTest, ASavedEventBonusSortIsKeptWhileABonusEventIsHeld) {
  InstallEvent(true);
  SaveCharacterSort(SortType::EventBonus, true, {UnitType::Heart});
  // The arguments are, in order, the party-edited check, the party-edited direction, party editing
  // and the low-priority flag; the direction flag is the one left false.
  CharacterSortModel model(true, false, true, true);
  const auto& s = model.CharacterSortSettingData().Value();
  EXPECT_EQ(s->SortType(), SortType::EventBonus);
  EXPECT_TRUE(s->IsAscending());
  EXPECT_EQ(*s->CurrentFilterAttributeList(), (UnitTypeList{UnitType::Heart}));
  EXPECT_TRUE(s->IsPartyEditedCheck() && s->IsPartyEditing() && s->IsLimitBreakMaxLevelMaxLowPriority());
}

TEST_F(SortModelTest, ChangingSortOrFilterStartsDescendingAndTheSameChoiceKeepsTheDirection) {
  InstallEvent(false);
  SaveCharacterSort(SortType::Level, true, {});
  CharacterSortModel model(false, false, false, false);
  int notified = 0;
  auto sub = model.CharacterSortSettingData().Subscribe([&](const auto&) { ++notified; });
  // A reference to the model's own pointer. The settings are changed in place, so it shows each
  // new state without being read again.
  const auto& s = model.CharacterSortSettingData().Value();

  // A new list object with equal contents counts as the same choice.
  model.SetSortTypeAndAttributeList(SortType::Level, std::make_shared<UnitTypeList>());
  EXPECT_TRUE(s->IsAscending()) << "unchanged level keeps ascending";
  model.SetSortTypeAndAttributeList(SortType::Rarity, std::make_shared<UnitTypeList>());
  EXPECT_EQ(s->SortType(), SortType::Rarity);
  EXPECT_FALSE(s->IsAscending());
  // Flips to ascending first, so that the new filter below has a direction to reset.
  model.ToggleSortOrder();
  model.SetSortTypeAndAttributeList(SortType::Rarity, std::make_shared<UnitTypeList>(UnitTypeList{UnitType::Power}));
  EXPECT_FALSE(s->IsAscending()) << "a new filter starts descending";
  // One call at subscription, then three choices and one flip: five in all.
  EXPECT_EQ(notified, 1 + 4) << "every set notifies, though it is the same object";
}

TEST_F(SortModelTest, FlippingTheDirectionTwiceWritesTwiceAndEndsWhereItStarted) {
  InstallEvent(false);
  CharacterSortModel model(false, false, false, false);
  // Saves on each notification, the one at subscription included, which is why the count is taken
  // afterwards.
  auto sub = model.CharacterSortSettingData().Subscribe([](const auto& s) { CharacterSortModel::SaveIfChanged(*s); });
  int before = LudraLocalSaveManager::SaveCount();
  bool start = Saved().CharacterSort.IsAscending;
  model.ToggleSortOrder();
  EXPECT_EQ(Saved().CharacterSort.IsAscending, !start);
  // The second flip restores the direction but still writes, since the record already holds the
  // first flip.
  model.ToggleSortOrder();
  EXPECT_EQ(Saved().CharacterSort.IsAscending, start);
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), before + 2);
}

TEST_F(SortModelTest, EquipmentNotifierReadsAndWritesItsOwnRecord) {
  InstallEvent(false);
  auto priority = std::make_shared<PriorityEquipIdMap>(PriorityEquipIdMap{{"12", 1}});
  // The fourth and sixth arguments are set: locked equipment and sell material are the two
  // low-priority flags checked below.
  EquipSortModel model(false, false, false, true, false, true, false, priority);
  const auto& s = model.EquipSortSettingData().Value();
  EXPECT_TRUE(s->IsLockedEquipLowPriority());
  EXPECT_TRUE(s->IsSellMaterialedEquipLowPriority());
  // Compares pointers: the map that was passed in is kept, not copied.
  EXPECT_EQ(s->PriorityEquipIdDictionary(), priority);
  model.SetSortType(SortType::Reinforce, std::make_shared<UnitTypeList>());
  EXPECT_TRUE(EquipSortModel::SaveIfChanged(*s));
  EXPECT_EQ(Saved().EquipSort.Type, SortType::Reinforce);
  // The character record still has the Level sort of a new save, so the equipment write went to
  // its own record only.
  EXPECT_EQ(Saved().CharacterSort.Type, SortType::Level);
}

}  // namespace
}  // namespace Ludra
