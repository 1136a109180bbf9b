#pragma once
// The data link id and password of the first PC store edition. Every callback is
// (response, 0) on success and (none, code) on failure; a server dialog that closed gives code 0
// with no response.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/net/messages/account.records.h"
#include "engine/steps.h"

namespace Ludra {

class DataLinkPasswordApi {
 public:
  template <class T>
  using Callback = std::function<void(const std::optional<T>&, int32_t)>;
  // The code passed when an execute was answered without a response (a failure, so positive).
  static constexpr int32_t kExecuteWithoutResponse = 14345;

  static engine::Steps RequestDatalinkIdPasswordStateCheckEnumerator(Callback<ResponseDatalinkIdpasswordQuarncheck> callback);
  static engine::Steps RequestDatalinkIdpasswordQuarnregistEnumerator(std::string password, std::string confirmPassword,
                                                                      Callback<ResponseDatalinkIdpasswordQuarnregist> callback);
  static engine::Steps RequestDatalinkIdpasswordQuarnexecuteEnumerator(std::string datalinkId, std::string password,
                                                                       Callback<ResponseDatalinkIdpasswordQuarnexecute> callback);
  static void RequestDatalinkIdpasswordUnlink(Callback<ResponseDatalinkIdpasswordUnlink> callback);
};

}  // namespace Ludra
