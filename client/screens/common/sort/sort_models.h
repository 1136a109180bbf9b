#pragma once
// The notifiers of a list's sort settings. Each holds the current settings object as a reactive
// value that publishes on every set (also when it is the same object, changed in place), built at
// construction from the saved sort record of its kind.
#include <functional>
#include <memory>
#include <vector>

#include "client/screens/common/sort/sort_setting.h"
#include "engine/rx/rx.h"
#include "engine/hook.h"

namespace Ludra {

class CharacterSortModel {
 public:
  CharacterSortModel(bool isPartyEditedCheck, bool isAsCendingPartyEdited, bool isPartyEditing,
                     bool isLimitBreakMaxLevelMaxLowPriority);
  // Subscribers get the current settings at once and every later notification.
  const engine::rx::ReactiveProperty<std::shared_ptr<CharacterSortSettings>>& CharacterSortSettingData() const {
    return sortSetting_;
  }
  void ToggleSortOrder();
  void NotifyChanged();
  // A new sort type or filter starts descending; confirming the current choice keeps the direction.
  void SetSortTypeAndAttributeList(SortType sortType, UnitTypeListPtr filterAttributeList);

  // Replaces the saved character sort by `settings` and saves, when they differ (direction, sort
  // type and filter). Returns whether it wrote.
  static bool SaveIfChanged(const CharacterSortSettings& settings);

 private:
  engine::rx::ReactiveProperty<std::shared_ptr<CharacterSortSettings>> sortSetting_;
};

class EquipSortModel {
 public:
  EquipSortModel(bool isPartyEditedCheck, bool isAsCendingPartyEdited, bool isPartyEditing, bool isLockedEquipLowPriority,
                 bool isReinforceMaterialedEquipLowPriority, bool isSellMaterialedEquipLowPriority,
                 bool isLimitBreakMaxLevelMaxEquipLowPriority, std::shared_ptr<PriorityEquipIdMap> priorityEquipIdDictionary);
  const engine::rx::ReactiveProperty<std::shared_ptr<SortSetting>>& EquipSortSettingData() const { return sortSetting_; }
  void ToggleSortOrder();
  void NotifyChanged();
  void SetSortType(SortType sortType, UnitTypeListPtr filterAttributeList);

  static bool SaveIfChanged(const SortSetting& settings);

 private:
  engine::rx::ReactiveProperty<std::shared_ptr<SortSetting>> sortSetting_;
};

// The equipment screens' name for the same notifier.
using EquipSortSettingModel = EquipSortModel;

struct EquipmentInfoModel;

// The equipment lists' sort lives with the equipment area, which fills this hook when it is
// installed; screens of other areas (the party screens) hand the equipment information screen
// every owned piece in the saved sort's order through it.
class EquipListSortServices {
 public:
  using EquipList = std::vector<std::shared_ptr<EquipmentInfoModel>>;
  using SortFunction = std::function<EquipList(const SortSetting&, const EquipList&)>;
  static engine::Hook<SortFunction>& Sort();
};

}  // namespace Ludra
