#include <gtest/gtest.h>

#include <algorithm>
#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/command/battle_menu.h"
#include "client/battle/hud/command/in_game_command_button_group.h"
#include "client/battle/hud/command/in_game_command_input_view.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/director/cinema_director_companions.h"
#include "client/battle/hud/install_battle_hud.h"
#include "client/battle/hud/periphery/battle_log_panel.h"
#include "client/battle/hud/periphery/in_game_continue_popup.h"
#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_view.h"
#include "client/battle/presentation/panels/battle_menu_popup.h"
#include "client/battle/presentation/panels/battle_panel_templates.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/user/data_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;

// An empty component: it exists so that a test has an object to start coroutines on.
class Runner : public engine::MonoBehaviour {};

// Matches a whole recorded call, arguments included: "Hud.Play(WaveCutIn)" is found, "WaveCutIn"
// alone is not.
bool Has(const SeamRecorder& r, const std::string& call) {
  const auto& c = r.Calls();
  return std::find(c.begin(), c.end(), call) != c.end();
}

using BattleHudPlayTable = SoloBattleFixture;

// Works on the table directly, with no battle: first with a recorder behind it, then with nothing
// behind it.
TEST_F(BattleHudPlayTable, RegisteredNamesPlayTheirPresenterOthersGoToTheStandIn) {
  auto recorder = std::make_shared<SeamRecorder>();
  // The recorder takes the place of the HUD behind the table, so a name that is passed on leaves a
  // "Hud.Play(name)" entry.
  InGameHudSequenceTable table(std::make_shared<RecordingHudPresenters>(recorder));
  int played = 0;
  bool ended = false;
  table.Register("CommandInput.Show", [&]() -> engine::Steps {
    ++played;
    // Half a second is 30 frames at 1/60 s. The steps are therefore still waiting after the first
    // tick below and have ended after the 40 further ones (about 0.67 s).
    co_yield engine::WaitForSeconds{0.5f};
    ended = true;
  });
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();

  auto shown = runner->StartCoroutine(table.PlayEnumerator("CommandInput.Show"));
  auto other = runner->StartCoroutine(table.PlayEnumerator("WaveCutIn"));
  world_->Tick(1.0 / 60);
  EXPECT_EQ(played, 1);
  EXPECT_FALSE(other.IsRunning()) << "a name no one registered ends at once";
  EXPECT_TRUE(shown.IsRunning()) << "a registered name lasts as long as its presenter's steps";
  // Compares the whole list, so it also proves that the registered name left no entry on the
  // recorder.
  EXPECT_EQ(recorder->Calls(), std::vector<std::string>{"Hud.Play(WaveCutIn)"});
  for (int i = 0; i < 40; ++i) world_->Tick(1.0 / 60);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(shown.IsRunning());

  // An empty registration gives the name back to the stand-in.
  table.Register("CommandInput.Show", nullptr);
  // From here the name counts as unregistered again, so the next play must reach the recorder, and
  // `played` must stay at the 1 from the first run.
  EXPECT_FALSE(table.IsRegistered("CommandInput.Show"));
  runner->StartCoroutine(table.PlayEnumerator("CommandInput.Show"));
  // Checked without a tick in between: the pass-on has to happen within `StartCoroutine` itself.
  EXPECT_TRUE(Has(*recorder, "Hud.Play(CommandInput.Show)"));
  EXPECT_EQ(played, 1);

  // With no HUD behind, a name no part answers is unanswered: an error line naming it, kept in
  // the table's list, ended at once; a registered name is not in the list.
  InGameHudSequenceTable bare;
  // Steps that end at once are still an answer. What keeps a name off the unanswered list is its
  // registration, not how long it plays.
  bare.Register("CommandInput.Show", [] { return engine::Steps::Empty(); });
  auto alone = runner->StartCoroutine(bare.PlayEnumerator("Stamp.Show"));
  runner->StartCoroutine(bare.PlayEnumerator("CommandInput.Show"));
  runner->StartCoroutine(bare.PlayEnumerator("Fader.FadeIn(1)"));
  world_->Tick(1.0 / 60);
  EXPECT_FALSE(alone.IsRunning());
  // The list keeps the order of the plays, and a name's argument is part of it: "Fader.FadeIn(1)"
  // is listed in full.
  EXPECT_EQ(bare.UnansweredNames(), (std::vector<std::string>{"Stamp.Show", "Fader.FadeIn(1)"}));
  EXPECT_TRUE(world_->LogContains(std::string(InGameHudSequenceTable::kUnanswered) + "\"Stamp.Show\""));
}

