/*
 * Checks the constant tables against literal values, so an edit to a formula, bound or list shows
 * up as a failure. The first test covers the hit factors, including differences beyond both ends.
 * The second samples tribe names, text heights, side checks, skill lists and one bar colour.
 */
#include "client/battle/rules/battle_constants.h"

#include <gtest/gtest.h>

using namespace Ludra;

TEST(BattleRulesConstants, HitAndAvoidTableMatchesItsFractionsAndClamps) {
  // The factors as the table lists them (float literals).
  const std::pair<int32_t, float> rows[] = {
      {-10, 0.42105263f}, {-9, 0.44444445f}, {-8, 0.47058824f}, {-7, 0.5f}, {-6, 0.53333336f}, {-5, 0.5714286f},
      {-4, 0.61538464f},  {-3, 0.6666667f},  {-2, 0.72727275f}, {-1, 0.8f}, {0, 1.0f},         {1, 1.1111112f},
      {2, 1.3333334f},    {3, 1.5555556f},   {4, 1.7777778f},   {5, 2.0f},  {6, 2.2222223f},   {7, 2.4444444f},
      {8, 2.6666667f},    {9, 2.8888888f},   {10, 3.1111112f}};
  // Ten negative keys, zero and ten positive ones. The loop below would not notice surplus
  // entries, but this count does.
  EXPECT_EQ(BattleLimitConstants::HitAndAvoidRateTable().size(), 21u);
  // The comparison is exact, so a change in how the factors are rounded can fail here.
  for (auto [d, f] : rows) EXPECT_EQ(BattleLimitConstants::HitAndAvoidRateTable().at(d), f) << d;
  EXPECT_EQ(BattleLimitConstants::HitAndAvoidRate(25), 3.1111112f);
  EXPECT_EQ(BattleLimitConstants::HitAndAvoidRate(-25), 0.42105263f);
}

TEST(BattleRulesConstants, TribesSidesAndTables) {
  EXPECT_EQ(BattleLimitConstants::GetTribeName(0), "");
  // 14 is the first value past the last tribe.
  EXPECT_EQ(BattleLimitConstants::GetTribeName(14), "");
  EXPECT_EQ(BattleLimitConstants::GetEnemyDamageTextOffsetY(3), 1.5f);
  EXPECT_EQ(BattleLimitConstants::GetEnemyDamageTextOffsetY(2), 1.0f);
  using S = Presentation::UnitSideType;
  // None must fail both side checks.
  EXPECT_FALSE(UnitSideTypeExtensions::IsPlayerSide(S::None));
  EXPECT_FALSE(UnitSideTypeExtensions::IsEnemySide(S::None));
  EXPECT_TRUE(UnitSideTypeExtensions::IsPlayerSide(S::PlayerAll));
  EXPECT_TRUE(UnitSideTypeExtensions::IsEnemySide(S::EnemyAll));
  EXPECT_FALSE(UnitSideTypeExtensions::IsEnemySide(S::Player));
  EXPECT_EQ(SkillConstants::SkillTypeList().size(), 5u);
  EXPECT_EQ(SkillConstants::SkillTypeList()[3], SkillEnum::SkillType::Passive);
  EXPECT_EQ(SkillConstants::DispelExcludeBuffList().size(), 7u);
  EXPECT_EQ(BattleLimitConstants::SpBarColorDic().at(1), (BattleLimitConstants::Rgba{229, 120, 11, 255}));
}
