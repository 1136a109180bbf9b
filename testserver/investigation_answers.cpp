/*
 * Answers the top, start, lottery, timesaving and receive calls for units sent out on timed offers
 * that pay rewards. The rules are read once at install and shared read-only by the handlers, while
 * slots, balances and counters live in the player's record. A call first settles that record
 * (seeding, automatic redraws, daily counter) and then runs its own answer. A slot goes from
 * waiting to proceeding on start, counts as complete once its end time has come, and returns to
 * waiting with a new draw on receive. Handlers check for refusals before making their own changes.
 */
#include "testserver/investigation_answers.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// The settling step sizes the slot list to this number, and the code that builds answers indexes
// it without a bounds check, so slot indexes have to stay below it.
constexpr int64_t kInvestigationSlots = 3;
constexpr int64_t kInvestigationMaxUnits = 4;
// A server day begins 32400 seconds before a multiple of 86400, so every day calculation adds the
// zone first and the start of a day subtracts it again.
constexpr int64_t kInvestigationDaySeconds = 86400, kInvestigationZoneSeconds = 9 * 3600;
constexpr int64_t kInvestigationItemType = 38, kInvestigationItemId = 1;
constexpr int64_t kInvestigationSpendStone = 2;
constexpr int64_t kInvestigationItemOffers = 4;  // offers of 1..4 items
// Only the first two values are stored in a slot by the handlers; complete is worked out from the
// clock in `InvestigationStatusAt`. A test for "not before" on the stored status therefore covers
// finished slots that are still to be received.
enum InvestigationStatus : int64_t { kInvestigationBefore = 0, kInvestigationProceeding = 1, kInvestigationComplete = 2 };
// Refusals (the client's information codes).
constexpr int32_t kInvestigationNotAvailable = 6700, kInvestigationInvalidUnit = 6701, kInvestigationNotOpen = 6702,
                  kInvestigationAutoLottery = 6703, kInvestigationLotteryLimit = 6704, kInvestigationNotProceeding = 6705,
                  kInvestigationNotComplete = 6706, kInvestigationOverdose = 6707, kInvestigationUnknownOffer = 1,
                  kInvestigationShort = 1350;

// One entry of the offer list. Slots refer to it by its position in `InvestigationRules::offers`,
// not by a copy. A condition type or level of 0 means that no such condition applies.
struct InvestigationOffer {
  int64_t seconds = 3600;
  int64_t gold = 0, exp = 0, closeness = 0, itemNum = 0, rare = 1;
  // What the items are: the time-saving item unless the offer names a material (item types 10
  // to 14), which the reward list then shows with its treasure box.
  int64_t itemType = kInvestigationItemType, itemId = kInvestigationItemId;
  int64_t conditionType = 0, conditionLevel = 0;
  std::string text, image, background, conditionText;
};

// A way to shorten a running slot: `seconds` is the time taken off, `spend` the number of items or
// stones it costs, depending on which list holds it.
struct InvestigationCost {
  int64_t seconds = 0, spend = 0;
};

// Everything the handlers need besides the player's record. It is filled by
// `ReadInvestigationRules` and held as const afterwards, so slots may keep offer positions and the
// receipt may keep references into `offers`.
struct InvestigationRules {
  std::vector<InvestigationOffer> offers;
  int64_t lotteryMax = 3, thirdSlotRank = 1, vipPercent = 0;
  uint64_t seed = 1;
  std::vector<int64_t> autoTimes;  // seconds of the server day, ascending
  std::vector<InvestigationCost> itemOffers, stoneOffers;
  std::map<int64_t, json::object> units;                      // master unit rows by id (character_id, rarity, type)
  std::map<std::pair<int64_t, int64_t>, int64_t> unitExpMax;  // (rarity, level) -> exp to the next level
  std::map<int64_t, int64_t> closenessMax;                    // closeness level -> points to the next level
  // The login answer read from the root directory. Player level and VIP time are taken from here
  // and not from the player's record, so they are the same for all players of the server.
  json::object login;

