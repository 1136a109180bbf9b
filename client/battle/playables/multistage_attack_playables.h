#pragma once
// The multistage attack track of the battle directions: each clip is one attack of the command.
// When the clip starts its behaviour reads the command result the battle handed to the director
// and times over the clip's length what shows the hits: hit reactions and effects, damage, heal
// and SP-boost numbers, the gauge, a camera shake, damage and heal voices, the just-hit signal
// the command direction waits for, and the last-kill effect of a battle-ending blow.
#include <cstdint>
#include <memory>

#include "client/battle/rules/battle_result.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/timeline/ludra_playable_bases.h"
#include "engine/records.h"
#include "engine/rx/disposable.h"

namespace Ludra {

class CinemaDirector;
class Character3dInGameBasePresenter;

// Which hit effect the hits play: the acting unit's weapon genre (`Default`), none, or a genre
// (the numbers are the weapon genre ids of the master data).
enum class AttackTimeLineEnum : int32_t {
  Default = 0,
  None = 1,
  OneHandedSword = 100,
  TwoHandedSword = 101,
  TwoSwordSword = 102,
  OneHandedAx = 103,
  Lance = 104,
  Whip = 105,
  TwoHandedWeapon = 106,
  Fist = 107,
  Nail = 108,
  Tongue = 109,
  Ramming = 110,
  InvisibleHand = 112,
  CrossingOneHandedSword = 114,
  CrossingTwoHandedSword = 115,
  Magic = 200,
  Gun = 201,
  Bow = 202,
  Slingshot = 203,
  Whip2 = 204,
  DrawnSword = 206,
  RaidDragonBreath = 208,
  Beam = 209,
};

// What both members of the family share; each member keeps its own class-wide acting time.
class Character3dMultistageAttackPlayableBehaviourBase : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  // The delay from the last hit of a step to its damage number.
  static constexpr double _showHitAndDamageSeconds = 0.16666666666666666;
  Character3dMultistageAttackPlayableBehaviourBase() = default;
  Character3dMultistageAttackPlayableBehaviourBase(const Character3dMultistageAttackPlayableBehaviourBase& o)
      : LudraCinemaDirectorPlayableBehaviourBase(o), _alive(std::make_shared<bool>(true)) {}
  ~Character3dMultistageAttackPlayableBehaviourBase() override;

  Ludra::CinemaDirector* CinemaDirector = nullptr;
  int32_t CurrentClipIndex = 0;
  float ClipDuration = 0;
  int32_t AttackTimeLineEffectEnum = 0;
  bool IsPlayDamagedNoMotion = false;
  bool IsRotateLock = false;
  bool PlayUnitStatusAfterTimelineEnd = false;
  Ludra::ParticleSystemSimulationSpace ParticleSystemSimulationSpace = Ludra::ParticleSystemSimulationSpace::Non;
  bool IsOnlyOneClip = false;
  int32_t damageClipStartIndex = 0;
  bool isLastAttack = false;

  // The part of a skill's result this clip shows. Hits summed across the effects of one damage
  // run go into copies, so the command result keeps its values; the added hits are marked shown.
  std::shared_ptr<InGameOneEffectResultData> CalcAttackEffectDirection(const InGameOneCommandResultData& result);
  void LastKillEffect(const InGameOneCommandResultData& result);
  void ShakingCameraDirection();

 protected:
  virtual double& PlayMultistageAttackTime() = 0;
  // The disable-status-direct member never gives the just-hit signal.
  virtual bool GivesJustHitSignal() const { return !PlayUnitStatusAfterTimelineEnd; }
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnBasePlayableDestroy(engine::Playable) override;

