#include "client/battle/rules/skill_option.h"

#include <cmath>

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

template <class R>
std::shared_ptr<const R> SkillOptionRowOf(const SkillEffectRow& row) {
  auto p = std::get_if<std::shared_ptr<const R>>(&row);
  return p ? *p : nullptr;
}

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

std::shared_ptr<SkillEffectParameterBase> SkillEffectParameterBase::Create(EPT type, SkillEnum::SkillType skillType,
                                                                           const SkillEffectRow& row, int32_t level) {
  const bool passive = skillType == SkillEnum::SkillType::Passive;
  switch (type) {
    case EPT::Damage: return std::make_shared<ActiveEffectDamageDataModel>(SkillOptionRowOf<RowDamage>(row), level);
    case EPT::Recover: return std::make_shared<ActiveEffectRecoverDataModel>(SkillOptionRowOf<RowRecover>(row));
    case EPT::Buff:
      if (passive) return std::make_shared<PassiveEffectBuffDataModel>(SkillOptionRowOf<RowBuffP>(row));
      return std::make_shared<AcitveEffectBuffDataModel>(SkillOptionRowOf<RowBuffA>(row));
    case EPT::Debuff:
      if (passive) return std::make_shared<PassiveEffectDebuffDataModel>(SkillOptionRowOf<RowDebuffP>(row));
      return std::make_shared<ActiveEffectDebuffDataModel>(SkillOptionRowOf<RowDebuffA>(row));
    case EPT::Advantage:
      if (passive) return std::make_shared<PassiveEffectAdvantageDataModel>(SkillOptionRowOf<RowAdvP>(row));
      return std::make_shared<ActiveEffectAdvantageDataModel>(SkillOptionRowOf<RowAdvA>(row));
    case EPT::Abnormal:
      if (passive) return std::make_shared<PassiveEffectAbnormalDataModel>(SkillOptionRowOf<RowStateP>(row));
      return std::make_shared<ActiveEffectAbnormalDataModel>(SkillOptionRowOf<RowStateA>(row));
    case EPT::ElementCharge: return std::make_shared<ActiveEffectElementCharge>(SkillOptionRowOf<RowCharge>(row), level);
    case EPT::ElementBurst: return std::make_shared<ActiveEffectElementBurst>(SkillOptionRowOf<RowBurst>(row), level);
    case EPT::Steal: return std::make_shared<ActiveEffectStealDataModel>(SkillOptionRowOf<RowSteal>(row));
    case EPT::Dispel: return std::make_shared<ActiveEffectDispelDataModel>(SkillOptionRowOf<RowDispel>(row));
    default: return nullptr;
  }
}

const ActiveEffectDamageDataModel* SkillEffectParameterBase::ToActiveDamage() const {
  return dynamic_cast<const ActiveEffectDamageDataModel*>(this);
}
const ActiveEffectRecoverDataModel* SkillEffectParameterBase::ToActiveRecover() const {
  return dynamic_cast<const ActiveEffectRecoverDataModel*>(this);
}
const AcitveEffectBuffDataModel* SkillEffectParameterBase::ToActiveBuff() const {
  return dynamic_cast<const AcitveEffectBuffDataModel*>(this);
}
const PassiveEffectBuffDataModel* SkillEffectParameterBase::ToPassiveBuff() const {
  return dynamic_cast<const PassiveEffectBuffDataModel*>(this);
}
const ActiveEffectDebuffDataModel* SkillEffectParameterBase::ToActiveDebuff() const {
  return dynamic_cast<const ActiveEffectDebuffDataModel*>(this);
}
const PassiveEffectDebuffDataModel* SkillEffectParameterBase::ToPassiveDebuff() const {
  return dynamic_cast<const PassiveEffectDebuffDataModel*>(this);
}
const ActiveEffectAdvantageDataModel* SkillEffectParameterBase::ToActiveAdvantage() const {
  return dynamic_cast<const ActiveEffectAdvantageDataModel*>(this);
}
const PassiveEffectAdvantageDataModel* SkillEffectParameterBase::ToPassiveAdvantage() const {
  return dynamic_cast<const PassiveEffectAdvantageDataModel*>(this);
}
const ActiveEffectAbnormalDataModel* SkillEffectParameterBase::ToActiveAbnormal() const {
  return dynamic_cast<const ActiveEffectAbnormalDataModel*>(this);
}
const PassiveEffectAbnormalDataModel* SkillEffectParameterBase::ToPassiveAbnormal() const {
  return dynamic_cast<const PassiveEffectAbnormalDataModel*>(this);
}
const ActiveEffectStealDataModel* SkillEffectParameterBase::ToActiveSteal() const {
  return dynamic_cast<const ActiveEffectStealDataModel*>(this);
}
const ActiveEffectElementBurst* SkillEffectParameterBase::ToElementBurst() const {
  return dynamic_cast<const ActiveEffectElementBurst*>(this);
}
const ActiveEffectDispelDataModel* SkillEffectParameterBase::ToActiveDispel() const {
  return dynamic_cast<const ActiveEffectDispelDataModel*>(this);
}

