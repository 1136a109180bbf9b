/*
 * Plays a character motion for the length of a timeline clip, can freeze it partway, and returns
 * the unit to a resting motion afterwards. The track copies the clip's settings into the
 * behaviour; the play hook starts the motion and up to two timers; the pause hook cancels them and
 * unfreezes the unit; the destroy hook picks Idle or Tired from the command's result. The unit's
 * end-motion-pause flag, set on play and read on destroy, links the two ends.
 */
#include "client/battle/playables/character_motion_playables.h"

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/playables/character_small_playables.h"
#include "client/core/util/safe_math_utility.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/motion_enum.h"
#include "engine/rx/rx.h"

namespace Ludra {

// The base track creates the playable first, and this override then fills in the motion settings.
// If the behaviour or the clip asset is not found, the playable is returned with its defaults.
engine::ScriptPlayable<Character3dMotionPlayableBehaviour> Character3dMotionPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dMotionPlayableBehaviour* b = playable.GetBehaviour();
  const Character3dMotionPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  b->MotionType = clip->MotionType;
  b->IsMotionBlend = clip->IsMotionBlend;
  b->IsEndMotionPause = clip->IsEndMotionPause;
  b->StopStartMotionTime = clip->StopStartMotionTime;
  b->StopTime = clip->StopTime;
  b->IsStopMotionEffectPause = clip->isStopMotionEffectPause;
  // Taken from the timeline clip and not the asset, because the duration belongs to this
  // placement. The play hook compares it with the motion's length.
  b->TilemineClipLength = timelineClip.duration;
  return playable;
}

void Character3dMotionPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (!unit) return;
  const auto motion = static_cast<MotionEnum>(MotionType);
  unit->SetIsEndMotionPause(IsEndMotionPause);
  unit->PlayMotion(motion, IsMotionBlend, nullptr);
  // With both times at 0 there is no freeze, so no timer is made and the motion runs through.
  if (StopStartMotionTime == 0 && StopTime == 0) return;

  // The timers belong to the unit as well (they go with it) and to this behaviour (its clip's
  // end disposes them).
  engine::Ref<Character3dInGameBasePresenter> ref(unit);
  // Copied to a local so the timer callbacks capture neither this nor its fields; they hold just
  // the flag and a unit reference that is checked before use.
  const bool pauseEffects = IsStopMotionEffectPause;
  _stopStartMotionDisposable = engine::rx::Timer(StopStartMotionTime)
                                   .Subscribe([ref, pauseEffects](const int64_t&) {
                                     Character3dInGameBasePresenter* u = ref.get();
                                     if (!u) return;
                                     u->PauseMotion(true);
                                     if (pauseEffects) u->PauseBuiltInParticle();
                                   })
                                   .AddTo(unit);
  // The resume timer exists only if the clip outlasts motion plus stop time. For a 1.25 s motion
  // and a StopTime of 0.25 the limit is 1.5: a 2 s clip gets the timer, a 1.5 s clip does not. A
  // clip sized by UpdateTrackLength equals the limit, so there the pause hook does the unfreezing.
  const double length = Zel::Common::SafeMathUtility::ToRoundDown(3, unit->GetMotionLength(motion) + StopTime);
  if (TilemineClipLength > length) {
    _stopMotionTimeDisposable = engine::rx::Timer(StopTime)
                                    .Subscribe([ref, pauseEffects](const int64_t&) {
                                      Character3dInGameBasePresenter* u = ref.get();
                                      if (!u) return;
                                      u->PauseMotion(false);
                                      if (pauseEffects) u->PlayBuiltInParticle();
                                    })
                                    .AddTo(unit);
  }
}

// Both the pause and the destroy hook call this, so the handles are emptied after disposal and a
// second call finds nothing left to cancel.
void Character3dMotionPlayableBehaviour::DisposeTimers() {
  _stopStartMotionDisposable.Dispose();
  _stopMotionTimeDisposable.Dispose();
  _stopStartMotionDisposable = {};
  _stopMotionTimeDisposable = {};
}

