// The battle presentation's installer and HUD router: the screen's seams after installing (the
// field's presenters in front of the earlier source's seams), the handles' lifetime against the
// scene's, and the unit names, frame by frame at 60 and 30 fps.
#include "client/battle/presentation/panels/in_game_notification.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/testing/wiring_test_fixture.h"
#include "client/battle/sequence/testing/recording_seams.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

using wiring_testing::BattlePresentationWiring;

TEST_F(BattlePresentationWiring, InstalledSourceGivesTheFieldInFrontOfTheEarlierSeams) {
  InstallBattlePresentationField();  // a second call keeps one field
  for (const char* path : {InGame3dUnitPresenter::TemplatePath, "Ingame3dPlayerCharacter", "Ingame3dEnemyCharacter",
                           "InGameCountSkillUiGroup", "InGameValueEffectDirector", InGameNotificationPresenter::kTemplatePath,
                           "UnitStatusDetailPresenter", "InGameUnitDetailPresenter", "InGameCanvas"})
    EXPECT_TRUE(engine::Templates::Has(path)) << path;

  InGameSeams s = Seams();
  auto* router = dynamic_cast<InGameHudRouter*>(s.Hud.get());
  ASSERT_TRUE(router);
  EXPECT_TRUE(dynamic_cast<RecordingHudPresenters*>(router->Hud().get())) << "one router, over the earlier HUD";
  EXPECT_TRUE(dynamic_cast<RecordingCinemaDirector*>(s.Director.get()));
  EXPECT_TRUE(dynamic_cast<RecordingDirectionFactory*>(s.DirectionFactory.get()));
  EXPECT_TRUE(dynamic_cast<RecordingStampPresenter*>(s.StampPresenter.get()));
  EXPECT_FALSE(dynamic_cast<RecordingUnitPresenter*>(s.UnitPresenter.get()));
  EXPECT_FALSE(dynamic_cast<RecordingUnitDetailPresenter*>(s.UnitDetailPresenter.get()));

  BattlePresentationField* field = router->Field().get();
  ASSERT_TRUE(field->UnitPresenter());
  EXPECT_EQ(field->UnitPresenter()->CinemaDirector(), s.Director.get()) << "initialised with the battle's director";
  EXPECT_EQ(field->UnitPresenter()->transform()->parent(), field->Root()->transform());
  ASSERT_TRUE(field->Canvas());
  EXPECT_EQ(field->Canvas()->transform()->parent(), field->Root()->transform());
  ASSERT_TRUE(field->NotificationPresenter());
  EXPECT_EQ(field->NotificationPresenter()->transform()->parent(), field->Canvas()->LeavePlayerNotificationRoot.get());
  EXPECT_EQ(&s.NotificationPresenter->Model(), &field->NotificationPresenter()->Model())
      << "texts put straight into the seam's queue reach the banner";

  // The unit detail panel exists only once the (co-op) battle initialises it.
  EXPECT_FALSE(field->UnitDetailPresenter());
  s.UnitDetailPresenter->Initialize();
  ASSERT_TRUE(field->UnitDetailPresenter());
  EXPECT_EQ(field->UnitDetailObject()->transform()->parent(), field->Canvas()->UnitDetailRoot.get());

  // Each battle has its own field.
  InGameSeams second = Seams();
  EXPECT_NE(FieldOf(second), field);
}

TEST_F(BattlePresentationWiring, FieldGoesWithTheLastSeamAndHandlesOutliveTheScene) {
  // The seams let go (screen and behaviours gone): the field's objects go with them.
  engine::Ref<engine::GameObject> root;
  {
    InGameSeams s = Seams();
    root = FieldOf(s)->Root();
    InGameSeams copy = s;
  }
  world_->Tick(1.0 / 60);
  EXPECT_FALSE(root) << "the field's objects are destroyed with its last seam";

  // The scene takes the objects first: every handle ends at once, nothing is freed twice.
  InGameSeams s = Seams();
  BattlePresentationField* field = FieldOf(s);
  engine::Object::Destroy(field->Root());
  world_->Tick(1.0 / 60);
  EXPECT_FALSE(field->UnitPresenter());
  EXPECT_FALSE(field->NotificationPresenter());
  const UnitList players{striker};
  EXPECT_TRUE(EndsAtOnce(s.UnitPresenter->CreatePlayerUnitsEnumerator(players)));
  EXPECT_TRUE(EndsAtOnce(s.UnitPresenter->CreateEnemyUnitsEnumerator({}, 1)));
  s.UnitPresenter->HideDeadUnitObjects(players);
  s.UnitPresenter->HideAllBarrierEffect();
  s.UnitPresenter->HideElementChargeEffect();
  s.UnitPresenter->SetCommandText(striker, "Attack", true);
  s.NotificationPresenter->CreateNotification("kept, never shown");
  EXPECT_EQ(s.NotificationPresenter->Model().NotifyMessageSize(), 1u);
  s.UnitDetailPresenter->Initialize();
  EXPECT_FALSE(field->UnitDetailPresenter()) << "no panel made without the field's root";
  EXPECT_TRUE(EndsAtOnce(s.UnitDetailPresenter->ShowEnumerator(striker)));
  EXPECT_TRUE(EndsAtOnce(s.UnitDetailPresenter->HideEnumerator()));
  for (const char* name : {"Units.FadeInGauges", "UnitDetail.Hide", "Notification(InGameSwitchedAutoMessage)"})
    EXPECT_TRUE(EndsAtOnce(s.Hud->PlayEnumerator(name))) << name;
  EXPECT_TRUE(recorder_->Calls().empty()) << "the field's names never fall through to the HUD";
}

TEST_F(BattlePresentationWiring, RouterSendsUnitNamesToTheUnitPresenter) {
  for (double dt : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(dt);
    recorder_->Clear();
    InGameSeams s = Seams();
    for (const char* name :
         {"Units.FadeInGauges", "Units.FadeOutGauges", "Units.FadeOutEnemySkillCount", "Units.StopAllTargetCursorLoop",
          "EnemySkillCountReposition", "DoEnemySkillCountDown", "TargetCursorLoop(pE1)", "TargetCursorSelected(pE1,fade)",
          "TargetArrow.HideAll", "CommandText(pC1)", "CommandTextDisabled(pC1)"}) {
      engine::Coroutine c = host_->StartCoroutine(s.Hud->PlayEnumerator(name));
      world_->Ticks(static_cast<int>(std::lround(0.2 / dt)) + 1, dt);
      EXPECT_FALSE(c.IsRunning()) << name;
      EXPECT_FALSE(HudRecorded(name)) << name;
    }
    EXPECT_TRUE(recorder_->Calls().empty());

    // Names of the HUD's own pass on unchanged; so do near-misses of the field's names.
    for (const char* name : {"ShowAllUi", "Fader.FadeImmediate", "TargetCursorLoop", "CommandTextX(pC1)", "Notification"}) {
      EXPECT_TRUE(EndsAtOnce(s.Hud->PlayEnumerator(name))) << name;
      EXPECT_TRUE(HudRecorded(name)) << name;
    }
  }
}

}  // namespace
}  // namespace Ludra
