// The top of the resume check and the flows after its decision: the battle screen entered again
// with the start record and return type that make it apply the snapshot, the fallback battle
// fetched from the server, the world raid started again, and the hopeless cases ended with a
// popup whose close leads home.
#include <memory>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/battle/sequence/in_game_start_data.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "client/protocol/clients/multi_api.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
constexpr int32_t kInGameScreen = 1, kMyPageScreen = 3;
constexpr int32_t kLoadingNone = 0, kLoadingBlack = 1, kLoadingTips = 2;

// Without an installed MoveScreen the request is dropped silently, whereas Open logs an error when
// its popup is not installed.
void Move(ResumeScreenMove move) {
  if (auto& m = QuestResumeManager::Ui().MoveScreen) m(move);
}
void MoveHome(int32_t loading) {
  ResumeScreenMove m;
  m.Screen = kMyPageScreen;
  m.LoadingType = loading;
  Move(m);
}
void Open(const std::function<void()>& popup, const char* what) {
  if (popup)
    popup();
  else
    engine::Debug::LogError(std::string("QuestResumeManager: no ") + what + " popup installed");
}
// Finishes at once when no closer is installed, so callers can yield it unconditionally.
engine::Steps CloseAllPopups() {
  if (auto& close = QuestResumeManager::Ui().CloseAllPopups) {
    engine::Steps closing = close();
    co_yield closing;
  }
}
}  // namespace

// The hooks live in function statics and are handed out by reference, so whoever installs a hook
// and the flows that call it share one object.
QuestResumeUi& QuestResumeManager::Ui() {
  static engine::RunResetValue<QuestResumeUi> ui;
  return *ui;
}

auto QuestResumeManager::ReturnMultiHook()
    -> engine::Hook<engine::Steps(ReturnType, std::optional<MultiQuestPlayingInfo>, bool)>& {
  static engine::RunResetValue<engine::Hook<engine::Steps(ReturnType, std::optional<MultiQuestPlayingInfo>, bool)>> hook;
  return *hook;
}

auto QuestResumeManager::PurchaseRestoreHook() -> engine::Hook<engine::Steps()>& {
  static engine::RunResetValue<engine::Hook<engine::Steps()>> hook;
  return *hook;
}

auto QuestResumeManager::SelectRoomHook() -> engine::Hook<void(const std::string&, const std::string&, const std::string&)>& {
  static engine::RunResetValue<engine::Hook<void(const std::string&, const std::string&, const std::string&)>> hook;
  return *hook;
}

// Runs the whole resume check in a fixed order: wait for a screen change to finish, deal with
// altered or unreadable data, then a world raid, then ReturnCheckEnumerator for the decision and
// ReturnFlowEnumerator to act on it. Results come back through callbacks into locals of this
// coroutine and are read straight after the yield, so each child must have finished by then.
engine::Steps QuestResumeManager::ReturnEnumerator(bool isMultiSuspendMode, bool isRestoreCheck) {
  if (auto& changing = Ui().IsScreenChanging) {
    engine::WaitWhile moving{[&changing] { return changing(); }};
    co_yield moving;
  }
  engine::Debug::Log("InGame Return Check");
  if (isMultiSuspendMode) {
    engine::Steps closing = CloseAllPopups();
    co_yield closing;
  }
  InGameSnapshotReadOutcome outcome = InGameSnapshotReadOutcome::Read;
  engine::Steps altered = CheckAlteredEnumerator([&outcome](InGameSnapshotReadOutcome o) { outcome = o; });
  co_yield altered;
  // CheckAlteredEnumerator has by now retired the battle the server reported, if there was one,
  // and deleted the snapshot, so only the popup is left to show.
  if (outcome == InGameSnapshotReadOutcome::Altered) {
    engine::Debug::Log("InGame SaveData Altered");
    Open(Ui().OpenAlteredPopup, "altered-data");
    co_return;
  }
  if (outcome == InGameSnapshotReadOutcome::Unreadable) {
    // Nothing is known about the data: it stays for a later try and the player goes home.
    MoveHome(kLoadingNone);
    co_return;
  }
  // A world raid to start again comes before any other resume.
  const auto& raid = LudraLocalInGameSaveManager::WorldRaidResumeData();
  if (WorldRaidResumeUtility::IsResumePossible(&raid)) {
    std::string token;
    engine::Steps playing =
        RaidEventApiUtility::RequestRaidPlaying([&token](const ResponseRaidPlaying& r) { token = r.Token.value_or(""); });
    co_yield playing;
    // The restart gets its own copy of the save data and goes ahead only when the server's token
    // matches the saved one. The empty test matters because an answer without a token leaves it as
    // an empty string, which would equal an empty saved token.
    WorldRaidSaveData saved = *raid.WorldRaidResumeSaveData.SaveData;
    engine::Steps restart = StartWorldRaidResume(saved, !token.empty() && token == saved.Token);
    co_yield restart;
    // Whatever became of the raid, the solo and co-op checks are not run after it.
    co_return;
  }
  ReturnType type = ReturnType::None;
  std::optional<QuestPlayingInfo> solo;
  std::optional<MultiQuestPlayingInfo> multi;
  engine::Steps check = ReturnCheckEnumerator(
      [&](ReturnType t, const std::optional<QuestPlayingInfo>& s, const std::optional<MultiQuestPlayingInfo>& m) {
        // The optionals arrive as references and are copied here because the flow below needs them
        // after the callback has returned.
        type = t;
        solo = s;
        multi = m;
      },
      isRestoreCheck);
  co_yield check;
  engine::Steps flow = ReturnFlowEnumerator(type, solo, multi, isMultiSuspendMode);
  co_yield flow;
}

