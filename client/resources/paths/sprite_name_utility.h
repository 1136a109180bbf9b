/*
 * Turns states, types and numbers of the game into names of UI sprites, without keeping any state,
 * so calls need no order and don't affect each other. Fixed names and two-way choices are settled
 * inline. Choices by enumeration pass through a thin template that turns the value into a number
 * with N and hands it to a private function taking plain integers. That split keeps the choosing
 * code out of the header and spares it the headers of the enumerations. Each call returns a new
 * string that belongs to the caller.
 */
#pragma once
// The one place that decides which sprite of the UI atlases a widget shows, so every screen shows
// one state with one sprite. Members taking an enumeration accept the enumeration of the master
// data or feature that owns it, or its number; values outside the handled set never fail (they
// log where noted and give the fallback, default or empty name).
#include <cstdint>
#include <string>

namespace Ludra {

// Every member is static, so callers use the type as a namespace with a private part and never
// need an object of it.
struct SpriteNameUtility {
  // ---- fixed names ----
  static std::string GetListEmbossActive() { return "list_emboss_active"; }
  static std::string GetListEmboss() { return "list_emboss"; }
  static std::string GetSortUpSpriteName() { return "sort_up"; }
  static std::string GetSortDownSpriteName() { return "sort_down"; }
  static std::string GetSortMenuOffSpriteName() { return "sort_menu_off"; }
  static std::string GetSortMenuOnSpriteName() { return "sort_menu_on"; }
  static std::string GetLuckIconSpriteName() { return "icon_luck"; }
  static std::string GetLeftTabOffButtonSpriteName() { return "tab_left_off"; }
  static std::string GetMiddleTabOffButtonSpriteName() { return "tab_middle_off"; }
  static std::string GetRightTabOffButtonSpriteName() { return "tab_right_off"; }
  static std::string GetLeftTabOnButtonSpriteName() { return "tab_left_on"; }
  static std::string GetMiddleTabOnButtonSpriteName() { return "tab_middle_on"; }
  static std::string GetRightTabOnButtonSpriteName() { return "tab_right_on"; }
  static std::string GetToggleOnButtonSpriteName() { return "tab_button_on"; }
  static std::string GetToggleOffButtonSpriteName() { return "tab_button_off"; }
  static std::string GetNormalButtonSpriteName() { return "button_normal"; }
  // The frame chooser gives this same name for frame type 1, and a test compares the two, so a new
  // name has to reach both.
  static std::string GetPositiveButtonSpriteName() { return "button_positive"; }
  static std::string GetPurchaseButtonSpriteName() { return "button_purchase"; }
  static std::string GetLimitbreakButtonSpriteName() { return "button_limitbreak"; }
  static std::string GetGachaButtonSpriteName() { return "button_gacha"; }
  static std::string GetDailyGachaButtonSpriteName() { return "button_daily_gacha"; }
  static std::string GetFrameDarkRed() { return "frame_dark_red"; }
  static std::string GetFrameDarkGray() { return "frame_dark_gray"; }
  static std::string GetMenuOffSpriteName() { return "menu_off"; }
  static std::string GetMenuOnSpriteName() { return "menu_on"; }
  static std::string GetVipTrialIconSpriteName() { return "icon_vip_trial"; }
  static std::string GetAdvButtonAuto() { return "adv_button_auto"; }
  static std::string GetAdvButton() { return "adv_button"; }
  static std::string GetQuestEpisodeStoryTitleNomalBG() { return "quest_story_title_normal"; }
  static std::string GetQuestEpisodeStoryTitleHardBG() { return "quest_story_title_hard"; }
  static std::string GetQuestNormalButton() { return "quest_button_normal"; }
  static std::string GetQuestHardButton() { return "quest_button_hard"; }
  static std::string GetQuestNormalLine() { return "quest_line_normal"; }
  static std::string GetQuestHardLine() { return "quest_line_hard"; }
  static std::string GetQuestStoryNormalListBG() { return "quest_story_list_normal"; }
  static std::string GetQuestStoryHardListBG() { return "quest_story_list_hard"; }
  static std::string GetQuestStoryNumberNomalBG() { return "quest_story_number_normal"; }
  static std::string GetQuestStoryNumberHardBG() { return "quest_story_number_hard"; }
  static std::string GetRanking1() { return "ranking_1"; }
  static std::string GetRanking2() { return "ranking_2"; }
  static std::string GetRanking3() { return "ranking_3"; }
  static std::string GetEpisodeClearSign() { return "sign_episode_clear"; }
  static std::string GetEpisodeNotClearSign() { return "sign_episode_not_clear"; }
  static std::string GetStoryClearSign() { return "sign_story_clear"; }
  static std::string GetStoryCompleteSign() { return "sign_story_complete"; }
  static std::string GetStoryNotClearSign() { return "sign_story_not_clear"; }
  static std::string GetCrystalSymbolImage() { return "symbol_crystal"; }
  static std::string GetRaidApItemSymbolImage() { return "symbol_raid_ap_item"; }
  static std::string GetGuildPoint() { return "symbol_guild_point"; }
  static std::string GetGoldTicket();
  static std::string GetSilverTicket();
  // GetGachaTicket gives this same name for ticket id 1; the two must stay equal.
  static std::string GetCopperTicket();

