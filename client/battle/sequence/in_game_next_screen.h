#pragma once
// Where the player goes once a battle has ended: back to the screen the quest was chosen from,
// the home screen after a resumed battle, the co-op lobby for a guest.
#include <cstdint>
#include <optional>

#include "client/screens/screen_name.h"

namespace Ludra {

struct InGameNextScreenInput {
  bool IsReturned = false;  // resumed from saved data
  bool IsMultiMode = false;
  bool IsHost = true;
  int32_t QuestType = 0;
  bool IsFirstClear = false;
  // The quest-select save's time limit (unix seconds, 0 for none) and the server's time now.
  int64_t LimitTime = 0;
  int64_t ServerTime = 0;
  // A marathon event model is kept in the device save.
  bool HasSavedMarathonEvent = false;
};

class InGameNextScreen {
 public:
  static ScreenName MoveScreenOnInGameClearEnd(const InGameNextScreenInput& in);
  // The per-quest-type choice. A quest type without a rule (`Unit` 41, any other) leads home
  // rather than leaving the player on the finished battle screen.
  static ScreenName MoveScreenAdjustToQuestType(const InGameNextScreenInput& in);
  // Whether the time-limited quest's limit has passed (the limit is then cleared by the caller).
  static bool IsLimitTimeOver(const InGameNextScreenInput& in);
};

}  // namespace Ludra
