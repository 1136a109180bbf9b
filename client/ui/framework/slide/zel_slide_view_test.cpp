/*
 * Drives slide views on a test canvas: a registered template builds the view, simulated drags or
 * slide calls move it, and the world's ticks let the tween run. Checks look at the current index,
 * the recorded slide callbacks and the item each page last received. The cases cover the drag
 * distance, the stop at the first page, looping below zero, and lists of one item or none.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/slide/zel_slide_view.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

using namespace Zel::UI::Slide;
using namespace engine;
using namespace engine::testing;

namespace {

class Page : public Zel_SlideViewContentsBase {
 public:
  using Zel_SlideViewContentsBase::Zel_SlideViewContentsBase;
  Vector2 ContentsSize() const override { return {200, 300}; }
  std::string shown;
};

class PageView : public Zel_SlideViewDataLayout<Page, std::string> {
 protected:
  // Records the item a page was last filled with, so tests can tell which data it was given.
  void SetUpContents(Page* page, const std::string& data) override { page->shown = data; }
};

class SlideViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  // Each call registers the template anew, as the factory captures the settings of that call.
  PageView* Make(int drawNum, bool loop) {
    Templates::Register("Slide", [drawNum, loop] {
      GameObject* g = GameObject::CreateUI("Slide");
      g->rectTransform()->SetSizeDelta({600, 300});
      g->AddComponent<Image>();
      GameObject* strip = GameObject::CreateUI("Strip", g->transform());
      GameObject* tpl = GameObject::CreateUI("Template", strip->transform());
      auto* page = tpl->AddComponent<Page>();
      auto* v = g->AddComponent<PageView>();
      v->contentsParent = strip->rectTransform();
      v->contentsResource = page;
      v->drawContentsNum = drawNum;
      v->isSlideRoop = loop;
      return g;
    });
    return InstantiateTemplate("Slide", canvas->transform())->GetComponent<PageView>();
  }
  static std::vector<std::string> Items(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("item" + std::to_string(i));
    return v;
  }
  Page* Showing(PageView* v, int index) { return v->GetSlideContentsByIndex(index); }
  TestWorld world;
  Canvas* canvas = nullptr;
};

TEST_F(SlideViewTest, DragsPastTheDistanceChangeThePage) {
  auto* v = Make(3, false);
  EXPECT_EQ(v->GetContentsNum(), 5);
  v->SetData(Items(6), 0);
  std::vector<std::pair<SlideMove, int>> slides;
  v->SetCallbackOnSlide([&](SlideMove m, int t) { slides.emplace_back(m, t); });
  Vector2 at = engine::testing::Screen({0, 0});
  // 99 falls short of the default distance of 100 and must leave the page; the next drag of
  // exactly 100 moves it.
  InputSimulator::Drag({at, at + Vector2{-99, 0}}, 0.1f);
  EXPECT_EQ(v->GetCurrentIndex(), 0);
  InputSimulator::Drag({at, at + Vector2{-100, 0}}, 0.1f);
  EXPECT_EQ(v->GetCurrentIndex(), 1);
  ASSERT_EQ(slides.size(), 1u);
  EXPECT_EQ(slides[0], (std::pair<SlideMove, int>{SlideMove::After, 1}));
  world.Ticks(25, 0.02);  // the 0.3 s slide
  // Page 1 sits at 1 * 200, so the strip must end 200 to the left.
  EXPECT_NEAR(v->contentsParent->localPosition().x, -200, 1e-3);
  EXPECT_EQ(Showing(v, 1)->shown, "item1");
  InputSimulator::Drag({at, at + Vector2{100, 0}}, 0.1f);
  EXPECT_EQ(v->GetCurrentIndex(), 0);
  InputSimulator::Drag({at, at + Vector2{100, 0}}, 0.1f);  // nothing before the first without looping
  EXPECT_EQ(v->GetCurrentIndex(), 0);
  // Two drags changed the page, hence two callbacks: the refused one must not report a slide.
  EXPECT_EQ(slides.size(), 2u);
  EXPECT_FALSE(Showing(v, -1)->gameObject()->activeSelf());
}

TEST_F(SlideViewTest, LoopingBackFromTheFirstShowsTheLastAtMinusOne) {
  auto* v = Make(2, true);  // made odd: 3 visible, 5 pages
  EXPECT_EQ(v->GetContentsNum(), 5);
  EXPECT_EQ(v->drawContentsNum, 3);
  v->SetData(Items(4), 0);
  v->SlidePrevious();
  // The index stays logical: -1 is kept, and only the data lookup wraps it to 3.
  EXPECT_EQ(v->GetCurrentIndex(), -1);
  ASSERT_NE(Showing(v, -1), nullptr);
  EXPECT_EQ(Showing(v, -1)->shown, "item3");
  EXPECT_EQ(*v->GetDataByIndexFitData(-4), "item0");
  EXPECT_EQ(*v->GetDataByIndexFitData(4), "item0");
}

TEST_F(SlideViewTest, OneItemAndNoItems) {
  auto* loop = Make(3, true);
  loop->SetData(Items(1), 0);
  // One looping item wraps to 0 at every index, so all five pages show it.
  for (auto& p : loop->ContentsList()) {
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(p->shown, "item0");
  }
  Object::DestroyImmediate(loop->gameObject());
  auto* still = Make(3, false);
  still->SetData(Items(1), 0);
  // Without looping only index 0 has an item; the other four pages are off.
  for (auto& p : still->ContentsList()) EXPECT_EQ(p->gameObject()->activeSelf(), p->Index() == 0);
  still->ResetData();
  for (auto& p : still->ContentsList()) EXPECT_FALSE(p->gameObject()->activeSelf());
}

}  // namespace
