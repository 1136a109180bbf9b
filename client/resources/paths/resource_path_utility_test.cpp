#include "client/resources/paths/resource_path_utility.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

namespace Ludra {
namespace {

using R = ResourcePathUtility;

struct PathCase {
  const char* call;
  std::string path;
  const char* expect;
};

// One line per member kind; ids as the battle and story code pass them.
TEST(ResourcePaths3d, EveryMemberFillsItsPlaceholdersInOrder) {
  const PathCase cases[] = {
      {"Get3dUnitModelPath(100101)", R::Get3dUnitModelPath(100101), "3d/unit/model/md_1001"},
      {"Get3dUnitModelPath(100199)", R::Get3dUnitModelPath(100199), "3d/unit/model/md_1001"},
      {"Get3dUnitPrefabPath(100101)", R::Get3dUnitPrefabPath(100101), "3d/unit/prefab/un_100101"},
      {"Get3dUnitPrefabPath(100199)", R::Get3dUnitPrefabPath(100199), "3d/unit/prefab/un_100199"},
      {"Get3dUnitFaceTexturePath(100101, 3)", R::Get3dUnitFaceTexturePath(100101, 3), "3d/unit/face/un_100101_face_3"},
      {"Get3dUnitEyebrowMaskTexturePath(100101, 3)", R::Get3dUnitEyebrowMaskTexturePath(100101, 3), "3d/unit/face/un_100101_browmask_3"},
      {"Get3dUnitEyebrowTexturePath(100101, 2)", R::Get3dUnitEyebrowTexturePath(100101, 2), "3d/unit/face/un_100101_brow_2"},
      {"Get3dIngameStagePrefabPath(12)", R::Get3dIngameStagePrefabPath(12), "3d/stage/st_12"},
      {"Get3dIngameStageEffectPrefabPath(12)", R::Get3dIngameStageEffectPrefabPath(12), "3d/stage/st_12_effect"},
      {"Get3dBossWaveEffectPath()", R::Get3dBossWaveEffectPath(), "3d/effect/common/boss_wave"},
      {"Get3dCharacterShadowmapPrefabPath()", R::Get3dCharacterShadowmapPrefabPath(), "3d/shadow/shadowmap"},
      {"GetCircleShadowPrefabPath()", R::GetCircleShadowPrefabPath(), "3d/shadow/circle_shadow"},
      {"GetIngameOverdrivePlayableAssetPath(7)", R::GetIngameOverdrivePlayableAssetPath(7), "3d/timeline/overdrive/od_7"},
      {"GetIngamePlayerAttackPlayableAssetPath(2)", R::GetIngamePlayerAttackPlayableAssetPath(2), "3d/timeline/attack/player_2"},
      {"GetIngameEnemyAttackPlayableAssetPath(2)", R::GetIngameEnemyAttackPlayableAssetPath(2), "3d/timeline/attack/enemy_2"},
      {"GetIngameEnemyEscapePlayableAssetPath(1)", R::GetIngameEnemyEscapePlayableAssetPath(1), "3d/timeline/escape/enemy_1"},
      {"GetIngamePlayerSkillPlayableAssetPath(301)", R::GetIngamePlayerSkillPlayableAssetPath(301), "3d/timeline/skill/player_301"},
      {"GetIngameEnemySkillPlayableAssetPath(301)", R::GetIngameEnemySkillPlayableAssetPath(301), "3d/timeline/skill/enemy_301"},
      {"GetCharacterWinMotionPlayableAssetPath(100199)", R::GetCharacterWinMotionPlayableAssetPath(100199), "3d/timeline/motion/md_1001_win"},
      {"GetCharacterHomeIdleMotionPlayableAssetPath(100101)", R::GetCharacterHomeIdleMotionPlayableAssetPath(100101), "3d/timeline/motion/md_1001_home_idle"},
      {"GetCharacterTapMotionPlayableAssetPath(100101)", R::GetCharacterTapMotionPlayableAssetPath(100101), "3d/timeline/motion/md_1001_tap"},
      {"GetCharacterAwokeMotionPlayableAssetPath(1)", R::GetCharacterAwokeMotionPlayableAssetPath(1), "3d/timeline/motion/awoke_1"},
      {"GetCharacterDeathMotionPlayableAssetPath(2)", R::GetCharacterDeathMotionPlayableAssetPath(2), "3d/timeline/motion/death_2"},
      {"GetCharacterWorldRaidTurnOverMotionPlayableAssetPath(4)", R::GetCharacterWorldRaidTurnOverMotionPlayableAssetPath(4), "3d/timeline/motion/raid_turnover_4"},
      {"GetReviveShaderParamClipPath(2)", R::GetReviveShaderParamClipPath(2), "3d/shaderclip/revive_2"},
      {"GetAbnormalDamageShaderParamClipPath(5)", R::GetAbnormalDamageShaderParamClipPath(5), "3d/shaderclip/abnormal_5"},
      {"GetLoopRotationCursorPrefab(true)", R::GetLoopRotationCursorPrefab(true), "3d/cursor/loop_rotation_player"},
      {"GetLoopRotationCursorPrefab(false)", R::GetLoopRotationCursorPrefab(false), "3d/cursor/loop_rotation_enemy"},
      {"GetLockedAnimationCursorPrefab(false)", R::GetLockedAnimationCursorPrefab(false), "3d/cursor/locked_enemy"},
      {"GetLoopRotationDisappearCursorPrefab(true)", R::GetLoopRotationDisappearCursorPrefab(true), "3d/cursor/loop_rotation_disappear_player"},
      {"GetDropItemPrefabName(Gold, true)", R::GetDropItemPrefabName(RarityColor::Gold, true), "DropItem_Gold_Treasure"},
      {"GetDropItemPrefabName(Silver, false)", R::GetDropItemPrefabName(RarityColor::Silver, false), "DropItem_Silver_Normal"},
      {"GetDropItemPrefabName(Rainbow, false)", R::GetDropItemPrefabName(RarityColor::Rainbow, false), "DropItem_Rainbow_Normal"},
      {"GetDropItemPrefabName(None, true)", R::GetDropItemPrefabName(RarityColor::None, true), "DropItem_Treasure"},
      {"GetDropItemPrefabName(7, false)", R::GetDropItemPrefabName(static_cast<RarityColor>(7), false), "DropItem_Normal"},
      {"GetOverDriveCutInFrontParticle()", R::GetOverDriveCutInFrontParticle(), "3d/effect/overdrive/cutin_front"},
      {"GetStunEffectAnimPath()", R::GetStunEffectAnimPath(), "3d/effect/battle/stun"},
      {"Get3dOtherEffectPath({5, 2, 9})", R::Get3dOtherEffectPath(std::vector<int32_t>{5, 2, 9}), "3d/effect/other/ef_5_2"},
      {"Get3dNormalEffectPath(5, 100101)", R::Get3dNormalEffectPath(5, 100101), "3d/effect/normal/ef_5_100101"},
      {"Get3dSkillEffectPath(5, 100101)", R::Get3dSkillEffectPath(5, 100101), "3d/effect/skill/ef_5_100101"},
      {"Get3dOverdriveEffectPath(5, 100101)", R::Get3dOverdriveEffectPath(5, 100101), "3d/effect/overdrive/ef_5_100101"},
      {"Get3dHomeIdleEffectPath(5, 100101)", R::Get3dHomeIdleEffectPath(5, 100101), "3d/effect/home/idle_5_100101"},
      {"Get3dMypageTapEffectPath(5, 100101)", R::Get3dMypageTapEffectPath(5, 100101), "3d/effect/home/tap_5_100101"},
      {"Get3dWinEffectPath(5, 100101)", R::Get3dWinEffectPath(5, 100101), "3d/effect/win/ef_5_100101"},
      {"Get3dCommonEffectPath(5, 100101)", R::Get3dCommonEffectPath(5, 100101), "3d/effect/common/ef_5_100101"},
      {"GetAdvBackgroundImagePath(30, 2)", R::GetAdvBackgroundImagePath(30, 2), "adv/bg/bg_30_2"},
      {"GetAdvMoviePath(4)", R::GetAdvMoviePath(4), "adv/movie/mv_4"},
      {"GetAdvStillImagePath(4)", R::GetAdvStillImagePath(4), "adv/still/still_4"},
      {"GetAdvPictureImagePath(4)", R::GetAdvPictureImagePath(4), "adv/picture/pic_4"},
      {"GetAdvSceneStartEffectPrefab(4)", R::GetAdvSceneStartEffectPrefab(4), "adv/effect/scene_start_4"},
      {"GetAdvChrBodyAnim(1001, 100101, 3)", R::GetAdvChrBodyAnim(1001, 100101, 3), "adv/chr/1001/100101/body_3"},
      {"GetAdvChrEyeAnim(1001, 100101, 3)", R::GetAdvChrEyeAnim(1001, 100101, 3), "adv/chr/1001/100101/eye_3"},
      {"GetAdvChrMouthAnim(1001, 100101, 3)", R::GetAdvChrMouthAnim(1001, 100101, 3), "adv/chr/1001/100101/mouth_3"},
      {"GetAdvChrPrefab(1001, 100101)", R::GetAdvChrPrefab(1001, 100101), "adv/chr/1001/100101/chr"},
      {"GetAdvChrPack(1001, 100101)", R::GetAdvChrPack(1001, 100101), "adv/chr/1001/100101/pack"},
      {"GetAdvEmotionPrefab(8)", R::GetAdvEmotionPrefab(8), "adv/emotion/emo_8"},
      {"GetAdvEffectPrefab(8)", R::GetAdvEffectPrefab(8), "adv/effect/ef_8"},
      {"GetMainStoryScenarioPath(1, 2, 3, 4, false)", R::GetMainStoryScenarioPath(1, 2, 3, 4, false), "scenario/main/main_01_02_003_04_before"},
      {"GetMainStoryScenarioPath(1, 2, 3, 4, true)", R::GetMainStoryScenarioPath(1, 2, 3, 4, true), "scenario/main/main_01_02_003_04_after"},
      {"GetMarathonEventScenarioPath(25, 1, 3, true)", R::GetMarathonEventScenarioPath(25, 1, 3, true), "scenario/event/event_0025_01_03_after"},
      {"GetCharacterQuestScenarioPath(1001, 2, 1, false)", R::GetCharacterQuestScenarioPath(1001, 2, 1, false), "scenario/chara/chara_1001_02_01_before"},
      {"GetMarathonEventScenarioProloguePath(25)", R::GetMarathonEventScenarioProloguePath(25), "scenario/event/event_0025_prologue"},
      {"GetMyPageCharacterScenarioPath(12)", R::GetMyPageCharacterScenarioPath(12), "scenario/mypage/mypage_0012"},
      {"GetUnitStoryScenarioPath(100101, 2)", R::GetUnitStoryScenarioPath(100101, 2), "scenario/unit/unit_100101_2"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(c.path, c.expect) << c.call;
}

TEST(ResourcePaths3d, OtherEffectWithFewerThanTwoNumbersLogsOnceAndGivesEmpty) {
  engine::TestWorld w;
  EXPECT_EQ(R::Get3dOtherEffectPath(std::vector<int32_t>{5}), "");
  EXPECT_EQ(R::Get3dOtherEffectPath(std::vector<int32_t>{}), "");
  size_t errors = 0;
  for (const auto& e : w.logs())
    if (e.type == engine::LogType::Error && e.text.find("Get3dOtherEffectPath") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2u);
}

}  // namespace
}  // namespace Ludra
