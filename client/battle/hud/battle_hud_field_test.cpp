// The command screen over the field's real 3D units: the commanded unit's small gauge, the arrows
// over the player units, the enemies' target cursors and the stamp bubble's anchor.
#include "client/battle/presentation/testing/units_test_world.h"

#include "client/battle/hud/battle_hud_field.h"
#include "client/battle/hud/command/battle_hud_command_templates.h"
#include "client/battle/hud/command/in_game_command_input_presenter.h"
#include "client/battle/hud/command/in_game_stamp.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/in_game_target_cursor.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/battle/presentation/units/hud_unit_furniture.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ui_tracking_object.h"
#include "client/battle/sequence/testing/recording_seams.h"
#include "client/battle/presentation/testing/recording_unit_furniture.h"

namespace Ludra {
namespace {

// An empty behaviour, needed because a coroutine has to be started on a component.
class Runner : public engine::MonoBehaviour {};

// Each test starts with three players, two enemies and a command screen that is already joined to
// the units. The sequence names are not registered here; the tests that need them build their own
// table.
class BattleHudField : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    // The HUD's factory is laid over the recording one because the tests read real arrow, gauge
    // and cursor components from the furniture.
    presenter_->SetFurnitureFactory(
        std::make_shared<HudUnitFurnitureFactory>(std::make_shared<RecordingUnitFurnitureFactory>(recorder_)));
    players = Players(3);
    enemies = Enemies(2);
    CreateStage(players, enemies);
    RegisterBattleHudCommandTemplates();
    auto* canvas = engine::testing::MakeCanvas("HudCanvas");
    screen = engine::InstantiateTemplate(BattleHudCommandTemplates::CommandInput, canvas->transform())
                 ->GetComponent<InGameCommandInputPresenter>();
    auto party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
    // The screen takes player models while the fixture holds general units, hence the cast; an
    // entry of another type would enter the party as null.
    for (const auto& u : players) party->push_back(std::dynamic_pointer_cast<PlayerBattleDataModel>(u));
    screen->Initialize({InGameMode::Single, false, party});
    // The source holds an engine reference, not the bare pointer, so it gives null once the
    // presenter is destroyed. The last test relies on this.
    units = [field = engine::Ref<InGame3dUnitPresenter>(presenter_)] { return field.get(); };
    JoinCommandInputToUnits(*screen, units);
  }
  // Which player units show their arrow, in party order.
  std::vector<bool> Arrows() const {
    std::vector<bool> shown;
    for (const auto& u : players) {
      // Nothing along this chain is tested for null, so the helper may be called only while the
      // field and its real furniture exist.
      auto* arrow = presenter_->GetPlayerCharacter3dPresenter(u->UniqueUnitId())
                        ->CommandTargetArrowPresenter->Object()
                        ->GetComponent<InGameCommandTargetArrowPresenter>();
      // `activeSelf` reads the arrow's own flag, whatever the state of its parents.
      shown.push_back(arrow->view->arrow->gameObject()->activeSelf());
    }
    return shown;
  }
  InGameHpSpGaugePresenter* Gauge(const UnitPtr& u) const {
    return presenter_->GetPlayerCharacter3dPresenter(u->UniqueUnitId())
        ->HpSpGaugePresenter->Object()
        ->GetComponent<InGameHpSpGaugePresenter>();
  }
  InGameTargetCursorView* Cursor(const UnitPtr& e) const {
    return presenter_->GetEnemyCharacter3dPresenter(e->UniqueUnitId())
        ->TargetCursorPresenter->Object()
        ->GetComponent<InGameTargetCursorPresenter>()
        ->view;
  }
  // The director's focus directions played so far, by the unit's registered slot.
  std::vector<std::string> Focuses() const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start of the string, so this is a
    // prefix test. The calls keep their recorded order, which makes the last entry the latest
    // focus.
    for (const auto& c : recorder_->Calls())
      if (c.rfind("Director.PlayPlayerFocusDirection(", 0) == 0) out.push_back(c);
    return out;
  }
  UnitList players, enemies;
  InGameCommandInputPresenter* screen = nullptr;
  BattleHudUnitsSource units;
};

