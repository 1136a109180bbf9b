/*
 * Installs a test server's endpoint answers and holds the per-player bookkeeping they share. Most
 * handlers are layered: the handler currently set for a path is fetched, captured and called from
 * a new one set in its place, so the order of installation decides what wraps what. State of one
 * player lives in a `PlayerRecord`, reached through `PlayerStore::Of` and used under the record's
 * own mutex. Draws, purchases and lineup times span players and sit in one `Shared` object with a
 * separate mutex. Starting values come from the root's JSON files and are copied into a record
 * once, on its first use.
 */
#include "testserver/endpoint_answers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

namespace Ludra::testserver {

// Declares one installer function per answer group by expanding the group list. The same list is
// expanded again in `InstallEndpointAnswers` to call them, so a group added to the list needs a
// definition of its `InstallEndpointAnswers_` function or the link fails.
#define LUDRA_ANSWER_GROUP(g) void InstallEndpointAnswers_##g(LoopbackServer& server, std::vector<std::string>& paths);
LUDRA_ANSWER_GROUPS
#undef LUDRA_ANSWER_GROUP

std::string BodyKeyError(const boost::json::object& body, const std::vector<std::string>& keys) {
  // The set separates a key the type doesn't have from one that merely stands in the wrong place.
  // Position is then checked against `keys[next]`, so a gap in the middle is told as an order
  // error: with keys A, B, C a body of A, C gives "key C out of order".
  std::set<std::string> known(keys.begin(), keys.end());
  size_t next = 0;
  for (const auto& kv : body) {
    std::string key(kv.key());
    if (!known.count(key)) return "unknown key " + key;
    if (next >= keys.size() || keys[next] != key) return "key " + key + " out of order";
    ++next;
  }
  // Reached when the body is a correct prefix of the keys, so what is reported here is the first
  // key missing from the tail: A, B against A, B, C gives "missing key C".
  if (next < keys.size()) return "missing key " + keys[next];
  return "";
}

namespace {

// Puts this server's room socket address into every "WsUri" of an answer.
void SetRoomAddress(boost::json::value& v, const std::string& address) {
  // Walks objects and arrays recursively and changes the value in place. A "WsUri" member is
  // replaced whatever type it had and is not descended into; scalars end the recursion.
  if (auto* o = v.if_object()) {
    for (auto& kv : *o) {
      if (kv.key() == "WsUri")
        kv.value() = address;
      else
        SetRoomAddress(kv.value(), address);
    }
  } else if (auto* a = v.if_array()) {
    for (auto& e : *a) SetRoomAddress(e, address);
  }
}

// One instance is made per `InstallEndpointAnswers` call and captured by the handlers that need
// it. Its mutex covers all the fields below and isn't recursive, so a handler called while it is
// held must not lock it again.
struct Shared {
  std::mutex mutex;
  std::map<std::string, ApiAnswer> draws;  // by "Http-Req-Id"
  // Stays -1 until the first "/medal/exchangelineup" answer sets it.
  int64_t lastLineupTime = -1;
  std::map<std::string, bool> transactions;                // purchase transaction or order id -> granted
  std::map<std::string, std::string> transactionProducts;  // purchase transaction id -> store product
  std::map<std::string, std::string> grantedOrders;        // store order id -> the transaction it granted
  // One counter feeds both moved account codes and transaction ids, so the numbers of either kind
  // can have gaps: a first account move gives 800000001, and a purchase opened after it gets
  // "tx-2".
  int next = 1;
};

// A missing member and one that is not a string both give the empty string, so callers can't tell
// them apart from an empty value.
std::string Text(const boost::json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

}  // namespace

namespace {
boost::json::value ReadJsonFileOfRoot(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened gives a JSON null rather than an error. The callers rely on this
  // to treat the file as optional, while a file with broken content throws below.
  if (!in) return nullptr;
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  // The overload with an error code doesn't throw on bad syntax; the failure is turned into an
  // `invalid_argument` that names the path.
  boost::json::value v = boost::json::parse(text.str(), ec);
  if (ec) throw std::invalid_argument(path.string() + " is not JSON");
  return v;
}
}  // namespace

std::vector<MasterRow> ReadMasterTable(const std::string& root, const std::string& name) {
  std::vector<MasterRow> rows;
  if (root.empty()) return rows;
  boost::json::value v = ReadJsonFileOfRoot(std::filesystem::path(root) / "tables" / (name + ".json"));
  if (!v.is_array()) return rows;
  for (const auto& r : v.as_array()) {
    // Rows that are not objects are skipped, and cells that are not strings are left out of the
    // row. A column written as the number 5 instead of "5" is therefore absent, and `MasterNum`
    // reads it as 0.
    if (!r.is_object()) continue;
    MasterRow row;
    for (const auto& kv : r.as_object())
      if (kv.value().is_string()) row[std::string(kv.key())] = std::string(kv.value().as_string());
    rows.push_back(std::move(row));
  }
  return rows;
}

int64_t MasterNum(const MasterRow& row, const std::string& column) {
  auto it = row.find(column);
  if (it == row.end() || it->second.empty()) return 0;
  // `stoll` throws when no digits lead the text or the number overflows, and both end as 0. It
  // stops at the first character that doesn't fit, so "12x" reads as 12.
  try {
    return std::stoll(it->second);
  } catch (const std::exception&) {
    return 0;
  }
}

int64_t JsonInt(const boost::json::object& o, const char* key, int64_t fallback) {
  const auto* v = o.if_contains(key);
  // Tests the stored kind and converts nothing: 5 is taken, but 5.0 is a double and "5" a string,
  // and both give the fallback. Numbers above the int64 range are stored as another kind and give
  // it too.
  return v && v->is_int64() ? v->as_int64() : fallback;
}

boost::json::object ReadRootLogin(const std::string& root) {
  if (root.empty()) return {};
  boost::json::value login = ReadJsonFileOfRoot(std::filesystem::path(root) / "login.json");
  // Unlike `ReadRootObject`, valid JSON of another type is accepted here and read as an empty
  // login.
  return login.is_object() ? login.as_object() : boost::json::object();
}

boost::json::object ReadRootObject(const std::string& root, const std::string& fileName) {
  if (root.empty()) return {};
  boost::json::value v = ReadJsonFileOfRoot(std::filesystem::path(root) / fileName);
  // Null stands for an absent file, so it has to be tested before the type check, which would
  // otherwise throw for an optional file.
  if (v.is_null()) return {};
  if (!v.is_object()) throw std::invalid_argument(fileName + " of the root is not a JSON object");
  return v.as_object();
}

void HandleWithRecord(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                      std::shared_ptr<const boost::json::object> login, RecordAnswer answer) {
  // Fetched before `Handle` replaces it. Calling this again for the same path wraps the earlier
  // wrapper, whose answer then arrives as the sample.
  ApiHandler sample = server.Handler(path);
  server.Handle(path, [sample, state, login, answer](const ApiCall& call) {
    ApiAnswer a = sample ? sample(call) : ApiAnswer::Ok();
    // A wrong body, an HTTP status already set or a call without a session returns the sample as
    // it is, so such a request neither seeds nor changes a record.
    if (!a.bodyError.empty() || a.httpStatus != 0 || !call.session) return a;
    auto record = state->players.Of(call.session->playerCode);
    // Held until `answer` returns. `answer` must not lock this record again, nor call
    // `PlayerStore::Save` for the same player, which locks it as well. The lock is declared after
    // `record`, so it is released before the pointer is dropped.
    std::lock_guard<std::mutex> lock(record->mutex);
    SeedHoldings(*record, *login);
    return answer(call, *record, a);
  });
}

void SeedHoldings(PlayerRecord& record, const boost::json::object& login) {
  if (record.holdingsSeeded) return;
  // The flag matters for more than speed: equipment is appended and ticket counts are added up
  // below, so a second run would duplicate pieces and double counts.
  record.holdingsSeeded = true;
  if (const auto* info = login.if_contains("PlayerInfo"); info && info->is_object()) {
    const auto& i = info->as_object();
    record.money = JsonInt(i, "Money");
    record.equipmentLimit = JsonInt(i, "EquipmentLimit");
    record.purchaseEquipmentLimit = JsonInt(i, "PurchaseEquipmentLimit");
  }
  if (const auto* info = login.if_contains("PlayerInfo"); info && info->is_object())
    record.friendPoints = JsonInt(info->as_object(), "FriendPoint");
  // Each tuple names a login list, its id member and the map it fills. Counts are added, so two
  // entries for ticket 7 with 3 and 2 give 5. An entry without an integer id is counted under 0.
  for (const auto& [key, idKey, into] : {std::tuple{"GachaTicketList", "GachaTicketId", &record.gachaTickets},
                                         std::tuple{"EventGachaTicketList", "EventGachaTicketId", &record.eventTickets},
                                         std::tuple{"ExchangeTicketList", "ExchangeTicketId", &record.exchangeTickets}})
    if (const auto* list = login.if_contains(key); list && list->is_array())
      for (const auto& t : list->as_array())
        if (t.is_object()) (*into)[JsonInt(t.as_object(), idKey)] += JsonInt(t.as_object(), "Count");
  if (const auto* stones = login.if_contains("StoneInfo"); stones && stones->is_object()) {
    record.freeStones = JsonInt(stones->as_object(), "Free");
    record.paidStones = JsonInt(stones->as_object(), "Paid");
  }
  if (const auto* list = login.if_contains("EquipmentList"); list && list->is_array())
    for (const auto& e : list->as_array())
      if (e.is_object()) record.equipment.push_back(e.as_object());
  // Keyed by "UnitId", so of two entries with the same id the later one stays.
  if (const auto* list = login.if_contains("UnitList"); list && list->is_array())
    for (const auto& u : list->as_array())
      if (u.is_object()) record.units[JsonInt(u.as_object(), "UnitId", 0)] = u.as_object();
  // Assigns the count where the ticket loop adds it: for a material id listed twice the last count
  // wins.
  auto counts = [&login](const char* key, const char* idKey, std::map<int64_t, int64_t>& out) {
    if (const auto* list = login.if_contains(key); list && list->is_array())
      for (const auto& m : list->as_array())
        if (m.is_object()) out[JsonInt(m.as_object(), idKey, 0)] = JsonInt(m.as_object(), "Count", 0);
  };
  if (const auto* list = login.if_contains("StaminaItemList"); list && list->is_array())
    for (const auto& i : list->as_array())
      if (i.is_object()) record.staminaItems[JsonInt(i.as_object(), "StaminaItemId", -1)] += JsonInt(i.as_object(), "Count");
  // Entries without an integer "StaminaItemId" were gathered under -1 by the loop above; this
  // drops them.
  record.staminaItems.erase(-1);
  counts("UnitUpgradeMaterialList", "UnitUpgradeMaterialId", record.unitUpgradeMaterials);
  counts("UnitLimitBreakMaterialList", "UnitLimitBreakMaterialId", record.unitLimitBreakMaterials);
  counts("UnitLimitBreakCrystalList", "UnitLimitBreakCrystalId", record.unitLimitBreakCrystals);
  counts("UnitSkillUpgradeMaterialList", "UnitSkillUpgradeMaterialId", record.skillUpgradeMaterials);
  counts("UnitSkillLimitBreakMaterialList", "UnitSkillLimitBreakMaterialId", record.skillLimitBreakMaterials);
  if (const auto* list = login.if_contains("CharacterList"); list && list->is_array())
    for (const auto& c : list->as_array())
      if (c.is_object()) record.characters[JsonInt(c.as_object(), "CharacterId", 0)] = c.as_object();
  if (const auto* parties = login.if_contains("PartyList"); parties && parties->is_array())
    for (const auto& party : parties->as_array()) {
      const auto* slots = party.is_object() ? party.as_object().if_contains("PartySlotInfoList") : nullptr;
      if (!slots || !slots->is_array()) continue;
      for (const auto& slot : slots->as_array()) {
        const auto* id = slot.is_object() ? slot.as_object().if_contains("PlayerEquipmentId") : nullptr;
        // Slots with a missing or empty equipment id contribute nothing, so `wornEquipment` holds
        // real ids only, with repeats when several parties name the same piece.
        if (id && id->is_string() && !id->as_string().empty()) record.wornEquipment.emplace_back(id->as_string());
      }
    }
  // Has to come after the login's values, which it overwrites. Only money and the two stone counts
  // are carried over; all other holdings come from the login. `PlayerStore::Of` fills
  // `keptHoldings` when it makes the record.
  if (record.keptHoldings) {
    record.money = record.keptHoldings->money;
    record.freeStones = record.keptHoldings->freeStones;
    record.paidStones = record.keptHoldings->paidStones;
  }
}

// Has a flag of its own, apart from `holdingsSeeded`, so either seeding can run first. A party
// without an integer "PartyNo" is filed under -1, and a repeated number keeps the last party.
void SeedParties(PlayerRecord& record, const boost::json::object& login) {
  if (record.partiesSeen) return;
  record.partiesSeen = true;
  if (const auto* list = login.if_contains("PartyList"); list && list->is_array())
    for (const auto& p : list->as_array())
      if (p.is_object()) record.parties[JsonInt(p.as_object(), "PartyNo", -1)] = p.as_object();
}

void AddToLoginAnswer(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state, boost::json::object login,
                      LoginAddition add) {
  // Each call wraps the login handler present at that moment. With several additions the innermost
  // runs first, so they apply in the order they were added and a later one sees what earlier ones
  // wrote.
  ApiHandler inner = server.Handler("/manage/login");
  server.Handle("/manage/login", [inner, state, login = std::move(login), add = std::move(add)](const ApiCall& call) {
    ApiAnswer answer = inner(call);
    auto* r = answer.response.if_object();
    if (!r || answer.httpStatus != 0) return answer;
    // The player is taken from the answer rather than from the call's session. A login that names
    // no player passes through unchanged.
    const auto* code = r->if_contains("PlayerCode");
    if (!code || !code->is_string() || code->as_string().empty()) return answer;
    auto record = state->players.Of(std::string(code->as_string()));
    // Locked after `inner` has returned, so stacked additions take the record's mutex one after
    // another and never twice at once.
    std::lock_guard<std::mutex> lock(record->mutex);
    SeedHoldings(*record, login);
    // Indexing inserts a null member when "PlayerInfo" is absent, and anything that isn't an
    // object is replaced by an empty one. The reference points inside `*r`; adding members to `*r`
    // can move its values, so it holds only until then.
    boost::json::object& info = (*r)["PlayerInfo"].is_object() ? (*r)["PlayerInfo"].as_object()
                                                               : ((*r)["PlayerInfo"] = boost::json::object()).as_object();
    add(*record, *r, info);
    return answer;
  });
}

boost::json::object DrawnItemInfo(int64_t itemType, int64_t itemId, int64_t isSpecialFrame) {
  // The zeros in "IsNew" and the before and after totals are placeholders that `GrantObtainedItem`
  // overwrites in the same object.
  return boost::json::object{{"ItemType", itemType},
                             {"ItemId", itemId},
                             {"Count", 1},
                             {"IsNew", 0},
                             {"UnitLimitBreakCrystalId", 0},
                             {"TotalBeforeOverDriveLevel", 0},
                             {"TotalUpOverDriveLevel", 0},
                             {"TotalBeforeLuck", 0},
                             {"TotalUpLuck", 0},
                             {"IsSpecialFrame", isSpecialFrame}};
}

std::pair<boost::json::object, bool> AddEquipmentPiece(PlayerRecord& r, int64_t equipmentId, int64_t now, const char* idPrefix) {
  // Looked up before the new piece is appended; afterwards the answer would be true every time.
  const bool known = std::any_of(r.equipment.begin(), r.equipment.end(),
                                 [&](const boost::json::object& p) { return JsonInt(p, "EquipmentId") == equipmentId; });
  char pieceId[32];
  // The serial is padded to at least four digits: prefix "pe-g" with serial 1 gives "pe-g0001",
  // and 12345 gives "pe-g12345". The buffer holds 31 characters, and a prefix long enough to cut
  // off digits would make ids collide.
  std::snprintf(pieceId, sizeof pieceId, "%s%04lld", idPrefix, static_cast<long long>(r.nextEquipmentSerial++));
  boost::json::object piece{{"PlayerEquipmentId", pieceId},
                            {"EquipmentId", equipmentId},
                            {"Level", 1},
                            {"Exp", 0},
                            {"LimitBreak", 1},
                            {"ProtectFlg", 0},
                            {"GetTime", now}};
  // The record keeps a copy, and the original is moved to the caller, so later changes to the held
  // piece don't show in the returned one.
  r.equipment.push_back(piece);
  return {std::move(piece), known};
}

boost::json::object NewCharacterRecord(int64_t characterId) {
  return {{"CharacterId", characterId}, {"FriendlyLevel", 1}, {"FriendlyPoint", 0},
          {"SingleDoneFlg", 0},         {"MultiDoneFlg", 0},  {"InvestigationDoneFlg", 0}};
}

boost::json::object& CharacterRecordOf(PlayerRecord& record, int64_t characterId) {
  // The returned reference points into a `std::map`, so it stays valid while other characters are
  // added. Use it under the record's lock.
  auto found = record.characters.find(characterId);
  if (found == record.characters.end()) found = record.characters.emplace(characterId, NewCharacterRecord(characterId)).first;
  return found->second;
}

// `held` is a pointer to member, so code can reach the right map as `record.*kind.held` without a
// switch on the type. The held list and id names match those `SeedHoldings` reads; a renamed key
// has to change in both places.
const MaterialKind kMaterialKinds[5] = {
    {10, "UnitUpgradeMaterialInfoList", "UnitUpgradeMaterialId", "UnitUpgradeMaterialList", &PlayerRecord::unitUpgradeMaterials},
    {11, "UnitLimitBreakMaterialInfoList", "UnitLimitBreakMaterialId", "UnitLimitBreakMaterialList",
     &PlayerRecord::unitLimitBreakMaterials},
    {12, "UnitLimitBreakCrystalInfoList", "UnitLimitBreakCrystalId", "UnitLimitBreakCrystalList",
     &PlayerRecord::unitLimitBreakCrystals},
    {13, "UnitSkillUpgradeMaterialInfoList", "UnitSkillUpgradeMaterialId", "UnitSkillUpgradeMaterialList",
     &PlayerRecord::skillUpgradeMaterials},
    {14, "UnitSkillLimitBreakMaterialInfoList", "UnitSkillLimitBreakMaterialId", "UnitSkillLimitBreakMaterialList",
     &PlayerRecord::skillLimitBreakMaterials},
};

// The pointer refers to the static table and needs no freeing. Types outside 10 to 14, such as 3
// for equipment, give null, so test it before use.
const MaterialKind* MaterialKindOf(int64_t itemType) {
  for (const auto& kind : kMaterialKinds)
    if (kind.itemType == itemType) return &kind;
  return nullptr;
}

// The caller holds the record's lock and passes an item of an equipment or unit type: everything
// other than type 3 is handled as a unit, with "ItemId" as the unit id.
ObtainedItemChange GrantObtainedItem(PlayerRecord& r, boost::json::object& item, int64_t now) {
  constexpr int64_t kEquipment = 3, kOverdriveMax = 5;
  ObtainedItemChange change;
  const int64_t type = JsonInt(item, "ItemType"), id = JsonInt(item, "ItemId");
  if (type == kEquipment) {
    auto [piece, known] = AddEquipmentPiece(r, id, now, "pe-g");
    change.newPiece = std::move(piece);
    item["IsNew"] = known ? 0 : 1;
    return change;
  }
  auto held = r.units.find(id);
  if (held == r.units.end()) {
    // A new unit starts at overdrive level 1 and luck 1. Before and after totals are both set to
    // 1, so the item shows no rise for it.
    boost::json::object unit{{"UnitId", id}, {"LimitBreak", 0},     {"Level", 1},    {"Exp", 0},
                             {"Luck", 1},    {"OverDriveLevel", 1}, {"GetTime", now}};
    r.units[id] = unit;
    change.changedUnit = std::move(unit);
    change.newUnit = true;
    item["IsNew"] = 1;
    item["TotalBeforeOverDriveLevel"] = 1;
    item["TotalUpOverDriveLevel"] = 1;
    item["TotalBeforeLuck"] = 1;
    item["TotalUpLuck"] = 1;
    return change;
  }
  // A reference into the record, so the writes below change the held unit itself. The defaults of
  // 1 match a new unit and cover a seeded one that lacks the members.
  boost::json::object& unit = held->second;
  const int64_t od = JsonInt(unit, "OverDriveLevel", 1), luck = JsonInt(unit, "Luck", 1);
  item["TotalBeforeOverDriveLevel"] = od;
  item["TotalBeforeLuck"] = luck;
  // At the cap the totals stay equal, the unit is untouched and `changedUnit` stays empty. The
  // crystal's id is the unit's own id and is only named in the item; `unitLimitBreakCrystals` is
  // not raised here.
  if (od >= kOverdriveMax) {
    item["TotalUpOverDriveLevel"] = od;
    item["TotalUpLuck"] = luck;
    item["UnitLimitBreakCrystalId"] = id;
  } else {
    // Both values rise together: a unit at overdrive level 3 and luck 4 becomes 4 and 5. The
    // second copy at level 4 still takes this branch and reaches 5; the next one gives the
    // crystal.
    unit["OverDriveLevel"] = od + 1;
    unit["Luck"] = luck + 1;
    item["TotalUpOverDriveLevel"] = od + 1;
    item["TotalUpLuck"] = luck + 1;
    // Copied after the update, so the answer carries the new levels.
    change.changedUnit = unit;
  }
  return change;
}

std::shared_ptr<PlayerRecord> PlayerStore::Of(const std::string& playerCode) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Indexing creates an empty pointer for an unknown code, which marks the record as still to be
  // made. Later calls return the same record, and callers lock its own mutex after this function
  // has released the store's.
  auto& record = players_[playerCode];
  if (!record) {
    record = std::make_shared<PlayerRecord>();
    if (keep_)
      if (auto kept = keep_->PlayerOf(playerCode)) {
        // No record lock is needed here, because nobody else can get the new record before
        // `mutex_` is released.
        record->tutorialStep = kept->tutorialStep;
        record->playerNamed = kept->named;
        record->chosenName = kept->name;
        record->ageType = kept->ageType;
        record->ageTypeLastConfirm = kept->ageTypeLastConfirm;
        if (kept->holdingsKept)
          record->keptHoldings = PlayerRecord::KeptHoldings{kept->money, kept->freeStones, kept->paidStones};
      }
  }
  return record;
}

// The two mutexes are taken one after the other, never nested, and the write at the end runs with
// neither held. The caller must not hold the record's lock.
void PlayerStore::Save(const std::string& playerCode) {
  if (!keep_) return;
  std::shared_ptr<PlayerRecord> record;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = players_.find(playerCode);
    if (it == players_.end()) return;
    record = it->second;
  }
  PlayerKeep::Player p;
  {
    std::lock_guard<std::mutex> lock(record->mutex);
    p.tutorialStep = record->tutorialStep;
    p.named = record->playerNamed;
    p.name = record->chosenName;
    // Money and stones are 0 until `SeedHoldings` has run. `Of` takes them over just when this
    // flag is set.
    p.holdingsKept = record->holdingsSeeded;
    p.money = record->money;
    p.freeStones = record->freeStones;
    p.paidStones = record->paidStones;
    p.ageType = record->ageType;
    p.ageTypeLastConfirm = record->ageTypeLastConfirm;
  }
  keep_->KeepPlayer(playerCode, p);
}

