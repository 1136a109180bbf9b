/*
 * Answers the equipment calls by applying rules from the master tables to a player's record.
 * InstallEquipmentAnswers reads the tables once into one EquipmentRules, which the registered
 * handlers then share and only read. Each handler takes its input from the call body, runs its
 * refusal checks, and only then changes the record, so a refused call returns before touching
 * money, stones or pieces. After a change it fills `response` and `setInfo` from the new holdings
 * and prints a state line.
 */
#include "testserver/equipment_answers.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// Also answered for an empty material or sale list and for a base named among its own materials.
constexpr int32_t kCodeUnknownEquipment = 102;
constexpr int32_t kCodeMaxedBase = 600;
constexpr int32_t kCodeProtected = 1101;
constexpr int32_t kCodeWorn = 1102;
constexpr int32_t kCodeMoneyShort = 1103;
constexpr int32_t kCodeExtensionLimit = 1104;
constexpr int32_t kCodeStonesShort = 1303;

// Ids of master_config rows: the most slots that may ever be bought, the slots in one unit, and
// the stones one unit costs. The first bounds slots, not units.
constexpr int64_t kConfigExtendLimit = 10, kConfigExtendCount = 11, kConfigExtendPrice = 12;

using Key2 = std::pair<int64_t, int64_t>;

// Lookups over the master rows. A missing row gives 0 or nullptr instead of an error, so callers
// must read 0 as "no rule".
struct EquipmentRules {
  std::map<int64_t, MasterRow> equipment;            // by equipment_id
  std::map<Key2, MasterRow> typeRarity;              // by (type, rarity)
  // The experience needed to leave the level, not a running total from level 1.
  std::map<Key2, int64_t> expMax;                    // (rarity, level) -> exp_max
  std::map<std::pair<Key2, int64_t>, int64_t> caps;  // ((type, rarity), limit_break) -> level_max
  std::map<int64_t, int64_t> config;                 // config_id -> param
  json::object login;

  // Goes from equipment id to its type and rarity, then to the row they share. The pointer refers
  // into `typeRarity`, so it is valid only while these rules live and the map keeps that row.
  const MasterRow* TypeRarityOf(int64_t equipmentId) const {
    auto e = equipment.find(equipmentId);
    if (e == equipment.end()) return nullptr;
    auto t = typeRarity.find({MasterNum(e->second, "type"), MasterNum(e->second, "rarity")});
    return t == typeRarity.end() ? nullptr : &t->second;
  }
  int64_t Rarity(int64_t equipmentId) const {
    auto e = equipment.find(equipmentId);
    return e == equipment.end() ? 0 : MasterNum(e->second, "rarity");
  }
  // The level cap depends on the limit break as well: in the test tables, type 1 of rarity 3 stops
  // at 10 with limit break 1 and at 15 with limit break 2. A missing row gives 0, which keeps the
  // upgrade walk from starting.
  int64_t Cap(int64_t equipmentId, int64_t limitBreak) const {
    auto e = equipment.find(equipmentId);
    if (e == equipment.end()) return 0;
    auto c = caps.find({{MasterNum(e->second, "type"), MasterNum(e->second, "rarity")}, limitBreak});
    return c == caps.end() ? 0 : c->second;
  }
  int64_t LimitBreakMax(int64_t equipmentId) const {
    const MasterRow* t = TypeRarityOf(equipmentId);
    return t ? MasterNum(*t, "limit_break_max") : 0;
  }
  // The experience a piece gives as material and the gold it sells for, at its level.
  int64_t UpgradeExp(const json::object& piece) const {
    // A piece without a Level counts as level 1 and gives just the default. With 150 + 5 a level,
    // level 3 gives 150 + 5 * 2 = 160.
    const MasterRow* t = TypeRarityOf(JsonInt(piece, "EquipmentId"));
    if (!t) return 0;
    return MasterNum(*t, "upgrade_exp_default") + MasterNum(*t, "upgrade_exp_add") * (JsonInt(piece, "Level", 1) - 1);
  }
  // The first level adds nothing: with 300 + 10 a level, level 8 sells for 300 + 10 * 7 = 370. The
  // clamp keeps a level below 1 from lowering the price under the default.
  int64_t Price(const json::object& piece) const {
    const MasterRow* t = TypeRarityOf(JsonInt(piece, "EquipmentId"));
    if (!t) return 0;
    return MasterNum(*t, "price_default") + MasterNum(*t, "price_add") * std::max<int64_t>(0, JsonInt(piece, "Level", 1) - 1);
  }
  int64_t Config(int64_t id) const {
    auto c = config.find(id);
    return c == config.end() ? 0 : c->second;
  }
};