// The battle screen entered through the screen system after InstallBattleHud(), over an earlier
// seam source that records everything on one recorder.
class BattleHudPlay : public SoloBattleFixture {
 protected:
  // Prepares all that the battle screen reads on entry: server, templates, seed, player data,
  // seams and the party hook. The tests call `InstallBattleHud()` after this, so it finds the
  // recording sources already set.
  void SetUp() override {
    SoloBattleFixture::SetUp();
    StartBattleTestServer(server);
    InGameScreenPresenter::RegisterTemplate();
    // The screen the game moves to after the battle. `Fight()` waits for it by name, so its
    // template must exist before the battle ends; a bare presenter is enough.
    engine::Templates::Register(std::string(ScreenNameText(ScreenName::DailyQuestScreen)), [] {
      auto* go = engine::GameObject::Create(std::string(ScreenNameText(ScreenName::DailyQuestScreen)));
      go->AddComponent<Plain>();
      return go;
    });
    // A fixed seed makes the battles run the same way each time.
    InGameScreenPresenter::SeedSource() = [] { return 1; };
    // The player owns unit 5, the same id that `Fight()` puts into its party slot.
    PlayerData player;
    UnitInfo unit;
    unit.UnitId = 5;
    player.UnitList.push_back(unit);
    DataManager::SetPlayerData(player);
    // Reads `recorder` when the seams are asked for, so all the seams made in a test write to one
    // list.
    InGameScreenPresenter::SeamsSource() = [this] { return RecordingInGameSeams(recorder); };
    // Replaces the battle's party with units 1 to 3. The tests name these numbers in their log
    // checks, for example "Unit=>1 Mode=>Guard", whatever unit the start data holds.
    InGameScreenBattle::CreatedHook() = [this](InGameBattleModel& m) {
      ++earlierHookRuns;
      *m.Party = {Player(1, 5000), Player(2, 5000), Player(3, 5000)};
    };
  }
  // Undoes `SetUp()` from the top layer down: the player data and the server go first, the base
  // fixture last.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    StopBattleTestServer(server);
    SoloBattleFixture::TearDown();
  }
  // Stands in for the quest screen; it has nothing but the name that the screen manager reports.
  class Plain : public LudraScreenPresenter {
   public:
    ScreenName GetScreenName() const override { return ScreenName::DailyQuestScreen; }
  };
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Fights the fixture's one-enemy battle to the screen after it; the battle fought.
  std::shared_ptr<InGameBattleModel> Fight(int32_t enemyId = 1) {
    // The smallest start data for a battle: one wave with one level 1 enemy at position 1, and one
    // party slot. A caller varies just the enemy's id.
    InGameSingleStartData d;
    WaveInfo w;
    w.Wave = 1;
    EnemyInfo e;
    e.Position = 1;
    e.EnemyId = enemyId;
    e.EnemyLevel = 1;
    w.EnemyList = std::vector<EnemyInfo>{e};
    d.QuestData = {w};
    PartySlotInfo slot;
    slot.UnitId = 5;
    d.PartySlotInfoList = {slot};
    d.Token = "T-1";
    d.QuestType = 21;
    // The parameter callback captures `d` by value, so it does not depend on this function's local
    // when the screen manager runs it.
    EXPECT_EQ(M()->MoveScreen<InGameScreenPresenter>(
                  ScreenName::InGameScreen,
                  {.dispose = true, .sendParam = [d](InGameScreenPresenter* s) { s->ScreenModel()->SingleStartData = d; }}),
              TransitionRequestResult::Accepted);
    // Shares ownership of the battle, so the caller can still read its result after the battle
    // screen has been disposed.
    std::shared_ptr<InGameBattleModel> battle;
    EXPECT_TRUE(testserver::TickUntil(
        *world_,
        [&] {
          // Once another screen is current the cast gives null and `battle` keeps the last one
          // seen, which is the battle to return.
          if (auto* s = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen()); s && s->Battle()) battle = s->Battle();
          // With an enemy other than 1 the wait ends as soon as the battle has a result and no
          // screen change is running. The tests that lose use this, as they do not go on to the
          // quest screen. With enemy 1 the quest screen itself must have been reached.
          if (enemyId != 1) return battle && !battle->Result.empty() && !M()->IsScreenChanging();
          return M()->CurrentScreenName() == ScreenName::DailyQuestScreen && !M()->IsScreenChanging();
        },
        30));
    // Null if no battle was ever seen, which is why the callers assert on it before they read from
    // it.
    return battle;
  }
  // A player at the results: the skip button as soon as the first page shows, then each page's
  // next button once it is there; the pages met, whether the root hung under the canvas's result
  // root, and whether the skip ended the first page's show before its groups had run.
  static engine::Steps PressResults(std::vector<std::string>* pages, bool* underRoot, bool* skipped) {
    // These steps may be started before the battle: they idle frame by frame until a result root
    // exists.
    InGameResultPresenter* root = nullptr;
    while (!(root = engine::FindObjectOfType<InGameResultPresenter>())) co_yield engine::NextFrame{};
    // The cast gives null if the current screen is not the battle screen, and `underRoot` then
    // becomes false instead of a null being read.
    auto* s = dynamic_cast<InGameScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
    *underRoot = s && s->Canvas() && root->transform()->parent() == s->Canvas()->InGameResultRoot.get();
    // The reference turns null when the root is destroyed, and that is what ends the loop below.
    // The plain pointer would not show it.
    engine::Ref<InGameResultPresenter> alive(root);
    // The page handled last. The loop sees the same page for many frames, and this comparison puts
    // its name on the list once.
    InGameResultPerformanceBase* last = nullptr;
    while (alive) {
      InGameResultPerformanceBase* page = alive->performanceBase.get();
      if (page && page != last) {
        last = page;
        pages->push_back(page->PanelName());
        // The list has size 1 just after the first page was added, so the skip is tried on that
        // page alone.
        if (pages->size() == 1 && alive->View()->IsSkipButtonActive()) {
          engine::InputSimulator::Tap(alive->View()->skipButton->gameObject());
          // Gives the skip at most ten frames to take effect. `alive` is tested again on each turn
          // because the root can go away during a yield.
          for (int i = 0; i < 10 && alive && alive->View()->IsSkipButtonActive(); ++i) co_yield engine::NextFrame{};
          // The groups' fills last 0.5 s and more; ended within a few frames, they were skipped.
          *skipped = alive && !alive->View()->IsSkipButtonActive();
        }
      }
      // `alive` is tested again here because the skip loop above may have yielded since the top of
      // this turn.
      if (page && alive && page->View->IsNextButtonActive()) {
        // The button is tapped whenever it is active, and the turn then waits 0.2 s. This gives
        // the page time to react before the button is looked at again.
        engine::InputSimulator::Tap(page->View->NextButton->gameObject());
        co_yield engine::WaitForSeconds{0.2f};
      }
      // Gives a frame back on each turn. Without it, a page with no active next button would keep
      // the loop spinning and the world would never tick.
      co_yield engine::NextFrame{};
    }
  }
  // Started in `SetUp()` and stopped in `TearDown()`, so each test has its own server.
  testserver::LoopbackServer server;
  std::shared_ptr<SeamRecorder> recorder = std::make_shared<SeamRecorder>();
  // Counts the runs of the hook from `SetUp()`. A hook that drops the earlier one instead of
  // calling it would leave this at 0.
  int earlierHookRuns = 0;
};

