/*
 * Answers the battle rules' questions about one skill option by reading its master rows. A
 * SkillOption wraps an active, passive or overdrive data model; when that model has a detail, the
 * constructor looks up the effect type and builds one SkillEffectParameter around the effect row.
 * After that the getters just read: each tests which row or detail is held and gives a fixed
 * fallback when it is another kind, so a caller can ask without checking the kind first. Points
 * that grow by level are interpolated between six level columns, while overdrive points follow the
 * sp gauge through SpGauge.
 */
#include "client/battle/rules/skill_option.h"

#include <cmath>
#include <type_traits>

#include "client/battle/rules/battle_arithmetic.h"
#include "client/core/util/safe_math_utility.h"

namespace Ludra {

using EPT = SkillEnum::EffectParamType;
namespace {

using RowDamage = MasterSkillActiveEffectDamage;
using RowRecover = MasterSkillActiveEffectRecover;
using RowBuffA = MasterSkillActiveEffectBuffer;
using RowBuffP = MasterSkillPassiveEffectBuffer;
using RowDebuffA = MasterSkillActiveEffectDebuffer;
using RowDebuffP = MasterSkillPassiveEffectDebuffer;
using RowAdvA = MasterSkillActiveEffectAdvantage;
using RowAdvP = MasterSkillPassiveEffectAdvantage;
using RowStateA = MasterSkillActiveEffectState;
using RowStateP = MasterSkillPassiveEffectState;
using RowCharge = MasterSkillActiveEffectCharge;
using RowBurst = MasterSkillActiveEffectBurst;
using RowSteal = MasterSkillActiveEffectSteal;
using RowDispel = MasterSkillActiveEffectDispel;

// Null has two causes that callers cannot tell apart: the variant holds another row type, or it
// holds an empty shared_ptr of this one. The result is a borrowed pointer, valid while the row
// variant keeps its shared_ptr.
template <class R>
const R* Get(const SkillEffectRow& row) {
  auto p = std::get_if<std::shared_ptr<const R>>(&row);
  return p ? p->get() : nullptr;
}

// One column of the row when the variant holds a row of type R, else the fallback.
template <class R, class T>
T SkillOptionColumn(const SkillEffectRow& row, T R::*column, std::type_identity_t<T> fallback) {
  // The type_identity_t on the fallback keeps it out of template deduction, so T comes from the
  // column alone and a plain 0 converts to it.
  const R* r = Get<R>(row);
  return r ? r->*column : fallback;
}

// The kind column of the four status families, whichever variant holds the row.
template <class F>
int32_t StatusRowValue(const SkillEffectRow& row, int32_t fallback, F f) {
  // The order of the tests does not matter, since a variant holds one type at a time. The callable
  // is compiled against all eight row types, so it has to be generic and may name just the columns
  // that they share.
  if (auto r = Get<RowBuffA>(row)) return f(*r);
  if (auto r = Get<RowBuffP>(row)) return f(*r);
  if (auto r = Get<RowDebuffA>(row)) return f(*r);
  if (auto r = Get<RowDebuffP>(row)) return f(*r);
  if (auto r = Get<RowAdvA>(row)) return f(*r);
  if (auto r = Get<RowAdvP>(row)) return f(*r);
  if (auto r = Get<RowStateA>(row)) return f(*r);
  if (auto r = Get<RowStateP>(row)) return f(*r);
  return fallback;
}

// Maps an abnormal state to the code that a damage row stores in tribe_killer_kind when it
// exploits that state. The codes do not follow the order of the cases: Stun is 454 and Bleeding
// 455. States without a code give -1.
int32_t ExploitBuffOf(SkillEnum::AbnormalType a) {
  switch (a) {
    case SkillEnum::AbnormalType::Poison: return 450;
    case SkillEnum::AbnormalType::Sealed: return 451;
    case SkillEnum::AbnormalType::Sleep: return 452;
    case SkillEnum::AbnormalType::Paralyze: return 453;
    case SkillEnum::AbnormalType::Bleeding: return 455;
    case SkillEnum::AbnormalType::Stun: return 454;
    default: return -1;
  }
}

}  // namespace

// Keeps the row and settles once what would otherwise be worked out on each query: the passive
// flag and, for a dispel row, its exclude list.
SkillEffectParameter::SkillEffectParameter(EPT type, SkillEnum::SkillType skillType, SkillEffectRow row, int32_t level)
    : type_(type), row_(std::move(row)), level_(level) {
  // A passive skill alone does not set the flag; the effect must also belong to one of the four
  // status families. A passive skill with a damage effect, for example, reports IsPassive() as
  // false.
  passive_ = skillType == SkillEnum::SkillType::Passive &&
             (type == EPT::Buff || type == EPT::Debuff || type == EPT::Advantage || type == EPT::Abnormal);
  // Reads the member row_, because the parameter row has already been moved from at this point.
  if (auto r = Get<RowDispel>(row_)) excludes_ = SkillMasterRepository::GetDispelExcludeList(r->exclude);
}

// Gives 0 both for an empty variant and for a null row pointer. A new row type in the variant
// needs a parameter_id column, or this visitor stops compiling.
int32_t SkillEffectParameter::ParameterId() const {
  return std::visit(
      [](const auto& r) -> int32_t {
        // The compile-time branch is required: monostate has neither a null test nor a
        // parameter_id, so an ordinary if would not compile.
        if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>) {
          return 0;
        } else {
          return r ? r->parameter_id : 0;
        }
      },
      row_);
}

