#include "testserver/quest_answers.h"

#include <algorithm>
#include <map>
#include <random>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int32_t kQuestTypeMain = 1;
// The rotation event's quests (daily and time quests) share one table and one record list.
constexpr int32_t kQuestTypeDaily = 21;
constexpr int32_t kQuestTypeTime = 22;
constexpr int64_t kPlayableDailyOnce = 1;
constexpr int32_t kCodePlayedToday = 811;
// Server days begin at 00:00 UTC+9.
constexpr int64_t kServerDayOffset = 9 * 3600;
constexpr int32_t kCodeUnknown = 1;
constexpr int32_t kCodeStaminaShort = 805;
constexpr int32_t kCodeWrongToken = 809;
constexpr int32_t kCodeStonesShort = 1303;
constexpr int32_t kCodeStaminaFull = 1307;
constexpr int64_t kRecoverRatio = 1;  // recover_type: percent of the maximum
constexpr int64_t kRecoverCount = 2;  // recover_type: points

// Evaluation condition types of the master's evaluation rows.
constexpr int64_t kConditionClear = 1;
constexpr int64_t kConditionNoneDead = 2;
constexpr int64_t kConditionTurnWithin = 3;

using Row = MasterRow;

// The rules of the master rows.
struct QuestRules {
  std::map<int64_t, Row> episodes;            // by main_episode_id
  std::map<int64_t, Row> rotationEpisodes;    // by rotation_event_episode_id
  std::map<int64_t, std::vector<Row>> waves;  // enemy_manage_id -> its wave rows
  std::map<int64_t, Row> evaluations;         // by evaluation_id
  std::map<int64_t, Row> levels;              // by level
  std::map<int64_t, Row> staminaItems;        // by stamina_item_id
  std::map<int64_t, Row> packages;            // shop packages by shop_package_id
  json::object login;                         // the login's starting values

  const Row* Episode(int64_t id) const {
    auto it = episodes.find(id);
    return it == episodes.end() ? nullptr : &it->second;
  }
  const Row* RotationEpisode(int64_t id) const {
    auto it = rotationEpisodes.find(id);
    return it == rotationEpisodes.end() ? nullptr : &it->second;
  }
  // The level's stamina maximum and seconds per point (0 and 0 without its row).
  std::pair<int64_t, int64_t> Stamina(int64_t level) const {
    auto it = levels.find(level);
    if (it == levels.end()) return {0, 0};
    return {MasterNum(it->second, "stamina_max"), MasterNum(it->second, "stamina_recover_time")};
  }
};

struct QuestPlayer {
  bool seen = false;
  int64_t level = 1;
  int64_t exp = 0;  // within the level
  int64_t stamina = 0;
  int64_t staminaTime = 0;
  int64_t openedStoryId = 0;
  std::map<int64_t, json::object> episodes;  // MainEpisodeInfo by MainEpisodeId
  // RotationEventEpisodeInfo by RotationEventEpisodeId (made at the first start) and the server
  // day of each one's last challenge.
  std::map<int64_t, json::object> rotationEpisodes;
  std::map<int64_t, int64_t> rotationChallengeDay;
  std::shared_ptr<PlayerRecord> record;  // money and stones are the shared holdings
  std::string token;                     // the open quest's token; empty: none
  int64_t tokenEpisode = 0;
  bool tokenRotation = false;  // the open quest is a rotation event episode
};

// What the start and end answers name differently for the two kinds of episode records.
struct QuestEpisodeKind {
  const char* idKey;
  const char* listKey;
  const char* beforeKey;
  const char* afterKey;
};
constexpr QuestEpisodeKind kMainKind{"MainEpisodeId", "MainEpisodeList", "BeforeMainEpisodeInfo", "AfterMainEpisodeInfo"};
constexpr QuestEpisodeKind kRotationKind{"RotationEventEpisodeId", "RotationEventEpisodeList", "BeforeRotationEventEpisodeInfo",
                                         "AfterRotationEventEpisodeInfo"};

int64_t ServerDay(int64_t now) { return (now + kServerDayOffset) / 86400; }

struct QuestState {
  std::mutex mutex;  // taken before a player record's own lock
  std::shared_ptr<EndpointAnswerState> store;
  QuestRules rules;
  std::map<std::string, QuestPlayer> players;
  std::mt19937_64 random{std::random_device{}()};
};

