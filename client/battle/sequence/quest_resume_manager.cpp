/*
 * Decides whether an interrupted battle can be resumed, and settles those that cannot be or that
 * the player declines. ReturnCheckEnumerator tries a saved fallback battle, then a solo quest,
 * then a co-op one, and reports a ReturnType through its callback; the co-op decision is made from
 * the server's code and the saved room. The steps share the one snapshot in InGameSnapshotStore: a
 * conversion rewrites it with the mode to resume in, and a refusal deletes it. Questions to the
 * player go through AskEnumerator, which also works with no UI installed.
 */
#include "client/battle/sequence/quest_resume_manager.h"

#include <memory>
#include <optional>
#include <string>

#include "client/battle/input/in_game_mode.h"
#include "client/battle/rules/battle_info.h"
#include "client/data/user/local_save_data.h"
#include "client/protocol/clients/multi_api.h"
#include "client/protocol/clients/quest_api.h"
#include "engine/log.h"
#include "engine/hook.h"

namespace Ludra {

// Reads the snapshot and reports the outcome. Only altered data causes further work: the battle
// the server still holds is retired, then the snapshot is deleted. Data that was read or is
// unreadable stays as it is.
engine::Steps QuestResumeManager::CheckAlteredEnumerator(std::function<void(InGameSnapshotReadOutcome)> callback) {
  std::string message;
  InGameSnapshotReadOutcome outcome = InGameSnapshotStore::Read(nullptr, &message);
  if (outcome == InGameSnapshotReadOutcome::Altered) {
    std::optional<std::string> token;
    engine::Steps playing = QuestApi::RequestQuestPlayingEnumerator([&token](const ResponseQuestPlaying& r) {
      if (r.Token && !r.Token->empty()) token = *r.Token;
    });
    co_yield playing;
    // A solo token settles the matter. The co-op question goes to the server only without one, so
    // at most one battle is retired here.
    if (token) {
      engine::Steps retire = QuestApi::RequestQuestRetireEnumerator(*token, RetireStatus::Altered, nullptr);
      co_yield retire;
    } else {
      bool inRoom = false;
      engine::Steps multi = MultiApi::RequestMultiQuestPlayingNewEnumerator(
          [&inRoom](const ResponseMultiquestPlayingnew& r) { inRoom = r.RoomPlayerInfoList && !r.RoomPlayerInfoList->empty(); },
          [](int32_t) {});
      co_yield multi;
      if (inRoom) {
        engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::Altered, nullptr);
        co_yield retire;
      }
    }
    InGameSnapshotStore::Delete();
  }
  if (callback) callback(outcome);
}

namespace {

// One slot shared by QuestionAnswer, which lets others install an answer, and AskEnumerator, which
// consults it when there is no UI.
engine::Hook<bool(const std::string&)>& QuestionAnswerSlot() {
  static engine::Hook<bool(const std::string&)> answer;
  return answer;
}

// The quest-end report rebuilt from the saved judge counters, the open quest's waves and the
// saved steals.
BattleInfo CreateSavedBattleInfo(const InGameSnapshot& saved, const MultiQuestPlayingInfo& info) {
  InGameJudgeData judge;
  for (const auto& j : saved.PersonalData.JudgeData.UnitJudgeList) {
    // Bound by reference so that the counters land in the registered entry and not in a copy. The
    // skill counts are appended while the other fields are overwritten, which relies on the judge
    // data starting out empty.
    auto& u = judge.GetDataAndRegister(j.UniqueId, j.UnitId, j.UnitOwner);
    u.CurrentHpLimit = j.CurrentHpLimit;
    u.LastHp = j.LastHp;
    u.HealCount = j.HealCount;
    u.OverdriveCount = j.OverdriveCount;
    u.GivenDamage = j.GivenDamage;
    for (const auto& c : j.SkillCountList) u.SkillCountList.push_back({c.SkillId, c.Count});
  }
  std::vector<InGameStealData> steals;
  for (const auto& st : saved.ReturnData.StealSuccessDataList) {
    InGameStealData d;
    d.PositionId = st.PositionId;
    d.Wave = st.Wave;
    d.TreasureBox = st.TreasureBox;
    d.IsHit = st.IsHit;
    d.AlreadyStealed = st.AlreadyStealed;
    steals.push_back(d);
  }
  // An info without quest data yields a report with an empty wave list.
  auto waves = BattleInfoBuilder::ConvertWaveInfoToDictionary(info.QuestData.value_or(std::vector<WaveInfo>{}));
  return BattleInfoBuilder::CreateBattleInfo(judge, waves, steals);
}

}  // namespace

