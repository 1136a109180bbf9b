// The skill strengthen cells: level and cap, marks by the limit-break count, the button by the
// level and the count, a closed slot; the gauge counted up a fill a level; the flash over a mark;
// the cell's and the panel's models notifying on an update.
#include "client/features/character/ui/skill_strengthen_cells.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/character/limit_break_effect.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

class SkillStrengthenCellTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    std::vector<master_testing::Row> levels;
    for (int level = 1; level <= 40; ++level) levels.push_back({{"level", std::to_string(level)}, {"exp_max", "100"}});
    Install({TableOf<MasterSkillActive>({{{"skill_id", "10"}, {"name", "Slash"}}}), TableOf<MasterUnitSkillLevel>(levels),
             TableOf<MasterUnitSkillLimitBreak>({{{"limit_break", "1"}, {"level_max", "10"}},
                                                 {{"limit_break", "2"}, {"level_max", "20"}},
                                                 {{"limit_break", "3"}, {"level_max", "30"}},
                                                 {{"limit_break", "4"}, {"level_max", "40"}}})});
    list = engine::GameObject::CreateUI("List", engine::testing::MakeCanvas("Canvas")->transform())
               ->AddComponent<CharacterSkillStrengthenScrollPresenter>();
  }
  static SkillInfoModel Skill(int32_t level, int32_t limitBreak, int32_t max = 4, int32_t no = 1, bool open = true) {
    SkillInfoModel m;
    m.SkillNumber = no;
    m.Skill = std::make_shared<LudraUnitActiveSkillModel>(1, 10, level, 0, limitBreak);
    m.SkillLimitBreakMax = max;
    m.IsOpen = open;
    return m;
  }
  CharacterSkillStrengthenCellView* Show(const SkillInfoModel& skill) {
    list->Activate({SkillStrengthenListCellData(skill, false, 30, nullptr, nullptr)});
    return list->Cells()[0]->_presenter->_view.get();
  }
  CharacterSkillStrengthenScrollPresenter* list = nullptr;
};

TEST_F(SkillStrengthenCellTest, SkillStrengthenCellMarksAndButtonsByLevelAndCount) {
  const std::string on = SpriteNameUtility::GetLimitBreakSpriteName(true, false);
  const std::string off = SpriteNameUtility::GetLimitBreakSpriteName(false, false);
  const std::string max = SpriteNameUtility::GetLimitBreakSpriteName(true, true);
  struct Case {
    int32_t level, limitBreak, limitBreakMax;
    std::vector<std::string> marks;
    bool strengthenShown, strengthenInteractable, limitBreakShown;
  };
  const Case cases[] = {
      {5, 2, 4, {on, off, off}, true, true, false},     // below the cap of 20
      {20, 2, 4, {on, off, off}, false, false, true},   // at the cap, limit breaks left
      {40, 4, 4, {max, max, max}, true, false, false},  // both at their maximum
      {3, 1, 1, {}, true, true, false},                 // a maximum of 1: no marks
  };
  for (const Case& c : cases) {
    auto* view = Show(Skill(c.level, c.limitBreak, c.limitBreakMax));
    EXPECT_EQ(view->Shown().Marks, c.marks) << c.level << "/" << c.limitBreak;
    EXPECT_EQ(view->_strengthenButton->gameObject()->activeSelf(), c.strengthenShown);
    EXPECT_EQ(view->_strengthenButton->interactable(), c.strengthenInteractable);
    EXPECT_EQ(view->_limitBreakButton->gameObject()->activeSelf(), c.limitBreakShown);
  }
  // Level 0: 0 of 0, the strengthen button not interactable; a closed slot shows its lock.
  auto* closed = Show(Skill(0, 1, 4, 3, false));
  EXPECT_EQ(closed->Shown().Level, "0");
  EXPECT_EQ(closed->Shown().LevelMax, "0");
  EXPECT_FALSE(closed->_strengthenButton->interactable());
  EXPECT_TRUE(closed->_lockedGroup->activeSelf());
  EXPECT_FALSE(closed->_openGroup->activeSelf());
  EXPECT_EQ(closed->Shown().OpenCondition, Localization::Format(CharacterSkillStrengthenCellView::SkillOpenFormat, 30));
  // The found cell of a slot and the click with the gather point.
  int clicked = 0;
  list->Activate({SkillStrengthenListCellData(
      Skill(5, 2), false, 0, [&](const SkillInfoModel& s, engine::Vector3) { clicked += s.SkillNo(); }, nullptr)});
  ASSERT_NE(list->GetExpProcessingCell(Skill(1, 1)), nullptr);
  EXPECT_EQ(list->GetExpProcessingCell(Skill(1, 1, 4, 2)), nullptr);
  EXPECT_TRUE(engine::testing::Tap(list->Cells()[0]->_presenter->_view->_strengthenButton));
  list->Activate({SkillStrengthenListCellData(
      Skill(5, 2), false, 0, [&](const SkillInfoModel& s, engine::Vector3) { clicked += s.SkillNo(); }, nullptr)});
  EXPECT_TRUE(engine::testing::Tap(list->Cells()[0]->_presenter->_view->_strengthenButton));
  EXPECT_EQ(clicked, 2) << "once a click, the handler never doubled";
}

