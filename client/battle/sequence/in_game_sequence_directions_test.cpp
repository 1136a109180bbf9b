// What the battle's states ask of the directions, as the recording stand-ins see it: the stage,
// wave and boss starts through the director's common directions, a turn's charges and guards
// started together before one half-second pause, the turn outcome's log lines and the world
// raid boss's escape with its two errors.
#include <gtest/gtest.h>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "engine/game_object.h"
#include "engine/timeline/timeline_asset.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using Calls = std::vector<std::string>;

class BattleSequenceDirections : public SoloBattleFixture {
 protected:
  std::shared_ptr<SeamRecorder> Play(std::vector<InGameWaveData> waves, int32_t hp,
                                     std::function<void(InGameBattleModel&)> prepare = {}) {
    InGameRandomSingleton::Instance()->SetUp(1);
    auto recorder = std::make_shared<SeamRecorder>();
    auto model = std::make_shared<InGameBattleModel>();
    model->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, hp), Player(2, hp), Player(3, hp)});
    model->Waves = std::move(waves);
    if (prepare) prepare(*model);
    auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, RecordingInGameSeams(recorder), model);
    InGameSoloBattle::Start(presenter);
    EXPECT_TRUE(world_->TickUntil([&] { return !model->Result.empty(); }, 5000));
    engine::Object::DestroyImmediate(presenter->gameObject());
    return recorder;
  }
  // The calls starting with one of `prefixes`, in the order they were made.
  static Calls Only(const SeamRecorder& r, const std::vector<std::string>& prefixes) {
    Calls out;
    for (const auto& c : r.Calls())
      for (const auto& p : prefixes)
        if (c.rfind(p, 0) == 0) {
          out.push_back(c);
          break;
        }
    return out;
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : world_->logs())
      if (l.text == line) return true;
    return false;
  }
  bool offServer = false;
};

TEST_F(BattleSequenceDirections, StageAndWaveStartsInTheirOrder) {
  const std::vector<std::string> watched{"Director.PlayCommonDirection", "Hud.Play(Fader.FadeIn",
                                         "Hud.Play(StageTitle",          "Hud.Play(WaveTurnCounter.SetCurrent",
                                         "Hud.Play(WaveGradation",       "Hud.Play(WaveCutIn",
                                         "Units.CreateEnemies(2",        "Director.SetCharacterDirectorModePostion"};
  auto r = Play({{{{1, 1, 1, 0, 0}}}, {{{1, 1, 1, 0, 0}}}}, 5000);
  const Calls calls = Only(*r, watched);
  // The first wave: the stage start's fade and common direction with the title at its name
  // moment, then the wave counter, the cut-in and the turn. The second: the next wave's
  // direction and gradation, the new enemies placed, then the start wave direction.
  const Calls expected{"Hud.Play(Fader.FadeIn(1))",
                       "Director.PlayCommonDirection(Start)",
                       "Hud.Play(StageTitle)",
                       "Hud.Play(WaveTurnCounter.SetCurrentWave)",
                       "Hud.Play(WaveCutIn)",
                       "Hud.Play(WaveTurnCounter.SetCurrentTurn)",
                       "Director.PlayCommonDirection(NextWave)",
                       "Hud.Play(WaveGradation.Show)",
                       "Units.CreateEnemies(2,1)",
                       "Director.SetCharacterDirectorModePostion(-1)",
                       "Hud.Play(WaveTurnCounter.SetCurrentWave)",
                       "Director.PlayCommonDirection(StartWave)",
                       "Hud.Play(WaveGradation.Hide)",
                       "Hud.Play(WaveCutIn)",
                       "Hud.Play(WaveTurnCounter.SetCurrentTurn)"};
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
  EXPECT_TRUE(Logged("Wave1 Enemy Annihilation"));
  EXPECT_TRUE(Logged("Wave2 Enemy Annihilation"));
  // The barrier update follows each normal wave's cut-in.
  const Calls barriers = Only(*r, {"Hud.Play(Units.UpdateBarrierDirection(all))"});
  EXPECT_EQ(barriers.size(), 2u);

  // The tutorial shows no stage title; a first boss wave plays no stage start at all.
  auto tutorial = Play({{{{1, 1, 1, 0, 0}}}}, 5000, [](InGameBattleModel& m) { m.IsTutorial = true; });
  EXPECT_TRUE(Only(*tutorial, {"Hud.Play(StageTitle)"}).empty());
  EXPECT_EQ(Only(*tutorial, {"Director.PlayCommonDirection(Start)"}).size(), 1u);
  auto boss = Play({{{{1, 1, 1, 0, 0}}, true}}, 5000);
  EXPECT_TRUE(Only(*boss, {"Director.PlayCommonDirection(Start)", "Hud.Play(Fader.FadeIn(1))"}).empty());
}

