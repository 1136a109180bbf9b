/*
 * Sorts a tapped package by how it is paid for, carries it through to the purchase, and builds the
 * cells that packages are shown in. The results come back later through callbacks, so the lambdas
 * hold the cell data, the package id and the tab's refresh by value. The list presenter rebuilds
 * its cells on activation, while an update sets the existing cells up again. The confirmation
 * popup's template has to be registered before a stone purchase can open it.
 */
#include "client/features/shop/ui/shop_package_purchase.h"

#include <utility>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/net/messages/purchase.records.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// The answer code for a package whose sale ended between showing its cell and buying it. Stone and
// store purchases both turn it into the limit-time-over popup.
constexpr int32_t kSaleOverCode = 1300;
constexpr const char* kStoneShortageTitleKey = "ShopPurchaseByStoneConfirmTitle";
constexpr const char* kLimitTimeTitleKey = "ShopLimitTimeItemPopupTitle";
constexpr const char* kLimitTimeTextKey = "ShopLimitTimeItemPopupDescription";
constexpr const char* kVipDuplicateTitleKey = "ShopVipDuplicateTitle";
constexpr const char* kVipDuplicateTextKey = "ShopVipDuplicateText";
constexpr const char* kDecisionKey = "Decision";

void ShopPurchaseLog(const std::string& text) { engine::Debug::Log("shop purchase: " + text); }

// Too few stones: the shortage confirmation; its stone shop's closing shows the cells again.
void OpenStoneShortage(int32_t price, std::function<void()> updateAllCells) {
  // Without player data both counts show as 0. Paid and free stones are read apart for the popup's
  // text, while the caller compared the total with the price.
  const auto& player = DataManager::PlayerData();
  const int32_t paid = player ? player->StoneInfo.Paid : 0, free = player ? player->StoneInfo.Free : 0;
  auto* popup = LudraPopupManager::CreateOncePopup<Popups::StonePurchaseConfirmPopup>(
      Popups::StonePurchaseConfirmPopup::PrefabPath, [=](Popups::StonePurchaseConfirmPopup* p) {
        p->Initialize(Popups::StonePurchaseConfirmPopup::ShortageType::TotalStone, Localization::Get(kStoneShortageTitleKey));
        p->SetStoneCountText(paid, free, price);
        // The cells are set up again when the stone shop is destroyed, whether or not stones were
        // bought there.
        p->OnButtonClickedListener = [updateAllCells] {
          Popups::ShopSidePopupOpeners::OpenStoneShopPopup(
              [updateAllCells](Popups::StoneShopPopup* shop) { shop->SetDestroyedAction(updateAllCells); });
        };
      });
  if (popup) popup->Open();
}

void BuyForStones(engine::MonoBehaviour* runner, const std::shared_ptr<ShopProductScrollViewCellData>& data,
                  std::function<void()> refresh) {
  // Read once, so the popup shows the holdings at the time of the tap. The caller has already sent
  // higher prices to the shortage popup, so the remainder cannot be negative: 70 held and a price
  // of 70 leave 0.
  const int32_t stones = PlayerManager::PlayerModel().Stone();
  const int32_t packageId = data->PackageId;
  // The tab can go away while the popup is still open, so the runner is held by a reference that
  // the button handler tests first. If it is gone, the tap sends nothing.
  engine::Ref<engine::MonoBehaviour> host(runner);
  auto* popup = LudraPopupManager::CreateOncePopup<ShopPurchaseByStoneConfirmPopup>(
      ShopPurchaseByStoneConfirmPopup::PrefabPath, [=](ShopPurchaseByStoneConfirmPopup* p) {
        p->SetEvent();
        p->SetPopupInfo(data->ProductName, stones, data->Price);
        p->OnButtonClickedListener = [host, packageId, refresh] {
          if (!host) return;
          host->StartCoroutine(ShopApiClient::RequestShopBuyPackageEnumerator(
              packageId, [refresh](bool success, int32_t code, const std::optional<ResponseShopBuyPackage>& answer) {
                if (success && answer) {
                  // The refresh is handed to the completion popup instead of being called here, so
                  // the list is not asked for before that popup is done. A missing reward list
                  // counts as empty.
                  LudraIAPManager::CreatePurchaseCompletePopup(
                      answer->SendPresentBoxFlg == static_cast<int32_t>(SendPresentBoxType::LimitOverToPresentBox),
                      answer->RewardList.value_or(std::vector<RewardInfo>{}), false, refresh);
                  return;
                }
                if (code == kSaleOverCode) OpenShopLimitTimeOverPopup(refresh);
              }));
        };
      });
  if (popup) popup->Open();
}

