/*
 * Supplies the names of sort types, used in log messages among others, and the fixed tie-break
 * table that the unit sorter looks up by primary sort.
 */
#include "client/screens/common/sort/sort_types.h"

namespace Ludra {

std::string SortTypes::Name(SortType type) {
  // Has no default, so a compiler can warn when a new sort type lacks a name; values outside the
  // enum leave the switch and come back as digits.
  switch (type) {
    case SortType::None: return "None";
    case SortType::Level: return "Level";
    case SortType::Get: return "Get";
    case SortType::Rarity: return "Rarity";
    case SortType::Hp: return "Hp";
    case SortType::Offense: return "Offense";
    case SortType::Defense: return "Defense";
    case SortType::Speed: return "Speed";
    case SortType::Experience: return "Experience";
    case SortType::Sell: return "Sell";
    case SortType::Reinforce: return "Reinforce";
    case SortType::SortType_Max: return "SortType_Max";
    case SortType::Luck: return "Luck";
    case SortType::Rebirth: return "Rebirth";
    case SortType::EventBonus: return "EventBonus";
  }
  return std::to_string(static_cast<int32_t>(type));
}

const std::map<SortType, std::vector<SubSortData>>& UnitSubSortOrderTable::SubSortOrderDictionary() {
  using S = SubSortType;
  // True means ascending. With equal Hp, a unit of rarity 5 comes before one of rarity 4,
  // whichever way Hp itself is sorted.
  static const std::vector<SubSortData> kStatus = {
      {S::Rarity, false}, {S::Attribute, true}, {S::CharacterId, true}, {S::Level, false}, {S::UnitId, true}};
  // Level and Rarity leave out their own key, which is already equal in a tie. UnitId closes each
  // list, so units with different ids never stay tied.
  static const std::map<SortType, std::vector<SubSortData>> kTable = {
      {SortType::Level, {{S::Rarity, false}, {S::Attribute, true}, {S::CharacterId, true}, {S::UnitId, true}}},
      {SortType::Get, kStatus},
      {SortType::Rarity, {{S::Attribute, true}, {S::CharacterId, true}, {S::Level, false}, {S::UnitId, true}}},
      {SortType::Hp, kStatus},
      {SortType::Offense, kStatus},
      {SortType::Defense, kStatus},
      {SortType::Speed, kStatus},
      {SortType::Luck, kStatus},
      {SortType::Rebirth, kStatus},
      {SortType::EventBonus, {{S::Rarity, false}, {S::Level, false}, {S::Attribute, true}, {S::UnitId, true}}},
  };
  return kTable;
}

}  // namespace Ludra