void Character3dMotionPlayableBehaviour::OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  // Cancelled before the unfreeze below; a freeze timer still pending could otherwise stop the
  // unit again after the clip.
  DisposeTimers();
  // The timers are gone either way, but the unit is left holding its last pose when the clip asks
  // for that.
  if (IsEndMotionPause) return;
  if (Character3dInGameBasePresenter* unit = BoundPresenterOf(*this)) {
    unit->PauseMotion(false);
    unit->PlayBuiltInParticle();
  }
}

// Tells whether the destroy hook may change the unit's motion. It refuses without a unit or a
// running direction, and when the latest uncontrollable abnormal status has an entry in the
// abnormal motion table, so that motion is not overwritten by Idle. No such status, or no battle
// data, counts as yes.
bool Character3dMotionPlayableBehaviour::IsPlayMotion(Character3dInGameBasePresenter* unit) {
  Character3dInGameDirectionState* state = unit ? unit->DirectionState() : nullptr;
  if (!state || !state->IsPlayDirection) return false;
  const UnitPtr data = unit->BaseBattleDataModel();
  const UnitStatusPtr abnormal = data ? data->StatusDataGroup.GetLastUncontrollableAbnormal() : nullptr;
  if (!abnormal) return true;
  return EffectResourcePathTable::InBattleDirectionAbnormalMotionDic().count(abnormal->ToAbnormal()) == 0;
}

void Character3dMotionPlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  DisposeTimers();
  Character3dInGameBasePresenter* unit = BoundPresenterOf(*this);
  if (!unit) return;
  auto* director = dynamic_cast<Ludra::CinemaDirector*>(CinemaDirector);
  const CommandResultPtr result = director ? director->UnitDirectionData.OneCommandResultData() : nullptr;
  // Without command effects there is no status change to look up, so the unit simply goes back to
  // Idle.
  if (!result || result->EffectResultList.empty()) {
    unit->PlayMotion(MotionEnum::Idle, IsMotionBlend, nullptr);
    return;
  }
  // The flag is read from the unit and not from this behaviour, so if a later motion clip has set
  // it since, that clip's choice counts.
  if (!unit->IsEndMotionPause() && IsPlayMotion(unit)) {
    bool staticAbnormal = false;
    for (const EffectPtr& effect : result->EffectResultList) {
      if (!effect) continue;
      for (const auto& [target, temp] : effect->StatusTempDic) {
        // Both pointers are compared as the interface type, which is why the unit is cast. Status
        // changes of other targets in the same command are passed over.
        if (!target || target->Character3dInGame().get() != static_cast<ICharacter3dInGameBasePresenter*>(unit)) continue;
        // One static abnormal status in any effect is enough: once the flag is true, later
        // statuses cannot clear it, and the unit rests in Tired instead of Idle.
        for (const UnitStatusPtr& s : temp.AfterStatusList) staticAbnormal = staticAbnormal || (s && s->IsStaticAbnormal());
      }
    }
    unit->PlayMotion(staticAbnormal ? MotionEnum::Tired : MotionEnum::Idle, IsMotionBlend, nullptr);
  }
  // Runs even when the motion above was skipped, so a pose held by IsEndMotionPause is released
  // here at the latest when the command had effects.
  unit->PauseMotion(false);
  unit->PlayBuiltInParticle();
}

void RegisterCharacterMotionPlayableTypes() {
  using engine::TimelineTypes;
  // The names are plain strings, so renaming a class does not change the name it is registered
  // under.
  TimelineTypes::RegisterTrack<Character3dMotionPlayableTrack>("Character3dMotionPlayableTrack");
  TimelineTypes::RegisterClip<Character3dMotionPlayableClip>("Character3dMotionPlayableClip");
}

void Character3dMotionPlayableClip::UpdateTrackLength(engine::TimelineClip* timelineClip, ICharacter3dBase* unit) const {
  if (!timelineClip || !unit) return;
  const double length = unit->GetMotionLength(static_cast<MotionEnum>(MotionType)) + StopTime;
  // A total of 0 leaves the authored duration alone, so the clip does not collapse to nothing.
  if (length == 0) return;
  // Cut down, never up, to milliseconds: a motion of 1.2346 s with a StopTime of 0.5 gives 1.7346,
  // stored as 1.734.
  timelineClip->duration = Zel::Common::SafeMathUtility::ToRoundDown(3, length);
}

}  // namespace Ludra
