#pragma once
// The raid top screen's decisions over its master row and top answer, kept apart from its view so
// that the state flips, the reward text order and the stored selection can be tested alone.
#include <cstdint>
#include <optional>
#include <vector>

#include "client/core/native/date_time.h"
#include "client/data/master/tables/event_master.h"
#include "client/features/event/raid/raid_event_stage_storage.h"
#include "client/net/messages/event.records.h"

namespace Ludra {

enum class RaidAttackState : int32_t { Fight = 0, CoolTime = 1, End = 2 };

// The attack state and the time the boss panel counts down to.
struct RaidTopState {
  RaidAttackState State = RaidAttackState::End;
  // Fight: today's closing of the open window; cool time: the next window's opening (none on the
  // raid's last day after its last window); end: none.
  std::optional<Zel::Common::DateTime> CountdownTo;
};

// The reward text popup to open next: ranking rewards before join rewards.
struct RaidRewardTextTurn {
  enum class Kind : int32_t { None = 0, Ranking = 1, Join = 2 };
  Kind kind = Kind::None;
  std::vector<RankingRewardInfo> Ranking;
  std::vector<RaidJoinRewardInfo> Join;
};

struct RaidEventTopRules {
  static RaidTopState StateOf(const MasterRaidEvent& raid);
  // The screen returns home through the raid-period popup: the raid is no longer held, or the
  // stored raid id names no raid at all (nothing of it could be shown).
  static bool ShouldOpenRaidPeriodPopup(const MasterRaidEvent* raid);
  // Ranking rewards first (emptied from the answer as they are passed on, so the next turn gives
  // the join rewards), then join rewards, then nothing.
  static RaidRewardTextTurn NextRewardText(ResponseRaidTop& response);
  // AP to spend raised to at least 1; rank and medals from the answer.
  static void SetStorage(RaidEventStageStorage& storage, const ResponseRaidTop& response);
};

// The AP boost popup's choice of AP to spend (1..6).
struct RaidApBoostChoice {
  static constexpr int32_t MinCost = 1, MaxCost = 6;
  int32_t Cost = 0;
  bool AddEnabled = true, MaxEnabled = true, RemoveEnabled = true, ResetEnabled = true;
  // Values outside 1..6 are ignored; at 1 remove and reset are off, at 6 add and max.
  void AddCost(int32_t value);

  enum class OkResult : int32_t { OpenRecovery = 0, Transition = 1 };
  // The recovery popup (closing two popups once it recovers) when the AP fall short of the cost;
  // else the cost is stored and the popup moves on.
  OkResult Ok(int32_t ap, RaidEventStageStorage& storage) const;
  static constexpr int32_t RecoveryReleaseCount = 2;
};

}  // namespace Ludra
