/*
 * Sends the supporter requests as step sequences and reports their outcome in one of two ways.
 * Calls built on WithNone tell their callback of a failure by passing an empty optional; calls
 * built on Silent leave that callback out of the failure path. Both hand a nonzero failure code to
 * ErrorMessage, which may open a popup and then call the caller's errorMsg. The public methods
 * only fill a request and choose the path.
 */
#include "client/protocol/clients/supporter_api_client.h"

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {
namespace {

// A coroutine, so request, callback and errorMsg are taken by value: the copies live in its frame,
// where references to a caller's temporaries could dangle once the sequence is suspended.
template <class TReq, class TRes>
engine::Steps WithNone(TReq request, SupporterApiClient::OrNone<TRes> callback, SupporterApiClient::ErrorMsg errorMsg) {
  // Both lambdas copy callback instead of moving it, because the success path and the failure path
  // each need their own.
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request), [callback](const TRes& r) { Zel::Common::SafeCall(callback, std::optional<TRes>(r)); },
      [callback, errorMsg](int32_t code) {
        // The popup and errorMsg come before the empty result, so a screen that reacts to the
        // empty optional does so after the error was shown. Code 0 skips the popup but still
        // delivers the empty optional.
        if (code != 0) SupporterApiClient::ErrorMessage(code, errorMsg, false);
        Zel::Common::SafeCall(callback, std::optional<TRes>());
      });
  co_yield call;
}

// For calls whose callback takes a plain response: a failure has no value to pass, so errorMsg is
// the one way the caller can learn of it, and only for the codes ErrorMessage handles. With code
// 500, for example, neither function is called.
template <class TReq, class TRes>
engine::Steps Silent(TReq request, SupporterApiClient::Callback<TRes> callback, SupporterApiClient::ErrorMsg errorMsg,
                     bool isBulk) {
  engine::Steps call =
      ApiClientPattern::RequestEnumerator<TReq, TRes>(std::move(request), std::move(callback), [errorMsg, isBulk](int32_t code) {
        if (code != 0) SupporterApiClient::ErrorMessage(code, errorMsg, isBulk);
      });
  co_yield call;
}

// Works for each request type that has a PlayerCode field; TReq can't be deduced from the argument
// and must be named at the call.
template <class TReq>
TReq ForPlayer(std::string playerCode) {
  TReq request;
  request.PlayerCode = std::move(playerCode);
  return request;
}

}  // namespace

