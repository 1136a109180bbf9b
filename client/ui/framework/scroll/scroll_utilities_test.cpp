/*
 * Exercises the list helpers on a real canvas: the picker wheel's change events, the arithmetic of
 * scrolling to an item, the edge rules of the two hit tests, and drag forwarding together with the
 * data holder's notifications. Each test builds its own objects under the fixture's canvas and
 * ticks the world where layout, scrolling or component start has to take effect before the checks.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/scroll/scroll_utilities.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

using namespace Zel::UI;
using namespace Zel::UI::ScrollView;
using namespace engine;
using namespace engine::testing;

namespace {

class ScrollUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  TestWorld world;
  Canvas* canvas = nullptr;
};

TEST_F(ScrollUtilitiesTest, PickerRaisesEachNewLineOnceAndAnswersTheCurrentRow) {
  GameObject* g = MakeRect("Picker", canvas->transform(), {}, {300, 500});
  g->AddComponent<Image>();
  GameObject* content = GameObject::CreateUI("Content", g->transform());
  content->rectTransform()->SetAnchorMin({0, 1});
  content->rectTransform()->SetAnchorMax({0, 1});
  content->rectTransform()->SetPivot({0, 1});
  GameObject* proto = GameObject::CreateUI("Row", content->transform());
  proto->rectTransform()->SetSizeDelta({300, 100});
  auto* cell = proto->AddComponent<Zel_DummyPickerScrollCell>();
  cell->Reset();
  // SetUpData writes the row's text only when this reference is set, and the check on the cell of
  // row 3 reads it back.
  cell->rowText = proto->AddComponent<Text>();
  auto* picker = g->AddComponent<Zel_DummyPickerScrollView>();
  picker->SetContent(content->rectTransform());
  picker->SetHorizontal(false);
  picker->SetVertical(true);
  picker->cellBase = cell;
  picker->cellReferencePoint = ScrollCellReferencePoint::Center;
  std::vector<int> events;
  picker->ChangeMainNoEventCallback.AddListener([&](int n) { events.push_back(n); });
  auto rows = std::make_shared<std::vector<Zel_PickerScrollCellData>>();
  // The year is stored as an int, so the any_cast below must ask for exactly int; another type
  // would throw.
  for (int y = 2020; y < 2030; ++y) rows->emplace_back(std::to_string(y), y);
  picker->Activate(rows, 0, true);
  EXPECT_EQ(events, (std::vector<int>{0}));
  // Rows are 100 high, so 300 makes row 3 current, and rows 1 and 2 must not be reported on the
  // way.
  picker->SetScrollPosition({0, 300}, true);  // three lines in one frame: one event
  world.Ticks(2);
  EXPECT_EQ(events, (std::vector<int>{0, 3}));
  ASSERT_NE(picker->GetCurrentData(), nullptr);
  EXPECT_EQ(picker->GetCurrentData()->viewText, "2023");
  EXPECT_EQ(std::any_cast<int>(picker->GetCurrentData()->data), 2023);
  EXPECT_EQ(picker->GetCellByIndex(3)->rowText->text(), "2023");
  // With an empty list there is no row for the current number, so the lookup has to answer null
  // and not the last choice.
  picker->Activate(std::make_shared<std::vector<Zel_PickerScrollCellData>>(), 0, true);
  EXPECT_EQ(picker->GetCurrentData(), nullptr);
}

TEST_F(ScrollUtilitiesTest, ScrollToCorePlacesTheItemAndLeavesShortContentAlone) {
  GameObject* g = MakeRect("Scroll", canvas->transform(), {}, {300, 400});
  auto* s = g->AddComponent<ScrollRect>();
  GameObject* content = GameObject::CreateUI("Content", g->transform());
  RectTransform* c = content->rectTransform();
  c->SetAnchorMin({0, 1});
  c->SetAnchorMax({0, 1});
  c->SetPivot({0, 1});
  // With the view 400 high this leaves 1000 to scroll, the divisor in the expected values below.
  c->SetSizeDelta({300, 1400});
  s->SetContent(c);
  s->SetHorizontal(false);
  GameObject* item = GameObject::CreateUI("Item", content->transform());
  item->rectTransform()->SetAnchorMin({0, 1});
  item->rectTransform()->SetAnchorMax({0, 1});
  item->rectTransform()->SetPivot({0, 1});
  item->rectTransform()->SetSizeDelta({300, 100});
  item->rectTransform()->SetAnchoredPosition({0, -700});
  world.Tick();
  // The item's bottom edge is at -800: H 1400, V 400, h 100.
  EXPECT_FLOAT_EQ(ScrollPositionUtility::ScrollToBeBottom(s, item), (1400 - 800) / 1000.0f);
  // Aligning the tops adds the item's height and takes off the whole view: 300 / 1000 = 0.3.
  EXPECT_FLOAT_EQ(ScrollPositionUtility::ScrollToBeTop(s, item), (1400 - 800 + 100 - 400) / 1000.0f);
  float mid = ScrollPositionUtility::ScrollToCentering(s, item);
  // Centring uses half of both heights, 50 and 200, which gives 450 / 1000 = 0.45.
  EXPECT_FLOAT_EQ(mid, (1400 - 800 + 50 - 200) / 1000.0f);
  EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), mid);
  // 300 is less than the view's 400, so the function returns before it divides or moves anything.
  c->SetSizeDelta({300, 300});
  EXPECT_EQ(ScrollPositionUtility::ScrollToBeTop(s, item), 0.0f);
}

TEST_F(ScrollUtilitiesTest, HitTestsIncludeEdgesButInsideIsStrict) {
  GameObject* g = MakeRect("Cell", canvas->transform(), {}, {100, 100});
  auto* cell = g->AddComponent<Zel_ScrollViewCellBase>();
  world.Tick();
  Vector3 c[4];
  cell->GetWorldCorners(c);
  EXPECT_TRUE(ScrollCellHitTestUtilityEx::IsHitWorldPositionCell(cell, c[0]));
  EXPECT_TRUE(ScrollCellHitTestUtilityEx::IsHitWorldPositionCell(cell, c[2]));
  // Half a unit past the right edge is already a miss, while the corners themselves count as hits.
  EXPECT_FALSE(ScrollCellHitTestUtilityEx::IsHitWorldPositionCell(cell, c[2] + Vector3{0.5f, 0, 0}));
  EXPECT_FALSE(ScrollCellHitTestUtilityEx::IsHitWorldPositionCell(nullptr, c[0]));
  Vector3 same[4] = {c[0], c[1], c[2], c[3]};
  // The rect equals the cell's own corners, so each strict comparison fails.
  EXPECT_FALSE(ScrollCellHitTestUtilityEx::IsCellInWorldCorner(same, cell, -1));  // touching edges
  // Each corner is pushed out by 1 on both axes, which is enough for the strict test to hold in
  // both directions.
  Vector3 wide[4] = {c[0] - Vector3{1, 1, 0}, c[1] + Vector3{-1, 1, 0}, c[2] + Vector3{1, 1, 0}, c[3] + Vector3{1, -1, 0}};
  EXPECT_TRUE(ScrollCellHitTestUtilityEx::IsCellInWorldCorner(wide, cell, -1));
  // The same rect that passes for -1 fails here: an unknown direction is never inside, whatever
  // the geometry.
  EXPECT_FALSE(ScrollCellHitTestUtilityEx::IsCellInWorldCorner(wide, cell, 7));
}

TEST_F(ScrollUtilitiesTest, MultiScrollerPassesDragsByDirection) {
  GameObject* list = MakeRect("List", canvas->transform(), {}, {400, 800});
  list->AddComponent<Image>();
  auto* s = list->AddComponent<ScrollRect>();
  GameObject* content = MakeRect("Content", list->transform(), {}, {400, 2000});
  s->SetContent(content->rectTransform());
  s->SetHorizontal(false);
  Image* child = MakeImage("Child", content->transform(), {}, {300, 300});
  auto* m = child->gameObject()->AddComponent<MultiScroller>();
  m->_scrollRect = s;
  m->_transfer = MultiScroller::ScrollTransfer::VerticalOnly;
  // Forwarding works only after Start has taken the handlers from _scrollRect, so that has to
  // happen before the first drag.
  world.Tick();
  Vector2 at;
  InputSimulator::ScreenPointOf(child->gameObject(), at);
  float y0 = content->rectTransform()->anchoredPosition().y;
  // The delta is purely horizontal, so VerticalOnly holds back the begin, the moves and the end
  // alike.
  InputSimulator::Drag({at, at + Vector2{200, 0}}, 0.2f);
  EXPECT_EQ(content->rectTransform()->anchoredPosition().y, y0);
  // The direction is cleared at the end of a drag even when nothing was forwarded.
  EXPECT_EQ(m->Direction(), MultiScroller::ScrollDirection::None);
  InputSimulator::Drag({at, at + Vector2{0, 200}}, 0.2f);
  EXPECT_GT(content->rectTransform()->anchoredPosition().y, y0);
  ReactiveDataHolder<int> holder;
  int notified = 0;
  holder.Data().Subscribe([&](const std::shared_ptr<int>&) { ++notified; });
  auto d = std::make_shared<int>(3);
  holder.SetData(d);
  // The same pointer again: a property that compares values would stay silent, but the holder
  // forces the notification.
  holder.SetData(d);
  EXPECT_EQ(notified, 3);  // the first value at subscription, then twice
}

}  // namespace