  int64_t PlayerLevel() const {
    const auto* info = login.if_contains("PlayerInfo");
    return info && info->is_object() ? JsonInt(info->as_object(), "Level", 1) : 1;
  }
  // The limit is exclusive: at exactly `LimitTime` the bonus is already over. Without a VIP object
  // the result is false.
  bool VipActive(int64_t now) const {
    const auto* vip = login.if_contains("VipInfo");
    return vip && vip->is_object() && JsonInt(vip->as_object(), "LimitTime") > now;
  }
  // The clamp keeps the result between 0 and the full time. With 7200 seconds and 25 percent, 1800
  // are taken off and 5400 remain; the division rounds the reduction down.
  int64_t Duration(const InvestigationOffer& o, int64_t now) const {
    const int64_t percent = VipActive(now) ? std::clamp<int64_t>(vipPercent, 0, 100) : 0;
    return o.seconds - o.seconds * percent / 100;
  }
  // The latest automatic exchange at or before `now` (0 without exchange times).
  int64_t LastAutoExchange(int64_t now) const {
    if (autoTimes.empty()) return 0;
    const int64_t dayStart =
        (now + kInvestigationZoneSeconds) / kInvestigationDaySeconds * kInvestigationDaySeconds - kInvestigationZoneSeconds;
    // The times ascend, so the scan from the back finds the latest one that has passed. With times
    // 14400 and 43200 and `now` 100000, the day starts at 54000 and the result is 97200.
    for (auto t = autoTimes.rbegin(); t != autoTimes.rend(); ++t)
      if (dayStart + *t <= now) return dayStart + *t;
    // No exchange has happened yet today, so yesterday's last one counts. With the same times and
    // `now` 60000, today's first is at 68400 and the result is 54000 - 86400 + 43200 = 10800.
    return dayStart - kInvestigationDaySeconds + autoTimes.back();
  }
  int64_t NextAutoExchange(int64_t now) const {
    if (autoTimes.empty()) return 0;
    const int64_t dayStart =
        (now + kInvestigationZoneSeconds) / kInvestigationDaySeconds * kInvestigationDaySeconds - kInvestigationZoneSeconds;
    // Strictly later than `now`, where the search for the last exchange accepts equality: an
    // exchange due at this very second counts as done, and the one after it is next.
    for (int64_t t : autoTimes)
      if (dayStart + t > now) return dayStart + t;
    return dayStart + kInvestigationDaySeconds + autoTimes.front();
  }
};

// A running day number, used only for comparing days. It changes at the same moment as `dayStart`
// above: 53999 gives 0, 54000 gives 1.
int64_t InvestigationDay(int64_t now) { return (now + kInvestigationZoneSeconds) / kInvestigationDaySeconds; }

// `no` counts from 1, as in the requests, so callers holding an index add 1. Only the last slot
// depends on the player's level.
bool InvestigationSlotOpen(const InvestigationRules& rules, int64_t no) {
  return no < kInvestigationSlots || rules.PlayerLevel() >= rules.thirdSlotRank;
}

// The next offer of the player's seeded sequence.
int64_t InvestigationDraw(const InvestigationRules& rules, PlayerRecord& r, const std::string& playerCode) {
  if (rules.offers.empty()) return -1;
  // The engine is built anew for each draw from the seed, the player code and the draw counter, so
  // the record needs to keep only the counter. Raising it here is what makes the next draw differ;
  // the same offer may still come up twice in a row.
  std::seed_seq seq{rules.seed, static_cast<uint64_t>(std::hash<std::string>{}(playerCode)), r.investigationDraws++};
  std::mt19937_64 random(seq);
  return static_cast<int64_t>(random() % rules.offers.size());
}

void InvestigationRedraw(const InvestigationRules& rules, PlayerRecord& r, const std::string& code,
                         PlayerRecord::InvestigationSlot& slot, int64_t now) {
  // Assigning a fresh slot drops the units and times of the previous investigation, which frees
  // those units for other slots. Callers that still need them must read them first.
  slot = PlayerRecord::InvestigationSlot{};
  slot.offer = InvestigationDraw(rules, r, code);
  slot.drawnAt = now;
}

// Seeds the time-saving items and the slots once, and lets the server's automatic exchange redraw
// every waiting slot drawn before the latest exchange time.
void InvestigationSettle(const InvestigationRules& rules, PlayerRecord& r, const std::string& code, int64_t now) {
  // The flag keeps the item count of the login answer from being added again on later calls.
  // Seeding also has to come before any handler indexes the slots, as the list gets its size here.
  if (!r.investigationsSeeded) {
    r.investigationsSeeded = true;
    if (const auto* list = rules.login.if_contains("InvestigationTimesavingItemList"); list && list->is_array())
      for (const auto& i : list->as_array())
        if (i.is_object() && JsonInt(i.as_object(), "InvestigationTimesavingItemId") == kInvestigationItemId)
          r.investigationItems += JsonInt(i.as_object(), "Count");
    r.investigationSlots.resize(kInvestigationSlots);
    for (auto& slot : r.investigationSlots) InvestigationRedraw(rules, r, code, slot, now);
  }
  const int64_t lastAuto = rules.LastAutoExchange(now);
  // Proceeding and finished slots are left alone, since their offer decides what the receipt pays.
  // Several exchange times missed in a row lead to one redraw, because the new `drawnAt` is not
  // earlier than the latest exchange.
  for (auto& slot : r.investigationSlots)
    if (slot.status == kInvestigationBefore && slot.drawnAt < lastAuto) InvestigationRedraw(rules, r, code, slot, now);
  // The count of manual exchanges starts over on the first call of a new server day; no timer is
  // involved.
  if (InvestigationDay(now) != r.investigationExchangeDay) {
    r.investigationExchangeDay = InvestigationDay(now);
    r.investigationExchangesUsed = 0;
  }
}