// The HUD is installed but no command presenter is made, so the wait has to be settled by the
// command source and the default attack.
TEST_F(BattleHudPlay, WithoutACommandScreenTheWaitIsAnsweredByTheCommandSourceAndTheAttackButton) {
  InstallBattleHud();
  int guards = 0;
  // The capture copies the present hook before the assignment replaces it, so `hook` still holds
  // the party setup and whatever `InstallBattleHud()` added.
  InGameScreenBattle::CreatedHook() = [hook = InGameScreenBattle::CreatedHook(), &guards](InGameBattleModel& m) {
    // Must run first: the command source is set on top of what the earlier hooks leave in the
    // model.
    hook(m);
    // The first unit guards each turn.
    m.Seams.CommandSource = [&guards](const InGameBattleModel&, const std::shared_ptr<PlayerBattleDataModel>& u) -> CommandPtr {
      // Null means no choice for this unit. Units 2 and 3 take this way and end up with the attack
      // button's default, which the log check for unit 2 below shows.
      if (u->UnitId() != 1) return nullptr;
      ++guards;
      return std::make_shared<InGameCommandData>(u, CommandMode::Guard);
    };
  };
  auto battle = Fight();
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->Result, "clear");
  // Exactly 1 proves two things: that the hooks are chained, and that one battle was created.
  EXPECT_EQ(earlierHookRuns, 1) << "the hook set before the HUD still runs";
  EXPECT_TRUE(battle->Seams.PlayerInput) << "the command wait is handed to the HUD";
  EXPECT_GE(guards, 1) << "the command source is asked as without a HUD";
  EXPECT_TRUE(Logged("Unit=>1 Mode=>Guard")) << "and its choice is registered";
  EXPECT_TRUE(Logged("Unit=>2 Mode=>Attack")) << "the attack button gives the others their default";
  auto hud = CurrentBattleHud();
  ASSERT_TRUE(hud);
  EXPECT_TRUE(Has(*recorder, "Hud.Play(CommandInput.Show)")) << "unregistered names reach the earlier HUD";
}

// A test can take over the command wait and single names through the table, with no command screen
// at all.
TEST_F(BattleHudPlay, TheCommandWaitGoesToTheTakerAndTheTableAnswersRegisteredNames) {
  InstallBattleHud();
  int taken = 0, shows = 0;
  // Wraps the source after `InstallBattleHud()`, because the table is found in the seams that the
  // installed source returns. Wrapped before it, the cast below would meet the recorder's HUD.
  InGameScreenPresenter::SeamsSource() = [source = InGameScreenPresenter::SeamsSource(), &taken, &shows] {
    InGameSeams seams = source();
    auto table = std::dynamic_pointer_cast<InGameHudSequenceTable>(seams.Hud);
    EXPECT_TRUE(table) << "the battle's HUD is the table";
    // The expectation above does not stop a lambda, so the unchanged seams are returned here
    // before the null table could be used.
    if (!table) return seams;
    EXPECT_EQ(table, CurrentBattleHud());
    table->Register("CommandInput.Show", [&shows]() -> engine::Steps {
      ++shows;
      co_yield engine::WaitForSeconds{0.2f};
    });
    // A player who waits a second at each command wait, then presses the attack button.
    table->CommandWaitTaker = [&taken](InGameCommandWaitBehaviour& wait, InGameBattleModel&) {
      // Runs once per command wait, so `taken` can be compared with the number of times the input
      // was shown.
      ++taken;
      auto* runner = engine::GameObject::Create("Player")->AddComponent<Runner>();
      // The lambda captures nothing and takes pointers as arguments. Arguments are copied into the
      // coroutine's own frame, while captures would live in this temporary lambda, which is gone
      // before the one second wait is over.
      runner->StartCoroutine([](InGameCommandWaitBehaviour* w, engine::GameObject* self) -> engine::Steps {
        co_yield engine::WaitForSeconds{1.0f};
        // The handler alone: this battle's HUD is the sequence table, with no attack button.
        w->OnAttackButtonClicked();
        // A new "Player" object is made for each wait, so each one removes itself when its press
        // is done.
        engine::Object::Destroy(self);
      }(&wait, runner->gameObject()));
    };
    return seams;
  };
  auto battle = Fight();
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->Result, "clear");
  EXPECT_GE(taken, 1);
  EXPECT_EQ(shows, taken) << "each command wait shows the command input once";
  EXPECT_FALSE(Has(*recorder, "Hud.Play(CommandInput.Show)")) << "a registered name is not passed on";
  // The counterpart was never registered, so it still goes to the recorder: names are answered one
  // by one, not as a group.
  EXPECT_TRUE(Has(*recorder, "Hud.Play(CommandInput.Hide)"));
}

