/*
 * Reads the store's receipt and maps its reason numbers to the framework's enums, with a fallback
 * value for input it does not recognise.
 */
#include "client/boot/purchase/iap/zel_iap_types.h"

#include <boost/json.hpp>

namespace Zel::IAP {

StoreReceipt ParseStoreReceipt(const std::string& json) {
  StoreReceipt out;
  boost::system::error_code ec;
  // This overload reports bad JSON through ec instead of throwing.
  boost::json::value v = boost::json::parse(json, ec);
  if (ec || !v.is_object()) return out;
  const auto& o = v.as_object();
  auto text = [&](const char* key) -> std::string {
    const boost::json::value* f = o.if_contains(key);
    // A missing key or a value that is no string gives an empty field, and the other fields are
    // still read.
    return f && f->is_string() ? std::string(f->as_string()) : std::string();
  };
  out.Store = text("Store");
  out.TransactionID = text("TransactionID");
  out.Payload = text("Payload");
  return out;
}

bool CheckDidTimeout(int32_t limitMs, double elapsedMs) {
  // Tested before the comparison, where a limit of 0 would expire at once instead of never.
  if (limitMs == PurchaseTimeoutSetting::DISABLE_TIMEOUT_TIME) return false;
  if (limitMs == PurchaseTimeoutSetting::FORCE_TIMEOUT_TIME) return true;
  return elapsedMs >= limitMs;
}

Zel_IAPResult ConvertFailureReasonToRQ(int32_t storeReason) {
  switch (storeReason) {
    case 0: return Zel_IAPResult::IAPResult_PurchasingUnavailable;
    case 1: return Zel_IAPResult::IAPResult_ExistingPurchasePending;
    case 2: return Zel_IAPResult::IAPResult_ProductUnavailable;
    case 3: return Zel_IAPResult::IAPResult_SignatureInvalid;
    case 4: return Zel_IAPResult::IAPResult_UserCanceled;
    case 5: return Zel_IAPResult::IAPResult_PaymentDeclined;
    case 6: return Zel_IAPResult::IAPResult_DuplicateTransaction;
    default: return Zel_IAPResult::IAPResult_Unknown;
  }
}

Zel_IAPInitializeFailedReason ConvertFailureReason(int32_t storeReason) {
  // The cast holds only for 0 to 2; a store reason of 3 would otherwise turn into Timeout.
  if (storeReason >= 0 && storeReason <= 2) return static_cast<Zel_IAPInitializeFailedReason>(storeReason);
  return Zel_IAPInitializeFailedReason::Unknown;
}

}  // namespace Zel::IAP