// The row's own target wins. When the row yields none, the effect type decides: a steal aims at
// the enemy and everything else at the user.
SkillEnum::Target SkillEffectParameter::Target() const {
  using T = SkillEnum::Target;
  if (auto t = EffectRowTarget(row_)) return *t;
  if (type_ == EPT::Steal) return T::Enemy;
  return T::MySelf;
}

bool SkillEffectParameter::CanSuicide() const {
  auto r = Get<RowDamage>(row_);
  return r && r->target == 4;
}

// Reads the range column of the damage, recover, active status and dispel rows. Passive, charge,
// burst and steal rows end at Single, which matters to the callers that test for "not All".
SkillEnum::Range SkillEffectParameter::Range() const {
  using R = SkillEnum::Range;
  if (auto r = Get<RowDamage>(row_)) return static_cast<R>(r->range);
  if (auto r = Get<RowRecover>(row_)) return static_cast<R>(r->range);
  if (auto r = Get<RowBuffA>(row_)) return static_cast<R>(r->range);
  if (auto r = Get<RowDebuffA>(row_)) return static_cast<R>(r->range);
  if (auto r = Get<RowAdvA>(row_)) return static_cast<R>(r->range);
  if (auto r = Get<RowStateA>(row_)) return static_cast<R>(r->range);
  if (auto r = Get<RowDispel>(row_)) return static_cast<R>(r->range);
  return R::Single;
}

SkillEnum::ElementChargeKind SkillEffectParameter::ElementChargeKind() const {
  auto r = Get<RowCharge>(row_);
  return r ? static_cast<SkillEnum::ElementChargeKind>(r->kind) : SkillEnum::ElementChargeKind::None;
}
int32_t SkillEffectParameter::ElementChargeLevel() const { return SkillOptionColumn(row_, &RowCharge::level, 0); }
int32_t SkillEffectParameter::ElementChargeCounterActiveSkillId() const {
  return SkillOptionColumn(row_, &RowCharge::counter_skill_active_id, 0);
}
int32_t SkillEffectParameter::ElementBurstLevel() const { return SkillOptionColumn(row_, &RowBurst::level, 0); }
int32_t SkillEffectParameter::ElementBurstEffectiveActiveSkillId() const {
  return SkillOptionColumn(row_, &RowBurst::effective_skill_active_id, 0);
}
int32_t SkillEffectParameter::MaxBonusHitNumber() const { return SkillOptionColumn(row_, &RowDamage::max_bonus_hit_number, 0); }
int32_t SkillEffectParameter::BonusHitRate() const { return SkillOptionColumn(row_, &RowDamage::bonus_hit_rate, 0); }

// Decided by the effect type alone, so it holds even when the row itself is absent.
bool SkillEffectParameter::HasUnitStatus() const {
  switch (type_) {
    case EPT::Buff:
    case EPT::Debuff:
    case EPT::Advantage:
    case EPT::Abnormal:
    case EPT::ElementCharge:
    case EPT::ElementBurst:
    case EPT::Dispel: return true;
    default: return false;
  }
}

