/*
 * Plays back the hits, heals and SP boosts of a finished battle command in step with a timeline.
 * The track fills each behaviour with its clip's settings and its place by start time. When the
 * clip starts, the behaviour reads the command result from the director and takes either the
 * normal attack path or the skill path, where the skill path first works out which portion of the
 * result belongs to this clip. Both paths hand damage to one scheduler built on tween timers.
 * Those timers can outlive the behaviour, so their callbacks work on copied values and on
 * references they check before use. `HasShowed` on the damage details is the shared state that
 * keeps a hit from moving the gauge twice.
 */
#include "client/battle/playables/multistage_attack_playables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/unit_furniture.h"
#include "client/battle/director/cinema_director.h"
#include "client/core/log/debug_log.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/rx/rx.h"
#include "engine/tween/tween.h"

namespace Ludra {

using Zel::Common::DebugLog;

// One value per class, shared by all behaviours of that class. As the two classes keep separate
// values, a clip of one never blocks a clip of the other that starts at the same time.
double Character3dMultistageAttackPlayableBehaviour::_playMultistageAttackTime = -1;
double Character3dMultistageAttackDisableStatusDirectPlayableBehaviour::_playMultistageAttackTime = -1;

namespace {

// Gives null for a null unit and for a unit whose in-game character is not of this presenter type;
// callers skip such units. The pointer is not owned, so anything that runs later wraps it in an
// `engine::Ref` first.
Character3dInGameBasePresenter* MultistagePresenterOf(const UnitPtr& unit) {
  return unit ? dynamic_cast<Character3dInGameBasePresenter*>(unit->Character3dInGame().get()) : nullptr;
}

// n ticks every `interval` seconds on the tween clock (an int tween looped n times), then `end`
// right after the last. Not tied to the clip: it runs to its end.
void StartTickTimer(int32_t n, float interval, std::function<void()> tick, std::function<void()> end) {
  // With nothing to count, `end` runs at once, inside this call, and `tick` never runs.
  if (n <= 0) {
    if (end) end();
    return;
  }
  // The number itself is never used; the tween only serves as a clock. Getter and setter share it
  // through the pointer, which keeps it alive as long as the tween holds them.
  auto value = std::make_shared<int32_t>(0);
  engine::tween::To([value] { return *value; }, [value](int32_t v) { *value = v; }, 0, interval)
      .SetLoops(n)
      .OnStepComplete(std::move(tick))
      .OnComplete(std::move(end));
}

// A null unit is never contained, even if the list holds a null entry. The protector check below
// relies on this.
bool Contains(const UnitList& list, const UnitPtr& unit) {
  return unit && std::find(list.begin(), list.end(), unit) != list.end();
}

// The unit's statuses after the effect hold a static abnormal state (sleep, paralysis, stun).
bool IsUncontrollableAfter(const InGameOneEffectResultData* effect, const UnitPtr& unit) {
  // A missing effect, or one with no entry for the unit, counts as controllable.
  if (!effect) return false;
  for (const auto& [u, temp] : effect->StatusTempDic) {
    if (u != unit) continue;
    for (const UnitStatusPtr& s : temp.AfterStatusList)
      if (s && s->UnitStatus == UnitStatusType::Abnormal && s->IsStaticAbnormal()) return true;
  }
  return false;
}

// Enemies and player models without a unit give 0, the same number as
// `AttackTimeLineEnum::Default`, so the hit effect then stays at the default.
int32_t WeaponGenreOf(const UnitPtr& unit) {
  auto player = std::dynamic_pointer_cast<PlayerBattleDataModel>(unit);
  return player && player->Unit() ? player->Unit()->WeaponGenreId : 0;
}

// Tells the acting unit's presenter that the decisive hit has landed. `gives` carries the
// behaviour's own choice, passed in as a value so that timer callbacks can call this after the
// behaviour is gone.
void GiveJustHitSignal(bool gives, const InGameOneCommandResultData& result) {
  if (!gives) return;
  // While a protection is active the signal is held back unless the protector is among the dead. A
  // missing protector counts as not dead, so no signal is given then either.
  if (result.ProtectionInfo.ProtectionActive) {
    const UnitPtr protector = result.ProtectionInfo.Protector ? result.ProtectionInfo.Protector->Target : nullptr;
    if (!Contains(result.DeadUnitList(), protector)) return;
  }
  if (auto* user = dynamic_cast<Character3dInGameBasePresenter*>(result.UsedUnit().get())) user->OnJustHitGameCommandListener();
}

// Needs the enemy side wiped out and the wave of the previous turn to be the quest's last: with 3
// waves it starts when `PrevTurnWave` is 3, not 2. A director without a progress source starts
// nothing.
void StartLastKillEffect(CinemaDirector* director, const InGameOneCommandResultData& result) {
  if (result.AnnihilationInfo != InGameOneCommandResultData::AnnihilationInfoType::EnemyAnnihilation) return;
  if (!director || !director->ProgressSource) return;
  const InGameDirectionProgress progress = director->ProgressSource();
  if (progress.QuestMaxWave != progress.PrevTurnWave) return;
  director->StartCoroutine(director->LastKillEffectEnumerator(progress.IsBossWave));
}

void ShakeCamera(CinemaDirector* director) {
  if (director) director->PlayCameraEffectForClip(InGameCameraEffectView::EffectType::ShakeViolently);
}

}  // namespace

// --- the track

template <class TClip, class TBehaviour>
int32_t Character3dMultistageAttackPlayableTrackBase<TClip, TBehaviour>::GetCurrentClipIndexOrder(
    const engine::TimelineClip& clip) const {
  // Sorts pointers and leaves the track's own list untouched. Clips added with starts 0.5, 0.1 and
  // 0.9 get the indexes 1, 0 and 2; equal starts keep the track's order.
  std::vector<const engine::TimelineClip*> sorted;
  for (const auto& c : this->clips()) sorted.push_back(&c);
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->start < b->start; });
  // Clips are matched by address, so the argument must be the track's own element. A copy with
  // equal values gives -1.
  for (size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i] == &clip) return static_cast<int32_t>(i);
  return -1;
}

