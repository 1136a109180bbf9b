/*
 * Builds skill models from master rows and answers questions about their options. A skill's
 * constructor runs the base one first, which fills the option list, and then takes the head row's
 * values; active and passive skills sum their limit-break bonuses last. The option queries keep no
 * state, and the questions about a whole skill are loops over the list that call them. Picking a
 * burst effect or a charge counter builds a further active skill model from the id stored in the
 * chosen option's row.
 */
#include "client/data/user/skill_models.h"

#include <algorithm>
#include <type_traits>

#include "engine/log.h"

namespace Ludra {

namespace {
using EPT = SkillEnum::EffectParamType;
using Tgt = SkillEnum::Target;

// Null both when the option holds a row of another table and when the row of this table is itself
// null, so callers need a single test. The pointer is returned by value and keeps the row alive on
// its own.
template <class R>
std::shared_ptr<const R> Get(const SkillEffectRow& row) {
  if (const auto* p = std::get_if<std::shared_ptr<const R>>(&row)) return *p;
  return nullptr;
}
}  // namespace

bool SkillOptionQuery::IsValidOption(const SkillOptionDataModelBase& o) { return HasEffectRow(o.EffectRow()); }

std::optional<EPT> SkillOptionQuery::EffectParamType(const SkillOptionDataModelBase& o) {
  return SkillMasterRepository::GetEffectParamType(o.EffectId(), o.SkillType());
}

Tgt SkillOptionQuery::Target(const SkillOptionDataModelBase& o) {
  if (auto t = EffectRowTarget(o.EffectRow())) return *t;
  // Reached only when the row names no target. An unknown effect gives an empty optional, which
  // equals no effect kind, so it falls through to the user.
  if (EffectParamType(o) == EPT::Steal) return Tgt::Enemy;
  return Tgt::MySelf;
}

// Callers need not check the effect kind first: an option of another kind gives None here, and 0
// from the charge and burst getters below.
SkillEnum::ElementChargeKind SkillOptionQuery::ElementChargeKind(const SkillOptionDataModelBase& o) {
  auto r = Get<MasterSkillActiveEffectCharge>(o.EffectRow());
  return r ? static_cast<SkillEnum::ElementChargeKind>(r->kind) : SkillEnum::ElementChargeKind::None;
}
int32_t SkillOptionQuery::ElementChargeLevel(const SkillOptionDataModelBase& o) {
  auto r = Get<MasterSkillActiveEffectCharge>(o.EffectRow());
  return r ? r->level : 0;
}
int32_t SkillOptionQuery::ElementChargeCounterActiveSkillId(const SkillOptionDataModelBase& o) {
  auto r = Get<MasterSkillActiveEffectCharge>(o.EffectRow());
  return r ? r->counter_skill_active_id : 0;
}
int32_t SkillOptionQuery::ElementBurstLevel(const SkillOptionDataModelBase& o) {
  auto r = Get<MasterSkillActiveEffectBurst>(o.EffectRow());
  return r ? r->level : 0;
}
int32_t SkillOptionQuery::ElementBurstEffectiveActiveSkillId(const SkillOptionDataModelBase& o) {
  auto r = Get<MasterSkillActiveEffectBurst>(o.EffectRow());
  return r ? r->effective_skill_active_id : 0;
}
int32_t SkillOptionQuery::ParameterId(const SkillOptionDataModelBase& o) {
  return std::visit(
      [](const auto& r) -> int32_t {
        // The lambda is compiled for every alternative of the variant. The empty one has no row
        // pointer, so its branch must be split off at compile time; all the others need a
        // parameter_id member.
        if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>) {
          return 0;
        } else {
          return r ? r->parameter_id : 0;
        }
      },
      o.EffectRow());
}

// ---- base ----

LudraSkillModelBase::LudraSkillModelBase(SkillEnum::SkillType kind, int32_t id, int32_t level) : id_(id) {
  // The kind arrives as an argument because SkillType() is pure virtual, and the derived class
  // that answers it does not exist yet while the base is being constructed.
  switch (kind) {
    case SkillEnum::SkillType::Overdrive: CacheOverdriveOption(id, level); break;
    case SkillEnum::SkillType::Passive: CachePassiveSkillOption(id, level); break;
    case SkillEnum::SkillType::Active: CacheActiveSkillOption(id, level); break;
  }
}

// The option list is replaced even when the head row is not found; direction, camera work and
// range then keep their earlier values. None of the three fills changes the model's own id or
// level.
void LudraSkillModelBase::CacheActiveSkillOption(int32_t id, int32_t level) {
  if (auto head = SkillMasterRepository::GetActiveSkill(id)) {
    skillDirectionId_ = head->skill_direction_id;
    cameraWork_ = head->overwrite_camerawork;
    attackRange_ = head->skill_range;
  }
  options_ = SkillMasterRepository::GetActiveOptionList(id, level);
}

void LudraSkillModelBase::CachePassiveSkillOption(int32_t id, int32_t level) {
  options_ = SkillMasterRepository::GetPassiveOptionList(id, level);
}

