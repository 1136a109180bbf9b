#include "client/features/shop/ui/shop_install.h"

#include "client/core/log/localization.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/player_manager.h"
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
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/shop_entry.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/log.h"

namespace Ludra {
namespace {
constexpr const char* kExpBoostErrorTitleKey = "Error";
}  // namespace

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
  // Every VIP badge reads the player's VIP state through these.
  VipIcon::Services().isVip170Open = [] {
    const auto& open = PlayerDataAccessorHooks::VipFeatureOpen();
    return open && open();
  };
  VipIcon::Services().isEitherVip = [] {
    const PlayerDataAccessor& player = PlayerManager::PlayerModel();
    return player.IsVip() || player.IsVipTrial();
  };
  // The header's VIP badge: the purchase popup, or while only a trial runs the trial's card.
  HeaderPresenter::Services().vipConfirm = [](std::function<void()> destroyed, std::function<void()> apiSuccess) {
    OpenVipConfirmPopup(std::move(destroyed), std::move(apiSuccess));
  };
  HeaderPresenter::Services().vipTrialPurchaseConfirm = [](std::function<void(bool)> onBuy) {
    OpenVipTrialPurchaseConfirmPopup(true, std::move(onBuy));
  };
  // A ticket tapped on the belongings screen opens the choice it is traded for.
  ShopEntryServices::Get().exchangeTicketSelect = [](int32_t ticketId) { OpenExchangeableItemSelectPopup(ticketId); };
  // A held boost's detail popup uses it as the boost popup's use tab does (refused while one runs).
  ItemDetailPopup::UseHandlers()[static_cast<int32_t>(ItemType::ExpBoost)] = [](ItemDetailPopup& detail,
                                                                                const ItemModelBase& item) {
    auto row = master_lookup::One<MasterPlayerBoostItem>("boost_item_id", item.Id());
    if (!row) {
      engine::Debug::LogWarning("exp boost: no master row for the boost " + std::to_string(item.Id()));
      return;
    }
    engine::Ref<ItemDetailPopup> popup(&detail);
    const int32_t id = item.Id();
    OpenExpBoostUseConfirm(*row, Localization::Get(kExpBoostErrorTitleKey), [popup, id] {
      if (popup && popup->OnUseItemListener) popup->OnUseItemListener(id);
    });
  };
  // An ended boost is told on the listed screens once no popup is open.
  ExpBoostExpiryHooks::CurrentScreen() = [] {
    auto* screens = LudraTransitionScreenManager::Instance();
    return screens ? static_cast<int32_t>(screens->CurrentScreenName()) : 0;
  };
  ExpBoostExpiryHooks::AllPopupsClosed() = [] {
    auto* popups = LudraPopupManager::Instance();
    return !popups || (popups->CreateCounter() == 0 && !popups->FindForegroundPopup(true));
  };
  ExpBoostExpiryHooks::OpenSystemPopup() = [](const std::string& title, const std::string& text) {
    CommonPopupUtility::OpenSystemPopup(title, text);
  };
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
  // An event screen's exchange tab lists that event's exchanges.
  ShopEntryServices::Get().shopContext = [](ScreenPresenterBase* screen, std::shared_ptr<ScreenModelBase> context) {
    if (auto* shop = dynamic_cast<CommonShopScreenPresenter*>(screen))
      shop->ShopModel()->OutScreenSettingTabLudraScreenModel = std::move(context);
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