TEST_F(BattleHudPlay, TheRealCommandScreenTakesTheWaitAndItsButtonsDecideTheTurn) {
  InstallBattleHud();
  engine::Canvas* canvas = nullptr;
  InGameCommandInputPresenter* screen = nullptr;
  int shownTurns = 0;
  // The canvas and the command screen are made while the battle is being created, so `screen` is
  // filled in before the first command wait.
  InGameScreenBattle::CreatedHook() = [hook = InGameScreenBattle::CreatedHook(), &canvas, &screen](InGameBattleModel& m) {
    hook(m);
    canvas = engine::testing::MakeCanvas("HudCanvas");
    screen = CreateBattleHudPresenters({canvas->transform()}, m).CommandInput;
  };
  // A player who, at each command wait, taps the current unit's guard, then the attack button.
  engine::InputSimulator::SetAutoRun(false);
  auto* runner = engine::GameObject::Create("Player")->AddComponent<Runner>();
  // Takes the address of `screen`, not its value: at this moment the pointer is still null, and
  // the hook fills it in later, during `Fight()`.
  runner->StartCoroutine([](InGameCommandInputPresenter** p, int* turns) -> engine::Steps {
    for (;;) {
      auto shown = [p] {
        auto* v = *p ? (*p)->View() : nullptr;
        // The stage start's curtain takes taps until it has opened.
        auto faders = engine::FindObjectsOfType<InGameFaderPresenter>();
        const bool covered = std::any_of(faders.begin(), faders.end(), [](InGameFaderPresenter* f) { return f->IsShowing(); });
        // The input is ready when it is fully faded in, takes touches, counts as showing and is
        // not in the middle of a unit switch. A tap before that could be lost.
        return v && v->canvasGroup->alpha() >= 1.0f && v->canvasGroup->blocksRaycasts() && (*p)->IsShowingUi &&
               !(*p)->IsSwitchAnimationPlaying && !covered;
      };
      while (!shown()) co_yield engine::NextFrame{};
      ++*turns;
      // Index 2 is the guard button, as the "Mode=>Guard" log check below confirms.
      engine::InputSimulator::Tap((*p)->commandButtonGroupPresenter->commandButtonArray[2]->view->Button->gameObject());
      // The guard moves the screen on to the next unit; the pause lets that switch play out before
      // the attack button is tapped.
      co_yield engine::WaitForSeconds{0.6f};
      // One press settles the turn: the units without a choice attack by default. The loop below
      // then waits for the screen to go, so the same wait is not counted twice.
      engine::InputSimulator::Tap((*p)->View()->AttackButton->gameObject());
      while (shown()) co_yield engine::NextFrame{};
    }
  }(&screen, &shownTurns));
  auto battle = Fight();
  // Puts the input simulator's switch back, so the tests that run after this one find it on.
  engine::InputSimulator::SetAutoRun(true);
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->Result, "clear");
  ASSERT_NE(screen, nullptr);
  EXPECT_GE(shownTurns, 1);
  EXPECT_TRUE(Logged("Unit=>1 Mode=>Guard")) << "the guard button's command is the turn's";
  EXPECT_FALSE(Has(*recorder, "Hud.Play(CommandInput.Show)")) << "the command screen answers its names";
  EXPECT_FALSE(Has(*recorder, "Hud.Play(CommandInput.SwitchUnit)"));
  EXPECT_TRUE(Has(*recorder, "Hud.Play(Units.FadeInGauges)")) << "the field's names still reach the earlier HUD";
}