// The number has a different meaning per effect type: for a dispel row it is a DispelType, for the
// status families an id within that family. Check the type before comparing it, as IsOverrapStatus
// and IsStepUpStatus do.
int32_t SkillEffectParameter::StatusKind() const {
  if (auto r = Get<RowDispel>(row_)) return r->kind;
  return StatusRowValue(row_, 0, [](const auto& r) { return r.kind; });
}
// Charge and burst effects report -1 instead of a turn count, while a row outside the status
// families reports 0. Keep the two apart when testing the result.
int32_t SkillEffectParameter::Turn() const {
  if (type_ == EPT::ElementCharge || type_ == EPT::ElementBurst) return -1;
  return StatusRowValue(row_, 0, [](const auto& r) { return r.turn; });
}
// Advantage rows alone supply a count here; -1 marks that there is none, which differs from a
// stored 0.
int32_t SkillEffectParameter::EffectCount() const {
  if (auto r = Get<RowAdvA>(row_)) return r->count;
  if (auto r = Get<RowAdvP>(row_)) return r->count;
  return -1;
}
bool SkillEffectParameter::IsPassive() const { return passive_; }
bool SkillEffectParameter::HasBuffDebuffStatus() const { return type_ == EPT::Buff || type_ == EPT::Debuff; }

// Finds the cap through the limit group of a buff or debuff row. The cap is 100 when the row is of
// another kind, when its group id is negative or when the group has no limit entry; a group id of
// 0 is still looked up.
int32_t SkillEffectParameter::LimitValue() const {
  int32_t group = -1;
  if (auto r = Get<RowBuffA>(row_)) group = r->limit_group_id;
  if (auto r = Get<RowBuffP>(row_)) group = r->limit_group_id;
  if (auto r = Get<RowDebuffA>(row_)) group = r->limit_group_id;
  if (auto r = Get<RowDebuffP>(row_)) group = r->limit_group_id;
  if (group < 0) return 100;
  auto limit = SkillMasterRepository::GetBuffDebuffLimitValue(group);
  return limit ? limit->limit_value : 100;
}

bool SkillEffectParameter::HasOverrapStatus() const { return type_ == EPT::Advantage; }
int32_t SkillEffectParameter::OverrapCount() const {
  if (auto r = Get<RowAdvA>(row_)) return r->overrap_count;
  if (auto r = Get<RowAdvP>(row_)) return r->overrap_count;
  return 0;
}
int32_t SkillEffectParameter::MaxOverrap() const {
  if (auto r = Get<RowAdvA>(row_)) return r->max_overrap;
  if (auto r = Get<RowAdvP>(row_)) return r->max_overrap;
  return 0;
}
// The type test comes first because the same kind number can be read from a row of another family.
bool SkillEffectParameter::IsOverrapStatus() const {
  return HasOverrapStatus() && StatusKind() == static_cast<int32_t>(SkillEnum::AdvantageType::HighRegene);
}
// Passive abnormal effects are left out, which agrees with the step, limit and priority getters
// below: they read the active state row and give 0 for a passive one.
bool SkillEffectParameter::HasStepUpStatus() const { return type_ == EPT::Abnormal && !passive_; }
int32_t SkillEffectParameter::StepCount() const { return SkillOptionColumn(row_, &RowStateA::step_count, 0); }
int32_t SkillEffectParameter::MaxStepCount() const { return SkillOptionColumn(row_, &RowStateA::max_step_count, 0); }
int32_t SkillEffectParameter::LimitEffectCount() const { return SkillOptionColumn(row_, &RowStateA::limit_count, 0); }
int32_t SkillEffectParameter::Priority() const { return SkillOptionColumn(row_, &RowStateA::priority, 0); }
bool SkillEffectParameter::IsStepUpStatus() const {
  return HasStepUpStatus() && StatusKind() == static_cast<int32_t>(SkillEnum::AbnormalType::Curse);
}
bool SkillEffectParameter::HasExtraEffect() const {
  int32_t k = StatusKind();
  return HasStepUpStatus() &&
         (k == static_cast<int32_t>(SkillEnum::AbnormalType::Burn) || k == static_cast<int32_t>(SkillEnum::AbnormalType::Frozen));
}

