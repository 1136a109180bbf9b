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
