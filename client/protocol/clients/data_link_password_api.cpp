#include "client/protocol/clients/data_link_password_api.h"

#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {
namespace {

template <class TReq, class TRes>
engine::Steps WithCode(TReq request, DataLinkPasswordApi::Callback<TRes> callback) {
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request), [callback](const TRes& r) { Zel::Common::SafeCall(callback, std::optional<TRes>(r), 0); },
      [callback](int32_t code) { Zel::Common::SafeCall(callback, std::optional<TRes>(), code); });
  co_yield call;
}

}  // namespace

engine::Steps DataLinkPasswordApi::RequestDatalinkIdPasswordStateCheckEnumerator(
    Callback<ResponseDatalinkIdpasswordQuarncheck> callback) {
  return WithCode<RequestDatalinkIdpasswordQuarncheck, ResponseDatalinkIdpasswordQuarncheck>({}, std::move(callback));
}

engine::Steps DataLinkPasswordApi::RequestDatalinkIdpasswordQuarnregistEnumerator(
    std::string password, std::string confirmPassword, Callback<ResponseDatalinkIdpasswordQuarnregist> callback) {
  RequestDatalinkIdpasswordQuarnregist request;
  request.Password = std::move(password);
  request.ConfirmPassword = std::move(confirmPassword);
  return WithCode<RequestDatalinkIdpasswordQuarnregist, ResponseDatalinkIdpasswordQuarnregist>(std::move(request),
                                                                                               std::move(callback));
}

engine::Steps DataLinkPasswordApi::RequestDatalinkIdpasswordQuarnexecuteEnumerator(
    std::string datalinkId, std::string password, Callback<ResponseDatalinkIdpasswordQuarnexecute> callback) {
  using Res = ResponseDatalinkIdpasswordQuarnexecute;
  RequestDatalinkIdpasswordQuarnexecute request;
  request.DatalinkId = std::move(datalinkId);
  request.Password = std::move(password);
  request.ViewerId = "";
  request.OnetimeToken = "";
  request.ClientId = DataManager::MutablePlayerData().ClientId;
  engine::Steps call = ApiClientPattern::RequestEnumerator<RequestDatalinkIdpasswordQuarnexecute, Res>(
      std::move(request),
      [callback](const Res& r) {
        if (!r.IsAssigned()) {
          Zel::Common::SafeCall(callback, std::optional<Res>(), kExecuteWithoutResponse);
          return;
        }
        PlayerData& player = DataManager::MutablePlayerData();
        player.ClientId = r.ClientId.value_or("");
        player.PlayerCode = r.PlayerCode.value_or("");
        ApiServices::Session().SetPlayerCode(player.PlayerCode);
        TutorialStateHelper::LocalSaveDataTutorialPlayingClear();
        Zel::Common::SafeCall(callback, std::optional<Res>(r), 0);
      },
      [callback](int32_t code) { Zel::Common::SafeCall(callback, std::optional<Res>(), code); });
  co_yield call;
}

void DataLinkPasswordApi::RequestDatalinkIdpasswordUnlink(Callback<ResponseDatalinkIdpasswordUnlink> callback) {
  using Res = ResponseDatalinkIdpasswordUnlink;
  ApiClientPattern::Request<Ludra::RequestDatalinkIdpasswordUnlink, Res>(
      {}, [callback](const Res& r) { Zel::Common::SafeCall(callback, std::optional<Res>(r), 0); },
      [callback](int32_t code) { Zel::Common::SafeCall(callback, std::optional<Res>(), code); });
}

}  // namespace Ludra