// Lets the base create the playable, then copies in everything the behaviour needs at play time.
// Without an owner that carries a `CinemaDirector` the behaviour is still made, but does nothing
// when it plays.
template <class TClip, class TBehaviour>
engine::ScriptPlayable<TBehaviour> Character3dMultistageAttackPlayableTrackBase<TClip, TBehaviour>::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Base::GetPlayableBehaviour(graph, owner, timelineClip);
  TBehaviour* b = playable.GetBehaviour();
  if (!b) return playable;
  b->ClipDuration = static_cast<float>(timelineClip.duration);
  b->CinemaDirector = owner ? owner->GetComponent<Ludra::CinemaDirector>() : nullptr;
  b->CurrentClipIndex = GetCurrentClipIndexOrder(timelineClip);
  // Without a clip asset these fields keep the defaults of the behaviour.
  if (const TClip* clip = this->GetPlayableClip(owner, timelineClip)) {
    b->AttackTimeLineEffectEnum = clip->AttackTimeLineEffectEnum;
    b->ParticleSystemSimulationSpace = static_cast<Ludra::ParticleSystemSimulationSpace>(clip->ParticleSystemSimulationSpace);
    b->IsPlayDamagedNoMotion = clip->IsPlayDamagedNoMotion;
    b->IsRotateLock = clip->IsRotateLock;
    // Only one of the two clip types has this field. The check is made at compile time, so the
    // same template also builds for the type without it.
    if constexpr (requires { clip->PlayUnitStatusAfterTimelineEnd; })
      b->PlayUnitStatusAfterTimelineEnd = clip->PlayUnitStatusAfterTimelineEnd;
  }
  // Lets a lone clip gather the SP boosts of the whole command, since no other clip of the track
  // could show them.
  b->IsOnlyOneClip = this->clips().size() == 1;
  return playable;
}

