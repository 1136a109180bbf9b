#include "client/story/script/zel_adventure_command_parser.h"

#include "client/story/script/story_script_constants.h"

namespace Zel::Adventure {
namespace {

namespace T = StoryScriptText;

std::string EndLabelRowId() {
  std::string id(T::JumpPointEndIdFormat);
  id.replace(id.find("{0}"), 3, T::JUMP_POINT_END);
  return id;
}

}  // namespace

const AdventureCommandList& Zel_AdventureCommandParser::commandList() {
  if (!cachedCommandList_) {
    cachedCommandList_ = std::make_unique<AdventureCommandList>();
    if (const auto* custom = AdventureCustomCommandList())
      for (const auto& row : *custom) cachedCommandList_->push_back(MakePrototype(row));
    for (const auto& row : ZelAdventureCommandRows()) cachedCommandList_->push_back(MakePrototype(row));
  }
  return *cachedCommandList_;
}

const Zel_AdventureCommand* Zel_AdventureCommandParser::FindPrototype(const std::string& keyword) {
  // A keyword always finds the same prototype: a script repeats a few dozen keywords thousands
  // of times, so each is searched for once.
  if (auto it = foundPrototypes_.find(keyword); it != foundPrototypes_.end()) return it->second;
  const Zel_AdventureCommand* found = nullptr;
  for (const auto& prototype : commandList())
    if (prototype->InvestigationCommand(keyword)) {
      found = prototype.get();
      break;
    }
  foundPrototypes_.emplace(keyword, found);
  return found;
}

std::shared_ptr<Zel_AdventureCommand> Zel_AdventureCommandParser::CreateCommand(
    std::shared_ptr<const Zel_AdventureUniversalData> data, StoryScriptProblems* problems) {
  const std::string& keyword = data->CommandName();
  if (keyword.empty()) return nullptr;
  const auto* prototype = FindPrototype(keyword);
  if (!prototype) {
    ReportStoryScriptProblem(problems, {data->Id(), keyword, "", "unknown keyword"});
    return nullptr;
  }
  auto command = prototype->Create(adventureManager_);
  try {
    command->Initialize(data);
  } catch (const StoryScriptError& e) {
    ReportStoryScriptProblem(problems, {data->Id(), keyword, e.Column(), e.what()});
    return nullptr;
  }
  return command;
}

AdventureCommandList Zel_AdventureCommandParser::Parse(const AdventureRowList& dataList, StoryScriptProblems* problems) {
  AdventureCommandList commands;
  for (const auto& data : dataList)
    if (auto command = CreateCommand(data, problems)) commands.push_back(std::move(command));
  auto end =
      std::make_shared<Zel_AdventureUniversalData>(EndLabelRowId(), std::vector<std::string>{std::string(T::KEY_OF_COMMAND)},
                                                   std::vector<std::string>{std::string(T::JUMP_POINT_END)});
  if (auto command = CreateCommand(end, problems)) commands.push_back(std::move(command));
  return commands;
}

}  // namespace Zel::Adventure
