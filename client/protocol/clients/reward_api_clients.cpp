/*
 * Sends the requests for presents, messages, missions, the shown achievement and login bonus
 * display, and holds the hook that opens the login bonus popup. Each function fills a request
 * record and picks how much of a refusal the caller hears: nothing, the code, or chosen codes
 * through the CodesOnly helper. All of them return steps except the login bonus status, which is
 * sent at once. The hook is shared state that must be filled by its owner before another screen
 * can use it.
 */
#include "client/protocol/clients/reward_api_clients.h"

#include "client/core/util/action_extensions.h"
#include "client/protocol/clients/api_client_pattern.h"
#include "client/net/messages/api_result_codes.h"

namespace Ludra {
namespace {

// Gives mission claims one callback for success and for the refusals they can explain. Success
// passes the response with 0; a code on the list passes an empty optional with that code. The
// callback must therefore test the optional before reading it.
template <class TReq, class TRes>
engine::Steps CodesOnly(TReq request, MissionApi::WithCode<TRes> callback, std::vector<int32_t> passed) {
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request), [callback](const TRes& r) { Zel::Common::SafeCall(callback, std::optional<TRes>(r), 0); },
      [callback, passed](int32_t code) {
        // A code that is not listed reaches nobody: the claim for all rewards lists 2302 alone, so
        // 1005 ends without a callback there. The loop does not stop at a match, so a code listed
        // twice would call back twice; keep the lists free of duplicates.
        for (int32_t p : passed)
          if (p == code) Zel::Common::SafeCall(callback, std::optional<TRes>(), code);
      });
  // Yielding the inner steps keeps this sequence running until the request has ended, so a caller
  // that waits here also waits for the callback's chance to run.
  co_yield call;
}

}  // namespace

engine::Steps PresentApiClient::RequestPresentListEnumerator(int32_t page, Callback<ResponsePresentList> callback) {
  RequestPresentList request;
  request.Page = page;
  return ApiClientPattern::SuccessOnly<RequestPresentList, ResponsePresentList>(std::move(request), std::move(callback));
}
// Several presents can be claimed in one request. The list is passed on as it is, so an empty one
// is still sent.
engine::Steps PresentApiClient::RequestPresentReceiveEnumerator(std::vector<std::string> playerPresentIdList,
                                                                Callback<ResponsePresentReceive> callback,
                                                                std::function<void(int32_t)> errorCallback) {
  RequestPresentReceive request;
  request.PlayerPresentIdList = std::move(playerPresentIdList);
  return ApiClientPattern::WithError<RequestPresentReceive, ResponsePresentReceive>(std::move(request), std::move(callback),
                                                                                    std::move(errorCallback));
}
engine::Steps PresentApiClient::RequestPresentHistoryEnumerator(int32_t page, Callback<ResponsePresentHistory> callback) {
  RequestPresentHistory request;
  request.Page = page;
  return ApiClientPattern::SuccessOnly<RequestPresentHistory, ResponsePresentHistory>(std::move(request), std::move(callback));
}
engine::Steps PresentApiClient::RequestMessageEnumerator(Callback<ResponseMessageList> callback) {
  return ApiClientPattern::SuccessOnly<RequestMessageList, ResponseMessageList>({}, std::move(callback));
}
engine::Steps PresentApiClient::RequestMessageReadEnumerator(std::string messageId, Callback<ResponseMessageRead> callback,
                                                             std::function<void(int32_t)> errorCallback) {
  RequestMessageRead request;
  request.PlayerMessageId = std::move(messageId);
  // Marking a message as read happens beside what the player is doing, so the loading display is
  // turned off while the other options keep their defaults.
  ApiClientPattern::Options options;
  options.isHideLoading = true;
  return ApiClientPattern::WithError<RequestMessageRead, ResponseMessageRead>(std::move(request), std::move(callback),
                                                                              std::move(errorCallback), options);
}

engine::Steps MissionApi::RequestMissionGetrewardEnumerator(int32_t missionId, WithCode<ResponseMissionGetreward> callback) {
  RequestMissionGetreward request;
  request.MissionId = missionId;
  // A single claim passes on both expiry codes, 2302 and 1005, so its callback must be ready for
  // either. Adding a code here means that callers must handle it too.
  return CodesOnly<RequestMissionGetreward, ResponseMissionGetreward>(
      std::move(request), std::move(callback),
      {ToInt(ApiError::InfoCodeMissionGetRewardExpired), ToInt(ApiError::InfoCodeRewardLimitTimeExpired)});
}
engine::Steps MissionApi::RequestMissionGetAllRewardEnumerator(std::vector<int32_t> missionIdList,
                                                               WithCode<ResponseMissionGetrewardmulti> callback) {
  RequestMissionGetrewardmulti request;
  request.MissionIdList = std::move(missionIdList);
  return CodesOnly<RequestMissionGetrewardmulti, ResponseMissionGetrewardmulti>(
      std::move(request), std::move(callback), {ToInt(ApiError::InfoCodeMissionGetRewardExpired)});
}
engine::Steps MissionApi::RequestMissionListEnumerator(std::function<void(const ResponseMissionList&)> callback) {
  return ApiClientPattern::SuccessOnly<RequestMissionList, ResponseMissionList>({}, std::move(callback));
}

engine::Steps AchievementApi::RequestAchievementChangeEnumerator(int32_t achievementId, std::function<void(bool)> callback,
                                                                 std::function<void(int32_t)> errorCallback) {
  RequestAchievementChange request;
  request.AchievementId = achievementId;
  // The response content is dropped and the callback receives true, never false. Code that has to
  // undo something after a refusal must therefore do it in errorCallback.
  return ApiClientPattern::RequestEnumerator<RequestAchievementChange, ResponseAchievementChange>(
      std::move(request), [callback](const ResponseAchievementChange&) { Zel::Common::SafeCall(callback, true); },
      [errorCallback](int32_t code) { Zel::Common::SafeCall(errorCallback, code); });
}

void LoginBonusApiClient::RequestLoginBonusUpdateDisplayStatus(int32_t bonusType, int32_t targetId,
                                                               std::function<void()> callback) {
  RequestLoginbonusUpdatedisplaystatus request;
  request.Type = bonusType;
  request.TargetId = targetId;
  ApiClientPattern::Options options;
  options.isShowModal = false;
  options.isHideLoading = true;
  // The callback runs on success alone, since no error handler is given. Nothing that must happen
  // in every case, such as closing a screen, should depend on it.
  ApiClientPattern::Request<RequestLoginbonusUpdatedisplaystatus, ResponseLoginbonusUpdatedisplaystatus>(
      std::move(request), [callback](const ResponseLoginbonusUpdatedisplaystatus&) { Zel::Common::SafeCall(callback); }, nullptr,
      options);
}

// The hook is a function-local static, so it is created on the first call and is ready even when
// another file's static initialiser asks for it. Returning a reference makes the installer and the
// opener work on the same object; a copy would leave the opener with an unfilled hook.
auto LoginBonusPopupHook::Open() -> engine::Hook<void(const LoginBonusInfo&, std::function<void()>)>& {
  static engine::Hook<void(const LoginBonusInfo&, std::function<void()>)> open;
  return open;
}

}  // namespace Ludra
