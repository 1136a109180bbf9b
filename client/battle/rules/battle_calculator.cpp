/*
 * Works out what a battle command does, changing the live units as it goes and writing what
 * happened into a result record. CalcCommandResult drives it: it snapshots statuses, prunes the
 * skill's options, picks targets for each option and sends the option to the damage, heal, status,
 * steal or dispel routine. SP and hate come last because they read the finished record. Random
 * draws share one generator, so adding, removing or reordering a draw changes the outcome of later
 * ones. A static list of units that were already out of the fight links the target choices of one
 * command's options.
 */
#include "client/battle/rules/battle_calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "client/battle/rules/battle_arithmetic.h"
#include "client/battle/rules/battle_constants.h"
#include "client/battle/rules/in_game_random.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/rounding.h"
#include "client/core/util/safe_math_utility.h"

namespace Ludra {

using EPT = SkillEnum::EffectParamType;
using SkillEnum::AbnormalType;
using SkillEnum::AdvantageType;
using SkillEnum::Range;
using SkillEnum::Target;
namespace Rounding = Zel::Common::Rounding;

namespace {

// The units that were out of the fight when the command's first target list was built.
UnitList& DeadOrKnockedOutBeforeCommandUnits() {
  // One list serves all calls. GetTargetList adds to it at option index 0, and CalcCommandResult
  // empties it at its start and normal end. Its early returns skip the second clearing, so the one
  // at the start must stay. The list holds shared pointers, which keep their units alive until it
  // is cleared.
  static UnitList list;
  return list;
}

InGameRandomSingleton& Random() { return *InGameRandomSingleton::Instance(); }
// The floor comes before the saturating conversion because ToInt32 alone truncates toward zero:
// -0.5 becomes -1 here but would become 0 without the floor. NaN still ends as 0.
int32_t Floor32(float v) { return BattleArithmetic::ToInt32(std::floor(v)); }
int64_t Floor64(float v) { return BattleArithmetic::ToInt64(std::floor(v)); }
int64_t Floor64(double v) { return BattleArithmetic::ToInt64(std::floor(v)); }
bool Contains(const UnitList& list, const UnitPtr& u) { return std::find(list.begin(), list.end(), u) != list.end(); }
// The damage model of an option of the damage path (every option there is a damage option).
const ActiveEffectDamageDataModel* DamageOf(const SkillOption* o) {
  // Gives null for a missing option, which is how a normal attack is passed, and for an option
  // without effect parameters. The damage formula takes that null as the sign to use the
  // attacker's own genre, range and stage rate.
  return o && o->EffectParameter() ? o->EffectParameter()->ToActiveDamage() : nullptr;
}
// The hit rate of a debuff or abnormal effect; the passive models have none.
int32_t StatusHitRateOf(const SkillEffectParameterBase& e) {
  if (auto d = e.ToActiveDebuff()) return d->HitRate();
  if (auto a = e.ToActiveAbnormal()) return a->HitRate();
  return 0;
}
std::vector<AbnormalType> AbnormalTypes(const BaseUnitBattleDataModel& u) {
  std::vector<AbnormalType> out;
  for (const auto& s : u.StatusDataGroup.AbnormalList()) out.push_back(s->ToAbnormal());
  return out;
}
// Run this after a unit's statuses change. TribeKillerSum and ExploitSum read the rates of these
// two groups without working them out again, so a skipped call would leave the next hit on old
// rates.
void Recompute(BaseUnitBattleDataModel& u) {
  u.TribeKillerGroup.CalcTribeKiller(u);
  u.AbnormalExploitGroup.CalcAbnormalExploit(u);
}
void ElapseAdvantage(BaseUnitBattleDataModel& u, AdvantageType a) {
  u.StatusDataGroup.ElapseCount(UnitStatusType::Advantage, static_cast<int32_t>(a));
}

}  // namespace

// Lets go of units still held from an earlier battle, which a command that returned early can
// leave behind.
void BattleCommandCalculator::ResetForBattle() { DeadOrKnockedOutBeforeCommandUnits().clear(); }

// ---- the damage formula ----

int32_t BattleCommandCalculator::CalcHitRate(int32_t attackHitRate, const BaseUnitBattleDataModel& attacker,
                                             const BaseUnitBattleDataModel& attackee) {
  // Rates are in ten-thousandths. The attacker's hit rate minus the target's avoidance picks a
  // factor, and the attack's own rate is scaled by it: 9000 with a factor of 0.9 gives about 8100.
  // Counters call this with the two units swapped.
  int32_t d = attacker.HitRate() - attackee.AvoidanceRate();
  return Floor32(static_cast<float>(attackHitRate) * BattleLimitConstants::HitAndAvoidRate(d));
}
// Takes one draw whatever the rate is, even 10000, so the number of draws doesn't depend on how
// sure the hit was. With a rate of 7500, a draw of 7499 hits and 7500 misses.
bool BattleCommandCalculator::IsAvoided(int32_t hitRate) { return Random().Range(0, 10000) >= hitRate; }
bool BattleCommandCalculator::IsProtectionActive(float rate) { return static_cast<float>(Random().Range(0, 10000)) < rate; }

// Returns 1 for an advantage, -1 for a disadvantage and 0 for neither. Strength is tested first,
// so it gives 1 on either side, even against None. Wisdom and Heart each have the advantage over
// the other and are neutral to the rest. Power beats Speed, Speed beats Technic and Technic beats
// Power, so Power against Technic gives -1.
int32_t BattleCommandCalculator::IsFavorableType(UnitType a, UnitType t) {
  if (a == UnitType::Strength || t == UnitType::Strength) return 1;
  if (a == UnitType::None || t == UnitType::None) return 0;
  if (a == UnitType::Wisdom) return t == UnitType::Heart ? 1 : 0;
  if (a == UnitType::Heart) return t == UnitType::Wisdom ? 1 : 0;
  // These two returns must come before the switch, where a target other than the beaten type
  // counts as a disadvantage. Without them Power against Wisdom, or Power against Power, would
  // give -1.
  if (t == UnitType::Wisdom || t == UnitType::Heart) return 0;
  if (a == t) return 0;
  switch (a) {
    case UnitType::Power: return t == UnitType::Speed ? 1 : -1;
    case UnitType::Speed: return t == UnitType::Technic ? 1 : -1;
    case UnitType::Technic: return t == UnitType::Power ? 1 : -1;
    default: return 0;
  }
}

// Adds up points worth 1/64 each and returns a fraction. A charged attacker with a type advantage
// and no other bonus has 12 + 16 = 28 points, which is 0.4375. Zero or negative totals are raised
// to one point, so a small chance remains.
float BattleCommandCalculator::CalcCriticalRate(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                                const SkillOption* option) {
  int32_t points = (attacker.IsPrevTurnCharged() ? 12 : 0) +
                   (IsEffectiveUnitType(attacker.GetUnitType(), attackee.GetUnitType()) ? 16 : 0) +
                   attacker.StatusDataGroup.GetCriticalRate() + (DamageOf(option) ? DamageOf(option)->CriticalRate() : 0);
  float rate = static_cast<float>(points) * 0.015625f;
  return rate <= 0.0f ? 0.015625f : rate;
}
// The rate is a fraction while the generator's test takes a percentage, so 0.4375 is passed on as
// 43.75.
bool BattleCommandCalculator::IsCritical(float rate) { return Random().DetectFromPercent(rate * 100.0f); }
bool BattleCommandCalculator::IsCritical(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                         const SkillOption* option) {
  return IsCritical(CalcCriticalRate(attacker, attackee, option));
}

// Depends on the units' current state and takes no random draw, so the log, the damage record and
// CalcDamageRate can each call it within a hit and get the same count. Pile 10, speed 480, Light,
// charged and favourable gives 2 x 480 / 10 x 1.3 / 10 = 12.48, rounded up to 13.
int32_t BattleCommandCalculator::CalcMultiStageCount(const BaseUnitBattleDataModel& attacker,
                                                     const BaseUnitBattleDataModel& attackee, const SkillOption* option) {
  float pile = static_cast<float>(option ? option->PileCoefficient() : attacker.MultiStageRate());
  float weight = attacker.Weight() == UnitWeightType::Light ? 1.3f : attacker.Weight() == UnitWeightType::Medium ? 0.8f : 0.3f;
  float charge = attacker.IsPrevTurnCharged() ? 1.0f : 0.8f;
  float type = IsEffectiveUnitType(attacker.GetUnitType(), attackee.GetUnitType()) ? 1.0f : 0.8f;
  float x = (pile / 10.0f + 1.0f) * static_cast<float>(attacker.TotalSpeed()) / 10.0f * weight * charge * type / 10.0f;
  // Holding the count at 1 or more keeps the (stages - 1) bonus in CalcDamageRate from going below
  // zero.
  return x <= 1.0f ? 1 : BattleArithmetic::ToInt32(std::ceil(x));
}

void BattleCommandCalculator::MultiStageCountLog(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                                 const SkillOption* option) {
  // The buffer has a fixed size and snprintf cuts a longer line to fit. The casts keep the
  // arguments in step with the format's %d and %lld.
  char line[256];
  std::snprintf(line, sizeof line, "stages %d: pile %d speed %d weight %d charged %d favorable %d offense %lld defense %lld",
                CalcMultiStageCount(attacker, attackee, option),
                static_cast<int>(option ? option->PileCoefficient() : attacker.MultiStageRate()),
                static_cast<int>(attacker.TotalSpeed()), static_cast<int>(attacker.Weight()),
                attacker.IsPrevTurnCharged() ? 1 : 0, IsEffectiveUnitType(attacker.GetUnitType(), attackee.GetUnitType()) ? 1 : 0,
                static_cast<long long>(attacker.CalculatedOffense()), static_cast<long long>(attackee.CalculatedDefense()));
  CalcLog(line);
}

namespace {
// Shared by the base and the skill damage, so an attack with an option has this amount taken off
// twice, once in each part. Defence 1000 at a rate of 1 gives floor(33.33) = 33.
float DefensePart(const BaseUnitBattleDataModel& attackee, AttackGenre genre) {
  return std::floor(static_cast<float>(attackee.CalculatedDefense()) * attackee.StatusDataGroup.GetDefenseRate(genre) / 30.0f);
}
}  // namespace

// A normal attack (null option) takes genre and range from the attacker, a skill takes them from
// its damage model. Hitting the whole side halves the offence but not the defence: offence 1000
// and defence 1000 at rates of 1 give 500 - 33 = 467. A negative difference becomes 0.
int32_t BattleCommandCalculator::CalcBaseDamage(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                                const SkillOption* option) {
  auto e = DamageOf(option);
  AttackGenre genre = e ? e->AttackGenre() : attacker.AttackGenre();
  bool all = e ? e->Range() == Range::All : attacker.GetDefaultAttackType() == DefaultAttackType::All;
  float factor = all ? 0.5f : 1.0f;
  float offense =
      std::floor(factor * (static_cast<float>(attacker.CalculatedOffense()) * attacker.StatusDataGroup.GetOffenseRate(genre)));
  return std::max(BattleArithmetic::ToInt32(offense - DefensePart(attackee, genre)), 0);
}

// The option must carry a damage model, as the result of DamageOf is used unchecked. The skill
// part and the overdrive part are floored separately before the defence is taken off. An overdrive
// scale of 15000 adds 1.5 times the attacker's offence. The result stops at 0, so a weak skill
// part can't eat into the base damage it is added to.
int32_t BattleCommandCalculator::CalcSkillDamage(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                                 const SkillOption& option) {
  AttackGenre genre = DamageOf(&option)->AttackGenre();
  float sp = static_cast<float>(attacker.CurrentSp());
  float skill = std::floor(static_cast<float>(option.GetPoint(sp)) * attacker.StatusDataGroup.CalcSkillOffenseRate(genre));
  float overdrive =
      option.IsOverdrive()
          ? std::floor(static_cast<float>(attacker.CalculatedOffense()) * (option.GetOverdriveScalePermyriad(sp) * 0.0001f))
          : 0.0f;
  return std::max(BattleArithmetic::ToInt32(skill + overdrive - DefensePart(attackee, genre)), 0);
}

// CalcDamageRate passes the mode of the unit being hit: a charging target takes more and a
// guarding one less. The value is a term of the bonus sum and doesn't multiply the damage by
// itself.
float BattleCommandCalculator::CalcModeOffset(CommandMode mode) {
  if (mode == CommandMode::Charge) return 0.25f;
  if (mode == CommandMode::Guard) return -0.25f;
  return 0.0f;
}

// Starts from 0.2, -0.2 or 0 by matchup, then adds bonuses kept in different units: the
// achievement value counts in millionths, so 50000 is 0.05, and the status value in
// ten-thousandths, so 500 is 0.05. The achievement part is for the player side and unit types 1 to
// 5.
float BattleCommandCalculator::CalcUnitTypeRate(const BaseUnitBattleDataModel& attacker,
                                                const BaseUnitBattleDataModel& attackee) {
  int32_t f = IsFavorableType(attacker.GetUnitType(), attackee.GetUnitType());
  float rate = f == 1 ? 0.2f : f == -1 ? -0.2f : 0.0f;
  int32_t type = static_cast<int32_t>(attacker.GetUnitType());
  if (attacker.GetUnitSide() == UnitSide::Player && type >= 1 && type <= 5)
    rate = rate + static_cast<float>(attacker.GetAchievementBonusEffectValue(2, type)) / 1000000.0f;
  return rate + attacker.StatusDataGroup.GetUnitTypeUpPermyriad(attacker.GetUnitType()) * 0.0001f;
}

// Resistance 100 is neutral: it gives b = 1, while 0 gives 2 and 200 gives 0. The boosts are
// weighted by the square of half of b, so they count for more against low resistance. A boost of
// 5000 adds 0.25 x 0.5 at resistance 100, for 1.125, but 1 x 0.5 at resistance 0, for 2.5.
float BattleCommandCalculator::CalcElementRate(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                               Element element, float commandElementRate) {
  if (element == Element::None) return 1.0f;
  float b = static_cast<float>(200 - attackee.GetTotalResistElement(element)) / 100.0f;
  float p = (attacker.StatusDataGroup.GetElementRatePermiriad(element) + commandElementRate) * 0.0001f;
  float half = b / 2.0f;
  return b + half * half * p;
}

namespace {
float TribeKillerSum(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                     const ActiveEffectDamageDataModel* e) {
  float r = attacker.TribeKillerGroup.GetTribeKillerRate(attackee.Tribe());
  if (e) r = r + e->GetTribeKillerRate(attackee.Tribe());
  return r;
}
// Sums up to three sources: the unit's own rates, the extra rates when its all-abnormal flag is
// set, and the option's rates. A normal attack has no damage model and skips the last.
float ExploitSum(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                 const ActiveEffectDamageDataModel* e) {
  auto abnormals = attackee.StatusDataGroup.AbnormalList();
  float r = attacker.AbnormalExploitGroup.GetAbnormalExploitRate(abnormals);
  if (attacker.StatusDataGroup.IsAllAbnormalExploit()) r = r + attacker.AbnormalExploitGroup.GetAllAbnormalExploitRate(abnormals);
  if (e) r = r + e->GetAbnormalExploitRate(AbnormalTypes(attackee));
  return r;
}
}  // namespace

// Bonuses are added together first; element, correction and defence then scale the whole sum. A
// normal attack with 5 stages and a critical has 1 + 0.04 + 0.5 = 1.54 before the other terms, and
// a defence product of 900 divides that by 1. The spread draw makes each call use the generator,
// so calling this just to show a value would shift later results.
float BattleCommandCalculator::CalcDamageRate(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                              bool isCritical, const SkillOption* option, float attackBounusRate) {
  auto e = DamageOf(option);
  AttackGenre genre = e ? e->AttackGenre() : attacker.AttackGenre();
  int32_t stages = CalcMultiStageCount(attacker, attackee, option);
  float mode = CalcModeOffset(attackee.CurrentTurnMode);
  float type = CalcUnitTypeRate(attacker, attackee);
  float genreOffset = CalcAttackGenreOffset(genre, attackee.AttackGenre());
  float tribe = TribeKillerSum(attacker, attackee, e);
  float exploit = ExploitSum(attacker, attackee, e);
  float element = 1.0f;
  if (e) {
    // An overdrive's element boost follows the attacker's SP, while another skill's boost comes
    // from its current level. A normal attack doesn't get here and keeps the neutral factor of 1.
    float command = option->IsOverdrive() ? e->GetElementScalePermyriad(static_cast<float>(attacker.CurrentSp()))
                                          : e->CurrentLevelSkillElementPermiriad();
    element = CalcElementRate(attacker, attackee, e->Element(), command);
  }
  float random = static_cast<float>(Random().Range(-20, 21)) / 1000.0f;
  float curse = attackee.StatusDataGroup.IsCurse() ? attackee.StatusDataGroup.GetCurseDamageBonusRate() : 0.0f;
  // A correction of 0 or less counts as unset and becomes 10000, which is a factor of 1. Without
  // this, an option with no correction would do no damage.
  float correction = e && e->AttackCorrection() > 0 ? static_cast<float>(e->AttackCorrection()) : 10000.0f;
  // A defence product of 0 or less is raised to 1 so that the rate stays finite.
  float product = static_cast<float>(attackee.CalculatedDefense()) * attackee.StatusDataGroup.GetDefenseRate(genre);
  // Damage falls with the square root of the defence: a product of 900 divides by 1, and 3600
  // divides by 2. At the lower bound of 1 the divisor is 1/30, which multiplies the sum by 30.
  float root = std::sqrt(std::max(product, 1.0f)) / 30.0f;
  float sum = attackBounusRate + 1.0f + static_cast<float>(stages - 1) * 0.01f + (isCritical ? 0.5f : 0.0f) + mode + type +
              genreOffset + tribe + exploit + random + curse;
  return correction / 10000.0f * (element * sum / root);
}

// Makes the draws in a fixed order: avoidance, critical, then the spread inside CalcDamageRate. A
// missed hit goes through all of them too and still carries its full damage here; CalcDamageStep2
// sets it to 0. Nothing on either unit is changed yet.
OneDamageDetailData BattleCommandCalculator::CalcDamageMultiStage(const BaseUnitBattleDataModel& attacker,
                                                                  const BaseUnitBattleDataModel& attackee, AttackGenre genre,
                                                                  const SkillOption* option, float attackBounusRate) {
  OneDamageDetailData d;
  auto e = DamageOf(option);
  d.IsAvoided = IsAvoided(CalcHitRate(e ? e->HitRate() : 10000, attacker, attackee));
  float tribe = TribeKillerSum(attacker, attackee, e);
  float exploit = ExploitSum(attacker, attackee, e);
  d.IsCritical = IsCritical(attacker, attackee, option);
  d.IsTribeKiller = tribe >= 0.01f;
  d.IsAbnormalExploit = exploit >= 0.01f;
  d.IsWeakType = IsEffectiveUnitType(attacker.GetUnitType(), attackee.GetUnitType());
  d.Genre = genre;
  d.MultiStageCount = CalcMultiStageCount(attacker, attackee, option);
  if (e && e->Element() != Element::None) {
    // The two marks overlap: resistance 25 sets both, 26 to 99 sets the first alone, and 100 or
    // more sets neither. CalcStunPoint reads the first mark later.
    int32_t r = attackee.GetTotalResistElement(e->Element());
    d.IsLucrativeMainElement = r < 100;
    d.IsWeakMainElement = r < 26;
    if (d.IsWeakMainElement) d.WeakElement = e->Element();
  }
  d.IsCurse = attackee.StatusDataGroup.IsCurse();
  MultiStageCountLog(attacker, attackee, option);
  // Base and skill damage are each held at 0 before they are added, then the rate scales the sum.
  // A base of 467 at a rate of 1.54 gives 719.18, floored to 719. A negative rate ends as 0
  // damage.
  int32_t base = CalcBaseDamage(attacker, attackee, option) + (option ? CalcSkillDamage(attacker, attackee, *option) : 0);
  float rate = CalcDamageRate(attacker, attackee, d.IsCritical, option, attackBounusRate);
  d.Damage = std::max<int64_t>(0, Floor64(static_cast<float>(base) * rate));
  return d;
}

// ---- attack execution ----

void BattleCommandCalculator::CalcDamageStep2(OneDamageDetailData& d, const BaseUnitBattleDataModel&,
                                              BaseUnitBattleDataModel& attackee, const SkillOption* option) {
  // A self-damaging option skips avoidance, immunity and damage cuts, and leaves the counts of
  // those statuses as they were.
  if (DamageOf(option) && DamageOf(option)->IsSelfDamage()) {
    d.IsNoEffect = false;
    d.IsAvoided = false;
    return;
  }
  // Immunity is worked out even for a missed hit, since the record holds both marks. Either one
  // makes the damage 0, and the cut isn't calculated then.
  d.IsNoEffect = attackee.StatusDataGroup.IsNoEffectAttack(d.Genre);
  d.Damage = d.IsNoEffect || d.IsAvoided ? 0 : attackee.StatusDataGroup.CalcDamageCut(d.Damage, d.Genre);
  // A cut that takes the damage below zero leaves 1, while a result of exactly 0 stays 0.
  if (d.Damage < 0) d.Damage = 1;
  // The counts go down after the cut has been worked out, so a status on its last count still
  // protects against this hit.
  ElapseDamageCutAndNoEffect(d, attackee);
}

// Counts go down for the statuses that took part. A blocked hit uses up the immunity of its own
// genre and leaves the cuts alone. Another landed hit uses the general cut and the cut of its
// genre, both if both are present. An avoided or parried hit uses nothing.
void BattleCommandCalculator::ElapseDamageCutAndNoEffect(const OneDamageDetailData& d, BaseUnitBattleDataModel& unit) {
  if (d.IsAvoided || d.IsParry) return;
  auto& g = unit.StatusDataGroup;
  if (d.IsNoEffect) {
    if (d.Genre == AttackGenre::Physics && g.IsNoEffectPhysics()) ElapseAdvantage(unit, AdvantageType::NoEffectPhysics);
    if (d.Genre == AttackGenre::Magic && g.IsNoEffectMagic()) ElapseAdvantage(unit, AdvantageType::NoEffectMagic);
    return;
  }
  if (g.IsDamageCutAll()) ElapseAdvantage(unit, AdvantageType::DamageCutAll);
  if (d.Genre == AttackGenre::Physics && g.IsDamageCutPhysics()) ElapseAdvantage(unit, AdvantageType::DamageCutPhysics);
  if (d.Genre == AttackGenre::Magic && g.IsDamageCutMagic()) ElapseAdvantage(unit, AdvantageType::DamageCutMagic);
}

// The first charge skill in the unit's list decides, and its counter depends on the current charge
// level. Callers must allow for null, which is the result for a unit with no charge skill.
BattleSkillPtr BattleCommandCalculator::ElementChargeCounterSkill(const BaseUnitBattleDataModel& unit) {
  for (const auto& s : unit.LudraUnitActiveSkillDataList)
    if (s->IsElementChargeSkill()) return s->GetElementChargeCounterActiveSkill(unit.ElementChargeLevel);
  return nullptr;
}

// Builds the answer to a hit without taking any HP; ApplyAttackResultMultiStage does that. The
// returned record is never null, and its two "happened" flags tell whether it counts. A status
// counter and an element charge counter can both fire, and their damage is then added up in this
// one record. The incoming hit is passed by reference because a parry changes it.
DamageDetailPtr BattleCommandCalculator::CalcCounterDamage(OneDamageDetailData& damage, BaseUnitBattleDataModel& attacker,
                                                           BaseUnitBattleDataModel& attackee, const SkillOption* option,
                                                           bool isElementChargeCounterTarget) {
  auto c = std::make_shared<OneDamageDetailData>();
  c->IsCounterData = true;
  // A unit never answers its own hit: countering a self-damaging skill killed its user (the
  // 1 HP its hit leaves was then taken from 0 and recorded as -1) and spent its counter.
  if (attacker.UniqueUnitId() == attackee.UniqueUnitId()) return c;
  if (attackee.StatusDataGroup.IsAnyCounter()) {
    c->Genre = damage.Genre;
    c->IsNoEffect = attacker.StatusDataGroup.IsNoEffectAttack(c->Genre);
    // The roles are swapped here: the unit that was hit now attacks. The base rate is 10000, so
    // the counter misses through the difference between hit rate and avoidance. The draw is made
    // even when the incoming hit missed.
    c->IsAvoided = IsAvoided(CalcHitRate(10000, attackee, attacker));
    if (c->IsNoEffect || c->IsAvoided) {
      c->Damage = 0;
    } else {
      // Starts from the damage of the incoming hit, so this has to run before the parry below sets
      // that damage to 0. The curse bonus comes next, then the attacker's damage cut, and the
      // critical multiplies what is left.
      int64_t d = attackee.StatusDataGroup.CalcCounterDamage(damage.Damage);
      if (attacker.StatusDataGroup.IsCurse())
        d = Floor64((1.0f + attacker.StatusDataGroup.GetCurseDamageBonusRate()) * static_cast<float>(d));
      d = attacker.StatusDataGroup.CalcDamageCut(d, c->Genre);
      c->IsCritical = IsCritical(attackee, attacker, option);
      if (c->IsCritical) d = Floor64(static_cast<float>(d) * BattleLimitConstants::CriticalDamageRate);
      c->Damage = d;
    }
    c->IsCurse = attacker.StatusDataGroup.IsCurse();
    // The counter counts and is spent if the incoming hit landed. A plain counter goes before a
    // parrying one when both are present. The parry also cancels the incoming hit, so the later
    // HP, stun and hate steps see 0 damage.
    if (damage.IsHit()) {
      c->IsCounterHappened = true;
      if (attackee.StatusDataGroup.IsCounter()) {
        ElapseAdvantage(attackee, AdvantageType::Counter);
      } else {
        ElapseAdvantage(attackee, AdvantageType::ParryCounter);
        damage.IsParry = true;
        damage.Damage = 0;
      }
    }
    ElapseDamageCutAndNoEffect(*c, attacker);
  }
  // The charge counter is separate from the status counter above. The caller decides whether the
  // attack can set it off: a normal attack must be short range, and a skill option carries its own
  // flag.
  if (!attackee.IsElementCharging() || !isElementChargeCounterTarget) return c;
  BattleSkillPtr counterSkill = ElementChargeCounterSkill(attackee);
  if (!counterSkill) return c;
  c->IsElementChargeCounterHappened = true;
  c->ElementChargeCounterLevel = attackee.ElementChargeLevel;
  c->ElementChargeKind = attackee.ElementChargeKind;
  for (const auto& o : counterSkill->OptionList()) {
    auto e = DamageOf(o.get());
    if (!e) continue;
    OneDamageDetailData d = CalcDamageMultiStage(attackee, attacker, e->AttackGenre(), o.get(), 0.0f);
    d.Damage = attacker.StatusDataGroup.CalcDamageCut(d.Damage, e->AttackGenre());
    d.IsCritical = IsCritical(attackee, attacker, o.get());
    if (d.IsCritical) d.Damage = Floor64(static_cast<float>(d.Damage) * BattleLimitConstants::CriticalDamageRate);
    // Adds to what the status counter left in the record: 300 from there and two options of 200
    // make 700. The critical and curse marks stay set once one part has set them.
    c->Damage += d.Damage;
    c->IsCritical = c->IsCritical || d.IsCritical;
    c->IsCurse = c->IsCurse || d.IsCurse;
  }
  return c;
}

// Puts the debuffs and abnormal effects of the charge counter skill on the unit that attacked. The
// names follow the original attack, so here `target` is the giver and `attacker` the receiver.
// Each option gives one entry, with misses and blocked statuses recorded too.
std::vector<AddedStatusData> BattleCommandCalculator::CalcCounterStatus(const OneDamageDetailData& counter,
                                                                        const UnitPtr& attacker, const UnitPtr& target,
                                                                        bool isElementChargeCounterTarget) {
  std::vector<AddedStatusData> out;
  if (!target->IsElementCharging() || !isElementChargeCounterTarget) return out;
  BattleSkillPtr skill = ElementChargeCounterSkill(*target);
  if (!skill) return out;
  bool avoidedByDefault = counter.IsElementChargeCounterHappened ? counter.IsAvoided : true;
  SkillOptionList options;
  for (const auto& o : skill->OptionList())
    if (auto e = o->EffectParameter(); e && (e->EffectParamType() == EPT::Debuff || e->EffectParamType() == EPT::Abnormal))
      options.push_back(o);
  // Works on the local list gathered above, so the skill keeps its full set of options.
  OptionPruning(options);
  for (const auto& o : options) {
    const SkillEffectParameterBase& e = *o->EffectParameter();
    AddedStatusData added;
    added.Target = attacker;
    added.StatusTemp = attacker->StatusDataGroup.StatusDataList;
    added.IsCounterData = true;
    int32_t rate = StatusHitRateOf(e);
    bool rateless = false;
    // An abnormal effect asks the receiver for its success rate. If there is none, the roll goes
    // ahead at 10000 but the entry is later marked as having no effect.
    if (e.EffectParamType() == EPT::Abnormal) {
      auto r = attacker->StatusDataGroup.GetAbnormalSuccessRate(*o, e, target->AsAbnormalGiver());
      rate = r ? *r : 10000;
      rateless = !r;
    }
    added.IsAvoided = avoidedByDefault ? true : IsAvoided(CalcHitRate(rate, *target, *attacker));
    if (!added.IsAvoided) {
      // Immunity is checked after the roll, so a missed effect doesn't use up a count of it.
      if (e.EffectParamType() == EPT::Abnormal && attacker->StatusDataGroup.IsNoEffectAbnormal()) {
        ElapseAdvantage(*attacker, AdvantageType::NoEffectAbnormal);
        added.IsNoEffect = true;
      } else {
        auto r = attacker->StatusDataGroup.AddStatus(o, static_cast<float>(target->CurrentSp()), &skill->OptionList());
        if (!r || rateless) {
          added.IsNoEffect = true;
        } else {
          added.UnitStatusData = r->AddedStatus;
          Recompute(*attacker);
        }
      }
    }
    out.push_back(std::move(added));
  }
  return out;
}

// Stun grows with the share of the target's maximum HP that the hit took, steeply up to 10 percent
// and slowly beyond it. Damage of 500 against 5000 HP gives r = 10 and e = 0.9^1.5, about 0.854.
// With weight 0.5 and no base or critical, 0.5 + 5 x 0.854 = 4.77 is floored to 4.
int32_t BattleCommandCalculator::CalcStunPoint(const BaseUnitBattleDataModel& attacker, const BaseUnitBattleDataModel& attackee,
                                               const OneDamageDetailData& d, const SkillOption* option) {
  double r = std::min(static_cast<double>(d.Damage) / attackee.DHpLimit() * 100.0, 50.0);
  // A hit below 1 percent returns before the base is added, so even an option with a stun value of
  // its own gives nothing then. It also keeps (r - 1) from being negative in the power below.
  if (r < 1.0) return 0;
  // A skill brings its own stun value. Without an option, enemies use their unit's value and
  // players start from 0.
  int32_t base = option ? option->Stun() : attacker.GetUnitSide() == UnitSide::Enemy ? attacker.StunValue() : 0;
  // The marks add up into a weight, which counts once as it is and ten times through the power. A
  // weak type with a good element match gives 0.7 + 0.5 = 1.2.
  float w = d.IsWeakType ? 0.7f : 0.5f;
  if (d.IsLucrativeMainElement) w = w + 0.5f;
  if (d.IsTribeKiller) w = w + 0.8f;
  if (d.IsAbnormalExploit) w = w + 0.8f;
  double e = BattleArithmetic::PowD((r - 1.0) / 10.0, r <= 10.0 ? 1.5 : 0.3);
  double total =
      static_cast<double>(base) + (d.IsCritical ? 2.0 : 0.0) + (static_cast<double>(w) + static_cast<double>(w * 10.0f) * e);
  return BattleArithmetic::ToInt32(std::floor(total));
}

namespace {
// Called after each hit with both units, so the search keeps a unit that several hits find dead
// from being listed more than once.
void AddDead(InGameOneEffectResultData& effect, const UnitPtr& u) {
  if (u->IsDead() && !Contains(effect.DeadUnitList, u)) effect.DeadUnitList.push_back(u);
}
}  // namespace

// Records a stun that UpStunPoint has already put on the unit. It doesn't stun anyone, so call it
// when IsStun has just turned true.
void BattleCommandCalculator::CreateStunData(InGameOneEffectResultData& effect, const UnitPtr& target) {
  AddedStatusData s;
  s.Target = target;
  s.UnitStatusData = UnitStatusData::CreateStun();
  s.StatusTemp = target->StatusDataGroup.StatusDataList;
  effect.StatusList.push_back(std::move(s));
}

// Goes by the mark stored when the hit was calculated, not by the unit's present state. The curse
// step goes up before the count goes down.
void BattleCommandCalculator::ElapseCurseEffectCount(const OneDamageDetailData& detail, BaseUnitBattleDataModel& unit) {
  if (!detail.IsCurse) return;
  unit.StatusDataGroup.CurseStepCountUp();
  unit.StatusDataGroup.ElapseCount(UnitStatusType::Abnormal, static_cast<int32_t>(AbnormalType::Curse));
}

// Changes HP for one hit: the counter's damage to the attacker first, then the hit's damage to the
// target. The detail is shared with the record, so a change made to it here is also what hate,
// drain and stun see later.
void BattleCommandCalculator::ApplyAttackResultMultiStage(InGameOneEffectResultData& effect, const UnitPtr& attacker,
                                                          const UnitPtr& attackee, const DamageDetailPtr& counter,
                                                          const DamageDetailPtr& detail, const SkillOption* option) {
  ElapseCurseEffectCount(*detail, *attackee);
  if (counter->IsCounterHappened || counter->IsElementChargeCounterHappened) {
    ElapseCurseEffectCount(*counter, *attacker);
    attacker->Damage(counter->Damage);
  }
  // Hurting oneself never kills unless the option allows it.
  if (attacker->UniqueUnitId() == attackee->UniqueUnitId() &&
      !(option && option->EffectParameter() && option->EffectParameter()->CanSuicide()) &&
      detail->Damage >= attackee->CurrentHp())
    detail->Damage = attackee->CurrentHp() - 1;
  // With the limit above, a self-hit of 500 at 300 HP takes 299 and leaves 1. The hit to apply is
  // read from the record after that limit, so the stored and the applied damage agree.
  attackee->Damage(detail->Damage);
  AddDead(effect, attacker);
  AddDead(effect, attackee);
  // Each damaged unit has one entry per effect and its hits are appended in order. HasEarlierMiss
  // and the hate total rely on finding a unit's hits together.
  auto it = std::find_if(effect.DamageUnitDataList.begin(), effect.DamageUnitDataList.end(),
                         [&](const UnitDamageData& u) { return u.DamagedUnit == attackee; });
  if (it == effect.DamageUnitDataList.end()) {
    effect.DamageUnitDataList.push_back({attackee, {}});
    // The iterator is taken again because push_back may have moved the list's storage.
    it = effect.DamageUnitDataList.end() - 1;
  }
  it->DamageList.push_back({detail, counter});
}

// Does the follow-up of one hit in a set order. HP must change before the stun points and before
// the charge counter's statuses, and stun is compared with its state before this hit.
void BattleCommandCalculator::AfterHit(InGameOneCommandResultData& result, InGameOneEffectResultData& effect,
                                       const UnitPtr& attacker, const UnitPtr& hitUnit, const DamageDetailPtr& counter,
                                       const DamageDetailPtr& detail, const SkillOption* option, bool isNormalAttack,
                                       bool isElementChargeCounterTarget) {
  ApplyAttackResultMultiStage(effect, attacker, hitUnit, counter, detail, option);
  bool countered = counter->IsCounterHappened || counter->IsElementChargeCounterHappened;
  // B to F: stun points of both sides, then the stun marks, then a sleeper wakes.
  bool attackerStunned = attacker->StatusDataGroup.IsStun(), hitStunned = hitUnit->StatusDataGroup.IsStun();
  // The counter's stun goes to the attacker without an option, so the base value is the countering
  // unit's own if it is an enemy and 0 if it is a player.
  if (countered) attacker->UpStunPoint(CalcStunPoint(*hitUnit, *attacker, *counter, nullptr));
  if (counter->IsElementChargeCounterHappened) {
    auto statuses = CalcCounterStatus(*counter, attacker, hitUnit, isElementChargeCounterTarget);
    // A normal attack writes the charge counter straight into the command's result. A skill stores
    // it on its effect, and CalcCommandResult copies it into the result once the option is
    // finished.
    if (isNormalAttack) {
      result.ElementChargeCounterd = true;
      result.ElementChargeCounterdUnitList.push_back(hitUnit);
      result.ElementChargeCounterDamageList.push_back(counter);
      result.ElementChargeCounterStatusList = std::move(statuses);
    } else {
      effect.ElementChargeCounterdUnit = hitUnit;
      effect.ElementChargeCounterDamage = counter;
      effect.ElementChargeCounterStatusList = std::move(statuses);
    }
  }
  hitUnit->UpStunPoint(CalcStunPoint(*attacker, *hitUnit, *detail, option));
  // Marks a stun that began with this hit; a unit that was stunned already gets no second mark.
  // The attacker has an entry in the damage list if it was also hit in this effect, while the
  // counter-stun flag is set either way.
  if (!attackerStunned && attacker->StatusDataGroup.IsStun()) {
    for (auto& u : effect.DamageUnitDataList)
      if (u.DamagedUnit->UniqueUnitId() == attacker->UniqueUnitId() && !u.DamageList.empty()) {
        u.DamageList.front().DamageData->IsStun = true;
        CreateStunData(effect, attacker);
        break;
      }
    effect.IsStunByCounterDamage = true;
  }
  if (!hitStunned && hitUnit->StatusDataGroup.IsStun()) {
    for (auto& u : effect.DamageUnitDataList)
      if (u.DamagedUnit->UniqueUnitId() == hitUnit->UniqueUnitId() && !u.DamageList.empty()) {
        u.DamageList.front().DamageData->IsStun = true;
        CreateStunData(effect, hitUnit);
        break;
      }
  }
  if (hitUnit->StatusDataGroup.IsSleep()) {
    hitUnit->StatusDataGroup.CancelStatus(UnitStatusType::Abnormal, static_cast<int32_t>(AbnormalType::Sleep));
    effect.ReturnFromUncontrollableList.insert(hitUnit);
  }
}

// A normal attack is one effect without an option. It goes through the same steps as a skill:
// targets, protection, snapshot, hits, snapshot. The effect is added to the result at the end.
void BattleCommandCalculator::CalcAttackCommandMultiStage(InGameOneCommandResultData& result) {
  auto effect = std::make_shared<InGameOneEffectResultData>();
  UnitPtr attacker = result.ActingUnit();
  effect->TargetUnitList =
      GetTargetList(*result.CommandData, result.PlayerUnitList, result.EnemyUnitList, nullptr, nullptr, nullptr, std::nullopt, 0);
  result.TargetUnitList.insert(result.TargetUnitList.end(), effect->TargetUnitList.begin(), effect->TargetUnitList.end());
  // Protectors roll for a single target. An attack on the whole side makes no protection draws
  // here, and its hits are not redirected.
  if (effect->TargetUnitList.size() == 1) SetProtectionSkillInfo(result, *effect);
  CacheStatusBeforeSkillOption(result, *effect);
  for (const auto& target : effect->TargetUnitList) {
    bool covered = effect->TargetUnitList.size() == 1 && result.ProtectionInfo.ProtectionActive;
    UnitPtr hitUnit = covered ? result.ProtectionInfo.Protector->Target : target->Target;
    auto detail = std::make_shared<OneDamageDetailData>(
        CalcDamageMultiStage(*attacker, *hitUnit, attacker->AttackGenre(), nullptr, result.AttackBounusRate));
    CalcDamageStep2(*detail, *attacker, *hitUnit, nullptr);
    effect->CommandHitCount += detail->MultiStageCount;
    if (detail->IsHit()) target->IsHit = true;
    // A charging target can answer a normal attack with its charge counter if the attacker's range
    // is short.
    bool shortRange = attacker->AttackRange() == static_cast<int32_t>(::Ludra::AttackRange::Short);
    auto counter = CalcCounterDamage(*detail, *attacker, *hitUnit, nullptr, shortRange);
    AfterHit(result, *effect, attacker, hitUnit, counter, detail, nullptr, true, shortRange);
  }
  CacheStatusAfterSkillOption(result, *effect);
  result.EffectResultList.push_back(effect);
}

// Random range already has one target entry per attack, drawn by GetTargetList, so a single pass
// covers them all. Other ranges repeat the whole list: 3 attacks on 4 targets make 12 hits, while
// 3 random attacks make 3. `lotted` holds the count with bonus hits and replaces the model's count
// when present.
void BattleCommandCalculator::CalcAttackSkillMultiStage(InGameOneCommandResultData& result, const UnitPtr& attacker,
                                                        const std::shared_ptr<SkillOption>& option,
                                                        InGameOneEffectResultData& effect, std::optional<int32_t> lotted) {
  const ActiveEffectDamageDataModel& e = *DamageOf(option.get());
  int32_t attacks = lotted ? *lotted : e.AttackCount();
  int32_t passes = e.Range() == Range::Random ? 1 : attacks;
  effect.AttackCount = e.Range() == Range::Random ? 1 : attacks;
  for (int32_t pass = 0; pass < passes; ++pass)
    CalcAttackSkillSubroutine(result, effect.TargetUnitList, attacker, option, effect);
}

void BattleCommandCalculator::CalcAttackSkillSubroutine(InGameOneCommandResultData& result, const TargetList& targets,
                                                        const UnitPtr& attacker, const std::shared_ptr<SkillOption>& option,
                                                        InGameOneEffectResultData& effect) {
  const ActiveEffectDamageDataModel& e = *DamageOf(option.get());
  for (const auto& target : targets) {
    // A protector takes the hit if there is one target and the option can be protected against.
    // `entry` then points to the protector, so the hit mark below goes to the unit that was really
    // struck.
    bool covered = targets.size() == 1 && result.ProtectionInfo.ProtectionActive && e.Protectable();
    TargetPtr entry = covered ? result.ProtectionInfo.Protector : target;
    UnitPtr hitUnit = entry->Target;
    auto detail = std::make_shared<OneDamageDetailData>();
    float sp = static_cast<float>(attacker->CurrentSp());
    switch (e.EffectType()) {
      // The points are the damage. This kind skips the formula, so it has no critical, type or
      // element part, and only the avoidance draw is made.
      case SkillEnum::EffectDamageCalcType::Absolute:
        detail->Damage = option->GetPoint(sp);
        detail->Genre = e.AttackGenre();
        detail->IsAvoided = IsAvoided(CalcHitRate(e.HitRate(), *attacker, *hitUnit));
        break;
      case SkillEnum::EffectDamageCalcType::Coefficient:
        // Takes a share of the target's current HP in ten-thousandths, rounded up: 2500 points at
        // 999 HP is 249.75 and becomes 250. Rounding up keeps a positive share from turning into
        // 0. Later passes work from the HP that is left.
        detail->Damage = BattleArithmetic::ToInt64(
            std::ceil(static_cast<float>(option->GetPoint(sp)) * 0.0001f * static_cast<float>(hitUnit->CurrentHp())));
        detail->Genre = e.AttackGenre();
        detail->IsAvoided = IsAvoided(CalcHitRate(e.HitRate(), *attacker, *hitUnit));
        break;
      case SkillEnum::EffectDamageCalcType::Formula:
        *detail = CalcDamageMultiStage(*attacker, *hitUnit, e.AttackGenre(), option.get(), result.AttackBounusRate);
        break;
      default: break;
    }
    // The three kinds meet again here: misses, immunity and cuts are handled the same way however
    // the damage was found.
    CalcDamageStep2(*detail, *attacker, *hitUnit, option.get());
    effect.CommandHitCount += detail->MultiStageCount;
    if (result.ProtectionInfo.ProtectionActive || hitUnit->StatusDataGroup.IsProtection())
      ElapseAdvantage(*hitUnit, AdvantageType::Protection);
    if (detail->IsHit()) entry->IsHit = true;
    bool counterTarget = option->IsElementChargeCounterTarget();
    auto counter = CalcCounterDamage(*detail, *attacker, *hitUnit, option.get(), counterTarget);
    AfterHit(result, effect, attacker, hitUnit, counter, detail, option.get(), false, counterTarget);
  }
}

// ---- targets ----

TargetList BattleCommandCalculator::GetTargetList(InGameCommandData& command, const UnitList& ownSide, const UnitList& otherSide,
                                                  const std::shared_ptr<SkillOption>& option, const UnitPtr& cachedAlly,
                                                  const UnitPtr& cachedEnemy, std::optional<int32_t> lotted, int32_t index) {
  // Builds the target entries of one option, or of a normal attack when the option is null. The
  // two lists are seen from the acting unit: its own side, then the other. A reversed unit swaps
  // them, so the code below needs no special case. The command's selected target and AI judgement
  // may be rewritten here, and the random choices take draws.
  const UnitPtr& unit = command.BattleData;
  const UnitList& players = unit->IsReverseTarget() ? otherSide : ownSide;
  const UnitList& enemies = unit->IsReverseTarget() ? ownSide : otherSide;
  UnitList& noted = DeadOrKnockedOutBeforeCommandUnits();
  // Notes the units that are out before the command acts. Later options leave those out but still
  // see a unit that falls during the command: if option 0 kills an enemy, option 1 can still be
  // aimed at it. Refreshing this list at a later index would break such follow-up effects.
  if (index == 0)
    for (const auto* list : {&players, &enemies})
      for (const auto& u : *list)
        if (u->IsDeadOrKnockedOut() && !Contains(noted, u)) noted.push_back(u);
  // A Buddy effect is for the others on the side, so the acting unit is taken out of the allies.
  auto e = option ? option->EffectParameter() : nullptr;
  UnitList allies, foes;
  for (const auto& u : players)
    if (!Contains(noted, u) && !(e && e->Target() == Target::Buddy && u == unit)) allies.push_back(u);
  for (const auto& u : enemies)
    if (!Contains(noted, u)) foes.push_back(u);
  auto one = [](const UnitPtr& u, bool fromHate = false) {
    TargetList l;
    // A missing unit gives an empty list, so callers can pass on a failed pick without a check of
    // their own.
    if (!u) return l;
    auto t = std::make_shared<TargetUnitData>(u);
    t->IsSelectedFromHate = fromHate;
    l.push_back(t);
    return l;
  };
  auto all = [](const UnitList& list) {
    TargetList l;
    for (const auto& u : list) l.push_back(std::make_shared<TargetUnitData>(u));
    return l;
  };
  auto random = [](const UnitList& list, int32_t count) {
    TargetList l;
    if (list.empty()) return l;
    // Draws with repeats: a unit may be picked several times and gets a separate entry, with its
    // own hit mark, each time. An empty side returns before any draw.
    for (int32_t i = 0; i < count; ++i)
      if (auto pick = Random().RandomElementAt(list)) l.push_back(std::make_shared<TargetUnitData>(*pick));
    return l;
  };
  // Charging and guarding point at the acting unit itself, whatever has been selected.
  if (command.Mode == CommandMode::Charge || command.Mode == CommandMode::Guard) return one(unit);
  Target kind;
  Range range;
  int32_t count = 1;
  if (command.Mode == CommandMode::Attack && command.CommandType == CommandTypeEnum::Normal) {
    kind = Target::Enemy;
    range = unit->GetDefaultAttackType() == DefaultAttackType::All ? Range::All : Range::Single;
  } else {
    if (!e) return {};
    kind = e->Target();
    range = e->Range();
    // A damage option draws as many random targets as it has attacks, including bonus hits that
    // were won. Other random effects keep the count of 1.
    if (auto damage = e->ToActiveDamage()) count = lotted ? *lotted : damage->AttackCount();
  }
  // Keeps the single-target options of one command on the same unit. The caller stores the first
  // single ally and enemy it got, and later options take them from here without a new choice or
  // draw.
  if (e && range == Range::Single) {
    UnitPtr cached = (kind == Target::Ally || kind == Target::Buddy) ? cachedAlly : kind == Target::Enemy ? cachedEnemy : nullptr;
    if (cached) {
      if (index == 0 && cached->IsDeadOrKnockedOut() && e->EffectParamType() != EPT::Steal) return {};
      return one(cached);
    }
  }
  if (kind == Target::MySelf) return one(unit);
  if (unit->GetUnitSide() == UnitSide::Enemy) {
    // When an enemy's AI chose this skill for a certain unit, the skill's primary option goes to
    // that unit. If the unit has since fallen, the AI judges again with the present lists and the
    // new judgement is kept in the command. If that finds no target either, the usual choice below
    // applies.
    if (command.AiJudgeData && option && command.AiJudgeData->Ai->IsSkillAction() &&
        command.AiJudgeData->Ai->ShouldSelectSingleTargetAction()) {
      auto primary = command.AiJudgeData->Ai->SkillData->PrimaryOption();
      if (primary && primary->EffectId() == option->EffectId()) {
        auto& judged = command.AiJudgeData->AiJudgeData;
        if (judged.SingleTarget && !judged.SingleTarget->IsDeadOrKnockedOut()) return one(judged.SingleTarget);
        auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(unit);
        judged = command.AiJudgeData->Ai->Judge(*enemy, foes, allies, judged.PassedTurn, true);
        if (judged.IsApplicable && judged.SingleTarget) return one(judged.SingleTarget);
      }
    }
    if (kind == Target::Enemy) {
      if (range == Range::All) return all(foes);
      if (range == Range::Random) return random(foes, count);
      if (range != Range::Single) return {};
      auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(unit);
      // A unit over the hate threshold is chosen without a general draw over the foes. The entry
      // is marked as chosen from hate, because CalcHateWithCommandResult lowers hate for such
      // targets after the attack.
      if (enemy && enemy->ContainsOverHateThresholdUnit()) {
        command.SelectedTargetBattleData = enemy->SelectHateTarget();
        return one(command.SelectedTargetBattleData, true);
      }
      auto pick = Random().RandomElementAt(foes);
      command.SelectedTargetBattleData = pick ? *pick : nullptr;
      return one(command.SelectedTargetBattleData);
    }
    if (range == Range::All) return all(allies);
    if (range == Range::Random) return random(allies, count);
    if (range != Range::Single || allies.empty()) return {};
    UnitPtr chosen;
    // A heal goes to the ally with the lowest current HP as a plain number, not as a share of the
    // maximum. The first one in the list wins a tie. This takes no draw, unlike other single
    // effects on allies.
    if (e && e->EffectParamType() == EPT::Recover) {
      for (const auto& a : allies)
        if (!chosen || a->CurrentHp() < chosen->CurrentHp()) chosen = a;
    } else {
      auto pick = Random().RandomElementAt(allies);
      chosen = pick ? *pick : nullptr;
    }
    command.SelectedTargetBattleData = chosen;
    return one(chosen);
  }
  if (kind == Target::Enemy) {
    if (range == Range::All) return all(foes);
    if (range == Range::Random) return random(foes, count);
    if (range != Range::Single) return {};
    // A reference into the command, so a replacement target is remembered for later options. A
    // selection that was out before the command, or is out at the first option, moves to the first
    // foe. One that falls during the command stays selected.
    auto& selected = command.SelectedTargetBattleData;
    if (!selected || Contains(noted, selected) || (index == 0 && selected->IsDeadOrKnockedOut()))
      selected = foes.empty() ? nullptr : foes.front();
    // An attack can't stay on a unit of the player side that was selected, for example for a
    // support skill; it moves to the first foe, or to nobody if there is none.
    if (selected && selected->GetUnitSide() == UnitSide::Player) selected = foes.empty() ? nullptr : foes.front();
    return one(selected);
  }
  if (range == Range::All) return all(allies);
  if (range == Range::Random) return random(allies, count);
  if (range != Range::Single) return {};
  auto& selected = command.SelectedTargetBattleData;
  // For allies a fallen selection is replaced at every option index, unlike the enemy case above,
  // so a support effect moves on to the first remaining ally.
  if (!selected || selected->IsDeadOrKnockedOut()) selected = allies.empty() ? nullptr : allies.front();
  if (selected && selected->GetUnitSide() == UnitSide::Enemy) selected = allies.empty() ? nullptr : allies.front();
  return one(selected);
}

// Looks for a unit on the opposing side that steps in for the first target. Candidates must be
// able to fight and act, have the protection status and not be that target themselves. If nobody
// steps in, the whole record is reset, protectee included.
void BattleCommandCalculator::SetProtectionSkillInfo(InGameOneCommandResultData& result,
                                                     const InGameOneEffectResultData& effect) {
  auto& info = result.ProtectionInfo;
  info.Protectee = effect.TargetUnitList.empty() ? nullptr : effect.TargetUnitList.front();
  UnitList candidates;
  for (const auto& u : result.EnemyUnitList)
    if (!u->IsDeadOrKnockedOut() && !u->IsUncontrollable() && u->StatusDataGroup.IsProtection() &&
        (!info.Protectee || u != info.Protectee->Target))
      candidates.push_back(u);
  // The candidates roll in OrderId order, so the draws fall to the same units however the list was
  // arranged. The stable sort keeps list order for equal ids.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const UnitPtr& a, const UnitPtr& b) { return a->OrderId < b->OrderId; });
  UnitList remaining;
  // Each candidate makes its own roll, and one more pick decides among those that succeeded.
  for (const auto& c : candidates)
    if (IsProtectionActive(c->StatusDataGroup.ProtectionRate())) remaining.push_back(c);
  if (auto pick = Random().RandomElementAt(remaining)) {
    info.Protector = std::make_shared<TargetUnitData>(*pick);
    info.ProtectionActive = true;
  } else {
    info = ProtectionDetail{};
  }
}

// Cuts the list down to one option per group and one per step-up kind, keeping the order of those
// left. Options that are passive or have group 0 are not compared by group. Callers pass a copy of
// the skill's list, since the argument is overwritten.
void BattleCommandCalculator::OptionPruning(SkillOptionList& options) {
  std::vector<bool> drop(options.size(), false);
  std::map<int32_t, size_t> byGroup;
  for (size_t i = 0; i < options.size(); ++i) {
    auto t = options[i]->SkillType();
    if (t == SkillEnum::SkillType::Passive || options[i]->GroupId() == 0) continue;
    auto [it, fresh] = byGroup.emplace(options[i]->GroupId(), i);
    if (fresh) continue;
    // The lowest ManageId of a group stays. With ids 12, 10 and 11 in one group, 10 replaces 12
    // and then 11 is dropped. The map keeps the index of the present winner, and on a tie the
    // earlier option stays.
    if (options[i]->ManageId() < options[it->second]->ManageId()) {
      drop[it->second] = true;
      it->second = i;
    } else {
      drop[i] = true;
    }
  }
  std::map<int32_t, size_t> byStep;
  for (size_t i = 0; i < options.size(); ++i) {
    auto e = options[i]->EffectParameter();
    if (!e || !e->IsSkillStepUp()) continue;
    auto [it, fresh] = byStep.emplace(e->IStepUpStatus()->StatusKind(), i);
    if (fresh) continue;
    // Of several steps of one status kind the lowest step is kept, by the same winner-by-index
    // method as above.
    if (e->IStepUpStatus()->StepCount() < options[it->second]->EffectParameter()->IStepUpStatus()->StepCount()) {
      drop[it->second] = true;
      it->second = i;
    } else {
      drop[i] = true;
    }
  }
  SkillOptionList kept;
  for (size_t i = 0; i < options.size(); ++i)
    if (!drop[i]) kept.push_back(options[i]);
  options = std::move(kept);
}

// Splits off statuses that come as a set of overlap levels. The returned list has every level of
// each kind, while `options` keeps the lowest. With levels 1, 2 and 3 of a kind, level 1 stays to
// be run once and all three are returned. CalcStatus later picks the level that fits each target,
// so both halves are needed.
SkillOptionList BattleCommandCalculator::GroupByOverrapStatus(SkillOptionList& options) {
  // The overlap view of an option whose effect climbs by overlap levels; none otherwise.
  auto overrap = [](const std::shared_ptr<SkillOption>& o) -> const IOverrapStatus* {
    const IOverrapStatus* v = o->EffectParameter() ? o->EffectParameter()->IOverrapStatus() : nullptr;
    return v && v->IsOverrapStatus() ? v : nullptr;
  };
  std::vector<int32_t> kinds;
  for (const auto& o : options)
    if (auto v = overrap(o); v && std::find(kinds.begin(), kinds.end(), v->StatusKind()) == kinds.end())
      kinds.push_back(v->StatusKind());
  SkillOptionList grouped;
  for (int32_t kind : kinds) {
    std::shared_ptr<SkillOption> keep;
    for (const auto& o : options)
      if (auto v = overrap(o); v && v->StatusKind() == kind) {
        grouped.push_back(o);
        if (!keep || v->OverrapCount() < overrap(keep)->OverrapCount()) keep = o;
      }
    std::erase_if(options, [&](const std::shared_ptr<SkillOption>& o) {
      auto v = overrap(o);
      return v && v->StatusKind() == kind && o != keep;
    });
  }
  return grouped;
}

// ---- snapshots ----

InGameOneCommandResultData& BattleCommandCalculator::CacheStatusBeforeOneCommand(InGameOneCommandResultData& result) {
  CacheStatus(result.StatusCacheDic, result.PlayerUnitList, result.EnemyUnitList);
  return result;
}
InGameOneCommandResultData& BattleCommandCalculator::CacheStatusAfterOneCommand(InGameOneCommandResultData& result) {
  CacheStatusAfter(result.StatusCacheDic);
  return result;
}
InGameOneEffectResultData& BattleCommandCalculator::CacheStatusBeforeSkillOption(const InGameOneCommandResultData& result,
                                                                                 InGameOneEffectResultData& effect) {
  CacheStatus(effect.StatusTempDic, result.PlayerUnitList, result.EnemyUnitList);
  return effect;
}
InGameOneEffectResultData& BattleCommandCalculator::CacheStatusAfterSkillOption(const InGameOneCommandResultData& result,
                                                                                InGameOneEffectResultData& effect) {
  (void)result;
  CacheStatusAfter(effect.StatusTempDic);
  return effect;
}
// Stores copies of the status objects themselves, since the live ones change while the command
// runs. The cache is a list of pairs, and a unit already in it has its entry replaced in place.
void BattleCommandCalculator::CacheStatus(StatusCache& cache, const UnitList& a, const UnitList& b) {
  for (const auto* list : {&a, &b})
    for (const auto& u : *list) {
      StatusTempData t;
      for (const auto& s : u->StatusDataGroup.StatusDataList) t.BeforeStatusList.push_back(std::make_shared<UnitStatusData>(*s));
      // The "after" list begins as the "before" list, so the entry reads as unchanged until
      // CacheStatusAfter fills it.
      t.AfterStatusList = t.BeforeStatusList;
      auto it = std::find_if(cache.begin(), cache.end(), [&u](const auto& p) { return p.first == u; });
      if (it != cache.end())
        it->second = std::move(t);
      else
        cache.emplace_back(u, std::move(t));
    }
}
// Refreshes the units that CacheStatus put in, so the "before" call has to come first. An empty
// cache stays empty.
void BattleCommandCalculator::CacheStatusAfter(StatusCache& cache) {
  for (auto& [u, t] : cache) {
    t.AfterStatusList.clear();
    for (const auto& s : u->StatusDataGroup.StatusDataList) t.AfterStatusList.push_back(std::make_shared<UnitStatusData>(*s));
  }
}

// ---- heal ----

float BattleCommandCalculator::GetRarityRateOfCalcHeal(int32_t rarity) {
  // Rarity 1 and unlisted values share the lowest factor. CalcNormalHeal uses this for the player
  // side and takes 1.0 for enemies.
  switch (rarity) {
    case 2: return 0.8f;
    case 3: return 0.9f;
    case 4: return 1.1f;
    case 5: return 1.3f;
    default: return 0.5f;
  }
}
// The bounds are inclusive: level 30 still gives 1.1 and level 31 gives 1.2.
float BattleCommandCalculator::GetLevelRateOfCalcHeal(int32_t level) {
  if (level <= 9) return 1.0f;
  if (level <= 30) return 1.1f;
  if (level <= 50) return 1.2f;
  if (level <= 70) return 1.3f;
  if (level <= 90) return 1.4f;
  return 1.5f;
}
float BattleCommandCalculator::GetRollRateOfCalcHeal(int32_t role) {
  switch (role) {
    case 1: return 0.6f;
    case 3: return 0.8f;
    case 4: return 1.2f;
    default: return 1.0f;
  }
}
// A random extra of up to a fifth of the points is added to the points scaled by role, rarity and
// level. A player healer with 1001 points, rarity 4, level 50 and role 4 gets floor(1.2 x 1.1 x
// 1.2 x 1001) = 1585, plus a draw from Range(0, 200).
int32_t BattleCommandCalculator::CalcNormalHeal(const SkillOption& option, const BaseUnitBattleDataModel& healer) {
  int32_t points = option.GetPoint(static_cast<float>(healer.CurrentSp()));
  int32_t bound = Floor32(static_cast<float>(points) / 5.0f);
  // A bound below 0 (negative master points) is raised to 0: one counted draw of Range(0, 0).
  int32_t random = Random().Range(0, std::max(bound, 0));
  float rarity = healer.GetUnitSide() == UnitSide::Enemy ? 1.0f : GetRarityRateOfCalcHeal(healer.Rarity());
  float value = GetRollRateOfCalcHeal(healer.Role()) *
                (rarity * (GetLevelRateOfCalcHeal(healer.CurrentLevel()) * static_cast<float>(points)));
  return random + Floor32(value);
}
int64_t BattleCommandCalculator::CalcHealValue(const SkillOption& option, const BaseUnitBattleDataModel& healer, double max,
                                               const ActiveEffectRecoverDataModel& recover,
                                               const InGameOneCommandResultData& result) {
  int32_t points = option.GetPoint(static_cast<float>(healer.CurrentSp()));
  switch (recover.EffectType()) {
    case SkillEnum::EffectRecoverCalcType::Formula: return CalcNormalHeal(option, healer);
    case SkillEnum::EffectRecoverCalcType::Coefficient: {
      // SP points are percentages and HP points ten-thousandths, so 25 for SP and 2500 for HP both
      // mean a quarter of the maximum. The result is capped at that maximum.
      float share = static_cast<float>(points) * (recover.HealType() == SkillEnum::HealType::SpBoost ? 0.01f : 0.0001f);
      double value = Rounding::HalfToEven(static_cast<double>(share) * max);
      return BattleArithmetic::ToInt64(std::min(value, max));
    }
    case SkillEnum::EffectRecoverCalcType::Absolute: return points;
    case SkillEnum::EffectRecoverCalcType::Drain: {
      // A drain returns a share of the damage the command has in its result so far, so the damage
      // option has to be calculated before the drain option.
      float r = Zel::Common::SafeMathUtility::RoundFloat(static_cast<float>(points) * 0.0001f);
      return Floor64(static_cast<float>(result.TotalDamage()) * r);
    }
    default: return 9999;
  }
}

// Heals have no avoidance roll, so each target is marked as hit. The heal type decides between HP,
// SP and curing statuses, and each kind has its own list in the effect.
void BattleCommandCalculator::CalcHeal(const UnitPtr& healer, const std::shared_ptr<SkillOption>& option,
                                       InGameOneEffectResultData& effect, const InGameOneCommandResultData& result) {
  const ActiveEffectRecoverDataModel& recover = *option->EffectParameter()->ToActiveRecover();
  for (const auto& target : effect.TargetUnitList) {
    target->IsHit = true;
    const UnitPtr& u = target->Target;
    auto heal = recover.HealType();
    if (heal == SkillEnum::HealType::Hp) {
      int64_t amount = CalcHealValue(*option, *healer, u->DHpLimit(), recover, result);
      // The target's heal rate scales the amount, which is floored and held at 0, so a negative
      // rate can't turn a heal into damage.
      int64_t value =
          std::max<int64_t>(Floor64(static_cast<double>(amount) * static_cast<double>(u->StatusDataGroup.GetHealRate())), 0);
      // Drained HP goes into one running total for the effect and other heals are listed per unit.
      // The hate sum reads those unit lists, so drains don't count in it.
      if (recover.IsDrain()) {
        effect.DrainValueData.DrainValue += value;
      } else {
        auto it = std::find_if(effect.HealUnitDataList.begin(), effect.HealUnitDataList.end(),
                               [&u](const HealData& h) { return h.HealedUnit == u; });
        if (it == effect.HealUnitDataList.end())
          it = effect.HealUnitDataList.insert(effect.HealUnitDataList.end(), HealData{u, {}, {}});
        it->HealList.push_back(value);
      }
      u->Heal(value);
    } else if (heal == SkillEnum::HealType::SpBoost) {
      int64_t amount = CalcHealValue(*option, *healer, static_cast<double>(u->CurrentLevelSpLimit()), recover, result);
      // The amount is 64-bit and SP is 32-bit, so it is clamped before the conversion.
      int32_t sp = static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX));
      auto it = std::find_if(effect.SpBoostUnits.begin(), effect.SpBoostUnits.end(),
                             [&u](const SpBoostData& s) { return s.BoostedUnit == u; });
      if (it == effect.SpBoostUnits.end()) it = effect.SpBoostUnits.insert(effect.SpBoostUnits.end(), SpBoostData{u, {}});
      it->Values.push_back(sp);
      u->UpSp(sp);
    } else if (u->StatusDataGroup.IsEffectiveHealType(heal)) {
      // Reached when the target has something this heal type can cure. The released statuses then
      // tell whether the unit can act again or is no longer sealed.
      HealData h{u, {}, u->StatusDataGroup.ReleaseAbnormal(heal)};
      for (const auto& s : h.ReleasedAbnormal) {
        if (s->IsUncontrollable()) effect.ReturnFromUncontrollableList.insert(u);
        if (s->IsSealed()) effect.ReturnFromSealList.insert(u);
      }
      effect.HealUnitDataList.push_back(std::move(h));
    }
  }
}

