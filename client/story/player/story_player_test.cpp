// The story player: a scene's run from start to end, refused and failed starts, outside jumps,
// script errors caught at the command, the block runner's frames, auto mode and the see lines.
// The scripts use only rows that end at once whatever the other areas build ("Block", labels,
// jumps), so these tests time the player alone.
#include <gtest/gtest.h>

#include "client/story/player/ludra_adventure_command_outside_jump.h"
#include "client/story/testing/story_play_testing.h"
#include "client/story/script/story_script_error.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "tools/story/story_script_builder.h"

namespace Ludra {
namespace {

using namespace Zel::Adventure;
using testing::StoryWorld;

struct EndResult {
  int calls = 0;
  std::string error;
};

LudraAdventureManager::EndCallback Recorder(EndResult* result) {
  return [result](const std::string& error) {
    ++result->calls;
    result->error = error;
  };
}

// Two labels jumping to each other with nothing waiting: a scene that runs until stopped.
std::string LoopScript() { return StoryScriptBuilder().Label("a").Jump("b").Label("b").Jump("a").Build(); }

TEST(StoryPlayManager, TemplateLayoutAndCameras) {
  StoryWorld w;
  auto* manager = LudraAdventureManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(LudraAdventureManager::Instance(), manager);  // one per process
  ASSERT_NE(manager->Camera(), nullptr);
  EXPECT_EQ(manager->Camera()->depth, 55);
  EXPECT_EQ(manager->FrontCamera()->depth, 56);
  EXPECT_EQ(manager->Canvas()->sizeDelta(), (engine::Vector2{1334, 750}));
  EXPECT_NE(dynamic_cast<LudraAdventureInputManager*>(manager->InputManager()), nullptr);
  EXPECT_NE(manager->UIManager(), nullptr);
  EXPECT_NE(manager->GraphicManager(), nullptr);
  EXPECT_NE(manager->ColorMaskManager(), nullptr);
  EXPECT_NE(manager->PositionManager(), nullptr);
  EXPECT_EQ(manager->PositionManager(), manager->PositionManager());
  EXPECT_FALSE(manager->AdventureObject()->activeSelf());  // the screen shows only while a scene runs

  engine::GameObject* standard = engine::InstantiateTemplate(std::string(Zel_AdventureManagerStandard::PrefabPath));
  ASSERT_NE(standard, nullptr);
  auto* framework = standard->GetComponent<Zel_AdventureManagerStandard>();
  ASSERT_NE(framework, nullptr);
  EXPECT_NE(framework->UIManager()->MainTextManager(), nullptr);
  EXPECT_NE(framework->GraphicManager()->BackgroundManager(), nullptr);
  EXPECT_EQ(framework->Canvas()->sizeDelta(), (engine::Vector2{1334, 750}));
}

TEST(StoryPlayManager, PlaysToTheEndOnceAndClearsTheScenesTables) {
  StoryWorld w;
  w.Write("story/plain.csv", StoryScriptBuilder().Command("Block").Command("Block").Build());
  auto* manager = LudraAdventureManager::Instance();
  manager->InitilizeAdventure(true, "", false);
  manager->AddOutsideJump("k", "*a");
  manager->UpdateAdventureObject("chapter_value", std::string("1"));
  EndResult end;
  manager->StartAdventure("story/plain", Recorder(&end));
  EXPECT_TRUE(manager->IsAdventureRunning());
  EXPECT_TRUE(manager->AdventureObject()->activeSelf());
  ASSERT_TRUE(w.world().TickUntil([&] { return end.calls > 0; }, 60));
  w.world().Ticks(3);
  EXPECT_EQ(end.calls, 1);
  EXPECT_EQ(end.error, "");
  EXPECT_FALSE(manager->IsAdventureRunning());
  EXPECT_FALSE(manager->AdventureObject()->activeSelf());
  EXPECT_TRUE(manager->OutsideJumpDictionary().empty());
  EXPECT_FALSE(manager->GetAdventureObject<std::string>("chapter_value").has_value());
  EXPECT_TRUE(w.world().LogContains("LudraAdventureManager GetAdventureObject None ContainsKey"));
  EXPECT_EQ(w.lines().back().substr(w.lines().back().find(' ') + 1), "see: story end");
}

// The managers are set up in order, UI, input, graphic, colour mask, when a scene begins and
// again when it ends; the framework's ready manager reads scripts plainly.
struct SetUpLog {
  std::vector<std::string> calls;
};
SetUpLog* gSetUps = nullptr;
class UIProbe : public Zel_AdventureUIManager {
 public:
  void SetUp(Zel_IAdventureManager* m) override {
    gSetUps->calls.push_back("ui");
    Zel_AdventureUIManager::SetUp(m);
  }
};
class InputProbe : public Zel_AdventureInputManager {
 public:
  void SetUp(Zel_IAdventureManager* m) override {
    gSetUps->calls.push_back("input");
    Zel_AdventureInputManager::SetUp(m);
  }
};
class GraphicProbe : public Zel_AdventureGraphicManager {
 public:
  void SetUp(Zel_IAdventureManager* m) override {
    gSetUps->calls.push_back("graphic");
    Zel_AdventureGraphicManager::SetUp(m);
  }
};
class MaskProbe : public Zel_AdventureColorMaskManager {
 public:
  void SetUp(Zel_IAdventureManager* m) override {
    gSetUps->calls.push_back("mask");
    Zel_AdventureColorMaskManager::SetUp(m);
  }
};

TEST(StoryPlayManager, ManagersSetUpInOrderAtBeginAndEnd) {
  StoryWorld w;
  SetUpLog log;
  gSetUps = &log;
  auto& parts = ZelAdventureSceneParts();
  auto under = [](const AdventureSceneTree& tree, const char* name) {
    return engine::GameObject::Create(name, tree.root->transform());
  };
  parts.UIManager = [&](const AdventureSceneTree& t) -> Zel_AdventureUIManagerBase* {
    return under(t, "ui")->AddComponent<UIProbe>();
  };
  parts.InputManager = [&](const AdventureSceneTree& t) -> Zel_AdventureInputManagerBase* {
    return under(t, "input")->AddComponent<InputProbe>();
  };
  parts.GraphicManager = [&](const AdventureSceneTree& t) -> Zel_AdventureGraphicManagerBase* {
    return under(t, "graphic")->AddComponent<GraphicProbe>();
  };
  parts.ColorMaskManager = [&](const AdventureSceneTree& t) -> Zel_AdventureColorMaskManagerBase* {
    return under(t, "mask")->AddComponent<MaskProbe>();
  };
  // The framework loader: block markers are ordinary rows, so "#block_1" is an unknown keyword.
  w.Write("story/plain.csv", StoryScriptBuilder().Command("Text").BlockBegin("1").Command("Wait").Build());
  auto* manager =
      engine::InstantiateTemplate(std::string(Zel_AdventureManagerStandard::PrefabPath))->GetComponent<Zel_AdventureManager>();
  EndResult end;
  manager->StartAdventure("story/plain", Recorder(&end));
  EXPECT_EQ(log.calls, (std::vector<std::string>{"ui", "input", "graphic", "mask"}));
  ASSERT_TRUE(w.world().TickUntil([&] { return end.calls > 0; }, 30));
  EXPECT_EQ(log.calls, (std::vector<std::string>{"ui", "input", "graphic", "mask", "ui", "input", "graphic", "mask"}));
  EXPECT_EQ(end.error, "");
  EXPECT_TRUE(w.world().LogContains("row_2 #block_1: unknown keyword"));
  gSetUps = nullptr;
}

// Refused while running: the caller hears the error (logged), the running scene keeps its
// objects, outside jumps and skip listener and goes on until stopped.
TEST(StoryPlayManager, RefusedStartLeavesTheRunningSceneWhole) {
  StoryWorld w;
  w.Write("story/loop.csv", LoopScript());
  auto* manager = LudraAdventureManager::Instance();
  manager->InitilizeAdventure(false, "", false);
  manager->AddOutsideJump("k", "*a");
  manager->UpdateAdventureObject("obj", 7);
  EndResult first, second;
  manager->StartAdventure("story/loop", Recorder(&first));
  w.world().Ticks(10);
  manager->StartAdventure("story/loop", Recorder(&second));
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.error, "Adventure still running!");
  EXPECT_TRUE(w.world().LogContains("adv end errorMessage=Adventure still running!"));
  EXPECT_EQ(manager->OutsideJumpDictionary().size(), 1u);
  EXPECT_EQ(manager->GetAdventureObject<int>("obj"), 7);
  w.world().Ticks(5);
  EXPECT_TRUE(manager->IsAdventureRunning());
  EXPECT_EQ(first.calls, 0);

