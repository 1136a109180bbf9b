/*
 * Answers the "/legion/…" requests of a test server from guilds kept in memory.
 * `InstallGuildAnswers` reads the rules from the root, installs the chat, seeds the bot guilds and
 * registers the handlers. `Route` runs what was installed on a path before, takes the store's
 * mutex and calls the body with the session's player code. The bodies check rank and limits first
 * and change a guild afterwards, through `Seat`, `Unseat`, `Receive` and `Grant`. Cleared quests
 * feed the missions, mission receipts feed experience and points, and those raise the guild's
 * level and bonuses.
 */
#include "testserver/guild_answers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int32_t kGuildStatusError = 3;  // a result code the screen handles
// The length of one mission sequence, counted from the guild's founding and not from a calendar
// week.
constexpr int64_t kGuildSequenceSeconds = 7 * 86400;
constexpr int64_t kGuildReserveSeconds = 600;
// The one mission type `AddClearedQuest` advances; missions of another type keep their progress at
// 0 here.
constexpr int64_t kGuildMissionQuest = 0;  // `SubjugationOrQuest`
// Sent as `LegionId` for a player without a guild. It is also the default for a missing id in some
// requests; ids start at 1, so looking it up finds nothing.
constexpr int32_t kGuildNotBelong = -1;

ApiAnswer GuildRefuse(int32_t code) { return ApiAnswer::Error(kGuildStatusError, code); }

// A missing field and a field of another type both give an empty string, which the callers treat
// as "not given": an empty name is refused, an empty player code matches no member.
std::string GuildText(const json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Entries that are not signed 64-bit integers are skipped and the rest keep their order. A missing
// field gives an empty list.
std::vector<int64_t> GuildIntList(const json::object& o, const char* key) {
  std::vector<int64_t> out;
  if (const auto* v = o.if_contains(key); v && v->is_array())
    for (const auto& e : v->as_array())
      if (e.is_int64()) out.push_back(e.as_int64());
  return out;
}

json::array GuildJsonList(const std::vector<int64_t>& ids) {
  json::array a;
  for (int64_t id : ids) a.push_back(id);
  return a;
}

// Counts UTF-8 characters by leaving out continuation bytes, those of the form 10xxxxxx. For the
// bytes E3 81 82, E3 counts while 81 and 82 do not, so three bytes make one character and a limit
// of 10 means ten characters in any script.
size_t GuildCodePoints(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The rules as read at start-up. The store does not change them afterwards, so pointers that
// `Level` gives out stay valid as long as the store.
struct GuildRulesData {
  std::map<int64_t, MasterRow> levels;                       // by legion_level
  std::vector<MasterRow> missions;                           // master order
  std::map<std::pair<int64_t, int64_t>, MasterRow> details;  // (mission, level)
  std::vector<MasterRow> bonuses;                            // master order
  std::vector<int64_t> frames, colors, symbols, tags;
  std::vector<std::string> ngWords;
  size_t maxNameLength = 10, maxCommentLength = 50;
  size_t maxPlayerRequests = 5, maxGuildRequests = 30;
  size_t maxPlayerInvitations = 5, maxGuildInvitations = 30;  // invitations one player holds, one guild sends
  int64_t expItemType = 44, pointItemType = 45;               // rewards that go to the guild, not the player
  // This level and the name below come from the login file and stand in for a player whose own are
  // not known to the store.
  int64_t playerLevel = 1;
  std::string loginName;
  json::array bots;
  // The login's first party and its units' levels: a player's leader until its own parties are kept.
  json::object loginParty;
  std::map<int64_t, int64_t> loginUnitLevels;

  // Null means the table has no such level. `Grant` relies on that to stop at the last row.
  const MasterRow* Level(int64_t level) const {
    auto it = levels.find(level);
    return it == levels.end() ? nullptr : &it->second;
  }
  // The fallback applies when the whole row is missing. Callers that ask for seats pass 0, so a
  // guild whose level has no row counts as full and takes nobody in.
  int64_t LevelNum(int64_t level, const char* column, int64_t fallback) const {
    const MasterRow* r = Level(level);
    return r ? MasterNum(*r, column) : fallback;
  }
  // A plain search for the word anywhere in the text, with letter case as it stands. Empty words
  // are skipped, because an empty string is found in every text and would refuse them all.
  bool HasNgWord(const std::string& text) const {
    return std::any_of(ngWords.begin(), ngWords.end(),
                       [&](const std::string& w) { return !w.empty() && text.find(w) != std::string::npos; });
  }
};

// Roles are ordered numbers: a lower number is a higher rank, with `Leader` the lowest. 0 is no
// role and is what the answers send for a non-member.
struct GuildMemberState {
  int32_t role = GuildStore::Member;
  int64_t joinTime = 0;
  // `Grant` adds to this for the member whose receipt brought the points, not for the others.
  // `Seat` starts it at 0, so leaving and joining again loses it.
  int64_t weeklyPoint = 0;
};

// The entry outlives the rise to the next level, because members who have not yet received it
// still may.
struct GuildMissionLevel {  // one achieved level of a mission
  int64_t level = 1;
  int64_t achievedTime = 0;
  // Kept as text from the moment of the achievement, so a later change of name or a departure does
  // not alter it.
  std::string mvpName;
  int64_t mvpProgress = 0;
  // Each member receives a level once; this set is what stops a second receipt.
  std::set<std::string> receivedBy;
};

// Level, progress and counts describe the level being worked on and start afresh when it rises.
// `achieved` collects the finished levels, oldest first, until the sequence rolls.
struct GuildMissionState {
  int64_t level = 1;
  int64_t progress = 0;
  std::vector<std::pair<std::string, int64_t>> counts;  // member -> count, first counted first
  std::vector<GuildMissionLevel> achieved;
};

// One guild with all it keeps. `members` and the store's `playerGuild_` describe the same fact
// from two sides and have to change together.
struct GuildRecord {
  int32_t id = 0;
  std::string code, name, comment;
  // `lowerLevel` counts when `isLower` is not 0; -1 means that no level was set.
  int64_t frame = 0, color = 0, symbol = 0, approval = 0, isLower = 0, lowerLevel = -1;
  std::vector<int64_t> tags;
  // `exp` is the part gained within the current level: `Grant` subtracts a level's maximum on each
  // rise. `totalPoint` is a running sum that the bonus thresholds are compared with.
  int64_t level = 1, exp = 0, totalPoint = 0, dailyPoint = 0, monthlyPoint = 0;
  int64_t founded = 0;
  std::vector<std::pair<std::string, GuildMemberState>> members;  // in order of joining
  std::vector<std::string> pending;                               // applicants, oldest first
  std::vector<std::string> invited;                               // players invited, oldest first
  // 0 means that no sequence was started yet; the first `RollSequence` then fills the missions
  // without waiting.
  int64_t sequence = 0;                                           // of `missions`
  std::map<int64_t, GuildMissionState> missions;                  // by master mission id
  std::map<int64_t, int64_t> bonuses;                             // reached bonus id -> time
  // Filled by `Grant` for every member, the receiving one included, and emptied for one member
  // when that member opens the guild's top.
  std::map<std::string, std::pair<int64_t, int64_t>> unreported;  // member -> (AddExp, AddPoint)
  std::map<std::string, json::array> unreportedBonuses;           // member -> rewards of bonuses reached
  bool bot = false;

  // The parameter hides the guild's own `code` here. The pointer goes into a vector, so it is void
  // once a member is added or removed.
  GuildMemberState* MemberOf(const std::string& code) {
    for (auto& [c, m] : members)
      if (c == code) return &m;
    return nullptr;
  }
  const GuildMemberState* MemberOf(const std::string& code) const { return const_cast<GuildRecord*>(this)->MemberOf(code); }
  // The fields every record of a guild begins with: its id and emblem.
  json::object Head() const {
    return json::object{
        {"LegionId", id}, {"LegionEmblemFrameId", frame}, {"LegionEmblemColorId", color}, {"LegionEmblemSymbolId", symbol}};
  }
  // Empty when nobody leads, as in a seeded guild without members, so callers have to handle an
  // empty code.
  std::string Leader() const {
    for (const auto& [c, m] : members)
      if (m.role == GuildStore::Leader) return c;
    return {};
  }
  size_t CountRole(int32_t role) const {
    return static_cast<size_t>(
        std::count_if(members.begin(), members.end(), [&](const auto& p) { return p.second.role == role; }));
  }
};

// The public overrides lock `mutex_` themselves, while the private helpers expect it to be held,
// mostly by `Route`. The mutex is not recursive: a route body that called `GuildOf` or
// `AddClearedQuest` would lock it twice. `LeaderUnitOf` takes a player record's mutex under it, so
// code that holds such a record must not call into the store. The object has to be owned by a
// `shared_ptr` before `Install`, as the handlers use `shared_from_this`.
class GuildStoreImpl : public GuildStore, public std::enable_shared_from_this<GuildStoreImpl> {
 public:
  GuildStoreImpl(std::shared_ptr<EndpointAnswerState> state, std::shared_ptr<GuildChatService> chat, GuildRulesData rules)
      : state_(std::move(state)), chat_(std::move(chat)), rules_(std::move(rules)) {}

  void SeedBots();
  void Install(LoopbackServer& server);

  void AddClearedQuest(const std::string& playerCode, int64_t now) override;
  std::optional<int32_t> GuildOf(const std::string& playerCode) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = playerGuild_.find(playerCode);
    if (it == playerGuild_.end()) return std::nullopt;
    return it->second;
  }
  // Goes through the index to the guild and then through its members; a player without a guild
  // gets no value rather than role 0.
  std::optional<int32_t> RoleOf(const std::string& playerCode) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = playerGuild_.find(playerCode);
    if (it == playerGuild_.end()) return std::nullopt;
    auto g = guilds_.find(it->second);
    if (g == guilds_.end()) return std::nullopt;
    for (const auto& [c, m] : g->second.members)
      if (c == playerCode) return m.role;
    return std::nullopt;
  }
  std::shared_ptr<GuildChatService> Chat() const override { return chat_; }
  void CarryGuildInPlayerInfo(LoopbackServer& server) override;
  // Lets other code supply the name and level used in lists and limit checks. An empty name is
  // stored too, but `NameOf` passes over it.
  void SetPlayer(const std::string& playerCode, const std::string& name, int64_t level) override {
    std::lock_guard<std::mutex> lock(mutex_);
    names_[playerCode] = name;
    levels_[playerCode] = level;
  }

 private:
  using Body = std::function<ApiAnswer(const ApiCall&, const std::string& player)>;
  void Route(LoopbackServer& server, const char* path, Body body);

  // Tries the player's own name, then the login file's, then the bare code, so a list row has some
  // text to show for any real player.
  std::string NameOf(const std::string& player) const {
    auto it = names_.find(player);
    if (it != names_.end() && !it->second.empty()) return it->second;
    return rules_.loginName.empty() ? player : rules_.loginName;
  }
  // A player whose level was not set counts as having the login file's level. This decides whether
  // a guild's level limit lets the player in.
  int64_t LevelOf(const std::string& player) const {
    auto it = levels_.find(player);
    return it == levels_.end() ? rules_.playerLevel : it->second;
  }
  // Looks up the index first and the guild second, and gives null if either fails. Map elements do
  // not move, so the pointer holds until that guild is erased, whatever other guilds are added.
  GuildRecord* OwnGuild(const std::string& player) {
    auto it = playerGuild_.find(player);
    if (it == playerGuild_.end()) return nullptr;
    auto g = guilds_.find(it->second);
    return g == guilds_.end() ? nullptr : &g->second;
  }
  GuildRecord* Find(int64_t id) {
    auto g = guilds_.find(static_cast<int32_t>(id));
    return g == guilds_.end() ? nullptr : &g->second;
  }
  // The player's guild when the player holds at least `lowestRole` in it, else the refusal code.
  std::optional<int32_t> RankCheck(const std::string& player, int32_t lowestRole, GuildRecord*& g) {
    // `g` is set before the rank is looked at: it is null with `kNotJoin`, but points to the guild
    // with `kNoAuthority`. Callers return on any code before they use it.
    g = OwnGuild(player);
    if (!g) return kNotJoin;
    const GuildMemberState* m = g->MemberOf(player);
    if (!m || m->role > lowestRole) return kNoAuthority;
    return std::nullopt;
  }
  // A success carrying the player's guild record (none: left) in `SetInfo`.
  ApiAnswer WithLegionInfo(const GuildRecord* g, const std::string& player) const {
    ApiAnswer a = ApiAnswer::Ok();
    a.setInfo = LegionSetInfo(g, player);
    return a;
  }
  std::optional<int32_t> NameCheck(const std::string& name, const std::string& player, int32_t ownGuild) const;
  std::string NewCode();
  json::object LegionInfo(const GuildRecord& g, const std::string& player) const;
  json::value LegionSetInfo(const GuildRecord* g, const std::string& player) const;
  json::object Profile(const GuildRecord& g) const;
  json::object Show(const GuildRecord& g, const std::string& player) const;
  // The fields every player row of the guild's lists begins with.
  json::object PlayerRow(const std::string& code) const;
  // The player's leader unit and its level: the first unit of its first party (0, 0 for none).
  std::pair<int64_t, int64_t> LeaderUnitOf(const std::string& code) const;
  // One row of the guild side's lists of applicants and invited players.
  json::object OutsiderRow(const std::string& code) const;
  // A guild holds at most one invitation per player, since a repeated one is refused, so this is
  // the number of guilds that invite the player.
  size_t InvitationsOf(const std::string& player) const {
    size_t n = 0;
    for (const auto& [id, g] : guilds_) n += static_cast<size_t>(std::count(g.invited.begin(), g.invited.end(), player));
    return n;
  }
  void InstallInvitations(LoopbackServer& server);
  void Seat(GuildRecord& g, const std::string& player, int32_t role, int64_t now);
  void Unseat(GuildRecord& g, const std::string& player, int32_t systemType);
  void RollSequence(GuildRecord& g, int64_t now);
  // Sequence 1 ends seven days after the founding, sequence 2 after fourteen. This is the end of
  // play; receiving goes on for 86400 seconds more.
  int64_t SequenceEnd(const GuildRecord& g) const { return g.founded + g.sequence * kGuildSequenceSeconds; }
  void Grant(GuildRecord& g, int64_t expAdd, int64_t pointAdd, const std::string& player, int64_t now);
  json::array MissionList(GuildRecord& g, const std::string& player, int64_t now);
  // Receives the oldest open level of a mission for the player: (that level, its rewards), or none.
  std::optional<std::pair<int64_t, json::array>> Receive(GuildRecord& g, int64_t missionId, const std::string& player,
                                                         int64_t now);
  void PrintGuild(LoopbackServer* server, const GuildRecord& g, const std::string& action, const std::string& player) const;

  std::shared_ptr<EndpointAnswerState> state_;
  std::shared_ptr<GuildChatService> chat_;
  GuildRulesData rules_;
  // Mutable so that const look-ups such as `GuildOf` can lock it.
  mutable std::mutex mutex_;
  // A map and not a vector, because handlers keep references to a guild while others may be
  // inserted.
  std::map<int32_t, GuildRecord> guilds_;
  // The index from player to guild. `Seat`, `Unseat` and `SeedBots` update it along with the
  // member list, and it is why a player can be in one guild at a time.
  std::map<std::string, int32_t> playerGuild_;
  // One name per player: reserving again replaces the former one. The entry goes when the player
  // cancels, edits the guild or is seated in one.
  std::map<std::string, std::string> reservations_;  // player -> reserved name
  std::map<std::string, std::string> names_;
  std::map<std::string, int64_t> levels_;
  // Counts up and does not reuse the id of a deleted guild. 0 is left free, and `NameCheck` uses
  // it for "no guild of one's own".
  int32_t nextId_ = 1;
  // The seed is fixed, so a run that creates its guilds in the same order gives them the same
  // codes.
  std::mt19937 random_{20270102};
};

