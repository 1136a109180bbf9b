/*
 * Answers the friend requests: applying, cancelling, denying, approving, removing, supporting,
 * finding and listing. A FriendStore shared by the handlers holds what concerns several players,
 * while a player's own friend points sit in its PlayerRecord. HandleFriendPath wraps the friend
 * handlers so that they run under the store's lock. Login, home and profile edits are wrapped to
 * learn players, names, levels and comments, so their handlers have to be registered before
 * InstallFriendAnswers runs. The function it returns credits points and trust after a co-op room,
 * through the same store.
 */
#include "testserver/friend_answers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// Some codes serve several refusals: 701 answers cancel, deny and approve when there is no such
// request, and 703 also answers a support for someone who is not a friend.
constexpr int32_t kFriendApplyingAlready = 700, kFriendCancelAlready = 701, kFriendApprovedAlready = 702,
                  kFriendRemoveAlready = 703, kFriendSupportAlready = 704, kFriendLimit = 705, kFriendApproverLimit = 706,
                  kFriendNotFound = 708, kFriendBulkLimit = 709;
// Seen from the viewer: kFriendAsked means the viewer sent the request, kFriendAsking that the
// other player did. kFriendTrustMax is still a friend, one whose trust has reached the maximum.
enum FriendStatus : int64_t { kFriendOther = 0, kFriendIsFriend = 1, kFriendAsked = 2, kFriendAsking = 3, kFriendTrustMax = 4 };
constexpr int64_t kFriendRecommendMax = 5;

using FriendPair = std::pair<std::string, std::string>;  // ordered: lower code first

// Gives one key for both directions: PairOf("200", "100") and PairOf("100", "200") both yield
// {"100", "200"}. Friendships must be looked up through it, while requests and supports keep their
// direction and must not be.
FriendPair PairOf(const std::string& a, const std::string& b) { return a < b ? FriendPair{a, b} : FriendPair{b, a}; }
// The day turns at 15:00 UTC: 53999 gives day 0 and 54000 gives (54000 + 32400) / 86400 = 1.
int64_t FriendServerDay(int64_t now) { return (now + 9 * 3600) / 86400; }

// The methods do not lock; the caller must hold the mutex for as long as it uses the store. The
// mutex is not recursive, so code that already runs under it must not lock again.
struct FriendStore {
  std::mutex mutex;
  // These values stand when master_config has no row for them. With supportPoints and supportTrust
  // at 0, a support is still recorded but adds nothing.
  int64_t trustMax = 100, friendMax = 50, supportPoints = 0, supportTrust = 0;
  std::string defaultName;
  // Being a sorted set, it also fixes the order of the lists built from it: ascending by player
  // code.
  std::set<std::string> players;
  std::map<std::string, std::string> names;
  std::map<std::string, int64_t> lastLogins;    // player -> the time of the last login answered
  std::map<std::string, int64_t> levels;        // player -> the level its last login answered
  std::map<std::string, std::string> comments;  // player -> its last accepted comment
  // What happened to a player since the notice of its last friend list: the supports it got, the
  // friend points they earned it (added to its record at that list) and the friends it gained.
  struct Unnoticed {
    int64_t supports = 0, points = 0, newFriends = 0;
  };
  std::map<std::string, Unnoticed> unnoticed;
  // Directed: {a, b} means that a waits for b's answer. Swapping the two means the opposite
  // request.
  std::set<FriendPair> requests;            // (asker, asked)
  // An entry's existence is the friendship itself, even at trust 0. Using [] on a pair that is not
  // in the map would therefore make the two friends.
  std::map<FriendPair, int64_t> trust;      // friendships (ordered pair) and their trust
  // Only the latest day is kept per direction, so the map does not grow with each day's support.
  std::map<FriendPair, int64_t> supported;  // (supporter, friend) -> the server day of the last support
  // A co-op room's trust rise of a friend pair (room id, pair) -> (before, after), so that the
  // member ending second sees the rise the first one made rather than a second one.
  std::map<std::pair<std::string, FriendPair>, std::pair<int64_t, int64_t>> coopRises;

