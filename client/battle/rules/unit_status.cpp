/*
 * Builds, merges, removes and reads the timed statuses a unit carries in battle. A status is a
 * family (buff, debuff, advantage or abnormal) plus a numeric id, and holds a list of detail
 * entries with turns, counts and a value. The group turns a skill option into a status and hands
 * it to Merge, the elapse methods wear the entries down, and a status without entries is swept
 * out. The rate and damage queries then read the same list through First, which sees one status,
 * or SumOf, which adds up all matches. List order therefore matters to lookups, caps and dispels.
 */
#include "client/battle/rules/unit_status.h"

#include <algorithm>
#include <cmath>

#include "client/battle/rules/battle_arithmetic.h"
#include "client/battle/rules/battle_constants.h"
#include "client/battle/rules/battle_return.records.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/safe_math_utility.h"
#include "client/data/master/tables/other_master.h"

namespace Ludra {

using SkillEnum::AbnormalType;
using SkillEnum::AdvantageType;
using EPT = SkillEnum::EffectParamType;
using Zel::Common::SafeMathUtility;

namespace {
// Statuses are matched by family and raw number together. The families number their kinds
// separately, so an id from one of these overloads means something only next to its
// UnitStatusType.
constexpr int32_t Id(AbnormalType a) { return static_cast<int32_t>(a); }
constexpr int32_t Id(AdvantageType a) { return static_cast<int32_t>(a); }
constexpr int32_t Id(SkillEnum::BuffType b) { return static_cast<int32_t>(b); }
float Round4(float v) { return SafeMathUtility::RoundFloat(v); }
// The step-up view of an option's effect; none for an option without a step-up abnormal.
const IStepUpStatus* UnitStatusStepView(const SkillOption* o) {
  // Both the option and its effect may be null here, so callers can pass a failed lookup straight
  // in and get null back.
  const SkillEffectParameterBase* e = o ? o->EffectParameter().get() : nullptr;
  return e ? e->IStepUpStatus() : nullptr;
}
int32_t UnitStatusStepOf(const SkillOption* o) {
  const IStepUpStatus* v = UnitStatusStepView(o);
  return v ? v->StepCount() : 0;
}
// The status kind of an option's effect; 0 without a unit status view.
int32_t UnitStatusKindOf(const SkillEffectParameterBase& e) {
  const IUnitStatus* v = e.IUnitStatus();
  return v ? v->StatusKind() : 0;
}
}  // namespace

// ---- entries ----

UnitStatusDetailData UnitStatusDetailData::Create(int32_t remainTurn, int32_t effectCount, float effectValue, bool isPassive) {
  // A turn or count of 0 is stored as -1 in all its fields, which marks "no limit" and keeps it
  // apart from an entry that has run down to 0. Base values stay at what was granted, so later
  // code can tell how much of the duration has gone.
  UnitStatusDetailData d;
  if (remainTurn == 0) {
    d.BaseRemainTurn = d.RemainTurn = d.RemainDisplayTurn = -1;
  } else {
    d.BaseRemainTurn = d.RemainTurn = remainTurn;
    // Active entries arrive with one turn added by AddActive, and the display takes it off again:
    // a 3-turn skill gives RemainTurn 4 and shows 3. Passive entries get no extra turn, so both
    // numbers are equal.
    d.RemainDisplayTurn = isPassive ? remainTurn : remainTurn - 1;
  }
  if (effectCount == 0) {
    d.EffectCount = d.EffectDisplayCount = d.BaseEffectCount = -1;
  } else {
    d.EffectCount = d.EffectDisplayCount = d.BaseEffectCount = effectCount;
  }
  d.EffectValue = effectValue;
  d.IsPassive = isPassive;
  return d;
}

// Restores an entry in mid-run, so the original, remaining and shown numbers are taken separately
// instead of being derived from each other as in Create. The base turn has to survive the save
// because GetAbnormalSuccessRate compares it with the turns left. A saved 0 is read as no limit.
UnitStatusDetailData UnitStatusDetailData::CreateWithReturnData(const InGameReturnUnitStatusDetailData& saved) {
  UnitStatusDetailData d;
  if (saved.RemainTurn == 0) {
    d.RemainTurn = d.BaseRemainTurn = d.RemainDisplayTurn = -1;
  } else {
    d.RemainTurn = saved.RemainTurn;
    d.BaseRemainTurn = saved.OriginRemainTurn;
    d.RemainDisplayTurn = saved.RemainDisplayTurn;
  }
  if (saved.EffectCount == 0) {
    d.EffectCount = d.BaseEffectCount = d.EffectDisplayCount = -1;
  } else {
    d.EffectCount = saved.EffectCount;
    d.BaseEffectCount = saved.OriginEffectCount;
    d.EffectDisplayCount = saved.EffectDisplayCount;
  }
  d.EffectValue = saved.EffectValue;
  d.IsPassive = saved.IsPassive;
  return d;
}

// ---- statuses ----

UnitStatusData::UnitStatusData(UnitStatusType type, int32_t statusId, float effectValue, int32_t remainTurn, int32_t effectCount,
                               int32_t triggerId, int32_t limitValue, int32_t overrapCount, int32_t stepCount)
    : UnitStatus(type), StatusId(statusId), LimitValue(limitValue), OverrapCount(overrapCount), StepCount(stepCount),
      UniqueTriggerId(triggerId) {
  // The turn goes through the active path, so a caller passes the turns as the player counts them
  // and not the stored number: 2 is kept as 3, and -1 stays -1.
  AddActive(remainTurn, effectCount, effectValue);
  OriginSkillType = SkillEnum::SkillType::Active;
}

UnitStatusData::UnitStatusData(UnitStatusType type, const SkillOption& option, const SkillEffectParameterBase& effect,
                               float currentSp, int32_t triggerId)
    : UnitStatus(type), UniqueTriggerId(triggerId) {
  // Every status kind has the unit status view; an effect without one gives an unlimited entry of
  // status 0 rather than failing.
  const IUnitStatus* status = effect.IUnitStatus();
  StatusId = status ? status->StatusKind() : 0;
  const IBuffDebuffStatus* limit = effect.IBuffDebuffStatus();
  // Only buffs and debuffs take a limit, since CappedSum reads it for those two families. Without
  // a limit view the cap is 100.
  if (type == UnitStatusType::Buff || type == UnitStatusType::Debuff) LimitValue = limit ? limit->LimitValue() : 100;
  const IOverrapStatus* overrap = effect.IOverrapStatus();
  OverrapCount = overrap && overrap->IsOverrapStatus() ? overrap->OverrapCount() : 0;
  // IsSkillStepUp has to be asked first, because the step view is dereferenced without a null
  // check of its own.
  StepCount = effect.IsSkillStepUp() ? effect.IStepUpStatus()->StepCount() : 0;
  OriginSkillType = option.SkillType();
  // The points are worked out once, from the SP at the moment of adding. Later SP changes do not
  // alter the stored value.
  float value = static_cast<float>(option.GetPoint(currentSp));
  const int32_t turn = status ? status->Turn() : 0;
  const int32_t count = status ? status->EffectCount() : -1;
  // Only passive skills take the passive path. Any other skill type, overdrive included, gets the
  // extra turn of AddActive.
  if (option.SkillType() == SkillEnum::SkillType::Passive) {
    AddPassive(turn, count, value);
  } else {
    AddActive(turn, count, value);
  }
  SkillName = option.SkillName();
  SkillRuby = option.SkillRuby();
}

UnitStatusData::UnitStatusData(const InGameReturnUnitStatusData& saved)
    : UnitStatus(static_cast<UnitStatusType>(saved.StatusType)), SkillName(saved.SkillName), SkillRuby(saved.SkillRuby),
      OriginSkillType(static_cast<SkillEnum::SkillType>(saved.OriginSkillType)), StatusId(saved.StatusId),
      LimitValue(saved.LimitValue), OverrapCount(saved.OverrapCount), StepCount(saved.StepCount),
      UniqueTriggerId(saved.UniqueTriggerId) {
  for (const auto& d : saved.DetailDataList) DetailDataList.push_back(UnitStatusDetailData::CreateWithReturnData(d));
  // The save holds just an id and a level for an option, so the option is looked up again through
  // the factory for the skill type the status came from. With an origin other than overdrive or
  // active the list stays empty.
  for (const auto& o : saved.ExtraOptionInfo) {
    if (OriginSkillType == SkillEnum::SkillType::Overdrive)
      ExtraOptionInfo.push_back(SkillOption::Overdrive(o.ManageId, o.Level));
    else if (OriginSkillType == SkillEnum::SkillType::Active)
      ExtraOptionInfo.push_back(SkillOption::Active(o.ManageId, o.Level));
  }
  for (const auto& o : saved.StepUpOptionList) StepUpOptionList.push_back(SkillOption::Active(o.ManageId, o.Level));
}

// The detail entries are copied by value, so the copy runs down separately from the original,
// while the step-up options are shared pointers to the same objects. Fields are listed by hand: a
// new one has to be added here to be carried over. The cached icon is not copied and is looked up
// again on first use.
UnitStatusData::UnitStatusData(const UnitStatusData& o)
    : UnitStatus(o.UnitStatus), DetailDataList(o.DetailDataList), SkillName(o.SkillName), SkillRuby(o.SkillRuby),
      OriginSkillType(o.OriginSkillType), StatusId(o.StatusId), LimitValue(o.LimitValue), OverrapCount(o.OverrapCount),
      StepCount(o.StepCount), StepUpOptionList(o.StepUpOptionList), UniqueTriggerId(o.UniqueTriggerId) {}

std::shared_ptr<const MasterIcon> UnitStatusData::GetMasterIcon() const {
  // The icon is looked up on first use and kept. A null result is not remembered, so a status
  // without an icon repeats the lookup on each call.
  if (!icon_) icon_ = MasterIconRepository::GetMasterIcon(static_cast<int32_t>(UnitStatus), StatusId);
  return icon_;
}
bool UnitStatusData::IsIconDisplay() const {
  auto icon = GetMasterIcon();
  return icon && icon->displayflag == 1;
}

// The -1 for turn and count means the stun does not run out by itself; ReleaseStun takes it off.
UnitStatusPtr UnitStatusData::CreateStun() {
  return std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, Id(AbnormalType::Stun), 0.0f, -1, -1, 0, 0, 0, 0);
}
// The limit is 0 here, which does no harm because GetSupporterBonusPercentage uses the plain sum.
// Reading this bonus through CappedSum would cap it at 0.
UnitStatusPtr UnitStatusData::CreateSupporterBonus() {
  return std::make_shared<UnitStatusData>(UnitStatusType::Buff, Id(SkillEnum::BuffType::SupporterBonus),
                                          static_cast<float>(SkillConstants::SupporterBonusValue), -1, -1, 0, 0, 0, 0);
}
// The 2 is stored as RemainTurn 3 with a display of 2, like any active status.
UnitStatusPtr UnitStatusData::Create2TurnAbnormal(AbnormalType id) {
  return std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, Id(id), 0.0f, 2, -1, 0, 0, 0, 0);
}

