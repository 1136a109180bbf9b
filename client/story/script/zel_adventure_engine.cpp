/*
 * Cuts a command list into blocks, picks the block to play next and drives each through its
 * phases. SetCommandList fills blocks_, NextCommand moves current_ along them, and Jump only
 * records a target that the next NextCommand call takes or drops. Start ties these together: it
 * asks for a block, runs its phases to their end, then asks again, so a jump made while a block
 * runs takes effect after that block has finished.
 */
#include "client/story/script/zel_adventure_engine.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "client/story/framework/zel_adventure_jump_commands.h"
#include "client/story/script/story_script_constants.h"
#include "engine/time.h"

namespace Zel::Adventure {
namespace {

namespace T = StoryScriptText;

bool IsClosing(Zel_AdventureCommandType type) {
  return type == Zel_AdventureCommandType::InputWait || type == Zel_AdventureCommandType::SystemWait ||
         type == Zel_AdventureCommandType::EngineCommand;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

const std::string Zel_AdventureEngine::JUMP_POINT_END{T::JUMP_POINT_END};

Zel_AdventureEngine::Zel_AdventureEngine(FrameClock frameClock) : frameClock_(std::move(frameClock)) {
  if (!frameClock_) frameClock_ = [] { return engine::Time::frameCount(); };
}

std::optional<std::string> Zel_AdventureEngine::GetJumpPointName(const std::string& commandName) {
  // The length test comes first because the second character is read here. A mark followed by
  // spaces alone passes this line but trims to nothing, and so gives no name.
  if (commandName.size() <= 1 || commandName[0] != T::JumpPointMark || commandName[1] == T::JumpPointExcludedMark)
    return std::nullopt;
  std::string name = Trim(commandName.substr(1));
  if (name.empty()) return std::nullopt;
  return name;
}

std::vector<std::shared_ptr<Zel_AdventureCommandBlock>> Zel_AdventureEngine::GetCommandBlockList(
    Zel_IAdventureManager* manager, const AdventureCommandList& commandList) {
  return GetCommandBlockList(manager, std::make_shared<const AdventureCommandList>(commandList));
}

// The blocks are views of the one shared list, made in one array the block pointers share: a
// script of many short blocks (most are one label or one wait) costs no allocation per block.
std::vector<std::shared_ptr<Zel_AdventureCommandBlock>> Zel_AdventureEngine::GetCommandBlockList(
    Zel_IAdventureManager* manager, std::shared_ptr<const AdventureCommandList> commandList) {
  std::vector<std::pair<size_t, size_t>> cuts;  // first command and count of each block
  const AdventureCommandList& list = *commandList;
  size_t open = 0;  // the first command of the block being cut
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& command = list[i];
    if (!IsClosing(command->CommandType())) continue;
    bool nextIsSelect = i + 1 < list.size() && list[i + 1]->IsSelectCommand();
    if (command->IsSelectCommand() && nextIsSelect) continue;
    // For the list text, input wait, choice, choice, text, with choices of a closing type, the
    // cuts are (0, 2) and (2, 2): the first choice is held open by the second, and the last text
    // is in no block.
    cuts.emplace_back(open, i + 1 - open);
    open = i + 1;
  }
  std::vector<std::shared_ptr<Zel_AdventureCommandBlock>> blocks;
  if (cuts.empty()) return blocks;
  // Each block pointer shares ownership of the whole array, so holding one block keeps all of them
  // alive. The optional slots let the blocks, which cannot be copied or default-constructed, be
  // built in place at addresses that stay fixed.
  auto storage = std::make_shared<std::unique_ptr<std::optional<Zel_AdventureCommandBlock>[]>>(
      std::make_unique<std::optional<Zel_AdventureCommandBlock>[]>(cuts.size()));
  blocks.reserve(cuts.size());
  for (size_t b = 0; b < cuts.size(); ++b) {
    auto& slot = (*storage)[b];
    slot.emplace(manager, commandList, cuts[b].first, cuts[b].second);
    blocks.emplace_back(storage, &*slot);
  }
  return blocks;
}

// currentIndex_ and jumpIndex_ keep their old values: each is set again together with current_ or
// jumpBlock_ before it is read.
void Zel_AdventureEngine::InitializeData() {
  blocks_.clear();
  current_.reset();
  jumpBlock_.reset();
  lastJumbBlock_.reset();
  lastJumbTime_.reset();
  lastJumpName_.clear();
  waitsForNextFrame_ = false;
  isPlaying_ = false;
}

void Zel_AdventureEngine::SetCommandList(Zel_IAdventureManager* manager, const AdventureCommandList& commandList) {
  SetCommandList(manager, std::make_shared<const AdventureCommandList>(commandList));
}

void Zel_AdventureEngine::SetCommandList(Zel_IAdventureManager* manager,
                                         std::shared_ptr<const AdventureCommandList> commandList) {
  InitializeData();
  if (!commandList || commandList->empty()) return;
  isPlaying_ = true;
  blocks_ = GetCommandBlockList(manager, std::move(commandList));
}

bool Zel_AdventureEngine::NextCommand() {
  waitsForNextFrame_ = false;
  // Also ends the play when a running block caused the list to be emptied.
  if (blocks_.empty()) return false;
  if (jumpBlock_) {
    int64_t now = frameClock_();
    bool sameFrame = lastJumbTime_ && *lastJumbTime_ == now;
    // Say label A is jumped to in frame 10: it is taken at once. A second jump to A in frame 10 is
    // dropped; a jump to B instead is taken but waits. B then starts in frame 11, where a jump
    // back to A is taken at once, since the stored frame is still 10.
    if (jumpBlock_ != lastJumbBlock_ || !sameFrame) {
      current_ = jumpBlock_;
      currentIndex_ = jumpIndex_;
      lastJumbBlock_ = jumpBlock_;
      lastJumbTime_ = now;
      jumpBlock_.reset();
      waitsForNextFrame_ = sameFrame;
      return true;
    }
    jumpBlock_.reset();
    // Forgetting the block but not the time means another jump to it in this frame is taken, but
    // has to wait.
    lastJumbBlock_.reset();
  }
  if (!current_) {
    current_ = blocks_.front();
    currentIndex_ = 0;
    return true;
  }
  // The remembered index counts only while it still points at current_; otherwise the list is
  // searched.
  if (currentIndex_ >= blocks_.size() || blocks_[currentIndex_] != current_) {
    auto it = std::find(blocks_.begin(), blocks_.end(), current_);
    currentIndex_ = static_cast<size_t>(it - blocks_.begin());
  }
  if (currentIndex_ + 1 < blocks_.size()) {
    current_ = blocks_[++currentIndex_];
    return true;
  }
  current_.reset();
  return false;
}

std::optional<size_t> Zel_AdventureEngine::FindJumpBlock(const std::string& jumpPointName) const {
  for (size_t i = 0; i < blocks_.size(); ++i)
    for (const auto& command : blocks_[i]->CommandList()) {
      auto* point = dynamic_cast<const Zel_AdventureCommand_JumpPoint*>(command.get());
      if (point && point->JumpPointName() == jumpPointName) return i;
    }
  return std::nullopt;
}

bool Zel_AdventureEngine::Jump(const std::string& jumpPointName) {
  auto index = FindJumpBlock(jumpPointName);
  if (!index) return false;
  // A later jump before the next NextCommand replaces this one.
  lastJumpName_ = jumpPointName;
  jumpBlock_ = blocks_[*index];
  jumpIndex_ = *index;
  return true;
}

engine::Steps Zel_AdventureEngine::Start(Zel_IAdventureManager* manager, AdventureCommandList commandList) {
  InitializeData();
  if (commandList.empty()) co_return;
  SetCommandList(manager, std::make_shared<const AdventureCommandList>(std::move(commandList)));
  while (NextCommand()) {
    if (JumpWaitsForNextFrame()) co_yield engine::NextFrame{};
    // Own reference: the block stays alive through its phases even if a command resets the engine
    // or loads another list.
    std::shared_ptr<Zel_AdventureCommandBlock> block = current_;
    CommandBlockStartEvent.Invoke(*block);
    block->InitializeCommandExecute();
    // Each phase is stepped by hand: one that ends in its first step costs no frame.
    engine::Steps prev = block->ExecutePrev();
    while (prev.MoveNext()) co_yield engine::NextFrame{};
    // Bound before Execute is called, because that call already runs the commands' first step;
    // likewise unbound before ExecuteAfter takes its own.
    block->BindInputCallback();
    engine::Steps execute = block->Execute();
    while (execute.MoveNext()) co_yield engine::NextFrame{};
    block->UnBindInputCallback();
    engine::Steps after = block->ExecuteAfter();
    while (after.MoveNext()) co_yield engine::NextFrame{};
    block->ExecuteEngineBlockAfter();
    CommandBlockStopEvent.Invoke(*block);
  }
  isPlaying_ = false;
  InitializeData();
}

}  // namespace Zel::Adventure
