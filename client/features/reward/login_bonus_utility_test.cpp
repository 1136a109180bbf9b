/*
 * Checks the path from LoginBonusInfo through the selection getters to the finished sheet plans,
 * against a small set of master tables. The fixture installs those tables before each test, and
 * AllDue builds a message whose ids match them, so tests start from a full case and then remove or
 * alter parts. The stored row order and the event order differ on purpose from the expected
 * results, so a lost sort or a reordered event list shows up. Period lines, title images,
 * character models and entries without a master row have tests of their own.
 */
#include "client/features/reward/login_bonus_utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Rewards are derived from the day so that a stamp can be recognised after sorting: with the
// default first id, day 4 has reward id 104 and count 40. The descending order makes the code
// under test do the sorting.
std::vector<Row> LoginBonusStampRows(const char* idColumn, int32_t id, int32_t days, int32_t firstRewardId = 100) {
  std::vector<Row> rows;
  for (int32_t day = days; day >= 1; --day)  // stored last day first
    rows.push_back({{idColumn, S(id)},
                    {"stamp_count", S(day)},
                    {"reward_type", "4"},
                    {"reward_id", S(firstRewardId + day)},
                    {"reward_count", S(day * 10)}});
  return rows;
}

class LoginBonusSelection : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up before any table is installed.
    MasterTimeFixture::SetUp();
    // Sheet 4 is stored in the order 3, 1, 2 to exercise the sort, and the sheet 5 row must be
    // filtered out by the lookup.
    std::vector<Row> normal = {
        {{"normal_login_bonus_stamp_id", "1"}, {"normal_login_bonus_sheet_id", "4"}, {"stamp_count", "3"}},
        {{"normal_login_bonus_stamp_id", "2"}, {"normal_login_bonus_sheet_id", "4"}, {"stamp_count", "1"}},
        {{"normal_login_bonus_stamp_id", "3"}, {"normal_login_bonus_sheet_id", "4"}, {"stamp_count", "2"}},
        {{"normal_login_bonus_stamp_id", "4"}, {"normal_login_bonus_sheet_id", "5"}, {"stamp_count", "1"}}};
    // Five stamps for event 21 and six for event 22 sit on either side of the limit between the
    // two event layouts.
    std::vector<Row> events = LoginBonusStampRows("event_login_bonus_id", 21, 5);
    for (Row& r : LoginBonusStampRows("event_login_bonus_id", 22, 6)) events.push_back(r);
    // Event 21 has dates for the period test, while event 22 has none. The monthly sheet has 29
    // stamps, one for each day of February 2024.
    Install(
        {TableOf<MasterNormalLoginBonusStamp>(normal),
         TableOf<MasterMonthlyLoginBonus>({{{"monthly_login_bonus_id", "8"}, {"year_month", "202402"}}}),
         TableOf<MasterMonthlyLoginBonusStamp>(LoginBonusStampRows("monthly_login_bonus_id", 8, 29)),
         TableOf<MasterComebackLoginBonusStamp>(LoginBonusStampRows("comeback_login_bonus_id", 3, 10)),
         TableOf<MasterBeginnerLoginBonusStamp>(LoginBonusStampRows("beginner_login_bonus_id", 2, 7)),
         TableOf<MasterEventLoginBonus>(
             {{{"event_login_bonus_id", "21"}, {"character_id", "5"}, {"start_date", "1709218800"}, {"end_date", "1710082800"}},
              {{"event_login_bonus_id", "22"}, {"character_id", "6"}}}),
         TableOf<MasterEventLoginBonusStamp>(events)});
  }
  // Every kind of bonus is present with an id the installed tables know, so each one yields a
  // sheet. Tests receive their own copy and may edit it.
  static LoginBonusInfo AllDue() {
    LoginBonusInfo info;
    info.ComebackBonus = LoginBonusComebackInfo{};
    info.ComebackBonus->ComebackLoginBonusId = 3;
    info.ComebackBonus->StampCount = 1;
    info.ComebackBonus->StartTime = Jst(2024, 3, 1);
    info.ComebackBonus->EndTime = Jst(2024, 3, 11);
    info.BeginnerBonus = LoginBonusBeginnerInfo{};
    info.BeginnerBonus->BeginnerLoginBonusId = 2;
    info.BeginnerBonus->StampCount = 2;
    info.NormalBonus = LoginBonusNormalInfo{};
    info.NormalBonus->NormalLoginBonusSheetId = 4;
    info.NormalBonus->StampCount = 3;
    info.MonthlyBonus = LoginBonusMonthlyInfo{};
    info.MonthlyBonus->MonthlyLoginBonusId = 8;
    info.MonthlyBonus->StampCount = 12;
    LoginBonusEventInfo a, b;
    // Event 22 goes before 21, so the result can be told apart from one sorted by id.
    a.EventLoginBonusId = 22;
    a.StampCount = 4;
    b.EventLoginBonusId = 21;
    b.StampCount = 5;
    info.EventBonuses = std::vector<LoginBonusEventInfo>{a, b};
    return info;
  }
};

