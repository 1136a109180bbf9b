/*
 * Turns cleared limited-event episodes into points, threshold rewards and places by wrapping the
 * quest start and end handlers and adding two ranking endpoints. Tables and marathon.json are read
 * once at install into one rules object that the handlers share. A start leaves its token,
 * episode, party bonus and rolled drops on the player's record; the matching end consumes them,
 * updates the totals there and copies the result into the shared standings. The ranking answers
 * sort those standings together with the bots on each request. The standings' lock is never taken
 * while a player's record is locked.
 */
#include "testserver/marathon_answers.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "testserver/quest_answers.h"

namespace Ludra::testserver {

namespace {

namespace json = boost::json;

constexpr int64_t kMarathonQuestType = 31;
constexpr int64_t kMarathonCodeUnknown = 1;
constexpr int64_t kMarathonCodeOutOfPeriod = 2800;
constexpr int64_t kMarathonCodeWrongToken = 809;
// The first half of a bonus pair: MarathonPartyBonus builds its pairs with these values so that
// they compare equal to the table's item_type.
constexpr int64_t kMarathonUnitItemType = 2, kMarathonEquipmentItemType = 3;
constexpr size_t kMarathonTopPlaces = 10;
// Counted on each side of the player's own place, so the near list has at most 5 + 1 + 5 = 11
// rows.
constexpr int64_t kMarathonNearPlaces = 5;

// One point threshold and what it gives. ReadMarathonRules fills it by position, so a moved or
// inserted field must be matched there.
struct MarathonPointReward {
  int64_t id = 0, type = 0, itemId = 0, count = 0, requirePoint = 0;
};

// One event with its thresholds and party bonuses. `bonuses` and `bonusRates` run in parallel:
// index i in both comes from the same table row, so they must grow together.
struct MarathonEventRow {
  int64_t id = 0, start = 0, end = 0;
  std::vector<MarathonPointReward> rewards;          // by required points
  std::vector<std::pair<int64_t, int64_t>> bonuses;  // (item type, item id) of each party bonus row
  std::vector<int64_t> bonusRates;                   // its rate, in hundredths of a percent
  // Both ends count as inside, and a date of 0 or less leaves that side open: with start 0 and end
  // 100, a time of 100 is in and 101 is out.
  bool InPeriod(int64_t now) const { return (start <= 0 || start <= now) && (end <= 0 || now <= end); }
};

struct MarathonEntry {
  std::string code, name;
  // `reachedAt` is the server time of the last clear that gained points; it decides between
  // players with equal points.
  int64_t point = 0, reachedAt = 0;
  int64_t level = 1, leaderUnitId = 0, leaderUnitLevel = 1;  // what a ranking row shows of the player
  // Ranks bots ahead of players on equal points and keeps MarathonPlaceOf from taking a bot's
  // generated code for a player's.
  bool bot = false;
};

// What the handlers share. Everything ReadMarathonRules fills is complete before the handlers are
// installed and is then read without a lock; changing it later would need one. What changes while
// serving is guarded apart: `standings` by `mutex`, `random` by `randomMutex`, and `tokens` is
// atomic.
struct MarathonRules {
  std::map<int64_t, MarathonEventRow> events;
  std::map<int64_t, int64_t> episodeEvent;   // episode id -> event id
  std::map<int64_t, int64_t> episodeManage;  // episode id -> enemy manage id
  std::map<int64_t, int64_t> episodePoints;
  std::map<int64_t, std::vector<MasterRow>> waves;
  std::vector<MarathonEntry> bots;
  json::object login;
  // Every player's standing by event (the places read all of them).
  std::mutex mutex;
  // Event id, then player code. It holds copies of the totals kept in the player records, so that
  // ranking need not lock every record; each accepted end rewrites the player's entry.
  std::map<int64_t, std::map<std::string, MarathonEntry>> standings;
  std::atomic<int64_t> tokens{0};
  // The enemies' drops, rolled at each start.
  EnemyDropRules drops;
  std::mutex randomMutex;
  std::mt19937_64 random{std::random_device{}()};

