/*
 * Serves the recycle mixer: lists the open mixers, turns materials into points and drawn rewards,
 * resets used-up steps for stones and sells materials for gold. InstallMixerAnswers reads the
 * master tables into one MixerRules that the handlers share and do not change; what varies lives
 * in the PlayerRecord they are given. Draw, reset and sale keep one order: make the checks, change
 * the record, then build the set info from the changed record and print the state line. Step and
 * reset counts must be read through MixerStateOf, which starts them afresh when the cycle has
 * turned.
 */
#include "testserver/mixer_answers.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "testserver/shop_answers.h"

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int32_t kMixerOutOfTerm = 6600, kMixerCountLimitOver = 6601, kMixerPointLimitOver = 6602, kMixerPointNotEnough = 6603,
                  kMixerMoneyNotEnough = 6604, kMixerResetInactive = 6605, kMixerResetLimitOver = 6606, kMixerNotNeedReset = 6607,
                  kMixerNoResetPrice = 6608;
constexpr int32_t kMixerBadMaterial = 1, kMixerStonesShort = 1303;
constexpr int64_t kMixerServerZone = 9 * 3600;

// A mixer with its dates already parsed to seconds. In start and end, 0 leaves that side open and
// a negative value marks a date that could not be read.
struct MixerRow {
  MasterRow row;
  int64_t id = 0, start = 0, end = 0;
};

// Filled by InstallMixerAnswers and const for the handlers, so the row pointers that Find and the
// draw take into these vectors stay valid.
struct MixerRules {
  std::vector<MixerRow> mixers;  // table order
  std::vector<MasterRow> draws, materials, sells;
  json::object login;
  // The first row wins when two share an id. Null means no such mixer, which the draw and the
  // reset answer with 6600.
  const MixerRow* Find(int64_t id) const {
    for (const auto& m : mixers)
      if (m.id == id) return &m;
    return nullptr;
  }
};

// Whole days since 1970-01-01 in UTC+9. Integer division rounds toward zero, so negative times are
// shifted first to round down: a local second of -1 gives (-1 - 86399) / 86400 = -1, not 0. The
// time 1800000000 is local 1800032400 and day 20833.
int64_t MixerServerDay(int64_t now) {
  const int64_t local = now + kMixerServerZone;
  return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

// The cycle the clock is in for a step type: the server day (0), the week from Monday (1) or the
// month (2). 1970-01-01 was a Thursday, so day + 3 counts weeks from a Monday.
int64_t MixerCycle(int64_t stepType, int64_t now) {
  const int64_t day = MixerServerDay(now);
  // Friday, day 20833, gives 20836 / 7 = 2976, and the Monday after it, day 20836, gives 20839 / 7
  // = 2977. The - 6 rounds negative weeks down as well.
  if (stepType == 1) return (day + 3) >= 0 ? (day + 3) / 7 : (day + 3 - 6) / 7;
  if (stepType == 2) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    // Twelve to a year keeps neighbouring months apart across New Year: 2026-12 is 24324 and
    // 2027-01 is 24325. MixerStateOf compares cycles for equality, so they need only be distinct.
    return static_cast<int64_t>(static_cast<int>(date.year())) * 12 + static_cast<unsigned>(date.month());
  }
  return day;
}

// The row's sale flag against the server's weekday: 1..7 Monday..Sunday, 8 the weekend, 9 a weekday.
bool MixerIsSale(const MasterRow& row, int64_t now) {
  // The added 7 and second remainder bring days before 1970 back into 0..6. For day 20833, 20836 %
  // 7 = 4, so the weekday is 5, Friday.
  const int64_t weekday = ((MixerServerDay(now) + 3) % 7 + 7) % 7 + 1;  // Monday 1 .. Sunday 7
  const bool weekend = weekday >= 6;
  const int64_t flag = MasterNum(row, "sale_flag");
  if (flag == 8) return weekend;
  if (flag == 9) return !weekend;
  return flag >= 1 && flag <= 7 && flag == weekday;
}
// The limit follows the day and not the cycle. In a weekly or monthly mixer it can drop below the
// steps already taken once a sale day is over, so steps left may be negative.
int64_t MixerMaxStep(const MasterRow& row, int64_t now) {
  return MasterNum(row, MixerIsSale(row, now) ? "sale_step_max" : "step_max");
}
int64_t MixerConsumePoint(const MasterRow& row, int64_t now) {
  return MasterNum(row, MixerIsSale(row, now) ? "sale_consume_value" : "consume_value");
}
int64_t MixerConsumeMoney(const MasterRow& row, int64_t now) {
  return MasterNum(row, MixerIsSale(row, now) ? "sale_gold_cost" : "gold_cost");
}

