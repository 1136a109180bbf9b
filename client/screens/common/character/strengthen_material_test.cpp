// The use-material icon held down (a piece every 0.03 s, the add or minus sound on each step that
// changed the count, a refused piece repeating silently, the release stopping it) and the needed
// material icon's shortage.
#include "client/screens/common/character/strengthen_material.h"

#include <gtest/gtest.h>

#include <tuple>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/screens/common/character/need_material_icon.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_test_util.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

class StrengthenMaterialHold : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.03;  // one repeat step per frame
  void SetUp() override {
    world.Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
    // Made as the screens make it, from a template, so that its buttons are wired when it wakes.
    engine::Templates::Register("UseMaterialIconUnderTest",
                                [] { return UseMaterialIconPresenter::MakeTemplate("MaterialS", nullptr, {})->gameObject(); });
    icon = engine::InstantiateTemplate("UseMaterialIconUnderTest", canvas->transform())->GetComponent<UseMaterialIconPresenter>();
    LudraSoundManager::ClearRecordedSystemSe();
  }
  void Init(int32_t have, std::function<void(int32_t)> onClick = nullptr) {
    icon->Initialize(UseMaterialIconPresenter::LoadImageType::CharacterUpgradeItem, 301, 0, 1, have, 0,
                     [this, onClick](int32_t id) {
                       ++clicks;
                       if (onClick) onClick(id);
                     });
  }
  std::vector<SeDefine::System> Sounds() const {
    std::vector<SeDefine::System> out;
    for (const auto& r : LudraSoundManager::RecordedSystemSe()) out.push_back(r.se);
    return out;
  }
  Zel::UI::testing::FrameworkWorld world;
  engine::Canvas* canvas = nullptr;
  UseMaterialIconPresenter* icon = nullptr;
  int clicks = 0;
};

// Handler tests: the long-press and release events raised frame by frame, so that each step of a
// hold is seen (a simulated hold runs all its frames at once; the real hold is the last test).
TEST_F(StrengthenMaterialHold, HeldIconHandlerAddsAPieceEachStepUpToTheStockThenTheMinusTakesThemBack) {
  using S = SeDefine::System;
  Init(3);
  icon->OnIconButtonLongClicked();  // the first step taps at once, silently
  EXPECT_EQ(icon->UseCount(), 1);
  EXPECT_TRUE(Sounds().empty());
  world.Tick(kStep);
  EXPECT_EQ(icon->UseCount(), 2);
  world.Tick(kStep);
  EXPECT_EQ(icon->UseCount(), 3);
  EXPECT_FALSE(icon->IconButton()->interactable()) << "every piece chosen";
  world.Tick(kStep);  // the capped tap ends the hold
  EXPECT_FALSE(icon->IsLongPress());
  world.Ticks(3, kStep);
  EXPECT_EQ(icon->UseCount(), 3);
  EXPECT_EQ(Sounds(), (std::vector<S>{S::Add, S::Add, S::Add}));
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(icon->HaveCountText()->text(), Localization::Format(UseMaterialIconPresenter::HaveCountFormat, 0));

  LudraSoundManager::ClearRecordedSystemSe();
  icon->OnSubCountButtonLongClicked();
  EXPECT_EQ(icon->UseCount(), 2);
  world.Tick(kStep);
  EXPECT_EQ(icon->UseCount(), 1);
  icon->OnIconButtonUp();  // the release stops the hold before its next step
  world.Ticks(4, kStep);
  EXPECT_EQ(icon->UseCount(), 1);
  EXPECT_EQ(Sounds(), (std::vector<S>{S::Minus}));
  EXPECT_TRUE(icon->SubCountButton()->gameObject()->activeSelf());
  EXPECT_TRUE(icon->IconButton()->interactable());
}