  // Null both for an unknown episode and for one whose story names an event without a row. The
  // pointer stays valid because `events` does not change after loading.
  const MarathonEventRow* EventOfEpisode(int64_t episodeId) const {
    auto e = episodeEvent.find(episodeId);
    if (e == episodeEvent.end()) return nullptr;
    auto row = events.find(e->second);
    return row == events.end() ? nullptr : &row->second;
  }
  // The event's places, best first: more points first, equal points by who reached them first.
  std::vector<MarathonEntry> Places(int64_t eventId) {
    // Works on copies, so the sort and the callers need no lock. Bots enter whatever their points,
    // players when they have more than 0.
    std::vector<MarathonEntry> all(bots.begin(), bots.end());
    {
      // The lock must cover the lookup too: operator[] inserts an empty map for an event nobody
      // has ended yet.
      std::lock_guard<std::mutex> lock(mutex);
      for (const auto& [code, entry] : standings[eventId])
        if (entry.point > 0) all.push_back(entry);
    }
    // With 180 points each, a bot precedes a player; with 360 each, the player who got there at
    // second 0 precedes the one at second 20. Full ties keep the order of copying: bots as
    // configured, players by code.
    std::stable_sort(all.begin(), all.end(), [](const MarathonEntry& a, const MarathonEntry& b) {
      if (a.point != b.point) return a.point > b.point;
      if (a.bot != b.bot) return a.bot;
      return a.reachedAt < b.reachedAt;
    });
    return all;
  }
};

// Events are loaded first because the later passes attach to them: reward and bonus rows of an
// unknown event are skipped.
std::shared_ptr<MarathonRules> ReadMarathonRules(const std::string& root) {
  auto rules = std::make_shared<MarathonRules>();
  for (const MasterRow& row : ReadMasterTable(root, "master_limited_event")) {
    MarathonEventRow e;
    e.id = MasterNum(row, "limited_event_id");
    e.start = MasterNum(row, "start_date");
    e.end = MasterNum(row, "end_date");
    rules->events[e.id] = e;
  }
  // Joins episodes to events, since an episode row names its story alone: episode 511 gives story
  // 51, which gives event 5.
  std::map<int64_t, int64_t> storyEvent;
  for (const MasterRow& row : ReadMasterTable(root, "master_limited_event_story"))
    storyEvent[MasterNum(row, "limited_event_story_id")] = MasterNum(row, "limited_event_id");
  for (const MasterRow& row : ReadMasterTable(root, "master_limited_event_episode")) {
    const int64_t id = MasterNum(row, "limited_event_episode_id");
    auto story = storyEvent.find(MasterNum(row, "limited_event_story_id"));
    // An episode without a known story stays out of the maps, so a start for it is refused as
    // unknown.
    if (story == storyEvent.end()) continue;
    rules->episodeEvent[id] = story->second;
    // Written together with `episodeEvent`, so an episode that EventOfEpisode finds has its entry
    // here as well.
    rules->episodeManage[id] = MasterNum(row, "enemy_manage_id");
  }
  for (const MasterRow& row : ReadMasterTable(root, "master_limited_event_point_reward")) {
    auto e = rules->events.find(MasterNum(row, "limited_event_id"));
    if (e == rules->events.end()) continue;
    e->second.rewards.push_back({MasterNum(row, "limited_event_point_reward_id"), MasterNum(row, "reward_type"),
                                 MasterNum(row, "reward_id"), MasterNum(row, "reward_count"), MasterNum(row, "require_point")});
  }
  // The end handler stops at the first threshold above the total, so the rewards must ascend
  // whatever order the table has. Equal thresholds keep their table order.
  for (auto& [id, e] : rules->events)
    std::stable_sort(e.rewards.begin(), e.rewards.end(),
                     [](const MarathonPointReward& a, const MarathonPointReward& b) { return a.requirePoint < b.requirePoint; });
  for (const MasterRow& row : ReadMasterTable(root, "master_limited_event_party_bonus")) {
    auto e = rules->events.find(MasterNum(row, "limited_event_id"));
    if (e == rules->events.end()) continue;
    // Both lists are extended for the same row; skipping one of the two would shift every later
    // rate to the wrong item.
    e->second.bonuses.emplace_back(MasterNum(row, "item_type"), MasterNum(row, "item_id"));
    e->second.bonusRates.push_back(MasterNum(row, "bonus_effect_rate"));
  }
  // One manage id can have several rows; they are collected in table order.
  for (const MasterRow& row : ReadMasterTable(root, "master_enemy_manage"))
    rules->waves[MasterNum(row, "enemy_manage_id")].push_back(row);
  rules->drops = ReadEnemyDropRules(root);
  const json::object content = ReadRootObject(root, "marathon.json");
  // JSON keys are strings, so the episode id is parsed from the key. A value that is not an
  // integer, such as 150.0 or "150", is passed over, and the episode then earns 0 points.
  if (const auto* points = content.if_contains("EpisodePoints"); points && points->is_object())
    for (const auto& [key, value] : points->as_object())
      if (value.is_int64()) rules->episodePoints[std::atoll(std::string(key).c_str())] = value.as_int64();
  if (const auto* bots = content.if_contains("Bots"); bots && bots->is_array()) {
    int64_t n = 0;
    for (const auto& b : bots->as_array()) {
      if (!b.is_object()) continue;
      MarathonEntry bot;
      bot.bot = true;
      // Counts accepted entries, not array positions: a non-object between two bots still gives
      // bot1 and bot2.
      bot.code = "bot" + std::to_string(++n);
      if (const auto* name = b.as_object().if_contains("Name"); name && name->is_string())
        bot.name = std::string(name->as_string());
      bot.point = JsonInt(b.as_object(), "Point");
      // Fields the content leaves out keep the entry's defaults: level 1, no leader unit, leader
      // level 1.
      bot.level = JsonInt(b.as_object(), "Level", bot.level);
      bot.leaderUnitId = JsonInt(b.as_object(), "LeaderUnitId", bot.leaderUnitId);
      bot.leaderUnitLevel = JsonInt(b.as_object(), "LeaderUnitLevel", bot.leaderUnitLevel);
      rules->bots.push_back(std::move(bot));
    }
  }
  rules->login = ReadRootLogin(root);
  return rules;
}

// The party bonus percentage of a started party: the event's rows for its units and the
// equipment they wear.
int64_t MarathonPartyBonus(const MarathonEventRow& event, const PlayerRecord& record, const json::object& body) {
  // The party's items in the same (type, id) form as the event's bonus rows, so a plain search
  // compares them.
  std::vector<std::pair<int64_t, int64_t>> items;
  if (const auto* slots = body.if_contains("PartySlotInfoList"); slots && slots->is_array())
    for (const auto& s : slots->as_array()) {
      if (!s.is_object()) continue;
      const int64_t unit = JsonInt(s.as_object(), "UnitId");
      // A slot with unit 0 or less adds no unit, but its equipment is still looked at below.
      if (unit > 0) items.emplace_back(kMarathonUnitItemType, unit);
      const auto* equip = s.as_object().if_contains("PlayerEquipmentId");
      if (!equip || !equip->is_string() || equip->as_string().empty()) continue;
      // The slot names the player's own piece ("e1"), the bonus row the kind of equipment (3001).
      // The record translates one to the other, so its holdings must be seeded before this runs; a
      // piece the player does not hold adds nothing.
      for (const auto& e : record.equipment)
        if (const auto* id = e.if_contains("PlayerEquipmentId"); id && id->is_string() && id->as_string() == equip->as_string())
          items.emplace_back(kMarathonEquipmentItemType, JsonInt(e, "EquipmentId"));
    }
  // The loop runs over the rows, not the party, so a row counts once even if two slots match it.
  // Each rate is cut before adding: 1099 and 1599 give 10 + 15 = 25, not the 26 of their sum.
  int64_t rate = 0;
  for (size_t i = 0; i < event.bonuses.size(); ++i)
    // Each row counts with its whole percent (a rate of 1599 is 15 %), as the client's bonus shows it.
    if (std::find(items.begin(), items.end(), event.bonuses[i]) != items.end()) rate += event.bonusRates[i] / 100;
  return rate;
}

// The player's leader (the first unit of party 1, as kept or as the login has it) and its level.
std::pair<int64_t, int64_t> MarathonLeaderOf(const json::object& login, const PlayerRecord& r) {
  // Points into the record or the login, so the caller keeps the record locked. Once the record
  // has parties of its own, the login's list is no longer consulted, even if party 1 is absent.
  const json::object* party = nullptr;
  if (r.partiesSeen) {
    if (auto kept = r.parties.find(1); kept != r.parties.end()) party = &kept->second;
  } else if (const auto* list = login.if_contains("PartyList"); list && list->is_array()) {
    for (const auto& p : list->as_array())
      if (p.is_object() && JsonInt(p.as_object(), "PartyNo", -1) == 1) party = &p.as_object();
  }
  // The loop condition assigns `unit` and stops at the first that is not 0: slots 0, 1001 give
  // 1001. If all are empty, the last assignment leaves 0, which the check below turns into "no
  // leader, level 1".
  int64_t unit = 0;
  if (const auto* slots = party ? party->if_contains("PartySlotInfoList") : nullptr; slots && slots->is_array())
    for (const auto& slot : slots->as_array())
      if (slot.is_object() && (unit = JsonInt(slot.as_object(), "UnitId")) != 0) break;
  if (unit == 0) return {0, 1};
  auto held = r.units.find(unit);
  // A leader that is not among the held units is shown at level 1.
  return {unit, held == r.units.end() ? 1 : JsonInt(held->second, "Level", 1)};
}

// A ranking row carries the player's level and leader unit: the client shows the leader's icon.
json::object MarathonRankingInfo(int64_t place, const MarathonEntry& e) {
  return json::object{{"Ranking", place},
                      {"Point", e.point},
                      {"RankingPlayerInfo", json::object{{"PlayerCode", e.code},
                                                         {"PlayerName", e.name},
                                                         {"Level", e.level},
                                                         {"LeaderUnitId", e.leaderUnitId},
                                                         {"LeaderUnitLevel", e.leaderUnitLevel},
                                                         {"AchievementId", 0}}}};
}

// Without a server on the call nothing is printed, and the answer is the same.
void PrintMarathonState(const ApiCall& call, const char* action, int64_t eventId, int64_t point, int64_t ranking) {
  if (call.server)
    call.server->PrintState("event", {{"Action", action},
                                      {"Event", std::to_string(eventId)},
                                      {"Point", std::to_string(point)},
                                      {"Ranking", std::to_string(ranking)}});
}

// Places count from 1, and 0 means not ranked. Callers must test for 0 before using the place as
// an index.
int64_t MarathonPlaceOf(const std::vector<MarathonEntry>& places, const std::string& code) {
  for (size_t i = 0; i < places.size(); ++i)
    if (!places[i].bot && places[i].code == code) return static_cast<int64_t>(i) + 1;
  return 0;
}

}  // namespace

void InstallMarathonAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = ReadMarathonRules(server.Options().root);