// The whole path with the screen's own parts: the canvas, the command screen, the side menu and
// the result pages, none of them made by the test.
TEST_F(BattleHudPlay, TheScreenMakesTheCommandScreenUnderItsCanvasAndItsButtonsReachTheBattleAndItsResults) {
  RegisterInGameCanvasTemplate();
  InstallBattleHud();
  InGameCommandInputPresenter* screen = nullptr;
  BattleMenuPresenter* menu = nullptr;
  bool underRoots = false;
  int settings = 0, shownTurns = 0;
  // A player who finds the command screen the battle screen made, then at each command wait taps
  // the current unit's guard and the attack button.
  engine::InputSimulator::SetAutoRun(false);
  auto* runner = engine::GameObject::Create("Player")->AddComponent<Runner>();
  runner->StartCoroutine([](LudraTransitionScreenManager* m, InGameCommandInputPresenter** p, BattleMenuPresenter** menu,
                            bool* underRoots, int* settings, int* turns) -> engine::Steps {
    InGameScreenPresenter* s = nullptr;
    // The order of the conditions matters: the cast comes first, so the canvas and the battle are
    // asked for only on a battle screen. All three must be there before the presenters are looked
    // up.
    while (!(s = dynamic_cast<InGameScreenPresenter*>(m->CurrentScreen())) || !s->Canvas() || !s->Battle())
      co_yield engine::NextFrame{};
    InGameCanvas* canvas = s->Canvas();
    *p = canvas->CommandInputUiRoot->gameObject()->GetComponentInChildren<InGameCommandInputPresenter>(true);
    *menu = canvas->SideMenuUiRoot->gameObject()->GetComponentInChildren<BattleMenuPresenter>(true);
    *underRoots = *p && *menu && (*p)->transform()->parent() == canvas->CommandInputUiRoot.get() &&
                  (*menu)->transform()->parent() == canvas->SideMenuUiRoot.get();
    // With no command screen there is nothing to play. The outputs keep their starting values, and
    // the checks after `Fight()` report it.
    if (!*p) co_return;
    // Replaces the screen's own listener by a counter, so raising the menu's event shows the link
    // between the two without opening anything.
    s->OnSettingButtonClickedListener = [settings] { ++*settings; };
    // The menu's handler alone: raised inside the battle's own frames, where a tap cannot run
    // frames of its own; this checks that the menu reaches the screen's listener.
    if (*menu && (*menu)->OnSettingButtonClickedListener) (*menu)->OnSettingButtonClickedListener();
    // The screen is disposed when the battle moves on; the player stops with it.
    engine::Ref<InGameCommandInputPresenter> alive(*p);
    for (;;) {
      // Reads through `*p` with no check of its own, so the loops below test `alive` first, and
      // the `&&` keeps this from running on a destroyed screen.
      auto shown = [p] {
        auto* v = (*p)->View();
        // The stage start's curtain takes taps until it has opened.
        auto faders = engine::FindObjectsOfType<InGameFaderPresenter>();
        const bool covered = std::any_of(faders.begin(), faders.end(), [](InGameFaderPresenter* f) { return f->IsShowing(); });
        return v && v->canvasGroup->alpha() >= 1.0f && v->canvasGroup->blocksRaycasts() && (*p)->IsShowingUi &&
               !(*p)->IsSwitchAnimationPlaying && !covered;
      };
      while (alive && !shown()) co_yield engine::NextFrame{};
      // The loop above ends for two reasons, ready or destroyed, and this tells them apart before
      // a tap. The same check follows the other yields.
      if (!alive) co_return;
      ++*turns;
      engine::InputSimulator::Tap((*p)->commandButtonGroupPresenter->commandButtonArray[2]->view->Button->gameObject());
      co_yield engine::WaitForSeconds{0.6f};
      if (!alive) co_return;
      engine::InputSimulator::Tap((*p)->View()->AttackButton->gameObject());
      while (alive && shown()) co_yield engine::NextFrame{};
      if (!alive) co_return;
    }
  }(M(), &screen, &menu, &underRoots, &settings, &shownTurns));
  std::vector<std::string> pages;
  bool resultUnderRoot = false, skipped = false;
  // Started before the fight, on the same runner: one coroutine plays the battle while this one
  // waits for the results. Without its taps on the next buttons, `Fight()` would not reach the
  // quest screen.
  runner->StartCoroutine(PressResults(&pages, &resultUnderRoot, &skipped));
  auto battle = Fight();
  engine::InputSimulator::SetAutoRun(true);
  ASSERT_TRUE(battle);
  EXPECT_TRUE(resultUnderRoot) << "the results are the real root under the canvas's result root";
  EXPECT_EQ(pages, (std::vector<std::string>{"PlayerResult", "RewardResult"}))
      << "a single play's pages, left by their next buttons";
  EXPECT_TRUE(skipped) << "the skip button stops the player page's show at once";
  // An assertion, because the next check reads through this value.
  ASSERT_TRUE(battle->Answers.QuestEndResult);
  EXPECT_EQ(pages, RecordingResultPresenter::Panels(*battle->Answers.QuestEndResult)) << "as the stand-in records them";
  ASSERT_NE(screen, nullptr) << "the command screen is made under the canvas's command root";
  EXPECT_TRUE(underRoots) << "the command screen and the menu hang directly under their roots";
  // The player raised the event once, so 1 means that it arrived and was not doubled.
  EXPECT_EQ(settings, 1) << "the menu's setting button is the screen's";
  EXPECT_EQ(battle->Result, "clear");
  EXPECT_GE(shownTurns, 1);
  EXPECT_TRUE(Logged("Unit=>1 Mode=>Guard")) << "the guard button's command is the turn's";
  EXPECT_FALSE(Has(*recorder, "Hud.Play(CommandInput.Show)")) << "the command screen answers its names";
  EXPECT_FALSE(Has(*recorder, "Hud.Play(BattleMenu.FadeIn)")) << "and the menu its own";
}