// Each case starts from an empty message and applies one edit, so a true result can come from that
// edit alone.
TEST_F(LoginBonusSelection, DueOnPresenceAlone) {
  struct Case {
    const char* name;
    std::function<void(LoginBonusInfo&)> edit;
    bool due;
  } cases[] = {
      {"empty", [](LoginBonusInfo&) {}, false},
      {"empty event list", [](LoginBonusInfo& i) { i.EventBonuses = std::vector<LoginBonusEventInfo>{}; }, false},
      {"one event", [](LoginBonusInfo& i) { i.EventBonuses = std::vector<LoginBonusEventInfo>{LoginBonusEventInfo{}}; }, true},
      {"normal sheet -1",
       [](LoginBonusInfo& i) {
         // An id that the getter rejects still makes the popup due, because the id is not looked
         // at here.
         i.NormalBonus = LoginBonusNormalInfo{};
         i.NormalBonus->NormalLoginBonusSheetId = -1;
       },
       true},
      {"monthly", [](LoginBonusInfo& i) { i.MonthlyBonus = LoginBonusMonthlyInfo{}; }, true},
      {"comeback", [](LoginBonusInfo& i) { i.ComebackBonus = LoginBonusComebackInfo{}; }, true},
      {"beginner", [](LoginBonusInfo& i) { i.BeginnerBonus = LoginBonusBeginnerInfo{}; }, true},
  };
  EXPECT_FALSE(LoginBonusUtility::NeedDisplayPopup(nullptr));
  for (const auto& c : cases) {
    LoginBonusInfo info;
    c.edit(info);
    // The case name is printed on failure, since all cases share this line.
    EXPECT_EQ(LoginBonusUtility::NeedDisplayPopup(&info), c.due) << c.name;
  }
}

