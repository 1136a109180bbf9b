/*
 * Checks the common list part against a small fake host and fake cells, so that no real list is
 * needed. The host is a real scroll rectangle that records padding and scrollbar calls, and the
 * cells write to a real canvas group, which lets the tests read results from the scene. MakeCommon
 * places list and content under the canvas, and the tests then call the life-cycle methods by hand
 * in the order a list would. Time moves only through the world's ticks, so the animation test can
 * look between two cell starts.
 */
#include "client/ui/framework/scroll/ludra_scroll_view_common.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"

using namespace Ludra::ScrollView;
using namespace engine;
using namespace engine::testing;
using Zel::UI::ScrollView::ScrollDirection;

namespace {

// Being a component as well as a cell, it passes the cast to engine::Object that guards the fade.
class TestShowCell : public MonoBehaviour, public ILudraScrollViewCell {
 public:
  bool animated = true;
  int softClipCalls = 0;
  bool IsCellShowAnimation() const override { return animated; }
  void SetIsCellShowAnimation(bool v) override { animated = v; }
  // Has no null test, so a cell whose alpha gets set needs a CanvasGroup added first.
  void SetCanvasGroupAlpha(float a) override { CellCanvasGroup()->SetAlpha(a); }
  engine::Transform* Transform() override { return gameObject()->rectTransform(); }
  CanvasGroup* CellCanvasGroup() const { return gameObject()->GetComponent<CanvasGroup>(); }
  RectTransform* CellRectTransform() const { return gameObject()->rectTransform(); }
  void SetupSoftClip(std::shared_ptr<SoftClipMaterialDictionary>, const SoftClipData&) override { ++softClipCalls; }
};

class TestHost : public ScrollRect, public ILudraScrollView {
 public:
  using Dir = Zel::UI::ScrollView::ScrollDirection;
  Dir dir = Dir::Vertical;
  float padding = 0, endPadding = 0;
  Dir ScrollDirection() const override { return dir; }
  // Adds up instead of overwriting, so a second call would show as a doubled value.
  void AddPadding(float p) override { padding += p; }
  void AddPaddingAtEnd(float p) override { endPadding += p; }
  // Keeps the whole history, so a test can check the order of hiding and showing and not just the
  // last state.
  std::vector<bool> scrollbarActive;
  void SetScrollbarActive(bool isActive) override { scrollbarActive.push_back(isActive); }
  RectTransform* ContentRectTransform() const override { return content(); }
  engine::Scrollbar* Scrollbar() const override { return horizontalScrollbar() ? horizontalScrollbar() : verticalScrollbar(); }
};

class LudraScrollViewCommonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  // The common part sits on the same object as the host, below the canvas, so its search through
  // the parents finds the root canvas. It also sets host, which the tests use afterwards.
  LudraScrollViewCommon* MakeCommon() {
    GameObject* g = MakeRect("List", canvas->transform(), {}, {400, 1000});
    host = g->AddComponent<TestHost>();
    GameObject* content = MakeRect("Content", g->transform(), {}, {400, 1000});
    host->SetContent(content->rectTransform());
    return g->AddComponent<LudraScrollViewCommon>();
  }
  TestWorld world;
  Canvas* canvas = nullptr;
  TestHost* host = nullptr;
};

TEST_F(LudraScrollViewCommonTest, ContentMustExceedTheViewByTheSoftnessWithSoftClip) {
  auto* common = MakeCommon();
  RectTransform* view = MakeRect("View", canvas->transform(), {}, {400, 1000})->rectTransform();
  RectTransform* content = MakeRect("C", canvas->transform(), {}, {400, 1000})->rectTransform();
  struct Case {
    bool softClip;
    Vector2 content;
    ScrollDirection dir;
    bool movable;
  };
  // The rows lie on both sides of the limit on both axes: with softness 10 a width of 409 leaves
  // 399 against a view of 400, while 411 leaves 401. The last row shows that a direction that is
  // neither axis does not scroll, however large the content.
  const Case cases[] = {
      {true, {400, 1005}, ScrollDirection::Vertical, false},  // 5 taller, softness 10
      {true, {400, 1011}, ScrollDirection::Vertical, true},   {false, {400, 1005}, ScrollDirection::Vertical, true},
      {false, {400, 1000}, ScrollDirection::Vertical, false}, {true, {409, 1000}, ScrollDirection::Horizontal, false},
      {true, {411, 1000}, ScrollDirection::Horizontal, true}, {false, {900, 2000}, ScrollDirection::Invalid, false},
  };
  for (const Case& c : cases) {
    common->_useSoftClip = c.softClip;
    content->SetSizeDelta(c.content);
    EXPECT_EQ(common->IsMovableScroll(content, view, c.dir), c.movable) << c.content.x << "x" << c.content.y;
  }
}