// The template's members are defined in this source file, so other sources can link only against
// the pairs instantiated here. A new pair of clip and behaviour needs its own line.
template class Character3dMultistageAttackPlayableTrackBase<Character3dMultistageAttackPlayableClip,
                                                            Character3dMultistageAttackPlayableBehaviour>;
template class Character3dMultistageAttackPlayableTrackBase<Character3dMultistageAttackDisableStatusDirectPlayableClip,
                                                            Character3dMultistageAttackDisableStatusDirectPlayableBehaviour>;

// --- the behaviour

void Character3dMultistageAttackPlayableBehaviourBase::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Ludra::CinemaDirector* director = CinemaDirector;
  if (!director) return;
  // Of the behaviours of this class that start at one director time, only the first acts.
  const double now = director->GetPlayingPlayableDirectorTime();
  // The time is stored before the result is looked at, so a second behaviour at the same time is
  // turned away even if the first finds nothing to show.
  if (now == PlayMultistageAttackTime()) return;
  PlayMultistageAttackTime() = now;

  const InGameCommandDirectionData& data = director->UnitDirectionData;
  // The default is resolved only now because the acting unit is not known when the track builds
  // the behaviour. The result overwrites the field and is what the hit callbacks later copy.
  if (AttackTimeLineEffectEnum == static_cast<int32_t>(AttackTimeLineEnum::Default)) {
    Character3dInGameBasePresenter* user = director->GetSideCurrentSortieUnit(data.UseUnitSideType());
    AttackTimeLineEffectEnum = user ? WeaponGenreOf(user->BaseBattleDataModel()) : 0;
  }
  const CommandResultPtr& result = data.OneCommandResultData();
  if (!result || !result->CommandData) return;
  // Any command type other than `Normal` is shown as a skill. A normal command shows hits only in
  // `Attack` mode, so `Guard`, for one, shows nothing.
  if (result->CommandData->CommandType != CommandTypeEnum::Normal)
    PlaySkill(result);
  else if (result->CommandData->Mode == CommandMode::Attack)
    PlayNormalAttack(result);
}

void Character3dMultistageAttackPlayableBehaviourBase::OnBasePlayableDestroy(engine::Playable) {
  // Clearing the time lets the same timeline act again when it is replayed from the same moment.
  PlayMultistageAttackTime() = -1;
  // Drops the damage number held here if its delay is still running.
  disposable.Dispose();
}

void Character3dMultistageAttackPlayableBehaviourBase::JustHitSignal(const InGameOneCommandResultData& result) {
  GiveJustHitSignal(GivesJustHitSignal(), result);
}

void Character3dMultistageAttackPlayableBehaviourBase::LastKillEffect(const InGameOneCommandResultData& result) {
  StartLastKillEffect(CinemaDirector, result);
}

void Character3dMultistageAttackPlayableBehaviourBase::ShakingCameraDirection() { ShakeCamera(CinemaDirector); }

// Timer callbacks share this flag and look at it before they write to the behaviour. The copy
// constructor gives each copy a flag of its own, so destroying one copy does not cut off another.
Character3dMultistageAttackPlayableBehaviourBase::~Character3dMultistageAttackPlayableBehaviourBase() { *_alive = false; }

