/*
 * Sends the purchase requests of the different stores, with three templates doing most of the
 * work: Confirm and Register start from a product id, while Update names a transaction and adds
 * the store's proof. Each store has its own request and response types, which the templates take
 * as arguments. Confirm answers both ways, with a flag and a code. Register and Update call back
 * only on success, so their callers must read a sequence that ends without a callback as a
 * failure; one Android update overload passes on the error code as well.
 */
#include "client/protocol/clients/purchase_api_client.h"

#include <initializer_list>
#include <utility>

#include "client/core/util/action_extensions.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {
namespace {

// A success is reported as (true, 0) and a failure as (false, code). The failure code can itself
// be 0, so a caller must test the flag and not compare the code with 0.
template <class TReq, class TRes>
engine::Steps Confirm(std::string productId, PurchaseApiClient::ConfirmCallback callback) {
  TReq request;
  request.ProductId = std::move(productId);
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request), [callback](const TRes&) { Zel::Common::SafeCall(callback, true, 0); },
      [callback](int32_t code) { Zel::Common::SafeCall(callback, false, code); });
  // Yielding a local keeps the request alive in this coroutine's frame until it has finished.
  co_yield call;
}

// Not a coroutine itself: it fills the request and returns the sequence that SuccessOnly makes.
// TReq needs a ProductId member that takes a string, so a store that names the product otherwise
// cannot use this template.
template <class TReq, class TRes>
engine::Steps Register(std::string productId, PurchaseApiClient::Callback<TRes> callback) {
  TReq request;
  request.ProductId = std::move(productId);
  return ApiClientPattern::SuccessOnly<TReq, TRes>(std::move(request), std::move(callback));
}

// An update names the open transaction (and, for the stores that have one, hands over the
// store's proof, field by field); its callback hears only of success.
template <class TReq>
using Text = std::optional<std::string> TReq::*;
// transactionField says which member receives the id, since that differs by store:
// PurchaseTransactionId for Android, iOS and Amazon, OrderId for Quarn. Proof members that are not
// listed stay as TReq initialises them.
template <class TReq, class TRes>
engine::Steps Update(Text<TReq> transactionField, std::string transactionId,
                     std::initializer_list<std::pair<Text<TReq>, std::string>> proof,
                     PurchaseApiClient::Callback<TRes> callback) {
  TReq request;
  request.*transactionField = std::move(transactionId);
  // The values are copied, not moved, because the elements of an initializer_list are const. The
  // list's array lives only until the caller's full expression ends, so it has to be read here,
  // before the return; as a coroutine this function could find the list already gone.
  for (const auto& [field, value] : proof) request.*field = value;
  return ApiClientPattern::SuccessOnly<TReq, TRes>(std::move(request), std::move(callback));
}

}  // namespace