// The command screen's gauge has the status button: a tap asks for the list of the unit being
// commanded (the field's panel, behind the battle's HUD names), a second tap puts it away, and a
// change of unit asks for the list to be refilled for the new one.
TEST_F(BattleHudPlay, TheGaugesStatusButtonAsksForTheCurrentUnitsListAndAChangeOfUnitRefillsIt) {
  RegisterInGameCanvasTemplate();
  InstallBattleHud();
  std::vector<std::string> units;
  engine::InputSimulator::SetAutoRun(false);
  auto* runner = engine::GameObject::Create("Player")->AddComponent<Runner>();
  runner->StartCoroutine([](LudraTransitionScreenManager* m, std::vector<std::string>* units) -> engine::Steps {
    InGameScreenPresenter* s = nullptr;
    while (!(s = dynamic_cast<InGameScreenPresenter*>(m->CurrentScreen())) || !s->Canvas() || !s->Battle())
      co_yield engine::NextFrame{};
    engine::Ref<InGameCommandInputPresenter> p =
        s->Canvas()->CommandInputUiRoot->gameObject()->GetComponentInChildren<InGameCommandInputPresenter>(true);
    if (!p) co_return;
    // Notes the party's ids at the start: `units[0]` is the first unit to be commanded and
    // `units[1]` the one after it. The checks build the expected HUD names from them.
    for (const auto& u : *s->Battle()->Party) units->push_back(u->UniqueUnitId());
    // Holds its own copy of the reference and tests it inside, so it simply answers false once the
    // screen is gone.
    auto shown = [p] {
      auto* v = p ? p->View() : nullptr;
      auto faders = engine::FindObjectsOfType<InGameFaderPresenter>();
      const bool covered = std::any_of(faders.begin(), faders.end(), [](InGameFaderPresenter* f) { return f->IsShowing(); });
      return v && v->canvasGroup->alpha() >= 1.0f && v->canvasGroup->blocksRaycasts() && p->IsShowingUi &&
             !p->IsSwitchAnimationPlaying && !covered;
    };
    while (p && !shown()) co_yield engine::NextFrame{};
    if (!p) co_return;
    // Looks the button up anew for each tap and gives null if a link on the way to it is missing,
    // so no old pointer is kept across a yield.
    auto infoButton = [p]() -> engine::GameObject* {
      auto* gauge = p ? p->hpSpGaugePresenter : nullptr;
      return gauge && gauge->View() && gauge->View()->_infoButton ? gauge->View()->_infoButton->gameObject() : nullptr;
    };
    // Two taps, 0.3 s apart: one opens the list and one puts it away. Both ask for the same toggle
    // name, hence the count of 2 below.
    for (int i = 0; i < 2; ++i) {
      if (!infoButton()) co_return;
      engine::InputSimulator::Tap(infoButton());
      co_yield engine::WaitForSeconds{0.3f};
      if (!p) co_return;
    }
    // The first unit's guard: the screen moves on to the second unit.
    engine::InputSimulator::Tap(p->commandButtonGroupPresenter->commandButtonArray[2]->view->Button->gameObject());
    // Lets the switch to the second unit happen before the attack. That switch is what asks for
    // the refill.
    co_yield engine::WaitForSeconds{0.6f};
    if (!p) co_return;
    // The last input of this coroutine; the pages that follow the battle are left to
    // `PressResults()`.
    engine::InputSimulator::Tap(p->View()->AttackButton->gameObject());
  }(M(), &units));
  std::vector<std::string> pages;
  bool resultUnderRoot = false, skipped = false;
  runner->StartCoroutine(PressResults(&pages, &resultUnderRoot, &skipped));
  auto battle = Fight();
  engine::InputSimulator::SetAutoRun(true);
  ASSERT_TRUE(battle);
  // An assertion, since `units[1]` is read below and the list stays empty if the coroutine ended
  // early.
  ASSERT_GE(units.size(), 2u);
  size_t toggles = 0;
  // A comparison counts as 0 or 1, so the sum is the number of exact matches for the first unit. A
  // toggle for another unit would not be counted.
  for (const auto& c : recorder->Calls()) toggles += c == "Hud.Play(UnitStatusDetail.Toggle(" + units[0] + "))";
  EXPECT_EQ(toggles, 2u) << "each tap asks for the first unit's list";
  EXPECT_TRUE(Has(*recorder, "Hud.Play(UnitStatusDetail.Refill(" + units[1] + "))")) << "the change to the second unit";
}

// The side menu is laid out on a 1920 x 1080 screen like the rest of the HUD: on the smaller battle
// canvas it keeps its place at the screen's right edge, so a tap on its auto button reaches it and
// the battle then plays on by itself to its results.
TEST_F(BattleHudPlay, TheMenusAutoButtonTakesARealTapAndTheBattlePlaysOnByItself) {
  RegisterInGameCanvasTemplate();
  InstallBattleHud();
  bool onScreen = false, autoOn = false;
  engine::InputSimulator::SetAutoRun(false);
  auto* runner = engine::GameObject::Create("Player")->AddComponent<Runner>();
  runner->StartCoroutine([](LudraTransitionScreenManager* m, bool* onScreen, bool* autoOn) -> engine::Steps {
    InGameScreenPresenter* s = nullptr;
    while (!(s = dynamic_cast<InGameScreenPresenter*>(m->CurrentScreen())) || !s->Canvas() || !s->Battle())
      co_yield engine::NextFrame{};
    // Keeps the battle's model alive by itself, so the auto flag can be read whatever happens to
    // the screen.
    std::shared_ptr<InGameBattleModel> battle = s->Battle();
    InGameCommandInputPresenter* input = nullptr;
    while (!(input = s->Canvas()->CommandInputUiRoot->gameObject()->GetComponentInChildren<InGameCommandInputPresenter>(true)))
      co_yield engine::NextFrame{};
    engine::Ref<InGameCommandInputPresenter> alive(input);
    // The first command wait, its curtain open.
    for (;;) {
      if (!alive) co_return;
      auto* v = alive->View();
      auto faders = engine::FindObjectsOfType<InGameFaderPresenter>();
      const bool covered = std::any_of(faders.begin(), faders.end(), [](InGameFaderPresenter* f) { return f->IsShowing(); });
      if (v && v->canvasGroup->alpha() >= 1.0f && v->canvasGroup->blocksRaycasts() && alive->IsShowingUi && !covered) break;
      co_yield engine::NextFrame{};
    }
    auto* menu = s->Canvas()->SideMenuUiRoot->gameObject()->GetComponentInChildren<BattleMenuPresenter>(true);
    if (!menu) co_return;
    auto* button = menu->view->AutoButton->gameObject();
    // Filled in by the call below. The point must lie inside the screen with the far edges left
    // out: on a width of 1920, x = 1919 passes and x = 1920 does not.
    engine::Vector2 at;
    *onScreen = engine::InputSimulator::ScreenPointOf(button, at) && at.x >= 0 && at.y >= 0 && at.x < engine::Screen::width() &&
                at.y < engine::Screen::height();
    engine::InputSimulator::Tap(button);
    // The tap need not act at once, so up to ten frames are allowed; the loop stops early when
    // auto mode is on. The flag is read once more after it, so a tap that missed gives false.
    for (int i = 0; i < 10 && !battle->Menu->IsAutoMode().Value(); ++i) co_yield engine::NextFrame{};
    *autoOn = battle->Menu->IsAutoMode().Value();
  }(M(), &onScreen, &autoOn));
  std::vector<std::string> pages;
  bool resultUnderRoot = false, skipped = false;
  runner->StartCoroutine(PressResults(&pages, &resultUnderRoot, &skipped));
  auto battle = Fight();
  engine::InputSimulator::SetAutoRun(true);
  EXPECT_TRUE(onScreen) << "the auto button lies inside the screen";
  EXPECT_TRUE(autoOn) << "the tap reached the auto button";
  ASSERT_TRUE(battle);
  // The player coroutine ended after the one tap on the auto button and never pressed attack, so
  // the turns were decided by auto mode.
  EXPECT_EQ(battle->Result, "clear") << "auto mode fought the battle with no further tap";
}

