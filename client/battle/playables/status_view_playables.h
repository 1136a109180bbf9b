#pragma once
// The status view track: the n-th clip (by start time) shows, on the units it reached, the
// statuses the n-th status effect of the command's result added or dispelled (status effects
// ordered by their option's manage id).
#include <cstdint>
#include <memory>

#include "client/battle/rules/battle_result.h"
#include "client/timeline/ludra_playable_bases.h"
#include "engine/records.h"

namespace Ludra {

class CinemaDirector;

class Character3dStatusViewPlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  Ludra::CinemaDirector* CinemaDirector = nullptr;
  int32_t StatusType = 0;
  int32_t BuffType = -1, DebuffType = -1, AdvantageType = -1, AbnormalType = -1, DispelType = -1;
  EffectPtr SkillStatusResultEffect;
  bool IsOverdriveDirect = false;

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
};
struct Character3dStatusViewPlayableClip : LudraPlayableClipBase<Character3dStatusViewPlayableBehaviour> {
  int32_t StatusType = 0;
  int32_t BuffType = -1, DebuffType = -1, AdvantageType = -1, AbnormalType = -1, DispelType = -1;
  ENGINE_RECORD(Character3dStatusViewPlayableClip, StatusType, BuffType, DebuffType, AdvantageType, AbnormalType, DispelType)
};
class Character3dStatusViewPlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<Character3dStatusViewPlayableClip,
                                                       Character3dStatusViewPlayableBehaviour> {
 public:
  engine::ScriptPlayable<Character3dStatusViewPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                      engine::GameObject* owner,
                                                                                      engine::TimelineClip& clip) override;
  // The clip's index among the track's clips by start time (-1 for a clip not on the track).
  int32_t GetClipIndex(const engine::TimelineClip& clip) const;
  // Of the command result's effects, the status ones (buff, debuff, advantage, abnormal, dispel)
  // ordered by their option's manage id (list order among equal ids); the one at `index`, or none.
  static EffectPtr GetSkillStatusEffect(const InGameOneCommandResultData* result, int32_t index);

 private:
  Ludra::CinemaDirector* _cinemaDirector = nullptr;
};

void RegisterStatusViewPlayableTypes();

}  // namespace Ludra