// Runs before a skill is carried out. The death flag is read after the damage is applied, and
// CalcCommandResult cancels the skill if the unit fell.
void BattleCommandCalculator::CalcFrozenDamage(InGameOneCommandResultData& result, const UnitPtr& unit) {
  if (unit->IsDeadOrKnockedOut() || !unit->StatusDataGroup.IsFrozen()) return;
  int64_t damage = unit->CalcFrozenDamage();
  if (damage <= 0) return;
  unit->Damage(damage);
  result.AbnormalDamageList.push_back({AbnormalType::Frozen, unit, damage, unit->IsDead()});
}
void BattleCommandCalculator::CalcRegeneValue(InGameTurnCommandResultData& turn, const UnitPtr& unit) {
  if (unit->IsKnockedOut()) return;
  int64_t heal = Floor64(static_cast<double>(unit->CalcRegeneHeal()) * static_cast<double>(unit->StatusDataGroup.GetHealRate()));
  if (heal > 0) {
    unit->Heal(heal);
    turn.RegeneHealList.push_back({unit, heal});
  }
  // The count goes down even when the heal came to 0. The stronger regeneration is the one that is
  // spent when the unit has it.
  ElapseAdvantage(*unit, unit->StatusDataGroup.IsHighREgene() ? AdvantageType::HighRegene : AdvantageType::Regene);
}
void BattleCommandCalculator::CalcRefreshValue(InGameTurnCommandResultData& turn, const UnitPtr& unit) {
  if (unit->IsKnockedOut()) return;
  int32_t mp = unit->CalcRefreshRecover();
  if (mp > 0) {
    unit->UpMp(mp);
    turn.RefreshRecoverList.push_back({unit, mp});
  }
  ElapseAdvantage(*unit, AdvantageType::Refresh);
}
// Applies poison, bleeding and burn in that order, each worked out from the HP the one before has
// left. The loop stops once the unit is dead, so the death flag sits on the entry that caused it.
void BattleCommandCalculator::CalcAbnormalDamage(InGameTurnCommandResultData& turn, const UnitPtr& unit) {
  if (unit->IsDeadOrKnockedOut()) return;
  const std::pair<AbnormalType, int64_t (BaseUnitBattleDataModel::*)() const> kinds[] = {
      {AbnormalType::Poison, &BaseUnitBattleDataModel::CalcPoisonDamage},
      {AbnormalType::Bleeding, &BaseUnitBattleDataModel::CalcBleedingDamage},
      {AbnormalType::Burn, &BaseUnitBattleDataModel::CalcBurnDamage},
  };
  for (const auto& [type, calc] : kinds) {
    if (unit->IsDead()) return;
    int64_t damage = ((*unit).*calc)();
    if (damage <= 0) continue;
    unit->Damage(damage);
    turn.AbnormalDamageList.push_back({type, unit, damage, unit->IsDead()});
  }
}

