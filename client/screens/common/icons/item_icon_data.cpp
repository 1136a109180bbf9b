/*
 * Turns an item type, an id and a count into the one record an icon is set up from. Constructors
 * that are given level and rarity, or just id and count, write their record directly and do not
 * check the type. The others store the type and let `CreateIconData` choose the record, with
 * rarity and element read from master rows. An empty reward ends with no record and no log entry,
 * while an unknown type is logged.
 */
#include "client/screens/common/icons/item_icon_data.h"

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/items/item_info_utility.h"

namespace Ludra {

ItemIconData::ItemIconData(int32_t type, int32_t id) : ItemIconData(type, id, 1) {}

// Fills the plain record whatever the type is, even for a unit, so the caller must pick the
// constructor that suits the type.
ItemIconData::ItemIconData(int32_t type, int32_t id, int32_t count) : ItemType(type), IconData(IconIdCountData{id, count}) {}

// Five integers mean level, rarity and element; with two bools at the end the third number is a
// count instead. So (2, 5, 10, 4, 1) is level 10, but (2, 5, 10, false, true) is ten pieces.
ItemIconData::ItemIconData(int32_t type, int32_t id, int32_t level, int32_t rarity, int32_t elementId)
    : ItemIconData(type, id, 1, level, rarity, elementId) {}

ItemIconData::ItemIconData(int32_t type, int32_t id, int32_t count, int32_t level, int32_t rarity, int32_t elementId)
    : ItemType(type) {
  CharacterIconParam p;
  p.ID = id;
  p.Count = count;
  p.LevelActive = true;
  p.Level = level;
  p.RarityActive = true;
  p.Rarity = rarity;
  p.ElementId = elementId;
  CharacterIconData = p;
}

ItemIconData::ItemIconData(Equip, int32_t type, int32_t id, int32_t level, int32_t rarity)
    : ItemIconData(Equip{}, type, id, 1, level, rarity) {}

// Without the tag, these five integers would match the unit form and fill the character record.
ItemIconData::ItemIconData(Equip, int32_t type, int32_t id, int32_t count, int32_t level, int32_t rarity) : ItemType(type) {
  EquipIconParam p;
  p.ID = id;
  p.Count = count;
  p.LevelActive = true;
  p.Level = level;
  p.RarityActive = true;
  p.Rarity = rarity;
  EquipIconData = p;
}

// The type is stored in the initializer list because `CreateIconData` reads the member, not an
// argument.
ItemIconData::ItemIconData(const RewardInfo& reward) : ItemType(reward.ItemType) {
  CreateIconData(reward.ItemId, reward.Count, true, true);
}

ItemIconData::ItemIconData(const RewardInfoModel& reward, bool levelActive) : ItemType(reward.ItemType) {
  CreateIconData(reward.ItemId, reward.Count, levelActive, true);
}

ItemIconData::ItemIconData(const GachaItemInfoModel& item) : ItemType(item.ItemType()) {
  CreateIconData(item.ItemId(), item.Count(), false, true);
}

ItemIconData::ItemIconData(int32_t type, int32_t id, int32_t count, bool levelActive, bool rarityActive) : ItemType(type) {
  CreateIconData(id, count, levelActive, rarityActive);
}

void ItemIconData::CreateCharacterData(int32_t id, int32_t count, bool levelActive, bool rarityActive) {
  auto unit = MasterUnitAccessor::GetUnit(id);
  CharacterIconParam p;
  p.ID = id;
  p.Count = count;
  p.LevelActive = levelActive;
  p.RarityActive = rarityActive;
  // A unit without a master row still gets a record, with rarity and element 0, so the caller sees
  // no failure. The level keeps its default of 1.
  p.Rarity = unit ? unit->rarity : 0;
  p.ElementId = unit ? unit->type : 0;
  CharacterIconData = p;
}

void ItemIconData::CreateEquipData(int32_t id, int32_t count, bool levelActive, bool rarityActive) {
  auto equip = EquipmentMasterAccessor::GetEquipment(id);
  EquipIconParam p;
  p.ID = id;
  p.Count = count;
  p.LevelActive = levelActive;
  p.RarityActive = rarityActive;
  // Missing equipment is handled like a missing unit: the record is set, with rarity 0.
  p.Rarity = equip ? equip->rarity : 0;
  EquipIconData = p;
}

void ItemIconData::CreateIconData(int32_t id, int32_t count, bool levelActive, bool rarityActive) {
  using T = ::Ludra::ItemType;
  // Clearing all three first keeps a record of an earlier type from surviving when the data is
  // filled again.
  IconData.reset();
  CharacterIconData.reset();
  EquipIconData.reset();
  if (ItemInfoUtility::IsEmptyReward(ItemType)) return;
  // The enum is named from the global namespace because the member `ItemType` hides it inside the
  // class.
  const auto t = static_cast<T>(ItemType);
  if (t == T::Unit) {
    CreateCharacterData(id, count, levelActive, rarityActive);
    return;
  }
  if (t == T::Equipment) {
    CreateEquipData(id, count, levelActive, rarityActive);
    return;
  }
  const int32_t v = ItemType;
  // The range checks rely on the enum's numeric order: a value added between two bounds counts as
  // plain without any change here.
  const bool plain = (v >= static_cast<int32_t>(T::Money) && v <= static_cast<int32_t>(T::PaidStone)) ||
                     (v >= static_cast<int32_t>(T::Stamina) && v <= static_cast<int32_t>(T::GachaTicket)) ||
                     t == T::PaidExtraStone || t == T::Achevement || t == T::LimitedEventPointItem || t == T::Medal ||
                     t == T::QuestUnlockKeyItem || t == T::EventGachaTicket || t == T::ExpBoost ||
                     (v >= static_cast<int32_t>(T::InvestigationItem) && v <= static_cast<int32_t>(T::GuildPoint));
  if (plain) {
    IconData = IconIdCountData{id, count};
    return;
  }
  Zel::Common::DebugLog::LogError("ItemIconData: no icon for item type " + std::to_string(ItemType) + ", item id " +
                                  std::to_string(id));
}

// Level, rarity and element are left out, so callers can read id and count without knowing the
// kind. The result is a copy, and changing it does not alter the data.
std::optional<ItemIconData::IconIdCountData> ItemIconData::IdCount() const {
  if (CharacterIconData) return IconIdCountData{CharacterIconData->ID, CharacterIconData->Count};
  if (EquipIconData) return IconIdCountData{EquipIconData->ID, EquipIconData->Count};
  return IconData;
}

}  // namespace Ludra
