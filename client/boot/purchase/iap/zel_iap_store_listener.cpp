/*
 * Turns the store's callbacks into a list of pending transactions and a finish callback for the
 * manager. An accepted StartPurchase marks the listener busy and goes to the store; the answer
 * returns through ProcessPurchase or OnPurchaseFailed to AddPeningProduct, which records the
 * transaction and reports it. The answer does not clear the busy flag: FinishPurchase does, so an
 * accepted start needs that call whether it succeeded or failed. Given a transaction id,
 * FinishPurchase also drops the entry and confirms it with the store.
 */
#include "client/boot/purchase/iap/zel_iap_store_listener.h"

#include <algorithm>

#include "engine/log.h"

namespace Zel::IAP {

namespace {

// The store answers on later frames; the listener of that moment receives the answer.
Zel_IAPStoreListener* CurrentIapListener() { return Zel_IAPStoreListener::Exist() ? Zel_IAPStoreListener::Instance() : nullptr; }

}  // namespace

// The callbacks capture no pointer to this listener, as it may be removed before the store
// answers. If no listener exists at that time, the answer is dropped.
void Zel_IAPStoreListener::SetupIAP(const std::vector<std::string>& productList) {
  sdk::purchase::StoreListenerCallbacks cb;
  cb.onInitialized = [] {
    if (auto* l = CurrentIapListener()) l->OnInitialized();
  };
  cb.onInitializeFailed = [](sdk::purchase::InitializationFailureReason reason) {
    if (auto* l = CurrentIapListener()) l->OnInitializeFailed(static_cast<int32_t>(reason));
  };
  cb.processPurchase = [](const sdk::purchase::StoreProduct& p) {
    if (auto* l = CurrentIapListener()) l->ProcessPurchase(p);
  };
  cb.onPurchaseFailed = [](const sdk::purchase::StoreProduct& p, sdk::purchase::PurchaseFailureReason reason) {
    if (auto* l = CurrentIapListener()) l->OnPurchaseFailed(p, static_cast<int32_t>(reason));
  };
  sdk::purchase::PurchaseStore::Setup(productList, std::move(cb));
}

void Zel_IAPStoreListener::OnInitialized() {
  // Set before the delegate runs, so a purchase started from inside the delegate is not refused.
  isStoreInitialized = true;
  if (initializedDelegate) initializedDelegate();
}

void Zel_IAPStoreListener::OnInitializeFailed(int32_t reason) {
  if (initializeFailedDelegate) initializeFailedDelegate(reason);
}

void Zel_IAPStoreListener::ProcessPurchase(const sdk::purchase::StoreProduct& product) {
  // Ids only: the receipt never reaches a log.
  engine::Debug::Log(std::string("Zel_IAP, Process Purchase available:") + (product.availableToPurchase ? "True" : "False"));
  engine::Debug::Log("Zel_IAP, Process Purchase transactionId: " + product.transactionId);
  engine::Debug::Log("Zel_IAP, Process Purchase productId: " + product.definitionId);
  if (product.transactionId.empty()) {
    engine::Debug::LogError("transactionId is null!! There is nothing to do.");
    return;
  }
  if (product.definitionId.empty()) {
    // Kept under its transaction id with the result Error, so it can still be looked up and
    // confirmed.
    AddPeningProduct(product, "", Zel_IAPResult::IAPResult_Error);
    return;
  }
  // Has to come first, because AddPeningProduct copies latestReceipt into the new entry.
  latestReceipt = ParseStoreReceipt(product.receipt);
  AddPeningProduct(product, product.definitionId, Zel_IAPResult::IAPResult_Completed);
}

void Zel_IAPStoreListener::OnPurchaseFailed(const sdk::purchase::StoreProduct& product, int32_t reason) {
  engine::Debug::Log("Zel_IAP, OnPurchaseFailed. Reason: " + std::to_string(reason));
  AddPeningProduct(product, "", ConvertFailureReasonToRQ(reason));
}

void Zel_IAPStoreListener::AddPeningProduct(const sdk::purchase::StoreProduct& product, const std::string& productId,
                                            Zel_IAPResult result) {
  if (!product.transactionId.empty()) {
    // A transaction reported again replaces its entry and moves to the back: with A and B pending,
    // a second report of A leaves B, A.
    std::erase_if(pendingProducts, [&](const PendingProduct& p) { return p.transactionId == product.transactionId; });
    pendingProducts.push_back(PendingProduct{true, product, productId, product.transactionId, latestReceipt, result});
  }
  // Runs even without a transaction id, when nothing was recorded, so a failed purchase still ends
  // for the manager. It comes last so that the callback can already find the new entry.
  if (purchaseFinishDelegate) purchaseFinishDelegate(product.transactionId, result);
}

void Zel_IAPStoreListener::StartPurchase(const std::string& productId, const std::string& payload) {
  // The refusal is carried out of the locked block because the finish callback may call
  // FinishPurchase, which takes the same non-recursive mutex and would deadlock.
  std::optional<Zel_IAPResult> refused;
  {
    std::lock_guard<std::mutex> lock(locker);
    if (!isStoreInitialized) {
      refused = Zel_IAPResult::IAPResult_PurchasingUnavailable;
    } else if (isPurchaseProcessing) {
      refused = Zel_IAPResult::IAPResult_ExistingPurchasePending;
    } else {
      isPurchaseProcessing = true;
    }
  }
  if (refused) {
    engine::Debug::LogWarning("Zel_IAP, StartPurchase refused: " + std::to_string(static_cast<int32_t>(*refused)));
    if (purchaseFinishDelegate) purchaseFinishDelegate("", *refused);
    return;
  }
  sdk::purchase::PurchaseStore::InitiatePurchase(productId, payload);
}

void Zel_IAPStoreListener::FinishPurchase(const std::string& transactionId) {
  // With an empty id only the busy flag is cleared, and a paid transaction stays pending for a
  // later restore.
  if (!transactionId.empty()) ConfirmPendingPurchase(transactionId);
  std::lock_guard<std::mutex> lock(locker);
  isPurchaseProcessing = false;
}

void Zel_IAPStoreListener::ConfirmPendingPurchase(const std::string& transactionId) {
  auto it = std::find_if(pendingProducts.begin(), pendingProducts.end(),
                         [&](const PendingProduct& p) { return p.transactionId == transactionId; });
  // An unknown id, or one already confirmed, stops here and does not reach the store.
  if (it == pendingProducts.end()) {
    engine::Debug::LogError("Zel_IAP, no matching product is found. transactionid: " + transactionId);
    return;
  }
  pendingProducts.erase(it);
  sdk::purchase::PurchaseStore::ConfirmPendingPurchase(transactionId);
}

PendingProduct Zel_IAPStoreListener::GetPendingProduct(const std::string& transactionId) const {
  if (pendingProducts.empty()) return {};
  if (transactionId.empty()) return pendingProducts.front();
  for (const auto& p : pendingProducts)
    if (p.transactionId == transactionId) return p;
  return {};
}

// Drops the entry without confirming it, so for the store the transaction remains open.
void Zel_IAPStoreListener::RemovePendingProduct(const PendingProduct& p) {
  std::erase_if(pendingProducts, [&](const PendingProduct& e) { return e.transactionId == p.product.transactionId; });
}

std::string Zel_IAPStoreListener::GetLastPurchaseFailureDescription() const {
  auto last = sdk::purchase::PurchaseStore::LastPurchaseFailureDescription();
  if (!last) return "";
  static const char* const kReasonNames[] = {
      "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
      "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
  int32_t r = static_cast<int32_t>(last->reason);
  // The table follows the store's numbering, the same that ConvertFailureReasonToRQ reads: 4 is
  // UserCancelled. The range check keeps a new or negative reason from indexing outside it.
  std::string name = r >= 0 && r < 8 ? kReasonNames[r] : "Unknown";
  return "ProductId: " + last->productId + ", FailureReason: " + name + ", Message: " + last->message;
}

}  // namespace Zel::IAP
