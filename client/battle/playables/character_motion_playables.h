#pragma once
// The battle motion track: plays a motion on the bound unit, can freeze it for a while (its own
// two timers, counted from the clip's start), and when the direction's graph goes returns the
// unit to idle, or tired when the command left it in a static abnormal state.
#include <cstdint>

#include "client/timeline/ludra_playable_bases.h"
#include "engine/records.h"
#include "engine/rx/disposable.h"

namespace Ludra {

class Character3dInGameBasePresenter;
class ICharacter3dBase;

class Character3dMotionPlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  int32_t MotionType = 1012;  // `Idle`
  bool IsMotionBlend = true;
  bool IsEndMotionPause = false;
  double StopStartMotionTime = 0;
  double StopTime = 0;
  bool IsStopMotionEffectPause = false;
  double TilemineClipLength = 0;

  // The unit takes part in the direction and is not held in an abnormal state's own motion
  // (paralysis, sleep, stun).
  static bool IsPlayMotion(Character3dInGameBasePresenter* unit);

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;

 private:
  void DisposeTimers();
  engine::rx::Disposable _stopStartMotionDisposable, _stopMotionTimeDisposable;
};
struct Character3dMotionPlayableClip : LudraPlayableClipBase<Character3dMotionPlayableBehaviour> {
  int32_t MotionType = 1012;
  bool IsMotionBlend = true;
  bool IsEndMotionPause = false;
  double StopStartMotionTime = 0;
  double StopTime = 0;
  bool isStopMotionEffectPause = false;
  // Authoring: the timeline clip holding this asset lasts the unit's motion plus the freeze, cut
  // to milliseconds. Nothing without the timeline clip or the unit, or for a length of 0.
  void UpdateTrackLength(engine::TimelineClip* timelineClip, ICharacter3dBase* unit) const;
  ENGINE_RECORD(Character3dMotionPlayableClip, MotionType, IsMotionBlend, IsEndMotionPause, StopStartMotionTime, StopTime,
                isStopMotionEffectPause)
};
class Character3dMotionPlayableTrack
    : public Character3dBasePlayableTrack<Character3dMotionPlayableClip, Character3dMotionPlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dMotionPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                  engine::GameObject* owner,
                                                                                  engine::TimelineClip& clip) override;
};

void RegisterCharacterMotionPlayableTypes();

}  // namespace Ludra
