#include "client/battle/sequence/in_game_command_wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/data/user/local_save_data.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;

// A HUD stand-in that also lets a test act when a named sequence is asked for.
class HookedHud : public InGameHudPresenters {
 public:
  HookedHud(std::shared_ptr<InGameHudPresenters> inner) : inner_(std::move(inner)) {}
  engine::Steps PlayEnumerator(const std::string& name) override {
    if (OnPlay) OnPlay(name);
    return inner_->PlayEnumerator(name);
  }
  std::function<void(const std::string&)> OnPlay;

 private:
  std::shared_ptr<InGameHudPresenters> inner_;
};

class BattleSequenceCommandWait : public SoloBattleFixture {
 protected:
  std::shared_ptr<InGameBattleModel> model;
  std::shared_ptr<SeamRecorder> recorder = std::make_shared<SeamRecorder>();
  std::shared_ptr<HookedHud> hud;
  InGameSeams seams;
  InGameProgressBasePresenter* presenter = nullptr;
  InGameCommandWaitBehaviour* waiting = nullptr;  // the behaviour while the player is asked

  void Make(std::vector<InGameWaveData> waves, int32_t hp, bool tutorial = false) {
    InGameRandomSingleton::Instance()->SetUp(1);
    model = std::make_shared<InGameBattleModel>();
    model->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, hp), Player(2, hp), Player(3, hp)});
    model->Waves = std::move(waves);
    model->IsTutorial = tutorial;
    model->Seams.ContinueAnswer = [asked = 0](const InGameBattleModel&) mutable { return asked++ == 0; };
    seams = RecordingInGameSeams(recorder);
    hud = std::make_shared<HookedHud>(seams.Hud);
    seams.Hud = hud;
    presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, seams, model);
  }
  void Start() { InGameSoloBattle::Start(presenter); }
  // Runs until the player is asked at a command wait (the input waits for a test's action).
  bool RunToInput() {
    waiting = nullptr;
    return world_->TickUntil([&] { return waiting != nullptr || !model->Result.empty(); }, 2000) && waiting;
  }
  bool RunToEnd() {
    return world_->TickUntil([&] { return !model->Result.empty(); }, 5000);
  }
  // The commands of a decided turn by unit, as "Mode/Type".
  std::map<std::string, std::string> Commands(size_t turn) const {
    std::map<std::string, std::string> out;
    for (const auto& r : model->Turns.at(turn).Record.OneCommandResultDataList) {
      const auto& c = r->CommandData;
      if (c->BattleData->CastToEnemy()) continue;
      out[c->BattleData->UniqueUnitId()] =
          std::to_string(static_cast<int>(c->Mode)) + "/" + std::to_string(static_cast<int>(c->CommandType));
    }
    return out;
  }
  std::string Id(size_t i) const { return (*model->Party)[i]->UniqueUnitId(); }
  size_t CountCalls(const std::string& call) const {
    return static_cast<size_t>(std::count(recorder->Calls().begin(), recorder->Calls().end(), call));
  }
  static constexpr const char* kAttack = "0/0";
  static constexpr const char* kGuard = "2/0";
  static constexpr const char* kCharge = "1/0";
};

