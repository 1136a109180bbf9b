#pragma once
// Orders and filters a player's unit list by the character sort settings: attribute filter,
// primary key, the fixed tie-breaks, the edited party first and fully grown units last. The given
// list is never changed; every step is a stable sort, so what a later step does not tell apart
// keeps the order of the earlier one.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "client/screens/common/sort/party_edit_swap_model.h"
#include "client/screens/common/sort/sort_setting.h"

namespace Ludra {

// The values a unit is sorted by.
struct UnitSortKeys {
  int32_t Level = 0;
  int64_t GetTime = 0;
  int32_t Rarity = 0;
  int32_t Type = 0;  // the attribute
  int32_t CharacterId = 0;
  int32_t UnitId = 0;
  int32_t Hp = 0, Offense = 0, Defense = 0, Speed = 0;  // with the added bonuses
  int32_t Luck = 0;
  double EventBonusRate = 0;  // 0 without an active event bonus
  bool IsLimitBreakMaxLevelMax = false;
};

namespace unit_sort_detail {

// A member read as a field or a property, or the fallback when the model has neither.
#define LUDRA_UNIT_SORT_READ(u, name, fallback) \
  [&]() {                                       \
    if constexpr (requires { (u).name(); })     \
      return (u).name();                        \
    else if constexpr (requires { (u).name; })  \
      return (u).name;                          \
    else                                        \
      return fallback;                          \
  }()

// What of a unit a sort reads beyond its plain fields: the event bonus (a search of the open
// events) and whether it is fully grown (a read of its master rows). A sort asks only for what
// its settings use.
struct KeyReads {
  bool eventBonus = true;
  bool fullyGrown = true;
};

template <class U>
int32_t ReadType(const U& u) {
  return static_cast<int32_t>(LUDRA_UNIT_SORT_READ(u, Type, 0));
}

template <class U>
UnitSortKeys ReadKeys(const U& u, KeyReads reads = {}) {
  UnitSortKeys k;
  k.Level = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(u, Level, 0));
  k.GetTime = static_cast<int64_t>(LUDRA_UNIT_SORT_READ(u, GetTime, int64_t{0}));
  k.Rarity = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(u, Rarity, 0));
  k.Type = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(u, Type, 0));
  k.CharacterId = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(u, CharacterId, 0));
  k.UnitId = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(u, UnitId, 0));
  k.Luck = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(u, Luck, 0));
  // The statuses with their bonuses; a model without the bonus block sorts by its plain ones.
  auto status = [&](const auto& s) {
    k.Hp = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(s, Hp, 0));
    k.Offense = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(s, Offense, 0));
    k.Defense = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(s, Defense, 0));
    k.Speed = static_cast<int32_t>(LUDRA_UNIT_SORT_READ(s, Speed, 0));
  };
  if constexpr (
      requires { u.UnitAddedBonusStatus(); } || requires { u.UnitAddedBonusStatus; }) {
    auto s = LUDRA_UNIT_SORT_READ(u, UnitAddedBonusStatus, 0);
    if constexpr (requires { *s; }) {
      if (s) status(*s);
    } else {
      status(s);
    }
  } else {
    status(u);
  }
  if constexpr (
      requires { u.ActiveEventBonus(); } || requires { u.ActiveEventBonus; }) {
    if (reads.eventBonus && static_cast<bool>(LUDRA_UNIT_SORT_READ(u, IsEventBonusState, false))) {
      auto bonus = LUDRA_UNIT_SORT_READ(u, ActiveEventBonus, 0);
      if constexpr (requires { *bonus; }) {
        if (bonus) k.EventBonusRate = static_cast<double>(LUDRA_UNIT_SORT_READ(*bonus, BonusEffectRate, 0.0));
      } else {
        k.EventBonusRate = static_cast<double>(LUDRA_UNIT_SORT_READ(bonus, BonusEffectRate, 0.0));
      }
    }
  }
  if (reads.fullyGrown) k.IsLimitBreakMaxLevelMax = static_cast<bool>(LUDRA_UNIT_SORT_READ(u, IsLimitBreakMaxLevelMax, false));
  return k;
}
#undef LUDRA_UNIT_SORT_READ

// What the settings' keys and flags read.
KeyReads ReadsOf(const CharacterSortSettings& settings);
// Whether the attribute filter keeps the attribute (an empty filter keeps every one).
inline bool FilterKeeps(const UnitTypeList& filter, int32_t type) {
  if (filter.empty()) return true;
  for (UnitType t : filter)
    if (static_cast<int32_t>(t) == type) return true;
  return false;
}

// The index order of the sorted, filtered keys (indices into `keys`).
std::vector<size_t> SortedOrder(const CharacterSortSettings& settings, const std::vector<UnitSortKeys>& keys);

}  // namespace unit_sort_detail

class UnitListSorter {
 public:
  // `U` is a unit model or a pointer to one; its keys are read from its members of the same
  // names (`Level`, `GetTime`, `UnitAddedBonusStatus`, `ActiveEventBonus`, ...).
  // The units the filter drops are read for their attribute only, and the others for what the
  // settings use (the event bonus and the fully grown mark cost master reads per unit).
  template <class U>
  static std::vector<U> Sort(const CharacterSortSettings& sortSetting, const std::vector<U>& playerUnitDataModelList) {
    const unit_sort_detail::KeyReads reads = unit_sort_detail::ReadsOf(sortSetting);
    const UnitTypeList& filter = *sortSetting.CurrentFilterAttributeList();
    std::vector<UnitSortKeys> keys;  // of the units the filter keeps, in list order
    std::vector<size_t> source;      // their places in the list
    keys.reserve(playerUnitDataModelList.size());
    source.reserve(playerUnitDataModelList.size());
    for (size_t i = 0; i < playerUnitDataModelList.size(); ++i) {
      const auto& u = playerUnitDataModelList[i];
      if (!unit_sort_detail::FilterKeeps(filter, TypeOf(u))) continue;
      keys.push_back(KeysOf(u, reads));
      source.push_back(i);
    }
    const std::vector<size_t> order = unit_sort_detail::SortedOrder(sortSetting, keys);
    std::vector<U> out;
    out.reserve(order.size());
    for (size_t i : order) out.push_back(playerUnitDataModelList[source[i]]);
    return out;
  }

  template <class U>
  static UnitSortKeys KeysOf(const U& unit, unit_sort_detail::KeyReads reads = {}) {
    if constexpr (requires { *unit; }) {
      if (!unit) return UnitSortKeys{};
      return unit_sort_detail::ReadKeys(*unit, reads);
    } else {
      return unit_sort_detail::ReadKeys(unit, reads);
    }
  }

 private:
  template <class U>
  static int32_t TypeOf(const U& unit) {
    if constexpr (requires { *unit; }) {
      return unit ? unit_sort_detail::ReadType(*unit) : 0;
    } else {
      return unit_sort_detail::ReadType(unit);
    }
  }
};

}  // namespace Ludra