// ---- statuses, steal, dispel ----

bool BattleCommandCalculator::HasEarlierMiss(const InGameOneCommandResultData& result, const UnitPtr& target) {
  // True if an effect already in the result hit this unit with nothing but misses. The calling
  // effect isn't in the result yet, so it doesn't see itself. One landed hit is enough to clear
  // that effect: three attacks with two misses don't count as a miss.
  for (const auto& e : result.EffectResultList)
    for (const auto& u : e->DamageUnitDataList)
      if (u.DamagedUnit == target &&
          std::all_of(u.DamageList.begin(), u.DamageList.end(), [](const HitDamageData& h) { return h.DamageData->IsAvoided; }))
        return true;
  return false;
}

// Puts one status option on its targets. For each one it finds the right overlap level, registers
// a trigger or rolls to hit, checks immunity and then adds the status. An option that isn't a
// trigger leaves one entry per target, whether it worked or not.
void BattleCommandCalculator::CalcStatus(const UnitPtr& user, const std::shared_ptr<SkillOption>& baseOption,
                                         InGameOneEffectResultData& effect, InGameOneCommandResultData& result) {
  TargetList targets = effect.TargetUnitList;
  if (result.ProtectionInfo.ProtectionActive && baseOption->EffectParameter()->Protectable())
    for (auto& t : targets) t = result.ProtectionInfo.Protector;
  for (const auto& target : targets) {
    const UnitPtr& u = target->Target;
    std::shared_ptr<SkillOption> option = baseOption;
    const IOverrapStatus* be = baseOption->EffectParameter()->IOverrapStatus();
    if (be && be->IsOverrapStatus()) {
      // The next level is the present count plus one, held between 1 and the maximum: with a
      // maximum of 3, a count of 2 gives level 3 and a count of 3 stays there. The option of that
      // level comes from the list GroupByOverrapStatus returned. The choice is made per target, as
      // counts differ between units.
      int32_t n = std::clamp(u->StatusDataGroup.GetOverrapStatusCount(*baseOption) + 1, 1, std::max(be->MaxOverrap(), 1));
      if (auto o = result.GetOverrapStatus(be->StatusKind(), n)) option = o;
    }
    // An option with a trigger isn't applied now. It is registered on the target under a new id
    // and leaves no status entry; CalcTriggerStatus adds the status once the condition is met. The
    // seed must go up first, or two triggers would share an id.
    if (option->TriggerId() >= 1) {
      Random().CountUpStatusIdSeed();
      u->TriggerDataGroup.AddTrigger(Random().UniqueTriggerIdSeed(), option, u, user);
      continue;
    }
    const SkillEffectParameterBase& e = *option->EffectParameter();
    AddedStatusData added;
    added.Target = u;
    added.StatusTemp = u->StatusDataGroup.StatusDataList;
    bool rateless = false;
    // Debuffs and abnormal effects roll to hit. Buffs and advantages skip the roll and can't miss.
    if (e.EffectParamType() == EPT::Abnormal || e.EffectParamType() == EPT::Debuff) {
      int32_t rate = StatusHitRateOf(e);
      if (e.EffectParamType() == EPT::Abnormal) {
        auto r = u->StatusDataGroup.GetAbnormalSuccessRate(*option, e, user->AsAbnormalGiver());
        rate = r ? *r : 10000;
        rateless = !r;
      }
      // If the command's earlier damage missed this unit, the status misses as well and no draw is
      // taken.
      added.IsAvoided = HasEarlierMiss(result, u) || IsAvoided(CalcHitRate(rate, *user, *u));
    }
    if (added.IsAvoided) {
      effect.StatusList.push_back(std::move(added));
      continue;
    }
    if (e.EffectParamType() == EPT::Abnormal && u->StatusDataGroup.IsNoEffectAbnormal()) {
      ElapseAdvantage(*u, AdvantageType::NoEffectAbnormal);
      added.IsNoEffect = true;
      effect.StatusList.push_back(std::move(added));
      continue;
    }
    auto r = u->StatusDataGroup.AddStatus(option, static_cast<float>(user->CurrentSp()),
                                          result.CommandData->SkillData ? &result.CommandData->SkillData->OptionList() : nullptr);
    if (rateless || !r) {
      added.IsNoEffect = true;
    } else {
      // The list is taken again after the status was added, so a successful entry shows it.
      // Entries that missed or were blocked keep the list from before.
      added.StatusTemp = u->StatusDataGroup.StatusDataList;
      target->IsHit = true;
      added.UnitStatusData = r->AddedStatus;
      Recompute(*u);
    }
    effect.StatusList.push_back(std::move(added));
  }
}

