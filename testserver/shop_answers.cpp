/*
 * Answers the shop's requests: lists of packages on sale, purchases with game money or stones,
 * store purchases, ticket exchanges and the age range. InstallShopAnswers reads the master tables
 * and shop.json once into a ShopRules that the handlers share, while balances and purchase counts
 * live in each PlayerRecord. A package's sale dates go through ShopPackageDate at that time; at a
 * request ShopOnSale compares them with the server time, and ShopGroupOf picks its list or
 * ShopCharge takes its price. The store purchase handlers build on the purchase answers, so those
 * have to be installed first.
 */
#include "testserver/shop_answers.h"

#include "testserver/exp_boost_answers.h"
#include "testserver/merchant_answers.h"
#include "testserver/mixer_answers.h"
#include "testserver/vip_answers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// Package refusals reach the shop's own handling (the limit-time-over popup on 1300) without the
// transport's popup; a refused exchange ticket gets the transport's dialog.
constexpr int32_t kShopRefusal = 3, kShopDialogRefusal = 2;
// Covers several cases: an unknown package, a real-money package sent to buypackage, a money type
// that can't be charged, and a ticket that is not held or does not offer the chosen item.
constexpr int32_t kShopCodeUnknown = 1;
// Returned for any balance that is too low, game money included.
constexpr int32_t kShopCodeStonesShort = 1303;
constexpr int32_t kShopCodeSaleOver = 1300;
constexpr int32_t kShopCodeSoldOut = 1310;
constexpr int32_t kShopCodeInvalidProduct = 1309;
constexpr int32_t kShopCodeInvalidAgeType = 1312;
// 32400 seconds, subtracted from a written date to get UTC.
constexpr int64_t kShopServerZone = 9 * 3600;  // the server's clock is UTC+9

// Package categories and money types of the master rows.
constexpr int64_t kShopCategoryVip = 2;
constexpr int64_t kShopCategoryStone = 3;
constexpr int64_t kShopCategoryStamina = 4;
// Refused by buypackage; such packages are handed over by the store purchase update.
constexpr int64_t kShopMoneyReal = 1;
constexpr int64_t kShopMoneyGame = 2;
constexpr int64_t kShopMoneyPaidStone = 4;
constexpr int64_t kShopMoneyStone = 5;

struct ShopPackage {
  MasterRow row;
  int64_t id = 0, start = 0, end = 0;  // 0: no bound; −1: a date that is no date
};

// One thing a package hands over when it is bought (content.json's shop section: no master
// table holds what a package holds).
struct ShopGrant {
  int64_t itemType = 0, itemId = 0, count = 0;
};

// Filled during installation and then shared by the handlers, which only read it. It also holds
// the login values, so one shared pointer keeps both alive.
struct ShopRules {
  std::vector<ShopPackage> packages;  // by priority, then id
  json::object login;
  std::map<std::string, int64_t> storeProducts;      // store product id -> package id
  std::map<int64_t, std::vector<ShopGrant>> grants;  // package id -> what it hands over

  // The pointer goes into `packages`, so it holds as long as the rules do and the list is not
  // changed. An unknown id gives null.
  const ShopPackage* Find(int64_t id) const {
    for (const auto& p : packages)
      if (p.id == id) return &p;
    return nullptr;
  }
};

// The start is included and the end is not: a sale from 100 to 200 is open at 100 and at 199, and
// closed at 200. A date that could not be read closes the sale whatever the other bound says.
bool ShopOnSale(const ShopPackage& p, int64_t now) {
  if (p.start < 0 || p.end < 0) return false;
  return (p.start == 0 || p.start <= now) && (p.end == 0 || now < p.end);
}

// 0 means either no limit or none left, so a caller that must tell them apart has to look at
// limit_buy as well. With a limit of 3, one bought leaves 2, and four bought leave 0 and not -1.
int64_t ShopRemain(const ShopPackage& p, const PlayerRecord& r) {
  const int64_t limit = MasterNum(p.row, "limit_buy");
  if (limit == 0) return 0;
  auto bought = r.shopPackagesBought.find(p.id);
  return std::max<int64_t>(0, limit - (bought == r.shopPackagesBought.end() ? 0 : bought->second));
}

