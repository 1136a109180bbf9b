// The HUD router's panel names: the unit detail panel (co-op only) and the notification banner,
// frame by frame at 60 and 30 fps.
#include "client/battle/presentation/panels/in_game_notification.h"
#include "client/battle/presentation/panels/in_game_unit_detail.h"
#include "client/battle/presentation/wiring/wiring_test_fixture.h"

namespace Ludra {
namespace {

using wiring_testing::BattlePresentationWiring;

TEST_F(BattlePresentationWiring, RouterSendsPanelNamesToTheirPanels) {
  for (double dt : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(dt);
    recorder_->Clear();
    InGameSeams s = Seams();
    BattlePresentationField* field = FieldOf(s);

    // Solo: no unit detail panel, so its names end at once.
    EXPECT_TRUE(EndsAtOnce(s.Hud->PlayEnumerator("UnitDetail.Show(pC1)")));
    EXPECT_TRUE(EndsAtOnce(s.Hud->PlayEnumerator("UnitDetail.Hide")));

    // Co-op: the panel fades out over its 0.2 s; a unit not on the field shows nothing.
    s.UnitDetailPresenter->Initialize();
    ASSERT_TRUE(field->UnitDetailObject());
    auto* detail = field->UnitDetailObject()->GetComponent<InGameUnitDetailPresenter>();
    ASSERT_TRUE(detail);
    world_->Tick(dt);
    EXPECT_TRUE(EndsAtOnce(s.Hud->PlayEnumerator("UnitDetail.Show(nobody)")));
    EXPECT_EQ(detail->_view->_canvasGroup->alpha(), 0);
    detail->_view->_canvasGroup->SetAlpha(1);
    engine::Coroutine hide = host_->StartCoroutine(s.Hud->PlayEnumerator("UnitDetail.Hide"));
    EXPECT_TRUE(hide.IsRunning());
    world_->Ticks(static_cast<int>(std::lround(0.2 / dt)), dt);
    EXPECT_EQ(detail->_view->_canvasGroup->alpha(), 0);
    EXPECT_FALSE(hide.IsRunning());

    // The notification key's text shows on the banner in the next frame; the caller does not wait.
    InGameNotificationPresenter* banner = field->NotificationPresenter();
    world_->Tick(dt);
    EXPECT_TRUE(EndsAtOnce(s.Hud->PlayEnumerator("Notification(InGameSwitchedAutoMessage)")));
    world_->Tick(dt);
    EXPECT_TRUE(banner->IsPlayingNotification());
    EXPECT_EQ(banner->_view->_notificationMessage->text(), "Auto battle is on");
    EXPECT_TRUE(recorder_->Calls().empty()) << "no panel name reaches the HUD";
  }
}

}  // namespace
}  // namespace Ludra

#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/presentation/panels/enemy_status_popups.h"

namespace Ludra {
namespace {

// The panels draw the HUD's widgets: the unit detail's grid (16 icons a row, 3 rows a page) and
// the enemy blocks' gauge with the model it is given.
TEST_F(BattlePresentationWiring, PanelsCarryTheHudsGaugeAndIconGrid) {
  InGameSeams s = Seams();
  BattlePresentationField* field = FieldOf(s);
  s.UnitDetailPresenter->Initialize();
  ASSERT_TRUE(field->UnitDetailObject());
  auto* detail = field->UnitDetailObject()->GetComponent<InGameUnitDetailPresenter>();
  ASSERT_TRUE(detail && detail->IconGroup());
  EXPECT_FALSE(dynamic_cast<UnitDetailStatusIconList*>(detail->IconGroup())) << "not the stand-in";
  auto* grid = dynamic_cast<engine::Component*>(detail->IconGroup())->GetComponent<UnitStatusIconGroupPresenter>();
  ASSERT_TRUE(grid && grid->GetModel());
  EXPECT_EQ(grid->GetModel()->ColumnCountPerPage, 16);
  EXPECT_EQ(grid->GetModel()->RowCountPerPage, 3);
  EXPECT_EQ(detail->IconGroup()->StatusCount(), 0u);

  ASSERT_TRUE(EnemyStatusGaugeSource()) << "the installer sets the HUD's gauge for the enemy blocks";
  engine::GameObject* parent = engine::GameObject::CreateUI("GaugeParent");
  IEnemyStatusGauge* gauge = EnemyStatusGaugeSource()(parent->transform());
  ASSERT_TRUE(gauge);
  EXPECT_FALSE(dynamic_cast<EnemyStatusGaugeStandIn*>(gauge));
  gauge->Initialize(InGameHpSpGaugeModel(2, 1, 1234, 5000, 5, 10, 3));
  auto* presenter = dynamic_cast<engine::Component*>(gauge)->GetComponent<InGameHpSpGaugePresenter>();
  ASSERT_TRUE(presenter && presenter->Model());
  EXPECT_EQ(presenter->Model()->Hp, 1234);
  EXPECT_EQ(presenter->Model()->HpLimit, 5000);
  EXPECT_EQ(presenter->Model()->Sp, 5);
  EXPECT_EQ(dynamic_cast<engine::Component*>(gauge)->transform()->parent(), parent->transform());
}

}  // namespace
}  // namespace Ludra
