// Blocks: where the command list is cut, how a block runs its phases side by side, and how the
// engine chooses the next block and takes jumps.
#include <gtest/gtest.h>

#include "client/story/framework/zel_adventure_jump_commands.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "client/story/script/zel_adventure_engine.h"
#include "engine/test_world.h"
#include "tools/story/story_script_builder.h"

namespace Zel::Adventure {
namespace {

using Ludra::StoryScriptBuilder;

AdventureCommandList ParseScript(const std::string& script, Zel_IAdventureManager* manager = nullptr) {
  LudraAdventureResourceLoader loader;
  LudraAdventureCommandParser parser(manager);
  return parser.Parse(loader.ParseStringData(script, ""));
}

std::vector<std::vector<std::string>> BlockIds(const Zel_AdventureEngine& engine) {
  std::vector<std::vector<std::string>> out;
  for (const auto& block : engine.CurrentCommandBlockList()) {
    out.emplace_back();
    for (const auto& c : block->CommandList()) out.back().push_back(c->UniversalData()->Id());
  }
  return out;
}

TEST(StoryBlockCutting, ClosingTypesAndChoices) {
  struct Case {
    const char* name;
    std::vector<std::string> keywords;
    std::vector<std::vector<std::string>> blocks;
  };
  const std::string end = "jump_*__end__";
  const std::vector<Case> cases = {
      {"keep and add-wait rows join the end label", {"BGMPlay", "Shake", "MessageName"}, {{"row_1", "row_2", "row_3", end}}},
      {"each waiting row closes",
       {"BGMPlay", "Message", "BackgroundLoad", "EffectPlay"},
       {{"row_1", "row_2"}, {"row_3"}, {"row_4", end}}},
      {"two choices share a block", {"Select", "Select", "Message"}, {{"row_1", "row_2"}, {"row_3"}, {end}}},
      {"a choice then a message closes after the choice", {"Select", "Message"}, {{"row_1"}, {"row_2"}, {end}}},
      {"a label closes its block", {"*here", "BGMPlay"}, {{"row_1"}, {"row_2", end}}},
  };
  for (const auto& c : cases) {
    StoryScriptBuilder b;
    for (const auto& k : c.keywords) b.Command(k);
    Zel_AdventureEngine engine([] { return int64_t{0}; });
    engine.SetCommandList(nullptr, ParseScript(b.Build()));
    EXPECT_EQ(BlockIds(engine), c.blocks) << c.name;
  }
  // Commands after the last closing command belong to no block (only a list without the
  // parser's end label has any).
  auto commands = ParseScript(StoryScriptBuilder().Command("Message").Command("BGMPlay").Build());
  commands.pop_back();
  auto blocks = Zel_AdventureEngine::GetCommandBlockList(nullptr, commands);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0]->CommandList().size(), 1u);
}

// Counts its steps per phase; its main phase waits for `taps` taps.
struct Trace {
  std::vector<std::string> lines;
};

class ProbeCommand : public Zel_AdventureCommand {
 public:
  ProbeCommand(std::string name, Trace* trace, int prevSteps, int taps)
      : name_(std::move(name)), trace_(trace), prevSteps_(prevSteps), taps_(taps) {}
  std::string CommandName() const override { return name_; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::Keep; }
  std::string ClassName() const override { return "ProbeCommand"; }
  int tapsSeen = 0;

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<ProbeCommand>(*this); }
  engine::Steps OnExecutePrev() override {
    for (int i = 0; i < prevSteps_; ++i) {
      trace_->lines.push_back(name_ + " prev " + std::to_string(i));
      co_yield engine::NextFrame{};
    }
    trace_->lines.push_back(name_ + " prev end");
  }
  engine::Steps OnExecute() override {
    IsInputEnable = taps_ > 0;
    while (tapsSeen < taps_) co_yield engine::NextFrame{};
    IsInputEnable = false;
    trace_->lines.push_back(name_ + " exec end");
  }
  void OnInput() override {
    ++tapsSeen;
    trace_->lines.push_back(name_ + " tap");
  }

 private:
  std::string name_;
  Trace* trace_;
  int prevSteps_;
  int taps_;
};