// Follows each getter from the message to its master row, then repeats the calls with ids below 0.
TEST_F(LoginBonusSelection, SheetDataFromTheMaster) {
  LoginBonusInfo info = AllDue();
  auto normal = LoginBonusUtility::GetNormalLoginBonusInfo(&info);
  // Stops the test here on an empty result, because the following lines dereference it.
  ASSERT_TRUE(normal);
  std::vector<int32_t> days;
  for (const auto& r : normal->first) days.push_back(r->stamp_count);
  EXPECT_EQ(days, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(normal->second, 3);

  auto events = LoginBonusUtility::GetEventLoginBonusInfos(&info);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first->event_login_bonus_id, 22);
  EXPECT_EQ(events[0].second, 4);
  // Character 5 belongs to event 21, so this shows that the second entry was joined to its own
  // row.
  EXPECT_EQ(events[1].first->character_id, 5);

  auto monthly = LoginBonusUtility::GetMonthlyLoginBonusInfo(&info);
  ASSERT_TRUE(monthly && monthly->first);
  EXPECT_EQ(monthly->first->year_month, 202402);
  EXPECT_EQ(ParseLoginBonusYearMonth(monthly->first->year_month), std::make_pair(2024, 2));
  // 2024 lacks the month digits and falls below the six-digit range; 202413 has the right length
  // but month 13.
  EXPECT_FALSE(ParseLoginBonusYearMonth(2024));
  EXPECT_FALSE(ParseLoginBonusYearMonth(202413));

  auto comeback = LoginBonusUtility::GetComebackLoginBonusInfo(&info);
  ASSERT_TRUE(comeback);
  EXPECT_EQ(comeback->Id, 3);
  EXPECT_EQ(comeback->StartTime, DateTime(2024, 3, 1));  // Japan time
  EXPECT_EQ(comeback->EndTime, DateTime(2024, 3, 11));
  EXPECT_EQ(LoginBonusUtility::GetBeginnerLoginBonusInfo(&info)->StampCount, 2);

  // The bonuses stay present and just their ids change, which separates the presence test of
  // NeedDisplayPopup from the id test of the getters. This edits the shared local message, so it
  // has to follow the checks above.
  info.NormalBonus->NormalLoginBonusSheetId = -1;
  info.MonthlyBonus->MonthlyLoginBonusId = -1;
  info.ComebackBonus->ComebackLoginBonusId = -1;
  EXPECT_TRUE(LoginBonusUtility::NeedDisplayPopup(&info));
  EXPECT_FALSE(LoginBonusUtility::GetNormalLoginBonusInfo(&info));
  EXPECT_FALSE(LoginBonusUtility::GetMonthlyLoginBonusInfo(&info));
  EXPECT_FALSE(LoginBonusUtility::GetComebackLoginBonusInfo(&info));
  EXPECT_TRUE(LoginBonusUtility::GetEventLoginBonusInfos(nullptr).empty());
}

// Compares the whole plan list with a table in showing order: comeback, beginner, the two events
// in message order, normal, monthly.
TEST_F(LoginBonusSelection, SheetsComeInTheirOrderWithLayoutsAndDisplayStatusTargets) {
  LoginBonusInfo info = AllDue();
  auto plans = BuildLoginBonusSheetPlans(
      LoginBonusUtility::GetEventLoginBonusInfos(&info), LoginBonusUtility::GetNormalLoginBonusInfo(&info),
      LoginBonusUtility::GetMonthlyLoginBonusInfo(&info), LoginBonusUtility::GetComebackLoginBonusInfo(&info),
      LoginBonusUtility::GetBeginnerLoginBonusInfo(&info));
  using T = LoginBonusApiClient::BonusType;
  using K = LoginBonusSheetKind;
  struct Want {
    T type;
    int32_t target;
    K kind;
    int32_t today;
    // Beginner has 7 stamps yet expects Event10, since its layout does not depend on the count;
    // for the events, 6 and 5 stamps decide it.
    size_t stamps;
  } want[] = {{T::Comeback, 3, K::Event10, 1, 10}, {T::Beginner, 2, K::Event10, 2, 7}, {T::Event, 22, K::Event10, 4, 6},
              {T::Event, 21, K::Event5, 5, 5},     {T::Normal, 4, K::Normal, 3, 3},    {T::Monthly, 8, K::Monthly, 12, 29}};
  // The sizes must agree before the loop uses one index for both lists.
  ASSERT_EQ(plans.size(), std::size(want));
  for (size_t i = 0; i < plans.size(); ++i) {
    EXPECT_EQ(plans[i].Type, want[i].type) << i;
    EXPECT_EQ(plans[i].TargetId, want[i].target) << i;
    EXPECT_EQ(plans[i].Kind, want[i].kind) << i;
    EXPECT_EQ(plans[i].TodayStampCount, want[i].today) << i;
    EXPECT_EQ(plans[i].Stamps.size(), want[i].stamps) << i;
    // Index 0 is the silent first sheet.
    EXPECT_EQ(plans[i].PlayOpenSound, i > 0) << i;
    EXPECT_EQ(plans[i].ShowLoginCount, want[i].type == T::Normal) << i;
    EXPECT_EQ(plans[i].Event != nullptr, want[i].type == T::Event) << i;
  }
  // Day 4 of the comeback sheet: type 4, id 100 + 4, count 4 * 10. It shows that rewards stay
  // attached to their day after the reversed rows are sorted.
  EXPECT_EQ(plans[0].Stamps.at(4), (LoginBonusStampReward{4, 104, 40}));
}

