#pragma once
// The sort keys of the unit and equipment lists and the fixed tie-breaks of unit lists.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/data/user/local_save_records.records.h"

namespace Ludra {

// The primary key is the saved one (`SortType`, shared with the local save); the tie-break keys
// are listed here.
enum class SubSortType : int32_t {
  Level = 0,
  Rarity = 1,
  EquipId = 2,
  Get = 3,
  Attribute = 4,
  CharacterId = 5,
  UnitId = 6,
};

struct SortTypes {
  using SortType = ::Ludra::SortType;
  using SubSortType = ::Ludra::SubSortType;
  // The member name of a sort type ("Level", "EventBonus"); the number for a value without one.
  static std::string Name(SortType type);
};

struct SubSortData {
  ::Ludra::SubSortType SubSortType = ::Ludra::SubSortType::Level;
  bool IsAscending = false;
  bool operator==(const SubSortData&) const = default;
};

// The tie-breaks of unit lists after each primary sort; sorts without an entry have none.
struct UnitSubSortOrderTable {
  static const std::map<SortType, std::vector<SubSortData>>& SubSortOrderDictionary();
};

}  // namespace Ludra
