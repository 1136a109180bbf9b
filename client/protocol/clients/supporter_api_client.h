/*
 * Declares static calls that each return a step sequence for the caller to run, with results
 * delivered through callbacks. The callback type tells how a failure arrives: OrNone receives an
 * empty optional, while Callback isn't called and leaves the report to ErrorMsg.
 */
#pragma once
// Supporter (friend) end points with the popups of the supporter result codes 701 to 709.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/supporter.records.h"
#include "engine/steps.h"

namespace Ludra {

class SupporterApiClient {
 public:
  // The optional must be tested before use, since it is empty after a failure.
  template <class T>
  using OrNone = std::function<void(const std::optional<T>&)>;
  template <class T>
  using Callback = std::function<void(const T&)>;
  using ErrorMsg = std::function<void(int32_t)>;

  // The calls without an ErrorMsg parameter can still open a supporter popup; their caller just
  // isn't given the code.
  static engine::Steps RequestSupporterListEnumerator(OrNone<ResponseSupporterNewList> callback);
  static engine::Steps RequestSupporterPetitionPendingListEnumerator(OrNone<ResponseSupporterpetitionPendinglist> callback);
  static engine::Steps RequestSupporterRecommendListEnumerator(OrNone<ResponseSupporterRecommend> callback);
  static engine::Steps RequestSupporterFindEnumerator(std::string playerCode, OrNone<ResponseSupporterFind> callback);
  // On a supporter code, errorMsg runs first and callback follows with the empty optional, so a
  // handler in both places runs twice for one failure.
  static engine::Steps RequestSupporterApplyEnumerator(std::string playerCode, OrNone<ResponseSupporterpetitionApply> callback,
                                                       ErrorMsg errorMsg);
  static engine::Steps RequestSupporterCancelEnumerator(std::string playerCode, OrNone<ResponseSupporterPetitionCancel> callback,
                                                        ErrorMsg errorMsg);
  static engine::Steps RequestSupportRemoveEnumerator(std::string playerCode, OrNone<ResponseSupporterRemove> callback,
                                                      ErrorMsg errorMsg);
  // Denies a petition; RequestSupporterCancelEnumerator is the one that cancels it.
  static engine::Steps RequestSupporterApplyCancelEnumerator(std::string playerCode,
                                                             Callback<ResponseSupporterPetitionDeny> callback, ErrorMsg errorMsg);
  static engine::Steps RequestSupporterApproveEnumerator(std::string playerCode,
                                                         Callback<ResponseSupporterpetitionApprove> callback, ErrorMsg errorMsg);
  static engine::Steps RequestSupportEnumerator(std::string playerCode, Callback<ResponseSupporterSupport> callback,
                                                ErrorMsg errorMsg);
  // Takes the player codes as one list and sends them in a single request.
  static engine::Steps RequestSupportBulkEnumerator(std::vector<std::string> playerCodeList,
                                                    Callback<ResponseSupporterBulkSupport> callback, ErrorMsg errorMsg);
  // 701-703 and 705-709: a system popup, then callback(code) at once. 704 and other codes: nothing.
  static void ErrorMessage(int32_t error, ErrorMsg callback, bool isBulkSupport);
};

}  // namespace Ludra
