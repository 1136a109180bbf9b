#include "client/story/script/zel_adventure_command_block.h"

#include "client/story/framework/zel_adventure_ui.h"
#include "engine/log.h"

namespace Zel::Adventure {

void Zel_AdventureCommandBlock::InitializeCommandExecute() {
  for (auto& command : commandList_) command->InitializeCommandExecute();
}

void Zel_AdventureCommandBlock::ExecuteEngineBlockAfter() {
  for (auto& command : commandList_) command->ExecuteEngineBlockAfter();
}

engine::Steps Zel_AdventureCommandBlock::RunPhase(engine::Steps (Zel_AdventureCommand::*phase)()) {
  std::vector<engine::Steps> tasks;
  tasks.reserve(commandList_.size());
  for (auto& command : commandList_) tasks.push_back(((*command).*phase)());
  return ParallelWork(std::move(tasks));
}

engine::Steps Zel_AdventureCommandBlock::ExecutePrev() { return RunPhase(&Zel_AdventureCommand::ExecutePrev); }
engine::Steps Zel_AdventureCommandBlock::Execute() { return RunPhase(&Zel_AdventureCommand::Execute); }
engine::Steps Zel_AdventureCommandBlock::ExecuteAfter() { return RunPhase(&Zel_AdventureCommand::ExecuteAfter); }

engine::Steps Zel_AdventureCommandBlock::ParallelWork(std::vector<engine::Steps> tasks) {
  bool running = true;
  while (running) {
    running = false;
    for (auto& task : tasks) {
      if (!task.Valid()) continue;
      if (task.MoveNext())
        running = true;
      else
        task = engine::Steps();
    }
    if (running) co_yield engine::NextFrame{};
  }
}

Zel::Common::Event<>& Zel_AdventureCommandBlock::InputActions() {
  if (!cachedInputEvent_) {
    cachedInputEvent_ = std::make_unique<Zel::Common::Event<>>();
    for (auto& command : commandList_) {
      std::weak_ptr<Zel_AdventureCommand> weak = command;
      cachedInputEvent_->Add([weak] {
        if (auto c = weak.lock()) c->Input();
      });
    }
  }
  return *cachedInputEvent_;
}

Zel_AdventureCommandBlock::~Zel_AdventureCommandBlock() { UnBindInputCallback(); }

void Zel_AdventureCommandBlock::BindInputCallback() {
  auto* input = adventureManager_ ? adventureManager_->InputManager() : nullptr;
  if (!input || inputToken_) return;
  inputToken_ = input->InputTrigger.Add([this] { Input(); });
  boundInput_ = input;
}

void Zel_AdventureCommandBlock::UnBindInputCallback() {
  if (auto* input = boundInput_.get(); input && inputToken_) input->InputTrigger.Remove(inputToken_);
  inputToken_ = 0;
  boundInput_.Reset();
}

std::string Zel_AdventureCommandBlock::ToStringAllCommandList() const {
  std::string text = "command block (" + std::to_string(commandList_.size()) + ")";
  for (const auto& command : commandList_) {
    std::string name = command->CommandName();
    text += "\n  - " + (name.empty() ? command->ClassName() : name);
  }
  engine::Debug::Log(text);
  return text;
}

}  // namespace Zel::Adventure
