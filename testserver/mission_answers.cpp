/*
 * Keeps the missions of each player: it counts what other paths did, shows the sets with their
 * progress, and hands out rewards. CountForMissions wraps the handlers already installed and
 * appends events to the record; MissionProgress later sums those events inside the window of a
 * mission, so progress is worked out on demand and not stored. The receive paths ask
 * MissionRefusal first, then give the reward, then rebuild the sets. Building a set also notes its
 * renewal time in the record, which MissionRefusal uses to detect a list that has gone stale.
 */
#include "testserver/mission_answers.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

enum MissionTerm : int64_t { kMissionDaily = 1, kMissionWeekly = 2, kMissionRank = 3, kMissionTerm = 4 };
// Compared with a mission row's conditions_number; an event counts for the missions that have the
// same kind.
enum MissionKind : int64_t {
  kMissionKindLogin = 1,
  kMissionKindQuestClear = 2,
  kMissionKindInvestigation = 3,
  kMissionKindSupport = 4,
  kMissionKindDraw = 5,
};
// These values go out as MissionStatus and also steer MissionRefusal, where only kMissionClear can
// lead to a reward.
enum MissionStatusValue : int64_t { kMissionNoneClear = 0, kMissionClear = 1, kMissionRewardGet = 2 };

constexpr int32_t kMissionCodeNotClear = 2300, kMissionCodeReceived = 2301, kMissionCodeRenewed = 2302,
                  kMissionCodeWrongRank = 2303, kMissionCodeRewardLimit = 1005;
constexpr int64_t kMissionItemMoney = 4, kMissionItemFriendPoint = 5, kMissionItemFreeStone = 6, kMissionItemStamina = 9,
                  kMissionItemEventGachaTicket = 35;
constexpr int64_t kMissionConfigPresentPeriodDay = 13;
constexpr int64_t kMissionDaySeconds = 86400, kMissionDayOffset = 9 * 3600;
// Stands in as the upper bound of a window without an end, so the comparison with `to` needs no
// special case.
constexpr int64_t kMissionForever = std::numeric_limits<int64_t>::max();

struct MissionRow {
  int64_t id = 0, term = 0, rank = 0, kind = 0, target = 0;
  int64_t itemType = 0, itemId = 0, itemCount = 0;
  int64_t start = 0, end = 0, receiveEnd = 0;  // 0: open
  std::string title;
};

// Read once at installation and shared read-only by the handlers; what changes by player lives in
// PlayerRecord.
struct MissionRules {
  std::vector<MissionRow> missions;         // in row order
  std::map<int64_t, int64_t> rewardLimits;  // (item type << 32 | item id) -> the item's own limit date
  int64_t presentPeriod = 0;
  json::object login;
};

// Packs both numbers into one map key: type 35 with id 7 gives 35 * 4294967296 + 7 = 150323855367.
// The mask stops a negative or oversized id from spilling into the type's half.
int64_t MissionRewardKey(int64_t itemType, int64_t itemId) { return (itemType << 32) | (itemId & 0xffffffff); }

// The start of the server day (00:00 UTC+9) holding `now`, and of its week (Monday).
int64_t MissionDayStart(int64_t now) {
  // The offset is added so that the division cuts at server midnight, and taken off again to
  // return a UTC time: 1800000000 falls in day 20833, which starts at 1799938800.
  const int64_t day = (now + kMissionDayOffset) / kMissionDaySeconds;
  return day * kMissionDaySeconds - kMissionDayOffset;
}
int64_t MissionWeekStart(int64_t now) {
  const int64_t day = (now + kMissionDayOffset) / kMissionDaySeconds;
  // Day 0 (1970-01-01) was a Thursday: three days after a Monday.
  const int64_t monday = day - (day + 3) % 7;
  // For day 20833, a Friday, (20833 + 3) % 7 = 4, so the week starts with day 20829 at 1799593200.
  return monday * kMissionDaySeconds - kMissionDayOffset;
}

