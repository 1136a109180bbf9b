/*
 * Stamps the login bonuses at a player's first home top of a server day (UTC+9) and puts the
 * stamps' rewards in the present box. The rules are read once at install and then shared read-only
 * by the handlers. The "/mypage/top" handler wraps the one registered before it, so that one must
 * be installed first. Under the record's mutex it appends the day to the player's login days;
 * beginner, event and monthly stamps are derived from that list, while the normal sheet and the
 * comeback keep their own progress in the record. The login answer reports the day count without
 * stamping.
 */
#include "testserver/login_bonus_answers.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// A server day begins at midnight UTC+9, so times are shifted by nine hours before they are
// divided into days.
constexpr int64_t kBonusDaySeconds = 86400, kBonusZoneSeconds = 9 * 3600;
constexpr int64_t kBonusBeginnerDays = 7;
constexpr int64_t kBonusConfigPresentPeriodDay = 13;

// One row of a stamp table: the stamp numbered `count` gives `amount` of the item named by `type`
// and `id`.
struct BonusStamp {
  int64_t count = 0, type = 0, id = 0, amount = 0;
};

struct BonusPeriod {
  int64_t id = 0, start = 0, end = 0;  // end 0: open
  // Both ends belong to the period, so a bonus still holds in the very second of `end`.
  bool Holds(int64_t now) const { return start <= now && (end == 0 || now <= end); }
};

struct LoginBonusRules {
  std::vector<BonusPeriod> normals, events;
  std::map<int64_t, std::vector<int64_t>> rotations;  // normal bonus id -> sheet ids in sequence
  std::map<int64_t, int64_t> monthly;                 // yyyyMM -> monthly bonus id
  // Stamps by bonus (or sheet) id, ascending by stamp count.
  std::map<int64_t, std::vector<BonusStamp>> normalStamps, monthlyStamps, beginnerStamps, comebackStamps, eventStamps;
  // Either value at 0 keeps a comeback from starting; both are 0 when login_bonus.json does not
  // give them.
  int64_t comebackDays = 0, comebackId = 0;
  // How long a present can be kept, in seconds: 30 days unless master_config sets another number
  // of days.
  int64_t presentPeriod = 30 * kBonusDaySeconds;
};

// For 1,800,000,000 (17:00 UTC+9) this gives day 20833. BonusDayStart turns that back into
// 1,799,938,800, the midnight 17 hours earlier.
int64_t BonusDay(int64_t now) { return (now + kBonusZoneSeconds) / kBonusDaySeconds; }
int64_t BonusDayStart(int64_t day) { return day * kBonusDaySeconds - kBonusZoneSeconds; }

// "yyyyMM" of a server day (days from 1970-01-01).
int64_t BonusYearMonth(int64_t day) {
  // Civil from days (Howard Hinnant's algorithm).
  const int64_t z = day + 719468, era = (z >= 0 ? z : z - 146096) / 146097, doe = z - era * 146097;
  // Years are counted from 1 March here, so that the leap day comes last; January and February
  // therefore get a year added at the end. Day 20833 gives yoe 26, doy 320 and mp 10, hence month
  // 1 of 2027, returned as 202701.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365, doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153, m = mp < 10 ? mp + 3 : mp - 9;
  return (yoe + era * 400 + (m <= 2 ? 1 : 0)) * 100 + m;
}

// The number of the last stamp of a bonus. It relies on BonusReadStamps having sorted the list,
// and gives 0 for an unknown id, so that any stamp number counts as past the end.
int64_t BonusMaxStamp(const std::map<int64_t, std::vector<BonusStamp>>& stamps, int64_t id) {
  auto found = stamps.find(id);
  return found == stamps.end() || found->second.empty() ? 0 : found->second.back().count;
}