TEST_F(BattleSequenceCommandWait, UnitsWithoutACommandTakeLastTurnsOrAnAttack) {
  // Enemy 1 at 90000 HP survives the turns this test looks at.
  Make({{{{2, 1, 1, 0, 0}}}}, 900000);
  int turn = 0;
  model->Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) {
    ++turn;
    if (turn == 1) {
      w.SelectCommand(std::make_shared<InGameCommandData>((*model->Party)[0], CommandMode::Charge));
      w.SelectCommand(std::make_shared<InGameCommandData>((*model->Party)[1], CommandMode::Guard));
    }
    // The handler alone: the sequence runs without the HUD whose attack button raises it.
    if (turn <= 2)
      w.OnAttackButtonClicked();
    else
      waiting = &w;
  };
  Start();
  ASSERT_TRUE(RunToInput());
  ASSERT_EQ(model->Turns.size(), 2u);
  // Turn 1: the third unit had no command and no earlier one: a plain attack.
  EXPECT_EQ(Commands(0), (std::map<std::string, std::string>{{Id(0), kCharge}, {Id(1), kGuard}, {Id(2), kAttack}}));
  // Turn 2: nothing chosen; each unit repeats last turn's command.
  EXPECT_EQ(Commands(1), Commands(0));
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCommandWait, AfterAWipedPartyEveryDefaultIsAnAttack) {
  Make({{{{2, 10, 1, 0, 0}}}}, 50);  // enemy 2 wipes this party
  std::optional<size_t> firstAfterContinue;
  model->Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) {
    bool continued = std::find(model->Visited.begin(), model->Visited.end(), Progress::ContinueDirection) != model->Visited.end();
    if (!continued) {
      // Guard every turn until the wipe, so that a default kept from the last turn would be a guard.
      for (const auto& u : *model->Party) w.SelectCommand(std::make_shared<InGameCommandData>(u, CommandMode::Guard));
      return;
    }
    if (!firstAfterContinue) firstAfterContinue = model->Turns.size();
    // The handler alone: the sequence runs without the HUD whose attack button raises it.
    w.OnAttackButtonClicked();
  };
  Start();
  ASSERT_TRUE(RunToEnd());
  ASSERT_TRUE(firstAfterContinue);
  ASSERT_GT(model->Turns.size(), *firstAfterContinue);
  EXPECT_EQ(Commands(*firstAfterContinue - 1).at(Id(0)), kGuard);
  for (const auto& [id, c] : Commands(*firstAfterContinue)) EXPECT_EQ(c, kAttack) << id;
}

TEST_F(BattleSequenceCommandWait, ChoosingTheLastUnitsCommandDecidesTheTurn) {
  Make({{{{2, 1, 1, 0, 0}}}}, 900000);
  int inputs = 0;
  model->Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) {
    if (++inputs > 1) {
      waiting = &w;
      return;
    }
    for (const auto& u : *model->Party) w.SelectCommand(std::make_shared<InGameCommandData>(u, CommandMode::Guard));
  };
  Start();
  ASSERT_TRUE(RunToInput());  // no attack button: the watcher decided turn 1
  ASSERT_EQ(model->Turns.size(), 1u);
  for (const auto& [id, c] : Commands(0)) EXPECT_EQ(c, kGuard) << id;
  // The command input came up for turn 1 and went down as the state was left.
  EXPECT_GE(CountCalls("Hud.Play(CommandInput.Hide)"), 1u);
  // Without input the turn waits: no decision, however long.
  world_->Ticks(120);
  EXPECT_EQ(model->Turns.size(), 1u);
  EXPECT_EQ(presenter->BaseModel().CurrentProgress(), Progress::CommandWait);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCommandWait, AutoModeDropsMyChoicesAndDecidesAtOnce) {
  Make({{{{2, 1, 1, 0, 0}}}}, 900000);
  int inputs = 0;
  model->Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) {
    if (++inputs > 1) {
      waiting = &w;
      return;
    }
    w.SelectCommand(std::make_shared<InGameCommandData>((*model->Party)[0], CommandMode::Guard));
    model->Menu->SetAutoMode(true);  // the menu's auto button, pressed after a choice
  };
  Start();
  ASSERT_TRUE(RunToInput());
  ASSERT_EQ(model->Turns.size(), 1u);
  // Every unit of mine took its automatic command (these units have no skills: attacks).
  for (const auto& [id, c] : Commands(0)) EXPECT_EQ(c, kAttack) << id;
  EXPECT_EQ(LudraLocalSaveManager::LocalData().SettingData.AutoFlag, 1);
  // Turn 2 starts in auto mode: the command input is not shown and the watcher decides.
  size_t shows = CountCalls("Hud.Play(CommandInput.Show)");
  waiting = nullptr;
  world_->TickUntil([&] { return model->Turns.size() >= 2; }, 600);
  EXPECT_GE(model->Turns.size(), 2u);
  EXPECT_EQ(CountCalls("Hud.Play(CommandInput.Show)"), shows);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCommandWait, AutoModeSwitchedOffBeforeTheWatchersFirstFrameShowsTheInput) {
  LudraLocalSaveManager::LocalData().SettingData.SetAutoFlag(1);  // the battle starts in auto mode
  Make({{{{2, 1, 1, 0, 0}}}}, 900000);
  hud->OnPlay = [&](const std::string& name) {
    // After the common start copied the auto flag, before the watcher's first frame.
    if (name == "DoEnemySkillCountDown" && model->Turns.empty()) model->Menu->SetAutoMode(false);
  };
  model->Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) { waiting = &w; };
  Start();
  ASSERT_TRUE(RunToInput());
  EXPECT_TRUE(model->Turns.empty());
  EXPECT_EQ(CountCalls("Hud.Play(CommandInput.Show)"), 1u);
  EXPECT_TRUE(model->MenuButtonsActive);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCommandWait, TheTutorialGuardsAllButTheFirstUnitAndWaitsForTheAttackButton) {
  Make({{{{2, 1, 1, 0, 0}}}}, 900000, true);
  int inputs = 0;
  model->Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) {
    ++inputs;
    waiting = &w;
  };
  Start();
  ASSERT_TRUE(RunToInput());
  // Every command is chosen, yet nothing decides the tutorial's turn but the attack button.
  for (const auto& u : *model->Party) waiting->SelectCommand(std::make_shared<InGameCommandData>(u, CommandMode::Guard));
  world_->Ticks(60);
  EXPECT_TRUE(model->Turns.empty());
  model->CommandInput->SetCurrentCommandList(std::make_shared<std::vector<CommandPtr>>());
  // The handler alone: the sequence runs without the HUD whose attack button raises it.
  waiting->OnAttackButtonClicked();
  world_->TickUntil([&] { return !model->Turns.empty(); }, 60);
  ASSERT_EQ(model->Turns.size(), 1u);
  EXPECT_EQ(Commands(0), (std::map<std::string, std::string>{{Id(0), kAttack}, {Id(1), kGuard}, {Id(2), kGuard}}));
  const auto& calls = recorder->Calls();
  auto common = std::find(calls.begin(), calls.end(), "Hud.Play(CommandInput.TutorialCommon)");
  auto wave = std::find(calls.begin(), calls.end(), "Hud.Play(CommandInput.TutorialWave1)");
  // The lesson waits for a command of the first unit, so that unit is shown before it starts.
  auto first = std::find(calls.begin(), calls.end(), "Hud.Play(CommandInput.SwitchFirstUnit)");
  ASSERT_NE(common, calls.end());
  ASSERT_NE(wave, calls.end());
  ASSERT_NE(first, calls.end());
  EXPECT_LT(common, wave);
  EXPECT_LT(first, wave);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