TEST_F(BattleSequenceDirections, TheBossStartHidesTheHudAroundItsDirection) {
  auto r = Play({{{{1, 1, 1, 0, 0}}, true}}, 5000);
  Calls calls = Only(*r, {"Director.PlayCommonDirection(BossStart)", "Director.PlayInGameCommonCamera", "Hud.Play(Units.",
                          "Hud.Play(Fader.", "Hud.Play(StageTitle.Initialize)", "Hud.Play(BossName)", "Hud.Play(BossWaveCutIn)"});
  // From the boss wave's cut-in on (the stage initialise's fades come before it).
  calls.erase(calls.begin(), std::find(calls.begin(), calls.end(), "Hud.Play(BossWaveCutIn)"));
  const Calls expected{"Hud.Play(BossWaveCutIn)",
                       "Hud.Play(Units.FadeOutGauges)",
                       "Hud.Play(Units.FadeOutBuffDebuffIcons)",
                       "Hud.Play(StageTitle.Initialize)",
                       "Hud.Play(Units.SetNotMoveAbnormalPlayerEnabled(false))",
                       "Director.PlayCommonDirection(BossStart)",
                       "Hud.Play(Fader.FadeIn(0.4))",
                       "Hud.Play(BossName)",
                       "Hud.Play(Units.PlayVoice(Ingame_Boss_Attack,pC1))",
                       "Hud.Play(Fader.SetColor(white))",
                       "Hud.Play(Fader.FadeOut(0.2))",
                       "Director.PlayInGameCommonCamera(ing_cam_mot_cmd_def_loop,cut)",
                       "Hud.Play(Units.FadeInGauges)",
                       "Hud.Play(Units.FadeInBuffDebuffIcons)",
                       "Hud.Play(Units.SetNotMoveAbnormalPlayerEnabled(true))",
                       "Hud.Play(Fader.FadeIn(0.2))",
                       "Hud.Play(Fader.SetColor(black))",
                       "Hud.Play(Units.UpdateBarrierDirection(all))"};
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

// A direction that reports when it starts and ends `frames` frames later.
class TimedDirection : public ICommandResultDirection {
 public:
  TimedDirection(std::string name, bool chargeOrGuard, int frames, std::vector<std::string>& log, const int& frame)
      : name_(std::move(name)), chargeOrGuard_(chargeOrGuard), frames_(frames), log_(log), frame_(frame) {}
  bool IsChargeOrGuardDirection() const override { return chargeOrGuard_; }
  engine::Steps PlayEnumerator(std::function<void(Callback)>) override {
    log_.push_back(name_ + " start " + std::to_string(frame_));
    for (int i = 0; i < frames_; ++i) co_yield engine::NextFrame{};
    log_.push_back(name_ + " end " + std::to_string(frame_));
  }

 private:
  std::string name_;
  bool chargeOrGuard_;
  int frames_;
  std::vector<std::string>& log_;
  const int& frame_;
};

TEST_F(BattleSequenceDirections, ChargesAndGuardsStartTogetherThenHalfASecondPasses) {
  struct Case {
    double dt;
    std::vector<std::pair<std::string, bool>> directions;
    std::vector<std::string> expected;
  };
  // Frame k runs from k·dt to (k+1)·dt. What starts before the first frame (with the sequence)
  // and lasts 10 frames ends in frame 9; what starts inside frame k ends in frame k + 10. Half a
  // second from the start has passed after 30 frames at 60 fps and after 15 at 30 fps, so the
  // first other command starts in frame 30 or 15. Without charges or guards there is no pause;
  // with only them the turn goes on at once.
  for (const Case& c : std::vector<Case>{
           {1.0 / 60,
            {{"guard", true}, {"charge", true}, {"attack", false}, {"skill", false}},
            {"guard start 0", "charge start 0", "guard end 9", "charge end 9", "attack start 30", "attack end 40",
             "skill start 40", "skill end 50", "done 50"}},
           {1.0 / 30,
            {{"guard", true}, {"attack", false}},
            {"guard start 0", "guard end 9", "attack start 15", "attack end 25", "done 25"}},
           {1.0 / 60,
            {{"attack", false}, {"skill", false}},
            {"attack start 0", "attack end 9", "skill start 9", "skill end 19", "done 19"}},
           {1.0 / 60,
            {{"guard", true}, {"charge", true}},
            {"guard start 0", "charge start 0", "done 0", "guard end 9", "charge end 9"}},
       }) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", first " << c.directions[0].first);
    int frame = 0;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<ICommandResultDirection>> directions;
    for (const auto& [name, chargeOrGuard] : c.directions)
      directions.push_back(std::make_shared<TimedDirection>(name, chargeOrGuard, 10, log, frame));
    auto* runner = engine::GameObject::Create("runner")->AddComponent<engine::MonoBehaviour>();
    runner->StartCoroutine([](engine::MonoBehaviour& r, std::vector<std::shared_ptr<ICommandResultDirection>> d,
                              std::vector<std::string>& l, const int& f) -> engine::Steps {
      engine::Steps play = InGameSoloBattle::PlayTurnDirectionsEnumerator(r, d);
      co_yield play;
      l.push_back("done " + std::to_string(f));
    }(*runner, directions, log, frame));
    for (; frame < 80; ++frame) world_->Tick(c.dt);
    // Ends reported in the frame they happen, in start order within a frame.
    std::vector<std::string> sorted = log;
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
      return std::stoi(a.substr(a.rfind(' ') + 1)) < std::stoi(b.substr(b.rfind(' ') + 1));
    });
    std::vector<std::string> expected = c.expected;
    std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
      return std::stoi(a.substr(a.rfind(' ') + 1)) < std::stoi(b.substr(b.rfind(' ') + 1));
    });
    EXPECT_EQ(sorted, expected);
    engine::Object::DestroyImmediate(runner->gameObject());
  }
}

