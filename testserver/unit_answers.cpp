/*
 * Answers unit upgrade and limit-break requests out of each player's kept record, and makes the
 * login hand out that same record. Installing reads the master rows once into a shared rule set,
 * then wraps the handlers already registered on the server: the wrapped handler answers first, and
 * its answer is reworked under the lock of the player's record. Both unit answers run all their
 * checks before the first change, so a refusal leaves units, stock and gold as they were. The
 * changed record then feeds the response, the SetInfo lists and the printed state line.
 */
#include "testserver/unit_answers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// Refusal codes, given to the client through ApiAnswer::Error. None of them is 0, because
// UnitAnswerBaseRefusal uses 0 for a pass.
enum UnitAnswerCode : int32_t {
  kBaseUnitNotFound = 900,
  kNowMaterialIdDuplicate = 901,
  kUseMaterialIdDuplicate = 902,
  kUseMaterialIdNotIncludeNowMaterialId = 903,
  kNowMaterialNotFound = 904,
  kNowMaterialCountIncorrect = 905,
  kMaterialCountShort = 906,
  kBaseUnitInfoIncorrect = 907,
  kNowMoneyIncorrect = 908,
  kUseMoneyIncorrect = 909,
  kUnitLevelAlreadyMax = 910,
  kNowMaterialRemnant = 911,
  kMaterialAndCrystalEmpty = 912,
  kMaterialAndCrystalOverlap = 913,
  kLimitBreakAlreadyMax = 914,
  kUnitLevelNotYetMax = 915,
  kConditionsMaterialIdNotEnough = 916,
  kConditionsMaterialCountIncorrect = 917,
  kConditionsMaterialRemnant = 918,
  kCrystalIncorrectRarity = 919,
  kCrystalIncorrectAmount = 920,
};

using Key2 = std::pair<int64_t, int64_t>;

// Filled while installing and then only read by the answers, which share one instance. The lookups
// give 0 or null for a missing row instead of failing, and the answers rely on that to end in a
// refusal.
struct UnitAnswerRules {
  std::map<int64_t, MasterRow> units;                        // by unit_id
  std::map<int64_t, MasterRow> rarities;                     // by rarity
  std::map<Key2, int64_t> expMax;                            // (rarity, level) -> exp_max
  std::map<Key2, MasterRow> rarityLimitBreak;                // (rarity, limit_break)
  std::map<std::pair<Key2, int64_t>, MasterRow> conditions;  // ((rarity, type), limit_break)
  std::map<int64_t, MasterRow> upgradeMaterials;             // by unit_upgrade_material_id
  // Source of the starting holdings and of the PlayerInfo fields other than the gold.
  json::object login;

  int64_t Rarity(int64_t unitId) const {
    auto u = units.find(unitId);
    return u == units.end() ? 0 : MasterNum(u->second, "rarity");
  }
  int64_t Type(int64_t unitId) const {
    auto u = units.find(unitId);
    return u == units.end() ? 0 : MasterNum(u->second, "type");
  }
  const MasterRow* RarityLimitBreak(int64_t rarity, int64_t limitBreak) const {
    auto r = rarityLimitBreak.find({rarity, limitBreak});
    return r == rarityLimitBreak.end() ? nullptr : &r->second;
  }
  // The cap depends on the limit break as well as the rarity, so a limit break raises it by moving
  // the unit to another row. Without a row the cap is 0, and an upgrade is then refused as already
  // at the cap.
  int64_t LevelMax(int64_t rarity, int64_t limitBreak) const {
    const MasterRow* r = RarityLimitBreak(rarity, limitBreak);
    return r ? MasterNum(*r, "level_max") : 0;
  }
  // A rarity without a row gives 0, so even a unit at limit break 0 counts as finished.
  int64_t LimitBreakMax(int64_t rarity) const {
    auto r = rarities.find(rarity);
    return r == rarities.end() ? 0 : MasterNum(r->second, "limit_break_max");
  }
  int64_t Crystal(int64_t rarity) const {
    auto r = rarities.find(rarity);
    return r == rarities.end() ? 0 : MasterNum(r->second, "use_unit_limit_break_crystal_id");
  }
};

