#pragma once
// Asset paths by id, in one place: every result is an asset path for the resource manager. The
// class has no state; each member owns its stored texts, and formats fill {0}, {1} with the
// arguments in the order listed (ids are never checked here: a wrong id gives a path the resource
// manager fails to find). The 2D image, icon and screen members live in
// resource_path_utility_2d.cpp; the 3D, battle-effect, story-scene and scenario members in
// resource_path_utility_3d.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/resources/paths/rarity_color.h"
#include "engine/hook.h"

namespace Ludra {

// The grade of an upgrade (server numbers).
enum class SuccessStatus : int32_t { Success = 1, GreatSuccess = 2, SuperSuccess = 3 };

class ResourcePathUtility {
 public:
  ResourcePathUtility() = delete;

  // Whether the VIP 170 tier is open now (asked once per VIP card or VIP buy path). The master
  // data installs it; unset reads as not open.
  static engine::Hook<bool()>& Vip170OpenQuery();

  // ---- characters, equipment and unit effects ----------------------------------------------------
  static std::string GetCharacterImage(int32_t id);
  static std::string GetCharacterImageM(int32_t id);
  static std::string GetCharacterIcon(int32_t id);
  static std::string GetEquipIcon(int32_t id);
  static std::string GetEquipImage(int32_t id);
  static std::string GetUnitEffect(int32_t unitType);

  // ---- material and item icons -------------------------------------------------------------------
  static std::string GetUpgradeMaterialIcon(int32_t id);
  static std::string GetUpgradeMaterialIcon(int32_t id, int32_t size);
  static std::string GetSkillUpgradeMaterialIcon(int32_t id);
  static std::string GetSkillUpgradeMaterialIcon(int32_t role, int32_t size);
  static std::string GetLimitbreakMaterialIcon(int32_t id);
  static std::string GetLimitbreakMaterialIcon(int32_t id, int32_t size);
  static std::string GetSkillLimitbreakMaterialIcon(int32_t id);
  static std::string GetSkillLimitbreakMaterialIcon(int32_t role, int32_t size);
  static std::string GetLimitBreakCrystalIcon(int32_t id);
  static std::string GetGachaTicketIcon(int32_t id);
  static std::string GetGachaEventTicketIcon(int32_t id);
  static std::string GetPlayerBoostItemIcon(int32_t id);
  static std::string GetStoneIcon(int32_t id);
  static std::string GetStaminaItemIcon(int32_t id);
  static std::string GetQuestUnlockKeyItemIcon(int32_t id);
  static std::string GetInvestigationSaveTimeItemIcon(int32_t id);
  static std::string GetExchangeTicketItemIcon(int32_t id);
  static std::string GetAchievementIconPath(int32_t iconId);
  static std::string GetEventPointItemIconPath(int32_t iconId);
  static std::string GetEventGachaTicketIconPath(int32_t eventTicketId);
  static std::string GetMoneyIcon();
  static std::string GetFriendPointIcon();

  // ---- VIP cards and VIP trial -------------------------------------------------------------------
  static std::string GetVipCard(int32_t id);
  static std::string GetVipBuy(int32_t id, int32_t level);
  static std::string GetShopVipTrialAppealPath();
  static std::string GetShopVipTrialCardPath();

  // ---- backgrounds and out-game effect templates -------------------------------------------------
  static std::string GetBackgroundImagePath(int32_t bgId);
  static std::string GetBackgroundPrefabPath(int32_t bgId);
  static std::string GetQuestMirrorBackgroundPath(int32_t placeId, int32_t situationId);
  static std::string GetQuestEpisodeTitleBackgroundPath(int32_t placeId, int32_t situationId);
  static std::string GetQuestComingSoonBackgroundPath();
  static std::string GetQuestStoryCommonBackgroundPath();
  static std::string GetOutGameEffectUpgradePrefabPath();
  static std::string GetOutGameEffectCharaLimitBreakPrefabPath();
  static std::string GetOutGameEffectSkillLimitBreakPrefabPath();
  static std::string GetOutGameEffectStrengthenLightPath();
  static std::string GetOutGameEffectStrengthenGlowPath();
  static std::string GetOutGameEffectStrengthenAbsorptionPath();
  static std::string GetOutGameEffectLimitBreakStartPath();
  static std::string GetOutGameEffectLimitBreakEndPath();
  static std::string GetOutGameEffectSuccessPrefabPath(SuccessStatus status);

