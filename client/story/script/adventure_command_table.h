#pragma once
// The keyword table: every command keyword of the story scripts, in search order, with the
// command class it makes and its block type. The game's list is searched before the
// framework's, so a keyword in both ("Input", "Select", "Shake") always makes the game's class.
//
// A row whose class is built names a prototype factory; a row whose class is not built yet
// makes an AdventureKeywordCommand standing in for it (same keyword, class name and block
// type, phases that end at once), so scripts can already be parsed, cut into blocks and checked.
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
  std::function<std::shared_ptr<Zel_AdventureCommand>()> Prototype;  // empty: not built yet
};

// The game's rows, then the framework's, each in search order.
const std::vector<AdventureCommandRow>& FixedAdventureCustomCommandList();
const std::vector<AdventureCommandRow>& AdventureDefaultCommandList();

// The prototype a row stands for: its own class when built, else a keyword command.
std::shared_ptr<Zel_AdventureCommand> MakePrototype(const AdventureCommandRow& row);

// Stands in for a command class that is not built yet.
class AdventureKeywordCommand : public Zel_AdventureCommand {
 public:
  explicit AdventureKeywordCommand(const AdventureCommandRow& row)
      : keyword_(row.Keyword), className_(row.ClassName), type_(row.Type), select_(row.Select) {}

  std::string CommandName() const override { return std::string(keyword_); }
  Zel_AdventureCommandType CommandType() const override { return type_; }
  std::string ClassName() const override { return std::string(className_); }
  bool IsSelectCommand() const override { return select_; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<AdventureKeywordCommand>(*this); }
  engine::Steps OnExecute() override { return {}; }

 private:
  std::string_view keyword_;
  std::string_view className_;
  Zel_AdventureCommandType type_;
  bool select_;
};

}  // namespace Zel::Adventure
