#pragma once
// Quest and story end points: start, continue, in-play check, end, retire, scenario, key story
// unlock and the tutorial quest, plus the shared handling of an ended key story period.
#include <cstdint>
#include <functional>
#include <string>

#include "client/net/messages/quest.records.h"
#include "client/net/messages/tutorial.records.h"
#include "engine/steps.h"

namespace Ludra {

enum class RetireStatus : int32_t {
  NoReturn = 1,
  Altered = 2,
  Withdraw = 3,
  NoContinue = 4,
  CancelEndApi = 5,
  AlreadyQuestEnd = 6,
  FallbackWithdraw = 7,
  FallbackNoContinue = 8
};

// Every operation ends on every outcome; callbacks hear only of success unless they take a code.
class QuestApi {
 public:
  template <class T>
  using Callback = std::function<void(const T&)>;
  // A result code goes to CheckKeyReleaseQuestApiErrorCode (821: popup, then the move); the
  // callback is not called.
  static engine::Steps RequestQuestStartEnumerator(RequestQuestStart request, Callback<ResponseQuestStart> callback);
  static engine::Steps RequestQuestContinueEnumerator(std::string token, int32_t turn, Callback<ResponseQuestContinue> callback);
  static engine::Steps RequestQuestPlayingEnumerator(Callback<ResponseQuestPlaying> callback);
  static engine::Steps RequestQuestClearEnumerator(std::string token, BattleInfo battleInfo, Callback<ResponseQuestend> callback);
  static engine::Steps RequestQuestRetireEnumerator(std::string token, RetireStatus retireStatus,
                                                    Callback<ResponseQuestRetire> callback);
  static engine::Steps RequestQuestScenarioEnumerator(int32_t episodeId, int32_t questType,
                                                      Callback<ResponseQuestScenario> callback);
  static engine::Steps RequestQuestUnlockEnumerator(int32_t keyStoryId, bool isUseItem, int32_t extraTopTime,
                                                    Callback<ResponseQuestUnlock> callback,
                                                    std::function<void(int32_t)> errorCallback);
  static engine::Steps RequestTutorialQuestStartEnumerator(Callback<ResponseTutorialQueststart> callback);
  static engine::Steps RequestTutorialQuestendEnumerator(Callback<ResponseTutorialQuestend> callback);
  // For 821 (the key story's unlock period ended): a popup; once it is gone, the move to the
  // extra quest release screen when asked, then `callback`. Returns whether it handled the code.
  static bool CheckKeyReleaseQuestApiErrorCode(int32_t errorCode, std::function<void()> callback, bool needMove);
};

class ExtraQuestApiClient {
 public:
  static engine::Steps RequestExtraTopEnumerator(std::function<void(const ResponseQuestExtraTop&)> callback);
};

class AdventureApiUtility {
 public:
  // Sends the last piece of `fileName` after its final "/" and returns at once.
  static void RequestAdventureSkip(const std::string& fileName, int32_t referrer, int32_t isSkip, int32_t sriptReadPart,
                                   int32_t scriptAll, std::function<void()> callback);
};

}  // namespace Ludra