const IUnitStatus* SkillEffectParameterBase::IUnitStatus() const { return dynamic_cast<const ::Ludra::IUnitStatus*>(this); }
const IBuffDebuffStatus* SkillEffectParameterBase::IBuffDebuffStatus() const {
  return dynamic_cast<const ::Ludra::IBuffDebuffStatus*>(this);
}
const IOverrapStatus* SkillEffectParameterBase::IOverrapStatus() const {
  return dynamic_cast<const ::Ludra::IOverrapStatus*>(this);
}
const IStepUpStatus* SkillEffectParameterBase::IStepUpStatus() const { return dynamic_cast<const ::Ludra::IStepUpStatus*>(this); }

bool SkillEffectParameterBase::IsSingleOrRandomHeal() const {
  auto t = Target();
  return EffectParamType() == EPT::Recover && (t == SkillEnum::Target::Ally || t == SkillEnum::Target::Buddy) &&
         Range() != SkillEnum::Range::All;
}
bool SkillEffectParameterBase::IsDebufOrAbnormal() const {
  return EffectParamType() == EPT::Debuff || EffectParamType() == EPT::Abnormal;
}
bool SkillEffectParameterBase::ProtectableParamType() const {
  auto type = EffectParamType();
  return type == EPT::Damage || type == EPT::Debuff || type == EPT::Abnormal || type == EPT::Dispel;
}
bool SkillEffectParameterBase::ProtectableTargetAndRange() const {
  return Range() != SkillEnum::Range::All && Target() == SkillEnum::Target::Enemy;
}

// ---- damage ----

SkillEnum::Target ActiveEffectDamageDataModel::Target() const {
  if (!row_) return SkillEnum::Target::MySelf;
  return row_->target == 4 ? SkillEnum::Target::MySelf : static_cast<SkillEnum::Target>(row_->target);
}
SkillEnum::Range ActiveEffectDamageDataModel::Range() const {
  return row_ ? static_cast<SkillEnum::Range>(row_->range) : SkillEnum::Range::Single;
}
SkillEnum::EffectDamageCalcType ActiveEffectDamageDataModel::EffectType() const {
  return static_cast<SkillEnum::EffectDamageCalcType>(row_ ? row_->target_id : 0);
}
AttackGenre ActiveEffectDamageDataModel::AttackGenre() const { return static_cast<::Ludra::AttackGenre>(row_ ? row_->genre : 0); }
Element ActiveEffectDamageDataModel::Element() const { return static_cast<::Ludra::Element>(row_ ? row_->element : 0); }
Element ActiveEffectDamageDataModel::SubElement() const { return static_cast<::Ludra::Element>(row_ ? row_->sub_element : 0); }

