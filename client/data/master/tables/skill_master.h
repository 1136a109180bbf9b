#pragma once
// Skill master data: the one place through which battle rules, skill screens and unit and enemy
// models read skill rows (skill.records), the routing of a detail's effect id to its effect
// table, the row models of skill heads, and the least form of the battle rules' option and
// exclude models that the repository hands out (the battle rules complete them).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/skill.records.h"
#include "client/data/master/tables/skill_enum.records.h"

namespace Ludra {

// The effect row a detail's effect id names: empty (monostate) when there is none.
using SkillEffectRow =
    std::variant<std::monostate, std::shared_ptr<const MasterSkillActiveEffectDamage>,
                 std::shared_ptr<const MasterSkillActiveEffectRecover>, std::shared_ptr<const MasterSkillActiveEffectBuffer>,
                 std::shared_ptr<const MasterSkillPassiveEffectBuffer>, std::shared_ptr<const MasterSkillActiveEffectDebuffer>,
                 std::shared_ptr<const MasterSkillPassiveEffectDebuffer>, std::shared_ptr<const MasterSkillActiveEffectAdvantage>,
                 std::shared_ptr<const MasterSkillPassiveEffectAdvantage>, std::shared_ptr<const MasterSkillActiveEffectState>,
                 std::shared_ptr<const MasterSkillPassiveEffectState>, std::shared_ptr<const MasterSkillActiveEffectCharge>,
                 std::shared_ptr<const MasterSkillActiveEffectBurst>, std::shared_ptr<const MasterSkillActiveEffectSteal>,
                 std::shared_ptr<const MasterSkillActiveEffectDispel>>;

// Whether an effect row was found (the alternative holds a row that is not null).
bool HasEffectRow(const SkillEffectRow& row);
// The target column of the effect families that carry one (a damage row's 4 means the user
// itself); empty when the row is missing or of a family without one.
std::optional<SkillEnum::Target> EffectRowTarget(const SkillEffectRow& row);

// One status a dispel leaves alone, decoded from its exclude row.
class DispelExcludeModel {
 public:
  explicit DispelExcludeModel(std::shared_ptr<const MasterBufferDispelExclude> row);
  const std::shared_ptr<const MasterBufferDispelExclude>& MasterData() const { return row_; }
  // False when the row is missing or its id lies outside the buff, debuff and advantage ranges.
  bool IsValid() const { return valid_; }
  UnitStatusType UnitStatus() const { return status_; }
  // The number of the BuffType, DebuffType or AdvantageType; -1 when not valid.
  int32_t StatusId() const { return statusId_; }

 private:
  std::shared_ptr<const MasterBufferDispelExclude> row_;
  bool valid_ = false;
  UnitStatusType status_ = UnitStatusType::Buff;
  int32_t statusId_ = -1;
};

// The per-effect model of one detail row of a skill at a skill (or overdrive) level.
class SkillOptionDataModelBase {
 public:
  virtual ~SkillOptionDataModelBase() = default;
  SkillEnum::SkillType SkillType() const { return skillType_; }
  int32_t ManageId() const { return manageId_; }
  int32_t Level() const { return level_; }
  // The detail's effect id (0 when the detail row is missing) and the row it names.
  int32_t EffectId() const { return effectId_; }
  const SkillEffectRow& EffectRow() const { return effect_; }
  // From the head row ("" when it is missing).
  const std::string& SkillName() const { return name_; }
  const std::string& SkillRuby() const { return ruby_; }

 protected:
  SkillOptionDataModelBase(SkillEnum::SkillType type, int32_t manageId, int32_t level)
      : skillType_(type), manageId_(manageId), level_(level) {}
  void Resolve(int32_t effectId, const std::string* name, const std::string* ruby);

 private:
  SkillEnum::SkillType skillType_;
  int32_t manageId_;
  int32_t level_;
  int32_t effectId_ = 0;
  SkillEffectRow effect_;
  std::string name_;
  std::string ruby_;
};

class ActiveSkillOptionDataModel : public SkillOptionDataModelBase {
 public:
  ActiveSkillOptionDataModel(int32_t manageId, int32_t skillLevel);
  const std::shared_ptr<const MasterSkillActiveDetail>& Detail() const { return detail_; }

 private:
  std::shared_ptr<const MasterSkillActiveDetail> detail_;
};

class PassiveSkillOptionDataModel : public SkillOptionDataModelBase {
 public:
  PassiveSkillOptionDataModel(int32_t manageId, int32_t skillLevel);
  const std::shared_ptr<const MasterSkillPassiveDetail>& Detail() const { return detail_; }

 private:
  std::shared_ptr<const MasterSkillPassiveDetail> detail_;
};

class OverdriveOptionDataModel : public SkillOptionDataModelBase {
 public:
  OverdriveOptionDataModel(int32_t manageId, int32_t overdriveLevel);
  const std::shared_ptr<const MasterOverdriveDetail>& Detail() const { return detail_; }

 private:
  std::shared_ptr<const MasterOverdriveDetail> detail_;
};

// A read-only view of an active skill's head row. Without a row every value is 0 or "".
class MasterActiveSkillModel : public MasterSkillActiveRowView {
 public:
  explicit MasterActiveSkillModel(int32_t skillId);
  bool IsExistMaster() const { return row_ != nullptr; }
  const std::string& Name() const;
  const std::string& Ruby() const;
  ::Ludra::CameraWork CameraWork() const { return row_ ? row_->CameraWorkAsEnum() : ::Ludra::CameraWork::Default; }
  const std::string& Description() const;
  RoleType Role() const { return row_ ? row_->RoleAsEnum() : RoleType::None; }
};

// A read-only view of a passive skill's head row. Without a row every value is 0 or "".
class PassiveSkillMasterModel : public MasterSkillPassiveRowView {
 public:
  explicit PassiveSkillMasterModel(int32_t skillId);
  bool IsExistMaster() const { return row_ != nullptr; }
  const std::string& Name() const;
  const std::string& Ruby() const;
  const std::string& Description() const;
  RoleType Role() const { return row_ ? row_->RoleAsEnum() : RoleType::None; }
};

class SkillMasterRepository {
 public:
  // Reads the skill tables the first battle needs into the database's cache (not the trigger,
  // charge, burst and steal tables: their first lookup reads them).
  static void PreCache();

