/*
 * Declares three families of timeline types, each made of a clip, a track and a behaviour. The
 * clip holds authored values, with enums kept as plain int32_t; the track's GetPlayableBehaviour
 * casts and copies them into the behaviour and adds what it looks up on the stage. The behaviour
 * then acts only through its protected callbacks for play, frame, pause and destroy. Its public
 * fields are therefore inputs to be filled before the first callback runs.
 */
#pragma once
// Battle character tracks that move things in a direction: the move track walks or dashes the
// bound unit to a stand position; the move effect track flies an effect from one point to another
// (a projectile); the transpose track offsets the unit by authored curves and puts it back.
#include <cstdint>
#include <memory>

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/battle/playables/cinema_playable_fields.h"
#include "client/timeline/ludra_playable_bases.h"
#include "client/core/util/scene_object_extensions.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/records.h"

namespace Ludra {

class CinemaDirector;
class InGameUnitTransformInfo;
class InGameCommonCameraPresenter;
class CinemaDirectorEffectController;
class Character3dInGameBasePresenter;

struct Character3dMoveDefine {
  // Clips store these numbers, so changing one alters the meaning of existing clips. Player1 to
  // Player4 and Enemy1 to Enemy8 must each stay consecutive, because GetUnitPosition works out the
  // list entry by subtraction: Enemy3 is 10 - 8 + 1 = entry 3.
  enum class MovePoint : int32_t {
    OwnSide = 0,
    OtherSide = 1,
    PlayerSideAll = 2,
    EnemySideAll = 3,
    Player1 = 4,
    Player2 = 5,
    Player3 = 6,
    Player4 = 7,
    Enemy1 = 8,
    Enemy2 = 9,
    Enemy3 = 10,
    Enemy4 = 11,
    Enemy5 = 12,
    Enemy6 = 13,
    Enemy7 = 14,
    Enemy8 = 15,
  };
};

// ---- move ----
class Character3dMovePlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  static constexpr const char* kUnknownMovePoint = "指定したEnumから位置が取得できません";
  // Length of the turn back to the build-time rotation, started when the playable is destroyed and
  // IsOwnMoveRotateInit is set.
  static constexpr float kRotateBackSeconds = 0.2f;
  Character3dMoveDefine::MovePoint EndMovePoint = Character3dMoveDefine::MovePoint::OwnSide;
  InGameUnitTransformInfo* UnitTransformInfo = nullptr;
  // The unit's pose when the playable was built. It answers the OwnSide move point and supplies
  // the rotation to turn back to; while it is null, OwnSide gives the origin and no turn is made.
  std::shared_ptr<Zel::Common::TransformSnapshot> OwnDefaltTransform;
  // A live reference to a stage marker, unlike the snapshot above, so its position is read when
  // the clip starts to play.
  engine::Ref<engine::Transform> OtherDefaltTransform;
  float LookAtSpeed = 0.2f;
  // Clip duration in seconds, used as the length of the move, so the unit arrives as the clip
  // ends.
  double ClipLength = 0;
  engine::Ref<InGameCommonCameraPresenter> CommonCameraPresenter;
  // Signed distance along the line of approach: negative stops short of the target, positive goes
  // past it, and zero ends exactly on it.
  float TargetPointOffset = 0;
  bool IsOwnMoveRotateInit = false;
  bool IsLookAtMovePoint = true;

  // Gives a world position, or the origin when the point cannot be resolved, so a caller cannot
  // tell a failure from a real stand at the origin.
  engine::Vector3 GetUnitPosition(Character3dMoveDefine::MovePoint point) const;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;
};
struct Character3dMovePlayableClip : LudraPlayableClipBase<Character3dMovePlayableBehaviour> {
  int32_t EndMovePoint = 0;
  float LookAtSpeed = 0.2f;
  float TargetPointOffset = 0;
  bool IsOwnMoveRotateInit = false;
  bool IsLookAtMovePoint = true;
  // Only fields listed here belong to the record, so a new authored field has to be added to this
  // list as well as declared.
  ENGINE_RECORD(Character3dMovePlayableClip, EndMovePoint, LookAtSpeed, TargetPointOffset, IsOwnMoveRotateInit, IsLookAtMovePoint)
};
class Character3dMovePlayableTrack
    : public Character3dBasePlayableTrack<Character3dMovePlayableClip, Character3dMovePlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dMovePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                engine::GameObject* owner,
                                                                                engine::TimelineClip& clip) override;
};