// Steps a sequence by hand: the number of frames it took (steps after the first).
int Frames(engine::Steps& steps, const std::function<void(int)>& eachFrame = {}) {
  int frames = 0;
  while (steps.MoveNext()) {
    ++frames;
    if (eachFrame) eachFrame(frames);
  }
  return frames;
}

TEST(StoryBlockRun, PhasesSideBySideAndTapsOnlyInTheMainPhase) {
  Trace trace;
  auto keep = std::make_shared<ProbeCommand>("keep", &trace, 0, 0);
  auto slow = std::make_shared<ProbeCommand>("slow", &trace, 2, 0);
  auto message = std::make_shared<ProbeCommand>("message", &trace, 0, 1);
  Zel_AdventureCommandBlock block(nullptr, {keep, slow, message});
  block.InitializeCommandExecute();

  engine::Steps prev = block.ExecutePrev();
  int prevFrames = Frames(prev, [&](int) { block.Input(); });  // taps before the main phase are lost
  EXPECT_EQ(prevFrames, 2);                                    // the slowest command sets the pace
  EXPECT_EQ(message->tapsSeen, 0);
  EXPECT_EQ(trace.lines,
            (std::vector<std::string>{"keep prev end", "slow prev 0", "message prev end", "slow prev 1", "slow prev end"}));
  trace.lines.clear();

  engine::Steps exec = block.Execute();
  EXPECT_TRUE(exec.MoveNext());  // keep and slow end at once, the message waits
  EXPECT_TRUE(message->IsExecuting());
  EXPECT_FALSE(keep->IsExecuting());
  EXPECT_TRUE(exec.MoveNext());
  block.Input();
  EXPECT_FALSE(exec.MoveNext());
  EXPECT_FALSE(message->IsExecuting());
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"keep exec end", "slow exec end", "message tap", "message exec end"}));

  engine::Steps after = block.ExecuteAfter();
  EXPECT_EQ(Frames(after), 0);  // phases that all end at once cost no frame
  EXPECT_NE(block.ToStringAllCommandList().find("message"), std::string::npos);
}

TEST(StoryBlockRun, ParallelWorkSkipsAbsentTasks) {
  auto counter = [](int* n, int steps) -> engine::Steps {
    for (int i = 0; i < steps; ++i) {
      ++*n;
      co_yield engine::NextFrame{};
    }
  };
  int a = 0, b = 0;
  std::vector<engine::Steps> tasks;
  tasks.push_back(counter(&a, 3));
  tasks.push_back(engine::Steps());
  tasks.push_back(counter(&b, 1));
  engine::Steps work = Zel_AdventureCommandBlock::ParallelWork(std::move(tasks));
  EXPECT_EQ(Frames(work), 3);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
  engine::Steps none = Zel_AdventureCommandBlock::ParallelWork({});
  EXPECT_FALSE(none.MoveNext());
}

class FakeManager : public Zel_IAdventureManager {
 public:
  explicit FakeManager(Zel_AdventureEngine* e) : engine_(e) {}
  Zel_AdventureEngine* Engine() override { return engine_; }

 private:
  Zel_AdventureEngine* engine_;
};

// The first command id of the current block, or "none".
std::string Current(const Zel_AdventureEngine& engine) {
  return engine.CurrentCommandBlock() ? engine.CurrentCommandBlock()->CommandList()[0]->UniversalData()->Id() : "none";
}

// Runs the jumps of the current block, as the engine does after its after-phase.
void EndBlock(Zel_AdventureEngine& engine) { engine.CurrentCommandBlock()->ExecuteEngineBlockAfter(); }

