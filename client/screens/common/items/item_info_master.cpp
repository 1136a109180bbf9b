// The master-data half of the item info utility (names, descriptions, asset keys, box types).
#include "client/screens/common/items/item_info_utility.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/guild.records.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/mission.records.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/tables/unit_master.h"
#include "client/net/messages/shared.records.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

namespace ml = master_lookup;
using T = ItemType;

// Both strings may be empty. An empty Texts means the type is known but has nothing to show, which
// differs from having no Texts at all.
struct Texts {
  std::string name, description;
};

template <class R>
Texts RowTexts(const char* idColumn, int32_t id) {
  // A missing row gives empty texts, not an error, so an unknown id of a known type shows as blank
  // and is not logged here.
  auto row = ml::One<R>(idColumn, id);
  if (!row) return {};
  Texts t{row->name, {}};
  // Some tables have no description column. The check happens at compile time, so those rows
  // compile and simply leave the description empty.
  if constexpr (requires { row->description; }) t.description = row->description;
  return t;
}

// For types whose texts do not depend on an id: "ItemMoney" reads the keys "ItemMoney_Name" and
// "ItemMoney_Description".
Texts Fixed(const std::string& key) { return {Localization::Get(key + "_Name"), Localization::Get(key + "_Description")}; }

void LogUnknown(int32_t type, int32_t itemId) {
  Zel::Common::DebugLog::LogError("ItemInfoUtility: unknown item type " + std::to_string(type) + ", item id " +
                                  std::to_string(itemId));
}

// Name and description; none for the types without texts.
std::optional<Texts> TextsOf(int32_t type, int32_t id, bool forDescription) {
  // An empty optional tells the callers that the type has no texts, and they log it. A missing
  // master row instead gives a Texts with empty strings, which they pass on silently.
  switch (static_cast<T>(type)) {
    case T::Unit: {
      auto u = MasterUnitAccessor::GetUnit(id);
      // Units and equipment supply only a name here, so asking for their description gives an
      // empty string without a log entry.
      return Texts{u ? u->name : std::string(), {}};
    }
    case T::Equipment: {
      auto e = EquipmentMasterAccessor::GetEquipment(id);
      return Texts{e ? e->name : std::string(), {}};
    }
    case T::Money: return Fixed("ItemMoney");
    case T::FriendPoint: return Fixed("ItemFriendPoint");
    case T::FreeStone: return Fixed("ItemFreeStone");
    case T::PaidStone: return Fixed("ItemPaidStone");
    case T::Vip: return Fixed("ItemVip");
    case T::Stamina: return RowTexts<MasterStaminaItem>("stamina_item_id", id);
    case T::UnitUpgradeMaterial: return RowTexts<MasterUnitUpgradeMaterial>("unit_upgrade_material_id", id);
    case T::UnitLimitBreakMaterial: return RowTexts<MasterUnitLimitBreakMaterial>("unit_limit_break_material_id", id);
    case T::UnitLimitBreakCrystal: return RowTexts<MasterUnitLimitBreakCrystal>("unit_limit_break_crystal_id", id);
    case T::SkillUpgradeMaterial: return RowTexts<MasterUnitSkillUpgradeMaterial>("unit_skill_upgrade_material_id", id);
    case T::SkillLimitBreakMaterial: return RowTexts<MasterUnitSkillLimitBreakMaterial>("unit_skill_limit_break_material_id", id);
    case T::GachaTicket: return RowTexts<MasterGachaTicket>("gacha_ticket_id", id);
    case T::Achevement: return RowTexts<MasterAchievement>("achievement_id", id);
    case T::LimitedEventPointItem: return RowTexts<MasterLimitedEventPointItem>("limited_event_point_item_id", id);
    case T::Medal: return RowTexts<MasterMedal>("medal_id", id);
    case T::QuestUnlockKeyItem: return RowTexts<MasterUnlockKeyItem>("unlock_key_item_id", id);
    case T::EventGachaTicket: return RowTexts<MasterEventGachaTicket>("event_gacha_ticket_id", id);
    case T::ExpBoost: return RowTexts<MasterPlayerBoostItem>("boost_item_id", id);
    case T::InvestigationItem: return RowTexts<MasterInvestigationTimesavingItem>("investigation_timesaving_item_id", id);
    case T::ExchangeTicket: return RowTexts<MasterExchangeTicket>("exchange_ticket_id", id);
    case T::GuildEmbremFrame: return RowTexts<MasterLegionEmblemFrame>("legion_emblem_frame_id", id);
    case T::GuildEmbremColor: return RowTexts<MasterLegionEmblemColor>("legion_emblem_color_id", id);
    case T::GuildEmbremSymbol: return RowTexts<MasterLegionEmblemSymbol>("legion_emblem_symbol_id", id);
    case T::GuildStamp: return RowTexts<MasterLegionStamp>("legion_stamp_id", id);
    case T::GuildExp:
      // Asking for the description therefore counts as an unknown type and is logged, while asking
      // for the name works.
      if (forDescription) return std::nullopt;  // a name only
      return Fixed("ItemGuildExp");
    case T::GuildPoint:
      if (forDescription) return std::nullopt;
      return Fixed("ItemGuildPoint");
    default: return std::nullopt;
  }
}