// The list, pending, recommend and find calls pass nullptr for errorMsg. A supporter code still
// opens its popup, and the caller sees the failure as the empty optional.
engine::Steps SupporterApiClient::RequestSupporterListEnumerator(OrNone<ResponseSupporterNewList> callback) {
  return WithNone<RequestSupporterNewList, ResponseSupporterNewList>({}, std::move(callback), nullptr);
}
engine::Steps SupporterApiClient::RequestSupporterPetitionPendingListEnumerator(
    OrNone<ResponseSupporterpetitionPendinglist> callback) {
  return WithNone<RequestSupporterpetitionPendinglist, ResponseSupporterpetitionPendinglist>({}, std::move(callback), nullptr);
}
engine::Steps SupporterApiClient::RequestSupporterRecommendListEnumerator(OrNone<ResponseSupporterRecommend> callback) {
  return WithNone<RequestSupporterRecommend, ResponseSupporterRecommend>({}, std::move(callback), nullptr);
}
engine::Steps SupporterApiClient::RequestSupporterFindEnumerator(std::string playerCode, OrNone<ResponseSupporterFind> callback) {
  return WithNone<RequestSupporterFind, ResponseSupporterFind>(ForPlayer<RequestSupporterFind>(std::move(playerCode)),
                                                               std::move(callback), nullptr);
}
engine::Steps SupporterApiClient::RequestSupporterApplyEnumerator(std::string playerCode,
                                                                  OrNone<ResponseSupporterpetitionApply> callback,
                                                                  ErrorMsg errorMsg) {
  return WithNone<RequestSupporterpetitionApply, ResponseSupporterpetitionApply>(
      ForPlayer<RequestSupporterpetitionApply>(std::move(playerCode)), std::move(callback), std::move(errorMsg));
}
engine::Steps SupporterApiClient::RequestSupporterCancelEnumerator(std::string playerCode,
                                                                   OrNone<ResponseSupporterPetitionCancel> callback,
                                                                   ErrorMsg errorMsg) {
  return WithNone<RequestSupporterPetitionCancel, ResponseSupporterPetitionCancel>(
      ForPlayer<RequestSupporterPetitionCancel>(std::move(playerCode)), std::move(callback), std::move(errorMsg));
}
engine::Steps SupporterApiClient::RequestSupportRemoveEnumerator(std::string playerCode, OrNone<ResponseSupporterRemove> callback,
                                                                 ErrorMsg errorMsg) {
  return WithNone<RequestSupporterRemove, ResponseSupporterRemove>(ForPlayer<RequestSupporterRemove>(std::move(playerCode)),
                                                                   std::move(callback), std::move(errorMsg));
}
// Sends the petition deny request, unlike RequestSupporterCancelEnumerator, which sends the
// petition cancel request. The two also differ in how they report failure: this one goes through
// Silent.
engine::Steps SupporterApiClient::RequestSupporterApplyCancelEnumerator(std::string playerCode,
                                                                        Callback<ResponseSupporterPetitionDeny> callback,
                                                                        ErrorMsg errorMsg) {
  return Silent<RequestSupporterPetitionDeny, ResponseSupporterPetitionDeny>(
      ForPlayer<RequestSupporterPetitionDeny>(std::move(playerCode)), std::move(callback), std::move(errorMsg), false);
}
engine::Steps SupporterApiClient::RequestSupporterApproveEnumerator(std::string playerCode,
                                                                    Callback<ResponseSupporterpetitionApprove> callback,
                                                                    ErrorMsg errorMsg) {
  return Silent<RequestSupporterpetitionApprove, ResponseSupporterpetitionApprove>(
      ForPlayer<RequestSupporterpetitionApprove>(std::move(playerCode)), std::move(callback), std::move(errorMsg), false);
}
engine::Steps SupporterApiClient::RequestSupportEnumerator(std::string playerCode, Callback<ResponseSupporterSupport> callback,
                                                           ErrorMsg errorMsg) {
  return Silent<RequestSupporterSupport, ResponseSupporterSupport>(ForPlayer<RequestSupporterSupport>(std::move(playerCode)),
                                                                   std::move(callback), std::move(errorMsg), false);
}
// The one call that passes isBulk as true, which selects the bulk popup texts in ErrorMessage.
engine::Steps SupporterApiClient::RequestSupportBulkEnumerator(std::vector<std::string> playerCodeList,
                                                               Callback<ResponseSupporterBulkSupport> callback,
                                                               ErrorMsg errorMsg) {
  RequestSupporterBulkSupport request;
  request.PlayerCodeList = std::move(playerCodeList);
  return Silent<RequestSupporterBulkSupport, ResponseSupporterBulkSupport>(std::move(request), std::move(callback),
                                                                           std::move(errorMsg), true);
}

// Codes without a popup return before errorMsg is called, so errorMsg isn't a general failure
// hook.
void SupporterApiClient::ErrorMessage(int32_t error, ErrorMsg callback, bool isBulkSupport) {
  if (error < 701 || error > 709 || error == 704) return;
  // One title and text per code; the daily limit and the already-removed texts have a bulk form.
  std::string key = "SupporterError" + std::to_string(error);
  // Picks the text only; the title is shared. Code 703 from a bulk call reads
  // "SupporterError703Title" and "SupporterError703BulkText", while 705 from the same call reads
  // "SupporterError705Text".
  bool bulkText = isBulkSupport && (error == 703 || error == 707);
  IApiUi& ui = ApiServices::Ui();
  PopupContent popup;
  popup.kind = PopupKind::System;
  popup.title = ui.Localize(key + "Title");
  popup.text = ui.Localize(key + (bulkText ? "BulkText" : "Text"));
  popup.closeButton = true;
  ui.OpenPopup(std::move(popup));
  // Runs right after the popup is opened and isn't tied to its closing.
  Zel::Common::SafeCall(callback, error);
}

}  // namespace Ludra