// Reads the entries CalcStatus has just made, so it must follow it. The first provocation that
// landed decides: on a player unit it raises that unit's hate with each enemy by the status's
// value, on an enemy it does nothing.
void BattleCommandCalculator::CalcProvocation(InGameOneCommandResultData& result, const InGameOneEffectResultData& effect) {
  for (const auto& s : effect.StatusList) {
    if (!s.IsHit() || !s.UnitStatusData->IsProvocation()) continue;
    if (s.Target->GetUnitSide() == UnitSide::Enemy) return;
    int32_t value = BattleArithmetic::ToInt32(s.UnitStatusData->EffectValue());
    for (const auto& u : result.EnemyUnitList)
      if (auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(u)) enemy->AddHatePoint(s.Target, value);
    return;
  }
}

void BattleCommandCalculator::CalcSteal(const UnitPtr& user, const std::shared_ptr<SkillOption>& option,
                                        InGameOneEffectResultData& effect) {
  for (const auto& target : effect.TargetUnitList) {
    auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(target->Target);
    if (!enemy) {
      Zel::Common::DebugLog::LogError("Steal from a unit that is not an enemy");
      continue;
    }
    // An enemy with nothing to steal is skipped without a roll or an entry.
    if (enemy->StealBox <= 0) continue;
    bool avoided = IsAvoided(CalcHitRate(option->EffectParameter()->ToActiveSteal()->HitRate(), *user, *enemy));
    // Read before the mark is set, so the entry tells a repeated theft from a first one. A failed
    // roll leaves the mark as it was.
    bool already = enemy->IsStealed;
    if (!avoided) enemy->IsStealed = true;
    effect.StealDataList.push_back({enemy->PopWave, enemy->PositionId, enemy->StealBox, !avoided, already});
  }
}