void GuildStoreImpl::Route(LoopbackServer& server, const char* path, Body body) {
  // Read before the path is taken over below; afterwards the look-up would give the new handler.
  ApiHandler sample = server.Handler(path);
  // The handlers keep the store alive: the server's table is what holds it.
  server.Handle(path, [self = shared_from_this(), sample, body](const ApiCall& call) {
    // The earlier handler runs before the lock is taken. If it reports a transport error, or the
    // call has no session, its answer stands; otherwise it is dropped and the body's answer is
    // sent.
    ApiAnswer a = sample ? sample(call) : ApiAnswer::Ok();
    if (!a.bodyError.empty() || a.httpStatus != 0 || !call.session) return a;
    std::lock_guard<std::mutex> lock(self->mutex_);
    return body(call, call.session->playerCode);
  });
}

// Checks from the cheapest to the widest: empty, forbidden word or too long (both give one code),
// used by another guild, reserved by another player. The player's own reservation does not stand
// in the way, nor does the present name of `ownGuild`. Founding passes 0, which no guild has, so
// every kept name counts then.
std::optional<int32_t> GuildStoreImpl::NameCheck(const std::string& name, const std::string& player, int32_t ownGuild) const {
  if (name.empty()) return kEmptyName;
  if (rules_.HasNgWord(name) || GuildCodePoints(name) > rules_.maxNameLength) return kNameNgWord;
  for (const auto& [id, g] : guilds_)
    if (g.name == name && id != ownGuild) return kNameUsed;
  for (const auto& [p, reserved] : reservations_)
    if (reserved == name && p != player) return kNameUsed;
  return std::nullopt;
}

std::string GuildStoreImpl::NewCode() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // The array's size includes the closing null: 36 characters make 37 bytes, and 37 - 2 = 35 is
  // the last valid index, as the distribution includes its upper end.
  std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
  for (;;) {
    std::string code(10, 'A');
    for (char& c : code) c = kChars[pick(random_)];
    // Draws again until no kept guild has the code, because `/legion/showbycode` stops at the
    // first match.
    if (std::none_of(guilds_.begin(), guilds_.end(), [&](const auto& p) { return p.second.code == code; })) return code;
  }
}

// The guild as one player sees it. For a non-member role, join time and points are 0, and the
// invitation right asks for a role other than 0, because 0 would otherwise rank above the leader.
json::object GuildStoreImpl::LegionInfo(const GuildRecord& g, const std::string& player) const {
  const GuildMemberState* m = g.MemberOf(player);
  const int64_t role = m ? m->role : 0, joinTime = m ? m->joinTime : 0, point = m ? m->weeklyPoint : 0;
  json::object o = g.Head();
  o.insert({{"Name", g.name},
            {"Level", g.level},
            {"RoleType", role},
            {"IsInvitationAuthorizer", role != 0 && role <= SubLeader ? 1 : 0},
            {"PlayerLegionPoint", point},
            {"PlayerTotalPoint", point},
            {"LegionTotalPoint", g.totalPoint},
            {"InviterStatus", 0},
            {"JoinTime", joinTime}});
  return o;
}

// Wraps the record the way the player's data is laid out. Without a guild it holds just the id -1,
// which is how leaving and deleting tell the client that the membership is gone.
json::value GuildStoreImpl::LegionSetInfo(const GuildRecord* g, const std::string& player) const {
  json::object info = g ? LegionInfo(*g, player) : json::object{{"LegionId", kGuildNotBelong}};
  return json::object{{"PlayerInfo", json::object{{"LegionInfo", std::move(info)}}}};
}