// LimitBuy is sent beside LimitBuyRemain because a remainder of 0 is ambiguous alone. EndTime is 0
// for a sale without an end.
json::object ShopPackageInfoOf(const ShopPackage& p, const PlayerRecord& r) {
  return json::object{{"ShopPackageId", p.id},
                      {"Name", p.row.count("name") ? p.row.at("name") : std::string()},
                      {"ShopPackageDescriptionId", MasterNum(p.row, "shop_package_description_id")},
                      {"Category", MasterNum(p.row, "category")},
                      {"MoneyType", MasterNum(p.row, "money_type")},
                      {"Price", MasterNum(p.row, "price")},
                      {"LimitBuy", MasterNum(p.row, "limit_buy")},
                      {"LimitBuyRemain", ShopRemain(p, r)},
                      {"EndTime", p.end}};
}

// Where a package on sale is listed: the recommended group, the stone list or the pack group;
// stamina packs are sold elsewhere.
enum class ShopGroup { Recommended, Stones, Pack, None };
// The order of the tests matters. A stamina pack stays unlisted even when it is recommended, and a
// recommended stone pack goes to the recommended group alone, not to the stone list too. What is
// left, VIP packages included, falls into the pack group.
ShopGroup ShopGroupOf(const ShopPackage& p) {
  const int64_t category = MasterNum(p.row, "category");
  if (category == kShopCategoryStamina) return ShopGroup::None;
  if (MasterNum(p.row, "recommend") == 1) return ShopGroup::Recommended;
  return category == kShopCategoryStone ? ShopGroup::Stones : ShopGroup::Pack;
}

// The list keeps the order of `packages`. A sold-out package still appears, with a remainder of 0.
json::array ShopListOf(const ShopRules& rules, const PlayerRecord& r, int64_t now, ShopGroup group) {
  json::array list;
  for (const auto& p : rules.packages)
    if (ShopOnSale(p, now) && ShopGroupOf(p) == group) list.push_back(ShopPackageInfoOf(p, r));
  return list;
}

// ShopGroupOf gives a package one group, so none appears in two of these lists.
json::object ShopTopOf(const ShopRules& rules, const PlayerRecord& r, int64_t now) {
  json::array recommended = ShopListOf(rules, r, now, ShopGroup::Recommended);
  json::array pack = ShopListOf(rules, r, now, ShopGroup::Pack);
  json::array stones = ShopListOf(rules, r, now, ShopGroup::Stones);
  return json::object{{"RecommendInfo", json::object{{"ShopPackageList", std::move(recommended)}, {"StoneSaleFlg", 0}}},
                      {"PackInfo", json::object{{"ShopPackageList", std::move(pack)}, {"StoneSaleFlg", 0}}},
                      {"StoneList", std::move(stones)},
                      {"RecycleMixerList", json::array()},
                      {"RewardQuarnInfoList", json::array()},
                      {"PointBalanceVelk", 0}};
}

