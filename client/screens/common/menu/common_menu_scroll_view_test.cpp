/*
 * Checks the menu list from filled entries to reported presses, and the presenter from hidden to
 * shown and back. The fixture builds a canvas and a list whose template cell has a title, a button
 * and an image. The tests then drive the list through taps and the presenter through ticks of the
 * test world.
 */
#include "client/screens/common/menu/common_menu_scroll_view.h"

#include <gtest/gtest.h>

#include "client/ui/framework/testing/list_test_fixture.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using engine::testing::MakeButton;
using engine::testing::MakeRect;

class CommonMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
    // The callback completes the template cell, giving it the references that SetupData and
    // OnAwake look for; without them the cell would show no title and report no press.
    list = ScrollView::testing::BuildList<CommonMenuScrollView>(
        canvas->transform(), {300, 400}, {300, 60}, true, [](CommonMenuScrollView* v) {
          CommonMenuScrollViewCell* cell = v->cellBase.get();
          cell->_text = MakeRect("Title", cell->transform(), {}, {280, 50})->AddComponent<LudraTextMeshProText>();
          cell->_button = cell->gameObject()->AddComponent<LudraColorTintButton>();
          cell->gameObject()->AddComponent<engine::Image>();
        });
    world.Tick();
  }
  static std::shared_ptr<std::vector<CommonMenuCellData>> Entries() {
    return std::make_shared<std::vector<CommonMenuCellData>>(
        std::vector<CommonMenuCellData>{{10, "Help"}, {20, "Terms"}, {30, "Credits"}});
  }
  Zel::UI::testing::FrameworkWorld world;
  engine::Canvas* canvas = nullptr;
  CommonMenuScrollView* list = nullptr;
};

TEST_F(CommonMenuTest, EntriesShowTheirTitlesAndAPressReportsItsCellWhateverTheGroupAsked) {
  // Group 3 has to give the same result as group 0, because Activate passes 0 to its base whatever
  // it receives.
  for (int32_t group : {0, 3}) {
    std::vector<int32_t> pressed;
    list->OnAnyCellClickedListener = [&](CommonMenuScrollViewCell* c) { pressed.push_back(c->CellData->Number); };
    list->Activate(Entries(), group);
    std::vector<CommonMenuScrollViewCell*> filled;
    // Cells without data are left out, so the count of 3 covers the entries alone.
    for (CommonMenuScrollViewCell* c : list->CellList())
      if (c->CellData) filled.push_back(c);
    ASSERT_EQ(filled.size(), 3u) << "group " << group;
    EXPECT_EQ(filled[1]->ShownTitle(), "Terms");
    EXPECT_EQ(list->content()->anchoredPosition().y, 0) << "from the top";
    EXPECT_TRUE(engine::testing::Tap(filled[1]->_button));
    EXPECT_TRUE(engine::testing::Tap(filled[0]->_button));
    // The taps go to the second cell and then the first, so the numbers arrive as 20, 10: press
    // order, not list order.
    EXPECT_EQ(pressed, (std::vector<int32_t>{20, 10}));
  }
}

TEST_F(CommonMenuTest, ThePresenterShowsAndHidesThroughItsFrame) {
  engine::GameObject* panel = MakeRect("Panel", canvas->transform(), {}, {800, 600});
  auto* frame = panel->AddComponent<FrameBackgroundView>();
  frame->_topCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
  frame->_backgroundRectTransform = MakeRect("Background", panel->transform(), {}, {600, 400})->rectTransform();
  frame->_innerCanvasGroup = MakeRect("Inner", panel->transform())->AddComponent<engine::CanvasGroup>();
  auto* presenter = panel->AddComponent<CommonMenuScrollViewPresenter>();
  presenter->ScrollView = list;
  presenter->_frameBackgroundView = frame;
  presenter->Initialize();
  // Initialize has to leave the frame invisible; showing then takes alpha from 0 to 1, and hiding
  // brings it back to 0.
  EXPECT_EQ(frame->_topCanvasGroup->alpha(), 0.0f);
  engine::Coroutine show = presenter->StartCoroutine(presenter->ShowEnumerator());
  ASSERT_TRUE(world.TickUntil([&] { return !show.IsRunning(); }, 100, 0.05));
  EXPECT_EQ(frame->_topCanvasGroup->alpha(), 1.0f);
  engine::Coroutine hide = presenter->StartCoroutine(presenter->HideEnumerator());
  ASSERT_TRUE(world.TickUntil([&] { return !hide.IsRunning(); }, 100, 0.05));
  EXPECT_EQ(frame->_topCanvasGroup->alpha(), 0.0f);

  list->SetScaleScrollBar({0.5f, 0.5f, 1});  // the list has no scroll bars: nothing to scale
}

}  // namespace
}  // namespace Ludra
