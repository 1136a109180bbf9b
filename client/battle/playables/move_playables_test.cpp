#include "client/battle/playables/move_playables.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "client/characters3d/effects/effect_controller.h"
#include "engine/game_object.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;
using MovePoint = Character3dMoveDefine::MovePoint;

class DirectionPlayableMove : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    CreateStage(Players(2), Enemies(2));
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    player_ = cinema_->SortiePlayers().at(0);
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({1});
    d.SetTargetUnitSideType(PSide::Enemy);
    cinema_->PlayPlayerAttack(d, 1, nullptr, nullptr);
  }
  // One clip from 0.1 s for `length` s on group `group` of a 2 s timeline.
  void Play(std::shared_ptr<engine::TrackAsset> track, std::shared_ptr<engine::PlayableAsset> clip, double length,
            const std::string& group = "Player1") {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("ing_test_move");
    t->SetDurationMode(engine::DurationMode::FixedLength);
    t->SetFixedDuration(2.0);
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName(group);
    track->AddClip(std::move(clip), 0.1, length);
    g->AddChild(track);
    t->AddRootTrack(g);
    cinema_->PlayTimeLine(t);
  }
  void At(double time) {
    cinema_->_playableDirector->SetTime(time);
    cinema_->_playableDirector->Evaluate();
  }
  static void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
  }
  CinemaDirector* cinema_ = nullptr;
  Character3dInGameBasePresenter* player_ = nullptr;
};

// The move's end point: the target's stand (the direction's target, enemy 2) plus the offset
// along the approach; `Player1` reads entry 1 of the player list; a move onto the unit's own
// position does nothing.
TEST_F(DirectionPlayableMove, TheUnitEndsAtThePointPlusTheOffsetAlongTheApproach) {
  struct Case {
    const char* what;
    MovePoint point;
    float offset;
  };
  const Case cases[] = {
      {"other side, 1 beyond", MovePoint::OtherSide, 1.0f},
      {"other side, 0.5 short", MovePoint::OtherSide, -0.5f},
      {"player 1 is entry 1", MovePoint::Player1, 0.0f},
      {"own side: no move", MovePoint::OwnSide, 0.0f},
  };
  for (const Case& c : cases) {
    cinema_->SetCharacterDirectorModePostion(CinemaDirectorDefine::DirectorMode::Default);
    const engine::Vector3 start = player_->transform()->position();
    engine::Vector3 target = start;
    if (c.point == MovePoint::OtherSide) target = info_->GetDefaultPositionTransform(1, PSide::Enemy)->position();
    if (c.point == MovePoint::Player1) target = info_->PlayerDefaultTransformList()[1]->position();
    engine::Vector3 want = target;
    const engine::Vector3 approach = target - start;
    if (approach.magnitude() > 0) want = target + approach * (c.offset / approach.magnitude());
    auto clip = std::make_shared<Character3dMovePlayableClip>();
    clip->EndMovePoint = static_cast<int32_t>(c.point);
    clip->TargetPointOffset = c.offset;
    Play(std::make_shared<Character3dMovePlayableTrack>(), clip, 0.5);
    At(0.2);
    for (int i = 0; i < 60; ++i) world_->Tick(1.0 / 60);  // the move tween takes the clip's 0.5 s
    ExpectNear(player_->transform()->position(), want, c.what);
    cinema_->StopTimeLine();
  }
}

// The transpose: the offsets of the distance curves are added to the start position (or to
// `_startPos`), zero rotation curves leave the rotation alone, the clip's end puts the unit back
// where the track found it, and the playable's end on its default enemy stand.
TEST_F(DirectionPlayableMove, TransposeOffsetsByItsCurvesAndPutsTheUnitBack) {
  cinema_->SetCharacterDirectorModePostion(CinemaDirectorDefine::DirectorMode::Default);
  engine::Transform* t = player_->transform();
  t->SetRotation(engine::Quaternion::Euler({0, 30, 0}));
  const engine::Vector3 start = t->position();
  auto clip = std::make_shared<Character3dTransposePlayableClip>();
  clip->_axisXDistanceCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);
  clip->_axisYDistanceCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
  clip->_axisZDistanceCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
  Play(std::make_shared<Character3dTransposePlayableTrack>(), clip, 0.4);
  At(0.1);
  At(0.3);  // half way
  ExpectNear(t->position(), start + engine::Vector3{1, 0, 0}, "half the x curve");
  EXPECT_NEAR(t->rotation().eulerAngles().y, 30.0f, 1e-3f) << "zero rotation curves leave the rotation";
  At(0.6);  // past the clip's end
  ExpectNear(t->position(), start, "back where the track found it");
  cinema_->StopTimeLine();  // the graph goes: the unit's own default enemy stand
  const int32_t asEnemy = cinema_->GetCharacterOrderIndex(player_, UnitSide::Enemy);
  ExpectNear(t->position(), info_->GetDefaultPositionTransform(asEnemy, PSide::Enemy)->position(), "default enemy stand");

  auto fromFixed = std::make_shared<Character3dTransposePlayableClip>();
  fromFixed->_startPosEnable = true;
  fromFixed->_startPos = {5, 0, 5};
  fromFixed->_axisXDistanceCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);
  fromFixed->_axisYDistanceCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
  fromFixed->_axisZDistanceCurve = engine::AnimationCurve::Linear(0, 0, 1, 0);
  Play(std::make_shared<Character3dTransposePlayableTrack>(), fromFixed, 0.4);
  At(0.1);
  At(0.3);
  ExpectNear(t->position(), {6, 0, 5}, "offsets added to the start position given");
  cinema_->StopTimeLine();
}

