#include <gtest/gtest.h>

#include "client/story/text/adv_log.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"
#include "engine/ui/tap_test_util.h"

namespace {

using Ludra::AdventureLogList;
using Ludra::AdventureLogScrollViewData;
using Ludra::AdvLogPresenter;
using Ludra::AdvLogScrollView;
constexpr double kFrame = 0.125;

AdventureLogList Entries(const std::vector<std::pair<std::string, std::string>>& entries) {
  AdventureLogList list;
  for (const auto& [name, text] : entries)
    list.push_back(std::make_shared<AdventureLogScrollViewData>(AdventureLogScrollViewData{name, text}));
  return list;
}

struct StoryBacklogTest : ::testing::Test {
  engine::TestWorld world;
  engine::Canvas* canvas = nullptr;
  void SetUp() override {
    Ludra::RegisterAdvLogTemplate();
    canvas = engine::testing::MakeCanvas("Canvas");
    canvas->gameObject()->rectTransform()->SetSizeDelta({1334, 750});
  }
  AdvLogPresenter* Open(const AdventureLogList& entries) {
    engine::GameObject* g = engine::InstantiateTemplate(AdvLogPresenter::kTemplatePath, canvas->transform());
    auto* p = g->GetComponent<AdvLogPresenter>();
    p->Initialize();
    p->MakeList(entries);
    p->Show();
    return p;
  }
  static AdvLogScrollView* List(AdvLogPresenter* p) { return p->View()->_scrollView.get(); }
};

// Text at size 26 is 26 high a line and wraps at 920 (a half-width letter is 13 wide, so 70 fit).
TEST_F(StoryBacklogTest, CellsGrowWithTheirTextBetween112And612) {
  const std::string oneLine = "short line";
  const std::string threeLines = std::string(70 * 2 + 5, 'a');
  const std::string huge = std::string(70 * 30, 'a');  // 30 lines: 780 high, capped
  AdvLogPresenter* p = Open(Entries({{"A", oneLine}, {"B", threeLines}, {"", huge}, {"C", ""}}));
  const auto& sizes = List(p)->CellSizeList();
  ASSERT_EQ(sizes.size(), 4u);
  EXPECT_FLOAT_EQ(sizes[0].size, 112 + 26);
  EXPECT_FLOAT_EQ(sizes[1].size, 112 + 3 * 26);
  EXPECT_FLOAT_EQ(sizes[2].size, 612);
  EXPECT_FLOAT_EQ(sizes[3].size, 112 + 26);  // an empty text still lays out one line
  EXPECT_FLOAT_EQ(sizes[3].currentPos, 138 + 190 + 612);
}

TEST_F(StoryBacklogTest, OpensWithTheNewestEntryAtTheBottom) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({"Name" + std::to_string(i), "Line " + std::to_string(i)});
  AdvLogPresenter* p = Open(Entries(rows));
  EXPECT_EQ(p->ScrollTargetIndex(), 9);
  // Ten cells of 138 in a view 600 high: the content moves up by 1380 - 600.
  EXPECT_FLOAT_EQ(List(p)->content()->sizeDelta().y, 1380);
  EXPECT_FLOAT_EQ(List(p)->GetScrollPosition().y, 780);
  world.Tick(kFrame);
  Ludra::AdvLogScrollViewCell* last = List(p)->GetCellByIndex(9);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->_name->text(), "Name9");
  EXPECT_EQ(last->_text->text(), "Line 9");
}

TEST_F(StoryBacklogTest, AnEmptyLogShowsAnEmptyViewAndScrollsNowhere) {
  AdvLogPresenter* p = Open({});
  EXPECT_EQ(p->ScrollTargetIndex(), -1);
  EXPECT_TRUE(List(p)->CellSizeList().empty());
  EXPECT_FLOAT_EQ(List(p)->GetScrollPosition().y, 0);
  world.Ticks(4, kFrame);
  for (const auto& line : world.logs()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}

TEST_F(StoryBacklogTest, RubyShowsItsBaseTextAndIsMeasuredSo) {
  AdvLogPresenter* p = Open(Entries({{"", "<ruby>" + std::string(70, 'b') + ":reading</ruby>"}}));
  EXPECT_FLOAT_EQ(List(p)->CellSizeList()[0].size, 112 + 26);  // the reading takes no line
  world.Tick(kFrame);
  EXPECT_EQ(List(p)->GetCellByIndex(0)->_text->text(), std::string(70, 'b'));
}

TEST_F(StoryBacklogTest, FadesInAndClosesByFadingOutThenDestroying) {
  AdvLogPresenter* p = Open(Entries({{"A", "a"}}));
  engine::CanvasGroup* group = p->View()->_canvasGroup.get();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // Half way through the default ease (out-quad) the alpha is 0.75.
  world.Ticks(2, kFrame);
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
  world.Ticks(2, kFrame);
  EXPECT_FLOAT_EQ(group->alpha(), 1);

  engine::Ref<engine::GameObject> root(p->gameObject());
  // The close button's handler alone: this follows the fade frame by frame, which a tap's own
  // frames would shift.
  p->View()->_closeButton->onClick.Invoke();
  p->View()->_closeButton->onClick.Invoke();  // a second tap while closing changes nothing
  world.Ticks(2, kFrame);
  ASSERT_TRUE(root);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  world.Tick(kFrame);
  EXPECT_TRUE(root);
  world.Tick(kFrame);  // the fade ends and the backlog goes at the end of that frame
  EXPECT_FALSE(root);
}

}  // namespace