// Taps on the stand-in units, through the engine's input and physics ray.
TEST_F(BattleSequenceCommandWait, TapsMoveTheInputAndTheCursorLongTapsShowTheDetail) {
  Make({{{{1, 1, 1, 0, 0}, {2, 1, 2, 0, 0}}}}, 900000);
  model->Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) { waiting = &w; };
  Start();
  ASSERT_TRUE(RunToInput());
  auto* units = dynamic_cast<RecordingUnitPresenter*>(seams.UnitPresenter.get());
  auto* camera = seams.Director->MainCamera();
  ASSERT_TRUE(units && camera);
  auto at = [&](const std::string& id) {
    auto* go = units->UnitObject(id);
    EXPECT_NE(go, nullptr) << id;
    auto p = camera->WorldToScreenPoint(go->transform()->position());
    return engine::Vector2{p.x, p.y};
  };
  const auto& enemy2 = model->CurrentWaveEnemyBattleModelList.at(1);
  EXPECT_EQ(model->CommandInput->CurrentTargetCursorBattleData(), model->CurrentWaveEnemyBattleModelList.at(0));

  auto p = at(enemy2->UniqueUnitId());
  engine::InputSimulator::Tap(p.x, p.y);
  EXPECT_EQ(model->CommandInput->CurrentTargetCursorBattleData(), enemy2);

  // A knocked-out (petrified) enemy does not take the cursor.
  const auto& enemy1 = model->CurrentWaveEnemyBattleModelList.at(0);
  enemy1->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Petrify);
  ASSERT_TRUE(enemy1->IsKnockedOut());
  p = at(enemy1->UniqueUnitId());
  engine::InputSimulator::Tap(p.x, p.y);
  EXPECT_EQ(model->CommandInput->CurrentTargetCursorBattleData(), enemy2);
  enemy1->StatusDataGroup.AllCancel();

  p = at(Id(2));
  engine::InputSimulator::Tap(p.x, p.y);
  EXPECT_EQ(model->CommandInput->CurrentUnit(), (*model->Party)[2]);

  // Empty ground: nothing.
  engine::InputSimulator::Tap(p.x, p.y + 2000);
  EXPECT_EQ(model->CommandInput->CurrentUnit(), (*model->Party)[2]);

  // Held on unit 2: the detail panel while held, hidden at the end; not a tap.
  p = at(Id(1));
  size_t shown = 0;
  hud->OnPlay = [&](const std::string& name) { shown += name == "UnitDetail.Show(" + Id(1) + ")"; };
  engine::InputSimulator::Hold(p.x, p.y, 0.7f);
  EXPECT_EQ(shown, 1u);
  EXPECT_EQ(model->ShownUnitDetail, nullptr);
  EXPECT_EQ(model->CommandInput->CurrentUnit(), (*model->Party)[2]);

  // Once the decision starts, taps change nothing.
  // The handler alone: the sequence runs without the HUD whose attack button raises it.
  waiting->OnAttackButtonClicked();
  EXPECT_TRUE(waiting->CommandDecideStarted());
  p = at(model->CurrentWaveEnemyBattleModelList.at(0)->UniqueUnitId());
  engine::InputSimulator::Tap(p.x, p.y);
  EXPECT_EQ(model->CommandInput->CurrentTargetCursorBattleData(), enemy2);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

