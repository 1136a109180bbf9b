/*
 * Keeps the battle state of player units and enemies and applies the rules that change it, from
 * HP, SP and stun points to hate and the choice of a command. A unit is built in a fixed order:
 * skills, HP, passive statuses, then the killer and exploit rates worked out from those statuses.
 * The methods that move HP, SP and MP clamp their own results, while triggers and AI conditions
 * are judged from the current state and hand a result back for the caller to carry out. Random
 * choices share one generator, so the order in which methods roll is part of the result.
 */
#include "client/battle/rules/battle_unit.h"

#include <algorithm>
#include <cmath>

#include "client/battle/rules/battle_arithmetic.h"
#include "client/battle/rules/battle_constants.h"
#include "client/battle/rules/in_game_random.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/rounding.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"

namespace Ludra {

using EPT = SkillEnum::EffectParamType;
using SkillEnum::AbnormalType;
using SkillEnum::AdvantageType;
namespace Rounding = Zel::Common::Rounding;

namespace {
// One random stream serves the whole battle: a roll that is added, dropped or moved shifts the
// rolls after it and with them the outcome for a given seed.
InGameRandomSingleton& Random() { return *InGameRandomSingleton::Instance(); }
// Takes 64-bit values so that a sum such as SP plus a gain cannot overflow before it is clamped.
// lo must not be above hi, and both must fit in 32 bits.
int32_t ClampInt(int64_t v, int64_t lo, int64_t hi) { return static_cast<int32_t>(std::clamp(v, lo, hi)); }
}  // namespace

// ---- skills ----

BattleSkill::BattleSkill(std::shared_ptr<LudraSkillModelBase> model) : model_(std::move(model)) {
  // The options are wrapped once, here, so the model must not be null and later lookups share the
  // same option objects.
  options_ = SkillOption::Wrap(model_->OptionList());
}
BattleSkillPtr BattleSkill::Active(int32_t unitId, int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak) {
  return std::make_shared<BattleSkill>(std::make_shared<LudraUnitActiveSkillModel>(unitId, skillId, level, exp, limitBreak));
}
BattleSkillPtr BattleSkill::Passive(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak) {
  return std::make_shared<BattleSkill>(std::make_shared<LudraPassiveSkillModel>(skillId, level, exp, limitBreak));
}
BattleSkillPtr BattleSkill::Overdrive(int32_t overdriveId, int32_t level) {
  return std::make_shared<BattleSkill>(std::make_shared<LudraUnitOverdriveModel>(overdriveId, level));
}

// One option aimed at a buddy decides for the whole skill, wherever it stands in the list.
// Otherwise the primary option decides, and a skill without a usable one counts as aimed at the
// unit itself.
SkillEnum::Target BattleSkill::TargetType() const {
  for (const auto& o : options_)
    if (o->EffectParameter() && o->EffectParameter()->Target() == SkillEnum::Target::Buddy) return SkillEnum::Target::Buddy;
  auto p = PrimaryOption();
  return p && p->EffectParameter() ? p->EffectParameter()->Target() : SkillEnum::Target::MySelf;
}
bool BattleSkill::CheckSkillOptionByType(EPT type) const {
  for (const auto& o : options_)
    if (o->EffectParameter() && o->EffectParameter()->EffectParamType() == type) return true;
  return false;
}
SkillEnum::ElementChargeKind BattleSkill::ElementChargeKind() const {
  for (const auto& o : options_)
    if (o->EffectParameter() && o->EffectParameter()->EffectParamType() == EPT::ElementCharge)
      return o->EffectParameter()->ElementChargeKind();
  return SkillEnum::ElementChargeKind::None;
}
// The highest charge level among the element charge options, or 0 for a skill that has none.
int32_t BattleSkill::ElementChargeMaxLevel() const {
  int32_t m = 0;
  for (const auto& o : options_)
    if (o->EffectParameter() && o->EffectParameter()->EffectParamType() == EPT::ElementCharge)
      m = std::max(m, o->EffectParameter()->ElementChargeLevel());
  return m;
}
// Finds the first burst option of this level and builds the skill it leads to, at the option's own
// level. The result is kept per level, so callers asking for the same level share one object and
// see each other's changes to it.
BattleSkillPtr BattleSkill::GetElementBurstEffectiveSkill(int32_t level) const {
  if (auto it = burst_.find(level); it != burst_.end()) return it->second;
  BattleSkillPtr out;
  for (const auto& o : options_) {
    auto e = o->EffectParameter();
    if (e && e->EffectParamType() == EPT::ElementBurst && e->ElementBurstLevel() == level) {
      out = Active(0, e->ElementBurstEffectiveActiveSkillId(), o->Level(), 1, 1);
      out->SetIsElementBurstSkillEffectiveSkill(true);
      break;
    }
  }
  // A level without a burst option is stored as null too, so the options are not searched for it
  // again.
  burst_[level] = out;
  return out;
}
// Works and caches like GetElementBurstEffectiveSkill, but reads the charge options and does not
// mark the result as a burst skill.
BattleSkillPtr BattleSkill::GetElementChargeCounterActiveSkill(int32_t level) const {
  if (auto it = counter_.find(level); it != counter_.end()) return it->second;
  BattleSkillPtr out;
  for (const auto& o : options_) {
    auto e = o->EffectParameter();
    if (e && e->EffectParamType() == EPT::ElementCharge && e->ElementChargeLevel() == level) {
      out = Active(0, e->ElementChargeCounterActiveSkillId(), o->Level(), 1, 1);
      break;
    }
  }
  counter_[level] = out;
  return out;
}

// ---- tribe killer and abnormal exploit ----

TribeKillerDataGroupModel::TribeKillerDataGroupModel() {
  // One entry for each tribe value from 0 to 13. Tribe 0 has no killer buff of its own and gets -1
  // as its buff id.
  for (int32_t t = 0; t <= 13; ++t)
    models_.push_back({static_cast<::Ludra::Tribe>(t), GetTribeKillerByTribe(static_cast<::Ludra::Tribe>(t)), 0.0f});
}
int32_t TribeKillerDataGroupModel::GetTribeKillerByTribe(::Ludra::Tribe tribe) {
  int32_t t = static_cast<int32_t>(tribe);
  // Tribes 1 to 13 map to the status ids 370 to 382 in order; for example tribe 7 gives 376.
  return t >= 1 && t <= 13 ? 369 + t : -1;
}
// Writes a snapshot of the rates from the statuses the unit holds now. Call it again after killer
// buffs come or go, since GetTribeKillerRate reads just the stored values.
void TribeKillerDataGroupModel::CalcTribeKiller(const BaseUnitBattleDataModel& unit) {
  auto source = unit.StatusDataGroup.GetTribeKillerBuffList();
  for (auto& m : models_) {
    // Starting from 0 keeps a repeated calculation from adding to the previous one and clears the
    // rate of a buff that has ended.
    m.Rate = 0.0f;
    // Achievement type 3 (tribal killer bonus) by tribe, player leaders only.
    float bonus = unit.GetUnitSide() == UnitSide::Player
                      ? static_cast<float>(unit.GetAchievementBonusEffectValue(3, static_cast<int32_t>(m.TribeKiller)))
                      : 0.0f;
    UnitStatusPtr first;
    for (const auto& s : source)
      if (s->StatusId == m.TribeKillerBuff) {
        first = s;
        break;
      }
    if (first) {
      float sum = 0.0f;
      for (const auto& s : source) sum += s->EffectValue();
      // The limit comes from the first buff for this tribe. Raising it to at least 0 keeps the
      // clamp bounds in order when a limit is negative.
      m.Rate = std::clamp(sum, 0.0f, std::max(0.0f, static_cast<float>(first->LimitValue)));
    }
    // The bonus is added after the clamp, so it is not held by the buff's limit and counts even
    // when the unit has no killer buff for the tribe.
    m.Rate = m.Rate + bonus;
  }
}
// Stored rates are in millionths: 200000 is returned as 0.2. A tribe without an entry is logged
// and gives 0.
float TribeKillerDataGroupModel::GetTribeKillerRate(::Ludra::Tribe tribe) const {
  for (const auto& m : models_)
    if (m.TribeKiller == tribe) return m.Rate * 0.000001f;
  Zel::Common::DebugLog::LogError(std::to_string(static_cast<int32_t>(tribe)) + ": no tribe killer model for this tribe");
  return 0.0f;
}

AbnormalExploitDataGroupModel::AbnormalExploitDataGroupModel() {
  const AbnormalType all[] = {AbnormalType::None,     AbnormalType::Poison,  AbnormalType::Sealed,   AbnormalType::Sleep,
                              AbnormalType::Paralyze, AbnormalType::Petrify, AbnormalType::Bleeding, AbnormalType::Burn,
                              AbnormalType::Frozen,   AbnormalType::Curse,   AbnormalType::Stun};
  for (auto a : all) models_.push_back({a, GetAbnormalExploitByAbnormalType(a), 0.0f});
  // This entry has to stay last, because GetAllAbnormalExploitRate takes it with back(). It shares
  // the type None with the first entry, so a search by type stops at that one and does not reach
  // this.
  models_.push_back({AbnormalType::None, static_cast<int32_t>(SkillEnum::BuffType::AllAbnormalExploit), 0.0f});
}
// Petrify, Burn, Frozen and Curse have no exploit buff of their own and get -1, as None does. The
// ids do not follow the order of the types: Stun is 454 and Bleeding 455.
int32_t AbnormalExploitDataGroupModel::GetAbnormalExploitByAbnormalType(AbnormalType a) {
  switch (a) {
    case AbnormalType::Poison: return 450;
    case AbnormalType::Sealed: return 451;
    case AbnormalType::Sleep: return 452;
    case AbnormalType::Paralyze: return 453;
    case AbnormalType::Bleeding: return 455;
    case AbnormalType::Stun: return 454;
    default: return -1;
  }
}
// Like the tribe killer rates, these are a snapshot of the current buffs and have to be calculated
// again when the buffs change.
void AbnormalExploitDataGroupModel::CalcAbnormalExploit(const BaseUnitBattleDataModel& unit) {
  auto source = unit.StatusDataGroup.GetAbnormalExploitBuffList();
  for (auto& m : models_) {
    m.Rate = 0.0f;
    UnitStatusPtr first;
    for (const auto& s : source)
      if (s->StatusId == m.AbnormalExploitBuff) {
        first = s;
        break;
      }
    if (!first) continue;
    float sum = 0.0f;
    for (const auto& s : source) sum += s->EffectValue();
    m.Rate = std::clamp(sum, 0.0f, std::max(0.0f, static_cast<float>(first->LimitValue)));
  }
}
// Each matching status overwrites the result, so the last one in the target's list decides, even
// with a rate of 0. The break leaves just the search through the models. An empty list gives 0.
float AbnormalExploitDataGroupModel::GetAbnormalExploitRate(const std::vector<UnitStatusPtr>& target) const {
  float result = 0.0f;
  for (const auto& s : target)
    for (const auto& m : models_)
      if (static_cast<int32_t>(m.AbnormalType) == s->StatusId) {
        result = m.Rate * 0.000001f;
        break;
      }
  return result;
}
// The rate for any abnormal status, whichever it is. A target whose only statuses are knock-outs
// does not count, nor does one with no status.
float AbnormalExploitDataGroupModel::GetAllAbnormalExploitRate(const std::vector<UnitStatusPtr>& target) const {
  bool any = std::any_of(target.begin(), target.end(), [](const UnitStatusPtr& s) { return !s->IsKnockedOut(); });
  return any ? models_.back().Rate * 0.000001f : 0.0f;
}

// ---- countdown skills ----

UnitCountSkillGroupModel::UnitCountSkillGroupModel(const std::vector<std::pair<BattleSkillPtr, int32_t>>& skills) {
  // The three counts start out equal, which is the state that IsAllCountMax looks for.
  for (const auto& [skill, count] : skills) CountDataList.push_back({skill, count, count, count});
}
// Keeps the count before the step beside the new one. With 2 required, the pairs of previous and
// current run 2/1, 1/0, 0/0, so the turn on which the count reaches 0 differs from the turns after
// it.
void UnitCountSkillGroupModel::CountData::CountDown() {
  PrevTurnCount = CurrentTurnCount;
  CurrentTurnCount = std::clamp(CurrentTurnCount - 1, 0, std::max(RequiredCount, 0));
}
void UnitCountSkillGroupModel::CountDown() {
  if (IsCountSuspended) return;
  // When all skills wait for a reset, this call is spent on the reset and takes no step. An empty
  // list also lands here, where the reset has nothing to do.
  if (IsAllCountDownWaitForReset()) {
    CountReset();
    return;
  }
  for (auto& c : CountDataList) c.CountDown();
}
void UnitCountSkillGroupModel::CountReset() {
  // Suspension holds back the reset as well as the countdown, so a suspended group keeps its
  // counts as they are.
  if (IsCountSuspended) return;
  for (auto& c : CountDataList) c.CountReset();
}
// If several countdowns have ended, the earliest in the list wins. The pointer leads into
// CountDataList and is good until that list changes.
const UnitCountSkillGroupModel::CountData* UnitCountSkillGroupModel::CurrentCountEndSkill() const {
  for (const auto& c : CountDataList)
    if (c.IsCountDownEnded()) return &c;
  return nullptr;
}
bool UnitCountSkillGroupModel::IsAllCountDownWaitForReset() const {
  return std::all_of(CountDataList.begin(), CountDataList.end(), [](const CountData& c) { return c.IsWaitForReset(); });
}
// The previous count is compared too, so a count that has just stepped back to its maximum does
// not pass. An empty list does.
bool UnitCountSkillGroupModel::IsAllCountMax() const {
  return std::all_of(CountDataList.begin(), CountDataList.end(), [](const CountData& c) {
    return c.CurrentTurnCount == c.RequiredCount && c.PrevTurnCount == c.RequiredCount;
  });
}

// ---- triggers ----

UnitSkillTriggerData::UnitSkillTriggerData(int32_t uniqueId, std::shared_ptr<SkillOption> option, const UnitPtr& myself,
                                           const UnitPtr& skillUser)
    : Option(std::move(option)), UniqueId(uniqueId), Myself(myself), SkillUser(skillUser) {
  // Without an option there is no row, and Check then answers None for good.
  Row = Option ? SkillMasterRepository::GetSkillTrigger(Option->TriggerId()) : nullptr;
  // The user's SP is taken once, when the trigger is made, and does not follow later gains or
  // costs.
  CachedSp = skillUser ? skillUser->CurrentSp() : 0;
  RemainTurn = Row ? Row->turn : 0;
}
// The unit the condition is judged on. The units are held weakly, so this is null once the chosen
// one has been freed.
UnitPtr UnitSkillTriggerData::Target() const {
  if (Row && Row->target == static_cast<int32_t>(SkillEnum::SkillTriggerTargetType::SkillUser)) return SkillUser.lock();
  return Myself.lock();
}
// Compares the condition with the armed state and changes neither; the caller applies the result
// and then arms or disarms the trigger. For HP conditions, Add comes while the trigger is armed
// and the condition holds, Cancel while it is disarmed and the condition has ceased to hold. The
// list conditions answer Add whenever the target is listed, armed or not.
UnitSkillTriggerData::CheckResultType UnitSkillTriggerData::Check(const UnitList* dead, const UnitList* revived,
                                                                  const UnitList* survived) const {
  UnitPtr target = Target();
  if (!target || !Row) return CheckResultType::None;
  // Units are matched by identity, not by id, and a list that is not given counts as empty.
  auto in = [&target](const UnitList* list) {
    return list && std::find(list->begin(), list->end(), target) != list->end() ? CheckResultType::Add : CheckResultType::None;
  };
  switch (static_cast<SkillEnum::SkillTriggerType>(Row->kind)) {
    case SkillEnum::SkillTriggerType::IfHighHp:
    case SkillEnum::SkillTriggerType::IfLowHp: {
      float v = 0.0f;
      // Rounded up to a whole per cent: 50.1 % becomes 51 and misses a low HP threshold of 50,
      // while 49.2 % still meets a high HP threshold of 50.
      if (Row->target_id == static_cast<int32_t>(SkillEnum::SkillTriggerCalcType::Coefficient))
        v = std::ceil(target->RemainHpPercentage());
      else if (Row->target_id == static_cast<int32_t>(SkillEnum::SkillTriggerCalcType::Absolute))
        v = static_cast<float>(target->CurrentHp());
      float threshold = static_cast<float>(Row->threshold);
      // The low HP test leaves out dead units, as 0 HP would otherwise meet it for a threshold of
      // 0 or more.
      bool holds = Row->kind == static_cast<int32_t>(SkillEnum::SkillTriggerType::IfHighHp)
                       ? v >= threshold
                       : !target->IsDeadOrKnockedOut() && v <= threshold;
      if (holds) return IsTriggerEnable ? CheckResultType::Add : CheckResultType::None;
      return IsTriggerEnable ? CheckResultType::None : CheckResultType::Cancel;
    }
    case SkillEnum::SkillTriggerType::IfDead: return in(dead);
    case SkillEnum::SkillTriggerType::IfReraise: return in(revived);
    case SkillEnum::SkillTriggerType::IfGats: return in(survived);
    default: return CheckResultType::None;
  }
}
void UnitSkillTriggerDataGroup::AddTrigger(int32_t uniqueId, std::shared_ptr<SkillOption> option, const UnitPtr& myself,
                                           const UnitPtr& skillUser) {
  TriggerList.push_back(std::make_shared<UnitSkillTriggerData>(uniqueId, std::move(option), myself, skillUser));
}
// Sorts the triggers that ask for something into two lists in TriggerList order. A trigger lands
// in at most one of them, and the armed states are left to the caller.
UnitSkillTriggerDataGroup::TriggerCheckResult UnitSkillTriggerDataGroup::CheckTrigger(const UnitList* dead,
                                                                                      const UnitList* revived,
                                                                                      const UnitList* survived) const {
  TriggerCheckResult r;
  for (const auto& t : TriggerList) {
    auto a = t->Check(dead, revived, survived);
    if (a == UnitSkillTriggerData::CheckResultType::Add) r.AddTrigger.push_back(t);
    if (a == UnitSkillTriggerData::CheckResultType::Cancel) r.CancelTrigger.push_back(t);
  }
  return r;
}
void UnitSkillTriggerDataGroup::CancelNeverAddTrigger() {
  std::erase_if(TriggerList, [](const TriggerPtr& t) { return t->IsNeverAdd(); });
}

// ---- the unit base ----

int32_t BaseUnitBattleDataModel::GetSkillLimitBreakBonusHp() const {
  // Active and passive skills count, including the passive skill of the equipment, which Build
  // puts in the same list. The overdrive is kept apart and adds nothing.
  int32_t s = 0;
  for (const auto& k : LudraUnitActiveSkillDataList) s += k->Model()->HpBonus();
  for (const auto& k : LudraPassiveSkillDataList) s += k->Model()->HpBonus();
  return s;
}
int32_t BaseUnitBattleDataModel::GetSkillLimitBreakBonusOffense() const {
  int32_t s = 0;
  for (const auto& k : LudraUnitActiveSkillDataList) s += k->Model()->OffenseBonus();
  for (const auto& k : LudraPassiveSkillDataList) s += k->Model()->OffenseBonus();
  return s;
}
int32_t BaseUnitBattleDataModel::GetSkillLimitBreakBonusDefense() const {
  int32_t s = 0;
  for (const auto& k : LudraUnitActiveSkillDataList) s += k->Model()->DefenseBonus();
  for (const auto& k : LudraPassiveSkillDataList) s += k->Model()->DefenseBonus();
  return s;
}
int32_t BaseUnitBattleDataModel::GetSkillLimitBreakBonusSpeed() const {
  int32_t s = 0;
  for (const auto& k : LudraUnitActiveSkillDataList) s += k->Model()->SpeedBonus();
  for (const auto& k : LudraPassiveSkillDataList) s += k->Model()->SpeedBonus();
  return s;
}
int32_t BaseUnitBattleDataModel::CalculatedOffense() const {
  bool player = GetUnitSide() == UnitSide::Player;
  // Achievement and skill bonuses go to player units alone. Under bonus type 1 the second number
  // picks the stat: 1 HP, 2 offense, 3 defense, 4 speed.
  int32_t head = player ? GetAchievementBonusEffectValue(1, 2) + GetSkillLimitBreakBonusOffense() : 0;
  return head + UnitOffense() + EquipOffense() + CharacterFriendlyOffense() + SupporterBonusOffense();
}
int32_t BaseUnitBattleDataModel::CalculatedDefense() const {
  bool player = GetUnitSide() == UnitSide::Player;
  int32_t head = player ? GetAchievementBonusEffectValue(1, 3) + GetSkillLimitBreakBonusDefense() : 0;
  return head + UnitDefense() + EquipDefense() + CharacterFriendlyDefense() + SupporterBonusDefense();
}
int32_t BaseUnitBattleDataModel::TotalSpeed() const {
  bool player = GetUnitSide() == UnitSide::Player;
  int32_t head = player ? GetAchievementBonusEffectValue(1, 4) + GetSkillLimitBreakBonusSpeed() : 0;
  // The rate applies to the unit's own speed, not to equipment or bonuses. At 130 speed, a rate of
  // 0.25 adds floor(32.5) = 32 and a rate of -0.25 takes away 33, since floor rounds down on both
  // sides of 0.
  int32_t rate = BattleArithmetic::ToInt32(std::floor(static_cast<float>(UnitSpeed()) * StatusDataGroup.GetSpeedRate()));
  return head + UnitSpeed() + EquipSpeed() + rate;
}
// The limit is read at the first call and kept, so a later change of HpLimit does not reach the
// percentages. Do not call this before the skills and stats are in place. A limit of 0 or less
// becomes 1 to keep the division valid.
double BaseUnitBattleDataModel::DHpLimit() const {
  if (!dHpLimit_) {
    int64_t limit = HpLimit();
    dHpLimit_ = static_cast<double>(limit > 0 ? limit : 1);
  }
  return *dHpLimit_;
}
// Rounds to three decimals of a per cent: 1 of 3 HP is 33333.33 after scaling, then 33333, then
// 33.333. The AI and trigger thresholds round this value further.
float BaseUnitBattleDataModel::RemainHpPercentage() const {
  double scaled = static_cast<double>(hp_) / DHpLimit() * 100000.0;
  return static_cast<float>(Rounding::HalfAwayFromZero(scaled)) / 1000.0f;
}
// The chance of a stun in per cent once the threshold is reached: 60 points against a resistance
// of 20 give 40.
int32_t BaseUnitBattleDataModel::StunRate() const { return std::clamp(StunPoint - ResistStun(), 0, 100); }
// Statuses can push the resistance no lower than 0 and no higher than 200.
int32_t BaseUnitBattleDataModel::GetTotalResistElement(Element element) const {
  return std::clamp(GetUnitResistElement(element) + StatusDataGroup.GetElementResistanceValue(element), 0, 200);
}
PlayerBattleDataModel* BaseUnitBattleDataModel::CastToPlayer() { return dynamic_cast<PlayerBattleDataModel*>(this); }
EnemyBattleDataModel* BaseUnitBattleDataModel::CastToEnemy() { return dynamic_cast<EnemyBattleDataModel*>(this); }
const PlayerBattleDataModel* BaseUnitBattleDataModel::CastToPlayer() const {
  return dynamic_cast<const PlayerBattleDataModel*>(this);
}
const EnemyBattleDataModel* BaseUnitBattleDataModel::CastToEnemy() const {
  return dynamic_cast<const EnemyBattleDataModel*>(this);
}
BattleSkillPtr BaseUnitBattleDataModel::GetActiveSkill(int32_t skillId) const {
  for (const auto& s : LudraUnitActiveSkillDataList)
    if (s->Id() == skillId) return s;
  return nullptr;
}
AbnormalGiver BaseUnitBattleDataModel::AsAbnormalGiver() const {
  return {GetUnitSide() == UnitSide::Enemy, Rarity(), CurrentLevel(), Role(), static_cast<float>(CurrentSp())};
}

// A unit that is dead or knocked out takes no more damage. HP stops at 0, the value that Reraise
// and Gats look for afterwards.
void BaseUnitBattleDataModel::Damage(int64_t amount) {
  if (IsDeadOrKnockedOut()) return;
  hp_ = std::clamp<int64_t>(hp_ - amount, 0, std::max<int64_t>(HpLimit(), 0));
}
// Healing does not bring a dead unit back; that takes Revive, Reraise or Gats.
void BaseUnitBattleDataModel::Heal(int64_t amount) {
  if (IsDeadOrKnockedOut()) return;
  hp_ = std::clamp<int64_t>(hp_ + amount, 0, std::max<int64_t>(HpLimit(), 0));
}
// HP is set first, because the SP gain inside AddPassive skips dead units. The statuses are
// cancelled before AddPassive, or the passives just added would go with them.
void BaseUnitBattleDataModel::Revive() {
  if (!IsDeadOrKnockedOut()) return;
  hp_ = HpLimit();
  mp_ = BattleLimitConstants::MpLimit;
  StatusDataGroup.AllCancel();
  AddPassive();
}
// Tests the HP itself, so a unit knocked out with HP left is not touched. The healed HP is read
// before AllCancel because it comes from the status. That status is then put back, so that
// ElapseCount can take one use from it.
void BaseUnitBattleDataModel::Reraise() {
  if (hp_ != 0 || !StatusDataGroup.IsReraise()) return;
  hp_ = StatusDataGroup.GetReraiseHealHp(HpLimit());
  auto reraise = StatusDataGroup.First(UnitStatusType::Advantage, static_cast<int32_t>(AdvantageType::Reraise));
  StatusDataGroup.AllCancel();
  StatusDataGroup.StatusDataList.push_back(reraise);
  StatusDataGroup.ElapseCount(UnitStatusType::Advantage, static_cast<int32_t>(AdvantageType::Reraise));
}
// Also applies at exactly 0 HP, but unlike Reraise it keeps the unit's other statuses and just
// spends one use of its own.
void BaseUnitBattleDataModel::Gats() {
  if (hp_ != 0 || !StatusDataGroup.IsGats()) return;
  hp_ = StatusDataGroup.GetGatsRemainHp(HpLimit());
  StatusDataGroup.ElapseCount(UnitStatusType::Advantage, static_cast<int32_t>(AdvantageType::Gats));
}
void BaseUnitBattleDataModel::DownSp(int32_t n) {
  // Records the cost that was asked for, not the SP really taken: a cost of 50 at 30 SP leaves 0
  // and records 50.
  LastConsumptionSP = n;
  sp_ = ClampInt(int64_t{sp_} - n, 0, CurrentLevelSpLimit());
  IsAvailableSpcialSkill = false;
}
void BaseUnitBattleDataModel::UpSp(int32_t n) {
  if (IsDeadOrKnockedOut()) return;
  int32_t old = sp_;
  int32_t limit = CurrentLevelSpLimit();
  sp_ = ClampInt(int64_t{sp_} + n, 0, limit);
  // The flag goes up on the step that reaches the limit. A gain at full SP does not raise it again
  // after DownSp or other code has cleared it.
  if (old < limit && sp_ == limit) IsAvailableSpcialSkill = true;
}
// Bounded by a fixed 200 in place of the unit's level limit, and leaves the special skill flag
// alone. The next UpSp or DownSp clamps to the level limit again.
void BaseUnitBattleDataModel::ForceUpSp(int32_t n) {
  if (IsDeadOrKnockedOut()) return;
  sp_ = ClampInt(int64_t{sp_} + n, 0, 200);
}
void BaseUnitBattleDataModel::DownMp(int32_t n) {
  PrevMp = mp_;
  mp_ = ClampInt(int64_t{mp_} - n, 0, BattleLimitConstants::MpLimit);
}
void BaseUnitBattleDataModel::UpMp(int32_t n) {
  // Returning before PrevMp is written leaves both MP values of a dead unit as they were.
  if (IsDeadOrKnockedOut()) return;
  PrevMp = mp_;
  mp_ = ClampInt(int64_t{mp_} + n, 0, BattleLimitConstants::MpLimit);
}
void BaseUnitBattleDataModel::UpStunPoint(int32_t points) {
  // A threshold of 100 or more makes the unit immune: it gathers no points.
  if (IsDeadOrKnockedOut() || StunThreshold > 99) return;
  if (StatusDataGroup.IsStun()) {
    // While the unit is stunned, its points stay at or below 80 % of the threshold, for example 40
    // of 50, so it does not come out of the stun already at the next one.
    int32_t cap = BattleArithmetic::ToInt32(std::floor(static_cast<float>(StunThreshold) * 0.8f));
    StunPoint = ClampInt(int64_t{StunPoint} + points, 0, std::max(cap, 0));
    return;
  }
  StunPoint = ClampInt(int64_t{StunPoint} + points, 0, 100);
  // The roll is made just when the points reach the threshold. If it fails, the points stay and
  // the next call rolls again. If it succeeds, they drop to 0 and the threshold rises up to its
  // maximum, so the next stun takes more.
  if (StunPoint >= StunThreshold && Random().DetectFromPercent(StunRate())) {
    StunPoint = 0;
    StunThreshold = std::min(StunThreshold + BattleLimitConstants::AddStunThreshold, BattleLimitConstants::MaxStunThreshold);
    StatusDataGroup.AddStun();
  }
}
void BaseUnitBattleDataModel::DeclineStunPoint() {
  float p = static_cast<float>(StunPoint);
  // Takes off about a third and rounds down: 50 becomes floor(33.5) = 33, and 1 becomes 0, so the
  // points do run out.
  StunPoint = BattleArithmetic::ToInt32(std::floor(p + p * -0.33f));
}
void BaseUnitBattleDataModel::ElementCharge(SkillEnum::ElementChargeKind kind, int32_t level) {
  // A level below 1 ends the charge and clears the kind with it, so no kind is left standing at
  // level 0.
  if (level < 1) {
    ElementChargeKind = SkillEnum::ElementChargeKind::None;
    ElementChargeLevel = 0;
  } else {
    ElementChargeKind = kind;
    ElementChargeLevel = level;
  }
}
// Gives the SP of one-shot statuses once per unit. The value has to be read before the release,
// which takes those statuses away. The flag keeps a second AddPassive, as in Revive, from paying
// it again.
void BaseUnitBattleDataModel::ExecuteOneShotStatus() {
  if (IsExecutedOneShotEffectStatus) return;
  UpSp(StatusDataGroup.GetFirstSpUpValue(OverdriveLevel()));
  StatusDataGroup.ReleaseOneShotEffectStatus();
  IsExecutedOneShotEffectStatus = true;
}
// Sets HP within its range without asking whether the unit is dead, so unlike Heal it can lift a
// unit from 0.
void BaseUnitBattleDataModel::OverrideCurrentHp(int64_t hp) { hp_ = std::clamp<int64_t>(hp, 0, std::max<int64_t>(HpLimit(), 0)); }

// ---- player units ----

PlayerBattleDataModel::PlayerBattleDataModel(bool isMyCollectUnit, bool isMyControlUnit, bool isLeader, std::string playerCode,
                                             std::shared_ptr<UnitModel> unit, std::shared_ptr<EquipmentInfoModel> equipment,
                                             int32_t characterFriendlyLevel, int32_t supporterBonus,
                                             std::vector<int32_t> achievementIds)
    : PlayerCode(std::move(playerCode)), IsMyControlUnit(isMyControlUnit), IsMyCollectUnit(isMyCollectUnit),
      IsLeaderUnit(isLeader), unit_(std::move(unit)), equip_(std::move(equipment)), achievements_(std::move(achievementIds)),
      characterFriendlyLevel_(characterFriendlyLevel), supporterBonus_(supporterBonus) {
  StunThreshold = StunThresholdBase();
}

std::shared_ptr<PlayerBattleDataModel> PlayerBattleDataModel::Create(bool isMyCollectUnit, bool isMyControlUnit, bool isLeader,
                                                                     std::string playerCode, std::shared_ptr<UnitModel> unit,
                                                                     std::shared_ptr<EquipmentInfoModel> equipment,
                                                                     int32_t characterFriendlyLevel, int32_t supporterBonus,
                                                                     std::vector<int32_t> achievementIds) {
  // The constructor leaves the unit without skills or starting HP, so Build has to run before
  // anyone uses it.
  auto p = std::make_shared<PlayerBattleDataModel>(isMyCollectUnit, isMyControlUnit, isLeader, std::move(playerCode),
                                                   std::move(unit), std::move(equipment), characterFriendlyLevel, supporterBonus,
                                                   std::move(achievementIds));
  p->Build();
  return p;
}

// The order matters. HpLimit adds skill bonuses, so the skills come before the HP; the SP gain in
// AddPassive skips dead units, so the HP comes before the passives; the killer and exploit rates
// are read from the statuses, so they come last. The unit model must not be null.
void PlayerBattleDataModel::Build() {
  for (const auto& s : unit_->GetActiveSkillModelList()) LudraUnitActiveSkillDataList.push_back(std::make_shared<BattleSkill>(s));
  for (const auto& s : unit_->GetPassiveSkillModelList()) LudraPassiveSkillDataList.push_back(std::make_shared<BattleSkill>(s));
  if (auto equipSkill = EquipPassiveSkill()) LudraPassiveSkillDataList.push_back(std::move(equipSkill));
  if (unit_->UnitOverDriveModel) overdrive_ = std::make_shared<BattleSkill>(unit_->UnitOverDriveModel);
  hp_ = HpLimit();
  AddPassive();
  TribeKillerGroup.CalcTribeKiller(*this);
  AbnormalExploitGroup.CalcAbnormalExploit(*this);
}

std::shared_ptr<IPlayerCharacter3dInGamePresenter> PlayerBattleDataModel::Player3d() const {
  auto presenter = presenter_.lock();
  auto* player3d = presenter ? presenter->ToPlayer3d() : nullptr;
  // The returned pointer aims at the 3D interface but shares ownership with the presenter, which
  // therefore lives as long as the caller keeps it.
  return player3d ? std::shared_ptr<IPlayerCharacter3dInGamePresenter>(presenter, player3d) : nullptr;
}
engine::Transform* PlayerBattleDataModel::Character3dTransform() const {
  auto player3d = Player3d();
  return player3d ? player3d->Character3dTransform() : nullptr;
}

// Made at the first call and kept: player code T and unit 1 give pT1.
const std::string& PlayerBattleDataModel::UniqueUnitId() const {
  if (uniqueUnitId_.empty()) uniqueUnitId_ = "p" + PlayerCode + std::to_string(UnitId());
  return uniqueUnitId_;
}
int64_t PlayerBattleDataModel::HpLimit() const {
  return int64_t{unit_->Hp} + EquipHp() + GetAchievementBonusEffectValue(1, 1) + GetSkillLimitBreakBonusHp();
}
void PlayerBattleDataModel::AddPassive() {
  for (const auto& skill : LudraPassiveSkillDataList) {
    if (skill->SkillLevel() <= 0) continue;
    // Options with a trigger are left out here, since they wait for their condition. A skill at
    // level 0 or below gives nothing.
    for (const auto& o : skill->OptionList())
      if (o->TriggerId() == 0 && o->IsValidOption()) StatusDataGroup.AddStatus(o, static_cast<float>(sp_), &skill->OptionList());
  }
  if (supporterBonus_ > 0) StatusDataGroup.AddSupporterBonus(supporterBonus_);
  ExecuteOneShotStatus();
  StatusDataGroup.ReleaseExclusionStatus();
}
int32_t PlayerBattleDataModel::GetAchievementBonusEffectValue(int32_t type, int32_t status) const {
  // Units that do not lead get no achievement bonus. Below, ids without a master row are skipped,
  // and an id listed twice counts twice.
  if (!IsLeaderUnit || achievements_.empty()) return 0;
  int32_t sum = 0;
  for (int32_t id : achievements_) {
    auto a = AchievementMasterCache::GetAchievement(id);
    auto b = a ? AchievementMasterCache::GetAchievementBonus(a->achievement_bonus_id) : nullptr;
    if (b && b->effect_type == type && b->effect_status == status) sum += b->effect_count;
  }
  return sum;
}
BattleSkillPtr PlayerBattleDataModel::EquipPassiveSkill() const {
  if (!equip_ || !equip_->HasPassiveSkill()) return nullptr;
  return BattleSkill::Passive(equip_->PassiveSkillId, SkillConstants::EquipSkillLevel, SkillConstants::EquipSkillExp,
                              SkillConstants::EquipSkillLimitBreak);
}
float PlayerBattleDataModel::CharacterFriendlyRate() const {
  if (!IsCharacterFriendlyLevelMax()) return 0.0f;
  // The config value is in per cent: 10 gives 0.1, and an offense of 455 then adds floor(45.5) =
  // 45.
  return static_cast<float>(GameConfigRepository::GetConfigData(ConfigId::CharacterFriendlyLevelMaxStatusBonus)) / 100.0f;
}
int32_t PlayerBattleDataModel::CharacterFriendlyOffense() const {
  return BattleArithmetic::ToInt32(std::floor(static_cast<float>(unit_->Offense) * CharacterFriendlyRate()));
}
int32_t PlayerBattleDataModel::CharacterFriendlyDefense() const {
  return BattleArithmetic::ToInt32(std::floor(static_cast<float>(unit_->Defense) * CharacterFriendlyRate()));
}
int32_t PlayerBattleDataModel::SupporterBonusOffense() const {
  // Like the friendly bonus, this is taken from the unit model's own offense, so the bonuses add
  // up and do not multiply each other.
  return BattleArithmetic::ToInt32(std::floor(static_cast<float>(unit_->Offense) * SupporterBonusRate()));
}
int32_t PlayerBattleDataModel::SupporterBonusDefense() const {
  return BattleArithmetic::ToInt32(std::floor(static_cast<float>(unit_->Defense) * SupporterBonusRate()));
}

void InGameHateData::SetHate(int32_t hate) {
  auto t = target_.lock();
  // A target that has been freed has a limit of 0, which brings its hate down to 0.
  int32_t limit = t ? std::max(t->HateLimit(), 0) : 0;
  HatePoint = std::clamp(hate, 0, limit);
}

// ---- enemy data ----

EnemyDataModel::EnemyDataModel(int32_t enemyId, int32_t level)
    : CurrentLevel(level), row_(EnemyMasterRepository::GetEnemy(enemyId)) {}

// The share of the way from the minimum to the maximum stat. Level 3 of 5 with growth 200 gives (2
// / 4)^2 = 0.25. Level 1 stands at the minimum, and a single-level enemy returns early, before the
// division by 0. A level above the maximum is not cut off and goes past the maximum stat.
float EnemyDataModel::LevelRatio(int32_t level, int32_t maxLevel, int32_t growthRate) {
  if (maxLevel <= 1 || level < 1) return 0.0f;
  float base = static_cast<float>(level - 1) / static_cast<float>(maxLevel - 1);
  return BattleArithmetic::PowF(base, static_cast<float>(growthRate) / 100.0f);
}
// Works in double because HP can exceed the whole numbers a float holds exactly. Halves go to the
// even side: 100 to 110 at 0.25 is 102.5 and becomes 102.
int64_t EnemyDataModel::ScaleHp(int64_t min, int64_t max, float ratio) {
  double v = static_cast<double>(min) + static_cast<double>(max - min) * static_cast<double>(ratio);
  return BattleArithmetic::ToInt64(Rounding::HalfToEven(v));
}
int32_t EnemyDataModel::Scale(int32_t min, int32_t max, float ratio) {
  float v = static_cast<float>(min) + static_cast<float>(max - min) * ratio;
  return BattleArithmetic::ToInt32(Rounding::HalfToEven(v));
}
namespace {
float RatioOf(const MasterEnemy& r, int32_t level) { return EnemyDataModel::LevelRatio(level, r.max_level, r.growth_rate); }
}  // namespace
// An enemy id without a master row gives 0 here and in the other stats, so such an enemy starts
// with no HP.
int64_t EnemyDataModel::Hp() const { return row_ ? ScaleHp(row_->HPMin(), row_->HPMax(), RatioOf(*row_, CurrentLevel)) : 0; }
int32_t EnemyDataModel::Offense() const {
  return row_ ? Scale(row_->offense_min, row_->offense_max, RatioOf(*row_, CurrentLevel)) : 0;
}
int32_t EnemyDataModel::Defense() const {
  return row_ ? Scale(row_->defense_min, row_->defense_max, RatioOf(*row_, CurrentLevel)) : 0;
}
int32_t EnemyDataModel::Speed() const { return row_ ? Scale(row_->speed_min, row_->speed_max, RatioOf(*row_, CurrentLevel)) : 0; }
int32_t EnemyDataModel::Ex() const { return row_ ? Scale(row_->exp_min, row_->exp_max, RatioOf(*row_, CurrentLevel)) : 0; }
const std::string& EnemyDataModel::UnitName() const {
  // Returned by reference, so the empty name has to outlive the call.
  static const std::string empty;
  return row_ ? row_->name : empty;
}
std::shared_ptr<const MasterWeaponGenre> EnemyDataModel::WeaponGenre() const {
  // The genre is looked up once, and a lookup that finds nothing is remembered as well.
  if (!weaponGenreRead_ && row_) {
    weaponGenre_ = WeaponGenreMasterRepository::GetMasterWeaponGenre(row_->weapon_genre_id);
    weaponGenreRead_ = true;
  }
  return weaponGenre_;
}
int32_t EnemyDataModel::GetResistElement(Element element) const {
  switch (element) {
    case Element::Flame: return ResistFlame();
    case Element::Wind: return ResistWind();
    case Element::Earth: return ResistEarth();
    case Element::Water: return ResistWater();
    case Element::Ice: return ResistIce();
    case Element::Shining: return ResistShining();
    case Element::Thunder: return ResistThunder();
    case Element::Dark: return ResistDark();
    case Element::Poison: return ResistPoison();
    default: return 0;
  }
}
std::array<int32_t, 3> EnemyDataModel::GetActiveSkillIdList() const { return {SkillId1(), SkillId2(), SkillId3()}; }
std::array<int32_t, 3> EnemyDataModel::GetPassiveSkillIdList() const { return {Passive1(), Passive2(), Passive3()}; }
// Leaves out empty ids and invalid skills. An element burst skill is followed directly by the
// skills its burst options lead to, so the list can hold more than three entries.
std::vector<BattleSkillPtr> EnemyDataModel::GetActiveSkillModelList() const {
  std::vector<BattleSkillPtr> out;
  if (!row_) return out;
  for (int32_t id : GetActiveSkillIdList()) {
    if (id == 0) continue;
    auto skill = BattleSkill::Active(row_->enemy_id, id, SkillConstants::EnemySkillLevel, SkillConstants::EnemySkillExp,
                                     SkillConstants::EnemySkillLimitBreak);
    if (!skill->IsValidSkill()) continue;
    out.push_back(skill);
    if (!skill->IsElementBurstSkill()) continue;
    for (const auto& o : skill->OptionList()) {
      auto e = o->EffectParameter();
      if (!e || e->EffectParamType() != EPT::ElementBurst) continue;
      auto burst = BattleSkill::Active(row_->enemy_id, e->ElementBurstEffectiveActiveSkillId(), 1, 0, 1);
      if (!burst->IsValidSkill()) continue;
      burst->SetIsElementBurstSkillEffectiveSkill(true);
      out.push_back(burst);
    }
  }
  return out;
}
std::vector<BattleSkillPtr> EnemyDataModel::GetPassiveSkillModelList() const {
  std::vector<BattleSkillPtr> out;
  if (!row_) return out;
  for (int32_t id : GetPassiveSkillIdList()) {
    if (id == 0) continue;
    auto skill = BattleSkill::Passive(id, 1, 0, 1);
    if (skill->IsValidSkill()) out.push_back(skill);
  }
  return out;
}

// ---- recast ----

void EnemyRecastModel::Register(CommandCategory category, int32_t limit, int32_t aiId) {
  // Choosing the same AI again counts up and keeps the limit from the first registration. Another
  // category or AI starts over at 1.
  if (category == Category && aiId == AiId) {
    Increment();
    return;
  }
  Category = category;
  RecastLimit = limit;
  AiId = aiId;
  RecastCount = 1;
}
void EnemyRecastModel::Increment() {
  // A limit of -1 means no limit, so no count is kept beyond the first use.
  if (RecastLimit == -1) return;
  if (RecastCount >= RecastLimit) {
    Zel::Common::DebugLog::LogError("Recast count already at its limit " + std::to_string(RecastLimit));
    return;
  }
  ++RecastCount;
}

// ---- AI ----

EnemyAiDataModel::EnemyAiDataModel(int32_t aiId) : EnemyAiDataModel(EnemyMasterRepository::GetAi(aiId)) {}
EnemyAiDataModel::EnemyAiDataModel(std::shared_ptr<const MasterEnemyAi> row) : row_(std::move(row)) {
  // The row is read right after this test, so IsSkillAction has to be false when the row is null.
  if (IsSkillAction()) SkillData = BattleSkill::Active(0, row_->action_id, 1, 0, 1);
}
bool EnemyAiDataModel::IsValidAi() const {
  if (!row_) return false;
  if (IsSkillAction()) return SkillData && SkillData->IsValidSkill();
  return true;
}
// A skill action has no command mode, so callers have to look at SkillData first. None is also
// what an unknown action id returns, after a log entry.
CommandMode EnemyAiDataModel::Mode() const {
  if (!row_ || IsSkillAction()) return kCommandModeNone;
  if (auto m = row_->ActionCommand()) return *m;
  Zel::Common::DebugLog::LogError("AI action " + std::to_string(row_->action_id) +
                                  " is neither a command nor a skill (skills from " +
                                  std::to_string(BattleLimitConstants::AiSkillActionIdThreshold) + ")");
  return kCommandModeNone;
}
AiJudgeUnitRangeType EnemyAiDataModel::AiUnitJudgeRange() const {
  // The last digit of an HP condition id gives the direction, 0 for at or above the value and 1
  // for at or below. It has no part in the range. The chance and turn conditions judge no unit and
  // fall to None.
  switch (row_ ? row_->condition_id : 0) {
    case 200000:
    case 200001: return AiJudgeUnitRangeType::PlayerAny;
    case 200100:
    case 200101: return AiJudgeUnitRangeType::PlayerAll;
    case 301000:
    case 301001: return AiJudgeUnitRangeType::EnemyAny;
    case 301100:
    case 301101: return AiJudgeUnitRangeType::EnemyAll;
    case 302000:
    case 302001: return AiJudgeUnitRangeType::Myself;
    default: return AiJudgeUnitRangeType::None;
  }
}
// Tells Judge whether it has to name a target: for the plain attack, and for a skill whose primary
// option hits a single unit other than the user.
bool EnemyAiDataModel::ShouldSelectSingleTargetAction() const {
  if (!row_) return false;
  if (row_->action_id == BattleLimitConstants::AiAttackActionId) return true;
  if (!IsSkillAction() || !SkillData) return false;
  auto p = SkillData->PrimaryOption();
  auto e = p ? p->EffectParameter() : nullptr;
  return e && e->Range() == SkillEnum::Range::Single && e->Target() != SkillEnum::Target::MySelf;
}

namespace {
// Rounded down, where the triggers round up: 49.9 % reads as 49, which misses at least 50 and
// meets at most 49.
int32_t FloorPercent(const BaseUnitBattleDataModel& u) { return BattleArithmetic::ToInt32(std::floor(u.RemainHpPercentage())); }
UnitList Living(const UnitList& list) {
  UnitList out;
  for (const auto& u : list)
    if (u && !u->IsDeadOrKnockedOut()) out.push_back(u);
  return out;
}
// The unit with the highest (or lowest) HP; ties to the lower unit id, then the earlier unit.
UnitPtr Extreme(const UnitList& units, bool highest) {
  UnitPtr best;
  for (const auto& u : units) {
    if (!best) {
      best = u;
      continue;
    }
    bool better = highest ? u->CurrentHp() > best->CurrentHp() : u->CurrentHp() < best->CurrentHp();
    if (better || (u->CurrentHp() == best->CurrentHp() && u->UnitId() < best->UnitId())) best = u;
  }
  return best;
}
}  // namespace

// Works in three steps: the condition, then the row's own percentage, then a single target if the
// action needs one. Each step may roll, so their order has to stay. passedTurn is compared for
// equality, so a turn condition holds on that one turn.
AiJudgeResult EnemyAiDataModel::Judge(EnemyBattleDataModel& myself, const UnitList& players, const UnitList& enemies,
                                      int32_t passedTurn, bool isRetargeting) const {
  AiJudgeResult result;
  result.PassedTurn = passedTurn;
  if (!row_) return result;
  UnitList livingPlayers = Living(players), livingEnemies = Living(enemies);
  const int32_t v = row_->condition_value;
  UnitList matching;
  UnitPtr conditionUnit;
  bool holds = false;
  auto any = [&](const UnitList& judged, bool higher) {
    // The units found here are used again below, where the hate target is chosen among them. The
    // condition unit is the one with the most HP for an at-least test and the one with the least
    // for an at-most test.
    for (const auto& u : judged)
      if (higher ? FloorPercent(*u) >= v : v >= FloorPercent(*u)) matching.push_back(u);
    if (matching.empty()) return false;
    conditionUnit = Extreme(matching, higher);
    return true;
  };
  auto all = [&](const UnitList& judged, bool higher) {
    // Holds when nobody on that side is living, because all_of is true for an empty list.
    return std::all_of(judged.begin(), judged.end(),
                       [&](const UnitPtr& u) { return higher ? FloorPercent(*u) >= v : v >= FloorPercent(*u); });
  };
  switch (row_->condition_id) {
    case 100000: holds = InGameRandomSingleton::Instance()->DetectFromPercent(v); break;
    case 200000: holds = any(livingPlayers, true); break;
    case 200001: holds = any(livingPlayers, false); break;
    case 200100: holds = all(livingPlayers, true); break;
    case 200101: holds = all(livingPlayers, false); break;
    case 301000: holds = any(livingEnemies, true); break;
    case 301001: holds = any(livingEnemies, false); break;
    case 301100: holds = all(livingEnemies, true); break;
    case 301101: holds = all(livingEnemies, false); break;
    case 302000: holds = FloorPercent(myself) >= v; break;
    case 302001: holds = v >= FloorPercent(myself); break;
    case 500000: holds = passedTurn == v; break;
    default: holds = false; break;
  }
  result.IsApplicable = holds;
  // Rolled just when the condition holds, and not on a retarget, where the action has already been
  // chosen. A blank percentage means the condition alone decides.
  if (!isRetargeting && holds && row_->percentage != BattleLimitConstants::AiBlankPercentage)
    result.IsApplicable = InGameRandomSingleton::Instance()->DetectFromPercent(row_->percentage);
  // The target is picked even if the AI turned out not to be applicable, so the fallback to a
  // random unit can use up a roll here. Returning early on a failed condition would shift later
  // results.
  if (!ShouldSelectSingleTargetAction()) return result;
  SkillEnum::Target target = SkillEnum::Target::Enemy;
  // ShouldSelectSingleTargetAction has already made sure that the skill, its primary option and
  // the parameter are there.
  if (IsSkillAction()) target = SkillData->PrimaryOption()->EffectParameter()->Target();
  if (target == SkillEnum::Target::Ally || target == SkillEnum::Target::Buddy) {
    // Stays null unless the condition was one of the any kinds, since the others single out no
    // unit.
    result.SingleTarget = conditionUnit;
  } else if (target == SkillEnum::Target::Enemy) {
    if (AiUnitJudgeRange() == AiJudgeUnitRangeType::PlayerAny) {
      int32_t best = -1;
      for (auto& h : myself.HateList) {
        auto t = h.Target();
        if (!t || t->IsDeadOrKnockedOut()) continue;
        if (std::find(matching.begin(), matching.end(), std::static_pointer_cast<BaseUnitBattleDataModel>(t)) == matching.end())
          continue;
        // Starting from -1 lets a unit with 0 hate be chosen, and >= gives ties to the later
        // entry. The hate threshold plays no part here, unlike in GetHateUnitOrRandom.
        if (h.HatePoint >= best) {
          best = h.HatePoint;
          result.SingleTarget = t;
        }
      }
    } else {
      result.SingleTarget = myself.GetHateUnitOrRandom();
    }
  }
  return result;
}

EnemyAiGroupModel::EnemyAiGroupModel(int32_t groupId) {
  // An unknown group id leaves the list empty, and Judge then returns nothing.
  auto rows = EnemyMasterRepository::GetAiGroup(groupId);
  if (!rows) return;
  for (const auto& r : *rows) {
    auto ai = std::make_shared<EnemyAiDataModel>(std::make_shared<const MasterEnemyAi>(r));
    if (ai->IsValidAi()) aiList.push_back(ai);
  }
}
// A skill used by two AIs is listed twice, and so GetAiSkillModelList builds it twice.
std::vector<int32_t> EnemyAiGroupModel::GetAiSkillIdList() const {
  std::vector<int32_t> ids;
  for (const auto& ai : aiList)
    if (ai->IsSkillAction()) ids.push_back(ai->Row()->action_id);
  return ids;
}
std::vector<BattleSkillPtr> EnemyAiGroupModel::GetAiSkillModelList(int32_t enemyId) const {
  std::vector<BattleSkillPtr> skills;
  for (int32_t id : GetAiSkillIdList()) {
    auto skill = BattleSkill::Active(enemyId, id, 1, 0, 1);
    if (skill->IsValidSkill()) skills.push_back(skill);
  }
  return skills;
}
// Judges the AIs in list order and keeps the applicable one with the highest priority; ties go to
// the earlier. It does not stop at a good match, because the remaining AIs may roll too and those
// rolls belong to the sequence.
std::optional<EnemyAiGroupModel::JudgeData> EnemyAiGroupModel::Judge(EnemyBattleDataModel& myself, const UnitList& players,
                                                                     const UnitList& enemies, int32_t passedTurn) const {
  if (aiList.empty()) return std::nullopt;
  std::optional<JudgeData> best;
  for (const auto& ai : aiList) {
    // Just the AI registered last can be blocked by its recast limit. It is skipped before Judge,
    // so it makes no roll.
    if (myself.RecastModel.IsCantRecast() && ai->Row()->id == myself.RecastModel.AiId) continue;
    AiJudgeResult r = ai->Judge(myself, players, enemies, passedTurn, false);
    if (r.IsApplicable && (!best || ai->Row()->priority > best->Ai->Row()->priority)) best = JudgeData{ai, r};
  }
  return best;
}

// ---- enemies ----

EnemyBattleDataModel::EnemyBattleDataModel(const EnemyInfo& info, int32_t wave, bool isWorldRaidBoss)
    : PositionId(info.Position), TreasureBox(info.TreasureBox), StealBox(info.StealBox), PopWave(wave),
      IsWorldRaidBoss(isWorldRaidBoss), data_(info.EnemyId, info.EnemyLevel) {}

std::shared_ptr<EnemyBattleDataModel> EnemyBattleDataModel::Create(const EnemyInfo& info, const UnitList& players, int32_t wave,
                                                                   bool isWorldRaidBoss) {
  auto e = std::make_shared<EnemyBattleDataModel>(info, wave, isWorldRaidBoss);
  e->LudraUnitActiveSkillDataList = e->data_.GetActiveSkillModelList();
  const int32_t turnValues[] = {e->data_.Skill1Turn(), e->data_.Skill2Turn(), e->data_.Skill3Turn()};
  for (size_t i = 0; i < e->LudraUnitActiveSkillDataList.size(); ++i)
    // Skills past the third (burst skills) have no turn value: they never fire by countdown.
    e->UnitActiveSkillTurnDic.emplace_back(e->LudraUnitActiveSkillDataList[i], i < 3 ? turnValues[i] : 0);
  e->LudraPassiveSkillDataList = e->data_.GetPassiveSkillModelList();
  e->CountSkillGroup = UnitCountSkillGroupModel(e->UnitActiveSkillTurnDic);
  e->StunThreshold = e->StunThresholdBase();
  // One hate entry per player unit in the order of the list, starting here for the whole life of
  // the enemy. Hate for a unit without an entry is dropped by AddHatePoint.
  for (const auto& p : players)
    if (auto player = std::dynamic_pointer_cast<PlayerBattleDataModel>(p)) e->HateList.emplace_back(player);
  e->AiGroup = EnemyAiGroupModel(e->data_.ActionRateAi());
  // HP must be set before AddPassive, whose SP gain skips a dead unit, and the rates below need
  // the statuses that AddPassive brings.
  e->hp_ = e->data_.Hp();
  e->AddPassive();
  e->TribeKillerGroup.CalcTribeKiller(*e);
  e->AbnormalExploitGroup.CalcAbnormalExploit(*e);
  return e;
}

// Wave, position and unit id joined without a separator: wave 1, position 2 and unit 3002 give
// e123002. The text is kept after the first call.
const std::string& EnemyBattleDataModel::UniqueUnitId() const {
  if (uniqueUnitId_.empty())
    uniqueUnitId_ = "e" + std::to_string(PopWave) + std::to_string(PositionId) + std::to_string(UnitId());
  return uniqueUnitId_;
}
const std::string& EnemyBattleDataModel::UnitName() const { return data_.UnitName(); }
UnitType EnemyBattleDataModel::GetUnitType() const { return static_cast<UnitType>(data_.UnitType()); }
::Ludra::AttackGenre EnemyBattleDataModel::AttackGenre() const { return static_cast<::Ludra::AttackGenre>(data_.AttackGenre()); }
UnitWeightType EnemyBattleDataModel::Weight() const { return static_cast<UnitWeightType>(data_.Weight()); }
int32_t EnemyBattleDataModel::MultiStageRate() const { return data_.PileCoefficient(); }
::Ludra::Tribe EnemyBattleDataModel::Tribe() const { return static_cast<::Ludra::Tribe>(data_.Tribe()); }
const std::string& EnemyBattleDataModel::Title() const {
  static const std::string none;
  return none;
}
int32_t EnemyBattleDataModel::WeaponGenreId() const {
  auto genre = data_.WeaponGenre();
  return genre ? genre->weapon_genre_id : 0;
}
int32_t EnemyBattleDataModel::AttackRange() const {
  auto genre = data_.WeaponGenre();
  return genre ? genre->attack_renge : 0;
}
int32_t EnemyBattleDataModel::WeaponType() const {
  auto genre = data_.WeaponGenre();
  return genre ? genre->weapon_direction_id : 0;
}
std::shared_ptr<IEnemyCharacter3dInGamePresenter> EnemyBattleDataModel::Enemy3d() const {
  auto presenter = presenter_.lock();
  auto* enemy3d = presenter ? presenter->ToEnemy3d() : nullptr;
  return enemy3d ? std::shared_ptr<IEnemyCharacter3dInGamePresenter>(presenter, enemy3d) : nullptr;
}
engine::Transform* EnemyBattleDataModel::Character3dTransform() const {
  auto enemy3d = Enemy3d();
  return enemy3d ? enemy3d->Character3dTransform() : nullptr;
}
DefaultAttackType EnemyBattleDataModel::GetDefaultAttackType() const {
  return static_cast<DefaultAttackType>(data_.DefaultAttackType());
}
int32_t EnemyBattleDataModel::StunValue() const { return data_.Stun(); }
int32_t EnemyBattleDataModel::ResistStun() const { return data_.ResistStun(); }
int32_t EnemyBattleDataModel::StunThresholdBase() const { return data_.StunThreshold(); }
int32_t EnemyBattleDataModel::StunBonus() const { return data_.StunBonus(); }
int32_t EnemyBattleDataModel::HateThreshold() const { return data_.HateTheshold(); }

void EnemyBattleDataModel::AddPassive() {
  for (const auto& skill : LudraPassiveSkillDataList) {
    if (skill->SkillLevel() <= 0) continue;
    // A player unit passes its current SP to AddStatus, while an enemy passes a fixed 100, so its
    // passives do not depend on its SP.
    for (const auto& o : skill->OptionList())
      if (o->TriggerId() == 0 && o->IsValidOption()) StatusDataGroup.AddStatus(o, 100.0f, &skill->OptionList());
  }
  ExecuteOneShotStatus();
  StatusDataGroup.ReleaseExclusionStatus();
}

// The pointer leads into HateList and is good until that list changes. It is null for a null
// target and for a unit without an entry, so callers test it before they use the target.
InGameHateData* EnemyBattleDataModel::GetHateData(const UnitPtr& target) {
  if (!target) {
    Zel::Common::DebugLog::LogError("該当なし");
    return nullptr;
  }
  for (auto& h : HateList)
    if (h.Target() == target) return &h;
  return nullptr;
}
void EnemyBattleDataModel::AddHatePoint(const UnitPtr& target, int32_t points) {
  if (IsDeadOrKnockedOut()) return;
  if (auto h = GetHateData(target)) h->UpHate(points);
}
void EnemyBattleDataModel::ApplyProvocation() {
  for (auto& h : HateList)
    if (auto t = h.Target(); t && t->StatusDataGroup.IsProvocation()) h.UpHate(t->StatusDataGroup.ProvocationValue());
}
// Takes off a tenth, rounded down: 72 loses 7, and hate below 10 no longer falls. A provoking unit
// keeps its hate for as long as the provocation lasts.
void EnemyBattleDataModel::DeclineHatePointOnTurnEnd() {
  for (auto& h : HateList)
    if (auto t = h.Target(); t && !t->StatusDataGroup.IsProvocation())
      h.DownHate(BattleArithmetic::ToInt32(std::floor(static_cast<float>(h.HatePoint) * 0.1f)));
}
void EnemyBattleDataModel::DeclineHatePointOnAttack(const UnitPtr& target, bool isHit) {
  auto h = GetHateData(target);
  if (!h || target->StatusDataGroup.IsProvocation()) return;
  // A hit works off a quarter of the hate and a miss a twentieth, both rounded down: 50 loses 12
  // or 2.
  h->DownHate(BattleArithmetic::ToInt32(std::floor(static_cast<float>(h->HatePoint) * (isHit ? 0.25f : 0.05f))));
}
void EnemyBattleDataModel::RefreshHatePoint(const UnitPtr& target) {
  auto h = GetHateData(target);
  if (!h || target->StatusDataGroup.IsProvocation()) return;
  // Sets a fixed value whatever the hate was before, but SetHate still holds it to the target's
  // limit.
  h->SetHate(BattleLimitConstants::ReturnProvocationHatePoint);
}
bool EnemyBattleDataModel::ContainsOverHateThresholdUnit() const {
  for (const auto& h : HateList)
    if (auto t = h.Target(); t && !t->IsDeadOrKnockedOut() && h.HatePoint >= HateThreshold()) return true;
  return false;
}
// Picks among the living units at or above the threshold, with their hate as weight. No candidate
// gives null, and a single one is returned without a roll.
UnitPtr EnemyBattleDataModel::SelectHateTarget() {
  std::vector<InGameHateData*> candidates;
  for (auto& h : HateList)
    if (auto t = h.Target(); t && h.HatePoint >= HateThreshold() && !t->IsDeadOrKnockedOut()) candidates.push_back(&h);
  if (candidates.empty()) return nullptr;
  if (candidates.size() == 1) return candidates[0]->Target();
  std::vector<int64_t> cumulative;
  int64_t sum = 0;
  for (auto* c : candidates) cumulative.push_back(sum += c->HatePoint);
  // The upper bound is not drawn, hence the + 1. With hate 30 and 60 the roll is 0 to 90: 0 to 30
  // picks the first unit, 31 to 90 the second.
  int32_t r = Random().Range(0, ClampInt(sum + 1, INT32_MIN, INT32_MAX));
  for (size_t i = 0; i < candidates.size(); ++i)
    if (cumulative[i] >= r) return candidates[i]->Target();
  return candidates.back()->Target();
}
// Takes the highest hate at or above the threshold, with ties to the earlier entry and no roll. If
// nobody reaches the threshold, one living unit from the hate list is drawn at random; with none
// living the result is null.
UnitPtr EnemyBattleDataModel::GetHateUnitOrRandom() {
  InGameHateData* best = nullptr;
  for (auto& h : HateList)
    if (auto t = h.Target();
        t && h.HatePoint >= HateThreshold() && !t->IsDeadOrKnockedOut() && (!best || h.HatePoint > best->HatePoint))
      best = &h;
  if (best) return best->Target();
  UnitList living;
  for (auto& h : HateList)
    if (auto t = h.Target(); t && !t->IsDeadOrKnockedOut()) living.push_back(t);
  auto pick = Random().RandomElementAt(living);
  return pick ? *pick : nullptr;
}
// Chooses attack, guard or charge by the master rates. When guard or charge has used up its
// recasts, it is left out and the roll is made over the other two rates.
CommandMode EnemyBattleDataModel::SelectNormalCommandMode() {
  const int32_t attack = data_.ActionRateAttack(), charge = data_.ActionRateCharge(), guard = data_.ActionRateGuard();
  if (RecastModel.Category == CommandCategory::Gurad && RecastModel.IsCantRecast()) {
    // Negative master rates would put the bound below 0: it is raised to 0 (one counted draw).
    int32_t r = Random().Range(0, std::max(attack + charge + 1, 0));
    // With attack 50 and charge 20 the roll is 0 to 70: 0 to 50 attacks, 51 to 70 charges.
    return r > attack ? CommandMode::Charge : CommandMode::Attack;
  }
  if (RecastModel.Category == CommandCategory::Charge && RecastModel.IsCantRecast()) {
    int32_t r = Random().Range(0, std::max(attack + guard + 1, 0));
    return r > attack ? CommandMode::Guard : CommandMode::Attack;
  }
  // One of 101 values, 0 to 100. With attack 50 and guard 30, 0 to 50 attacks, 51 to 80 guards and
  // the rest charges, so the charge rate itself is not read on this path.
  int32_t r = Random().Range(0, 101);
  if (r <= attack) return CommandMode::Attack;
  if (r <= attack + guard) return CommandMode::Guard;
  return CommandMode::Charge;
}
std::string EnemyBattleDataModel::GetHateListText() const {
  std::string s = UnitName() + "のヘイト一覧\n";
  for (const auto& h : HateList)
    if (auto t = h.Target()) s += t->UnitName() + " => " + std::to_string(h.HatePoint) + " \n";
  return s;
}

}  // namespace Ludra
