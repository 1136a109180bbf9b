// The HUD router's panel names: the unit detail panel (co-op only) and the notification banner,
// frame by frame at 60 and 30 fps.
#include "client/battle/presentation/panels/in_game_notification.h"
#include "client/battle/presentation/panels/in_game_unit_detail.h"
#include "client/battle/presentation/panels/unit_status_detail.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/screen/in_game_progress_parts.h"
#include "client/battle/presentation/testing/wiring_test_fixture.h"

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

// The status list of one unit on the field: a toggle fills the panel with the unit's statuses and
// opens it, and closes a list that is up; a refill changes a list that is up, and only that.
TEST_F(BattlePresentationWiring, RouterTogglesAndRefillsTheUnitStatusList) {
  InGameSeams s = Seams();
  BattlePresentationField* field = FieldOf(s);
  ASSERT_TRUE(field && field->Canvas());
  auto* progress = engine::GameObject::Create("Progress")->AddComponent<InGameProgressPresenter>();
  InGameProgressInitializeParam param;
  param.InGameCanvas = field->Canvas();
  field->MakeProgressPart(*progress, param, InGameProgressPart::UnitStatusDetail);
  ASSERT_TRUE(field->UnitStatusDetailObject());
  auto* panel = field->UnitStatusDetailObject()->GetComponent<UnitStatusDetailPresenter>();
  ASSERT_TRUE(panel && panel->ScrollView());
  engine::Coroutine made = host_->StartCoroutine(s.UnitPresenter->CreatePlayerUnitsEnumerator(players));
  ASSERT_TRUE(world_->TickUntil([&] { return !made.IsRunning(); }, 600));
  // The striker's attack up shows a row; the healer's attack up and defence down show two.
  auto status = [](UnitStatusType type, int32_t id) {
    return std::make_shared<UnitStatusData>(type, id, 10.0f, 3, 0, 0, 0, 0, 0);
  };
  striker->StatusDataGroup.StatusDataList = {status(UnitStatusType::Buff, 100)};
  healer->StatusDataGroup.StatusDataList = {status(UnitStatusType::Buff, 100), status(UnitStatusType::Debuff, 150)};
  auto rows = [panel] { return panel->ScrollView()->DataSortList().size(); };
  auto play = [&](const std::string& name) {
    engine::Coroutine c = host_->StartCoroutine(s.Hud->PlayEnumerator(name));
    ASSERT_TRUE(world_->TickUntil([&] { return !c.IsRunning(); }, 120)) << name;
  };

  play("UnitStatusDetail.Refill(" + healer->UniqueUnitId() + ")");
  EXPECT_EQ(rows(), 0u) << "a list that is not up is left alone";
  play("UnitStatusDetail.Toggle(" + striker->UniqueUnitId() + ")");
  EXPECT_TRUE(panel->IsShowing());
  EXPECT_EQ(rows(), 1u);
  play("UnitStatusDetail.Refill(" + healer->UniqueUnitId() + ")");
  EXPECT_TRUE(panel->IsShowing());
  EXPECT_EQ(rows(), 2u) << "the new unit's statuses";
  play("UnitStatusDetail.Toggle(" + healer->UniqueUnitId() + ")");
  EXPECT_FALSE(panel->IsShowing());
  EXPECT_FALSE(HudRecorded("UnitStatusDetail.Toggle(" + striker->UniqueUnitId() + ")")) << "the field's names stay its own";
}

}  // namespace
}  // namespace Ludra

#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/presentation/panels/enemy_status_popups.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

// The panels draw the HUD's widgets: the unit detail's grid (16 rows by 3 columns a page) and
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
  EXPECT_EQ(grid->GetModel()->RowCountPerPage, 16);
  EXPECT_EQ(grid->GetModel()->ColumnCountPerPage, 3);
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