// Charge and burst effects have no row test here and take a fixed 10000 by type. Recover, buff,
// advantage and passive rows reach the final 0.
int32_t SkillEffectParameter::HitRate() const {
  if (auto r = Get<RowDamage>(row_)) return r->hit_rate;
  if (auto r = Get<RowDebuffA>(row_)) return r->hit_rate;
  if (auto r = Get<RowStateA>(row_)) return r->hit_rate;
  if (auto r = Get<RowSteal>(row_)) return r->hit_rate;
  if (auto r = Get<RowDispel>(row_)) return r->hit_rate;
  if (type_ == EPT::ElementCharge || type_ == EPT::ElementBurst) return 10000;
  return 0;
}

// The target_id column selects the calculation and is not who gets hit; that comes from the
// separate target column. The recover and dispel variants below read target_id the same way.
SkillEnum::EffectDamageCalcType SkillEffectParameter::DamageEffectType() const {
  return static_cast<SkillEnum::EffectDamageCalcType>(SkillOptionColumn(row_, &RowDamage::target_id, 0));
}
AttackGenre SkillEffectParameter::Genre() const {
  return static_cast<AttackGenre>(SkillOptionColumn(row_, &RowDamage::genre, 0));
}
Element SkillEffectParameter::DamageElement() const {
  return static_cast<Element>(SkillOptionColumn(row_, &RowDamage::element, 0));
}
int32_t SkillEffectParameter::ElementValue() const { return SkillOptionColumn(row_, &RowDamage::element_effect, 0); }
int32_t SkillEffectParameter::TribeKillerKind() const { return SkillOptionColumn(row_, &RowDamage::tribe_killer_kind, 0); }
int32_t SkillEffectParameter::TribeKillerRate() const { return SkillOptionColumn(row_, &RowDamage::tribe_killer_rate, 0); }
int32_t SkillEffectParameter::CriticalRate() const { return SkillOptionColumn(row_, &RowDamage::critical_rate, 0); }
int32_t SkillEffectParameter::AttackCount() const { return SkillOptionColumn(row_, &RowDamage::hit_number, 0); }
int32_t SkillEffectParameter::AttackCorrection() const { return SkillOptionColumn(row_, &RowDamage::damage_correction, 0); }

// The array order is a contract with the level functions of SkillOption: index 0 is the starting
// value, and indexes 1 to 5 are levels 20, 40, 60, 80 and 100. Without a damage row there is no
// array, and the getters below turn that into 0.
std::optional<std::array<int32_t, 6>> SkillEffectParameter::SkillElementRates() const {
  auto r = Get<RowDamage>(row_);
  if (!r) return std::nullopt;
  return std::array<int32_t, 6>{r->skill_element_rate,       r->skill_element_rate_lv_20, r->skill_element_rate_lv_40,
                                r->skill_element_rate_lv_60, r->skill_element_rate_lv_80, r->skill_element_rate_lv_100};
}
int32_t SkillEffectParameter::BaseSkillElementRate() const {
  auto p = SkillElementRates();
  return p ? SkillOption::BasePointByLevel(*p, level_) : 0;
}
int32_t SkillEffectParameter::LimitSkillElementRate() const {
  auto p = SkillElementRates();
  return p ? SkillOption::LimitPointByLevel(*p, level_) : 0;
}
// Passes false for the passive flag, so below level 20 the answer is 20 even when the level 20
// column is zero.
int32_t SkillEffectParameter::NextLevel() const {
  auto p = SkillElementRates();
  return p ? SkillOption::NextLevelByPoints(*p, level_, false) : 0;
}
float SkillEffectParameter::CurrentLevelSkillElementPermiriad() const {
  auto p = SkillElementRates();
  if (!p) return 0.0f;
  return Zel::Common::SafeMathUtility::RoundFloat(static_cast<float>(SkillOption::PointByLevel(*p, level_, false)));
}

float SkillEffectParameter::GetElementScalePermyriad(float sp) const {
  auto r = Get<RowDamage>(row_);
  return r ? SkillOption::PointBySp(r->overdrive_element_rate, r->overdrive_element_rate_lv_5, sp) : 0.0f;
}