// One list of {id, Count} records as (id, count) pairs in list order.
std::vector<Key2> UnitAnswerPairs(const json::object& body, const char* list, const char* idKey) {
  // Repeated ids are kept as separate pairs; merging them here would hide them from
  // UnitAnswerHasDuplicate.
  std::vector<Key2> out;
  const auto* v = body.if_contains(list);
  // A missing list reads the same as an empty one, so the callers' own checks decide whether that
  // is acceptable.
  if (!v || !v->is_array()) return out;
  for (const auto& e : v->as_array())
    if (e.is_object()) out.emplace_back(JsonInt(e.as_object(), idKey), JsonInt(e.as_object(), "Count"));
  return out;
}

// Only the id counts: (7, 1) and (7, 3) are a duplicate although the counts differ.
bool UnitAnswerHasDuplicate(const std::vector<Key2>& pairs) {
  std::set<int64_t> seen;
  for (const auto& p : pairs)
    if (!seen.insert(p.first).second) return true;
  return false;
}

// The pointer leads into the record itself, so writing through it changes the kept unit. Use it
// only while the record's mutex is held.
json::object* UnitAnswerFindUnit(PlayerRecord& r, int64_t unitId) {
  auto u = r.units.find(unitId);
  return u == r.units.end() ? nullptr : &u->second;
}

// Lists the entire stock in ascending id order. A material used up stays in the map and goes out
// with Count 0, which tells the client that none is left.
json::array UnitAnswerStockList(const std::map<int64_t, int64_t>& stock, const char* idKey) {
  json::array a;
  for (const auto& [id, count] : stock) a.push_back(json::object{{idKey, id}, {"Count", count}});
  return a;
}

// The whole player info as the login handed it out, with the gold kept now: a record holding
// only the gold would clear the others on the client.
json::object UnitAnswerPlayerInfo(const UnitAnswerRules& rules, const PlayerRecord& r) {
  json::object info;
  // Works on a copy, since the login object is shared by all players.
  if (const auto* i = rules.login.if_contains("PlayerInfo"); i && i->is_object()) info = i->as_object();
  info["Money"] = r.money;
  return info;
}

// The base unit's checks shared by both answers (900, 907, 908); 0 when they pass.
int32_t UnitAnswerBaseRefusal(const json::object& body, PlayerRecord& r, json::object*& unit) {
  // Sets `unit` as soon as the base unit is found, so after a 907 or 908 it is not null; callers
  // go by the returned code.
  const auto* base = body.if_contains("BaseUnit");
  unit = base && base->is_object() ? UnitAnswerFindUnit(r, JsonInt(base->as_object(), "UnitId")) : nullptr;
  if (!unit) return kBaseUnitNotFound;
  // The client predicts the result from these three values, so a difference means it would start
  // from another state than the server.
  for (const char* key : {"Level", "Exp", "LimitBreak"})
    if (JsonInt(base->as_object(), key) != JsonInt(*unit, key)) return kBaseUnitInfoIncorrect;
  // The fallback of -1 keeps a request without NowMoney from matching a player who holds 0 gold.
  if (JsonInt(body, "NowMoney", -1) != r.money) return kNowMoneyIncorrect;
  return 0;
}

void UnitAnswerPrint(const ApiCall& call, const PlayerRecord& r, const std::string& action, const json::object& unit,
                     const std::vector<std::pair<std::string, std::string>>& stock) {
  if (!call.server) return;
  std::vector<std::pair<std::string, std::string>> keys{{"Action", action},
                                                        {"Unit", std::to_string(JsonInt(unit, "UnitId"))},
                                                        {"Level", std::to_string(JsonInt(unit, "Level"))},
                                                        {"Exp", std::to_string(JsonInt(unit, "Exp"))},
                                                        {"LimitBreak", std::to_string(JsonInt(unit, "LimitBreak"))}};
  keys.insert(keys.end(), stock.begin(), stock.end());
  keys.emplace_back("Money", std::to_string(r.money));
  call.server->PrintState("unit", keys);
}

