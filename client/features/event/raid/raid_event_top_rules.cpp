/*
 * Turns the raid's master row, the server's answer and the chosen AP cost into what the raid top
 * shows and stores. The row's phase gives the attack state and its countdown, and the answer
 * yields one reward popup per call. Rank, medals and a confirmed cost end up in the same stage
 * storage.
 */
#include "client/features/event/raid/raid_event_top_rules.h"

#include <algorithm>

namespace Ludra {

RaidTopState RaidEventTopRules::StateOf(const MasterRaidEvent& raid) {
  RaidTopState s;
  if (!raid.IsBattlePhase()) return s;
  if (raid.IsBattleOpen()) {
    s.State = RaidAttackState::Fight;
    s.CountdownTo = raid.BattleEndDateTime();
  } else {
    s.State = RaidAttackState::CoolTime;
    s.CountdownTo = raid.NextBattleStartDataTime();
  }
  return s;
}

bool RaidEventTopRules::ShouldOpenRaidPeriodPopup(const MasterRaidEvent* raid) { return !raid || !raid->Holding(); }

RaidRewardTextTurn RaidEventTopRules::NextRewardText(ResponseRaidTop& response) {
  RaidRewardTextTurn turn;
  if (response.RankingRewardList && !response.RankingRewardList->empty()) {
    turn.kind = RaidRewardTextTurn::Kind::Ranking;
    // The entries are moved out, and clear() then makes the list surely empty, which is what lets
    // the next call reach the join rewards. Those are copied and stay, so further calls return
    // them again.
    turn.Ranking = std::move(*response.RankingRewardList);
    response.RankingRewardList->clear();
  } else if (response.JoinRewardList && !response.JoinRewardList->empty()) {
    turn.kind = RaidRewardTextTurn::Kind::Join;
    turn.Join = *response.JoinRewardList;
  }
  return turn;
}

void RaidEventTopRules::SetStorage(RaidEventStageStorage& storage, const ResponseRaidTop& response) {
  storage.SetBP(std::max(storage.BP(), 1));
  storage.SetRank(response.Rank);
  storage.SetMedal(response.TotalMedal);
}

void RaidApBoostChoice::AddCost(int32_t value) {
  // Returning before any change keeps the last valid cost and its buttons.
  if (value < MinCost || value > MaxCost) return;
  AddEnabled = MaxEnabled = RemoveEnabled = ResetEnabled = true;
  if (value == MinCost) RemoveEnabled = ResetEnabled = false;
  if (value == MaxCost) AddEnabled = MaxEnabled = false;
  Cost = value;
}

RaidApBoostChoice::OkResult RaidApBoostChoice::Ok(int32_t ap, RaidEventStageStorage& storage) const {
  if (ap < Cost) return OkResult::OpenRecovery;
  storage.SetBP(Cost);
  return OkResult::Transition;
}

}  // namespace Ludra
