/*
 * Looks up skill rows, routes an effect id to the row of the right effect table, and builds the
 * option and exclude models that carry the result. An option model's constructor finds its detail
 * by manage id, then the head row by the detail's skill or overdrive id, and hands the effect id
 * to Resolve, which calls GetEffectRow. GetEffectRow takes the effect family from
 * GetEffectParamType and picks between active and passive tables by skill kind. Tables are read
 * through master_lookup; a missing row comes back as null or an empty value. Lookups work without
 * PreCache, which just moves reads earlier.
 */
#include "client/data/master/tables/skill_master.h"

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/master_lookup.h"

namespace Ludra {

namespace ml = master_lookup;
using SkillEnum::EffectParamType;
using SkillEnum::SkillType;

namespace {

// The Name, Ruby and Description getters return references, so a missing row needs an empty string
// that outlives the call; a literal in its place would bind to a temporary.
const std::string kEmpty;

// R can't be deduced from the id, so callers name it. It fits row types with a parameter_id column
// and gives null when no row matches.
template <class R>
std::shared_ptr<const R> ByParameterId(int32_t id) {
  return ml::First<R>([id](const R& r) { return r.parameter_id == id; });
}

// Null both when the variant holds another alternative and when it holds R's with a null pointer,
// so one test covers both. The raw pointer is borrowed: it is good only while something still owns
// the row.
template <class R>
const R* RowOf(const SkillEffectRow& row) {
  auto p = std::get_if<std::shared_ptr<const R>>(&row);
  return p ? p->get() : nullptr;
}

}  // namespace

// The index alone doesn't tell: an effect id that names a table but no row in it leaves that
// table's alternative holding a null pointer.
bool HasEffectRow(const SkillEffectRow& row) {
  return std::visit(
      [](const auto& r) {
        // visit instantiates the lambda for every alternative, and monostate can't be compared
        // with nullptr, so the choice has to be made at compile time.
        if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>) {
          return false;
        } else {
          return r != nullptr;
        }
      },
      row);
}

// The variant holds one alternative at a time, so at most one of these tests succeeds and their
// order doesn't matter. The casts rely on the column's numbers being those of the Target
// enumerators.
std::optional<SkillEnum::Target> EffectRowTarget(const SkillEffectRow& row) {
  using T = SkillEnum::Target;
  // Damage is the one family whose number is translated; a 4 in a recover row goes through the
  // plain cast.
  if (auto r = RowOf<MasterSkillActiveEffectDamage>(row)) return r->target == 4 ? T::MySelf : static_cast<T>(r->target);
  if (auto r = RowOf<MasterSkillActiveEffectRecover>(row)) return static_cast<T>(r->target);
  if (auto r = RowOf<MasterSkillActiveEffectBuffer>(row)) return static_cast<T>(r->target);
  if (auto r = RowOf<MasterSkillActiveEffectDebuffer>(row)) return static_cast<T>(r->target);
  if (auto r = RowOf<MasterSkillActiveEffectAdvantage>(row)) return static_cast<T>(r->target);
  if (auto r = RowOf<MasterSkillActiveEffectState>(row)) return static_cast<T>(r->target);
  if (auto r = RowOf<MasterSkillActiveEffectDispel>(row)) return static_cast<T>(r->target);
  // Reached by rows of the passive tables, by charge, burst and steal rows, by null rows and by
  // monostate.
  return std::nullopt;
}

// ---- models ----

DispelExcludeModel::DispelExcludeModel(std::shared_ptr<const MasterBufferDispelExclude> row) : row_(std::move(row)) {
  // The member defaults stay: not valid, status id -1, and Buff as the unit status. Buff is thus
  // also what an invalid model reports, so IsValid has to be asked first.
  if (!row_) return;
  int32_t v = row_->exclude_parameter_id;
  struct Band {
    int32_t base;
    UnitStatusType type;
  };
  // The id carries both kind and number: 40100 lies in 40000 to 49999, so it decodes to Debuff
  // with status id 100. The bands don't overlap, so at most one matches; 29999 or 60000 matches
  // none.
  for (Band b :
       {Band{30000, UnitStatusType::Buff}, Band{40000, UnitStatusType::Debuff}, Band{50000, UnitStatusType::Advantage}}) {
    if (v >= b.base && v <= b.base + 9999) {
      valid_ = true;
      status_ = b.type;
      statusId_ = v - b.base;
    }
  }
}

