// ludra-story: reads a story script with the client's own loader and parser and tells what the
// player would make of it.
//
//   ludra-story check FILE [--block ID]
//   ludra-story play FILE [--block ID] [--auto] [--tap-every N] [--choose I,...] [--assets DIR]
//                         [--seconds S] [--frame-time T]
//   ludra-story gen --commands N --seed S
//
// Prints the rows, the commands, the blocks and the asset keys the rows name, then every
// problem by row id (unknown keyword, wrong cell count, a malformed version row, an id cell
// that is not a number, a jump to a label the script lacks). Exit 0 for a clean script, 1 when
// there is a problem or the file cannot be read, 2 for a wrong command line.
//
// play plays the script headless on the game's story player (tools/story/story_play.h) and
// prints its see and hear lines with their frames: exit 0 when the scene ended, 1 when it ended
// with an error or the file cannot be read, 3 when it had not ended within S seconds.
// gen writes a large mixed script to standard output.
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/util/input_file.h"
#include "client/story/player/adventure_asset_key_utility.h"
#include "client/story/framework/zel_adventure_jump_commands.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/story_script_constants.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "client/story/script/zel_adventure_engine.h"
#include "tools/story/story_play.h"

namespace {

using namespace Zel::Adventure;
namespace T = StoryScriptText;

const char* kUsage =
    "usage:\n"
    "  ludra-story check FILE [--block ID]   read a story script as the client does; exit 1 on a problem\n"
    "  ludra-story play FILE [--block ID] [--auto] [--tap-every N] [--choose I,...] [--assets DIR]\n"
    "                        [--seconds S] [--frame-time T]\n"
    "      play it headless (frames of T s, default 1/60; taps every N frames; the choice indexes\n"
    "      taken in turn, the last repeating; DIR's files as the assets, or with a content.json\n"
    "      its resources by key); exit 0 when it ended,\n"
    "      1 when it ended with an error, 3 when not within S seconds (default 600)\n"
    "  ludra-story gen --commands N --seed S   write a mixed script of about N commands\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

std::string Cells(const Zel_AdventureUniversalData& row) {
  std::string text;
  for (const auto& tip : row.DataTips()) {
    if (tip.Value.empty()) continue;
    std::string value = tip.Value;
    for (auto& c : value)
      if (c == '\n' || c == '\r') c = ' ';
    text += " " + tip.Key + "=" + value;
  }
  return text;
}

// Reads the script as the client does and lists what it holds on `listing` (none: only the
// problems, on standard error). Exit 0 for a clean script, 1 otherwise.
int Check(const std::string& path, const std::string& blockId, std::ostream* listing = &std::cout) {
  std::string why;
  const auto read = Zel::Common::ReadInputTextFile(path, &why);
  if (!read) {
    std::cerr << "ludra-story: " << path << ": " << why << "\n";
    return 1;
  }
  const std::string& text = *read;
  std::ostringstream discarded;
  std::ostream& out = listing ? *listing : discarded;

  StoryScriptProblems problems;
  LudraAdventureResourceLoader loader;
  AdventureRowList rows;
  try {
    rows = loader.ParseStringData(text, blockId, &problems);
  } catch (const StoryScriptError& e) {
    problems.push_back({"", "", e.Column(), e.what()});
  }
  if (const auto& header = loader.Header()) {
    bool hasCommand = false;
    for (const auto& cell : *header) hasCommand = hasCommand || cell == T::KEY_OF_COMMAND;
    if (!hasCommand) problems.push_back({"", "", "", "the header row has no \"" + std::string(T::KEY_OF_COMMAND) + "\" column"});
  } else if (problems.empty()) {
    problems.push_back({"", "", "", "no header row"});
  }
  if (!blockId.empty() && rows.empty()) problems.push_back({"", "", "", "no block \"" + blockId + "\""});

  LudraAdventureCommandParser parser(nullptr);
  AdventureCommandList commands = parser.Parse(rows, &problems);
  Zel_AdventureEngine engine;
  engine.SetCommandList(nullptr, commands);

  out << "script " << path << " (version " << loader.LoadCsvVersion() << ")";
  if (!blockId.empty()) out << " block " << blockId;
  out << "\nrows: " << rows.size() << "\n";
  for (const auto& row : rows) out << "  " << row->Id() << Cells(*row) << "\n";

  out << "commands: " << commands.size() << "\n";
  for (const auto& c : commands)
    out << "  " << c->UniversalData()->Id() << " " << c->UniversalData()->CommandName() << " " << c->ClassName() << " "
        << ToString(c->CommandType()) << "\n";

  const auto& blocks = engine.CurrentCommandBlockList();
  out << "blocks: " << blocks.size() << "\n";
  for (size_t i = 0; i < blocks.size(); ++i) {
    out << "  " << i << ":";
    for (const auto& c : blocks[i]->CommandList()) out << " " << c->UniversalData()->Id();
    out << "\n";
  }

  out << "asset keys:\n";
  for (const auto& c : commands) {
    const auto& row = *c->UniversalData();
    for (const auto& key : Ludra::AdventureAssetKeyUtility::GetCommandAssetKey(*c, &problems))
      out << "  " << row.Id() << " " << key << "\n";
    // An outside jump names a key of the table the game fills when it starts the story, not a
    // label: what it jumps to is only known then.
    auto* jump = dynamic_cast<const Zel_AdventureCommand_Jump*>(c.get());
    if (jump && c->CommandName() != "OutsideJump") {
      if (jump->JumpPointName().empty())
        problems.push_back({row.Id(), row.CommandName(), "Arg1", "not a label: \"" + row.Arg1() + "\""});
      else if (!engine.FindJumpBlock(jump->JumpPointName()))
        problems.push_back({row.Id(), row.CommandName(), "Arg1", "no label \"" + row.Arg1() + "\""});
    }
  }

  if (listing) {
    out << "problems: " << problems.size() << "\n";
    for (const auto& p : problems) out << "  " << FormatStoryScriptProblem(p) << "\n";
  } else {
    for (const auto& p : problems) std::cerr << "ludra-story: " << path << ": " << FormatStoryScriptProblem(p) << "\n";
  }
  return problems.empty() ? 0 : 1;
}

}  // namespace

