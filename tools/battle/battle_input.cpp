/*
 * Turns the party, quest and command files into checked records, and the party further into the
 * battle's player models. Each Read function loads the JSON and hands it to its Parse function,
 * which carries a Where that grows with every step into the document, so a refusal can name the
 * exact field. CheckEnemies and CheckOverdrives work on the finished records once the master data
 * can be asked, and rebuild the same field paths for their messages. MakePartyModels does no
 * checking of its own and copies what it is given.
 */
#include "client/core/util/input_file.h"
#include "tools/battle/battle_input.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "client/data/user/battle_unit_models.h"
#include "client/data/user/skill_models.h"

namespace Ludra::battle_tool {

namespace json = boost::json;

namespace {

// Held as 64-bit values so that they compare with the parsed number before it is narrowed.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// One place in one file: the messages name both, and the value found there.
struct Where {
  // A reference, so the string must outlive every Where made from it; `field` is an own copy and
  // grows freely.
  const std::string& file;
  std::string field;

  // From the empty top field, At("units"), At(0) and At("hp") give "units", "units[0]" and
  // "units[0].hp".
  Where At(const std::string& key) const { return {file, field.empty() ? key : field + "." + key}; }
  Where At(size_t index) const { return {file, field + "[" + std::to_string(index) + "]"}; }
  // Never returns, so callers go on as if their check had passed. An hp of 0 reads: party.json:
  // units[0].hp: 0 is out of range (1 to 2147483647).
  [[noreturn]] void Refuse(const json::value& v, const std::string& why) const {
    throw InputError(file + ": " + (field.empty() ? std::string("the document") : field) + ": " + json::serialize(v) + " " + why);
  }
};

// The result points into `v`, which must stay alive while it is used.
const json::object& ObjectAt(const json::value& v, const Where& w) {
  if (!v.is_object()) w.Refuse(v, "is not an object");
  return v.as_object();
}

// A key that is missing or null keeps the field's default.
const json::value* Find(const json::object& o, const char* key) {
  const json::value* v = o.if_contains(key);
  return v && !v->is_null() ? v : nullptr;
}

// Accepts a number in any of the parser's forms and returns it only when it is whole and within lo
// to hi, both ends included.
int64_t IntegerAt(const json::value& v, const Where& w, int64_t lo, int64_t hi) {
  const std::string range = "is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
  int64_t n = 0;
  // The parser keeps a whole number as int64 when it fits and as uint64 when only that holds it;
  // 5.0 and 5e0 arrive as double.
  if (v.is_int64()) {
    n = v.as_int64();
  } else if (v.is_uint64()) {
    w.Refuse(v, range);  // above every signed 64-bit value
  } else if (v.is_double()) {
    // A JSON number written with a point or an exponent: whole values only.
    double d = v.as_double();
    // Tested before the whole-number test, which infinity would pass because truncating it changes
    // nothing.
    if (!std::isfinite(d)) w.Refuse(v, "is not a finite number");
    if (d != std::trunc(d)) w.Refuse(v, "is not a whole number");
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) w.Refuse(v, range);
    n = static_cast<int64_t>(d);
  } else {
    w.Refuse(v, "is not a number");
  }
  // Needed for the int64 branch, where nothing has been compared with lo and hi yet.
  if (n < lo || n > hi) w.Refuse(v, range);
  return n;
}

template <class T>
void ReadInteger(const json::object& o, const char* key, const Where& w, T& out, int64_t lo, int64_t hi) {
  // `out` is written only after the value has passed, and the cast keeps it intact as long as the
  // caller's lo and hi fit in T.
  if (const json::value* v = Find(o, key)) out = static_cast<T>(IntegerAt(*v, w.At(key), lo, hi));
}

void ReadInt32(const json::object& o, const char* key, const Where& w, int32_t& out) {
  ReadInteger(o, key, w, out, kInt32Min, kInt32Max);
}

const json::array* ArrayAt(const json::object& o, const char* key, const Where& w) {
  const json::value* v = Find(o, key);
  // A missing list is reported as null and callers skip their loop, so it has the same effect as
  // an empty list.
  if (!v) return nullptr;
  if (!v->is_array()) w.At(key).Refuse(*v, "is not a list");
  return &v->as_array();
}

std::optional<std::string> StringAt(const json::object& o, const char* key, const Where& w) {
  const json::value* v = Find(o, key);
  // No value differs from an empty text: a quest without "token" has no Token, while "token": ""
  // gives one that is present and empty.
  if (!v) return std::nullopt;
  if (!v->is_string()) w.At(key).Refuse(*v, "is not a text");
  return std::string(v->as_string());
}

json::value ReadJson(const std::string& path) {
  std::string why;
  auto text = Zel::Common::ReadInputFile(path, &why);
  if (!text) throw InputError(path + ": " + why);
  // With an error code the parser reports bad JSON instead of throwing its own exception, so
  // callers see only InputError.
  boost::system::error_code ec;
  json::value v = json::parse(*text, ec);
  if (ec) throw InputError(path + ": not JSON: " + ec.message());
  return v;
}

}  // namespace