TEST_F(BattleHudField, TheCommandedUnitsGaugeAndArrowFollowTheScreen) {
  // Values the unit's small gauge does not show yet.
  players[0]->SetCurrentHp(640);
  players[0]->SetCurrentSp(37);
  EXPECT_EQ(Arrows(), (std::vector<bool>{false, false, false})) << "the arrows start hidden";
  screen->SwitchFirstUnitImmediate();
  // The values are read back from the gauge's model, not from the unit, so they prove that the
  // hook handed 640 and 37 over.
  EXPECT_EQ(Gauge(players[0])->Model()->Hp, 640) << "the first unit's small gauge takes its HP at once";
  EXPECT_EQ(Gauge(players[0])->Model()->Sp, 37);
  EXPECT_EQ(Gauge(players[0])->Model()->HpLimit, 1000) << "the limits stay";
  EXPECT_EQ(Arrows(), (std::vector<bool>{true, false, false}));
  // The arrow hook visits all three units but plays a focus only for the match, so one call is
  // recorded and not three.
  EXPECT_EQ(Focuses(), std::vector<std::string>{"Director.PlayPlayerFocusDirection(0)"})
      << "the camera turns to the commanded unit as its arrow comes up";

  players[1]->SetCurrentHp(300);
  auto next = screen->StartCoroutine(screen->SwitchNextUnitEnumerator());
  // The switch runs as a coroutine, so its results are read only after it has ended.
  Until([&] { return !next.IsRunning(); });
  EXPECT_EQ(Arrows(), (std::vector<bool>{false, true, false})) << "the arrow moves to the unit switched to";
  EXPECT_EQ(Gauge(players[1])->Model()->Hp, 300);
  EXPECT_EQ(Focuses().back(), "Director.PlayPlayerFocusDirection(1)");
  // Counted before the last switch, so that any focus played by it would show as a larger number.
  const size_t focused = Focuses().size();

  // Every unit commanded: the arrows go and the cursor's loop stops.
  screen->SetEnemyTargetCursor(enemies[1], enemies);
  // With an attack registered for each of the three units, the switch below finds nobody left to
  // command, and the arrow hook has no unit to match.
  for (const auto& u : players)
    screen->Model()->CurrentCommandRegister(
        std::make_shared<InGameCommandData>(std::dynamic_pointer_cast<PlayerBattleDataModel>(u), CommandMode::Attack));
  auto done = screen->StartCoroutine(screen->SwitchUnitEnumerator());
  Until([&] { return !done.IsRunning(); });
  EXPECT_EQ(Arrows(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Focuses().size(), focused) << "hiding every arrow turns the camera nowhere";
  // This cursor was set looping before the commands were registered; without that the check would
  // hold even if nothing had stopped it.
  EXPECT_FALSE(Cursor(enemies[1])->IsLoopAnimationPlaying());
}

TEST_F(BattleHudField, TheHandOversHideAllHidesTheArrowsAndStillReachesTheHudBehind) {
  // A recorder separate from the fixture's holds only what the table passes on, so its list can be
  // compared whole.
  auto behind = std::make_shared<SeamRecorder>();
  InGameHudSequenceTable table(std::make_shared<RecordingHudPresenters>(behind));
  // SetUp has already joined the screen, so the hook copied here is the one that reaches the
  // units.
  RegisterArrowHideAll(table, *screen);
  screen->SwitchFirstUnitImmediate();
  ASSERT_EQ(Arrows(), (std::vector<bool>{true, false, false}));
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  runner->StartCoroutine(table.PlayEnumerator("TargetArrow.HideAll"));
  // A single frame has to be enough, since the hand-over waits for no animation.
  world_->Tick(1.0 / 60);
  EXPECT_EQ(Arrows(), (std::vector<bool>{false, false, false}));
  // The name must arrive exactly once: the joined hook works on the units directly and plays
  // nothing on the HUD behind.
  EXPECT_EQ(behind->Calls(), std::vector<std::string>{"Hud.Play(TargetArrow.HideAll)"});
}

// The wave change through the table: the show activates the gradation and lasts its 1 s sweep to
// the covering place (-1.75 W, W = 1334); the hide lasts its 1 s sweep out, parks the band at the
// rest place (5 W) and deactivates the gradation. Without a gradation both names go on behind.
TEST_F(BattleHudField, TheWaveChangeShowsTheGradationAndItsHidePutsItAway) {
  RegisterWaveChangeGradationTemplate();
  auto* canvas = engine::testing::MakeCanvas("CutInCanvas");
  auto* go = engine::InstantiateTemplate(WaveChangeGradationTemplate::TemplatePath, canvas->transform());
  WaveChangeGradationPresenter* gradation = go->GetComponent<WaveChangeGradationPresenter>();
  ASSERT_TRUE(gradation && gradation->view && gradation->view->gradationRoot);
  gradation->Initialize();
  // The gradation has to start inactive, or finding it active after the show would prove nothing.
  ASSERT_FALSE(go->activeSelf());
  auto behind = std::make_shared<SeamRecorder>();
  InGameHudSequenceTable table(std::make_shared<RecordingHudPresenters>(behind));
  WaveChangeGradationPresenter* current = gradation;
  // `current` is captured by reference, so the test can take the gradation away later without
  // registering the names again.
  RegisterWaveGradation(table, [&current] { return current; });
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  // Seconds until `name` has ended.
  auto play = [&](const char* name) {
    engine::Coroutine c = runner->StartCoroutine(table.PlayEnumerator(name));
    int frames = 0;
    // A frame is counted only while the coroutine still runs; the comma expression then yields
    // false, so the wait goes on. At a frame time of 1/60 s, for example, 60 counted frames give 1
    // s.
    EXPECT_TRUE(Until([&] { return !c.IsRunning() || (++frames, false); })) << name;
    return frames * Dt();
  };
  const float x0 = gradation->view->gradationRoot->localPosition().x;
  // The rest place is 5 x 1334 = 6670, off to one side of the screen.
  EXPECT_FLOAT_EQ(x0, 6670);
  EXPECT_NEAR(play("WaveGradation.Show"), 1.0, 0.05);
  EXPECT_TRUE(go->activeSelf()) << "the gradation stands over the exchange of the enemies";
  // The covering place is -1.75 x 1334 = -2334.5.
  EXPECT_FLOAT_EQ(gradation->view->gradationRoot->localPosition().x, -2334.5f);
  EXPECT_NEAR(play("WaveGradation.Hide"), 1.0, 0.05);
  EXPECT_FALSE(go->activeSelf()) << "the hide puts the gradation away";
  // The band is back where it began, so the next show would start from the same place. Its
  // position can be read although the object is now inactive.
  EXPECT_FLOAT_EQ(gradation->view->gradationRoot->localPosition().x, 6670);
  // While there is a gradation the table answers both names itself, and nothing may reach the HUD
  // behind.
  EXPECT_TRUE(behind->Calls().empty());

  current = nullptr;
  // The same two registrations now get null from `gradation` and hand their names on, in the order
  // played.
  play("WaveGradation.Show");
  play("WaveGradation.Hide");
  EXPECT_EQ(behind->Calls(), (std::vector<std::string>{"Hud.Play(WaveGradation.Show)", "Hud.Play(WaveGradation.Hide)"}));
}

TEST_F(BattleHudField, TheChosenEnemysCursorLoopsAndTheOthersGoStill) {
  screen->SetEnemyTargetCursor(enemies[0], enemies);
  EXPECT_TRUE(Cursor(enemies[0])->IsLoopAnimationPlaying());
  EXPECT_FALSE(Cursor(enemies[1])->IsLoopAnimationPlaying());
  // The first enemy is now one of the others, so this one call has to stop its loop as well as
  // start the second's.
  screen->SetEnemyTargetCursor(enemies[1], enemies);
  EXPECT_FALSE(Cursor(enemies[0])->IsLoopAnimationPlaying()) << "only the other enemy's cursor is stopped";
  EXPECT_TRUE(Cursor(enemies[1])->IsLoopAnimationPlaying());
}

TEST_F(BattleHudField, AStampGoesOnItsLeadersTrackingObjectAndAGoneFieldIsLeftAlone) {
  // The test calls the seam's two hooks by hand, in place of a stamp being shown.
  BattleHudStampSeam stamp(nullptr);
  JoinStampToUnits(stamp, units);
  auto* leader = presenter_->GetPlayerCharacter3dPresenter(players[2]->UniqueUnitId());
  EXPECT_EQ(stamp.LeaderAnchor(players[2]), leader->UiTrackingObject->transform());
  // An enemy's id finds no player presenter, so the anchor is null; a null unit is turned away
  // earlier, before its id is read.
  EXPECT_EQ(stamp.LeaderAnchor(enemies[0]), nullptr) << "an enemy is no leader";
  EXPECT_EQ(stamp.LeaderAnchor(nullptr), nullptr);
  // The stamp's group follows its leader's display region: it ignores the fading of its parents
  // while the unit is shown, and follows it once the unit leaves; a stamp that has gone is dropped.
  auto* group = engine::GameObject::CreateUI("Stamp", leader->UiTrackingObject->transform())->AddComponent<engine::CanvasGroup>();
  // Set to true first, so that the false read after the model is hidden can only come from the
  // leader's presenter.
  group->SetIgnoreParentGroups(true);
  stamp.StampShown(players[2], group);
  leader->OnDisplay3dModel(false);
  EXPECT_FALSE(group->ignoreParentGroups());
  leader->OnDisplay3dModel(true);
  EXPECT_TRUE(group->ignoreParentGroups());
  engine::Object::DestroyImmediate(group->gameObject());
  // No expectation follows: the step is that hiding the leader again must not touch the destroyed
  // group. `DestroyImmediate` matters here, as a deferred destroy would leave the group alive at
  // this point.
  leader->OnDisplay3dModel(false);

  // The field goes before the screen (the battle's end): the hooks find no units and do nothing.
  engine::Object::DestroyImmediate(presenter_->gameObject());
  // These two calls also have nothing to compare; they reach the joined hooks, which must return
  // before reading any unit.
  screen->SwitchFirstUnitImmediate();
  screen->SetEnemyTargetCursor(enemies[0], enemies);
  // The same leader gave a transform earlier in the test, so the null comes from the missing field
  // and not from the unit.
  EXPECT_EQ(stamp.LeaderAnchor(players[2]), nullptr);
}

}  // namespace
}  // namespace Ludra