TEST_F(BattleHudPlay, AFallenPartyIsOfferedTheRealContinuePopupAndItsRetireButtonEndsTheBattle) {
  RegisterInGameCanvasTemplate();
  // A party the strong enemy fells in its first blows.
  InGameScreenBattle::CreatedHook() = [](InGameBattleModel& m) { *m.Party = {Player(1, 10)}; };
  // Called after the party hook was replaced, so the HUD builds on the one-unit party. The hook
  // from `SetUp()` is gone here, and `earlierHookRuns` is not checked.
  InstallBattleHud();
  int offers = 0;
  engine::InputSimulator::SetAutoRun(false);
  auto* runner = engine::GameObject::Create("Player")->AddComponent<Runner>();
  // A player who attacks at each command wait and retires when the continue is offered.
  runner->StartCoroutine([](LudraTransitionScreenManager* m, int* offers) -> engine::Steps {
    InGameScreenPresenter* s = nullptr;
    while (!(s = dynamic_cast<InGameScreenPresenter*>(m->CurrentScreen())) || !s->Canvas() || !s->Battle())
      co_yield engine::NextFrame{};
    engine::Ref<InGameCommandInputPresenter> p =
        s->Canvas()->CommandInputUiRoot->gameObject()->GetComponentInChildren<InGameCommandInputPresenter>(true);
    // The frame limit ends the coroutine even if no continue is ever offered; the count then stays
    // 0 and the check below fails.
    for (int frame = 0; frame < 20000 && p; ++frame) {
      // The offer is looked for before the attack button, so a popup that has become active is
      // answered first.
      for (auto* offer : engine::FindObjectsOfType<InGameContinuePopup>())
        if (offer->CurrentState() == Zel::UI::Popup::PopupState::Active) {
          // The coroutine returns right after this, so the count can only be 0 or 1: it tells
          // whether the real popup came up, not how often.
          ++*offers;
          engine::InputSimulator::Tap(offer->RetireButton->gameObject());
          co_return;
        }
      auto* v = p->View();
      auto faders = engine::FindObjectsOfType<InGameFaderPresenter>();
      const bool covered = std::any_of(faders.begin(), faders.end(), [](InGameFaderPresenter* f) { return f->IsShowing(); });
      if (v && v->canvasGroup->alpha() >= 1.0f && v->canvasGroup->blocksRaycasts() && p->IsShowingUi &&
          !p->IsSwitchAnimationPlaying && !covered) {
        engine::InputSimulator::Tap(v->AttackButton->gameObject());
        // Without this pause the attack button could be tapped again on the very next frame, while
        // the screen is still closing.
        co_yield engine::WaitForSeconds{0.5f};
      }
      co_yield engine::NextFrame{};
    }
  }(M(), &offers));
  // Enemy 2 is the strong one. With this id `Fight()` returns as soon as the battle has its
  // result, without waiting for the quest screen.
  auto battle = Fight(2);
  engine::InputSimulator::SetAutoRun(true);
  ASSERT_TRUE(battle);
  EXPECT_EQ(offers, 1) << "the continue offer is the real popup";
  EXPECT_EQ(battle->Result, "fail");
  EXPECT_FALSE(Has(*recorder, "Hud.Play(ContinuePopup)")) << "the popup answers its name";
}

