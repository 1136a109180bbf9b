// The stage commands played through the block runner, rows parsed from scripts the builder
// writes, frames stepped by hand at 0.25 s as the story manager steps its scene.
#include <gtest/gtest.h>

#include "client/story/player/story_observer.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "client/story/script/zel_adventure_engine.h"
#include "client/story/script/zel_adventure_position_manager.h"
#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_picture_manager.h"
#include "client/story/stage/ludra_adventure_still_manager.h"
#include "client/story/stage/stage_player.h"
#include "client/story/testing/stage_test_world.h"
#include "engine/game_object.h"
#include "tools/story/story_script_builder.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryScriptBuilder;

class StoryStageCommands : public ::testing::Test {
 protected:
  StoryStageCommands() {
    Ludra::StorySee::Install(&see);
    world.graphic->SetUp(&player);
  }
  ~StoryStageCommands() override { Ludra::StorySee::Uninstall(&see); }

  AdventureCommandList Parse(const StoryScriptBuilder& script) {
    LudraAdventureCommandParser parser(&player);
    return parser.Parse(Zel_AdventureCsvParser::ParseStringData(script.Build()), &problems);
  }
  // Starts the scene; each later Step is one frame of 0.25 s.
  void Start(const StoryScriptBuilder& script) {
    commands = Parse(script);
    player.Engine()->CommandBlockStopEvent.Add([this](Zel_AdventureCommandBlock&) { blockEnds.push_back(frame); });
    run = player.Engine()->Start(&player, commands);
    running = run.MoveNext();
  }
  void Step() {
    world.Tick(0.25);
    ++frame;
    if (running) running = run.MoveNext();
  }
  // Steps with real time between frames until `done` (image loads run on worker threads).
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }

  testing::StageWorld world;
  StagePlayer player{world.graphic};
  std::vector<std::string> lines;
  Ludra::StorySeeLog see{[this](const std::string& line) { lines.push_back(line); }};
  StoryScriptProblems problems;
  AdventureCommandList commands;
  engine::Steps run;
  bool running = false;
  int frame = 0;
  std::vector<int> blockEnds;
};

class StoryBackgroundCommandTest : public StoryStageCommands {};
class StoryStillCommandTest : public StoryStageCommands {};
class StoryPictureCommandTest : public StoryStageCommands {};

TEST_F(StoryBackgroundCommandTest, LoadThenAOneSecondFadeRemovesTheOldOneAtItsEnd) {
  StoryScriptBuilder script;
  script.Command("BackgroundLoad", {{"Arg1", "12"}, {"Arg2", "0"}})
      .Command("BackGroundVisible", {{"Time", "0"}, {"Arg1", "12"}, {"Arg2", "0"}, {"Arg3", "on"}})
      .Command("BackgroundLoad", {{"Arg1", "12"}, {"Arg2", "0"}})  // closes the block: (12, 1) must not exist yet
      .Command("BackgroundLoad", {{"Arg1", "12"}, {"Arg2", "1"}})
      .Command("BackGroundVisible", {{"Time", "1"}, {"Arg1", "12"}, {"Arg2", "1"}, {"Arg3", "on"}});
  Start(script);
  auto* bg = world.graphic->LudraBackgroundManager();
  ASSERT_TRUE(StepUntil([&] { return bg->FindView("BG_12_1") && bg->FindView("BG_12_1")->gameObject()->activeSelf(); }));
  // The load closed its block; the fade began in the frame after it and takes four frames.
  int fadeStart = frame;
  EXPECT_EQ(blockEnds.back(), fadeStart);
  EXPECT_NE(bg->FindView("BG_12_0"), nullptr);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_NE(bg->FindView("BG_12_0"), nullptr);
  Step();
  EXPECT_EQ(bg->FindView("BG_12_0"), nullptr);
  EXPECT_EQ(bg->FindView("BG_12_1")->Alpha(), 1);
  EXPECT_FALSE(running);
  EXPECT_EQ(lines, (std::vector<std::string>{"see: background BG_12_0 in", "see: background BG_12_1 in",
                                             "see: background BG_12_0 gone"}));
  EXPECT_TRUE(problems.empty());
}

TEST_F(StoryStillCommandTest, OnIsExactAndDeleteEmptiesTheSlot) {
  struct Case {
    const char* arg2;
    float alpha;
  };
  for (const Case& c : {Case{"on", 1}, Case{"ON", 0}, Case{"On", 0}, Case{"", 0}, Case{"off", 0}}) {
    world.graphic->SetUp(&player);
    lines.clear();
    StoryScriptBuilder script;
    script.Command("StillLoad", {{"Arg1", "1"}, {"Arg2", "7"}, {"Position", "[50,-100]"}})
        .Command("StillVisible", {{"Time", "0"}, {"Arg1", "1"}, {"Arg2", "on"}})
        .Command("StillVisible", {{"Time", "0"}, {"Arg1", "1"}, {"Arg2", c.arg2}});
    Start(script);
    ASSERT_TRUE(StepUntil([&] { return !running; }));
    auto* view = world.graphic->StillManager()->_originalViews[1].get();
    EXPECT_EQ(view->Alpha(), c.alpha) << c.arg2;
    // Placed by the position manager: three quarters across, at the bottom of the 1334 x 750 area.
    EXPECT_EQ(view->CachedRectTransform()->anchoredPosition(), (engine::Vector2{333.5f, -375}));
    EXPECT_EQ(lines.back(), std::string("see: still Still[1]_7 ") + (c.alpha == 1 ? "in" : "out"));
  }
  StoryScriptBuilder remove;
  remove.Command("StillDelete", {{"Arg1", "1"}});
  Start(remove);
  EXPECT_FALSE(running);  // ends at once
  EXPECT_TRUE(world.graphic->StillManager()->ViewDic().empty());
  EXPECT_EQ(lines.back(), "see: still Still[1]_7 gone");
}

