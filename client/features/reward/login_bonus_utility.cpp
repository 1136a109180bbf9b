/*
 * Turns a possibly null LoginBonusInfo into the ordered sheets of the login bonus popup. The
 * selection getters pair each bonus's stamp count with its master rows or its period, and their
 * results are the arguments of BuildLoginBonusSheetPlans, which decides order, layout, texts and
 * sound. Absence travels in three forms that callers must keep apart: an empty optional, an empty
 * vector, and a null row pointer inside a filled result. The event and monthly helpers supply
 * sorted stamps, period lines and title paths, and the character model reads an event's look from
 * its master row.
 */
#include "client/features/reward/login_bonus_utility.h"

#include <algorithm>
#include <string>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {

namespace {

// Works on its own copy of the vector. The sort is stable, so rows that share a stamp_count keep
// their incoming order, which decides the winner in LoginBonusStampMap.
template <class Row>
std::vector<std::shared_ptr<const Row>> LoginBonusSortedByDay(std::vector<std::shared_ptr<const Row>> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->stamp_count < b->stamp_count; });
  return rows;
}
template <class Row>
std::vector<std::shared_ptr<const Row>> LoginBonusRowsOf(const RecordList<Row>& list) {
  std::vector<std::shared_ptr<const Row>> rows;
  // Each pointer shares ownership of the whole list while pointing at one row, so a row outlives
  // the caller's list handle without being copied. A null list gives an empty vector.
  if (list)
    for (const Row& r : *list) rows.emplace_back(list, &r);
  return rows;
}

template <class Row>
std::map<int32_t, LoginBonusStampReward> LoginBonusStampMap(const std::vector<std::shared_ptr<const Row>>& rows) {
  std::map<int32_t, LoginBonusStampReward> stamps;
  // Assignment through the index means a repeated day keeps the reward of its last row.
  for (const auto& r : rows) stamps[r->stamp_count] = {r->reward_type, r->reward_id, r->reward_count};
  return stamps;
}

// A template because comeback and beginner bonuses are separate types that share StampCount,
// StartTime and EndTime; their id fields are named differently, so the caller passes the id.
template <class Bonus>
std::optional<LoginBonusPeriodInfo> LoginBonusPeriodOf(const std::optional<Bonus>& bonus, int32_t id) {
  if (!bonus || id < 0) return std::nullopt;
  return LoginBonusPeriodInfo{id, bonus->StampCount, ServerTimeUtility::ConvertToDateTime(bonus->StartTime),
                              ServerTimeUtility::ConvertToDateTime(bonus->EndTime)};
}

}  // namespace

// Ids are not examined, so this can be true while the matching getter returns nothing, as for a
// normal bonus with sheet id -1.
bool LoginBonusUtility::NeedDisplayPopup(const LoginBonusInfo* info) {
  if (!info) return false;
  if (info->NormalBonus || info->MonthlyBonus) return true;
  if (info->EventBonuses && !info->EventBonuses->empty()) return true;
  return info->ComebackBonus || info->BeginnerBonus;
}

// A missing master row stays in the result as a null pointer, keeping one entry per server entry;
// BuildLoginBonusSheetPlans drops it later.
std::vector<LoginBonusUtility::EventInfo> LoginBonusUtility::GetEventLoginBonusInfos(const LoginBonusInfo* info) {
  std::vector<EventInfo> out;
  if (!info || !info->EventBonuses) return out;
  for (const LoginBonusEventInfo& e : *info->EventBonuses)
    out.emplace_back(master_lookup::One<MasterEventLoginBonus>("event_login_bonus_id", e.EventLoginBonusId), e.StampCount);
  return out;
}

std::optional<LoginBonusUtility::NormalInfo> LoginBonusUtility::GetNormalLoginBonusInfo(const LoginBonusInfo* info) {
  // The presence test must come before the id is read. A sheet id of 0 passes; -1 does not.
  if (!info || !info->NormalBonus || info->NormalBonus->NormalLoginBonusSheetId < 0) return std::nullopt;
  auto rows = LoginBonusRowsOf(master_lookup::AllWith<MasterNormalLoginBonusStamp>("normal_login_bonus_sheet_id",
                                                                                   info->NormalBonus->NormalLoginBonusSheetId));
  return NormalInfo{LoginBonusSortedByDay(std::move(rows)), info->NormalBonus->StampCount};
}