  manager->StopAdventure();
  w.world().Ticks(2);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(first.error, "");  // a stop ends normally
  EXPECT_FALSE(manager->IsAdventureRunning());
}

// A script that gives no list ends the scene at once with the parse error; the end steps run
// and the next start plays.
TEST(StoryPlayManager, ParseFailureEndsTheSceneAndTheNextStartPlays) {
  StoryWorld w;
  w.Write("story/bad.csv", StoryScriptBuilder().VersionCell("x").Command("Message").Build());
  w.Write("story/good.csv", StoryScriptBuilder().Command("Block").Build());
  auto* manager = LudraAdventureManager::Instance();
  for (const char* key : {"story/bad", "story/missing"}) {
    EndResult end;
    manager->StartAdventure(key, Recorder(&end));
    ASSERT_TRUE(w.world().TickUntil([&] { return end.calls > 0; }, 30)) << key;
    EXPECT_EQ(end.error, std::string("Command Parse Failed. resourceValue : ") + key);
    EXPECT_TRUE(w.world().LogContains(std::string("adv end errorMessage=Command Parse Failed. resourceValue : ") + key));
    EXPECT_FALSE(manager->IsAdventureRunning());
    EXPECT_FALSE(manager->AdventureObject()->activeSelf());
  }
  EndResult good;
  manager->StartAdventure("story/good", Recorder(&good));
  ASSERT_TRUE(w.world().TickUntil([&] { return good.calls > 0; }, 30));
  EXPECT_EQ(good.error, "");
}

// A row that fails while it runs (a tween of a view that does not exist) ends its phase, the
// scene plays on to its end without an error, and the next start plays.
TEST(StoryCommandErrors, ARunningRowsErrorEndsItsPhaseAndTheSceneGoesOn) {
  StoryWorld w;
  w.Write("story/tween.csv", StoryScriptBuilder().Command("Scale", {{"Arg1", "nobody"}, {"Arg2", "2"}}).Command("Block").Build());
  auto* manager = LudraAdventureManager::Instance();
  std::vector<std::string> started;
  manager->Engine()->CommandBlockStartEvent.Add(
      [&](Zel_AdventureCommandBlock& block) { started.push_back(block.CommandList()[0]->UniversalData()->Id()); });
  for (int scene = 0; scene < 2; ++scene) {
    EndResult end;
    manager->StartAdventure("story/tween", Recorder(&end));
    ASSERT_TRUE(w.world().TickUntil([&] { return end.calls > 0; }, 30)) << scene;
    EXPECT_EQ(end.error, "");
    EXPECT_FALSE(manager->InputManager()->IsLocked());
  }
  EXPECT_EQ(started, (std::vector<std::string>{"row_1", "jump_*__end__", "row_1", "jump_*__end__"}));
  int logged = 0;
  for (const auto& entry : w.world().logs())
    logged += entry.text.find("row_1 Scale Arg1: no view named \"nobody\"") != std::string::npos;
  EXPECT_EQ(logged, 2);  // once per scene
}

// Counts the blocks the running scene starts, per frame.
struct BlockCounter {
  std::map<int64_t, int> perFrame;
  void Attach(LudraAdventureManager* manager) {
    manager->Engine()->CommandBlockStartEvent.Add([this](Zel_AdventureCommandBlock&) { ++perFrame[engine::Time::frameCount()]; });
  }
};

// Two labels jumping to each other loop once a frame (their second jump within a frame waits
// for the next), never for ever within one frame.
TEST(StoryEngineRun, TwoBlockLoopRunsOnceAFrame) {
  StoryWorld w;
  w.Write("story/loop.csv", LoopScript());
  auto* manager = LudraAdventureManager::Instance();
  BlockCounter counter;
  counter.Attach(manager);
  EndResult end;
  manager->StartAdventure("story/loop", Recorder(&end));
  w.world().Ticks(20);
  ASSERT_GE(counter.perFrame.size(), 10u);
  auto last = std::prev(counter.perFrame.end());
  for (auto it = std::next(counter.perFrame.begin()); it != last; ++it)
    EXPECT_EQ(it->second, 4) << "frame " << it->first;  // "*a", its jump, "*b", its jump
  manager->StopAdventure();
  w.world().Tick();
  EXPECT_EQ(end.calls, 1);
}

// Outside jumps: a key in the table jumps to its label; one not in it is logged and play goes
// on in order.
TEST(StoryEngineRun, OutsideJumpByTableAndAMissingKey) {
  StoryWorld w;
  StoryScriptBuilder b;
  b.Command("OutsideJump", {{"Arg1", "skipIntro"}})
      .Command("Block", {{"Text", "intro"}})
      .Label("main")
      .Command("OutsideJump", {{"Arg1", "nope"}})
      .Command("Block", {{"Text", "after"}});
  w.Write("story/outside.csv", b.Build());
  auto* manager = LudraAdventureManager::Instance();
  std::vector<std::string> started;
  manager->Engine()->CommandBlockStartEvent.Add(
      [&](Zel_AdventureCommandBlock& block) { started.push_back(block.CommandList()[0]->UniversalData()->Id()); });
  manager->InitilizeAdventure(false, "", false);
  manager->AddOutsideJump("skipIntro", "*main");
  manager->AddOutsideJump("skipIntro", "*elsewhere");  // a present key keeps its first value
  EndResult end;
  manager->StartAdventure("story/outside", Recorder(&end));
  ASSERT_TRUE(w.world().TickUntil([&] { return end.calls > 0; }, 30));
  EXPECT_EQ(started, (std::vector<std::string>{"row_1", "row_3", "row_4", "row_5", "jump_*__end__"}));
  EXPECT_TRUE(w.world().LogContains("row_4 OutsideJump Arg1: no outside jump \"nope\""));
}

// A command that locks the input and then fails: its phase ends, the lock is released, one
// line is logged, and the next block runs and takes taps.
class FailingCommand : public Zel_AdventureCommand {
 public:
  explicit FailingCommand(bool failInPrev) : failInPrev_(failInPrev) {}
  std::string CommandName() const override { return "Failing"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::InputWait; }
  std::string ClassName() const override { return "FailingCommand"; }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<FailingCommand>(*this); }
  engine::Steps OnExecutePrev() override {
    LockInput();
    co_yield engine::NextFrame{};
    if (failInPrev_) throw StoryScriptError("Arg1", "not a number: x");
  }
  engine::Steps OnExecute() override {
    IsInputEnable = true;
    co_yield engine::NextFrame{};
    RequireGraphicManager();  // the test's manager has none
    co_yield engine::NextFrame{};
  }

