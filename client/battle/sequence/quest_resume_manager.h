#pragma once
// The resume check's first step: whether the battle snapshot can be read. Data that was altered
// (a row failing its check, content that does not decode) retires the open quest on the server
// and is deleted; a read that failed for another reason (the disk, the file system) says nothing
// about the data, so nothing is retired or deleted and the caller leads home to try later.
#include <cstdint>
#include <functional>

#include "client/battle/save/in_game_snapshot.h"
#include "client/protocol/messages/multi.records.h"
#include "client/protocol/messages/quest.records.h"
#include "engine/steps.h"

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

class QuestResumeManager {
 public:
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
  // The story-skip flag a solo resume starts with: only a resume with its own data (`ReturnSingle`)
  // takes the saved flag.
  static bool IsAdvSkipForSoloResume(ReturnType returnType, const InGameSnapshot& saved);

  // The player's answer to a yes/no question of the resume check (the end-report question after
  // a co-op win was sent). Until the popups are wired the answer comes from here; unset, yes.
  static void SetQuestionAnswer(std::function<bool(const std::string& questionKey)> answer);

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
  // The purchase restore of a restore check is left to the title's caller.
  static engine::Steps ReturnCheckEnumerator(
      std::function<void(ReturnType, const std::optional<QuestPlayingInfo>&, const std::optional<MultiQuestPlayingInfo>&)> callback,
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