TEST_F(LoginBonusSelection, PeriodLinesInJapanTime) {
  // The words event and month in the formats reveal which key a line was built from; the comeback
  // and beginner format has no prefix.
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nLoginBonus_BonusPeriodFormat,{0}/{1}/{2}-{3}/{4}\n"
                          "LoginBonus_EventPeriodFormat,event {0}/{1}/{2}-{3}/{4}\n"
                          "LoginBonus_MonthlyPeriodFormat,month {0}/{1}/{2}-{3}/{4}\n");
  LoginBonusInfo info = AllDue();
  auto plans = BuildLoginBonusSheetPlans(
      LoginBonusUtility::GetEventLoginBonusInfos(&info), LoginBonusUtility::GetNormalLoginBonusInfo(&info),
      LoginBonusUtility::GetMonthlyLoginBonusInfo(&info), LoginBonusUtility::GetComebackLoginBonusInfo(&info),
      LoginBonusUtility::GetBeginnerLoginBonusInfo(&info));
  // Guards the fixed indexes below: 0 comeback, 1 beginner, 2 event 22, 3 event 21, 4 normal, 5
  // monthly.
  ASSERT_EQ(plans.size(), 6u);
  EXPECT_EQ(plans[0].PeriodText, std::optional<std::string>("2024/3/1-3/11"));  // comeback
  // Event 21: from 2024-02-29 15:00 UTC to 2024-03-10 15:00 UTC, the 1st to the 11th in Japan.
  EXPECT_EQ(plans[3].PeriodText, std::optional<std::string>("event 2024/3/1-3/11"));
  EXPECT_FALSE(plans[4].PeriodText.has_value());                                      // normal
  EXPECT_EQ(plans[5].PeriodText, std::optional<std::string>("month 2024/2/1-2/29"));  // a leap February
  // Title images: comeback, beginner and each event; none for the normal and monthly sheets.
  EXPECT_EQ(plans[0].TitleImagePath, std::optional<std::string>(ResourcePathUtility::GetComebackLoginBonusTitlePath()));
  EXPECT_EQ(plans[1].TitleImagePath, std::optional<std::string>(ResourcePathUtility::GetBeginnerLoginBonusTitlePath()));
  EXPECT_EQ(plans[2].TitleImagePath, std::optional<std::string>(ResourcePathUtility::GetEventLoginBonusTitlePath(22)));
  EXPECT_EQ(plans[3].TitleImagePath, std::optional<std::string>(ResourcePathUtility::GetEventLoginBonusTitlePath(21)));
  EXPECT_FALSE(plans[4].TitleImagePath.has_value());
  EXPECT_FALSE(plans[5].TitleImagePath.has_value());
  MasterMonthlyLoginBonus odd;
  // Five digits are below 100000, so parsing fails before any days of the month are computed.
  odd.year_month = 20241;  // not yyyyMM
  EXPECT_FALSE(MonthlyLoginBonusSheetUtility::GetPeriodText(odd).has_value());
  // A null master row gives an empty list rather than a lookup.
  EXPECT_TRUE(MonthlyLoginBonusSheetUtility::GetSortedStamps(nullptr).empty());
  EXPECT_TRUE(EventLoginBonusSheetUtility::GetSortedStamps(nullptr).empty());
}

