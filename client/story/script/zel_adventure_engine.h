#pragma once
// The story engine's block logic: cutting a command list into blocks, choosing the next block,
// and jumps. (Running the blocks, Start, joins it with the story manager and its input.)
//
// Cutting: each command joins the open block; a command of type InputWait, SystemWait or
// EngineCommand closes it, unless it is a choice directly followed by another choice. Commands
// after the last closing command belong to no block (the parser's end label always closes).
//
// Next block: a pending jump is taken unless it goes to the block already jumped to in this
// frame (then it is dropped and play goes on in order: a label that jumps to itself cannot spin
// a frame). A jump to another block in a frame that already jumped is taken, but its block
// must wait for the next frame (JumpWaitsForNextFrame): two labels jumping to each other with
// nothing waiting between them would otherwise loop for ever inside one frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/story/script/zel_adventure_command_block.h"

namespace Zel::Adventure {

class Zel_AdventureEngine {
 public:
  using FrameClock = std::function<int64_t()>;
  // `frameClock` gives the current frame's number; the engine's frame count by default.
  explicit Zel_AdventureEngine(FrameClock frameClock = {});

  static const std::string JUMP_POINT_END;

  // The label of a jump-point text: longer than one character, the jump-point mark first, not
  // the excluded mark second; the rest, trimmed, non-empty. Else none.
  static std::optional<std::string> GetJumpPointName(const std::string& commandName);

  static std::vector<std::shared_ptr<Zel_AdventureCommandBlock>> GetCommandBlockList(Zel_IAdventureManager* manager,
                                                                                     const AdventureCommandList& commandList);
  static std::vector<std::shared_ptr<Zel_AdventureCommandBlock>> GetCommandBlockList(
      Zel_IAdventureManager* manager, std::shared_ptr<const AdventureCommandList> commandList);

  void InitializeData();
  // InitializeData, then cut `commandList` into the current block list; IsPlaying when it holds
  // any command.
  void SetCommandList(Zel_IAdventureManager* manager, const AdventureCommandList& commandList);
  void SetCommandList(Zel_IAdventureManager* manager, std::shared_ptr<const AdventureCommandList> commandList);
  // Moves CurrentCommandBlock on; false when there is no block left.
  bool NextCommand();
  // Marks the block holding the jump point `jumpPointName` as the next one; false (and nothing
  // changes) when no block holds it.
  bool Jump(const std::string& jumpPointName);
  // The index of the first block holding the jump point `jumpPointName`, or none.
  std::optional<size_t> FindJumpBlock(const std::string& jumpPointName) const;
  static bool EngineInsertion() { return false; }

  // Plays `commandList` block by block (the block's phases in order, the block bound to the
  // manager's input during Execute), one step per frame, until no block is left. A block reached
  // by a second jump within one frame starts in the next frame.
  engine::Steps Start(Zel_IAdventureManager* manager, AdventureCommandList commandList);

  // Raised with each block as it starts / after its engine-after pass.
  Zel::Common::Event<Zel_AdventureCommandBlock&> CommandBlockStartEvent;
  Zel::Common::Event<Zel_AdventureCommandBlock&> CommandBlockStopEvent;

  bool IsPlaying() const { return isPlaying_; }
  const std::vector<std::shared_ptr<Zel_AdventureCommandBlock>>& CurrentCommandBlockList() const { return blocks_; }
  const std::shared_ptr<Zel_AdventureCommandBlock>& CurrentCommandBlock() const { return current_; }
  const std::shared_ptr<Zel_AdventureCommandBlock>& JumpBlock() const { return jumpBlock_; }
  const std::string& lastJumpName() const { return lastJumpName_; }
  // True when the block NextCommand just chose was reached by a second jump within one frame:
  // the caller runs it from the next frame on.
  bool JumpWaitsForNextFrame() const { return waitsForNextFrame_; }

 private:
  FrameClock frameClock_;
  bool isPlaying_ = false;
  std::vector<std::shared_ptr<Zel_AdventureCommandBlock>> blocks_;
  std::shared_ptr<Zel_AdventureCommandBlock> current_;
  std::shared_ptr<Zel_AdventureCommandBlock> jumpBlock_;
  // Where current_ and jumpBlock_ stand in blocks_, so stepping on is not a search of the list.
  size_t currentIndex_ = 0;
  size_t jumpIndex_ = 0;
  std::shared_ptr<Zel_AdventureCommandBlock> lastJumbBlock_;
  std::optional<int64_t> lastJumbTime_;
  std::string lastJumpName_;
  bool waitsForNextFrame_ = false;
};

}  // namespace Zel::Adventure