void UnitStatusData::AddActive(int32_t remainTurn, int32_t effectCount, float effectValue) {
  // One turn is added to what the skill states, and -1 is passed on untouched because adding 1
  // would turn the "no limit" mark into 0. Create subtracts the extra turn again for the display.
  DetailDataList.push_back(UnitStatusDetailData::Create(remainTurn == -1 ? -1 : remainTurn + 1, effectCount, effectValue, false));
}
void UnitStatusData::AddPassive(int32_t remainTurn, int32_t effectCount, float effectValue) {
  DetailDataList.push_back(UnitStatusDetailData::Create(remainTurn, effectCount, effectValue, true));
}

// All entries step first and the spent ones are erased afterwards, so erasing never disturbs the
// loop. The status may be left with an empty list; removing it is up to the group's
// UpdateStatusList.
void UnitStatusData::ElapseTurn() {
  for (auto& d : DetailDataList) d.ElapseTurn();
  std::erase_if(DetailDataList, [](const UnitStatusDetailData& d) { return !d.IsExistTurn(); });
}
// The shown turn of an active entry started one below the real one, so it has to sit out the first
// step. An entry with base 4 that has just gone to 3 already shows 3 and is skipped; at 2 the
// condition no longer holds and the display moves. This works only if ElapseTurn has run before
// it.
void UnitStatusData::ElapseDisplayTurn() {
  for (auto& d : DetailDataList)
    if (d.IsPassive || d.BaseRemainTurn - 1 != d.RemainTurn) d.ElapseDisplayTurn();
  std::erase_if(DetailDataList, [](const UnitStatusDetailData& d) { return !d.IsExistTurn(); });
}
void UnitStatusData::ElapseCount() {
  for (auto& d : DetailDataList) d.ElapseCount();
  std::erase_if(DetailDataList, [](const UnitStatusDetailData& d) { return !d.IsExistCount(); });
}
// An active entry whose shown count is exactly one above the real count is left as it is. With 3
// shown and 2 left nothing happens; with 3 shown and 1 left the display steps. The comparison uses
// the current display, not the base count as the turn version does.
void UnitStatusData::ElapseDisplayCount() {
  for (auto& d : DetailDataList)
    if (d.IsPassive || d.EffectDisplayCount - 1 != d.EffectCount) d.ElapseDisplayCount();
  std::erase_if(DetailDataList, [](const UnitStatusDetailData& d) { return !d.IsExistCount(); });
}

// Adds up the entries of this one status. SumOf does the same one level up, across statuses.
float UnitStatusData::EffectValue() const {
  float sum = 0.0f;
  for (const auto& d : DetailDataList) sum += d.EffectValue;
  return sum;
}

