#include "client/screens/common/menu/tab_button_group_view.h"

#include <gtest/gtest.h>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/resources.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeButton;
using engine::testing::MakeRect;

// The click callback holds a pointer to this object, so a Group has to stay where it was built
// while its tabs can be tapped.
struct Group {
  TabButtonGroupView* view = nullptr;
  std::vector<int32_t> clicks;
  // Three tabs; `places` says which tabs have a badge place (none: an empty place list).
  Group(engine::Transform* canvas, std::vector<bool> places) {
    engine::GameObject* root = MakeRect("Group", canvas, {}, {600, 60});
    view = root->AddComponent<TabButtonGroupView>();
    for (int i = 0; i < 3; ++i) {
      // The tabs sit at x = -200, 0 and 200; at 180 wide they leave a gap of 20, so a tap lands on
      // one tab.
      auto* button = MakeButton<LudraButton>("Tab" + std::to_string(i), root->transform(), {-200.0f + 200 * i, 0}, {180, 60});
      auto* tab = button->gameObject()->AddComponent<TabButtonView>();
      tab->_button = button;
      tab->_buttonImage = MakeRect("Image", button->transform())->AddComponent<LudraImageCustom>();
      view->_tabButtonViewList.emplace_back(tab);
    }
    for (size_t i = 0; i < places.size(); ++i)
      view->_notiTransformList.emplace_back(places[i] ? MakeRect("Place" + std::to_string(i), root->transform())->transform()
                                                      : nullptr);
    engine::Steps steps = view->InitializeEnumerator([this](int32_t index) { clicks.push_back(index); });
    // Steps the initialization by hand, so the row is ready when the constructor returns, without
    // a tick.
    while (steps.MoveNext()) {}
  }
};

class TabButtonGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Templates::Register(NotiView::PrefabPath, [this] {
      ++badgeLoads;
      engine::GameObject* g = engine::GameObject::CreateUI("Noti");
      g->AddComponent<NotiView>();
      return g;
    });
    canvas = engine::testing::MakeCanvas("Canvas");
  }
  // The registered factory captures this fixture, so it must be gone before the fixture is.
  void TearDown() override { engine::Templates::Unregister(NotiView::PrefabPath); }
  Zel::UI::testing::FrameworkWorld world;
  engine::Canvas* canvas = nullptr;
  int badgeLoads = 0;
};

TEST_F(TabButtonGroupTest, AClickSelectsTheTabAndReportsIt) {
  Group g(canvas->transform(), {});
  world.Tick();
  EXPECT_TRUE(engine::testing::Tap(g.view->_tabButtonViewList[2]->_button));
  EXPECT_EQ(g.clicks, (std::vector<int32_t>{2}));
  EXPECT_FALSE(g.view->_tabButtonViewList[2]->_button->interactable());
  EXPECT_TRUE(g.view->_tabButtonViewList[0]->_button->interactable());
  // The expected sprite is the Left one even for the third tab, because Group leaves the type at
  // its default.
  EXPECT_EQ(g.view->_tabButtonViewList[2]->_buttonImage->SpriteName(), TabButtonSprites::Name(TabButtonType::Left, true));
}

TEST_F(TabButtonGroupTest, BadgesHideAtZeroCapAt99AndAreSkippedWithoutPlaces) {
  Group none(canvas->transform(), {});
  EXPECT_EQ(badgeLoads, 0) << "no places: the badge template is not loaded";
  none.view->SetNotiCount(0, 5);  // no badge: nothing
  EXPECT_EQ(none.view->Noti(0), nullptr);

  Group g(canvas->transform(), {true, false, true});
  // Three places, one of them empty, build two badges.
  EXPECT_EQ(badgeLoads, 2);
  ASSERT_NE(g.view->Noti(0), nullptr);
  EXPECT_EQ(g.view->Noti(1), nullptr) << "an empty place has no badge";
  EXPECT_FALSE(g.view->Noti(0)->gameObject()->activeSelf()) << "badges start hidden";
  struct Case {
    int32_t count;
    bool shown;
    std::string number;
  } cases[] = {{120, true, "99+"}, {99, true, "99"}, {1, true, "1"}, {0, false, "0"}};
  // A count of 0 hides the badge but still writes its number, so "0" is expected on a hidden
  // badge.
  for (const Case& c : cases) {
    g.view->SetNotiCount(2, c.count);
    EXPECT_EQ(g.view->Noti(2)->gameObject()->activeSelf(), c.shown) << c.count;
    EXPECT_EQ(g.view->Noti(2)->Number(), c.number);
  }
  g.view->SetNotiCount(7, 3);  // outside the list: nothing
}

}  // namespace
}  // namespace Ludra
