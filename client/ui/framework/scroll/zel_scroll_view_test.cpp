/*
 * Exercises the recycling list view through a simulated world: canvas, prototype cell, data, frame
 * ticks and scripted touches. A fixture builds each view from a small settings struct and leaves
 * activation to the test, so options can still be changed before cells are made. Fixed-length
 * cells are checked for position, content size, pooling and refills, then touch, snapping and edge
 * reports, and lastly cells whose lengths come from the data. Most checks run on cells of 100 in a
 * view of 1000, so a scroll offset of 100 is one line.
 */
#include <gtest/gtest.h>

#include <map>

#include "client/ui/framework/scroll/zel_variable_size_scroll_view.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

using namespace Zel::UI::ScrollView;
using namespace engine;
using namespace engine::testing;

namespace {

class TestCell : public Zel_ScrollViewCellBase {
 public:
  using Zel_ScrollViewCellBase::Zel_ScrollViewCellBase;
};

// Counts every fill per data index.
class TestScrollView : public Zel_ScrollViewBase<TestCell, int> {
 public:
  // Keyed by data index. An index absent from the map has not been filled since the last clear, so
  // comparing the whole map also proves that nothing else was refilled.
  std::map<int, int> fills;
  // Reported lines in order of arrival, kept as a list so that a repeated report of the same line
  // would show.
  std::vector<int> lineChanges;
  int fillCount() const {
    int n = 0;
    for (auto& [k, v] : fills) n += v;
    return n;
  }
  using Zel_ScrollViewBase::CalcContentSize;
  using Zel_ScrollViewBase::ClampContentPosition;
  using Zel_ScrollViewBase::GetCellPosition;
  using Zel_ScrollViewBase::GetFitPositionFromMainCellNo;

 protected:
  // The fill counter is the only effect: the cell itself is left untouched, so a test learns which
  // indices were bound and how often, not what a cell displays.
  void SetTheContents(TestCell*, int32_t index, const int&) override { ++fills[index]; }
  void OnChangeCurrentMainCellNo(int32_t no) override { lineChanges.push_back(no); }
};

// The defaults describe a vertical list showing ten cells of 100 in a view of 1000, with no
// margins or spacing. Tests override just the fields they are about.
struct Layout {
  bool vertical = true;
  ScrollCellReferencePoint ref = ScrollCellReferencePoint::Begin;
  Vector2 view{400, 1000}, cell{400, 100}, spacing{0, 0};
  float begin = 0, end = 0;
  int perLine = 1;
};

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  // Builds the hierarchy view, content, prototype cell and returns the view before Activate,
  // because the pool and content size depend on the fields set here. V must name its cell class as
  // CellType.
  template <class V = TestScrollView>
  V* MakeView(const Layout& l, const std::string& name = "List") {
    GameObject* g = MakeRect(name, canvas->transform(), {}, l.view);
    g->AddComponent<Image>();  // presses on empty space reach the list
    GameObject* content = GameObject::CreateUI("Content", g->transform());
    RectTransform* c = content->rectTransform();
    // Anchors and pivot sit at the top left corner, so cells further down have negative y while
    // the content's own y grows as the list scrolls down. The expected values in the tests rely on
    // these signs.
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 1});
    c->SetAnchoredPosition({0, 0});
    GameObject* proto = GameObject::CreateUI("Cell", content->transform());
    RectTransform* p = proto->rectTransform();
    p->SetSizeDelta(l.cell);
    // Gives the cell a graphic of its own for touches to land on, as the list's image does for the
    // empty space.
    proto->AddComponent<Image>();
    auto* cell = proto->AddComponent<typename V::CellType>();
    cell->Reset();
    auto* v = g->AddComponent<V>();
    v->SetContent(c);
    v->SetHorizontal(!l.vertical);
    v->SetVertical(l.vertical);
    // Without inertia the list stays where a drag or a set position left it. Tests about coasting
    // switch it back on.
    v->SetInertia(false);
    v->cellBase = cell;
    v->cellReferencePoint = l.ref;
    v->paddingCellPosition = l.spacing;
    v->paddingSizeAtBegin = l.begin;
    v->paddingSizeAtEnd = l.end;
    v->maxSubCellCount = l.perLine;
    return v;
  }
  // Each value equals its index. The list is shared with the view, so a test that keeps the
  // pointer can append items and then call RefreshCellData.
  static std::shared_ptr<std::vector<int>> Items(int n) {
    auto v = std::make_shared<std::vector<int>>();
    for (int i = 0; i < n; ++i) v->push_back(i);
    return v;
  }
  // Auto run is a static setting that outlives the fixture, so a test that switched it off would
  // otherwise change how input behaves in the next one.
  void TearDown() override { InputSimulator::SetAutoRun(true); }
  TestWorld world;
  Canvas* canvas = nullptr;
};

