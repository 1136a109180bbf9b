#pragma once
// The store's listener: it sets the store up with the catalogue, keeps every transaction the
// store reports as a pending product until the game confirms it, and tells the manager each
// result through the finish callback. Nothing is consumed with the store before
// ConfirmPendingPurchase: a purchase the game has not credited is reported again by the next
// set-up.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/boot/purchase/iap/zel_iap_types.h"

namespace Zel::IAP {

class Zel_IAPStoreListenerBase {
 public:
  virtual ~Zel_IAPStoreListenerBase() = default;
  const StoreReceipt& LatestReceipt() const { return latestReceipt; }
  void SetLatestReceipt(StoreReceipt r) { latestReceipt = std::move(r); }
  bool IsStoreInitialized() const { return isStoreInitialized; }
  bool IsPurchaseProcessing() const { return isPurchaseProcessing; }
  void SetPurchaseFinishCallBack(std::function<void(const std::string&, Zel_IAPResult)> cb) {
    purchaseFinishDelegate = std::move(cb);
  }
  void ClearPurchaseFinishCallback() { purchaseFinishDelegate = nullptr; }
  void SetInitializeCallback(std::function<void()> init, std::function<void(int32_t)> failed) {
    initializedDelegate = std::move(init);
    initializeFailedDelegate = std::move(failed);
  }

 protected:
  StoreReceipt latestReceipt;
  bool isStoreInitialized = false;
  bool isPurchaseProcessing = false;
  std::function<void(const std::string&, Zel_IAPResult)> purchaseFinishDelegate;
  std::function<void()> initializedDelegate;
  std::function<void(int32_t)> initializeFailedDelegate;  // the store's set-up failure reason
};

class Zel_IAPStoreListener : public Zel::Common::Zel_SingletonBehaviour<Zel_IAPStoreListener>, public Zel_IAPStoreListenerBase {
 public:
  // Sets the store up with these products as consumables.
  void SetupIAP(const std::vector<std::string>& productList);

  // ---- store callbacks ----
  void OnInitialized();
  void OnInitializeFailed(int32_t reason);
  void ProcessPurchase(const sdk::purchase::StoreProduct& product);
  void OnPurchaseFailed(const sdk::purchase::StoreProduct& product, int32_t reason);

  // ---- what the manager calls ----
  // Starts buying when set up and idle. A refusal is reported through the finish callback at
  // once, with PurchasingUnavailable (not set up) or ExistingPurchasePending (busy), so the
  // caller's purchase ends instead of waiting for an answer that never comes.
  void StartPurchase(const std::string& productId, const std::string& payload);
  void FinishPurchase(const std::string& transactionId);
  void ConfirmPendingPurchase(const std::string& transactionId);
  // Empty when nothing is pending; the first entry for an empty id; the entry of the id or empty.
  PendingProduct GetPendingProduct(const std::string& transactionId) const;
  void RemovePendingProduct(const PendingProduct& p);
  const std::vector<PendingProduct>& GetPendingProducts() const { return pendingProducts; }
  bool HasPendingProducts() const { return !pendingProducts.empty(); }
  std::string GetLastPurchaseFailureDescription() const;
  std::string GetLastStoreSpecificpurchaseErrorCode() const { return ""; }

 private:
  void AddPeningProduct(const sdk::purchase::StoreProduct& product, const std::string& productId, Zel_IAPResult result);

  std::mutex locker;
  // One entry per transaction id, in the order the store reported them (the oldest first).
  std::vector<PendingProduct> pendingProducts;
};

}  // namespace Zel::IAP