void BonusReadStamps(const std::string& root, const char* table, const char* idColumn,
                     std::map<int64_t, std::vector<BonusStamp>>& into) {
  for (const MasterRow& row : ReadMasterTable(root, table))
    into[MasterNum(row, idColumn)].push_back({MasterNum(row, "stamp_count"), MasterNum(row, "reward_type"),
                                              MasterNum(row, "reward_id"), MasterNum(row, "reward_count")});
  // Sorted after all rows are in, so the order of the table does not matter; BonusMaxStamp needs
  // the highest count last.
  for (auto& [id, list] : into)
    std::sort(list.begin(), list.end(), [](const BonusStamp& a, const BonusStamp& b) { return a.count < b.count; });
}

LoginBonusRules ReadLoginBonusRules(const std::string& root) {
  LoginBonusRules rules;
  for (const MasterRow& row : ReadMasterTable(root, "master_normal_login_bonus"))
    rules.normals.push_back({MasterNum(row, "normal_login_bonus_id"), MasterNum(row, "start_date"), MasterNum(row, "end_date")});
  // Sheets are gathered with their sequence first in the pair, so the plain sort puts them in
  // playing order. Rows (2, sheet 30) and (1, sheet 40) become the list 40, 30. Only the sheet ids
  // are kept.
  std::map<int64_t, std::vector<std::pair<int64_t, int64_t>>> rotation;
  for (const MasterRow& row : ReadMasterTable(root, "master_normal_login_bonus_rotation"))
    rotation[MasterNum(row, "normal_login_bonus_id")].push_back(
        {MasterNum(row, "sequence"), MasterNum(row, "normal_login_bonus_sheet_id")});
  for (auto& [id, sheets] : rotation) {
    std::sort(sheets.begin(), sheets.end());
    for (const auto& s : sheets) rules.rotations[id].push_back(s.second);
  }
  for (const MasterRow& row : ReadMasterTable(root, "master_monthly_login_bonus"))
    rules.monthly[MasterNum(row, "year_month")] = MasterNum(row, "monthly_login_bonus_id");
  for (const MasterRow& row : ReadMasterTable(root, "master_event_login_bonus"))
    rules.events.push_back({MasterNum(row, "event_login_bonus_id"), MasterNum(row, "start_date"), MasterNum(row, "end_date")});
  BonusReadStamps(root, "master_normal_login_bonus_stamp", "normal_login_bonus_sheet_id", rules.normalStamps);
  BonusReadStamps(root, "master_monthly_login_bonus_stamp", "monthly_login_bonus_id", rules.monthlyStamps);
  BonusReadStamps(root, "master_beginner_login_bonus_stamp", "beginner_login_bonus_id", rules.beginnerStamps);
  BonusReadStamps(root, "master_comeback_login_bonus_stamp", "comeback_login_bonus_id", rules.comebackStamps);
  BonusReadStamps(root, "master_event_login_bonus_stamp", "event_login_bonus_id", rules.eventStamps);
  for (const MasterRow& row : ReadMasterTable(root, "master_config"))
    if (MasterNum(row, "config_id") == kBonusConfigPresentPeriodDay)
      rules.presentPeriod = MasterNum(row, "param") * kBonusDaySeconds;
  const json::object doc = ReadRootObject(root, "login_bonus.json");
  rules.comebackDays = JsonInt(doc, "comebackDays", 0);
  rules.comebackId = JsonInt(doc, "comebackId", 0);
  return rules;
}

// What the present box names a reward by: the item's own name for the kinds a stamp gives without
// a master row of their own, else the bonus's.
std::string BonusItemTitle(int64_t itemType, const std::string& fallback) {
  switch (itemType) {
    case 4: return "ゴールド";
    case 5: return "フレンドポイント";
    case 6: return "無償石";
    case 7: return "有償石";
    // The caller passes the bonus's reason text as the fallback, so for other kinds the title and
    // the reason begin with the same words.
    default: return fallback;
  }
}

// The reason a present of `kind` was given, as the box shows it.
std::string BonusReason(const std::string& kind) {
  // The kinds are the words passed to BonusGive, which also go into the present's id. "Normal" has
  // no case here and takes the last line.
  if (kind == "Comeback") return "カムバックログインボーナス";
  if (kind == "Beginner") return "ビギナーログインボーナス";
  if (kind == "Event") return "イベントログインボーナス";
  if (kind == "Monthly") return "月間ログインボーナス";
  return "ログインボーナス";
}