// One passive entry is enough to protect the whole status, whatever its family. After that the id
// is checked against the exclusion list of its own family. Abnormals have no list here, so without
// a passive entry they are not excluded by this check.
bool UnitStatusData::IsDispelExclude() const {
  for (const auto& d : DetailDataList)
    if (d.IsPassive) return true;
  switch (UnitStatus) {
    case UnitStatusType::Buff:
      for (auto b : SkillConstants::DispelExcludeBuffList())
        if (static_cast<int32_t>(b) == StatusId) return true;
      return false;
    case UnitStatusType::Debuff:
      for (auto b : SkillConstants::DispelExcludeDebuffList())
        if (static_cast<int32_t>(b) == StatusId) return true;
      return false;
    case UnitStatusType::Advantage:
      for (auto b : SkillConstants::DispelExcludeAdvantageList())
        if (static_cast<int32_t>(b) == StatusId) return true;
      return false;
    default: return false;
  }
}

// Collects the options of the skill that are steps of the same status kind as the given option, in
// skill order. The given option is among them if the skill contains it. The result is empty when
// there is no skill, no effect, or the option is not a step-up.
SkillOptionList UnitStatusData::GetStepUpOptionList(const std::shared_ptr<SkillOption>& option, const SkillOptionList* skill) {
  SkillOptionList out;
  if (!skill || !option || !option->EffectParameter() || !option->EffectParameter()->IsSkillStepUp()) return out;
  int32_t kind = option->EffectParameter()->IStepUpStatus()->StatusKind();
  for (const auto& o : *skill)
    if (o && o->EffectParameter() && o->EffectParameter()->IsSkillStepUp() &&
        o->EffectParameter()->IStepUpStatus()->StatusKind() == kind)
      out.push_back(o);
  return out;
}

// Takes the first match. An option that has an effect but no step view counts as step 0, so a
// search for step 0 can return one.
std::shared_ptr<SkillOption> UnitStatusData::GetStepUpOptionByStep(int32_t step) const {
  for (const auto& o : StepUpOptionList)
    if (o && o->EffectParameter() && UnitStatusStepOf(o.get()) == step) return o;
  return nullptr;
}

// Moves the status to another step by giving its entries the points of that step's option. If
// there is no option for the step, it returns false before anything is changed, so StepCount and
// the values stay in agreement.
bool UnitStatusData::UpdateStepCount(int32_t step) {
  auto option = GetStepUpOptionByStep(step);
  if (!option) return false;
  StepCount = step;
  float value = static_cast<float>(option->GetPoint(-1.0f));
  for (auto& d : DetailDataList) d.SetEffectValue(value);
  return true;
}

// Gathers the other options of the same group, which ride along with this status;
// GetElementResistanceFromAbnormal later reads resistance debuffs from them. The option itself is
// recognised by address, so it must be the same object as in the skill's list to be left out.
void UnitStatusData::SetExtraOptionInfo(const SkillOption& option, const SkillOptionList* skill) {
  ExtraOptionInfo.clear();
  if (!skill) return;
  for (const auto& o : *skill)
    if (o && o.get() != &option && o->GroupId() == option.GroupId()) ExtraOptionInfo.push_back(o);
}

// Builds a new step-up status while respecting the one already on the unit. The given option must
// be non-null and have an effect, as the chosen option's effect is dereferenced. Turns of the
// existing status are not carried over: the new one starts with the full turn of whichever option
// wins.
UnitStatusPtr UnitStatusData::CreateStepUpUnitStatusData(UnitStatusType type, const SkillOptionList* skill,
                                                         const UnitStatusPtr& existing, const std::shared_ptr<SkillOption>& given,
                                                         float currentSp, int32_t triggerId) {
  std::shared_ptr<SkillOption> option = given;
  SkillOptionList list = GetStepUpOptionList(given, skill);
  if (existing) {
    auto current = existing->GetCurrentStepOption();
    const IStepUpStatus* currentStep = UnitStatusStepView(current.get());
    const IStepUpStatus* givenStep = UnitStatusStepView(given.get());
    if (currentStep) {
      // A weaker newcomer does not replace the stronger effect: the new status is built from the
      // existing option and its step list. Equal priority goes to the newcomer, since the
      // comparison is strict.
      if ((givenStep ? givenStep->Priority() : 0) < currentStep->Priority()) {
        list = existing->StepUpOptionList;
        option = current;
      } else {
        // The step reached so far is kept, but not beyond what the new effect allows. At step 3, a
        // new effect with a maximum of 2 starts at step 2, and one with a maximum of 5 starts at
        // step 3.
        int32_t step = std::min(currentStep->StepCount(), givenStep ? givenStep->MaxStepCount() : 0);
        // A carried-over step without an option in the new list keeps the new option as given.
        for (const auto& o : list)
          if (UnitStatusStepOf(o.get()) == step) {
            option = o;
            break;
          }
      }
    }
  }
  const SkillEffectParameterBase& effect = *option->EffectParameter();
  const IUnitStatus* view = effect.IUnitStatus();
  const IStepUpStatus* step = effect.IStepUpStatus();
  auto s = std::make_shared<UnitStatusData>();
  s->UnitStatus = type;
  s->StatusId = UnitStatusKindOf(effect);
  const IBuffDebuffStatus* limit = effect.IBuffDebuffStatus();
  if (type == UnitStatusType::Buff || type == UnitStatusType::Debuff) s->LimitValue = limit ? limit->LimitValue() : 100;
  s->UniqueTriggerId = triggerId;
  s->OverrapCount = 0;
  s->StepCount = step ? step->StepCount() : 0;
  s->StepUpOptionList = list;
  s->OriginSkillType = option->SkillType();
  // Without a step view the count is 0, which Create stores as no limit.
  s->AddActive(view ? view->Turn() : 0, step ? step->LimitEffectCount() : 0, static_cast<float>(option->GetPoint(currentSp)));
  s->SkillName = option->SkillName();
  s->SkillRuby = option->SkillRuby();
  return s;
}

// Returns a new list and leaves the given one alone. The added status, which must not be null,
// goes to the end, so a replaced status moves to the back and list order reflects the latest
// application. The family decides which older statuses give way.
std::vector<UnitStatusPtr> UnitStatusData::CalcStatusList(const std::vector<UnitStatusPtr>& list, const UnitStatusPtr& added) {
  auto without = [&list](auto pred) {
    std::vector<UnitStatusPtr> out;
    for (const auto& s : list)
      if (!pred(*s)) out.push_back(s);
    return out;
  };
  std::vector<UnitStatusPtr> out;
  const UnitStatusData& n = *added;
  if (n.UnitStatus == UnitStatusType::Abnormal) {
    // A knock-out wipes out everything else, buffs included.
    if (n.IsKnockedOut()) return {added};
    out = without([&n](const UnitStatusData& s) { return s.UnitStatus == UnitStatusType::Abnormal && s.StatusId == n.StatusId; });
    // An abnormal also ends any dynamic advantage, not just an older abnormal of the same kind.
    std::erase_if(out, [](const UnitStatusPtr& s) { return s->IsDynamicAdvantage(); });
  } else if (n.UnitStatus == UnitStatusType::Advantage) {
    if (n.IsDynamicAdvantage()) {
      // A dynamic advantage displaces all other advantages, whatever their kind, while buffs,
      // debuffs and abnormals stay.
      out = without([](const UnitStatusData& s) { return s.UnitStatus == UnitStatusType::Advantage; });
    } else if (n.IsRegene() || n.IsHighRegene()) {
      // The two regeneration kinds share one slot, so a unit has at most one of them once this has
      // run; GetRegene can then stop at the first.
      out = without([](const UnitStatusData& s) { return s.IsRegene() || s.IsHighRegene(); });
    } else {
      out = without(
          [&n](const UnitStatusData& s) { return s.UnitStatus == UnitStatusType::Advantage && s.StatusId == n.StatusId; });
    }
  } else {
    // Buffs and debuffs stack as separate statuses, even of the same kind. CappedSum adds them up
    // and applies the limit when they are read.
    out = list;
  }
  out.push_back(added);
  return out;
}

