/*
 * Declares, store by store, the asynchronous requests that carry a purchase through the game
 * server. The functions are static and hand back engine::Steps, so the class holds no state and
 * the result of an exchange arrives through the callback, not the return value. Confirm and
 * register start from a product id, while update is keyed by a purchase transaction id that the
 * caller must already hold.
 */
#pragma once
// The server side of a purchase with real money: confirm, register and update for each store.
// The client forwards the store's proof of payment and checks nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "client/net/messages/purchase.records.h"
#include "engine/steps.h"

namespace Ludra {

// Strings and callbacks are taken by value, so a caller may pass temporaries and drop them before
// the steps finish. Anything a callback captures by reference must still live that long.
class PurchaseApiClient {
 public:
  // The response arrives as a const reference; a callback that needs it later must copy it instead
  // of keeping its address.
  template <class T>
  using Callback = std::function<void(const T&)>;
  // (true, 0) on success, (false, code) for a result code, (false, 0) after a server dialog.
  using ConfirmCallback = std::function<void(bool, int32_t)>;

  // Code 0 comes with both true and false, so read the bool before the code.
  static engine::Steps RequestPurchaseAndroidconfirmEnumerator(std::string productId, ConfirmCallback callback);
  static engine::Steps RequestPurchaseAndroidregisterEnumerator(std::string productId,
                                                                Callback<ResponsePurchaseAndroidregister> callback);
  // Google Play signs the exact text of the purchase data, so both strings must be passed on
  // untouched; reformatting the JSON would break the signature check.
  static engine::Steps RequestPurchaseAndroidupdateEnumerator(std::string purchaseTransactionId, std::string purchaseData,
                                                              std::string dataSignature,
                                                              Callback<ResponsePurchaseAndroidupdate> callback);
  // The same with the result code of a refused update (a closed server dialog calls neither).
  static engine::Steps RequestPurchaseAndroidupdateEnumerator(std::string purchaseTransactionId, std::string purchaseData,
                                                              std::string dataSignature,
                                                              Callback<ResponsePurchaseAndroidupdate> callback,
                                                              std::function<void(int32_t)> errorCallback);
  static engine::Steps RequestPurchaseIosconfirmEnumerator(std::string productId, ConfirmCallback callback);
  static engine::Steps RequestPurchaseIosregisterEnumerator(std::string productId,
                                                            Callback<ResponsePurchaseIosregister> callback);
  // All three arguments are strings, so the compiler does not notice a swap: the transaction id of
  // the purchase goes first, the one belonging to the receipt last.
  static engine::Steps RequestPurchaseIosupdateEnumerator(std::string purchaseTransactionId, std::string receiptData,
                                                          std::string receiptTransactionId,
                                                          Callback<ResponsePurchaseIosupdate> callback);
  static engine::Steps RequestPurchaseAmazonconfirmEnumerator(std::string productId, ConfirmCallback callback);
  static engine::Steps RequestPurchaseAmazonregisterEnumerator(std::string productId,
                                                               Callback<ResponsePurchaseAmazonregister> callback);
  // Amazon looks up a receipt by user id and receipt id together, which is why both travel here
  // instead of a receipt text.
  static engine::Steps RequestPurchaseAmazonupdateEnumerator(std::string purchaseTransactionId, std::string userId,
                                                             std::string receiptId,
                                                             Callback<ResponsePurchaseAmazonupdate> callback);
  static engine::Steps RequestPurchaseQuarnregisterEnumerator(std::string productId,
                                                              Callback<ResponsePurchaseQuarnregister> callback);
  // The id is sent as `OrderId`.
  static engine::Steps RequestPurchaseQuarnupdateEnumerator(std::string purchaseTransactionId,
                                                            Callback<ResponsePurchaseQuarnupdate> callback);
  static engine::Steps RequestPurchaseVelkConfirmEnumerator(std::string productId, ConfirmCallback callback);
  static engine::Steps RequestPurchaseVelkRegisterEnumerator(std::string productId,
                                                             Callback<ResponsePurchaseVelkregister> callback);
#if LUDRA_MOCK_PURCHASE
  // Test builds only: an update with the transaction id and no proof of payment.
  static engine::Steps RequestMockPurchaseAndroidupdateEnumerator(std::string purchaseTransactionId,
                                                                  Callback<ResponseMockPurchaseAndroidupdate> callback);
  // An undefined macro counts as 0 in #if, so callers of the mock updates must sit behind the same
  // condition or they will not compile in normal builds.
  static engine::Steps RequestMockPurchaseIosupdateEnumerator(std::string purchaseTransactionId,
                                                              Callback<ResponseMockPurchaseIosupdate> callback);
  static engine::Steps RequestMockPurchaseAmazonupdateEnumerator(std::string purchaseTransactionId,
                                                                 Callback<ResponseMockPurchaseAmazonupdate> callback);
  static engine::Steps RequestMockPurchaseQuarnupdateEnumerator(std::string purchaseTransactionId,
                                                                Callback<ResponseMockPurchaseQuarnupdate> callback);
#endif
};

}  // namespace Ludra