class StoryBlockJumps : public ::testing::Test {
 protected:
  // Blocks: 0 "*top" | 1 Message | 2 Jump *top | 3 "*loop" | 4 Jump *loop | 5 Jump to the end
  // | 6 Jump to a missing label | 7 end label.
  StoryBlockJumps() : engine([this] { return frame; }), manager(&engine) {
    StoryScriptBuilder b;
    b.Label("top").Command("Message").Jump("top").Label("loop").Jump("loop").Jump("__end__").Jump("nowhere");
    engine.SetCommandList(&manager, ParseScript(b.Build(), &manager));
  }
  engine::TestWorld world;
  int64_t frame = 1;
  Zel_AdventureEngine engine;
  FakeManager manager;
};

TEST_F(StoryBlockJumps, InOrderThenBackAndToTheEnd) {
  ASSERT_EQ(engine.CurrentCommandBlockList().size(), 8u);
  std::vector<std::string> order;
  EXPECT_TRUE(engine.NextCommand());
  order.push_back(Current(engine));
  EXPECT_TRUE(engine.NextCommand());
  order.push_back(Current(engine));
  EXPECT_TRUE(engine.NextCommand());
  order.push_back(Current(engine));  // the jump back
  EndBlock(engine);
  EXPECT_EQ(engine.lastJumpName(), "top");
  EXPECT_TRUE(engine.NextCommand());
  order.push_back(Current(engine));
  EXPECT_FALSE(engine.JumpWaitsForNextFrame());
  EXPECT_EQ(order, (std::vector<std::string>{"row_1", "row_2", "row_3", "row_1"}));

  // On to the jump to the end label: its block is the last, after which the script is over.
  while (Current(engine) != "row_6") ASSERT_TRUE(engine.NextCommand());
  EndBlock(engine);
  EXPECT_TRUE(engine.NextCommand());
  EXPECT_EQ(Current(engine), "jump_*__end__");
  EXPECT_FALSE(engine.NextCommand());
  EXPECT_EQ(Current(engine), "none");
}

TEST_F(StoryBlockJumps, SecondJumpToTheSameBlockInOneFrameGoesOnInOrder) {
  while (Current(engine) != "row_5") ASSERT_TRUE(engine.NextCommand());  // Jump *loop
  EndBlock(engine);
  EXPECT_TRUE(engine.NextCommand());
  EXPECT_EQ(Current(engine), "row_4");
  ASSERT_TRUE(engine.NextCommand());
  EXPECT_EQ(Current(engine), "row_5");
  EndBlock(engine);  // the same block again, in the same frame: dropped
  EXPECT_TRUE(engine.NextCommand());
  EXPECT_EQ(Current(engine), "row_6");
  EXPECT_EQ(engine.JumpBlock(), nullptr);
}

TEST_F(StoryBlockJumps, ASecondJumpInOneFrameWaitsForTheNextFrame) {
  while (Current(engine) != "row_3") ASSERT_TRUE(engine.NextCommand());  // Jump *top
  EndBlock(engine);
  ASSERT_TRUE(engine.NextCommand());
  EXPECT_FALSE(engine.JumpWaitsForNextFrame());
  // Another block jumps in the same frame: taken, but its block starts next frame.
  engine.Jump("loop");
  ASSERT_TRUE(engine.NextCommand());
  EXPECT_EQ(Current(engine), "row_4");
  EXPECT_TRUE(engine.JumpWaitsForNextFrame());
  // A frame later the same jump is an ordinary one.
  ++frame;
  engine.Jump("top");
  ASSERT_TRUE(engine.NextCommand());
  EXPECT_EQ(Current(engine), "row_1");
  EXPECT_FALSE(engine.JumpWaitsForNextFrame());
}

TEST_F(StoryBlockJumps, AMissingLabelGoesOnInOrderAndIsLogged) {
  while (Current(engine) != "row_7") ASSERT_TRUE(engine.NextCommand());
  EndBlock(engine);
  EXPECT_EQ(engine.JumpBlock(), nullptr);
  EXPECT_TRUE(world.LogContains("row_7 Jump Arg1: no label \"*nowhere\""));
  EXPECT_TRUE(engine.NextCommand());
  EXPECT_EQ(Current(engine), "jump_*__end__");
  EXPECT_FALSE(engine.Jump("nowhere"));
}

}  // namespace
}  // namespace Zel::Adventure