// The template arguments alone choose the store, here and in the other confirm and register
// methods, so the request and response types must belong to the same store.
engine::Steps PurchaseApiClient::RequestPurchaseAndroidconfirmEnumerator(std::string productId, ConfirmCallback callback) {
  return Confirm<RequestPurchaseAndroidconfirm, ResponsePurchaseAndroidconfirm>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseAndroidregisterEnumerator(std::string productId,
                                                                          Callback<ResponsePurchaseAndroidregister> callback) {
  return Register<RequestPurchaseAndroidregister, ResponsePurchaseAndroidregister>(std::move(productId), std::move(callback));
}
// This overload tells the caller nothing of a refusal; the one with errorCallback is for callers
// that need the code.
engine::Steps PurchaseApiClient::RequestPurchaseAndroidupdateEnumerator(std::string purchaseTransactionId,
                                                                        std::string purchaseData, std::string dataSignature,
                                                                        Callback<ResponsePurchaseAndroidupdate> callback) {
  using R = RequestPurchaseAndroidupdate;
  // Each proof entry pairs a member with its value. Both members have the same type, so swapping
  // the two values would still compile and would send the signature as the purchase data.
  return Update<R, ResponsePurchaseAndroidupdate>(
      &R::PurchaseTransactionId, std::move(purchaseTransactionId),
      {{&R::PurchaseData, std::move(purchaseData)}, {&R::DataSignature, std::move(dataSignature)}}, std::move(callback));
}
// Sends the same three fields as the shorter overload but fills them directly, because Update ends
// in SuccessOnly and has no way to take an error callback. The extra argument picks the overload.
engine::Steps PurchaseApiClient::RequestPurchaseAndroidupdateEnumerator(std::string purchaseTransactionId,
                                                                        std::string purchaseData, std::string dataSignature,
                                                                        Callback<ResponsePurchaseAndroidupdate> callback,
                                                                        std::function<void(int32_t)> errorCallback) {
  RequestPurchaseAndroidupdate request;
  request.PurchaseTransactionId = std::move(purchaseTransactionId);
  request.PurchaseData = std::move(purchaseData);
  request.DataSignature = std::move(dataSignature);
  return ApiClientPattern::WithError<RequestPurchaseAndroidupdate, ResponsePurchaseAndroidupdate>(
      std::move(request), std::move(callback), std::move(errorCallback));
}
engine::Steps PurchaseApiClient::RequestPurchaseIosconfirmEnumerator(std::string productId, ConfirmCallback callback) {
  return Confirm<RequestPurchaseIosconfirm, ResponsePurchaseIosconfirm>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseIosregisterEnumerator(std::string productId,
                                                                      Callback<ResponsePurchaseIosregister> callback) {
  return Register<RequestPurchaseIosregister, ResponsePurchaseIosregister>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseIosupdateEnumerator(std::string purchaseTransactionId, std::string receiptData,
                                                                    std::string receiptTransactionId,
                                                                    Callback<ResponsePurchaseIosupdate> callback) {
  using R = RequestPurchaseIosupdate;
  // Two different ids travel here: purchaseTransactionId names the open transaction, while
  // receiptTransactionId belongs to the receipt and is part of the proof. Both are plain strings,
  // so the compiler will not catch a mix-up.
  return Update<R, ResponsePurchaseIosupdate>(
      &R::PurchaseTransactionId, std::move(purchaseTransactionId),
      {{&R::ReceiptData, std::move(receiptData)}, {&R::ReceiptTransactionId, std::move(receiptTransactionId)}},
      std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseAmazonconfirmEnumerator(std::string productId, ConfirmCallback callback) {
  return Confirm<RequestPurchaseAmazonconfirm, ResponsePurchaseAmazonconfirm>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseAmazonregisterEnumerator(std::string productId,
                                                                         Callback<ResponsePurchaseAmazonregister> callback) {
  return Register<RequestPurchaseAmazonregister, ResponsePurchaseAmazonregister>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseAmazonupdateEnumerator(std::string purchaseTransactionId, std::string userId,
                                                                       std::string receiptId,
                                                                       Callback<ResponsePurchaseAmazonupdate> callback) {
  using R = RequestPurchaseAmazonupdate;
  // The proof for Amazon is a pair of ids, the user's and the receipt's; no receipt data or
  // signature goes along.
  return Update<R, ResponsePurchaseAmazonupdate>(&R::PurchaseTransactionId, std::move(purchaseTransactionId),
                                                 {{&R::UserId, std::move(userId)}, {&R::ReceiptId, std::move(receiptId)}},
                                                 std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseQuarnregisterEnumerator(std::string productId,
                                                                        Callback<ResponsePurchaseQuarnregister> callback) {
  return Register<RequestPurchaseQuarnregister, ResponsePurchaseQuarnregister>(std::move(productId), std::move(callback));
}
// The empty proof list leaves the loop in Update with nothing to do, so the id is the only value
// set on the request.
engine::Steps PurchaseApiClient::RequestPurchaseQuarnupdateEnumerator(std::string purchaseTransactionId,
                                                                      Callback<ResponsePurchaseQuarnupdate> callback) {
  // The Quarn store names the transaction its order.
  return Update<RequestPurchaseQuarnupdate, ResponsePurchaseQuarnupdate>(
      &RequestPurchaseQuarnupdate::OrderId, std::move(purchaseTransactionId), {}, std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseVelkConfirmEnumerator(std::string productId, ConfirmCallback callback) {
  return Confirm<RequestPurchaseVelkconfirm, ResponsePurchaseVelkconfirm>(std::move(productId), std::move(callback));
}
// Only a success reaches this callback, in contrast to the confirm step above, whose callback also
// gets the failure code.
engine::Steps PurchaseApiClient::RequestPurchaseVelkRegisterEnumerator(std::string productId,
                                                                       Callback<ResponsePurchaseVelkregister> callback) {
  return Register<RequestPurchaseVelkregister, ResponsePurchaseVelkregister>(std::move(productId), std::move(callback));
}

#if LUDRA_MOCK_PURCHASE
// Built only when LUDRA_MOCK_PURCHASE has a nonzero value; an undefined macro counts as 0 in the
// condition, so any caller must sit under the same condition. The mock sends the transaction id
// without the purchase data and signature of the real update.
engine::Steps PurchaseApiClient::RequestMockPurchaseAndroidupdateEnumerator(
    std::string purchaseTransactionId, Callback<ResponseMockPurchaseAndroidupdate> callback) {
  return Update<RequestMockPurchaseAndroidupdate, ResponseMockPurchaseAndroidupdate>(
      &RequestMockPurchaseAndroidupdate::PurchaseTransactionId, std::move(purchaseTransactionId), {}, std::move(callback));
}
// Takes no receipt values, unlike the real iOS update, so it can be called with a transaction id
// alone.
engine::Steps PurchaseApiClient::RequestMockPurchaseIosupdateEnumerator(std::string purchaseTransactionId,
                                                                        Callback<ResponseMockPurchaseIosupdate> callback) {
  return Update<RequestMockPurchaseIosupdate, ResponseMockPurchaseIosupdate>(
      &RequestMockPurchaseIosupdate::PurchaseTransactionId, std::move(purchaseTransactionId), {}, std::move(callback));
}
engine::Steps PurchaseApiClient::RequestMockPurchaseAmazonupdateEnumerator(std::string purchaseTransactionId,
                                                                           Callback<ResponseMockPurchaseAmazonupdate> callback) {
  return Update<RequestMockPurchaseAmazonupdate, ResponseMockPurchaseAmazonupdate>(
      &RequestMockPurchaseAmazonupdate::PurchaseTransactionId, std::move(purchaseTransactionId), {}, std::move(callback));
}
// The id goes to OrderId, as in the real Quarn update, and not to PurchaseTransactionId as in the
// other mocks.
engine::Steps PurchaseApiClient::RequestMockPurchaseQuarnupdateEnumerator(std::string purchaseTransactionId,
                                                                          Callback<ResponseMockPurchaseQuarnupdate> callback) {
  return Update<RequestMockPurchaseQuarnupdate, ResponseMockPurchaseQuarnupdate>(
      &RequestMockPurchaseQuarnupdate::OrderId, std::move(purchaseTransactionId), {}, std::move(callback));
}
#endif

}  // namespace Ludra
