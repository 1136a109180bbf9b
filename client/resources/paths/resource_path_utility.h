#pragma once
// Asset paths by id, in one place: every result is an asset path for the resource manager. The
// class has no state; each member owns its stored texts. The 3D, battle-effect, story-scene and
// scenario members live in resource_path_utility_3d.cpp; further groups of members (2D images
// and icons) join the same class in files of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "client/resources/paths/rarity_color.h"

namespace Ludra {

class ResourcePathUtility {
 public:
  ResourcePathUtility() = delete;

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
  static std::string GetOverDriveCutInFrontParticle();
  static std::string GetOverDriveCutInMiddleParticle();
  static std::string GetProvocationPrefab();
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
  static std::string GetCharacterQuestScenarioPath(int32_t characterId, int32_t storyNo, int32_t episodeNo,
                                                   bool isAfterBattle);
  static std::string GetMarathonEventScenarioProloguePath(int32_t eventId);
  static std::string GetMyPageCharacterScenarioPath(int32_t characterId);
  static std::string GetUnitStoryScenarioPath(int32_t variationId, int32_t episodeNo);
};

}  // namespace Ludra
