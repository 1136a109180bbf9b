/*
 * Drives the presenter frame by frame with scripted behaviours and compares the order, and in one
 * test the frames, in which states run. Build registers a ScriptBehaviour for the states after
 * Wait; they write to one shared Trace and set the next state themselves. The tests then set a
 * first state, tick the world and read the trace. The last test lets InGameProgressRules choose
 * the states, so presenter and rules are exercised together over a three-wave battle.
 */
#include "client/battle/sequence/in_game_progress_presenter.h"

#include <gtest/gtest.h>

#include "client/battle/sequence/in_game_progress_rules.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

// Stamps a line with the current frame, such as "main StageInitialize@2", so that one comparison
// checks both order and timing.
struct Trace {
  std::vector<std::string> lines;
  void operator()(const std::string& s) { lines.push_back(s + "@" + std::to_string(engine::Time::frameCount())); }
};

// A behaviour that records its runs, waits some frames, then sets the next state it is told.
class ScriptBehaviour : public InGameBehaviourBase {
 public:
  ScriptBehaviour(InGameProgressBasePresenter* p, Progress own, Trace* t) : InGameBehaviourBase(p, own), t_(t) {}
  // Left empty, or returning no value, it sets no further state and the chain stops at this
  // behaviour.
  std::function<std::optional<Progress>()> next;
  int frames = 0;
  bool reportEnd = false;
  int handOverFrames = 0;

  engine::Steps BehaviourEnumerator(std::function<void()> end) override {
    (*t_)("main " + ProgressName(OwnProgress()));
    auto n = next ? next() : std::nullopt;
    // The next state is set before the frames are waited, so its change is queued while this
    // sequence still runs. This is how the tests show that the presenter holds a change back.
    if (n) _progressPresenter->BaseModel().SetProgress(*n);
    for (int i = 0; i < frames; ++i) co_yield engine::NextFrame{};
    if (reportEnd) end();
    (*t_)("end " + ProgressName(OwnProgress()));
  }
  engine::Steps OnChangeNextBehaviourEnumerator(Progress to) override {
    (*t_)("leave " + ProgressName(OwnProgress()) + "->" + ProgressName(to));
    for (int i = 0; i < handOverFrames; ++i) co_yield engine::NextFrame{};
  }

 private:
  Trace* t_;
};

class BattleSequenceProgress : public ::testing::Test {
 protected:
  // Must run before a test uses `behaviours`, which the factory fills. By default the factory
  // returns null for Wait, so the presenter registers its own wait behaviour, which writes no
  // trace lines.
  void Build(bool waitToo = false) {
    recorder = std::make_shared<SeamRecorder>();
    presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    presenter->Initialize(RecordingInGameSeams(recorder), [this, waitToo](InGameProgressBasePresenter* p, Progress s) {
      std::shared_ptr<InGameBehaviourBase> b;
      if (s != Progress::Wait || waitToo) {
        auto sb = std::make_shared<ScriptBehaviour>(p, s, &trace);
        behaviours[s] = sb;
        b = sb;
      }
      return b;
    });
  }
  // Keeps the main runs only and strips prefix and frame: in "main CommandWait@7" the '@' is at
  // index 16, so the 11 characters from index 5 give "CommandWait".
  std::vector<std::string> Mains() const {
    std::vector<std::string> out;
    for (const auto& l : trace.lines)
      if (l.rfind("main ", 0) == 0) out.push_back(l.substr(5, l.find('@') - 5));
    return out;
  }

  engine::TestWorld world;
  Trace trace;
  std::shared_ptr<SeamRecorder> recorder;
  InGameProgressBasePresenter* presenter = nullptr;
  std::map<Progress, std::shared_ptr<ScriptBehaviour>> behaviours;
};

TEST_F(BattleSequenceProgress, ChangesRunOneAtATimeHandOverFirst) {
  Build();
  behaviours[Progress::StageInitialize]->frames = 3;
  // Only this behaviour calls its end callback, so the listener below hears of one state although
  // three run.
  behaviours[Progress::StageInitialize]->reportEnd = true;
  behaviours[Progress::StageInitialize]->next = [] { return Progress::StageStartDirection; };
  behaviours[Progress::StageStartDirection]->handOverFrames = 2;
  behaviours[Progress::StageStartDirection]->next = [] { return Progress::WaveStartDirection; };
  std::vector<Progress> ended;
  presenter->OnBehaviourEnumeratorEndListener = [&](Progress p) { ended.push_back(p); };
  world.Tick();  // frame 1: nothing runs for Wait
  EXPECT_TRUE(trace.lines.empty());
  // Set after frame 1, so the runner picks it up in frame 2; with 3 frames to wait the sequence
  // ends in frame 5. StageStartDirection then starts and ends in frame 6. Its own change starts in
  // frame 7, and the hand-over of 2 frames puts the next main sequence in frame 9.
  presenter->BaseModel().SetProgress(Progress::StageInitialize);
  world.Ticks(12);
  // The change to StageStartDirection, queued in frame 2, waits for StageInitialize's sequence to
  // end in frame 5; the hand-over of the state being left runs before the new main sequence.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"main StageInitialize@2", "end StageInitialize@5",
                                                   "leave StageInitialize->StageStartDirection@6", "main StageStartDirection@6",
                                                   "end StageStartDirection@6", "leave StageStartDirection->WaveStartDirection@7",
                                                   "main WaveStartDirection@9", "end WaveStartDirection@9"}));
  EXPECT_EQ(ended, std::vector<Progress>{Progress::StageInitialize});
  auto* director = static_cast<RecordingCinemaDirector*>(presenter->Seams().Director.get());
  EXPECT_EQ(director->InGameBehaviour(), behaviours[Progress::WaveStartDirection].get());
  EXPECT_EQ(presenter->BaseModel().PrevProgress(), Progress::StageStartDirection);
}

