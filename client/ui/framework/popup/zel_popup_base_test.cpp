/*
 * Checks the popup life cycle by creating popups through the manager and ticking a FrameworkWorld
 * frame by frame. TracePopup writes its hooks, with their frame numbers, to one shared trace that
 * the first test compares as a whole; the other tests look at states, counters and the modal
 * layer. Requests are made between ticks, so a pass whose hooks yield nothing finishes inside the
 * call that asked for it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "client/ui/framework/popup/zel_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/time.h"

using namespace Zel::UI::Popup;
using namespace Zel::UI::testing;
using engine::Time;

namespace {

// One list serves the whole test program, so SetUp has to empty it before each test.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}
// The frame the traced test starts from: with a base of 40, a hook run in frame 42 is noted as
// "@2", however many frames earlier tests used.
int64_t g_base = 0;
void Note(const std::string& what) { Trace().push_back(what + "@" + std::to_string(Time::frameCount() - g_base)); }

// Records every hook; its initialise-once hook takes one frame.
class TracePopup : public Zel_PopupBase {
 protected:
  void OnAwake() override { Note("OnAwake"); }
  void OnFinalize() override {
    Note("OnFinalize");
    // The base call is needed to clear the events and callbacks.
    Zel_PopupBase::OnFinalize();
  }
  void OnInitializeBegin() override { Note("OnInitializeBegin"); }
  engine::Steps OnInitializeOnce() override {
    Note("OnInitializeOnce");
    // The single yield splits the hook over two frames, which is why the expected trace has it at
    // @1 and its second half at @2.
    co_yield engine::NextFrame{};
    Note("OnInitializeOnce+1");
  }
  void OnOpenBefore() override { Note("OnOpenBefore"); }
  engine::Steps OnOpenPopupBegin() override {
    Note("OnOpenPopupBegin");
    // The co_return makes this body a sequence; with no yield it costs no frame.
    co_return;
  }
  engine::Steps OnOpenPopupStart() override {
    Note("OnOpenPopupStart");
    co_return;
  }
  engine::Steps OnOpenPopupComplete() override {
    Note("OnOpenPopupComplete");
    co_return;
  }
  void OnCloseBefore() override { Note("OnCloseBefore"); }
  engine::Steps OnClosePopupBegin() override {
    Note("OnClosePopupBegin");
    co_return;
  }
  engine::Steps OnClosePopupStart() override {
    Note("OnClosePopupStart");
    co_return;
  }
  engine::Steps OnClosePopupComplete() override {
    Note("OnClosePopupComplete");
    co_return;
  }
  void OnChangedPopupActive(bool a) override { Note(std::string("Active=") + (a ? "true" : "false")); }
  void OnChangePopupState(PopupState s) override { Note(std::string("state ") + PopupStateName(s)); }
  void OnUpdateSortingOrder(int32_t o) override { Note("OnUpdateSortingOrder " + std::to_string(o)); }
};

class PlainPopup : public Zel_PopupBase {};

// Opening takes `openFrames` frames, so requests can arrive while it runs.
class SlowPopup : public Zel_PopupBase {
 public:
  int openFrames = 3;

 protected:
  engine::Steps OnOpenPopupStart() override {
    // With the default of 3 the popup stays in Opening for three frames before it can become
    // Active.
    for (int i = 0; i < openFrames; ++i) co_yield engine::NextFrame{};
  }
};

class PopupBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Trace().clear();
    RegisterPopupTemplate<TracePopup>("TracePopup");
    RegisterPopupTemplate<PlainPopup>("PlainPopup");
    RegisterPopupTemplate<SlowPopup>("SlowPopup");
    world.Tick();
  }
  FrameworkWorld world;
};

std::string Joined() {
  std::ostringstream o;
  for (auto& s : Trace()) o << s << "\n";
  return o.str();
}

TEST_F(PopupBaseTest, TemporaryPopupCreatedOpenedAndClosedRunsHooksInOrder) {
  g_base = Time::frameCount();
  engine::Ref<TracePopup> popup =
      Zel_PopupManager::CreateOncePopup<TracePopup>("TracePopup", [](TracePopup*) { Note("initialized"); });
  ASSERT_TRUE(popup);
  popup->openedEvent.Add([] { Note("openedEvent"); });
  popup->closedEvent.Add([] { Note("closedEvent"); });
  // Null arguments are ignored, so the callbacks the manager registered stay in place.
  popup->RegisterManageAction(nullptr, nullptr);
  // The popup is still initialising, so this open is deferred and its first trace line appears
  // only at @2.
  popup->Open();
  ASSERT_TRUE(world.TickUntil([&] { return popup->CurrentState() == PopupState::Active; }, 30));
  popup->Close();
  ASSERT_TRUE(world.TickUntil([&] { return !popup; }, 30));
  // Creation and the close happen between frames; the engine starts the popup in frame 1 and
  // destroys it at the end of the frame after the close.
  const std::string expected =
      "OnAwake@0\n"
      "state Initializing@0\n"
      "OnUpdateSortingOrder 1@0\n"
      "Active=false@1\n"
      "OnInitializeBegin@1\n"
      "OnInitializeOnce@1\n"
      "OnInitializeOnce+1@2\n"
      "state Deactive@2\n"
      "initialized@2\n"
      "state Opening@2\n"
      "OnOpenBefore@2\n"
      "Active=false@2\n"
      "OnOpenPopupBegin@2\n"
      "Active=true@2\n"
      "OnOpenPopupStart@2\n"
      "OnOpenPopupComplete@2\n"
      "state Active@2\n"
      "openedEvent@2\n"
      "state Closing@2\n"
      "OnCloseBefore@2\n"
      "Active=true@2\n"
      "OnClosePopupBegin@2\n"
      "OnClosePopupStart@2\n"
      "Active=false@2\n"
      "OnClosePopupComplete@2\n"
      "state Deactive@2\n"
      "closedEvent@2\n"
      "OnFinalize@3\n";
  // The order of 1 comes from a manager without popups: base 0 plus 1. Active=false appears at @1
  // from initialisation and again at @2 from Open, before the popup is shown.
  EXPECT_EQ(Joined(), expected);
}

TEST_F(PopupBaseTest, TwoOpensBeforeInitialisationOpenOnce) {
  engine::Ref<PlainPopup> p = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  int opened = 0;
  p->openedEvent.Add([&] { ++opened; });
  p->Open();
  // The second call stops the first waiting sequence and stores a new one, so a single open pass
  // follows.
  p->Open();
  world.Ticks(10);
  EXPECT_EQ(p->CurrentState(), PopupState::Active);
  EXPECT_EQ(opened, 1);
}

TEST_F(PopupBaseTest, CloseAfterOpenDuringInitialisationEndsClosed) {
  engine::Ref<PlainPopup> p = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  int opened = 0, closed = 0;
  p->openedEvent.Add([&] { ++opened; });
  p->closedEvent.Add([&] { ++closed; });
  p->Open();
  // This turns the deferred open into a deferred close. The close pass still runs in full after
  // initialisation, hence one closedEvent without an openedEvent; the popup is persistent and so
  // survives it.
  p->Close();
  world.Ticks(10);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->CurrentState(), PopupState::Deactive);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupBaseTest, CloseAloneDuringInitialisationIsDropped) {
  engine::Ref<PlainPopup> p = Zel_PopupManager::CreateOncePopup<PlainPopup>("PlainPopup");
  // No open is pending, so the request leaves nothing behind to run later.
  p->Close();
  world.Ticks(10);
  ASSERT_TRUE(p);  // a temporary popup closed would have been destroyed
  EXPECT_EQ(p->CurrentState(), PopupState::Deactive);
}

TEST_F(PopupBaseTest, PersistentPopupReopensWithoutSecondInitialisation) {
  Trace().clear();
  engine::Ref<TracePopup> p = Zel_PopupManager::InstantiatePopup<TracePopup>("TracePopup");
  p->Open();
  world.Ticks(5);
  p->Close();
  world.Ticks(5);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->CurrentState(), PopupState::Deactive);
  p->Open();
  world.Ticks(5);
  EXPECT_EQ(p->CurrentState(), PopupState::Active);
  int inits = 0;
  for (auto& s : Trace())
    if (s.rfind("OnInitializeBegin", 0) == 0) ++inits;
  EXPECT_EQ(inits, 1);
}

TEST_F(PopupBaseTest, RequestsDuringOpeningAreRefusedByTheBase) {
  engine::Ref<SlowPopup> p = Zel_PopupManager::InstantiatePopup<SlowPopup>("SlowPopup");
  p->Open();
  ASSERT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Opening; }, 10));
  // The base refuses a close while Opening and does not remember it, so the popup goes on to
  // Active.
  p->Close();
  EXPECT_EQ(p->CurrentState(), PopupState::Opening);
  world.Ticks(5);
  EXPECT_EQ(p->CurrentState(), PopupState::Active);
}

TEST_F(PopupBaseTest, InitializeAfterInitialisationAnswersInItsFirstStep) {
  engine::Ref<PlainPopup> p = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  world.Ticks(3);
  bool called = false;
  // Initialisation has ended, so a new sequence takes its short branch and calls back before
  // StartCoroutine returns.
  p->Initialize([&] { called = true; });
  EXPECT_TRUE(called);
}

TEST_F(PopupBaseTest, LocalModalLayerIsFirstChildAndFollowsTheShownState) {
  engine::Ref<PlainPopup> p = Zel_PopupManager::InstantiatePopup<PlainPopup>("PlainPopup");
  world.Ticks(3);
  ASSERT_TRUE(p->LocalModalLayer());
  EXPECT_EQ(p->transform()->GetChild(0), p->LocalModalLayer()->transform());
  // The layer's object is off while the popup is closed and is switched on by the open pass; its
  // modal flag is set once, at creation.
  EXPECT_FALSE(p->LocalModalLayer()->gameObject()->activeSelf());
  p->Open();
  world.Ticks(3);
  EXPECT_TRUE(p->LocalModalLayer()->gameObject()->activeSelf());
  EXPECT_TRUE(p->LocalModalLayer()->IsActiveModal());
  EXPECT_EQ(p->LocalModalLayer()->mesh().vertexCount(), 0);
}

}  // namespace