// Each command wait shows the units' defaults (last turn's commands) over them in the disabled
// colour as it puts the target cursor up.
TEST_F(BattleSequenceCommandWait, TheDefaultsShowOverTheUnitsNotYetChosen) {
  Make({{{{2, 1, 1, 0, 0}}}}, 900000);
  model->Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) { waiting = &w; };
  Start();
  ASSERT_TRUE(RunToInput());
  // The handler alone: the sequence runs without the HUD whose attack button raises it.
  waiting->OnAttackButtonClicked();
  recorder->Clear();
  ASSERT_TRUE(RunToInput());
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(CountCalls("Hud.Play(CommandTextDisabled(" + Id(i) + "))"), 1u) << Id(i);
  engine::Object::DestroyImmediate(presenter->gameObject());
}

TEST_F(BattleSequenceCommandWait, AChosenCommandFlashesTheMarkersOfWhatItActsOn) {
  Make({{{{1, 1, 1, 0, 0}, {2, 1, 2, 0, 0}}}}, 900000);
  model->Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) { waiting = &w; };
  Start();
  ASSERT_TRUE(RunToInput());
  const UnitPtr enemy1 = model->CurrentWaveEnemyBattleModelList.at(0), enemy2 = model->CurrentWaveEnemyBattleModelList.at(1);
  ASSERT_EQ(model->CommandInput->CurrentTargetCursorBattleData(), enemy1) << "the input's target marker";
  std::vector<std::string> flashed;
  hud->OnPlay = [&](const std::string& name) {
    if (name.rfind("TargetCursorSelected(", 0) == 0) flashed.push_back(name);
  };
  auto attack = [&](size_t unit, const UnitPtr& target) {
    auto c = std::make_shared<InGameCommandData>((*model->Party)[unit], CommandMode::Attack);
    c->SelectedTargetBattleData = target;
    return c;
  };
  const std::string e1 = enemy1->UniqueUnitId(), e2 = enemy2->UniqueUnitId();
  struct Case {
    const char* what;
    std::function<CommandPtr()> command;
    std::vector<std::string> flashed;
  };
  // Units 1 and 2 only: a command for unit 3 as well would decide the turn.
  const std::vector<Case> cases = {
      {"an attack on the other enemy", [&] { return attack(0, enemy2); }, {"TargetCursorSelected(" + e2 + ",fade)"}},
      {"an attack on the marked enemy", [&] { return attack(0, enemy1); }, {"TargetCursorSelected(" + e1 + ",stay)"}},
      {"a guard",
       [&] { return std::make_shared<InGameCommandData>((*model->Party)[1], CommandMode::Guard); },
       {"TargetCursorSelected(" + Id(1) + ",fade)"}},
      {"a charge",
       [&] { return std::make_shared<InGameCommandData>((*model->Party)[1], CommandMode::Charge); },
       {"TargetCursorSelected(" + Id(1) + ",fade)"}},
      {"an attack of a unit that strikes every enemy",
       [&] {
         (*model->Party)[0]->Unit()->DefaultAttackType = static_cast<int32_t>(DefaultAttackType::All);
         return attack(0, enemy2);
       },
       {"TargetCursorSelected(" + e1 + ",stay)", "TargetCursorSelected(" + e2 + ",fade)"}},
  };
  for (const auto& c : cases) {
    flashed.clear();
    waiting->SelectCommand(c.command());
    world_->Tick();
    EXPECT_EQ(flashed, c.flashed) << c.what;
  }
  engine::Object::DestroyImmediate(presenter->gameObject());
}