// The start second is inside and the end second outside: a mixer ending at 00:00:00 is closed in
// that very second.
bool MixerHolding(const MixerRow& m, int64_t now) {
  if (m.start < 0 || m.end < 0) return false;
  return (m.start == 0 || m.start <= now) && (m.end == 0 || now < m.end);
}

// The player's state of a mixer, counted from 0 again once its cycle turned.
PlayerRecord::MixerRecord& MixerStateOf(PlayerRecord& r, const MixerRow& m, int64_t now) {
  // The lookup adds an entry for a mixer the player has not met, so listing it or being refused a
  // draw can create one too.
  auto& s = r.mixers[m.id];
  const int64_t cycle = MixerCycle(MasterNum(m.row, "step_type"), now);
  // The stored points are left as they are and carry into the new cycle: 20 points kept on Friday
  // are still there on Saturday, with the steps back at 0.
  if (s.cycle != cycle) {
    s.cycle = cycle;
    s.step = 0;
    s.resetCount = 0;
  }
  return s;
}

// The record is not const here because MixerStateOf may add an entry or turn a cycle while
// listing.
json::array MixerListOf(const MixerRules& rules, PlayerRecord& r, int64_t now) {
  json::array list;
  for (const auto& m : rules.mixers) {
    if (!MixerHolding(m, now)) continue;
    const auto& s = MixerStateOf(r, m, now);
    list.push_back(json::object{{"VorrelMixerId", m.id}, {"Step", s.step}, {"Point", s.point}, {"ResetCount", s.resetCount}});
  }
  return list;
}

// The chosen materials of a request: (kind, id) -> count; false when one is malformed.
using MixerChosen = std::map<std::pair<const MaterialKind*, int64_t>, int64_t>;
// Repeated entries of one id are added up so that MixerHeld sees the total: 4 and 7 pieces become
// 11 and fail against 10 held. A missing or null list counts as nothing chosen. After a false
// return, out may be partly filled.
bool MixerChosenOf(const json::object& body, MixerChosen& out) {
  for (const auto& kind : kMaterialKinds) {
    const auto* list = body.if_contains(kind.requestList);
    if (!list || list->is_null()) continue;
    if (!list->is_array()) return false;
    for (const auto& v : list->as_array()) {
      if (!v.is_object()) return false;
      const int64_t count = JsonInt(v.as_object(), "Count");
      // A negative count would pass MixerHeld and make MixerTake add pieces instead of taking
      // them.
      if (count <= 0) return false;
      out[{&kind, JsonInt(v.as_object(), kind.idKey, -1)}] += count;
    }
  }
  return true;
}
bool MixerHeld(const PlayerRecord& r, const MixerChosen& chosen) {
  for (const auto& [key, count] : chosen) {
    // The kind carries a pointer to member that selects which of the record's maps keeps its
    // pieces.
    const auto& held = r.*(key.first->held);
    auto it = held.find(key.second);
    if (it == held.end() || it->second < count) return false;
  }
  return true;
}
// Subtracts unchecked, so MixerHeld must have accepted the same choice first. An id used up stays
// in the map at 0, and the set info then reports it with a count of 0.
void MixerTake(PlayerRecord& r, const MixerChosen& chosen) {
  for (const auto& [key, count] : chosen) (r.*(key.first->held))[key.second] -= count;
}

// Starts from the login's PlayerInfo and replaces the money in it. Every material list goes out
// whole, whether it changed or not.
json::object MixerSetInfo(const MixerRules& rules, const PlayerRecord& r) {
  json::object info;
  if (const auto* i = rules.login.if_contains("PlayerInfo"); i && i->is_object()) info = i->as_object();
  info["Money"] = r.money;
  json::object set{{"PlayerInfo", std::move(info)}, {"StoneInfo", json::object{{"Paid", r.paidStones}, {"Free", r.freeStones}}}};
  for (const auto& kind : kMaterialKinds)
    if (auto list = HeldItemSetInfoList(r, kind.itemType)) set[list->first] = std::move(list->second);
  return set;
}

