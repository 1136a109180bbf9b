#include "client/story/framework/zel_adventure_jump_commands.h"

#include "client/story/script/story_script_error.h"
#include "client/story/script/zel_adventure_engine.h"

namespace Zel::Adventure {

bool Zel_AdventureCommand_JumpPoint::InvestigationCommand(const std::string& commandName) const {
  return Zel_AdventureEngine::GetJumpPointName(commandName).has_value();
}

void Zel_AdventureCommand_JumpPoint::OnInitialize(const Zel_AdventureUniversalData& data) {
  jumpPointName_ = Zel_AdventureEngine::GetJumpPointName(data.CommandName()).value_or("");
}

void Zel_AdventureCommand_Jump::OnInitialize(const Zel_AdventureUniversalData& data) {
  jumpPointName_ = Zel_AdventureEngine::GetJumpPointName(data.Arg1()).value_or("");
}

// A jump to a label the script lacks goes on in order; it is logged so the script can be mended.
void Zel_AdventureCommand_Jump::OnExecuteEngineBlockAfter() {
  auto* engine = adventureManager() ? adventureManager()->Engine() : nullptr;
  if (!engine) return;
  if (jumpPointName_.empty() || !engine->Jump(jumpPointName_))
    ReportStoryScriptProblem(nullptr,
                             {UniversalData()->Id(), CommandName(), "Arg1", "no label \"" + UniversalData()->Arg1() + "\""});
}

}  // namespace Zel::Adventure
