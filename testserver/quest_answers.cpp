#include "testserver/quest_answers.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <random>

#include "testserver/mixer_answers.h"

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int32_t kQuestTypeMain = 1;
constexpr int32_t kQuestTypeCharacter = 11;
// The rotation event's quests (daily and time quests) share one table and one record list.
constexpr int32_t kQuestTypeDaily = 21;
constexpr int32_t kQuestTypeTime = 22;
constexpr int32_t kQuestTypeMarathon = 31;
constexpr int32_t kQuestTypeKeyRelease = 51;
// The release's refusals go to the client's own handling (the date change reloads the screen).
constexpr int32_t kStatusClientHandles = 3;
constexpr int32_t kCodeKeyAlreadyUnlocked = 817;
constexpr int32_t kCodeKeyFreeUsed = 820;
constexpr int32_t kCodeKeyDaysOver = 822;
// A release's length when the content's quests section gives none.
constexpr int64_t kDefaultKeyReleaseSeconds = 3600;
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
  std::map<int64_t, Row> episodes;                            // by main_episode_id
  std::map<int64_t, Row> rotationEpisodes;                    // by rotation_event_episode_id
  std::map<int64_t, Row> characterEpisodes;                   // by character_episode_id
  std::map<int64_t, std::vector<Row>> waves;                  // enemy_manage_id -> its wave rows
  std::map<int64_t, Row> evaluations;                         // by evaluation_id
  std::map<int64_t, Row> levels;                              // by level
  std::map<int64_t, Row> staminaItems;                        // by stamina_item_id
  std::map<int64_t, Row> packages;                            // shop packages by shop_package_id
  std::map<int64_t, Row> units;                               // master_unit by unit_id (rarity, character)
  std::map<std::pair<int64_t, int64_t>, int64_t> unitExpMax;  // (rarity, level) -> exp_max
  std::map<int64_t, int64_t> closenessMax;                    // closeness level -> point_max
  EnemyDropRules drops;                                       // the enemies' drops and their boxes
  std::vector<Row> keyStories;                                // master_key_story, in order
  std::vector<Row> limitedEvents;                             // master_limited_event, in order
  json::object login;                                         // the login's starting values
  json::object quests;                                        // the content's quests section (quests.json)

  const Row* Episode(int64_t id) const {
    auto it = episodes.find(id);
    return it == episodes.end() ? nullptr : &it->second;
  }
  const Row* RotationEpisode(int64_t id) const {
    auto it = rotationEpisodes.find(id);
    return it == rotationEpisodes.end() ? nullptr : &it->second;
  }
  const Row* CharacterEpisode(int64_t id) const {
    auto it = characterEpisodes.find(id);
    return it == characterEpisodes.end() ? nullptr : &it->second;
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
  std::map<int64_t, json::object> characterEpisodes;  // CharacterEpisodeInfo by CharacterEpisodeId
  std::shared_ptr<PlayerRecord> record;               // money and stones are the shared holdings
  std::string token;                                  // the open quest's token; empty: none
  int64_t tokenEpisode = 0;
  int64_t tokenQuestType = 0;       // the open quest's type
  std::vector<int64_t> tokenUnits;  // the open quest's party (unit ids, in slot order)
  json::array tokenDrops;           // the open quest's enemy drops (RewardInfo records, in drop order)
  json::array tokenWaves;           // the open quest's waves as its start answered them (boxes rolled)
  // The server day each character last gained closeness from a battle (once a day).
  std::map<int64_t, int64_t> closenessDay;
  // Key stories: the held keys by unlock_key_item_id (the login's `UnlockKeyItemList`), each
  // released story's window, and the server day of the last free release (-1: never).
  std::map<int64_t, int64_t> unlockKeys;
  std::map<int64_t, std::pair<int64_t, int64_t>> keyRelease;
  int64_t freeReleaseDay = -1;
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
constexpr QuestEpisodeKind kCharacterKind{"CharacterEpisodeId", "CharacterEpisodeList", "BeforeCharacterEpisodeInfo",
                                          "AfterCharacterEpisodeInfo"};

bool IsRotationQuest(int64_t questType) { return questType == kQuestTypeDaily || questType == kQuestTypeTime; }

// The record kind, master row and records of a quest type's episodes (none for other types).
const QuestEpisodeKind& EpisodeKindFor(int64_t questType) {
  if (IsRotationQuest(questType)) return kRotationKind;
  return questType == kQuestTypeCharacter ? kCharacterKind : kMainKind;
}

int64_t ServerDay(int64_t now) { return (now + kServerDayOffset) / 86400; }

struct QuestState {
  std::mutex mutex;  // taken before a player record's own lock
  std::shared_ptr<EndpointAnswerState> store;
  QuestRules rules;
  std::map<std::string, QuestPlayer> players;
  std::mt19937_64 random{std::random_device{}()};
};

const Row* EpisodeRowFor(const QuestRules& rules, int64_t questType, int64_t id) {
  if (IsRotationQuest(questType)) return rules.RotationEpisode(id);
  if (questType == kQuestTypeCharacter) return rules.CharacterEpisode(id);
  return questType == kQuestTypeMain ? rules.Episode(id) : nullptr;
}

std::map<int64_t, json::object>& EpisodeRecordsFor(QuestPlayer& p, int64_t questType) {
  if (IsRotationQuest(questType)) return p.rotationEpisodes;
  return questType == kQuestTypeCharacter ? p.characterEpisodes : p.episodes;
}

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

// A player's first sight takes the login's starting values; at a login, those its answer gives
// (a named content player starts at its own level, not the content login's).
QuestPlayer& PlayerOf(QuestState& q, const std::string& code, int64_t now, const json::object* startInfo = nullptr) {
  QuestPlayer& p = q.players[code];
  if (p.seen) return p;
  p.seen = true;
  const json::object& login = q.rules.login;
  p.record = q.store ? q.store->players.Of(code) : std::make_shared<PlayerRecord>();
  {
    std::lock_guard<std::mutex> lock(p.record->mutex);
    SeedHoldings(*p.record, login);
  }
  const auto* loginInfo = login.if_contains("PlayerInfo");
  if (!startInfo && loginInfo && loginInfo->is_object()) startInfo = &loginInfo->as_object();
  if (startInfo) {
    const json::object& i = *startInfo;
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
  if (const auto* list = login.if_contains("CharacterEpisodeList"); list && list->is_array())
    for (const auto& e : list->as_array())
      if (e.is_object()) p.characterEpisodes[JsonInt(e.as_object(), "CharacterEpisodeId", -1)] = e.as_object();
  p.characterEpisodes.erase(-1);
  if (const auto* list = login.if_contains("UnlockKeyItemList"); list && list->is_array())
    for (const auto& k : list->as_array())
      if (k.is_object()) p.unlockKeys[JsonInt(k.as_object(), "UnlockKeyItemId", -1)] = JsonInt(k.as_object(), "Count", 0);
  return p;
}

// Experience gained along per-level needs (`need(level)`, -1 where the table has no row): each
// need filled moves to the next level while there is a row for it; at the highest level the
// experience stops at that level's need.
template <class Need>
void GainAlongLevels(int64_t& level, int64_t& exp, int64_t gained, Need need) {
  exp += std::max<int64_t>(0, gained);
  for (;;) {
    const int64_t n = need(level);
    if (n <= 0 || exp < n) return;
    if (need(level + 1) < 0) {
      exp = n;
      return;
    }
    exp -= n;
    ++level;
  }
}

// The player's experience by the player level rows.
void GainPlayerExp(const QuestRules& rules, QuestPlayer& p, int64_t gained) {
  GainAlongLevels(p.level, p.exp, gained, [&rules](int64_t level) {
    auto row = rules.levels.find(level);
    return row == rules.levels.end() ? int64_t{-1} : MasterNum(row->second, "exp_max");
  });
}

// What a clear gives the party: each held unit of it the episode's experience by its rarity's
// level rows, and each unit's character (once per character) as many closeness points by the
// closeness level rows, once a server day (the single-play mark). A character not met yet gets
// its record. The before and after lists and the closeness rises go into the answer `r`, the
// changed units and characters into `setInfo`. The caller holds the record's lock.
void GrowParty(const QuestRules& rules, QuestPlayer& p, int64_t gained, int64_t now, json::object& r, json::object& setInfo) {
  PlayerRecord& record = *p.record;
  json::array beforeUnits, afterUnits, beforeCharacters, afterCharacters, ups;
  std::set<int64_t> charactersDone;
  const int64_t today = ServerDay(now);
  for (int64_t id : p.tokenUnits) {
    auto unit = record.units.find(id);
    auto master = rules.units.find(id);
    if (unit == record.units.end()) continue;
    beforeUnits.push_back(unit->second);
    const int64_t rarity = master == rules.units.end() ? 0 : MasterNum(master->second, "rarity");
    int64_t level = JsonInt(unit->second, "Level", 1), exp = JsonInt(unit->second, "Exp");
    GainAlongLevels(level, exp, gained, [&](int64_t l) {
      auto row = rules.unitExpMax.find({rarity, l});
      return row == rules.unitExpMax.end() ? int64_t{-1} : row->second;
    });
    unit->second["Level"] = level;
    unit->second["Exp"] = exp;
    afterUnits.push_back(unit->second);
    const int64_t character = master == rules.units.end() ? 0 : MasterNum(master->second, "character_id");
    if (character == 0 || !charactersDone.insert(character).second) continue;
    json::object& c = CharacterRecordOf(record, character);
    beforeCharacters.push_back(c);
    if (auto day = p.closenessDay.find(character); day != p.closenessDay.end() && day->second == today) {
      afterCharacters.push_back(c);
      continue;
    }
    p.closenessDay[character] = today;
    int64_t clevel = JsonInt(c, "FriendlyLevel", 1), point = JsonInt(c, "FriendlyPoint");
    const int64_t from = clevel;
    GainAlongLevels(clevel, point, gained, [&rules](int64_t l) {
      auto row = rules.closenessMax.find(l);
      return row == rules.closenessMax.end() ? int64_t{-1} : row->second;
    });
    c["FriendlyLevel"] = clevel;
    c["FriendlyPoint"] = point;
    c["SingleDoneFlg"] = 1;
    afterCharacters.push_back(c);
    ups.push_back(json::object{
        {"CharacterId", character}, {"UpLevel", clevel - from}, {"AddPoint", gained}, {"RewardList", json::array()}});
  }
  r["BeforeUnitList"] = std::move(beforeUnits);
  r["AfterUnitList"] = afterUnits;
  r["BeforeCharacterList"] = std::move(beforeCharacters);
  r["AfterCharacterList"] = afterCharacters;
  r["UpCharacterFriendlyList"] = std::move(ups);
  if (!afterUnits.empty()) setInfo["UnitList"] = std::move(afterUnits);
  if (!afterCharacters.empty()) setInfo["CharacterList"] = std::move(afterCharacters);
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

}  // namespace

EnemyDropRules ReadEnemyDropRules(const std::string& root) {
  EnemyDropRules rules;
  for (const MasterRow& row : ReadMasterTable(root, "master_enemy"))
    rules.dropOfEnemy[MasterNum(row, "enemy_id")] = MasterNum(row, "enemy_drop_id");
  for (MasterRow& row : ReadMasterTable(root, "master_enemy_drop")) rules.drops[MasterNum(row, "enemy_drop_id")] = std::move(row);
  // The box each material comes in (item types 10–14), from its own table.
  const std::pair<const char*, const char*> materialTables[] = {
      {"master_unit_upgrade_material", "unit_upgrade_material_id"},
      {"master_unit_limit_break_material", "unit_limit_break_material_id"},
      {"master_unit_limit_break_crystal", "unit_limit_break_crystal_id"},
      {"master_unit_skill_upgrade_material", "unit_skill_upgrade_material_id"},
      {"master_unit_skill_limit_break_material", "unit_skill_limit_break_material_id"}};
  for (int64_t type = 10; type <= 14; ++type)
    for (const MasterRow& row : ReadMasterTable(root, materialTables[type - 10].first))
      if (const int64_t box = MasterNum(row, "treasure_box"); box > 0)
        rules.boxOfItem[{type, MasterNum(row, materialTables[type - 10].second)}] = box;
  return rules;
}

json::array RollEnemyDrops(const EnemyDropRules& rules, json::array& waves, const std::function<uint64_t()>& random) {
  json::array drops;
  for (auto& wave : waves) {
    auto* enemies = wave.is_object() ? wave.as_object().if_contains("EnemyList") : nullptr;
    if (!enemies || !enemies->is_array()) continue;
    for (auto& e : enemies->as_array()) {
      if (!e.is_object()) continue;
      json::object& enemy = e.as_object();
      auto dropId = rules.dropOfEnemy.find(JsonInt(enemy, "EnemyId"));
      auto row = dropId == rules.dropOfEnemy.end() ? rules.drops.end() : rules.drops.find(dropId->second);
      if (row == rules.drops.end()) continue;
      int64_t box = 0;
      for (int n = 1; n <= 3; ++n) {
        const std::string slot = "drop" + std::to_string(n) + "_";
        const int64_t type = MasterNum(row->second, slot + "reward_type"), id = MasterNum(row->second, slot + "reward_id"),
                      count = MasterNum(row->second, slot + "reward_count"), rate = MasterNum(row->second, slot + "rate");
        if (type <= 0 || count <= 0 || rate <= 0) continue;
        if (static_cast<int64_t>(random() % 100) >= rate) continue;
        auto kind = rules.boxOfItem.find({type, id});
        box = std::max(box, kind == rules.boxOfItem.end() ? int64_t{1} : kind->second);
        drops.push_back(json::object{{"ItemType", type}, {"ItemId", id}, {"Count", count}, {"SendType", 0}});
      }
      enemy["TreasureBox"] = box;
    }
  }
  return drops;
}

void GiveEnemyDrops(PlayerRecord& record, const json::array& drops, json::object& response, json::object& setInfo) {
  std::set<int64_t> types;
  json::array given;
  for (const auto& d : drops) {
    const json::object& o = d.as_object();
    if (GrantHeldItem(record, JsonInt(o, "ItemType"), JsonInt(o, "ItemId"), JsonInt(o, "Count"))) {
      types.insert(JsonInt(o, "ItemType"));
      given.push_back(d);
    } else {
      std::cerr << "testserver: a quest drop of item type " << JsonInt(o, "ItemType") << " is not kept; left out\n";
    }
  }
  response["EnemyDropRewardList"] = std::move(given);
  for (int64_t type : types)
    if (auto list = HeldItemSetInfoList(record, type)) setInfo[list->first] = std::move(list->second);
  if (auto* info = setInfo.if_contains("PlayerInfo"); info && info->is_object()) info->as_object()["Money"] = record.money;
}

namespace {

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

// A character episode's first clear releases the episodes of the same character whose unlock id
// is the cleared one; their records are appended to `changed`.
void ReleaseCharacterAfterFirstClear(QuestState& q, QuestPlayer& p, int64_t clearedId, json::array& changed) {
  for (const auto& [id, row] : q.rules.characterEpisodes) {
    if (MasterNum(row, "character_episode_unlock_id") != clearedId || p.characterEpisodes.count(id)) continue;
    p.characterEpisodes[id] = NewEpisodeRecord(id, kCharacterKind);
    changed.push_back(p.characterEpisodes[id]);
  }
}

// A list member of the quests section; empty when missing or not a list.
json::array QuestsList(const QuestRules& rules, const char* key) {
  const auto* v = rules.quests.if_contains(key);
  return v && v->is_array() ? v->as_array() : json::array();
}

// The extra quest top's entries: the content's extra stories (daily, time and other rotation
// groups, which no table holds), one entry per marathon event of the master with its dates,
// the master's events as the schedule, every key story (locked: its window empty, today's free
// release unused) and the content's advent entries.
// A key story's record for the player: its window once released (empty before), and whether
// today's free release is spent.
json::object KeyStoryRecord(const QuestPlayer& p, int64_t keyStoryId, int64_t now) {
  auto window = p.keyRelease.find(keyStoryId);
  const bool freeUsed = p.freeReleaseDay == ServerDay(now);
  return json::object{{"KeyStoryId", keyStoryId},
                      {"QuestType", kQuestTypeKeyRelease},
                      {"StartTime", window == p.keyRelease.end() ? 0 : window->second.first},
                      {"EndTime", window == p.keyRelease.end() ? 0 : window->second.second},
                      {"IsTodayUnlock", freeUsed ? 1 : 0},
                      {"IsTodayOnceFree", 1}};
}

json::object ExtraTopResponse(const QuestRules& rules, const QuestPlayer& p, int64_t now) {
  json::array schedules, stories = QuestsList(rules, "extraStories"), keyStories;
  for (const Row& e : rules.limitedEvents) {
    const int64_t id = MasterNum(e, "limited_event_id"), type = MasterNum(e, "quest_type");
    const auto name = e.find("name");
    schedules.push_back(json::object{{"LimitedEventId", id},
                                     {"QuestType", type},
                                     {"Name", name == e.end() ? "" : name->second},
                                     {"StartTime", MasterNum(e, "start_date")},
                                     {"EndTime", MasterNum(e, "end_date")},
                                     {"ResultStartTime", MasterNum(e, "result_start_date")},
                                     {"ResultEndTime", MasterNum(e, "result_end_date")},
                                     {"BgmNo", MasterNum(e, "bgm_no")}});
    if (type == kQuestTypeMarathon)
      stories.push_back(json::object{{"StoryIdList", json::array()},
                                     {"QuestType", type},
                                     {"StartTime", MasterNum(e, "start_date")},
                                     {"EndTime", MasterNum(e, "end_date")},
                                     {"EventId", id}});
  }
  for (const Row& k : rules.keyStories) keyStories.push_back(KeyStoryRecord(p, MasterNum(k, "key_story_id"), now));
  const auto* path = rules.quests.if_contains("schedulePath");
  return json::object{{"SchedulePath", path && path->is_string() ? path->as_string() : ""},
                      {"LimitedEventScheduleInfoList", std::move(schedules)},
                      {"ExtraStoryInfoList", std::move(stories)},
                      {"KeyStoryInfoList", std::move(keyStories)},
                      {"AdventStoryInfoList", QuestsList(rules, "adventStories")},
                      {"ExtraTopTime", now}};
}

// A cleared episode as "/quest/end" answers it: the evaluations `battle` met, the first clear's
// time, gold and releases, the experience, the before and after records and the player's values
// in the set-info, with its `state: quest` line; `answer` is the sample it fills.
ApiAnswer ClearEpisodeLocked(QuestState& q, QuestPlayer& p, int64_t questType, int64_t episodeId, const json::object& battle,
                             const ApiCall& call, ApiAnswer answer, bool growParty) {
  const QuestEpisodeKind& kind = EpisodeKindFor(questType);
  const Row* episode = EpisodeRowFor(q.rules, questType, episodeId);
  auto& records = EpisodeRecordsFor(p, questType);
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
    // The main quest's and the character stories' episodes open others; rotation ones none.
    if (questType == kQuestTypeMain) ReleaseAfterFirstClear(q, p, episodeId, changed);
    if (questType == kQuestTypeCharacter) ReleaseCharacterAfterFirstClear(q, p, episodeId, changed);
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
  json::object info = StaminaInfo(p);
  info["Money"] = money;
  info["OpenedStoryId"] = p.openedStoryId;
  info["Level"] = p.level;
  info["Exp"] = p.exp;
  answer.setInfo = json::object{{"PlayerInfo", info}, {kind.listKey, changed}};
  // The started party grows with it (a clear fought elsewhere names no party here).
  if (growParty) {
    std::lock_guard<std::mutex> held(p.record->mutex);
    GrowParty(q.rules, p, MasterNum(*episode, "exp"), call.serverTime, r, answer.setInfo.as_object());
  }
  answer.response = std::move(r);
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

std::function<ApiAnswer(const ApiCall&, int64_t, int64_t, const json::object&, const json::array&)> InstallQuestAnswers(
    LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto q = std::make_shared<QuestState>();
  q->store = std::move(state);
  const std::string root = server.Options().root;
  for (Row& row : ReadMasterTable(root, "master_main_episode"))
    q->rules.episodes[MasterNum(row, "main_episode_id")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_rotation_event_episode"))
    q->rules.rotationEpisodes[MasterNum(row, "rotation_event_episode_id")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_character_episode"))
    q->rules.characterEpisodes[MasterNum(row, "character_episode_id")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_enemy_manage"))
    q->rules.waves[MasterNum(row, "enemy_manage_id")].push_back(std::move(row));
  for (Row& row : ReadMasterTable(root, "master_evaluation"))
    q->rules.evaluations[MasterNum(row, "evaluation_id")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_player_level")) q->rules.levels[MasterNum(row, "level")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_unit")) q->rules.units[MasterNum(row, "unit_id")] = std::move(row);
  for (const Row& row : ReadMasterTable(root, "master_unit_rarity_level"))
    q->rules.unitExpMax[{MasterNum(row, "rarity"), MasterNum(row, "level")}] = MasterNum(row, "exp_max");
  for (const Row& row : ReadMasterTable(root, "master_friendly_level"))
    q->rules.closenessMax[MasterNum(row, "level")] = MasterNum(row, "point_max");
  q->rules.drops = ReadEnemyDropRules(root);
  for (Row& row : ReadMasterTable(root, "master_stamina_item"))
    q->rules.staminaItems[MasterNum(row, "stamina_item_id")] = std::move(row);
  for (Row& row : ReadMasterTable(root, "master_shop_package"))
    q->rules.packages[MasterNum(row, "shop_package_id")] = std::move(row);
  q->rules.keyStories = ReadMasterTable(root, "master_key_story");
  q->rules.limitedEvents = ReadMasterTable(root, "master_limited_event");
  q->rules.login = ReadRootLogin(root);
  q->rules.quests = ReadRootObject(root, "quests.json");

  // The login answers what the server keeps: stamina settled now, money, the episode records.
  ApiHandler login = server.Handler("/manage/login");
  server.Handle("/manage/login", [login, q](const ApiCall& call) {
    ApiAnswer answer = login(call);
    auto* r = answer.response.if_object();
    if (!r || answer.httpStatus != 0) return answer;
    const auto* codeValue = r->if_contains("PlayerCode");
    if (!codeValue || !codeValue->is_string() || codeValue->as_string().empty()) return answer;
    std::lock_guard<std::mutex> lock(q->mutex);
    const auto* answered = r->if_contains("PlayerInfo");
    QuestPlayer& p = PlayerOf(*q, std::string(codeValue->as_string()), call.serverTime,
                              answered && answered->is_object() ? &answered->as_object() : nullptr);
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
    const bool rotation = IsRotationQuest(questType);
    const Row* episode = EpisodeRowFor(q->rules, questType, episodeId);
    if (!episode) return ApiAnswer::Error(1, kCodeUnknown);
    json::object* record = nullptr;
    if (rotation) {
      record = &RotationRecordOf(p, episodeId, call.serverTime);
      if (MasterNum(*episode, "playable_type") == kPlayableDailyOnce && JsonInt(*record, "IsTodayChallenge") == 1)
        return ApiAnswer::Error(1, kCodePlayedToday);
    } else {
      // Only a released episode starts: one the player holds a record of.
      auto& records = EpisodeRecordsFor(p, questType);
      auto found = records.find(episodeId);
      if (found == records.end()) return ApiAnswer::Error(1, kCodeUnknown);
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
    p.tokenQuestType = questType;
    p.tokenUnits.clear();
    if (const auto* slots = call.body.if_contains("PartySlotInfoList"); slots && slots->is_array())
      for (const auto& slot : slots->as_array())
        if (slot.is_object())
          if (const int64_t id = JsonInt(slot.as_object(), "UnitId"); id > 0) p.tokenUnits.push_back(id);
    json::object r;
    r["Token"] = p.token;
    json::array waves = WavesOf(q->rules, MasterNum(*episode, "enemy_manage_id"));
    p.tokenDrops = RollEnemyDrops(q->rules.drops, waves, [q] { return q->random(); });
    p.tokenWaves = waves;
    r["QuestData"] = std::move(waves);
    r["PartySlotInfoList"] = call.body.contains("PartySlotInfoList") ? call.body.at("PartySlotInfoList") : json::array();
    r["PartyNo"] = JsonInt(call.body, "PartyNo");
    r["EpisodeId"] = episodeId;
    r["QuestType"] = questType;
    answer.response = std::move(r);
    answer.setInfo = json::object{{"PlayerInfo", StaminaInfo(p)}, {EpisodeKindFor(questType).listKey, json::array{e}}};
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
    answer = ClearEpisodeLocked(*q, p, p.tokenQuestType, p.tokenEpisode, battle, call, std::move(answer), true);
    if (auto* r = answer.response.if_object(); r && answer.setInfo.is_object()) {
      std::lock_guard<std::mutex> held(p.record->mutex);
      GiveEnemyDrops(*p.record, p.tokenDrops, *r, answer.setInfo.as_object());
    }
    p.tokenDrops.clear();
    return answer;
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

  // The extra quest top: every entry there is, the top's time the server's now.
  ApiHandler extraTop = server.Handler("/quest/extratop");
  server.Handle("/quest/extratop", [extraTop, q](const ApiCall& call) {
    ApiAnswer answer = extraTop(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    std::lock_guard<std::mutex> lock(q->mutex);
    const QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    answer.response = ExtraTopResponse(q->rules, p, call.serverTime);
    answer.setInfo = nullptr;
    return answer;
  });

  // A key story's release: refused with 822 when the top was read on an earlier server day,
  // 817 while it is released, 820 for a second free release on one server day, 1 for an
  // unknown story or without a key; otherwise it is released for the release time, the free
  // one marked for the day or one key spent.
  ApiHandler unlock = server.Handler("/quest/unlock");
  server.Handle("/quest/unlock", [unlock, q](const ApiCall& call) {
    ApiAnswer answer = unlock(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    const int64_t keyStoryId = JsonInt(call.body, "KeyStoryId", -1);
    const bool useItem = JsonInt(call.body, "IsUseItem", 0) == 1;
    const int64_t topTime = JsonInt(call.body, "ExtraTopTime", 0);
    const int64_t now = call.serverTime;
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, now);
    const Row* story = nullptr;
    for (const Row& k : q->rules.keyStories)
      if (MasterNum(k, "key_story_id") == keyStoryId) story = &k;
    if (!story) return ApiAnswer::Error(1, kCodeUnknown);
    if (ServerDay(topTime) < ServerDay(now)) return ApiAnswer::Error(kStatusClientHandles, kCodeKeyDaysOver);
    auto window = p.keyRelease.find(keyStoryId);
    if (window != p.keyRelease.end() && now <= window->second.second)
      return ApiAnswer::Error(kStatusClientHandles, kCodeKeyAlreadyUnlocked);
    json::object setInfo;
    const int64_t keyItem = MasterNum(*story, "unlock_key_item_id");
    if (useItem) {
      auto held = p.unlockKeys.find(keyItem);
      if (held == p.unlockKeys.end() || held->second < 1) return ApiAnswer::Error(1, kCodeUnknown);
      --held->second;
      setInfo["UnlockKeyItemList"] = json::array{json::object{{"UnlockKeyItemId", keyItem}, {"Count", held->second}}};
    } else {
      if (p.freeReleaseDay == ServerDay(now)) return ApiAnswer::Error(kStatusClientHandles, kCodeKeyFreeUsed);
      p.freeReleaseDay = ServerDay(now);
    }
    const auto* seconds = q->rules.quests.if_contains("keyReleaseSeconds");
    const int64_t length = seconds && seconds->is_int64() ? seconds->as_int64() : kDefaultKeyReleaseSeconds;
    p.keyRelease[keyStoryId] = {now, now + length};
    answer.response = json::object{{"KeyStoryInfo", KeyStoryRecord(p, keyStoryId, now)}};
    answer.setInfo = setInfo.empty() ? json::value(nullptr) : json::value(std::move(setInfo));
    if (call.server)
      call.server->PrintState("quest", {{"KeyStoryId", std::to_string(keyStoryId)},
                                        {"EndTime", std::to_string(now + length)},
                                        {"IsUseItem", useItem ? "1" : "0"}});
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

  // The player's open quest (started, neither ended nor retired): its token, waves and party;
  // none, an empty answer. The resume check reads it when a battle was broken off.
  ApiHandler playing = server.Handler("/quest/playing");
  server.Handle("/quest/playing", [playing, q](const ApiCall& call) {
    ApiAnswer answer = playing(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    json::object r;
    if (!p.token.empty()) {
      const Row* episode = EpisodeRowFor(q->rules, p.tokenQuestType, p.tokenEpisode);
      json::array slots;
      for (int64_t unit : p.tokenUnits) slots.push_back(json::object{{"UnitId", unit}});
      r["Token"] = p.token;
      // The waves the start answered, with the boxes it rolled: a resumed battle shows the same chests.
      r["QuestData"] = !p.tokenWaves.empty() ? p.tokenWaves
                       : episode             ? WavesOf(q->rules, MasterNum(*episode, "enemy_manage_id"))
                                             : json::array();
      r["PartySlotInfoList"] = std::move(slots);
      r["EpisodeId"] = p.tokenEpisode;
      r["QuestType"] = p.tokenQuestType;
    }
    answer.response = std::move(r);
    return answer;
  });

  return [q](const ApiCall& call, int64_t questType, int64_t episodeId, const json::object& battle, const json::array& drops) {
    const bool rotation = IsRotationQuest(questType);
    if (!call.session || (questType != kQuestTypeMain && !rotation)) return ApiAnswer::Error(1, kCodeUnknown);
    std::lock_guard<std::mutex> lock(q->mutex);
    QuestPlayer& p = PlayerOf(*q, call.session->playerCode, call.serverTime);
    // A guest may have fought an episode it has no record of yet: the clear makes it.
    if (rotation && q->rules.RotationEpisode(episodeId))
      RotationRecordOf(p, episodeId, call.serverTime);
    else if (!rotation && q->rules.Episode(episodeId) && !p.episodes.count(episodeId))
      p.episodes[episodeId] = NewEpisodeRecord(episodeId);
    ApiAnswer answer = ClearEpisodeLocked(*q, p, questType, episodeId, battle, call, ApiAnswer::Ok(), false);
    if (auto* r = answer.response.if_object(); r && JsonInt(answer.info, "Status") == 0) {
      if (!answer.setInfo.is_object()) answer.setInfo = json::object{};
      std::lock_guard<std::mutex> held(p.record->mutex);
      GiveEnemyDrops(*p.record, drops, *r, answer.setInfo.as_object());
    }
    return answer;
  };
}

}  // namespace Ludra::testserver
