/*
 * Checks the direction data a command's cut scene is played from: its starting values, the views
 * worked out from the user, targets and side, and those read from the attached command result. The
 * later tests cover the static side mappings, which need no data object. Tests that expect a
 * logged error make an engine::TestWorld before the call, because they look for the entry in its
 * logs(). No state passes between tests, but inside one the later expectations build on the
 * setters called before them.
 */
#include <gtest/gtest.h>

#include "client/battle/presentation/directions/command_direction_utility.h"
#include "client/battle/presentation/models/in_game_command_direction_data.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

using Side = Presentation::UnitSideType;

// A counter hit with nothing but its charge level set, since the level is what the result views
// are tested on.
DamageDetailPtr CounterDamage(int32_t level) {
  auto d = std::make_shared<OneDamageDetailData>();
  d->ElementChargeCounterLevel = level;
  return d;
}

// The two target views differ when there are no targets: the plain one answers -1, the one without
// the user answers 0, so a 0 from the latter doesn't prove that place 0 is targeted.
TEST(BattlePresentationCommandResult, NewDirectionDataStartsWithoutUserOrTargets) {
  InGameCommandDirectionData data;
  EXPECT_EQ(data.UseUnitIndex(), -1);
  EXPECT_EQ(data.ProtecteeIndex, 0);
  EXPECT_EQ(data.UseUnitSideType(), Side::None);
  EXPECT_EQ(data.TargetUnitSideType(), Side::None);
  EXPECT_TRUE(data.TargetUnitIndexList().empty());
  EXPECT_TRUE(data.MultiStageDamageParamList().empty());
  EXPECT_TRUE(data.IsFaceEachOtherSkillDirection());
  EXPECT_FALSE(data.IsImmovablePositionWhenCommandDirection());
  EXPECT_FALSE(data.IsRotateOnlyPartsWhenCommandDirection());
  EXPECT_FALSE(data.IsBarrierEffectDirection());
  EXPECT_EQ(data.TargetUnitCurrentIndex(), -1);
  EXPECT_EQ(data.TargetUnitCurrentIndexWithoutUser(), 0);
  // Without a command result the result views answer "nothing happened".
  EXPECT_FALSE(data.IsElementChargeCountered());
  EXPECT_FALSE(data.IsElementBursted());
  EXPECT_EQ(data.ElementChargeCounterLevel(), 0);
  EXPECT_TRUE(data.ElementChargeCounterDamageDetaiList().empty());
}

TEST(BattlePresentationCommandResult, TargetViewsSkipTheUserAndKnowWholeSides) {
  InGameCommandDirectionData data;
  data.SetUseUnitIndex(2);
  data.SetTargetUnitIndexList({2});
  EXPECT_EQ(data.TargetUnitCurrentIndex(), 2);
  EXPECT_EQ(data.TargetUnitCurrentIndexWithoutUser(), 0);  // only the user itself
  // The user (2) comes first here, so the view must step past it to 3, the next entry in list
  // order and not the lowest index.
  data.SetTargetUnitIndexList({2, 3, 1});
  EXPECT_EQ(data.TargetUnitCurrentIndexWithoutUser(), 3);

  struct Case {
    Side side;
    bool character;
  };
  for (Case c : {Case{Side::None, true}, Case{Side::Player, true}, Case{Side::Enemy, true}, Case{Side::PlayerAll, false},
                 Case{Side::EnemyAll, false}}) {
    data.SetTargetUnitSideType(c.side);
    EXPECT_EQ(data.IsTargetIsCharacter(), c.character) << static_cast<int>(c.side);
  }
  // The list is still {2, 3, 1} from above; changing the side doesn't touch it.
  data.SetTargetUnitSideType(Side::EnemyAll);
  EXPECT_EQ(data.TargetUnitCurrentIndex(), 2);  // a whole-side action still names its first index
}

