/*
 * Compares an episode's state before and after a battle to give each mission and the treasure box
 * a clear status. SetMission fills the list and the box and has to run first, since ClearSteps and
 * BoxClearStep only read what it stored. The box's status is counted from the finished list, so
 * the missions are gathered before it.
 */
#include "client/battle/presentation/directions/in_game_quest_mission_model.h"

#include <algorithm>

#include "client/data/master/tables/unit_master.h"
#include "engine/log.h"

namespace Ludra {

void InGameQuestMissionGroupModel::SetMission(const EpisodeInfoModelBase* before, const EpisodeInfoModelBase* after,
                                              bool isWorldRaid) {
  // Resetting before the early return keeps the last episode's missions from staying behind. The
  // box is then a default one, NotClear with type 0 and no reward.
  MissionDataList.clear();
  Box = {};
  if (isWorldRaid || !before) return;
  const std::vector<int32_t> ids = before->EvaluationIdList();
  const std::vector<bool> was = before->EvaluationIdClearFlgList();
  const std::vector<bool> now = after ? after->EvaluationIdClearFlgList() : std::vector<bool>{};
  for (size_t i = 0; i < ids.size(); ++i) {
    MissionData m;
    // Flags pair with ids by index, and a list shorter than the ids counts as not cleared for the
    // rest. The earlier clear is tested first, so a mission flagged in both lists is AlreadyClear
    // and lights no star again.
    if (i < was.size() && was[i])
      m.ClearStatus = ClearStatusType::AlreadyClear;
    else if (i < now.size() && now[i])
      m.ClearStatus = ClearStatusType::CurrentClear;
    if (auto row = EvaluationMasterRepository::GetEvaluation(ids[i])) m.MissionText = row->Description();
    MissionDataList.push_back(std::move(m));
  }
  Box.ClearStatus = GetTreasureBoxlClearStatus();
  Box.Reward = before->EvaluationRewardInfoModel();
  Box.BoxType = Box.Reward ? Box.Reward->TreasureBox() : 0;
}

InGameQuestMissionGroupModel::ClearStatusType InGameQuestMissionGroupModel::GetTreasureBoxlClearStatus() const {
  const auto count = [this](ClearStatusType s) {
    return static_cast<size_t>(
        std::count_if(MissionDataList.begin(), MissionDataList.end(), [s](const MissionData& m) { return m.ClearStatus == s; }));
  };
  const size_t current = count(ClearStatusType::CurrentClear), already = count(ClearStatusType::AlreadyClear);
  const size_t total = MissionDataList.size();
  // This test has to come first: with nothing cleared now, both sums equal the total. Of three
  // missions, one cleared before and two now give 1 != 3, then 2 + 1 == 3, so CurrentClear.
  if (already == total) return ClearStatusType::AlreadyClear;
  if (current + already == total) return ClearStatusType::CurrentClear;
  return ClearStatusType::NotClear;
}

std::vector<InGameQuestMissionGroupModel::ClearStep> InGameQuestMissionGroupModel::ClearSteps() const {
  size_t already = 0;
  for (const auto& m : MissionDataList) already += m.ClearStatus == ClearStatusType::AlreadyClear;
  std::vector<ClearStep> steps;
  size_t n = 0;
  for (size_t i = 0; i < MissionDataList.size(); ++i) {
    if (MissionDataList[i].ClearStatus != ClearStatusType::CurrentClear) continue;
    ++n;
    // With one mission cleared before and two now, the steps count 1 + 1 = 2 (false) and 1 + 2 = 3
    // (true).
    steps.push_back({i, already + n > 2});
  }
  return steps;
}

InGameQuestMissionGroupModel::BoxStep InGameQuestMissionGroupModel::BoxClearStep() const {
  switch (Box.ClearStatus) {
    case ClearStatusType::CurrentClear: return BoxStep::Open;
    case ClearStatusType::NotClear: return BoxStep::Unopen;
    default: return BoxStep::None;
  }
}

size_t InGameQuestMissionGroupModel::RowCount(size_t missionCount, size_t slotCount) {
  if (missionCount > slotCount)
    engine::Debug::LogError("[InGameQuestMissionGroupPresenter.SetMission] " + std::to_string(missionCount) + " missions for " +
                            std::to_string(slotCount) + " slots: the missions beyond the slots make no row");
  return std::min(missionCount, slotCount);
}

}  // namespace Ludra