// The window a mission counts in at `now`: [from, to).
std::pair<int64_t, int64_t> MissionWindow(const MissionRow& m, int64_t now) {
  switch (m.term) {
    case kMissionDaily: return {MissionDayStart(now), MissionDayStart(now) + kMissionDaySeconds};
    case kMissionWeekly: return {MissionWeekStart(now), MissionWeekStart(now) + 7 * kMissionDaySeconds};
    // The end date itself still counts, hence the + 1 on a half-open window: with an end of 1000
    // an event at 1000 counts and one at 1001 does not. The later receive end plays no part here,
    // as it extends the claiming and not the counting.
    case kMissionTerm: return {m.start, m.end == 0 ? kMissionForever : m.end + 1};
    default: return {0, kMissionForever};
  }
}

// Without a receive end of its own a mission can be claimed up to its end; 0 from both means there
// is no limit.
int64_t MissionReceiveEnd(const MissionRow& m) { return m.receiveEnd != 0 ? m.receiveEnd : m.end; }

// Whether a mission belongs to the player's sets at `now`.
bool MissionOpen(const MissionRow& m, const PlayerRecord& r, int64_t now) {
  if (m.start != 0 && now < m.start) return false;
  // Term missions stay in the set past their end until the receive end, so a cleared one can still
  // be claimed. The other terms leave at their end date.
  if (m.term == kMissionTerm) {
    const int64_t end = MissionReceiveEnd(m);
    return end == 0 || now <= end;
  }
  if (m.end != 0 && now > m.end) return false;
  if (m.term == kMissionRank) return m.rank == r.missionRank;
  // A row with an unknown term belongs to no set.
  return m.term == kMissionDaily || m.term == kMissionWeekly;
}

int64_t MissionProgress(const MissionRow& m, const PlayerRecord& r, int64_t now) {
  const auto [from, to] = MissionWindow(m, now);
  int64_t sum = 0;
  for (const auto& e : r.missionEvents)
    if (e.kind == m.kind && e.time >= from && e.time < to) sum += e.count;
  // Capped at the target, since one event can carry a count above 1: five supports in one call
  // show as 3 for a target of 3.
  return std::min(sum, m.target);
}

int64_t MissionStatusOf(const MissionRow& m, const PlayerRecord& r, int64_t now) {
  const auto received = r.missionReceipts.find(m.id);
  // A receipt counts only when it falls in the current window, which is how daily and weekly
  // missions open again without receipts being deleted. The window of a rank mission starts at 0,
  // so its receipt holds for good.
  if (received != r.missionReceipts.end() && received->second >= MissionWindow(m, now).first) return kMissionRewardGet;
  return MissionProgress(m, r, now) >= m.target ? kMissionClear : kMissionNoneClear;
}

// The renewal time of a set: the next day, the next Monday, the earliest receive end of the term
// missions, or 0 (rank missions are renewed by the rank only).
int64_t MissionSetLimit(const MissionRules& rules, const PlayerRecord& r, int64_t term, int64_t now) {
  if (term == kMissionDaily) return MissionDayStart(now) + kMissionDaySeconds;
  if (term == kMissionWeekly) return MissionWeekStart(now) + 7 * kMissionDaySeconds;
  if (term != kMissionTerm) return 0;
  // Here 0 means that no limit was found yet, so the first one is taken as it is; a plain minimum
  // would stay at 0. Receive ends of 0, 500 and 300 give 300.
  int64_t limit = 0;
  for (const MissionRow& m : rules.missions)
    if (m.term == kMissionTerm && MissionOpen(m, r, now) && MissionReceiveEnd(m) != 0)
      limit = limit == 0 ? MissionReceiveEnd(m) : std::min(limit, MissionReceiveEnd(m));
  return limit;
}

json::object MissionSetOf(const MissionRules& rules, PlayerRecord& r, int64_t term, int64_t now) {
  json::array list;
  for (const MissionRow& m : rules.missions) {
    if (m.term != term || !MissionOpen(m, r, now)) continue;
    list.push_back(json::object{{"MissionId", m.id},
                                {"MissionStatus", MissionStatusOf(m, r, now)},
                                {"ProgressValue", MissionProgress(m, r, now)},
                                {"LimitTime", m.term == kMissionTerm ? MissionReceiveEnd(m) : 0}});
  }
  const int64_t limit = MissionSetLimit(rules, r, term, now);
  // This write is why the record is not const: it remembers until when the set the player saw is
  // valid. Term and rank sets need no such note, as MissionOpen checks their dates and rank
  // directly.
  if (term == kMissionDaily || term == kMissionWeekly) r.missionShownRenewal[term] = limit;
  return json::object{{"LimitTime", limit}, {"MissionList", std::move(list)}};
}

