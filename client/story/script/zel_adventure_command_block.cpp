/*
 * Takes one block's commands through their phases side by side and passes input triggers on to
 * them. RunPhase begins the phase on each command and hands the unfinished ones to
 * ParallelWorkFromNextFrame, which steps them through ParallelWork. Binding and unbinding share
 * inputToken_ and boundInput_, and the destructor unbinds what is still bound.
 */
#include "client/story/script/zel_adventure_command_block.h"

#include "client/story/framework/zel_adventure_ui.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Zel::Adventure {

void Zel_AdventureCommandBlock::InitializeCommandExecute() {
  for (auto& command : commandList_) command->InitializeCommandExecute();
}

void Zel_AdventureCommandBlock::ExecuteEngineBlockAfter() {
  for (auto& command : commandList_) command->ExecuteEngineBlockAfter();
}

// The first pass over the commands is taken here, so a block whose commands all end at once (the
// most of a script) makes no coroutine; the others go on side by side from the next frame.
engine::Steps Zel_AdventureCommandBlock::RunPhase(engine::Steps (Zel_AdventureCommand::*begin)()) {
  std::vector<engine::Steps> rest;
  for (auto& command : commandList_) {
    engine::Steps r = ((*command).*begin)();
    if (r.Valid()) rest.push_back(std::move(r));
  }
  if (rest.empty()) return {};
  return ParallelWorkFromNextFrame(std::move(rest));
}

engine::Steps Zel_AdventureCommandBlock::ParallelWorkFromNextFrame(std::vector<engine::Steps> tasks) {
  // The tasks already took a step in RunPhase this frame; without this yield the caller's first
  // MoveNext would step them twice in one frame.
  co_yield engine::NextFrame{};
  engine::Steps work = ParallelWork(std::move(tasks));
  while (work.MoveNext()) co_yield engine::NextFrame{};
}

engine::Steps Zel_AdventureCommandBlock::ExecutePrev() { return RunPhase(&Zel_AdventureCommand::BeginExecutePrev); }
engine::Steps Zel_AdventureCommandBlock::Execute() { return RunPhase(&Zel_AdventureCommand::BeginExecute); }
engine::Steps Zel_AdventureCommandBlock::ExecuteAfter() { return RunPhase(&Zel_AdventureCommand::BeginExecuteAfter); }

engine::Steps Zel_AdventureCommandBlock::ParallelWork(std::vector<engine::Steps> tasks) {
  bool running = true;
  while (running) {
    running = false;
    for (auto& task : tasks) {
      if (!task.Valid()) continue;
      // A finished task is replaced by an empty one, so later rounds skip it instead of calling
      // MoveNext on it again.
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
      // Held weakly, so the cached listener does not keep its command alive and does nothing once
      // the command is gone.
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
  // A non-zero token means already bound; a second Add would overwrite it, and the first listener
  // could no longer be removed.
  if (!input || inputToken_) return;
  inputToken_ = input->InputTrigger.Add([this] { Input(); });
  boundInput_ = input;
}

void Zel_AdventureCommandBlock::UnBindInputCallback() {
  // Removes from the input object that took the listener, not from whatever the manager returns
  // now. The listener captures this, so it must not outlive the block.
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