// The rate applies when the row's killer kind is the one belonging to this tribe; a row holds a
// single kind, so it favours one tribe at most.
float SkillEffectParameter::GetTribeKillerRate(Tribe tribe) const {
  auto r = Get<RowDamage>(row_);
  int32_t t = static_cast<int32_t>(tribe);
  // Tribes 1 to 13 map to kinds 370 to 382, so tribe 5 is compared with 374. Renumbering either
  // enumeration breaks this offset.
  int32_t buff = t >= 1 && t <= 13 ? 369 + t : -1;
  if (!r || buff != r->tribe_killer_kind) return 0.0f;
  // The column counts millionths: a stored 250000 becomes about 0.25.
  return static_cast<float>(r->tribe_killer_rate) * 0.000001f;
}

// Uses the same two killer columns as the tribe rate, but reads the kind as an exploit code. The
// rate is granted once, however many of the target's states match.
float SkillEffectParameter::GetAbnormalExploitRate(const std::vector<SkillEnum::AbnormalType>& targetAbnormals) const {
  auto r = Get<RowDamage>(row_);
  if (!r) return 0.0f;
  std::vector<SkillEnum::AbnormalType> left;
  // Petrify is dropped before either test, so a target that is only petrified counts as having no
  // abnormal state at all.
  for (auto a : targetAbnormals)
    if (a != SkillEnum::AbnormalType::Petrify) left.push_back(a);
  float rate = static_cast<float>(r->tribe_killer_rate) * 0.000001f;
  // The catch-all kind needs just one remaining state, whichever it is, including states for which
  // ExploitBuffOf has no code.
  if (r->tribe_killer_kind == static_cast<int32_t>(SkillEnum::BuffType::AllAbnormalExploit)) return left.empty() ? 0.0f : rate;
  // With kind 452 and a target that is poisoned and asleep, Poison yields 450 and is passed over,
  // then Sleep yields 452 and returns the rate.
  for (auto a : left)
    if (ExploitBuffOf(a) == r->tribe_killer_kind) return rate;
  return 0.0f;
}

SkillEnum::EffectRecoverCalcType SkillEffectParameter::RecoverEffectType() const {
  return static_cast<SkillEnum::EffectRecoverCalcType>(SkillOptionColumn(row_, &RowRecover::target_id, 0));
}
SkillEnum::HealType SkillEffectParameter::HealType() const {
  return static_cast<SkillEnum::HealType>(SkillOptionColumn(row_, &RowRecover::kind, 0));
}
SkillEnum::DispelType SkillEffectParameter::DispelKind() const {
  auto r = Get<RowDispel>(row_);
  return r ? static_cast<SkillEnum::DispelType>(r->kind) : SkillEnum::DispelType::None;
}
SkillEnum::EffectDispelCalcType SkillEffectParameter::DispelEffectType() const {
  return static_cast<SkillEnum::EffectDispelCalcType>(SkillOptionColumn(row_, &RowDispel::target_id, 0));
}
int32_t SkillEffectParameter::DispelEffectValue() const { return SkillOptionColumn(row_, &RowDispel::effect_value, 0); }

// True means the status stays on the unit. A status must pass two gates to be removed: the dispel
// kind has to cover its type, and the exclude list must not name it.
bool SkillEffectParameter::IsExcludeDispel(UnitStatusType statusType, int32_t statusId) const {
  using D = SkillEnum::DispelType;
  using U = UnitStatusType;
  bool through = false;
  switch (DispelKind()) {
    case D::Buff: through = statusType == U::Buff; break;
    case D::Debuff: through = statusType == U::Debuff; break;
    case D::Advantage: through = statusType == U::Advantage; break;
    case D::BuffAdvantage: through = statusType == U::Buff || statusType == U::Advantage; break;
    // Even All covers just buffs, debuffs and advantages; a status of another type is reported as
    // excluded.
    case D::All: through = statusType == U::Buff || statusType == U::Debuff || statusType == U::Advantage; break;
    default: break;
  }
  // Also the exit for an effect without a dispel row: its kind is None, so every status is
  // excluded.
  if (!through) return true;
  // An entry protects a status when both type and id agree. The id alone is not enough, since ids
  // are compared within a status type.
  for (const DispelExcludeModel& e : excludes_)
    if (e.IsValid() && e.UnitStatus() == statusType && e.StatusId() == statusId) return true;
  return false;
}