// Refreshes the remembered renewal times as a side effect, so a claim must be checked before this
// is called, or a stale list would no longer be noticed.
json::object MissionAllSetOf(const MissionRules& rules, PlayerRecord& r, int64_t now) {
  return json::object{{"DailyMissionSet", MissionSetOf(rules, r, kMissionDaily, now)},
                      {"WeeklyMissionSet", MissionSetOf(rules, r, kMissionWeekly, now)},
                      {"RankMissionSet", MissionSetOf(rules, r, kMissionRank, now)},
                      {"TermMissionSet", MissionSetOf(rules, r, kMissionTerm, now)}};
}

const MissionRow* MissionById(const MissionRules& rules, int64_t id) {
  for (const MissionRow& m : rules.missions)
    if (m.id == id) return &m;
  return nullptr;
}

// Why `m` cannot be received now (0: it can).
int32_t MissionRefusal(const MissionRules& rules, const PlayerRecord& r, const MissionRow* m, int64_t now) {
  // An unknown id is treated like a mission that has gone since the list was shown.
  if (!m) return kMissionCodeRenewed;
  if (m->term == kMissionDaily || m->term == kMissionWeekly) {
    const auto shown = r.missionShownRenewal.find(m->term);
    // A list shown on Friday is valid until Saturday 00:00, and from that second a daily claim is
    // refused until the sets are built again. A player who was shown no set yet is not held back
    // here.
    if (shown != r.missionShownRenewal.end() && shown->second != 0 && shown->second <= now) return kMissionCodeRenewed;
  }
  // Must come before MissionOpen, which is also false for another rank and would turn this into
  // the renewed code.
  if (m->term == kMissionRank && m->rank != r.missionRank) return kMissionCodeWrongRank;
  if (!MissionOpen(*m, r, now)) return kMissionCodeRenewed;
  const int64_t status = MissionStatusOf(*m, r, now);
  if (status == kMissionRewardGet) return kMissionCodeReceived;
  if (status != kMissionClear) return kMissionCodeNotClear;
  const auto limit = rules.rewardLimits.find(MissionRewardKey(m->itemType, m->itemId));
  // Checked last, so the item's own limit is reported only for a reward that could otherwise be
  // received. The limit is exclusive: at the limit date itself the item is refused.
  if (limit != rules.rewardLimits.end() && now >= limit->second) return kMissionCodeRewardLimit;
  return 0;
}

// Gives a mission's reward: money, friend points and free stones at once, anything else to the
// present box. Returns the reward as sent.
json::object GiveMissionReward(const MissionRules& rules, PlayerRecord& r, const MissionRow& m, int64_t now) {
  // Overwrites the receipt of an earlier window, so a daily mission keeps just its latest one.
  // MissionRankUp relies on the receipt being written before it runs.
  r.missionReceipts[m.id] = now;
  int64_t sendType = 0;
  if (m.itemType == kMissionItemMoney) {
    r.money += m.itemCount;
  } else if (m.itemType == kMissionItemFriendPoint) {
    r.friendPoints += m.itemCount;
  } else if (m.itemType == kMissionItemFreeStone) {
    r.freeStones += m.itemCount;
  } else {
    // Tells the client that the reward went to the present box; the reward stored inside the
    // present keeps SendType 0.
    sendType = 1;
    json::object reward{{"ItemType", m.itemType}, {"ItemId", m.itemId}, {"Count", m.itemCount}, {"SendType", 0}};
    // The time in the id keeps apart the presents of a daily or weekly mission received in
    // different windows. PeriodTime is the receipt time plus the configured period, so a period of
    // 0 makes it equal to CreateTime.
    r.presents.push_back(json::object{{"PlayerPresentId", "mission-" + std::to_string(m.id) + "-" + std::to_string(now)},
                                      {"Reward", std::move(reward)},
                                      {"Reason", m.title},
                                      {"CreateTime", now},
                                      {"PeriodTime", now + rules.presentPeriod},
                                      {"Title", m.title},
                                      {"LimitTime", 0}});
  }
  return json::object{{"ItemType", m.itemType}, {"ItemId", m.itemId}, {"Count", m.itemCount}, {"SendType", sendType}};
}

