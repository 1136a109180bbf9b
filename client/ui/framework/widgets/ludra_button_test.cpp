/*
 * Checks the button's presses, long presses, clicks, sounds and hit area, then the inverted mask,
 * the invisible hit graphic and the inverse scale component. Tests that depend on exact timing
 * switch off the simulator's automatic running, queue one touch frame at a time and tick the world
 * by a chosen step; others use Tap or Hold. Listeners count button events in the fixture, while
 * sounds are read from a shared record that has to be cleared before it is counted.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/image/invert_mask.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/ui_query.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;

namespace {

// Counts clicks and pointerClicks apart because they come from different stages: onPointerClick is
// raised by the button class itself, and onClick by the engine's handler that runs after it. A
// disabled button raises just the first.
class LudraButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
    button = MakeButton<LudraButton>("Button", canvas->transform());
    button->onClick.AddListener([this] { ++clicks; });
    button->onPointerClick.AddListener([this] { ++pointerClicks; });
    button->onPointerUp.AddListener([this] { ++ups; });
    button->onLongPress.AddListener([this] { ++longPresses; });
    LudraSoundManager::ClearRecordedSystemSe();
  }
  // Automatic running is a global switch that some tests turn off. Restoring it here also covers a
  // test that a failed ASSERT ends early.
  void TearDown() override { InputSimulator::SetAutoRun(true); }

  // Queues one device frame with the touch in `phase` at `at`, then runs a frame of `dt`.
  void TouchFrame(TouchPhase phase, Vector2 at, double dt) {
    InputFrame f;
    Touch t;
    t.position = at;
    t.phase = phase;
    f.touches.push_back(t);
    InputSimulator::Queue(f);
    world.Tick(dt);
  }
  Vector2 Centre() {
    Vector2 p;
    InputSimulator::ScreenPointOf(button->gameObject(), p);
    return p;
  }
  size_t Sounds() { return LudraSoundManager::RecordedSystemSe().size(); }

  TestWorld world;
  Canvas* canvas = nullptr;
  LudraButton* button = nullptr;
  int clicks = 0, pointerClicks = 0, ups = 0, longPresses = 0;
};

TEST_F(LudraButtonTest, LongPressFiresOnceOnTheFirstFramePastTheThreshold) {
  button->isLongPressEnable = true;
  // The field's default is 1.0, so this value shows that Awake has applied the game's own
  // threshold.
  ASSERT_EQ(button->longPressDurationThreshold, 0.38f);
  InputSimulator::SetAutoRun(false);
  // The steps below last up to a full second, and a lower cap on the delta time would shorten
  // them.
  Time::SetMaximumDeltaTime(1.0f);
  // Press at exactly 0.25 s, then stand at 0.63 s: 0.63f - 0.25f is exactly 0.38f.
  TouchFrame(TouchPhase::Began, Centre(), 0.25 - Time::timeAsDouble());
  ASSERT_EQ(button->pressStartedTime, 0.25f);
  TouchFrame(TouchPhase::Stationary, Centre(), static_cast<double>(0.63f) - 0.25);
  ASSERT_EQ(Time::time() - button->pressStartedTime, 0.38f);
  // The held time equals the threshold, and the check needs strictly more, so the event waits for
  // the next frame.
  EXPECT_EQ(longPresses, 0);
  TouchFrame(TouchPhase::Stationary, Centre(), 1.0 / 60);
  EXPECT_EQ(longPresses, 1);
  // Another second of holding would fire again if the button did not remember that it had already
  // fired.
  TouchFrame(TouchPhase::Stationary, Centre(), 1.0);
  EXPECT_EQ(longPresses, 1);
  // Releasing ends a long press without a click, but the click sound still plays.
  TouchFrame(TouchPhase::Ended, Centre(), 1.0 / 60);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(pointerClicks, 0);
  EXPECT_EQ(clicks, 0);
  ASSERT_EQ(Sounds(), 1u);
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe()[0].se, SeDefine::System::Tap);
}

TEST_F(LudraButtonTest, LeavingTheButtonCancelsTheLongPressForGood) {
  button->isLongPressEnable = true;
  InputSimulator::SetAutoRun(false);
  Vector2 away{10, 10};
  TouchFrame(TouchPhase::Began, Centre(), 1.0 / 60);
  TouchFrame(TouchPhase::Moved, away, 0.1);
  // Returning raises only the enter event, which does not mark the pointer as down again. By the
  // end of the next frame the press is older than 0.38 s, so the cleared flag alone keeps the long
  // press from firing.
  TouchFrame(TouchPhase::Moved, Centre(), 0.1);
  TouchFrame(TouchPhase::Stationary, Centre(), 1.0);
  TouchFrame(TouchPhase::Ended, Centre(), 1.0 / 60);
  EXPECT_EQ(longPresses, 0);
}

TEST_F(LudraButtonTest, TapClicksAndSoundsWithTheChosenEffect) {
  button->SetOnClickedSystemSe(SeDefine::System::Select);
  InputSimulator::Tap(button->gameObject());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pointerClicks, 1);
  ASSERT_EQ(Sounds(), 1u);
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe()[0].se, SeDefine::System::Select);
  button->SetOnClickedSystemSe(SeDefine::System::None);
  InputSimulator::Tap(button->gameObject());
  // The second tap is a full click, yet the sound count stays at 1 because the None effect leaves
  // no entry in the record.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Sounds(), 1u);
}

// A click whose listener destroys the button at once (a screen moved away, its cells with it):
// the click still sounds and nothing reads the destroyed button (the sanitizer build checks).
TEST_F(LudraButtonTest, AClickWhoseListenerDestroysTheButtonStillSoundsOnce) {
  // The two passes destroy the button at different depths. With true it dies in onPointerClick,
  // before the engine's click handler, which must then be skipped; with false it dies in onClick,
  // inside that handler.
  for (bool onPointerClick : {false, true}) {
    SCOPED_TRACE(onPointerClick);
    LudraSoundManager::ClearRecordedSystemSe();
    LudraButton* doomed = MakeButton<LudraButton>("Doomed", canvas->transform());
    GameObject* object = doomed->gameObject();
    auto destroy = [object] { Object::DestroyImmediate(object); };
    if (onPointerClick)
      doomed->onPointerClick.AddListener(destroy);
    else
      doomed->onClick.AddListener(destroy);
    InputSimulator::Tap(object);
    EXPECT_EQ(FindUiObject("Doomed", false), nullptr);
    EXPECT_EQ(Sounds(), 1u);
  }
}

TEST_F(LudraButtonTest, NonInteractableButtonReportsPointerClickOnlyAndNeitherShrinksNorSounds) {
  button->_isScalable = true;
  button->SetInteractable(false);
  // A hold of 0.3 s outlasts the 0.1 s shrink, so a shrink started by mistake would have had time
  // to run.
  InputSimulator::Hold(button->gameObject(), 0.3f);
  EXPECT_EQ(button->transform()->localScale().x, 1.0f);
  EXPECT_EQ(pointerClicks, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Sounds(), 0u);
}

TEST_F(LudraButtonTest, ScalableButtonShrinksToNinetyPercentInATenthOfASecond) {
  button->_isScalable = true;
  InputSimulator::SetAutoRun(false);
  TouchFrame(TouchPhase::Began, Centre(), 1.0 / 60);
  TouchFrame(TouchPhase::Stationary, Centre(), 0.05);  // the tween starts here, half-way through
  // Half-way through, the scale is only bounded between 0.9 and 1, so the test does not depend on
  // the easing curve.
  EXPECT_LT(button->transform()->localScale().x, 1.0f);
  EXPECT_GT(button->transform()->localScale().x, 0.9f);
  TouchFrame(TouchPhase::Stationary, Centre(), 0.05);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.9f);
  TouchFrame(TouchPhase::Ended, Centre(), 1.0 / 60);
  // Gives the return tween time to finish before the exact scale is compared.
  world.Ticks(10);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

TEST_F(LudraButtonTest, EnlargedHitAreaIsNeverSmallerThanTheButtonAndTakesTaps) {
  button->SetExtendCollisionSize({0, 0});
  EXPECT_EQ(button->transform()->Find("GraphicCast"), nullptr);
  button->_customCollisionOffset = {0, 0};
  button->SetExtendCollisionSize({300, 40});
  Transform* cast = button->transform()->Find("GraphicCast");
  ASSERT_NE(cast, nullptr);
  // The requested height of 40 is below the button's own 100, so 100 is kept, while the width
  // grows to 300.
  EXPECT_EQ(cast->gameObject()->rectTransform()->sizeDelta(), (Vector2{300, 100}));
  EXPECT_EQ(button->targetGraphic(), cast->GetComponent<GraphicCast>());
  // A tap 120 px right of the centre misses the 100 px image but lands in the hit area.
  InputSimulator::Tap(engine::testing::Screen({120, 0}).x, engine::testing::Screen({120, 0}).y);
  EXPECT_EQ(clicks, 1);
  // An existing child is reused and stays as it was wired.
  button->SetTargetGraphic(button->GetComponent<Image>());
  button->SetExtendCollisionSize({50, 200});
  EXPECT_EQ(button->transform()->childCount(), 1);
  // The second call starts again from the button's own size, not from the child's earlier 300 x
  // 100: 50 gives way to 100, and 200 wins over 100.
  EXPECT_EQ(cast->gameObject()->rectTransform()->sizeDelta(), (Vector2{100, 200}));
  EXPECT_EQ(button->targetGraphic(), button->GetComponent<Image>());
}

class InvertMaskTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Tick(); }
  TestWorld world;
};

TEST_F(InvertMaskTest, HoleClearsTheStencilBitsOfItsDepthAndWritesNoColour) {
  for (int depth : {0, 1, 2}) {
    SCOPED_TRACE(depth);
    Canvas* canvas = MakeCanvas("Canvas" + std::to_string(depth));
    Transform* parent = canvas->transform();
    // Nests the masks inside each other so that the hole ends up under exactly `depth` of them;
    // with 0 it hangs straight from the canvas.
    for (int i = 0; i < depth; ++i) {
      Image* m = MakeImage("Mask" + std::to_string(i), parent, {}, {400, 400});
      m->gameObject()->AddComponent<Mask>();
      parent = m->transform();
    }
    Image* hole = MakeImage("Hole", parent);
    auto* inv = hole->gameObject()->AddComponent<InvertMask>();
    inv->_cacheGraphic = hole;
    inv->_cacheRectTransform = hole->rectTransform();
    // Starts the pop state at non-zero values so that the zeros expected below must come from the
    // mask's update and not from defaults.
    hole->canvasRenderer()->hasPopInstruction = true;
    hole->canvasRenderer()->popMaterialCount = 2;
    inv->SetDirty();
    Canvas::ForceUpdateCanvases();
    auto mat = hole->materialForRendering();
    ASSERT_EQ(mat, inv->InvertMaskMaterial());
    // Each enclosing mask owns one stencil bit: depth 0 gives 0, depth 1 gives 1 and depth 2 gives
    // binary 11, or 3.
    int bits = (1 << depth) - 1;
    EXPECT_EQ(mat->GetInt("_Stencil"), bits);
    EXPECT_EQ(mat->GetInt("_StencilWriteMask"), bits);
    EXPECT_EQ(mat->GetInt("_StencilReadMask"), 0);
    // Zero with an Always comparison clears the bits in the write mask wherever the hole is drawn,
    // whatever they held, and the colour mask of 0 keeps the hole itself unseen.
    EXPECT_EQ(mat->GetInt("_StencilOp"), static_cast<int>(StencilOp::Zero));
    EXPECT_EQ(mat->GetInt("_StencilComp"), static_cast<int>(CompareFunction::Always));
    EXPECT_EQ(mat->GetInt("_ColorMask"), 0);
    EXPECT_FALSE(hole->canvasRenderer()->hasPopInstruction);
    EXPECT_EQ(hole->canvasRenderer()->popMaterialCount, 0);
    // Yields the reference count of the cached material, or 0 when it has no entry, so a missed
    // release and a double add both show up.
    auto inCache = [&] {
      for (auto& e : StencilMaterial::entries())
        if (e.custom == mat) return e.count;
      return 0;
    };
    EXPECT_EQ(inCache(), 1);
    // Disabling drops the component's material at once; the cache count is checked after the
    // canvases have updated.
    inv->SetEnabled(false);
    EXPECT_EQ(inv->InvertMaskMaterial(), nullptr);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(inCache(), 0);
    EXPECT_NE(hole->materialForRendering(), mat);
  }
}

TEST_F(InvertMaskTest, TapsPassThroughTheHoleToTheButtonBehindTheOverlay) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* behind = MakeButton<Button>("Behind", canvas->transform(), {0, 0});
  auto* other = MakeButton<Button>("Other", canvas->transform(), {300, 0});
  int behindClicks = 0, otherClicks = 0;
  behind->onClick.AddListener([&] { ++behindClicks; });
  other->onClick.AddListener([&] { ++otherClicks; });
  // Covers both buttons and, as a later sibling, lies in front of them, so without the hole it
  // would take both taps.
  Image* overlay = MakeImage("Overlay", canvas->transform(), {}, {1920, 1080});
  Image* hole = MakeImage("Hole", overlay->transform(), {0, 0}, {120, 120});
  // The hole must not catch the tap itself; the filter on the overlay is what lets it through.
  hole->SetRaycastTarget(false);
  auto* inv = hole->gameObject()->AddComponent<InvertMask>();
  inv->_cacheGraphic = hole;
  inv->_cacheRectTransform = hole->rectTransform();
  overlay->gameObject()->AddComponent<InvertMaskRaycast>()->_targetInvertMask = inv;
  InputSimulator::Tap(behind->gameObject());
  InputSimulator::Tap(other->gameObject());
  EXPECT_EQ(behindClicks, 1);
  // The hole reaches 60 to each side of the centre, so the button at 300 stays behind the overlay.
  EXPECT_EQ(otherClicks, 0);
  inv->SetEnabled(false);
  InputSimulator::Tap(behind->gameObject());
  // With the mask disabled the overlay blocks the same spot again, so the count stays at 1.
  EXPECT_EQ(behindClicks, 1);
}

TEST_F(InvertMaskTest, GraphicCastDrawsNothingButTakesTaps) {
  Canvas* canvas = MakeCanvas("Canvas");
  GameObject* g = MakeRect("Cast", canvas->transform(), {}, {100, 50});
  auto* cast = g->AddComponent<GraphicCast>();
  auto* b = g->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(cast->mesh().vertexCount(), 0);
  // The 100 x 50 rectangle reaches 50 sideways and 25 up from its centre, so {45, 20} hits and
  // {55, 0} misses.
  InputSimulator::Tap(engine::testing::Screen({45, 20}).x, engine::testing::Screen({45, 20}).y);
  InputSimulator::Tap(engine::testing::Screen({55, 0}).x, engine::testing::Screen({55, 0}).y);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InvertMaskTest, InverseScaleCancelsTheAncestorsScale) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  a->transform()->SetLocalScale({2, 1, 0});
  b->transform()->SetLocalScale({0.5f, 4, 1});
  GameObject* c = GameObject::Create("C", b->transform());
  c->AddComponent<InverseScale>();
  world.Tick();
  // The ancestors multiply to {2 * 0.5, 1 * 4, 0 * 1} = {1, 4, 0}. The inverse is 1 and 0.25, and
  // the zero axis, which has no inverse, stays 0.
  EXPECT_EQ(c->transform()->localScale(), (Vector3{1, 0.25f, 0}));
}

}  // namespace
