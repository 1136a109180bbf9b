/*
 * Moves battle units and flying effects while a timeline plays. At graph build each track's
 * GetPlayableBehaviour copies the clip's authored values into its behaviour and resolves the
 * units, stands and director it will need, so the director's UnitDirectionData has to be set
 * before the timeline is built. After that the behaviours work from callbacks: play starts a tween
 * or an effect coroutine, or records a start pose; the process-frame callback places a transposed
 * unit from its curves; pause and destroy undo the work. A build step that finds something missing
 * returns the playable with its default fields, and the callbacks check for those nulls and zeros.
 */
#include "client/battle/playables/move_playables.h"

#include <limits>

#include "client/battle/presentation/camera/in_game_common_camera.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/battle/director/cinema_director.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/battle/playables/character_small_playables.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/core/log/debug_log.h"
#include "engine/game_object.h"
#include "engine/tween/tween.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::Common::TransformSnapshotUtility;
using MovePoint = Character3dMoveDefine::MovePoint;
using EffectTarget = Character3dMoveEffectTarget::EffectTarget;

namespace {

// Gives null for a negative index or one past the end of the list, so callers can pass a number
// worked out from an enum without checking how many stands the stage has.
engine::Transform* MarkerAt(const InGameUnitTransformInfo::Markers& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}

// Copies the transform's pose as it is now, so later movement of the unit does not change the
// result. AllWorld is applied because the callers use the values with world position() and
// SetPosition(). A null transform gives a null snapshot, which the callbacks test before
// restoring.
std::shared_ptr<Zel::Common::TransformSnapshot> MoveWorldSnapshot(engine::Transform* t) {
  if (!t) return nullptr;
  auto snapshot = TransformSnapshotUtility::Save(t);
  snapshot->AllWorld();
  return snapshot;
}

// Reads the side from the start of the parent group's name: a track in group "Player2" gives
// Player, and one in "Enemy1" gives Enemy. rfind with position 0 can match only at the first
// character, so it acts as a starts-with test. Only the direct parent is looked at; a track
// without a parent, or with another name, gives Non.
Spawner SpawnerOfGroup(const engine::TrackAsset& track, bool withField) {
  const std::string group = track.parent() ? track.parent()->name() : std::string();
  if (group.rfind("Player", 0) == 0) return Spawner::Player;
  if (group.rfind("Enemy", 0) == 0) return Spawner::Enemy;
  if (withField && group.rfind("Field", 0) == 0) return Spawner::Field;
  return Spawner::Non;
}

}  // namespace

// --- move

engine::ScriptPlayable<Character3dMovePlayableBehaviour> Character3dMovePlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dMovePlayableBehaviour* b = playable.GetBehaviour();
  const Character3dMovePlayableClip* clip = GetPlayableClip(owner, timelineClip);
  Character3dInGameBasePresenter* unit = b ? BoundPresenterOf(*b) : nullptr;
  auto* director = dynamic_cast<Ludra::CinemaDirector*>(b ? b->CinemaDirector : nullptr);
  // BoundPresenterOf and the cast are guarded against a null behaviour above, so this one test
  // covers them all. On an early return OwnDefaltTransform stays null and ClipLength stays 0.
  if (!b || !clip || !unit || !director) return playable;
  b->UnitTransformInfo = director->_inGameUnitTransformInfo.get();
  b->EndMovePoint = static_cast<MovePoint>(clip->EndMovePoint);
  b->LookAtSpeed = clip->LookAtSpeed;
  b->TargetPointOffset = clip->TargetPointOffset;
  b->IsOwnMoveRotateInit = clip->IsOwnMoveRotateInit;
  b->IsLookAtMovePoint = clip->IsLookAtMovePoint;
  b->ClipLength = timelineClip.duration;
  // Taken when the playable is built, not when the clip starts. A clip whose EndMovePoint is
  // OwnSide therefore brings the unit back to where it stood at build, even after an earlier clip
  // has carried it away.
  b->OwnDefaltTransform = MoveWorldSnapshot(unit->transform());
  if (auto* camera = director->CameraAnimationPlayable.get())
    b->CommonCameraPresenter = camera->InGameCommonCameraPresenter.get();
  const InGameCommandDirectionData& data = director->UnitDirectionData;
  // Decides what OtherSide will mean for this clip. A direction aimed at a character uses the
  // default stand of its current target; one aimed at a whole side uses that side's centre, where
  // PlayerAll picks the player centre and every other side type picks the enemy centre.
  if (InGameUnitTransformInfo* info = b->UnitTransformInfo) {
    if (data.IsTargetIsCharacter())
      b->OtherDefaltTransform = info->GetDefaultPositionTransform(data.TargetUnitCurrentIndex(), data.TargetUnitSideType());
    else
      b->OtherDefaltTransform = data.TargetUnitSideType() == Presentation::UnitSideType::PlayerAll
                                    ? info->PlayerSideAllTransform()
                                    : info->EnemySideAllTransform();
  }
  return playable;
}

