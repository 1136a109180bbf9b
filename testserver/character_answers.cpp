/*
 * Answers the loopback server's unit skill upgrade and limit break, character release and voice
 * requests, and rewrites login answers from the holdings kept for each player.
 * InstallCharacterAnswers reads the master tables once into a shared, constant SkillRules and
 * wraps the handlers already registered for those paths. A request passes through the earlier
 * handler, then SkillHandler locks the player's record, seeds it from the root's login and calls
 * the answer function. The skill answers make all their checks before the first write, so a
 * refusal leaves units, materials and money as they were. The login wrapper takes the same lock,
 * so a later login shows what earlier requests changed.
 */
#include "testserver/character_answers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <set>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// These codes go out through ApiAnswer::Error. The refusal helpers return 0 for "no objection", so
// a code added here must not be 0.
constexpr int32_t kSkillCodeBaseUnitNotFound = 900;
constexpr int32_t kSkillCodeNowIdDuplicate = 901;
constexpr int32_t kSkillCodeUseIdDuplicate = 902;
constexpr int32_t kSkillCodeUseIdNotInNow = 903;
constexpr int32_t kSkillCodeNowMaterialNotFound = 904;
constexpr int32_t kSkillCodeNowCountIncorrect = 905;
constexpr int32_t kSkillCodeCountShort = 906;
constexpr int32_t kSkillCodeBaseUnitIncorrect = 907;
constexpr int32_t kSkillCodeNowMoneyIncorrect = 908;
constexpr int32_t kSkillCodeUseMoneyIncorrect = 909;
constexpr int32_t kSkillCodeConditionMaterialMissing = 916;
constexpr int32_t kSkillCodeConditionCountIncorrect = 917;
constexpr int32_t kSkillCodeConditionRemnant = 918;
constexpr int32_t kSkillCodeSkillDisabled = 921;
constexpr int32_t kSkillCodeLevelAlreadyMax = 922;
constexpr int32_t kSkillCodeLimitBreakAlreadyMax = 923;
constexpr int32_t kSkillCodeLevelNotYetMax = 924;
constexpr int32_t kSkillCodeMoneyShort = 1103;
constexpr int64_t kSkillSuccess = 1;

// The fields of a unit record in the order the client's record declares them.
constexpr const char* kSkillUnitFields[] = {"UnitId",      "LimitBreak", "Level",
                                            "Exp",         "Luck",       "Skill1LimitBreak",
                                            "Skill1Level", "Skill1Exp",  "Skill2LimitBreak",
                                            "Skill2Level", "Skill2Exp",  "Skill3LimitBreak",
                                            "Skill3Level", "Skill3Exp",  "Skill4LimitBreak",
                                            "Skill4Level", "Skill4Exp",  "Skill5LimitBreak",
                                            "Skill5Level", "Skill5Exp",  "OverDriveLevel",
                                            "GetTime"};

// The price of one limit break step of one skill. Unused material slots stay in the array with id
// 0 and are filtered out by SkillLimitBreak.
struct SkillCondition {
  std::array<std::pair<int64_t, int64_t>, 3> materials{};  // id, count (id 0: none)
  int64_t money = 0;
};

// Filled once by SkillReadRules and then shared as const between handlers, so lookups go through
// find or at, and a missing row has to be handled where it is looked up.
struct SkillRules {
  // Slot n sits at index n - 1. A skill id of 0 marks a slot without a skill.
  std::map<int64_t, std::array<int64_t, 5>> skillsOfUnit;  // master_unit skill_1..skill_5
  std::map<int64_t, int64_t> rarityOfUnit;
  std::map<int64_t, int64_t> skillLimitBreakMaxOfRarity;                                      // master_unit_rarity
  // Experience needed to leave that level, counted from the start of the level and not as a
  // running total.
  std::map<int64_t, int64_t> expMaxOfLevel;                                                   // master_unit_skill_level
  std::map<int64_t, int64_t> levelMaxOfLimitBreak;                                            // master_unit_skill_limit_break
  std::map<int64_t, std::pair<int64_t, int64_t>> upgradeMaterials;                            // id -> exp, money
  // The second half of the key is the limit break the skill has now, so the row (skill, 2) is the
  // price of going from 2 to 3.
  std::map<std::pair<int64_t, int64_t>, SkillCondition> activeConditions, passiveConditions;  // (skill, limit break)
  std::map<int64_t, int64_t> characterOfUnit;                                                 // master_unit
  std::map<int64_t, std::optional<int64_t>> friendshipOpen;  // master_character: Unix seconds, none: never
  std::map<int64_t, int64_t> characterOfVoice;               // master_character_voice
  // The root's login answer, kept so that a player's record can be seeded on a request as well as
  // on a login.
  json::object login;
};