TEST(BattlePresentationCommandResult, ResultViewsReadTheCommandResult) {
  auto result = std::make_shared<InGameOneCommandResultData>();
  InGameCommandDirectionData data;
  data.SetOneCommandResultData(result);
  EXPECT_EQ(data.ElementChargeCounterLevel(), 0);  // empty counter list
  // The result is changed after it was handed over: the data shares the object, so its views must
  // follow later changes and not a snapshot.
  result->ElementChargeCounterd = true;
  result->ElementChargeCounterDamageList = {CounterDamage(1), CounterDamage(3), CounterDamage(2)};
  EXPECT_TRUE(data.IsElementChargeCountered());
  // The highest level sits in the middle of 1, 3, 2, so taking the first or the last entry would
  // fail here.
  EXPECT_EQ(data.ElementChargeCounterLevel(), 3);
  EXPECT_EQ(data.ElementChargeCounterDamageDetaiList().size(), 3u);
  EXPECT_EQ(data.ElementChargeCounterKind(), SkillEnum::ElementChargeKind::None);  // a normal attack has no skill
}

TEST(BattlePresentationCommandResult, WholeSideIndicesMapToWholeSides) {
  engine::TestWorld world;
  EXPECT_EQ(InGameCommandDirectionData::GetAllRangeByUnitIndex(8), Side::PlayerAll);
  EXPECT_EQ(InGameCommandDirectionData::GetAllRangeByUnitIndex(9), Side::EnemyAll);
  EXPECT_EQ(InGameCommandDirectionData::GetAllRangeByUnitIndex(-1), Side::None);
  EXPECT_EQ(InGameCommandDirectionData::GetAllRangeByUnitIndex(3), Side::None);
  size_t errors = 0;
  // Entries are matched by function name so that unrelated logging can't upset the count. Two are
  // expected from the four calls, as many as the indices that map to no side (-1 and 3).
  for (const auto& l : world.logs())
    if (l.text.find("GetAllRangeByUnitIndex") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2u);
}

TEST(BattlePresentationCommandResult, SideConversions) {
  using T = SkillEnum::Target;
  struct Case {
    T target;
    UnitSide own, expected;
  };
  for (Case c :
       {Case{T::Ally, UnitSide::Player, UnitSide::Player}, Case{T::MySelf, UnitSide::Enemy, UnitSide::Enemy},
        Case{T::Buddy, UnitSide::Player, UnitSide::Player}, Case{T::Enemy, UnitSide::Player, UnitSide::Enemy},
        Case{T::Enemy, UnitSide::Enemy, UnitSide::Player}, Case{T::MySelf_CanSuicide, UnitSide::Player, UnitSide::Enemy}}) {
    EXPECT_EQ(CommandDirectionUtility::GetTargetUnitSideTypeFromSkill(c.target, c.own), c.expected) << static_cast<int>(c.target);
  }
  EXPECT_EQ(CommandDirectionUtility::GetUnitSideTypeByTargetCount(false, UnitSide::Enemy), Side::Enemy);
  // Compared as a number to pin the value of the whole enemy side itself, not just its name.
  EXPECT_EQ(static_cast<int>(CommandDirectionUtility::GetUnitSideTypeByTargetCount(true, UnitSide::Enemy)), 4);
  EXPECT_EQ(CommandDirectionUtility::GetUnitSideTypeByTargetCount(false, UnitSide::Player), Side::Player);
  EXPECT_EQ(CommandDirectionUtility::GetUnitSideTypeByTargetCount(true, UnitSide::Player), Side::PlayerAll);
  engine::TestWorld world;
  // 7 is neither side, so the fallback applies: it answers the single Player side even though a
  // multi-target action was asked for, and leaves a log entry.
  EXPECT_EQ(CommandDirectionUtility::GetUnitSideTypeByTargetCount(true, static_cast<UnitSide>(7)), Side::Player);
  EXPECT_FALSE(world.logs().empty());
  EXPECT_EQ(CommandDirectionUtility::InvertedUnitSideType(UnitSide::Player), UnitSide::Enemy);
  EXPECT_EQ(CommandDirectionUtility::InvertedUnitSideType(UnitSide::Enemy), UnitSide::Player);
}

}  // namespace
}  // namespace Ludra