void LudraSkillModelBase::CacheOverdriveOption(int32_t id, int32_t level) {
  options_ = SkillMasterRepository::GetOverdriveOptionList(id, level);
}

// Reads limitBreak_, so it must run after TakeMaster has stored it. With a count of 3, rows 1 and
// 2 are added and row 3 ends the loop; with a count of 1, row 1 already ends it. The sums are
// added to the fields, so a second call would count the same rows twice.
template <class Row>
void LudraSkillModelBase::AddLimitBreakBonuses(const std::vector<std::shared_ptr<const Row>>& rows) {
  // Limit break counts start at 1: a row of limit break n counts once the skill broke n times.
  // The rows rise in stored order, so the first one out of reach ends the sum.
  for (const auto& r : rows) {
    if (!r) continue;
    if (r->limit_break > limitBreak_ - 1) break;
    hpBonus_ += r->hp_bonus;
    offenseBonus_ += r->offense_bonus;
    defenseBonus_ += r->defense_bonus;
    speedBonus_ += r->speed_bonus;
  }
}

bool LudraSkillModelBase::IsValidSkill() const {
  // all_of is true for an empty list, so a skill without options has to be turned down here.
  if (options_.empty()) return false;
  return std::all_of(options_.begin(), options_.end(), [](const auto& o) { return o && SkillOptionQuery::IsValidOption(*o); });
}

// With self-damage at index 0 and enemy damage at index 2, index 2 is returned; without any enemy
// damage the self-damage option stays primary. A null first entry is returned as it is, so the
// result needs a null test even when the list has entries.
std::shared_ptr<SkillOptionDataModelBase> LudraSkillModelBase::PrimaryOption() const {
  if (options_.empty()) return nullptr;
  const auto& first = options_.front();
  if (first && SkillOptionQuery::EffectParamType(*first) == EPT::Damage && SkillOptionQuery::Target(*first) == Tgt::MySelf) {
    for (size_t i = 1; i < options_.size(); ++i) {
      const auto& o = options_[i];
      if (o && SkillOptionQuery::EffectParamType(*o) == EPT::Damage && SkillOptionQuery::Target(*o) == Tgt::Enemy) return o;
    }
  }
  return first;
}

// One buddy option anywhere in the list outranks the primary option, even when that one aims at
// the enemy. A skill without options counts as aimed at the user.
SkillEnum::Target LudraSkillModelBase::TargetType() const {
  for (const auto& o : options_)
    if (o && SkillOptionQuery::Target(*o) == Tgt::Buddy) return Tgt::Buddy;
  auto p = PrimaryOption();
  return p ? SkillOptionQuery::Target(*p) : Tgt::MySelf;
}

bool LudraSkillModelBase::CheckSkillOptionByType(EPT type) const {
  return std::any_of(options_.begin(), options_.end(),
                     [&](const auto& o) { return o && SkillOptionQuery::EffectParamType(*o) == type; });
}

// The first charge option decides the kind, whereas ElementChargeMaxLevel looks through them all.
SkillEnum::ElementChargeKind LudraSkillModelBase::ElementChargeKind() const {
  for (const auto& o : options_)
    if (o && SkillOptionQuery::EffectParamType(*o) == EPT::ElementCharge) return SkillOptionQuery::ElementChargeKind(*o);
  return SkillEnum::ElementChargeKind::None;
}

int32_t LudraSkillModelBase::ElementChargeMaxLevel() const {
  // Starting from 0 makes 0 the answer for a skill without charge options as well.
  int32_t best = 0;
  for (const auto& o : options_)
    if (o && SkillOptionQuery::EffectParamType(*o) == EPT::ElementCharge)
      best = std::max(best, SkillOptionQuery::ElementChargeLevel(*o));
  return best;
}

// The returned list shares its option objects with the model, so a change made through one shows
// in the other.
SkillOptionModelList LudraSkillModelBase::ElementBurstEffectiveOptionList() const {
  SkillOptionModelList out;
  for (const auto& o : options_)
    if (o && SkillOptionQuery::EffectParamType(*o) == EPT::ElementBurst) out.push_back(o);
  return out;
}

namespace {
// The option with the highest level not above `level` wins; among equal levels the first.
std::shared_ptr<LudraActiveSkillModel> PickByLevel(const SkillOptionModelList& options, EPT type, int32_t level,
                                                   int32_t (*levelOf)(const SkillOptionDataModelBase&),
                                                   int32_t (*skillOf)(const SkillOptionDataModelBase&), const char* error) {
  // Below level 0, so that an option of level 0 can still be picked.
  int32_t best = -1;
  std::shared_ptr<LudraActiveSkillModel> result;
  for (const auto& o : options) {
    if (!o || SkillOptionQuery::EffectParamType(*o) != type) continue;
    int32_t optionLevel = levelOf(*o);
    // With options of level 1, 3 and 5 and a requested level of 4, level 1 is taken, level 3
    // replaces it and level 5 is skipped as out of reach.
    if (best >= optionLevel || level < optionLevel) continue;
    int32_t skillId = skillOf(*o);
    // The best level rises only when the skill exists. A broken option is logged and leaves the
    // earlier pick in place, and a later option of the same level can still win.
    if (skillId != 0 && SkillMasterRepository::GetActiveSkill(skillId)) {
      // The new skill takes the option's level, not the requested one. A limit-break count of 1
      // means no break done, so condition rows numbered from 1 add no bonus.
      result = std::make_shared<LudraActiveSkillModel>(skillId, o->Level(), 1, 1);
      best = optionLevel;
    } else {
      engine::Debug::LogError(std::string(error) + std::to_string(SkillOptionQuery::ParameterId(*o)));
    }
  }
  return result;
}
}  // namespace