// `count` is the number of hit reactions played, `shownHits` the hit number displayed with the
// damage; normal attacks pass different values for them. Both callers pass a `count` of at least
// 1. `hitsUser` marks damage a skill does to its own user, which gets no hit reaction, signal or
// last-kill effect.
void Character3dMultistageAttackPlayableBehaviourBase::ScheduleDamage(const std::shared_ptr<InGameOneCommandResultData>& result,
                                                                      const UnitPtr& damagedUnit, const DamageDetailPtr& detail,
                                                                      int32_t count, int32_t shownHits, bool uncontrollable,
                                                                      bool isLastClip, bool hitsUser, bool voiceOnlyOnLastClip,
                                                                      DamageDetailPtr original) {
  Character3dInGameBasePresenter* damagedPresenter = MultistagePresenterOf(damagedUnit);
  if (!damagedPresenter || !detail) return;
  engine::Ref<Character3dInGameBasePresenter> damaged(damagedPresenter);
  const bool crit = detail->IsCritical, weak = detail->IsWeak(), curse = detail->IsCurse;
  const int32_t timeLine = AttackTimeLineEffectEnum;
  const auto space = ParticleSystemSimulationSpace;
  const bool noMotion = IsPlayDamagedNoMotion;
  const bool rotateLock = IsRotateLock;
  // Dividing by one more than the count leaves a free interval after the last hit. A clip of 0.8 s
  // with 3 hits gives 0.2 s: hits at 0.2, 0.4 and 0.6 s.
  const float interval = ClipDuration / static_cast<float>(count + 1);
  // Holds copies of the clip's settings instead of `this`, as it may run after the behaviour is
  // gone. The unit is looked up anew at each hit for the same reason.
  auto tick = [damaged, hitsUser, crit, uncontrollable, timeLine, space, noMotion, rotateLock] {
    Character3dInGameBasePresenter* d = damaged.get();
    if (!d) return;
    if (!noMotion) d->PauseMotion(false);
    if (!hitsUser) d->StartCoroutine(d->DamageHitEnumerator(crit, uncontrollable, timeLine, space, !noMotion, rotateLock));
  };
  // The behaviour may be gone when the last tick comes (the timer outlives the clip): what the
  // end needs is copied, and the pending display it starts is kept on the behaviour only while
  // the behaviour is still there.
  auto* self = this;
  std::shared_ptr<bool> alive = _alive;
  engine::Ref<Ludra::CinemaDirector> director(CinemaDirector);
  const bool givesSignal = GivesJustHitSignal();
  auto end = [self, alive, director, givesSignal, result, damaged, damagedUnit, detail, original, shownHits, crit, weak, curse,
              isLastClip, hitsUser, voiceOnlyOnLastClip] {
    Character3dInGameBasePresenter* d = damaged.get();
    if (!d) return;
    if (weak) d->StartCoroutine(d->WeakKillerEnumerator());
    if (crit || weak) ShakeCamera(director.get());
    engine::rx::Disposable pending =
        engine::rx::Timer(_showHitAndDamageSeconds)
            .Subscribe([damaged, detail, original, shownHits, crit, curse](const int64_t&) {
              Character3dInGameBasePresenter* u = damaged.get();
              if (!u) return;
              u->StartCoroutine(u->ShowHitAndDamageEnumerator(shownHits, detail->Damage, crit, curse));
              // The number is shown either way, but the gauge moves only once per detail. For a
              // summed copy the command result's own hit is marked too; normal attacks pass no
              // original because they work on that hit directly.
              if (!detail->HasShowed) {
                detail->HasShowed = true;
                if (original) original->HasShowed = true;
                if (u->HpSpGaugePresenter) u->StartCoroutine(u->HpSpGaugePresenter->DamageValueEnumerator(detail->Damage));
              }
            });
    if (*alive) self->disposable = pending;
    // A guarding unit stays silent when hit, except on the last clip if the blow kills it.
    const bool guarding = damagedUnit->CurrentTurnMode == CommandMode::Guard;
    if (isLastClip && !hitsUser) {
      const bool killed = Contains(result->DeadUnitList(), damagedUnit);
      // The signal, the voice and the last-kill effect wait for the last clip, so earlier clips
      // cannot release the command direction or end the battle scene too soon.
      GiveJustHitSignal(givesSignal, *result);
      if (!guarding || killed) d->PlayDamagedVoice(crit, killed);
      StartLastKillEffect(director.get(), *result);
    } else if (!voiceOnlyOnLastClip && !guarding) {
      // Reached by skills on earlier clips and on damage to their own user. Normal attacks ask for
      // the voice on the last clip only.
      d->PlayDamagedVoice(crit, false);
    }
  };
  StartTickTimer(count, interval, std::move(tick), std::move(end));
}