json::object NewEpisodeRecord(int64_t id, const QuestEpisodeKind& kind = kMainKind) {
  return json::object{
      {kind.idKey, id},      {"EvaluationId1ClearFlg", 0}, {"EvaluationId2ClearFlg", 0}, {"EvaluationId3ClearFlg", 0},
      {"ChallengeCount", 0}, {"FirstClearTime", 0},        {"IsTodayChallenge", 0}};
}

// A rotation episode's record, made at its first start; its today mark is dropped once the
// server day of its last challenge has passed.
json::object& RotationRecordOf(QuestPlayer& p, int64_t id, int64_t now) {
  auto [it, made] = p.rotationEpisodes.try_emplace(id);
  if (made) it->second = NewEpisodeRecord(id, kRotationKind);
  auto day = p.rotationChallengeDay.find(id);
  if (day == p.rotationChallengeDay.end() || day->second != ServerDay(now)) it->second["IsTodayChallenge"] = 0;
  return it->second;
}

// A player's first sight takes the login's starting values.
QuestPlayer& PlayerOf(QuestState& q, const std::string& code, int64_t now) {
  QuestPlayer& p = q.players[code];
  if (p.seen) return p;
  p.seen = true;
  const json::object& login = q.rules.login;
  p.record = q.store ? q.store->players.Of(code) : std::make_shared<PlayerRecord>();
  {
    std::lock_guard<std::mutex> lock(p.record->mutex);
    SeedHoldings(*p.record, login);
  }
  if (const auto* info = login.if_contains("PlayerInfo"); info && info->is_object()) {
    const json::object& i = info->as_object();
    p.level = JsonInt(i, "Level", 1);
    p.exp = JsonInt(i, "Exp", 0);
    p.stamina = JsonInt(i, "Stamina", 0);
    p.staminaTime = JsonInt(i, "StaminaUpdateTime", 0);
    p.openedStoryId = JsonInt(i, "OpenedStoryId", 0);
  }
  if (p.staminaTime <= 0) p.staminaTime = now;
  if (const auto* list = login.if_contains("MainEpisodeList"); list && list->is_array())
    for (const auto& e : list->as_array())
      if (e.is_object()) p.episodes[JsonInt(e.as_object(), "MainEpisodeId", -1)] = e.as_object();
  p.episodes.erase(-1);
  return p;
}

// Experience gained: each level's `exp_max` filled moves to the next level while the table has
// a row for it; at the highest level the experience stops at that level's `exp_max`.
void GainPlayerExp(const QuestRules& rules, QuestPlayer& p, int64_t gained) {
  p.exp += std::max<int64_t>(0, gained);
  for (;;) {
    auto row = rules.levels.find(p.level);
    if (row == rules.levels.end()) return;
    const int64_t need = MasterNum(row->second, "exp_max");
    if (need <= 0 || p.exp < need) return;
    if (!rules.levels.count(p.level + 1)) {
      p.exp = need;
      return;
    }
    p.exp -= need;
    ++p.level;
  }
}

void Settle(const QuestRules& rules, QuestPlayer& p, int64_t now) {
  auto [max, seconds] = rules.Stamina(p.level);
  SettleStamina(now, seconds, max, p.stamina, p.staminaTime);
}

json::object StaminaInfo(const QuestPlayer& p) {
  return json::object{{"Stamina", p.stamina}, {"StaminaUpdateTime", p.staminaTime}};
}

void PrintStamina(const ApiCall& call, const QuestPlayer& p, std::vector<std::pair<std::string, std::string>> more = {}) {
  if (!call.server) return;
  std::vector<std::pair<std::string, std::string>> keys{{"Stamina", std::to_string(p.stamina)},
                                                        {"StaminaUpdateTime", std::to_string(p.staminaTime)}};
  keys.insert(keys.end(), more.begin(), more.end());
  call.server->PrintState("quest", keys);
}

// The waves of an enemy manage id as the start answer's `QuestData`.
json::array WavesOf(const QuestRules& rules, int64_t manageId) {
  auto it = rules.waves.find(manageId);
  return it == rules.waves.end() ? json::array() : EnemyManageWaves(it->second);
}

