/*
 * Drives the sort menu tab, and the older character tab, through button taps and model calls, and
 * compares what the listener is told, what the view shows and what lands in the local save. A tap
 * makes the presenter's model change and republish its settings, and that one notification reaches
 * the listener, the image and the saved record. The fixture builds a tab on an in-memory save but
 * leaves Initialize to each test, because the saved record has to be in place before that call.
 */
#include "client/screens/common/sort/sort_menu_tab.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/common/testing/sort_test_tables.h"
#include "engine/resources.h"
#include "engine/ui/ui_test_util.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeButton;
using engine::testing::MakeRect;

class SortMenuTabTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Saves go to memory, so no test depends on a record that an earlier run stored.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // The event in these tables holds no party bonus, so a saved EventBonus sort is not usable in
    // this fixture.
    Install(sort_testing::BonusEventTables(false));
    MasterTableHooks::ScreenInTime() = [] { return 1000; };
    // ShownSortName is compared with these names; only the two sorts whose names are checked have
    // a row.
    Localization::LoadTable("English", "Key,English\nSortName_Level,Level\nSortName_Rarity,Rarity\n");
    engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    // The game's own tab, so that the taps meet its layout.
    RegisterSortMenuTabTemplate();
    engine::GameObject* root = engine::InstantiateTemplate(SortMenuTabPresenter::PrefabPath, canvas->transform());
    view = root->GetComponent<SortMenuTabView>();
    tab = root->GetComponent<SortMenuTabPresenter>();
    // Set before Initialize, which already delivers the current settings. The two values are
    // copied out because the model changes one settings object in place, so stored pointers would
    // all show the latest state.
    tab->OnCharacterSortSettingDataChangedListener = [this](const CharacterSortSettings& s) {
      delivered.push_back({s.SortType(), s.IsAscending()});
    };
  }
  SortSaveData& Saved() { return LudraLocalSaveManager::LocalData().SortSaveData; }

  SortMenuTabView* view = nullptr;
  SortMenuTabPresenter* tab = nullptr;
  std::vector<std::pair<SortType, bool>> delivered;
};

TEST_F(SortMenuTabTest, ASavedEventBonusSortWithoutAnEventOpensAsLevelAndIsRewrittenAtOnce) {
  // Every field differs from the level sort that replaces it (ascending against descending, one
  // attribute against none), so a field carried over would show.
  CharacterSortSaveData saved;
  saved.Type = SortType::EventBonus;
  saved.IsAscending = true;
  saved.CurrentFilterAttributeList = {UnitType::Heart};
  Saved().SetCharacterSort(saved);
  LudraLocalSaveManager::SaveLocalData();
  // Counted after the test's own save, so the one extra write expected below is the tab's.
  int saves = LudraLocalSaveManager::SaveCount();

  tab->Initialize(SortKind::Character);
  ASSERT_EQ(delivered.size(), 1u) << "the current settings arrive during Initialize";
  EXPECT_EQ(delivered[0], std::make_pair(SortType::Level, false));
  EXPECT_EQ(Saved().CharacterSort.Type, SortType::Level);
  EXPECT_FALSE(Saved().CharacterSort.IsAscending);
  EXPECT_TRUE(Saved().CharacterSort.CurrentFilterAttributeList.empty());
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), saves + 1);
  EXPECT_EQ(view->_sortOrderImage->SpriteName(), SortTabSprites::SortDown);
  EXPECT_EQ(view->ShownSortName(), "Level");
}

TEST_F(SortMenuTabTest, FlippingTwiceWritesTwiceAndTheLuckSortShowsItsIcon) {
  tab->Initialize(SortKind::Character);
  // Counted after Initialize, which may write as well when the saved sort is not usable.
  int saves = LudraLocalSaveManager::SaveCount();
  bool start = Saved().CharacterSort.IsAscending;
  EXPECT_TRUE(engine::testing::Tap(view->SortOrderChangeButton));
  // Ascending shows SortUp and descending SortDown: starting from descending (`start` false), one
  // flip gives SortUp.
  EXPECT_EQ(view->_sortOrderImage->SpriteName(), start ? SortTabSprites::SortDown : SortTabSprites::SortUp);
  EXPECT_TRUE(engine::testing::Tap(view->SortOrderChangeButton));
  EXPECT_EQ(Saved().CharacterSort.IsAscending, start);
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), saves + 2);

  // The luck sort shows an icon in place of the name text; moving on to Rarity checks that the
  // swap is undone.
  tab->ModelChara()->SetSortTypeAndAttributeList(SortType::Luck, std::make_shared<UnitTypeList>());
  EXPECT_TRUE(view->_sortOrderIcon->gameObject()->activeSelf());
  EXPECT_FALSE(view->_sortOrderText->gameObject()->activeSelf());
  tab->ModelChara()->SetSortTypeAndAttributeList(SortType::Rarity, std::make_shared<UnitTypeList>());
  EXPECT_FALSE(view->_sortOrderIcon->gameObject()->activeSelf());
  EXPECT_TRUE(view->_sortOrderText->gameObject()->activeSelf());
  EXPECT_EQ(view->ShownSortName(), "Rarity");
}

