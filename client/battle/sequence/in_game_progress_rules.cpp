/*
 * Picks the following state from the battle's standing alone; nothing is stored between calls. The
 * order of the checks is the rule itself: where several conditions hold at once, the first match
 * wins.
 */
#include "client/battle/sequence/in_game_progress_rules.h"

namespace Ludra {

namespace {
// Only co-op asks for the win wait; the fallback mode clears as solo does.
InGameNextProgress Clear(const InGameBattleStanding& s) {
  InGameNextProgress n{Progress::StageClearDirection};
  n.WaitInGameWin = s.IsCoop();
  return n;
}
}  // namespace

Progress InGameProgressRules::AfterStageStartDirection(const InGameBattleStanding& s) {
  // A boss wave is left to AfterBossStageStartDirection, which offers the continue once the boss
  // direction has played.
  if (s.IsFirstTurnAfterResume && s.IsPlayerAnnihilation && !s.IsBossWave) return Progress::ContinueWait;
  return Progress::WaveStartDirection;
}

InGameNextProgress InGameProgressRules::AfterWaveStartDirection(const InGameBattleStanding& s) {
  if (s.IsBossWave) return {Progress::BossStageStartDirection};
  if (s.IsFirstTurnAfterResume && s.IsLastWave() && s.IsEnemyAnnihilation) return Clear(s);
  return {Progress::CommandWait};  // the first turn of a wave goes straight to command input
}

InGameNextProgress InGameProgressRules::AfterBossStageStartDirection(const InGameBattleStanding& s) {
  if (s.IsFirstTurnAfterResume && s.IsPlayerAnnihilation) return {Progress::ContinueWait};
  if (s.IsFirstTurnAfterResume && s.IsLastWave() && s.IsEnemyAnnihilation) return Clear(s);
  return {Progress::TurnStartDirection};
}

InGameNextProgress InGameProgressRules::AfterCommandDirection(const InGameBattleStanding& s) {
  if (s.IsWorldRaid()) {
    // The party's fall is tested before the enemies' and the turn limit, so it decides when they
    // coincide.
    if (s.IsPlayerAnnihilation) {
      InGameNextProgress n{Progress::StageClearDirection};
      n.IsWorldRaidLoseFinish = true;
      return n;
    }
    if (s.IsEnemyAnnihilation) return {Progress::StageClearDirection};
    // The final turn itself is still played: with a count of 5, turn 5 goes on and turn 6 ends the
    // raid.
    if (s.CurrentTurn > s.WorldRaidFinalTurnCount) {
      InGameNextProgress n{Progress::StageClearDirection};
      n.IsWorldRaidTurnOverFinish = true;
      return n;
    }
    return {Progress::TurnStartDirection};
  }
  // A party falling with the last wave is offered the continue first; the clear follows it.
  if (s.IsPlayerAnnihilation) return {Progress::ContinueWait};
  if (s.IsEnemyAnnihilation) return s.IsLastWave() ? Clear(s) : InGameNextProgress{Progress::NextWaveInitialize};
  return {Progress::TurnStartDirection};
}

InGameNextProgress InGameProgressRules::AfterContinueDirection(InGameBattleStanding s) {
  // Works on a copy, so the caller's standing keeps its flag.
  s.IsPlayerAnnihilation = false;
  return AfterCommandDirection(s);
}

}  // namespace Ludra
