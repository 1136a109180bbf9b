/*
 * Answers the VIP offer and the start of a trial, and writes the membership that a store purchase
 * grants. ReadVipRules gathers the master rows once, and both handlers then share them read-only
 * while HandleWithRecord gives them the calling player's record. The offer and the grant derive
 * the next class from the kept membership with the same helpers, so the base shown beforehand is
 * the one the purchase gives. Membership and trial are kept apart in the record, and the class
 * progression looks at the membership alone.
 */
#include "testserver/vip_answers.h"

#include "testserver/shop_answers.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int32_t kVipRefusal = 3;
// The client's codes: no package in its sale term (InfoCodeShopOverTerm), a trial asked for while a
// membership runs (InfoCodeVipTrialAlreadyBoughtVip) or once taken (InfoCodeVipTrialAlreadyUsed).
constexpr int32_t kVipCodeNoPackage = 1300, kVipCodeAlreadyVip = 1315, kVipCodeTrialUsed = 1314;
constexpr int64_t kVipCategory = 2;
// The trial class lies outside the range 1 to 15 and is written to the trial record only, so a
// trial never counts as a step towards the next membership class.
constexpr int64_t kVipMaxClass = 15, kVipTrialClass = 200;

// The limit time is not looked at: a membership that has run out still gives its class, and the
// next purchase goes on from there. Without a membership the result is 0.
int64_t VipClassOf(const PlayerRecord& r) { return r.vipInfo ? JsonInt(*r.vipInfo, "VipClass") : 0; }

// Anything outside 1 to 15 starts at class 1, so 0 gives 1. Inside the range 1 gives 2, 14 gives
// 15, and 15 stays 15.
int64_t VipNextClass(int64_t current) {
  if (current < 1 || current > kVipMaxClass) return 1;
  return std::min(current + 1, kVipMaxClass);
}

// A class without a row in the base table gives 0 rather than an error.
int64_t VipBaseOf(const VipRules& rules, int64_t vipClass) {
  auto it = rules.baseOfClass.find(vipClass);
  return it == rules.baseOfClass.end() ? 0 : it->second;
}

bool VipRecordRuns(const std::optional<json::object>& info, int64_t now) { return info && JsonInt(*info, "LimitTime") >= now; }

// A call without a server prints nothing, so the record can also be changed where there is nowhere
// to print to.
void VipPrint(const ApiCall& call, const char* action, const json::object& info) {
  if (!call.server) return;
  call.server->PrintState("shop", {{"Action", action},
                                   {"VipClass", std::to_string(JsonInt(info, "VipClass"))},
                                   {"VipBaseId", std::to_string(JsonInt(info, "VipBaseId"))},
                                   {"LimitTime", std::to_string(JsonInt(info, "LimitTime"))}});
}

}  // namespace

std::shared_ptr<VipRules> ReadVipRules(const std::string& root, const std::vector<MasterRow>& packages) {
  auto rules = std::make_shared<VipRules>();
  // The filter keeps the order it was given, and that order decides the offer: the first package
  // on sale wins.
  for (const MasterRow& row : packages)
    if (MasterNum(row, "category") == kVipCategory) rules->packages.push_back(row);
  // emplace does not overwrite, so when several rows name the same class the first one stays.
  for (const MasterRow& row : ReadMasterTable(root, "master_vip_base"))
    rules->baseOfClass.emplace(MasterNum(row, "vip_class"), MasterNum(row, "vip_base_id"));
  const json::object shop = ReadRootObject(root, "shop.json");
  // A missing, zero or negative value leaves the default of the rules in place.
  if (const int64_t days = JsonInt(shop, "VipTrialDays", -1); days > 0) rules->trialDays = days;
  rules->login = ReadRootLogin(root);
  return rules;
}

bool VipRuns(const PlayerRecord& record, int64_t now) { return VipRecordRuns(record.vipInfo, now); }

bool VipOrTrialRuns(const PlayerRecord& record, int64_t now) {
  return VipRuns(record, now) || VipRecordRuns(record.vipTrialInfo, now);
}