void BattleCommandCalculator::CalcDispel(const UnitPtr& user, const std::shared_ptr<SkillOption>& option,
                                         InGameOneEffectResultData& effect, InGameOneCommandResultData& result) {
  const ActiveEffectDispelDataModel& e = *option->EffectParameter()->ToActiveDispel();
  TargetList targets = effect.TargetUnitList;
  if (result.ProtectionInfo.ProtectionActive && e.Protectable())
    for (auto& t : targets) t = result.ProtectionInfo.Protector;
  for (const auto& target : targets) {
    const UnitPtr& u = target->Target;
    DispelData d;
    d.Target = u;
    d.DispelType = e.Kind();
    // Dispels follow earlier damage like statuses do. An absolute dispel has no roll of its own
    // and misses just when that damage missed; the others roll in addition.
    bool earlier = HasEarlierMiss(result, u);
    d.IsAvoided = e.EffectType() == SkillEnum::EffectDispelCalcType::Absolute
                      ? earlier
                      : earlier || IsAvoided(CalcHitRate(e.HitRate(), *user, *u));
    if (!d.IsAvoided) {
      if (auto removed = u->StatusDataGroup.DispelStatus(*option))
        for (const auto& s : *removed) d.DispelStatusList.push_back(std::make_shared<UnitStatusData>(*s));
      // The target counts as hit even if there was no status to remove.
      target->IsHit = true;
      Recompute(*u);
    }
    effect.DispelList.push_back(std::move(d));
  }
}

