#pragma once
// Orders and filters every equipment list of the game by one sort setting: attribute filter,
// primary key, the fixed tie-break chain of that key, then the low-priority rules the calling
// screen switches on. The given list is never changed; every step is a stable re-sort, so the
// step applied last decides first and what it does not tell apart keeps the earlier order.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/data/master/tables/skill.records.h"
#include "client/data/user/battle_unit_models.h"
#include "client/screens/common/sort/sort_setting.h"
#include "client/screens/common/sort/sort_types.h"

namespace Ludra {

using EquipModelList = std::vector<std::shared_ptr<EquipmentInfoModel>>;
using SubSortEntry = SubSortData;

// The tie-break chains of equipment lists after each primary key; keys without one have none.
struct EquipmentSubSortSetting {
  static const std::map<SortType, std::vector<SubSortEntry>>& SubSortSettingDictionary();
};

// A list ordered by its primary key that still takes then-by keys; `SubSort` materialises it.
// Each key is read once per piece before sorting.
class EquipSortSequence {
 public:
  using Key = double (*)(const EquipmentInfoModel&);
  EquipSortSequence(EquipModelList list, Key primary, bool isAscending) : list_(std::move(list)) { ThenBy(primary, isAscending); }
  void ThenBy(Key key, bool isAscending) { keys_.push_back({key, isAscending}); }
  // The list ordered by every key given, stable.
  EquipModelList ToList() const;

 private:
  struct Step {
    Key key;
    bool ascending;
  };
  EquipModelList list_;
  std::vector<Step> keys_;
};

class EquipmentSortFilter {
 public:
  // The fixed decimal prefix of the passive effect ids that name buffer effects.
  static constexpr const char* kBufferEffectIdPrefix = "3";

  static EquipModelList Sort(const SortSetting& setting, const EquipModelList& list);
  static EquipModelList AttributeFilter(const UnitTypeList& filter, const EquipModelList& list);
  static EquipSortSequence SortBySortType(SortType sortType, bool isAscending, const EquipModelList& list);
  static EquipModelList SubSort(EquipSortSequence sequence, SortType sortType);
  static EquipModelList PartySort(const EquipModelList& list, bool isPartyEditing, bool isAsCendingPartyEdited);
  static EquipModelList LockedSort(const EquipModelList& list);
  static EquipModelList ReinforceMaterialedSort(const EquipModelList& list);
  static EquipModelList LimitBreakMaxLevelMaxSort(const EquipModelList& list);
  static EquipModelList SellMaterialedSort(const EquipModelList& list);
  static EquipModelList TargetUniqueIdSort(const EquipModelList& list, const PriorityEquipIdMap& priority);

  static std::vector<UnitType> GetSkillAttributeList(const EquipmentInfoModel& equip);
  static std::vector<UnitType> GetAttributeUpBufferSkillKindList(const EquipmentInfoModel* equip);
  static std::shared_ptr<const MasterSkillPassiveEffectBuffer> GetMasterSkillPassiveEffectBuffer(int32_t passiveSkillId);
};

}  // namespace Ludra
