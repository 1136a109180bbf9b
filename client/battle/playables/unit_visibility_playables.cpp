/*
 * Switches a unit's 3D object on and off as timeline clips begin and end. The invisible clip hides
 * a living unit that takes part in the direction and shows it again on pause or destruction. The
 * dynamic unit clip works the other way round: it shows its unit at a pose copied from the clip
 * when the playable is created, then hides it. Timelines find these types by the names registered
 * at the end.
 */
#include "client/battle/playables/unit_visibility_playables.h"

#include "client/battle/playables/character_motion_playables.h"
#include "client/battle/playables/move_playables.h"
#include "client/battle/playables/multistage_attack_playables.h"

namespace Ludra {
namespace {
// Mode 10 is not among them, so in that mode the charge effect is left alone.
bool IsOverdriveMode(int32_t mode) { return mode == 1 || mode == 11 || mode == 12; }
}  // namespace

bool Character3dInvisiblePlayableBehaviour::IsSetEnabled3dUnit() const {
  return InGameCharacter3d && !InGameCharacter3d->IsDead() && InGameCharacter3d->IsPlayDirection();
}
void Character3dInvisiblePlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  if (IsSetEnabled3dUnit()) InGameCharacter3d->Set3dObjectEnabled(false);
}
void Character3dInvisiblePlayableBehaviour::OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  // The condition is tested afresh, so a unit that died while hidden is not brought back.
  if (IsSetEnabled3dUnit()) InGameCharacter3d->Set3dObjectEnabled(true);
  // Stands outside the visibility check on purpose of order: a dead unit in mode 1 gets no show
  // call but still has its charge effect suspended.
  if (CinemaDirector && IsOverdriveMode(CinemaDirector->PlayingDirectorMode())) InGameCharacter3d->SuspendChargeEffec();
}
void Character3dInvisiblePlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  // Covers a graph destroyed in mid-clip; after a normal end it merely repeats the show.
  if (IsSetEnabled3dUnit()) InGameCharacter3d->Set3dObjectEnabled(true);
}

void Character3dDynamicUnitLoadPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  InGameCharacter3d->Set3dObjectEnabled(true);
  InGameCharacter3d->SetScenePositionAndEuler(Position, Rotation);
  InGameCharacter3d->SetShadowCastEnabled(false);
}
void Character3dDynamicUnitLoadPlayableBehaviour::OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  // Hides without regard to whether the unit was visible before the clip.
  InGameCharacter3d->Set3dObjectEnabled(false);
}
void Character3dDynamicUnitLoadPlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  InGameCharacter3d->Set3dObjectEnabled(false);
}
engine::ScriptPlayable<Character3dDynamicUnitLoadPlayableBehaviour> Character3dDynamicUnitLoadPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& clip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, clip);
  auto* b = playable.GetBehaviour();
  // The pose is copied by value into this playable. Without a behaviour or clip, the playable is
  // returned as the base made it.
  if (auto* c = GetPlayableClip(owner, clip); b && c) {
    b->Position = c->Position.ToVector3();
    b->Rotation = c->Rotation.ToVector3();
  }
  return playable;
}

void RegisterDirectionPlayableTypes() {
  using engine::TimelineTypes;
  RegisterTimelineBaseTypes();
  // The strings are lookup keys for timeline documents and must stay the same even if a class is
  // renamed.
  TimelineTypes::RegisterTrack<Character3dInvisiblePlayableTrack>("Character3dInvisiblePlayableTrack");
  TimelineTypes::RegisterClip<Character3dInvisiblePlayableClip>("Character3dInvisiblePlayableClip");
  TimelineTypes::RegisterTrack<Character3dDynamicUnitLoadPlayableTrack>("Character3dDynamicUnitLoadPlayableTrack");
  TimelineTypes::RegisterClip<Character3dDynamicUnitLoadPlayableClip>("Character3dDynamicUnitLoadPlayableClip");
  RegisterMultistageAttackPlayableTypes();
  RegisterCharacterMotionPlayableTypes();
  RegisterMovePlayableTypes();
}

}  // namespace Ludra
