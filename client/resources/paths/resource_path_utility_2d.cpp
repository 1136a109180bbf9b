// The 2D image, icon and screen members of ResourcePathUtility.
#include <cctype>
#include <charconv>

#include "client/core/log/debug_log.h"
#include "client/core/util/string_format.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/hook.h"

namespace Ludra {

namespace {

using Zel::Common::FormatArg;
using Zel::Common::StringFormatUtility;

std::string F(const char* format, const std::vector<FormatArg>& args) { return StringFormatUtility::Fmt(format, args); }

engine::Hook<bool()>& Vip170Query() {
  static engine::Hook<bool()> query;
  return query;
}

bool Vip170Open() { return Vip170Query() && Vip170Query()(); }

// A banner id is a signed 32-bit decimal number (leading zeros, a sign and surrounding white
// space allowed); anything else is logged and gives the empty path, so that a bad server text
// cannot throw into the screen that lists the banners.
std::string RaidBanner(const char* format, const std::string& bannerId) {
  size_t b = 0, e = bannerId.size();
  while (b < e && std::isspace(static_cast<unsigned char>(bannerId[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(bannerId[e - 1]))) --e;
  const char* first = bannerId.data() + b;
  const char* last = bannerId.data() + e;
  if (first != last && *first == '+') ++first;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  if (first == last || ec != std::errc() || end != last) {
    Zel::Common::DebugLog::LogError("Raid banner id is not a whole number: \"" + bannerId + "\"");
    return {};
  }
  return F(format, {value});
}

}  // namespace

auto ResourcePathUtility::Vip170OpenQuery() -> engine::Hook<bool()>& { return Vip170Query(); }

std::string ResourcePathUtility::GetCharacterImage(int32_t id) { return F("2d/character/image/ch_{0}", {id}); }
std::string ResourcePathUtility::GetCharacterImageM(int32_t id) { return F("2d/character/image_m/ch_m_{0}", {id}); }
std::string ResourcePathUtility::GetCharacterIcon(int32_t id) { return F("2d/character/icon/ic_ch_{0}", {id}); }
std::string ResourcePathUtility::GetEquipIcon(int32_t id) { return F("2d/equip/icon/ic_eq_{0}", {id}); }
std::string ResourcePathUtility::GetEquipImage(int32_t id) { return F("2d/equip/image/eq_{0}", {id}); }
std::string ResourcePathUtility::GetUnitEffect(int32_t unitType) { return F("2d/effect/unit/unit_type_{0}", {unitType}); }
std::string ResourcePathUtility::GetUpgradeMaterialIcon(int32_t id) { return F("2d/item/upgrade/ic_upgrade_{0}", {id}); }
std::string ResourcePathUtility::GetUpgradeMaterialIcon(int32_t id, int32_t size) {
  return F("2d/item/upgrade/ic_upgrade_{0}_{1}", {id, size});
}
std::string ResourcePathUtility::GetSkillUpgradeMaterialIcon(int32_t id) {
  return F("2d/item/skill_upgrade/ic_skill_upgrade_{0}", {id});
}
std::string ResourcePathUtility::GetSkillUpgradeMaterialIcon(int32_t role, int32_t size) {
  return F("2d/item/skill_upgrade/ic_skill_upgrade_role_{0}_{1}", {role, size});
}
std::string ResourcePathUtility::GetLimitbreakMaterialIcon(int32_t id) { return F("2d/item/limitbreak/ic_limitbreak_{0}", {id}); }
std::string ResourcePathUtility::GetLimitbreakMaterialIcon(int32_t id, int32_t size) {
  return F("2d/item/limitbreak/ic_limitbreak_{0}_{1}", {id, size});
}
std::string ResourcePathUtility::GetSkillLimitbreakMaterialIcon(int32_t id) {
  return F("2d/item/skill_limitbreak/ic_skill_limitbreak_{0}", {id});
}
std::string ResourcePathUtility::GetSkillLimitbreakMaterialIcon(int32_t role, int32_t size) {
  return F("2d/item/skill_limitbreak/ic_skill_limitbreak_role_{0}_{1}", {role, size});
}
std::string ResourcePathUtility::GetLimitBreakCrystalIcon(int32_t id) {
  return F("2d/item/limitbreak_crystal/ic_limitbreak_crystal_{0}", {id});
}
std::string ResourcePathUtility::GetGachaTicketIcon(int32_t id) { return F("2d/item/gacha_ticket/ic_gacha_ticket_{0}", {id}); }
std::string ResourcePathUtility::GetGachaEventTicketIcon(int32_t id) {
  return F("2d/item/gacha_event_ticket/ic_gacha_event_ticket_{0}", {id});
}
std::string ResourcePathUtility::GetPlayerBoostItemIcon(int32_t id) {
  return F("2d/item/player_boost/ic_player_boost_{0}", {id});
}
std::string ResourcePathUtility::GetStoneIcon(int32_t id) { return F("2d/item/stone/ic_stone_{0}", {id}); }
std::string ResourcePathUtility::GetStaminaItemIcon(int32_t id) { return F("2d/item/stamina/ic_stamina_{0}", {id}); }
std::string ResourcePathUtility::GetQuestUnlockKeyItemIcon(int32_t id) {
  return F("2d/item/quest_unlock_key/ic_quest_unlock_key_{0}", {id});
}
std::string ResourcePathUtility::GetInvestigationSaveTimeItemIcon(int32_t id) {
  return F("2d/item/investigation_save_time/ic_investigation_save_time_{0}", {id});
}
std::string ResourcePathUtility::GetExchangeTicketItemIcon(int32_t id) {
  return F("2d/item/exchange_ticket/ic_exchange_ticket_{0}", {id});
}
std::string ResourcePathUtility::GetAchievementIconPath(int32_t iconId) {
  return F("2d/item/achievement/ic_achievement_{0}", {iconId});
}
std::string ResourcePathUtility::GetEventPointItemIconPath(int32_t iconId) {
  return F("2d/item/event_point/ic_event_point_{0}", {iconId});
}
std::string ResourcePathUtility::GetEventGachaTicketIconPath(int32_t eventTicketId) {
  return F("2d/item/event_gacha_ticket/ic_event_gacha_ticket_{0}", {eventTicketId});
}
std::string ResourcePathUtility::GetMoneyIcon() { return F("2d/item/money/ic_money", {}); }
std::string ResourcePathUtility::GetFriendPointIcon() { return F("2d/item/friend_point/ic_friend_point", {}); }
std::string ResourcePathUtility::GetVipCard(int32_t id) {
  return F(Vip170Open() ? "2d/vip/card170/vip_card_{0}" : "2d/vip/card/vip_card_{0}", {id});
}
std::string ResourcePathUtility::GetVipBuy(int32_t id, int32_t level) {
  return F(Vip170Open() ? "2d/vip/buy170/vip_buy_{0}_{1}" : "2d/vip/buy/vip_buy_{0}_{1}", {id, level});
}
std::string ResourcePathUtility::GetShopVipTrialAppealPath() { return "2d/shop/vip_trial/vip_trial_appeal"; }
std::string ResourcePathUtility::GetShopVipTrialCardPath() { return "2d/shop/vip_trial/vip_trial_card"; }
std::string ResourcePathUtility::GetBackgroundImagePath(int32_t bgId) { return F("2d/background/bg_{0}", {bgId}); }
std::string ResourcePathUtility::GetBackgroundPrefabPath(int32_t bgId) { return F("prefab/background/bg_{0}", {bgId}); }
std::string ResourcePathUtility::GetQuestMirrorBackgroundPath(int32_t placeId, int32_t situationId) {
  return F("2d/quest/mirror/bg_mirror_{0}_{1}", {placeId, situationId});
}
std::string ResourcePathUtility::GetQuestEpisodeTitleBackgroundPath(int32_t placeId, int32_t situationId) {
  return F("2d/quest/episode_title/bg_episode_title_{0}_{1}", {placeId, situationId});
}
std::string ResourcePathUtility::GetQuestComingSoonBackgroundPath() { return F("2d/quest/bg_coming_soon", {}); }
std::string ResourcePathUtility::GetQuestStoryCommonBackgroundPath() { return F("2d/quest/bg_story_common", {}); }
std::string ResourcePathUtility::GetOutGameEffectUpgradePrefabPath() { return F("prefab/effect/outgame/eff_upgrade", {}); }
std::string ResourcePathUtility::GetOutGameEffectCharaLimitBreakPrefabPath() {
  return F("prefab/effect/outgame/eff_chara_limit_break", {});
}
std::string ResourcePathUtility::GetOutGameEffectSkillLimitBreakPrefabPath() {
  return F("prefab/effect/outgame/eff_skill_limit_break", {});
}
std::string ResourcePathUtility::GetOutGameEffectStrengthenLightPath() {
  return F("prefab/effect/outgame/eff_strengthen_light", {});
}
std::string ResourcePathUtility::GetOutGameEffectStrengthenGlowPath() {
  return F("prefab/effect/outgame/eff_strengthen_glow", {});
}
std::string ResourcePathUtility::GetOutGameEffectStrengthenAbsorptionPath() {
  return F("prefab/effect/outgame/eff_strengthen_absorption", {});
}
std::string ResourcePathUtility::GetOutGameEffectLimitBreakStartPath() {
  return F("prefab/effect/outgame/eff_limit_break_start", {});
}
std::string ResourcePathUtility::GetOutGameEffectLimitBreakEndPath() {
  return F("prefab/effect/outgame/eff_limit_break_end", {});
}
std::string ResourcePathUtility::GetOutGameEffectSuccessPrefabPath(SuccessStatus status) {
  return F("prefab/effect/outgame/eff_success_{0}", {static_cast<int32_t>(status)});
}
std::string ResourcePathUtility::GetExtraQuestTopMarathonEventTitleBackgroundPath(int32_t id) {
  return F("2d/extra_quest/top/marathon_title_{0}", {id});
}
std::string ResourcePathUtility::GetExtraQuestTopMarathonEventHelpPath(int32_t id) {
  return F("2d/extra_quest/top/marathon_help_{0}", {id});
}
std::string ResourcePathUtility::GetExtraQuestTopCharacterQuestTitleBackgroundPath() {
  return F("2d/extra_quest/top/character_quest_title", {});
}
std::string ResourcePathUtility::GetExtraQuestTopDailyQuestTitleBackgroundPath() {
  return F("2d/extra_quest/top/daily_quest_title", {});
}
std::string ResourcePathUtility::GetExtraQuestTopGuerrillaQuestTitleBackgroundPath() {
  return F("2d/extra_quest/top/guerrilla_quest_title", {});
}
std::string ResourcePathUtility::GetExtraQuestTopTimeQuestTitleBackgroundPath() {
  return F("2d/extra_quest/top/time_quest_title", {});
}
std::string ResourcePathUtility::GetExtraQuestTopReleaseQuestTitleBackgroundPath() {
  return "2d/extra_quest/top/release_quest_title";
}
std::string ResourcePathUtility::GetExtraQuestTopAdventQuestTitleBackgroundPath(int32_t adventId) {
  return F("2d/extra_quest/top/advent_quest_title_{0}", {adventId});
}
std::string ResourcePathUtility::GetExtraQuestMarathonEventTopBackgroundPath(int32_t id) {
  return F("2d/extra_quest/marathon/bg_top_{0}", {id});
}
std::string ResourcePathUtility::GetExtraQuestMarathonEventStoryBackgroundPath(int32_t id) {
  return F("2d/extra_quest/marathon/bg_story_{0}", {id});
}
std::string ResourcePathUtility::GetExtraQuestMarathonEventLogoPath(int32_t id) {
  return F("2d/extra_quest/marathon/logo_{0}", {id});
}
std::string ResourcePathUtility::GetGachaLogoPath(int32_t id) { return F("2d/gacha/logo/gacha_logo_{0}", {id}); }
std::string ResourcePathUtility::GetGachaTopPath(int32_t id) { return F("2d/gacha/top/gacha_top_{0}", {id}); }
std::string ResourcePathUtility::GetGachaPerformanceMagicCirclePrefabPath() {
  return F("prefab/gacha/performance/magic_circle", {});
}
std::string ResourcePathUtility::GetGachaPerformanceResultPrefabPath() { return F("prefab/gacha/performance/result", {}); }
std::string ResourcePathUtility::GetRaidTopBannerPath(const std::string& bannerId) {
  return RaidBanner("2d/raid/top/raid_banner_{0}", bannerId);
}
std::string ResourcePathUtility::GetMyPageBannerPath(const std::string& bannerImageName) {
  return std::string("2d/mypage/banner/") + bannerImageName;
}
std::string ResourcePathUtility::GetMyPageDropItemEffectPath(int32_t rarity) {
  return F("prefab/mypage/drop_item/eff_drop_item_{0}", {rarity});
}
std::string ResourcePathUtility::GetMyPageDropItemGetEffectPath() { return "prefab/mypage/drop_item/eff_drop_item_get"; }
std::string ResourcePathUtility::GetMyPageBackgroundTexturePath(int32_t backgroundId, int32_t variationId) {
  return F("2d/mypage/background/bg_{0}_{1}", {backgroundId, variationId});
}
std::string ResourcePathUtility::GetMyPageBackgroundEffectPath(int32_t backgroundId) {
  return F("prefab/mypage/background/eff_bg_{0}", {backgroundId});
}
std::string ResourcePathUtility::GetDailyShopBgPath(int32_t id) { return F("2d/shop/daily/bg_daily_shop_{0}", {id}); }
std::string ResourcePathUtility::GetDailyShopPackPath(int32_t id) { return F("2d/shop/daily/pack_{0}", {id}); }
std::string ResourcePathUtility::GetShopPackPath(const std::string& imageName) { return F("2d/shop/pack/{0}", {imageName}); }
std::string ResourcePathUtility::GetExchangeItemImage(int32_t id) { return F("2d/exchange/item/exchange_item_{0}", {id}); }
std::string ResourcePathUtility::GetExchangeBgImage(int32_t id) { return F("2d/exchange/bg/bg_exchange_{0}", {id}); }
std::string ResourcePathUtility::GetEventLoginBonusTitlePath(int32_t eventLoginBonusId) {
  return F("2d/login_bonus/event/title_{0}", {eventLoginBonusId});
}
std::string ResourcePathUtility::GetComebackLoginBonusTitlePath() { return F("2d/login_bonus/comeback/title", {}); }
std::string ResourcePathUtility::GetBeginnerLoginBonusTitlePath() { return F("2d/login_bonus/beginner/title", {}); }
std::string ResourcePathUtility::GetMultiStamp(int32_t id) { return F("2d/multi/stamp/stamp_{0}", {id}); }
std::string ResourcePathUtility::GetInvestigationLogoPath(const std::string& imageFileName) {
  return F("2d/investigation/logo/{0}", {imageFileName});
}
std::string ResourcePathUtility::GetInvestigationAdvBackgroundImagePath(const std::string& firleName) {
  return F("2d/investigation/adv_background/{0}", {firleName});
}
std::string ResourcePathUtility::GetGuildEmblemFrameForegroundPath(int32_t frameId) {
  return F("2d/guild/emblem/frame_fg_{0}", {frameId});
}
std::string ResourcePathUtility::GetGuildEmblemFrameBackgroundPath(int32_t frameId) {
  return F("2d/guild/emblem/frame_bg_{0}", {frameId});
}
std::string ResourcePathUtility::GetGuildEmblemSymbolPath(int32_t symbolId) {
  return F("2d/guild/emblem/symbol_{0}", {symbolId});
}
std::string ResourcePathUtility::GetGuildChatStampPath(int32_t stampId) { return F("2d/guild/chat_stamp/stamp_{0}", {stampId}); }
std::string ResourcePathUtility::GetGuildExpIconPath() { return "2d/guild/icon/ic_guild_exp"; }
std::string ResourcePathUtility::GetGuildPointIconPath() { return "2d/guild/icon/ic_guild_point"; }
std::string ResourcePathUtility::GetOpeningMovie() { return "movie/opening"; }
std::string ResourcePathUtility::GetLoadingTipsData() { return "data/loading/loading_tips"; }

}  // namespace Ludra