// A director that keeps the common direction's callback to report later.
class LateDirector : public RecordingCinemaDirector {
 public:
  using RecordingCinemaDirector::RecordingCinemaDirector;
  void PlayCommonDirection(int32_t, std::function<void(ICommandResultDirection::Callback)> callback) override {
    report = std::move(callback);
  }
  std::function<void(ICommandResultDirection::Callback)> report;
};

TEST_F(BattleSequenceDirections, ACommonDirectionWaitsForItsEndAndForwardsNothingOnceDisposed) {
  LateDirector director(std::make_shared<SeamRecorder>());
  std::vector<ICommandResultDirection::Callback> seen;
  auto* runner = engine::GameObject::Create("runner")->AddComponent<engine::MonoBehaviour>();
  auto waited = runner->StartCoroutine(InGameSoloBattle::CommonDirectionEnumerator(
      director, ICinemaDirector::kStartDirection, [&](ICommandResultDirection::Callback c) { seen.push_back(c); }));
  world_->Ticks(3);
  EXPECT_TRUE(waited.IsRunning());
  director.report(ICommandResultDirection::Callback::NameCutIn);
  director.report(ICommandResultDirection::Callback::End);
  world_->Tick();
  EXPECT_FALSE(waited.IsRunning());
  director.report(ICommandResultDirection::Callback::End);  // after the end: not forwarded
  EXPECT_EQ(seen.size(), 2u);
  // Disposed before its end: a late report reaches nobody.
  seen.clear();
  runner->StartCoroutine(InGameSoloBattle::CommonDirectionEnumerator(
      director, ICinemaDirector::kBossStartDirection, [&](ICommandResultDirection::Callback c) { seen.push_back(c); }));
  world_->Tick();
  engine::Object::DestroyImmediate(runner->gameObject());
  director.report(ICommandResultDirection::Callback::NameCutIn);
  EXPECT_TRUE(seen.empty());
}

