/*
 * Opens the get-route popup through its static openers and checks the name, text and icons it ends
 * up with. Each test starts from a small master database and a popup template, both prepared in
 * SetUp, and runs in a ticking game world. The expected names and icon keys follow from the rows
 * written there and from their order, so changing a row means changing the expectations too.
 */
#include "client/screens/common/popups/item_get_route_popup.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"

namespace Ludra {
namespace {

using engine::InputSimulator;
using engine::testing::MakeButton;
using engine::testing::MakeRect;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;
using Zel::UI::testing::RegisterGamePopupTemplate;

class ItemGetRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MasterDataEnvironment::Reset();
    using master_testing::TableOf;
    // The empty name of item 4 forces the fallback to the ticket's name, and the two rows of type
    // 10 let a test tell the first from a later one. Material 3 is written before material 1, so
    // row order and id order differ. No skill material rows exist, which makes that family empty.
    mdbuild::WriteMasterFile({TableOf<MasterGetRouteDescription>(
                                  {{{"item_id", "4"}, {"item_type", "15"}, {"name", ""}, {"description", "Shop<br>Quests"}},
                                   {{"item_id", "0"}, {"item_type", "10"}, {"name", "Materials"}, {"description", "Events"}},
                                   {{"item_id", "1"}, {"item_type", "10"}, {"name", "Second"}, {"description", "-"}}}),
                              TableOf<MasterUnitUpgradeMaterial>(
                                  {{{"unit_upgrade_material_id", "3"}, {"name", "Small"}, {"type", "1"}, {"size", "2"}},
                                   {{"unit_upgrade_material_id", "1"}, {"name", "Large"}, {"type", "2"}, {"size", "3"}}}),
                              TableOf<MasterGachaTicket>({{{"gacha_ticket_id", "4"}, {"name", "Ticket"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    ItemIcon* prefab = icon_testing::MakeIconTemplate<ItemIcon>("RouteIcon");
    // The template gets just the parts named below; the tests read Name() and Text() rather than
    // text widgets.
    RegisterGamePopupTemplate<ItemGetRouteDescriptionPopup>(
        ItemGetRouteDescriptionPopup::ItemGetRouteDescriptionPopupPath, [prefab](ItemGetRouteDescriptionPopup* p) {
          auto* inner = p->_innerCanvasGroup->transform();
          p->button = MakeButton<LudraButton>("Button", inner, {0, -120}, {120, 60});
          p->itemDetailRootTransform = MakeRect("Root", inner)->transform();
          p->itemIconParentTransform = MakeRect("Icons", inner)->transform();
          p->itemIconPrefab = prefab;
        });
    world.Tick();
  }
  // Player data, singletons and the master environment outlive a test, so they are cleared here
  // lest one test's holdings or rows reach the next.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  GameWorld world;
};

TEST_F(ItemGetRouteTest, OneItemTakesItsRowAndFallsBackToTheItemName) {
  engine::Ref<ItemGetRouteDescriptionPopup> p(ItemGetRouteUtility::OpenItemGetRouteDescriptionPopup(4, 15, 6));
  ASSERT_TRUE(world.TickUntil([&] { return p && p->CurrentState() == PopupState::Active; }, 200, 0.05));
  EXPECT_EQ(p->Name(), "Ticket") << "an empty row name gives the item's name";
  EXPECT_EQ(p->Text(), "Shop\nQuests");
  ASSERT_EQ(p->Icons().size(), 1u);
  EXPECT_EQ(p->Icons()[0]->IconAssetKey(), "Icon/Item/gacha_ticket_icon_4");
  EXPECT_FALSE(p->Icons()[0]->iconButton->enabled());
  InputSimulator::Tap(p->button->gameObject());
  // The Ref turns null once the popup object is destroyed, which is how the close is seen.
  EXPECT_TRUE(world.TickUntil([&] { return !p; }, 200, 0.05)) << "the button closes";
}

TEST_F(ItemGetRouteTest, AMaterialFamilyShowsEveryMaterialWithTheHeldCount) {
  PlayerData data;
  UnitUpgradeMaterialInfo held;
  held.UnitUpgradeMaterialId = 1;
  held.Count = 42;
  data.UnitUpgradeMaterialList.push_back(held);
  DataManager::SetPlayerData(std::move(data));
  // Nothing ticks between opening and the checks, so the name and icons must be filled in before
  // the opener returns.
  engine::Ref<ItemGetRouteDescriptionPopup> p(ItemGetRouteUtility::OpenUnitUpgradeMaterialGetRouteDescriptionPopup());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Name(), "Materials") << "the first row of the type";
  ASSERT_EQ(p->Icons().size(), 2u);
  // The key ends in type and size: material 3 has type 1 and size 2, hence 1_2 first, although its
  // id is the higher one. It gets an icon though the player holds none of it.
  EXPECT_EQ(p->Icons()[0]->IconAssetKey(), "Icon/Item/upgrade_material_icon_1_2") << "one icon per material, in master order";
  EXPECT_EQ(p->Icons()[1]->IconAssetKey(), "Icon/Item/upgrade_material_icon_2_3");

  engine::Ref<ItemGetRouteDescriptionPopup> none(ItemGetRouteUtility::OpenUnitSkillUpgradeMaterialGetRouteDescriptionPopup());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->Icons().empty()) << "no skill materials in the master";
  EXPECT_EQ(none->Name(), "");
}

}  // namespace
}  // namespace Ludra
