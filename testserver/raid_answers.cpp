#include "testserver/raid_answers.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int64_t kRaidBpMax = 6;
constexpr int64_t kRaidStonesPerBp = 5;
constexpr int64_t kRaidBpItemGroup = 2;  // the stamina item group that recovers AP
constexpr int64_t kRaidBatchingSeconds = 60;
constexpr int64_t kRaidServerZoneSeconds = 9 * 3600;
// Refusals (the client's information codes).
constexpr int32_t kRaidCodeBpNotEnough = 6300;
constexpr int32_t kRaidCodeBpIsMax = 6302;
constexpr int32_t kRaidCodeNotOpen = 6305;
constexpr int32_t kRaidCodeNotOpenTime = 6306;
constexpr int32_t kRaidCodeNotStartInfo = 6307;
constexpr int32_t kRaidCodeErrorDamage = 6308;
constexpr int32_t kRaidCodeUnknownItem = 1;
constexpr int32_t kRaidCodeStonesShort = 1303;  // as the shop answers a stone purchase short of stones

// A reward slot of a row: item type, id and count (type 0: empty).
struct RaidRewardSlot {
  int64_t type = 0, id = 0, count = 0;
  json::object Info() const { return json::object{{"ItemType", type}, {"ItemId", id}, {"Count", count}, {"SendType", 0}}; }
};

// One boss rank of a raid (an enemy manage row) with its drop row.
struct RaidRankRow {
  int64_t rank = 0;
  int64_t hpMax = 0;  // boss_hp; 0 or less: the boss never falls
  std::vector<RaidRewardSlot> drops, defeatDrops;
  RaidRewardSlot ap, join;
};

// A battle window: seconds of the server's day (UTC+9), both ends included.
struct RaidWindow {
  int64_t open = 0, close = 0;
};

struct RaidPointRewardRow {
  int64_t rank = 0, group = 0, requirePoint = 0;
  RaidRewardSlot reward;
};

struct RaidRankingRewardRow {
  int64_t rank = 0, minRanking = 0, maxRanking = 0;
};

struct RaidRow {
  int64_t id = 0;
  int64_t start = 0, end = 0;
  int64_t interval = 0;
  int64_t enemyManage = 0;
  std::vector<RaidWindow> windows;
  std::vector<RaidPointRewardRow> pointRewards;
  std::vector<RaidRankingRewardRow> rankingRewards;
};

// A player's part in one rank: damage, attacks and when the damage was last raised (earlier
// ranks first among equal damage).
struct RaidRankEntry {
  std::string code, name;
  int64_t damage = 0, attacks = 0, reachedSerial = 0;
  int64_t level = 1, leaderUnitId = 0, leaderUnitLevel = 1;  // what a ranking row shows of the player
};

// One rank of a raid's boss: who fought it, and when it was fought and fell (0: still standing).
struct RaidRankState {
  std::map<std::string, RaidRankEntry> players;
  int64_t startTime = 0, defeatTime = 0;
  // The entries best first: damage, then who reached it first.
  std::vector<const RaidRankEntry*> Ordered() const {
    std::vector<const RaidRankEntry*> out;
    for (const auto& [code, e] : players) out.push_back(&e);
    std::sort(out.begin(), out.end(), [](const RaidRankEntry* a, const RaidRankEntry* b) {
      return a->damage != b->damage ? a->damage > b->damage : a->reachedSerial < b->reachedSerial;
    });
    return out;
  }
};

// What the server keeps of each raid's boss, shared by every player.
struct RaidBossState {
  int64_t rank = 0;
  int64_t damagedHp = 0;
  std::map<int64_t, RaidRankState> ranks;  // every rank fought so far
};

struct RaidRules {
  std::vector<RaidRow> raids;                         // in row order
  std::map<int64_t, std::vector<RaidRankRow>> ranks;  // enemy manage id -> its ranks, ascending
  std::map<int64_t, int64_t> bpItems;                 // stamina item id -> AP it recovers (group 2 items)
  json::object login;
  // Players who fought each raid's first rank before anyone on this server (root raid.json
  // "Bots": name and damage), so that its ranking has rows from the start.
  std::vector<RaidRankEntry> rankers;
  std::mutex bossMutex;                     // taken after a player record's lock, never before
  std::map<int64_t, RaidBossState> bosses;  // by raid id
  // Rewards granted to players other than the caller, handed to their records on their next answer.
  std::map<std::string, std::vector<std::pair<int64_t, json::object>>> pendingRanking, pendingJoin;
  int64_t serial = 0;
  int64_t tokens = 0;