std::optional<std::array<int32_t, 6>> ActiveEffectDamageDataModel::SkillElementRates() const {
  const RowDamage* r = row_.get();
  if (!r) return std::nullopt;
  return std::array<int32_t, 6>{r->skill_element_rate,       r->skill_element_rate_lv_20, r->skill_element_rate_lv_40,
                                r->skill_element_rate_lv_60, r->skill_element_rate_lv_80, r->skill_element_rate_lv_100};
}
int32_t ActiveEffectDamageDataModel::BaseSkillElementRate() const {
  auto p = SkillElementRates();
  return p ? SkillOption::BasePointByLevel(*p, CurrentLevel) : 0;
}
int32_t ActiveEffectDamageDataModel::LimitSkillElementRate() const {
  auto p = SkillElementRates();
  return p ? SkillOption::LimitPointByLevel(*p, CurrentLevel) : 0;
}
int32_t ActiveEffectDamageDataModel::NextLevel() const {
  auto p = SkillElementRates();
  return p ? SkillOption::NextLevelByPoints(*p, CurrentLevel, false) : 0;
}
float ActiveEffectDamageDataModel::CurrentLevelSkillElementPermiriad() const {
  auto p = SkillElementRates();
  if (!p) return 0.0f;
  return Zel::Common::SafeMathUtility::RoundFloat(static_cast<float>(SkillOption::PointByLevel(*p, CurrentLevel, false)));
}

float ActiveEffectDamageDataModel::GetElementScalePermyriad(float sp) const {
  const RowDamage* r = row_.get();
  return r ? SkillOption::PointBySp(r->overdrive_element_rate, r->overdrive_element_rate_lv_5, sp) : 0.0f;
}

float ActiveEffectDamageDataModel::GetTribeKillerRate(Tribe tribe) const {
  const RowDamage* r = row_.get();
  int32_t t = static_cast<int32_t>(tribe);
  int32_t buff = t >= 1 && t <= 13 ? 369 + t : -1;
  if (!r || buff != r->tribe_killer_kind) return 0.0f;
  return static_cast<float>(r->tribe_killer_rate) * 0.000001f;
}

float ActiveEffectDamageDataModel::GetAbnormalExploitRate(const std::vector<SkillEnum::AbnormalType>& targetAbnormals) const {
  const RowDamage* r = row_.get();
  if (!r) return 0.0f;
  std::vector<SkillEnum::AbnormalType> left;
  for (auto a : targetAbnormals)
    if (a != SkillEnum::AbnormalType::Petrify) left.push_back(a);
  float rate = static_cast<float>(r->tribe_killer_rate) * 0.000001f;
  if (r->tribe_killer_kind == static_cast<int32_t>(SkillEnum::BuffType::AllAbnormalExploit)) return left.empty() ? 0.0f : rate;
  for (auto a : left)
    if (ExploitBuffOf(a) == r->tribe_killer_kind) return rate;
  return 0.0f;
}

// ---- recover ----

SkillEnum::Target ActiveEffectRecoverDataModel::Target() const {
  return row_ ? static_cast<SkillEnum::Target>(row_->target) : SkillEnum::Target::MySelf;
}
SkillEnum::Range ActiveEffectRecoverDataModel::Range() const {
  return row_ ? static_cast<SkillEnum::Range>(row_->range) : SkillEnum::Range::Single;
}
SkillEnum::EffectRecoverCalcType ActiveEffectRecoverDataModel::EffectType() const {
  return static_cast<SkillEnum::EffectRecoverCalcType>(row_ ? row_->target_id : 0);
}
SkillEnum::HealType ActiveEffectRecoverDataModel::HealType() const {
  return static_cast<SkillEnum::HealType>(row_ ? row_->kind : 0);
}

// ---- statuses ----

int32_t BuffDebuffLimitValue(int32_t limitGroupId) {
  if (limitGroupId < 0) return 100;
  auto limit = SkillMasterRepository::GetBuffDebuffLimitValue(limitGroupId);
  return limit ? limit->limit_value : 100;
}

