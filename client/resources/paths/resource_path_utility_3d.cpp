// The 3D, battle-effect, story-scene and scenario members of ResourcePathUtility.
#include "client/core/log/debug_log.h"
#include "client/core/util/string_format.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {

namespace {

using Zel::Common::FormatArg;
using Zel::Common::StringFormatUtility;

std::string Fmt3d(const char* format, const std::vector<FormatArg>& args) { return StringFormatUtility::Fmt(format, args); }

// A character's model id: its variation id without the last two digits.
int32_t ModelIdOf(int32_t variationId) { return variationId / 100; }

// Scenario numbers as their asset names write them.
std::string Num(const char* numberFormat, int32_t n) { return Fmt3d(numberFormat, {n}); }
constexpr const char* kAfterBattle = "_after";
constexpr const char* kBeforeBattle = "_before";
const char* Ending(bool isAfterBattle) { return isAfterBattle ? kAfterBattle : kBeforeBattle; }

}  // namespace

// ---- 3D units and battle stages --------------------------------------------------------------

std::string ResourcePathUtility::Get3dUnitModelPath(int32_t v) { return Fmt3d("3d/unit/model/md_{0}", {ModelIdOf(v)}); }
std::string ResourcePathUtility::Get3dUnitPrefabPath(int32_t v) { return Fmt3d("3d/unit/prefab/un_{0}", {v}); }
std::string ResourcePathUtility::Get3dUnitFaceTexturePath(int32_t v, int32_t face) {
  return Fmt3d("3d/unit/face/un_{0}_face_{1}", {v, face});
}
std::string ResourcePathUtility::Get3dUnitEyebrowMaskTexturePath(int32_t v, int32_t face) {
  return Fmt3d("3d/unit/face/un_{0}_browmask_{1}", {v, face});
}
std::string ResourcePathUtility::Get3dUnitEyebrowTexturePath(int32_t v, int32_t tex) {
  return Fmt3d("3d/unit/face/un_{0}_brow_{1}", {v, tex});
}
std::string ResourcePathUtility::Get3dIngameStagePrefabPath(int32_t id) { return Fmt3d("3d/stage/st_{0}", {id}); }
std::string ResourcePathUtility::Get3dIngameStageEffectPrefabPath(int32_t id) { return Fmt3d("3d/stage/st_{0}_effect", {id}); }
std::string ResourcePathUtility::Get3dBossWaveEffectPath() { return "3d/effect/common/boss_wave"; }
std::string ResourcePathUtility::Get3dCharacterShadowmapPrefabPath() { return Fmt3d("3d/shadow/shadowmap", {}); }
std::string ResourcePathUtility::GetCircleShadowPrefabPath() { return "3d/shadow/circle_shadow"; }

// ---- timeline assets and shader parameter clips ---------------------------------------------

std::string ResourcePathUtility::GetIngameOverdrivePlayableAssetPath(int32_t id) {
  return Fmt3d("3d/timeline/overdrive/od_{0}", {id});
}
std::string ResourcePathUtility::GetIngamePlayerAttackPlayableAssetPath(int32_t w) {
  return Fmt3d("3d/timeline/attack/player_{0}", {w});
}
std::string ResourcePathUtility::GetIngameEnemyAttackPlayableAssetPath(int32_t w) {
  return Fmt3d("3d/timeline/attack/enemy_{0}", {w});
}
std::string ResourcePathUtility::GetIngameEnemyEscapePlayableAssetPath(int32_t d) {
  return Fmt3d("3d/timeline/escape/enemy_{0}", {d});
}
std::string ResourcePathUtility::GetIngamePlayerSkillPlayableAssetPath(int32_t d) {
  return Fmt3d("3d/timeline/skill/player_{0}", {d});
}
std::string ResourcePathUtility::GetIngameEnemySkillPlayableAssetPath(int32_t d) {
  return Fmt3d("3d/timeline/skill/enemy_{0}", {d});
}
std::string ResourcePathUtility::GetCharacterWinMotionPlayableAssetPath(int32_t v) {
  return Fmt3d("3d/timeline/motion/md_{0}_win", {ModelIdOf(v)});
}
std::string ResourcePathUtility::GetCharacterHomeIdleMotionPlayableAssetPath(int32_t v) {
  return Fmt3d("3d/timeline/motion/md_{0}_home_idle", {ModelIdOf(v)});
}
std::string ResourcePathUtility::GetCharacterTapMotionPlayableAssetPath(int32_t v) {
  return Fmt3d("3d/timeline/motion/md_{0}_tap", {ModelIdOf(v)});
}
std::string ResourcePathUtility::GetCharacterAwokeMotionPlayableAssetPath(int32_t t) {
  return Fmt3d("3d/timeline/motion/awoke_{0}", {t});
}
std::string ResourcePathUtility::GetCharacterDeathMotionPlayableAssetPath(int32_t t) {
  return Fmt3d("3d/timeline/motion/death_{0}", {t});
}
std::string ResourcePathUtility::GetCharacterWorldRaidTurnOverMotionPlayableAssetPath(int32_t t) {
  return Fmt3d("3d/timeline/motion/raid_turnover_{0}", {t});
}
std::string ResourcePathUtility::GetReviveShaderParamClipPath(int32_t t) { return Fmt3d("3d/shaderclip/revive_{0}", {t}); }
std::string ResourcePathUtility::GetAbnormalDamageShaderParamClipPath(int32_t t) {
  return Fmt3d("3d/shaderclip/abnormal_{0}", {t});
}