  // ---- quest, event and gacha screens ------------------------------------------------------------
  static std::string GetExtraQuestTopMarathonEventTitleBackgroundPath(int32_t id);
  static std::string GetExtraQuestTopMarathonEventHelpPath(int32_t id);
  static std::string GetExtraQuestTopCharacterQuestTitleBackgroundPath();
  static std::string GetExtraQuestTopDailyQuestTitleBackgroundPath();
  static std::string GetExtraQuestTopGuerrillaQuestTitleBackgroundPath();
  static std::string GetExtraQuestTopTimeQuestTitleBackgroundPath();
  static std::string GetExtraQuestTopReleaseQuestTitleBackgroundPath();
  static std::string GetExtraQuestTopAdventQuestTitleBackgroundPath(int32_t adventId);
  static std::string GetExtraQuestMarathonEventTopBackgroundPath(int32_t id);
  static std::string GetExtraQuestMarathonEventStoryBackgroundPath(int32_t id);
  static std::string GetExtraQuestMarathonEventLogoPath(int32_t id);
  static std::string GetGachaLogoPath(int32_t id);
  static std::string GetGachaTopPath(int32_t id);
  static std::string GetGachaPerformanceMagicCirclePrefabPath();
  static std::string GetGachaPerformanceResultPrefabPath();
  static std::string GetRaidTopBannerPath(const std::string& bannerId);

  // ---- home (my page) screen ---------------------------------------------------------------------
  static std::string GetMyPageBannerPath(const std::string& bannerImageName);
  static std::string GetMyPageDropItemEffectPath(int32_t rarity);
  static std::string GetMyPageDropItemGetEffectPath();
  static std::string GetMyPageBackgroundTexturePath(int32_t backgroundId, int32_t variationId);
  static std::string GetMyPageBackgroundEffectPath(int32_t backgroundId);

  // ---- shops, exchange, login bonuses and co-op --------------------------------------------------
  static std::string GetDailyShopBgPath(int32_t id);
  static std::string GetDailyShopPackPath(int32_t id);
  static std::string GetShopPackPath(const std::string& imageName);
  static std::string GetExchangeItemImage(int32_t id);
  static std::string GetExchangeBgImage(int32_t id);
  static std::string GetEventLoginBonusTitlePath(int32_t eventLoginBonusId);
  static std::string GetComebackLoginBonusTitlePath();
  static std::string GetBeginnerLoginBonusTitlePath();
  static std::string GetMultiStamp(int32_t id);

  // ---- investigation, guild and start-up ---------------------------------------------------------
  static std::string GetInvestigationLogoPath(const std::string& imageFileName);
  static std::string GetInvestigationAdvBackgroundImagePath(const std::string& firleName);
  static std::string GetGuildEmblemFrameForegroundPath(int32_t frameId);
  static std::string GetGuildEmblemFrameBackgroundPath(int32_t frameId);
  static std::string GetGuildEmblemSymbolPath(int32_t symbolId);
  static std::string GetGuildChatStampPath(int32_t stampId);
  static std::string GetGuildExpIconPath();
  static std::string GetGuildPointIconPath();
  static std::string GetOpeningMovie();
  static std::string GetLoadingTipsData();

  // ---- 3D, battle effects, story scenes and scenarios ------------------------------------------

  // ---- 3D units and battle stages ------------------------------------------------------------
  // Variation ids name one costume; all costumes of a character (variation / 100) share one
  // model and its win, home-idle and tap motions.
  static std::string Get3dUnitModelPath(int32_t variationId);
  static std::string Get3dUnitPrefabPath(int32_t variationId);
  static std::string Get3dUnitFaceTexturePath(int32_t variationId, int32_t faceId);
  static std::string Get3dUnitEyebrowMaskTexturePath(int32_t variationId, int32_t faceId);
  static std::string Get3dUnitEyebrowTexturePath(int32_t variationId, int32_t texNumber);
  static std::string Get3dIngameStagePrefabPath(int32_t id);
  static std::string Get3dIngameStageEffectPrefabPath(int32_t id);
  static std::string Get3dBossWaveEffectPath();
  static std::string Get3dCharacterShadowmapPrefabPath();
  static std::string GetCircleShadowPrefabPath();

