/*
 * Opens both popups in a simulated world from small templates built here, then checks the scroll
 * content size and the OK button. Each test registers its templates first, opens a popup through
 * OpenActive and ticks until the popup's Ref turns empty, which shows that closing destroyed it.
 */
#include "client/screens/common/popups/scroll_popups.h"

#include <gtest/gtest.h>

#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/list_test_fixture.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra::Popups {
namespace {

using engine::testing::MakeButton;
using engine::testing::MakeRect;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;
using Zel::UI::testing::RegisterGamePopupTemplate;

class ScrollPopupTest : public ::testing::Test {
 protected:
  void Register(bool softClip) {
    RegisterGamePopupTemplate<LudraScrollPopup>(LudraScrollPopup::PrefabPath, [softClip](LudraScrollPopup* p) {
      auto* inner = p->_innerCanvasGroup->transform();
      p->_scrollView = ScrollView::testing::BuildList<ScrollView::CellNotScrollView>(
          inner, {600, 200}, {10, 10}, true, [softClip](ScrollView::CellNotScrollView* v) {
            // The softness is set in both cases, so the case without soft clip proves that the
            // flag decides, not the number.
            v->_scrollViewCommon->_useSoftClip = softClip;
            v->_scrollViewCommon->_softClipSoftness = 10;
          });
      p->_rectTextView = MakeRect("TextView", p->_scrollView->content(), {}, {560, 400})->rectTransform();
      p->_okButton = MakeButton<LudraColorTintButton>("OkButton", inner, {0, -130}, {120, 40});  // below the list
    });
    // This template has only the button; the text fields stay empty.
    RegisterGamePopupTemplate<LudraScrollCustomPopup>(LudraScrollCustomPopup::PrefabPath, [](LudraScrollCustomPopup* p) {
      p->_okButton = MakeButton<LudraColorTintButton>("OkButton", p->_innerCanvasGroup->transform(), {0, -120}, {120, 60});
    });
    world.Tick();
  }
  template <class T>
  engine::Ref<T> OpenActive(std::function<void(T*)> setUp) {
    engine::Ref<T> p = LudraPopupManager::CreateOncePopup<T>(T::PrefabPath);
    // The setup runs before Open, so a listener is in place before the popup can be tapped.
    setUp(p.get());
    p->Open();
    // EXPECT is used because gtest's ASSERT macros need a function that returns void. The check of
    // p guards against a popup destroyed while waiting.
    EXPECT_TRUE(world.TickUntil([&] { return p && p->CurrentState() == PopupState::Active; }, 200, 0.05));
    return p;
  }
  GameWorld world;
};

TEST_F(ScrollPopupTest, TheBodyIsLaidOutForTheViewWidthAndTextHeightLessTheSoftClipSoftness) {
  struct Case {
    bool softClip;
    engine::Vector2 expected;
  };
  // The view is 600 wide and the text 400 high. Soft clip takes its softness of 10 off both,
  // giving 590 by 390; without it the sizes stay whole.
  for (const Case& c : {Case{true, {590, 390}}, Case{false, {600, 400}}}) {
    Register(c.softClip);
    auto p = OpenActive<LudraScrollPopup>([](LudraScrollPopup*) {});
    EXPECT_EQ(p->_scrollView->_contentSize, c.expected) << "soft clip " << c.softClip;
    p->Close();
    // The next pass registers the same paths again, so the old popup has to be gone first.
    ASSERT_TRUE(world.TickUntil([&] { return !p; }, 200, 0.05));
  }
}

TEST_F(ScrollPopupTest, OkRunsItsListenerWhenSetAndCloses) {
  Register(false);
  int ok = 0;
  auto a = OpenActive<LudraScrollPopup>([&](LudraScrollPopup* q) { q->OnOkButtonClickedListener = [&] { ++ok; }; });
  EXPECT_TRUE(engine::testing::Tap(a->_okButton));
  ASSERT_TRUE(world.TickUntil([&] { return !a; }, 200, 0.05));
  // Counting, rather than setting a flag, also catches a listener that runs twice for one tap.
  EXPECT_EQ(ok, 1);

  auto b = OpenActive<LudraScrollCustomPopup>([](LudraScrollCustomPopup*) {});  // no listener: closes all the same
  EXPECT_TRUE(engine::testing::Tap(b->_okButton));
  ASSERT_TRUE(world.TickUntil([&] { return !b; }, 200, 0.05));
}

}  // namespace
}  // namespace Ludra::Popups