TEST_F(StrengthenMaterialHold, HeldIconHandlerRepeatsAPieceTakenBackSilentlyUntilTheRelease) {
  // The screen refuses a third piece (the prediction reached the cap).
  Init(5, [this](int32_t) {
    if (icon->UseCount() > 2) icon->SubUseItemCount(1);
  });
  icon->OnIconButtonLongClicked();
  world.Ticks(6, kStep);
  EXPECT_EQ(icon->UseCount(), 2);
  EXPECT_TRUE(icon->IsLongPress()) << "the hold goes on";
  EXPECT_EQ(Sounds().size(), 2u) << "only the steps after 0 -> 1 and 1 -> 2 sound";
  EXPECT_EQ(clicks, 7);
  icon->OnIconButtonUp();
  world.Ticks(3, kStep);
  EXPECT_EQ(clicks, 7);
}

TEST_F(StrengthenMaterialHold, AHeldButtonRepeatsAndItsReleaseStopsIt) {
  Init(50);
  engine::InputSimulator::Hold(icon->IconButton()->gameObject(), 1.0f);
  const int32_t held = icon->UseCount();
  // The long press comes after 0.38 s; the rest of the second repeats at 0.03 s.
  EXPECT_GT(held, 10);
  EXPECT_LT(held, 25);
  EXPECT_FALSE(icon->IsLongPress());
  world.Ticks(10);
  EXPECT_EQ(icon->UseCount(), held);
  engine::InputSimulator::Hold(icon->SubCountButton()->gameObject(), 1.0f);
  EXPECT_LT(icon->UseCount(), held - 10);
}

// Two rows on the recycling list: the totals read every row, the flights start at the first cell
// holding each size, a refused piece goes back to the first cell holding it, and a real tap on a
// row's icon reaches its button.
class StrengthenMaterialScroll : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    Zel::UI::RegisterUiFrameworkTemplates();
    std::vector<master_testing::Row> rows;
    // id, size, exp, gold
    for (const auto& [id, size, exp, money] :
         {std::tuple{301, 1, 50, 100}, std::tuple{302, 2, 200, 300}, std::tuple{303, 3, 500, 700}, std::tuple{401, 1, 60, 110},
          std::tuple{402, 2, 250, 350}})
      rows.push_back({{"unit_upgrade_material_id", std::to_string(id)},
                      {"type", "0"},
                      {"size", std::to_string(size)},
                      {"exp", std::to_string(exp)},
                      {"money", std::to_string(money)}});
    Install({master_testing::TableOf<MasterUnitUpgradeMaterial>(rows)});
    world_->Tick();
  }
};