// Whether an evaluation's condition holds for the battle reported at the end.
bool EvaluationMet(const Row* evaluation, const json::object& battle) {
  if (!evaluation) return false;
  switch (MasterNum(*evaluation, "condition_type")) {
    case kConditionClear: return true;
    case kConditionNoneDead: {
      const auto* units = battle.if_contains("UnitBattleInfoList");
      if (!units || !units->is_array()) return false;
      for (const auto& u : units->as_array())
        if (!u.is_object() || JsonInt(u.as_object(), "HpLast", 0) <= 0) return false;
      return true;
    }
    case kConditionTurnWithin: return JsonInt(battle, "LastTurn", INT32_MAX) <= MasterNum(*evaluation, "condition_value");
    default: return false;
  }
}

// A first clear releases the episodes whose unlock id is the cleared one and opens their newest
// story; the released records are appended to `changed`.
void ReleaseAfterFirstClear(QuestState& q, QuestPlayer& p, int64_t clearedId, json::array& changed) {
  for (const auto& [id, row] : q.rules.episodes) {
    if (MasterNum(row, "main_episode_unlock_id") != clearedId || p.episodes.count(id)) continue;
    p.episodes[id] = NewEpisodeRecord(id);
    changed.push_back(p.episodes[id]);
    p.openedStoryId = std::max(p.openedStoryId, MasterNum(row, "main_story_id"));
  }
}

// A cleared episode as "/quest/end" answers it: the evaluations `battle` met, the first clear's
// time, gold and releases, the experience, the before and after records and the player's values
// in the set-info, with its `state: quest` line; `answer` is the sample it fills.
ApiAnswer ClearEpisodeLocked(QuestState& q, QuestPlayer& p, bool rotation, int64_t episodeId, const json::object& battle,
                             const ApiCall& call, ApiAnswer answer) {
  const QuestEpisodeKind& kind = rotation ? kRotationKind : kMainKind;
  const Row* episode = rotation ? q.rules.RotationEpisode(episodeId) : q.rules.Episode(episodeId);
  auto& records = rotation ? p.rotationEpisodes : p.episodes;
  auto record = records.find(episodeId);
  if (!episode || record == records.end()) return ApiAnswer::Error(1, kCodeUnknown);
  json::object before = record->second;
  json::object& after = record->second;
  for (int n = 1; n <= 3; ++n) {
    std::string flag = "EvaluationId" + std::to_string(n) + "ClearFlg";
    auto ev = q.rules.evaluations.find(MasterNum(*episode, "evaluation_id" + std::to_string(n)));
    if (EvaluationMet(ev == q.rules.evaluations.end() ? nullptr : &ev->second, battle)) after[flag] = 1;
  }
  json::array changed{after};
  int64_t gold = 0;
  bool firstClear = JsonInt(after, "FirstClearTime") == 0;
  if (firstClear) {
    after["FirstClearTime"] = call.serverTime;
    gold = MasterNum(*episode, "gold");
    // Only the main quest's episodes open others.
    if (!rotation) ReleaseAfterFirstClear(q, p, episodeId, changed);
    changed[0] = after;
  }
  json::object r;
  r["GetClearGold"] = gold;
  r[kind.beforeKey] = before;
  r[kind.afterKey] = after;
  // Stamina settles at the level the battle was fought at; the experience is every clear's.
  Settle(q.rules, p, call.serverTime);
  int64_t money = 0, moneyBefore = 0;
  {
    std::lock_guard<std::mutex> held(p.record->mutex);
    moneyBefore = p.record->money;
    money = p.record->money += gold;
  }
  // The result pages count from these up to the player's values in the set-info.
  r["BeforePlayerInfo"] = json::object{{"Level", p.level}, {"Exp", p.exp}, {"Money", moneyBefore}};
  GainPlayerExp(q.rules, p, MasterNum(*episode, "exp"));
  answer.response = std::move(r);
  json::object info = StaminaInfo(p);
  info["Money"] = money;
  info["OpenedStoryId"] = p.openedStoryId;
  info["Level"] = p.level;
  info["Exp"] = p.exp;
  answer.setInfo = json::object{{"PlayerInfo", info}, {kind.listKey, changed}};
  if (call.server)
    call.server->PrintState("quest", {{kind.idKey, std::to_string(episodeId)},
                                      {"FirstClearTime", std::to_string(JsonInt(after, "FirstClearTime"))},
                                      {"Money", std::to_string(money)},
                                      {"OpenedStoryId", std::to_string(p.openedStoryId)},
                                      {"Released", std::to_string(changed.size() - 1)},
                                      {"Level", std::to_string(p.level)},
                                      {"Exp", std::to_string(p.exp)}});
  return answer;
}

