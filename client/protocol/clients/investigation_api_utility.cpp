/*
 * Fills one request per investigation action and passes it to ApiClientPattern, returning the
 * sequence that comes back. Two methods go through WithError and so take a second callback for
 * result codes; the rest use SuccessOnly. No state is kept here and no order is enforced between
 * the actions. Responses go to the caller's callback, and no code here writes them into the player
 * data.
 */
#include "client/protocol/clients/investigation_api_utility.h"

#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {

engine::Steps InvestigationApiUtility::RequestInvestigationTopEnumerator(Callback<ResponseInvestigationTop> callback) {
  return ApiClientPattern::SuccessOnly<RequestInvestigationTop, ResponseInvestigationTop>({}, std::move(callback));
}

// The result code reaches errorCallback as a bare number, so the caller decides what to do with
// it.
engine::Steps InvestigationApiUtility::RequestInvestigationLotteryEnumerator(int32_t investigationNo,
                                                                             Callback<ResponseInvestigationLottery> callback,
                                                                             std::function<void(int32_t)> errorCallback) {
  RequestInvestigationLottery request;
  request.InvestigationNo = investigationNo;
  return ApiClientPattern::WithError<RequestInvestigationLottery, ResponseInvestigationLottery>(
      std::move(request), std::move(callback), std::move(errorCallback));
}

engine::Steps InvestigationApiUtility::RequestInvestigationStartEnumerator(int32_t investigationNo,
                                                                           std::vector<int32_t> unitIdList,
                                                                           Callback<ResponseInvestigationStart> callback,
                                                                           std::function<void(int32_t)> errorCallback) {
  RequestInvestigationStart request;
  request.InvestigationNo = investigationNo;
  // The list is a by-value parameter, so moving it on does not touch a vector the caller passed as
  // a copy. An empty list or a repeated id is sent as it is.
  request.UnitIdList = std::move(unitIdList);
  return ApiClientPattern::WithError<RequestInvestigationStart, ResponseInvestigationStart>(
      std::move(request), std::move(callback), std::move(errorCallback));
}

// The three int32_t arguments sit side by side, so a swapped pair would still compile. For example
// (3, 600, 1) sends InvestigationNo 3, TimesavingSeconds 600 and SpendType 1.
engine::Steps InvestigationApiUtility::RequestInvestigationTimesavingEnumerator(
    int32_t investigationNo, int32_t timesavingSeconds, int32_t spendType, Callback<ResponseInvestigationTimesaving> callback) {
  RequestInvestigationTimesaving request;
  request.InvestigationNo = investigationNo;
  request.TimesavingSeconds = timesavingSeconds;
  request.SpendType = spendType;
  return ApiClientPattern::SuccessOnly<RequestInvestigationTimesaving, ResponseInvestigationTimesaving>(std::move(request),
                                                                                                        std::move(callback));
}

engine::Steps InvestigationApiUtility::RequestInvestigationReceiveEnumerator(int32_t investigationNo,
                                                                             Callback<ResponseInvestigationReceive> callback) {
  RequestInvestigationReceive request;
  request.InvestigationNo = investigationNo;
  return ApiClientPattern::SuccessOnly<RequestInvestigationReceive, ResponseInvestigationReceive>(std::move(request),
                                                                                                  std::move(callback));
}

// Nothing local is cleared on success; updating what the client holds about the ended
// investigation is left to the callback.
engine::Steps InvestigationApiUtility::RequestInvestigationTerminateEnumerator(
    int32_t investigationNo, Callback<ResponseInvestigationTerminate> callback) {
  RequestInvestigationTerminate request;
  request.InvestigationNo = investigationNo;
  return ApiClientPattern::SuccessOnly<RequestInvestigationTerminate, ResponseInvestigationTerminate>(std::move(request),
                                                                                                      std::move(callback));
}

}  // namespace Ludra
