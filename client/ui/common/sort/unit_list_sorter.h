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

#include "client/ui/common/sort/party_edit_swap_model.h"
#include "client/ui/common/sort/sort_setting.h"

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

template <class U>
UnitSortKeys ReadKeys(const U& u) {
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
    if (static_cast<bool>(LUDRA_UNIT_SORT_READ(u, IsEventBonusState, false))) {
      auto bonus = LUDRA_UNIT_SORT_READ(u, ActiveEventBonus, 0);
      if constexpr (requires { *bonus; }) {
        if (bonus) k.EventBonusRate = static_cast<double>(LUDRA_UNIT_SORT_READ(*bonus, BonusEffectRate, 0.0));
      } else {
        k.EventBonusRate = static_cast<double>(LUDRA_UNIT_SORT_READ(bonus, BonusEffectRate, 0.0));
      }
    }
  }
  k.IsLimitBreakMaxLevelMax = static_cast<bool>(LUDRA_UNIT_SORT_READ(u, IsLimitBreakMaxLevelMax, false));
  return k;
}
#undef LUDRA_UNIT_SORT_READ

// The index order of the sorted, filtered keys (indices into `keys`).
std::vector<size_t> SortedOrder(const CharacterSortSettings& settings, const std::vector<UnitSortKeys>& keys);

}  // namespace unit_sort_detail

class UnitListSorter {
 public:
  // `U` is a unit model or a pointer to one; its keys are read from its members of the same
  // names (`Level`, `GetTime`, `UnitAddedBonusStatus`, `ActiveEventBonus`, ...).
  template <class U>
  static std::vector<U> Sort(const CharacterSortSettings& sortSetting, const std::vector<U>& playerUnitDataModelList) {
    std::vector<UnitSortKeys> keys;
    keys.reserve(playerUnitDataModelList.size());
    for (const auto& u : playerUnitDataModelList) keys.push_back(KeysOf(u));
    std::vector<U> out;
    for (size_t i : unit_sort_detail::SortedOrder(sortSetting, keys)) out.push_back(playerUnitDataModelList[i]);
    return out;
  }

  template <class U>
  static UnitSortKeys KeysOf(const U& unit) {
    if constexpr (requires { *unit; }) {
      if (!unit) return UnitSortKeys{};
      return unit_sort_detail::ReadKeys(*unit);
    } else {
      return unit_sort_detail::ReadKeys(unit);
    }
  }
};

}  // namespace Ludra