TEST_F(BattleSequenceProgress, WaitRunsNothingAndAnUnregisteredStateIsLogged) {
  Build();
  EXPECT_TRUE(presenter->BaseModel().BehaviourDictionary.count(Progress::Wait));  // the built-in wait behaviour
  // With the entry gone, the change from Wait stops at the lookup: the message is logged and no
  // main sequence starts.
  presenter->BaseModel().BehaviourDictionary.erase(Progress::CommandWait);
  presenter->BaseModel().SetProgress(Progress::CommandWait);
  world.Ticks(3);
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_TRUE(world.LogContains("CommandWaitはBehaviourDictionaryに登録がない"));
}

// A battle of waves; each wave falls after its number of turns. Behaviours choose by the rules.
struct WaveScript {
  // Compared with the turn counted within the wave, not over the battle.
  int turnsToClear;
  bool boss = false;
};

TEST_F(BattleSequenceProgress, ThreeWaveSoloBattleWithABossLastWave) {
  Build();
  std::vector<WaveScript> waves{{2}, {1}, {2, true}};
  InGameBattleStanding s;
  s.QuestMaxWave = 3;
  int turnInWave = 0;
  // Makes a `next` that returns a fixed state, for steps where the rules have no choice to make.
  // The other lambdas capture the standing by reference and so decide on its values at the time
  // they run.
  auto set = [this](Progress p) { return [p] { return std::optional<Progress>(p); }; };
  behaviours[Progress::StageInitialize]->next = set(Progress::StageStartDirection);
  behaviours[Progress::StageStartDirection]->next = [&] { return InGameProgressRules::AfterStageStartDirection(s); };
  behaviours[Progress::WaveStartDirection]->next = [&] {
    // Waves count from 1 and the vector from 0, hence the minus one.
    s.IsBossWave = waves[s.Wave - 1].boss;
    turnInWave = 1;
    return InGameProgressRules::AfterWaveStartDirection(s).Next;
  };
  behaviours[Progress::BossStageStartDirection]->next = [&] { return InGameProgressRules::AfterBossStageStartDirection(s).Next; };
  behaviours[Progress::TurnStartDirection]->next = set(Progress::CommandWait);
  behaviours[Progress::CommandWait]->next = set(Progress::CommandDecide);
  behaviours[Progress::CommandDecide]->next = [&] {
    // Wave 1 needs 2 turns: 1 >= 2 is false, so a turn start follows; in turn 2 the test holds and
    // the next wave is set up.
    s.IsEnemyAnnihilation = turnInWave >= waves[s.Wave - 1].turnsToClear;
    return std::optional<Progress>(Progress::CommandDirection);
  };
  behaviours[Progress::CommandDirection]->next = [&] {
    // The rule is asked before the count goes up, as the enemies' fate was settled for the turn
    // just played.
    auto n = InGameProgressRules::AfterCommandDirection(s).Next;
    ++turnInWave;
    return n;
  };
  behaviours[Progress::NextWaveInitialize]->next = [&] {
    ++s.Wave;
    s.IsEnemyAnnihilation = false;
    return std::optional<Progress>(Progress::WaveStartDirection);
  };
  presenter->BaseModel().SetProgress(Progress::StageInitialize);
  // The model shows StageClearDirection as soon as it is set, before that behaviour has run, so
  // the trace is checked as well. No `next` is scripted for it, and the battle rests there.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return presenter->BaseModel().CurrentProgress() == Progress::StageClearDirection && trace.lines.size() > 0 &&
               Mains().back() == "StageClearDirection";
      },
      500));
  EXPECT_EQ(Mains(),
            (std::vector<std::string>{
                "StageInitialize",    "StageStartDirection", "WaveStartDirection", "CommandWait",
                "CommandDecide",      "CommandDirection",  // wave 1, turn 1: no turn start
                "TurnStartDirection", "CommandWait",         "CommandDecide",      "CommandDirection",  // turn 2 clears it
                "NextWaveInitialize", "WaveStartDirection",  "CommandWait",        "CommandDecide",
                "CommandDirection",   "NextWaveInitialize",  "WaveStartDirection", "BossStageStartDirection",  // the boss wave
                "TurnStartDirection", "CommandWait",         "CommandDecide",      "CommandDirection",
                "TurnStartDirection", "CommandWait",         "CommandDecide",      "CommandDirection",
                "StageClearDirection"}));
}

}  // namespace
}  // namespace Ludra