  std::string Name(const std::string& code) const {
    auto it = names.find(code);
    return it == names.end() ? defaultName : it->second;
  }
  int64_t Level(const std::string& code) const {
    auto it = levels.find(code);
    return it == levels.end() ? 1 : it->second;
  }
  std::string Comment(const std::string& code) const {
    auto it = comments.find(code);
    return it == comments.end() ? std::string() : it->second;
  }
  // A player known without a login, for example through reaching home, is shown as having logged
  // in just now.
  int64_t LastLogin(const std::string& code, int64_t now) const {
    auto it = lastLogins.find(code);
    return it == lastLogins.end() ? now : it->second;
  }
  bool Friends(const std::string& a, const std::string& b) const { return trust.count(PairOf(a, b)) != 0; }
  // Counts by walking all friendships, as the pairs are not indexed by player. A player can be on
  // either side of a pair, depending on how the codes sort.
  int64_t FriendCount(const std::string& code) const {
    int64_t n = 0;
    for (const auto& [pair, t] : trust) n += pair.first == code || pair.second == code;
    return n;
  }
  // Friendship is tested before the requests, so it wins if both were present. With a maximum of
  // 100, trust 99 gives kFriendIsFriend and 100 gives kFriendTrustMax.
  int64_t Status(const std::string& viewer, const std::string& other) const {
    if (auto it = trust.find(PairOf(viewer, other)); it != trust.end())
      return it->second >= trustMax ? kFriendTrustMax : kFriendIsFriend;
    if (requests.count({viewer, other})) return kFriendAsked;
    if (requests.count({other, viewer})) return kFriendAsking;
    return kFriendOther;
  }
  int64_t Trust(const std::string& a, const std::string& b) const {
    auto it = trust.find(PairOf(a, b));
    return it == trust.end() ? 0 : it->second;
  }
  // Directed: a support from one friend does not use up the other's support for that day.
  bool SupportedToday(const std::string& from, const std::string& to, int64_t now) const {
    auto it = supported.find({from, to});
    return it != supported.end() && it->second == FriendServerDay(now);
  }
  // Status, trust and the support flag depend on the viewer; name, level, last login and comment
  // belong to the other player.
  json::object Label(const std::string& viewer, const std::string& other, int64_t now) const {
    return json::object{{"PlayerCode", other},
                        {"LeaderUnitId", 0},
                        {"LeaderUnitLevel", 1},
                        {"PlayerName", Name(other)},
                        {"Level", Level(other)},
                        {"AchievementId", 0},
                        {"LastLoginTime", ""},
                        {"LastLoginUnixTime", LastLogin(other, now)},
                        {"Comment", Comment(other)},
                        {"FriendlyPoint", Trust(viewer, other)},
                        {"Status", Status(viewer, other)},
                        // 1: a friend the viewer can still support today (the list's support button takes taps).
                        {"IsSupport", Friends(viewer, other) && !SupportedToday(viewer, other, now) ? 1 : 0},
                        {"InviteeStatus", 0}};
  }
  // Starts from the same entry as the lists, so a field added to Label appears here too unless it
  // is erased.
  json::object Info(const std::string& viewer, const std::string& other, int64_t now) const {
    json::object info = Label(viewer, other, now);
    info.erase("IsSupport");
    info["MissionRank"] = 1;
    info["Exp"] = 0;
    info["VipRank"] = 0;
    info["VipLevel"] = 0;
    info["UnitCount"] = 0;
    // The other player's number of friends, whereas the SupporterCount that handlers put beside a
    // list is the caller's own.
    info["SupporterCount"] = FriendCount(other);
    return info;
  }
  // Supports `to`: the supporter's points and the pair's trust; whether the trust reached its maximum now.
  bool Support(PlayerRecord& record, const std::string& from, const std::string& to, int64_t now) {
    // The two must already be friends, and the caller must have checked SupportedToday: nothing
    // here refuses a second support, and the trust lookup below would create a missing friendship.
    supported[{from, to}] = FriendServerDay(now);
    record.friendPoints += supportPoints;
    // The friend supported earns as much, told at its next friend list.
    Unnoticed& told = unnoticed[to];
    // Only the supporter's record is at hand, so the friend's share waits here until that friend
    // asks for its list.
    ++told.supports;
    told.points += supportPoints;
    int64_t& t = trust[PairOf(from, to)];
    const bool below = t < trustMax;
    // The inner max keeps trust that already lies above the maximum from being lowered. With a
    // maximum of 100 and a step of 10, 95 becomes 100 and 120 stays 120.
    t = std::min(t + supportTrust, std::max(trustMax, t));
    // True only for the support that crosses the maximum: 95 to 100 reports it, and a later
    // support at 100 does not.
    return below && t >= trustMax;
  }
};