  // ---- pairs: the first name when the flag is true ----
  static std::string GetLeftTabButtonSpriteName(bool on) {
    // Goes through the two fixed getters instead of repeating their strings, so a renamed tab
    // sprite reaches both the callers with a flag and those asking for one state directly. The
    // middle and right tabs work the same way.
    return on ? GetLeftTabOnButtonSpriteName() : GetLeftTabOffButtonSpriteName();
  }
  static std::string GetMiddleTabButtonSpriteName(bool on) {
    return on ? GetMiddleTabOnButtonSpriteName() : GetMiddleTabOffButtonSpriteName();
  }
  static std::string GetRightTabButtonSpriteName(bool on) {
    return on ? GetRightTabOnButtonSpriteName() : GetRightTabOffButtonSpriteName();
  }
  // Any value other than 0 counts as protected.
  static std::string GetLockButtonSpriteName(int32_t protect) { return protect != 0 ? "button_lock_on" : "button_lock_off"; }
  static std::string GetRequestButtonSpriteName(bool isOn) { return isOn ? "button_request_on" : "button_request_off"; }
  static std::string GetFriendTrustIncentiveSpriteName(bool isMax) { return isMax ? "friend_trust_max" : "friend_trust"; }
  static std::string GetListShopFrame(bool isMoneyTypeStone) {
    return isMoneyTypeStone ? "list_shop_frame_stone" : "list_shop_frame";
  }
  static std::string GetFilterButtonBackGroundImage(bool isFilterActive) {
    return isFilterActive ? "filter_button_active" : "filter_button";
  }
  static std::string GetStaminaSymbolImage(bool isVip) { return isVip ? "symbol_stamina_vip" : "symbol_stamina"; }
  static std::string GetMessageReadImage(bool isRead) { return isRead ? "message_read" : "message_unread"; }
  static std::string GetRaidApIconImage(bool isActive) { return isActive ? "icon_raid_ap_active" : "icon_raid_ap"; }
  static std::string GetRaidAttackIconImage(bool isActive) { return isActive ? "icon_raid_attack_active" : "icon_raid_attack"; }
  static std::string GetExpBoostIconImage(bool isBoosting) { return isBoosting ? "icon_exp_boost_on" : "icon_exp_boost_off"; }
  // The gacha menu cell's frame: stone gachas apart from the others, timed ones apart from open-ended ones.
  static std::string GetGachaMenuFrameSpriteName(bool stoneConsume, bool hasEndTime) {
    // The first part is wrapped in std::string because two plain literals cannot be joined with +.
    // The flags are independent and give four names: stone with an end time is
    // "gacha_menu_frame_stone_limited", neither is "gacha_menu_frame_other".
    return std::string(stoneConsume ? "gacha_menu_frame_stone" : "gacha_menu_frame_other") + (hasEndTime ? "_limited" : "");
  }

