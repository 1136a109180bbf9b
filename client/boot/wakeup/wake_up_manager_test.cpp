/*
 * Runs the wake-up manager over scripted levels and checks which levels started, in what order,
 * and what the end callback was told. The fixture registers a maker for level values 1 to 8; the
 * levels write their starts and ends into one shared log, while the modal and screen hooks fill
 * vectors of their own. A test starts a run, ticks the world so that the steps advance, and then
 * compares these records. A test that needs a failure, a screen or a long wait registers a new
 * maker for that level before it starts the run.
 */
#include <gtest/gtest.h>

#include "client/boot/wakeup/wake_up_manager.h"
#include "engine/test_world.h"

using namespace Ludra;
using Level = WakeUpManager::Level;

namespace {

// A level that takes `steps` frames and then reports what it was told to.
struct ScriptedLevel : WakeUpProcessBase {
  // Not owned: it points at the fixture's log, so a level must not write once the fixture is gone.
  std::vector<std::string>* log;
  std::string name;
  int steps;
  bool result;
  WakeUpScreen screen;
  ScriptedLevel(std::vector<std::string>* l, std::string n, int s, bool r, WakeUpScreen sc)
      : log(l), name(std::move(n)), steps(s), result(r), screen(sc) {}
  void OnStartProcess() override { log->push_back(name + ":start"); }
  void OnEndProcess() override { log->push_back(name + ":end"); }
  engine::Steps ExecuteTask(Callback cb) override {
    // With steps = 2 the body yields twice and reports when it is resumed after the second yield;
    // with 0 it reports without waiting.
    for (int i = 0; i < steps; ++i) co_yield nullptr;
    cb(result, screen);
  }
};

struct WakeUpFixture : ::testing::Test {
  engine::TestWorld w;
  std::vector<std::string> log;
  std::vector<bool> modal;
  std::vector<WakeUpScreen> moves;
  WakeUpManager* m = nullptr;
  void SetUp() override {
    m = WakeUpManager::Instance();
    WakeUpManager::ModalLayer() = [this](bool on) { modal.push_back(on); };
    WakeUpManager::ScreenMove() = [this](WakeUpScreen s) { moves.push_back(s); };
    for (int i = 1; i <= 8; ++i) Script(static_cast<Level>(i), 2, true);
  }
  void Script(Level l, int steps, bool result, WakeUpScreen screen = kWakeUpScreenNone) {
    // The maker runs after Script has returned, so the arguments are captured by value.
    WakeUpManager::SetProcessFactory(l, [this, l, steps, result, screen] {
      return std::make_unique<ScriptedLevel>(&log, WakeUpManager::LevelName(l), steps, result, screen);
    });
  }
  std::vector<std::string> Starts() const {
    std::vector<std::string> out;
    // ":start" has six characters, so "Logger:start" (12) gives "Logger". The size test also keeps
    // the subtraction from going below zero on short entries.
    for (auto& s : log)
      if (s.size() > 6 && s.substr(s.size() - 6) == ":start") out.push_back(s.substr(0, s.size() - 6));
    return out;
  }
};

using WakeUpManagerRuns = WakeUpFixture;

TEST_F(WakeUpManagerRuns, HalvesRunTheirLevelsInOrderOneStepPerFrame) {
  std::vector<bool> results;
  m->StartWakeUpExcludeFirstDownload([&](bool r) { results.push_back(r); });
  EXPECT_TRUE(m->IsRunning());
  // Read before any tick: the layer must go up inside the start call itself.
  EXPECT_EQ(modal, std::vector<bool>{true});
  w.Ticks(40);
  EXPECT_EQ(Starts(), (std::vector<std::string>{"ManageRegist", "PlatformGametServicesLogin", "MasterDataCheck", "ResourceCheck",
                                                "CueSheetLoad", "Logger"}));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(modal, (std::vector<bool>{true, false}));
  EXPECT_FALSE(m->IsRunning());

  for (auto [step, want] : std::vector<std::pair<int32_t, std::vector<std::string>>>{{790, {"FirstDownload", "InputName"}},
                                                                                     {1000, {"FirstDownload"}}}) {
    log.clear();
    WakeUpManager::TutorialStepSource() = [s = step] { return s; };
    // The end callback is null here, so the outcome is read from the log alone.
    m->StartWakeUpOnlyFirstDownload(nullptr);
    w.Ticks(20);
    EXPECT_EQ(Starts(), want) << step;
  }
}

TEST_F(WakeUpManagerRuns, SecondStartGetsFalseAtOnceAndTheFirstGoesOn) {
  std::vector<std::string> ends;
  m->StartWakeUpOnlyCueSheetLoad([&](bool r) { ends.push_back(std::string("first:") + (r ? "true" : "false")); });
  m->StartWakeUp([&](bool r) { ends.push_back(std::string("second:") + (r ? "true" : "false")); });
  // No tick has passed yet, so the refused run must be answered inside its own start call while
  // the first one is still pending.
  EXPECT_EQ(ends, std::vector<std::string>{"second:false"});
  w.Ticks(10);
  EXPECT_EQ(ends, (std::vector<std::string>{"second:false", "first:true"}));
  EXPECT_TRUE(w.LogContains("すでにプロセスは起動中"));
}

TEST_F(WakeUpManagerRuns, StopsAtAFailureOrAScreenAndMarkersAloneEndFalse) {
  struct Case {
    const char* name;
    bool result;
    WakeUpScreen screen;
    std::vector<std::string> ran;
    bool end;
    std::vector<WakeUpScreen> moves;
  } cases[] = {
      {"failure", false, kWakeUpScreenNone, {"ManageRegist", "PlatformGametServicesLogin", "MasterDataCheck"}, false, {}},
      {"screen", true, 7, {"ManageRegist", "PlatformGametServicesLogin", "MasterDataCheck"}, true, {7}},
  };
  for (auto& c : cases) {
    log.clear();
    moves.clear();
    Script(Level::MasterDataCheck, 1, c.result, c.screen);
    // Starts as the opposite of the expected end, so a callback that never comes fails the check.
    bool got = !c.end;
    m->StartWakeUpExcludeFirstDownload([&](bool r) { got = r; });
    w.Ticks(30);
    EXPECT_EQ(Starts(), c.ran) << c.name;
    EXPECT_EQ(got, c.end) << c.name;
    EXPECT_EQ(moves, c.moves) << c.name;
  }
  modal.clear();
  bool got = true;
  // No tick follows: a list of markers alone must answer false inside the call, yet still raise
  // and lower the modal layer once.
  m->StartWakeUp({Level::None, Level::Complete}, [&](bool r) { got = r; });
  EXPECT_FALSE(got);
  EXPECT_EQ(modal, (std::vector<bool>{true, false}));
  EXPECT_EQ(m->GetProcess(static_cast<Level>(12)), nullptr);
  EXPECT_TRUE(w.LogContains("WakeUpProcessLevel TypeError"));
}

TEST_F(WakeUpManagerRuns, EndCallbackMayStartAgainAndResetDropsTheRun) {
  int runs = 0;
  // Captures itself by reference to start the next run from inside the end callback; the count
  // goes to 1 (start again), then 2 (stop).
  std::function<void(bool)> again = [&](bool) {
    if (++runs < 2) m->StartWakeUpOnlyCueSheetLoad(again);
  };
  m->StartWakeUpOnlyCueSheetLoad(again);
  w.Ticks(20);
  EXPECT_EQ(runs, 2);

  bool called = false;
  Script(Level::ManageRegist, 100, true);
  m->StartWakeUp([&](bool) { called = true; });
  w.Ticks(3);
  m->ResetWakeUp();
  EXPECT_FALSE(m->IsRunning());
  // The dropped run would have needed about 100 frames for its first level and two for each of the
  // others, so 200 ticks would have shown a late callback.
  w.Ticks(200);
  EXPECT_FALSE(called);
  // A level that never reports keeps the result false (and its end hook never runs).
  log.clear();
  WakeUpManager::SetProcessFactory(Level::Logger, [this] {
    struct Silent : ScriptedLevel {
      using ScriptedLevel::ScriptedLevel;
      engine::Steps ExecuteTask(Callback) override { co_yield nullptr; }
    };
    return std::make_unique<Silent>(&log, "Logger", 0, true, 0);
  });
  // Starts true, so the false below can only have come from the manager.
  bool result = true;
  m->StartWakeUp({Level::Logger}, [&](bool r) { result = r; });
  w.Ticks(5);
  EXPECT_FALSE(result);
  EXPECT_EQ(log, std::vector<std::string>{"Logger:start"});
}

}  // namespace