// The short form for search, request and invitation lists. It does not depend on who asks, unlike
// `Show`.
json::object GuildStoreImpl::Profile(const GuildRecord& g) const {
  json::object o = g.Head();
  o.insert({{"Name", g.name},
            {"Level", g.level},
            {"LegionTagIdList", GuildJsonList(g.tags)},
            {"Comment", g.comment},
            {"MemberCount", g.members.size()},
            {"PlayerLevelLimit", g.lowerLevel},
            // Whether the guild has a level limit, as founding and editing set it: the lists show
            // the limit by it, whatever the viewer's own level.
            {"IsPlayerLowerLevel", g.isLower},
            {"ApprovalType", g.approval},
            {"DailyLegionPoint", g.dailyPoint},
            {"MonthlyLegionPoint", g.monthlyPoint}});
  return o;
}

// The full form for one guild. The viewer's role decides the edit and delete flags, and the
// viewer's place in `pending` whether a request is shown as open.
json::object GuildStoreImpl::Show(const GuildRecord& g, const std::string& player) const {
  const GuildMemberState* m = g.MemberOf(player);
  const int64_t role = m ? m->role : 0;
  // May be empty. The name is then left empty as well, because `NameOf` would fall back to the
  // login player's name.
  const std::string leader = g.Leader();
  const bool requesting = std::find(g.pending.begin(), g.pending.end(), player) != g.pending.end();
  json::object o = g.Head();
  o.insert({{"LegionCode", g.code},
            {"Name", g.name},
            {"Level", g.level},
            {"Exp", g.exp},
            {"Comment", g.comment},
            {"LeaderPlayerCode", leader},
            {"LeaderName", leader.empty() ? std::string() : NameOf(leader)},
            {"PlayerLevelLimit", g.lowerLevel},
            {"IsPlayerLowerLevel", g.isLower},
            {"ApprovalType", g.approval},
            {"MemberCount", g.members.size()},
            {"TotalPoint", g.totalPoint},
            {"LegionTagIdList", GuildJsonList(g.tags)},
            {"IsEditable", role != 0 && role <= SubLeader ? 1 : 0},
            {"IsDeletable", role == Leader ? 1 : 0},
            {"LegionEmblemFrameIdList", GuildJsonList(rules_.frames)},
            {"LegionEmblemColorIdList", GuildJsonList(rules_.colors)},
            {"LegionEmblemSymbolIdList", GuildJsonList(rules_.symbols)},
            {"IsPlayerRequestJoinRequesting", requesting ? 1 : 0},
            {"DailyLegionPoint", g.dailyPoint},
            {"MonthlyLegionPoint", g.monthlyPoint}});
  return o;
}

json::object GuildStoreImpl::PlayerRow(const std::string& code) const {
  const auto [unit, level] = LeaderUnitOf(code);
  return json::object{{"PlayerCode", code},   {"PlayerName", NameOf(code)}, {"PlayerLevel", LevelOf(code)},
                      {"LeaderUnitId", unit}, {"LeaderUnitLevel", level},   {"UnitCount", 0},
                      {"AchievementId", 0},   {"MissionRank", 0},           {"IsSupport", 0}};
}

std::pair<int64_t, int64_t> GuildStoreImpl::LeaderUnitOf(const std::string& code) const {
  if (!state_) return {0, 0};
  // The record has its own mutex, locked here while the store's is held. List handlers do this
  // once for each row.
  auto record = state_->players.Of(code);
  std::lock_guard<std::mutex> lock(record->mutex);
  const json::object* party = &rules_.loginParty;
  // Once the player's own parties are kept they decide alone: if party 1 is missing there, the
  // result is (0, 0) and not the login's party.
  if (record->partiesSeen) {
    auto kept = record->parties.find(1);
    party = kept == record->parties.end() ? nullptr : &kept->second;
  }
  // The condition below assigns and tests in one go, so empty slots are passed over. Slots holding
  // 0, 11 and 12 give 11.
  int64_t unit = 0;
  if (const auto* slots = party ? party->if_contains("PartySlotInfoList") : nullptr; slots && slots->is_array())
    for (const auto& slot : slots->as_array())
      if (slot.is_object() && (unit = JsonInt(slot.as_object(), "UnitId")) != 0) break;
  if (unit == 0) return {0, 0};
  // The level comes from the units the player holds now, then from the login's unit list, and is 1
  // if neither knows the unit.
  if (auto held = record->units.find(unit); held != record->units.end()) return {unit, JsonInt(held->second, "Level", 1)};
  auto level = rules_.loginUnitLevels.find(unit);
  return {unit, level == rules_.loginUnitLevels.end() ? 1 : level->second};
}

json::object GuildStoreImpl::OutsiderRow(const std::string& code) const {
  json::object row = PlayerRow(code);
  row["LastLoginTime"] = 0;
  row["LegionPoint"] = 0;
  return row;
}

// Makes the player a member on all sides: member list, index, reservations, other guilds' lists
// and chat. The caller has checked that the player has no guild and that a seat is free. `player`
// must not refer to an element of a `pending` or `invited` list, as those are erased from here.
void GuildStoreImpl::Seat(GuildRecord& g, const std::string& player, int32_t role, int64_t now) {
  g.members.emplace_back(player, GuildMemberState{role, now, 0});
  playerGuild_[player] = g.id;
  reservations_.erase(player);
  // A seated player's requests elsewhere are void.
  for (auto& [id, other] : guilds_) {
    // The loop includes the joined guild, so accepting a request or an invitation needs no removal
    // of its own.
    std::erase(other.pending, player);
    std::erase(other.invited, player);
  }
  if (!chat_) return;
  // Enrolled before the message, because `SystemMessage` is told the player and no guild. A
  // founder gets no joining message.
  chat_->AddMember(g.id, player, NameOf(player));
  if (role != Leader) chat_->SystemMessage(player, 4, std::string(GuildChatService::kNamePlaceholder));  // JoinNewMember
}

// The message goes out before the member is removed, for the same reason as in `Seat`; a
// `systemType` of 0 leaves it out. The guild record itself stays, even without members, and the
// caller erases it if needed. Pointers to members are void afterwards.
void GuildStoreImpl::Unseat(GuildRecord& g, const std::string& player, int32_t systemType) {
  if (chat_ && systemType != 0) chat_->SystemMessage(player, systemType, std::string(GuildChatService::kNamePlaceholder));
  std::erase_if(g.members, [&](const auto& p) { return p.first == player; });
  playerGuild_.erase(player);
  if (chat_) chat_->RemoveMember(player);
}

void GuildStoreImpl::RollSequence(GuildRecord& g, int64_t now) {
  // Whole weeks since the founding plus one: after 3 days 0 + 1 = 1, after 8 days 1 + 1 = 2. A
  // time before the founding counts as sequence 1.
  const int64_t sequence = now < g.founded ? 1 : (now - g.founded) / kGuildSequenceSeconds + 1;
  if (sequence == g.sequence) return;
  // A sequence's achieved levels stay receivable for a day past its end.
  if (g.sequence != 0 && now < SequenceEnd(g) + 86400) return;
  // Jumps straight to the sequence of `now`, however many went by unseen. With a founding at 0,
  // sequence 1 stays through day 7 for late receipts and the change comes at the start of the
  // eighth day's end, at 8 * 86400.
  g.sequence = sequence;
  // Levels not received by now are lost together with progress and counts.
  g.missions.clear();
  // The number of missions follows the guild's level at this moment. A level gained later in the
  // sequence brings its further missions with the next roll.
  const int64_t max = std::max<int64_t>(0, rules_.LevelNum(g.level, "legion_mission_max", 0));
  for (const MasterRow& m : rules_.missions) {
    // Takes missions from the front of the master table, so its order decides which ones a
    // low-level guild gets. A maximum of 0 gives none.
    if (static_cast<int64_t>(g.missions.size()) >= max) break;
    g.missions[MasterNum(m, "legion_mission_id")] = GuildMissionState{};
  }
}

// Books what one receipt brings to the guild, in order: sums, level, bonuses, then each member's
// unreported gains. `player` is the one who received and gets the personal points.
void GuildStoreImpl::Grant(GuildRecord& g, int64_t expAdd, int64_t pointAdd, const std::string& player, int64_t now) {
  if (expAdd <= 0 && pointAdd <= 0) return;
  g.exp += expAdd;
  g.totalPoint += pointAdd;
  g.dailyPoint += pointAdd;
  g.monthlyPoint += pointAdd;
  if (GuildMemberState* m = g.MemberOf(player)) m->weeklyPoint += pointAdd;
  const int64_t oldLevel = g.level;
  // Experience over the level's maximum moves the guild up while a next row exists.
  while (rules_.Level(g.level + 1) && rules_.LevelNum(g.level, "legion_exp_max", 0) > 0 &&
         g.exp >= rules_.LevelNum(g.level, "legion_exp_max", 0)) {
    // Several levels may pass in one grant. With maxima of 100 and 200, level 1 and 350 experience
    // give level 2 with 250, then level 3 with 50. The loop's test for a maximum above 0 matters:
    // at 0 nothing would be subtracted and the level would run up to the last row.
    g.exp -= rules_.LevelNum(g.level, "legion_exp_max", 0);
    ++g.level;
  }
  // Compared with the level at the start, so a rise over several levels sends one message.
  if (g.level != oldLevel && chat_)
    chat_->SystemMessage(player, 8, std::string(GuildChatService::kNamePlaceholder));  // GuildLevelUp
  for (const MasterRow& b : rules_.bonuses) {
    const int64_t id = MasterNum(b, "legion_bonus_id");
    // A bonus is reached once per guild, at the first grant that brings the sum to its threshold.
    // One grant may pass several thresholds.
    if (g.bonuses.count(id) || g.totalPoint < MasterNum(b, "bonus_value")) continue;
    g.bonuses[id] = now;
    // A bonus reached is every member's, told in each one's next top.
    for (int i = 1; i <= 5; ++i) {
      const std::string n = "item" + std::to_string(i);
      const int64_t type = MasterNum(b, n + "_type"), value = MasterNum(b, n + "_value");
      // A reward slot without a type or an amount is unused.
      if (type == 0 || value == 0) continue;
      // The rewards are noted for those who are members now; a player who joins later is not told
      // of this bonus.
      for (const auto& [code, m] : g.members)
        g.unreportedBonuses[code].push_back(
            json::object{{"ItemType", type}, {"ItemId", MasterNum(b, n + "_id")}, {"Count", value}, {"SendType", 0}});
    }
  }
  // Sums pile up until the member looks: two grants of 10 experience show as 20 added.
  for (const auto& [code, m] : g.members) {
    auto& add = g.unreported[code];
    add.first += expAdd;
    add.second += pointAdd;
  }
}

