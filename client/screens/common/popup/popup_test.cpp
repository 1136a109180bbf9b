/*
 * Drives the standard popups through a simulated game world: a test creates or opens a popup,
 * ticks until it is active, taps its buttons and ticks until it is destroyed. Single popups come
 * from the popup utility, while sequences run through the command queue. Because popups destroy
 * themselves after closing, the helpers watch them through engine references and not raw pointers.
 * Texts, callbacks and log lines are then checked against the small localization table loaded in
 * the set-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/log/localization.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"
#include "engine/ui/tap_test_util.h"

using namespace Ludra;
using SimplePopup = Popups::LudraSimplePopup;
using Zel::UI::Popup::PopupState;

namespace {

// Time step of each tick. The waits below allow 200 ticks, so they give up after 200 × 0.05 = 10
// of simulated time.
constexpr double kDt = 0.05;

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates and texts must be in place before a test creates a popup; the labels expected
    // below, such as "OK" and "はい", are the values of this table.
    Popups::RegisterCommonPopupTemplates();
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nSimplePopupTextBtn_Ok,OK\nSimplePopupTextBtn_Yes,はい\nSimplePopupTextBtn_No,いいえ\n"
                            "InputError,入力エラー\nInputIncludeNgWord,NG\nInputSpeceOnly,空白のみ\n"
                            "InputErrorCanNotUse,使えません\nConfirmText,確認\nSkipText,スキップ\n");
  }
  // Fails both when the ticks run out and when the popup is destroyed before it becomes active,
  // since the reference then turns empty.
  bool WaitActive(SimplePopup* p) {
    engine::Ref<SimplePopup> r = p;
    return world.TickUntil([&] { return r && r->CurrentState() == PopupState::Active; }, 200, kDt);
  }
  // Call this while the popup still exists: the reference is made from the raw pointer and turns
  // empty once the object is destroyed.
  bool WaitGone(SimplePopup* p) {
    engine::Ref<SimplePopup> r = p;
    return world.TickUntil([&] { return !r; }, 200, kDt);
  }
  static std::vector<SimplePopup*> Open() { return engine::FindObjectsOfType<SimplePopup>(); }
  Zel::UI::testing::GameWorld world;
};

TEST_F(PopupTest, AnUnsetPopupHasOneDefaultOkButtonAndSetUpRunsAFrameLaterBeforeOpening) {
  int prepared = 0;
  SimplePopup* p = CommonPopupUtility::CreateLudraSimplePopupS([&](SimplePopup*) { ++prepared; });
  ASSERT_TRUE(p);
  // Creation alone does not run the set-up; the count reaches 1 only during the ticks that follow.
  EXPECT_EQ(prepared, 0);
  p->Open();
  ASSERT_TRUE(WaitActive(p));
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(p->IsOkButtonShown());
  EXPECT_FALSE(p->IsNoButtonShown());
  EXPECT_EQ(p->OkButtonText(), "OK");
  engine::InputSimulator::Tap(p->_okButton->gameObject());
  EXPECT_TRUE(WaitGone(p));
}

// One popup goes through both layouts: first yes and no with closing on click turned off, then a
// single OK that closes it.
TEST_F(PopupTest, ButtonLayoutsLabelsAndCloseOnClick) {
  std::vector<std::string> clicks;
  SimplePopup* p = CommonPopupUtility::CreateLudraSimplePopupM([&](SimplePopup* q) {
    q->SetYesNoButton([&] { clicks.push_back("yes"); }, [&] { clicks.push_back("no"); });
    q->SetIsCloseWhenButtonClicked(false);
  });
  p->Open();
  ASSERT_TRUE(WaitActive(p));
  EXPECT_EQ(p->OkButtonText(), "はい");
  EXPECT_EQ(p->NoButtonText(), "いいえ");
  engine::InputSimulator::Tap(p->_noButton->gameObject());
  // Gives a wrongly started close time to show; the popup would then no longer be in the active
  // state.
  world.Ticks(4, kDt);
  EXPECT_EQ(clicks, (std::vector<std::string>{"no"}));
  EXPECT_EQ(p->CurrentState(), PopupState::Active);  // stays open
  p->SetIsCloseWhenButtonClicked(true);
  // Replaces the yes and no pair, so the no button has to vanish as well.
  p->SetOkButton([&] { clicks.push_back("ok"); }, std::string());  // an empty label stays empty
  EXPECT_EQ(p->OkButtonText(), "");
  EXPECT_FALSE(p->IsNoButtonShown());
  engine::InputSimulator::Tap(p->_okButton->gameObject());
  EXPECT_TRUE(WaitGone(p));
  EXPECT_EQ(clicks, (std::vector<std::string>{"no", "ok"}));
}

// Closes the same kind of popup once by OK and once by the close button. The close event must run
// once in both cases, the OK action only in the first.
TEST_F(PopupTest, SystemPopupRunsItsCloseEventOnceHoweverItClosesAndLogsTitleAndBody) {
  struct Case {
    const char* what;
    bool viaCloseButton;
  };
  for (Case c : {Case{"OK", false}, Case{"close button", true}}) {
    SCOPED_TRACE(c.what);
    int clicked = 0, closed = 0;
    SimplePopup* p = CommonPopupUtility::OpenSystemPopup(
        "題", "一行目\n二行目", [&] { ++clicked; }, true, [&] { ++closed; });
    ASSERT_TRUE(WaitActive(p));
    EXPECT_TRUE(p->IsCloseButtonExist());
    engine::InputSimulator::Tap(c.viaCloseButton ? p->_closeButton->gameObject() : p->_okButton->gameObject());
    ASSERT_TRUE(WaitGone(p));
    // Extra ticks after the popup has gone, so that a second, late close event would be counted
    // too.
    world.Ticks(2, kDt);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicked, c.viaCloseButton ? 0 : 1);
  }
  // The body was set with a line break but is logged on one line, with a space in its place.
  EXPECT_TRUE(world.LogContains("Simple Popup Title:題 Body:一行目 二行目"));
}

TEST_F(PopupTest, ASensitivePopupKeepsItsBodyOutOfTheLog) {
  SimplePopup* p = CommonPopupUtility::OpenSystemPopup("Token", "secret-value", nullptr, false, nullptr, false, true);
  ASSERT_TRUE(WaitActive(p));
  EXPECT_FALSE(p->IsCloseButtonExist());
  // The title line is still written for a sensitive popup; only the body is missing from it.
  EXPECT_TRUE(world.LogContains("Simple Popup Title:Token Body:"));
  EXPECT_FALSE(world.LogContains("secret-value"));
}

// The opener returns no pointer, so the popup is looked up in the scene. The vector records each
// call of the callback, so comparing it with a single element checks the number of calls as well
// as the value.
TEST_F(PopupTest, TutorialSkipReportsWhetherSkipWasPressed) {
  for (bool pressSkip : {true, false}) {
    std::vector<bool> ends;
    CommonPopupUtility::OpenTutorialFullSkipPopup([&](bool s) { ends.push_back(s); });
    ASSERT_TRUE(world.TickUntil([&] { return !Open().empty() && Open()[0]->CurrentState() == PopupState::Active; }, 200, kDt));
    SimplePopup* p = Open()[0];
    EXPECT_EQ(p->OkButtonText(), "スキップ");
    EXPECT_EQ(p->GetDepthPriority(), DepthPriority::Front);
    engine::InputSimulator::Tap(pressSkip ? p->_okButton->gameObject() : p->_closeButton->gameObject());
    ASSERT_TRUE(WaitGone(p));
    EXPECT_EQ(ends, (std::vector<bool>{pressSkip}));
  }
}

// Presses the OK button of the front popup once it is open.
bool PressOkOfFront(engine::TestWorld& world) {
  // Takes the first popup found, which is unambiguous only while a single one exists. Returns
  // false if none becomes active or the pressed one is not destroyed in time.
  SimplePopup* p = nullptr;
  if (!world.TickUntil(
          [&] {
            auto all = engine::FindObjectsOfType<SimplePopup>();
            p = all.empty() ? nullptr : all[0];
            return p && p->CurrentState() == PopupState::Active;
          },
          200, kDt))
    return false;
  // Taken before the tap, while the pointer is still valid, because the tap leads to the popup's
  // destruction.
  engine::Ref<SimplePopup> r = p;
  EXPECT_TRUE(engine::testing::Tap(p->_okButton));  // the UI root's modal layer lies below the queue's popups
  return world.TickUntil([&] { return !r; }, 200, kDt);
}

// Queues two popups and plays them twice. Without the forced end both are shown and the queue
// reports false; with it, closing the first ends the queue, which reports true, and the second
// never appears.
TEST_F(PopupTest, CommandQueueShowsPopupsInOrderAndAForcedEndStopsIt) {
  for (bool forceEnd : {false, true}) {
    SCOPED_TRACE(forceEnd);
    PopupCommandQueue queue(LudraPopupManager::Instance()->Mono());
    std::vector<std::string> closed;
    for (const char* title : {"first", "second"}) {
      auto c = std::make_shared<Popups::SimplePopupSCommand>();
      c->Title = title;
      c->IsForceEndWhenDestroyed = forceEnd;
      // The title is captured by value because the loop variable changes before the listener runs;
      // the list is captured by reference to collect the closing order.
      c->OnPopupClosedListener = [&closed, title] { closed.push_back(title); };
      queue.AddCommand(c);
    }
    // Empty until the queue reports its end, which keeps "not ended yet" apart from "ended with
    // false".
    std::optional<bool> ended;
    queue.Play([&](bool early) { ended = early; });
    ASSERT_TRUE(PressOkOfFront(world));
    if (!forceEnd) {
      ASSERT_TRUE(PressOkOfFront(world));
    }
    ASSERT_TRUE(world.TickUntil([&] { return ended.has_value(); }, 100, kDt));
    EXPECT_EQ(*ended, forceEnd);
    const std::vector<std::string> want =
        forceEnd ? std::vector<std::string>{"first"} : std::vector<std::string>{"first", "second"};
    EXPECT_EQ(closed, want);
    // Checked in each round, so that no popup is left over for the next round's search to find.
    EXPECT_TRUE(Open().empty());
  }
}

// Each code is played through a queue of its own. Codes 502 and 2000 share one text, while 1
// matches no specific text, so it shows the generic one and is logged.
TEST_F(PopupTest, InputErrorCodesChooseTheirTextAndAnUnknownCodeShowsTheGenericOne) {
  struct Case {
    int32_t code;
    const char* text;
    bool logged;
  };
  for (Case c :
       {Case{43, "NG", false}, Case{502, "空白のみ", false}, Case{2000, "空白のみ", false}, Case{1, "使えません", true}}) {
    SCOPED_TRACE(c.code);
    // Log lines last across the loop, so clearing them ties the log check to the current code.
    world.ClearLogs();
    PopupCommandQueue queue(LudraPopupManager::Instance()->Mono());
    queue.AddCommand(std::make_shared<Popups::InputErrorPopupCommand>(c.code));
    bool ended = false;
    queue.Play([&](bool) { ended = true; });
    SimplePopup* p = nullptr;
    ASSERT_TRUE(world.TickUntil(
        [&] {
          auto all = Open();
          p = all.empty() ? nullptr : all[0];
          return p && p->CurrentState() == PopupState::Active;
        },
        200, kDt));
    EXPECT_EQ(p->TitleText(), "入力エラー");
    EXPECT_EQ(p->Text(), c.text);
    EXPECT_EQ(p->OkButtonText(), "確認");
    EXPECT_EQ(p->OkButtonFrameType(), ButtonFrameType::Positive);
    // The message is written out with code 1 because that is the only case expected to log.
    EXPECT_EQ(world.LogContains("InputErrorPopupCommand Type Error: 1"), c.logged);
    // Destroyed from outside: the command still completes and the queue ends.
    engine::Object::Destroy(p->gameObject());
    ASSERT_TRUE(world.TickUntil([&] { return ended; }, 100, kDt));
  }
}

TEST_F(PopupTest, DynamicFontPopupFitsItsTextAreaToTwentyFourFullWidthCharacters) {
  // No tick runs and the popup is never opened here, so the width must already be right after
  // creation and SetText.
  Popups::LudraSimpleDynamicFontPopup* p = CommonPopupUtility::CreateLudraSimpleDynamicFontPopupM(nullptr);
  ASSERT_TRUE(p);
  p->SetText("短い");
  engine::Text* t = p->_text.get();
  EXPECT_EQ(p->Text(), "短い");
  // Written straight to the text component, past the popup's own SetText, just to measure the
  // sample. The area must be as wide as the sample plus the margin, although the popup's text was
  // only two characters long.
  t->SetText(Popups::LudraSimpleDynamicFontPopup::kWidthSample);
  float sample = t->preferredWidth();
  EXPECT_GT(sample, 0.0f);
  EXPECT_FLOAT_EQ(t->rectTransform()->sizeDelta().x, sample + Popups::LudraSimpleDynamicFontPopup::MessageAddWidth);
}

TEST_F(PopupTest, SimplePopupSizesHaveTemplatesAndAnOtherSizeLogs) {
  EXPECT_EQ(CommonPopupUtility::GetLudraSimplePopupPrefab(SimplePopupSize::S), "LudraSimplePopupS");
  EXPECT_EQ(CommonPopupUtility::GetLudraSimplePopupPrefab(SimplePopupSize::L), "LudraSimplePopupL");
  // The enum has a fixed underlying type, so casting 3 to it is well defined and reaches the code
  // after the switch.
  EXPECT_EQ(CommonPopupUtility::GetLudraSimplePopupPrefab(static_cast<SimplePopupSize>(3)), "");
  EXPECT_TRUE(world.LogContains("no template for size 3"));
}

}  // namespace
