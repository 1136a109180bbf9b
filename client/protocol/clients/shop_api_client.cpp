/*
 * Sends the shop requests: lists, stamina, stones, VIP, the merchant and experience boosts.
 * Requests that need no reaction to a refusal go through Plain, while buying a package or a boost
 * item goes through Purchase, whose single callback hears success and refusal alike. Two
 * operations also have an overload that hands the result code to a separate callback. Using an
 * experience boost is the one place that changes client state, by storing the new expiry time in
 * the player data.
 */
#include "client/protocol/clients/shop_api_client.h"

#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {
namespace {

// Folds both outcomes into one callback: (true, 0, response) on success, (false, code, empty)
// otherwise. A server dialog that ended the request also gives code 0, so the bool decides and the
// code does not. The response may be read only when the bool is true.
template <class TReq, class TRes>
engine::Steps Purchase(TReq request, ShopApiClient::PurchaseCallback<TRes> callback) {
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request), [callback](const TRes& r) { Zel::Common::SafeCall(callback, true, 0, std::optional<TRes>(r)); },
      [callback](int32_t code) { Zel::Common::SafeCall(callback, false, code, std::optional<TRes>()); });
  // The purchase steps end after the inner request has ended, so a caller that runs them to the
  // end has its answer by then.
  co_yield call;
}

// Callers name both template types explicitly, so nothing is deduced from the arguments. That lets
// them pass {} for an empty request and a bare lambda for the callback.
template <class TReq, class TRes>
engine::Steps Plain(TReq request, ShopApiClient::Callback<TRes> callback) {
  return ApiClientPattern::SuccessOnly<TReq, TRes>(std::move(request), std::move(callback));
}

}  // namespace

