/*
 * Checks and keeps each player's parties, and lets a quest start only with a party that matches
 * the kept one. InstallPartyAnswers wraps handlers already registered on the server: it fetches
 * the present one and registers a new one that calls it, so those must be installed first. Login,
 * party update and quest start lock the player's record and call PartyTakeLogin before they use
 * its parties, so it does not matter which comes first. The checks in PartyRefusal,
 * QuestStartPartyRefusal and MaskNgWords work on their arguments alone and change no record.
 */
#include "testserver/party_answers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "testserver/quest_answers.h"

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// PartyRefusal's codes go out with status 1. It returns the first one that applies, so the order
// of its checks decides what the player is told.
constexpr int32_t kPartyCodeParameter = 4;
constexpr int32_t kPartyCodeUnitNotFound = 101;
constexpr int32_t kPartyCodeEquipmentNotFound = 102;
constexpr int32_t kPartyCodeUnitDuplicate = 500;
constexpr int32_t kPartyCodeEquipmentDuplicate = 501;
constexpr int32_t kPartyCodeNameEmpty = 502;
constexpr int32_t kPartyCodeCharacterDuplicate = 504;
constexpr int32_t kPartyCodeUnitEmpty = 505;

// Read once when the answers are installed, then shared as const by the handlers.
struct PartyRules {
  std::map<int64_t, int64_t> characterOfUnit;  // master_unit: unit_id -> character_id
  std::vector<std::string> ngWords;
  json::object login;  // the login's starting values (the root's login.json)
};

// Accepts signed integers only. Boost.JSON parses 1.0 as a double and numbers above the int64
// range as uint64, so those give the fallback just like a missing key or a string.
int64_t PartyIntOf(const json::object& o, const char* key, int64_t fallback) {
  const auto* v = o.if_contains(key);
  return v && v->is_int64() ? v->as_int64() : fallback;
}

