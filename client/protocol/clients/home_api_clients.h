#pragma once
// The home screen, the profile (with the input-error popups of a refused name or comment) and
// the game settings (push-notice switches and the push token).
#include <cstdint>
#include <functional>
#include <string>

#include "client/net/messages/account.records.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/home.records.h"
#include "engine/steps.h"

namespace Ludra {

class MyPageApi {
 public:
  template <class T>
  using Callback = std::function<void(const T&)>;
  static engine::Steps RequestMypageTopEnumerator(Callback<ResponseMypageTop> callback);
  // Sends and returns at once; `callback` is the success handler itself.
  static void RequestMypageTop(Callback<ResponseMypageTop> callback);
  static engine::Steps RequestMypageDropItemReceiveEnumerator(int32_t receiveId, int32_t dropType,
                                                              Callback<ResponseMypagedropitemReceive> callback);
  static engine::Steps RequestCharacterConversation(int32_t unitId, int32_t conversationId,
                                                    Callback<ResponseCharacterConversation> callback);
  static engine::Steps RequestVipChecked(Callback<ResponseVipChecked> callback);
};

class ProfileApi {
 public:
  // On a result code: errorCallBack, then the input-error popup; the sequence ends once it is gone.
  static engine::Steps RequestProfilePlayerNameEnumerator(std::string name, std::function<void()> callback,
                                                          std::function<void()> errorCallBack);
  static engine::Steps RequestProfileCommentEnumerator(std::string comment, std::function<void()> callback,
                                                       std::function<void()> popupClose);
};

class GameSettingApiClient {
 public:
  // Sends without modal layer or loading display; on success the sent switches are stored.
  static void RequestGameSettingPushNoticeUpdateEnumerator(int32_t eventFlg, int32_t raidFlag, int32_t infoFlag);
  static engine::Steps RequestGameSettingPushDeviceTokenUpdateEnumerator(
      std::string pushDeviceToken, std::function<void(const ResponseGameSettingPushDeviceTokenUpdate&)> callback);
};

}  // namespace Ludra
