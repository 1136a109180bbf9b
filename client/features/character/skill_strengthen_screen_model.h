#pragma once
// The skill strengthen screen's model and rules: the character shown and the list it pages
// through, the skill cells of the character (at most its rarity's limit-break maximum, locked
// slots with the level that opens them), the skill after an answer, and the values both skill
// requests send.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/data/user/skill_limit_break_conditions.h"
#include "client/features/character/skill_strengthen_selection.h"
#include "client/net/messages/inventory.records.h"
#include "client/screens/screen_presenter_base.h"
#include "engine/math.h"

namespace Ludra {

// The data of one cell of the skill strengthen list.
struct SkillStrengthenListCellData {
  SkillInfoModel SkillData;
  bool InGameSkillDetailView = false;
  int32_t SkillOpenLevel = 0;  // shown on a locked slot
  std::function<void(const SkillInfoModel&, engine::Vector3)> OnStrengthenButtonClickedListener;
  std::function<void(const SkillInfoModel&)> OnLimitBreakButtonClickedListener;

  SkillStrengthenListCellData(SkillInfoModel skill, bool detailView, int32_t openLevel,
                              std::function<void(const SkillInfoModel&, engine::Vector3)> onStrengthen,
                              std::function<void(const SkillInfoModel&)> onLimitBreak);
};

// What a skill upgrade sends.
struct SkillUpgradeRequestValues {
  UnitInfo BaseUnit;
  int32_t SkillNo = -1;
  int32_t NowMoney = -1;
  std::vector<UnitSkillUpgradeMaterialInfo> NowUnitSkillUpgradeMaterialList;
  int32_t UseMoney = -1;
  std::vector<UnitSkillUpgradeMaterialInfo> UseUnitSkillUpgradeMaterialList;
};

// What a skill limit break sends.
struct SkillLimitBreakRequestValues {
  UnitInfo BaseUnit;
  int32_t SkillNo = -1;
  int32_t NowMoney = -1;
  std::vector<UnitSkillLimitBreakMaterialInfo> NowUnitSkillLimitBreakMaterialList;
  int32_t UseMoney = -1;
  std::vector<UnitSkillLimitBreakMaterialInfo> UseUnitSkillLimitBreakMaterialList;
};

class CharacterSkillStrengthenScreenModel : public ScreenModelBase {
 public:
  std::shared_ptr<UnitModel> UnitData;
  // The characters the change buttons page through, in the list screen's order; null when none.
  std::shared_ptr<std::vector<std::shared_ptr<UnitModel>>> UnitList;
  std::optional<SkillInfoModel> BeforeSkillInfoModel, AfterSkillInfoModel;
  int32_t SuccessStatus = 0;
  int32_t UnitIndex = 0;

  const std::vector<SkillInfoModel>& UnitSkillDataList() const;
  // Shows `unit`; with a list held, the list keeps the freshest copy at `UnitIndex`.
  void SetUnitInfoModel(std::shared_ptr<UnitModel> unit);
  // The screen's showing: the unit, then a non-empty `unitList` becomes the list with the index of
  // the unit's first entry. True when the change buttons show (a list is held).
  bool SetUnitInfoModel(std::shared_ptr<UnitModel> unit, std::shared_ptr<std::vector<std::shared_ptr<UnitModel>>> unitList);
  // Moves the index by `step`, wrapping at both ends; the unit there, null without a list.
  std::shared_ptr<UnitModel> StepUnit(int32_t step);
  bool HasUnitList() const { return UnitList && !UnitList->empty(); }
};

struct CharacterSkillStrengthenRules {
  // One cell per skill while below the unit's rarity limit-break maximum; a locked slot opens at
  // the level cap of the rarity's limit break of its position (0, logged, without that row).
  static std::vector<SkillStrengthenListCellData> BuildCellDataList(
      const UnitModel& unit, bool detailView, std::function<void(const SkillInfoModel&, engine::Vector3)> onStrengthen,
      std::function<void(const SkillInfoModel&)> onLimitBreak);
  // The slot `skillNo` of the unit's skills (the list skips empty slots, so not by position).
  static std::optional<SkillInfoModel> FindSkill(const UnitModel& unit, int32_t skillNo);
  static SkillUpgradeRequestValues UpgradeRequest(const UnitModel& unit, const SkillInfoModel& skill,
                                                  const SkillStrengthenMaterialSelection& selection);
  // The condition materials with a count; the owned counts 0 when not held.
  static SkillLimitBreakRequestValues LimitBreakRequest(const UnitModel& unit, const SkillInfoModel& skill,
                                                        const SkillLimitBreakConditionsModel& conditions);
  // Whether the skill limit-break guide is due for the unit: a skill with its level row at its cap.
  static bool HasSkillAtLevelCap(const UnitModel& unit);
};

}  // namespace Ludra
