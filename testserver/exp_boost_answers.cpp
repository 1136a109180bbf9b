/*
 * Answers the three shop requests for experience boosts: listing them, buying one with stones and
 * using one. InstallExpBoostAnswers reads the tables and the login answer once into a BoostRules
 * object, which the handlers share and do not change. What varies lives in the PlayerRecord:
 * stones, boosts held, today's purchases and the expiry time. A purchase or use first passes its
 * checks and only then changes the record, builds SetInfo from the new values and prints the
 * state. The listing and the purchase both go through BoostBoughtToday, so either one can start a
 * new day.
 */
#include "testserver/exp_boost_answers.h"

#include "testserver/vip_answers.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int32_t kBoostRefusal = 3;
constexpr int32_t kBoostUnknown = 1, kBoostStonesShort = 1303, kBoostLimitOver = 1310, kBoostRunning = 1316;
constexpr int64_t kBoostServerZone = 9 * 3600;

struct BoostItem {
  int64_t id = 0, price = 0, limitBuy = 0, duration = 0, vipDuration = 0;  // vip: a member's or trial's
};

struct BoostRules {
  json::object login;
  std::vector<BoostItem> items;  // table order
  const BoostItem* Find(int64_t id) const {
    for (const auto& i : items)
      if (i.id == id) return &i;
    return nullptr;
  }
};

int64_t BoostServerDay(int64_t now) {
  const int64_t local = now + kBoostServerZone;
  // Division truncates toward zero, so negative times are shifted to round down: local -1 gives
  // (-1 - 86399) / 86400 = -1, where plain division would give 0 and merge two days.
  return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

// Today's purchases; yesterday's are forgotten once the day turned.
std::map<int64_t, int64_t>& BoostBoughtToday(PlayerRecord& r, int64_t now) {
  const int64_t day = BoostServerDay(now);
  // Any other day clears the counts, an earlier one included. The result refers into the record,
  // so increments through it are kept.
  if (r.expBoostDay != day) {
    r.expBoostDay = day;
    r.expBoostsBought.clear();
  }
  return r.expBoostsBought;
}

// Copies the login answer's PlayerInfo and overwrites only the expiry, so the other fields keep
// their login values. Call it after the record has changed, since it reads the stones and the
// expiry from there.
json::object BoostSetInfo(const BoostRules& rules, const PlayerRecord& r) {
  json::object info;
  if (const auto* i = rules.login.if_contains("PlayerInfo"); i && i->is_object()) info = i->as_object();
  info["ExpBoostExpireTime"] = r.expBoostExpiry;
  return json::object{{"PlayerInfo", std::move(info)},
                      {"StoneInfo", json::object{{"Paid", r.paidStones}, {"Free", r.freeStones}}}};
}

void BoostPrint(const ApiCall& call, const PlayerRecord& r, const char* action, int64_t id) {
  if (!call.server) return;
  // Uses find rather than [] because the record is const and printing must not add an entry.
  auto held = r.expBoostsHeld.find(id);
  call.server->PrintState("shop", {{"Action", action},
                                   {"BoostItemId", std::to_string(id)},
                                   {"Held", std::to_string(held == r.expBoostsHeld.end() ? 0 : held->second)},
                                   {"Expiry", std::to_string(r.expBoostExpiry)},
                                   {"Free", std::to_string(r.freeStones)},
                                   {"Paid", std::to_string(r.paidStones)}});
}

}  // namespace

int64_t ExpBoostDurationSeconds(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The trailing %c catches leftover text: "1:00:00x" converts four values instead of three and is
  // rejected. Hours have no upper bound, so "24:00:00" gives 86400.
  if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3 || h < 0 || m < 0 || m > 59 || s < 0 || s > 59) return -1;
  return int64_t{h} * 3600 + m * 60 + s;
}

void InstallExpBoostAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<BoostRules>();
  const std::string root = server.Options().root;
  rules->login = ReadRootLogin(root);
  const auto packages = ReadMasterTable(root, "master_shop_package");
  for (const MasterRow& row : ReadMasterTable(root, "master_player_boost_item")) {
    BoostItem item;
    item.id = MasterNum(row, "boost_item_id");
    item.duration = ExpBoostDurationSeconds(row.count("limit_time_nomal") ? row.at("limit_time_nomal") : std::string());
    if (item.duration < 0) {
      std::cerr << "testserver: boost item " << item.id << " has a duration that is no \"hh:mm:ss\"; it runs for no time\n";
      item.duration = 0;
    }
    item.vipDuration = ExpBoostDurationSeconds(row.count("limit_time_vip") ? row.at("limit_time_vip") : std::string());
    // Without a readable member duration, members get the normal one.
    if (item.vipDuration < 0) item.vipDuration = item.duration;
    // The scan does not stop at a match, so the last package with this id wins. With no match,
    // price and limitBuy stay 0: the boost costs nothing and has no daily limit.
    for (const MasterRow& p : packages)
      if (MasterNum(p, "shop_package_id") == item.id) {
        item.price = MasterNum(p, "price");
        item.limitBuy = MasterNum(p, "limit_buy");
      }
    rules->items.push_back(item);
  }
  // Shares ownership of the whole rules object while pointing at its login member, so the login
  // stays valid as long as a handler holds this pointer.
  auto login = std::shared_ptr<const json::object>(rules, &rules->login);

  HandleWithRecord(server, "/shop/playerexpboost", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const auto& bought = BoostBoughtToday(r, call.serverTime);
    json::array list;
    for (const BoostItem& i : rules->items) {
      auto held = r.expBoostsHeld.find(i.id);
      auto today = bought.find(i.id);
      list.push_back(json::object{{"ShopPackageId", i.id},
                                  {"Count", held == r.expBoostsHeld.end() ? 0 : held->second},
                                  {"BuyCount", today == bought.end() ? 0 : today->second},
                                  {"ExpiredTimeByLimitType", 0}});
    }
    a.response = json::object{{"ShopExpBoostItemList", std::move(list)}};
    return a;
  });
  HandleWithRecord(server, "/shop/buyplayerexpboost", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const BoostItem* item = rules->Find(JsonInt(call.body, "ShopPackageId", -1));
    if (!item) return ApiAnswer::Error(kBoostRefusal, kBoostUnknown);
    auto& bought = BoostBoughtToday(r, call.serverTime);
    // The count is compared before it is raised: with a limit of 3, counts 0, 1 and 2 pass and 3
    // is refused.
    if (item->limitBuy != 0 && bought[item->id] >= item->limitBuy) return ApiAnswer::Error(kBoostRefusal, kBoostLimitOver);
    if (r.freeStones + r.paidStones < item->price) return ApiAnswer::Error(kBoostRefusal, kBoostStonesShort);
    // With a price of 40, 15 free and 50 paid stones, 15 come from the free ones and 25 from the
    // paid ones. The sum check above keeps the paid balance from going below zero.
    const int64_t fromFree = std::min(item->price, r.freeStones);
    r.freeStones -= fromFree;
    r.paidStones -= item->price - fromFree;
    ++bought[item->id];
    ++r.expBoostsHeld[item->id];
    a.response = json::object{};
    a.setInfo = BoostSetInfo(*rules, r);
    BoostPrint(call, r, "boostbuy", item->id);
    return a;
  });
  HandleWithRecord(server, "/shop/useplayerexpboost", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const BoostItem* item = rules->Find(JsonInt(call.body, "BoostItemId", -1));
    if (!item || r.expBoostsHeld[item->id] <= 0) return ApiAnswer::Error(kBoostRefusal, kBoostUnknown);
    // The comparison is strict, so a new boost can start in the very second the old one expires.
    if (r.expBoostExpiry > call.serverTime) return ApiAnswer::Error(kBoostRefusal, kBoostRunning);
    --r.expBoostsHeld[item->id];
    // Counted from now, not from the old expiry, which has already passed here. The duration is
    // fixed at this moment; a later change of membership does not alter it.
    r.expBoostExpiry = call.serverTime + (VipOrTrialRuns(r, call.serverTime) ? item->vipDuration : item->duration);
    a.response = json::object{{"ExpiredTime", r.expBoostExpiry}};
    a.setInfo = BoostSetInfo(*rules, r);
    BoostPrint(call, r, "boostuse", item->id);
    return a;
  });
}

}  // namespace Ludra::testserver
