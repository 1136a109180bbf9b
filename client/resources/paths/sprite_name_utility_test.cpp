/*
 * Pins down the names the utility gives for handled values, for values outside the handled set and
 * for combinations of flags. Plain numbers stand in for the enumerations, which the templates
 * allow. Where a fallback matters, the log is checked too: a test world collects the entries, and
 * they are cleared between groups so that each count covers only the calls since then.
 */
#include "client/resources/paths/sprite_name_utility.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

namespace Ludra {
namespace {

using S = SpriteNameUtility;

// Counts the logged errors whose text contains the fragment. The default empty fragment is found
// in every text, so it counts all errors.
size_t Errors(const engine::TestWorld& w, const std::string& fragment = "") {
  size_t n = 0;
  for (const auto& e : w.logs()) n += e.type == engine::LogType::Error && e.text.find(fragment) != std::string::npos;
  return n;
}

TEST(SpriteNames, RarityGroupsWriteTheirNumbers) {
  // Compares the edges of the groups: 1 and 3 share a name, 4 starts the next one, and 0 and 6 lie
  // just outside.
  EXPECT_EQ(S::GetRarityStarSpriteName(1), S::GetRarityStarSpriteName(3));
  EXPECT_NE(S::GetRarityStarSpriteName(3), S::GetRarityStarSpriteName(4));
  EXPECT_EQ(S::GetRarityStarSpriteName(0), "rarity_star_0");
  EXPECT_EQ(S::GetRarityStarSpriteName(6), "rarity_star_0");
  EXPECT_EQ(S::GetRarityStarSpriteName(5), "rarity_star_3");
  const std::pair<int, const char*> frames[] = {
      {1, "frame_equip_3"}, {3, "frame_equip_3"}, {4, "frame_equip_4"}, {5, "frame_equip_5"}, {6, "frame_equip_0"}};
  // Streams the rarity so that a failure tells which row of the table broke.
  for (auto [r, name] : frames) EXPECT_EQ(S::GetEquipFrameImage(r), name) << r;
  EXPECT_EQ(S::GetLimitBreakUseMaterialIcon(2), "limitbreak_material_low_1");
  EXPECT_EQ(S::GetLimitBreakUseMaterialIcon(5), "limitbreak_material_high_3");
  EXPECT_EQ(S::GetLimitBreakUseMaterialIcon(0), "");
  EXPECT_EQ(S::GetRarityFrameName(4), "frame_rarity_4");
  EXPECT_EQ(S::GetLimitBreakSpriteName(true, true), S::GetLimitBreakSpriteName(false, true));
  EXPECT_EQ(S::GetLimitBreakSpriteName(true, false), "limitbreak_1");
}

TEST(SpriteNames, FallbacksLogOnlyWhereTheyShould) {
  engine::TestWorld w;
  // Drops whatever the world logged while starting, so the exact counts below see only the
  // getters' errors.
  w.ClearLogs();
  const std::string fallback = S::GetUnitTypeSpriteName(6, false);
  // The fallback for 6 is compared with the name for 0, not with a literal. This second call must
  // not add a Strength error, since exactly one is expected.
  EXPECT_EQ(fallback, S::GetUnitTypeSpriteName(0, false));
  EXPECT_EQ(Errors(w, "Strength"), 1u);
  w.ClearLogs();
  EXPECT_EQ(S::GetUnitTypeSpriteName(0, true), S::GetUnitTypeSpriteName(3, true));
  EXPECT_EQ(S::GetUnitTypeLabelSpriteName(9), "unit_type_label_none");
  EXPECT_EQ(S::GetUnitTypeImageSpriteName(3), "unit_type_image_03");
  EXPECT_EQ(Errors(w), 0u);

  // The same role 0 is asked twice, first as enemy and then not; only the second may log.
  EXPECT_EQ(S::GetRoleTypeSpriteName(0, true), "role_enemy");
  EXPECT_EQ(Errors(w), 0u);
  EXPECT_EQ(S::GetRoleTypeSpriteName(0, false), "role_none");
  EXPECT_EQ(Errors(w, "None"), 1u);
  EXPECT_NE(S::GetDimensionalRoleTypeSpriteName(1, false), S::GetRoleTypeSpriteName(1, false));
  w.ClearLogs();
  EXPECT_EQ(S::GetSkillTypeSpriteName(2), "skill_type_none");
  EXPECT_EQ(Errors(w, "Overdrive"), 1u);
  w.ClearLogs();
  EXPECT_EQ(S::GetGachaTicket(9), "");
  // The leading space ties the match to the id as a separate word in the message.
  EXPECT_EQ(Errors(w, " 9"), 1u);
  EXPECT_EQ(S::GetGachaTicket(1), S::GetCopperTicket());
  w.ClearLogs();
  EXPECT_EQ(S::GetGuildMissionTypeIcon(4), "");
  EXPECT_EQ(S::GetVipRankLevel(0), "vip_rank_none");
  EXPECT_EQ(S::GetStatusParamSpriteName(0), "status_none");
  // Three calls with unhandled values, three errors: a fallback that stopped logging, or logged
  // twice, would change the sum.
  EXPECT_EQ(Errors(w), 3u);
  w.ClearLogs();
  EXPECT_EQ(S::GetInvestigationLightImage(7), "investigation_light_default");
  EXPECT_EQ(S::GetButtonFrameSpriteName(2), "");
  EXPECT_EQ(S::GetButtonFrameSpriteName(1), S::GetPositiveButtonSpriteName());
  EXPECT_EQ(Errors(w), 0u);
}

TEST(SpriteNames, ChoicesByFlagsAndKinds) {
  // Only zero means unlocked, so 2 and 1 must agree.
  EXPECT_EQ(S::GetLockButtonSpriteName(2), S::GetLockButtonSpriteName(1));
  EXPECT_NE(S::GetLockButtonSpriteName(0), S::GetLockButtonSpriteName(1));
  EXPECT_EQ(S::GetDisctountInfoSingleText(2), S::GetDisctountInfoSingleText(3));
  EXPECT_NE(S::GetDisctountInfoTitle(2), S::GetDisctountInfoTitle(3));
  EXPECT_EQ(S::GetSpriteContainerPath(45), "sprite_container/guild_point");
  EXPECT_EQ(S::GetSpriteContainerPath(2), "");
  // No battle first, then Normal against every other difficulty; unit or equipment rewards apart.
  struct Case {
    bool noBattle;
    int difficulty, itemType;
    const char* name;
  };
  // Difficulty 7 is unknown on purpose: it has to land on the hard background like 2 does. Item
  // types 2 and 3 carry the reward suffix, 1, 5 and 45 don't.
  const Case cases[] = {{true, 2, 2, "episode_bg_story_reward"},   {true, 1, 5, "episode_bg_story"},
                        {false, 1, 3, "episode_bg_normal_reward"}, {false, 1, 45, "episode_bg_normal"},
                        {false, 2, 2, "episode_bg_hard_reward"},   {false, 7, 1, "episode_bg_hard"}};
  for (const Case& c : cases) EXPECT_EQ(S::GetQuestEpisodeBG(c.noBattle, c.difficulty, c.itemType), c.name);
  EXPECT_EQ(S::GetLeftTabButtonSpriteName(true), S::GetLeftTabOnButtonSpriteName());
  EXPECT_EQ(S::GetDownloadNumberImage(12), "download_number_12");
}

}  // namespace
}  // namespace Ludra
