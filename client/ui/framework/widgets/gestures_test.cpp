/*
 * Drives the flick and drag detectors and the icon scrollbar inside a test world. One flick test
 * calls the drag handlers directly to pin the distance and time limits, and the next sends a
 * simulated drag through input routing to see that two detectors on one object both hear it. The
 * scrollbar tests build a bar from a template, tick the world so that it updates, and read back
 * which icon is lit and where the icons sit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/gestures.h"
#include "engine/game_object.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;
using Zel::UI::UIBar::Zel_IconPagerObject;
using Zel::UI::UIBar::Zel_IconScrollbar;

namespace {

// Dividing by 57.29578 turns degrees into radians, so 0 points along +x and 90 along +y. A length
// of 20 at 45 degrees gives a delta of about {14.1, 14.1}.
PointerEventData WithDelta(float angleDegrees, float length) {
  PointerEventData e;
  float a = angleDegrees / 57.29578f;
  e.delta = {std::cos(a) * length, std::sin(a) * length};
  return e;
}

TEST(FlickImageDetectorTest, DirectionsDistanceAndTime) {
  TestWorld world;
  struct Case {
    float angle;
    MoveDirection dir;
  };
  // The sectors are not quarters centred on the axes: 300 still counts as Right while 275 is Down,
  // and 45 is already Up while 10 is Right.
  for (Case c : {Case{300, MoveDirection::Right}, Case{275, MoveDirection::Down}, Case{45, MoveDirection::Up},
                 Case{135, MoveDirection::Up}, Case{225, MoveDirection::Left}, Case{10, MoveDirection::Right}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(FlickDirectionOf(WithDelta(c.angle, 20).delta), c.dir);
  }
  auto* f = GameObject::CreateUI("Flick")->AddComponent<FlickImageDetector>();
  std::vector<MoveDirection> flicks;
  f->OnFlickListener = [&](MoveDirection d) { flicks.push_back(d); };
  LudraSoundManager::ClearRecordedSystemSe();
  PointerEventData ten;
  ten.delta = {10, 0};
  // Of the three gestures only this first one may flick: 10 units in 0.1 s. The second is too
  // short at 9.9 units, and the third covers 10 units but takes 0.25 s.
  f->OnBeginDrag(ten);
  world.Tick(0.1);
  f->OnEndDrag(ten);
  PointerEventData short9;
  short9.delta = {9.9f, 0};
  f->OnBeginDrag(short9);
  f->OnEndDrag(short9);
  f->OnBeginDrag(ten);
  world.Ticks(5, 0.05);  // 0.25 s
  f->OnEndDrag(ten);
  EXPECT_EQ(flicks, (std::vector<MoveDirection>{MoveDirection::Right}));
  // Rejected gestures must be silent as well, so the record holds one sound for the one flick.
  ASSERT_EQ(LudraSoundManager::RecordedSystemSe().size(), 1u);
  EXPECT_EQ(LudraSoundManager::RecordedSystemSe()[0].se, SeDefine::System::Slide);
}

TEST(FlickImageDetectorTest, AQuickDragThroughTheRoutingFlicksUp) {
  TestWorld world;
  Canvas* canvas = MakeCanvas("Canvas");
  Image* area = MakeImage("Area", canvas->transform(), {}, {400, 400});
  // Both detectors sit on the same object, so neither may keep the drag events from the other.
  auto* f = area->gameObject()->AddComponent<FlickImageDetector>();
  auto* d = area->gameObject()->AddComponent<DragImageDetector>();
  std::vector<MoveDirection> flicks;
  Vector2 whole;
  f->OnFlickListener = [&](MoveDirection m) { flicks.push_back(m); };
  d->OnEndDragListener = [&](Vector2 v) { whole = v; };
  Vector2 at = engine::testing::Screen({0, 0});
  InputSimulator::Drag({at, at + Vector2{0, 120}}, 0.05f);
  EXPECT_EQ(flicks, (std::vector<MoveDirection>{MoveDirection::Up}));
  EXPECT_GT(whole.y, 0);
  EXPECT_FALSE(d->IsDragging());
}

class IconScrollbarTest : public ::testing::Test {
 protected:
  // The factory captures its arguments by value because the registered lambda is kept beyond this
  // statement. Each call registers "Bar" again, so the instance made below uses the current
  // arguments.
  Zel_IconScrollbar* Make(Scrollbar::Direction dir, int pages, bool autoDistance = false) {
    Templates::Register("Bar", [dir, pages, autoDistance] {
      GameObject* g = GameObject::CreateUI("Bar");
      GameObject* area = GameObject::CreateUI("Area", g->transform());
      area->rectTransform()->SetSizeDelta({300, 40});
      GameObject* icon = GameObject::CreateUI("Icon", area->transform());
      icon->rectTransform()->SetSizeDelta({20, 20});
      auto* pager = icon->AddComponent<Zel_IconPagerObject>();
      pager->onContainer = GameObject::CreateUI("On", icon->transform())->rectTransform();
      pager->offContainer = GameObject::CreateUI("Off", icon->transform())->rectTransform();
      auto* bar = g->AddComponent<Zel_IconScrollbar>();
      bar->SetDirection(dir);
      bar->areaRect = area->rectTransform();
      bar->iconPagerObject = pager;
      bar->IconCountMax = pages;
      bar->AutoDistance = autoDistance;
      return g;
    });
    return InstantiateTemplate("Bar", canvas->transform())->GetComponent<Zel_IconScrollbar>();
  }
  // Returns -1 when nothing is lit, so a dark bar cannot pass for one showing icon 0.
  int Lit(Zel_IconScrollbar* bar) {
    for (size_t i = 0; i < bar->Icons().size(); ++i)
      if (bar->Icons()[i]->isIconActive) return static_cast<int>(i);
    return -1;
  }
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  TestWorld world;
  Canvas* canvas = nullptr;
};

TEST_F(IconScrollbarTest, LitIconFollowsTheValueWithHalvesToEven) {
  // Three icons map the value onto 0 to 2. 0.25 gives 0.5 and lights icon 0, while 0.75 gives 1.5
  // and lights icon 2, so halves go to the even index. RightToLeft expects the same list reversed.
  for (auto [dir, expected] : {std::pair{Scrollbar::Direction::LeftToRight, std::vector<int>{0, 0, 1, 2, 2}},
                               std::pair{Scrollbar::Direction::RightToLeft, std::vector<int>{2, 2, 1, 0, 0}}}) {
    auto* bar = Make(dir, 3);
    std::vector<int> lit;
    for (float v : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      bar->SetValue(v);
      world.Tick();
      lit.push_back(Lit(bar));
    }
    EXPECT_EQ(lit, expected);
    EXPECT_FALSE(bar->interactable());
    Object::DestroyImmediate(bar->gameObject());
  }
}

TEST_F(IconScrollbarTest, LayoutSpreadsIconsAndAutoDistanceFitsTheArea) {
  auto* bar = Make(Scrollbar::Direction::LeftToRight, 3);
  ASSERT_EQ(bar->Icons().size(), 3u);
  // Three icons share a 300 wide area, 100 apart and centred on it: -100, 0 and 100.
  EXPECT_FLOAT_EQ(bar->Icons()[0]->transform()->localPosition().x, -100);
  EXPECT_FLOAT_EQ(bar->Icons()[2]->transform()->localPosition().x, 100);
  bar->IconCountMax = 1;
  world.Tick();
  world.Tick();
  ASSERT_EQ(bar->Icons().size(), 1u);
  EXPECT_EQ(bar->Icons()[0]->transform()->localPosition(), (Vector3{0, 0, 0}));
  EXPECT_TRUE(bar->Icons()[0]->isIconActive);
  // A negative count must behave as no icons, not fail.
  bar->IconCountMax = -2;
  world.Tick();
  EXPECT_TRUE(bar->Icons().empty());
  Object::DestroyImmediate(bar->gameObject());
  auto* fit = Make(Scrollbar::Direction::LeftToRight, 5, true);
  // Five icons of width 20 need 5 * 20 = 100, so the area shrinks from 300 to 100.
  EXPECT_EQ(fit->areaRect->sizeDelta().x, 100);
}

}  // namespace