// The end second itself counts as complete. The stored status stays at proceeding until the
// receipt resets the slot.
int64_t InvestigationStatusAt(const PlayerRecord::InvestigationSlot& slot, int64_t now) {
  if (slot.status == kInvestigationProceeding && now >= slot.end) return kInvestigationComplete;
  return slot.status;
}

json::array InvestigationIds(const std::vector<int64_t>& ids) {
  json::array a;
  for (int64_t id : ids) a.push_back(id);
  return a;
}

json::object InvestigationInfoOf(const InvestigationRules& rules, const PlayerRecord& r, int64_t index, int64_t now) {
  const auto& slot = r.investigationSlots[static_cast<size_t>(index)];
  const InvestigationOffer none;
  // An offer of -1 means nothing could be drawn; the empty offer then supplies the fields, so the
  // position is not used as an index.
  const InvestigationOffer& o = slot.offer >= 0 ? rules.offers[static_cast<size_t>(slot.offer)] : none;
  const int64_t status = InvestigationStatusAt(slot, now);
  std::vector<int64_t> out = slot.units;
  // The answer's list has four places and 0 marks an empty one: units 11 and 12 become 11, 12, 0,
  // 0. The start handler drops such zeros again.
  out.resize(kInvestigationMaxUnits, 0);
  std::vector<int64_t> available;
  std::set<int64_t> busy;
  // Units in any slot that is not waiting are busy, including those of finished slots whose
  // rewards have not been received.
  for (const auto& s : r.investigationSlots)
    if (s.status != kInvestigationBefore) busy.insert(s.units.begin(), s.units.end());
  for (const auto& [id, unit] : r.units)
    if (!busy.count(id)) available.push_back(id);
  // A waiting slot shows the time it would take if started now, with the current VIP bonus. Once
  // started, the span comes from the stored times, so a later change of the bonus has no effect,
  // while time saved shortens the total as well as the rest.
  const int64_t duration = slot.status == kInvestigationBefore ? rules.Duration(o, now) : slot.end - slot.start;
  return json::object{
      {"No", index + 1},
      {"IsAvailable", InvestigationSlotOpen(rules, index + 1) ? 1 : 0},
      {"NeedAvailablePlayerRank", index + 1 < kInvestigationSlots ? 1 : rules.thirdSlotRank},
      {"Status", status},
      {"CompleteSeconds", duration},
      {"CompleteRemainSeconds", slot.status == kInvestigationBefore ? duration : std::max<int64_t>(0, slot.end - now)},
      {"ImageFileName", o.image},
      {"BgImageFileName", o.background},
      {"Text", o.text},
      {"Rare", o.rare},
      {"InvestigationingUnitIdList", InvestigationIds(out)},
      {"AvailableUnitIdList", InvestigationIds(available)},
      {"RewardInfo", json::object{{"PopupText", o.text},
                                  {"ItemNum", o.itemNum},
                                  {"Exp", o.exp},
                                  {"FriendlyPoint", o.closeness},
                                  {"Gold", o.gold},
                                  {"ItemList", json::array()}}},
      {"UnitConditionText", o.conditionText},
      {"UnitCondtionLevel", o.conditionLevel},
      {"UnitCondtionType", o.conditionType}};
}

json::array InvestigationCosts(const std::vector<InvestigationCost>& costs) {
  json::array a;
  for (const auto& c : costs) a.push_back(json::object{{"Seconds", c.seconds}, {"SpendValue", c.spend}});
  return a;
}

// Carries the current balances of the record, so it has to be built after a handler has charged or
// paid out.
json::object InvestigationSetInfo(const PlayerRecord& r) {
  return json::object{
      {"PlayerInfo", json::object{{"Money", r.money}}},
      {"StoneInfo", json::object{{"Free", r.freeStones}, {"Paid", r.paidStones}}},
      {"InvestigationTimesavingItemList",
       json::array{json::object{{"InvestigationTimesavingItemId", kInvestigationItemId}, {"Count", r.investigationItems}}}}};
}