TEST_F(SkillStrengthenCellTest, SkillStrengthenCellCountsUpAFillALevelAndFlashesTheNewMark) {
  Show(Skill(5, 2));
  CharacterSkillStrengthenViewCell* cell = list->Cells()[0].get();
  auto* view = cell->_presenter->_view.get();
  std::vector<std::string> levels;
  bool done = false;
  cell->StartExpProcessing(0.5f, 5, 0.25f, 7, [&] { done = true; });
  EXPECT_TRUE(cell->IsCoroutineStart);
  EXPECT_EQ(view->Shown().Level, "5");
  for (int frame = 0; frame < 100 && !done; ++frame) {
    world_->Tick(0.05);
    if (levels.empty() || levels.back() != view->Shown().Level) levels.push_back(view->Shown().Level);
  }
  EXPECT_TRUE(done);
  EXPECT_FALSE(cell->IsCoroutineStart);
  EXPECT_EQ(levels, (std::vector<std::string>{"5", "6", "7"}));
  EXPECT_FLOAT_EQ(view->Shown().Gauge, 0.25f);
  EXPECT_TRUE(view->_effectImage->gameObject()->activeSelf()) << "the flash stays shown";

  // The flash over mark 2: that mark on at its moment, done when it has gone.
  engine::Templates::Register(LimitBreakEffectPresenter::PrefabPath, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(LimitBreakEffectPresenter::PrefabPath);
    auto* p = root->AddComponent<LimitBreakEffectPresenter>();
    p->_view = root->AddComponent<LimitBreakEffectView>();
    p->_view->limitBreakEffectActionTime = 0.2f;
    return root;
  });
  bool flashed = false;
  cell->StartLimitBreakEffect(2, [&] { flashed = true; });
  world_->Ticks(10, 0.05);
  EXPECT_TRUE(flashed);
  EXPECT_EQ(view->_limitBreakImages[1]->SpriteName(), SpriteNameUtility::GetLimitBreakSpriteName(true, false));
  cell->SetMaxLevelTextEmission(true);
  EXPECT_TRUE(view->Shown().LevelMaxEmission);
}

// The list recycles its cells: in a viewport one cell tall only the rows on screen have a cell
// (a row out of view has none to animate); the activation starts at the top whatever it is
// given; a redraw hands the new rows to the list and to the cells shown.
TEST_F(SkillStrengthenCellTest, SkillStrengthenScrollViewRecyclesItsCells) {
  list->gameObject()->rectTransform()->SetSizeDelta({860, 250});
  std::vector<SkillStrengthenListCellData> rows;
  for (int32_t no = 1; no <= 5; ++no) rows.emplace_back(Skill(5, 2, 4, no), false, 0, nullptr, nullptr);
  list->Activate(rows);
  world_->Tick();
  ASSERT_NE(list->ScrollView, nullptr);
  auto shown = list->Cells();
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), rows.size()) << "no cell for the rows out of view";
  EXPECT_EQ(shown[0]->Data()->SkillData.SkillNo(), 1);
  list->ScrollView->Activate(std::make_shared<std::vector<SkillStrengthenListCellData>>(rows), 3, true, true);
  world_->Tick();
  EXPECT_EQ(list->Cells()[0]->Data()->SkillData.SkillNo(), 1) << "always from the first cell";
  EXPECT_EQ(list->GetExpProcessingCell(Skill(1, 1, 4, 5)), nullptr) << "slot 5 has no cell out of view";
  rows[0].SkillData = Skill(7, 2, 4, 1);
  list->UpdateCellView(rows);
  world_->Tick();
  auto* first = list->GetExpProcessingCell(Skill(1, 1, 4, 1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->_presenter->_view->Shown().Level, "7");
  EXPECT_EQ(list->ScrollView->DataSortList()[0].SkillData.SkillLevel(), 7) << "the list's rows follow";
}

