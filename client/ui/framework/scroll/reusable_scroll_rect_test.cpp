/*
 * Drives a ReusableScrollRect through a delegate with rows of one fixed height, and checks which
 * rows are live, where the content stands and how many cells had to be made. The fixture puts the
 * list with an empty content on a canvas; a test then changes the source's row count and calls a
 * load, as the list learns the count by asking its delegate. The source hands out parked cells
 * first, so its count of made cells shows whether reuse works.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/scroll/reusable_scroll_rect.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;

namespace {

// Both bases are needed: the list holds a cell as an engine component and gets back to
// IReusableCell by dynamic_cast.
class ReusableRow : public MonoBehaviour, public IReusableCell {
 public:
  int32_t index() const override { return index_; }
  void SetIndex(int32_t i) override { index_ = i; }
  const std::string& ReuseIdentifier() const override { return id_; }
  void SetReuseIdentifier(std::string id) override { id_ = std::move(id); }
  float height() const override { return gameObject()->rectTransform()->rect().height; }
  RectTransform* rectTransform() const override { return gameObject()->rectTransform(); }

 private:
  int32_t index_ = -1;
  // Has to equal the identifier CellForRow dequeues with, since cells are parked under their own
  // identifier.
  std::string id_ = "row";
};

// Rows 100 high; counts made cells.
class Source : public IReusableScrollRectDelegate {
 public:
  int rows = 0, made = 0;
  int32_t CountOfRows(ReusableScrollRect*) override { return rows; }
  // Has to agree with the size CellForRow gives a new row, because height() reads the real rect.
  float HeightForRow(ReusableScrollRect*, int32_t) override { return 100; }
  IReusableCell* CellForRow(ReusableScrollRect* s, int32_t) override {
    if (ReusableRow* r = s->DequeueReusableCell<ReusableRow>("row")) return r;
    ++made;
    GameObject* g = GameObject::CreateUI("Row");
    RectTransform* rt = g->rectTransform();
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({400, 100});
    return g->AddComponent<ReusableRow>();
  }
  void WillAppear(ReusableScrollRect*, int32_t, int32_t) override {}
  void WillDisappear(ReusableScrollRect*, int32_t, int32_t) override {}
};

class ReusableScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* g = MakeRect("Chat", canvas->transform(), {}, {400, 500});
    GameObject* content = GameObject::CreateUI("Content", g->transform());
    content->rectTransform()->SetAnchorMin({0, 1});
    content->rectTransform()->SetAnchorMax({0, 1});
    content->rectTransform()->SetPivot({0, 1});
    content->rectTransform()->SetSizeDelta({400, 0});
    list = g->AddComponent<ReusableScrollRect>();
    list->SetContent(content->rectTransform());
    list->SetHorizontal(false);
    list->Delegate = &source;
  }
  std::vector<int> Indexes() {
    std::vector<int> out;
    for (auto* c : list->UsingCellList()) out.push_back(c->index());
    return out;
  }
  TestWorld world;
  Source source;
  ReusableScrollRect* list = nullptr;
};

TEST_F(ReusableScrollRectTest, LoadsFromTheEndAndKeepsRowsInPlaceWhenOlderOnesArrive) {
  list->NewLoad();  // no rows
  EXPECT_EQ(list->content()->sizeDelta().y, 0);
  EXPECT_TRUE(list->UsingCellList().empty());
  source.rows = 20;
  list->NewLoad();
  EXPECT_EQ(list->content()->sizeDelta().y, 2000);
  EXPECT_EQ(Indexes(), (std::vector<int>{15, 16, 17, 18, 19}));
  // 1500 would put the last row's bottom on the view's bottom; the further 50 equals
  // ViewPortMargin.
  EXPECT_EQ(list->content()->anchoredPosition().y, 2000 - 500 + 50);
  list->NewAddLoad();  // same count: nothing
  EXPECT_EQ(list->content()->sizeDelta().y, 2000);
  Canvas::ForceUpdateCanvases();  // the canvas is placed over the screen
  float before = list->FirestOrDefault()->rectTransform()->position().y;
  source.rows = 23;
  list->OldAddLoad();
  EXPECT_EQ(Indexes(), (std::vector<int>{18, 19, 20, 21, 22}));
  EXPECT_EQ(list->content()->sizeDelta().y, 2300);
  Canvas::ForceUpdateCanvases();
  // Three older rows turn row 15 into row 18, its top going from 1500 to 1800 below the content's
  // top, so the content must have moved by the same 300.
  EXPECT_FLOAT_EQ(list->FirestOrDefault()->rectTransform()->position().y, before);
}

TEST_F(ReusableScrollRectTest, AFarJumpAddsAndRemovesUntilTheWindowIsCovered) {
  source.rows = 40;
  list->NewLoad();
  int madeAtLoad = source.made;
  list->content()->SetAnchoredPosition({0, 200});  // far towards the start
  world.Ticks(2);
  std::vector<int> idx = Indexes();
  ASSERT_FALSE(idx.empty());
  // The view now spans 200 to 700 from the content's top, which is rows 2 to 6; a margin of 50 at
  // both ends reaches rows 1 and 7 as well.
  EXPECT_LE(idx.front(), 2);
  EXPECT_LE(idx.size(), 8u);
  EXPECT_LE(source.made, madeAtLoad + 4);  // parked rows were handed out again
  EXPECT_EQ(list->DequeueReusableCell<ReusableRow>("never parked"), nullptr);
  list->Clear();
  world.Tick();
  EXPECT_TRUE(list->UsingCellList().empty());
  EXPECT_EQ(list->content()->sizeDelta().y, 0);
}

}  // namespace