// Accepts any range but All, and requires the target to be Ally or Buddy, so a heal aimed at the
// user does not count.
bool SkillEffectParameter::IsSingleOrRandomHeal() const {
  auto t = Target();
  return type_ == EPT::Recover && (t == SkillEnum::Target::Ally || t == SkillEnum::Target::Buddy) &&
         Range() != SkillEnum::Range::All;
}
bool SkillEffectParameter::IsDebufOrAbnormal() const { return type_ == EPT::Debuff || type_ == EPT::Abnormal; }
// Range and target both matter: an attack on all enemies cannot be protected against, nor can a
// debuff whose target is not Enemy. Steal is not among the accepted types.
bool SkillEffectParameter::Protectable() const {
  bool type = type_ == EPT::Damage || type_ == EPT::Debuff || type_ == EPT::Abnormal || type_ == EPT::Dispel;
  return type && Range() != SkillEnum::Range::All && Target() == SkillEnum::Target::Enemy;
}

// ---- options ----

SkillOption::SkillOption(std::shared_ptr<const SkillOptionDataModelBase> model) : model_(std::move(model)) {
  // A null model is tolerated here, because dynamic_cast of a null pointer yields null and the
  // flag stays false. The flag also guards the call below, which dereferences the model.
  bool hasDetail = false;
  if (auto a = dynamic_cast<const ActiveSkillOptionDataModel*>(model_.get())) hasDetail = a->Detail() != nullptr;
  if (auto p = dynamic_cast<const PassiveSkillOptionDataModel*>(model_.get())) hasDetail = p->Detail() != nullptr;
  if (auto o = dynamic_cast<const OverdriveOptionDataModel*>(model_.get())) hasDetail = o->Detail() != nullptr;
  if (hasDetail) CacheEffectParameter();
}

// Leaves effect_ empty when the repository knows no effect type for this id and skill type, so
// code using effect_ has to test it first.
void SkillOption::CacheEffectParameter() {
  auto type = SkillMasterRepository::GetEffectParamType(model_->EffectId(), model_->SkillType());
  if (!type) return;
  effect_ = std::make_shared<SkillEffectParameter>(*type, model_->SkillType(), model_->EffectRow(), model_->Level());
}

// The result is never null, even when the id leads to no detail. Such an option has no effect
// parameter and fails IsValidOption(), so test that and not the pointer. The passive and overdrive
// factories behave the same way.
std::shared_ptr<SkillOption> SkillOption::Active(int32_t manageId, int32_t level) {
  return std::make_shared<SkillOption>(std::make_shared<ActiveSkillOptionDataModel>(manageId, level));
}
std::shared_ptr<SkillOption> SkillOption::Passive(int32_t manageId, int32_t level) {
  return std::make_shared<SkillOption>(std::make_shared<PassiveSkillOptionDataModel>(manageId, level));
}
std::shared_ptr<SkillOption> SkillOption::Overdrive(int32_t manageId, int32_t level) {
  return std::make_shared<SkillOption>(std::make_shared<OverdriveOptionDataModel>(manageId, level));
}
// Gives one option per model in the same order, sharing ownership of the models. A null model
// still yields an option, one without an effect, so indexes keep matching the input.
std::vector<std::shared_ptr<SkillOption>> SkillOption::Wrap(
    const std::vector<std::shared_ptr<SkillOptionDataModelBase>>& models) {
  std::vector<std::shared_ptr<SkillOption>> out;
  for (const auto& m : models) out.push_back(std::make_shared<SkillOption>(m));
  return out;
}

namespace {
// Null means either that the model is of another kind or that it has no detail. The getters below
// use this to try one kind after another and end at their fallback. The pointer owns nothing.
const MasterSkillActiveDetail* ActiveDetail(const SkillOptionDataModelBase* m) {
  auto a = dynamic_cast<const ActiveSkillOptionDataModel*>(m);
  return a ? a->Detail().get() : nullptr;
}
const MasterSkillPassiveDetail* PassiveDetail(const SkillOptionDataModelBase* m) {
  auto a = dynamic_cast<const PassiveSkillOptionDataModel*>(m);
  return a ? a->Detail().get() : nullptr;
}
const MasterOverdriveDetail* OverdriveDetail(const SkillOptionDataModelBase* m) {
  auto a = dynamic_cast<const OverdriveOptionDataModel*>(m);
  return a ? a->Detail().get() : nullptr;
}
}  // namespace

