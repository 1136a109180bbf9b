/*
 * Takes a panel with a 600x400 background through initialising, opening, closing and an immediate
 * show, checking sizes and canvas groups after each step. The enumerators run as real coroutines
 * while the test world ticks. A separate test drives an animator presenter with a looping state
 * and checks that its end is reported a single time.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/animator_presenter.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "engine/game_object.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;

namespace {

class FrameBackgroundViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas->transform(), {}, {800, 600});
    view = panel->AddComponent<FrameBackgroundView>();
    view->_topCanvasGroup = panel->AddComponent<CanvasGroup>();
    view->_backgroundRectTransform = MakeRect("Background", panel->transform(), {}, {600, 400})->rectTransform();
    // Four parts with the suffixes 0 to 3 fill the frame slots; their width of 500 is what
    // _baseFrameWidth should pick up.
    for (int i = 0; i < 4; ++i) MakeRect("FrameParts" + std::to_string(i), panel->transform(), {}, {500, 20});
    MakeRect("FrameParts9", panel->transform(), {}, {1, 1});  // not a part: index out of range
    view->_innerCanvasGroup = MakeRect("Inner", panel->transform())->AddComponent<CanvasGroup>();
  }
  Rect Bg() { return view->_backgroundRectTransform->rect(); }
  // Ticks until the coroutine has finished. The assertion fails the test if it is still running
  // when TickUntil gives up, but it returns from this helper only, so the caller's later checks
  // still run.
  void Run(Steps s) {
    Coroutine c = view->StartCoroutine(s);
    ASSERT_TRUE(world.TickUntil([&] { return !c.IsRunning(); }, 100, 0.05));
  }
  Zel::UI::testing::FrameworkWorld world;
  FrameBackgroundView* view = nullptr;
};

TEST_F(FrameBackgroundViewTest, ShowAndHideAnimateBetweenTheBarAndFullSize) {
  view->Initialize();
  // 100 by 5 is the collapsed bar that Initialize leaves behind after measuring the full size.
  EXPECT_EQ(Bg().width, 100);
  EXPECT_EQ(Bg().height, 5);
  EXPECT_EQ(view->_topCanvasGroup->alpha(), 0.0f);
  EXPECT_EQ(view->_baseFrameWidth, 500);
  // Shrinks the rect so that a second measurement would show up: without the guard the base width
  // would no longer be 600.
  view->_backgroundRectTransform->SetSizeDelta({10, 10});
  view->Initialize();  // a second call changes nothing
  EXPECT_EQ(view->_backgroundBaseWidth, 600);
  Run(view->ShowEnumerator());
  EXPECT_EQ(Bg().width, 600);
  EXPECT_EQ(Bg().height, 400);  // the height read at initialisation
  EXPECT_EQ(view->_frameTransform[3]->rect().width, 500);
  EXPECT_EQ(view->_innerCanvasGroup->alpha(), 1.0f);
  Run(view->HideEnumerator());
  EXPECT_EQ(Bg().width, 100);
  EXPECT_EQ(view->_topCanvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(view->_topCanvasGroup->blocksRaycasts());
  // No ticks follow, so the full size has to be there as soon as the call returns.
  view->ShowImmediately();
  EXPECT_EQ(Bg().width, 600);
  EXPECT_EQ(view->_topCanvasGroup->alpha(), 1.0f);
}

TEST(AnimatorPresenterTest, ReportsALoopingStateOnceAfterItsFirstCycle) {
  TestWorld world;
  auto controller = std::make_shared<AnimatorController>();
  AnimatorLayerData layer;
  AnimatorStateData reset, loop;
  reset.name = "Reset";
  loop.name = "Loop";
  // One cycle lasts 0.5 s, which the tick counts below are built around.
  loop.length = 0.5f;
  loop.loop = true;
  layer.states = {reset, loop};
  controller->layers = {layer};
  GameObject* g = GameObject::Create("Animated");
  auto* animator = g->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  auto* presenter = g->AddComponent<AnimatorPresenter>();
  presenter->_animator = animator;
  std::vector<std::string> reports;
  presenter->OnEndPlayedStateListener = [&](const std::string& s) { reports.push_back(s); };
  world.Tick(0.1);
  presenter->PlayState("Loop");
  EXPECT_TRUE(presenter->IsPlaying());
  // 4 ticks of 0.1 s make 0.4 s, still inside the first cycle.
  world.Ticks(4, 0.1);
  EXPECT_TRUE(reports.empty());
  // Now 0.6 s have passed, so the first cycle is over and the report is due.
  world.Ticks(2, 0.1);
  EXPECT_EQ(reports, (std::vector<std::string>{"Loop"}));
  EXPECT_FALSE(presenter->IsPlaying());
  EXPECT_EQ(presenter->PlayingStateName(), "");
  // Another 2 s cover four more cycles, none of which may add a report.
  world.Ticks(20, 0.1);
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