using SkillPairs = std::vector<std::pair<int64_t, int64_t>>;

// Declared ahead because SkillReadRules parses the open dates before the definition further down.
std::optional<int64_t> CharacterOpenSeconds(const std::string& text);

// A unit record with every field, missing ones 0.
json::object SkillUnitRecord(const json::object& unit) {
  // Records are brought to the same set of keys so that two of them can be compared with == and a
  // field outside the list neither matters nor survives.
  json::object out;
  for (const char* f : kSkillUnitFields) out[f] = JsonInt(unit, f, 0);
  return out;
}

// SkillField(2, "Level") gives "Skill2Level". The result is a temporary, so its c_str() may be
// used within the same expression but not stored.
std::string SkillField(int64_t no, const char* what) { return "Skill" + std::to_string(no) + what; }

// Reads a list of id and count objects in the order sent. A missing list gives an empty result and
// entries that are not objects are skipped. Repeated ids are kept, since SkillIdsRepeat has to see
// them, and a missing Count becomes 0, which later fails the count checks.
SkillPairs SkillPairsOf(const json::object& body, const char* key, const char* idKey) {
  SkillPairs out;
  if (const auto* list = body.if_contains(key); list && list->is_array())
    for (const auto& e : list->as_array())
      if (e.is_object()) out.emplace_back(JsonInt(e.as_object(), idKey, 0), JsonInt(e.as_object(), "Count", 0));
  return out;
}

bool SkillIdsRepeat(const SkillPairs& pairs) {
  std::set<int64_t> seen;
  for (const auto& [id, count] : pairs)
    if (!seen.insert(id).second) return true;
  return false;
}

// An id without an entry counts as 0, the same as one whose stock has been used up.
int64_t SkillCountOf(const std::map<int64_t, int64_t>& held, int64_t id) {
  auto it = held.find(id);
  return it == held.end() ? 0 : it->second;
}

// The material list checks both requests share (now and use lists against the held counts).
int32_t SkillMaterialRefusal(const SkillPairs& now, const SkillPairs& use, const std::map<int64_t, int64_t>& held,
                             const std::function<bool(int64_t)>& known) {
  // The order of the checks decides which code is answered when several things are wrong. Repeats
  // are refused first, so the checks below can take each id as standing for one entry.
  if (SkillIdsRepeat(now)) return kSkillCodeNowIdDuplicate;
  if (SkillIdsRepeat(use)) return kSkillCodeUseIdDuplicate;
  // The id is copied into the lambda by name because C++17 does not let a lambda capture a
  // structured binding directly.
  for (const auto& [id, count] : use)
    if (std::none_of(now.begin(), now.end(), [id = id](const auto& n) { return n.first == id; })) return kSkillCodeUseIdNotInNow;
  // A material spent down to 0 keeps its map entry, so the held count is tested as well and
  // listing such a material is refused.
  for (const auto& [id, count] : now)
    if (!known(id) || SkillCountOf(held, id) < 1) return kSkillCodeNowMaterialNotFound;
  // The client's idea of its stock must match exactly: listing 5 while 4 are held is refused, even
  // if just 1 is to be used. Held materials left out of the list are not objected to.
  for (const auto& [id, count] : now)
    if (count != SkillCountOf(held, id)) return kSkillCodeNowCountIncorrect;
  // Using nothing is answered like using too much. SkillLimitBreak relies on knowing this and
  // skips the whole check for a step that needs no materials.
  if (use.empty()) return kSkillCodeCountShort;
  for (const auto& [id, count] : use)
    if (count < 1 || count > SkillCountOf(held, id)) return kSkillCodeCountShort;
  return 0;
}