// Turns a move point into a world position. OwnSide comes from the build-time snapshot, while the
// others read a marker's position at the moment of the call. A missing marker gives the origin
// without a log. An unlisted number is logged and also gives the origin, and so does a Player or
// Enemy entry when UnitTransformInfo is null, because both range tests need it.
engine::Vector3 Character3dMovePlayableBehaviour::GetUnitPosition(MovePoint point) const {
  const InGameUnitTransformInfo* info = UnitTransformInfo;
  engine::Transform* marker = nullptr;
  switch (point) {
    case MovePoint::OwnSide: return OwnDefaltTransform ? OwnDefaltTransform->position : engine::Vector3{0, 0, 0};
    case MovePoint::OtherSide: marker = OtherDefaltTransform.get(); break;
    case MovePoint::PlayerSideAll: marker = info ? info->PlayerSideAllTransform() : nullptr; break;
    case MovePoint::EnemySideAll: marker = info ? info->EnemySideAllTransform() : nullptr; break;
    default: {
      const auto n = static_cast<int32_t>(point);
      // The entry number is the unit number: `Player1` is entry 1.
      if (info && n >= static_cast<int32_t>(MovePoint::Player1) && n <= static_cast<int32_t>(MovePoint::Player4))
        marker = MarkerAt(info->PlayerDefaultTransformList(), n - static_cast<int32_t>(MovePoint::Player1) + 1);
      else if (info && n >= static_cast<int32_t>(MovePoint::Enemy1) && n <= static_cast<int32_t>(MovePoint::Enemy8))
        marker = MarkerAt(info->EnemyDefaultTransformList(), n - static_cast<int32_t>(MovePoint::Enemy1) + 1);
      else {
        DebugLog::LogError(kUnknownMovePoint);
        return {0, 0, 0};
      }
    }
  }
  return marker ? marker->position() : engine::Vector3{0, 0, 0};
}

void Character3dMovePlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (!unit) return;
  engine::Transform* t = unit->transform();
  const engine::Vector3 target = GetUnitPosition(EndMovePoint);
  const engine::Vector3 approach = target - t->position();
  const float distance = approach.magnitude();
  // A unit already on the target has no direction to travel in, and the offset below divides by
  // this distance. Returning here also leaves the camera direction as it was.
  if (distance == 0) return;
  // Shifts the end point along the line of approach. Going from (0,0,0) to (0,0,10) with an offset
  // of -2, the factor is -2 / 10 = -0.2 and the unit ends at (0,0,8), two short of the target; an
  // offset of 2 carries it on to (0,0,12).
  const engine::Vector3 end = target + approach * (TargetPointOffset / distance);
  // The callback captures this reference by value, not the behaviour, and looks the camera up
  // again when the sequence starts, so a camera that has gone by then is skipped.
  engine::Ref<InGameCommonCameraPresenter> camera = CommonCameraPresenter;
  auto sequence = engine::tween::Tweens::NewSequence().OnStart([camera] {
    if (auto* c = camera.get()) c->SetEnabledCameraDirection(false);
  });
  // Turns towards the target itself, not the offset end point. Both tweens are inserted at time 0,
  // so the unit turns while it moves instead of turning first.
  if (IsLookAtMovePoint) sequence.Insert(0, engine::tween::LookAt(t, target, LookAtSpeed));
  sequence.Insert(0, engine::tween::Move(t, end, static_cast<float>(ClipLength)));
}

// Restores only the rotation; the unit stays at the position it reached. The turn is a tween on
// the unit's transform, so it carries on after this behaviour has been destroyed.
void Character3dMovePlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (!unit || !IsOwnMoveRotateInit || !OwnDefaltTransform) return;
  engine::tween::Rotate(unit->transform(), OwnDefaltTransform->rotation.eulerAngles(), kRotateBackSeconds,
                        engine::tween::RotateMode::Fast);
}

// --- move effect

