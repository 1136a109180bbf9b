#include "testserver/home_answers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
  // The talks: the conversation rows (id -> character), each unit's character, the points each
  // level holds (a level without points, or without a row, is the maximum) and the points a
  // first hearing of a conversation gives (home.json "ConversationFriendshipPoint").
  std::map<int64_t, int64_t> conversationCharacter, unitCharacter, levelPointMax;
  int64_t conversationPoint = 0;
  // The `master_banner` rows; when there are any, the top's banners are theirs.
  std::vector<MasterRow> banners;
  // The VIP classes of the `master_vip_base` rows, by VIP base id.
  std::map<int64_t, int64_t> vipClass;
};

// The banner rows within their dates at `now` (a bound of 0 or less is open on that side), of
// higher priority first, as the top's `BannerInfo` list; an open end is told as the largest time.
json::array HomeBannerList(const HomeState& home, int64_t now) {
  std::vector<const MasterRow*> live;
  for (const auto& row : home.banners) {
    const int64_t start = MasterNum(row, "start_date"), end = MasterNum(row, "end_date");
    if ((start <= 0 || now >= start) && (end <= 0 || now < end)) live.push_back(&row);
  }
  std::stable_sort(live.begin(), live.end(),
                   [](const MasterRow* a, const MasterRow* b) { return MasterNum(*a, "priority") > MasterNum(*b, "priority"); });
  json::array list;
  for (const MasterRow* row : live) {
    const int64_t end = MasterNum(*row, "end_date");
    auto text = [row](const char* column) {
      auto it = row->find(column);
      return it == row->end() ? std::string() : it->second;
    };
    list.push_back(json::object{{"BannerId", MasterNum(*row, "banner_id")},
                                {"LinkType", MasterNum(*row, "link_type")},
                                {"LinkValue", text("link_value")},
                                {"ImageName", text("image_name")},
                                {"EndTime", end > 0 ? end : int64_t{2147483647}}});
  }
  return list;
}

// The located entry of a unit in home.json's top, or null.
const json::object* HomeLocated(const HomeState& home, int64_t unitId) {
  if (auto* list = home.top.if_contains("LocateInfo"); list && list->is_array())
    for (const auto& e : list->as_array())
      if (e.is_object() && JsonInt(e.as_object(), "UnitId", -1) == unitId) return &e.as_object();
  return nullptr;
}