// After a receipt: the rank goes up once every mission of the player's rank has been received.
bool MissionRankUp(const MissionRules& rules, PlayerRecord& r, int64_t now) {
  bool any = false;
  for (const MissionRow& m : rules.missions) {
    // Missions of other ranks, and on the next line those outside their dates, neither block the
    // step nor count towards it.
    if (m.term != kMissionRank || m.rank != r.missionRank) continue;
    if ((m.start != 0 && now < m.start) || (m.end != 0 && now > m.end)) continue;
    if (!r.missionReceipts.count(m.id)) return false;
    any = true;
  }
  // Without any mission for the current rank nothing happens, so the rank stops after the last one
  // that has missions. One call raises it by at most one.
  if (any) ++r.missionRank;
  return any;
}

// Sends the balances as they stand after the change, not the differences, so it must be built
// after the rewards were given.
json::value MissionSetInfo(const PlayerRecord& r) {
  return json::object{
      {"PlayerInfo", json::object{{"Money", r.money}, {"FriendPoint", r.friendPoints}, {"MissionRank", r.missionRank}}},
      {"StoneInfo", json::object{{"Free", r.freeStones}, {"Paid", r.paidStones}}}};
}

// Prints the totals at the time of the call, so it belongs after the rewards. The extra keys go
// between Action and the totals, and a call without a server prints nothing.
void PrintMissionState(const ApiCall& call, const PlayerRecord& r, const std::string& action,
                       std::vector<std::pair<std::string, std::string>> more = {}) {
  if (!call.server) return;
  std::vector<std::pair<std::string, std::string>> keys{{"Action", action}};
  keys.insert(keys.end(), more.begin(), more.end());
  keys.push_back({"Rank", std::to_string(r.missionRank)});
  keys.push_back({"Money", std::to_string(r.money)});
  keys.push_back({"Presents", std::to_string(r.presents.size())});
  call.server->PrintState("mission", keys);
}

void SeedMissionRank(PlayerRecord& r, const MissionRules& rules) {
  // The flag makes this a one-time start value; without it a rank gained here would fall back to
  // the login's at the next call.
  if (r.missionRankSeeded) return;
  r.missionRankSeeded = true;
  const auto* info = rules.login.if_contains("PlayerInfo");
  r.missionRank = info && info->is_object() ? std::max<int64_t>(1, JsonInt(info->as_object(), "MissionRank", 1)) : 1;
}

// Seeds the rank ahead of the answer, so the answers below can compare ranks without checking for
// it. The login handed over shares ownership with the rules it lies in.
void HandleMissionPath(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                       std::shared_ptr<const MissionRules> rules, RecordAnswer answer) {
  HandleWithRecord(server, path, std::move(state), std::shared_ptr<const json::object>(rules, &rules->login),
                   [rules, answer](const ApiCall& call, PlayerRecord& record, ApiAnswer& sample) {
                     SeedMissionRank(record, *rules);
                     return answer(call, record, sample);
                   });
}

// Counts what `path` did for the missions once it was answered 0: `count` gives how much (0: nothing).
void CountForMissions(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state, const std::string& path,
                      std::function<int64_t(const ApiCall&, PlayerRecord&)> count, int64_t kind) {
  // Takes the handler the path has at this moment, so the path's own answers must be installed
  // earlier. Wrapping a path twice would count its calls twice.
  ApiHandler inner = server.Handler(path);
  server.Handle(path, [state, inner, count, kind](const ApiCall& call) {
    ApiAnswer a = inner ? inner(call) : ApiAnswer::Ok();
    // Calls without a session, failed transports and refusals are passed on uncounted.
    if (!call.session || a.httpStatus != 0 || !a.bodyError.empty() || JsonInt(a.info, "Status", 0) != 0) return a;
    auto record = state->players.Of(call.session->playerCode);
    // The lock is taken after the inner handler has returned, since std::mutex is not recursive
    // and an inner handler that locks the same record would hang. It covers `count` as well, which
    // may change the record.
    std::lock_guard<std::mutex> lock(record->mutex);
    if (const int64_t n = count(call, *record); n > 0) record->missionEvents.push_back({kind, call.serverTime, n});
    return a;
  });
}