 private:
  bool failInPrev_;
};

class TapCommand : public Zel_AdventureCommand {
 public:
  std::string CommandName() const override { return "Tap"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::InputWait; }
  std::string ClassName() const override { return "TapCommand"; }
  int taps = 0;

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<TapCommand>(); }
  engine::Steps OnExecute() override {
    IsInputEnable = true;
    while (taps == 0) co_yield engine::NextFrame{};
  }
  void OnInput() override { ++taps; }
};

class InputOnlyManager : public Zel_IAdventureManager {
 public:
  InputOnlyManager() {
    engine::GameObject* g = engine::GameObject::Create("input");
    input = g->AddComponent<Zel_AdventureInputManager>();
    input->SetUp(this);
  }
  Zel_AdventureEngine* Engine() override { return &engine; }
  Zel_AdventureInputManagerBase* InputManager() override { return input.get(); }
  Zel_AdventureEngine engine;
  engine::Ref<Zel_AdventureInputManager> input;
};

std::shared_ptr<Zel_AdventureCommand> Made(const Zel_AdventureCommand& prototype, Zel_IAdventureManager* manager,
                                           const std::string& id) {
  auto command = prototype.Create(manager);
  command->Initialize(std::make_shared<Zel_AdventureUniversalData>(id, std::vector<std::string>{"Command"},
                                                                   std::vector<std::string>{prototype.CommandName()}));
  return command;
}

