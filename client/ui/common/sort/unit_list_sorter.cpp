/*
 * Turns sort settings and one set of key values per unit into a list of indices. `SortedOrder`
 * picks the units that pass the attribute filter, sorts them by the primary key and the
 * tie-breaks, then moves the edited party to the front and lastly the fully grown units to the
 * back. Each later step overrides the earlier ones, so their sequence is part of the result. The
 * party comes from a replaceable reader function; without one the party step changes nothing.
 */
#include "client/ui/common/sort/unit_list_sorter.h"

#include <functional>

#include "client/core/log/debug_log.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {

const std::vector<PartySlotInfo>& PartyModel::PartySlotInfoList() const {
  // Static, so the reference returned for a missing list stays valid after the call.
  static const std::vector<PartySlotInfo> none;
  return info_->PartySlotInfoList ? *info_->PartySlotInfoList : none;
}

// Maps equipment ids to slot numbers. Empty slots are skipped but still count, so a number is the
// real position: the third slot (index 2) gives 3, or 8 when flipped.
std::map<std::string, int32_t> PartyModel::GetPartySlotEquipDictionary(bool isSlotNumFlip) const {
  std::map<std::string, int32_t> out;
  const auto& slots = PartySlotInfoList();
  for (size_t i = 0; i < slots.size(); ++i) {
    const auto& id = slots[i].PlayerEquipmentId;
    if (!id || id->empty()) continue;
    const int32_t index = static_cast<int32_t>(i);
    out.emplace(*id, isSlotNumFlip ? 10 - index : index + 1);  // emplace keeps the first slot's value
  }
  return out;
}

// Returned by reference so that assigning to it installs the source of the edited party.
std::function<std::shared_ptr<PartyModel>()>& PartyEditSwapModel::EditPartyReader() {
  static engine::RunResetValue<std::function<std::shared_ptr<PartyModel>()>> reader;
  return *reader;
}

std::shared_ptr<PartyModel> PartyEditSwapModel::GetEditPartyInfoModel() {
  auto& reader = EditPartyReader();
  return reader ? reader() : nullptr;
}