// The stamp `count` of `id` as a present of the player's box.
void BonusGive(const LoginBonusRules& rules, PlayerRecord& r, const std::map<int64_t, std::vector<BonusStamp>>& stamps,
               const std::string& kind, int64_t id, int64_t count, int64_t now) {
  auto found = stamps.find(id);
  // A bonus without stamps, or a count that has no row, gives no present. The caller still reports
  // the stamp count in its answer.
  if (found == stamps.end()) return;
  for (const BonusStamp& s : found->second) {
    if (s.count != count) continue;
    const std::string reason = BonusReason(kind) + " " + std::to_string(count) + "日目";
    // The id joins kind, bonus id, count and day, as in "loginbonus-Normal-3-2-20833". The day
    // keeps ids apart when the rotation comes round to the same sheet again.
    r.presents.push_back(json::object{
        {"PlayerPresentId",
         "loginbonus-" + kind + "-" + std::to_string(id) + "-" + std::to_string(count) + "-" + std::to_string(BonusDay(now))},
        {"Reward", json::object{{"ItemType", s.type}, {"ItemId", s.id}, {"Count", s.amount}, {"SendType", 1}}},
        {"Reason", reason},
        {"CreateTime", now},
        {"PeriodTime", now + rules.presentPeriod},
        {"Title", BonusItemTitle(s.type, BonusReason(kind))},
        {"LimitTime", 0}});
  }
}

