/*
 * Holds the live state that the sort models publish and the sorters read, in two independent
 * classes: one for equipment lists, with extra low-priority flags and a priority map, and one for
 * character lists. The setters only store values; they neither notify nor save, so code that
 * changes a published object has to republish it through its model. Both classes replace a null
 * filter by an empty list, which lets readers dereference it unchecked.
 */
#pragma once
// The plain records of one list's sort and filter choices. The filter list is shared with the
// caller: a change made to the list passed in shows through the setting.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/screens/common/sort/sort_types.h"

namespace Ludra {

using UnitTypeList = std::vector<UnitType>;
using UnitTypeListPtr = std::shared_ptr<UnitTypeList>;
using PriorityEquipIdMap = std::map<std::string, int32_t>;

// The equipment lists' settings. Copying an object copies the pointers, so both copies share one
// filter list and one priority map.
class SortSetting {
 public:
  // The type is written ::Ludra::SortType because the member function SortType hides the plain
  // name inside the class. The flags are bools in a row, told apart only by position, and the
  // party-edited direction comes before party editing here, the reverse of the member order.
  SortSetting(::Ludra::SortType sortType, UnitTypeListPtr filterAttributeList, bool isAscending, bool isPartyEditedCheck = false,
              bool isAsCendingPartyEdited = false, bool isPartyEditing = false, bool isLockedEquipLowPriority = false,
              bool isReinforceMaterialedEquipLowPriority = false, bool isSellMaterialedEquipLowPriority = false,
              bool isLimitBreakMaxLevelMaxEquipLowPriority = false,
              std::shared_ptr<PriorityEquipIdMap> priorityEquipIdDictionary = nullptr)
      : isAscending_(isAscending), isPartyEditedCheck_(isPartyEditedCheck), isPartyEditing_(isPartyEditing),
        isAsCendingPartyEdited_(isAsCendingPartyEdited), isLockedEquipLowPriority_(isLockedEquipLowPriority),
        isReinforceMaterialedEquipLowPriority_(isReinforceMaterialedEquipLowPriority),
        isSellMaterialedEquipLowPriority_(isSellMaterialedEquipLowPriority),
        isLimitBreakMaxLevelMaxEquipLowPriority_(isLimitBreakMaxLevelMaxEquipLowPriority),
        priority_(priorityEquipIdDictionary ? std::move(priorityEquipIdDictionary) : std::make_shared<PriorityEquipIdMap>()),
        sortType_(sortType), filter_(filterAttributeList ? std::move(filterAttributeList) : std::make_shared<UnitTypeList>()) {}

  bool IsAscending() const { return isAscending_; }
  // Stores the direction only. Starting a new choice as descending is the models' rule, not this
  // setter's.
  void SetIsAscending(bool v) { isAscending_ = v; }
  bool IsPartyEditedCheck() const { return isPartyEditedCheck_; }
  void SetIsPartyEditedCheck(bool v) { isPartyEditedCheck_ = v; }
  bool IsPartyEditing() const { return isPartyEditing_; }
  void SetIsPartyEditing(bool v) { isPartyEditing_ = v; }
  bool IsAsCendingPartyEdited() const { return isAsCendingPartyEdited_; }
  void SetIsAsCendingPartyEdited(bool v) { isAsCendingPartyEdited_ = v; }
  bool IsLockedEquipLowPriority() const { return isLockedEquipLowPriority_; }
  void SetIsLockedEquipLowPriority(bool v) { isLockedEquipLowPriority_ = v; }
  bool IsReinforceMaterialedEquipLowPriority() const { return isReinforceMaterialedEquipLowPriority_; }
  void SetIsReinforceMaterialedEquipLowPriority(bool v) { isReinforceMaterialedEquipLowPriority_ = v; }
  bool IsSellMaterialedEquipLowPriority() const { return isSellMaterialedEquipLowPriority_; }
  void SetIsSellMaterialedEquipLowPriority(bool v) { isSellMaterialedEquipLowPriority_ = v; }
  bool IsLimitBreakMaxLevelMaxEquipLowPriority() const { return isLimitBreakMaxLevelMaxEquipLowPriority_; }
  void SetIsLimitBreakMaxLevelMaxEquipLowPriority(bool v) { isLimitBreakMaxLevelMaxEquipLowPriority_ = v; }
  const std::shared_ptr<PriorityEquipIdMap>& PriorityEquipIdDictionary() const { return priority_; }
  // Stores the pointer as given; the change of null to an empty map is made in the constructor.
  void SetPriorityEquipIdDictionary(std::shared_ptr<PriorityEquipIdMap> v) { priority_ = std::move(v); }
  ::Ludra::SortType SortType() const { return sortType_; }
  // Leaves direction and filter as they are, so compare with the old type before calling it.
  void SetSortType(::Ludra::SortType v) { sortType_ = v; }
  // Gives access to the shared list itself; an edit through it takes effect without any
  // notification.
  const UnitTypeListPtr& CurrentFilterAttributeList() const { return filter_; }
  // Swaps the list object, so the setting no longer follows the list it held before. Null clears
  // the filter.
  void SetCurrentFilterAttributeList(UnitTypeListPtr v) { filter_ = v ? std::move(v) : std::make_shared<UnitTypeList>(); }

