#pragma once
// The resume check's first step: whether the battle snapshot can be read. Data that was altered
// (a row failing its check, content that does not decode) retires the open quest on the server
// and is deleted; a read that failed for another reason (the disk, the file system) says nothing
// about the data, so nothing is retired or deleted and the caller leads home to try later.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/battle/rules/battle_info.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/rules/battle_coop.records.h"
#include "client/net/messages/multi.records.h"
#include "client/net/messages/quest.records.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

// What the battle screen is to resume, as the resume check decided it.
enum class ReturnType : int32_t {
  None = 0,
  ReturnSingle = 1,
  LostReturnSingle = 2,
  ReturnMultiLoading = 3,
  ReturnMulti = 4,
  CallMultiEndApi = 5,
  MultiFallback = 6,
  ReturnMultiFallback = 7,
  BattleEnd = 8,
};

// A yes/no question of the resume check, by localisation keys.
struct ResumeQuestion {
  std::string TitleKey, TextKey, YesKey, NoKey;
  // The device back key does nothing while it is up (else the popup's own handling).
  bool IsBackKeyIgnored = false;
  bool IsYesPositive = false;
};

// Where a resume leads: a screen (the screen numbers of `InGameExitScreen`, the battle screen 1)
// with its loading type (0 none, 1 black, 2 tips) and, for the battle screen, what its model takes.
struct ResumeScreenMove {
  int32_t Screen = 0;
  int32_t LoadingType = 0;
  ReturnType Type = ReturnType::None;
  std::optional<InGameSingleStartData> SingleStartData;
  std::optional<InGameWorldRaidStartData> WorldRaidStartData;
  std::optional<MultiFallbackStartData> FallbackStartData;
  // A co-op rejoin: the battle's start record (the open quest with the room's results so far),
  // and the open quest the co-op loading screen takes when the room is still loading.
  std::optional<MultiQuestStartData> MultiStartData;
  std::optional<MultiQuestPlayingInfo> MultiPlayingInfo;
  // The raid screens' event, and the marathon event of a marathon fallback (0: unset).
  int32_t RaidId = 0;
  int32_t MarathonEventId = 0;
};

// What the resume check needs of the screens and popups; the battle screen's side installs them.
struct QuestResumeUi {
  engine::Hook<bool()> IsScreenChanging;
  engine::Hook<engine::Steps()> CloseAllPopups;
  // Opens the question; `answer` runs once the popup is gone.
  engine::Hook<void(const ResumeQuestion&, std::function<void(bool)> answer)> Ask;
  // Altered data: OK, then home. The end popups, each made and handed to the popup system, which
  // shows it: the battle has ended (the save is deleted, then home); the fallback battle is not on
  // the server (OK, then home).
  engine::Hook<void()> OpenAlteredPopup, CreateBattleEndPopup, CreateBlankMultiQuestFallbackPopup;
  engine::Hook<void(const ResumeScreenMove&)> MoveScreen;
  // The co-op rejoin: the modal layer over its downloads, the connecting popup (no buttons)
  // while the room answers, and the popup saying the player's data is not in the room (OK, then
  // home).
  engine::Hook<void(bool)> SetActiveModal;
  engine::Hook<void()> OpenConnectingPopup, CloseConnectingPopup, CreatePlayerDataNotFoundPopup;
};

class QuestResumeManager {
 public:
  static QuestResumeUi& Ui();
  // The co-op rejoin of `ReturnMulti` (the co-op exchange builds it); unset: logged, then home.
  static engine::Hook<engine::Steps(ReturnType, std::optional<MultiQuestPlayingInfo>, bool isMultiSuspendMode)>&
  ReturnMultiHook();
  // The purchase restore the title's check runs before it offers an open solo quest, so that
  // stones paid for but not credited are settled first; installed by the side that knows the
  // shop. Unset: nothing is settled.
  static engine::Hook<engine::Steps()>& PurchaseRestoreHook();
  // Points the co-op data's selected room (id, hash, in-game address) at a saved room; installed
  // by the co-op side. Unset: no co-op data is set.
  static engine::Hook<void(const std::string& roomId, const std::string& roomHash, const std::string& wsUri)>& SelectRoomHook();