// ---- cursors, drops and battle effects --------------------------------------------------------

std::string ResourcePathUtility::GetLoopRotationCursorPrefab(bool p) {
  return p ? "3d/cursor/loop_rotation_player" : "3d/cursor/loop_rotation_enemy";
}
std::string ResourcePathUtility::GetLockedAnimationCursorPrefab(bool p) {
  return p ? "3d/cursor/locked_player" : "3d/cursor/locked_enemy";
}
std::string ResourcePathUtility::GetLoopRotationDisappearCursorPrefab(bool p) {
  return p ? "3d/cursor/loop_rotation_disappear_player" : "3d/cursor/loop_rotation_disappear_enemy";
}
std::string ResourcePathUtility::GetDropItemPrefabName(RarityColor rarity, bool isTreasureEffect) {
  std::string name = "DropItem";
  switch (rarity) {
    case RarityColor::Silver: name += "_Silver"; break;
    case RarityColor::Gold: name += "_Gold"; break;
    case RarityColor::Rainbow: name += "_Rainbow"; break;
    default: break;
  }
  return name + (isTreasureEffect ? "_Treasure" : "_Normal");
}
std::string ResourcePathUtility::GetOverDriveCutInFrontParticle() { return "3d/effect/overdrive/cutin_front"; }
std::string ResourcePathUtility::GetOverDriveCutInMiddleParticle() { return "3d/effect/overdrive/cutin_middle"; }
std::string ResourcePathUtility::GetProvocationPrefab() { return "3d/effect/battle/provocation"; }
std::string ResourcePathUtility::GetStunEffectAnimPath() { return "3d/effect/battle/stun"; }
std::string ResourcePathUtility::GetHealEffectAnimPath() { return "3d/effect/battle/heal"; }
std::string ResourcePathUtility::GetMpRecoverEffectAnimPath() { return "3d/effect/battle/mp_recover"; }
std::string ResourcePathUtility::Get3dOtherEffectPath(const std::vector<int32_t>& ids) {
  if (ids.size() < 2) {
    Zel::Common::DebugLog::LogError("ResourcePathUtility.Get3dOtherEffectPath: an effect needs its id and its variation");
    return "";
  }
  return Get3dOtherEffectPath(ids[0], ids[1]);
}
// The character effects' key formats: {0} the effect id, {1} the variation, with fixed digit
// counts. The effect presenter formats the same texts, so what is downloaded is what loads.
std::string ResourcePathUtility::Get3dOtherEffectPath(int32_t id, int32_t v) {
  return Fmt3d("3d/effect/other/prefab/eff_other_pre_{0:D4}_{1:D2}", {id, v});
}
std::string ResourcePathUtility::Get3dNormalEffectPath(int32_t id, int32_t v) {
  return Fmt3d("3d/effect/normal/prefab/eff_normal_pre_{0:D4}_{1:D2}", {id, v});
}
std::string ResourcePathUtility::Get3dSkillEffectPath(int32_t id, int32_t v) {
  return Fmt3d("3d/effect/skill/prefab/eff_skill_pre_{0:D4}_{1:D2}", {id, v});
}
std::string ResourcePathUtility::Get3dOverdriveEffectPath(int32_t id, int32_t v) {
  return Fmt3d("3d/effect/overdrive/prefab/eff_od_pre_{0:D4}_{1:D2}", {id, v});
}
std::string ResourcePathUtility::Get3dHomeIdleEffectPath(int32_t id, int32_t v) {
  return Fmt3d("3d/effect/mypage_homeidle/prefab/eff_homeidle_pre_{0:D8}_{1:D2}", {id, v});
}
std::string ResourcePathUtility::Get3dMypageTapEffectPath(int32_t id, int32_t v) {
  return Fmt3d("3d/effect/mypage_tap/prefab/eff_tap_pre_{0:D8}_{1:D2}", {id, v});
}
std::string ResourcePathUtility::Get3dWinEffectPath(int32_t id, int32_t v) {
  return Fmt3d("3d/effect/win/prefab/eff_win_pre_{0:D8}_{1:D2}", {id, v});
}
std::string ResourcePathUtility::Get3dCommonEffectPath(int32_t id, int32_t v) {
  return Fmt3d("3d/effect/common/prefab/eff_common_mod_{0:D4}_{1:D2}", {id, v});
}

