#pragma once
// What the room writes when a co-op quest starts, so that a battle cut off can be rejoined: the
// in-game return record of the selected room (id, hash, socket address), the logic version,
// the co-op mode, and whether this player owns the room (the battle screen reads it).
#include <string>

namespace Ludra {

struct MultiRoomResumeSave {
  // Replaces the stored in-game save with the co-op start record in one write (never a delete
  // first, so a process killed in between keeps a loadable save).
  static void SaveInGameResumeData(const std::string& ownPlayerCode);
};

}  // namespace Ludra