 private:
  void PlaySkill(const CommandResultPtr& result);
  void PlayNormalAttack(const CommandResultPtr& result);
  void JustHitSignal(const InGameOneCommandResultData& result);
  // The hits of one damaged unit, `count` ticks over the clip; then the damage shown 1/6 s later
  // and, on the last clip, the kill, the signal, the voice and the last kill.
  void ScheduleDamage(const CommandResultPtr& result, const UnitPtr& damagedUnit, const DamageDetailPtr& detail, int32_t count,
                      int32_t shownHits, bool uncontrollable, bool isLastClip, bool hitsUser, bool voiceOnlyOnLastClip,
                      DamageDetailPtr original = nullptr);
  // The command result's hit each summed copy of the last CalcAttackEffectDirection stands for:
  // showing the copy marks that hit shown, so the status direction does not move the gauge for
  // it a second time.
  DamageDetailPtr OriginalOf(const DamageDetailPtr& copy) const;
  std::vector<std::pair<DamageDetailPtr, DamageDetailPtr>> _summedCopies;
  engine::rx::Disposable disposable;
  // False once the behaviour is gone (its timers outlive it).
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class Character3dMultistageAttackPlayableBehaviour : public Character3dMultistageAttackPlayableBehaviourBase {
 public:
  static double _playMultistageAttackTime;

 protected:
  double& PlayMultistageAttackTime() override { return _playMultistageAttackTime; }
};
class Character3dMultistageAttackDisableStatusDirectPlayableBehaviour : public Character3dMultistageAttackPlayableBehaviourBase {
 public:
  static double _playMultistageAttackTime;

 protected:
  double& PlayMultistageAttackTime() override { return _playMultistageAttackTime; }
  bool GivesJustHitSignal() const override { return false; }
};

struct Character3dMultistageAttackPlayableClip : LudraPlayableClipBase<Character3dMultistageAttackPlayableBehaviour> {
  int32_t AttackTimeLineEffectEnum = 0;
  int32_t ParticleSystemSimulationSpace = 0;
  bool IsPlayDamagedNoMotion = false;
  bool IsRotateLock = false;
  bool PlayUnitStatusAfterTimelineEnd = false;
  ENGINE_RECORD(Character3dMultistageAttackPlayableClip, AttackTimeLineEffectEnum, ParticleSystemSimulationSpace,
                IsPlayDamagedNoMotion, IsRotateLock, PlayUnitStatusAfterTimelineEnd)
};
struct Character3dMultistageAttackDisableStatusDirectPlayableClip
    : LudraPlayableClipBase<Character3dMultistageAttackDisableStatusDirectPlayableBehaviour> {
  int32_t AttackTimeLineEffectEnum = 0;
  int32_t ParticleSystemSimulationSpace = 0;
  bool IsPlayDamagedNoMotion = false;
  bool IsRotateLock = false;
  ENGINE_RECORD(Character3dMultistageAttackDisableStatusDirectPlayableClip, AttackTimeLineEffectEnum,
                ParticleSystemSimulationSpace, IsPlayDamagedNoMotion, IsRotateLock)
};

// Both tracks: the behaviour gets the clip's length, the director, the clip's place among the
// track's clips by start time, the clip's fields, and whether it is the track's only clip.
template <class TClip, class TBehaviour>
class Character3dMultistageAttackPlayableTrackBase : public LudraCinemaDirectorPlayableTrackAssetBase<TClip, TBehaviour> {
 public:
  using Base = LudraCinemaDirectorPlayableTrackAssetBase<TClip, TBehaviour>;
  engine::ScriptPlayable<TBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                          engine::TimelineClip& clip) override;
  int32_t GetCurrentClipIndexOrder(const engine::TimelineClip& clip) const;
};

class Character3dMultistageAttackPlayableTrack
    : public Character3dMultistageAttackPlayableTrackBase<Character3dMultistageAttackPlayableClip,
                                                          Character3dMultistageAttackPlayableBehaviour> {};
class Character3dMultistageAttackDisableStatusDirectPlayableTrack
    : public Character3dMultistageAttackPlayableTrackBase<Character3dMultistageAttackDisableStatusDirectPlayableClip,
                                                          Character3dMultistageAttackDisableStatusDirectPlayableBehaviour> {};

void RegisterMultistageAttackPlayableTypes();

}  // namespace Ludra