void InvestigationPrint(const ApiCall& call, const PlayerRecord& r, const std::string& action, int64_t no, int64_t now,
                        std::vector<std::pair<std::string, std::string>> more = {}) {
  if (!call.server) return;
  std::string slots;
  // The states are printed as of `now`, so a slot whose time has run out shows as 2 although its
  // stored status is still 1.
  for (const auto& s : r.investigationSlots) slots += (slots.empty() ? "" : ",") + std::to_string(InvestigationStatusAt(s, now));
  std::vector<std::pair<std::string, std::string>> keys{{"Action", action}};
  if (no > 0) keys.emplace_back("No", std::to_string(no));
  keys.insert(keys.end(), more.begin(), more.end());
  keys.emplace_back("Slots", slots);
  keys.emplace_back("Exchanges", std::to_string(r.investigationExchangesUsed));
  keys.emplace_back("Items", std::to_string(r.investigationItems));
  keys.emplace_back("Money", std::to_string(r.money));
  call.server->PrintState("investigation", keys);
}

// The slot index a request names; -1 outside the three.
int64_t InvestigationIndex(const json::object& body) {
  const int64_t no = JsonInt(body, "InvestigationNo");
  return no >= 1 && no <= kInvestigationSlots ? no - 1 : -1;
}

int64_t InvestigationCharacterOf(const InvestigationRules& rules, int64_t unitId) {
  auto u = rules.units.find(unitId);
  return u == rules.units.end() ? 0 : JsonInt(u->second, "character_id");
}

// 6701 unless the units are 1–4 owned, free, of distinct characters and meet the offer's condition.
int32_t InvestigationUnitRefusal(const InvestigationRules& rules, const PlayerRecord& r, const InvestigationOffer& o,
                                 const std::vector<int64_t>& ids) {
  if (ids.empty() || static_cast<int64_t>(ids.size()) > kInvestigationMaxUnits) return kInvestigationInvalidUnit;
  std::set<int64_t> busy, characters, seen;
  for (const auto& s : r.investigationSlots)
    if (s.status != kInvestigationBefore) busy.insert(s.units.begin(), s.units.end());
  for (int64_t id : ids) {
    auto unit = r.units.find(id);
    // The failed insert into `seen` catches a unit named twice in the same request.
    if (unit == r.units.end() || busy.count(id) || !seen.insert(id).second) return kInvestigationInvalidUnit;
    const int64_t character = InvestigationCharacterOf(rules, id);
    // A unit without a master row has character 0 and skips this test, so several such units can
    // go together.
    if (character != 0 && !characters.insert(character).second) return kInvestigationInvalidUnit;
    auto master = rules.units.find(id);
    // A type condition needs the master row, so a unit without one cannot meet it. The level
    // condition below uses the player's own unit record instead.
    if (o.conditionType != 0 && (master == rules.units.end() || JsonInt(master->second, "type") != o.conditionType))
      return kInvestigationInvalidUnit;
    if (o.conditionLevel != 0 && JsonInt(unit->second, "Level", 1) < o.conditionLevel) return kInvestigationInvalidUnit;
  }
  return 0;
}

// Raises `level`/`exp` by `add` along the per-level needs `need(level)`; a level without a need
// (no row) goes no further and keeps what it got.
template <class Need>
void InvestigationGrow(int64_t& level, int64_t& exp, int64_t add, Need need) {
  exp += add;
  // The need is looked up again after each level, so one large gain can cross several. With needs
  // of 100 and 120, level 1 with 50 exp and 200 added goes 250, 150 at level 2, 30 at level 3. The
  // `n > 0` test also prevents an endless loop on a need of 0.
  for (int64_t n = need(level); n > 0 && exp >= n; n = need(level)) {
    exp -= n;
    ++level;
  }
}