// Empty when the id is absent or not a string, so callers need no type check of their own.
std::string IdOf(const json::object& piece) {
  const auto* v = piece.if_contains("PlayerEquipmentId");
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Linear search for the first piece with this id. The pointer leads into r.equipment and must not
// be used after DeletePieces, which moves and erases elements.
json::object* FindPiece(PlayerRecord& r, const std::string& id) {
  for (auto& e : r.equipment)
    if (IdOf(e) == id) return &e;
  return nullptr;
}

// A missing key or a value that is not an array gives an empty list, and entries that are not
// strings are skipped. Order and duplicates are kept.
std::vector<std::string> TextList(const json::object& body, const char* key) {
  std::vector<std::string> out;
  const auto* v = body.if_contains(key);
  if (!v || !v->is_array()) return out;
  for (const auto& e : v->as_array())
    if (e.is_string()) out.emplace_back(e.as_string());
  return out;
}

// 0 when every piece may be used up, else the refusal's code.
int32_t RefusalOfMaterials(PlayerRecord& r, const std::vector<std::string>& ids) {
  // The first failing id in list order decides the code. For one piece, protection is tested
  // before wear, so a piece that is both protected and worn gives 1101.
  for (const auto& id : ids) {
    const json::object* piece = FindPiece(r, id);
    if (!piece) return kCodeUnknownEquipment;
    if (JsonInt(*piece, "ProtectFlg") == 1) return kCodeProtected;
    if (std::find(r.wornEquipment.begin(), r.wornEquipment.end(), id) != r.wornEquipment.end()) return kCodeWorn;
  }
  return 0;
}

// Removes the matching pieces in one pass and keeps the order of the rest. Ids the player does not
// hold are ignored, so callers check them beforehand.
void DeletePieces(PlayerRecord& r, const std::vector<std::string>& ids) {
  std::set<std::string> gone(ids.begin(), ids.end());
  r.equipment.erase(std::remove_if(r.equipment.begin(), r.equipment.end(), [&](const auto& e) { return gone.count(IdOf(e)); }),
                    r.equipment.end());
}

json::array IdArray(const std::vector<std::string>& ids) {
  json::array a;
  for (const auto& id : ids) a.emplace_back(id);
  return a;
}

json::object StonesOf(const PlayerRecord& r) { return json::object{{"Paid", r.paidStones}, {"Free", r.freeStones}}; }

// Call this after the record is changed, since stones, money and count are read from it here. The
// pairs in `more` follow the common ones, and a call without a server prints nothing.
void PrintEquipment(const ApiCall& call, const PlayerRecord& r, const std::string& action,
                    std::vector<std::pair<std::string, std::string>> more = {}) {
  if (!call.server) return;
  std::vector<std::pair<std::string, std::string>> keys{{"Action", action},
                                                        {"Free", std::to_string(r.freeStones)},
                                                        {"Paid", std::to_string(r.paidStones)},
                                                        {"Money", std::to_string(r.money)},
                                                        {"EquipmentCount", std::to_string(r.equipment.size())}};
  keys.insert(keys.end(), more.begin(), more.end());
  call.server->PrintState("equipment", keys);
}

// The aliasing shared_ptr points at `login` but shares ownership of the whole EquipmentRules, so
// the login object stays alive as long as the handler holds it, without a copy.
void HandleWithHoldings(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                        std::shared_ptr<const EquipmentRules> rules, RecordAnswer answer) {
  HandleWithRecord(server, path, std::move(state), std::shared_ptr<const json::object>(rules, &rules->login), std::move(answer));
}

}  // namespace

