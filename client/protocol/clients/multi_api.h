#pragma once
// The co-op end points: room lists, making, checking and joining rooms, the co-op quest itself
// and its fallback variants, and a room member's player information.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/data/user/data_manager.h"
#include "client/protocol/clients/quest_api.h"
#include "client/net/messages/multi.records.h"
#include "engine/steps.h"

namespace Ludra {

class MultiApi {
 public:
  template <class T>
  using Callback = std::function<void(const T&)>;
  template <class T>
  using OrNone = std::function<void(const std::optional<T>&)>;
  // (response or none, isError, isRoomMax)
  template <class T>
  using JoinCallback = std::function<void(const std::optional<T>&, bool, bool)>;

  // The room password sent when a room has none: the text that stands for no password.
  static constexpr const char* kNoPassword = "0000";

  static engine::Steps RequestMultiRoomlistEnumerator(bool isUsePassward, std::string RoomPassward,
                                                      OrNone<ResponseMultiRoomlist> callback);
  static engine::Steps RequestMultiRoomlistWithFilterEnumerator(bool isUsePassward, std::string RoomPassward,
                                                                const MultiFilterSaveData& multiFilterSaveData,
                                                                OrNone<ResponseMultiRoomlist> callback);
  static engine::Steps RequestMultiMakeroomEnumerator(int32_t questType, int32_t episodeId, int32_t partyNo,
                                                      Callback<ResponseMultiMakeroom> callback,
                                                      std::function<void(int32_t)> errorCallback, int32_t comment,
                                                      int32_t commnet2, int32_t usePassword, std::string password);
  static engine::Steps RequestMultiJoinroomcheckEnumerator(int32_t partyNo, std::string roomId,
                                                           JoinCallback<ResponseMultiJoinroomcheck> callback, int32_t usePassword,
                                                           std::string password);
  static engine::Steps RequestMultiJoinroomEnumerator(std::string RoomId, int32_t partyNo,
                                                      JoinCallback<ResponseMultiJoinroom> callback, int32_t usePassword,
                                                      std::string password);
  static engine::Steps RequestMultiJoinroomnewEnumerator(std::string roomId, OrNone<ResponseMultiJoinroomnew> callback,
                                                         int32_t usePassword, std::string password);
  static engine::Steps RequestMultiGetPasswordEnumerator(Callback<ResponseMultiGetpassword> callback);
  static engine::Steps RequestMultiquestStart(std::string roomId, std::string roomHash, OrNone<ResponseMultiquestStart> callback,
                                              std::function<void()> errorAction);
  static engine::Steps RequestMultiQuestClearEnumerator(std::string roomId, std::string roomHash, BattleInfo battleInfo,
                                                        Callback<ResponseMultiquestEnd> callback);
  static engine::Steps RequestMultiQuestContinue(std::string roomId, std::string roomHash, int32_t sequentialNo,
                                                 Callback<ResponseMultiquestContinue> callback);
  static engine::Steps RequestMultiQuestRetire(RetireStatus retireStatus, Callback<ResponseMultiquestRetire> callback);
  static engine::Steps RequestMultiQuestPlaying(Callback<ResponseMultiquestPlaying> callback);
  static engine::Steps RequestMultiQuestPlayingNewEnumerator(Callback<ResponseMultiquestPlayingnew> successCallback,
                                                             std::function<void(int32_t)> errorCallback);
  static engine::Steps RequestMultiQuestFallbackEnd(std::string roomId, std::string roomHash, BattleInfo battleInfo,
                                                    Callback<ResponseMultiquestFallbackend> callback,
                                                    std::function<void(int32_t)> errorCallback);
  static engine::Steps RequestMultiQuestFallbackContinue(std::string roomId, std::string roomHash, int32_t sequentialNo,
                                                         Callback<ResponseMultiquestFallbackcontinue> callback,
                                                         std::function<void(int32_t)> errorCallback);
  static engine::Steps RequestMultiQuestFallbackPlaying(Callback<ResponseMultiquestFallbackplaying> callback);
  static engine::Steps MultiquestPlayerinfoEnumerator(std::string playerCode, Callback<ResponseMultiquestPlayerinfo> callback);
  // 821 and 3601 get a popup first (3601 also closes an open room socket); `errorAction` runs
  // once it is gone, or at once for any other code.
  static void MultiquestStartErrorProcess(int32_t error, std::function<void()> errorAction);

  // The slots of the player's party `partyNo` with each unit's current level; none when the
  // player has no such party or lacks a slot's unit.
  static std::optional<std::vector<MultiSlotInfo>> BuildPartySlots(int32_t partyNo);
};

}  // namespace Ludra
