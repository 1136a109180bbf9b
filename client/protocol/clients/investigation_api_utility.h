/*
 * Declares static functions that each turn arguments and callbacks into an engine::Steps sequence
 * for one investigation request.
 */
#pragma once
// Investigation end points. The lottery and the start hand result codes to `errorCallback`;
// the others end silently on a code.
#include <cstdint>
#include <functional>
#include <vector>

#include "client/net/messages/investigation.records.h"
#include "engine/steps.h"

namespace Ludra {

// Has static members alone, so it needs no instance and keeps nothing between calls.
class InvestigationApiUtility {
 public:
  // The response comes by const reference, so a callback that needs it later should copy it.
  template <class T>
  using Callback = std::function<void(const T&)>;
  static engine::Steps RequestInvestigationTopEnumerator(Callback<ResponseInvestigationTop> callback);
  static engine::Steps RequestInvestigationLotteryEnumerator(int32_t investigationNo,
                                                             Callback<ResponseInvestigationLottery> callback,
                                                             std::function<void(int32_t)> errorCallback);
  // unitIdList is by value so that a caller can move its vector in and spare a copy.
  static engine::Steps RequestInvestigationStartEnumerator(int32_t investigationNo, std::vector<int32_t> unitIdList,
                                                           Callback<ResponseInvestigationStart> callback,
                                                           std::function<void(int32_t)> errorCallback);
  // Takes no errorCallback: a caller that must tell refusal from success has to note whether
  // callback ran before the sequence ended.
  static engine::Steps RequestInvestigationTimesavingEnumerator(int32_t investigationNo, int32_t timesavingSeconds,
                                                                int32_t spendType,
                                                                Callback<ResponseInvestigationTimesaving> callback);
  static engine::Steps RequestInvestigationReceiveEnumerator(int32_t investigationNo,
                                                             Callback<ResponseInvestigationReceive> callback);
  static engine::Steps RequestInvestigationTerminateEnumerator(int32_t investigationNo,
                                                               Callback<ResponseInvestigationTerminate> callback);
};

}  // namespace Ludra