MissionRules ReadMissionRules(const std::string& root) {
  MissionRules rules;
  for (const MasterRow& row : ReadMasterTable(root, "master_mission")) {
    MissionRow m;
    m.id = MasterNum(row, "mission_id");
    m.term = MasterNum(row, "term_type");
    m.rank = MasterNum(row, "mission_rank");
    m.kind = MasterNum(row, "conditions_number");
    // At least 1, because with a target of 0 a progress of 0 would already count as cleared.
    m.target = std::max<int64_t>(1, MasterNum(row, "target_value"));
    m.itemType = MasterNum(row, "item_type");
    m.itemId = MasterNum(row, "item_id");
    m.itemCount = MasterNum(row, "item_count");
    m.start = MasterNum(row, "start_date");
    m.end = MasterNum(row, "end_date");
    m.receiveEnd = MasterNum(row, "recieve_end_date");
    if (const auto t = row.find("title"); t != row.end()) m.title = t->second;
    rules.missions.push_back(std::move(m));
  }
  // The items whose own limit can pass before the mission's: event gacha tickets of limit kind 2
  // and stamina items of limit kind 3.
  const struct {
    const char* table;
    const char* idColumn;
    int64_t itemType, limitKind;
  } limited[] = {{"master_event_gacha_ticket", "event_gacha_ticket_id", kMissionItemEventGachaTicket, 2},
                 {"master_stamina_item", "stamina_item_id", kMissionItemStamina, 3}};
  // Rows with another limit kind are left out, and an item without an entry here has no date check
  // in MissionRefusal.
  for (const auto& l : limited)
    for (const MasterRow& row : ReadMasterTable(root, l.table))
      if (MasterNum(row, "limit_time_type") == l.limitKind)
        rules.rewardLimits[MissionRewardKey(l.itemType, MasterNum(row, l.idColumn))] = MasterNum(row, "limit_date");
  // The setting is in days and kept in seconds; without that row the period stays 0.
  for (const MasterRow& row : ReadMasterTable(root, "master_config"))
    if (MasterNum(row, "config_id") == kMissionConfigPresentPeriodDay)
      rules.presentPeriod = MasterNum(row, "param") * kMissionDaySeconds;
  rules.login = ReadRootLogin(root);
  return rules;
}

}  // namespace

void InstallMissionAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<MissionRules>(ReadMissionRules(server.Options().root));

  // One per successful call, whatever the call contained.
  auto once = [](const ApiCall&, PlayerRecord&) { return int64_t{1}; };
  CountForMissions(
      server, state, "/mypage/top",
      [](const ApiCall& call, PlayerRecord& r) {
        const int64_t day = (call.serverTime + kMissionDayOffset) / kMissionDaySeconds;
        // The last counted day is kept in the record, so opening the page again on day 20833 adds
        // nothing and the first call of day 20834 counts as the next login.
        if (r.missionLoginDay == day) return int64_t{0};
        r.missionLoginDay = day;
        return int64_t{1};
      },
      kMissionKindLogin);
  CountForMissions(server, state, "/quest/end", once, kMissionKindQuestClear);
  CountForMissions(server, state, "/investigation/receive", once, kMissionKindInvestigation);
  CountForMissions(server, state, "/supporter/support", once, kMissionKindSupport);
  // Adds the length of the list as a single event of the same kind as a single support; a missing
  // or empty list gives 0, which adds no event.
  CountForMissions(
      server, state, "/supporter/bulksupport",
      [](const ApiCall& call, PlayerRecord&) {
        const auto* list = call.body.if_contains("PlayerCodeList");
        return list && list->is_array() ? static_cast<int64_t>(list->as_array().size()) : int64_t{0};
      },
      kMissionKindSupport);
  CountForMissions(server, state, "/gacha/summon", once, kMissionKindDraw);

  HandleMissionPath(server, "/mission/list", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
    json::object sets = MissionAllSetOf(*rules, r, call.serverTime);
    // The payment sets go out empty for every player, so the answer still has all the sets in it.
    const json::object empty{{"LimitTime", 0}, {"MissionList", json::array()}};
    sets["StoryPaymentMissionSet"] = empty;
    sets["GrowthPaymentMissionSet"] = empty;
    sets["EventPaymentMissionSet"] = empty;
    sets["LegionPoint"] = 0;
    PrintMissionState(call, r, "list");
    return ApiAnswer::Ok(std::move(sets));
  });

  HandleMissionPath(server, "/mission/getreward", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
    const int64_t now = call.serverTime;
    const int64_t id = JsonInt(call.body, "MissionId");
    const MissionRow* m = MissionById(*rules, id);
    // A refusal returns before anything is changed, including the remembered renewal times, so a
    // stale claim stays refused if it is merely repeated.
    if (const int32_t code = MissionRefusal(*rules, r, m, now)) return ApiAnswer::Error(3, code);
    json::object reward = GiveMissionReward(*rules, r, *m, now);
    // Runs after the receipt was written, which it needs to see, and before the sets are built
    // below, so they already show the missions of the new rank.
    const bool rankUp = m->term == kMissionRank && MissionRankUp(*rules, r, now);
    PrintMissionState(call, r, "receive",
                      {{"Mission", std::to_string(id)}, {"SendType", std::to_string(JsonInt(reward, "SendType"))}});
    // The reward is moved into the answer here, so the state line above has to read its SendType
    // first.
    ApiAnswer a = ApiAnswer::Ok(json::object{{"UpdateMissionInfo", MissionAllSetOf(*rules, r, now)},
                                             {"RewardInfo", std::move(reward)},
                                             {"IsUnitOverlap", 0},
                                             {"UpOverdriveLevel", 0},
                                             {"UpLuck", 0},
                                             {"UnitLimitBreakCrystalId", 0},
                                             {"AddCharacterId", 0},
                                             {"OverDriveLevelOver", 0},
                                             {"IsRankUp", rankUp ? 1 : 0},
                                             {"IsDuplicateAchievement", 0}});
    a.setInfo = MissionSetInfo(r);
    return a;
  });

  HandleMissionPath(server, "/mission/getrewardmulti", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
    const int64_t now = call.serverTime;
    std::vector<const MissionRow*> asked;
    if (const auto* list = call.body.if_contains("MissionIdList"); list && list->is_array())
      for (const auto& v : list->as_array())
        if (v.is_int64()) asked.push_back(MissionById(*rules, v.as_int64()));
    // A first pass over the whole list: one renewed mission refuses the call before any reward is
    // given, so a stale list is not half claimed. Unknown ids are passed over, unlike in the
    // single call, where they count as renewed.
    for (const MissionRow* m : asked)
      if (m && MissionRefusal(*rules, r, m, now) == kMissionCodeRenewed) return ApiAnswer::Error(3, kMissionCodeRenewed);
    json::array rewards;
    bool rankUp = false;
    for (const MissionRow* m : asked) {
      // Asked again for each mission because the rewards before it changed the record. An id
      // listed twice is received once, and a cleared mission of the next rank can be received if
      // the one that raised the rank stands before it in the list.
      if (!m || MissionRefusal(*rules, r, m, now) != 0) continue;
      rewards.push_back(json::object{{"RewardInfo", GiveMissionReward(*rules, r, *m, now)},
                                     {"IsUnitOverlap", 0},
                                     {"UpOverdriveLevel", 0},
                                     {"UpLuck", 0},
                                     {"UnitLimitBreakCrystalId", 0},
                                     {"OverDriveLevelOver", 0},
                                     {"IsDuplicateAchievement", 0}});
      if (m->term == kMissionRank && MissionRankUp(*rules, r, now)) rankUp = true;
    }
    // Asked includes unknown and repeated ids, so it can be higher than Received without an error.
    // The rewards are counted before they are moved into the answer.
    PrintMissionState(call, r, "receive-all",
                      {{"Asked", std::to_string(asked.size())}, {"Received", std::to_string(rewards.size())}});
    ApiAnswer a = ApiAnswer::Ok(json::object{{"UpdateMissionInfo", MissionAllSetOf(*rules, r, now)},
                                             {"MissionRewardInfoList", std::move(rewards)},
                                             {"AddCharacterIdList", json::array()},
                                             {"IsRankUp", rankUp ? 1 : 0}});
    a.setInfo = MissionSetInfo(r);
    return a;
  });
}

}  // namespace Ludra::testserver