// ---- move effect ----
struct Character3dMoveEffectTarget {
  // Also stored in clips as numbers. The single-unit ranges must stay consecutive, because
  // GetTargetUnit subtracts the first entry to get a zero-based index: Other3 is 8 - 6 = index 2.
  enum class EffectTarget : int32_t {
    OwnSide = 0,
    Own1 = 1,
    Own2 = 2,
    Own3 = 3,
    Own4 = 4,
    OtherSide = 5,
    Other1 = 6,
    Other2 = 7,
    Other3 = 8,
    Other4 = 9,
    OwnSideAll = 10,
    OtherSideAll = 11,
  };
};
class Character3dMoveEffectPlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  static constexpr const char* kUnknownStart = "エフェクトの開始位置の情報不明です";
  static constexpr const char* kUnknownEnd = "エフェクトの終了位置の情報不明です";
  static constexpr const char* kUnknownAllPosition = "指定された全体位置が取得できません";
  Ludra::EffectType EffectType = Ludra::EffectType::Normal;
  int32_t EffectId = 0, VariationId = 0;
  // Flight time of the effect, counted from the moment it has been created and not from the clip's
  // start.
  float LandingTime = 1;
  // Set only when the matching target names a single unit. When one of them is set it takes
  // precedence over the AllPosition point for that end.
  engine::Ref<Character3dInGameBasePresenter> UseCharacter, TargetCharacter;
  Ludra::EmissionPoint EmissionStartPoint = Ludra::EmissionPoint::Body, EmissionEndPoint = Ludra::EmissionPoint::Body;
  std::shared_ptr<engine::AnimationClip> AnimationClip;
  engine::Ref<engine::Transform> AllPositionStartPoint, AllPositionEndPoint;
  bool IsRotateEmissionLock = false;
  Ludra::CinemaDirector* Director = nullptr;
  Ludra::ParticleSystemSimulationSpace SimulationSpace = Ludra::ParticleSystemSimulationSpace::Non;
  Ludra::Spawner EffectSpawner = Ludra::Spawner::Non;
  // Passed on to the particle pause; when both are zero the effect plays without one.
  double StopStartEffectTime = 0, StopTime = 0;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;

 private:
  void DeleteEffect();
  // Held through a shared_ptr because the creation callback keeps a copy and may run later than
  // the play call that started it. The inner reference is empty until an effect has been created
  // and again after DeleteEffect.
  std::shared_ptr<engine::Ref<engine::GameObject>> _effectObject = std::make_shared<engine::Ref<engine::GameObject>>();
};
struct Character3dMoveEffectPlayableClip : LudraPlayableClipBase<Character3dMoveEffectPlayableBehaviour> {
  int32_t EffectType = 1, EffectId = 0, VariationId = 0;
  float LandingTime = 1;
  // EffectTarget values. The two "all" values select a side centre, and then the emission point
  // for that end is not used.
  int32_t EffectStartTarget = 0, EffectEndTarget = 0;
  int32_t EmissionStartPoint = 0, EmissionEndPoint = 0;
  std::shared_ptr<engine::AnimationClip> AnimationClip;  // set by code
  bool IsRotateEmissionLock = false;
  int32_t ParticleSystemSimulationSpace = 0;
  double StopStartEffectTime = 0, StopTime = 0;
  // AnimationClip is left out of the list because it is set by code and not read from a document.
  ENGINE_RECORD(Character3dMoveEffectPlayableClip, EffectType, EffectId, VariationId, LandingTime, EffectStartTarget,
                EffectEndTarget, EmissionStartPoint, EmissionEndPoint, IsRotateEmissionLock, ParticleSystemSimulationSpace,
                StopStartEffectTime, StopTime)
};
class Character3dMoveEffectPlayableTrack
    : public Character3dBasePlayableTrack<Character3dMoveEffectPlayableClip, Character3dMoveEffectPlayableBehaviour> {
 public:
  // The unit a single effect target names: the director's sortie unit of the direction's user
  // or target side; none for the "all" targets or without a director.
  static Character3dInGameBasePresenter* GetTargetUnit(CinemaDirector* director, int32_t effectTarget);
  // The stage's side centre an "all" target names, whichever side acts; other targets are logged
  // and give none.
  static engine::Transform* GetAllPostion(const CinemaDirector* director, int32_t effectTarget);
  engine::ScriptPlayable<Character3dMoveEffectPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                      engine::GameObject* owner,
                                                                                      engine::TimelineClip& clip) override;
};

// ---- transpose ----
class Character3dTransposePlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  // Two separate ways back: the first is the pose at build, used when the clip pauses; the second
  // is the unit's default stand, used when the playable is destroyed.
  std::shared_ptr<Zel::Common::TransformSnapshot> OwnTrackStartTransform, OwnDefaltTransform;
  double ClipLength = 0;
  // When false, StartPos is ignored and the offsets start from wherever the unit stands as the
  // clip begins to play.
  bool StartPosEnable = false;
  engine::Vector3 StartPos{0, 0, 0};
  bool EnableResetPosAfterClip = true;
  // Offsets from the start position, one curve per world axis, sampled at clip time divided by
  // ClipLength.
  engine::AnimationCurve AxisXDistanceCurve, AxisYDistanceCurve, AxisZDistanceCurve;
  bool EnableResetRotAfterClip = true;
  // Euler angles added to startAngles. While all three give zero, the rotation is not written at
  // all.
  engine::AnimationCurve AxisXRotationCurve, AxisYRotationCurve, AxisZRotationCurve;
  // Working state recorded by the play callback and read on every frame, so play has to run before
  // the first frame is processed.
  engine::Vector3 startPosition{0, 0, 0}, startAngles{0, 0, 0};
  Ludra::CinemaDirector* TrackCinemaDirector = nullptr;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;
};
struct Character3dTransposePlayableClip : LudraPlayableClipBase<Character3dTransposePlayableBehaviour> {
  bool _startPosEnable = false;
  PlayableVector3 _startPos;
  bool _enableResetPosAfterClip = true;
  bool _enableResetRotAfterClip = true;
  // Set by code (timeline documents carry no curves).
  engine::AnimationCurve _axisXDistanceCurve, _axisYDistanceCurve, _axisZDistanceCurve;
  engine::AnimationCurve _axisXRotationCurve, _axisYRotationCurve, _axisZRotationCurve;
  ENGINE_RECORD(Character3dTransposePlayableClip, _startPosEnable, _startPos, _enableResetPosAfterClip, _enableResetRotAfterClip)
};
class Character3dTransposePlayableTrack
    : public Character3dBasePlayableTrack<Character3dTransposePlayableClip, Character3dTransposePlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dTransposePlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                     engine::GameObject* owner,
                                                                                     engine::TimelineClip& clip) override;
};

// Has to run before a timeline that uses these tracks and clips is looked up by type name.
void RegisterMovePlayableTypes();

}  // namespace Ludra
