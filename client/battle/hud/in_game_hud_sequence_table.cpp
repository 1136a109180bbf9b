#include "client/battle/hud/in_game_hud_sequence_table.h"

#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_solo_battle.h"

namespace Ludra {

InGameHudSequenceTable::InGameHudSequenceTable(std::shared_ptr<InGameHudPresenters> unregistered)
    : unregistered_(unregistered ? std::move(unregistered)
                                 : std::make_shared<RecordingHudPresenters>(std::make_shared<SeamRecorder>())) {}

void InGameHudSequenceTable::Register(const std::string& name, Player play) {
  if (play)
    players_[name] = std::move(play);
  else
    players_.erase(name);
}

bool InGameHudSequenceTable::IsRegistered(const std::string& name) const { return players_.count(name) > 0; }

engine::Steps InGameHudSequenceTable::PlayEnumerator(const std::string& name) {
  if (auto it = players_.find(name); it != players_.end()) return it->second();
  return unregistered_->PlayEnumerator(name);
}

void InGameHudSequenceTable::TakeCommandWait(InGameCommandWaitBehaviour& wait, InGameBattleModel& battle) {
  if (CommandWaitTaker) {
    CommandWaitTaker(wait, battle);
    return;
  }
  if (wait.CommandDecideStarted()) return;
  if (battle.CommandSource)
    for (const auto& u : battle.CommandInput->UnselectMyUnitList())
      if (auto chosen = battle.CommandSource(battle, u)) wait.SelectCommand(chosen);
  if (battle.IsTutorial || !battle.CommandInput->IsMyUnitCommandSelected()) wait.OnAttackButtonClicked();
}

bool InGameHudSequenceTable::IsShowingOverlay() const {
  for (const auto& showing : OverlayShowing)
    if (showing && showing()) return true;
  return false;
}

}  // namespace Ludra
