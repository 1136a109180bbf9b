#include "sdk/purchase/purchase_store.h"

#include <algorithm>

#include "engine/engine.h"

namespace sdk::purchase {
namespace {
struct PendingEntry {
  Receipt receipt;
  std::string payload;
};
struct State {
  bool initialized = false;
  std::vector<std::string> products;
  PurchaseResult next = PurchaseResult::Success;
  PurchaseOutcome nextOutcome = PurchaseOutcome::Ok;
  InitializeOutcome initializeOutcome = InitializeOutcome::Succeed;
  InitializationFailureReason initializeReason = InitializationFailureReason::PurchasingUnavailable;
  StoreListenerCallbacks listener;
  int serial = 0;
  std::vector<Receipt> pending;
  std::vector<std::string> payloads;  // beside `pending`, same order
  std::vector<std::string> records;
  std::optional<PurchaseFailureDescription> lastFailure;
};
State& S() {
  static State s;
  return s;
}
const bool kResetRegistered = [] {
  engine::Engine::AddRunResetHook([] { S() = State{}; });
  return true;
}();

bool IsKnownProduct(const std::string& productId) {
  return std::find(S().products.begin(), S().products.end(), productId) != S().products.end();
}

Receipt NewPendingTransaction(const std::string& productId, const std::string& payload) {
  Receipt receipt{productId, "tx-" + std::to_string(++S().serial)};
  S().pending.push_back(receipt);
  S().payloads.push_back(payload);
  return receipt;
}

// The receipt document of a pending transaction, as the listener face reports it.
std::string StoreReceiptJson(const Receipt& r) {
  return "{\"Store\":\"LudraStore\",\"TransactionID\":\"" + r.transactionId + "\",\"Payload\":\"\"}";
}

StoreProduct ProductOf(const Receipt& r) { return StoreProduct{r.productId, r.transactionId, StoreReceiptJson(r), true}; }

}  // namespace

void PurchaseStore::Initialize(std::vector<std::string> productIds, std::function<void(bool)> done) {
  (void)kResetRegistered;
  S().initialized = true;
  S().products = std::move(productIds);
  S().records.push_back("initialize " + std::to_string(S().products.size()));
  engine::Engine::Current().Post([done] {
    if (done) done(true);
  });
}
bool PurchaseStore::IsInitialized() { return S().initialized; }
void PurchaseStore::SetNextResult(PurchaseResult result) { S().next = result; }

void PurchaseStore::Purchase(const std::string& productId, std::function<void(PurchaseResult, const Receipt&)> done) {
  PurchaseResult result = S().next;
  S().next = PurchaseResult::Success;
  if (!S().initialized || !IsKnownProduct(productId)) result = PurchaseResult::Failed;
  Receipt receipt{productId, ""};
  if (result == PurchaseResult::Success) receipt = NewPendingTransaction(productId, "");
  S().records.push_back("purchase " + productId + " -> " + std::to_string(static_cast<int32_t>(result)));
  engine::Engine::Current().Post([done, result, receipt] {
    if (done) done(result, receipt);
  });
}

void PurchaseStore::Finish(const std::string& transactionId) {
  auto& p = S().pending;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i].transactionId != transactionId) continue;
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
    S().payloads.erase(S().payloads.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  S().records.push_back("finish " + transactionId);
}
const std::vector<Receipt>& PurchaseStore::Pending() { return S().pending; }
const std::vector<std::string>& PurchaseStore::Records() { return S().records; }

void PurchaseStore::Setup(std::vector<std::string> productIds, StoreListenerCallbacks callbacks) {
  (void)kResetRegistered;
  S().listener = std::move(callbacks);
  S().records.push_back("setup " + std::to_string(productIds.size()));
  InitializeOutcome outcome = S().initializeOutcome;
  InitializationFailureReason reason = S().initializeReason;
  S().initializeOutcome = InitializeOutcome::Succeed;
  if (outcome == InitializeOutcome::NoAnswer) return;
  engine::Engine::Current().Post([outcome, reason, ids = std::move(productIds)]() mutable {
    StoreListenerCallbacks cb = S().listener;
    if (outcome == InitializeOutcome::Fail) {
      if (cb.onInitializeFailed) cb.onInitializeFailed(reason);
      return;
    }
    S().initialized = true;
    S().products = std::move(ids);
    if (cb.onInitialized) cb.onInitialized();
    // Transactions paid and not confirmed are delivered again, oldest first.
    std::vector<Receipt> pending = S().pending;
    for (const auto& r : pending)
      if (cb.processPurchase) cb.processPurchase(ProductOf(r));
  });
}

void PurchaseStore::SetInitializeOutcome(InitializeOutcome outcome, InitializationFailureReason reason) {
  S().initializeOutcome = outcome;
  S().initializeReason = reason;
}

void PurchaseStore::ScriptNextPurchase(PurchaseOutcome outcome) { S().nextOutcome = outcome; }

void PurchaseStore::InitiatePurchase(const std::string& productId, const std::string& payload) {
  PurchaseOutcome outcome = S().nextOutcome;
  S().nextOutcome = PurchaseOutcome::Ok;
  std::optional<PurchaseFailureReason> failure;
  if (!S().initialized) {
    failure = PurchaseFailureReason::PurchasingUnavailable;
  } else if (!IsKnownProduct(productId)) {
    failure = PurchaseFailureReason::ProductUnavailable;
  } else if (std::any_of(S().pending.begin(), S().pending.end(), [&](const Receipt& r) { return r.productId == productId; })) {
    failure = PurchaseFailureReason::ExistingPurchasePending;
  } else if (outcome == PurchaseOutcome::Cancel) {
    failure = PurchaseFailureReason::UserCancelled;
  } else if (outcome == PurchaseOutcome::Decline) {
    failure = PurchaseFailureReason::PaymentDeclined;
  } else if (outcome == PurchaseOutcome::NoAnswer) {
    S().records.push_back("purchase " + productId + " -> no answer");
    return;
  }
  if (failure) {
    S().records.push_back("purchase " + productId + " -> failed " + std::to_string(static_cast<int32_t>(*failure)));
    S().lastFailure = PurchaseFailureDescription{productId, *failure, "scripted"};
    engine::Engine::Current().Post([productId, reason = *failure] {
      StoreListenerCallbacks cb = S().listener;
      if (cb.onPurchaseFailed) cb.onPurchaseFailed(StoreProduct{productId, "", "", true}, reason);
    });
    return;
  }
  Receipt receipt = NewPendingTransaction(productId, payload);
  S().records.push_back("purchase " + productId + " -> " + receipt.transactionId);
  engine::Engine::Current().Post([receipt] {
    StoreListenerCallbacks cb = S().listener;
    if (cb.processPurchase) cb.processPurchase(ProductOf(receipt));
  });
}

void PurchaseStore::ConfirmPendingPurchase(const std::string& transactionId) { Finish(transactionId); }

std::optional<PurchaseFailureDescription> PurchaseStore::LastPurchaseFailureDescription() { return S().lastFailure; }

}  // namespace sdk::purchase
