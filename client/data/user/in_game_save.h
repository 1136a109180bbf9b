#pragma once
// The operations on the in-game save that replace what a battle left behind. A snapshot, a
// conversion of a resumed battle and the logic version of a quest start each write the battle
// record and the world raid record in one transaction (master file, then slave), so a process
// killed at any point leaves a loadable save holding either the old or the new snapshot; the
// files are never deleted first. DeleteSaveData keeps its meaning for a battle given up.
#include <optional>

#include "client/data/user/local_save_data.h"

namespace Ludra {

class InGameSaveWriter {
 public:
  // Makes `record` and `raid` (none outside world raids) the stored snapshot.
  static void ReplaceSaveData(const InGameReturnSaveData& record, const std::optional<WorldRaidSaveData>& raid);
  // Writes the current `StartLogicVersion` of the game configuration into the battle record;
  // a record without return data starts from fresh defaults. Both rows are replaced at once.
  static void RegisterInGameLogicVersion();
  static void RegisterInGameLogicVersion(int32_t logicVersion);
};

struct WorldRaidResumeUtility {
  // A world raid can be started again only from a stored setting with a token.
  static bool IsResumePossible(const WorldRaidResumeData* resumeData);
};

}  // namespace Ludra
