#include "client/story/framework/zel_adventure_command.h"

#include <algorithm>
#include <cctype>

namespace Zel::Adventure {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

const char* ToString(Zel_AdventureCommandType type) {
  switch (type) {
    case Zel_AdventureCommandType::Keep: return "Keep";
    case Zel_AdventureCommandType::InputWait: return "InputWait";
    case Zel_AdventureCommandType::SystemWait: return "SystemWait";
    case Zel_AdventureCommandType::AddWait: return "AddWait";
    case Zel_AdventureCommandType::EngineCommand: return "EngineCommand";
  }
  return "?";
}

bool Zel_AdventureCommand::InvestigationCommand(const std::string& commandName) const {
  std::string own = CommandName();
  return !own.empty() && Lower(own) == Lower(commandName);
}

std::shared_ptr<Zel_AdventureCommand> Zel_AdventureCommand::Create(Zel_IAdventureManager* manager) const {
  auto command = NewInstance();
  command->adventureManager_ = manager;
  return command;
}

void Zel_AdventureCommand::Initialize(std::shared_ptr<const Zel_AdventureUniversalData> data) {
  universalData_ = std::move(data);
  OnInitialize(*universalData_);
}

engine::Steps Zel_AdventureCommand::OnExecutePrev() { return engine::Steps::Empty(); }
engine::Steps Zel_AdventureCommand::OnExecuteAfter() { return engine::Steps::Empty(); }

// The inner sequence is asked for on the phase's first step, not when the phase is made.
engine::Steps Zel_AdventureCommand::Phase(bool Zel_AdventureCommand::*flag, engine::Steps (Zel_AdventureCommand::*make)()) {
  this->*flag = true;
  engine::Steps inner = (this->*make)();
  while (inner.MoveNext()) co_yield engine::NextFrame{};
  this->*flag = false;
}

engine::Steps Zel_AdventureCommand::ExecutePrev() {
  return Phase(&Zel_AdventureCommand::isPrevExecuting_, &Zel_AdventureCommand::OnExecutePrev);
}
engine::Steps Zel_AdventureCommand::Execute() {
  return Phase(&Zel_AdventureCommand::isExecuting_, &Zel_AdventureCommand::OnExecute);
}
engine::Steps Zel_AdventureCommand::ExecuteAfter() {
  return Phase(&Zel_AdventureCommand::isAfterExecuting_, &Zel_AdventureCommand::OnExecuteAfter);
}

}  // namespace Zel::Adventure