  // ---- names filled with a number ----
  static std::string GetLoadingIconImage(int32_t id);
  static std::string GetLoadingIconSilhouetteImage(int32_t id);
  static std::string GetGachaStepNumberSpriteName(int32_t num);
  static std::string GetGoldNumSpriteName(int32_t num);
  static std::string GetSilverNumSpriteName(int32_t num);
  static std::string GetGuildLevelNumSpriteName(int32_t num);
  static std::string GetVipSpriteName(int32_t vipClass);
  static std::string GetVipIconSpriteName(int32_t vipRank);
  static std::string GetPlayerIndexPlate(int32_t index);
  // The number is written without leading zeros or a range check, so 3 gives "download_number_3"
  // and 12 gives "download_number_12". The atlas has to name its sprites the same way.
  static std::string GetDownloadNumberImage(int32_t number) { return "download_number_" + std::to_string(number); }
  // The template accepts any type that static_cast can turn into int32_t, so a scoped enumeration
  // and a bare number both work: rarity 4 gives "frame_rarity_4" either way. The private function
  // sees only the number and cannot tell which enumeration it came from.
  template <class E>
  static std::string GetRarityFrameName(E rarity) {
    return RarityFrame(N(rarity));
  }
  template <class E>
  static std::string GetEquipRarityFrameName(E rarity) {
    return EquipRarityFrame(N(rarity));
  }
  template <class E>
  static std::string GetMissionPlate(E rank) {
    return MissionPlate(N(rank));
  }

  // ---- names chosen by value ----
  // Rarities 1-3 write 1, 4 writes 2, 5 writes 3; anything else writes 0.
  template <class E>
  static std::string GetRarityStarSpriteName(E rarity) {
    // The number in the name is the group, not the rarity: 3 gives "rarity_star_1", 5 gives
    // "rarity_star_3", and 0 or 6 gives "rarity_star_0".
    return RarityStar(N(rarity));
  }
  // 1-3 write 3, 4 and 5 themselves; anything else 0.
  static std::string GetEquipFrameImage(int32_t rarity);
  // One format per rarity group; another value: empty.
  template <class E>
  static std::string GetLimitBreakUseMaterialIcon(E rarity) {
    // The group decides both the word and the number in the name: rarity 2 gives
    // "limitbreak_material_low_1" and rarity 5 gives "limitbreak_material_high_3". Rarity 0 gives
    // an empty name, which callers have to expect.
    return LimitBreakUseMaterial(N(rarity));
  }
  // The maximum outranks the active flag: with isMax set, both values of isActive give the same
  // name. Active below the maximum is "limitbreak_1".
  static std::string GetLimitBreakSpriteName(bool isActive, bool isMax);
  // Positive 1, Normal 0; another value: empty.
  template <class E>
  static std::string GetButtonFrameSpriteName(E frameType) {
    // Type 1 gives the positive button's name. A value such as 2 gives the empty name without
    // logging, so nothing in the log points to a wrong type here.
    return ButtonFrame(N(frameType));
  }
  // Black: one name for every type; else Power..Heart (1-5), another value logs and falls back.
  template <class E>
  static std::string GetUnitTypeSpriteName(E unitType, bool isBlack) {
    // The black flag is looked at before the type, so black with type 0 is as good as black with
    // type 3 and logs nothing. Without it, type 6 gives the same name as type 0 and logs an error
    // that mentions Strength.
    return UnitTypeSprite(N(unitType), isBlack);
  }
  template <class E>
  static std::string GetUnitTypeLabelSpriteName(E unitType) {
    // Unlike the sprite chooser above, an unknown type is quiet here: 9 gives
    // "unit_type_label_none" and no log entry.
    return UnitTypeLabel(N(unitType));
  }
  template <class E>
  static std::string GetUnitTypeImageSpriteName(E unitType) {
    // The type is written with two digits: 3 gives "unit_type_image_03".
    return UnitTypeImage(N(unitType));
  }
  template <class E>
  static std::string GetRoleTypeSpriteName(E roleType, bool isEnemy) {
    // Shares its chooser with the dimensional variant below; only the last argument differs. An
    // enemy with role 0 is an expected case and gives "role_enemy" silently, while role 0 on the
    // player's side gives "role_none" and logs an error.
    return RoleSprite(N(roleType), isEnemy, false);
  }
  template <class E>
  static std::string GetDimensionalRoleTypeSpriteName(E roleType, bool isEnemy) {
    return RoleSprite(N(roleType), isEnemy, true);
  }
  // The enemy icon of the tribe from the master data; icon 1 (logged) when it has none.
  template <class E>
  static std::string GetTribeSpriteName(E tribe) {
    // The result depends on the master data and not on the number alone, so the same tribe can get
    // another icon when that data changes.
    return TribeSprite(N(tribe));
  }
  template <class E>
  static std::string GetSkillTypeSpriteName(E type) {
    // Type 2 has no sprite of its own: it gives "skill_type_none" and logs an error that mentions
    // Overdrive.
    return SkillTypeSprite(N(type));
  }
  template <class E>
  static std::string GetStatusParamSpriteName(E type) {
    // Type 0 gives "status_none" and logs an error, so a widget with no parameter to show should
    // not ask.
    return StatusParam(N(type));
  }
  template <class E>
  static std::string GetVipRankLevel(E vipRank) {
    // Rank 0 gives "vip_rank_none" and counts as an error in the log.
    return VipRankLevel(N(vipRank));
  }
  // Difficulty and item type have separate template parameters because they may come from
  // different enumerations, or one may be a plain number.
  template <class D, class I>
  static std::string GetQuestEpisodeBG(bool IsNoneBattleEpisode, D difficulty, I itemType) {
    // The battle flag comes first, then the difficulty, and unit or equipment rewards add
    // "_reward". No battle with item type 2 gives "episode_bg_story_reward" at difficulty 2; with
    // a battle, difficulty 7 and item type 1 give "episode_bg_hard".
    return QuestEpisodeBG(IsNoneBattleEpisode, N(difficulty), N(itemType));
  }
  template <class E>
  static std::string GetGachaTicket(E ticketId) {
    // An unknown id such as 9 gives an empty name and logs an error that contains the id.
    return GachaTicket(N(ticketId));
  }
  template <class E>
  static std::string GetDisctountInfoTitle(E rewardType) {
    return DiscountTitle(N(rewardType));
  }
  template <class E>
  static std::string GetDisctountInfoSingleText(E rewardType) {
    // Reward types 2 and 3 share one single text although their titles differ, so the discount
    // getters cannot stand in for each other.
    return DiscountSingle(N(rewardType));
  }
  template <class E>
  static std::string GetDisctountInfoMultiTitle(E rewardType) {
    return DiscountMulti(N(rewardType));
  }
  template <class E>
  static std::string GetInvestigationLightImage(E status) {
    // An unknown status gives a visible default, not an empty name: 7 gives
    // "investigation_light_default", unlogged.
    return InvestigationLight(N(status));
  }
  // The sprite container asset of the guild point; another item type: empty.
  template <class E>
  static std::string GetSpriteContainerPath(E type) {
    // Returns an asset path and not a sprite name: item type 45 gives
    // "sprite_container/guild_point".
    return SpriteContainer(N(type));
  }
  template <class E>
  static std::string GetGuildMissionTypeIcon(E missionType) {
    // An unhandled type such as 4 gives an empty name and logs an error.
    return GuildMissionIcon(N(missionType));
  }