// `status` is the grade already drawn for this call, and `answer` is the wrapped handler's answer,
// of which only the response and SetInfo are replaced here.
ApiAnswer UnitUpgradeAnswer(const ApiCall& call, PlayerRecord& r, ApiAnswer& answer, const UnitAnswerRules& rules,
                            int32_t status) {
  const json::object& body = call.body;
  json::object* unit = nullptr;
  const auto now = UnitAnswerPairs(body, "NowUnitUpgradeMaterialList", "UnitUpgradeMaterialId");
  const auto use = UnitAnswerPairs(body, "UseUnitUpgradeMaterialList", "UnitUpgradeMaterialId");
  {
    // Looks only for the unit's presence, so that 900 comes ahead of the material codes. The full
    // base check has to wait until after them, because 907 and 908 rank behind 906.
    const auto* base = body.if_contains("BaseUnit");
    if (!base || !base->is_object() || !UnitAnswerFindUnit(r, JsonInt(base->as_object(), "UnitId")))
      return ApiAnswer::Error(1, kBaseUnitNotFound);
  }
  if (UnitAnswerHasDuplicate(now)) return ApiAnswer::Error(1, kNowMaterialIdDuplicate);
  if (UnitAnswerHasDuplicate(use)) return ApiAnswer::Error(1, kUseMaterialIdDuplicate);
  // The pointer leads into `now` and serves only as a found-or-not test.
  auto nowCount = [&](int64_t id) -> const Key2* {
    for (const auto& p : now)
      if (p.first == id) return &p;
    return nullptr;
  };
  for (const auto& [id, count] : use)
    if (!nowCount(id)) return ApiAnswer::Error(1, kUseMaterialIdNotIncludeNowMaterialId);
  // Each now id must have both a stock entry and a master row. As the used ids are a subset of the
  // now ids, this is what keeps the at() calls further down from throwing.
  for (const auto& [id, count] : now)
    if (!r.unitUpgradeMaterials.count(id) || !rules.upgradeMaterials.count(id)) return ApiAnswer::Error(1, kNowMaterialNotFound);
  for (const auto& [id, count] : now)
    if (r.unitUpgradeMaterials.at(id) != count) return ApiAnswer::Error(1, kNowMaterialCountIncorrect);
  // With duplicates already refused, checking each entry alone is enough to keep the stock from
  // going below 0.
  for (const auto& [id, count] : use)
    if (count < 1 || count > r.unitUpgradeMaterials.at(id)) return ApiAnswer::Error(1, kMaterialCountShort);
  if (int32_t refusal = UnitAnswerBaseRefusal(body, r, unit)) return ApiAnswer::Error(1, refusal);
  int64_t gold = 0, baseExp = 0;
  // Two of a material with money 100 and exp 50 plus one with money 300 and exp 200 cost 500 gold
  // and give a baseExp of 300.
  for (const auto& [id, count] : use) {
    gold += count * MasterNum(rules.upgradeMaterials.at(id), "money");
    baseExp += count * MasterNum(rules.upgradeMaterials.at(id), "exp");
  }
  // The client's price must match exactly, not merely be affordable.
  if (JsonInt(body, "UseMoney", -1) != gold || gold > r.money) return ApiAnswer::Error(1, kUseMoneyIncorrect);
  const int64_t unitId = JsonInt(*unit, "UnitId"), rarity = rules.Rarity(unitId);
  const int64_t cap = rules.LevelMax(rarity, JsonInt(*unit, "LimitBreak"));
  const int64_t level0 = JsonInt(*unit, "Level", 1);
  if (level0 >= cap) return ApiAnswer::Error(1, kUnitLevelAlreadyMax);
  // The used ids were found in the now list earlier; this is the other direction, so both lists
  // must name the same ids.
  for (const auto& [id, count] : now) {
    const bool used = std::any_of(use.begin(), use.end(), [id = id](const Key2& p) { return p.first == id; });
    if (!used) return ApiAnswer::Error(1, kNowMaterialRemnant);
  }

  // Copied before any change, for BeforeBaseUnit. No refusal may follow from here on, as nothing
  // would undo the changes.
  const json::object before = *unit;
  const int64_t upExp = UnitUpgradeGradedExp(baseExp, status);
  int64_t level = level0, exp = JsonInt(*unit, "Exp") + upExp;
  // The exp is counted within the current level, and each step pays that level's exp_max. With 100
  // for level 1 and 150 for level 2, 180 exp at level 1 ends at level 2 with 80 left; exactly 100
  // reaches level 2 with 0. A missing row or an exp_max of 0 or less ends the climb, so no level
  // is gained for free.
  while (level < cap) {
    auto row = rules.expMax.find({rarity, level});
    if (row == rules.expMax.end() || row->second <= 0 || exp < row->second) break;
    exp -= row->second;
    ++level;
  }
  // Whatever exceeds the cap is lost. With a cap of 3 in the same example, 260 exp reaches level 3
  // and the remaining 10 is dropped.
  if (level >= cap) exp = 0;  // the cap holds no experience
  (*unit)["Level"] = level;
  (*unit)["Exp"] = exp;
  std::vector<std::pair<std::string, std::string>> stock;
  json::array changed;
  for (const auto& [id, count] : use) {
    r.unitUpgradeMaterials[id] -= count;
    stock.emplace_back("Material" + std::to_string(id), std::to_string(r.unitUpgradeMaterials[id]));
  }
  r.money -= gold;
  answer.response =
      json::object{{"BeforeBaseUnit", before}, {"AfterBaseUnit", *unit}, {"SuccessStatus", status}, {"BaseExp", baseExp},
                   {"UpExp", upExp},           {"UseMoney", gold},       {"LastMoney", r.money}};
  // UnitList carries just the changed unit, while the material list carries the whole stock,
  // including materials not touched.
  answer.setInfo =
      json::object{{"PlayerInfo", UnitAnswerPlayerInfo(rules, r)},
                   {"UnitList", json::array{*unit}},
                   {"UnitUpgradeMaterialList", UnitAnswerStockList(r.unitUpgradeMaterials, "UnitUpgradeMaterialId")}};
  UnitAnswerPrint(call, r, "upgrade", *unit, stock);
  return answer;
}

