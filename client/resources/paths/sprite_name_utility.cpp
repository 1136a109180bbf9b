/*
 * Turns ids, enum numbers and flags into sprite names; it returns text and loads no sprite. Plain
 * numbered names go through F, while names that depend on a group or a kind are chosen by a switch
 * or a range check. Values without a sprite end in one of three ways: a default name, an empty
 * string, or either of these with an error logged, so callers must be ready for an empty result.
 * Nothing is stored between calls, and only the tribe lookup reads master data.
 */
#include "client/resources/paths/sprite_name_utility.h"

#include "client/core/log/debug_log.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/unit_master.h"

namespace Ludra {

namespace {

using Zel::Common::DebugLog;
using Zel::Common::StringFormatUtility;

// Wraps the single number in the argument list that Fmt takes, so F("vip_{0}", 3) gives vip_3. The
// number is not checked, so an id with no sprite still yields a name.
std::string F(const char* format, int32_t v) { return StringFormatUtility::Fmt(format, {v}); }

// The member name of a value, or its number when it names none.
std::string NameOr(int32_t v, std::initializer_list<const char*> names, int32_t first = 0) {
  // first is the value of the first name in the list. For unit types it is 0, so 6 gives
  // "Strength" and 7, past the end, gives "7".
  const int32_t i = v - first;
  if (i >= 0 && i < static_cast<int32_t>(names.size())) return *(names.begin() + i);
  return std::to_string(v);
}

// Rarities 1-3 form one group, 4 and 5 one each; 0 outside.
int32_t RarityGroup(int32_t r) { return r >= 1 && r <= 3 ? 1 : r == 4 ? 2 : r == 5 ? 3 : 0; }

// Item type numbers compared below: the first two choose the reward backgrounds of quest episodes,
// the last one the sprite container. They must keep matching the values that callers pass.
constexpr int32_t kItemUnit = 2, kItemEquipment = 3, kItemGuildPoint = 45;

}  // namespace

std::string SpriteNameUtility::GetGoldTicket() { return StringFormatUtility::Fmt("ticket_gold", {}); }
std::string SpriteNameUtility::GetSilverTicket() { return StringFormatUtility::Fmt("ticket_silver", {}); }
std::string SpriteNameUtility::GetCopperTicket() { return StringFormatUtility::Fmt("ticket_copper", {}); }

std::string SpriteNameUtility::GetLoadingIconImage(int32_t id) { return F("loading_icon_{0}", id); }
std::string SpriteNameUtility::GetLoadingIconSilhouetteImage(int32_t id) { return F("loading_icon_silhouette_{0}", id); }
std::string SpriteNameUtility::GetGachaStepNumberSpriteName(int32_t num) { return F("gacha_step_{0}", num); }
std::string SpriteNameUtility::GetGoldNumSpriteName(int32_t num) { return F("num_gold_{0}", num); }
std::string SpriteNameUtility::GetSilverNumSpriteName(int32_t num) { return F("num_silver_{0}", num); }
std::string SpriteNameUtility::GetGuildLevelNumSpriteName(int32_t num) { return F("num_guild_level_{0}", num); }
std::string SpriteNameUtility::GetVipSpriteName(int32_t vipClass) { return F("vip_{0}", vipClass); }
std::string SpriteNameUtility::GetVipIconSpriteName(int32_t vipRank) { return F("icon_vip_{0}", vipRank); }
std::string SpriteNameUtility::GetPlayerIndexPlate(int32_t index) { return F("player_index_plate_{0}", index); }
std::string SpriteNameUtility::RarityFrame(int32_t r) { return F("frame_rarity_{0}", r); }
std::string SpriteNameUtility::EquipRarityFrame(int32_t r) { return F("frame_equip_rarity_{0}", r); }
std::string SpriteNameUtility::MissionPlate(int32_t r) { return F("mission_plate_{0}", r); }

// The number in the name is the group, not the rarity: rarity 2 gives rarity_star_1, 5 gives
// rarity_star_3, and 0 or 6 gives rarity_star_0.
std::string SpriteNameUtility::RarityStar(int32_t r) { return F("rarity_star_{0}", RarityGroup(r)); }

std::string SpriteNameUtility::GetEquipFrameImage(int32_t rarity) {
  const int32_t g = RarityGroup(rarity);
  // Groups 1, 2 and 3 become frames 3, 4 and 5, so rarities 1 to 3 share frame_equip_3 and 4 and 5
  // keep their own number. Group 0 is kept apart, or an unknown rarity would get frame_equip_2.
  return F("frame_equip_{0}", g == 0 ? 0 : g + 2);
}

std::string SpriteNameUtility::LimitBreakUseMaterial(int32_t r) {
  switch (RarityGroup(r)) {
    case 1: return F("limitbreak_material_low_{0}", 1);
    case 2: return F("limitbreak_material_middle_{0}", 2);
    case 3: return F("limitbreak_material_high_{0}", 3);
  }
  // A rarity outside 1 to 5 has no material, so the result is empty, unlike the star and the
  // frame, which fall back to number 0.
  return {};
}

std::string SpriteNameUtility::GetLimitBreakSpriteName(bool isActive, bool isMax) {
  // Tested first, so a maxed entry shows limitbreak_max whatever isActive says.
  if (isMax) return "limitbreak_max";
  return F("limitbreak_{0}", isActive ? 1 : 0);
}

std::string SpriteNameUtility::ButtonFrame(int32_t t) {
  if (t == 1) return GetPositiveButtonSpriteName();
  if (t == 0) return GetNormalButtonSpriteName();
  return {};
}

std::string SpriteNameUtility::UnitTypeSprite(int32_t t, bool isBlack) {
  // Comes before the range check, so the black sprite is given for any type and an unknown type
  // logs nothing.
  if (isBlack) return "unit_type_black";
  if (t >= 1 && t <= 5) return "unit_type_" + std::to_string(t);
  DebugLog::LogError("SpriteNameUtility.GetUnitTypeSpriteName: no sprite for the unit type " +
                     NameOr(t, {"None", "Power", "Technic", "Speed", "Wisdom", "Heart", "Strength"}));
  return "unit_type_none";
}

std::string SpriteNameUtility::UnitTypeLabel(int32_t t) {
  if (t >= 1 && t <= 5) return "unit_type_label_" + std::to_string(t);
  return "unit_type_label_none";
}

std::string SpriteNameUtility::UnitTypeImage(int32_t t) {
  // This name alone pads the type to two digits: type 3 is unit_type_image_03 here but
  // unit_type_label_3 for the label.
  if (t >= 1 && t <= 5) return "unit_type_image_" + StringFormatUtility::Fmt("{0:D2}", {t});
  return "unit_type_image_none";
}

std::string SpriteNameUtility::RoleSprite(int32_t r, bool isEnemy, bool dimensional) {
  const std::string head = dimensional ? "role_dimensional_" : "role_";
  // Enemies share one sprite, so the role is not looked at and a role of 0 causes no error for
  // them.
  if (isEnemy) return head + "enemy";
  switch (r) {
    case 1: return head + "attacker";
    case 2: return head + "enhancer";
    case 3: return head + "tank";
    case 4: return head + "healer";
  }
  // Both role sprite families share this body, so the flag also picks the name written to the log.
  // The result keeps its prefix, such as role_dimensional_none.
  DebugLog::LogError(std::string("SpriteNameUtility.") +
                     (dimensional ? "GetDimensionalRoleTypeSpriteName" : "GetRoleTypeSpriteName") + ": no sprite for the role " +
                     NameOr(r, {"None", "Attacker", "Enhancer", "Tank", "Healer"}));
  return head + "none";
}

std::string SpriteNameUtility::TribeSprite(int32_t t) {
  // The fallback when the table has no row for the tribe: an error is logged and tribe_1 is
  // returned. Otherwise the number in the name is the icon id from the row, not the tribe itself.
  int32_t iconId = 1;
  if (auto icon = EnemyIconMasterQuery::RetrieveByTribe(t)) {
    iconId = icon->EnemyIconId();
  } else {
    DebugLog::LogError("SpriteNameUtility.GetTribeSpriteName: no enemy icon for the tribe " +
                       NameOr(t, {"None", "Human", "Doll", "DemiHuman", "Immortality", "Demon", "Insect", "Beast", "Variant",
                                  "Doragon", "Angel", "Spirit", "Slime", "Chaos"}));
  }
  return F("tribe_{0}", iconId);
}

std::string SpriteNameUtility::SkillTypeSprite(int32_t t) {
  if (t == 0) return "skill_type_active";
  if (t == 1) return "skill_type_passive";
  // Type 2 has a name for the log but no sprite, so it is reported as Overdrive and gets
  // skill_type_none.
  DebugLog::LogError("SpriteNameUtility.GetSkillTypeSpriteName: no sprite for the skill type " +
                     NameOr(t, {"Active", "Passive", "Overdrive"}));
  return "skill_type_none";
}

std::string SpriteNameUtility::StatusParam(int32_t t) {
  switch (t) {
    case 1: return "status_hp";
    case 2: return "status_offence";
    case 3: return "status_defense";
    case 4: return "status_speed";
  }
  DebugLog::LogError("SpriteNameUtility.GetStatusParamSpriteName: no sprite for this status");
  return "status_none";
}

std::string SpriteNameUtility::VipRankLevel(int32_t r) {
  switch (r) {
    case 1: return "vip_rank_bronze";
    case 2: return "vip_rank_silver";
    case 3: return "vip_rank_gold";
    case 4: return "vip_rank_platinum";
    case 5: return "vip_rank_black";
  }
  DebugLog::LogError("SpriteNameUtility.GetVipRankLevel: no sprite for this VIP rank");
  return "vip_rank_none";
}

std::string SpriteNameUtility::QuestEpisodeBG(bool noBattle, int32_t difficulty, int32_t itemType) {
  const bool unitOrEquip = itemType == kItemUnit || itemType == kItemEquipment;
  // An episode without battle ignores the difficulty. With battle, 1 means normal and every other
  // value, 0 included, takes the hard background.
  if (noBattle) return unitOrEquip ? "episode_bg_story_reward" : "episode_bg_story";
  if (difficulty == 1) return unitOrEquip ? "episode_bg_normal_reward" : "episode_bg_normal";
  return unitOrEquip ? "episode_bg_hard_reward" : "episode_bg_hard";
}

std::string SpriteNameUtility::GachaTicket(int32_t id) {
  switch (id) {
    case 1: return GetCopperTicket();
    case 2: return GetSilverTicket();
    case 3: return GetGoldTicket();
  }
  // Names start at 1 here, matching the ids. Ids 1 to 3 have already returned, so the message
  // shows the bare number, such as 9.
  DebugLog::LogError("SpriteNameUtility.GetGachaTicket: no sprite for the ticket " + NameOr(id, {"Bronze", "Silver", "Gold"}, 1));
  return {};
}

std::string SpriteNameUtility::DiscountTitle(int32_t t) {
  switch (t) {
    case 1: return "discount_title_unit";
    case 2: return "discount_title_relic";
    case 3: return "discount_title_unit_relic";
  }
  return "discount_title_default";
}

std::string SpriteNameUtility::DiscountSingle(int32_t t) {
  if (t == 1) return "discount_single_unit";
  // Type 3 has a title of its own in DiscountTitle, but here and in DiscountMulti it shares the
  // relic sprite with type 2.
  if (t == 2 || t == 3) return "discount_single_relic";
  return "discount_single_default";
}

std::string SpriteNameUtility::DiscountMulti(int32_t t) {
  if (t == 1) return "discount_multi_title_unit";
  if (t == 2 || t == 3) return "discount_multi_title_relic";
  return "discount_multi_title_default";
}

std::string SpriteNameUtility::InvestigationLight(int32_t s) {
  switch (s) {
    case 0: return "investigation_light_before";
    case 1: return "investigation_light_proceeding";
    case 2: return "investigation_light_complete";
    case 3: return "investigation_light_lock";
  }
  return "investigation_light_default";
}

std::string SpriteNameUtility::SpriteContainer(int32_t t) {
  // Any other item type gets an empty string with no error, so callers have to test for empty
  // before using it as a path.
  return t == kItemGuildPoint ? "sprite_container/guild_point" : std::string();
}

std::string SpriteNameUtility::GuildMissionIcon(int32_t t) {
  switch (t) {
    case 0: return "guild_mission_subjugation";
    case 1: return "guild_mission_collection";
    case 2: return "guild_mission_consumption";
    case 3: return "guild_mission_strengthening";
  }
  // Here an unknown type is logged as well as answered with an empty string, as no default icon is
  // named.
  DebugLog::LogError("SpriteNameUtility.GetGuildMissionTypeIcon: no icon for this mission type");
  return {};
}

}  // namespace Ludra
