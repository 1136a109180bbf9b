/*
 * These tests check the view that empty lists show: its delayed text colour, the size and place of
 * its background, and the hiding of its parts. The fixture builds the view by hand with a message,
 * a background, two materials and a scroll bar at fixed coordinates, so the expected sizes can be
 * worked out from those numbers. Each test calls Initialize first, because it supplies the scroll
 * bar and requests the white text.
 */
#include "client/ui/common/not_found_view.h"

#include <gtest/gtest.h>

#include "client/screens/icon_scroll_view_const.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/material.h"

namespace Ludra {
namespace {

using engine::testing::MakeRect;

class NotFoundViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    engine::GameObject* root = MakeRect("NotFound", canvas->transform(), {}, {800, 400});
    view = root->AddComponent<NotFoundView>();
    view->_notFoundMessage = MakeRect("Message", root->transform(), {}, {400, 40})->AddComponent<LudraTextMeshProText>();
    view->_rectTransformBgImage = MakeRect("Background", root->transform(), {}, {100, 100})->rectTransform();
    view->_colorTypeWhiteMat = engine::Material::Create("UI/Default", "white");
    view->_colorTypeBlackMat = engine::Material::Create("UI/Default", "black");
    // The bar is a child of the view, so its place in the view's space is simply (300, 10), with a
    // height of 200.
    bar = MakeRect("Scrollbar", root->transform(), {300, 10}, {20, 200})->AddComponent<engine::Scrollbar>();
  }
  Zel::UI::testing::FrameworkWorld world;
  NotFoundView* view = nullptr;
  engine::Scrollbar* bar = nullptr;
};

TEST_F(NotFoundViewTest, TheColourTypeChangesAFrameLaterAndTheLastCallOfAFrameWins) {
  view->Initialize(bar);
  world.Tick();
  EXPECT_EQ(view->_notFoundMessage->color(), UIColorConst::TextColorButton);
  EXPECT_EQ(view->_notFoundMessage->FontMaterial(), view->_colorTypeWhiteMat);

  view->SetNotFoundTextType(NotFoundTextColorType::Black);
  view->SetNotFoundTextType(NotFoundTextColorType::White);
  view->SetNotFoundTextType(NotFoundTextColorType::Black);
  // The colour is still the white from Initialize. Each of the three calls dropped the change
  // pending before it, so only the last Black is left to run.
  EXPECT_EQ(view->_notFoundMessage->color(), UIColorConst::TextColorButton) << "not before the next frame";
  world.Tick();
  world.Tick();
  EXPECT_EQ(view->_notFoundMessage->color(), engine::Color(0, 0, 0, 1));
  EXPECT_EQ(view->_notFoundMessage->FontMaterial(), view->_colorTypeBlackMat);
}

TEST_F(NotFoundViewTest, TheBackgroundSpansFromTheLeftEdgeToTheScrollBar) {
  view->Initialize(bar);
  // Without the scroll bar from Initialize this call would return early and leave the background
  // at 100 by 100.
  view->SetSizeAutoReferenceByScrollBar(-200, {10, 20});
  engine::RectTransform* bg = view->_rectTransformBgImage.get();
  EXPECT_FLOAT_EQ(bg->localPosition().x, -200);
  EXPECT_FLOAT_EQ(bg->localPosition().y, 10);
  // The width runs from -200 to the bar at 300, which is 500, plus the offset of 10. The offset
  // changes the size only, so the position stays at (-200, 10).
  EXPECT_FLOAT_EQ(bg->sizeDelta().x, 300 + 200 + 10);
  EXPECT_FLOAT_EQ(bg->sizeDelta().y, 200 + 20);

  view->SetSizeBackgroundImage({50, 60});
  EXPECT_EQ(bg->sizeDelta(), (engine::Vector2{50, 60}));
  view->SetActiveBackgroundImage(false);
  view->SetActiveNotFoundMessage(false);
  EXPECT_FALSE(bg->gameObject()->activeSelf());
  EXPECT_FALSE(view->_notFoundMessage->gameObject()->activeSelf());
  view->SetNotFoundMessage("Nothing here");
  // The text is read from the view's own copy, which is set even while the message object is
  // inactive.
  EXPECT_EQ(view->ShownMessage(), "Nothing here");
}

TEST_F(NotFoundViewTest, IconListsPlaceTheBackgroundForTheFullAndTheRightHalfScreen) {
  // The bar's centre is at x 300 of the view and its height 200.
  struct Case {
    float left;
    engine::Vector2 offset;
    float x, width, height;
  };
  // The full screen case gives a width of 893 with its offset of -10 and keeps the bar's height.
  // The half screen case gives 668 with an offset of 18, and 20 more in height.
  const Case cases[] = {
      {IconScrollViewConst::BgImgLeftSidePosFullScreen, IconScrollViewConst::BgImgOffsetFullScreen, -603, 300 + 603 - 10, 200},
      {IconScrollViewConst::BgImgLeftSidePosRightHalfScreen, IconScrollViewConst::BgImgOffsetHalfScreen, -350, 300 + 350 + 18,
       220},
  };
  view->Initialize(bar);
  for (const auto& c : cases) {
    // Position and size are computed afresh from the bar and the arguments, so the second case
    // takes nothing over from the first.
    view->SetSizeAutoReferenceByScrollBar(c.left, c.offset);
    engine::RectTransform* bg = view->_rectTransformBgImage.get();
    EXPECT_FLOAT_EQ(bg->localPosition().x, c.x);
    EXPECT_FLOAT_EQ(bg->sizeDelta().x, c.width);
    EXPECT_FLOAT_EQ(bg->sizeDelta().y, c.height);
  }
}

}  // namespace
}  // namespace Ludra
