/*
 * Answers the merchant calls from rules read once at installation and from the player's kept
 * record. InstallMerchantAnswers copies the lineups out of home.json and puts one shared
 * MerchantRules behind two paths: "/mypage/top" gets its MerchantInfo rebuilt, and "/merchant/buy"
 * checks, charges and grants. Both take the day from MerchantServerDay and the lineup from
 * MerchantLineupOf, so the entries shown are the ones on sale. The state they share is the
 * record's merchantDate and merchantPurchased, which MerchantBought empties when the date differs.
 */
#include "testserver/merchant_answers.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testserver/mixer_answers.h"
#include "testserver/vip_answers.h"

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int32_t kMerchantListNotFound = 2700, kMerchantNotMatchDate = 2701, kMerchantAlreadyPurchased = 2702,
                  kMerchantVipOnly = 2703, kMerchantMoneyShort = 1303;
constexpr int32_t kMerchantRefusal = 2;
constexpr int64_t kMerchantServerZone = 9 * 3600;

// Filled during installation, then shared by both handlers through const references, so values
// that differ by player, such as Purchased, must go into copies.
struct MerchantRules {
  json::object login;
  int64_t characterId = 0;
  // The lineups in turn, one a server day (`MerchantDayLineups`), else the one lineup of
  // `MerchantInfo` for every day; each in home.json's order.
  std::vector<std::vector<json::object>> lineups;
};

// The day number since 1970-01-01 in server time, rounded down for earlier times too: 1800000000 +
// 32400 gives day 20833, and a local time of -1 gives (-1 - 86399) / 86400 = -1, where plain
// division would give 0.
int64_t MerchantServerDay(int64_t now) {
  const int64_t local = now + kMerchantServerZone;
  return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

// The player's purchases of today's lineup; yesterday's are forgotten once the day turned.
std::vector<int64_t>& MerchantBought(PlayerRecord& r, int64_t now) {
  // Reading also resets, so the list must be reached through this method: it holds bare SortIds,
  // and yesterday's 1 would otherwise mark today's entry 1 as bought.
  const int64_t date = MerchantDateOf(now);
  if (r.merchantDate != date) {
    r.merchantDate = date;
    r.merchantPurchased.clear();
  }
  return r.merchantPurchased;
}

// The lineup of the server day of `now`: the days take the lineups in turn.
const std::vector<json::object>& MerchantLineupOf(const MerchantRules& rules, int64_t now) {
  static const std::vector<json::object> kNone;
  if (rules.lineups.empty()) return kNone;
  const auto n = static_cast<int64_t>(rules.lineups.size());
  // The second modulo keeps the index in range for days before 1970: with three lineups day -1
  // gives -1 + 3 = 2, and day 20833 gives 1.
  return rules.lineups[static_cast<size_t>(((MerchantServerDay(now) % n) + n) % n)];
}

json::object MerchantInfoOf(const MerchantRules& rules, PlayerRecord& r, int64_t now) {
  const auto& bought = MerchantBought(r, now);
  json::array list;
  // Each entry is copied because Purchased depends on the player while the lineup belongs to the
  // shared rules.
  for (json::object entry : MerchantLineupOf(rules, now)) {
    const int64_t sortId = JsonInt(entry, "SortId", -1);
    entry["Purchased"] = std::count(bought.begin(), bought.end(), sortId) ? 1 : 0;
    list.push_back(std::move(entry));
  }
  // LimitTime is the start of the next server day turned back into UTC seconds: day 20833 ends at
  // 20834 * 86400 - 32400 = 1800025200.
  return json::object{{"Date", MerchantDateOf(now)},
                      {"LimitTime", (MerchantServerDay(now) + 1) * 86400 - kMerchantServerZone},
                      {"MerchantCharacterId", rules.characterId},
                      {"LineupList", std::move(list)}};
}

// Lays the kept money over the login's PlayerInfo, so the other player fields go out as the login
// has them. A login without that object leaves Money alone in it.
json::object MerchantSetInfo(const MerchantRules& rules, const PlayerRecord& r) {
  json::object info;
  if (const auto* i = rules.login.if_contains("PlayerInfo"); i && i->is_object()) info = i->as_object();
  info["Money"] = r.money;
  return json::object{{"PlayerInfo", std::move(info)},
                      {"StoneInfo", json::object{{"Paid", r.paidStones}, {"Free", r.freeStones}}}};
}

// Nothing is charged or granted until the last refusal has been passed, and the order of the
// checks decides which code a call gets: a bought entry asked for with an old date answers 2701,
// not 2702.
ApiAnswer MerchantBuy(const MerchantRules& rules, const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
  const int64_t now = call.serverTime;
  if (JsonInt(call.body, "Date", -1) != MerchantDateOf(now)) return ApiAnswer::Error(kMerchantRefusal, kMerchantNotMatchDate);
  const int64_t sortId = JsonInt(call.body, "SortId", -1);
  const json::object* entry = nullptr;
  for (const auto& e : MerchantLineupOf(rules, now))
    if (JsonInt(e, "SortId", -1) == sortId) entry = &e;
  if (!entry) return ApiAnswer::Error(kMerchantRefusal, kMerchantListNotFound);
  auto& bought = MerchantBought(r, now);
  if (std::count(bought.begin(), bought.end(), sortId)) return ApiAnswer::Error(kMerchantRefusal, kMerchantAlreadyPurchased);
  // A member (or a trial) may buy the VIP-only entries and pays the VIP price where there is one,
  // as the client shows it.
  const bool vip = VipOrTrialRuns(r, now);
  if (JsonInt(*entry, "VipOnly") == 1 && !vip) return ApiAnswer::Error(kMerchantRefusal, kMerchantVipOnly);
  const int64_t vipPrice = JsonInt(*entry, "VipPrice");
  // A VipPrice of 0 means there is no special price, not that the entry is free, so a member then
  // pays Price.
  const int64_t price = vip && vipPrice != 0 ? vipPrice : JsonInt(*entry, "Price");
  if (r.money < price) return ApiAnswer::Error(kMerchantRefusal, kMerchantMoneyShort);
  // The price is taken before the items are given, so gold inside the entry cannot help to pay for
  // it: 1000 held, price 300 and 100 gold inside need 300 up front and end at 800.
  r.money -= price;
  bought.push_back(sortId);
  json::array rewards;
  if (const auto* items = entry->if_contains("ItemList"); items && items->is_array())
    for (const auto& v : items->as_array()) {
      if (!v.is_object()) continue;
      const auto& item = v.as_object();
      const int64_t type = JsonInt(item, "ItemType"), id = JsonInt(item, "ItemId"), count = JsonInt(item, "Count");
      if (!GrantHeldItem(r, type, id, count))
        std::cerr << "testserver: the merchant's entry " << sortId << " hands over item type " << type
                  << ", which this server does not keep; skipped\n";
      rewards.push_back(json::object{{"ItemType", type}, {"ItemId", id}, {"Count", count}, {"SendType", 0}});
    }
  a.response = json::object{{"RewardList", std::move(rewards)}};
  a.setInfo = MerchantSetInfo(rules, r);
  if (call.server)
    call.server->PrintState("shop", {{"Action", "merchantbuy"},
                                     {"SortId", std::to_string(sortId)},
                                     {"Price", std::to_string(price)},
                                     {"Money", std::to_string(r.money)}});
  return a;
}

}  // namespace

