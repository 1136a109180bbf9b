/*
 * Opens the registered templates as real popups in a simulated world and checks that each comes to
 * rest, closes and logs no error. Two further tests look closely at the character sort menu: its
 * filters have to be within reach of a tap, and its luck button has to show its localized name.
 * Each test builds its own world and registers the templates before it creates a popup.
 */
#include "client/screens/common/popups/shared_popup_templates.h"

#include <gtest/gtest.h>

#include <string>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/screens/common/detail/detail_info_select_popup.h"
#include "client/screens/common/detail/unit_equip_detail_popup.h"
#include "client/screens/common/popups/consumption_popup.h"
#include "client/screens/common/popups/image_viewer_popup.h"
#include "client/screens/common/popups/item_common_confirm_popup.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/screens/common/popups/scroll_popups.h"
#include "client/screens/common/popups/text_input_popup.h"
#include "client/screens/common/sort/sort_menu_popup.h"
#include "client/screens/common/testing/sort_test_tables.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/resources.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

// The sort menus ask the master whether a bonus event is held: a master without one.
void InstallMasterWithoutBonusEvent() {
  // The environment is reset before the file is written, so that no master data from an earlier
  // test stays in use. The sort menu tests call this before they create their popup.
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile(sort_testing::BonusEventTables(false), MasterDataDatabase::MasterDbFilePath(),
                           CryptDatabaseSettings::CipherKey());
}

using Zel::UI::Popup::PopupState;

// Each shared popup's own template opens as a popup, comes to rest shown and closes again.
TEST(SharedPopupTemplates, EachOpensShownAndCloses) {
  Zel::UI::testing::GameWorld world;
  RegisterSharedPopupTemplates();
  world.Tick();
  // The popups are opened by path through their common base, so one loop serves them all. A
  // template added to RegisterSharedPopupTemplates is covered only once its path is listed here.
  for (const std::string& path :
       {std::string(Popups::CharacterSortMenuPopup::PrefabPath), std::string(Popups::LudraScrollCustomPopup::PrefabPath),
        std::string(TextInputPopup::PrefabPath), std::string(ItemCommonConfirmPopup::PrefabPath),
        std::string(Popups::LudraConsumptionPopup::PrefabPath), std::string(ItemDetailPopup::PrefabPath),
        std::string(Popups::ImageViewerScreenPopup::PrefabPath), std::string(DetailInfoSelectPopupL::PrefabPath),
        std::string(UnitAndEquipDetailInfoPopupL::PrefabPath)}) {
    engine::Ref<LudraPopupBase> popup = LudraPopupManager::CreateOncePopup<LudraPopupBase>(path);
    // A popup that cannot be created ends the test at once, because the lines below use it. The
    // path in the message tells which one failed.
    ASSERT_TRUE(popup) << path;
    popup->Open();
    EXPECT_TRUE(world.TickUntil([&] { return popup && popup->CurrentState() == PopupState::Active; }, 200, 0.05)) << path;
    popup->Close();
    EXPECT_TRUE(world.TickUntil([&] { return !popup; }, 200, 0.05)) << path << " is destroyed once closed";
  }
  // A part that fails without stopping the popup may still log an error, so the whole log is read
  // after the last popup has closed.
  for (const auto& line : world.logs()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}

// The character sort menu's own template offers the all button and the five attribute filters,
// each attribute where a tap reaches it.
TEST(SharedPopupTemplates, TheCharacterSortMenuOffersTheAttributeFiltersEachTakingATap) {
  Zel::UI::testing::GameWorld world;
  InstallMasterWithoutBonusEvent();
  RegisterSharedPopupTemplates();
  world.Tick();
  engine::Ref<Popups::CharacterSortMenuPopup> popup = LudraPopupManager::CreateOncePopup<Popups::CharacterSortMenuPopup>(
      Popups::CharacterSortMenuPopup::PrefabPath, [](Popups::CharacterSortMenuPopup* p) { p->Initialize(SortType::Level, {}); });
  ASSERT_TRUE(popup);
  popup->Open();
  ASSERT_TRUE(world.TickUntil([&] { return popup && popup->CurrentState() == PopupState::Active; }, 200, 0.05));
  ASSERT_NE(popup->AllFilterButton(), nullptr);
  ASSERT_EQ(popup->AttributeButtons().size(), 5u);
  // Only the first filter is really tapped; the loop below checks the others by reach alone.
  const auto& [power, powerButton] = popup->AttributeButtons().front();
  EXPECT_EQ(power, UnitType::Power);
  // The state is read first, so the test holds whether the filter starts on or off.
  const bool before = powerButton->IsOn();
  EXPECT_TRUE(engine::testing::Tap(powerButton->ToggleButton));
  EXPECT_NE(powerButton->IsOn(), before) << "the toggle flips";
  for (const auto& [type, button] : popup->AttributeButtons()) {
    engine::Vector2 at;
    // This asks whether a tap would land on the button, which fails if another part of the layout
    // covers it.
    EXPECT_TRUE(engine::testing::TapReaches(button->ToggleButton->gameObject(), at));
  }
}

// Every sort button is named from its type but luck's, whose template carries its name. The
// labels are font-container texts: they show once the game's font has loaded.
TEST(SharedPopupTemplates, TheCharacterSortMenuNamesItsLuckButton) {
  Zel::UI::testing::GameWorld world;
  InstallMasterWithoutBonusEvent();
  // The table has to be loaded before the popup is created, because the template looks up the luck
  // label while it is being built. The level entry serves a label that the popup names itself.
  Localization::LoadTable("English", "Key,English\nSortMenuButton_Luck,Luck\nSortMenuButton_Level,Level\n");
  RegisterSharedPopupTemplates();
  world.Tick();
  engine::Ref<Popups::CharacterSortMenuPopup> popup = LudraPopupManager::CreateOncePopup<Popups::CharacterSortMenuPopup>(
      Popups::CharacterSortMenuPopup::PrefabPath, [](Popups::CharacterSortMenuPopup* p) { p->Initialize(SortType::Luck, {}); });
  ASSERT_TRUE(popup);
  popup->Open();
  ASSERT_TRUE(world.TickUntil([&] { return popup && popup->CurrentState() == PopupState::Active; }, 200, 0.05));
  // The font arrives some frames after the popup has come to rest, so this waits separately for
  // it.
  ASSERT_TRUE(world.TickUntil([&] { return popup->LuckButton->_buttonText->FontAssetContainer() != nullptr; }, 200, 0.05))
      << "the luck label gets the game's font";
  EXPECT_EQ(popup->LuckButton->_buttonText->text(), "Luck");
  EXPECT_EQ(popup->LevelButton->_buttonText->text(), "Level");
  // Ticks five frames past the time a text waits for its font, so that a label still without one
  // has had time to log its message before the log is searched.
  for (int i = 0; i < Zel::UI::Text::Zel_TextMeshProTextBase::kFontWaitFrames + 5; ++i) world.Tick();
  for (const auto& line : world.logs()) EXPECT_EQ(line.text.find("Text: no font"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace Ludra
