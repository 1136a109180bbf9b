/*
 * Checks how a tab looks and takes clicks when selected, deselected, disabled and enabled again,
 * and that the skip button keeps one action. TabRow builds three tabs, one of each type, and
 * records the indexes they report. Select mimics what the owning row does, by telling each tab
 * whether it is the chosen one.
 */
#include "client/screens/common/menu/tab_button_views.h"

#include <gtest/gtest.h>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeButton;
using engine::testing::MakeRect;

struct TabRow {
  std::vector<TabButtonView*> tabs;
  std::vector<int32_t> clicks;
  // Built inactive, so that each tab wakes with its references set, as from a template.
  explicit TabRow(engine::Transform* canvas) {
    engine::GameObject* row = MakeRect("Row", canvas, {}, {600, 60});
    // Awake sets the click sound on the button, so it must not run before the button reference has
    // been assigned.
    row->SetActive(false);
    engine::Transform* parent = row->transform();
    TabButtonType types[] = {TabButtonType::Left, TabButtonType::Center, TabButtonType::Right};
    for (int i = 0; i < 3; ++i) {
      auto* button = MakeButton<LudraButton>("Tab" + std::to_string(i), parent, {-200.0f + 200 * i, 0}, {180, 60});
      auto* tab = button->gameObject()->AddComponent<TabButtonView>();
      tab->_button = button;
      tab->_type = types[i];
      tab->_buttonImage = MakeRect("Image", button->transform(), {}, {180, 60})->AddComponent<LudraImageCustom>();
      // The colour is set before Initialize, which records it as the default that enabling has to
      // bring back. Its four parts differ, so a mixed-up channel would show.
      tab->_buttonImage->SetColor(engine::Color(0.8f, 0.4f, 1.0f, 0.5f));
      tab->Initialize(i, [this](int32_t index) { clicks.push_back(index); });
      tabs.push_back(tab);
    }
    row->SetActive(true);
  }
  void Select(int index) {
    for (size_t i = 0; i < tabs.size(); ++i) tabs[i]->SetSelecting(static_cast<int>(i) == index);
  }
};

TEST(TabButtonViewTest, TheSelectedTabShowsItsSpriteAndIgnoresClicks) {
  Zel::UI::testing::FrameworkWorld world;
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  TabRow row(canvas->transform());
  world.Tick();
  row.Select(1);
  EXPECT_EQ(row.tabs[1]->_buttonImage->SpriteName(), TabButtonSprites::Name(TabButtonType::Center, true));
  EXPECT_FALSE(row.tabs[1]->_button->interactable());
  for (int i : {0, 2}) {
    EXPECT_EQ(row.tabs[i]->_buttonImage->SpriteName(), TabButtonSprites::Name(row.tabs[i]->_type, false));
    EXPECT_TRUE(row.tabs[i]->_button->interactable());
  }
  // Shows that Awake ran with the button in place, since that is where the sound is set.
  EXPECT_EQ(row.tabs[0]->_button->ClickedSystemSe(), SeDefine::System::Select);
  EXPECT_TRUE(engine::testing::Tap(row.tabs[2]->_button));
  // Tab 2 was not selected, so its tap arrives with its own index.
  EXPECT_EQ(row.clicks, (std::vector<int32_t>{2}));
}

TEST(TabButtonViewTest, ADisabledTabIsDarkenedDeselectedAndNeverTakesClicks) {
  Zel::UI::testing::FrameworkWorld world;
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  TabRow row(canvas->transform());
  world.Tick();
  TabButtonView* tab = row.tabs[0];
  // Selecting the tab first lets the test see that disabling also takes the selected sprite away.
  row.Select(0);
  tab->SetButtonDisenable(true);
  engine::Color c = tab->_buttonImage->color();
  // The colour parts are multiplied by 0.25: 0.8 becomes 0.2, 0.4 becomes 0.1 and 1.0 becomes
  // 0.25.
  EXPECT_FLOAT_EQ(c.r, 0.2f);
  EXPECT_FLOAT_EQ(c.g, 0.1f);
  EXPECT_FLOAT_EQ(c.b, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.5f) << "alpha is kept";
  EXPECT_EQ(tab->_buttonImage->SpriteName(), TabButtonSprites::Name(TabButtonType::Left, false));
  EXPECT_FALSE(tab->_button->interactable());
  row.Select(2);  // deselecting a disabled tab must not make it clickable
  EXPECT_FALSE(tab->_button->interactable());

  tab->SetButtonDisenable(true);  // unchanged: nothing happens
  // A second darkening of the darkened colour would give 0.05 here.
  EXPECT_FLOAT_EQ(tab->_buttonImage->color().r, 0.2f);
  tab->SetButtonDisenable(false);
  // The colour comes from the recorded default, so it matches exactly and not just within
  // rounding.
  EXPECT_EQ(tab->_buttonImage->color(), engine::Color(0.8f, 0.4f, 1.0f, 0.5f));
  EXPECT_TRUE(tab->_button->interactable());
}

TEST(TabButtonViewTest, TheSkipButtonReportsEachPress) {
  Zel::UI::testing::FrameworkWorld world;
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  auto* button = MakeButton<LudraButton>("Skip", canvas->transform());
  auto* skip = button->gameObject()->AddComponent<SkipButtonView>();
  skip->_button = button;
  int pressed = 0;
  skip->Initialize([&] { ++pressed; });
  skip->Initialize([&] { pressed += 10; });  // the action is replaced, not added
  EXPECT_TRUE(engine::testing::Tap(button));
  // If the first listener had stayed on the button, both would run the new action and the result
  // would be 20.
  EXPECT_EQ(pressed, 10);
}

}  // namespace
}  // namespace Ludra