// What both requests check of the unit and slot first; fills `kept` and `skillId`.
int32_t SkillUnitRefusal(const PlayerRecord& player, const SkillRules& rules, const json::object& body, json::object& kept,
                         int64_t& skillId) {
  const auto* sent = body.if_contains("BaseUnit");
  // A named object, because `base` is a reference and needs something that lives as long as it
  // does when the request has no usable BaseUnit.
  const json::object empty;
  const json::object& base = sent && sent->is_object() ? sent->as_object() : empty;
  auto it = player.units.find(JsonInt(base, "UnitId", 0));
  if (it == player.units.end()) return kSkillCodeBaseUnitNotFound;
  // `kept` is a copy in the normal form, so callers can build the answer from it without touching
  // the player's record.
  kept = SkillUnitRecord(it->second);
  // The whole record must agree, not just the slot in question. If the client sends Skill1Exp 40
  // while 30 is kept, it is working from an old state and is refused.
  if (SkillUnitRecord(base) != kept) return kSkillCodeBaseUnitIncorrect;
  const int64_t no = JsonInt(body, "SkillNo", 0);
  auto skills = rules.skillsOfUnit.find(JsonInt(kept, "UnitId", 0));
  // The range test comes before the subtraction and the index, so SkillNo 0 or 6 gives skill id 0
  // and is refused on the next line rather than read outside the array.
  skillId = no >= 1 && no <= 5 && skills != rules.skillsOfUnit.end() ? skills->second[static_cast<size_t>(no - 1)] : 0;
  if (skillId == 0 || JsonInt(kept, SkillField(no, "Level").c_str(), 0) < 1) return kSkillCodeSkillDisabled;
  return 0;
}

// Limit breaks 0 and 1 share the row for 1. Without a row the cap is 0, which makes SkillUpgrade
// answer that the level is already at its maximum.
int64_t SkillLevelCap(const SkillRules& rules, int64_t limitBreak) {
  auto it = rules.levelMaxOfLimitBreak.find(std::max<int64_t>(1, limitBreak));
  return it == rules.levelMaxOfLimitBreak.end() ? 0 : it->second;
}

// Call this after the deduction: it reports the count left for each id in `changed`, not the
// amount spent. With 5 held and 2 used the entry says 3, and a material used up is still listed,
// with 0.
json::array SkillMaterialList(const std::map<int64_t, int64_t>& held, const SkillPairs& changed, const char* idKey) {
  json::array out;
  for (const auto& [id, count] : changed) out.push_back(json::object{{idKey, id}, {"Count", SkillCountOf(held, id)}});
  return out;
}

void SkillPrintUnit(const ApiCall& call, const json::object& unit, int64_t no, int64_t money) {
  if (!call.server) return;
  call.server->PrintState("unit", {{"Id", std::to_string(JsonInt(unit, "UnitId", 0))},
                                   {"SkillNo", std::to_string(no)},
                                   {"Level", std::to_string(JsonInt(unit, SkillField(no, "Level").c_str(), 0))},
                                   {"Exp", std::to_string(JsonInt(unit, SkillField(no, "Exp").c_str(), 0))},
                                   {"LimitBreak", std::to_string(JsonInt(unit, SkillField(no, "LimitBreak").c_str(), 0))},
                                   {"Money", std::to_string(money)}});
}

// Seeds the player's holdings (units and skill materials among them) from the login's values.
void SkillTakeLogin(PlayerRecord& player, const SkillRules& rules) { SeedHoldings(player, rules.login); }