// The base unit's full check comes first here, unlike in the upgrade, so 907 and 908 win over any
// complaint about materials.
ApiAnswer UnitLimitBreakAnswer(const ApiCall& call, PlayerRecord& r, ApiAnswer& answer, const UnitAnswerRules& rules) {
  const json::object& body = call.body;
  json::object* unit = nullptr;
  if (int32_t refusal = UnitAnswerBaseRefusal(body, r, unit)) return ApiAnswer::Error(1, refusal);
  const auto materials = UnitAnswerPairs(body, "UseUnitLimitBreakMaterialList", "UnitLimitBreakMaterialId");
  const auto crystals = UnitAnswerPairs(body, "UseUnitLimitBreakCrystalList", "UnitLimitBreakCrystalId");
  if (materials.empty() && crystals.empty()) return ApiAnswer::Error(1, kMaterialAndCrystalEmpty);
  if (!materials.empty() && !crystals.empty()) return ApiAnswer::Error(1, kMaterialAndCrystalOverlap);
  const int64_t unitId = JsonInt(*unit, "UnitId"), rarity = rules.Rarity(unitId);
  const int64_t limitBreak = JsonInt(*unit, "LimitBreak");
  // Must precede the level check: at the last limit break the unit gets 914 whatever its level.
  if (limitBreak >= rules.LimitBreakMax(rarity)) return ApiAnswer::Error(1, kLimitBreakAlreadyMax);
  if (JsonInt(*unit, "Level", 1) < rules.LevelMax(rarity, limitBreak)) return ApiAnswer::Error(1, kUnitLevelNotYetMax);
  if (!materials.empty()) {
    // The row is chosen by the limit break the unit has now, not the one it will reach. A unit of
    // rarity 4 and type 2 at limit break 0 looks up {{4, 2}, 0}.
    auto row = rules.conditions.find({{rarity, rules.Type(unitId)}, limitBreak});
    std::vector<Key2> needed;
    if (row != rules.conditions.end())
      for (int i = 1; i <= 3; ++i) {
        // A row has three numbered slots, and an id of 0 marks an unused one. Without a row
        // nothing is needed, so any material sent ends in 918.
        const int64_t id = MasterNum(row->second, "unit_limit_break_material_id" + std::to_string(i));
        if (id != 0) needed.emplace_back(id, MasterNum(row->second, "count" + std::to_string(i)));
      }
    // Takes the row's slots in order, so the first slot that fails decides between 916 and 917.
    for (const auto& [id, count] : needed) {
      auto sent = std::find_if(materials.begin(), materials.end(), [id = id](const Key2& p) { return p.first == id; });
      if (sent == materials.end()) return ApiAnswer::Error(1, kConditionsMaterialIdNotEnough);
      if (sent->second != count) return ApiAnswer::Error(1, kConditionsMaterialCountIncorrect);
    }
    // The needed ids are known to be present by now, so a larger list means extras: a row asking
    // for two materials with three sent is refused.
    if (materials.size() != needed.size() || UnitAnswerHasDuplicate(materials))
      return ApiAnswer::Error(1, kConditionsMaterialRemnant);
    // The sent counts already equal the row's, so this compares the stock with the real price.
    for (const auto& [id, count] : materials) {
      auto held = r.unitLimitBreakMaterials.find(id);
      if (held == r.unitLimitBreakMaterials.end() || held->second < count) return ApiAnswer::Error(1, kMaterialCountShort);
    }
  } else {
    // One entry only, so a second crystal record is refused with the rarity code even if the first
    // is right.
    if (crystals.size() != 1 || crystals[0].first != rules.Crystal(rarity)) return ApiAnswer::Error(1, kCrystalIncorrectRarity);
    if (crystals[0].second != 1) return ApiAnswer::Error(1, kCrystalIncorrectAmount);
    auto held = r.unitLimitBreakCrystals.find(crystals[0].first);
    if (held == r.unitLimitBreakCrystals.end() || held->second < 1) return ApiAnswer::Error(1, kMaterialCountShort);
  }
  // The money also comes from the row of the current limit break. Without a row the price is 0,
  // and UseMoney must then be 0 too.
  const MasterRow* price = rules.RarityLimitBreak(rarity, limitBreak);
  const int64_t gold = price ? MasterNum(*price, "limit_break_money") : 0;
  if (JsonInt(body, "UseMoney", -1) != gold || gold > r.money) return ApiAnswer::Error(1, kUseMoneyIncorrect);

  // Level and Exp stay as they are; only LimitBreak rises, and later upgrades read their cap from
  // the new row.
  const json::object before = *unit;
  (*unit)["LimitBreak"] = limitBreak + 1;
  std::vector<std::pair<std::string, std::string>> stock;
  // One of the two lists is empty after the 912 and 913 checks, so only one of these loops does
  // anything.
  for (const auto& [id, count] : materials) {
    r.unitLimitBreakMaterials[id] -= count;
    stock.emplace_back("Material" + std::to_string(id), std::to_string(r.unitLimitBreakMaterials[id]));
  }
  for (const auto& [id, count] : crystals) {
    r.unitLimitBreakCrystals[id] -= count;
    stock.emplace_back("Crystal" + std::to_string(id), std::to_string(r.unitLimitBreakCrystals[id]));
  }
  r.money -= gold;
  answer.response =
      json::object{{"BeforeBaseUnit", before}, {"AfterBaseUnit", *unit}, {"UseMoney", gold}, {"LastMoney", r.money}};
  answer.setInfo =
      json::object{{"PlayerInfo", UnitAnswerPlayerInfo(rules, r)},
                   {"UnitList", json::array{*unit}},
                   {"UnitLimitBreakMaterialList", UnitAnswerStockList(r.unitLimitBreakMaterials, "UnitLimitBreakMaterialId")},
                   {"UnitLimitBreakCrystalList", UnitAnswerStockList(r.unitLimitBreakCrystals, "UnitLimitBreakCrystalId")}};
  UnitAnswerPrint(call, r, "limitbreak", *unit, stock);
  return answer;
}