void GrantVipPackage(const VipRules& rules, PlayerRecord& record, int64_t availableDays, int64_t now, const ApiCall& call) {
  // The class and the login count are both read from the old membership, so they have to be worked
  // out before vipInfo is replaced below.
  const int64_t next = VipNextClass(VipClassOf(record));
  // Logins count within one period; a period bought while one runs goes on counting.
  const int64_t logins = VipRuns(record, now) ? JsonInt(*record.vipInfo, "LoginCount") : 0;
  // The period is counted from now and not from the old limit: 30 days bought with 10 still to run
  // end 30 days from now, not 40.
  record.vipInfo = json::object{{"VipClass", next},    {"VipBaseId", VipBaseOf(rules, next)},      {"LoginCount", logins},
                                {"PurchaseDate", now}, {"LimitTime", now + availableDays * 86400}, {"FlgPopup", 0}};
  VipPrint(call, "vip", *record.vipInfo);
}

void InstallVipAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state,
                       std::shared_ptr<const VipRules> rules) {
  // This pointer aims at the login inside the rules but shares ownership of the whole rules
  // object, so the login stays valid as long as a handler holds it.
  auto login = std::shared_ptr<const json::object>(rules, &rules->login);
  HandleWithRecord(server, "/shop/vip", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const MasterRow* package = nullptr;
    for (const MasterRow& row : rules->packages) {
      const int64_t start = ShopPackageDate(row.count("sell_start_date") ? row.at("sell_start_date") : std::string());
      const int64_t end = ShopPackageDate(row.count("sell_end_date") ? row.at("sell_end_date") : std::string());
      // A date below 0 rules the package out, and 0 leaves that side open. The start is included
      // and the end is not: with an end of 2000 the package is sold at 1999 but no longer at 2000.
      if (start >= 0 && end >= 0 && (start == 0 || start <= call.serverTime) && (end == 0 || call.serverTime < end)) {
        package = &row;
        break;
      }
    }
    if (!package) return ApiAnswer::Error(kVipRefusal, kVipCodeNoPackage);
    a.response = json::object{{"ShopPackageId", MasterNum(*package, "shop_package_id")},
                              {"Name", package->count("name") ? package->at("name") : std::string()},
                              {"ShopPackageDescriptionId", MasterNum(*package, "shop_package_description_id")},
                              {"Price", MasterNum(*package, "price")},
                              {"NextVipBaseId", VipBaseOf(*rules, VipNextClass(VipClassOf(r)))}};
    json::object setInfo;
    AddVipSetInfo(r, setInfo);
    // A player with neither a membership nor a trial gets an answer without any SetInfo, not with
    // an empty one.
    if (!setInfo.empty()) a.setInfo = std::move(setInfo);
    return a;
  });
  HandleWithRecord(server, "/vip/starttrial", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    // The running membership is checked first, so it decides the code even if the trial was taken
    // before. This refusal does not use up the trial.
    if (VipRuns(r, call.serverTime)) return ApiAnswer::Error(kVipRefusal, kVipCodeAlreadyVip);
    if (r.vipTrialUsed) return ApiAnswer::Error(kVipRefusal, kVipCodeTrialUsed);
    // The flag is kept apart from the trial's dates, so a trial that has ended still blocks
    // another one.
    r.vipTrialUsed = true;
    // The trial borrows the base of class 1, because its own class is not one of the membership
    // classes. Seven days put the limit 604800 seconds after the start.
    r.vipTrialInfo = json::object{{"VipClass", kVipTrialClass},
                                  {"VipBaseId", VipBaseOf(*rules, 1)},
                                  {"LoginCount", 0},
                                  {"PurchaseDate", call.serverTime},
                                  {"LimitTime", call.serverTime + rules->trialDays * 86400}};
    a.response = json::object{};
    json::object setInfo;
    AddVipSetInfo(r, setInfo);
    a.setInfo = std::move(setInfo);
    VipPrint(call, "viptrial", *r.vipTrialInfo);
    return a;
  });
}

}  // namespace Ludra::testserver