// ---- the group: adding ----

std::optional<UnitStatusDataGroup::AddResult> UnitStatusDataGroup::AddStatus(const std::shared_ptr<SkillOption>& option, float sp,
                                                                             const SkillOptionList* skill) {
  // A missing option or effect is mapped to Hate, a type the switch does not handle, so it ends in
  // the error log and an empty result instead of a null dereference. The Add methods below do not
  // check again.
  auto type = option && option->EffectParameter() ? option->EffectParameter()->EffectParamType() : EPT::Hate;
  switch (type) {
    // Trigger id 0 means the status belongs to no trigger; CancelTriggerStatus ignores that id.
    case EPT::Buff: return AddBuff(option, sp, 0);
    case EPT::Debuff: return AddDebuff(option, sp, 0);
    case EPT::Advantage: return AddAdvantage(option, sp, 0);
    case EPT::Abnormal: return AddAbnormal(option, sp, 0, skill);
    default:
      Zel::Common::DebugLog::LogError("Status add of an unhandled effect type: " + std::to_string(static_cast<int32_t>(type)));
      return std::nullopt;
  }
}

std::optional<UnitStatusDataGroup::AddResult> UnitStatusDataGroup::AddBuff(const std::shared_ptr<SkillOption>& option, float sp,
                                                                           int32_t triggerId) {
  auto s = std::make_shared<UnitStatusData>(UnitStatusType::Buff, *option, *option->EffectParameter(), sp, triggerId);
  Merge(s);
  return AddResult{s};
}
std::optional<UnitStatusDataGroup::AddResult> UnitStatusDataGroup::AddDebuff(const std::shared_ptr<SkillOption>& option, float sp,
                                                                             int32_t triggerId) {
  auto s = std::make_shared<UnitStatusData>(UnitStatusType::Debuff, *option, *option->EffectParameter(), sp, triggerId);
  Merge(s);
  return AddResult{s};
}
std::optional<UnitStatusDataGroup::AddResult> UnitStatusDataGroup::AddAdvantage(const std::shared_ptr<SkillOption>& option,
                                                                                float sp, int32_t triggerId) {
  int32_t kind = UnitStatusKindOf(*option->EffectParameter());
  // Counters are refused while a static abnormal is present. The result is empty and the list is
  // unchanged, so callers have to tell this from a successful add.
  if ((kind == Id(AdvantageType::Counter) || kind == Id(AdvantageType::ParryCounter)) && IsContainsStaticAbnormal())
    return std::nullopt;
  auto s = std::make_shared<UnitStatusData>(UnitStatusType::Advantage, *option, *option->EffectParameter(), sp, triggerId);
  Merge(s);
  return AddResult{s};
}
UnitStatusDataGroup::AddResult UnitStatusDataGroup::AddAbnormal(const std::shared_ptr<SkillOption>& option, float sp,
                                                                int32_t triggerId, const SkillOptionList* skill) {
  const SkillEffectParameterBase& effect = *option->EffectParameter();
  UnitStatusPtr s;
  if (effect.IsSkillStepUp()) {
    // The present abnormal has to be fetched before Merge, since its step and priority feed into
    // the new status and merging may replace it.
    s = UnitStatusData::CreateStepUpUnitStatusData(UnitStatusType::Abnormal, skill,
                                                   GetAbnormalByStatusId(UnitStatusKindOf(effect)), option, sp, triggerId);
  } else {
    s = std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, *option, effect, sp, triggerId);
  }
  Merge(s);
  const ActiveEffectAbnormalDataModel* abnormal = effect.ToActiveAbnormal();
  // The extra options are set on the same object that was passed to Merge, after merging, and only
  // for abnormals that declare an extra effect.
  if (skill && abnormal && abnormal->HasExtraEffect()) s->SetExtraOptionInfo(*option, skill);
  return AddResult{s};
}
void UnitStatusDataGroup::AddStun() { Merge(UnitStatusData::CreateStun()); }
// Pushes one status per level straight onto the list, past Merge, so that equal bonuses pile up.
// Level 3 gives three statuses and GetSupporterBonusPercentage returns three times the constant; a
// level of 0 or less adds nothing.
void UnitStatusDataGroup::AddSupporterBonus(int32_t level) {
  for (int32_t i = 0; i < level; ++i) StatusDataList.push_back(UnitStatusData::CreateSupporterBonus());
}
void UnitStatusDataGroup::AddManualStatus(const UnitStatusPtr& status) { Merge(status); }
void UnitStatusDataGroup::Add2TurnAbnormal(AbnormalType id) { Merge(UnitStatusData::Create2TurnAbnormal(id)); }

// Gives the highest overlap count among the unit's advantages of the option's kind, or 0 if the
// option is not an overlapping advantage or none is present.
int32_t UnitStatusDataGroup::GetOverrapStatusCount(const SkillOption& option) const {
  auto e = option.EffectParameter();
  const IOverrapStatus* overrap = e ? e->IOverrapStatus() : nullptr;
  if (!overrap || !overrap->IsOverrapStatus() || e->EffectParamType() != EPT::Advantage) return 0;
  UnitStatusPtr best;
  for (const auto& s : StatusDataList)
    if (s->Is(UnitStatusType::Advantage, overrap->StatusKind()) && (!best || s->OverrapCount > best->OverrapCount)) best = s;
  return best ? best->OverrapCount : 0;
}

// ---- removing ----

void UnitStatusDataGroup::CancelStatus(UnitStatusType type, int32_t id) {
  RemoveIf([&](const UnitStatusData& s) { return s.Is(type, id); });
}
void UnitStatusDataGroup::CancelTriggerStatus(int32_t triggerId) {
  // Statuses added without a trigger all carry id 0. Without this return, cancelling id 0 would
  // remove every one of them.
  if (triggerId == 0) return;
  RemoveIf([&](const UnitStatusData& s) { return s.UniqueTriggerId == triggerId; });
}