// Counts one cleared quest for the player's guild, on all of its quest missions at once. It locks
// the mutex itself and so must be called from outside the store's routes, as the "/quest/end"
// handler does.
void GuildStoreImpl::AddClearedQuest(const std::string& playerCode, int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  GuildRecord* g = OwnGuild(playerCode);
  if (!g) return;
  // Rolled first so that the quest counts for a sequence that is still open. In the day of grace
  // after a sequence's end it still counts for the old one.
  RollSequence(*g, now);
  for (auto& [id, m] : g->missions) {
    const MasterRow* master = nullptr;
    for (const MasterRow& r : rules_.missions)
      if (MasterNum(r, "legion_mission_id") == id) master = &r;
    if (!master || MasterNum(*master, "mission_type") != kGuildMissionQuest) continue;
    auto detail = rules_.details.find({id, m.level});
    // Without a master row for this level there is no target to reach, so nothing is counted.
    if (detail == rules_.details.end()) continue;
    // A level already achieved and not yet raised counts no further.
    if (!m.achieved.empty() && m.achieved.back().level == m.level) continue;
    ++m.progress;
    auto c = std::find_if(m.counts.begin(), m.counts.end(), [&](const auto& p) { return p.first == playerCode; });
    // A first-time player goes to the end of the list, which keeps it in order of first count; the
    // tie rule below depends on that.
    if (c == m.counts.end()) c = m.counts.insert(m.counts.end(), {playerCode, 0});
    ++c->second;
    const int64_t value = MasterNum(detail->second, "mission_value");
    // With a target of 3 and clears by A, B and A, progress is 3 and the counts are A 2, B 1, so
    // the level is achieved with A as its best player. A target of 0 is not achieved at all.
    if (value > 0 && m.progress >= value) {
      GuildMissionLevel done;
      done.level = m.level;
      done.achievedTime = now;
      // A strict comparison keeps the earlier entry on a tie, so of two equal players the one who
      // was counted first wins.
      auto best = m.counts.begin();
      for (auto it = m.counts.begin(); it != m.counts.end(); ++it)
        if (it->second > best->second) best = it;
      done.mvpName = NameOf(best->first);
      done.mvpProgress = best->second;
      m.achieved.push_back(std::move(done));
    }
  }
}

// One row per mission as this player should see it, so two members may see different levels of the
// same mission. It may roll the sequence, so callers read `sequence` after it and not before.
json::array GuildStoreImpl::MissionList(GuildRecord& g, const std::string& player, int64_t now) {
  RollSequence(g, now);
  json::array list;
  // The same bound that `Receive` and `RollSequence` use; the three have to agree, or a level
  // would show as receivable and then be refused.
  const int64_t expires = SequenceEnd(g) + 86400;
  for (auto& [id, m] : g.missions) {
    // The oldest achieved level the player has not received, else the current level.
    const GuildMissionLevel* open = nullptr;
    for (const auto& a : m.achieved)
      if (!a.receivedBy.count(player)) {
        open = &a;
        break;
      }
    const bool receivable = open && now < expires;
    const int64_t level = open ? open->level : m.level;
    const auto detail = rules_.details.find({id, level});
    // For an open level the target is also sent as the progress, so it shows as full although the
    // mission itself may already count for the next level.
    const int64_t value = detail == rules_.details.end() ? 0 : MasterNum(detail->second, "mission_value");
    std::string mvpName;
    int64_t mvpProgress = 0;
    if (open) {
      mvpName = open->mvpName;
      mvpProgress = open->mvpProgress;
    } else if (!m.counts.empty()) {
      // The current level has no fixed best player yet, so the leader so far is found by the same
      // tie rule as in `AddClearedQuest`.
      auto best = m.counts.begin();
      for (auto it = m.counts.begin(); it != m.counts.end(); ++it)
        if (it->second > best->second) best = it;
      mvpName = NameOf(best->first);
      mvpProgress = best->second;
    }
    // -1: the shown level is not achieved, or not received by the player.
    int64_t achievedTime = open ? open->achievedTime : -1, receivedTime = -1;
    // Reached when the player has received the mission's current level and it did not rise, for
    // instance at the last level. It is then shown as achieved and received.
    if (!open && !m.achieved.empty() && m.achieved.back().level == m.level && m.achieved.back().receivedBy.count(player)) {
      achievedTime = m.achieved.back().achievedTime;
      // No time of receipt is kept, so the time of the achievement stands for it.
      receivedTime = m.achieved.back().achievedTime;
    }
    list.push_back(json::object{{"LegionId", g.id},
                                {"Sequence", g.sequence},
                                {"MasterLegionMissionId", id},
                                {"Level", level},
                                {"Progress", open ? value : m.progress},
                                {"AchievedTime", achievedTime},
                                {"MvpPlayerName", mvpName},
                                {"MvpProgress", mvpProgress},
                                {"ReceivedTime", receivedTime},
                                {"ReceiveExpiredTime", expires},
                                {"Receivable", receivable ? 1 : 0}});
  }
  return list;
}

// Takes one level per call, the oldest this player has not received, and gives nothing when none
// is left; callers repeat it until then. Each member receives a level separately, and each receipt
// brings its experience and points to the guild again.
std::optional<std::pair<int64_t, json::array>> GuildStoreImpl::Receive(GuildRecord& g, int64_t missionId,
                                                                       const std::string& player, int64_t now) {
  RollSequence(g, now);
  auto it = g.missions.find(missionId);
  if (it == g.missions.end() || now >= SequenceEnd(g) + 86400) return std::nullopt;
  GuildMissionState& m = it->second;
  GuildMissionLevel* open = nullptr;
  for (auto& a : m.achieved)
    if (!a.receivedBy.count(player)) {
      open = &a;
      break;
    }
  if (!open) return std::nullopt;
  auto detail = rules_.details.find({missionId, open->level});
  // Checked before the receipt is marked, so a level without a master row is not used up.
  if (detail == rules_.details.end()) return std::nullopt;
  // Marking the receipt is also what ends the callers' loops: the next call passes over this
  // level.
  open->receivedBy.insert(player);
  json::array rewards;
  int64_t expAdd = 0, pointAdd = 0;
  for (int i = 1; i <= 4; ++i) {
    const std::string n = "item" + std::to_string(i);
    const int64_t type = MasterNum(detail->second, n + "_type"), value = MasterNum(detail->second, n + "_value");
    if (type == 0 || value == 0) continue;
    // Rewards of these two types are booked for the guild by `Grant`, and they still appear in the
    // list the player is shown.
    if (type == rules_.expItemType) expAdd += value;
    if (type == rules_.pointItemType) pointAdd += value;
    rewards.push_back(
        json::object{{"ItemType", type}, {"ItemId", MasterNum(detail->second, n + "_id")}, {"Count", value}, {"SendType", 0}});
  }
  // The first receipt of the newest achieved level raises the mission.
  if (open == &m.achieved.back() && open->receivedBy.size() == 1 &&
      m.level < std::max<int64_t>(1, rules_.LevelNum(g.level, "legion_mission_level_max", 1)) &&
      rules_.details.count({missionId, m.level + 1})) {
    // Reached if no one received this level before, it is the newest, and both the guild's level
    // and the master table allow a next one. Until this rise no further quest counts, so an
    // achieved mission waits for its first receipt.
    ++m.level;
    m.progress = 0;
    // The best player of the next level is counted from nothing; the last one's result is kept in
    // its `achieved` entry.
    m.counts.clear();
  }
  const int64_t level = open->level;
  // Comes after the rise was decided, so a guild level gained through these very rewards does not
  // lift the mission's maximum for this receipt.
  Grant(g, expAdd, pointAdd, player, now);
  return std::make_pair(level, std::move(rewards));
}

// Prints the guild's figures as they are at the call. Handlers therefore call it after their
// change, except on delete, where the record is gone afterwards.
void GuildStoreImpl::PrintGuild(LoopbackServer* server, const GuildRecord& g, const std::string& action,
                                const std::string& player) const {
  if (!server) return;
  server->PrintState("guild", {{"Action", action},
                               {"Guild", std::to_string(g.id)},
                               {"Player", player},
                               {"Members", std::to_string(g.members.size())},
                               {"Pending", std::to_string(g.pending.size())},
                               {"Level", std::to_string(g.level)},
                               {"Exp", std::to_string(g.exp)},
                               {"Point", std::to_string(g.totalPoint)}});
}