std::shared_ptr<EndpointAnswerState> InstallEndpointAnswers(LoopbackServer& server) {
  // The built-in session start stays real.
  std::map<std::string, ApiHandler> builtIn;
  // Captured before the groups install their handlers, which may cover the same paths, and put
  // back afterwards. Doing it later would capture the samples instead.
  for (const char* path : {"/manage/check", "/manage/login", "/home/agreeterms"}) builtIn[path] = server.Handler(path);
  std::vector<std::string> paths;
#define LUDRA_ANSWER_GROUP(g) InstallEndpointAnswers_##g(server, paths);
  LUDRA_ANSWER_GROUPS
#undef LUDRA_ANSWER_GROUP
  for (auto& [path, handler] : builtIn)
    if (handler) server.Handle(path, handler);
  // Needs the full list, so it follows the group installers, which append their paths.
  server.SetEndPointTable(paths);

  auto state = std::make_shared<EndpointAnswerState>();
  state->paths = paths;
  // With a store, what it keeps of a player is written after each request carried out for it.
  if (auto keep = server.Keep()) {
    state->players.SetKeep(keep);
    // The callback doesn't keep the state alive by itself, and does nothing once the state is
    // gone.
    std::weak_ptr<EndpointAnswerState> weak = state;
    server.OnAnswered([weak](const std::string& playerCode) {
      if (auto s = weak.lock()) s->players.Save(playerCode);
    });
  }
  auto shared = std::make_shared<Shared>();

  // A draw happens once per "Http-Req-Id": a re-send gets the stored answer.
  ApiHandler summon = server.Handler("/gacha/summon");
  server.Handle("/gacha/summon", [summon, state, shared](const ApiCall& call) {
    // Held through the whole draw, so a re-send that arrives while the first is still running
    // waits and then finds the stored answer. The draw may lock a player's record inside this
    // lock; taking the two in the opposite order elsewhere could deadlock.
    std::lock_guard<std::mutex> lock(shared->mutex);
    auto it = shared->draws.find(call.httpReqId);
    if (it != shared->draws.end()) return it->second;
    // `summonDraw` is looked up on each call, so it can be set after installation. Whatever comes
    // back is stored, errors included, and a re-send gets the same.
    ApiAnswer answer = state->summonDraw ? state->summonDraw(call, summon) : summon(call);
    ++state->draws;
    shared->draws[call.httpReqId] = answer;
    return answer;
  });

  // A story's read report is kept with its player and told on the server's state line.
  ApiHandler read = server.Handler("/adventure/read");
  server.Handle("/adventure/read", [read, state](const ApiCall& call) {
    ApiAnswer answer = read(call);
    // Reports with a wrong body or without a session are answered but not recorded.
    if (!answer.bodyError.empty() || !call.session) return answer;
    PlayerRecord::AdventureRead report;
    report.FileName = Text(call.body, "FileName");
    if (const auto* v = call.body.if_contains("Referrer"); v && v->is_int64())
      report.Referrer = static_cast<int32_t>(v->as_int64());
    if (const auto* v = call.body.if_contains("IsSkip"); v && v->is_int64()) report.IsSkip = static_cast<int32_t>(v->as_int64());
    auto record = state->players.Of(call.session->playerCode);
    {
      std::lock_guard<std::mutex> lock(record->mutex);
      record->adventureReads.push_back(report);
    }
    if (call.server)
      call.server->PrintState("adventure-read", {{"FileName", report.FileName},
                                                 {"Referrer", std::to_string(report.Referrer)},
                                                 {"IsSkip", report.IsSkip ? "true" : "false"}});
    return answer;
  });

  // The mock purchase updates are refused unless the server allows them.
  for (const char* path : {"/mock/purchase/androidupdate", "/mock/purchase/iosupdate", "/mock/purchase/amazonupdate",
                           "/mock/purchase/quarnupdate"}) {
    ApiHandler mock = server.Handler(path);
    // The 403 is an HTTP status on the answer. The purchase wrapper installed around these paths
    // further down returns such an answer untouched, so a refused call grants nothing.
    server.Handle(path, [mock](const ApiCall& call) {
      if (!call.server || !call.server->AllowMockPurchase()) return ApiAnswer::Http(403);
      return mock(call);
    });
  }

  // Co-op rooms are on this server's room socket.
  for (const char* path : {"/multi/makeroom", "/multi/joinroom", "/multi/joinroomnew", "/multi/joinroomcheck"}) {
    ApiHandler room = server.Handler(path);
    server.Handle(path, [room](const ApiCall& call) {
      ApiAnswer answer = room(call);
      if (call.server) SetRoomAddress(answer.response, call.server->WebSocketBaseUrl() + "/room");
      return answer;
    });
  }

  // A medal exchange names the time of the lineup it was offered.
  ApiHandler lineup = server.Handler("/medal/exchangelineup");
  server.Handle("/medal/exchangelineup", [lineup, shared](const ApiCall& call) {
    ApiAnswer answer = lineup(call);
    std::lock_guard<std::mutex> lock(shared->mutex);
    // One value for the whole server: the newest lineup replaces the earlier time, whichever
    // player asked. The same number goes out as "Time", so after a lineup at 1000 an exchange
    // naming 1000 passes and one naming 999 is refused.
    shared->lastLineupTime = call.serverTime;
    answer.info["Time"] = call.serverTime;
    return answer;
  });
  ApiHandler exchange = server.Handler("/medal/exchange");
  server.Handle("/medal/exchange", [exchange, shared](const ApiCall& call) {
    ApiAnswer answer = exchange(call);
    const auto* t = call.body.if_contains("LineupTime");
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (!t || !t->is_int64() || t->as_int64() != shared->lastLineupTime) return ApiAnswer::Error(1, 1);
    return answer;
  });
  // Account moves hand out a client id that the next login answers for. These samples move a
  // fresh player; the transfer by ID and password and the platform restore move the player they
  // hold (through `moveAccount`).
  for (const char* path : {"/inherit/idpassword/execute", "/datalink/idpassword/quarnexecute", "/datalink/idpassword/velkexecute",
                           "/inherit/link/androidrestore", "/inherit/link/iosrestore"}) {
    // Replaces the group's handler without calling it, so neither its sample nor its body check
    // takes part.
    server.Handle(path, [shared](const ApiCall& call) {
      std::string code;
      {
        // Covers just the counter; the account is handed over after the lock is released.
        std::lock_guard<std::mutex> lock(shared->mutex);
        code = std::to_string(800000000 + shared->next++);
      }
      std::string clientId = call.server ? call.server->HandOverAccount(code) : "moved-client";
      return ApiAnswer::Ok(boost::json::object{{"ClientId", clientId}, {"PlayerCode", code}});
    });
  }
  LoopbackServer* owner = &server;
  // Captures a plain pointer to the server, so `moveAccount` must not be called once the server is
  // destroyed.
  state->moveAccount = [owner](const std::string& playerCode) { return owner->HandOverAccount(playerCode); };

  // A purchase: register opens a transaction, the first update grants it (1), later ones say it
  // was processed already (2); an id never opened is refused.
  auto openTransaction = [shared](const char* key) {
    // The handler keeps `key` as a bare pointer, which works because the callers pass string
    // literals.
    return [shared, key](const ApiCall& call) {
      std::lock_guard<std::mutex> lock(shared->mutex);
      std::string id = "tx-" + std::to_string(shared->next++);
      // False means opened but not granted. An update is accepted only for an id that has an entry
      // here.
      shared->transactions[id] = false;
      shared->transactionProducts[id] = Text(call.body, "ProductId");
      return ApiAnswer::Ok(boost::json::object{{key, id}});
    };
  };
  for (const char* path : {"/purchase/androidregister", "/purchase/iosregister", "/purchase/amazonregister"})
    server.Handle(path, openTransaction("PurchaseTransactionId"));
  server.Handle("/purchase/quarnregister", openTransaction("OrderId"));
  auto grant = [shared](const char* key, ApiHandler sample) {
    return [shared, key, sample](const ApiCall& call) {
      ApiAnswer answer = sample(call);
      // Returned before the transaction is looked up, so a later permitted update can still be the
      // first grant.
      if (answer.httpStatus != 0) return answer;  // refused (a mock purchase not allowed)
      std::string id = Text(call.body, key);
      std::lock_guard<std::mutex> lock(shared->mutex);
      auto it = shared->transactions.find(id);
      if (it == shared->transactions.end()) return ApiAnswer::Error(1, 2102);
      if (auto* o = answer.response.if_object()) {
        (*o)[key] = id;
        // Reads the flag before it is set below; the other way round the first update would
        // already answer 2. Samples without "UpdateStatus" don't gain one.
        if (o->contains("UpdateStatus")) (*o)["UpdateStatus"] = it->second ? 2 : 1;
      }
      it->second = true;
      return answer;
    };
  };
  // The mock handlers fetched here are the 403 wrappers set above, so that check still runs first.
  // "/purchase/androidupdate" is left out because it gets its own handler.
  for (const char* path : {"/purchase/iosupdate", "/purchase/amazonupdate", "/mock/purchase/androidupdate",
                           "/mock/purchase/iosupdate", "/mock/purchase/amazonupdate"})
    server.Handle(path, grant("PurchaseTransactionId", server.Handler(path)));
  // The Android update carries the store's purchase document (Base64) and its signature: the
  // signature is checked with the store key of this run and the document must name the
  // transaction's product; each store order is granted once, whichever transaction carries it.
  // Refusals (2102) are logged without the data.
  server.Handle("/purchase/androidupdate", [shared, sample = server.Handler("/purchase/androidupdate")](const ApiCall& call) {
    std::string id = Text(call.body, "PurchaseTransactionId");
    auto refuse = [&](const char* why) {
      if (call.server)
        call.server->PrintState("shop", {{"purchase", std::string("refused ") + why}, {"PurchaseTransactionId", id}});
      return ApiAnswer::Error(1, 2102);
    };
    {
      // Released before the signature check and parsing, so other purchases aren't held up. The
      // lock is taken again before granting, and the granted state is read then, which lets just
      // one of two simultaneous updates count as first.
      std::lock_guard<std::mutex> lock(shared->mutex);
      if (!shared->transactions.contains(id)) return ApiAnswer::Error(1, 2102);
    }
    std::optional<std::string> verified =
        call.server ? call.server->VerifyStorePurchase(Text(call.body, "PurchaseData"), Text(call.body, "DataSignature"))
                    : std::nullopt;
    // Without a server there is no verified document, so this also guarantees that `call.server`
    // is set for the code below, which uses it without a test.
    if (!verified) return refuse("signature");
    const std::string& document = *verified;
    boost::system::error_code ec;
    boost::json::value doc = boost::json::parse(document, ec);
    if (ec || !doc.is_object()) return refuse("undecodable");
    std::string orderId = Text(doc.as_object(), "orderId");
    std::string product = Text(doc.as_object(), "productId");
    ApiAnswer answer = sample ? sample(call) : ApiAnswer::Ok(boost::json::object{{"UpdateStatus", 1}});
    std::lock_guard<std::mutex> lock(shared->mutex);
    // A document without an order id is refused too, under the same "product" reason, since an
    // empty id couldn't tell one order from another.
    if (orderId.empty() || product != shared->transactionProducts[id]) {
      call.server->PrintState("shop", {{"purchase", "refused product"}, {"PurchaseTransactionId", id}});
      return ApiAnswer::Error(1, 2102);
    }
    // Either side makes a repeat. Order A sent with tx-1 answers 1; the same order with tx-2
    // answers 2, and tx-2 is then marked as granted as well.
    bool repeat = shared->grantedOrders.contains(orderId) || shared->transactions[id];
    if (!repeat) shared->grantedOrders[orderId] = id;
    shared->transactions[id] = true;
    if (auto* o = answer.response.if_object()) {
      (*o)["PurchaseTransactionId"] = id;
      (*o)["UpdateStatus"] = repeat ? 2 : 1;
    }
    call.server->PrintState("shop",
                            {{"purchase", repeat ? "repeated" : "granted"}, {"PurchaseTransactionId", id}, {"orderId", orderId}});
    return answer;
  });
  // These ids come from "/purchase/quarnregister" and share the transaction map with the others;
  // only the member name "OrderId" differs.
  for (const char* path : {"/purchase/quarnupdate", "/mock/purchase/quarnupdate"})
    server.Handle(path, grant("OrderId", server.Handler(path)));
  return state;
}

// Copies the records, and leaves `setInfo` without the member when there is none rather than
// adding a null. The caller should hold the record's lock.
void AddVipSetInfo(const PlayerRecord& record, boost::json::object& setInfo) {
  if (record.vipInfo) setInfo["VipInfo"] = *record.vipInfo;
  if (record.vipTrialInfo) setInfo["VipTrialInfo"] = *record.vipTrialInfo;
}

}  // namespace Ludra::testserver
