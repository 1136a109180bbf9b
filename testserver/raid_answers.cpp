#include "testserver/raid_answers.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int64_t kRaidBpMax = 6;

struct RaidRow {
  int64_t id = 0;
  int64_t start = 0, end = 0;
  int64_t interval = 0;
  int64_t enemyManage = 0;
};

// What the server keeps of each raid's boss, shared by every player.
struct RaidBossState {
  int64_t rank = 0;
  int64_t damagedHp = 0;
};

struct RaidRules {
  std::vector<RaidRow> raids;                     // in row order
  std::map<int64_t, std::vector<int64_t>> ranks;  // enemy manage id -> its ranks, ascending
  json::object login;
  std::mutex bossMutex;
  std::map<int64_t, RaidBossState> bosses;  // by raid id

  const RaidRow* OpenRaid(int64_t now) const {
    for (const RaidRow& r : raids)
      if (r.start <= now && now <= r.end) return &r;
    return nullptr;
  }
  RaidBossState Boss(const RaidRow& raid) {
    std::lock_guard<std::mutex> lock(bossMutex);
    auto [it, made] = bosses.try_emplace(raid.id);
    if (made) {
      auto found = ranks.find(raid.enemyManage);
      it->second.rank = found == ranks.end() || found->second.empty() ? 0 : found->second.front();
    }
    return it->second;
  }
};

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
// The record's raid points are settled on the open raid's interval before the answer.
void HandleRaidPath(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                    std::shared_ptr<RaidRules> rules, RaidAnswer answer) {
  HandleWithRecord(server, path, std::move(state), std::shared_ptr<const json::object>(rules, &rules->login),
                   [rules, answer](const ApiCall& call, PlayerRecord& record, ApiAnswer&) {
                     SeedRaidBp(record, *rules, call.serverTime);
                     const RaidRow* raid = rules->OpenRaid(call.serverTime);
                     if (raid) SettleRaidBp(record, raid->interval, call.serverTime);
                     return answer(call, record, raid);
                   });
}

// Drops the rewards of `rank` in `raidId` (every raid when none is named) from `list`.
void DropRaidRewards(std::vector<json::object>& list, int64_t raidId, int64_t rank) {
  std::erase_if(
      list, [&](const json::object& o) { return JsonInt(o, "Rank") == rank && (raidId <= 0 || JsonInt(o, "RaidId") == raidId); });
}

}  // namespace

void InstallRaidAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<RaidRules>();
  const std::string root = server.Options().root;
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
    rules->raids.push_back(r);
  }
  for (const MasterRow& row : ReadMasterTable(root, "master_raid_enemy_manage"))
    rules->ranks[MasterNum(row, "raid_enemy_manage")].push_back(MasterNum(row, "rank_id"));
  for (auto& [manage, list] : rules->ranks) std::sort(list.begin(), list.end());
  rules->login = ReadRootLogin(root);

  HandleRaidPath(server, "/raid/top", state, rules, [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
    RaidBossState boss;
    PlayerRecord::RaidRecord none;
    const PlayerRecord::RaidRecord* kept = &none;
    if (raid) {
      boss = rules->Boss(*raid);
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
                   PrintRaidState(call, r, "read-ranking", raid ? raid->id : 0, raid ? rules->Boss(*raid) : RaidBossState{});
                   return ApiAnswer::Ok(json::object{{"Status", 0}});
                 });

  HandleRaidPath(server, "/raid/readjoinreward", state, rules,
                 [rules](const ApiCall& call, PlayerRecord& r, const RaidRow* raid) {
                   const int64_t rank = JsonInt(call.body, "Rank");
                   // The read names only a rank: it is the rank of the raid being held.
                   if (raid) DropRaidRewards(r.raids[raid->id].joinRewards, raid->id, rank);
                   PrintRaidState(call, r, "read-join", raid ? raid->id : 0, raid ? rules->Boss(*raid) : RaidBossState{});
                   return ApiAnswer::Ok(json::object{{"Status", 0}});
                 });
}

}  // namespace Ludra::testserver
