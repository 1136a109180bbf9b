#pragma once
// The server check of the start-up: "/manage/check" on the default URL, whose answer names the
// API host of the session. The handed-out host is applied to the server data before the caller
// hears of the answer, so every later request goes to it.
#include <cstdint>
#include <functional>

#include "client/net/api/api_config.h"
#include "client/net/messages/account_messages.h"

namespace Ludra {

struct ManageCheckApi {
  // An empty or missing Host keeps the default URL (that is no error); any other host is taken
  // only when it is a host name (ServerData::SetManageCheckHost).
  static void Apply(ServerData& server, const ResponseManageCheck& response);
  // Sends the check through the API manager; `onSuccess` runs after the host was applied.
  static void Request(std::function<void(const ResponseManageCheck&)> onSuccess, std::function<void(int32_t)> onFailure,
                      bool isShowModal = true);
};

}  // namespace Ludra
