#pragma once
// Stand-in for the in-app purchase store: a catalogue of products, purchases that succeed or are
// cancelled as a test scripts them, and receipts to finish. Records every call; resets at the
// start of every engine run.
#include <functional>
#include <string>
#include <vector>

namespace sdk::purchase {

enum class PurchaseResult : int32_t { Success = 0, Cancelled = 1, Failed = 2 };

struct Receipt {
  std::string productId;
  std::string transactionId;
};

class PurchaseStore {
 public:
  static void Initialize(std::vector<std::string> productIds, std::function<void(bool)> done);
  static bool IsInitialized();
  // The answer the next purchase gets (default: success).
  static void SetNextResult(PurchaseResult result);
  // Answers in the next frame; a success leaves the receipt pending until `Finish`.
  static void Purchase(const std::string& productId, std::function<void(PurchaseResult, const Receipt&)> done);
  static void Finish(const std::string& transactionId);
  static const std::vector<Receipt>& Pending();
  static const std::vector<std::string>& Records();
};

}  // namespace sdk::purchase
