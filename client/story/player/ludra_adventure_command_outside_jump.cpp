/*
 * Works in two stages: making the row resolves the label and notes in hasKey_ whether that worked,
 * and running it either reports the miss or hands over to the base jump.
 */
#include "client/story/player/ludra_adventure_command_outside_jump.h"

#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/script/story_script_error.h"
#include "client/story/script/zel_adventure_engine.h"
#include "engine/game_object.h"

namespace Ludra {

using namespace Zel::Adventure;

void LudraAdventureCommandOutsideJump::OnInitialize(const Zel_AdventureUniversalData& data) {
  auto* manager = dynamic_cast<LudraAdventureManager*>(adventureManager());
  if (!manager) return;
  const auto& table = manager->OutsideJumpDictionary();
  auto it = table.find(data.Arg1());
  if (it == table.end()) return;
  hasKey_ = true;
  SetJumpPointName(Zel_AdventureEngine::GetJumpPointName(it->second).value_or(""));
}

void LudraAdventureCommandOutsideJump::OnExecuteEngineBlockAfter() {
  if (!hasKey_) {
    // A row that is never reached reports nothing. One made under another kind of manager also
    // ends here.
    ReportStoryScriptProblem(
        nullptr, {UniversalData()->Id(), CommandName(), "Arg1", "no outside jump \"" + UniversalData()->Arg1() + "\""});
    return;
  }
  Zel_AdventureCommand_Jump::OnExecuteEngineBlockAfter();
}

}  // namespace Ludra