// Has three states. No value means that the server must be asked, a value with an empty token
// means that no solo quest is running and no request is needed, and a value with a token is used
// as the answer. ReturnCheckEnumerator clears it once read, so it serves one check.
std::optional<QuestPlayingInfo> QuestResumeManager::QuestPlayingInfoFromLogin;
// Works the same way for co-op, with IsValid in place of the token: a value that is not valid
// leads to None without a request.
std::optional<MultiQuestPlayingInfo> QuestResumeManager::MultiQuestPlayingInfoFromLogin;

// Puts one yes/no question and passes the answer on before it ends, so a caller can read its own
// variable straight after the yield.
engine::Steps QuestResumeManager::AskEnumerator(ResumeQuestion question, std::function<void(bool)> answer) {
  if (auto& ask = Ui().Ask) {
    // The result is shared between the popup's callback and this coroutine, so a callback that is
    // called late still writes to live memory. The empty optional means not answered yet, which
    // keeps a no apart from no answer.
    auto result = std::make_shared<std::optional<bool>>();
    ask(question, [result](bool yes) { *result = yes; });
    engine::WaitUntil answered{[result] { return result->has_value(); }};
    co_yield answered;
    if (answer) answer(**result);
    co_return;
  }
  // Without a UI the answer still arrives a frame later, not within the same step. It comes from
  // the installed hook, looked up by text key, and is yes when there is no hook.
  co_yield engine::NextFrame{};
  if (answer) answer(!QuestionAnswerSlot() || QuestionAnswerSlot()(question.TextKey));
}

// A no has to be confirmed, since callers retire the battle or delete its data on a final no. The
// second answer replaces the first: no then yes resumes, no then no gives up, and a first yes
// skips the second question.
engine::Steps QuestResumeManager::ReturnConfirmPopupEnumerator(std::function<void(bool)> callback, bool isWorldRaid) {
  ResumeQuestion first{"InGameReturnConfirmPopupTitle",
                       isWorldRaid ? "InGameReturnConfirmPopupTextForWorldRaid" : "InGameReturnConfirmPopupText",
                       "InGameReturnConfirmPopupOk",
                       "InGameReturnConfirmPopupNo",
                       true,
                       false};
  bool resume = false;
  engine::Steps asked = AskEnumerator(first, [&resume](bool yes) { resume = yes; });
  co_yield asked;
  if (!resume) {
    // Copies the first question, so title and buttons stay the same and only the text and the back
    // key setting differ.
    ResumeQuestion second = first;
    second.TextKey = isWorldRaid ? "InGameReturnFinalyConfirmPopupTextForWorldRaid" : "InGameReturnFinalyConfirmPopupText";
    second.IsBackKeyIgnored = false;
    engine::Steps again = AskEnumerator(second, [&resume](bool yes) { resume = yes; });
    co_yield again;
  }
  if (callback) callback(resume);
}