// A mixerId of 0 and a null s leave out the mixer's fields, which is how the sale calls it.
void MixerPrint(const ApiCall& call, const PlayerRecord& r, const char* action, int64_t mixerId,
                const PlayerRecord::MixerRecord* s) {
  if (!call.server) return;
  std::vector<std::pair<std::string, std::string>> fields{{"Action", action}};
  if (mixerId) fields.emplace_back("VorrelMixerId", std::to_string(mixerId));
  if (s) {
    fields.emplace_back("Step", std::to_string(s->step));
    fields.emplace_back("Point", std::to_string(s->point));
    fields.emplace_back("ResetCount", std::to_string(s->resetCount));
  }
  fields.emplace_back("Money", std::to_string(r.money));
  fields.emplace_back("Free", std::to_string(r.freeStones));
  fields.emplace_back("Paid", std::to_string(r.paidStones));
  call.server->PrintState("shop", fields);
}

void MixerHandle(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                 std::shared_ptr<const MixerRules> rules, RecordAnswer answer) {
  // This pointer addresses the login inside the rules but shares ownership of the whole
  // MixerRules, so the login cannot go away while it is held.
  HandleWithRecord(server, path, std::move(state), std::shared_ptr<const json::object>(rules, &rules->login), std::move(answer));
}

// Points, steps and gold are worked out in locals; materials, money and steps change only after
// the last refusal, so a refused draw costs nothing.
ApiAnswer MixerDraw(const MixerRules& rules, const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
  const int64_t now = call.serverTime;
  const MixerRow* m = rules.Find(JsonInt(call.body, "VorrelMixerId", -1));
  if (!m || !MixerHolding(*m, now)) return ApiAnswer::Error(3, kMixerOutOfTerm);
  auto& s = MixerStateOf(r, *m, now);
  const int64_t stepsLeft = MixerMaxStep(m->row, now) - s.step;
  if (stepsLeft <= 0) return ApiAnswer::Error(3, kMixerCountLimitOver);
  MixerChosen chosen;
  if (!MixerChosenOf(call.body, chosen) || !MixerHeld(r, chosen)) return ApiAnswer::Error(3, kMixerBadMaterial);
  int64_t points = s.point;
  for (const auto& [key, count] : chosen) {
    const MasterRow* material = nullptr;
    // The search runs to the end of the table, so the last matching row counts if an item is
    // listed twice in a group.
    for (const auto& row : rules.materials)
      if (MasterNum(row, "material_group") == MasterNum(m->row, "material_group") &&
          MasterNum(row, "item_type") == key.first->itemType && MasterNum(row, "item_id") == key.second)
        material = &row;
    if (!material) return ApiAnswer::Error(3, kMixerBadMaterial);
    points += count * MasterNum(*material, "item_point");
  }
  const int64_t consume = MixerConsumePoint(m->row, now);
  // A consume value of 0 or less yields no step, which avoids dividing by zero and ends in 6603.
  // With 70 points stored, 4 × 60 added and one step left, min(310 / 100, 1) gives 1.
  const int64_t steps = consume > 0 ? std::min(points / consume, stepsLeft) : 0;
  if (steps <= 0) return ApiAnswer::Error(3, kMixerPointNotEnough);
  const int64_t remainder = points - steps * consume;
  // This happens only when the steps left cut the count short: 310 - 100 = 210 still holds two
  // steps' worth and is refused, while 170 - 100 = 70 is kept.
  if (remainder >= consume) return ApiAnswer::Error(3, kMixerPointLimitOver);
  const int64_t gold = MixerConsumeMoney(m->row, now) * steps;
  if (r.money < gold) return ApiAnswer::Error(3, kMixerMoneyNotEnough);

  // The gold is checked and paid before rewards are granted, so gold won in this draw cannot pay
  // for it: 2500 - 1000 + 500 = 2000.
  MixerTake(r, chosen);
  r.money -= gold;
  s.step += steps;
  s.point = remainder;
  std::vector<const MasterRow*> pool;
  int64_t totalRate = 0;
  // If no row of this mixer has a positive rate, totalRate stays 0, the loop below does not run
  // (it would take a remainder by 0) and the reward list is empty.
  for (const auto& row : rules.draws)
    if (MasterNum(row, "vorrel_mixer_id") == m->id && MasterNum(row, "rate") > 0) {
      pool.push_back(&row);
      totalRate += MasterNum(row, "rate");
    }
  json::array rewards;
  for (int64_t i = 0; i < steps && totalRate > 0; ++i) {
    // Each step seeds its own generator from the player's draw counter and the mixer id, so the
    // same counter and mixer repeat the same pick. The counter must advance per step, or all steps
    // of a draw would win the same row.
    std::mt19937_64 rng(r.mixerDraws++ * 7919u + static_cast<uint64_t>(m->id));
    int64_t pick = static_cast<int64_t>(rng() % static_cast<uint64_t>(totalRate));
    for (const MasterRow* row : pool) {
      // Walks the rates until the pick falls below 0. With rates 1, 3 and 6 and a pick of 5: 5 - 1
      // = 4, 4 - 3 = 1, 1 - 6 = -5, so the third row wins. The pick is below totalRate, so some
      // row is reached.
      pick -= MasterNum(*row, "rate");
      if (pick >= 0) continue;
      const int64_t type = MasterNum(*row, "item_type"), id = MasterNum(*row, "item_id"), count = MasterNum(*row, "item_count");
      if (!GrantHeldItem(r, type, id, count))
        std::cerr << "testserver: a mixer reward of item type " << type << " is not kept by this server; skipped\n";
      rewards.push_back(json::object{{"ItemType", type}, {"ItemId", id}, {"Count", count}, {"SendType", 0}});
      break;
    }
  }
  a.response = json::object{{"RewardList", std::move(rewards)}};
  a.setInfo = MixerSetInfo(rules, r);
  MixerPrint(call, r, "mixerdraw", m->id, &s);
  return a;
}

