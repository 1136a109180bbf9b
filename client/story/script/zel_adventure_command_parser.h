#pragma once
// Rows to commands. The search list is the custom prototypes (the game's rows in the game
// parser) followed by the framework's, made once per parser; each row makes a fresh instance of
// the first prototype that claims its keyword. Parse closes the list with the end label, so it
// is never empty.
//
// Failures: an empty keyword makes no command; an unknown keyword makes none and is reported
// (a script row the game cannot play is an authoring error, not a thing to skip quietly). A cell a command cannot read
// (StoryScriptError from its Initialize) makes no command either; it is reported once with the
// row id, keyword, column and text, and the rest of the script parses on.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/story/framework/zel_adventure_command.h"
#include "client/story/script/adventure_command_table.h"
#include "client/story/script/story_script_error.h"

namespace Zel::Adventure {

class Zel_AdventureCommandParser {
 public:
  explicit Zel_AdventureCommandParser(Zel_IAdventureManager* manager) : adventureManager_(manager) {}
  virtual ~Zel_AdventureCommandParser() = default;

  // The search list, made on first use and kept.
  const AdventureCommandList& commandList();
  // The prototype that claims `keyword`, or null. A prototype with a keyword claims exactly that
  // keyword, ignoring case; one without claims by the row's shape (InvestigationCommand).
  const Zel_AdventureCommand* FindPrototype(const std::string& keyword);

  // `problems` (optional) collects unknown keywords and unreadable cells; without it each is
  // logged once.
  std::shared_ptr<Zel_AdventureCommand> CreateCommand(std::shared_ptr<const Zel_AdventureUniversalData> data,
                                                      StoryScriptProblems* problems = nullptr);
  AdventureCommandList Parse(const AdventureRowList& dataList, StoryScriptProblems* problems = nullptr);

 protected:
  virtual const std::vector<AdventureCommandRow>* AdventureCustomCommandList() const { return nullptr; }

 private:
  Zel_IAdventureManager* adventureManager_;
  static std::string FoldKeyword(std::string text);

  std::unique_ptr<AdventureCommandList> cachedCommandList_;
  std::unordered_map<std::string, const Zel_AdventureCommand*> foundPrototypes_;
  // Built with the search list: each keyword (ASCII lower case) to its first prototype's index,
  // and the indices of the prototypes without a keyword, in order.
  std::unordered_map<std::string, size_t> prototypeByFoldedName_;
  std::vector<size_t> shapePrototypes_;
};

// The game's parser: the game's rows before the framework's.
class LudraAdventureCommandParser : public Zel_AdventureCommandParser {
 public:
  using Zel_AdventureCommandParser::Zel_AdventureCommandParser;

 protected:
  const std::vector<AdventureCommandRow>* AdventureCustomCommandList() const override {
    return &FixedAdventureCustomCommandList();
  }
};

}  // namespace Zel::Adventure
