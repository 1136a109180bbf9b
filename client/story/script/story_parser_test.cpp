// Rows to commands: the keyword table's search order, labels, the end label, and rows whose
// cells a command cannot read.
#include <gtest/gtest.h>

#include <set>

#include "client/story/framework/zel_adventure_jump_commands.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/story_script_constants.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "engine/test_world.h"
#include "tools/story/story_script_builder.h"

namespace Zel::Adventure {
namespace {

using Ludra::StoryScriptBuilder;

// Runs a whole script through loader and parser, with an empty block id so that block markers stay
// ordinary rows. Both stages get the same problem list. Loader and parser are gone when this
// returns, so the commands must stand on their own.
AdventureCommandList ParseScript(const std::string& script, StoryScriptProblems* problems = nullptr) {
  LudraAdventureResourceLoader loader;
  LudraAdventureCommandParser parser(nullptr);
  return parser.Parse(loader.ParseStringData(script, "", problems), problems);
}

// A one-row script gives two commands when the keyword is known: the command, then the end label.
// An unknown keyword leaves the end label alone, so a size of 1 reads as "(none)".
std::string ClassOf(const std::string& keyword) {
  auto commands = ParseScript(StoryScriptBuilder().Command(keyword).Build());
  return commands.size() == 2 ? commands[0]->ClassName() : "(none)";
}

TEST(StoryParserKeywords, ResolveToTheFirstRowIgnoringCase) {
  // Input, Select and Shake stand in both keyword tables, as the next test checks, so their
  // expected classes pin which table is searched first. "Messages" pins that a keyword must match
  // whole, not by its beginning.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"text", "Zel_AdventureCommand_Text"},
      {"TEXT", "Zel_AdventureCommand_Text"},
      {"Text", "Zel_AdventureCommand_Text"},
      {"message", "LudraAdventureCommandMessage"},
      {"Input", "LudraAdventureCommandInputWait"},
      {"Select", "LudraAdventureCommandSelect"},
      {"Shake", "LudraAdventureCommandActionShake"},
      {"OTextShow", "Zel_AdventureCommand_OverlayTextShow"},
      {"OTextHide", "Zel_AdventureCommand_OverlayTextHide"},
      {"VoiceStop", "LudraAdventureCommandVoiceStop"},
      {"Jump", "Zel_AdventureCommand_Jump"},
      {"BackGroundVisible", "LudraAdventureCommandBackgroundVisible"},
      {"Messages", "(none)"},
      {"", "(none)"},
  };
  for (const auto& [keyword, cls] : cases) EXPECT_EQ(ClassOf(keyword), cls) << keyword;
}

TEST(StoryParserKeywords, TableOrderAndTypes) {
  const auto& game = FixedAdventureCustomCommandList();
  const auto& framework = AdventureDefaultCommandList();
  EXPECT_EQ(game.size(), 54u);  // 53 rows and "VoiceStop"
  EXPECT_EQ(framework.size(), 21u);
  // Gives -1 for a missing keyword. If VoicePlay vanished, the check below would want VoiceStop at
  // -1 + 1 = 0, the place CubismCHLoad must hold, so the test still fails.
  auto at = [&](std::string_view keyword) {
    for (size_t i = 0; i < game.size(); ++i)
      if (game[i].Keyword == keyword) return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(at("VoiceStop"), at("VoicePlay") + 1);
  EXPECT_EQ(at("CubismCHLoad"), 0);
  EXPECT_EQ(game.back().Keyword, "PictureVisible");
  EXPECT_EQ(framework.front().ClassName, "Zel_AdventureCommand_JumpPoint");
  EXPECT_EQ(framework.back().Keyword, "GText");
  // Keywords of one list are unique; the lists share exactly "Input", "Select", "Shake".
  std::set<std::string> gameKeys, shared;
  // The second value from insert is false when the text is already in the set. This loop must
  // finish before the framework's, which looks its keywords up in gameKeys to fill shared.
  for (const auto& row : game) EXPECT_TRUE(gameKeys.insert(std::string(row.Keyword)).second) << row.Keyword;
  std::set<std::string> frameworkKeys;
  for (const auto& row : framework) {
    EXPECT_TRUE(frameworkKeys.insert(std::string(row.Keyword)).second) << row.Keyword;
    if (gameKeys.count(std::string(row.Keyword))) shared.insert(std::string(row.Keyword));
  }
  EXPECT_EQ(shared, (std::set<std::string>{"Input", "Select", "Shake"}));
  // Block types of a few rows, and the choice rows.
  const std::vector<std::pair<std::string, Zel_AdventureCommandType>> types = {
      {"CubismCHLoad", Zel_AdventureCommandType::SystemWait},
      {"Message", Zel_AdventureCommandType::InputWait},
      {"ActionJump", Zel_AdventureCommandType::AddWait},
      {"OutsideJump", Zel_AdventureCommandType::EngineCommand},
      {"BGMPlay", Zel_AdventureCommandType::Keep},
      {"GText", Zel_AdventureCommandType::Keep},
      {"Block", Zel_AdventureCommandType::SystemWait},
      {"End", Zel_AdventureCommandType::EngineCommand}};
  for (const auto& [keyword, type] : types) {
    auto commands = ParseScript(StoryScriptBuilder().Command(keyword).Build());
    // With one command, commands[0] would be the end label, and its type would be compared in
    // place of the row's. The assert stops the test before that.
    ASSERT_EQ(commands.size(), 2u) << keyword;
    EXPECT_EQ(commands[0]->CommandType(), type) << keyword;
  }
  // Indexing 0 is valid even if the keyword were not found, because the list would still hold the
  // end label; the check below would then fail instead of reading past the end.
  auto select = ParseScript(StoryScriptBuilder().Command("select").Build());
  EXPECT_TRUE(select[0]->IsSelectCommand());
}

// A row whose factory makes another class (or none) would run the wrong command under its keyword.
TEST(StoryParserKeywords, EveryRowMakesTheClassItNames) {
  // Calls the factories directly instead of parsing. A framework row whose keyword the game's
  // table also has, such as Input, is hidden behind the game's row and could not be reached
  // through a script.
  for (const auto* list : {&FixedAdventureCustomCommandList(), &AdventureDefaultCommandList()}) {
    for (const auto& row : *list) {
      ASSERT_TRUE(row.Prototype) << row.ClassName;
      auto made = row.Prototype();
      ASSERT_NE(made, nullptr) << row.ClassName;
      EXPECT_EQ(made->ClassName(), row.ClassName);
      // Keyword, type and select flag are written twice, in the table row and in the command
      // class. A change to one needs the same change to the other.
      EXPECT_EQ(made->CommandName(), row.Keyword) << row.ClassName;
      EXPECT_EQ(made->CommandType(), row.Type) << row.ClassName;
      EXPECT_EQ(made->IsSelectCommand(), row.Select) << row.ClassName;
    }
  }
}

// A label loses its mark and the blanks around its name: "* two words " becomes "two words". A
// mark with nothing or only blanks after it is no label, nor is a doubled mark. Such cells make no
// command, so only the end label is left and the count is 1.
TEST(StoryParserLabels, LabelsByShape) {
  struct Case {
    std::string cell;
    bool label;
    std::string name;
  };
  const std::vector<Case> cases = {{"*start", true, "start"}, {"* two words ", true, "two words"},
                                   {"*", false, ""},          {"*  ", false, ""},
                                   {"**note", false, ""},     {"start", false, ""}};
  for (const auto& c : cases) {
    auto commands = ParseScript(StoryScriptBuilder().Command(c.cell).Build());
    ASSERT_EQ(commands.size(), c.label ? 2u : 1u) << c.cell;
    if (!c.label) continue;
    auto* point = dynamic_cast<Zel_AdventureCommand_JumpPoint*>(commands[0].get());
    ASSERT_NE(point, nullptr) << c.cell;
    EXPECT_EQ(point->JumpPointName(), c.name);
  }
}

TEST(StoryParserEndLabel, EveryListEndsWithItAndParsesAreFresh) {
  const std::string script = StoryScriptBuilder().Command("Message").Build();
  LudraAdventureResourceLoader loader;
  auto rows = loader.ParseStringData(script, "");
  LudraAdventureCommandParser parser(nullptr);
  auto first = parser.Parse(rows);
  auto second = parser.Parse(rows);
  ASSERT_EQ(first.size(), 2u);
  // Compares the two pointers while both lists are alive, so equal addresses could only mean a
  // shared command. Parsing the same rows again must make new objects.
  EXPECT_NE(first[0], second[0]);
  auto* end = dynamic_cast<Zel_AdventureCommand_JumpPoint*>(first.back().get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->JumpPointName(), "__end__");
  // The id is "jump_{0}" filled with the full "*__end__", so the mark stays in the id and in the
  // made-up row's command name, while JumpPointName drops it.
  EXPECT_EQ(end->UniversalData()->Id(), "jump_*__end__");
  EXPECT_EQ(end->UniversalData()->CommandName(), std::string(StoryScriptText::JUMP_POINT_END));

  // Even no rows at all give the end label, so a jump to it has a target in an empty scene too.
  auto empty = parser.Parse({});
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_NE(dynamic_cast<Zel_AdventureCommand_JumpPoint*>(empty[0].get()), nullptr);
}

// A command that cannot read its Arg1 cell.
class PickyCommand : public Zel_AdventureCommand {
 public:
  std::string CommandName() const override { return "Picky"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::Keep; }
  std::string ClassName() const override { return "PickyCommand"; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<PickyCommand>(); }
  void OnInitialize(const Zel_AdventureUniversalData& data) override {
    // The error carries only the column and the text. Row id and keyword are added where the
    // parser catches it, which is how "x1" ends up as "row_1 Picky Arg1: not a number: "x1"".
    if (data.Arg1() != "ok") throw StoryScriptError("Arg1", "not a number: \"" + data.Arg1() + "\"");
  }
  engine::Steps OnExecute() override { return engine::Steps::Empty(); }
};

class PickyParser : public Zel_AdventureCommandParser {
 public:
  PickyParser() : Zel_AdventureCommandParser(nullptr) {}

 protected:
  const std::vector<AdventureCommandRow>* AdventureCustomCommandList() const override {
    // Static because the caller gets a pointer to the list, which must outlive this call.
    static const std::vector<AdventureCommandRow> rows = {
        {"Picky", "PickyCommand", Zel_AdventureCommandType::Keep, false, [] { return std::make_shared<PickyCommand>(); }}};
    return &rows;
  }
};

TEST(StoryParserFaults, ABadCellDropsItsRowOnlyAndIsReportedOnce) {
  // The header is record 0, so the three commands become row_1, row_2 and row_3: a bad cell, a
  // good one and an unknown keyword.
  const std::string script =
      StoryScriptBuilder().Command("Picky", {{"Arg1", "x1"}}).Command("Picky", {{"Arg1", "ok"}}).Command("Nope").Build();
  LudraAdventureResourceLoader loader;
  auto rows = loader.ParseStringData(script, "");
  {
    PickyParser parser;
    StoryScriptProblems problems;
    auto commands = parser.Parse(rows, &problems);
    ASSERT_EQ(commands.size(), 2u);  // the good row and the end label
    EXPECT_EQ(commands[0]->UniversalData()->Id(), "row_2");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(FormatStoryScriptProblem(problems[0]), "row_1 Picky Arg1: not a number: \"x1\"");
    // An unknown keyword concerns the whole row, so the problem has no column and the line goes
    // from the keyword straight to the colon.
    EXPECT_EQ(FormatStoryScriptProblem(problems[1]), "row_3 Nope: unknown keyword");
  }
  // The same rows again without a problem list: each problem must now reach the log, which this
  // world records, and the commands must come out the same in number.
  engine::TestWorld world;
  PickyParser parser;
  auto commands = parser.Parse(rows);
  EXPECT_EQ(commands.size(), 2u);
  int lines = 0;
  // Counts the matching entries, since LogContains would also pass if the problem were logged
  // twice.
  for (const auto& entry : world.logs())
    if (entry.text.find("row_1 Picky Arg1") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(world.LogContains("row_3 Nope: unknown keyword"));
}

}  // namespace
}  // namespace Zel::Adventure