TEST_F(BattleHudPlay, TheMenusSettingButtonOpensTheBattleMenuWhoseWithdrawEndsTheBattleInDefeat) {
  RegisterInGameCanvasTemplate();
  // Both sets of templates are needed: the battle panels, and the common popups that the withdraw
  // confirmation comes from.
  RegisterBattlePanelTemplates();
  Popups::RegisterCommonPopupTemplates();
  InstallBattleHud();
  bool asked = false;
  // The popup's battle log toggle: after showing, the log is open and the battle knows it; after
  // hiding, the log is put away and the battle knows that too.
  struct Toggled {
    // Each flag joins three states into one: the log's object, the presenter's own flag and the
    // battle's flag. One that lags behind makes the check fail.
    bool shown = false, hidden = false;
    // Starts as a frame other than the expected one, so a confirmation that never came cannot pass
    // for a positive button.
    ButtonFrameType okFrame = ButtonFrameType::Normal;
  } toggled;
  engine::InputSimulator::SetAutoRun(false);
  auto* runner = engine::GameObject::Create("Player")->AddComponent<Runner>();
  // A player who, at the first command wait, taps the menu's setting button, shows and hides the
  // battle log from the popup, then taps the popup's withdraw button, then the confirmation's OK.
  runner->StartCoroutine([](LudraTransitionScreenManager* m, bool* asked, Toggled* toggled) -> engine::Steps {
    InGameScreenPresenter* s = nullptr;
    while (!(s = dynamic_cast<InGameScreenPresenter*>(m->CurrentScreen())) || !s->Canvas() || !s->Battle())
      co_yield engine::NextFrame{};
    engine::Ref<BattleMenuPresenter> menu =
        s->Canvas()->SideMenuUiRoot->gameObject()->GetComponentInChildren<BattleMenuPresenter>(true);
    // Accepts null, as the popup cache may still be empty while the loops below poll it.
    auto active = [](LudraPopupBase* p) { return p && p->CurrentState() == Zel::UI::Popup::PopupState::Active; };
    // One budget shared by all the waits below. If the first takes 300 frames, about 19,700 are
    // left for the others together.
    int frame = 0;
    // The button must be enabled and the menu must take touches; either one alone is not enough
    // for the tap to arrive.
    while (menu && !(menu->view->SettingButton->enabled() && menu->view->canvasGroup->blocksRaycasts()) && ++frame < 20000)
      co_yield engine::NextFrame{};
    if (!menu) co_return;
    engine::InputSimulator::Tap(menu->view->SettingButton->gameObject());
    while (menu && !active(menu->BattleMenuPopupCache.get()) && ++frame < 20000) co_yield engine::NextFrame{};
    // Also catches the case where the wait above ran out of frames instead of finding the popup.
    if (!menu || !menu->IsShowingPopup) co_return;
    std::shared_ptr<InGameBattleModel> battle = s->Battle();
    engine::Ref<BattleLogPresenter> log =
        s->Canvas()->BattleLogRoot->gameObject()->GetComponentInChildren<BattleLogPresenter>(true);
    // The listener is called directly below, so it must be set; the log is needed for the states
    // read after each call.
    if (!log || !menu->BattleMenuPopupCache->OnBattleLogToggledListener) co_return;
    menu->BattleMenuPopupCache->OnBattleLogToggledListener(true);
    while (log && log->animationCoroutineCahce.IsRunning() && ++frame < 20000) co_yield engine::NextFrame{};
    if (!log || !menu) co_return;
    // Read after the opening animation has stopped, so these are the settled states.
    toggled->shown = log->gameObject()->activeSelf() && log->IsShowing && battle->BattleLogShowing;
    // The wait that follows watches the object being switched off, not the animation as before,
    // because hiding counts as done when the object is inactive.
    menu->BattleMenuPopupCache->OnBattleLogToggledListener(false);
    while (log && log->gameObject()->activeSelf() && ++frame < 20000) co_yield engine::NextFrame{};
    if (!log || !menu) co_return;
    toggled->hidden = !log->gameObject()->activeSelf() && !log->IsShowing && !battle->BattleLogShowing;
    engine::InputSimulator::Tap(menu->BattleMenuPopupCache->WithdrawButton->gameObject());
    Popups::LudraSimplePopup* confirm = nullptr;
    while (!confirm && ++frame < 20000) {
      for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
        if (active(p)) confirm = p;
      // Also runs on the turn that finds the popup, so one more frame passes before its OK button
      // is tapped.
      co_yield engine::NextFrame{};
    }
    if (!confirm) co_return;
    *asked = true;
    // Noted before the tap, while the popup is still on screen.
    toggled->okFrame = confirm->OkButtonFrameType();
    engine::InputSimulator::Tap(confirm->_okButton->gameObject());
  }(M(), &asked, &toggled));
  auto battle = Fight(2);
  engine::InputSimulator::SetAutoRun(true);
  ASSERT_TRUE(battle);
  EXPECT_TRUE(toggled.shown) << "the toggle opened the battle log";
  EXPECT_TRUE(toggled.hidden) << "the toggle closed the battle log";
  EXPECT_TRUE(asked) << "the withdraw asks first";
  EXPECT_EQ(toggled.okFrame, ButtonFrameType::Positive) << "its OK is the positive button";
  // Tells a withdrawal from a lost fight: the result below is "fail" for both.
  EXPECT_EQ(battle->Retire, RetireStatus::Withdraw);
  EXPECT_EQ(battle->Result, "fail");
  // An assertion, because `back()` on an empty list is undefined.
  ASSERT_FALSE(battle->Visited.empty());
  // The withdrawal still runs through the stage's fail direction, and that is the last step the
  // battle visits.
  EXPECT_EQ(battle->Visited.back(), Progress::StageFailDirection);
}

}  // namespace
}  // namespace Ludra