// Returns the statuses that were taken off. An empty vector means there was nothing to dispel,
// while an empty optional means the option was not a dispel at all.
std::optional<std::vector<UnitStatusPtr>> UnitStatusDataGroup::DispelStatus(const SkillOption& option) {
  auto e = option.EffectParameter();
  if (!e || e->EffectParamType() != EPT::Dispel) {
    int32_t t = e ? static_cast<int32_t>(e->EffectParamType()) : -1;
    Zel::Common::DebugLog::LogError("Dispel of a non-dispel effect type: " + std::to_string(t));
    return std::nullopt;
  }
  const ActiveEffectDispelDataModel& dispel = *e->ToActiveDispel();
  std::vector<UnitStatusPtr> candidates;
  // A status must pass two checks: its own exclusion rule, and the exclusions that this particular
  // dispel brings with it.
  for (const auto& s : StatusDataList)
    if (!s->IsDispelExclude() && !dispel.IsExcludeDispel(s->UnitStatus, s->StatusId)) candidates.push_back(s);
  int32_t n = dispel.EffectValue();
  // Only the last n candidates remain, so the ones nearest the end of the list go first. With 5
  // candidates and n = 2 the first three are spared. An n of 0 or less, or one that reaches the
  // number of candidates, dispels all of them; testing n > 0 first keeps a negative number out of
  // the unsigned cast.
  if (n > 0 && static_cast<size_t>(n) < candidates.size()) candidates.erase(candidates.begin(), candidates.end() - n);
  if (!candidates.empty())
    RemoveIf([&](const UnitStatusData& s) {
      // Compares addresses, not kinds, so a stacked status of the same kind that was spared above
      // stays in the list.
      return std::any_of(candidates.begin(), candidates.end(), [&s](const UnitStatusPtr& c) { return c.get() == &s; });
    });
  return candidates;
}

void UnitStatusDataGroup::ReleaseStun() {
  if (IsStun()) CancelStatus(UnitStatusType::Abnormal, Id(AbnormalType::Stun));
}
void UnitStatusDataGroup::ReleaseOneShotEffectStatus() {
  RemoveIf([](const UnitStatusData& s) { return s.IsOneShotEffect(); });
}
void UnitStatusDataGroup::ReleaseExclusionStatus() {
  RemoveIf([](const UnitStatusData& s) {
    for (auto b : SkillConstants::ExclusionBuffList())
      if (static_cast<int32_t>(b) == s.StatusId) return true;
    return false;
  });
}

namespace {
// One rule shared by ReleaseAbnormal and IsEffectiveHealType, so the question whether a heal helps
// agrees with what it removes.
bool Cures(SkillEnum::HealType heal, const UnitStatusData& s) {
  using H = SkillEnum::HealType;
  if (s.UnitStatus != UnitStatusType::Abnormal) return false;
  switch (heal) {
    case H::Poison:
    case H::Sealed:
    case H::Sleep:
    case H::Paralyze:
    case H::Bleeding:
    case H::Burn:
    case H::Frozen:
    // Compares the heal type's number with the abnormal's id, so these members of HealType must
    // keep the same values as their counterparts in AbnormalType.
    case H::Curse: return s.StatusId == static_cast<int32_t>(heal);
    case H::AllAbnormal: return s.IsHealableAbnormal();
    default: return false;
  }
}
}  // namespace

std::vector<UnitStatusPtr> UnitStatusDataGroup::ReleaseAbnormal(SkillEnum::HealType heal) {
  std::vector<UnitStatusPtr> released;
  // The matches are collected before the removal, because afterwards they could no longer be found
  // to return them.
  for (const auto& s : StatusDataList)
    if (Cures(heal, *s)) released.push_back(s);
  RemoveIf([heal](const UnitStatusData& s) { return Cures(heal, s); });
  return released;
}
bool UnitStatusDataGroup::IsEffectiveHealType(SkillEnum::HealType heal) const {
  return AnyOf([heal](const UnitStatusData& s) { return Cures(heal, s); });
}

// ---- running down ----

void UnitStatusDataGroup::ElapseTurn() {
  for (auto& s : StatusDataList) s->ElapseTurn();
  UpdateStatusList();
}
// Only steps the display; the list is not swept here.
void UnitStatusDataGroup::ElapseDisplayTurn() {
  for (auto& s : StatusDataList) s->ElapseDisplayTurn();
}
// All statuses of the kind lose a count, not just the first, so stacked buffs wear down together.
// The sweep is skipped when nothing matched.
void UnitStatusDataGroup::ElapseCount(UnitStatusType type, int32_t id) {
  bool any = false;
  for (auto& s : StatusDataList)
    if (s->Is(type, id)) {
      s->ElapseCount();
      any = true;
    }
  if (any) UpdateStatusList();
}
void UnitStatusDataGroup::ElapseDisplayCount(UnitStatusType type, int32_t id) {
  for (auto& s : StatusDataList)
    if (s->Is(type, id)) s->ElapseDisplayCount();
}
// A status lives exactly as long as it has at least one detail entry.
void UnitStatusDataGroup::UpdateStatusList() {
  RemoveIf([](const UnitStatusData& s) { return s.DetailDataList.empty(); });
}
void UnitStatusDataGroup::CurseStepCountUp() {
  for (auto& s : StatusDataList)
    if (s->IsCurse()) s->StepCountUp();
}

// ---- queries ----

std::vector<UnitStatusPtr> UnitStatusDataGroup::Family(UnitStatusType t) const {
  std::vector<UnitStatusPtr> out;
  for (const auto& s : StatusDataList)
    if (s->UnitStatus == t) out.push_back(s);
  return out;
}

// Returns the match nearest the front of the list, or null. When a kind can stack, this shows only
// one of the stack; use SumOf for the total.
UnitStatusPtr UnitStatusDataGroup::First(UnitStatusType type, int32_t id) const {
  for (const auto& s : StatusDataList)
    if (s->Is(type, id)) return s;
  return nullptr;
}

bool UnitStatusDataGroup::IsNoEffectAttack(AttackGenre genre) const {
  if (genre == AttackGenre::Magic) return IsNoEffectMagic();
  if (genre == AttackGenre::Physics) return IsNoEffectPhysics();
  return false;
}
// The general cut is checked first because it applies to any genre, including those for which the
// method would otherwise return false.
bool UnitStatusDataGroup::IsExistDamageCutAny(AttackGenre genre) const {
  if (IsDamageCutAll()) return true;
  if (genre == AttackGenre::Magic) return IsDamageCutMagic();
  if (genre == AttackGenre::Physics) return IsDamageCutPhysics();
  return false;
}