void Character3dMultistageAttackPlayableBehaviourBase::PlayNormalAttack(const CommandResultPtr& result) {
  if (result->EffectResultList.empty() || !result->EffectResultList.front()) return;
  const InGameOneEffectResultData& first = *result->EffectResultList.front();
  for (const UnitDamageData& u : first.DamageUnitDataList) {
    // A unit with fewer hits than this clip's swing shows nothing for it.
    if (CurrentClipIndex < 0 || static_cast<size_t>(CurrentClipIndex) >= u.DamageList.size()) continue;
    // This is the command result's own detail, not a copy, so marking it shown reaches the result
    // directly.
    const DamageDetailPtr& detail = u.DamageList[static_cast<size_t>(CurrentClipIndex)].DamageData;
    if (!detail) continue;
    Character3dInGameBasePresenter* damaged = MultistagePresenterOf(u.DamagedUnit);
    if (!damaged) continue;
    if (detail->IsAvoided) {
      damaged->StartCoroutine(damaged->ShowAvoidedEnumerator());
      continue;
    }
    const int32_t c = static_cast<int32_t>(u.DamageList.size());
    // Counted per unit: for a unit with 3 hits the clip with index 2 is the last, for one with 2
    // hits it is index 1.
    const bool isLastClip = c == CurrentClipIndex + 1;
    ScheduleDamage(result, u.DamagedUnit, detail, c, detail->MultiStageCount, IsUncontrollableAfter(&first, u.DamagedUnit),
                   isLastClip, false, true);
  }
}