// A director whose sortie enemy 0 is the raid boss.
class EscapeDirector : public RecordingCinemaDirector {
 public:
  using RecordingCinemaDirector::RecordingCinemaDirector;
  Character3dOrderDic SortieEnemyList() const override { return enemies; }
  void PlayEscapeTimeline(std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> onFinished) override {
    played = asset;
    finish = std::move(onFinished);
  }
  Character3dOrderDic enemies;
  std::shared_ptr<engine::TimelineAsset> played;
  std::function<void()> finish;
};

class BossPresenter : public IEnemyCharacter3dInGamePresenter {
 public:
  explicit BossPresenter(UnitPtr unit) : unit_(std::move(unit)) {}
  UnitPtr BaseBattleDataModel() const override { return unit_; }
  IEnemyCharacter3dInGamePresenter* ToEnemy3d() override { return this; }

 private:
  UnitPtr unit_;
};

TEST_F(BattleSequenceDirections, TheRaidBossEscapesThroughItsTimeline) {
  InGameRandomSingleton::Instance()->SetUp(1);
  UnitList players{Player(1, 100)};
  auto boss = EnemyBattleDataModel::Create({2, 1, 1, 0, 0}, players, 1, 0);
  BossPresenter presenter(boss);
  EscapeDirector director(std::make_shared<SeamRecorder>());
  director.enemies[0] = &presenter;
  const std::string path = "3d/timeline/escape/enemy_" + std::to_string(boss->DataModel().Row()->variation_id / 100);
  std::vector<std::string> asked;
  InGameSoloBattle::EscapeAssetOnServer() = [&](const std::string& key) {
    asked.push_back(key);
    return key != path || !offServer;
  };
  std::function<void(std::shared_ptr<engine::TimelineAsset>)> answer;
  InGameSoloBattle::EscapeTimelineLoader() = [&](const std::string& key, engine::GameObject*,
                                                 std::function<void(std::shared_ptr<engine::TimelineAsset>)> done) {
    EXPECT_EQ(key, path);
    answer = std::move(done);
  };
  auto* runner = engine::GameObject::Create("runner")->AddComponent<engine::MonoBehaviour>();
  auto run = [&] {
    auto c = runner->StartCoroutine(InGameSoloBattle::EscapeDirectionEnumerator(director));
    return c;
  };
  // Not on the server: the first error, and the escape ends at once.
  offServer = true;
  auto missing = run();
  world_->Tick();
  EXPECT_FALSE(missing.IsRunning());
  EXPECT_TRUE(world_->LogContains("サーバーにエスケープ演出タイムラインがありませんでした " + path));
  EXPECT_EQ(asked, std::vector<std::string>{path});
  // On the server but not loadable: the second error.
  offServer = false;
  auto failed = run();
  world_->Tick();
  ASSERT_TRUE(answer);
  answer(nullptr);
  world_->Ticks(2);
  EXPECT_FALSE(failed.IsRunning());
  EXPECT_TRUE(world_->LogContains("ファイル名:" + path));
  EXPECT_FALSE(director.played);
  // Loaded: the director plays it and the escape lasts until the timeline has played.
  answer = nullptr;
  auto played = run();
  world_->Tick();
  ASSERT_TRUE(answer);
  answer(std::make_shared<engine::TimelineAsset>());
  world_->Ticks(3);
  EXPECT_TRUE(director.played);
  EXPECT_TRUE(played.IsRunning());
  director.finish();
  world_->Ticks(2);
  EXPECT_FALSE(played.IsRunning());
  // No boss in the sortie list: nothing is asked.
  director.enemies.clear();
  asked.clear();
  auto none = run();
  world_->Tick();
  EXPECT_FALSE(none.IsRunning());
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace Ludra