// ---- triggers ----

std::optional<UnitStatusDataGroup::AddResult> BattleCommandCalculator::AddTriggerStatus(const UnitSkillTriggerData& trigger) {
  // A trigger holds its units weakly. If the unit it sits on is gone, nothing happens; if the
  // giver is gone, the unit itself stands in for the hit rate and an empty giver is used for the
  // success rate.
  UnitPtr unit = trigger.Myself.lock();
  UnitPtr giver = trigger.SkillUser.lock();
  if (!unit || !trigger.Option || !trigger.Option->EffectParameter()) return std::nullopt;
  const SkillEffectParameterBase& e = *trigger.Option->EffectParameter();
  auto type = e.EffectParamType();
  if (type == EPT::Abnormal || type == EPT::Debuff) {
    int32_t rate = StatusHitRateOf(e);
    if (type == EPT::Abnormal) {
      AbnormalGiver g = giver ? giver->AsAbnormalGiver() : AbnormalGiver{};
      rate = unit->StatusDataGroup.GetAbnormalSuccessRate(*trigger.Option, e, g).value_or(10000);
    }
    const BaseUnitBattleDataModel& attacker = giver ? *giver : *unit;
    if (IsAvoided(CalcHitRate(rate, attacker, *unit))) return std::nullopt;
    if (type == EPT::Abnormal && unit->StatusDataGroup.IsNoEffectAbnormal()) {
      ElapseAdvantage(*unit, AdvantageType::NoEffectAbnormal);
      return std::nullopt;
    }
  }
  // Uses the SP stored with the trigger, since the giver may have spent its SP or be gone by now.
  // The trigger's id goes along with the status, so that CalcTriggerStatus can take away the same
  // one.
  float sp = static_cast<float>(trigger.CachedSp);
  auto& g = unit->StatusDataGroup;
  switch (type) {
    case EPT::Buff: return g.AddBuff(trigger.Option, sp, trigger.UniqueId);
    case EPT::Debuff: return g.AddDebuff(trigger.Option, sp, trigger.UniqueId);
    case EPT::Advantage: return g.AddAdvantage(trigger.Option, sp, trigger.UniqueId);
    case EPT::Abnormal: return g.AddAbnormal(trigger.Option, sp, trigger.UniqueId, nullptr);
    default:
      Zel::Common::DebugLog::LogError("Trigger status of an unhandled effect type: " +
                                      std::to_string(static_cast<int32_t>(type)));
      return std::nullopt;
  }
}

// Checks the triggers of the units and acts on changes. A trigger whose condition is now met is
// disabled and its status added; one whose condition has ended is enabled again and its status
// removed. The outcome of adding isn't looked at, so a trigger whose roll missed stays disabled
// until its condition ends.
void BattleCommandCalculator::CalcTriggerStatus(const UnitList& targets, const UnitList* dead, const UnitList* reraise,
                                                const UnitList* gats) {
  for (const auto& u : targets) {
    auto r = u->TriggerDataGroup.CheckTrigger(dead, reraise, gats);
    for (const auto& t : r.AddTrigger) {
      t->TriggerDisable();
      AddTriggerStatus(*t);
    }
    for (const auto& t : r.CancelTrigger) {
      t->TriggerEnable();
      u->StatusDataGroup.CancelTriggerStatus(t->UniqueId);
    }
    Recompute(*u);
  }
}

// Players register before enemies, and that order decides which ids the triggers get.
void BattleCommandCalculator::AddPassiveTrigger(const UnitList& players, const UnitList& enemies) {
  AddSidePassiveTrigger(players, enemies);
  AddEnemyPassiveTrigger(players, enemies);
}
void BattleCommandCalculator::AddEnemyPassiveTrigger(const UnitList& players, const UnitList& enemies) {
  AddSidePassiveTrigger(enemies, players);
}
// Registers the triggers of passive skills at level 1 or more. A temporary command lets
// GetTargetList pick the targets as for an active skill, and each target gets its own trigger and
// id with the skill's owner as its user.
void BattleCommandCalculator::AddSidePassiveTrigger(const UnitList& own, const UnitList& other) {
  for (const auto& unit : own)
    for (const auto& skill : unit->LudraPassiveSkillDataList) {
      if (skill->SkillLevel() == 0) continue;
      bool any =
          std::any_of(skill->OptionList().begin(), skill->OptionList().end(), [](const auto& o) { return o->TriggerId() > 0; });
      if (!any) continue;
      InGameCommandData command(unit, skill);
      for (const auto& o : skill->OptionList()) {
        if (o->TriggerId() == 0) continue;
        for (const auto& t : GetTargetList(command, own, other, o, nullptr, nullptr, std::nullopt, 0)) {
          Random().CountUpStatusIdSeed();
          t->Target->TriggerDataGroup.AddTrigger(Random().UniqueTriggerIdSeed(), o, t->Target, unit);
        }
      }
    }
}

