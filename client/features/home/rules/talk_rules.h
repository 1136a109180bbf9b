#pragma once
// The home character talk's decisions over plain values: which conversation of the master table
// a located character plays, and the date windows its conditions describe.
//
// Condition texts: a time of day "HH:mm:ss" (joined after today's "yyyy-MM-dd" and a space; the
// second value of a time window is its length in the same form), a month and day
// "MM-dd HH:mm:ss" (joined after the year and "-") and a full date "yyyy-MM-dd HH:mm:ss" (the
// local save's one date form). Every text is read by the one parser of that form.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/date_time.h"
#include "client/data/master/tables/master_tables.h"

namespace Ludra {

// Whether a located character has something new to say (`LocateCharacterInfo.Status`).
enum class TalkReadType : int32_t { Unread = 0, Readed = 1 };

// The `condition_type` column of the conversation table.
enum class TalkConditionType : int32_t {
  FirstTalk = 1,
  FinalTalk = 2,
  SpecifyTimeArea = 100,
  SpecifyDateArea = 103,
  SpecifyDateYearArea = 106,
  FriendshipLv = 200,
  NavigatorEveryday = 300,
};

namespace TalkRules {

using Zel::Common::DateTime;

// The text completed for its type and parsed: a time of day after today's date, a month and day
// after the current year, a full date as it stands. Another type logs an error and parses the
// empty text; a text that does not parse logs an error naming it and gives the smallest date.
DateTime GetConditionTypeDateTime(const std::string& text, TalkConditionType type, const DateTime& now);
// Corrects a window read by `GetConditionTypeDateTime`. A time of day: the end is the start plus
// the length the end holds; a window crossing midnight, looked at before its start hour, is the
// one that began yesterday. A month and day: a window crossing the new year runs into next year
// when now is at or after its start month, else it began last year. Other types: unchanged.
void GetOffsetConditionValue(TalkConditionType type, DateTime& start, const std::string& text1, DateTime& end,
                             const std::string& text2, const DateTime& now);
// Whether the conversation's window (of its own type) holds now, both ends included.
bool IsWindowOpen(const MasterConversation& conversation, const DateTime& now);

// The navigator's line candidates: every everyday line, and the time-of-day and dated lines
// whose window (read and corrected as a conversation's) holds now, both ends included; in table
// order.
std::vector<MasterNavigator> NavigatorCandidates(const std::vector<MasterNavigator>& all, const DateTime& now);

struct TalkChoiceInput {
  int32_t characterId = 0;
  int32_t friendlyLevel = 0;      // the player's level with the character (0: not owned)
  std::vector<int32_t> heardIds;  // `ConversationHistoryIdList`
  TalkReadType readType = TalkReadType::Readed;
  DateTime now;
};

// The first of the six rules that yields a conversation: first talk, season talk (dated with
// year, then month and day), friendship level talk (highest priority first), final talk (at its
// exact level), time-of-day talk (unheard), repeat talk (any open time-of-day talk, `pick(n)`
// choosing one of n). None when no rule yields one.
std::optional<MasterConversation> LotteryConversation(const std::vector<MasterConversation>& all, const TalkChoiceInput& input,
                                                      const std::function<size_t(size_t)>& pick);

}  // namespace TalkRules
}  // namespace Ludra
