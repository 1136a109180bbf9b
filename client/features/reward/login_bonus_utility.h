#pragma once
// Which login bonus sheets the home screen's data makes due, with their master rows, and the
// order in which the login bonus popup shows them: comeback, beginner, the events in the server's
// order, normal, monthly. Each shown sheet reports its display status afterwards.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/mission.records.h"
#include "client/protocol/clients/reward_api_clients.h"
#include "client/protocol/messages/present.records.h"

namespace Ludra {

// A comeback or beginner bonus: id, today's stamp, period in Japan time.
struct LoginBonusPeriodInfo {
  int32_t Id = 0;
  int32_t StampCount = 0;
  DateTime StartTime;
  DateTime EndTime;
};

class LoginBonusUtility {
 public:
  using EventInfo = std::pair<std::shared_ptr<const MasterEventLoginBonus>, int32_t>;
  using NormalInfo = std::pair<std::vector<std::shared_ptr<const MasterNormalLoginBonusStamp>>, int32_t>;
  using MonthlyInfo = std::pair<std::shared_ptr<const MasterMonthlyLoginBonus>, int32_t>;

  // Presence alone counts: a normal or monthly bonus, an event entry, a comeback or beginner bonus.
  static bool NeedDisplayPopup(const LoginBonusInfo* info);
  // Each event entry in list order with its master row (null when the master lacks it).
  static std::vector<EventInfo> GetEventLoginBonusInfos(const LoginBonusInfo* info);
  // The sheet's stamps by day; none for no bonus or a sheet id below 0.
  static std::optional<NormalInfo> GetNormalLoginBonusInfo(const LoginBonusInfo* info);
  static std::optional<MonthlyInfo> GetMonthlyLoginBonusInfo(const LoginBonusInfo* info);
  static std::optional<LoginBonusPeriodInfo> GetComebackLoginBonusInfo(const LoginBonusInfo* info);
  static std::optional<LoginBonusPeriodInfo> GetBeginnerLoginBonusInfo(const LoginBonusInfo* info);
};

// The layout a sheet is shown on.
enum class LoginBonusSheetKind : int32_t { Event5 = 0, Event10 = 1, Normal = 2, Monthly = 3 };

// One reward of a stamp (the icon data of its day).
struct LoginBonusStampReward {
  int32_t RewardType = 0;
  int32_t RewardId = 0;
  int32_t RewardCount = 0;
  bool operator==(const LoginBonusStampReward&) const = default;
};

// One sheet of the popup, in showing order.
struct LoginBonusSheetPlan {
  LoginBonusApiClient::BonusType Type = LoginBonusApiClient::BonusType::Normal;
  int32_t TargetId = 0;  // the id the display status is reported with
  LoginBonusSheetKind Kind = LoginBonusSheetKind::Normal;
  int32_t TodayStampCount = 0;
  std::map<int32_t, LoginBonusStampReward> Stamps;  // by day number, from 1
  bool ShowLoginCount = false;
  bool PlayOpenSound = false;                          // every sheet after the first
  std::shared_ptr<const MasterEventLoginBonus> Event;  // the event's character and background
  // The period line of comeback, beginner, event and monthly sheets (Japan time); none for normal.
  std::optional<std::string> PeriodText;

  // Days below today show stamped; today's stamp animates; later days are plain.
  bool IsStamped(int32_t day) const { return day < TodayStampCount; }
  bool HasTodayStamp() const { return Stamps.count(TodayStampCount) != 0; }
};

// The period formats: five numbers each (start year, month, day, end month, day).
inline constexpr const char* kLoginBonusBonusPeriodKey = "LoginBonus_BonusPeriodFormat";
inline constexpr const char* kLoginBonusEventPeriodKey = "LoginBonus_EventPeriodFormat";
inline constexpr const char* kLoginBonusMonthlyPeriodKey = "LoginBonus_MonthlyPeriodFormat";

// Event sheets with more stamps than this use the ten-stamp layout.
inline constexpr int32_t kLoginBonusFiveStampSheetMax = 5;

// The sheets of the popup from the selection's results. Event entries whose master row is missing
// are skipped (logged).
std::vector<LoginBonusSheetPlan> BuildLoginBonusSheetPlans(const std::vector<LoginBonusUtility::EventInfo>& events,
                                                           const std::optional<LoginBonusUtility::NormalInfo>& normal,
                                                           const std::optional<LoginBonusUtility::MonthlyInfo>& monthly,
                                                           const std::optional<LoginBonusPeriodInfo>& comeback,
                                                           const std::optional<LoginBonusPeriodInfo>& beginner);

// The year and month of a monthly sheet's `year_month` (yyyyMM); none for another shape.
std::optional<std::pair<int32_t, int32_t>> ParseLoginBonusYearMonth(int32_t yearMonth);

}  // namespace Ludra