namespace {

std::optional<int64_t> ParseInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t used = 0;
  try {
    int64_t v = std::stoll(text, &used);
    if (used != text.size()) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<double> ParsePositive(const std::string& text) {
  size_t used = 0;
  try {
    double v = std::stod(text, &used);
    if (used != text.size() || !(v > 0)) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

int Play(const std::vector<std::string>& args) {
  Ludra::StoryPlayOptions o;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    if (a == "--auto") {
      o.autoMode = true;
    } else if (a == "--block" && hasValue) {
      o.blockId = args[++i];
    } else if (a == "--assets" && hasValue) {
      o.assetsDir = args[++i];
    } else if (a == "--tap-every" && hasValue) {
      auto n = ParseInt(args[++i]);
      if (!n || *n < 1 || *n > INT32_MAX) return Usage();
      o.tapEvery = static_cast<int32_t>(*n);
    } else if (a == "--choose" && hasValue) {
      std::stringstream list(args[++i]);
      std::string item;
      while (std::getline(list, item, ',')) {
        auto n = ParseInt(item);
        if (!n || *n < 0 || *n > INT32_MAX) return Usage();
        o.choices.push_back(static_cast<int32_t>(*n));
      }
      if (o.choices.empty()) return Usage();
    } else if (a == "--seconds" && hasValue) {
      auto v = ParsePositive(args[++i]);
      if (!v) return Usage();
      o.seconds = *v;
    } else if (a == "--frame-time" && hasValue) {
      auto v = ParsePositive(args[++i]);
      if (!v) return Usage();
      o.frameTime = *v;
    } else if (!a.empty() && a[0] != '-' && o.file.empty()) {
      o.file = a;
    } else {
      return Usage();
    }
  }
  if (o.file.empty()) return Usage();
  // The script plays as the client would play it, but one that does not read cleanly (a random
  // file ends at once, as if it had played) is not a success: its problems go to standard error.
  std::string why;
  if (!Zel::Common::ReadInputFile(o.file, &why)) {
    std::cerr << "ludra-story: " << o.file << ": " << why << "\n";
    return 1;
  }
  const int checked = Check(o.file, o.blockId, nullptr);
  const int played = Ludra::PlayStory(o, std::cout);
  return played == 0 ? checked : played;
}

int Gen(const std::vector<std::string>& args) {
  std::optional<int64_t> commands, seed;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--commands" && i + 1 < args.size())
      commands = ParseInt(args[++i]);
    else if (args[i] == "--seed" && i + 1 < args.size())
      seed = ParseInt(args[++i]);
    else
      return Usage();
    if ((args[i - 1] == "--commands" && !commands) || (args[i - 1] == "--seed" && !seed)) return Usage();
  }
  if (!commands || !seed || *commands < 0 || *commands > 10000000 || *seed < 0 || *seed > UINT32_MAX) return Usage();
  std::cout << Ludra::GenerateStoryScript(static_cast<int32_t>(*commands), static_cast<uint32_t>(*seed));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const auto& a : args)
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    }
  if (args.empty()) return Usage();
  if (args[0] == "play") return Play(args);
  if (args[0] == "gen") return Gen(args);
  if (args[0] != "check") return Usage();
  std::string file, block;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--block" && i + 1 < args.size())
      block = args[++i];
    else if (!args[i].empty() && args[i][0] != '-' && file.empty())
      file = args[i];
    else
      return Usage();
  }
  if (file.empty()) return Usage();
  return Check(file, block);
}