bool SkillOption::IsValidOption() const { return effect_ && effect_->IsCachedMaster(); }

// Active and passive options give a skill_id but overdrives an overdrive_id, so the number alone
// does not tell which kind of option it came from.
int32_t SkillOption::Id() const {
  if (auto d = ActiveDetail(model_.get())) return d->skill_id;
  if (auto d = PassiveDetail(model_.get())) return d->skill_id;
  if (auto d = OverdriveDetail(model_.get())) return d->overdrive_id;
  return 0;
}
// Passive options are not consulted and give 0. The same holds for Hate, PileCoefficient and
// GroupId, whereas Id and TriggerId do read the passive detail.
int32_t SkillOption::Stun() const {
  if (auto d = ActiveDetail(model_.get())) return d->stun;
  if (auto d = OverdriveDetail(model_.get())) return d->stun;
  return 0;
}
int32_t SkillOption::Hate() const {
  if (auto d = ActiveDetail(model_.get())) return d->hate;
  if (auto d = OverdriveDetail(model_.get())) return d->hate;
  return 0;
}
int32_t SkillOption::PileCoefficient() const {
  if (auto d = ActiveDetail(model_.get())) return d->pile_coefficient;
  if (auto d = OverdriveDetail(model_.get())) return d->pile_coefficient;
  return 0;
}
int32_t SkillOption::TriggerId() const {
  if (auto d = ActiveDetail(model_.get())) return d->trigger_id;
  if (auto d = PassiveDetail(model_.get())) return d->trigger_id;
  if (auto d = OverdriveDetail(model_.get())) return d->trigger_id;
  return 0;
}
int32_t SkillOption::GroupId() const {
  if (auto d = ActiveDetail(model_.get())) return d->group_id;
  if (auto d = OverdriveDetail(model_.get())) return d->group_id;
  return 0;
}
// The range tested is the one on the skill's head row, not the range of this single effect, so the
// answer can differ from what the effect's Range() suggests.
bool SkillOption::IsElementChargeCounterTarget() const {
  auto d = ActiveDetail(model_.get());
  if (!d || !effect_ || effect_->EffectParamType() != EPT::Damage) return false;
  auto head = SkillMasterRepository::GetActiveSkill(d->skill_id);
  return head && head->skill_range == 1;
}

// For an overdrive, calcValue is the sp amount that scales the point. Active and passive options
// ignore it and go by their level.
int32_t SkillOption::GetPoint(float calcValue) const {
  if (auto d = ActiveDetail(model_.get()))
    return PointByLevel({d->point, d->point_lv_20, d->point_lv_40, d->point_lv_60, d->point_lv_80, d->point_lv_100}, Level(),
                        false);
  if (auto d = PassiveDetail(model_.get()))
    return PointByLevel({d->point, d->point_lv_20, d->point_lv_40, d->point_lv_60, d->point_lv_80, d->point_lv_100}, Level(),
                        true);
  if (auto d = OverdriveDetail(model_.get())) return BattleArithmetic::ToInt32(PointBySp(d->point, d->point_lv_5, calcValue));
  return 0;
}

float SkillOption::GetOverdriveScalePermyriad(float sp) const {
  auto d = OverdriveDetail(model_.get());
  return d ? PointBySp(d->overdrive_rate, d->overdrive_rate_lv_5, sp) : 0.0f;
}

// Options that are not overdrives count as not released, whatever their level.
bool SkillOption::IsReleased() const {
  auto d = OverdriveDetail(model_.get());
  return d && Level() >= d->release_level;
}

