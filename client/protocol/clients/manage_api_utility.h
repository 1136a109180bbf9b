#pragma once
// The session start: the server check that hands out the API host, the login (with the terms
// and moved-account dialogs of the combined flow), the terms agreement and the second PC
// store's token refresh.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/net/messages/account.records.h"
#include "client/net/messages/home.records.h"
#include "engine/steps.h"

namespace Ludra {

class ManageApiUtility {
 public:
  using LoginCallback = std::function<void(bool, const std::optional<ResponseManageLogin>&, int32_t)>;
  // true once the handed-out host is stored; false when the call failed.
  static engine::Steps RequestManageCheckEnumerator(std::function<void(bool)> callback);
  // (true, response, 0) after the login values and player data are stored; (false, none, code)
  // for a result code; (false, none, 0) after a server error dialog.
  static engine::Steps RequestManageLogin(LoginCallback callback);
  static engine::Steps RequestManageCheckAndManageRegisterEnumerator(
      std::function<void(bool, const std::optional<ResponseManageLogin>&)> callback);
  static engine::Steps RequestVelkUpdatetokenEnumerator(std::function<void(const std::string&)> callback,
                                                        std::function<void(int32_t)> errorCallback);
  static void RequestHomeAgreeterms(std::vector<int32_t> termsTypeList, std::function<void()> callback);

  // Stores what a login answer hands over (login values, player data, saves).
  static void StoreLogin(const ResponseManageLogin& response);
};

}  // namespace Ludra