// Sets the steps back to 0 and counts the reset; the stored points stay for the next draw.
ApiAnswer MixerResetStep(const MixerRules& rules, const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
  const int64_t now = call.serverTime;
  const MixerRow* m = rules.Find(JsonInt(call.body, "VorrelMixerId", -1));
  if (!m || !MixerHolding(*m, now)) return ApiAnswer::Error(3, kMixerOutOfTerm);
  auto& s = MixerStateOf(r, *m, now);
  if (MasterNum(m->row, "reset_type") < 1) return ApiAnswer::Error(3, kMixerResetInactive);
  if (s.resetCount >= MasterNum(m->row, "reset_count")) return ApiAnswer::Error(3, kMixerResetLimitOver);
  // The comparison uses today's limit, so a mixer used up at 3 steps does not need a reset on a
  // sale day that allows 5.
  if (s.step < MixerMaxStep(m->row, now)) return ApiAnswer::Error(3, kMixerNotNeedReset);
  const int64_t n = s.resetCount + 1;
  const std::string priceColumn = "reset" + std::to_string(n) + "_stone_use";
  // An empty cell means no price and is refused, whereas a price of 0 passes and makes the reset
  // free. Price columns are looked up for resets 1 to 5.
  if (n > 5 || !m->row.count(priceColumn) || m->row.at(priceColumn).empty() || MasterNum(m->row, priceColumn) < 0)
    return ApiAnswer::Error(3, kMixerNoResetPrice);
  const int64_t price = MasterNum(m->row, priceColumn);
  if (r.freeStones + r.paidStones < price) return ApiAnswer::Error(3, kMixerStonesShort);
  // For 45 stones with 30 free and 20 paid, 30 come from the free ones and 15 from the paid ones.
  // The check above ensures that the paid stones cover the rest.
  const int64_t fromFree = std::min(price, r.freeStones);
  r.freeStones -= fromFree;
  r.paidStones -= price - fromFree;
  s.step = 0;
  s.resetCount = n;
  a.response = json::object{};
  a.setInfo = MixerSetInfo(rules, r);
  MixerPrint(call, r, "mixerreset", m->id, &s);
  return a;
}

