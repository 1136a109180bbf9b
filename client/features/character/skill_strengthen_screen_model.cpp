/*
 * Turns the character on the strengthen screen into what its cells show and into the values the
 * two skill requests carry. The model holds the shown unit together with a shared list and an
 * index into it, so StepUnit has nothing to page through until the two-argument SetUnitInfoModel
 * has been given a list. The rules are static and keep nothing between calls: they read the unit,
 * the master rows and the player's data, and an upgrade request also needs the material selection
 * made beforehand.
 */
#include "client/features/character/skill_strengthen_screen_model.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"

namespace Ludra {

SkillStrengthenListCellData::SkillStrengthenListCellData(SkillInfoModel skill, bool detailView, int32_t openLevel,
                                                         std::function<void(const SkillInfoModel&, engine::Vector3)> onStrengthen,
                                                         std::function<void(const SkillInfoModel&)> onLimitBreak)
    : SkillData(std::move(skill)), InGameSkillDetailView(detailView), SkillOpenLevel(openLevel),
      OnStrengthenButtonClickedListener(std::move(onStrengthen)), OnLimitBreakButtonClickedListener(std::move(onLimitBreak)) {}

const std::vector<SkillInfoModel>& CharacterSkillStrengthenScreenModel::UnitSkillDataList() const {
  // The function returns a reference, so the case without a unit needs a vector that outlives the
  // call; a temporary would leave the caller with a dangling reference.
  static const std::vector<SkillInfoModel> kSkillStrengthenNoSkills;
  return UnitData ? UnitData->SkillInfoModelList() : kSkillStrengthenNoSkills;
}

void CharacterSkillStrengthenScreenModel::SetUnitInfoModel(std::shared_ptr<UnitModel> unit) {
  UnitData = std::move(unit);
  // The vector is shared, so the replaced entry is seen by every other holder of the same list.
  if (UnitList && UnitIndex >= 0 && UnitIndex < static_cast<int32_t>(UnitList->size()))
    (*UnitList)[static_cast<size_t>(UnitIndex)] = UnitData;
}

bool CharacterSkillStrengthenScreenModel::SetUnitInfoModel(std::shared_ptr<UnitModel> unit,
                                                           std::shared_ptr<std::vector<std::shared_ptr<UnitModel>>> unitList) {
  SetUnitInfoModel(std::move(unit));
  if (!unitList || unitList->empty()) return false;
  UnitList = std::move(unitList);
  // Without a unit the search is for id 0, and an id the list lacks gives index 0. With the ids
  // 201, 101, 301 and unit 101 the index becomes 1.
  const int32_t id = UnitData ? UnitData->UnitId : 0;
  auto it = std::find_if(UnitList->begin(), UnitList->end(), [id](const auto& u) { return u && u->UnitId == id; });
  UnitIndex = it == UnitList->end() ? 0 : static_cast<int32_t>(it - UnitList->begin());
  return true;
}

std::shared_ptr<UnitModel> CharacterSkillStrengthenScreenModel::StepUnit(int32_t step) {
  if (!HasUnitList()) return nullptr;
  const int32_t count = static_cast<int32_t>(UnitList->size());
  UnitIndex += step;
  // Past an end the index lands on the opposite end however large the step was, not on a
  // remainder: with 3 entries, index 2 and step 2 give 4 and so 0.
  if (UnitIndex >= count) UnitIndex = 0;
  if (UnitIndex < 0) UnitIndex = count - 1;
  // Only the index has moved here; UnitData stays the previous unit until SetUnitInfoModel is
  // called with the new one.
  return (*UnitList)[static_cast<size_t>(UnitIndex)];
}

std::vector<SkillStrengthenListCellData> CharacterSkillStrengthenRules::BuildCellDataList(
    const UnitModel& unit, bool detailView, std::function<void(const SkillInfoModel&, engine::Vector3)> onStrengthen,
    std::function<void(const SkillInfoModel&)> onLimitBreak) {
  std::vector<SkillStrengthenListCellData> out;
  const auto& skills = unit.SkillInfoModelList();
  const int32_t cells = std::min(static_cast<int32_t>(skills.size()), unit.LimitBreakMax());
  for (int32_t i = 0; i < cells; ++i) {
    const SkillInfoModel& skill = skills[static_cast<size_t>(i)];
    int32_t openLevel = 0;
    if (!skill.IsOpen) {
      // The row is looked up by the position in the list, not by the slot number. With the slots
      // 1, 3 and 4 filled, slot 3 sits at position 1 and shows the level_max of limit break 1.
      if (auto row = UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreak(unit.Rarity, i)) {
        openLevel = row->level_max;
      } else {
        Zel::Common::DebugLog::LogError("CharacterSkillStrengthen: no rarity limit-break row for rarity " +
                                        std::to_string(unit.Rarity) + " and limit break " + std::to_string(i) +
                                        "; the locked skill shows open level 0");
      }
    }
    // Every cell gets its own copy of both callbacks; moving them here would leave the later cells
    // without any.
    out.emplace_back(skill, detailView, openLevel, onStrengthen, onLimitBreak);
  }
  return out;
}

std::optional<SkillInfoModel> CharacterSkillStrengthenRules::FindSkill(const UnitModel& unit, int32_t skillNo) {
  for (const auto& s : unit.SkillInfoModelList())
    if (s.SkillNumber == skillNo) return s;
  return std::nullopt;
}

namespace {
// Without player data the money counts as 0 instead of the -1 the request values start with.
int32_t SkillStrengthenPlayerMoney() { return DataManager::PlayerData() ? DataManager::PlayerData()->PlayerInfo.Money : 0; }
}  // namespace

SkillUpgradeRequestValues CharacterSkillStrengthenRules::UpgradeRequest(const UnitModel& unit, const SkillInfoModel& skill,
                                                                        const SkillStrengthenMaterialSelection& selection) {
  SkillUpgradeRequestValues v;
  v.BaseUnit = unit.GetUnitInfo();
  v.SkillNo = skill.SkillNo();
  v.NowMoney = SkillStrengthenPlayerMoney();
  v.UseMoney = selection.GetUseMoney();
  v.UseUnitSkillUpgradeMaterialList = selection.GetUseUpgradeMaterialInfo();
  // Both lists are built in step, so the same index means the same material: 2 chosen out of 20
  // held gives the counts 2 and 20. The held counts come from the selection, which read them when
  // it was constructed, while the money above is read now.
  for (const auto& use : v.UseUnitSkillUpgradeMaterialList) {
    UnitSkillUpgradeMaterialInfo now = use;
    now.Count = 0;
    for (int32_t size = 1; size <= 3; ++size)
      if (selection.MaterialId(size) == use.UnitSkillUpgradeMaterialId) now.Count = selection.HaveCount(size);
    v.NowUnitSkillUpgradeMaterialList.push_back(now);
  }
  return v;
}

SkillLimitBreakRequestValues CharacterSkillStrengthenRules::LimitBreakRequest(const UnitModel& unit, const SkillInfoModel& skill,
                                                                              const SkillLimitBreakConditionsModel& conditions) {
  SkillLimitBreakRequestValues v;
  v.BaseUnit = unit.GetUnitInfo();
  v.SkillNo = skill.SkillNo();
  v.NowMoney = SkillStrengthenPlayerMoney();
  v.UseMoney = conditions.Money;
  const std::pair<int32_t, int32_t> materials[] = {
      {conditions.UseLimitBreakMaterialId1, conditions.UseLimitBreakMaterialCount1},
      {conditions.UseLimitBreakMaterialId2, conditions.UseLimitBreakMaterialCount2},
      {conditions.UseLimitBreakMaterialId3, conditions.UseLimitBreakMaterialCount3},
  };
  for (const auto& [id, count] : materials) {
    // A count of 0 marks an unused condition slot, whatever id it carries, and keeps it out of
    // both lists.
    if (count == 0) continue;
    UnitSkillLimitBreakMaterialInfo use{};
    use.UnitSkillLimitBreakMaterialId = id;
    use.Count = count;
    v.UseUnitSkillLimitBreakMaterialList.push_back(use);
    UnitSkillLimitBreakMaterialInfo now{};
    now.UnitSkillLimitBreakMaterialId = id;
    now.Count = 0;  // a record's fields start unset (-1); a material not held counts 0
    if (DataManager::PlayerData())
      for (const auto& held : DataManager::PlayerData()->UnitSkillLimitBreakMaterialList)
        if (held.UnitSkillLimitBreakMaterialId == id) now.Count = held.Count;
    v.NowUnitSkillLimitBreakMaterialList.push_back(now);
  }
  return v;
}

bool CharacterSkillStrengthenRules::HasSkillAtLevelCap(const UnitModel& unit) {
  const auto& skills = unit.SkillInfoModelList();
  // The level row is tested first, so a skill at its cap whose level has no row doesn't count.
  return std::any_of(skills.begin(), skills.end(),
                     [](const SkillInfoModel& s) { return s.MasterUnitSkillLevelData() && s.IsCurrentLevelMax(); });
}

}  // namespace Ludra