// Each unit starts from its record's defaults and only the keys present change it: {"unitId": 7}
// gives unit 7 with 1000 HP and 100 offense.
PartyInput ParseParty(const json::value& v, const std::string& file) {
  const Where top{file, ""};
  const json::object& o = ObjectAt(v, top);
  PartyInput party;
  if (auto code = StringAt(o, "playerCode", top)) party.PlayerCode = *code;
  // The player's stones are an amount.
  ReadInteger(o, "stones", top, party.Stones, 0, kInt64Max);
  if (const json::array* units = ArrayAt(o, "units", top)) {
    for (size_t i = 0; i < units->size(); ++i) {
      const Where w = top.At("units").At(i);
      const json::object& u = ObjectAt((*units)[i], w);
      PartyUnitInput unit;
      ReadInt32(u, "unitId", w, unit.UnitId);
      ReadInteger(u, "hp", w, unit.Hp, 1, kInt32Max);  // a unit starts with at least 1 HP
      ReadInt32(u, "offense", w, unit.Offense);
      ReadInt32(u, "defense", w, unit.Defense);
      ReadInt32(u, "speed", w, unit.Speed);
      ReadInt32(u, "hateLimit", w, unit.HateLimit);
      ReadInteger(u, "overdriveLevel", w, unit.OverdriveLevel, 1, kOverDriveLevelMax);
      // The costume the field shows (0: none); the battle never reads it.
      ReadInt32(u, "variationId", w, unit.VariationId);
      ReadInt32(u, "overdriveId", w, unit.OverdriveId);
      party.Units.push_back(unit);
    }
  }
  return party;
}

// Checks types and number ranges only. Whether an enemy exists and its level is allowed is left to
// CheckEnemies, since that needs the master.
QuestInput ParseQuest(const json::value& v, const std::string& file) {
  const Where top{file, ""};
  const json::object& o = ObjectAt(v, top);
  QuestInput quest;
  quest.Token = StringAt(o, "token", top);
  ReadInt32(o, "questType", top, quest.QuestType);
  if (const json::array* waves = ArrayAt(o, "waves", top)) {
    for (size_t i = 0; i < waves->size(); ++i) {
      const Where w = top.At("waves").At(i);
      const json::object& wo = ObjectAt((*waves)[i], w);
      InGameWaveData wave;
      if (const json::value* boss = Find(wo, "boss")) {
        // Numbers and texts are not taken as truth values: 1 or "true" is refused.
        if (!boss->is_bool()) w.At("boss").Refuse(*boss, "is not true or false");
        wave.IsBoss = boss->as_bool();
      }
      if (const json::array* enemies = ArrayAt(wo, "enemies", w)) {
        for (size_t j = 0; j < enemies->size(); ++j) {
          const Where e = w.At("enemies").At(j);
          const json::object& eo = ObjectAt((*enemies)[j], e);
          EnemyBattleDataModel::EnemyInfo enemy;
          // Set before the reads, so a "position" in the file replaces it and a missing one leaves
          // 1.
          enemy.Position = 1;
          ReadInt32(eo, "enemyId", e, enemy.EnemyId);
          ReadInt32(eo, "position", e, enemy.Position);
          ReadInt32(eo, "treasureBox", e, enemy.TreasureBox);
          ReadInt32(eo, "stealBox", e, enemy.StealBox);
          ReadInt32(eo, "level", e, enemy.EnemyLevel);
          wave.Enemies.push_back(enemy);
        }
      }
      quest.Waves.push_back(std::move(wave));
    }
  }
  return quest;
}