void Character3dMultistageAttackPlayableBehaviourBase::PlaySkill(const CommandResultPtr& result) {
  const UnitPtr userModel = result->UsedUnitBattleModel();
  // Must come before the damage loop: the call also sets `isLastAttack` and the list that
  // `OriginalOf` searches.
  const std::shared_ptr<InGameOneEffectResultData> portion = CalcAttackEffectDirection(*result);
  // Whether a unit ends up unable to act is read from the last effect, whose statuses stand at the
  // end of the command.
  const InGameOneEffectResultData* last = result->EffectResultList.empty() ? nullptr : result->EffectResultList.back().get();
  const size_t n = portion->DamageUnitDataList.size();
  for (size_t k = 0; k < n; ++k) {
    const UnitDamageData& u = portion->DamageUnitDataList[k];
    if (u.DamageList.empty() || !u.DamageList[0].DamageData) continue;
    const DamageDetailPtr& detail = u.DamageList[0].DamageData;
    Character3dInGameBasePresenter* damaged = MultistagePresenterOf(u.DamagedUnit);
    // On the last attack only the final unit of the portion counts: with 3 units that is k = 2.
    // The signal and the last-kill effect are thus given at most once per clip, not once per unit.
    const bool isLastClip = n == 1 ? isLastAttack : (isLastAttack && k == n - 1);
    DebugLog::LogWarning(std::string("isLastClip:") + (isLastClip ? "True" : "False"));
    if (!damaged) continue;
    const bool hitsUser = u.DamagedUnit == userModel;
    if (detail->IsAvoided) {
      damaged->StartCoroutine(damaged->ShowAvoidedEnumerator());
      // An avoided hit starts no tick timer, so the closing steps the timer would have done are
      // done here. The command direction would otherwise wait for a signal that never comes.
      if (isLastClip && !hitsUser) {
        JustHitSignal(*result);
        if (Contains(result->DeadUnitList(), u.DamagedUnit)) damaged->PlayDamagedVoice(false, true);
        LastKillEffect(*result);
      }
      continue;
    }
    // A stage count of 0 still plays one hit reaction and shows one hit.
    const int32_t count = std::max(detail->MultiStageCount, 1);
    ScheduleDamage(result, u.DamagedUnit, detail, count, count, IsUncontrollableAfter(last, u.DamagedUnit), isLastClip, hitsUser,
                   false, OriginalOf(detail));
  }

  // Each unit's heals are shown as one total, timed like hits. Heals of 100 and 150 in a clip of
  // 0.9 s give steps of 0.3 s, so 250 appears at 0.6 s.
  for (const HealData& h : portion->HealUnitDataList) {
    Character3dInGameBasePresenter* healedPresenter = MultistagePresenterOf(h.HealedUnit);
    if (!healedPresenter) continue;
    engine::Ref<Character3dInGameBasePresenter> healed(healedPresenter);
    int64_t total = 0;
    for (int64_t v : h.HealList) total += v;
    const int32_t m = static_cast<int32_t>(h.HealList.size());
    const bool isUser = h.HealedUnit == userModel;
    auto player = std::dynamic_pointer_cast<PlayerBattleDataModel>(h.HealedUnit);
    const int32_t characterId = player && player->Unit() ? player->Unit()->CharacterId : 0;
    const int32_t voiceType = player && player->Unit() ? player->Unit()->VoiceType : 0;
    StartTickTimer(
        m, ClipDuration / static_cast<float>(m + 1), [] {},
        [healed, total, isUser, characterId, voiceType] {
          Character3dInGameBasePresenter* u = healed.get();
          if (!u) return;
          // Without a sound manager the number still appears. The user healing itself gets the
          // heal sound but no voice.
          if (LudraSoundManager::Exist()) {
            if (!isUser)
              LudraSoundManager::Instance()->PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Recover_01, characterId, voiceType);
            LudraSoundManager::Instance()->PlaySeInGame(SeDefine::InGame::Heal);
          }
          u->StartCoroutine(u->ShowHealCountEnumerator(total, false));
        });
  }

  // Timed like the heals, but without sound. Entries without values were left out when the portion
  // was built, so there is at least one step.
  for (const SpBoostData& s : portion->SpBoostUnits) {
    Character3dInGameBasePresenter* boostedPresenter = MultistagePresenterOf(s.BoostedUnit);
    if (!boostedPresenter) continue;
    engine::Ref<Character3dInGameBasePresenter> boosted(boostedPresenter);
    int32_t total = 0;
    for (int32_t v : s.Values) total += v;
    const int32_t m = static_cast<int32_t>(s.Values.size());
    StartTickTimer(
        m, ClipDuration / static_cast<float>(m + 1), [] {},
        [boosted, total] {
          if (Character3dInGameBasePresenter* u = boosted.get()) u->StartCoroutine(u->ShowSpBoostCountEnumerator(total));
        });
  }
}

