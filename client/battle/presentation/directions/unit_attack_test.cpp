// Normal attacks of both sides: the frames of approach, timeline, hit and completion, protection,
// the element charge counter, long range, immovable enemies and a range the direction lacks.
#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/unit_action_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/director/cinema_director_companions.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

// Plays normal attacks through the controller and compares the frame of each recorded call, hit
// and completion with the sum of the attack's phases. A test builds a stage, notes home positions,
// hooks a recorder to the attacker, plays the attack and then pumps frames until the completion
// arrives. The notes and the hook come before the attack, because playing it moves the units and
// raises the hit. Expected times are written in seconds and turned into frames by At, so the same
// sums serve 60 and 30 fps. The last test goes through the real cinema director instead of calling
// the controller directly.
constexpr int32_t kShort = 1;
constexpr int32_t kLong = 2;

class BattlePresentationAttack : public DirectionsWorld {
 protected:
  // The id that the recorded calls carry, so that a barrier or gauge call can be tied to one unit,
  // as in Barrier(id).Stop(true).
  std::string Owner(Character3dInGameBasePresenter* u) const { return u->BaseBattleDataModel()->UniqueUnitId(); }
  // The frames the attacker's hit listener and the completion came in.
  struct Run {
    // Stays -1 until a hit arrives. A later hit overwrites it, so the frame is that of the first
    // hit only while hits is 1.
    int hit = -1;
    int hits = 0;
    // Holds the frame of the first completion. The count beside it goes on rising, so a repeated
    // callback shows as 2 there without shifting the recorded time.
    int completed = -1;
    int completions = 0;
  };
  // Must be called before the attack is played, or a hit could pass unrecorded. The listener
  // shares ownership of the Run, so it still writes to a live object if it stays on the unit after
  // the caller has dropped its pointer.
  std::shared_ptr<Run> Watch(Character3dInGameBasePresenter* attacker) {
    auto run = std::make_shared<Run>();
    attacker->AddJustHitGameCommandListener([this, run] {
      run->hit = frame_;
      ++run->hits;
    });
    return run;
  }
  std::function<void()> Completion(const std::shared_ptr<Run>& run) {
    return [this, run] {
      if (run->completed < 0) run->completed = frame_;
      ++run->completions;
    };
  }
};

TEST_F(BattlePresentationAttack, ShortPlayerAttackWithoutProtectionAt60And30Fps) {
  Stage(1, 1);
  // Read before the loop, so both passes are held to the same spot: the second attack must also
  // end where the unit stood before the first.
  engine::Vector3 home = P(0)->transform()->position();
  for (double fps : {60.0, 30.0}) {
    SCOPED_TRACE("fps " + std::to_string(fps));
    fps_ = fps;
    Restart();
    auto run = Watch(P(0));
    controller_->PlayPlayerAttack(Command(Side::Player, 0, Side::Enemy, {0}), kShort, Timeline("attack", 1.0), Completion(run));
    // Stops on the frame of the completion, which lets the position, motion and parts below be
    // checked just as the attack ends.
    RunUntil([&] { return run->completed >= 0; });
    // Run 0.43 s, the loop camera and the timeline then, the hit 0.1 s after the timeline's 1 s,
    // the way back 0.43 s and the home turn 0.1 s.
    EXPECT_EQ(FrameOf("Barrier(" + Owner(P(0)) + ").Stop(true)"), 1);
    EXPECT_EQ(FrameOf("Camera.Play(ing_cam_mot_attack_s_in,true)"), 1);
    EXPECT_EQ(FrameOf("Camera.Play(ing_cam_mot_attack_s_loop,true)"), At(0.43));
    EXPECT_EQ(FrameOf("Director.PlayTimeLine(attack)"), At(0.43));
    EXPECT_EQ(run->hit, At(1.53));
    EXPECT_EQ(FrameOf("Camera.Play(ing_cam_mot_battle_def,true)"), At(1.53));
    EXPECT_EQ(run->completed, At(2.06));
    EXPECT_EQ(run->hits, 1);
    EXPECT_EQ(CallsStartingWith("Camera.Play"), (std::vector<std::string>{"Camera.Play(ing_cam_mot_attack_s_in,true)",
                                                                          "Camera.Play(ing_cam_mot_attack_s_loop,true)",
                                                                          "Camera.Play(ing_cam_mot_battle_def,true)"}));
    EXPECT_EQ(FrameOf("Camera.ResetAim"), At(2.06));
    EXPECT_EQ(FrameOf("Director.RestoreGameSpeed"), At(2.06)) << "the game speed comes back when the attack ends";
    ExpectNear(P(0)->transform()->position(), home, "home again");
    EXPECT_EQ(P(0)->CurrentMotionNameEnum(), MotionEnum::Idle);
    EXPECT_FALSE(P(0)->Parts()->IsFixed());
    // Three more frames give a late second completion the chance to show up in the count.
    Frames(3);
    EXPECT_EQ(run->completions, 1);
  }
}

