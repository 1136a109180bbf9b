/*
 * Checks the state rules as plain functions: a standing goes in, and the next state and its flags
 * are compared. Standing() builds the input, and the raid test alone sets turn numbers on top of
 * it. No presenter, world or server is needed, so a failure here points at the rules and not at
 * the sequencing.
 */
#include "client/battle/sequence/in_game_progress_rules.h"

#include <gtest/gtest.h>

namespace Ludra {
namespace {

using Rules = InGameProgressRules;

// `party` and `enemies` say that this side is all down. The turn fields keep their defaults,
// CurrentTurn 1 and WorldRaidFinalTurnCount 0, so a raid case has to set them itself.
InGameBattleStanding Standing(InGameMode mode, int wave, int maxWave, bool party, bool enemies, bool resume = false,
                              bool boss = false) {
  InGameBattleStanding s;
  s.Mode = mode;
  s.Wave = wave;
  s.QuestMaxWave = maxWave;
  s.IsPlayerAnnihilation = party;
  s.IsEnemyAnnihilation = enemies;
  s.IsFirstTurnAfterResume = resume;
  s.IsBossWave = boss;
  return s;
}

TEST(BattleSequenceRules, AfterCommandDirection) {
  struct Case {
    const char* name;
    InGameBattleStanding s;
    Progress next;
    // Expected WaitInGameWin; only the co-op clear turns it on, and the other rows check that it
    // stays off.
    bool win = false;
  };
  const Case cases[] = {
      {"nobody down", Standing(InGameMode::Single, 1, 3, false, false), Progress::TurnStartDirection},
      {"wave down, more waves", Standing(InGameMode::Single, 1, 3, false, true), Progress::NextWaveInitialize},
      {"last wave down", Standing(InGameMode::Single, 3, 3, false, true), Progress::StageClearDirection},
      {"co-op last wave down: the win wait first", Standing(InGameMode::Multi, 3, 3, false, true), Progress::StageClearDirection,
       true},
      {"fallback clears as solo", Standing(InGameMode::MultiFallback, 3, 3, false, true), Progress::StageClearDirection},
      {"party down", Standing(InGameMode::Single, 2, 3, true, false), Progress::ContinueWait},
      {"party and last wave in one turn: continue first", Standing(InGameMode::Single, 3, 3, true, true), Progress::ContinueWait},
  };
  for (const auto& c : cases) {
    auto n = Rules::AfterCommandDirection(c.s);
    EXPECT_EQ(n.Next, c.next) << c.name;
    EXPECT_EQ(n.WaitInGameWin, c.win) << c.name;
  }
  // ... and after the continue the clear follows.
  EXPECT_EQ(Rules::AfterContinueDirection(Standing(InGameMode::Single, 3, 3, true, true)).Next, Progress::StageClearDirection);
  // With the party standing again and enemies left, the battle goes on in the same wave, although
  // waves remain after it.
  EXPECT_EQ(Rules::AfterContinueDirection(Standing(InGameMode::Single, 2, 3, true, false)).Next, Progress::TurnStartDirection);
}

TEST(BattleSequenceRules, WorldRaidNeverOffersContinue) {
  auto raid = Standing(InGameMode::WorldRaid, 1, 1, false, false);
  raid.WorldRaidFinalTurnCount = 5;
  // The limit is passed only by a greater turn: 5 > 5 is false, so the fifth of five turns leads
  // on to another turn start.
  raid.CurrentTurn = 5;
  EXPECT_EQ(Rules::AfterCommandDirection(raid).Next, Progress::TurnStartDirection);
  raid.CurrentTurn = 6;  // past the final turn: the boss escapes
  auto over = Rules::AfterCommandDirection(raid);
  EXPECT_EQ(over.Next, Progress::StageClearDirection);
  EXPECT_TRUE(over.IsWorldRaidTurnOverFinish);
  // The turn stays at 6, so both endings apply at once. The party's fall is tested first, which is
  // why the turn-over flag must stay off.
  raid.IsPlayerAnnihilation = true;
  auto lose = Rules::AfterCommandDirection(raid);
  EXPECT_EQ(lose.Next, Progress::StageClearDirection);
  EXPECT_TRUE(lose.IsWorldRaidLoseFinish);
  EXPECT_FALSE(lose.IsWorldRaidTurnOverFinish);
}

TEST(BattleSequenceRules, StartDirectionsAndResume) {
  // Wave 1 without a resume is the ordinary start; the resume checks do not apply.
  EXPECT_EQ(Rules::AfterStageStartDirection(Standing(InGameMode::Single, 1, 3, false, false)), Progress::WaveStartDirection);
  // Resumed with the party down: the continue offer, unless the boss direction comes first.
  EXPECT_EQ(Rules::AfterStageStartDirection(Standing(InGameMode::Single, 2, 3, true, false, true)), Progress::ContinueWait);
  // Last two arguments: resumed, and on a boss wave. The two calls follow one battle, first past
  // the stage start and then past the boss direction, where the continue is offered.
  EXPECT_EQ(Rules::AfterStageStartDirection(Standing(InGameMode::Single, 3, 3, true, false, true, true)),
            Progress::WaveStartDirection);
  EXPECT_EQ(Rules::AfterBossStageStartDirection(Standing(InGameMode::Single, 3, 3, true, false, true, true)).Next,
            Progress::ContinueWait);
  // The first turn of a wave skips the turn start; a boss wave goes through its own direction.
  EXPECT_EQ(Rules::AfterWaveStartDirection(Standing(InGameMode::Single, 2, 3, false, false)).Next, Progress::CommandWait);
  // Here the fallen flags are off and only the boss flag is set, which is enough to choose the
  // boss direction.
  EXPECT_EQ(Rules::AfterWaveStartDirection(Standing(InGameMode::Single, 3, 3, false, false, false, true)).Next,
            Progress::BossStageStartDirection);
  EXPECT_EQ(Rules::AfterBossStageStartDirection(Standing(InGameMode::Single, 3, 3, false, false)).Next,
            Progress::TurnStartDirection);
  // Resumed with the last wave down: straight to the clear (co-op after the win wait).
  EXPECT_EQ(Rules::AfterWaveStartDirection(Standing(InGameMode::Single, 3, 3, false, true, true)).Next,
            Progress::StageClearDirection);
  // Same standing as the solo case above but in co-op: the next state is the same, and the flag
  // asks for the win wait before it.
  EXPECT_TRUE(Rules::AfterWaveStartDirection(Standing(InGameMode::Multi, 3, 3, false, true, true)).WaitInGameWin);
  // On a boss wave the same clear is reached one step later, from the boss direction.
  EXPECT_EQ(Rules::AfterBossStageStartDirection(Standing(InGameMode::Single, 3, 3, false, true, true, true)).Next,
            Progress::StageClearDirection);
  // Not the last wave, or not a resume: command input as usual.
  EXPECT_EQ(Rules::AfterWaveStartDirection(Standing(InGameMode::Single, 2, 3, false, true, true)).Next, Progress::CommandWait);
}

}  // namespace
}  // namespace Ludra
