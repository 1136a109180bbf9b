/*
 * Opens the check box popup and the id copy popup in a ticking game world, taps their buttons and
 * checks which listeners run, in what order, and whether the popup is still there. The fixture
 * attaches the listeners before opening and returns once the popup is Active, so the taps reach a
 * finished popup. The listeners record into locals of the test body, and a popup counts as gone
 * when its Ref tests false.
 */
#include "client/screens/common/popups/check_box_popup.h"

#include <gtest/gtest.h>

#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"

namespace Ludra {
namespace {

using engine::InputSimulator;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;

class PopupSmallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests create both popups by path, so the templates are registered before any test body
    // runs.
    RegisterCheckBoxPopupTemplate();
    RegisterIdCopyPopupTemplate();
    world.Tick();
  }
  // Runs `setUp` between creation and Open, so the listeners are in place before the opening
  // starts. The wait uses EXPECT because ASSERT cannot be used in a function that returns a value;
  // after a time-out the test still goes on with `p`.
  template <class T>
  engine::Ref<T> OpenActive(const std::string& path, std::function<void(T*)> setUp) {
    engine::Ref<T> p = LudraPopupManager::CreateOncePopup<T>(path);
    setUp(p.get());
    p->Open();
    EXPECT_TRUE(Settle([&] { return p && p->CurrentState() == PopupState::Active; }));
    return p;
  }
  // Gives up after 200 ticks of 0.05 s, that is 10 s of game time, and then returns false.
  bool Settle(const std::function<bool()>& done) { return world.TickUntil(done, 200, 0.05); }
  GameWorld world;
};

TEST_F(PopupSmallTest, CheckBoxYesRunsItsListenerThenTheCloseListenerWithTheBoxState) {
  std::vector<std::string> calls;
  std::vector<bool> toggles;
  engine::Ref<CheckBoxPopup> p = OpenActive<CheckBoxPopup>(CheckBoxPopup::PrefabPath(), [&](CheckBoxPopup* q) {
    // `q` is captured by value because the parameter is gone by the time the button is tapped; a
    // reference to it would dangle.
    q->OnYesButtonClickedListener = [&, q] { calls.push_back(q->IsToggleOn() ? "yes:on" : "yes:off"); };
    q->OnNoButtonClickedListener = [&] { calls.push_back("no"); };
    q->OnCloseButtonClickedListener = [&, q] { calls.push_back(q->IsToggleOn() ? "close:on" : "close:off"); };
    q->OnToggleValueChangedListener = [&](bool on) { toggles.push_back(on); };
  });
  EXPECT_FALSE(p->IsToggleOn()) << "the box starts off";
  InputSimulator::Tap(p->_notShowToggle->gameObject());
  world.Tick();
  // Exactly one entry: the opening itself reported no toggle change.
  EXPECT_EQ(toggles, (std::vector<bool>{true}));
  InputSimulator::Tap(p->_yesButton->gameObject());
  ASSERT_TRUE(Settle([&] { return !p; })) << "the popup closes and is destroyed";
  EXPECT_EQ(calls, (std::vector<std::string>{"yes:on", "close:on"}));
}

TEST_F(PopupSmallTest, CheckBoxNoAndOtherClosesRunTheCloseListener) {
  std::vector<std::string> calls;
  engine::Ref<CheckBoxPopup> p = OpenActive<CheckBoxPopup>(CheckBoxPopup::PrefabPath(), [&](CheckBoxPopup* q) {
    q->OnNoButtonClickedListener = [&] { calls.push_back("no"); };
    q->OnCloseButtonClickedListener = [&] { calls.push_back("close"); };
    q->SetYesButtonFrameType(ButtonFrameType::Positive);
  });
  InputSimulator::Tap(p->_noButton->gameObject());
  ASSERT_TRUE(Settle([&] { return !p; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"no", "close"}));

  // Emptied so that the second popup's list cannot pass on the first one's entries. This time no
  // button is tapped: Close alone has to run the close listener.
  calls.clear();
  engine::Ref<CheckBoxPopup> q = OpenActive<CheckBoxPopup>(CheckBoxPopup::PrefabPath(), [&](CheckBoxPopup* r) {
    r->OnCloseButtonClickedListener = [&] { calls.push_back("close"); };
  });
  q->Close();
  ASSERT_TRUE(Settle([&] { return !q; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
}

TEST_F(PopupSmallTest, IdCopySharesTheIdAndStaysOpenUntilOk) {
  std::vector<std::string> shared;
  int ok = 0;
  engine::Ref<IdCopyPopup> p = OpenActive<IdCopyPopup>(IdCopyPopup::PrefabPath, [&](IdCopyPopup* q) {
    q->SetUserId("123456789");
    q->OnTwitterButtonClickedListener = [&](const std::string& id) { shared.push_back("t:" + id); };
    q->OnLineButtonClickedListener = [&](const std::string& id) { shared.push_back("l:" + id); };
    q->OnOkButtonClickedListener = [&] { ++ok; };
  });
  InputSimulator::Tap(p->_twitterButton->gameObject());
  world.Tick();
  InputSimulator::Tap(p->_lineButton->gameObject());
  // The condition is never true, so this runs all 200 ticks and its false result is ignored. A
  // close started by either share button would have destroyed the popup by then.
  Settle([] { return false; });
  ASSERT_TRUE(p) << "sharing leaves the popup open";
  EXPECT_EQ(p->CurrentState(), PopupState::Active);
  EXPECT_EQ(shared, (std::vector<std::string>{"t:123456789", "l:123456789"}));
  InputSimulator::Tap(p->_okButton->gameObject());
  ASSERT_TRUE(Settle([&] { return !p; }));
  EXPECT_EQ(ok, 1);
}

}  // namespace
}  // namespace Ludra