// Called by the derived constructors once they have their detail row. The base constructor has set
// skillType_ by then, which the choice of table needs. The strings are copied, so the head row may
// go after the call; a null pointer leaves the empty default.
void SkillOptionDataModelBase::Resolve(int32_t effectId, const std::string* name, const std::string* ruby) {
  effectId_ = effectId;
  effect_ = SkillMasterRepository::GetEffectRow(effectId, skillType_);
  if (name) name_ = *name;
  if (ruby) ruby_ = *ruby;
}

// The base and detail_ are initialised before the body runs, so the body can test detail_ and call
// Resolve.
ActiveSkillOptionDataModel::ActiveSkillOptionDataModel(int32_t manageId, int32_t skillLevel)
    : SkillOptionDataModelBase(SkillType::Active, manageId, skillLevel),
      detail_(SkillMasterRepository::GetActiveDetail(manageId)) {
  // Resolve must be skipped here: effect id 0 falls in the damage range and would search that
  // table for a row the detail never named.
  if (!detail_) return;
  auto head = SkillMasterRepository::GetActiveSkill(detail_->skill_id);
  // A missing head costs only the name and ruby; the effect is still resolved from the detail.
  Resolve(detail_->effect_id, head ? &head->name : nullptr, head ? &head->ruby : nullptr);
}

// Same path as the active model, but the Passive type given to the base makes GetEffectRow use the
// passive tables where there are any.
PassiveSkillOptionDataModel::PassiveSkillOptionDataModel(int32_t manageId, int32_t skillLevel)
    : SkillOptionDataModelBase(SkillType::Passive, manageId, skillLevel),
      detail_(SkillMasterRepository::GetPassiveDetail(manageId)) {
  if (!detail_) return;
  auto head = SkillMasterRepository::GetPassiveSkill(detail_->skill_id);
  Resolve(detail_->effect_id, head ? &head->name : nullptr, head ? &head->ruby : nullptr);
}

// The head is found by overdrive_id, not skill_id. Overdrive differs from Passive, so its effect
// ids go to the same tables as an active skill's.
OverdriveOptionDataModel::OverdriveOptionDataModel(int32_t manageId, int32_t overdriveLevel)
    : SkillOptionDataModelBase(SkillType::Overdrive, manageId, overdriveLevel),
      detail_(SkillMasterRepository::GetOverdriveDetail(manageId)) {
  if (!detail_) return;
  auto head = SkillMasterRepository::GetOverdrive(detail_->overdrive_id);
  Resolve(detail_->effect_id, head ? &head->name : nullptr, head ? &head->ruby : nullptr);
}

// The lookup happens once, here. A null row is kept, and the getters test for it.
MasterActiveSkillModel::MasterActiveSkillModel(int32_t skillId)
    : MasterSkillActiveRowView(SkillMasterRepository::GetActiveSkill(skillId)) {}
const std::string& MasterActiveSkillModel::Name() const { return row_ ? row_->name : kEmpty; }
const std::string& MasterActiveSkillModel::Ruby() const { return row_ ? row_->ruby : kEmpty; }
const std::string& MasterActiveSkillModel::Description() const { return row_ ? row_->description : kEmpty; }

PassiveSkillMasterModel::PassiveSkillMasterModel(int32_t skillId)
    : MasterSkillPassiveRowView(SkillMasterRepository::GetPassiveSkill(skillId)) {}
const std::string& PassiveSkillMasterModel::Name() const { return row_ ? row_->name : kEmpty; }
const std::string& PassiveSkillMasterModel::Ruby() const { return row_ ? row_->ruby : kEmpty; }
const std::string& PassiveSkillMasterModel::Description() const { return row_ ? row_->description : kEmpty; }

// ---- repository ----

void SkillMasterRepository::PreCache() {
  // The returned tables are dropped; the calls matter for what they leave in the cache. The test
  // expects one statement per table, 19 from this list, so adding or removing a line changes its
  // total.
  ml::All<MasterSkillActiveDetail>();
  ml::All<MasterSkillPassiveDetail>();
  ml::All<MasterOverdriveDetail>();
  ml::All<MasterSkillActive>();
  ml::All<MasterSkillPassive>();
  ml::All<MasterOverdrive>();
  ml::All<MasterBufferDebufferLimit>();
  ml::All<MasterSkillActiveEffectDamage>();
  ml::All<MasterSkillActiveEffectRecover>();
  ml::All<MasterSkillActiveEffectBuffer>();
  ml::All<MasterSkillPassiveEffectBuffer>();
  ml::All<MasterSkillActiveEffectDebuffer>();
  ml::All<MasterSkillPassiveEffectDebuffer>();
  ml::All<MasterSkillActiveEffectAdvantage>();
  ml::All<MasterSkillPassiveEffectAdvantage>();
  ml::All<MasterSkillActiveEffectState>();
  ml::All<MasterSkillPassiveEffectState>();
  ml::All<MasterBufferDispelExclude>();
  ml::All<MasterSkillActiveEffectDispel>();
}

