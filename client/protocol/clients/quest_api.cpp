/*
 * Turns plain arguments into quest, tutorial and story request records and hands them to
 * ApiClientPattern, which does the sending. Most operations return steps for the caller to run and
 * report success alone; quest start and key story unlock also deal with result codes. Quest start
 * routes its codes into the shared key story check, which can open a popup and then change the
 * screen. The adventure skip differs in that it is sent at once and leaves the caller nothing to
 * wait for.
 */
#include "client/protocol/clients/quest_api.h"

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/api_client_pattern.h"
#include "client/net/messages/api_result_codes.h"

namespace Ludra {

engine::Steps QuestApi::RequestQuestStartEnumerator(RequestQuestStart request, Callback<ResponseQuestStart> callback) {
  // The bool from the check is dropped, so a code other than 821 passes without any sign to the
  // caller. The null argument means that nothing further runs after the move to the release
  // screen.
  return ApiClientPattern::WithError<RequestQuestStart, ResponseQuestStart>(
      std::move(request), std::move(callback), [](int32_t code) { CheckKeyReleaseQuestApiErrorCode(code, nullptr, true); });
}

engine::Steps QuestApi::RequestQuestContinueEnumerator(std::string token, int32_t turn,
                                                       Callback<ResponseQuestContinue> callback) {
  RequestQuestContinue request;
  request.Token = std::move(token);
  request.Turn = turn;
  return ApiClientPattern::SuccessOnly<RequestQuestContinue, ResponseQuestContinue>(std::move(request), std::move(callback));
}

engine::Steps QuestApi::RequestQuestPlayingEnumerator(Callback<ResponseQuestPlaying> callback) {
  // The braces build an empty request record; this message needs no arguments from the caller.
  return ApiClientPattern::SuccessOnly<RequestQuestPlaying, ResponseQuestPlaying>({}, std::move(callback));
}

// Clearing a quest is sent as the quest end message. The battle info is moved into the request, so
// a caller who still needs it must pass a copy.
engine::Steps QuestApi::RequestQuestClearEnumerator(std::string token, BattleInfo battleInfo,
                                                    Callback<ResponseQuestend> callback) {
  RequestQuestEnd request;
  request.Token = std::move(token);
  request.BattleInfo = std::move(battleInfo);
  return ApiClientPattern::SuccessOnly<RequestQuestEnd, ResponseQuestend>(std::move(request), std::move(callback));
}

engine::Steps QuestApi::RequestQuestRetireEnumerator(std::string token, RetireStatus retireStatus,
                                                     Callback<ResponseQuestRetire> callback) {
  RequestQuestRetire request;
  request.Token = std::move(token);
  // The enumerator's number is what goes into the message, for example Withdraw as 3, so
  // renumbering RetireStatus changes what the server receives.
  request.RetireStatus = static_cast<int32_t>(retireStatus);
  return ApiClientPattern::SuccessOnly<RequestQuestRetire, ResponseQuestRetire>(std::move(request), std::move(callback));
}

engine::Steps QuestApi::RequestQuestScenarioEnumerator(int32_t episodeId, int32_t questType,
                                                       Callback<ResponseQuestScenario> callback) {
  RequestQuestScenario request;
  request.EpisodeId = episodeId;
  request.QuestType = questType;
  return ApiClientPattern::SuccessOnly<RequestQuestScenario, ResponseQuestScenario>(std::move(request), std::move(callback));
}

engine::Steps QuestApi::RequestQuestUnlockEnumerator(int32_t keyStoryId, bool isUseItem, int32_t extraTopTime,
                                                     Callback<ResponseQuestUnlock> callback,
                                                     std::function<void(int32_t)> errorCallback) {
  RequestQuestUnlock request;
  request.KeyStoryId = keyStoryId;
  // The message field takes a number, so true is sent as 1 and false as 0.
  request.IsUseItem = isUseItem ? 1 : 0;
  request.ExtraTopTime = extraTopTime;
  // Here the caller gets the code itself. To show the popup for an ended period, its errorCallback
  // has to call CheckKeyReleaseQuestApiErrorCode.
  return ApiClientPattern::WithError<RequestQuestUnlock, ResponseQuestUnlock>(std::move(request), std::move(callback),
                                                                              std::move(errorCallback));
}

engine::Steps QuestApi::RequestTutorialQuestStartEnumerator(Callback<ResponseTutorialQueststart> callback) {
  return ApiClientPattern::SuccessOnly<RequestTutorialQueststart, ResponseTutorialQueststart>({}, std::move(callback));
}

engine::Steps QuestApi::RequestTutorialQuestendEnumerator(Callback<ResponseTutorialQuestend> callback) {
  return ApiClientPattern::SuccessOnly<RequestTutorialQuestend, ResponseTutorialQuestend>({}, std::move(callback));
}

bool QuestApi::CheckKeyReleaseQuestApiErrorCode(int32_t errorCode, std::function<void()> callback, bool needMove) {
  // Any other code returns false before the popup is built and without running the callback, so
  // the caller must carry on with its own handling.
  if (errorCode != ToInt(ApiError::InfoCodeQuestKeyStoryUnlockOver)) return false;
  IApiUi& ui = ApiServices::Ui();
  PopupContent popup;
  popup.kind = PopupKind::SimpleS;
  popup.title = ui.Localize("ExtraQuestReleasePopupTitle");
  popup.text = ui.Localize("ExtraQuestReleaseFinishedText");
  // The action runs after this function has returned, so it captures copies and asks for the UI
  // again instead of holding the local reference. The move is requested before the callback, which
  // may therefore count on it having been issued.
  popup.destroyedAction = [callback, needMove] {
    if (needMove) ApiServices::Ui().DisposeMoveScreen(ApiScreenTarget::ExtraQuestReleaseScreen, TransitionEffect::Black);
    Zel::Common::SafeCall(callback);
  };
  ui.OpenPopup(std::move(popup));
  // True means the code was taken care of, not that the popup has been closed; work that must wait
  // for that belongs in the callback.
  return true;
}

engine::Steps ExtraQuestApiClient::RequestExtraTopEnumerator(std::function<void(const ResponseQuestExtraTop&)> callback) {
  return ApiClientPattern::SuccessOnly<RequestQuestExtraTop, ResponseQuestExtraTop>({}, std::move(callback));
}

void AdventureApiUtility::RequestAdventureSkip(const std::string& fileName, int32_t referrer, int32_t isSkip,
                                               int32_t sriptReadPart, int32_t scriptAll, std::function<void()> callback) {
  RequestAdventureRead request;
  // For "story/ch01/ep03" the last slash is at index 10, so the text from index 11, "ep03", is
  // sent. A name without a slash goes out whole, and one ending in a slash gives an empty name.
  size_t slash = fileName.rfind('/');
  request.FileName = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  request.Referrer = referrer;
  request.IsSkip = isSkip;
  request.ScriptReadPart = sriptReadPart;
  request.ScriptAll = scriptAll;
  // The callback is copied into the handler because the answer comes after this function has
  // returned. With no error handler given, a refusal is not reported to the caller.
  ApiClientPattern::Request<RequestAdventureRead, ResponseAdventureRead>(
      std::move(request), [callback](const ResponseAdventureRead&) { Zel::Common::SafeCall(callback); }, nullptr);
}

}  // namespace Ludra