// A missing key, a value of another type and an empty string all come back as empty, so callers
// treat them alike.
std::string PartyTextOf(const json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// A JSON object file of the root; empty when there is none.
json::object PartyRootObject(const std::string& root, const char* name) { return ReadRootObject(root, name); }

std::vector<std::string> PartyNgWords(const json::object& file) {
  std::vector<std::string> words;
  if (const auto* list = file.if_contains("ngWords"); list && list->is_array())
    for (const auto& w : list->as_array())
      if (w.is_string() && !w.as_string().empty()) words.emplace_back(w.as_string());
  return words;
}

// The units a party may hold: the login's and every unit got since (draws, the tutorial's
// summon), which the one kept unit list holds.
void PartyTakeGotUnits(PlayerRecord& player, const PartyRules& rules) {
  // Adds only units not yet known, so it can run on every request. A unit without a master row
  // gets character 0, which PartyRefusal leaves out of its same-character check.
  for (const auto& [id, unit] : player.units) {
    if (player.unitCharacters.count(id)) continue;
    auto c = rules.characterOfUnit.find(id);
    player.unitCharacters[id] = c == rules.characterOfUnit.end() ? 0 : c->second;
  }
}

// On the player's first sight the login's holdings become its own: parties and units here, money,
// stones and equipment in the holdings every answer shares. A content player's login has seeded
// them already, from its own collection.
void PartyTakeLogin(PlayerRecord& player, const PartyRules& rules) {
  // The caller must hold the player's mutex. The units are taken last because that step reads the
  // unit list of the record being seeded.
  SeedHoldings(player, rules.login);
  SeedParties(player, rules.login);
  PartyTakeGotUnits(player, rules);
}

// The ids of the equipment the player holds now (pieces sold since the login are gone).
std::vector<std::string> PartyHeldEquipmentIds(const PlayerRecord& player) {
  std::vector<std::string> ids;
  for (const auto& e : player.equipment) ids.push_back(PartyTextOf(e, "PlayerEquipmentId"));
  return ids;
}

// What the parties wear, which the equipment answers refuse to sell.
void PartyUpdateWorn(PlayerRecord& player) {
  // Rebuilt from all parties rather than adjusted for one, because a piece can be worn in several:
  // taking it out of party 1 must not free it while party 2 still has it.
  player.wornEquipment.clear();
  for (const auto& [no, party] : player.parties)
    if (const auto* list = party.if_contains("PartySlotInfoList"); list && list->is_array())
      for (const auto& s : list->as_array())
        if (s.is_object())
          if (std::string id = PartyTextOf(s.as_object(), "PlayerEquipmentId"); !id.empty()) player.wornEquipment.push_back(id);
}

json::array PartyListOf(const PlayerRecord& player) {
  json::array list;
  for (const auto& [no, party] : player.parties) list.push_back(party);
  return list;
}

// Slots are printed as unit:equipment joined by commas. Unit 101 with piece e1 followed by an
// empty slot reads "101:e1,0:".
void PrintParty(const ApiCall& call, const json::object& party) {
  if (!call.server) return;
  std::string slots;
  if (const auto* list = party.if_contains("PartySlotInfoList"); list && list->is_array())
    for (const auto& s : list->as_array()) {
      if (!slots.empty()) slots += ",";
      const json::object empty;
      const json::object& slot = s.is_object() ? s.as_object() : empty;
      slots += std::to_string(PartyIntOf(slot, "UnitId", 0)) + ":" + PartyTextOf(slot, "PlayerEquipmentId");
    }
  call.server->PrintState(
      "party",
      {{"No", std::to_string(PartyIntOf(party, "PartyNo", -1))}, {"Name", PartyTextOf(party, "PartyName")}, {"Slots", slots}});
}

// The wrapped handler runs first, and its answer is returned untouched if it reports a body error,
// sets an HTTP status or the call has no session. Otherwise the party is checked, stored and sent
// back.
ApiHandler PartyUpdateHandler(ApiHandler decoded, std::shared_ptr<EndpointAnswerState> state,
                              std::shared_ptr<const PartyRules> rules) {
  return [decoded, state, rules](const ApiCall& call) {
    ApiAnswer answer = decoded(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    const auto* sent = call.body.if_contains("PartyInfo");
    if (!sent || !sent->is_object()) return ApiAnswer::Error(1, kPartyCodeParameter);
    const json::object& party = sent->as_object();
    auto player = state->players.Of(call.session->playerCode);
    // Held from the check through the store, so the units and equipment the party was checked
    // against are those it is stored with.
    std::lock_guard<std::mutex> lock(player->mutex);
    PartyTakeLogin(*player, *rules);
    PartyTakeGotUnits(*player, *rules);
    if (const int32_t code = PartyRefusal(party, player->unitCharacters, PartyHeldEquipmentIds(*player)))
      return ApiAnswer::Error(1, code);
    // The party replaces the kept one whole, as sent. PartyRefusal has already limited the number
    // to 1..10, so the fallback of -1 cannot become a key here.
    player->parties[PartyIntOf(party, "PartyNo", -1)] = party;
    // Must follow the store, since it reads the kept parties.
    PartyUpdateWorn(*player);
    answer.setInfo = json::object{{"PartyList", json::array{party}}};
    PrintParty(call, party);
    return answer;
  };
}

// Counts UTF-8 characters (the bytes that do not continue a sequence).
size_t PartyCharacterCount(const std::string& text) {
  // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. A word of
  // three characters with three bytes each counts as 3, not 9.
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// Returns 0 for a party that may be kept. The loop looks for bad slots and things not held, so
// those codes win over duplicates, an empty name and empty slots, which are judged once all four
// slots are read.
int32_t PartyRefusal(const json::object& party, const std::map<int64_t, int64_t>& unitCharacters,
                     const std::vector<std::string>& equipmentIds) {
  const int64_t no = PartyIntOf(party, "PartyNo", -1);
  const auto* list = party.if_contains("PartySlotInfoList");
  if (no < 1 || no > 10 || !list || !list->is_array() || list->as_array().size() != 4) return kPartyCodeParameter;
  std::vector<int64_t> units;
  std::vector<std::string> equips;
  for (const auto& s : list->as_array()) {
    if (!s.is_object()) return kPartyCodeParameter;
    const int64_t unit = PartyIntOf(s.as_object(), "UnitId", 0);
    const std::string equip = PartyTextOf(s.as_object(), "PlayerEquipmentId");
    // A unit below 1 is an empty slot and passes here; it is refused at the very end, if nothing
    // else is wrong.
    if (unit >= 1 && !unitCharacters.count(unit)) return kPartyCodeUnitNotFound;
    if (!equip.empty() && std::find(equipmentIds.begin(), equipmentIds.end(), equip) == equipmentIds.end())
      return kPartyCodeEquipmentNotFound;
    units.push_back(unit);
    equips.push_back(equip);
  }
  // Takes the values by copy, so erasing and sorting leave units and equips as they were for the
  // later checks. Skipped values are empty slots or unknown characters, which may repeat. Sorting
  // puts equal values side by side, where adjacent_find sees them.
  auto repeated = [](auto values, auto skip) {
    std::erase_if(values, skip);
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) != values.end();
  };
  if (repeated(units, [](int64_t u) { return u < 1; })) return kPartyCodeUnitDuplicate;
  if (repeated(equips, [](const std::string& e) { return e.empty(); })) return kPartyCodeEquipmentDuplicate;
  if (PartyTextOf(party, "PartyName").empty()) return kPartyCodeNameEmpty;
  std::vector<int64_t> characters;
  // Different units can belong to one character: if 101 and 102 both map to 7, the party is
  // refused with 504. The at() cannot throw, because the loop above found each of these units in
  // the map.
  for (int64_t u : units)
    if (u >= 1) characters.push_back(unitCharacters.at(u));
  if (repeated(characters, [](int64_t c) { return c == 0; })) return kPartyCodeCharacterDuplicate;
  // Units 101, 0, 103 and 104 get this far when all else is in order, and the empty second slot
  // then gives 505.
  if (std::any_of(units.begin(), units.end(), [](int64_t u) { return u < 1; })) return kPartyCodeUnitEmpty;
  return 0;
}

// Compares the party sent with a quest start with the one kept under its number. Reads the
// player's parties, so the caller holds the mutex.
int32_t QuestStartPartyRefusal(const json::object& body, const PlayerRecord& player) {
  const auto* sent = body.if_contains("PartySlotInfoList");
  if (!sent || !sent->is_array()) return 0;  // the body check answers that
  // A slot past the end or not an object reads as unit 0 without equipment, the same as an empty
  // slot. It returns copies, so the local empty object may go out of scope.
  auto slotAt = [](const json::array& list, size_t i) {
    const json::object empty;
    const json::object& slot = i < list.size() && list[i].is_object() ? list[i].as_object() : empty;
    return std::pair{PartyIntOf(slot, "UnitId", 0), PartyTextOf(slot, "PlayerEquipmentId")};
  };
  const json::array& slots = sent->as_array();
  bool anyUnit = false;
  for (size_t i = 0; i < slots.size(); ++i) anyUnit = anyUnit || slotAt(slots, i).first >= 1;
  if (!anyUnit) return kQuestCodePartyEmpty;
  auto kept = player.parties.find(PartyIntOf(body, "PartyNo", -1));
  if (kept == player.parties.end()) return kQuestCodePartyNotMatch;
  const auto* keptList = kept->second.if_contains("PartySlotInfoList");
  const json::array none;
  const json::array& keptSlots = keptList && keptList->is_array() ? keptList->as_array() : none;
  // Runs to the longer list, so extra slots are ignored only when they are empty: 101 alone
  // matches 101, 0, 0, 0. Order counts, and the same units in swapped slots do not match.
  for (size_t i = 0; i < std::max(slots.size(), keptSlots.size()); ++i)
    if (slotAt(slots, i) != slotAt(keptSlots, i)) return kQuestCodePartyNotMatch;
  return 0;
}

// Words are matched byte for byte and applied in list order to the text already masked. With "ab"
// before "abc", the name "abc" becomes "**c" and the second word no longer matches.
std::string MaskNgWords(const std::string& name, const std::vector<std::string>& ngWords) {
  std::string out = name;
  for (const auto& word : ngWords) {
    // An empty word is found at every position and adds no stars to move past, so the loop below
    // would not end.
    if (word.empty()) continue;
    const std::string stars(PartyCharacterCount(word), '*');
    // The search goes on behind the stars just written, not behind the word's old length, since
    // the stars can be shorter than the bytes they replace. "xabab" with "ab" becomes "x****".
    for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + stars.size()))
      out.replace(at, word.size(), stars);
  }
  return out;
}

void InstallPartyAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<PartyRules>();
  const std::string root = server.Options().root;
  for (const auto& row : ReadMasterTable(root, "master_unit")) {
    auto unit = row.find("unit_id");
    auto character = row.find("character_id");
    // A row lacking either column is passed over, but one whose values do not start with a number,
    // or overflow, throws and stops the installation.
    if (unit == row.end() || character == row.end()) continue;
    try {
      rules->characterOfUnit[std::stoll(unit->second)] = std::stoll(character->second);
    } catch (const std::exception&) {
      throw std::invalid_argument("tables/master_unit: a unit row without numbers: " + unit->second);
    }
  }
  rules->ngWords = PartyNgWords(PartyRootObject(root, "party.json"));
  rules->login = PartyRootObject(root, "login.json");

  // The first login's parties and holdings become the player's; later logins answer the kept parties.
  ApiHandler login = server.Handler("/manage/login");
  server.Handle("/manage/login", [login, state, rules](const ApiCall& call) {
    ApiAnswer answer = login(call);
    auto* r = answer.response.if_object();
    if (!r || answer.httpStatus != 0) return answer;
    // The player is taken from the code in the login's answer, not from a session. An answer
    // without a code is passed on as it is.
    const std::string code = PartyTextOf(*r, "PlayerCode");
    if (code.empty()) return answer;
    auto player = state->players.Of(code);
    std::lock_guard<std::mutex> lock(player->mutex);
    PartyTakeLogin(*player, *rules);
    (*r)["PartyList"] = PartyListOf(*player);
    return answer;
  });

  server.Handle("/party/update", PartyUpdateHandler(server.Handler("/party/update"), state, rules));
  server.Handle("/tutorial/partyupdate", PartyUpdateHandler(server.Handler("/tutorial/partyupdate"), state, rules));

  // A quest starts only with the party kept under its number, checked before anything is spent.
  ApiHandler questStart = server.Handler("/quest/start");
  server.Handle("/quest/start", [questStart, state, rules](const ApiCall& call) {
    // The lock ends with this block, before questStart runs. A std::mutex cannot be locked twice
    // by one thread, so a wrapped handler that locks the same record must not be called inside it.
    if (call.session) {
      auto player = state->players.Of(call.session->playerCode);
      std::lock_guard<std::mutex> lock(player->mutex);
      PartyTakeLogin(*player, *rules);
      if (const int32_t code = QuestStartPartyRefusal(call.body, *player)) return ApiAnswer::Error(1, code);
    }
    return questStart(call);
  });

  ApiHandler check = server.Handler("/party/checkname");
  // A name with listed words is not refused but answered with stars in their place; only an empty
  // name is an error. Nothing is stored, so no lock is needed.
  server.Handle("/party/checkname", [check, rules](const ApiCall& call) {
    ApiAnswer answer = check(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0) return answer;
    const std::string name = PartyTextOf(call.body, "PartyName");
    if (name.empty()) return ApiAnswer::Error(1, kPartyCodeNameEmpty);
    answer.response = json::object{{"PartyName", MaskNgWords(name, rules->ngWords)}};
    return answer;
  });
}

}  // namespace Ludra::testserver
