#pragma once
// The operations on the in-game save that replace what a battle left behind. A snapshot, a
// conversion of a resumed battle and the logic version of a quest start each write the battle
// record and the world raid record in one transaction (master file, then slave), so a process
// killed at any point leaves a loadable save holding either the old or the new snapshot; the
// files are never deleted first. DeleteSaveData keeps its meaning for a battle given up.
#include <optional>
#include <string>

#include "client/data/user/local_save_data.h"

namespace Ludra {

class InGameSaveWriter {
 public:
  // Makes `record` and `raid` (none outside world raids) the stored snapshot.
  static void ReplaceSaveData(InGameReturnSaveData record, const std::optional<WorldRaidSaveData>& raid);
  // Writes the current `StartLogicVersion` of the game configuration into the battle record;
  // a record without return data starts from fresh defaults. Both rows are replaced at once.
  static void RegisterInGameLogicVersion();
  static void RegisterInGameLogicVersion(int32_t logicVersion);
};

// How a read of the in-game save for a resume ended. Only a row that fails its check or content
// that does not decode is altered data (the quest is retired and the save deleted); a read that
// fails for any other reason (the disk, the file system) says nothing about the data, which is
// kept for a later try.
enum class InGameSaveReadOutcome { Read, Altered, Unreadable };

struct InGameSaveReader {
  // Reads both roots afresh; failures are logged. `message` receives the failure's text.
  static InGameSaveReadOutcome LoadForResume(std::string* message = nullptr);
};

struct WorldRaidResumeUtility {
  // A world raid can be started again only from a stored setting with a token.
  static bool IsResumePossible(const WorldRaidResumeData* resumeData);
};

}  // namespace Ludra