// A missing or non-string code becomes an empty one, so handlers treat it like any other code and
// need no check of their own.
std::string FriendCode(const json::object& body) {
  const auto* v = body.if_contains("PlayerCode");
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

ApiAnswer FriendRefuse(int32_t code) { return ApiAnswer::Error(3, code); }

void PrintFriend(const ApiCall& call, const std::string& action, const std::string& self, const std::string& other,
                 std::vector<std::pair<std::string, std::string>> more = {}) {
  if (!call.server) return;
  std::vector<std::pair<std::string, std::string>> keys{{"Action", action}, {"Player", self}, {"Other", other}};
  // The extra keys follow the three fixed ones, which keeps the start of each line the same for
  // all actions.
  keys.insert(keys.end(), more.begin(), more.end());
  call.server->PrintState("friend", keys);
}

using FriendAnswer = std::function<ApiAnswer(const ApiCall&, PlayerRecord&, const std::string& self)>;

void HandleFriendPath(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                      std::shared_ptr<FriendStore> store, std::shared_ptr<const json::object> login, FriendAnswer answer) {
  HandleWithRecord(server, path, std::move(state), std::move(login),
                   [store, answer](const ApiCall& call, PlayerRecord& record, ApiAnswer&) {
                     // Held for the whole answer, so no other request can change the store between
                     // a handler's checks and its changes.
                     std::lock_guard<std::mutex> lock(store->mutex);
                     // Making any friend request is enough to become known, even one that is then
                     // refused.
                     store->players.insert(call.session->playerCode);
                     return answer(call, record, call.session->playerCode);
                   });
}

}  // namespace

