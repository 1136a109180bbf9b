#pragma once
// Small records that carry an event between screens: a limited event's schedule with its three
// phases, the ids handed to the exchange shop, the reward board's event and the touch camera's
// constants. Phases are read on the server clock; both bounds are inclusive and a bound below 1
// leaves that side open.
#include <cstdint>
#include <string>

#include "client/net/messages/quest.records.h"
#include "client/screens/screen_presenter_base.h"

namespace Ludra {

// The three phases of a limited event's schedule, in the order they are tested.
enum class LimitedEventSchedulePhase : int32_t {
  None = 0,       // outside every period (logged as an error)
  Playing = 1,    // [StartTime, EndTime]: the time left to EndTime is shown
  Tallying = 2,   // [EndTime, ResultStartTime], for an event with a point ranking
  Announcing = 3  // [ResultStartTime, ResultEndTime]
};

class LimitedEventScheduleModel {
 public:
  // The empty model holds a record whose ids and times are 0 (a received record's missing fields
  // keep the record's own defaults).
  LimitedEventScheduleModel();
  explicit LimitedEventScheduleModel(LimitedEventScheduleInfo info) : info_(std::move(info)) {}
  const LimitedEventScheduleInfo& Info() const { return info_; }
  void SetInfo(LimitedEventScheduleInfo info) { info_ = std::move(info); }

  int32_t LimitedEventId() const { return info_.LimitedEventId; }
  std::string Name() const { return info_.Name.value_or(""); }
  int32_t QuestType() const { return info_.QuestType; }
  int32_t StartTime() const { return info_.StartTime; }
  int32_t EndTime() const { return info_.EndTime; }
  int32_t ResultStartTime() const { return info_.ResultStartTime; }
  int32_t ResultEndTime() const { return info_.ResultEndTime; }

  // The phase at `now`; the tallying phase only for an event with a point ranking.
  LimitedEventSchedulePhase PhaseAt(int32_t now, bool hasPointRanking) const;
  // The phase on the server clock; None is logged as an error.
  LimitedEventSchedulePhase Phase(bool hasPointRanking) const;
  // The localised key of the tallying and announcing phases' period text; empty otherwise.
  static const char* PeriodTextKey(LimitedEventSchedulePhase phase);

 private:
  LimitedEventScheduleInfo info_;
};

// The event an exchange shop was opened from: the raid top sets RaidId, the marathon top EventId,
// the advent screen AdventId; 0 when not set.
class EventIdSet : public ScreenModelBase {
 public:
  int32_t EventId() const { return eventId_; }
  void SetEventId(int32_t v) { eventId_ = v; }
  int32_t AdventId() const { return adventId_; }
  void SetAdventId(int32_t v) { adventId_ = v; }
  int32_t RaidId() const { return raidId_; }
  void SetRaidId(int32_t v) { raidId_ = v; }

 private:
  int32_t eventId_ = 0, adventId_ = 0, raidId_ = 0;
};

// The marathon reward board's event, passed on to the travel reward list.
struct MarathonRewardBoradModel {
  int32_t EventId = 0;
};

// The touch-controlled 3D camera: degrees per dragged unit, the rotation and per-drag swing limits
// and the zoom's field-of-view range.
struct Camera3dControlConstants {
  static constexpr float Camera3dSensitivity = 0.3f;
  static constexpr float Camera3dRotateLimit = 80.0f;
  static constexpr float Camera3dRotateSwingLimit = 20.0f;
  static constexpr float Camera3dZoomFieldOfViewMin = 15.0f;
  static constexpr float Camera3dZoomFieldOfViewMax = 45.0f;
};

}  // namespace Ludra