// The located characters as this player last left them: a unit talked to has its heard ids and
// no new talk (status 1).
json::array HomeLocateInfo(const HomeState& home, const PlayerRecord& record) {
  json::array out;
  auto* list = home.top.if_contains("LocateInfo");
  if (!list || !list->is_array()) return out;
  for (const auto& e : list->as_array()) {
    if (!e.is_object()) continue;
    json::object entry = e.as_object();
    auto heard = record.heardConversations.find(JsonInt(entry, "UnitId", -1));
    if (heard != record.heardConversations.end()) {
      json::array ids;
      if (auto* before = entry.if_contains("ConversationHistoryIdList"); before && before->is_array()) ids = before->as_array();
      for (int64_t id : heard->second) ids.push_back(id);
      entry["ConversationHistoryIdList"] = std::move(ids);
      entry["Status"] = 1;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

// Adds `points` to the character's friendship, rising through the levels that fill; at the
// maximum nothing is added. Returns the levels risen and the points added.
std::pair<int64_t, int64_t> HomeAddFriendship(const HomeState& home, json::object& info, int64_t points) {
  auto pointMax = [&](int64_t level) {
    auto it = home.levelPointMax.find(level);
    return it == home.levelPointMax.end() ? 0 : it->second;
  };
  int64_t level = JsonInt(info, "FriendlyLevel", 1), point = JsonInt(info, "FriendlyPoint", 0), up = 0;
  if (pointMax(level) <= 0 || points <= 0) return {0, 0};
  point += points;
  while (pointMax(level) > 0 && point >= pointMax(level)) {
    point -= pointMax(level);
    ++level;
    ++up;
  }
  if (pointMax(level) <= 0) point = 0;
  info["FriendlyLevel"] = level;
  info["FriendlyPoint"] = point;
  return {up, points};
}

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
  // The class is the base row's, when the root has one for the player's base.
  if (auto row = home.vipClass.find(IntOf(home.vip, "VipBaseId", -1)); row != home.vipClass.end()) vip["VipClass"] = row->second;
  return json::object{{"VipInfo", std::move(vip)}};
}

}  // namespace

void InstallHomeAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto home = std::make_shared<HomeState>();
  json::object file = ReadHomeJson(server.Options().root);
  if (auto* t = file.if_contains("top"); t && t->is_object()) home->top = t->as_object();
  if (auto* v = file.if_contains("vip"); v && v->is_object()) home->vip = v->as_object();
  home->conversationPoint = IntOf(file, "ConversationFriendshipPoint", 0);
  const std::string& root = server.Options().root;
  for (const auto& row : ReadMasterTable(root, "master_conversation"))
    home->conversationCharacter[MasterNum(row, "conversation_id")] = MasterNum(row, "character_id");
  for (const auto& row : ReadMasterTable(root, "master_unit"))
    home->unitCharacter[MasterNum(row, "unit_id")] = MasterNum(row, "character_id");
  home->banners = ReadMasterTable(root, "master_banner");
  for (const auto& row : ReadMasterTable(root, "master_vip_base"))
    home->vipClass[MasterNum(row, "vip_base_id")] = MasterNum(row, "vip_class");
  for (const auto& row : ReadMasterTable(root, "master_friendly_level"))
    home->levelPointMax[MasterNum(row, "level")] = MasterNum(row, "point_max");
  auto login = std::make_shared<const json::object>(ReadRootLogin(root));

  server.Handle("/mypage/top", [home, state](const ApiCall& call) {
    if (!call.session) return ApiAnswer::Error(1, 1);
    json::object r;
    auto record = state->players.Of(call.session->playerCode);
    std::scoped_lock lock(home->mutex, record->mutex);
    auto& player = home->players[call.session->playerCode];
    for (const char* key : {"MerchantInfo", "BannerList"})
      if (auto* v = home->top.if_contains(key)) r[key] = *v;
    if (!home->banners.empty()) r["BannerList"] = HomeBannerList(*home, call.serverTime);
    if (home->top.if_contains("LocateInfo")) r["LocateInfo"] = HomeLocateInfo(*home, *record);
    json::array drops;
    if (auto* d = home->top.if_contains("MypageDropItemList"); d && d->is_array())
      for (const auto& item : d->as_array())
        if (item.is_object() && !player.receivedDropItems.count(IntOf(item.as_object(), "Id", -1))) drops.push_back(item);
    r["MypageDropItemList"] = drops;
    // The present box as "/present/list" shows it: the live presents and the unread messages.
    if (state->seedPresentBox) state->seedPresentBox(*record, call.serverTime);
    int64_t presents = 0, firstPeriod = 0, unread = 0;
    for (const auto& p : record->presents) {
      const int64_t period = IntOf(p, "PeriodTime", 0);
      if (period <= call.serverTime) continue;
      ++presents;
      if (firstPeriod == 0 || period < firstPeriod) firstPeriod = period;
    }
    for (const auto& m : record->messages)
      if (IntOf(m, "PeriodTime", 0) > call.serverTime && IntOf(m, "OpenedTime", -1) < 0) ++unread;
    r["PresentCount"] = presents;
    r["PresentFirstPeriodTime"] = firstPeriod;
    r["MessageUnreadCount"] = unread;
    r["IsNotifyMessage"] = unread > 0 ? 1 : 0;
    r["NewGachaFlg"] = 0;
    int64_t day = ServerDay(call.serverTime);
    if (player.bonusDay != day) {
      player.bonusDay = day;
      r["LoginBonusInfo"] = json::object{{"NormalBonus", json::object{{"NormalLoginBonusSheetId", 1}, {"StampCount", 1}}}};
      if (call.server) call.server->PrintState("home", {{"BonusDay", std::to_string(day)}});
    }
    ApiAnswer answer = ApiAnswer::Ok(std::move(r));
    // A membership bought or a trial started on this server is the player's kept one.
    if (record->vipInfo || record->vipTrialInfo) {
      json::object kept;
      AddVipSetInfo(*record, kept);
      answer.setInfo = std::move(kept);
    } else {
      answer.setInfo = VipSetInfo(*home, player);
    }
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

  // A talk heard: recorded for the located unit; its first hearing gives the content's points.
  HandleWithRecord(server, "/character/conversation", state, login, [home](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const int64_t unitId = IntOf(call.body, "UnitId", -1), id = IntOf(call.body, "ConversationId", -1);
    const json::object* located = HomeLocated(*home, unitId);
    auto unit = home->unitCharacter.find(unitId);
    auto conversation = home->conversationCharacter.find(id);
    if (!located || unit == home->unitCharacter.end() || conversation == home->conversationCharacter.end() ||
        conversation->second != unit->second)
      return ApiAnswer::Error(1, 1);
    const int64_t characterId = unit->second;
    auto& heard = r.heardConversations[unitId];
    bool before = std::find(heard.begin(), heard.end(), id) != heard.end();
    if (auto* old = located->if_contains("ConversationHistoryIdList"); old && old->is_array())
      for (const auto& h : old->as_array()) before = before || (h.is_int64() && h.as_int64() == id);
    if (!before) heard.push_back(id);
    if (call.server) call.server->PrintState("home", {{"Conversation", std::to_string(id)}, {"Unit", std::to_string(unitId)}});
    json::array up, characters;
    if (auto owned = r.characters.find(characterId); owned != r.characters.end()) {
      auto [levels, points] = HomeAddFriendship(*home, owned->second, before ? 0 : home->conversationPoint);
      up.push_back(
          json::object{{"CharacterId", characterId}, {"UpLevel", levels}, {"AddPoint", points}, {"RewardList", json::array{}}});
      characters.push_back(owned->second);
      if (points > 0 && call.server)
        call.server->PrintState("home", {{"Friendship", std::to_string(characterId)},
                                         {"Level", std::to_string(IntOf(owned->second, "FriendlyLevel", 1))},
                                         {"Point", std::to_string(IntOf(owned->second, "FriendlyPoint", 0))}});
    }
    a.response = json::object{{"UpCharacterFriendlyList", std::move(up)}, {"ConversationId", id}};
    a.setInfo = json::object{{"CharacterList", std::move(characters)}};
    return a;
  });
}

}  // namespace Ludra::testserver