int64_t MerchantDateOf(int64_t now) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{MerchantServerDay(now)}}};
  return static_cast<int64_t>(static_cast<int>(date.year())) * 10000 + static_cast<unsigned>(date.month()) * 100 +
         static_cast<unsigned>(date.day());
}

void InstallMerchantAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<MerchantRules>();
  const std::string root = server.Options().root;
  rules->login = ReadRootLogin(root);
  const json::object home = ReadRootObject(root, "home.json");
  const json::object* merchant = nullptr;
  if (const auto* top = home.if_contains("top"); top && top->is_object())
    if (const auto* m = top->as_object().if_contains("MerchantInfo"); m && m->is_object()) merchant = &m->as_object();
  if (!merchant) return;  // no merchant: the home answers stay as they are
  rules->characterId = JsonInt(*merchant, "MerchantCharacterId");
  // Copies the entries, because home, and the merchant pointer into it, last only until this
  // function returns. Elements that are not objects are dropped.
  auto lineupOf = [](const json::value& list) {
    std::vector<json::object> lineup;
    if (list.is_array())
      for (const auto& e : list.as_array())
        if (e.is_object()) lineup.push_back(e.as_object());
    return lineup;
  };
  // An empty MerchantDayLineups falls through to the merchant's own LineupList. An empty list
  // inside it is kept, and is a day with nothing for sale.
  if (const auto* days = home.if_contains("MerchantDayLineups"); days && days->is_array() && !days->as_array().empty()) {
    for (const auto& day : days->as_array()) {
      if (!day.is_array()) throw std::invalid_argument("home.json's MerchantDayLineups holds a lineup that is not a list");
      rules->lineups.push_back(lineupOf(day));
    }
  } else if (const auto* list = merchant->if_contains("LineupList")) {
    rules->lineups.push_back(lineupOf(*list));
  }
  // Points at the login inside rules but shares ownership of the whole rules object, so the login
  // stays valid as long as a handler holds it.
  auto login = std::shared_ptr<const json::object>(rules, &rules->login);

  HandleWithRecord(server, "/mypage/top", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    // A refused or non-object answer passes through untouched; otherwise the MerchantInfo already
    // in it is replaced.
    if (JsonInt(a.info, "Status") == 0 && a.response.is_object())
      a.response.as_object()["MerchantInfo"] = MerchantInfoOf(*rules, r, call.serverTime);
    return a;
  });
  HandleWithRecord(server, "/merchant/buy", state, login,
                   [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) { return MerchantBuy(*rules, call, r, a); });
}

}  // namespace Ludra::testserver