// Builds a new model on each call and keeps none, so callers that ask often should hold on to the
// result. Its burst-effect flag is still false.
std::shared_ptr<LudraActiveSkillModel> LudraSkillModelBase::GetElementBurstEffectiveSkill(int32_t level) const {
  return PickByLevel(options_, EPT::ElementBurst, level, &SkillOptionQuery::ElementBurstLevel,
                     &SkillOptionQuery::ElementBurstEffectiveActiveSkillId,
                     "属性バーストスキルの効果用アクティブスキルが取得できなかった : ActiveEffecParametertId");
}

std::shared_ptr<LudraActiveSkillModel> LudraSkillModelBase::GetElementChargeCounterActiveSkill(int32_t level) const {
  return PickByLevel(options_, EPT::ElementCharge, level, &SkillOptionQuery::ElementChargeLevel,
                     &SkillOptionQuery::ElementChargeCounterActiveSkillId,
                     "属性チャージスキルのカウンター用アクティブスキルが取得できなかった : ActiveEffecParametertId");
}

// ---- kinds ----

template <class Master>
bool LudraSkillModelBase::TakeMaster(const Master& master, const char* missingText, int32_t skillId, int32_t level, int32_t exp,
                                     int32_t limitBreak) {
  // On failure hasMaster_ stays false, which makes active and passive skills invalid although
  // their options were already filled. The id given to the constructor is kept.
  if (!master.IsExistMaster()) {
    engine::Debug::LogError(missingText + std::to_string(skillId));
    return false;
  }
  hasMaster_ = true;
  id_ = master.SkillId();
  name_ = master.Name();
  ruby_ = master.Ruby();
  description_ = master.Description();
  role_ = master.Role();
  level_ = level;
  limitBreak_ = limitBreak;
  exp_ = exp;
  return true;
}

LudraActiveSkillModel::LudraActiveSkillModel(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak)
    : LudraSkillModelBase(SkillEnum::SkillType::Active, skillId, level), master_(skillId) {
  // Without a head row the cost and SP gain stay 0 and no bonuses are summed, even if condition
  // rows exist for the id.
  if (!TakeMaster(master_, "MasterAcriveSkillが存在しません:", skillId, level, exp, limitBreak)) return;
  cost_ = master_.Cost();
  addSp_ = master_.AddSp();
  AddLimitBreakBonuses(SkillLimitBreakConditionsRepository::GetActiveSkillMasterDataList(skillId));
}

// Cost and SP gain are not taken from the master, because this class answers 0 for both whatever
// the fields hold.
LudraPassiveSkillModel::LudraPassiveSkillModel(int32_t skillId, int32_t level, int32_t exp, int32_t limitBreak)
    : LudraSkillModelBase(SkillEnum::SkillType::Passive, skillId, level), master_(skillId) {
  if (!TakeMaster(master_, "MasterPassiveSkillが存在しません:", skillId, level, exp, limitBreak)) return;
  AddLimitBreakBonuses(SkillLimitBreakConditionsRepository::GetPassiveSkillMasterDataList(skillId));
}

// Reads its row directly and not through TakeMaster, so hasMaster_ stays false here and validity
// rests on row_. Experience, limit break and bonuses are left at 0.
LudraOverdriveModel::LudraOverdriveModel(int32_t overdriveId, int32_t level)
    : LudraSkillModelBase(SkillEnum::SkillType::Overdrive, overdriveId, level),
      row_(SkillMasterRepository::GetOverdrive(overdriveId)) {
  if (!row_) {
    // No row, no level: the model stays invalid and shows as such.
    level_ = 0;
    engine::Debug::LogError("MasterOverdriveが存在しません:" + std::to_string(overdriveId));
    return;
  }
  level_ = level;
  id_ = row_->overdrive_id;
  name_ = row_->name;
  ruby_ = row_->ruby;
}

// The text is chosen at each call and not stored, so it follows a later SetOverdriveLevel or
// SetSkillLevel.
std::string LudraOverdriveModel::GetDescription() const {
  if (!row_) return "";
  switch (level_) {
    case 2: return row_->description_lv2;
    case 3: return row_->description_lv3;
    case 4: return row_->description_lv4;
    case 5: return row_->description_lv5;
    default: return row_->description_lv1;
  }
}

}  // namespace Ludra