  // The first row, in stored order, with the id; null when none.
  static std::shared_ptr<const MasterSkillActive> GetActiveSkill(int32_t skillId);
  static std::shared_ptr<const MasterSkillPassive> GetPassiveSkill(int32_t skillId);
  static std::shared_ptr<const MasterOverdrive> GetOverdrive(int32_t overdriveId);
  static std::shared_ptr<const MasterSkillActiveDetail> GetActiveDetail(int32_t manageId);
  static std::shared_ptr<const MasterSkillPassiveDetail> GetPassiveDetail(int32_t manageId);
  static std::shared_ptr<const MasterSkillPassiveDetail> GetPassiveDetailBySkillId(int32_t skillId);
  static std::shared_ptr<const MasterOverdriveDetail> GetOverdriveDetail(int32_t manageId);
  static std::shared_ptr<const MasterSkillActiveEffectDamage> GetActiveEffectDamage(int32_t id);
  static std::shared_ptr<const MasterSkillActiveEffectRecover> GetActiveEffectRecover(int32_t id);
  static std::shared_ptr<const MasterSkillActiveEffectBuffer> GetActiveEffectBuffer(int32_t id);
  static std::shared_ptr<const MasterSkillPassiveEffectBuffer> GetPassiveEffectBuffer(int32_t id);
  static std::shared_ptr<const MasterSkillActiveEffectDebuffer> GetActiveEffectDebuffer(int32_t id);
  static std::shared_ptr<const MasterSkillPassiveEffectDebuffer> GetPassiveEffectDebuffer(int32_t id);
  static std::shared_ptr<const MasterSkillActiveEffectAdvantage> GetActiveEffectAdvantage(int32_t id);
  static std::shared_ptr<const MasterSkillPassiveEffectAdvantage> GetPassiveEffectAdvantage(int32_t id);
  static std::shared_ptr<const MasterSkillActiveEffectState> GetActiveEffectAbnormal(int32_t id);
  static std::shared_ptr<const MasterSkillPassiveEffectState> GetPassiveEffectAbnormal(int32_t id);
  static std::shared_ptr<const MasterSkillActiveEffectCharge> GetActiveEffectElementCharge(int32_t id);
  static std::shared_ptr<const MasterSkillActiveEffectBurst> GetActiveEffectElementBurst(int32_t id);
  static std::shared_ptr<const MasterSkillActiveEffectSteal> GetActiveEffectSteal(int32_t id);
  static std::shared_ptr<const MasterSkillActiveEffectDispel> GetActiveEffectDispel(int32_t id);
  static std::shared_ptr<const MasterBufferDebufferLimit> GetBuffDebuffLimitValue(int32_t id);
  static std::shared_ptr<const MasterSkillTrigger> GetSkillTrigger(int32_t triggerId);
  static std::shared_ptr<const MasterBufferDispelExclude> GetBufferDispelExclude(int32_t manageId);

  // One single-row read of the passive head table (not the whole table).
  static bool GetPassiveSkillExists(int32_t skillId);

  // One new model per detail row of the skill, in stored order (empty when it has none).
  static std::vector<std::shared_ptr<SkillOptionDataModelBase>> GetActiveOptionList(int32_t skillId, int32_t level);
  static std::vector<std::shared_ptr<SkillOptionDataModelBase>> GetPassiveOptionList(int32_t skillId, int32_t level);
  static std::vector<std::shared_ptr<SkillOptionDataModelBase>> GetOverdriveOptionList(int32_t overdriveId, int32_t level);
  // Exclude id 0: empty, without a read.
  static std::vector<DispelExcludeModel> GetDispelExcludeList(int32_t excludeId);

  // The kind of effect an effect id names for a skill kind, by range; none for 900,000,000 and
  // above, and for steal and dispel ids of a passive skill.
  static std::optional<SkillEnum::EffectParamType> GetEffectParamType(int32_t effectId, SkillEnum::SkillType kind);
  // The effect row an effect id names: the table chosen by range (passive skills take their
  // buff, debuff, advantage and state rows from the passive tables). Empty when the id names no
  // table (logged as "異常値:" with the id when it lies beyond every range) or no row.
  static SkillEffectRow GetEffectRow(int32_t effectId, SkillEnum::SkillType kind);
};

class SkillLimitBreakConditionsRepository {
 public:
  static void PreCache();
  static std::vector<std::shared_ptr<const MasterSkillActiveLimitBreakConditions>> GetActiveSkillMasterDataList(int32_t skillId);
  static std::shared_ptr<const MasterSkillActiveLimitBreakConditions> GetActiveSkillMasterData(int32_t skillId,
                                                                                               int32_t limitBreak);
  static std::vector<std::shared_ptr<const MasterSkillPassiveLimitBreakConditions>> GetPassiveSkillMasterDataList(
      int32_t skillId);
  static std::shared_ptr<const MasterSkillPassiveLimitBreakConditions> GetPassiveSkillMasterData(int32_t skillId,
                                                                                                 int32_t limitBreak);
};

}  // namespace Ludra