  const RaidRow* OpenRaid(int64_t now) const {
    for (const RaidRow& r : raids)
      if (r.start <= now && now <= r.end) return &r;
    return nullptr;
  }
  const std::vector<RaidRankRow>& RanksOf(const RaidRow& raid) const {
    static const std::vector<RaidRankRow> none;
    auto found = ranks.find(raid.enemyManage);
    return found == ranks.end() ? none : found->second;
  }
  const RaidRankRow* RankRow(const RaidRow& raid, int64_t rank) const {
    for (const RaidRankRow& r : RanksOf(raid))
      if (r.rank == rank) return &r;
    return nullptr;
  }
  // The boss of a raid, made at its lowest rank on first use; bossMutex held.
  RaidBossState& BossLocked(const RaidRow& raid, int64_t now) {
    auto [it, made] = bosses.try_emplace(raid.id);
    if (made) {
      const auto& list = RanksOf(raid);
      it->second.rank = list.empty() ? 0 : list.front().rank;
      RaidRankState& first = it->second.ranks[it->second.rank];
      first.startTime = now;
      // The rankers' damage is the boss's too; it never fells the boss on its own.
      const int64_t hpMax = list.empty() ? 0 : list.front().hpMax;
      for (const RaidRankEntry& e : rankers) {
        RaidRankEntry& seeded = first.players[e.code] = e;
        seeded.reachedSerial = ++serial;
        it->second.damagedHp += e.damage;
      }
      if (hpMax > 0) it->second.damagedHp = std::min(it->second.damagedHp, hpMax - 1);
    }
    return it->second;
  }
  RaidBossState Boss(const RaidRow& raid, int64_t now) {
    std::lock_guard<std::mutex> lock(bossMutex);
    const RaidBossState& b = BossLocked(raid, now);
    RaidBossState copy;
    copy.rank = b.rank;
    copy.damagedHp = b.damagedHp;
    return copy;
  }
  // Whether a window of the raid is open at `now` on the server's day.
  static bool WindowOpen(const RaidRow& raid, int64_t now) {
    const int64_t day = ((now + kRaidServerZoneSeconds) % 86400 + 86400) % 86400;
    return std::any_of(raid.windows.begin(), raid.windows.end(),
                       [day](const RaidWindow& w) { return w.open <= day && day <= w.close; });
  }
};

