#pragma once
// The resume check's first step: whether the battle snapshot can be read. Data that was altered
// (a row failing its check, content that does not decode) retires the open quest on the server
// and is deleted; a read that failed for another reason (the disk, the file system) says nothing
// about the data, so nothing is retired or deleted and the caller leads home to try later.
#include <functional>

#include "client/battle/save/in_game_snapshot.h"
#include "engine/steps.h"

namespace Ludra {

class QuestResumeManager {
 public:
  // Altered: "/quest/playing"; an open solo quest is retired ("/quest/retire", status 2), else
  // "/multiquest/playingnew" and, when it lists room players, "/multiquest/retire" (status 2);
  // then the in-game save data is deleted. `callback` hears the read's outcome at the end.
  static engine::Steps CheckAlteredEnumerator(std::function<void(InGameSnapshotReadOutcome)> callback);
};

}  // namespace Ludra