  // Read before the new handler is registered on the same path, so that the wrapper can pass calls
  // on to it. It is empty if nothing was installed there, which the fallback checks.
  ApiHandler start = server.Handler("/quest/start");
  server.Handle("/quest/start", [start, state, rules](const ApiCall& call) {
    // A missing quest type reads as -1 and so goes to the earlier handler, as does a call without
    // a session.
    if (JsonInt(call.body, "QuestType", -1) != kMarathonQuestType || !call.session)
      return start ? start(call) : ApiAnswer::Error(1, kMarathonCodeUnknown);
    const int64_t episodeId = JsonInt(call.body, "EpisodeId", -1);
    const MarathonEventRow* event = rules->EventOfEpisode(episodeId);
    if (!event) return ApiAnswer::Error(1, kMarathonCodeUnknown);
    if (!event->InPeriod(call.serverTime)) return ApiAnswer::Error(1, kMarathonCodeOutOfPeriod);
    auto record = state->players.Of(call.session->playerCode);
    std::lock_guard<std::mutex> lock(record->mutex);
    // Must come before MarathonPartyBonus, which looks up the worn equipment in the seeded
    // holdings.
    SeedHoldings(*record, rules->login);
    // A record holds one open marathon battle: a second start overwrites the token, and the first
    // one is then refused at the end.
    record->marathonToken = "marathon-" + std::to_string(++rules->tokens);
    record->marathonTokenEpisode = episodeId;
    // The bonus is fixed here from the party that starts; the end uses this value and does not
    // look at a party again.
    record->marathonTokenBonus = MarathonPartyBonus(*event, *record, call.body);
    // An episode whose manage id has no enemy rows still starts, with an empty QuestData.
    auto waves = rules->waves.find(rules->episodeManage[episodeId]);
    json::array questData = waves == rules->waves.end() ? json::array() : EnemyManageWaves(waves->second);
    // The roll has to precede the move of `questData` into the answer, because it marks the
    // enemies' boxes there. The generator is shared by all players, so each draw takes its lock.
    record->marathonTokenDrops = RollEnemyDrops(rules->drops, questData, [rules] {
      std::lock_guard<std::mutex> lock(rules->randomMutex);
      return rules->random();
    });
    json::object r{
        {"Token", record->marathonToken},
        {"QuestData", std::move(questData)},
        {"PartySlotInfoList", call.body.contains("PartySlotInfoList") ? call.body.at("PartySlotInfoList") : json::array()},
        {"PartyNo", JsonInt(call.body, "PartyNo")},
        {"EpisodeId", episodeId},
        {"QuestType", kMarathonQuestType}};
    return ApiAnswer::Ok(std::move(r));
  });