bool ActiveEffectAbnormalDataModel::HasExtraEffect() const {
  int32_t k = StatusKind();
  return k == static_cast<int32_t>(SkillEnum::AbnormalType::Burn) || k == static_cast<int32_t>(SkillEnum::AbnormalType::Frozen);
}

// ---- dispel ----

ActiveEffectDispelDataModel::ActiveEffectDispelDataModel(std::shared_ptr<const MasterSkillActiveEffectDispel> row)
    : SkillEffectRowModel(std::move(row)) {
  if (row_) excludes_ = SkillMasterRepository::GetDispelExcludeList(row_->exclude);
}
SkillEnum::Target ActiveEffectDispelDataModel::Target() const {
  return row_ ? static_cast<SkillEnum::Target>(row_->target) : SkillEnum::Target::MySelf;
}
SkillEnum::Range ActiveEffectDispelDataModel::Range() const {
  return row_ ? static_cast<SkillEnum::Range>(row_->range) : SkillEnum::Range::Single;
}
SkillEnum::DispelType ActiveEffectDispelDataModel::Kind() const {
  return row_ ? static_cast<SkillEnum::DispelType>(row_->kind) : SkillEnum::DispelType::None;
}
SkillEnum::EffectDispelCalcType ActiveEffectDispelDataModel::EffectType() const {
  return static_cast<SkillEnum::EffectDispelCalcType>(row_ ? row_->target_id : 0);
}

bool ActiveEffectDispelDataModel::IsExcludeDispel(UnitStatusType statusType, int32_t statusId) const {
  using D = SkillEnum::DispelType;
  using U = UnitStatusType;
  bool through = false;
  switch (Kind()) {
    case D::Buff: through = statusType == U::Buff; break;
    case D::Debuff: through = statusType == U::Debuff; break;
    case D::Advantage: through = statusType == U::Advantage; break;
    case D::BuffAdvantage: through = statusType == U::Buff || statusType == U::Advantage; break;
    case D::All: through = statusType == U::Buff || statusType == U::Debuff || statusType == U::Advantage; break;
    default: break;
  }
  if (!through) return true;
  for (const DispelExcludeModel& e : excludes_)
    if (e.IsValid() && e.UnitStatus() == statusType && e.StatusId() == statusId) return true;
  return false;
}

// ---- options ----

SkillOption::SkillOption(std::shared_ptr<const SkillOptionDataModelBase> model) : model_(std::move(model)) {
  bool hasDetail = false;
  if (auto a = dynamic_cast<const ActiveSkillOptionDataModel*>(model_.get())) hasDetail = a->Detail() != nullptr;
  if (auto p = dynamic_cast<const PassiveSkillOptionDataModel*>(model_.get())) hasDetail = p->Detail() != nullptr;
  if (auto o = dynamic_cast<const OverdriveOptionDataModel*>(model_.get())) hasDetail = o->Detail() != nullptr;
  if (hasDetail) CacheEffectParameter();
}

void SkillOption::CacheEffectParameter() {
  auto type = SkillMasterRepository::GetEffectParamType(model_->EffectId(), model_->SkillType());
  if (!type) return;
  effect_ = SkillEffectParameterBase::Create(*type, model_->SkillType(), model_->EffectRow(), model_->Level());
}

std::shared_ptr<SkillOption> SkillOption::Active(int32_t manageId, int32_t level) {
  return std::make_shared<SkillOption>(std::make_shared<ActiveSkillOptionDataModel>(manageId, level));
}
std::shared_ptr<SkillOption> SkillOption::Passive(int32_t manageId, int32_t level) {
  return std::make_shared<SkillOption>(std::make_shared<PassiveSkillOptionDataModel>(manageId, level));
}
std::shared_ptr<SkillOption> SkillOption::Overdrive(int32_t manageId, int32_t level) {
  return std::make_shared<SkillOption>(std::make_shared<OverdriveOptionDataModel>(manageId, level));
}
std::vector<std::shared_ptr<SkillOption>> SkillOption::Wrap(
    const std::vector<std::shared_ptr<SkillOptionDataModelBase>>& models) {
  std::vector<std::shared_ptr<SkillOption>> out;
  for (const auto& m : models) out.push_back(std::make_shared<SkillOption>(m));
  return out;
}