// Turns materials and money into experience for one skill slot. The caller holds the player's
// lock, so the values checked here are still the ones changed further down.
ApiAnswer SkillUpgrade(const ApiCall& call, PlayerRecord& player, const SkillRules& rules) {
  json::object kept;
  int64_t skillId = 0;
  if (const int32_t code = SkillUnitRefusal(player, rules, call.body, kept, skillId)) return ApiAnswer::Error(1, code);
  const int64_t no = JsonInt(call.body, "SkillNo", 0);
  const std::string levelKey = SkillField(no, "Level"), expKey = SkillField(no, "Exp");
  const int64_t level = JsonInt(kept, levelKey.c_str(), 0);
  const int64_t cap = SkillLevelCap(rules, JsonInt(kept, SkillField(no, "LimitBreak").c_str(), 0));
  if (level >= cap) return ApiAnswer::Error(1, kSkillCodeLevelAlreadyMax);
  const SkillPairs now = SkillPairsOf(call.body, "NowUnitSkillUpgradeMaterialList", "UnitSkillUpgradeMaterialId");
  const SkillPairs use = SkillPairsOf(call.body, "UseUnitSkillUpgradeMaterialList", "UnitSkillUpgradeMaterialId");
  // Each used id must be in the now list and each id there must have a rule row, which is why the
  // at() calls below find their entries.
  if (const int32_t code = SkillMaterialRefusal(now, use, player.skillUpgradeMaterials,
                                                [&](int64_t id) { return rules.upgradeMaterials.count(id) > 0; }))
    return ApiAnswer::Error(1, code);
  // A missing amount reads as -1, so leaving the field out does not pass for a balance or a cost
  // of 0.
  if (JsonInt(call.body, "NowMoney", -1) != player.money) return ApiAnswer::Error(1, kSkillCodeNowMoneyIncorrect);
  int64_t gain = 0, cost = 0;
  // Three of a material worth 100 experience at 50 money each add 300 to the gain and 150 to the
  // cost.
  for (const auto& [id, count] : use) {
    gain += count * rules.upgradeMaterials.at(id).first;
    cost += count * rules.upgradeMaterials.at(id).second;
  }
  // The client's own sum must equal the computed cost. This is tested before the balance, so a
  // wrong sum is reported as such even when the player could not pay either.
  if (JsonInt(call.body, "UseMoney", -1) != cost) return ApiAnswer::Error(1, kSkillCodeUseMoneyIncorrect);
  if (player.money < cost) return ApiAnswer::Error(1, kSkillCodeMoneyShort);

  json::object after = kept;
  const int64_t baseExp = JsonInt(kept, expKey.c_str(), 0);
  int64_t e = baseExp + gain, l = level;
  // Each pass pays for one level and carries the rest over. With 100 needed at level 1 and 200 at
  // level 2, level 1 with 50 experience and a gain of 300 starts at 350, reaches level 2 with 250,
  // then level 3 with 50. A level with no row or no positive need ends the climb and keeps the
  // experience.
  while (l < cap) {
    auto need = rules.expMaxOfLevel.find(l);
    if (need == rules.expMaxOfLevel.end() || need->second <= 0 || e < need->second) break;
    e -= need->second;
    ++l;
  }
  // Experience beyond the cap is dropped. The materials and money are still charged in full, and
  // UpExp reports the full gain.
  if (l >= cap) e = 0;
  after[levelKey] = l;
  after[expKey] = e;
  // First write to the player. Repeats and counts above the stock were refused earlier, so no
  // count falls below 0.
  for (const auto& [id, count] : use) player.skillUpgradeMaterials[id] -= count;
  player.money -= cost;
  player.units[JsonInt(after, "UnitId", 0)] = after;

  ApiAnswer answer = ApiAnswer::Ok(json::object{{"BeforeBaseUnit", kept},
                                                {"SkillNo", no},
                                                {"AfterBaseUnit", after},
                                                {"SuccessStatus", kSkillSuccess},
                                                {"BaseExp", baseExp},
                                                {"UpExp", gain},
                                                {"UseMoney", cost},
                                                {"LastMoney", player.money}});
  // Carries the new state of what changed: the balance, the one unit and the materials used, not
  // the full holdings.
  answer.setInfo = json::object{
      {"PlayerInfo", json::object{{"Money", player.money}}},
      {"UnitList", json::array{after}},
      {"UnitSkillUpgradeMaterialList", SkillMaterialList(player.skillUpgradeMaterials, use, "UnitSkillUpgradeMaterialId")}};
  SkillPrintUnit(call, after, no, player.money);
  return answer;
}