void BuyInStore(const std::shared_ptr<ShopProductScrollViewCellData>& data, std::function<void()> refresh) {
  // A package without a store product, or with an empty product id, is logged and left, since
  // there is nothing to ask the store for.
  auto product = ShopMasterRepository::GetProductId(data->PackageId);
  if (!product || product->product_id.empty()) {
    ShopPurchaseLog("package " + std::to_string(data->PackageId) + " has no store product");
    return;
  }
  LudraIAPManager::Instance()->Purchase(
      product->product_id,
      [refresh](bool success, int32_t code) {
        // For an ended sale the refresh waits until the popup is destroyed; on a success it runs
        // straight away.
        if (code == kSaleOverCode) OpenShopLimitTimeOverPopup(refresh);
        if (success) Zel::Common::SafeCall(refresh);
      },
      0);
}

}  // namespace

// ---- the purchase-by-stone confirmation --------------------------------------------------------

void ShopPurchaseByStoneConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  // A copied popup starts with the references of the one it was copied from. Each child reference
  // has to be listed here, or the copy would write to the texts and listen on the button of the
  // original.
  LudraPopupBase::RemapReferences(map);
  map.Remap(button);
  map.Remap(sentenceText);
  map.Remap(consumeValueText);
  map.Remap(havingValueText);
  map.Remap(consumedValueText);
}

void ShopPurchaseByStoneConfirmPopup::SetEvent() {
  if (!button) return;
  engine::Ref<ShopPurchaseByStoneConfirmPopup> self(this);
  // `Initialize` and the stone purchase both come through here. Without clearing the old listeners
  // first, one tap could send the purchase request twice.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([self] {
    if (self) self->OnButtonClicked();
  });
}

void ShopPurchaseByStoneConfirmPopup::SetPopupInfo(const std::string& itemName, int32_t havingValue, int32_t consumeValue) {
  using Zel::Common::StringUtility;
  if (sentenceText) sentenceText->SetText(Localization::Format(kTextKey, itemName));
  if (consumeValueText) consumeValueText->SetText(StringUtility::Get3digitSeparatorString(consumeValue));
  if (havingValueText) havingValueText->SetText(StringUtility::Get3digitSeparatorString(havingValue));
  // The remainder is worked out here and not passed in. The held amount comes before the price in
  // the arguments, and swapping the two would turn the remainder's sign.
  if (consumedValueText) consumedValueText->SetText(StringUtility::Get3digitSeparatorString(havingValue - consumeValue));
}

void ShopPurchaseByStoneConfirmPopup::OnButtonClicked() {
  // The listener runs before the close, so the request is started before the popup begins to go
  // away.
  Zel::Common::SafeCall(OnButtonClickedListener);
  Close();
}

// ---- the package cells ------------------------------------------------------------------------

void ShopProductScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(ProductShopCell);
}

void ShopProductScrollViewCell::SetupData(std::shared_ptr<ShopProductScrollViewCellDataBase> data) {
  _data = std::move(data);
  if (!isShopScreen) return;
  // The presenter is made on first use and kept, so setting the cell up again reuses it instead of
  // stacking a second one on the same transform.
  if (!ProductShopCell) ProductShopCell = CreateProductShopCell(transform());
  if (!ProductShopCell || !_data) return;
  ProductShopCell->gameObject()->SetActive(true);
  ProductShopCell->Initialize(_data);
}

// Taken from what the presenter shows, not from `_data`, and 0 while there is no presenter, model
// or product. `UpdateScrollViewData` finds its cell by this id.
int32_t ShopProductScrollViewCell::PackageId() const {
  if (!ProductShopCell || !ProductShopCell->Model()) return 0;
  const auto& d = ProductShopCell->Model()->ProductData.Value();
  return d ? d->PackageId : 0;
}

void ShopProductScrollPresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(content);
}