// ---- SP and hate ----

void BattleCommandCalculator::GiveSp(InGameOneCommandResultData& result) {
  // Gathers the gains in the result first and pays them out in one loop at the end, so the record
  // and the units get the same amounts. It reads the command's targets, protector and dead units
  // and so has to run after the effects.
  const auto& command = *result.CommandData;
  UnitPtr unit = command.BattleData;
  bool guardBonus = false;
  if (command.CommandType == CommandTypeEnum::Normal) {
    if (command.Mode == CommandMode::Guard) result.RegistOrAddSp(unit, BattleLimitConstants::GetSpExeGuard);
    if (command.Mode == CommandMode::Attack) {
      result.RegistOrAddSp(unit, BattleLimitConstants::GetSpExeAttack);
      guardBonus = true;
    }
  } else if (command.CommandType == CommandTypeEnum::Skill || command.CommandType == CommandTypeEnum::Overdrive) {
    auto skill = command.SkillDataForCalculation();
    if (command.CommandType == CommandTypeEnum::Skill && skill) result.RegistOrAddSp(unit, skill->AddSp());
    auto primary = skill ? skill->PrimaryOption() : nullptr;
    // Guarding units earn SP from a skill if its primary option does damage. A support skill gives
    // them nothing.
    guardBonus = primary && primary->EffectParameter() && primary->EffectParameter()->EffectParamType() == EPT::Damage;
  }
  if (guardBonus) {
    // When a protector stepped in, the guard bonus can go to the protector alone, not to the unit
    // it covered.
    if (result.ProtectionInfo.ProtectionActive) {
      if (result.ProtectionInfo.Protector->Target->CurrentTurnMode == CommandMode::Guard)
        result.RegistOrAddSp(result.ProtectionInfo.Protector->Target, BattleLimitConstants::GetSpGuardAttack);
    } else {
      for (const auto& t : result.TargetUnitList)
        if (t->Target->CurrentTurnMode == CommandMode::Guard)
          result.RegistOrAddSp(t->Target, BattleLimitConstants::GetSpGuardAttack);
    }
  }
  result.RegistOrAddSp(unit, BattleLimitConstants::GetSpDeadEnemy * static_cast<int32_t>(result.DeadUnitList().size()));
  for (const auto& s : result.SpDataList)
    if (s.GetSp > 0) s.Target->UpSp(s.GetSp);
}

// Turns a base point into hate that climbs fast up to 10 and slowly above it. With d = 1, b = 1
// gives 1, b = 10 gives floor(8.54 + 1) = 9 and b = 11 gives 11. The callers in this file keep b
// at 1 or more; a value between 0 and 1 would raise a negative base to a fractional power, and
// that NaN ends as 0.
int32_t BattleCommandCalculator::CalcHatePoint(float d, double b) {
  if (b == 0.0) return 0;
  // The hate power is a single-precision rule: base and exponent as floats, correctly rounded.
  float base = (static_cast<float>(b) - 1.0f) / 10.0f;
  float e = b <= 10.0 ? 1.5f : 0.3f;
  return Floor32(d * 10.0f * BattleArithmetic::PowF(base, e) + d);
}
std::string BattleCommandCalculator::GetHateCalcText(int32_t correctedHate, float defaultPoint, double basePoint) {
  float e = basePoint <= 10.0 ? 1.5f : 0.3f;
  char text[192];
  std::snprintf(text, sizeof text, "hate %d (corrected %d) = floor(%g x 10 x ((%g - 1) / 10) ^ %g + %g)",
                CalcHatePoint(defaultPoint, basePoint), correctedHate, static_cast<double>(defaultPoint), basePoint,
                static_cast<double>(e), static_cast<double>(defaultPoint));
  return text;
}
// Healing a whole side counts half as much per point: 5000 HP gives 25 for a single target and
// 12.5 for all. The lower bound of 1 meets the range CalcHatePoint needs.
double BattleCommandCalculator::CalcHateBasePointOfHeal(int64_t totalHeal, bool isAllTarget) {
  return std::max(static_cast<double>(static_cast<float>(totalHeal) / (isAllTarget ? 400.0f : 200.0f)), 1.0);
}
// The share of the target's maximum HP in percent, so 500 damage on 5000 HP gives 10. A miss still
// gives 1 and thereby a little hate.
double BattleCommandCalculator::CalcHateBasePointOfAttack(int64_t totalDamage, const BaseUnitBattleDataModel& target) {
  return std::max(static_cast<double>(totalDamage) / target.DHpLimit() * 100.0, 1.0);
}

// A player's command raises hate and an enemy's command lowers it. Attacks raise it with the units
// they hit, while heals and other skills raise it with every enemy in the list. It reads the
// finished result, so it has to come after the effects are recorded.
void BattleCommandCalculator::CalcHateWithCommandResult(InGameOneCommandResultData& result) {
  const auto& command = *result.CommandData;
  UnitPtr unit = command.BattleData;
  if (unit->GetUnitSide() == UnitSide::Player) {
    if (command.Mode == CommandMode::Charge || command.Mode == CommandMode::Guard) return;
    auto skill = command.SkillDataForCalculation();
    auto primary = skill ? skill->PrimaryOption() : nullptr;
    auto pe = primary ? primary->EffectParameter() : nullptr;
    auto addAll = [&](int32_t points) {
      for (const auto& u : result.EnemyUnitList)
        if (auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(u)) enemy->AddHatePoint(unit, points);
    };
    // The base is the primary option's hate value, raised to at least 1. High bases are capped at
    // 50 for a whole side and 30 for one unit. It uses `primary` unchecked, so call it where `pe`
    // is known to be set.
    auto support = [&](bool all) {
      double base = std::max(primary->Hate(), 1);
      int32_t points = CalcHatePoint(BattleLimitConstants::HateDefaultPointOfSupport, base);
      if (all && base > 50) points = std::min(points, 50);
      if (!all && base > 30) points = std::min(points, 30);
      return points;
    };
    bool isNormal = command.CommandType == CommandTypeEnum::Normal;
    if (!isNormal && pe && pe->Target() != Target::Enemy) {
      bool all = pe->Range() == Range::All;
      int32_t points = 0;
      switch (pe->EffectParamType()) {
        case EPT::Recover: {
          int64_t total = 0;
          for (const auto& e : result.EffectResultList)
            for (const auto& h : e->HealUnitDataList)
              for (int64_t v : h.HealList) total += v;
          points = std::min(CalcHatePoint(BattleLimitConstants::HateDefaultPointOfHeal, CalcHateBasePointOfHeal(total, all)), 30);
          break;
        }
        case EPT::Buff:
        case EPT::Advantage:
        case EPT::Dispel: points = support(all); break;
        default: break;
      }
      addAll(points);
    } else if (isNormal || (pe && pe->EffectParamType() == EPT::Damage)) {
      bool all = pe && pe->Range() == Range::All;
      for (const auto& entry : result.TargetUnitList) {
        // The hate goes to the protector that took the hit, unless the primary option struck the
        // whole side. The total below is then summed for that unit.
        TargetPtr t = result.ProtectionInfo.ProtectionActive && !all ? result.ProtectionInfo.Protector : entry;
        auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(t->Target);
        if (!enemy) continue;
        int64_t total = 0;
        for (const auto& e : result.EffectResultList)
          for (const auto& u : e->DamageUnitDataList)
            if (u.DamagedUnit == t->Target)
              for (const auto& h : u.DamageList) total += h.DamageData->Damage;
        double base = CalcHateBasePointOfAttack(total, *enemy);
        int32_t points = CalcHatePoint(BattleLimitConstants::HateDefaultPointOfAttack, base);
        if (base > 50) points = std::min(points, 50);
        enemy->AddHatePoint(unit, points);
      }
    } else if (pe) {
      // Skills aimed at enemies without doing damage, such as debuffs, count as support for hate.
      addAll(support(pe->Range() == Range::All));
    }
    return;
  }
  auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(unit);
  if (!enemy) return;
  // An enemy that picked its target by hate loses some of that hate afterwards, and how the attack
  // ended is passed along. Targets chosen in another way leave hate as it is.
  if (!result.ProtectionInfo.ProtectionActive) {
    for (const auto& t : result.TargetUnitList)
      if (t->IsSelectedFromHate) enemy->DeclineHatePointOnAttack(t->Target, t->IsHit);
  } else if (result.ProtectionInfo.Protector->IsSelectedFromHate) {
    enemy->DeclineHatePointOnAttack(result.ProtectionInfo.Protector->Target, result.ProtectionInfo.Protector->IsHit);
  }
}

// ---- the command ----

CommandResultPtr BattleCommandCalculator::CalcCommandResult(const CommandResultPtr& resultPtr) {
  // Runs one command from start to end and returns the same result object it was given. The early
  // returns skip the "after" snapshot, SP and hate, so a cancelled command earns nothing and costs
  // no MP.
  auto& result = *resultPtr;
  DeadOrKnockedOutBeforeCommandUnits().clear();
  UnitPtr unit = result.ActingUnit();
  // The acting unit's killer and exploit rates must match its present statuses before any damage
  // is worked out.
  Recompute(*unit);
  CacheStatusBeforeOneCommand(result);
  auto& command = *result.CommandData;
  switch (command.CommandType) {
    case CommandTypeEnum::Normal:
      if (command.Mode == CommandMode::Attack) CalcAttackCommandMultiStage(result);
      break;
    case CommandTypeEnum::Uncontrollable:
      Zel::Common::DebugLog::LogError("An uncontrollable command is not calculated");
      return resultPtr;
    case CommandTypeEnum::Skill:
    case CommandTypeEnum::Overdrive: {
      BattleSkillPtr skill = command.SkillDataForCalculation();
      // A copy, because pruning and grouping remove entries from it. Pruning comes first, so
      // dropped options don't turn up among the overlap levels.
      SkillOptionList options = skill ? skill->OptionList() : SkillOptionList{};
      OptionPruning(options);
      result.AddOverrapStatusList(GroupByOverrapStatus(options));
      if (command.CommandType == CommandTypeEnum::Skill) {
        // Frozen units pay for using a skill, but not for an overdrive. If that kills the unit,
        // the command is cancelled before a target is chosen or a cost is paid.
        CalcFrozenDamage(result, unit);
        if (unit->IsDeadOrKnockedOut()) {
          result.CancelData.IsCanceled = true;
          result.CancelData.CancelReason = CancelReasonType::Dead;
          result.CanceledCommandUnitList.push_back(unit);
          return resultPtr;
        }
      }
      if (command.SkillData && command.SkillData->IsElementBurstSkill()) {
        // The burst depends on the charge level, so the level is read before the charge is reset.
        // If no skill fits the level, the charge is kept.
        if (auto effective = command.SkillData->GetElementBurstEffectiveSkill(unit->ElementChargeLevel)) {
          result.ElementBurstEffectiveSkill = effective;
          unit->ResetElementCharge();
        } else {
          Zel::Common::DebugLog::LogError("No burst skill for the charge level of skill " +
                                          std::to_string(command.SkillData->Id()));
        }
      } else if (command.SkillData && command.SkillData->IsElementBurstSkillEffectiveSkill()) {
        result.ElementBurstEffectiveSkill = command.SkillData;
        unit->ResetElementCharge();
      }
      // These carry the first single ally and enemy from option to option, so a skill with several
      // single-target effects stays on the same units.
      UnitPtr cachedAlly, cachedEnemy;
      bool selfTarget = false;
      for (size_t i = 0; i < options.size(); ++i) {
        const auto& option = options[i];
        auto e = option->EffectParameter();
        if (!e) continue;
        auto effect = std::make_shared<InGameOneEffectResultData>();
        effect->Option = option;
        std::optional<int32_t> lotted;
        if (auto damage = e->ToActiveDamage(); damage && damage->HasBonusHit()) {
          // Each possible bonus hit has its own roll in ten-thousandths. With 2 attacks and a
          // maximum of 5 there are 3 rolls, giving 2 to 5 attacks. This must come before the
          // targets are chosen, because random range needs the final count.
          int32_t count = damage->AttackCount();
          for (int32_t n = damage->AttackCount() + 1; n <= e->MaxBonusHitNumber(); ++n)
            if (Random().Range(1, 10001) <= e->BonusHitRate()) ++count;
          lotted = count;
          result.LottedAttackCount = count;
          result.MaxBonusHitCount = e->MaxBonusHitNumber();
        }
        effect->TargetUnitList = GetTargetList(command, result.PlayerUnitList, result.EnemyUnitList, option, cachedAlly,
                                               cachedEnemy, lotted, static_cast<int32_t>(i));
        CacheStatusBeforeSkillOption(result, *effect);
        // An option without a target leaves no effect in the result, and the later options still
        // run.
        if (effect->TargetUnitList.empty()) continue;
        if (e->Range() == Range::Single) {
          if (!cachedAlly && e->Target() == Target::Ally)
            cachedAlly = effect->TargetUnitList.front()->Target;
          else if (!cachedAlly && e->Target() == Target::Buddy)
            cachedAlly = effect->TargetUnitList.front()->Target;
          else if (!cachedEnemy && e->Target() == Target::Enemy)
            cachedEnemy = effect->TargetUnitList.front()->Target;
        }
        // Effects on the user stay out of the command's target list, which SP and hate work from.
        // The flag remembers that there was one, so the enemy fallback further down doesn't take
        // the skill for one without a target.
        if (e->Target() == Target::MySelf)
          selfTarget = true;
        else
          result.TargetUnitList.insert(result.TargetUnitList.end(), effect->TargetUnitList.begin(), effect->TargetUnitList.end());
        // Once a protector has stepped in, it stays for the rest of the command. Until then each
        // option that can be protected against rolls anew.
        if (!result.ProtectionInfo.ProtectionActive && e->Protectable()) SetProtectionSkillInfo(result, *effect);
        switch (e->EffectParamType()) {
          case EPT::Damage: CalcAttackSkillMultiStage(result, unit, option, *effect, lotted); break;
          case EPT::Recover: CalcHeal(unit, option, *effect, result); break;
          case EPT::Buff:
          case EPT::Debuff:
          case EPT::Advantage:
          case EPT::Abnormal:
            CalcStatus(unit, option, *effect, result);
            CalcProvocation(result, *effect);
            break;
          case EPT::Hate: Zel::Common::DebugLog::LogError("A hate option is not calculated"); break;
          case EPT::Steal: CalcSteal(unit, option, *effect); break;
          case EPT::Dispel: CalcDispel(unit, option, *effect, result); break;
          default: break;
        }
        CacheStatusAfterSkillOption(result, *effect);
        // Added after the option is calculated, so HasEarlierMiss and the drain see earlier
        // options and not the current one.
        result.EffectResultList.push_back(effect);
        if (effect->ElementChargeCounterd()) {
          result.ElementChargeCounterd = true;
          result.ElementChargeCounterdUnitList.push_back(effect->ElementChargeCounterdUnit);
          result.ElementChargeCounterDamageList.push_back(effect->ElementChargeCounterDamage);
          result.ElementChargeCounterStatusList.insert(result.ElementChargeCounterStatusList.end(),
                                                       effect->ElementChargeCounterStatusList.begin(),
                                                       effect->ElementChargeCounterStatusList.end());
        }
      }
      if (skill && skill->IsElementChargeSkill()) {
        auto kind = skill->ElementChargeKind();
        int32_t max = skill->ElementChargeMaxLevel();
        int32_t before = unit->ElementChargeLevel;
        // Charging the same kind again goes up one level until the maximum, and another kind
        // starts at 1. With a maximum of 3, level 2 becomes 3 and level 3 stays. The levels before
        // and after are both recorded.
        if (unit->ElementChargeKind != kind || unit->ElementChargeLevel < max)
          unit->ElementCharge(kind, unit->ElementChargeKind == kind ? unit->ElementChargeLevel + 1 : 1);
        result.ElementCharge = ElementChargeData{kind, before, unit->ElementChargeLevel};
      }
      TargetList unique;
      for (const auto& t : result.TargetUnitList)
        if (std::find(unique.begin(), unique.end(), t) == unique.end()) unique.push_back(t);
      result.TargetUnitList = std::move(unique);
      if (unit->GetUnitSide() == UnitSide::Enemy && !selfTarget && result.TargetUnitList.empty()) {
        // An enemy whose skill found nobody makes a normal attack and pays no cost. The old
        // command may be freed by this assignment, so the reference `command` must not be used
        // after it; GiveSp and the hate step read the command from the result again.
        result.CommandData = std::make_shared<InGameCommandData>(unit, CommandMode::Attack);
        CalcAttackCommandMultiStage(result);
      } else if (command.CommandType == CommandTypeEnum::Overdrive) {
        // An overdrive uses up all SP. This comes after the loop because the options' points and
        // the damage formula read the current SP.
        unit->DownSp(unit->CurrentSp());
      } else if (skill) {
        unit->DownMp(skill->Cost());
      }
      break;
    }
  }
  // The snapshot must come after the last status change. SP and hate follow because they work from
  // the finished effects, targets and deaths.
  CacheStatusAfterOneCommand(result);
  GiveSp(result);
  CalcHateWithCommandResult(result);
  DeadOrKnockedOutBeforeCommandUnits().clear();
  return resultPtr;
}