UnitStatusPtr UnitStatusDataGroup::GetRegene() const {
  for (const auto& s : StatusDataList)
    if (s->IsRegene() || s->IsHighRegene()) return s;
  return nullptr;
}
void UnitStatusDataGroup::GetStatusIfNull(UnitStatusPtr& slot, UnitStatusType type, int32_t id) const {
  // A slot that is already filled is kept, so calls can be chained in order of preference. A type
  // outside 0 to 3 leaves the slot untouched.
  if (slot || static_cast<int32_t>(type) < 0 || static_cast<int32_t>(type) > 3) return;
  slot = First(type, id);
}
// Appends at most one status, the first match, and does not check whether it is already in the
// list.
void UnitStatusDataGroup::GetStatusIfNull(std::vector<UnitStatusPtr>& list, UnitStatusType type, int32_t id) const {
  if (static_cast<int32_t>(type) < 0 || static_cast<int32_t>(type) > 3) return;
  if (auto s = First(type, id)) list.push_back(s);
}
// Runs through the whole list on purpose, as the match nearest the end is the one that counts.
UnitStatusPtr UnitStatusDataGroup::GetLastUncontrollableAbnormal() const {
  UnitStatusPtr last;
  for (const auto& s : StatusDataList)
    if (s->IsUncontrollable()) last = s;
  return last;
}
std::vector<UnitStatusPtr> UnitStatusDataGroup::GetTribeKillerBuffList() const {
  std::vector<UnitStatusPtr> out;
  for (const auto& s : StatusDataList)
    if (s->IsTribeKillerBuff()) out.push_back(s);
  return out;
}
std::vector<UnitStatusPtr> UnitStatusDataGroup::GetAbnormalExploitBuffList() const {
  std::vector<UnitStatusPtr> out;
  for (const auto& s : StatusDataList)
    if (s->IsAbnormalExploitBuff()) out.push_back(s);
  return out;
}
std::vector<UnitStatusPtr> UnitStatusDataGroup::OneShotEffectStatusList() const {
  std::vector<UnitStatusPtr> out;
  for (const auto& s : StatusDataList)
    if (s->IsOneShotEffect()) out.push_back(s);
  return out;
}

// Covers all statuses of the kind and, through EffectValue, all their entries. No limit is
// applied.
float UnitStatusDataGroup::SumOf(UnitStatusType t, int32_t id) const {
  float sum = 0.0f;
  for (const auto& s : StatusDataList)
    if (s->Is(t, id)) sum += s->EffectValue();
  return sum;
}

int32_t UnitStatusDataGroup::ProvocationValue() const {
  return BattleArithmetic::ToInt32(std::floor(SumOf(UnitStatusType::Advantage, Id(AdvantageType::Provocation))));
}
float UnitStatusDataGroup::ProtectionRate() const {
  auto s = First(UnitStatusType::Advantage, Id(AdvantageType::Protection));
  return s ? s->EffectValue() : 0.0f;
}
float UnitStatusDataGroup::GetCurseDamageBonusRate() const {
  // Curse values are permyriads: a sum of 2500 becomes 0.25.
  return Round4(SumOf(UnitStatusType::Abnormal, Id(AbnormalType::Curse)) * 0.0001f);
}
float UnitStatusDataGroup::GetSupporterBonusPercentage() const {
  return SumOf(UnitStatusType::Buff, Id(SkillEnum::BuffType::SupporterBonus));
}
// A plain counter takes precedence over a parry counter; the two are not added together.
float UnitStatusDataGroup::GetCounterDamageRate() const {
  if (auto s = First(UnitStatusType::Advantage, Id(AdvantageType::Counter))) return s->EffectValue();
  if (auto s = First(UnitStatusType::Advantage, Id(AdvantageType::ParryCounter))) return s->EffectValue();
  return 0.0f;
}
int64_t UnitStatusDataGroup::CalcCounterDamage(int64_t damage) const {
  float rate = GetCounterDamageRate();
  if (rate == 0.0f) return 0;
  // The counter rate is a percentage, unlike the permyriads around it. A hit of 200 at rate 150
  // gives 200 * 1.5 = 300.
  return BattleArithmetic::ToInt64(std::floor(static_cast<float>(damage) * (rate * 0.01f)));
}

namespace {
// A permyriad value of a status as a share of max HP: the share in single precision, its
// product with the HP in double precision.
double HpShare(float value, int64_t hpMax) {
  // A value of 5000 is a share of 0.5, and 1001 max HP gives 500.5. CalcRegeneHeal floors this to
  // 500, while ReviveHp takes the ceiling, 501.
  float share = value * 0.0001f;
  return static_cast<double>(share) * static_cast<double>(hpMax);
}
}  // namespace

int64_t UnitStatusDataGroup::CalcRegeneHeal(int64_t hpMax) const {
  auto s = GetRegene();
  return s ? BattleArithmetic::ToInt64(std::floor(HpShare(s->EffectValue(), hpMax))) : 0;
}
int32_t UnitStatusDataGroup::CalcRefreshRecover() const {
  auto s = First(UnitStatusType::Advantage, Id(AdvantageType::Refresh));
  return s ? BattleArithmetic::ToInt32(s->EffectValue()) : 0;
}
int64_t UnitStatusDataGroup::ShareOfFirst(AbnormalType a, int64_t hpMax) const {
  auto s = First(UnitStatusType::Abnormal, Id(a));
  return s ? BattleArithmetic::ToInt64(std::floor(HpShare(s->EffectValue(), hpMax))) : 0;
}
int64_t UnitStatusDataGroup::ReviveHp(AdvantageType a, int64_t hpMax) const {
  auto s = First(UnitStatusType::Advantage, Id(a));
  if (!s) return 0;
  // Rounding up means a small positive share still revives with at least 1 HP: value 1 on 100 max
  // HP is about 0.01 and becomes 1.
  int64_t hp = BattleArithmetic::ToInt64(std::ceil(HpShare(s->EffectValue(), hpMax)));
  // The upper bound is raised to 0 if hpMax is negative, because std::clamp is undefined when its
  // upper bound is below the lower one.
  return std::clamp<int64_t>(hp, 0, std::max<int64_t>(hpMax, 0));
}

int64_t UnitStatusDataGroup::CalcDamageCut(int64_t damage, AttackGenre genre) const {
  // Negative damage becomes 0 when a matching cut is present. Without one it is returned
  // unchanged.
  if (damage < 0 && IsExistDamageCutAny(genre)) return 0;
  // Both cuts are measured against the damage as it came in, so they add up instead of
  // compounding. For 1000 magic damage with a general cut of 3000 and a magic cut of 2000, 300 and
  // 200 come off and 500 is left; applying the second to the remaining 700 would leave 560.
  const float incoming = static_cast<float>(damage);
  auto cut = [&](const UnitStatusPtr& s) {
    if (!s) return;
    int64_t part = BattleArithmetic::ToInt64(std::floor(incoming * s->EffectValue() * 0.0001f));
    damage = std::max<int64_t>(0, damage - part);
  };
  cut(First(UnitStatusType::Advantage, Id(AdvantageType::DamageCutAll)));
  if (genre == AttackGenre::Magic)
    cut(First(UnitStatusType::Advantage, Id(AdvantageType::DamageCutMagic)));
  else if (genre == AttackGenre::Physics)
    cut(First(UnitStatusType::Advantage, Id(AdvantageType::DamageCutPhysics)));
  return damage;
}