TEST_F(StoryPictureCommandTest, VisibleEndsItsBlockAFrameAfterTheFadeStarts) {
  StoryScriptBuilder script;
  script
      .Command("PictureVisible",
               {{"Time", "2"}, {"Arg1", "40"}, {"Arg2", "0"}, {"Arg3", "1,1,1"}, {"Arg4", "6"}, {"Position", "0,0,0"}})
      .Command("PictureMove", {{"Time", "0.5"}, {"Arg1", "40"}, {"Arg2", "0"}, {"Position", "100,0,0"}})
      .Command("PictureDelete", {{"Time", "0.5"}, {"Arg1", "40"}, {"Arg2", "0"}});
  Start(script);
  auto* pictures = world.graphic->PictureManager();
  ASSERT_TRUE(StepUntil([&] { return blockEnds.size() == 1; }));
  // The load ended the frame before (prev phase); the show started this frame... and the block
  // ends one frame after it, long before the two seconds of fading are over.
  auto* item = pictures->FindItem(40, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_LT(item->Image->color().a, 0.5f);
  EXPECT_GT(item->Image->color().a, 0.0f);
  // "PictureMove": a frame of prev, the move started, a frame later its block ends.
  int moveBlockStart = frame;
  Step();
  Step();
  EXPECT_EQ(blockEnds.size(), 2u);
  EXPECT_EQ(blockEnds[1], moveBlockStart + 2);
  // "PictureDelete": no prev, a frame after the start its block, then the end label's.
  Step();
  EXPECT_EQ(blockEnds.size(), 4u);
  EXPECT_EQ(pictures->FindItem(40, 0), nullptr);
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(running);
  // The fade-in was cut short by the hide: the picture is gone and stays transparent.
  EXPECT_EQ(lines, (std::vector<std::string>{"see: picture 40_0 gone"}));
  EXPECT_EQ(item->Image->color().a, 0);
  EXPECT_TRUE(problems.empty());
}

TEST_F(StoryPictureCommandTest, RowsThatDoNotReadMakeNoCommand) {
  StoryScriptBuilder script;
  script
      .Command("PictureVisible",
               {{"Time", "1"}, {"Arg1", "x"}, {"Arg2", "0"}, {"Arg3", "1,1,1"}, {"Arg4", "6"}, {"Position", "0,0,0"}})
      .Command("PictureVisible",
               {{"Time", "1"}, {"Arg1", "1"}, {"Arg2", "0"}, {"Arg3", "1,1"}, {"Arg4", "6"}, {"Position", "0,0,0"}})
      .Command("PictureMove", {{"Time", "soon"}, {"Arg1", "1"}, {"Arg2", "0"}, {"Position", "0,0,0"}})
      .Command("PictureMove", {{"Time", "1"}, {"Arg1", "1"}, {"Arg2", "0"}, {"Position", "0,a,0"}})
      .Command("PictureDelete", {{"Time", "1"}, {"Arg1", "1"}, {"Arg2", ""}})
      .Command("PictureDelete", {{"Time", "1"}, {"Arg1", "1"}, {"Arg2", "0"}});
  auto list = Parse(script);
  std::vector<std::string> columns;
  for (auto& p : problems) columns.push_back(p.Keyword + " " + p.Column);
  EXPECT_EQ(columns, (std::vector<std::string>{"PictureVisible Arg1", "PictureVisible Arg3", "PictureMove Time",
                                               "PictureMove Position", "PictureDelete Arg2"}));
  // The delete that reads, and the end label.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->ClassName(), "LudraAdventureCommandPictureDelete");
}

TEST_F(StoryBackgroundCommandTest, WithoutAStageThePhaseEndsAndThePlayGoesOn) {
  StagePlayer bare(nullptr);
  StoryScriptBuilder script;
  script.Command("BackGroundVisible", {{"Time", "1"}, {"Arg1", "1"}, {"Arg2", "0"}, {"Arg3", "on"}})
      .Command("StillDelete", {{"Arg1", "0"}})
      .Command("PictureDelete", {{"Time", "1"}, {"Arg1", "1"}, {"Arg2", "0"}});
  LudraAdventureCommandParser parser(&bare);
  auto list = parser.Parse(Zel_AdventureCsvParser::ParseStringData(script.Build()));
  auto scene = bare.Engine()->Start(&bare, list);
  scene.MoveNext();
  world.Tick(0.25);
  EXPECT_FALSE(scene.MoveNext());  // the picture command's one frame, then the end
  EXPECT_TRUE(world.LogContains("BackGroundVisible")) << "the phase error is logged";
  EXPECT_TRUE(world.LogContains("no stage"));
}

}  // namespace
}  // namespace Zel::Adventure
