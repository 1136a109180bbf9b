#include "client/protocol/clients/data_transfer_api.h"

#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/api_client_pattern.h"
#include "client/net/messages/api_result_codes.h"

namespace Ludra {
namespace {

// The common case: callback(response) on success, nothing on failure; the wait always ends.
template <class TReq, class TRes>
engine::Steps TransferPlain(TReq request, DataTransferApi::Callback<TRes> callback) {
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request), [callback](const TRes& r) { Zel::Common::SafeCall(callback, r); }, [](int32_t) {});
  co_yield call;
}

// callback(true) on success, callback(false) on failure.
template <class TReq, class TRes>
engine::Steps Flag(TReq request, std::function<void(bool)> callback) {
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request), [callback](const TRes&) { Zel::Common::SafeCall(callback, true); },
      [callback](int32_t) { Zel::Common::SafeCall(callback, false); });
  co_yield call;
}

bool StoredCodeIs(ApiError code) { return ApiServices::Session().GetApiInfo().Code == ToInt(code); }

}  // namespace

engine::Steps DataTransferApi::RequestInheritIdpasswordRegistEnumerator(std::string password, std::string confirmPassword,
                                                                        Callback<ResponseInheritIdpasswordRegist> callback) {
  RequestInheritIdpasswordRegist request;
  request.Password = std::move(password);
  request.ConfirmPassword = std::move(confirmPassword);
  return TransferPlain<RequestInheritIdpasswordRegist, ResponseInheritIdpasswordRegist>(std::move(request), std::move(callback));
}

engine::Steps DataTransferApi::RequestInheritIdpasswordCheckEnumerator(Callback<ResponseInheritIdpasswordCheck> callback) {
  // Only the watched code is forgotten: the stored server time stays in use while waiting.
  ApiServices::Session().ResetApiInfoCode();
  ApiClientPattern::Options options;
  options.endWhen = [] { return StoredCodeIs(ApiError::InfoCodeInheritNoRegist); };
  engine::Steps call = ApiClientPattern::RequestEnumerator<RequestInheritIdpasswordCheck, ResponseInheritIdpasswordCheck>(
      RequestInheritIdpasswordCheck{}, [callback](const ResponseInheritIdpasswordCheck& r) { callback(r); }, [](int32_t) {},
      options);
  co_yield call;
}

engine::Steps DataTransferApi::RequestInheritIdpasswordExecuteEnumerator(std::string inheritId, std::string password,
                                                                         std::function<void(bool)> callback) {
  RequestInheritIdpasswordExecute request;
  request.InheritId = std::move(inheritId);
  request.Password = std::move(password);
  ApiServices::Session().ResetApiInfoCode();
  ApiClientPattern::Options options;
  options.endWhen = [callback] {
    if (!StoredCodeIs(ApiError::InfoCodeInheritMistake)) return false;
    callback(false);
    return true;
  };
  engine::Steps call = ApiClientPattern::RequestEnumerator<RequestInheritIdpasswordExecute, ResponseInheritIdpasswordExecute>(
      std::move(request),
      [callback](const ResponseInheritIdpasswordExecute& r) {
        if (!r.IsAssigned()) {
          callback(false);
          return;
        }
        PlayerData& player = DataManager::MutablePlayerData();
        player.ClientId = r.ClientId.value_or("");
        player.PlayerCode = r.PlayerCode.value_or("");
        ApiServices::Session().SetPlayerCode(player.PlayerCode);
        callback(true);
      },
      [callback](int32_t) { callback(false); }, options);
  co_yield call;
}

engine::Steps DataTransferApi::RequestInheritLinkConnectEnumerator(std::string linkId, std::function<void(bool)> callback) {
  RequestInheritLinkConnect request;
  request.LinkId = std::move(linkId);
  return Flag<RequestInheritLinkConnect, ResponseInheritLinkConnect>(std::move(request), std::move(callback));
}

engine::Steps DataTransferApi::RequestInheritLinkCheckEnumerator(std::string playerCode, std::string linkId, std::string idToken,
                                                                 Callback<ResponseInheritLinkCheck> callback) {
  RequestInheritLinkCheck request;
  request.PlayerCode = std::move(playerCode);
  request.LinkId = std::move(linkId);
  request.IdToken = std::move(idToken);
  return TransferPlain<RequestInheritLinkCheck, ResponseInheritLinkCheck>(std::move(request), std::move(callback));
}

engine::Steps DataTransferApi::RequestInheritLinkDisconnectEnumerator(std::string linkId,
                                                                      Callback<ResponseInheritLinkDisconnect> callback) {
  RequestInheritLinkDisconnect request;
  request.LinkId = std::move(linkId);
  return TransferPlain<RequestInheritLinkDisconnect, ResponseInheritLinkDisconnect>(std::move(request), std::move(callback));
}

engine::Steps DataTransferApi::RequestInheritLinkAndroidupgradeEnumerator(std::string googlePlayId,
                                                                          std::function<void(bool)> callback) {
  RequestInheritLinkAndroidupgrade request;
  request.GooglePlayId = std::move(googlePlayId);
  return Flag<RequestInheritLinkAndroidupgrade, ResponseInheritLinkAndroidupgrade>(std::move(request), std::move(callback));
}

engine::Steps DataTransferApi::RequestInheritLinkAndroidrestoreEnumerator(std::string googlePlayId, std::string idToken,
                                                                          Callback<ResponseInheritLinkAndroidrestore> callback) {
  RequestInheritLinkAndroidrestore request;
  request.GooglePlayId = std::move(googlePlayId);
  request.IdToken = std::move(idToken);
  return TransferPlain<RequestInheritLinkAndroidrestore, ResponseInheritLinkAndroidrestore>(std::move(request),
                                                                                            std::move(callback));
}

engine::Steps DataTransferApi::RequestInheritLinkIosupgradeEnumerator(std::string publicKeyUrl, std::string signature,
                                                                      std::string salt, std::string timeStamp,
                                                                      std::string gameCenterId,
                                                                      std::function<void(bool)> callback) {
  RequestInheritLinkIosupgrade request;
  request.PublicKeyUrl = std::move(publicKeyUrl);
  request.Signature = std::move(signature);
  request.Salt = std::move(salt);
  request.TimeStamp = std::move(timeStamp);
  request.GameCenterId = std::move(gameCenterId);
  return Flag<RequestInheritLinkIosupgrade, ResponseInheritLinkIosupgrade>(std::move(request), std::move(callback));
}

engine::Steps DataTransferApi::RequestInheritLinkIosrestoreEnumerator(std::string publicKeyUrl, std::string signature,
                                                                      std::string salt, std::string timeStamp,
                                                                      std::string gameCenterId,
                                                                      Callback<ResponseInheritLinkIosrestore> callback) {
  RequestInheritLinkIosrestore request;
  request.PublicKeyUrl = std::move(publicKeyUrl);
  request.Signature = std::move(signature);
  request.Salt = std::move(salt);
  request.TimeStamp = std::move(timeStamp);
  request.GameCenterId = std::move(gameCenterId);
  return TransferPlain<RequestInheritLinkIosrestore, ResponseInheritLinkIosrestore>(std::move(request), std::move(callback));
}

}  // namespace Ludra
