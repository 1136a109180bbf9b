#include "client/screens/common/sort/unit_list_sorter.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "client/core/log/debug_log.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {

const std::vector<PartySlotInfo>& PartyModel::PartySlotInfoList() const {
  static const std::vector<PartySlotInfo> none;
  return info_->PartySlotInfoList ? *info_->PartySlotInfoList : none;
}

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

auto PartyEditSwapModel::EditPartyReader() -> engine::Hook<std::shared_ptr<PartyModel>()>& {
  static engine::RunResetValue<engine::Hook<std::shared_ptr<PartyModel>()>> reader;
  return *reader;
}

std::shared_ptr<PartyModel> PartyEditSwapModel::GetEditPartyInfoModel() {
  auto& reader = EditPartyReader();
  return reader ? reader() : nullptr;
}

namespace unit_sort_detail {
namespace {

// Writes one key of the units at `order` into a column (every `stride`-th value of `out`), times
// `sign` (-1 for a descending key, so that every column compares ascending). One loop per key
// instead of one call per unit and key.
using Key = void (*)(const std::vector<UnitSortKeys>& keys, const std::vector<size_t>& order, double sign, double* out,
                     size_t stride);

template <auto Member>
void FillKeyColumn(const std::vector<UnitSortKeys>& keys, const std::vector<size_t>& order, double sign, double* out,
                   size_t stride) {
  for (size_t p = 0; p < order.size(); ++p) out[p * stride] = sign * static_cast<double>(keys[order[p]].*Member);
}

struct OrderKey {
  Key key;
  bool ascending;
};

Key PrimaryKey(SortType type) {
  switch (type) {
    case SortType::Level: return &FillKeyColumn<&UnitSortKeys::Level>;
    case SortType::Get: return &FillKeyColumn<&UnitSortKeys::GetTime>;
    case SortType::Rarity: return &FillKeyColumn<&UnitSortKeys::Rarity>;
    case SortType::Hp: return &FillKeyColumn<&UnitSortKeys::Hp>;
    case SortType::Offense: return &FillKeyColumn<&UnitSortKeys::Offense>;
    case SortType::Defense: return &FillKeyColumn<&UnitSortKeys::Defense>;
    case SortType::Speed: return &FillKeyColumn<&UnitSortKeys::Speed>;
    case SortType::Luck: return &FillKeyColumn<&UnitSortKeys::Luck>;
    case SortType::EventBonus: return &FillKeyColumn<&UnitSortKeys::EventBonusRate>;
    default:
      Zel::Common::DebugLog::LogError("UnitListSorter: no sort key for the sort type " + SortTypes::Name(type) +
                                      "; sorting by level");
      return &FillKeyColumn<&UnitSortKeys::Level>;
  }
}

// Null for the keys that are not keys of unit lists (logged).
Key SubKey(SubSortType type) {
  switch (type) {
    case SubSortType::Level: return &FillKeyColumn<&UnitSortKeys::Level>;
    case SubSortType::Rarity: return &FillKeyColumn<&UnitSortKeys::Rarity>;
    case SubSortType::Attribute: return &FillKeyColumn<&UnitSortKeys::Type>;
    case SubSortType::CharacterId: return &FillKeyColumn<&UnitSortKeys::CharacterId>;
    case SubSortType::UnitId: return &FillKeyColumn<&UnitSortKeys::UnitId>;
    default: Zel::Common::DebugLog::LogError("例外なSubSortTypeです"); return nullptr;
  }
}

}  // namespace

KeyReads ReadsOf(const CharacterSortSettings& settings) {
  KeyReads reads;
  reads.eventBonus = settings.SortType() == SortType::EventBonus;  // no tie-break reads it
  reads.fullyGrown = settings.IsLimitBreakMaxLevelMaxLowPriority();
  return reads;
}

std::vector<size_t> SortedOrder(const CharacterSortSettings& settings, const std::vector<UnitSortKeys>& keys) {
  std::vector<size_t> order;
  const auto& filter = *settings.CurrentFilterAttributeList();
  if (filter.empty()) {
    order.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) order[i] = i;
  } else {
    // Grouped by attribute in the filter's order (an attribute listed twice groups its units
    // twice), list order within each group: one pass counts the groups, one places the units.
    std::vector<size_t> groupSize(filter.size(), 0);
    std::vector<int32_t> group(keys.size(), -1);  // the first group of each unit's attribute
    for (size_t i = 0; i < keys.size(); ++i)
      for (size_t g = 0; g < filter.size(); ++g)
        if (keys[i].Type == static_cast<int32_t>(filter[g])) {
          if (group[i] < 0) group[i] = static_cast<int32_t>(g);
          ++groupSize[g];
        }
    std::vector<size_t> next(filter.size(), 0);
    size_t total = 0;
    for (size_t g = 0; g < filter.size(); ++g) {
      next[g] = total;
      total += groupSize[g];
    }
    order.resize(total);
    for (size_t i = 0; i < keys.size(); ++i) {
      if (group[i] < 0) continue;
      for (size_t g = static_cast<size_t>(group[i]); g < filter.size(); ++g)
        if (keys[i].Type == static_cast<int32_t>(filter[g])) order[next[g]++] = i;
    }
  }

