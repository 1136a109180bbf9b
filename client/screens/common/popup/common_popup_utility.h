#pragma once
// The one place through which screens create the game's standard popups. Every popup made here
// is a single-use instance of the popup manager: set up (the caller's `prepared` action) when it
// has finished initialising, always before it opens, and destroyed when its close has ended.
// The creators return the popup unopened; the openers set it up and open it.
#include <functional>
#include <memory>
#include <string>

#include "client/resources/paths/asset_path_table.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

class ItemModelBase;
namespace Popups {
class LudraConsumptionPopup;
}

enum class SimplePopupSize : int32_t { S = 0, M = 1, L = 2 };

class CommonPopupUtility {
 public:
  static constexpr const char* kSimplePopupS = "LudraSimplePopupS";
  static constexpr const char* kSimplePopupM = "LudraSimplePopupM";
  static constexpr const char* kSimplePopupL = "LudraSimplePopupL";
  static constexpr const char* kSimpleDynamicFontPopupM = "LudraSimpleDynamicFontPopupM";
  static constexpr const char* kAutoClosePopupM = "LudraAutoClosePopupM";
  static constexpr const char* kAutoCloseDynamicFontPopupM = "LudraAutoCloseDynamicFontPopupM";

  // The template of a simple popup size; an error and the empty path outside S, M and L.
  static std::string GetLudraSimplePopupPrefab(SimplePopupSize size);

  using Prepared = std::function<void(Popups::LudraSimplePopup*)>;
  static Popups::LudraSimplePopup* CreateLudraSimplePopupS(Prepared prepared);
  static Popups::LudraSimplePopup* CreateLudraSimplePopupM(Prepared prepared);
  static Popups::LudraSimplePopup* CreateLudraSimplePopupL(Prepared prepared);
  static Popups::LudraSimpleDynamicFontPopup* CreateLudraSimpleDynamicFontPopupM(
      std::function<void(Popups::LudraSimpleDynamicFontPopup*)> prepared);
  static Popups::LudraAutoClosePopup* CreateLudraAutoClosePopupM(std::function<void(Popups::LudraAutoClosePopup*)> prepared);
  static Popups::LudraAutoCloseDynamicFontPopup* CreateLudraAutoCloseDynamicFontPopupM(
      std::function<void(Popups::LudraAutoCloseDynamicFontPopup*)> prepared);

  // A size-S popup with one OK button (default label) that runs `onButtionClicked` and closes;
  // `onCloseEvent` runs once when the popup has closed, however it was closed. A sensitive
  // popup keeps its body out of the log.
  static Popups::LudraSimplePopup* OpenSystemPopup(const std::string& titleText, const std::string& text,
                                                   std::function<void()> onButtionClicked = nullptr, bool isCloseButton = true,
                                                   std::function<void()> onCloseEvent = nullptr, bool isOverride = false,
                                                   bool isSensitive = false);
  // A size-S popup whose close (however it happens) moves to the extra quest release screen.
  static void OpenPopupAndMoveToExtraQuestReleaseTop(const std::string& textLocalizationKey);
  // `end` gets true only when the skip button was pressed.
  static void OpenTutorialFullSkipPopup(std::function<void(bool)> end);
  // The raid period end: OK moves to the home screen.
  static void OpenRaidPeriodPopup();

  // The friendship release popup (the character area's), the reward popup and the owned-unit
  // popup (the reward area's), each from its template of the asset path table. The caller names
  // the popup's type, so this utility links none of those areas.
  template <class FriendshipReleasePopup>
  static FriendshipReleasePopup* CreateFriendshipReleasePopup(std::function<void(FriendshipReleasePopup*)> prepared = nullptr) {
    return LudraPopupManager::CreateOncePopup<FriendshipReleasePopup>(AssetPathTable::GetFriendshipReleasePopupPrefab(),
                                                                      std::move(prepared));
  }
  template <class RewardPopup>
  static RewardPopup* CreateRewardPopup(std::function<void(RewardPopup*)> prepared = nullptr) {
    return LudraPopupManager::CreateOncePopup<RewardPopup>(AssetPathTable::GetRewardPopupPrefab(), std::move(prepared));
  }
  template <class HaveUnitPopup>
  static HaveUnitPopup* CreateHaveUnitPopup(std::function<void(HaveUnitPopup*)> prepared = nullptr) {
    return LudraPopupManager::CreateOncePopup<HaveUnitPopup>(AssetPathTable::GetHaveUnitPopupPrefab(), std::move(prepared));
  }

  // Made by the shared game UI (library ludra_ui_shared), which links above this one.
  static constexpr const char* kConsumptionPopup = "LudraConsumptionPopup";
  static Popups::LudraConsumptionPopup* CreateLudraConsumptionPopup(std::function<void(Popups::LudraConsumptionPopup*)> prepared);
  // The unit (2) or equipment (3) detail popup; `isPrevPopupClose` false keeps the popup below
  // and shows the far background instead of the normal open and close steps.
  static void OpenUnitAndEquipDetailInfoPopup(int32_t itemType, int32_t itemId, bool isPrevPopupClose = true);
  // Units and equipment open their detail popup, any other item the item detail popup.
  static void OpenGeneralDetailPopup(std::shared_ptr<const ItemModelBase> data, bool isPrevPopupClose = true);
};

}  // namespace Ludra
