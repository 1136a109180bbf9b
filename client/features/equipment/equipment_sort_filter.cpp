/*
 * Sorts equipment lists in stages, each taking a list and returning a new one. Sort drops pieces
 * by attribute, opens a sequence on the primary key, lets SubSort add the tie-break keys and run
 * it, and then applies the optional passes that move flagged pieces to the end or prioritised ones
 * to the front. Those passes are stable, so their order in Sort is part of the result. Unknown
 * sort types are logged and still give a usable order. The party pass also reads shared state: the
 * party under edit or the player's first party.
 */
#include "client/features/equipment/equipment_sort_filter.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/skill_master.h"
#include "client/data/user/data_manager.h"
#include "client/screens/common/sort/party_edit_swap_model.h"

namespace Ludra {
namespace {

// The keys all return double so that levels, rates and times fit one function pointer type. Whole
// numbers up to 2^53 are held exactly, so equal values still compare as equal.
double EquipSortLevelKey(const EquipmentInfoModel& m) { return m.CurrentLevel(); }
double EquipSortGetKey(const EquipmentInfoModel& m) { return m.GetEquipmentInfo().GetTime; }
double EquipSortRarityKey(const EquipmentInfoModel& m) { return m.Rarity(); }
double EquipSortHpKey(const EquipmentInfoModel& m) { return m.CurrentLevelHp; }
double EquipSortOffenseKey(const EquipmentInfoModel& m) { return m.CurrentLevelOffense; }
double EquipSortDefenseKey(const EquipmentInfoModel& m) { return m.CurrentLevelDefense; }
double EquipSortSpeedKey(const EquipmentInfoModel& m) { return m.CurrentLevelSpeed; }
double EquipSortExperienceKey(const EquipmentInfoModel& m) { return m.Experience(); }
double EquipSortSellKey(const EquipmentInfoModel& m) { return m.Price(); }
double EquipSortReinforceKey(const EquipmentInfoModel& m) { return m.UpgradeExp(); }
double EquipSortEquipIdKey(const EquipmentInfoModel& m) { return m.EquipId(); }
// A piece without an active bonus counts as 0, so in descending order it comes after those with a
// positive rate.
double EquipSortEventBonusKey(const EquipmentInfoModel& m) {
  auto bonus = m.ActiveEventBonus();
  return bonus ? bonus->BonusEffectRate() : 0;
}

// Flagged pieces go to the end; the rest keep their order.
template <class Pred>
EquipModelList EquipSortFlagLast(const EquipModelList& list, Pred flagged) {
  EquipModelList out(list);
  // The partition moves pieces for which the lambda is true to the front, hence the negation. A
  // null entry counts as not flagged and stays with the front group.
  std::stable_partition(out.begin(), out.end(), [&](const auto& m) { return !(m && flagged(*m)); });
  return out;
}

// A slot without equipment may hold no id or an empty one, and both are skipped. A piece whose own
// id is empty therefore never counts as worn.
bool EquipSortSlotsHold(const std::vector<PartySlotInfo>& slots, const std::string& uniqueId) {
  for (const auto& s : slots)
    if (s.PlayerEquipmentId && !s.PlayerEquipmentId->empty() && *s.PlayerEquipmentId == uniqueId) return true;
  return false;
}

}  // namespace

// The flag in each entry means ascending, so {Get, false} puts the newest first. Offense is the
// one chain that ends with the oldest first. Experience has a primary key but no chain here, which
// SubSort reports.
const std::map<SortType, std::vector<SubSortEntry>>& EquipmentSubSortSetting::SubSortSettingDictionary() {
  using S = SubSortType;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::map<SortType, std::vector<SubSortEntry>> table = {
      {SortType::Level, {{S::Rarity, false}, {S::EquipId, true}, {S::Get, false}}},
      {SortType::Get, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}}},
      {SortType::Rarity, {{S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::Hp, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::Offense, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, true}}},
      {SortType::Defense, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::Speed, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::Sell, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, true}, {S::Get, false}}},
      {SortType::Reinforce, {{S::Rarity, false}, {S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
      {SortType::EventBonus, {{S::EquipId, true}, {S::Level, false}, {S::Get, false}}},
  };
  return table;
}

// Sorts indices instead of the models, so the comparison works on a flat table of numbers and
// calls no key function.
EquipModelList EquipSortSequence::ToList() const {
  const size_t n = list_.size(), k = keys_.size();
  // One row of keys per piece, read once; a missing model sorts as all zeros.
  std::vector<double> keys(n * k, 0.0);
  // Key j of piece i lies at i * k + j: with three keys, the second key of piece 2 is at 2 * 3 + 1
  // = 7.
  for (size_t i = 0; i < n; ++i)
    if (list_[i])
      for (size_t j = 0; j < k; ++j) keys[i * k + j] = keys_[j].key(*list_[i]);
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  // Pieces equal in every key keep their incoming order, which is what carries the attribute
  // filter's grouping through as the last tie-break.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t j = 0; j < k; ++j) {
      double x = keys[a * k + j], y = keys[b * k + j];
      // The first key that differs decides. With level 5 on both sides and rarity 3 against 4
      // descending, the piece of rarity 4 goes first.
      if (x == y) continue;
      return keys_[j].ascending ? x < y : x > y;
    }
    // Equal rows must give false in both directions, as the standard sort requires of its
    // comparison.
    return false;
  });
  EquipModelList out;
  out.reserve(n);
  for (size_t i : order) out.push_back(list_[i]);
  return out;
}