// ---- story-scene player -------------------------------------------------------------------------

std::string ResourcePathUtility::GetAdvBackgroundImagePath(int32_t bg, int32_t s) { return Fmt3d("adv/bg/bg_{0}_{1}", {bg, s}); }
std::string ResourcePathUtility::GetAdvMoviePath(int32_t id) { return Fmt3d("adv/movie/mv_{0}", {id}); }
std::string ResourcePathUtility::GetAdvStillImagePath(int32_t id) { return Fmt3d("adv/still/still_{0}", {id}); }
std::string ResourcePathUtility::GetAdvPictureImagePath(int32_t id) { return Fmt3d("adv/picture/pic_{0}", {id}); }
std::string ResourcePathUtility::GetAdvSceneStartEffectPrefab(int32_t id) { return Fmt3d("adv/effect/scene_start_{0}", {id}); }
std::string ResourcePathUtility::GetAdvChrBodyAnim(int32_t c, int32_t v, int32_t a) {
  return Fmt3d("adv/chr/{0}/{1}/body_{2}", {c, v, a});
}
std::string ResourcePathUtility::GetAdvChrEyeAnim(int32_t c, int32_t v, int32_t a) {
  return Fmt3d("adv/chr/{0}/{1}/eye_{2}", {c, v, a});
}
std::string ResourcePathUtility::GetAdvChrMouthAnim(int32_t c, int32_t v, int32_t a) {
  return Fmt3d("adv/chr/{0}/{1}/mouth_{2}", {c, v, a});
}
std::string ResourcePathUtility::GetAdvChrPrefab(int32_t c, int32_t v) { return Fmt3d("adv/chr/{0}/{1}/chr", {c, v}); }
std::string ResourcePathUtility::GetAdvChrPack(int32_t c, int32_t v) { return Fmt3d("adv/chr/{0}/{1}/pack", {c, v}); }
std::string ResourcePathUtility::GetAdvEmotionPrefab(int32_t id) { return Fmt3d("adv/emotion/emo_{0}", {id}); }
std::string ResourcePathUtility::GetAdvEffectPrefab(int32_t id) { return Fmt3d("adv/effect/ef_{0}", {id}); }

// ---- scenario files -------------------------------------------------------------------------------

std::string ResourcePathUtility::GetMainStoryScenarioPath(int32_t part, int32_t chapter, int32_t story, int32_t episode,
                                                          bool after) {
  return Fmt3d("scenario/main/main_{0}_{1}_{2}_{3}{4}",
               {Num("{0:00}", part), Num("{0:00}", chapter), Num("{0:000}", story), Num("{0:00}", episode), Ending(after)});
}
std::string ResourcePathUtility::GetMarathonEventScenarioPath(int32_t eventId, int32_t story, int32_t episode, bool after) {
  return Fmt3d("scenario/event/event_{0}_{1}_{2}{3}",
               {Num("{0:0000}", eventId), Num("{0:00}", story), Num("{0:00}", episode), Ending(after)});
}
std::string ResourcePathUtility::GetCharacterQuestScenarioPath(int32_t characterId, int32_t story, int32_t episode, bool after) {
  return Fmt3d("scenario/chara/chara_{0}_{1}_{2}{3}",
               {Num("{0:0000}", characterId), Num("{0:00}", story), Num("{0:00}", episode), Ending(after)});
}
std::string ResourcePathUtility::GetMarathonEventScenarioProloguePath(int32_t eventId) {
  return Fmt3d("scenario/event/event_{0}_prologue", {Num("{0:0000}", eventId)});
}
std::string ResourcePathUtility::GetMyPageCharacterScenarioPath(int32_t characterId) {
  return Fmt3d("scenario/mypage/mypage_{0}", {Num("{0:0000}", characterId)});
}
std::string ResourcePathUtility::GetUnitStoryScenarioPath(int32_t v, int32_t episode) {
  return Fmt3d("scenario/unit/unit_{0}_{1}", {v, episode});
}

}  // namespace Ludra