// Adds the guild to answers of other handlers that carry a `PlayerInfo`. It wraps the handlers
// that are there when it runs, so it belongs after their installation.
void GuildStoreImpl::CarryGuildInPlayerInfo(LoopbackServer& server) {
  std::vector<std::string> paths = state_ ? state_->paths : std::vector<std::string>{};
  // The login path is added if the list lacks it, so it is wrapped once and not twice.
  if (std::find(paths.begin(), paths.end(), "/manage/login") == paths.end()) paths.emplace_back("/manage/login");
  for (const std::string& path : paths) {
    ApiHandler inner = server.Handler(path);
    // A path without a handler is left alone, rather than given one that answers nothing.
    if (!inner) continue;
    server.Handle(path, [self = shared_from_this(), inner](const ApiCall& call) {
      // Runs without the store's lock: the wrapped handler may be one made by `Route`, which takes
      // the same mutex and would block for ever.
      ApiAnswer a = inner(call);
      if (a.httpStatus != 0 || !a.bodyError.empty()) return a;
      // The login names its player in its answer; every other request in its session.
      std::string player = call.session ? call.session->playerCode : std::string();
      if (const auto* r = a.response.if_object(); player.empty() && r)
        if (const auto* code = r->if_contains("PlayerCode"); code && code->is_string()) player = std::string(code->as_string());
      if (player.empty()) return a;
      for (json::value* holder : {&a.response, &a.setInfo}) {
        auto* o = holder->if_object();
        auto* info = o ? o->if_contains("PlayerInfo") : nullptr;
        // A record the inner handler has put there itself, as `LegionSetInfo` does, is kept.
        if (!info || !info->is_object() || info->as_object().contains("LegionInfo")) continue;
        std::lock_guard<std::mutex> lock(self->mutex_);
        const GuildRecord* g = self->OwnGuild(player);
        info->as_object()["LegionInfo"] = g ? self->LegionInfo(*g, player) : json::object{{"LegionId", kGuildNotBelong}};
      }
      return a;
    });
  }
}

// Runs before any of the store's handlers exist and so takes no lock. Members are entered by hand
// and not through `Seat`, as a seeded guild has no joining times and needs no joining messages.
void GuildStoreImpl::SeedBots() {
  for (const auto& v : rules_.bots) {
    if (!v.is_object()) continue;
    const json::object& b = v.as_object();
    GuildRecord g;
    // Bots are seeded first, so with two entries they get the ids 1 and 2 and the first guild a
    // player founds gets 3.
    g.id = nextId_++;
    g.code = NewCode();
    g.name = GuildText(b, "Name");
    g.comment = GuildText(b, "Comment");
    g.approval = JsonInt(b, "ApprovalType", 0);
    g.isLower = JsonInt(b, "IsPlayerLowerLevel", 0);
    g.lowerLevel = JsonInt(b, "PlayerLowerLevel", -1);
    g.tags = GuildIntList(b, "LegionTagIdList");
    g.level = JsonInt(b, "Level", 1);
    g.frame = rules_.frames.empty() ? 0 : rules_.frames.front();
    g.color = rules_.colors.empty() ? 0 : rules_.colors.front();
    g.symbol = rules_.symbols.empty() ? 0 : rules_.symbols.front();
    g.bot = true;
    int32_t role = Leader;
    if (const auto* ms = b.if_contains("Members"); ms && ms->is_array())
      for (const auto& mv : ms->as_array()) {
        if (!mv.is_string()) continue;
        // Built from the guild's id and the member's place, so the third member of guild 1 is
        // "bot-1-3". Entries that are not strings leave no gap, because the place is the number of
        // members already added.
        const std::string code = "bot-" + std::to_string(g.id) + "-" + std::to_string(g.members.size() + 1);
        names_[code] = std::string(mv.as_string());
        g.members.emplace_back(code, GuildMemberState{role, 0, 0});
        playerGuild_[code] = g.id;
        if (chat_) chat_->AddMember(g.id, code, std::string(mv.as_string()));
        // The first named member leads and the rest are plain members.
        role = Member;
      }
    // The key is an integer and `std::move` is only a cast, so the id is still intact when it is
    // used as the index.
    guilds_[g.id] = std::move(g);
  }
}