// The cell's and the panel's models hand themselves to their subscribers; `UpdateData` notifies
// again with the same object, so a view drawn from it shows the fields changed since. A panel set
// up again no longer follows its old model.
TEST_F(SkillStrengthenCellTest, SkillStrengthenModelsHandThemselvesToTheirSubscribersOnUpdateData) {
  auto* view = Show(Skill(5, 2));
  CharacterSkillStrengthenCellPresenter* presenter = list->Cells()[0]->_presenter.get();
  std::shared_ptr<SkillStrengthenCellModel> cell = presenter->Model;
  ASSERT_TRUE(cell);
  std::vector<std::shared_ptr<SkillStrengthenCellModel>> seen;
  auto sub =
      cell->SkillStrengthenData().Subscribe([&](const std::weak_ptr<SkillStrengthenCellModel>& m) { seen.push_back(m.lock()); });
  ASSERT_EQ(seen.size(), 1u) << "a new subscriber gets the model at once";
  EXPECT_EQ(seen[0], cell);
  cell->SkillData = Skill(8, 2);
  EXPECT_EQ(view->Shown().Level, "5") << "nothing redraws before the update";
  presenter->UpdateData();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], cell) << "the same object again";
  EXPECT_EQ(view->Shown().Level, "8");
  cell->UpdateData();
  EXPECT_EQ(seen.size(), 3u) << "every update notifies, even with nothing changed";
  sub.Dispose();
  // Level 0: the skill's own values pass through, the level values read 0.
  cell->SkillData = Skill(0, 3, 4);
  EXPECT_EQ(cell->SkillId(), 10);
  EXPECT_EQ(cell->SkillType(), SkillEnum::SkillType::Active);
  EXPECT_EQ(cell->LimitBreakCount(), 0);
  EXPECT_EQ(cell->LimitBreakMax(), 0);
  EXPECT_EQ(cell->SkillLevelMax(), 0);
  std::weak_ptr<SkillStrengthenCellModel> dropped = SkillStrengthenCellModel::Create();
  EXPECT_TRUE(dropped.expired()) << "the model's hold of itself does not keep it alive";

  engine::GameObject* popup = engine::GameObject::CreateUI("Popup");
  auto* panel = CharacterSkillStrengthenParamPresenter::MakeTemplate(popup->transform(), {});
  panel->Initialize(Skill(5, 2));
  ASSERT_TRUE(panel->Model);
  EXPECT_EQ(panel->_view->Shown().BeforeLevel, "5");
  EXPECT_EQ(panel->_view->Shown().Money, "0");
  int notified = 0;
  auto paramSub = panel->Model->SkillStrengthenData().Subscribe(
      [&, model = panel->Model.get()](const std::weak_ptr<SkillStrengthenParamModel>& m) {
        notified += m.lock().get() == model;
      });
  panel->Model->SkillLevel = 6;
  panel->Model->Money = 3200;
  panel->Model->UpdateData();
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(panel->_view->Shown().BeforeLevel, "6");
  EXPECT_EQ(panel->_view->Shown().Money, "3,200");
  paramSub.Dispose();
  std::shared_ptr<SkillStrengthenParamModel> old = panel->Model;
  panel->Initialize(Skill(7, 2));
  old->Money = 100;
  old->UpdateData();
  EXPECT_EQ(panel->_view->Shown().BeforeLevel, "7");
  EXPECT_EQ(panel->_view->Shown().Money, "0") << "the old model no longer draws the panel";
}

}  // namespace
}  // namespace Ludra