TEST_F(SortMenuTabTest, InitializingAgainEndsTheOldSubscriptionAndWiresTheButtonsOnce) {
  tab->Initialize(SortKind::Character);
  // This shared pointer keeps the first model alive past the second Initialize, so that it can
  // still publish below.
  auto first = tab->ModelChara();
  tab->Initialize(SortKind::Character, true);
  ASSERT_NE(tab->ModelChara(), first);
  EXPECT_TRUE(tab->ModelChara()->CharacterSortSettingData().Value()->IsPartyEditedCheck());
  // Both Initialize calls come before this, so after clearing only a delivery caused by the old
  // model's flip could appear.
  delivered.clear();
  first->ToggleSortOrder();
  EXPECT_TRUE(delivered.empty()) << "the old notifier no longer reaches the tab";

  int saves = LudraLocalSaveManager::SaveCount();
  EXPECT_TRUE(engine::testing::Tap(view->SortOrderChangeButton));
  // A button wired twice would flip twice, giving two deliveries and two writes for one press.
  EXPECT_EQ(delivered.size(), 1u) << "one flip per press";
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), saves + 1);
}

TEST_F(SortMenuTabTest, TheEquipmentTabDrivesTheEquipmentRecordAndShowsTheHeldCounts) {
  engine::GameObject* info = MakeRect("Info", view->transform(), {}, {100, 40});
  // Starts inactive, so the last check shows that the area was switched on along the way.
  info->SetActive(false);
  view->_objInfoArea = info;
  std::vector<SortType> equipDelivered;
  tab->OnEquipSortSettingDataChangedListener = [&](const SortSetting& s) { equipDelivered.push_back(s.SortType()); };
  tab->Initialize(SortKind::Equip);
  ASSERT_TRUE(tab->ModelEquip());
  EXPECT_FALSE(tab->ModelChara());
  tab->ModelEquip()->SetSortType(SortType::Sell, std::make_shared<UnitTypeList>());
  // Only the last delivery is compared, as the opening settings may stand before it in the list.
  EXPECT_EQ(equipDelivered.back(), SortType::Sell);
  EXPECT_EQ(Saved().EquipSort.Type, SortType::Sell);
  // The character listener stays silent while the tab runs as the equipment tab.
  EXPECT_TRUE(delivered.empty());
  tab->SetInfoListCount("12", "300");
  EXPECT_TRUE(info->activeSelf());
}

TEST_F(SortMenuTabTest, TheOlderCharacterTabFlipsOncePerPressAfterRepeatedSetUps) {
  // This tab is put together by hand: the view gets its button and image before the presenter is
  // pointed at it and initialized.
  engine::GameObject* root = MakeRect("OldTab", view->transform()->parent(), {}, {300, 60});
  auto* oldView = root->AddComponent<CharacterSortView>();
  oldView->SortOrderChangeButton = MakeButton<LudraColorTintButton>("Order", root->transform());
  oldView->_sortOrderImage =
      MakeRect("Image", oldView->SortOrderChangeButton->transform(), {}, {40, 40})->AddComponent<LudraImageCustom>();
  auto* old = root->AddComponent<CharacterSortPresenter>();
  old->_view = oldView;
  int seen = 0;
  old->OnCharacterSortSettingDataChangedListener = [&](const CharacterSortSettings&) { ++seen; };
  old->Initialize(false, false, false, false);
  old->Initialize(false, false, false, false);  // screens set the tab up again when they re-enter
  // Each Initialize delivers the current settings once.
  EXPECT_EQ(seen, 2);
  bool start = Saved().CharacterSort.IsAscending;
  EXPECT_TRUE(engine::testing::Tap(oldView->SortOrderChangeButton));
  // With two handlers on the button the second flip would undo the first, and `seen` would reach
  // 4.
  EXPECT_EQ(Saved().CharacterSort.IsAscending, !start) << "one press flips once";
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(oldView->_sortOrderImage->SpriteName(), start ? SortTabSprites::SortDown : SortTabSprites::SortUp);
}

}  // namespace
}  // namespace Ludra
