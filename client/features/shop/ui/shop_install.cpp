#include "client/features/shop/ui/shop_install.h"

#include "client/data/master/tables/other_master.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/features/shop/ui/common_shop_screen.h"
#include "client/features/shop/ui/daily_shop_screen.h"
#include "client/features/shop/ui/exchange_screens.h"
#include "client/features/shop/ui/exchange_ticket_popups.h"
#include "client/features/shop/ui/exp_boost_popups.h"
#include "client/features/shop/ui/purchase_history_popup.h"
#include "client/features/shop/ui/mixer_popups.h"
#include "client/features/shop/ui/purchase_confirm_popup.h"
#include "client/features/shop/ui/stone_shop_purchase.h"
#include "client/features/shop/ui/vip_popups.h"
#include "client/screens/background_manager.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/shop_entry.h"

namespace Ludra {

void InstallShop() {
  RegisterCommonShopScreenTemplate();
  RegisterPurchaseConfirmPopupTemplate();
  RegisterMixerPopupTemplates();
  RegisterDailyShopPopupTemplates();
  RegisterExchangePopupTemplates();
  RegisterPurchaseHistoryPopupTemplate();
  RegisterExpBoostPopupTemplates();
  RegisterExchangeTicketPopupTemplates();
  RegisterShopPackagePurchaseTemplates();
  RegisterVipPopupTemplates();
  // The header's VIP badge: the purchase popup, or while only a trial runs the trial's card.
  HeaderPresenter::Services().vipConfirm = [](std::function<void()> destroyed, std::function<void()> apiSuccess) {
    OpenVipPurchaseConfirmPopup(std::move(destroyed), std::move(apiSuccess));
  };
  HeaderPresenter::Services().vipTrialPurchaseConfirm = [](std::function<void(bool)> onBuy) {
    OpenVipTrialPurchaseConfirmPopup(true, std::move(onBuy));
  };
  // A ticket tapped on the belongings screen opens the choice it is traded for.
  ShopEntryServices::Get().exchangeTicketSelect = [](int32_t ticketId) { OpenExchangeableItemSelectPopup(ticketId); };
  // The header's boost button opens the boosts on the use tab.
  HeaderPresenter::Services().expBoostConfirm = [] { OpenExpBoostConfirmPopup(ExpBoostPopupType::Consume); };
  // The stone shop lists the packs of the stone list and buys them through the store.
  InstallStoneShopServices();
  // The footer and the home banners open the shop on a tab; the exchange shows the shop's own
  // background, the other tabs the daily-shop background of the home screen.
  NewFooterPresenter::Services().shopTargetTab = [](ScreenPresenterBase* screen, ScreenName tab) {
    auto* shop = dynamic_cast<CommonShopScreenPresenter*>(screen);
    if (!shop) return;
    shop->SetTargetTabScreenName(tab);
    if (tab == ScreenName::ExchangeTopScreen)
      shop->SetBackgroundPath(BackgroundPathUtility::GetBackgroundImagePath(BackgroundId::Shop));
  };
  // The merchant on the home screen opens the daily shop, and the back press returns home.
  ShopEntryServices::Get().merchantEntry = [](ScreenPresenterBase* screen) {
    auto* shop = dynamic_cast<CommonShopScreenPresenter*>(screen);
    if (!shop) return;
    shop->SetTargetTabScreenName(ScreenName::DailyShopScreen);
    shop->ShopModel()->IsInScreenMyPageCharacterTap = true;
  };
  // A VIP's stamina maximum grows by the rate of the class's rank row.
  PlayerDataAccessorHooks::VipStaminaMaxRate() = [](int32_t vipClass) -> std::optional<int32_t> {
    auto row = ShopMasterRepository::GetMasterVipRank(VipStatusHelper::GetVipRank(vipClass));
    if (!row) return std::nullopt;
    return row->stamina_max_rate;
  };
}

}  // namespace Ludra