Character3dInGameBasePresenter* Character3dMoveEffectPlayableTrack::GetTargetUnit(CinemaDirector* d, int32_t target) {
  if (!d) return nullptr;
  const InGameCommandDirectionData& data = d->UnitDirectionData;
  const auto t = static_cast<EffectTarget>(target);
  // User and target come from UnitDirectionData, so the same clip serves whichever unit is acting
  // and whichever is its current target.
  if (t == EffectTarget::OwnSide) return d->GetSortieUnit(data.UseUnitIndex(), data.UseUnitSideType(), true);
  // Numbered targets become zero-based sortie indexes: Own2 has value 2 and Own1 has value 1, so
  // it asks for index 1. This differs from the MovePoint entries, where Player1 reads list entry
  // 1.
  if (t >= EffectTarget::Own1 && t <= EffectTarget::Own4)
    return d->GetSortieUnit(target - static_cast<int32_t>(EffectTarget::Own1), data.UseUnitSideType(), true);
  if (t == EffectTarget::OtherSide) return d->GetSortieUnit(data.TargetUnitCurrentIndex(), data.TargetUnitSideType(), true);
  if (t >= EffectTarget::Other1 && t <= EffectTarget::Other4)
    return d->GetSortieUnit(target - static_cast<int32_t>(EffectTarget::Other1), data.TargetUnitSideType(), true);
  return nullptr;
}

// A missing director or transform info gives null without a log. The error is kept for targets
// that are not one of the two "all" values, which GetPlayableBehaviour filters out with isAll
// before calling.
engine::Transform* Character3dMoveEffectPlayableTrack::GetAllPostion(const CinemaDirector* d, int32_t target) {
  const InGameUnitTransformInfo* info = d ? d->_inGameUnitTransformInfo.get() : nullptr;
  const auto t = static_cast<EffectTarget>(target);
  if (t == EffectTarget::OtherSideAll) return info ? info->EnemySideAllTransform() : nullptr;
  if (t == EffectTarget::OwnSideAll) return info ? info->PlayerSideAllTransform() : nullptr;
  DebugLog::LogError(Character3dMoveEffectPlayableBehaviour::kUnknownAllPosition);
  return nullptr;
}

engine::ScriptPlayable<Character3dMoveEffectPlayableBehaviour> Character3dMoveEffectPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dMoveEffectPlayableBehaviour* b = playable.GetBehaviour();
  const Character3dMoveEffectPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  b->EffectId = clip->EffectId;
  b->VariationId = clip->VariationId;
  b->LandingTime = clip->LandingTime;
  b->EffectType = static_cast<Ludra::EffectType>(clip->EffectType);
  b->EmissionStartPoint = static_cast<EmissionPoint>(clip->EmissionStartPoint);
  b->EmissionEndPoint = static_cast<EmissionPoint>(clip->EmissionEndPoint);
  b->AnimationClip = clip->AnimationClip;
  b->IsRotateEmissionLock = clip->IsRotateEmissionLock;
  b->StopStartEffectTime = clip->StopStartEffectTime;
  b->StopTime = clip->StopTime;
  b->SimulationSpace = static_cast<ParticleSystemSimulationSpace>(clip->ParticleSystemSimulationSpace);
  b->Director = dynamic_cast<Ludra::CinemaDirector*>(b->CinemaDirector);
  // When the base track supplied no CinemaDirector, the one on the timeline's owner object is
  // used. If neither exists, d is null and both target lookups give null.
  if (!b->Director && owner) b->Director = owner->GetComponent<Ludra::CinemaDirector>();
  Ludra::CinemaDirector* d = b->Director;
  auto isAll = [](int32_t target) {
    const auto t = static_cast<EffectTarget>(target);
    return t == EffectTarget::OwnSideAll || t == EffectTarget::OtherSideAll;
  };
  // Each end is either a unit or a side centre, never both. The field not chosen stays null, and
  // that is how the play callback tells the two cases apart.
  if (isAll(clip->EffectStartTarget))
    b->AllPositionStartPoint = GetAllPostion(d, clip->EffectStartTarget);
  else
    b->UseCharacter = GetTargetUnit(d, clip->EffectStartTarget);
  if (isAll(clip->EffectEndTarget))
    b->AllPositionEndPoint = GetAllPostion(d, clip->EffectEndTarget);
  else
    b->TargetCharacter = GetTargetUnit(d, clip->EffectEndTarget);
  b->EffectSpawner = SpawnerOfGroup(*this, true);
  return playable;
}