// Raises the limit break of one slot by 1 for the exact price in the conditions table. As in
// SkillUpgrade, the caller holds the lock and the writes come after the last check.
ApiAnswer SkillLimitBreak(const ApiCall& call, PlayerRecord& player, const SkillRules& rules) {
  json::object kept;
  int64_t skillId = 0;
  if (const int32_t code = SkillUnitRefusal(player, rules, call.body, kept, skillId)) return ApiAnswer::Error(1, code);
  const int64_t no = JsonInt(call.body, "SkillNo", 0);
  const std::string breakKey = SkillField(no, "LimitBreak");
  const int64_t limitBreak = JsonInt(kept, breakKey.c_str(), 0);
  // Slots 1 to 3 are priced by the active table, slots 4 and 5 by the passive one.
  const auto& conditions = no <= 3 ? rules.activeConditions : rules.passiveConditions;
  auto row = conditions.find({skillId, limitBreak});
  auto rarity = rules.rarityOfUnit.find(JsonInt(kept, "UnitId", 0));
  // The maximum depends on the unit's rarity, so it takes two lookups. An unknown unit ends in the
  // same end() iterator as an unknown rarity.
  auto max = rarity == rules.rarityOfUnit.end() ? rules.skillLimitBreakMaxOfRarity.end()
                                                : rules.skillLimitBreakMaxOfRarity.find(rarity->second);
  // A missing price row or rarity row is answered like a reached maximum, since there is no next
  // step to offer.
  if (row == conditions.end() || max == rules.skillLimitBreakMaxOfRarity.end() || limitBreak >= max->second)
    return ApiAnswer::Error(1, kSkillCodeLimitBreakAlreadyMax);
  // A skill has to reach the level cap of its present limit break before the next one opens.
  if (JsonInt(kept, SkillField(no, "Level").c_str(), 0) < SkillLevelCap(rules, limitBreak))
    return ApiAnswer::Error(1, kSkillCodeLevelNotYetMax);
  const SkillPairs now = SkillPairsOf(call.body, "NowUnitSkillLimitBreakMaterialList", "UnitSkillLimitBreakMaterialId");
  const SkillPairs use = SkillPairsOf(call.body, "UseUnitSkillLimitBreakMaterialList", "UnitSkillLimitBreakMaterialId");
  // Must come before the matching below, which looks at the first entry for an id and then
  // compares list sizes.
  if (SkillIdsRepeat(use)) return ApiAnswer::Error(1, kSkillCodeUseIdDuplicate);
  SkillPairs needed;
  for (const auto& [id, count] : row->second.materials)
    if (id != 0 && count > 0) needed.emplace_back(id, count);
  // Counts must be equal, not just sufficient: a step that needs 3 refuses both 2 and 4.
  for (const auto& [id, count] : needed) {
    auto sent = std::find_if(use.begin(), use.end(), [id = id](const auto& u) { return u.first == id; });
    if (sent == use.end()) return ApiAnswer::Error(1, kSkillCodeConditionMaterialMissing);
    if (sent->second != count) return ApiAnswer::Error(1, kSkillCodeConditionCountIncorrect);
  }
  // The needed materials have been found by now, so with distinct ids a different size means
  // something extra was sent. Needing 10 and 20 but receiving 10, 20 and 30 ends here.
  if (use.size() != needed.size()) return ApiAnswer::Error(1, kSkillCodeConditionRemnant);
  // A step that costs just money has an empty use list, which SkillMaterialRefusal would refuse.
  // Ids were already matched to the price row, so the known test accepts them all.
  if (!needed.empty())
    if (const int32_t code = SkillMaterialRefusal(now, use, player.skillLimitBreakMaterials, [](int64_t) { return true; }))
      return ApiAnswer::Error(1, code);
  if (JsonInt(call.body, "NowMoney", -1) != player.money) return ApiAnswer::Error(1, kSkillCodeNowMoneyIncorrect);
  const int64_t cost = row->second.money;
  if (JsonInt(call.body, "UseMoney", -1) != cost) return ApiAnswer::Error(1, kSkillCodeUseMoneyIncorrect);
  if (player.money < cost) return ApiAnswer::Error(1, kSkillCodeMoneyShort);

  json::object after = kept;
  // Level and experience stay as they are; the higher limit break changes the cap that
  // SkillUpgrade looks up next time.
  after[breakKey] = limitBreak + 1;
  for (const auto& [id, count] : use) player.skillLimitBreakMaterials[id] -= count;
  player.money -= cost;
  player.units[JsonInt(after, "UnitId", 0)] = after;
  ApiAnswer answer = ApiAnswer::Ok(json::object{
      {"BeforeBaseUnit", kept}, {"SkillNo", no}, {"AfterBaseUnit", after}, {"UseMoney", cost}, {"LastMoney", player.money}});
  answer.setInfo = json::object{{"PlayerInfo", json::object{{"Money", player.money}}},
                                {"UnitList", json::array{after}},
                                {"UnitSkillLimitBreakMaterialList",
                                 SkillMaterialList(player.skillLimitBreakMaterials, use, "UnitSkillLimitBreakMaterialId")}};
  SkillPrintUnit(call, after, no, player.money);
  return answer;
}