  // ---- timeline (playable) assets and shader parameter clips --------------------------------
  static std::string GetIngameOverdrivePlayableAssetPath(int32_t overdriveId);
  static std::string GetIngamePlayerAttackPlayableAssetPath(int32_t weaponType);
  static std::string GetIngameEnemyAttackPlayableAssetPath(int32_t weaponType);
  static std::string GetIngameEnemyEscapePlayableAssetPath(int32_t directionId);
  static std::string GetIngamePlayerSkillPlayableAssetPath(int32_t directionId);
  static std::string GetIngameEnemySkillPlayableAssetPath(int32_t directionId);
  static std::string GetCharacterWinMotionPlayableAssetPath(int32_t variationId);
  static std::string GetCharacterHomeIdleMotionPlayableAssetPath(int32_t variationId);
  static std::string GetCharacterTapMotionPlayableAssetPath(int32_t variationId);
  static std::string GetCharacterAwokeMotionPlayableAssetPath(int32_t deathType);
  static std::string GetCharacterDeathMotionPlayableAssetPath(int32_t deathType);
  static std::string GetCharacterWorldRaidTurnOverMotionPlayableAssetPath(int32_t type);
  static std::string GetReviveShaderParamClipPath(int32_t deathType);
  static std::string GetAbnormalDamageShaderParamClipPath(int32_t abnormalType);

  // ---- cursors, drops and battle effects ------------------------------------------------------
  static std::string GetLoopRotationCursorPrefab(bool isPlayer);
  static std::string GetLockedAnimationCursorPrefab(bool isPlayer);
  static std::string GetLoopRotationDisappearCursorPrefab(bool isPlayer);
  static std::string GetDropItemPrefabName(RarityColor rarity, bool isTreasureEffect);
  // The battle presentation's names for the same keys.
  static std::string GetDropItemTemplateName(RarityColor rarity, bool isTreasureEffect) {
    return GetDropItemPrefabName(rarity, isTreasureEffect);
  }
  static std::string GetOverDriveCutInFrontParticle();
  static std::string GetOverDriveCutInMiddleParticle();
  static std::string GetProvocationPrefab();
  static std::string GetProvocationTemplate() { return GetProvocationPrefab(); }
  static std::string GetStunEffectAnimPath();
  static std::string GetHealEffectAnimPath();
  static std::string GetMpRecoverEffectAnimPath();
  // An effect id and its variation, as the battle resource lists keep them; numbers after the
  // second are ignored. Fewer than two: an error on the console and "".
  static std::string Get3dOtherEffectPath(const std::vector<int32_t>& ids);
  static std::string Get3dOtherEffectPath(int32_t id, int32_t variationId);
  static std::string Get3dNormalEffectPath(int32_t id, int32_t variationId);
  static std::string Get3dSkillEffectPath(int32_t id, int32_t variationId);
  static std::string Get3dOverdriveEffectPath(int32_t id, int32_t variationId);
  static std::string Get3dHomeIdleEffectPath(int32_t id, int32_t variationId);
  static std::string Get3dMypageTapEffectPath(int32_t id, int32_t variationId);
  static std::string Get3dWinEffectPath(int32_t id, int32_t variationId);
  static std::string Get3dCommonEffectPath(int32_t id, int32_t variationId);

  // ---- story-scene player ---------------------------------------------------------------------
  static std::string GetAdvBackgroundImagePath(int32_t bgId, int32_t situationId);
  static std::string GetAdvMoviePath(int32_t id);
  static std::string GetAdvStillImagePath(int32_t id);
  static std::string GetAdvPictureImagePath(int32_t id);
  static std::string GetAdvSceneStartEffectPrefab(int32_t id);
  static std::string GetAdvChrBodyAnim(int32_t characterId, int32_t variationId, int32_t animationId);
  static std::string GetAdvChrEyeAnim(int32_t characterId, int32_t variationId, int32_t animationId);
  static std::string GetAdvChrMouthAnim(int32_t characterId, int32_t variationId, int32_t animationId);
  static std::string GetAdvChrPrefab(int32_t characterId, int32_t variationId);
  static std::string GetAdvChrPack(int32_t characterId, int32_t variationId);
  static std::string GetAdvEmotionPrefab(int32_t emotionId);
  static std::string GetAdvEffectPrefab(int32_t effectId);

  // ---- scenario files -------------------------------------------------------------------------
  static std::string GetMainStoryScenarioPath(int32_t partNo, int32_t chapterNo, int32_t storyNo, int32_t episodeNo,
                                              bool isAfterBattle);
  static std::string GetMarathonEventScenarioPath(int32_t eventId, int32_t storyNo, int32_t episodeNo, bool isAfterBattle);
  static std::string GetCharacterQuestScenarioPath(int32_t characterId, int32_t storyNo, int32_t episodeNo, bool isAfterBattle);
  static std::string GetMarathonEventScenarioProloguePath(int32_t eventId);
  static std::string GetMyPageCharacterScenarioPath(int32_t characterId);
  static std::string GetUnitStoryScenarioPath(int32_t variationId, int32_t episodeNo);
};

}  // namespace Ludra
