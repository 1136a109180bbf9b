/*
 * Works out which period of a limited event a moment falls in. PhaseAt depends only on its
 * arguments and the stored bounds, while Phase feeds it the server time and logs a miss. The
 * periods share their end points, so the order of the tests decides who owns a shared second.
 */
#include "client/features/event/event_schedule.h"

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"

namespace Ludra {
namespace {
// Both bounds inclusive; a bound below 1 is open.
bool ScheduleInTerm(int32_t start, int32_t end, int32_t now) { return (start < 1 || now >= start) && (end < 1 || now <= end); }
}  // namespace

// With every bound at 0 all periods are open, so PhaseAt reports Playing for an empty model at any
// time.
LimitedEventScheduleModel::LimitedEventScheduleModel() {
  info_.LimitedEventId = 0;
  info_.QuestType = 0;
  info_.StartTime = 0;
  info_.EndTime = 0;
  info_.ResultStartTime = 0;
  info_.ResultEndTime = 0;
  info_.BgmNo = 0;
}

LimitedEventSchedulePhase LimitedEventScheduleModel::PhaseAt(int32_t now, bool hasPointRanking) const {
  if (ScheduleInTerm(StartTime(), EndTime(), now)) return LimitedEventSchedulePhase::Playing;
  // EndTime itself was already taken by Playing, so tallying really begins one second later.
  // Without a ranking, the gap up to ResultStartTime falls through to None.
  if (hasPointRanking && ScheduleInTerm(EndTime(), ResultStartTime(), now)) return LimitedEventSchedulePhase::Tallying;
  if (ScheduleInTerm(ResultStartTime(), ResultEndTime(), now)) return LimitedEventSchedulePhase::Announcing;
  return LimitedEventSchedulePhase::None;
}

LimitedEventSchedulePhase LimitedEventScheduleModel::Phase(bool hasPointRanking) const {
  const auto phase = PhaseAt(ServerTimeUtility::GetCurrentUnixTime(), hasPointRanking);
  if (phase == LimitedEventSchedulePhase::None)
    Zel::Common::DebugLog::LogError("limited event " + std::to_string(LimitedEventId()) + ": outside every period");
  return phase;
}

const char* LimitedEventScheduleModel::PeriodTextKey(LimitedEventSchedulePhase phase) {
  switch (phase) {
    case LimitedEventSchedulePhase::Tallying: return "ExtraQuestTopMarthonEventCollectPeriodText";
    case LimitedEventSchedulePhase::Announcing: return "ExtraQuestTopMarthonEventResultAnnouncePeriodText";
    default: return "";
  }
}

}  // namespace Ludra