// Columns are numbered from 1 and the array from 0, so count1 belongs to materials[0]. If two rows
// share a skill and limit break, the later one stands.
void SkillReadConditions(const std::string& root, const char* table, std::map<std::pair<int64_t, int64_t>, SkillCondition>& out) {
  for (const auto& row : ReadMasterTable(root, table)) {
    SkillCondition c;
    for (int i = 0; i < 3; ++i)
      c.materials[static_cast<size_t>(i)] = {MasterNum(row, "unit_skill_limit_break_material_id" + std::to_string(i + 1)),
                                             MasterNum(row, "count" + std::to_string(i + 1))};
    c.money = MasterNum(row, "money");
    out[{MasterNum(row, "skill_id"), MasterNum(row, "limit_break")}] = c;
  }
}

// Runs at installation, so a change to the tables afterwards is not seen by handlers already
// installed.
std::shared_ptr<SkillRules> SkillReadRules(const std::string& root) {
  auto rules = std::make_shared<SkillRules>();
  for (const auto& row : ReadMasterTable(root, "master_unit")) {
    const int64_t unit = MasterNum(row, "unit_id");
    rules->rarityOfUnit[unit] = MasterNum(row, "rarity");
    rules->characterOfUnit[unit] = MasterNum(row, "character_id");
    auto& skills = rules->skillsOfUnit[unit];
    for (size_t i = 0; i < 5; ++i) skills[i] = MasterNum(row, "skill_" + std::to_string(i + 1));
  }
  for (const auto& row : ReadMasterTable(root, "master_unit_rarity"))
    rules->skillLimitBreakMaxOfRarity[MasterNum(row, "rarity")] = MasterNum(row, "skill_limit_break_max");
  for (const auto& row : ReadMasterTable(root, "master_unit_skill_level"))
    rules->expMaxOfLevel[MasterNum(row, "level")] = MasterNum(row, "exp_max");
  for (const auto& row : ReadMasterTable(root, "master_unit_skill_limit_break"))
    rules->levelMaxOfLimitBreak[MasterNum(row, "limit_break")] = MasterNum(row, "level_max");
  for (const auto& row : ReadMasterTable(root, "master_unit_skill_upgrade_material"))
    rules->upgradeMaterials[MasterNum(row, "unit_skill_upgrade_material_id")] = {MasterNum(row, "exp"), MasterNum(row, "money")};
  for (const auto& row : ReadMasterTable(root, "master_character")) {
    // A missing column and an unreadable date both become "none", which CharacterRelease treats as
    // not open.
    auto open = row.find("friendship_open_date");
    rules->friendshipOpen[MasterNum(row, "character_id")] = open == row.end() ? std::nullopt : CharacterOpenSeconds(open->second);
  }
  for (const auto& row : ReadMasterTable(root, "master_character_voice"))
    rules->characterOfVoice[MasterNum(row, "id")] = MasterNum(row, "character_id");
  SkillReadConditions(root, "master_skill_active_limit_break_conditions", rules->activeConditions);
  SkillReadConditions(root, "master_skill_passive_limit_break_conditions", rules->passiveConditions);
  rules->login = ReadRootLogin(root);
  return rules;
}

constexpr int32_t kCharacterCodeNoCharacter = 3500;
constexpr int32_t kCharacterCodeVoiceOfAnother = 3501;
// The game's clock runs nine hours ahead of UTC.
constexpr int64_t kCharacterZoneSeconds = 9 * 3600;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t CharacterDaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // The year is counted from March, so January and February belong to the year before and the leap
  // day falls at the very end.
  y -= m <= 2 ? 1 : 0;
  // Division in C++ rounds toward zero; the shift by 399 makes it round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of that year with 1 March as 0. For 1 January the month term is 10, so (1530 + 2) / 5
  // gives 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days. For 1970-01-01 era is 4 and doe is 135080, so 584388 + 135080 -
  // 719468 gives 0.
  return era * 146097 + doe - 719468;
}

