#pragma once
// Which state follows a direction, from what the battle stands at. The behaviours run the
// waits these imply (the co-op win wait, the raid boss's escape) before setting the state.
#include <cstdint>

#include "client/battle/input/in_game_mode.h"
#include "client/battle/sequence/in_game_progress.h"

namespace Ludra {

struct InGameBattleStanding {
  InGameMode Mode = InGameMode::Single;
  int32_t Wave = 1;
  int32_t QuestMaxWave = 1;
  bool IsBossWave = false;
  int32_t CurrentTurn = 1;
  int32_t WorldRaidFinalTurnCount = 0;
  bool IsFirstTurnAfterResume = false;
  bool IsPlayerAnnihilation = false;
  // The decided turn (or, at a resume, the saved state) left the current wave's enemies all down.
  bool IsEnemyAnnihilation = false;

  bool IsLastWave() const { return Wave >= QuestMaxWave; }
  bool IsCoop() const { return Mode == InGameMode::Multi; }
  bool IsWorldRaid() const { return Mode == InGameMode::WorldRaid; }
};

// What the end of a command direction (or of a continue's direction) leads to, with the flags
// the clear step reads.
struct InGameNextProgress {
  Progress Next = Progress::TurnStartDirection;
  bool WaitInGameWin = false;              // co-op: send the win and wait for the server's before the clear
  bool IsWorldRaidLoseFinish = false;      // the raid ended with the party down
  bool IsWorldRaidTurnOverFinish = false;  // the raid's turns ran out: the boss escapes first
};

class InGameProgressRules {
 public:
  static Progress AfterStageStartDirection(const InGameBattleStanding& s);
  static InGameNextProgress AfterWaveStartDirection(const InGameBattleStanding& s);
  static InGameNextProgress AfterBossStageStartDirection(const InGameBattleStanding& s);
  static InGameNextProgress AfterCommandDirection(const InGameBattleStanding& s);
  // After a continue the party stands again; the wave's fate decides as after a command direction.
  static InGameNextProgress AfterContinueDirection(InGameBattleStanding s);
};

}  // namespace Ludra