// ---- small services ----

int32_t BattleCommandCalculator::CalcOrderValue(const BaseUnitBattleDataModel& unit) {
  // Half the speed, varied by about 5 percent either way: speed 400 with a draw of 95 gives 190.
  // The draw means that asking twice can give two different values.
  int32_t r = Random().Range(95, 106);
  return Floor32(static_cast<float>(r) / 100.0f * (static_cast<float>(unit.TotalSpeed()) * 0.5f));
}

// A unit that can act may use a command that is not a skill or overdrive. Those two also need an
// unsealed unit and enough MP. A skill for a buddy can still be used alone if one of its options
// has another kind of target.
bool BattleCommandCalculator::IsAvailableCommand(const InGameCommandData* command, bool existsBuddy, bool /*outputLog*/) {
  if (!command || !command->BattleData || command->BattleData->IsUncontrollable()) return false;
  if (command->CommandType != CommandTypeEnum::Skill && command->CommandType != CommandTypeEnum::Overdrive) return true;
  if (command->BattleData->IsSealed()) return false;
  auto skill = command->SkillDataForCalculation();
  if (!skill) return true;
  if (command->BattleData->CurrentMp() < skill->Cost()) return false;
  if (skill->TargetType() != Target::Buddy || existsBuddy) return true;
  for (const auto& o : skill->OptionList())
    if (o->EffectParameter() && o->EffectParameter()->Target() != Target::Buddy) return true;
  return false;
}

// Tells whether somebody is left for the command to act on. A reversed unit swaps the sides, as in
// GetTargetList. A skill needs just one option with a living target, and an option aimed at the
// user is enough.
bool BattleCommandCalculator::ExistsCommandTarget(const InGameOneCommandResultData* result, const SkillOptionList* options) {
  if (!result || !result->CommandData) return false;
  UnitPtr unit = result->ActingUnit();
  if (!unit || unit->IsDeadOrKnockedOut()) return false;
  CommandMode mode = result->CommandData->Mode;
  if (mode == CommandMode::Charge || mode == CommandMode::Guard) return true;
  const UnitList& own = unit->IsReverseTarget() ? result->EnemyUnitList : result->PlayerUnitList;
  const UnitList& other = unit->IsReverseTarget() ? result->PlayerUnitList : result->EnemyUnitList;
  auto living = [](const UnitList& l) {
    return std::any_of(l.begin(), l.end(), [](const UnitPtr& u) { return !u->IsDeadOrKnockedOut(); });
  };
  if (mode == CommandMode::Attack) return living(other);
  if (!options) return false;
  for (const auto& o : *options) {
    auto e = o->EffectParameter();
    if (!e) continue;
    if (e->Target() == Target::MySelf) return true;
    if (e->Target() == Target::Enemy ? living(other) : living(own)) return true;
  }
  return false;
}

namespace {
const char* const kNoDetailText = "-";
}  // namespace

std::string BattleCommandCalculator::GetUnitStatusTurnString(const UnitStatusData& s) {
  // Reads the first detail entry. Remaining turns go before counts, and -1 in either means no
  // limit, so it isn't shown as a number. A curse leaves its count to
  // GetUnitStatusCenterCountString.
  if (s.DetailDataList.empty()) return kNoDetailText;
  const auto& d = s.DetailDataList.front();
  if (d.IsExistTurn() && d.RemainTurn != -1) return std::to_string(d.RemainDisplayTurn);
  if (d.IsExistCount() && !s.IsCurse() && d.EffectCount != -1) return std::to_string(d.EffectCount);
  return "";
}
std::string BattleCommandCalculator::GetUnitStatusCenterCountString(const UnitStatusData& s) {
  if (!s.IsCurse()) return "";
  if (s.DetailDataList.empty()) return kNoDetailText;
  const auto& d = s.DetailDataList.front();
  return d.EffectCount != -1 ? std::to_string(d.EffectCount) : "";
}
bool BattleCommandCalculator::IsTurnInfinity(const UnitStatusData& s) {
  // A status with no details, or with no turn limit, counts as endless too, not just one whose
  // remaining turns are -1.
  return !(!s.DetailDataList.empty() && s.DetailDataList.front().IsExistTurn() && s.DetailDataList.front().RemainTurn != -1);
}

std::string BattleCommandCalculator::GetUnitStatusOverrapCountString(const UnitStatusData* s) {
  if (!s) return "";
  // Overlaps are shown before steps: 2 overlaps give "x2", and 2 steps without an overlap give
  // "+2".
  if (s->OverrapCount >= 1) return "x" + std::to_string(s->OverrapCount);
  if (s->StepCount >= 1) return "+" + std::to_string(s->StepCount);
  return "";
}

namespace {
constexpr const char* kRoleIconFormat = "icon_role_{0}";
constexpr const char* kGrayRoleIconFormat = "icon_role_{0}_gray";
std::string RoleIcon(const std::string& format, int32_t role) {
  static constexpr const char* kRoles[] = {"none", "attacker", "enhancer", "tank", "healer"};
  // Keeps the index inside the table of five names. Another number returns the pattern with its
  // placeholder still in it, while role 3 gives "icon_role_tank".
  if (role < 0 || role > 4) return format;
  std::string out = format;
  out.replace(out.find("{0}"), 3, kRoles[role]);
  return out;
}
}  // namespace

std::string BattleCommandCalculator::GetRoleIconName(int32_t role) { return RoleIcon(kRoleIconFormat, role); }
std::string BattleCommandCalculator::GetGrayRoleIconName(int32_t role) { return RoleIcon(kGrayRoleIconFormat, role); }
std::string BattleCommandCalculator::GetCommandIconName(CommandMode mode, const BattleSkill* skill) {
  // A command with a mode of its own, or without a skill, has no role icon and gives an empty
  // string.
  if (mode != kCommandModeNone || !skill) return "";
  return GetGrayRoleIconName(static_cast<int32_t>(skill->Model()->RoleType()));
}

// Copies field by field, so a field added to both types must be added here too, or it keeps its
// default.
UnitInfo BattleCommandCalculator::ConvertToUnitInfo(const TutorialUnitInfo& t) {
  UnitInfo u;
  u.Exp = t.Exp;
  u.GetTime = t.GetTime;
  u.Level = t.Level;
  u.LimitBreak = t.LimitBreak;
  u.Luck = t.Luck;
  u.OverDriveLevel = t.OverDriveLevel;
  u.Skill1Exp = t.Skill1Exp;
  u.Skill2Exp = t.Skill2Exp;
  u.Skill3Exp = t.Skill3Exp;
  u.Skill4Exp = t.Skill4Exp;
  u.Skill5Exp = t.Skill5Exp;
  u.Skill1Level = t.Skill1Level;
  u.Skill2Level = t.Skill2Level;
  u.Skill3Level = t.Skill3Level;
  u.Skill4Level = t.Skill4Level;
  u.Skill5Level = t.Skill5Level;
  u.Skill1LimitBreak = t.Skill1LimitBreak;
  u.Skill2LimitBreak = t.Skill2LimitBreak;
  u.Skill3LimitBreak = t.Skill3LimitBreak;
  u.Skill4LimitBreak = t.Skill4LimitBreak;
  u.Skill5LimitBreak = t.Skill5LimitBreak;
  u.UnitId = t.UnitId;
  return u;
}

// Counts down the displayed status numbers for the hits on one unit; the real counts went down
// when the command was calculated. The conditions must stay in step with
// ElapseDamageCutAndNoEffect and CalcCounterDamage, or display and state drift apart. The data is
// taken by value because a coroutine can outlive the caller's copy.
engine::Steps BattleCommandCalculator::UpdateEffectDisplayCount(UnitDamageData data) {
  const UnitPtr unit = data.DamagedUnit;
  if (unit) {
    auto& g = unit->StatusDataGroup;
    auto elapse = [&g](AdvantageType type) { g.ElapseDisplayCount(UnitStatusType::Advantage, static_cast<int32_t>(type)); };
    for (const auto& hit : data.DamageList) {
      const auto& d = hit.DamageData;
      if (!d || d->IsAvoided || d->IsParry) continue;
      if (d->IsNoEffect) {
        if (d->Genre == AttackGenre::Physics && g.IsNoEffectPhysics()) elapse(AdvantageType::NoEffectPhysics);
        if (d->Genre == AttackGenre::Magic && g.IsNoEffectMagic()) elapse(AdvantageType::NoEffectMagic);
      } else {
        if (g.IsDamageCutAll()) elapse(AdvantageType::DamageCutAll);
        if (d->Genre == AttackGenre::Physics && g.IsDamageCutPhysics()) elapse(AdvantageType::DamageCutPhysics);
        if (d->Genre == AttackGenre::Magic && g.IsDamageCutMagic()) elapse(AdvantageType::DamageCutMagic);
      }
      // For a dead unit one revival status is counted down, and Gats goes before Reraise when both
      // are present.
      if (unit->IsDead()) {
        if (g.IsGats())
          elapse(AdvantageType::Gats);
        else if (g.IsReraise())
          elapse(AdvantageType::Reraise);
      }
      if (d->IsHit()) {
        if (g.IsCounter())
          elapse(AdvantageType::Counter);
        else if (g.IsParryCounter())
          elapse(AdvantageType::ParryCounter);
      }
      if (g.IsNoEffectAbnormal()) elapse(AdvantageType::NoEffectAbnormal);
    }
  }
  // The counting above is done before this single yield, which then gives the caller one frame to
  // wait.
  co_yield engine::NextFrame{};
}

}  // namespace Ludra
