/*
 * Turns saved sort records into live settings, applies the user's choices to them, and writes them
 * back. A model reads its record once, in its constructor; later changes edit that one settings
 * object in place and republish it. The models do not save by themselves: a subscriber passes the
 * published settings to the static SaveIfChanged, which compares them with the record and writes
 * only a difference. Characters and equipment share the templates here but keep separate records.
 */
#include "client/screens/common/sort/sort_models.h"

#include "client/screens/common/sort/bonus_event_hold.h"
#include "client/data/user/local_save_data.h"

namespace Ludra {

namespace {

// The saved record, or the level sort in its place when it names the event-bonus sort and no
// bonus event is held (the save itself is left alone).
template <class Record>
Record UsableRecord(const Record& saved) {
  // HoldingBonusEvent is asked only when the record names the event-bonus sort.
  if (saved.Type == SortType::EventBonus && !sort_detail::HoldingBonusEvent()) {
    // The saved filter is dropped together with the sort type: the new record's attribute list is
    // empty.
    Record level;
    level.IsAscending = false;
    level.Type = SortType::Level;
    return level;
  }
  // Returned by value, so the constructors can move the filter out of the result without emptying
  // the save.
  return saved;
}

// A null list counts as an empty one. Order matters otherwise: {Power, Heart} and {Heart, Power}
// are different filters, as the unit sorter groups by the filter's order.
bool SameList(const UnitTypeList& a, const UnitTypeListPtr& b) { return b ? a == *b : a.empty(); }

// Covers just the three saved fields; a change of a party or low-priority flag alone never causes
// a write.
template <class Record, class Settings>
bool IsEqualSortSetting(const Record& saved, const Settings& s) {
  return saved.IsAscending == s.IsAscending() && saved.Type == s.SortType() &&
         SameList(saved.CurrentFilterAttributeList, s.CurrentFilterAttributeList());
}

template <class Record, class Settings>
Record RecordOf(const Settings& s) {
  Record r;
  r.IsAscending = s.IsAscending();
  r.Type = s.SortType();
  // Copies the contents, so later edits to the shared list do not reach the saved record.
  if (s.CurrentFilterAttributeList()) r.CurrentFilterAttributeList = *s.CurrentFilterAttributeList();
  return r;
}

// A change of type or filter starts descending.
template <class Settings>
void ApplyChoice(Settings& s, SortType sortType, UnitTypeListPtr list) {
  // Has to come first, as the list is dereferenced in the comparison below.
  if (!list) list = std::make_shared<UnitTypeList>();
  // Compared before the setters overwrite the old choice. Lists are compared by contents: Level
  // ascending chosen again with another empty list stays ascending, while Rarity turns it
  // descending.
  if (sortType != s.SortType() || *list != *s.CurrentFilterAttributeList()) s.SetIsAscending(false);
  s.SetSortType(sortType);
  s.SetCurrentFilterAttributeList(std::move(list));
}

}  // namespace

CharacterSortModel::CharacterSortModel(bool isPartyEditedCheck, bool isAsCendingPartyEdited, bool isPartyEditing,
                                       bool isLimitBreakMaxLevelMaxLowPriority) {
  auto record = UsableRecord(LudraLocalSaveManager::LocalData().SortSaveData.CharacterSort);
  // Every model makes its own settings object, so a flip in one model does not show in another.
  sortSetting_.SetValueAndForceNotify(std::make_shared<CharacterSortSettings>(
      record.Type, std::make_shared<UnitTypeList>(std::move(record.CurrentFilterAttributeList)), record.IsAscending,
      isPartyEditedCheck, isAsCendingPartyEdited, isPartyEditing, isLimitBreakMaxLevelMaxLowPriority));
}

void CharacterSortModel::ToggleSortOrder() {
  if (auto s = sortSetting_.Value()) s->SetIsAscending(!s->IsAscending());
  NotifyChanged();
}

// The pointer is the same as before, so the forced set is what makes subscribers hear of a change
// inside the object.
void CharacterSortModel::NotifyChanged() { sortSetting_.SetValueAndForceNotify(sortSetting_.Value()); }

void CharacterSortModel::SetSortTypeAndAttributeList(SortType sortType, UnitTypeListPtr filterAttributeList) {
  if (auto s = sortSetting_.Value()) ApplyChoice(*s, sortType, std::move(filterAttributeList));
  NotifyChanged();
}

bool CharacterSortModel::SaveIfChanged(const CharacterSortSettings& settings) {
  auto& sort = LudraLocalSaveManager::LocalData().SortSaveData;
  // The comparison is with the record in memory, so flipping twice with a save after each flip
  // writes twice.
  if (IsEqualSortSetting(sort.CharacterSort, settings)) return false;
  sort.SetCharacterSort(RecordOf<CharacterSortSaveData>(settings));
  LudraLocalSaveManager::SaveLocalData();
  return true;
}

EquipSortModel::EquipSortModel(bool isPartyEditedCheck, bool isAsCendingPartyEdited, bool isPartyEditing,
                               bool isLockedEquipLowPriority, bool isReinforceMaterialedEquipLowPriority,
                               bool isSellMaterialedEquipLowPriority, bool isLimitBreakMaxLevelMaxEquipLowPriority,
                               std::shared_ptr<PriorityEquipIdMap> priorityEquipIdDictionary) {
  auto record = UsableRecord(LudraLocalSaveManager::LocalData().SortSaveData.EquipSort);
  // The flags are all bools passed by position; two swapped ones would still compile. A null
  // priority map becomes an empty one in SortSetting.
  sortSetting_.SetValueAndForceNotify(std::make_shared<SortSetting>(
      record.Type, std::make_shared<UnitTypeList>(std::move(record.CurrentFilterAttributeList)), record.IsAscending,
      isPartyEditedCheck, isAsCendingPartyEdited, isPartyEditing, isLockedEquipLowPriority, isReinforceMaterialedEquipLowPriority,
      isSellMaterialedEquipLowPriority, isLimitBreakMaxLevelMaxEquipLowPriority, std::move(priorityEquipIdDictionary)));
}

void EquipSortModel::ToggleSortOrder() {
  if (auto s = sortSetting_.Value()) s->SetIsAscending(!s->IsAscending());
  NotifyChanged();
}

void EquipSortModel::NotifyChanged() { sortSetting_.SetValueAndForceNotify(sortSetting_.Value()); }

// Follows the same direction rule as the character model, through ApplyChoice.
void EquipSortModel::SetSortType(SortType sortType, UnitTypeListPtr filterAttributeList) {
  if (auto s = sortSetting_.Value()) ApplyChoice(*s, sortType, std::move(filterAttributeList));
  NotifyChanged();
}

bool EquipSortModel::SaveIfChanged(const SortSetting& settings) {
  auto& sort = LudraLocalSaveManager::LocalData().SortSaveData;
  if (IsEqualSortSetting(sort.EquipSort, settings)) return false;
  sort.SetEquipSort(RecordOf<EquipSortSaveData>(settings));
  LudraLocalSaveManager::SaveLocalData();
  return true;
}

auto EquipListSortServices::Sort() -> engine::Hook<EquipListSortServices::SortFunction>& {
  // Created on the first call and shared by all later ones, so what one area installs is what the
  // others call.
  static engine::Hook<SortFunction> sort;
  return sort;
}

}  // namespace Ludra
