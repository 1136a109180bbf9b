/*
 * Routes each sequence name the battle plays to the function registered for it, and failing that
 * to one fallback presenter chosen at construction. Whole names are looked up before names with an
 * argument in brackets. The command wait goes to a taker if one is set, and is otherwise answered
 * here from the battle's own data.
 */
#include "client/battle/hud/in_game_hud_sequence_table.h"

#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "engine/log.h"

namespace Ludra {

namespace {
// The end of a name no part answers: logged as an error naming it, kept, ended at once.
class UnansweredHudNames : public InGameHudPresenters {
 public:
  explicit UnansweredHudNames(std::shared_ptr<std::vector<std::string>> names) : names_(std::move(names)) {}
  engine::Steps PlayEnumerator(const std::string& name) override {
    engine::Debug::LogError(InGameHudSequenceTable::kUnanswered + ("\"" + name + "\""));
    names_->push_back(name);
    return engine::Steps::Empty();
  }

 private:
  std::shared_ptr<std::vector<std::string>> names_;
};
}  // namespace

// The fallback shares the list that UnansweredNames() reads, so unanswered_ must stay declared
// before unregistered_: members are initialised in declaration order.
InGameHudSequenceTable::InGameHudSequenceTable(std::shared_ptr<InGameHudPresenters> behind)
    : unregistered_(behind ? std::move(behind) : std::make_shared<UnansweredHudNames>(unanswered_)) {}

void InGameHudSequenceTable::Register(const std::string& name, Player play) {
  if (play)
    players_[name] = std::move(play);
  else
    players_.erase(name);
}

void InGameHudSequenceTable::RegisterCall(const std::string& head, CallPlayer play) {
  if (play)
    calls_[head] = std::move(play);
  else
    calls_.erase(head);
}

bool InGameHudSequenceTable::IsRegistered(const std::string& name) const { return players_.count(name) > 0; }

engine::Steps InGameHudSequenceTable::PlayEnumerator(const std::string& name) {
  if (auto it = players_.find(name); it != players_.end()) return it->second();
  // The first bracket splits the name: "DropItemCount.Collect(1,0,2)" has it at 21 of 28
  // characters, so the argument is the 5 characters from 22, "1,0,2". An empty name finds no
  // bracket, so back() is not reached.
  if (const size_t open = name.find('('); open != std::string::npos && name.back() == ')')
    if (auto it = calls_.find(name.substr(0, open)); it != calls_.end())
      return it->second(name.substr(open + 1, name.size() - open - 2));
  return unregistered_->PlayEnumerator(name);
}

void InGameHudSequenceTable::TakeCommandWait(InGameCommandWaitBehaviour& wait, InGameBattleModel& battle) {
  if (CommandWaitTaker) {
    CommandWaitTaker(wait, battle);
    return;
  }
  if (wait.CommandDecideStarted()) return;
  if (battle.Seams.CommandSource)
    for (const auto& u : battle.CommandInput->UnselectMyUnitList())
      if (auto chosen = battle.Seams.CommandSource(battle, u)) wait.SelectCommand(chosen);
  if (battle.IsTutorial || !battle.CommandInput->IsMyUnitCommandSelected()) wait.OnAttackButtonClicked();
}

bool InGameHudSequenceTable::IsShowingOverlay() const {
  // Empty entries are skipped, since calling an empty std::function throws.
  for (const auto& showing : OverlayShowing)
    if (showing && showing()) return true;
  return false;
}

}  // namespace Ludra
