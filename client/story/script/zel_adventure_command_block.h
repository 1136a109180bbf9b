#pragma once
// One command block: its commands run every phase side by side (each unfinished phase stepped
// once per frame, in list order), and the block moves to the next phase only when all of them
// have finished the current one. A phase whose commands all end at once costs no frame.
// Taps reach the commands through Input, which the engine binds to the story input only while
// the Execute phase runs.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "client/core/util/event.h"
#include "engine/object.h"
#include "client/story/framework/zel_adventure_command.h"

namespace Zel::Adventure {

class Zel_AdventureInputManagerBase;

class Zel_AdventureCommandBlock {
 public:
  Zel_AdventureCommandBlock(Zel_IAdventureManager* manager, AdventureCommandList commandList)
      : Zel_AdventureCommandBlock(manager, std::make_shared<const AdventureCommandList>(std::move(commandList))) {}
  // The whole list as one block.
  Zel_AdventureCommandBlock(Zel_IAdventureManager* manager, std::shared_ptr<const AdventureCommandList> commandList)
      : Zel_AdventureCommandBlock(manager, commandList, 0, commandList ? commandList->size() : 0) {}
  // `count` commands of a list shared with the other blocks cut from it, from `first` on: a
  // block holds no copy of its commands.
  Zel_AdventureCommandBlock(Zel_IAdventureManager* manager, std::shared_ptr<const AdventureCommandList> commandList, size_t first,
                            size_t count)
      : adventureManager_(manager), list_(std::move(commandList)) {
    if (list_) commandList_ = std::span<const std::shared_ptr<Zel_AdventureCommand>>(*list_).subspan(first, count);
  }
  // A block dropped while bound (a scene abandoned mid-phase) leaves no listener behind.
  ~Zel_AdventureCommandBlock();
  Zel_AdventureCommandBlock(const Zel_AdventureCommandBlock&) = delete;
  Zel_AdventureCommandBlock& operator=(const Zel_AdventureCommandBlock&) = delete;

  std::span<const std::shared_ptr<Zel_AdventureCommand>> CommandList() const { return commandList_; }

  void InitializeCommandExecute();
  // Each phase takes its first step (every command's first step, in list order) when it is
  // made; what it returns goes on from the next frame, and is empty when all ended at once.
  engine::Steps ExecutePrev();
  engine::Steps Execute();
  engine::Steps ExecuteAfter();
  void ExecuteEngineBlockAfter();

  // Runs the tasks side by side; an invalid (absent) entry is skipped.
  static engine::Steps ParallelWork(std::vector<engine::Steps> tasks);

  // One listener per command, in list order, calling that command's Input; made once.
  Zel::Common::Event<>& InputActions();
  void Input() { InputActions().Invoke(); }
  // Adds / removes Input as a listener of the manager's input trigger (nothing without one).
  void BindInputCallback();
  void UnBindInputCallback();

  // Logs (and returns) "command block (n)" and one "  - <keyword or class>" line per command.
  std::string ToStringAllCommandList() const;

 private:
  engine::Steps RunPhase(engine::Steps (Zel_AdventureCommand::*begin)());
  static engine::Steps ParallelWorkFromNextFrame(std::vector<engine::Steps> tasks);

  Zel_IAdventureManager* adventureManager_;
  std::shared_ptr<const AdventureCommandList> list_;
  std::span<const std::shared_ptr<Zel_AdventureCommand>> commandList_;
  std::unique_ptr<Zel::Common::Event<>> cachedInputEvent_;
  int64_t inputToken_ = 0;
  engine::Ref<Zel_AdventureInputManagerBase> boundInput_;
};

}  // namespace Zel::Adventure