void Character3dMoveEffectPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // Finds the transform of a unit's body part, and gives null as soon as the unit, its parts table
  // or the part itself is missing.
  auto partOf = [](Character3dInGameBasePresenter* unit, EmissionPoint point) -> engine::Transform* {
    Character3dParts* parts = unit ? unit->Parts() : nullptr;
    engine::GameObject* part = parts ? parts->GetParts(point) : nullptr;
    return part ? part->transform() : nullptr;
  };
  // A unit that is present but lacks the requested part gives null here and is reported as an
  // unknown start; the side centre is not tried in its place. The end point below follows the same
  // rule.
  engine::Transform* start = UseCharacter ? partOf(UseCharacter.get(), EmissionStartPoint) : AllPositionStartPoint.get();
  if (!start) {
    DebugLog::LogError(kUnknownStart);
    return;
  }
  engine::Transform* end = TargetCharacter ? partOf(TargetCharacter.get(), EmissionEndPoint) : AllPositionEndPoint.get();
  if (!end) {
    DebugLog::LogError(kUnknownEnd);
    return;
  }
  CinemaDirectorEffectController* effects = Director ? Director->EffectController.get() : nullptr;
  if (!effects) return;
  // The effect is delivered through a callback, possibly after this call has returned. Sharing the
  // slot by shared_ptr lets the callback store the effect for DeleteEffect without holding a
  // pointer to the behaviour; the other values are copied for the same reason.
  auto slot = _effectObject;
  engine::Ref<engine::Transform> endRef(end);
  const auto clip = AnimationClip;
  const auto stopStart = static_cast<float>(StopStartEffectTime), stop = static_cast<float>(StopTime);
  const float landing = LandingTime;
  effects->StartCoroutine(
      effects->CreateEffectEnumerator(EffectType, EffectId, VariationId, SimulationSpace, EffectSpawner, start,
                                      [slot, endRef, clip, stopStart, stop, landing](engine::GameObject* effect) {
                                        *slot = effect;
                                        // The slot has already been written, so a failed creation
                                        // leaves it empty and DeleteEffect then has nothing to
                                        // remove.
                                        if (!effect) return;
                                        if (auto* controller = effect->GetComponent<EffectController>())
                                          controller->PlayEffect(false);
                                        if (clip) EffectAnimationUtility::SetAnimation(effect, clip);
                                        // Both times at zero mean that no pause was authored; a
                                        // single non-zero value is enough to apply one.
                                        if (stopStart != 0 || stop != 0)
                                          ParticleUtility::PauseParticleAnimation(effect, stopStart, stop, clip);
                                        // The destination is read once, when the effect appears.
                                        // The flight takes LandingTime and does not follow a
                                        // target that moves afterwards; if the end transform has
                                        // gone by then, the effect stays where it was created.
                                        if (engine::Transform* to = endRef.get())
                                          engine::tween::Move(effect->transform(), to->position(), landing);
                                      }));
}

// Called from both pause and destroy. Emptying the slot afterwards makes the second call harmless,
// since it finds no effect to delete.
void Character3dMoveEffectPlayableBehaviour::DeleteEffect() {
  engine::GameObject* effect = _effectObject->get();
  CinemaDirectorEffectController* effects = Director ? Director->EffectController.get() : nullptr;
  if (effect && effects) effects->EffectDelete(effect);
  *_effectObject = nullptr;
}

void Character3dMoveEffectPlayableBehaviour::OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  DeleteEffect();
}
void Character3dMoveEffectPlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) { DeleteEffect(); }

// --- transpose

engine::ScriptPlayable<Character3dTransposePlayableBehaviour> Character3dTransposePlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dTransposePlayableBehaviour* b = playable.GetBehaviour();
  const Character3dTransposePlayableClip* clip = GetPlayableClip(owner, timelineClip);
  Character3dInGameBasePresenter* unit = b ? BoundPresenterOf(*b) : nullptr;
  auto* director = dynamic_cast<Ludra::CinemaDirector*>(b ? b->CinemaDirector : nullptr);
  if (!b || !clip || !unit || !director) return playable;
  b->ClipLength = timelineClip.duration;
  // The pose at build time, which the pause callback restores. It can differ from the pose at the
  // clip's start if another clip has moved the unit in between.
  b->OwnTrackStartTransform = MoveWorldSnapshot(unit->transform());
  if (InGameUnitTransformInfo* info = director->_inGameUnitTransformInfo.get()) {
    const int32_t index = director->GetCharacterOrderIndex(unit, UnitSide::Enemy);
    // If no stand is found the snapshot is null, and the destroy callback then leaves the unit
    // where it is.
    b->OwnDefaltTransform = MoveWorldSnapshot(info->GetDefaultPositionTransform(index, Presentation::UnitSideType::Enemy));
  }
  b->TrackCinemaDirector = director;
  b->StartPos = clip->_startPos.ToVector3();
  b->StartPosEnable = clip->_startPosEnable;
  b->EnableResetPosAfterClip = clip->_enableResetPosAfterClip;
  b->EnableResetRotAfterClip = clip->_enableResetRotAfterClip;
  b->AxisXDistanceCurve = clip->_axisXDistanceCurve;
  b->AxisYDistanceCurve = clip->_axisYDistanceCurve;
  b->AxisZDistanceCurve = clip->_axisZDistanceCurve;
  b->AxisXRotationCurve = clip->_axisXRotationCurve;
  b->AxisYRotationCurve = clip->_axisYRotationCurve;
  b->AxisZRotationCurve = clip->_axisZRotationCurve;
  return playable;
}

