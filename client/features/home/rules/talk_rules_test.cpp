#include "client/features/home/rules/talk_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/user/local_save_data_base.h"

using namespace Ludra;
using Zel::Common::DateTime;

namespace {

DateTime TalkAt(const std::string& text) {
  int64_t seconds = 0;
  EXPECT_TRUE(LocalSaveDateText::Parse(text, seconds)) << text;
  return DateTime(seconds * Zel::Common::TimeSpan::TicksPerSecond);
}

MasterConversation TalkRow(int32_t id, int32_t character, TalkConditionType type, int32_t levelMin, int32_t priority = 0,
                           std::string value1 = "", std::string value2 = "") {
  MasterConversation c;
  c.conversation_id = id;
  c.character_id = character;
  c.script_path = "talk_" + std::to_string(id);
  c.friendly_level_min = levelMin;
  c.priority = priority;
  c.condition_type = static_cast<int32_t>(type);
  c.condition_value1 = std::move(value1);
  c.condition_value2 = std::move(value2);
  return c;
}

struct WindowCase {
  TalkConditionType type;
  const char *value1, *value2, *now;
  bool open;
};

TEST(HomeTalk, WindowsHoldAcrossMidnightAndTheNewYearWithBothEndsIncluded) {
  using T = TalkConditionType;
  const WindowCase cases[] = {
      // 22:00 for six hours: tonight to tomorrow 04:00, or last night to this morning.
      {T::SpecifyTimeArea, "22:00:00", "06:00:00", "2027-01-02 23:30:00", true},
      {T::SpecifyTimeArea, "22:00:00", "06:00:00", "2027-01-02 02:00:00", true},
      {T::SpecifyTimeArea, "22:00:00", "06:00:00", "2027-01-02 12:00:00", false},
      {T::SpecifyTimeArea, "22:00:00", "06:00:00", "2027-01-02 22:00:00", true},
      {T::SpecifyTimeArea, "22:00:00", "06:00:00", "2027-01-02 04:00:00", true},
      {T::SpecifyTimeArea, "22:00:00", "06:00:00", "2027-01-02 04:00:01", false},
      {T::SpecifyTimeArea, "22:00:00", "06:00:00", "2027-01-02 21:59:59", false},
      {T::SpecifyTimeArea, "09:00:00", "03:00:00", "2027-01-02 12:00:00", true},
      {T::SpecifyTimeArea, "09:00:00", "03:00:00", "2027-01-02 12:00:01", false},
      // 12-20 to 01-10: into next year from December, from last year in January.
      {T::SpecifyDateArea, "12-20 00:00:00", "01-10 23:59:59", "2026-12-25 08:00:00", true},
      {T::SpecifyDateArea, "12-20 00:00:00", "01-10 23:59:59", "2027-01-05 08:00:00", true},
      {T::SpecifyDateArea, "12-20 00:00:00", "01-10 23:59:59", "2027-06-01 08:00:00", false},
      {T::SpecifyDateArea, "12-20 00:00:00", "01-10 23:59:59", "2026-12-20 00:00:00", true},
      {T::SpecifyDateArea, "12-20 00:00:00", "01-10 23:59:59", "2027-01-10 23:59:59", true},
      {T::SpecifyDateArea, "12-20 00:00:00", "01-10 23:59:59", "2027-01-11 00:00:00", false},
      {T::SpecifyDateArea, "03-01 00:00:00", "03-31 23:59:59", "2030-03-15 00:00:00", true},
      {T::SpecifyDateArea, "03-01 00:00:00", "03-31 23:59:59", "2030-04-01 00:00:00", false},
      // Full dates stand as they are.
      {T::SpecifyDateYearArea, "2027-01-01 00:00:00", "2027-01-31 23:59:59", "2027-01-31 23:59:59", true},
      {T::SpecifyDateYearArea, "2027-01-01 00:00:00", "2027-01-31 23:59:59", "2028-01-15 00:00:00", false},
      // A start that does not read is the smallest date (logged): the window is open up to its end.
      {T::SpecifyDateYearArea, "soon", "2027-01-31 23:59:59", "2027-01-15 00:00:00", true},
      {T::SpecifyDateYearArea, "2027-01-01 00:00:00", "later", "2027-01-15 00:00:00", false},
  };
  for (const auto& c : cases) {
    MasterConversation row = TalkRow(1, 1, c.type, 0, 0, c.value1, c.value2);
    EXPECT_EQ(TalkRules::IsWindowOpen(row, TalkAt(c.now)), c.open) << c.value1 << " / " << c.value2 << " at " << c.now;
  }
}

TEST(HomeTalk, DateOperationsOfOtherTypesLogAndGiveTheSmallestDate) {
  const DateTime now = TalkAt("2027-01-02 12:00:00");
  EXPECT_EQ(TalkRules::GetConditionTypeDateTime("12:00:00", TalkConditionType::FinalTalk, now), DateTime());
  DateTime start = now, end = now.AddHours(1);
  TalkRules::GetOffsetConditionValue(TalkConditionType::FriendshipLv, start, "", end, "", now);
  EXPECT_EQ(start, now);  // unchanged
  EXPECT_EQ(end, now.AddHours(1));
}

// The six rules in order over one character's table (character 5; character 6 only has a first
// talk), at 2027-01-02 12:00 when every dated window holds.
TEST(HomeTalk, TheSixRulesChooseInOrder) {
  using T = TalkConditionType;
  const std::vector<MasterConversation> table = {
      TalkRow(9, 6, T::FirstTalk, 0),
      TalkRow(1, 5, T::FirstTalk, 1),
      TalkRow(2, 5, T::SpecifyDateYearArea, 1, 0, "2027-01-01 00:00:00", "2027-01-31 23:59:59"),
      TalkRow(3, 5, T::SpecifyDateArea, 1, 0, "12-20 00:00:00", "01-10 23:59:59"),
      TalkRow(4, 5, T::FriendshipLv, 1, 1),
      TalkRow(5, 5, T::FriendshipLv, 2, 9),
      TalkRow(6, 5, T::FinalTalk, 3),
      TalkRow(7, 5, T::SpecifyTimeArea, 1, 0, "00:00:00", "23:59:59"),
      TalkRow(8, 5, T::SpecifyTimeArea, 1, 0, "00:00:00", "23:59:59"),
      TalkRow(10, 5, T::SpecifyTimeArea, 1, 0, "20:00:00", "01:00:00"),  // closed at noon
  };
  struct Case {
    int32_t level;
    std::vector<int32_t> heard;
    TalkReadType read;
    size_t picked;
    int32_t expected;  // 0: none
  };
  const auto U = TalkReadType::Unread, R = TalkReadType::Readed;
  const Case cases[] = {
      {2, {}, U, 0, 1},                        // first talk
      {2, {}, R, 0, 2},                        // first talk only when unread: the season talk
      {0, {}, U, 0, 0},                        // below every level minimum: none
      {2, {1}, U, 0, 2},                       // season with the year
      {2, {1, 2}, U, 0, 3},                    // season by month and day
      {2, {1, 2, 3}, U, 0, 5},                 // friendship level talk, higher priority first
      {1, {1, 2, 3}, U, 0, 4},                 // the higher priority needs level 2
      {2, {1, 2, 3, 4, 5}, U, 0, 7},           // final talk needs exactly level 3: time of day
      {3, {1, 2, 3, 4, 5}, U, 0, 6},           // final talk at its level
      {3, {1, 2, 3, 4, 5}, R, 0, 7},           // final talk only when unread
      {4, {1, 2, 3, 4, 5}, U, 0, 7},           // not above its level
      {3, {1, 2, 3, 4, 5, 6, 7}, R, 0, 8},     // the unheard time-of-day talk
      {3, {1, 2, 3, 4, 5, 6, 7, 8}, R, 0, 7},  // all heard: the repeat talk among the open ones
      {3, {1, 2, 3, 4, 5, 6, 7, 8}, R, 1, 8},
  };
  for (const auto& c : cases) {
    TalkRules::TalkChoiceInput in;
    in.characterId = 5;
    in.friendlyLevel = c.level;
    in.heardIds = c.heard;
    in.readType = c.read;
    in.now = TalkAt("2027-01-02 12:00:00");
    size_t offered = 0;
    auto chosen = TalkRules::LotteryConversation(table, in, [&](size_t n) {
      offered = n;
      return c.picked;
    });
    SCOPED_TRACE("level " + std::to_string(c.level) + ", heard " + std::to_string(c.heard.size()));
    if (c.expected == 0) {
      EXPECT_FALSE(chosen.has_value());
      continue;
    }
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->conversation_id, c.expected);
    if (c.heard.size() == 8) {
      EXPECT_EQ(offered, 2u);  // 7 and 8 hold now, 10 does not
    }
  }
}

}  // namespace