// A filled result may still hold a null row when the master lacks the id, so users must test both
// the optional and its first member.
std::optional<LoginBonusUtility::MonthlyInfo> LoginBonusUtility::GetMonthlyLoginBonusInfo(const LoginBonusInfo* info) {
  if (!info || !info->MonthlyBonus || info->MonthlyBonus->MonthlyLoginBonusId < 0) return std::nullopt;
  return MonthlyInfo{
      master_lookup::One<MasterMonthlyLoginBonus>("monthly_login_bonus_id", info->MonthlyBonus->MonthlyLoginBonusId),
      info->MonthlyBonus->StampCount};
}

std::optional<LoginBonusPeriodInfo> LoginBonusUtility::GetComebackLoginBonusInfo(const LoginBonusInfo* info) {
  if (!info) return std::nullopt;
  // The conditional avoids reading an id from an empty optional; -1 is below the helper's lower
  // bound of 0.
  return LoginBonusPeriodOf(info->ComebackBonus, info->ComebackBonus ? info->ComebackBonus->ComebackLoginBonusId : -1);
}

std::optional<LoginBonusPeriodInfo> LoginBonusUtility::GetBeginnerLoginBonusInfo(const LoginBonusInfo* info) {
  if (!info) return std::nullopt;
  return LoginBonusPeriodOf(info->BeginnerBonus, info->BeginnerBonus ? info->BeginnerBonus->BeginnerLoginBonusId : -1);
}

namespace {
// The end year is not passed to the format. A period from 2024-12-25 to 2025-01-05 supplies 2024,
// 12, 25, 1, 5.
std::string LoginBonusPeriodText(const char* key, const DateTime& start, const DateTime& end) {
  return Zel::Common::StringFormatUtility::Fmt(Localization::Get(key),
                                               {start.Year(), start.Month(), start.Day(), end.Month(), end.Day()});
}
}  // namespace

// The order of the blocks below is the showing order. Plans are filled by position, so the
// initialisers must follow the field order of LoginBonusSheetPlan; the two adjacent bools are
// ShowLoginCount and PlayOpenSound.
std::vector<LoginBonusSheetPlan> BuildLoginBonusSheetPlans(const std::vector<LoginBonusUtility::EventInfo>& events,
                                                           const std::optional<LoginBonusUtility::NormalInfo>& normal,
                                                           const std::optional<LoginBonusUtility::MonthlyInfo>& monthly,
                                                           const std::optional<LoginBonusPeriodInfo>& comeback,
                                                           const std::optional<LoginBonusPeriodInfo>& beginner) {
  using Type = LoginBonusApiClient::BonusType;
  std::vector<LoginBonusSheetPlan> plans;
  auto add = [&plans](LoginBonusSheetPlan plan) {
    // Read before the push, so the first sheet added gets false and later ones true, whatever the
    // initialiser held. Skipped events never reach this point and do not count.
    plan.PlayOpenSound = !plans.empty();
    plans.push_back(std::move(plan));
  };
  if (comeback) {
    auto rows = LoginBonusRowsOf(LoginBonusStampMasterRepository::GetAllComebackLoginBonusStamp(comeback->Id));
    // The ten-stamp layout is fixed here and for beginner sheets, whatever the number of rows.
    add({Type::Comeback, comeback->Id, LoginBonusSheetKind::Event10, comeback->StampCount,
         LoginBonusStampMap(LoginBonusSortedByDay(std::move(rows))), false, false, nullptr,
         LoginBonusPeriodText(kLoginBonusBonusPeriodKey, comeback->StartTime, comeback->EndTime),
         ResourcePathUtility::GetComebackLoginBonusTitlePath()});
  }
  if (beginner) {
    auto rows = LoginBonusRowsOf(LoginBonusStampMasterRepository::GetAllBeginnerLoginBonusStamp(beginner->Id));
    add({Type::Beginner, beginner->Id, LoginBonusSheetKind::Event10, beginner->StampCount,
         LoginBonusStampMap(LoginBonusSortedByDay(std::move(rows))), false, false, nullptr,
         LoginBonusPeriodText(kLoginBonusBonusPeriodKey, beginner->StartTime, beginner->EndTime),
         ResourcePathUtility::GetBeginnerLoginBonusTitlePath()});
  }
  for (const auto& [event, count] : events) {
    if (!event) {
      Zel::Common::DebugLog::LogError("LoginBonus: an event login bonus the master lacks is not shown");
      continue;
    }
    auto rows = EventLoginBonusSheetUtility::GetSortedStamps(event.get());
    // Five stamps give Event5, six give Event10.
    LoginBonusSheetKind kind = static_cast<int32_t>(rows.size()) > kLoginBonusFiveStampSheetMax ? LoginBonusSheetKind::Event10
                                                                                                : LoginBonusSheetKind::Event5;
    add({Type::Event, event->event_login_bonus_id, kind, count, LoginBonusStampMap(rows), false, false, event,
         EventLoginBonusSheetUtility::GetPeriodText(*event), EventLoginBonusSheetUtility::GetTitleImagePath(*event)});
  }
  if (normal) {
    // NormalInfo carries no sheet id, so it is taken from the first row; the rows were selected by
    // that id and all share it. With no rows the target id is 0.
    int32_t sheetId = normal->first.empty() ? 0 : normal->first.front()->normal_login_bonus_sheet_id;
    add({Type::Normal, sheetId, LoginBonusSheetKind::Normal, normal->second, LoginBonusStampMap(normal->first), true, false,
         nullptr, std::nullopt, std::nullopt});
  }
  if (monthly && monthly->first) {
    const MasterMonthlyLoginBonus& month = *monthly->first;
    add({Type::Monthly, month.monthly_login_bonus_id, LoginBonusSheetKind::Monthly, monthly->second,
         LoginBonusStampMap(MonthlyLoginBonusSheetUtility::GetSortedStamps(&month)), false, false, nullptr,
         MonthlyLoginBonusSheetUtility::GetPeriodText(month), std::nullopt});
  }
  return plans;
}