TEST_F(BattlePresentationAttack, TheAttackerReachesItsApproachPointWhenTheTimelineStarts) {
  Stage(1, 1);
  // Worked out before the attack starts, since the point depends on where the attacker stands and
  // the attacker is about to run.
  engine::Vector3 approach = Approach(E(0)->transform()->position(), P(0)->transform()->position(), 2.0f);
  // A null completion is accepted; the test waits for the timeline's start instead.
  controller_->PlayPlayerAttack(Command(Side::Player, 0, Side::Enemy, {0}), kShort, Timeline("attack", 1.0), nullptr);
  RunUntil([&] { return FrameOf("Director.PlayTimeLine(attack)") > 0; });
  ExpectNear(P(0)->transform()->position(), approach, "at the approach point");
  // The target has turned to face the attacker.
  engine::Vector3 toAttacker = P(0)->transform()->position() - E(0)->transform()->position();
  // Height is dropped so that the dot product compares headings on the ground alone; 0.99 allows
  // about 8 degrees.
  toAttacker.y = 0;
  EXPECT_GT(engine::Vector3::Dot(E(0)->transform()->forward(), toAttacker.normalized()), 0.99f);
}

TEST_F(BattlePresentationAttack, ProtectorSurvivingOrDying) {
  struct Case {
    const char* name;
    int32_t protector;
    bool protectorDies;
  };
  Stage(1, 3);
  // Each case has a protector of its own, so the second one starts with a unit that the first did
  // not move. The protector is the command's target, and enemy 0 is the protectee behind it.
  for (const Case& c : {Case{"survives", 1, false}, Case{"dies", 2, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Character3dInGameBasePresenter* protector = E(c.protector);
    engine::Vector3 protectorHome = protector->transform()->position();
    auto a = Command(Side::Player, 0, Side::Enemy, {c.protector});
    Protect(a, 0);
    // The death belongs to this command's result, which is what separates the two endings: a
    // surviving protector steps back, a dying one stays in front.
    if (c.protectorDies) Dies(a, protector);
    auto run = Watch(P(0));
    controller_->PlayPlayerAttack(a, kShort, Timeline("attack", 1.0), Completion(run));
    // 0.43 s is the length of the approach, so the protector has to be in its defence state by the
    // time the attacker arrives.
    Frames(At(0.43));
    EXPECT_TRUE(protector->DirectionState()->IsDefenseState) << "stepped in during the approach";
    EXPECT_EQ(host_->cameraTarget, P(0)->transform()) << "the camera follows the attacker";
    EXPECT_EQ(host_->aimTarget, E(0)->transform()) << "and aims at the protectee";
    RunUntil([&] { return run->completed >= 0; });
    if (c.protectorDies) {
      EXPECT_EQ(run->hit, At(1.53)) << "the hit step fires the listener";
      EXPECT_TRUE(protector->DirectionState()->IsDefenseState) << "no step back";
      // A dead protector is not brought home, so it must still be clearly away from its starting
      // point when the attack completes.
      EXPECT_GT((protector->transform()->position() - protectorHome).magnitude(), 0.1f);
    } else {
      EXPECT_EQ(run->hits, 0) << "the surviving protector's hit is the timeline's";
      EXPECT_FALSE(protector->DirectionState()->IsDefenseState);
      ExpectNear(protector->transform()->position(), protectorHome, "stepped back home");
    }
  }
}

TEST_F(BattlePresentationAttack, AttackerKilledByTheCounterStaysAndCompletesOnce) {
  Stage(1, 1);
  auto a = Command(Side::Player, 0, Side::Enemy, {0});
  a.OneCommandResultData->ElementChargeCounterd = true;
  auto hit = std::make_shared<OneDamageDetailData>();
  hit->Damage = 100;
  hit->ElementChargeKind = SkillEnum::ElementChargeKind::Flame;
  hit->ElementChargeCounterLevel = 2;
  // One hit makes one group, and that group is therefore also the last one, the one that receives
  // the completion.
  a.OneCommandResultData->ElementChargeCounterDamageList = {hit};
  // The attacker dies by its own command, so both the attack sequence and the counter have a
  // reason to report the end.
  Dies(a, P(0));
  auto run = Watch(P(0));
  controller_->PlayPlayerAttack(a, kShort, Timeline("attack", 1.0), Completion(run));
  Frames(At(0.43));
  // Taken on arrival and compared at the end, to show that a dead attacker is left at the approach
  // point.
  engine::Vector3 approach = P(0)->transform()->position();
  RunUntil([&] { return run->completed >= 0; });
  // The counter goes on for three frames plus 0.1 s and 1.4 s after the hit, about 1.5 s in all.
  // Waiting 3 s more outlasts it, so its call of the completion has had its chance before the
  // count is read.
  Frames(At(3.0));
  // The counter's last group also calls the completion for a dead invoker: it runs once.
  EXPECT_EQ(run->completions, 1);
  EXPECT_EQ(FrameOf("Gauge(" + Owner(P(0)) + ").DamageValue(100)"), At(1.53)) << "the counter starts with the hit";
  ExpectNear(P(0)->transform()->position(), approach, "no way back");
}

TEST_F(BattlePresentationAttack, LongRangeStepsToItsMarker) {
  Stage(1, 1);
  engine::Vector3 home = P(0)->transform()->position();
  // The marker belongs to the attacker's own slot, here player 0, and does not depend on the
  // target.
  engine::Vector3 marker = info_->GetLongRangePositionTransform(0, Side::Player)->position();
  auto run = std::make_shared<int>(-1);
  controller_->PlayPlayerAttack(Command(Side::Player, 0, Side::Enemy, {0}), kLong, Timeline("attack", 1.0),
                                [this, run] { *run = frame_; });
  Frames(At(0.4));
  ExpectNear(P(0)->transform()->position(), marker, "at the long-range marker");
  EXPECT_EQ(FrameOf("Director.PlayTimeLine(attack)"), At(0.4));
  RunUntil([&] { return *run >= 0; });
  // The step out takes 0.4 s, the 1 s timeline and the 0.1 s after it 1.1 s, the step back 0.4 s
  // and the home turn 0.1 s: 2.0 s in all.
  EXPECT_EQ(*run, At(0.4 + 1.1 + 0.4 + 0.1));
  ExpectNear(P(0)->transform()->position(), home, "home again");
  EXPECT_EQ(CallsStartingWith("Camera.Play"),
            (std::vector<std::string>{"Camera.Play(ing_cam_mot_attack_l_in,true)", "Camera.Play(ing_cam_mot_attack_l_loop,true)",
                                      "Camera.Play(ing_cam_mot_battle_def,true)"}));
}

TEST_F(BattlePresentationAttack, ImmovableEnemyAttacksFromItsPlace) {
  // Two players are staged and the second is attacked, so a target wrongly resolved to index 0
  // would leave the rotation check below without meaning.
  Stage(2, 1);
  engine::Vector3 home = E(0)->transform()->position();
  engine::Quaternion targetRot = P(1)->transform()->rotation();
  auto a = Command(Side::Enemy, 0, Side::Player, {1});
  // This flag on the command turns the run into a mere turn on the spot, so the timeline starts
  // after 0.1 s instead of 0.43 s.
  a.IsImmovablePositionWhenCommandDirection = true;
  auto run = Watch(E(0));
  controller_->PlayEnemyAttack(a, kShort, Timeline("enemy_attack", 0.5), Completion(run));
  Frames(At(0.1));
  ExpectNear(E(0)->transform()->position(), home, "never leaves");
  // Facing takes 0.1 s; the timeline follows it.
  EXPECT_EQ(FrameOf("Director.PlayTimeLine(enemy_attack)"), At(0.1));
  RunUntil([&] { return run->completed >= 0; });
  // The 0.5 s timeline and the 0.1 s after it follow the 0.1 s of facing, so the hit falls at 0.7
  // s and the completion at 0.9 s.
  EXPECT_EQ(run->hit, At(0.1 + 0.6));
  // After the hit the enemy's look home (joined to the hit) and its home turn (appended) take
  // 0.1 s each; the attacked unit's turn back is joined to the home turn.
  EXPECT_EQ(run->completed, At(0.1 + 0.6 + 0.1 + 0.1));
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // before it is compared with 1.
  EXPECT_GT(std::abs(engine::Quaternion::Dot(P(1)->transform()->rotation(), targetRot)), 0.9999f);
  ExpectNear(E(0)->transform()->position(), home, "still home");
  // The prefix ends at the dot, so it covers aim resets as well as camera clips.
  EXPECT_TRUE(CallsStartingWith("Camera.").empty()) << "enemy attacks move no camera";
}

TEST_F(BattlePresentationAttack, MovableEnemyRunsToItsTargetAndBack) {
  Stage(1, 1);
  engine::Vector3 home = E(0)->transform()->position();
  engine::Vector3 approach = Approach(P(0)->transform()->position(), home, 2.0f);
  auto run = Watch(E(0));
  controller_->PlayEnemyAttack(Command(Side::Enemy, 0, Side::Player, {0}), kShort, Timeline("enemy_attack", 1.0),
                               Completion(run));
  Frames(At(0.43));
  ExpectNear(E(0)->transform()->position(), approach, "at the approach point");
  RunUntil([&] { return run->completed >= 0; });
  // The run and the timeline take as long as in a player's short attack: 0.43 s, then 1 s and 0.1
  // s.
  EXPECT_EQ(run->hit, At(1.53));
  // Way back 0.43 s joined by the turn, then the home turn 0.1 s, with the target's turn back
  // joined to it.
  EXPECT_EQ(run->completed, At(2.06));
  ExpectNear(E(0)->transform()->position(), home, "home again");
}

TEST_F(BattlePresentationAttack, AnUnsupportedRangeCompletesOnTheFirstFrame) {
  Stage(1, 1);
  // The values 3 for the player and 0 for the enemy lie on either side of the two supported
  // ranges. The caller still gets its completion, so a battle waiting for it goes on, but an error
  // is logged and no timeline starts.
  for (bool player : {true, false}) {
    Restart();
    auto run = std::make_shared<int>(-1);
    if (player)
      controller_->PlayPlayerAttack(Command(Side::Player, 0, Side::Enemy, {0}), 3, Timeline("attack", 1.0),
                                    [this, run] { *run = frame_; });
    else
      controller_->PlayEnemyAttack(Command(Side::Enemy, 0, Side::Player, {0}), 0, Timeline("attack", 1.0),
                                   [this, run] { *run = frame_; });
    Frames(2);
    EXPECT_EQ(*run, 1);
    EXPECT_EQ(ErrorCount("unsupported attack range"), 1);
    // FrameOf answers -1 for a call that was not recorded.
    EXPECT_EQ(FrameOf("Director.PlayTimeLine(attack)"), -1);
  }
}

// The controller on the real cinema director: the director initialises it, registers the units
// with it and forwards the attack; the timeline plays on the director's own player.
TEST_F(BattlePresentationAttack, ThroughTheRealCinemaDirector) {
  RegisterBattleCameraTemplates();
  auto* cinema = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
  // The unit markers are handed over before the controller is attached and initialised.
  cinema->_inGameUnitTransformInfo = info_;
  InGameCommonUnitActionController* controller = InGameCommonUnitActionController::AttachTo(cinema);
  ASSERT_EQ(cinema->_inGameCommonUnitActionController, controller);
  // The base's name has to be spelled out: inside this fixture a plain Run means the nested
  // struct. The host is checked after this step, as the initialisation is what gives the
  // controller one.
  UnitsWorld::Run(cinema->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
  ASSERT_NE(controller->Host(), nullptr);
  CreateStage(Players(1), Enemies(1));
  // The units have to exist and be registered before the attack, which names them by side and
  // index alone.
  cinema->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
  Character3dInGameBasePresenter* player = controller->Get3dUnitBySideType(Side::Player, 0);
  ASSERT_NE(player, nullptr) << "the director handed the units on";
  engine::Vector3 home = player->transform()->position();
  InGameCommandDirectionData data;
  data.SetUseUnitIndex(0);
  data.SetUseUnitSideType(Side::Player);
  data.SetTargetUnitIndexList({0});
  data.SetTargetUnitSideType(Side::Enemy);
  // An empty result, not a null one: no deaths, no protection and no counter, so the plain attack
  // is played.
  data.SetOneCommandResultData(std::make_shared<InGameOneCommandResultData>());
  auto timeline = Timeline("attack", 0.5);
  // Both lambdas below refer to these locals, so the frames must be pumped while they are in
  // scope.
  int hit = -1, done = -1;
  player->AddJustHitGameCommandListener([&] { hit = frame_; });
  cinema->PlayPlayerAttack(data, kShort, timeline, [&] { done = frame_; });
  Frames(At(0.43));
  EXPECT_EQ(cinema->_playableDirector->playableAsset(), timeline) << "the director plays the attack's timeline";
  RunUntil([&] { return done >= 0; });
  // With a 0.5 s timeline the hit falls at 0.43 + 0.5 + 0.1 = 1.03 s, and the way back and the
  // turn add 0.53 s, giving 1.56 s.
  EXPECT_EQ(hit, At(1.03));
  EXPECT_EQ(done, At(1.56));
  ExpectNear(player->transform()->position(), home, "home again");
}

}  // namespace
}  // namespace Ludra
