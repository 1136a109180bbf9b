/*
 * Exercises the concrete game lists in a live test world: filling and refilling cells, the log
 * message for a list without its common part, the shared holder object of the resource list, and
 * cloning. BuildList makes each list in a 400 x 1000 view with 400 x 100 cells, and the tests
 * activate it and read back its cells, content size or child objects. The small row and cell types
 * exist to give the list templates concrete arguments and to count set-ups.
 */
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/scroll/ludra_resource_manage_scroll_view.h"

#include <gtest/gtest.h>

#include "client/ui/framework/testing/list_test_fixture.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

using namespace Ludra::ScrollView;
using namespace engine;
using namespace engine::testing;

namespace {

class LudraScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  // The flag decides whether the list gets its common part; one test leaves it out to provoke the
  // log message.
  template <class V>
  V* MakeView(bool withCommon) {
    return Ludra::ScrollView::testing::BuildList<V>(canvas->transform(), {400, 1000}, {400, 100}, withCommon);
  }
  TestWorld world;
  Canvas* canvas = nullptr;
};

struct Row {
  int value = 0;
};
// Counts set-ups so that a test can tell a refilled cell from one left alone, then passes the data
// on to the base class.
class RowCell : public LudraScrollViewCell<Row> {
 public:
  int setups = 0;
  void SetupData(const Row& r) override {
    ++setups;
    LudraScrollViewCell<Row>::SetupData(r);
  }
};
class RowList : public LudraScrollView<RowCell, Row> {};

TEST_F(LudraScrollViewTest, CellNotScrollViewReportsItsSizePlusTheEndPadding) {
  auto* v = MakeView<CellNotScrollView>(true);
  v->SetPaddingAtEnd(10);
  // The padding of 10 is added on both axes: 300 becomes 310 and 200 becomes 210.
  v->Activate(Vector2{300, 200});
  EXPECT_EQ(v->content()->sizeDelta(), (Vector2{310, 210}));
}

TEST_F(LudraScrollViewTest, FillsCellsThroughTheirDataAndRefillsOnlyCellsWithData) {
  auto* v = MakeView<RowList>(true);
  // Three rows of 100 do not fill a view of 1000, so the list also holds cells without data.
  auto rows = std::make_shared<std::vector<Row>>(std::vector<Row>{{1}, {2}, {3}});
  v->Activate(rows, 0, false, true);
  int filled = 0, empty = 0;
  for (RowCell* c : v->CellList()) (c->CellData ? filled : empty) += 1;
  EXPECT_EQ(filled, 3);
  EXPECT_GT(empty, 0);
  // The counts are taken after activation, so the comparison does not depend on how often the
  // first fill set up a cell.
  std::vector<int> before;
  for (RowCell* c : v->CellList()) before.push_back(c->setups);
  v->SetupDataAllCell();
  size_t i = 0;
  for (RowCell* c : v->CellList()) {
    // A cell with data gains exactly one set-up; an empty cell gains none.
    EXPECT_EQ(c->setups, before[i++] + (c->CellData ? 1 : 0));
  }
}

TEST_F(LudraScrollViewTest, AListWithoutItsCommonPartSaysSo) {
  // The message is logged while the list is being built, so no activation is needed.
  MakeView<RowList>(false);
  EXPECT_TRUE(world.LogContains(kMissingScrollViewCommon));
}

struct ModelRow : ResourceManageCellData {};
class ModelCell : public LudraResourceManageScrollViewCell<ModelRow> {};
class ModelList : public LudraResourceManageScrollView<ModelCell, ModelRow> {};

TEST_F(LudraScrollViewTest, ResourceListSharesOneHolderUntilItIsDestroyed) {
  auto* v = MakeView<ModelList>(true);
  // Destroying before any activation has to be harmless.
  v->DestroyDependantGameObject();  // none yet: nothing happens
  auto rows = std::make_shared<std::vector<ModelRow>>(8);
  // Asks for group 3, while the check below expects the list to start from group 0.
  v->Activate(rows, 3, false, true);
  EXPECT_EQ(v->CurrentMainCellNo(), 0);  // always from the first group
  GameObject* holder = v->DependantGameObject();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "dependantGo");
  EXPECT_EQ(holder->transform()->parent(), v->transform());
  // The rows carry the pointer too, so cells can reach the holder through their data.
  EXPECT_EQ(v->DataSortList()[0].DependantGameObject(), holder);
  // A second activation must reuse the holder and not leave a second one in the tree.
  v->Activate(rows, 0, false, false);
  EXPECT_EQ(v->DependantGameObject(), holder);
  // The raw pointer cannot show that its object is gone; the reference turns false.
  Ref<GameObject> old(holder);
  v->DestroyDependantGameObject();
  EXPECT_FALSE(old);
  // After the holder is destroyed the next activation makes another and must hand it to the rows
  // again, or they would keep the old pointer.
  v->Activate(rows, 0, false, false);
  ASSERT_NE(v->DependantGameObject(), nullptr);
  EXPECT_EQ(v->DataSortList()[0].DependantGameObject(), v->DependantGameObject());
}

// A list whose empty-list view and its prototype sit in its own tree: a clone of the list makes
// its view from its own prototype, under its own root, not from the original's.
TEST_F(LudraScrollViewTest, AClonedListMakesItsNotFoundViewFromItsOwnPrototype) {
  // The prototype and root are assigned in the callback, while the list is still being set up, so
  // they are in place when it makes its view.
  auto* v = Ludra::ScrollView::testing::BuildList<RowList>(canvas->transform(), {400, 1000}, {400, 100}, true, [](RowList* l) {
    GameObject* proto = MakeRect("NotFoundPrototype", l->transform(), {}, {400, 200});
    // The prototype lives in the visible tree, so it is switched off and only views made from it
    // can show.
    proto->SetActive(false);
    proto->AddComponent<Ludra::NotFoundView>();
    l->_notFoundViewPrefab = proto;
    l->_notFoundViewRoot = l->transform();
  });
  // Shows that the original has made its view, so the clone is taken from a list already in use.
  ASSERT_TRUE(v->NotFoundView);
  GameObject* copy = Instantiate(v->gameObject(), canvas->transform(), false);
  ASSERT_NE(copy, nullptr);
  auto* cloned = copy->GetComponent<RowList>();
  ASSERT_TRUE(cloned->_notFoundViewPrefab);
  // Both references must have moved to the clone's own tree; the next two checks pin down where
  // they landed.
  EXPECT_NE(cloned->_notFoundViewPrefab.get(), v->_notFoundViewPrefab.get());
  EXPECT_EQ(cloned->_notFoundViewPrefab->transform()->parent(), copy->transform()) << "the clone's own prototype";
  EXPECT_EQ(cloned->_notFoundViewRoot.get(), copy->transform());
}

}  // namespace