TEST(StoryCommandErrors, APhaseErrorEndsThePhaseReleasesTheLockAndTheSceneGoesOn) {
  for (bool failInPrev : {true, false}) {
    engine::TestWorld world;
    InputOnlyManager manager;
    auto failing = Made(FailingCommand(failInPrev), &manager, "row_1");
    auto tap = Made(TapCommand(), &manager, "row_2");
    engine::Steps run = manager.engine.Start(&manager, {failing, tap});
    int frames = 0;
    while (frames < 10 && run.MoveNext()) {
      ++frames;
      world.Tick();
      manager.input->InputNext();
    }
    EXPECT_LT(frames, 10) << failInPrev;
    EXPECT_FALSE(manager.input->IsLocked());
    EXPECT_EQ(static_cast<TapCommand*>(tap.get())->taps, 1);
    EXPECT_FALSE(failing->IsPrevExecuting() || failing->IsExecuting());
    const std::string expected = failInPrev ? "row_1 Failing Arg1: not a number: x (prev)"
                                            : "row_1 Failing: the story manager has no graphic manager (execute)";
    int count = 0;
    for (const auto& entry : world.logs()) count += entry.text.find(expected) != std::string::npos;
    EXPECT_EQ(count, 1) << expected;
  }
}

// The lock owner id: class, row id and a GUID, stable for the command, different between two
// commands of rows with the same id.
TEST(StoryCommandIdentity, ClassAndUniqueIdIsStableAndUnique) {
  engine::TestWorld world;
  InputOnlyManager manager;
  auto a = Made(TapCommand(), &manager, "row_4");
  auto b = Made(TapCommand(), &manager, "row_4");
  const std::string id = a->ClassAndUniqueId();
  EXPECT_EQ(a->ClassAndUniqueId(), id);
  EXPECT_NE(b->ClassAndUniqueId(), id);
  ASSERT_EQ(id.size(), std::string("TapCommand_row_4_").size() + 36);
  EXPECT_TRUE(id.starts_with("TapCommand_row_4_"));
  for (size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[std::string("TapCommand_row_4_").size() + dash], '-');
}