// The first argument is the whole path up to the number, not just a folder:
// "Icon/Equip/equip_icon_" with id 3 gives "Icon/Equip/equip_icon_3".
std::string IdPath(const char* folder, int32_t id) { return std::string(folder) + std::to_string(id); }
// Kind comes before size: kind 2 and size 1 end the path in "2_1".
std::string TypeSizePath(const char* folder, int32_t kind, int32_t size) {
  return std::string(folder) + std::to_string(kind) + "_" + std::to_string(size);
}

template <class R>
std::shared_ptr<const R> Row(const char* idColumn, int32_t id) {
  return ml::One<R>(idColumn, id);
}

// The box of a master row; 1 when the row is missing.
template <class R>
int32_t BoxOf(const char* idColumn, int32_t id) {
  auto r = Row<R>(idColumn, id);
  // The fallback is silent, so a box of 1 can mean either a row that says 1 or no row at all.
  return r ? r->treasure_box : 1;
}

}  // namespace

std::string ItemInfoUtility::GetItemName(int32_t type, int32_t itemId) {
  // The flag is false so that the types with a name but no description still answer.
  auto t = TextsOf(type, itemId, false);
  if (!t) {
    LogUnknown(type, itemId);
    return {};
  }
  return t->name;
}

std::string ItemInfoUtility::GetItemDescription(int32_t type, int32_t itemId) {
  auto t = TextsOf(type, itemId, true);
  if (!t) {
    LogUnknown(type, itemId);
    return {};
  }
  return t->description;
}

void ItemInfoUtility::LoadItemAsset(LudraImageCustom* image, int32_t type, int32_t itemId) {
  if (!image) return;
  std::optional<std::string> key = GetItemAssetkey(type, itemId);
  // With no key the image keeps whatever it showed before. A reused image is not cleared, so
  // callers that recycle one have to allow for that.
  if (key && !key->empty()) image->LoadAsset(*key);
}

std::optional<std::string> ItemInfoUtility::GetItemAssetkey(int32_t type, int32_t itemId) {
  // Tested ahead of the switch so that an empty reward gives no key quietly instead of reaching
  // the error at the end.
  if (IsEmptyReward(type)) return std::nullopt;
  switch (static_cast<T>(type)) {
    case T::Unit: {
      auto u = MasterUnitAccessor::GetUnit(itemId);
      // The picture follows the unit's variation, not its id, so units with the same variation
      // share one. A missing unit gives "chara_icon_0".
      return IdPath("Icon/Character/chara_icon_", u ? u->variation_id : 0);
    }
    case T::Equipment: return IdPath("Icon/Equip/equip_icon_", itemId);
    case T::Money: return std::string("Icon/Item/money_icon");
    case T::FriendPoint: return std::string("Icon/Item/friend_point_icon");
    case T::FreeStone: return IdPath("Icon/Item/stone_icon_", 1);  // always stone 1
    // Unlike the free stone above, the id counts here: id 2 gives "stone_icon_2".
    case T::PaidStone: return IdPath("Icon/Item/stone_icon_", itemId);
    case T::Stamina: return IdPath("Icon/Item/stamina_item_icon_", itemId);
    case T::UnitUpgradeMaterial: {
      auto r = Row<MasterUnitUpgradeMaterial>("unit_upgrade_material_id", itemId);
      // Materials are drawn by type and size, so several ids can share a picture. A row with type
      // 3 and size 2 gives "upgrade_material_icon_3_2", and a missing row gives
      // "upgrade_material_icon_0_0".
      return TypeSizePath("Icon/Item/upgrade_material_icon_", r ? r->type : 0, r ? r->size : 0);
    }
    case T::UnitLimitBreakMaterial: {
      auto r = Row<MasterUnitLimitBreakMaterial>("unit_limit_break_material_id", itemId);
      return TypeSizePath("Icon/Item/limitbreak_material_icon_", r ? r->type : 0, r ? r->size : 0);
    }
    case T::UnitLimitBreakCrystal: return IdPath("Icon/Item/limitbreak_crystal_icon_", itemId);
    case T::SkillUpgradeMaterial: {
      auto r = Row<MasterUnitSkillUpgradeMaterial>("unit_skill_upgrade_material_id", itemId);
      return TypeSizePath("Icon/Item/skill_upgrade_material_icon_", r ? r->type : 0, r ? r->size : 0);
    }
    case T::SkillLimitBreakMaterial: {
      auto r = Row<MasterUnitSkillLimitBreakMaterial>("unit_skill_limit_break_material_id", itemId);
      // This table is keyed by role where the other materials use type; the size still comes
      // second.
      return TypeSizePath("Icon/Item/skill_limitbreak_material_icon_", r ? r->role : 0, r ? r->size : 0);
    }
    case T::GachaTicket: return IdPath("Icon/Item/gacha_ticket_icon_", itemId);
    case T::Achevement: return IdPath("Icon/Achievement/achievement_icon_", itemId);
    case T::LimitedEventPointItem: return IdPath("Icon/Item/event_point_item_icon_", itemId);
    case T::Medal: return IdPath("Icon/Item/exchange_item_", itemId);
    case T::QuestUnlockKeyItem: return IdPath("Icon/Item/unlock_key_item_icon_", itemId);
    case T::EventGachaTicket: return IdPath("Icon/Item/gacha_event_ticket_icon_", itemId);
    case T::ExpBoost: return IdPath("Icon/Item/player_boost_item_icon_", itemId);
    case T::InvestigationItem: return IdPath("Icon/Item/investigation_save_time_item_icon_", itemId);
    case T::ExchangeTicket: return IdPath("Icon/Item/exchange_ticket_item_icon_", itemId);
    // Stamps are the only guild items with a key here. Emblem frames, colours and symbols, guild
    // experience and guild points fall through to the error below.
    case T::GuildStamp: return IdPath("Guild/Stamp/stamp_", itemId);
    default:
      // The caller gets no key as well as the log entry, so LoadItemAsset leaves its image
      // unchanged.
      Zel::Common::DebugLog::LogError("ItemInfoUtility: no icon for item type " + std::to_string(type));
      return std::nullopt;
  }
}

