#pragma once
// The reward side: the present box and messages, missions, the shown achievement and the
// login bonus display status.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/home.records.h"
#include "client/net/messages/present.records.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

class PresentApiClient {
 public:
  template <class T>
  using Callback = std::function<void(const T&)>;
  static engine::Steps RequestPresentListEnumerator(int32_t page, Callback<ResponsePresentList> callback);
  static engine::Steps RequestPresentReceiveEnumerator(std::vector<std::string> playerPresentIdList,
                                                       Callback<ResponsePresentReceive> callback,
                                                       std::function<void(int32_t)> errorCallback);
  static engine::Steps RequestPresentHistoryEnumerator(int32_t page, Callback<ResponsePresentHistory> callback);
  static engine::Steps RequestMessageEnumerator(Callback<ResponseMessageList> callback);
  // Sent without the loading display.
  static engine::Steps RequestMessageReadEnumerator(std::string messageId, Callback<ResponseMessageRead> callback,
                                                    std::function<void(int32_t)> errorCallback);
};

class MissionApi {
 public:
  template <class T>
  using WithCode = std::function<void(const std::optional<T>&, int32_t)>;
  // (response, 0) on success; (none, code) for 2302 and 1005; other codes end silently.
  static engine::Steps RequestMissionGetrewardEnumerator(int32_t missionId, WithCode<ResponseMissionGetreward> callback);
  // The same for 2302 alone.
  static engine::Steps RequestMissionGetAllRewardEnumerator(std::vector<int32_t> missionIdList,
                                                            WithCode<ResponseMissionGetrewardmulti> callback);
  static engine::Steps RequestMissionListEnumerator(std::function<void(const ResponseMissionList&)> callback);
};

class AchievementApi {
 public:
  // callback(true) once the server accepted the title. A refusal reaches errorCallback: the result
  // code, or 0 once a server dialog the player closed ended the request; without one the wait just
  // ends.
  static engine::Steps RequestAchievementChangeEnumerator(int32_t achievementId, std::function<void(bool)> callback,
                                                          std::function<void(int32_t)> errorCallback = nullptr);
};

class LoginBonusApiClient {
 public:
  enum class BonusType : int32_t { Normal = 1, Monthly = 2, Event = 3, Comeback = 4, Beginner = 5 };
  // Sends without modal layer or loading display and returns at once.
  static void RequestLoginBonusUpdateDisplayStatus(int32_t bonusType, int32_t targetId, std::function<void()> callback);
};

// The popup that shows the day's login bonuses belongs to the reward area, which fills this when it
// is installed; the home screen opens it through here. `closed` runs once the popup has gone.
struct LoginBonusPopupHook {
  static engine::Hook<void(const LoginBonusInfo& info, std::function<void()> closed)>& Open();
};

}  // namespace Ludra