// The motions are copied once here, while the other overrides read the shared row at each call.
// The body must use MasterData, since the parameter has been moved from.
EventLoginBonusCharacterModel::EventLoginBonusCharacterModel(std::shared_ptr<const MasterEventLoginBonus> master)
    : MasterData(std::move(master)) {
  if (!MasterData) return;
  // Without a set the three motions keep their initial 0.
  if (auto set = MasterUnitAccessor::GetCubismSet(MasterData->cubism_set_id)) {
    bodyMotion_ = set->body_motion;
    eyeMotion_ = set->eye_motion;
    mouthMotion_ = set->mouth_motion;
  }
}

std::vector<std::shared_ptr<const MasterEventLoginBonusStamp>> EventLoginBonusSheetUtility::GetSortedStamps(
    const MasterEventLoginBonus* master) {
  if (!master) return {};
  return EventLoginBonusMasterRepository::GetSortedStamps(master->event_login_bonus_id);
}

std::string EventLoginBonusSheetUtility::GetPeriodText(const MasterEventLoginBonus& master) {
  return LoginBonusPeriodText(kLoginBonusEventPeriodKey, ServerTimeUtility::ConvertToDateTime(master.start_date),
                              ServerTimeUtility::ConvertToDateTime(master.end_date));
}

std::string EventLoginBonusSheetUtility::GetTitleImagePath(const MasterEventLoginBonus& master) {
  return ResourcePathUtility::GetEventLoginBonusTitlePath(master.event_login_bonus_id);
}

// The lookup result is sorted here, whereas the event counterpart gets its order from the
// repository.
std::vector<std::shared_ptr<const MasterMonthlyLoginBonusStamp>> MonthlyLoginBonusSheetUtility::GetSortedStamps(
    const MasterMonthlyLoginBonus* master) {
  if (!master) return {};
  return LoginBonusSortedByDay(LoginBonusRowsOf(
      master_lookup::AllWith<MasterMonthlyLoginBonusStamp>("monthly_login_bonus_id", master->monthly_login_bonus_id)));
}

std::optional<std::string> MonthlyLoginBonusSheetUtility::GetPeriodText(const MasterMonthlyLoginBonus& master) {
  auto ym = ParseLoginBonusYearMonth(master.year_month);
  if (!ym) {
    Zel::Common::DebugLog::LogError("LoginBonus: a monthly sheet whose year_month is not yyyyMM shows no period");
    return std::nullopt;
  }
  // The month is passed twice to fill the shared five-number shape: 202402 gives 2024, 2, 1, 2,
  // 29. Parsing first guarantees DaysInMonth a month from 1 to 12.
  return Zel::Common::StringFormatUtility::Fmt(
      Localization::Get(kLoginBonusMonthlyPeriodKey),
      {ym->first, ym->second, BonusStartsFirstDayOfMonth, ym->second, DateTime::DaysInMonth(ym->first, ym->second)});
}

// 202402 splits into 2024 and 2. 20241 fails the six-digit range and 202413 fails on month 13;
// negative values also fail the range.
std::optional<std::pair<int32_t, int32_t>> ParseLoginBonusYearMonth(int32_t yearMonth) {
  int32_t year = yearMonth / 100;
  int32_t month = yearMonth % 100;
  if (yearMonth < 100000 || yearMonth > 999999 || month < 1 || month > 12) return std::nullopt;
  return std::make_pair(year, month);
}

}  // namespace Ludra
