/*
 * Sends the party requests through one shared sequence that stays unfinished while an input-error
 * popup is open, so a caller that waits for its end goes on only after the popup has gone.
 */
#include "client/protocol/clients/party_api_client.h"

#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {
namespace {

template <class TReq, class TRes>
engine::Steps PartyWithInputError(TReq request, std::function<void(const TRes&)> onSuccess) {
  // Starts as true so that a success, or a failure with code 0, passes the wait below without
  // stopping. It is shared because the popup's callback may run after this sequence has been
  // dropped.
  auto popupGone = std::make_shared<bool>(true);
  engine::Steps call =
      ApiClientPattern::RequestEnumerator<TReq, TRes>(std::move(request), std::move(onSuccess), [popupGone](int32_t code) {
        if (code == 0) return;
        *popupGone = false;
        ApiServices::Ui().OpenInputErrorPopup(code, [popupGone] { *popupGone = true; });
      });
  co_yield call;
  engine::WaitUntil gone{[popupGone] { return *popupGone; }};
  co_yield gone;
}

}  // namespace

// The response's content is dropped: the callback hears true or is not called, so false never
// arrives.
engine::Steps PartyApiClient::RequestPartyUpdateEnumerator(PartyInfo party, std::function<void(bool)> callback) {
  RequestPartyUpdate request;
  request.PartyInfo = std::move(party);
  return PartyWithInputError<RequestPartyUpdate, ResponsePartyUpdate>(
      std::move(request), [callback](const ResponsePartyUpdate&) { Zel::Common::SafeCall(callback, true); });
}

engine::Steps PartyApiClient::RequestTutorialPartyUpdateEnumerator(PartyInfo party, std::function<void(bool)> callback) {
  RequestTutorialPartyUpdate request;
  request.PartyInfo = std::move(party);
  return PartyWithInputError<RequestTutorialPartyUpdate, ResponseTutorialPartyUpdate>(
      std::move(request), [callback](const ResponseTutorialPartyUpdate&) { Zel::Common::SafeCall(callback, true); });
}

// Here the callback gets the whole response, not a bare true.
engine::Steps PartyApiClient::RequestPartyCheckNameEnumerator(int32_t /*partyNo*/, std::string partyName,
                                                              std::function<void(const ResponsePartyCheckName&)> callback) {
  RequestPartyCheckName request;
  request.PartyName = std::move(partyName);
  return PartyWithInputError<RequestPartyCheckName, ResponsePartyCheckName>(std::move(request), std::move(callback));
}

}  // namespace Ludra