// Finds the skill option this clip stands for and collects what to show for it. Never returns
// null: a command without a skill, or a clip index beyond what the options account for, gives an
// empty portion. Also updates `damageClipStartIndex`, `isLastAttack` and `_summedCopies`.
std::shared_ptr<InGameOneEffectResultData> Character3dMultistageAttackPlayableBehaviourBase::CalcAttackEffectDirection(
    const InGameOneCommandResultData& result) {
  auto portion = std::make_shared<InGameOneEffectResultData>();
  // Cleared before any early return, so no pair from a former call can be found.
  _summedCopies.clear();
  const BattleSkillPtr skill = result.CommandData ? result.CommandData->SkillData : nullptr;
  if (!skill) return portion;
  // The index into this list is also used on `EffectResultList`, so option k and result k must
  // belong together, for the element burst's list as well.
  const SkillOptionList* options = &skill->OptionList();
  const auto primary = skill->PrimaryOption();
  if (primary && primary->EffectParameter() &&
      primary->EffectParameter()->EffectParamType() == SkillEnum::EffectParamType::ElementBurst &&
      result.ElementBurstEffectiveSkill)
    options = &result.ElementBurstEffectiveSkill->OptionList();

  // 2. The walk: a running clip count, one damage run open at a time.
  int32_t i = 0;
  // `i` is the number of clips used up so far. Damage on the enemy with `AttackCount` 3 followed
  // by an HP heal takes it to 3, then 4: clips 0 to 2 show the damage, clip 3 the heal.
  bool runOpen = false, runAtUser = false;
  int32_t runHitCount = 0;
  std::optional<size_t> clipOption;
  for (size_t k = 0; k < options->size(); ++k) {
    const auto& option = (*options)[k];
    const SkillEffectParameterBase* param = option ? option->EffectParameter().get() : nullptr;
    if (!param) continue;
    const auto type = param->EffectParamType();
    if (type == SkillEnum::EffectParamType::Damage) {
      // Further damage options in an open run add no clips; their hits are summed into the run's
      // clips. Two enemy damage options of 3 hits each take 3 clips, not 6.
      if (!runOpen) {
        runOpen = true;
        damageClipStartIndex = i;
        const SkillEnum::Target target = param->Target();
        if (target == SkillEnum::Target::Enemy) {
          const EffectPtr& effect = k < result.EffectResultList.size() ? result.EffectResultList[k] : nullptr;
          runHitCount = effect ? effect->AttackCount : 0;
        } else {
          // Damage aimed at anything but `Enemy` takes a single clip, whatever its hit count.
          runHitCount = 1;
        }
        i += runHitCount;
        runAtUser = target == SkillEnum::Target::MySelf;
      }
    } else if (auto recover = param->ToActiveRecover(); recover && (recover->HealType() == SkillEnum::HealType::Hp ||
                                                                    recover->HealType() == SkillEnum::HealType::SpBoost)) {
      i += 1;
    }
    // Damage to the user closes its run at once, so the next damage option opens a run with its
    // own start and length.
    if (runOpen && runAtUser) runOpen = false;
    // The first option that takes the count past this clip's index owns the clip.
    if (CurrentClipIndex < i) {
      clipOption = k;
      break;
    }
  }
  if (!clipOption || *clipOption >= result.EffectResultList.size() || !result.EffectResultList[*clipOption]) return portion;
  const InGameOneEffectResultData& item = *result.EffectResultList[*clipOption];
  const UnitPtr user = result.UsedUnitBattleModel();

  // 3. Damage.
  if (runAtUser) {
    // Handed on without copying, so showing this damage marks the command result's hits directly
    // and `OriginalOf` finds nothing for them.
    portion->DamageUnitDataList = item.DamageUnitDataList;
  } else if (!item.DamageUnitDataList.empty()) {
    // The clip's place within its run. In a run of 3 hits that starts at clip 1, clip 3 gives h =
    // 2, and 3 == 2 + 1 makes it the last attack.
    const int32_t h = CurrentClipIndex - damageClipStartIndex;
    isLastAttack = runHitCount == h + 1;
    // Goes through all effects of the command, not just the one picked above, so that hits landing
    // in the same clip add up.
    for (const EffectPtr& effect : result.EffectResultList) {
      if (!effect || effect->DamageUnitDataList.empty()) continue;
      const bool onUser = std::any_of(effect->DamageUnitDataList.begin(), effect->DamageUnitDataList.end(),
                                      [&](const UnitDamageData& d) { return d.DamagedUnit == user; });
      // An effect that also damages the user is left out whole; damage to the user has its own
      // clip.
      if (onUser) continue;
      for (const UnitDamageData& d : effect->DamageUnitDataList) {
        // A unit with fewer hits than this clip's place in the run shows nothing for it.
        if (h < 0 || static_cast<size_t>(h) >= d.DamageList.size() || !d.DamageList[static_cast<size_t>(h)].DamageData) continue;
        const HitDamageData& hit = d.DamageList[static_cast<size_t>(h)];
        auto same = std::find_if(portion->DamageUnitDataList.begin(), portion->DamageUnitDataList.end(),
                                 [&](const UnitDamageData& p) { return p.DamagedUnit == d.DamagedUnit; });
        if (same != portion->DamageUnitDataList.end()) {
          // Entries of this list are made in the branch below and hold a copy, so adding here
          // leaves the command result's numbers alone. Hits of 120 and 80 show as 200, critical if
          // either was.
          OneDamageDetailData& sum = *same->DamageList.front().DamageData;
          sum.Damage += hit.DamageData->Damage;
          sum.MultiStageCount += hit.DamageData->MultiStageCount;
          sum.IsCritical = sum.IsCritical || hit.DamageData->IsCritical;
          sum.IsWeakMainElement = sum.IsWeakMainElement || hit.DamageData->IsWeak();
          sum.IsCurse = sum.IsCurse || hit.DamageData->IsCurse;
          // Marked shown right away because its damage is already part of the sum.
          hit.DamageData->HasShowed = true;
        } else {
          // The sums go into a copy: the command result keeps its values.
          HitDamageData copy = hit;
          copy.DamageData = std::make_shared<OneDamageDetailData>(*hit.DamageData);
          // Only the first hit needs a pair; hits added later were marked when they were summed.
          _summedCopies.emplace_back(copy.DamageData, hit.DamageData);
          portion->DamageUnitDataList.push_back(UnitDamageData{d.DamagedUnit, {copy}});
        }
      }
    }
  }

  // 4. SP boosts.
  if ((IsOnlyOneClip && CurrentClipIndex == 0) || !item.SpBoostUnits.empty()) {
    // Boosts are gathered from all effects and joined per unit, so a unit boosted by two effects
    // gets one total. Heals, by contrast, come only from the effect this clip stands for.
    for (const EffectPtr& effect : result.EffectResultList) {
      if (!effect) continue;
      for (const SpBoostData& s : effect->SpBoostUnits) {
        if (s.Values.empty()) continue;
        auto same = std::find_if(portion->SpBoostUnits.begin(), portion->SpBoostUnits.end(),
                                 [&](const SpBoostData& p) { return p.BoostedUnit == s.BoostedUnit; });
        if (same != portion->SpBoostUnits.end())
          same->Values.insert(same->Values.end(), s.Values.begin(), s.Values.end());
        else
          portion->SpBoostUnits.push_back(SpBoostData{s.BoostedUnit, s.Values});
      }
    }
  }

  // 5. Heals.
  portion->HealUnitDataList = item.HealUnitDataList;
  return portion;
}

// Compares pointers, not values. Null means the detail is no summed copy and there is no second
// one to mark.
DamageDetailPtr Character3dMultistageAttackPlayableBehaviourBase::OriginalOf(const DamageDetailPtr& copy) const {
  for (const auto& [made, original] : _summedCopies)
    if (made == copy) return original;
  return nullptr;
}

// Makes the tracks and clips known to the timeline system by name. Behaviours need no entry, as
// the tracks create them.
void RegisterMultistageAttackPlayableTypes() {
  using engine::TimelineTypes;
  TimelineTypes::RegisterTrack<Character3dMultistageAttackPlayableTrack>("Character3dMultistageAttackPlayableTrack");
  TimelineTypes::RegisterClip<Character3dMultistageAttackPlayableClip>("Character3dMultistageAttackPlayableClip");
  TimelineTypes::RegisterTrack<Character3dMultistageAttackDisableStatusDirectPlayableTrack>(
      "Character3dMultistageAttackDisableStatusDirectPlayableTrack");
  TimelineTypes::RegisterClip<Character3dMultistageAttackDisableStatusDirectPlayableClip>(
      "Character3dMultistageAttackDisableStatusDirectPlayableClip");
}

}  // namespace Ludra
