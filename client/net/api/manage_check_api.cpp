/*
 * Asks the server which API host to use and stores the answer in the session's server data before
 * reporting success.
 */
#include "client/net/api/manage_check_api.h"

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_manager.h"
#include "client/net/api/api_services.h"

namespace Ludra {

void ManageCheckApi::Apply(ServerData& server, const ResponseManageCheck& response) {
  server.SetManageCheckHost(response.Host.value_or(""), response.HostType);
}

void ManageCheckApi::Request(std::function<void(const ResponseManageCheck&)> onSuccess, std::function<void(int32_t)> onFailure,
                             bool isShowModal) {
  // The last callback takes no arguments, so `onFailure` gets 0 from it. The session is looked up
  // when the answer arrives, not when the request is sent.
  auto rd = RequestDataFactory::Create<RequestManageCheck, ResponseManageCheck>(
      {},
      [onSuccess](const ResponseManageCheck& response) {
        Apply(ApiServices::Session().GetServerData(), response);
        Zel::Common::SafeCall(onSuccess, response);
      },
      onFailure, isShowModal, [onFailure] { Zel::Common::SafeCall(onFailure, 0); });
  ApiManager::Instance()->Send(rd);
}

}  // namespace Ludra
