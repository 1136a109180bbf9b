#include "engine/game_object.h"
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_test_util.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

Vector2 Local(GameObject* g) { return {g->transform()->localPosition().x, g->transform()->localPosition().y}; }

void ExpectAt(GameObject* g, Vector2 p) {
  EXPECT_NEAR(Local(g).x, p.x, 1e-4) << g->name();
  EXPECT_NEAR(Local(g).y, p.y, 1e-4) << g->name();
}

TEST(EngineUiLayoutGroup, HorizontalRowWithPaddingSpacingAndCentredAlignment) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  GameObject* row = MakeRect("Row", c->transform(), {}, {300, 100});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetPadding({5, 15, 4, 6});
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  GameObject* a = MakeRect("A", row->transform(), {}, {50, 20});
  GameObject* hidden = MakeRect("Hidden", row->transform(), {}, {40, 40});
  GameObject* b = MakeRect("B", row->transform(), {}, {60, 30});
  hidden->SetActive(false);
  w.Ticks(1);
  // Inner box x -145..135 (centre -5), y -44..46 (centre 1); the run is 50 + 10 + 60 = 120.
  ExpectAt(a, {-40, 1});
  ExpectAt(b, {25, 1});
  EXPECT_FLOAT_EQ(a->rectTransform()->rect().width, 50);
  // A new spacing (negative too) and a child coming back take effect in the next pass.
  group->SetSpacing(-20);
  hidden->SetActive(true);
  w.Ticks(1);
  // Run 50 + 40 + 60 - 40 = 110, from -60.
  ExpectAt(a, {-35, 1});
  ExpectAt(hidden, {-10, 1});
  ExpectAt(b, {20, 1});
  // A disabled group leaves its children where they are.
  group->SetEnabled(false);
  group->SetSpacing(0);
  w.Ticks(1);
  ExpectAt(a, {-35, 1});
}

TEST(EngineUiLayoutGroup, VerticalColumnKeepsChildSizesAndPivots) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  GameObject* col = MakeRect("Column", c->transform(), {}, {100, 200});
  auto* group = col->AddComponent<VerticalLayoutGroup>();
  group->SetSpacing(-5);
  group->SetChildAlignment(TextAnchor::LowerRight);
  // A child stretched across the width keeps the size it had.
  GameObject* a = GameObject::CreateUI("A", col->transform());
  a->rectTransform()->SetAnchorMin({0, 0.5f});
  a->rectTransform()->SetAnchorMax({1, 0.5f});
  a->rectTransform()->SetSizeDelta({-80, 50});
  GameObject* b = MakeRect("B", col->transform(), {}, {40, 30});
  b->rectTransform()->SetPivot({0, 0});
  group->SetLayoutNow();
  // Run 50 + 30 - 5 = 75 at the bottom right of the 100 x 200 column.
  EXPECT_FLOAT_EQ(a->rectTransform()->rect().width, 20);
  EXPECT_FLOAT_EQ(a->rectTransform()->rect().height, 50);
  ExpectAt(a, {40, -50});
  ExpectAt(b, {10, -100});  // its pivot: the bottom-left corner
  EXPECT_TRUE(group->isVertical());
}

}  // namespace
}  // namespace engine