// A time of day "H:mm[:ss]" as seconds; -1 when it is not one.
int64_t RaidTimeOfDay(const std::string& text) {
  int64_t parts[3] = {0, 0, 0};
  size_t count = 0, pos = 0;
  while (count < 3) {
    const size_t next = text.find(':', pos);
    const std::string part = text.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    if (part.empty() || part.size() > 2 || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return -1;
    parts[count++] = std::stoll(part);
    if (next == std::string::npos) break;
    pos = next + 1;
    if (count == 3) return -1;
  }
  if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return -1;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

RaidRewardSlot RaidSlotOf(const MasterRow& row, const std::string& type, const std::string& id, const std::string& count) {
  return RaidRewardSlot{MasterNum(row, type), MasterNum(row, id), MasterNum(row, count)};
}

// The login's attack points become the player's on first use; a login without them starts full.
void SeedRaidBp(PlayerRecord& r, const RaidRules& rules, int64_t now) {
  if (r.raidBpSeeded) return;
  r.raidBpSeeded = true;
  r.raidBp = kRaidBpMax;
  r.raidBpUpdateTime = now;
  const auto* info = rules.login.if_contains("PlayerInfo");
  if (!info || !info->is_object()) return;
  r.raidBp = JsonInt(info->as_object(), "BP", kRaidBpMax);
  r.raidBpUpdateTime = JsonInt(info->as_object(), "BPUpdateTime", now);
}

// Recovers the points the elapsed whole intervals give, as the client counts them: nothing at or
// above the cap or with an interval below 1; the update time moves by the intervals used, and to
// now once the cap is reached (nothing more is counted from it).
void SettleRaidBp(PlayerRecord& r, int64_t interval, int64_t now) {
  if (r.raidBp >= kRaidBpMax || interval < 1 || now <= r.raidBpUpdateTime) return;
  const int64_t steps = (now - r.raidBpUpdateTime) / interval;
  if (steps <= 0) return;
  if (r.raidBp + steps >= kRaidBpMax) {
    r.raidBp = kRaidBpMax;
    r.raidBpUpdateTime = now;
  } else {
    r.raidBp += steps;
    r.raidBpUpdateTime += steps * interval;
  }
}

void PrintRaidState(const ApiCall& call, const PlayerRecord& r, const std::string& action, int64_t raidId,
                    const RaidBossState& boss) {
  if (!call.server) return;
  const auto found = r.raids.find(raidId);
  const int64_t damage = found == r.raids.end() ? 0 : found->second.totalDamage;
  call.server->PrintState("event", {{"Action", action},
                                    {"Raid", std::to_string(raidId)},
                                    {"Rank", std::to_string(boss.rank)},
                                    {"BP", std::to_string(r.raidBp)},
                                    {"Damage", std::to_string(damage)},
                                    {"BossDamage", std::to_string(boss.damagedHp)}});
}

using RaidAnswer = std::function<ApiAnswer(const ApiCall&, PlayerRecord&, const RaidRow*)>;
// The record's raid points are settled on the open raid's interval and the rewards granted to it
// since its last answer are handed over before the answer.
void HandleRaidPath(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                    std::shared_ptr<RaidRules> rules, RaidAnswer answer) {
  HandleWithRecord(server, path, std::move(state), std::shared_ptr<const json::object>(rules, &rules->login),
                   [rules, answer](const ApiCall& call, PlayerRecord& record, ApiAnswer&) {
                     SeedRaidBp(record, *rules, call.serverTime);
                     const RaidRow* raid = rules->OpenRaid(call.serverTime);
                     if (raid) SettleRaidBp(record, raid->interval, call.serverTime);
                     {
                       std::lock_guard<std::mutex> lock(rules->bossMutex);
                       const std::string& code = call.session->playerCode;
                       for (auto [pending, into] : {std::pair{&rules->pendingRanking, &PlayerRecord::RaidRecord::rankingRewards},
                                                    std::pair{&rules->pendingJoin, &PlayerRecord::RaidRecord::joinRewards}}) {
                         auto found = pending->find(code);
                         if (found == pending->end()) continue;
                         for (auto& [raidId, reward] : found->second) (record.raids[raidId].*into).push_back(std::move(reward));
                         pending->erase(found);
                       }
                     }
                     return answer(call, record, raid);
                   });
}

// Drops the rewards of `rank` in `raidId` (every raid when none is named) from `list`.
void DropRaidRewards(std::vector<json::object>& list, int64_t raidId, int64_t rank) {
  std::erase_if(
      list, [&](const json::object& o) { return JsonInt(o, "Rank") == rank && (raidId <= 0 || JsonInt(o, "RaidId") == raidId); });
}

json::object RaidBpSetInfo(const PlayerRecord& r) {
  return json::object{{"PlayerInfo", json::object{{"BP", r.raidBp}, {"BPUpdateTime", r.raidBpUpdateTime}}}};
}

// Spends AP: a full gauge starts counting its recovery from now.
void SpendRaidBp(PlayerRecord& r, int64_t cost, int64_t now) {
  if (r.raidBp >= kRaidBpMax) r.raidBpUpdateTime = now;
  r.raidBp -= cost;
}

// A ranking entry as the client reads it (RaidRankingInfo).
json::object RaidRankingInfoOf(int64_t place, const RaidRankEntry& e) {
  return json::object{{"Ranking", place},
                      {"Point", std::to_string(e.damage)},
                      {"RankingPlayerInfo", json::object{{"PlayerCode", e.code},
                                                         {"PlayerName", e.name},
                                                         {"Level", e.level},
                                                         {"LeaderUnitId", e.leaderUnitId},
                                                         {"LeaderUnitLevel", e.leaderUnitLevel}}}};
}

// A player's leader as its ranking row shows it: the first unit of its first party (as kept, else
// the login's) and that unit's level; (0, 1) without one. The record's lock held.
std::pair<int64_t, int64_t> RaidLeaderOf(const RaidRules& rules, const PlayerRecord& r) {
  const json::object* party = nullptr;
  if (r.partiesSeen) {
    if (auto kept = r.parties.find(1); kept != r.parties.end()) party = &kept->second;
  } else if (const auto* list = rules.login.if_contains("PartyList"); list && list->is_array()) {
    for (const auto& p : list->as_array())
      if (p.is_object() && JsonInt(p.as_object(), "PartyNo", -1) == 1) party = &p.as_object();
  }
  int64_t unit = 0;
  if (const auto* slots = party ? party->if_contains("PartySlotInfoList") : nullptr; slots && slots->is_array())
    for (const auto& slot : slots->as_array())
      if (slot.is_object() && (unit = JsonInt(slot.as_object(), "UnitId")) != 0) break;
  if (unit == 0) return {0, 1};
  auto held = r.units.find(unit);
  return {unit, held == r.units.end() ? 1 : JsonInt(held->second, "Level", 1)};
}

// The top 10 of a rank and the entries within 5 places of the player (none when the player has no place).
std::pair<json::array, json::array> RaidRankingLists(const RaidRankState& rank, const std::string& code) {
  const auto ordered = rank.Ordered();
  json::array top, near;
  int64_t mine = 0;
  for (size_t i = 0; i < ordered.size(); ++i) {
    if (i < 10) top.push_back(RaidRankingInfoOf(static_cast<int64_t>(i) + 1, *ordered[i]));
    if (ordered[i]->code == code) mine = static_cast<int64_t>(i) + 1;
  }
  if (mine > 0)
    for (int64_t place = std::max<int64_t>(1, mine - 5); place <= std::min<int64_t>(ordered.size(), mine + 5); ++place)
      near.push_back(RaidRankingInfoOf(place, *ordered[place - 1]));
  return {std::move(top), std::move(near)};
}

// The rank's boss fell: it is frozen at `now`, the next rank (if any) stands undamaged, and every
// player who fought it is granted the join reward and, where a ranking reward row covers the
// place, the ranking reward. bossMutex held.
void FellRaidBoss(RaidRules& rules, const RaidRow& raid, RaidBossState& boss, int64_t now, const std::string& caller,
                  PlayerRecord& callerRecord) {
  RaidRankState& fallen = boss.ranks[boss.rank];
  fallen.defeatTime = now;
  const auto ordered = fallen.Ordered();
  for (size_t i = 0; i < ordered.size(); ++i) {
    const int64_t place = static_cast<int64_t>(i) + 1;
    const std::string& code = ordered[i]->code;
    json::object join{{"RaidId", raid.id}, {"Rank", boss.rank}};
    const bool ranked = std::any_of(raid.rankingRewards.begin(), raid.rankingRewards.end(), [&](const RaidRankingRewardRow& r) {
      return r.rank == boss.rank && r.minRanking <= place && place <= r.maxRanking;
    });
    json::object ranking{{"RaidId", raid.id}, {"Rank", boss.rank}, {"Ranking", place}};
    if (code == caller) {
      auto& kept = callerRecord.raids[raid.id];
      kept.joinRewards.push_back(std::move(join));
      if (ranked) kept.rankingRewards.push_back(std::move(ranking));
    } else {
      rules.pendingJoin[code].emplace_back(raid.id, std::move(join));
      if (ranked) rules.pendingRanking[code].emplace_back(raid.id, std::move(ranking));
    }
  }
  const auto& list = rules.RanksOf(raid);
  auto next = std::find_if(list.begin(), list.end(), [&](const RaidRankRow& r) { return r.rank > boss.rank; });
  if (next == list.end()) return;  // the last rank stays fallen: no further battle
  boss.rank = next->rank;
  boss.damagedHp = 0;
  boss.ranks[boss.rank].startTime = now;
}

}  // namespace

void InstallRaidAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<RaidRules>();
  const std::string root = server.Options().root;
  std::map<int64_t, std::vector<RaidWindow>> windows;
  for (const MasterRow& row : ReadMasterTable(root, "master_raid_open")) {
    const int64_t open = RaidTimeOfDay(row.count("open_time") ? row.at("open_time") : "");
    const int64_t close = RaidTimeOfDay(row.count("close_time") ? row.at("close_time") : "");
    if (open >= 0 && close >= 0) windows[MasterNum(row, "raid_id")].push_back({open, close});
  }
  std::map<int64_t, std::vector<RaidPointRewardRow>> pointRewards;
  for (const MasterRow& row : ReadMasterTable(root, "master_raid_limited_event_point_reward"))
    pointRewards[MasterNum(row, "id")].push_back({MasterNum(row, "rank_id"), MasterNum(row, "group_id"),
                                                  MasterNum(row, "require_point"),
                                                  RaidSlotOf(row, "reward_type", "reward_id", "reward_count")});
  std::map<int64_t, std::vector<RaidRankingRewardRow>> rankingRewards;
  for (const MasterRow& row : ReadMasterTable(root, "master_raid_limited_event_ranking_reward"))
    rankingRewards[MasterNum(row, "limited_raid_event_id")].push_back(
        {MasterNum(row, "rank_id"), MasterNum(row, "require_min_ranking"), MasterNum(row, "require_max_ranking")});
  for (const MasterRow& row : ReadMasterTable(root, "master_raid_event")) {
    RaidRow r;
    r.id = MasterNum(row, "raid_id");
    // A date that is not a number never opens the raid (as on the client).
    auto date = [&row](const char* column) {
      const auto it = row.find(column);
      if (it == row.end() || it->second.empty() ||
          !std::all_of(it->second.begin(), it->second.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return int64_t{-1};
      return MasterNum(row, column);
    };
    r.start = date("raid_start_date");
    r.end = date("raid_end_date");
    if (r.start < 0 || r.end < 0) r.start = std::numeric_limits<int64_t>::max(), r.end = -1;
    r.interval = MasterNum(row, "raid_BP_recavery_time");
    r.enemyManage = MasterNum(row, "raid_enemy_manage");
    r.windows = windows[r.id];
    r.pointRewards = pointRewards[r.id];
    r.rankingRewards = rankingRewards[r.id];
    rules->raids.push_back(std::move(r));
  }
  // Drop rows by (enemy, rank), as the client finds them from a manage row.
  std::map<std::pair<int64_t, int64_t>, MasterRow> drops;
  for (MasterRow& row : ReadMasterTable(root, "master_raid_enemy_drop"))
    drops[{MasterNum(row, "raid_enemy_drop_id"), MasterNum(row, "rank_id")}] = std::move(row);
  for (const MasterRow& row : ReadMasterTable(root, "master_raid_enemy_manage")) {
    RaidRankRow rank;
    rank.rank = MasterNum(row, "rank_id");
    rank.hpMax = MasterNum(row, "boss_hp");
    if (auto found = drops.find({MasterNum(row, "enemy1_id"), rank.rank}); found != drops.end()) {
      const MasterRow& d = found->second;
      const char* countOf[3] = {"raid_defeatdrop1_raid_reward_count", "raid_defeatdrop2raid_reward_count",
                                "raid_defeatdrop3_raid_reward_count"};
      for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        rank.drops.push_back(
            RaidSlotOf(d, "raid_drop" + n + "_reward_type", "raid_drop" + n + "_reward_id", "raid_drop" + n + "_total_amount"));
        rank.defeatDrops.push_back(
            RaidSlotOf(d, "raid_defeatdrop" + n + "_reward_type", "raid_defeatdrop" + n + "_reward_id", countOf[i - 1]));
      }
      rank.ap = RaidSlotOf(d, "AP_reward_type", "AP_reward", "AP_amount");
      rank.join = RaidSlotOf(d, "raid_join_reward_type", "raid_join_reward", "raid_join_amount");
    }
    rules->ranks[MasterNum(row, "raid_enemy_manage")].push_back(std::move(rank));
  }
  for (auto& [manage, list] : rules->ranks)
    std::sort(list.begin(), list.end(), [](const RaidRankRow& a, const RaidRankRow& b) { return a.rank < b.rank; });
  for (const MasterRow& row : ReadMasterTable(root, "master_stamina_item"))
    if (MasterNum(row, "group_id") == kRaidBpItemGroup) rules->bpItems[MasterNum(row, "stamina_item_id")] = 1;
  rules->login = ReadRootLogin(root);
  const json::object raidFile = ReadRootObject(root, "raid.json");
  if (const auto* list = raidFile.if_contains("Bots"); list && list->is_array())
    for (const auto& v : list->as_array()) {
      if (!v.is_object()) continue;
      RaidRankEntry e;
      e.code = "raid-ranker-" + std::to_string(rules->rankers.size() + 1);
      const auto* name = v.as_object().if_contains("Name");
      e.name = name && name->is_string() ? std::string(name->as_string()) : e.code;
      e.damage = std::max<int64_t>(0, JsonInt(v.as_object(), "Damage", 0));
      e.attacks = 1;
      e.level = JsonInt(v.as_object(), "Level", 1);
      e.leaderUnitId = JsonInt(v.as_object(), "LeaderUnitId", 0);
      e.leaderUnitLevel = JsonInt(v.as_object(), "LeaderUnitLevel", 1);
      rules->rankers.push_back(std::move(e));
    }

  // What rankings show of a player: the name the login answered. Once the server keeps the
  // player's AP, the login tells the device those (it counts their recovery from them).
  AddToLoginAnswer(server, state, rules->login, [](PlayerRecord& record, json::object&, json::object& info) {
    if (const auto* name = info.if_contains("PlayerName"); name && name->is_string())
      record.playerName = std::string(name->as_string());
    if (!record.raidBpSeeded) return;
    info["BP"] = record.raidBp;
    info["BPUpdateTime"] = record.raidBpUpdateTime;
  });

  HandleRaidPath(server, "/raid/top", state, rules, [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
    RaidBossState boss;
    PlayerRecord::RaidRecord none;
    const PlayerRecord::RaidRecord* kept = &none;
    if (raid) {
      boss = rules->Boss(*raid, call.serverTime);
      kept = &r.raids[raid->id];
    }
    json::array ranking(kept->rankingRewards.begin(), kept->rankingRewards.end());
    json::array join(kept->joinRewards.begin(), kept->joinRewards.end());
    PrintRaidState(call, r, "top", raid ? raid->id : 0, boss);
    return ApiAnswer::Ok(json::object{{"BP", r.raidBp},
                                      {"DamagedHP", boss.damagedHp},
                                      {"Rank", boss.rank},
                                      {"TotalDamage", std::to_string(kept->totalDamage)},
                                      {"TotalAttack", kept->totalAttack},
                                      {"TotalMedal", kept->totalMedal},
                                      {"RankingRewardList", std::move(ranking)},
                                      {"JoinRewardList", std::move(join)}});
  });

  HandleRaidPath(server, "/raid/readrankingreward", state, rules,
                 [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
                   const int64_t raidId = JsonInt(call.body, "RaidId");
                   const int64_t rank = JsonInt(call.body, "Rank");
                   for (auto& [id, kept] : r.raids)
                     if (raidId <= 0 || id == raidId) DropRaidRewards(kept.rankingRewards, raidId, rank);
                   PrintRaidState(call, r, "read-ranking", raid ? raid->id : 0,
                                  raid ? rules->Boss(*raid, call.serverTime) : RaidBossState{});
                   return ApiAnswer::Ok(json::object{{"Status", 0}});
                 });

  HandleRaidPath(
      server, "/raid/readjoinreward", state, rules, [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
        const int64_t rank = JsonInt(call.body, "Rank");
        // The read names only a rank: it is the rank of the raid being held.
        if (raid) DropRaidRewards(r.raids[raid->id].joinRewards, raid->id, rank);
        PrintRaidState(call, r, "read-join", raid ? raid->id : 0, raid ? rules->Boss(*raid, call.serverTime) : RaidBossState{});
        return ApiAnswer::Ok(json::object{{"Status", 0}});
      });

  // A battle: a raid in its battle phase with a window open, 1..6 AP held for the cost. A rank
  // that is no longer the boss's (or a last rank already fallen) answers without a token: the
  // client tells the player the battle is not possible. Otherwise the AP are spent and the
  // battle's token kept until its end; the attack rate is 100 per AP spent.
  HandleRaidPath(server, "/raid/start", state, rules, [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
    if (!raid) return ApiAnswer::Error(1, kRaidCodeNotOpen);
    if (!RaidRules::WindowOpen(*raid, call.serverTime)) return ApiAnswer::Error(1, kRaidCodeNotOpenTime);
    const int64_t cost = JsonInt(call.body, "CostBP");
    if (cost < 1 || cost > kRaidBpMax || r.raidBp < cost) return ApiAnswer::Error(1, kRaidCodeBpNotEnough);
    const RaidBossState boss = rules->Boss(*raid, call.serverTime);
    const RaidRankRow* row = rules->RankRow(*raid, boss.rank);
    const bool fallen = row && row->hpMax > 0 && boss.damagedHp >= row->hpMax;
    json::object response{{"Token", ""}, {"BP", r.raidBp}, {"Rank", boss.rank}, {"DamagedHP", boss.damagedHp}, {"AttackRate", 0}};
    if (JsonInt(call.body, "Rank") == boss.rank && !fallen) {
      SpendRaidBp(r, cost, call.serverTime);
      {
        std::lock_guard<std::mutex> lock(rules->bossMutex);
        r.raidToken = "RAID-" + std::to_string(++rules->tokens);
      }
      r.raidTokenRaid = raid->id;
      r.raidTokenRank = boss.rank;
      r.raidTokenCost = cost;
      response["Token"] = r.raidToken;
      response["BP"] = r.raidBp;
      response["AttackRate"] = 100 * cost;
    }
    PrintRaidState(call, r, "start", raid->id, boss);
    ApiAnswer answer = ApiAnswer::Ok(std::move(response));
    answer.setInfo = RaidBpSetInfo(r);
    return answer;
  });

  // A battle's end: the damage is the player's in the raid and in the rank fought; while that rank
  // still stands its boss takes it (up to its HP), and at its HP the boss falls. The rewards of
  // the battle: the rank's drops, its AP reward once per AP spent, the defeat drops for the
  // battle that felled the boss, and every point reward of the rank now reached, each once.
  HandleRaidPath(server, "/raid/end", state, rules, [rules](const ApiCall& call, PlayerRecord& r, const RaidRow*) {
    if (r.raidToken.empty()) return ApiAnswer::Error(1, kRaidCodeNotStartInfo);
    const auto* damageValue = call.body.if_contains("Damage");
    const int64_t damage = damageValue && damageValue->is_int64() ? damageValue->as_int64() : -1;
    if (damage < 0) return ApiAnswer::Error(1, kRaidCodeErrorDamage);
    const RaidRow* raid = nullptr;
    for (const RaidRow& row : rules->raids)
      if (row.id == r.raidTokenRaid) raid = &row;
    const int64_t rankFought = r.raidTokenRank, cost = r.raidTokenCost;
    r.raidToken.clear();
    auto& kept = r.raids[r.raidTokenRaid];
    kept.totalDamage += damage;
    kept.totalAttack += 1;
    json::array participation, defeat, apRewards, points;
    RaidBossState shown;
    if (raid) {
      const RaidRankRow* row = rules->RankRow(*raid, rankFought);
      std::lock_guard<std::mutex> lock(rules->bossMutex);
      RaidBossState& boss = rules->BossLocked(*raid, call.serverTime);
      RaidRankState& rank = boss.ranks[rankFought];
      if (rank.defeatTime == 0) {
        RaidRankEntry& entry = rank.players[call.session->playerCode];
        entry.code = call.session->playerCode;
        entry.name = r.playerName;
        std::tie(entry.leaderUnitId, entry.leaderUnitLevel) = RaidLeaderOf(*rules, r);
        if (const auto* info = rules->login.if_contains("PlayerInfo"); info && info->is_object())
          entry.level = JsonInt(info->as_object(), "Level", entry.level);
        entry.damage += damage;
        entry.attacks += 1;
        entry.reachedSerial = ++rules->serial;
        if (boss.rank == rankFought) {
          boss.damagedHp = row && row->hpMax > 0 ? std::min(row->hpMax, boss.damagedHp + damage) : boss.damagedHp + damage;
          if (row && row->hpMax > 0 && boss.damagedHp >= row->hpMax) {
            for (const RaidRewardSlot& s : row->defeatDrops)
              if (s.type != 0) defeat.push_back(s.Info());
            FellRaidBoss(*rules, *raid, boss, call.serverTime, call.session->playerCode, r);
          }
        }
      }
      shown.rank = boss.rank;
      shown.damagedHp = boss.damagedHp;
      if (row) {
        for (const RaidRewardSlot& s : row->drops)
          if (s.type != 0) participation.push_back(s.Info());
        if (row->ap.type != 0) {
          RaidRewardSlot ap = row->ap;
          ap.count *= cost;
          apRewards.push_back(ap.Info());
        }
      }
    }
    int64_t next = 0;
    if (raid)
      for (const RaidPointRewardRow& p : raid->pointRewards) {
        if (p.rank != rankFought) continue;
        const std::pair<int64_t, int64_t> key{p.rank, p.group};
        if (p.requirePoint <= kept.totalDamage) {
          if (std::find(kept.pointRewardsGot.begin(), kept.pointRewardsGot.end(), key) != kept.pointRewardsGot.end()) continue;
          kept.pointRewardsGot.push_back(key);
          json::object info = p.reward.Info();
          info["RaidId"] = raid->id;
          info["RaidPointRewardId"] = p.group;
          points.push_back(std::move(info));
        } else if (next == 0 || p.requirePoint < next) {
          next = p.requirePoint;
        }
      }
    const int64_t point = std::min<int64_t>(kept.totalDamage, std::numeric_limits<int32_t>::max());
    PrintRaidState(call, r, "end", r.raidTokenRaid, shown);
    ApiAnswer answer = ApiAnswer::Ok(json::object{{"ParticipationRewardList", std::move(participation)},
                                                  {"DefeatRewardList", std::move(defeat)},
                                                  {"ApRewardList", std::move(apRewards)},
                                                  {"PointRewardList", std::move(points)},
                                                  {"Point", point},
                                                  {"PointDiffToNextReward", next == 0 ? 0 : next - kept.totalDamage}});
    answer.setInfo = RaidBpSetInfo(r);
    return answer;
  });

  // Every rank of the raid from the first to the one being fought, the rank r at position r - 1:
  // players who took part and the player's damage and attacks in it; the fallen ranks with their
  // frozen rankings and times; the ranks fallen in the last 60 s, still being tallied.
  HandleRaidPath(server, "/raid/info", state, rules, [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
    json::array infos, rankings, times, batching;
    if (raid) {
      std::lock_guard<std::mutex> lock(rules->bossMutex);
      const RaidBossState& boss = rules->BossLocked(*raid, call.serverTime);
      for (int64_t rank = 1; rank <= boss.rank; ++rank) {
        const auto found = boss.ranks.find(rank);
        const RaidRankEntry* mine = nullptr;
        int64_t players = 0;
        if (found != boss.ranks.end()) {
          players = static_cast<int64_t>(found->second.players.size());
          if (auto me = found->second.players.find(call.session->playerCode); me != found->second.players.end())
            mine = &me->second;
        }
        infos.push_back(json::object{{"TotalPlayer", players},
                                     {"MyDamage", std::to_string(mine ? mine->damage : 0)},
                                     {"MyAttack", mine ? mine->attacks : 0},
                                     {"MyMedal", 0}});
        if (found == boss.ranks.end() || found->second.defeatTime == 0) continue;
        auto [top, near] = RaidRankingLists(found->second, call.session->playerCode);
        rankings.push_back(
            json::object{{"Rank", rank}, {"TopRankingList", std::move(top)}, {"NearRankingList", std::move(near)}});
        times.push_back(
            json::object{{"Rank", rank}, {"StartTime", found->second.startTime}, {"EndTime", found->second.defeatTime}});
        if (call.serverTime < found->second.defeatTime + kRaidBatchingSeconds) batching.push_back(rank);
      }
    }
    PrintRaidState(call, r, "info", raid ? raid->id : 0, raid ? rules->Boss(*raid, call.serverTime) : RaidBossState{});
    return ApiAnswer::Ok(json::object{{"RaidInfoList", std::move(infos)},
                                      {"DefeatedRaidRankingInfoList", std::move(rankings)},
                                      {"DefeatTimeInfoList", std::move(times)},
                                      {"BatchingList", std::move(batching)}});
  });

  // The damage ranking of the rank being fought: the top 10 and the player's neighbours, 5 places either side.
  HandleRaidPath(server, "/raid/ranking", state, rules, [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
    json::array top, near;
    RaidBossState shown;
    if (raid) {
      std::lock_guard<std::mutex> lock(rules->bossMutex);
      const RaidBossState& boss = rules->BossLocked(*raid, call.serverTime);
      shown.rank = boss.rank;
      shown.damagedHp = boss.damagedHp;
      if (auto found = boss.ranks.find(boss.rank); found != boss.ranks.end())
        std::tie(top, near) = RaidRankingLists(found->second, call.session->playerCode);
    }
    PrintRaidState(call, r, "ranking", raid ? raid->id : 0, shown);
    return ApiAnswer::Ok(json::object{{"TopRankingList", std::move(top)}, {"NearRankingList", std::move(near)}});
  });

  HandleRaidPath(server, "/raid/bp", state, rules, [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
    PrintRaidState(call, r, "bp", raid ? raid->id : 0, raid ? rules->Boss(*raid, call.serverTime) : RaidBossState{});
    ApiAnswer answer = ApiAnswer::Ok(json::object{{"BP", r.raidBp}, {"UpdateTime", r.raidBpUpdateTime}});
    answer.setInfo = RaidBpSetInfo(r);
    return answer;
  });

  // AP recovered by `AddBP` (at least 1): with stones 5 a point (free stones first; short: the
  // shop's code), else one AP recovery item (group 2) held a point. The gauge never passes 6.
  HandleRaidPath(server, "/raid/bpitem", state, rules, [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
    const int64_t add = JsonInt(call.body, "AddBP");
    if (add < 1 || r.raidBp + add > kRaidBpMax) return ApiAnswer::Error(1, kRaidCodeBpIsMax);
    json::object set = RaidBpSetInfo(r);
    if (JsonInt(call.body, "UseStone") == 1) {
      const int64_t price = add * kRaidStonesPerBp;
      if (r.freeStones + r.paidStones < price) return ApiAnswer::Error(1, kRaidCodeStonesShort);
      const int64_t fromFree = std::min(price, r.freeStones);
      r.freeStones -= fromFree;
      r.paidStones -= price - fromFree;
      set["StoneInfo"] = json::object{{"Paid", r.paidStones}, {"Free", r.freeStones}};
    } else {
      const int64_t itemId = JsonInt(call.body, "StaminaItemId", -1);
      auto held = r.staminaItems.find(itemId);
      if (!rules->bpItems.count(itemId) || held == r.staminaItems.end() || held->second < add)
        return ApiAnswer::Error(1, kRaidCodeUnknownItem);
      held->second -= add;
      set["StaminaItemList"] = json::array{json::object{{"StaminaItemId", itemId}, {"Count", held->second}, {"LimitTime", 0}}};
    }
    if (r.raidBp + add >= kRaidBpMax) r.raidBpUpdateTime = call.serverTime;
    r.raidBp += add;
    set["PlayerInfo"] = RaidBpSetInfo(r).at("PlayerInfo");
    PrintRaidState(call, r, "bpitem", raid ? raid->id : 0, raid ? rules->Boss(*raid, call.serverTime) : RaidBossState{});
    ApiAnswer answer = ApiAnswer::Ok(json::object{{"BP", r.raidBp}});
    answer.setInfo = std::move(set);
    return answer;
  });
}

}  // namespace Ludra::testserver