 private:
  // The one conversion from enumeration to number. The cast is explicit because scoped
  // enumerations don't convert by themselves.
  template <class E>
  static int32_t N(E v) {
    return static_cast<int32_t>(v);
  }
  // From here on the choosers take plain numbers. Renumbering an enumeration therefore changes the
  // sprites without a compile error, so their cases have to follow it.
  static std::string RarityFrame(int32_t r);
  static std::string EquipRarityFrame(int32_t r);
  static std::string MissionPlate(int32_t r);
  static std::string RarityStar(int32_t r);
  static std::string LimitBreakUseMaterial(int32_t r);
  static std::string ButtonFrame(int32_t t);
  static std::string UnitTypeSprite(int32_t t, bool isBlack);
  static std::string UnitTypeLabel(int32_t t);
  static std::string UnitTypeImage(int32_t t);
  // One chooser serves both role getters, so a new role has to be handled for the normal and the
  // dimensional set alike.
  static std::string RoleSprite(int32_t r, bool isEnemy, bool dimensional);
  static std::string TribeSprite(int32_t t);
  static std::string SkillTypeSprite(int32_t t);
  static std::string StatusParam(int32_t t);
  static std::string VipRankLevel(int32_t r);
  static std::string QuestEpisodeBG(bool noBattle, int32_t difficulty, int32_t itemType);
  static std::string GachaTicket(int32_t id);
  static std::string DiscountTitle(int32_t t);
  static std::string DiscountSingle(int32_t t);
  static std::string DiscountMulti(int32_t t);
  static std::string InvestigationLight(int32_t s);
  static std::string SpriteContainer(int32_t t);
  static std::string GuildMissionIcon(int32_t t);
};

}  // namespace Ludra
