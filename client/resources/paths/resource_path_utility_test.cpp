/*
 * Checks the text that ResourcePathUtility returns for 3d, adv, scenario and 2d resources; nothing
 * is loaded from disk here. Two tests walk tables of calls with the exact path expected, and
 * another gathers many 2d paths in a set to catch two members giving the same text. The remaining
 * tests cover input that has no path, where an empty string and an error in the log are expected,
 * and the VIP paths, which depend on a replaceable query shared through the utility. A test that
 * reads the log creates its own TestWorld before making the calls, and the one that installs a
 * query must clear it again before it ends.
 */
#include "client/resources/paths/resource_path_utility.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/test_world.h"

namespace Ludra {
namespace {

using R = ResourcePathUtility;

// A row is filled by position: the label, the result of the call, then the expected text. The call
// runs while the table is being built, so every path in a table exists before the first
// comparison.
struct PathCase {
  // Written by hand to match the call beside it, and printed when the row fails; it has no part in
  // the comparison, so keep it in step when arguments change.
  const char* call;
  // Held as a std::string because the utility returns its result by value; the row must own the
  // text until the loop reads it. It also makes the comparison with the literal one of characters,
  // not of pointers.
  std::string path;
  const char* expect;
};

// One line per member kind; ids as the battle and story code pass them.
TEST(ResourcePaths3d, EveryMemberFillsItsPlaceholdersInOrder) {
  // Several rows come in pairs to fix which digits count. Units 100101 and 100199 share the model
  // md_1001, since the last two digits are dropped, while their prefabs keep the full id. Padding
  // differs by member: effect 302, 31 becomes 0302_31, the home idle effect pads 100101 to
  // 00100101, and main story 1, 2, 3, 4 becomes 01_02_003_04 with a three-digit third part. For
  // drop items, None and the unnamed value 7 both leave the colour out, giving DropItem_Treasure
  // or DropItem_Normal.
  const PathCase cases[] = {
      {"Get3dUnitModelPath(100101)", R::Get3dUnitModelPath(100101), "3d/unit/model/md_1001"},
      {"Get3dUnitModelPath(100199)", R::Get3dUnitModelPath(100199), "3d/unit/model/md_1001"},
      {"Get3dUnitPrefabPath(100101)", R::Get3dUnitPrefabPath(100101), "3d/unit/prefab/un_100101"},
      {"Get3dUnitPrefabPath(100199)", R::Get3dUnitPrefabPath(100199), "3d/unit/prefab/un_100199"},
      {"Get3dUnitFaceTexturePath(100101, 3)", R::Get3dUnitFaceTexturePath(100101, 3), "3d/unit/face/un_100101_face_3"},
      {"Get3dUnitEyebrowMaskTexturePath(100101, 3)", R::Get3dUnitEyebrowMaskTexturePath(100101, 3),
       "3d/unit/face/un_100101_browmask_3"},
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
      {"GetIngamePlayerSkillPlayableAssetPath(301)", R::GetIngamePlayerSkillPlayableAssetPath(301),
       "3d/timeline/skill/player_301"},
      {"GetIngameEnemySkillPlayableAssetPath(301)", R::GetIngameEnemySkillPlayableAssetPath(301), "3d/timeline/skill/enemy_301"},
      {"GetCharacterWinMotionPlayableAssetPath(100199)", R::GetCharacterWinMotionPlayableAssetPath(100199),
       "3d/timeline/motion/md_1001_win"},
      {"GetCharacterHomeIdleMotionPlayableAssetPath(100101)", R::GetCharacterHomeIdleMotionPlayableAssetPath(100101),
       "3d/timeline/motion/md_1001_home_idle"},
      {"GetCharacterTapMotionPlayableAssetPath(100101)", R::GetCharacterTapMotionPlayableAssetPath(100101),
       "3d/timeline/motion/md_1001_tap"},
      {"GetCharacterAwokeMotionPlayableAssetPath(1)", R::GetCharacterAwokeMotionPlayableAssetPath(1),
       "3d/timeline/motion/awoke_1"},
      {"GetCharacterDeathMotionPlayableAssetPath(2)", R::GetCharacterDeathMotionPlayableAssetPath(2),
       "3d/timeline/motion/death_2"},
      {"GetCharacterWorldRaidTurnOverMotionPlayableAssetPath(4)", R::GetCharacterWorldRaidTurnOverMotionPlayableAssetPath(4),
       "3d/timeline/motion/raid_turnover_4"},
      {"GetReviveShaderParamClipPath(2)", R::GetReviveShaderParamClipPath(2), "3d/shaderclip/revive_2"},
      {"GetAbnormalDamageShaderParamClipPath(5)", R::GetAbnormalDamageShaderParamClipPath(5), "3d/shaderclip/abnormal_5"},
      {"GetLoopRotationCursorPrefab(true)", R::GetLoopRotationCursorPrefab(true), "3d/cursor/loop_rotation_player"},
      {"GetLoopRotationCursorPrefab(false)", R::GetLoopRotationCursorPrefab(false), "3d/cursor/loop_rotation_enemy"},
      {"GetLockedAnimationCursorPrefab(false)", R::GetLockedAnimationCursorPrefab(false), "3d/cursor/locked_enemy"},
      {"GetLoopRotationDisappearCursorPrefab(true)", R::GetLoopRotationDisappearCursorPrefab(true),
       "3d/cursor/loop_rotation_disappear_player"},
      {"GetDropItemPrefabName(Gold, true)", R::GetDropItemPrefabName(RarityColor::Gold, true), "DropItem_Gold_Treasure"},
      {"GetDropItemPrefabName(Silver, false)", R::GetDropItemPrefabName(RarityColor::Silver, false), "DropItem_Silver_Normal"},
      {"GetDropItemPrefabName(Rainbow, false)", R::GetDropItemPrefabName(RarityColor::Rainbow, false), "DropItem_Rainbow_Normal"},
      {"GetDropItemPrefabName(None, true)", R::GetDropItemPrefabName(RarityColor::None, true), "DropItem_Treasure"},
      {"GetDropItemPrefabName(7, false)", R::GetDropItemPrefabName(static_cast<RarityColor>(7), false), "DropItem_Normal"},
      {"GetOverDriveCutInFrontParticle()", R::GetOverDriveCutInFrontParticle(), "3d/effect/overdrive/cutin_front"},
      {"GetStunEffectAnimPath()", R::GetStunEffectAnimPath(), "3d/effect/battle/stun"},
      {"Get3dOtherEffectPath({5, 2, 9})", R::Get3dOtherEffectPath(std::vector<int32_t>{5, 2, 9}),
       "3d/effect/other/prefab/eff_other_pre_0005_02"},
      {"Get3dOtherEffectPath(3, 0)", R::Get3dOtherEffectPath(3, 0), "3d/effect/other/prefab/eff_other_pre_0003_00"},
      {"Get3dNormalEffectPath(302, 31)", R::Get3dNormalEffectPath(302, 31), "3d/effect/normal/prefab/eff_normal_pre_0302_31"},
      {"Get3dSkillEffectPath(12, 3)", R::Get3dSkillEffectPath(12, 3), "3d/effect/skill/prefab/eff_skill_pre_0012_03"},
      {"Get3dOverdriveEffectPath(5, 1)", R::Get3dOverdriveEffectPath(5, 1), "3d/effect/overdrive/prefab/eff_od_pre_0005_01"},
      {"Get3dHomeIdleEffectPath(100101, 1)", R::Get3dHomeIdleEffectPath(100101, 1),
       "3d/effect/mypage_homeidle/prefab/eff_homeidle_pre_00100101_01"},
      {"Get3dMypageTapEffectPath(100101, 2)", R::Get3dMypageTapEffectPath(100101, 2),
       "3d/effect/mypage_tap/prefab/eff_tap_pre_00100101_02"},
      {"Get3dWinEffectPath(10010101, 0)", R::Get3dWinEffectPath(10010101, 0), "3d/effect/win/prefab/eff_win_pre_10010101_00"},
      {"Get3dCommonEffectPath(7, 12)", R::Get3dCommonEffectPath(7, 12), "3d/effect/common/prefab/eff_common_mod_0007_12"},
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
      {"GetMainStoryScenarioPath(1, 2, 3, 4, false)", R::GetMainStoryScenarioPath(1, 2, 3, 4, false),
       "scenario/main/main_01_02_003_04_before"},
      {"GetMainStoryScenarioPath(1, 2, 3, 4, true)", R::GetMainStoryScenarioPath(1, 2, 3, 4, true),
       "scenario/main/main_01_02_003_04_after"},
      {"GetMarathonEventScenarioPath(25, 1, 3, true)", R::GetMarathonEventScenarioPath(25, 1, 3, true),
       "scenario/event/event_0025_01_03_after"},
      {"GetCharacterQuestScenarioPath(1001, 2, 1, false)", R::GetCharacterQuestScenarioPath(1001, 2, 1, false),
       "scenario/chara/chara_1001_02_01_before"},
      {"GetMarathonEventScenarioProloguePath(25)", R::GetMarathonEventScenarioProloguePath(25),
       "scenario/event/event_0025_prologue"},
      {"GetMyPageCharacterScenarioPath(12)", R::GetMyPageCharacterScenarioPath(12), "scenario/mypage/mypage_0012"},
      {"GetUnitStoryScenarioPath(100101, 2)", R::GetUnitStoryScenarioPath(100101, 2), "scenario/unit/unit_100101_2"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row, each with
  // its call label.
  for (const PathCase& c : cases) EXPECT_EQ(c.path, c.expect) << c.call;
}

// The list form uses the first two numbers: {5, 2, 9} in the table above gives 0005_02 and the 9
// is ignored. With one number or none there is no path to build, so the result is empty and the
// error log is what tells the caller why.
TEST(ResourcePaths3d, OtherEffectWithFewerThanTwoNumbersLogsOnceAndGivesEmpty) {
  // Must exist before the calls, because the errors they write are read back through it below.
  engine::TestWorld w;
  EXPECT_EQ(R::Get3dOtherEffectPath(std::vector<int32_t>{5}), "");
  EXPECT_EQ(R::Get3dOtherEffectPath(std::vector<int32_t>{}), "");
  // Entries are filtered by type and by the member's name in the text, so an unrelated log line
  // from the world does not upset the count. Renaming the member in its message would bring the
  // count to zero.
  size_t errors = 0;
  for (const auto& e : w.logs())
    if (e.type == engine::LogType::Error && e.text.find("Get3dOtherEffectPath") != std::string::npos) ++errors;
  // One error for the list with a single number and one for the empty list; "once" in the test
  // name is meant per call.
  EXPECT_EQ(errors, 2u);
}

TEST(ResourcePaths2d, PlaceholdersFillInTheListedOrder) {
  // Two-argument rows use different values, such as 2 and 5, so that swapped placeholders would
  // show up as bg_mirror_5_2. A negative id keeps its sign, as in bg_-3, and GreatSuccess is
  // written as its number, 2. Members that take a name append it as it is, so an empty name leaves
  // just the folder with its closing slash and is not treated as an error.
  const PathCase cases[] = {
      {"GetCharacterImage(100101)", R::GetCharacterImage(100101), "2d/character/image/ch_100101"},
      {"GetBackgroundImagePath(-3)", R::GetBackgroundImagePath(-3), "2d/background/bg_-3"},
      {"GetQuestMirrorBackgroundPath(2, 5)", R::GetQuestMirrorBackgroundPath(2, 5), "2d/quest/mirror/bg_mirror_2_5"},
      {"GetSkillUpgradeMaterialIcon(3, 1)", R::GetSkillUpgradeMaterialIcon(3, 1),
       "2d/item/skill_upgrade/ic_skill_upgrade_role_3_1"},
      {"GetMyPageBackgroundTexturePath(4, 9)", R::GetMyPageBackgroundTexturePath(4, 9), "2d/mypage/background/bg_4_9"},
      {"GetOutGameEffectSuccessPrefabPath(GreatSuccess)", R::GetOutGameEffectSuccessPrefabPath(SuccessStatus::GreatSuccess),
       "prefab/effect/outgame/eff_success_2"},
      {"GetMyPageBannerPath(\"b_01\")", R::GetMyPageBannerPath("b_01"), "2d/mypage/banner/b_01"},
      {"GetMyPageBannerPath(\"\")", R::GetMyPageBannerPath(""), "2d/mypage/banner/"},
      {"GetShopPackPath(\"\")", R::GetShopPackPath(""), "2d/shop/pack/"},
      {"GetInvestigationLogoPath(\"logo_a\")", R::GetInvestigationLogoPath("logo_a"), "2d/investigation/logo/logo_a"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(c.path, c.expect) << c.call;
  // The call with a second number must not fall back to the one-number icon. These two lines
  // require a difference without fixing the text, so either path may be renamed freely as long as
  // they stay apart.
  EXPECT_NE(R::GetLimitbreakMaterialIcon(7), R::GetLimitbreakMaterialIcon(7, 1));
  EXPECT_NE(R::GetUpgradeMaterialIcon(7), R::GetUpgradeMaterialIcon(7, 1));
}

// Every member owns its own text: the same arguments never give two members the same path.
TEST(ResourcePaths2d, NoTwoMembersShareAPath) {
  // The same arguments go to every member, so a shared result can only come from shared text, not
  // from different ids. Where two numbers are taken, 7 and 11 differ from each other, and members
  // that take a string get "7", which prints just like the number 7. A new 2d member should be
  // added here, as the test knows nothing of members left off the list.
  const std::vector<std::string> paths = {
      R::GetCharacterImage(7),
      R::GetCharacterImageM(7),
      R::GetCharacterIcon(7),
      R::GetEquipIcon(7),
      R::GetEquipImage(7),
      R::GetUnitEffect(7),
      R::GetUpgradeMaterialIcon(7),
      R::GetUpgradeMaterialIcon(7, 11),
      R::GetSkillUpgradeMaterialIcon(7),
      R::GetSkillUpgradeMaterialIcon(7, 11),
      R::GetLimitbreakMaterialIcon(7),
      R::GetLimitbreakMaterialIcon(7, 11),
      R::GetSkillLimitbreakMaterialIcon(7),
      R::GetSkillLimitbreakMaterialIcon(7, 11),
      R::GetLimitBreakCrystalIcon(7),
      R::GetGachaTicketIcon(7),
      R::GetGachaEventTicketIcon(7),
      R::GetPlayerBoostItemIcon(7),
      R::GetStoneIcon(7),
      R::GetStaminaItemIcon(7),
      R::GetQuestUnlockKeyItemIcon(7),
      R::GetInvestigationSaveTimeItemIcon(7),
      R::GetExchangeTicketItemIcon(7),
      R::GetAchievementIconPath(7),
      R::GetEventPointItemIconPath(7),
      R::GetEventGachaTicketIconPath(7),
      R::GetMoneyIcon(),
      R::GetFriendPointIcon(),
      R::GetVipCard(7),
      R::GetVipBuy(7, 11),
      R::GetShopVipTrialAppealPath(),
      R::GetShopVipTrialCardPath(),
      R::GetBackgroundImagePath(7),
      R::GetBackgroundPrefabPath(7),
      R::GetQuestMirrorBackgroundPath(7, 11),
      R::GetQuestEpisodeTitleBackgroundPath(7, 11),
      R::GetQuestComingSoonBackgroundPath(),
      R::GetQuestStoryCommonBackgroundPath(),
      R::GetOutGameEffectUpgradePrefabPath(),
      R::GetOutGameEffectCharaLimitBreakPrefabPath(),
      R::GetOutGameEffectSkillLimitBreakPrefabPath(),
      R::GetOutGameEffectStrengthenLightPath(),
      R::GetOutGameEffectStrengthenGlowPath(),
      R::GetOutGameEffectStrengthenAbsorptionPath(),
      R::GetOutGameEffectLimitBreakStartPath(),
      R::GetOutGameEffectLimitBreakEndPath(),
      R::GetOutGameEffectSuccessPrefabPath(SuccessStatus::GreatSuccess),
      R::GetExtraQuestTopMarathonEventTitleBackgroundPath(7),
      R::GetExtraQuestTopMarathonEventHelpPath(7),
      R::GetExtraQuestTopCharacterQuestTitleBackgroundPath(),
      R::GetExtraQuestTopDailyQuestTitleBackgroundPath(),
      R::GetExtraQuestTopGuerrillaQuestTitleBackgroundPath(),
      R::GetExtraQuestTopTimeQuestTitleBackgroundPath(),
      R::GetExtraQuestTopReleaseQuestTitleBackgroundPath(),
      R::GetExtraQuestTopAdventQuestTitleBackgroundPath(7),
      R::GetExtraQuestMarathonEventTopBackgroundPath(7),
      R::GetExtraQuestMarathonEventStoryBackgroundPath(7),
      R::GetExtraQuestMarathonEventLogoPath(7),
      R::GetGachaLogoPath(7),
      R::GetGachaTopPath(7),
      R::GetGachaPerformanceMagicCirclePrefabPath(),
      R::GetGachaPerformanceResultPrefabPath(),
      R::GetRaidTopBannerPath("7"),
      R::GetMyPageBannerPath("7"),
      R::GetMyPageDropItemEffectPath(7),
      R::GetMyPageDropItemGetEffectPath(),
      R::GetMyPageBackgroundTexturePath(7, 11),
      R::GetMyPageBackgroundEffectPath(7),
      R::GetDailyShopBgPath(7),
      R::GetDailyShopPackPath(7),
      R::GetShopPackPath("7"),
      R::GetExchangeItemImage(7),
      R::GetExchangeBgImage(7),
      R::GetEventLoginBonusTitlePath(7),
      R::GetComebackLoginBonusTitlePath(),
      R::GetBeginnerLoginBonusTitlePath(),
      R::GetMultiStamp(7),
      R::GetInvestigationLogoPath("7"),
      R::GetInvestigationAdvBackgroundImagePath("7"),
      R::GetGuildEmblemFrameForegroundPath(7),
      R::GetGuildEmblemFrameBackgroundPath(7),
      R::GetGuildEmblemSymbolPath(7),
      R::GetGuildChatStampPath(7),
      R::GetGuildExpIconPath(),
      R::GetGuildPointIconPath(),
      R::GetOpeningMovie(),
      R::GetLoadingTipsData(),
  };
  // Holds the paths met so far; a set is enough because only the first repeat has to be noticed,
  // not its position.
  std::set<std::string> seen;
  for (const std::string& p : paths) {
    // Checked on its own because a single empty path would still be unique and pass the duplicate
    // check below.
    EXPECT_FALSE(p.empty());
    // insert returns a pair whose second part is false when the text was already there. The
    // message prints the shared path, not the member, so look up that text in the utility to find
    // both owners.
    EXPECT_TRUE(seen.insert(p).second) << p;
  }
}

// The argument is text but is read as a 32-bit number and then printed again, so the path depends
// on the value and not on how it was typed.
TEST(ResourcePaths2d, RaidBannerReadsAWholeNumberOrLogsAndGivesEmpty) {
  engine::TestWorld w;
  const std::string twelve = R::GetRaidTopBannerPath("12");
  EXPECT_EQ(twelve, "2d/raid/top/raid_banner_12");
  // A leading zero, a space on either side and a plus sign all read as 12, so the four spellings
  // must give exactly the path of "12" and not carry their extra characters into it.
  for (const char* same : {"012", " 12", "12 ", "+12"}) EXPECT_EQ(R::GetRaidTopBannerPath(same), twelve) << same;
  EXPECT_EQ(R::GetRaidTopBannerPath("-4"), "2d/raid/top/raid_banner_-4");
  // Drops whatever the accepted spellings may have logged, so the count below belongs to the
  // rejected ones alone.
  w.ClearLogs();
  // The number has to fill the whole text: "12a" is refused, not cut to 12, and neither a
  // thousands comma nor a decimal point is accepted. 2147483648 is one more than the largest
  // int32_t, 2147483647, so it checks that overflow is refused instead of wrapping to a negative
  // id.
  const char* bad[] = {"abc", "", "12a", "1,200", "2147483648", "1.5"};
  for (const char* b : bad) EXPECT_EQ(R::GetRaidTopBannerPath(b), "") << b;
  size_t errors = 0;
  // The comparison adds 1 for an error and 0 for any other entry. No text is matched here, so an
  // error from any source would be counted.
  for (const auto& e : w.logs()) errors += e.type == engine::LogType::Error;
  // The expected count follows the array, so a further bad input needs no other change.
  EXPECT_EQ(errors, std::size(bad));
}

// The VIP members ask the query on each call, so the same rank can give a different path once the
// opening has happened. The query is shared by the whole test program, which is why this test has
// to put it back.
TEST(ResourcePaths2d, VipCardFollowsTheVip170Opening) {
  bool open = false;
  // The lambda captures open by reference, so changing the variable later changes the answer
  // without installing the query again.
  R::Vip170OpenQuery() = [&] { return open; };
  // Taken while the query answers false, as the reference for the comparisons that follow.
  const std::string before = R::GetVipCard(3), buyBefore = R::GetVipBuy(3, 2);
  // From here on the installed query answers true. If the utility kept the first answer, the two
  // EXPECT_NE checks below would fail.
  open = true;
  EXPECT_NE(R::GetVipCard(3), before);
  EXPECT_NE(R::GetVipBuy(3, 2), buyBefore);
  EXPECT_EQ(R::GetVipBuy(3, 2), "2d/vip/buy170/vip_buy_3_2");
  // Must happen before open goes out of scope, since the stored lambda refers to it and a later
  // VIP call in another test would read a dead variable. The checks above are EXPECT and not
  // ASSERT, so a failed one still reaches this line.
  R::Vip170OpenQuery() = nullptr;
  // With no query installed the card must match the closed state, so null counts as not open and
  // does not have to be guarded against by callers.
  EXPECT_EQ(R::GetVipCard(3), before);
}

}  // namespace
}  // namespace Ludra
