/*
 * Checks how the guild member list is ordered and how its rows are built. The first test sends
 * three rows through GetSortComparer and Sort, using the helpers, and compares the joined player
 * codes with a string such as "acb". The second builds rows with From, out of a member record and
 * a pending record, and reads the fields back. The tests share no state.
 */
#include "client/features/guild/members/guild_member_sort.h"

#include <gtest/gtest.h>

namespace Ludra {
namespace {

IGuildMemberScrollCellCommonData GuildMemberSortTestRow(const std::string& code, int32_t role, int64_t points, int32_t login,
                                                        int32_t level, int32_t units) {
  IGuildMemberScrollCellCommonData r;
  r.PlayerCode = code;
  r.RoleType = role;
  r.LegionPoint = points;
  r.LastLoginTime = login;
  r.LeaderUnitLevel = level;
  r.UnitCount = units;
  return r;
}

// Takes the rows by value, so sorting them leaves the caller's table in its first order for the
// next case.
std::string GuildMemberSortTestOrder(std::vector<IGuildMemberScrollCellCommonData> rows, int32_t type, bool ascending) {
  GuildMemberComparers::Sort(rows, GuildMemberComparers::GetSortComparer(type, ascending));
  std::string out;
  for (const auto& r : rows) out += r.PlayerCode;
  return out;
}

TEST(GuildMemberListSort, EachTypeAndDirectionPicksItsKey) {
  // a: leader, few points, old login, high level, few units; b: member; c: rookie.
  const std::vector<IGuildMemberScrollCellCommonData> rows{GuildMemberSortTestRow("a", 1, 10, 100, 90, 5),
                                                           GuildMemberSortTestRow("b", 4, 30, 300, 10, 50),
                                                           GuildMemberSortTestRow("c", 5, 20, 200, 50, 20)};
  const struct {
    MemberSortType type;
    bool ascending;
    const char* order;
  } cases[] = {
      {MemberSortType::RoleType, false, "abc"},     {MemberSortType::RoleType, true, "cba"},  // the flag means rank
      {MemberSortType::GuildPoint, true, "acb"},    {MemberSortType::GuildPoint, false, "bca"},
      {MemberSortType::LastLoginTime, true, "acb"}, {MemberSortType::LastLoginTime, false, "bca"},
      {MemberSortType::PlayerLevel, true, "bca"},   {MemberSortType::PlayerLevel, false, "acb"},  // the leader unit's level
      {MemberSortType::UnitCount, true, "acb"},     {MemberSortType::UnitCount, false, "bca"},
  };
  for (const auto& c : cases) {
    // The trace prints the type number but not the direction, so a failure has to be told apart by
    // its expected order.
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(GuildMemberSortTestOrder(rows, static_cast<int32_t>(c.type), c.ascending), c.order);
  }
  EXPECT_FALSE(GuildMemberComparers::GetSortComparer(5, true)) << "no comparer outside 0..4";
  // An empty comparer goes into Sort here, and the rows must come back in the order they went in.
  EXPECT_EQ(GuildMemberSortTestOrder(rows, 5, true), "abc") << "and no sort";
  // One key only: equal keys compare equal.
  EXPECT_EQ(GuildMemberComparers::LegionPointAscendingComparer()(GuildMemberSortTestRow("x", 1, 5, 0, 0, 0),
                                                                 GuildMemberSortTestRow("y", 4, 5, 9, 9, 9)),
            0);
  // Row a has 10 points and row b has 30, so descending order puts a after b and the result is
  // positive.
  EXPECT_EQ(GuildMemberComparers::LegionPointDescendingComparer()(rows[0], rows[1]), 1);
}

TEST(GuildMemberListSort, RowsFromTheThreeRecords) {
  LegionMemberInfo member;
  member.RoleType = 2;
  member.WeeklyLegionPoint = 70;
  member.IsSupport = 1;
  LegionPendingMemberInfo pending;
  // Larger than a 32-bit integer can hold, so a narrowing on the way into the row would show up in
  // the last check.
  pending.LegionPoint = 3'000'000'000;
  IGuildMemberScrollCellCommonData m = IGuildMemberScrollCellCommonData::From(member),
                                   p = IGuildMemberScrollCellCommonData::From(pending);
  EXPECT_EQ(m.RoleType, 2);
  EXPECT_EQ(m.LegionPoint, 70) << "a member's weekly points";
  EXPECT_TRUE(m.IsFriend);
  EXPECT_EQ(p.RoleType, 0) << "an applicant has no role";
  EXPECT_EQ(p.LegionPoint, 3'000'000'000);
}

}  // namespace
}  // namespace Ludra
