#pragma once
// The guilds of the loopback server, kept in memory per run. The rules come from the legion rows
// the content tool writes beside the master file (levels, missions and their levels, bonuses,
// emblem parts, tags) and from the root's guild.json for what no table holds (`ngWords`,
// `maxNameLength`, `maxCommentLength`, `maxPostLength`, `newGuildStampIds`, `maxPlayerRequests`,
// `maxGuildRequests`, `maxPlayerInvitations`, `maxGuildInvitations`, `bots`: guilds with members for the search to find).
//   - Founding and settings: "/legion/getcreationlimitexpiretime" (the usable emblem ids),
//     "/legion/reservename" (one reservation per player; 6940 empty, 6941 NG word, 6903 held by
//     another guild or player), "/legion/cancelname", "/legion/checkcomment" (6942), "/legion/create"
//     (6901 in a guild; a 10-character code of A–Z and 0–9; the founder is `Leader`), "/legion/edit",
//     "/legion/editemblem" (6916 below `SubLeader`), "/legion/delete" (leader only, 6919 while other
//     members remain), "/legion/member/leave" (6923 for the leader of others).
//   - Joining: "/legion/list" (approval 2 is any; level limit and tags; 6901 in a guild),
//     "/legion/applymember/request" (6910, 6900, 6912 past the pending limit, 6913, 6917; automatic
//     approval seats the player at once and answers `SetInfo.PlayerInfo.LegionInfo` with `JoinTime`),
//     "/legion/applymember/list" and "/cancel", the guild side's "/legion/member/pendinglist",
//     "/legion/applymember/accept" and "/refuse" (6916, 6915, 6917).
//   - Invitations: "/legion/invitation/request" (an officer invites a player outside every guild;
//     6901, 6900, 6917, 6931 already invited, 6930 past the guild's `maxGuildInvitations`, 6929 past
//     the player's `maxPlayerInvitations`), "/cancel" (6932), the guild side's "/inviterlist", the
//     player's "/inviteelist", "/accept" (seats a `Rookie`; 6932, 6917) and "/reject" (6932).
//   - Members and roles: "/legion/member/list", "/legion/member/updateauthority" (`SubLeader` within
//     `LegionPos1Max`, `Elite` within `LegionPos2Max`; a handed-over leadership makes the old leader
//     `Member`), "/legion/member/banish".
//   - "/legion/top", "/legion/show", "/legion/showbycode" (6910 unknown).
//   - Missions and bonuses: a sequence lasts 7 days from the founding; each cleared quest of a
//     member ("/quest/end", or `AddClearedQuest`) adds 1 to the guild's `SubjugationOrQuest`
//     missions and to the member's own count (MVP: the highest count, the earlier first); reaching
//     the level's `mission_value` achieves it, receivable by every member until the sequence end
//     plus a day (1003 otherwise); the first receipt raises the mission's level (up to the guild
//     level's `legion_mission_level_max`). Rewards of the guild's experience item raise its level;
//     totals passing a bonus row's `bonus_value` reach it, reported once with `AddExp` and
//     `AddPoint` (and the bonus rows' rewards in `LegionBonusRewardList`) in the player's next "/legion/top".
// The chat (GuildChatService) follows the membership and gets the system lines. Refusals are
// result codes for the screen (status 3). Each change prints a `state: guild …` line.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "testserver/endpoint_answers.h"
#include "testserver/guild_chat_service.h"

namespace Ludra::testserver {

class GuildStore;

// Installs the guild and chat answers; the store serves tests and the other areas' hooks.
std::shared_ptr<GuildStore> InstallGuildAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

class GuildStore {
 public:
  // Result codes of the guild requests.
  static constexpr int32_t kNotEnoughLevel = 6900, kAlreadyJoin = 6901, kNameUsed = 6903, kNotJoin = 6907, kNotFound = 6910,
                           kPlayerRequestsOver = 6912, kGuildRequestsOver = 6913, kRequestGone = 6915, kNoAuthority = 6916,
                           kMembersOver = 6917, kDissolutionRefused = 6919, kLeaderNotLeave = 6923, kEmptyName = 6940,
                           kNameNgWord = 6941, kCommentNgWord = 6942, kPlayerInvitationsOver = 6929, kGuildInvitationsOver = 6930,
                           kAlreadyInvited = 6931, kNotInvited = 6932;
  static constexpr int32_t kMissionNotReceivable = 1003;
  enum Role : int32_t { Leader = 1, SubLeader = 2, Elite = 3, Member = 4, Rookie = 5 };

  virtual ~GuildStore() = default;
  // A member's cleared quest (what "/quest/end" reports).
  virtual void AddClearedQuest(const std::string& playerCode, int64_t now) = 0;
  virtual std::optional<int32_t> GuildOf(const std::string& playerCode) const = 0;
  virtual std::optional<int32_t> RoleOf(const std::string& playerCode) const = 0;
  virtual std::shared_ptr<GuildChatService> Chat() const = 0;
  // What the store knows of a player before it names itself (a content player's name and level).
  virtual void SetPlayer(const std::string& playerCode, const std::string& name, int64_t level) = 0;
  // Puts the player's guild record (`LegionInfo`; `LegionId` -1 outside every guild) into each
  // player record (`PlayerInfo`) that an answer of the end-point table (and the login) sends, in
  // its response or its `SetInfo`, unless the record names one already: the client replaces its
  // guild record with every player record it receives, so one without it would put a member
  // outside its guild (after a restart, or after any answer that reports the player's money).
  // It wraps the answers as they stand, so it is installed after every other answer.
  virtual void CarryGuildInPlayerInfo(LoopbackServer& server) = 0;
};

}  // namespace Ludra::testserver