// Looks for a battle to resume and asks the player about it, stopping at the first kind found.
// Each path calls the callback once, after the requests and conversions that belong to its result.
engine::Steps QuestResumeManager::ReturnCheckEnumerator(
    std::function<void(ReturnType, const std::optional<QuestPlayingInfo>&, const std::optional<MultiQuestPlayingInfo>&)> callback,
    bool isRestoreCheck) {
  auto saved = InGameSnapshotStore::Current().value_or(InGameSnapshot{});
  // Both conditions are needed: the mode says that the battle was converted to a fallback, and the
  // room hash ties it to a room. The server is not asked at this point; EnterFallback fetches the
  // battle after a yes.
  if (!saved.ReturnData.RoomHash.empty() && saved.ReturnData.Mode == static_cast<int32_t>(InGameMode::MultiFallback)) {
    engine::Debug::Log("Fallback SaveData Is Exists");
    bool resume = false;
    engine::Steps confirm = ReturnConfirmPopupEnumerator([&resume](bool r) { resume = r; }, false);
    co_yield confirm;
    if (resume) {
      if (callback) callback(ReturnType::ReturnMultiFallback, std::nullopt, std::nullopt);
      co_return;
    }
    engine::Debug::Log("MultiFallback Return Cancel");
    // A refusal ends the battle on the server first and then drops the local copy, so that the
    // next check does not offer it again.
    engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::NoReturn, nullptr);
    co_yield retire;
    InGameSnapshotStore::Delete();
    if (callback) callback(ReturnType::None, std::nullopt, std::nullopt);
    co_return;
  }
  std::optional<QuestPlayingInfo> solo;
  if (!QuestPlayingInfoFromLogin) {
    engine::Steps playing = QuestApi::RequestQuestPlayingEnumerator([&solo](const ResponseQuestPlaying& r) {
      if (r.Token && !r.Token->empty()) solo = r.CreateQuestPlayingInfo();
    });
    co_yield playing;
  } else if (QuestPlayingInfoFromLogin->Token && !QuestPlayingInfoFromLogin->Token->empty()) {
    solo = QuestPlayingInfoFromLogin;
  }
  // Cleared whether or not it was used, so a later check asks the server instead of trusting an
  // old login answer.
  QuestPlayingInfoFromLogin.reset();
  if (solo) {
    engine::Debug::Log("Exist Solo Quest Playing Data");
    if (isRestoreCheck) {
      // Stones paid for but not credited are settled before the player is asked (its flags
      // do not matter here).
      if (auto& restore = PurchaseRestoreHook()) {
        engine::Steps settle = restore();
        co_yield settle;
      }
    }
    bool resume = false;
    engine::Steps confirm = ReturnConfirmPopupEnumerator([&resume](bool r) { resume = r; }, false);
    co_yield confirm;
    if (resume) {
      // The type must be chosen before the conversion below. ConvertReturnDataToSingle writes a
      // snapshot even when there was none, which could make lost data look present.
      ReturnType type =
          LudraLocalInGameSaveManager::ExistSoloReturnData() ? ReturnType::ReturnSingle : ReturnType::LostReturnSingle;
      ConvertReturnDataToSingle();
      if (callback) callback(type, solo, std::nullopt);
      co_return;
    }
    engine::Debug::Log("Solo Quest Return Canceled");
    engine::Steps retire = QuestApi::RequestQuestRetireEnumerator(solo->Token.value_or(""), RetireStatus::NoReturn, nullptr);
    co_yield retire;
    InGameSnapshotStore::Delete();
    // The solo info is passed along even though the result is None; ReturnFlowEnumerator does not
    // use it in that case.
    if (callback) callback(ReturnType::None, solo, std::nullopt);
    co_return;
  }
  ReturnType result = ReturnType::None;
  std::optional<MultiQuestPlayingInfo> multi;
  if (MultiQuestPlayingInfoFromLogin && MultiQuestPlayingInfoFromLogin->IsValid()) {
    multi = MultiQuestPlayingInfoFromLogin;
    // The login answer already carries the info code, so the decision is made directly, without
    // the request that CheckMultiPlayingEnumerator sends.
    engine::Steps decide = CheckMultiPlayingResponceAndInfoEnumerator(
        multi->InfoCode, multi, [&result](ReturnType r) { result = r; }, false);
    co_yield decide;
  } else if (!MultiQuestPlayingInfoFromLogin) {
    engine::Steps check = CheckMultiPlayingEnumerator(
        [&](ReturnType r, const std::optional<ResponseMultiquestPlayingnew>& answer) {
          result = r;
          if (answer) multi = answer->CreateMultiQuestPlayingInfo();
        },
        false);
    co_yield check;
  }
  MultiQuestPlayingInfoFromLogin.reset();
  if (callback) callback(result, std::nullopt, multi);
}