TEST_F(StrengthenMaterialScroll, RowsInRecycledCellsShareTheirCountsWithTheTotals) {
  engine::TestWorld& world = *world_;
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* list = engine::GameObject::CreateUI("List", canvas->transform());
  list->rectTransform()->SetSizeDelta({860, 340});
  auto* presenter = list->AddComponent<CharacterStrengthenMaterialScrollPresenter>();
  presenter->ScrollView = CharacterStrengthenMaterialScrollView::Build(list);
  auto material = [](int32_t id, int32_t count) {
    UnitUpgradeMaterialInfo info;
    info.UnitUpgradeMaterialId = id;
    info.Count = count;
    return std::make_shared<UnitUpgradeMaterialModel>(info);
  };
  std::vector<int32_t> clicked;
  CharacterStrengthenMaterialCellData a, b;
  a.UpgradeModelS = material(301, 5);
  a.UpgradeModelM = material(302, 2);
  a.UpgradeModelL = material(303, 0);
  b.UpgradeModelS = material(401, 3);
  b.UpgradeModelM = material(402, 1);
  a.OnClickCount = b.OnClickCount = [&](int32_t id) { clicked.push_back(id); };
  presenter->Activate({a, b});
  world.Tick();

  const auto cells = presenter->ScrollView->ShownCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->gameObject()->name(), "MaterialRow0");
  EXPECT_EQ(cells[1]->gameObject()->name(), "MaterialRow1");
  EXPECT_EQ(cells[1]->_materialL->Model(), nullptr) << "a size the row has no model for stays unset";
  EXPECT_FALSE(cells[0]->_materialL->IconButton()->interactable()) << "none held";

  for (int i = 0; i < 2; ++i) EXPECT_TRUE(engine::testing::Tap(cells[1]->_materialS->IconButton()));
  EXPECT_TRUE(engine::testing::Tap(cells[0]->_materialM->IconButton()));
  EXPECT_EQ(clicked, (std::vector<int32_t>{401, 401, 302}));
  EXPECT_EQ(presenter->Rows()[1].UseCountS, 2);
  ASSERT_NE(cells[1]->_materialS->MasterData(), nullptr);
  EXPECT_EQ(cells[1]->_materialS->MasterData()->exp, 60) << "the icon's master row is its material's";
  EXPECT_EQ(UseMaterialIconModel().MasterData(), nullptr) << "a model made without an id has none";
  EXPECT_EQ(presenter->GetUseTotalCount(), 3);
  EXPECT_EQ(presenter->GetUseMaterialTotalExp(), 2 * 60 + 200);
  EXPECT_EQ(presenter->GetUseMaterialTotalMoney(), 2 * 110 + 300);
  const auto send = presenter->GetUnitUpgradeMaterialInfoList();
  ASSERT_EQ(send.size(), 2u);
  EXPECT_EQ(send[0].UnitUpgradeMaterialId, 302);
  EXPECT_EQ(send[0].Count, 1);
  EXPECT_EQ(send[1].UnitUpgradeMaterialId, 401);
  EXPECT_EQ(send[1].Count, 2);

  std::vector<engine::Vector3> positions;
  std::vector<MaterialSize> sizes;
  presenter->GetUseItemPosition(positions, sizes);
  EXPECT_EQ(sizes, (std::vector<MaterialSize>{MaterialSize::Small, MaterialSize::Middle}));
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[0], cells[1]->SelectMaterialIconPositionS());
  EXPECT_EQ(positions[1], cells[0]->SelectMaterialIconPositionM());

  presenter->SubUseGradeItem(401, 1);
  presenter->SubUseGradeItem(999, 1);
  EXPECT_EQ(presenter->Rows()[1].UseCountS, 1);
  EXPECT_EQ(presenter->GetUseTotalCount(), 2);
  presenter->UseGradeItem();
  EXPECT_EQ(cells[1]->SelectMaterialIconModelS()->HaveCount, 2);
  EXPECT_EQ(cells[1]->SelectMaterialIconModelS()->UseCount, 0);
  EXPECT_EQ(cells[0]->SelectMaterialIconModelM()->HaveCount, 1);

  // A tap through the event system on the path a play script names.
  engine::GameObject* button = engine::FindUiObject("Canvas/List/Content/MaterialRow0/MaterialS/IconButton", false);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(engine::InputSimulator::Tap(button));
  world.Ticks(2);
  EXPECT_EQ(cells[0]->SelectMaterialIconModelS()->UseCount, 1);
}

TEST(StrengthenMaterialNeedIcon, ShortOnlyWhenHeldBelowTheNeed) {
  Zel::UI::testing::FrameworkWorld world;
  NeedMaterialIcon::RegisterTemplate();
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  struct Case {
    int32_t need, have;
    bool isShort;
  };
  for (const Case& c : {Case{3, 3, false}, Case{3, 4, false}, Case{3, 2, true}, Case{1, 0, true}}) {
    auto* icon = engine::InstantiateTemplate(NeedMaterialIcon::PrefabPath, canvas->transform())->GetComponent<NeedMaterialIcon>();
    icon->SetMaterialId(7);
    icon->Initialize(c.need, c.have);
    EXPECT_EQ(icon->IsShortage(), c.isShort) << c.need << "/" << c.have;
    EXPECT_EQ(icon->HaveCount(), c.have);
    EXPECT_EQ(icon->MaterialId(), 7);
    EXPECT_EQ(icon->Shown().NeedCount, std::to_string(c.need));
    EXPECT_EQ(icon->Shown().HaveCount, std::to_string(c.have));
    const engine::Color caution{249 / 255.0f, 55 / 255.0f, 91 / 255.0f, 1.0f};
    EXPECT_EQ(icon->_needCountText->color() == caution, c.isShort);
    EXPECT_EQ(icon->_imageIcon->color() == NeedMaterialIcon::ShortageGrey, c.isShort);
    EXPECT_EQ(icon->_imageFrame->color() == NeedMaterialIcon::ShortageGrey, c.isShort);
  }
}

}  // namespace
}  // namespace Ludra
