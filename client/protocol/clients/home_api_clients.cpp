/*
 * Sends the home, profile and game-setting requests. Most methods fill a request and return a
 * sequence from ApiClientPattern, while the home screen's top request builds its request data by
 * hand and either waits on a shared flag or returns at once. The two profile edits share
 * WithInputError, which keeps the sequence open while an error popup is up. The push-notice update
 * also changes the stored player data.
 */
#include "client/protocol/clients/home_api_clients.h"

#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {
namespace {

// Runs the request as an inner sequence, then waits for the error popup if one was opened.
// Parameters are by value because the coroutine frame keeps them across suspensions, where
// references could dangle.
template <class TReq, class TRes>
engine::Steps WithInputError(TReq request, std::function<void()> callback, std::function<void()> onError) {
  // Starts as true so that success, or a code of 0, passes the final wait at once. It is shared
  // because the popup's close handler may outlive this frame.
  auto popupGone = std::make_shared<bool>(true);
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request), [callback](const TRes&) { Zel::Common::SafeCall(callback); },
      [popupGone, onError](int32_t code) {
        // With 0, which a closed server dialog gives, neither onError nor the popup follows and
        // the sequence ends.
        if (code == 0) return;
        Zel::Common::SafeCall(onError);
        *popupGone = false;
        // The flag is lowered before the popup opens, so a close reported during this very call is
        // not overwritten and the wait still ends.
        ApiServices::Ui().OpenInputErrorPopup(code, [popupGone] { *popupGone = true; });
      });
  co_yield call;
  engine::WaitUntil gone{[popupGone] { return *popupGone; }};
  co_yield gone;
}

}  // namespace

engine::Steps MyPageApi::RequestMypageTopEnumerator(Callback<ResponseMypageTop> callback) {
  // Shared with the three handlers, since an answer may arrive when this frame is already gone.
  auto done = std::make_shared<bool>(false);
  // A result code or a closed server dialog ends the wait as well.
  auto rd = RequestDataFactory::Create<Ludra::RequestMypageTop, ResponseMypageTop>(
      {},
      [done, callback](const ResponseMypageTop& r) {
        *done = true;
        Zel::Common::SafeCall(callback, r);
      },
      [done](int32_t) { *done = true; }, true, [done] { *done = true; });
  ApiManager::Instance()->Send(rd);
  engine::WaitUntil answered{[done] { return *done; }};
  co_yield answered;
}

// No handler is passed for a result code or a closed server dialog, so the caller hears of success
// alone.
void MyPageApi::RequestMypageTop(Callback<ResponseMypageTop> callback) {
  ApiManager::Instance()->Send(
      RequestDataFactory::Create<Ludra::RequestMypageTop, ResponseMypageTop>({}, std::move(callback), nullptr, true, nullptr));
}

engine::Steps MyPageApi::RequestMypageDropItemReceiveEnumerator(int32_t receiveId, int32_t dropType,
                                                                Callback<ResponseMypagedropitemReceive> callback) {
  RequestMypagedropitemReceive request;
  request.ReceiveId = receiveId;
  request.DropType = dropType;
  return ApiClientPattern::SuccessOnly<RequestMypagedropitemReceive, ResponseMypagedropitemReceive>(std::move(request),
                                                                                                    std::move(callback));
}

engine::Steps MyPageApi::RequestCharacterConversation(int32_t unitId, int32_t conversationId,
                                                      Callback<ResponseCharacterConversation> callback) {
  Ludra::RequestCharacterConversation request;
  request.UnitId = unitId;
  request.ConversationId = conversationId;
  return ApiClientPattern::SuccessOnly<Ludra::RequestCharacterConversation, ResponseCharacterConversation>(std::move(request),
                                                                                                           std::move(callback));
}

engine::Steps MyPageApi::RequestVipChecked(Callback<ResponseVipChecked> callback) {
  return ApiClientPattern::SuccessOnly<Ludra::RequestVipChecked, ResponseVipChecked>({}, std::move(callback));
}

engine::Steps ProfileApi::RequestProfilePlayerNameEnumerator(std::string name, std::function<void()> callback,
                                                             std::function<void()> errorCallBack) {
  RequestProfilePlayerName request;
  request.PlayerName = std::move(name);
  return WithInputError<RequestProfilePlayerName, ResponseProfilePlayerName>(std::move(request), std::move(callback),
                                                                             std::move(errorCallBack));
}

// popupClose goes in as WithInputError's onError, so it runs just before the popup opens, not when
// it closes.
engine::Steps ProfileApi::RequestProfileCommentEnumerator(std::string comment, std::function<void()> callback,
                                                          std::function<void()> popupClose) {
  RequestProfileComment request;
  request.Comment = std::move(comment);
  return WithInputError<RequestProfileComment, ResponseProfileComment>(std::move(request), std::move(callback),
                                                                       std::move(popupClose));
}

// Returns no sequence, unlike the other methods named Enumerator: the caller cannot wait for the
// answer, and a result code has no handler.
void GameSettingApiClient::RequestGameSettingPushNoticeUpdateEnumerator(int32_t eventFlg, int32_t raidFlag, int32_t infoFlag) {
  GameSettingPushNoticeUpdate request;
  request.EventFlg = eventFlg;
  request.RaidFlg = raidFlag;
  request.ManageFlg = infoFlag;
  ApiClientPattern::Options options;
  options.isShowModal = false;
  options.isHideLoading = true;
  ApiClientPattern::Request<GameSettingPushNoticeUpdate, ResponseGameSettingPushNoticeUpdate>(
      std::move(request),
      [eventFlg, raidFlag, infoFlag](const ResponseGameSettingPushNoticeUpdate&) {
        // The values sent are stored, not values from the response, and only now, so a refused
        // update leaves the old switches. Sending event 1, raid 0 and info 1 ends with EventFlg 1,
        // RaidFlg 0 and ManageFlg 1.
        auto& notice = DataManager::MutablePlayerData().PushNotice;
        notice.ManageFlg = infoFlag;
        notice.EventFlg = eventFlg;
        notice.RaidFlg = raidFlag;
      },
      nullptr, options);
}

engine::Steps GameSettingApiClient::RequestGameSettingPushDeviceTokenUpdateEnumerator(
    std::string pushDeviceToken, std::function<void(const ResponseGameSettingPushDeviceTokenUpdate&)> callback) {
  GameSettingPushDeviceTokenUpdate request;
  request.PushDeviceToken = std::move(pushDeviceToken);
  return ApiClientPattern::SuccessOnly<GameSettingPushDeviceTokenUpdate, ResponseGameSettingPushDeviceTokenUpdate>(
      std::move(request), std::move(callback));
}

}  // namespace Ludra
