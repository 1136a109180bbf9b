#pragma once
// The close of a cleared battle after the quest end was accepted: the result screens, the story
// scene that follows an episode's first clear, and the move to the next screen (with the device
// save writes a first clear makes).
#include <cstdint>
#include <string>

#include "client/battle/sequence/in_game_next_screen.h"
#include "engine/steps.h"

namespace Ludra {

class InGameBattleModel;

class InGameStageClearDirectionBehaviour {
 public:
  // Makes the result screens, picks the win voice unit (not for a lost world raid) and waits
  // until the player has gone through them.
  static engine::Steps ShowResultsEnumerator(InGameBattleModel& m);
  // After the results of a battle that is not a tutorial: works out the first clear (stored for
  // the store review prompt in a solo battle), plays the story after the battle where one follows
  // a solo first clear, else moves on.
  static void LeaveAfterClear(InGameBattleModel& m, bool isEpisodeClear);
  // The move after a battle, with its device save writes done (and recorded on the model).
  static void MoveScreenOnInGameClearEnd(InGameBattleModel& m, bool isFirstClear);
  static InGameNextScreenMove NextMove(InGameBattleModel& m, bool isFirstClear);
  // The story scene after the episode's battle, or "" (other quest types, no story after it).
  static std::string GetScenarioName(int32_t questType, int32_t episodeId);
};

}  // namespace Ludra