// Takes over two paths of other answers, to follow names and cleared quests, and then registers
// the guild's own. Lambdas given to `Route` may hold a bare `this`, because `Route` puts the
// owning pointer into the handler; the two here carry `self` for that.
void GuildStoreImpl::Install(LoopbackServer& server) {
  // Names follow the player's own changes.
  ApiHandler rename = server.Handler("/profile/playername");
  server.Handle("/profile/playername", [this, self = shared_from_this(), rename](const ApiCall& call) {
    ApiAnswer a = rename ? rename(call) : ApiAnswer::Ok();
    // The name is taken over after a success alone, and an answer without a `Status` counts as
    // one. The lock comes after the inner handler has finished.
    if (call.session && a.httpStatus == 0 && JsonInt(a.info, "Status", 0) == 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      names_[call.session->playerCode] = GuildText(call.body, "PlayerName");
    }
    return a;
  });
  ApiHandler questEnd = server.Handler("/quest/end");
  server.Handle("/quest/end", [this, self = shared_from_this(), questEnd](const ApiCall& call) {
    ApiAnswer a = questEnd ? questEnd(call) : ApiAnswer::Ok();
    // A refused or failed quest end must not move the missions. There is no lock here since
    // `AddClearedQuest` takes it.
    if (call.session && a.httpStatus == 0 && a.bodyError.empty() && JsonInt(a.info, "Status", 0) == 0)
      AddClearedQuest(call.session->playerCode, call.serverTime);
    return a;
  });

  Route(server, "/legion/getcreationlimitexpiretime", [this](const ApiCall&, const std::string&) {
    return ApiAnswer::Ok(json::object{{"CreationLimitExpireTime", 0},
                                      {"LegionEmblemFrameIdList", GuildJsonList(rules_.frames)},
                                      {"LegionEmblemColorIdList", GuildJsonList(rules_.colors)},
                                      {"LegionEmblemSymbolIdList", GuildJsonList(rules_.symbols)}});
  });
  Route(server, "/legion/reservename", [this](const ApiCall& call, const std::string& p) {
    const std::string name = GuildText(call.body, "Name");
    // When editing, the guild's present name passes the check, so it can be reserved unchanged.
    // When founding, `own` is null and the id 0 matches no guild.
    const GuildRecord* own = JsonInt(call.body, "UseEdit", 0) != 0 ? OwnGuild(p) : nullptr;
    if (auto code = NameCheck(name, p, own ? own->id : 0)) return GuildRefuse(*code);
    reservations_[p] = name;
    return ApiAnswer::Ok(json::object{{"ExpiredTime", call.serverTime + kGuildReserveSeconds}});
  });
  Route(server, "/legion/cancelname", [this](const ApiCall&, const std::string& p) {
    reservations_.erase(p);
    return ApiAnswer::Ok();
  });
  Route(server, "/legion/checkcomment", [this](const ApiCall& call, const std::string&) {
    const std::string comment = GuildText(call.body, "Comment");
    // The same limits that founding and editing apply; this request lets the client ask ahead and
    // stores nothing.
    if (rules_.HasNgWord(comment) || GuildCodePoints(comment) > rules_.maxCommentLength) return GuildRefuse(kCommentNgWord);
    return ApiAnswer::Ok();
  });

  // The settings shared by founding and editing; a refusal code, or none.
  auto settings = [this](const json::object& body, const std::string& p, int32_t ownGuild) -> std::optional<int32_t> {
    // Checked again although the name may have been reserved, because a client can send another
    // name here than the one it reserved.
    if (auto code = NameCheck(GuildText(body, "Name"), p, ownGuild)) return code;
    const std::string comment = GuildText(body, "Comment");
    if (rules_.HasNgWord(comment) || GuildCodePoints(comment) > rules_.maxCommentLength) return kCommentNgWord;
    return std::nullopt;
  };
  // Replaces every setting, so a field left out falls back to its default and does not keep its
  // old value. `/legion/editemblem` works the other way.
  auto apply = [](GuildRecord& g, const json::object& body) {
    g.name = GuildText(body, "Name");
    g.comment = GuildText(body, "Comment");
    g.approval = JsonInt(body, "ApprovalType", 0);
    g.isLower = JsonInt(body, "IsPlayerLowerLevel", 0);
    g.lowerLevel = JsonInt(body, "PlayerLowerLevel", -1);
    g.tags = GuildIntList(body, "LegionTagIdList");
    g.frame = JsonInt(body, "LegionEmblemFrameId", 0);
    g.color = JsonInt(body, "LegionEmblemColorId", 0);
    g.symbol = JsonInt(body, "LegionEmblemSymbolId", 0);
  };
  // All refusals come before the id and the code are drawn, so a refused request uses up neither.
  Route(server, "/legion/create", [this, settings, apply](const ApiCall& call, const std::string& p) {
    if (OwnGuild(p)) return GuildRefuse(kAlreadyJoin);
    if (auto code = settings(call.body, p, 0)) return GuildRefuse(*code);
    GuildRecord g;
    g.id = nextId_++;
    g.code = NewCode();
    apply(g, call.body);
    g.founded = call.serverTime;
    // The guild has to be in the map before the founder is seated, and all further steps work on
    // the kept record, as `g` has been moved from.
    GuildRecord& kept = guilds_[g.id] = std::move(g);
    Seat(kept, p, Leader, call.serverTime);
    // With `now` equal to the founding time this starts sequence 1, so a new guild has its
    // missions at once.
    RollSequence(kept, call.serverTime);
    PrintGuild(call.server, kept, "create", p);
    return WithLegionInfo(&kept, p);
  });
  Route(server, "/legion/edit", [this, settings, apply](const ApiCall& call, const std::string& p) {
    GuildRecord* g = nullptr;
    if (auto code = RankCheck(p, SubLeader, g)) return GuildRefuse(*code);
    if (auto code = settings(call.body, p, g->id)) return GuildRefuse(*code);
    apply(*g, call.body);
    // The name now belongs to the guild, so the reservation has done its work.
    reservations_.erase(p);
    ApiAnswer a = ApiAnswer::Ok();
    a.setInfo = LegionSetInfo(g, p);
    PrintGuild(call.server, *g, "edit", p);
    return a;
  });
  Route(server, "/legion/editemblem", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = nullptr;
    if (auto code = RankCheck(p, SubLeader, g)) return GuildRefuse(*code);
    g->frame = JsonInt(call.body, "LegionEmblemFrameId", g->frame);
    g->color = JsonInt(call.body, "LegionEmblemColorId", g->color);
    g->symbol = JsonInt(call.body, "LegionEmblemSymbolId", g->symbol);
    return WithLegionInfo(g, p);
  });
  Route(server, "/legion/delete", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = nullptr;
    if (auto code = RankCheck(p, Leader, g)) return GuildRefuse(*code);
    // The leader must be the last member. Others have to leave or be banished first, so no one
    // loses the guild unasked.
    if (g->members.size() > 1) return GuildRefuse(kDissolutionRefused);
    PrintGuild(call.server, *g, "delete", p);
    // Copied because `g` points into the map and is void after the erase. Unseating first clears
    // the index and the chat; type 0 sends no message to a chat that is about to be empty.
    const int32_t id = g->id;
    Unseat(*g, p, 0);
    guilds_.erase(id);
    return WithLegionInfo(nullptr, p);
  });
  Route(server, "/legion/member/leave", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    const GuildMemberState* m = g->MemberOf(p);
    // A guild would be left without anyone who can delete it or hand it on. The leader passes the
    // role to another member or deletes the guild.
    if (m && m->role == Leader) return GuildRefuse(kLeaderNotLeave);
    Unseat(*g, p, 5);  // LeaveMember
    // `g` is still valid here, since unseating removes the member and not the guild; the line
    // shows the count after the departure.
    PrintGuild(call.server, *g, "leave", p);
    return WithLegionInfo(nullptr, p);
  });

  Route(server, "/legion/list", [this](const ApiCall& call, const std::string& p) {
    if (OwnGuild(p)) return GuildRefuse(kAlreadyJoin);
    // Approval 0 or 1 filters; 2 ("any") and an unset field (-1, a search without condition) do not.
    const int64_t approval = JsonInt(call.body, "ApprovalType", 2);
    const bool byLevel = JsonInt(call.body, "AddConditionPlayerLevel", 0) == 1;
    // For a searched level of 20, a guild with a limit of 30 is left out and one with a limit of
    // 20 or with no limit is kept.
    const int64_t lower = JsonInt(call.body, "PlayerLowerLevel", 0);
    const std::vector<int64_t> tags = GuildIntList(call.body, "LegionTagIdList");
    json::array list;
    for (const auto& entry : guilds_) {
      const auto& g = entry.second;  // named, not bound: the tag look-up captures it
      if ((approval == 0 || approval == 1) && g.approval != approval) continue;
      // The level condition: guilds whose limit lets a player of that level in.
      if (byLevel && g.isLower != 0 && g.lowerLevel > lower) continue;
      // A guild must have all the tags asked for, not just one of them. With no tags asked, every
      // guild passes.
      if (!std::all_of(tags.begin(), tags.end(),
                       [&](int64_t t) { return std::find(g.tags.begin(), g.tags.end(), t) != g.tags.end(); }))
        continue;
      list.push_back(Profile(g));
    }
    int64_t requests = 0;
    for (const auto& [id, g] : guilds_) requests += std::count(g.pending.begin(), g.pending.end(), p);
    return ApiAnswer::Ok(json::object{{"LegionProfileInfoList", std::move(list)}, {"PlayerRequestJoinCount", requests}});
  });
  // Either seats the player at once or queues a request, depending on the guild's approval
  // setting. Level and seats are checked for both.
  Route(server, "/legion/applymember/request", [this](const ApiCall& call, const std::string& p) {
    if (OwnGuild(p)) return GuildRefuse(kAlreadyJoin);
    GuildRecord* g = Find(JsonInt(call.body, "LegionId", 0));
    if (!g) return GuildRefuse(kNotFound);
    if (g->isLower != 0 && LevelOf(p) < g->lowerLevel) return GuildRefuse(kNotEnoughLevel);
    const int64_t seats = rules_.LevelNum(g->level, "legion_people_max", 0);
    if (static_cast<int64_t>(g->members.size()) >= seats) return GuildRefuse(kMembersOver);
    ApiAnswer a = ApiAnswer::Ok();
    // 1 stands for free entry; any other value needs an officer to accept.
    if (g->approval == 1) {
      Seat(*g, p, Rookie, call.serverTime);
      a.setInfo = LegionSetInfo(g, p);
      PrintGuild(call.server, *g, "join", p);
      return a;
    }
    // Asking the same guild again succeeds without a second entry. It is tested before the limits,
    // so a repeat is not refused for being over them.
    if (std::find(g->pending.begin(), g->pending.end(), p) != g->pending.end()) return a;
    size_t mine = 0;
    for (const auto& [id, other] : guilds_)
      mine += static_cast<size_t>(std::count(other.pending.begin(), other.pending.end(), p));
    // The player's limit counts requests in all guilds. With the default of 5 the sixth is
    // refused, until one is cancelled, refused or accepted.
    if (mine >= rules_.maxPlayerRequests) return GuildRefuse(kPlayerRequestsOver);
    if (g->pending.size() >= rules_.maxGuildRequests) return GuildRefuse(kGuildRequestsOver);
    g->pending.push_back(p);
    PrintGuild(call.server, *g, "request", p);
    return a;
  });
  Route(server, "/legion/applymember/list", [this](const ApiCall&, const std::string& p) {
    json::array list;
    for (const auto& [id, g] : guilds_)
      if (std::find(g.pending.begin(), g.pending.end(), p) != g.pending.end()) list.push_back(Profile(g));
    return ApiAnswer::Ok(json::object{{"LegionProfileInfoList", std::move(list)}});
  });
  Route(server, "/legion/applymember/cancel", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = Find(JsonInt(call.body, "LegionId", 0));
    if (!g) return GuildRefuse(kNotFound);
    // `std::erase` returns how many entries it removed; 0 means an officer has dealt with the
    // request already, or there was none.
    if (std::erase(g->pending, p) == 0) return GuildRefuse(kRequestGone);
    return ApiAnswer::Ok();
  });

  // The guild side: a member of at least `SubLeader` rank may act on applicants and roles.
  auto officer = [this](const std::string& p, GuildRecord*& g) { return RankCheck(p, SubLeader, g); };
  Route(server, "/legion/member/pendinglist", [this](const ApiCall&, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    const GuildMemberState* m = g->MemberOf(p);
    json::array list;
    for (const std::string& code : g->pending) list.push_back(OutsiderRow(code));
    // Any member may see the applicants, but the flags allow the buttons to officers alone.
    // Accepting and refusing check the rank again.
    const bool officerRole = m && m->role <= SubLeader;
    return ApiAnswer::Ok(json::object{{"LegionId", g->id},
                                      {"RequestJoinCountMax", rules_.maxGuildRequests},
                                      {"IsMemberAuthorizer", officerRole ? 1 : 0},
                                      {"IsRequestJoinApprover", officerRole ? 1 : 0},
                                      {"LegionPendingMemberInfoList", std::move(list)}});
  });
  Route(server, "/legion/applymember/accept", [this, officer](const ApiCall& call, const std::string& p) {
    GuildRecord* g = nullptr;
    if (auto code = officer(p, g)) return GuildRefuse(*code);
    // A copy, which `Seat` needs because it erases the applicant from the very list this name was
    // looked up in.
    const std::string who = GuildText(call.body, "RequestPlayerCode");
    if (std::find(g->pending.begin(), g->pending.end(), who) == g->pending.end() || OwnGuild(who))
      return GuildRefuse(kRequestGone);
    // Asked again here, because the guild may have filled up since the request was made.
    if (static_cast<int64_t>(g->members.size()) >= rules_.LevelNum(g->level, "legion_people_max", 0))
      return GuildRefuse(kMembersOver);
    Seat(*g, who, Rookie, call.serverTime);
    PrintGuild(call.server, *g, "accept", who);
    return ApiAnswer::Ok();
  });
  Route(server, "/legion/applymember/refuse", [this, officer](const ApiCall& call, const std::string& p) {
    GuildRecord* g = nullptr;
    if (auto code = officer(p, g)) return GuildRefuse(*code);
    if (std::erase(g->pending, GuildText(call.body, "RequestPlayerCode")) == 0) return GuildRefuse(kRequestGone);
    PrintGuild(call.server, *g, "refuse", p);
    return ApiAnswer::Ok();
  });
  Route(server, "/legion/member/list", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = Find(JsonInt(call.body, "LegionId", kGuildNotBelong));
    // An id that finds no guild falls back to the player's own, so a request without an id lists
    // that.
    if (!g) g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    const GuildMemberState* me = g->MemberOf(p);
    json::array list;
    for (const auto& [code, m] : g->members) {
      json::object row = PlayerRow(code);
      row["RoleType"] = m.role;
      row["LastLoginTime"] = m.joinTime;
      row["WeeklyLegionPoint"] = m.weeklyPoint;
      list.push_back(std::move(row));
    }
    // `me` is null when the player looks at another guild, and all officer flags are then 0.
    const bool officerRole = me && me->role <= SubLeader;
    return ApiAnswer::Ok(json::object{{"LegionId", g->id},
                                      {"MemberCount", g->members.size()},
                                      {"IsMemberAuthorizer", officerRole ? 1 : 0},
                                      {"IsRequestJoinApprover", officerRole ? 1 : 0},
                                      {"IsInvitationAuthorizer", officerRole ? 1 : 0},
                                      {"LegionMemberInfoList", std::move(list)}});
  });
  Route(server, "/legion/member/updateauthority", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    GuildMemberState* me = g->MemberOf(p);
    const std::string who = GuildText(call.body, "TargetPlayerCode");
    const int64_t role = JsonInt(call.body, "TargetRoleType", 0);
    GuildMemberState* target = g->MemberOf(who);
    // Both players must be in the same guild: the target is looked up among the caller's fellow
    // members.
    if (!target) return GuildRefuse(kNotJoin);
    // The leader sets any role; a sub-leader only roles below its own, on members below it.
    if (!me || me->role > SubLeader || role < Leader || role > Rookie || who == p ||
        (me->role != Leader && (role <= me->role || target->role <= me->role)))
      return GuildRefuse(kNoAuthority);
    // Tested before the seat limits, so giving a sub-leader the same role again is no refusal,
    // even when the sub-leaders' places are full. No message is sent either.
    if (role == target->role) return ApiAnswer::Ok();
    // The guild's level limits how many sub-leaders and, below, how many elite members it may
    // have. A level without a row allows none.
    if (role == SubLeader && static_cast<int64_t>(g->CountRole(SubLeader)) >= rules_.LevelNum(g->level, "legion_pos1_max", 0))
      return GuildRefuse(kNoAuthority);
    if (role == Elite && static_cast<int64_t>(g->CountRole(Elite)) >= rules_.LevelNum(g->level, "legion_pos2_max", 0))
      return GuildRefuse(kNoAuthority);
    // Handing on the lead: the old leader becomes a plain member in the same step, so the guild
    // has one leader throughout. Only the leader can get here with this role, since the rule above
    // stops a sub-leader.
    if (role == Leader) me->role = Member;
    target->role = static_cast<int32_t>(role);
    if (chat_) chat_->SystemMessage(who, 7, std::string(GuildChatService::kNamePlaceholder));  // AssignRole
    PrintGuild(call.server, *g, "role", who);
    return WithLegionInfo(g, p);
  });
  Route(server, "/legion/member/banish", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    const GuildMemberState* me = g->MemberOf(p);
    const std::string who = GuildText(call.body, "TargetPlayerCode");
    const GuildMemberState* target = g->MemberOf(who);
    if (!target) return GuildRefuse(kNotJoin);
    // The target must rank strictly below the caller. This also covers banishing oneself, as equal
    // roles are refused, so the leader cannot be removed this way.
    if (!me || me->role > SubLeader || target->role <= me->role) return GuildRefuse(kNoAuthority);
    // `target` points into the member list and must not be used after this call.
    Unseat(*g, who, 6);  // KickMember
    PrintGuild(call.server, *g, "banish", who);
    return ApiAnswer::Ok();
  });

  InstallInvitations(server);

  Route(server, "/legion/show", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = Find(JsonInt(call.body, "LegionId", kGuildNotBelong));
    if (!g) return GuildRefuse(kNotFound);
    return ApiAnswer::Ok(Show(*g, p));
  });
  Route(server, "/legion/showbycode", [this](const ApiCall& call, const std::string& p) {
    const std::string code = GuildText(call.body, "LegionCode");
    for (auto& [id, g] : guilds_)
      if (g.code == code) {
        json::object o = Show(g, p);
        // This answer goes without the emblem choices that `Show` adds for the edit screen, and
        // with the player's count of open requests.
        for (const char* k : {"LegionEmblemFrameIdList", "LegionEmblemColorIdList", "LegionEmblemSymbolIdList"}) o.erase(k);
        int64_t requests = 0;
        for (const auto& [oid, other] : guilds_) requests += std::count(other.pending.begin(), other.pending.end(), p);
        o["PlayerRequestJoinCount"] = requests;
        return ApiAnswer::Ok(std::move(o));
      }
    return GuildRefuse(kNotFound);
  });
  Route(server, "/legion/top", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    RollSequence(*g, call.serverTime);
    // Copied before the entry is erased; a reference would dangle. Gains are told once, so opening
    // the top a second time shows 0 added.
    const auto added = g->unreported[p];
    g->unreported.erase(p);
    // The rewards are moved out first and the emptied entry is erased after, so they too are told
    // once.
    json::array pickups, bonusRewards = std::move(g->unreportedBonuses[p]);
    g->unreportedBonuses.erase(p);
    int64_t achieved = 0;
    for (const auto& v : MissionList(*g, p, call.serverTime)) {
      const json::object& m = v.as_object();
      // -1 marks a level not achieved, so it is not counted.
      if (JsonInt(m, "AchievedTime") > 0) ++achieved;
      pickups.push_back(json::object{
          {"MasterLegionMissionId", m.at("MasterLegionMissionId")}, {"Level", m.at("Level")}, {"Progress", m.at("Progress")}});
    }
    json::array leaders;
    // One entry per member in order of joining, with 0 for a member without a leader unit.
    for (const auto& member : g->members) leaders.push_back(LeaderUnitOf(member.first).first);
    ApiAnswer a = ApiAnswer::Ok(json::object{{"LegionId", g->id},
                                             {"LegionEmblemFrameId", g->frame},
                                             {"LegionEmblemColorId", g->color},
                                             {"LegionEmblemSymbolId", g->symbol},
                                             {"Name", g->name},
                                             {"Level", g->level},
                                             {"Exp", g->exp},
                                             {"AddExp", added.first},
                                             {"LegionDailyPoint", g->dailyPoint},
                                             {"PlayerDailyPoint", g->MemberOf(p) ? g->MemberOf(p)->weeklyPoint : 0},
                                             {"DailyLoginCount", g->members.size()},
                                             {"AddPoint", added.second},
                                             {"MemberCount", g->members.size()},
                                             {"LeaderUnitIdList", std::move(leaders)},
                                             {"PickupMissionInfoList", std::move(pickups)},
                                             {"AchievedMissionCount", achieved},
                                             {"MissionCount", g->missions.size()},
                                             {"MissionMaxCount", rules_.LevelNum(g->level, "legion_mission_max", 0)},
                                             {"LegionBonusRewardList", std::move(bonusRewards)},
                                             {"PlayerBonusRewardList", json::array()}});
    a.setInfo = LegionSetInfo(g, p);
    return a;
  });

  // Every member's leader unit: the first unit of the member's first party.
  Route(server, "/legion/member/getleaderunitinfo", [this](const ApiCall&, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    json::array units;
    for (const auto& member : g->members)
      units.push_back(json::object{{"PlayerCode", member.first}, {"UnitId", LeaderUnitOf(member.first).first}});
    return ApiAnswer::Ok(json::object{{"LeaderUnitInfoList", std::move(units)}});
  });
  // Notices the client has shown: the store keeps no level-up or bonus notice flags of its own,
  // so both only check the player is in a guild.
  for (const char* seen : {"/legion/offnotify", "/legion/popupfirst"})
    Route(server, seen, [this](const ApiCall&, const std::string& p) {
      if (!OwnGuild(p)) return GuildRefuse(kNotJoin);
      return ApiAnswer::Ok();
    });

  Route(server, "/legion/mission/list", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    // Built in a statement of its own, as it may roll the sequence and the fields below have to
    // show the new one. `ExpiredTime` is the sequence's end, a day before the rows' own
    // `ReceiveExpiredTime`.
    json::array list = MissionList(*g, p, call.serverTime);
    return ApiAnswer::Ok(json::object{
        {"LegionMissionInfoList", std::move(list)}, {"CurrentSequence", g->sequence}, {"ExpiredTime", SequenceEnd(*g)}});
  });
  Route(server, "/legion/mission/receive", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    const int64_t id = JsonInt(call.body, "MasterLegionMissionId", 0);
    // Stops a receipt meant for a former sequence, whose missions may have the same ids. A request
    // without the field is taken as meant for the current one. If `Receive` rolls the sequence
    // itself, nothing is open any more and the refusal below follows.
    if (JsonInt(call.body, "Sequence", g->sequence) != g->sequence) return GuildRefuse(kMissionNotReceivable);
    json::array infos;
    // Every open level of the mission comes in one receipt, oldest first.
    while (auto got = Receive(*g, id, p, call.serverTime))
      infos.push_back(json::object{{"MasterLegionMissionId", id}, {"Level", got->first}, {"RewardList", std::move(got->second)}});
    if (infos.empty()) return GuildRefuse(kMissionNotReceivable);
    PrintGuild(call.server, *g, "receive", p);
    return ApiAnswer::Ok(
        json::object{{"MissionRewardInfoList", std::move(infos)}, {"IsOverflowPlayerReward", 0}, {"IsOverflowLegionReward", 0}});
  });
  Route(server, "/legion/mission/bulkreceive", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    json::array rewards;
    if (const auto* list = call.body.if_contains("LegionMissionBulkReceiveRequestInfoList"); list && list->is_array())
      for (const auto& e : list->as_array()) {
        // Unlike the single receipt, an entry for another sequence is skipped here and the
        // remaining ones still go through.
        if (!e.is_object() || JsonInt(e.as_object(), "Sequence", g->sequence) != g->sequence) continue;
        const int64_t id = JsonInt(e.as_object(), "MasterLegionMissionId", 0);
        while (auto got = Receive(*g, id, p, call.serverTime))
          for (auto& r : got->second) rewards.push_back(std::move(r));
      }
    // A refusal comes only if no entry brought anything; one good entry among several is a
    // success.
    if (rewards.empty()) return GuildRefuse(kMissionNotReceivable);
    PrintGuild(call.server, *g, "bulkreceive", p);
    return ApiAnswer::Ok(
        json::object{{"RewardList", std::move(rewards)}, {"IsOverflowPlayerReward", 0}, {"IsOverflowLegionReward", 0}});
  });
  Route(server, "/legion/bonus/list", [this](const ApiCall&, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    const GuildMemberState* me = g->MemberOf(p);
    const int64_t own = me ? me->weeklyPoint : 0;
    // Every threshold row, in master order, with the time it was reached (-1: not yet).
    json::array guildRows, playerRows;
    for (const MasterRow& b : rules_.bonuses) {
      // The guild's row carries the time kept by `Grant`. For the player's own points no time is
      // kept, so a reached threshold is sent as 0 and an unreached one as -1.
      const int64_t id = MasterNum(b, "legion_bonus_id");
      auto at = g->bonuses.find(id);
      guildRows.push_back(json::object{{"MasterLegionBonusId", id}, {"AchievedTime", at == g->bonuses.end() ? -1 : at->second}});
      playerRows.push_back(
          json::object{{"MasterLegionBonusId", id}, {"AchievedTime", own >= MasterNum(b, "bonus_value") ? 0 : -1}});
    }
    return ApiAnswer::Ok(json::object{
        {"LegionBonusInfo", json::object{{"TotalPoint", g->totalPoint}, {"LegionBonusInfoList", std::move(guildRows)}}},
        {"PlayerBonusInfo",
         json::object{{"TotalPoint", own}, {"LegionPoint", own}, {"LegionBonusInfoList", std::move(playerRows)}}}});
  });
}

