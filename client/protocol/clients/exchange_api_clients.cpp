/*
 * Fills in the requests for medal exchanges, exchange tickets and the recycle mixer and passes
 * them to ApiClientPattern. All but the mixer draw use SuccessOnly and pass the caller's callback
 * straight through. The draw is a coroutine with its own error handler: it runs the request, may
 * open an error popup, and then holds its sequence until that popup has been destroyed.
 */
#include "client/protocol/clients/exchange_api_clients.h"

#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {

engine::Steps MedalExchangeApi::RequestMedalExchangelineupEnumerator(
    int32_t medalExchangeId, std::function<void(const ResponseMedalExchangelineup&)> callback) {
  RequestMedalExchangelineup request;
  request.MedalExchangeId = medalExchangeId;
  return ApiClientPattern::SuccessOnly<RequestMedalExchangelineup, ResponseMedalExchangelineup>(std::move(request),
                                                                                                std::move(callback));
}

engine::Steps MedalExchangeApi::RequestMedalExchangeEnumerator(int32_t medalExchangeLineupId, int32_t exchangeCount,
                                                               std::function<void(const ResponseMedalExchange&)> callback) {
  RequestMedalExchange request;
  request.MedalExchangeLineupId = medalExchangeLineupId;
  request.ExchangeCount = exchangeCount;
  // The time is read when this function is called, not when the returned steps run, so the answer
  // whose time is wanted must have arrived before the call.
  request.LineupTime = ApiServices::Session().GetApiInfo().Time;
  return ApiClientPattern::SuccessOnly<RequestMedalExchange, ResponseMedalExchange>(std::move(request), std::move(callback));
}

engine::Steps ExchangeTicketApi::RequestExchangeEnumerator(int32_t exchangeItemType, int32_t exchangeItemId,
                                                           int32_t exchangeTicketId,
                                                           std::function<void(const ResponseExchangeTicket&)> callback) {
  RequestExchangeTicket request;
  request.ItemType = exchangeItemType;
  request.ItemId = exchangeItemId;
  request.ExchangeTicketId = exchangeTicketId;
  return ApiClientPattern::SuccessOnly<RequestExchangeTicket, ResponseExchangeTicket>(std::move(request), std::move(callback));
}

engine::Steps RecycleMixerApiClient::RequestRecycleMixerList(std::function<void(const ResponseRecycleMixerList&)> callback) {
  // The Ludra:: prefix is needed because inside this class the method name hides the request type
  // of the same name.
  return ApiClientPattern::SuccessOnly<Ludra::RequestRecycleMixerList, ResponseRecycleMixerList>({}, std::move(callback));
}

engine::Steps RecycleMixerApiClient::RequestRecycleMixerDraw(Ludra::RequestRecycleMixerDraw body,
                                                             std::function<void(const ResponseRecycleMixerDraw&)> callback,
                                                             std::function<void()> errorAction) {
  // Starts as true so that a successful draw, or code 0, passes the wait below at once; only
  // another code sets it to false. It is shared because the error handler, the popup's action and
  // the wait all hold on to it.
  auto popupGone = std::make_shared<bool>(true);
  engine::Steps call = ApiClientPattern::RequestEnumerator<Ludra::RequestRecycleMixerDraw, ResponseRecycleMixerDraw>(
      std::move(body), std::move(callback), [popupGone, errorAction](int32_t code) {
        // 0: the API manager's own error popup has been shown and closed (the back-spot path).
        // No second popup, but the caller still learns of the failure: it unlocks what it
        // locked for the draw.
        if (code == 0) {
          Zel::Common::SafeCall(errorAction);
          return;
        }
        *popupGone = false;
        // The flag is already false before the popup opens, so a close during OpenPopup would not
        // be overwritten. When the popup goes, the flag is set first and errorAction runs after
        // it.
        ErrorCodePopup(code, [popupGone, errorAction] {
          *popupGone = true;
          Zel::Common::SafeCall(errorAction);
        });
      });
  co_yield call;
  // Reached only once the request's own steps are over. Without this wait the sequence would end
  // while the error popup was still on screen.
  engine::WaitUntil gone{[popupGone] { return *popupGone; }};
  co_yield gone;
}

engine::Steps RecycleMixerApiClient::RequestRecycleMixerSell(Ludra::RequestRecycleMixerSell body,
                                                             std::function<void(const ResponseRecycleMixerSell&)> callback) {
  return ApiClientPattern::SuccessOnly<Ludra::RequestRecycleMixerSell, ResponseRecycleMixerSell>(std::move(body),
                                                                                                 std::move(callback));
}

engine::Steps RecycleMixerApiClient::RequestRecycleMixerResetStep(
    int32_t id, std::function<void(const ResponseRecycleMixerResetStep&)> callBack) {
  Ludra::RequestRecycleMixerResetStep request;
  request.VorrelMixerId = id;
  return ApiClientPattern::SuccessOnly<Ludra::RequestRecycleMixerResetStep, ResponseRecycleMixerResetStep>(std::move(request),
                                                                                                           std::move(callBack));
}

// The number follows the localized label with no space between them: code 5 gives the status text,
// a line break, the ErrorID text and then 5.
std::string RecycleMixerApiClient::ErrorCodeText(int32_t code) {
  IApiUi& ui = ApiServices::Ui();
  return ui.Localize("ApiInfoStatusErrorDialog") + "\n" + ui.Localize("ErrorID") + std::to_string(code);
}

void RecycleMixerApiClient::ErrorCodePopup(int32_t code, std::function<void()> action) {
  IApiUi& ui = ApiServices::Ui();
  PopupContent popup;
  popup.kind = PopupKind::SimpleDynamicFontM;
  popup.title = ui.Localize("ConnectionError");
  popup.text = ErrorCodeText(code);
  popup.closeButton = false;
  popup.front = true;
  // The draw's wait is released through this action, so it has to run however the popup goes away.
  popup.destroyedAction = std::move(action);
  ui.OpenPopup(std::move(popup));
}

}  // namespace Ludra
