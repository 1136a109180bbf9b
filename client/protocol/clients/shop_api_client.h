#pragma once
// Shop, stamina, VIP, merchant and experience-boost end points, and the raid attack-point
// refill. The two purchases call back on both outcomes; the rest only on success.
#include <cstdint>
#include <functional>
#include <optional>

#include "client/net/messages/event.records.h"
#include "client/net/messages/gacha_shop.records.h"
#include "engine/steps.h"

namespace Ludra {

class ShopApiClient {
 public:
  template <class T>
  using Callback = std::function<void(const T&)>;
  // (success, result code, response or none)
  template <class T>
  using PurchaseCallback = std::function<void(bool, int32_t, const std::optional<T>&)>;

  static engine::Steps RequestCommonShopEnumerator(Callback<ResponseShopTopnew> callback);
  static engine::Steps RequestShopTopEnumerator(Callback<ResponseShopTop> callback);
  static engine::Steps RequestShopStaminaEnumerator(Callback<ResponseShopStamina> callback);
  static engine::Steps RequestShopStaminaNewEnumerator(Callback<ResponseShopStaminanew> callback);
  static engine::Steps RequestRaidApItemEnumerator(int32_t useAPItemId, int32_t addAP, bool isUseStone,
                                                   Callback<ResponseRaidBpItem> callback);
  static engine::Steps RequestShopStoneEnumerator(Callback<ResponseShopPaymentStoneList> callback);
  static engine::Steps RequestShopSetAgeEnumerator(int32_t ageType, Callback<ResponseShopSetAge> callback);
  static engine::Steps RequestPaymentStoneHistoryEnumerator(int32_t pageIndex,
                                                            Callback<ResponseShopPaymentStoneHistory> callback);
  static engine::Steps RequestShopVipEnumerator(Callback<ResponseShopVip> callback);
  // The same with the result code of a refusal (status 3) handed to `errorCallback`.
  static engine::Steps RequestShopVipEnumerator(Callback<ResponseShopVip> callback, std::function<void(int32_t)> errorCallback);
  static engine::Steps RequestMerchantBuyEnumerator(int32_t dataTime, int32_t sortId, Callback<ResponseMerchantBuy> callback);
  static engine::Steps RequestShopBuyStaminaEnumerator(int32_t shopPackageId, Callback<ResponseShopBuyStamina> callback);
  static engine::Steps RequestShopStaminaRecoverEnumerator(int32_t useStaminaItemId, std::function<void()> callback);
  static engine::Steps RequestShopBuyPackageEnumerator(int32_t shopPackageId, PurchaseCallback<ResponseShopBuyPackage> callback);
  static engine::Steps RequestVipStartTrialEnumerator(Callback<ResponseVipStartTrial> callback);
  // The same with the result code of a refusal (status 3) handed to `errorCallback`.
  static engine::Steps RequestVipStartTrialEnumerator(Callback<ResponseVipStartTrial> callback,
                                                      std::function<void(int32_t)> errorCallback);
  static engine::Steps RequestPlayerExpBoostsInfoEnumerator(Callback<ResponseShopPlayerExpBoost> callback);
  // Writes the new expiry time into the player's profile before the callback runs.
  static engine::Steps RequestUseExpBoostEnumerator(int32_t boostItemId, Callback<ResponseShopUsePlayerExpBoost> callback);
  static engine::Steps RequestShopBuyExpBoostItemEnumerator(int32_t shopPackageId,
                                                            PurchaseCallback<ResponseShopBuyPlayerExpBoost> callback);
};

}  // namespace Ludra