std::shared_ptr<const MasterSkillActive> SkillMasterRepository::GetActiveSkill(int32_t id) {
  return ml::First<MasterSkillActive>([id](const auto& r) { return r.skill_id == id; });
}
std::shared_ptr<const MasterSkillPassive> SkillMasterRepository::GetPassiveSkill(int32_t id) {
  return ml::First<MasterSkillPassive>([id](const auto& r) { return r.skill_id == id; });
}
std::shared_ptr<const MasterOverdrive> SkillMasterRepository::GetOverdrive(int32_t id) {
  return ml::First<MasterOverdrive>([id](const auto& r) { return r.overdrive_id == id; });
}
std::shared_ptr<const MasterSkillActiveDetail> SkillMasterRepository::GetActiveDetail(int32_t id) {
  return ml::First<MasterSkillActiveDetail>([id](const auto& r) { return r.manage_id == id; });
}
std::shared_ptr<const MasterSkillPassiveDetail> SkillMasterRepository::GetPassiveDetail(int32_t id) {
  return ml::First<MasterSkillPassiveDetail>([id](const auto& r) { return r.manage_id == id; });
}
// Gives just one detail even when the skill has several; GetPassiveOptionList covers them all.
std::shared_ptr<const MasterSkillPassiveDetail> SkillMasterRepository::GetPassiveDetailBySkillId(int32_t id) {
  return ml::First<MasterSkillPassiveDetail>([id](const auto& r) { return r.skill_id == id; });
}
std::shared_ptr<const MasterOverdriveDetail> SkillMasterRepository::GetOverdriveDetail(int32_t id) {
  return ml::First<MasterOverdriveDetail>([id](const auto& r) { return r.manage_id == id; });
}
// The effect lookups don't check that the id lies in their family's range; choosing the table is
// left to GetEffectRow.
std::shared_ptr<const MasterSkillActiveEffectDamage> SkillMasterRepository::GetActiveEffectDamage(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectDamage>(id);
}
std::shared_ptr<const MasterSkillActiveEffectRecover> SkillMasterRepository::GetActiveEffectRecover(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectRecover>(id);
}
std::shared_ptr<const MasterSkillActiveEffectBuffer> SkillMasterRepository::GetActiveEffectBuffer(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectBuffer>(id);
}
std::shared_ptr<const MasterSkillPassiveEffectBuffer> SkillMasterRepository::GetPassiveEffectBuffer(int32_t id) {
  return ByParameterId<MasterSkillPassiveEffectBuffer>(id);
}
std::shared_ptr<const MasterSkillActiveEffectDebuffer> SkillMasterRepository::GetActiveEffectDebuffer(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectDebuffer>(id);
}
std::shared_ptr<const MasterSkillPassiveEffectDebuffer> SkillMasterRepository::GetPassiveEffectDebuffer(int32_t id) {
  return ByParameterId<MasterSkillPassiveEffectDebuffer>(id);
}
std::shared_ptr<const MasterSkillActiveEffectAdvantage> SkillMasterRepository::GetActiveEffectAdvantage(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectAdvantage>(id);
}
std::shared_ptr<const MasterSkillPassiveEffectAdvantage> SkillMasterRepository::GetPassiveEffectAdvantage(int32_t id) {
  return ByParameterId<MasterSkillPassiveEffectAdvantage>(id);
}
// The two Abnormal lookups read the State tables.
std::shared_ptr<const MasterSkillActiveEffectState> SkillMasterRepository::GetActiveEffectAbnormal(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectState>(id);
}
std::shared_ptr<const MasterSkillPassiveEffectState> SkillMasterRepository::GetPassiveEffectAbnormal(int32_t id) {
  return ByParameterId<MasterSkillPassiveEffectState>(id);
}
// Charge, burst and steal rows have no passive counterpart in SkillEffectRow. A passive detail
// with a charge or burst id therefore gets its row from the active table.
std::shared_ptr<const MasterSkillActiveEffectCharge> SkillMasterRepository::GetActiveEffectElementCharge(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectCharge>(id);
}
std::shared_ptr<const MasterSkillActiveEffectBurst> SkillMasterRepository::GetActiveEffectElementBurst(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectBurst>(id);
}
std::shared_ptr<const MasterSkillActiveEffectSteal> SkillMasterRepository::GetActiveEffectSteal(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectSteal>(id);
}
std::shared_ptr<const MasterSkillActiveEffectDispel> SkillMasterRepository::GetActiveEffectDispel(int32_t id) {
  return ByParameterId<MasterSkillActiveEffectDispel>(id);
}
std::shared_ptr<const MasterBufferDebufferLimit> SkillMasterRepository::GetBuffDebuffLimitValue(int32_t id) {
  return ml::First<MasterBufferDebufferLimit>([id](const auto& r) { return r.id == id; });
}
std::shared_ptr<const MasterSkillTrigger> SkillMasterRepository::GetSkillTrigger(int32_t id) {
  return ml::First<MasterSkillTrigger>([id](const auto& r) { return r.trigger_id == id; });
}
// Finds a single row by its own manage_id, whereas GetDispelExcludeList gathers rows by
// exclude_id, which several rows can share.
std::shared_ptr<const MasterBufferDispelExclude> SkillMasterRepository::GetBufferDispelExclude(int32_t id) {
  return ml::First<MasterBufferDispelExclude>([id](const auto& r) { return r.manage_id == id; });
}