// The passes run from the weakest rule to the strongest. A locked piece that is also sell material
// lands in the sell group at the very end, and a priority entry above 0 brings even such a piece
// back to the front.
EquipModelList EquipmentSortFilter::Sort(const SortSetting& setting, const EquipModelList& list) {
  EquipModelList work(list);
  // A missing filter and an empty one both mean no filtering; passed on, an empty filter would
  // match nothing.
  const auto& filter = setting.CurrentFilterAttributeList();
  if (filter && !filter->empty()) work = AttributeFilter(*filter, work);
  // The sort type is needed twice: first to choose the primary key, then to look up the tie-break
  // chain. The sorting itself happens once, inside SubSort.
  work = SubSort(SortBySortType(setting.SortType(), setting.IsAscending(), work), setting.SortType());
  if (setting.IsPartyEditedCheck()) work = PartySort(work, setting.IsPartyEditing(), setting.IsAsCendingPartyEdited());
  if (setting.IsLockedEquipLowPriority()) work = LockedSort(work);
  if (setting.IsReinforceMaterialedEquipLowPriority()) work = ReinforceMaterialedSort(work);
  if (setting.IsLimitBreakMaxLevelMaxEquipLowPriority()) work = LimitBreakMaxLevelMaxSort(work);
  if (setting.IsSellMaterialedEquipLowPriority()) work = SellMaterialedSort(work);
  const auto& priority = setting.PriorityEquipIdDictionary();
  if (priority && !priority->empty()) work = TargetUniqueIdSort(work, *priority);
  return work;
}

// Walks the filter on the outside and the list on the inside, so the result is grouped in filter
// order with the list's order inside each group. A piece is added once for every filter entry it
// matches. Null entries have no attributes and drop out.
EquipModelList EquipmentSortFilter::AttributeFilter(const UnitTypeList& filter, const EquipModelList& list) {
  EquipModelList out;
  std::vector<std::vector<UnitType>> attributes;
  attributes.reserve(list.size());
  // Worked out once per piece, so the skill lookup is not repeated for every filter entry.
  for (const auto& m : list) attributes.push_back(m ? GetSkillAttributeList(*m) : std::vector<UnitType>{});
  for (UnitType wanted : filter)
    for (size_t i = 0; i < list.size(); ++i)
      if (std::find(attributes[i].begin(), attributes[i].end(), wanted) != attributes[i].end()) out.push_back(list[i]);
  return out;
}