std::string NewToken(QuestState& q) {
  static const char* kHex = "0123456789abcdef";
  std::string t = "quest-";
  for (int i = 0; i < 16; ++i) t += kHex[q.random() % 16];
  return t;
}

}  // namespace

json::array EnemyManageWaves(const std::vector<MasterRow>& rows) {
  json::array waves;
  for (const MasterRow& row : rows) {
    json::array enemies;
    for (int n = 1; n <= 5; ++n) {
      std::string prefix = "enemy" + std::to_string(n) + "_";
      int64_t id = MasterNum(row, prefix + "id");
      if (id <= 0) continue;
      enemies.push_back(json::object{{"Position", MasterNum(row, prefix + "position")},
                                     {"EnemyId", id},
                                     {"EnemyLevel", std::max<int64_t>(1, MasterNum(row, prefix + "level"))},
                                     {"TreasureBox", 0},
                                     {"StealBox", 0}});
    }
    waves.push_back(json::object{{"Wave", MasterNum(row, "wave")}, {"EnemyList", std::move(enemies)}});
  }
  return waves;
}

namespace {
// A column of the main (kind 1) and rotation (kind 21) episodes by (kind, episode id).
std::shared_ptr<std::map<std::pair<int64_t, int64_t>, int64_t>> EpisodeColumnOfRoot(const std::string& root,
                                                                                    const std::string& column) {
  auto values = std::make_shared<std::map<std::pair<int64_t, int64_t>, int64_t>>();
  for (const Row& row : ReadMasterTable(root, "master_main_episode"))
    (*values)[{1, MasterNum(row, "main_episode_id")}] = MasterNum(row, column);
  for (const Row& row : ReadMasterTable(root, "master_rotation_event_episode"))
    (*values)[{21, MasterNum(row, "rotation_event_episode_id")}] = MasterNum(row, column);
  return values;
}

int64_t EpisodeKindOf(int64_t questType) { return questType >= 21 && questType <= 23 ? 21 : questType; }
}  // namespace

std::function<json::array(int64_t, int64_t)> EpisodeWavesOfRoot(const std::string& root) {
  auto manage = EpisodeColumnOfRoot(root, "enemy_manage_id");
  auto waves = std::make_shared<std::map<int64_t, std::vector<Row>>>();
  for (Row& row : ReadMasterTable(root, "master_enemy_manage"))
    (*waves)[MasterNum(row, "enemy_manage_id")].push_back(std::move(row));
  return [manage, waves](int64_t questType, int64_t episodeId) {
    auto id = manage->find({EpisodeKindOf(questType), episodeId});
    if (id == manage->end()) return json::array();
    auto rows = waves->find(id->second);
    return rows == waves->end() ? json::array() : EnemyManageWaves(rows->second);
  };
}

std::function<int64_t(int64_t, int64_t)> EpisodeDifficultyOfRoot(const std::string& root) {
  auto difficulty = EpisodeColumnOfRoot(root, "difficulty");
  return [difficulty](int64_t questType, int64_t episodeId) {
    auto it = difficulty->find({EpisodeKindOf(questType), episodeId});
    return it == difficulty->end() ? int64_t{0} : it->second;
  };
}

void SettleStamina(int64_t now, int64_t secondsPerPoint, int64_t max, int64_t& stored, int64_t& time) {
  if (stored >= max) {
    time = now;
    return;
  }
  if (secondsPerPoint <= 0 || now <= time) return;
  int64_t k = (now - time) / secondsPerPoint;
  if (stored + k >= max) {
    stored = max;
    time = now;
    return;
  }
  stored += k;
  time += k * secondsPerPoint;
}