// The column is named by text here, so renaming the row's field does not reach this call.
bool SkillMasterRepository::GetPassiveSkillExists(int32_t skillId) {
  return ml::One<MasterSkillPassive>("skill_id", skillId) != nullptr;
}

// The table is scanned for the skill's details, and each model then looks its detail up again by
// manage_id. A manage_id used twice would give the model the first stored row, so the ids should
// be unique within the table.
std::vector<std::shared_ptr<SkillOptionDataModelBase>> SkillMasterRepository::GetActiveOptionList(int32_t skillId,
                                                                                                  int32_t level) {
  std::vector<std::shared_ptr<SkillOptionDataModelBase>> out;
  for (const auto& d : *ml::All<MasterSkillActiveDetail>())
    if (d.skill_id == skillId) out.push_back(std::make_shared<ActiveSkillOptionDataModel>(d.manage_id, level));
  return out;
}
std::vector<std::shared_ptr<SkillOptionDataModelBase>> SkillMasterRepository::GetPassiveOptionList(int32_t skillId,
                                                                                                   int32_t level) {
  std::vector<std::shared_ptr<SkillOptionDataModelBase>> out;
  for (const auto& d : *ml::All<MasterSkillPassiveDetail>())
    if (d.skill_id == skillId) out.push_back(std::make_shared<PassiveSkillOptionDataModel>(d.manage_id, level));
  return out;
}
// Matches on overdrive_id; level is handed to the models as it is and has no part in choosing
// rows.
std::vector<std::shared_ptr<SkillOptionDataModelBase>> SkillMasterRepository::GetOverdriveOptionList(int32_t overdriveId,
                                                                                                     int32_t level) {
  std::vector<std::shared_ptr<SkillOptionDataModelBase>> out;
  for (const auto& d : *ml::All<MasterOverdriveDetail>())
    if (d.overdrive_id == overdriveId) out.push_back(std::make_shared<OverdriveOptionDataModel>(d.manage_id, level));
  return out;
}

std::vector<DispelExcludeModel> SkillMasterRepository::GetDispelExcludeList(int32_t excludeId) {
  std::vector<DispelExcludeModel> out;
  if (excludeId == 0) return out;
  // The table pointer is kept in a local because each model below shares its ownership.
  auto all = ml::All<MasterBufferDispelExclude>();
  // The aliasing constructor makes a pointer to the row that keeps the whole table alive, so no
  // row is copied. r has to stay a reference: the address of a loop copy would dangle.
  for (const auto& r : *all)
    if (r.exclude_id == excludeId) out.emplace_back(std::shared_ptr<const MasterBufferDispelExclude>(all, &r));
  return out;
}

// Each test gives only an upper bound and relies on the ones above having failed, so their order
// matters. For 750,000,000 the test against 749,999,999 fails and the next one succeeds, giving
// ElementBurst.
std::optional<EffectParamType> SkillMasterRepository::GetEffectParamType(int32_t id, SkillType kind) {
  // There is no lower bound: 0 and negative ids count as damage too.
  if (id <= 199'999'999) return EffectParamType::Damage;
  if (id <= 299'999'999) return EffectParamType::Recover;
  if (id <= 399'999'999) return EffectParamType::Buff;
  if (id <= 499'999'999) return EffectParamType::Debuff;
  if (id <= 599'999'999) return EffectParamType::Advantage;
  if (id <= 699'999'999) return EffectParamType::Abnormal;
  if (id <= 749'999'999) return EffectParamType::ElementCharge;
  if (id <= 799'999'999) return EffectParamType::ElementBurst;
  if (id <= 899'999'999) {
    // Must come before the split below, which would otherwise name a table for a passive skill.
    if (kind == SkillType::Passive) return std::nullopt;
    return id <= 849'999'999 ? EffectParamType::Steal : EffectParamType::Dispel;
  }
  return std::nullopt;
}