// Only picks the key; nothing is sorted until ToList, so SubSort can still append keys.
EquipSortSequence EquipmentSortFilter::SortBySortType(SortType sortType, bool isAscending, const EquipModelList& list) {
  EquipSortSequence::Key key = nullptr;
  switch (sortType) {
    case SortType::Level: key = EquipSortLevelKey; break;
    case SortType::Get: key = EquipSortGetKey; break;
    case SortType::Rarity: key = EquipSortRarityKey; break;
    case SortType::Hp: key = EquipSortHpKey; break;
    case SortType::Offense: key = EquipSortOffenseKey; break;
    case SortType::Defense: key = EquipSortDefenseKey; break;
    case SortType::Speed: key = EquipSortSpeedKey; break;
    case SortType::Experience: key = EquipSortExperienceKey; break;
    case SortType::Sell: key = EquipSortSellKey; break;
    case SortType::Reinforce: key = EquipSortReinforceKey; break;
    case SortType::EventBonus: key = EquipSortEventBonusKey; break;
    default:
      // A type without a key, such as Rebirth, is logged and falls back to level with the
      // direction the caller asked for.
      Zel::Common::DebugLog::LogError(SortTypes::Name(sortType) + " is no sort key of equipment lists; sorted by level");
      key = EquipSortLevelKey;
      break;
  }
  return EquipSortSequence(list, key, isAscending);
}

// Takes the sequence by value, so the added keys stay out of the caller's own object.
EquipModelList EquipmentSortFilter::SubSort(EquipSortSequence sequence, SortType sortType) {
  const auto& table = EquipmentSubSortSetting::SubSortSettingDictionary();
  auto found = table.find(sortType);
  // Without a chain the primary key alone decides and ties keep the incoming order. Rebirth is
  // logged twice on its way through, once for the missing key and once here.
  if (found == table.end()) {
    Zel::Common::DebugLog::LogError(SortTypes::Name(sortType) + " has no tie-break order for equipment lists");
    return sequence.ToList();
  }
  for (const auto& entry : found->second) {
    switch (entry.SubSortType) {
      case SubSortType::Level: sequence.ThenBy(EquipSortLevelKey, entry.IsAscending); break;
      case SubSortType::Rarity: sequence.ThenBy(EquipSortRarityKey, entry.IsAscending); break;
      case SubSortType::EquipId: sequence.ThenBy(EquipSortEquipIdKey, entry.IsAscending); break;
      case SubSortType::Get: sequence.ThenBy(EquipSortGetKey, entry.IsAscending); break;
      // An unknown tie-break is logged and skipped, and the rest of the chain still applies.
      default: Zel::Common::DebugLog::LogError("例外なSubSortTypeです"); break;
    }
  }
  return sequence.ToList();
}

// Groups the pieces by whether a party wears them. The party is the one under edit when
// isPartyEditing is set, otherwise the first in the player data.
EquipModelList EquipmentSortFilter::PartySort(const EquipModelList& list, bool isPartyEditing, bool isAsCendingPartyEdited) {
  std::vector<PartySlotInfo> slots;
  if (isPartyEditing) {
    // Without a party under edit there is nothing to compare with: the order stays.
    auto party = PartyEditSwapModel::GetEditPartyInfoModel();
    if (!party) return list;
    slots = party->PartySlotInfoList();
  } else {
    const auto& player = DataManager::PlayerData();
    if (!player || player->PartyList.empty()) return list;
    // A party without a slot list counts as wearing nothing; all pieces then fall into one group
    // and the order stays.
    slots = player->PartyList.front().PartySlotInfoList.value_or(std::vector<PartySlotInfo>{});
  }
  auto inParty = [&](const EquipmentInfoModel& m) { return EquipSortSlotsHold(slots, m.UniqueEquipId()); };
  // Ascending sends the worn pieces to the end. Descending flags the ones not worn instead, which
  // brings the worn pieces to the front.
  if (isAsCendingPartyEdited) return EquipSortFlagLast(list, inParty);
  return EquipSortFlagLast(list, [&](const EquipmentInfoModel& m) { return !inParty(m); });
}

