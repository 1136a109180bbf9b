#include "client/protocol/clients/purchase_api_client.h"

#include "client/core/util/action_extensions.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {
namespace {

template <class TReq, class TRes>
engine::Steps Confirm(std::string productId, PurchaseApiClient::ConfirmCallback callback) {
  TReq request;
  request.ProductId = std::move(productId);
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request), [callback](const TRes&) { Zel::Common::SafeCall(callback, true, 0); },
      [callback](int32_t code) { Zel::Common::SafeCall(callback, false, code); });
  co_yield call;
}

template <class TReq, class TRes>
engine::Steps Register(std::string productId, PurchaseApiClient::Callback<TRes> callback) {
  TReq request;
  request.ProductId = std::move(productId);
  return ApiClientPattern::SuccessOnly<TReq, TRes>(std::move(request), std::move(callback));
}

}  // namespace

engine::Steps PurchaseApiClient::RequestPurchaseAndroidconfirmEnumerator(std::string productId, ConfirmCallback callback) {
  return Confirm<RequestPurchaseAndroidconfirm, ResponsePurchaseAndroidconfirm>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseAndroidregisterEnumerator(
    std::string productId, Callback<ResponsePurchaseAndroidregister> callback) {
  return Register<RequestPurchaseAndroidregister, ResponsePurchaseAndroidregister>(std::move(productId),
                                                                                  std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseAndroidupdateEnumerator(std::string purchaseTransactionId,
                                                                        std::string purchaseData,
                                                                        std::string dataSignature,
                                                                        Callback<ResponsePurchaseAndroidupdate> callback) {
  RequestPurchaseAndroidupdate request;
  request.PurchaseTransactionId = std::move(purchaseTransactionId);
  request.PurchaseData = std::move(purchaseData);
  request.DataSignature = std::move(dataSignature);
  return ApiClientPattern::SuccessOnly<RequestPurchaseAndroidupdate, ResponsePurchaseAndroidupdate>(std::move(request),
                                                                                                    std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseIosconfirmEnumerator(std::string productId, ConfirmCallback callback) {
  return Confirm<RequestPurchaseIosconfirm, ResponsePurchaseIosconfirm>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseIosregisterEnumerator(std::string productId,
                                                                      Callback<ResponsePurchaseIosregister> callback) {
  return Register<RequestPurchaseIosregister, ResponsePurchaseIosregister>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseIosupdateEnumerator(std::string purchaseTransactionId,
                                                                    std::string receiptData,
                                                                    std::string receiptTransactionId,
                                                                    Callback<ResponsePurchaseIosupdate> callback) {
  RequestPurchaseIosupdate request;
  request.PurchaseTransactionId = std::move(purchaseTransactionId);
  request.ReceiptData = std::move(receiptData);
  request.ReceiptTransactionId = std::move(receiptTransactionId);
  return ApiClientPattern::SuccessOnly<RequestPurchaseIosupdate, ResponsePurchaseIosupdate>(std::move(request),
                                                                                            std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseAmazonconfirmEnumerator(std::string productId, ConfirmCallback callback) {
  return Confirm<RequestPurchaseAmazonconfirm, ResponsePurchaseAmazonconfirm>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseAmazonregisterEnumerator(
    std::string productId, Callback<ResponsePurchaseAmazonregister> callback) {
  return Register<RequestPurchaseAmazonregister, ResponsePurchaseAmazonregister>(std::move(productId),
                                                                                std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseAmazonupdateEnumerator(std::string purchaseTransactionId,
                                                                       std::string userId, std::string receiptId,
                                                                       Callback<ResponsePurchaseAmazonupdate> callback) {
  RequestPurchaseAmazonupdate request;
  request.PurchaseTransactionId = std::move(purchaseTransactionId);
  request.UserId = std::move(userId);
  request.ReceiptId = std::move(receiptId);
  return ApiClientPattern::SuccessOnly<RequestPurchaseAmazonupdate, ResponsePurchaseAmazonupdate>(std::move(request),
                                                                                                  std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseQuarnregisterEnumerator(std::string productId,
                                                                        Callback<ResponsePurchaseQuarnregister> callback) {
  return Register<RequestPurchaseQuarnregister, ResponsePurchaseQuarnregister>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseQuarnupdateEnumerator(std::string purchaseTransactionId,
                                                                      Callback<ResponsePurchaseQuarnupdate> callback) {
  RequestPurchaseQuarnupdate request;
  request.OrderId = std::move(purchaseTransactionId);
  return ApiClientPattern::SuccessOnly<RequestPurchaseQuarnupdate, ResponsePurchaseQuarnupdate>(std::move(request),
                                                                                                std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseVelkConfirmEnumerator(std::string productId, ConfirmCallback callback) {
  return Confirm<RequestPurchaseVelkconfirm, ResponsePurchaseVelkconfirm>(std::move(productId), std::move(callback));
}
engine::Steps PurchaseApiClient::RequestPurchaseVelkRegisterEnumerator(std::string productId,
                                                                       Callback<ResponsePurchaseVelkregister> callback) {
  return Register<RequestPurchaseVelkregister, ResponsePurchaseVelkregister>(std::move(productId), std::move(callback));
}

#if LUDRA_MOCK_PURCHASE
namespace {
template <class TReq, class TRes>
engine::Steps MockUpdate(std::string purchaseTransactionId, PurchaseApiClient::Callback<TRes> callback) {
  TReq request;
  request.PurchaseTransactionId = std::move(purchaseTransactionId);
  return ApiClientPattern::SuccessOnly<TReq, TRes>(std::move(request), std::move(callback));
}
}  // namespace

engine::Steps PurchaseApiClient::RequestMockPurchaseAndroidupdateEnumerator(
    std::string purchaseTransactionId, Callback<ResponseMockPurchaseAndroidupdate> callback) {
  return MockUpdate<RequestMockPurchaseAndroidupdate, ResponseMockPurchaseAndroidupdate>(std::move(purchaseTransactionId),
                                                                                        std::move(callback));
}
engine::Steps PurchaseApiClient::RequestMockPurchaseIosupdateEnumerator(std::string purchaseTransactionId,
                                                                        Callback<ResponseMockPurchaseIosupdate> callback) {
  return MockUpdate<RequestMockPurchaseIosupdate, ResponseMockPurchaseIosupdate>(std::move(purchaseTransactionId),
                                                                                std::move(callback));
}
engine::Steps PurchaseApiClient::RequestMockPurchaseAmazonupdateEnumerator(
    std::string purchaseTransactionId, Callback<ResponseMockPurchaseAmazonupdate> callback) {
  return MockUpdate<RequestMockPurchaseAmazonupdate, ResponseMockPurchaseAmazonupdate>(std::move(purchaseTransactionId),
                                                                                      std::move(callback));
}
engine::Steps PurchaseApiClient::RequestMockPurchaseQuarnupdateEnumerator(
    std::string purchaseTransactionId, Callback<ResponseMockPurchaseQuarnupdate> callback) {
  RequestMockPurchaseQuarnupdate request;
  request.OrderId = std::move(purchaseTransactionId);
  return ApiClientPattern::SuccessOnly<RequestMockPurchaseQuarnupdate, ResponseMockPurchaseQuarnupdate>(
      std::move(request), std::move(callback));
}
#endif

}  // namespace Ludra
