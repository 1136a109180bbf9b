// The hit and value directions of a battle unit: the hit reaction, the number pop-ups, the
// one-word texts, the state texts of added statuses and dispels, and the element effect. The
// unit's pop-up layer draws them; these choose which pop-up, key, material, sound and effect.
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/sound/ludra_sound_manager.h"

namespace Ludra {

namespace {

using Buff = SkillEnum::BuffType;
using Debuff = SkillEnum::DebuffType;
using Advantage = SkillEnum::AdvantageType;
using Abnormal = SkillEnum::AbnormalType;
using Dispel = SkillEnum::DispelType;
using Material = InGameTextEffectParamTable::TextMaterialType;

// Without a sound manager the call does nothing, so the directions still run in a program that has
// no sound.
void PlaySe(SeDefine::InGame se) {
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeInGame(se);
}

// Runs a pop-up as a sequence of its own on the unit and waits for it, so that it plays on when
// the caller's sequence is stopped.
engine::Steps RunApart(engine::MonoBehaviour* owner, engine::Steps steps) {
  // The sequence belongs to the owner, and this one only polls it once a frame. If it has already
  // ended at the first check, no frame is spent waiting.
  engine::Coroutine c = owner->StartCoroutine(std::move(steps));
  while (c.IsRunning()) co_yield engine::NextFrame{};
}

}  // namespace

// ---- tables --------------------------------------------------------------------------------------

SeDefine::InGame Character3dInGameBasePresenter::HitSeOf(bool isCritical, bool isPlayerSide) {
  using Se = SeDefine::InGame;
  // The side matters for critical hits alone: a normal hit gives Damage for either side.
  if (!isCritical) return Se::Damage;
  // The side is that of the unit being hit. A critical on a player's unit gives
  // TakenDamageCritical, and one on an opponent gives GivenDamageCritical.
  return isPlayerSide ? Se::TakenDamageCritical : Se::GivenDamageCritical;
}

// Takes no side, unlike HitSeOf: a critical total gives GivenDamageCritical whichever unit it is
// shown on.
SeDefine::InGame Character3dInGameBasePresenter::TotalSeOf(bool isCritical) {
  return isCritical ? SeDefine::InGame::GivenDamageCritical : SeDefine::InGame::Damage;
}

// Named types are matched first, then whole ranges of the enum's numeric values. Renumbering
// BuffType would therefore change the keys chosen below without any compile error. A type that
// matches neither gets an empty string.
std::string Character3dInGameBasePresenter::BuffTextKeyOf(Buff type) {
  const int32_t v = static_cast<int32_t>(type);
  // The order is part of the lookup: entry n belongs to the buff value 240 + n, so the nine names
  // have to stay in step with values 240 to 248.
  static const char* const kResistance[] = {"Flame", "Wind", "Earth", "Water", "Ice", "Shining", "Thunder", "Dark", "Poison"};
  switch (type) {
    case Buff::AttackUpAll: return "InGameEffectAddAttackUpAll";
    case Buff::AttackUpPhysics: return "InGameEffectAddAttackUpPhysics";
    case Buff::AttackUpMagic: return "InGameEffectAddAttackUpMagic";
    case Buff::SkillAttackUpAll: return "InGameEffectAddSkillAttackUpAll";
    case Buff::SkillAttackUpPhysics: return "InGameEffectAddSkillAttackUpPhysics";
    case Buff::SkillAttackUpMagic: return "InGameEffectAddSkillAttackUpMagic";
    case Buff::DefenseUpAll: return "InGameEffectAddDefenseUpAll";
    case Buff::DefenseUpPhysics: return "InGameEffectAddDefenseUpPhysics";
    case Buff::DefenseUpMagic: return "InGameEffectAddDefenseUpMagic";
    case Buff::SpeedUp: return "InGameEffectAddSpeedUp";
    case Buff::AllStatusUp: return "InGameEffectAddAllStatusUp";
    case Buff::HealUp: return "InGameEffectAddHealUp";
    case Buff::CriticalUp: return "InGameEffectAddCriticalUp";
    case Buff::HitUp: return "InGameEffectAddHitUp";
    case Buff::AvoidanceUp: return "InGameEffectAddAvoidanceUp";
    case Buff::SpUp: return "InGameEffectAddSpUp";
    default: break;
  }
  // For example, 243 gives index 3, Water, and so "InGameEffectAddWaterResistanceUp". The bounds
  // also keep the index inside the array, so a longer range needs more names as well.
  if (v >= 240 && v <= 248) return std::string("InGameEffectAdd") + kResistance[v - 240] + "ResistanceUp";
  // Values 300, 301, 302, 304 and 305 share one key. 303 is left out and matches none of the
  // ranges below either.
  if (v >= 300 && v <= 305 && v != 303) return "InGameEffectAdAttribute";
  if (v >= 340 && v <= 348) return "InGameEffectAddElement";
  // The key's number counts from 1: value 370 gives "InGameEffectAddTribeKiller1" and 382 gives
  // "InGameEffectAddTribeKiller13".
  if (v >= 370 && v <= 382) return "InGameEffectAddTribeKiller" + std::to_string(v - 369);
  // Values 456 to 459 are not covered, so they go on to the empty result.
  if ((v >= 450 && v <= 455) || v == 460) return "InGameEffectAddAbnormalExploit";
  return {};
}

// Debuffs have no numeric ranges, unlike buffs: even the resistances are listed one by one. A new
// debuff shows no key of its own until it gets a case here.
std::string Character3dInGameBasePresenter::DebuffTextKeyOf(Debuff type) {
  switch (type) {
    case Debuff::AttackDownAll: return "InGameEffectAddAttackDownAll";
    case Debuff::AttackDownPhysics: return "InGameEffectAddAttackDownPhysics";
    case Debuff::AttackDownMagic: return "InGameEffectAddAttackDownMagic";
    case Debuff::SkillAttackDownAll: return "InGameEffectAddSkillAttackDownAll";
    case Debuff::SkillAttackDownPhysics: return "InGameEffectAddSkillAttackDownPhysics";
    case Debuff::SkillAttackDownMagic: return "InGameEffectAddSkillAttackDownMagic";
    case Debuff::DefenseDownAll: return "InGameEffectAddDefenseDownAll";
    case Debuff::DefenseDownPhysics: return "InGameEffectAddDefenseDownPhysics";
    case Debuff::DefenseDownMagic: return "InGameEffectAddDefenseDownMagic";
    case Debuff::SpeedDown: return "InGameEffectAddSpeedDown";
    case Debuff::AllStatusDown: return "InGameEffectAddAllStatusDown";
    case Debuff::HealDown: return "InGameEffectAddHealDown";
    case Debuff::CriticalDown: return "InGameEffectAddCriticalDown";
    case Debuff::HitDown: return "InGameEffectAddHitDown";
    case Debuff::AvoidanceDown: return "InGameEffectAddAvoidanceDown";
    case Debuff::FlameResistanceDown: return "InGameEffectAddFlameResistanceDown";
    case Debuff::WindResistanceDown: return "InGameEffectAddWindResistanceDown";
    case Debuff::EarthResistanceDown: return "InGameEffectAddEarthResistanceDown";
    case Debuff::WaterResistanceDown: return "InGameEffectAddWaterResistanceDown";
    case Debuff::IceResistanceDown: return "InGameEffectAddIceResistanceDown";
    case Debuff::ShiningResistanceDown: return "InGameEffectAddShiningResistanceDown";
    case Debuff::ThunderResistanceDown: return "InGameEffectAddThunderResistanceDown";
    case Debuff::DarkResistanceDown: return "InGameEffectAddDarkResistanceDown";
    case Debuff::PoisonResistanceDown: return "InGameEffectAddPoisonResistanceDown";
    default: return {};
  }
}

// Regene, HighRegene and Refresh have no case, so they end in the default.
// AddAdvantageStateDirectionEnumerator supplies their wording through separate pop-ups.
std::string Character3dInGameBasePresenter::AdvantageTextKeyOf(Advantage type) {
  switch (type) {
    case Advantage::ResistPoizon: return "InGameEffectResistancePoision";
    case Advantage::ResistSealed: return "InGameEffectResistanceSealed";
    case Advantage::ResistSleep: return "InGameEffectResistanceSleep";
    case Advantage::ResistParalyze: return "InGameEffectResistanceParalyze";
    case Advantage::ResistPetrify: return "InGameEffectResistancePetrify";
    case Advantage::ResistBleeding: return "InGameEffectResistanceBleeding";
    case Advantage::ResistBurn: return "InGameEffectResistanceBurn";
    case Advantage::ResistFrozen: return "InGameEffectResistanceFrozen";
    case Advantage::ResistCurse: return "InGameEffectResistanceCurse";
    case Advantage::ResistAll: return "InGameEffectResistanceResistAll";
    case Advantage::Provocation: return "InGameEffectProvocation";
    case Advantage::Protection: return "InGameEffectProtection";
    case Advantage::DamageCutAll: return "InGameEffectResistanceDamageCutAll";
    case Advantage::DamageCutPhysics: return "InGameEffectResistanceDamageCutPhysics";
    case Advantage::DamageCutMagic: return "InGameEffectResistanceDamageCutMagic";
    case Advantage::NoEffectPhysics: return "InGameEffectResistanceNoEffectPhysics";
    case Advantage::NoEffectMagic: return "InGameEffectResistanceNoEffectMagic";
    case Advantage::NoEffectAbnormal: return "InGameEffectResistanceNoEffectAbnormal";
    default: return {};  // regeneration and refresh show their own text first
  }
}

std::string Character3dInGameBasePresenter::AbnormalTextKeyOf(AbnormalType type) {
  switch (type) {
    case Abnormal::Poison: return "InGameEffectAddPoision";
    case Abnormal::Sealed: return "InGameEffectAddSealed";
    case Abnormal::Sleep: return "InGameEffectAddSleep";
    case Abnormal::Paralyze: return "InGameEffectAddParalyze";
    case Abnormal::Petrify: return "InGameEffectAddPetrify";
    case Abnormal::Bleeding: return "InGameEffectAddBleeding";
    case Abnormal::Burn: return "InGameEffectAddBurn";
    case Abnormal::Frozen: return "InGameEffectAddFrozen";
    case Abnormal::Curse: return "InGameEffectAddCurse";
    case Abnormal::Stun: return "InGameEffectAddStun";
    default: return {};
  }
}

std::string Character3dInGameBasePresenter::DispelTextKeyOf(Dispel type) {
  switch (type) {
    case Dispel::All: return "InGameEffectDispelAll";
    case Dispel::Debuff: return "InGameEffectDispelDebuff";
    // Removing buffs, advantages or both reads the same on screen, since the three cases share one
    // key.
    case Dispel::Buff:
    case Dispel::Advantage:
    case Dispel::BuffAdvantage: return "InGameEffectDispelBuff";
    default: return {};
  }
}

// ---- the hit -------------------------------------------------------------------------------------

engine::Steps Character3dInGameBasePresenter::DamageHitEnumerator(bool isCritical, bool isUncontrollable, int32_t attackTimeLine,
                                                                  ParticleSystemSimulationSpace space, bool isPlayDamagedMotion,
                                                                  std::optional<bool> rotationLock) {
  // The state may be null. The unit then counts as not defending, and the damage motion is
  // allowed.
  Character3dInGameDirectionState* state = DirectionState();
  // A defending unit, or a caller that passes false for isPlayDamagedMotion, skips the motion
  // only. The hit effect further down does not depend on this test.
  if (!(state && state->IsDefenseState) && isPlayDamagedMotion) {
    // The callback holds a Ref and tests it instead of capturing the raw pointer, because the unit
    // may be gone by the time the damage motion ends.
    engine::Ref<Character3dInGameBasePresenter> self = this;
    // isUncontrollable is copied into the callback, so the motion that follows is settled by the
    // unit's condition at the hit. An uncontrollable unit goes to Tired and another one back to
    // Idle.
    PlayMotion(isCritical ? MotionEnum::CriticalDamage : MotionEnum::Damage, true, [self, isUncontrollable] {
      if (auto* p = self.get()) p->PlayMotion(isUncontrollable ? MotionEnum::Tired : MotionEnum::Idle, true, nullptr);
    });
  }
  // kAttackTimeLineNone means a hit without an effect. The effect starts in the same step as the
  // motion, and the sequence then ends without waiting for either, so a caller that needs the
  // motion finished has to wait for it by other means.
  if (attackTimeLine != kAttackTimeLineNone) PlayHitEffect(attackTimeLine, isCritical, EmissionPoint::Head, space, rotationLock);
  co_return;
}

void Character3dInGameBasePresenter::PlayHitEffect(int32_t attackTimeLine, bool isCritical, EmissionPoint point,
                                                   ParticleSystemSimulationSpace space, std::optional<bool> rotationLock) {
  // A unit without an effect presenter takes the hit with no effect.
  if (auto* e = EffectPresenter()) e->PlayHitEffect(attackTimeLine, isCritical, point, space, rotationLock);
}

// ---- numbers -------------------------------------------------------------------------------------

engine::Steps Character3dInGameBasePresenter::ShowHitAndDamageEnumerator(int32_t hitCount, int64_t damage, bool isCritical,
                                                                         bool isCurse) {
  // The sound comes before the check for the pop-up layer, so a unit without that layer is still
  // heard being hit. Missing battle data counts as not the player's side, which makes a critical
  // sound like GivenDamageCritical.
  PlaySe(HitSeOf(isCritical, _battleData && _battleData->GetUnitSide() == UnitSide::Player));
  // The layer can be absent, because a furniture factory may return null for it. Every number and
  // text direction here has to make this check before using it.
  if (!UnitEffectTextPresenter) co_return;
  // This pop-up is yielded directly instead of through RunApart, so it is stepped as part of the
  // caller's sequence and does not outlive it. The total and the damage-only numbers below do.
  engine::Steps pop = UnitEffectTextPresenter->ShowDamageAnimationEnumerator(hitCount, damage, isCritical, isCurse);
  co_yield pop;
}

engine::Steps Character3dInGameBasePresenter::ShowTotalDamageEnumerator(int64_t damage, bool isCritical, bool isCurse) {
  PlaySe(TotalSeOf(isCritical));
  if (!UnitEffectTextPresenter) co_return;
  // The pop-up gets a sequence of its own on the unit, so the total stays up until it has played
  // even if the command's sequence is stopped meanwhile.
  engine::Steps pop = RunApart(this, UnitEffectTextPresenter->ShowTotalDamageAnimationEnumerator(damage, isCritical, isCurse));
  co_yield pop;
}

// Plays no sound, unlike the hit and total directions, so a caller that wants one has to play it.
engine::Steps Character3dInGameBasePresenter::ShowDamageOnlyEnumerator(int64_t damage, int32_t managementId) {
  if (!UnitEffectTextPresenter) co_return;
  engine::Steps pop = RunApart(this, UnitEffectTextPresenter->ShowDamageOnlyAnimationEnumerator(damage, managementId));
  co_yield pop;
}

// Stopping the sequence that waits on ShowDamageOnlyEnumerator leaves its number on screen, since
// the pop-up runs apart. To remove it early, pass the same managementId here.
void Character3dInGameBasePresenter::HideDamageOnly(int32_t managementId) {
  if (UnitEffectTextPresenter) UnitEffectTextPresenter->HideDamageOnlyAnimation(managementId);
}

engine::Steps Character3dInGameBasePresenter::ShowHealCountEnumerator(int64_t heal, bool isHealEffect) {
  // The effect belongs to the unit's view and the number to the pop-up layer. Either can be
  // missing without holding back the other.
  if (isHealEffect)
    if (Character3dInGameBaseView* v = InGameView()) {
      // The comparison is strict, so a heal exactly equal to UpperLimitHealSmallEffectCount
      // already plays the middle effect.
      if (heal < UpperLimitHealSmallEffectCount)
        v->PlayHealSmallEffect();
      else
        v->PlayHealMiddleEffect();
    }
  if (!UnitEffectTextPresenter) co_return;
  engine::Steps pop = UnitEffectTextPresenter->ShowHealAnimationEnumerator(heal);
  co_yield pop;
}

engine::Steps Character3dInGameBasePresenter::ShowMpRecoverCountEnumerator(int32_t mp, bool isMpRecoverEffect) {
  // Clearing isMpRecoverEffect drops the view's effect alone, and the number still pops up.
  if (isMpRecoverEffect)
    if (Character3dInGameBaseView* v = InGameView()) v->PlayMpRecoverEffect();
  if (!UnitEffectTextPresenter) co_return;
  engine::Steps pop = UnitEffectTextPresenter->ShowMpRecoverAnimationEnumerator(mp);
  co_yield pop;
}

// Shows the number only: there is no view effect or sound, and no flag to ask for one.
engine::Steps Character3dInGameBasePresenter::ShowSpBoostCountEnumerator(int32_t sp) {
  if (!UnitEffectTextPresenter) co_return;
  engine::Steps pop = UnitEffectTextPresenter->ShowSpBoostAnimationEnumerator(sp);
  co_yield pop;
}

// ---- texts ---------------------------------------------------------------------------------------

engine::Steps Character3dInGameBasePresenter::TextPopUp(InGameTextEffectParam param) {
  // The shared path of the one-word texts and the status texts. The parameter is taken by value so
  // that the coroutine's frame keeps its own copy: the callers pass temporaries or a local that
  // ends when they return.
  if (!UnitEffectTextPresenter) co_return;
  engine::Steps pop = RunApart(this, UnitEffectTextPresenter->StartTextAnimationEnumerator(param));
  co_yield pop;
}

engine::Steps Character3dInGameBasePresenter::ShowAvoidedEnumerator() {
  InGameTextEffectParam param(InGameTextEffectParamTable::MissKey);
  // Whatever the localised text of the key says.
  param.Text = InGameTextEffectDefaults::CharacterAvoidedText;
  // This method is not a coroutine itself. It hands back TextPopUp's steps, and the text set above
  // travels in the moved parameter.
  return TextPopUp(std::move(param));
}
engine::Steps Character3dInGameBasePresenter::RegenerationEnumerator() {
  return TextPopUp(InGameTextEffectParam(InGameTextEffectParamTable::RegenerationKey));
}
engine::Steps Character3dInGameBasePresenter::HighRegenerationEnumerator() {
  return TextPopUp(InGameTextEffectParam(InGameTextEffectParamTable::HighRegenerationKey));
}
engine::Steps Character3dInGameBasePresenter::RefreshEnumerator() {
  return TextPopUp(InGameTextEffectParam(InGameTextEffectParamTable::RefreshKey));
}
engine::Steps Character3dInGameBasePresenter::DamageCutEnumerator() {
  return TextPopUp(InGameTextEffectParam(InGameTextEffectParamTable::DamageCutKey));
}
engine::Steps Character3dInGameBasePresenter::WeakKillerEnumerator() {
  return TextPopUp(InGameTextEffectParam(InGameTextEffectParamTable::WeakKey));
}

engine::Steps Character3dInGameBasePresenter::AddBuffStateDirectionEnumerator(Buff type, const AddedStatusData* data,
                                                                              bool playSe) {
  // With data that the timeline has already shown, neither sound nor text is repeated. Null data
  // counts as not shown yet, so a caller without a record still gets the direction.
  if (type == Buff::None || (data && data->IsShowedInTimeline)) co_return;
  // The flag silences the sound only. The text below pops up either way.
  if (playSe) PlaySe(SeDefine::InGame::Buff);
  // The key is not checked: a buff that BuffTextKeyOf does not know still starts a pop-up, with an
  // empty key.
  engine::Steps pop = TextPopUp(InGameTextEffectParam(Material::Buff, BuffTextKeyOf(type)));
  co_yield pop;
}

engine::Steps Character3dInGameBasePresenter::AddDeBuffStateDirectionEnumerator(Debuff type, const AddedStatusData* data,
                                                                                bool playSe) {
  // The same two conditions as for buffs, tested before the sound so that a skipped debuff stays
  // silent too.
  if (type == Debuff::None || (data && data->IsShowedInTimeline)) co_return;
  if (playSe) PlaySe(SeDefine::InGame::Debuff);
  engine::Steps pop = TextPopUp(InGameTextEffectParam(Material::Debuff, DebuffTextKeyOf(type)));
  co_yield pop;
}

engine::Steps Character3dInGameBasePresenter::AddAdvantageStateDirectionEnumerator(Advantage type, const AddedStatusData* data) {
  // There is no playSe flag here, and this direction plays no sound of its own.
  if (type == Advantage::None || (data && data->IsShowedInTimeline)) co_return;
  // Regeneration and refresh show their own text first, then an empty advantage pop-up.
  if (type == Advantage::Regene || type == Advantage::HighRegene || type == Advantage::Refresh) {
    // Just the chosen sequence is created. For HighRegene that is HighRegenerationEnumerator, and
    // the pop-up after it then gets the empty key from AdvantageTextKeyOf.
    engine::Steps first = type == Advantage::Regene       ? RegenerationEnumerator()
                          : type == Advantage::HighRegene ? HighRegenerationEnumerator()
                                                          : RefreshEnumerator();
    // Waiting here keeps the two pop-ups in order: the one below is not created until the first
    // has finished.
    co_yield first;
  }
  engine::Steps pop = TextPopUp(InGameTextEffectParam(Material::Advantage, AdvantageTextKeyOf(type)));
  co_yield pop;
}

engine::Steps Character3dInGameBasePresenter::AddAbnormalityStateDirectionEnumerator(AbnormalType type,
                                                                                     const AddedStatusData* data) {
  if (type == Abnormal::None || (data && data->IsShowedInTimeline)) co_return;
  // The visual and the sound are started before the text, and only the text is waited for. Both
  // come after the early exit, so an ailment already shown in the timeline does not play them
  // twice.
  PlayAbnormalDirection(type, false);
  PlayAbnormalSE(type);
  engine::Steps pop = TextPopUp(InGameTextEffectParam(Material::Abnormal, AbnormalTextKeyOf(type)));
  co_yield pop;
}

engine::Steps Character3dInGameBasePresenter::DispelEnumerator(Dispel type, const DispelData* data) {
  if (type == Dispel::None || (data && data->IsShowedInTimeline)) co_return;
  // Dispel texts use the Buff material for every type, including the removal of debuffs. No sound
  // is played here.
  engine::Steps pop = TextPopUp(InGameTextEffectParam(Material::Buff, DispelTextKeyOf(type)));
  co_yield pop;
}

engine::Steps Character3dInGameBasePresenter::ElementEffectEnumerator(Element element) {
  const auto& table = EffectResourcePathTable::ElementEffectDic();
  auto it = table.find(element);
  // An element without a table entry plays nothing, and that is not treated as an error. The
  // sequence ends at once in both cases, so waiting on it does not wait for the effect to finish.
  if (it != table.end())
    PlayEffect(it->second.Type, it->second.Id, it->second.Variation, EmissionPoint::Head,
               Character3dEffectSetting::EffectOption{});
  co_return;
}

}  // namespace Ludra