// The runner: a block whose phases all end at once costs no frame; taps reach a block only in
// its main phase; locks stack and drop taps.
TEST(StoryEngineRun, InstantBlocksInOneFrameAndTapsOnlyInTheMainPhase) {
  engine::TestWorld world;
  InputOnlyManager manager;
  LudraAdventureCommandParser parser(&manager);
  StoryScriptBuilder b;
  b.Command("Block").Command("Block").Command("*x").Command("Block");
  LudraAdventureResourceLoader loader;
  AdventureCommandList commands = parser.Parse(loader.ParseStringData(b.Build(), ""));
  auto tap = Made(TapCommand(), &manager, "row_9");
  commands.insert(commands.begin(), tap);
  int starts = 0;
  manager.engine.CommandBlockStartEvent.Add([&](Zel_AdventureCommandBlock&) { ++starts; });
  engine::Steps run = manager.engine.Start(&manager, commands);
  EXPECT_TRUE(run.MoveNext());  // waits for the tap
  EXPECT_EQ(starts, 1);
  manager.input->LockInput("a");
  manager.input->LockInput("b");
  manager.input->UnlockInput("a");
  manager.input->InputNext();  // dropped: "b" still holds the input
  EXPECT_TRUE(run.MoveNext());
  manager.input->UnlockInput("b");
  manager.input->InputNext();
  EXPECT_FALSE(run.MoveNext());  // every later block ends at once, in this frame
  EXPECT_EQ(starts, 6);
  EXPECT_FALSE(manager.engine.IsPlaying());
  manager.input->InputNext();  // no block is bound any more
  EXPECT_EQ(static_cast<TapCommand*>(tap.get())->taps, 1);
}

// ---- auto mode --------------------------------------------------------------------------------

class AutoProbe : public IAdventureAutoModeCommand {
 public:
  explicit AutoProbe(float wait) : wait_(wait) {}
  bool IsAutoModeFinish() override { return finished; }
  float GetLastCommandEndWaitTime() override { return wait_; }
  bool finished = false;

 private:
  float wait_;
};

// The frames (of 0.25 s) from the call at which every command is finished until the wait ends.
int FramesUntilAutoEnds(StoryWorld& w, LudraAdventureManager* manager) {
  for (int frame = 0; frame < 40; ++frame) {
    if (manager->IsFinishAutoModeWaitTime()) return frame;
    w.world().Tick(0.25);
  }
  return -1;
}

TEST(StoryAutoModeWait, MessageVoiceAndNone) {
  StoryWorld w;
  auto* manager = LudraAdventureManager::Instance();
  struct Case {
    const char* name;
    std::vector<float> waits;  // the commands; the first finishes first, the last last
    int frames;
  };
  const std::vector<Case> cases = {
      {"a message fully shown: 2 s", {2}, 8},
      {"a voice ending after the message: 0.5 s", {2, 0.5f}, 2},
      {"a message ending after the voice: 2 s", {0.5f, 2}, 8},
      {"no auto-mode command (Input alone): 0.5 s", {}, 2},
  };
  for (const auto& c : cases) {
    manager->InitializeAutoModeInput();
    std::vector<std::unique_ptr<AutoProbe>> probes;
    for (float wait : c.waits) {
      probes.push_back(std::make_unique<AutoProbe>(wait));
      manager->AddAutoModeInputCommand(probes.back().get());
    }
    for (auto& probe : probes) {
      EXPECT_FALSE(manager->IsFinishAutoModeWaitTime()) << c.name;
      w.world().Tick(0.25);
      probe->finished = true;
    }
    EXPECT_EQ(FramesUntilAutoEnds(w, manager), c.frames) << c.name;
  }
  // A page turn resets the count; a new block starts from 0.
  manager->InitializeAutoModeInput();
  AutoProbe message(2);
  manager->AddAutoModeInputCommand(&message);
  EXPECT_FALSE(manager->IsFinishAutoModeWaitTime());
  message.finished = true;
  for (int i = 0; i < 6; ++i) {
    EXPECT_FALSE(manager->IsFinishAutoModeWaitTime());
    w.world().Tick(0.25);
  }
  manager->ResetAutoModeWaitTime();
  EXPECT_EQ(FramesUntilAutoEnds(w, manager), 8);
  EXPECT_FLOAT_EQ(manager->AutoModeCommandEndWaitTime(), 2);
}