TEST_F(LoginBonusSelection, LoginBonusCharacterModelsOfTheDefaultAndAnEvent) {
  const LoginBonusCharacterModel plain;
  EXPECT_FALSE(plain.IsCharacterSetting());
  EXPECT_FALSE(plain.IsBgName());
  // One sum covers the numeric getters of the base class, each of which returns 0.
  EXPECT_EQ(plain.LoginBonusId() + plain.CharacterId() + plain.VariationId() + plain.CubismSetId() + plain.BodyMotion() +
                plain.EyeMotion() + plain.MouthMotion(),
            0);
  // Event 21 names character 5 and a cubism set the master lacks: its motions are 0.
  const LoginBonusInfo info = AllDue();
  auto events = LoginBonusUtility::GetEventLoginBonusInfos(&info);
  ASSERT_EQ(events.size(), 2u);
  ASSERT_NE(events[1].first, nullptr);
  // The looked-up row is const and shared with the master data, so a copy is made for the edits
  // below.
  auto withSet = std::make_shared<MasterEventLoginBonus>(*events[1].first);
  // The installed tables hold no cubism set, so the model keeps its motions at 0 while still
  // reporting the id 77.
  withSet->cubism_set_id = 77;
  withSet->variation_id = 3;
  EventLoginBonusCharacterModel event(withSet);
  EXPECT_TRUE(event.IsCharacterSetting());
  EXPECT_FALSE(event.IsBgName());
  EXPECT_EQ(event.LoginBonusId(), 21);
  EXPECT_EQ(event.CharacterId(), 5);
  EXPECT_EQ(event.VariationId(), 3);
  EXPECT_EQ(event.CubismSetId(), 77);
  EXPECT_EQ(event.BodyMotion(), 0);
  EXPECT_EQ(event.EyeMotion(), 0);
  EXPECT_EQ(event.MouthMotion(), 0);
  // Both models share this row, so the edit also changes what the first model returns; its checks
  // therefore come earlier.
  withSet->character_id = 0;
  withSet->bg_name = "bg_event";
  EventLoginBonusCharacterModel backgroundOnly(withSet);
  // Character and background are judged separately: character id 0 with a background name gives
  // false here and true below.
  EXPECT_FALSE(backgroundOnly.IsCharacterSetting());
  EXPECT_TRUE(backgroundOnly.IsBgName());
}

// Also covers the limits of IsStamped and HasTodayStamp on a sheet with days 1 to 3 and today at
// 3.
TEST_F(LoginBonusSelection, OnlyNormalIsOneSheetWithoutOpenSoundAndStampsBelowTodayStamped) {
  LoginBonusInfo info;
  info.NormalBonus = LoginBonusNormalInfo{};
  info.NormalBonus->NormalLoginBonusSheetId = 4;
  info.NormalBonus->StampCount = 3;
  // With no events and the other results empty, the normal sheet is the sole plan and so comes
  // first.
  auto plans =
      BuildLoginBonusSheetPlans({}, LoginBonusUtility::GetNormalLoginBonusInfo(&info), std::nullopt, std::nullopt, std::nullopt);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_FALSE(plans[0].PlayOpenSound);
  EXPECT_TRUE(plans[0].IsStamped(1));
  EXPECT_TRUE(plans[0].IsStamped(2));
  // The comparison is strictly below today: 2 < 3 is stamped, 3 < 3 is not.
  EXPECT_FALSE(plans[0].IsStamped(3));  // today's: animated
  EXPECT_FALSE(plans[0].IsStamped(4));
  EXPECT_TRUE(plans[0].HasTodayStamp());
  // The stamps have keys 1 to 3, so looking up 9 finds nothing.
  plans[0].TodayStampCount = 9;  // a day the sheet has no stamp for
  EXPECT_FALSE(plans[0].HasTodayStamp());
}

// The unknown event is placed first, so that the known one is shown as the first sheet although it
// is second in the message.
TEST_F(LoginBonusSelection, AnEventTheMasterLacksIsSkippedAndLogged) {
  LoginBonusInfo info;
  LoginBonusEventInfo missing, known;
  missing.EventLoginBonusId = 77;
  known.EventLoginBonusId = 21;
  known.StampCount = 1;
  info.EventBonuses = std::vector<LoginBonusEventInfo>{missing, known};
  auto plans = BuildLoginBonusSheetPlans(LoginBonusUtility::GetEventLoginBonusInfos(&info), std::nullopt, std::nullopt,
                                         std::nullopt, std::nullopt);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].TargetId, 21);
  // Stays false because the skipped entry added no plan before this one.
  EXPECT_FALSE(plans[0].PlayOpenSound);
  // Matches part of the logged message, so rewording that text in BuildLoginBonusSheetPlans
  // requires a change here.
  EXPECT_TRUE(world_->LogContains("an event login bonus the master lacks"));
}

}  // namespace
}  // namespace Ludra
