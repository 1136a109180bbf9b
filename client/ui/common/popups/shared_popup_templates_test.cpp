/*
 * Opens shared popups one after another by path, all in one game world, and follows each from
 * creation through its active state to its destruction. Registration comes first, because the
 * popups are created from the registered paths. The log is read once at the end, so an error
 * logged at any point fails the test.
 */
#include "client/ui/common/popups/shared_popup_templates.h"

#include <gtest/gtest.h>

#include <string>

#include "client/ui/common/detail/detail_info_select_popup.h"
#include "client/ui/common/detail/unit_equip_detail_popup.h"
#include "client/ui/common/popups/consumption_popup.h"
#include "client/ui/common/popups/image_viewer_popup.h"
#include "client/ui/common/popups/item_common_confirm_popup.h"
#include "client/ui/common/popups/item_detail_popup.h"
#include "client/ui/common/popups/scroll_popups.h"
#include "client/ui/common/popups/text_input_popup.h"
#include "client/ui/common/sort/sort_menu_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Each shared popup's own template opens as a popup, comes to rest shown and closes again.
TEST(SharedPopupTemplates, EachOpensShownAndCloses) {
  Zel::UI::testing::GameWorld world;
  RegisterSharedPopupTemplates();
  world.Tick();
  for (const std::string& path :
       {std::string(Popups::CharacterSortMenuPopup::PrefabPath), std::string(Popups::LudraScrollCustomPopup::PrefabPath),
        std::string(TextInputPopup::PrefabPath), std::string(ItemCommonConfirmPopup::PrefabPath),
        std::string(Popups::LudraConsumptionPopup::PrefabPath), std::string(ItemDetailPopup::PrefabPath),
        std::string(Popups::ImageViewerScreenPopup::PrefabPath), std::string(DetailInfoSelectPopupL::PrefabPath),
        std::string(UnitAndEquipDetailInfoPopupL::PrefabPath)}) {
    // The base type is enough, since the path picks the template. A popup that can't be made ends
    // the whole test here, as the following lines dereference it.
    engine::Ref<LudraPopupBase> popup = LudraPopupManager::CreateOncePopup<LudraPopupBase>(path);
    ASSERT_TRUE(popup) << path;
    popup->Open();
    EXPECT_TRUE(world.TickUntil([&] { return popup && popup->CurrentState() == PopupState::Active; }, 200, 0.05)) << path;
    popup->Close();
    // The reference turns false once its object is destroyed, which is how the end of closing is
    // seen.
    EXPECT_TRUE(world.TickUntil([&] { return !popup; }, 200, 0.05)) << path << " is destroyed once closed";
  }
  for (const auto& line : world.logs()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}

}  // namespace
}  // namespace Ludra
