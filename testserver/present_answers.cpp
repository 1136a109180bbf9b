/*
 * Answers the present box and message paths out of each player's record, following rules read once
 * from the root at installation and shared by the handlers. A request passes through
 * HandlePresentPath, which fills the record on first use and then runs the path's own answer on
 * it. The list paths filter or copy the stored records and leave them unchanged, while receiving
 * and reading change the record and print a state line. Ages in the root's file become absolute
 * server times at seeding, so later expiry checks just compare against the time of the call.
 */
#include "testserver/present_answers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int32_t kPresentCodeExpired = 1003;
constexpr int32_t kPresentCodeLimitPassed = 1005;
constexpr int64_t kPresentConfigPeriodDay = 13;
constexpr int64_t kPresentItemMoney = 4, kPresentItemFreeStone = 6;

struct PresentRules {
  json::object file;  // presents.json
  // Must stay at least 1, because PresentPage divides by it; installation clamps the file's value.
  int64_t pageSize = 20;
  // Any negative value switches the cap off, while 0 is a real cap that refuses every positive
  // amount of money.
  int64_t moneyCap = -1;  // -1: none
  // Stays 0 without the configuration row; a present of non-negative age then ends no later than
  // it is seeded, so it never counts as live.
  int64_t periodSeconds = 0;
  json::object login;
};

