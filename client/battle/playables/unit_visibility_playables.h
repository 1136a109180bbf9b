#pragma once
// Direction clips that hide the bound unit for their length, or show a dynamic unit at a fixed
// pose for their length and hide it again afterwards.
#include "engine/math.h"

#include "client/timeline/dynamic_unit_clip.h"
#include "client/timeline/ludra_playable_bases.h"
#include "engine/records.h"

namespace Ludra {

class Character3dInvisiblePlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  // A dead unit, or one whose model is not in the direction, is left as it is.
  bool IsSetEnabled3dUnit() const;

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;
};
struct Character3dInvisiblePlayableClip : LudraPlayableClipBase<Character3dInvisiblePlayableBehaviour> {};
class Character3dInvisiblePlayableTrack
    : public Character3dBasePlayableTrack<Character3dInvisiblePlayableClip, Character3dInvisiblePlayableBehaviour> {};

class Character3dDynamicUnitLoadPlayableBehaviour : public Character3dBasePlayableBehaviour {
 public:
  engine::Vector3 Position{};
  engine::Vector3 Rotation{};

 protected:
  void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnCharacter3dBasePlayableDestroy(engine::Playable) override;
};
// Three floats as timeline documents write them: {"x":..,"y":..,"z":..}.
struct PlayableFloat3 {
  float x = 0, y = 0, z = 0;
  engine::Vector3 ToVector3() const { return {x, y, z}; }
  ENGINE_RECORD(PlayableFloat3, x, y, z)
};
struct Character3dDynamicUnitLoadPlayableClip : LudraPlayableClipBase<Character3dDynamicUnitLoadPlayableBehaviour>,
                                                IDynamicUnitClip {
  PlayableFloat3 Position;
  PlayableFloat3 Rotation;      // Euler angles in degrees
  int32_t UnitVariationId = 0;  // read by the direction's download keys, not by playback
  int32_t DynamicUnitVariationId() const override { return UnitVariationId; }
  ENGINE_RECORD(Character3dDynamicUnitLoadPlayableClip, Position, Rotation, UnitVariationId)
};
class Character3dDynamicUnitLoadPlayableTrack
    : public Character3dBasePlayableTrack<Character3dDynamicUnitLoadPlayableClip, Character3dDynamicUnitLoadPlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dDynamicUnitLoadPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                           engine::GameObject* owner,
                                                                                           engine::TimelineClip& clip) override;
};

// Registers the direction playables' track and clip types by name with the timeline reader.
void RegisterDirectionPlayableTypes();

}  // namespace Ludra
