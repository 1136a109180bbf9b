/*
 * Exercises the carousel view by building it under a test canvas, activating it with integer items
 * and comparing clip times, indices and tween state. Position is expressed as clip time: the
 * view's own time falls by one interval per item, while the cell in the middle sits at -0.5 on a
 * one-second clip. Options are set before `Activate`, and a world tick comes before cell times are
 * read, because cells take a new time on the following frame. Gestures go straight to the view's
 * core pointer handlers, and delayed snaps are reached by ticking the world. The ease conversion
 * check at the end needs neither world nor view.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/scroll/zel_animation_scroll_view.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/anim/animation.h"
#include "engine/game_object.h"

using namespace Zel::UI::ScrollView;
using namespace engine;
using namespace engine::testing;

namespace {

class TestAnimCell : public Zel_AnimationScrollCell {
 public:
  using Zel_AnimationScrollCell::Zel_AnimationScrollCell;
};

// Opens the view's protected hooks to the tests and records its callbacks, so a test can tell
// whether cells were filled and which index was reported last.
class TestAnimView : public Zel_AnimationScrollView<TestAnimCell, int> {
 public:
  std::vector<int> indexChanges;
  int fills = 0, easingEnds = 0;
  using Zel_AnimationScrollView::UpdateCellOrder;
  // The clip time the cell serving data `item` shows.
  float TimeOfItem(int item) {
    // Matches on the wrapped data index, so it works while looping. With 4 items and 5 cells one
    // item is shown twice (cells −2 and 2 both show item 2) and the first match wins, so ask for
    // an item that is shown once.
    for (TestAnimCell* c : CellList())
      if (c->IsActiveCell() && DataIndex(c->Index()) == item) return c->CurrentAnimationTime();
    // Records a failure without ending the test; the 0 returned afterwards is only a filler.
    ADD_FAILURE() << "no cell shows item " << item;
    return 0;
  }
  // Sets the delta alone and leaves the pointer position at its default, so the result depends on
  // movement, not on which cell is hit.
  void Drag(float dx) {
    PointerEventData e;
    e.delta = {dx, 0};
    OnDragCore(e);
  }
  void Release() {
    PointerEventData e;
    OnPointerUpCore(e);
  }
  void Press() {
    PointerEventData e;
    OnPointerDownCore(e);
  }

 protected:
  void SetTheContents(TestAnimCell*, int32_t, const int&) override { ++fills; }
  void OnChangeCurrentIndex(int32_t i) override { indexChanges.push_back(i); }
  void OnEasingEnd() override { ++easingEnds; }
};

class AnimationScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  // A 1000-unit wide carousel whose prototype carries a clip of `clipLength` seconds (none when < 0).
  TestAnimView* MakeView(float clipLength, int cells = 5) {
    GameObject* g = MakeRect("Carousel", canvas->transform(), {}, {1000, 400});
    GameObject* proto = MakeRect("Cell", g->transform(), {}, {200, 200});
    // Zero passes this check, which keeps two cases apart: a negative length leaves the prototype
    // without an `Animation`, while 0 gives it a clip with no duration.
    if (clipLength >= 0) {
      auto clip = std::make_shared<AnimationClip>("slide");
      clip->SetLength(clipLength);
      clip->SetWrapMode(WrapMode::Loop);
      proto->AddComponent<Animation>()->SetClip(clip);
    }
    auto* cell = proto->AddComponent<TestAnimCell>();
    auto* v = g->AddComponent<TestAnimView>();
    v->cellBase = cell;
    v->cellCount = cells;
    // Returned before activation, so the caller can still set looping, sliding or ordering.
    return v;
  }
  // Each value equals its position, so an item number and a data index can be used
  // interchangeably.
  static std::shared_ptr<std::vector<int>> Items(int n) {
    auto v = std::make_shared<std::vector<int>>();
    for (int i = 0; i < n; ++i) v->push_back(i);
    return v;
  }
  TestWorld world;
  Canvas* canvas = nullptr;
};

TEST_F(AnimationScrollViewTest, CellsShowTheirItemsAtClipTimesAroundTheMiddle) {
  auto* v = MakeView(1.0f);
  v->Activate(Items(6), 3);
  world.Tick();  // reassigned cells take their new time on the next frame
  // Five cells share a one-second clip: 1.0 / 5 = 0.2. Item 3 puts the view at -3 * 0.2 = -0.6,
  // and item k shows at -0.5 + (k - 3) * 0.2, so item 4 is at -0.3 and item 1 at -0.9.
  EXPECT_FLOAT_EQ(v->IntervalCellAnimationTime(), 0.2f);
  EXPECT_FLOAT_EQ(v->CurrentCellAnimationTime(), -0.6f);
  EXPECT_EQ(v->CurrentCellIndex(), 3);
  EXPECT_NEAR(v->TimeOfItem(3), -0.5f, 1e-5);
  EXPECT_NEAR(v->TimeOfItem(4), -0.3f, 1e-5);
  EXPECT_NEAR(v->TimeOfItem(5), -0.1f, 1e-5);
  EXPECT_NEAR(v->TimeOfItem(1), -0.9f, 1e-5);
  EXPECT_EQ(v->CellList().size(), 5u);
  EXPECT_EQ(v->DumpState(), "AnimationScrollView(items=6 line=3)");
  EXPECT_FALSE(v->cellBase->gameObject()->activeSelf());
}

TEST_F(AnimationScrollViewTest, LoopingWrapsIndicesIntoTheData) {
  auto* v = MakeView(1.0f);
  v->isLoop = true;
  v->Activate(Items(4), 0);
  world.Tick();
  // Around item 0 the ring holds cell indices −2 … 2: −1 shows item 3, −2 item 2.
  EXPECT_NEAR(v->TimeOfItem(3), -0.7f, 1e-5);
  // The position is not folded back into the data: the current index stays 5 and only the item
  // lookup wraps, 5 modulo 4 being 1.
  v->SetScrollPositionByIndex(5);
  world.Tick();
  EXPECT_EQ(v->CurrentCellIndex(), 5);
  EXPECT_EQ(v->GetCellByIndex(5), v->GetCellByIndex(1));
  EXPECT_NEAR(v->TimeOfItem(1), -0.5f, 1e-5);  // cell index 5 is item 1, in the middle
  EXPECT_TRUE(v->IsPossibleMove(AnimationMoveDirection::Next));
}

TEST_F(AnimationScrollViewTest, MoveStopsAtTheEndsWithoutLooping) {
  auto* v = MakeView(1.0f);
  v->Activate(Items(4), 3);
  EXPECT_FALSE(v->IsPossibleMove(AnimationMoveDirection::Next));
  v->Move(AnimationMoveDirection::Next);
  EXPECT_FALSE(v->CurrentEasingTween());
  // Gives a wrongly started move time to show up in the index.
  world.Ticks(60);
  EXPECT_EQ(v->CurrentCellIndex(), 3);

  v->Move(AnimationMoveDirection::Prev);
  EXPECT_TRUE(v->CurrentEasingTween());
  world.Ticks(60);  // the 0.75 s snap
  EXPECT_NEAR(v->CurrentCellAnimationTime(), -0.4f, 1e-5);
  EXPECT_EQ(v->CurrentCellIndex(), 2);
  EXPECT_EQ(v->indexChanges.back(), 2);
}

TEST_F(AnimationScrollViewTest, DragsClampOneItemBeyondTheEndsAndReleasesSnap) {
  auto* v = MakeView(1.0f);
  // With sliding off, a release books its snap for later; the next test leaves sliding on and gets
  // the snap at once.
  v->isSlideEnable = false;
  v->Activate(Items(4), 0);
  v->Press();
  v->Drag(100);  // 100 of 1000 units: a tenth of the clip
  EXPECT_NEAR(v->CurrentCellAnimationTime(), 0.1f, 1e-5);
  // The 500 counts as 100, adding 0.1 to the earlier 0.1; the total of 0.2 is exactly one interval
  // past the first item.
  v->Drag(500);  // limited to 100 per event, then held one item before the first
  EXPECT_NEAR(v->CurrentCellAnimationTime(), 0.2f, 1e-5);
  v->Release();
  world.Ticks(60);
  EXPECT_FALSE(v->CurrentEasingTween());  // the snap waits for the booking (1.49 s)
  EXPECT_NEAR(v->CurrentCellAnimationTime(), 0.2f, 1e-5);
  // Relies on the tick step: 60 ticks must end before the 1.49 s booking and 100 ticks after it.
  world.Ticks(40);
  EXPECT_TRUE(v->CurrentEasingTween());
  world.Ticks(60);
  EXPECT_NEAR(v->CurrentCellAnimationTime(), 0.0f, 1e-5);  // back on the first real item
}

TEST_F(AnimationScrollViewTest, AReleaseWithoutSpeedSnapsAtOnce) {
  auto* v = MakeView(1.0f);
  v->Activate(Items(6), 0);
  v->Press();
  v->Release();  // slide on, no drag: speed 0
  EXPECT_TRUE(v->CurrentEasingTween());
}

TEST_F(AnimationScrollViewTest, OrderControlDrawsTheCentreCellLast) {
  auto* v = MakeView(1.0f);
  v->isOrderControll = true;
  v->Activate(Items(6), 2);
  world.Tick();
  Transform* parent = v->transform();
  // Later siblings draw on top, so the cell in front is the parent's last child.
  Transform* last = parent->GetChild(parent->childCount() - 1);
  auto* centre = last->gameObject()->GetComponent<TestAnimCell>();
  // Ends the test here on null, before the pointer is used below.
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->Index(), 2);
}

TEST_F(AnimationScrollViewTest, APrototypeWithoutAUsableClipLogsAndDoesNothing) {
  for (float length : {-1.0f, 0.0f}) {
    SCOPED_TRACE(length);
    // Without this, the message logged in the first pass would satisfy the second.
    world.ClearLogs();
    auto* v = MakeView(length);
    v->Activate(Items(4), 2);
    world.Ticks(3);
    v->Move(AnimationMoveDirection::Next);
    EXPECT_TRUE(world.LogContains("no clip of positive length"));
    EXPECT_TRUE(v->CellList().empty());
    EXPECT_EQ(v->fills, 0);
    EXPECT_FALSE(v->CurrentEasingTween());
    // Both passes share one canvas and world, so the first carousel is switched off before the
    // next is built.
    v->gameObject()->SetActive(false);
  }
}

TEST_F(AnimationScrollViewTest, ContainmentChecksTheAxisOfTheDirection) {
  auto* v = MakeView(1.0f);  // 1000 x 400 around the origin
  GameObject* inside = MakeRect("Inside", v->transform(), {}, {200, 200});
  // Spans -300 to 300 on y against the carousel's -200 to 200.
  GameObject* tall = MakeRect("Tall", v->transform(), {}, {200, 600});        // inside on x only
  // Its right edge is 400 + 100 = 500, equal to the carousel's; touching does not count as inside.
  GameObject* edge = MakeRect("Edge", v->transform(), {400, 0}, {200, 200});  // right edges meet: out on x
  auto* a = inside->AddComponent<TestAnimCell>();
  auto* b = tall->AddComponent<TestAnimCell>();
  auto* c = edge->AddComponent<TestAnimCell>();
  world.Tick();
  using D = ScrollDirection;
  struct Case {
    TestAnimCell* cell;
    // Held as a plain number so that 2, which no `ScrollDirection` names, can be tried as well.
    int32_t direction;
    bool want;
  };
  // Direction -1 demands both axes, so the tall and the edge cell each fail it; 2 is refused even
  // for the cell that fits, and a null cell is never contained.
  const Case cases[] = {{a, 0, true},   {a, 1, true},  {a, -1, true}, {a, 2, false},  {b, 0, true},        {b, 1, false},
                        {b, -1, false}, {c, 0, false}, {c, 1, true},  {c, -1, false}, {nullptr, -1, false}};
  for (const Case& k : cases)
    EXPECT_EQ(v->IsContainCellInParentRect({k.cell}, static_cast<D>(k.direction)), k.want)
        << (k.cell ? k.cell->gameObject()->name() : "none") << " " << k.direction;
  // The edge cell fails on x but the tall one passes, which is enough.
  EXPECT_TRUE(v->IsContainCellInParentRect({b, c}, D::Horizontal));  // any listed cell counts
}

TEST(EaseTypeConverter, MapsTheSerializedNumbering) {
  using tween::Ease;
  struct Case {
    int value;
    Ease ease;
  };
  // `Linear` is the answer for 21 and also for values such as -1 that have no curve of their own.
  const Case cases[] = {{0, Ease::InQuad},     {5, Ease::InOutCubic}, {21, Ease::Linear},       {22, Ease::Linear},
                        {24, Ease::OutBounce}, {28, Ease::InOutBack}, {31, Ease::InOutElastic}, {32, Ease::Linear},
                        {33, Ease::Linear},    {-1, Ease::Linear}};
  for (const Case& c : cases)
    EXPECT_EQ(EaseTypeConverter::ConvertEaseFromEaseType(static_cast<EaseType>(c.value)), c.ease) << c.value;
}

}  // namespace