// An empty variant means that no table was chosen; a table without the row gives that table's
// alternative with a null pointer. HasEffectRow is false for both.
SkillEffectRow SkillMasterRepository::GetEffectRow(int32_t id, SkillType kind) {
  auto type = GetEffectParamType(id, kind);
  if (!type) {
    // No type has two causes, and only an id beyond the ranges is logged. A passive skill's
    // 850,000,000 comes back empty without a message.
    if (id > 899'999'999) Zel::Common::DebugLog::LogError("異常値:" + std::to_string(id));
    return {};
  }
  bool passive = kind == SkillType::Passive;
  switch (*type) {
    case EffectParamType::Damage: return GetActiveEffectDamage(id);
    case EffectParamType::Recover: return GetActiveEffectRecover(id);
    case EffectParamType::Buff:
      // The two arms return unrelated shared_ptr types, so both are wrapped in SkillEffectRow to
      // give the conditional one type.
      return passive ? SkillEffectRow(GetPassiveEffectBuffer(id)) : SkillEffectRow(GetActiveEffectBuffer(id));
    case EffectParamType::Debuff:
      return passive ? SkillEffectRow(GetPassiveEffectDebuffer(id)) : SkillEffectRow(GetActiveEffectDebuffer(id));
    case EffectParamType::Advantage:
      return passive ? SkillEffectRow(GetPassiveEffectAdvantage(id)) : SkillEffectRow(GetActiveEffectAdvantage(id));
    case EffectParamType::Abnormal:
      return passive ? SkillEffectRow(GetPassiveEffectAbnormal(id)) : SkillEffectRow(GetActiveEffectAbnormal(id));
    case EffectParamType::ElementCharge: return GetActiveEffectElementCharge(id);
    case EffectParamType::ElementBurst: return GetActiveEffectElementBurst(id);
    case EffectParamType::Steal: return GetActiveEffectSteal(id);
    case EffectParamType::Dispel: return GetActiveEffectDispel(id);
    default: return {};
  }
}

// ---- skill limit break ----

void SkillLimitBreakConditionsRepository::PreCache() {
  // Separate from the skill tables' PreCache, so a caller that wants both sets cached has to call
  // both.
  ml::All<MasterSkillActiveLimitBreakConditions>();
  ml::All<MasterSkillPassiveLimitBreakConditions>();
}

// Returns all of the skill's rows, one for each limit break step in the data; empty when it has
// none.
std::vector<std::shared_ptr<const MasterSkillActiveLimitBreakConditions>>
SkillLimitBreakConditionsRepository::GetActiveSkillMasterDataList(int32_t skillId) {
  return ml::Where<MasterSkillActiveLimitBreakConditions>([skillId](const auto& r) { return r.skill_id == skillId; });
}
// Both columns must match. With rows for steps 1 and 2 of skill 10, asking for step 2 finds the
// second row and step 3 gives null.
std::shared_ptr<const MasterSkillActiveLimitBreakConditions> SkillLimitBreakConditionsRepository::GetActiveSkillMasterData(
    int32_t skillId, int32_t limitBreak) {
  return ml::First<MasterSkillActiveLimitBreakConditions>(
      [=](const auto& r) { return r.skill_id == skillId && r.limit_break == limitBreak; });
}
std::vector<std::shared_ptr<const MasterSkillPassiveLimitBreakConditions>>
SkillLimitBreakConditionsRepository::GetPassiveSkillMasterDataList(int32_t skillId) {
  return ml::Where<MasterSkillPassiveLimitBreakConditions>([skillId](const auto& r) { return r.skill_id == skillId; });
}
// The passive table has its own rows, so an active skill's id finds nothing here unless a passive
// skill shares it.
std::shared_ptr<const MasterSkillPassiveLimitBreakConditions> SkillLimitBreakConditionsRepository::GetPassiveSkillMasterData(
    int32_t skillId, int32_t limitBreak) {
  return ml::First<MasterSkillPassiveLimitBreakConditions>(
      [=](const auto& r) { return r.skill_id == skillId && r.limit_break == limitBreak; });
}

}  // namespace Ludra