// The recogniser alone: one finger's touches over two units and open ground.
class BattleSequenceCharacterTap : public SoloBattleFixture {
 protected:
  void SetUp() override {
    SoloBattleFixture::SetUp();
    a = Player(1, 100);
    b = Player(2, 100);
    units = std::make_shared<RecordingUnitPresenter>(std::make_shared<SeamRecorder>());
    director = std::make_shared<RecordingCinemaDirector>(std::make_shared<SeamRecorder>());
    engine::Steps s = units->CreatePlayerUnitsEnumerator({a, b});
    while (s.MoveNext()) {}
    camera = director->MainCamera();
    tap.OnClickedListener = [&](const UnitPtr& u) { events.push_back("click " + Name(u)); };
    tap.OnLongTapStartListener = [&](const UnitPtr& u) { events.push_back("long " + Name(u)); };
    tap.OnLongTapChangedListener = [&](const UnitPtr& u) { events.push_back("change " + Name(u)); };
    tap.OnTapEndListener = [&] { events.push_back("end"); };
  }
  std::string Name(const UnitPtr& u) const { return u == a ? "a" : u == b ? "b" : "?"; }
  engine::Vector3 At(const UnitPtr& u) const {
    auto p = camera->WorldToScreenPoint(units->UnitObject(u->UniqueUnitId())->transform()->position());
    return {p.x, p.y, 0};
  }
  engine::Vector3 Ground() const { return At(a) + engine::Vector3{0, 2000, 0}; }
  // A touch path: 'a', 'b' or 'g' (ground) per frame; the first begins it, the last ends it.
  std::vector<std::string> Touch(const std::string& path, bool cancelAtTheLastMove = false) {
    events.clear();
    auto point = [&](char c) { return c == 'a' ? At(a) : c == 'b' ? At(b) : Ground(); };
    tap.OnTapStart(camera, point(path.front()), 0);
    for (size_t i = 1; i + 1 < path.size(); ++i) {
      world_->Tick();
      tap.OnTapping(camera, point(path[i]), 0);
      if (cancelAtTheLastMove && i + 2 == path.size()) tap.LongTapCancel();
    }
    tap.OnTapEnd(camera, point(path.back()), 0);
    return events;
  }
  std::shared_ptr<PlayerBattleDataModel> a, b;
  std::shared_ptr<RecordingUnitPresenter> units;
  std::shared_ptr<RecordingCinemaDirector> director;
  engine::Camera* camera = nullptr;
  InGameCommandWaitCharacterTap tap;
  std::vector<std::string> events;
};

TEST_F(BattleSequenceCharacterTap, GesturesOfOneFinger) {
  const std::string hold(34, 'a');  // 32 frames held still: over 0.5 s
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string path;
    V expected;
  } cases[] = {
      {"tap", "aaa", {"click a", "end"}},
      {"released elsewhere", "aag", {"end"}},
      {"begun on open ground", "gaa", {}},
      {"slid onto another unit before the hold", "aabb", {}},
      {"long tap", hold, {"long a", "end"}},
      {"long tap then another unit", hold + "bb", {"long a", "change b", "end"}},
      {"long tap, off every unit and back", hold + "ggaa", {"long a", "change a", "end"}},
      {"held just short of 0.5 s", std::string(30, 'a'), {"click a", "end"}},  // 28 frames
  };
  for (const auto& c : cases) EXPECT_EQ(Touch(c.path), c.expected) << c.name;
  EXPECT_EQ(Touch(hold + "aa", true), V{"long a"}) << "cancelled during the long tap";
  // A touch over a UI element is no unit.
  tap.IsAnyRaycastTap = [](engine::Vector2, int) { return true; };
  EXPECT_EQ(Touch("aaa"), V{}) << "over the UI";
}

}  // namespace
}  // namespace Ludra
