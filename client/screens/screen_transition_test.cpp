/*
 * Drives the transition manager through real moves in a test world and checks the order of steps
 * it runs on the screens. The templates build recording screens that append each step to one
 * shared list, which the tests compare with the expected sequence. The fixture registers four
 * screens and replaces the parent table with a small one, then ticks frames until a move has
 * ended. Further tests cover refused requests, disposal, the parent history, changes inside a
 * screen and the back key. The step list outlives a single test, so it is cleared in SetUp and
 * again wherever a test wants to see one move alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/log/logger_manager.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "sdk/crashreport/crash_report.h"

using namespace Ludra;

namespace {

// One list for all screens, so the order between the leaving and the entering screen can be
// checked and not just the order within each.
std::vector<std::string>& Steps() {
  static std::vector<std::string> s;
  return s;
}

// A screen that records every step it is driven through; each step takes one frame.
class RecordingScreen : public LudraScreenPresenter {
 public:
  // Filled in by the template after AddComponent returns, so it is still None while the component
  // is being added.
  ScreenName name = ScreenName::None;
  int initializeCount = 0, finalizeCount = 0;
  // A new object for each initialization. Comparing this pointer before and after a return shows
  // whether the screen was initialized again.
  std::shared_ptr<int> model;
  ScreenName GetScreenName() const override { return name; }
  engine::Steps OnInitialize() override {
    ++initializeCount;
    model = std::make_shared<int>(initializeCount);
    return Record("OnInitialize");
  }
  engine::Steps OnPrepareInEnumerator() override { return Record("OnPrepareIn"); }
  engine::Steps OnMoveEndEnumerator() override { return Record("OnMoveEnd"); }
  // Finalizing is a plain call and not a sequence, so it records directly and takes no frame.
  void OnFinalize() override {
    ++finalizeCount;
    Steps().push_back(Text("OnFinalize"));
  }

 protected:
  engine::Steps BeforeInEnumerator() override { return Record("BeforeIn"); }
  engine::Steps OnInEnumerator() override { return Record("OnIn"); }
  engine::Steps BeforeOutEnumerator() override { return Record("BeforeOut"); }
  engine::Steps OnOutEnumerator() override { return Record("OnOut"); }

 private:
  std::string Text(const char* step) const { return std::string(ScreenNameText(name)) + "." + step; }
  // The sequence stores the pointer and not the text, so step must outlive it; the callers pass
  // string literals. The entry is written before the yield, so the list shows when a step began
  // and not when it ended.
  engine::Steps Record(const char* step) {
    Steps().push_back(Text(step));
    co_yield engine::NextFrame{};
  }
};

// Real screen names are used because templates are registered under the name's text. The parents
// given to them in SetUp are the fixture's own.
constexpr ScreenName A = ScreenName::MyPageScreen;
constexpr ScreenName B = ScreenName::PresentBoxScreen;
constexpr ScreenName C = ScreenName::EquipListScreen;
constexpr ScreenName D = ScreenName::EquipInfoScreen;  // two parents: C and B

class ScreenTransitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (ScreenName n : {A, B, C, D}) {
      // The lambda captures n by value because the manager runs it long after the loop variable is
      // gone.
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<RecordingScreen>()->name = n;
        return go;
      });
    }
    LudraTransitionScreenManager::TransitionModalHook() = [this](bool on) { modal.push_back(on); };
    // Stands in for the settings table. D gets C and B as parents, which the real row for
    // EquipInfoScreen does not offer together, and the other screens, even A itself, get A.
    LudraTransitionScreenManager::ParentScreenListSource() = [](ScreenName n) {
      if (n == D) return std::vector<ScreenName>{C, B};
      return std::vector<ScreenName>{A};
    };
    Steps().clear();
  }
  void TearDown() override {
    for (ScreenName n : {A, B, C, D}) engine::Templates::Unregister(std::string(ScreenNameText(n)));
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Gives up after 200 ticks and returns false, so a move that hangs fails the test instead of
  // blocking it.
  bool Settle() {
    return world.TickUntil([&] { return !M()->IsScreenChanging(); }, 200);
  }
  // The cast is unchecked. It holds because the templates that lead to an accepted move in these
  // tests build a RecordingScreen; a new template must do the same before Current() is used on it.
  RecordingScreen* Current() { return static_cast<RecordingScreen*>(M()->CurrentScreen()); }
  // A failed ASSERT here leaves only this helper, and the calling test goes on. The two extra
  // ticks give anything that follows the end of the move time to run before the checks.
  void MoveAndSettle(ScreenName n) {
    ASSERT_EQ(M()->MoveScreen(n), TransitionRequestResult::Accepted);
    ASSERT_TRUE(Settle());
    world.Ticks(2);
  }

  // As a fixture member it exists before SetUp starts and still exists during TearDown.
  engine::TestWorld world;
  std::vector<bool> modal;
};

// Each value below kScreenNameCount must have a non-empty text that parses back to itself. The
// value 81 has no text, and parsing is case-sensitive, so a lower-case first letter finds nothing.
TEST_F(ScreenTransitionTest, ScreenNameTableRoundTripsEveryValue) {
  for (int v = 0; v < kScreenNameCount; ++v) {
    auto n = static_cast<ScreenName>(v);
    ASSERT_FALSE(ScreenNameText(n).empty()) << v;
    EXPECT_EQ(ParseScreenName(ScreenNameText(n)), n);
  }
  EXPECT_EQ(ScreenNameText(ScreenName::CharacterTopScreenTest), "CharacterTopScreenTest");
  EXPECT_EQ(static_cast<int>(ScreenName::GuildMissionScreen), 73);
  EXPECT_TRUE(ScreenNameText(static_cast<ScreenName>(81)).empty());
  EXPECT_FALSE(ParseScreenName("myPageScreen"));
}

// With no current screen there is nothing to leave, so the first list has no BeforeOut or OnOut.
// The second move begins with both of them on A before B is even initialized.
TEST_F(ScreenTransitionTest, FirstMoveRunsOnlyEnterStepsAndAMoveBetweenTwoRunsLeaveStepsFirst) {
  MoveAndSettle(A);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"MyPageScreen.OnInitialize", "MyPageScreen.OnPrepareIn", "MyPageScreen.BeforeIn",
                                               "MyPageScreen.OnIn", "MyPageScreen.OnMoveEnd"}));
  EXPECT_EQ(M()->PrevScreenName(), ScreenName::None);
  EXPECT_EQ(M()->TransitionDistinationScreenName(), ScreenName::None);
  // The modal state is switched on once and off once for the whole move, not once per step.
  EXPECT_EQ(modal, (std::vector<bool>{true, false}));
  Steps().clear();

  ASSERT_EQ(M()->MoveScreen(B), TransitionRequestResult::Accepted);
  // The destination is set as soon as the request is accepted, before any tick, and goes back to
  // None when the move has ended, as checked above for the first move.
  EXPECT_EQ(M()->TransitionDistinationScreenName(), B);
  ASSERT_TRUE(Settle());
  world.Ticks(2);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"MyPageScreen.BeforeOut", "MyPageScreen.OnOut", "PresentBoxScreen.OnInitialize",
                                               "PresentBoxScreen.OnPrepareIn", "PresentBoxScreen.BeforeIn",
                                               "PresentBoxScreen.OnIn", "PresentBoxScreen.OnMoveEnd"}));
  EXPECT_EQ(M()->PrevScreenName(), A);
  // A move without disposal keeps the screen it leaves: its object is inactive but still on the
  // stack, which is what a later return relies on.
  EXPECT_FALSE(M()->PrevScreen()->gameObject()->activeSelf());
  EXPECT_TRUE(M()->FindStackScreen(A) && M()->FindStackScreen(B));
  EXPECT_FALSE(UIRootManager::Instance()->PostEffectEnabled());
}

// Each accepted move leaves the crash report the screen it goes to and is written to the game's
// log under the move's name; a refused one leaves neither.
TEST_F(ScreenTransitionTest, AnAcceptedMoveLeavesItsTargetToTheCrashReportAndTheGamesLog) {
  Zel::Common::LoggerConfig logConfig;
  logConfig.LogFileName = "moves";
  logConfig.FlushRate = -1;
  LudraLoggerManager::RegisterTemplate(logConfig);
  LudraLoggerManager::Instance()->InitLogger();
  LudraLoggerManager::Instance()->SetIsConsoleOutputEnabled(true);
  MoveAndSettle(A);
  MoveAndSettle(B);
  EXPECT_EQ(M()->MoveScreen(ScreenName::GachaScreen), TransitionRequestResult::Refused);  // no template
  // An exact comparison, so an entry for the refused GachaScreen would show up as a third element
  // and fail it.
  EXPECT_EQ(sdk::crashreport::CrashReport::Entries(),
            (std::vector<std::string>{"遷移先:MyPageScreen\n", "遷移先:PresentBoxScreen\n"}));
  EXPECT_TRUE(world.LogContains("[LudraTransitionScreenManager.MoveScreenEnumerator] MoveScreen None => MyPageScreen"));
  EXPECT_TRUE(
      world.LogContains("[LudraTransitionScreenManager.MoveScreenEnumerator] MoveScreen MyPageScreen => PresentBoxScreen"));
  EXPECT_FALSE(world.LogContains("=> GachaScreen"));
}

// This screen is not one of the fixture's four, so the test registers and unregisters its template
// itself; TearDown does not know about it.
TEST_F(ScreenTransitionTest, PostEffectIsOnOnlyOnTheCharacterInformationScreen) {
  engine::Templates::Register("CharacterInformationScreen", [] {
    auto* go = engine::GameObject::Create("CharacterInformationScreen");
    go->AddComponent<RecordingScreen>()->name = ScreenName::CharacterInformationScreen;
    return go;
  });
  MoveAndSettle(ScreenName::CharacterInformationScreen);
  EXPECT_TRUE(UIRootManager::Instance()->PostEffectEnabled());
  MoveAndSettle(A);
  EXPECT_FALSE(UIRootManager::Instance()->PostEffectEnabled());
  engine::Templates::Unregister("CharacterInformationScreen");
}

// The return to A finds the stacked object: same pointer, same model, and an initialize count that
// stays at 1.
TEST_F(ScreenTransitionTest, BackToAStackedScreenReusesItsObjectAndModel) {
  MoveAndSettle(A);
  RecordingScreen* a = Current();
  auto model = a->model;
  MoveAndSettle(B);
  Steps().clear();
  MoveAndSettle(A);
  EXPECT_EQ(Current(), a);
  EXPECT_EQ(a->model, model);
  EXPECT_EQ(a->initializeCount, 1);
  // Entering hides a screen until it is prepared, so a reused one has to be both active and
  // visible again at the end.
  EXPECT_TRUE(a->gameObject()->activeSelf() && a->IsAllObjectVisible());
  EXPECT_EQ(Steps().front(), "PresentBoxScreen.BeforeOut");
  // Index 0 and 1 are the two leave steps of B. OnPrepareIn directly after them shows that
  // OnInitialize was skipped for the reused screen.
  EXPECT_EQ(Steps()[2], "MyPageScreen.OnPrepareIn");
}

TEST_F(ScreenTransitionTest, DisposingMoveFinalizesEveryStackedScreenOnceAndLoadsAFreshTarget) {
  MoveAndSettle(A);
  // A Ref turns false once its object is destroyed, which makes the checks below possible; a raw
  // pointer would dangle.
  engine::Ref<RecordingScreen> a = Current();
  MoveAndSettle(B);
  engine::Ref<RecordingScreen> b = Current();
  int finalized = 0;
  Steps().clear();
  // The target has the same name as a stacked screen, yet disposal must not reuse it. Both old
  // screens are finalized, one OnFinalize each and so 2 in total, and the new A starts with its
  // own initialize count of 1.
  ASSERT_EQ(M()->MoveScreen(A, {.dispose = true}), TransitionRequestResult::Accepted);
  ASSERT_TRUE(Settle());
  for (const auto& s : Steps()) finalized += s.find("OnFinalize") != std::string::npos;
  EXPECT_EQ(finalized, 2);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  ASSERT_TRUE(Current());
  EXPECT_EQ(Current()->initializeCount, 1);
  EXPECT_EQ(M()->PrevScreen(), nullptr);
  EXPECT_EQ(M()->ScreenFootPrint(), std::vector<ScreenName>{A});
}

// Making the screen ahead changes the order: B is initialized and prepared while A is still the
// current screen, then A leaves and B enters. A is finalized only after B has entered, and B's
// OnMoveEnd comes last.
TEST_F(ScreenTransitionTest, AheadDisposingMovePreparesTargetBeforeLeavingAndDisposesAfterEntering) {
  MoveAndSettle(A);
  Steps().clear();
  MoveScreenOptions<> p{.dispose = true};
  p.makeScreenAhead = true;
  ASSERT_EQ(M()->MoveScreen(B, p), TransitionRequestResult::Accepted);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Steps(),
            (std::vector<std::string>{"PresentBoxScreen.OnInitialize", "PresentBoxScreen.OnPrepareIn", "MyPageScreen.BeforeOut",
                                      "MyPageScreen.OnOut", "PresentBoxScreen.BeforeIn", "PresentBoxScreen.OnIn",
                                      "MyPageScreen.OnFinalize", "PresentBoxScreen.OnMoveEnd"}));
}

TEST_F(ScreenTransitionTest, RequestsDuringAMoveOrWhileBlockedAreRefusedAndKeepTheBackFlag) {
  MoveAndSettle(A);
  // Both requests add to the same counter, so a final value of 1 proves that the refused one never
  // called its end.
  int ends = 0;
  ASSERT_EQ(M()->MoveScreen(B, {.onMoveScreenEnd = [&] { ++ends; }}), TransitionRequestResult::Accepted);
  world.ClearLogs();
  EXPECT_EQ(M()->MoveScreen(C, {.back = true, .onMoveScreenEnd = [&] { ++ends; }}), TransitionRequestResult::Refused);
  EXPECT_TRUE(world.LogContains(LudraTransitionScreenManager::kAlreadyMovingError));
  // The refused request asked for a back transition. Had it written its flag before being refused,
  // the running move to B would now count as a back move.
  EXPECT_FALSE(M()->IsBackTransition());
  ASSERT_TRUE(Settle());
  world.Ticks(2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(M()->CurrentScreenName(), B);

  // A blocked request is refused in silence, with no log and no modal change, unlike one made
  // during a move, which logs an error.
  M()->SetIsBlockTransition(true);
  world.ClearLogs();
  modal.clear();
  EXPECT_EQ(M()->MoveScreen(C), TransitionRequestResult::Refused);
  EXPECT_TRUE(world.logs().empty());
  EXPECT_TRUE(modal.empty());
  M()->SetIsBlockTransition(false);
  // Shows that the block leaves nothing behind once it is lifted. The test does not wait for this
  // move to finish.
  EXPECT_EQ(M()->MoveScreen(C), TransitionRequestResult::Accepted);
}

TEST_F(ScreenTransitionTest, RefusedRequestsChangeNothingAndAreLogged) {
  MoveAndSettle(A);
  // A template that exists but builds an object without a screen on it, so the refusal comes from
  // the result and not from a missing name.
  engine::Templates::Register("TitleScreen", [] { return engine::GameObject::Create("NotAScreen"); });
  struct Case {
    const char* what;
    ScreenName screen;
    bool dispose;
  };
  // The first three ask for disposal, so they also show that a bad target is rejected before the
  // stacked screens are thrown away. The last one has to be non-disposing, because a disposing
  // move to the current screen is allowed.
  const Case cases[] = {
      {"to None", ScreenName::None, true},
      {"no template", ScreenName::GachaScreen, true},
      {"template gives no screen", ScreenName::TitleScreen, true},
      {"non-disposing move to the current screen", A, false},
  };
  RecordingScreen* a = Current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.ClearLogs();
    modal.clear();
    Steps().clear();
    EXPECT_EQ(M()->MoveScreen(c.screen, {.dispose = c.dispose, .back = true}), TransitionRequestResult::Refused);
    EXPECT_TRUE(world.LogContains("MoveScreen refused"));
    EXPECT_FALSE(M()->IsScreenChanging());
    EXPECT_FALSE(M()->IsBackTransition());
    EXPECT_TRUE(modal.empty());
    // Some frames are run before the checks so that work wrongly left pending by a refused request
    // would show itself.
    world.Ticks(3);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(Current(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf() && a->IsAllObjectVisible());
  }
  // The object built by the unusable template must have been removed again.
  EXPECT_FALSE(world.Find("NotAScreen"));
  engine::Templates::Unregister("TitleScreen");

  // A refused move answers at once and never calls its end; a typed one gets its target cast.
  int ends = 0;
  // Filled by the typed callback with the target screen; it stays null if the callback is not run.
  RecordingScreen* sent = nullptr;
  EXPECT_EQ(M()->MoveScreen(ScreenName::None, {.dispose = true, .onMoveScreenEnd = [&] { ++ends; }}),
            TransitionRequestResult::Refused);
  EXPECT_EQ(M()->MoveScreen<RecordingScreen>(
                B, {.dispose = true, .sendParam = [&](RecordingScreen* s) { sent = s; }, .onMoveScreenEnd = [&] { ++ends; }}),
            TransitionRequestResult::Accepted);
  ASSERT_TRUE(Settle());
  world.Ticks(2);
  EXPECT_NE(sent, nullptr);
  EXPECT_EQ(ends, 1);
}

// D is entered from C, then from B, and the entry follows each time. Coming from A changes
// nothing, so B remains the recorded parent.
TEST_F(ScreenTransitionTest, TwoParentHistoryKeepsTheParentItWasEnteredFrom) {
  MoveAndSettle(A);
  MoveAndSettle(C);
  MoveAndSettle(D);
  EXPECT_EQ(M()->LastTransitionHistoryDictionary().at(D), C);
  MoveAndSettle(B);
  MoveAndSettle(D);
  EXPECT_EQ(M()->LastTransitionHistoryDictionary().at(D), B);
  MoveAndSettle(A);
  MoveAndSettle(D);  // A is not a parent of D: the entry stays
  EXPECT_EQ(M()->LastTransitionHistoryDictionary().at(D), B);
  // C was entered from A, its one parent, and still has no entry: with a single parent there is
  // nothing to remember.
  EXPECT_EQ(M()->LastTransitionHistoryDictionary().count(C), 0u);
}

TEST_F(ScreenTransitionTest, InScreenChangeRunsTheEnterStepsOnTheSubScreenAndLeavesTheMoveAlone) {
  MoveAndSettle(A);
  auto* subObject = engine::GameObject::Create("Sub");
  // This screen is built by hand and not through a template. Its name serves to label its steps in
  // the shared list.
  auto* sub = subObject->AddComponent<RecordingScreen>();
  sub->name = C;
  subObject->SetActive(false);
  Steps().clear();
  int completes = 0;
  RecordingScreen* sent = nullptr;
  // The move to B is started first so that both sequences run in the same frames and any
  // interference would show.
  ASSERT_EQ(M()->MoveScreen(B), TransitionRequestResult::Accepted);  // not refused during a move
  M()->InScreenChange<RecordingScreen>(
      sub, [&](RecordingScreen* s) { sent = s; }, [&] { ++completes; });
  ASSERT_TRUE(world.TickUntil([&] { return completes == 1; }, 60));
  EXPECT_EQ(sent, sub);
  // Steps of A and B are mixed in between, so the list is filtered by prefix; rfind with position
  // 0 matches only at the start of the text.
  std::vector<std::string> subSteps;
  for (const auto& s : Steps())
    if (s.rfind("EquipListScreen.", 0) == 0) subSteps.push_back(s);
  EXPECT_EQ(subSteps,
            (std::vector<std::string>{"EquipListScreen.OnInitialize", "EquipListScreen.OnPrepareIn", "EquipListScreen.BeforeIn",
                                      "EquipListScreen.OnIn", "EquipListScreen.OnMoveEnd"}));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(M()->CurrentScreenName(), B);
  // The sub-screen goes through the full enter steps but is not put on the stack, so a later move
  // cannot find it there.
  EXPECT_FALSE(M()->FindStackScreen(C));
}

// Counts log entries and not occurrences: an entry that contains the fragment twice adds 1.
int CountLogs(const engine::TestWorld& w, const std::string& fragment) {
  int n = 0;
  for (const auto& e : w.logs()) n += e.text.find(fragment) != std::string::npos;
  return n;
}

// Goes through four starting points with the real parent table: the home screen, which ignores the
// key quietly, a screen with one parent, one with several parents and no history, and one whose
// parent is None.
TEST_F(ScreenTransitionTest, BackKeyMovesToTheParentAndDoesNothingWithoutOne) {
  LudraTransitionScreenManager::ParentScreenListSource() = nullptr;  // the real settings table
  MoveAndSettle(A);
  LudraSoundManager::ClearRecordedSystemSe();
  world.ClearLogs();
  Current()->AndroidBack();  // the home screen has no parent and refuses the back key
  Current()->OnBackScreen();
  EXPECT_FALSE(M()->IsScreenChanging());
  EXPECT_TRUE(LudraSoundManager::RecordedSystemSe().empty());
  EXPECT_EQ(CountLogs(world, LudraScreenPresenter::kNoSettingError), 0);

  MoveAndSettle(B);
  LudraSoundManager::ClearRecordedSystemSe();
  Current()->AndroidBack();
  // Checked without a tick, so the back key must have started the move within the call itself. The
  // one recorded sound belongs to that accepted back action.
  EXPECT_TRUE(M()->IsScreenChanging());
  EXPECT_TRUE(M()->IsBackTransition());
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe().size(), 1u);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(M()->CurrentScreenName(), A);

  // A screen with several parents and no history: one error, no move, no sound.
  MoveAndSettle(D);  // entered from A, which is not one of its parents
  LudraSoundManager::ClearRecordedSystemSe();
  world.ClearLogs();
  Current()->AndroidBack();
  EXPECT_FALSE(M()->IsScreenChanging());
  // Nothing was recorded when D was entered, as A is not in its list, so no parent can be chosen
  // and the screen stays where it is.
  EXPECT_EQ(CountLogs(world, LudraScreenPresenter::kNoHistoryError), 1);
  EXPECT_TRUE(LudraSoundManager::RecordedSystemSe().empty());
  // A screen whose only parent is None: one error per press.
  world.ClearLogs();
  engine::Templates::Register("AdventureScreen", [] {
    auto* go = engine::GameObject::Create("AdventureScreen");
    go->AddComponent<RecordingScreen>()->name = ScreenName::AdventureScreen;
    return go;
  });
  MoveAndSettle(ScreenName::AdventureScreen);
  // Cleared after the move, so the count below covers the two presses alone.
  world.ClearLogs();
  Current()->AndroidBack();
  Current()->OnBackScreen();
  // The home screen also has None as its parent but logged nothing above. It is on the refusal
  // list and AdventureScreen is not, so here both calls get as far as the error.
  EXPECT_EQ(CountLogs(world, LudraScreenPresenter::kNoSettingError), 2);
  EXPECT_FALSE(M()->IsScreenChanging());
  engine::Templates::Unregister("AdventureScreen");
}

}  // namespace
