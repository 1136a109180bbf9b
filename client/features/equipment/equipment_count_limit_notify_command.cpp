/*
 * Holds back an action while the player's equipment is at or over the limit, by showing a notice
 * and suspending until it is destroyed. A shared flag links the popup's destroyed callback to the
 * waiting coroutine. Opening the slot purchase leaves the notice up and the wait running, while
 * the way to the top screen destroys the popups and so ends it.
 */
#include "client/features/equipment/equipment_count_limit_notify_command.h"

#include <memory>

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/equip_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

engine::Steps EquipmentCountLimitOverNotifyPopupCommand::Execute(std::function<void()> openEvent) {
  const auto& player = DataManager::PlayerData();
  const size_t held = player ? player->EquipmentList.size() : 0;
  // Reaching the limit already counts as full: 99 of 100 passes, 100 does not. Leaving here does
  // not touch the force-end flag, so the action can go on.
  if (static_cast<int64_t>(held) < PlayerManager::PlayerModel().EquipmentLimit()) co_return;

  // Shared by the callback and the wait, so it stays valid whichever is released last.
  auto complete = std::make_shared<bool>(false);
  engine::Ref<engine::MonoBehaviour> host = host_;
  auto toTop = [] {
    if (LudraPopupManager::Exist()) LudraPopupManager::Instance()->DestroyAllPopup();
    TransitionToEquipTopScreen();
  };
  const bool extendable = EquipUtility::IsEquipmentLimitExtend();
  auto* popup =
      CommonPopupUtility::CreateLudraSimplePopupS([openEvent, extendable, host, toTop, complete](Popups::LudraSimplePopup* p) {
        if (openEvent) p->openedEvent.Add([openEvent] { openEvent(); });
        p->SetTitleText(Localization::Get(TitleKey));
        p->SetOkButtonFrameType(ButtonFrameType::Positive);
        p->SetOkButtonWidth(ButtonWidth);
        // A click must not close the notice by itself: that would end the wait while the slot
        // purchase is still open.
        p->SetIsCloseWhenButtonClicked(false);
        if (extendable) {
          p->SetText(Localization::Get(TextExtensionKey));
          p->SetNoButtonFrameType(ButtonFrameType::Positive);
          p->SetNoButtonWidth(ButtonWidth);
          p->SetYesNoButton([host] { EquipUtility::OpenEquipmentExtensionPurchasePopup(host.get(), nullptr); }, toTop,
                            Localization::Get(ExtendButtonKey), Localization::Get(TopButtonKey));
        } else {
          p->SetText(Localization::Get(TextKey));
          p->SetOkButton(toTop, Localization::Get(TopButtonKey));
        }
        p->SetDestroyedAction([complete] { *complete = true; });
      });
  // Without a popup the destroyed callback would never come and the wait below would not end.
  if (!popup) co_return;
  popup->Open();
  engine::WaitUntil done{[complete] { return *complete; }};
  co_yield done;
  SetIsForceEnd(true);
}

void EquipmentCountLimitOverNotifyPopupCommand::TransitionToEquipTopScreen() {
  if (!LudraTransitionScreenManager::Exist()) return;
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::EquipTopScreen,
                                                       {.dispose = true, .loading = LoadingConst::Type::Black});
}

}  // namespace Ludra