auto QuestResumeManager::QuestionAnswer() -> engine::Hook<bool(const std::string& questionKey)>& { return QuestionAnswerSlot(); }

// Asks the server for a running co-op battle and hands its answer to the decision below. The
// callback gets both the decision and the raw answer, from which ReturnCheckEnumerator builds the
// info for the rejoin.
engine::Steps QuestResumeManager::CheckMultiPlayingEnumerator(
    std::function<void(ReturnType, const std::optional<ResponseMultiquestPlayingnew>&)> callback,
    bool isRetryOnSocketConnectError) {
  std::optional<ResponseMultiquestPlayingnew> kept;
  int32_t code = 0;
  engine::Steps request = MultiApi::RequestMultiQuestPlayingNewEnumerator(
      [&kept](const ResponseMultiquestPlayingnew& r) {
        // An answer without players is not kept, so it reaches the decision as no info at all.
        if (r.RoomPlayerInfoList && !r.RoomPlayerInfoList->empty()) kept = r;
      },
      [&code](int32_t c) { code = c; });
  co_yield request;
  std::optional<MultiQuestPlayingInfo> info;
  if (kept) info = kept->CreateMultiQuestPlayingInfo();
  ReturnType result = ReturnType::None;
  engine::Steps decide = CheckMultiPlayingResponceAndInfoEnumerator(
      code, info, [&result](ReturnType r) { result = r; }, isRetryOnSocketConnectError);
  co_yield decide;
  if (callback) callback(result, kept);
}

// Chooses the co-op result from three facts: the info code, whether a room hash is saved, and
// whether the info is valid. The codes are tested first, so info is looked at only when the code
// is 0. Branches that set no result leave it at None, which takes the player home outside suspend
// mode.
engine::Steps QuestResumeManager::CheckMultiPlayingResponceAndInfoEnumerator(int32_t infoCode,
                                                                             std::optional<MultiQuestPlayingInfo> info,
                                                                             std::function<void(ReturnType)> onResult,
                                                                             bool isRetryOnSocketConnectError) {
  ReturnType result = ReturnType::None;
  // This is a local copy, so the room and the counters are still at hand when the clear report is
  // sent after the yields below.
  auto saved = InGameSnapshotStore::Current().value_or(InGameSnapshot{});
  bool roomSaved = !saved.ReturnData.RoomHash.empty();
  bool infoValid = info && info->IsValid();
  if (infoCode == 3605) {
    engine::Debug::Log("MultiQuest Retrieved(Guest)");
    // Only the server side is closed here. The snapshot is left for the flow, which deletes it on
    // BattleEnd.
    engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::AlreadyQuestEnd, nullptr);
    co_yield retire;
    result = ReturnType::BattleEnd;
  } else if (infoCode == 3602 && roomSaved) {
    engine::Debug::Log("MultiQuest Fallback Ready");
    result = ReturnType::MultiFallback;
  } else if (infoCode == 3602) {
    engine::Debug::Log("MultiQuest Fallback Ready But LocalData Lost");
    // The same code as above but with no saved room: nothing local can lead back into the battle,
    // so it is given up on the server and the snapshot is dropped.
    engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::NoReturn, nullptr);
    co_yield retire;
    InGameSnapshotStore::Delete();
  } else if (infoCode != 0) {
    // An unknown code leaves the saved data alone, so a later check can still decide about it.
    engine::Debug::LogError("想定外エラーコード:" + ApiErrorLogText(infoCode));
  } else if (infoValid && !roomSaved) {
    engine::Debug::Log("Multi Quest End API Call Canceled");
    // The server still has the battle but no room hash is saved, so it can be neither rejoined nor
    // reported and is retired instead.
    engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::CancelEndApi, nullptr);
    co_yield retire;
    InGameSnapshotStore::Delete();
  } else if (infoValid && !saved.PersonalData.DontCallMultiQuestEndApi) {
    engine::Debug::Log("Exist Multi Quest Playing Data");
    // Sets the saved mode to Multi and selects the room before the result goes out, so the rejoin
    // that follows finds both ready.
    ConvertReturnDataToMulti();
    result = ReturnType::ReturnMulti;
  } else if (infoValid) {
    engine::Debug::Log("Exist Multi Quest Playing Data");
    engine::Debug::Log("Don't Call Multi Quest End API");
    // The win was already sent when the connection was lost: the end may still be unreported.
    bool report = true;
    engine::Steps asked =
        AskEnumerator({"InGameMultiQuestEndApiConfirmPopupTitle", "InGameMultiQuestEndApiConfirmPopupText",
                       "InGameMultiQuestEndApiConfirmPopupYes", "InGameMultiQuestEndApiConfirmPopupNo", false, false},
                      [&report](bool yes) { report = yes; });
    co_yield asked;
    if (report) {
      // The battle is not replayed: the report is built from the counters and steals in the
      // snapshot. That is why the snapshot may be deleted only after this request.
      engine::Steps end = MultiApi::RequestMultiQuestClearEnumerator(saved.ReturnData.RoomId, saved.ReturnData.RoomHash,
                                                                     CreateSavedBattleInfo(saved, *info), nullptr);
      co_yield end;
    } else {
      engine::Debug::Log("Multi Quest End API Call Canceled");
      engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::CancelEndApi, nullptr);
      co_yield retire;
    }
    // Reported or given up, the battle is finished. CallMultiEndApi then only makes the flow go
    // home.
    InGameSnapshotStore::Delete();
    result = ReturnType::CallMultiEndApi;
  } else {
    // No error and no valid info mean that the server has no co-op battle, so whatever the
    // snapshot holds is dropped. The retry flag only changes what the caller is told: BattleEnd
    // instead of None.
    InGameSnapshotStore::Delete();
    result = isRetryOnSocketConnectError ? ReturnType::BattleEnd : ReturnType::None;
  }
  if (onResult) onResult(result);
}

