// Movement, the unit registry and the battle-wide directions of the unit action controller.
#include "client/battle/presentation/testing/unit_action_test_world.h"

namespace Ludra {
namespace {

using Clock = UnitActionDirectionEnum::DirectionType;
using Report = DirectionEnum::DirectionCallbackType;
namespace tw = engine::tween;

// Checks where units are placed and which ones a query returns, then plays whole battle directions
// and compares positions, visibility and report times. The first tests call the controller's
// lookups and movement helpers directly; where a helper only fills a sequence, the test supplies
// that sequence and pumps the frames. The later ones start a direction with PlayCommonDirection
// and follow it frame by frame. Expected positions are worked out from the units before anything
// is played, since playing moves them.
class BattlePresentationMovement : public DirectionsWorld {};

TEST_F(BattlePresentationMovement, ApproachPointsByModelSizeAndBehindAProtector) {
  // The last enemy is built in the extra large size, which is why the second case expects a radius
  // of 3 instead of 2.
  Stage(1, 2, /*xlLast=*/true);
  struct Case {
    int32_t target;
    float radius;
  };
  for (const Case& c : {Case{0, 2.0f}, Case{1, 3.0f}}) {
    SCOPED_TRACE("enemy " + std::to_string(c.target));
    Character3dInGameBasePresenter* target = E(c.target);
    // With two enemies, 1 - target picks the other one, so each serves once as the protectee and
    // once as the protector.
    Character3dInGameBasePresenter* other = E(1 - c.target);
    engine::Vector3 from = P(0)->transform()->position();
    engine::Vector3 at = target->transform()->position();
    ExpectNear(controller_->GetTargetCircleConsiderationPosition(P(0), target, nullptr), Approach(at, from, c.radius), "plain");
    // Behind a protector the centre moves along the protectee's forward by its nose and the
    // protector's back.
    engine::Vector3 centre = at + target->transform()->forward() * (target->NoseLength() + other->BackLength());
    ExpectNear(controller_->GetTargetCircleConsiderationPosition(P(0), target, other), Approach(centre, from, c.radius),
               "protected");
  }
  // A source inside the radius stays where it is.
  P(0)->transform()->SetPosition(E(0)->transform()->position() + engine::Vector3{0.5f, 0, -0.5f});
  ExpectNear(controller_->GetTargetCircleConsiderationPosition(P(0), E(0), nullptr), P(0)->transform()->position(), "inside");
}

TEST_F(BattlePresentationMovement, LookupsBySideAndList) {
  Stage(2, 3);
  EXPECT_EQ(controller_->GetTransformPosition(Side::Enemy, 2), E(2)->transform());
  EXPECT_EQ(controller_->GetTransformPosition(Side::Enemy, std::vector<int32_t>{2}), E(2)->transform());
  // Two or more targets resolve to index 0 of the side, not to the first listed.
  EXPECT_EQ(controller_->GetTransformPosition(Side::Enemy, std::vector<int32_t>{2, 1}), E(0)->transform());
  // An all-side value answers with the side's common transform, whatever indices are given.
  EXPECT_EQ(controller_->GetTransformPosition(Side::EnemyAll, std::vector<int32_t>{1, 2}), info_->EnemySideAllTransform());
  EXPECT_EQ(controller_->GetTransformPosition(Side::PlayerAll, 0), info_->PlayerSideAllTransform());
  // A position lookup that finds nothing falls back to the default transform, a child of the
  // controller, so these callers get a usable transform and not null.
  EXPECT_EQ(controller_->GetTransformPosition(Side::Enemy, std::vector<int32_t>{}), controller_->DefaultTransform());
  EXPECT_EQ(controller_->GetTransformPosition(Side::None, 0), controller_->DefaultTransform());
  EXPECT_EQ(controller_->Get3dUnitBySideType(Side::None, 0), nullptr);
  // Unlike the position lookup, the unit lookup has no answer for a whole side and gives null.
  EXPECT_EQ(controller_->Get3dUnitBySideType(Side::EnemyAll, 0), nullptr);
  EXPECT_EQ(controller_->Get3dUnitBySideType(Side::Enemy, std::vector<int32_t>{}), nullptr);
  // The two list lookups differ here: for several targets this one takes the first listed, while
  // the position lookup takes index 0.
  EXPECT_EQ(controller_->Get3dUnitBySideType(Side::Enemy, std::vector<int32_t>{1, 0}), E(1));
  EXPECT_EQ(controller_->DefaultTransform()->parent(), controller_->transform());
}

TEST_F(BattlePresentationMovement, WhoIsShownDuringCommandKOfN) {
  Stage(1, 3);
  // Enemy 1 dies by the second of three commands (its data already dead at the turn's end);
  // enemy 2 died before the turn.
  E(1)->BaseBattleDataModel()->SetCurrentHp(0);
  E(2)->BaseBattleDataModel()->SetCurrentHp(0);
  std::vector<CommandResultPtr> results;
  for (int i = 0; i < 3; ++i) results.push_back(std::make_shared<InGameOneCommandResultData>());
  auto effect = std::make_shared<InGameOneEffectResultData>();
  effect->DeadUnitList.push_back(E(1)->BaseBattleDataModel());
  results[1]->EffectResultList.push_back(effect);
  // The place of the current command in this list decides who is still to die. Enemy 1 falls at
  // index 1, so it is shown for indices 0 and 1 and gone at index 2.
  host_->turnResults = results;
  auto shown = [&] {
    std::vector<Character3dInGameBasePresenter*> units =
        controller_->GetNoDeadAndWillDeadSoriteCharacterList(Side::Enemy).value();
    return units;
  };
  using List = std::vector<Character3dInGameBasePresenter*>;
  EXPECT_EQ(shown(), (List{E(0)})) << "no command presented: only the living";
  host_->currentResult = results[0];
  EXPECT_EQ(shown(), (List{E(0), E(1)})) << "command 1";
  host_->currentResult = results[1];
  EXPECT_EQ(shown(), (List{E(0), E(1)})) << "command 2";
  host_->currentResult = results[2];
  EXPECT_EQ(shown(), (List{E(0)})) << "command 3";
  // A result that is not in the turn's list has no place in the order, so no dead unit can be
  // counted as still to die.
  host_->currentResult = std::make_shared<InGameOneCommandResultData>();
  EXPECT_EQ(shown(), (List{E(0)})) << "a command not of the turn";
  EXPECT_FALSE(controller_->GetNoDeadAndWillDeadSoriteCharacterList(Side::PlayerAll).has_value());
}

TEST_F(BattlePresentationMovement, ShowAndHideSparingOneUnit) {
  Stage(2, 3);
  // Hidden beforehand, so the later call that shows the side proves the sparing: enemy 2 has to
  // stay hidden while the others appear.
  E(2)->Model()->Set3dObjectEnabled(false);
  controller_->ChangeUnitActive(false, Side::Enemy, 2);
  EXPECT_FALSE(E(0)->Model()->Is3dObjectEnabled().Value());
  EXPECT_FALSE(E(1)->Model()->Is3dObjectEnabled().Value());
  EXPECT_FALSE(E(2)->Model()->Is3dObjectEnabled().Value()) << "the spared unit stays as it was";
  controller_->ChangeUnitActive(true, Side::Enemy, 2);
  EXPECT_TRUE(E(0)->Model()->Is3dObjectEnabled().Value());
  EXPECT_FALSE(E(2)->Model()->Is3dObjectEnabled().Value());
  controller_->ChangeUnitActive(false, Side::PlayerAll);
  EXPECT_TRUE(P(0)->Model()->Is3dObjectEnabled().Value()) << "an all-side value does nothing";
}

TEST_F(BattlePresentationMovement, ProtectorSquatsMovesAndTurnsAtSeventyPercent) {
  Stage(1, 2);
  Character3dInGameBasePresenter* protector = E(1);
  Character3dInGameBasePresenter* protectee = E(0);
  Character3dInGameBasePresenter* attacker = P(0);
  engine::Vector3 start = protector->transform()->position();
  engine::Vector3 p = protectee->transform()->position();
  // The protector's place lies on the line from the protectee to the attacker, away from the
  // protectee by its nose length plus the protector's back length, so that the two bodies do not
  // overlap.
  engine::Vector3 des =
      p + (attacker->transform()->position() - p).normalized() * (protectee->NoseLength() + protector->BackLength());
  // The helper only adds its steps to a sequence given to it; the total of 0.43 s includes the
  // squat at the start.
  tw::Sequence seq = tw::Tweens::NewSequence();
  controller_->PlayProtecterMoveSequenceDirection(seq, protector, protectee, attacker, 0.43f);
  Frames(At(0.1));
  ExpectNear(protector->transform()->position(), start, "still squatting at 0.1 s");
  // The defence state marks the arrival, so the frame on which it turns true is the length of the
  // whole move.
  RunUntil([&] { return protector->DirectionState()->IsDefenseState; });
  EXPECT_EQ(frame_, At(0.43));
  ExpectNear(protector->transform()->position(), des, "in front of the protectee");
  EXPECT_EQ(protector->CurrentMotionNameEnum(), MotionEnum::DefenseLoop);
  // Facing the attacker at the end.
  engine::Vector3 toAttacker = (attacker->transform()->position() - des);
  // Flattened so that a difference in height does not count; 0.999 allows about 2.6 degrees.
  toAttacker.y = 0;
  engine::Vector3 f = protector->transform()->forward();
  EXPECT_GT(engine::Vector3::Dot(f.normalized(), toAttacker.normalized()), 0.999f);
  // The barrier is hidden for the move and shown again. These two checks ask for both calls but
  // not for their order.
  EXPECT_TRUE(Recorded("Barrier(" + protector->BaseBattleDataModel()->UniqueUnitId() + ").Invisible"));
  EXPECT_TRUE(Recorded("Barrier(" + protector->BaseBattleDataModel()->UniqueUnitId() + ").Visible"));
}

TEST_F(BattlePresentationMovement, ProtectorStepNoLongerThanTheSquatMovesAtOnce) {
  Stage(1, 2);
  // The squat is made as long as the whole step, which leaves no time for a move after it. The
  // protector must still arrive at 0.1 s instead of being given a move of zero or negative length.
  controller_->_unitSquatTime = 0.1f;
  engine::Vector3 p = E(0)->transform()->position();
  engine::Vector3 des = p + (P(0)->transform()->position() - p).normalized() * (E(0)->NoseLength() + E(1)->BackLength());
  tw::Sequence seq = tw::Tweens::NewSequence();
  controller_->PlayProtecterMoveSequenceDirection(seq, E(1), E(0), P(0), 0.1f);
  RunUntil([&] { return E(1)->DirectionState()->IsDefenseState; }, 30);
  EXPECT_EQ(frame_, At(0.1));
  ExpectNear(E(1)->transform()->position(), des, "arrived");
}

TEST_F(BattlePresentationMovement, PublicProtectorReturnWithoutAStepBackCallsBackAtOnce) {
  Stage(1, 2);
  struct Case {
    const char* name;
    bool cancelled, protection, protectorDies;
  };
  // Each case has a single reason against the step back: the first is protected and alive but
  // cancelled, the second merely lacks protection, and in the third the protector dies.
  for (const Case& c : {Case{"cancelled", true, true, false}, Case{"no protection", false, false, false},
                        Case{"protector dead", false, true, true}}) {
    auto a = Command(Side::Player, 0, Side::Enemy, {1});
    if (c.protection) Protect(a, 0);
    a.OneCommandResultData->CancelData.IsCanceled = c.cancelled;
    if (c.protectorDies) Dies(a, E(1));
    engine::Vector3 before = E(1)->transform()->position();
    int called = 0;
    controller_->PlayProtecterReturnSequenceDirection(a, [&] { ++called; });
    // Checked before a frame is pumped, so the callback has to come from within the call itself.
    EXPECT_EQ(called, 1) << c.name;
    // Half a second at 60 fps, in which a step back started by mistake would move the unit.
    Frames(30);
    ExpectNear(E(1)->transform()->position(), before, c.name);
  }
}

TEST_F(BattlePresentationMovement, HeadLookReachesFullYawAfter014Seconds) {
  Stage(1, 1);
  engine::Transform* head = E(0)->Parts()->RotControl->transform();
  engine::Vector3 init = head->localEulerAngles();
  auto target = std::make_shared<Zel::Common::TransformSnapshot>(P(0)->transform());
  target->Position();
  target->position = head->position() + engine::Vector3{1, 0, 0};  // due +x: a yaw of 90
  std::optional<engine::rx::Disposable> look = controller_->HeadLookAt(E(0), target);
  ASSERT_TRUE(look.has_value());
  // Measured from the head's initial yaw and wrapped to the range of -180 to 180, so an angle
  // crossing 0 or 360 does not look like a jump.
  auto yaw = [&] { return engine::mathf::DeltaAngle(init.y, head->localEulerAngles().y); };
  Frame();
  EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "rate starts at 0";
  // Counted from the frame after the first, on which the rate was still 0. The frames after that
  // show that the yaw holds at 90 and does not overshoot.
  Frames(At(0.14));
  EXPECT_NEAR(yaw(), 90.0f, 0.05f);
  Frames(5);
  EXPECT_NEAR(yaw(), 90.0f, 0.05f);
  look->Dispose();
  // Without a target there is nothing to follow, so no subscription is returned.
  EXPECT_FALSE(controller_->HeadLookAt(E(0), nullptr).has_value());
}

TEST_F(BattlePresentationMovement, TheCurvedRunsWaypointsBendOutByTheTimeRateAndTheReturnComesBackThroughTheSource) {
  using C = InGameCommonUnitActionController;
  // From (1, 0, 2) to (5, 3, 10): the way is (4, 3, 8); a quarter of its x is 1.
  const engine::Vector3 s{1, 0, 2}, d{5, 3, 10};
  struct Case {
    bool isReturn;
    std::vector<engine::Vector3> points;
  };
  // Points come in threes, the waypoint first and its two control points after it. The way out is
  // one group ending at x = 1 + 4 * 0.25 = 2, with a control point halfway along z at 2 + 8 / 2 =
  // 6. The return has two groups, and its second waypoint is the destination.
  for (const Case& c : {Case{false, {{2, 3, 10}, {1, 3, 6}, {1, 3, 10}}},
                        Case{true, {{2, 3, 2}, {2, 3, 2}, {1, 0, 2}, {5, 3, 10}, {5, 3, 2}, {5, 3, 6}}}}) {
    const C::MoveCurvePath path = C::CalculateMoveCurvePath(s, d, 0.25f, c.isReturn);
    ASSERT_EQ(path.wayPoints.size(), c.points.size()) << c.isReturn;
    for (size_t i = 0; i < c.points.size(); ++i) ExpectNear(path.wayPoints[i], c.points[i], std::to_string(i));
    EXPECT_EQ(path.type, engine::tween::PathType::CubicBezier);
    EXPECT_EQ(path.resolution, 10);
    EXPECT_EQ(path.debugColor, (engine::Color{1, 0, 0, 1}));
  }
  // Played, the unit ends on the last group's waypoint.
  Stage(1, 1);
  engine::Transform* unit = P(0)->transform();
  // The path is played in local space, so both the start and the end are set and read as local
  // positions.
  unit->SetLocalPosition(s);
  C::CalculateMoveCurvePath(s, d, 0.25f, true).Play(unit, 0.5f);
  // A little longer than the 0.5 s of the path, so the unit has come to rest.
  Frames(At(0.6));
  ExpectNear(unit->localPosition(), d, "the return's end");
}

// ---- battle-wide directions ---------------------------------------------------------------------

TEST_F(BattlePresentationMovement, ReportTimesAt60And30Fps) {
  struct Case {
    Clock kind;
    std::vector<std::pair<Report, double>> reports;
  };
  // These are the sums built by the sequences: 3.6 + 0.5 for the start, 0.4 + 3.33 for the boss,
  // and the camera callback at 0.25 s as the last entry of the next wave.
  const Case cases[] = {{Clock::Start, {{Report::NameCutIn, 1.0}, {Report::End, 4.1}}},
                        {Clock::BossStart, {{Report::DirectionStart, 0.15}, {Report::NameCutIn, 0.4}, {Report::End, 3.73}}},
                        {Clock::NextWave, {{Report::End, 0.25}}}};
  Stage(2, 1);
  for (double fps : {60.0, 30.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("fps " + std::to_string(fps) + " kind " + std::to_string(static_cast<int>(c.kind)));
      fps_ = fps;
      Restart();
      std::vector<std::pair<Report, int>> got;
      controller_->PlayCommonDirection(c.kind, [&](Report r) { got.emplace_back(r, frame_); });
      // Longer than the longest direction, at 4.1 s, so a surplus report would also be caught by
      // the count.
      Frames(At(5));
      // An assertion, not an expectation, because the loop below indexes both lists by the same
      // number.
      ASSERT_EQ(got.size(), c.reports.size());
      for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, c.reports[i].first);
        EXPECT_EQ(got[i].second, At(c.reports[i].second));
      }
    }
  }
}