int32_t ItemInfoUtility::GetTreasureBoxType(int32_t type, int32_t itemId) {
  switch (static_cast<T>(type)) {
    // Units, money and free stones take their box from the game config, so the item id plays no
    // part for them. The other listed types read it from their own master row.
    case T::Unit: return GameConfigRepository::TreasureBoxUnit();
    case T::Equipment: {
      auto e = EquipmentMasterAccessor::GetEquipment(itemId);
      // Same fallback as BoxOf, written out because equipment is fetched through its own accessor.
      return e ? e->treasure_box : 1;
    }
    case T::Money: return GameConfigRepository::TreasureBoxGold();
    case T::FreeStone: return GameConfigRepository::TreasureBoxExtraStone();
    case T::UnitUpgradeMaterial: return BoxOf<MasterUnitUpgradeMaterial>("unit_upgrade_material_id", itemId);
    case T::UnitLimitBreakMaterial: return BoxOf<MasterUnitLimitBreakMaterial>("unit_limit_break_material_id", itemId);
    case T::UnitLimitBreakCrystal: return BoxOf<MasterUnitLimitBreakCrystal>("unit_limit_break_crystal_id", itemId);
    case T::SkillUpgradeMaterial: return BoxOf<MasterUnitSkillUpgradeMaterial>("unit_skill_upgrade_material_id", itemId);
    case T::SkillLimitBreakMaterial:
      return BoxOf<MasterUnitSkillLimitBreakMaterial>("unit_skill_limit_break_material_id", itemId);
    case T::LimitedEventPointItem: return BoxOf<MasterLimitedEventPointItem>("limited_event_point_item_id", itemId);
    case T::Medal: return BoxOf<MasterMedal>("medal_id", itemId);
    // Types without a case, such as stamina items and gacha tickets, still get a usable box of 1,
    // but unlike a missing row this is logged.
    default: Zel::Common::DebugLog::LogError("ItemInfoUtility: no treasure box for item type " + std::to_string(type)); return 1;
  }
}

bool ItemInfoUtility::IsExistDetailInfoItem(int32_t type) {
  // Decides by type alone; whether the item exists in the master data is not checked.
  return type == static_cast<int32_t>(T::Unit) || type == static_cast<int32_t>(T::Equipment);
}

// The number is appended to the key prefix without a range check, so tribe 3 reads the prefix
// followed by "3". A new tribe or unit type needs only a matching localisation entry, with no
// change here.
std::string UnitTribeName::Name(int32_t tribe) { return Localization::Get(KeyPrefix + std::to_string(tribe)); }
std::string UnitTypeName::Name(int32_t unitType) { return Localization::Get(KeyPrefix + std::to_string(unitType)); }

}  // namespace Ludra
