#pragma once
// The skill tab's rows: each skill's name, reading, type and role, MP cost, description or
// parameters, level, the condition that opens a skill not yet open, and its limit-break bonus
// rows (one a limit-break step: its status bonus and whether the step is gained).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/data/user/skill_limit_break_conditions.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/transform.h"

namespace Ludra {

// One row of the skill tab: the skill, its unit and every limit-break condition row of the skill
// (the active list for an active skill, the passive list for any other; the other stays empty).
struct SkillTabCellData {
  SkillInfoModel skillInfoModel;
  std::shared_ptr<UnitModel> UnitData;
  std::vector<std::shared_ptr<const MasterSkillActiveLimitBreakConditions>> MasterActiveSkillDataList;
  std::vector<std::shared_ptr<const MasterSkillPassiveLimitBreakConditions>> MasterPassiveSkillDataList;
  SkillTabCellData(SkillInfoModel skill, std::shared_ptr<UnitModel> unit);
};

class SkillLimitBreakBonusDetail : public engine::MonoBehaviour {
 public:
  // {0}: the bonus of that status.
  static constexpr const char* BonusFormats[4] = {"SkillLimitBreakBonus_Hp", "SkillLimitBreakBonus_Offense",
                                                  "SkillLimitBreakBonus_Defense", "SkillLimitBreakBonus_Speed"};
  static constexpr engine::Color NotGainedGrey{0.5f, 0.5f, 0.5f, 1.0f};

  SkillLimitBreakBonusDetail() = default;
  SkillLimitBreakBonusDetail(const SkillLimitBreakBonusDetail& o)
      : engine::MonoBehaviour(o), _limitBreakIcon(o._limitBreakIcon), _limitBreakBonus(o._limitBreakBonus) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_limitBreakIcon);
    map.Remap(_limitBreakBonus);
  }
  engine::Ref<LudraImageCustom> _limitBreakIcon;
  engine::Ref<LudraTextMeshProText> _limitBreakBonus;
  std::optional<SkillInfoModel> SkillInfoData;

  struct Shown {
    std::string Bonus, Sprite;
    bool Gained = false;
  };
  const Shown& ShownRow() const { return shown_; }
  // The conditions' first bonus (hp, offense, defense, speed); the mark: every step at the
  // skill's maximum, a step at or past the skill's count not yet gained (grey), others gained.
  void SetData(const SkillInfoModel& skill, const SkillLimitBreakConditionsModel& conditions);
  // Row i takes the conditions of limit-break count i + 1.
  static void SetList(const std::vector<engine::Ref<SkillLimitBreakBonusDetail>>& rows, const SkillInfoModel& skill);

 private:
  Shown shown_;
};

class SkillTabScrollViewCell : public engine::MonoBehaviour {
 public:
  static constexpr const char* ConsumptionMpFormat = "CharacterInformation_ConsumptionMp";
  static constexpr const char* OpenConditionFormat = "SkillOpenUnitLimitBreakLevel";
  static constexpr const char* SkillLevelKey = "CharacterInformation_SkillLevel";
  static constexpr const char* SkillLevelMaxFormat = "CharacterInformation_SkillLevelMax";

  SkillTabScrollViewCell() = default;
  SkillTabScrollViewCell(const SkillTabScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _skillDetailObject, _skillParamObject;
  engine::Ref<LudraTextMeshProText> _skillNameText;
  engine::Ref<LudraImageCustom> _skillTypeIcon, _roleIcon;
  engine::Ref<LudraTextMeshProText> _skillNameRubyText, _skillLevelText, _skillLevelNum, _skillLevelMaxText, _consumptionMpText,
      _skillDescriptionText;
  engine::Ref<engine::GameObject> _notOpenSkillObj;
  engine::Ref<LudraTextMeshProText> _openConditionText;
  std::vector<engine::Ref<SkillLimitBreakBonusDetail>> _limitBreakBonusList;
  bool _skillChangeView = false;  // false: the description, true: the parameters

  struct ShownTexts {
    std::string Name, Ruby, Description, Mp, OpenCondition, LevelText, LevelNum, LevelMax, TypeSprite, RoleSprite;
  };
  const ShownTexts& Shown() const { return shown_; }
  // Missing unit data is logged and leaves the cell as it was.
  void SetupData(const SkillTabCellData& data);
  void ChangeSkillView();
  // The code template of one cell, with `bonusRows` bonus rows.
  static SkillTabScrollViewCell* MakeTemplate(engine::Transform* parent, int bonusRows);

 private:
  std::optional<SkillTabCellData> data_;
  ShownTexts shown_;
};

}  // namespace Ludra