// A missing key and a value that is not a string both give an empty text, so callers need no type
// check of their own.
std::string ShopText(const json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Hands `p`'s contents to the player; what the record does not keep is skipped, logged.
void ShopGrantPackage(const ShopRules& rules, int64_t packageId, PlayerRecord& r) {
  auto it = rules.grants.find(packageId);
  // A package that shop.json does not list hands over nothing, and the caller goes on as usual.
  if (it == rules.grants.end()) return;
  // An item that can't be kept does not stop the ones after it.
  for (const ShopGrant& g : it->second)
    if (!GrantHeldItem(r, g.itemType, g.itemId, g.count))
      std::cerr << "testserver: shop package " << packageId << " hands over item type " << g.itemType
                << ", which this server does not keep; skipped\n";
}

// The contents of each package from shop.json: {"packages": [{"ShopPackageId", "Grants":
// [{"ItemType", "ItemId", "Count"}]}]}.
std::map<int64_t, std::vector<ShopGrant>> ShopGrantsOf(const json::object& file) {
  std::map<int64_t, std::vector<ShopGrant>> grants;
  const auto* list = file.if_contains("packages");
  if (!list || !list->is_array()) return grants;
  for (const auto& v : list->as_array()) {
    if (!v.is_object()) continue;
    const json::object& o = v.as_object();
    // The entry is made even when no Grants follow. Two entries with the same package id add up,
    // because the second one appends to the same list.
    auto& into = grants[JsonInt(o, "ShopPackageId")];
    if (const auto* g = o.if_contains("Grants"); g && g->is_array())
      for (const auto& item : g->as_array())
        if (item.is_object())
          into.push_back(
              {JsonInt(item.as_object(), "ItemType"), JsonInt(item.as_object(), "ItemId"), JsonInt(item.as_object(), "Count")});
  }
  return grants;
}

json::object ShopStonesOf(const PlayerRecord& r) { return json::object{{"Paid", r.paidStones}, {"Free", r.freeStones}}; }

// 0 when paid (and charged), else the refusal's code.
int32_t ShopCharge(PlayerRecord& r, int64_t moneyType, int64_t price) {
  // Each case compares before it subtracts, so a refusal leaves the balances as they were.
  switch (moneyType) {
    case kShopMoneyGame:
      if (r.money < price) return kShopCodeStonesShort;
      r.money -= price;
      return 0;
    case kShopMoneyPaidStone:
      if (r.paidStones < price) return kShopCodeStonesShort;
      r.paidStones -= price;
      return 0;
    case kShopMoneyStone: {
      if (r.freeStones + r.paidStones < price) return kShopCodeStonesShort;
      // Free stones go first and paid ones cover the rest. At a price of 50 with 30 free and 100
      // paid, 30 come from the free ones and 20 from the paid ones, which leaves 0 and 80.
      const int64_t fromFree = std::min(price, r.freeStones);
      r.freeStones -= fromFree;
      r.paidStones -= price - fromFree;
      return 0;
    }
    // Real money ends here too, as it can't be taken from the record.
    default: return kShopCodeUnknown;
  }
}

void ShopHandle(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                std::shared_ptr<const ShopRules> rules, RecordAnswer answer) {
  // The pointer handed on points at the login values inside the rules but shares ownership of the
  // whole ShopRules, so the values can't go away while the handler is registered.
  HandleWithRecord(server, path, std::move(state), std::shared_ptr<const json::object>(rules, &rules->login), std::move(answer));
}

}  // namespace

// Gives seconds since 1970 in UTC, 0 for an empty text (no bound) or -1 for a text that is no
// date. A text of digits alone is taken as such seconds already and gets no time zone shift.
int64_t ShopPackageDate(const std::string& text) {
  if (text.empty()) return 0;
  // The character is taken as unsigned because isdigit is undefined for negative values, which
  // bytes above 127 can be.
  if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number too large for 64 bits sets the error code and so counts as no date.
    return ec == std::errc() && end == text.data() + text.size() ? v : -1;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char sep1 = 0, sep2 = 0;
  int used = 0;
  // The %n stores how many characters were read and does not count among the 8 fields. Comparing
  // it with the length refuses trailing text: "2024-01-01 00:00:00x" reads 19 of 20 characters.
  // The separators must be the same on both sides, so "2024-01/01" is refused.
  if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d %2d:%2d:%2d%n", &y, &sep1, &mo, &sep2, &d, &h, &mi, &s, &used) != 8 ||
      used != static_cast<int>(text.size()) || sep1 != sep2 || (sep1 != '-' && sep1 != '/') || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || s < 0 || s > 59)
    return -1;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month(static_cast<unsigned>(mo)),
                                         std::chrono::day(static_cast<unsigned>(d))};
  // A %2d can read a negative number, which the cast to unsigned above turns into something else,
  // so the signed values are tested here. The calendar check then refuses days such as February
  // 30.
  if (mo < 1 || d < 1 || !date.ok()) return -1;
  const int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
  // For "2024-01-01 00:00:00" the 19723 days make 1704067200, and less 32400 that is 1704034800,
  // which is 15:00 UTC on the day before. A moment before 1970 in UTC comes out negative, which
  // callers treat as no date.
  return days * 86400 + h * 3600 + mi * 60 + s - kShopServerZone;
}

void InstallShopAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<ShopRules>();
  const std::string root = server.Options().root;
  for (MasterRow& row : ReadMasterTable(root, "master_shop_package")) {
    // The id and the dates are read before the row is moved into the package below; afterwards
    // `row` holds nothing dependable.
    ShopPackage p;
    p.id = MasterNum(row, "shop_package_id");
    p.start = ShopPackageDate(row.count("sell_start_date") ? row.at("sell_start_date") : std::string());
    p.end = ShopPackageDate(row.count("sell_end_date") ? row.at("sell_end_date") : std::string());
    if (p.start < 0 || p.end < 0)
      std::cerr << "testserver: shop package " << p.id << " has a sale date that is no date; it is never on sale\n";
    p.row = std::move(row);
    // A package with a bad date is kept as well, so buying it is answered as a sale that is over
    // and not as an unknown package.
    rules->packages.push_back(std::move(p));
  }
  // The lower priority number comes first and equal ones go by id, which fixes the order the
  // client sees in each list.
  std::stable_sort(rules->packages.begin(), rules->packages.end(), [](const ShopPackage& a, const ShopPackage& b) {
    const int64_t pa = MasterNum(a.row, "priority"), pb = MasterNum(b.row, "priority");
    return pa != pb ? pa < pb : a.id < b.id;
  });
  rules->login = ReadRootLogin(root);
  // Rows without a product id are left out. Otherwise a request without a ProductId, which
  // ShopText reads as an empty text, could match one of them.
  for (const MasterRow& row : ReadMasterTable(root, "master_shop_google_play"))
    if (row.count("product_id") && !row.at("product_id").empty())
      rules->storeProducts[row.at("product_id")] = MasterNum(row, "shop_package_id");
  rules->grants = ShopGrantsOf(ReadRootObject(root, "shop.json"));
  std::vector<MasterRow> orderedRows;
  // Runs after the sort, so the VIP rules get the rows in the order the shop lists them.
  for (const ShopPackage& p : rules->packages) orderedRows.push_back(p.row);
  std::shared_ptr<const VipRules> vipRules = ReadVipRules(root, orderedRows);

  ShopHandle(server, "/shop/topnew", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    a.response = ShopTopOf(*rules, r, call.serverTime);
    return a;
  });

  // The stone shop's packs: the stone list of the shop top.
  ShopHandle(server, "/shop/paymentstonelist", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    a.response = json::object{{"StoneList", ShopListOf(*rules, r, call.serverTime, ShopGroup::Stones)}};
    return a;
  });

  // The stamina shop's list: the stamina and AP recovery items held, by item id (no stamina packs
  // are sold here).
  ShopHandle(server, "/shop/staminanew", state, rules, [](const ApiCall&, PlayerRecord& r, ApiAnswer& a) {
    json::array list;
    for (const auto& [id, count] : r.staminaItems)
      if (count > 0)
        list.push_back(json::object{
            {"ShopPackageId", 0}, {"StaminaItemId", id}, {"Name", ""}, {"Count", count}, {"LimitTime", 0}, {"Price", 0}});
    a.response = json::object{{"ShopStaminaItemList", std::move(list)}};
    return a;
  });

  ShopHandle(server, "/shop/buypackage", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    // A request without an id looks up -1, so that it is not taken for package 0.
    const ShopPackage* p = rules->Find(JsonInt(call.body, "ShopPackageId", -1));
    // The checks run from the package to the player: known, on sale, not sold out, then
    // affordable. The first one that fails decides the code the client gets.
    if (!p || MasterNum(p->row, "money_type") == kShopMoneyReal) return ApiAnswer::Error(kShopRefusal, kShopCodeUnknown);
    if (!ShopOnSale(*p, call.serverTime)) return ApiAnswer::Error(kShopRefusal, kShopCodeSaleOver);
    const int64_t limit = MasterNum(p->row, "limit_buy");
    // The limit is tested too because ShopRemain also gives 0 for a package without one.
    if (limit != 0 && ShopRemain(*p, r) == 0) return ApiAnswer::Error(kShopRefusal, kShopCodeSoldOut);
    // Charging comes last, so none of the refusals above has touched the balance.
    if (int32_t refused = ShopCharge(r, MasterNum(p->row, "money_type"), MasterNum(p->row, "price")))
      return ApiAnswer::Error(kShopRefusal, refused);
    // Counted only after the payment went through. A first purchase starts from the 0 that the map
    // creates.
    ++r.shopPackagesBought[p->id];
    a.response = json::object{{"SendPresentBoxFlg", 0}, {"RewardList", json::array()}};
    // Built after the charge, so the client gets the new balances with the answer.
    a.setInfo = json::object{{"PlayerInfo", json::object{{"Money", r.money}}}, {"StoneInfo", ShopStonesOf(r)}};
    if (call.server)
      call.server->PrintState("shop", {{"Action", "buypackage"},
                                       {"ShopPackageId", std::to_string(p->id)},
                                       {"LimitBuyRemain", std::to_string(ShopRemain(*p, r))},
                                       {"Money", std::to_string(r.money)},
                                       {"Free", std::to_string(r.freeStones)},
                                       {"Paid", std::to_string(r.paidStones)}});
    return a;
  });

  // A store purchase is registered only for a product the store sells (1309 otherwise), before
  // any transaction is opened for it.
  ApiHandler registerPurchase = server.Handler("/purchase/androidregister");
  // This replaces the handler fetched just above and calls it for known products. If none was
  // registered by then, a known product gets a plain success, so the purchase answers must come
  // before the shop's.
  server.Handle("/purchase/androidregister", [registerPurchase, rules](const ApiCall& call) {
    const std::string product = ShopText(call.body, "ProductId");
    if (!rules->storeProducts.contains(product)) {
      if (call.server) call.server->PrintState("shop", {{"purchase", "refused unknown-product"}});
      return ApiAnswer::Error(1, kShopCodeInvalidProduct);
    }
    return registerPurchase ? registerPurchase(call) : ApiAnswer::Ok();
  });

  // A store purchase the update grants for the first time hands the player its package and counts
  // it against the package's limit. The update itself (signature, product, one grant per store
  // order) is the purchase answers'; a repeat or a refusal hands over nothing.
  ShopHandle(server, "/purchase/androidupdate", state, rules,
             [rules, vipRules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
               // `a` arrives with the update's own answer in it, and this step adds to that answer
               // only when it reports a grant. The type is checked before the value is read, as a
               // response need not be an object or its status an integer.
               const auto* status = a.response.is_object() ? a.response.as_object().if_contains("UpdateStatus") : nullptr;
               // The server pointer belongs to this test because the lines below use it without
               // asking again.
               if (JsonInt(a.info, "Status") != 0 || !status || !status->is_int64() || status->as_int64() != 1 || !call.server)
                 return a;
               // The product is read from the purchase document once its signature has been
               // verified, not from another field of the request.
               std::optional<std::string> document =
                   call.server->VerifyStorePurchase(ShopText(call.body, "PurchaseData"), ShopText(call.body, "DataSignature"));
               // With an error code given, parse reports bad JSON there and does not throw. The
               // product then stays empty, as it does when the signature fails.
               boost::system::error_code ec;
               json::value doc = document ? json::parse(*document, ec) : json::value();
               const std::string product = !ec && doc.is_object() ? ShopText(doc.as_object(), "productId") : std::string();
               auto package = rules->storeProducts.find(product);
               // An empty product ends here as well, since no empty id was put into the table at
               // installation.
               if (package == rules->storeProducts.end()) {
                 std::cerr << "testserver: store product " << product << " names no shop package; nothing handed over\n";
                 return a;
               }
               ShopGrantPackage(*rules, package->second, r);
               // Uses the same counter as buypackage, so both ways of buying share one limit.
               // Should the count pass the limit, ShopRemain stays at 0.
               ++r.shopPackagesBought[package->second];
               // Null when the store table names a package that the package table lacks. The
               // grants still apply then, but the VIP step is skipped and the printed remainder is
               // 0.
               const ShopPackage* p = rules->Find(package->second);
               // Has to follow ShopGrantPackage, or the client would be sent the balances from
               // before the grant.
               json::object setInfo{{"PlayerInfo", json::object{{"Money", r.money}}}, {"StoneInfo", ShopStonesOf(r)}};
               // VIP days come from the package's own row, not from shop.json, and their fields
               // join the same set info.
               if (p && MasterNum(p->row, "category") == kShopCategoryVip) {
                 GrantVipPackage(*vipRules, r, MasterNum(p->row, "available_days"), call.serverTime, call);
                 AddVipSetInfo(r, setInfo);
               }
               a.setInfo = std::move(setInfo);
               call.server->PrintState("shop", {{"Action", "storepurchase"},
                                                {"ShopPackageId", std::to_string(package->second)},
                                                {"LimitBuyRemain", p ? std::to_string(ShopRemain(*p, r)) : std::string("0")},
                                                {"Money", std::to_string(r.money)},
                                                {"Free", std::to_string(r.freeStones)},
                                                {"Paid", std::to_string(r.paidStones)}});
               return a;
             });

  // An exchange ticket is traded for one of its reward rows: one ticket less, the item granted as
  // a drawn one would be.
  auto ticketRewards = std::make_shared<std::map<int64_t, std::vector<std::pair<int64_t, int64_t>>>>();
  // Groups the rewards by ticket as pairs of item type and item id, the form the player's choice
  // is compared in.
  for (const MasterRow& row : ReadMasterTable(root, "master_exchange_ticket_reward"))
    (*ticketRewards)[MasterNum(row, "exchange_ticket_id")].emplace_back(MasterNum(row, "item_type"), MasterNum(row, "item_id"));
  ShopHandle(server, "/exchangeticket/exchange", state, rules,
             [ticketRewards](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
               const int64_t ticket = JsonInt(call.body, "ExchangeTicketId", -1);
               const std::pair<int64_t, int64_t> choice{JsonInt(call.body, "ItemType", -1), JsonInt(call.body, "ItemId", -1)};
               // The pair must match one row as a whole; a type from one row with an id from
               // another is refused.
               auto rewards = ticketRewards->find(ticket);
               if (rewards == ticketRewards->end() ||
                   std::find(rewards->second.begin(), rewards->second.end(), choice) == rewards->second.end())
                 return ApiAnswer::Error(kShopDialogRefusal, kShopCodeUnknown);
               auto held = r.exchangeTickets.find(ticket);
               // An entry can stay in the map with a count of 0 after its last ticket was used, so
               // finding it does not prove that a ticket is held.
               if (held == r.exchangeTickets.end() || held->second <= 0)
                 return ApiAnswer::Error(kShopDialogRefusal, kShopCodeUnknown);
               // The entry is kept when it reaches 0, so the set info below can tell the client
               // that none are left.
               --held->second;
               json::object item = DrawnItemInfo(choice.first, choice.second);
               ObtainedItemChange change = GrantObtainedItem(r, item, call.serverTime);
               // Removed after the grant, which still receives the item with this field, and
               // before the item goes into the answer.
               item.erase("IsSpecialFrame");
               json::object setInfo{
                   {"ExchangeTicketList", json::array{json::object{{"ExchangeTicketId", ticket}, {"Count", held->second}}}}};
               // Each list is added only when the grant changed something of its kind, so the
               // client is not sent an empty one.
               if (change.newPiece) setInfo["EquipmentList"] = json::array{std::move(*change.newPiece)};
               if (change.changedUnit) setInfo["UnitList"] = json::array{std::move(*change.changedUnit)};
               a.response = json::object{{"ExchangeResult", json::array{item}}};
               a.setInfo = std::move(setInfo);
               call.server->PrintState("shop", {{"Action", "exchangeticket"},
                                                {"ExchangeTicketId", std::to_string(ticket)},
                                                {"ItemType", std::to_string(choice.first)},
                                                {"ItemId", std::to_string(choice.second)},
                                                {"TicketsLeft", std::to_string(held->second)},
                                                {"IsNew", std::to_string(JsonInt(item, "IsNew"))}});
               return a;
             });

  // The age range asked before a purchase: under 16, 16 to 19 or 20 and over, kept with the time
  // of its confirmation and handed back at every login, so it is asked again only when due.
  ShopHandle(server, "/shop/setage", state, rules, [](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const int64_t age = JsonInt(call.body, "AgeType", -1);
    // A missing AgeType reads as -1 and is refused here too, before the record is touched.
    if (age < 1 || age > 3) return ApiAnswer::Error(kShopDialogRefusal, kShopCodeInvalidAgeType);
    r.ageType = age;
    // The time is the server's, and the same value goes into the record, the answer and the
    // printed line.
    r.ageTypeLastConfirm = call.serverTime;
    a.response = json::object{};
    a.setInfo = json::object{{"PlayerInfo", json::object{{"AgeType", age}, {"AgeTypeLastConfirm", call.serverTime}}}};
    if (call.server)
      call.server->PrintState(
          "shop",
          {{"Action", "setage"}, {"AgeType", std::to_string(age)}, {"AgeTypeLastConfirm", std::to_string(call.serverTime)}});
    return a;
  });
  AddToLoginAnswer(server, state, rules->login, [](PlayerRecord& r, json::object&, json::object& info) {
    // 0 means the player never gave an age range. Both fields are then left out of the login.
    if (r.ageType == 0) return;
    info["AgeType"] = r.ageType;
    info["AgeTypeLastConfirm"] = r.ageTypeLastConfirm;
  });

  InstallMixerAnswers(server, state);
  InstallMerchantAnswers(server, state);
  InstallExpBoostAnswers(server, state);
  // Gets the same VIP rules as the store purchase update above, so both work from one reading of
  // the tables.
  InstallVipAnswers(server, state, vipRules);
}

}  // namespace Ludra::testserver
