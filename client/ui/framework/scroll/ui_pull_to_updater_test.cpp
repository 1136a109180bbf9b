#include <gtest/gtest.h>

#include "client/ui/framework/scroll/ui_pull_to_updater.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;

namespace {

class Refresher : public MonoBehaviour, public IPullToUpdateDelegate {
 public:
  void Update(UIPullToUpdater* u) override {
    ++requests;
    last = u;
  }
  using MonoBehaviour::Update;
  int requests = 0;
  UIPullToUpdater* last = nullptr;
};

class PullToUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
    GameObject* list = MakeRect("List", canvas->transform(), {0, 400}, {400, 800});
    list->rectTransform()->SetPivot({0, 1});  // a list at its top has its content at local y 0
    list->AddComponent<Image>();
    scroll = list->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateUI("Content", list->transform());
    content->rectTransform()->SetAnchorMin({0, 1});
    content->rectTransform()->SetAnchorMax({0, 1});
    content->rectTransform()->SetPivot({0, 1});
    content->rectTransform()->SetSizeDelta({400, 2000});
    content->rectTransform()->SetAnchoredPosition({0, 0});
    scroll->SetContent(content->rectTransform());
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    GameObject* indicator = MakeRect("Indicator", list->transform(), {}, {100, 100});
    updater = list->AddComponent<UIPullToUpdater>();
    updater->_scrollRect = scroll;
    updater->_targetRect = indicator->rectTransform();
    updater->_canvasGroup = indicator->AddComponent<CanvasGroup>();
    refresher = GameObject::Create("Refresher")->AddComponent<Refresher>();
    updater->SetDelegate(refresher);
    updater->Awake();
  }
  float IndicatorY() { return updater->_targetRect->anchoredPosition().y; }
  // A downward pull of `distance` units measured from where the drag begins.
  void Pull(float distance) {
    Vector2 at = engine::testing::Screen({200, -200});
    InputSimulator::Drag({at, at + Vector2{0, -12}, at + Vector2{0, -12 - distance}}, 0.3f);
  }
  TestWorld world;
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  UIPullToUpdater* updater = nullptr;
  Refresher* refresher = nullptr;
};

TEST_F(PullToUpdateTest, ShortPullCancelsLongPullUpdates) {
  Pull(100);  // about 112 from the drag's start: too short
  EXPECT_EQ(refresher->requests, 0);
  EXPECT_EQ(updater->CurrentState(), UIPullToUpdater::State::Canceling);
  world.Ticks(20, 0.05);
  EXPECT_EQ(updater->CurrentState(), UIPullToUpdater::State::initial);
  EXPECT_FLOAT_EQ(IndicatorY(), 52);
  Pull(200);
  EXPECT_EQ(refresher->requests, 1);
  EXPECT_EQ(updater->CurrentState(), UIPullToUpdater::State::Updating);
  world.Ticks(10, 0.05);
  EXPECT_NEAR(IndicatorY(), -60.1f, 1e-3);
  updater->EndUpdate();
  world.Ticks(10, 0.05);
  EXPECT_EQ(updater->CurrentState(), UIPullToUpdater::State::initial);
  EXPECT_FLOAT_EQ(IndicatorY(), 52);
}

TEST_F(PullToUpdateTest, IndicatorStopsAtItsLimitAndNeedsADelegate) {
  PointerEventData e;
  e.position = {0, 500};
  updater->OnBeginDrag(e);
  for (float y : {450.0f, 400.0f, 300.0f}) {
    e.position = {0, y};
    updater->OnDrag(e);
  }
  EXPECT_FLOAT_EQ(IndicatorY(), -120);  // 52 - 200 would pass the limit
  e.position = {0, 387};                // 113 below the start
  updater->OnEndDrag(e);
  EXPECT_EQ(refresher->requests, 1);
  updater->EndUpdate();
  world.Ticks(10, 0.05);
  updater->SetDelegate(nullptr);
  e.position = {0, 500};
  updater->OnBeginDrag(e);
  e.position = {0, 388};  // 112: cancelled
  updater->OnDrag(e);
  updater->OnEndDrag(e);
  EXPECT_EQ(updater->CurrentState(), UIPullToUpdater::State::Canceling);
  e.position = {0, 500};
  updater->OnBeginDrag(e);
  e.position = {0, 200};
  updater->OnEndDrag(e);
  EXPECT_EQ(updater->CurrentState(), UIPullToUpdater::State::Canceling);  // no delegate: slides back
  EXPECT_EQ(refresher->requests, 1);
}

}  // namespace
