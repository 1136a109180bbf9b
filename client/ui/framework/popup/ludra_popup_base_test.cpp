/*
 * Runs popups inside a simulated game world and checks their states, animation, sounds, backdrop,
 * modal layers and command queue. The fixture creates a popup, lets the test configure it, opens
 * it, and then ticks the world until an expected state arrives or the ticks run out. Popups are
 * mostly held in engine::Ref, which turns false once the object is destroyed; this is how a
 * destroyed popup is told from one that is merely inactive. Recorded sounds are kept statically,
 * so they are cleared before an action whose sound is checked.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "client/core/app/device_managers.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/input.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_query.h"

using namespace Ludra;
using namespace Zel::UI::testing;
using engine::InputSimulator;
using engine::Vector2;

namespace {

// Adds nothing to the base, so the base behaviour is what gets tested; its own type name is what
// the log checks look for.
class TestGamePopup : public LudraPopupBase {};
class TestAutoClosePopup : public LudraAutoClosePopupBase {};

// GoogleTest builds a new fixture for each test, so every test starts with its own world and
// registers its templates again.
class LudraPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGamePopupTemplate<TestGamePopup>("TestGamePopup");
    RegisterGamePopupTemplate<TestAutoClosePopup>("TestAutoClosePopup");
    world.Tick();
    LudraSoundManager::ClearRecordedSystemSe();
  }
  // The before callback runs between creation and Open(), so settings such as the override flag
  // are in place when the opening hooks read them.
  TestGamePopup* Open(PopupInstanceExistanceMode mode, std::function<void(TestGamePopup*)> before = nullptr) {
    TestGamePopup* p = mode == PopupInstanceExistanceMode::Temporary
                           ? LudraPopupManager::CreateOncePopup<TestGamePopup>("TestGamePopup")
                           : LudraPopupManager::InstantiatePopup<TestGamePopup>("TestGamePopup");
    if (before) before(p);
    p->Open();
    return p;
  }
  // Gives up after 200 ticks of 0.05 s, which is 10 s of game time, and returns false if the
  // condition was never met.
  bool Settle(const std::function<bool()>& done) { return world.TickUntil(done, 200, 0.05); }
  // Accepts null and answers false, so a wait on a popup that has been destroyed fails instead of
  // crashing.
  static bool Is(const LudraPopupBase* p, PopupState s) { return p && p->CurrentState() == s; }
  LudraPopupManager* M() { return LudraPopupManager::Instance(); }
  GameWorld world;
};

TEST_F(LudraPopupTest, SecondPopupClosesTheFirstAndATemporaryOneReopensItWhenItCloses) {
  engine::Ref<TestGamePopup> a = Open(PopupInstanceExistanceMode::Persistently);
  ASSERT_TRUE(Settle([&] { return Is(a.get(), PopupState::Active); }));
  int aOpens = 0;
  // Added after the first open has ended, so it counts only reopenings.
  a->openedEvent.Add([&] { ++aOpens; });
  engine::Ref<TestGamePopup> b = Open(PopupInstanceExistanceMode::Temporary);
  ASSERT_TRUE(Settle([&] { return Is(b.get(), PopupState::Active); }));
  // The persistent popup is inactive but still alive, which is what lets it be opened again later.
  EXPECT_EQ(a->CurrentState(), PopupState::Deactive);
  b->Close();
  // Both halves matter: the temporary popup must be destroyed and the one beneath it must be
  // active again.
  ASSERT_TRUE(Settle([&] { return !b && Is(a.get(), PopupState::Active); }));
  EXPECT_EQ(aOpens, 1);
  // An override popup leaves the others open and reopens nothing when it closes.
  engine::Ref<TestGamePopup> c =
      Open(PopupInstanceExistanceMode::Temporary, [](TestGamePopup* p) { p->SetIsOverridePopup(true); });
  ASSERT_TRUE(Settle([&] { return Is(c.get(), PopupState::Active); }));
  EXPECT_EQ(a->CurrentState(), PopupState::Active);
  c->Close();
  ASSERT_TRUE(Settle([&] { return !c; }));
  // Extra frames give an unwanted reopening time to show itself before the count is checked.
  world.Ticks(5);
  EXPECT_EQ(aOpens, 1);
}

TEST_F(LudraPopupTest, ReleaseStackDestroysThePopupsBelowAndOpensTheNext) {
  std::vector<engine::Ref<TestGamePopup>> below;
  for (int i = 0; i < 3; ++i) {
    below.emplace_back(Open(PopupInstanceExistanceMode::Persistently));
    // Each popup must finish opening before the next one starts. Opening the next closes the one
    // before, so the three end up stacked with only the last one active.
    ASSERT_TRUE(Settle([&] { return Is(below.back().get(), PopupState::Active); }));
  }
  engine::Ref<TestGamePopup> top =
      Open(PopupInstanceExistanceMode::Temporary, [](TestGamePopup* p) { p->SetClosedRealseStack(2); });
  ASSERT_TRUE(Settle([&] { return Is(top.get(), PopupState::Active); }));
  top->Close();
  // The count of 2 removes below[2] and then below[1], and the next search finds below[0] and
  // opens it.
  ASSERT_TRUE(Settle([&] { return !top && Is(below[0].get(), PopupState::Active); }));
  EXPECT_FALSE(below[1]);
  EXPECT_FALSE(below[2]);
  // A count larger than what lies below stops when nothing is left.
  engine::Ref<TestGamePopup> greedy =
      Open(PopupInstanceExistanceMode::Temporary, [](TestGamePopup* p) { p->SetClosedRealseStack(5); });
  ASSERT_TRUE(Settle([&] { return Is(greedy.get(), PopupState::Active); }));
  greedy->Close();
  // Only below[0] is left for a count of 5: the first pass destroys it, the second finds nothing
  // and stops, and no popup is opened. The temporary popup then goes as well, which leaves the
  // list empty.
  ASSERT_TRUE(Settle([&] { return !greedy && !below[0]; }));
  EXPECT_TRUE(M()->Popups().empty());
}

TEST_F(LudraPopupTest, CloseDuringOpeningIsTakenAndSecondCloseDuringClosingIgnored) {
  engine::Ref<TestGamePopup> p = Open(PopupInstanceExistanceMode::Persistently);
  int closes = 0, opens = 0;
  p->closedEvent.Add([&] { ++closes; });
  p->openedEvent.Add([&] { ++opens; });
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Opening); }));
  // NeedBlockingAtClose is true only in the Closing state, so this close is accepted. The state
  // changes within the call, which is why it is checked without a tick.
  p->Close();
  EXPECT_EQ(p->CurrentState(), PopupState::Closing);
  world.Tick(0.05);
  // The popup is still closing one tick later, so this call has to be dropped.
  p->Close();
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Deactive); }));
  // Half a second more, so that a late second closed event would still be counted.
  world.Ticks(10, 0.05);
  EXPECT_EQ(closes, 1);
  // An opening that is cut short must not report itself as opened.
  EXPECT_EQ(opens, 0);
}

TEST_F(LudraPopupTest, ModalLayerTapsAndBackKeyCloseOnlyWithAVisibleCloseButton) {
  struct Case {
    const char* how;
    bool closeButtonShown;
    bool closes;
  };
  // Each way of closing is tried with the close button hidden and shown; only the shown button
  // lets it through.
  for (Case c : {Case{"layer tap", false, false}, Case{"back key", false, false}, Case{"layer tap", true, true},
                 Case{"back key", true, true}}) {
    SCOPED_TRACE(std::string(c.how) + (c.closeButtonShown ? " with" : " without") + " close button");
    LudraSoundManager::ClearRecordedSystemSe();
    int clickedAction = 0;
    engine::Ref<TestGamePopup> p = Open(PopupInstanceExistanceMode::Temporary, [&](TestGamePopup* q) {
      q->SetCloseButtonActive(c.closeButtonShown);
      q->SetCloseButtonClickedAction([&] { ++clickedAction; });
    });
    ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Active); }));
    // Drops the sound of the opening, so the first recorded entry belongs to the tap or key press.
    LudraSoundManager::ClearRecordedSystemSe();
    if (std::string(c.how) == "back key") {
      // The back key reaches popups only through the back-key manager's routes.
      BackKeyRoutes routes;
      routes.foregroundPopup = [] {
        return LudraPopupManager::Instance()->FindForegroundPopup(false) ? BackKeyRoutes::PopupKind::Normal
                                                                         : BackKeyRoutes::PopupKind::None;
      };
      // Asks for the foreground popup again when the key arrives and calls AndroidBack only if it
      // is a LudraPopupBase.
      routes.backForegroundPopup = [] {
        if (auto* top = dynamic_cast<LudraPopupBase*>(LudraPopupManager::Instance()->FindForegroundPopup(false)))
          top->AndroidBack();
      };
      AndroidBackKeyManager::Routes() = routes;
      AndroidBackKeyManager::Instance();
      InputSimulator::PressBack();
    } else
      InputSimulator::Tap(engine::testing::Screen({-800, -450}).x, engine::testing::Screen({-800, -450}).y);
    // One second of game time: enough for an accepted close to play out and destroy the popup, and
    // for a refused one to show that nothing happens.
    world.Ticks(20, 0.05);
    // The routes are shared by the whole process, so they are reset before the next case.
    AndroidBackKeyManager::Routes() = {};
    EXPECT_EQ(!p, c.closes);
    auto& played = LudraSoundManager::RecordedSystemSe();
    if (c.closes) {
      ASSERT_FALSE(played.empty());
      EXPECT_EQ(played[0].se, SeDefine::System::Cancel);
      // Only the layer tap runs the close button's action; AndroidBack plays its sound and closes
      // without it.
      EXPECT_EQ(clickedAction, std::string(c.how) == "layer tap" ? 1 : 0);
    } else {
      EXPECT_TRUE(played.empty());
      // The refused cases leave the popup open, so it is removed by hand to keep it out of the
      // next case.
      if (p) p->DestroyPopup();
      world.Ticks(2);
    }
  }
}

TEST_F(LudraPopupTest, CloseButtonClosesWithItsActionAndSound) {
  int clickedAction = 0;
  engine::Ref<TestGamePopup> p = Open(PopupInstanceExistanceMode::Temporary,
                                      [&](TestGamePopup* q) { q->SetCloseButtonClickedAction([&] { ++clickedAction; }); });
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Active); }));
  LudraSoundManager::ClearRecordedSystemSe();
  InputSimulator::Tap(p->_closeButton->gameObject());
  ASSERT_TRUE(Settle([&] { return !p; }));
  EXPECT_EQ(clickedAction, 1);
  // Exactly one sound: the button plays its own Cancel sound and OnCloseButtonClicked adds none.
  ASSERT_EQ(LudraSoundManager::RecordedSystemSe().size(), 1u);
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe()[0].se, SeDefine::System::Cancel);
}

TEST_F(LudraPopupTest, OpenAndCloseLogTheirLinesPlayTheOpenSoundAndPickTheSortingLayer) {
  engine::Ref<TestGamePopup> p =
      Open(PopupInstanceExistanceMode::Persistently, [](TestGamePopup* q) { q->SetDepthPriority(DepthPriority::Front); });
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Active); }));
  // The log names the derived class, because the name is taken from the object's runtime type.
  EXPECT_TRUE(world.LogContains("[TestGamePopup.OnOpenBefore] TestGamePopup Open"));
  EXPECT_EQ(p->CachedCanves()->sortingLayerName(), "FrontPopup");
  ASSERT_FALSE(LudraSoundManager::RecordedSystemSe().empty());
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe()[0].se, SeDefine::System::Popup);
  p->Close();
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Deactive); }));
  EXPECT_TRUE(world.LogContains("[TestGamePopup.OnCloseBefore] TestGamePopup Close"));
  // Set while the popup is inactive; the sorting layer changes only when OnOpenBefore runs for the
  // next open.
  p->SetDepthPriority(DepthPriority::Normal);
  p->Open();
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Active); }));
  EXPECT_EQ(p->CachedCanves()->sortingLayerName(), "Popup");
}

TEST_F(LudraPopupTest, FrameAnimationRunsFromTheCollapsedBarToFullSizeAndBack) {
  auto& data = UiAnimationManager::Instance()->PopupData;
  // This makes the two completion rules tell apart: an open has to wait for the fade, while a
  // close must not.
  data.InnerAlphaAnimationTime = 0.5f;  // longer than every other part
  engine::Ref<TestGamePopup> p = Open(PopupInstanceExistanceMode::Persistently);
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Opening); }));
  // The lambdas read the rect anew on each call, so the same expression can be checked at
  // different moments of the animation.
  auto bg = [&] { return p->_backgroundRectTransform->rect(); };
  auto frame = [&](int i) { return p->_frameTransform[static_cast<size_t>(i)]->rect(); };
  // OnOpenBefore has already collapsed the window and no tween has moved it yet, so these are the
  // exact starting sizes.
  EXPECT_EQ(bg().width, 100);
  EXPECT_EQ(bg().height, 5);
  EXPECT_EQ(frame(2).width, 100);
  EXPECT_EQ(frame(2).height, 20);
  EXPECT_EQ(p->_baseFrameWidth, 500);
  // The open ends with the inner fade: 0.1 s delay + 0.5 s, well after the background.
  double start = engine::Time::timeAsDouble();
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Active); }));
  // The small tolerance absorbs floating-point error in the summed frame times.
  EXPECT_GE(engine::Time::timeAsDouble() - start, 0.6 - 1e-6);
  EXPECT_EQ(bg().width, 600);
  EXPECT_EQ(bg().height, 400);
  EXPECT_EQ(frame(0).width, 500);
  EXPECT_EQ(p->_innerCanvasGroup->alpha(), 1.0f);
  // The close ends with the background width (0.15 s delay + 0.05 s), before the inner fade.
  p->Close();
  EXPECT_EQ(bg().width, 600);  // full state first
  start = engine::Time::timeAsDouble();
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Deactive); }));
  // The background width is done after 0.2 s. The limit leaves room for whole frames and the hooks
  // around the animation, yet stays below the 0.5 s that the inner fade alone would take.
  EXPECT_LT(engine::Time::timeAsDouble() - start, 0.45);
  EXPECT_EQ(bg().width, 100);
  EXPECT_EQ(bg().height, 5);
  EXPECT_EQ(frame(3).width, 100);
}

TEST_F(LudraPopupTest, AutoClosePopupClosesOneSecondAfterItsOpenEnded) {
  // Created directly, because the fixture's Open() only makes TestGamePopup.
  engine::Ref<TestAutoClosePopup> p = LudraPopupManager::CreateOncePopup<TestAutoClosePopup>("TestAutoClosePopup");
  p->Open();
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Active); }));
  double opened = engine::Time::timeAsDouble();
  ASSERT_TRUE(Settle([&] { return Is(p.get(), PopupState::Closing); }));
  double waited = engine::Time::timeAsDouble() - opened;
  EXPECT_GE(waited, 1.0 - 1e-6);
  // The upper limit allows two ticks of 0.05 s beyond the default close time of 1 s.
  EXPECT_LE(waited, 1.1);
  engine::Ref<TestAutoClosePopup> stays = LudraPopupManager::CreateOncePopup<TestAutoClosePopup>("TestAutoClosePopup");
  stays->SetIsAutoClose(false);
  stays->Open();
  // Sixty ticks are 3 s, well past the opening and the one-second close time, so an unwanted
  // automatic close would have happened by now.
  world.Ticks(60, 0.05);
  EXPECT_TRUE(Is(stays.get(), PopupState::Active));
}

TEST_F(LudraPopupTest, BackdropSitsBelowThePopupsAndFadesInAndOut) {
  auto* storing = static_cast<LudraPopupStoringObject*>(M()->GetCurrentPopupStoringObject());
  ASSERT_TRUE(storing);
  EXPECT_EQ(storing->popupCamera.get(), UIRootManager::Instance()->UICamera());
  world.Tick(0.05);
  EXPECT_EQ(storing->_blackImageCanvas->sortingOrder(), -1);
  Open(PopupInstanceExistanceMode::Persistently);
  // This popup is only instantiated and never opened; the backdrop counts it all the same.
  LudraPopupManager::InstantiatePopup<TestGamePopup>("TestGamePopup");
  world.Tick(0.05);  // the storing object sees two popups and starts the fade
  EXPECT_EQ(storing->_blackImageCanvas->sortingOrder(), 1);
  EXPECT_TRUE(storing->_blackImageCanvasGroup->gameObject()->activeSelf());
  world.Tick(0.1);
  // Out-quad gives 1 - (1 - 0.5)² = 0.75 at the midpoint, so 0.1 s is half of a 0.2 s fade.
  EXPECT_NEAR(storing->_blackImageCanvasGroup->alpha(), 0.75f, 1e-4);  // out-quad at half time
  world.Ticks(3, 0.05);
  EXPECT_EQ(storing->_blackImageCanvasGroup->alpha(), 1.0f);
  // The last popup gone: fade out; a new one during the fade turns it back from where it stood.
  M()->DestroyAllPopup();
  world.Tick(0.05);
  world.Tick(0.05);
  EXPECT_EQ(storing->_blackImageCanvas->sortingOrder(), -1);
  world.Tick(0.05);
  float mid = storing->_blackImageCanvasGroup->alpha();
  // A value strictly between 0 and 1 proves the fade is still running, so the next popup really
  // does interrupt it.
  EXPECT_LT(mid, 1.0f);
  EXPECT_GT(mid, 0.0f);
  LudraPopupManager::InstantiatePopup<TestGamePopup>("TestGamePopup");
  world.Tick(0.05);
  EXPECT_TRUE(storing->VisibleFlag());
  world.Ticks(10, 0.05);
  EXPECT_EQ(storing->_blackImageCanvasGroup->alpha(), 1.0f);
  M()->DestroyAllPopup();
  world.Ticks(10, 0.05);
  EXPECT_EQ(storing->_blackImageCanvasGroup->alpha(), 0.0f);
  // Once faded out, the backdrop object is switched off and not just left transparent.
  EXPECT_FALSE(storing->_blackImageCanvasGroup->gameObject()->activeSelf());
}

// The wake-up's kind blocks the screen only; the other kinds still block the popups too.
TEST_F(LudraPopupTest, WakeUpModalBlocksTheScreenBelowThePopupsAndOtherKindsBlockThePopups) {
  engine::Canvas* screen = engine::testing::MakeScreenCanvas("Screen");
  engine::GameObject* screenButton =
      engine::testing::MakeButton<LudraButton>("ScreenButton", screen->transform(), {-800, 400})->gameObject();
  LudraModalManager* modal = LudraModalManager::Instance();
  ASSERT_NE(modal, nullptr);
  engine::Vector2 at;
  ASSERT_TRUE(engine::testing::TapReaches(screenButton, at));
  modal->SetActiveModal(ExtensionModalType::WakeUp, true);
  EXPECT_TRUE(modal->IsActiveBelowPopupsModal());
  EXPECT_FALSE(modal->IsActiveModal());
  ::testing::AssertionResult covered = engine::testing::TapReaches(screenButton, at);
  EXPECT_FALSE(covered);
  // The failure message names what took the tap, which shows that the layer below the popups
  // blocked it and not some other object.
  EXPECT_NE(std::string(covered.message()).find("BelowPopupsModalCanvas"), std::string::npos) << covered.message();

  TestGamePopup* p = Open(PopupInstanceExistanceMode::Temporary);
  ASSERT_TRUE(Settle([&] { return Is(p, PopupState::Active); }));
  EXPECT_TRUE(engine::testing::TapReaches(p->_closeButton->gameObject(), at)) << "the popup above takes its taps";
  modal->SetActiveModal(ModalType::Common, true);
  EXPECT_FALSE(engine::testing::TapReaches(p->_closeButton->gameObject(), at)) << "the shared layer lies over the popups";
  // The shared layer is released before the popup closes, so from here only the wake-up kind is
  // still active.
  modal->SetActiveModal(ModalType::Common, false);
  p->Close();
  // p is a raw pointer here and cannot tell that the popup was destroyed, so the wait searches for
  // remaining objects instead.
  ASSERT_TRUE(Settle([&] { return engine::FindObjectsOfType<TestGamePopup>().empty(); }));
  world.Ticks(10, 0.05);
  modal->SetActiveModal(ExtensionModalType::WakeUp, false);
  EXPECT_TRUE(engine::testing::TapReaches(screenButton, at));
}

TEST_F(LudraPopupTest, DestroyAllPopupKeepsTheGivenOneWhateverTheStates) {
  // Three situations are covered: the popup to keep, one whose opening has only just begun, and
  // one that was never opened.
  auto* keep = Open(PopupInstanceExistanceMode::Persistently);
  engine::Ref<TestGamePopup> opening = Open(PopupInstanceExistanceMode::Persistently);
  engine::Ref<TestGamePopup> fresh = LudraPopupManager::InstantiatePopup<TestGamePopup>("TestGamePopup");
  world.Tick(0.05);
  M()->DestroyAllPopup(keep);
  world.Tick(0.05);
  EXPECT_FALSE(opening);
  EXPECT_FALSE(fresh);
  ASSERT_EQ(M()->Popups().size(), 1u);
  EXPECT_EQ(M()->Popups()[0], keep);
}

TEST_F(LudraPopupTest, DumpNamesThePopupsStateAndOrder) {
  // Both are override popups, so the second does not close the first and the two are active
  // together with orders 1 and 2.
  engine::Ref<TestGamePopup> a =
      Open(PopupInstanceExistanceMode::Persistently, [](TestGamePopup* p) { p->SetIsOverridePopup(true); });
  engine::Ref<TestGamePopup> b =
      Open(PopupInstanceExistanceMode::Temporary, [](TestGamePopup* p) { p->SetIsOverridePopup(true); });
  ASSERT_TRUE(Settle([&] { return Is(a.get(), PopupState::Active) && Is(b.get(), PopupState::Active); }));
  std::ostringstream out;
  engine::DumpUiTree(out);
  std::string dump = out.str();
  std::cout << dump;
  EXPECT_NE(dump.find("Popup(state=Active order=1)"), std::string::npos);
  EXPECT_NE(dump.find("Popup(state=Active order=2 temporary)"), std::string::npos);
  EXPECT_NE(dump.find("ModalLayer(blocking)"), std::string::npos);
  EXPECT_NE(dump.find("ModalLayer(open)"), std::string::npos);  // the shared layer, released
}

// A command that opens a popup and ends when it is closed; `forceEnd` ends the run after it.
class OpenPopupCommand : public PopupCommandBase {
 public:
  // The trace is borrowed, so the caller's vector has to outlive the command.
  OpenPopupCommand(std::vector<std::string>* trace, std::string name, bool forceEnd)
      : trace_(trace), name_(std::move(name)), forceEnd_(forceEnd) {}
  engine::Steps Execute(std::function<void()> openEvent) override {
    if (openEvent) openEvent();
    // Records at the start of the command whether the modal layer is up, so the trace proves both
    // the order and the blocking.
    trace_->push_back(name_ + (UIRootManager::Instance()->IsActiveModal() ? " modal" : " free"));
    // The Ref ends both waiting loops if the popup is destroyed, even when that happens before it
    // became active.
    engine::Ref<TestGamePopup> p = LudraPopupManager::CreateOncePopup<TestGamePopup>("TestGamePopup");
    p->Open();
    while (p && p->CurrentState() != PopupState::Active) co_yield engine::NextFrame{};
    p->Close();
    while (p) co_yield engine::NextFrame{};
    // Set only after the popup is gone, so a forced end still lets this command finish its own
    // work.
    SetIsForceEnd(forceEnd_);
  }

 private:
  std::vector<std::string>* trace_;
  std::string name_;
  bool forceEnd_;
};

TEST_F(LudraPopupTest, CommandQueueRunsCommandsInOrderBehindTheModalLayer) {
  PopupCommandQueue empty(M()->Mono());
  std::optional<bool> emptyResult;
  empty.Play([&](bool forced) { emptyResult = forced; });
  ASSERT_TRUE(emptyResult.has_value());  // within the call: no frame passes
  EXPECT_FALSE(*emptyResult);
  EXPECT_FALSE(UIRootManager::Instance()->IsActiveModal());

  std::vector<std::string> trace;
  PopupCommandQueue q(M()->Mono());
  q.AddCommand(std::make_shared<OpenPopupCommand>(&trace, "first", false));
  // This command forces the end, so the third must never start.
  q.AddCommand(std::make_shared<OpenPopupCommand>(&trace, "second", true));
  q.AddCommand(std::make_shared<OpenPopupCommand>(&trace, "third", false));
  std::optional<bool> result;
  bool modalDropped = false;
  q.Play([&](bool forced) { result = forced; });
  ASSERT_TRUE(world.TickUntil(
      [&] {
        // Checked on every tick until the result arrives, so even a one-frame gap in the modal
        // layer between two commands would be caught.
        modalDropped = modalDropped || (!result && !UIRootManager::Instance()->IsActiveModal());
        return result.has_value();
      },
      400, 0.05));
  // The callback's argument tells a forced end from a normal one; the empty queue above reported
  // false.
  EXPECT_TRUE(*result);
  EXPECT_FALSE(modalDropped);
  EXPECT_EQ(trace, (std::vector<std::string>{"first modal", "second modal"}));
  EXPECT_FALSE(UIRootManager::Instance()->IsActiveModal());
  // The third command was never run, yet it does not stay in the queue.
  EXPECT_EQ(q.Count(), 0u);
}

}  // namespace