// Acts on the decision already made by ReturnCheckEnumerator. The optionals are taken by value so
// that the coroutine frame owns them across its yields.
engine::Steps QuestResumeManager::ReturnFlowEnumerator(ReturnType returnType, std::optional<QuestPlayingInfo> solo,
                                                       std::optional<MultiQuestPlayingInfo> multi, bool isMultiSuspendMode) {
  switch (returnType) {
    case ReturnType::None:
      // In suspend mode the player is told that the battle is over instead of being sent home at
      // once. Popups are closed again here because the check may have asked questions since the
      // first closing.
      if (isMultiSuspendMode) {
        engine::Steps closing = CloseAllPopups();
        co_yield closing;
        Open(Ui().CreateBattleEndPopup, "battle-end");
        co_return;
      }
      [[fallthrough]];
    case ReturnType::CallMultiEndApi:
      engine::Debug::Log("Don't Return");
      MoveHome(kLoadingBlack);
      co_return;
    case ReturnType::ReturnSingle:
    case ReturnType::LostReturnSingle: {
      engine::Steps single = ReturnSigleEnumerator(returnType, solo.value_or(QuestPlayingInfo{}));
      co_yield single;
      co_return;
    }
    // Ends without moving to another screen or touching the saved data.
    case ReturnType::ReturnMultiLoading: co_return;
    case ReturnType::ReturnMulti: {
      engine::Steps rejoin = ReturnMultiEnumerator(returnType, std::move(multi), isMultiSuspendMode);
      co_yield rejoin;
      co_return;
    }
    case ReturnType::MultiFallback: {
      engine::Steps fallback = MultiFallbackEnumerator(returnType);
      co_yield fallback;
      co_return;
    }
    case ReturnType::ReturnMultiFallback: {
      engine::Steps fallback = ReturnMultiFallbackEnumerator(returnType);
      co_yield fallback;
      co_return;
    }
    case ReturnType::BattleEnd:
      // The 3605 branch of CheckMultiPlayingResponceAndInfoEnumerator returns BattleEnd with the
      // snapshot still in place, so it has to be deleted here or the next check would find it
      // again.
      InGameSnapshotStore::Delete();
      Open(Ui().CreateBattleEndPopup, "battle-end");
      co_return;
  }
}

engine::Steps QuestResumeManager::ReturnSigleEnumerator(ReturnType returnType, QuestPlayingInfo solo) {
  engine::Debug::Log("Solo Return Start");
  // For both solo types ReturnCheckEnumerator has already run ConvertReturnDataToSingle, so this
  // reads the converted snapshot. An absent one is replaced by an empty one.
  auto saved = InGameSnapshotStore::Current().value_or(InGameSnapshot{});
  ResumeScreenMove m;
  m.Screen = kInGameScreen;
  m.LoadingType = kLoadingTips;
  m.Type = returnType;
  m.SingleStartData = InGameStartData::FromQuestPlaying(solo, IsAdvSkipForSoloResume(returnType, saved));
  Move(m);
  // The body has no other coroutine keyword. Without this co_return the function would be an
  // ordinary one that returns no Steps.
  co_return;
}