// Invitations: an officer (`SubLeader` or above) invites a player outside every guild; the
// player accepts (seated as `Rookie`, every other invitation and request void) or rejects it.
void GuildStoreImpl::InstallInvitations(LoopbackServer& server) {
  Route(server, "/legion/invitation/request", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = nullptr;
    if (auto code = RankCheck(p, SubLeader, g)) return GuildRefuse(*code);
    const std::string who = GuildText(call.body, "TargetPlayerCode");
    if (who.empty() || who == p) return GuildRefuse(kNoAuthority);
    if (OwnGuild(who)) return GuildRefuse(kAlreadyJoin);
    // The level limit holds for invited players as well, and is checked now, at the invitation,
    // instead of at its acceptance.
    if (g->isLower != 0 && LevelOf(who) < g->lowerLevel) return GuildRefuse(kNotEnoughLevel);
    if (static_cast<int64_t>(g->members.size()) >= rules_.LevelNum(g->level, "legion_people_max", 0))
      return GuildRefuse(kMembersOver);
    // Tested before the two limits, so inviting the same player twice is reported as such even
    // when the guild's list is full.
    if (std::find(g->invited.begin(), g->invited.end(), who) != g->invited.end()) return GuildRefuse(kAlreadyInvited);
    if (g->invited.size() >= rules_.maxGuildInvitations) return GuildRefuse(kGuildInvitationsOver);
    if (InvitationsOf(who) >= rules_.maxPlayerInvitations) return GuildRefuse(kPlayerInvitationsOver);
    g->invited.push_back(who);
    PrintGuild(call.server, *g, "invite", who);
    return ApiAnswer::Ok();
  });
  Route(server, "/legion/invitation/cancel", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = nullptr;
    if (auto code = RankCheck(p, SubLeader, g)) return GuildRefuse(*code);
    const std::string who = GuildText(call.body, "TargetPlayerCode");
    // An invitation does not record who sent it, so any officer of the guild may withdraw it.
    if (std::erase(g->invited, who) == 0) return GuildRefuse(kNotInvited);
    PrintGuild(call.server, *g, "uninvite", who);
    return ApiAnswer::Ok();
  });
  Route(server, "/legion/invitation/inviterlist", [this](const ApiCall&, const std::string& p) {
    GuildRecord* g = OwnGuild(p);
    if (!g) return GuildRefuse(kNotJoin);
    json::array list;
    for (const std::string& code : g->invited) list.push_back(OutsiderRow(code));
    return ApiAnswer::Ok(json::object{{"InvitationCount", static_cast<int64_t>(g->invited.size())},
                                      {"InvitationMaxCount", static_cast<int64_t>(rules_.maxGuildInvitations)},
                                      {"InviterInfoList", std::move(list)}});
  });
  Route(server, "/legion/invitation/inviteelist", [this](const ApiCall&, const std::string& p) {
    // Members of a guild have no invitations to show, because `Seat` has removed them all.
    if (OwnGuild(p)) return GuildRefuse(kAlreadyJoin);
    json::array list;
    for (const auto& [id, g] : guilds_)
      if (std::find(g.invited.begin(), g.invited.end(), p) != g.invited.end()) list.push_back(Profile(g));
    return ApiAnswer::Ok(json::object{{"LegionProfileInfoList", std::move(list)}});
  });
  Route(server, "/legion/invitation/accept", [this](const ApiCall& call, const std::string& p) {
    if (OwnGuild(p)) return GuildRefuse(kAlreadyJoin);
    GuildRecord* g = Find(JsonInt(call.body, "LegionId", 0));
    if (!g) return GuildRefuse(kNotFound);
    if (std::find(g->invited.begin(), g->invited.end(), p) == g->invited.end()) return GuildRefuse(kNotInvited);
    // Seats are not held for invited players, so the guild may be full by now. The invitation then
    // stays and can be accepted later.
    if (static_cast<int64_t>(g->members.size()) >= rules_.LevelNum(g->level, "legion_people_max", 0))
      return GuildRefuse(kMembersOver);
    Seat(*g, p, Rookie, call.serverTime);
    PrintGuild(call.server, *g, "join", p);
    return WithLegionInfo(g, p);
  });
  Route(server, "/legion/invitation/reject", [this](const ApiCall& call, const std::string& p) {
    GuildRecord* g = Find(JsonInt(call.body, "LegionId", 0));
    if (!g) return GuildRefuse(kNotFound);
    if (std::erase(g->invited, p) == 0) return GuildRefuse(kNotInvited);
    PrintGuild(call.server, *g, "reject", p);
    return ApiAnswer::Ok();
  });
}

}  // namespace

