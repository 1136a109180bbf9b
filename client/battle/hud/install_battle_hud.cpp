#include "client/battle/hud/install_battle_hud.h"

#include "client/battle/hud/command/in_game_stamp.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
std::shared_ptr<InGameHudSequenceTable>& Current() {
  static engine::RunResetValue<std::shared_ptr<InGameHudSequenceTable>> current;
  return *current;
}
std::shared_ptr<BattleHudStampSeam>& CurrentStamp() {
  static engine::RunResetValue<std::shared_ptr<BattleHudStampSeam>> current;
  return *current;
}
}  // namespace

std::shared_ptr<InGameHudSequenceTable> CurrentBattleHud() { return Current(); }
std::shared_ptr<BattleHudStampSeam> CurrentBattleHudStamp() { return CurrentStamp(); }

void InstallBattleHud() {
  auto& source = InGameScreenPresenter::SeamsSource();
  source = [earlier = source] {
    InGameSeams seams = earlier ? earlier() : InGameSeams::Recording(std::make_shared<SeamRecorder>());
    // The names the HUD has no presenter for go on to the earlier HUD, so the earlier source's
    // record of them (and its stand-in's immediate end) stays as it was.
    auto table = std::make_shared<InGameHudSequenceTable>(seams.Hud);
    seams.Hud = table;
    Current() = table;
    // The stamp button is made with the battle's canvas; until then the earlier one answers.
    auto stamp = std::make_shared<BattleHudStampSeam>(seams.StampPresenter);
    seams.StampPresenter = stamp;
    CurrentStamp() = stamp;
    return seams;
  };
  auto& hook = InGameScreenBattle::CreatedHook();
  hook = [earlier = hook](InGameBattleModel& battle) {
    if (earlier) earlier(battle);
    // The screen makes its seams (and so the table) before it makes the battle. The hook lives in
    // the battle, so the battle it is handed is the one it belongs to.
    std::weak_ptr<InGameHudSequenceTable> table = Current();
    InGameBattleModel* self = &battle;
    battle.PlayerInput = [table, self](InGameCommandWaitBehaviour& wait) {
      if (auto hud = table.lock()) {
        hud->TakeCommandWait(wait, *self);
        return;
      }
      // No HUD (the screen's seams came from elsewhere): the attack button decides.
      wait.OnAttackButtonClicked();
    };
  };
}

}  // namespace Ludra