// The grade source of the root: fixed success without odds, else weighted draws from a
// generator seeded from the root (so a run repeats).
std::function<int32_t()> UnitAnswerGrades(const json::object& file) {
  std::vector<double> weights;
  if (const auto* odds = file.if_contains("gradeOdds"); odds && odds->is_array())
    for (const auto& w : odds->as_array())
      if (w.is_number()) weights.push_back(std::max(0.0, w.to_number<double>()));
  // Brings the list to exactly three weights: missing ones become 0 and extra ones are dropped, so
  // the sum below can index all three.
  weights.resize(3, 0.0);
  // A distribution needs a positive sum, so all-zero odds are handled like missing ones.
  if (weights[0] + weights[1] + weights[2] <= 0) return [] { return 1; };
  // Held by shared pointer because std::function copies its target: copies that owned their
  // generator would each replay the same sequence.
  auto draws = std::make_shared<std::pair<std::mt19937, std::discrete_distribution<int32_t>>>(
      std::mt19937(static_cast<uint32_t>(JsonInt(file, "seed", 1))),
      std::discrete_distribution<int32_t>(weights.begin(), weights.end()));
  // The grade source serves all players, and a player's record lock does not keep two players from
  // drawing at once.
  auto lock = std::make_shared<std::mutex>();
  return [draws, lock] {
    std::lock_guard<std::mutex> guard(*lock);
    // The distribution gives the index 0 to 2 and the grades start at 1. Odds of [70, 25, 5] give
    // grade 1 in 70 percent of draws, grade 2 in 25 and grade 3 in 5.
    return draws->second(draws->first) + 1;
  };
}

}  // namespace