  ApiHandler end = server.Handler("/quest/end");
  server.Handle("/quest/end", [end, state, rules](const ApiCall& call) {
    const auto* token = call.body.if_contains("Token");
    // The prefix tells whose battle this is: any other token, or none, goes to the earlier end
    // handler.
    if (!call.session || !token || !token->is_string() || token->as_string().rfind("marathon-", 0) != 0)
      return end ? end(call) : ApiAnswer::Error(1, kMarathonCodeWrongToken);
    auto record = state->players.Of(call.session->playerCode);
    std::unique_lock<std::mutex> lock(record->mutex);
    // The token must be the one on this player's record; an empty one means that no marathon
    // battle is open.
    if (record->marathonToken.empty() || record->marathonToken != token->as_string())
      return ApiAnswer::Error(1, kMarathonCodeWrongToken);
    // Spent under the same lock that checked it, so repeating the end with this token is refused
    // and cannot add points or drops twice.
    record->marathonToken.clear();
    const json::array drops = std::move(record->marathonTokenDrops);
    // A moved-from array has no promised content, so it is emptied explicitly.
    record->marathonTokenDrops.clear();
    const int64_t episodeId = record->marathonTokenEpisode, bonus = record->marathonTokenBonus;
    const MarathonEventRow* event = rules->EventOfEpisode(episodeId);
    if (!event) return ApiAnswer::Error(1, kMarathonCodeUnknown);
    // Creates a total of 0 at the player's first end for this event. The reference is used while
    // the record is locked.
    auto& kept = record->marathons[event->id];
    // The episode's record before and after this clear: the result screens read both (the
    // evaluation flags stay as they were).
    auto [episodeRecord, made] = record->marathonEpisodes.try_emplace(episodeId);
    if (made)
      episodeRecord->second = json::object{{"LimitedEventEpisodeId", episodeId},
                                           {"EvaluationId1ClearFlg", 0},
                                           {"EvaluationId2ClearFlg", 0},
                                           {"EvaluationId3ClearFlg", 0},
                                           {"ChallengeCount", 0},
                                           {"FirstClearTime", 0},
                                           {"IsTodayChallenge", 0}};
    // Must be a copy: `afterEpisode` refers to the stored object, which the next lines change.
    const json::object beforeEpisode = episodeRecord->second;
    json::object& afterEpisode = episodeRecord->second;
    afterEpisode["ChallengeCount"] = JsonInt(afterEpisode, "ChallengeCount") + 1;
    // Zero stands for "not cleared yet", so later clears leave the first time alone.
    if (JsonInt(afterEpisode, "FirstClearTime") == 0) afterEpisode["FirstClearTime"] = call.serverTime;
    const json::object afterCopy = afterEpisode;
    int64_t base = 0, gained = 0;
    json::array rewards;
    // Outside the period the challenge still counts and the drops are still given, but base and
    // gain stay 0 and no reward is handed out.
    if (event->InPeriod(call.serverTime)) {
      auto points = rules->episodePoints.find(episodeId);
      base = points == rules->episodePoints.end() ? 0 : points->second;
      // Multiplied before dividing, because integer division would lose the bonus: 150 × 120 / 100
      // = 180, whereas 120 / 100 first would give 1 and so 150.
      gained = base * (100 + bonus) / 100;
      kept.point += gained;
      // A clear worth nothing leaves the time alone, so it does not cost the player a tie.
      if (gained > 0) kept.reachedAt = call.serverTime;
      // The highest episode is the largest id cleared within the period.
      kept.highestEpisode = std::max(kept.highestEpisode, episodeId);
      for (const auto& reward : event->rewards) {
        // Relies on the ascending order. When 180 grows to 360 with thresholds 100, 300 and 5000,
        // the first is skipped as already given, 300 is given and 5000 ends the loop.
        if (reward.requirePoint > kept.point) break;
        if (std::find(kept.rewardsGot.begin(), kept.rewardsGot.end(), reward.id) != kept.rewardsGot.end()) continue;
        kept.rewardsGot.push_back(reward.id);
        rewards.push_back(json::object{{"ItemType", reward.type},
                                       {"ItemId", reward.itemId},
                                       {"Count", reward.count},
                                       {"SendType", 0},
                                       {"LimitedEventId", event->id},
                                       {"LimitedEventPointRewardId", reward.id}});
      }
    }
    // The enemies' drops reach the player with the clear, in or out of the event's period.
    json::object response, setInfo;
    GiveEnemyDrops(*record, drops, response, setInfo);
    // Copies of what is needed once the record is unlocked; the references into it must not be
    // used after that.
    const int64_t total = kept.point, reachedAt = kept.reachedAt;
    const std::string name = record->playerName;
    const auto [leaderUnitId, leaderUnitLevel] = MarathonLeaderOf(rules->login, *record);
    int64_t level = 1;
    if (const auto* info = rules->login.if_contains("PlayerInfo"); info && info->is_object())
      level = JsonInt(info->as_object(), "Level", level);
    // Released before the standings are locked, so the two locks do not nest and sorting the
    // places does not hold up the player's other calls.
    lock.unlock();
    {
      std::lock_guard<std::mutex> standing(rules->mutex);
      // Written after every accepted end, also one outside the period, so level and leader are
      // refreshed even when the total is unchanged.
      auto& entry = rules->standings[event->id][call.session->playerCode];
      entry.code = call.session->playerCode;
      entry.name = name;
      entry.point = total;
      entry.reachedAt = reachedAt;
      entry.level = level;
      entry.leaderUnitId = leaderUnitId;
      entry.leaderUnitLevel = leaderUnitLevel;
    }
    // Asked after the entry is written, so that the place already reflects this clear.
    const int64_t place = MarathonPlaceOf(rules->Places(event->id), call.session->playerCode);
    PrintMarathonState(call, "marathon-end", event->id, total, place);
    response["EventBasePoint"] = base;
    // Taken as the difference, so base and bonus add up to the gain despite rounding: 180 - 150 =
    // 30.
    response["EventPartyBonusPoint"] = gained - base;
    response["EventPointPartyBonusRate"] = bonus;
    response["CalcEventPoint"] = gained;
    response["EventPoint"] = total;
    response["EventPointRewardList"] = std::move(rewards);
    response["GetClearGold"] = 0;
    response["BeforeLimitedEventEpisodeInfo"] = beforeEpisode;
    response["AfterLimitedEventEpisodeInfo"] = afterCopy;
    // Joins the lists GiveEnemyDrops has put into the same object, so this must not replace
    // `setInfo`.
    setInfo["LimitedEventEpisodeList"] = json::array{afterCopy};
    ApiAnswer answer = ApiAnswer::Ok(std::move(response));
    answer.setInfo = std::move(setInfo);
    return answer;
  });