void ShopProductScrollPresenter::Activate(const std::vector<std::shared_ptr<ShopProductScrollViewCellDataBase>>& list) {
  // Cells are made anew on each activation. A reference whose object is already gone is skipped.
  for (auto& cell : _cells)
    if (cell) engine::Object::Destroy(cell->gameObject());
  _cells.clear();
  engine::Transform* parent = content ? content.get() : transform();
  float y = 0;
  // Rows go down from 0 in steps of the cell height: three packages sit at y 0, -320 and -640.
  // Entries must not be null, since the id is read for the object's name.
  for (const auto& data : list) {
    engine::GameObject* g =
        PopupLayout::MakeRect("Package" + std::to_string(data->PackageId), parent, {0, y}, {560, kCellHeight});
    y -= kCellHeight;
    auto* cell = g->AddComponent<ShopProductScrollViewCell>();
    cell->SetupData(data);
    _cells.emplace_back(cell);
  }
}

void ShopProductScrollPresenter::UpdateScrollViewData(std::shared_ptr<ShopProductScrollViewCellDataBase> data) {
  if (!data) return;
  for (auto& cell : _cells)
    if (cell && cell->PackageId() == data->PackageId) {
      // The pointer is given away here, so the loop has to end at once: the next comparison would
      // read an id through an empty pointer.
      cell->SetupData(std::move(data));
      return;
    }
}

void ShopProductScrollPresenter::UpdateAllScrollViewData() {
  for (auto& cell : _cells)
    if (cell) cell->SetupData(cell->Data());
}

// ---- buying -----------------------------------------------------------------------------------

void BuyShopPackage(engine::MonoBehaviour* runner, const std::shared_ptr<ShopProductScrollViewCellData>& data,
                    const ShopPackagePurchaseActions& actions) {
  if (!data) return;
  // Money type is tested before the category, so a VIP package priced in stones would take the
  // stone path.
  if (data->IsMoneyTypeStone()) {
    // An exact match is enough: 70 stones buy a package of 70, while one of 100 opens the shortage
    // popup and sends no request.
    if (PlayerManager::PlayerModel().Stone() < data->Price) {
      OpenStoneShortage(data->Price, actions.updateAllCells);
      return;
    }
    BuyForStones(runner, data, actions.refresh);
    return;
  }
  if (data->ItemCategory == static_cast<int32_t>(ShopCategory::Vip)) {
    if (PlayerManager::PlayerModel().IsVipTrial())
      OpenVipDuplicatePopup(actions.vipConfirm);
    else
      Zel::Common::SafeCall(actions.vipPurchase);
    return;
  }
  BuyInStore(data, actions.refresh);
}

void OpenShopLimitTimeOverPopup(std::function<void()> destroyed) {
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([destroyed](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(kLimitTimeTitleKey));
    p->SetText(Localization::Get(kLimitTimeTextKey));
    // Tied to the popup's destruction and not to a button, so it runs however the popup is closed.
    p->SetDestroyedAction(destroyed);
  });
  if (popup) popup->Open();
}

void OpenVipDuplicatePopup(std::function<void()> action) {
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([action](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(kVipDuplicateTitleKey));
    p->SetText(Localization::Get(kVipDuplicateTextKey));
    // Here the action hangs on the OK button, so closing the notice another way does not lead on
    // to the VIP confirmation.
    p->SetOkButton([action] { Zel::Common::SafeCall(action); }, Localization::Get(kDecisionKey));
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
  });
  if (popup) popup->Open();
}

void RegisterShopPackagePurchaseTemplates() {
  using namespace PopupLayout;
  // `BuildFrame` hands back the component and the inner transform through its last two arguments.
  // The children are then stored in the same fields that `RemapReferences` lists, so a new child
  // needs a line in both places.
  engine::Templates::Register(ShopPurchaseByStoneConfirmPopup::PrefabPath, [] {
    ShopPurchaseByStoneConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<ShopPurchaseByStoneConfirmPopup>(ShopPurchaseByStoneConfirmPopup::PrefabPath, 600, true, p, inner);
    p->sentenceText = MakeText("Sentence", inner, {0, 130}, {500, 80});
    p->consumeValueText = MakeText("ConsumeValue", inner, {100, 40}, {200, 40});
    p->havingValueText = MakeText("HavingValue", inner, {100, -10}, {200, 40});
    p->consumedValueText = MakeText("ConsumedValue", inner, {100, -60}, {200, 40});
    engine::GameObject* b = MakeRect("Button", inner, {0, -150}, {237.4f, 60});
    b->AddComponent<engine::Image>();
    p->button = b->AddComponent<LudraColorTintButton>();
    return root;
  });
}

}  // namespace Ludra
