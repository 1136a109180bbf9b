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
#include "client/net/messages/present.records.h"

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

// The character and background of a sheet. The base is the default character's sheet: every
// value 0 or empty, so the popup's own character and background stand in.
class LoginBonusCharacterModel {
 public:
  virtual ~LoginBonusCharacterModel() = default;
  virtual int32_t LoginBonusId() const { return 0; }
  virtual int32_t CharacterId() const { return 0; }
  virtual int32_t VariationId() const { return 0; }
  virtual int32_t CubismSetId() const { return 0; }
  virtual std::string BgName() const { return {}; }
  virtual int32_t BodyMotion() const { return 0; }
  virtual int32_t EyeMotion() const { return 0; }
  virtual int32_t MouthMotion() const { return 0; }
  bool IsCharacterSetting() const { return CharacterId() != 0; }
  bool IsBgName() const { return !BgName().empty(); }
};

// An event's sheet: its character, variation and background, the motions of its cubism set (0
// each when the master has no such set).
class EventLoginBonusCharacterModel : public LoginBonusCharacterModel {
 public:
  explicit EventLoginBonusCharacterModel(std::shared_ptr<const MasterEventLoginBonus> master);
  std::shared_ptr<const MasterEventLoginBonus> MasterData;
  int32_t LoginBonusId() const override { return MasterData ? MasterData->event_login_bonus_id : 0; }
  int32_t CharacterId() const override { return MasterData ? MasterData->character_id : 0; }
  int32_t VariationId() const override { return MasterData ? MasterData->variation_id : 0; }
  int32_t CubismSetId() const override { return MasterData ? MasterData->cubism_set_id : 0; }
  std::string BgName() const override { return MasterData ? MasterData->bg_name : std::string(); }
  int32_t BodyMotion() const override { return bodyMotion_; }
  int32_t EyeMotion() const override { return eyeMotion_; }
  int32_t MouthMotion() const override { return mouthMotion_; }

 private:
  int32_t bodyMotion_ = 0, eyeMotion_ = 0, mouthMotion_ = 0;
};

struct EventLoginBonusSheetUtility {
  // The event's stamps by `stamp_count`; none for no master row.
  static std::vector<std::shared_ptr<const MasterEventLoginBonusStamp>> GetSortedStamps(const MasterEventLoginBonus* master);
  // Start and end in Japan time, by the event period format (start year, month, day, end month, day).
  static std::string GetPeriodText(const MasterEventLoginBonus& master);
  static std::string GetTitleImagePath(const MasterEventLoginBonus& master);
};

struct MonthlyLoginBonusSheetUtility {
  static constexpr int32_t BonusStartsFirstDayOfMonth = 1;
  // The month's stamps by `stamp_count`; none for no master row.
  static std::vector<std::shared_ptr<const MasterMonthlyLoginBonusStamp>> GetSortedStamps(const MasterMonthlyLoginBonus* master);
  // Year, month, the first day, month and the month's days by the monthly period format; none
  // (logged) for a `year_month` that is not yyyyMM.
  static std::optional<std::string> GetPeriodText(const MasterMonthlyLoginBonus& master);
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
  // The title image of comeback, beginner and event sheets; none for normal and monthly.
  std::optional<std::string> TitleImagePath;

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
