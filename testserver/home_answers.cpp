#include "testserver/home_answers.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// What the server keeps of each player's home, by player code.
struct HomePlayer {
  std::set<int64_t> receivedDropItems;
  int64_t bonusDay = -1;  // the server day of the last login bonus
  int64_t flgPopup = -1;  // the VIP class-end notice; -1: not seen yet (home.json's value)
};

struct HomeState {
  std::mutex mutex;
  std::map<std::string, HomePlayer> players;
  json::object top;  // the home.json "top" values
  json::object vip;  // the home.json "vip" values: a new player's VipInfo
};

json::object ReadHomeJson(const std::string& root) {
  if (root.empty()) return {};
  std::ifstream in(std::filesystem::path(root) / "home.json", std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  json::value v = json::parse(text.str(), ec);
  if (ec || !v.is_object()) throw std::invalid_argument("home.json of the root is not a JSON object");
  return v.as_object();
}

int64_t IntOf(const json::object& o, const char* key, int64_t fallback) {
  const auto* v = o.if_contains(key);
  return v && v->is_int64() ? v->as_int64() : fallback;
}

// Server days start at 00:00 UTC+9.
int64_t ServerDay(int64_t unixSeconds) { return (unixSeconds + 9 * 3600) / 86400; }

// The player's VipInfo as home.json gives it, with the kept class-end notice; null without one.
json::value VipSetInfo(const HomeState& home, HomePlayer& player) {
  if (home.vip.empty()) return nullptr;
  if (player.flgPopup < 0) player.flgPopup = IntOf(home.vip, "FlgPopup", 0);
  json::object vip = home.vip;
  vip["FlgPopup"] = player.flgPopup;
  return json::object{{"VipInfo", std::move(vip)}};
}

}  // namespace

void InstallHomeAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState>) {
  auto home = std::make_shared<HomeState>();
  json::object file = ReadHomeJson(server.Options().root);
  if (auto* t = file.if_contains("top"); t && t->is_object()) home->top = t->as_object();
  if (auto* v = file.if_contains("vip"); v && v->is_object()) home->vip = v->as_object();

  server.Handle("/mypage/top", [home](const ApiCall& call) {
    if (!call.session) return ApiAnswer::Error(1, 1);
    json::object r;
    std::lock_guard<std::mutex> lock(home->mutex);
    auto& player = home->players[call.session->playerCode];
    for (const char* key : {"LocateInfo", "MerchantInfo", "BannerList"})
      if (auto* v = home->top.if_contains(key)) r[key] = *v;
    json::array drops;
    if (auto* d = home->top.if_contains("MypageDropItemList"); d && d->is_array())
      for (const auto& item : d->as_array())
        if (item.is_object() && !player.receivedDropItems.count(IntOf(item.as_object(), "Id", -1))) drops.push_back(item);
    r["MypageDropItemList"] = drops;
    r["PresentFirstPeriodTime"] = 0;
    r["MessageUnreadCount"] = 0;
    r["IsNotifyMessage"] = 0;
    r["NewGachaFlg"] = 0;
    int64_t day = ServerDay(call.serverTime);
    if (player.bonusDay != day) {
      player.bonusDay = day;
      r["LoginBonusInfo"] = json::object{{"NormalBonus", json::object{{"NormalLoginBonusSheetId", 1}, {"StampCount", 1}}}};
      if (call.server) call.server->PrintState("home", {{"BonusDay", std::to_string(day)}});
    }
    ApiAnswer answer = ApiAnswer::Ok(std::move(r));
    answer.setInfo = VipSetInfo(*home, player);
    return answer;
  });

  // The VIP class-end notice has been shown: it stays cleared.
  ApiHandler vipChecked = server.Handler("/vip/checked");
  server.Handle("/vip/checked", [vipChecked, home](const ApiCall& call) {
    ApiAnswer answer = vipChecked(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    std::lock_guard<std::mutex> lock(home->mutex);
    auto& player = home->players[call.session->playerCode];
    VipSetInfo(*home, player);
    if (player.flgPopup != 0) {
      player.flgPopup = 0;
      if (call.server) call.server->PrintState("home", {{"FlgPopup", "0"}});
    }
    answer.setInfo = VipSetInfo(*home, player);
    return answer;
  });

  ApiHandler receive = server.Handler("/mypagedropitem/receive");
  server.Handle("/mypagedropitem/receive", [receive, home](const ApiCall& call) {
    ApiAnswer answer = receive(call);
    if (!answer.bodyError.empty() || answer.httpStatus != 0 || !call.session) return answer;
    int64_t id = IntOf(call.body, "ReceiveId", -1);
    std::lock_guard<std::mutex> lock(home->mutex);
    auto& player = home->players[call.session->playerCode];
    const json::object* offered = nullptr;
    if (auto* d = home->top.if_contains("MypageDropItemList"); d && d->is_array())
      for (const auto& item : d->as_array())
        if (item.is_object() && IntOf(item.as_object(), "Id", -2) == id) offered = &item.as_object();
    if (!offered || player.receivedDropItems.count(id)) return ApiAnswer::Error(1, 1);
    player.receivedDropItems.insert(id);
    int64_t sendType = IntOf(*offered, "SendType", 1);
    answer.response = json::object{{"Reward", json::object{{"ItemType", IntOf(*offered, "ItemType", 1)},
                                                           {"ItemId", IntOf(*offered, "ItemId", 1)},
                                                           {"Count", IntOf(*offered, "Count", 1)},
                                                           {"SendType", sendType}}}};
    if (call.server) call.server->PrintState("home", {{"DropItem", std::to_string(id)}, {"SendType", std::to_string(sendType)}});
    return answer;
  });
}

}  // namespace Ludra::testserver