// The value at the last level step reached. A zero column means "not set" and is skipped
// downwards: at level 85 with columns 4 and 5 zero, the level 60 value is used.
int32_t SkillOption::BasePointByLevel(const std::array<int32_t, 6>& p, int32_t L) {
  if (L >= 100 && p[5] != 0) return p[5];
  if (L >= 80 && p[4] != 0) return p[4];
  if (L >= 60 && p[3] != 0) return p[3];
  if (L >= 40 && p[2] != 0) return p[2];
  if (L >= 20 && p[1] != 0) return p[1];
  return p[0];
}
// The value being climbed towards, one column above the base. When that column is zero the search
// falls back to the base's own column, so growth stops there.
int32_t SkillOption::LimitPointByLevel(const std::array<int32_t, 6>& p, int32_t L) {
  if (L >= 80 && p[5] != 0) return p[5];
  if (L >= 60 && p[4] != 0) return p[4];
  if (L >= 40 && p[3] != 0) return p[3];
  if (L >= 20 && p[2] != 0) return p[2];
  if (p[1] != 0) return p[1];
  return p[0];
}
// Its conditions mirror those of LimitPointByLevel, so level and limit describe the same step;
// change them together.
int32_t SkillOption::NextLevelByPoints(const std::array<int32_t, 6>& p, int32_t L, bool passive) {
  if (L >= 80 && p[5] != 0) return 100;
  if (L >= 60 && p[4] != 0) return 80;
  if (L >= 40 && p[3] != 0) return 60;
  if (L >= 20 && p[2] != 0) return 40;
  return passive && p[1] == 0 ? 0 : 20;
}

// Moves linearly from base to limit. With columns 100, 200 and 300, level 10 gives 100 + floor(100
// * (1 - 10/19)) = 147, and level 30 gives 200 + floor(100 * (1 - 10/20)) = 250.
int32_t SkillOption::PointByLevel(const std::array<int32_t, 6>& p, int32_t level, bool passive) {
  const int32_t L = level;
  const int32_t base = BasePointByLevel(p, L);
  const int32_t limit = LimitPointByLevel(p, L);
  const int32_t next = NextLevelByPoints(p, L, passive);
  // The first step runs from level 1 to 20 and so spans 19 levels, which makes level 1 land
  // exactly on the base; the later steps span 20.
  const float d = L < 20 ? 19.0f : 20.0f;
  // When limit equals base the product is 0 whatever the next level is, so a table with unset
  // columns yields a flat value.
  float step = static_cast<float>(limit - base) * (1.0f - static_cast<float>(next - L) / d);
  // floor rounds towards the lower number, which differs from truncation when the values fall:
  // base 200 and limit 100 at level 10 give a step of -48, not -47, and so 152.
  return base + BattleArithmetic::ToInt32(std::floor(step));
}

// Reads low at 100 sp and high at 200 sp, moving in quarter steps: low 1000 and high 2000 give
// 1500 at 150 sp. A negative sp takes low itself.
float SkillOption::PointBySp(int32_t low, int32_t high, float sp) {
  float offset = sp < 0.0f ? 0.0f : SpGauge::CalcOverdriveLevelOffsetFromSp(sp);
  return std::floor(static_cast<float>(low) + static_cast<float>(high - low) * offset);
}

// The first count costs 100 sp and each further one 25, so 150 sp is (1.5 - 1) * 4 + 1 = 3. Both
// formulas give 1 at 100 sp, so there is no jump between them.
float SpGauge::GetSpGaugeCountRate(float sp) {
  if (sp < 100.0f) return sp / 100.0f;
  return (sp / 100.0f - 1.0f) * 4.0f + 1.0f;
}
// Partly filled counts are dropped: 124 sp is a rate of 1.96 and still counts as 1.
int32_t SpGauge::GetSpGaugeCount(float sp) { return BattleArithmetic::ToInt32(std::floor(GetSpGaugeCountRate(sp))); }
// Count 1 is offset 0 and count 5 is offset 1; a count of 0 gives -0.25.
float SpGauge::CalcOverdriveLevelOffsetFromSp(float sp) { return static_cast<float>(GetSpGaugeCount(sp) - 1) * 0.25f; }
// Turns a count back into the sp percentage at which it begins: 1 is 100, 2 is 125 and 5 is 200. A
// negative count is treated like 1.
int32_t SpGauge::GetSpRoundPercentage(int32_t g) {
  if (g == 0) return 0;
  if (g == 1 || g < 0) return 100;
  return 100 + (g - 1) * 25;
}
// The steps are uneven, 0.1 up to level 3 and 0.15 after it, hence a table and not a formula.
// Level 1 and levels outside 2 to 5 give 1.0.
float SpGauge::GetSpRateFromOverdriveLevel(int32_t level) {
  switch (level) {
    case 2: return 1.1f;
    case 3: return 1.2f;
    case 4: return 1.35f;
    case 5: return 1.5f;
    default: return 1.0f;
  }
}

}  // namespace Ludra