// Unix seconds of an open date: a number as it stands, or "yyyy/MM/dd HH:mm[:ss]" (or with '-')
// in the game's time zone; none for an empty or unreadable text (never open).
std::optional<int64_t> CharacterOpenSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    try {
      // A run of digits too long for 64 bits makes stoll throw, and the date then counts as
      // unreadable.
      return std::stoll(text);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  char a = 0, b = 0;
  // Seconds are optional, so 7 or 8 conversions are accepted. "2024/01/02 03:04" yields 7 and
  // leaves `sec` at 0.
  const int n = std::sscanf(text.c_str(), "%d%c%d%c%d %d:%d:%d", &y, &a, &mo, &b, &d, &h, &mi, &sec);
  if (n < 7 || a != b || (a != '/' && a != '-') || mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
  // The text is local time, so the zone is subtracted to reach UTC: "1970/01/01 09:00" gives 32400
  // - 32400 = 0.
  return CharacterDaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + sec - kCharacterZoneSeconds;
}

std::string CharacterIdText(const std::vector<int64_t>& ids) {
  std::string out;
  for (int64_t id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
  return out.empty() ? "-" : out;
}

// Grants the characters of the units held whose open time has come. Each new one is stored at
// once, so a second unit of the same character finds it present and adds nothing.
ApiAnswer CharacterRelease(const ApiCall& call, PlayerRecord& player, const SkillRules& rules) {
  json::array added;
  for (const auto& [unitId, unit] : player.units) {
    auto character = rules.characterOfUnit.find(unitId);
    if (character == rules.characterOfUnit.end() || character->second == 0 || player.characters.count(character->second))
      continue;
    auto open = rules.friendshipOpen.find(character->second);
    // The character opens at the exact second: an open time equal to the server time is released.
    if (open == rules.friendshipOpen.end() || !open->second || *open->second > call.serverTime) continue;
    json::object info = NewCharacterRecord(character->second);
    player.characters[character->second] = info;
    added.push_back(info);
    if (call.server)
      call.server->PrintState("character", {{"Id", std::to_string(character->second)}, {"Level", "1"}, {"Point", "0"}});
  }
  ApiAnswer answer = ApiAnswer::Ok();
  // With nothing new the answer is still a success, just without a CharacterList.
  if (!added.empty()) answer.setInfo = json::object{{"CharacterList", added}};
  return answer;
}

// The rules are not needed here, but the parameter stays because SkillHandler takes one function
// type for all answers.
ApiAnswer CharacterVoiceList(const ApiCall& call, PlayerRecord& player, const SkillRules&) {
  const int64_t character = JsonInt(call.body, "CharacterId", -1);
  if (!player.characters.count(character)) return ApiAnswer::Error(1, kCharacterCodeNoCharacter);
  json::array ids;
  // Indexing creates an empty list for a character with no voices heard yet, so the answer is an
  // empty array and not an error.
  for (int64_t id : player.heardVoices[character]) ids.push_back(id);
  return ApiAnswer::Ok(json::object{{"VoiceIdList", ids}});
}

ApiAnswer CharacterVoiceRegister(const ApiCall& call, PlayerRecord& player, const SkillRules& rules) {
  const int64_t character = JsonInt(call.body, "CharacterId", -1);
  if (!player.characters.count(character)) return ApiAnswer::Error(1, kCharacterCodeNoCharacter);
  std::vector<int64_t> sent;
  // An entry that is not an integer is turned into -1 rather than skipped, so it goes through the
  // ownership check like the others.
  if (const auto* list = call.body.if_contains("ReadVoiceIdList"); list && list->is_array())
    for (const auto& v : list->as_array()) sent.push_back(v.is_int64() ? v.as_int64() : -1);
  // The whole list is checked before anything is stored, so one voice of another character refuses
  // the request without registering the rest.
  for (int64_t id : sent) {
    auto owner = rules.characterOfVoice.find(id);
    if (owner == rules.characterOfVoice.end() || owner->second != character)
      return ApiAnswer::Error(1, kCharacterCodeVoiceOfAnother);
  }
  // Keeps the order of first hearing and drops repeats, also those within one request: 5 already
  // heard and 7, 5, 7 sent leaves 5, 7.
  auto& heard = player.heardVoices[character];
  for (int64_t id : sent)
    if (std::find(heard.begin(), heard.end(), id) == heard.end()) heard.push_back(id);
  if (call.server) call.server->PrintState("character", {{"Id", std::to_string(character)}, {"Heard", CharacterIdText(heard)}});
  return ApiAnswer::Ok();
}

ApiHandler SkillHandler(ApiHandler decoded, std::shared_ptr<EndpointAnswerState> state, std::shared_ptr<const SkillRules> rules,
                        ApiAnswer (*answer)(const ApiCall&, PlayerRecord&, const SkillRules&)) {
  // The shared pointers are captured by value, so the state and rules live as long as the handler
  // is registered.
  return [decoded, state, rules, answer](const ApiCall& call) {
    // The earlier handler runs first. If it reports a body error or sets an HTTP status, or the
    // call has no session, its answer goes out unchanged; otherwise it is replaced by the one from
    // `answer`.
    ApiAnswer checked = decoded ? decoded(call) : ApiAnswer::Ok();
    if (!checked.bodyError.empty() || checked.httpStatus != 0 || !call.session) return checked;
    auto player = state->players.Of(call.session->playerCode);
    // Held until the answer is built, so checks and writes form one step for requests of the same
    // player. The answer functions do not lock and must not be called without it.
    std::lock_guard<std::mutex> lock(player->mutex);
    SkillTakeLogin(*player, *rules);
    return answer(call, *player, *rules);
  };
}

// Lists the whole stock, including materials at 0, where SkillMaterialList lists just the ones a
// request used.
json::array SkillHeldList(const std::map<int64_t, int64_t>& held, const char* idKey) {
  json::array out;
  for (const auto& [id, count] : held) out.push_back(json::object{{idKey, id}, {"Count", count}});
  return out;
}

}  // namespace

// Each path's present handler is fetched and wrapped, so this has to run after those handlers are
// registered; calling it twice would wrap the wrappers.
void InstallCharacterAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  std::shared_ptr<const SkillRules> rules = SkillReadRules(server.Options().root);
  server.Handle("/unit/skillupgrade", SkillHandler(server.Handler("/unit/skillupgrade"), state, rules, &SkillUpgrade));
  server.Handle("/unit/skilllimitbreak", SkillHandler(server.Handler("/unit/skilllimitbreak"), state, rules, &SkillLimitBreak));

  server.Handle("/character/release", SkillHandler(server.Handler("/character/release"), state, rules, &CharacterRelease));
  server.Handle("/treasurehouse/voice/list",
                SkillHandler(server.Handler("/treasurehouse/voice/list"), state, rules, &CharacterVoiceList));
  server.Handle("/treasurehouse/voice/register",
                SkillHandler(server.Handler("/treasurehouse/voice/register"), state, rules, &CharacterVoiceRegister));

  // Later logins hand out the kept units, skill materials and characters.
  ApiHandler login = server.Handler("/manage/login");
  // The original login answers first. An answer that is not an object, has an HTTP status set or
  // names no player is passed on untouched.
  server.Handle("/manage/login", [login, state, rules](const ApiCall& call) {
    ApiAnswer answer = login(call);
    auto* r = answer.response.if_object();
    if (!r || answer.httpStatus != 0) return answer;
    const auto* code = r->if_contains("PlayerCode");
    if (!code || !code->is_string() || code->as_string().empty()) return answer;
    auto player = state->players.Of(std::string(code->as_string()));
    std::lock_guard<std::mutex> lock(player->mutex);
    SkillTakeLogin(*player, *rules);
    // The kept holdings replace the login's values (nothing is added for what the player lacks).
    json::object& info =
        (*r)["PlayerInfo"].is_object() ? (*r)["PlayerInfo"].as_object() : ((*r)["PlayerInfo"] = json::object()).as_object();
    // Written before the lists are added: inserting keys into a boost::json object can move its
    // values and would leave `info` pointing at the old place.
    info["Money"] = player->money;
    // An empty holding leaves the login's own list in place instead of replacing it with an empty
    // one.
    if (!player->units.empty()) {
      json::array list;
      // Sent in the same normal form that SkillUnitRefusal compares with, so a client that echoes
      // the record back as BaseUnit matches.
      for (const auto& [id, unit] : player->units) list.push_back(SkillUnitRecord(unit));
      (*r)["UnitList"] = list;
    }
    if (!player->skillUpgradeMaterials.empty())
      (*r)["UnitSkillUpgradeMaterialList"] = SkillHeldList(player->skillUpgradeMaterials, "UnitSkillUpgradeMaterialId");
    if (!player->skillLimitBreakMaterials.empty())
      (*r)["UnitSkillLimitBreakMaterialList"] = SkillHeldList(player->skillLimitBreakMaterials, "UnitSkillLimitBreakMaterialId");
    if (!player->characters.empty()) {
      json::array characters;
      for (const auto& [id, info] : player->characters) characters.push_back(info);
      (*r)["CharacterList"] = characters;
    }
    return answer;
  });
}

}  // namespace Ludra::testserver
