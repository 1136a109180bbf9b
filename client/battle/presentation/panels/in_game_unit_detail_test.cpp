// The co-op unit detail panel: texts from the unit, the background height by icon count, the
// icons replaced by the next unit, and the 0.2 s fades frame by frame at 60 and 30 fps.
#include "client/battle/presentation/panels/in_game_unit_detail.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/testing/panels_test_fixture.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using panels_testing::BattlePresentationPanels;

// Builds a status with one detail entry: 3 turns left by default, or RemainTurn -1 and IsPassive
// with the flag. Whether its icon is displayed depends on more than this helper sets, since id 101
// below is built the same way as id 100 and yet is not counted.
UnitStatusPtr Shown(UnitStatusType type, int32_t id, bool passiveWithTurns = false) {
  auto s = std::make_shared<UnitStatusData>();
  s->UnitStatus = type;
  s->StatusId = id;
  UnitStatusDetailData d;
  d.RemainTurn = passiveWithTurns ? -1 : 3;
  d.EffectCount = -1;
  d.IsPassive = passiveWithTurns;
  s->DetailDataList.push_back(d);
  return s;
}

TEST_F(BattlePresentationPanels, UnitDetailBackgroundGrowsByStartedIconRows) {
  // The number of rows is icons / 16 + 1, capped at two, and 32 is added for each row. With 15
  // icons that is 126 + 32 = 158, with 16 it is 126 + 64 = 190, and 32 or 48 icons stay at 190. No
  // icons means no row, so the height is 126.
  struct {
    size_t icons;
    float height;
  } cases[] = {{0, 126}, {1, 158}, {15, 158}, {16, 190}, {31, 190}, {32, 190}, {48, 190}};
  for (const auto& c : cases) EXPECT_EQ(InGameUnitDetailView::BackgroundHeight(c.icons), c.height) << c.icons;
}

TEST_F(BattlePresentationPanels, UnitDetailShowsTheUnitAndFades) {
  for (double dt : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(dt);
    engine::GameObject* g = engine::InstantiateTemplate(InGameUnitDetailPresenter::kTemplatePath);
    auto* p = g->GetComponent<InGameUnitDetailPresenter>();
    IInGameUnitDetailPresenter* seam = p;
    seam->Initialize();
    world_->Tick(dt);
    InGameUnitDetailView* view = p->_view.get();
    EXPECT_EQ(view->_canvasGroup->alpha(), 0) << "transparent after Initialize";
    auto* icons = dynamic_cast<UnitDetailStatusIconList*>(p->IconGroup());
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->IconsPerRow(), 16);
    EXPECT_EQ(icons->RowsPerPage(), 3) << "48 cells a page";
    EXPECT_EQ(icons->PageInterval(), 1.0f);
    EXPECT_EQ(icons->IconSize(), 32);
    EXPECT_EQ(icons->gameObject()->transform()->parent(), view->StatusIconGroupRoot.get());

    auto big = battle_testing::GoldenPlayerUnit(103, 1001, 150000, 100, 100, 100, 1, 1);
    big->Unit()->Title = "the Bold";
    big->SetCurrentHp(20000);
    big->SetCurrentSp(1234);
    big->SetCurrentMp(7);
    // The list gets 16 + 1 + 1 = 18 entries and 16 are expected as icons. The last one is left out
    // for its passive entry, not for its id: Debuff 150 is counted for the next unit, where the
    // flag is not set.
    for (int i = 0; i < 16; ++i) big->StatusDataGroup.StatusDataList.push_back(Shown(UnitStatusType::Buff, 100));
    big->StatusDataGroup.StatusDataList.push_back(Shown(UnitStatusType::Buff, 101));          // icon not displayed
    big->StatusDataGroup.StatusDataList.push_back(Shown(UnitStatusType::Debuff, 150, true));  // passive with turns
    // No tick follows before the texts are checked, so the show has to fill them as soon as it is
    // started, ahead of the fade.
    engine::Coroutine show = p->StartCoroutine(seam->ShowEnumerator(big));
    EXPECT_EQ(view->_unitNameText->text(), "U103");
    EXPECT_EQ(view->_unitTitleText->text(), "the Bold");
    // HP is printed with thousands separators and SP without: 20,000 against 1234.
    EXPECT_EQ(view->_hpText->text(), "HP 20,000/" + Zel::Common::FormatNumber(big->HpLimit(), "N0"));
    EXPECT_EQ(big->HpLimit(), 150000);
    EXPECT_EQ(view->_spText->text(), "SP 1234/" + std::to_string(big->CurrentLevelSpLimit()));
    EXPECT_EQ(view->_mpText->text(), "MP 7/10");
    EXPECT_EQ(icons->StatusCount(), 16u);
    EXPECT_EQ(view->_background->sizeDelta().y, 190) << "16 icons fill one row, yet two rows are drawn";

    // Half the fade is 6 frames at 60 fps and 3 at 30 fps. Rounding keeps a quotient just under a
    // whole number from losing a frame.
    world_->Ticks(static_cast<int>(std::lround(0.1 / dt)), dt);
    EXPECT_GT(view->_canvasGroup->alpha(), 0);
    EXPECT_LT(view->_canvasGroup->alpha(), 1);
    EXPECT_TRUE(show.IsRunning());
    world_->Ticks(static_cast<int>(std::lround(0.1 / dt)), dt);
    EXPECT_EQ(view->_canvasGroup->alpha(), 1);
    EXPECT_FALSE(show.IsRunning()) << "ends when the fade completes";

    // The next unit replaces every text and icon of the first.
    UnitPtr other = striker;
    // The list is assigned, not appended to, because the same fixture unit is used again in the
    // second pass of the loop, where an appended status would make two.
    other->StatusDataGroup.StatusDataList = {Shown(UnitStatusType::Debuff, 150)};
    engine::Coroutine again = p->StartCoroutine(seam->ShowEnumerator(other));
    EXPECT_EQ(view->_unitNameText->text(), "U101");
    EXPECT_EQ(view->_unitTitleText->text(), "");
    EXPECT_EQ(icons->StatusCount(), 1u);
    EXPECT_EQ(icons->Statuses()[0]->StatusId, 150);
    EXPECT_EQ(view->_background->sizeDelta().y, 158);

    // The second show has had no tick yet when the hide starts, so this also checks that the hide
    // wins over a show still under way.
    engine::Coroutine hide = p->StartCoroutine(seam->HideEnumerator());
    world_->Ticks(static_cast<int>(std::lround(0.2 / dt)), dt);
    EXPECT_EQ(view->_canvasGroup->alpha(), 0);
    EXPECT_FALSE(hide.IsRunning());
    EXPECT_TRUE(g->activeSelf()) << "showing and hiding change only the opacity";
    engine::Object::Destroy(g);
    world_->Tick(dt);
  }
}

}  // namespace
}  // namespace Ludra