 private:
  bool isAscending_;
  bool isPartyEditedCheck_;
  bool isPartyEditing_;
  bool isAsCendingPartyEdited_;
  bool isLockedEquipLowPriority_;
  bool isReinforceMaterialedEquipLowPriority_;
  bool isSellMaterialedEquipLowPriority_;
  bool isLimitBreakMaxLevelMaxEquipLowPriority_;
  // Keyed by equipment id, the same type that PartyModel::GetPartySlotEquipDictionary returns,
  // where the first slot maps to 1, or to 10 when flipped.
  std::shared_ptr<PriorityEquipIdMap> priority_;
  ::Ludra::SortType sortType_;
  UnitTypeListPtr filter_;
};

// The character lists' sort settings, read by the unit list sorter.
class CharacterSortSettings {
 public:
  // Takes the filter and the flags in the same order as SortSetting, but its fourth flag is the
  // low-priority one for units. The party and low-priority flags have no setters, so changing them
  // takes a new object, and hence a new model.
  CharacterSortSettings(::Ludra::SortType sortType, UnitTypeListPtr filterAttributeList, bool isAscending,
                        bool isPartyEditedCheck = false, bool isAsCendingPartyEdited = false, bool isPartyEditing = false,
                        bool isLimitBreakMaxLevelMaxLowPriority = false)
      : filter_(filterAttributeList ? std::move(filterAttributeList) : std::make_shared<UnitTypeList>()), sortType_(sortType),
        isAscending_(isAscending), isPartyEditedCheck_(isPartyEditedCheck), isPartyEditing_(isPartyEditing),
        isAsCendingPartyEdited_(isAsCendingPartyEdited), isLimitBreakMaxLevelMaxLowPriority_(isLimitBreakMaxLevelMaxLowPriority) {
  }

  const UnitTypeListPtr& CurrentFilterAttributeList() const { return filter_; }
  // Null becomes an empty list, which the unit sorter takes as no filter: every unit stays in.
  void SetCurrentFilterAttributeList(UnitTypeListPtr v) { filter_ = v ? std::move(v) : std::make_shared<UnitTypeList>(); }
  ::Ludra::SortType SortType() const { return sortType_; }
  void SetSortType(::Ludra::SortType v) { sortType_ = v; }
  bool IsAscending() const { return isAscending_; }
  void SetIsAscending(bool v) { isAscending_ = v; }
  bool IsPartyEditedCheck() const { return isPartyEditedCheck_; }
  bool IsPartyEditing() const { return isPartyEditing_; }
  bool IsAsCendingPartyEdited() const { return isAsCendingPartyEdited_; }
  bool IsLimitBreakMaxLevelMaxLowPriority() const { return isLimitBreakMaxLevelMaxLowPriority_; }

 private:
  // Never null. Its order matters too: the sorter first groups units in this order, and an
  // attribute listed twice puts its units in twice.
  UnitTypeListPtr filter_;
  ::Ludra::SortType sortType_;
  // Direction of the primary key only; the tie-breaks carry their own in UnitSubSortOrderTable.
  bool isAscending_;
  // When set, the units of the party being edited move to the front in slot order, after sorting.
  bool isPartyEditedCheck_;
  bool isPartyEditing_;
  bool isAsCendingPartyEdited_;
  // Applied last by the unit sorter, so a fully grown unit goes to the end even when it belongs to
  // the party.
  bool isLimitBreakMaxLevelMaxLowPriority_;
};

}  // namespace Ludra