  auto eventOf = [](const ApiCall& call) { return JsonInt(call.body, "LimitedEventId", -1); };
  server.Handle("/limitedevent/marathon/top", [state, rules, eventOf](const ApiCall& call) {
    if (!call.session) return ApiAnswer::Error(1, kMarathonCodeUnknown);
    const int64_t eventId = eventOf(call);
    if (!rules->events.count(eventId)) return ApiAnswer::Error(1, kMarathonCodeUnknown);
    int64_t point = 0, highest = 0;
    {
      auto record = state->players.Of(call.session->playerCode);
      std::lock_guard<std::mutex> lock(record->mutex);
      // Uses find, so asking does not create a total; a player without one is answered with zeros.
      auto kept = record->marathons.find(eventId);
      if (kept != record->marathons.end()) {
        point = kept->second.point;
        highest = kept->second.highestEpisode;
      }
    }
    const int64_t place = point > 0 ? MarathonPlaceOf(rules->Places(eventId), call.session->playerCode) : 0;
    PrintMarathonState(call, "marathon-top", eventId, point, place);
    return ApiAnswer::Ok(json::object{{"Point", point}, {"Ranking", place}, {"HighestLimitedEventEpisodeId", highest}});
  });

  server.Handle("/limitedevent/marathon/ranking", [rules, eventOf](const ApiCall& call) {
    if (!call.session) return ApiAnswer::Error(1, kMarathonCodeUnknown);
    const int64_t eventId = eventOf(call);
    if (!rules->events.count(eventId)) return ApiAnswer::Error(1, kMarathonCodeUnknown);
    // One snapshot serves the own place and both lists, so they agree even if another player
    // clears meanwhile.
    const auto places = rules->Places(eventId);
    const int64_t own = MarathonPlaceOf(places, call.session->playerCode);
    json::array top, near;
    for (size_t i = 0; i < places.size() && i < kMarathonTopPlaces; ++i)
      top.push_back(MarathonRankingInfo(static_cast<int64_t>(i) + 1, places[i]));
    // The window is cut at both ends of the list: place 3 of 5 gives 1 to 5, place 1 of 15 gives 1
    // to 6. An unranked player gets an empty list.
    if (own > 0)
      for (int64_t p = std::max<int64_t>(1, own - kMarathonNearPlaces);
           p <= std::min<int64_t>(static_cast<int64_t>(places.size()), own + kMarathonNearPlaces); ++p)
        near.push_back(MarathonRankingInfo(p, places[p - 1]));
    // The check for 0 matters here as well, since index own - 1 would otherwise lie before the
    // first place.
    PrintMarathonState(call, "marathon-ranking", eventId, own > 0 ? places[own - 1].point : 0, own);
    return ApiAnswer::Ok(json::object{{"TopRankingList", std::move(top)}, {"NearRankingList", std::move(near)}});
  });
}

}  // namespace Ludra::testserver
