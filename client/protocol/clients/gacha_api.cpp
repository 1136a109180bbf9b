/*
 * Builds the gacha requests and hands them to ApiClientPattern::SuccessOnly, whose sequence goes
 * back to the caller to be run. The draw alone does work of its own on a response: it raises a
 * shared flag before the caller's callback. The list-or-tutorial method is a coroutine that picks
 * one of two other methods here and yields the sequence it gets.
 */
#include "client/protocol/clients/gacha_api.h"

#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {

engine::Steps GachaApi::RequestGachaListEnumerator(Callback<ResponseGachaList> callback) {
  return ApiClientPattern::SuccessOnly<Ludra::RequestGachaList, ResponseGachaList>({}, std::move(callback));
}

// Builds the same sequence as RequestGachaListEnumerator; the shorter name is not a
// send-and-return call like MyPageApi::RequestMypageTop.
engine::Steps GachaApi::RequestGachaList(Callback<ResponseGachaList> callback) {
  return ApiClientPattern::SuccessOnly<Ludra::RequestGachaList, ResponseGachaList>({}, std::move(callback));
}

engine::Steps GachaApi::RequestGachaSummonEnumerator(int32_t gachaId, Callback<ResponseGachaSummon> callback) {
  Ludra::RequestGachaSummon request;
  request.GachaId = gachaId;
  return ApiClientPattern::SuccessOnly<Ludra::RequestGachaSummon, ResponseGachaSummon>(
      std::move(request), [callback](const ResponseGachaSummon& r) {
        // Set on success alone, so a failed draw leaves the flag as it was.
        GachaTransitionState::IsMoveToGachaPerformance() = true;
        Zel::Common::SafeCall(callback, r);
      });
}

engine::Steps GachaApi::RequestTutorialGachaList(Callback<ResponseTutorialGachaList> callback) {
  return ApiClientPattern::SuccessOnly<Ludra::RequestTutorialGachaList, ResponseTutorialGachaList>({}, std::move(callback));
}

engine::Steps GachaApi::RequestTutorialTryRetryGacha(Callback<ResponseTutorialTryRetryGacha> callback) {
  return ApiClientPattern::SuccessOnly<Ludra::RequestTutorialTryRetryGacha, ResponseTutorialTryRetryGacha>({},
                                                                                                           std::move(callback));
}

engine::Steps GachaApi::RequestTutorialRetryGachaConfirm(Callback<ResponseTutorialConfirmRetryGacha> callback) {
  return ApiClientPattern::SuccessOnly<RequestTutorialConfirmRetryGacha, ResponseTutorialConfirmRetryGacha>({},
                                                                                                            std::move(callback));
}

engine::Steps GachaApi::RequestGachaListOrTotiral(Callback<ResponseGachaList> gachaCallback,
                                                  Callback<ResponseTutorialGachaList> tutorialCallback) {
  // The state is read once, in the coroutine's body, and only the chosen callback is moved on; the
  // other is dropped without a call.
  if (TutorialStateHelper::IsTutorialPlaying()) {
    engine::Steps inner = RequestTutorialGachaList(std::move(tutorialCallback));
    co_yield inner;
  } else {
    engine::Steps inner = RequestGachaList(std::move(gachaCallback));
    co_yield inner;
  }
}

}  // namespace Ludra