  // The whole check: the altered data (its popup), a world raid to start again, else the solo,
  // fallback and co-op decision and the flow it leads to.
  static engine::Steps ReturnEnumerator(bool isMultiSuspendMode, bool isRestoreCheck);
  static engine::Steps ReturnFlowEnumerator(ReturnType returnType, std::optional<QuestPlayingInfo> solo,
                                            std::optional<MultiQuestPlayingInfo> multi, bool isMultiSuspendMode);
  static engine::Steps ReturnSigleEnumerator(ReturnType returnType, QuestPlayingInfo solo);
  // The co-op rejoin through `ReturnMultiHook`; without one it is logged and the player goes home.
  static engine::Steps ReturnMultiEnumerator(ReturnType returnType, std::optional<MultiQuestPlayingInfo> multi,
                                             bool isMultiSuspendMode);
  static engine::Steps MultiFallbackEnumerator(ReturnType returnType);
  static engine::Steps ReturnMultiFallbackEnumerator(ReturnType returnType);
  // `goResume`: the server still holds the raid attempt of the saved token.
  static engine::Steps StartWorldRaidResume(WorldRaidSaveData saved, bool goResume);
  // Asks through the installed popup, else answers from `QuestionAnswer()` (unset: yes).
  static engine::Steps AskEnumerator(ResumeQuestion question, std::function<void(bool)> answer);

  // Altered: "/quest/playing"; an open solo quest is retired ("/quest/retire", status 2), else
  // "/multiquest/playingnew" and, when it lists room players, "/multiquest/retire" (status 2);
  // then the in-game save data is deleted. `callback` hears the read's outcome at the end.
  static engine::Steps CheckAlteredEnumerator(std::function<void(InGameSnapshotReadOutcome)> callback);

  // Rewrite the stored battle record for the kind of battle it resumes as: `ShouldReturn` true and
  // the new mode, everything else kept. The old record is replaced in one write (never deleted
  // first), so a process killed meanwhile leaves the old or the converted record.
  static void ConvertReturnDataToSingle();
  static void ConvertReturnDataToMulti();
  static void ConvertReturnDataToMultiFallback();
  // The saved room (id, hash, in-game address) becomes the co-op data's selected room (through
  // `SelectRoomHook`); every conversion does this, a solo resume included.
  static void RegistMultiDataManager();
  // The story-skip flag a solo resume starts with: only a resume with its own data (`ReturnSingle`)
  // takes the saved flag.
  static bool IsAdvSkipForSoloResume(ReturnType returnType, const InGameSnapshot& saved);

  // The player's answer to a yes/no question of the resume check (the end-report question after
  // a co-op win was sent). Until the popups are wired the answer comes from here; unset, yes.
  static engine::Hook<bool(const std::string& questionKey)>& QuestionAnswer();

  // The open quests the login reported; the check uses each once and clears it, so a second
  // check in the same session asks the server.
  static std::optional<QuestPlayingInfo> QuestPlayingInfoFromLogin;
  static std::optional<MultiQuestPlayingInfo> MultiQuestPlayingInfoFromLogin;

  // The two-step question before a battle is given up: resume? and, after a no, give it up for
  // good? `callback(true)` resumes.
  static engine::Steps ReturnConfirmPopupEnumerator(std::function<void(bool)> callback, bool isWorldRaid);
  // The solo, fallback and co-op decision: saved fallback data first (asked, else retired with
  // status 1), then an open solo quest (login's or "/quest/playing"; asked: `ReturnSingle` with
  // local solo data, `LostReturnSingle` without, else retired with 1), then the co-op check.
  // A restore check (the title's) lets the purchase manager finish pending store purchases
  // before the solo question.
  static engine::Steps ReturnCheckEnumerator(
      std::function<void(ReturnType, const std::optional<QuestPlayingInfo>&, const std::optional<MultiQuestPlayingInfo>&)>
          callback,
      bool isRestoreCheck);

  // Whether a co-op quest is still open ("/multiquest/playingnew"; an empty room player list
  // counts as none, an error answer's code decides) and what that leaves to resume.
  static engine::Steps CheckMultiPlayingEnumerator(
      std::function<void(ReturnType, const std::optional<ResponseMultiquestPlayingnew>&)> callback,
      bool isRetryOnSocketConnectError);
  // The co-op decision from the server's code and open quest and the saved room: codes 3605
  // (retire, status 6), 3602 (fallback when a room is saved, else retire with 1), any other
  // non-zero code (logged, nothing sent), then the open quest against the saved room hash and
  // `DontCallMultiQuestEndApi`. Requests are awaited before the save data is deleted.
  static engine::Steps CheckMultiPlayingResponceAndInfoEnumerator(int32_t infoCode,
                                                                  std::optional<MultiQuestPlayingInfo> multiQuestPlayingInfo,
                                                                  std::function<void(ReturnType)> onResult,
                                                                  bool isRetryOnSocketConnectError);
};

}  // namespace Ludra
