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
                           "row_3 BackgroundLoad Arg1: not an id: \"3x\"", "row_4 Jump Arg1: no label \"*missing\""})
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
}

TEST_F(StoryToolCheck, OneBlock) {
  StoryScriptBuilder b;
  b.Command("Message").BlockBegin("7").Command("BGMPlay").Command("Message").BlockEnd().Command("Nope");
  auto r = Check(b.Build(), " --block 7");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("rows: 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("blocks: 2\n  0: row_3 row_4\n"), std::string::npos) << r.out;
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
}

TEST_F(StoryPlayTool, AutoModeAndTheBlock) {
  StoryScriptBuilder b;
  b.Command("Message").BlockBegin("2").Command("Message").BlockEnd();
  auto r = Play(b.Build(), " --auto --block 2");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("[0] see: auto on\n"), std::string::npos) << r.out;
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