TEST_F(BattlePresentationMovement, StartHidesThePartyThenWalksItIn) {
  Stage(2, 1);
  engine::Vector3 home = P(0)->transform()->localPosition();
  controller_->PlayCommonDirection(Clock::Start, nullptr);
  // The start step runs on the first frame, so hiding, shift and camera are all visible after it.
  Frame();
  EXPECT_FALSE(P(0)->Model()->Is3dObjectEnabled().Value());
  EXPECT_NEAR(P(0)->transform()->localPosition().z, home.z + 2.5f, 1e-4f);
  EXPECT_EQ(FrameOf("Camera.Play(ing_cam_mot_start_in,false)"), 1);
  // One frame has passed already, so this stops on the last frame before 3.6 s; the single frame
  // after it must bring the party into view.
  Frames(At(3.6) - 2);
  EXPECT_FALSE(P(1)->Model()->Is3dObjectEnabled().Value()) << "hidden until 3.6 s";
  Frame();
  EXPECT_TRUE(P(1)->Model()->Is3dObjectEnabled().Value());
  // The walk takes 0.5 s and cancels the shift, with one frame to spare for its completion to set
  // the idle motion.
  Frames(At(0.5) + 1);
  ExpectNear(P(0)->transform()->localPosition(), home, "walked in");
  EXPECT_EQ(P(0)->CurrentMotionNameEnum(), MotionEnum::Idle);
}

