/*
 * Turns the three member records into one common row and orders such rows by a single key. The
 * `From` overloads share a template for the fields the records have in common and then add the
 * points, and for members the role. `GetSortComparer` picks one of ten comparers by type and
 * direction, and `Sort` turns its signed result into the less-than that `std::sort` needs. The
 * comparers are the only lasting state, each built on first use.
 */
#include "client/features/guild/members/guild_member_sort.h"

#include <algorithm>

namespace Ludra {
namespace {

// Compares instead of subtracting, since a difference such as 2000000000 - (-2000000000) would
// overflow 32 bits. It serves the 32-bit keys and the 64-bit points alike.
template <class T>
int GuildMemberThreeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Leaves `RoleType` and `LegionPoint` at 0 for the caller to fill, as the records differ there. A
// missing code or name becomes an empty string.
template <IMissionRankGetter Record>
IGuildMemberScrollCellCommonData GuildMemberCommonRow(const Record& m) {
  IGuildMemberScrollCellCommonData r;
  r.PlayerCode = m.PlayerCode.value_or("");
  r.PlayerName = m.PlayerName.value_or("");
  r.LeaderUnitId = m.LeaderUnitId;
  r.LeaderUnitLevel = m.LeaderUnitLevel;
  r.AchievementId = m.AchievementId;
  r.LastLoginTime = m.LastLoginTime;
  r.UnitCount = m.UnitCount;
  r.IsFriend = m.IsSupport == 1;
  r.MissionRank = MissionRankConverter::MissionRankAsEnum(m);
  return r;
}

// One comparer per key and direction, made once.
#define LUDRA_GUILD_MEMBER_COMPARER(Name, Key, Ascending)                                       \
  const GuildMemberComparer& GuildMemberComparers::Name() {                                     \
    static const GuildMemberComparer comparer = [](const IGuildMemberScrollCellCommonData& x,   \
                                                   const IGuildMemberScrollCellCommonData& y) { \
      return Ascending ? GuildMemberThreeWay(x.Key, y.Key) : GuildMemberThreeWay(y.Key, x.Key); \
    };                                                                                          \
    return comparer;                                                                            \
  }

}  // namespace

IGuildMemberScrollCellCommonData IGuildMemberScrollCellCommonData::From(const LegionMemberInfo& m) {
  IGuildMemberScrollCellCommonData r = GuildMemberCommonRow(m);
  r.RoleType = m.RoleType;
  r.LegionPoint = m.WeeklyLegionPoint;
  return r;
}
// The role stays 0, so a role sort would find all these rows equal.
IGuildMemberScrollCellCommonData IGuildMemberScrollCellCommonData::From(const LegionInvitationInviterInfo& m) {
  IGuildMemberScrollCellCommonData r = GuildMemberCommonRow(m);
  r.LegionPoint = m.LegionPoint;
  return r;
}
IGuildMemberScrollCellCommonData IGuildMemberScrollCellCommonData::From(const LegionPendingMemberInfo& m) {
  IGuildMemberScrollCellCommonData r = GuildMemberCommonRow(m);
  r.LegionPoint = m.LegionPoint;
  return r;
}

// A descending comparer swaps its arguments: points 5 and 9 give -1 ascending and 1 descending.
LUDRA_GUILD_MEMBER_COMPARER(LegionPointAscendingComparer, LegionPoint, true)
LUDRA_GUILD_MEMBER_COMPARER(LegionPointDescendingComparer, LegionPoint, false)
LUDRA_GUILD_MEMBER_COMPARER(LevelAscendingComparer, LeaderUnitLevel, true)
LUDRA_GUILD_MEMBER_COMPARER(LevelDescendingComparer, LeaderUnitLevel, false)
LUDRA_GUILD_MEMBER_COMPARER(LoginTimeAscendingComparer, LastLoginTime, true)
LUDRA_GUILD_MEMBER_COMPARER(LoginTimeDescendingComparer, LastLoginTime, false)
LUDRA_GUILD_MEMBER_COMPARER(RoleTypeAscendingComparer, RoleType, true)
LUDRA_GUILD_MEMBER_COMPARER(RoleTypeDescendingComparer, RoleType, false)
LUDRA_GUILD_MEMBER_COMPARER(UnitCountAscendingComparer, UnitCount, true)
LUDRA_GUILD_MEMBER_COMPARER(UnitCountDescendingComparer, UnitCount, false)
#undef LUDRA_GUILD_MEMBER_COMPARER

GuildMemberComparer GuildMemberComparers::GetSortComparer(int32_t type, bool ascending) {
  switch (static_cast<MemberSortType>(type)) {
    // Roles 1, 4 and 5 come out as 5, 4, 1 when `ascending` is true.
    case MemberSortType::RoleType: return ascending ? RoleTypeDescendingComparer() : RoleTypeAscendingComparer();
    case MemberSortType::GuildPoint: return ascending ? LegionPointAscendingComparer() : LegionPointDescendingComparer();
    case MemberSortType::LastLoginTime: return ascending ? LoginTimeAscendingComparer() : LoginTimeDescendingComparer();
    case MemberSortType::PlayerLevel: return ascending ? LevelAscendingComparer() : LevelDescendingComparer();
    case MemberSortType::UnitCount: return ascending ? UnitCountAscendingComparer() : UnitCountDescendingComparer();
  }
  // Reached by a number outside the enum; `Sort` then leaves the rows as they are.
  return nullptr;
}

void GuildMemberComparers::Sort(std::vector<IGuildMemberScrollCellCommonData>& rows, const GuildMemberComparer& comparer) {
  // Calling an empty `std::function` would throw.
  if (!comparer) return;
  std::sort(rows.begin(), rows.end(), [&](const IGuildMemberScrollCellCommonData& a, const IGuildMemberScrollCellCommonData& b) {
    // Must stay strictly below 0: with `<=`, equal rows would each come before the other, which
    // `std::sort` does not allow.
    return comparer(a, b) < 0;
  });
}

}  // namespace Ludra
