/*
 * Answers the gacha list, the tutorial's retry gacha and the draw itself, from master tables
 * joined with the root's gacha.json. Install reads these once into shared rules, then wraps the
 * handlers already registered: each wrapper runs the earlier handler first and replaces its
 * response only on success. The draw is not registered on a path but left in the state as
 * `summonDraw`. It checks the button, takes the price, draws by weight, grants the items and moves
 * the button on, under the lock of the player's record. The login answer hands the results out
 * again.
 */
#include "testserver/gacha_answers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// Also the answer to a gacha id that no button has, not just to a series whose time has not come
// or is over.
constexpr int32_t kGachaCodeOutOfPeriod = 1501;
constexpr int32_t kGachaCodeDailyDone = 1502;
// Covers friend points and both kinds of tickets; too few stones have their own code below.
constexpr int32_t kGachaCodeOtherShort = 1505;
constexpr int32_t kGachaCodeEquipmentFull = 1506;
constexpr int32_t kGachaCodeTimesDone = 1507;
constexpr int32_t kGachaCodeStonesShort = 1303;

constexpr int64_t kGachaItemUnit = 2, kGachaItemEquipment = 3;
constexpr int64_t kGachaOptionDaily = 1, kGachaOptionStepup = 2, kGachaOptionTimesLimit = 3;
constexpr int64_t kGachaOptionFreeDaily = 10, kGachaOptionFreePeriod = 11;
constexpr int64_t kGachaConsumeFreeStone = 1, kGachaConsumePaidStone = 2, kGachaConsumeFriendPoint = 20;
constexpr int64_t kGachaConsumeEventTicket = 21;
// Server days begin at 00:00 UTC+9, which is 15:00 UTC.
constexpr int64_t kGachaServerZoneSeconds = 9 * 3600;

// One item that can be drawn. Rarity and name are copied from the item's master row at install, so
// a draw needs no table lookup for them. Entries kept in a pool have a weight above 0, which Draw
// relies on.
struct GachaPoolEntry {
  int64_t itemType = 0, itemId = 0, weight = 0, rarity = 0;
  std::string name;
};

// A series is drawn from only when it has both halves: the table row with its period and texts,
// and the gacha.json entry with its buttons and pool. The pool here is the checked form of the
// content's "Pool".
struct GachaSeries {
  MasterRow row;
  json::object content;  // TypeValue, GuaranteedRarity, Pool, ButtonList
  std::vector<GachaPoolEntry> pool;
};

// Built once at install and then shared by the handlers through one shared_ptr. The buttons hold
// an index into `series` and not a pointer, since the vector moves its elements as it grows. Pool
// pointers given out by Draw stay good because the series no longer change after install.
struct GachaRules {
  std::vector<GachaSeries> series;                             // by priority, then id
  std::map<int64_t, std::pair<size_t, json::object>> buttons;  // gacha id -> (series index, button)
  std::map<int64_t, MasterRow> units;
  json::object login;
  // The engine is shared by all players, while a record's mutex guards just one of them, so it
  // needs its own lock. It is taken while a record's mutex is held; taking a record's mutex under
  // this one could deadlock.
  std::mutex randomMutex;
  std::mt19937_64 random;

  // Uniform in [0, n) from the specified engine (no library distribution, so a seed draws the same
  // items with every standard library).
  int64_t Below(int64_t n) {
    std::lock_guard<std::mutex> lock(randomMutex);
    // `n` must be above 0, as the remainder by 0 is undefined; Draw makes sure of it.
    return static_cast<int64_t>(random() % static_cast<uint64_t>(n));
  }
  // Picks an entry with a chance in proportion to its weight: a number below the total walks
  // through the entries, less each weight it passes. With weights 5, 3 and 2 and the number 6, the
  // first is passed (6 - 5 = 1) and the second is taken (1 < 3). Null comes back for an empty list
  // or a total of 0.
  const GachaPoolEntry* Draw(const std::vector<const GachaPoolEntry*>& from) {
    int64_t total = 0;
    for (const auto* e : from) total += e->weight;
    if (total <= 0) return nullptr;
    int64_t r = Below(total);
    for (const auto* e : from) {
      if (r < e->weight) return e;
      r -= e->weight;
    }
    // With positive weights the loop has already returned by here, since the number is below their
    // sum. The list cannot be empty, as its total would be 0.
    return from.back();
  }
};