namespace {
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

int32_t SkillOption::Id() const {
  if (auto d = ActiveDetail(model_.get())) return d->skill_id;
  if (auto d = PassiveDetail(model_.get())) return d->skill_id;
  if (auto d = OverdriveDetail(model_.get())) return d->overdrive_id;
  return 0;
}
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
bool SkillOption::IsElementChargeCounterTarget() const {
  auto d = ActiveDetail(model_.get());
  if (!d || !effect_ || effect_->EffectParamType() != EPT::Damage) return false;
  auto head = SkillMasterRepository::GetActiveSkill(d->skill_id);
  return head && head->skill_range == 1;
}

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

bool SkillOption::IsReleased() const {
  auto d = OverdriveDetail(model_.get());
  return d && Level() >= d->release_level;
}

int32_t SkillOption::BasePointByLevel(const std::array<int32_t, 6>& p, int32_t L) {
  if (L >= 100 && p[5] != 0) return p[5];
  if (L >= 80 && p[4] != 0) return p[4];
  if (L >= 60 && p[3] != 0) return p[3];
  if (L >= 40 && p[2] != 0) return p[2];
  if (L >= 20 && p[1] != 0) return p[1];
  return p[0];
}
int32_t SkillOption::LimitPointByLevel(const std::array<int32_t, 6>& p, int32_t L) {
  if (L >= 80 && p[5] != 0) return p[5];
  if (L >= 60 && p[4] != 0) return p[4];
  if (L >= 40 && p[3] != 0) return p[3];
  if (L >= 20 && p[2] != 0) return p[2];
  if (p[1] != 0) return p[1];
  return p[0];
}
int32_t SkillOption::NextLevelByPoints(const std::array<int32_t, 6>& p, int32_t L, bool passive) {
  if (L >= 80 && p[5] != 0) return 100;
  if (L >= 60 && p[4] != 0) return 80;
  if (L >= 40 && p[3] != 0) return 60;
  if (L >= 20 && p[2] != 0) return 40;
  return passive && p[1] == 0 ? 0 : 20;
}

int32_t SkillOption::PointByLevel(const std::array<int32_t, 6>& p, int32_t level, bool passive) {
  const int32_t L = level;
  const int32_t base = BasePointByLevel(p, L);
  const int32_t limit = LimitPointByLevel(p, L);
  const int32_t next = NextLevelByPoints(p, L, passive);
  const float d = L < 20 ? 19.0f : 20.0f;
  float step = static_cast<float>(limit - base) * (1.0f - static_cast<float>(next - L) / d);
  return base + BattleArithmetic::ToInt32(std::floor(step));
}

float SkillOption::PointBySp(int32_t low, int32_t high, float sp) {
  float offset = sp < 0.0f ? 0.0f : SpGauge::CalcOverdriveLevelOffsetFromSp(sp);
  return std::floor(static_cast<float>(low) + static_cast<float>(high - low) * offset);
}

float SpGauge::GetSpGaugeCountRate(float sp) {
  if (sp < 100.0f) return sp / 100.0f;
  return (sp / 100.0f - 1.0f) * 4.0f + 1.0f;
}
int32_t SpGauge::GetSpGaugeCount(float sp) { return BattleArithmetic::ToInt32(std::floor(GetSpGaugeCountRate(sp))); }
float SpGauge::CalcOverdriveLevelOffsetFromSp(float sp) { return static_cast<float>(GetSpGaugeCount(sp) - 1) * 0.25f; }
int32_t SpGauge::GetSpRoundPercentage(int32_t g) {
  if (g == 0) return 0;
  if (g == 1 || g < 0) return 100;
  return 100 + (g - 1) * 25;
}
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
