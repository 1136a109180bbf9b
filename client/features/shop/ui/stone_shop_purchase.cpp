/*
 * Takes one stone pack from confirmation to result and plugs that flow into the stone shop popup.
 * OpenStonePackPurchase shows the confirmation, whose OK hands the pack to StonePackPurchaseStart,
 * which finds the store product and calls the purchase manager. The caller's callback travels
 * along, and a shared flag settles whether the closing popup or the purchase answers it.
 * InstallStoneShopServices fills the popup's hooks, so it has to run before the popup uses them.
 */
#include "client/features/shop/ui/stone_shop_purchase.h"

#include <memory>
#include <string>

#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/features/shop/ui/purchase_confirm_popup.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/log.h"

namespace Ludra {
namespace {

void StonePackPurchaseLog(const std::string& text) { engine::Debug::Log("stone shop: " + text); }

// Buys the store product of the confirmed pack; a pack without one ends unbought.
void StonePackPurchaseStart(const ShopPackageInfo& pack, std::function<void(bool)> ended) {
  auto product = ShopMasterRepository::GetProductId(pack.ShopPackageId);
  // Answers false instead of sending an empty id to the store, so the caller is not left waiting.
  if (!product || product->product_id.empty()) {
    StonePackPurchaseLog("pack " + std::to_string(pack.ShopPackageId) + " has no store product");
    Zel::Common::SafeCall(ended, false);
    return;
  }
  // The second callback argument is dropped: the caller learns only whether the purchase
  // succeeded.
  LudraIAPManager::Instance()->Purchase(
      product->product_id, [ended](bool success, int32_t) { Zel::Common::SafeCall(ended, success); }, pack.EndTime);
}

}  // namespace

void OpenStonePackPurchase(const ShopPackageInfo& pack, std::function<void(bool purchased)> ended) {
  // Set once OK hands the pack over: closing the confirmation then no longer counts as backing out.
  auto confirmed = std::make_shared<bool>(false);
  auto* popup = LudraPopupManager::CreateOncePopup<PurchaseConfirmPopup>(
      PurchaseConfirmPopup::PrefabPath, [pack, ended, confirmed](PurchaseConfirmPopup* p) {
        p->Initialize(std::make_shared<ShopProductScrollViewCellData>(pack, nullptr, std::string()));
        p->SetOnOkButtonClickedListener([pack, ended, confirmed](std::shared_ptr<ShopProductScrollViewCellData>) {
          // A second press of OK finds the flag set and returns, so one confirmation starts at
          // most one purchase.
          if (*confirmed) return;
          *confirmed = true;
          StonePackPurchaseStart(pack, ended);
        });
        p->SetDestroyedAction([ended, confirmed] {
          if (!*confirmed) Zel::Common::SafeCall(ended, false);
        });
      });
  // Without a popup there is no OK to press and nothing to close, so the caller is answered here.
  if (!popup) {
    StonePackPurchaseLog("no " + std::string(PurchaseConfirmPopup::PrefabPath));
    Zel::Common::SafeCall(ended, false);
    return;
  }
  popup->Open();
}

void InstallStoneShopServices() {
  auto& services = Popups::StoneShopPopup::Hooks();
  services.requestStoneList = [](Popups::StoneShopPopup::StoneListCallback callback) {
    return ShopApiClient::RequestShopStoneEnumerator([callback](const ResponseShopPaymentStoneList& r) {
      // A response without a list reaches the popup as an empty vector.
      Zel::Common::SafeCall(callback, r.StoneList.value_or(std::vector<ShopPackageInfo>{}));
    });
  };
  services.purchase = [](const ShopPackageInfo& pack, Popups::StoneShopPopup::PurchaseEnded ended) {
    OpenStonePackPurchase(pack, std::move(ended));
  };
}

}  // namespace Ludra