// Counts server days, so two times fall on the same day exactly when their numbers are equal.
// 1800000000 + 32400 divided by 86400 gives 20833; the number becomes 20834 once 25200 more
// seconds have passed.
int64_t GachaDay(int64_t unixSeconds) { return (unixSeconds + kGachaServerZoneSeconds) / 86400; }

// Both ends belong to the period: a draw in the very second of the end date still counts. A date
// of 0 or less leaves that side open.
bool GachaInPeriod(const MasterRow& row, int64_t now) {
  const int64_t start = MasterNum(row, "start_date"), end = MasterNum(row, "end_date");
  return (start <= 0 || now >= start) && (end <= 0 || now <= end);
}

// No root or no file is allowed and gives an empty object, which leaves no series to draw from. A
// file that is there but is not a JSON object stops the install with an error naming it, so a
// typing mistake does not pass for an empty gacha.
json::object GachaReadContent(const std::string& root) {
  if (root.empty()) return {};
  std::ifstream in(std::filesystem::path(root) / "gacha.json", std::ios::binary);
  if (!in) return {};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  boost::system::error_code ec;
  json::value v = json::parse(text, ec);
  if (ec || !v.is_object()) throw std::runtime_error(root + "/gacha.json is not a JSON object");
  return v.as_object();
}

// The player's state of a button as the list shows it.
json::object GachaButtonView(const json::object& button, const PlayerRecord::GachaButtonState& s, int64_t now) {
  json::object b = button;
  const int64_t option = JsonInt(button, "Option");
  const int64_t today = GachaDay(now);
  // What "Step" counts depends on the option: the step reached, the draws made or the free draws
  // used. For options not named here it stays 0.
  int64_t step = 0;
  if (option == kGachaOptionStepup) step = s.step;
  if (option == kGachaOptionTimesLimit) step = s.timesDrawn;
  // The stored count may be from an earlier day. The view only shows it as 0 and leaves the state
  // alone; the draw is what resets it.
  if (option == kGachaOptionFreeDaily) step = s.freeDay == today ? s.freeUsed : 0;
  if (option == kGachaOptionFreePeriod) step = s.freeUsed;
  b["Step"] = step;
  b["StepMax"] = JsonInt(button, "StepMax");
  b["TodaySummon"] = option == kGachaOptionDaily && s.todaySummonDay == today ? 1 : 0;
  const int64_t discounts = JsonInt(button, "DiscountTotalNumber");
  b["DiscountNumber"] = std::max<int64_t>(0, discounts - s.discountsUsed);
  b["DiscountTotalNumber"] = discounts;
  // The discount price is for the draw, which reads it from the button in the rules. This erases
  // it from the copy only.
  b.erase("DiscountValue");
  // gacha.json may leave these keys out; the answer carries them in any case, with empty values.
  if (!b.contains("BonusList")) b["BonusList"] = json::array();
  if (!b.contains("AppealText")) b["AppealText"] = "";
  if (!b.contains("ConsumeId")) b["ConsumeId"] = 0;
  return b;
}