// Each row gives the pool's line count, the place of cell 3, the content size and the furthest
// scroll position. With margins 50 and 30 and spacing 10, cell 3 lies at 50 + 3 * 110 = 380, the
// content is 50 + 20 * 100 + 19 * 10 + 30 = 2270, and the end is 2270 - 1000 = 1270. Centred, the
// margin is half the view less half a cell, 500 - 50 = 450, at both ends, so cell 3 is at 750 and
// the content is 2900.
TEST_F(ScrollViewTest, LayoutTable) {
  struct Case {
    const char* what;
    Layout l;
    int items;
    int lines;
    Vector2 cell3;
    Vector2 content;
    Vector2 clampedMax;
  };
  const Case cases[] = {
      {"vertical begin", {}, 20, 13, {0, -300}, {400, 2000}, {0, 1000}},
      {"vertical begin with margins and spacing",
       {true, ScrollCellReferencePoint::Begin, {400, 1000}, {400, 100}, {0, 10}, 50, 30},
       20,
       13,
       {0, -380},
       {400, 2270},
       {0, 1270}},
      {"vertical centre", {true, ScrollCellReferencePoint::Center}, 20, 13, {0, -750}, {400, 2900}, {0, 1900}},
      {"horizontal begin",
       {false, ScrollCellReferencePoint::Begin, {1000, 400}, {200, 400}},
       20,
       8,
       {600, 0},
       {4000, 400},
       {-3000, 0}},
      {"horizontal centre",
       {false, ScrollCellReferencePoint::Center, {1000, 400}, {200, 400}},
       20,
       8,
       {1000, 0},
       {4800, 400},
       {-3800, 0}},
      {"short list pins to 0", {}, 3, 13, {0, -300}, {400, 300}, {0, 0}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row gets its own view on the same canvas, so the running number keeps the object names
    // apart.
    auto* v = MakeView(c.l, "List" + std::to_string(n++));
    v->Activate(Items(c.items), 0, true);
    // The line count follows from the view and the cell, not from the data: 1000 / 100 gives 10
    // and three more are pooled, even for the list of three items.
    EXPECT_EQ(v->MaxMainCellCount(), c.lines);
    EXPECT_EQ(v->CellList().size(), static_cast<size_t>(c.lines));
    EXPECT_EQ(v->GetCellPosition(3, false), c.cell3);
    EXPECT_EQ(v->content()->sizeDelta(), c.content);
    // A target far past the end must come back to the last full view. Horizontal content moves
    // towards negative x, hence the opposite sign.
    Vector2 far = c.l.vertical ? Vector2{0, 1e6f} : Vector2{-1e6f, 0};
    EXPECT_EQ(v->ClampContentPosition(far), c.clampedMax);
    EXPECT_EQ(v->ClampContentPosition(c.l.vertical ? Vector2{0, -50} : Vector2{50, 0}), (Vector2{0, 0}));
    // Index 3 does not exist in the short list, so its cell is checked only in rows with more than
    // three items.
    if (TestCell* cell = v->GetCellByIndex(3); cell && c.items > 3) {
      EXPECT_EQ(cell->Index(), 3);
      EXPECT_EQ(cell->CachedRectTransform()->anchoredPosition(), c.cell3);
    }
  }
}

TEST_F(ScrollViewTest, GridOfThreePerLine) {
  Layout l;
  l.view = {300, 1000};
  l.cell = {100, 100};
  l.perLine = 3;
  auto* v = MakeView(l);
  v->Activate(Items(7), 0, true);
  EXPECT_EQ(v->GetCellPosition(6, false), (Vector2{0, -200}));
  EXPECT_EQ(v->GetCellPosition(5, false), (Vector2{200, -100}));
  EXPECT_EQ(v->content()->sizeDelta().y, 300);
  EXPECT_EQ(v->GetFitPositionFromMainCellNo(2), (Vector2{0, 200}));
  EXPECT_EQ(v->GetFitPositionFromMainCellNo(9), (Vector2{0, 200}));
  EXPECT_EQ(v->CellList().size(), 13u * 3);
}

// Pins the order inside a frame: the first tick after a move only updates the current line, and
// the next one rebinds. The range goes from -1 .. 11 to 0 .. 12, so the cell that stood empty at
// -1 takes index 12 and the other twelve are not filled again.
TEST_F(ScrollViewTest, ScrollingOneLineRefillsOnlyTheCellsThatLeftTheRange) {
  auto* v = MakeView({});
  v->Activate(Items(40), 0, true);
  EXPECT_EQ(v->lineChanges, (std::vector<int>{0}));  // reported once although line 0 is no change
  EXPECT_EQ(v->fillCount(), 12);                     // lines -1 .. 11: twelve hold data
  v->fills.clear();
  v->SetScrollPosition({0, 100}, true);
  world.Tick();  // the current line follows after the cells of this frame were bound
  EXPECT_EQ(v->CurrentMainCellNo(), 1);
  EXPECT_TRUE(v->fills.empty());
  world.Tick();
  EXPECT_EQ(v->fills, (std::map<int, int>{{12, 1}}));
  EXPECT_EQ(v->lineChanges, (std::vector<int>{0, 1}));
  EXPECT_EQ(v->DumpState(), "ScrollView(items=40 line=1)");
}

// Five cells of 100 fit into 1000, so there is nothing to drag. Thirty give 3000, and
// RefreshCellData has to re-evaluate the drag state without a new Activate.
TEST_F(ScrollViewTest, ShortContentTurnsDraggingOffAndGrowingDataOn) {
  auto* v = MakeView({});
  auto data = Items(5);
  v->Activate(data, 0, true);
  EXPECT_TRUE(v->IsDisableDragNow());
  for (int i = 5; i < 30; ++i) data->push_back(i);
  v->RefreshCellData();
  EXPECT_FALSE(v->IsDisableDragNow());
  v->Deactivate();
  EXPECT_EQ(data->size(), 30u);  // the caller's list is not emptied
  EXPECT_FALSE(v->gameObject()->activeSelf());
}

TEST_F(ScrollViewTest, EmptyListHidesEveryCell) {
  Layout l;
  l.begin = 20;
  l.end = 30;
  l.spacing = {0, 10};
  auto* v = MakeView(l);
  // The start index 4 lies outside the empty data and must leave the list at its origin.
  v->Activate(Items(0), 4, true);
  for (TestCell* c : v->CellList()) EXPECT_FALSE(c->IsActiveCell());
  // Margins 20 + 30 less one spacing of 10: the fixed-length formula takes off the spacing after
  // the last cell even when there is none.
  EXPECT_EQ(v->content()->sizeDelta().y, 40);
  EXPECT_EQ(v->GetScrollPosition(), (Vector2{0, 0}));
}

TEST_F(ScrollViewTest, DebugAidsDumpThePoolAndCheckTheSettings) {
  Layout l;
  auto* v = MakeView(l);
  v->debugCellListLogText = MakeRect("Log", canvas->transform())->AddComponent<Text>();
  v->Activate(Items(2), 0, false);
  v->DebugDrawLogCellList();
  std::string expected = "[CellList]\nDataCount: 2\n\nIndex: 0\nIndex: 1\n";
  // Pooled cells without data are listed too, with index -1, so the dump has one entry for each
  // cell in the pool and not for each item.
  for (size_t i = 2; i < v->CellList().size(); ++i) expected += "Index: -1\n";
  EXPECT_EQ(v->debugCellListLogText->text(), expected);
  v->maxSubCellCount = 0;
  v->CheckValidateMaxSubCellCount();
  EXPECT_EQ(v->maxSubCellCount, 1);
  // Only the negative component is raised to 0; the valid 4 must survive.
  v->paddingCellPosition = {-3, 4};
  v->CheckValidatePaddingCellPosition();
  EXPECT_EQ(v->paddingCellPosition, (Vector2{0, 4}));
}

// Adds an activated list of 40 items and records taps by data index. The tick at the end of SetUp
// runs one frame before a test asks for screen points.
class ScrollTouchTest : public ScrollViewTest {
 protected:
  void SetUp() override {
    ScrollViewTest::SetUp();
    view = MakeView({});
    view->Activate(Items(40), 0, true);
    view->NormalTapAction = [this](TestCell* c) { taps.push_back(c->Index()); };
    view->LongTapAction = [this](TestCell* c) { longTaps.push_back(c->Index()); };
    world.Tick();
  }
  // Queues one touch and runs exactly one frame of length dt, so a test controls the held time to
  // the fraction. Tests that use it switch auto run off first.
  void TouchFrame(TouchPhase phase, Vector2 at, double dt) {
    InputFrame f;
    Touch t;
    t.position = at;
    t.phase = phase;
    f.touches.push_back(t);
    InputSimulator::Queue(f);
    world.Tick(dt);
  }
  // The index must be bound to a pooled cell at the time of the call, since the cell found is
  // dereferenced.
  Vector2 CellPoint(int index) {
    Vector2 p;
    InputSimulator::ScreenPointOf(view->GetCellByIndex(index)->gameObject(), p);
    return p;
  }
  TestScrollView* view = nullptr;
  std::vector<int> taps, longTaps;
};

TEST_F(ScrollTouchTest, TapAndLongTapAtExactlyTheThreshold) {
  InputSimulator::Tap(view->GetCellByIndex(2)->gameObject());
  EXPECT_EQ(taps, (std::vector<int>{2}));
  InputSimulator::SetAutoRun(false);
  Vector2 at = CellPoint(1);
  // The frame in which the press begins counts as well: four frames of 0.25 make 1.0 s, while
  // after three the press stands at 0.75 s and nothing may have been reported.
  TouchFrame(TouchPhase::Began, at, 0.25);
  TouchFrame(TouchPhase::Stationary, at, 0.25);
  TouchFrame(TouchPhase::Stationary, at, 0.25);
  EXPECT_TRUE(longTaps.empty());
  TouchFrame(TouchPhase::Stationary, at, 0.25);  // 1.0 s held: inclusive
  EXPECT_EQ(longTaps, (std::vector<int>{1}));
  // After a long tap, drags do not move the list until release.
  for (int i = 1; i <= 10; ++i) TouchFrame(TouchPhase::Moved, at + Vector2{0, 30.0f * i}, 1.0 / 60);
  EXPECT_EQ(view->GetScrollPosition(), (Vector2{0, 0}));
  // Releasing after a long tap must not count as a tap as well; the one entry is from the tap at
  // the start.
  TouchFrame(TouchPhase::Ended, at + Vector2{0, 300}, 1.0 / 60);
  EXPECT_EQ(taps.size(), 1u);
}

// The same inclusive comparison with a threshold of 0.5 s: two frames of 0.25 reach it exactly,
// and the release adds no normal tap.
TEST_F(ScrollTouchTest, ALongTapTimeOfItsOwnSetsTheThreshold) {
  view->longPressJudgeSecondTime = 0.5f;
  InputSimulator::SetAutoRun(false);
  Vector2 at = CellPoint(1);
  TouchFrame(TouchPhase::Began, at, 0.25);
  EXPECT_TRUE(longTaps.empty());
  TouchFrame(TouchPhase::Stationary, at, 0.25);  // 0.5 s held
  EXPECT_EQ(longTaps, (std::vector<int>{1}));
  TouchFrame(TouchPhase::Ended, at, 1.0 / 60);
  EXPECT_TRUE(taps.empty());
}

TEST_F(ScrollTouchTest, DragsMoveTheListAndCancelTheTap) {
  Vector2 at = CellPoint(3);
  InputSimulator::Drag({at, at + Vector2{0, 300}}, 0.2f);
  EXPECT_TRUE(taps.empty());
  // A loose bound, since not all of the 300 has to arrive as scrolling. What matters is that the
  // list followed by more than one line.
  EXPECT_GT(view->GetScrollPosition().y, 100);
  InputSimulator::Scroll(at.x, at.y, {0, -5});
  float y = view->GetScrollPosition().y;
  world.Ticks(3);
  EXPECT_EQ(view->GetScrollPosition().y, y);  // the wheel moves nothing
}

TEST_F(ScrollTouchTest, CellDestroyedDuringAPressGivesNoTap) {
  InputSimulator::SetAutoRun(false);
  Vector2 at = CellPoint(2);
  TouchFrame(TouchPhase::Began, at, 1.0 / 60);
  Object::Destroy(view->GetCellByIndex(2)->gameObject());
  TouchFrame(TouchPhase::Stationary, at, 1.0 / 60);
  TouchFrame(TouchPhase::Ended, at, 1.0 / 60);
  EXPECT_TRUE(taps.empty());
}

TEST_F(ScrollTouchTest, DisabledTouchLetsPressesThroughToWhatLiesBehind) {
  auto* behind = MakeButton("Behind", canvas->transform(), {0, 0}, {1920, 1080});
  // As first sibling the full-size button lies behind the list, so it gets a press only if the
  // list and its cells let it through.
  behind->transform()->SetAsFirstSibling();
  int clicks = 0;
  behind->onClick.AddListener([&] { ++clicks; });
  InputSimulator::Tap(view->GetCellByIndex(2)->gameObject());
  EXPECT_EQ(clicks, 0);
  view->SetIsDisableTouch(true);
  InputSimulator::Tap(view->GetCellByIndex(2)->gameObject());
  EXPECT_EQ(clicks, 1);
  // The single entry comes from the tap before touch was disabled, so the second tap reached the
  // button and not the cell.
  EXPECT_EQ(taps, (std::vector<int>{2}));
}

// Snapping views have inertia on and movement clamped to the content. The easing type is set
// before Activate.
class SnapTest : public ScrollViewTest {
 protected:
  TestScrollView* Make(ScrollEasingType type) {
    auto* v = MakeView({});
    v->easingType = type;
    v->SetInertia(true);
    v->SetMovementType(ScrollRect::MovementType::Clamped);
    v->Activate(Items(40), 0, true);
    world.Tick();
    return v;
  }
  Vector2 Centre(TestScrollView* v) {
    Vector2 p;
    InputSimulator::ScreenPointOf(v->gameObject(), p);
    return p;
  }
};

TEST_F(SnapTest, TimeModeSnapsThreeTenthsAfterReleaseUnlessPressedAgain) {
  auto* v = Make(ScrollEasingType::Time);
  // Without coasting the release position is the one the drag left, so the nearest line is known
  // before the snap starts.
  v->SetInertia(false);
  Vector2 at = Centre(v);
  InputSimulator::Drag({at, at + Vector2{0, 140}}, 0.1f);
  float released = v->GetScrollPosition().y;
  ASSERT_GT(released, 100);
  ASSERT_LT(released, 150);  // nearest line 1
  world.Ticks(5, 0.05);      // 0.25 s: still waiting
  EXPECT_FALSE(v->CurrentEasingTween());
  world.Ticks(10, 0.05);
  EXPECT_FLOAT_EQ(v->GetScrollPosition().y, 100);
  // A press before the snap starts cancels the booking.
  v->SetScrollPosition({0, 230}, true);
  InputSimulator::Tap(at.x, at.y);
  InputSimulator::Hold(at.x, at.y, 0.5f);
  world.Ticks(20, 0.05);
  // From 230 the nearest line is 2, at 200.
  EXPECT_FLOAT_EQ(v->GetScrollPosition().y, 200);  // the hold's release booked a new snap
}

TEST_F(SnapTest, PressStopsASnapAndASecondSnapReplacesTheFirst) {
  auto* v = Make(ScrollEasingType::Time);
  v->StartEasingFitToMainCellNo(10);
  auto first = v->CurrentEasingTween();
  world.Tick(0.1);
  v->StartEasingFitToMainCellNo(2);
  // The handle taken before the second call must be dead, otherwise two tweens would move the
  // content towards different lines.
  EXPECT_FALSE(first.IsActive());
  world.Ticks(10, 0.05);
  EXPECT_FLOAT_EQ(v->GetScrollPosition().y, 200);
  v->StartEasingFitToMainCellNo(8);
  world.Tick(0.1);
  float mid = v->GetScrollPosition().y;
  InputSimulator::SetAutoRun(false);
  InputFrame f;
  Touch t;
  t.position = Centre(v);
  f.touches.push_back(t);
  InputSimulator::Queue(f);
  world.Tick(0.05);
  world.Ticks(5, 0.05);
  EXPECT_GT(v->GetScrollPosition().y, 200);
  EXPECT_LT(v->GetScrollPosition().y, 800);
  EXPECT_FALSE(v->CurrentEasingTween());
  (void)mid;
}

TEST_F(SnapTest, SpeedModeWaitsForTheFlingToSlowDown) {
  auto* v = Make(ScrollEasingType::Speed);
  Vector2 at = Centre(v);
  InputSimulator::Drag({at, at + Vector2{0, 400}}, 0.1f);
  world.Tick();
  EXPECT_FALSE(v->CurrentEasingTween());  // still coasting fast
  ASSERT_TRUE(world.TickUntil([&] { return static_cast<bool>(v->CurrentEasingTween()); }, 600));
  EXPECT_LT(v->velocity().y, 1.0f);  // inertia stopped for the snap
  world.Ticks(30);
  float y = v->GetScrollPosition().y;
  // Which line the fling reaches is left open; the position just has to be a multiple of the cell
  // length 100.
  EXPECT_FLOAT_EQ(std::fmod(y, 100.0f), 0.0f);
}

class MovableProbe : public Zel_ScrollViewMovableEvent {};

// The first activation reports both edges, after that a scroll reports only a flag that changed. A
// refresh reports both again even though neither differs, so listeners can rely on it after new
// data.
TEST_F(SnapTest, EdgeFlagsUseTheThresholdAndAreReportedAgainAfterAContentUpdate) {
  auto* v = MakeView({});
  auto* events = v->gameObject()->AddComponent<MovableProbe>();
  v->movableEventComponent = events;
  std::vector<std::string> reports;
  events->onMovableTop.AddListener([&](bool b) { reports.push_back(std::string("top ") + (b ? "1" : "0")); });
  events->onMovableBottom.AddListener([&](bool b) { reports.push_back(std::string("bottom ") + (b ? "1" : "0")); });
  auto data = Items(40);
  v->Activate(data, 0, true);
  EXPECT_EQ(reports, (std::vector<std::string>{"top 0", "bottom 1"}));
  reports.clear();
  v->SetScrollPosition({0, 1}, true);
  world.Tick();
  EXPECT_TRUE(reports.empty());  // 1 unit from the top is within the threshold of 2
  v->SetScrollPosition({0, 3}, true);
  world.Tick();
  EXPECT_EQ(reports, (std::vector<std::string>{"top 1"}));
  reports.clear();
  data->push_back(40);
  v->RefreshCellData();
  EXPECT_EQ(reports, (std::vector<std::string>{"top 1", "bottom 1"}));
}

// Lengths from the data; minimum 60, maximum 200.
class TestVariableView : public Zel_VariableSizeScrollView<Zel_VariableSizeScrollViewCell, int> {
 public:
  using CellType = Zel_VariableSizeScrollViewCell;
  using Zel_VariableSizeScrollView::CalcContentSize;
  using Zel_VariableSizeScrollView::GetFitPositionFromMainCellNo;

 protected:
  // The minimum also sets how many lines are pooled, so it must be above 0 for cells to exist.
  float GetMinCellSize() override { return 60; }
  float GetMaxCellSize() override { return 200; }
  // The data value is the length itself, so the offsets a test expects can be worked out from its
  // list.
  float GetPrototypeCellSize(Zel_VariableSizeScrollViewCell*, int32_t, const int& data) override {
    return static_cast<float>(data);
  }
  void SetTheContents(Zel_VariableSizeScrollViewCell*, int32_t, float, const int&) override {}
};

// Of the lengths 100, 40 and 80 the second is raised to the minimum 60. With spacing 10 the
// offsets are 0, 110 and 180, and the content ends at 180 + 80 = 260 without a trailing spacing.
TEST_F(ScrollViewTest, VariableSizesKeepRunningOffsets) {
  Layout l;
  l.spacing = {0, 10};
  auto* v = MakeView<TestVariableView>(l);
  v->Activate(std::make_shared<std::vector<int>>(std::vector<int>{100, 40, 80}), 0, true);
  ASSERT_EQ(v->CellSizeList().size(), 3u);
  EXPECT_EQ(v->CellSizeList()[1].currentPos, 110);
  EXPECT_EQ(v->CellSizeList()[1].size, 60);
  EXPECT_EQ(v->CellSizeList()[2].currentPos, 180);
  EXPECT_EQ(v->content()->sizeDelta().y, 260);
  EXPECT_EQ(v->GetCellByIndex(1)->CachedRectTransform()->sizeDelta().y, 60);
  EXPECT_EQ(v->GetFitPositionFromMainCellNo(2), (Vector2{0, 180}));
  // Item 1 runs from 110 to 170 with its middle at 140, so 141 already belongs to item 2.
  v->SetScrollPosition({0, 141}, false);  // just past the middle of item 1
  world.Tick();
  EXPECT_EQ(v->CurrentMainCellNo(), 2);
  // Centred: the centring margin at both ends, the lengths and the spacing between them.
  auto* c = MakeView<TestVariableView>({true, ScrollCellReferencePoint::Center, {400, 1000}, {400, 100}, {0, 10}}, "Centred");
  c->Activate(std::make_shared<std::vector<int>>(std::vector<int>{100, 40, 80}), 0, true);
  EXPECT_EQ(c->content()->sizeDelta().y, 1000 + 260);
}

}  // namespace