InvestigationRules ReadInvestigationRules(const std::string& root) {
  InvestigationRules rules;
  const json::object doc = ReadRootObject(root, "investigation.json");
  if (const auto* list = doc.if_contains("offers"); list && list->is_array())
    for (const auto& v : list->as_array()) {
      if (!v.is_object()) continue;
      const auto& o = v.as_object();
      InvestigationOffer offer;
      // Hours outside 1 to 4 are pulled to the nearest bound, so an offer lasts from 3600 to 14400
      // seconds.
      offer.seconds = std::clamp<int64_t>(JsonInt(o, "Hours", 1), 1, 4) * 3600;
      offer.gold = JsonInt(o, "Gold");
      offer.exp = JsonInt(o, "Exp");
      offer.closeness = JsonInt(o, "FriendlyPoint");
      offer.itemNum = JsonInt(o, "ItemNum");
      // The named item is taken over only if its type is a known material kind; otherwise both
      // type and id keep the time-saving item's defaults.
      if (MaterialKindOf(JsonInt(o, "ItemType"))) {
        offer.itemType = JsonInt(o, "ItemType");
        offer.itemId = JsonInt(o, "ItemId");
      }
      offer.rare = JsonInt(o, "Rare", 1);
      offer.conditionType = JsonInt(o, "UnitConditionType");
      offer.conditionLevel = JsonInt(o, "UnitConditionLevel");
      auto text = [&o](const char* key) {
        const auto* t = o.if_contains(key);
        return t && t->is_string() ? std::string(t->as_string()) : std::string();
      };
      offer.text = text("Text");
      offer.image = text("ImageFileName");
      offer.background = text("BgImageFileName");
      offer.conditionText = text("UnitConditionText");
      rules.offers.push_back(std::move(offer));
    }
  rules.lotteryMax = JsonInt(doc, "lotteryMax", 3);
  rules.thirdSlotRank = JsonInt(doc, "thirdSlotRank", 1);
  rules.vipPercent = JsonInt(doc, "vipPercent", 0);
  rules.seed = static_cast<uint64_t>(JsonInt(doc, "seed", 1));
  if (const auto* list = doc.if_contains("autoExchangeTimes"); list && list->is_array())
    for (const auto& v : list->as_array())
      if (v.is_int64()) rules.autoTimes.push_back(std::clamp<int64_t>(v.as_int64(), 0, kInvestigationDaySeconds - 1));
  // Both exchange searches depend on ascending order, and the file may list the times in any
  // order.
  std::sort(rules.autoTimes.begin(), rules.autoTimes.end());
  // Stone offers keep the order of the file. The timesaving handler picks the first one that
  // covers the remaining time, so they have to be listed by ascending seconds.
  if (const auto* list = doc.if_contains("stoneOffers"); list && list->is_array())
    for (const auto& v : list->as_array())
      if (v.is_object()) rules.stoneOffers.push_back({JsonInt(v.as_object(), "Seconds"), JsonInt(v.as_object(), "SpendValue")});
  for (const MasterRow& row : ReadMasterTable(root, "master_investigation_timesaving_item"))
    if (MasterNum(row, "investigation_timesaving_item_id") == kInvestigationItemId && MasterNum(row, "timesaving_seconds") > 0)
      for (int64_t k = 1; k <= kInvestigationItemOffers; ++k)
        rules.itemOffers.push_back({k * MasterNum(row, "timesaving_seconds"), k});
  for (const MasterRow& row : ReadMasterTable(root, "master_unit"))
    rules.units[MasterNum(row, "unit_id")] = json::object{
        {"character_id", MasterNum(row, "character_id")}, {"rarity", MasterNum(row, "rarity")}, {"type", MasterNum(row, "type")}};
  for (const MasterRow& row : ReadMasterTable(root, "master_unit_rarity_level"))
    rules.unitExpMax[{MasterNum(row, "rarity"), MasterNum(row, "level")}] = MasterNum(row, "exp_max");
  for (const MasterRow& row : ReadMasterTable(root, "master_friendly_level"))
    rules.closenessMax[MasterNum(row, "level")] = MasterNum(row, "point_max");
  rules.login = ReadRootLogin(root);
  return rules;
}

void HandleInvestigationPath(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                             std::shared_ptr<const InvestigationRules> rules, RecordAnswer answer) {
  // The pointer passed on points at the `login` member but shares ownership of the whole rules
  // object, which keeps the rules alive as long as the handler does.
  HandleWithRecord(server, path, std::move(state), std::shared_ptr<const json::object>(rules, &rules->login),
                   [rules, answer](const ApiCall& call, PlayerRecord& record, ApiAnswer& sample) {
                     // Settling comes first so that the answer sees slots of the right number,
                     // current offers and today's exchange count. It runs even when the answer
                     // then refuses the call.
                     InvestigationSettle(*rules, record, call.session ? call.session->playerCode : "", call.serverTime);
                     return answer(call, record, sample);
                   });
}

ApiAnswer InvestigationSlotAnswer(const InvestigationRules& rules, PlayerRecord& r, int64_t index, int64_t now) {
  ApiAnswer a = ApiAnswer::Ok(json::object{{"InvestigationInfo", InvestigationInfoOf(rules, r, index, now)}});
  a.setInfo = InvestigationSetInfo(r);
  return a;
}