// One gacha of a list answer with the buttons given.
json::object GachaInfoView(const GachaSeries& s, json::array buttons) {
  auto text = s.row.find("series_text");
  return json::object{{"SeriesId", MasterNum(s.row, "series_id")},
                      {"Type", MasterNum(s.row, "type")},
                      {"TypeValue", JsonInt(s.content, "TypeValue", 3)},
                      {"SeriesText", text == s.row.end() ? std::string() : text->second},
                      {"StartTime", MasterNum(s.row, "start_date")},
                      {"EndTime", MasterNum(s.row, "end_date")},
                      {"AppealList", s.content.contains("AppealList") ? s.content.at("AppealList") : json::array()},
                      {"ButtonList", std::move(buttons)},
                      {"FixedCount", MasterNum(s.row, "fixed_count")},
                      {"FixedNumber", MasterNum(s.row, "fixed_number")},
                      {"NewGachaFlg", 0}};
}

json::object GachaStones(const PlayerRecord& r) { return json::object{{"Paid", r.paidStones}, {"Free", r.freeStones}}; }

}  // namespace

// Each wrapped handler is fetched before the new one takes its path, so whatever this builds on
// has to be registered first. Fetching it afterwards would give the wrapper itself, and it would
// call itself without end.
void InstallGachaAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<GachaRules>();
  const std::string root = server.Options().root;
  json::object content = GachaReadContent(root);
  // Without a "seed" the engine starts from 1, so the same calls in the same order draw the same
  // items after each start. The draws of all players use up one sequence.
  rules->random.seed(static_cast<uint64_t>(JsonInt(content, "seed", 1)));
  // Needed only while the pools are built, so it ends with the install. The units stay in the
  // rules, because a draw looks up the character of a new unit there.
  std::map<int64_t, MasterRow> equipment;
  for (MasterRow& row : ReadMasterTable(root, "master_equipment")) equipment[MasterNum(row, "equipment_id")] = row;
  for (MasterRow& row : ReadMasterTable(root, "master_unit")) rules->units[MasterNum(row, "unit_id")] = row;
  std::map<int64_t, json::object> contentOf;
  if (const auto* list = content.if_contains("series"); list && list->is_array())
    for (const auto& s : list->as_array())
      if (s.is_object()) contentOf[JsonInt(s.as_object(), "SeriesId")] = s.as_object();
  std::vector<MasterRow> rows = ReadMasterTable(root, "master_gacha_series");
  // A lower priority number comes first, and the id decides between equal ones: (1, 20) stands
  // before (2, 5). Rows equal in both keep the order of the table.
  std::stable_sort(rows.begin(), rows.end(), [](const MasterRow& a, const MasterRow& b) {
    return std::pair(MasterNum(a, "priority"), MasterNum(a, "series_id")) <
           std::pair(MasterNum(b, "priority"), MasterNum(b, "series_id"));
  });
  for (MasterRow& row : rows) {
    auto c = contentOf.find(MasterNum(row, "series_id"));
    if (c == contentOf.end()) continue;  // a series without buttons is not drawn from here
    GachaSeries series{row, c->second, {}};
    if (const auto* pool = c->second.if_contains("Pool"); pool && pool->is_array())
      for (const auto& p : pool->as_array()) {
        if (!p.is_object()) continue;
        GachaPoolEntry e{JsonInt(p.as_object(), "ItemType"), JsonInt(p.as_object(), "ItemId"), JsonInt(p.as_object(), "Weight"),
                         0, ""};
        // Stays null for an item type not known here or an id its table lacks. The count() test
        // comes before the [] so that looking up an unknown id does not add an empty row.
        const MasterRow* m = nullptr;
        if (e.itemType == kGachaItemEquipment && equipment.count(e.itemId)) m = &equipment[e.itemId];
        if (e.itemType == kGachaItemUnit && rules->units.count(e.itemId)) m = &rules->units[e.itemId];
        if (!m || e.weight <= 0) continue;  // the content tool refuses such pools; skip rather than crash
        e.rarity = MasterNum(*m, "rarity");
        auto name = m->find("name");
        e.name = name == m->end() ? std::string() : name->second;
        series.pool.push_back(std::move(e));
      }
    // Taken before the push_back below, so it is the place this series is about to get. When two
    // buttons have the same GachaId, the later one replaces the earlier.
    const size_t index = rules->series.size();
    if (const auto* buttons = c->second.if_contains("ButtonList"); buttons && buttons->is_array())
      for (const auto& b : buttons->as_array())
        if (b.is_object()) rules->buttons[JsonInt(b.as_object(), "GachaId")] = {index, b.as_object()};
    rules->series.push_back(std::move(series));
  }
  rules->login = ReadRootLogin(root);

  // The next login hands out what the draws left: friend points, tickets and the units drawn.
  AddToLoginAnswer(server, state, rules->login, [](PlayerRecord& record, json::object& r, json::object& info) {
    info["FriendPoint"] = record.friendPoints;
    // Both ticket lists have the same form and differ only in their keys and in the map they come
    // from. A ticket kind spent down to 0 is still listed, with the count 0.
    for (const auto& [key, idKey, from] : {std::tuple{"GachaTicketList", "GachaTicketId", &record.gachaTickets},
                                           std::tuple{"EventGachaTicketList", "EventGachaTicketId", &record.eventTickets}}) {
      json::array tickets;
      for (const auto& [id, count] : *from) tickets.push_back(json::object{{idKey, id}, {"Count", count}});
      r[key] = std::move(tickets);
    }
    // The units drawn are in the one kept unit list, which the unit answers hand out.
    json::array units;
    for (const auto& [id, unit] : record.units) units.push_back(unit);
    r["UnitList"] = std::move(units);
  });

  ApiHandler list = server.Handler("/gacha/list");
  server.Handle("/gacha/list", [list, state, rules](const ApiCall& call) {
    ApiAnswer a = list(call);
    // A refused call, or one without a session, keeps the earlier handler's answer: without a
    // player there is no button state to show.
    if (!a.bodyError.empty() || a.httpStatus != 0 || !call.session) return a;
    auto record = state->players.Of(call.session->playerCode);
    std::lock_guard<std::mutex> lock(record->mutex);
    SeedHoldings(*record, rules->login);
    json::array gachas;
    for (const GachaSeries& s : rules->series) {
      // Checked again when a button is pressed, as the period may end while the list is still on
      // the screen.
      if (!GachaInPeriod(s.row, call.serverTime)) continue;
      json::array buttons;
      if (const auto* bl = s.content.if_contains("ButtonList"); bl && bl->is_array())
        for (const auto& b : bl->as_array())
          if (b.is_object())
            buttons.push_back(
                GachaButtonView(b.as_object(), record->gachaButtons[JsonInt(b.as_object(), "GachaId")], call.serverTime));
      gachas.push_back(GachaInfoView(s, std::move(buttons)));
    }
    a.response = json::object{{"GachaList", std::move(gachas)}};
    return a;
  });

  // The tutorial's retry draw: its list holds the one gacha gacha.json's "tutorialRetry" names,
  // with only that button (free in the tutorial), and each retry draw offers the same button
  // again. The tutorial answers (installed later) draw the items and keep the step.
  const json::object retry = content.contains("tutorialRetry") && content.at("tutorialRetry").is_object()
                                 ? content.at("tutorialRetry").as_object()
                                 : json::object();
  // A missing tutorialRetry looks up -1, so it does not match a button that is stored under 0.
  auto retryButton = rules->buttons.find(JsonInt(retry, "GachaId", -1));
  std::optional<json::object> retryGacha, retryButtonView;
  if (retryButton != rules->buttons.end()) {
    // Made once, from the state of a button nobody has pressed, and used for every player: what a
    // player drew elsewhere does not show in the tutorial. The period of the series is not checked
    // here either.
    retryButtonView = GachaButtonView(retryButton->second.second, PlayerRecord::GachaButtonState{}, 0);
    retryGacha = GachaInfoView(rules->series[retryButton->second.first], json::array{*retryButtonView});
  } else if (!retry.empty()) {
    // Only a tutorialRetry that is given but matches nothing is reported; leaving it out is a
    // valid choice and prints nothing. The server starts in both cases.
    std::fprintf(stderr, "ludra-testserver: gacha.json's tutorialRetry names no button of a series; the tutorial lists none\n");
  }
  ApiHandler tutorialList = server.Handler("/tutorial/gachalist");
  server.Handle("/tutorial/gachalist", [tutorialList, retryGacha](const ApiCall& call) {
    ApiAnswer a = tutorialList(call);
    if (!a.bodyError.empty() || a.httpStatus != 0) return a;
    json::array gachas;
    if (retryGacha) gachas.push_back(*retryGacha);
    a.response = json::object{{"GachaList", std::move(gachas)}};
    return a;
  });
  ApiHandler tryRetry = server.Handler("/tutorial/tryretrygacha");
  server.Handle("/tutorial/tryretrygacha", [tryRetry, retryButtonView](const ApiCall& call) {
    ApiAnswer a = tryRetry(call);
    if (!a.bodyError.empty() || a.httpStatus != 0) return a;
    // The other keys of the earlier answer are kept; only the button is set, or removed when there
    // is none to offer.
    json::object response = a.response.is_object() ? a.response.as_object() : json::object();
    if (retryButtonView)
      response["RetryButtonInfo"] = *retryButtonView;
    else
      response.erase("RetryButtonInfo");
    a.response = std::move(response);
    return a;
  });

  // The state keeps the draw: it holds the state weakly (a strong hold would keep both alive for ever).
  state->summonDraw = [weakState = std::weak_ptr<EndpointAnswerState>(state), rules](const ApiCall& call,
                                                                                     const ApiHandler& sample) {
    // The sample answer comes first, so its body errors and refusals go out unchanged. On success
    // its response is replaced as a whole further down.
    ApiAnswer a = sample(call);
    auto state = weakState.lock();
    if (!state) return a;
    if (!a.bodyError.empty() || a.httpStatus != 0 || !call.session) return a;
    auto found = rules->buttons.find(JsonInt(call.body, "GachaId", -1));
    if (found == rules->buttons.end()) return ApiAnswer::Error(1, kGachaCodeOutOfPeriod);
    const GachaSeries& series = rules->series[found->second.first];
    const json::object& button = found->second.second;
    if (!GachaInPeriod(series.row, call.serverTime)) return ApiAnswer::Error(1, kGachaCodeOutOfPeriod);

    auto record = state->players.Of(call.session->playerCode);
    // Held to the end of the draw. Two presses at once by the same player therefore run one after
    // the other, and the second sees the stones, counts and pieces the first one left.
    std::lock_guard<std::mutex> lock(record->mutex);
    PlayerRecord& r = *record;
    SeedHoldings(r, rules->login);
    // A reference into the record, so the counts changed below are kept for the next press and for
    // the list.
    PlayerRecord::GachaButtonState& s = r.gachaButtons[found->first];
    const int64_t option = JsonInt(button, "Option"), stepMax = JsonInt(button, "StepMax");
    const int64_t today = GachaDay(call.serverTime);
    // The refusals here and in the payment below come before anything is taken or granted, so a
    // refused press costs the player nothing.
    if (option == kGachaOptionDaily && s.todaySummonDay == today) return ApiAnswer::Error(1, kGachaCodeDailyDone);
    if (option == kGachaOptionTimesLimit && s.timesDrawn >= stepMax) return ApiAnswer::Error(1, kGachaCodeTimesDone);
    // A limit of 0 means none. The pieces held before the draw decide, not what it may add: with
    // 99 of 100, a draw of ten still goes through.
    if (r.equipmentLimit > 0 && static_cast<int64_t>(r.equipment.size()) >= r.equipmentLimit)
      return ApiAnswer::Error(1, kGachaCodeEquipmentFull);

    // The cost of this press: free while free draws are left, the discount price while discounts are.
    if (option == kGachaOptionFreeDaily && s.freeDay != today) {
      // The first press of a new server day brings the free draws back. A later refusal does no
      // harm to this, as the list shows 0 used for a new day anyway. The free draws of a period
      // are not reset here.
      s.freeDay = today;
      s.freeUsed = 0;
    }
    // With a StepMax of 3 the first three presses are free and the fourth is paid. A free press
    // does not use up a discount, since the discount is looked at only when the press is not free.
    const bool free = (option == kGachaOptionFreeDaily || option == kGachaOptionFreePeriod) && s.freeUsed < stepMax;
    const bool discount = !free && s.discountsUsed < JsonInt(button, "DiscountTotalNumber");
    // A button with discounts but no DiscountValue costs its normal price.
    const int64_t cost = free       ? 0
                         : discount ? JsonInt(button, "DiscountValue", JsonInt(button, "ConsumeValue"))
                                    : JsonInt(button, "ConsumeValue");
    const int64_t consume = JsonInt(button, "ConsumeType");
    json::object setInfo;
    if (consume == kGachaConsumeFreeStone || consume == kGachaConsumePaidStone) {
      // A free-stone button can be paid from both purses, free stones first. With 200 free, 150
      // paid and a cost of 300, 350 are held: all 200 free ones go, then 100 paid ones, leaving
      // 50. A paid-stone button neither counts nor touches the free ones.
      const int64_t held = consume == kGachaConsumePaidStone ? r.paidStones : r.freeStones + r.paidStones;
      if (held < cost) return ApiAnswer::Error(1, kGachaCodeStonesShort);
      const int64_t fromFree = consume == kGachaConsumePaidStone ? 0 : std::min(cost, r.freeStones);
      r.freeStones -= fromFree;
      r.paidStones -= cost - fromFree;
    } else if (consume == kGachaConsumeFriendPoint) {
      if (r.friendPoints < cost) return ApiAnswer::Error(1, kGachaCodeOtherShort);
      r.friendPoints -= cost;
    } else {
      auto& tickets = consume == kGachaConsumeEventTicket ? r.eventTickets : r.gachaTickets;
      const int64_t id = consume == kGachaConsumeEventTicket ? JsonInt(button, "ConsumeId") : consume - 9;  // 10..12 -> 1..3
      if (tickets[id] < std::max<int64_t>(cost, 1)) return ApiAnswer::Error(1, kGachaCodeOtherShort);
      tickets[id] -= cost;
      // Only the ticket kind just used goes into the answer, with its count after the payment.
      json::array t{json::object{{consume == kGachaConsumeEventTicket ? "EventGachaTicketId" : "GachaTicketId", id},
                                 {"Count", tickets[id]}}};
      setInfo[consume == kGachaConsumeEventTicket ? "EventGachaTicketList" : "GachaTicketList"] = std::move(t);
    }

    // The draw, with the guarantee on a draw of ten or more.
    std::vector<const GachaPoolEntry*> all, guaranteed;
    // When the series has no GuaranteedRarity, the second list stays empty and no draw is
    // corrected.
    const int64_t guaranteeRarity = JsonInt(series.content, "GuaranteedRarity");
    for (const auto& e : series.pool) {
      all.push_back(&e);
      if (guaranteeRarity > 0 && e.rarity >= guaranteeRarity) guaranteed.push_back(&e);
    }
    const int64_t times = std::max<int64_t>(1, JsonInt(button, "OneTapSummonTimes", 1));
    std::vector<const GachaPoolEntry*> drawn;
    // The test for an empty pool keeps null out of `drawn`; with the positive weights of the pool,
    // Draw returns an entry each time.
    for (int64_t i = 0; i < times && !all.empty(); ++i) drawn.push_back(rules->Draw(all));
    // Only the last item is drawn again, and only when none of the others is rare enough. With a
    // guarantee of 4 and ten items of rarity 3, the tenth is replaced by one of rarity 4 or more,
    // by weight among those alone. There is a last item, as a filled `guaranteed` means the pool
    // is not empty.
    if (times >= 10 && !guaranteed.empty() &&
        std::none_of(drawn.begin(), drawn.end(), [&](const GachaPoolEntry* e) { return e->rarity >= guaranteeRarity; }))
      drawn.back() = rules->Draw(guaranteed);

    SeedHoldings(r, rules->login);
    json::array result, newPieces, changedUnits, addCharacters;
    std::string names;
    for (const GachaPoolEntry* e : drawn) {
      json::object item = DrawnItemInfo(e->itemType, e->itemId, e->rarity >= 5 ? 1 : 0);
      // The item is granted before it is moved into the result below; after the move it would be
      // empty. Items are granted one by one, so the second of two equal units meets a record that
      // already has the first.
      ObtainedItemChange change = GrantObtainedItem(r, item, call.serverTime);
      if (change.newPiece) newPieces.push_back(std::move(*change.newPiece));
      if (change.changedUnit) changedUnits.push_back(std::move(*change.changedUnit));
      // Only units new to the player add a character; a unit already held is reported as a changed
      // unit instead.
      if (change.newUnit) {
        auto m = rules->units.find(e->itemId);
        addCharacters.push_back(m == rules->units.end() ? 0 : MasterNum(m->second, "character_id"));
      }
      // The joined names are for the printed state line only, as in "A|B|C"; the player's answer
      // does not carry them.
      names += (names.empty() ? "" : "|") + e->name;
      result.push_back(std::move(item));
    }

    // The button moves on.
    if (free) ++s.freeUsed;
    if (discount) ++s.discountsUsed;
    if (option == kGachaOptionDaily) s.todaySummonDay = today;
    if (option == kGachaOptionTimesLimit) ++s.timesDrawn;
    // The steps go round: with a StepMax of 3 they run 1, 2, 3 and then 1 again.
    if (option == kGachaOptionStepup) s.step = s.step >= stepMax ? 1 : s.step + 1;

    a.response = json::object{{"GachaResult", std::move(result)},
                              {"AddCharacterIdList", std::move(addCharacters)},
                              {"BonusMessage", ""},
                              {"BonusRewardList", json::array()},
                              // The same button as it stands after this draw: the result screen's draw-again.
                              {"RetryButtonInfo", GachaButtonView(button, s, call.serverTime)},
                              {"FixedCount", MasterNum(series.row, "fixed_count")},
                              {"FixedNumber", MasterNum(series.row, "fixed_number")}};
    // The balances after the draw are sent with each success, whichever of them paid. The unit and
    // equipment lists hold only what this draw changed and are left out when nothing did.
    setInfo["PlayerInfo"] = json::object{{"Money", r.money}, {"FriendPoint", r.friendPoints}};
    setInfo["StoneInfo"] = GachaStones(r);
    if (!newPieces.empty()) setInfo["EquipmentList"] = std::move(newPieces);
    if (!changedUnits.empty()) setInfo["UnitList"] = std::move(changedUnits);
    a.setInfo = std::move(setInfo);
    // A call may come without a server, and then nothing is printed. The record is still locked
    // here, so the printed numbers belong to this draw and not to a later one.
    if (call.server)
      call.server->PrintState("gacha", {{"Action", "summon"},
                                        {"GachaId", std::to_string(found->first)},
                                        {"Free", std::to_string(r.freeStones)},
                                        {"Paid", std::to_string(r.paidStones)},
                                        {"Money", std::to_string(r.money)},
                                        {"FriendPoint", std::to_string(r.friendPoints)},
                                        {"EquipmentCount", std::to_string(r.equipment.size())},
                                        {"Items", names}});
    return a;
  };
}

}  // namespace Ludra::testserver