// `state` and `rules` are copied into each registration, not moved, because every later one needs
// them too. Passing the same state is what lets all these calls work on the same player records.
void InstallEquipmentAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state,
                             std::function<int32_t()> successStatus) {
  auto rules = std::make_shared<EquipmentRules>();
  const std::string root = server.Options().root;
  // Rows are keyed by their numeric columns, and a later row with the same key replaces an earlier
  // one.
  for (MasterRow& row : ReadMasterTable(root, "master_equipment")) rules->equipment[MasterNum(row, "equipment_id")] = row;
  for (MasterRow& row : ReadMasterTable(root, "master_equipment_type_rarity"))
    rules->typeRarity[{MasterNum(row, "type"), MasterNum(row, "rarity")}] = row;
  for (MasterRow& row : ReadMasterTable(root, "master_equipment_rarity_level"))
    rules->expMax[{MasterNum(row, "rarity"), MasterNum(row, "level")}] = MasterNum(row, "exp_max");
  for (MasterRow& row : ReadMasterTable(root, "master_equipment_type_rarity_limit_break"))
    rules->caps[{{MasterNum(row, "type"), MasterNum(row, "rarity")}, MasterNum(row, "limit_break")}] =
        MasterNum(row, "level_max");
  for (MasterRow& row : ReadMasterTable(root, "master_config"))
    rules->config[MasterNum(row, "config_id")] = MasterNum(row, "param");
  // Must be filled before the registrations below, which hand it on.
  rules->login = ReadRootLogin(root);

  // Writes the kept values over those of the login answer, so a player who logs in again sees
  // earlier sales, upgrades and purchases.
  AddToLoginAnswer(server, state, rules->login, [](PlayerRecord& record, json::object& r, json::object& info) {
    info["Money"] = record.money;
    info["EquipmentLimit"] = record.equipmentLimit;
    info["PurchaseEquipmentLimit"] = record.purchaseEquipmentLimit;
    r["StoneInfo"] = StonesOf(record);
    json::array list;
    for (const auto& e : record.equipment) list.push_back(e);
    r["EquipmentList"] = std::move(list);
  });

  HandleWithHoldings(
      server, "/equipment/upgrade", state, rules,
      [rules, successStatus](const ApiCall& call, PlayerRecord& r, ApiAnswer& answer) {
        const auto* baseId = call.body.if_contains("BasePlayerEquipmentId");
        json::object* base = baseId && baseId->is_string() ? FindPiece(r, std::string(baseId->as_string())) : nullptr;
        if (!base) return ApiAnswer::Error(1, kCodeUnknownEquipment);
        // The base must not be its own material, because DeletePieces would remove the very piece
        // being upgraded.
        const std::vector<std::string> materials = TextList(call.body, "MaterialPlayerEquipmentIdList");
        if (materials.empty() || std::find(materials.begin(), materials.end(), IdOf(*base)) != materials.end())
          return ApiAnswer::Error(1, kCodeUnknownEquipment);
        // Past this check every material id is known to be held, which is why the loop below may
        // dereference FindPiece without a null test.
        if (int32_t refusal = RefusalOfMaterials(r, materials)) return ApiAnswer::Error(1, refusal);
        const int64_t equipId = JsonInt(*base, "EquipmentId");
        const int64_t level0 = JsonInt(*base, "Level", 1), limitBreak0 = JsonInt(*base, "LimitBreak");
        const int64_t limitBreakMax = rules->LimitBreakMax(equipId);
        // The cap of the limit break before this upgrade. Limit breaks gained now raise the cap
        // only for the next upgrade.
        const int64_t cap = rules->Cap(equipId, limitBreak0);
        // Both limits must be reached. A base at its level cap can still gain limit breaks, and
        // one at its last limit break can still gain levels. A base without rules has 0 for both
        // and is refused here too.
        if (limitBreak0 >= limitBreakMax && level0 >= cap) return ApiAnswer::Error(1, kCodeMaxedBase);

        int64_t gained = 0, add = 0, cost = 0;
        for (const auto& id : materials) {
          const json::object& m = *FindPiece(r, id);
          gained += rules->UpgradeExp(m);
          // A material of the same equipment passes on its own limit break value, so one at limit
          // break 2 adds 2. Other equipment gives experience only.
          if (JsonInt(m, "EquipmentId") == equipId) add += JsonInt(m, "LimitBreak");
          // The cost is the sum over the materials, each by its own type and rarity; the base adds
          // nothing.
          if (const MasterRow* t = rules->TypeRarityOf(JsonInt(m, "EquipmentId"))) cost += MasterNum(*t, "upgrade_cost");
        }
        if (r.money < cost) return ApiAnswer::Error(1, kCodeMoneyShort);
        // Gains past the maximum are lost: from 1 with a maximum of 4, at most 3 are added. The
        // inner clamp keeps a base already above its maximum from being lowered.
        add = std::min(add, std::max<int64_t>(0, limitBreakMax - limitBreak0));
        // The walk of the client's preview, single precision included.
        int64_t exp = JsonInt(*base, "Exp") + gained, level = level0;
        // With 650 experience at level 8, cap 10 and 100 a level, this leaves 550 at level 9 and
        // 450 at level 10, then stops. The rest stays on the piece as Exp.
        while (level < cap) {
          auto row = rules->expMax.find({rules->Rarity(equipId), level});
          // A level without a positive requirement ends the walk, which also rules out a division
          // by zero.
          if (row == rules->expMax.end() || row->second <= 0) break;
          // Whole numbers above 16777216 are not all exact in a float, so an integer comparison
          // could end on another level than the client for large values.
          if (static_cast<float>(exp) / static_cast<float>(row->second) < 1.0f) break;
          exp -= row->second;
          ++level;
        }
        (*base)["Level"] = level;
        (*base)["Exp"] = exp;
        (*base)["LimitBreak"] = limitBreak0 + add;
        r.money -= cost;
        // Copied before the deletion, because erasing materials can shift the elements and leave
        // `base` pointing at another piece.
        json::object changedBase = *base;
        DeletePieces(r, materials);
        // The status is only reported. It does not change the experience, limit breaks or cost
        // worked out above.
        int32_t status = successStatus ? successStatus() : 1;
        answer.response = json::object{{"UpgradeInfo", {{"UpLevel", level - level0}, {"UpExp", gained}, {"UpLimitBreak", add}}},
                                       {"DeletedPlayerEquipmentIdList", IdArray(materials)},
                                       {"UseMoney", cost},
                                       {"SuccessStatus", status}};
        // Sends just the changed base; the removed pieces are named in
        // DeletedPlayerEquipmentIdList.
        answer.setInfo =
            json::object{{"PlayerInfo", json::object{{"Money", r.money}}}, {"EquipmentList", json::array{changedBase}}};
        PrintEquipment(call, r, "upgrade",
                       {{"Base", IdOf(changedBase)},
                        {"Level", std::to_string(level)},
                        {"LimitBreak", std::to_string(limitBreak0 + add)},
                        {"UseMoney", std::to_string(cost)}});
        return answer;
      });

  HandleWithHoldings(server, "/equipment/sell", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& answer) {
    std::vector<std::string> ids = TextList(call.body, "SellPlayerEquipmentIdList");
    // Duplicates are dropped so that a piece named twice is paid once. Sorting also means that
    // refusals are decided, and deleted ids answered, in sorted order.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.empty()) return ApiAnswer::Error(1, kCodeUnknownEquipment);
    if (int32_t refusal = RefusalOfMaterials(r, ids)) return ApiAnswer::Error(1, refusal);
    int64_t gold = 0;
    // Prices are summed before DeletePieces, while the pieces can still be found.
    for (const auto& id : ids) gold += rules->Price(*FindPiece(r, id));
    r.money += gold;
    DeletePieces(r, ids);
    answer.response = json::object{{"GetMoney", gold}, {"DeletedPlayerEquipmentIdList", IdArray(ids)}};
    answer.setInfo = json::object{{"PlayerInfo", json::object{{"Money", r.money}}}};
    PrintEquipment(call, r, "sell", {{"GetMoney", std::to_string(gold)}});
    return answer;
  });

  HandleWithHoldings(
      server, "/equipment/limit/extend", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& answer) {
        // A missing count reads as 0 and is refused below. Refusing negative counts also keeps a
        // negative price from adding stones.
        const int64_t units = JsonInt(call.body, "EquipmentLimitExtendCount", 0);
        const int64_t slots = units * rules->Config(kConfigExtendCount), price = units * rules->Config(kConfigExtendPrice);
        // The total is tested before the stones, so a request that fails both gives 1104. Reaching
        // the total exactly is allowed: 20 bought + 10 with a total of 30 passes.
        if (units <= 0 || r.purchaseEquipmentLimit + slots > rules->Config(kConfigExtendLimit))
          return ApiAnswer::Error(1, kCodeExtensionLimit);
        if (r.freeStones + r.paidStones < price) return ApiAnswer::Error(1, kCodeStonesShort);
        // Paid stones cover only what free ones cannot: a price of 100 with 30 free and 80 paid
        // takes 30 and 70. The check above ensures that paid stones do not go below 0.
        const int64_t fromFree = std::min(price, r.freeStones);
        r.freeStones -= fromFree;
        r.paidStones -= price - fromFree;
        // Both counters grow together: one tracks the bought slots against the total, the other is
        // the player's whole limit.
        r.purchaseEquipmentLimit += slots;
        r.equipmentLimit += slots;
        answer.response = json::object();
        answer.setInfo = json::object{{"PlayerInfo", json::object{{"EquipmentLimit", r.equipmentLimit},
                                                                  {"PurchaseEquipmentLimit", r.purchaseEquipmentLimit}}},
                                      {"StoneInfo", StonesOf(r)}};
        PrintEquipment(call, r, "extend",
                       {{"EquipmentLimit", std::to_string(r.equipmentLimit)},
                        {"PurchaseEquipmentLimit", std::to_string(r.purchaseEquipmentLimit)}});
        return answer;
      });

  HandleWithHoldings(server, "/equipment/protect", state, rules,
                     [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& answer) {
                       // Any requested flag other than 1, or none at all, clears the protection.
                       // Worn pieces may be changed too, since only the id is checked.
                       const auto* id = call.body.if_contains("PlayerEquipmentId");
                       json::object* piece = id && id->is_string() ? FindPiece(r, std::string(id->as_string())) : nullptr;
                       if (!piece) return ApiAnswer::Error(1, kCodeUnknownEquipment);
                       (*piece)["ProtectFlg"] = JsonInt(call.body, "ProtectFlg") == 1 ? 1 : 0;
                       answer.response = json::object();
                       answer.setInfo = json::object{{"EquipmentList", json::array{*piece}}};
                       PrintEquipment(call, r, "protect",
                                      {{"Piece", IdOf(*piece)}, {"ProtectFlg", std::to_string(JsonInt(*piece, "ProtectFlg"))}});
                       return answer;
                     });
}

}  // namespace Ludra::testserver
