#pragma once
// The purchase framework's vocabulary: results, failure reasons, states, the pending product
// and the store receipt, and the conversions from the store's own numbering. Knows nothing of
// stones, servers or popups.
#include <cstdint>
#include <string>

#include "sdk/purchase/purchase_store.h"

namespace Zel::IAP {

enum class Zel_IAPResult : int32_t {
  IAPResult_None = 0,
  IAPResult_Completed = 1,
  IAPResult_UserCanceled = 2,
  IAPResult_Error = 3,
  IAPResult_ValidationError = 4,
  IAPResult_DuplicateTransaction = 5,
  IAPResult_ExistingPurchasePending = 6,
  IAPResult_PaymentDeclined = 7,
  IAPResult_ProductUnavailable = 8,
  IAPResult_PurchasingUnavailable = 9,
  IAPResult_SignatureInvalid = 10,
  IAPResult_Unknown = 11,
};

enum class Zel_IAPInitializeFailedReason : int32_t {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2,
  Timeout = 3,
  NoInternetAccess = 4,
  Unknown = 5,
};

enum class Zel_IAPNetworkErrorTiming : int32_t {
  IAPNetworkErrorTiming_None = 0,
  IAPNetworkErrorTiming_Initialize = 1,
  IAPNetworkErrorTiming_StartPurchase = 2,
  IAPNetworkErrorTiming_Restore = 3,
};

enum class Zel_IAPTimeoutTiming : int32_t {
  IAPTimeoutTiming_WaitForInitialize = 0,
  IAPTimeoutTiming_WaitForPurchase = 1,
  IAPTimeoutTiming_WaitForRestore = 2,
};

// The store's receipt document.
struct StoreReceipt {
  std::string Store;
  std::string TransactionID;
  std::string Payload;
};
// Parses the receipt JSON; an unreadable document gives an empty receipt.
StoreReceipt ParseStoreReceipt(const std::string& json);

// A purchase the store reported and the game has not finished. Empty: no product.
struct PendingProduct {
  bool hasProduct = false;
  sdk::purchase::StoreProduct product;
  std::string productId;
  std::string transactionId;
  StoreReceipt receipt;
  Zel_IAPResult result = Zel_IAPResult::IAPResult_None;

  bool IsEmpty() const { return !hasProduct; }
};

// Marker values of a time-out limit in milliseconds.
struct PurchaseTimeoutSetting {
  static constexpr int32_t DISABLE_TIMEOUT_TIME = 0;     // never expires
  static constexpr int32_t FORCE_TIMEOUT_TIME = -99999;  // expires at the first check
};

// Whether a wait of `elapsedMs` has reached `limitMs` (see PurchaseTimeoutSetting).
bool CheckDidTimeout(int32_t limitMs, double elapsedMs);

// The store's purchase failure reason as a result: 0 -> 9, 1 -> 6, 2 -> 8, 3 -> 10, 4 -> 2,
// 5 -> 7, 6 -> 5, anything else -> 11.
Zel_IAPResult ConvertFailureReasonToRQ(int32_t storeReason);
// The store's set-up failure reason: 0, 1 and 2 kept, anything else Unknown.
Zel_IAPInitializeFailedReason ConvertFailureReason(int32_t storeReason);

}  // namespace Zel::IAP
