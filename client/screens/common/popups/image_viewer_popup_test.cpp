/*
 * Runs the illustration viewer on a template built in code and checks its opening, hint icon, zoom
 * limits and handling of a close. The zoom test calls the detector's listeners directly, in the
 * order begin, pinching, end, while the last test sends a simulated two-finger pinch through the
 * input system. The id used has no picture, so tests that need scaling give the image a sprite
 * first.
 */
#include "client/screens/common/popups/image_viewer_popup.h"

#include <gtest/gtest.h>

#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"

namespace Ludra::Popups {
namespace {

using engine::testing::MakeRect;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;
using Zel::UI::testing::RegisterGamePopupTemplate;

class ImageViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Builds just the parts the viewer refers to. The picture starts at 100 by 100, which matches
    // neither kind's size, so the size test proves that the opening resized it.
    RegisterGamePopupTemplate<ImageViewerScreenPopup>(ImageViewerScreenPopup::PrefabPath, [](ImageViewerScreenPopup* p) {
      auto* inner = p->_innerCanvasGroup->transform();
      p->_viewerIcon = MakeRect("ViewerIcon", inner, {200, 100}, {40, 40})->AddComponent<LudraImageCustom>();
      engine::GameObject* view = MakeRect("ScrollRect", inner, {}, {500, 300});
      p->_scrollRect = view->AddComponent<engine::ScrollRect>();
      p->_viewerImage = MakeRect("Picture", view->transform(), {}, {100, 100})->AddComponent<LudraImageCustom>();
      p->PinchDetector = p->gameObject()->AddComponent<Zel::InputSystem::PinchDetector>();
    });
    world.Tick();
  }
  // Waits for the opened event, which comes after the load and the hooks. The flag is shared
  // because the event's handler can outlive this function.
  engine::Ref<ImageViewerScreenPopup> Open(int32_t id, IllustType type) {
    auto opened = std::make_shared<bool>(false);
    engine::Ref<ImageViewerScreenPopup> p = LudraPopupManager::CreateOncePopup<ImageViewerScreenPopup>(
        ImageViewerScreenPopup::PrefabPath, [id, type, opened](ImageViewerScreenPopup* q) {
          // Has to happen before Open, because the begin hook already loads the picture by this id
          // and kind.
          q->Initialize(id, type);
          q->openedEvent.Add([opened] { *opened = true; });
        });
    p->Open();
    EXPECT_TRUE(world.TickUntil([&] { return p && *opened; }, 300, 0.05));
    return p;
  }
  // Without a sprite CheckScaleLimit returns Error and no scaling takes place.
  static void GiveSprite(ImageViewerScreenPopup* p) {
    auto tex = engine::Texture2D::Create(8, 8);
    p->_viewerImage->SetSprite(engine::Sprite::Create(tex, {0, 0, 8, 8}));
  }
  GameWorld world;
};

TEST_F(ImageViewerTest, AFailedLoadStillEndsTheOpeningAndSizesThePictureForItsKind) {
  struct Case {
    IllustType type;
    engine::Vector2 size;
  };
  for (const Case& c : {Case{IllustType::Character, {1024, 1024}}, Case{IllustType::Equip, {1334, 750}}}) {
    auto p = Open(7, c.type);  // no such picture: the load reports a failure
    ASSERT_TRUE(p);
    EXPECT_EQ(p->_viewerImage->rectTransform()->sizeDelta(), c.size);
    EXPECT_TRUE(engine::Input::multiTouchEnabled()) << "pinch input is on once the opening has ended";
    p->Close();
    ASSERT_TRUE(world.TickUntil([&] { return !p; }, 200, 0.05));
    // Also gives the next case a clean start: its check that multi-touch is on can only pass
    // through its own opening.
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
  }
}

TEST_F(ImageViewerTest, TheHintIconFadesInAndOutOncePerOpening) {
  auto p = Open(7, IllustType::Character);
  EXPECT_TRUE(p->_viewerIcon->gameObject()->activeSelf());
  // About 0.3 s in, which falls within the fade-in from 0.2 to 0.4 s, so the alpha is already
  // above zero.
  world.Ticks(6, 0.05);
  float shown = p->_viewerIcon->color().a;
  EXPECT_GT(shown, 0.0f);
  // Makes 32 ticks in all, or 1.6 s, past the end of the 1.4 s timeline.
  world.Ticks(26, 0.05);
  EXPECT_FALSE(p->_viewerIcon->gameObject()->activeSelf()) << "0.2 + 0.2 + 0.5 + 0.5 s, then hidden";
}