// The receipt: gold and items, experience and closeness, the slot back to waiting with a new draw.
ApiAnswer InvestigationReceive(const InvestigationRules& rules, PlayerRecord& r, const std::string& code, int64_t index,
                               int64_t now, std::vector<std::pair<std::string, std::string>>& printed) {
  auto& slot = r.investigationSlots[static_cast<size_t>(index)];
  // This refers to the rules and not to the slot, so it stays valid after the redraw further down.
  const InvestigationOffer& o = rules.offers[static_cast<size_t>(std::max<int64_t>(0, slot.offer))];
  r.money += o.gold;
  const MaterialKind* material = MaterialKindOf(o.itemType);
  if (material)
    (r.*material->held)[o.itemId] += o.itemNum;
  else
    r.investigationItems += o.itemNum;
  // The gold entry is present even when the amount is 0, whereas an item entry appears only for a
  // positive count.
  json::array rewards{json::object{{"ItemType", 4}, {"ItemId", 0}, {"Count", o.gold}, {"SendType", 0}}};
  if (o.itemNum > 0)
    rewards.push_back(json::object{{"ItemType", o.itemType}, {"ItemId", o.itemId}, {"Count", o.itemNum}, {"SendType", 0}});
  json::array beforeUnits, afterUnits, beforeCharacters, afterCharacters, ups;
  std::set<int64_t> charactersDone;
  const int64_t today = InvestigationDay(now);
  for (int64_t id : slot.units) {
    auto unit = r.units.find(id);
    if (unit == r.units.end()) continue;  // sold meanwhile: nothing to grow
    // A copy taken before the growth below changes the record; the matching copy for the after
    // list follows once level and exp are written back.
    beforeUnits.push_back(unit->second);
    const int64_t rarity = rules.units.count(id) ? JsonInt(rules.units.at(id), "rarity") : 0;
    int64_t level = JsonInt(unit->second, "Level", 1), exp = JsonInt(unit->second, "Exp");
    InvestigationGrow(level, exp, o.exp, [&](int64_t l) {
      auto row = rules.unitExpMax.find({rarity, l});
      return row == rules.unitExpMax.end() ? int64_t{0} : row->second;
    });
    unit->second["Level"] = level;
    unit->second["Exp"] = exp;
    afterUnits.push_back(unit->second);

    const int64_t character = InvestigationCharacterOf(rules, id);
    // Closeness belongs to the character, not the unit, so each character is handled once per
    // receipt. A unit without a known character has its experience by now and gains nothing more.
    if (character == 0 || !charactersDone.insert(character).second) continue;
    json::object& c = CharacterRecordOf(r, character);
    beforeCharacters.push_back(c);
    auto day = r.investigationClosenessDay.find(character);
    if (day != r.investigationClosenessDay.end() && day->second == today) {
      // The character has already gained closeness today and is listed unchanged, so the before
      // and after lists keep the same length and order.
      afterCharacters.push_back(c);
      continue;  // once a server day
    }
    r.investigationClosenessDay[character] = today;
    int64_t clevel = JsonInt(c, "FriendlyLevel", 1), point = JsonInt(c, "FriendlyPoint");
    const int64_t from = clevel;
    InvestigationGrow(clevel, point, o.closeness, [&](int64_t l) {
      auto row = rules.closenessMax.find(l);
      return row == rules.closenessMax.end() ? int64_t{0} : row->second;
    });
    c["FriendlyLevel"] = clevel;
    c["FriendlyPoint"] = point;
    c["InvestigationDoneFlg"] = 1;
    afterCharacters.push_back(c);
    // An entry is written even if no level was gained; `UpLevel` is then 0. Going from level 2 to
    // 4 gives 2.
    ups.push_back(json::object{
        {"CharacterId", character}, {"UpLevel", clevel - from}, {"AddPoint", o.closeness}, {"RewardList", json::array()}});
  }
  printed.emplace_back("Gold", std::to_string(o.gold));
  printed.emplace_back("Units", std::to_string(afterUnits.size()));
  // The redraw must follow the loop over `slot.units`, which it clears, and precede the list
  // below, so that the list shows the new offer and the returned units as available.
  InvestigationRedraw(rules, r, code, slot, now);
  json::array list;
  for (int64_t i = 0; i < kInvestigationSlots; ++i) list.push_back(InvestigationInfoOf(rules, r, i, now));
  ApiAnswer a = ApiAnswer::Ok(json::object{{"InvestigationList", std::move(list)},
                                           {"RewardList", std::move(rewards)},
                                           {"BeforeUnitList", std::move(beforeUnits)},
                                           {"AfterUnitList", afterUnits},
                                           {"BeforeCharacterList", std::move(beforeCharacters)},
                                           {"AfterCharacterList", afterCharacters},
                                           {"UpCharacterFriendlyList", std::move(ups)}});
  json::object setInfo = InvestigationSetInfo(r);
  if (material) {
    json::array held;
    // Sends the complete holdings of this material kind, not just the amount gained.
    for (const auto& [id, count] : r.*material->held) held.push_back(json::object{{material->idKey, id}, {"Count", count}});
    setInfo[material->heldList] = std::move(held);
  }
  // The response above took copies of both after lists, so they can be moved here.
  setInfo["UnitList"] = std::move(afterUnits);
  setInfo["CharacterList"] = std::move(afterCharacters);
  a.setInfo = std::move(setInfo);
  return a;
}

}  // namespace

void InstallInvestigationAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  // The files are read once here, so later edits to them have no effect on the installed handlers.
  auto rules = std::make_shared<InvestigationRules>(ReadInvestigationRules(server.Options().root));

  HandleInvestigationPath(server, "/investigation/top", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
    const int64_t now = call.serverTime;
    // Remembers when the player last saw the list; the lottery handler compares this with the
    // latest automatic exchange.
    r.investigationLastTop = now;
    json::array list;
    for (int64_t i = 0; i < kInvestigationSlots; ++i) list.push_back(InvestigationInfoOf(*rules, r, i, now));
    json::array offers;
    for (const auto& o : rules->offers)
      offers.push_back(json::object{{"ItemNum", o.itemNum},
                                    {"Exp", o.exp},
                                    {"FriendlyPoint", o.closeness},
                                    {"Gold", o.gold},
                                    {"ImageFileName", o.image},
                                    {"Text", o.text},
                                    {"Rare", o.rare},
                                    {"CompleteSeconds", rules->Duration(o, now)}});
    const int64_t next = rules->NextAutoExchange(now);
    const bool vip = rules->VipActive(now);
    InvestigationPrint(call, r, "top", 0, now);
    ApiAnswer a = ApiAnswer::Ok(
        json::object{{"InvestigationList", std::move(list)},
                     {"TimesavingInfo", json::object{{"ItemList", InvestigationCosts(rules->itemOffers)},
                                                     {"StoneList", InvestigationCosts(rules->stoneOffers)}}},
                     {"AvailableLotteryNum", std::max<int64_t>(0, rules->lotteryMax - r.investigationExchangesUsed)},
                     {"MaxLotteryNum", rules->lotteryMax},
                     {"AutoLotteryRemainSeconds", next > 0 ? next - now : 0},
                     {"EndTime", next},
                     {"VipBonusCompleteSecondsPer", vip ? rules->vipPercent : 0},
                     {"VipBonusLotteryNum", 0},
                     {"InvestigationLotteryList", std::move(offers)}});
    a.setInfo = InvestigationSetInfo(r);
    return a;
  });

  HandleInvestigationPath(server, "/investigation/start", state, rules,
                          [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
                            const int64_t now = call.serverTime, index = InvestigationIndex(call.body);
                            if (index < 0 || !InvestigationSlotOpen(*rules, index + 1))
                              return ApiAnswer::Error(3, kInvestigationNotOpen);
                            auto& slot = r.investigationSlots[static_cast<size_t>(index)];
                            // The check on `slot.offer` also protects the lookup in `offers`
                            // below, which a -1 would take out of range.
                            if (slot.status != kInvestigationBefore || slot.offer < 0)
                              return ApiAnswer::Error(3, kInvestigationNotAvailable);
                            std::vector<int64_t> ids;
                            if (const auto* list = call.body.if_contains("UnitIdList"); list && list->is_array())
                              for (const auto& v : list->as_array())
                                if (v.is_int64() && v.as_int64() != 0) ids.push_back(v.as_int64());
                            const InvestigationOffer& o = rules->offers[static_cast<size_t>(slot.offer)];
                            if (const int32_t refusal = InvestigationUnitRefusal(*rules, r, o, ids))
                              return ApiAnswer::Error(3, refusal);
                            slot.status = kInvestigationProceeding;
                            slot.units = ids;
                            slot.start = now;
                            // The length is fixed at this moment, bonus included. A VIP time that
                            // ends later does not prolong the slot.
                            slot.end = now + rules->Duration(o, now);
                            InvestigationPrint(call, r, "start", index + 1, now,
                                               {{"Units", std::to_string(ids.size())}, {"End", std::to_string(slot.end)}});
                            return InvestigationSlotAnswer(*rules, r, index, now);
                          });

  HandleInvestigationPath(server, "/investigation/lottery", state, rules,
                          [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
                            const int64_t now = call.serverTime, index = InvestigationIndex(call.body);
                            if (index < 0 || !InvestigationSlotOpen(*rules, index + 1))
                              return ApiAnswer::Error(3, kInvestigationNotOpen);
                            // An automatic exchange has come since the last top call, and settling
                            // has redrawn the waiting slots, so the client shows outdated offers.
                            // With top at 90000 and an exchange at 97200, a call at 98000 is
                            // refused until top is called again.
                            if (rules->LastAutoExchange(now) > r.investigationLastTop)
                              return ApiAnswer::Error(3, kInvestigationAutoLottery);
                            if (r.investigationExchangesUsed >= rules->lotteryMax)
                              return ApiAnswer::Error(3, kInvestigationLotteryLimit);
                            auto& slot = r.investigationSlots[static_cast<size_t>(index)];
                            if (slot.status != kInvestigationBefore) return ApiAnswer::Error(3, kInvestigationNotAvailable);
                            // Counted only after all refusals, so a refused call costs no
                            // exchange.
                            ++r.investigationExchangesUsed;
                            InvestigationRedraw(*rules, r, call.session ? call.session->playerCode : "", slot, now);
                            InvestigationPrint(call, r, "lottery", index + 1, now, {{"Offer", std::to_string(slot.offer)}});
                            return InvestigationSlotAnswer(*rules, r, index, now);
                          });

  HandleInvestigationPath(
      server, "/investigation/timesaving", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
        const int64_t now = call.serverTime, index = InvestigationIndex(call.body);
        if (index < 0) return ApiAnswer::Error(3, kInvestigationNotProceeding);
        auto& slot = r.investigationSlots[static_cast<size_t>(index)];
        if (InvestigationStatusAt(slot, now) != kInvestigationProceeding) return ApiAnswer::Error(3, kInvestigationNotProceeding);
        const bool stones = JsonInt(call.body, "SpendType") == kInvestigationSpendStone;
        const auto& costs = stones ? rules->stoneOffers : rules->itemOffers;
        const int64_t seconds = JsonInt(call.body, "TimesavingSeconds"), rest = slot.end - now;
        // The client names an offer by its seconds, which must match one exactly; the price is
        // taken from the rules and not from the request.
        auto asked =
            std::find_if(costs.begin(), costs.end(), [seconds](const InvestigationCost& c) { return c.seconds == seconds; });
        if (asked == costs.end()) return ApiAnswer::Error(3, kInvestigationUnknownOffer);
        auto covering =
            std::find_if(costs.begin(), costs.end(), [rest](const InvestigationCost& c) { return c.seconds >= rest; });
        // The smallest offer that covers the rest may overshoot, a larger one may not. With 3000
        // seconds left and steps of 1800, asking for 3600 is accepted and 5400 is refused. If no
        // offer covers the rest, each one is allowed.
        if (covering != costs.end() && asked > covering) return ApiAnswer::Error(3, kInvestigationOverdose);
        if (stones) {
          if (r.freeStones + r.paidStones < asked->spend) return ApiAnswer::Error(3, kInvestigationShort);
          // Free stones go first and paid ones make up the rest: a price of 5 with 3 free and 10
          // paid leaves 0 and 8.
          const int64_t fromFree = std::min(r.freeStones, asked->spend);
          r.freeStones -= fromFree;
          r.paidStones -= asked->spend - fromFree;
        } else {
          if (r.investigationItems < asked->spend) return ApiAnswer::Error(3, kInvestigationShort);
          r.investigationItems -= asked->spend;
        }
        // Overshoot is cut off at `now`. An end equal to `now` already counts as complete, so this
        // same answer can report the slot as finished.
        slot.end = std::max(now, slot.end - asked->seconds);
        InvestigationPrint(call, r, "timesaving", index + 1, now,
                           {{"Seconds", std::to_string(asked->seconds)}, {"Spend", std::string(stones ? "stones" : "items")}});
        return InvestigationSlotAnswer(*rules, r, index, now);
      });

  HandleInvestigationPath(
      server, "/investigation/receive", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
        const int64_t now = call.serverTime, index = InvestigationIndex(call.body);
        // Once received, the slot has been drawn anew, so a repeated call is refused and cannot
        // pay twice.
        if (index < 0 || InvestigationStatusAt(r.investigationSlots[static_cast<size_t>(index)], now) != kInvestigationComplete)
          return ApiAnswer::Error(3, kInvestigationNotComplete);
        std::vector<std::pair<std::string, std::string>> printed;
        ApiAnswer a = InvestigationReceive(*rules, r, call.session ? call.session->playerCode : "", index, now, printed);
        // Printed after the receipt, so the line shows the new balances and the slot waiting
        // again.
        InvestigationPrint(call, r, "receive", index + 1, now, printed);
        return a;
      });
}

}  // namespace Ludra::testserver