namespace {

TEST(HomeTalk, NavigatorLinesAreEverydayOnesAndThoseInTheirWindow) {
  auto line = [](int32_t id, TalkConditionType type, const char* v1, const char* v2) {
    MasterNavigator n;
    n.navigator_id = id;
    n.condition_type = static_cast<int32_t>(type);
    n.condition_value1 = v1;
    n.condition_value2 = v2;
    return n;
  };
  using T = TalkConditionType;
  const std::vector<MasterNavigator> rows{
      line(1, T::NavigatorEveryday, "", ""),
      line(2, T::SpecifyTimeArea, "22:00:00", "06:00:00"),              // the night
      line(3, T::SpecifyDateArea, "12-20 00:00:00", "01-10 23:59:59"),  // the turn of the year
      line(4, T::SpecifyDateYearArea, "2027-01-01 00:00:00", "2027-01-02 23:30:00"),
      line(5, T::FirstTalk, "", ""),  // not a navigator type
  };
  struct Case {
    const char* now;
    std::vector<int32_t> ids;
  } cases[] = {
      {"2027-01-02 23:30:00", {1, 2, 3, 4}},  // every window holds, the dated one at its end
      {"2027-01-02 23:30:01", {1, 2, 3}},
      {"2027-01-05 12:00:00", {1, 3}},
      {"2027-06-01 02:00:00", {1, 2}},
  };
  for (const auto& c : cases) {
    std::vector<int32_t> got;
    for (const auto& n : TalkRules::NavigatorCandidates(rows, TalkAt(c.now))) got.push_back(n.navigator_id);
    EXPECT_EQ(got, c.ids) << c.now;
  }
  EXPECT_TRUE(TalkRules::NavigatorCandidates({rows[1]}, TalkAt("2027-06-01 12:00:00")).empty());
}

}  // namespace
