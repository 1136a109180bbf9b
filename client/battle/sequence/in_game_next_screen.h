#pragma once
// Where the player goes once a battle has ended: back to the screen the quest was chosen from,
// the home screen after a resumed battle, the co-op lobby for a guest.
#include <cstdint>
#include <optional>


namespace Ludra {

// The screens a battle leaves to, by the screen system's `ScreenName` values (the screen move
// casts). Kept apart because the transport declares a `ScreenName` of its own for its moves,
// and the battle sees both.
enum class InGameExitScreen : int32_t {
  MyPageScreen = 3,
  QuestEpisodeSelectScreen = 6,
  ExtraQuestTopScreen = 42,
  GuerrillaQuestScreen = 43,
  DailyQuestScreen = 44,
  TimeQuestScreen = 45,
  MultiLobbyScreen = 46,
  MarathonEventTopScreen = 47,
  MarathonEventEpisodeSelectScreen = 49,
  CharacterEpisodeScreen = 55,
  TutorialScreen = 58,
  ExtraQuestReleaseEpisodeScreen = 62,
  AdventScreen = 63,
  RaidEventTopScreen = 66,
};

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
  static InGameExitScreen MoveScreenOnInGameClearEnd(const InGameNextScreenInput& in);
  // The per-quest-type choice. A quest type without a rule (`Unit` 41, any other) leads home
  // rather than leaving the player on the finished battle screen.
  static InGameExitScreen MoveScreenAdjustToQuestType(const InGameNextScreenInput& in);
  // Whether the time-limited quest's limit has passed (the limit is then cleared by the caller).
  static bool IsLimitTimeOver(const InGameNextScreenInput& in);
};

}  // namespace Ludra
