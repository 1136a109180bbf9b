/*
 * Builds the co-op room and quest requests from the caller's values and hands them to
 * ApiClientPattern; the helper chosen there fixes whether a caller hears of failures as an empty
 * response, as a code, or not at all. Requests that carry a party first go through
 * BuildPartySlots, which reads the player data held by DataManager, so an unknown party stops them
 * before anything is sent. The two joins that name a party take their error flags from the
 * session's stored result. A quest start sends its result codes through
 * MultiquestStartErrorProcess, which can put a popup ahead of the error action.
 */
#include "client/protocol/clients/multi_api.h"

#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/net/api/api_services.h"
#include "client/net/websocket/web_socket.h"
#include "client/protocol/clients/api_client_pattern.h"
#include "client/net/messages/api_result_codes.h"

namespace Ludra {
namespace {

// The two join flags, read from the stored result block.
std::pair<bool, bool> JoinFlags() {
  // The block belongs to the session and not to one request, so this has to be called from within
  // the request's own callbacks, while the block still describes that request.
  ApiInfo info = ApiServices::Session().GetApiInfo();
  bool isError = info.Status == ToInt(BehaviorStatusCode::InfoStatusErrorEtc);
  // A room counts as full only together with the error status. InfoCodeMultiRoomIsFull under that
  // status gives (true, true), an unrelated code under it gives (true, false), and a different
  // status gives (false, false) whatever the code holds.
  bool isRoomMax = isError && (info.Code == ToInt(ApiError::InfoCodeMultiRoomIsFull) ||
                               info.Code == ToInt(ApiError::InfoCodeMultiCanNotEnterRoom));
  return {isError, isRoomMax};
}

// Both outcomes reach the one callback: a success brings the response, a failure an empty
// optional, each with the flags read at that moment. The code handed to the failure branch is
// dropped, so a caller learns only whether the join failed and whether the room was full or could
// not be entered.
template <class TReq, class TRes>
engine::Steps Join(TReq request, MultiApi::JoinCallback<TRes> callback) {
  engine::Steps call = ApiClientPattern::RequestEnumerator<TReq, TRes>(
      std::move(request),
      [callback](const TRes& r) {
        auto [isError, isRoomMax] = JoinFlags();
        Zel::Common::SafeCall(callback, std::optional<TRes>(r), isError, isRoomMax);
      },
      [callback](int32_t) {
        auto [isError, isRoomMax] = JoinFlags();
        Zel::Common::SafeCall(callback, std::optional<TRes>(), isError, isRoomMax);
      });
  // The request is held in a local so that it stays alive in the coroutine's frame while this
  // sequence is suspended on it.
  co_yield call;
}

// A room request whose party is unknown is not sent: it completes at once, failing.
engine::Steps Nothing() { co_return; }

void LogUnknownParty(int32_t partyNo) {
  Zel::Common::DebugLog::LogError("MultiApi: party " + std::to_string(partyNo) +
                                  " or one of its units is not held by the player; nothing sent");
}

}  // namespace

// Keeps the order of the party's slots and takes each level from the player's own unit list. One
// slot whose unit is absent fails the whole party: with three slots and the second unit missing,
// the result is none and not a list of two.
std::optional<std::vector<MultiSlotInfo>> MultiApi::BuildPartySlots(int32_t partyNo) {
  const PlayerData& player = DataManager::MutablePlayerData();
  // Points into the player's list without copying the party, so that list must not change until
  // the slots are built.
  const PartyInfo* party = nullptr;
  for (const auto& p : player.PartyList)
    if (p.PartyNo == partyNo) {
      party = &p;
      break;
    }
  if (!party) return std::nullopt;
  std::vector<MultiSlotInfo> slots;
  // A party whose slot list is absent is treated as one with no slots. The result is then an empty
  // vector and not none, so the callers go on and send the request with an empty list.
  for (const auto& slot : party->PartySlotInfoList.value_or(std::vector<PartySlotInfo>{})) {
    const UnitInfo* unit = nullptr;
    for (const auto& u : player.UnitList)
      if (u.UnitId == slot.UnitId) {
        unit = &u;
        break;
      }
    if (!unit) return std::nullopt;
    MultiSlotInfo info;
    info.UnitId = slot.UnitId;
    info.UnitLevel = unit->Level;
    slots.push_back(info);
  }
  return slots;
}

// The password goes out as given even when isUsePassward is false; kNoPassword is filled in only
// when a room is made. A failure reaches the callback as an empty optional.
engine::Steps MultiApi::RequestMultiRoomlistEnumerator(bool isUsePassward, std::string RoomPassward,
                                                       OrNone<ResponseMultiRoomlist> callback) {
  RequestMultiRoomlist request;
  request.UsePassword = isUsePassward ? 1 : 0;
  request.RoomPassword = std::move(RoomPassward);
  return ApiClientPattern::OrNone<RequestMultiRoomlist, ResponseMultiRoomlist>(std::move(request), std::move(callback));
}

// Answers with the same response type as the plain list, but the request also carries the filter:
// five quest-kind switches and six difficulty ranks, each 1 when ticked and 0 otherwise. The
// filter is taken by reference, which works because this is an ordinary function that copies the
// flags before it returns; a coroutine could read it after the caller's object is gone.
engine::Steps MultiApi::RequestMultiRoomlistWithFilterEnumerator(bool isUsePassward, std::string RoomPassward,
                                                                 const MultiFilterSaveData& f,
                                                                 OrNone<ResponseMultiRoomlist> callback) {
  RequestMultiRoomlistnew request;
  request.UsePassword = isUsePassward ? 1 : 0;
  request.RoomPassword = std::move(RoomPassward);
  auto flag = [](bool b) { return b ? 1 : 0; };
  request.SwitchDaily = flag(f.IsDailyQuestChecked);
  request.SwitchTime = flag(f.IsTimeQuestChecked);
  request.SwitchMarathon = flag(f.IsMarathonQuestChecked);
  request.SwitchGuerrilla = flag(f.IsGuerrillaQuestChecked);
  // The saved filter and the request use different names: the release flag feeds SwitchKey, and
  // below, beginner goes to RankNovice and intermediate to RankMiddle.
  request.SwitchKey = flag(f.IsReleaseQuestChecked);
  request.RankNovice = flag(f.IsDifficultyBeginnerChecked);
  request.RankMiddle = flag(f.IsDifficultyIntermediateChecked);
  request.RankAdvance = flag(f.IsDifficultyAdvancedChecked);
  request.RankSuper = flag(f.IsDifficultySuperChecked);
  request.RankHell = flag(f.IsDifficultyHellChecked);
  request.RankImmortal = flag(f.IsDifficultyImmortalChecked);
  return ApiClientPattern::OrNone<RequestMultiRoomlistnew, ResponseMultiRoomlist>(std::move(request), std::move(callback));
}

// The slots are built first, and without them the sequence ends with a log entry and neither
// callback called. The two join methods differ here: they report an unknown party to their
// callback.
engine::Steps MultiApi::RequestMultiMakeroomEnumerator(int32_t questType, int32_t episodeId, int32_t partyNo,
                                                       Callback<ResponseMultiMakeroom> callback,
                                                       std::function<void(int32_t)> errorCallback, int32_t comment,
                                                       int32_t commnet2, int32_t usePassword, std::string password) {
  auto slots = BuildPartySlots(partyNo);
  if (!slots) {
    LogUnknownParty(partyNo);
    return Nothing();
  }
  RequestMultiMakeroom request;
  request.EpisodeId = episodeId;
  request.QuestType = questType;
  request.PartyNo = partyNo;
  request.PartySlotInfoList = std::move(*slots);
  request.Comment1 = comment;
  request.Comment2 = commnet2;
  request.UsePassword = usePassword;
  // Only usePassword 1 sends the caller's password. With usePassword 0 and the password "1234",
  // the request carries kNoPassword, "0000", instead.
  request.Password = usePassword == 1 ? std::move(password) : std::string(kNoPassword);
  // Read from the quest stage storage when the request is built, so the storage must be up to date
  // before this call. RequestMultiquestStart reads it again for itself.
  request.ExtraTopTime = QuestStageStorageModel::ExtraTopTime();
  return ApiClientPattern::WithError<RequestMultiMakeroom, ResponseMultiMakeroom>(std::move(request), std::move(callback),
                                                                                  std::move(errorCallback));
}

// An unknown party is reported as (none, true, false), an error that is not a full room. That
// callback runs inside this call, before the caller has received the sequence, so it must not rely
// on the returned Steps.
engine::Steps MultiApi::RequestMultiJoinroomcheckEnumerator(int32_t partyNo, std::string roomId,
                                                            JoinCallback<ResponseMultiJoinroomcheck> callback,
                                                            int32_t usePassword, std::string password) {
  auto slots = BuildPartySlots(partyNo);
  if (!slots) {
    LogUnknownParty(partyNo);
    Zel::Common::SafeCall(callback, std::optional<ResponseMultiJoinroomcheck>(), true, false);
    return Nothing();
  }
  RequestMultiJoinroomcheck request;
  request.PartyNo = partyNo;
  request.RoomId = std::move(roomId);
  request.UsePassword = usePassword;
  request.RoomPassword = std::move(password);
  request.PartySlotInfoList = std::move(*slots);
  return Join<RequestMultiJoinroomcheck, ResponseMultiJoinroomcheck>(std::move(request), std::move(callback));
}

// Takes the same path as the join check, early failure report included, but with the join request
// itself. The password is passed on unchanged whatever usePassword says; kNoPassword is not
// substituted here.
engine::Steps MultiApi::RequestMultiJoinroomEnumerator(std::string RoomId, int32_t partyNo,
                                                       JoinCallback<ResponseMultiJoinroom> callback, int32_t usePassword,
                                                       std::string password) {
  auto slots = BuildPartySlots(partyNo);
  if (!slots) {
    LogUnknownParty(partyNo);
    Zel::Common::SafeCall(callback, std::optional<ResponseMultiJoinroom>(), true, false);
    return Nothing();
  }
  RequestMultiJoinroom request;
  request.RoomId = std::move(RoomId);
  request.PartyNo = partyNo;
  request.UsePassword = usePassword;
  request.RoomPassword = std::move(password);
  request.PartySlotInfoList = std::move(*slots);
  return Join<RequestMultiJoinroom, ResponseMultiJoinroom>(std::move(request), std::move(callback));
}

// No party travels with this variant, so it needs no slots and does not stop before sending. Its
// callback gets no error or room-full flags; a failure is just an empty optional.
engine::Steps MultiApi::RequestMultiJoinroomnewEnumerator(std::string roomId, OrNone<ResponseMultiJoinroomnew> callback,
                                                          int32_t usePassword, std::string password) {
  RequestMultiJoinroomnew request;
  request.RoomId = std::move(roomId);
  request.UsePassword = usePassword;
  request.RoomPassword = std::move(password);
  return ApiClientPattern::OrNone<RequestMultiJoinroomnew, ResponseMultiJoinroomnew>(std::move(request), std::move(callback));
}

engine::Steps MultiApi::RequestMultiGetPasswordEnumerator(Callback<ResponseMultiGetpassword> callback) {
  return ApiClientPattern::SuccessOnly<RequestMultiGetpassword, ResponseMultiGetpassword>({}, std::move(callback));
}

// The arguments are taken by value because this is a coroutine: the copies in its frame outlive
// the caller's variables while the request is under way.
engine::Steps MultiApi::RequestMultiquestStart(std::string roomId, std::string roomHash, OrNone<ResponseMultiquestStart> callback,
                                               std::function<void()> errorAction) {
  // The qualified name is needed: inside this class the bare name means the method, which hides
  // the request type.
  Ludra::RequestMultiquestStart request;
  request.RoomId = std::move(roomId);
  request.RoomHash = std::move(roomHash);
  request.ExtraTopTime = QuestStageStorageModel::ExtraTopTime();
  engine::Steps call = ApiClientPattern::RequestEnumerator<Ludra::RequestMultiquestStart, ResponseMultiquestStart>(
      std::move(request),
      [callback](const ResponseMultiquestStart& r) {
        Zel::Common::SafeCall(callback, std::optional<ResponseMultiquestStart>(r));
      },
      [callback, errorAction](int32_t code) {
        // The order matters to callers. For a code that opens a popup, the callback gets its empty
        // optional without waiting for the popup, while errorAction waits until it is gone. Code 0
        // skips the error handling, so errorAction does not run and the empty optional is the only
        // signal.
        if (code != 0) MultiquestStartErrorProcess(code, errorAction);
        Zel::Common::SafeCall(callback, std::optional<ResponseMultiquestStart>());
      });
  co_yield call;
}

// Only a success reaches the callback. RequestMultiQuestFallbackEnd takes the same three values to
// its own end point and also passes on the error code.
engine::Steps MultiApi::RequestMultiQuestClearEnumerator(std::string roomId, std::string roomHash, BattleInfo battleInfo,
                                                         Callback<ResponseMultiquestEnd> callback) {
  RequestMultiquestEnd request;
  request.RoomId = std::move(roomId);
  request.RoomHash = std::move(roomHash);
  request.BattleInfo = std::move(battleInfo);
  return ApiClientPattern::SuccessOnly<RequestMultiquestEnd, ResponseMultiquestEnd>(std::move(request), std::move(callback));
}

// Nothing here counts sequentialNo up; the caller must choose the number for each continue.
engine::Steps MultiApi::RequestMultiQuestContinue(std::string roomId, std::string roomHash, int32_t sequentialNo,
                                                  Callback<ResponseMultiquestContinue> callback) {
  RequestMultiquestContinue request;
  request.RoomId = std::move(roomId);
  request.RoomHash = std::move(roomHash);
  request.SequentialNo = sequentialNo;
  return ApiClientPattern::SuccessOnly<RequestMultiquestContinue, ResponseMultiquestContinue>(std::move(request),
                                                                                              std::move(callback));
}

engine::Steps MultiApi::RequestMultiQuestRetire(RetireStatus retireStatus, Callback<ResponseMultiquestRetire> callback) {
  RequestMultiquestRetire request;
  // The enum's numeric value is what gets sent, so renumbering RetireStatus would change the
  // request.
  request.RetireStatus = static_cast<int32_t>(retireStatus);
  return ApiClientPattern::SuccessOnly<RequestMultiquestRetire, ResponseMultiquestRetire>(std::move(request),
                                                                                          std::move(callback));
}

engine::Steps MultiApi::RequestMultiQuestPlaying(Callback<ResponseMultiquestPlaying> callback) {
  return ApiClientPattern::SuccessOnly<RequestMultiquestPlaying, ResponseMultiquestPlaying>({}, std::move(callback));
}

// Unlike RequestMultiQuestPlaying, this one hands a failure's code to errorCallback.
engine::Steps MultiApi::RequestMultiQuestPlayingNewEnumerator(Callback<ResponseMultiquestPlayingnew> successCallback,
                                                              std::function<void(int32_t)> errorCallback) {
  return ApiClientPattern::WithError<RequestMultiquestPlayingnew, ResponseMultiquestPlayingnew>({}, std::move(successCallback),
                                                                                                std::move(errorCallback));
}

// A caller that may want to send the same result again after errorCallback should pass a copy of
// battleInfo and not move its only one in, since the value is moved on into the request.
engine::Steps MultiApi::RequestMultiQuestFallbackEnd(std::string roomId, std::string roomHash, BattleInfo battleInfo,
                                                     Callback<ResponseMultiquestFallbackend> callback,
                                                     std::function<void(int32_t)> errorCallback) {
  RequestMultiquestFallbackend request;
  request.RoomId = std::move(roomId);
  request.RoomHash = std::move(roomHash);
  request.BattleInfo = std::move(battleInfo);
  return ApiClientPattern::WithError<RequestMultiquestFallbackend, ResponseMultiquestFallbackend>(
      std::move(request), std::move(callback), std::move(errorCallback));
}

// Carries the same fields as RequestMultiQuestContinue; the difference for the caller is that
// errorCallback hears of a failure.
engine::Steps MultiApi::RequestMultiQuestFallbackContinue(std::string roomId, std::string roomHash, int32_t sequentialNo,
                                                          Callback<ResponseMultiquestFallbackcontinue> callback,
                                                          std::function<void(int32_t)> errorCallback) {
  RequestMultiquestFallbackcontinue request;
  request.RoomId = std::move(roomId);
  request.RoomHash = std::move(roomHash);
  request.SequentialNo = sequentialNo;
  return ApiClientPattern::WithError<RequestMultiquestFallbackcontinue, ResponseMultiquestFallbackcontinue>(
      std::move(request), std::move(callback), std::move(errorCallback));
}

// The one fallback request without an error path: a failure shows only in the sequence ending with
// the callback not called.
engine::Steps MultiApi::RequestMultiQuestFallbackPlaying(Callback<ResponseMultiquestFallbackplaying> callback) {
  return ApiClientPattern::SuccessOnly<RequestMultiquestFallbackplaying, ResponseMultiquestFallbackplaying>({},
                                                                                                            std::move(callback));
}

engine::Steps MultiApi::MultiquestPlayerinfoEnumerator(std::string playerCode, Callback<ResponseMultiquestPlayerinfo> callback) {
  RequestMultiquestPlayerinfo request;
  request.PlayerCode = std::move(playerCode);
  return ApiClientPattern::SuccessOnly<RequestMultiquestPlayerinfo, ResponseMultiquestPlayerinfo>(std::move(request),
                                                                                                  std::move(callback));
}

void MultiApi::MultiquestStartErrorProcess(int32_t error, std::function<void()> errorAction) {
  bool termOver = error == ToInt(ApiError::InfoCodeMultiQuestInvalidTerm);
  if (!termOver && error != ToInt(ApiError::InfoCodeQuestKeyStoryUnlockOver)) {
    Zel::Common::SafeCall(errorAction);
    return;
  }
  IApiUi& ui = ApiServices::Ui();
  // Done before the popup is opened, so it can affect only a modal that was already up.
  if (ui.IsActiveModalFromModalType(ApiModalKind::Common)) ui.SetActiveModal(ApiModalKind::Common, false);
  PopupContent popup;
  popup.kind = PopupKind::SimpleS;
  if (termOver) {
    // Exist is tested before Instance is used, and a room socket that is already closed is not
    // closed a second time. Only the expired term ends the session; the story-unlock code leaves
    // the connection as it is.
    if (WebSocketManager::Exist() && !WebSocketManager::Instance()->IsRoomSocketClosed())
      WebSocketManager::Instance()->ManualCloseSession();
    popup.title = ui.Localize("MultiRoomAbandonTitle");
    popup.text = ui.Localize("MultiRoomAbandonTimeOver");
  } else {
    popup.title = ui.Localize("ExtraQuestReleasePopupTitle");
    popup.text = ui.Localize("ExtraQuestReleaseFinishedText");
  }
  popup.closeButton = true;
  popup.buttons.push_back({ui.Localize("i18nKey_1085"), true, nullptr});
  // Hangs on the popup's destruction and not on the button, whose action is null, so errorAction
  // runs whichever way the popup is closed. It is captured by value because the popup outlives
  // this call.
  popup.destroyedAction = [errorAction] { Zel::Common::SafeCall(errorAction); };
  ui.OpenPopup(std::move(popup));
}

}  // namespace Ludra