// No root or no file gives an empty object, so the defaults apply and the box starts empty. A file
// that exists but does not parse to an object throws, which stops the installation instead of
// running with silently missing presents.
json::object ReadPresentsJson(const std::string& root) {
  if (root.empty()) return {};
  std::ifstream in(std::filesystem::path(root) / "presents.json", std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  json::value v = json::parse(text.str(), ec);
  if (ec || !v.is_object()) throw std::invalid_argument("presents.json of the root is not a JSON object");
  return v.as_object();
}

// A missing key and a value of another type both come back as an empty string, so callers cannot
// tell them apart from a text that is really empty.
std::string PresentText(const json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// The root's presents and messages become the player's, made relative to its first request.
void SeedPresents(PlayerRecord& r, const PresentRules& rules, int64_t now) {
  if (r.presentsSeeded) return;
  // Set once per player and never cleared here: without it the next request would add the whole
  // list again, including presents already received.
  r.presentsSeeded = true;
  // Counts the entries kept, not their place in the file, so a skipped non-object leaves no gap.
  // The ids are unique within one player, and two players hold the same ones.
  int64_t serial = 1;
  if (const auto* list = rules.file.if_contains("presents"); list && list->is_array())
    for (const auto& item : list->as_array()) {
      if (!item.is_object()) continue;
      const json::object& src = item.as_object();
      // With now 1800000000 and an age of 3600 the present was made at 1799996400; a keeping
      // period of 30 days (2592000 seconds) then ends it at 1802588400.
      const int64_t created = now - JsonInt(src, "AgeSeconds");
      json::object p{{"PlayerPresentId", "present-" + std::to_string(serial++)},
                     {"Reward", src.contains("Reward") ? src.at("Reward") : json::value(json::object())},
                     {"Reason", PresentText(src, "Reason")},
                     {"CreateTime", created},
                     {"PeriodTime", created + rules.periodSeconds},
                     {"Title", PresentText(src, "Title").empty() ? std::string("Item") : PresentText(src, "Title")},
                     {"LimitTime", JsonInt(src, "LimitTime", 0)}};
      r.presents.push_back(std::move(p));
    }
  serial = 1;
  if (const auto* list = rules.file.if_contains("messages"); list && list->is_array())
    for (const auto& item : list->as_array()) {
      if (!item.is_object()) continue;
      const json::object& src = item.as_object();
      const int64_t created = now - JsonInt(src, "AgeSeconds");
      // A message brings its own period, one day when absent, and is not bound to the presents'
      // keeping period. An OpenedTime of -1 marks it unread, which "/message/read" tests for.
      r.messages.push_back(json::object{{"PlayerMessageId", "message-" + std::to_string(serial++)},
                                        {"Subject", PresentText(src, "Subject")},
                                        {"Body", PresentText(src, "Body")},
                                        {"CreatedTime", created},
                                        {"PeriodTime", created + JsonInt(src, "PeriodSeconds", 86400)},
                                        {"OpenedTime", -1}});
    }
}

// The comparison is strict, so a record is already expired in the very second of its PeriodTime.
// Messages use the same key and therefore the same test.
bool PresentLive(const json::object& p, int64_t now) { return JsonInt(p, "PeriodTime") > now; }

// Title and LimitTime are needed only when a present is received, so they are cut from a copy; the
// stored present must keep both.
json::object PresentRecord(const json::object& p) {
  json::object out = p;
  out.erase("Title");
  out.erase("LimitTime");
  return out;
}

// One page of `records`, newest first: (the page's records, the last page).
std::pair<json::array, int64_t> PresentPage(std::vector<json::object> records, int64_t page, int64_t size, const char* timeKey) {
  // The sort works on the function's own copy, so the stored order is untouched. Being stable, it
  // leaves records of equal time in stored order, as happens with presents received in one
  // request, which share their ReceiveTime.
  std::stable_sort(records.begin(), records.end(),
                   [timeKey](const json::object& a, const json::object& b) { return JsonInt(a, timeKey) > JsonInt(b, timeKey); });
  const int64_t count = static_cast<int64_t>(records.size());
  // Rounds up: 41 records at 20 a page give (41 + 19) / 20 = 3 pages. No records give 0, which is
  // raised to 1.
  const int64_t lastPage = std::max<int64_t>(1, (count + size - 1) / size);
  json::array out;
  // Page 3 of 41 records starts at index 40 and holds one. The test for page >= 1 comes before any
  // access and keeps a zero or negative page from reading at a negative index; such a page is
  // simply empty.
  for (int64_t i = (page - 1) * size; page >= 1 && i < count && i < page * size; ++i) out.push_back(records[i]);
  return {std::move(out), lastPage};
}

// Entries that are not strings are skipped, while order and repeated ids are kept; the receive
// answer removes the repeats itself.
std::vector<std::string> PresentIdList(const json::object& body, const char* key) {
  std::vector<std::string> ids;
  if (const auto* list = body.if_contains(key); list && list->is_array())
    for (const auto& v : list->as_array())
      if (v.is_string()) ids.emplace_back(v.as_string());
  return ids;
}

// The totals are read from the record at the time of the call, so call this after the change is
// complete. The extra pairs follow the fixed ones, which keeps the start of the line the same for
// each action.
void PrintPresentState(const ApiCall& call, const PlayerRecord& r, const std::string& action,
                       std::vector<std::pair<std::string, std::string>> more = {}) {
  if (!call.server) return;
  std::vector<std::pair<std::string, std::string>> keys{{"Action", action},
                                                        {"Presents", std::to_string(r.presents.size())},
                                                        {"History", std::to_string(r.presentHistory.size())},
                                                        {"Money", std::to_string(r.money)},
                                                        {"Free", std::to_string(r.freeStones)}};
  keys.insert(keys.end(), more.begin(), more.end());
  call.server->PrintState("present", keys);
}

// The record's presents are handed out on its first use, before the answer.
void HandlePresentPath(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                       std::shared_ptr<const PresentRules> rules, RecordAnswer answer) {
  // This pointer refers to the login inside the rules but shares ownership of the whole rules
  // object, so the login stays valid for as long as the pointer is held.
  HandleWithRecord(server, path, std::move(state), std::shared_ptr<const json::object>(rules, &rules->login),
                   [rules, answer](const ApiCall& call, PlayerRecord& record, ApiAnswer& sample) {
                     // The time of this call becomes the point from which the ages of the player's
                     // presents and messages are counted back.
                     SeedPresents(record, *rules, call.serverTime);
                     return answer(call, record, sample);
                   });
}

}  // namespace

void InstallPresentAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<PresentRules>();
  const std::string root = server.Options().root;
  rules->file = ReadPresentsJson(root);
  rules->pageSize = std::max<int64_t>(1, JsonInt(rules->file, "pageSize", 20));
  rules->moneyCap = JsonInt(rules->file, "moneyCap", -1);
  // The row's value is in days, so 30 becomes 2592000 seconds. If several rows carry the id, the
  // last one counts.
  for (MasterRow& row : ReadMasterTable(root, "master_config"))
    if (MasterNum(row, "config_id") == kPresentConfigPeriodDay) rules->periodSeconds = MasterNum(row, "param") * 86400;
  rules->login = ReadRootLogin(root);
  // Lets code outside the present paths fill the box by the same rules; the seeded flag makes
  // whichever caller comes first the one that counts.
  state->seedPresentBox = [rules](PlayerRecord& record, int64_t now) { SeedPresents(record, *rules, now); };

  HandlePresentPath(server, "/present/list", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
    // Expired presents are removed before paging, so that LastPage counts live ones alone.
    std::vector<json::object> live;
    for (const auto& p : r.presents)
      if (PresentLive(p, call.serverTime)) live.push_back(PresentRecord(p));
    const int64_t page = JsonInt(call.body, "Page", 1);
    auto [list, lastPage] = PresentPage(std::move(live), page, rules->pageSize, "CreateTime");
    return ApiAnswer::Ok(json::object{{"PresentList", std::move(list)}, {"Page", page}, {"LastPage", lastPage}});
  });

  HandlePresentPath(server, "/present/history", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
    const int64_t page = JsonInt(call.body, "Page", 1);
    auto [list, lastPage] = PresentPage(r.presentHistory, page, rules->pageSize, "ReceiveTime");
    return ApiAnswer::Ok(json::object{{"AcquisitionHistoryList", std::move(list)}, {"Page", page}, {"LastPage", lastPage}});
  });

  HandlePresentPath(server, "/present/receive", state, rules, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
    const int64_t now = call.serverTime;
    // Indexes into the box in the order asked, each at most once: asking for "present-2" twice
    // hands it out a single time.
    std::vector<size_t> asked;
    for (const std::string& id : PresentIdList(call.body, "PlayerPresentIdList"))
      for (size_t i = 0; i < r.presents.size(); ++i)
        if (PresentText(r.presents[i], "PlayerPresentId") == id && PresentLive(r.presents[i], now) &&
            std::find(asked.begin(), asked.end(), i) == asked.end())
          asked.push_back(i);
    if (asked.empty()) return ApiAnswer::Error(3, kPresentCodeExpired);
    // All asked presents are checked before anything changes, so one passed limit refuses the
    // request with box and holdings intact. A LimitTime of 0 means no limit, and one equal to now
    // has passed.
    for (size_t i : asked) {
      const int64_t limit = JsonInt(r.presents[i], "LimitTime", 0);
      if (limit > 0 && limit <= now) return ApiAnswer::Error(3, kPresentCodeLimitPassed);
    }
    json::array received, receivedInfo, refused, refusedInfo;
    // Taken presents are only noted here, because removing them inside the loop would shift the
    // indexes held in `asked`.
    std::set<size_t> taken;
    for (size_t i : asked) {
      const json::object& p = r.presents[i];
      const json::object reward =
          p.contains("Reward") && p.at("Reward").is_object() ? p.at("Reward").as_object() : json::object();
      const int64_t type = JsonInt(reward, "ItemType"), count = JsonInt(reward, "Count");
      const std::string title = PresentText(p, "Title");
      const std::string line = title + "×" + std::to_string(count);
      // The money already includes what earlier presents of this request added. With a cap of 1000
      // and 900 held, 80 is taken (980), then 50 is refused (1030), and a later 20 still fits,
      // since reaching the cap exactly is allowed.
      if (type == kPresentItemMoney && rules->moneyCap >= 0 && r.money + count > rules->moneyCap) {
        refused.push_back(json::value(line));
        refusedInfo.push_back(json::object{{"Title", title}, {"Count", count}});
        continue;
      }
      if (type == kPresentItemMoney) r.money += count;
      if (type == kPresentItemFreeStone) r.freeStones += count;
      received.push_back(json::value(line));
      receivedInfo.push_back(json::object{{"Title", title}, {"Count", count}});
      // The id comes from the history's length, so it stays unique as long as lines are appended
      // and never removed.
      json::object history{{"PlayerAcquisitionHistoryId", "history-" + std::to_string(r.presentHistory.size() + 1)},
                           {"Reward", reward},
                           {"Reason", PresentText(p, "Reason")},
                           {"ReceiveTime", now}};
      r.presentHistory.push_back(std::move(history));
      taken.insert(i);
    }
    std::vector<json::object> kept;
    // Moves the untaken presents over in their old order; the emptied originals go away with the
    // assignment that follows.
    for (size_t i = 0; i < r.presents.size(); ++i)
      if (!taken.count(i)) kept.push_back(std::move(r.presents[i]));
    r.presents = std::move(kept);
    // Must come before the answer is built, which moves both lists away and would leave their
    // sizes unusable.
    PrintPresentState(call, r, "receive",
                      {{"Received", std::to_string(received.size())}, {"NotReceived", std::to_string(refused.size())}});
    json::object answer{{"Message", ""},
                        {"AddCharacterIdList", json::array()},
                        {"UpOverDriveLevelList", json::array()},
                        {"UpLuckList", json::array()},
                        {"GetUnitLimitBreakCrystalList", json::array()},
                        {"OverDriveLevelOverUnitIdList", json::array()},
                        {"ReceivedList", std::move(received)},
                        {"ReceivedInfoList", std::move(receivedInfo)},
                        {"NotReceivedList", std::move(refused)},
                        {"NotReceivedInfoList", std::move(refusedInfo)},
                        {"DuplicateAchievementIdList", json::array()}};
    ApiAnswer a = ApiAnswer::Ok(std::move(answer));
    // Carries the new totals, not the amounts gained, and is sent even when every present was
    // refused.
    a.setInfo = json::object{{"PlayerInfo", json::object{{"Money", r.money}}},
                             {"StoneInfo", json::object{{"Free", r.freeStones}, {"Paid", r.paidStones}}}};
    return a;
  });

  HandlePresentPath(server, "/message/list", state, rules, [](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
    json::array list;
    for (const auto& m : r.messages)
      if (PresentLive(m, call.serverTime)) list.push_back(m);
    return ApiAnswer::Ok(json::object{{"MessageList", std::move(list)}});
  });

  HandlePresentPath(server, "/message/read", state, rules, [](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
    const std::string id = PresentText(call.body, "PlayerMessageId");
    for (auto& m : r.messages) {
      if (PresentText(m, "PlayerMessageId") != id) continue;
      if (!PresentLive(m, call.serverTime)) return ApiAnswer::Error(3, kPresentCodeExpired);
      // Only an unread message takes the time of this call, so reading again leaves the first time
      // in place, and the printed line shows that kept time.
      if (JsonInt(m, "OpenedTime", -1) == -1) m["OpenedTime"] = call.serverTime;
      PrintPresentState(call, r, "read", {{"Message", id}, {"OpenedTime", std::to_string(JsonInt(m, "OpenedTime"))}});
      return ApiAnswer::Ok(json::object());
    }
    return ApiAnswer::Error(3, kPresentCodeExpired);
  });
}

}  // namespace Ludra::testserver
