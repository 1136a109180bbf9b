#pragma once
// The keyword table: every command keyword of the story scripts, in search order, with the
// command class it makes and its block type. The game's list is searched before the
// framework's, so a keyword in both ("Input", "Select", "Shake") always makes the game's class.
// Each row names the factory of its class's prototype.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "client/story/framework/zel_adventure_command.h"

namespace Zel::Adventure {

struct AdventureCommandRow {
  std::string_view Keyword;  // empty for the jump point, which claims rows by shape
  std::string_view ClassName;
  Zel_AdventureCommandType Type = Zel_AdventureCommandType::Keep;
  bool Select = false;  // a choice command (the framework's choice or derived from it)
  std::function<std::shared_ptr<Zel_AdventureCommand>()> Prototype;
};

// The game's rows, then the framework's, each in search order.
const std::vector<AdventureCommandRow>& FixedAdventureCustomCommandList();
const std::vector<AdventureCommandRow>& AdventureDefaultCommandList();

}  // namespace Zel::Adventure