TEST(StoryAutoModeWait, ABlockStartClearsTheWait) {
  StoryWorld w;
  w.Write("story/two.csv", StoryScriptBuilder().Command("Block").Command("Block").Build());
  auto* manager = LudraAdventureManager::Instance();
  AutoProbe probe(2);
  manager->AddAutoModeInputCommand(&probe);
  EndResult end;
  manager->StartAdventure("story/two", Recorder(&end));
  ASSERT_TRUE(w.world().TickUntil([&] { return end.calls > 0; }, 30));
  // Every block start emptied the lists, so nothing is waited for any more: 0.5 s.
  w.world().Tick(0.25);
  EXPECT_EQ(FramesUntilAutoEnds(w, manager), 2);
}

TEST(StoryPlaySeeLog, AutoSkipAndEndLines) {
  StoryWorld w;
  w.Write("story/plain.csv", StoryScriptBuilder().Command("Block").Build());
  auto* manager = LudraAdventureManager::Instance();
  manager->InitilizeAdventure(true, "", false);
  manager->SetIsAutoFlag(true);
  manager->SetIsAutoFlag(true);  // no change, no line
  manager->SetSkipButtionActive(true);
  EndResult end;
  manager->StartAdventure("story/plain", Recorder(&end));
  ASSERT_TRUE(w.world().TickUntil([&] { return end.calls > 0; }, 30));
  std::vector<std::string> kinds;
  for (const auto& line : w.lines()) kinds.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(kinds, (std::vector<std::string>{"see: auto on", "see: skip on", "see: skip off", "see: story end"}));
}

// Every line the observer writes, in the see-log's form.
TEST(StoryPlaySeeLog, EveryLineForm) {
  engine::TestWorld world;
  std::vector<std::string> lines;
  StorySeeLog log([&](const std::string& line) { lines.push_back(line); });
  StorySee::Name("Aria");
  StorySee::Message("Hello, \"you\"");
  StorySee::Overlay("Night falls");
  StorySee::Choice({"Yes", "No"});
  StorySee::Chose("No");
  StorySee::Stage(StoryStageKind::Background, "bg_1_1", StoryStageChange::In);
  StorySee::Stage(StoryStageKind::Still, "still_001", StoryStageChange::Gone);
  StorySee::Stage(StoryStageKind::Picture, "pic_3", StoryStageChange::Out);
  StorySee::Stage(StoryStageKind::Narration, "cap", StoryStageChange::In);
  StorySee::Mask(0, 0, 0, 255);
  StorySee::MovieStarts("9");
  StorySee::MovieEnds("9");
  StorySee::Skip(true);
  StorySee::Auto(false);
  StorySee::Log(3);
  StorySee::StoryEnd("");
  StorySee::StoryEnd("Command Parse Failed. resourceValue : x");
  EXPECT_EQ(lines, (std::vector<std::string>{"see: name \"Aria\"", "see: message \"Hello, \"you\"\"",
                                             "see: overlay \"Night falls\"", "see: choice \"Yes\" | \"No\"", "see: chose \"No\"",
                                             "see: background bg_1_1 in", "see: still still_001 gone", "see: picture pic_3 out",
                                             "see: narration cap in", "see: mask 0,0,0,255", "see: movie starts 9",
                                             "see: movie ends 9", "see: skip on", "see: auto off", "see: log 3", "see: story end",
                                             "see: story end Command Parse Failed. resourceValue : x"}));
  // An observer gone hears nothing more.
  {
    StorySeeLog second([&](const std::string& line) { lines.push_back("2 " + line); });
    StorySee::Log(1);
  }
  StorySee::Log(2);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"see: log 1", "2 see: log 1", "see: log 2"}));
}

}  // namespace
}  // namespace Ludra