  std::vector<OrderKey> ordering{{PrimaryKey(settings.SortType()), settings.IsAscending()}};
  const auto& table = UnitSubSortOrderTable::SubSortOrderDictionary();
  if (auto it = table.find(settings.SortType()); it != table.end()) {
    for (const auto& entry : it->second)
      if (Key k = SubKey(entry.SubSortType)) ordering.push_back({k, entry.IsAscending});
  } else {
    Zel::Common::DebugLog::LogError(SortTypes::Name(settings.SortType()) + " has no tie-break order for unit lists");
  }
  // Each unit's key values are read once, a descending key negated so that every key compares
  // ascending. The first key sits beside the unit's position in the sorted elements, which
  // settles most comparisons without leaving them; the tie-breaks wait in one row per unit.
  const size_t width = ordering.size();
  const size_t ties = width - 1;
  auto signOf = [&](size_t j) { return ordering[j].ascending ? 1.0 : -1.0; };
  std::vector<double> firsts(order.size());
  ordering[0].key(keys, order, signOf(0), firsts.data(), 1);
  std::vector<double> tieBreaks(order.size() * ties);
  for (size_t j = 1; j < width; ++j) ordering[j].key(keys, order, signOf(j), tieBreaks.data() + (j - 1), ties);
  struct Element {
    double first;
    uint32_t position;  // into `order` and the tie-break rows
  };
  std::vector<Element> elements(order.size());
  for (size_t p = 0; p < order.size(); ++p) elements[p] = Element{firsts[p], static_cast<uint32_t>(p)};
  const double* rows = tieBreaks.data();
  std::stable_sort(elements.begin(), elements.end(), [rows, ties](const Element& a, const Element& b) {
    if (a.first != b.first) return a.first < b.first;
    const double* x = rows + a.position * ties;
    const double* y = rows + b.position * ties;
    for (size_t j = 0; j < ties; ++j)
      if (x[j] != y[j]) return x[j] < y[j];
    return false;
  });
  {
    std::vector<size_t> sorted(order.size());
    for (size_t p = 0; p < elements.size(); ++p) sorted[p] = order[elements[p].position];
    order = std::move(sorted);
  }

  if (settings.IsPartyEditedCheck()) {
    // The party's units in slot order (each slot's first unit of its id in the sorted list; a
    // slot whose unit is not in the list is skipped), then every other unit. A party holds a few
    // slots, so its ids are looked up in a short list, and one pass finds them all.
    std::vector<int32_t> slotIds;
    if (auto party = PartyEditSwapModel::GetEditPartyInfoModel())
      for (const auto& slot : party->PartySlotInfoList())
        if (slot.UnitId >= 1) slotIds.push_back(slot.UnitId);  // below 1: an empty slot
    if (!slotIds.empty()) {
      constexpr size_t kNone = static_cast<size_t>(-1);
      std::vector<size_t> firstOf(slotIds.size(), kNone);
      std::vector<size_t> rest;
      rest.reserve(order.size());
      for (size_t i : order) {
        bool inParty = false;
        for (size_t s = 0; s < slotIds.size(); ++s)
          if (keys[i].UnitId == slotIds[s]) {
            inParty = true;
            if (firstOf[s] == kNone) firstOf[s] = i;
          }
        if (!inParty) rest.push_back(i);
      }
      std::vector<size_t> front;
      front.reserve(order.size());
      for (size_t i : firstOf)
        if (i != kNone) front.push_back(i);
      front.insert(front.end(), rest.begin(), rest.end());
      order = std::move(front);
    }
  }

  if (settings.IsLimitBreakMaxLevelMaxLowPriority())
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return !keys[i].IsLimitBreakMaxLevelMax; });
  return order;
}

}  // namespace unit_sort_detail
}  // namespace Ludra