namespace unit_sort_detail {
namespace {

using Key = std::function<double(const UnitSortKeys&)>;

struct OrderKey {
  Key key;
  bool ascending;
};

// A type without a key of its own is logged and falls back to level, so the caller can call the
// returned function without testing it.
Key PrimaryKey(SortType type) {
  switch (type) {
    case SortType::Level: return [](const UnitSortKeys& k) { return double(k.Level); };
    case SortType::Get: return [](const UnitSortKeys& k) { return double(k.GetTime); };
    case SortType::Rarity: return [](const UnitSortKeys& k) { return double(k.Rarity); };
    case SortType::Hp: return [](const UnitSortKeys& k) { return double(k.Hp); };
    case SortType::Offense: return [](const UnitSortKeys& k) { return double(k.Offense); };
    case SortType::Defense: return [](const UnitSortKeys& k) { return double(k.Defense); };
    case SortType::Speed: return [](const UnitSortKeys& k) { return double(k.Speed); };
    case SortType::Luck: return [](const UnitSortKeys& k) { return double(k.Luck); };
    case SortType::EventBonus: return [](const UnitSortKeys& k) { return k.EventBonusRate; };
    default:
      Zel::Common::DebugLog::LogError("UnitListSorter: no sort key for the sort type " + SortTypes::Name(type) +
                                      "; sorting by level");
      return [](const UnitSortKeys& k) { return double(k.Level); };
  }
}

// Empty for the keys that are not keys of unit lists (logged).
Key SubKey(SubSortType type) {
  switch (type) {
    case SubSortType::Level: return [](const UnitSortKeys& k) { return double(k.Level); };
    case SubSortType::Rarity: return [](const UnitSortKeys& k) { return double(k.Rarity); };
    case SubSortType::Attribute: return [](const UnitSortKeys& k) { return double(k.Type); };
    case SubSortType::CharacterId: return [](const UnitSortKeys& k) { return double(k.CharacterId); };
    case SubSortType::UnitId: return [](const UnitSortKeys& k) { return double(k.UnitId); };
    default: Zel::Common::DebugLog::LogError("例外なSubSortTypeです"); return {};
  }
}

}  // namespace

// The result holds indices into `keys` and is shorter than `keys` when the filter leaves units
// out.
std::vector<size_t> SortedOrder(const CharacterSortSettings& settings, const std::vector<UnitSortKeys>& keys) {
  std::vector<size_t> order;
  // An empty filter lets every unit through. Otherwise the grouping made here only decides between
  // units that tie on all sort keys, because the stable sort below runs over the whole list.
  const auto& filter = *settings.CurrentFilterAttributeList();
  if (filter.empty()) {
    for (size_t i = 0; i < keys.size(); ++i) order.push_back(i);
  } else {
    // Grouped by attribute in the filter's order.
    for (UnitType t : filter)
      for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].Type == static_cast<int32_t>(t)) order.push_back(i);
  }

  // The primary key comes first and takes its direction from the settings; the tie-breaks bring
  // theirs from the table. An empty sub key is skipped, and a sort type missing from the table
  // leaves the primary key alone.
  std::vector<OrderKey> ordering{{PrimaryKey(settings.SortType()), settings.IsAscending()}};
  const auto& table = UnitSubSortOrderTable::SubSortOrderDictionary();
  if (auto it = table.find(settings.SortType()); it != table.end()) {
    for (const auto& entry : it->second)
      if (Key k = SubKey(entry.SubSortType)) ordering.push_back({std::move(k), entry.IsAscending});
  } else {
    Zel::Common::DebugLog::LogError(SortTypes::Name(settings.SortType()) + " has no tie-break order for unit lists");
  }
  // Each unit's key values are read once, into one row per unit, so the comparisons walk plain
  // numbers instead of calling the key readers again and again.
  const size_t width = ordering.size();
  // Rows are placed by the unit's index in `keys`, not by its place in `order`: with a width of 3,
  // unit 2 owns values 6 to 8. Rows of filtered-out units stay zero and are not read.
  std::vector<double> values(keys.size() * width);
  for (size_t i : order)
    for (size_t j = 0; j < width; ++j) values[i * width + j] = ordering[j].key(keys[i]);
  std::vector<char> ascending(width);
  for (size_t j = 0; j < width; ++j) ascending[j] = ordering[j].ascending;
  // The first differing key decides. With rarity descending and then level ascending, (5, 40) and
  // (5, 30) tie on rarity, and the unit of level 30 goes first. Equal rows must return false, as
  // the sort needs a strict ordering.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const double* x = values.data() + a * width;
    const double* y = values.data() + b * width;
    for (size_t j = 0; j < width; ++j) {
      if (x[j] == y[j]) continue;
      return ascending[j] ? x[j] < y[j] : x[j] > y[j];
    }
    return false;
  });

  // Party units go first in slot order, whatever their keys: a sorted 5, 8, 3, 9 with party 3, 5
  // becomes 3, 5, 8, 9. The search runs over `order`, so a party unit removed by the filter does
  // not come back.
  if (settings.IsPartyEditedCheck()) {
    std::vector<size_t> front;
    std::unordered_set<int32_t> partyIds;
    if (auto party = PartyEditSwapModel::GetEditPartyInfoModel()) {
      for (const auto& slot : party->PartySlotInfoList()) {
        if (slot.UnitId < 1) continue;  // an empty slot
        auto found = std::find_if(order.begin(), order.end(), [&](size_t i) { return keys[i].UnitId == slot.UnitId; });
        if (found == order.end()) continue;  // not in this list
        partyIds.insert(slot.UnitId);
        front.push_back(*found);
      }
    }
    for (size_t i : order)
      if (!partyIds.count(keys[i].UnitId)) front.push_back(i);
    order = std::move(front);
  }

  // Runs after the party step, so a fully grown party unit also moves behind the units that can
  // still grow. The stable partition keeps the order within both halves.
  if (settings.IsLimitBreakMaxLevelMaxLowPriority())
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return !keys[i].IsLimitBreakMaxLevelMax; });
  return order;
}

}  // namespace unit_sort_detail
}  // namespace Ludra
