/*
 * Each coroutine builds its request, passes it to ApiClientPattern::RequestEnumerator and yields
 * the sequence it gets back, so it ends when the call does. Neither passes a failure handler, so a
 * result code or a closed server dialog ends the wait without reaching the caller.
 */
#include "client/protocol/clients/account_clients.h"

#include "client/core/util/action_extensions.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {

engine::Steps ActAccountApiClient::RequestActAccountEnumerator(std::function<void()> callback) {
  engine::Steps call = ApiClientPattern::RequestEnumerator<RequestActAccount, ResponseActAccount>(
      RequestActAccount{}, [callback](const ResponseActAccount&) { Zel::Common::SafeCall(callback); }, nullptr);
  co_yield call;
}

engine::Steps MaintenanceApiClient::RequestMaintenanceCheckEnumerator(
    MaintenanceType type, std::function<void(const ResponseMaintenanceCheck&)> callback) {
  RequestMaintenanceCheck request;
  // The enum's number is sent as it stands, so Gacha goes out as 3.
  request.Type = static_cast<int32_t>(type);
  engine::Steps call = ApiClientPattern::RequestEnumerator<RequestMaintenanceCheck, ResponseMaintenanceCheck>(std::move(request),
                                                                                                              callback, nullptr);
  co_yield call;
}

}  // namespace Ludra