// Expects an object of turns, each an object from unit id to command. A null turn is refused as
// not an object, whereas a null command is skipped.
CommandsInput ParseCommands(const json::value& v, const std::string& file) {
  const Where top{file, ""};
  CommandsInput commands;
  for (const auto& [turnKey, turnValue] : ObjectAt(v, top)) {
    const std::string key(turnKey);
    const Where w = top.At(key);
    // The keys are turn numbers, written in digits: 1, 2, ...
    int64_t turn = 0;
    // Signs, spaces and points fail the digit test. Ten digits at most keep stoll from
    // overflowing, and the largest such number, 9999999999, is then refused by the kInt32Max test
    // below.
    bool digits = !key.empty() && key.size() <= 10 && key.find_first_not_of("0123456789") == std::string::npos;
    if (digits) turn = std::stoll(key);
    if (!digits || turn < 1 || turn > kInt32Max) w.Refuse(json::value(key), "is not a turn number");
    // Looks the turn up or makes it, so "1" and "01" fill the same turn, and for a unit named in
    // both the later entry wins.
    auto& units = commands[static_cast<int32_t>(turn)];
    for (const auto& [unit, entry] : ObjectAt(turnValue, w)) {
      if (entry.is_null()) continue;
      const Where u = w.At(std::string(unit));
      // The words are compared exactly, so "Attack" is refused.
      const bool known =
          entry.is_string() && (entry.as_string() == "attack" || entry.as_string() == "charge" || entry.as_string() == "guard" ||
                                entry.as_string() == "overdrive" || entry.as_string() == "auto");
      if (!known) u.Refuse(entry, "is not a command (attack, charge, guard, overdrive or auto)");
      units[std::string(unit)] = std::string(entry.as_string());
    }
  }
  return commands;
}

// An empty `maxLevel` function answers for no enemy, so the first enemy in the quest is then
// refused.
void CheckEnemies(const QuestInput& quest, const std::string& file, const EnemyMaxLevel& maxLevel) {
  const Where top{file, ""};
  for (size_t i = 0; i < quest.Waves.size(); ++i) {
    const auto& enemies = quest.Waves[i].Enemies;
    for (size_t j = 0; j < enemies.size(); ++j) {
      const Where e = top.At("waves").At(i).At("enemies").At(j);
      std::optional<int32_t> max = maxLevel ? maxLevel(enemies[j].EnemyId) : std::nullopt;
      if (!max) e.At("enemyId").Refuse(json::value(enemies[j].EnemyId), "names no enemy of the master");
      // Called for its range check and message; the result is not needed. With a maximum of 50,
      // level 51 is refused as out of range (1 to 50). Raising the maximum to at least 1 keeps the
      // range from being empty when the master gives 0.
      IntegerAt(json::value(enemies[j].EnemyLevel), e.At("level"), 1, std::max<int64_t>(*max, 1));
    }
  }
}

void CheckOverdrives(const PartyInput& party, const std::string& file, const std::function<bool(int32_t)>& isOverdrive) {
  const Where top{file, ""};
  for (size_t i = 0; i < party.Units.size(); ++i) {
    const int32_t id = party.Units[i].OverdriveId;
    // 0 stands for no overdrive and is not looked up.
    if (id != 0 && !isOverdrive(id))
      top.At("units").At(i).At("overdriveId").Refuse(json::value(id), "names no overdrive of the master");
  }
}

PartyInput ReadParty(const std::string& path) { return ParseParty(ReadJson(path), path); }
QuestInput ReadQuest(const std::string& path) { return ParseQuest(ReadJson(path), path); }
CommandsInput ReadCommands(const std::string& path) { return ParseCommands(ReadJson(path), path); }

std::shared_ptr<InGameCommandInputModel::PlayerUnitList> MakePartyModels(const PartyInput& party) {
  auto list = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
  for (const auto& u : party.Units) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = u.UnitId;
    m->Hp = u.Hp;
    m->Offense = u.Offense;
    m->Defense = u.Defense;
    m->Speed = u.Speed;
    m->HateLimit = u.HateLimit;
    m->OverdriveLevel = u.OverdriveLevel;
    m->VariationId = u.VariationId;
    // Without an overdrive the model's pointer is left as UnitModel sets it. Otherwise the unit's
    // level is handed to the overdrive model as well.
    if (u.OverdriveId != 0)
      m->UnitOverDriveModel = std::make_shared<LudraUnitOverdriveModel>(u.UnitId, u.OverdriveId, u.OverdriveLevel);
    // list->empty() is read before the model is added, so it is true for the first unit alone, the
    // leader.
    list->push_back(PlayerBattleDataModel::Create(true, true, list->empty(), party.PlayerCode, m, nullptr, 0, 0, {}));
  }
  return list;
}

}  // namespace Ludra::battle_tool
