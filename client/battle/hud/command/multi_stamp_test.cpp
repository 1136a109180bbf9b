// The stamp panel and the stamp on screen, frame-stepped: one stamp per panel, the buttons and
// their pictures, the placement per view type, the closing guard and the stamp's timing.
#include "client/battle/hud/command/multi_stamp.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

class CoopStamp : public ::testing::Test {
 protected:
  void SetUp() override { RegisterMultiStampTemplates(); }

  MultiStampPresenter* OpenPanel(StampView::ViewType type) {
    // On a canvas, as the room's screen holds it.
    engine::GameObject* made =
        engine::InstantiateTemplate(MultiStampPresenter::TemplatePath, engine::testing::MakeCanvas("Canvas")->transform());
    auto* panel = made->GetComponent<MultiStampPresenter>();
    panel->Initialize(type);
    panel->OnCreateStamp = [this](int32_t n) { sent.push_back(n); };
    shown = false;
    panel->StartCoroutine(Show(panel));
    return panel;
  }
  engine::Steps Show(MultiStampPresenter* panel) {
    engine::Steps show = panel->ShowEnumerator();
    co_yield show;
    shown = true;
  }
  static std::string PictureOf(LudraImageCustom* image) { return image->SpriteCustom()->AssetKey(); }

  engine::TestWorld world;
  std::vector<int32_t> sent;
  bool shown = false;
};

TEST_F(CoopStamp, APanelShowsTenButtonsWithPicturesOneToTenAndSendsOnlyItsFirstStamp) {
  engine::Ref<MultiStampPresenter> panel = OpenPanel(StampView::ViewType::Room);
  EXPECT_TRUE(panel->IsShowingStampView());
  ASSERT_TRUE(world.TickUntil([&] { return shown; }, 600));
  const auto& icons = panel->view->stampView->Icons();
  ASSERT_EQ(icons.size(), 10u);
  for (int32_t n = 0; n < 10; ++n) {
    EXPECT_EQ(icons[n]->Number(), n);
    EXPECT_EQ(PictureOf(icons[n]->image.get()), "2d/multi/stamp/stamp_" + std::to_string(n + 1)) << "button " << n;
  }
  EXPECT_FLOAT_EQ(panel->view->canvasGroup->alpha(), 1);
  EXPECT_TRUE(panel->view->canvasGroup->interactable());
  // Two quick taps: the first is sent, the second is not, and the panel closes once.
  EXPECT_TRUE(engine::testing::Tap(icons[9]->button));
  EXPECT_TRUE(engine::testing::Tap(icons[3]->button));
  EXPECT_TRUE(engine::testing::Tap(panel->view->AnyTapButton));
  EXPECT_EQ(sent, std::vector<int32_t>{9});
  EXPECT_TRUE(panel->IsShowingStampView()) << "still closing";
  ASSERT_TRUE(world.TickUntil([&] { return !panel; }, 120)) << "destroyed after the close";
  EXPECT_EQ(sent, std::vector<int32_t>{9});
}

TEST_F(CoopStamp, ThePanelSitsAndShowsItsBackgroundByViewTypeAndATapBesideItClosesItWithoutAStamp) {
  struct Case {
    StampView::ViewType type;
    engine::Vector3 position;
    bool roomBackground, inGameBackground;
  };
  for (const Case& c : {Case{StampView::ViewType::Room, {0, -185, 0}, true, false},
                        Case{StampView::ViewType::InGame, {0, -90, 0}, false, true}}) {
    engine::Ref<MultiStampPresenter> panel = OpenPanel(c.type);
    ASSERT_TRUE(world.TickUntil([&] { return shown; }, 600));
    StampView* view = panel->view->stampView.get();
    EXPECT_EQ(view->transform()->localPosition(), c.position);
    EXPECT_EQ(view->roomBackground->activeSelf(), c.roomBackground);
    EXPECT_EQ(view->inGameBackground->activeSelf(), c.inGameBackground);
    EXPECT_EQ(panel->view->root->localPosition(), (engine::Vector3{0, 0, 0})) << "moved up from the hide position";
    // Beside the panel (left of its 1,400 wide row, whatever its height), on the layer that closes it.
    engine::InputSimulator::Tap(50, 540);
    engine::InputSimulator::Tap(50, 540);
    // The close: 0.33 s for the move (about 20 frames), not two closes after one another.
    world.Ticks(15);
    EXPECT_TRUE(panel && panel->IsShowingStampView());
    ASSERT_TRUE(world.TickUntil([&] { return !panel; }, 30));
    EXPECT_TRUE(sent.empty());
  }
}

TEST_F(CoopStamp, AStampGrowsInShowsItsPictureAndIsRemovedTwoAndAHalfSecondsLater) {
  struct Case {
    int32_t number;
    const char* picture;
  };
  for (const Case& c : {Case{0, "2d/multi/stamp/stamp_1"}, Case{9, "2d/multi/stamp/stamp_10"}}) {
    engine::GameObject* made = engine::InstantiateTemplate(StampObject::TemplatePath);
    engine::Ref<StampObject> stamp = made->GetComponent<StampObject>();
    std::vector<StampObject*> removed;
    stamp->CreateStamp(c.number, [&](StampObject* s) { removed.push_back(s); });
    EXPECT_EQ(stamp->StampNo, c.number);
    EXPECT_EQ(PictureOf(stamp->image.get()), c.picture);
    EXPECT_EQ(stamp->transform()->localScale().x, 0);
    world.Ticks(30);  // 0.5 s: grown to full size
    EXPECT_FLOAT_EQ(stamp->transform()->localScale().x, 1);
    world.Ticks(114);  // 2.4 s since the stamp came
    ASSERT_TRUE(stamp);
    EXPECT_FLOAT_EQ(stamp->transform()->localScale().x, 1);
    world.Ticks(12);  // 2.6 s: shrinking
    ASSERT_TRUE(stamp);
    EXPECT_LT(stamp->transform()->localScale().x, 1);
    EXPECT_TRUE(removed.empty());
    StampObject* was = stamp.get();
    ASSERT_TRUE(world.TickUntil([&] { return !stamp; }, 30));
    EXPECT_EQ(removed, std::vector<StampObject*>{was}) << "told once, with the stamp";
  }
}

}  // namespace
}  // namespace Ludra