TEST_F(ImageViewerTest, APinchScalesFromItsOwnStartWithinTheLimitsAndNothingBeforeThePictureLoaded) {
  auto p = Open(7, IllustType::Character);
  engine::Transform* picture = p->_viewerImage->transform();
  p->PinchDetector->OnBeginPinchListener();
  p->PinchDetector->OnPinchingListener(0.5f);
  EXPECT_EQ(picture->localScale(), (engine::Vector3{1, 1, 1})) << "no picture yet: nothing changes";
  EXPECT_EQ(p->CheckScaleLimit(1.0f), ResultLimitCheck::Error);

  GiveSprite(p.get());
  struct Case {
    float rate, expected;
  };
  // From a scale of 1, -0.6 gives 0.4 and is raised to 0.5, and 0.3 gives 1.3 and is lowered to
  // 1.25. The next two land exactly on the limits, and -0.2 stays inside them at 0.8.
  for (const Case& c : {Case{-0.6f, 0.5f}, Case{0.3f, 1.25f}, Case{-0.5f, 0.5f}, Case{0.25f, 1.25f}, Case{-0.2f, 0.8f}}) {
    // The begin listener samples the current scale, so without this reset each case would start
    // from the previous result.
    picture->SetLocalScale({1, 1, 1});
    p->PinchDetector->OnBeginPinchListener();
    p->SetImageScale(c.rate);
    EXPECT_FLOAT_EQ(picture->localScale().x, c.expected) << "rate " << c.rate;
    EXPECT_FLOAT_EQ(picture->localScale().z, c.expected);
  }
  picture->SetLocalScale({1, 1, 1});
  p->PinchDetector->OnBeginPinchListener();
  p->PinchDetector->OnPinchingListener(0.1f);
  // If the rates were added up, the result would be 1.25 and not 1.15.
  p->PinchDetector->OnPinchingListener(0.15f);
  EXPECT_FLOAT_EQ(picture->localScale().x, 1.15f) << "each step is measured from the pinch's start";
  EXPECT_FALSE(p->_scrollRect->enabled()) << "no drag while pinching";
  p->PinchDetector->OnEndPinchListener();
  EXPECT_TRUE(p->_scrollRect->enabled());
}

TEST_F(ImageViewerTest, ACloseDuringATwoFingerPinchIsDropped) {
  auto p = Open(7, IllustType::Character);
  GiveSprite(p.get());
  // The setting belongs to the simulator and not to this test, so it is saved here and put back
  // below.
  const bool autoRun = engine::InputSimulator::autoRun();
  engine::InputSimulator::SetAutoRun(false);  // step through the pinch frame by frame
  // The fingers move from 100 to 190 apart, a rate of 0.3 with the detector's coefficient of 300.
  engine::InputSimulator::Pinch({400, 300}, 100, 190, 0.5f);
  EXPECT_TRUE(world.TickUntil([&] { return p->PinchDetector->IsPinching(); }, 20));
  p->Close();
  world.Tick();
  EXPECT_EQ(p->CurrentState(), PopupState::Active) << "dropped, not deferred";
  EXPECT_TRUE(world.TickUntil([&] { return !p->PinchDetector->IsPinching(); }, 90));
  engine::InputSimulator::SetAutoRun(autoRun);
  EXPECT_FLOAT_EQ(p->_viewerImage->transform()->localScale().x, 1.25f) << "1 + 90 / 300, held to the limit";
  // Still Active with the pinch over, so the earlier request was not replayed; only the new Close
  // below ends the popup.
  EXPECT_EQ(p->CurrentState(), PopupState::Active);
  p->Close();
  ASSERT_TRUE(world.TickUntil([&] { return !p; }, 200, 0.05));
}

}  // namespace
}  // namespace Ludra::Popups