// Adds the buffs of a kind, subtracts the debuffs, does the same for the genre's own kind, and
// only then applies the limits. Buffs of 3000 and 4000 with a debuff of 1000 make 6000, which a
// buff limit of 5000 cuts to 5000. A genreId of 0 means there is no genre part.
float UnitStatusDataGroup::CappedSum(int32_t mainId, int32_t genreId, bool withDebuff) const {
  // The limit comes from the first status found, with the main kind preferred over the genre kind.
  // Limits of further stacked statuses are not looked at.
  auto buffHolder = First(UnitStatusType::Buff, mainId);
  if (!buffHolder && genreId != 0) buffHolder = First(UnitStatusType::Buff, genreId);
  UnitStatusPtr debuffHolder;
  if (withDebuff) {
    debuffHolder = First(UnitStatusType::Debuff, mainId);
    if (!debuffHolder && genreId != 0) debuffHolder = First(UnitStatusType::Debuff, genreId);
  }
  // Without a buff the upper bound is 0, and without a debuff the lower bound is 0. A lone debuff
  // sum of 2000 with a limit of 1500 thus yields -1500.
  float upper = buffHolder ? static_cast<float>(buffHolder->LimitValue) : 0.0f;
  float lower = debuffHolder ? -static_cast<float>(debuffHolder->LimitValue) : 0.0f;
  float sum = SumOf(UnitStatusType::Buff, mainId) - (withDebuff ? SumOf(UnitStatusType::Debuff, mainId) : 0.0f);
  if (genreId != 0)
    sum = sum + (SumOf(UnitStatusType::Buff, genreId) - (withDebuff ? SumOf(UnitStatusType::Debuff, genreId) : 0.0f));
  if (sum < lower) sum = lower;
  if (sum > upper) sum = upper;
  return sum;
}

namespace {
// Relies on the numbering of the kinds: the general kind is followed by its physical and then its
// magical version, so 100 leads to 101 and 102. Other genres return 0, which CappedSum takes as no
// genre.
int32_t GenreId(int32_t base, AttackGenre genre) {
  if (genre == AttackGenre::Physics) return base + 1;
  if (genre == AttackGenre::Magic) return base + 2;
  return 0;
}
}  // namespace

float UnitStatusDataGroup::GetAllStatusPermyriad() const { return Round4(CappedSum(190, 0, true)); }
// The offense sum and the all-status sum are capped separately and then added, so together they
// can pass either limit. 2000 and 500 give 1.25.
float UnitStatusDataGroup::GetOffenseRate(AttackGenre genre) const {
  return Round4(1.0f + (CappedSum(100, GenreId(100, genre), true) + GetAllStatusPermyriad()) * 0.0001f);
}
float UnitStatusDataGroup::CalcSkillOffenseRate(AttackGenre genre) const {
  return Round4(1.0f + CappedSum(110, GenreId(110, genre), true) * 0.0001f);
}
float UnitStatusDataGroup::GetDefenseRate(AttackGenre genre) const {
  return Round4(1.0f + (CappedSum(150, GenreId(150, genre), true) + GetAllStatusPermyriad()) * 0.0001f);
}
// Returns only the bonus, so 0 without any status, where the offense and defense rates return 1.
// GetUpSpRate does likewise.
float UnitStatusDataGroup::GetSpeedRate() const { return Round4((CappedSum(160, 0, true) + GetAllStatusPermyriad()) * 0.0001f); }
// The 10000 is the neutral 100 percent, so the result can be used as a factor and is 1 without any
// status.
float UnitStatusDataGroup::GetHealRate() const { return Round4((CappedSum(200, 0, true) + 10000.0f) * 0.0001f); }
// Stays in the unit of the status values instead of becoming a factor. Flooring rounds a negative
// sum away from zero.
int32_t UnitStatusDataGroup::GetHitRate() const { return BattleArithmetic::ToInt32(std::floor(CappedSum(220, 0, true))); }
int32_t UnitStatusDataGroup::GetAvoidanceRate() const { return BattleArithmetic::ToInt32(std::floor(CappedSum(230, 0, true))); }
int32_t UnitStatusDataGroup::GetCriticalRate() const { return BattleArithmetic::ToInt32(std::floor(CappedSum(210, 0, true))); }
float UnitStatusDataGroup::GetUpSpRate() const { return Round4(CappedSum(390, 0, false) * 0.0001f); }

int32_t UnitStatusDataGroup::GetFirstSpUpValue(int32_t overdriveLevel) const {
  float s = SumOf(UnitStatusType::Buff, Id(SkillEnum::BuffType::FirstSpUp));
  // The bonus grows by a quarter for each overdrive level above 1. A sum of 20 at level 3 gives (2
  // * 25 + 100) * 20 / 100 = 30, which a limit of 25 would then cut to 25. Level 0 counts like
  // level 1.
  float v = static_cast<float>(std::max(overdriveLevel - 1, 0) * 25 + 100) * s / 100.0f;
  v = std::max(v, 0.0f);
  auto first = First(UnitStatusType::Buff, Id(SkillEnum::BuffType::FirstSpUp));
  float limit = first ? static_cast<float>(first->LimitValue) : 0.0f;
  // The limit is the first status's own, applied after scaling. Without a status it is 0, and so
  // is the result; keeping it at 0 or above also keeps the clamp bounds in order.
  v = std::clamp(v, 0.0f, std::max(limit, 0.0f));
  return BattleArithmetic::ToInt32(std::floor(v));
}

float UnitStatusDataGroup::GetUnitTypeUpPermyriad(UnitType type) const {
  int32_t id = 0;
  // The ids are listed one by one because they are not consecutive: 303 is not used here. Other
  // types get no bonus.
  switch (type) {
    case UnitType::Power: id = 300; break;
    case UnitType::Technic: id = 301; break;
    case UnitType::Speed: id = 302; break;
    case UnitType::Wisdom: id = 304; break;
    case UnitType::Heart: id = 305; break;
    default: return 0.0f;
  }
  return Round4(CappedSum(id, 0, false));
}

float UnitStatusDataGroup::GetElementRatePermiriad(Element element) const {
  int32_t e = static_cast<int32_t>(element);
  if (e < 1 || e > 9) return 0.0f;
  // Elements 1 to 9 map to buff ids 340 to 348, so the order of the Element enum must not change.
  return Round4(CappedSum(e + 339, 0, false));
}

int32_t UnitStatusDataGroup::GetElementResistanceValue(Element element) const {
  int32_t e = static_cast<int32_t>(element);
  // Elements 1 to 9 map to ids 240 to 248. The cap covers ordinary buffs and debuffs only; the
  // burn or frozen reduction comes on top afterwards with a limit of its own.
  float clamped = e >= 1 && e <= 9 ? CappedSum(e + 239, 0, true) : 0.0f;
  return BattleArithmetic::ToInt32(Round4(GetElementResistanceFromAbnormal(element, clamped)));
}

