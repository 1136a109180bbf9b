// ludra-story check on scripts the writer makes: a clean one and one with every kind of problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/shell.h"
#include "tools/story/story_script_builder.h"

namespace fs = std::filesystem;

namespace Ludra {
namespace {

class StoryToolCheck : public ::testing::Test {
 protected:
  StoryToolCheck() { fs::create_directories(dir); }
  ~StoryToolCheck() override { fs::remove_all(dir); }

  ludra::testing::ShellResult Check(const std::string& script, const std::string& extra = "") {
    fs::path file = dir / "script.csv";
    std::ofstream(file, std::ios::binary) << script;
    return ludra::testing::RunShell(std::string(LUDRA_STORY) + " check '" + file.string() + "'" + extra, true);
  }

  fs::path dir = fs::temp_directory_path() / ("ludra-story-test-" + std::to_string(::getpid()));
};

TEST_F(StoryToolCheck, ACleanScript) {
  StoryScriptBuilder b({"Command", "Arg1", "Arg2", "Text", "Memo"});
  b.Version(2)
      .Command("BackgroundLoad", {{"Arg1", "30"}, {"Arg2", "2"}})
      .Label("again")
      .Command("Message", {{"Text", "Hello, \"you\""}})
      .Jump("again");
  auto r = Check(b.Build());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("(version 2)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("row_2 Command=BackgroundLoad Arg1=30 Arg2=2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("row_4 Message LudraAdventureCommandMessage InputWait"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("blocks: 5\n  0: row_2\n  1: row_3\n  2: row_4\n  3: row_5\n  4: jump_*__end__\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("row_2 adv/bg/bg_30_2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("problems: 0"), std::string::npos) << r.out;
}

TEST_F(StoryToolCheck, EveryProblemByRowId) {
  StoryScriptBuilder b;
  b.Command("Mesage")
      .RawRow({"Message", "too", "many", "cells", "", "", "", "", "", "", ""})
      .Command("BackgroundLoad", {{"Arg1", "3x"}, {"Arg2", "1"}})
      .Jump("missing")
      .Command("Message");
  auto r = Check(b.Build());
  EXPECT_EQ(r.code, 1) << r.out;
  for (const char* line : {"row_1 Mesage: unknown keyword", "row_2: has 11 cells, the header 9",
                           "row_3 BackgroundLoad Arg1: not a whole number: \"3x\"", "row_4 Jump Arg1: no label \"*missing\""})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  EXPECT_NE(r.out.find("problems: 4"), std::string::npos) << r.out;
}

TEST_F(StoryToolCheck, ScriptsThatDoNotParse) {
  auto version = Check(StoryScriptBuilder().VersionCell("two").Command("Message").Build());
  EXPECT_EQ(version.code, 1);
  EXPECT_NE(version.out.find("row_0: the version row's second cell is not a decimal integer"), std::string::npos) << version.out;
  auto empty = Check("\n,,\n");
  EXPECT_EQ(empty.code, 1);
  EXPECT_NE(empty.out.find("no header row"), std::string::npos) << empty.out;
  auto headless = Check(StoryScriptBuilder().Command("Message").Build(false));
  EXPECT_EQ(headless.code, 1);
  EXPECT_NE(headless.out.find("has no \"Command\" column"), std::string::npos) << headless.out;
  auto missing = ludra::testing::RunShell(std::string(LUDRA_STORY) + " check /no/such/file", true);
  EXPECT_EQ(missing.code, 1);
  auto folder = ludra::testing::RunShell(std::string(LUDRA_STORY) + " check '" + dir.string() + "'", true);
  EXPECT_EQ(folder.code, 1);
  EXPECT_NE(folder.out.find(dir.string() + ": a folder, not a file"), std::string::npos) << folder.out;
  // A binary file is refused by name; none of its bytes reach the output.
  auto binary = Check(std::string("Command,Arg1\nMessage,\x01\xff\xfe\x00hidden\n", 32));
  EXPECT_EQ(binary.code, 1);
  EXPECT_NE(binary.out.find("script.csv: not a text file"), std::string::npos) << binary.out;
  EXPECT_EQ(binary.out.find("hidden"), std::string::npos) << binary.out;
}

TEST_F(StoryToolCheck, OneBlock) {
  StoryScriptBuilder b;
  b.Command("Message").BlockBegin("7").Command("BGMPlay").Command("Message").BlockEnd().Command("Nope");
  auto r = Check(b.Build(), " --block 7");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("rows: 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("blocks: 2\n  0: row_3 row_4\n"), std::string::npos) << r.out;
  // A block the script does not have is a problem, not an empty script.
  auto none = Check(b.Build(), " --block nope");
  EXPECT_EQ(none.code, 1) << none.out;
  EXPECT_NE(none.out.find("no block \"nope\""), std::string::npos) << none.out;
  auto usage = ludra::testing::RunShell(std::string(LUDRA_STORY) + " check", true);
  EXPECT_EQ(usage.code, 2);
}

class StoryPlayTool : public StoryToolCheck {
 protected:
  ludra::testing::ShellResult Play(const std::string& script, const std::string& extra = "") {
    fs::path file = dir / "play.csv";
    std::ofstream(file, std::ios::binary) << script;
    return ludra::testing::RunShell(std::string(LUDRA_STORY) + " play '" + file.string() + "'" + extra, true);
  }
};

TEST_F(StoryPlayTool, EndsTimesOutAndFails) {
  auto ended = Play(StoryScriptBuilder().Command("Message").Build(), " --tap-every 2");
  EXPECT_EQ(ended.code, 0) << ended.out;
  EXPECT_NE(ended.out.find("] see: story end\n"), std::string::npos) << ended.out;
  EXPECT_NE(ended.out.find("] ended\n"), std::string::npos) << ended.out;

  // Two labels jumping to each other never end.
  auto loop = Play(StoryScriptBuilder().Label("a").Jump("b").Label("b").Jump("a").Build(), " --seconds 0.5 --frame-time 0.125");
  EXPECT_EQ(loop.code, 3) << loop.out;
  EXPECT_NE(loop.out.find("[4] timeout"), std::string::npos) << loop.out;

  auto bad = Play(StoryScriptBuilder().VersionCell("x").Command("Message").Build());
  EXPECT_EQ(bad.code, 1) << bad.out;
  EXPECT_NE(bad.out.find("] see: story end Command Parse Failed. resourceValue : ludra_story_play/play.csv"), std::string::npos)
      << bad.out;

  for (const char* flags : {" --tap-every 0", " --choose 1,x", " --seconds -1", " --frobnicate", ""}) {
    auto usage = ludra::testing::RunShell(
        std::string(LUDRA_STORY) + " play" + (std::string(flags).empty() ? "" : " '" + (dir / "play.csv").string() + "'") + flags,
        true);
    EXPECT_EQ(usage.code, 2) << flags;
  }
  auto missing = ludra::testing::RunShell(std::string(LUDRA_STORY) + " play /no/such/file", true);
  EXPECT_EQ(missing.code, 1);
  auto folder = ludra::testing::RunShell(std::string(LUDRA_STORY) + " play '" + dir.string() + "'", true);
  EXPECT_EQ(folder.code, 1);
  EXPECT_NE(folder.out.find("a folder, not a file"), std::string::npos) << folder.out;

  // A file that is no script plays to nothing, which is not a success: a binary one is refused by
  // name, a text one that is no script has its problems told.
  auto random = Play("\x01\x7fnot,a\nscript\xff\n");
  EXPECT_EQ(random.code, 1) << random.out;
  EXPECT_NE(random.out.find("not a text file"), std::string::npos) << random.out;
  auto prose = Play("not,a\nscript\n");
  EXPECT_EQ(prose.code, 1) << prose.out;
  EXPECT_NE(prose.out.find("has no \"Command\" column"), std::string::npos) << prose.out;
  // A limit beyond any frame count is no limit: the scene still plays to its end.
  auto huge = Play(StoryScriptBuilder().Command("Message").Build(), " --tap-every 2 --seconds 1e20");
  EXPECT_EQ(huge.code, 0) << huge.out;
  EXPECT_NE(huge.out.find("] ended\n"), std::string::npos) << huge.out;
}

// A content folder (content.json) serves its resources under their keys: a bundle's template entry
// as the template at its key (here a title card naming a card view), a plain file as itself. A
// path or key that leaves its folder refuses the run.
TEST_F(StoryPlayTool, AContentFolderServesItsResourcesByKey) {
  fs::create_directories(dir / "content" / "card");
  std::ofstream(dir / "content" / "card" / "bundle.json")
      << R"({"assets": [{"asset": {"name": "scene_start_3", "type": "template",)"
      << R"( "templateName": "Adventure/SceneStart/StoryTitle"}}]})";
  auto content = [&](const std::string& resources) {
    std::ofstream(dir / "content" / "content.json") << R"({"resources": [)" << resources << "]}";
    return " --assets '" + (dir / "content").string() + "' --tap-every 4 --frame-time 0.125";
  };
  const std::string script = StoryScriptBuilder().Command("SceneStartEffectAnim", {{"Arg1", "3"}}).Build();
  auto played = Play(script, content(R"({"key": "adv/effect/scene_start_3", "bundle": "card"})"));
  EXPECT_EQ(played.code, 0) << played.out;
  // The card's template is looked into before the first block and loaded in its before phase
  // (two frames each); it then plays for its 2.5 s.
  EXPECT_NE(played.out.find("[8] see: card story-title start\n[28] see: card story-title end\n"), std::string::npos)
      << played.out;

  for (const char* bad : {R"({"key": "../outside", "bundle": "card"})", R"({"key": "adv/x", "file": "../content.json"})"}) {
    auto refused = Play(script, content(bad));
    EXPECT_EQ(refused.code, 1) << bad;
    EXPECT_NE(refused.out.find("outside"), std::string::npos) << refused.out;
  }
}

TEST_F(StoryPlayTool, AutoModeAndTheBlock) {
  StoryScriptBuilder b;
  b.Command("Message").BlockBegin("2").Command("Message").BlockEnd();
  auto r = Play(b.Build(), " --auto --block 2");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("[0] see: auto on\n"), std::string::npos) << r.out;
}

// A shown choice is taken a frame after it appears, by the listed indexes in turn (the last
// repeating, one beyond the choices taking the last), and its label is followed.
TEST_F(StoryPlayTool, ChoicesTakenInTurn) {
  StoryScriptBuilder b;
  for (int i = 0; i < 3; ++i)
    b.Command("Select", {{"Text", "stay " + std::to_string(i)}})
        .Command("Select", {{"Text", "go " + std::to_string(i)}, {"Arg1", "*g" + std::to_string(i)}})
        .Command("Block")
        .Label("g" + std::to_string(i));
  auto r = Play(b.Build(), " --choose 1,0,5");
  EXPECT_EQ(r.code, 0) << r.out;
  std::vector<std::string> chose;
  for (size_t at = r.out.find("see: chose"); at != std::string::npos; at = r.out.find("see: chose", at + 1))
    chose.push_back(r.out.substr(at, r.out.find('\n', at) - at));
  EXPECT_EQ(chose, (std::vector<std::string>{"see: chose \"go 0\"", "see: chose \"stay 1\"", "see: chose \"go 2\""})) << r.out;
  auto shown = r.out.find("] see: choice \"stay 0\" | \"go 0\"");
  ASSERT_NE(shown, std::string::npos) << r.out;
  const int frame = std::stoi(r.out.substr(r.out.rfind('[', shown) + 1));
  EXPECT_NE(r.out.find("[" + std::to_string(frame + 1) + "] see: chose \"go 0\""), std::string::npos) << r.out;
}

// gen: the same script for the same seed, one that check reads without a problem and that
// plays to its end.
TEST_F(StoryPlayTool, GeneratedScriptsCheckAndPlay) {
  auto a = ludra::testing::RunShell(std::string(LUDRA_STORY) + " gen --commands 300 --seed 5", true);
  auto again = ludra::testing::RunShell(std::string(LUDRA_STORY) + " gen --commands 300 --seed 5", true);
  auto other = ludra::testing::RunShell(std::string(LUDRA_STORY) + " gen --commands 300 --seed 6", true);
  ASSERT_EQ(a.code, 0);
  EXPECT_EQ(a.out, again.out);
  EXPECT_NE(a.out, other.out);
  auto checked = Check(a.out);
  EXPECT_EQ(checked.code, 0) << checked.out.substr(checked.out.find("problems:"));
  auto commands = std::stoi(checked.out.substr(checked.out.find("commands: ") + 10));
  EXPECT_GE(commands, 300);
  auto played = Play(a.out, " --tap-every 3 --choose 1,0");
  EXPECT_EQ(played.code, 0) << played.out;
  for (const char* flags :
       {" gen --commands 10", " gen --seed 1", " gen --commands x --seed 1", " gen --commands 5 --seed 1 --x"})
    EXPECT_EQ(ludra::testing::RunShell(std::string(LUDRA_STORY) + flags, true).code, 2) << flags;
}

}  // namespace
}  // namespace Ludra