EquipModelList EquipmentSortFilter::LockedSort(const EquipModelList& list) {
  return EquipSortFlagLast(list, [](const EquipmentInfoModel& m) { return m.IsLock(); });
}
EquipModelList EquipmentSortFilter::ReinforceMaterialedSort(const EquipModelList& list) {
  return EquipSortFlagLast(list, [](const EquipmentInfoModel& m) { return m.IsReinforceMaterial(); });
}
// Materials already at their cap are flagged as well, not only grown equipment. Sort runs this
// after the reinforce material pass, so flagged materials keep their place behind other capped
// pieces.
EquipModelList EquipmentSortFilter::LimitBreakMaxLevelMaxSort(const EquipModelList& list) {
  return EquipSortFlagLast(list, [](const EquipmentInfoModel& m) { return m.IsLimitBreakMaxLevelMax(); });
}
EquipModelList EquipmentSortFilter::SellMaterialedSort(const EquipModelList& list) {
  return EquipSortFlagLast(list, [](const EquipmentInfoModel& m) { return m.IsSellMaterial(); });
}

// Puts higher values first. With a = 2 and b = 1 the result starts a, b, and then come the pieces
// not in the map, which count as 0. A negative value would sort behind those.
EquipModelList EquipmentSortFilter::TargetUniqueIdSort(const EquipModelList& list, const PriorityEquipIdMap& priority) {
  std::vector<std::pair<int32_t, size_t>> order;
  order.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    int32_t value = 0;
    if (list[i]) {
      auto found = priority.find(list[i]->UniqueEquipId());
      if (found != priority.end()) value = found->second;
    }
    order.emplace_back(value, i);
  }
  // Compares only the value and leaves the index out; the stable sort keeps the earlier order
  // among equal values.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  EquipModelList out;
  out.reserve(list.size());
  for (const auto& [value, i] : order) out.push_back(list[i]);
  return out;
}

// Skill id 0 means no passive skill and gives an empty list, so such a piece passes no attribute
// filter. A skill id the master data does not know gives one entry of value 0 instead.
std::vector<UnitType> EquipmentSortFilter::GetSkillAttributeList(const EquipmentInfoModel& equip) {
  if (equip.PassiveSkillId == 0) return {};
  auto passive = SkillMasterRepository::GetPassiveSkill(equip.PassiveSkillId);
  return {static_cast<UnitType>(passive ? passive->role : 0)};
}

std::vector<UnitType> EquipmentSortFilter::GetAttributeUpBufferSkillKindList(const EquipmentInfoModel* equip) {
  std::vector<UnitType> out;
  if (!equip || equip->PassiveSkillId == 0) return out;
  auto buffer = GetMasterSkillPassiveEffectBuffer(equip->PassiveSkillId);
  // Only the five kinds 300 to 304 map to an attribute, giving the values 1 to 5: kind 300 becomes
  // 1 and kind 304 becomes 5.
  if (!buffer || buffer->kind < 300 || buffer->kind > 304) return out;
  out.push_back(static_cast<UnitType>(buffer->kind - 299));
  return out;
}

// Goes from the skill to its detail row and from there to the effect row; nullptr if the detail is
// missing or its effect is no buffer.
std::shared_ptr<const MasterSkillPassiveEffectBuffer> EquipmentSortFilter::GetMasterSkillPassiveEffectBuffer(
    int32_t passiveSkillId) {
  auto detail = SkillMasterRepository::GetPassiveDetailBySkillId(passiveSkillId);
  if (!detail) return nullptr;
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // leading digit: 300 passes and 130 does not.
  if (std::to_string(detail->effect_id).rfind(kBufferEffectIdPrefix, 0) != 0) return nullptr;
  return SkillMasterRepository::GetPassiveEffectBuffer(detail->effect_id);
}

}  // namespace Ludra