int64_t UnitUpgradeGradedExp(int64_t baseExp, int32_t successStatus) {
  // ×1, ×1.5, ×2 in halves, so the rounding down is exact.
  const int64_t halves = successStatus == 3 ? 4 : successStatus == 2 ? 3 : 2;
  return baseExp * halves / 2;
}

void InstallUnitAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state,
                        std::function<int32_t()> successStatus) {
  // The handlers outlive this call, so they share ownership of the rules.
  auto rules = std::make_shared<UnitAnswerRules>();
  const std::string root = server.Options().root;
  // Rows are stored by key, so of two rows with the same key the later one stays. The tables are
  // not read again after this.
  for (MasterRow& row : ReadMasterTable(root, "master_unit")) rules->units[MasterNum(row, "unit_id")] = row;
  for (MasterRow& row : ReadMasterTable(root, "master_unit_rarity")) rules->rarities[MasterNum(row, "rarity")] = row;
  for (MasterRow& row : ReadMasterTable(root, "master_unit_rarity_level"))
    rules->expMax[{MasterNum(row, "rarity"), MasterNum(row, "level")}] = MasterNum(row, "exp_max");
  for (MasterRow& row : ReadMasterTable(root, "master_unit_rarity_limit_break"))
    rules->rarityLimitBreak[{MasterNum(row, "rarity"), MasterNum(row, "limit_break")}] = row;
  for (MasterRow& row : ReadMasterTable(root, "master_unit_limit_break_conditions"))
    rules->conditions[{{MasterNum(row, "rarity"), MasterNum(row, "type")}, MasterNum(row, "limit_break")}] = row;
  for (MasterRow& row : ReadMasterTable(root, "master_unit_upgrade_material"))
    rules->upgradeMaterials[MasterNum(row, "unit_upgrade_material_id")] = row;
  rules->login = ReadRootLogin(root);
  // A grade source given by the caller wins, and unit.json is then not read.
  if (!successStatus) successStatus = UnitAnswerGrades(ReadRootObject(root, "unit.json"));

  // Fetched before the path is handled anew, as the new handler calls the old one. The handlers to
  // be wrapped therefore have to be registered before this function runs.
  ApiHandler login = server.Handler("/manage/login");
  server.Handle("/manage/login", [login, rules, state](const ApiCall& call) {
    ApiAnswer answer = login(call);
    auto* out = answer.response.if_object();
    // Answers that carry an HTTP status, have no object or name no player pass through unchanged.
    if (!out || answer.httpStatus != 0) return answer;
    const auto* code = out->if_contains("PlayerCode");
    if (!code || !code->is_string() || code->as_string().empty()) return answer;
    auto record = state->players.Of(std::string(code->as_string()));
    // Held until the answer is built, so the gold and the lists come from one moment and cannot
    // mix with an upgrade running at the same time.
    std::lock_guard<std::mutex> lock(record->mutex);
    SeedHoldings(*record, rules->login);
    // A missing or non-object PlayerInfo is replaced by an empty object; an existing one keeps its
    // other fields.
    json::object& info =
        (*out)["PlayerInfo"].is_object() ? (*out)["PlayerInfo"].as_object() : ((*out)["PlayerInfo"] = json::object()).as_object();
    info["Money"] = record->money;  // the one kept gold, whichever answers spent it
    json::array units;
    for (const auto& [id, u] : record->units) units.push_back(u);
    (*out)["UnitList"] = std::move(units);
    (*out)["UnitUpgradeMaterialList"] = UnitAnswerStockList(record->unitUpgradeMaterials, "UnitUpgradeMaterialId");
    (*out)["UnitLimitBreakMaterialList"] = UnitAnswerStockList(record->unitLimitBreakMaterials, "UnitLimitBreakMaterialId");
    (*out)["UnitLimitBreakCrystalList"] = UnitAnswerStockList(record->unitLimitBreakCrystals, "UnitLimitBreakCrystalId");
    return answer;
  });
  // Shared wrapper of both unit paths. The outer lambda may capture by reference because it is
  // used only within this function; the inner one is stored by the server and copies what it
  // needs.
  auto handle = [&](const char* path, std::function<ApiAnswer(const ApiCall&, PlayerRecord&, ApiAnswer&)> answerOf) {
    ApiHandler sample = server.Handler(path);
    server.Handle(path, [sample, state, rules, answerOf](const ApiCall& call) {
      ApiAnswer a = sample(call);
      // Without a session there is no player whose record could be used, so the wrapped handler's
      // answer stands, as it does for errors.
      if (!a.bodyError.empty() || a.httpStatus != 0 || !call.session) return a;
      auto record = state->players.Of(call.session->playerCode);
      // Covers the checks and the spending together; otherwise two requests could both pass
      // against the same stock and spend it twice.
      std::lock_guard<std::mutex> lock(record->mutex);
      SeedHoldings(*record, rules->login);
      SeedHoldings(*record, rules->login);
      return answerOf(call, *record, a);
    });
  };
  // The grade is drawn before the checks run, so a refused upgrade also uses up a draw. A test
  // that expects a certain sequence has to count those calls too.
  handle("/unit/upgrade", [rules, successStatus](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    return UnitUpgradeAnswer(call, r, a, *rules, successStatus());
  });
  handle("/unit/limitbreak",
         [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) { return UnitLimitBreakAnswer(call, r, a, *rules); });
}

}  // namespace Ludra::testserver