CoopFriendGain InstallFriendAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto store = std::make_shared<FriendStore>();
  const std::string root = server.Options().root;
  // Only four config rows matter here. If an id occurs twice, the later row wins.
  for (const MasterRow& row : ReadMasterTable(root, "master_config")) {
    const int64_t id = MasterNum(row, "config_id"), param = MasterNum(row, "param");
    if (id == 3) store->trustMax = param;
    if (id == 4) store->friendMax = param;
    if (id == 14) store->supportPoints = param;
    if (id == 15) store->supportTrust = param;
  }
  auto login = std::make_shared<const json::object>(ReadRootLogin(root));
  // This name stands in for players whose own name has not been learned yet.
  if (const auto* info = login->if_contains("PlayerInfo"); info && info->is_object())
    if (const auto* n = info->as_object().if_contains("PlayerName"); n && n->is_string())
      store->defaultName = std::string(n->as_string());

  // Players become known at their login, under the name it answers (a content player's, or the
  // one chosen earlier); names follow the accepted renames.
  ApiHandler loginAnswer = server.Handler("/manage/login");
  // The earlier login handler still produces the answer; this wrapper only reads it and returns it
  // unchanged. It runs before the lock is taken, so the store is not blocked meanwhile.
  server.Handle("/manage/login", [store, loginAnswer](const ApiCall& call) {
    ApiAnswer a = loginAnswer(call);
    const auto* r = a.response.if_object();
    if (!r || a.httpStatus != 0) return a;
    const auto* code = r->if_contains("PlayerCode");
    // Without a player code there is nobody to remember, and the answer passes through as it is.
    if (!code || !code->is_string() || code->as_string().empty()) return a;
    const std::string player(code->as_string());
    std::lock_guard<std::mutex> lock(store->mutex);
    store->players.insert(player);
    store->lastLogins[player] = call.serverTime;
    if (const auto* info = r->if_contains("PlayerInfo"); info && info->is_object()) {
      // An empty name is ignored, so a name learned earlier stays.
      if (const auto* n = info->as_object().if_contains("PlayerName"); n && n->is_string() && !n->as_string().empty())
        store->names[player] = std::string(n->as_string());
      if (const auto* l = info->as_object().if_contains("Level"); l && l->is_int64()) store->levels[player] = l->as_int64();
    }
    return a;
  });
  // Players reaching home are known too (a session the test sets up without a login); names and
  // comments follow the accepted edits.
  for (const char* path : {"/mypage/top", "/profile/playername", "/profile/comment"}) {
    // Each path's current handler is captured before Handle registers the wrapper under the same
    // path. Reading it inside the wrapper instead would make the wrapper call itself.
    ApiHandler inner = server.Handler(path);
    // Names the request field that holds the edited text; for "/mypage/top" it stays empty and the
    // wrapper only notes the player.
    const std::string edited = std::string(path) == "/profile/playername" ? "PlayerName"
                               : std::string(path) == "/profile/comment"  ? "Comment"
                                                                          : "";
    server.Handle(path, [store, inner, edited](const ApiCall& call) {
      // A path without a handler gets a plain success.
      ApiAnswer a = inner ? inner(call) : ApiAnswer::Ok();
      // A refused edit must not reach the store, or friends would see a name or comment the player
      // does not have.
      if (!call.session || a.httpStatus != 0 || !a.bodyError.empty() || JsonInt(a.info, "Status", 0) != 0) return a;
      std::lock_guard<std::mutex> lock(store->mutex);
      store->players.insert(call.session->playerCode);
      if (edited.empty()) return a;
      // The new text is taken from the request, since acceptance was established above.
      if (const auto* t = call.body.if_contains(edited); t && t->is_string())
        (edited == "Comment" ? store->comments : store->names)[call.session->playerCode] = std::string(t->as_string());
      return a;
    });
  }

  // Returns 0 when both have room. The caller's own limit is tested first, so if both lists are
  // full the answer is 705. With a maximum of 50, a player with 49 friends may still gain one. The
  // store's lock must already be held.
  auto limits = [store](const std::string& self, const std::string& other) -> int32_t {
    if (store->FriendCount(self) >= store->friendMax) return kFriendLimit;
    if (store->FriendCount(other) >= store->friendMax) return kFriendApproverLimit;
    return 0;
  };
  // Erases the request in both directions, so it does not matter who asked. It sets trust to 0, so
  // calling it for existing friends would wipe their trust; both callers rule that out first.
  auto befriend = [store](const std::string& a, const std::string& b) {
    store->requests.erase({a, b});
    store->requests.erase({b, a});
    store->trust[PairOf(a, b)] = 0;
  };

  HandleFriendPath(server, "/supporterpetition/apply", state, store, login,
                   [store, limits, befriend](const ApiCall& call, PlayerRecord&, const std::string& self) {
                     const std::string other = FriendCode(call.body);
                     // A player's own code gets the same answer as an unknown one.
                     if (other == self || !store->players.count(other)) return FriendRefuse(kFriendNotFound);
                     if (store->Friends(self, other)) return FriendRefuse(kFriendApprovedAlready);
                     if (store->requests.count({self, other})) return FriendRefuse(kFriendApplyingAlready);
                     // Checked before anything is stored, so a request is not even recorded while
                     // either list is full.
                     if (const int32_t code = limits(self, other)) return FriendRefuse(code);
                     // If the other player has already asked, applying counts as approval and the
                     // two become friends at once, leaving no request open.
                     if (store->requests.count({other, self}))
                       befriend(self, other);
                     else
                       store->requests.insert({self, other});
                     PrintFriend(call, "apply", self, other, {{"Status", std::to_string(store->Status(self, other))}});
                     return ApiAnswer::Ok(json::object{{"SupporterCount", store->FriendCount(self)}});
                   });
  HandleFriendPath(server, "/supporterpetition/cancel", state, store, login,
                   [store](const ApiCall& call, PlayerRecord&, const std::string& self) {
                     const std::string other = FriendCode(call.body);
                     // The erase is both check and change: it returns 0 when there was no such
                     // request. The caller's code comes first, so only its own request can be
                     // withdrawn.
                     if (!store->requests.erase({self, other})) return FriendRefuse(kFriendCancelAlready);
                     PrintFriend(call, "cancel", self, other);
                     return ApiAnswer::Ok();
                   });
  HandleFriendPath(server, "/supporterpetition/deny", state, store, login,
                   [store](const ApiCall& call, PlayerRecord&, const std::string& self) {
                     const std::string other = FriendCode(call.body);
                     // The key is the reverse of the one in cancel: the other player asked and the
                     // caller declines.
                     if (!store->requests.erase({other, self})) return FriendRefuse(kFriendCancelAlready);
                     PrintFriend(call, "deny", self, other);
                     return ApiAnswer::Ok();
                   });
  HandleFriendPath(server, "/supporterpetition/approve", state, store, login,
                   [store, limits, befriend](const ApiCall& call, PlayerRecord&, const std::string& self) {
                     const std::string other = FriendCode(call.body);
                     if (store->Friends(self, other)) return FriendRefuse(kFriendApprovedAlready);
                     if (!store->requests.count({other, self})) return FriendRefuse(kFriendCancelAlready);
                     // Tested again although applying tested it too, because either player may
                     // have gained friends while the request was open.
                     if (const int32_t code = limits(self, other)) return FriendRefuse(code);
                     befriend(self, other);
                     // The asker is not part of this request; it learns of the new friend from the
                     // notice of its next list.
                     ++store->unnoticed[other].newFriends;
                     PrintFriend(call, "approve", self, other, {{"Friends", std::to_string(store->FriendCount(self))}});
                     return ApiAnswer::Ok(json::object{{"SupporterCount", store->FriendCount(self)}});
                   });
  HandleFriendPath(server, "/supporter/remove", state, store, login,
                   [store](const ApiCall& call, PlayerRecord&, const std::string& self) {
                     const std::string other = FriendCode(call.body);
                     if (!store->trust.erase(PairOf(self, other))) return FriendRefuse(kFriendRemoveAlready);
                     // Both support days go with the friendship, so if the two become friends
                     // again on the same day, each can support the other anew.
                     store->supported.erase({self, other});
                     store->supported.erase({other, self});
                     PrintFriend(call, "remove", self, other, {{"Friends", std::to_string(store->FriendCount(self))}});
                     return ApiAnswer::Ok(json::object{{"SupporterCount", store->FriendCount(self)}});
                   });
  HandleFriendPath(
      server, "/supporter/support", state, store, login,
      [store](const ApiCall& call, PlayerRecord& record, const std::string& self) {
        const std::string other = FriendCode(call.body);
        // Has to come before Support, which would otherwise create the friendship through its
        // trust lookup.
        if (!store->Friends(self, other)) return FriendRefuse(kFriendRemoveAlready);
        if (store->SupportedToday(self, other, call.serverTime)) return FriendRefuse(kFriendSupportAlready);
        const bool reachedMax = store->Support(record, self, other, call.serverTime);
        PrintFriend(call, "support", self, other,
                    {{"Trust", std::to_string(store->Trust(self, other))}, {"FriendPoint", std::to_string(record.friendPoints)}});
        // The name and the count are filled only by the support that brings the trust to its
        // maximum.
        ApiAnswer a = ApiAnswer::Ok(json::object{{"FriendlyMaxPlayerName", reachedMax ? store->Name(other) : ""},
                                                 {"FriendlyMaxCount", reachedMax ? 1 : 0}});
        a.setInfo = json::object{{"PlayerInfo", json::object{{"FriendPoint", record.friendPoints}}}};
        return a;
      });
  HandleFriendPath(server, "/supporter/bulksupport", state, store, login,
                   [store](const ApiCall& call, PlayerRecord& record, const std::string& self) {
                     json::array names;
                     int64_t supportedNow = 0;
                     // Remembered so that the answer can give the gain of this request apart from
                     // the new balance.
                     const int64_t before = record.friendPoints;
                     if (const auto* list = call.body.if_contains("PlayerCodeList"); list && list->is_array())
                       for (const auto& v : list->as_array()) {
                         if (!v.is_string()) continue;
                         const std::string other(v.as_string());
                         // Unsuitable entries are skipped rather than refused. A code listed twice
                         // counts once, as its first support already marks the day.
                         if (!store->Friends(self, other) || store->SupportedToday(self, other, call.serverTime)) continue;
                         ++supportedNow;
                         if (store->Support(record, self, other, call.serverTime))
                           names.push_back(json::value(store->Name(other)));
                       }
                     // Reached with nothing changed, since supportedNow rises with each support
                     // that is made. A missing or empty list ends here as well.
                     if (supportedNow == 0) return FriendRefuse(kFriendBulkLimit);
                     PrintFriend(
                         call, "bulk-support", self, "-",
                         {{"Supported", std::to_string(supportedNow)}, {"FriendPoint", std::to_string(record.friendPoints)}});
                     // Taken before names is moved into the answer, after which its size could no
                     // longer be relied on.
                     const int64_t count = static_cast<int64_t>(names.size());
                     ApiAnswer a = ApiAnswer::Ok(json::object{{"FriendPointUp", record.friendPoints - before},
                                                              {"FriendlyMaxPlayerNameList", std::move(names)},
                                                              {"FriendlyMaxCount", count}});
                     a.setInfo = json::object{{"PlayerInfo", json::object{{"FriendPoint", record.friendPoints}}}};
                     return a;
                   });
  HandleFriendPath(server, "/supporter/find", state, store, login,
                   [store](const ApiCall& call, PlayerRecord&, const std::string& self) {
                     const std::string other = FriendCode(call.body);
                     if (other == self || !store->players.count(other)) return FriendRefuse(kFriendNotFound);
                     return ApiAnswer::Ok(json::object{{"FoundPlayerInfo", store->Info(self, other, call.serverTime)}});
                   });
  HandleFriendPath(
      server, "/supporter/recommend", state, store, login, [store](const ApiCall& call, PlayerRecord&, const std::string& self) {
        json::array list;
        // Walks the codes in ascending order, so the first five that qualify are offered; there is
        // no ranking or random choice.
        for (const std::string& other : store->players) {
          if (static_cast<int64_t>(list.size()) >= kFriendRecommendMax) break;
          // Leaves out friends and anyone with an open request in either direction.
          if (other == self || store->Status(self, other) != kFriendOther) continue;
          list.push_back(store->Label(self, other, call.serverTime));
        }
        return ApiAnswer::Ok(json::object{{"RecommendList", std::move(list)}, {"SupporterCount", store->FriendCount(self)}});
      });
  HandleFriendPath(
      server, "/supporter/newlist", state, store, login,
      [store](const ApiCall& call, PlayerRecord& record, const std::string& self) {
        json::array list;
        int64_t asking = 0;
        for (const std::string& other : store->players) {
          // Friends and the requests the player has sent (the list's cancel rows).
          if (store->Friends(self, other) || store->requests.count({self, other}))
            list.push_back(store->Label(self, other, call.serverTime));
          // Requests from others are only counted here; "/supporterpetition/pendinglist" lists
          // them.
          if (store->requests.count({other, self})) ++asking;
        }
        // The notice tells what came since the last one: the points it names are this visit's, not
        // the balance.
        const FriendStore::Unnoticed told = store->unnoticed[self];
        // Clearing the entry makes sure the points are credited once: a second list right after
        // this one reports 0 and adds nothing.
        store->unnoticed.erase(self);
        // Here the points that other players' supports earned finally enter the balance. They are
        // added before setInfo is built, so the answer shows the new total.
        record.friendPoints += told.points;
        json::object notice{{"SupportCount", told.supports},
                            {"FriendPoint", told.points},
                            {"NewSupporterCount", told.newFriends},
                            {"NewPetitionCount", asking},
                            {"FriendlyMaxPlayerNameList", json::array()},
                            {"FriendlyMaxCount", 0}};
        ApiAnswer a = ApiAnswer::Ok(json::object{
            {"SupportList", std::move(list)}, {"SupporterCount", store->FriendCount(self)}, {"Notice", std::move(notice)}});
        a.setInfo = json::object{{"PlayerInfo", json::object{{"FriendPoint", record.friendPoints}}}};
        return a;
      });
  HandleFriendPath(
      server, "/supporterpetition/pendinglist", state, store, login,
      [store](const ApiCall& call, PlayerRecord&, const std::string& self) {
        json::array list;
        // The asker comes first in the key, so this finds the requests waiting for the caller's
        // decision.
        for (const std::string& other : store->players)
          if (store->requests.count({other, self})) list.push_back(store->Label(self, other, call.serverTime));
        return ApiAnswer::Ok(json::object{{"PendingList", std::move(list)}, {"SupporterCount", store->FriendCount(self)}});
      });

  // Called once for each member who ends the room, with that member's session in call. It takes
  // the store's lock itself, so it must not be called while that lock is held.
  return [store, state, login](const ApiCall& call, const std::string& roomId,
                               const std::vector<std::pair<int64_t, std::string>>& others) {
    const std::string self = call.session ? call.session->playerCode : std::string();
    json::array members, maxNames;
    int64_t gained = 0;
    {
      std::lock_guard<std::mutex> lock(store->mutex);
      for (const auto& [seat, other] : others) {
        if (other == self) continue;
        // Points are earned for each other member, friend or not; only the trust below needs a
        // friendship. With three other members, the gain is three times supportPoints.
        gained += store->supportPoints;
        int64_t before = 0, after = 0;
        if (store->Friends(self, other)) {
          auto key = std::make_pair(roomId, PairOf(self, other));
          auto rise = store->coopRises.find(key);
          // The first of a pair to finish raises the trust and records the rise; the second finds
          // the record and only reads it. With trust 95, a step of 10 and a maximum of 100, both
          // see 95 to 100, and both get the other's name as having reached the maximum.
          if (rise == store->coopRises.end()) {
            int64_t& t = store->trust[PairOf(self, other)];
            const int64_t was = t;
            t = std::min(t + store->supportTrust, std::max(store->trustMax, t));
            rise = store->coopRises.emplace(key, std::make_pair(was, t)).first;
          }
          std::tie(before, after) = rise->second;
          if (before < store->trustMax && after >= store->trustMax) maxNames.push_back(json::value(store->Name(other)));
        }
        // Status is read after the rise, so a friend who has just reached the maximum is already
        // shown as such. Members who are not friends get 0 for both points.
        members.push_back(json::object{{"PlayerNo", seat},
                                       {"PlayerCode", other},
                                       {"PlayerName", store->Name(other)},
                                       {"Level", 1},
                                       {"LeaderUnitId", 0},
                                       {"LeaderUnitLevel", 1},
                                       {"Comment", ""},
                                       {"Status", store->Status(self, other)},
                                       {"AchievementId", 0},
                                       {"FriendlyInfo", json::object{{"BeforePoint", before}, {"AfterPoint", after}}}});
      }
    }
    // The store's lock ended with the block above, so this function never holds it together with
    // the record's lock, and the two cannot block each other here.
    int64_t points = 0;
    {
      std::shared_ptr<PlayerRecord> record = state->players.Of(self);
      std::lock_guard<std::mutex> held(record->mutex);
      // The record is seeded from the login answer before the gain is added, so the addition works
      // on the seeded balance.
      SeedHoldings(*record, *login);
      // The new balance is copied while the record is locked, so the line and the answer below
      // show this call's total even if another request changes it afterwards.
      points = record->friendPoints += gained;
    }
    PrintFriend(call, "coop", self, roomId, {{"FriendPoint", std::to_string(points)}, {"Gained", std::to_string(gained)}});
    // Read before maxNames is moved into the answer.
    const auto maxCount = static_cast<int64_t>(maxNames.size());
    return json::object{{"GetClearFriendPoint", gained},
                        {"OtherMemberList", std::move(members)},
                        {"FriendlyMaxPlayerNameList", std::move(maxNames)},
                        {"FriendlyMaxCount", maxCount},
                        {"FriendPoint", points}};
  };
}

}  // namespace Ludra::testserver
