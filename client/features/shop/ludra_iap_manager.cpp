#include "client/features/shop/ludra_iap_manager.h"

#include <memory>
#include <optional>

#include <boost/json.hpp>

#include "client/core/log/rsa_block_cipher.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/protocol/clients/purchase_api_client.h"
#include "engine/log.h"
#include "engine/time.h"
#include "sdk/purchase/purchase_store.h"

namespace Ludra {

namespace {

using sdk::purchase::PurchaseStore;
using sdk::purchase::Receipt;

// The store's purchase data as the update carries it: Base64 of the receipt's JSON text. The
// stand-in store's receipt holds only its product and transaction, so that is what goes.
std::string PurchaseData(const Receipt& r) {
  std::string json = boost::json::serialize(boost::json::object{{"orderId", r.transactionId}, {"productId", r.productId}});
  return Zel::Common::ToBase64(std::vector<uint8_t>(json.begin(), json.end()));
}

// Credits one paid purchase on the game server: a fresh registration gives the server's
// transaction id (nothing of an earlier run is kept on the device yet), the update hands over
// the receipt. `credited` says whether the server answered the update.
engine::Steps CreditEnumerator(Receipt receipt, std::shared_ptr<bool> credited) {
  auto transactionId = std::make_shared<std::optional<std::string>>();
  {
    engine::Steps reg = PurchaseApiClient::RequestPurchaseAndroidregisterEnumerator(
        receipt.productId,
        [transactionId](const ResponsePurchaseAndroidregister& r) { *transactionId = r.PurchaseTransactionId.value_or(""); });
    co_yield reg;
  }
  if (!*transactionId) co_return;
  engine::Steps update = PurchaseApiClient::RequestPurchaseAndroidupdateEnumerator(
      **transactionId, PurchaseData(receipt), "", [credited](const ResponsePurchaseAndroidupdate&) { *credited = true; });
  co_yield update;
}

}  // namespace

std::vector<std::string> LudraIAPManager::GetProductIdList() {
  std::vector<std::string> ids;
  // Before start-up has a current master in place there are no products to offer yet.
  if (!MasterDataDatabase::IsReadyFlag()) return ids;
  if (auto rows = ShopMasterRepository::GetAllShopGooglePlay())
    for (const auto& r : *rows) ids.push_back(r.product_id);
  return ids;
}

engine::Steps LudraIAPManager::SettlePendingEnumerator(int32_t waitForTimeoutByIdleTime) {
  LudraIAPManager* iap = Instance();
  if (!iap) co_return;
  auto restored = std::make_shared<bool>(false);
  iap->CheckRestore(waitForTimeoutByIdleTime, false, [restored](bool, bool) { *restored = true; });
  engine::WaitUntil settled{[restored] { return *restored; }};
  co_yield settled;
}

void LudraIAPManager::CheckRestore(int32_t waitForTimeoutByIdleTime, bool isPurchaseButtonTapRestore,
                                   std::function<void(bool, bool)> onNoPendingProductCallback) {
  isRestoreInitialize_ = true;
  isPurchaseButtonTapRestore_ = isPurchaseButtonTapRestore;
  isRestorePurchaseComplete_ = false;
  lastWaitForTimeoutByIdleTime_ = waitForTimeoutByIdleTime;
  onNoPendingProductCallback_ = std::move(onNoPendingProductCallback);
  StartCoroutine(RestoreEnumerator(waitForTimeoutByIdleTime));
}

engine::Steps LudraIAPManager::RestoreEnumerator(int32_t waitForTimeoutByIdleTime) {
  if (!PurchaseStore::IsInitialized()) {
    auto ready = std::make_shared<std::optional<bool>>();
    PurchaseStore::Initialize(GetProductIdList(), [ready](bool ok) { *ready = ok; });
    double deadline = engine::Time::realtimeSinceStartupAsDouble() + waitForTimeoutByIdleTime / 1000.0;
    engine::WaitUntil answered{
        [ready, deadline] { return ready->has_value() || engine::Time::realtimeSinceStartupAsDouble() >= deadline; }};
    co_yield answered;
    if (!ready->value_or(false)) {
      engine::Debug::Log(ready->has_value() ? "IAP OnInitializeFailed" : "IAP Timeout timing=Initialize");
      Report(false);
      co_return;
    }
    engine::Debug::Log("IAP OnInitialized");
  }
  while (!PurchaseStore::Pending().empty()) {
    Receipt receipt = PurchaseStore::Pending().front();
    auto credited = std::make_shared<bool>(false);
    engine::Steps credit = CreditEnumerator(receipt, credited);
    co_yield credit;
    if (!*credited) {
      // Left with the store: the next restore credits it.
      engine::Debug::LogWarning("IAP restore: the purchase of " + receipt.productId + " was not credited");
      Report(false);
      co_return;
    }
    PurchaseStore::Finish(receipt.transactionId);
    isRestorePurchaseComplete_ = true;
  }
  Report(true);
}

void LudraIAPManager::Report(bool success) {
  auto callback = std::move(onNoPendingProductCallback_);
  onNoPendingProductCallback_ = nullptr;
  isRestoreInitialize_ = false;
  if (callback) callback(success, isRestorePurchaseComplete_);
}

}  // namespace Ludra