namespace {

// Marks the snapshot as one to return to in the given mode and keeps the rest of its contents.
// Without a snapshot a fresh one is written, so after this call one exists even where there was
// none before.
void ConvertReturnData(InGameMode mode) {
  auto current = InGameSnapshotStore::Current();
  InGameSnapshot converted = current ? *current : InGameSnapshot{};
  converted.PersonalData.ShouldReturn = true;
  converted.ReturnData.Mode = static_cast<int32_t>(mode);
  InGameSnapshotStore::Write(converted);
  // Has to follow the write, because it reads the room back from the store and not from the local
  // copy.
  QuestResumeManager::RegistMultiDataManager();
}

}  // namespace

void QuestResumeManager::RegistMultiDataManager() {
  auto saved = InGameSnapshotStore::Current().value_or(InGameSnapshot{});
  // Passes the saved room's id, hash and socket address to the installed hook, and does nothing
  // without one. It also runs for a solo conversion, with whatever room fields the snapshot has.
  if (auto& select = SelectRoomHook()) select(saved.ReturnData.RoomId, saved.ReturnData.RoomHash, saved.ReturnData.WsUri);
}

void QuestResumeManager::ConvertReturnDataToSingle() { ConvertReturnData(InGameMode::Single); }
void QuestResumeManager::ConvertReturnDataToMulti() { ConvertReturnData(InGameMode::Multi); }
void QuestResumeManager::ConvertReturnDataToMultiFallback() { ConvertReturnData(InGameMode::MultiFallback); }

bool QuestResumeManager::IsAdvSkipForSoloResume(ReturnType returnType, const InGameSnapshot& saved) {
  // The saved flag counts only when the solo data survived. For LostReturnSingle the result is
  // false even if the flag is set.
  return returnType == ReturnType::ReturnSingle && saved.PersonalData.IsAdvSkip;
}

}  // namespace Ludra