// Fixes the base pose that every later frame adds to. StartPos replaces only the position; the
// starting angles are always the unit's own.
void Character3dTransposePlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (!unit) return;
  startPosition = StartPosEnable ? StartPos : unit->transform()->position();
  startAngles = unit->transform()->rotation().eulerAngles();
}

void Character3dTransposePlayableBehaviour::OnCharacter3dBaseProcessFrame(engine::Playable playable, const engine::FrameData&,
                                                                          engine::Object*) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  // ClipLength is still 0 when the build returned early, so this also prevents a division by zero.
  if (!unit || ClipLength <= 0) return;
  // The curves are sampled over the clip's normalised time: 0.25 s into a 0.5 s clip reads them at
  // 0.5, so the same curves stretch to fit clips of different lengths.
  const float t = static_cast<float>(playable.GetTime() / ClipLength);
  const engine::Vector3 distance{AxisXDistanceCurve.Evaluate(t), AxisYDistanceCurve.Evaluate(t), AxisZDistanceCurve.Evaluate(t)};
  const engine::Vector3 rotation{AxisXRotationCurve.Evaluate(t), AxisYRotationCurve.Evaluate(t), AxisZRotationCurve.Evaluate(t)};
  // Rotation is written only when the curves give a non-zero angle. A clip that only shifts the
  // position leaves the unit's rotation to whatever else drives it.
  if (rotation.magnitude() > std::numeric_limits<float>::denorm_min())
    unit->transform()->SetRotation(engine::Quaternion::Euler(startAngles + rotation));
  // The offset is added to the recorded start, not to the current position, so skipped or repeated
  // frames do not accumulate. From x = 1 with a curve value of 2 the unit is at x = 3 however many
  // frames came before.
  unit->transform()->SetPosition(startPosition + distance);
}

void Character3dTransposePlayableBehaviour::OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (!unit || !OwnTrackStartTransform) return;
  // Position and rotation are restored independently, each under its own flag, so a clip can leave
  // the unit displaced yet turn it back.
  if (EnableResetPosAfterClip) {
    unit->transform()->SetPosition(OwnTrackStartTransform->position);
    if (TrackCinemaDirector)
      TrackCinemaDirector->SetEnemyCharacterPostionWhenOverdriveAndSingleTarget(
          TrackCinemaDirector->DisableEnemyCharacterPostionOffsetWhenOverdriveAndSingleTarget(), false);
  }
  if (EnableResetRotAfterClip) unit->transform()->SetRotation(OwnTrackStartTransform->rotation);
}

// Ignores the two reset flags: when the playable goes, the unit returns to its default stand, not
// to the pose it had when the timeline was built.
void Character3dTransposePlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (!unit || !OwnDefaltTransform) return;
  unit->transform()->SetPositionAndRotation(OwnDefaltTransform->position, OwnDefaltTransform->rotation);
}

// Ties each track and clip class to the type name it is looked up by. The strings have to match
// the names used in timeline data, so renaming a class does not mean its string may change too.
void RegisterMovePlayableTypes() {
  using engine::TimelineTypes;
  TimelineTypes::RegisterTrack<Character3dMovePlayableTrack>("Character3dMovePlayableTrack");
  TimelineTypes::RegisterClip<Character3dMovePlayableClip>("Character3dMovePlayableClip");
  TimelineTypes::RegisterTrack<Character3dMoveEffectPlayableTrack>("Character3dMoveEffectPlayableTrack");
  TimelineTypes::RegisterClip<Character3dMoveEffectPlayableClip>("Character3dMoveEffectPlayableClip");
  TimelineTypes::RegisterTrack<Character3dTransposePlayableTrack>("Character3dTransposePlayableTrack");
  TimelineTypes::RegisterClip<Character3dTransposePlayableClip>("Character3dTransposePlayableClip");
}

}  // namespace Ludra
