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
      for (const auto& row : *custom) cachedCommandList_->push_back(row.Prototype());
    for (const auto& row : AdventureDefaultCommandList()) cachedCommandList_->push_back(row.Prototype());
    // A command with a keyword claims that keyword ignoring case; one without (the jump point)
    // claims rows by their shape and is asked in its turn. Folding every keyword once here
    // spares folding both texts for each prototype on every row a lookup misses.
    for (size_t i = 0; i < cachedCommandList_->size(); ++i) {
      std::string name = (*cachedCommandList_)[i]->CommandName();
      if (name.empty())
        shapePrototypes_.push_back(i);
      else
        prototypeByFoldedName_.emplace(FoldKeyword(name), i);  // the first of a name wins
    }
  }
  return *cachedCommandList_;
}

std::string Zel_AdventureCommandParser::FoldKeyword(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

const Zel_AdventureCommand* Zel_AdventureCommandParser::FindPrototype(const std::string& keyword) {
  // A keyword always finds the same prototype: a script repeats a few dozen keywords thousands
  // of times, so each is searched for once. Labels, each its own text, are claimed by shape and
  // not kept.
  if (auto it = foundPrototypes_.find(keyword); it != foundPrototypes_.end()) return it->second;
  const auto& list = commandList();
  size_t named = list.size();
  if (auto it = prototypeByFoldedName_.find(FoldKeyword(keyword)); it != prototypeByFoldedName_.end()) named = it->second;
  // The search order stands: a shape prototype before the named one is asked first.
  for (size_t i : shapePrototypes_) {
    if (i > named) break;
    if (list[i]->InvestigationCommand(keyword)) return list[i].get();
  }
  const Zel_AdventureCommand* found = nullptr;
  if (named < list.size() && list[named]->InvestigationCommand(keyword)) found = list[named].get();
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