// The bonuses of the player's first top of server day `day`; `printed` gets what was stamped.
json::object BonusOfDay(const LoginBonusRules& rules, PlayerRecord& r, int64_t now,
                        std::vector<std::pair<std::string, std::string>>& printed) {
  const int64_t day = BonusDay(now);
  // Has to be read before today is appended, or the gap below would always be 0. A player's first
  // login gives -1, which rules out a comeback.
  const int64_t previous = r.loginBonusDays.empty() ? -1 : r.loginBonusDays.back();
  // Appended before the counting below, because the event and monthly stamps count today as well.
  r.loginBonusDays.push_back(day);
  json::object info;

  // The gap is between login days: with comebackDays 14, a last login on day 100 starts a comeback
  // on day 114 but not on day 113. It then starts anew from today, even if an earlier one was
  // still marked.
  if (rules.comebackId != 0 && rules.comebackDays > 0 && previous >= 0 && day - previous >= rules.comebackDays)
    r.comebackBonusDay = day;
  if (r.comebackBonusDay >= 0) {
    // Counts calendar days, not logins: begun on day 114 and next seen on day 116, the player gets
    // stamp 3 and never stamp 2.
    const int64_t stamp = day - r.comebackBonusDay + 1;
    if (stamp <= BonusMaxStamp(rules.comebackStamps, rules.comebackId)) {
      info["ComebackBonus"] = json::object{{"ComebackLoginBonusId", rules.comebackId},
                                           {"StampCount", stamp},
                                           {"StartTime", BonusDayStart(r.comebackBonusDay)},
                                           {"EndTime", BonusDayStart(r.comebackBonusDay + kBonusBeginnerDays) - 1}};
      BonusGive(rules, r, rules.comebackStamps, "Comeback", rules.comebackId, stamp, now);
      printed.emplace_back("Comeback", std::to_string(stamp));
    } else {
      // Past the last stamp the comeback is over; -1 marks that none is running until the next
      // long gap.
      r.comebackBonusDay = -1;
    }
  }

  // The first login day ever, so the beginner bonus runs once per player. Its stamp follows the
  // calendar too: after a first login on day 100, a login on day 102 gets stamp 3, and day 107 is
  // past the seven days.
  const int64_t first = r.loginBonusDays.front();
  if (day - first < kBonusBeginnerDays && !rules.beginnerStamps.empty()) {
    // The map is ordered, so with several beginner bonuses the lowest id is used.
    const int64_t id = rules.beginnerStamps.begin()->first, stamp = day - first + 1;
    info["BeginnerBonus"] = json::object{{"BeginnerLoginBonusId", id},
                                         {"StampCount", stamp},
                                         {"StartTime", BonusDayStart(first)},
                                         {"EndTime", BonusDayStart(first + kBonusBeginnerDays) - 1}};
    BonusGive(rules, r, rules.beginnerStamps, "Beginner", id, stamp, now);
    printed.emplace_back("Beginner", std::to_string(stamp));
  }

  json::array events;
  // Every event running now is stamped, unlike the normal bonus, where the search stops at the
  // first match.
  for (const BonusPeriod& e : rules.events) {
    if (!e.Holds(now)) continue;
    // A login day counts when any part of it lies in the period: with a start at noon of day 100,
    // day 100 counts. The first comparison is strict because BonusDayStart(d + 1) already belongs
    // to the next day.
    const int64_t stamp = std::count_if(r.loginBonusDays.begin(), r.loginBonusDays.end(), [&](int64_t d) {
      return BonusDayStart(d + 1) > e.start && (e.end == 0 || BonusDayStart(d) <= e.end);
    });
    events.push_back(json::object{{"EventLoginBonusId", e.id}, {"StampCount", stamp}});
    BonusGive(rules, r, rules.eventStamps, "Event", e.id, stamp, now);
    printed.emplace_back("Event" + std::to_string(e.id), std::to_string(stamp));
  }
  if (!events.empty()) info["EventBonuses"] = std::move(events);

  // The first period in table order that holds now decides. If it has no sheets the search ends
  // too, and there is no normal bonus that day.
  for (const BonusPeriod& n : rules.normals) {
    if (!n.Holds(now)) continue;
    auto rotation = rules.rotations.find(n.id);
    if (rotation == rules.rotations.end() || rotation->second.empty()) break;
    const auto& sheets = rotation->second;
    // The remainder keeps the stored place inside the list when the rotation is shorter than it
    // was when the place was saved.
    int64_t place = r.normalBonusSheet % static_cast<int64_t>(sheets.size());
    int64_t stamp = r.normalBonusStamp + 1;
    // Moves on to the next sheet after the last stamp. With two sheets of 10 stamps, stamp 10 of
    // the first is followed by stamp 1 of the second, and after that one's tenth the place wraps
    // back to the first. It advances by login, so missed days cost no stamp.
    if (stamp > BonusMaxStamp(rules.normalStamps, sheets[static_cast<size_t>(place)])) {
      place = (place + 1) % static_cast<int64_t>(sheets.size());
      stamp = 1;
    }
    // Kept in the record because the place on the sheets is not derived from the login days.
    r.normalBonusSheet = place;
    r.normalBonusStamp = stamp;
    const int64_t sheet = sheets[static_cast<size_t>(place)];
    info["NormalBonus"] = json::object{{"NormalLoginBonusSheetId", sheet}, {"StampCount", stamp}};
    BonusGive(rules, r, rules.normalStamps, "Normal", sheet, stamp, now);
    printed.emplace_back("Normal", std::to_string(sheet) + ":" + std::to_string(stamp));
    break;
  }

  const int64_t month = BonusYearMonth(day);
  if (auto m = rules.monthly.find(month); m != rules.monthly.end()) {
    // The number of login days in this month, today included: logins on the 1st, 3rd and 10th make
    // the 10th stamp 3. The count starts at 1 again with the next month.
    const int64_t stamp = std::count_if(r.loginBonusDays.begin(), r.loginBonusDays.end(),
                                        [month](int64_t d) { return BonusYearMonth(d) == month; });
    info["MonthlyBonus"] = json::object{{"MonthlyLoginBonusId", m->second}, {"StampCount", stamp}};
    BonusGive(rules, r, rules.monthlyStamps, "Monthly", m->second, stamp, now);
    printed.emplace_back("Monthly", std::to_string(stamp));
  }
  return info;
}

}  // namespace

void InstallLoginBonusAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  // Read once and held as const by the handlers, so no lock is needed to use it; changed tables
  // take effect only with a new install.
  auto rules = std::make_shared<const LoginBonusRules>(ReadLoginBonusRules(server.Options().root));

  // Taken before Handle replaces it, and captured by value, so the wrapper can still call the
  // earlier handler.
  ApiHandler top = server.Handler("/mypage/top");
  server.Handle("/mypage/top", [top, rules, state](const ApiCall& call) {
    ApiAnswer a = top ? top(call) : ApiAnswer::Ok();
    auto* out = a.response.if_object();
    // Answers without a session, without a response object or with a failure go back unchanged,
    // before the day is recorded, so a failed top does not use up the day's stamps.
    if (!call.session || !out || a.httpStatus != 0 || JsonInt(a.info, "Status", 0) != 0) return a;
    // The field is present only in the first top of the day; whatever the wrapped handler put
    // there is dropped for the later ones.
    out->erase("LoginBonusInfo");
    auto record = state->players.Of(call.session->playerCode);
    std::lock_guard<std::mutex> lock(record->mutex);
    const int64_t day = BonusDay(call.serverTime);
    // Comparing with the last entry keeps one entry per day in the list, which the event and
    // monthly counts rely on.
    if (record->loginBonusDays.empty() || record->loginBonusDays.back() != day) {  // the day's first
      std::vector<std::pair<std::string, std::string>> printed{{"Action", "stamp"}, {"Day", std::to_string(day)}};
      (*out)["LoginBonusInfo"] = BonusOfDay(*rules, *record, call.serverTime, printed);
      printed.emplace_back("Presents", std::to_string(record->presents.size()));
      if (call.server) call.server->PrintState("loginbonus", printed);
    }
    // The days logged in, today's included (the profile's total and the bonus sheet's day).
    if (!a.setInfo.is_object()) a.setInfo = json::object();
    // Indexing adds a null member when there is none, and the next line makes it an object. A
    // PlayerInfo already filled by the wrapped handler keeps its other fields.
    json::value& info = a.setInfo.as_object()["PlayerInfo"];
    if (!info.is_object()) info = json::object();
    info.as_object()["LoginAccumCount"] = static_cast<int64_t>(record->loginBonusDays.size());
    return a;
  });
  // The login answers the same count, today's log-in counted even before its home top.
  AddToLoginAnswer(server, state, ReadRootLogin(server.Options().root),
                   [owner = &server](PlayerRecord& record, json::object&, json::object& info) {
                     // This callback receives no call, so the time comes from the server through a
                     // plain pointer; the server must outlive the callback.
                     const int64_t today = BonusDay(owner->ServerTime());
                     const bool counted = !record.loginBonusDays.empty() && record.loginBonusDays.back() == today;
                     // With 5 days recorded and none for today the login answers 6, and the home
                     // top that follows appends today and answers 6 as well. After that top,
                     // `counted` keeps a second login from adding one more.
                     info["LoginAccumCount"] = static_cast<int64_t>(record.loginBonusDays.size()) + (counted ? 0 : 1);
                   });

  HandleWithRecord(server, "/loginbonus/updatedisplaystatus", state, std::make_shared<const json::object>(),
                   [](const ApiCall& call, PlayerRecord& r, ApiAnswer&) {
                     const int64_t type = JsonInt(call.body, "Type"), target = JsonInt(call.body, "TargetId");
                     // One target is kept per type, so a later call with the same type replaces
                     // the earlier value.
                     r.loginBonusDisplayStatus[type] = target;
                     if (call.server)
                       call.server->PrintState(
                           "loginbonus",
                           {{"Action", "displaystatus"}, {"Type", std::to_string(type)}, {"TargetId", std::to_string(target)}});
                     return ApiAnswer::Ok();
                   });
}

}  // namespace Ludra::testserver