// Gathers the rules, then builds in a fixed order: chat, store, bots, handlers. The caller gets
// the store to ask for roles, to report players or to wrap further answers.
std::shared_ptr<GuildStore> InstallGuildAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  const std::string root = server.Options().root;
  GuildRulesData rules;
  // Keyed by level, so the table's order does not matter and a repeated level keeps its last row.
  // Missions and bonuses below stay in table order, which the store uses.
  for (MasterRow& r : ReadMasterTable(root, "master_legion_level")) rules.levels[MasterNum(r, "legion_level")] = r;
  rules.missions = ReadMasterTable(root, "master_legion_mission");
  for (MasterRow& r : ReadMasterTable(root, "master_legion_mission_detail"))
    rules.details[{MasterNum(r, "legion_mission_id"), MasterNum(r, "level")}] = r;
  rules.bonuses = ReadMasterTable(root, "master_legion_bonus");
  for (MasterRow& r : ReadMasterTable(root, "master_legion_emblem_frame"))
    rules.frames.push_back(MasterNum(r, "legion_emblem_frame_id"));
  for (MasterRow& r : ReadMasterTable(root, "master_legion_emblem_color"))
    rules.colors.push_back(MasterNum(r, "legion_emblem_color_id"));
  for (MasterRow& r : ReadMasterTable(root, "master_legion_emblem_symbol"))
    rules.symbols.push_back(MasterNum(r, "legion_emblem_symbol_id"));
  for (MasterRow& r : ReadMasterTable(root, "master_legion_tag")) rules.tags.push_back(MasterNum(r, "legion_tag_id"));
  const json::object file = ReadRootObject(root, "guild.json");
  if (const auto* ng = file.if_contains("ngWords"); ng && ng->is_array())
    for (const auto& w : ng->as_array())
      if (w.is_string()) rules.ngWords.emplace_back(w.as_string());
  // For each limit the file may leave out the default is repeated here.
  rules.maxNameLength = static_cast<size_t>(JsonInt(file, "maxNameLength", 10));
  rules.maxCommentLength = static_cast<size_t>(JsonInt(file, "maxCommentLength", 50));
  rules.maxPlayerRequests = static_cast<size_t>(JsonInt(file, "maxPlayerRequests", 5));
  rules.maxGuildRequests = static_cast<size_t>(JsonInt(file, "maxGuildRequests", 30));
  rules.maxPlayerInvitations = static_cast<size_t>(JsonInt(file, "maxPlayerInvitations", 5));
  rules.maxGuildInvitations = static_cast<size_t>(JsonInt(file, "maxGuildInvitations", 30));
  rules.expItemType = JsonInt(file, "expItemType", 44);
  rules.pointItemType = JsonInt(file, "pointItemType", 45);
  if (const auto* b = file.if_contains("bots"); b && b->is_array()) rules.bots = b->as_array();
  const json::object login = ReadRootLogin(root);
  if (const auto* pi = login.if_contains("PlayerInfo"); pi && pi->is_object()) {
    rules.playerLevel = JsonInt(pi->as_object(), "Level", 1);
    rules.loginName = GuildText(pi->as_object(), "PlayerName");
  }
  // Party number 1 is the one `LeaderUnitOf` also looks for among the player's kept parties.
  if (const auto* parties = login.if_contains("PartyList"); parties && parties->is_array())
    for (const auto& party : parties->as_array())
      if (party.is_object() && JsonInt(party.as_object(), "PartyNo", -1) == 1) rules.loginParty = party.as_object();
  if (const auto* units = login.if_contains("UnitList"); units && units->is_array())
    for (const auto& u : units->as_array())
      if (u.is_object()) rules.loginUnitLevels[JsonInt(u.as_object(), "UnitId")] = JsonInt(u.as_object(), "Level", 1);

  GuildChatService::Rules chatRules;
  // Copied and not moved: the store needs the same words for names and comments.
  chatRules.ngWords = rules.ngWords;
  chatRules.maxPostLength = static_cast<size_t>(JsonInt(file, "maxPostLength", 140));
  // An empty or missing list leaves the chat's own default stamps in place.
  if (auto stamps = GuildIntList(file, "newGuildStampIds"); !stamps.empty()) {
    chatRules.newGuildStampIds.clear();
    for (int64_t s : stamps) chatRules.newGuildStampIds.push_back(static_cast<int32_t>(s));
  }
  auto chat = GuildChatService::Install(server, std::move(chatRules));
  auto store = std::make_shared<GuildStoreImpl>(std::move(state), chat, std::move(rules));
  // Before `Install`, because seeding works without the lock and must be over when the first
  // request can reach the store.
  store->SeedBots();
  store->Install(server);
  return store;
}

}  // namespace Ludra::testserver