std::function<ApiAnswer(const ApiCall&, int64_t, int64_t, const json::object&)> InstallQuestAnswers(
    LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto q = std::make_shared<QuestState>();
  q->store = std::move(state);
  const std::string root = server.Options().root;
  for (Row& row : ReadMasterTable(root, "master_main_episode"))
    q->rules.episodes[MasterNum(row, "main_episode_id")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_rotation_event_episode"))
    q->rules.rotationEpisodes[MasterNum(row, "rotation_event_episode_id")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_enemy_manage"))
    q->rules.waves[MasterNum(row, "enemy_manage_id")].push_back(std::move(row));
  for (Row& row : ReadMasterTable(root, "master_evaluation"))
    q->rules.evaluations[MasterNum(row, "evaluation_id")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_player_level")) q->rules.levels[MasterNum(row, "level")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_stamina_item"))
    q->rules.staminaItems[MasterNum(row, "stamina_item_id")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_shop_package"))
    q->rules.packages[MasterNum(row, "shop_package_id")] = std::move(row);
  q->rules.login = ReadRootLogin(root);

  // The login answers what the server keeps: stamina settled now, money, the episode records.
  ApiHandler login = server.Handler("/manage/login");
  server.Handle("/manage/login", [login, q](const ApiCall& call) {
    ApiAnswer answer = login(call);
    auto* r = answer.response.if_object();
    if (!r || answer.httpStatus != 0) return answer;
    const auto* codeValue = r->if_contains("PlayerCode");
    if (!codeValue || !codeValue->is_string() || codeValue->as_string().empty()) return answer;
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, std::string(codeValue->as_string()), call.serverTime);
    Settle(q->rules, p, call.serverTime);
    json::object& info =
        (*r)["PlayerInfo"].is_object() ? (*r)["PlayerInfo"].as_object() : ((*r)["PlayerInfo"] = json::object()).as_object();
    info["Stamina"] = p.stamina;
    info["StaminaUpdateTime"] = p.staminaTime;
    info["Level"] = p.level;
    info["Exp"] = p.exp;
    {
      std::lock_guard<std::mutex> held(p.record->mutex);
      info["Money"] = p.record->money;
    }
    info["OpenedStoryId"] = p.openedStoryId;
    json::array episodes;
    for (const auto& [id, e] : p.episodes) episodes.push_back(e);
    (*r)["MainEpisodeList"] = std::move(episodes);
    return answer;
  });

  ApiHandler start = server.Handler("/quest/start");
  server.Handle("/quest/start", [start, q](const ApiCall& call) {
    ApiAnswer answer = start(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    int64_t episodeId = JsonInt(call.body, "EpisodeId", -1);
    int64_t questType = JsonInt(call.body, "QuestType", -1);
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    const bool rotation = questType == kQuestTypeDaily || questType == kQuestTypeTime;
    const Row* episode = questType == kQuestTypeMain ? q->rules.Episode(episodeId)
                         : rotation                  ? q->rules.RotationEpisode(episodeId)
                                                     : nullptr;
    if (!episode) return ApiAnswer::Error(1, kCodeUnknown);
    json::object* record = nullptr;
    if (rotation) {
      record = &RotationRecordOf(p, episodeId, call.serverTime);
      if (MasterNum(*episode, "playable_type") == kPlayableDailyOnce && JsonInt(*record, "IsTodayChallenge") == 1)
        return ApiAnswer::Error(1, kCodePlayedToday);
    } else {
      auto found = p.episodes.find(episodeId);
      if (found == p.episodes.end()) return ApiAnswer::Error(1, kCodeUnknown);
      record = &found->second;
    }
    Settle(q->rules, p, call.serverTime);
    int64_t cost = MasterNum(*episode, "consume_stamina");
    if (p.stamina < cost) return ApiAnswer::Error(1, kCodeStaminaShort);
    // Settled first, so the clock runs on from the last whole point (from now when it was full).
    p.stamina -= cost;
    json::object& e = *record;
    e["ChallengeCount"] = JsonInt(e, "ChallengeCount") + 1;
    e["IsTodayChallenge"] = 1;
    if (rotation) p.rotationChallengeDay[episodeId] = ServerDay(call.serverTime);
    p.token = NewToken(*q);
    p.tokenEpisode = episodeId;
    p.tokenRotation = rotation;
    json::object r;
    r["Token"] = p.token;
    r["QuestData"] = WavesOf(q->rules, MasterNum(*episode, "enemy_manage_id"));
    r["PartySlotInfoList"] = call.body.contains("PartySlotInfoList") ? call.body.at("PartySlotInfoList") : json::array();
    r["PartyNo"] = JsonInt(call.body, "PartyNo");
    r["EpisodeId"] = episodeId;
    r["QuestType"] = questType;
    answer.response = std::move(r);
    answer.setInfo =
        json::object{{"PlayerInfo", StaminaInfo(p)}, {(rotation ? kRotationKind : kMainKind).listKey, json::array{e}}};
    PrintStamina(call, p, {{"ChallengeCount", std::to_string(JsonInt(e, "ChallengeCount"))}});
    return answer;
  });

  ApiHandler end = server.Handler("/quest/end");
  server.Handle("/quest/end", [end, q](const ApiCall& call) {
    ApiAnswer answer = end(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    std::string token = call.body.contains("Token") && call.body.at("Token").is_string()
                            ? std::string(call.body.at("Token").as_string())
                            : std::string();
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    if (token.empty() || token != p.token) return ApiAnswer::Error(1, kCodeWrongToken);
    p.token.clear();
    json::object battle;
    if (const auto* b = call.body.if_contains("BattleInfo"); b && b->is_object()) battle = b->as_object();
    return ClearEpisodeLocked(*q, p, p.tokenRotation, p.tokenEpisode, battle, call, std::move(answer));
  });

  // A stamina item: 1307 at the cap, 1 for an item not held; recovers by the item's row (a
  // percentage of the maximum, truncated, or points) and uses one.
  ApiHandler recover = server.Handler("/shop/staminarecover");
  server.Handle("/shop/staminarecover", [recover, q](const ApiCall& call) {
    ApiAnswer answer = recover(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    int64_t itemId = JsonInt(call.body, "StaminaItemId", -1);
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    Settle(q->rules, p, call.serverTime);
    auto [max, seconds] = q->rules.Stamina(p.level);
    (void)seconds;
    if (p.stamina >= max) return ApiAnswer::Error(1, kCodeStaminaFull);
    auto row = q->rules.staminaItems.find(itemId);
    std::lock_guard<std::mutex> heldLock(p.record->mutex);  // the held items are the shared holdings
    auto held = p.record->staminaItems.find(itemId);
    if (row == q->rules.staminaItems.end() || held == p.record->staminaItems.end() || held->second <= 0)
      return ApiAnswer::Error(1, kCodeUnknown);
    int64_t amount = MasterNum(row->second, "recover_count");
    if (MasterNum(row->second, "recover_type") == kRecoverRatio)
      amount = max * amount / 100;
    else if (MasterNum(row->second, "recover_type") != kRecoverCount)
      amount = 0;
    p.stamina += amount;
    --held->second;
    answer.response = json::object();
    answer.setInfo = json::object{
        {"PlayerInfo", StaminaInfo(p)},
        {"StaminaItemList", json::array{json::object{{"StaminaItemId", itemId}, {"Count", held->second}, {"LimitTime", 0}}}}};
    PrintStamina(call, p, {{"StaminaItem", std::to_string(itemId)}, {"Count", std::to_string(held->second)}});
    return answer;
  });

  // Stamina bought with stones: 1307 at the cap, 1303 short of the package's price (free stones
  // are spent first); restores the level's maximum on top of what is held.
  ApiHandler buy = server.Handler("/shop/buystamina");
  server.Handle("/shop/buystamina", [buy, q](const ApiCall& call) {
    ApiAnswer answer = buy(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    Settle(q->rules, p, call.serverTime);
    auto [max, seconds] = q->rules.Stamina(p.level);
    (void)seconds;
    if (p.stamina >= max) return ApiAnswer::Error(1, kCodeStaminaFull);
    auto package = q->rules.packages.find(JsonInt(call.body, "ShopPackageId", -1));
    if (package == q->rules.packages.end()) return ApiAnswer::Error(1, kCodeUnknown);
    int64_t price = MasterNum(package->second, "price");
    std::lock_guard<std::mutex> held(p.record->mutex);
    PlayerRecord& wallet = *p.record;
    if (wallet.freeStones + wallet.paidStones < price) return ApiAnswer::Error(1, kCodeStonesShort);
    int64_t fromFree = std::min(price, wallet.freeStones);
    wallet.freeStones -= fromFree;
    wallet.paidStones -= price - fromFree;
    p.stamina += max;
    answer.response = json::object();
    answer.setInfo = json::object{{"PlayerInfo", StaminaInfo(p)},
                                  {"StoneInfo", json::object{{"Paid", wallet.paidStones}, {"Free", wallet.freeStones}}}};
    PrintStamina(call, p, {{"Free", std::to_string(wallet.freeStones)}, {"Paid", std::to_string(wallet.paidStones)}});
    return answer;
  });

  // A battle-less episode read: the first reading records the clear, answers the episode's
  // reward and releases what follows; a later reading answers no reward. Episodes with a battle,
  // unknown or unreleased ones and other quest types get 1.
  ApiHandler scenario = server.Handler("/quest/scenario");
  server.Handle("/quest/scenario", [scenario, q](const ApiCall& call) {
    ApiAnswer answer = scenario(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    const int64_t episodeId = JsonInt(call.body, "EpisodeId", -1);
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    const Row* episode = JsonInt(call.body, "QuestType", -1) == kQuestTypeMain ? q->rules.Episode(episodeId) : nullptr;
    auto record = p.episodes.find(episodeId);
    if (!episode || record == p.episodes.end() || MasterNum(*episode, "enemy_manage_id") != 0)
      return ApiAnswer::Error(1, kCodeUnknown);
    json::array reward;
    if (JsonInt(record->second, "FirstClearTime") != 0) {
      answer.response = json::object{{"Reward", std::move(reward)}};
      answer.setInfo = nullptr;
      return answer;
    }
    record->second["FirstClearTime"] = call.serverTime;
    record->second["ChallengeCount"] = JsonInt(record->second, "ChallengeCount") + 1;
    json::array changed{record->second};
    ReleaseAfterFirstClear(*q, p, episodeId, changed);
    const int64_t type = MasterNum(*episode, "evaluation_reward_type");
    if (type > 0)
      reward.push_back(json::object{{"ItemType", type},
                                    {"ItemId", MasterNum(*episode, "evaluation_reward_id")},
                                    {"Count", MasterNum(*episode, "evaluation_reward_count")},
                                    {"SendType", 0}});
    answer.response = json::object{{"Reward", reward}};
    answer.setInfo = json::object{{"PlayerInfo", json::object{{"OpenedStoryId", p.openedStoryId}}}, {"MainEpisodeList", changed}};
    if (call.server)
      call.server->PrintState("quest", {{"MainEpisodeId", std::to_string(episodeId)},
                                        {"FirstClearTime", std::to_string(call.serverTime)},
                                        {"Reward", std::to_string(reward.size())},
                                        {"OpenedStoryId", std::to_string(p.openedStoryId)},
                                        {"Released", std::to_string(changed.size() - 1)}});
    return answer;
  });

  ApiHandler retire = server.Handler("/quest/retire");
  server.Handle("/quest/retire", [retire, q](const ApiCall& call) {
    ApiAnswer answer = retire(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    p.token.clear();
    answer.response = json::object();
    return answer;
  });

  return [q](const ApiCall& call, int64_t questType, int64_t episodeId, const json::object& battle) {
    const bool rotation = questType == kQuestTypeDaily || questType == kQuestTypeTime;
    if (!call.session || (questType != kQuestTypeMain && !rotation)) return ApiAnswer::Error(1, kCodeUnknown);
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    // A guest may have fought an episode it has no record of yet: the clear makes it.
    if (rotation && q->rules.RotationEpisode(episodeId))
      RotationRecordOf(p, episodeId, call.serverTime);
    else if (!rotation && q->rules.Episode(episodeId) && !p.episodes.count(episodeId))
      p.episodes[episodeId] = NewEpisodeRecord(episodeId);
    return ClearEpisodeLocked(*q, p, rotation, episodeId, battle, call, ApiAnswer::Ok());
  };
}

}  // namespace Ludra::testserver