// The move effect: made at the acting unit's body part, flown to the enemy side's centre in its
// landing time, deleted with the clip's end; an unknown side centre is logged and the clip does
// nothing.
TEST_F(DirectionPlayableMove, AMoveEffectFliesFromTheUnitsPartToTheSideCentreAndGoesWithTheClip) {
  fx_->PublishEffects();
  auto clip = std::make_shared<Character3dMoveEffectPlayableClip>();
  clip->EffectType = static_cast<int32_t>(EffectType::Skill);
  clip->EffectId = 12;
  clip->VariationId = 3;
  clip->LandingTime = 0.2f;
  clip->EffectStartTarget = static_cast<int32_t>(Character3dMoveEffectTarget::EffectTarget::OwnSide);
  clip->EffectEndTarget = static_cast<int32_t>(Character3dMoveEffectTarget::EffectTarget::OtherSideAll);
  clip->EmissionStartPoint = static_cast<int32_t>(EmissionPoint::Body);
  Play(std::make_shared<Character3dMoveEffectPlayableTrack>(), clip, 0.8);
  At(0.2);
  CinemaDirectorEffectController* effects = cinema_->EffectController.get();
  ASSERT_TRUE(Until([&] { return !effects->PlayingEffect().empty(); }));
  engine::GameObject* effect = effects->PlayingEffect().front().get();
  for (int i = 0; i < 30; ++i) world_->Tick(1.0 / 60);
  ExpectNear(effect->transform()->position(), info_->EnemySideAllTransform()->position(), "landed on the enemy side's centre");
  At(0.95);  // past the clip's end
  EXPECT_TRUE(effects->PlayingEffect().empty());
  cinema_->StopTimeLine();
}

// The move effect's two lookups with player 1 acting on enemy 2: single targets name sortie units
// of the user's or the target's side (`OtherSide` the first target, `Own2` / `Other1` by number);
// the "all" targets name the stage's side centres whichever side acts, and give no unit.
TEST_F(DirectionPlayableMove, MoveEffectTargetsNameSortieUnitsAndSideCentres) {
  using T = Character3dMoveEffectTarget::EffectTarget;
  struct Case {
    T target;
    Character3dInGameBasePresenter* unit;
    engine::Transform* centre;
  };
  const Case cases[] = {
      {T::OwnSide, cinema_->SortiePlayers().at(0), nullptr},     {T::Own2, cinema_->SortiePlayers().at(1), nullptr},
      {T::OtherSide, cinema_->SortieEnemies().at(1), nullptr},   {T::Other1, cinema_->SortieEnemies().at(0), nullptr},
      {T::OwnSideAll, nullptr, info_->PlayerSideAllTransform()}, {T::OtherSideAll, nullptr, info_->EnemySideAllTransform()},
  };
  for (const Case& c : cases) {
    const auto target = static_cast<int32_t>(c.target);
    EXPECT_EQ(Character3dMoveEffectPlayableTrack::GetTargetUnit(cinema_, target), c.unit) << target;
    if (c.centre) {
      EXPECT_EQ(Character3dMoveEffectPlayableTrack::GetAllPostion(cinema_, target), c.centre) << target;
    }
  }
  EXPECT_EQ(Character3dMoveEffectPlayableTrack::GetAllPostion(cinema_, static_cast<int32_t>(T::OwnSide)), nullptr);
  EXPECT_EQ(Character3dMoveEffectPlayableTrack::GetTargetUnit(nullptr, static_cast<int32_t>(T::OwnSide)), nullptr);
}

}  // namespace
}  // namespace Ludra