// One material without an open sell row refuses the whole sale, since nothing is taken until all
// are priced. Two pieces at 50 gold turn 2500 into 2600.
ApiAnswer MixerSell(const MixerRules& rules, const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
  MixerChosen chosen;
  if (!MixerChosenOf(call.body, chosen) || chosen.empty() || !MixerHeld(r, chosen)) return ApiAnswer::Error(3, kMixerBadMaterial);
  int64_t gold = 0;
  for (const auto& [key, count] : chosen) {
    const MasterRow* sell = nullptr;
    for (const auto& row : rules.sells) {
      if (MasterNum(row, "item_type") != key.first->itemType || MasterNum(row, "item_id") != key.second) continue;
      const int64_t open = ShopPackageDate(row.count("open_time") ? row.at("open_time") : std::string());
      // Unlike a mixer's dates, a time of 0 here means not for sale rather than no limit. Among
      // several open rows for one item the last one sets the price.
      if (open > 0 && open <= call.serverTime) sell = &row;
    }
    if (!sell) return ApiAnswer::Error(3, kMixerBadMaterial);
    gold += count * MasterNum(*sell, "sell_gold");
  }
  MixerTake(r, chosen);
  r.money += gold;
  a.response = json::object{};
  a.setInfo = MixerSetInfo(rules, r);
  MixerPrint(call, r, "mixersell", 0, nullptr);
  return a;
}

}  // namespace

// The id matters for tickets and materials only; money, friend points and stones are single
// totals.
bool GrantHeldItem(PlayerRecord& r, int64_t type, int64_t id, int64_t count) {
  switch (type) {
    case 4: r.money += count; return true;
    case 5: r.friendPoints += count; return true;
    case 6: r.freeStones += count; return true;
    case 7: r.paidStones += count; return true;
    case 15: r.gachaTickets[id] += count; return true;
    default: break;
  }
  for (const auto& kind : kMaterialKinds)
    if (kind.itemType == type) {
      (r.*(kind.held))[id] += count;
      return true;
    }
  return false;
}

// A kept type with nothing held gives an empty list, which is different from nullopt for a type
// not kept as a list.
std::optional<std::pair<std::string, json::array>> HeldItemSetInfoList(const PlayerRecord& r, int64_t type) {
  for (const auto& kind : kMaterialKinds) {
    if (kind.itemType != type) continue;
    json::array list;
    for (const auto& [id, count] : r.*(kind.held)) list.push_back(json::object{{kind.idKey, id}, {"Count", count}});
    return std::make_pair(std::string(kind.heldList), std::move(list));
  }
  return std::nullopt;
}

void InstallMixerAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<MixerRules>();
  const std::string root = server.Options().root;
  for (MasterRow& row : ReadMasterTable(root, "master_vorrel_mixer")) {
    MixerRow m;
    m.id = MasterNum(row, "vorrel_mixer_id");
    m.start = ShopPackageDate(row.count("start_date") ? row.at("start_date") : std::string());
    m.end = ShopPackageDate(row.count("end_date") ? row.at("end_date") : std::string());
    if (m.start < 0 || m.end < 0) std::cerr << "testserver: mixer " << m.id << " has a date that is no date; it never opens\n";
    // The row is moved away here, so the id and dates must be read from it before this line.
    m.row = std::move(row);
    rules->mixers.push_back(std::move(m));
  }
  rules->draws = ReadMasterTable(root, "master_vorrel_mixer_draw");
  rules->materials = ReadMasterTable(root, "master_vorrel_mixer_material");
  rules->sells = ReadMasterTable(root, "master_vorrel_sell");
  rules->login = ReadRootLogin(root);

  MixerHandle(server, "/recyclemixer/list", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    a.response = json::object{{"RecycleMixerList", MixerListOf(*rules, r, call.serverTime)}};
    return a;
  });
  // The shop top lists the same mixers.
  MixerHandle(server, "/shop/topnew", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    // A refusal or an answer without an object body passes through unchanged.
    if (JsonInt(a.info, "Status") == 0 && a.response.is_object())
      a.response.as_object()["RecycleMixerList"] = MixerListOf(*rules, r, call.serverTime);
    return a;
  });
  MixerHandle(server, "/recyclemixer/draw", state, rules,
              [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) { return MixerDraw(*rules, call, r, a); });
  MixerHandle(server, "/recyclemixer/resetstep", state, rules,
              [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) { return MixerResetStep(*rules, call, r, a); });
  MixerHandle(server, "/recyclemixer/sell", state, rules,
              [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) { return MixerSell(*rules, call, r, a); });
}

}  // namespace Ludra::testserver
