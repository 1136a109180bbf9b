#pragma once
// The member list's sort: one row's common view of the three member records (members, invited
// players, applicants), the ten one-key comparers and the choice of comparer by sort type and
// direction.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/net/messages/guild.records.h"
#include "client/screens/common/icons/plate_rank.h"

namespace Ludra {

enum class MemberSortType : int32_t { RoleType = 0, GuildPoint = 1, LastLoginTime = 2, PlayerLevel = 3, UnitCount = 4 };

// A record that carries its player's mission rank (the three member records).
template <class T>
concept IMissionRankGetter = requires(const T& s) {
  { s.MissionRank } -> std::convertible_to<int32_t>;
};

struct MissionRankConverter {
  // The rank the plate image shows.
  static PlateRank MissionRankAsEnum(const IMissionRankGetter auto& source) { return static_cast<PlateRank>(source.MissionRank); }
};

// What cells and comparers read of one row, the same for the three member records. Invited
// players and applicants have no role (0).
struct IGuildMemberScrollCellCommonData {
  int32_t RoleType = 0;
  std::string PlayerCode, PlayerName;
  int32_t LeaderUnitId = 0, LeaderUnitLevel = 0, AchievementId = 0, LastLoginTime = 0;
  int64_t LegionPoint = 0;  // a member's weekly points; the others' points
  int32_t UnitCount = 0;
  bool IsFriend = false;
  PlateRank MissionRank{};

  static IGuildMemberScrollCellCommonData From(const LegionMemberInfo& m);
  static IGuildMemberScrollCellCommonData From(const LegionInvitationInviterInfo& m);
  static IGuildMemberScrollCellCommonData From(const LegionPendingMemberInfo& m);
};

// A signed three-way comparison on one key: -1, 0 or 1; equal keys compare equal.
using GuildMemberComparer =
    std::function<int(const IGuildMemberScrollCellCommonData& x, const IGuildMemberScrollCellCommonData& y)>;

struct GuildMemberComparers {
  static const GuildMemberComparer& LegionPointAscendingComparer();
  static const GuildMemberComparer& LegionPointDescendingComparer();
  static const GuildMemberComparer& LevelAscendingComparer();
  static const GuildMemberComparer& LevelDescendingComparer();
  static const GuildMemberComparer& LoginTimeAscendingComparer();
  static const GuildMemberComparer& LoginTimeDescendingComparer();
  static const GuildMemberComparer& RoleTypeAscendingComparer();
  static const GuildMemberComparer& RoleTypeDescendingComparer();
  static const GuildMemberComparer& UnitCountAscendingComparer();
  static const GuildMemberComparer& UnitCountDescendingComparer();

  // For roles the flag means rank: true gives falling role numbers (the rookies first). `PlayerLevel`
  // compares the leader unit's level. A type outside 0..4 gives none (empty).
  static GuildMemberComparer GetSortComparer(int32_t type, bool ascending);
  // Sorts with a comparer (rows of equal keys in no defined order); nothing without one.
  static void Sort(std::vector<IGuildMemberScrollCellCommonData>& rows, const GuildMemberComparer& comparer);
};

}  // namespace Ludra