namespace {
// The fallback battle as the server still holds it; false (data deleted, popup opened) without one.
engine::Steps FetchFallback(std::optional<ResponseMultiquestFallbackplaying>& out) {
  engine::Steps request =
      MultiApi::RequestMultiQuestFallbackPlaying([&out](const ResponseMultiquestFallbackplaying& r) { out = r; });
  co_yield request;
  // An answer with no players in the room counts as no battle, so the caller needs to test only
  // whether the optional holds a value.
  if (out && (!out->RoomPlayerInfoList || out->RoomPlayerInfoList->empty())) out.reset();
}

// The saved data converted, then the battle screen with the fallback battle the server holds;
// without one the data is deleted and the blank-fallback popup explains it.
engine::Steps EnterFallback(ReturnType returnType, bool setMarathonEvent, const char* lostLog, const char* startLog) {
  // Converting first sets the saved mode to MultiFallback and selects the saved room before the
  // request goes out. That mode, together with a saved room hash, is what ReturnCheckEnumerator
  // looks for, so a later check offers this battle from the saved data.
  QuestResumeManager::ConvertReturnDataToMultiFallback();
  std::optional<ResponseMultiquestFallbackplaying> answer;
  engine::Steps fetch = FetchFallback(answer);
  co_yield fetch;
  if (!answer) {
    engine::Debug::Log(lostLog);
    InGameSnapshotStore::Delete();
    Open(QuestResumeManager::Ui().CreateBlankMultiQuestFallbackPopup, "blank-fallback");
    co_return;
  }
  // Null when the caller has already logged the start itself, as MultiFallbackEnumerator does.
  if (startLog) engine::Debug::Log(startLog);
  ResumeScreenMove m;
  m.Screen = kInGameScreen;
  m.LoadingType = kLoadingTips;
  m.Type = returnType;
  m.FallbackStartData = InGameStartData::FromFallbackPlaying(*answer);
  if (setMarathonEvent && answer->QuestType == QuestTypeValue::Marathon) {
    // Only a fallback the server offered: one confirmed from saved data keeps the event screens'
    // event as it stands.
    m.MarathonEventId = LimitedEventMasterRepository::GetLimitedEpisodeEventId(answer->EpisodeId);
    // The id is put both in the move and in the shared event storage, so the battle screen and
    // readers of the storage see the same event. For other quest types neither is touched.
    MarathonEventStorageModel::Instance().EventId = m.MarathonEventId;
  }
  Move(m);
}
}  // namespace

engine::Steps QuestResumeManager::ReturnMultiEnumerator(ReturnType returnType, std::optional<MultiQuestPlayingInfo> multi,
                                                        bool isMultiSuspendMode) {
  // The rejoin itself is supplied through the hook. Without one the player goes home and this
  // function leaves the saved data as it was.
  if (auto& rejoin = ReturnMultiHook()) {
    engine::Steps steps = rejoin(returnType, std::move(multi), isMultiSuspendMode);
    co_yield steps;
  } else {
    engine::Debug::LogError("QuestResumeManager: the co-op rejoin is not installed");
    MoveHome(kLoadingBlack);
  }
}

// Handles a fallback battle that the server offered for a saved room. It asks only once, unlike
// ReturnConfirmPopupEnumerator, which asks again after a no.
engine::Steps QuestResumeManager::MultiFallbackEnumerator(ReturnType returnType) {
  bool yes = false;
  engine::Steps asked = AskEnumerator({"MultiFallbackReturnPopupTitle", "MultiFallbackReturnPopupText",
                                       "MultiFallbackReturnPopupOk", "MultiFallbackReturnPopupNo", false, true},
                                      [&yes](bool a) { yes = a; });
  co_yield asked;
  if (!yes) {
    engine::Debug::Log("MultiFallback Confirm Cancel");
    // The saved data is deleted before the retire request, so it is gone however that request
    // turns out.
    InGameSnapshotStore::Delete();
    engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::NoReturn, nullptr);
    co_yield retire;
    MoveHome(kLoadingBlack);
    co_return;
  }
  engine::Debug::Log("MultiFallback Confirm Return");
  engine::Steps enter = EnterFallback(returnType, true, "MultiFallback Lost ServerData", nullptr);
  co_yield enter;
}

engine::Steps QuestResumeManager::ReturnMultiFallbackEnumerator(ReturnType returnType) {
  // No question is asked here, because ReturnCheckEnumerator returns this type only after the
  // player has agreed to resume.
  engine::Steps enter = EnterFallback(returnType, false, "MultiFallback Return Lost ServerData", "MultiFallback Return Start");
  co_yield enter;
}

// Takes the raid from the token result to the battle screen, with three ways home on the way: no
// token match, a refusal by the player, and start data that cannot be built. The last two delete
// the snapshot.
engine::Steps QuestResumeManager::StartWorldRaidResume(WorldRaidSaveData saved, bool goResume) {
  if (!goResume) {
    // The server does not know the saved attempt; the data stays until the next battle replaces it.
    MoveHome(kLoadingBlack);
    co_return;
  }
  bool resume = false;
  engine::Steps confirm = ReturnConfirmPopupEnumerator([&resume](bool r) { resume = r; }, true);
  co_yield confirm;
  if (!resume) {
    InGameSnapshotStore::Delete();
    MoveHome(kLoadingBlack);
    co_return;
  }
  InGameSaveWriter::RegisterInGameLogicVersion();
  auto start = InGameStartData::FromWorldRaidSave(saved);
  if (!start) {
    // The raid event or the party is gone: nothing can be fought again.
    InGameSnapshotStore::Delete();
    MoveHome(kLoadingBlack);
    co_return;
  }
  // Type is left at its default here, unlike in the solo and fallback moves. The raid is carried
  // by RaidId and WorldRaidStartData instead.
  ResumeScreenMove m;
  m.Screen = kInGameScreen;
  m.LoadingType = kLoadingTips;
  m.RaidId = saved.EventId;
  m.WorldRaidStartData = std::move(start);
  Move(m);
}

}  // namespace Ludra