// Burn lowers flame resistance and frozen lowers ice resistance, by amounts found in the extra
// options of that abnormal. Other elements, or a unit without the abnormal, get the resistance
// back unchanged.
float UnitStatusDataGroup::GetElementResistanceFromAbnormal(Element element, float resistance) const {
  UnitStatusPtr abnormal;
  int32_t downKind = 0;
  if (element == Element::Flame) {
    abnormal = First(UnitStatusType::Abnormal, Id(AbnormalType::Burn));
    downKind = static_cast<int32_t>(SkillEnum::DebuffType::FlameResistanceDown);
  } else if (element == Element::Ice) {
    abnormal = First(UnitStatusType::Abnormal, Id(AbnormalType::Frozen));
    downKind = static_cast<int32_t>(SkillEnum::DebuffType::IceResistanceDown);
  }
  if (!abnormal) return resistance;
  int32_t r = 0;
  std::shared_ptr<SkillOption> first;
  for (const auto& o : abnormal->ExtraOptionInfo) {
    auto e = o ? o->EffectParameter() : nullptr;
    if (!e || e->EffectParamType() != EPT::Debuff || UnitStatusKindOf(*e) != downKind) continue;
    if (!first) first = o;
    // The points of all matching options are added, but the limit is taken from the first one.
    r += o->GetPoint(-1.0f);
  }
  if (!first) return resistance;
  const IBuffDebuffStatus* limitView = first->EffectParameter()->IBuffDebuffStatus();
  float limit = static_cast<float>(limitView ? limitView->LimitValue() : 100);
  // A limit of 0 would make the clamp below force the resistance to 0, so the value is returned as
  // it is.
  if (limit == 0.0f) return resistance;
  // The limit bounds the final resistance in both directions, not the reduction. With a limit of
  // 100, a resistance of 30 less 50 gives -20, and 0 less 150 stops at -100.
  return std::clamp(resistance - static_cast<float>(r), -limit, limit);
}

float UnitStatusDataGroup::GetResistAbnormalPermyriad(AbnormalType abnormal) const {
  // Stun is not resisted even by ResistAll, which is why this return comes before the sum.
  if (abnormal == AbnormalType::None || abnormal == AbnormalType::Stun) return 0.0f;
  float total = SumOf(UnitStatusType::Advantage, Id(AdvantageType::ResistAll));
  switch (abnormal) {
    case AbnormalType::Poison:
    case AbnormalType::Sealed:
    case AbnormalType::Sleep:
    case AbnormalType::Paralyze:
    case AbnormalType::Petrify:
    case AbnormalType::Bleeding:
    case AbnormalType::Burn:
    case AbnormalType::Frozen:
    // Looks up an advantage by the abnormal's number, so the matching resistance in AdvantageType
    // must have the same value as the abnormal it guards against. Abnormals not listed are covered
    // by ResistAll alone.
    case AbnormalType::Curse: total = total + SumOf(UnitStatusType::Advantage, Id(abnormal)); break;
    default: break;
  }
  return Round4(total);
}

// Works out the chance, in permyriads, that an abnormal takes hold on this unit. An empty result
// means that no rate applies, which differs from a rate of 0.
std::optional<int32_t> UnitStatusDataGroup::GetAbnormalSuccessRate(const SkillOption& option,
                                                                   const SkillEffectParameterBase& effect,
                                                                   const AbnormalGiver& giver) const {
  // Enemies ignore rarity, but level and role count for them as well.
  float rarity = giver.isEnemy ? 1.0f : AbnormalHitRates::GetAbnormalHitRateFromRarity(giver.rarity);
  float level = AbnormalHitRates::GetAbnormalHitRateFromLevel(static_cast<float>(giver.level));
  float role = AbnormalHitRates::GetAbnormalHitRateFromRole(giver.role);
  // A passive abnormal has no hit rate of its own.
  const ActiveEffectAbnormalDataModel* active = effect.ToActiveAbnormal();
  const IUnitStatus* status = effect.IUnitStatus();
  const bool passive = status && status->IsPassive();
  const int32_t kind = UnitStatusKindOf(effect);
  // Without an active effect the hit rate is 0. The brackets fix the order of the float products;
  // regrouping them could change the rounding and shift the floored result by one.
  float b = role * (rarity * (level * static_cast<float>(active ? active->HitRate() : 0)));
  float r = Round4(GetResistAbnormalPermyriad(static_cast<AbnormalType>(kind)) * 0.0001f);
  // Resistance takes a share off the chance: 5000 against a resistance of 2000 becomes 4000.
  b = b - b * r;
  auto existing = GetAbnormalByStatusId(kind);
  if (!existing || existing->DetailDataList.empty()) {
    // 10000 is certainty, so a passive abnormal skips hit rate and resistance if the unit does not
    // have it yet.
    if (passive) return 10000;
    return BattleArithmetic::ToInt32(std::floor(b));
  }
  const UnitStatusDetailData& entry = existing->DetailDataList.front();
  // An abnormal without a turn limit cannot be refreshed, so there is no rate to give. This also
  // keeps -1 out of the ratio below.
  if (entry.BaseRemainTurn == -1) return std::nullopt;
  if (passive) {
    if (entry.EffectValue > static_cast<float>(option.GetPoint(giver.currentSp))) return 10000;
    return std::nullopt;
  }
  float c = 1.0f;
  // The chance is halved right after the abnormal was applied and recovers as it runs out. For a
  // base of 4, 4 turns left gives a factor of 0.5, 3 left about 0.67, and 1 left the full 1.0.
  // With a base of 1 the division would be by zero, so the factor stays 1.
  if (entry.BaseRemainTurn > 1) {
    float ratio = static_cast<float>(entry.RemainTurn - 1) / static_cast<float>(entry.BaseRemainTurn - 1);
    c = std::fabs(ratio - 1.0f) * 0.5f + 0.5f;
  }
  return BattleArithmetic::ToInt32(std::floor(b * c));
}

// The first band excludes its bound and the later ones include theirs: level 10 already gives 0.9,
// level 30 still does, and 31 gives 0.95.
float AbnormalHitRates::GetAbnormalHitRateFromLevel(float level) {
  if (level < 10.0f) return 0.85f;
  if (level <= 30.0f) return 0.9f;
  if (level <= 50.0f) return 0.95f;
  if (level <= 70.0f) return 1.0f;
  if (level <= 90.0f) return 1.05f;
  return 1.1f;
}
float AbnormalHitRates::GetAbnormalHitRateFromRarity(int32_t rarity) {
  switch (rarity) {
    case 1: return 0.9f;
    case 2: return 0.95f;
    case 4: return 1.05f;
    case 5: return 1.1f;
    // Rarity 3 is the neutral middle, and unknown values are treated the same way.
    default: return 1.0f;
  }
}
float AbnormalHitRates::GetAbnormalHitRateFromRole(int32_t role) {
  // The three factors multiply: level 95, rarity 5 and this role together give 1.1 * 1.1 * 1.1,
  // about 1.33 times the effect's own hit rate.
  return role == static_cast<int32_t>(RoleType::Enhancer) ? 1.1f : 1.0f;
}

}  // namespace Ludra
