/*
 * Chooses what a home character says, from the conversation and navigator tables, a given time and
 * the player's history. Condition texts become a window in two steps that must run in order: each
 * text is completed and parsed, then the pair is corrected for windows that cross midnight or the
 * new year. Conversations and navigator lines share that path, so both read their dates alike. The
 * code keeps no state of its own; time and random choice come in as arguments.
 */
#include "client/features/home/rules/talk_rules.h"

#include <algorithm>
#include <cstdio>

#include "client/data/user/local_save_data_base.h"
#include "engine/log.h"

namespace Ludra::TalkRules {
namespace {

using Zel::Common::TimeSpan;

// Parses the local save's date form; a text that does not read logs and gives the smallest date.
DateTime TalkParseDateTime(const std::string& text, TalkConditionType type) {
  // The parser delivers whole seconds, while the DateTime constructor used below counts ticks,
  // hence the multiplication.
  int64_t seconds = 0;
  if (!LocalSaveDateText::Parse(text, seconds)) {
    engine::Debug::LogError("home: talk condition text does not parse: \"" + text + "\" type " +
                            std::to_string(static_cast<int32_t>(type)));
    return DateTime();
  }
  return DateTime(seconds * TimeSpan::TicksPerSecond);
}

std::string TalkYearText(int32_t year) {
  // The padding to four digits matters because the result becomes part of a text in the fixed date
  // form.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04d", year);
  return buf;
}

std::string TalkDayText(const DateTime& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
  return buf;
}

bool TalkHeard(const TalkChoiceInput& in, int32_t id) {
  return std::find(in.heardIds.begin(), in.heardIds.end(), id) != in.heardIds.end();
}

// The character's conversations of one type, in table order.
std::vector<const MasterConversation*> TalkOfType(const std::vector<MasterConversation>& all, int32_t characterId,
                                                  TalkConditionType type) {
  // The pointers refer into the caller's table, so they hold only while that vector stays alive
  // and unchanged.
  std::vector<const MasterConversation*> out;
  for (const auto& c : all)
    if (c.character_id == characterId && c.condition_type == static_cast<int32_t>(type)) out.push_back(&c);
  return out;
}

}  // namespace

// On 2026-05-10 the time "18:00:00" is read as "2026-05-10 18:00:00". The second value of a time
// window takes the same route, so "06:00:00" first becomes 06:00 today and is only later
// understood as a length of six hours.
DateTime GetConditionTypeDateTime(const std::string& text, TalkConditionType type, const DateTime& now) {
  switch (type) {
    case TalkConditionType::SpecifyTimeArea: return TalkParseDateTime(TalkDayText(now) + " " + text, type);
    case TalkConditionType::SpecifyDateArea: return TalkParseDateTime(TalkYearText(now.Year()) + "-" + text, type);
    case TalkConditionType::SpecifyDateYearArea: return TalkParseDateTime(text, type);
    default:
      engine::Debug::LogError("home: talk condition type has no date: " + std::to_string(static_cast<int32_t>(type)));
      return TalkParseDateTime("", type);
  }
}

void GetOffsetConditionValue(TalkConditionType type, DateTime& start, const std::string& text1, DateTime& end,
                             const std::string& text2, const DateTime& now) {
  if (type == TalkConditionType::SpecifyTimeArea) {
    // Only the clock fields count as the length; the date joined on for parsing is dropped. A
    // window is therefore always shorter than 24 hours.
    const TimeSpan length =
        TimeSpan::FromHours(end.Hour()) + TimeSpan::FromMinutes(end.Minute()) + TimeSpan::FromSeconds(end.Second());
    end = start + length;
    // Start 22:00 with a length of six hours ends at 04:00 tomorrow. At 02:00 both hours lie below
    // 22, so the window moves back a day and covers now; at 23:00 it stays, since it began today.
    if (end.Hour() < start.Hour() && now.Hour() < start.Hour()) {
      start = start.AddDays(-1);
      end = end.AddDays(-1);
    }
    return;
  }
  if (type != TalkConditionType::SpecifyDateArea) return;
  int32_t startYear = now.Year(), endYear = now.Year();
  // A start month after the end month marks a window across the new year. For December to January,
  // a now in December 2026 gives 2026 to 2027, and a now in January 2027 also gives 2026 to 2027.
  if (start.Month() > end.Month()) {
    if (now.Month() >= start.Month())
      endYear += 1;
    else
      startYear -= 1;
  }
  // The texts are parsed again with the chosen years, so text1 and text2 must be the ones start
  // and end were read from.
  start = TalkParseDateTime(TalkYearText(startYear) + "-" + text1, type);
  end = TalkParseDateTime(TalkYearText(endYear) + "-" + text2, type);
}

namespace {
// Takes the raw values instead of a row, because conversations and navigator lines are different
// record types.
bool WindowHolds(TalkConditionType type, const std::string& value1, const std::string& value2, const DateTime& now) {
  DateTime start = GetConditionTypeDateTime(value1, type, now);
  DateTime end = GetConditionTypeDateTime(value2, type, now);
  GetOffsetConditionValue(type, start, value1, end, value2, now);
  return start <= now && now <= end;
}
}  // namespace

bool IsWindowOpen(const MasterConversation& c, const DateTime& now) {
  return WindowHolds(static_cast<TalkConditionType>(c.condition_type), c.condition_value1, c.condition_value2, now);
}

std::vector<MasterNavigator> NavigatorCandidates(const std::vector<MasterNavigator>& all, const DateTime& now) {
  std::vector<MasterNavigator> out;
  for (const auto& row : all) {
    // The type is sorted out before any date is read, since asking for a date of a type without
    // one logs an error.
    const auto type = static_cast<TalkConditionType>(row.condition_type);
    switch (type) {
      case TalkConditionType::NavigatorEveryday: out.push_back(row); break;
      case TalkConditionType::SpecifyTimeArea:
      case TalkConditionType::SpecifyDateArea:
      case TalkConditionType::SpecifyDateYearArea:
        if (WindowHolds(type, row.condition_value1, row.condition_value2, now)) out.push_back(row);
        break;
      default: break;
    }
  }
  return out;
}

// Being unread is required only by the first and final talks, and both look at just the first row
// of their type. Every other rule goes by the history and the level, so a character marked as read
// can still bring a new season or level talk. The result is a copy, independent of the table.
std::optional<MasterConversation> LotteryConversation(const std::vector<MasterConversation>& all, const TalkChoiceInput& in,
                                                      const std::function<size_t(size_t)>& pick) {
  const bool unread = in.readType == TalkReadType::Unread;
  const auto reached = [&](const MasterConversation* c) { return in.friendlyLevel >= c->friendly_level_min; };
  const auto fresh = [&](const MasterConversation* c) { return !TalkHeard(in, c->conversation_id); };

  // 1. The first talk.
  if (auto first = TalkOfType(all, in.characterId, TalkConditionType::FirstTalk); !first.empty())
    if (fresh(first[0]) && unread && reached(first[0])) return *first[0];
  // 2. The season talk: dated with a year first, then by month and day.
  for (TalkConditionType season : {TalkConditionType::SpecifyDateYearArea, TalkConditionType::SpecifyDateArea})
    for (const auto* c : TalkOfType(all, in.characterId, season))
      if (fresh(c) && reached(c) && IsWindowOpen(*c, in.now)) return *c;
  // 3. The friendship level talk, highest priority first.
  auto levels = TalkOfType(all, in.characterId, TalkConditionType::FriendshipLv);
  // The stable sort keeps table order among equal priorities: 1, 5, 5 tries the earlier 5 first.
  std::stable_sort(levels.begin(), levels.end(), [](const auto* a, const auto* b) { return a->priority > b->priority; });
  for (const auto* c : levels)
    if (fresh(c) && reached(c)) return *c;
  // 4. The final talk, at exactly its level.
  if (auto final = TalkOfType(all, in.characterId, TalkConditionType::FinalTalk); !final.empty())
    if (fresh(final[0]) && final[0]->friendly_level_min == in.friendlyLevel && unread) return *final[0];
  // 5. and 6. The time-of-day talk: an unheard one, else any open one again.
  std::vector<const MasterConversation*> open;
  // Collects heard and unheard talks alike, because the repeat rule below needs the heard ones.
  for (const auto* c : TalkOfType(all, in.characterId, TalkConditionType::SpecifyTimeArea))
    if (reached(c) && IsWindowOpen(*c, in.now)) open.push_back(c);
  for (const auto* c : open)
    if (fresh(c)) return *c;
  // Must come before the choice: with no entries, size() - 1 would wrap round to a huge index.
  if (open.empty()) return std::nullopt;
  // Reached only when every open talk has been heard. The min keeps a pick that returns n itself
  // on the last entry.
  return *open[std::min(pick(open.size()), open.size() - 1)];
}

}  // namespace Ludra::TalkRules