engine::Steps ShopApiClient::RequestCommonShopEnumerator(Callback<ResponseShopTopnew> callback) {
  return Plain<RequestShopTopnew, ResponseShopTopnew>({}, std::move(callback));
}
engine::Steps ShopApiClient::RequestShopTopEnumerator(Callback<ResponseShopTop> callback) {
  return Plain<RequestShopTop, ResponseShopTop>({}, std::move(callback));
}
engine::Steps ShopApiClient::RequestShopStaminaEnumerator(Callback<ResponseShopStamina> callback) {
  return Plain<RequestShopStamina, ResponseShopStamina>({}, std::move(callback));
}
engine::Steps ShopApiClient::RequestShopStaminaNewEnumerator(Callback<ResponseShopStaminanew> callback) {
  return Plain<RequestShopStaminanew, ResponseShopStaminanew>({}, std::move(callback));
}
// The parameters speak of AP but the message speaks of BP: addAP is sent as AddBP, and the item id
// goes out as StaminaItemId. Item and stone use are both sent as given; this function does not
// check that they fit together.
engine::Steps ShopApiClient::RequestRaidApItemEnumerator(int32_t useAPItemId, int32_t addAP, bool isUseStone,
                                                         Callback<ResponseRaidBpItem> callback) {
  RequestRaidBpItem request;
  request.AddBP = addAP;
  request.UseStone = isUseStone ? 1 : 0;
  request.StaminaItemId = useAPItemId;
  return Plain<RequestRaidBpItem, ResponseRaidBpItem>(std::move(request), std::move(callback));
}
engine::Steps ShopApiClient::RequestShopStoneEnumerator(Callback<ResponseShopPaymentStoneList> callback) {
  return Plain<RequestShopPaymentStoneList, ResponseShopPaymentStoneList>({}, std::move(callback));
}
engine::Steps ShopApiClient::RequestShopSetAgeEnumerator(int32_t ageType, Callback<ResponseShopSetAge> callback) {
  RequestShopSetAge request;
  request.AgeType = ageType;
  return Plain<RequestShopSetAge, ResponseShopSetAge>(std::move(request), std::move(callback));
}
// The page number is sent without any shift, so the caller must count pages the way the server
// does.
engine::Steps ShopApiClient::RequestPaymentStoneHistoryEnumerator(int32_t pageIndex,
                                                                  Callback<ResponseShopPaymentStoneHistory> callback) {
  RequestShopPaymentStoneHistory request;
  request.Page = pageIndex;
  return Plain<RequestShopPaymentStoneHistory, ResponseShopPaymentStoneHistory>(std::move(request), std::move(callback));
}
engine::Steps ShopApiClient::RequestShopVipEnumerator(Callback<ResponseShopVip> callback) {
  return Plain<RequestShopVip, ResponseShopVip>({}, std::move(callback));
}
// Use this overload when a refusal must be shown or handled; the one above stays silent about
// result codes.
engine::Steps ShopApiClient::RequestShopVipEnumerator(Callback<ResponseShopVip> callback,
                                                      std::function<void(int32_t)> errorCallback) {
  return ApiClientPattern::WithError<RequestShopVip, ResponseShopVip>({}, std::move(callback), std::move(errorCallback));
}
// dataTime is a 32-bit number that is sent as Date next to the sort id, and neither is changed or
// checked on the way.
engine::Steps ShopApiClient::RequestMerchantBuyEnumerator(int32_t dataTime, int32_t sortId,
                                                          Callback<ResponseMerchantBuy> callback) {
  RequestMerchantBuy request;
  request.Date = dataTime;
  request.SortId = sortId;
  return Plain<RequestMerchantBuy, ResponseMerchantBuy>(std::move(request), std::move(callback));
}
engine::Steps ShopApiClient::RequestShopBuyStaminaEnumerator(int32_t shopPackageId, Callback<ResponseShopBuyStamina> callback) {
  RequestShopBuyStamina request;
  request.ShopPackageId = shopPackageId;
  return Plain<RequestShopBuyStamina, ResponseShopBuyStamina>(std::move(request), std::move(callback));
}
// The caller learns that the recovery succeeded but not the new values, since the response is
// dropped in the lambda below.
engine::Steps ShopApiClient::RequestShopStaminaRecoverEnumerator(int32_t useStaminaItemId, std::function<void()> callback) {
  RequestShopStaminaRecover request;
  request.StaminaItemId = useStaminaItemId;
  return Plain<RequestShopStaminaRecover, ResponseShopStaminaRecover>(
      std::move(request), [callback](const ResponseShopStaminaRecover&) { Zel::Common::SafeCall(callback); });
}
// Buying uses Purchase so that the caller can tell a refusal from success and release whatever it
// blocked while waiting.
engine::Steps ShopApiClient::RequestShopBuyPackageEnumerator(int32_t shopPackageId,
                                                             PurchaseCallback<ResponseShopBuyPackage> callback) {
  RequestShopBuyPackage request;
  request.ShopPackageId = shopPackageId;
  return Purchase<RequestShopBuyPackage, ResponseShopBuyPackage>(std::move(request), std::move(callback));
}
engine::Steps ShopApiClient::RequestVipStartTrialEnumerator(Callback<ResponseVipStartTrial> callback) {
  return Plain<RequestVipStartTrial, ResponseVipStartTrial>({}, std::move(callback));
}
// This overload differs from the one above in the result code alone; the request is empty in both.
engine::Steps ShopApiClient::RequestVipStartTrialEnumerator(Callback<ResponseVipStartTrial> callback,
                                                            std::function<void(int32_t)> errorCallback) {
  return ApiClientPattern::WithError<RequestVipStartTrial, ResponseVipStartTrial>({}, std::move(callback),
                                                                                  std::move(errorCallback));
}
engine::Steps ShopApiClient::RequestPlayerExpBoostsInfoEnumerator(Callback<ResponseShopPlayerExpBoost> callback) {
  return Plain<RequestShopPlayerExpBoost, ResponseShopPlayerExpBoost>({}, std::move(callback));
}
engine::Steps ShopApiClient::RequestUseExpBoostEnumerator(int32_t boostItemId, Callback<ResponseShopUsePlayerExpBoost> callback) {
  RequestShopUsePlayerExpBoost request;
  request.BoostItemId = boostItemId;
  // The caller's callback is wrapped instead of passed straight on, so that the player data is
  // updated first.
  return Plain<RequestShopUsePlayerExpBoost, ResponseShopUsePlayerExpBoost>(
      std::move(request), [callback](const ResponseShopUsePlayerExpBoost& r) {
        // The new expiry time is stored before the callback runs, so a screen that redraws from
        // the player data in its callback shows the boost as running. In the reverse order it
        // would still read the old time. A refused request does not get here and leaves the stored
        // time as it was.
        DataManager::MutablePlayerData().PlayerInfo.ExpBoostExpireTime = r.ExpiredTime;
        Zel::Common::SafeCall(callback, r);
      });
}
// Buying the item does not touch the stored expiry time; that changes when the item is used
// through RequestUseExpBoostEnumerator.
engine::Steps ShopApiClient::RequestShopBuyExpBoostItemEnumerator(int32_t shopPackageId,
                                                                  PurchaseCallback<ResponseShopBuyPlayerExpBoost> callback) {
  RequestShopBuyPlayerExpBoost request;
  request.ShopPackageId = shopPackageId;
  return Purchase<RequestShopBuyPlayerExpBoost, ResponseShopBuyPlayerExpBoost>(std::move(request), std::move(callback));
}

}  // namespace Ludra
