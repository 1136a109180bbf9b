#include "sdk/purchase/purchase_store.h"

#include <algorithm>

#include "engine/engine.h"

namespace sdk::purchase {
namespace {
struct State {
  bool initialized = false;
  std::vector<std::string> products;
  PurchaseResult next = PurchaseResult::Success;
  int serial = 0;
  std::vector<Receipt> pending;
  std::vector<std::string> records;
};
State& S() {
  static State s;
  return s;
}
const bool kResetRegistered = [] {
  engine::Engine::AddRunResetHook([] { S() = State{}; });
  return true;
}();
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
  bool known = std::find(S().products.begin(), S().products.end(), productId) != S().products.end();
  if (!S().initialized || !known) result = PurchaseResult::Failed;
  Receipt receipt{productId, ""};
  if (result == PurchaseResult::Success) {
    receipt.transactionId = "tx-" + std::to_string(++S().serial);
    S().pending.push_back(receipt);
  }
  S().records.push_back("purchase " + productId + " -> " + std::to_string(static_cast<int32_t>(result)));
  engine::Engine::Current().Post([done, result, receipt] {
    if (done) done(result, receipt);
  });
}

void PurchaseStore::Finish(const std::string& transactionId) {
  auto& p = S().pending;
  p.erase(std::remove_if(p.begin(), p.end(), [&](const Receipt& r) { return r.transactionId == transactionId; }), p.end());
  S().records.push_back("finish " + transactionId);
}
const std::vector<Receipt>& PurchaseStore::Pending() { return S().pending; }
const std::vector<std::string>& PurchaseStore::Records() { return S().records; }

}  // namespace sdk::purchase