TEST_F(LudraScrollViewCommonTest, StepwiseStartsCountEveryCellAndRevealOnlyTheAnimatedOnes) {
  auto* common = MakeCommon();
  common->OnAwakeEvent(host, host, true, ShowAnimationType::StepwiseRightAnimation);
  std::vector<TestShowCell*> cells;
  std::vector<ILudraScrollViewCell*> list;
  for (int i = 0; i < 5; ++i) {
    GameObject* g = MakeRect("Cell" + std::to_string(i), host->content(), {}, {400, 100});
    g->AddComponent<CanvasGroup>();
    auto* c = g->AddComponent<TestShowCell>();
    // The second cell is the odd one out, placed ahead of the third so that a skipped slot would
    // change the third cell's start time.
    c->animated = i != 1;
    cells.push_back(c);
    list.push_back(c);
  }
  // The first activation hides all five cells, including the one that will not be revealed.
  common->Activate(true, host, list, true, true);
  for (auto* c : cells) EXPECT_EQ(c->CellCanvasGroup()->alpha(), 0.0f);
  common->StartCoroutine(common->ShowEnumerator(list));
  world.Tick(0.001);
  EXPECT_EQ(cells[1]->CellCanvasGroup()->alpha(), 0.0f);  // not animated: stays hidden
  // The third cell already waits at its start position although its own tween has not begun.
  EXPECT_FLOAT_EQ(cells[2]->CellRectTransform()->localPosition().x, 200.0f);
  world.Tick(0.09);  // the third cell starts at 2 × 0.05 s, not at 0.05 s
  EXPECT_EQ(cells[2]->CellCanvasGroup()->alpha(), 0.0f);
  EXPECT_GT(cells[0]->CellCanvasGroup()->alpha(), 0.0f);
  // About 0.121 s have passed in all, beyond the 0.1 s start of the third cell.
  world.Tick(0.03);
  EXPECT_GT(cells[2]->CellCanvasGroup()->alpha(), 0.0f);
  world.Ticks(60);
  for (auto* c : cells) {
    EXPECT_FLOAT_EQ(c->CellCanvasGroup()->alpha(), c->animated ? 1.0f : 0.0f);
    // The cell that is not animated was not moved to the start position, so its X is 0 as well.
    EXPECT_FLOAT_EQ(c->CellRectTransform()->localPosition().x, 0.0f);
  }
}

TEST_F(LudraScrollViewCommonTest, SoftClipDataIsTheClipRectangleInScreenFractions) {
  // Must come before OnAwakeEvent, which reads the resolution once. Unequal sides expose a mix-up
  // of width and height.
  Screen::SetResolution(1000, 2000, false);
  auto* common = MakeCommon();
  RectTransform* clip = MakeRect("Clip", canvas->transform(), {}, {400, 800})->rectTransform();
  // Soft clip and its rectangle have to be set before OnAwakeEvent, the one place where the data
  // is built. The root canvas is left unset so that the search is covered too.
  common->_useSoftClip = true;
  common->_clipRectTransform = clip;
  common->OnAwakeEvent(host, host, false, ShowAnimationType::RightAnimation);
  ASSERT_TRUE(common->SoftClipDataOrNone().has_value());
  const SoftClipData& d = *common->SoftClipDataOrNone();
  Vector3 c[4];
  clip->GetWorldCorners(c);
  Vector2 tl = RectTransformUtility::WorldToScreenPoint(nullptr, c[1]);
  Vector2 br = RectTransformUtility::WorldToScreenPoint(nullptr, c[3]);
  EXPECT_FLOAT_EQ(d.MinX, tl.x / 1000);
  EXPECT_FLOAT_EQ(d.MaxX, br.x / 1000);
  EXPECT_FLOAT_EQ(d.MinY, br.y / 2000);
  EXPECT_FLOAT_EQ(d.MaxY, tl.y / 2000);
  // Compared with a tolerance because the difference of two rounded fractions need not be exactly
  // 400 / 1000.
  EXPECT_NEAR(d.MaxX - d.MinX, 0.4f, 1e-5);
  EXPECT_FLOAT_EQ(d.SoftnessLeft, 0.01f);
  EXPECT_FLOAT_EQ(d.SoftnessTop, 0.005f);
  EXPECT_EQ(d.Direction, SoftClipDirection::Vertical);
  EXPECT_FLOAT_EQ(host->padding, 10.0f);
  // Cells are given the data each time they are filled.
  GameObject* g = MakeRect("Cell", host->content(), {}, {400, 100});
  // Needs no CanvasGroup, since filling a cell touches its soft clip and not its alpha.
  auto* cell = g->AddComponent<TestShowCell>();
  common->OnSetTheContents(cell, 0, true);
  EXPECT_EQ(cell->softClipCalls, 1);
}

TEST_F(LudraScrollViewCommonTest, RestIsJudgedOnTheListsOwnAxis) {
  auto* common = MakeCommon();
  host->SetHorizontal(true);
  host->SetVertical(false);
  PointerEventData e;
  // Beginning and ending a drag leaves the list marked as scrolling but not held, the state in
  // which speed alone decides.
  common->OnBeginDragEvent(e);
  common->OnEndDragEvent(e);
  // Vertical speed is 0 here, so a check on the wrong axis would report rest at once.
  host->SetVelocity({500, 0});  // coasting sideways
  common->OnUpdateEvent(host);
  EXPECT_TRUE(common->IsScroll());
  // 5 is below the limit of 10, so this update counts as rest.
  host->SetVelocity({5, 0});
  common->OnUpdateEvent(host);
  EXPECT_FALSE(common->IsScroll());
}

TEST_F(LudraScrollViewCommonTest, AScrollbarWithoutAnImageHandleIsShownAgainWhenTheListCanScroll) {
  auto* common = MakeCommon();
  GameObject* bar = MakeRect("Scrollbar", host->transform(), {}, {10, 1000});
  MakeRect("Handle", bar->transform(), {}, {10, 100});
  // With no target graphic there is no handle to fade, yet the scrollbar itself must still be
  // hidden and shown.
  host->SetVerticalScrollbar(bar->AddComponent<engine::Scrollbar>());  // no target graphic
  common->OnAwakeEvent(host, host, false, ShowAnimationType::RightAnimation);
  EXPECT_EQ(host->scrollbarActive, (std::vector<bool>{false}));
  // An empty cell list is enough, because the scrollbar depends on the movable flag and not on the
  // cells.
  common->Activate(true, host, {}, true, true);
  EXPECT_EQ(host->scrollbarActive, (std::vector<bool>{false, true}));
}

}  // namespace
