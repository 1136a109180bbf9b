#include "client/battle/sequence/in_game_result_presenter.h"

#include "client/battle/rules/battle_info.h"

namespace Ludra {

void RecordingResultPresenter::Initialize(int32_t episodeId, int64_t playerSideTotalDamage) {
  model_ = InGameResultModel{};
  r_->Record("InGameResultPresenter.Initialize(" + std::to_string(episodeId) + ", " + std::to_string(playerSideTotalDamage) +
             ")");
}

std::vector<std::string> RecordingResultPresenter::Panels(const QuestEndResultModel& result) {
  const bool worldRaid = result.Mode() == InGameMode::WorldRaid;
  std::vector<std::string> panels;
  if (!worldRaid && result.IsPlayerResultPerformance()) panels.push_back("PlayerResult");
  panels.push_back("RewardResult");
  if (!worldRaid && result.IsFriendResultPerformance()) panels.push_back("FriendResult");
  return panels;
}

engine::Steps RecordingResultPresenter::BehaviourEnumerator(bool playSe) {
  r_->Record(std::string("InGameResultPresenter.BehaviourEnumerator(") + (playSe ? "true" : "false") + ")");
  if (model_.WinVoiceUnit()) r_->Record("InGameResultPresenter.WinVoice(" + std::to_string(model_.WinVoiceUnit()->unit_id) + ")");
  if (model_.RequestQuestEndModel())
    for (const auto& p : Panels(*model_.RequestQuestEndModel())) r_->Record("InGameResultPresenter." + p);
  co_return;
}

void RecordingResultPresenter::AndroidBack() { r_->Record("InGameResultPresenter.AndroidBack"); }

}  // namespace Ludra