TEST_F(BattlePresentationMovement, APetrifiedUnitStandsAtItsMarkerAndNeverWalks) {
  Stage(2, 1);
  // Petrified: an uncontrollable abnormal status whose direction holds the unit.
  UnitPtr data = P(1)->BaseBattleDataModel();
  data->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Petrify);
  ASSERT_TRUE(data->StatusDataGroup.IsNotMoveAbnormalDitrection());
  engine::Transform* marker = info_->GetDefaultPositionTransform(1, Side::Player);
  // Set 4 away from the marker, so that being left alone and being put on the marker give
  // different positions.
  P(1)->transform()->SetPosition(marker->position() + engine::Vector3{0, 0, 4});
  engine::Vector3 before = P(1)->transform()->position();
  controller_->PlayCommonDirection(Clock::NextWave, nullptr);
  // Longer than the 0.5 s walk of the others, so a walk started on the petrified unit would show
  // in full.
  Frames(At(0.8));
  ExpectNear(P(1)->transform()->position(), before, "the next wave's walk-out passes it by");
  controller_->PlayCommonDirection(Clock::StartWave, nullptr);
  // Two frames are enough, since a held unit is placed at time 0 and does not walk in.
  Frames(2);
  ExpectNear(P(1)->transform()->position(), marker->position(), "placed at its marker");
  EXPECT_NE(P(1)->CurrentMotionNameEnum(), MotionEnum::Run);
}

TEST_F(BattlePresentationMovement, ResultHidesTheEnemiesStillShown) {
  Stage(1, 2);
  // Dead but still shown, a state in which hiding the side must leave it: only living enemies are
  // switched off.
  E(1)->BaseBattleDataModel()->SetCurrentHp(0);
  E(1)->Model()->Set3dObjectEnabled(true);
  int ended = 0;
  // Counts the end reports alone, so another kind of report would not raise the number.
  controller_->PlayCommonDirection(Clock::Result, [&](Report r) { ended += r == Report::End; });
  // The poses are set at time 0 and nothing follows them, so the end is reported within these two
  // frames.
  Frames(2);
  EXPECT_FALSE(E(0)->Model()->Is3dObjectEnabled().Value());
  EXPECT_TRUE(E(1)->Model()->Is3dObjectEnabled().Value()) << "a dead enemy is left as it was";
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(FrameOf("Camera.Play(ing_cam_mot_result_in,false)"), 1);
}

}  // namespace
}  // namespace Ludra
